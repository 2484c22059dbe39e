// The tick chart's marks over the curve: the user's orders and price alerts,
// the benchmarks, the tooltips and the CDP balloon.
#include "TickChartWnd.h"

#include <afxcmn.h>
#include <zephStock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "DCFontGuard.h"
#include "TradeUtil.h"
#include "DCPenGuard.h"
#include "AlertColorPair.h"
#include "BalloonHelp.h"
#include "CheckItemList.h"
#include "ZephAppBase.h"
#include "DrawHelpers.h"
#include "IStockMgr.h"
#include "KorrProxy.h"
#include "ListWndBase.h"
#include "MgrAlert.h"
#include "InspectorTool.h"
#include "ModeData.h"
#include "OrderUtil.h"
#include "QuoteStatusBadge.h"
#include <ExchAuthUtil.h>
#include "SysParam.h"
#include "TickChartWndParts.h"
#include "TickChild.h"
#include "TickIndicatorCalc.h"
#include "TickRecord.h"
#include "TradeCenter.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ToolMgr.h"
#include "ZephLog.h"

using namespace tickchart;

// ---- the user's orders

void CTickChartWnd::RegisterTradeNotify() {
  // Pairs with UnregisterTradeNotify, which needs the same handle: once m_hWnd is gone that call
  // does nothing, and the trade centre would keep the entry.
  if (m_hWnd) CTradeCenter::AddNotifyWnd(m_hWnd);
}

void CTickChartWnd::UnregisterTradeNotify() {
  if (m_hWnd) CTradeCenter::RemoveNotifyWnd(m_hWnd);
}

LRESULT CTickChartWnd::OnTradeDataChange(WPARAM, LPARAM) {
  // The marks are reloaded even while they are hidden, so they are current when the user turns
  // them on. Only the repaint depends on the setting.
  LoadOrderMarks();
  CTickModeData* pData = GetModeData();
  if (pData && pData->GetShowMOPrice()) InvalidatePriceArea();
  return 0;
}

void CTickChartWnd::InvalidatePriceArea() {
  CRect price;
  if (!m_hWnd || !GetPriceRect(nullptr, &price)) return;
  // Drops the curves' kept restart points before the repaint. The area is erased, so the curves
  // have to be drawn from their start again.
  ResetTickRanges();
  InvalidateRect(&price, TRUE);
}

// ---- the user's price alerts

void CTickChartWnd::LoadAlertPrices() {
  // Takes the alert lock for reading the manager's list and leaves the copying to CopyAlertPrices.
  // The list is cleared before the checks, so no prices of an earlier symbol stay when there is no
  // key or manager.
  m_arAlertPrices.clear();
  CZephAlertMgr* pAlerts = GetAlertMgr();
  if (!GetStockKey() || !pAlerts) return;
  CAlertLockGuard guard(pAlerts->AlertWLock, false);
  CopyAlertPrices();
}

// Does not lock: the caller must hold the alert lock, as LoadAlertPrices does itself and the pane
// does for OnServiceNotify.
void CTickChartWnd::CopyAlertPrices() {
  m_arAlertPrices.clear();
  CStockKey* pKey = GetStockKey();
  if (CZephAlertMgr* pAlerts = GetAlertMgr(); pKey && pAlerts) pAlerts->CopyPriceAlerts(pKey->GetIDText(), &m_arAlertPrices);
}

LRESULT CTickChartWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const KORR_NOTIFY* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  // The call kind is tested before lParam is read, because the pointer is taken as a KORR_NOTIFY
  // record only for that kind. Records with a code other than 36 are ignored.
  if (wParam != KORR_NOTIFY_CALL || !pRec || pRec->nCode != 36) return 0;
  // The pane holds the alert lock while it forwards this: copy without taking it again.
  CopyAlertPrices();
  CTickModeData* pData = GetModeData();
  if (pData && pData->GetShowAlertPrice()) {
    ResetTickRanges();
    InvalidatePriceArea();
  }
  return 0;
}

void CTickChartWnd::DrawAlertPriceLines(CDC* pDC, CStockKey* pKey, const CRect& price) {
  if (m_arAlertPrices.empty() || m_nHighPrice <= m_nLowPrice) return;
  const CString strTitle = LoadTickText(47357);
  // Alert texts hold a plain price, while the chart's scale counts in integer units. With a
  // decimal base of 100, the text 12.5 becomes 1250.
  const double f = pKey->GetDecimalBase();
  for (const CString& text : m_arAlertPrices) {
    // A text that is no number reads as 0, which no price scale reaches.
    const int nPrice = static_cast<int>(COrderUtil::Double2Long(std::atof(text) * f));
    DrawPriceLine(pDC, pKey, price, nPrice, kAlertLineColor, strTitle, FALSE);
  }
}

// Draws a level across the price area and returns its y, or kNoValue when nothing was drawn, which
// includes a price outside the scale. The check on the high and low also keeps an empty scale out
// of PriceToY.
int CTickChartWnd::DrawPriceLine(CDC* pDC, CStockKey* pKey, const CRect& price, int nPrice, COLORREF clr,
                                 const CString& strTitle, BOOL bNoLabel) {
  if (!pKey || m_nHighPrice <= m_nLowPrice || nPrice > m_nHighPrice || nPrice < m_nLowPrice) return kNoValue;
  const int base = GetBasePrice(pKey);
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (!GetPriceAreaRects(pKey, price, &upper, &lower, &bLinear)) return kNoValue;
  // Only the linear scale can do without a base price.
  if (!bLinear && base == kNoValue) return kNoValue;
  const int y = PriceToY(nPrice, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear);
  // A filled strip one pixel high, kept one pixel off the left and right edges of the area.
  pDC->FillSolidRect(price.left + 1, y, price.Width() - 2, 1, clr);
  if (!bNoLabel) DrawPriceLineLabel(pDC, pKey, price, y, nPrice, clr, strTitle);
  return y;
}

