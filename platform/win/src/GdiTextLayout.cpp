// The shaped-text cache: each (font, text) is shaped by Pango once and kept as
// cairo glyph runs, so repainting a grid of cells never reshapes.
#include <pango/pangocairo.h>

#include <cmath>
#include <algorithm>
#include <cstring>

#include "GdiFontDetail.h"
#include "zwin/Utf8.h"

namespace zwin::text {
namespace {

constexpr size_t kCapacity = 4096;
constexpr size_t kSlots = 8192;  // a power of two; the table stays at most half full
constexpr size_t kInline = 22;

// Open addressing, one cache line per entry, so that a hit in a repaint of
// thousands of cells costs one memory read before the glyphs themselves.
struct alignas(64) Slot {
  uint64_t hash = 0;  // 0: empty
  uint64_t font = 0;
  uint64_t used = 0;  // least recently used by stamp
  std::shared_ptr<const ShapedText> shaped;
  uint16_t len = 0;
  char text[kInline];  // the first bytes of the text (all of it when short)
};

struct Cache {
  std::vector<Slot> slots = std::vector<Slot>(kSlots);
  size_t size = 0;
  uint64_t clock = 0;
};
Cache& TheCache() {
  static Cache* c = new Cache;  // outlives every static that might still draw
  return *c;
}

uint64_t HashOf(uint64_t font, std::string_view text) {
  uint64_t h = std::hash<std::string_view>()(text) ^ (font * 0x9E3779B97F4A7C15ull);
  return h ? h : 1;
}

bool Matches(const Slot& s, uint64_t h, uint64_t font, std::string_view text) {
  if (s.hash != h || s.font != font || s.len != text.size()) return false;
  size_t n = std::min(text.size(), kInline);
  if (std::memcmp(s.text, text.data(), n) != 0) return false;
  return text.size() <= kInline || s.shaped->text == text;
}

Slot* FindSlot(Cache& c, uint64_t h, uint64_t font, std::string_view text, bool* found) {
  size_t i = h & (kSlots - 1);
  while (c.slots[i].hash != 0) {
    if (Matches(c.slots[i], h, font, text)) {
      *found = true;
      return &c.slots[i];
    }
    i = (i + 1) & (kSlots - 1);
  }
  *found = false;
  return &c.slots[i];
}

// Drops the least recently used quarter and lays the rest out afresh.
void Evict(Cache& c) {
  std::vector<uint64_t> stamps;
  stamps.reserve(c.size);
  for (const Slot& s : c.slots)
    if (s.hash) stamps.push_back(s.used);
  auto cut = stamps.begin() + stamps.size() / 4;
  std::nth_element(stamps.begin(), cut, stamps.end());
  std::vector<Slot> old(kSlots);
  old.swap(c.slots);
  c.size = 0;
  for (Slot& s : old) {
    if (!s.hash || s.used <= *cut) continue;
    bool found = false;
    Slot* to = FindSlot(c, s.hash, s.font, s.shaped->text, &found);
    *to = std::move(s);
    ++c.size;
  }
}

// Marlett draws window-frame symbols at letter codes.
const char* MarlettSymbol(unsigned char c) {
  switch (c) {
    case '0': return "\xE2\x96\x81";  // minimise
    case '1': return "\xE2\x96\xA1";  // maximise
    case '3': return "\xE2\x97\x80";  // left
    case '4': return "\xE2\x96\xB6";  // right
    case '5': return "\xE2\x96\xB2";  // up
    case '6': return "\xE2\x96\xBC";  // down
    case 'a': return "\xE2\x9C\x93";  // check
    case 'r': return "\xE2\x9C\x95";  // close
    default: return nullptr;
  }
}

std::shared_ptr<ShapedText> ShapeNow(const GdiFont& font, std::string_view bytes) {
  auto st = std::make_shared<ShapedText>();
  std::string utf8;
  std::vector<int> utf8Char;  // character index of each UTF-8 byte
  utf8.reserve(bytes.size() * 2);
  for (size_t i = 0; i < bytes.size();) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t len = c >= 0x81 && c <= 0xFE && i + 1 < bytes.size() ? 2 : 1;
    int index = static_cast<int>(st->charStart.size());
    st->charStart.push_back(static_cast<int>(i));
    if (c < 0x80) {
      const char* sym = font.choice.marlett ? MarlettSymbol(c) : nullptr;
      if (sym)
        utf8 += sym;
      else
        utf8 += c == 0 ? ' ' : static_cast<char>(c);
    } else {
      utf8 += ToUtf8(bytes.substr(i, len), 950);
    }
    utf8Char.resize(utf8.size(), index);
    i += len;
  }
  size_t nChars = st->charStart.size();
  std::vector<int> natural(nChars, 0);
  st->charX.assign(nChars, 0);
  std::vector<bool> seen(nChars, false);

