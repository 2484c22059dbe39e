// Fonts measured once per face, weight, slant and height: a font whose
// LOGFONT differs only in what Pango is not told gets the measures of the
// one made before it, and they must be exactly what measuring it alone gives.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../../platform/win/src/GdiFontDetail.h"
#include "zwin/FontPrepare.h"

namespace {

struct Spec {
  const char* face;
  LONG height, width, weight;
  BYTE italic, underline, charSet, pitch, quality;
};

LOGFONTA Logfont(const Spec& s) {
  LOGFONTA lf{};
  std::strncpy(lf.lfFaceName, s.face, LF_FACESIZE - 1);
  lf.lfHeight = s.height;
  lf.lfWidth = s.width;
  lf.lfWeight = s.weight;
  lf.lfItalic = s.italic;
  lf.lfUnderline = s.underline;
  lf.lfCharSet = s.charSet;
  lf.lfPitchAndFamily = s.pitch;
  lf.lfQuality = s.quality;
  return lf;
}

void ForgetAllFonts() {
  std::lock_guard lock(zwin::text::TextLock());
  zwin::text::FontSetChanged();
}

// The installed families the face table resolves to, each once.
std::vector<std::string> TableFamilies() {
  std::vector<std::string> families;
  for (const zwin::text::TableFace& f : zwin::text::TableFaces())
    if (std::find(families.begin(), families.end(), f.choice.family) == families.end())
      families.push_back(f.choice.family);
  return families;
}

PangoFontDescription* Describe(const std::string& family, int px, PangoWeight weight, PangoStyle style) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, family.c_str());
  pango_font_description_set_weight(d, weight);
  pango_font_description_set_style(d, style);
  pango_font_description_set_absolute_size(d, px * PANGO_SCALE);
  return d;
}

void ExpectSameMeasures(const zwin::text::GdiFont& a, const zwin::text::GdiFont& b, int i) {
  EXPECT_EQ(std::memcmp(&a.m.tm, &b.m.tm, sizeof a.m.tm), 0) << "font " << i;
  EXPECT_EQ(a.m.emPx, b.m.emPx) << i;
  EXPECT_EQ(a.m.underlinePos, b.m.underlinePos) << i;
  EXPECT_EQ(a.m.underlineThick, b.m.underlineThick) << i;
  EXPECT_EQ(a.m.strikePos, b.m.strikePos) << i;
  EXPECT_EQ(a.m.strikeThick, b.m.strikeThick) << i;
  EXPECT_EQ(a.scaleX, b.scaleX) << i;
  EXPECT_TRUE(pango_font_description_equal(a.desc, b.desc)) << i;
}

}  // namespace

TEST(GdiFontMeasure, FontsSharingTheirPangoFaceMeasureAsEachAlone) {
  // Neighbours share face, weight, slant and height but not the rest, or
  // differ in just one of those four; positive (cell) heights, a set width
  // and a face that is not CJK take the other branches.
  const Spec specs[] = {
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -12, 0, FW_NORMAL, 0, 0, CHINESEBIG5_CHARSET, 34, 0},  // 新細明體
      {"PMingLiU", -12, 0, FW_NORMAL, 0, 0, ANSI_CHARSET, 0, 0},
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -12, 0, FW_NORMAL, 0, 1, DEFAULT_CHARSET, 0, 4},
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -12, 0, FW_BOLD, 0, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -12, 0, FW_NORMAL, 1, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -16, 0, FW_NORMAL, 0, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", 16, 0, FW_NORMAL, 0, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -16, 7, FW_NORMAL, 0, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"Arial", -12, 0, FW_NORMAL, 0, 0, ANSI_CHARSET, 0, 0},
      {"Tahoma", -12, 0, FW_NORMAL, 0, 1, DEFAULT_CHARSET, 0, 0},
      {"Arial", -12, 5, FW_NORMAL, 0, 0, ANSI_CHARSET, 0, 0},
      {"System", 16, 0, FW_BOLD, 0, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"Courier New", -13, 0, FW_NORMAL, 0, 0, ANSI_CHARSET, 0, 0},
  };
  std::vector<std::shared_ptr<zwin::text::GdiFont>> alone, together;
  for (const Spec& s : specs) {
    ForgetAllFonts();
    alone.push_back(zwin::text::MakeMeasuredFont(Logfont(s)));
  }
  ForgetAllFonts();
  for (const Spec& s : specs) together.push_back(zwin::text::MakeMeasuredFont(Logfont(s)));
  for (size_t i = 0; i < alone.size(); ++i) ExpectSameMeasures(*alone[i], *together[i], static_cast<int>(i));
  // The charset still tells the fonts apart where Windows reports it.
  EXPECT_EQ(together[1]->m.tm.tmCharSet, ANSI_CHARSET);
  EXPECT_EQ(together[0]->m.tm.tmCharSet, CHINESEBIG5_CHARSET);
  ForgetAllFonts();
}

