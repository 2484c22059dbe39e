#pragma once
// The pages that return positions, and the trade queries that return an
// account's orders, fills and positions together as typed records.
//  - eRtPosition.aspx: one row per symbol after folding; the full form (42
//    client fields) or the short form (three, the quantities in the typed
//    CPositionRec only), keyed "_" + symbol.
//  - eQueryTrade.aspx / eQueryTrade2.aspx: Data Type 0 orders (with their
//    details), 1 fills, 2 positions; no client records.
#include <map>
#include <set>
#include <string>

#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

// Folds the later rows of a symbol into its first row, one walk over the
// rows: the sets a row's Type names are added into the first row and the
// later row is removed. Rows without StockID or Type stay. positionsOnly:
// only Data elements of Type 2 (the trade query), else every /Result/Data;
// kind 9 (margin and short) is the position page's.
void FoldPositionRows(pugi::xml_document& doc, bool positionsOnly);

// Moves odd shares sold beyond the odd holding out of the whole units: the
// smallest multiple k of unit with k + d >= 0 for d < 0, else 0; 0 for a
// unit of 0 or less (logged once per symbol: there is no such multiple).
long long OddShareShift(long long d, int unit, const std::string& symbol);

// Type 5 positions in whole units and odd shares of unit (nothing for a unit of 0 or less).
void NormalizePositionLots(CPositionRec& rec, int unit);

class CXMLParser_RtPosition : public CXMLParser {
 public:
  explicit CXMLParser_RtPosition(int fullFields) : m_bFullFields(fullFields) {}
  std::string GetPageName() const override { return "eRtPosition.aspx"; }
  int AllowContentLog() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  void OnResponse(CRequestItem& item) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;
  int IsFullForm() const { return m_bFullFields; }

 private:
  const int m_bFullFields;
};

// eQueryTrade (full: milliseconds, odd shares, position folding) and eQueryTrade2.
class CTradeQueryPage : public CXMLParser {
 public:
  int AllowContentLog() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int FixDetail(const pugi::xml_node& row, const void* context, int index, int detail, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;

 protected:
  explicit CTradeQueryPage(bool full) : m_full(full) {}

 private:
  void AddOrder(CDataConverter& c, CResultBlocks& blocks);
  void AddFill(CDataConverter& c, CResultBlocks& blocks);
  void AddPosition(CDataConverter& c, CResultBlocks& blocks);
  const bool m_full;
  COrderRec* m_current = nullptr;
};

class CXMLParser_QueryTrade : public CTradeQueryPage {
 public:
  CXMLParser_QueryTrade() : CTradeQueryPage(true) {}
  std::string GetPageName() const override { return "eQueryTrade.aspx"; }
  void OnResponse(CRequestItem& item) override;
};

class CXMLParser_QueryTrade2 : public CTradeQueryPage {
 public:
  CXMLParser_QueryTrade2() : CTradeQueryPage(false) {}
  std::string GetPageName() const override { return "eQueryTrade2.aspx"; }
  int AllowMultiAccount() const override { return 1; }
};

}  // namespace tsw
