/*
 * Draws a button with a picture, and optionally a caption beside it, on top of the toolkit button.
 * The picture setters all end in UsePicture, which owns the normal and the hover icon until they
 * are replaced or the button is destroyed. DrawItem chooses between a plain coloured area and the
 * toolkit's own face, and DrawContent lays out picture and caption. The mouse handlers only ask
 * for a repaint when the hover picture has to come or go.
 */
#include "ZephIconButton.h"

#include <commctrl.h>

#include <algorithm>

#include "ZephLog.h"
#include "zwin/ControlLook.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
// Between the picture and the caption.
const int kGap = 3;
}  // namespace

BEGIN_MESSAGE_MAP(CZephIconButton, CXTButton)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CZephIconButton::~CZephIconButton() {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
  if (m_hHoverIcon) ::DestroyIcon(m_hHoverIcon);
}

// Takes ownership of both handles and destroys the ones held before, so callers pass fresh icons,
// never the ones the button already holds. It also works before the window exists: the picture is
// then just stored for the first paint.
void CZephIconButton::UsePicture(HICON hIcon, CSize size, HICON hHoverIcon) {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
  if (m_hHoverIcon) ::DestroyIcon(m_hHoverIcon);
  m_hIcon = hIcon;
  m_hHoverIcon = hHoverIcon;
  m_sizeIcon = size;
  if (m_hWnd) {
    // The focus style is set only where no style was chosen yet, so an earlier SetXButtonStyle
    // call survives a change of picture.
    if (!GetXButtonStyle()) SetXButtonStyle(xtButtonShowFocus, FALSE);
    Invalidate();
  }
}

// Cuts the bitmap resource into cells cx wide and turns cell nImage into an icon, with clrMask
// pixels transparent. A strip 64 pixels wide with cx 16 holds images 0 to 3. On failure the
// present picture stays, since UsePicture is reached only with a finished icon.
BOOL CZephIconButton::SetBitmap(UINT nIDBitmap, int cx, int cy, int nImage, COLORREF clrMask) {
  CBitmap strip;
  if (cx <= 0 || cy <= 0 || nImage < 0 || !strip.LoadBitmap(nIDBitmap)) {
    Log()(16).Write("CZephIconButton - bitmap %u is missing", nIDBitmap);
    return FALSE;
  }
  HIMAGELIST list = ::ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, 8, 0);
  if (!list) return FALSE;
  HICON icon = NULL;
  // ImageList_GetIcon makes an icon of its own, which is why the list can be destroyed right
  // after.
  if (::ImageList_AddMasked(list, (HBITMAP)strip.GetSafeHandle(), clrMask) >= 0 && nImage < ::ImageList_GetImageCount(list))
    icon = ::ImageList_GetIcon(list, nImage, ILD_NORMAL);
  ::ImageList_Destroy(list);
  if (!icon) {
    Log()(16).Write("CZephIconButton - bitmap %u has no image %d", nIDBitmap, nImage);
    return FALSE;
  }
  UsePicture(icon, CSize(cx, cy));
  return TRUE;
}

// Works on a copy, so the caller keeps its handle and remains responsible for destroying it.
BOOL CZephIconButton::SetIcon2(CSize size, HICON hIcon) {
  if (!hIcon || size.cx <= 0 || size.cy <= 0) return FALSE;
  HICON copy = ::CopyIcon(hIcon);
  if (!copy) return FALSE;
  UsePicture(copy, size);
  return TRUE;
}

BOOL CZephIconButton::SetActiveIcon(CSize size, HICON hIcon, HICON hHoverIcon) {
  if (!hIcon || size.cx <= 0 || size.cy <= 0) return FALSE;
  HICON copy = ::CopyIcon(hIcon);
  if (!copy) return FALSE;
  // A missing or failed hover copy leaves NULL here; the button then shows the normal picture
  // while hot and the call still succeeds.
  UsePicture(copy, size, hHoverIcon ? ::CopyIcon(hHoverIcon) : NULL);
  return TRUE;
}

// The toolkit tracks the pointer; the hover picture needs a repaint at each change.
void CZephIconButton::OnMouseMove(UINT nFlags, CPoint point) {
  // Read before the base handler, which may change the hot state; comparing both sides limits
  // repaints to the moment of the change.
  const BOOL bWasHot = IsHot();
  CXTButton::OnMouseMove(nFlags, point);
  if (m_hHoverIcon && IsHot() != bWasHot) Invalidate(FALSE);
}

void CZephIconButton::OnMouseLeave() {
  const BOOL bWasHot = IsHot();
  CXTButton::OnMouseLeave();
  if (m_hHoverIcon && bWasHot) Invalidate(FALSE);
}

