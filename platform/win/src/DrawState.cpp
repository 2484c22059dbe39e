// DrawState and GrayString: the image (text, prefix text, icon, bitmap or a callback's drawing)
// is rendered into a monochrome-able memory image first, then laid down normal, embossed
// (disabled), hatched (union) or in the brush colour (mono).
#include <cstring>
#include <vector>

#include "errhandlingapi.h"
#include "winerror.h"
#include "windows.h"

namespace {

// Draws text, icons, bitmaps or a callback's picture plain, disabled, in one colour or half-toned.
// DrawStateA settles the size first; a plain image then goes straight onto the target, while an
// effect goes through Render, which leaves black ink on white in a Memory bitmap, and Stamp, which
// lays only that ink on the target. GrayStringA builds the same kind of mask itself and finishes
// with the same Stamp. Ink is told from ground by exact comparison with white, so the bitmap has
// to be cleared first, and white parts of an image count as ground.
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Owns a memory DC with a bitmap selected into it, and frees both on every way out of the caller's
// scope. Test ok() before drawing, since any of the creation steps can fail.
struct Memory {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  Memory(HDC like, int w, int h) {
    dc = CreateCompatibleDC(like);
    // Made compatible with the source DC, not the new one: a fresh memory DC holds a monochrome
    // bitmap, and the result would be monochrome too.
    bmp = CreateCompatibleBitmap(like, w, h);
    if (dc && bmp) old = SelectObject(dc, bmp);
  }
  ~Memory() {
    // The bitmap must be deselected before it is deleted, because GDI does not delete a bitmap
    // that is still selected into a DC.
    if (old) SelectObject(dc, old);
    if (bmp) DeleteObject(bmp);
    if (dc) DeleteDC(dc);
  }
  bool ok() const { return dc && bmp && old; }
};

// The natural size of the image when the caller passed 0.
bool NaturalSize(HDC hdc, UINT type, LPARAM lData, WPARAM wData, int* cx, int* cy) {
  // Only a dimension of 0 is measured. With cx 0 and cy 20 the width comes from the image and the
  // height stays 20.
  if (*cx && *cy) return true;
  SIZE sz{0, 0};
  switch (type) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
      const char* text = reinterpret_cast<const char*>(lData);
      // For text wData is the length, and 0 means the string is zero-terminated.
      int n = wData ? int(wData) : int(std::strlen(text));
      RECT r{0, 0, 0, 0};
      DrawTextA(hdc, text, n, &r, DT_CALCRECT | DT_SINGLELINE | (type == DST_TEXT ? DT_NOPREFIX : 0));
      sz = SIZE{r.right, r.bottom};
      break;
    }
    case DST_ICON: {
      ICONINFO ii{};
      if (!GetIconInfo(reinterpret_cast<HICON>(lData), &ii)) return false;
      BITMAP bm{};
      GetObjectA(ii.hbmColor, sizeof(bm), &bm);
      // GetIconInfo hands out copies of the bitmaps, which the caller has to delete.
      DeleteObject(ii.hbmColor);
      DeleteObject(ii.hbmMask);
      sz = SIZE{bm.bmWidth, bm.bmHeight};
      break;
    }
    case DST_BITMAP: {
      BITMAP bm{};
      if (!GetObjectA(reinterpret_cast<HBITMAP>(lData), sizeof(bm), &bm)) return false;
      sz = SIZE{bm.bmWidth, bm.bmHeight};
      break;
    }
    default: return false;  // a callback must give its size
  }
  if (!*cx) *cx = sz.cx;
  if (!*cy) *cy = sz.cy;
  return true;
}

