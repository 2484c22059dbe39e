/*
 * Hosts the news list and its scroll bar as child windows and decides how they share the panel's
 * width. The last source is kept here, so a notification can reload the list for the same symbol,
 * date, days and type. A new source or an effective notification ends in Layout, which settles
 * whether the bar shows; UpdateScrollInfo then copies the list's row count, first row and page
 * size into the bar. Scrolling runs the other way: the bar's messages move the list, and the bar
 * is then set again from it.
 */
#include "ChartNewsPanel.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "ModeData.h"
#include "ZephAppBase.h"

BEGIN_MESSAGE_MAP(CChartNewsPanel, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL CChartNewsPanel::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the full-client fill in OnPaint from painting over the list and the bar.
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), NULL, NULL);
  return CWnd::PreCreateWindow(cs);
}

int CChartNewsPanel::SchemeStyle() {
  IColorScheme* pScheme = GetColorScheme(this);
  return pScheme ? pScheme->GetStyle() : 0;
}

int CChartNewsPanel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Returning -1 makes the window's creation fail. Both children start with empty rectangles and
  // get their size from Layout.
  if (!m_list.CreateGrid(this, CRect(0, 0, 0, 0), kIdList)) return -1;
  if (!m_bar.Create(0x50000301, CRect(0, 0, 0, 0), this, kIdScrollBar, SchemeStyle())) return -1;
  m_bar.ShowWindow(SW_HIDE);
  m_list.SetupColumns();
  return 0;
}

int CChartNewsPanel::SetSource(LPCSTR lpszSymbol, LPCSTR lpszDate, int nDays, int nType) {
  m_strSymbol = lpszSymbol ? lpszSymbol : "";
  m_strDate = lpszDate ? lpszDate : "";
  m_nDays = nDays;
  m_nType = nType;
  m_list.DropLists();
  const int took = m_list.SetSource(m_strSymbol, m_strDate, nDays, nType, TRUE, TRUE);
  UpdateLayout();
  return took;
}

void CChartNewsPanel::RequestUpdate() {
  m_list.RequestUpdate();
  UpdateScrollInfo();
  if (m_hWnd) Invalidate(FALSE);
}

// Headline kinds reload only the live part, and only while the type shows it; 21 and 22 reload
// only the stored part. Kind 17 returns at once because it asks a question and changes nothing.
int CChartNewsPanel::OnChartNotify(int nKind, const void* pRecord) {
  int result = 0;
  switch (nKind) {
    case 12:
    case 16:
    case 19:
      if (m_list.ShowsHeadlines()) result = m_list.SetSource(m_strSymbol, m_strDate, m_nDays, m_nType, TRUE, FALSE);
      break;
    case 17:
      return m_list.ShowsHeadlines();
    case 18:
      if (m_list.ShowsHeadlines() && pRecord) result = m_list.AddHeadline(pRecord);
      break;
    case 21:
    case 22:  // the store's stock-news change
      result = m_list.SetSource(m_strSymbol, m_strDate, m_nDays, m_nType, FALSE, TRUE);
      break;
    default:
      return 0;
  }
  // Another row count can turn the bar on or off, so an effective change needs a new layout as
  // well as a repaint.
  if (result && m_hWnd) {
    CRect rc;
    GetClientRect(&rc);
    Layout(rc.Width(), rc.Height());
    m_list.Invalidate(FALSE);
    Invalidate(FALSE);
  }
  return result;
}

BOOL CChartNewsPanel::OnKey(UINT nKey) {
  switch (nKey) {
    case VK_RETURN:
      m_list.OpenSelected();
      return TRUE;
    case VK_UP:
    case VK_DOWN:
      m_list.Scroll(nKey == VK_UP ? 5 : 6);
      UpdateScrollInfo();
      return TRUE;
    default:
      return FALSE;
  }
}