TEST(GdiFontMeasure, FaceFiguresAreThoseOfPangosMetrics) {
  std::lock_guard lock(zwin::text::TextLock());
  const std::vector<std::string> families = TableFamilies();
  ASSERT_GE(families.size(), 3u);
  for (const std::string& family : families)
    for (int px : {8, 12, 13, 16, 20, 32, 1000})
      for (PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_MEDIUM, PANGO_WEIGHT_BOLD})
        for (PangoStyle style : {PANGO_STYLE_NORMAL, PANGO_STYLE_ITALIC}) {
          PangoFontDescription* d = Describe(family, px, weight, style);
          PangoFont* font = pango_context_load_font(zwin::text::Context(), d);
          pango_font_description_free(d);
          ASSERT_TRUE(font) << family;
          zwin::text::FaceFigures ff;
          ASSERT_TRUE(zwin::text::FaceMetrics(font, ff)) << family;
          PangoFontMetrics* fm = pango_font_get_metrics(font, nullptr);
          const std::string what = family + " " + std::to_string(px) + " " + std::to_string(weight) + " " +
                                   std::to_string(style);
          EXPECT_EQ(ff.ascent, pango_font_metrics_get_ascent(fm)) << what;
          EXPECT_EQ(ff.descent, pango_font_metrics_get_descent(fm)) << what;
          EXPECT_EQ(ff.height, pango_font_metrics_get_height(fm)) << what;
          EXPECT_EQ(ff.underlinePosition, pango_font_metrics_get_underline_position(fm)) << what;
          EXPECT_EQ(ff.underlineThickness, pango_font_metrics_get_underline_thickness(fm)) << what;
          EXPECT_EQ(ff.strikethroughPosition, pango_font_metrics_get_strikethrough_position(fm)) << what;
          EXPECT_EQ(ff.strikethroughThickness, pango_font_metrics_get_strikethrough_thickness(fm)) << what;
          pango_font_metrics_unref(fm);
          g_object_unref(font);
        }
}

TEST(GdiFontMeasure, ShapedWidthsAreThoseOfALayout) {
  std::lock_guard lock(zwin::text::TextLock());
  const std::vector<std::string> families = TableFamilies();
  // One character of each kind measured, a fallback face's (the Han one in a
  // Latin face) among them, and a kerned pair.
  const char* const texts[] = {"\xE5\x9C\x8B", "W", "M", "AV", "1\xE5\x9C\x8B"};
  for (const std::string& family : families)
    for (int px : {9, 12, 13, 16, 24, 1000})
      for (PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_BOLD})
        for (PangoStyle style : {PANGO_STYLE_NORMAL, PANGO_STYLE_ITALIC})
          for (const char* text : texts) {
            PangoFontDescription* d = Describe(family, px, weight, style);
            PangoLayout* layout = pango_layout_new(zwin::text::Context());
            pango_layout_set_font_description(layout, d);
            pango_layout_set_text(layout, text, -1);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            g_object_unref(layout);
            EXPECT_EQ(zwin::text::ShapedWidth(d, text), logical.width)
                << family << " " << px << " " << weight << " " << style << " " << text;
            pango_font_description_free(d);
          }
}