  PangoLayout* layout = pango_layout_new(Context());
  pango_layout_set_font_description(layout, font.desc);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  int x = 0;  // Pango units
  for (GSList* r = line ? line->runs : nullptr; r; r = r->next) {
    auto* item = static_cast<PangoGlyphItem*>(r->data);
    PangoGlyphString* gs = item->glyphs;
    GlyphRun run;
    run.font = cairo_scaled_font_reference(
        pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(item->item->analysis.font)));
    for (int g = 0; g < gs->num_glyphs; ++g) {
      const PangoGlyphInfo& gi = gs->glyphs[g];
      int ch = utf8Char.empty() ? 0 : utf8Char[std::min<size_t>(item->item->offset + gs->log_clusters[g], utf8Char.size() - 1)];
      if (!seen[ch]) {
        seen[ch] = true;
        st->charX[ch] = x / double(PANGO_SCALE);
      }
      natural[ch] += gi.geometry.width;
      if (gi.glyph != PANGO_GLYPH_EMPTY && !(gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG)) {
        run.glyphs.push_back({gi.glyph, (x + gi.geometry.x_offset) / double(PANGO_SCALE),
                              gi.geometry.y_offset / double(PANGO_SCALE)});
        run.glyphChar.push_back(ch);
      }
      x += gi.geometry.width;
    }
    if (run.glyphs.empty() || !run.font) {
      if (run.font) cairo_scaled_font_destroy(run.font);
      continue;
    }
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(run.font, run.glyphs.data(), static_cast<int>(run.glyphs.size()), &ext);
    if (ext.width > 0 && ext.height > 0) {
      double x0 = ext.x_bearing * font.scaleX, x1 = (ext.x_bearing + ext.width) * font.scaleX;
      double y0 = ext.y_bearing, y1 = ext.y_bearing + ext.height;
      bool first = st->inkX0 == st->inkX1;
      st->inkX0 = first ? x0 : std::min(st->inkX0, x0);
      st->inkX1 = first ? x1 : std::max(st->inkX1, x1);
      st->inkY0 = first ? y0 : std::min(st->inkY0, y0);
      st->inkY1 = first ? y1 : std::max(st->inkY1, y1);
    }
    st->runs.push_back(std::move(run));
  }
  g_object_unref(layout);

  // Characters without a glyph of their own (inside a cluster) sit at the cluster's end.
  double pen = 0;
  st->charWidth.resize(nChars);
  for (size_t c = 0; c < nChars; ++c) {
    if (!seen[c]) st->charX[c] = pen;
    pen = st->charX[c] + natural[c] / double(PANGO_SCALE);
    st->charWidth[c] = static_cast<int>(std::lround(natural[c] / double(PANGO_SCALE) * font.scaleX));
    st->width += st->charWidth[c];
  }
  return st;
}

