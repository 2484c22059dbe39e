// DrawText / DrawTextEx: prefixes, line and word breaks, tabs, ellipses,
// alignment in the rectangle and DT_CALCRECT, on CP950 bytes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "GdiFontDetail.h"
#include "GdiTextMemo.h"
#include "errhandlingapi.h"
#include "winerror.h"

namespace {

using zwin::text::GdiFont;

bool Lead(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x81 && u <= 0xFE;
}
size_t CharLenAt(std::string_view s, size_t i) { return Lead(s[i]) && i + 1 < s.size() ? 2 : 1; }

// The length of the start of a shaped line that fits in room by its
// characters' advances, never inside a double-byte character.
size_t FittingPrefix(const zwin::text::ShapedText& s, std::string_view bytes, int room) {
  size_t keep = 0;
  int pen = 0;
  for (size_t c = 0; c < s.charStart.size(); ++c) {
    pen += s.charWidth[c];
    if (pen > room) break;
    keep = c + 1 < s.charStart.size() ? static_cast<size_t>(s.charStart[c + 1]) : bytes.size();
  }
  return keep;
}

struct Line {
  std::string text;
  int underline = -1;  // byte offset of the prefixed character in text, or -1
  int width = 0;
};

class Layouter {
 public:
  Layouter(zwin::GdiDC& dc, const GdiFont& font, UINT fmt, int tabWidth)
      : dc_(dc), font_(font), fmt_(fmt), tabWidth_(tabWidth > 0 ? tabWidth : 1) {}

  // Width of one line, tab stops expanded when DT_EXPANDTABS.
  int Width(std::string_view s) const {
    if (!(fmt_ & DT_EXPANDTABS) || s.find('\t') == std::string_view::npos) return Plain(s);
    int pen = 0;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
      if (i < s.size() && s[i] != '\t') {
        i += CharLenAt(s, i) - 1;
        continue;
      }
      pen += Plain(s.substr(start, i - start));
      if (i < s.size()) pen = (pen / tabWidth_ + 1) * tabWidth_;
      start = i + 1;
    }
    return pen;
  }

  // Draws a line at logical (x, y) (top left), segment by segment across tabs.
  void Paint(const Line& line, int x, int y, bool glyphs) const {
    std::string_view s = line.text;
    int pen = 0;
    size_t start = 0;
    bool tabs = fmt_ & DT_EXPANDTABS;
    for (size_t i = 0; i <= s.size(); ++i) {
      if (i < s.size() && (!tabs || s[i] != '\t')) {
        i += CharLenAt(s, i) - 1;
        continue;
      }
      std::string_view seg = s.substr(start, i - start);
      int underline = -1;
      if (line.underline >= static_cast<int>(start) && line.underline < static_cast<int>(i)) {
        underline = 0;
        for (size_t b = start; b < static_cast<size_t>(line.underline); b += CharLenAt(s, b)) ++underline;
      }
      if (!seg.empty())
        pen += zwin::text::PaintLine(dc_, font_, x + pen, y, TA_LEFT | TA_TOP, seg, nullptr, underline, glyphs);
      if (i < s.size()) pen = (pen / tabWidth_ + 1) * tabWidth_;
      start = i + 1;
    }
  }

  // Cuts a line to width w with "..." at the end (never inside a double-byte character).
  void EndEllipsis(Line& line, int w) const {
    std::string& t = line.text;
    int room = w - Plain("...");
    size_t keep = 0;
    if ((fmt_ & DT_EXPANDTABS) && t.find('\t') != std::string::npos) {
      // Tab stops move what follows them: each part is measured as drawn.
      for (size_t i = 0; i < t.size();) {
        size_t n = CharLenAt(t, i);
        if (Width(std::string_view(t).substr(0, i + n)) > room) break;
        i += n;
        keep = i;
      }
    } else if (!t.empty()) {
      // The partial extents of the whole line, as GetTextExtentExPoint gives
      // them: one shaping, not one per prefix.
      auto shaped = zwin::text::Shape(font_, t);
      std::vector<int> adv;
      zwin::text::Advances(dc_.st, *shaped, t, nullptr, adv);
      if (adv.empty()) {
        keep = FittingPrefix(*shaped, t, room);
      } else {
        int pen = 0;
        for (size_t c = 0; c < adv.size(); ++c) {
          pen += adv[c];
          if (pen > room) break;
          keep = c + 1 < adv.size() ? static_cast<size_t>(shaped->charStart[c + 1]) : t.size();
        }
      }
    }
    t = t.substr(0, keep) + "...";
    if (line.underline >= static_cast<int>(keep)) line.underline = -1;
  }

