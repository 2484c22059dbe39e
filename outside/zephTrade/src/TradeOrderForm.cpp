/*
 * Runs the order entry form of a trade bar: it builds the controls for the bar type, keeps price
 * and volume within the symbol's limits, and turns the entries into an order. The controls hold
 * most of the state, and BuildOrder reads them afresh each time; the symbol codes, the first
 * symbol's pool key and the last order built are kept as members. CreateForm makes the controls
 * before it loads the accounts. Sending posts a new order to the bar's owner, which then owns it.
 * The form is also the price and volume spins' table provider.
 */
#include "TradeOrderForm.h"

#include <cmath>
#include <cstdlib>

#include "DealMgr.h"
#include "OrderUtil.h"
#include "StockMgr2.h"
#include "ZephLog.h"
#include "ZephtButtonTheme.h"
#include "zephStock.h"
#include "TradeTexts.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

bool IsFutOptBar(int nBarType) {
  return nBarType == TRADEBAR_FUTURES || nBarType == TRADEBAR_OPTIONS || nBarType == TRADEBAR_COMBINATION ||
         nBarType == TRADEBAR_SPREAD;
}

// Cuts the market suffix, so 1234.TW gives 1234; an id without a dot comes back whole. FullSymbol
// does the reverse.
CString CodeOf(const CString& id) { return id.Left(id.Find('.') < 0 ? id.GetLength() : id.Find('.')); }

// An item's text: a string id of the region's, or the text itself (0).
struct Item {
  UINT id;
  const char* text;
  int data;
};

const Item kSides[] = {{52450, nullptr, 'B'}, {52451, nullptr, 'S'}};
// The data values go straight into the order. 4 is tested by number in BuildOrder and FillOrder,
// and by the futures text in CTradeFormatUtil, so it cannot be changed here alone.
const Item kPriceTypes[] = {{52452, nullptr, 0}, {52453, nullptr, 4}};
const Item kTifs[] = {{0, "ROD", 'R'}, {0, "IOC", 'I'}, {0, "FOK", 'F'}};
const Item kOffsets[] = {{52454, nullptr, 0}, {52455, nullptr, 1}, {52456, nullptr, 2}, {52457, nullptr, 3}};

// Each row's data, not its position, is what SelData returns and SelectData searches for, so rows
// may be reordered. The first row is the default choice.
template <size_t N>
void Fill(CComboBox& box, const Item (&items)[N]) {
  box.ResetContent();
  for (const Item& it : items)
    box.SetItemData(box.AddString(it.id ? TradeText(it.id) : CString(it.text)), static_cast<DWORD_PTR>(it.data));
  box.SetCurSel(0);
}

const UINT kIdsSend = 52458, kIdsLogin = 52459;

// Credit bits of the service's accounts (AccCreditType): 1 margin buying,
// 2 short selling.
enum { kCreditMargin = 1, kCreditShort = 2 };

}  // namespace

