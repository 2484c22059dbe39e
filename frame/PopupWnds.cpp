#include "PopupWnds.h"

#include "Order.h"

BEGIN_MESSAGE_MAP(CPopupMessageEdit, CEdit)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CPopupMessageEdit::CPopupMessageEdit() { m_brush.CreateSolidBrush(m_clrBack); }

void CPopupMessageEdit::SetBkColor(COLORREF clr) {
  m_clrBack = clr;
  m_brush.DeleteObject();
  m_brush.CreateSolidBrush(clr);
  if (::IsWindow(m_hWnd)) Invalidate();
}

void CPopupMessageEdit::SetEditFont(const LOGFONTA& lf) {
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  if (::IsWindow(m_hWnd)) SetFont(&m_font);
}

HBRUSH CPopupMessageEdit::CtlColor(CDC* pDC, UINT) {
  pDC->SetTextColor(m_clrText);
  pDC->SetBkColor(m_clrBack);
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

BEGIN_MESSAGE_MAP(COrderPopup, CXTPPopupControl)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

COrderPopup::~COrderPopup() { delete m_pOrder; }

void COrderPopup::SetOrder(COrder* pOrder) {
  if (pOrder != m_pOrder) delete m_pOrder;
  m_pOrder = pOrder;
  if (::IsWindow(m_hWnd)) ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pOrder));
}

void COrderPopup::OnDestroy() {
  ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
  CWnd::OnDestroy();
}

void CQuickPopup::OnCollapsing() {
  SetPopupState(xtpPopupStateCollapsing);
  UpdateState();
  if (::IsWindow(m_hWnd)) ShowWindow(SW_HIDE);
  // Hidden, it is over.
  Close();
}
