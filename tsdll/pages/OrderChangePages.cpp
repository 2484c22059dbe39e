#include "OrderChangePages.h"

#include <afxcoll.h>
#include <strings.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "OrderPage.h"
#include "RequestItem.h"
#include "TsLogs.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

// The reply's work values, shared by the three pages (the tail differs).
enum Work {
  wMode, wIsPreOrder, wUpdateTime, wType, wCreateTime, wTT, wOT, wClosed, wBS, wStockID, wQoriginal, wPrice,
  wPriceType, wQcurrent, wQnext, wQmatched, wConfirmTime, wCode, wCodeMsg, wCanCancel, wCanModify, wSource,
  wPayType, wAvgPrice, wState, wStateMsg, wTail
};

const char* const kWorkNames[] = {
    "Mode", "IsPreOrder", "UpdateTime", "Type", "CreateTime", "TT", "OT", "Closed", "BS", "StockID", "Qoriginal",
    "Price", "PriceType", "Qcurrent", "Qnext", "Qmatched", "ConfirmTime", "Code", "CodeMsg", "CanCancel",
    "CanModify", "Source", "PayType", "AvgPrice", "State", "StateMsg"};

// The client fields first, then the shared work values, then the tail's.
std::vector<FieldDesc> Table(std::initializer_list<FieldDesc> fields, std::initializer_list<const char*> tail) {
  std::vector<FieldDesc> t(fields);
  int w = 0;
  for (const char* n : kWorkNames) t.push_back({n, 1, -1, w++});
  for (const char* n : tail) t.push_back({n, 1, -1, w++});
  t.push_back({nullptr, 0, -1, -1});
  return t;
}