// Title and price are measured and drawn in two different fonts but share one box height, the
// larger of the two, so that both centre on the same line.
void CTickChartWnd::DrawPriceLineLabel(CDC* pDC, CStockKey* pKey, const CRect& price, int y, int nPrice, COLORREF clr,
                                       const CString& strTitle) {
  CFont* pLabelFont = GetChartFont(1);
  CFont* pChartFont = GetChartFont(0);
  if (!pLabelFont || !pChartFont || nPrice == kNoValue) return;
  const CString strPrice = PriceText(pKey, nPrice);
  CSize title, value;
  {
    CDCFontGuard guard(pDC, pLabelFont);
    title = pDC->GetTextExtent(strTitle);
  }
  {
    CDCFontGuard guard(pDC, pChartFont);
    value = pDC->GetTextExtent(strPrice);
  }
  const int h = std::max(title.cy, value.cy);
  // The label stands above its line when there is room and below it otherwise. With the area's top
  // at 10 and h = 12, a line at y = 40 puts it at 27 to 39, while a line at y = 20 puts it at 21
  // to 33.
  const int top = price.top < y - h - 1 ? y - 1 - h : y + 1;
  const CRect rcValue(price.right - 5 - value.cx, top, price.right - 5, top + h);
  const CRect rcTitle(rcValue.left - title.cx, top, rcValue.left, top + h);
  // A label that would touch the area's top or bottom edge is dropped as a whole; the line itself
  // stays.
  if (rcTitle.top <= price.top || rcTitle.bottom >= price.bottom) return;
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&price);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(clr);
  {
    CDCFontGuard guard(pDC, pLabelFont);
    CRect rc = rcTitle;
    pDC->DrawText(strTitle, &rc, DT_SINGLELINE | DT_VCENTER);
  }
  {
    CDCFontGuard guard(pDC, pChartFont);
    CRect rc = rcValue;
    pDC->DrawText(strPrice, &rc, DT_SINGLELINE | DT_VCENTER);
  }
  pDC->RestoreDC(saved);
}

// Collects the user's records for the symbol in two queries and brings them into chart units:
// seconds of the exchange's day, cut to the minute, and integer prices. SetOrderRecords then
// groups them. The old marks go first, so without a key none are left.
void CTickChartWnd::LoadOrderMarks() {
  ClearOrderMarks();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int deal = CTradeCenter::GetDealType(pKey);
  // The exchange's wall clock, whatever the machine's zone.
  const long long off = pKey->GetUtcOffsetMinutes() * 60LL;
  std::vector<COrderMarkRec> records;
  for (int kind = 0; kind < 2; kind++) {
    CPtrArray out;
    CTradeCenter::GetQueryData(deal, kind, "", pKey->GetIDText(), out);
    for (INT_PTR i = 0; i < out.GetSize(); i++) {
      // The array holds bare pointers and does not delete them, so each record is taken over here
      // and freed at the end of its turn.
      std::unique_ptr<CTradeCenterRec> r(static_cast<CTradeCenterRec*>(out[i]));
      COrderMarkRec m;
      // In C++ the remainder of a negative number is negative, hence the second step. A time of
      // 3600 with an offset of -18000 gives -14400, which becomes 72000, that is 20:00 of the day
      // before.
      const long long day = ((r->tTime + off) % 86400 + 86400) % 86400;
      // Seconds are cut off, so 34235 becomes 34200 and orders of one minute fall into one group.
      m.nTime = static_cast<int>(day / 60 * 60);
      double f = 1;
      // Scales by the record's own number of decimals: a price of 12.5 with 2 decimals becomes
      // 1250. This must match the units of the chart's scale.
      for (int d = 0; d < r->nDecimals; d++) f *= 10;
      m.nPrice = static_cast<int>(COrderUtil::Double2Long(r->dPrice * f));
      m.cSide = r->cBS;
      m.nOrderType = kind == 0 ? 1 : 4;
      // A market order (price type 4) stands at the last price.
      m.nPriceKind = r->nPriceType == 4 ? 2 : 0;
      // Types outside 1 to 3 become 0, which makes GetOrderPriceText keep the record's own price
      // instead of reading one from the quote.
      m.nPriceType = r->nPriceType >= 1 && r->nPriceType <= 3 ? r->nPriceType : 0;
      records.push_back(m);
    }
  }
  SetOrderRecords(records);
}

// Groups records of the same minute and price, buys and sells together, so that DrawOrderMarks can
// stack them at one point.
void CTickChartWnd::SetOrderRecords(const std::vector<COrderMarkRec>& records) {
  m_mapOrderMarks.clear();
  CStockKey* pKey = GetStockKey();
  // Works on a copy, because GetOrderPriceText replaces nPrice with a quoted price for some
  // orders. The group key and the stored record both take that resolved price.
  for (COrderMarkRec m : records) {
    CString text;
    if (pKey) GetOrderPriceText(pKey, &m.nPrice, m.nPriceType, m.nPriceKind, &text);
    char key[48];
    // The underscore appears for order type 1 only, so records of the two query kinds never share
    // a group even at the same minute and price.
    std::snprintf(key, sizeof key, m.nOrderType == 1 ? "%ld_%ld" : "%ld%ld", static_cast<long>(m.nTime),
                  static_cast<long>(m.nPrice));
    m_mapOrderMarks[key].push_back(m);
  }
}

CString CTickChartWnd::GetOrderSideText(char cSide, int nOrderType) {
  if (cSide == 'B' && nOrderType == 1) return LoadTickText(39011);
  if (cSide == 'B' && nOrderType == 4) return LoadTickText(40153);
  if (cSide == 'S' && nOrderType == 1) return LoadTickText(39012);
  if (cSide == 'S' && nOrderType == 4) return LoadTickText(40154);
  return CString();
}

COLORREF CTickChartWnd::GetOrderSideColor(char cSide, int nOrderType) {
  // A side other than 'S' takes the buy colour, just as DrawOrderMarks puts it among the buys.
  // Type 4 uses 425 and 426, type 1 uses 423 and 424.
  int n = cSide == 'S' ? 426 : 425;
  if (nOrderType == 1) n -= 2;
  return SchemeColor(n);
}

// Gives the text of an order's price and, for orders that follow the quote, overwrites *pPrice
// with the current one. Callers that must keep the record's price pass a copy. The price kind is
// looked at before the price type.
BOOL CTickChartWnd::GetOrderPriceText(CStockKey* pKey, int* pPrice, int nPriceType, int nPriceKind, CString* pText) {
  pText->Empty();
  if (!pKey) return FALSE;
  int field = 0;
  if (nPriceKind == 2)
    field = 48;
  else if (nPriceType == 1)
    field = 10;
  else if (nPriceType == 2)
    field = 11;
  else if (nPriceType == 3)
    field = 6;
  if (field) *pPrice = GetField(pKey, field);
  // A missing or unprintable price still yields a text, two dashes, and the return value is FALSE.
  // Callers that ignore the result can draw the text as it is.
  if (*pPrice == kNoValue || !pKey->GetPriceString(*pPrice, *pText) || pText->IsEmpty()) *pText = "--";
  return *pText != "--";
}

