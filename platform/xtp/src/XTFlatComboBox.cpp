#include "XTFlatComboBox.h"

#include "zwin/ControlLook.h"

IMPLEMENT_DYNAMIC(CXTFlatComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CXTFlatComboBox, CComboBox)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnFocusChange)
  ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnFocusChange)
  ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnFocusChange)
END_MESSAGE_MAP()

BOOL CXTFlatComboBox::IsRaised() const {
  if (!::IsWindow(m_hWnd)) return FALSE;
  HWND focus = ::GetFocus();
  const BOOL focused = focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
  return m_bHot || focused || GetDroppedState();
}

void CXTFlatComboBox::OnPaint() {
  // The combo box paints itself first; the flat look goes over its frame.
  Default();
  CClientDC dc(this);
  DrawFlat(&dc);
}

void CXTFlatComboBox::DrawFlat(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  const zwin::LookColors look = zwin::CurrentLook();
  const BOOL enabled = IsWindowEnabled();
  const BOOL raised = enabled && IsRaised();
  HDC dc = pDC->GetSafeHdc();
  zwin::DrawFlatBorder(dc, rc, raised != FALSE, !enabled);
  const DWORD kind = GetStyle() & 3;
  if (kind == CBS_SIMPLE || raised) return;
  // At rest the drop button is only its arrow on the field.
  const int w = ::GetSystemMetrics(SM_CXVSCROLL);
  CRect button(rc.right - 1 - w, rc.top + 1, rc.right - 1, rc.bottom - 1);
  if (button.left <= rc.left + 1) return;
  zwin::FillSolid(dc, button.left, button.top, button.right, button.bottom, enabled ? look.window : look.face);
  zwin::DrawFlatArrow(dc, button, zwin::LookArrow::Down, !enabled);
}

void CXTFlatComboBox::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bHot) {
    m_bHot = TRUE;
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    Invalidate(FALSE);
  }
  CComboBox::OnMouseMove(nFlags, point);
}

void CXTFlatComboBox::OnMouseLeave() {
  m_bHot = FALSE;
  Invalidate(FALSE);
  Default();
}

void CXTFlatComboBox::OnSetFocus(CWnd* pOldWnd) {
  CComboBox::OnSetFocus(pOldWnd);
  Invalidate(FALSE);
}

void CXTFlatComboBox::OnKillFocus(CWnd* pNewWnd) {
  CComboBox::OnKillFocus(pNewWnd);
  Invalidate(FALSE);
}

BOOL CXTFlatComboBox::OnFocusChange() {
  Invalidate(FALSE);
  return FALSE;  // the parent hears it too
}
