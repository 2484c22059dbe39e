// Text on a DC: TextOut, ExtTextOut, the text extents, character widths and
// the font queries (GetTextFace, GetTextMetrics).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "GdiFontDetail.h"
#include "GdiRender.h"
#include "GdiTextMemo.h"
#include "errhandlingapi.h"
#include "winerror.h"

namespace zwin::text {
namespace {

void SetColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The same through the DC's memo: cells of one colour in a row make one
// pattern. Solid patterns never change, and the memo's reference keeps its
// address from being reused, so the source being it means the colour is set.
void SetTextSource(GdiDC& dc, COLORREF c) {
  cairo_t* cr = dc.cr;
  if (dc.textSource && dc.textSourceColor == c && cairo_get_source(cr) == dc.textSource) return;
  SetColor(cr, c);
  if (dc.textSource) cairo_pattern_destroy(dc.textSource);
  dc.textSource = cairo_pattern_reference(cairo_get_source(cr));
  dc.textSourceColor = c;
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
  if (NaturalAdvances(st, byteDx)) return s.width;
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

namespace {

// What only some texts need is kept out of the line a grid cell runs
// through, so that the cell's path stays short in the instruction cache.

// Text space for a scaled mapping or a turned font: logical units around the
// point, y down the screen.
__attribute__((cold, noinline)) void EnterTextSpace(cairo_t* cr, cairo_matrix_t* saved, double dx, double dy,
                                                    double sx, double sy, double angle) {
  cairo_get_matrix(cr, saved);
  cairo_translate(cr, dx, dy);
  if (sx != 1 || sy != 1) cairo_scale(cr, sx, sy);
  if (angle != 0) cairo_rotate(cr, -angle);
}

__attribute__((noinline)) void FillBackground(GdiDC& dc, double x0, double top, int width, int height) {
  SetColor(dc.cr, ResolveColor(dc, dc.st.bkColor));
  Fill(dc.cr, x0, top, x0 + width, top + height);
}

// Underline and strike-out of the whole text.
__attribute__((cold, noinline)) void FontLines(cairo_t* cr, const GdiFont& font, double penX, double baseline,
                                               int width) {
  if (font.lf.lfUnderline) {
    double upos = std::round(baseline + font.m.underlinePos);
    Fill(cr, penX, upos, penX + width, upos + std::round(font.m.underlineThick));
  }
  if (font.lf.lfStrikeOut) {
    double spos = std::round(baseline - font.m.strikePos);
    Fill(cr, penX, spos, penX + width, spos + std::round(font.m.strikeThick));
  }
}

// The prefix underline under one character.
__attribute__((cold, noinline)) void PrefixUnderline(cairo_t* cr, const GdiFont& font, const ShapedText& s,
                                                     const int* adv, int underlineChar, double penX,
                                                     double baseline) {
  const int* w = adv ? adv : s.charWidth.data();
  double from = penX;
  for (int c = 0; c < underlineChar; ++c) from += w[c];
  double upos = std::round(baseline + font.m.underlinePos);
  Fill(cr, from, upos, from + w[underlineChar], upos + std::round(font.m.underlineThick));
}

}  // namespace

int PaintShaped(GdiDC& dc, const GdiFont& font, const ShapedText& shaped, double x, double y, UINT align,
                std::string_view bytes, const INT* byteDx, int underlineChar, bool glyphs) {
  const ShapedText* s = &shaped;
  std::vector<int> adv;
  const DCState& st = dc.st;
  int width = NaturalAdvances(st, byteDx) ? s->width : Advances(st, *s, bytes, byteDx, adv);
  const int* advances = adv.empty() ? nullptr : adv.data();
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
  if (__builtin_expect(plain, 1)) {
    penX += dx;
    baseline += dy;
  } else {
    EnterTextSpace(cr, &saved, dx, dy, sx, sy, font.angle);
  }

  if (glyphs && dc.st.bkMode == OPAQUE) FillBackground(dc, penX, baseline - tm.tmAscent, width, tm.tmHeight);
  SetTextSource(dc, ResolveColor(dc, dc.st.textColor));
  if (glyphs) {
    DrawShaped(cr, font, *s, penX, baseline, advances);
    if (__builtin_expect(font.lf.lfUnderline || font.lf.lfStrikeOut, 0)) FontLines(cr, font, penX, baseline, width);
  }
  if (__builtin_expect(underlineChar >= 0, 0) && underlineChar < static_cast<int>(s->charStart.size()))
    PrefixUnderline(cr, font, *s, advances, underlineChar, penX, baseline);
  if (!plain) cairo_set_matrix(cr, &saved);
  return width;
}

GdiFont* SelectedFont(GdiDC& dc) {
  // The state holds the object behind its font handle (SelectObject keeps
  // them together), so no look-up while the DC lives.
  if (dc.st.fontObject) return Measured(static_cast<GdiFont*>(dc.st.fontObject.get()));  // only fonts go there
  std::shared_ptr<GdiFont> font = DcFont(dc);
  if (!font || font->stock) return Measured(font.get());  // stock fonts are never freed
  dc.st.fontObject = font;
  return Measured(font.get());
}

}  // namespace zwin::text

using zwin::text::TextLock;

namespace {

// The DC and its font for one call, without a look-up in the usual case.
struct TextDC {
  explicit TextDC(HDC hdc) : dc(hdc), font(dc ? zwin::text::SelectedFont(*dc) : nullptr) {}
  zwin::DCRef dc;
  zwin::text::GdiFont* font;
};

bool Acquire(TextDC& t) {
  if (!t.dc || !t.font) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return true;
}

}  // namespace

namespace {

// ETO_OPAQUE fills the rectangle; ETO_CLIPPED saves cr and clips to it (true:
// the caller restores).
__attribute__((noinline)) bool TextRectangle(zwin::GdiDC& dc, UINT options, const RECT& rect) {
  cairo_t* cr = dc.cr;
  RECT r = zwin::LogicalRectToDevice(dc.st, rect);
  if (options & ETO_OPAQUE) {
    COLORREF bk = zwin::ResolveColor(dc, dc.st.bkColor);
    cairo_set_source_rgb(cr, GetRValue(bk) / 255.0, GetGValue(bk) / 255.0, GetBValue(bk) / 255.0);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
  }
  if (!(options & ETO_CLIPPED)) return false;
  cairo_save(cr);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  return true;
}

// Whether a line of text at logical (x, y) falls wholly outside the clip, by
// a box around it wide enough for any alignment and ink: a strip repainted
// over a chart passes by the labels of its other columns without drawing
// each into nothing. False where the box cannot be told so simply (a world
// of its own, a turned font, widths of the caller's or extra spacing).
bool OutsideClip(zwin::GdiDC& dc, const zwin::text::GdiFont& font, std::string_view bytes, int x, int y,
                 const INT* lpDx) {
  const zwin::DCState& st = dc.st;
  if (!dc.cr || font.angle != 0 || !zwin::text::NaturalAdvances(st, lpDx) || std::fabs(zwin::ScaleX(st)) != 1 ||
      std::fabs(zwin::ScaleY(st)) != 1)
    return false;
  RECT clip;
  if (!zwin::DeviceClipBox(dc, &clip)) return true;  // nothing can be drawn
  const zwin::text::ShapedText& s = zwin::text::ShapedRef(font, bytes);
  double dx = 0, dy = 0;
  zwin::LogicalToDevice(st, x, y, &dx, &dy);
  const TEXTMETRICA& tm = font.m.tm;
  const double across = std::max(s.width, s.inkRight) + std::max(0, -s.inkLeft) + tm.tmMaxCharWidth + tm.tmHeight;
  const double down = 2.0 * tm.tmHeight + std::max(std::abs(s.inkTop), std::abs(s.inkBottom));
  return dx + across <= clip.left || dx - across >= clip.right || dy + down <= clip.top || dy - down >= clip.bottom;
}

}  // namespace

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString,
                        UINT c, const INT* lpDx) {
  TextDC t(hdc);
  if (!Acquire(t)) return FALSE;
  if (c > 0 && !lpString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  zwin::GdiDC& dc = *t.dc;
  std::lock_guard lock(TextLock());
  if (c > 0 && !(options & ETO_OPAQUE) && !(dc.st.textAlign & TA_UPDATECP) &&
      OutsideClip(dc, *t.font, std::string_view(lpString, c), x, y, lpDx))
    return TRUE;
  // The class library's solid fill: an opaque rectangle and no text.
  if (c == 0 && lprect && (options & ETO_OPAQUE) &&
      zwin::FillOpaqueTextBox(dc, *lprect, zwin::ResolveColor(dc, dc.st.bkColor)))
    return TRUE;
  bool light = false;
  if (!zwin::BeginTextDraw(dc, &light)) return TRUE;  // nothing to draw on (an information DC)
  bool clipped = lprect && (options & (ETO_OPAQUE | ETO_CLIPPED)) && TextRectangle(dc, options, *lprect);
  if (c > 0) {
    std::string_view bytes(lpString, c);
    UINT align = dc.st.textAlign;
    if (__builtin_expect(!(align & TA_UPDATECP), 1)) {
      zwin::text::PaintShaped(dc, *t.font, zwin::text::ShapedRef(*t.font, bytes), x, y, align, bytes, lpDx, -1,
                              true);
    } else {
      int w = zwin::text::PaintLine(dc, *t.font, dc.st.curPos.x, dc.st.curPos.y, align, bytes, lpDx, -1);
      UINT h = align & TA_CENTER;
      if (h == TA_LEFT) dc.st.curPos.x += w;
      else if (h == TA_RIGHT) dc.st.curPos.x -= w;
    }
  }
  if (clipped) cairo_restore(dc.cr);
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
  TextDC t(hdc);
  if (!Acquire(t)) return FALSE;
  if (cchString < 0 || (cchString > 0 && !lpszString) || !lpSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string_view bytes(lpszString ? lpszString : "", cchString);
  std::lock_guard lock(TextLock());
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
  TextDC t(hdc);
  if (!Acquire(t)) return FALSE;
  if (!lptm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lptm = t.font->m.tm;
  return TRUE;
}

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
  TextDC t(hdc);
  if (!Acquire(t)) return 0;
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
  TextDC t(hdc);
  if (!Acquire(t)) return FALSE;
  if (!lpBuffer || iLast < iFirst || iLast > 0xFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(TextLock());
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