void CChartNewsPanel::Layout(int cx, int cy) {
  if (!m_hWnd || !m_list.m_hWnd) return;
  const bool mode2 = IsMainFrameDisplayMode2(this) != FALSE;
  // Must be set before UpdateScrollInfo, which does nothing while the bar is hidden. With cx 300
  // the list gets 0 to 284 and the bar 284 to 300; a panel of 16 or less keeps its whole width for
  // the list.
  m_bBarShown = !mode2 && cx > kScrollWidth && m_list.NeedsScrollBar(cx, cy);
  if (m_bBarShown) {
    m_list.MoveWindow(0, 0, cx - kScrollWidth, cy, TRUE);
    m_bar.MoveWindow(cx - kScrollWidth, 0, kScrollWidth, cy, TRUE);
    m_bar.ShowWindow(SW_SHOW);
    m_bar.ColorSetChange(SchemeStyle());
    UpdateScrollInfo();
  } else {
    m_list.MoveWindow(0, 0, cx, cy, TRUE);
    m_bar.ShowWindow(SW_HIDE);
  }
}

void CChartNewsPanel::UpdateScrollInfo() {
  if (!m_bBarShown || !m_bar.m_hWnd) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  // The range is inclusive: 50 rows give 0 to 49, and an empty list gives 0 to 0 with a page of at
  // least 1.
  si.nMax = std::max(0, m_list.GetRowCount() - 1);
  si.nPos = m_list.GetFirstRow();
  si.nPage = static_cast<UINT>(std::max(1, m_list.GetRowsPerPageNow()));
  m_bar.SetScrollInfo(&si, TRUE);
  m_bar.Invalidate(FALSE);
}

void CChartNewsPanel::UpdateLayout() {
  if (!m_hWnd) return;
  m_list.UpdateMetrics();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  // Taken a second time because Layout may have changed the list's width.
  m_list.UpdateMetrics();
  Invalidate(FALSE);
}

void CChartNewsPanel::OnColorSchemeChanged() {
  if (m_bar.m_hWnd) m_bar.ColorSetChange(SchemeStyle());
  if (m_list.m_hWnd) m_list.Invalidate(FALSE);
  if (m_hWnd) Invalidate(FALSE);
}

void CChartNewsPanel::PrintTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd || !m_list.m_hWnd) return;
  const CPoint org = pDC->GetViewportOrg();
  CRect rcList;
  m_list.GetWindowRect(&rcList);
  ScreenToClient(&rcList);
  // Only the child's offset is scaled here: a bar at x 284 with nScale 4 starts 1136 device units
  // right of the origin. The origin is put back after each child, so offsets never add up.
  pDC->SetViewportOrg(org.x + rcList.left * nScale, org.y + rcList.top * nScale);
  m_list.PaintAll(pDC);
  pDC->SetViewportOrg(org);
  if (m_bBarShown) {
    CRect rcBar;
    m_bar.GetWindowRect(&rcBar);
    ScreenToClient(&rcBar);
    pDC->SetViewportOrg(org.x + rcBar.left * nScale, org.y + rcBar.top * nScale);
    m_bar.Printing(pDC, CRect(0, 0, rcBar.Width(), rcBar.Height()));
    pDC->SetViewportOrg(org);
  }
}

void CChartNewsPanel::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  Layout(cx, cy);
  Invalidate(FALSE);
}

void CChartNewsPanel::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* pScheme = GetColorScheme(this);
  dc.FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
}

void CChartNewsPanel::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!m_bBarShown) {
    CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  switch (nSBCode) {
    case SB_LINEUP: m_list.Scroll(0); break;
    case SB_LINEDOWN: m_list.Scroll(1); break;
    case SB_PAGEUP: m_list.Scroll(2); break;
    case SB_PAGEDOWN: m_list.Scroll(3); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: m_list.Scroll(4, static_cast<int>(nPos)); break;
    default: return;
  }
  // The position is read back from the list, so the thumb shows the row the list really settled
  // on.
  UpdateScrollInfo();
}
