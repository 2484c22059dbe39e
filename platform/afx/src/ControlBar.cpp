/*
 * Lays out control bars along the sides of a frame, paints them, refreshes their command state
 * when idle and lets the user drag them to dock or float. For layout, the bars receive
 * WM_SIZEPARENT with a shared AFX_SIZEPARENTPARAMS, and each visible aligned bar cuts its strip
 * from the rectangle, so the order of the bars decides who gets the corners. A drag starts in
 * OnLButtonDown and is carried out only in OnLButtonUp, with m_bDragging linking the two.
 */
#include <cstdio>

#include "afxext.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::~CControlBar() {
  if (m_hWnd) DestroyWindow();
}

void CControlBar::PostNcDestroy() {
  // The object is gone after this line, so only a bar created with new may have m_bAutoDelete set.
  if (m_bAutoDelete) delete this;
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
  m_cxLeftBorder = cxLeft;
  m_cyTopBorder = cyTop;
  m_cxRightBorder = cxRight;
  m_cyBottomBorder = cyBottom;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode) { return CalcFixedLayout(dwMode & LM_STRETCH, dwMode & LM_HORZ); }

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size;
  // 32767 stands for as much as there is; OnSizeParent cuts it down to the space left. The other
  // dimension is 0 here, so a derived bar has to supply its own thickness.
  size.cx = (bStretch && bHorz) ? 32767 : 0;
  size.cy = (bStretch && !bHorz) ? 32767 : 0;
  return size;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
  // Its own visibility: the frame may not be shown yet when it lays out its bars.
  if (!(GetStyle() & WS_VISIBLE) || !lpLayout) return 0;
  DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
  BOOL bHorz = (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
  CRect rc(lpLayout->rect);
  CSize avail = rc.Size();
  CSize size = CalcFixedLayout(lpLayout->bStretch, bHorz);
  size.cx = size.cx < avail.cx ? size.cx : avail.cx;
  size.cy = size.cy < avail.cy ? size.cy : avail.cy;
  // The bar takes its side; what is left goes on to the next bar and the view.
  if (bHorz) {
    // Thicknesses of bars on parallel sides add up, while across them only the longest bar counts.
    lpLayout->sizeTotal.cy += size.cy;
    if (lpLayout->sizeTotal.cx < size.cx) lpLayout->sizeTotal.cx = size.cx;
    // With 800 by 600 left, a stretched bottom bar 28 high is placed from 572 to 600, and the
    // remaining rectangle then ends at 572.
    if (align & CBRS_ALIGN_TOP) {
      lpLayout->rect.top += size.cy;
    } else {
      rc.top = rc.bottom - size.cy;
      lpLayout->rect.bottom -= size.cy;
    }
    rc.right = rc.left + size.cx;
    rc.bottom = rc.top + size.cy;
  } else if (align & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) {
    lpLayout->sizeTotal.cx += size.cx;
    if (lpLayout->sizeTotal.cy < size.cy) lpLayout->sizeTotal.cy = size.cy;
    if (align & CBRS_ALIGN_LEFT) {
      lpLayout->rect.left += size.cx;
    } else {
      rc.left = rc.right - size.cx;
      lpLayout->rect.right -= size.cx;
    }
    rc.right = rc.left + size.cx;
    rc.bottom = rc.top + size.cy;
  } else {
    return 0;  // floating or not aligned: not in the frame's layout
  }
  // Without hDWP the call only measures: rect and sizeTotal are updated but no window moves.
  // DeferWindowPos may return a different handle, so the result must be kept for the next bar.
  if (lpLayout->hDWP)
    lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                                      SWP_NOACTIVATE | SWP_NOZORDER);
  return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (!IsWindowVisible()) return 0;
  // The owner may be no frame (or a temporary CWnd): check before the downcast.
  CWnd* pOwner = GetOwner();
  CFrameWnd* pTarget = pOwner && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : GetParentFrame();
  if (pTarget) OnUpdateCmdUI(pTarget, (BOOL)wParam);
  return 0;
}

void CControlBar::DoPaint(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
}

// Reports the background as erased because DoPaint fills the whole client area; erasing it first
// would only cause flicker.
BOOL CControlBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar || !pBar->m_hWnd) return;
  // Visibility has to change before the layout runs, since OnSizeParent gives no space to a bar
  // without WS_VISIBLE.
  pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (bDelay)
    DelayRecalcLayout();
  else
    RecalcLayout();
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // A bar with no docking style or no docking frame cannot be dragged, so the click gets the
  // ordinary handling.
  if (m_dwDockStyle == 0 || !GetDockingFrame()) {
    CWnd::OnLButtonDown(nFlags, point);
    return;
  }
  m_bDragging = TRUE;
  // With the mouse captured, the button release reaches this bar even outside the frame, which is
  // how a bar is made to float.
  SetCapture();
}

void CControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bDragging) {
    CWnd::OnLButtonUp(nFlags, point);
    return;
  }
  m_bDragging = FALSE;
  if (GetCapture() == this) ::ReleaseCapture();
  CFrameWnd* pFrame = GetDockingFrame();
  // The point is relative to the bar and the rectangle to the frame, so both are converted to
  // screen coordinates before they are compared.
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);
  CRect rc;
  pFrame->GetClientRect(&rc);
  pFrame->ClientToScreen(&rc);
  if (!rc.PtInRect(ptScreen)) {
    pFrame->FloatControlBar(this, ptScreen, m_dwStyle & CBRS_ALIGN_ANY);
    return;
  }
  // Inside: the nearest side within a bar's reach, if the bar may dock there.
  const int reach = 32;
  struct Side {
    int distance;
    UINT nID;
  } sides[] = {{ptScreen.y - rc.top, AFX_IDW_DOCKBAR_TOP},
               {rc.bottom - ptScreen.y, AFX_IDW_DOCKBAR_BOTTOM},
               {ptScreen.x - rc.left, AFX_IDW_DOCKBAR_LEFT},
               {rc.right - ptScreen.x, AFX_IDW_DOCKBAR_RIGHT}};
  // A release 10 pixels from the top and 20 from the left docks at the top. On equal distances the
  // earlier entry wins because the comparison is strict. More than 32 pixels from every side, best
  // stays null and the bar remains where it was.
  const Side* best = nullptr;
  for (const Side& s : sides)
    if (s.distance <= reach && (!best || s.distance < best->distance)) best = &s;
  if (best) pFrame->DockControlBar(this, best->nID);
}
