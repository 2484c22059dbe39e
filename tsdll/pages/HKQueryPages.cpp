#include "HKQueryPages.h"

#include <afxcoll.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "FutureQueryPages.h"
#include "XmlHelpers.h"
#include "ZEVObject.h"

namespace tsw {
namespace {

#define F(name, n) {name, 1, n, -1}
#define AUX(name, n) {name, 1, -1, n}
#define END {nullptr, 1, -1, -1}

// ---- the order pages --------------------------------------------------------

enum OrderAux { oBS, oIsPreOrder, oQmatched, oQnext, oCanCancel, oCanModify, oCreateTime, oState };
const FieldDesc kQueryAll[] = {
    F("TDate", 0),       F("TT", 1),           F("StockID", 2),          F("OT", 4),
    F("PriceType", 5),   F("Price", 6),        F("Qoriginal", 7),        F("OrderNo", 8),
    F("StateMsg", 15),   F("OID", 16),         F("Source", 17),          F("OID", 18),
    F("Session", 19),    F("CodeMsg", 20),     F("Currency", 21),        F("AvgPrice", 23),
    F("AID", 25),        F("StopPrice", 26),   F("Fee", 27),             F("Qcurrent", 28),
    F("Code", 29),       AUX("BS", oBS),       AUX("IsPreOrder", oIsPreOrder), AUX("Qmatched", oQmatched),
    AUX("Qnext", oQnext), AUX("CanCancel", oCanCancel), AUX("CanModify", oCanModify),
    AUX("CreateTime", oCreateTime), AUX("State", oState), AUX("UpdateTime", 8), AUX("Closed", 9),
    AUX("ConfirmTime", 10), END,
};

enum HisOrderAux { hBS, hIsPreOrder, hQmatched, hQnext, hQcurrent, hLastStatus, hCreateTime, hState };
const FieldDesc kQueryHisOrder[] = {
    F("TDate", 0),     F("TT", 1),         F("StockID", 2),    F("OT", 4),          F("PriceType", 5),
    F("Price", 6),     F("Qoriginal", 7),  F("OrderNo", 8),    F("Source", 11),     F("OID", 15),
    F("Session", 16),  F("CodeMsg", 17),   F("Source", 18),    F("Currency", 19),   F("StateMsg", 20),
    F("Code", 21),     AUX("BS", hBS),     AUX("IsPreOrder", hIsPreOrder), AUX("Qmatched", hQmatched),
    AUX("Qnext", hQnext), AUX("Qcurrent", hQcurrent), AUX("LastStatus", hLastStatus),
    AUX("CreateTime", hCreateTime), AUX("State", hState), AUX("UpdateTime", 8), AUX("Closed", 9),
    AUX("ConfirmTime", 10), END,
};

// ---- the fill pages ---------------------------------------------------------

enum MatchAux { mBS, mMatchTime, mUpdateTime };
const FieldDesc kMatch[] = {
    F("TDate", 0),            F("TT", 1),              F("StockID", 2),       F("OT", 4),
    F("Price", 5),            F("Qmatched", 6),        F("OrderNo", 8),       F("CID", 11),
    F("Fee", 12),             F("OID", 13),            F("Session", 14),      F("Currency", 15),
    F("Source", 16),          F("PriceType", 17),      F("OMID", 20),         F("UBID", 21),
    F("AID", 22),             F("marketid", 23),       F("comid", 24),        F("currency_settle", 25),
    F("amount", 26),          F("tax_fee", 27),        F("stamp_fee", 28),    F("ccass_fee", 29),
    F("levy_fee", 30),        F("mgm_fee", 31),        F("service_fee", 32),  F("rate_fee", 33),
    F("net_amt", 34),         F("ubid_fee", 35),       F("paydate", 36),      AUX("BS", mBS),
    AUX("MatchTime", mMatchTime), AUX("UpdateTime", mUpdateTime), END,
};

enum HisMatchAux { xBS, xMatchTime, xCreateTime };
const FieldDesc kHisMatch[] = {
    F("TDate", 0),        F("TT", 1),            F("StockID", 2),      F("OT", 4),          F("Price", 5),
    F("Qmatched", 6),     F("Session", 9),       F("Currency", 10),    F("Source", 11),     F("PriceType", 14),
    F("OMID", 15),        F("OID", 16),          F("OrderNo", 17),     F("tax_fee", 18),    F("stamp_fee", 19),
    F("ccass_fee", 20),   F("levy_fee", 21),     F("mgm_fee", 22),     F("service_fee", 23), F("rate_fee", 24),
    F("net_amt", 25),     F("ubid_fee", 26),     F("paydate", 27),     F("Fee", 28),        AUX("BS", xBS),
    AUX("MatchTime", xMatchTime), AUX("CreateTime", xCreateTime), AUX("HostSendTime", 3), END,
};

// ---- holdings and statements --------------------------------------------------

const FieldDesc kRtPosition[] = {
    F("StockID", 0),   F("QtyInfo1", 1),  F("QtyInfo2", 3),  F("QtyInfo4", 4),   F("QtyInfo3", 5),
    F("QtyInfo5", 6),  F("Currency", 7),  F("TT", 9),        F("StopQty", 10),   AUX("QtyInfo1", 0),
    AUX("QtyInfo2", 1), AUX("QtyInfo3", 2), AUX("QtyInfo4", 3), AUX("QtyInfo5", 4), AUX("StockName", 5), END,
};

const FieldDesc kTransTable[] = {
    F("AID", 0),       F("UBID", 1),      F("ExchangeID", 2), F("TDate", 3),     F("AccDate", 4),   F("StockID", 5),
    F("Qty", 7),       F("Amount", 8),    F("Price", 9),      F("Currency", 10), F("Fee1", 11),     F("OtherFee", 12),
    F("Net", 13),      F("Fee2", 14),     F("Fee3", 15),      F("Fee4", 16),     F("Fee5", 17),     F("Fee6", 18),
    F("Fee7", 19),     F("Source", 20),   F("TT", 21),        F("Fee", 22),      F("StockName", 23), AUX("BS", 0),
    END,
};

const FieldDesc kTransAltTable[] = {
    F("ComID", 0),     F("ComName", 1),   F("Currency", 2),   F("ExchID", 3),    F("Qty", 4),       F("Price", 5),
    F("MarketPrice", 6), F("Cost", 7),    F("Net", 8),        F("Net2", 9),      F("custodian", 10), F("Rate", 11),
    F("Cost2", 12),    F("Cost3", 13),    F("Currency2", 14), F("marketname", 16), F("comtype", 17), AUX("Type", 0),
    END,
};

const FieldDesc kTrans2Table[] = {
    F("TDate", 0),      F("TDate2", 1),      F("ComID", 2),      F("ComName", 3),       F("Currency", 4),
    F("TradeType", 6),  F("Qty", 7),         F("Price", 8),      F("Amount", 9),        F("Fee", 10),
    F("Fee2", 11),      F("net_amt_base", 12), F("net_amt_base2", 13), F("Rate", 14),   F("marketname", 16),
    F("trade_note", 17), F("paydate", 18),   F("orderno", 19),   F("BS", 20),           AUX("ProdType", 0),
    END,
};

#undef F
#undef AUX
#undef END

// Members start empty: an empty value is left unset.
void Put(CString& member, const std::string& v) {
  if (!v.empty()) member = CString(v.data(), int(v.size()));
}

CResultBlocks* BlocksOf(CDataConverter& c) { return c.GetResult() ? c.GetResult()->GetResultBlocks() : nullptr; }

bool IsYes(const std::string& v) { return strcasecmp(v.c_str(), "Y") == 0; }

// A match time with milliseconds (hhmmssmmm) as hhmmss; a shorter one whole.
std::string MatchSeconds(const std::string& t) { return t.size() < 7 ? t : t.substr(0, 6); }

// "FS" 1, "PT" 2, "BD" 3 (letter case ignored); empty for any other type.
std::string ProductTypeCode(const std::string& t) {
  if (strcasecmp(t.c_str(), "FS") == 0) return "1";
  if (strcasecmp(t.c_str(), "PT") == 0) return "2";
  if (strcasecmp(t.c_str(), "BD") == 0) return "3";
  return std::string();
}

}  // namespace

// ---- eHKQueryAll --------------------------------------------------------------

int CXMLParser_HKQueryAll::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  const std::pair<int, int> ka = CreateKey(a), kb = CreateKey(b);
  return CompareDateTime(ka.first, ka.second, kb.first, kb.second);
}