const std::vector<FieldDesc>& ModifyTable() {
  static const std::vector<FieldDesc> t = Table({{"OrderNo", 1, 1, -1}, {"TDate", 1, 2, -1}, {"OID", 1, 3, -1}}, {"CID"});
  return t;
}
const std::vector<FieldDesc>& MultiOrderTable() {
  static const std::vector<FieldDesc> t =
      Table({{"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"OrderNo", 1, 4, -1}, {"TDate", 1, 5, -1}, {"OID", 1, 6, -1}},
            {"PromoteBroker", "CID"});
  return t;
}
const std::vector<FieldDesc>& MultiCancelTable() {
  static const std::vector<FieldDesc> t =
      Table({{"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"OrderNo", 1, 4, -1}, {"TDate", 1, 5, -1}, {"OID", 1, 6, -1}},
            {"CID"});
  return t;
}

CString Text(const std::string& v) { return CString(v.data(), int(v.size())); }
bool InLots(const CString& tt) { return tt == "0" || tt == "2"; }
std::string Value(const CParamRow& row, INT_PTR i) {
  return i < row.GetCount() ? std::string(row.GetAt(i).GetString()) : std::string();
}

// A "yyyymmdd HHMMSS" split into the record's date and time (no milliseconds).
void Stamp(const std::string& text, CString& date, CString& time) {
  std::string d, t;
  if (!SplitDateTime(text, d, t)) return;
  date = Text(d);
  time = Text(t);
}
void StampMs(const std::string& text, CString& date, CString& time, CString& timeMs) {
  std::string d, t;
  if (!SplitDateTimeMs(text, d, t)) return;
  date = Text(d);
  timeMs = Text(t);
  time = Text(t.substr(0, 6));
}

std::string KindOr(const std::string& type, const COrderRec* rec) {
  if (!type.empty()) return type;
  return rec && !rec->PreOrder.IsEmpty() ? std::string(rec->PreOrder.GetString()) : std::string("0");
}

}  // namespace

COrderRec* COrderChangePage::RecordAt(CDataConverter& c, int i) const {
  CResultBlocks* blocks = c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr;
  if (!blocks || m_firstRecord < 0 || i < 0 || i >= m_records || m_firstRecord + i >= int(blocks->m_records.GetSize()))
    return nullptr;
  return dynamic_cast<COrderRec*>(static_cast<CAccountParams*>(blocks->m_records.GetAt(m_firstRecord + i)));
}

void COrderChangePage::AddRecord(CRequestResult& result, COrderRec* rec) {
  CResultBlocks* blocks = result.GetResultBlocks();
  if (m_firstRecord < 0) m_firstRecord = int(blocks->m_records.GetSize());
  blocks->m_records.Add(rec);
  ++m_records;
}

// ---- eModifyOrder ---------------------------------------------------------

int CXMLParser_ModifyOrder::CacheOrder(const CParamRow& row, const CPtrArray* accounts, CRequestResult& result) {
  if (!result.GetResultBlocks()) return 1;
  // Kept by the caller's list only once whole: a quantity out of range throws.
  auto owned = std::make_unique<COrderRec>();
  COrderRec* rec = owned.get();
  if (accounts && accounts->GetSize() > 0 && accounts->GetAt(0))
    rec->Account = static_cast<const CAccountRec*>(accounts->GetAt(0))->fields[1];
  rec->TDate = Value(row, 1).c_str();
  rec->TT = Value(row, 2).c_str();
  rec->OT = Value(row, 3).c_str();
  rec->OID = Value(row, 4).c_str();
  rec->OrderNo = Value(row, 5).c_str();
  rec->StockID = Value(row, 6).c_str();
  rec->BS = Value(row, 7).c_str();
  if (Value(row, 0) == "2") {
    if (row.GetCount() < 16) {
      GeneralLog()(kLogFail).Write("CXMLParser_ModifyOrder::CacheOrder Exception");
    } else {
      rec->Price = Value(row, 13).c_str();
      rec->PriceType = Value(row, 14).c_str();
      rec->Cond = Value(row, 15).c_str();
    }
  }
  const int unit = InLots(rec->TT) ? TradeUnitOf(Value(row, 6)) : 1;
  rec->Qoriginal = SharesOf(Value(row, 8), unit);
  rec->Qcurrent = SharesOf(Value(row, 9), unit);
  rec->Qmatched = SharesOf(Value(row, 10), unit);
  rec->PreOrder = Value(row, 11).c_str();
  AddRecord(result, owned.release());
  return 1;
}

const CParamRow* CXMLParser_ModifyOrder::PrepareParamRow(const CParamRow* row, const CPtrArray* accounts,
                                                         CRequestResult& result) {
  if (!row) return row;
  CacheOrder(*row, accounts, result);
  m_sent.RemoveAll();
  for (INT_PTR i = 0; i < row->GetCount(); ++i) {
    std::string v = Value(*row, i);
    if (i == 7) v = CodeToSide(v);
    if (i == 15 && row->GetCount() > 15) v = CodeToTimeInForce(v);
    m_sent.Add(v.c_str());
  }
  return &m_sent;
}

int CXMLParser_ModifyOrder::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(true);
  c.SetResult(&result);
  if (!c.ConvertData(root, ModifyTable().data(), this, CDataConverter::kRecords, nullptr)) return 0;
  result.SetRecordsXml(c.TakeText());
  return 1;
}

int CXMLParser_ModifyOrder::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  COrderRec* rec = RecordAt(c, index);
  c.SetField(0, KindOr(c.GetWorkField(wType), rec));
  const std::string mode = c.GetWorkField(wMode), code = c.GetWorkField(wCode);
  c.SetField(4, mode.empty() ? "0" : mode);
  c.SetField(5, code.empty() || code == "0" ? "1" : "0");
  c.SetField(6, code);
  c.SetField(7, c.GetWorkField(wCodeMsg));
  if (!rec) return 1;
  rec->Mode = Text(mode);
  rec->PreOrder = Text(c.GetField(0));
  StampMs(c.GetWorkField(wUpdateTime), rec->UpdateDate, rec->UpdateTime, rec->UpdateTimeMs);
  if (mode != "1") return 1;
  StampMs(c.GetWorkField(wCreateTime), rec->CreateDate, rec->CreateTime, rec->CreateTimeMs);
  rec->Code = Text(code);
  rec->CodeMsg = Text(c.GetWorkField(wCodeMsg));
  return 1;
}

// ---- eMultiOrder, eMultiCancelOrder ---------------------------------------

const CParamRow* CMultiRowOrderPage::SendRow(const CParamRow* row, int sideAt) {
  m_sent.RemoveAll();
  for (INT_PTR i = 0; i < row->GetCount(); ++i) {
    const std::string v = Value(*row, i);
    m_sent.Add(i == sideAt ? CodeToSide(v).c_str() : v.c_str());
  }
  return &m_sent;
}

const CParamRow* CXMLParser_MultiOrder::PrepareParamRow(const CParamRow* row, const CPtrArray*, CRequestResult& result) {
  if (!row) return row;
  if (result.GetResultBlocks()) {
    auto owned = std::make_unique<COrderRec>();
    COrderRec* rec = owned.get();
    rec->Account = Value(*row, 0).c_str();
    rec->TT = Value(*row, 2).c_str();
    rec->OT = Value(*row, 3).c_str();
    rec->BS = Value(*row, 4).c_str();
    rec->StockID = Value(*row, 5).c_str();
    rec->Qoriginal = SharesOf(Value(*row, 6), InLots(rec->TT) ? TradeUnitOf(Value(*row, 5)) : 1);
    rec->PriceType = Value(*row, 7).c_str();
    if (rec->TT == "5") {
      rec->PromoteBroker = Value(*row, 11).c_str();
      rec->PayType = Value(*row, 12).c_str();
    }
    AddRecord(result, owned.release());
  }
  return SendRow(row, 4);
}

const CParamRow* CXMLParser_MultiCancelOrder::PrepareParamRow(const CParamRow* row, const CPtrArray*,
                                                              CRequestResult& result) {
  if (!row) return row;
  if (result.GetResultBlocks()) {
    auto* rec = new COrderRec;
    rec->Account = Value(*row, 0).c_str();
    rec->TDate = Value(*row, 1).c_str();
    rec->TT = Value(*row, 2).c_str();
    rec->OT = Value(*row, 3).c_str();
    rec->OID = Value(*row, 4).c_str();
    rec->OrderNo = Value(*row, 5).c_str();
    rec->StockID = Value(*row, 6).c_str();
    rec->BS = Value(*row, 7).c_str();
    rec->PreOrder = Value(*row, 8).c_str();
    AddRecord(result, rec);
  }
  return SendRow(row, 7);
}

int CMultiRowOrderPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(true);
  c.SetResult(&result);
  m_replied = 0;
  const std::vector<FieldDesc>& table = m_cancel ? MultiCancelTable() : MultiOrderTable();
  if (!c.ConvertData(root, table.data(), this, CDataConverter::kRecords, nullptr)) return 0;
  result.SetRecordsXml(c.TakeText());
  // A row the reply does not answer is not taken as accepted.
  for (int i = m_replied; i < m_records; ++i)
    if (COrderRec* rec = RecordAt(c, i)) {
      rec->ErrCode = "8200";
      rec->ErrMsg = TsString(4003).c_str();
    }
  return 1;
}