// Finds where an order stands on the curve: y from its price, x from its time. It fails when the
// price is off the scale or the time falls outside what the chart shows, and then *pPt is not
// written.
BOOL CTickChartWnd::GetOrderMarkPoint(const CRect& area, CStockKey* pKey, int nPrice, int nTime, CPoint* pPt) {
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (!pKey || area.IsRectEmpty() || !GetPriceAreaRects(pKey, area, &upper, &lower, &bLinear)) return FALSE;
  if (nPrice == kNoValue || nPrice > m_nHighPrice || nPrice < m_nLowPrice || !UsableTime(nTime)) return FALSE;
  int x = 0;
  if (m_bTickMode) {
    const int n = GetTickCurrentIndex(pKey, m_nTickListID);
    const int first = std::max(m_nFirstTickIndex, 0);
    if (n <= first) return FALSE;
    const int t0 = GetTickField(pKey, m_nTickListID, first, 47), tN = GetTickField(pKey, m_nTickListID, n - 1, 47);
    // The minute's first trade: the order time is kept to the minute.
    if (nTime + 59 < t0 || nTime > tN) return FALSE;
    // Walks to the first trade at or after the order's minute. For 34200 and trades at 34195,
    // 34207 and 34230 it stops at 34207. The bound n - 1 leaves the last trade as the fallback.
    int i = first;
    while (i < n - 1 && GetTickField(pKey, m_nTickListID, i, 47) < nTime) i++;
    x = TickIndexToX(area, i);
  } else {
    // Inside a session itself: past the last one is no place for a mark.
    int k = -1;
    // Both ends of a session count as inside, and the first session that holds the time wins.
    for (int i = 0; i < m_sessions.Count() && k < 0; i++)
      if (m_sessions.start[i] <= nTime && nTime <= m_sessions.end[i]) k = i;
    if (k < 0) return FALSE;
    x = TimeToX(area, nTime);
  }
  const int base = GetBasePrice(pKey);
  *pPt = CPoint(x, PriceToY(nPrice, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear));
  return TRUE;
}

// Places an arrow at the point and the label beyond it, side text first and price right after. The
// rectangles are filled in even when they do not fit, so the return value decides whether they may
// be used.
BOOL CTickChartWnd::LayoutFirstOrderLabel(CDC* pDC, const CRect& area, CPoint pt, const CString& strPrice,
                                          const CString& strSide, BOOL bLeft, BOOL bAbove, CRect* pArrow,
                                          CRect* pSide, CRect* pPrice) {
  pArrow->SetRectEmpty();
  pSide->SetRectEmpty();
  pPrice->SetRectEmpty();
  if (!area.PtInRect(pt)) return FALSE;
  CSize side, price, wide;
  {
    CDCFontGuard g(pDC, GetChartFont(1));
    side = pDC->GetTextExtent(strSide);
    wide = pDC->GetTextExtent("0");  // a full-width character is as wide as the font is high
  }
  {
    CDCFontGuard g(pDC, GetChartFont(0));
    price = pDC->GetTextExtent(strPrice);
  }
  // Half the arrow's width: a quarter of the font's height, but at least 2 pixels. A height of 12
  // gives 3, so the arrow is 6 wide.
  const int d = std::max(2, static_cast<int>(wide.cy) / 4);
  const int w = side.cx + price.cx, h = std::max(side.cy, price.cy);
  // To the left, the label ends flush with the arrow's right edge; to the right, it starts flush
  // with the arrow's left edge. In both cases it covers the arrow's width when the text is long
  // enough.
  const int left = bLeft ? pt.x + d - w : pt.x - d;
  if (bAbove) {
    *pArrow = CRect(pt.x - d, pt.y - h, pt.x + d, pt.y);
    *pSide = CRect(left, pt.y - 2 * h, left + side.cx, pt.y - h);
  } else {
    *pArrow = CRect(pt.x - d, pt.y, pt.x + d, pt.y + h);
    *pSide = CRect(left, pt.y + h, left + side.cx, pt.y + 2 * h);
  }
  *pPrice = CRect(pSide->right, pSide->top, pSide->right + price.cx, pSide->bottom);
  return pSide->left >= area.left && pPrice->right <= area.right && std::min(pArrow->top, pSide->top) >= area.top &&
         std::max(pArrow->bottom, pSide->bottom) <= area.bottom;
}

BOOL CTickChartWnd::LayoutNextOrderLabel(CDC* pDC, const CRect& area, CPoint pt, const CString& strPrice,
                                         const CString& strSide, BOOL bAbove, CRect* pSide, CRect* pPrice) {
  pSide->SetRectEmpty();
  pPrice->SetRectEmpty();
  // Right and bottom edges are accepted here, unlike in PtInRect, because the corner passed in may
  // lie exactly on the edge of the area. The check at the end decides whether the label fits.
  if (pt.x < area.left || pt.x > area.right || pt.y < area.top || pt.y > area.bottom) return FALSE;
  CSize side, price;
  {
    CDCFontGuard g(pDC, GetChartFont(1));
    side = pDC->GetTextExtent(strSide);
  }
  {
    CDCFontGuard g(pDC, GetChartFont(0));
    price = pDC->GetTextExtent(strPrice);
  }
  const int h = std::max(side.cy, price.cy);
  const int top = bAbove ? pt.y - h : pt.y;
  *pSide = CRect(pt.x, top, pt.x + side.cx, top + h);
  *pPrice = CRect(pSide->right, top, pSide->right + price.cx, top + h);
  return pSide->left >= area.left && pPrice->right <= area.right && top >= area.top && top + h <= area.bottom;
}

// Fills pRects with the arrow first, then a side and a price rectangle per order, so order k is
// found at 1 + 2k and 2 + 2k. FALSE means that not even the first label fits. TRUE allows later
// pairs to be empty, which stands for no room.
BOOL CTickChartWnd::LayoutOrderMarks(CDC* pDC, const CRect& area, const std::vector<COrderMarkRec>& orders,
                                     BOOL bLeft, BOOL bAbove, std::vector<CRect>* pRects) {
  pRects->clear();
  CStockKey* pKey = GetStockKey();
  if (!pKey || orders.empty()) return FALSE;
  CRect last;
  for (size_t k = 0; k < orders.size(); k++) {
    COrderMarkRec m = orders[k];
    CString price;
    GetOrderPriceText(pKey, &m.nPrice, m.nPriceType, m.nPriceKind, &price);
    const CString side = GetOrderSideText(m.cSide, m.nOrderType);
    CRect rSide, rPrice;
    if (k == 0) {
      CPoint pt;
      CRect arrow;
      if (!GetOrderMarkPoint(area, pKey, m.nPrice, m.nTime, &pt) ||
          !LayoutFirstOrderLabel(pDC, area, pt, price, side, bLeft, bAbove, &arrow, &rSide, &rPrice))
        return FALSE;
      pRects->push_back(arrow);
      pRects->push_back(rSide);
      pRects->push_back(rPrice);
      last = rSide;
      continue;
    }
    // Stacked on the previous label, further from the point.
    const CPoint corner(last.left, bAbove ? last.top : last.bottom);
    if (!last.IsRectEmpty() && LayoutNextOrderLabel(pDC, area, corner, price, side, bAbove, &rSide, &rPrice)) {
      pRects->push_back(rSide);
      pRects->push_back(rPrice);
      last = rSide;
    } else {
      // Empty rectangles keep the positions in the vector regular. Clearing last makes the
      // following orders empty too, so a stack never resumes after a gap.
      pRects->push_back(CRect());
      pRects->push_back(CRect());
      last.SetRectEmpty();
    }
  }
  return TRUE;
}

