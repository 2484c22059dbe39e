// Docking: bars sit at the frame's sides (the layout does that from their
// alignment) or float in a mini frame of their own.
#include <cstdio>

#include "afxext.h"
#include "AfxDiag.h"

// Moves a control bar between the sides of its frame window and a small pop-up frame that holds it
// while it floats. DockControlBar and FloatControlBar are the two opposite paths: both rewrite the
// bar's style bits, change its parent where needed and end in RecalcLayout. In both states the
// main frame is the bar's owner and dock site; what changes is the parent. A floating bar is tied
// to its mini frame by m_pBar, which the close and size handlers follow, so that pointer has to be
// cleared before the mini frame is destroyed.
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
  ON_WM_CLOSE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID) {
  return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // A null title is stored as an empty string here, while the window itself still receives the
  // null.
  m_strTitle = lpWindowName ? lpWindowName : "";
  // A pop-up owned by the frame: it stays above it and goes with it.
  dwStyle = (dwStyle & ~WS_CHILD) | WS_POPUP;
  // Takes the rectangle apart into position and size, so a rect of (100, 50, 300, 90) makes a
  // window 200 wide and 40 high. The tool-window style gives the small caption and keeps it off
  // the taskbar.
  return CWnd::CreateEx(dwExStyle | WS_EX_TOOLWINDOW, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : NULL,
                        (HMENU)(UINT_PTR)nID, NULL);
}

void CMiniFrameWnd::OnClose() {
  // Closing a floating bar hides it; the bar lives on for the next show.
  if (m_pBar) {
    ShowWindow(SW_HIDE);
    // The bar is hidden as well as its frame, so its own visible style is cleared too.
    // FloatControlBar shows both again.
    m_pBar->ShowWindow(SW_HIDE);
    return;
  }
  // Reached when no bar is attached; with one, the return above keeps the base close handling from
  // running.
  CFrameWnd::OnClose();
}

void CMiniFrameWnd::OnSize(UINT nType, int cx, int cy) {
  // Calls CWnd directly and not CFrameWnd, because the bar simply fills the client area and no
  // frame layout is wanted here.
  CWnd::OnSize(nType, cx, cy);
  if (m_pBar && m_pBar->m_hWnd) m_pBar->MoveWindow(0, 0, cx, cy);
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZING && lParam) {
    // lParam points to the proposed window rectangle in screen coordinates. OnSizing edits it in
    // place, and Windows uses the edited values for the drag.
    OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam));
    return TRUE;
  }
  return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

// Snaps the dragged rectangle to a size the bar can really take. A bar without CBRS_SIZE_DYNAMIC
// leaves the rectangle as the user drags it.
void CMiniDockFrameWnd::OnSizing(UINT nSide, LPRECT lpRect) {
  if (!m_pBar || !(m_pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC)) return;
  // The bar says what size it takes for the dragged height or width.
  CRect frame(0, 0, 0, 0);
  ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
  // The height leads for the plain top and bottom edges; the left and right edges and the four
  // corners go by width.
  const bool byHeight = nSide == WMSZ_TOP || nSide == WMSZ_BOTTOM;
  // The empty rectangle grown by AdjustWindowRectEx measures the border and caption alone. With 16
  // of border width, a window dragged to 300 wide asks the bar for a layout of length 284.
  const int nLength = byHeight ? (lpRect->bottom - lpRect->top) - frame.Height()
                               : (lpRect->right - lpRect->left) - frame.Width();
  const CSize size = m_pBar->CalcDynamicLayout(nLength, LM_HORZ | LM_COMMIT | (byHeight ? LM_LENGTHY : 0));
  const int cx = size.cx + frame.Width(), cy = size.cy + frame.Height();
  // The edge opposite the dragged one stays put. Dragging the left edge with right at 400 and a
  // resulting cx of 266 puts left at 134; setting right instead would make the window creep across
  // the screen.
  if (nSide == WMSZ_LEFT || nSide == WMSZ_TOPLEFT || nSide == WMSZ_BOTTOMLEFT) lpRect->left = lpRect->right - cx;
  else lpRect->right = lpRect->left + cx;
  if (nSide == WMSZ_TOP || nSide == WMSZ_TOPLEFT || nSide == WMSZ_TOPRIGHT) lpRect->top = lpRect->bottom - cy;
  else lpRect->bottom = lpRect->top + cy;
}

