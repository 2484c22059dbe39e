#include "CondOrderPages.h"

#include <afxcoll.h>

#include <memory>

#include <cstdio>
#include <cstdlib>

#include "OrderPage.h"
#include "QueryAllPage.h"
#include "RequestItem.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

CString Text(const std::string& v) { return CString(v.data(), int(v.size())); }
std::string Value(const CParamRow& row, INT_PTR i) {
  return i < row.GetCount() ? std::string(row.GetAt(i).GetString()) : std::string();
}

const FieldDesc kSingle[] = {{"IOID", 1, 1, -1}, {"Date", 1, 2, -1}, {"Mode", 1, -1, 0}, {nullptr, 0, -1, -1}};
const FieldDesc kMulti[] = {{"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"IOID", 1, 4, -1},
                            {"Date", 1, 5, -1},    {"Mode", 1, -1, 0},   {nullptr, 0, -1, -1}};

}  // namespace

std::string CCondOrderPage::GetApiName() const {
  switch (m_kind) {
    case kSet: return "eIOrderSet";
    case kCancel: return "eIOrderCancel";
    case kMultiCancel: return "eIOrderMultiCancel";
    default: return "eIExecute";
  }
}

CCondOrderRec* CCondOrderPage::RecordAt(CDataConverter& c, int i) const {
  CResultBlocks* blocks = c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr;
  if (!blocks || m_firstRecord < 0 || i < 0 || i >= m_records || m_firstRecord + i >= int(blocks->m_records.GetSize()))
    return nullptr;
  return dynamic_cast<CCondOrderRec*>(static_cast<CAccountParams*>(blocks->m_records.GetAt(m_firstRecord + i)));
}

const CParamRow* CCondOrderPage::PrepareParamRow(const CParamRow* row, const CPtrArray* accounts,
                                                 CRequestResult& result) {
  if (!row) return row;
  CResultBlocks* blocks = result.GetResultBlocks();
  if (blocks && m_kind != kCancel) {
    // Kept by the caller's list only once whole: a quantity out of range throws.
    auto owned = std::make_unique<CCondOrderRec>();
    CCondOrderRec* rec = owned.get();
    auto p = [row](INT_PTR i) { return Text(Value(*row, i)); };
    if (m_kind == kSet) {
      if (accounts && accounts->GetSize() > 0 && accounts->GetAt(0))
        rec->Account = static_cast<const CAccountRec*>(accounts->GetAt(0))->fields[1];
      rec->FromDate = p(0);
      rec->EndDate = p(1);
      rec->TT = p(2);
      rec->OT = p(3);
      rec->BS = p(4);
      rec->StockID = p(5);
      const bool lots = rec->TT == "0" || rec->TT == "2";
      rec->Qoriginal = SharesOf(Value(*row, 6), lots ? TradeUnitOf(Value(*row, 5)) : 1);
      if (rec->TT == "5") rec->PayType = p(11);
      rec->TTime = p(12);
      rec->ReachType = p(13);
      rec->ComparePrice = p(14);
      rec->CompareQty = p(15);
      rec->TQty = p(16);
      rec->TSec = p(17);
      rec->Exch = p(18);
    } else if (m_kind == kExecute) {
      rec->Date = p(1);
      rec->IOID = p(3);
    } else {
      rec->Date = p(0);
      rec->IOID = p(2);
    }
    if (m_firstRecord < 0) m_firstRecord = int(blocks->m_records.GetSize());
    blocks->m_records.Add(owned.release());
    ++m_records;
  }
  // The side of a set, the market of the others, as the page sends them.
  const INT_PTR converted = m_kind == kSet ? 4 : m_kind == kExecute ? 2 : 1;
  m_sent.RemoveAll();
  for (INT_PTR i = 0; i < row->GetCount(); ++i) {
    const std::string v = Value(*row, i);
    if (i != converted)
      m_sent.Add(v.c_str());
    else
      m_sent.Add((m_kind == kSet ? CodeToSide(v) : MarketCodeToLetter(v)).c_str());
  }
  return &m_sent;
}

int CCondOrderPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(true);
  c.SetResult(&result);
  m_replied = 0;
  if (!c.ConvertData(root, m_kind == kMultiCancel ? kMulti : kSingle, this, CDataConverter::kRecords, nullptr)) return 0;
  result.SetRecordsXml(c.TakeText());
  // A row the reply does not answer is not taken as cancelled.
  if (m_kind == kMultiCancel)
    for (int i = m_replied; i < m_records; ++i)
      if (CCondOrderRec* rec = RecordAt(c, i)) {
        rec->ErrCode = "8200";
        rec->ErrMsg = TsString(4003).c_str();
      }
  return 1;
}

