#include "FutureAccountPages.h"

#include <strings.h>

#include <cstdlib>

#include "DataConverter.h"
#include "FutureQueryPages.h"
#include "RequestResult.h"
#include "TablePages.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

// ---- efHisMatch

enum HisMatchWork { hBS, hBS2, hCreateTime };
const FieldDesc kHisMatchFields[] = {
    {"TDate", 1, 0, -1},          {"ProductType", 1, 1, -1},     {"CommID", 1, 2, -1},      {"CommName", 1, 3, -1},
    {"PriceMatch", 1, 5, -1},     {"QtyMatch", 1, 6, -1},        {"CommID2", 1, 7, -1},     {"CommName2", 1, 8, -1},
    {"PriceMatch2", 1, 10, -1},   {"QtyMatch2", 1, 11, -1},      {"OrderNo", 1, 12, -1},    {"MatchTime", 1, 13, -1},
    {"Fee", 1, 14, -1},           {"Tax", 1, 15, -1},            {"Currency", 1, 16, -1},   {"OMID", 1, 17, -1},
    {"Source", 1, 18, -1},        {"CID", 1, 19, -1},            {"Offset", 1, 20, -1},     {"AID", 1, 21, -1},
    {"CommLongName", 1, 22, -1},  {"CommLongName2", 1, 23, -1},  {"BS", 1, -1, hBS},        {"BS2", 1, -1, hBS2},
    {"CreateTime", 1, -1, hCreateTime}, {nullptr, 1, -1, -1},
};

// ---- efClosedPosition

enum ClosedWork { cMatchTime, cBS, cBS2 };
const FieldDesc kClosedFields[] = {
    {"ProductType", 1, 0, -1},    {"CommID", 1, 3, -1},          {"Qty", 1, 5, -1},         {"AvgPrice", 1, 6, -1},
    {"Currency", 1, 7, -1},       {"RefPrice", 1, 8, -1},        {"Fee", 1, 9, -1},         {"Tax", 1, 10, -1},
    {"Gain", 1, 11, -1},          {"BillPrice", 1, 12, -1},      {"CommName", 1, 13, -1},   {"OrderNo", 1, 14, -1},
    {"OID", 1, 15, -1},           {"TDate", 1, 16, -1},          {"OffsetGain", 1, 17, -1}, {"OffsetType", 1, 18, -1},
    {"CommID2", 1, 19, -1},       {"CommName2", 1, 20, -1},      {"CommLongName", 1, 22, -1},
    {"CommLongName2", 1, 23, -1}, {"TransNo", 1, 24, -1},        {"CID", 1, 25, -1},        {"Source", 1, 26, -1},
    {"Offset", 1, 27, -1},        {"MatchTime", 1, -1, cMatchTime}, {"BS", 1, -1, cBS},     {"BS2", 1, -1, cBS2},
    {nullptr, 1, -1, -1},
};
enum ClosedDetailWork { oBS, oBS2 };
const FieldDesc kClosedDetail[] = {
    {"OrgTDate", 1, 0, -1},  {"OrgTransNo", 1, 1, -1}, {"OrgOrderNo", 1, 2, -1}, {"OrgQty", 1, 3, -1},
    {"OrgPrice", 1, 4, -1},  {"OrgCID", 1, 5, -1},     {"OrgSource", 1, 6, -1},  {"OrgCurrency", 1, 9, -1},
    {"OrgFee", 1, 10, -1},   {"OrgTax", 1, 11, -1},    {"OrgBS", 1, -1, oBS},    {"OrgBS2", 1, -1, oBS2},
    {nullptr, 1, -1, -1},
};

// ---- the table-only pages

const FieldDesc kCoverCallFields[] = {
    {"StockID", 1, 0, -1}, {"StockName", 1, 1, -1}, {"Qty", 1, 2, -1}, {"CommID", 1, 3, -1},
    {"SellCall", 1, 4, -1}, {"Cost", 1, 5, -1},     {nullptr, 1, -1, -1},
};
// The reply's own F1..F11 move up by one, after the date and currency.
const FieldDesc kHisEquityFields[] = {
    {"Date", 1, 0, -1}, {"Currency", 1, 1, -1}, {"F1", 1, 2, -1},  {"F2", 1, 3, -1},   {"F3", 1, 4, -1},
    {"F4", 1, 5, -1},   {"F5", 1, 6, -1},       {"F6", 1, 7, -1},  {"F7", 1, 8, -1},   {"F8", 1, 9, -1},
    {"F9", 1, 10, -1},  {"F10", 1, 11, -1},     {"F11", 1, 12, -1}, {nullptr, 1, -1, -1},
};
const FieldDesc kMarginpressFields[] = {
    {"AID", 1, 0, -1}, {"TDate", 1, 1, -1}, {"F1", 1, 2, -1}, {"F2", 1, 3, -1},     {"F3", 1, 4, -1},
    {"F4", 1, 5, -1},  {"F5", 1, 6, -1},    {"F6", 1, 7, -1}, {"F7", 1, 8, -1},     {"Amount", 1, 9, -1},
    {"Currency", 1, 10, -1}, {nullptr, 1, -1, -1},
};
const FieldDesc kPayBankFields[] = {
    {"BankNo", 1, 0, -1},   {"BankAccount", 1, 1, -1}, {"Currency", 1, 2, -1},
    {"BankName", 1, 3, -1}, {"Amount", 1, 4, -1},      {nullptr, 1, -1, -1},
};

