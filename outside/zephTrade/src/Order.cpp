/*
 * Holds one order, fill, holding or open position in the single COrder shape, whichever source it
 * came from. The import methods refuse a record without a symbol, a group without fills or an open
 * position without quantity. Otherwise they take the symbol first, because the deal kind found
 * from it decides how the later helpers read the rest. Futures, options and overseas imports run
 * the plain securities import and then overwrite what differs. The volume and validity checks work
 * on the same fields before a send, and an XML node can carry the order's settings between
 * sessions.
 */
#include "Order.h"

#include <algorithm>
#include <iterator>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "OrderHelper.h"
#include "OrderUtil.h"
#include "QuillProxy2.h"
#include "QuillQueries.h"
#include "sim/BrokerCodes.h"
#include "VeltSim.h"
#include "zephStock.h"
#include "TradeTexts.h"
#include "zwin/Utf8.h"

namespace {

// The length is bounded by the array, so a field filled to its last byte without a terminator is
// still read within its own bounds.
template <size_t N>
CString Text(const char (&src)[N]) {
  return CString(std::string(src, strnlen(src, N)).c_str());
}
// A state or message text of the service: Big5, told in the edition's code page and script.
template <size_t N>
CString ServerText(const char (&src)[N]) {
  return CString(zwin::ServerTextToAnsi(std::string(src, strnlen(src, N)), 950).c_str());
}

bool IsFutOpt(int nDealKind) { return nDealKind == 1 || nDealKind == 2 || nDealKind == 3 || nDealKind == 6; }
bool TwoLegs(int nTradeType) { return nTradeType == 8 || nTradeType == 10; }

// The deal kind of a symbol by its type codes; 99 for a kind no order takes.
int DealKindOf(const char* id) {
  // Without an attached market, an id or a known symbol the answer is 99, which TakeSymbol turns
  // into securities.
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  const sim::Symbol* s = m && id ? m->GetUniverse().FindSymbol(id) : nullptr;
  return s ? COrderUtil::GetDealKind(s->typeCode, s->subType) : 99;
}

// The library's state of the broker's state number.
int StateOf(int nBroker) {
  // The rejections are tested first, so they come out as refused whether or not IsFinal counts
  // them as final. A filled order is kept out of the final group and reports OK, as a working one
  // does.
  const sim::OrderState s = static_cast<sim::OrderState>(nBroker);
  if (s == sim::OrderState::RejectedBroker || s == sim::OrderState::RejectedExchange) return ORDER_STATE_REFUSED;
  if (sim::IsFinal(s) && s != sim::OrderState::Filled) return ORDER_STATE_FINAL;
  return ORDER_STATE_OK;
}

}  // namespace

int COrder::GetMaxVol(const CStockKey* pKey) const {
  // A limit set on the order itself overrides the exchange limit; zero or less means none was set.
  if (m_nMaxVol > 0) return m_nMaxVol;
  // Exchange limits of one order: 499 lots of securities, 100 contracts of
  // futures and options (deal kinds 1, 2, 3 and 6).
  return IsFutOpt(m_nDealKind) ? 100 : 499;
}

int COrder::GetQuillInt(int nQuill) const {
  switch (nQuill) {
    case QUILL_TT: return m_nTradeType;
    // The cast through unsigned char keeps the result from going negative where char is signed.
    // The other cases return the field's own number, and an unknown id gives 0.
    case QUILL_BS: return (unsigned char)m_cBS;
    case QUILL_OT: return m_nOrderType;
    default: return 0;
  }
}

CString COrder::GetQuillText(int nQuill) const {
  CString s;
  switch (nQuill) {
    case QUILL_TT: s.Format("%d", m_nTradeType); break;
    case QUILL_BS: s = CString(m_cBS, 1); break;
    case QUILL_OT: s.Format("%d", m_nOrderType); break;
    case QUILL_SYMBOL: s = m_strSymbolID; break;
    default: break;
  }
  return s;
}

