#include "NewsSideStrip.h"

#include <algorithm>

namespace news_strip {
namespace {

constexpr UINT kIdsResetTip = 43690;
constexpr UINT kBitmap = 57, kImage = 9;

// The child's place in its owner's client area, or empty while hidden.
CRect PlaceOf(CWnd* pOwner, CWnd& child) {
  CRect rc;
  if (!child.m_hWnd || !(child.GetStyle() & WS_VISIBLE)) return rc;
  child.GetWindowRect(&rc);
  pOwner->ScreenToClient(&rc);
  return rc;
}

}  // namespace

BOOL CreateResetButton(CZephIconButton& button, CZephToolTip& tips, CWnd* pParent) {
  if (!button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, 0, 0), pParent, kResetId)) return FALSE;
  button.SetBitmap(kBitmap, kWidth, kWidth, kImage, RGB(192, 192, 192));
  button.SetStyle(2);
  CString tip;
  tip.LoadString(kIdsResetTip);
  if (tips.m_hWnd || tips.Create(pParent)) tips.AddWindowTool(&button, tip);
  return TRUE;
}

void Place(CZephIconButton& button, CFlatScrollbar& scroll, int x, int nTop, int nHeight, BOOL bShow) {
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!bShow) {
    if (button.m_hWnd) button.SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_HIDEWINDOW);
    if (scroll.m_hWnd) scroll.SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_HIDEWINDOW);
    return;
  }
  if (button.m_hWnd) button.SetWindowPos(nullptr, x, nTop, kWidth, kWidth, flags | SWP_SHOWWINDOW);
  if (scroll.m_hWnd)
    scroll.SetWindowPos(nullptr, x, nTop + kWidth, kWidth, std::max(0, nHeight - kWidth), flags | SWP_SHOWWINDOW);
}

void Print(CDC* pDC, CWnd* pOwner, CZephIconButton& button, CFlatScrollbar& scroll, int nScale) {
  if (!pDC || !pOwner || !pOwner->m_hWnd) return;
  nScale = std::max(1, nScale);
  const CPoint old = pDC->GetViewportOrg();
  const CRect rcButton = PlaceOf(pOwner, button), rcBar = PlaceOf(pOwner, scroll);
  if (!rcButton.IsRectEmpty()) {
    pDC->SetViewportOrg(old.x + rcButton.left * nScale, old.y + rcButton.top * nScale);
    button.Printing(pDC, CRect(0, 0, rcButton.Width(), rcButton.Height()), kBitmap, kWidth, kWidth, kImage);
  }
  if (!rcBar.IsRectEmpty()) {
    pDC->SetViewportOrg(old.x + rcBar.left * nScale, old.y + rcBar.top * nScale);
    scroll.Printing(pDC, CRect(0, 0, rcBar.Width(), rcBar.Height()));
  }
  pDC->SetViewportOrg(old);
}

}  // namespace news_strip
