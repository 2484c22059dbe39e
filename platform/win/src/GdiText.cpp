// Text on a DC: TextOut, ExtTextOut, the text extents, character widths and
// the font queries (GetTextFace, GetTextMetrics).
#include <cmath>
#include <cstring>

#include "GdiFontDetail.h"
#include "GdiTextMemo.h"
#include "errhandlingapi.h"
#include "winerror.h"

namespace zwin::text {
namespace {

void SetColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// A filled rectangle in text space (pixel-exact, no antialiasing).
void Fill(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr);
}

}  // namespace

int Advances(const DCState& st, const ShapedText& s, std::string_view bytes, const INT* byteDx,
             std::vector<int>& out) {
  out.clear();
  if (!byteDx && st.textCharExtra == 0 && (st.breakExtra == 0 || st.breakCount <= 0)) return s.width;
  size_t n = s.charStart.size();
  out.resize(n);
  int spaces = st.breakCount > 0 ? st.breakCount : 0, spaceSeen = 0;
  int total = 0;
  for (size_t c = 0; c < n; ++c) {
    int from = s.charStart[c];
    int to = c + 1 < n ? s.charStart[c + 1] : static_cast<int>(bytes.size());
    int w = 0;
    if (byteDx) {
      // A double-byte character's advance is the sum of its two entries.
      for (int b = from; b < to; ++b) w += byteDx[b];
    } else {
      w = s.charWidth[c] + st.textCharExtra;
      if (spaces && bytes[from] == ' ' && spaceSeen < spaces) {
        // The extra is spread over the break characters, the remainder first.
        int share = st.breakExtra / spaces + (spaceSeen < st.breakExtra % spaces ? 1 : 0);
        w += share;
        ++spaceSeen;
      }
    }
    out[c] = w;
    total += w;
  }
  return total;
}

int PaintLine(GdiDC& dc, const GdiFont& font, double x, double y, UINT align, std::string_view bytes,
              const INT* byteDx, int underlineChar, bool glyphs) {
  return PaintShaped(dc, font, ShapedRef(font, bytes), x, y, align, bytes, byteDx, underlineChar, glyphs);
}

int PaintShaped(GdiDC& dc, const GdiFont& font, const ShapedText& shaped, double x, double y, UINT align,
                std::string_view bytes, const INT* byteDx, int underlineChar, bool glyphs) {
  const ShapedText* s = &shaped;
  std::vector<int> adv;
  int width = Advances(dc.st, *s, bytes, byteDx, adv);
  const TEXTMETRICA& tm = font.m.tm;

  double penX = 0;
  switch (align & TA_CENTER) {
    case TA_RIGHT: penX = -width; break;
    case TA_CENTER: penX = -(width / 2); break;
    default: break;
  }
  double baseline = 0;
  switch (align & TA_BASELINE) {
    case TA_BASELINE: baseline = 0; break;
    case TA_BOTTOM: baseline = -tm.tmDescent; break;
    default: baseline = tm.tmAscent; break;
  }

  cairo_t* cr = dc.cr;
  double dx, dy;
  LogicalToDevice(dc.st, x, y, &dx, &dy);
  // Text space: logical units, y down the screen whatever the mapping mode.
  // In the usual MM_TEXT case it is the device space moved to the point,
  // and the matrix is left alone (cairo keeps its scaled font that way).
  double sx = std::fabs(ScaleX(dc.st)), sy = std::fabs(ScaleY(dc.st));
  bool plain = sx == 1 && sy == 1 && font.angle == 0;
  cairo_matrix_t saved;
  double ox = 0, oy = 0;
  if (plain) {
    ox = dx;
    oy = dy;
  } else {
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, dx, dy);
    if (sx != 1 || sy != 1) cairo_scale(cr, sx, sy);
    if (font.angle != 0) cairo_rotate(cr, -font.angle);
  }
  penX += ox;
  baseline += oy;

  double top = baseline - tm.tmAscent;
  if (glyphs && dc.st.bkMode == OPAQUE) {
    SetColor(cr, ResolveColor(dc, dc.st.bkColor));
    Fill(cr, penX, top, penX + width, top + tm.tmHeight);
  }
  SetColor(cr, ResolveColor(dc, dc.st.textColor));
  if (glyphs) {
    DrawShaped(cr, font, *s, penX, baseline, adv.empty() ? nullptr : adv.data());
    double upos = std::round(baseline + font.m.underlinePos);
    if (font.lf.lfUnderline)
      Fill(cr, penX, upos, penX + width, upos + std::round(font.m.underlineThick));
    if (font.lf.lfStrikeOut) {
      double spos = std::round(baseline - font.m.strikePos);
      Fill(cr, penX, spos, penX + width, spos + std::round(font.m.strikeThick));
    }
  }
  if (underlineChar >= 0 && underlineChar < static_cast<int>(s->charStart.size())) {
    const int* w = adv.empty() ? s->charWidth.data() : adv.data();
    double from = penX;
    for (int c = 0; c < underlineChar; ++c) from += w[c];
    double upos = std::round(baseline + font.m.underlinePos);
    Fill(cr, from, upos, from + w[underlineChar], upos + std::round(font.m.underlineThick));
  }
  if (!plain) cairo_set_matrix(cr, &saved);
  return width;
}

