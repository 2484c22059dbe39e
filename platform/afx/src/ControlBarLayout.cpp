/*
 * Lays out a window's bars by sending WM_SIZEPARENT to the matching children, which cut their
 * share from one common rectangle, and gives what remains to the left-over child, or just reports
 * the result for a query.
 */
#include "afxwin.h"

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
  AFX_SIZEPARENTPARAMS layout{};
  layout.bStretch = bStretch;
  if (lpRectClient)
    layout.rect = *lpRectClient;
  else
    ::GetClientRect(m_hWnd, &layout.rect);
  BOOL bQuery = (nFlags & ~reposNoPosLeftOver) == reposQuery;
  // A null hDWP tells the bars to measure without moving. The 8 is an initial capacity, which
  // grows as needed.
  layout.hDWP = bQuery ? NULL : ::BeginDeferWindowPos(8);
  // Each bar takes its side of what is left and shrinks layout.rect.
  HWND hWndLeftOver = NULL;
  // Z-order decides who cuts first: in an 800 by 600 client area, a top bar 30 high leaves 570 for
  // a left bar after it.
  for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    UINT nID = (UINT)::GetDlgCtrlID(hChild);
    if (nID == nIDLeftOver) hWndLeftOver = hChild;
    else if (nID >= nIDFirst && nID <= nIDLast && CWnd::FromHandlePermanent(hChild))
      ::SendMessageA(hChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
  }
  if (bQuery) {
    if (lpRectParam) {
      if (bStretch)
        ::CopyRect(lpRectParam, &layout.rect);
      else
        ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
    }
    return;
  }
  CRect rc(layout.rect);
  if ((nFlags & ~reposNoPosLeftOver) == reposExtra && lpRectParam) {
    rc.left += lpRectParam->left;
    rc.top += lpRectParam->top;
    rc.right -= lpRectParam->right;
    rc.bottom -= lpRectParam->bottom;
  }
  if (hWndLeftOver && !(nFlags & reposNoPosLeftOver)) {
    // Bars larger than the window can push the edges past each other; the size then becomes zero
    // instead of negative.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    // The returned handle must replace the old one, since the structure may have been reallocated.
    layout.hDWP = ::DeferWindowPos(layout.hDWP, hWndLeftOver, NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                                   SWP_NOACTIVATE | SWP_NOZORDER);
  }
  if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}
