#include "BitmapRegion.h"

#include <vector>

HRGN MakeBitmapRegion(CWnd* pWnd, HBITMAP hBitmap, COLORREF clrTransparent) {
  BITMAP bm{};
  if (!hBitmap || !::GetObjectA(hBitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return NULL;
  HDC hWndDC = ::GetDC(pWnd ? pWnd->GetSafeHwnd() : NULL);
  HDC hMem = ::CreateCompatibleDC(hWndDC);
  HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
  // The pixels as 32-bit rows, top row first.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = bm.bmWidth;
  bi.bmiHeader.biHeight = -bm.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> bits(size_t(bm.bmWidth) * size_t(bm.bmHeight));
  ::SelectObject(hMem, hOld);
  const bool read = ::GetDIBits(hMem, hBitmap, 0, UINT(bm.bmHeight), bits.data(), &bi, DIB_RGB_COLORS) == bm.bmHeight;
  hOld = ::SelectObject(hMem, hBitmap);
  HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
  // The DIB's pixels are 0x00RRGGBB; GetPixel, where the rows cannot be read, answers COLORREFs.
  const DWORD clear = RGB(GetBValue(clrTransparent), GetGValue(clrTransparent), GetRValue(clrTransparent));
  auto transparent = [&](int x, int y) {
    return read ? (bits[size_t(y) * size_t(bm.bmWidth) + size_t(x)] & 0xFFFFFF) == clear
                : ::GetPixel(hMem, x, y) == clrTransparent;
  };
  for (int y = 0; y < bm.bmHeight; y++) {
    int x = 0;
    while (x < bm.bmWidth) {
      while (x < bm.bmWidth && transparent(x, y)) x++;
      const int start = x;
      while (x < bm.bmWidth && !transparent(x, y)) x++;
      if (x > start) {
        HRGN hRun = ::CreateRectRgn(start, y, x, y + 1);
        ::CombineRgn(hRgn, hRgn, hRun, RGN_OR);
        ::DeleteObject(hRun);
      }
    }
  }
  ::SelectObject(hMem, hOld);
  ::DeleteDC(hMem);
  ::ReleaseDC(pWnd ? pWnd->GetSafeHwnd() : NULL, hWndDC);
  return hRgn;
}