int CMultiRowOrderPage::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  if (index + 1 > m_replied) m_replied = index + 1;
  COrderRec* rec = RecordAt(c, index);
  const bool failed = !c.GetField(1).empty() || !c.GetField(2).empty();
  c.SetField(0, failed ? "8200" : "0");
  std::string type = c.GetWorkField(wType);
  if (type.empty())
    type = m_cancel ? KindOr(type, rec) : strcasecmp(c.GetWorkField(wIsPreOrder).c_str(), "Y") == 0 ? "1" : "0";
  c.SetField(3, type);
  const std::string mode = c.GetWorkField(wMode), code = c.GetWorkField(wCode);
  c.SetField(7, mode.empty() ? "0" : mode);
  c.SetField(8, code.empty() || code == "0" ? "1" : "0");
  c.SetField(9, code);
  c.SetField(10, c.GetWorkField(wCodeMsg));
  if (!rec) return 1;
  rec->ErrCode = Text(c.GetField(1));
  rec->ErrMsg = Text(c.GetField(2));
  if (failed) return 1;
  rec->Mode = Text(mode);
  rec->PreOrder = Text(type);
  if (m_cancel) {
    Stamp(c.GetWorkField(wUpdateTime), rec->UpdateDate, rec->UpdateTime);
    if (mode != "1") return 1;
    rec->Qcurrent = Text(CheckedNumber(c.GetWorkField(wQcurrent)));
    Stamp(c.GetWorkField(wCreateTime), rec->CreateDate, rec->CreateTime);
    rec->Code = Text(code);
    rec->CodeMsg = Text(c.GetWorkField(wCodeMsg));
    return 1;
  }
  rec->OrderNo = Text(c.GetField(4));
  rec->TDate = Text(c.GetField(5));
  rec->OID = Text(c.GetField(6));
  Stamp(c.GetWorkField(wCreateTime), rec->CreateDate, rec->CreateTime);
  if (mode != "1") return 1;
  for (int w : {wQoriginal, wQnext, wQcurrent, wQmatched, wPrice, wAvgPrice}) CheckedNumber(c.GetWorkField(w));
  rec->Qmatched = Text(c.GetWorkField(wQmatched));
  rec->Qremain = Text(SubtractFields(c.GetWorkField(wQoriginal), c.GetWorkField(wQnext)));
  rec->ActionFlags = Text(FlagBits2(c.GetWorkField(wCanCancel), c.GetWorkField(wCanModify)));
  Stamp(c.GetWorkField(wCreateTime), rec->CreateDate, rec->CreateTime);
  rec->State = Text(c.GetWorkField(wState));
  rec->StateMsg = Text(c.GetWorkField(wStateMsg));
  rec->Final = Text(IsStatusFinal(c.GetWorkField(wState)));
  rec->Source = Text(c.GetWorkField(wSource));
  rec->Code = Text(code);
  rec->CodeMsg = Text(c.GetWorkField(wCodeMsg));
  rec->Qcurrent = Text(c.GetWorkField(wQcurrent));
  rec->Qunmatched = Text(std::to_string(atoll(rec->Qcurrent) - atoll(rec->Qmatched)));
  rec->PayType = Text(c.GetWorkField(wPayType));
  rec->AvgPrice = Text(c.GetWorkField(wAvgPrice));
  Stamp(c.GetWorkField(wUpdateTime), rec->UpdateDate, rec->UpdateTime);
  rec->PriceType = Text(c.GetWorkField(wPriceType));
  rec->Price = Text(c.GetWorkField(wPrice));
  rec->CID = Text(c.GetWorkField(wTail + 1));
  return 1;
}

}  // namespace tsw
