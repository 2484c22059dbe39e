#include "TitleStatic.h"

#include <afxgdi.h>

BEGIN_MESSAGE_MAP(CTitleStatic, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CTitleStatic::~CTitleStatic() {
  m_font.DeleteObject();
  m_brush.DeleteObject();
}

BOOL CTitleStatic::SetTitleFont(const LOGFONTA& lf) {
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return FALSE;
  m_font.DeleteObject();
  m_font.Attach(font.Detach());
  if (GetSafeHwnd()) SetFont(&m_font);
  return TRUE;
}

void CTitleStatic::SetColors(COLORREF clrText, COLORREF clrBack) {
  m_clrText = clrText;
  m_clrBack = clrBack;
  m_brush.DeleteObject();
  if (GetSafeHwnd()) Invalidate();
}

void CTitleStatic::SetTextAndRedraw(LPCSTR lpszText) {
  if (!GetSafeHwnd()) return;
  SetWindowText(lpszText ? lpszText : "");
  Invalidate();
  UpdateWindow();
  CWnd* pParent = GetParent();
  if (!pParent) return;
  CRect rc;
  GetWindowRect(&rc);
  pParent->ScreenToClient(&rc);
  pParent->InvalidateRect(&rc, TRUE);
  pParent->UpdateWindow();
}

HBRUSH CTitleStatic::CtlColor(CDC* pDC, UINT) {
  if (m_font.GetSafeHandle()) pDC->SelectObject(&m_font);
  pDC->SetTextColor(m_clrText);
  pDC->SetBkColor(m_clrBack);
  if (!m_brush.GetSafeHandle()) m_brush.CreateSolidBrush(m_clrBack);
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}
