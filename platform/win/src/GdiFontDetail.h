#pragma once
// Inside the GDI text layer: font objects, the face table, the shaped-text
// cache and the glyph drawing shared by TextOut, ExtTextOut and DrawText.
#include <cairo.h>
#include <pango/pango.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "zwin/GdiDC.h"

#ifndef OBJ_FONT
#define OBJ_FONT 6
#endif

namespace zwin::text {

// Pango, fontconfig and the caches below are not thread-safe: every use goes
// under this one lock. Work done ahead of need (fonts measured before their
// first use) takes it only while nobody else waits for it: a plain mutex
// handed straight back to a thread that locks it in a loop keeps a woken
// waiter out until the loop ends.
class TextMutex {
 public:
  void lock() {
    m_waiting.fetch_add(1);
    m_mutex.lock();
    if (m_waiting.fetch_sub(1) == 1) m_waiting.notify_all();
  }
  void unlock() { m_mutex.unlock(); }
  // The lock, once no thread waits for it (one coming later goes first).
  void LockBehindWaiters() {
    for (;;) {
      for (int n = m_waiting.load(); n; n = m_waiting.load()) m_waiting.wait(n);
      m_mutex.lock();
      if (!m_waiting.load()) return;
      m_mutex.unlock();
    }
  }
  int Waiting() const { return m_waiting.load(); }

 private:
  std::mutex m_mutex;
  std::atomic<int> m_waiting{0};
};
extern TextMutex gTextLock;
inline TextMutex& TextLock() { return gTextLock; }

// The process-wide Pango context (grayscale antialiasing, whole-pixel metrics).
// Caller holds TextLock.
PangoContext* Context();
// Fontconfig learnt of new files: drop everything that depends on the face list.
void FontSetChanged();

// --- the face table --------------------------------------------------------------

enum class FaceKind { SerifTC, SansTC, SerifSC, SansSC, Sans, Mono, Serif, Symbol, Installed };

struct FaceChoice {
  std::string family;  // installed family handed to Pango (UTF-8)
  FaceKind kind = FaceKind::Sans;
  bool cjk = false;     // a CJK face: a byte cell is half a Chinese character
  bool mono = false;
  bool marlett = false; // draw Marlett's letter codes as the symbols they stand for
  BYTE ffFamily = FF_SWISS;  // FF_* for tmPitchAndFamily
};

// The installed face for a Windows face name (code-page 950 bytes, compared
// without case) and character set. Caller holds TextLock.
FaceChoice MapFace(std::string_view face, BYTE charSet, BYTE pitchAndFamily);
// The Windows face GetTextFace reports when the program asked for none.
std::string DefaultFaceName(BYTE charSet, BYTE pitchAndFamily);
// Installed families (UTF-8), as fontconfig lists them. Caller holds TextLock.
const std::vector<std::string>& InstalledFamilies();
bool FamilyInstalled(std::string_view utf8Family);
// The installed list is read again on next use.
void ForgetInstalledFamilies();
// The Windows names of the table (CP950) with the family each resolves to.
struct TableFace {
  std::string windowsName;
  FaceChoice choice;
};
std::vector<TableFace> TableFaces();
// Whether fontconfig's best match for the family covers the character.
bool FamilyHasChar(const std::string& utf8Family, unsigned ucs4);

// --- fonts -------------------------------------------------------------------------

struct FontMetrics {
  TEXTMETRICA tm{};
  int emPx = 16;              // character height (logical units)
  double underlinePos = 1, underlineThick = 1;  // below / above the baseline
  double strikePos = 4, strikeThick = 1;
};

class GdiFont : public GdiObject {
 public:
  ~GdiFont() override;
  DWORD Type() const override { return OBJ_FONT; }
  int GetObjectData(int cb, void* buf) const override;

