#pragma once
// Information tables, data blocks and fixed pages of the market-data service,
// generated from the scenario and the market so that they agree with the
// symbols, their quotes and their bars. Texts are CP950.
#include <string>
#include <vector>

namespace sim {

class Market;
class Universe;

using InfoRow = std::vector<std::string>;

// An information table by number (rows of texts); false for a table the
// service does not publish. Tables: 2 price-level labels, 5/1 Hong Kong
// brokers, 6 symbol classes, 7 Hong Kong broker ranges, 8 Taiwan indices,
// 10 futures, 11 other indices, 12 contract multipliers, 17 option
// catalogue, 21 the futures linked to an option product (product, then
// one comma list of ids per futures product), 22 the group search of an
// exchange (code, name, group categories, exchange number), 25 industries,
// 26 sectors with their members, 24 market statistics (sim/TA.h's kind 63).
// Tables 3, 4, 9, 14, 15 and 33 have no
// source in the model and are not published.
bool InfoTable(const Universe& u, int table, std::vector<InfoRow>& rows);

// The XML text of an information item (a fixed page's HTML template: the
// first child of the document element holds the HTML); false when unknown.
constexpr int kInfoPageTemplate = 30;
bool InfoData(const Universe& u, int id, std::string& xml);

// One item of a data block: its date (yyyymmdd, 0 = none) and texts.
struct DBItem {
  int date = 0;
  std::vector<std::string> texts;
};

// The items of a symbol's data block; param is the block's parameter text
// (block 47: "yyyymm[,yyyymm]"). false for a block the service has no data
// of for the symbol. Blocks: 1/9 price-volume history of the last 20 / 60
// trading days (price, volume), 2 CDP levels of the last complete day
// (label, price), 16 daily history (open, high, low, close, volume), 17
// credit rates (margin %, short %, limit), 35 related symbols ("1", the
// derived ids; "2", group name, group id of its industry), 37 index members
// (a sector index's: its "components" group's), 38 the derivatives of an
// index and its members (one id list), 47 trading days of each month in the
// range.
bool DBBlock(Market& m, int symbol, int block, const std::string& param, std::vector<DBItem>& out);
// Block 15: the symbol's basic attributes as HTML.
bool DBBlockText(Market& m, int symbol, int block, std::string& out);

// Fixed pages: fixed-length records of text, each ending with a 16-bit
// mark (1 up, 2 down, 0 none).
struct FixPageAttr {
  int kind = 1;    // 1 = text records
  int count = 0;   // records
  int length = 0;  // bytes per record, the mark included
  int mode = 0;    // non-zero: shown as a character screen
};
// Page descriptors of a symbol (extended attributes 201.. in order):
// 'Type"1 V1"<page> V2"<template> V3"<cols> V4"<rows>'. Stocks outside Hong
// Kong have two record pages (template kInfoPageTemplate), page 1 (a record
// per cell of the template) described first, then page 0 (one record of two
// lines); Hong Kong symbols
// have one tele page: a screen of kTeleRows lines of kTeleColumns
// characters, one-byte records (mode 1, no template).
constexpr int kTeleRows = 23;
constexpr int kTeleColumns = 80;
std::vector<std::string> FixPageDescriptors(const Universe& u, int symbol);
// A page's attributes and (when data is given) its records now.
bool FixPage(Market& m, int symbol, int page, FixPageAttr& attr, std::string* data);

// The tele pages' index, page kTeleIndexPage (alone or with the ".HK" of
// the tele pages): a screen like a tele page listing the groups of the Hong
// Kong symbols, each with its page numbers (the symbols' codes), sub-groups
// indented under their group. It is no symbol's page and does not change
// through the day.
constexpr const char* kTeleIndexPage = "9999";
bool IsTeleIndexPage(const std::string& id);
std::string TeleIndexDescriptor();
void TeleIndexPage(const Universe& u, FixPageAttr& attr, std::string* data);

// What changed between two readings of a page (false: nothing), as the
// parameter text of the page notification: "first,count;" pairs (records of
// a record page; character offset and length on a screen, a run never
// splitting a double-byte character nor crossing a line). An empty text
// means the whole page: the shapes differ or the pairs would be longer
// than kFixPageChangeTextMax.
constexpr size_t kFixPageChangeTextMax = 440;
bool FixPageChanges(const FixPageAttr& attr, const std::string& before, const std::string& after,
                    std::string& text);

}  // namespace sim