  // "C:\a\b\file" -> "C:\a...\file": the last part stays whole where it can.
  void PathEllipsis(Line& line, int w) const {
    std::string& t = line.text;
    size_t sep = std::string::npos;
    for (size_t i = 0; i < t.size(); i += CharLenAt(t, i))
      if (t[i] == '\\') sep = i;
    if (sep == std::string::npos) return EndEllipsis(line, w);
    std::string tail = t.substr(sep);
    std::string head = t.substr(0, sep);
    std::vector<size_t> cuts{0};
    for (size_t i = 0; i < head.size(); i += CharLenAt(head, i)) cuts.push_back(i + CharLenAt(head, i));
    for (size_t k = cuts.size(); k-- > 0;) {
      std::string cand = head.substr(0, cuts[k]) + "..." + tail;
      if (Width(cand) <= w || k == 0) {
        if (Width(cand) > w) {
          Line rest{cand, -1, 0};
          EndEllipsis(rest, w);
          cand = rest.text;
        }
        if (line.underline >= static_cast<int>(cuts[k])) line.underline = -1;
        t = cand;
        return;
      }
    }
  }

 private:
  int Plain(std::string_view s) const {
    if (s.empty()) return 0;
    std::vector<int> adv;
    auto shaped = zwin::text::Shape(font_, s);
    return zwin::text::Advances(dc_.st, *shaped, s, nullptr, adv);
  }

  zwin::GdiDC& dc_;
  const GdiFont& font_;
  UINT fmt_;
  int tabWidth_;
};

// Applies the '&' rules: "&&" is '&', "&x" underlines x (the last one wins).
std::string StripPrefixes(std::string_view in, UINT fmt, int* underline) {
  *underline = -1;
  if (fmt & DT_NOPREFIX) return std::string(in);
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    if (in[i] == '&') {
      if (i + 1 < in.size() && in[i + 1] == '&') {
        out += '&';
        i += 2;
        continue;
      }
      if (i + 1 < in.size()) *underline = static_cast<int>(out.size());
      ++i;
      continue;
    }
    size_t n = CharLenAt(in, i);
    out.append(in.substr(i, n));
    i += n;
  }
  if (fmt & DT_HIDEPREFIX) *underline = -1;
  return out;
}

// Whether every pixel a line of plain text (no tabs, no prefix underline)
// drawn at logical (x, y) can touch lies inside the device rectangle d, so
// the clip to it can be left out. Only MM_TEXT text without turning, extra
// spacing or lines under or through it is judged (whole pixels throughout).
bool InsideRect(zwin::GdiDC& dc, const GdiFont& font, const zwin::text::ShapedText& s, int width, int x, int y,
                const RECT& d) {
  const zwin::DCState& st = dc.st;
  if (st.mapMode != MM_TEXT || font.angle != 0 || font.lf.lfUnderline || font.lf.lfStrikeOut ||
      !zwin::text::NaturalAdvances(st, nullptr))
    return false;
  POINT p = zwin::LogicalToDevice(st, x, y);
  const TEXTMETRICA& tm = font.m.tm;
  int base = p.y + tm.tmAscent;
  // The glyph images cover whole pixels around their ink box.
  int left = p.x + s.inkLeft, right = p.x + s.inkRight;
  int top = base + s.inkTop, bottom = base + s.inkBottom;
  if (st.bkMode == OPAQUE) {
    // The background box behind the text.
    left = std::min<int>(left, p.x);
    right = std::max<int>(right, p.x + width);
    top = std::min<int>(top, p.y);
    bottom = std::max<int>(bottom, p.y + tm.tmHeight);
  }
  return left >= d.left && right <= d.right && top >= d.top && bottom <= d.bottom;
}

// No line end, tab or (unless noPrefix) '&': one line drawn as it is. No
// trail byte of a double-byte character is any of these.
bool PlainLine(std::string_view s, bool noPrefix) {
  for (char ch : s) {
    if (static_cast<unsigned char>(ch) > '&') continue;
    if (ch == '\r' || ch == '\n' || ch == '\t' || (ch == '&' && !noPrefix)) return false;
  }
  return true;
}

