#pragma once
// The futures and options query pages: the day's orders with their changes
// (efQueryAll, newest first, a CFutureOrderRecord with its
// CFutureFillDetailRecord children per order), the day's fills (efMatch,
// newest first, CFutureMatchRecord keyed in the caller's block) and the open
// positions (efPosition, by product type and symbol: the full form for
// command 7, the short for 26, both handing a CFuturePositionRecord per row;
// command 43's form writes the result document only).
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "DataConverter.h"
#include "XMLParser.h"

namespace tsw {

// A row's CreateTime as (date, time), (0, 0) when it does not split: the
// newest-first order of the order pages.
std::pair<int, int> CreateKey(const pugi::xml_node& row);
// The date and time of a "yyyymmdd hhmmss" into fields d and d + 1; both
// empty when it does not split and empty is asked for, else left unwritten.
void SplitInto(CDataConverter& c, const std::string& text, int d, bool emptyWhenNot);
// The reply's rows through the page's table (sorted by the page when asked)
// as the result's records.
int ConvertSorted(CXMLParser& page, const pugi::xml_node& root, CRequestResult& result, const FieldDesc* fields,
                  const FieldDesc* detail, bool sort, int order);

// The members of a record, set in one order record after record: a member
// whose text is that of the same member of the record before shares its
// buffer (the day, the account, the product, the state repeat down a large
// reply) in place of a buffer of its own. Empty texts leave a member unset.
class CSharedTexts {
 public:
  void Start() { m_next = 0; }
  void Put(CString& member, const std::string& v);

 private:
  std::vector<CString> m_last;
  size_t m_next = 0;
};

class CXMLParser_fQueryAll : public CXMLParser {
 public:
  std::string GetPageName() const override { return "efQueryAll.aspx"; }
  int AllowMultiAccount() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  // The caller's field 0 is not the page's: it goes out without it.
  const CParamRow* PrepareParamRow(const CParamRow* row, const CPtrArray* accounts, CRequestResult& result) override;
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int FixDetail(const pugi::xml_node& row, const void* context, int index, int detail, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;

 private:
  CParamRow m_sent;
  CFutureOrderRecord* m_current = nullptr;  // the record of the row being converted
  CSharedTexts m_orderTexts, m_detailTexts[2];  // an order's details by their place, even or odd
  // Each row's creation date and time, read once before the sort (during ConvertData).
  std::unordered_map<const void*, std::pair<int, int>> m_sortKeys;
};

class CXMLParser_fMatch : public CXMLParser {
 public:
  std::string GetPageName() const override { return "efMatch.aspx"; }
  int AllowMultiAccount() const override { return 1; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;
};

// Positions order: types 0 and 3 first by symbol, then 1 and 2 (the
// comparer is not a strict weak ordering between types 1 and 2; the
// converter's stable sort takes it as it falls).
int ComparePositionRows(const pugi::xml_node& a, const pugi::xml_node& b);

class CXMLParser_fPosition : public CXMLParser {
 public:
  // full: 1 the full form (command 7), 0 the short (26).
  explicit CXMLParser_fPosition(int full) : m_full(full) {}
  std::string GetPageName() const override { return "efPosition.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) override {
    return ComparePositionRows(a, b);
  }
  int Full() const { return m_full; }

 private:
  int m_full;
};

class CXMLParser_fPosition2 : public CXMLParser {
 public:
  std::string GetPageName() const override { return "efPosition.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) override {
    return ComparePositionRows(a, b);
  }
};

// The past days' futures orders (efQueryHisOrder), newest first, as the
// result document only: orders alone (command 5) or with their changes and
// fills as detail rows (36, 37).
class CXMLParser_fQueryHisOrder : public CXMLParser {
 public:
  explicit CXMLParser_fQueryHisOrder(bool details) : m_details(details) {}
  std::string GetPageName() const override { return "efQueryHisOrder.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override;
  int FixRecord(const pugi::xml_node& row, const void* context, int index, CDataConverter& c) override;
  int FixDetail(const pugi::xml_node& row, const void* context, int index, int detail, CDataConverter& c) override;
  int Compare(const void* context, const pugi::xml_node& a, const pugi::xml_node& b) override;

 private:
  bool m_details;
};

// The page of a class 4 query class name (command picks efPosition's form); null otherwise.
std::unique_ptr<CXMLParser> CreateFutureQueryPage(const std::string& className, int command);

}  // namespace tsw
