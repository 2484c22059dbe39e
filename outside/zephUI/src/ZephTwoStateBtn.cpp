/*
 * An owner-drawn button that shows one picture out of a horizontal strip, chosen by style and
 * state. The setters store their values and repaint only if the window exists, so they also work
 * before Create; the painting itself is in Draw, which DrawItem and Printing share. The strip
 * bitmap belongs to the object, which deletes it on replacement or destruction.
 */
#include "ZephTwoStateBtn.h"

#include <zwin/ControlLook.h>

#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

CZephTwoStateBtn::~CZephTwoStateBtn() {
  if (m_hStrip) ::DeleteObject(m_hStrip);
}

BOOL CZephTwoStateBtn::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The low four bits hold the button type; BS_OWNERDRAW has to replace it for Windows to send the
  // draw requests that end in DrawItem.
  return CButton::Create(lpszCaption, (dwStyle & ~0xFu) | BS_OWNERDRAW, rect, pParentWnd, nID);
}

BOOL CZephTwoStateBtn::SetBitmap(UINT nIDBitmap, int cx, int cy, int nStyle) {
  return SetStripBitmap(nIDBitmap, cx, cy, 0, nStyle);
}

BOOL CZephTwoStateBtn::SetStripBitmap(UINT nIDBitmap, int cx, int cy, int nImages, int nStyle) {
  HBITMAP strip = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDBitmap), IMAGE_BITMAP, 0, 0, 0);
  BITMAP bm{};
  // All checks come before the old strip is touched, so a failed call leaves the current picture
  // in place.
  if (!strip || !::GetObjectA(strip, sizeof bm, &bm) || cx <= 0 || cy <= 0 || bm.bmWidth < cx ||
      nImages < 0 || bm.bmWidth < nImages * cx) {
    if (strip) ::DeleteObject(strip);
    Log()(8).Write("CZephTwoStateBtn::SetBitmap - bitmap %u cannot be had", nIDBitmap);
    return FALSE;
  }
  if (m_hStrip) ::DeleteObject(m_hStrip);
  m_hStrip = strip;
  m_cx = cx;
  m_cy = cy;
  m_nStyle = nStyle;
  // With nImages 0 the count comes from the width: 64 pixels at cx 16 give 4.
  m_nImages = nImages > 0 ? nImages : bm.bmWidth / cx;
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

void CZephTwoStateBtn::SetDrawState(int nPictures, int nFace) {
  m_nPictures = nPictures == 1 ? 1 : 2;
  m_nFace = nFace ? 1 : 0;
  if (m_hWnd) Invalidate(FALSE);
}

void CZephTwoStateBtn::SetFirstImage(int nImage) {
  m_nFirstImage = nImage > 0 ? nImage : 0;
  if (m_hWnd) Invalidate(FALSE);
}

void CZephTwoStateBtn::SetState(int nState) {
  m_nState = nState ? 1 : 0;
  if (m_hWnd) Invalidate(FALSE);
}

void CZephTwoStateBtn::Draw(CDC* pDC, const CRect& rc, BOOL bPressed) {
  const bool sunken = bPressed || (m_nFace && m_nState);
  if (CXTButtonTheme* pTheme = GetTheme()) {
    pTheme->DrawButtonBackground(pDC->GetSafeHdc(), rc, sunken ? zwin::kLookPressed : IsHot() ? zwin::kLookHot : zwin::kLookNormal);
  } else {
    pDC->FillSolidRect(rc, ::GetSysColor(sunken ? COLOR_3DSHADOW : COLOR_3DFACE));
    if (m_nFace && m_nState) pDC->Draw3dRect(rc, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
  }
  if (!m_hStrip) return;
  // The pictures of the style when the strip has them, else the first ones.
  const int state = m_nPictures == 2 ? m_nState : 0;
  // With first image 0, style 3, two pictures and state 1 this is 7; a strip of 4 images has no
  // such picture, so the next line falls back to 1.
  int image = m_nFirstImage + m_nStyle * m_nPictures + state;
  if (image >= m_nImages) image = m_nFirstImage + state < m_nImages ? m_nFirstImage + state : 0;
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_hStrip);
  const int x = rc.left + (rc.Width() - m_cx) / 2, y = rc.top + (rc.Height() - m_cy) / 2;
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::AlphaBlend(pDC->GetSafeHdc(), x, y, m_cx, m_cy, mem.GetSafeHdc(), image * m_cx, 0, m_cx, m_cy, blend);
  ::SelectObject(mem.GetSafeHdc(), old);
}

void CZephTwoStateBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  Draw(CDC::FromHandle(lpDIS->hDC), CRect(lpDIS->rcItem), (lpDIS->itemState & ODS_SELECTED) != 0);
}

// The button's rectangle is converted to the parent's client coordinates, so pDC has to use those
// too.
void CZephTwoStateBtn::Printing(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetWindowRect(&rc);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
  Draw(pDC, rc, FALSE);
}
