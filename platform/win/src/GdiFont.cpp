// Font objects: CreateFont, the stock fonts, the Pango context they are
// measured with and the TEXTMETRIC each font answers.
#include <hb-ot.h>
#include <pthread.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <unordered_map>

#include "GdiFontDetail.h"
#include "Scheduling.h"
#include "zwin/FontPrepare.h"
#include "zwin/Utf8.h"
#include "errhandlingapi.h"
#include "winerror.h"

namespace zwin::text {
namespace {

PangoFontMap* fontMap = nullptr;
PangoContext* context = nullptr;
std::atomic<uint64_t> nextUid{1};

int PangoPx(int units) { return (units + PANGO_SCALE / 2) / PANGO_SCALE; }

PangoFontDescription* Describe(const FaceChoice& choice, const LOGFONTA& lf, int emPx) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, choice.family.c_str());
  int w = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
  pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(w, 100, 1000)));
  pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(d, static_cast<double>(emPx) * PANGO_SCALE);
  return d;
}

// The figures pango_font_get_metrics gives, from the face where it is
// fontconfig's.
FaceFigures FontFigures(PangoFont* pf) {
  FaceFigures ff;
  if (FaceMetrics(pf, ff)) return ff;
  PangoFontMetrics* fm = pango_font_get_metrics(pf, nullptr);
  ff.ascent = pango_font_metrics_get_ascent(fm);
  ff.descent = pango_font_metrics_get_descent(fm);
  ff.height = pango_font_metrics_get_height(fm);
  ff.underlinePosition = pango_font_metrics_get_underline_position(fm);
  ff.underlineThickness = pango_font_metrics_get_underline_thickness(fm);
  ff.strikethroughPosition = pango_font_metrics_get_strikethrough_position(fm);
  ff.strikethroughThickness = pango_font_metrics_get_strikethrough_thickness(fm);
  pango_font_metrics_unref(fm);
  return ff;
}

// Ascent + descent of the face at a 1000-unit em, for positive (cell) heights.
double CellPerEm(const FaceChoice& choice, const LOGFONTA& lf) {
  PangoFontDescription* d = Describe(choice, lf, 1000);
  double cell = 1.15;
  if (PangoFont* f = pango_context_load_font(Context(), d)) {
    // From the face alone: Pango's metrics would lay a sample text out at
    // 1000 px for their average widths.
    const FaceFigures ff = FontFigures(f);
    cell = (ff.ascent + ff.descent) / static_cast<double>(PANGO_SCALE) / 1000.0;
    g_object_unref(f);
  }
  pango_font_description_free(d);
  return cell > 0.1 ? cell : 1.15;
}

int AdvanceOf(PangoFontDescription* d, const char* utf8) { return PangoPx(ShapedWidth(d, utf8)); }

// What Pango answers for a face, weight, slant and height. LOGFONTs that
// differ only in what Pango is not told (character set, quality, underline,
// another Windows name of the face) measure alike, and a start makes many
// such: each is measured through Pango once. Guarded by TextLock.
struct PangoMeasure {
  int em = 16;
  PangoFontDescription* desc = nullptr;  // owned
  bool loaded = false;                   // the font loaded: the metrics below are its
  int ascent = 0, descent = 0, lineHeight = 0;
  double underlinePos = 1, underlineThick = 1, strikePos = 4, strikeThick = 1;
  int han = 0, wide = 0, natural = 0;  // natural: the context's average width (faces that are not CJK)
};
std::map<std::string, PangoMeasure>& PangoMeasures() {
  static std::map<std::string, PangoMeasure> measures;
  return measures;
}
void ForgetPangoMeasures() {
  for (auto& [key, pm] : PangoMeasures()) pango_font_description_free(pm.desc);
  PangoMeasures().clear();
}
// Everything MeasureWithPango reads.
std::string PangoKey(const FaceChoice& choice, const LOGFONTA& lf) {
  const LONG values[] = {lf.lfHeight, lf.lfWeight, lf.lfItalic ? 1 : 0, choice.cjk ? 1 : 0};
  std::string key(reinterpret_cast<const char*>(values), sizeof values);
  return key + choice.family;
}

}  // namespace