int COrder::GetVolUnit(const CStockKey* pKey) const {
  // The unit is a whole lot only for deal kind 0 with trade type 0. There a missing key or a lot
  // size of 0 falls back to 1000.
  if (m_nDealKind != 0 || m_nTradeType != 0) return 1;  // odd lots, emerging, futures, options, overseas
  const int lot = pKey ? pKey->GetLotSize() : 0;
  return lot > 0 ? lot : 1000;
}

int COrder::GetVolUnitType() const {
  // The unit type follows the same split as GetVolUnit: 2 for futures and options, 1 for whole
  // lots of securities, 0 for whatever is counted singly.
  if (IsFutOpt(m_nDealKind)) return 2;
  return m_nDealKind == 0 && m_nTradeType == 0 ? 1 : 0;
}

CString COrder::GetVolUnitTypeString() const {
  switch (GetVolUnitType()) {
    case 1: return TradeText(52472);
    case 2: return TradeText(52473);
    default: return TradeText(52474);
  }
}

// The volume is a positive multiple of the unit, and an odd lot is below one lot.
bool COrder::LotOk(const CStockKey* pKey) const {
  // With a lot of 1000, a whole-lot order of 2500 fails because 2500 % 1000 is 500, while 3000
  // passes. An odd-lot order has unit 1, so 999 passes and 1000 is refused by the last test.
  const int unit = GetVolUnit(pKey);
  if (m_nVol <= 0 || unit <= 0 || m_nVol % unit != 0) return false;
  const int lot = pKey ? pKey->GetLotSize() : 1000;
  return !((m_nTradeType == 1 || m_nTradeType == 11) && m_nDealKind == 0 && m_nVol >= lot);
}

BOOL COrder::CheckVolValid(const CStockKey* pKey) const {
  // The limit counts units, not shares: 499000 shares at a unit of 1000 are 499 and pass, 500000
  // are refused. LotOk runs first, so the division leaves no remainder.
  return LotOk(pKey) && m_nVol / GetVolUnit(pKey) <= GetMaxVol(pKey);
}

BOOL COrder::IsValidSymbol() const { return COrderUtil::IsValidSymbol(m_strSymbolID); }

// The checks run from identity to volume to price and the first failure is returned, so a code
// tells that the earlier checks passed. The second key takes no part in the result.
int COrder::IsValid(const CStockKey* pKey, const CStockKey* pKey2, int) const {
  if (m_strSymbolID.IsEmpty()) return ORDER_CHECK_NO_SYMBOL;
  if (m_nDealKind < 0 || m_nDealKind > 6) return ORDER_CHECK_BAD_DEAL_KIND;
  if (m_strTSID.IsEmpty()) return ORDER_CHECK_NO_SERVICE;
  if (m_strAccount.IsEmpty()) return ORDER_CHECK_NO_ACCOUNT;
  if (m_cBS != 'B' && m_cBS != 'S') return ORDER_CHECK_BAD_SIDE;
  // A two-leg trade type needs both a second symbol and a real side for it. The 'N' that
  // TakeFutOpt gives a single-leg order does not count as a side.
  if (TwoLegs(m_nTradeType) && (m_strSymbolID2.IsEmpty() || (m_cBS2 != 'B' && m_cBS2 != 'S')))
    return ORDER_CHECK_NO_LEG;
  if (m_nPriceType != 0 && m_nPriceType != 4) return ORDER_CHECK_BAD_PRICE_TYPE;
  // A blank or zero condition counts as 'R' for the checks below; the field itself is left as it
  // is.
  const char tif = m_cTIF == ' ' || m_cTIF == 0 ? 'R' : m_cTIF;
  if (tif != 'R' && tif != 'I' && tif != 'F') return ORDER_CHECK_BAD_TIF;
  if (tif != 'R' && m_nTradeType != 0) return ORDER_CHECK_BAD_TIF;  // only whole lots take IOC and FOK
  if (IsFutOpt(m_nDealKind) && (m_nOffset < 0 || m_nOffset > 3)) return ORDER_CHECK_BAD_OFFSET;
  if (m_nVol <= 0) return ORDER_CHECK_BAD_VOLUME;
  // The lot test comes before the limit test, so an uneven volume is reported as a bad lot even
  // when it is also over the maximum.
  if (!LotOk(pKey)) return ORDER_CHECK_BAD_LOT;
  if (m_nVol / GetVolUnit(pKey) > GetMaxVol(pKey)) return ORDER_CHECK_OVER_MAX;
  // Price type 4 leaves here, so its price field is not looked at and may hold 0.
  if (m_nPriceType == 4) return ORDER_CHECK_OK;
  // Spreads may be priced at 0 or below.
  if (m_nDealKind != 6 && m_dPrice <= 0) return ORDER_CHECK_BAD_PRICE;
  // Without a key, or with one whose attributes are not valid, the grid and limit tests are
  // skipped and a positive price is enough.
  if (pKey && pKey->IsAttrValid() && m_nDealKind != 6) {
    const int base = pKey->GetDecimalBase();
    // Prices are compared as whole numbers of the smallest decimal. With a base of 100, 10.55
    // becomes 1055 and goes on to the tick test, while 10.555 becomes 1055.5, is not whole and is
    // off the grid. The 1e-6 allows for binary rounding of the product.
    const int p = static_cast<int>(std::llround(m_dPrice * base));
    if (std::fabs(m_dPrice * base - p) > 1e-6 || pKey->CheckUpperPrice(p) != p) return ORDER_CHECK_OFF_GRID;
    // Both limits come in the same scaled form as p, so they compare directly. A limit with no
    // value, or one of 0, does not restrict the price.
    const int up = pKey->GetField(10), down = pKey->GetField(11);
    if (up != kStockNoValue && up > 0 && p > up) return ORDER_CHECK_ABOVE_LIMIT;
    if (down != kStockNoValue && down > 0 && p < down) return ORDER_CHECK_BELOW_LIMIT;
  }
  (void)pKey2;
  return ORDER_CHECK_OK;
}

