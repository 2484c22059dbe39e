#include "XTButton.h"

#include "XtpDiag.h"
#include "zwin/ControlLook.h"

IMPLEMENT_DYNAMIC(CXTButton, CButton)

BEGIN_MESSAGE_MAP(CXTButton, CButton)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BOOL CXTButton::SetXButtonStyle(DWORD dwStyle, BOOL bRedraw) {
  if (!::IsWindow(m_hWnd)) {
    zxtp::diag::kDialog.Error("CXTButton::SetXButtonStyle: the button has no window");
    return FALSE;
  }
  const UINT type = GetStyle() & BS_TYPEMASK;
  if (type != BS_OWNERDRAW) {
    m_nOldType = type;
    m_bDefault = type == BS_DEFPUSHBUTTON;
  }
  m_dwXStyle = dwStyle;
  // Straight to the window: our own BM_SETSTYLE handler keeps the drawing ours.
  const UINT want = dwStyle ? UINT(BS_OWNERDRAW) : (m_bDefault ? UINT(BS_DEFPUSHBUTTON) : m_nOldType);
  ::SetWindowLongA(m_hWnd, GWL_STYLE, LONG((GetStyle() & ~DWORD(BS_TYPEMASK)) | want));
  if (bRedraw) Invalidate();
  return TRUE;
}

LRESULT CXTButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
  if (!m_dwXStyle) return Default();
  // The dialog manager moves the default button by style; keep drawing it ourselves.
  const UINT type = UINT(wParam) & BS_TYPEMASK;
  if (type == BS_DEFPUSHBUTTON || type == BS_PUSHBUTTON) {
    const BOOL def = type == BS_DEFPUSHBUTTON;
    if (def != m_bDefault) {
      m_bDefault = def;
      if (lParam) Invalidate();
    }
  }
  return 0;
}

UINT CXTButton::OnGetDlgCode() {
  if (!m_dwXStyle) return UINT(Default());
  return DLGC_BUTTON | (m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void CXTButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bHot) {
    m_bHot = TRUE;
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    if (m_dwXStyle & xtButtonFlatLook) Invalidate(FALSE);
  }
  CButton::OnMouseMove(nFlags, point);
}

void CXTButton::OnMouseLeave() {
  m_bHot = FALSE;
  if (m_dwXStyle & xtButtonFlatLook) Invalidate(FALSE);
  Default();
}

void CXTButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  HDC dc = lpDIS->hDC;
  const CRect rc = lpDIS->rcItem;
  const BOOL disabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  const BOOL pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
  const BOOL focused = (lpDIS->itemState & ODS_FOCUS) != 0;
  UINT state = zwin::kLookNormal;
  if (disabled)
    state |= zwin::kLookDisabled;
  else if (pressed)
    state |= zwin::kLookPressed;
  else if (m_bHot && (m_dwXStyle & xtButtonFlatLook))
    state |= zwin::kLookHot;
  if (!disabled && (m_bDefault || focused)) state |= zwin::kLookDefault;
  if (!disabled && !pressed && IsButtonChecked()) state |= zwin::kLookPressed;
  if (m_pTheme)
    m_pTheme->DrawButtonBackground(dc, rc, state);
  else
    zwin::DrawFlatButtonFace(dc, rc, state);
  CRect content = rc;
  if (pressed) content.OffsetRect(1, 1);
  DrawContent(dc, content, disabled);
  if (focused && !disabled && (m_dwXStyle & xtButtonShowFocus)) {
    CRect frame = rc;
    frame.DeflateRect(3, 3);
    zwin::DrawFlatFocus(dc, frame);
  }
}

CXTButton::~CXTButton() {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

BOOL CXTButton::SetIcon(CSize size, HICON hIcon, HICON, BOOL bRedraw) {
  if (!hIcon || size.cx <= 0 || size.cy <= 0) return FALSE;
  HICON copy = ::CopyIcon(hIcon);
  if (!copy) return FALSE;
  if (m_hIcon) ::DestroyIcon(m_hIcon);
  m_hIcon = copy;
  m_sizeIcon = size;
  if (bRedraw && GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

void CXTButton::DrawContent(HDC dc, const CRect& rc, BOOL bDisabled) {
  if (m_hIcon) {
    const int x = rc.left + (rc.Width() - m_sizeIcon.cx) / 2, y = rc.top + (rc.Height() - m_sizeIcon.cy) / 2;
    ::DrawIconEx(dc, x, y, m_hIcon, m_sizeIcon.cx, m_sizeIcon.cy, 0, NULL, DI_NORMAL);
    return;
  }
  CString caption;
  GetWindowText(caption);
  const zwin::LookColors look = zwin::CurrentLook();
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF themed = m_pTheme ? m_pTheme->GetTextColor() : CLR_DEFAULT;
  const COLORREF oldColor =
      ::SetTextColor(dc, bDisabled ? look.disabledText : themed != CLR_DEFAULT ? themed : look.text);
  CRect text = rc;
  ::DrawTextA(dc, caption, caption.GetLength(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, oldMode);
}