int CXMLParser_HKQueryAll::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, kQueryAll, nullptr, true, -1);
}

int CXMLParser_HKQueryAll::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(3, SideToCode(c.GetWorkField(oBS)));
  c.SetField(24, IsYes(c.GetWorkField(oIsPreOrder)) ? "1" : "0");
  c.SetField(9, c.GetWorkField(oQmatched));
  c.SetField(10, SubtractFields(c.GetField(7), c.GetWorkField(oQnext)));
  c.SetField(11, FlagBits2(c.GetWorkField(oCanCancel), c.GetWorkField(oCanModify)));
  SplitInto(c, c.GetWorkField(oCreateTime), 12, false);
  const std::string state = c.GetWorkField(oState);
  c.SetField(14, IsStatusFinal(state));
  CResultBlocks* blocks = BlocksOf(c);
  if (!blocks) return 1;
  auto r = std::make_unique<COverseasOrderRecord>();
  Put(r->Account, c.GetField(25));
  CString* const first[] = {&r->TDate,   &r->TT,        &r->StockID,     &r->BS,         &r->OT,
                            &r->PriceType, &r->Price,   &r->Qoriginal,   &r->OrderNo,    &r->Qmatched,
                            &r->Qremain, &r->ActionFlags, &r->CreateDate, &r->CreateTime, &r->Final};
  for (int i = 0; i < 15; ++i) Put(*first[i], c.GetField(i));
  Put(r->State, state);
  Put(r->StateMsg, c.GetField(15));
  Put(r->OID, c.GetField(16));
  Put(r->Source, c.GetField(17));
  Put(r->Session, c.GetField(19));
  Put(r->Code, c.GetField(29));
  Put(r->CodeMsg, c.GetField(20));
  Put(r->Currency, c.GetField(21));
  Put(r->AvgPrice, c.GetField(23));
  Put(r->PreOrder, c.GetField(24));
  Put(r->StopPrice, c.GetField(26));
  Put(r->Fee, c.GetField(27));
  Put(r->Qcurrent, c.GetField(28));
  blocks->m_records.Add(r.release());
  return 1;
}