// Renders the image at (0,0) of dc in its own colours over a white ground (or black on white for a mask).
bool Render(HDC dc, HDC like, UINT type, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int cx, int cy, bool mask,
            UINT flags) {
  RECT all{0, 0, cx, cy};
  HBRUSH white = CreateSolidBrush(kWhite);
  FillRect(dc, &all, white);
  DeleteObject(white);
  SetTextColor(dc, mask ? kBlack : GetTextColor(like));
  SetBkMode(dc, TRANSPARENT);
  // A new memory DC starts with the system font, so the target's font is borrowed to match the
  // measured size. It is deselected again before returning.
  HGDIOBJ oldFont = SelectObject(dc, GetCurrentObject(like, OBJ_FONT));
  bool ok = true;
  switch (type) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
      const char* text = reinterpret_cast<const char*>(lData);
      int n = wData ? int(wData) : int(std::strlen(text));
      UINT fmt = DT_SINGLELINE | DT_NOCLIP | (flags & DSS_RIGHT ? DT_RIGHT : DT_LEFT);
      if (type == DST_TEXT) fmt |= DT_NOPREFIX;
      if (flags & DSS_HIDEPREFIX) fmt |= DT_HIDEPREFIX;
      if (flags & DSS_PREFIXONLY) fmt |= DT_PREFIXONLY;
      DrawTextA(dc, text, n, &all, fmt);
      break;
    }
    case DST_ICON: ok = DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(lData), cx, cy, 0, nullptr, DI_NORMAL); break;
    case DST_BITMAP: {
      // A bitmap can only be copied from a DC, so it is selected into a temporary one and taken
      // out again before that DC is deleted.
      HDC src = CreateCompatibleDC(like);
      HGDIOBJ o = SelectObject(src, reinterpret_cast<HBITMAP>(lData));
      ok = o && BitBlt(dc, 0, 0, cx, cy, src, 0, 0, SRCCOPY);
      if (o) SelectObject(src, o);
      DeleteDC(src);
      break;
    }
    case DST_COMPLEX: ok = proc && proc(dc, lData, wData, cx, cy); break;
    default: ok = false;
  }
  SelectObject(dc, oldFont);
  // Reduces the picture to two colours for Stamp, which looks for pure black. Even a very light
  // grey pixel, such as a smoothed text edge, becomes full ink.
  if (ok && mask) {
    // Anything not white is ink.
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x)
        if (GetPixel(dc, x, y) != kWhite) SetPixel(dc, x, y, kBlack);
  }
  return ok;
}

// Lays the ink of a black-on-white mask onto hdc in `color`.
void Stamp(HDC hdc, HDC maskDC, int x, int y, int cx, int cy, COLORREF color, bool halftone) {
  // The half-tone keeps pixels whose i + j is even: columns 0, 2, 4 in row 0 and 1, 3, 5 in row 1.
  // The pattern counts from the image's corner, not the target's.
  for (int j = 0; j < cy; ++j)
    for (int i = 0; i < cx; ++i)
      if (GetPixel(maskDC, i, j) == kBlack && (!halftone || ((i + j) & 1) == 0)) SetPixel(hdc, x + i, y + j, color);
}

// A missing, patterned or hatched brush has no single colour, so the fallback is used.
COLORREF BrushColor(HBRUSH br, COLORREF fallback) {
  LOGBRUSH lb{};
  if (br && GetObjectA(br, sizeof(lb), &lb) && lb.lbStyle == BS_SOLID) return lb.lbColor;
  return fallback;
}

}  // namespace

