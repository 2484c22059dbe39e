#include "OrderPage.h"

#include <afxcoll.h>

#include <memory>
#include <strings.h>

#include <charconv>
#include <stdexcept>

#include "XmlHelpers.h"
#include "ZEVObject.h"

namespace tsw {
namespace {

enum Work {
  wMode, wIsPreOrder, wUpdateTime, wType, wCreateTime, wTT, wOT, wClosed, wBS, wStockID, wQoriginal, wPrice,
  wPriceType, wQcurrent, wQnext, wQmatched, wConfirmTime, wCode, wCodeMsg, wCanCancel, wCanModify, wSource,
  wPayType, wAvgPrice, wState, wStateMsg, wPromoteBroker, wCID, wCanHigh
};

const FieldDesc kFields[] = {
    {"OrderNo", 1, 1, -1},     {"TDate", 1, 2, -1},          {"OID", 1, 3, -1},
    {"Mode", 1, -1, wMode},    {"IsPreOrder", 1, -1, wIsPreOrder}, {"UpdateTime", 1, -1, wUpdateTime},
    {"Type", 1, -1, wType},    {"CreateTime", 1, -1, wCreateTime}, {"TT", 1, -1, wTT},
    {"OT", 1, -1, wOT},        {"Closed", 1, -1, wClosed},   {"BS", 1, -1, wBS},
    {"StockID", 1, -1, wStockID}, {"Qoriginal", 1, -1, wQoriginal}, {"Price", 1, -1, wPrice},
    {"PriceType", 1, -1, wPriceType}, {"Qcurrent", 1, -1, wQcurrent}, {"Qnext", 1, -1, wQnext},
    {"Qmatched", 1, -1, wQmatched}, {"ConfirmTime", 1, -1, wConfirmTime}, {"Code", 1, -1, wCode},
    {"CodeMsg", 1, -1, wCodeMsg}, {"CanCancel", 1, -1, wCanCancel}, {"CanModify", 1, -1, wCanModify},
    {"Source", 1, -1, wSource}, {"PayType", 1, -1, wPayType}, {"AvgPrice", 1, -1, wAvgPrice},
    {"State", 1, -1, wState},   {"StateMsg", 1, -1, wStateMsg}, {"PromoteBroker", 1, -1, wPromoteBroker},
    {"CID", 1, -1, wCID},       {"CanHigh", 1, -1, wCanHigh}, {nullptr, 0, -1, -1},
};

bool InLots(const CString& tt) { return tt == "0" || tt == "2"; }

}  // namespace

CString SharesOf(const std::string& qty, int unit) {
  long long n = 0;
  if (!qty.empty()) {
    const char* end = qty.data() + qty.size();
    const std::from_chars_result r = std::from_chars(qty.data() + (qty[0] == '+' ? 1 : 0), end, n);
    if (r.ec != std::errc() || r.ptr != end) throw std::out_of_range("a quantity out of range: " + qty);
  }
  long long shares = 0;
  if (__builtin_mul_overflow(n, static_cast<long long>(unit), &shares))
    throw std::out_of_range("a quantity out of range: " + qty);
  return CString(std::to_string(shares).c_str());
}

const std::string& CheckedNumber(const std::string& v) {
  size_t i = !v.empty() && (v[0] == '-' || v[0] == '+') ? 1 : 0;
  size_t digits = 0, points = 0;
  for (; i < v.size(); ++i) {
    if (v[i] >= '0' && v[i] <= '9')
      ++digits;
    else if (v[i] == '.' && !points)
      ++points;
    else
      break;
  }
  if (!v.empty() && (i != v.size() || !digits)) throw std::invalid_argument("not a number: " + v);
  return v;
}

int TradeUnitOf(const std::string& symbol) {
  const int u = TheObject().GetTradeUnit(nullptr, symbol.c_str());
  return u > 0 ? u : 1000;
}

const CParamRow* CXMLParser_Order::PrepareParamRow(const CParamRow* row, const CPtrArray* accounts,
                                                    CRequestResult& result) {
  if (!row) return row;
  auto p = [row](INT_PTR i) { return i < row->GetCount() ? std::string(row->GetAt(i).GetString()) : std::string(); };
  if (CResultBlocks* blocks = result.GetResultBlocks()) {
    // Kept by the caller's list only once whole: a quantity out of range throws.
    auto owned = std::make_unique<COrderRec>();
    COrderRec* rec = owned.get();
    if (accounts && accounts->GetSize() > 0 && accounts->GetAt(0))
      rec->Account = static_cast<const CAccountRec*>(accounts->GetAt(0))->fields[1];
    rec->TT = p(1).c_str();
    rec->OT = p(2).c_str();
    rec->BS = p(3).c_str();
    rec->StockID = p(4).c_str();
    rec->Qoriginal = SharesOf(p(5), InLots(rec->TT) ? TradeUnitOf(p(4)) : 1);
    rec->PriceType = p(6).c_str();
    rec->Price = p(7).c_str();
    rec->CID = p(9).c_str();
    if (rec->TT == "5") {
      rec->PromoteBroker = p(10).c_str();
      rec->PayType = p(11).c_str();
    }
    if (row->GetCount() > 12) rec->Cond = p(12).c_str();
    if (m_firstRecord < 0) m_firstRecord = int(blocks->m_records.GetSize());
    blocks->m_records.Add(owned.release());
  }
  m_sent.RemoveAll();
  for (INT_PTR i = 0; i < row->GetCount(); ++i) {
    std::string v = p(i);
    if (i == 3) v = CodeToSide(v);
    if (i == 12 && !v.empty()) v = CodeToTimeInForce(v);
    m_sent.Add(v.c_str());
  }
  return &m_sent;
}

int CXMLParser_Order::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(true);
  c.SetResult(&result);
  if (!c.ConvertData(root, kFields, this, CDataConverter::kRecords, nullptr)) return 0;
  result.SetRecordsXml(c.GetText());
  return 1;
}

