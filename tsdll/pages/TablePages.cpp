#include "TablePages.h"

#include <cstdlib>
#include <memory>

#include "AccountBookPages.h"
#include "AccountPages.h"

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
#define W(name, n) {name, 1, -1, n}
const FieldDesc kRtTrans[] = {
    ROW("TDate", 0),  ROW("Action", 1), ROW("StockID", 2), ROW("StockName", 3), ROW("OT", 4),   ROW("TT", 5),
    ROW("Price", 7),  ROW("Qty", 8),    ROW("Net", 9),     ROW("F1", 10),       ROW("F2", 11),  ROW("F3", 12),
    ROW("F4", 13),    ROW("F5", 14),    ROW("F6", 15),     ROW("F7", 16),       ROW("F8", 17),  ROW("F9", 18),
    ROW("F10", 19),   ROW("F11", 20),   ROW("F12", 21),    ROW("F13", 22),      ROW("DateTradeNet", 23),
    ROW("OrderNo", 24), ROW("CID", 25), ROW("TTime", 26),  ROW("Source", 27),   W("BS", 0),     {nullptr, 0, -1, -1}};
const FieldDesc kTrans[] = {
    ROW("TDate", 0),     ROW("StockID", 2),   ROW("TT", 3),        ROW("OT", 5),          ROW("Qty", 6),
    ROW("Price", 7),     ROW("F2", 8),        ROW("F3", 9),        ROW("F1", 10),         ROW("Net", 11),
    ROW("F8", 12),       ROW("F6", 13),       ROW("F5", 15),       ROW("F10", 16),        ROW("F13", 17),
    ROW("StockName", 18), ROW("ChargeNo", 19), ROW("F4", 20),      ROW("PayDate", 21),    ROW("PayDate2", 22),
    ROW("CID", 23),      ROW("EraseDate", 24), ROW("EraseSeqNo", 25), ROW("SID", 26),     ROW("OrgTDate", 27),
    ROW("TakeDate", 28), ROW("DayTradeGain", 29), ROW("InAmt", 30), ROW("OutAmt", 31),    ROW("Source", 32),
    W("Action", 0),      W("BS", 1),          W("F7", 2),          W("F9", 3),            W("F11", 4),
    W("F12", 5),         {nullptr, 0, -1, -1}};
const FieldDesc kTransMoney[] = {ROW("T", 0),    ROW("BAcc", 1), ROW("BFee", 2), ROW("BNet", 3), ROW("SAcc", 4),
                                 ROW("SFee", 5), ROW("STax", 6), ROW("SNet", 7), {nullptr, 0, -1, -1}};
const FieldDesc kTransMoney2[] = {ROW("TDate", 0), ROW("PayDate", 1), ROW("TakeDate", 2), ROW("BAcc", 3),
                                  ROW("BFee", 4),  ROW("BNet", 5),    ROW("SAcc", 6),     ROW("SFee", 7),
                                  ROW("STax", 8),  ROW("SNet", 9),    ROW("Gains", 10),   ROW("T", 11),
                                  ROW("Net", 12),  {nullptr, 0, -1, -1}};
const FieldDesc kTransMoney3[] = {
    ROW("TDate", 0),  ROW("StockID", 1), ROW("StockName", 2), ROW("OT", 3),        ROW("TT", 4),
    ROW("OrderNo", 6), ROW("Qty", 7),    ROW("Price", 8),     ROW("Fee", 9),       ROW("BuyAMT", 10),
    ROW("SellAMT", 11), ROW("Tax", 12),  ROW("Interest", 13), ROW("DBGuarantee", 14), ROW("CRDBAmount", 15),
    ROW("DBFee", 16), ROW("Net", 17),    ROW("DayTradeAmount", 18), W("BS", 0),    {nullptr, 0, -1, -1}};
const FieldDesc kUnGains[] = {
    ROW("TDate", 0),      ROW("StockID", 1),    ROW("StockName", 2), ROW("TT", 3),         ROW("OT", 4),
    ROW("InfoQty", 6),    ROW("Qty", 7),        ROW("WQty", 8),      ROW("avgCost", 9),    ROW("Benefit", 10),
    ROW("CustName", 11),  ROW("MachAcc", 12),   ROW("Fee", 13),      ROW("Tax", 14),       ROW("SCost", 15),
    ROW("ModifyTime", 16), ROW("ModifyDate", 17), ROW("ModifyTime2", 18), ROW("ModifyCost", 19), ROW("Cramt", 20),
    ROW("Crrate", 21),    ROW("Dnamt", 22),     ROW("Gtamt", 23),    ROW("Dnint", 24),     ROW("Gtint", 25),
    ROW("Bcost", 26),     ROW("Mrate", 27),     ROW("Amt", 28),      ROW("Price", 29),     ROW("CmioAmt", 30),
    ROW("CRSelfAmt", 31), W("BS", 0),           {nullptr, 0, -1, -1}};
