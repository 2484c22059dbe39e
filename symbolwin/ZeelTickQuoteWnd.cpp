/*
 * Turns a double click on a tradable quote cell into an order, sent to the parent of the compact
 * strip, and shows the order cursor where such a click could work. A click passes the hit test,
 * the connection and field checks and the search for trade ids before the COrder is filled and
 * sent. The cursor follows the same path up to the ids. The derived compact table draws its cells
 * over a gradient and tells its container how high it wants to be.
 */
#include "ZeelTickQuoteWnd.h"

#include "TickOwnerWalk.h"

#include <Order.h>
#include <OrderUtil.h>
#include <zephStock.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <DealMgr.h>
#include <TradeSvcInfo.h>
#include <VeltProxy.h>

#include "LoginState.h"
#include "MgrBase.h"
#include "TradeSvcSettings.h"
#include "DrawHelpers.h"
#include "TradeUtil.h"

namespace {

// The buffer starts zeroed, so a call that succeeds without writing a code still counts as none.
BOOL HasTradeCode(LPCSTR lpszID) {
  char out[20] = {};
  return VeltGetTradeID(lpszID, out) && out[0];
}

// Prefers the read id and falls back to the plain id when that fails or is empty. The key must not
// be null.
CString OrderSymbolOf(CStockKey* pKey) {
  CString strID;
  if (!pKey->GetReadID(strID) || strID.IsEmpty()) pKey->GetID(strID);
  return strID;
}

}  // namespace

IMPLEMENT_DYNCREATE(CZeelTickQuoteWnd, CTickQuoteWnd)
IMPLEMENT_DYNCREATE(CMiniLumoQuoteWnd, CZeelTickQuoteWnd)

BEGIN_MESSAGE_MAP(CZeelTickQuoteWnd, CTickQuoteWnd)
  ON_WM_LBUTTONDBLCLK()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMiniLumoQuoteWnd, CZeelTickQuoteWnd)
  ON_MESSAGE(WM_USER + 517, OnDataReset)
END_MESSAGE_MAP()

void RegisterZeelTickQuoteClasses() {
  (void)RUNTIME_CLASS(CZeelTickQuoteWnd);
  (void)RUNTIME_CLASS(CMiniLumoQuoteWnd);
}

CStockKey* CZeelTickQuoteWnd::GetStockKey() { return OwnerStockKeyOf(GetOwnerPane()); }

CDC* CZeelTickQuoteWnd::GetMemDC(int cx, int cy, BOOL bRecreate) { return OwnerMemDCOf(GetOwnerPane(), cx, cy, bRecreate); }

void CZeelTickQuoteWnd::OnSymbolChange() {
  if (CStockKey* pKey = GetStockKey()) {
    // The key updates its ticks and quote before the base class reacts to the new symbol.
    pKey->UpdateTick(1, 0, 0);
    pKey->UpdateQuote();
  }
  CTickQuoteWnd::OnSymbolChange();
  InvalidateIfAlive();
}

BOOL CZeelTickQuoteWnd::IsTradableField(int f) {
  return (f >= 6 && f <= 11) || (f >= 17 && f <= 21) || (f >= 27 && f <= 31) || f == 44 || (f >= 48 && f <= 50) ||
         (f >= 82 && f <= 85) || f == 143 || f == 170 || f == 171 || (f >= 226 && f <= 228);
}

// Field 7 gives 'B', field 29 'S', and field 10, tradable but without a side, 'N'. A field that is
// not tradable also gives 'N', so test IsTradableField first.
char CZeelTickQuoteWnd::GetFieldSide(int f) {
  if ((f >= 6 && f <= 9) || (f >= 17 && f <= 21) || f == 48 || f == 49 || f == 226 || f == 228) return 'B';
  if ((f >= 27 && f <= 31) || f == 50 || f == 227) return 'S';
  return 'N';
}

// All checks come before the first write, so a FALSE result leaves the order untouched.
BOOL CZeelTickQuoteWnd::FillOrderFor(CStockKey* pKey, int nField, COrder* pOrder) {
  if (!pKey || !pOrder || !IsTradableField(nField)) return FALSE;
  const int nKind = CTradeUtil::ConvertTradeKind(pKey->GetSymbolType(), pKey->GetSubType());
  if (nKind == 99) return FALSE;
  const CString strID = OrderSymbolOf(pKey);
  // A "--" cell falls back to the last trade, then the reference price.
  double dPrice = -2147483648.0;
  // The first usable text wins: if field 27 shows "--" and field 48 shows 101.5, the price is
  // 101.5. If none of the three has a text, dPrice keeps its starting value, which marks a missing
  // price.
  for (int f : {nField, 48, 6}) {
    CString text;
    pKey->GetFieldString(f, text);
    if (text != "--" && !text.IsEmpty()) {
      dPrice = std::atof(text);
      break;
    }
  }
  // Fields 226 to 228 are the odd-lot cells. For kind 0, field 226 gives trade type 1 and volume
  // 1, while field 7 gives type 0 and volume 1000.
  const BOOL bOdd = nField >= 226 && nField <= 228;
  const char cSide = GetFieldSide(nField);
  pOrder->m_strSymbolID = strID;
  pOrder->m_nDealKind = nKind;
  // 'N' is passed on unchanged; a real side is converted for the trade kind.
  pOrder->m_cBS = cSide == 'N' ? 'N' : COrderUtil::GetTradeSetBS(nKind, cSide);
  pOrder->m_dPrice = dPrice;
  pOrder->m_cTIF = 'R';
  pOrder->m_nTradeType = bOdd ? 1 : 0;
  // The trading unit: shares for an odd lot, 1000 for a whole lot of stock, 1 for the contract kinds.
  pOrder->m_nVol = nKind == 0 ? (bOdd ? 1 : 1000) : (nKind == 1 || nKind == 2 || nKind == 3 || nKind == 5 || nKind == 6) ? 1 : 0;
  return TRUE;
}