void CZephIconButton::OnSetFocus(CWnd* pOldWnd) {
  // Handed straight back: the window that had the focus keeps its keys.
  if (!m_bTakeFocus && pOldWnd && ::IsWindow(pOldWnd->m_hWnd) && pOldWnd->m_hWnd != m_hWnd) {
    pOldWnd->SetFocus();
    return;
  }
  // Also reached when no earlier window is known, as when the focus comes from another
  // application: the button then keeps the focus even with m_bTakeFocus off.
  CXTButton::OnSetFocus(pOldWnd);
}

void CZephIconButton::SetChecked(BOOL bChecked) {
  if (m_bChecked == bChecked) return;
  m_bChecked = bChecked;
  if (m_hWnd) Invalidate();
}

// Paints a static button face into a given DC, without caption or hover picture. If the button has
// no picture yet, the one from the resource is loaded and stays with the button afterwards.
void CZephIconButton::Printing(CDC* pDC, const CRect& rc, UINT nIDBitmap, int cx, int cy, int nImage) {
  if (!pDC || !pDC->GetSafeHdc() || rc.IsRectEmpty()) return;
  if (!m_hIcon && nIDBitmap && nImage >= 0) SetBitmap(nIDBitmap, cx, cy, nImage);
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  if (m_hIcon) {
    const int x = rc.left + (rc.Width() - m_sizeIcon.cx) / 2, y = rc.top + (rc.Height() - m_sizeIcon.cy) / 2;
    ::DrawIconEx(pDC->GetSafeHdc(), x, y, m_hIcon, m_sizeIcon.cx, m_sizeIcon.cy, 0, NULL, DI_NORMAL);
  }
}

void CZephIconButton::DrawContent(HDC dc, const CRect& rc, BOOL bDisabled) {
  if (!m_hIcon) {
    CXTButton::DrawContent(dc, rc, bDisabled);
    return;
  }
  CString caption;
  GetWindowText(caption);
  SIZE text{0, 0};
  // Measured with the font selected in dc, the same one DrawTextA uses below.
  if (!caption.IsEmpty()) ::GetTextExtentPoint32A(dc, caption, caption.GetLength(), &text);
  // Picture and caption side by side, centred together.
  const int width = m_sizeIcon.cx + (caption.IsEmpty() ? 0 : kGap + text.cx);
  // With rc 100 wide, a 16 pixel icon and a 31 pixel caption, width is 16 + 3 + 31 = 50 and x is
  // rc.left + 25. If both don't fit, the maximum pins the picture to the left edge and the caption
  // is shortened with an ellipsis.
  const int x = rc.left + std::max(0L, long(rc.Width() - width) / 2);
  const int y = rc.top + (rc.Height() - m_sizeIcon.cy) / 2;
  HICON hShown = m_hHoverIcon && IsHot() ? m_hHoverIcon : m_hIcon;
  ::DrawIconEx(dc, x, y, hShown, m_sizeIcon.cx, m_sizeIcon.cy, 0, NULL, DI_NORMAL);
  if (caption.IsEmpty()) return;
  const zwin::LookColors look = zwin::CurrentLook();
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, bDisabled ? look.disabledText : look.text);
  CRect rcText(x + m_sizeIcon.cx + kGap, rc.top, rc.right, rc.bottom);
  ::DrawTextA(dc, caption, caption.GetLength(), &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, oldMode);
}

// The value is kept in any case, but a style is set only when the window exists and only for the
// two values tested; others leave the style as it is.
void CZephIconButton::SetButtonValue(int nValue, BOOL bRedraw) {
  m_nValue = nValue;
  if (!m_hWnd) return;
  if (nValue == kValueChoice)
    SetXButtonStyle(xtButtonFlatLook, bRedraw);
  else if (nValue == kValueFocusFace)
    SetXButtonStyle(xtButtonFlatLook | xtButtonShowFocus, bRedraw);
}

// CLR_NONE switches the coloured area off and gives the drawing back to the toolkit.
void CZephIconButton::SetAreaColor(COLORREF clr) {
  m_clrArea = clr;
  if (m_hWnd) Invalidate(FALSE);
}

void CZephIconButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // Quiet means neither pressed, disabled, hot nor checked. Only then does the area colour replace
  // the toolkit's face, so these states keep their usual look; it is also why DrawContent can be
  // told FALSE for disabled.
  const BOOL bQuiet = !(lpDIS->itemState & (ODS_SELECTED | ODS_DISABLED)) && !IsHot() && !IsButtonChecked();
  if (m_clrArea == CLR_NONE || !bQuiet) {
    CXTButton::DrawItem(lpDIS);
    return;
  }
  HBRUSH hBrush = ::CreateSolidBrush(m_clrArea);
  ::FillRect(lpDIS->hDC, &lpDIS->rcItem, hBrush);
  ::DeleteObject(hBrush);
  DrawContent(lpDIS->hDC, lpDIS->rcItem, FALSE);
}