int ShapedWidth(PangoFontDescription* d, const char* utf8) {
  int width = 0;
  ShapeItems(d, utf8, static_cast<int>(std::strlen(utf8)), ContextShapeFlags(),
             [&](PangoItem*, PangoGlyphString* glyphs) { width += pango_glyph_string_get_width(glyphs); });
  return width;
}

int AverageCharWidth(PangoFontDescription* d) {
  const char* sample = pango_language_get_sample_string(pango_context_get_language(Context()));
  long cells = 0;
  for (const char* p = sample; *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    cells += g_unichar_iszerowidth(c) ? 0 : g_unichar_iswide(c) ? 2 : 1;
  }
  if (cells <= 0) return 0;
  int width = 0;  // unrounded, as the context's metrics shape the sample
  ShapeItems(d, sample, static_cast<int>(std::strlen(sample)), PANGO_SHAPE_NONE,
             [&](PangoItem*, PangoGlyphString* glyphs) { width += pango_glyph_string_get_width(glyphs); });
  return static_cast<int>(width / cells);
}

// The figures of pango_font_get_metrics that come from the face alone, as
// Pango makes them, without the sample text it lays out for the average
// widths: that layout loads some fifty glyphs per size.
bool FaceMetrics(PangoFont* font, FaceFigures& out) {
  if (!PANGO_IS_FC_FONT(font)) return false;
  hb_font_t* hb = pango_font_get_hb_font(font);
  if (!hb) return false;
  hb_font_extents_t ext{};
  hb_font_get_extents_for_direction(hb, HB_DIRECTION_LTR, &ext);
  FcMatrix* m = nullptr;
  const bool transform =
      FcPatternGetMatrix(pango_fc_font_get_pattern(PANGO_FC_FONT(font)), FC_MATRIX, 0, &m) == FcResultMatch &&
      (m->xx != 1 || m->xy != 0 || m->yx != 0 || m->yy != 1);
  if (transform) {
    out.descent = static_cast<int>(-ext.descender * m->yy);
    out.ascent = static_cast<int>(ext.ascender * m->yy);
    out.height = static_cast<int>((ext.ascender - ext.descender + ext.line_gap) * m->yy);
  } else {
    out.descent = -ext.descender;
    out.ascent = ext.ascender;
    out.height = ext.ascender - ext.descender + ext.line_gap;
  }
  auto position = [&](hb_ot_metrics_tag_t tag, int fallback) {
    hb_position_t v = 0;
    return hb_ot_metrics_get_position(hb, tag, &v) && v != 0 ? static_cast<int>(v) : fallback;
  };
  out.underlineThickness = position(HB_OT_METRICS_TAG_UNDERLINE_SIZE, PANGO_SCALE);
  out.underlinePosition = position(HB_OT_METRICS_TAG_UNDERLINE_OFFSET, -PANGO_SCALE);
  out.strikethroughThickness = position(HB_OT_METRICS_TAG_STRIKEOUT_SIZE, PANGO_SCALE);
  out.strikethroughPosition = position(HB_OT_METRICS_TAG_STRIKEOUT_OFFSET, out.ascent / 2);
  // Hinted metrics make the heights whole pixels, rounded up.
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_scaled_font_get_font_options(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)), opts);
  const bool hinted = cairo_font_options_get_hint_metrics(opts) != CAIRO_HINT_METRICS_OFF;
  cairo_font_options_destroy(opts);
  if (hinted)
    for (int* v : {&out.ascent, &out.descent, &out.height}) *v = PANGO_PIXELS_CEIL(*v) * PANGO_SCALE;
  return true;
}

