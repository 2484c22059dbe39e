/*
 * Scans a bitmap row by row, collects each run of opaque pixels as a rectangle one pixel high and
 * has GDI build one region from the whole list. The pixels are normally read in one block, with
 * GetPixel as the slower fallback.
 */
#include "BitmapRegion.h"

#include <algorithm>
#include <cstring>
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
  // GetDIBits requires that the bitmap is not selected into a device context, hence the deselect
  // before it; the reselect after it serves GetPixel.
  const bool read = ::GetDIBits(hMem, hBitmap, 0, UINT(bm.bmHeight), bits.data(), &bi, DIB_RGB_COLORS) == bm.bmHeight;
  hOld = ::SelectObject(hMem, hBitmap);
  // The DIB's pixels are 0x00RRGGBB; GetPixel, where the rows cannot be read, answers COLORREFs.
  const DWORD clear = RGB(GetBValue(clrTransparent), GetGValue(clrTransparent), GetRValue(clrTransparent));
  // Every run of opaque pixels, made into one region at the end: a union per
  // run sorted the growing region again at each of them.
  std::vector<RECT> runs;
  // Starts inside out, so the first run sets all four sides through min and max.
  RECT bound{bm.bmWidth, bm.bmHeight, 0, 0};
  for (int y = 0; y < bm.bmHeight; y++) {
    const DWORD* px = bits.data() + size_t(y) * size_t(bm.bmWidth);
    auto transparent = [&](int x) {
      return read ? (px[x] & 0xFFFFFF) == clear : ::GetPixel(hMem, x, y) == clrTransparent;
    };
    int x = 0;
    while (x < bm.bmWidth) {
      while (x < bm.bmWidth && transparent(x)) x++;
      const int start = x;
      while (x < bm.bmWidth && !transparent(x)) x++;
      if (x > start) {
        // Right and bottom are exclusive: opaque pixels 3 to 5 in row 2 give {3, 2, 6, 3}.
        runs.push_back(RECT{start, y, x, y + 1});
        bound = RECT{std::min<LONG>(bound.left, start), std::min<LONG>(bound.top, y), std::max<LONG>(bound.right, x),
                     y + 1};
      }
    }
  }
  // ExtCreateRegion expects the header and the rectangles in one block, so both share this buffer.
  std::vector<BYTE> bytes(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = DWORD(runs.size());
  data->rdh.nRgnSize = DWORD(runs.size() * sizeof(RECT));
  data->rdh.rcBound = runs.empty() ? RECT{0, 0, 0, 0} : bound;
  if (!runs.empty()) std::memcpy(data->Buffer, runs.data(), runs.size() * sizeof(RECT));
  HRGN hRgn = ::ExtCreateRegion(nullptr, DWORD(bytes.size()), data);
  ::SelectObject(hMem, hOld);
  ::DeleteDC(hMem);
  ::ReleaseDC(pWnd ? pWnd->GetSafeHwnd() : NULL, hWndDC);
  return hRgn;
}
