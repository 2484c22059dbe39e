#include "FutureOrderPages.h"

#include <afxcoll.h>
#include <strings.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "OrderPage.h"
#include "RequestItem.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

// Every reply attribute the pages keep aside, by one numbering for all of
// them (a table takes the ones its page's reply carries).
enum Work {
  wType, wMode, wIsPreOrder, wUpdateTime, wProductType, wCommID, wCommName, wBS, wCommID2, wCommName2, wBS2,
  wPriceType, wPrice, wCreateTime, wCond, wOffset, wQoriginal, wQcurrent, wQmatched, wConfirmTime, wCode, wCodeMsg,
  wCanCancel, wCanModify, wSource, wOrgID, wAvgPrice, wState, wStateMsg, wODID, wCID, wOrgPrice, wOrgPriceType,
  wOrgCond, wCanExecute, wCanSuspend, wCount
};
const char* const kWorkNames[wCount] = {
    "Type", "Mode", "IsPreOrder", "UpdateTime", "ProductType", "CommID", "CommName", "BS", "CommID2", "CommName2",
    "BS2", "PriceType", "Price", "CreateTime", "Cond", "Offset", "Qoriginal", "Qcurrent", "Qmatched", "ConfirmTime",
    "Code", "CodeMsg", "CanCancel", "CanModify", "Source", "OrgID", "AvgPrice", "State", "StateMsg", "ODID", "CID",
    "OrgPrice", "OrgPriceType", "OrgCond", "CanExecute", "CanSuspend"};

std::vector<FieldDesc> Table(std::initializer_list<FieldDesc> fields, std::initializer_list<Work> work) {
  std::vector<FieldDesc> t(fields);
  for (Work w : work) t.push_back({kWorkNames[w], 1, -1, w});
  t.push_back({nullptr, 1, -1, -1});
  return t;
}

// The order reply's attributes after its client fields (the new-order pages').
const std::initializer_list<Work> kOrderWork = {
    wType, wMode, wIsPreOrder, wUpdateTime, wProductType, wCommID, wCommName, wBS, wCommID2, wCommName2,
    wBS2, wPriceType, wPrice, wCreateTime, wCond, wOffset, wQoriginal, wQcurrent, wQmatched, wConfirmTime,
    wCode, wCodeMsg, wCanCancel, wCanModify, wSource, wOrgID, wAvgPrice, wState, wStateMsg, wCID};

CString Text(const std::string& v) { return CString(v.data(), int(v.size())); }
std::string Value(const CParamRow& row, INT_PTR i) {
  return i < row.GetCount() ? std::string(row.GetAt(i).GetString()) : std::string();
}
std::string ZeroIfEmpty(const std::string& v) { return v.empty() ? "0" : v; }
std::string SuccessFlag(const std::string& code) { return code.empty() || code == "0" ? "1" : "0"; }
std::string SideOrEmpty(const std::string& v) { return v.empty() ? v : CXMLParser::CodeToSide(v); }

// A "yyyymmdd HHMMSS" into the record's date and time; left as they are otherwise.
void Stamp(const std::string& text, CString& date, CString& time) {
  std::string d, t;
  if (!SplitDateTime(text, d, t)) return;
  date = Text(d);
  time = Text(t);
}

std::string AccountOf(const CPtrArray* accounts) {
  if (!accounts || accounts->GetSize() == 0 || !accounts->GetAt(0)) return std::string();
  return static_cast<const CAccountRec*>(accounts->GetAt(0))->fields[1].GetString();
}

// Copies row fields [from, from + n) into the members in order.
void Fill(const CParamRow& row, int from, std::initializer_list<CString*> members) {
  int i = from;
  for (CString* m : members) *m = Text(Value(row, i++));
}

