// DrawText draws a plain single line by a short way and everything else by
// its general layout: either way one line must come out as TextOut puts it
// at the place DrawText works out.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DibSurface.h"

namespace {

constexpr int kW = 240, kH = 40;

class OneLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = surface.dc;
    bits = surface.bits;
    font = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "新細明體");
    oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
  }
  void TearDown() override {
    SetTextCharacterExtra(dc, 0);
    // The old font goes back in first, because a font should not be deleted while a DC still has
    // it selected.
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  // Returns the surface's colours and leaves it white, so each call also prepares the next
  // drawing. The top byte is masked off, since the white fill sets it to 0xFF and drawn pixels may
  // hold something else there.
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> v(bits, bits + kW * kH);
    for (uint32_t& x : v) x &= 0xFFFFFF;
    std::fill(bits, bits + kW * kH, 0xFFFFFFu);
    return v;
  }

  DibSurface surface{kW, kH};
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;
  uint32_t* bits = nullptr;
};

TEST_F(OneLine, DrawsWhatTextOutDrawsWhereverItGoes) {
  struct Case {
    const char* what;
    const char* text;
    int extra;      // SetTextCharacterExtra
    int margin;     // DrawTextEx left margin; -1: DrawText
    UINT fmt;
  } cases[] = {
      {"plain", "台積電 1234.50", 0, -1, 0},
      {"spaced", "台積電 1234.50", 3, -1, 0},
      {"with a left margin", "鴻海 99.10", 0, 12, 0},
      {"tab stops asked, none in the text", "聯發科 880", 0, -1, DT_EXPANDTABS | DT_TABSTOP | (4 << 8)},
      {"no prefix, with '&'", "A&B 台積電", 0, -1, DT_NOPREFIX},
      {"empty", "", 0, -1, 0},
  };
  const RECT rc{10, 8, 230, 30};
  for (const Case& c : cases) {
    // Called only to whiten the surface; the result is dropped.
    Pixels();
    SetTextCharacterExtra(dc, c.extra);
    int n = static_cast<int>(std::strlen(c.text));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // A margin of -1 or 0 adds nothing; the 12 case starts at 10 + 12 = 22.
    int left = rc.left + (c.margin > 0 ? c.margin : 0);
    TextOutA(dc, left, rc.top, c.text, n);
    std::vector<uint32_t> want = Pixels();

    // DrawText takes a writable rectangle, so each case gets its own copy.
    RECT r = rc;
    // TextOut knows no rectangle, so DT_NOCLIP keeps DrawText from cutting its text at one.
    UINT fmt = DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP | c.fmt;
    int h;
    if (c.margin >= 0) {
      DRAWTEXTPARAMS p{sizeof p, 0, c.margin, 0, 0};
      h = DrawTextExA(dc, const_cast<char*>(c.text), n, &r, fmt, &p);
      EXPECT_EQ(p.uiLengthDrawn, static_cast<UINT>(n)) << c.what;
    } else {
      h = DrawTextA(dc, c.text, n, &r, fmt);
    }
    // The empty text must report a full line's height too.
    EXPECT_EQ(h, tm.tmHeight) << c.what;
    // Compared as a bool so that a failure names the case instead of printing pixel vectors.
    EXPECT_TRUE(Pixels() == want) << c.what;
  }
}

}  // namespace