BOOL CZeelTickQuoteWnd::IsQuoteConnected() {
  CMgrBase* pVelt = GetMgrVelt();
  // Without a manager the state is 0, which counts as not connected.
  const int state = pVelt ? pVelt->GetConnState() : 0;
  return state == 2 || state == 3;
}

// Gives one id for a plain symbol and two for a spread. The last check can fail after the ids are
// set, so go by the result and not by the strings.
BOOL CZeelTickQuoteWnd::ResolveTradeIDs(CStockKey* pKey, CString& strID1, CString& strID2) {
  strID1.Empty();
  strID2.Empty();
  const CString tsid = CDealMgr::GetActServiceTSID();
  if (!pKey || tsid.IsEmpty() || !DealMgr()) return FALSE;
  CString strID;
  pKey->GetID(strID);
  const int dot = strID.Find('.');
  // The market is what follows the first dot: "1234.TW" gives "TW". An id without a dot gives an
  // empty market, which matches nothing below.
  const CString market = dot < 0 ? CString() : strID.Mid(dot + 1);
  CTypedPtrArray<CPtrArray, CMarketInfo*> markets;
  DealMgr()->GetSupportMarket(tsid, markets);
  BOOL bMarket = FALSE;
  // The loop does not stop at a match, because the entries belong to this method and each must be
  // deleted.
  for (INT_PTR i = 0; i < markets.GetSize(); i++) {
    bMarket = bMarket || (markets[i] && !market.IsEmpty() && markets[i]->strMarketID.CompareNoCase(market) == 0);
    delete markets[i];
  }
  if (!bMarket) return FALSE;
  // The trading proxy knows the program's ids; the order names the symbol as the key reads it.
  if (HasTradeCode(strID)) {
    strID1 = OrderSymbolOf(pKey);
  } else {
    // A futures spread trades as its two legs.
    CString leg1, leg2;
    // Both legs need a trade code; one alone is not enough.
    if (!COrderUtil::FutureMID2TwoID(strID, leg1, leg2) || !HasTradeCode(leg1) || !HasTradeCode(leg2)) return FALSE;
    strID1 = leg1;
    strID2 = leg2;
  }
  return DealMgr()->IsSupportedTradeSymbolType(tsid, pKey->GetSymbolType());
}

BOOL CZeelTickQuoteWnd::PrepareOrder(CStockKey* pKey, int nField, COrder* pOrder) {
  if (!pKey || !pOrder || !IsQuoteConnected() || !IsTradableField(nField)) return FALSE;
  CString id1, id2;
  if (!ResolveTradeIDs(pKey, id1, id2) || !FillOrderFor(pKey, nField, pOrder)) return FALSE;
  // Replaces the id FillOrderFor has set, since a spread must be named by its two legs. The second
  // id is empty for other symbols.
  pOrder->m_strSymbolID = id1;
  pOrder->m_strSymbolID2 = id2;
  const BOOL bWholeUnits = !(nField >= 226 && nField <= 228);
  // The service's settings are optional: without them the order keeps the values from
  // FillOrderFor.
  if (CTradeSvcSettings* settings = GetTradeSvcSettings(CDealMgr::GetActServiceTSID()))
    settings->FillOrderActionInfo(pOrder, bWholeUnits);
  return TRUE;
}

// Runs for each cursor message, so the cheap tests stand first and the market search is reached
// only over a tradable cell while connected. The ids found are not used.
BOOL CZeelTickQuoteWnd::IsTradableCellUnderCursor(CPoint ptClient) {
  const int nField = HitTestAreas(GetHitAreas(), ptClient);
  CString id1, id2;
  return nField && IsQuoteConnected() && IsTradableField(nField) && ResolveTradeIDs(GetStockKey(), id1, id2);
}

