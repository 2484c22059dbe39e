#include "VerticalTab.h"

namespace {
constexpr int kHeadingHeight = 30, kStepHeight = 38, kMargin = 6;
}

BEGIN_MESSAGE_MAP(CVerticalTab, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CVerticalTab::~CVerticalTab() {
  if (m_hWnd) DestroyWindow();
}

BOOL CVerticalTab::Create(DWORD dwStyle, const RECT& rc, CWnd* pParent, UINT nID) {
  const CString strClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
  return CWnd::Create(strClass, "", dwStyle | WS_CHILD, rc, pParent, nID);
}

void CVerticalTab::RemoveAll() {
  m_headers.clear();
  m_nActive = -1;
  if (m_hWnd) Invalidate();
}

int CVerticalTab::AddHeader(LPCSTR lpszTitle, LPCSTR lpszText) {
  m_headers.push_back({lpszTitle ? lpszTitle : "", lpszText ? lpszText : ""});
  if (m_hWnd) Invalidate();
  return GetHeaderCount() - 1;
}

void CVerticalTab::SetActiveTab(int nTab) {
  m_nActive = nTab;
  if (m_hWnd) Invalidate();
}

void CVerticalTab::SetFixedTab(int nCount) {
  m_nFixed = nCount < 0 ? 0 : nCount;
  if (m_hWnd) Invalidate();
}

void CVerticalTab::SetColors(COLORREF clrBack, COLORREF clrActive, COLORREF clrText, COLORREF clrHeading) {
  m_clrBack = clrBack;
  m_clrActive = clrActive;
  m_clrText = clrText;
  m_clrHeading = clrHeading;
  if (m_hWnd) Invalidate();
}

int CVerticalTab::HeaderHeight(int i) const { return i < m_nFixed ? kHeadingHeight : kStepHeight; }

CRect CVerticalTab::GetHeaderRect(int i) const {
  if (i < 0 || i >= GetHeaderCount() || !m_hWnd) return CRect(0, 0, 0, 0);
  CRect rc;
  GetClientRect(&rc);
  int y = 0;
  for (int k = 0; k < i; k++) y += HeaderHeight(k);
  return CRect(rc.left, y, rc.right, y + HeaderHeight(i));
}

int CVerticalTab::HitTest(CPoint pt) const {
  for (int i = 0; i < GetHeaderCount(); i++)
    if (GetHeaderRect(i).PtInRect(pt)) return i;
  return -1;
}

BOOL CVerticalTab::OnEraseBkgnd(CDC*) { return TRUE; }

void CVerticalTab::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, m_clrBack);
  CFont* pOld = nullptr;
  if (CWnd* pParent = GetParent())
    if (CFont* pFont = pParent->GetFont()) pOld = dc.SelectObject(pFont);
  dc.SetBkMode(TRANSPARENT);
  int step = 0;
  for (int i = 0; i < GetHeaderCount(); i++) {
    CRect h = GetHeaderRect(i);
    const Header& hd = m_headers[size_t(i)];
    if (i == m_nActive) dc.FillSolidRect(&h, m_clrActive);
    CRect text = h;
    text.DeflateRect(kMargin, 3);
    if (i < m_nFixed) {
      dc.SetTextColor(m_clrHeading);
      dc.DrawText(hd.title, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      CPen pen(PS_SOLID, 1, m_clrHeading);
      CPen* pOldPen = dc.SelectObject(&pen);
      dc.MoveTo(h.left + kMargin, h.bottom - 2);
      dc.LineTo(h.right - kMargin, h.bottom - 2);
      dc.SelectObject(pOldPen);
      continue;
    }
    step++;
    CString title;
    title.Format("%d. %s", step, static_cast<LPCSTR>(hd.title));
    dc.SetTextColor(i == m_nActive ? m_clrHeading : m_clrText);
    CRect top(text.left, text.top, text.right, text.top + text.Height() / 2);
    dc.DrawText(title, &top, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    CRect bottom(text.left + 8, top.bottom, text.right, text.bottom);
    dc.SetTextColor(RGB(90, 90, 90));
    dc.DrawText(hd.text, &bottom, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  if (pOld) dc.SelectObject(pOld);
}

void CVerticalTab::OnLButtonDown(UINT nFlags, CPoint point) {
  const int k = HitTest(point);
  if (k >= 0 && GetParent()) GetParent()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(k, 0));
  CWnd::OnLButtonDown(nFlags, point);
}