namespace {

// Measuring a face through Pango, in steps: run calls each in order under
// TextLock (at once, or, for the font thread, each under the lock taken
// anew: a window's text call then waits for one step, not a whole font).
template <class Run>
void MeasureWithPangoSteps(const FaceChoice& choice, const LOGFONTA& lf, PangoMeasure& pm, Run&& run) {
  run([&] {
    LONG h = lf.lfHeight == 0 ? 16 : lf.lfHeight;
    pm.em = h < 0 ? static_cast<int>(-h) : std::max(1, static_cast<int>(std::lround(h / CellPerEm(choice, lf))));
    pm.desc = Describe(choice, lf, pm.em);
    if (PangoFont* pf = pango_context_load_font(Context(), pm.desc)) {
      pm.loaded = true;
      const FaceFigures ff = FontFigures(pf);
      pm.ascent = (ff.ascent + PANGO_SCALE - 1) / PANGO_SCALE;
      pm.descent = (ff.descent + PANGO_SCALE - 1) / PANGO_SCALE;
      pm.underlinePos = -ff.underlinePosition / double(PANGO_SCALE);
      pm.underlineThick = std::max(1.0, ff.underlineThickness / double(PANGO_SCALE));
      pm.strikePos = ff.strikethroughPosition / double(PANGO_SCALE);
      pm.strikeThick = std::max(1.0, ff.strikethroughThickness / double(PANGO_SCALE));
      pm.lineHeight = PangoPx(ff.height);
      g_object_unref(pf);
    }
  });
  run([&] { pm.han = AdvanceOf(pm.desc, "\xE5\x9C\x8B"); });  // U+570B
  run([&] { pm.wide = std::max(AdvanceOf(pm.desc, "W"), AdvanceOf(pm.desc, "M")); });
  if (!choice.cjk)
    run([&] {
      pm.natural = std::max(1, PangoPx(AverageCharWidth(pm.desc)));
    });
}

// Bumped by FontSetChanged: a measure begun before it is not kept. Guarded by TextLock.
unsigned fontSetGeneration = 0;
// The Pango measure the font thread is making ("" for none), and the signal
// that it is kept. Guarded by TextLock.
std::string aheadKey;
std::condition_variable_any aheadDone;
int measuredAtUse = 0;  // Pango measures made by the threads that use the fonts

const PangoMeasure& PangoMeasureOf(const FaceChoice& choice, const LOGFONTA& lf) {
  const std::string key = PangoKey(choice, lf);
  auto it = PangoMeasures().find(key);
  if (it != PangoMeasures().end()) return it->second;
  if (PangoMeasures().size() >= 4096) ForgetPangoMeasures();  // bounded as the LOGFONT cache is
  PangoMeasure& pm = PangoMeasures()[key];
  ++measuredAtUse;
  MeasureWithPangoSteps(choice, lf, pm, [](auto&& step) { step(); });
  return pm;
}

void ComputeMetrics(GdiFont& f) {
  const LOGFONTA& lf = f.lf;
  const LONG h = lf.lfHeight == 0 ? 16 : lf.lfHeight;
  const PangoMeasure& pm = PangoMeasureOf(f.choice, lf);
  const int em = pm.em;
  f.m.emPx = em;
  f.desc = pango_font_description_copy(pm.desc);

  TEXTMETRICA& tm = f.m.tm;
  int ascent = em, descent = 0;
  if (pm.loaded) {
    ascent = pm.ascent;
    descent = pm.descent;
    f.m.underlinePos = pm.underlinePos;
    f.m.underlineThick = pm.underlineThick;
    f.m.strikePos = pm.strikePos;
    f.m.strikeThick = pm.strikeThick;
    tm.tmExternalLeading = std::max(0, pm.lineHeight - ascent - descent);
  }
  // A cell height asks for exactly that many rows.
  if (h > 0 && ascent < h) descent = h - ascent;
  tm.tmHeight = ascent + descent;
  tm.tmAscent = ascent;
  tm.tmDescent = descent;
  tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - em);

