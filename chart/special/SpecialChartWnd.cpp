#include "SpecialChartWnd.h"

#include "ColorScheme.h"
#include "ZephAppBase.h"

IMPLEMENT_DYNCREATE(COXChartWnd, CTABaseWnd)
IMPLEMENT_DYNCREATE(CDuelChartWnd, CTABaseWnd)
IMPLEMENT_DYNCREATE(CTLBChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(CSpecialChartWnd, CTABaseWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CSpecialChartWnd::DrawNotice(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (DrawNoDataNotice(pDC, rc)) return;
  IColorScheme* pScheme = GetColorScheme(this);
  pDC->FillSolidRect(&rc, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
  CFont* pOld = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pScheme ? pScheme->GetColor(21) : RGB(192, 192, 192));
  const CString text = CString(GetChartName()) + "尚未提供";
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SelectObject(pOld);
}

void CSpecialChartWnd::OnPaint() {
  CPaintDC dc(this);
  DrawNotice(&dc);
}

void CSpecialChartWnd::PrintTo(CDC* pDC, int) { DrawNotice(pDC); }