BEGIN_MESSAGE_MAP(CTradeOrderForm, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeOrderForm::CTradeOrderForm(int nBarType) : m_deal(this), m_nBarType(nBarType) {}

// Destroying the window runs OnDestroy, which already releases the key. The second release does
// nothing then, but is needed when a symbol was set on a form whose window was never made.
CTradeOrderForm::~CTradeOrderForm() {
  if (m_hWnd) DestroyWindow();
  ReleaseKey();
}

BOOL CTradeOrderForm::HasForm(int nBarType) {
  switch (nBarType) {
    case TRADEBAR_STOCK:
    case TRADEBAR_ODD_INTRADAY:
    case TRADEBAR_EMERGING:
    case TRADEBAR_FUTURES:
    case TRADEBAR_OPTIONS:
    case TRADEBAR_COMBINATION:
    case TRADEBAR_SPREAD: return TRUE;
    default: return FALSE;
  }
}

// Stock and intraday odd lots share kind 0; FillTradeTypes tells them apart by trade type.
int CTradeOrderForm::GetDealKind() const {
  switch (m_nBarType) {
    case TRADEBAR_FUTURES: return 1;
    case TRADEBAR_OPTIONS: return 2;
    case TRADEBAR_COMBINATION: return 3;
    case TRADEBAR_SPREAD: return 6;
    case TRADEBAR_EMERGING: return 5;
    default: return 0;
  }
}

// The controls must exist before LoadAccounts, which returns at once without an account box. The
// service id is stored even when the call fails.
BOOL CTradeOrderForm::CreateForm(CWnd* pBar, const CRect& rc, LPCSTR lpszTSID) {
  m_strTSID = lpszTSID ? lpszTSID : "";
  if (!pBar || !HasForm(m_nBarType)) return FALSE;
  if (!CreateEx(WS_EX_CONTROLPARENT, NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, pBar, 1200)) {
    Log()(8).Write("CTradeOrderForm::CreateForm - the form's window is not made");
    return FALSE;
  }
  MakeControls();
  LoadAccounts();
  return TRUE;
}

void CTradeOrderForm::MakeControls() {
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  const DWORD list = child | CBS_DROPDOWNLIST | WS_VSCROLL;
  const int h = 22, y1 = 2, y2 = 28;
  int x = 4;
  // Hands out the next rectangle in a row and moves x past it with a gap of 4: from x = 4, a width
  // of 150 gives 4 to 154 and leaves x at 158. Each call has this effect, so the Create calls must
  // stay in display order.
  auto at = [&](int y, int w) {
    CRect r(x, y, x + w, y + h);
    x += w + 4;
    return r;
  };
  // Creation order is also the tab order.
  m_account.Create(list, at(y1, 150), this, IDC_ACCOUNT);
  // An option series' code is longer than a stock's.
  const int symbolWidth = IsTwoLeg() ? 120 : 90;
  m_symbol.Create(child | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, at(y1, symbolWidth), this, IDC_SYMBOL);
  m_side.Create(list, at(y1, 64), this, IDC_SIDE);
  // A two-leg order's second leg and its side follow the first's.
  if (IsTwoLeg()) {
    m_symbol2.Create(child | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, at(y1, symbolWidth), this, IDC_SYMBOL2);
    m_side2.Create(list, at(y1, 64), this, IDC_SIDE2);
  }
  m_tradeType.Create(list, at(y1, 86), this, IDC_TRADETYPE);
  // Futures and options take an offset where securities take an order type.
  if (IsFutOptBar(m_nBarType)) m_offset.Create(list, at(y1, 64), this, IDC_OFFSET);
  else m_orderType.Create(list, at(y1, 64), this, IDC_ORDERTYPE);
  x = 4;
  m_priceType.Create(list, at(y2, 64), this, IDC_PRICETYPE);
  m_price.Create(child | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT, at(y2, 80), this, IDC_PRICE);
  // Takes back the gap so that the spin touches its edit: the price box ends at 152, x stands at
  // 156, and the spin starts at 152.
  x -= 4;
  m_priceSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, at(y2, 16), this, IDC_PRICESPIN);
  m_vol.Create(child | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT | ES_NUMBER, at(y2, 60), this, IDC_VOL);
  x -= 4;
  m_volSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, at(y2, 16), this, IDC_VOLSPIN);
  m_tif.Create(list, at(y2, 64), this, IDC_TIF);
  m_send.Create(TradeText(kIdsSend), child | BS_DEFPUSHBUTTON, at(y2, 70), this, IDC_SEND);

  Fill(m_side, kSides);
  // Only two-leg bars have this box. It starts on the sell row, opposite to the first leg's buy.
  if (m_side2.GetSafeHwnd()) {
    Fill(m_side2, kSides);
    m_side2.SetCurSel(1);
  }
  Fill(m_priceType, kPriceTypes);
  Fill(m_tif, kTifs);
  if (m_offset.GetSafeHwnd()) Fill(m_offset, kOffsets);
  FillTradeTypes();
  FillOrderTypes();
  m_priceSpin.SetBuddy(&m_price);
  m_priceSpin.SetTableProvider(this);
  m_priceSpin.SetTableKind(SPIN_TABLE_PRICE);
  m_volSpin.SetBuddy(&m_vol);
  m_volSpin.SetTableProvider(this);
  m_volSpin.SetTableKind(SPIN_TABLE_VOLUME);
  m_volSpin.SetDecimalPlaces(0);
  // Comes after the lists are filled, because the volume limit is taken from an order built from
  // their selections. The starting volume of 1 is set once the range is in place.
  ApplyRanges();
  m_volSpin.SetValue(1);
  // The second leg, offset and order type boxes exist only on some bars, hence the window test in
  // the loop.
  for (CWnd* w : {static_cast<CWnd*>(&m_account), static_cast<CWnd*>(&m_symbol), static_cast<CWnd*>(&m_side),
                  static_cast<CWnd*>(&m_tradeType), static_cast<CWnd*>(&m_orderType),
                  static_cast<CWnd*>(&m_priceType), static_cast<CWnd*>(&m_price), static_cast<CWnd*>(&m_vol),
                  static_cast<CWnd*>(&m_tif), static_cast<CWnd*>(&m_send), static_cast<CWnd*>(&m_offset),
                  static_cast<CWnd*>(&m_symbol2), static_cast<CWnd*>(&m_side2)})
    if (w->GetSafeHwnd()) w->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
}

