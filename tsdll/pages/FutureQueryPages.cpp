#include "FutureQueryPages.h"

#include <afxcoll.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "MatchPage.h"
#include "XmlHelpers.h"
#include "ZEVObject.h"

namespace tsw {
namespace {

CString Text(const std::string& v) { return CString(v.data(), int(v.size())); }

void SplitDetailInto(CDataConverter& c, const std::string& text, int d, bool emptyWhenNot) {
  std::string date, time;
  if (SplitDateTime(text, date, time)) {
    c.SetDetailField(d, date);
    c.SetDetailField(d + 1, time);
  } else if (emptyWhenNot) {
    c.SetDetailField(d, "");
    c.SetDetailField(d + 1, "");
  }
}

}  // namespace

void CSharedTexts::Put(CString& member, const std::string& v) {
  if (m_next == m_last.size()) m_last.emplace_back();
  CString& last = m_last[m_next++];
  if (v.empty()) return;
  if (size_t(last.GetLength()) != v.size() || std::memcmp(last.GetString(), v.data(), v.size()) != 0)
    last = CString(v.data(), int(v.size()));
  member = last;
}

namespace {

CResultBlocks* BlocksOf(CDataConverter& c) { return c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr; }

// ---- efQueryAll -------------------------------------------------------------

enum QueryWork { qBS, qBS2, qCreateTime, qCond, qState, qIsPreOrder, qUpdateTime, qCanCancel, qCanModify, qOrgID,
                 qConfirmTime, qClosed, qOrgCond };
const FieldDesc kQueryFields[] = {
    {"TDate", 1, 0, -1},        {"AID", 1, 1, -1},          {"OID", 1, 2, -1},         {"OrderNo", 1, 3, -1},
    {"ProductType", 1, 4, -1},  {"CommID", 1, 5, -1},       {"CommName", 1, 6, -1},    {"CommID2", 1, 8, -1},
    {"CommName2", 1, 9, -1},    {"PriceType", 1, 11, -1},   {"Price", 1, 12, -1},      {"Offset", 1, 16, -1},
    {"Qoriginal", 1, 17, -1},   {"Qcurrent", 1, 18, -1},    {"Qmatched", 1, 19, -1},   {"StateMsg", 1, 22, -1},
    {"Source", 1, 23, -1},      {"AvgPrice", 1, 24, -1},    {"CodeMsg", 1, 30, -1},    {"Code", 1, 31, -1},
    {"Amt", 1, 32, -1},         {"CID", 1, 33, -1},         {"OrgPrice", 1, 36, -1},   {"OrgPriceType", 1, 37, -1},
    {"BS", 1, -1, qBS},         {"BS2", 1, -1, qBS2},       {"CreateTime", 1, -1, qCreateTime},
    {"Cond", 1, -1, qCond},     {"State", 1, -1, qState},   {"IsPreOrder", 1, -1, qIsPreOrder},
    {"UpdateTime", 1, -1, qUpdateTime}, {"CanCancel", 1, -1, qCanCancel}, {"CanModify", 1, -1, qCanModify},
    {"OrgID", 1, -1, qOrgID},   {"ConfirmTime", 1, -1, qConfirmTime}, {"Closed", 1, -1, qClosed},
    {"OrgCond", 1, -1, qOrgCond}, {nullptr, 1, -1, -1},
};

enum DetailWork { dAction, dCreateTime, dODID, dTDate, dProductType, dCommID, dCommName, dBS, dCommID2, dCommName2,
                  dBS2, dOffset, dOrderNo, dMatchTime, dFee, dTax, dOID, dOMID, dConfirmTime, dCond };
const FieldDesc kQueryDetail[] = {
    {"Qcancel", 1, 3, -1},      {"Qcurrent", 1, 4, -1},     {"PriceMatch", 1, 5, -1},  {"QtyMatch", 1, 6, -1},
    {"PriceMatch2", 1, 7, -1},  {"QtyMatch2", 1, 8, -1},    {"Currency", 1, 9, -1},    {"CID", 1, 10, -1},
    {"Source", 1, 11, -1},      {"PriceBefore", 1, 14, -1}, {"PriceAfter", 1, 15, -1}, {"PriceType", 1, 16, -1},
    {"Action", 1, -1, dAction}, {"CreateTime", 1, -1, dCreateTime}, {"ODID", 1, -1, dODID},
    {"TDate", 1, -1, dTDate},   {"ProductType", 1, -1, dProductType}, {"CommID", 1, -1, dCommID},
    {"CommName", 1, -1, dCommName}, {"BS", 1, -1, dBS},     {"CommID2", 1, -1, dCommID2},
    {"CommName2", 1, -1, dCommName2}, {"BS2", 1, -1, dBS2}, {"Offset", 1, -1, dOffset},
    {"OrderNo", 1, -1, dOrderNo}, {"MatchTime", 1, -1, dMatchTime}, {"Fee", 1, -1, dFee}, {"Tax", 1, -1, dTax},
    {"OID", 1, -1, dOID},       {"OMID", 1, -1, dOMID},     {"ConfirmTime", 1, -1, dConfirmTime},
    {"Cond", 1, -1, dCond},     {nullptr, 1, -1, -1},
};


// ---- efMatch ----------------------------------------------------------------

enum MatchWork { mBS, mBS2 };
const FieldDesc kMatchFields[] = {
    {"TDate", 1, 0, -1},       {"ProductType", 1, 1, -1},  {"CommID", 1, 2, -1},     {"CommName", 1, 3, -1},
    {"PriceMatch", 1, 6, -1},  {"QtyMatch", 1, 7, -1},     {"Offset", 1, 8, -1},     {"Cond", 1, 9, -1},
    {"CommID2", 1, 10, -1},    {"CommName2", 1, 11, -1},   {"PriceMatch2", 1, 13, -1}, {"QtyMatch2", 1, 14, -1},
    {"OrderNo", 1, 15, -1},    {"MatchTime", 1, 16, -1},   {"OMID", 1, 17, -1},      {"Fee", 1, 18, -1},
    {"Tax", 1, 19, -1},        {"AID", 1, 20, -1},         {"Currency", 1, 21, -1},  {"OID", 1, 22, -1},
    {"Source", 1, 23, -1},     {"CID", 1, 24, -1},         {"BS", 1, -1, mBS},       {"BS2", 1, -1, mBS2},
    {nullptr, 1, -1, -1},
};

// ---- efPosition -------------------------------------------------------------

// The full form's (and command 43's) fields F0..F34, BS and BS2 aside.
const char* const kPositionNames[] = {
    "ProductType", "CommID", "CommName", nullptr, "CommID2", "CommName2", nullptr, "Qty", "AvgPrice", "Gain",
    "RefPrice", "Deposit", "TDate", "Qty2", "AvgPrice2", "Gain2", "RefPrice2", "Deposit2", "PreTDate", "Cost",
    "Cost2", "Currency", "Symb", "Symb2", "BQty", "SQty", "BMQty", "SMQty", "ChargeQty", "MixQty", "SetQty", "CID",
    "Source", "CurPrice", "Offset"};
constexpr int kPositionFields = int(sizeof kPositionNames / sizeof kPositionNames[0]);

const std::vector<FieldDesc>& FullPositionTable() {
  static const std::vector<FieldDesc> t = [] {
    std::vector<FieldDesc> v;
    for (int i = 0; i < kPositionFields; ++i)
      if (kPositionNames[i]) v.push_back({kPositionNames[i], 1, i, -1});
    v.push_back({"BS", 1, -1, 0});
    v.push_back({"BS2", 1, -1, 1});
    v.push_back({nullptr, 1, -1, -1});
    return v;
  }();
  return t;
}

// The short form: five fields, the rest (BS, BS2, Qty .. Offset) aside.
const std::vector<FieldDesc>& ShortPositionTable() {
  static const std::vector<FieldDesc> t = [] {
    std::vector<FieldDesc> v = {{"ProductType", 1, 0, -1}, {"CommID", 1, 1, -1}, {"CommName", 1, 2, -1},
                                {"CommID2", 1, 3, -1},     {"CommName2", 1, 4, -1}, {"BS", 1, -1, 0},
                                {"BS2", 1, -1, 1}};
    int w = 2;
    for (int i = 7; i < kPositionFields; ++i)
      v.push_back({std::strcmp(kPositionNames[i], "Deposit") == 0 ? "Deposit1" : kPositionNames[i], 1, -1, w++});
    v.push_back({nullptr, 1, -1, -1});
    return v;
  }();
  return t;
}

CString* PositionMember(CFuturePositionRecord& r, int i) {
  CString* const members[] = {&r.ProductType, &r.CommID, &r.CommName, &r.BS, &r.CommID2, &r.CommName2, &r.BS2,
                              &r.Qty, &r.AvgPrice, &r.Gain, &r.RefPrice, &r.Deposit, &r.TDate, &r.Qty2,
                              &r.AvgPrice2, &r.Gain2, &r.RefPrice2, &r.Deposit2, &r.PreTDate, &r.Cost, &r.Cost2,
                              &r.Currency, &r.Symb, &r.Symb2, &r.BQty, &r.SQty, &r.BMQty, &r.SMQty, &r.ChargeQty,
                              &r.MixQty, &r.SetQty, &r.CID, &r.Source, &r.CurPrice, &r.Offset};
  static_assert(sizeof members / sizeof members[0] == kPositionFields, "one member per field");
  return members[i];
}

// A change row's checked action code, its times split and its time-in-force code.
void DetailCodes(CDataConverter& c) {
  std::string action = c.GetDetailWorkField(dAction);
  CXMLParser::ValidateCode2(action);
  c.SetDetailField(0, action);
  SplitDetailInto(c, c.GetDetailWorkField(dCreateTime), 1, false);
  SplitDetailInto(c, c.GetDetailWorkField(dConfirmTime), 12, true);
  c.SetDetailField(17, CXMLParser::TimeInForceToCode(c.GetDetailWorkField(dCond)));
}

}  // namespace

std::pair<int, int> CreateKey(const pugi::xml_node& row) {
  std::string d, t;
  if (!SplitDateTime(row.attribute("CreateTime").value(), d, t)) return {0, 0};
  return {atoi(d.c_str()), atoi(t.c_str())};
}

void SplitInto(CDataConverter& c, const std::string& text, int d, bool emptyWhenNot) {
  std::string date, time;
  if (SplitDateTime(text, date, time)) {
    c.SetField(d, date);
    c.SetField(d + 1, time);
  } else if (emptyWhenNot) {
    c.SetField(d, "");
    c.SetField(d + 1, "");
  }
}

int ConvertSorted(CXMLParser& page, const pugi::xml_node& root, CRequestResult& result, const FieldDesc* fields,
                  const FieldDesc* detail, bool sort, int order) {
  CDataConverter c(true);
  c.SetResult(&result);
  c.SetSort(&page, sort, order);
  if (!c.ConvertData(root, fields, &page, CDataConverter::kRecords, detail)) return 0;
  result.SetRecordsXml(c.TakeText());
  return 1;
}

// ---- efQueryAll -------------------------------------------------------------

const CParamRow* CXMLParser_fQueryAll::PrepareParamRow(const CParamRow* row, const CPtrArray*, CRequestResult&) {
  if (!row) return row;
  m_sent.RemoveAll();
  for (INT_PTR i = 1; i < row->GetCount(); ++i) m_sent.Add(row->GetAt(i));
  return &m_sent;
}

int CXMLParser_fQueryAll::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  auto key = [this](const pugi::xml_node& r) {
    auto it = m_sortKeys.find(r.internal_object());
    return it != m_sortKeys.end() ? it->second : CreateKey(r);
  };
  const std::pair<int, int> ka = key(a), kb = key(b);
  return CompareDateTime(ka.first, ka.second, kb.first, kb.second);
}