CString COrder::FormatSymbolString() const {
  CString s = COrderUtil::FormatSymbolString(m_strSymbolID, m_strSymbolName, 0);
  // The second leg is added after a slash without a name, since the order keeps a name for its
  // first symbol alone.
  if (!m_strSymbolID2.IsEmpty()) s += "/" + COrderUtil::FormatSymbolString(m_strSymbolID2, "", 0);
  return s;
}

CString COrder::FormatOTString(int, int, int) const {
  // Futures and options show their offset in place of an order type: offsets 1 to 3 pick texts
  // 52455 to 52457, and anything else falls back to 52454.
  if (IsFutOpt(m_nDealKind)) return TradeText(m_nOffset >= 1 && m_nOffset <= 3 ? 52454 + m_nOffset : 52454);
  switch (m_nOrderType) {
    case 0: return TradeText(52468);
    case 5: return TradeText(52469);
    case 6: return TradeText(52470);
    case 16: return TradeText(52471);
    default: return CString();
  }
}

// Clears what a send or a report has filled in and leaves the order's own terms, such as symbol,
// price and volume, untouched. The order number and id go too, since they belong to the earlier
// answer.
void COrder::ResetNewOrderResData() {
  m_nState = ORDER_STATE_NONE;
  m_nBrokerState = 0;
  m_strStateText.Empty();
  m_strErrCode.Empty();
  m_strErrMsg.Empty();
  m_nMatchVol = m_nCancelVol = m_nChangeVol = m_nRemainVol = 0;
  m_nActionFlag = m_nReportFlag = 0;
  m_strOrderNo.Empty();
  m_strOrderID.Empty();
  m_tConfirm = m_tNotice = 0;
}