// The row data becomes the order's trade type. Type 11 is offered on both the stock and the
// intraday odd lot bar.
void CTradeOrderForm::FillTradeTypes() {
  m_tradeType.ResetContent();
  auto add = [&](UINT nText, int type) { m_tradeType.SetItemData(m_tradeType.AddString(TradeText(nText)), type); };
  switch (m_nBarType) {
    case TRADEBAR_STOCK:
      add(52460, 0);
      add(52461, 1);
      add(52462, 2);
      add(52463, 11);
      break;
    case TRADEBAR_ODD_INTRADAY: add(52463, 11); break;
    case TRADEBAR_EMERGING: add(52464, 9); break;
    case TRADEBAR_FUTURES: add(52465, 5); break;
    case TRADEBAR_OPTIONS: add(52466, 6); break;
    case TRADEBAR_COMBINATION: add(52467, 8); break;
    case TRADEBAR_SPREAD: add(52477, 10); break;
    default: break;
  }
  m_tradeType.SetCurSel(0);
}

void CTradeOrderForm::FillOrderTypes() {
  if (!m_orderType.GetSafeHwnd()) return;
  // The choice is remembered by its data, since the rows may change. If type 5 was chosen and the
  // margin bit is now gone, SelectData finds no match and row 0 stays selected.
  const int before = SelData(IDC_ORDERTYPE, 0);
  m_orderType.ResetContent();
  m_orderType.SetItemData(m_orderType.AddString(TradeText(52468)), 0);
  // The credit kinds only where the accounts trade on credit.
  if (m_nBarType == TRADEBAR_STOCK) {
    if (m_nCreditType & kCreditMargin) m_orderType.SetItemData(m_orderType.AddString(TradeText(52469)), 5);
    if (m_nCreditType & kCreditShort) m_orderType.SetItemData(m_orderType.AddString(TradeText(52470)), 6);
  }
  m_orderType.SetCurSel(0);
  SelectData(IDC_ORDERTYPE, before);
}

void CTradeOrderForm::SetCreditType(int nCreditType, int nFlag) {
  m_nCreditType = nCreditType;
  m_nCreditFlag = nFlag;
  FillOrderTypes();
}