void CTickChartWnd::DrawOrderMarks(CDC* pDC, CStockKey* pKey, const CRect& price) {
  for (const auto& group : m_mapOrderMarks) {
    std::vector<COrderMarkRec> buys, sells;
    // Buys and sells of one group are laid out apart, and each side is told whether the other
    // exists, because that limits where it may go.
    for (const COrderMarkRec& m : group.second) (m.cSide == 'S' ? sells : buys).push_back(m);
    if (!buys.empty()) DrawOrderMarkSide(pDC, pKey, price, buys, TRUE, !sells.empty());
    if (!sells.empty()) DrawOrderMarkSide(pDC, pKey, price, sells, FALSE, !buys.empty());
  }
}

void CTickChartWnd::DrawOrderMarkSide(CDC* pDC, CStockKey* pKey, const CRect& price,
                                      const std::vector<COrderMarkRec>& list, BOOL bBuy, BOOL bBothSides) {
  if (!GetChartFont(0) || !GetChartFont(1)) return;
  // Sells start left and above the point, buys right and below.
  const BOOL L = !bBuy, A = !bBuy;
  // The preferred corner comes first, then its mirror to the other side, then the same two on the
  // opposite side of the point. A buy tries right below, left below, right above, left above.
  const BOOL tries[4][2] = {{L, A}, {!L, A}, {L, !A}, {!L, !A}};
  std::vector<CRect> rects;
  int chosen = -1;
  // When both sides are present only the first two tries are allowed. Sells then stay above and
  // buys below the point, and the two stacks cannot cover each other.
  for (int t = 0; t < (bBothSides ? 2 : 4) && chosen < 0; t++)
    if (LayoutOrderMarks(pDC, price, list, tries[t][0], tries[t][1], &rects) && rects.size() == 2 * list.size() + 1)
      chosen = t;
  if (chosen < 0) return;
  const BOOL bAbove = tries[chosen][1];
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&price);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(74));
  for (size_t k = 0; k < list.size(); k++) {
    COrderMarkRec m = list[k];
    const COLORREF clr = GetOrderSideColor(m.cSide, m.nOrderType);
    pDC->SetTextColor(clr);
    if (k == 0) {
      const CRect& arrow = rects[0];
      DrawArrowMark(pDC, !bAbove, clr, arrow.left, arrow.top, arrow.Width(), arrow.Height(), arrow.Height());
    }
    CRect rSide = rects[1 + 2 * k], rPrice = rects[2 + 2 * k];
    // Looks one order ahead. If the next one has no room, this label turns into dots and the loop
    // ends. With three orders of which the third does not fit, the first is drawn in full and the
    // second place shows the dots.
    const BOOL bCut = k + 1 < list.size() && rects[1 + 2 * (k + 1)].IsRectEmpty();
    {
      CDCFontGuard g(pDC, GetChartFont(1));
      const CString side = bCut ? CString("...") : GetOrderSideText(m.cSide, m.nOrderType);
      pDC->DrawText(side, &rSide, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    }
    if (bCut) break;
    CString text;
    GetOrderPriceText(pKey, &m.nPrice, m.nPriceType, m.nPriceKind, &text);
    CDCFontGuard g(pDC, GetChartFont(0));
    pDC->DrawText(text, &rPrice, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
  }
  pDC->RestoreDC(saved);
}

// ---- benchmarks

BOOL CTickChartWnd::LoadBenchmarks() {
  // The old keys go first, so a FALSE return leaves no benchmark behind.
  ClearBenchKeys();
  CTickModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  if (!pData || !pKey) return FALSE;
  // The pane's shown list; else the ticks the user keeps for the symbol, else the stock manager's defaults.
  CCheckItemList list(CCheckItemList::KIND_BENCHMARK);
  if (const CCheckItemList* pShown = pData->GetBenchmark(pData->GetBenchmarkSel()); pShown && pShown->GetCount() > 0)
    list = *pShown;
  else if (!list.LoadFromStockKey(pKey) || list.GetCount() == 0)
    list.FillFromStockMgr(pKey);
  // FALSE means there is nothing to choose from or nothing ticked. With benchmarks switched off in
  // the settings the result is still TRUE, but no key is created.
  if (list.GetCount() == 0 || list.GetCheckedCount() == 0) return FALSE;
  if (pData->GetShowBenchmark())
    for (int i = 0; i < list.GetCount(); i++)
      if (list.IsItemChecked(i) && list.GetItemText(i).CompareNoCase(pKey->GetIDText()) != 0)
        AddBenchKey(list.GetItemText(i));
  return TRUE;
}

BOOL CTickChartWnd::AddBenchKey(LPCSTR lpszID) {
  if (!lpszID || !*lpszID) return FALSE;
  CStockKey* pRaw = nullptr;
  const ModeDataHooks& hooks = GetModeDataHooks();
  IStockMgr* pMgr = hooks.fnStockMgr ? hooks.fnStockMgr() : nullptr;
  if (pMgr) {
    // A failed call counts as no key, whatever it may have left in the pointer.
    if (!pMgr->CreateStockKey(lpszID, &pRaw, 0)) pRaw = nullptr;
  } else {
    // No stock manager (a chart outside the program): the cache's own key.
    pRaw = new CStockKey;
    if (!pRaw->Setup(lpszID)) {
      delete pRaw;
      pRaw = nullptr;
    }
  }
  if (!pRaw) return FALSE;
  // Ownership is taken before the updates, so the key is released if one of them throws.
  std::unique_ptr<CStockKey> key(pRaw);
  key->UpdateQuote();
  // Trades and minutes are both brought up to date whatever the mode, because tick mode draws the
  // first list and minute mode the other.
  key->UpdateTick(m_nTickListID, 0, 0);
  key->UpdateTick(28, 0, 0);
  key->UpdateTick(m_nMinListID, 0, 0);
  m_arBenchKeys.push_back(std::move(key));
  return TRUE;
}

void CTickChartWnd::ClearBenchKeys() {
  // The restart entries belong to the keys by position, so both lists are cleared together. An
  // entry kept alone would be applied to whichever benchmark takes its place.
  m_arBenchKeys.clear();
  m_arRangeBench.clear();
}

// Compares the pointers, not the symbols, so another key object for the same symbol is not found.
int CTickChartWnd::FindBenchKey(const CStockKey* pKey) const {
  for (size_t i = 0; pKey && i < m_arBenchKeys.size(); i++)
    if (m_arBenchKeys[i].get() == pKey) return static_cast<int>(i);
  return -1;
}

// Moves a benchmark value onto the chart's scale with the same relative change. A benchmark at
// 2200 with base 2000 is up a tenth, so with an own base of 500 it is drawn at 550. Missing input
// or a zero base gives 0.
double CTickChartWnd::ConvertBenchValue(CStockKey* pBench, int nValue, int nBenchBase, CStockKey* pKey, int nOwnBase) {
  if (!pBench || !pKey || nBenchBase == kNoValue || nBenchBase == 0 || nOwnBase == kNoValue || nValue == kNoValue)
    return 0;
  // The cast comes first, so the product is formed in double and cannot overflow an int.
  return static_cast<double>(nValue) * nOwnBase / nBenchBase;
}

// Uses field 6 when it is positive, else the price of the first trade. Callers have to check for
// kNoValue, which comes back when there is neither.
int CTickChartWnd::BenchBasePrice(CStockKey* pBench) {
  const int b = pBench->GetField(6);
  if (b != kNoValue && b > 0) return b;
  return pBench->GetTickCurrentIndex(m_nTickListID) > 0 ? pBench->GetTickField(m_nTickListID, 0, 48) : kNoValue;
}

// Updates the benchmarks after a data notice and returns the union of the strips to repaint; it
// invalidates nothing itself. An empty rectangle means that nothing visible changed.
CRect CTickChartWnd::UpdateBenchByNotify(int nKind, const void* pRecord, BOOL bOwnTrade) {
  CRect dirty;
  CTickModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  if (!pData || !pKey || !pData->GetShowBenchmark() || !m_hWnd) return dirty;
  CRect price;
  if (!GetPriceRect(nullptr, &price)) return dirty;
  const FirstBarHold hold(this, pKey);
  CClientDC dc(this);
  for (const auto& bench : m_arBenchKeys) {
    // Its own records, or the chart's trade as the moment to look at it again.
    const BOOL bMine = pRecord && bench->OnVeltSDataNotify(nKind, pRecord) != 0;
    if (!bMine && !bOwnTrade) continue;
    // Tick mode draws its trades, minute mode its minutes.
    const int list = m_bTickMode ? m_nTickListID : m_nMinListID;
    if (!bMine && !m_bTickMode) bench->UpdateTick(m_nTickListID);
    // The count is taken before the update, so that new records are noticed even when the updated
    // flag is not set. The flag in turn catches a last record that changed without adding one.
    const int before = bench->GetTickCurrentIndex(list);
    bench->UpdateTick(list);
    const int n = bench->GetTickCurrentIndex(list);
    if (!bench->IsTickUpdated(list) && n == before) continue;
    if (n <= 0) continue;
    CRect strip;
    if (CalcBenchUpdateRect(&dc, bench.get(), &strip)) dirty.UnionRect(&dirty, &strip);
  }
  return dirty;
}

void CTickChartWnd::DrawBenchmarks(CDC* pDC, CStockKey* pKey, const CRect& price) {
  const int base = GetBasePrice(pKey);
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (m_arBenchKeys.empty() || base == kNoValue || !GetPriceAreaRects(pKey, price, &upper, &lower, &bLinear)) return;
  const int width = std::max(1, GetModeData()->GetLineWidth() - 1);
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&price);
  int left = 0, right = 0;
  ClipColumns(pDC, width, &left, &right);
  for (size_t k = 0; k < m_arBenchKeys.size(); k++) {
    CStockKey* pBench = m_arBenchKeys[k].get();
    const int benchBase = BenchBasePrice(pBench);
    const int n = pBench->GetTickCurrentIndex(m_nMinListID);
    // Fetched by position, before the checks that may skip this benchmark; its index must match
    // the one in m_arBenchKeys.
    RestartEntry& e = BenchRange(k);
    if (benchBase == kNoValue || n <= 0) continue;
    // A kept index at or past the present count no longer fits the list, so the line is then drawn
    // from record 0.
    const int start = e.index >= n ? 0 : CurveStart(pDC, e, price, std::max(1, GetModeData()->GetLineWidth()), -1, [&](int i) {
      const int t = pBench->GetTickField(m_nMinListID, i, 47);
      return UsableTime(t) ? TimeToX(price, t / 60 * 60) : kNoValue;
    });
    if (k == 0) m_anDrawStart[4] = start;
    e.lastCount = n - 1;
    // Two colours take turns, so the third benchmark looks like the first.
    CPen pen(PS_SOLID, width, SchemeColor(88 + static_cast<int>(k % 2)));
    CDCPenGuard guard(pDC, &pen);
    CClipStrokes line(pDC, left, right);
    line.Pen(&pen);
    // The pen starts at the base price ten pixels left of the area, outside the clip, so a line
    // drawn from its first record enters from the left edge at the level of no change.
    line.MoveTo(price.left - 10, PriceToY(base, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear));
    for (int i = start; i < n; i++) {
      const int t = pBench->GetTickField(m_nMinListID, i, 47), c = pBench->GetTickField(m_nMinListID, i, 514);
      // Records without a usable time or price, or outside the sessions, are skipped, and the line
      // runs straight on to the next good one.
      if (!UsableTime(t) || c == kNoValue || FindSession(m_sessions, t) < 0) continue;
      const double v = ConvertBenchValue(pBench, c, benchBase, pKey, base);
      line.LineTo(TimeToX(price, t / 60 * 60), PriceToY(v, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear));
    }
  }
  pDC->RestoreDC(saved);
}