// The tables below pair an attribute name with a field and serve both directions, so a field added
// to a table is loaded and saved alike. Renaming an attribute would make values saved under the
// old name go unread.
BOOL COrder::DoPropExchange(pugi::xml_node node, BOOL bLoading) {
  if (!node) return FALSE;
  struct Int {
    const char* name;
    int* value;
  } ints[] = {{"DealKind", &m_nDealKind}, {"TradeType", &m_nTradeType}, {"OrderType", &m_nOrderType},
              {"PriceType", &m_nPriceType}, {"Offset", &m_nOffset},       {"Vol", &m_nVol},
              {"PriceFlag", &m_nPriceFlag}, {"Market", &m_nMarket},       {"PreOrder", &m_bPreOrder}};
  struct Text {
    const char* name;
    CString* value;
  } texts[] = {{"Symbol", &m_strSymbolID}, {"SymbolName", &m_strSymbolName}, {"Symbol2", &m_strSymbolID2},
               {"Exchange", &m_strExchange}, {"TSID", &m_strTSID},           {"Account", &m_strAccount},
               {"Branch", &m_strBranch}};
  struct Char {
    const char* name;
    char* value;
  } chars[] = {{"BS", &m_cBS}, {"BS2", &m_cBS2}, {"TIF", &m_cTIF}};
  struct Dbl {
    const char* name;
    double* value;
  } dbls[] = {{"Price", &m_dPrice}, {"Price2", &m_dPrice2}};
  if (bLoading) {
    // The present value is passed as the default, so an attribute missing from the node leaves the
    // field as it was.
    for (const Int& i : ints) *i.value = node.attribute(i.name).as_int(*i.value);
    for (const Text& t : texts)
      if (pugi::xml_attribute a = node.attribute(t.name)) *t.value = a.value();
    // An empty attribute is treated like a missing one, so a side or condition is not overwritten
    // with a zero character.
    for (const Char& c : chars)
      if (pugi::xml_attribute a = node.attribute(c.name)) *c.value = *a.value() ? *a.value() : *c.value;
    for (const Dbl& d : dbls) *d.value = node.attribute(d.name).as_double(*d.value);
    // Of the flag word only the strategy-leg bit is kept: the others are the
    // state of a send.
    if (node.attribute("StrategyLeg").as_int(0)) m_nFlag |= 0x400;
    return TRUE;
  }
  // Reuses an attribute that is already there, so saving twice to one node updates it instead of
  // adding a second of the same name.
  auto set = [&](const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? a : node.append_attribute(name);
  };
  for (const Int& i : ints) set(i.name).set_value(*i.value);
  for (const Text& t : texts) set(t.name).set_value((LPCSTR)*t.value);
  // A zero character is written as an empty value, which the loading branch reads as no change.
  for (const Char& c : chars) set(c.name).set_value(std::string(1, *c.value).c_str());
  char buf[64];
  for (const Dbl& d : dbls) {
    // Ten significant digits drop the binary tail of a price: 0.1 is written as 0.1, not as a long
    // fraction.
    std::snprintf(buf, sizeof buf, "%.10g", *d.value);
    set(d.name).set_value(buf);
  }
  if (m_nFlag & 0x400) set("StrategyLeg").set_value(1);
  return TRUE;
}

// Has to run before TakeSecuritiesKind and TakeFutOpt, which both decide by the deal kind set
// here. The account kind is derived last, after the fallback, so it matches the final deal kind.
void COrder::TakeSymbol(const CString& strID) {
  m_strSymbolID = strID;
  m_nDealKind = DealKindOf(strID);
  if (m_nDealKind == 99) m_nDealKind = 0;  // a row of a symbol the market lacks: as securities
  m_nAccountKind = COrderUtil::GetAccountKind(m_nDealKind);
}

void COrder::TakeSecuritiesKind(int nOrderKind) {
  // Only a securities row carries the credit kind; the others keep their own type.
  if (m_nDealKind == 0 || m_nDealKind == 5) m_nOrderType = COrderUtil::ConvertQuillP_OT_ForActRep(nOrderKind);
}