int CXMLParser_fQueryAll::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  m_current = nullptr;
  m_sortKeys.clear();
  if (const pugi::xml_node data = CDataConverter::RowsParent(root))
    for (pugi::xml_node r = data.child("Row"); r; r = r.next_sibling("Row")) m_sortKeys.emplace(r.internal_object(), CreateKey(r));
  const int ok = ConvertSorted(*this, root, result, kQueryFields, kQueryDetail, true, -1);
  m_sortKeys.clear();
  m_current = nullptr;
  return ok;
}

int CXMLParser_fQueryAll::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(7, SideToCode(c.GetWorkField(qBS)));
  c.SetField(10, SideToCode(c.GetWorkField(qBS2)));
  SplitInto(c, c.GetWorkField(qCreateTime), 13, false);
  c.SetField(15, TimeInForceToCode(c.GetWorkField(qCond)));
  const std::string state = c.GetWorkField(qState);
  c.SetField(21, IsStatusFinal(state));
  c.SetField(25, strcasecmp(c.GetWorkField(qIsPreOrder).c_str(), "Y") == 0 ? "1" : "0");
  c.SetField(20, OpenQty(c.GetField(17), c.GetField(18), state));
  SplitInto(c, c.GetWorkField(qUpdateTime), 26, false);
  c.SetField(28, FlagBits2(c.GetWorkField(qCanCancel), c.GetWorkField(qCanModify)));
  c.SetField(29, c.GetField(3));
  SplitInto(c, c.GetWorkField(qConfirmTime), 34, true);
  c.SetField(38, TimeInForceToCode(c.GetWorkField(qOrgCond)));

  m_current = nullptr;
  CResultBlocks* blocks = BlocksOf(c);
  if (!blocks) return 1;
  auto owned = std::make_unique<CFutureOrderRecord>();
  CFutureOrderRecord& r = *owned;
  m_orderTexts.Start();
  m_orderTexts.Put(r.TDate, c.GetField(0));
  m_orderTexts.Put(r.Account, c.GetField(1));
  m_orderTexts.Put(r.OID, c.GetField(2));
  m_orderTexts.Put(r.OrderNo, c.GetField(3));
  m_orderTexts.Put(r.ProductType, c.GetField(4));
  m_orderTexts.Put(r.CommID, c.GetField(5));
  m_orderTexts.Put(r.CommName, c.GetField(6));
  m_orderTexts.Put(r.BS, c.GetField(7));
  m_orderTexts.Put(r.CommID2, c.GetField(8));
  m_orderTexts.Put(r.CommName2, c.GetField(9));
  m_orderTexts.Put(r.BS2, c.GetField(10));
  m_orderTexts.Put(r.PriceType, c.GetField(11));
  m_orderTexts.Put(r.Price, c.GetField(12));
  m_orderTexts.Put(r.CreateDate, c.GetField(13));
  m_orderTexts.Put(r.CreateTime, c.GetField(14));
  m_orderTexts.Put(r.Cond, c.GetField(15));
  m_orderTexts.Put(r.Offset, c.GetField(16));
  m_orderTexts.Put(r.Qoriginal, c.GetField(17));
  m_orderTexts.Put(r.Qcurrent, c.GetField(18));
  m_orderTexts.Put(r.Qmatched, c.GetField(19));
  m_orderTexts.Put(r.Qopen, c.GetField(20));
  m_orderTexts.Put(r.Final, c.GetField(21));
  m_orderTexts.Put(r.State, state);
  m_orderTexts.Put(r.StateMsg, c.GetField(22));
  m_orderTexts.Put(r.Source, c.GetField(23));
  m_orderTexts.Put(r.AvgPrice, c.GetField(24));
  m_orderTexts.Put(r.OrderKind, c.GetField(25));
  m_orderTexts.Put(r.UpdateDate, c.GetField(26));
  m_orderTexts.Put(r.UpdateTime, c.GetField(27));
  m_orderTexts.Put(r.ActionFlags, c.GetField(28));
  m_orderTexts.Put(r.Qunmatched, SubtractFields(c.GetField(18), c.GetField(19)));
  m_orderTexts.Put(r.CodeMsg, c.GetField(30));
  m_orderTexts.Put(r.Code, c.GetField(31));
  m_orderTexts.Put(r.Extra40, c.GetField(32));
  m_orderTexts.Put(r.CID, c.GetField(33));
  m_orderTexts.Put(r.Extra41, c.GetField(34));
  m_orderTexts.Put(r.Extra42, c.GetField(35));
  m_orderTexts.Put(r.Extra44, c.GetField(36));
  m_orderTexts.Put(r.Extra45, c.GetField(37));
  m_orderTexts.Put(r.Extra46, c.GetField(38));
  m_current = owned.get();
  blocks->m_records.Add(owned.release());
  return 1;
}

