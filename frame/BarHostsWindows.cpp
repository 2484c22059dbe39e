#include "BarHostsWindows.h"

#include <algorithm>

namespace {

void PaintRows(CWnd* pWnd, int nTop, int nRowHeight) {
  CPaintDC dc(pWnd);
  CRect rc;
  pWnd->GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  CPen pen(PS_SOLID, 1, RGB(224, 224, 224));
  CPen* old = dc.SelectObject(&pen);
  for (int y = nTop + nRowHeight; y < rc.bottom; y += nRowHeight) {
    dc.MoveTo(rc.left, y);
    dc.LineTo(rc.right, y);
  }
  dc.SelectObject(old);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMatchReportBarWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CMatchReportBarWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CWnd::Create(AfxRegisterWndClass(0), NULL, dwStyle | WS_CHILD, rect, pParent, nID);
}

BOOL CMatchReportBarWnd::ApplySettings(const CMatchReportBarData& data) {
  if (data == m_data) return FALSE;
  m_data = data;
  Reload();
  return TRUE;
}

void CMatchReportBarWnd::OnPaint() { PaintRows(this, GetHeaderHeight(), GetRowHeight()); }