// Rebuilds the account list and selects again the account of m_current, the last order built or
// filled in. The send button's caption is also set only here, so this must run again after a login
// or logout.
void CTradeOrderForm::LoadAccounts() {
  if (!m_account.GetSafeHwnd()) return;
  const CString before = m_current.m_strAccount;
  m_account.ResetContent();
  CTradeServiceZepht* s = m_strTSID.IsEmpty() ? nullptr : DealMgr()->GetTradeService(m_strTSID);
  const int kind = IsFutOptBar(m_nBarType) ? 2 : 1;
  for (int i = 0; s && i < s->GetAccountCount(); ++i) {
    const CTradeAccountZepht* a = s->GetAccount(i);
    if (!a || a->nKind != kind) continue;
    const int row = m_account.AddString(a->strBranch.IsEmpty() ? a->strID : a->strBranch + "-" + a->strID);
    // The data is the index in the service's full list, not the row. With account kinds 1, 2, 1 on
    // a stock bar, rows 0 and 1 carry 0 and 2; BuildOrder looks accounts up by that index.
    m_account.SetItemData(row, static_cast<DWORD_PTR>(i));
  }
  m_account.SetCurSel(0);
  for (int i = 0; i < m_account.GetCount(); ++i) {
    const CTradeAccountZepht* a = s ? s->GetAccount(static_cast<int>(m_account.GetItemData(i))) : nullptr;
    if (a && a->strID == before) m_account.SetCurSel(i);
  }
  // Logged out, the button is the way to the service's login.
  if (m_send.GetSafeHwnd()) {
    const CString caption = TradeText(IsServiceUp() ? kIdsSend : kIdsLogin);
    CString now;
    m_send.GetWindowText(now);
    if (now != caption) m_send.SetWindowText(caption);
  }
}

BOOL CTradeOrderForm::IsServiceUp() const {
  return !m_strTSID.IsEmpty() && DealMgr()->IsTradeLogin(m_strTSID);
}

// The login command is the first login id plus the service's position in the deal manager's list,
// so that order and the command range must agree. The command is posted, so TRUE means it was
// queued, not that the login succeeded.
BOOL CTradeOrderForm::AskLogin() {
  CWnd* bar = GetParent();
  CWnd* owner = bar ? bar->GetOwner() : nullptr;
  int index = -1;
  for (int i = 0; i < DealMgr()->GetServiceCount() && index < 0; ++i)
    if (DealMgr()->Index2TSID(i) == m_strTSID) index = i;
  if (!owner || !owner->GetSafeHwnd() || index < 0) {
    Log()(8).Write("CTradeOrderForm::AskLogin - no owner or no service %s", (LPCSTR)m_strTSID);
    return FALSE;
  }
  return owner->PostMessage(WM_COMMAND, MAKEWPARAM(ID_TRADE_LOGIN_FIRST + index, 0), 0);
}

int CTradeOrderForm::GetAccountCount() const { return m_account.GetSafeHwnd() ? m_account.GetCount() : 0; }

// A box this bar type does not have, or one with no selection, gives nDefault. BuildOrder relies
// on this to read every bar type with the same code.
int CTradeOrderForm::SelData(int nID, int nDefault) const {
  CComboBox* box = static_cast<CComboBox*>(GetDlgItem(nID));
  const int sel = box ? box->GetCurSel() : CB_ERR;
  return sel == CB_ERR ? nDefault : static_cast<int>(box->GetItemData(sel));
}

// Data that no row carries leaves the selection as it was. SetCurSel sends no CBN_SELCHANGE, so
// the handling in OnCommand does not run and callers must set any dependent price themselves.
void CTradeOrderForm::SelectData(int nID, int nData) {
  CComboBox* box = static_cast<CComboBox*>(GetDlgItem(nID));
  for (int i = 0; box && i < box->GetCount(); ++i)
    if (static_cast<int>(box->GetItemData(i)) == nData) box->SetCurSel(i);
}

// The pool entry is given back by name, so this must run while m_strSymbol still holds the symbol
// the key was taken for. Clearing the pointer makes a repeated call harmless.
void CTradeOrderForm::ReleaseKey() {
  if (m_pKey) StockMgr()->DelPoolStockKey(m_strSymbol);
  m_pKey = nullptr;
}

