/*
 * Paints the Office 2007 and ribbon looks, and keeps the named bitmaps and ini text that belong to
 * the first of them. SetImageHandle picks a resource module and a name prefix in the one shared
 * image set; LoadImage then fetches each part on first request and remembers the result, failures
 * included. A loaded image is cut into rows by GetSource, and DrawImage stretches one row over a
 * destination in nine pieces. The theme classes' own drawing here uses colour members, fixed
 * colours and gradients, not those bitmaps.
 */
#include "XTPOffice2007Theme.h"

#include <algorithm>
#include <cstring>

#include "XTPCommandBar.h"
#include "XTPControl.h"
#include "XTPDrawHelpers.h"
#include "XtpDiag.h"

// ---- images

CXTPOffice2007Image::~CXTPOffice2007Image() {
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

// Takes ownership of the handle, which the destructor deletes. Setting the same handle again must
// not delete it, hence the comparison.
void CXTPOffice2007Image::SetBitmap(HBITMAP hBitmap) {
  if (m_hBitmap && m_hBitmap != hBitmap) ::DeleteObject(m_hBitmap);
  m_hBitmap = hBitmap;
  BITMAP bm{};
  // A null or unreadable bitmap leaves a zero extent, so GetSource gives an empty rectangle and
  // DrawImage returns early.
  m_szExtent = hBitmap && ::GetObjectA(hBitmap, sizeof(bm), &bm) ? CSize(bm.bmWidth, bm.bmHeight) : CSize(0, 0);
}

// The states are stacked top to bottom in equal rows, counted from 0. An image 16 wide and 62 high
// with nCount 4 has rows of 62 / 4 = 15, so state 2 is (0, 30, 16, 45) and the last two pixel rows
// go unused. nState is not checked against nCount.
CRect CXTPOffice2007Image::GetSource(int nState, int nCount) const {
  if (nCount < 1) nCount = 1;
  int h = m_szExtent.cy / nCount;
  return CRect(0, nState * h, m_szExtent.cx, (nState + 1) * h);
}

void CXTPOffice2007Image::DrawImage(CDC* pDC, const CRect& rcDest, const CRect& rcSrc,
                                    const CRect& rcSizingMargins) const {
  if (!m_hBitmap || rcDest.IsRectEmpty() || rcSrc.IsRectEmpty()) return;
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  HGDIOBJ old = ::SelectObject(mem.m_hDC, m_hBitmap);
  // Nine pieces: corners as they are, edges stretched along, the middle both ways.
  const CRect& m = rcSizingMargins;
  // Each array holds the four cut lines of one axis, so piece c runs from entry c to entry c + 1.
  int dx[4] = {rcDest.left, rcDest.left + m.left, rcDest.right - m.right, rcDest.right};
  int dy[4] = {rcDest.top, rcDest.top + m.top, rcDest.bottom - m.bottom, rcDest.bottom};
  int sx[4] = {rcSrc.left, rcSrc.left + m.left, rcSrc.right - m.right, rcSrc.right};
  int sy[4] = {rcSrc.top, rcSrc.top + m.top, rcSrc.bottom - m.bottom, rcSrc.bottom};
  // A destination smaller than the margins: the margins shrink.
  if (dx[1] > dx[2]) dx[1] = dx[2] = (dx[0] + dx[3]) / 2;
  // With a height of 10 and margins of 8 the cuts are 0, 8, 2, 10; both inner ones become 5, which
  // leaves two end pieces of 5 and no middle. The source cuts stay as they were, so the corners
  // are squeezed rather than cropped.
  if (dy[1] > dy[2]) dy[1] = dy[2] = (dy[0] + dy[3]) / 2;
  ::SetStretchBltMode(pDC->m_hDC, COLORONCOLOR);
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) {
      int w = dx[c + 1] - dx[c], h = dy[r + 1] - dy[r], sw = sx[c + 1] - sx[c], sh = sy[r + 1] - sy[r];
      // Zero margins or a collapsed middle give empty pieces. A negative size would make
      // StretchBlt mirror the picture, so those are passed over too.
      if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) continue;
      ::StretchBlt(pDC->m_hDC, dx[c], dy[r], w, h, mem.m_hDC, sx[c], sy[r], sw, sh, SRCCOPY);
    }
  ::SelectObject(mem.m_hDC, old);
}

