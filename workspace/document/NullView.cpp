#include "NullView.h"

#include "ColorScheme.h"

IColorScheme* GetColorScheme(CWnd* pWnd);

IMPLEMENT_DYNCREATE(CNullViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CNullViewWnd, CChildViewWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CNullViewWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  IColorScheme* scheme = GetColorScheme(this);
  dc.FillSolidRect(&rc, scheme ? scheme->GetColor(kBackColor) : ::GetSysColor(COLOR_BTNFACE));
}
