/*
 * Draws a tick chart whose symbol and memory DC come from its owner pane, with a variant that has
 * its own ground, axis labels and reset message. A symbol change rebuilds the data and invalidates
 * the window, while a notification updates the data and hands back the rectangle to repaint.
 * Painting goes to the owner's memory DC and is then copied to the window.
 */
#include "ZeelTickChartWnd.h"

#include "TickOwnerWalk.h"

#include <zephStock.h>

#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "TickChild.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TickRecord.h"

using tickchart::kNoValue;

IMPLEMENT_DYNCREATE(CZeelTickChartWnd, CTickChartWnd)
IMPLEMENT_DYNCREATE(CMiniLumoTickChartWnd, CZeelTickChartWnd)

BEGIN_MESSAGE_MAP(CZeelTickChartWnd, CTickChartWnd)
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMiniLumoTickChartWnd, CZeelTickChartWnd)
  ON_MESSAGE(WM_USER + 517, OnDataReset)
END_MESSAGE_MAP()

void RegisterZeelTickChartClasses() {
  (void)RUNTIME_CLASS(CZeelTickChartWnd);
  (void)RUNTIME_CLASS(CMiniLumoTickChartWnd);
}

CStockKey* CZeelTickChartWnd::GetStockKey() { return OwnerStockKeyOf(GetOwnerPane()); }

CDC* CZeelTickChartWnd::GetMemDC(int cx, int cy, BOOL bRecreate) { return OwnerMemDCOf(GetOwnerPane(), cx, cy, bRecreate); }

void CZeelTickChartWnd::OnSymbolChange() {
  // The reset comes before the check for a symbol, so a chart that has lost its symbol drops the
  // old state too.
  ResetTickState(TRUE);
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  if (pKey && pData) {
    pKey->UpdateTick(1, 0, 0);
    CTickPaneWnd::SetupBenchmarksFor(pData, pKey, TRUE);
    // The minutes are drawn from their own list: asked for with the others the chart draws.
    RebuildFromKey(pKey, FALSE);
    LoadAlertPrices();
  }
  if (m_hWnd) Invalidate(FALSE);
}

void CZeelTickChartWnd::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CDC* pMem = GetMemDC(rc.Width(), rc.Height(), FALSE);
  // Without a memory DC the chart is drawn straight onto the window.
  CDC* pTo = pMem ? pMem : pDC;
  if (!DrawSubchartUnavailable(pTo)) DrawContent(pTo, rc);
  if (pMem) pDC->BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
}

// FALSE means only that there is no symbol. TRUE also comes back when nothing changed, so the
// caller must look at pDirty; pAux is always returned empty.
BOOL CZeelTickChartWnd::UpdateByNotify(int nKind, const void* pRecord, CRect* pDirty, CRect* pAux, BOOL bMatched) {
  pDirty->SetRectEmpty();
  pAux->SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  CRect rcInd;
  switch (nKind) {
    case 1:
    case 2:
      // These kinds rely on the caller's bMatched, whereas kinds 3 to 6 test the record against
      // the symbol themselves.
      if (bMatched) RecalcAll(pKey, pDirty);
      return TRUE;
    case 3:
      if (tickrecord::IsFor(pKey, pRecord, FALSE)) RebuildChartData(pKey, pDirty);
      return TRUE;
    case 4:
    case 5:
    case 6: {
      if (!tickrecord::IsFor(pKey, pRecord, FALSE)) return TRUE;
      CRect rcTick, rcMain, rcThird;
      if (nKind == 6)
        UpdateOnTickListChange(pKey, &rcMain);
      else if (IsNotifyForChart(pKey, nKind, pRecord))
        UpdateOnNewTicks(pKey, nKind, &rcTick, &rcMain, &rcThird);
      // Runs even when the ticks were not for this chart's own lists, so an indicator can still
      // add to the dirty area.
      UpdateIndicatorByNotify(nKind, pRecord, &rcInd, TRUE);
      // UnionRect ignores empty rectangles, so the updates that did not run add nothing.
      for (const CRect* r : {&rcTick, &rcMain, &rcThird, &rcInd}) pDirty->UnionRect(pDirty, r);
      return TRUE;
    }
    default:
      return TRUE;
  }
}

void CZeelTickChartWnd::OnMouseMove(UINT, CPoint) { ::SetCursor(::LoadCursor(NULL, IDC_ARROW)); }

