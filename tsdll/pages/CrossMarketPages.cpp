#include "CrossMarketPages.h"

#include <afxcoll.h>
#include <strings.h>

#include <initializer_list>
#include <vector>

#include "OrderPage.h"
#include "XmlHelpers.h"

namespace tsw {
namespace {

enum Kind { kNone = 0, kStock = 1, kFuture = 2, kOverseas = 3 };

int KindOfMarket(const std::string& mk) {
  if (strcasecmp(mk.c_str(), "S") == 0) return kStock;
  if (strcasecmp(mk.c_str(), "F") == 0) return kFuture;
  if (strcasecmp(mk.c_str(), "HK") == 0) return kOverseas;
  return kNone;
}

// The row fields (number, name), then the work fields in order.
std::vector<FieldDesc> Table(std::initializer_list<std::pair<int, const char*>> fields,
                             std::initializer_list<const char*> work) {
  std::vector<FieldDesc> t;
  for (const auto& [n, name] : fields) t.push_back({name, 1, n, -1});
  int w = 0;
  for (const char* name : work) t.push_back({name, 1, -1, w++});
  t.push_back({nullptr, 0, -1, -1});
  return t;
}

const std::initializer_list<std::pair<int, const char*>> kOrderRow = {
    {1, "ErrCode"}, {2, "ErrMsg"}, {4, "OrderNo"}, {5, "TDate"}, {6, "OID"}};

// Work fields of the securities rows.
enum StockWork {
  sMode, sIsPreOrder, sUpdateTime, sType, sCreateTime, sTT, sOT, sClosed, sBS, sStockID, sQoriginal, sPrice,
  sPriceType, sQcurrent, sQnext, sQmatched, sConfirmTime, sCode, sCodeMsg, sCanCancel, sCanModify, sSource,
  sPayType, sAvgPrice, sState, sStateMsg
};
// Work fields of the futures rows.
enum FutureWork {
  fType, fMode, fIsPreOrder, fUpdateTime, fProductType, fCommID, fCommName, fBS, fCommID2, fCommName2, fBS2,
  fPriceType, fPrice, fCreateTime, fCond, fOffset, fQoriginal, fQcurrent, fQmatched, fConfirmTime, fCode, fCodeMsg,
  fCanCancel, fCanModify, fSource, fOrgID, fAvgPrice, fState, fStateMsg
};
// Work fields of the overseas rows.
enum OverseasWork { oType, oMode };

const std::vector<FieldDesc>& StockTable(bool cancel) {
  static const std::vector<FieldDesc> order = Table(
      kOrderRow, {"Mode", "IsPreOrder", "UpdateTime", "Type", "CreateTime", "TT", "OT", "Closed", "BS", "StockID",
                  "Qoriginal", "Price", "PriceType", "Qcurrent", "Qnext", "Qmatched", "ConfirmTime", "Code",
                  "CodeMsg", "CanCancel", "CanModify", "Source", "PayType", "AvgPrice", "State", "StateMsg",
                  "PromoteBroker", "CID"});
  static const std::vector<FieldDesc> cancelTable = Table(
      kOrderRow, {"Mode", "IsPreOrder", "UpdateTime", "Type", "CreateTime", "TT", "OT", "Closed", "BS", "StockID",
                  "Qoriginal", "Price", "PriceType", "Qcurrent", "Qnext", "Qmatched", "ConfirmTime", "Code",
                  "CodeMsg", "CanCancel", "CanModify", "Source", "PayType", "AvgPrice", "State", "StateMsg", "CID"});
  return cancel ? cancelTable : order;
}
const int kStockCID[2] = {27, 26};  // order, cancel

const std::vector<FieldDesc>& FutureTable(bool cancel) {
  static const std::vector<FieldDesc> order = Table(
      kOrderRow, {"Type", "Mode", "IsPreOrder", "UpdateTime", "ProductType", "CommID", "CommName", "BS", "CommID2",
                  "CommName2", "BS2", "PriceType", "Price", "CreateTime", "Cond", "Offset", "Qoriginal", "Qcurrent",
                  "Qmatched", "ConfirmTime", "Code", "CodeMsg", "CanCancel", "CanModify", "Source", "OrgID",
                  "AvgPrice", "State", "StateMsg", "CID"});
  static const std::vector<FieldDesc> cancelTable = Table(
      kOrderRow, {"Type", "Mode", "IsPreOrder", "UpdateTime", "ProductType", "CommID", "CommName", "BS", "CommID2",
                  "CommName2", "BS2", "PriceType", "Price", "CreateTime", "Cond", "Offset", "Qoriginal", "Qcurrent",
                  "Qmatched", "ConfirmTime", "Code", "CodeMsg", "CanCancel", "CanModify", "Source", "OrgID",
                  "AvgPrice", "State", "StateMsg", "ODID", "CID"});
  return cancel ? cancelTable : order;
}
const int kFutureCID[2] = {29, 30};

const std::vector<FieldDesc>& OverseasTable(bool cancel) {
  static const std::vector<FieldDesc> order =
      Table({{1, "ErrCode"}, {2, "ErrMsg"}, {4, "OrderNo"}, {5, "OID"}, {6, "TDate"}}, {"Type", "Mode"});
  static const std::vector<FieldDesc> cancelTable = Table(
      {{1, "ErrCode"}, {2, "ErrMsg"}, {4, "OrderNo"}, {5, "TDate"}, {6, "OID"}, {8, "ODID"}}, {"Type", "Mode"});
  return cancel ? cancelTable : order;
}

std::string Field(const CParamRow& row, INT_PTR i) { return i < row.GetCount() ? row.GetAt(i).GetString() : ""; }

std::string ZeroIfEmpty(const std::string& v) { return v.empty() ? "0" : v; }

std::string PreOrderFlag(const std::string& type, const std::string& isPreOrder) {
  if (!type.empty()) return type;
  return strcasecmp(isPreOrder.c_str(), "Y") == 0 ? "1" : "0";
}

// "1" for a row the broker took: its code empty or "0".
std::string TakenFlag(const std::string& code) { return code.empty() || code == "0" ? "1" : "0"; }

std::string Times(const std::string& qty, int unit) { return std::to_string(atoi(qty.c_str()) * unit); }

std::string Minus(const std::string& a, const std::string& b) { return std::to_string(atoi(a.c_str()) - atoi(b.c_str())); }

int UnitOf(const CString& tradeType, const CString& symbol) {
  const int tt = atoi(tradeType);
  return tt == 0 || tt == 2 ? TradeUnitOf(symbol.GetString()) : 1;
}

// The sent record of the caller's current item at the row's index; null when none.
CAccountParams* SentRecord(CDataConverter& c, int index) {
  CRequestResult* result = c.GetResult();
  if (!result || !result->GetResultBlocks() || result->GetResultBlocks()->m_blocks.GetSize() == 0) return nullptr;
  CResultBlock* item = result->GetResultBlock(result->GetCurrentBlock());
  if (!item || index < 0 || index >= item->m_records.GetSize()) return nullptr;
  return static_cast<CAccountParams*>(item->m_records.GetAt(index));
}

CAccountParams* NewSentRecord(int kind, bool cancel, const CParamRow& row) {
  auto p = [&row](INT_PTR i) { return CString(Field(row, i).c_str()); };
  if (kind == kStock) {
    auto* r = new COrderRec;
    r->Account = p(0);
    if (cancel) {
      r->TDate = p(2);
      r->TT = p(3);
      r->StockID = p(7);
      r->BS = p(8);
      r->OT = p(4);
      r->OrderNo = p(6);
      r->PreOrder = p(12);
      r->OID = p(5);
      return r;
    }
    r->TT = p(2);
    r->StockID = p(5);
    r->BS = p(4);
    r->OT = p(3);
    r->Price = p(8);
    const int tt = atoi(r->TT);
    r->Qoriginal = tt == 0 || tt == 2 ? CString(Times(Field(row, 6), TradeUnitOf(Field(row, 5))).c_str()) : p(6);
    r->CID = p(10);
    if (r->TT == "5") {
      r->PayType = p(12);
      r->PromoteBroker = p(11);
    }
    r->Cond = p(13);
    return r;
  }
  if (kind == kFuture) {
    auto* r = new CFutureOrderRecord;
    r->Account = p(0);
    if (cancel) {
      r->TDate = p(2);
      r->ProductType = p(6);
      r->CommID = p(1);
      r->CommID2 = p(2);
      r->OrderKind = p(9);
      r->OrderNo = p(4);
      r->OID = p(3);
      return r;
    }
    r->ProductType = p(2);
    r->CommID = p(3);
    r->BS = p(4);
    r->PriceType = p(5);
    r->Price = p(6);
    r->Qoriginal = p(7);
    r->Offset = p(8);
    r->Cond = p(9);
    r->CommID2 = p(10);
    r->BS2 = p(11);
    r->CID = p(13);
    return r;
  }
  if (kind == kOverseas) {
    auto* r = new COverseasOrderRecord;
    r->Account = p(0);
    if (cancel) {
      r->TDate = p(2);
      r->TT = p(3);
      r->OID = p(5);
      r->PreOrder = p(11);
      return r;
    }
    r->TDate = p(1);
    r->TT = p(2);
    return r;
  }
  return nullptr;
}

}  // namespace

const CParamRow* CCrossMarketPage::PrepareParamRow(const CParamRow* row, const CPtrArray*, CRequestResult& result) {
  if (!row) return row;
  const int kind = m_nBlockMarketKind;
  CResultBlocks* holder = result.GetResultBlocks();
  if (holder && holder->m_blocks.GetSize() > 0)
    if (CAccountParams* rec = NewSentRecord(kind, m_cancel, *row)) result.GetResultBlock(-1)->m_records.Add(rec);
  // Which fields carry a side or a time in force, by page and market.
  struct Rewrite {
    INT_PTR side = -1, tif = -1, tifFrom = 0, side2 = -1;
  } w;
  if (!m_cancel && kind == kStock) w = {4, 13, 14, -1};
  if (!m_cancel && kind == kFuture) w = {4, 9, 0, 11};
  if (!m_cancel && kind == kOverseas) w.side = 4;
  if (m_cancel && kind == kStock) w = {8, 16, 17, -1};
  if (m_cancel && kind == kOverseas) w.side = 7;
  m_sent.RemoveAll();
  for (INT_PTR i = 0; i < row->GetCount(); ++i) {
    std::string v = Field(*row, i);
    if (i == w.side || (i == w.side2 && !v.empty())) v = CodeToSide(v);
    if (i == w.tif && row->GetCount() >= w.tifFrom) v = CodeToTimeInForce(v);
    m_sent.Add(v.c_str());
  }
  return &m_sent;
}

int CCrossMarketPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  CDataConverter c(false);
  c.SetResult(&result);
  CResultBlocks* holder = result.GetResultBlocks();
  int i = 0;
  for (pugi::xml_node data = root.child("Data"); data; data = data.next_sibling("Data"), ++i) {
    const std::string id = data.attribute("id").value(), mk = data.attribute("mk").value();
    result.AddBlock(id, mk);
    result.SetCurrentBlock(i);
    if (holder && holder->m_blocks.GetSize() > 0) {
      CResultBlock* item = result.GetResultBlock(i);
      item->m_strId = id.c_str();
      item->m_strText = mk.c_str();
    }
    const int kind = KindOfMarket(mk);
    const std::vector<FieldDesc>* table = kind == kStock    ? &StockTable(m_cancel)
                                          : kind == kFuture ? &FutureTable(m_cancel)
                                          : kind == kOverseas ? &OverseasTable(m_cancel)
                                                              : nullptr;
    if (!table) continue;
    if (!c.ConvertRows(data, table->data(), this, &kind, CDataConverter::kRecords, nullptr)) return 0;
  }
  return 1;
}