int CXMLParser_Order::FixRecord(const pugi::xml_node&, const void*, int index, CDataConverter& c) {
  std::string type = c.GetWorkField(wType);
  if (type.empty()) type = strcasecmp(c.GetWorkField(wIsPreOrder).c_str(), "Y") == 0 ? "1" : "0";
  c.SetField(0, type);
  const std::string mode = c.GetWorkField(wMode);
  c.SetField(4, mode.empty() ? "0" : mode);
  const std::string code = c.GetWorkField(wCode);
  c.SetField(5, code.empty() || code == "0" ? "1" : "0");
  c.SetField(6, code);
  c.SetField(7, c.GetWorkField(wCodeMsg));

  CResultBlocks* blocks = c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr;
  if (!blocks || m_firstRecord < 0 || m_firstRecord + index >= int(blocks->m_records.GetSize())) return 1;
  auto* rec = dynamic_cast<COrderRec*>(static_cast<CAccountParams*>(blocks->m_records.GetAt(m_firstRecord + index)));
  if (!rec) return 1;
  rec->Mode = mode.c_str();
  rec->PreOrder = c.GetField(0).c_str();
  rec->OrderNo = c.GetField(1).c_str();
  rec->TDate = c.GetField(2).c_str();
  rec->OID = c.GetField(3).c_str();
  std::string date, timeMs;
  const bool split = SplitDateTimeMs(c.GetWorkField(wCreateTime), date, timeMs);
  auto stampCreate = [&] {
    if (!split) return;
    rec->CreateDate = date.c_str();
    rec->CreateTimeMs = timeMs.c_str();
    rec->CreateTime = timeMs.substr(0, 6).c_str();
  };
  auto stampUpdate = [&] {
    if (!split) return;
    rec->UpdateDate = date.c_str();
    rec->UpdateTimeMs = timeMs.c_str();
    rec->UpdateTime = timeMs.substr(0, 6).c_str();
  };
  stampCreate();
  stampUpdate();
  if (mode != "1") return 1;
  for (int w : {wQoriginal, wQnext, wQcurrent, wQmatched, wPrice, wAvgPrice}) CheckedNumber(c.GetWorkField(w));
  const int unit = InLots(rec->TT) ? TradeUnitOf(std::string(rec->StockID.GetString())) : 1;
  rec->Qmatched = SharesOf(c.GetWorkField(wQmatched), unit);
  rec->Qremain = SharesOf(RemainingQty(c.GetWorkField(wQoriginal), c.GetWorkField(wQnext), c.GetWorkField(wQcurrent),
                                       c.GetWorkField(wState)),
                          unit);
  rec->ActionFlags = FlagBits3(c.GetWorkField(wCanCancel), c.GetWorkField(wCanModify), c.GetWorkField(wCanHigh)).c_str();
  stampCreate();
  rec->State = c.GetWorkField(wState).c_str();
  rec->StateMsg = c.GetWorkField(wStateMsg).c_str();
  rec->Final = IsStatusFinal(c.GetWorkField(wState)).c_str();
  rec->Source = c.GetWorkField(wSource).c_str();
  rec->Code = code.c_str();
  rec->CodeMsg = c.GetWorkField(wCodeMsg).c_str();
  rec->Qcurrent = SharesOf(c.GetWorkField(wQcurrent), unit);
  rec->Qunmatched = std::to_string(atoll(rec->Qcurrent) - atoll(rec->Qmatched)).c_str();
  rec->PayType = c.GetWorkField(wPayType).c_str();
  rec->AvgPrice = c.GetWorkField(wAvgPrice).c_str();
  stampUpdate();
  rec->PriceType = c.GetWorkField(wPriceType).c_str();
  rec->Price = c.GetWorkField(wPrice).c_str();
  rec->CID = c.GetWorkField(wCID).c_str();
  return 1;
}

}  // namespace tsw