// The fields of the reply a Mode 1 row carries about the order as it now stands.
void OrderState(CFutureOrderRecord& r, CDataConverter& c) {
  for (int w : {wQoriginal, wQcurrent, wQmatched, wPrice, wAvgPrice}) CheckedNumber(c.GetWorkField(w));
  r.CommName = Text(c.GetWorkField(wCommName));
  r.CommName2 = Text(c.GetWorkField(wCommName2));
  r.Qmatched = Text(c.GetWorkField(wQmatched));
  r.Qopen = Text(CXMLParser::OpenQty(c.GetWorkField(wQoriginal), c.GetWorkField(wQcurrent), c.GetWorkField(wState)));
  r.ActionFlags = Text(CXMLParser::FlagBits2(c.GetWorkField(wCanCancel), c.GetWorkField(wCanModify)));
  Stamp(c.GetWorkField(wCreateTime), r.CreateDate, r.CreateTime);
  r.State = Text(c.GetWorkField(wState));
  r.StateMsg = Text(c.GetWorkField(wStateMsg));
  r.Final = Text(CXMLParser::IsStatusFinal(c.GetWorkField(wState)));
  r.Source = Text(c.GetWorkField(wSource));
  r.Qcurrent = Text(c.GetWorkField(wQcurrent));
  r.Qunmatched = Text(std::to_string(atoll(r.Qcurrent) - atoll(r.Qmatched)));
  r.AvgPrice = Text(c.GetWorkField(wAvgPrice));
  Stamp(c.GetWorkField(wUpdateTime), r.UpdateDate, r.UpdateTime);
  r.PriceType = Text(c.GetWorkField(wPriceType));
  r.Price = Text(c.GetWorkField(wPrice));
  r.Code = Text(c.GetWorkField(wCode));
  r.CodeMsg = Text(c.GetWorkField(wCodeMsg));
  r.CID = Text(c.GetWorkField(wCID));
}

std::string KindOfNewOrder(CDataConverter& c) {
  const std::string type = c.GetWorkField(wType);
  if (!type.empty()) return type;
  return strcasecmp(c.GetWorkField(wIsPreOrder).c_str(), "Y") == 0 ? "1" : "0";
}

}  // namespace

// ---- shared ---------------------------------------------------------------

CAccountParams* CFutureOrderPage::RecordAt(CRequestResult* result, int i) const {
  CResultBlocks* blocks = result ? result->GetResultBlocks() : nullptr;
  if (!blocks || m_firstRecord < 0 || i < 0 || i >= m_records || m_firstRecord + i >= int(blocks->m_records.GetSize()))
    return nullptr;
  return static_cast<CAccountParams*>(blocks->m_records.GetAt(m_firstRecord + i));
}

void CFutureOrderPage::AddRecord(CRequestResult& result, CAccountParams* rec) {
  std::unique_ptr<CAccountParams> owned(rec);
  CResultBlocks* blocks = result.GetResultBlocks();
  if (!blocks) return;
  if (m_firstRecord < 0) m_firstRecord = int(blocks->m_records.GetSize());
  blocks->m_records.Add(owned.release());
  ++m_records;
}

const CParamRow* CFutureOrderPage::Send(const CParamRow& row,
                                         std::initializer_list<std::pair<int, std::string (*)(const std::string&)>> at) {
  m_sent.RemoveAll();
  for (INT_PTR i = 0; i < row.GetCount(); ++i) {
    std::string v = Value(row, i);
    for (const auto& a : at)
      if (a.first == i) v = a.second(v);
    m_sent.Add(v.c_str());
  }
  return &m_sent;
}

int CFutureOrderPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(true);
  c.SetResult(&result);
  m_replied = 0;
  if (!c.ConvertData(root, Fields(), this, CDataConverter::kRecords, nullptr)) return 0;
  result.SetRecordsXml(c.TakeText());
  // A sent row the reply does not answer is never taken as accepted.
  for (int i = m_replied; i < m_records; ++i)
    if (CAccountParams* rec = RecordAt(&result, i)) Unanswered(*rec);
  return 1;
}

void CFutureMultiPage::Unanswered(CAccountParams& rec) {
  rec.ErrCode = "8200";
  rec.ErrMsg = Text(TsString(4003));
}

// ---- efOrder ----------------------------------------------------------------

const FieldDesc* CXMLParser_fOrder::Fields() const {
  static const std::vector<FieldDesc> t = Table({{"OrderNo", 1, 1, -1}, {"TDate", 1, 2, -1}, {"OID", 1, 3, -1}}, kOrderWork);
  return t.data();
}

const CParamRow* CXMLParser_fOrder::PrepareParamRow(const CParamRow* row, const CPtrArray* accounts,
                                                     CRequestResult& result) {
  if (!row) return row;
  if (result.GetResultBlocks()) {
    auto* r = new CFutureOrderRecord;
    r->Account = Text(AccountOf(accounts));
    Fill(*row, 1, {&r->ProductType, &r->CommID, &r->BS, &r->PriceType, &r->Price, &r->Qoriginal, &r->Offset, &r->Cond,
                   &r->CommID2, &r->BS2});
    r->CID = Text(Value(*row, 12));
    AddRecord(result, r);
  }
  return Send(*row, {{3, CodeToSide}, {8, CodeToTimeInForce}, {10, SideOrEmpty}});
}