CString CTradeOrderForm::FullSymbol(LPCSTR lpszSymbol) const {
  CString id = lpszSymbol ? lpszSymbol : "";
  id.Trim();
  id.MakeUpper();
  if (!id.IsEmpty() && id.Find('.') < 0) id += IsFutOptBar(m_nBarType) ? ".TF" : m_nBarType == TRADEBAR_EMERGING ? ".TWO" : ".TW";
  return id;
}

BOOL CTradeOrderForm::SetSymbol(LPCSTR lpszSymbol) {
  const CString id = FullSymbol(lpszSymbol);
  // Setting the same symbol again changes nothing, which keeps a typed price: SendCurrentOrder
  // always passes through here, and the code below would replace that price with the fit price. A
  // symbol that was not found has no key and is looked up again.
  if (id == m_strSymbol && m_pKey) return TRUE;
  // Must come before m_strSymbol changes, or the wrong pool entry would be given back.
  ReleaseKey();
  m_strSymbol = id;
  m_pKey = id.IsEmpty() ? nullptr : StockMgr()->AddPoolStockKey(id);
  if (m_symbol.GetSafeHwnd()) {
    CString shown;
    m_symbol.GetWindowText(shown);
    const CString code = CodeOf(id);
    // The edit is left alone if it already shows the code or the full id, in either case of
    // letters.
    if (shown.CompareNoCase(code) != 0 && shown.CompareNoCase(id) != 0) m_symbol.SetWindowText(code);
  }
  // The new symbol's range goes in before its fit price, which would otherwise meet the last
  // symbol's limits.
  ApplyRanges();
  if (!m_pKey) {
    if (!id.IsEmpty()) Log()(16).Write("CTradeOrderForm::SetSymbol - %s is not known", (LPCSTR)id);
    return FALSE;
  }
  // A two-leg order's price is its net price (premium or spread), not one leg's.
  const double fit = IsTwoLeg() ? 0 : COrderUtil::GetFitPrice(m_pKey, static_cast<char>(SelData(IDC_SIDE, 'B')));
  if (fit > 0) m_priceSpin.SetValue(fit);
  return TRUE;
}

void CTradeOrderForm::ApplyRanges() {
  if (!m_priceSpin.GetSafeHwnd()) return;
  double up = 0, down = 0;
  const int base = m_pKey ? StockMgr()->GetDecimalBase(m_pKey) : 100;
  // The base is the number of price units in 1: a base of 100 gives a tick of 0.01 and two
  // decimals, 10 gives 0.1 and one. Without a key, 100 is assumed.
  const double tick = base > 0 ? 1.0 / base : 0.01;
  if (IsTwoLeg()) {
    // The net premium of two legs: either sign, within the first leg's range.
    const double span = m_pKey && StockMgr()->GetProdUpDowmLimit(m_pKey, up, down) && down <= up ? up : 99999;
    // An upper limit of 110 gives a range from -110 to 110.
    m_priceSpin.SetRangeAndDelta(-span, span, tick);
  } else if (m_pKey && StockMgr()->GetProdUpDowmLimit(m_pKey, up, down) && down <= up) {
    m_priceSpin.SetRangeAndDelta(down, up, tick);
  } else {
    m_priceSpin.SetRangeAndDelta(0, 99999, tick);
  }
  m_priceSpin.SetDecimalPlaces(base >= 100 ? 2 : base >= 10 ? 1 : 0);
  // The largest volume depends on the order, so one is built from the present selections just to
  // ask it. This is why a change of side or trade type calls ApplyRanges again.
  COrder probe;
  BuildOrder(probe);
  m_volSpin.SetRangeAndDelta(1, probe.GetMaxVol(m_pKey), 1);
}

void CTradeOrderForm::SetSide(char cBS) {
  SelectData(IDC_SIDE, cBS == 'S' ? 'S' : 'B');
}

void CTradeOrderForm::SetPrice(double dPrice) {
  if (m_priceSpin.GetSafeHwnd()) m_priceSpin.SetValue(dPrice);
}