std::shared_ptr<GdiFont> SelectedFont(GdiDC& dc) {
  // A selected object keeps its handle (DeleteObject waits for the release),
  // so while the memo's object is selected somewhere its handle still names it.
  if (dc.fontMemo && dc.fontMemoHandle == dc.st.font && dc.fontMemo->selectCount > 0)
    return std::static_pointer_cast<GdiFont>(dc.fontMemo);
  std::shared_ptr<GdiFont> font = DcFont(dc);
  dc.fontMemoHandle = font && !font->stock ? dc.st.font : nullptr;
  dc.fontMemo = dc.fontMemoHandle ? font : nullptr;
  return font;
}

}  // namespace zwin::text

using zwin::text::TextLock;

namespace {

struct TextDC {
  std::shared_ptr<zwin::GdiDC> dc;
  std::shared_ptr<zwin::text::GdiFont> font;
};

bool Acquire(HDC hdc, TextDC& t) {
  t.dc = zwin::FindDC(hdc);
  if (t.dc) t.font = zwin::text::SelectedFont(*t.dc);
  if (!t.dc || !t.font) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return true;
}

}  // namespace

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString,
                        UINT c, const INT* lpDx) {
  TextDC t;
  if (!Acquire(hdc, t)) return FALSE;
  if (c > 0 && !lpString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  zwin::GdiDC& dc = *t.dc;
  std::lock_guard<std::mutex> lock(TextLock());
  bool light = false;
  if (!zwin::BeginTextDraw(dc, &light)) return TRUE;  // nothing to draw on (an information DC)
  cairo_t* cr = dc.cr;
  bool clipped = false;
  if (lprect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    RECT r = zwin::LogicalRectToDevice(dc.st, *lprect);
    if (options & ETO_OPAQUE) {
      COLORREF bk = zwin::ResolveColor(dc, dc.st.bkColor);
      cairo_set_source_rgb(cr, GetRValue(bk) / 255.0, GetGValue(bk) / 255.0, GetBValue(bk) / 255.0);
      cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      cairo_fill(cr);
    }
    if (options & ETO_CLIPPED) {
      cairo_save(cr);
      cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      cairo_clip(cr);
      clipped = true;
    }
  }
  if (c > 0) {
    bool updateCp = dc.st.textAlign & TA_UPDATECP;
    double rx = updateCp ? dc.st.curPos.x : x, ry = updateCp ? dc.st.curPos.y : y;
    int w = zwin::text::PaintLine(dc, *t.font, rx, ry, dc.st.textAlign, std::string_view(lpString, c), lpDx, -1);
    if (updateCp) {
      UINT h = dc.st.textAlign & TA_CENTER;
      if (h == TA_LEFT) dc.st.curPos.x += w;
      else if (h == TA_RIGHT) dc.st.curPos.x -= w;
    }
  }
  if (clipped) cairo_restore(cr);
  zwin::EndTextDraw(dc, light);
  return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  if (c < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ExtTextOutA(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

BOOL WINAPI GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent,
                                  LPINT lpnFit, LPINT lpnDx, LPSIZE lpSize) {
  TextDC t;
  if (!Acquire(hdc, t)) return FALSE;
  if (cchString < 0 || (cchString > 0 && !lpszString) || !lpSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string_view bytes(lpszString ? lpszString : "", cchString);
  std::lock_guard<std::mutex> lock(TextLock());
  auto s = zwin::text::Shape(*t.font, bytes);
  std::vector<int> adv;
  int width = zwin::text::Advances(t.dc->st, *s, bytes, nullptr, adv);
  const int* w = adv.empty() ? s->charWidth.data() : adv.data();
  // Both bytes of a double-byte character report the extent at its end.
  int fit = 0, pen = 0;
  bool fitting = true;
  for (size_t ch = 0; ch < s->charStart.size(); ++ch) {
    int from = s->charStart[ch];
    int to = ch + 1 < s->charStart.size() ? s->charStart[ch + 1] : cchString;
    pen += w[ch];
    if (fitting && pen <= nMaxExtent) fit = to;
    else fitting = false;
    if (lpnDx)
      for (int b = from; b < to; ++b) lpnDx[b] = pen;
  }
  if (lpnFit) *lpnFit = fit;
  lpSize->cx = width;
  lpSize->cy = t.font->m.tm.tmHeight;
  return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  return GetTextExtentExPointA(hdc, lpString, c, 0, nullptr, nullptr, psizl);
}

BOOL WINAPI GetTextExtentPointA(HDC hdc, LPCSTR lpString, int c, LPSIZE lpsz) {
  return GetTextExtentPoint32A(hdc, lpString, c, lpsz);
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
  TextDC t;
  if (!Acquire(hdc, t)) return FALSE;
  if (!lptm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lptm = t.font->m.tm;
  return TRUE;
}

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
  TextDC t;
  if (!Acquire(hdc, t)) return 0;
  const std::string& face = t.font->face;
  if (!lpName) return static_cast<int>(face.size()) + 1;
  if (c <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = std::min(face.size(), static_cast<size_t>(c - 1));
  // Never copy half a double-byte character.
  size_t keep = 0;
  while (keep < n) {
    size_t len = static_cast<unsigned char>(face[keep]) >= 0x81 ? 2 : 1;
    if (keep + len > n) break;
    keep += len;
  }
  std::memcpy(lpName, face.data(), keep);
  lpName[keep] = 0;
  return static_cast<int>(keep) + 1;
}

BOOL WINAPI GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  TextDC t;
  if (!Acquire(hdc, t)) return FALSE;
  if (!lpBuffer || iLast < iFirst || iLast > 0xFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(TextLock());
  for (UINT code = iFirst; code <= iLast; ++code) {
    char bytes[2];
    size_t n = 0;
    if (code > 0xFF) bytes[n++] = static_cast<char>(code >> 8);
    bytes[n++] = static_cast<char>(code & 0xFF);
    unsigned char lead = static_cast<unsigned char>(bytes[0]);
    if (n == 1 && lead >= 0x81 && lead <= 0xFE) {
      // A lone lead byte is no character: Windows answers the average width.
      *lpBuffer++ = t.font->m.tm.tmAveCharWidth;
      continue;
    }
    *lpBuffer++ = zwin::text::Shape(*t.font, std::string_view(bytes, n))->width + t.dc->st.textCharExtra;
  }
  return TRUE;
}

BOOL WINAPI GetCharWidthA(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  return GetCharWidth32A(hdc, iFirst, iLast, lpBuffer);
}

BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC) {
  if (!lpABC || wLast < wFirst || wLast > 0xFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<int> w(wLast - wFirst + 1);
  if (!GetCharWidth32A(hdc, wFirst, wLast, w.data())) return FALSE;
  // No overhangs: the whole advance is the black box.
  for (size_t i = 0; i < w.size(); ++i) lpABC[i] = ABC{0, static_cast<UINT>(w[i]), 0};
  return TRUE;
}

int WINAPI SetTextCharacterExtra(HDC hdc, int extra) {
  auto dc = zwin::LookupDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<int>(0x80000000);
  }
  int old = dc->st.textCharExtra;
  dc->st.textCharExtra = extra;
  return old;
}

int WINAPI GetTextCharacterExtra(HDC hdc) {
  auto dc = zwin::LookupDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<int>(0x80000000);
  }
  return dc->st.textCharExtra;
}

BOOL WINAPI SetTextJustification(HDC hdc, int extra, int count) {
  auto dc = zwin::LookupDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  dc->st.breakExtra = count > 0 ? extra : 0;
  dc->st.breakCount = count > 0 ? count : 0;
  return TRUE;
}
