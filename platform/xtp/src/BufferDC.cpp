/*
 * Gives a painter an off-screen bitmap to draw on and copies it to the destination in one blit at
 * destruction. The window origin is set to the paint rectangle's corner, so callers keep the
 * destination's coordinates. When no buffer can be made, the object wraps the destination DC
 * itself.
 */
#include "XTPDrawHelpers.h"

CXTPBufferDC::CXTPBufferDC(HDC hDestDC, const CRect& rcPaint) : m_hDestDC(hDestDC), m_rect(rcPaint) {
  HDC hdc = ::CreateCompatibleDC(hDestDC);
  // An empty or inverted rectangle still asks for a 1 by 1 bitmap, not a zero or negative size.
  int cx = m_rect.Width() > 0 ? m_rect.Width() : 1, cy = m_rect.Height() > 0 ? m_rect.Height() : 1;
  m_hBitmap = ::CreateCompatibleBitmap(hDestDC, cx, cy);
  if (!hdc || !m_hBitmap) {
    // Without a buffer the drawing goes straight to the destination.
    if (hdc) ::DeleteDC(hdc);
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = NULL;
    Attach(hDestDC);
    return;
  }
  Attach(hdc);
  m_hOldBitmap = ::SelectObject(hdc, m_hBitmap);
  ::SetWindowOrgEx(hdc, m_rect.left, m_rect.top, NULL);
  // Selections the caller made on the destination carry over.
  ::SelectObject(hdc, ::GetCurrentObject(hDestDC, OBJ_FONT));
}

CXTPBufferDC::~CXTPBufferDC() {
  // A null bitmap marks direct drawing: Detach keeps the base destructor from deleting the
  // caller's DC.
  if (!m_hBitmap) {
    Detach();
    return;
  }
  if (!m_bDiscard)
    ::BitBlt(m_hDestDC, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left, m_rect.top,
             SRCCOPY);
  ::SelectObject(m_hDC, m_hOldBitmap);
  // The old bitmap is back in the DC by now, since a bitmap cannot be deleted while it is
  // selected.
  HDC hdc = Detach();
  ::DeleteDC(hdc);
  ::DeleteObject(m_hBitmap);
}