int CXMLParser_fQueryAll::FixDetail(const pugi::xml_node&, const void*, int, int detail, CDataConverter& c) {
  DetailCodes(c);
  if (!m_current) return 1;
  auto owned = std::make_unique<CFutureFillDetailRecord>();
  CFutureFillDetailRecord& d = *owned;
  CSharedTexts& texts = m_detailTexts[detail % 2];
  texts.Start();
  texts.Put(d.Action, c.GetDetailField(0));
  texts.Put(d.CreateDate, c.GetDetailField(1));
  texts.Put(d.CreateTime, c.GetDetailField(2));
  texts.Put(d.Qcancel, c.GetDetailField(3));
  texts.Put(d.Qcurrent, c.GetDetailField(4));
  texts.Put(d.ODID, c.GetDetailWorkField(dODID));
  texts.Put(d.TDate, c.GetDetailWorkField(dTDate));
  texts.Put(d.ProductType, c.GetDetailWorkField(dProductType));
  texts.Put(d.CommID, c.GetDetailWorkField(dCommID));
  texts.Put(d.CommName, c.GetDetailWorkField(dCommName));
  texts.Put(d.BS, SideToCode(c.GetDetailWorkField(dBS)));
  texts.Put(d.PriceMatch, c.GetDetailField(5));
  texts.Put(d.QtyMatch, c.GetDetailField(6));
  texts.Put(d.Offset, c.GetDetailWorkField(dOffset));
  texts.Put(d.CommID2, c.GetDetailWorkField(dCommID2));
  texts.Put(d.CommName2, c.GetDetailWorkField(dCommName2));
  texts.Put(d.BS2, SideToCode(c.GetDetailWorkField(dBS2)));
  texts.Put(d.PriceMatch2, c.GetDetailField(7));
  texts.Put(d.QtyMatch2, c.GetDetailField(8));
  texts.Put(d.OrderNo, c.GetDetailWorkField(dOrderNo));
  texts.Put(d.MatchTime, c.GetDetailWorkField(dMatchTime));
  texts.Put(d.Fee, c.GetDetailWorkField(dFee));
  texts.Put(d.Tax, c.GetDetailWorkField(dTax));
  texts.Put(d.Currency, c.GetDetailField(9));
  texts.Put(d.OID, c.GetDetailWorkField(dOID));
  texts.Put(d.OMID, c.GetDetailWorkField(dOMID));
  texts.Put(d.CID, c.GetDetailField(10));
  texts.Put(d.Source, c.GetDetailField(11));
  texts.Put(d.ConfirmDate, c.GetDetailField(12));
  texts.Put(d.ConfirmTime, c.GetDetailField(13));
  texts.Put(d.PriceBefore, c.GetDetailField(14));
  texts.Put(d.PriceAfter, c.GetDetailField(15));
  texts.Put(d.PriceType, c.GetDetailField(16));
  texts.Put(d.Cond, c.GetDetailField(17));
  m_current->Children.Add(owned.release());
  return 1;
}