  const int han = pm.han, wide = pm.wide;
  int natural;
  if (f.choice.cjk) {
    natural = (han + 1) / 2;  // one byte cell: half a Chinese character
    tm.tmMaxCharWidth = std::max(han, wide);
  } else {
    natural = pm.natural;
    tm.tmMaxCharWidth = wide;
  }
  if (lf.lfWidth > 0 && natural > 0) {
    f.scaleX = static_cast<double>(lf.lfWidth) / natural;
    tm.tmAveCharWidth = lf.lfWidth;
    tm.tmMaxCharWidth = static_cast<LONG>(std::lround(tm.tmMaxCharWidth * f.scaleX));
  } else {
    tm.tmAveCharWidth = natural;
  }
  tm.tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  // TMPF_FIXED_PITCH set means variable pitch, as on Windows.
  tm.tmPitchAndFamily = static_cast<BYTE>((f.choice.mono ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                          TMPF_TRUETYPE | f.choice.ffFamily);
  BYTE cs = lf.lfCharSet;
  if (cs == DEFAULT_CHARSET) cs = f.choice.cjk ? CHINESEBIG5_CHARSET : ANSI_CHARSET;
  tm.tmCharSet = cs;
}

// What measuring a LOGFONT gives; fonts of one LOGFONT measure alike, and a
// grid that makes the same font for each of its rows would otherwise measure
// it through Pango every time. Guarded by TextLock.
struct MeasuredFont {
  FaceChoice choice;
  PangoFontDescription* desc = nullptr;  // owned
  FontMetrics m;
  double scaleX = 1;
};
std::map<std::string, MeasuredFont>& Measured() {
  static std::map<std::string, MeasuredFont> measured;
  return measured;
}
void ForgetMeasured() {
  for (auto& [key, mf] : Measured()) pango_font_description_free(mf.desc);
  Measured().clear();
  ForgetPangoMeasures();
}
// The LOGFONT's bytes, nothing of the face buffer after its end.
std::string MeasureKey(const LOGFONTA& lf) {
  LOGFONTA k = lf;
  const size_t len = strnlen(k.lfFaceName, LF_FACESIZE);
  std::memset(k.lfFaceName + len, 0, LF_FACESIZE - len);
  return std::string(reinterpret_cast<const char*>(&k), sizeof k);
}

}  // namespace

constinit TextMutex gTextLock;

PangoContext* Context() {
  if (!context) {
    fontMap = pango_cairo_font_map_new();
    context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(context, opts);
    cairo_font_options_destroy(opts);
    // Han characters take the Traditional forms when a fallback face is chosen.
    pango_context_set_language(context, pango_language_from_string("zh-tw"));
  }
  return context;
}

void FontSetChanged() {
  ++fontSetGeneration;
  ForgetInstalledFamilies();
  ForgetMeasured();
  ClearLayoutCache();
  // A new font map reads fontconfig's face list afresh; shaped texts already
  // made keep their own references to the faces they use.
  if (context) g_object_unref(context);
  if (fontMap) g_object_unref(fontMap);
  context = nullptr;
  fontMap = nullptr;
}

GdiFont::~GdiFont() {
  if (desc) pango_font_description_free(desc);
}

int GdiFont::GetObjectData(int cb, void* buf) const {
  if (!buf) return sizeof(LOGFONTA);
  int n = std::min<int>(cb, sizeof(LOGFONTA));
  if (n <= 0) return 0;
  std::memcpy(buf, &lf, n);
  return n;
}

namespace {

void MeasureAhead(GdiFont& f);

std::shared_ptr<GdiFont> MakeFontAs(const LOGFONTA& in, bool bAhead) {
  auto f = std::make_shared<GdiFont>();
  f->lf = in;
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  // Never keep half a double-byte character where the name was cut.
  char* name = f->lf.lfFaceName;
  size_t len = strnlen(name, LF_FACESIZE - 1);
  for (size_t i = 0; i < len;) {
    if (static_cast<unsigned char>(name[i]) < 0x81) {
      ++i;
    } else if (i + 1 >= len) {
      name[i] = 0;
      break;
    } else {
      i += 2;
    }
  }
  std::string_view face(f->lf.lfFaceName);
  f->face = face.empty() ? DefaultFaceName(in.lfCharSet, in.lfPitchAndFamily) : std::string(face);
  f->uid = nextUid++;
  f->angle = (in.lfEscapement % 3600) * M_PI / 1800.0;
  if (bAhead) MeasureAhead(*f);
  return f;
}

}  // namespace