BOOL CZeelTickQuoteWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // WM_SETCURSOR carries no coordinates, so the position is asked for and converted to client
  // coordinates.
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  HCURSOR hOrder = IsTradableCellUnderCursor(pt) ? ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kOrderCursor)) : NULL;
  ::SetCursor(hOrder ? hOrder : ::LoadCursorA(NULL, IDC_ARROW));
  // TRUE ends the cursor handling, so the arrow or order cursor set here stays.
  return TRUE;
}

void CZeelTickQuoteWnd::OnLButtonDblClk(UINT, CPoint point) {
  // The order goes to the parent of the compact strip this table sits in.
  ITickChildOwner* pOwner = FindTickChildOwner(GetOwnerPane());
  // In a tick pane there is no strip, so the double click does nothing.
  auto* pStrip = pOwner && !pOwner->IsTickPaneOwner() ? dynamic_cast<CWnd*>(pOwner) : nullptr;
  CWnd* pReceiver = pStrip && pStrip->GetSafeHwnd() ? pStrip->GetParent() : nullptr;
  if (!pReceiver) return;
  const int nField = HitTestAreas(GetHitAreas(), point);
  auto order = std::make_unique<COrder>();
  if (!nField || !PrepareOrder(GetStockKey(), nField, order.get())) return;
  // SendMessage waits for the receiver, and the order is deleted on return. The receiver must copy
  // what it wants to keep.
  pReceiver->SendMessage(kMsgOrder, kOrderFromQuote, reinterpret_cast<LPARAM>(order.get()));
}

// The result is a height, used as such by the container's split layout: 12 cells at a row height
// of 16 give 16 * 6 + 5 = 101. A symbol type outside 0 to 41 counts as 6 cells.
int CMiniLumoQuoteWnd::GetPreferredWidth(CDC* pDC) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 5;
  const int rowH = std::max(GetCharHeight(pDC, 1, FALSE, TRUE), GetCharHeight(pDC, 0, FALSE, TRUE));
  const int type = pKey->GetSymbolType();
  const int cells = type >= 0 && type <= 41 ? static_cast<int>(GetUpperCellsOf(pKey).size()) : 6;
  return rowH * (cells / 2) + 5;
}

LRESULT CMiniLumoQuoteWnd::OnDataReset(WPARAM, LPARAM) {
  if (CStockKey* pKey = GetStockKey()) {
    // Dropped before the new data arrives, so that areas of the old cells are not kept.
    m_hitAreas.clear();
    pKey->ClearBuffer(1);
    pKey->UpdateQuote();
    pKey->UpdateData(1);
  }
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
  return 1;
}

void CMiniLumoQuoteWnd::FillTableBackground(CDC* pDC, const CRect& rc) {
  if (!IsPartDrawn(rc)) return;
  GradientFillRect(pDC, rc, SchemeColor(435), SchemeColor(436), GRADIENT_FILL_RECT_H);
}

// Shares spare width among the odd-numbered columns. With 200 available and widths 30, 40, 30, 40
// the spare 60 adds 30 to columns 1 and 3, making them 70. Widths that already exceed the space
// are not reduced.
BOOL CMiniLumoQuoteWnd::SpreadValueWidths(int nAvailable, int* pWidths, int nCount) {
  int spare = nAvailable;
  for (int i = 0; i < nCount; i++) spare -= pWidths[i];
  if (spare > 0 && nCount >= 2)
    for (int i = 1; i < nCount; i += 2) pWidths[i] += spare / (nCount / 2);
  return TRUE;
}

void CMiniLumoQuoteWnd::FitCellColumns(int nWidth, int* pWidths, int* pGap) {
  // Three gaps lie between four columns: a width of 218 with gaps of 6 leaves 200 to share.
  SpreadValueWidths(nWidth - 3 * *pGap, pWidths, 4);
}

void CMiniLumoQuoteWnd::DrawContent(CDC* pDC, const CRect& rc) {
  // Emptied before any early return, so a table that draws no cells keeps no old areas.
  m_hitAreas.clear();
  // Comes before the type check, so symbols without cells still get the background.
  FillTableBackground(pDC, rc);
  CStockKey* pKey = GetStockKey();
  const int type = pKey ? pKey->GetSymbolType() : 0;
  if (!pKey || type == 5 || (type >= 20 && type <= 25) || type == 28) return;
  const std::vector<int>& cells = GetUpperCellsOf(pKey);
  if (cells.empty()) return;
  pDC->SetBkMode(TRANSPARENT);
  // Widths and cached values may belong to another symbol, so both are reset before measuring.
  std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
  m_cellValues.clear();
  m_cellValuesValid = FALSE;
  MeasureColumns(pDC, pKey, cells, m_colWidth);
  // Two cells share a row and an odd one gets its own: 7 cells take 4 rows.
  const int rows = static_cast<int>(cells.size() + 1) / 2;
  DrawCells(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, std::min<int>(rc.bottom - 1, rc.top + 1 + rows * GetRowHeight(pDC))),
            pKey, cells, m_colWidth);
}