// Also the first step of the futures and overseas order imports, which overwrite some of these
// fields afterwards. A row without a symbol is refused before any field is changed.
BOOL COrder::ImportQueryResData(const QUILLP_QUERYORDER_RECORD& r) {
  if (!r.symbol[0]) return FALSE;
  m_strAccount = Text(r.account);
  m_strOrderNo = Text(r.number);
  TakeSymbol(Text(r.symbol));
  m_cBS = r.nSide == 2 ? 'S' : 'B';
  TakeSecuritiesKind(r.nOrderKind);
  m_nTradeType = r.nTradeType;
  m_nPriceType = r.nPriceType;
  // A record without a condition is taken as 'R', the same default that IsValid applies.
  m_cTIF = r.cTif ? r.cTif : 'R';
  m_dPrice = r.dPrice;
  m_nVol = r.nQuantity;
  m_nMatchVol = r.nMatched;
  // The match price is taken only when something was matched; otherwise it is set to 0, so an
  // unfilled order shows no price left in the record.
  m_dMatchPrice = r.nMatched > 0 ? r.dMatchPrice : 0;
  m_nCancelVol = r.nCancelled;
  m_nRemainVol = r.nRemaining;
  m_nBrokerState = r.nState;
  m_nState = StateOf(r.nState);
  m_strStateText = ServerText(r.stateText);
  // The state text doubles as the error message when the record has a code. Without one both
  // fields are emptied, so an object used for an earlier row does not keep that row's error.
  if (r.nCode) {
    m_strErrCode.Format("%d", r.nCode);
    m_strErrMsg = m_strStateText;
  } else {
    m_strErrCode.Empty();
    m_strErrMsg.Empty();
  }
  m_nTDate = r.nDate;
  m_tCreate = r.llCreateTime;
  m_tUpdate = r.llUpdateTime;
  // Whatever can be cancelled can be changed too.
  m_nActionFlag = (r.nFlags & 1) ? (ORDER_ACT_CANCEL | ORDER_ACT_CHANGE) : 0;
  // The flags say what the row reports: an order as such, plus a fill once any quantity matched,
  // plus a cancel when the broker's state is Cancelled. A partly filled and then cancelled order
  // carries all three.
  m_nReportFlag = ORDER_RPT_ORDER | (r.nMatched > 0 ? ORDER_RPT_FILL : 0) |
                  (static_cast<sim::OrderState>(r.nState) == sim::OrderState::Cancelled ? ORDER_RPT_CANCEL : 0);
  return TRUE;
}

// Expects TakeSymbol to have set the deal kind. The kind is settled first, then the account kind
// and trade type are derived from it, so these steps cannot change places.
void COrder::TakeFutOpt(int nTradeType, int nOffset, const CString& strSymbol2, int nSide2, double dPrice2) {
  m_nOffset = nOffset;
  m_strSymbolID2 = strSymbol2;
  // An empty second symbol marks a single-leg order: its second side becomes 'N' and its second
  // price 0, whatever the record holds there.
  m_cBS2 = strSymbol2.IsEmpty() ? 'N' : nSide2 == 2 ? 'S' : 'B';
  m_dPrice2 = strSymbol2.IsEmpty() ? 0 : dPrice2;
  // A futures symbol of the market is deal kind 1 or 6 (spread) and an option
  // 2; two legs of options make a combination.
  if (m_nDealKind != 1 && m_nDealKind != 2 && m_nDealKind != 6) m_nDealKind = 1;
  // A second symbol lifts a single kind to its two-leg kind: an option goes from 2 to 3 and a
  // future from 1 to 6. A symbol that is already a spread stays 6 with or without one.
  if (m_nDealKind == 2 && !strSymbol2.IsEmpty()) m_nDealKind = 3;
  if (m_nDealKind == 1 && !strSymbol2.IsEmpty()) m_nDealKind = 6;
  m_nAccountKind = COrderUtil::GetAccountKind(m_nDealKind);
  // The trade type that fits the kind, used when the caller gives none of 5, 6, 8 or 10. The fill
  // and open-interest imports pass 0 to get it: a combination of kind 3 then becomes trade type 8.
  const int byKind = m_nDealKind == 2 ? 6 : m_nDealKind == 3 ? 8 : m_nDealKind == 6 ? 10 : 5;
  m_nTradeType = nTradeType == 5 || nTradeType == 6 || nTradeType == 8 || nTradeType == 10 ? nTradeType : byKind;
}

// An overseas (HK) row: its deal and account kinds, trade type and currency.
void COrder::TakeOverseas(const CString& strCurrency) {
  m_nDealKind = 4;
  m_nAccountKind = 3;
  m_nTradeType = 100;
  m_strCurrency = strCurrency;
}

BOOL COrder::ImportQueryFutOptData(const QUILLP_TFX_QUERYORDER_RECORD& r) {
  // The plain import stores the record's trade type as it is; the call after it replaces that with
  // a checked one and adds the second leg.
  if (!ImportQueryResData(r.order)) return FALSE;
  TakeFutOpt(r.order.nTradeType, r.nOffset, Text(r.symbol2), r.nSide2, r.dPrice2);
  return TRUE;
}