// In each edition's language and the context's own: their sample texts are
// Chinese (wide characters) or Latin.
TEST(GdiFontMeasure, AverageCharWidthsAreThoseOfPangosContextMetrics) {
  std::lock_guard lock(zwin::text::TextLock());
  PangoContext* context = zwin::text::Context();
  PangoLanguage* own = pango_context_get_language(context);
  const std::vector<std::string> families = TableFamilies();
  for (PangoLanguage* language : {own, pango_language_from_string("zh-tw"), pango_language_from_string("zh-cn"),
                                  pango_language_from_string("en")}) {
    pango_context_set_language(context, language);
    for (const std::string& family : families)
      for (int px : {8, 12, 13, 16, 20, 32, 1000})
        for (PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_MEDIUM, PANGO_WEIGHT_BOLD})
          for (PangoStyle style : {PANGO_STYLE_NORMAL, PANGO_STYLE_ITALIC}) {
            PangoFontDescription* d = Describe(family, px, weight, style);
            PangoFontMetrics* fm = pango_context_get_metrics(context, d, nullptr);
            EXPECT_EQ(zwin::text::AverageCharWidth(d), pango_font_metrics_get_approximate_char_width(fm))
                << pango_language_to_string(language) << " " << family << " " << px << " " << weight << " " << style;
            pango_font_metrics_unref(fm);
            pango_font_description_free(d);
          }
  }
  pango_context_set_language(context, own);
}

namespace {

// Two Han characters among Latin ones.
const char kDrawn[] = "Wg 12.5 \xB0\xEA\xA5\xAB";
// Han characters a window draws in one font only.
const char kOwnText[] = "\xB3\xF8\xBB\xF9\xA5\xE6\xA9\xF6";

// A line of text drawn with the font into a small white bitmap, its pixels.
std::vector<uint32_t> DrawnPixels(const LOGFONTA& lf, const char* text = kDrawn) {
  const int w = 160, h = 40;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBmp = SelectObject(dc, bmp);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  TextOutA(dc, 2, 2, text, static_cast<int>(strlen(text)));
  std::vector<uint32_t> px(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + w * h);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBmp);
  DeleteObject(bmp);
  DeleteDC(dc);
  return px;
}

}  // namespace

// Fonts measured ahead on the preparer's thread (which also makes the Pango
// context there), with the glyphs of the drawn text loaded there too (and of
// one font's own text in that font), answer and draw exactly as fonts
// measured at their first use.
TEST(GdiFontMeasure, FontsPreparedAheadAnswerAsFontsMadeAtFirstUse) {
  const Spec specs[] = {
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -12, 0, FW_NORMAL, 0, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -16, 0, FW_BOLD, 0, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"System", 16, 0, FW_BOLD, 0, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"Tahoma", -12, 0, FW_NORMAL, 0, 0, DEFAULT_CHARSET, 0, 0},
  };
  std::vector<LOGFONTA> fonts;
  for (const Spec& s : specs) fonts.push_back(Logfont(s));
  ForgetAllFonts();
  std::vector<std::shared_ptr<zwin::text::GdiFont>> atUse;
  std::vector<std::vector<uint32_t>> drawnAtUse, ownAtUse;
  for (const LOGFONTA& lf : fonts) {
    atUse.push_back(zwin::text::MakeMeasuredFont(lf));
    drawnAtUse.push_back(DrawnPixels(lf));
    ownAtUse.push_back(DrawnPixels(lf, kOwnText));
  }
  ForgetAllFonts();
  // Own texts for the first two fonts only: fewer than the fonts.
  zwin::FontPreparer(fonts, kDrawn, {kOwnText, std::string(kOwnText) + kOwnText}).Finish();
  // The preparer's context and measures are the ones used from here on.
  for (size_t i = 0; i < fonts.size(); ++i) {
    ExpectSameMeasures(*atUse[i], *zwin::text::MakeMeasuredFont(fonts[i]), static_cast<int>(i));
    EXPECT_EQ(DrawnPixels(fonts[i]), drawnAtUse[i]) << "font " << i;
    EXPECT_EQ(DrawnPixels(fonts[i], kOwnText), ownAtUse[i]) << "font " << i;
  }
  ForgetAllFonts();
}

