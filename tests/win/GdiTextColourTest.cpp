// Text keeps the colour it set last while nothing else was drawn; whatever
// comes between (other colours, fills, opaque rectangles, another bitmap)
// the next text must still be drawn in the colour asked for now.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kW = 200, kH = 40;

// A black 32-bit DIB section in a memory DC, drawn on with a CJK font.
class ColourDC : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = CreateCompatibleDC(nullptr);
    bmp = MakeDib(&bits);
    old = SelectObject(dc, bmp);
    font = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "新細明體");
    oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
  }
  void TearDown() override {
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  static HBITMAP MakeDib(uint32_t** out) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = kW;
    bi.bmiHeader.biHeight = -kH;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* p = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    *out = static_cast<uint32_t*>(p);
    for (int i = 0; i < kW * kH; ++i) (*out)[i] = 0;
    return b;
  }
  void Clear() {
    for (int i = 0; i < kW * kH; ++i) bits[i] = 0;
  }
  // Draws the text in the cell and says what its ink looks like: "" when
  // every ink pixel is a shade of the colour (a pure primary on black),
  // else the first pixel that is not.
  std::string Ink(int cell, COLORREF want) const {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = cell * 50; x < cell * 50 + 50; ++x) {
        uint32_t p = bits[y * kW + x] & 0xFFFFFF;
        if (!p) continue;
        ++n;
        int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        bool ok = (GetRValue(want) ? true : r == 0) && (GetGValue(want) ? true : g == 0) &&
                  (GetBValue(want) ? true : b == 0);
        if (!ok) return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(r) + "," +
                        std::to_string(g) + "," + std::to_string(b);
      }
    return n ? "" : "no ink";
  }
  void Text(int cell) { ExtTextOutA(dc, cell * 50 + 4, 10, 0, nullptr, "台積", 4, nullptr); }

  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HFONT font = nullptr;
  HGDIOBJ old = nullptr, oldFont = nullptr;
  uint32_t* bits = nullptr;
};

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

TEST_F(ColourDC, EachTextInTheColourAskedNow) {
  struct Step {
    const char* what;
    COLORREF set, text;  // SetTextColor's argument, the colour it stands for
    void (*between)(HDC);
  } steps[] = {
      {"first", kRed, kRed, nullptr},
      {"same colour again", kRed, kRed, nullptr},
      {"after an opaque rectangle in another colour", kRed, kRed,
       [](HDC dc) {
         SetBkColor(dc, kBlue);
         RECT r{190, 0, 200, 4};
         ExtTextOutA(dc, 190, 0, ETO_OPAQUE, &r, "", 0, nullptr);
       }},
      {"after a brush fill", kRed, kRed,
       [](HDC dc) {
         HBRUSH b = CreateSolidBrush(kGreen);
         RECT r{190, 0, 200, 4};
         FillRect(dc, &r, b);
         DeleteObject(b);
       }},
      {"after opaque text", kRed, kRed,
       [](HDC dc) {
         SetBkMode(dc, OPAQUE);
         SetBkColor(dc, kBlue);
         SetTextColor(dc, kRed);
         ExtTextOutA(dc, 150, 0, 0, nullptr, "1", 1, nullptr);
         SetBkMode(dc, TRANSPARENT);
       }},
      {"a new colour", kGreen, kGreen, nullptr},
      {"back to the first", kRed, kRed, nullptr},
      {"a palette index", PALETTEINDEX(12), kBlue, nullptr},
  };
  for (const Step& s : steps) {
    Clear();
    if (s.between) s.between(dc);
    SetTextColor(dc, s.set);
    Text(0);
    EXPECT_EQ(Ink(0, s.text), "") << s.what;
    // And through DrawText.
    RECT rc{54, 0, 96, kH};
    DrawTextA(dc, "台積", 4, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    EXPECT_EQ(Ink(1, s.text), "") << s.what << " (DrawText)";
  }
}

// A bitmap of its own selected between two texts: the second is drawn there,
// in its colour.
TEST_F(ColourDC, AnotherBitmapTakesTheNextText) {
  SetTextColor(dc, kGreen);
  Text(0);
  ASSERT_EQ(Ink(0, kGreen), "");
  uint32_t* mainBits = bits;
  HBITMAP other = MakeDib(&bits);
  SelectObject(dc, other);
  Text(1);
  EXPECT_EQ(Ink(1, kGreen), "");
  SetTextColor(dc, kBlue);
  Text(2);
  EXPECT_EQ(Ink(2, kBlue), "");
  SelectObject(dc, bmp);
  DeleteObject(other);
  bits = mainBits;
  EXPECT_EQ(Ink(1, kGreen), "no ink");  // the first bitmap never had it
  Text(3);
  EXPECT_EQ(Ink(3, kBlue), "");
}

// A monochrome bitmap snaps the text colour to black or white.
TEST(GdiTextColour, MonochromeDCSnapsTheColour) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(64, 24, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(dc, mono);
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "新細明體");
  HGDIOBJ oldFont = SelectObject(dc, font);
  PatBlt(dc, 0, 0, 64, 24, BLACKNESS);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(250, 240, 230));  // light: white
  ExtTextOutA(dc, 2, 2, 0, nullptr, "台積", 4, nullptr);
  int white = 0, other = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 64; ++x) {
      COLORREF p = GetPixel(dc, x, y);
      white += p == RGB(255, 255, 255);
      other += p != RGB(255, 255, 255) && p != RGB(0, 0, 0);
    }
  EXPECT_GT(white, 0);
  EXPECT_EQ(other, 0);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, old);
  DeleteObject(mono);
  DeleteDC(dc);
}

}  // namespace
