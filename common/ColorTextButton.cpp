#include "ColorTextButton.h"

CColorTextButton::CColorTextButton()
    : m_clrText(::GetSysColor(COLOR_BTNTEXT)),
      m_clrFace(::GetSysColor(COLOR_BTNFACE)),
      m_clrDisabledText(::GetSysColor(COLOR_GRAYTEXT)),
      m_clrDisabledFace(::GetSysColor(COLOR_BTNFACE)) {}

CColorTextButton::~CColorTextButton() {
  if (m_hFaceBrush) ::DeleteObject(m_hFaceBrush);
}

void CColorTextButton::SetColors(COLORREF clrText, COLORREF clrFace, COLORREF clrDisabledText,
                                 COLORREF clrDisabledFace) {
  m_clrText = clrText;
  m_clrFace = clrFace;
  m_clrDisabledText = clrDisabledText;
  m_clrDisabledFace = clrDisabledFace;
  if (GetSafeHwnd()) Invalidate();
}

HBRUSH CColorTextButton::FaceBrush(COLORREF clr) {
  if (m_hFaceBrush && m_clrBrush == clr) return m_hFaceBrush;
  HBRUSH hBrush = ::CreateSolidBrush(clr);
  if (!hBrush) return m_hFaceBrush;
  if (m_hFaceBrush) ::DeleteObject(m_hFaceBrush);
  m_hFaceBrush = hBrush;
  m_clrBrush = clr;
  return m_hFaceBrush;
}

BOOL CColorTextButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_CTLCOLORBTN && message != WM_CTLCOLORSTATIC)
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
  HDC hDC = reinterpret_cast<HDC>(wParam);
  BOOL bEnabled = IsWindowEnabled();
  ::SetTextColor(hDC, bEnabled ? m_clrText : m_clrDisabledText);
  ::SetBkMode(hDC, TRANSPARENT);
  HBRUSH hBrush = FaceBrush(bEnabled ? m_clrFace : m_clrDisabledFace);
  if (pResult) *pResult = reinterpret_cast<LRESULT>(hBrush);
  return hBrush != NULL;
}
