// The shaped-text cache: each (font, text) is shaped by Pango once and kept as
// cairo glyph runs, so repainting a grid of cells never reshapes; the runs
// lie in a pool in drawing order, so the repaint reads them as a stream.
#include <pango/pangocairo.h>

#include <cmath>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <type_traits>

#include "GdiFontDetail.h"
#include "zwin/Utf8.h"

namespace zwin::text {
namespace {

constexpr size_t kCapacity = 4096;
constexpr size_t kSlots = 8192;  // a power of two; the table stays at most half full
constexpr size_t kChunk = 64 * 1024;

struct Chunk;

// One cached text: key and age, then the shaped text; its arrays follow it
// in the same chunk.
struct Entry {
  uint64_t hash = 0;
  uint64_t font = 0;
  uint64_t used = 0;  // least recently used by stamp
  Chunk* chunk = nullptr;
  Entry* after = nullptr;  // the text looked up after this one last time
  ShapedText st;
};

// A block of the pool. Texts are laid out one after another in the order they
// were shaped (or, after a compaction, last drawn), so a repaint of thousands
// of cells reads memory in order rather than hopping over the heap.
struct Chunk : std::enable_shared_from_this<Chunk> {
  explicit Chunk(size_t bytes)
      : mem(static_cast<std::byte*>(::operator new(bytes, std::align_val_t(64)))), cap(bytes) {}
  ~Chunk() {
    for (Entry* e : entries) {
      for (const GlyphRun& r : e->st.runs)
        if (r.font) cairo_scaled_font_destroy(r.font);
      e->~Entry();
    }
    ::operator delete(mem, std::align_val_t(64));
  }
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  std::byte* mem;
  size_t cap;
  size_t fill = 0;
  std::vector<Entry*> entries;
};

// The index: small, so that finding a text costs no more than one read of
// its entry, which the drawing reads next anyway.
struct Slot {
  uint64_t hash = 0;
  Entry* e = nullptr;  // null: empty
};

struct Cache {
  std::vector<Slot> slots = std::vector<Slot>(kSlots);
  std::vector<std::shared_ptr<Chunk>> chunks;
  size_t size = 0;
  uint64_t clock = 0;
  Entry* last = nullptr;  // the last text looked up
};
// Made on first use and never freed: it outlives every static that might
// still draw. A plain pointer, so the per-text look-up needs no guard.
constinit std::atomic<Cache*> gCache{nullptr};
__attribute__((noinline)) Cache& MakeCache() {
  static Cache* c = new Cache;
  gCache.store(c, std::memory_order_release);
  return *c;
}
inline Cache& TheCache() {
  Cache* c = gCache.load(std::memory_order_acquire);
  return c ? *c : MakeCache();
}

uint64_t HashOf(uint64_t font, std::string_view text) {
  return std::hash<std::string_view>()(text) ^ (font * 0x9E3779B97F4A7C15ull);
}

// The entry of (font, text), or null with *at the free slot for it.
Entry* Find(Cache& c, uint64_t h, uint64_t font, std::string_view text, size_t* at) {
  size_t i = h & (kSlots - 1);
  for (; c.slots[i].e; i = (i + 1) & (kSlots - 1)) {
    const Slot& s = c.slots[i];
    if (s.hash == h && s.e->font == font && s.e->st.text == text) return s.e;
  }
  *at = i;
  return nullptr;
}

void Insert(Cache& c, Entry* e) {
  size_t at = 0;
  Find(c, e->hash, e->font, e->st.text, &at);
  c.slots[at] = {e->hash, e};
  ++c.size;
}

constexpr size_t Align8(size_t n) { return (n + 7) & ~size_t(7); }

// Bytes an entry for s takes in a chunk. S is the freshly shaped text or an
// entry being moved in a compaction: both have the same members.
template <class S>
size_t Footprint(const S& s) {
  size_t n = sizeof(Entry) + Align8(s.text.size()) + s.runs.size() * sizeof(GlyphRun);
  for (const auto& r : s.runs)
    n += r.glyphs.size() * sizeof(cairo_glyph_t) + Align8(r.glyphChar.size() * sizeof(int));
  n += Align8(s.charWidth.size() * sizeof(int)) + Align8(s.charStart.size() * sizeof(int)) +
       s.charX.size() * sizeof(double);
  return n;
}

// Copies s into the pool: the key first, then what every draw reads (runs,
// glyphs), then what only measuring or spacing reads. Takes its own
// references on the run fonts.
template <class S>
Entry* Place(Cache& c, const S& s, uint64_t hash, uint64_t font) {
  size_t need = Footprint(s);
  if (c.chunks.empty() || c.chunks.back()->cap - c.chunks.back()->fill < need)
    c.chunks.push_back(std::make_shared<Chunk>(std::max(kChunk, need)));
  Chunk& ch = *c.chunks.back();
  std::byte* p = ch.mem + ch.fill;
  ch.fill += need;
  auto take = [&p](size_t bytes) {
    std::byte* q = p;
    p += Align8(bytes);
    return q;
  };
  auto copy = [&take](const auto& src) {
    using T = std::remove_cv_t<std::remove_reference_t<decltype(src[0])>>;
    T* q = reinterpret_cast<T*>(take(src.size() * sizeof(T)));
    if (!src.empty()) std::memcpy(q, src.data(), src.size() * sizeof(T));
    return PoolSpan<T>(q, src.size());
  };
  Entry* e = new (take(sizeof(Entry))) Entry;
  ch.entries.push_back(e);
  e->hash = hash;
  e->font = font;
  e->chunk = &ch;
  ShapedText& st = e->st;
  st.width = s.width;
  st.inkX0 = s.inkX0;
  st.inkY0 = s.inkY0;
  st.inkX1 = s.inkX1;
  st.inkY1 = s.inkY1;
  st.inkLeft = static_cast<int>(std::floor(s.inkX0));
  st.inkTop = static_cast<int>(std::floor(s.inkY0));
  st.inkRight = static_cast<int>(std::ceil(s.inkX1));
  st.inkBottom = static_cast<int>(std::ceil(s.inkY1));
  PoolSpan<char> text = copy(s.text);
  st.text = std::string_view(text.data(), text.size());
  size_t nRuns = s.runs.size();
  auto* runs = reinterpret_cast<GlyphRun*>(take(nRuns * sizeof(GlyphRun)));
  for (size_t i = 0; i < nRuns; ++i) {
    new (&runs[i]) GlyphRun;
    runs[i].font = cairo_scaled_font_reference(s.runs[i].font);
  }
  for (size_t i = 0; i < nRuns; ++i) runs[i].glyphs = copy(s.runs[i].glyphs);
  st.runs = PoolSpan<GlyphRun>(runs, nRuns);
  st.charWidth = copy(s.charWidth);
  st.charStart = copy(s.charStart);
  st.charX = copy(s.charX);
  for (size_t i = 0; i < nRuns; ++i) runs[i].glyphChar = copy(s.runs[i].glyphChar);
  return e;
}

// Drops the least recently used quarter and lays the rest out afresh in
// fresh chunks, in the order they were last used. The old chunks go when the
// last outside reference into them does.
void Compact(Cache& c) {
  std::vector<Entry*> live;
  live.reserve(c.size);
  for (const Slot& s : c.slots)
    if (s.e) live.push_back(s.e);
  std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) { return a->used < b->used; });
  live.erase(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(live.size() / 4));
  std::vector<std::shared_ptr<Chunk>> old;
  old.swap(c.chunks);
  std::fill(c.slots.begin(), c.slots.end(), Slot());
  c.size = 0;
  c.last = nullptr;  // the moved texts learn their successors again
  for (const Entry* e : live) {
    Entry* moved = Place(c, e->st, e->hash, e->font);
    moved->used = e->used;
    Insert(c, moved);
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

// A text as Pango shaped it, before it goes into the pool.
struct LooseRun {
  cairo_scaled_font_t* font = nullptr;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<int> glyphChar;
};
struct Loose {
  Loose() = default;
  Loose(const Loose&) = delete;
  Loose& operator=(const Loose&) = delete;
  ~Loose() {
    for (LooseRun& r : runs)
      if (r.font) cairo_scaled_font_destroy(r.font);
  }
  std::string text;
  std::vector<LooseRun> runs;
  std::vector<int> charStart;
  std::vector<double> charX;
  std::vector<int> charWidth;
  int width = 0;
  double inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;
};

// Whether Pango's layout would do more for the text than itemize and shape
// it: it moves tabs to tab stops, has its own glyphs for line and paragraph
// separators and orders right-to-left runs. Any other text is one
// left-to-right line whose runs are the items as shaped.
bool PlainLine(std::string_view utf8) {
  for (const char *p = utf8.data(), *end = p + utf8.size(); p < end; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (c < 0x20 || c == 0x7F || c == 0x85 || c >= 0x10000 ||  // beyond the basic plane: right-to-left scripts among them
        (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
        c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
      return false;
  }
  return true;
}

std::unique_ptr<Loose> ShapeNow(const GdiFont& font, std::string_view bytes, bool throughLayout) {
  auto st = std::make_unique<Loose>();
  st->text.assign(bytes);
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
      utf8 += ToUtf8(bytes.substr(i, len));
    }
    utf8Char.resize(utf8.size(), index);
    i += len;
  }
  if (__builtin_expect(gRecordingGlyphs.load(std::memory_order_relaxed), 0)) NoteShaped(font, utf8);
  size_t nChars = st->charStart.size();
  std::vector<int> natural(nChars, 0);
  st->charX.assign(nChars, 0);
  std::vector<bool> seen(nChars, false);

  int x = 0;  // Pango units
  auto addRun = [&](const PangoItem* item, const PangoGlyphString* gs) {
    LooseRun run;
    run.font = cairo_scaled_font_reference(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(item->analysis.font)));
    for (int g = 0; g < gs->num_glyphs; ++g) {
      const PangoGlyphInfo& gi = gs->glyphs[g];
      int ch = utf8Char.empty() ? 0 : utf8Char[std::min<size_t>(item->offset + gs->log_clusters[g], utf8Char.size() - 1)];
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
      return;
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
  };
  const int length = static_cast<int>(utf8.size());
  if (throughLayout || !PlainLine(utf8)) {
    PangoLayout* layout = pango_layout_new(Context());
    pango_layout_set_font_description(layout, font.desc);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, utf8.data(), length);
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    for (GSList* r = line ? line->runs : nullptr; r; r = r->next) {
      auto* item = static_cast<PangoGlyphItem*>(r->data);
      addRun(item->item, item->glyphs);
    }
    g_object_unref(layout);
  } else {
    // The layout's runs without its line breaking and its extents, which ask
    // every font for its metrics and every glyph for its box: the items in
    // order, each shaped as the layout shapes it.
    ShapeItems(font.desc, utf8.data(), length, ContextShapeFlags(), addRun);
  }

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

// Bytes equal, without a library call for the short texts of grid cells.
bool SameText(std::string_view a, std::string_view b) {
  size_t n = a.size();
  if (n != b.size()) return false;
  const char *p = a.data(), *q = b.data();
  for (; n >= 8; n -= 8, p += 8, q += 8) {
    uint64_t x, y;
    std::memcpy(&x, p, 8);
    std::memcpy(&y, q, 8);
    if (x != y) return false;
  }
  for (; n; --n)
    if (*p++ != *q++) return false;
  return true;
}

// The entry of (font, bytes) by the index, shaping into the pool on a miss.
__attribute__((noinline)) Entry* FindOrShape(Cache& c, const GdiFont& font, std::string_view bytes) {
  uint64_t h = HashOf(font.uid, bytes);
  size_t at = 0;
  Entry* e = Find(c, h, font.uid, bytes, &at);
  if (!e) {
    std::unique_ptr<Loose> loose = ShapeNow(font, bytes, false);
    if (c.size >= kCapacity) Compact(c);
    e = Place(c, *loose, h, font.uid);
    Insert(c, e);
  }
  if (c.last) c.last->after = e;
  return e;
}

// The entry of (font, bytes), shaping into the pool on a miss.
// A repaint asks for its texts in the order of the one before, so the text
// that followed the last one last time is tried first: no hashing and no
// read of the index, only of the entry, which lies next in the pool.
Entry& Lookup(const GdiFont& font, std::string_view bytes) {
  Cache& c = TheCache();
  Entry* e = c.last ? c.last->after : nullptr;
  if (__builtin_expect(!e || e->font != font.uid || !SameText(e->st.text, bytes), 0)) e = FindOrShape(c, font, bytes);
  e->used = ++c.clock;
  c.last = e;
  return *e;
}

}  // namespace

std::shared_ptr<const ShapedText> Shape(const GdiFont& font, std::string_view bytes) {
  Entry& e = Lookup(font, bytes);
  // Keeps the text's block alive: a compaction copies the text elsewhere and
  // leaves this one as it was.
  return std::shared_ptr<const ShapedText>(e.chunk->shared_from_this(), &e.st);
}

const ShapedText& ShapedRef(const GdiFont& font, std::string_view bytes) { return Lookup(font, bytes).st; }

std::string ShortWayDiffers(const GdiFont& font, std::string_view bytes) {
  std::unique_ptr<Loose> a = ShapeNow(font, bytes, false), b = ShapeNow(font, bytes, true);
  if (a->width != b->width) return "width";
  if (a->inkX0 != b->inkX0 || a->inkY0 != b->inkY0 || a->inkX1 != b->inkX1 || a->inkY1 != b->inkY1) return "ink";
  if (a->charStart != b->charStart || a->charX != b->charX || a->charWidth != b->charWidth) return "characters";
  if (a->runs.size() != b->runs.size()) return "runs";
  for (size_t i = 0; i < a->runs.size(); ++i) {
    const LooseRun &ra = a->runs[i], &rb = b->runs[i];
    if (ra.font != rb.font) return "font of run " + std::to_string(i);
    if (ra.glyphChar != rb.glyphChar || ra.glyphs.size() != rb.glyphs.size()) return "glyphs of run " + std::to_string(i);
    for (size_t g = 0; g < ra.glyphs.size(); ++g)
      if (ra.glyphs[g].index != rb.glyphs[g].index || ra.glyphs[g].x != rb.glyphs[g].x ||
          ra.glyphs[g].y != rb.glyphs[g].y)
        return "glyph " + std::to_string(g) + " of run " + std::to_string(i);
  }
  return {};
}

size_t LayoutCacheSize() { return TheCache().size; }
size_t LayoutCacheCapacity() { return kCapacity; }
void ClearLayoutCache() {
  Cache& c = TheCache();
  std::fill(c.slots.begin(), c.slots.end(), Slot());
  c.chunks.clear();
  c.size = 0;
  c.last = nullptr;
}

namespace {

// Texts with their own advances, fonts narrowed or widened by lfWidth, and
// runs too long for the stack.
__attribute__((noinline)) void DrawShapedGeneral(cairo_t* cr, const GdiFont& font, const ShapedText& st, double x,
                                                 double y, const int* advances) {
  double sx = font.scaleX;
  static std::vector<double> origin;  // under TextLock
  static std::vector<cairo_glyph_t> moved;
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

constexpr size_t kStackGlyphs = 64;

}  // namespace

void DrawShaped(cairo_t* cr, const GdiFont& font, const ShapedText& st, double x, double y,
                const int* advances) {
  // Glyphs are moved into place rather than the matrix: any change of the
  // matrix makes cairo look its scaled font up again.
  bool plain = !advances && font.scaleX == 1;
  for (const GlyphRun& run : st.runs) plain = plain && run.glyphs.size() <= kStackGlyphs;
  if (__builtin_expect(!plain, 0)) return DrawShapedGeneral(cr, font, st, x, y, advances);
  cairo_glyph_t moved[kStackGlyphs];
  for (const GlyphRun& run : st.runs) {
    size_t n = run.glyphs.size();
    const cairo_glyph_t* src = run.glyphs.data();
    for (size_t g = 0; g < n; ++g) moved[g] = {src[g].index, src[g].x + x, src[g].y + y};
    cairo_set_scaled_font(cr, run.font);
    cairo_show_glyphs(cr, moved, static_cast<int>(n));
  }
}

}  // namespace zwin::text