void CCrossMarketPage::MarkRow(int kind, CAccountParams* sent, CDataConverter& c) const {
  const bool failed = !c.GetField(1).empty() || !c.GetField(2).empty();
  // A cancel row without its type takes the order kind the request named.
  auto sentKind = [&]() -> std::string {
    if (auto* s = dynamic_cast<COrderRec*>(sent)) return s->PreOrder.GetString();
    if (auto* f = dynamic_cast<CFutureOrderRecord*>(sent)) return f->OrderKind.GetString();
    if (auto* o = dynamic_cast<COverseasOrderRecord*>(sent)) return o->PreOrder.GetString();
    return std::string();
  };
  auto typeOr = [&](const std::string& type, const std::string& isPreOrder, const char* none) {
    if (!type.empty() || !m_cancel) return PreOrderFlag(type, isPreOrder);
    const std::string k = sentKind();
    return k.empty() ? std::string(none) : k;
  };
  if (kind == kStock) {
    c.SetField(0, failed ? "8200" : "0");
    c.SetField(3, typeOr(c.GetWorkField(sType), c.GetWorkField(sIsPreOrder), "0"));
    c.SetField(7, ZeroIfEmpty(c.GetWorkField(sMode)));
    const std::string code = c.GetWorkField(sCode), msg = c.GetWorkField(sCodeMsg);
    c.SetField(8, TakenFlag(code));
    c.SetField(9, code);
    c.SetField(10, msg);
  } else if (kind == kFuture) {
    if (failed) {
      c.SetField(0, "8200");
    } else {
      c.SetField(0, "0");
      c.SetField(3, typeOr(c.GetWorkField(fType), c.GetWorkField(fIsPreOrder), ""));
    }
    c.SetField(7, ZeroIfEmpty(c.GetWorkField(fMode)));
    const std::string code = c.GetWorkField(fCode), msg = c.GetWorkField(fCodeMsg);
    c.SetField(8, TakenFlag(code));
    c.SetField(9, code);
    c.SetField(10, msg);
  } else {
    const std::string type = c.GetWorkField(oType);
    if (failed) {
      c.SetField(0, "8200");
    } else if (m_cancel) {
      c.SetField(0, "0");
      c.SetField(3, typeOr(type, "", "0"));
    } else if (!type.empty()) {
      c.SetField(3, type);
    }
    c.SetField(7, ZeroIfEmpty(c.GetWorkField(oMode)));
  }
}