BOOL COrder::ImportHKQueryResData(const QUILLP_QUERYORDER_RECORD_HK& r) {
  if (!ImportQueryResData(r.order)) return FALSE;
  // Comes after the plain import, whose market lookup would otherwise decide the deal kind. The
  // action flag below is replaced for the same reason.
  TakeOverseas(Text(r.currency));
  // An overseas order is changed by its own command (6918), not 6902.
  m_nActionFlag = (r.order.nFlags & 1) ? (ORDER_ACT_CANCEL | ORDER_ACT_HK_CHANGE) : 0;
  return TRUE;
}

BOOL COrder::ImportMatchResData(const QUILLP_QUERYMATCH_RECORD& r) {
  if (!r.symbol[0]) return FALSE;
  m_strAccount = Text(r.account);
  m_strOrderNo = Text(r.number);
  TakeSymbol(Text(r.symbol));
  m_cBS = r.nSide == 2 ? 'S' : 'B';
  TakeSecuritiesKind(r.nOrderKind);
  m_nMatchNo = r.nFillNo;
  // A fill has one price and one quantity, so each is stored both as the order's and as the
  // matched figure, and views that read either field show the same number.
  m_dMatchPrice = m_dPrice = r.dPrice;
  m_nMatchVol = m_nVol = r.nQuantity;
  m_tMatch = m_tNotice = m_tUpdate = r.llTime;
  m_dAmount = r.dAmount;
  m_dFee = r.dFee;
  m_dTax = r.dTax;
  m_nState = ORDER_STATE_OK;
  m_nReportFlag = ORDER_RPT_FILL;
  m_nActionFlag = ORDER_ACT_RAISE;
  return TRUE;
}

BOOL COrder::ImportFutOptQueryMatchData(const QUILLP_TFX_QUERYMATCH_RECORD& r) {
  if (!ImportMatchResData(r.match)) return FALSE;
  // The fill record brings no trade type of its own to this call, so 0 lets TakeFutOpt choose one
  // from the deal kind.
  TakeFutOpt(0, r.nOffset, Text(r.symbol2), r.nSide2, r.dPrice2);
  return TRUE;
}

BOOL COrder::ImportHKMatchResData(const QUILLP_QUERYMATCH_RECORD_HK& r) {
  if (!ImportMatchResData(r.match)) return FALSE;
  TakeOverseas(Text(r.currency));
  return TRUE;
}

// Builds the order that would close the holding: its volume starts as the whole quantity and its
// price as the last price, and both can be changed before sending.
BOOL COrder::ImportStockHoldingRec(const QUILLP_HOLDING_RECORD& r) {
  if (!r.symbol[0]) return FALSE;
  m_strAccount = Text(r.account);
  TakeSymbol(Text(r.symbol));
  // An emerging-market stock is held (and sold) as trade type 9.
  m_nTradeType = m_nDealKind == 5 ? 9 : 0;
  m_nHoldKind = r.nKind;
  // A holding is sold (a short one bought back) with the order type of its kind.
  m_nOrderType = r.nKind == 1 ? 5 : r.nKind == 2 ? 6 : 0;
  m_cBS = r.nKind == 2 ? 'B' : 'S';
  m_nHoldVol = m_nVol = r.nQuantity;
  m_dHoldCost = r.dCost;
  m_dRealised = r.dRealised;
  m_dUnrealised = r.dUnrealised;
  m_dLast = m_dPrice = r.dLast;
  // The quantity blocks: cash in the first, margin and short in the second.
  std::fill(std::begin(m_nHoldQ), std::end(m_nHoldQ), 0);
  std::fill(std::begin(m_nHoldH), std::end(m_nHoldH), 0);
  std::fill(std::begin(m_nHoldR), std::end(m_nHoldR), 0);
  (r.nKind == 1 ? m_nHoldH[0] : r.nKind == 2 ? m_nHoldH[6] : m_nHoldQ[0]) = r.nQuantity;
  return TRUE;
}