  LOGFONTA lf{};
  std::string face;  // what GetTextFace reports (CP950)
  uint64_t uid = 0;  // layout cache key; never reused
  // The figures below are made at the font's first use (MeasureFont), as a
  // Windows font is realised only when a DC draws or measures with it: a
  // font made while others are measured does not wait for them.
  std::atomic<bool> measured{false};
  FaceChoice choice;
  PangoFontDescription* desc = nullptr;  // owned
  FontMetrics m;
  double scaleX = 1;  // lfWidth against the natural average width
  double angle = 0;   // lfEscapement in radians, counter-clockwise
};

// What pango_font_get_metrics answers from the face (Pango units), without
// its average widths; false for a font that is not fontconfig's. Caller holds
// TextLock.
struct FaceFigures {
  int ascent = 0, descent = 0, height = 0;
  int underlinePosition = 0, underlineThickness = 0, strikethroughPosition = 0, strikethroughThickness = 0;
};
bool FaceMetrics(PangoFont* font, FaceFigures& out);
// The logical width (Pango units) of a short text on one line in the
// description's font, as a layout of it measures, from itemizing and shaping
// alone (a layout also asks each font for its metrics). Caller holds TextLock.
int ShapedWidth(PangoFontDescription* desc, const char* utf8);

// Itemizes a UTF-8 text in the description's font (the context's own where
// null) and shapes each item with the flags, handing each item and its
// glyphs to fn in order. Caller holds TextLock.
template <class F>
void ShapeItems(PangoFontDescription* desc, const char* utf8, int len, PangoShapeFlags flags, F&& fn) {
  PangoAttrList* attrs = pango_attr_list_new();
  if (desc) pango_attr_list_insert(attrs, pango_attr_font_desc_new(desc));
  GList* items = pango_itemize(Context(), utf8, 0, len, attrs, nullptr);
  PangoGlyphString* glyphs = pango_glyph_string_new();
  for (GList* l = items; l; l = l->next) {
    auto* item = static_cast<PangoItem*>(l->data);
    pango_shape_with_flags(utf8 + item->offset, item->length, utf8, len, &item->analysis, glyphs, flags);
    fn(item, glyphs);
    pango_item_free(item);
  }
  g_list_free(items);
  pango_glyph_string_free(glyphs);
  pango_attr_list_unref(attrs);
}
// The flags a layout in the context shapes with.
inline PangoShapeFlags ContextShapeFlags() {
  return pango_context_get_round_glyph_positions(Context()) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
}

// pango_context_get_metrics' approximate character width (Pango units) for
// the description in the context's language: its sample text's width, as
// shaped, over the text's cells, without the metrics of every font in it.
// Caller holds TextLock.
int AverageCharWidth(PangoFontDescription* desc);

// A font object for the LOGFONT (face cut to 31 bytes), not measured yet.
std::shared_ptr<GdiFont> MakeFont(const LOGFONTA& lf);
// The same, measured at once, for a font measured ahead of its first use: it
// waits for the lock behind every thread that needs the lock now.
std::shared_ptr<GdiFont> MakeFontAhead(const LOGFONTA& lf);
// Makes the font's figures where they are not made yet: the first under
// TextLock held by the caller, the second taking it (never called under it;
// a face the font thread is measuring now it waits for).
void MeasureLocked(GdiFont& f);
void MeasureSlow(GdiFont& f);
// For the text layer's checks (caller holds TextLock): whether the font
// thread is making a Pango measure now, and how many measures the threads
// using the fonts made themselves.
bool MeasuringAhead();
int PangoMeasuresMadeAtUse();
inline GdiFont* Measured(GdiFont* f) {
  if (f && !f->measured.load(std::memory_order_acquire)) MeasureSlow(*f);
  return f;
}
// A font measured now (takes TextLock).
inline std::shared_ptr<GdiFont> MakeMeasuredFont(const LOGFONTA& lf) {
  std::shared_ptr<GdiFont> f = MakeFont(lf);
  MeasureSlow(*f);
  return f;
}
// Loads the glyphs of a UTF-8 text in the font's face into the glyph cache
// every drawing and measuring of that face reads; takes TextLock only to
// find the face.
void LoadGlyphsAhead(const GdiFont& font, const std::string& utf8);
// While a start records the glyphs it shapes (StartRecordingGlyphs), each
// text shaped is noted by its font. Caller holds TextLock.
extern std::atomic<bool> gRecordingGlyphs;
void NoteShaped(const GdiFont& font, const std::string& utf8);
// The font a DC draws with: its selected font, else the system font.
std::shared_ptr<GdiFont> DcFont(const GdiDC& dc);

// --- shaped text ---------------------------------------------------------------------

// A read-only view of an array inside the shaped-text pool.
template <class T>
class PoolSpan {
 public:
  PoolSpan() = default;
  PoolSpan(const T* p, size_t n) : p_(p), n_(static_cast<uint32_t>(n)) {}
  const T* data() const { return p_; }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  const T* begin() const { return p_; }
  const T* end() const { return p_ + n_; }
  const T& operator[](size_t i) const { return p_[i]; }