// ---- efMatch ----------------------------------------------------------------

int CXMLParser_fMatch::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  return CompareDateTime(atoi(a.attribute("TDate").value()), atoi(a.attribute("MatchTime").value()),
                         atoi(b.attribute("TDate").value()), atoi(b.attribute("MatchTime").value()));
}

int CXMLParser_fMatch::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  SizeKeyMap(result, root);
  return ConvertSorted(*this, root, result, kMatchFields, nullptr, true, -1);
}

int CXMLParser_fMatch::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(4, SideToCode(c.GetWorkField(mBS)));
  c.SetField(5, "");
  c.SetField(12, SideToCode(c.GetWorkField(mBS2)));
  CResultBlocks* blocks = BlocksOf(c);
  if (!blocks) return 1;
  auto* r = new CFutureMatchRecord;
  auto f = [&c](int n) { return Text(c.GetField(n)); };
  r->Account = f(20);
  CString* const byField[] = {&r->TDate,    &r->ProductType, &r->CommID,      &r->CommName,  &r->BS,
                              &r->Unused10, &r->PriceMatch,  &r->QtyMatch,    &r->Offset,    &r->Cond,
                              &r->CommID2,  &r->CommName2,   &r->BS2,         &r->PriceMatch2, &r->QtyMatch2,
                              &r->OrderNo,  &r->MatchTime};
  for (int n = 0; n < 17; ++n) *byField[n] = f(n);
  r->OMID = f(17);
  r->Fee = f(18);
  r->Tax = f(19);
  r->Currency = f(21);
  r->OID = f(22);
  r->Source = f(23);
  r->CID = f(24);
  AddFillRecord(*blocks, r);
  return 1;
}

