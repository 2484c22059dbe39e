// What the drawing tools ask of a K chart about its bars: slots of the shown
// bars to bar indexes, a bar's date, a stored point re-placed by its date.
// Bars are found through the chart's own hit tests, so the answers follow
// the scale the chart draws with.
#include "KChartPaneWnd.h"
#include "TABaseWnd.h"
#include "ToolDrawAttr.h"

int CTABaseWnd::GetFirstShownBar() const {
  CKChartPaneWnd* pPane = GetPaneWnd();
  if (!pPane || !pPane->GetHScrollBar().m_hWnd) return -1;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  if (!pPane->GetHScrollBar().GetScrollInfo(&si, SIF_POS)) return -1;
  return si.nPos;
}

BOOL CTABaseWnd::ChartToScreenAt(int nArea, CChartPoint* pt, int, int, int) {
  if (!pt || !GetModeData()) return FALSE;
  CChartPoint now;
  BOOL shown = FALSE;
  if (!ResolvePoint(nArea, 0, pt->nDate, pt->nTickIndex, pt->dValue, &now, &shown)) return FALSE;
  *pt = now;
  return shown;
}

BOOL CTABaseWnd::SlotToBarIndex(int, int* pOffset, CToolAnchor* pAnchor, int* pOut, int) {
  const int first = GetFirstShownBar();
  if (!pOffset || !pAnchor || first < 0) return FALSE;
  pAnchor->m_nBar = first + *pOffset;
  if (pOut) *pOut = pAnchor->m_nBar;
  return TRUE;
}

BOOL CTABaseWnd::GetBarDateTime(CToolAnchor* pAnchor, int* pOut) {
  CToolAreaInfo info;
  if (!pAnchor || !GetModeData() || !GetAreaInfo(0, &info)) return FALSE;
  // The bar's column as drawn, hit-tested back: a bar off the view has none.
  CChartPoint bar;
  bar.nXIndex = bar.nTickIndex = pAnchor->m_nBar;
  bar.dValue = pAnchor->m_dValue;
  POINT px{};
  if (!ChartToScreen(0, &bar, &px)) return FALSE;
  px.y = info.rcArea.CenterPoint().y;
  CChartPoint hit;
  if (!ScreenToChart(0, &px, &hit) || hit.nTickIndex != pAnchor->m_nBar) return FALSE;
  pAnchor->m_nDate = hit.nDate;
  if (pOut) *pOut = hit.nDate;
  return TRUE;
}

void CTABaseWnd::InvalidateChart(int, int) {
  if (m_hWnd) Invalidate(TRUE);
}

CWnd* CTABaseWnd::GetHostWnd() { return GetPaneWnd(); }
