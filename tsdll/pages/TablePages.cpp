#include "TablePages.h"

#include <memory>

namespace tsw {
namespace {

// Each table's attributes in field order F0, F1, ...
#define ROW(name, n) {name, 1, n, -1}
const FieldDesc kPayMoney[] = {ROW("TDate", 0), ROW("PayDate", 1), ROW("NetPay", 2), {nullptr, 0, -1, -1}};
// "ePositionlist.aspx": the broker spells F13's attribute "Retio".
const FieldDesc kPositionlist[] = {
    ROW("Type", 0),           ROW("TDate", 1),        ROW("StockID", 2),     ROW("StockName", 3),
    ROW("Price", 4),          ROW("Qty", 5),          ROW("UnQty", 6),       ROW("Rent", 7),
    ROW("UnRent", 8),         ROW("fee1", 9),         ROW("fee2", 10),       ROW("unfee1", 11),
    ROW("unfee2", 12),        ROW("Retio", 13),       ROW("refPrice", 14),   ROW("ExpectTax", 15),
    ROW("FuturePoint", 16),   ROW("OrderNo", 17),     ROW("SeqNo", 18),      ROW("PayDate", 19),
    ROW("ExpireDate", 20),    ROW("MargincallDate", 21), ROW("MaturityDate", 22), ROW("DifferAmt", 23),
    ROW("ExpectInt", 24),     ROW("MarginInt", 25),   ROW("AssureInt", 26),  ROW("DepositValue", 27),
    {nullptr, 0, -1, -1}};
const FieldDesc kPositionList[] = {
    ROW("TDate", 0),      ROW("AID", 1),       ROW("Type", 2),     ROW("StockID", 3),  ROW("StockName", 4),
    ROW("MatchQty", 5),   ROW("Price", 6),     ROW("Ratio", 7),    ROW("TotalRatio", 8), ROW("CRAmount", 9),
    ROW("DBAmount", 10),  ROW("DBGuarantee", 11), ROW("Qty", 12),  ROW("CRQty", 13),   ROW("DBQty", 14),
    {nullptr, 0, -1, -1}};
const FieldDesc kCredit[] = {ROW("Info0", 0), ROW("Info1", 1), ROW("Info2", 2), ROW("Info3", 3), ROW("Info4", 4),
                             {nullptr, 0, -1, -1}};
#undef ROW

}  // namespace

int CTablePage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(true);
  if (!c.ConvertData(root, m_fields, this, m_mode, nullptr)) return 0;
  if (m_mode == CDataConverter::kSummary)
    result.SetSummaryXml(c.TakeText());
  else
    result.SetRecordsXml(c.TakeText());
  return 1;
}

std::unique_ptr<CXMLParser> CreateTablePage(const std::string& className) {
  struct Entry {
    const char *className, *page;
    const FieldDesc* fields;
    int mode;
  };
  static const Entry kPages[] = {
      {"CXMLParser_PayMoney", "ePayMoney.aspx", kPayMoney, CDataConverter::kRecords},
      {"CXMLParser_Positionlist", "ePositionlist.aspx", kPositionlist, CDataConverter::kRecords},
      {"CXMLParser_PositionList", "ePositionList.aspx", kPositionList, CDataConverter::kRecords},
      {"CXMLParser_Credit", "eCredit.aspx", kCredit, CDataConverter::kSummary},
  };
  for (const Entry& e : kPages)
    if (className == e.className) return std::make_unique<CTablePage>(e.page, e.fields, e.mode);
  return nullptr;
}

}  // namespace tsw