void MeasureLocked(GdiFont& f) {
  if (f.measured.load(std::memory_order_relaxed)) return;
  const std::string key = MeasureKey(f.lf);
  auto it = Measured().find(key);
  if (it != Measured().end()) {
    f.choice = it->second.choice;
    f.desc = pango_font_description_copy(it->second.desc);
    f.m = it->second.m;
    f.scaleX = it->second.scaleX;
  } else {
    // The face the caller named: an empty one picks the character set's default.
    f.choice = MapFace(f.lf.lfFaceName, f.lf.lfCharSet, f.lf.lfPitchAndFamily);
    ComputeMetrics(f);
    if (Measured().size() >= 4096) ForgetMeasured();  // a program making endless sizes stays bounded
    Measured()[key] = MeasuredFont{f.choice, pango_font_description_copy(f.desc), f.m, f.scaleX};
  }
  f.measured.store(true, std::memory_order_release);
}

void MeasureSlow(GdiFont& f) {
  std::unique_lock<TextMutex> lock(TextLock());
  if (!aheadKey.empty() && !f.measured.load(std::memory_order_relaxed) && !Measured().count(MeasureKey(f.lf))) {
    // The font thread is measuring this face now: its measure is waited
    // for, not made a second time (the lock is free meanwhile).
    const std::string key = PangoKey(MapFace(f.lf.lfFaceName, f.lf.lfCharSet, f.lf.lfPitchAndFamily), f.lf);
    aheadDone.wait(lock, [&] { return aheadKey != key; });
  }
  MeasureLocked(f);
}

bool MeasuringAhead() { return !aheadKey.empty(); }
int PangoMeasuresMadeAtUse() { return measuredAtUse; }

namespace {

// One step of the font thread's work under the lock, taken behind every
// thread that waits for it.
template <class F>
void AheadStep(F&& step) {
  TextLock().LockBehindWaiters();
  std::unique_lock<TextMutex> lock(TextLock(), std::adopt_lock);
  step();
}

// MeasureLocked's work, step by step: the face chosen, then Pango's figures
// of it into a measure of its own, kept once complete (unless another thread
// kept one first, or the font set changed meanwhile); the last step makes
// the font's figures from it as MeasureLocked does.
void MeasureAhead(GdiFont& f) {
  FaceChoice choice;
  std::string key;
  unsigned generation = 0;
  bool done = false;
  AheadStep([&] {
    if (!Measured().count(MeasureKey(f.lf))) {
      choice = MapFace(f.lf.lfFaceName, f.lf.lfCharSet, f.lf.lfPitchAndFamily);
      key = PangoKey(choice, f.lf);
      generation = fontSetGeneration;
      if (!PangoMeasures().count(key)) {
        aheadKey = key;  // Pango's figures are measured below, step by step
        return;
      }
    }
    MeasureLocked(f);
    done = true;
  });
  if (done) return;
  PangoMeasure pm;
  MeasureWithPangoSteps(choice, f.lf, pm, [](auto&& step) { AheadStep(step); });
  AheadStep([&] {
    if (generation == fontSetGeneration && !PangoMeasures().count(key)) {
      if (PangoMeasures().size() >= 4096) ForgetPangoMeasures();
      PangoMeasures().emplace(key, pm);  // the map owns its description from here
    } else {
      pango_font_description_free(pm.desc);
    }
    aheadKey.clear();
    aheadDone.notify_all();
    MeasureLocked(f);
  });
}

}  // namespace

std::shared_ptr<GdiFont> MakeFont(const LOGFONTA& in) { return MakeFontAs(in, false); }
std::shared_ptr<GdiFont> MakeFontAhead(const LOGFONTA& in) { return MakeFontAs(in, true); }