// ---- the money side

enum WithdrawWork { wCreateTime, wCanModify };
const FieldDesc kWithdrawFields[] = {
    {"AID", 1, 0, -1},        {"TDate", 1, 1, -1},       {"OID", 1, 4, -1},      {"WD", 1, 5, -1},
    {"Amount", 1, 6, -1},     {"Currency", 1, 7, -1},    {"BankNo", 1, 8, -1},   {"BankAccount", 1, 9, -1},
    {"Status", 1, 10, -1},    {"Type", 1, 11, -1},       {"TTime", 1, 12, -1},   {"CID", 1, 14, -1},
    {"Source", 1, 15, -1},    {"Action", 1, 16, -1},     {"CreateTime", 1, -1, wCreateTime},
    {"CanModify", 1, -1, wCanModify}, {nullptr, 1, -1, -1},
};
const FieldDesc kHisWithdrawFields[] = {
    {"AID", 1, 0, -1},        {"TDate", 1, 1, -1},       {"OID", 1, 4, -1},      {"WD", 1, 5, -1},
    {"Amount", 1, 6, -1},     {"Currency", 1, 7, -1},    {"BankNo", 1, 8, -1},   {"BankAccount", 1, 9, -1},
    {"Status", 1, 10, -1},    {"Type", 1, 11, -1},       {"TTime", 1, 12, -1},   {"BankName", 1, 14, -1},
    {"Action", 1, 15, -1},    {"CID", 1, 16, -1},        {"Source", 1, 17, -1},  {"CreateTime", 1, -1, wCreateTime},
    {"CanModify", 1, -1, wCanModify}, {nullptr, 1, -1, -1},
};
const FieldDesc kWithdrawAnswerFields[] = {{"Code", 1, 0, -1}, {"Msg", 1, 1, -1}, {nullptr, 1, -1, -1}};
const FieldDesc kWithdrawAmountFields[] = {
    {"AID", 1, 0, -1}, {"Amount", 1, 1, -1}, {"Currency", 1, 2, -1}, {nullptr, 1, -1, -1}};
const FieldDesc kWithdrawBankFields[] = {
    {"BankNo", 1, 0, -1},   {"BankAccount", 1, 1, -1}, {"Currency", 1, 2, -1},
    {"BankName", 1, 3, -1}, {"AID", 1, 4, -1},         {"Amount", 1, 5, -1},  {nullptr, 1, -1, -1},
};
const FieldDesc kMarginFields[] = {
    {"CommID", 1, 0, -1}, {"CommName", 1, 1, -1}, {"Deposit", 1, 2, -1}, {"KeepDeposit", 1, 3, -1},
    {nullptr, 1, -1, -1},
};
// The statement rows: the reply's F3 is the side, as its code.
const FieldDesc kTrans2Fields[] = {
    {"TDate", 1, 0, -1},  {"F1", 1, 1, -1},       {"F2", 1, 2, -1},         {"F4", 1, 4, -1},
    {"F5", 1, 5, -1},     {"F6", 1, 6, -1},       {"F7", 1, 7, -1},         {"F8", 1, 8, -1},
    {"Currency", 1, 9, -1}, {"BillPrice", 1, 10, -1}, {"OrderNo", 1, 11, -1}, {"F3", 1, -1, 0},
    {nullptr, 1, -1, -1},
};

}  // namespace

int CXMLParser_fHisMatch::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  return CompareDateTime(atoi(a.attribute("TDate").value()), atoi(a.attribute("MatchTime").value()),
                         atoi(b.attribute("TDate").value()), atoi(b.attribute("MatchTime").value()));
}

int CXMLParser_fHisMatch::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, kHisMatchFields, nullptr, true, -1);
}