// The glyphs one start shapes, recorded by face, are loaded and drawn ahead by
// the next start's preparer, and every font then draws as at its first use; a
// record's unreadable lines are left out.
TEST(GdiFontMeasure, GlyphsOneStartRecordedAreDrawnAheadByTheNextAsAtFirstUse) {
  const Spec specs[] = {
      {"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -12, 0, FW_NORMAL, 0, 0, CHINESEBIG5_CHARSET, 34, 0},
      {"Tahoma", -12, 0, FW_BOLD, 0, 0, DEFAULT_CHARSET, 0, 0},
  };
  std::vector<LOGFONTA> fonts;
  for (const Spec& s : specs) fonts.push_back(Logfont(s));
  ForgetAllFonts();
  std::vector<std::vector<uint32_t>> atUse;
  for (const LOGFONTA& lf : fonts) atUse.push_back(DrawnPixels(lf, kOwnText));

  ForgetAllFonts();
  zwin::StartRecordingGlyphs();
  for (const LOGFONTA& lf : fonts) DrawnPixels(lf, kOwnText);
  const std::string record = zwin::TakeRecordedGlyphs();
  // One line a face: its description, a tab, its characters once each in
  // code point order (the text's four: U+5831 U+50F9 U+4EA4 U+6613).
  std::vector<std::string> lines;
  for (size_t at = 0; at < record.size();) {
    const size_t eol = record.find('\n', at);
    ASSERT_NE(eol, std::string::npos) << record;
    lines.push_back(record.substr(at, eol - at));
    at = eol + 1;
  }
  ASSERT_EQ(lines.size(), 2u) << record;
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    EXPECT_GT(tab, 0u) << line;
    EXPECT_EQ(line.substr(tab + 1), "\xE4\xBA\xA4\xE5\x83\xB9\xE5\xA0\xB1\xE6\x98\x93") << line;
  }
  EXPECT_EQ(zwin::TakeRecordedGlyphs(), "") << "recording ends when the record is taken";

  ForgetAllFonts();
  zwin::FontPreparer(fonts, "", {}, "no tab here\n\tno face\nSans 12px\t\xFF\xFE\n" + record).Finish();
  for (size_t i = 0; i < fonts.size(); ++i) EXPECT_EQ(DrawnPixels(fonts[i], kOwnText), atUse[i]) << "font " << i;
  ForgetAllFonts();
}

// Work ahead of need takes the text lock behind a thread that waits for it
// now: the waiter goes first, whoever asked earlier.
TEST(GdiFontMeasure, AFontMeasuredAheadWaitsBehindAThreadThatNeedsTheLockNow) {
  zwin::text::TextMutex lock;
  std::vector<char> order;
  std::mutex orderLock;
  auto note = [&](char c) {
    std::lock_guard g(orderLock);
    order.push_back(c);
  };
  lock.lock();  // held, as while one font is measured
  std::thread now([&] {
    lock.lock();
    note('n');
    lock.unlock();
  });
  while (lock.Waiting() != 1) std::this_thread::yield();
  std::thread ahead([&] {
    lock.LockBehindWaiters();
    note('a');
    lock.unlock();
  });
  lock.unlock();
  now.join();
  ahead.join();
  EXPECT_EQ(order, (std::vector<char>{'n', 'a'}));
  EXPECT_EQ(lock.Waiting(), 0);
}