void CMiniLumoTickChartWnd::OnDraw(CDC* pDC) {
  // Nothing is drawn until there is a colour scheme, since the ground and the labels take their
  // colours from it.
  if (GetColorScheme()) CZeelTickChartWnd::OnDraw(pDC);
}

void CMiniLumoTickChartWnd::FillChartGround(CDC* pDC, const CRect& rc, const CRect*) {
  pDC->SetBkMode(TRANSPARENT);
  GradientFillRect(pDC, rc, SchemeColor(435), SchemeColor(436), GRADIENT_FILL_RECT_H);
}

void CMiniLumoTickChartWnd::DrawAxisLabel(CDC* pDC, CStockKey* pKey, CFont* pFont, int nValue, const CRect& rcLabels,
                                          int y, BOOL bPercent) {
  const int base = GetBasePrice(pKey);
  CDCFontGuard guard(pDC, pFont);
  int th = 0;
  if (!AxisLabelShows(pDC, rcLabels, base, bPercent, &th)) return;
  // The label and the limits through the same formatter, so that a limit price reads as its label.
  auto text = [&](int v) { return v == kNoValue ? CString() : PriceText(pKey, v); };
  const CString up = text(pKey->GetField(10)), down = text(pKey->GetField(11));
  const int ref = pKey->GetField(6);
  CString s = text(nValue);
  int textColour = 22, boxColour = 0;
  // Limits are matched by their text, not their number. A match gets a filled box, and this must
  // be settled before the percent text below replaces the price.
  if (!up.IsEmpty() && s == up) {
    textColour = 347;
    boxColour = 31;
  } else if (down.IsEmpty() || s != down) {
    if (nValue == kNoValue) s = "--";
    // Above the reference gives colour 28, below it 29: with ref 1000, 1020 takes 28 and 980 takes
    // 29. An equal, zero or missing value, or a reference below 1, takes 27.
    textColour = nValue == 0 || nValue == kNoValue || ref < 1 ? 27 : nValue > ref ? 28 : nValue < ref ? 29 : 27;
  } else {
    textColour = 348;
    boxColour = 33;
  }
  CTickModeData* pData = GetModeData();
  // The ratio is in hundredths of a percent and measured from base, not ref: base 5000 and value
  // 5125 give 250, or 2.5%. The tests on base also keep the division from a zero.
  if (pData && pData->GetYLabel() == 2 && base != kNoValue && base != 0 && nValue != kNoValue)
    pKey->GetPriceChangeRatioString(static_cast<int>((static_cast<double>(nValue) - base) * 10000.0 / base), s);
  const COLORREF oldText = pDC->SetTextColor(SchemeColor(textColour));
  const COLORREF oldBack = pDC->SetBkColor(SchemeColor(20));
  const CSize sz = pDC->GetTextExtent(s);
  // Right-aligned in the label column and centred on y: a text 13 high at y = 100 spans 94 to 107.
  const CRect box(rcLabels.right - sz.cx, y - sz.cy / 2, rcLabels.right, y - sz.cy / 2 + sz.cy);
  if (boxColour) pDC->FillSolidRect(box, SchemeColor(boxColour));
  pDC->ExtTextOut(box.left, box.top, ETO_CLIPPED, &rcLabels, s, nullptr);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

LRESULT CMiniLumoTickChartWnd::OnDataReset(WPARAM, LPARAM) {
  // The benchmarks' and the symbol's own data read afresh, then drawn at once.
  ResetTickState(TRUE);
  RefreshSettings();
  CTickModeData* pData = GetModeData();
  if (pData && pData->GetShowBenchmark())
    for (int i = 0; i < GetBenchKeyCount(); i++) {
      CStockKey* pBench = GetBenchKey(i);
      // The buffer is cleared before the requests, so that old records do not mix with the new
      // ones. Benchmarks are reread only while they are shown.
      pBench->ClearBuffer(1);
      pBench->UpdateQuote();
      pBench->UpdateData(1);
    }
  if (CStockKey* pKey = GetStockKey()) {
    pKey->ClearBuffer(1);
    pKey->UpdateQuote();
    pKey->UpdateData(1);
    // Labels are worked out after the symbol's data has been asked for again.
    RecalcLabels(nullptr, pKey, TRUE);
  }
  if (m_hWnd) {
    Invalidate(FALSE);
    // Paints before the message returns, without waiting for the queue.
    UpdateWindow();
  }
  return 1;
}