const FieldDesc kListUnderwriting[] = {
    ROW("StockID", 0), ROW("StockName", 1), ROW("StockType", 2), ROW("Price", 3),  ROW("Price2", 4),
    ROW("Qty1", 5),    ROW("Qty2", 6),      ROW("Qty3", 7),      ROW("Date1", 8),  ROW("Date2", 9),
    ROW("Date3", 10),  ROW("Date4", 11),    ROW("Date5", 12),    ROW("Date6", 13), ROW("Broker", 14),
    ROW("CancelQty", 15), {nullptr, 0, -1, -1}};
const FieldDesc kQueryUnderwriting[] = {
    ROW("StockID", 0), ROW("StockName", 1), ROW("StockType", 2), ROW("TDate", 3),  ROW("OID", 4),
    ROW("Status", 5),  ROW("Msg", 6),       ROW("Memo", 7),      ROW("CanOrder", 8), ROW("CanCancel", 9),
    ROW("Price", 10),  ROW("Price2", 11),   ROW("Qty1", 12),     ROW("Qty2", 13),  ROW("Qty3", 14),
    ROW("Date1", 15),  ROW("Date2", 16),    ROW("Date3", 17),    ROW("Date4", 18), ROW("Date5", 19),
    ROW("Date6", 20),  ROW("Date7", 21),    ROW("Broker", 22),   ROW("CancelQty", 23), {nullptr, 0, -1, -1}};
#undef W
#undef ROW

// The quota reaches the caller unconverted: the reply's Data as Info.
class CQuotaPage : public CXMLParser {
 public:
  std::string GetPageName() const override { return "eQuota.aspx"; }
  int IsXmlReply() const override { return 1; }
  int ConvertData(const pugi::xml_node& root, CRequestResult& result) override { return DataAsInfo(root, result); }
};

}  // namespace

int CTablePage::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  if (m_hook == kSide) {
    c.SetField(m_sideField, SideToCode(c.GetWorkField(0)));
  } else if (m_hook == kStatement) {
    c.SetField(1, "");
    c.SetField(4, SideToCode(c.GetWorkField(1)));
    const long long sum = atoll(c.GetWorkField(2).c_str()) + atoll(c.GetWorkField(3).c_str()) +
                          atoll(c.GetWorkField(4).c_str());
    c.SetField(14, std::to_string(sum));
  }
  return 1;
}

int CUnderwritingOrderPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  if (root.type() != pugi::node_element) return 0;
  result.SetRecordsXml("<Info><Data>" + CDataSection(SubtreeText(root)) + "</Data></Info>");
  return 1;
}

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
    CTablePage::Hook hook;
    int sideField;
  };
  constexpr int kRec = CDataConverter::kRecords;
  static const Entry kPages[] = {
      {"CXMLParser_PayMoney", "ePayMoney.aspx", kPayMoney, kRec, CTablePage::kNoHook, -1},
      {"CXMLParser_Positionlist", "ePositionlist.aspx", kPositionlist, kRec, CTablePage::kNoHook, -1},
      {"CXMLParser_PositionList", "ePositionList.aspx", kPositionList, kRec, CTablePage::kNoHook, -1},
      {"CXMLParser_Credit", "eCredit.aspx", kCredit, CDataConverter::kSummary, CTablePage::kNoHook, -1},
      {"CXMLParser_RtTrans", "eRtTrans.aspx", kRtTrans, kRec, CTablePage::kSide, 6},
      {"CXMLParser_Trans", "eTrans.aspx", kTrans, kRec, CTablePage::kStatement, -1},
      {"CXMLParser_TransMoney", "eTransMoney.aspx", kTransMoney, kRec, CTablePage::kNoHook, -1},
      {"CXMLParser_TransMoney2", "eTransMoney.aspx", kTransMoney2, kRec, CTablePage::kNoHook, -1},
      {"CXMLParser_TransMoney3", "eTransMoney.aspx", kTransMoney3, kRec, CTablePage::kSide, 5},
      {"CXMLParser_UnGains", "eUnGains.aspx", kUnGains, kRec, CTablePage::kSide, 5},
      {"CXMLParser_ListUnderwriting", "eListUnderwriting.aspx", kListUnderwriting, kRec, CTablePage::kNoHook, -1},
      {"CXMLParser_QueryUnderwriting", "eQueryUnderwriting.aspx", kQueryUnderwriting, kRec, CTablePage::kNoHook, -1},
  };
  for (const Entry& e : kPages)
    if (className == e.className) return std::make_unique<CTablePage>(e.page, e.fields, e.mode, e.hook, e.sideField);
  if (className == "CXMLParser_Quota") return std::make_unique<CQuotaPage>();
  if (className == "CXMLParser_OrderUnderwriting")
    return std::make_unique<CUnderwritingOrderPage>("eOrderUnderwriting.aspx", "eOrderUnderwriting");
  if (className == "CXMLParser_CancelUnderwriting")
    return std::make_unique<CUnderwritingOrderPage>("eCancelUnderwriting.aspx", "eCancelUnderwriting");
  return nullptr;
}

}  // namespace tsw
