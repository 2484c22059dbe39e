/*
 * Scrolls a view over content larger than its window. SetScrollSizes converts logical sizes to
 * pixels, and position, page and line steps are kept in pixels from then on. UpdateBars works out
 * which bars are needed and keeps the position in range. Bar messages and the wheel end in
 * OnScrollBy, which moves the window's pixels, while OnPrepareDC shifts the viewport origin by the
 * same position so that drawing matches. In MM_ANISOTROPIC the content is scaled to the window and
 * scrolling is off.
 */
#include "afxwin.h"

#include <cstdio>
#include <cstdlib>
#include "AfxDiag.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {
// A logical size of mapping mode nMapMode in screen pixels.
CSize ToDevice(int nMapMode, SIZE size) {
  HDC hdc = ::GetDC(NULL);
  ::SetMapMode(hdc, nMapMode);
  POINT pts[2] = {{0, 0}, {size.cx, size.cy}};
  ::LPtoDP(hdc, pts, 2);
  ::ReleaseDC(NULL, hdc);
  // In modes such as MM_LOMETRIC the y axis points up, so a positive height converts to a negative
  // pixel count; abs makes it a length.
  return CSize(abs(pts[1].x - pts[0].x), abs(pts[1].y - pts[0].y));
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  // A rejected mode leaves the earlier mode and sizes in force.
  if (nMapMode == MM_ISOTROPIC || nMapMode == MM_ANISOTROPIC || nMapMode <= 0) {
    zafx::diag::kDoc.Error("CScrollView::SetScrollSizes: mapping mode %d is not for scrolling", nMapMode);
    return;
  }
  m_nMapMode = nMapMode;
  m_totalLog = sizeTotal;
  m_totalDev = ToDevice(nMapMode, sizeTotal);
  m_pageDev = ToDevice(nMapMode, sizePage);
  m_lineDev = ToDevice(nMapMode, sizeLine);
  // Defaults as the class library has them: a tenth of the total, a tenth of the page.
  if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
  // Must follow the page defaults, on which it builds: a total of 2000 pixels with neither size
  // given yields a page of 200 and a line of 20.
  if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
  if (m_hWnd) {
    UpdateBars();
    Invalidate(TRUE);
  }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal) {
  // MM_ANISOTROPIC with no scrolling: OnPrepareDC maps the total on the window.
  m_nMapMode = MM_ANISOTROPIC;
  m_totalLog = sizeTotal;
  m_totalDev = CSize(0, 0);
  m_ptPos = CPoint(0, 0);
  if (m_hWnd) {
    ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
    Invalidate(TRUE);
  }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
  nMapMode = m_nMapMode;
  sizeTotal = m_totalDev;
  sizePage = m_pageDev;
  sizeLine = m_lineDev;
}

void CScrollView::UpdateBars() {
  // Showing or hiding a bar changes the client area and sends WM_SIZE, which leads back here
  // through OnSize; the flag ends that recursion.
  if (m_bInsideUpdate || !m_hWnd || m_nMapMode == MM_ANISOTROPIC || m_nMapMode == 0) return;
  m_bInsideUpdate = TRUE;
  // The client size without any bar decides which bars are needed.
  CRect rc;
  GetClientRect(&rc);
  DWORD style = GetStyle();
  int cxBar = ::GetSystemMetrics(SM_CXVSCROLL), cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
  // Adds back the room taken by the bars now shown: a 283-pixel client beside a 17-pixel bar
  // counts as 300.
  CSize full(rc.Width() + ((style & WS_VSCROLL) ? cxBar : 0), rc.Height() + ((style & WS_HSCROLL) ? cyBar : 0));
  BOOL bNeedH = m_totalDev.cx > full.cx, bNeedV = m_totalDev.cy > full.cy;
  // One bar can make the other necessary. In a 300 by 200 window with 17-pixel bars, content of
  // 400 by 190 needs the horizontal bar; that leaves a height of 183, so the vertical bar is
  // needed too.
  if (bNeedH && !bNeedV) bNeedV = m_totalDev.cy > full.cy - cyBar;
  if (bNeedV && !bNeedH) bNeedH = m_totalDev.cx > full.cx - cxBar;
  CSize client(full.cx - (bNeedV ? cxBar : 0), full.cy - (bNeedH ? cyBar : 0));

  // After the window grows, the old position may lie past the end. With a total of 1000 and a
  // client of 400 the highest position is 600.
  m_ptPos.x = bNeedH ? Clamp(m_ptPos.x, 0, m_totalDev.cx - client.cx) : 0;
  m_ptPos.y = bNeedV ? Clamp(m_ptPos.y, 0, m_totalDev.cy - client.cy) : 0;

  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  si.nMin = 0;
  // nMax is inclusive, hence the - 1. Windows stops the thumb at nMax - nPage + 1, here 999 - 400
  // + 1 = 600, the same limit as the clamp above.
  si.nMax = bNeedH ? m_totalDev.cx - 1 : 0;
  si.nPage = bNeedH ? (UINT)client.cx : 0;
  si.nPos = m_ptPos.x;
  ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
  ::ShowScrollBar(m_hWnd, SB_HORZ, bNeedH);
  si.nMax = bNeedV ? m_totalDev.cy - 1 : 0;
  si.nPage = bNeedV ? (UINT)client.cy : 0;
  si.nPos = m_ptPos.y;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
  ::ShowScrollBar(m_hWnd, SB_VERT, bNeedV);
  m_bInsideUpdate = FALSE;
}