// Where DrawText puts its lines in the box (margins taken off).
int LineHeight(const TEXTMETRICA& tm, UINT fmt) {
  return tm.tmHeight + ((fmt & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
}
bool VAligned(UINT fmt) { return (fmt & DT_SINGLELINE) && (fmt & (DT_VCENTER | DT_BOTTOM)); }
int LineTop(const RECT& box, UINT fmt, int lineH) {
  if (!VAligned(fmt)) return box.top;
  return (fmt & DT_BOTTOM) ? box.bottom - lineH : box.top + (box.bottom - box.top - lineH) / 2;
}
int LineX(const RECT& box, UINT fmt, int width) {
  if (fmt & DT_CENTER) return box.left + (box.right - box.left - width) / 2;
  if (fmt & DT_RIGHT) return box.right - width;
  return box.left;
}

// Everything but one plain line: prefixes, line ends, word breaks, tabs,
// ellipses and DT_CALCRECT. Called under TextLock.
__attribute__((noinline)) int DrawTextLayout(zwin::GdiDC* dc, GdiFont* font, char* text, int cch, LPRECT rc,
                                             UINT fmt, LPDRAWTEXTPARAMS params, int tabChars, const RECT& box) {
  std::string_view src(text ? text : "", cch);
  const TEXTMETRICA& tm = font->m.tm;
  int boxW = box.right - box.left;
  Layouter lay(*dc, *font, fmt, tabChars * tm.tmAveCharWidth);

  int lineH = LineHeight(tm, fmt);
  bool vAlign = VAligned(fmt);
  auto lineTop = [&] { return LineTop(box, fmt, lineH); };
  auto lineX = [&](const Line& l) { return LineX(box, fmt, l.width); };
  auto paintLines = [&](const std::vector<Line>& lines, int top) {
    if (!zwin::BeginDeviceDraw(*dc)) return;
    cairo_t* cr = dc->cr;
    bool clip = !(fmt & DT_NOCLIP);
    if (clip) {
      RECT d = zwin::LogicalRectToDevice(dc->st, *rc);
      // Text that stays inside the rectangle needs no clip to it.
      bool inside = true;
      for (size_t i = 0; inside && i < lines.size(); ++i) {
        const Line& l = lines[i];
        inside = l.underline < 0 && l.text.find('\t') == std::string::npos &&
                 InsideRect(*dc, *font, *zwin::text::Shape(*font, l.text), l.width, lineX(l),
                            top + static_cast<int>(i) * lineH, d);
      }
      clip = !inside;
      if (clip) {
        cairo_save(cr);
        cairo_rectangle(cr, d.left, d.top, d.right - d.left, d.bottom - d.top);
        cairo_clip(cr);
      }
    }
    bool glyphs = !(fmt & DT_PREFIXONLY);
    int y = top;
    for (const Line& l : lines) {
      lay.Paint(l, lineX(l), y, glyphs);
      y += lineH;
    }
    if (clip) cairo_restore(cr);
    zwin::EndDeviceDraw(*dc);
  };

  int prefix = -1;
  std::string shown = StripPrefixes(src, fmt, &prefix);

  // Paragraphs, then word-broken lines.
  std::vector<Line> lines;
  auto addLine = [&](size_t from, size_t to) {
    Line l;
    l.text = shown.substr(from, to - from);
    if (prefix >= static_cast<int>(from) && prefix < static_cast<int>(to)) l.underline = prefix - static_cast<int>(from);
    lines.push_back(std::move(l));
  };
  auto breakParagraph = [&](size_t from, size_t to) {
    if (!(fmt & DT_WORDBREAK) || (fmt & DT_SINGLELINE)) return addLine(from, to);
    size_t lineStart = from;
    while (true) {
      // Tokens: a run of single-byte non-space characters, one double-byte
      // character, or a run of spaces; lines break between tokens only.
      size_t i = lineStart, lastFit = lineStart;
      bool any = false;
      while (i < to) {
        size_t j = i;
        if (shown[j] == ' ') {
          while (j < to && shown[j] == ' ') ++j;
        } else if (Lead(shown[j]) && j + 1 < to) {
          j += 2;
        } else {
          while (j < to && shown[j] != ' ' && !(Lead(shown[j]) && j + 1 < to)) ++j;
        }
        size_t end = j;
        while (end > lineStart && shown[end - 1] == ' ') --end;  // trailing spaces hang
        if (any && lay.Width(std::string_view(shown).substr(lineStart, end - lineStart)) > boxW) break;
        any = true;
        lastFit = j;
        i = j;
      }
      size_t end = lastFit;
      while (end > lineStart && shown[end - 1] == ' ') --end;
      addLine(lineStart, end);
      size_t next = lastFit;
      while (next < to && shown[next] == ' ') ++next;
      if (next >= to) break;
      lineStart = next;
    }
  };
  if (fmt & DT_SINGLELINE) {
    // Line ends do not break a single line; they are not drawn either.
    std::string flat;
    int flatPrefix = -1;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (static_cast<int>(i) == prefix) flatPrefix = static_cast<int>(flat.size());
      if (shown[i] != '\r' && shown[i] != '\n') flat += shown[i];
    }
    shown = std::move(flat);
    prefix = flatPrefix;
    addLine(0, shown.size());
  } else {
    size_t start = 0;
    for (size_t i = 0; i <= shown.size(); ++i) {
      if (i < shown.size() && shown[i] != '\r' && shown[i] != '\n') {
        i += CharLenAt(shown, i) - 1;
        continue;
      }
      breakParagraph(start, i);
      if (i + 1 < shown.size() && shown[i] == '\r' && shown[i + 1] == '\n') ++i;
      start = i + 1;
      if (i == shown.size()) break;
    }
  }

  bool ellipsized = false;
  for (Line& l : lines) {
    l.width = lay.Width(l.text);
    if (l.width <= boxW || boxW < 0) continue;
    if (fmt & DT_PATH_ELLIPSIS) lay.PathEllipsis(l, boxW);
    else if (fmt & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) lay.EndEllipsis(l, boxW);
    else continue;
    ellipsized = true;
    l.width = lay.Width(l.text);
  }
  if (ellipsized && (fmt & DT_MODIFYSTRING) && text && lines.size() == 1 && (fmt & DT_NOPREFIX || prefix < 0) &&
      src.find('&') == std::string_view::npos) {
    // The caller's buffer has room for the text plus four, as Windows requires.
    std::strcpy(text, lines[0].text.c_str());
  }

  if ((fmt & DT_EDITCONTROL) && !(fmt & DT_CALCRECT) && !(fmt & DT_SINGLELINE)) {
    // An edit control shows no partly visible last line.
    size_t fit = std::max<LONG>(1, (rc->bottom - box.top) / std::max(1, lineH));
    if (lines.size() > fit) lines.resize(fit);
  }
  int height = static_cast<int>(lines.size()) * lineH;
  int maxW = 0;
  for (const Line& l : lines) maxW = std::max(maxW, l.width);
  if (params) params->uiLengthDrawn = static_cast<UINT>(cch);

  int top = lineTop();

  if (fmt & DT_CALCRECT) {
    int margins = params ? params->iLeftMargin + params->iRightMargin : 0;
    if ((fmt & DT_WORDBREAK) && !(fmt & DT_SINGLELINE))
      rc->right = std::max<LONG>(rc->right, rc->left + maxW + margins);  // keeps the width
    else
      rc->right = rc->left + maxW + margins;
    rc->bottom = rc->top + height;
    return height;
  }

  paintLines(lines, top);
  return vAlign ? top - rc->top + lineH : height;
}


// The grid's case: one plain line (DT_SINGLELINE, no prefix, tab or line
// end) in natural widths that fits, or is cut with an end ellipsis, drawn
// without the general layout; false (nothing done) for any other, empty text
// included. Under TextLock.
inline bool DrawOneLine(zwin::GdiDC& dc, GdiFont& font, std::string_view src, LPRECT rc, const RECT& box, UINT fmt,
                        LPDRAWTEXTPARAMS params, int* result) {
  if (__builtin_expect(src.empty() || !zwin::text::NaturalAdvances(dc.st, nullptr), 0)) return false;
  // Shaped once, for the width, the clip test and the drawing.
  const zwin::text::ShapedText* line = &zwin::text::ShapedRef(font, src);
  const size_t length = src.size();
  const int boxW = box.right - box.left;
  std::string cut;
  if (line->width > boxW && (fmt & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))) {
    // What the layout's end ellipsis does for one line. A reference lasts
    // only to the next look-up, so the line is looked up again after "...".
    if ((fmt & DT_PATH_ELLIPSIS) || boxW < 0) return false;
    const int room = boxW - zwin::text::ShapedRef(font, "...").width;
    line = &zwin::text::ShapedRef(font, src);
    cut.assign(src.substr(0, FittingPrefix(*line, src, room)));
    cut += "...";
    src = cut;
    line = &zwin::text::ShapedRef(font, src);
  }
  const zwin::text::ShapedText& shaped = *line;
  int width = shaped.width;
  if (params) params->uiLengthDrawn = static_cast<UINT>(length);
  int lineH = LineHeight(font.m.tm, fmt);
  int top = LineTop(box, fmt, lineH);
  *result = VAligned(fmt) ? top - rc->top + lineH : lineH;
  bool light = false;
  if (!zwin::BeginTextDraw(dc, &light)) return true;
  int x = LineX(box, fmt, width);
  RECT d = zwin::LogicalRectToDevice(dc.st, *rc);
  bool clip = !(fmt & DT_NOCLIP) && !InsideRect(dc, font, shaped, width, x, top, d);
  cairo_t* cr = dc.cr;
  if (clip) {
    cairo_save(cr);
    cairo_rectangle(cr, d.left, d.top, d.right - d.left, d.bottom - d.top);
    cairo_clip(cr);
  }
  zwin::text::PaintShaped(dc, font, shaped, x, top, TA_LEFT | TA_TOP, src, nullptr, -1, true);
  if (clip) cairo_restore(cr);
  zwin::EndTextDraw(dc, light);
  return true;
}