BOOL COrder::ImportHKHoldingRec(const QUILLP_HOLDING_RECORD_HK& r) {
  // The securities import picks side and order type by the holding's kind; the lines below put the
  // overseas values over them.
  if (!ImportStockHoldingRec(r.holding)) return FALSE;
  m_nDealKind = 4;
  m_nAccountKind = 3;
  m_nTradeType = 100;
  m_nOrderType = 0;  // overseas holdings are all cash
  m_cBS = 'S';
  m_strCurrency = Text(r.currency);
  return TRUE;
}

BOOL COrder::ImportFutOptQueryOIData(const QUILLP_TFX_OI_RECORD& r) {
  // A position of zero or negative quantity has nothing to close, so it yields no order.
  if (!r.symbol[0] || r.nQuantity <= 0) return FALSE;
  m_strAccount = Text(r.account);
  TakeSymbol(Text(r.symbol));
  // The closing order: the other side of each leg.
  TakeFutOpt(0, 1, Text(r.symbol2), r.nSide2 == 2 ? 1 : 2, 0);
  // The side is turned round here, unlike in the order and fill imports: a held side of 2 is
  // closed with 'B', any other with 'S'.
  m_cBS = r.nSide == 2 ? 'B' : 'S';
  // A two-leg row's child shows the second leg's side from the first block.
  std::fill(std::begin(m_nHoldQ), std::end(m_nHoldQ), 0);
  // The cell holds the character code of the side, not a quantity. It is read after TakeFutOpt,
  // which has set the closing side of the second leg.
  if (!m_strSymbolID2.IsEmpty()) m_nHoldQ[0] = m_cBS2;
  m_nHoldKind = 0;
  m_nHoldVol = m_nVol = r.nQuantity;
  m_dAvgPrice = r.dAvgPrice;
  m_dRealised = r.dRealised;
  m_dUnrealised = r.dUnrealised;
  m_dLast = m_dPrice = r.dLast;
  m_dAvgPrice2 = m_strSymbolID2.IsEmpty() ? 0 : r.dAvgPrice2;
  m_dLast2 = m_strSymbolID2.IsEmpty() ? 0 : r.dLast2;
  return TRUE;
}

template <class Rec>
void COrder::TakeDetail(const Rec& r) {
  // Shared by both detail records, which name these fields alike. It leaves symbol, trade type and
  // order type to the callers, because the two records differ there.
  m_strAccount = Text(r.account);
  m_strOrderNo = Text(r.number);
  m_strOrderID = Text(r.orderId);
  m_cBS = r.nSide == 2 ? 'S' : 'B';
  m_nPriceType = r.nPriceType;
  m_dPrice = r.dPrice;
  m_nVol = r.nVolume;
  m_nTDate = r.nDate;
  m_nRowDate = r.nRowDate;
  m_nRowTime = r.nRowTime;
  m_strStateText = ServerText(r.message);
  m_strErrCode = Text(r.errorCode);
  // The error text is used only together with a code; without one the message is emptied.
  m_strErrMsg = m_strErrCode.IsEmpty() ? CString() : ServerText(r.errorText);
  m_nState = r.nAccepted ? ORDER_STATE_OK : ORDER_STATE_REFUSED;
  m_nChangeVol = 0;
  m_dPrice2 = 0;
  // The step's own quantities: a fill deducts its volume; the order's own
  // step (its entry) deducts nothing. The remaining quantity after a step is
  // the caller's to work out down the steps: the record's is the order's now.
  m_nDeductVol2 = m_nChildDeductVol = 0;
  m_nFurtherVol = r.nFurther;
  m_dDetailValue2 = r.dPrice2;
  // A fill of 3 gives a match volume of 3 and a first deduction of 3. Any other row takes the
  // record's matched and cancelled quantities and deducts 0, so adding up the deductions counts
  // each fill once.
  if (r.nRowKind == 1) {  // a fill
    m_dMatchPrice = r.dPrice;
    m_nMatchVol = r.nVolume;
    m_nCancelVol = 0;
    m_nDeductVol1 = r.nVolume;
    m_nReportFlag = ORDER_RPT_FILL;
  } else {
    m_nMatchVol = r.nMatched;
    m_nCancelVol = r.nCancelled;
    m_nChangeVol = r.nFurther;
    m_nDeductVol1 = 0;
    m_nReportFlag = ORDER_RPT_ORDER;
  }
}