void CTradeOrderForm::SetVolume(int nUnits) {
  if (m_volSpin.GetSafeHwnd()) m_volSpin.SetValue(nUnits);
}

// Starts from an empty order, so nothing of an earlier one remains. The result is FALSE only when
// there is no symbol; the other fields are filled in either way, which lets ApplyRanges and
// FillOrder use a probe order before a symbol is set.
BOOL CTradeOrderForm::BuildOrder(COrder& order) const {
  order = COrder();
  order.m_nDealKind = GetDealKind();
  order.m_nTradeType = SelData(IDC_TRADETYPE, 0);
  order.m_strTSID = m_strTSID;
  order.m_strSymbolID = m_strSymbol;
  order.m_cBS = static_cast<char>(SelData(IDC_SIDE, 'B'));
  if (IsTwoLeg()) {
    // The order's side is the second leg's.
    order.m_strSymbolID2 = m_strSymbol2;
    // The first leg's side must be saved before m_cBS is overwritten. FillOrder reads it back from
    // m_cBS1.
    order.m_cBS1 = order.m_cBS;
    order.m_cBS2 = static_cast<char>(SelData(IDC_SIDE2, 'S'));
    order.m_cBS = order.m_cBS2;
  }
  order.m_nOrderType = IsFutOptBar(m_nBarType) ? 0 : SelData(IDC_ORDERTYPE, 0);
  order.m_nPriceType = SelData(IDC_PRICETYPE, 0);
  order.m_cTIF = static_cast<char>(SelData(IDC_TIF, 'R'));
  order.m_nOffset = IsFutOptBar(m_nBarType) ? SelData(IDC_OFFSET, 0) : 0;
  if (m_pKey) {
    m_pKey->GetName(order.m_strSymbolName);
    const int base = StockMgr()->GetDecimalBase(m_pKey);
    order.m_nPriceDecimal = base >= 100 ? 2 : base >= 10 ? 1 : 0;
  }
  // Price type 4 sends 0 with flag 1, whatever the price box shows.
  if (m_price.GetSafeHwnd()) order.m_dPrice = order.m_nPriceType == 4 ? 0 : m_priceSpin.GetValue();
  order.m_nPriceFlag = order.m_nPriceType == 4 ? 1 : 0;
  // The volume spin counts units: lots for whole lots, else shares or contracts.
  const double units = m_vol.GetSafeHwnd() ? m_volSpin.GetValue() : 0;
  // The unit is asked of this order after its deal kind and trade type are set. With a unit of
  // 1000, a spin value of 3 gives a volume of 3000.
  order.m_nVol = static_cast<int>(std::llround(units)) * order.GetVolUnit(m_pKey);
  CTradeServiceZepht* s = m_strTSID.IsEmpty() ? nullptr : DealMgr()->GetTradeService(m_strTSID);
  const int sel = m_account.GetSafeHwnd() ? m_account.GetCurSel() : CB_ERR;
  // With no service or no selected account, the account fields stay empty and the order is still
  // built.
  const CTradeAccountZepht* a = s && sel != CB_ERR ? s->GetAccount(static_cast<int>(m_account.GetItemData(sel))) : nullptr;
  if (a) {
    order.m_strAccount = a->strID;
    order.m_strBranch = a->strBranch;
    order.m_strAccountName = a->strName;
    order.m_nAccountKind = a->nKind;
  }
  return !order.m_strSymbolID.IsEmpty();
}

const COrder& CTradeOrderForm::GetCurrentOrder() {
  BuildOrder(m_current);
  return m_current;
}