namespace {
// Zero means the ID names no side, which DockControlBar takes as leave to choose one.
DWORD SideOf(UINT nDockBarID) {
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    default: return 0;
  }
}
}  // namespace

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT) {
  if (!pBar || !pBar->m_hWnd) return;
  // A side counts when both the bar and the frame allow it.
  DWORD allowed = pBar->m_dwDockStyle & m_dwDockSides;
  DWORD side = SideOf(nDockBarID);
  if (side == 0) {
    // Without a named side, the first allowed one wins in the order top, bottom, left, right. A
    // bar allowing left and right in a frame that allows all four goes left.
    for (DWORD s : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
      if (allowed & s) {
        side = s;
        break;
      }
  }
  if (side == 0 || !(allowed & side)) {
    zafx::diag::kFrame.Error("CFrameWnd::DockControlBar: the bar may not dock there (bar 0x%lx, frame 0x%lx)",
                             (unsigned long)pBar->m_dwDockStyle, (unsigned long)m_dwDockSides);
    return;
  }
  CWnd* pOldParent = pBar->GetParent();
  // The old parent is looked up before SetParent below, since afterwards the mini frame could no
  // longer be found from the bar.
  CMiniFrameWnd* pMini = pOldParent && pOldParent->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))
                             ? static_cast<CMiniFrameWnd*>(pOldParent)
                             : nullptr;
  pBar->m_pDockSite = this;
  if (pBar->GetParent() != this) pBar->SetParent(this);
  pBar->SetOwner(this);
  // The border goes on the edge that faces the middle of the frame: a bar at the top gets its line
  // at the bottom.
  DWORD border = side == CBRS_ALIGN_TOP      ? CBRS_BORDER_BOTTOM
                 : side == CBRS_ALIGN_BOTTOM ? CBRS_BORDER_TOP
                 : side == CBRS_ALIGN_LEFT   ? CBRS_BORDER_RIGHT
                                             : CBRS_BORDER_LEFT;
  pBar->SetBarStyle((pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING)) | side | border);
  if (pMini) {
    // The bar has already moved to this frame, so destroying the mini frame does not take it along
    // as a child window. Clearing m_pBar first keeps messages sent during destruction from
    // reaching the bar.
    pMini->m_pBar = nullptr;
    pMini->DestroyWindow();
  }
  pBar->ShowWindow(SW_SHOWNOACTIVATE);
  RecalcLayout();
}

// Floats the bar with its mini frame's top left corner at point, in screen coordinates. A bar that
// floats already keeps its mini frame, which is then just moved and resized.
void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  if (!pBar || !pBar->m_hWnd) return;
  CWnd* pParent = pBar->GetParent();
  CMiniFrameWnd* pMini = pParent && pParent->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))
                             ? static_cast<CMiniFrameWnd*>(pParent)
                             : nullptr;
  DWORD align = dwStyle & CBRS_ALIGN_ANY;
  if (!align) align = CBRS_ALIGN_TOP;
  BOOL bHorz = (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
  pBar->SetBarStyle((pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | align | CBRS_FLOATING);
  CSize size = (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC) ? pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH)
                                                         : pBar->CalcFixedLayout(FALSE, bHorz);
  // Fallback size for a bar that reports no extent, so that the floating window can still be seen
  // and grabbed.
  if (size.cx <= 0) size.cx = 100;
  if (size.cy <= 0) size.cy = 24;
  if (!pMini) {
    CObject* pMade = m_pFloatingFrameClass ? m_pFloatingFrameClass->CreateObject() : nullptr;
    // The configurable class is used if it really makes a mini frame. Any other object is deleted
    // and a plain CMiniFrameWnd takes its place.
    pMini = pMade && pMade->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) ? static_cast<CMiniFrameWnd*>(pMade) : nullptr;
    if (!pMini) {
      delete pMade;
      pMini = new CMiniFrameWnd;
    }
    pMini->m_bDocFrame = TRUE;  // deletes itself when destroyed
    CString title;
    pBar->GetWindowText(title);
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    if (!pMini->CreateEx(0, NULL, title, style, CRect(point, size), this)) {
      zafx::diag::kFrame.Error("CFrameWnd::FloatControlBar: no mini frame");
      return;  // the frame deleted itself
    }
    // The link and the new parent are set after creation has succeeded, so the early return above
    // leaves the bar in its old parent.
    pMini->m_pBar = pBar;
    pBar->m_pDockSite = this;
    pBar->SetParent(pMini);
    pBar->SetOwner(this);  // commands still go to this frame
  }
  // The mini frame's client area is the bar's size.
  CRect rcWindow(point, size);
  ::AdjustWindowRectEx(&rcWindow, pMini->GetStyle(), FALSE, pMini->GetExStyle());
  // The adjusted rectangle supplies width and height alone; its origin has shifted up and left by
  // the border, so the position comes from point.
  pMini->SetWindowPos(NULL, point.x, point.y, rcWindow.Width(), rcWindow.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  // Sized explicitly because no WM_SIZE arrives when the mini frame keeps its size, and shown
  // because OnClose may have hidden the bar.
  pBar->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  pMini->ShowWindow(SW_SHOWNOACTIVATE);
  RecalcLayout();
}