int CXMLParser_fOrder::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  Replied(index);
  c.SetField(0, KindOfNewOrder(c));
  const std::string mode = c.GetWorkField(wMode), code = c.GetWorkField(wCode);
  c.SetField(4, ZeroIfEmpty(mode));
  c.SetField(5, SuccessFlag(code));
  c.SetField(6, code);
  c.SetField(7, c.GetWorkField(wCodeMsg));
  CFutureOrderRecord* r = RecordAt<CFutureOrderRecord>(c, index);
  if (!r) return 1;
  r->Mode = Text(mode);
  r->OrderKind = Text(c.GetField(0));
  r->OrderNo = Text(c.GetField(1));
  r->TDate = Text(c.GetField(2));
  r->OID = Text(c.GetField(3));
  Stamp(c.GetWorkField(wCreateTime), r->CreateDate, r->CreateTime);
  if (atoi(mode.c_str()) != 1) return 1;
  OrderState(*r, c);
  r->Offset = Text(c.GetWorkField(wOffset));
  return 1;
}

// ---- efModifyOrder ----------------------------------------------------------

const FieldDesc* CXMLParser_fModifyOrder::Fields() const {
  static const std::vector<FieldDesc> t =
      Table({{"OrderNo", 1, 1, -1}, {"TDate", 1, 2, -1}, {"OID", 1, 3, -1}},
            {wMode, wIsPreOrder, wUpdateTime, wProductType, wCommID, wCommName, wBS, wCommID2, wCommName2, wBS2,
             wPriceType, wPrice, wCreateTime, wCond, wOffset, wQoriginal, wQcurrent, wQmatched, wConfirmTime, wCode,
             wCodeMsg, wCanCancel, wCanModify, wSource, wOrgID, wAvgPrice, wState, wStateMsg, wCID, wOrgPrice,
             wOrgPriceType, wOrgCond});
  return t.data();
}

std::string CXMLParser_fModifyOrder::BuildParameters(int pwdLevel, const CPtrArray* accounts,
                                                     const CSignatureRec* signature, const CPtrArray* rows,
                                                     CRequestResult& result, bool api) {
  m_ownRows = m_pParamRows;
  return CFutureOrderPage::BuildParameters(pwdLevel, accounts, signature, rows, result, api);
}

const CParamRow* CXMLParser_fModifyOrder::PrepareParamRow(const CParamRow* row, const CPtrArray* accounts,
                                                           CRequestResult& result) {
  if (!row) return row;
  if (result.GetResultBlocks()) {
    auto* r = new CFutureOrderRecord;
    r->Account = Text(AccountOf(accounts));
    Fill(*row, 1, {&r->TDate, &r->OID, &r->OrderNo, &r->Qoriginal, &r->ProductType, &r->Qcurrent, &r->Qmatched,
                   &r->OrderKind});
    // A price change names the new price type, price and time in force.
    if (Value(*row, 0) == "2") Fill(*row, 11, {&r->PriceType, &r->Price, &r->Cond});
    const CParamRow* own = m_ownRows && m_nCurrentRow >= 0 && m_nCurrentRow < m_ownRows->GetSize()
                               ? static_cast<const CParamRow*>(m_ownRows->GetAt(m_nCurrentRow))
                               : nullptr;
    if (own && own->GetCount() > 1) {
      r->CommID = Text(Value(*own, 0));
      r->CommID2 = Text(Value(*own, 1));
    }
    AddRecord(result, r);
  }
  return Send(*row, {{13, CodeToTimeInForce}});
}