int CXMLParser_fHisMatch::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(4, SideToCode(c.GetWorkField(hBS)));
  c.SetField(9, SideToCode(c.GetWorkField(hBS2)));
  return 1;
}

int CXMLParser_fClosedPosition::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, kClosedFields, kClosedDetail, false, 0);
}

int CXMLParser_fClosedPosition::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  SplitInto(c, c.GetWorkField(cMatchTime), 1, false);
  c.SetField(4, SideToCode(c.GetWorkField(cBS)));
  c.SetField(21, SideToCode(c.GetWorkField(cBS2)));
  return 1;
}

int CXMLParser_fClosedPosition::FixDetail(const pugi::xml_node&, const void*, int, int, CDataConverter& c) {
  c.SetDetailField(7, SideToCode(c.GetDetailWorkField(oBS)));
  c.SetDetailField(8, SideToCode(c.GetDetailWorkField(oBS2)));
  return 1;
}

int CXMLParser_fQueryWithdraw::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, m_past ? kHisWithdrawFields : kWithdrawFields, nullptr, false, 0);
}

int CXMLParser_fQueryWithdraw::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  SplitInto(c, c.GetWorkField(wCreateTime), 2, true);
  c.SetField(13, strcasecmp(c.GetWorkField(wCanModify).c_str(), "Y") == 0 ? "1" : "0");
  return 1;
}

int CXMLParser_fWithdrawApply::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, kWithdrawAnswerFields, nullptr, false, 0);
}

int CXMLParser_fEquity::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  const pugi::xml_node r = root.name() == std::string("Result") ? root : root.child("Result");
  const pugi::xml_node data = r.child("Data");
  if (!data) return 0;
  result.SetRecordsXml("<Info><Data>" + CDataSection(SubtreeText(data)) + "</Data></Info>");
  return 1;
}

std::unique_ptr<CXMLParser> CreateFutureAccountPage(const std::string& name) {
  if (name == "CXMLParser_fHisMatch") return std::make_unique<CXMLParser_fHisMatch>();
  if (name == "CXMLParser_fClosedPosition") return std::make_unique<CXMLParser_fClosedPosition>();
  if (name == "CXMLParser_fEquity") return std::make_unique<CXMLParser_fEquity>();
  if (name == "CXMLParser_fQueryWithdraw") return std::make_unique<CXMLParser_fQueryWithdraw>(false);
  if (name == "CXMLParser_fQueryHisWithdraw") return std::make_unique<CXMLParser_fQueryWithdraw>(true);
  if (name == "CXMLParser_fWithdrawApply") return std::make_unique<CXMLParser_fWithdrawApply>(false);
  if (name == "CXMLParser_fWithdrawCancel") return std::make_unique<CXMLParser_fWithdrawApply>(true);
  if (name == "CXMLParser_fTrans") return std::make_unique<CXMLParser_fTrans>(false);
  if (name == "CXMLParser_fmergeTrans") return std::make_unique<CXMLParser_fTrans>(true);
  struct Table {
    const char *className, *page;
    const FieldDesc* fields;
    CTablePage::Hook hook;
    int sideField;
  };
  static const Table kTables[] = {
      {"CXMLParser_fCoverCall", "efCoverCall.aspx", kCoverCallFields, CTablePage::kNoHook, -1},
      {"CXMLParser_fHisEquity", "efHisEquity.aspx", kHisEquityFields, CTablePage::kNoHook, -1},
      {"CXMLParser_fMarginpress", "efMarginpress.aspx", kMarginpressFields, CTablePage::kNoHook, -1},
      {"CXMLParser_fPayBankAccount", "efPayBankAccount.aspx", kPayBankFields, CTablePage::kNoHook, -1},
      {"CXMLParser_fWithdrawAmount", "efWithdrawAmount.aspx", kWithdrawAmountFields, CTablePage::kNoHook, -1},
      {"CXMLParser_fWithdrawBankAccount", "efWithdrawBankAccount.aspx", kWithdrawBankFields, CTablePage::kNoHook, -1},
      {"CXMLParser_fQueryMargin", "efQueryMargin.aspx", kMarginFields, CTablePage::kNoHook, -1},
      {"CXMLParser_fTrans2", "efTrans.aspx", kTrans2Fields, CTablePage::kSide, 3},
  };
  for (const Table& t : kTables)
    if (name == t.className)
      return std::make_unique<CTablePage>(t.page, t.fields, CDataConverter::kRecords, t.hook, t.sideField);
  return nullptr;
}

}  // namespace tsw
