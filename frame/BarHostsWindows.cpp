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

BEGIN_MESSAGE_MAP(CNewsBarWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CNewsBarWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CWnd::Create(AfxRegisterWndClass(0), NULL, dwStyle | WS_CHILD, rect, pParent, nID);
}

int CNewsBarWnd::GetHeightForLines(int nLines) const { return std::max(1, nLines) * kLineHeight; }

BOOL CNewsBarWnd::IsDifferent(const CNewsBarModeData& s) const {
  auto same = [](const CStringArray& a, const CStringArray& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (int i = 0; i < a.GetSize(); i++)
      if (a[i] != b[i]) return false;
    return true;
  };
  return s.m_nRows != m_settings.m_nRows || s.m_bFilterProvider != m_settings.m_bFilterProvider ||
         s.m_bFilterCategory != m_settings.m_bFilterCategory || !same(s.arProvider, m_settings.arProvider) ||
         !same(s.arCat, m_settings.arCat);
}

void CNewsBarWnd::OnPaint() { PaintRows(this, 0, kLineHeight); }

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