// Loads an order into the controls. The symbol goes first because SetSymbol may write a fit price,
// which the order's own price must then replace; the volume goes last because its unit depends on
// the symbol and trade type chosen above.
void CTradeOrderForm::FillOrder(const COrder& order, int, BOOL bPriceFlag) {
  if (!order.m_strSymbolID.IsEmpty()) {
    CString code = order.m_strSymbolID;
    // Written here because SetSymbol returns early for the symbol already held and would leave
    // half-typed text in the edit.
    if (m_symbol.GetSafeHwnd()) m_symbol.SetWindowText(code.Left(code.Find('.') < 0 ? code.GetLength() : code.Find('.')));
    SetSymbol(order.m_strSymbolID);
  }
  // In a two-leg order m_cBS carries the second leg's side, so the first box takes m_cBS1 and uses
  // m_cBS only if that names no side.
  const char side = IsTwoLeg() && (order.m_cBS1 == 'B' || order.m_cBS1 == 'S') ? order.m_cBS1 : order.m_cBS;
  if (side == 'B' || side == 'S') SetSide(side);
  if (IsTwoLeg()) {
    m_strSymbol2 = FullSymbol(order.m_strSymbolID2);
    if (m_symbol2.GetSafeHwnd()) m_symbol2.SetWindowText(CodeOf(m_strSymbol2));
    if (order.m_cBS2 == 'B' || order.m_cBS2 == 'S') SelectData(IDC_SIDE2, order.m_cBS2);
  }
  SelectData(IDC_TRADETYPE, order.m_nTradeType);
  // An order that names a closing, day-trade or automatic offset (an open
  // position's closing order) shows it; one that names none keeps the form's.
  if (m_offset.GetSafeHwnd() && order.m_nOffset >= 1 && order.m_nOffset <= 3) SelectData(IDC_OFFSET, order.m_nOffset);
  if (!order.m_strAccount.IsEmpty()) {
    // LoadAccounts selects by m_current's account, so it is set first. An account not in the list
    // leaves the first row selected.
    m_current.m_strAccount = order.m_strAccount;
    LoadAccounts();
  }
  if (order.m_nPriceType == 4) {
    SelectData(IDC_PRICETYPE, 4);
  } else if (bPriceFlag && (order.m_dPrice > 0 || (IsTwoLeg() && order.m_dPrice != 0))) {
    SelectData(IDC_PRICETYPE, 0);
    SetPrice(order.m_dPrice);
  } else if (m_pKey && !IsTwoLeg()) {
    // Reached when the caller does not want the order's price or the order has none. A net price
    // of a two-leg order has no fit price, so that box is left unchanged.
    const double fit = COrderUtil::GetFitPrice(m_pKey, static_cast<char>(SelData(IDC_SIDE, 'B')));
    if (fit > 0) SetPrice(fit);
  }
  if (order.m_nVol > 0) {
    COrder probe;
    BuildOrder(probe);
    const int unit = probe.GetVolUnit(m_pKey);
    // The reverse of BuildOrder's step: a volume of 3000 with a unit of 1000 shows as 3.
    SetVolume(unit > 0 ? order.m_nVol / unit : order.m_nVol);
  }
}

double CTradeOrderForm::GetSpinValue(int, int nSteps, CTableNumSpinCtrl* pSpin, double dValue) {
  if (!pSpin) return 0;
  // Rounds before stepping, so 2.4 and one step up give 3. The range is not applied here.
  if (pSpin->ResolveTableKind() == SPIN_TABLE_VOLUME) return std::floor(dValue + 0.5) + nSteps;
  if (!m_pKey || nSteps == 0) return 0;
  const int base = StockMgr()->GetDecimalBase(m_pKey);
  if (base <= 0) return 0;
  // A net premium steps by the price's unit on either side of 0.
  if (IsTwoLeg()) return dValue + static_cast<double>(nSteps) / base;
  // Finds the grid price nearest to the value; the test below treats a gap of up to half a price
  // unit as being on the grid, which absorbs rounding in the double.
  double p = StockMgr()->FindNearestPrice(m_pKey, dValue, 0);
  // Off the grid, the first step lands on the grid in its direction.
  if (std::fabs(p - dValue) * base > 0.5) {
    p = StockMgr()->FindNearestPrice(m_pKey, dValue, nSteps > 0 ? 1 : -1);
    // Landing on the grid has used up one step. On a grid of 0.05 with base 100, 50.02 and two
    // steps up land on 50.05 with one step left, and the loop below then gives 50.10.
    nSteps += nSteps > 0 ? -1 : 1;
  }
  // One unit of the price's scale past the grid price, then the grid in that direction.
  const double unit = 1.0 / base;
  // The added unit moves the search off the present grid price, which could otherwise be found
  // again. At most one of the two loops runs, as nSteps has one sign.
  for (; nSteps > 0; --nSteps) p = StockMgr()->FindNearestPrice(m_pKey, p + unit, 1);
  for (; nSteps < 0; ++nSteps) p = StockMgr()->FindNearestPrice(m_pKey, p - unit, -1);
  return p;
}

