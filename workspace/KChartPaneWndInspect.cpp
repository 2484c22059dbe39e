#include "KChartPaneWndInspect.h"

#include <StrUtil.h>

#include "ColorScheme.h"
#include "ZephAppBase.h"

BEGIN_MESSAGE_MAP(CInspectWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CInspectWnd::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
}

void CInspectWnd::SetLines(const std::vector<std::pair<CRect, BOOL>>& panes) {
  m_panes = panes;
  if (m_hWnd) Invalidate(FALSE);
}

void CInspectWnd::SetLineData(const std::vector<Group>& groups) {
  m_groups = groups;
  if (m_hWnd && IsWindowVisible()) Invalidate(FALSE);
}

CFont* CInspectWnd::GetPanelFont() {
  if (CWnd* pParent = GetParent())
    if (CFont* pFont = pParent->GetFont()) return pFont;
  return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

int CInspectWnd::CalcWidth() {
  CString text = CStrUtil::LoadResourceString(47355);
  if (text.IsEmpty()) text = "0";
  CClientDC dc(m_hWnd ? this : nullptr);
  CFont* pOld = dc.SelectObject(GetPanelFont());
  const int cx = dc.GetTextExtent(text).cx;
  dc.SelectObject(pOld);
  return cx * 11;
}

void CInspectWnd::Draw(CDC* pDC, const CRect& rc) {
  IColorScheme* pScheme = GetColorScheme(this);
  const COLORREF back = pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0);
  const COLORREF frame = pScheme ? pScheme->GetColor(70) : RGB(128, 0, 0);
  pDC->FillSolidRect(&rc, back);
  pDC->Draw3dRect(&rc, frame, frame);
  CFont* pOld = pDC->SelectObject(GetPanelFont());
  pDC->SetBkMode(TRANSPARENT);
  const int lineH = pDC->GetTextExtent("0", 1).cy + 2;
  size_t g = 0;
  for (const auto& [rcPane, bShown] : m_panes) {
    if (!bShown || rcPane.IsRectEmpty()) continue;
    if (g >= m_groups.size()) break;
    int y = rc.top + rcPane.top + 2;
    for (const Line& line : m_groups[g++]) {
      if (y + lineH > rc.top + rcPane.bottom) break;
      CRect row(rc.left + 3, y, rc.right - 3, y + lineH);
      pDC->SetTextColor(line.color);
      pDC->DrawText(line.label, &row, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
      pDC->DrawText(line.value, &row, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
      y += lineH;
    }
  }
  pDC->SelectObject(pOld);
}

void CInspectWnd::PrintTo(CDC* pDC, const CRect& rc) {
  if (pDC && m_hWnd && IsWindowVisible()) Draw(pDC, rc);
}

void CInspectWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

BOOL CInspectWnd::OnEraseBkgnd(CDC*) { return TRUE; }