constexpr UINT kNotOneLine = DT_CALCRECT | DT_PREFIXONLY | DT_MODIFYSTRING;

// DrawText with everything checked and worked out: margins, tab stops, then
// one plain line or the general layout.
__attribute__((noinline)) int DrawTextChecked(zwin::GdiDC& dc, GdiFont& font, char* text, int cch, LPRECT rc,
                                              UINT fmt, LPDRAWTEXTPARAMS params) {
  if (!rc || (!text && cch != 0) || (params && params->cbSize != sizeof(DRAWTEXTPARAMS))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (cch < 0) cch = static_cast<int>(std::strlen(text));
  std::string_view src(text ? text : "", cch);
  int tabChars = 8;
  if (fmt & DT_TABSTOP) {
    // The high byte of the low word is the tab length, not flags.
    tabChars = (fmt >> 8) & 0xFF;
    fmt &= ~0xFF00u;
    fmt |= DT_TABSTOP;
  }
  if (params && params->iTabLength > 0) tabChars = params->iTabLength;
  RECT box = *rc;
  if (params) {
    box.left += params->iLeftMargin;
    box.right -= params->iRightMargin;
  }
  std::lock_guard lock(zwin::text::TextLock());
  int result = 0;
  if ((fmt & DT_SINGLELINE) && !(fmt & kNotOneLine) && PlainLine(src, fmt & DT_NOPREFIX) &&
      DrawOneLine(dc, font, src, rc, box, fmt, params, &result))
    return result;
  return DrawTextLayout(&dc, &font, text, cch, rc, fmt, params, tabChars, box);
}

int DrawTextImpl(HDC hdc, char* text, int cch, LPRECT rc, UINT fmt, LPDRAWTEXTPARAMS params) {
  zwin::DCRef dc(hdc);
  GdiFont* font = dc ? zwin::text::SelectedFont(*dc) : nullptr;
  if (__builtin_expect(!font, 0)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // A grid cell: checked and drawn here; anything else is worked out in full.
  bool cell = rc && text && cch >= 0 && !params && (fmt & DT_SINGLELINE) && !(fmt & (kNotOneLine | DT_TABSTOP));
  if (__builtin_expect(cell, 1)) {
    std::string_view src(text, cch);
    if (PlainLine(src, fmt & DT_NOPREFIX)) {
      std::lock_guard lock(zwin::text::TextLock());
      int result = 0;
      if (DrawOneLine(*dc, *font, src, rc, *rc, fmt, nullptr, &result)) return result;
      return DrawTextLayout(dc.get(), font, text, cch, rc, fmt, nullptr, 8, *rc);
    }
  }
  return DrawTextChecked(*dc, *font, text, cch, rc, fmt, params);
}

}  // namespace

int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  // Only DT_MODIFYSTRING writes to the text, as on Windows.
  return DrawTextImpl(hdc, const_cast<char*>(lpchText), cchText, lprc, format, nullptr);
}

int WINAPI DrawTextExA(HDC hdc, LPSTR lpchText, int cchText, LPRECT lprc, UINT format,
                       LPDRAWTEXTPARAMS lpdtp) {
  return DrawTextImpl(hdc, lpchText, cchText, lprc, format, lpdtp);
}