BOOL COrder::ImportQueryDetailData(const QUILLP_QUERYORDERDETAIL_RECORD& r) {
  if (!r.symbol[0]) return FALSE;
  TakeSymbol(Text(r.symbol));
  m_nTradeType = r.nTradeType;
  m_nOrderType = r.nOrderType;
  TakeDetail(r);
  return TRUE;
}

BOOL COrder::ImportFutOptQueryDetailData(const QUILLP_TFX_QUERYORDERDETAIL_RECORD& r) {
  if (!r.symbol[0]) return FALSE;
  TakeSymbol(Text(r.symbol));
  if (r.name[0]) m_strSymbolName = Text(r.name);
  // Has to come before TakeFutOpt: it resets the second price to 0, and the later call then sets
  // the real one.
  TakeDetail(r);
  m_cTIF = r.nCondition == 'I' || r.nCondition == 'F' ? static_cast<char>(r.nCondition) : 'R';
  TakeFutOpt(r.nTradeType, r.nOffset, Text(r.symbol2), r.nSide2, r.dPrice2);
  return TRUE;
}

BOOL COrder::ImportOrder(const CMatchGroup& group) {
  if (group.fills.empty()) return FALSE;
  *this = group.order;
  return TRUE;
}

BOOL COrder::ImportOrder(const CHolding& h) {
  if (h.m_strSymbol.IsEmpty()) return FALSE;
  TakeSymbol(h.m_strSymbol);
  m_nHoldKind = h.m_nKind;
  m_nOrderType = h.m_nKind == 1 ? 5 : h.m_nKind == 2 ? 6 : 0;
  m_cBS = h.m_nKind == 2 ? 'B' : 'S';
  // The holding's quantity is a 64-bit count and is narrowed to the int volume here, while the
  // figure cells below take it as a double.
  m_nHoldVol = m_nVol = static_cast<int>(h.m_llQuantity);
  m_dHoldCost = h.m_dCost;
  m_dRealised = h.m_dRealised;
  // The kind's five figure cells (cash 0-4, margin 6-10, short 12-16): held
  // before, bought, sold, left, usable; the reports tell only what is held.
  const int base = h.m_nKind == 1 ? 6 : h.m_nKind == 2 ? 12 : 0;
  m_dFigure[base] = m_dFigure[base + 3] = m_dFigure[base + 4] = static_cast<double>(h.m_llQuantity);
  return TRUE;
}

BOOL COrder::ImportOrder(const CCredit& c) {
  if (c.m_strSymbol.IsEmpty()) return FALSE;
  TakeSymbol(c.m_strSymbol);
  // The credit type is used directly as the order type; type 6 gives a sale and the others a
  // purchase.
  m_nOrderType = c.m_nType;
  m_cBS = c.m_nType == 6 ? 'S' : 'B';
  m_nVol = m_nMatchVol = static_cast<int>(c.m_llVolume);
  m_dPrice = m_dMatchPrice = c.m_dPrice;
  m_tCreate = m_tMatch = c.m_tTime;
  m_dFigure[3] = c.m_dAmount1;
  m_dFigure[6] = c.m_dAmount2;
  m_dFigure[10] = c.m_dPreRatio;
  m_strOrderNo = c.m_strOrderNo;
  m_nMatchNo = static_cast<int>(c.m_llMatchNo);
  // Only an entry marked as detail counts as a fill; a summary entry carries no report flag.
  m_nReportFlag = c.m_bDetail ? ORDER_RPT_FILL : 0;
  return TRUE;
}

double COrder::CalcPricePT4HK(CStockKey* pKey, double dPrice, BOOL bBuy) {
  // A price already given is kept. Otherwise the key supplies one fitting the side, and without a
  // key the result is 0.
  if (dPrice > 0) return dPrice;
  return pKey ? COrderUtil::GetFitPrice(pKey, bBuy ? 'B' : 'S') : 0;
}