BOOL CTradeOrderForm::SendCurrentOrder() {
  CWnd* bar = GetParent();
  CWnd* owner = bar ? bar->GetOwner() : nullptr;
  if (!owner || !owner->GetSafeHwnd()) {
    Log()(8).Write("CTradeOrderForm::SendCurrentOrder - the bar has no owner to send to");
    return FALSE;
  }
  // The symbol as typed, even when the edit kept the focus.
  CString typed;
  m_symbol.GetWindowText(typed);
  // Enter sends without the focus leaving the edit, so the kill-focus handling in OnCommand may
  // not have run for the text just typed.
  SetSymbol(typed);
  if (m_symbol2.GetSafeHwnd()) {
    m_symbol2.GetWindowText(typed);
    // The second leg is kept as text only; no pool key is taken for it.
    m_strSymbol2 = FullSymbol(typed);
  }
  auto* order = new COrder;
  BuildOrder(*order);
  // Copied before posting, because the receiver owns the order from then on and may already have
  // deleted it. Only a failed post leaves it to be deleted here.
  m_current = *order;
  const int code = m_nListMode == 1 ? -2 : -1;
  if (!owner->PostMessage(WM_TRADE_ACTION, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(order))) {
    delete order;
    Log()(8).Write("CTradeOrderForm::SendCurrentOrder - the order is not posted");
    return FALSE;
  }
  return TRUE;
}

BOOL CTradeOrderForm::PreTranslateMessage(MSG* pMsg) {
  // Enter sends once per press: a held key's repeats send nothing more.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // Bit 30 of lParam is set when the key was already down, which marks a repeat. Repeats are
    // still swallowed, so the focused control never sees Enter.
    if (!(pMsg->lParam & (1 << 30))) SendCurrentOrder();
    return TRUE;
  }
  if (pMsg->message == WM_CHAR && pMsg->wParam == '\r') return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CTradeOrderForm::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_SEND && code == BN_CLICKED) {
    if (IsServiceUp()) SendCurrentOrder();
    else AskLogin();
    return TRUE;
  }
  if (id == IDC_SYMBOL2 && code == EN_KILLFOCUS) {
    CString typed;
    m_symbol2.GetWindowText(typed);
    m_strSymbol2 = FullSymbol(typed);
    return TRUE;
  }
  if (id == IDC_SYMBOL && code == EN_KILLFOCUS) {
    CString typed;
    m_symbol.GetWindowText(typed);
    SetSymbol(typed);
    return TRUE;
  }
  if ((id == IDC_SIDE || id == IDC_TRADETYPE) && code == CBN_SELCHANGE) {
    // SetCurSel in code does not lead here; only the user's own choice does. A new side on a
    // single-leg bar also replaces the price with that side's fit price.
    ApplyRanges();
    if (id == IDC_SIDE && m_pKey && !IsTwoLeg()) {
      const double fit = COrderUtil::GetFitPrice(m_pKey, static_cast<char>(SelData(IDC_SIDE, 'B')));
      if (fit > 0) SetPrice(fit);
    }
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CTradeOrderForm::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, CZephtButtonTheme::clrBack2);
  return TRUE;
}

// Releases the key while the form object is still whole; the destructor's own call then finds
// none.
void CTradeOrderForm::OnDestroy() {
  ReleaseKey();
  CWnd::OnDestroy();
}