namespace {

// Loads the glyphs of a UTF-8 text in the description's face, and given a
// surface also draws them once on it, off screen: the glyph images a
// window's drawing takes are then in the cache too.
void LoadGlyphsOf(const PangoFontDescription* desc, const std::string& utf8, cairo_surface_t* drawOn) {
  if (utf8.empty() || !desc) return;
  cairo_scaled_font_t* scaled = nullptr;
  {
    TextLock().LockBehindWaiters();
    std::unique_lock<TextMutex> lock(TextLock(), std::adopt_lock);
    // The face the font's texts are shaped in: the context's first choice.
    if (PangoFont* pf = pango_context_load_font(Context(), desc)) {
      if (PANGO_IS_CAIRO_FONT(pf))
        if (cairo_scaled_font_t* s = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(pf)))
          scaled = cairo_scaled_font_reference(s);
      g_object_unref(pf);
    }
  }
  if (!scaled) return;
  // Outside the lock: cairo guards its scaled fonts' glyph caches itself,
  // and a glyph's figures and image are the same whichever thread loads
  // it. A few characters a call: cairo holds the font's own lock for the
  // whole call, and a window shaping in the same font meanwhile waits for it.
  constexpr size_t kCharsPerCall = 8;
  for (size_t at = 0; at < utf8.size();) {
    size_t end = at;
    for (size_t n = 0; end < utf8.size() && n < kCharsPerCall; ++n) {
      ++end;
      while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    }
    cairo_glyph_t* glyphs = nullptr;
    int n = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.data() + at, static_cast<int>(end - at), &glyphs, &n,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        n > 0) {
      cairo_text_extents_t ext;
      cairo_scaled_font_glyph_extents(scaled, glyphs, n, &ext);
      if (drawOn && cairo_surface_status(drawOn) == CAIRO_STATUS_SUCCESS) {
        // Every glyph at one point well inside: a glyph drawn outside the
        // surface would be skipped before its image is made.
        for (int i = 0; i < n; ++i) glyphs[i] = cairo_glyph_t{glyphs[i].index, 32, 80};
        cairo_t* cr = cairo_create(drawOn);
        cairo_set_scaled_font(cr, scaled);
        cairo_show_glyphs(cr, glyphs, n);
        cairo_destroy(cr);
      }
    }
    cairo_glyph_free(glyphs);
    at = end;
  }
  cairo_scaled_font_destroy(scaled);
}

// What one start shaped, by font object (its face's description taken
// once). Guarded by TextLock.
struct RecordedFont {
  std::string desc;
  std::set<gunichar> chars;
};
std::unordered_map<uint64_t, RecordedFont>& RecordedFonts() {
  static auto* fonts = new std::unordered_map<uint64_t, RecordedFont>;
  return *fonts;
}
// Bounds of a record, and of what a start reads back.
constexpr size_t kRecordedFaces = 64, kRecordedChars = 4096, kRecordedFontObjects = 4096;

// The faces and characters of a record; lines that are not "description,
// tab, UTF-8 characters" are left out.
std::vector<std::pair<std::string, std::string>> ReadRecorded(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!text.empty() && out.size() < kRecordedFaces) {
    const size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    const size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string_view::npos) continue;
    std::string desc(line.substr(0, tab)), chars(line.substr(tab + 1));
    if (chars.empty() || chars.size() > kRecordedChars * 4 || !g_utf8_validate(desc.data(), desc.size(), nullptr) ||
        !g_utf8_validate(chars.data(), chars.size(), nullptr))
      continue;
    out.emplace_back(std::move(desc), std::move(chars));
  }
  return out;
}

std::string DescText(const PangoFontDescription* desc) {
  char* d = pango_font_description_to_string(desc);
  std::string out = d ? d : "";
  g_free(d);
  return out;
}

}  // namespace

std::atomic<bool> gRecordingGlyphs{false};

void NoteShaped(const GdiFont& font, const std::string& utf8) {
  if (!font.desc) return;
  auto& fonts = RecordedFonts();
  auto it = fonts.find(font.uid);
  if (it == fonts.end()) {
    if (fonts.size() >= kRecordedFontObjects) return;
    it = fonts.emplace(font.uid, RecordedFont{DescText(font.desc), {}}).first;
  }
  std::set<gunichar>& chars = it->second.chars;
  for (const char* p = utf8.c_str(); *p && chars.size() < kRecordedChars; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (c > 0x20) chars.insert(c);
  }
}

void LoadGlyphsAhead(const GdiFont& font, const std::string& utf8) { LoadGlyphsOf(font.desc, utf8, nullptr); }