// Part names are matched without regard to case. The returned pointer belongs to the map and must
// not be deleted by the caller; nullptr means the part has no image.
CXTPOffice2007Image* CXTPOffice2007Images::LoadImage(LPCSTR lpszPart) {
  if (!lpszPart) return nullptr;
  CString key = lpszPart;
  key.MakeUpper();
  auto it = m_images.find(key);
  if (it != m_images.end()) return it->second.get();
  // A part without its image is drawn plain: said once for the theme, each
  // part only in the trace, and not looked up again.
  if (!m_hModule) {
    zxtp::diag::kImage.Unsupported("Office 2007 theme: no image module; its parts are drawn plain");
    zxtp::diag::kImage.Trace("Office 2007 theme: no image module for %s", lpszPart);
    m_images[key] = nullptr;
    return nullptr;
  }
  // Prefix "BLUE" and part "Toolbar" give the resource name "BLUE_TOOLBAR_BMP".
  CString name = m_strPrefix + "_" + key + "_BMP";
  HBITMAP hbm = static_cast<HBITMAP>(::LoadImageA(m_hModule, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!hbm) {
    zxtp::diag::kImage.Unsupported("Office 2007 theme: the module lacks some images; those parts are drawn plain");
    zxtp::diag::kImage.Trace("Office 2007 theme: image %s is not in the module", LPCSTR(name));
    m_images[key] = nullptr;
    return nullptr;
  }
  auto image = std::make_unique<CXTPOffice2007Image>();
  image->SetBitmap(hbm);
  CXTPOffice2007Image* p = image.get();
  m_images[key] = std::move(image);
  return p;
}

// The map takes ownership of pImage and deletes the image it held for that part. A null pImage
// marks the part as missing, and LoadImage will then not search for it.
void CXTPOffice2007Images::SetImage(LPCSTR lpszPart, CXTPOffice2007Image* pImage) {
  CString key = lpszPart;
  key.MakeUpper();
  m_images[key].reset(pImage);
}

// Scans the text line by line and returns the first match, whatever section it stands in. With key
// "Color" the line "  color=1,2" gives "1,2", but "Color = 1,2" does not match, because the equals
// sign must follow the key directly. No match gives an empty string.
CString CXTPOffice2007Images::GetIniValue(LPCSTR lpszKey) const {
  CString want = CString(lpszKey) + "=";
  const char* s = m_strIni;
  while (s && *s) {
    const char* e = std::strchr(s, '\n');
    CString line = e ? CString(s, int(e - s)) : CString(s);
    line.TrimRight("\r");
    line.TrimLeft();
    if (line.Left(want.GetLength()).CompareNoCase(want) == 0) return line.Mid(want.GetLength());
    s = e ? e + 1 : nullptr;
  }
  return CString();
}

// ---- Office 2007 theme

CXTPOffice2007Theme::CXTPOffice2007Theme() { m_themeBase = xtpThemeOffice2007; }

CXTPOffice2007Images* AFX_CDECL CXTPOffice2007Theme::GetImages() {
  static CXTPOffice2007Images images;
  return &images;
}

// The old module, prefix and text are replaced only after the ini resource has been found, so a
// call that returns FALSE leaves the current set in use.
BOOL AFX_CDECL CXTPOffice2007Theme::SetImageHandle(HMODULE hResource, LPCSTR lpszIniFileName) {
  if (!hResource || !lpszIniFileName || !*lpszIniFileName) {
    zxtp::diag::kImage.Error("SetImageHandle: no module or ini name");
    return FALSE;
  }
  CString prefix = lpszIniFileName;
  prefix.MakeUpper();
  // The test comes after MakeUpper, so any case of the extension is cut. "Blue.v2.ini" becomes
  // "BLUE.V2", then "BLUE_V2", and the resource looked up is "BLUE_V2_INI".
  if (prefix.Right(4) == ".INI") prefix = prefix.Left(prefix.GetLength() - 4);
  prefix.Replace('.', '_');
  CString iniName = prefix + "_INI";
  HRSRC hr = ::FindResourceA(hResource, iniName, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!hr) {
    zxtp::diag::kImage.Error("SetImageHandle: the module has no %s", LPCSTR(iniName));
    return FALSE;
  }
  HGLOBAL h = ::LoadResource(hResource, hr);
  const char* data = h ? static_cast<const char*>(::LockResource(h)) : nullptr;
  DWORD size = ::SizeofResource(hResource, hr);
  CXTPOffice2007Images* images = GetImages();
  images->RemoveAll();
  images->m_hModule = hResource;
  images->m_strPrefix = prefix;
  // Resource data carries no terminating zero, so the length has to come from SizeofResource.
  images->m_strIni = data ? CString(data, int(size)) : CString();
  return TRUE;
}

void CXTPOffice2007Theme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  CRect rc;
  pBar->GetClientRect(&rc);
  if (pBar->GetType() == xtpBarTypePopup) {
    pDC->FillSolidRect(&rc, RGB(250, 250, 250));
    return;
  }
  CXTPDrawHelpers::GradientFill(pDC, &rc, m_clrBarTop, m_clrBarBottom, FALSE);
}