void CCrossMarketPage::CompleteStock(COrderRec& r, CDataConverter& c) const {
  const std::string mode = c.GetWorkField(sMode);
  r.Mode = mode.c_str();
  std::string date, timeMs;
  const bool split = SplitDateTimeMs(c.GetWorkField(sCreateTime), date, timeMs);
  auto stamp = [&](CString& d, CString& ms, CString& t) {
    if (!split) return;
    d = date.c_str();
    ms = timeMs.c_str();
    t = timeMs.substr(0, 6).c_str();
  };
  if (!m_cancel) {
    r.PreOrder = c.GetField(3).c_str();
    r.OrderNo = c.GetField(4).c_str();
    r.TDate = c.GetField(5).c_str();
    r.OID = c.GetField(6).c_str();
    stamp(r.CreateDate, r.CreateTimeMs, r.CreateTime);
  }
  if (mode != "1") return;
  stamp(r.CreateDate, r.CreateTimeMs, r.CreateTime);
  stamp(r.UpdateDate, r.UpdateTimeMs, r.UpdateTime);
  r.Code = c.GetWorkField(sCode).c_str();
  r.CodeMsg = c.GetWorkField(sCodeMsg).c_str();
  if (m_cancel) return;
  const int unit = UnitOf(r.TT, r.StockID);
  r.Qmatched = Times(c.GetWorkField(sQmatched), unit).c_str();
  r.Qremain = Times(Minus(c.GetWorkField(sQoriginal), c.GetWorkField(sQnext)), unit).c_str();
  r.ActionFlags = FlagBits2(c.GetWorkField(sCanCancel), c.GetWorkField(sCanModify)).c_str();
  r.State = c.GetWorkField(sState).c_str();
  r.StateMsg = c.GetWorkField(sStateMsg).c_str();
  r.Final = IsStatusFinal(r.State.GetString()).c_str();
  r.Source = c.GetWorkField(sSource).c_str();
  r.Qcurrent = Times(c.GetWorkField(sQcurrent), unit).c_str();
  r.Qunmatched = Minus(r.Qcurrent.GetString(), r.Qmatched.GetString()).c_str();
  r.PayType = c.GetWorkField(sPayType).c_str();
  r.AvgPrice = c.GetWorkField(sAvgPrice).c_str();
  r.PriceType = c.GetWorkField(sPriceType).c_str();
  r.Price = c.GetWorkField(sPrice).c_str();
  r.CID = c.GetWorkField(kStockCID[0]).c_str();
}