// Collects its points through TickBenchPoints, which the tooltip's hit test uses too. A change
// there moves the drawn line and its sensitive area together.
void CTickChartWnd::DrawTickBenchmarks(CDC* pDC, CStockKey* pKey, const CRect& price) {
  LineHitFrame f;
  f.price = price;
  f.base = GetBasePrice(pKey);
  f.high = m_nHighPrice;
  f.low = m_nLowPrice;
  CRect clip;
  if (m_arBenchKeys.empty() || f.base == kNoValue ||
      !GetPriceAreaRects(pKey, price, &f.upper, &f.lower, &f.bLinear) || pDC->GetClipBox(&clip) == NULLREGION)
    return;
  const int width = std::max(1, GetModeData()->GetLineWidth() - 1);
  // From a little left of the painted columns, so that the line runs into them.
  f.lo = clip.left - 2 * width - 2;
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&price);
  int left = 0, right = 0;
  ClipColumns(pDC, width, &left, &right);
  for (size_t k = 0; k < m_arBenchKeys.size(); k++) {
    // The right limit of the painted columns ends the walk, so ticks further right are not read.
    const std::vector<CPoint> pts = TickBenchPoints(pKey, m_arBenchKeys[k].get(), f, right);
    if (pts.empty()) continue;
    CPen pen(PS_SOLID, width, SchemeColor(88 + static_cast<int>(k % 2)));
    CDCPenGuard guard(pDC, &pen);
    CClipStrokes line(pDC, left, right);
    line.Pen(&pen);
    line.MoveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); i++) line.LineTo(pts[i].x, pts[i].y);
  }
  pDC->RestoreDC(saved);
}