// A copy whose pieces lie side by side, in the order drawing reads them: a
// repaint walks thousands of these, and each scattered piece is a cache miss.
std::shared_ptr<ShapedText> Packed(ShapedText& loose, std::string_view bytes) {
  auto st = std::make_shared<ShapedText>();
  st->runs.resize(loose.runs.size());
  for (size_t i = 0; i < loose.runs.size(); ++i) {
    st->runs[i].font = loose.runs[i].font;  // the reference moves over
    loose.runs[i].font = nullptr;
    st->runs[i].glyphs = loose.runs[i].glyphs;
  }
  for (size_t i = 0; i < loose.runs.size(); ++i) st->runs[i].glyphChar = loose.runs[i].glyphChar;
  st->width = loose.width;
  st->inkX0 = loose.inkX0;
  st->inkY0 = loose.inkY0;
  st->inkX1 = loose.inkX1;
  st->inkY1 = loose.inkY1;
  st->charWidth = loose.charWidth;
  st->charStart = loose.charStart;
  st->charX = loose.charX;
  st->text.assign(bytes);
  return st;
}

}  // namespace

ShapedText::~ShapedText() {
  for (GlyphRun& r : runs)
    if (r.font) cairo_scaled_font_destroy(r.font);
}

namespace {

// The slot of (font, bytes), shaping into it on a miss.
Slot& Lookup(const GdiFont& font, std::string_view bytes) {
  Cache& c = TheCache();
  uint64_t h = HashOf(font.uid, bytes);
  bool found = false;
  Slot* slot = FindSlot(c, h, font.uid, bytes, &found);
  if (found) {
    slot->used = ++c.clock;
    return *slot;
  }
  std::shared_ptr<ShapedText> st = Packed(*ShapeNow(font, bytes), bytes);
  if (c.size >= kCapacity) {
    Evict(c);
    slot = FindSlot(c, h, font.uid, bytes, &found);
  }
  slot->hash = h;
  slot->font = font.uid;
  slot->used = ++c.clock;
  slot->shaped = std::move(st);
  slot->len = static_cast<uint16_t>(std::min<size_t>(bytes.size(), 0xFFFF));
  std::memcpy(slot->text, bytes.data(), std::min(bytes.size(), kInline));
  ++c.size;
  return *slot;
}

}  // namespace

std::shared_ptr<const ShapedText> Shape(const GdiFont& font, std::string_view bytes) {
  return Lookup(font, bytes).shaped;
}

const ShapedText& ShapedRef(const GdiFont& font, std::string_view bytes) { return *Lookup(font, bytes).shaped; }

size_t LayoutCacheSize() { return TheCache().size; }
size_t LayoutCacheCapacity() { return kCapacity; }
void ClearLayoutCache() {
  Cache& c = TheCache();
  for (Slot& s : c.slots) s = Slot();
  c.size = 0;
}

void DrawShaped(cairo_t* cr, const GdiFont& font, const ShapedText& st, double x, double y,
                const int* advances) {
  double sx = font.scaleX;
  // Glyphs are moved into place rather than the matrix: any change of the
  // matrix makes cairo look its scaled font up again.
  static std::vector<double> origin;
  static std::vector<cairo_glyph_t> moved;  // under TextLock
  if (advances) {
    origin.resize(st.charX.size());
    double pen = 0;
    for (size_t c = 0; c < origin.size(); ++c) {
      origin[c] = pen / sx;  // in the unscaled space the glyphs are placed in
      pen += advances[c];
    }
  }
  double ox = sx == 1 ? x : 0, oy = sx == 1 ? y : 0;
  for (const GlyphRun& run : st.runs) {
    moved.resize(run.glyphs.size());
    for (size_t g = 0; g < moved.size(); ++g) {
      const cairo_glyph_t& src = run.glyphs[g];
      double gx = src.x;
      if (advances) {
        int ch = run.glyphChar[g];
        gx = origin[ch] + (src.x - st.charX[ch]);
      }
      moved[g] = {src.index, gx + ox, src.y + oy};
    }
    cairo_set_scaled_font(cr, run.font);
    if (sx == 1) {
      cairo_show_glyphs(cr, moved.data(), static_cast<int>(moved.size()));
    } else {
      cairo_matrix_t m;
      cairo_get_matrix(cr, &m);
      cairo_translate(cr, x, y);
      cairo_scale(cr, sx, 1);
      cairo_show_glyphs(cr, moved.data(), static_cast<int>(moved.size()));
      cairo_set_matrix(cr, &m);
    }
  }
}

}  // namespace zwin::text