// ---- efPosition -------------------------------------------------------------

int ComparePositionRows(const pugi::xml_node& a, const pugi::xml_node& b) {
  const int ta = atoi(a.attribute("ProductType").as_string("0")), tb = atoi(b.attribute("ProductType").as_string("0"));
  const int text = strcmp(a.attribute("CommID").value(), b.attribute("CommID").value());
  if (ta == 0 || ta == 3) return tb == 0 || tb == 3 ? text : -1;
  if (ta == 1) return tb == 1 || tb == 2 ? text : 1;
  return tb == 2 ? text : 0;
}

int CXMLParser_fPosition::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  const bool sort = TheObject().BrokerName() != "Nabb";
  return ConvertSorted(*this, root, result, (m_full ? FullPositionTable() : ShortPositionTable()).data(), nullptr,
                       sort, 1);
}

int CXMLParser_fPosition::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  const std::string bs = SideToCode(c.GetWorkField(0)), bs2 = SideToCode(c.GetWorkField(1));
  if (m_full) {
    c.SetField(3, bs);
    c.SetField(6, bs2);
  }
  CResultBlocks* blocks = BlocksOf(c);
  if (!blocks) return 1;
  auto* r = new CFuturePositionRecord;
  if (m_full) {
    for (int i = 0; i < kPositionFields; ++i) *PositionMember(*r, i) = Text(c.GetField(i));
  } else {
    r->ProductType = Text(c.GetField(0));
    r->CommID = Text(c.GetField(1));
    r->CommName = Text(c.GetField(2));
    r->BS = Text(bs);
    r->CommID2 = Text(c.GetField(3));
    r->CommName2 = Text(c.GetField(4));
    r->BS2 = Text(bs2);
    for (int i = 7; i < kPositionFields; ++i) *PositionMember(*r, i) = Text(c.GetWorkField(i - 5));
  }
  blocks->m_records.Add(r);
  return 1;
}

