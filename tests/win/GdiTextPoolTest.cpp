// The shaped-text pool moves texts when it compacts: a moved text must read
// as it was shaped, and a reference taken before must stay whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../platform/win/src/GdiTextMemo.h"

namespace {

// Everything a shaped text carries, copied out of the pool.
struct Snapshot {
  std::string text;
  int width = 0;
  double ink[4] = {};
  std::vector<int> charStart, charWidth, glyphChar, glyphIndex;
  std::vector<double> charX, glyphXY;
  std::vector<cairo_scaled_font_t*> fonts;

  explicit Snapshot(const zwin::text::ShapedText& s)
      : text(s.text),
        width(s.width),
        ink{s.inkX0, s.inkY0, s.inkX1, s.inkY1},
        charStart(s.charStart.begin(), s.charStart.end()),
        charWidth(s.charWidth.begin(), s.charWidth.end()),
        charX(s.charX.begin(), s.charX.end()) {
    for (const auto& r : s.runs) {
      fonts.push_back(r.font);
      glyphChar.insert(glyphChar.end(), r.glyphChar.begin(), r.glyphChar.end());
      for (const cairo_glyph_t& g : r.glyphs) {
        glyphIndex.push_back(static_cast<int>(g.index));
        glyphXY.push_back(g.x);
        glyphXY.push_back(g.y);
      }
    }
  }
  bool operator==(const Snapshot&) const = default;
};

TEST(GdiTextPool, TextsReadTheSameAfterCompactions) {
  LOGFONTA lf{};
  lf.lfHeight = -14;
  std::strcpy(lf.lfFaceName, "新細明體");
  auto font = zwin::text::MakeMeasuredFont(lf);
  lf.lfWidth = 9;  // a stretched font: per-character widths differ from the natural ones
  std::strcpy(lf.lfFaceName, "Arial");
  auto wide = zwin::text::MakeMeasuredFont(lf);
  std::lock_guard lock(zwin::text::TextLock());

  // Kept used (moved by each compaction), held from outside (left behind),
  // and a long text that needs a block of its own.
  const std::string hotText = "台積電 123.5", heldText = "聯發科 987.65";
  const std::string longText(70000, 'x');
  Snapshot hot(zwin::text::ShapedRef(*font, hotText));
  Snapshot hotWide(zwin::text::ShapedRef(*wide, hotText));
  const int longWidth = zwin::text::ShapedRef(*font, longText).width;
  ASSERT_GT(longWidth, 70000);
  auto held = zwin::text::Shape(*font, heldText);
  Snapshot heldWas(*held);
  ASSERT_GT(hot.glyphIndex.size(), 5u);
  ASSERT_EQ(hot.charStart.size(), 9u);  // three double-byte characters, six single

  for (size_t i = 0; i < 3 * zwin::text::LayoutCacheCapacity(); ++i) {
    zwin::text::Shape(*font, std::to_string(i));
    if (i % 256 == 0) {
      EXPECT_EQ(Snapshot(zwin::text::ShapedRef(*font, hotText)), hot) << i;
      EXPECT_EQ(Snapshot(zwin::text::ShapedRef(*wide, hotText)), hotWide) << i;
      EXPECT_EQ(zwin::text::ShapedRef(*font, longText).width, longWidth) << i;
    }
  }
  EXPECT_LE(zwin::text::LayoutCacheSize(), zwin::text::LayoutCacheCapacity());
  EXPECT_EQ(Snapshot(*held), heldWas);  // its block outlived the cache's use of it
  EXPECT_EQ(Snapshot(zwin::text::ShapedRef(*font, hotText)), hot);
  zwin::text::ClearLayoutCache();
  EXPECT_EQ(Snapshot(*held), heldWas);
  EXPECT_EQ(Snapshot(*zwin::text::Shape(*font, hotText)), hot);  // shaped afresh, the same
}

// A repaint's lookups follow the order of the one before; a changed order, a
// changed text in the same place or another font there must still find the
// text asked for.
TEST(GdiTextPool, LookupsInAnyOrderFindTheirOwnText) {
  LOGFONTA lf{};
  lf.lfHeight = -13;
  std::strcpy(lf.lfFaceName, "新細明體");
  auto a = zwin::text::MakeMeasuredFont(lf);
  auto b = zwin::text::MakeMeasuredFont(lf);
  std::lock_guard lock(zwin::text::TextLock());
  zwin::text::ClearLayoutCache();
  struct Ask {
    const zwin::text::GdiFont* font;
    const char* text;
  };
  const std::vector<std::vector<Ask>> rounds = {
      {{a.get(), "鴻海"}, {a.get(), "1234.50"}, {a.get(), "富邦金 12.3"}},
      {{a.get(), "鴻海"}, {a.get(), "1234.50"}, {a.get(), "富邦金 12.3"}},   // the same again
      {{a.get(), "鴻海"}, {a.get(), "富邦金 12.3"}, {a.get(), "1234.50"}},   // reordered
      {{a.get(), "鴻海"}, {a.get(), "1234.5"}, {a.get(), "富邦金 12.3"}},    // a prefix in its place
      {{a.get(), "鴻海"}, {b.get(), "1234.50"}, {a.get(), "富邦金 12.3"}},   // another font in its place
      {{a.get(), "鴻海"}, {a.get(), "1234.50"}, {a.get(), "富邦金 12.3"}},
  };
  // Each (font, text) is shaped once and always answers with its own entry.
  std::map<std::pair<const zwin::text::GdiFont*, std::string>, const zwin::text::ShapedText*> seen;
  for (size_t r = 0; r < rounds.size(); ++r) {
    for (const Ask& ask : rounds[r]) {
      const zwin::text::ShapedText* got = &zwin::text::ShapedRef(*ask.font, ask.text);
      EXPECT_EQ(got->text, ask.text) << r;
      auto [it, added] = seen.emplace(std::make_pair(ask.font, std::string(ask.text)), got);
      EXPECT_EQ(it->second, got) << r << " " << ask.text;
    }
  }
  std::set<const zwin::text::ShapedText*> distinct;
  for (const auto& [key, st] : seen) distinct.insert(st);
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_EQ(zwin::text::LayoutCacheSize(), 5u);
}

}  // namespace