int CXMLParser_fModifyOrder::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  Replied(index);
  CFutureOrderRecord* r = RecordAt<CFutureOrderRecord>(c, index);
  c.SetField(0, r ? ZeroIfEmpty(r->OrderKind.GetString()) : "0");
  const std::string mode = c.GetWorkField(wMode), code = c.GetWorkField(wCode);
  if (r) {
    r->Mode = Text(mode);
    r->OrderKind = Text(c.GetField(0));
    Stamp(c.GetWorkField(wUpdateTime), r->UpdateDate, r->UpdateTime);
    if (atoi(mode.c_str()) == 1) {
      CheckedNumber(c.GetWorkField(wQcurrent));
      CheckedNumber(c.GetWorkField(wPrice));
      r->CommID = Text(c.GetWorkField(wCommID));
      r->CommName = Text(c.GetWorkField(wCommName));
      r->CommID2 = Text(c.GetWorkField(wCommID2));
      r->CommName2 = Text(c.GetWorkField(wCommName2));
      r->Qcurrent = Text(c.GetWorkField(wQcurrent));
      r->PriceType = Text(c.GetWorkField(wPriceType));
      r->Price = Text(c.GetWorkField(wPrice));
      r->Cond = Text(c.GetWorkField(wCond));
      Stamp(c.GetWorkField(wCreateTime), r->CreateDate, r->CreateTime);
      r->Code = Text(code);
      r->CodeMsg = Text(c.GetWorkField(wCodeMsg));
    }
  }
  c.SetField(4, ZeroIfEmpty(mode));
  c.SetField(5, SuccessFlag(code));
  c.SetField(6, code);
  c.SetField(7, c.GetWorkField(wCodeMsg));
  return 1;
}

// ---- efMultiOrder -----------------------------------------------------------