// ---- the past pages -----------------------------------------------------------

const CParamRow* CHKHistoryPage::PrepareParamRow(const CParamRow* row, const CPtrArray*, CRequestResult&) {
  if (!row) return row;
  // A short row is grown to three fields first (the callers give three or more).
  auto at = [row](INT_PTR i) { return i < row->GetCount() ? row->GetAt(i) : CString(); };
  m_sent.RemoveAll();
  m_sent.Add("0");
  m_sent.Add(at(0));
  m_sent.Add(at(1));
  for (INT_PTR i = 3; i < row->GetCount(); ++i) m_sent.Add(row->GetAt(i));
  return &m_sent;
}

int CXMLParser_HKQueryHisOrder::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, kQueryHisOrder, nullptr, false, 0);
}

int CXMLParser_HKQueryHisOrder::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(3, SideToCode(c.GetWorkField(hBS)));
  c.SetField(9, IsYes(c.GetWorkField(hIsPreOrder)) ? "0" : c.GetWorkField(hQmatched));
  const std::string state = c.GetWorkField(hState);
  c.SetField(10, RemainingQty(c.GetField(7), c.GetWorkField(hQnext), c.GetWorkField(hQcurrent), state));
  SplitInto(c, c.GetWorkField(hCreateTime), 12, false);
  c.SetField(14, IsStatusFinal(state));
  return 1;
}

// ---- eHKMatch, eHKHisMatch ----------------------------------------------------

int CompareHKMatchRows(const pugi::xml_node& a, const pugi::xml_node& b) {
  return CompareDateTime(atoi(a.attribute("TDate").value()), atoi(a.attribute("MatchTime").value()),
                         atoi(b.attribute("TDate").value()), atoi(b.attribute("MatchTime").value()));
}

int CXMLParser_HKMatch::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, kMatch, nullptr, true, -1);
}

int CXMLParser_HKMatch::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(3, SideToCode(c.GetWorkField(mBS)));
  c.SetField(7, Amount(c.GetField(5), c.GetField(6)));
  c.SetField(9, c.GetField(0));
  c.SetField(10, MatchSeconds(c.GetWorkField(mMatchTime)));
  SplitInto(c, c.GetWorkField(mUpdateTime), 18, false);
  CResultBlocks* blocks = BlocksOf(c);
  if (!blocks) return 1;
  auto r = std::make_unique<COverseasMatchRecord>();
  Put(r->Account, c.GetField(22));
  CString* const first[] = {&r->TDate,    &r->TT,         &r->StockID,  &r->BS,       &r->OT,
                            &r->Price,    &r->Qmatched,   &r->Amount,   &r->OrderNo,  &r->MatchDate,
                            &r->MatchTime, &r->CID,       &r->Fee,      &r->OID,      &r->Session,
                            &r->Currency, &r->Source,     &r->PriceType, &r->UpdateDate, &r->UpdateTime};
  for (int i = 0; i < 20; ++i) Put(*first[i], c.GetField(i));
  Put(r->UBID, c.GetField(21));
  Put(r->OMID, c.GetField(20));
  CString* const rest[] = {&r->MarketID,   &r->ComID,   &r->SettleCurrency, &r->SettleAmount, &r->TradingFee,
                           &r->StampFee,   &r->CcassFee, &r->LevyFee,       &r->MgmFee,       &r->ServiceFee,
                           &r->RateFee,    &r->NetAmount, &r->UbidFee,      &r->PayDate};
  for (int i = 0; i < 14; ++i) Put(*rest[i], c.GetField(23 + i));
  blocks->m_records.Add(r.release());
  return 1;
}

