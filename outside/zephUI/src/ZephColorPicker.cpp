#include "ZephColorPicker.h"

#include "MyXTColorPopup.h"

BEGIN_MESSAGE_MAP(CZephColorPicker, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_ZEPH_COLOR_SELENDOK, OnColorChosen)
  ON_MESSAGE(WM_ZEPH_COLOR_CLOSEUP, OnColorClosed)
END_MESSAGE_MAP()

void CZephColorPicker::SetColor(COLORREF clr) {
  m_clr = clr;
  if (m_hWnd) Invalidate();
}

void CZephColorPicker::SetDefaultColor(COLORREF clr) {
  m_clrDefault = clr;
  if (m_hWnd) Invalidate();
}

void CZephColorPicker::SetPalette(const COLORREF* pColors, int nCount) {
  m_palette.assign(pColors, pColors + (pColors && nCount > 0 ? nCount : 0));
}

CWnd* CZephColorPicker::GetPopup() const { return ::IsWindow(m_hPopup) ? CWnd::FromHandle(m_hPopup) : nullptr; }

void CZephColorPicker::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.Draw3dRect(&rc, RGB(0, 0, 0), RGB(255, 255, 255));
  rc.DeflateRect(1, 1);
  dc.Draw3dRect(&rc, RGB(255, 255, 255), RGB(0, 0, 0));
  rc.DeflateRect(1, 1);
  if (IsWindowEnabled())
    dc.FillSolidRect(&rc, GetShownColor());
  else
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
}

void CZephColorPicker::OnLButtonDown(UINT, CPoint) {
  if (GetPopup() || !IsWindowEnabled()) return;
  CRect rc;
  GetWindowRect(&rc);
  auto* pPopup = new CMyXTColorPopup;
  // 64: only the palette's colours.
  if (!pPopup->Create(rc, this, 64, GetShownColor(), m_clrDefault, m_palette.data(), static_cast<int>(m_palette.size()))) {
    delete pPopup;
    return;
  }
  m_hPopup = pPopup->GetSafeHwnd();
  pPopup->SetFocus();
}

LRESULT CZephColorPicker::OnColorChosen(WPARAM wParam, LPARAM) {
  m_hPopup = NULL;
  SetColor(static_cast<COLORREF>(wParam));
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), WM_ZEPH_COLOR_SELENDOK), reinterpret_cast<LPARAM>(m_hWnd));
  return 0;
}

LRESULT CZephColorPicker::OnColorClosed(WPARAM, LPARAM) {
  m_hPopup = NULL;
  return 0;
}
