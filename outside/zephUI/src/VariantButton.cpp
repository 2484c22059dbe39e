#include "VariantButton.h"

#include <algorithm>

#include "zwin/ControlLook.h"

BEGIN_MESSAGE_MAP(CVariantButton, CButton)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

void CVariantButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  HDC dc = lpDIS->hDC;
  const CRect rc = lpDIS->rcItem;
  const BOOL disabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  const BOOL pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
  const zwin::LookColors look = zwin::CurrentLook();
  // Only a lit or pressed button shows its face; at rest the cross stands on the bar.
  if (!disabled && (pressed || m_bHot)) {
    zwin::DrawFlatButtonFace(dc, rc, pressed ? zwin::kLookPressed : zwin::kLookHot);
  } else {
    HBRUSH face = ::CreateSolidBrush(look.face);
    ::FillRect(dc, &rc, face);
    ::DeleteObject(face);
  }
  // The cross, two pixels thick, inset by a quarter of the button.
  const int side = std::min(rc.Width(), rc.Height());
  const int inset = std::max(2, side / 4);
  const int n = side - 2 * inset;
  const int x0 = rc.left + (rc.Width() - side) / 2 + inset + (pressed ? 1 : 0);
  const int y0 = rc.top + (rc.Height() - side) / 2 + inset + (pressed ? 1 : 0);
  const COLORREF ink = disabled ? look.disabledText : look.text;
  for (int i = 0; i < n; i++)
    for (int t = 0; t < 2 && i + t < n; t++) {
      ::SetPixel(dc, x0 + i + t, y0 + i, ink);
      ::SetPixel(dc, x0 + n - 1 - i - t, y0 + i, ink);
    }
}

void CVariantButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bHot) {
    m_bHot = TRUE;
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    Invalidate(FALSE);
  }
  CButton::OnMouseMove(nFlags, point);
}

void CVariantButton::OnMouseLeave() {
  m_bHot = FALSE;
  Invalidate(FALSE);
  Default();
}