int CXMLParser_HKHisMatch::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, kHisMatch, nullptr, true, -1);
}

int CXMLParser_HKHisMatch::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  c.SetField(3, SideToCode(c.GetWorkField(xBS)));
  c.SetField(7, Amount(c.GetField(5), c.GetField(6)));
  c.SetField(8, MatchSeconds(c.GetWorkField(xMatchTime)));
  SplitInto(c, c.GetWorkField(xCreateTime), 12, false);
  return 1;
}

// ---- eHKRtPosition ------------------------------------------------------------

int CXMLParser_HKRtPosition::Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) {
  const int d = std::strcmp(a.attribute("StockID").value(), b.attribute("StockID").value());
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

int CXMLParser_HKRtPosition::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  return ConvertSorted(*this, root, result, kRtPosition, nullptr, true, 1);
}

int CXMLParser_HKRtPosition::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  const std::string q1 = c.GetWorkField(0), q4 = c.GetWorkField(3), q5 = c.GetWorkField(4);
  const std::string held = SumFields(q1, q4, q5);
  if (m_mode == 1) {
    c.SetField(2, held);
    c.SetField(8, XmlEscapeCopy(c.GetWorkField(5)));
  }
  CResultBlocks* blocks = BlocksOf(c);
  if (!blocks) return 1;
  auto r = std::make_unique<COverseasPositionRecord>();
  CString* const m[] = {&r->StockID, &r->Qty1, &r->Qty, &r->Qty2, &r->Qty4, &r->Qty3,
                        &r->Qty5,    &r->Currency, &r->StockName, &r->TT, &r->StopQty};
  if (m_mode == 1) {
    for (int i = 0; i < 11; ++i) Put(*m[i], c.GetField(i));
  } else {
    Put(*m[0], c.GetField(1));
    Put(*m[1], q1);
    Put(*m[2], held);
    for (int i = 3; i < 7; ++i) Put(*m[i], c.GetWorkField(i - 2));
    Put(*m[9], c.GetField(0));
  }
  blocks->m_records.Add(r.release());
  return 1;
}

// ---- the statements -----------------------------------------------------------

int CHKStatementPage::ConvertData(const pugi::xml_node& root, CRequestResult& result) {
  const FieldDesc* fields = m_kind == kTrans ? kTransTable : m_kind == kTransAlt ? kTransAltTable : kTrans2Table;
  return ConvertSorted(*this, root, result, fields, nullptr, false, 0);
}

int CHKStatementPage::FixRecord(const pugi::xml_node&, const void*, int, CDataConverter& c) {
  switch (m_kind) {
    case kTrans:
      c.SetField(6, SideToCode(c.GetWorkField(0)));
      break;
    case kTransAlt: {
      const std::string code = ProductTypeCode(c.GetWorkField(0));
      if (!code.empty()) c.SetField(15, code);
      break;
    }
    case kTrans2: {
      const std::string code = ProductTypeCode(c.GetWorkField(0));
      c.SetField(5, code);
      c.SetField(15, code);
      break;
    }
  }
  return 1;
}

std::unique_ptr<CXMLParser> CreateHKQueryPage(const std::string& name, int command) {
  if (name == "CXMLParser_HKQueryAll") return std::make_unique<CXMLParser_HKQueryAll>();
  if (name == "CXMLParser_HKQueryHisOrder") return std::make_unique<CXMLParser_HKQueryHisOrder>();
  if (name == "CXMLParser_HKMatch") return std::make_unique<CXMLParser_HKMatch>();
  if (name == "CXMLParser_HKHisMatch") return std::make_unique<CXMLParser_HKHisMatch>();
  if (name == "CXMLParser_HKRtPosition") return std::make_unique<CXMLParser_HKRtPosition>(command == 25 ? 0 : 1);
  if (name == "CXMLParser_HKTrans") return std::make_unique<CXMLParser_HKTrans>();
  if (name == "CXMLParser_HKTransAlt") return std::make_unique<CXMLParser_HKTransAlt>();
  if (name == "CXMLParser_HKTrans2") return std::make_unique<CXMLParser_HKTrans2>();
  return nullptr;
}

}  // namespace tsw