// A font the font thread is measuring when a window needs it is waited for,
// not measured a second time, and answers as the font thread's own.
TEST(GdiFontMeasure, AFontBeingMeasuredAheadIsWaitedForNotMeasuredAgain) {
  ForgetAllFonts();
  auto& lock = zwin::text::TextLock();
  // The lock is taken back between the font thread's steps until one finds
  // it inside a measure; a thread kept off a processor that long sees a
  // whole measure pass, and the next size is tried.
  for (LONG height = -23;; --height) {
    const LOGFONTA lf = Logfont({"Tahoma", height, 0, FW_NORMAL, 0, 0, DEFAULT_CHARSET, 0, 0});
    std::shared_ptr<zwin::text::GdiFont> ahead;
    std::atomic<bool> aheadDone{false};
    std::unique_lock<zwin::text::TextMutex> held(lock);
    std::thread font([&] {
      ahead = zwin::text::MakeFontAhead(lf);
      aheadDone.store(true);
    });
    bool inside = false;
    while (!(inside = zwin::text::MeasuringAhead()) && !aheadDone.load()) {
      held.unlock();
      std::this_thread::yield();
      held.lock();
    }
    if (!inside) {
      held.unlock();
      font.join();
      continue;
    }
    // The font thread is between two steps of its measure, stopped by the lock held here.
    const int made = zwin::text::PangoMeasuresMadeAtUse();
    auto window = zwin::text::MakeFont(lf);
    std::thread use([&] { zwin::text::MeasureSlow(*window); });
    while (lock.Waiting() != 1) std::this_thread::yield();
    held.unlock();  // the window's thread goes first, then waits for the font thread's measure
    use.join();
    font.join();
    held.lock();
    EXPECT_EQ(zwin::text::PangoMeasuresMadeAtUse(), made);
    held.unlock();
    ASSERT_TRUE(ahead && window->measured.load());
    ExpectSameMeasures(*ahead, *window, 0);
    break;
  }
  ForgetAllFonts();
}

// A font is made without the text lock, as Windows realises a font only when
// a DC uses it: a window making its fonts while another thread measures does
// not wait. Its first use then gives exactly the figures of a font measured
// at once.
TEST(GdiFontMeasure, AFontIsMadeWithoutTheTextLockAndMeasuredAtItsFirstUse) {
  const LOGFONTA lf = Logfont({"\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", -15, 0, FW_BOLD, 0, 0, CHINESEBIG5_CHARSET, 34, 0});
  ForgetAllFonts();
  std::shared_ptr<zwin::text::GdiFont> made;
  HFONT handle = nullptr;
  {
    std::unique_lock held(zwin::text::TextLock());  // as while the preparer measures
    std::atomic<bool> done{false};
    std::thread maker([&] {
      made = zwin::text::MakeFont(lf);
      handle = CreateFontIndirectA(&lf);
      done.store(true);
    });
    // Either the maker is done or it waits for the lock held here.
    while (!done.load() && zwin::text::TextLock().Waiting() == 0) std::this_thread::yield();
    EXPECT_TRUE(done.load()) << "the font waited for the text lock";
    held.unlock();
    maker.join();
  }
  ASSERT_TRUE(made && handle);
  EXPECT_FALSE(made->measured.load());
  const auto atOnce = zwin::text::MakeMeasuredFont(lf);
  ExpectSameMeasures(*zwin::text::Measured(made.get()), *atOnce, 0);
  // Through the DC: the first text call measures the selected font.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, handle);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_EQ(std::memcmp(&tm, &atOnce->m.tm, sizeof tm), 0);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "\xA5\x78\xBF\x6E", 4, &size));  // 台積
  EXPECT_EQ(size.cy, atOnce->m.tm.tmHeight);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(handle);
  ForgetAllFonts();
}