void CCrossMarketPage::CompleteFuture(CFutureOrderRecord& r, CDataConverter& c) const {
  const std::string mode = c.GetWorkField(fMode);
  r.Mode = mode.c_str();
  std::string date, time;
  const bool split = SplitDateTime(c.GetWorkField(fCreateTime), date, time);
  auto stamp = [&](CString& d, CString& t) {
    if (!split) return;
    d = date.c_str();
    t = time.c_str();
  };
  if (!m_cancel) {
    r.OrderKind = c.GetField(3).c_str();
    r.OrderNo = c.GetField(4).c_str();
    r.TDate = c.GetField(5).c_str();
    r.OID = c.GetField(6).c_str();
    stamp(r.CreateDate, r.CreateTime);
  }
  if (mode != "1") return;
  stamp(r.CreateDate, r.CreateTime);
  stamp(r.UpdateDate, r.UpdateTime);
  r.Code = c.GetWorkField(fCode).c_str();
  r.CodeMsg = c.GetWorkField(fCodeMsg).c_str();
  if (m_cancel) {
    r.CommID = c.GetWorkField(fCommID).c_str();
    r.CommName = c.GetWorkField(fCommName).c_str();
    r.CommID2 = c.GetWorkField(fCommID2).c_str();
    r.CommName2 = c.GetWorkField(fCommName2).c_str();
    return;
  }
  r.CommName = c.GetWorkField(fCommName).c_str();
  r.CommName2 = c.GetWorkField(fCommName2).c_str();
  r.Qmatched = c.GetWorkField(fQmatched).c_str();
  r.Qopen = Minus(c.GetWorkField(fQoriginal), c.GetWorkField(fQcurrent)).c_str();
  r.ActionFlags = FlagBits2(c.GetWorkField(fCanCancel), c.GetWorkField(fCanModify)).c_str();
  r.State = c.GetWorkField(fState).c_str();
  r.StateMsg = c.GetWorkField(fStateMsg).c_str();
  r.Final = IsStatusFinal(r.State.GetString()).c_str();
  r.Source = c.GetWorkField(fSource).c_str();
  r.Qcurrent = c.GetWorkField(fQcurrent).c_str();
  r.Qunmatched = Minus(r.Qcurrent.GetString(), r.Qmatched.GetString()).c_str();
  r.AvgPrice = c.GetWorkField(fAvgPrice).c_str();
  r.PriceType = c.GetWorkField(fPriceType).c_str();
  r.Price = c.GetWorkField(fPrice).c_str();
  r.CID = c.GetWorkField(kFutureCID[0]).c_str();
}