std::shared_ptr<GdiFont> DcFont(const GdiDC& dc) {
  // Only font objects carry OBJ_FONT, so no dynamic cast on every text call.
  std::shared_ptr<GdiObject> o = dc.st.font ? dc.st.fontObject : nullptr;
  if (!o) o = LookupGdi(dc.st.font);
  if (!o || o->Type() != OBJ_FONT) o = LookupGdi(GetStockFont(SYSTEM_FONT));
  return o && o->Type() == OBJ_FONT ? std::static_pointer_cast<GdiFont>(o) : nullptr;
}

}  // namespace zwin::text

namespace zwin {

// The stock fonts of a Traditional Chinese Windows.
HGDIOBJ GetStockFont(int index) {
  struct Stock {
    int index;
    LONG height;
    LONG weight;
    BYTE charSet;
    BYTE pitch;
    const char* face;
  };
  static const Stock kStock[] = {
      {OEM_FIXED_FONT, 12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal"},
      {ANSI_FIXED_FONT, 12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"},
      {ANSI_VAR_FONT, 12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"},
      {SYSTEM_FONT, 16, FW_BOLD, CHINESEBIG5_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"},
      {DEVICE_DEFAULT_FONT, 16, FW_NORMAL, CHINESEBIG5_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"},
      {SYSTEM_FIXED_FONT, 16, FW_NORMAL, CHINESEBIG5_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys"},
      {DEFAULT_GUI_FONT, -12, FW_NORMAL, CHINESEBIG5_CHARSET, VARIABLE_PITCH | FF_SWISS, "新細明體"},
  };
  static std::mutex m;
  static std::map<int, HGDIOBJ> made;
  std::lock_guard<std::mutex> lock(m);
  if (auto it = made.find(index); it != made.end()) return it->second;
  for (const Stock& s : kStock) {
    if (s.index != index) continue;
    auto f = text::MakeFont(Logfont(s.face, s.height, s.weight, s.charSet, s.pitch));
    f->stock = true;
    HGDIOBJ h = AllocGdiHandle(f);
    made[index] = h;
    return h;
  }
  return nullptr;
}

}  // namespace zwin

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
  if (!lplf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HFONT>(zwin::AllocGdiHandle(zwin::text::MakeFont(*lplf)));
}

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                         DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  LOGFONTA lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = bItalic ? 1 : 0;
  lf.lfUnderline = bUnderline ? 1 : 0;
  lf.lfStrikeOut = bStrikeOut ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

namespace zwin {

LOGFONTA Logfont(const char* face, LONG height, LONG weight, BYTE charSet, BYTE pitchAndFamily) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charSet;
  lf.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

void StartRecordingGlyphs() {
  std::lock_guard<text::TextMutex> lock(text::TextLock());
  text::RecordedFonts().clear();
  text::gRecordingGlyphs.store(true, std::memory_order_relaxed);
}

std::string TakeRecordedGlyphs() {
  std::map<std::string, std::set<gunichar>> byFace;
  {
    std::lock_guard<text::TextMutex> lock(text::TextLock());
    text::gRecordingGlyphs.store(false, std::memory_order_relaxed);
    for (auto& [uid, font] : text::RecordedFonts()) byFace[font.desc].insert(font.chars.begin(), font.chars.end());
    text::RecordedFonts().clear();
  }
  std::string out;
  size_t faces = 0;
  for (const auto& [desc, chars] : byFace) {
    // A description that cannot stand on one line of the record is left out.
    if (chars.empty() || desc.empty() || desc.find_first_of("\t\n") != std::string::npos) continue;
    if (faces++ == text::kRecordedFaces) break;
    out += desc;
    out += '\t';
    for (gunichar c : chars) {
      char buf[8];
      out.append(buf, g_unichar_to_utf8(c, buf));
    }
    out += '\n';
  }
  return out;
}

namespace {

// The recorded faces the font thread hands the glyph thread as their fonts
// are measured; closed once every font is (or the preparer stops).
struct GlyphQueue {
  std::mutex lock;
  std::condition_variable ready;
  std::deque<std::pair<std::string, std::string>> faces;  // description, characters
  bool closed = false;
  void Push(std::pair<std::string, std::string> face) {
    std::lock_guard<std::mutex> hold(lock);
    faces.push_back(std::move(face));
    ready.notify_one();
  }
  void Close() {
    std::lock_guard<std::mutex> hold(lock);
    closed = true;
    ready.notify_one();
  }
  bool Pop(std::pair<std::string, std::string>& face) {
    std::unique_lock<std::mutex> hold(lock);
    ready.wait(hold, [this] { return closed || !faces.empty(); });
    if (faces.empty()) return false;
    face = std::move(faces.front());
    faces.pop_front();
    return true;
  }
};

}  // namespace

FontPreparer::FontPreparer(std::vector<LOGFONTA> fonts, std::string_view glyphs, std::vector<std::string> texts,
                           std::string_view recorded) {
  texts.resize(fonts.size());
  for (std::string& t : texts) t = ToUtf8(t);
  auto pending = text::ReadRecorded(recorded);
  std::shared_ptr<GlyphQueue> queue;
  if (!pending.empty()) {
    try {
      queue = std::make_shared<GlyphQueue>();
      m_glyphThread = std::thread([this, queue] {
        TakeShortTurns();  // the window thread waits for the glyph cache's locks it takes
        std::pair<std::string, std::string> face;
        cairo_surface_t* offscreen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128);
        while (!m_stop.load() && queue->Pop(face)) {
          PangoFontDescription* desc = pango_font_description_from_string(face.first.c_str());
          text::LoadGlyphsOf(desc, face.second, offscreen);
          pango_font_description_free(desc);
        }
        cairo_surface_destroy(offscreen);
      });
      pthread_setname_np(m_glyphThread.native_handle(), "zeph glyphs");
    } catch (const std::system_error&) {
      queue.reset();  // no thread: the recorded glyphs load at their first use
    }
  }
  try {
    m_thread = std::thread([this, fonts = std::move(fonts), utf8 = ToUtf8(glyphs), texts = std::move(texts),
                            pending = std::move(pending), queue]() mutable {
      TakeShortTurns();  // the window thread waits for the text lock it holds
      struct CloseAtEnd {
        GlyphQueue* q;
        ~CloseAtEnd() {
          if (q) q->Close();
        }
      } closeAtEnd{queue.get()};
      std::vector<std::shared_ptr<text::GdiFont>> made;
      for (const LOGFONTA& lf : fonts) {
        if (m_stop.load()) return;
        made.push_back(text::MakeFontAhead(lf));
        // The recorded glyphs of this font's face go to the glyph thread now.
        if (queue && made.back()->desc) {
          const std::string desc = text::DescText(made.back()->desc);
          for (auto it = pending.begin(); it != pending.end();)
            if (it->first == desc) {
              queue->Push(std::move(*it));
              it = pending.erase(it);
            } else {
              ++it;
            }
        }
      }
      // The recorded faces no font here names: made by the first windows.
      if (queue)
        for (auto& face : pending) queue->Push(std::move(face));
      // Then their glyphs: every font measured first, as the first window
      // needs them all before any of their glyphs; the glyphs every font
      // draws before those of one font's own texts.
      for (const auto& f : made) {
        if (m_stop.load()) return;
        text::LoadGlyphsAhead(*f, utf8);
      }
      for (size_t i = 0; i < made.size(); ++i) {
        if (m_stop.load()) return;
        text::LoadGlyphsAhead(*made[i], texts[i]);
      }
    });
    // Named for the debugger and for the start's checks of which threads run when.
    pthread_setname_np(m_thread.native_handle(), "zeph fonts");
  } catch (const std::system_error&) {
    // No thread: each font is measured at its first use, as without one.
    if (queue) queue->Close();
  }
}

FontPreparer::~FontPreparer() {
  m_stop.store(true);
  Finish();
}

void FontPreparer::Finish() {
  if (m_thread.joinable()) m_thread.join();
  if (m_glyphThread.joinable()) m_glyphThread.join();
}

}  // namespace zwin
