/*
 * Floats a dialog bar in a small frame that it sizes by its own drag handling instead of the
 * system's. Bar and frame point at each other: the frame frees itself with its window, so the bar
 * reaches it through GetDockFrame, which tests the window handle first, and a dying bar clears the
 * frame's pointers. CreateFloating builds the pair hidden and ShowFloating shows it. m_sizeFloat
 * is the client size that links them: ShowFloating adds the frame's borders to it, and EndSizing
 * takes them off the dragged rectangle before storing it.
 */
#include "DockFrame.h"

#include <algorithm>

#include "ResText.h"
#include "ZephLog.h"

BEGIN_MESSAGE_MAP(CZephDockFrame, CMiniFrameWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CRect CZephDockFrame::TrackRect(const CRect& start, UINT nHitTest, CPoint delta) {
  CRect rc = start;
  const bool left = nHitTest == HTLEFT || nHitTest == HTTOPLEFT || nHitTest == HTBOTTOMLEFT;
  const bool right = nHitTest == HTRIGHT || nHitTest == HTTOPRIGHT || nHitTest == HTBOTTOMRIGHT;
  const bool top = nHitTest == HTTOP || nHitTest == HTTOPLEFT || nHitTest == HTTOPRIGHT;
  const bool bottom = nHitTest == HTBOTTOM || nHitTest == HTBOTTOMLEFT || nHitTest == HTBOTTOMRIGHT;
  // The limit is measured from the side that stays, so a drag too far can't push the frame along.
  // With left 100, right 400 and a delta of 200, left stops at 240, not 300, and the width is 160.
  if (left) rc.left = std::min<LONG>(start.left + delta.x, start.right - kMinWidth);
  if (right) rc.right = std::max<LONG>(start.right + delta.x, start.left + kMinWidth);
  if (top) rc.top = std::min<LONG>(start.top + delta.y, start.bottom - kMinHeight);
  if (bottom) rc.bottom = std::max<LONG>(start.bottom + delta.y, start.top + kMinHeight);
  return rc;
}

LRESULT CZephDockFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign: coordinates are negative on a monitor left of or above the
  // primary one.
  const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  switch (message) {
    case WM_NCLBUTTONDOWN:
      // A sizing border: the program sizes the frame itself, the bar's floating size follows.
      if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT && m_pFloatBar) {
        m_nHitTest = static_cast<UINT>(wParam);
        m_ptStart = pt;  // screen coordinates
        GetWindowRect(&m_rcStart);
        m_rcTrack = m_rcStart;
        m_bDragging = TRUE;
        // With the capture, moves and the button's release arrive here even when the pointer is
        // outside the frame. Returning 0 without the base call keeps the system's own sizing loop
        // from starting.
        SetCapture();
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (m_bDragging) {
        // Mouse moves carry client coordinates, while m_ptStart is in screen coordinates, so the
        // point is converted before subtracting. Only m_rcTrack changes during the drag; the
        // window itself keeps its size until EndSizing.
        CPoint screen = pt;
        ClientToScreen(&screen);
        m_rcTrack = TrackRect(m_rcStart, m_nHitTest, screen - m_ptStart);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (m_bDragging) {
        CPoint screen = pt;
        ClientToScreen(&screen);
        EndSizing(screen);
        return 0;
      }
      break;
    default:
      break;
  }
  return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

void CZephDockFrame::EndSizing(CPoint ptScreen) {
  // Worked out again from the release point, so the result doesn't depend on a last move having
  // arrived.
  m_rcTrack = TrackRect(m_rcStart, m_nHitTest, ptScreen - m_ptStart);
  m_bDragging = FALSE;
  ::ReleaseCapture();
  // The bar takes the new size of the client area; the frame moves to the rectangle and shows.
  CRect border(0, 0, 0, 0);
  ::AdjustWindowRectEx(&border, GetStyle(), FALSE, GetExStyle());
  // An empty client rectangle was widened to a full window, so border now holds the total of both
  // sides. A tracked width of 300 with 16 of border gives the bar 284.
  const int cx = m_rcTrack.Width() - border.Width(), cy = m_rcTrack.Height() - border.Height();
  if (m_pFloatBar) m_pFloatBar->SetFloatSize(cx, cy);
  SetWindowPos(NULL, m_rcTrack.left, m_rcTrack.top, m_rcTrack.Width(), m_rcTrack.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (m_pFloatBar) m_pFloatBar->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Closed, the frame asks its bar first and then only hides.
void CZephDockFrame::OnClose() {
  if (m_pFloatBar && !m_pFloatBar->OnFrameClose()) return;
  if (m_pFloatBar) m_pFloatBar->ShowWindow(SW_HIDE);
  // The base handler isn't called, since the default for WM_CLOSE destroys the window and the
  // frame would free itself with it. Hidden, it can be shown again by ShowFloating.
  ShowWindow(SW_HIDE);
}

BEGIN_MESSAGE_MAP(CFloatBar, CDialogBar)
  ON_WM_PAINT()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CFloatBar::~CFloatBar() {
  // The frame outlives a bar deleted first: it forgets the bar.
  if (CZephDockFrame* frame = GetDockFrame()) {
    // Otherwise a later close or drag of the frame would call into a freed bar.
    frame->m_pFloatBar = nullptr;
    frame->m_pBar = nullptr;
  }
}

BOOL CFloatBar::CreateFloating(CFrameWnd* pOwner, UINT nIDCaption, UINT nID, CPoint pt) {
  if (!pOwner || !Create(pOwner, IDD, CBRS_NOALIGN, nID)) {
    CZephLog log;
    log(8).Write("CFloatBar::CreateFloating - bar %u not made", nID);
    return FALSE;
  }
  SetWindowText(LoadText(nIDCaption));
  m_sizeDocked = m_sizeDefault;
  auto* frame = new CZephDockFrame;
  // m_sizeFloat is a client size, and the adjustment grows the rectangle outward, so pt becomes
  // the corner of the client area rather than of the frame.
  CRect rc(pt, m_sizeFloat);
  ::AdjustWindowRectEx(&rc, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
  if (!frame->CreateEx(WS_EX_TOOLWINDOW, NULL, LoadText(nIDCaption), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                       rc, pOwner)) {
    CZephLog log;
    log(8).Write("CFloatBar::CreateFloating - no frame for bar %u", nID);
    return FALSE;
  }
  frame->m_pBar = this;
  frame->m_pFloatBar = this;
  m_pDockSite = pOwner;
  SetParent(frame);
  SetOwner(pOwner);  // commands still go to the owner
  SetBarStyle((GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_FLOATING);
  m_pDockFrame = frame;
  // The handle is kept beside the pointer because the pointer can't show that the frame was freed.
  // Until both are set, GetDockFrame gives null and ShowFloating does nothing.
  m_hDockFrame = frame->m_hWnd;
  m_bFloating = TRUE;
  ModifyStyleEx(0, WS_EX_TRANSPARENT);
  ShowWindow(SW_HIDE);
  return TRUE;
}

void CFloatBar::ShowFloating() {
  if (!GetDockFrame()) return;
  CRect rc;
  m_pDockFrame->GetWindowRect(&rc);
  CRect want(rc.TopLeft(), m_sizeFloat);
  ::AdjustWindowRectEx(&want, m_pDockFrame->GetStyle(), FALSE, m_pDockFrame->GetExStyle());
  // Only the size of want is used. The adjustment moved its corner outward, so placing the frame
  // there would shift it up and left on each call.
  m_pDockFrame->SetWindowPos(NULL, rc.left, rc.top, want.Width(), want.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(NULL, 0, 0, m_sizeFloat.cx, m_sizeFloat.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  m_pDockFrame->ShowWindow(SW_SHOWNOACTIVATE);
  // Called directly because a bar that already has this size gets no WM_SIZE, and its children
  // would not be laid out.
  LayoutChildren(m_sizeFloat.cx, m_sizeFloat.cy);
}

void CFloatBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The background goes first, as PaintBar draws over it.
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  PaintBar(&dc);
}

void CFloatBar::OnSize(UINT, int cx, int cy) { LayoutChildren(cx, cy); }