int CCrossMarketPage::FixRecord(const pugi::xml_node&, const void* context, int index, CDataConverter& c) {
  const int kind = context ? *static_cast<const int*>(context) : kNone;
  if (kind != kStock && kind != kFuture && kind != kOverseas) return 0;
  CAccountParams* sent = SentRecord(c, index);
  MarkRow(kind, sent, c);
  if (auto* records = c.GetResult()->GetLastBlockRecords()) {
    records->emplace_back();
    c.CopyFields(records->back());
  }
  if (!sent || kind == kOverseas) return 1;
  sent->ErrCode = c.GetField(1).c_str();
  sent->ErrMsg = c.GetField(2).c_str();
  if (c.GetField(0) != "0") return 1;
  if (auto* s = dynamic_cast<COrderRec*>(sent)) CompleteStock(*s, c);
  if (auto* f = dynamic_cast<CFutureOrderRecord*>(sent)) CompleteFuture(*f, c);
  return 1;
}

std::unique_ptr<CXMLParser> CreateCrossMarketPage(const std::string& name) {
  if (name == "CXMLParser_XMultiOrder") return std::make_unique<CXMLParser_XMultiOrder>();
  if (name == "CXMLParser_XMultiCancelOrder") return std::make_unique<CXMLParser_XMultiCancelOrder>();
  return nullptr;
}

}  // namespace tsw