int CXMLParser_fPosition2::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, FullPositionTable().data(), nullptr, true, 1);
}

int CXMLParser_fPosition2::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(3, SideToCode(c.GetWorkField(0)));
  c.SetField(6, SideToCode(c.GetWorkField(1)));
  return 1;
}

// ---- efQueryHisOrder ---------------------------------------------------------

namespace {
enum HisWork { hBS, hBS2, hCond, hQcurrent, hCreateTime, hState, hConfirmTime, hOrgCond };
const std::vector<FieldDesc>& HisTable(bool details) {
  static const auto make = [](bool more) {
    std::vector<FieldDesc> v = {
        {"TDate", 1, 0, -1},      {"ProductType", 1, 1, -1}, {"CommID", 1, 2, -1},     {"CommName", 1, 3, -1},
        {"PriceType", 1, 5, -1},  {"Price", 1, 6, -1},       {"Qoriginal", 1, 7, -1},  {"Offset", 1, 8, -1},
        {"CommID2", 1, 10, -1},   {"CommName2", 1, 11, -1},  {"OrderNo", 1, 13, -1},   {"Qmatched", 1, 14, -1},
        {"Source", 1, 16, -1},    {"StateMsg", 1, 20, -1},   {"MatchPrice", 1, 21, -1}, {"Code", 1, 22, -1},
        {"CodeMsg", 1, 23, -1},   {"OID", 1, 24, -1},        {"BS", 1, -1, hBS},       {"BS2", 1, -1, hBS2},
        {"Cond", 1, -1, hCond},   {"Qcurrent", 1, -1, hQcurrent}, {"CreateTime", 1, -1, hCreateTime},
        {"State", 1, -1, hState}};
    if (more)
      v.insert(v.end(), {{"CID", 1, 25, -1}, {"Currency", 1, 26, -1}, {"CommLongName", 1, 27, -1},
                         {"CommLongName2", 1, 28, -1}, {"OrgPrice", 1, 31, -1}, {"OrgPriceType", 1, 32, -1},
                         {"ConfirmTime", 1, -1, hConfirmTime}, {"OrgCond", 1, -1, hOrgCond}});
    v.push_back({nullptr, 1, -1, -1});
    return v;
  };
  static const std::vector<FieldDesc> plain = make(false), full = make(true);
  return details ? full : plain;
}
}  // namespace