int CCondOrderPage::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  const std::string mode = c.GetWorkField(0).empty() ? "0" : c.GetWorkField(0);
  CCondOrderRec* rec = RecordAt(c, index);
  if (m_kind != kMultiCancel) {
    c.SetField(0, mode);
    if (rec && (m_kind == kSet || m_kind == kExecute)) {
      rec->Mode = Text(mode);
      rec->IOID = Text(c.GetField(1));
      rec->Date = Text(c.GetField(2));
    }
    return 1;
  }
  if (index + 1 > m_replied) m_replied = index + 1;
  const bool failed = !c.GetField(1).empty() || !c.GetField(2).empty();
  c.SetField(0, failed ? "8200" : "0");
  c.SetField(3, mode);
  if (!rec) return 1;
  rec->ErrCode = Text(c.GetField(1));
  rec->ErrMsg = Text(c.GetField(2));
  if (failed) return 1;
  rec->Mode = Text(c.GetWorkField(0));
  rec->IOID = Text(c.GetField(4));
  rec->Date = Text(c.GetField(5));
  return 1;
}

// ---- eQueryHisOrder, eIQuery ---------------------------------------------

namespace {

#define F(name, n) {name, 1, n, -1}
#define W(name, n) {name, 1, -1, n}
const FieldDesc kHisOrderTable[] = {F("TDate", 0),   F("TT", 1),       F("StockID", 2),  F("OT", 4),       F("PriceType", 5),
                               F("Price", 6),   F("Qoriginal", 7), F("OrderNo", 8), F("Qmatched", 9), F("Source", 11),
                               F("StateMsg", 15), F("MatchPrice", 16), F("CodeMsg", 17), F("Code", 18),
                               F("PayType", 19), W("CreateTime", 0), W("BS", 1),     W("Qcurrent", 2), W("State", 3),
                               {nullptr, 0, -1, -1}};
const FieldDesc kHisOrder2Table[] = {
    F("OID", 0),        F("AID", 1),        F("TDate", 2),     F("TT", 5),        F("OT", 6),
    F("StockID", 8),    F("Qoriginal", 9),  F("Price", 10),    F("PriceType", 11), F("OrderNo", 12),
    F("Qmatched", 14),  F("MatchPrice", 15), F("Code", 18),    F("CodeMsg", 19),  F("StateMsg", 21),
    F("Source", 22),    F("PayType", 23),   F("StockName", 24), F("CID", 27),     W("CreateTime", 0),
    W("BS", 1),         W("Qcurrent", 2),   W("State", 3),     W("UpdateTime", 4), W("ConfirmTime", 5),
    {nullptr, 0, -1, -1}};
// The order query's detail table up to "ConfirmTime" (detail work 0 to 20).
const FieldDesc kHisDetail[] = {
    W("Action", 0),  W("CreateTime", 1), W("Qcancel", 2), W("Qcurrent", 3), W("ODID", 4),   W("TDate", 5),
    W("TT", 6),      W("StockID", 7),    W("BS", 8),      W("OT", 9),       W("Price", 10),  W("Qmatched", 11),
    W("OrderNo", 12), W("MatchTime", 13), W("Fee", 14),   W("Tax", 15),     W("OID", 16),    W("OMID", 17),
    W("CID", 18),    W("Source", 19),    W("ConfirmTime", 20), {nullptr, 0, -1, -1}};
const FieldDesc kIQueryTable[] = {
    F("EndDate", 0),    F("TT", 1),        F("StockID", 2),   F("OT", 4),        F("PriceType", 5),
    F("Price", 6),      F("Qoriginal", 7), F("IOID", 8),      F("FromDate", 9),  F("Qcancel", 11),
    F("StateMsg", 16),  F("IOID", 17),     F("Source", 18),   F("CodeMsg", 19),  F("IOID", 20),
    F("AID", 21),       F("Qcurrent", 22), F("PayType", 23),  F("AvgPrice", 24), F("UpdateDate", 25),
    F("UpdateTime", 26), F("Code", 27),    F("PromoteBroker", 28), F("TTime", 29), F("ComparePrice", 31),
    F("CompareQty", 32), F("TQty", 33),    F("TSec", 34),     F("Exch", 35),     F("Date", 36),
    F("Qfail", 37),     F("State", 38),    F("TargetTime", 39), W("BS", 0),      W("Qmatched", 2),
    W("CanCancel", 4),  W("CanExecute", 5), W("CreateTime", 6), W("State", 7),   W("CanSuspend", 11),
    W("ReachType", 13), {nullptr, 0, -1, -1}};
const FieldDesc kIQueryDetail[] = {W("Action", 0), W("CreateTime", 1), W("Qcancel", 2), W("Qcurrent", 3),
                                   W("Price", 10), W("Qmatched", 11),  {nullptr, 0, -1, -1}};
#undef F
#undef W

// A "yyyymmdd HHMMSS" time into two fields; not written when it does not split, or empty when emptyOnFail.
void SplitInto(CDataConverter& c, const std::string& text, int dateField, int timeField, bool emptyOnFail) {
  std::string date, time;
  if (!SplitDateTime(text, date, time)) {
    if (!emptyOnFail) return;
    date.clear();
    time.clear();
  }
  c.SetField(dateField, date);
  c.SetField(timeField, time);
}

}  // namespace

int CHistoryQueryPage::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  const std::pair<int, int> ka = CreateTimeKey(a), kb = CreateTimeKey(b);
  return CompareDateTime(ka.first, ka.second, kb.first, kb.second);
}

int CHistoryQueryPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(true);
  if (m_kind == kIQuery) c.SetResult(&result);
  c.SetSort(this, true, -1);
  const FieldDesc* rows =
      m_kind == kHisOrder ? kHisOrderTable : m_kind == kHisOrder2 ? kHisOrder2Table : kIQueryTable;
  const FieldDesc* details = m_kind == kHisOrder ? nullptr : m_kind == kHisOrder2 ? kHisDetail : kIQueryDetail;
  if (!c.ConvertData(root, rows, this, CDataConverter::kRecords, details)) return 0;
  result.SetRecordsXml(c.TakeText());
  return 1;
}

int CHistoryQueryPage::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  if (m_kind == kHisOrder) {
    SplitInto(c, c.GetWorkField(0), 12, 13, false);
    c.SetField(3, SideToCode(c.GetWorkField(1)));
    c.SetField(14, IsStatusFinal(c.GetWorkField(3)));
    c.SetField(10, OpenQty(c.GetField(7), c.GetWorkField(2), c.GetWorkField(3)));
    return 1;
  }
  if (m_kind == kHisOrder2) {
    SplitInto(c, c.GetWorkField(0), 3, 4, false);
    c.SetField(7, SideToCode(c.GetWorkField(1)));
    c.SetField(20, IsStatusFinal(c.GetWorkField(3)));
    c.SetField(13, OpenQty(c.GetField(9), c.GetWorkField(2), c.GetWorkField(3)));
    SplitInto(c, c.GetWorkField(4), 25, 26, false);
    SplitInto(c, c.GetWorkField(5), 16, 17, true);
    return 1;
  }
  c.SetField(3, SideToCode(c.GetWorkField(0)));
  c.SetField(10, c.GetWorkField(2));
  c.SetField(12, FlagBits3(c.GetWorkField(4), c.GetWorkField(5), c.GetWorkField(11)));
  SplitInto(c, c.GetWorkField(6), 13, 14, false);
  c.SetField(15, IsStatusActive(c.GetWorkField(7)));
  c.SetField(30, c.GetWorkField(13) == "10" ? "1" : "0");
  CResultBlocks* blocks = c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr;
  if (!blocks) return 1;
  auto* r = new CCondOrderRec;
  auto f = [&c](int n) { return Text(c.GetField(n)); };
  r->Account = f(21);
  r->Date = f(36);
  r->FromDate = f(9);
  r->EndDate = f(0);
  r->TT = f(1);
  r->StockID = f(2);
  r->BS = f(3);
  r->OT = f(4);
  r->PriceType = f(5);
  r->Price = f(6);
  r->Qoriginal = f(7);
  r->IOID = f(8);
  r->Qmatched = f(10);
  r->Qfail = f(37);
  r->Qcancel = f(11);
  r->ActionFlags = f(12);
  r->CreateDate = f(13);
  r->CreateTime = f(14);
  r->Active = f(15);
  r->State = Text(c.GetWorkField(7));
  r->StateMsg = f(16);
  r->IOID2 = f(17);
  r->Source = f(18);
  r->Code = f(27);
  r->CodeMsg = f(19);
  r->Qcurrent = f(22);
  r->Qunmatched = Text(std::to_string(atoi(c.GetField(22).c_str()) - atoi(c.GetField(10).c_str())));
  r->PayType = f(23);
  r->AvgPrice = f(24);
  r->UpdateDate = f(25);
  r->UpdateTime = f(26);
  r->TargetTime = f(39);
  r->PromoteBroker = f(28);
  r->TTime = f(29);
  r->ReachType = f(30);
  r->ComparePrice = f(31);
  r->CompareQty = f(32);
  r->TQty = f(33);
  r->TSec = f(34);
  r->Exch = f(35);
  r->State2 = f(38);
  blocks->m_records.Add(r);
  return 1;
}

int CHistoryQueryPage::FixDetail(const pugi::xml_node&, const void*, int, int, CDataConverter& c) {
  std::string action = c.GetDetailWorkField(0);
  if (m_kind == kIQuery)
    ValidateCode1(action);
  else
    ValidateCode2(action);
  c.SetDetailField(0, action);
  std::string date, time;
  if (SplitDateTime(c.GetDetailWorkField(1), date, time)) {
    c.SetDetailField(1, date);
    c.SetDetailField(2, time);
  }
  c.SetDetailField(3, c.GetDetailWorkField(2));
  c.SetDetailField(4, c.GetDetailWorkField(3));
  c.SetDetailField(5, c.GetDetailWorkField(10));
  c.SetDetailField(6, c.GetDetailWorkField(11));
  if (m_kind == kIQuery) return 1;
  c.SetDetailField(7, c.GetDetailWorkField(18));
  c.SetDetailField(8, c.GetDetailWorkField(19));
  const bool confirmed = SplitDateTime(c.GetDetailWorkField(20), date, time);
  c.SetDetailField(9, confirmed ? date : std::string());
  c.SetDetailField(10, confirmed ? time : std::string());
  return 1;
}

}  // namespace tsw