CPoint CScrollView::GetDeviceScrollPosition() const { return m_ptPos; }

// Converts the pixel position to logical units. In modes whose y axis points up, a view scrolled
// down reports a negative y.
CPoint CScrollView::GetScrollPosition() const {
  if (m_nMapMode == MM_ANISOTROPIC || m_nMapMode == 0) return CPoint(0, 0);
  HDC hdc = ::GetDC(NULL);
  ::SetMapMode(hdc, m_nMapMode);
  POINT pt = m_ptPos;
  ::DPtoLP(hdc, &pt, 1);
  ::ReleaseDC(NULL, hdc);
  return CPoint(pt);
}

// Takes logical units, the counterpart of GetScrollPosition, and turns the target into a pixel
// distance that OnScrollBy clamps.
void CScrollView::ScrollToPosition(POINT pt) {
  if (m_nMapMode == MM_ANISOTROPIC || m_nMapMode == 0) return;
  HDC hdc = ::GetDC(NULL);
  ::SetMapMode(hdc, m_nMapMode);
  ::LPtoDP(hdc, &pt, 1);
  ::ReleaseDC(NULL, hdc);
  OnScrollBy(CSize(pt.x - m_ptPos.x, pt.y - m_ptPos.y), TRUE);
}

// Returns whether the position changes. With bDoScroll FALSE it only answers that question and
// moves nothing.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  if (!m_hWnd) return FALSE;
  DWORD style = GetStyle();
  CRect rc;
  GetClientRect(&rc);
  int x = m_ptPos.x, y = m_ptPos.y;
  // A direction scrolls only while its bar is shown.
  if (style & WS_HSCROLL) x = Clamp(x + sizeScroll.cx, 0, m_totalDev.cx - rc.Width());
  if (style & WS_VSCROLL) y = Clamp(y + sizeScroll.cy, 0, m_totalDev.cy - rc.Height());
  if (x == m_ptPos.x && y == m_ptPos.y) return FALSE;
  if (bDoScroll) {
    // The content moves against the position: going from 100 to 140 gives dx = -40. m_ptPos is
    // updated before the uncovered strip is painted, because OnPrepareDC reads it.
    int dx = m_ptPos.x - x, dy = m_ptPos.y - y;
    m_ptPos = CPoint(x, y);
    ::ScrollWindow(m_hWnd, dx, dy, NULL, NULL);
    if (dx) ::SetScrollPos(m_hWnd, SB_HORZ, x, TRUE);
    if (dy) ::SetScrollPos(m_hWnd, SB_VERT, y, TRUE);
  }
  return TRUE;
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
  // LOBYTE the horizontal code, HIBYTE the vertical one (0xFF: none).
  CRect rc;
  GetClientRect(&rc);
  // Gives the pixel distance for one direction. The code 0xFF matches no case and yields 0, so
  // that direction stays put.
  auto delta = [&](UINT code, int bar, int cur, int line, int page, int total, int client) -> int {
    switch (code) {
      case SB_TOP: return -cur;
      case SB_BOTTOM: return total - client - cur;
      case SB_LINEUP: return -line;
      case SB_LINEDOWN: return line;
      case SB_PAGEUP: return -page;
      case SB_PAGEDOWN: return page;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        // The scroll message carries only 16 bits of position, too few beyond 65535 pixels. The
        // tracked position has 32 bits, and nPos serves only if the query fails.
        si.fMask = SIF_TRACKPOS;
        int pos = ::GetScrollInfo(m_hWnd, bar, &si) ? si.nTrackPos : (int)nPos;
        return pos - cur;
      }
      default: return 0;
    }
  };
  int dx = delta(LOBYTE(nScrollCode), SB_HORZ, m_ptPos.x, m_lineDev.cx, m_pageDev.cx, m_totalDev.cx, rc.Width());
  int dy = delta(HIBYTE(nScrollCode), SB_VERT, m_ptPos.y, m_lineDev.cy, m_pageDev.cy, m_totalDev.cy, rc.Height());
  return OnScrollBy(CSize(dx, dy), bDoScroll);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar && pScrollBar->m_hWnd) return;  // a scroll bar control's, not ours
  OnScroll(MAKEWORD(nSBCode, 0xff), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar && pScrollBar->m_hWnd) return;
  OnScroll(MAKEWORD(0xff, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint) {
  DWORD style = GetStyle();
  // One notch towards the user gives a zDelta of -120, so lines becomes 3 and the view moves three
  // line steps down.
  int lines = -zDelta / WHEEL_DELTA * 3;
  // The wheel prefers the vertical direction and moves sideways only when there is no vertical
  // bar.
  if (style & WS_VSCROLL) return OnScrollBy(CSize(0, lines * m_lineDev.cy), TRUE);
  if (style & WS_HSCROLL) return OnScrollBy(CSize(lines * m_lineDev.cx, 0), TRUE);
  return FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateBars();
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (m_nMapMode == MM_ANISOTROPIC) {
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(m_totalLog);
    CRect rc;
    if (pDC->IsPrinting())
      rc = CRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    else
      GetClientRect(&rc);
    // Maps the whole total onto the window or the page: with a total of 1000 and a width of 500,
    // logical x 400 lands on pixel 200.
    pDC->SetViewportExt(rc.Size());
  } else if (m_nMapMode != 0) {
    pDC->SetMapMode(m_nMapMode);
    CPoint ptVpOrg(0, 0);
    // A printed page starts at the origin, wherever the window happens to be scrolled.
    if (!pDC->IsPrinting()) {
      ptVpOrg = -m_ptPos;
      if (m_bCenter) {
        // Content smaller than the window sits in its middle.
        CRect rc;
        GetClientRect(&rc);
        // Content 200 pixels wide in a 500-pixel window starts at (500 - 200) / 2 = 150.
        if (m_totalDev.cx < rc.Width()) ptVpOrg.x = (rc.Width() - m_totalDev.cx) / 2;
        if (m_totalDev.cy < rc.Height()) ptVpOrg.y = (rc.Height() - m_totalDev.cy) / 2;
      }
    }
    pDC->SetViewportOrg(ptVpOrg);
  }
  CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly) {
  CFrameWnd* pFrame = GetParentFrame();
  if (!pFrame || m_nMapMode == MM_ANISOTROPIC) return;
  CRect rcView, rcFrame;
  GetClientRect(&rcView);
  pFrame->GetWindowRect(&rcFrame);
  // The difference in client size is added to the frame's outer size, so borders and bars keep
  // their room: content of 300 in a client of 400 narrows the frame by 100.
  CSize grow(m_totalDev.cx - rcView.Width(), m_totalDev.cy - rcView.Height());
  if (bShrinkOnly) {
    if (grow.cx > 0) grow.cx = 0;
    if (grow.cy > 0) grow.cy = 0;
  }
  pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width() + grow.cx, rcFrame.Height() + grow.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