// Turns a benchmark's ticks into points on the chart's tick axis. That axis counts trades, not
// seconds, so each point is set on the chart's first trade at or after its time. The points come
// out with x never falling.
std::vector<CPoint> CTickChartWnd::TickBenchPoints(CStockKey* pKey, CStockKey* pBench, const LineHitFrame& f,
                                                   int xStop) {
  std::vector<CPoint> pts;
  const int nTicks = GetTickCurrentIndex(pKey, m_nTickListID), first = std::max(m_nFirstTickIndex, 0);
  // m_nWidthFactor is divided by below, so it has to be positive.
  if (!pBench || nTicks <= first || m_nWidthFactor <= 0) return pts;
  const int benchBase = BenchBasePrice(pBench);
  const int n = pBench->GetTickCurrentIndex(m_nTickListID);
  if (benchBase == kNoValue || n <= 0) return pts;
  // The chart's shown ticks from f.lo on: the benchmark's ticks of their times.
  const int lastShown = nTicks - 1;
  // Turns an x back into a tick position and steps one further left for rounding. With f.lo = 110,
  // left edge 10 and factor 3 this is 99 / 3 - 1 = 32; with first = 500 the search starts from
  // tick 532.
  const int fromPos = std::max(0, (f.lo - static_cast<int>(f.price.left) - 1) / m_nWidthFactor - 1);
  const int fromTick = std::min(lastShown, first + fromPos);
  const int tFirst = TickTimeAt(pKey, first), tFrom = TickTimeAt(pKey, fromTick), tLast = TickTimeAt(pKey, lastShown);
  auto timeAt = [&](int i) { return pBench->GetTickField(m_nTickListID, i, 47); };
  // One tick before the first time asked for, so that the line runs into it.
  int i = std::max(FindLastAtOrBefore(timeAt, n, std::max(tFrom, tFirst) - 1), 0);
  int j = -1;
  for (; i < n; i++) {
    const int t = timeAt(i), p = pBench->GetTickField(m_nTickListID, i, 48);
    if (!UsableTime(t) || t < tFirst || p == 0 || p == kNoValue) continue;
    // Ticks after the chart's last shown trade have no place on its axis yet.
    if (t > tLast) break;
    // Its x: the chart's first tick at or after its time (the times only grow).
    if (j < 0) j = FindFirstTickFrom(pKey, nTicks, t);
    while (j < lastShown && !(UsableTime(TickTimeAt(pKey, j)) && TickTimeAt(pKey, j) >= t)) j++;
    const int x = TickIndexToX(f.price, std::max(j, first));
    // A point that would step back is dropped, so the line cannot double over itself.
    if (!pts.empty() && x < pts.back().x) continue;
    pts.emplace_back(x, f.Y(ConvertBenchValue(pBench, p, benchBase, pKey, f.base)));
    // Tested after the point is stored, so one point beyond the limit is kept and the last stroke
    // runs out past it.
    if (x > xStop) break;
  }
  return pts;
}

// ---- tooltips

namespace {
// The line code keeps the own line and seven benchmarks: bits 0-15 of the id.
constexpr int kTipLines = 8;
}  // namespace

// Looks on which side of the line the rectangle's corners lie. If all four are on the same side
// the sum is 4 or -4 and the line misses; a corner on the line adds 0 and so counts as a hit. Only
// the vertical extent is checked besides, so the caller must make sure that the columns overlap.
BOOL CTickChartWnd::SegmentHitsRect(int x1, int y1, int x2, int y2, const CRect& rc) {
  int sum = 0;
  const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}};
  for (const POINT& c : corners) {
    // Widened to 64 bits, as the product of two coordinate differences may not fit an int.
    const long long cross = static_cast<long long>(c.x - x1) * (y2 - y1) - static_cast<long long>(c.y - y1) * (x2 - x1);
    sum += cross > 0 ? 1 : cross < 0 ? -1 : 0;
  }
  return sum != 4 && sum != -4 && std::max(y1, y2) >= rc.top && rc.bottom >= std::min(y1, y2);
}

// Tests three things for a path: its points, the vertical bar of a point, and the stroke from the
// point before. Points with yTop equal to yBottom have no bar, which is how the line curves switch
// that test off.
BOOL CTickChartWnd::PathHitsRect(const std::vector<PathPoint>& path, const CRect& hit) {
  for (size_t i = 0; i < path.size(); i++) {
    const PathPoint& d = path[i];
    if (hit.PtInRect(CPoint(d.x, d.y))) return TRUE;
    if (d.yTop < d.yBottom && d.x >= hit.left && d.x <= hit.right && SegmentHitsRect(d.x, d.yTop, d.x, d.yBottom, hit))
      return TRUE;
    if (i == 0) continue;
    const PathPoint& p = path[i - 1];
    // Only strokes that reach the rectangle's columns.
    if (std::max(p.x, d.x) < hit.left || std::min(p.x, d.x) > hit.right) continue;
    if (SegmentHitsRect(p.x, p.y, d.x, d.y, hit)) return TRUE;
  }
  return FALSE;
}

BOOL CTickChartWnd::GetPointedAreas(Areas* pAreas) {
  CRect rc;
  GetClientRect(&rc);
  // The window's DC may measure the fonts apart from the paint's: the painted areas hold.
  if (m_bPaintedAreas && m_paintedAreas.chart.Width() <= rc.Width() && m_paintedAreas.chart.Height() <= rc.Height()) {
    *pAreas = m_paintedAreas;
    return TRUE;
  }
  CClientDC dc(this);
  return GetLayoutRects(&dc, rc, pAreas);
}

// The code adds up the areas under the point: 2 for price, 3 for volume, and so 5 where the two
// overlap. The indicator's 4 counts only when neither was hit. OnToolHitTest relies on 2 and 5
// both meaning the price area.
int CTickChartWnd::HitTestChartArea(int x, int y) {
  Areas a;
  if (!GetPointedAreas(&a) || !a.chart.PtInRect(CPoint(x, y))) return 0;
  int code = 0;
  if (!a.price.IsRectEmpty() && a.price.PtInRect(CPoint(x, y))) code += 2;
  if (!a.volume.IsRectEmpty() && a.volume.PtInRect(CPoint(x, y))) code += 3;
  if (code == 0 && !a.indicator.IsRectEmpty() && a.indicator.PtInRect(CPoint(x, y))) code += 4;
  return code;
}

