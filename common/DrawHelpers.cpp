/*
 * Paints marks, fills and texts into a caller's device context, and turns symbols, list entries
 * and prices into captions and colour numbers. A painter typically tests the context, selects GDI
 * objects of its own, draws, and selects the old ones back before its own are deleted. The caption
 * functions fetch their list through GetDrawHelperHooks at each look-up and keep nothing between
 * calls, so a changed hook or list shows at the next one. The shadow colour of the two-tone
 * triangle is the one setting held here.
 */
#include "DrawHelpers.h"

#include <KorrProxy.h>
#include <zephStock.h>
#include <zwin/Dbcs.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ColorScheme.h"
#include "DrawFunc.h"
#include "DrawHelperHooks.h"
#include "FontMgr2.h"
#include "FontRef.h"

namespace {

// Marks a missing price field; GetPriceColorIndex answers the flat colour for it instead of
// comparing it as a number.
constexpr int kNoValue = static_cast<int>(0x80000000u);
COLORREF g_clrTwoToneShadow = RGB(64, 64, 64);

// Rounds half away from zero, as MulDiv does.
int MulDivRound(int a, int b, int c) {
  if (c == 0) return -1;
  long long p = static_cast<long long>(a) * b;
  long long q = p / c, r = p % c;
  // The remainder has the sign of the product, so twice its size against the divisor finds a half
  // or more: 9 * 6 / 7 is 7 remainder 5, and 10 >= 7 makes it 8.
  if (2 * (r < 0 ? -r : r) >= (c < 0 ? -static_cast<long long>(c) : c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
  return static_cast<int>(q);
}

// A pen and brush of one colour selected for a scope.
class CSolidSelection {
 public:
  CSolidSelection(CDC* pDC, COLORREF clr, bool bBrush) : m_pDC(pDC) {
    m_hPen = ::CreatePen(PS_SOLID, 1, clr);
    if (m_hPen) m_hOldPen = ::SelectObject(pDC->GetSafeHdc(), m_hPen);
    if (bBrush) {
      m_hBrush = ::CreateSolidBrush(clr);
      if (m_hBrush) m_hOldBrush = ::SelectObject(pDC->GetSafeHdc(), m_hBrush);
    }
  }
  // The old objects go back first because GDI does not delete an object properly while it is
  // selected. An old handle is set only after a selection, so a failed creation leaves nothing to
  // undo.
  ~CSolidSelection() {
    if (m_hOldPen) ::SelectObject(m_pDC->GetSafeHdc(), m_hOldPen);
    if (m_hOldBrush) ::SelectObject(m_pDC->GetSafeHdc(), m_hOldBrush);
    if (m_hPen) ::DeleteObject(m_hPen);
    if (m_hBrush) ::DeleteObject(m_hBrush);
  }
  bool Ok() const { return m_hPen && (m_hBrush || !m_hOldBrush); }
  CSolidSelection(const CSolidSelection&) = delete;
  CSolidSelection& operator=(const CSolidSelection&) = delete;

 private:
  CDC* m_pDC;
  HPEN m_hPen = NULL;
  HBRUSH m_hBrush = NULL;
  HGDIOBJ m_hOldPen = NULL;
  HGDIOBJ m_hOldBrush = NULL;
};

bool IsInfoKind(int nKind) { return nKind == 8 || nKind == 10 || nKind == 11 || nKind == 24; }

// Searches a fresh copy of the list, and the first of several equal keys wins. FALSE stands both
// for a list that is not there and for a key it does not hold; found is then unchanged. The hook
// is called untested, so it must stay callable.
BOOL FindInfoItem(int nKind, const CString& strName, CInfoListItem& found) {
  std::vector<CInfoListItem> items;
  if (!GetDrawHelperHooks().fnInfoArray(nKind, items)) return FALSE;
  for (const CInfoListItem& item : items) {
    if (item.strKey == strName) {
      found = item;
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

void DrawHLineMark(CDC* pDC, COLORREF clr, int x, int y, int nWidth, int nHeight) {
  if (!pDC || !pDC->GetSafeHdc()) return;
  CSolidSelection sel(pDC, clr, false);
  if (!sel.Ok()) return;
  int d = nHeight / 3;
  // LineTo leaves out its end pixel, so one pixel stays free on both sides. A height of 12 gives d
  // = 4 and lines at y + 5 and y + 8.
  pDC->MoveTo(x + 1, y + d + 1);
  pDC->LineTo(x + nWidth - 1, y + d + 1);
  pDC->MoveTo(x + 1, y + 2 * d);
  pDC->LineTo(x + nWidth - 1, y + 2 * d);
}

void DrawArrowMark(CDC* pDC, BOOL bUp, COLORREF clr, int x, int y, int nWidth, int nHeight, int nBandHeight) {
  if (!pDC || !pDC->GetSafeHdc()) return;
  if (nHeight < nBandHeight)
    y += (nBandHeight - nHeight) / 2;
  else if (nHeight > nBandHeight && nBandHeight != 0)
    nHeight = nBandHeight;
  int h = nHeight - 2;
  int d = MulDivRound(nWidth, 6, 7);
  int e = d / 3;
  // One pixel is dropped when a third leaves a remainder of 1, because d - e would then be odd and
  // halving it would make the shoulders unequal. Width 8 gives d = 7 and e = 2, which becomes 6
  // and 2: shoulders of 2 around a shaft of 2.
  if (d % 3 == 1) d = 3 * e;
  if (d < 3) {
    d = nWidth;
    e = 1;
  }
  int nLength = MulDivRound(h, 5, 7);
  // The arrow takes five sevenths of the height, or all of it when that is under 5 pixels: h = 14
  // gives 10, while h = 6 would give 4 and so stays 6.
  if (nLength < 5 || nLength > h) nLength = h;
  int t = y + (h - nLength + 1) / 2;
  int nHead = (d + 1) / 2;
  int c = x + (nWidth - 1) / 2;
  int hl = c - (d - 1) / 2;
  int nApex, nBase, nTail;
  if (bUp) {
    nApex = t;
    nBase = t + nHead;
    nTail = t + nLength;
  } else {
    nApex = t + nLength;
    nBase = t + nLength - nHead;
    nTail = t;
  }
  int sl = hl + (d - e) / 2;
  int sr = hl + d - (d - e) / 2 - 1;
  POINT pts[8] = {{c, nApex},  {hl, nBase}, {sl, nBase},         {sl, nTail},
                  {sr, nTail}, {sr, nBase}, {hl + d - 1, nBase}, {c + 1, nApex}};
  // An even head has no middle pixel, so its tip is two pixels wide, c and c + 1, and needs the
  // eighth point. An odd head ends in the single point c.
  int nCount = (d % 2 == 0) ? 8 : 7;
  CSolidSelection sel(pDC, clr, true);
  if (!sel.Ok()) return;
  int nOldMode = pDC->SetPolyFillMode(WINDING);
  pDC->Polygon(pts, nCount);
  if (nOldMode) pDC->SetPolyFillMode(nOldMode);
}

void DrawOutlineRect(CDC* pDC, const RECT& rect, COLORREF clr) {
  if (!pDC || !pDC->GetSafeHdc()) return;
  CPen pen(PS_SOLID, 1, clr);
  CGdiObject* pOld = pDC->SelectObject(&pen);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  pDC->Rectangle(&rect);
  // Both selections must be undone before the function returns, as the local pen is destroyed
  // there.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOld);
}

void DrawTrendMarks(CDC* pDC, CFont* pFont, const RECT& rect, const CString& strMarks, COLORREF clrLevel,
                    COLORREF clrUp, COLORREF clrDown) {
  if (!pDC || !pDC->GetSafeHdc() || strMarks.IsEmpty()) return;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  // The font only sets the width of a cell; the marks are shapes, so it is put back before the
  // drawing starts.
  const int w = pDC->GetTextExtent("s").cx;
  if (pOld) pDC->SelectObject(pOld);
  if (w <= 0) return;
  const CRect rc(rect);
  const int n = std::min(strMarks.GetLength(), 12);
  const CString marks = strMarks.Right(n);
  for (int i = 0; i < n; i++) {
    // Cells are counted back from the right edge, so a narrow rectangle loses the oldest marks
    // first. With right = 50, w = 6 and three letters, the cells start at 32, 38 and 44.
    const int left = rc.right - (n - i) * w;
    if (left < rc.left) continue;
    const CRect cell(left, rc.top, left + w, rc.bottom);
    const int side = std::min(cell.Width(), cell.Height());
    const CRect box(cell.left, cell.CenterPoint().y - side / 2, cell.right, cell.CenterPoint().y - side / 2 + side);
    switch (marks[i]) {
      case 'U': DrawTriangleMark(pDC, box, clrUp, TRUE); break;
      case 'D': DrawTriangleMark(pDC, box, clrDown, FALSE); break;
      case 'E': DrawHLineMark(pDC, clrLevel, box.left, box.top, box.Width(), box.Height()); break;
      default: break;
    }
  }
}

void DrawTriangleMark(CDC* pDC, const RECT& rect, COLORREF clr, BOOL bUp) {
  if (!pDC || !pDC->GetSafeHdc()) return;
  CRect rc(rect);
  // The outline pen also paints the vertices, so after shrinking by one the right and bottom edges
  // are the last pixels inside the caller's box.
  rc.DeflateRect(1, 1);
  if (rc.IsRectEmpty()) return;
  int m = rc.left + rc.Width() / 2;
  POINT pts[3];
  if (bUp) {
    pts[0] = {m, rc.top};
    pts[1] = {rc.left, rc.bottom};
    pts[2] = {rc.right, rc.bottom};
  } else {
    pts[0] = {m, rc.bottom};
    pts[1] = {rc.left, rc.top + 1};
    pts[2] = {rc.right, rc.top + 1};
  }
  CSolidSelection sel(pDC, clr, true);
  if (!sel.Ok()) return;
  pDC->Polygon(pts, 3);
}

void DrawPatternFill(CDC* pDC, int x1, int y1, int x2, int y2, BYTE nPattern, COLORREF crFore, COLORREF crBack) {
  if (!pDC || !pDC->GetSafeHdc()) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // A line has a pixel's width.
  const int right = std::max(x2, x1 + 1), bottom = std::max(y2, y1 + 1);
  // The area in the background at once, then one fill per run of set bits
  // in a row (a dotted grid line is the chart's costliest drawing); the
  // DC's background colour stays the caller's.
  const COLORREF oldBack = pDC->GetBkColor();
  pDC->FillSolidRect(x1, y1, right - x1, bottom - y1, crBack);
  // Bit 7 belongs to the corner (x1, y1), and each row down starts one bit later. The pattern is
  // anchored to the area, not the window, so a partial repaint keeps it aligned only if its corner
  // is a multiple of 8 away. Pattern 240 sets columns 0 to 3 in the first row, then 0 to 2 and 7
  // to 10 in the second.
  const auto isSet = [&](int x, int y) { return (nPattern >> (7 - ((x - x1 + y - y1) & 7))) & 1; };
  for (int y = y1; y < bottom; y++) {
    for (int x = x1; x < right;) {
      if (!isSet(x, y)) {
        x++;
        continue;
      }
      int end = x + 1;
      while (end < right && isSet(end, y)) end++;
      if (end - x == 1) pDC->SetPixel(x, y, crFore);
      else pDC->FillSolidRect(x, y, end - x, 1, crFore);
      x = end;
    }
  }
  pDC->SetBkColor(oldBack);
}

int MapTimeToX(int nTime, int nStart, int nEnd, int nLeft, int nRight) {
  return CDrawFunc::MapMinuteX(nTime, nStart, nEnd, nLeft, nRight);
}

void DrawPatternFill(CDC* pDC, const RECT& rcArea, BYTE nPattern) {
  if (!pDC || !pDC->GetSafeHdc()) return;
  CRect rc(rcArea);
  if (rc.IsRectEmpty()) return;
  // Monochrome rows are WORD-aligned.
  WORD rows[8];
  // A monochrome pattern brush paints 0 bits in the text colour and 1 bits in the background
  // colour. The new memory DC has black text on white, so the inverted byte makes the set bits of
  // nPattern black and the others white.
  BYTE row = static_cast<BYTE>(~nPattern);
  for (int i = 0; i < 8; i++) {
    rows[i] = row;
    // Rotates left by one for the next row, which turns the byte into diagonals; after eight rows
    // the pattern closes on itself.
    row = static_cast<BYTE>((row << 1) | (row >> 7));
  }
  CBitmap pattern;
  if (!pattern.CreateBitmap(8, 8, 1, 1, rows)) return;
  CBrush brush;
  if (!brush.CreatePatternBrush(&pattern)) return;
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap surface;
  if (!surface.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height())) return;
  CBitmap* pOldBitmap = mem.SelectObject(&surface);
  CBrush* pOldBrush = mem.SelectObject(&brush);
  mem.PatBlt(0, 0, rc.Width(), rc.Height(), PATCOPY);
  pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // The surface is declared after the memory DC and so is destroyed before it; it must be out of
  // the DC by then.
  mem.SelectObject(pOldBrush);
  mem.SelectObject(pOldBitmap);
}

// Takes effect at the next DrawTwoToneTriangle; nothing already on the screen is repainted.
void SetTwoToneShadowColor(COLORREF clr) { g_clrTwoToneShadow = clr; }
COLORREF GetTwoToneShadowColor() { return g_clrTwoToneShadow; }

void DrawTwoToneTriangle(CDC* pDC, int nDirection, int nLeft, int nTop, int nRight, int nBottom) {
  if (!pDC || !pDC->GetSafeHdc() || (nDirection != 0 && nDirection != 1)) return;
  CPen black, shadow;
  if (!black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0)) || !shadow.CreatePen(PS_SOLID, 1, g_clrTwoToneShadow)) return;
  // The triangle leaves the upper third of the box free: top 0 and bottom 9 put its upper edge or
  // tip at 3.
  int c = nTop + (nBottom - nTop) / 3;
  int m = nLeft + (nRight - nLeft) / 2;
  CPen* pOld;
  if (nDirection == 1) {
    pOld = pDC->SelectObject(&black);
    pDC->MoveTo(nLeft, nBottom);
    pDC->LineTo(m, c);
    // Changing the pen does not move the current position, so the next line goes on from the tip.
    pDC->SelectObject(&shadow);
    pDC->LineTo(nRight, nBottom);
    pDC->LineTo(nLeft, nBottom);
  } else {
    pOld = pDC->SelectObject(&shadow);
    pDC->MoveTo(nRight, c);
    pDC->LineTo(m, nBottom);
    pDC->SelectObject(&black);
    // LineTo leaves out its end pixel, so the line aims one further to set the pixel at nLeft.
    pDC->LineTo(nLeft - 1, c);
    pDC->LineTo(nRight - 1, c);
  }
  pDC->SelectObject(pOld);
}

int DrawCaptionSortMark(CDC* pDC, int nState, const RECT& rcCaption, int nWidth, BOOL bPressed) {
  if (nState != 1 && nState != 2) return 0;
  const CRect box(rcCaption.left, rcCaption.top + 2, rcCaption.right - 3, rcCaption.bottom - (bPressed ? 5 : 7));
  const int x = box.right - nWidth;
  if (bPressed || (x > rcCaption.left && box.bottom > box.top))
    DrawSortArrow(pDC, nState == 2, x, box.top, box.right, box.bottom);
  // The answer does not depend on whether the mark was drawn. For a caption from 0 to 100 and a
  // mark of 8, unpressed, the mark starts at 89 and the answer 16 ends the text at 84.
  return nWidth + (bPressed ? 6 : 8);
}

void DrawClippedText(CDC* pDC, const CString& strText, int x, int y, const RECT& rcClip, CFont* pFont,
                     COLORREF clr) {
  if (!pDC || !pDC->GetSafeHdc() || strText.IsEmpty()) return;
  CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
  COLORREF clrOld = pDC->SetTextColor(clr);
  pDC->ExtTextOut(x, y, ETO_CLIPPED, &rcClip, strText, nullptr);
  pDC->SetTextColor(clrOld);
  if (pOldFont) pDC->SelectObject(pOldFont);
}

BOOL VScrollCodeOfKey(UINT nChar, UINT* pCode) {
  UINT code;
  switch (nChar) {
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_UP: code = SB_LINEUP; break;
    case VK_DOWN: code = SB_LINEDOWN; break;
    default: return FALSE;
  }
  // A null pCode just asks whether the key scrolls; for other keys *pCode keeps its value.
  if (pCode) *pCode = code;
  return TRUE;
}

int ScaleToRange(int v, int nLow, int nHigh, int nTop, int nBottom) {
  // The 5 added to the range keeps nHigh short of the bottom: for 0 to 95 drawn from 0 to 102, 95
  // lands on 96 and 50 on 51. The 64-bit type keeps the product below from overflowing.
  long long nDen = static_cast<long long>(nHigh) - nLow + 5;
  long long r = nTop + 1;
  // A range of exactly -5 would divide by zero: its values sit at the top.
  if (nDen != 0) r += (static_cast<long long>(nBottom) - nTop - 2) * (static_cast<long long>(v) - nLow) / nDen;
  // The bottom limit comes first, so in a range too small for both the top wins.
  if (r > nBottom - 1) r = nBottom - 1;
  if (r < nTop) r = nTop;
  return static_cast<int>(r);
}

void GradientFillRect(CDC* pDC, const RECT& rect, COLORREF clrStart, COLORREF clrEnd, ULONG nMode) {
  if (!pDC || !pDC->GetSafeHdc() || ::IsRectEmpty(&rect)) return;
  TRIVERTEX v[2] = {};
  v[0].x = rect.left;
  v[0].y = rect.top;
  // GradientFill takes 16-bit channels, so the 8-bit value goes into the high byte: 255 becomes
  // 65280.
  v[0].Red = static_cast<COLOR16>(GetRValue(clrStart) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(clrStart) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(clrStart) << 8);
  v[1].x = rect.right;
  v[1].y = rect.bottom;
  v[1].Red = static_cast<COLOR16>(GetRValue(clrEnd) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(clrEnd) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(clrEnd) << 8);
  // The mesh is one rectangle between vertices 0 and 1, so nMode must be one of the rectangle
  // modes, horizontal or vertical.
  GRADIENT_RECT gr = {0, 1};
  int nOldMode = pDC->SetBkMode(TRANSPARENT);
  ::GradientFill(pDC->GetSafeHdc(), v, 2, &gr, 1, nMode);
  if (nOldMode) pDC->SetBkMode(nOldMode);
}

void StretchBitmapToDC(CDC* pTargetDC, CDC* pSourceDC, const RECT& rcTarget, const RECT& rcSource) {
  if (!pTargetDC || !pSourceDC || !pTargetDC->GetSafeHdc() || !pSourceDC->GetSafeHdc()) return;
  HBITMAP hBitmap = static_cast<HBITMAP>(::GetCurrentObject(pSourceDC->GetSafeHdc(), OBJ_BITMAP));
  BITMAP bm{};
  if (!hBitmap || !::GetObjectA(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
  int nDepth = bm.bmBitsPixel * bm.bmPlanes;
  // Depths above 8, such as 16 or 32, are read as 24 bits, which need no colour table; the smaller
  // ones get room for their table behind the header.
  WORD nBits = nDepth <= 1 ? 1 : nDepth <= 4 ? 4 : nDepth <= 8 ? 8 : 24;
  int nColors = nBits <= 8 ? (1 << nBits) : 0;
  std::vector<BYTE> header(sizeof(BITMAPINFOHEADER) + nColors * sizeof(RGBQUAD));
  BITMAPINFO* pInfo = reinterpret_cast<BITMAPINFO*>(header.data());
  pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  pInfo->bmiHeader.biWidth = bm.bmWidth;
  // A positive height asks for bottom-up rows, so rcSource counts its rows from the bottom of the
  // bitmap. BlitBackBuffer converts its tiles for this.
  pInfo->bmiHeader.biHeight = bm.bmHeight;
  pInfo->bmiHeader.biPlanes = 1;
  pInfo->bmiHeader.biBitCount = nBits;
  pInfo->bmiHeader.biCompression = BI_RGB;
  // Rows are padded to 4 bytes: 50 pixels of 24 bits are 150 bytes and take 152.
  size_t nStride = ((static_cast<size_t>(bm.bmWidth) * nBits + 31) / 32) * 4;
  std::vector<BYTE> bits(nStride * bm.bmHeight);
  if (!::GetDIBits(pSourceDC->GetSafeHdc(), hBitmap, 0, bm.bmHeight, bits.data(), pInfo, DIB_RGB_COLORS)) return;
  ::StretchDIBits(pTargetDC->GetSafeHdc(), rcTarget.left, rcTarget.top, rcTarget.right - rcTarget.left,
                  rcTarget.bottom - rcTarget.top, rcSource.left, rcSource.top, rcSource.right - rcSource.left,
                  rcSource.bottom - rcSource.top, bits.data(), pInfo, DIB_RGB_COLORS, SRCCOPY);
}

void BlitBackBuffer(CDC* pTargetDC, CDC* pSourceDC, int nLeft, int nTop, int nRight, int nBottom, BOOL bDirect) {
  if (!pTargetDC || !pSourceDC || nRight <= nLeft || nBottom <= nTop) return;
  // A page preview shrinks the picture: averaged pixels keep its one-pixel
  // lines, which the nearest pixel would drop in places.
  const int nOldMode = pTargetDC->SetStretchBltMode(HALFTONE);
  // Puts the caller's stretch mode back on each way out below; mode 0 means that setting it
  // failed, so there is nothing to restore.
  struct ModeBack {
    CDC* dc;
    int mode;
    ~ModeBack() {
      if (mode) dc->SetStretchBltMode(mode);
    }
  } back{pTargetDC, nOldMode};
  if (bDirect) {
    pTargetDC->BitBlt(nLeft, nTop, nRight - nLeft, nBottom - nTop, pSourceDC, nLeft, nTop, SRCCOPY);
    return;
  }
  constexpr int kTile = 50;
  HDC hScreen = ::GetDC(NULL);
  if (!hScreen) return;
  CDC mem;
  CBitmap tile;
  // The tile is created only once the memory DC is attached, and Attach answers FALSE for a null
  // handle, so one test covers both failures.
  BOOL bOk = mem.Attach(::CreateCompatibleDC(hScreen)) && tile.Attach(::CreateCompatibleBitmap(hScreen, kTile, kTile));
  if (bOk) mem.SetMapMode(::GetMapMode(hScreen));
  ::ReleaseDC(NULL, hScreen);
  if (!bOk) return;
  CBitmap* pOld = mem.SelectObject(&tile);
  for (int y = nTop; y < nBottom; y += kTile) {
    int th = std::min(kTile, nBottom - y);
    for (int x = nLeft; x < nRight; x += kTile) {
      int tw = std::min(kTile, nRight - x);
      mem.BitBlt(0, 0, tw, th, pSourceDC, x, y, SRCCOPY);
      // The tile sits at the top of the bottom-up copy: its rows count from the bottom.
      int t = th < kTile ? kTile - th : 0;
      // For a last row 20 pixels high, t is 30, and rows 30 to 50 from the bottom are the top 20
      // just copied.
      StretchBitmapToDC(pTargetDC, &mem, CRect(x, y, x + tw, y + th), CRect(0, t, tw, t + th));
    }
  }
  mem.SelectObject(pOld);
}

// Draws only the copies shifted down right and up left; the unshifted text is left to the caller.
// The background mode is also the caller's, and an opaque one would let the second copy cover part
// of the first.
void DrawShadowText(CDC* pDC, CString strText, const RECT& rect, COLORREF clr, UINT nFormat) {
  if (!pDC || !pDC->GetSafeHdc() || strText.IsEmpty()) return;
  COLORREF clrOld = pDC->SetTextColor(clr);
  CRect rc(rect);
  rc.OffsetRect(1, 1);
  pDC->DrawText(strText, &rc, nFormat);
  rc = rect;
  rc.OffsetRect(-1, -1);
  pDC->DrawText(strText, &rc, nFormat);
  pDC->SetTextColor(clrOld);
}

CString EscapeAmpersands(CString strText) {
  // DrawText shows "&&" as one ampersand and takes a single one as an underline prefix. Apply this
  // once per text, as a second pass doubles the signs again.
  strText.Replace("&", "&&");
  return strText;
}

int ReplaceText(CString* pText, CString strOld, CString strNew) {
  if (!pText) return 0;
  return pText->Replace(strOld, strNew);
}

void BuildHtmlPage(CString strHead, CString strBody, CString* pOut) {
  // The pieces go in as they are, without escaping, and strBody must bring its own body tags.
  if (pOut) *pOut = "<html><head>" + strHead + "</head>" + strBody + "</html>";
}

CString CopyText(const CString& strText) { return strText; }

CString GetExpandMark(CWnd* pWnd) {
  int nMode = GetDrawHelperHooks().fnMainFrameMode(pWnd);
  return nMode == 0 ? CString(">>") : CString();
}

void SplitToUIntArray(const CString& strText, CUIntArray* pArray, LPCSTR lpszSeparator) {
  if (!pArray) return;
  pArray->RemoveAll();
  // A null or empty separator makes the whole text one number.
  CString strSep = lpszSeparator ? lpszSeparator : "";
  if (strSep.IsEmpty()) {
    if (!strText.IsEmpty()) pArray->Add(static_cast<UINT>(atoi(strText)));
    return;
  }
  int nStart = 0;
  for (;;) {
    int nAt = strText.Find(strSep, nStart);
    if (nAt < 0) break;
    // An empty part in the middle counts as 0 but an empty last one is dropped: "1,,3" gives 1, 0,
    // 3 and "1,2," gives 1, 2.
    pArray->Add(static_cast<UINT>(atoi(strText.Mid(nStart, nAt - nStart))));
    nStart = nAt + strSep.GetLength();
  }
  CString strLast = strText.Mid(nStart);
  if (!strLast.IsEmpty()) pArray->Add(static_cast<UINT>(atoi(strLast)));
}

BOOL IsLoginInfoFlagSet(int nType) {
  if (nType != 8 && nType != 9) return FALSE;
  char szKey[16];
  snprintf(szKey, sizeof(szKey), "%d", nType);
  // Zeroed before the call, so a request that writes nothing reads as not set.
  char szBuf[15] = {};
  KorrGetLoginInfo(28, szBuf, sizeof(szBuf), szKey);
  szBuf[sizeof(szBuf) - 1] = 0;
  if (!szBuf[0]) return FALSE;
  return atoi(szBuf) == (nType == 8 ? 68 : 69);
}

void FormatIndicatorName(CString& strOut, const CString& strName, int nKind) {
  CInfoListItem item;
  if (!IsInfoKind(nKind) || !FindInfoItem(nKind, strName, item)) {
    strOut = strName;
    return;
  }
  // The long caption is text 3, the fourth, so a count below 4 means there is none. The pointer
  // refers into item, which lives until the text is formatted.
  const char* pszLong = item.nParamCount < 4 ? "Undefined" : static_cast<LPCSTR>(item.strLongCaption);
  if (nKind == 8)
    strOut.Format("%s%s", static_cast<LPCSTR>(item.strCaption), pszLong);
  else
    strOut.Format("%s", pszLong);
}

void FormatIndicatorNameShort(CString& strOut, const CString& strName, int nKind) {
  CInfoListItem item;
  if (nKind != 8 || !FindInfoItem(nKind, strName, item)) {
    strOut = strName;
    return;
  }
  strOut.Format("%s%s", static_cast<LPCSTR>(item.strCaption),
                item.nParamCount < 4 ? "Undefined" : static_cast<LPCSTR>(item.strLongCaption));
}

CString FormatInfoSymbolText(const CString& strSymbol, int nKind) {
  if (!IsInfoKind(nKind)) return strSymbol;
  CInfoListItem item;
  // Looked up here first because FormatIndicatorName falls back to the symbol itself, which would
  // hide that the entry is unknown. A list that is not there also gives an empty text.
  if (!FindInfoItem(nKind, strSymbol, item)) return CString();
  CString out;
  FormatIndicatorName(out, strSymbol, nKind);
  return out;
}

CString FormatInfoSymbolTextShort(const CString& strSymbol) {
  std::vector<CInfoListItem> items;
  // Tests for the list separately, since FindInfoItem cannot tell a missing list, which gives the
  // symbol, from a missing entry, which gives an empty text.
  if (!GetDrawHelperHooks().fnInfoArray(8, items)) return strSymbol;
  CInfoListItem item;
  if (!FindInfoItem(8, strSymbol, item)) return CString();
  CString out;
  FormatIndicatorNameShort(out, strSymbol, 8);
  return out;
}

void GetDefaultInfoSymbol(CString& strOut, int nKind) {
  strOut.Empty();
  if (!IsInfoKind(nKind)) return;
  std::vector<CInfoListItem> items;
  // The first entry is the default; strOut stays empty for another kind, a missing list or an
  // empty one.
  if (GetDrawHelperHooks().fnInfoArray(nKind, items) && !items.empty()) strOut = items.front().strKey;
}

void GetDefaultIndexSymbol(CString& strOut) { GetDefaultInfoSymbol(strOut, 8); }

CFontRef* GetAppFont() {
  CFontSet* pSet = GetFontMgr2()->GetDefaultFontSet();
  return pSet ? pSet->GetFontRef(FONTKIND_TEXT) : nullptr;
}

void FormatNameWithSymbol(CString& strOut, const CString& strID, const CString& strSecond, BOOL bWithCode) {
  CString strName;
  const auto& lookUp = GetDrawHelperHooks().fnLookupName;
  if (!lookUp || !lookUp(2, strID, strSecond, strName)) {
    strOut = strID;
    return;
  }
  if (!bWithCode) {
    strOut = strName;
    return;
  }
  const auto& lookUpCode = GetDrawHelperHooks().fnLookupCode;
  CString strCode = lookUpCode ? lookUpCode(strID) : CString();
  if (strName.IsEmpty() && strCode.IsEmpty())
    strOut.Empty();
  else if (strName.IsEmpty())
    strOut.Format("%s(%s)", static_cast<LPCSTR>(strCode), static_cast<LPCSTR>(strCode));
  else
    strOut.Format("%s(%s)", static_cast<LPCSTR>(strName), static_cast<LPCSTR>(strCode));
}

void TruncateTextToWidth(CDC* pDC, CFontRef* pFont, CString* pText, const RECT& rect) {
  if (!pDC || !pFont || !pText || rect.right - rect.left == 0) return;
  int nWidth = rect.right - rect.left;
  if (pFont->CalcTextSize(pDC, *pText).cx <= nWidth) return;
  // Character starts, so that no tail begins inside a double-byte character.
  std::vector<int> starts;
  LPCSTR psz = *pText;
  for (int i = 0; psz[i];) {
    starts.push_back(i);
    i += zwin::CharLen(psz + i);
  }
  size_t p = 0;
  // Looks from the end for the shortest tail at least as wide as the rectangle; p stays 0 when
  // only the whole text is. With 10 characters of 10 pixels and a width of 60, p is 4.
  for (size_t k = starts.size(); k-- > 1;) {
    if (pFont->CalcTextSizeCached(pDC, pText->Mid(starts[k])).cx >= nWidth) {
      p = k;
      break;
    }
  }
  int nEllipsis = pFont->CalcTextSizeCached(pDC, "...").cx;
  size_t q = p;
  // Drops characters from p on until they make room for the dots. In that example dots of 15
  // pixels cost two characters, so the last four remain and the result is 55 wide. If the
  // characters run out, only the dots are left.
  while (q < starts.size()) {
    ++q;
    int nEnd = q < starts.size() ? starts[q] : pText->GetLength();
    if (pFont->CalcTextSizeCached(pDC, pText->Mid(starts[p], nEnd - starts[p])).cx >= nEllipsis) break;
  }
  CString strRest = q < starts.size() ? pText->Mid(starts[q]) : CString();
  *pText = "..." + strRest;
}

void BuildTagText(CStockKey* pKey, CStringArray& out) {
  if (!pKey) return;
  CString strField;
  LPCSTR pszID = pKey->GetIDText();
  if (!pszID || !CStaticKey::GetExtAttrField(pszID, 12, "V1", strField) || strField.IsEmpty()) return;
  // Parts already taken, each between commas, so a part is matched whole.
  CString strTaken = ",";
  int nStart = 0;
  for (;;) {
    int nAt = strField.Find(',', nStart);
    CString strPart = nAt < 0 ? strField.Mid(nStart) : strField.Mid(nStart, nAt - nStart);
    // Empty parts are skipped, and only this call's parts are compared: "AB,A,,AB" adds AB and A,
    // whatever out held before.
    if (!strPart.IsEmpty() && strTaken.Find("," + strPart + ",") < 0) {
      out.Add(strPart);
      strTaken += strPart + ",";
    }
    if (nAt < 0) break;
    nStart = nAt + 1;
  }
}

BOOL IsSymbolTextField(int nField) {
  switch (nField) {
    case 1:
    case 2:
    case 155:
    case 156:
    case 157:
    case 164:
      return TRUE;
    default:
      return FALSE;
  }
}

int GetFieldColorRule(int nField, CColorScheme* pScheme) {
  const auto& fn = GetDrawHelperHooks().fnTitleColumnColor;
  return pScheme && nField > 0 && fn ? fn(nField, pScheme) : -1;
}

UINT DrawTextInRect(CDC* pDC, const CString& strText, const RECT& rect, CFont* pFont, UINT uFormat) {
  if (!pDC || !pDC->GetSafeHdc()) return uFormat;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const CSize sz = pDC->GetTextExtent(strText);
  if (pOld) pDC->SelectObject(pOld);
  // Nothing is drawn here: the text is measured and the font put back, so the caller must select
  // the same font when it draws with the returned format.
  return sz.cx > rect.right - rect.left ? uFormat | DT_END_ELLIPSIS : uFormat;
}

int GetPriceColorIndex(CWnd* pWnd, CColorScheme* pScheme, CStockKey* pKey, int nPrice, int nField,
                       BOOL bLimitOption, int nSameAsLast, const void* pAlternative) {
  constexpr int kFlat = 21;
  if (!pWnd || !pScheme || !pKey) return kFlat;
  const DrawHelperHooks& hooks = GetDrawHelperHooks();
  int nFrameMode = hooks.fnMainFrameMode(pWnd);
  // Without a main frame, or for a price of zero or below, there is nothing to compare.
  if (nFrameMode < 0 || nPrice <= 0) return kFlat;
  int nUp = 28, nDown = 29, nLimitUp = 347, nLimitDown = 348;
  // Exchanging the numbers once here lets the comparisons below ignore the rule.
  if (GetFieldColorRule(nField, pScheme) == -3) {
    std::swap(nUp, nDown);
    std::swap(nLimitUp, nLimitDown);
  }
  int nRef = pKey->GetField(6), nHigh = pKey->GetField(10), nLow = pKey->GetField(11);
  BOOL bAlternative = pAlternative != nullptr;
  BOOL bCompact = !bAlternative && nFrameMode == 1;
  int p = nPrice;
  // In full-screen mode 2 with the limit option, the price itself only decides the limit colours.
  // Otherwise field 48 takes its place and gets a plain up or down colour below.
  if (bCompact && bLimitOption) {
    if (p == nHigh) return nLimitUp;
    if (p == nLow) return nLimitDown;
    p = pKey->GetField(48);
  }
  // The high is tested before the low, so a price equal to both counts as the high.
  if (p == nHigh && p != kNoValue) {
    if (bCompact && bLimitOption) return nUp;
    if (!bAlternative) return nLimitUp;
    return nSameAsLast == 0 ? nUp : nLimitUp;
  }
  if (p == nLow && p != kNoValue) {
    if (bCompact && bLimitOption) return nDown;
    if (nSameAsLast == 1) return nDown;
    if (!bAlternative) return nLimitDown;
    return nSameAsLast == 0 ? nDown : nLimitDown;
  }
  if (p == kNoValue || nRef == kNoValue) return kFlat;
  // With reference 100, high 105 and low 98, a price of 103 gives 28, or 29 under rule -3.
  if (p > nRef) return nUp;
  if (p < nRef) return nDown;
  return kFlat;
}

void PaintMinimizedIcon(CWnd* pWnd, HICON hIcon) {
  // CPaintDC begins and ends the painting, so this belongs in a WM_PAINT handler. The background
  // message goes out before the icon is drawn, as it would otherwise paint over it.
  CPaintDC dc(pWnd);
  pWnd->SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  CRect rc;
  pWnd->GetClientRect(&rc);
  const int x = (rc.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (rc.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
  ::DrawIcon(dc.GetSafeHdc(), x, y, hIcon);
}
