#include "AccountBookPages.h"

#include <cstdlib>
#include "AccountPages.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

#define F(name, n) {name, 1, n, -1}
#define W(name, n) {name, 1, -1, n}
const FieldDesc kBankBalanceTable[] = {F("AID", 0),  F("TDate", 1), F("Withdraw", 4), F("Deposit", 5), F("Note", 6),
                                  F("Amount", 7), F("Remark", 8), W("CreateTime", 0), {nullptr, 0, -1, -1}};
const FieldDesc kBankBalance2Table[] = {F("AID", 0), F("Note", 1), F("Amount", 2), F("BankAccount", 3),
                                   {nullptr, 0, -1, -1}};
const FieldDesc kGainsTable[] = {F("TDate", 0),   F("AID", 1),    F("StockID", 2), F("StockName", 3), F("OrderNo", 4),
                            F("TT", 5),      F("OT", 6),     F("Qty", 8),     F("Price", 9),     F("Fee", 10),
                            F("Tax", 11),    F("Bcost", 12), F("Scost", 13),  F("Benefit", 14),  F("Custname", 15),
                            W("BS", 0),      {nullptr, 0, -1, -1}};
const FieldDesc kHisMatchTable[] = {F("TDate", 0),  F("TT", 1),   F("StockID", 2), F("OT", 4),   F("Price", 5),
                               F("Qmatched", 6), F("Source", 9), F("CID", 10), F("OMID", 11), F("OID", 12),
                               F("OrderNo", 13), F("AID", 14), W("BS", 0),     W("MatchTime", 1),
                               {nullptr, 0, -1, -1}};
const FieldDesc kIavgTable[] = {F("ErrCode", 1), F("ErrMsg", 2), {nullptr, 0, -1, -1}};
#undef F
#undef W

}  // namespace

int CBookPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  static const FieldDesc* const kTables[] = {kBankBalanceTable, kBankBalance2Table, kGainsTable, kHisMatchTable,
                                             kIavgTable};
  CDataConverter c(true);
  if (m_kind == kHisMatch) c.SetSort(this, true, -1);
  if (!c.ConvertData(root, kTables[m_kind], this, CDataConverter::kRecords, nullptr)) return 0;
  result.SetRecordsXml(c.TakeText());
  return 1;
}

int CBookPage::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  switch (m_kind) {
    case kBankBalance: {
      std::string date, time;
      const bool split = SplitDateTime(c.GetWorkField(0), date, time);
      c.SetField(2, split ? date : std::string());
      c.SetField(3, split ? time : std::string());
      break;
    }
    case kGains: c.SetField(7, SideToCode(c.GetWorkField(0))); break;
    case kHisMatch: {
      c.SetField(3, SideToCode(c.GetWorkField(0)));
      c.SetField(8, c.GetWorkField(1).substr(0, 6));
      c.SetField(7, Amount(c.GetField(5), c.GetField(6)));
      break;
    }
    case kIavg: c.SetField(0, c.GetField(1).empty() && c.GetField(2).empty() ? "0" : "8200"); break;
    default: break;
  }
  return 1;
}

int CBookPage::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  return CompareDateTime(atoi(a.attribute("TDate").value()), atoi(a.attribute("MatchTime").value()),
                         atoi(b.attribute("TDate").value()), atoi(b.attribute("MatchTime").value()));
}

int CDataInfoPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) { return DataAsInfo(root, result); }

std::unique_ptr<CXMLParser> CreateBookPage(const std::string& className) {
  struct Entry {
    const char* className;
    CBookPage::Kind kind;
    const char* page;
  };
  static const Entry kPages[] = {
      {"CXMLParser_BankBalance", CBookPage::kBankBalance, "eBankBalance.aspx"},
      {"CXMLParser_BankBalance2", CBookPage::kBankBalance2, "eBankBalance.aspx"},
      {"CXMLParser_Gains", CBookPage::kGains, "eGains.aspx"},
      {"CXMLParser_HisMatch", CBookPage::kHisMatch, "eHisMatch.aspx"},
      {"CXMLParser_HisMatch2", CBookPage::kHisMatch, "eHisMatch.aspx"},
      {"CXMLParser_Iavg", CBookPage::kIavg, "eIavg.aspx"},
  };
  for (const Entry& e : kPages)
    if (className == e.className) return std::make_unique<CBookPage>(e.kind, e.page);
  if (className == "CXMLParser_Caveator") return std::make_unique<CDataInfoPage>("eCaveator.aspx");
  if (className == "CXMLParser_CaveatorGroup") return std::make_unique<CDataInfoPage>("eCaveatorGroup.aspx");
  return nullptr;
}

}  // namespace tsw