int CXMLParser_fQueryHisOrder::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  const std::pair<int, int> ka = CreateKey(a), kb = CreateKey(b);
  return CompareDateTime(ka.first, ka.second, kb.first, kb.second);
}

int CXMLParser_fQueryHisOrder::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, HisTable(m_details).data(), m_details ? kQueryDetail : nullptr, true, -1);
}

int CXMLParser_fQueryHisOrder::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(4, SideToCode(c.GetWorkField(hBS)));
  c.SetField(9, TimeInForceToCode(c.GetWorkField(hCond)));
  c.SetField(12, SideToCode(c.GetWorkField(hBS2)));
  c.SetField(15, OpenQty(c.GetField(7), c.GetWorkField(hQcurrent), c.GetWorkField(hState)));
  SplitInto(c, c.GetWorkField(hCreateTime), 17, true);
  c.SetField(19, IsStatusFinal(c.GetWorkField(hState)));
  if (!m_details) return 1;
  SplitInto(c, c.GetWorkField(hConfirmTime), 29, true);
  c.SetField(33, TimeInForceToCode(c.GetWorkField(hOrgCond)));
  return 1;
}

int CXMLParser_fQueryHisOrder::FixDetail(const pugi::xml_node&, const void*, int, int, CDataConverter& c) {
  DetailCodes(c);
  return 1;
}

std::unique_ptr<CXMLParser> CreateFutureQueryPage(const std::string& name, int command) {
  if (name == "CXMLParser_fQueryAll") return std::make_unique<CXMLParser_fQueryAll>();
  if (name == "CXMLParser_fMatch") return std::make_unique<CXMLParser_fMatch>();
  if (name == "CXMLParser_fPosition") return std::make_unique<CXMLParser_fPosition>(command == 7 ? 1 : 0);
  if (name == "CXMLParser_fPosition2") return std::make_unique<CXMLParser_fPosition2>();
  if (name == "CXMLParser_fQueryHisOrder") return std::make_unique<CXMLParser_fQueryHisOrder>(false);
  if (name == "CXMLParser_fQueryHisOrder2") return std::make_unique<CXMLParser_fQueryHisOrder>(true);
  return nullptr;
}

}  // namespace tsw