// Packs the lines under the cursor into one number, two bits per line, with the own line lowest.
// The own line and the second benchmark give 1 + 16 = 17. GetLineTipText unpacks it the same way,
// so both must change together.
int CTickChartWnd::HitTestLines(const CRect& hit, int x, int, int) {
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  if (!pKey || !pData) return 0;
  Areas a;
  if (!GetPointedAreas(&a)) return 0;
  LineHitFrame f;
  f.price = a.price;
  f.base = GetBasePrice(pKey);
  if (f.base == kNoValue || !GetPriceAreaRects(pKey, f.price, &f.upper, &f.lower, &f.bLinear)) return 0;
  const FirstBarHold hold(this, pKey);
  f.high = m_nHighPrice;
  f.low = m_nLowPrice;
  f.bAny = AllowsNonPositivePrice(pKey);
  // Only the records whose x lies near the cursor matter: x grows with time.
  f.lo = x - 4 * std::max(1, pData->GetLineWidth()) - 2;
  int items[kTipLines] = {0};
  if (m_bTickMode) {
    if (GetTickCurrentIndex(pKey, m_nTickListID) <= 0) return 0;
    items[0] = HitTestOwnTickLine(pKey, hit, f);
    if (pData->GetShowBenchmark())
      for (size_t k = 0; k < m_arBenchKeys.size() && k + 1 < kTipLines; k++)
        items[k + 1] = HitTestBenchTickLine(pKey, m_arBenchKeys[k].get(), hit, f);
  } else {
    items[0] = HitTestOwnLine(pKey, hit, f.price);
    if (pData->GetShowBenchmark())
      for (size_t k = 0; k < m_arBenchKeys.size() && k + 1 < kTipLines; k++)
        if (CStockKey* pBench = m_arBenchKeys[k].get()) items[k + 1] = HitTestBenchLine(pKey, pBench, hit, f);
  }
  int code = 0;
  // Runs from the last line to the first, which leaves the own line in the lowest bits. Eight
  // lines fill 16 bits, the room the tooltip id has for them.
  for (int k = kTipLines - 1; k >= 0; k--) code = code * 4 + items[k];
  return code;
}

int CTickChartWnd::HitTestOwnLine(CStockKey* pKey, const CRect& hit, const CRect& price) {
  // The own line is hit where its strokes are drawn.
  return BarCurveHitsRect(pKey, price, IsSecsPriceOn() ? SecsCurve() : MinuteCurve(pKey, m_nMinListID, CLR_INVALID),
                          hit);
}

int CTickChartWnd::HitTestOwnTickLine(CStockKey* pKey, const CRect& hit, const LineHitFrame& f) {
  const int n = GetTickCurrentIndex(pKey, m_nTickListID);
  std::vector<PathPoint> path;
  // The path begins one position before the first tick at the base price, so the stroke that leads
  // into the first trade can be hit as well.
  PathPoint prev{TickIndexToX(f.price, -1), f.Y(f.base), 0, 0};
  for (int i = std::max(m_nFirstTickIndex, 0); i < n; i++) {
    const int p = GetTickField(pKey, m_nTickListID, i, 48);
    if (!UsablePrice(p, f.bAny)) continue;
    const PathPoint d{TickIndexToX(f.price, i), f.Y(p), 0, 0};
    if (d.x > hit.right + 1) break;
    if (d.x >= f.lo) {
      // The last point left of f.lo is put in front, so the stroke that enters the tested columns
      // is not lost. Points further left only pass through prev.
      if (path.empty()) path.push_back(prev);
      path.push_back(d);
    }
    prev = d;
  }
  return PathHitsRect(path, hit);
}

int CTickChartWnd::HitTestBenchLine(CStockKey* pKey, CStockKey* pBench, const CRect& hit, const LineHitFrame& f) {
  const int benchBase = BenchBasePrice(pBench);
  if (benchBase == kNoValue || f.base <= 0) return 0;
  std::vector<PathPoint> path;
  // Without sessions there is no start time to convert, so the path then begins at the area's left
  // edge.
  PathPoint prev{m_sessions.Count() ? TimeToX(f.price, m_sessions.start[0]) : f.price.left, f.Y(f.base), 0, 0};
  const int n = pBench->GetTickCurrentIndex(m_nMinListID);
  for (int i = 0; i < n; i++) {
    const int t = pBench->GetTickField(m_nMinListID, i, 47), c = pBench->GetTickField(m_nMinListID, i, 514);
    if (!UsableTime(t) || c == kNoValue || FindSession(m_sessions, t) < 0) continue;
    const int xx = TimeToX(f.price, t / 60 * 60);
    if (xx > hit.right + 1) break;
    const int yy = f.Y(ConvertBenchValue(pBench, c, benchBase, pKey, f.base));
    const PathPoint d{xx, yy, yy, yy};
    if (xx >= f.lo) {
      if (path.empty()) path.push_back(prev);
      path.push_back(d);
    }
    prev = d;
  }
  return PathHitsRect(path, hit);
}

int CTickChartWnd::HitTestBenchTickLine(CStockKey* pKey, CStockKey* pBench, const CRect& hit, const LineHitFrame& f) {
  if (!pBench || f.base <= 0) return 0;
  std::vector<PathPoint> path;
  for (const CPoint& p : TickBenchPoints(pKey, pBench, f, hit.right + 1)) path.push_back({p.x, p.y, 0, 0});
  return PathHitsRect(path, hit);
}

// Answers the framework's question which tool lies under the cursor. The id is built from the
// place and the lines hit; 0 is returned when the cursor is on no line.
INT_PTR CTickChartWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // The base class declares this method const, while the layout and hit tests are not.
  auto* self = const_cast<CTickChartWnd*>(this);
  CStockKey* pKey = self->GetStockKey();
  if (!pKey || !m_hWnd) return pTI ? static_cast<INT_PTR>(pTI->uId) : -1;
  Areas a;
  if (!self->GetPointedAreas(&a)) return pTI ? static_cast<INT_PTR>(pTI->uId) : -1;
  const CRect hit(point.x - 1, point.y - 1, point.x + 1, point.y + 1);
  if (pTI) {
    pTI->uId = 0;
    pTI->rect = hit;
  }
  CRect both;
  if (!both.IntersectRect(&hit, &a.chart)) return 0;
  const int area = self->HitTestChartArea(point.x, point.y);
  if (area != 2 && area != 5) return 0;
  const int lines = self->HitTestLines(hit, point.x, point.y, area);
  if (lines == 0) return 0;
  // The position moves the id every three pixels, so the library asks again.
  const long long pos = 100LL * ((point.y / 3) % 100) + (point.x / 3) % 100;
  // The line code sits in the low 16 bits, with area and position above. At point (100, 50) in
  // area 2 the position is 100 * 16 + 33 = 1633, so the upper part is 16332. OnToolTipNeedText
  // reads the low 16 bits alone.
  const INT_PTR id = static_cast<INT_PTR>(((area + 10 * pos) << 16) + lines);
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(id);
    // Makes the tooltip ask for its text when it is about to show, which leads to
    // OnToolTipNeedText. The names are thus not gathered on every mouse move.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return id;
}