const FieldDesc* CXMLParser_fMultiOrder::Fields() const {
  static const std::vector<FieldDesc> t = Table(
      {{"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"OrderNo", 1, 4, -1}, {"TDate", 1, 5, -1}, {"OID", 1, 6, -1}},
      kOrderWork);
  return t.data();
}

const CParamRow* CXMLParser_fMultiOrder::PrepareParamRow(const CParamRow* row, const CPtrArray*, CRequestResult& result) {
  if (!row) return row;
  if (result.GetResultBlocks()) {
    auto* r = new CFutureOrderRecord;
    r->Account = Text(Value(*row, 0));
    Fill(*row, 2, {&r->ProductType, &r->CommID, &r->BS, &r->PriceType, &r->Price, &r->Qoriginal, &r->Offset, &r->Cond,
                   &r->CommID2, &r->BS2});
    AddRecord(result, r);
  }
  return Send(*row, {{4, CodeToSide}, {9, CodeToTimeInForce}, {11, SideOrEmpty}});
}

int CXMLParser_fMultiOrder::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  Replied(index);
  const bool failed = !c.GetField(1).empty() || !c.GetField(2).empty();
  c.SetField(0, failed ? "8200" : "0");
  if (!failed) c.SetField(3, KindOfNewOrder(c));
  const std::string mode = c.GetWorkField(wMode), code = c.GetWorkField(wCode);
  c.SetField(7, ZeroIfEmpty(mode));
  c.SetField(8, SuccessFlag(code));
  c.SetField(9, code);
  c.SetField(10, c.GetWorkField(wCodeMsg));
  CFutureOrderRecord* r = RecordAt<CFutureOrderRecord>(c, index);
  if (!r) return 1;
  r->ErrCode = Text(c.GetField(1));
  r->ErrMsg = Text(c.GetField(2));
  if (failed) return 1;
  r->Mode = Text(mode);
  r->OrderKind = Text(c.GetField(3));
  r->OrderNo = Text(c.GetField(4));
  r->TDate = Text(c.GetField(5));
  r->OID = Text(c.GetField(6));
  if (atoi(mode.c_str()) == 1) OrderState(*r, c);
  return 1;
}

// ---- efMultiCancelOrder -----------------------------------------------------

const FieldDesc* CXMLParser_fMultiCancelOrder::Fields() const {
  static const std::vector<FieldDesc> t = Table(
      {{"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"OrderNo", 1, 4, -1}, {"TDate", 1, 5, -1}, {"OID", 1, 6, -1}},
      {wType, wMode, wIsPreOrder, wUpdateTime, wProductType, wCommID, wCommName, wBS, wCommID2, wCommName2, wBS2,
       wPriceType, wPrice, wCreateTime, wCond, wOffset, wQoriginal, wQcurrent, wQmatched, wConfirmTime, wCode, wCodeMsg,
       wCanCancel, wCanModify, wSource, wOrgID, wAvgPrice, wState, wStateMsg, wODID, wCID});
  return t.data();
}

const CParamRow* CXMLParser_fMultiCancelOrder::PrepareParamRow(const CParamRow* row, const CPtrArray*,
                                                                CRequestResult& result) {
  if (!row) return row;
  if (result.GetResultBlocks()) {
    auto* r = new CFutureOrderRecord;
    Fill(*row, 0, {&r->Account, &r->TDate, &r->OID, &r->OrderNo});
    r->OrderKind = Text(Value(*row, 5));
    r->ProductType = Text(Value(*row, 6));
    AddRecord(result, r);
  }
  return Send(*row, {});
}

int CXMLParser_fMultiCancelOrder::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  Replied(index);
  CFutureOrderRecord* r = RecordAt<CFutureOrderRecord>(c, index);
  const bool failed = !c.GetField(1).empty() || !c.GetField(2).empty();
  if (failed) {
    c.SetField(0, "8200");
  } else {
    const std::string type = c.GetWorkField(wType);
    c.SetField(3, !type.empty() ? type : r ? std::string(r->OrderKind.GetString()) : std::string());
  }
  const std::string mode = c.GetWorkField(wMode), code = c.GetWorkField(wCode);
  c.SetField(7, ZeroIfEmpty(mode));
  c.SetField(8, SuccessFlag(code));
  c.SetField(9, code);
  c.SetField(10, c.GetWorkField(wCodeMsg));
  if (!r) return 1;
  r->ErrCode = Text(c.GetField(1));
  r->ErrMsg = Text(c.GetField(2));
  if (failed) return 1;
  r->Mode = Text(mode);
  Stamp(c.GetWorkField(wUpdateTime), r->UpdateDate, r->UpdateTime);
  if (atoi(mode.c_str()) != 1) return 1;
  CheckedNumber(c.GetWorkField(wQcurrent));
  r->CommID = Text(c.GetWorkField(wCommID));
  r->CommName = Text(c.GetWorkField(wCommName));
  r->CommID2 = Text(c.GetWorkField(wCommID2));
  r->CommName2 = Text(c.GetWorkField(wCommName2));
  r->Qcurrent = Text(c.GetWorkField(wQcurrent));
  Stamp(c.GetWorkField(wCreateTime), r->CreateDate, r->CreateTime);
  r->Code = Text(code);
  r->CodeMsg = Text(c.GetWorkField(wCodeMsg));
  return 1;
}

// ---- efIOrderSet ------------------------------------------------------------

const FieldDesc* CXMLParser_fIOrderSet::Fields() const {
  static const std::vector<FieldDesc> t =
      Table({{"IOID", 1, 1, -1}, {"Date", 1, 2, -1}},
            {wType, wMode, wIsPreOrder, wUpdateTime, wProductType, wCommID, wCommName, wBS, wCommID2, wCommName2,
             wBS2, wPriceType, wPrice, wCreateTime, wCond, wOffset, wQoriginal, wQcurrent, wQmatched, wConfirmTime,
             wCode, wCodeMsg, wCanCancel, wCanExecute, wSource, wOrgID, wAvgPrice, wState, wStateMsg, wCanSuspend});
  return t.data();
}

const CParamRow* CXMLParser_fIOrderSet::PrepareParamRow(const CParamRow* row, const CPtrArray* accounts,
                                                         CRequestResult& result) {
  if (!row) return row;
  if (result.GetResultBlocks()) {
    auto* r = new CFutureIOrderRecord;
    r->Account = Text(AccountOf(accounts));
    Fill(*row, 2, {&r->ProductType, &r->CommID});
    r->BS = Text(Value(*row, 4));
    Fill(*row, 7, {&r->Qoriginal, &r->Offset, &r->Cond});
    Fill(*row, 11, {&r->TTime, &r->ReachType, &r->ComparePrice, &r->CompareQty, &r->TQty, &r->TSec, &r->Exch});
    r->CommID2 = Text(Value(*row, 18));
    r->BS2 = Text(Value(*row, 19));
    AddRecord(result, r);
  }
  return Send(*row, {{4, CodeToSide}, {9, CodeToTimeInForce}, {19, CodeToSide}});
}

int CXMLParser_fIOrderSet::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  Replied(index);
  const std::string mode = ZeroIfEmpty(c.GetWorkField(wMode));
  c.SetField(0, mode);
  if (CFutureIOrderRecord* r = RecordAt<CFutureIOrderRecord>(c, index)) {
    r->Mode = Text(c.GetWorkField(wMode));
    r->IOID = Text(c.GetField(1));
    r->Date = Text(c.GetField(2));
  }
  return 1;
}

// ---- eIExecute, eIOrderCancel, eIOrderMultiCancel ---------------------------

namespace {
const std::vector<FieldDesc>& IOrderReplyTable(bool multi) {
  static const std::vector<FieldDesc> one = Table({{"IOID", 1, 1, -1}, {"Date", 1, 2, -1}}, {wMode});
  static const std::vector<FieldDesc> many =
      Table({{"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"IOID", 1, 4, -1}, {"Date", 1, 5, -1}}, {wMode});
  return multi ? many : one;
}
}  // namespace

const FieldDesc* CXMLParser_fIExecute::Fields() const { return IOrderReplyTable(false).data(); }
const FieldDesc* CXMLParser_fIOrderCancel::Fields() const { return IOrderReplyTable(false).data(); }
const FieldDesc* CXMLParser_fIOrderMultiCancel::Fields() const { return IOrderReplyTable(true).data(); }

const CParamRow* CXMLParser_fIExecute::PrepareParamRow(const CParamRow* row, const CPtrArray*, CRequestResult& result) {
  if (!row) return row;
  if (result.GetResultBlocks()) {
    auto* r = new CFutureIOrderRecord;
    r->Date = Text(Value(*row, 1));
    r->IOID = Text(Value(*row, 3));
    AddRecord(result, r);
  }
  return Send(*row, {{2, MarketCodeToLetter}});
}

int CXMLParser_fIExecute::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  Replied(index);
  c.SetField(0, ZeroIfEmpty(c.GetWorkField(wMode)));
  if (CFutureIOrderRecord* r = RecordAt<CFutureIOrderRecord>(c, index)) {
    r->Mode = Text(c.GetField(0));
    r->IOID = Text(c.GetField(1));
    r->Date = Text(c.GetField(2));
  }
  return 1;
}

const CParamRow* CXMLParser_fIOrderCancel::PrepareParamRow(const CParamRow* row, const CPtrArray*, CRequestResult&) {
  if (!row) return row;
  return Send(*row, {{1, MarketCodeToLetter}});
}

int CXMLParser_fIOrderCancel::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  Replied(index);
  c.SetField(0, ZeroIfEmpty(c.GetWorkField(wMode)));
  return 1;
}

const CParamRow* CXMLParser_fIOrderMultiCancel::PrepareParamRow(const CParamRow* row, const CPtrArray*,
                                                                 CRequestResult& result) {
  if (!row) return row;
  if (result.GetResultBlocks()) {
    auto* r = new CFutureIOrderRecord;
    r->Date = Text(Value(*row, 0));
    r->IOID = Text(Value(*row, 2));
    AddRecord(result, r);
  }
  return Send(*row, {{1, MarketCodeToLetter}});
}

int CXMLParser_fIOrderMultiCancel::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  Replied(index);
  const bool failed = !c.GetField(1).empty() || !c.GetField(2).empty();
  c.SetField(0, failed ? "8200" : "0");
  c.SetField(3, ZeroIfEmpty(c.GetWorkField(wMode)));
  if (CFutureIOrderRecord* r = RecordAt<CFutureIOrderRecord>(c, index)) {
    r->ErrCode = Text(c.GetField(1));
    r->ErrMsg = Text(c.GetField(2));
    if (failed) return 1;
    r->Mode = Text(c.GetField(3));
    r->IOID = Text(c.GetField(4));
    r->Date = Text(c.GetField(5));
  }
  return 1;
}

std::unique_ptr<CXMLParser> CreateFutureOrderPage(const std::string& name) {
  if (name == "CXMLParser_fOrder") return std::make_unique<CXMLParser_fOrder>();
  if (name == "CXMLParser_fModifyOrder") return std::make_unique<CXMLParser_fModifyOrder>();
  if (name == "CXMLParser_fMultiOrder") return std::make_unique<CXMLParser_fMultiOrder>();
  if (name == "CXMLParser_fMultiCancelOrder") return std::make_unique<CXMLParser_fMultiCancelOrder>();
  if (name == "CXMLParser_fIOrderSet") return std::make_unique<CXMLParser_fIOrderSet>();
  if (name == "CXMLParser_fIExecute") return std::make_unique<CXMLParser_fIExecute>();
  if (name == "CXMLParser_fIOrderCancel") return std::make_unique<CXMLParser_fIOrderCancel>();
  if (name == "CXMLParser_fIOrderMultiCancel") return std::make_unique<CXMLParser_fIOrderMultiCancel>();
  return nullptr;
}

}  // namespace tsw