// An open popup or a selected and pressed control gets the pushed colour, ahead of the highlight.
// Pressed without selected or checked paints nothing, and a disabled control is painted only while
// selected.
void CXTPOffice2007Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                        BOOL bChecked, BOOL bPopuped, XTPBarType, XTPBarPosition) {
  if (!bEnabled && !bSelected) return;
  COLORREF fill = COLORREF_NULL;
  if (bPopuped || (bSelected && bPressed)) fill = m_clrPushed;
  else if (bSelected || bChecked) fill = m_clrHighlight;
  if (fill == COLORREF_NULL) return;
  pDC->FillSolidRect(&rc, fill);
  CBrush br(m_clrBorder);
  pDC->FrameRect(&rc, &br);
}

// ---- ribbon theme

CXTPRibbonTheme::CXTPRibbonTheme() { m_themeBase = xtpThemeRibbon; }

CSize CXTPRibbonTheme::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) {
  // The ribbon's buttons are a little roomier than the flat ones.
  CSize sz = CXTPPaintManager::DrawControlToolBarParent(pDC, pControl, FALSE);
  if (bDraw) DrawControl(pDC, pControl);
  return sz;
}

void CXTPRibbonTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  CRect rc;
  pBar->GetClientRect(&rc);
  if (pBar->GetType() == xtpBarTypePopup) {
    pDC->FillSolidRect(&rc, RGB(250, 250, 250));
    return;
  }
  CXTPDrawHelpers::GradientFill(pDC, &rc, RGB(241, 247, 255), m_clrBarTop, FALSE);
}

void CXTPRibbonTheme::DrawControlEntry(CDC* pDC, CXTPControl* pControl) {
  CXTPCommandBar* pBar = pControl->GetParent();
  // The pressed argument is fixed at FALSE, so a mouse press by itself does not reach
  // DrawRectangle. A control without a parent bar is treated as one on a normal bar at the top.
  DrawRectangle(pDC, pControl->GetRect(), pControl->GetSelected(), FALSE, pControl->GetEnabled(),
                pControl->GetChecked(), pControl->GetPopuped(), pBar ? pBar->GetType() : xtpBarTypeNormal,
                pBar ? pBar->GetPosition() : xtpBarTop);
}

CRect CXTPRibbonTheme::GetCommandBarBorders(CXTPCommandBar* pBar) { return CXTPPaintManager::GetCommandBarBorders(pBar); }

CSize CXTPRibbonTheme::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) {
  return CXTPPaintManager::DrawCommandBarGripper(pDC, pBar, bDraw);
}