// Reads the code of HitTestLines back into names, one per line of text. Code 17 gives the symbol's
// name and that of the second benchmark. Empty names add no blank line.
CString CTickChartWnd::GetLineTipText(int nLineCode) {
  CString text;
  auto append = [&text](const CString& name) {
    if (name.IsEmpty()) return;
    if (!text.IsEmpty()) text += "\r\n";
    text += name;
  };
  CStockKey* pKey = GetStockKey();
  if ((nLineCode & 1) && pKey) {
    CString name;
    pKey->GetName(name);
    append(name);
  }
  for (size_t k = 0; k < m_arBenchKeys.size() && k + 1 < kTipLines; k++)
    if ((nLineCode >> (2 * (k + 1))) & 1) {
      CString name;
      if (m_arBenchKeys[k]) m_arBenchKeys[k]->GetName(name);
      append(name);
    }
  return text;
}

BOOL CTickChartWnd::OnToolTipNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (CToolTipCtrl* pTip = GetThreadToolTipCtrl()) {
    // A tooltip breaks its text at line ends only when it has a maximum width; without one the
    // names would run together on a single line.
    pTip->SetMaxTipWidth(500);
    // Keeps an ampersand in a name from being taken as a prefix character.
    pTip->ModifyStyle(0, TTS_NOPREFIX);
  }
  CMarqueeItem::SetTooltip(pNMHDR, pResult, GetLineTipText(static_cast<int>(pNMHDR->idFrom & 0xFFFF)));
  return TRUE;
}

// ---- the CDP balloon

int CTickChartWnd::HitTestCdpLabel(CPoint point) const {
  // An empty rectangle marks a label that is not on screen, and such labels are passed over.
  for (int i = 0; i < 4; i++)
    if (!m_aCdpLabels[i].m_rc.IsRectEmpty() && m_aCdpLabels[i].m_rc.PtInRect(point)) return i;
  return -1;
}

void CTickChartWnd::CloseBalloon() {
  // The window is destroyed before the object is released. A balloon whose window is already gone
  // is only released.
  if (m_pBalloon && m_pBalloon->GetSafeHwnd()) m_pBalloon->DestroyWindow();
  m_pBalloon.reset();
}

// Runs on mouse moves while CDP is shown, so it opens a balloon only when the label under the
// cursor changes. Leaving the labels sets the item to -1, which lets the same label open its
// balloon again later.
void CTickChartWnd::ShowCdpBalloon(CPoint point) {
  const int i = HitTestCdpLabel(point);
  if (i < 0 || i > 3) {
    m_nBalloonItem = -1;  // an open balloon stays until its time-out
    return;
  }
  if (i == m_nBalloonItem) return;
  m_nBalloonItem = i;
  CloseBalloon();
  const CCdpLabel& l = m_aCdpLabels[i];
  try {
    m_pBalloon = std::make_unique<CBalloonHelp>();
    m_pBalloon->SetBackgroundColor(::GetSysColor(COLOR_INFOBK));
    m_pBalloon->SetForegroundColor(::GetSysColor(COLOR_INFOTEXT));
    m_pBalloon->SetTimeout(2000);
    // A label without a text of its own shows its title in the balloon's body as well.
    m_pBalloon->Create(l.m_strTitle, l.m_strText.IsEmpty() ? l.m_strTitle : l.m_strText,
                       CPoint(l.m_rc.left + 2, (l.m_rc.top + l.m_rc.bottom) / 2), 0, this, "", 2000, NULL);
  } catch (const std::exception&) {
    // No balloon this time; the next hover tries again.
  }
}

// Passes the cursor's tick to the pane for its other children. It does nothing when the owner is
// not a tick pane.
void CTickChartWnd::BroadcastCursorTick() {
  if (auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane())) pPane->BroadcastTickIndex(m_ptCursor.nTickIndex);
}

// The steps build on each other: the former host is repainted, this chart becomes the pane's tool
// child, the active tool is attached here if needed, and only then does the inspector get the
// click. The click that brings the tool over thus already places its cursor.
void CTickChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  if (CToolMgr* pMgr = GetToolMgr(); pMgr && pPane) {
    // Another child hosting the tool lets it go: its figure is painted away at once.
    if (CWnd* pHost = pPane->GetToolHostWnd(); pHost && pHost != this && pMgr->IsActiveToolHost(pHost)) {
      pHost->Invalidate(FALSE);
      pHost->UpdateWindow();
    }
    pPane->SetActiveToolChild(this);
    // Attaches only when a tool is active, this chart takes it and it is not hosted here already,
    // so repeated clicks do not attach it again.
    if (pMgr->GetActiveToolID() != 0 && AcceptsTool(pMgr->GetActiveToolID()) && !pMgr->IsActiveToolHost(this))
      AttachActiveTool();
  }
  if (CTool* pTool = InspectorHere()) {
    pTool->OnMouseMsg(this, WM_LBUTTONDOWN, nFlags, point.x, point.y);
    BroadcastCursorTick();
  }
  CTickChildWnd::OnLButtonDown(nFlags, point);
}

void CTickChartWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane())) pPane->OnChildShowTools(this, bShow);
  CTickChildWnd::OnShowWindow(bShow, nStatus);
}

void CTickChartWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CToolMgr* pMgr = GetToolMgr();
  // The tool gets the key first, and a key it uses does not reach the base class. Left and right
  // move the inspector's cursor, so the pane is told the new tick afterwards.
  if (pMgr && pMgr->OnHostKeyMsg(this, WM_KEYDOWN, nChar, nRepCnt, nFlags)) {
    if ((nChar == VK_LEFT || nChar == VK_RIGHT) && InspectorHere()) BroadcastCursorTick();
    return;
  }
  CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTickChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Must come before the broadcast, which sends m_ptCursor.nTickIndex; otherwise the lists would
  // trail one move behind. The flags are compared for equality, so holding Ctrl or Shift while
  // dragging stops the lists from following.
  CTickChildWnd::OnMouseMove(nFlags, point);  // the attached tool (the inspector) follows
  // Dragging with the left button: the lists follow the cursor.
  if (InspectorHere() && nFlags == MK_LBUTTON) BroadcastCursorTick();

  CTickModeData* pData = GetModeData();
  if (pData && pData->GetShowCDP()) ShowCdpBalloon(point);
}
