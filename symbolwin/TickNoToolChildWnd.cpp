#include "TickNoToolChildWnd.h"

IMPLEMENT_DYNCREATE(CTickNoToolChildWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickNoToolChildWnd, CTickChildWnd)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CTickNoToolChildWnd::OnLButtonDown(UINT nFlags, CPoint point) { CTickChildWnd::OnLButtonDown(nFlags, point); }

void CTickNoToolChildWnd::DrawFamilyFrame(CDC* pDC, const CRect& rc) {
  if (!pDC || !GetColorScheme() || rc.IsRectEmpty()) return;
  CBrush brush(SchemeColor(70));
  pDC->FrameRect(rc, &brush);
}