 private:
  const T* p_ = nullptr;
  uint32_t n_ = 0;
};

struct GlyphRun {
  cairo_scaled_font_t* font = nullptr;  // a reference the pool owns
  PoolSpan<cairo_glyph_t> glyphs;       // x from the pen start, y from the baseline
  PoolSpan<int> glyphChar;              // the character each glyph belongs to
};

// A text shaped once in one font: glyph runs in visual order plus the
// per-character and per-byte measures GDI reports. It lives in the cache's
// pool with all its arrays in one piece, laid out in the order drawing reads
// them; a reference from Shape keeps that piece alive after eviction.
struct ShapedText {
  int width = 0;                // sum of charWidth
  double inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;  // glyph ink around pen 0 on the baseline (natural advances)
  int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // the whole pixels the ink touches
  std::string_view text;        // the bytes shaped (the cache key)
  PoolSpan<GlyphRun> runs;
  PoolSpan<int> charStart;      // byte offset of each character
  PoolSpan<double> charX;       // natural pen position of each character
  PoolSpan<int> charWidth;      // advance of each character (logical units, lfWidth applied)
};

// The shaped text for (font, bytes) from the cache (shaping on a miss).
// Caller holds TextLock.
std::shared_ptr<const ShapedText> Shape(const GdiFont& font, std::string_view bytes);

// A text is shaped by itemizing and shaping it unless Pango's layout would do
// more for it (tabs, line separators, right-to-left text). What differs
// between that and the layout's shaping of the same text ("" for nothing).
// Caller holds TextLock.
std::string ShortWayDiffers(const GdiFont& font, std::string_view bytes);

// The cache of shaped texts: an LRU bounded at Capacity() entries.
size_t LayoutCacheSize();
size_t LayoutCacheCapacity();
void ClearLayoutCache();

// Draws a shaped text with its pen start at (x, y) on the baseline in cr's
// current space, in cr's current source. advances (per character, may be NULL)
// replace the natural advances. Caller holds TextLock.
void DrawShaped(cairo_t* cr, const GdiFont& font, const ShapedText& st, double x, double y,
                const int* advances);

}  // namespace zwin::text

namespace zwin::text {

// Per-character advances of a text on a DC: natural widths, or the caller's
// per-byte lpDx folded per character, plus SetTextCharacterExtra and
// SetTextJustification. out stays empty when the natural widths apply
// (ShapedText::charWidth). Returns the total.
int Advances(const DCState& st, const ShapedText& s, std::string_view bytes, const INT* byteDx,
             std::vector<int>& out);
// Whether the natural widths apply (Advances would leave out empty).
inline bool NaturalAdvances(const DCState& st, const INT* byteDx) {
  return !byteDx && st.textCharExtra == 0 && (st.breakExtra == 0 || st.breakCount <= 0);
}

// Draws one line of text with its reference point at logical (x, y) placed
// by align (TA_*): background cell (bk mode OPAQUE), glyphs, underline and
// strike-out, and the prefix underline under character underlineChar (-1:
// none). glyphs = false draws only that prefix underline. Called between
// BeginDeviceDraw and EndDeviceDraw, under TextLock. Returns the advance.
int PaintLine(GdiDC& dc, const GdiFont& font, double x, double y, UINT align,
              std::string_view bytes, const INT* byteDx, int underlineChar, bool glyphs = true);

}  // namespace zwin::text