BOOL WINAPI DrawStateA(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int x, int y, int cx,
                       int cy, UINT uFlags) {
  UINT type = uFlags & 0x000F;
  // Null text is refused here, before the length is taken with strlen.
  if (!hdc || type > DST_BITMAP || (type == DST_COMPLEX && !proc) || ((type == DST_TEXT || type == DST_PREFIXTEXT) && !lData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Sizes still zero or negative after measuring also fail, so the bitmap below always has a real
  // area.
  if (!NaturalSize(hdc, type, lData, wData, &cx, &cy) || cx <= 0 || cy <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  UINT effect = uFlags & (DSS_UNION | DSS_DISABLED | DSS_MONO);
  if (!effect && type != DST_COMPLEX) {
    // Plain: draw straight onto the DC.
    if (type == DST_ICON) return DrawIconEx(hdc, x, y, reinterpret_cast<HICON>(lData), cx, cy, 0, nullptr, DI_NORMAL);
    if (type == DST_BITMAP) {
      HDC src = CreateCompatibleDC(hdc);
      HGDIOBJ o = SelectObject(src, reinterpret_cast<HBITMAP>(lData));
      BOOL ok = o && BitBlt(hdc, x, y, cx, cy, src, 0, 0, SRCCOPY);
      if (o) SelectObject(src, o);
      DeleteDC(src);
      return ok;
    }
    RECT r{x, y, x + cx, y + cy};
    const char* text = reinterpret_cast<const char*>(lData);
    int n = wData ? int(wData) : int(std::strlen(text));
    int mode = SetBkMode(hdc, TRANSPARENT);
    UINT fmt = DT_SINGLELINE | DT_NOCLIP | (uFlags & DSS_RIGHT ? DT_RIGHT : DT_LEFT) | (type == DST_TEXT ? DT_NOPREFIX : 0);
    if (uFlags & DSS_HIDEPREFIX) fmt |= DT_HIDEPREFIX;
    if (uFlags & DSS_PREFIXONLY) fmt |= DT_PREFIXONLY;
    DrawTextA(hdc, text, n, &r, fmt);
    SetBkMode(hdc, mode);
    return TRUE;
  }
  if (!effect) {
    // A callback draws on the target itself, offset to (x, y).
    POINT old;
    // The first call is there to read the old origin, the second adds the offset: an old origin of
    // (10, 5) with x = 3 and y = 4 becomes (13, 9). The callback can thus draw from (0, 0), and
    // the origin is put back whether or not it succeeds.
    SetViewportOrgEx(hdc, 0, 0, &old);
    SetViewportOrgEx(hdc, old.x + x, old.y + y, nullptr);
    BOOL ok = proc(hdc, lData, wData, cx, cy);
    SetViewportOrgEx(hdc, old.x, old.y, nullptr);
    return ok;
  }
  Memory mem(hdc, cx, cy);
  if (!mem.ok()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  if (!Render(mem.dc, hdc, type, proc, lData, wData, cx, cy, true, uFlags)) return FALSE;
  // Disabled wins over mono, and mono over union, when several effects are set. The disabled look
  // ignores the brush.
  if (uFlags & DSS_DISABLED) {
    // Embossed: highlight one pixel down-right, shadow on top.
    Stamp(hdc, mem.dc, x + 1, y + 1, cx, cy, GetSysColor(COLOR_BTNHIGHLIGHT), false);
    Stamp(hdc, mem.dc, x, y, cx, cy, GetSysColor(COLOR_BTNSHADOW), false);
  } else if (uFlags & DSS_MONO) {
    Stamp(hdc, mem.dc, x, y, cx, cy, BrushColor(hbrFore, GetTextColor(hdc)), false);
  } else {
    // DSS_UNION: a half-tone of the highlight colour over the image.
    Stamp(hdc, mem.dc, x, y, cx, cy, BrushColor(hbrFore, GetSysColor(COLOR_HIGHLIGHT)), true);
  }
  return TRUE;
}

BOOL WINAPI GrayStringA(HDC hDC, HBRUSH hBrush, GRAYSTRINGPROC proc, LPARAM lpData, int nCount, int X, int Y,
                        int nWidth, int nHeight) {
  if (!hDC || (!proc && !lpData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const char* text = reinterpret_cast<const char*>(lpData);
  // Without a callback lpData is the text itself. With one, lpData and nCount are passed on
  // unread, which is why the callback's caller has to give both sizes.
  if (!proc && nCount <= 0) nCount = int(std::strlen(text));
  if (!nWidth || !nHeight) {
    if (proc) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    SIZE sz{};
    GetTextExtentPoint32A(hDC, text, nCount, &sz);
    if (!nWidth) nWidth = sz.cx;
    if (!nHeight) nHeight = sz.cy;
  }
  // Nothing to draw counts as success here, unlike in DrawStateA.
  if (nWidth <= 0 || nHeight <= 0) return TRUE;
  Memory mem(hDC, nWidth, nHeight);
  if (!mem.ok()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  RECT all{0, 0, nWidth, nHeight};
  HBRUSH white = CreateSolidBrush(kWhite);
  FillRect(mem.dc, &all, white);
  DeleteObject(white);
  SetTextColor(mem.dc, kBlack);
  SetBkMode(mem.dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(mem.dc, GetCurrentObject(hDC, OBJ_FONT));
  BOOL ok = proc ? proc(mem.dc, lpData, nCount) : TextOutA(mem.dc, 0, 0, text, nCount);
  SelectObject(mem.dc, oldFont);
  // A callback that returns FALSE leaves the target untouched, as everything so far went to the
  // memory bitmap.
  if (!ok) return FALSE;
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x)
      if (GetPixel(mem.dc, x, y) != kWhite) SetPixel(mem.dc, x, y, kBlack);
  // Grey: the ink laid in the brush colour through a half-tone.
  Stamp(hDC, mem.dc, X, Y, nWidth, nHeight, BrushColor(hBrush, GetSysColor(COLOR_GRAYTEXT)), true);
  return TRUE;
}
