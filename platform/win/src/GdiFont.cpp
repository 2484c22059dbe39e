// Font objects: CreateFont, the stock fonts, the Pango context they are
// measured with and the TEXTMETRIC each font answers.
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>

#include "GdiFontDetail.h"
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

// Ascent + descent of the face at a 1000-unit em, for positive (cell) heights.
double CellPerEm(const FaceChoice& choice, const LOGFONTA& lf) {
  PangoFontDescription* d = Describe(choice, lf, 1000);
  double cell = 1.15;
  if (PangoFont* f = pango_context_load_font(Context(), d)) {
    PangoFontMetrics* fm = pango_font_get_metrics(f, nullptr);
    cell = (pango_font_metrics_get_ascent(fm) + pango_font_metrics_get_descent(fm)) /
           static_cast<double>(PANGO_SCALE) / 1000.0;
    pango_font_metrics_unref(fm);
    g_object_unref(f);
  }
  pango_font_description_free(d);
  return cell > 0.1 ? cell : 1.15;
}

int AdvanceOf(PangoFontDescription* d, const char* utf8) {
  PangoLayout* layout = pango_layout_new(Context());
  pango_layout_set_font_description(layout, d);
  pango_layout_set_text(layout, utf8, -1);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return PangoPx(logical.width);
}

void ComputeMetrics(GdiFont& f) {
  const LOGFONTA& lf = f.lf;
  LONG h = lf.lfHeight == 0 ? 16 : lf.lfHeight;
  int em = h < 0 ? static_cast<int>(-h) : std::max(1, static_cast<int>(std::lround(h / CellPerEm(f.choice, lf))));
  f.m.emPx = em;
  f.desc = Describe(f.choice, lf, em);

  TEXTMETRICA& tm = f.m.tm;
  int ascent = em, descent = 0;
  if (PangoFont* pf = pango_context_load_font(Context(), f.desc)) {
    PangoFontMetrics* fm = pango_font_get_metrics(pf, nullptr);
    ascent = (pango_font_metrics_get_ascent(fm) + PANGO_SCALE - 1) / PANGO_SCALE;
    descent = (pango_font_metrics_get_descent(fm) + PANGO_SCALE - 1) / PANGO_SCALE;
    f.m.underlinePos = -pango_font_metrics_get_underline_position(fm) / double(PANGO_SCALE);
    f.m.underlineThick = std::max(1.0, pango_font_metrics_get_underline_thickness(fm) / double(PANGO_SCALE));
    f.m.strikePos = pango_font_metrics_get_strikethrough_position(fm) / double(PANGO_SCALE);
    f.m.strikeThick = std::max(1.0, pango_font_metrics_get_strikethrough_thickness(fm) / double(PANGO_SCALE));
    int lineHeight = PangoPx(pango_font_metrics_get_height(fm));
    tm.tmExternalLeading = std::max(0, lineHeight - ascent - descent);
    pango_font_metrics_unref(fm);
    g_object_unref(pf);
  }
  // A cell height asks for exactly that many rows.
  if (h > 0 && ascent < h) descent = h - ascent;
  tm.tmHeight = ascent + descent;
  tm.tmAscent = ascent;
  tm.tmDescent = descent;
  tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - em);

  int han = AdvanceOf(f.desc, "\xE5\x9C\x8B");  // U+570B
  int wide = std::max(AdvanceOf(f.desc, "W"), AdvanceOf(f.desc, "M"));
  int natural;
  if (f.choice.cjk) {
    natural = (han + 1) / 2;  // one byte cell: half a Chinese character
    tm.tmMaxCharWidth = std::max(han, wide);
  } else {
    PangoFontMetrics* fm = pango_context_get_metrics(Context(), f.desc, nullptr);
    natural = std::max(1, PangoPx(pango_font_metrics_get_approximate_char_width(fm)));
    pango_font_metrics_unref(fm);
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
}
// The LOGFONT's bytes, nothing of the face buffer after its end.
std::string MeasureKey(const LOGFONTA& lf) {
  LOGFONTA k = lf;
  const size_t len = strnlen(k.lfFaceName, LF_FACESIZE);
  std::memset(k.lfFaceName + len, 0, LF_FACESIZE - len);
  return std::string(reinterpret_cast<const char*>(&k), sizeof k);
}

}  // namespace

constinit std::mutex gTextLock;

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

std::shared_ptr<GdiFont> MakeFont(const LOGFONTA& in) {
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
  std::lock_guard<std::mutex> lock(TextLock());
  const std::string key = MeasureKey(f->lf);
  auto it = Measured().find(key);
  if (it != Measured().end()) {
    f->choice = it->second.choice;
    f->desc = pango_font_description_copy(it->second.desc);
    f->m = it->second.m;
    f->scaleX = it->second.scaleX;
    return f;
  }
  f->choice = MapFace(face, in.lfCharSet, in.lfPitchAndFamily);
  ComputeMetrics(*f);
  if (Measured().size() >= 4096) ForgetMeasured();  // a program making endless sizes stays bounded
  Measured()[key] = MeasuredFont{f->choice, pango_font_description_copy(f->desc), f->m, f->scaleX};
  return f;
}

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
    LOGFONTA lf{};
    lf.lfHeight = s.height;
    lf.lfWeight = s.weight;
    lf.lfCharSet = s.charSet;
    lf.lfPitchAndFamily = s.pitch;
    std::strncpy(lf.lfFaceName, s.face, LF_FACESIZE - 1);
    auto f = text::MakeFont(lf);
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
