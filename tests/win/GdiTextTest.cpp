// GDI text: the face table, font metrics, extents per CP950 byte, DrawText's
// layout rules, text placement and the shaped-text cache.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../../platform/win/src/GdiFontDetail.h"
#include "zwin/Utf8.h"

namespace {

// A white 32-bpp top-down DIB section selected into a memory DC.
class TextDC : public ::testing::Test {
 protected:
  static constexpr int kW = 400, kH = 200;
  void SetUp() override {
    dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = kW;
    bi.bmiHeader.biHeight = -kH;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    bits = static_cast<uint32_t*>(p);
    old = SelectObject(dc, bmp);
    Clear();
  }
  void TearDown() override {
    SelectObject(dc, old);
    if (font) {
      SelectObject(dc, oldFont);
      DeleteObject(font);
    }
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  void Clear() {
    for (int i = 0; i < kW * kH; ++i) bits[i] = 0xFFFFFF;
  }
  void UseFont(int height, const char* face, int weight = FW_NORMAL) {
    if (font) {
      SelectObject(dc, oldFont);
      DeleteObject(font);
    }
    font = CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, face);
    ASSERT_NE(font, nullptr);
    oldFont = SelectObject(dc, font);
  }
  uint32_t Px(int x, int y) const { return bits[y * kW + x] & 0xFFFFFF; }
  // Bounds of every non-white pixel; left > right when there is none.
  RECT Ink() const {
    RECT r{kW, kH, -1, -1};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (Px(x, y) != 0xFFFFFF) {
          r.left = std::min<LONG>(r.left, x);
          r.right = std::max<LONG>(r.right, x);
          r.top = std::min<LONG>(r.top, y);
          r.bottom = std::max<LONG>(r.bottom, y);
        }
    return r;
  }
  SIZE Extent(const char* s) {
    SIZE sz{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, s, static_cast<int>(std::strlen(s)), &sz));
    return sz;
  }

  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;
  uint32_t* bits = nullptr;
};

TEST(GdiFontMap, WindowsFacesResolveToInstalledFamilies) {
  struct Case {
    const char* face;
    bool cjk;
    const char* familyPrefix;
  };
  const Case cases[] = {
      {"新細明體", true, "Noto Serif CJK TC"}, {"細明體", true, "Noto Serif CJK TC"},
      {"PMingLiU", true, "Noto Serif CJK TC"}, {"mingliu", true, "Noto Serif CJK TC"},
      {"標楷體", true, "Noto Serif CJK TC"},   {"微軟正黑體", true, "Noto Sans CJK TC"},
      {"Microsoft JhengHei", true, "Noto Sans CJK TC"}, {"SimSun", true, "Noto Serif CJK SC"},
      {"Microsoft YaHei", true, "Noto Sans CJK SC"}, {"Arial", false, "DejaVu Sans"},
      {"MS Shell Dlg 2", false, "DejaVu Sans"}, {"Courier New", false, "DejaVu Sans Mono"},
      {"Times New Roman", false, "DejaVu Serif"},
  };
  std::lock_guard lock(zwin::text::TextLock());
  for (const Case& c : cases) {
    zwin::text::FaceChoice ch = zwin::text::MapFace(c.face, DEFAULT_CHARSET, 0);
    EXPECT_EQ(ch.cjk, c.cjk) << c.face;
    EXPECT_TRUE(zwin::text::FamilyInstalled(ch.family)) << c.face << " -> " << ch.family;
    EXPECT_EQ(ch.family.rfind(c.familyPrefix, 0), 0u) << c.face << " -> " << ch.family;
    if (c.cjk) {
      EXPECT_TRUE(zwin::text::FamilyHasChar(ch.family, 0x570B)) << ch.family;  // 國
    }
  }
  // A face nobody has: the charset decides.
  EXPECT_TRUE(zwin::text::MapFace("NoSuchFace", CHINESEBIG5_CHARSET, 0).cjk);
  EXPECT_TRUE(zwin::text::MapFace("NoSuchFace", ANSI_CHARSET, FIXED_PITCH).mono);
}

TEST_F(TextDC, ExtentsPerByteGivePairsForChineseCharacters) {
  UseFont(-16, "新細明體");
  const char* s = "許功蓋12";
  ASSERT_EQ(std::strlen(s), 8u);
  int dx[8] = {};
  int fit = -1;
  SIZE sz{};
  ASSERT_TRUE(GetTextExtentExPointA(dc, s, 8, 10000, &fit, dx, &sz));
  EXPECT_EQ(fit, 8);
  for (int i = 0; i < 6; i += 2) EXPECT_EQ(dx[i], dx[i + 1]) << i;
  for (int i = 1; i < 8; ++i) EXPECT_GE(dx[i], dx[i - 1]);
  EXPECT_LT(dx[1], dx[3]);
  EXPECT_LT(dx[5], dx[6]);
  EXPECT_LT(dx[6], dx[7]);
  EXPECT_EQ(dx[7], sz.cx);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_EQ(sz.cy, tm.tmHeight);

  // The fit never ends inside a double-byte character.
  ASSERT_TRUE(GetTextExtentExPointA(dc, s, 8, dx[3], &fit, nullptr, &sz));
  EXPECT_EQ(fit, 4);
  ASSERT_TRUE(GetTextExtentExPointA(dc, s, 8, dx[3] - 1, &fit, nullptr, &sz));
  EXPECT_EQ(fit, 2);
  // A byte cell is half a Chinese character.
  EXPECT_NEAR(Extent("國").cx, 2 * tm.tmAveCharWidth, 1);

  // Character widths: single bytes, and a double-byte code as lead << 8 | trail.
  int digits[10] = {};
  ASSERT_TRUE(GetCharWidth32A(dc, '0', '9', digits));
  EXPECT_EQ(digits[1], Extent("1").cx);
  int xu = 0;
  ASSERT_TRUE(GetCharWidth32A(dc, 0xB35C, 0xB35C, &xu));  // 許, trail byte 0x5C
  EXPECT_EQ(xu, dx[1]);
  ABC abc{};
  ASSERT_TRUE(GetCharABCWidthsA(dc, 'W', 'W', &abc));
  EXPECT_EQ(static_cast<int>(abc.abcA + abc.abcB + abc.abcC), Extent("W").cx);

  EXPECT_FALSE(GetTextExtentPoint32A(dc, s, -1, &sz));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(GetTextExtentPoint32A(nullptr, s, 8, &sz));
}

TEST_F(TextDC, MetricsFollowTheSignOfTheHeight) {
  for (int h : {-12, -16, -24, 12, 16, 24, 0}) {
    UseFont(h, h % 8 == 0 ? "Arial" : "新細明體");
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << h;
    EXPECT_GE(tm.tmInternalLeading, 0) << h;
    if (h < 0) {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -h) << h;
    }
    if (h > 0) {
      EXPECT_EQ(tm.tmHeight, h) << h;
    }
    if (h == 0) {
      EXPECT_EQ(tm.tmHeight, 16);
    }
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  }
  UseFont(-16, "Arial", FW_BOLD);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set = variable pitch
  UseFont(-16, "Courier New");
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  EXPECT_EQ(Extent("iiii").cx, Extent("WWWW").cx);
}

TEST_F(TextDC, FontObjectKeepsTheFaceAsked) {
  LOGFONTA lf{};
  lf.lfHeight = -15;
  lf.lfCharSet = CHINESEBIG5_CHARSET;
  // 30 ASCII bytes and a Chinese character: cutting at 31 bytes would split it.
  std::strcpy(lf.lfFaceName, "abcdefghijabcdefghijabcdefghij");
  std::memcpy(lf.lfFaceName + 30, "國", 2);  // fills the whole array, no terminator
  HFONT f = CreateFontIndirectA(&lf);
  ASSERT_NE(f, nullptr);
  LOGFONTA got{};
  EXPECT_EQ(GetObjectA(f, sizeof(got), &got), static_cast<int>(sizeof(LOGFONTA)));
  EXPECT_EQ(got.lfHeight, -15);
  EXPECT_STREQ(got.lfFaceName, "abcdefghijabcdefghijabcdefghij");
  DeleteObject(f);

  UseFont(-16, "標楷體");
  char face[LF_FACESIZE] = {};
  EXPECT_EQ(GetTextFaceA(dc, sizeof(face), face), static_cast<int>(std::strlen("標楷體")) + 1);
  EXPECT_STREQ(face, "標楷體");
  char small[4] = {};
  GetTextFaceA(dc, sizeof(small), small);
  EXPECT_STREQ(small, "標");  // never half of 楷

  HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  ASSERT_NE(gui, nullptr);
  ASSERT_EQ(GetObjectA(gui, sizeof(got), &got), static_cast<int>(sizeof(LOGFONTA)));
  EXPECT_EQ(got.lfHeight, -12);
  EXPECT_STREQ(got.lfFaceName, "新細明體");
  for (int stock : {SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT, OEM_FIXED_FONT, DEVICE_DEFAULT_FONT})
    EXPECT_NE(GetStockObject(stock), nullptr) << stock;
  EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), gui);
}

TEST_F(TextDC, DrawTextCalcRect) {
  UseFont(-16, "新細明體");
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const char* s = "許功蓋國字";
  RECT r{10, 20, 10, 20};
  int h = DrawTextA(dc, s, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(h, tm.tmHeight);
  EXPECT_EQ(r.right - r.left, Extent(s).cx);
  EXPECT_EQ(r.bottom - r.top, tm.tmHeight);
  EXPECT_EQ(Ink().right, -1);  // nothing drawn

  // Word-broken between Chinese characters in a rect three characters wide.
  int three = Extent("許功蓋").cx;
  RECT n{0, 0, three, 0};
  h = DrawTextA(dc, "許功蓋國字許功", -1, &n, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h, 3 * tm.tmHeight);
  EXPECT_EQ(n.bottom, 3 * tm.tmHeight);
  EXPECT_EQ(n.right, three);  // the width is kept
  // Words break at spaces; a line ending at a space does not count it.
  RECT w{0, 0, Extent("ab cd").cx, 0};
  EXPECT_EQ(DrawTextA(dc, "ab cd ef gh", -1, &w, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
  // Explicit line ends without word breaking: the widest line sets the width.
  RECT m{0, 0, 0, 0};
  EXPECT_EQ(DrawTextA(dc, "12\r\n許功蓋\n3", -1, &m, DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(m.right, Extent("許功蓋").cx);
}

TEST_F(TextDC, EndEllipsisCutsWholeCharacters) {
  UseFont(-16, "新細明體");
  int room = Extent("許功蓋").cx + Extent("...").cx + Extent("許").cx / 2;
  char buf[64] = "許功蓋許功蓋許功蓋";
  RECT r{0, 0, room, 40};
  DrawTextA(dc, buf, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX);
  EXPECT_STREQ(buf, "許功蓋...");
  RECT ink = Ink();
  EXPECT_GE(ink.left, 0);
  EXPECT_LT(ink.right, room);
  // A rect that holds the whole text leaves it alone.
  char whole[64] = "許功";
  RECT big{0, 0, 300, 40};
  DrawTextA(dc, whole, -1, &big, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_STREQ(whole, "許功");
  // The path keeps its last part.
  char path[64] = "C:\\folder\\sub\\file.txt";
  RECT pr{0, 0, Extent("C:\\...\\file.txt").cx + 2, 40};
  DrawTextA(dc, path, -1, &pr, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX);
  EXPECT_EQ(std::string(path).substr(std::strlen(path) - 9), "\\file.txt") << path;
  EXPECT_NE(std::strstr(path, "..."), nullptr) << path;
}

// The end ellipsis keeps what GetTextExtentExPoint says fits of the whole
// line beside the "...": the line's own partial extents, kerned pairs included.
TEST_F(TextDC, EndEllipsisKeepsThePartialExtentThatFits) {
  UseFont(-16, "Arial");
  const int dots = Extent("...").cx;
  struct Case {
    const char* text;
    int width;  // 0: half the text's width
  };
  const Case cases[] = {
      {"1234567.89", 0},        {"Taiwan Semiconductor", 0}, {"AVAWAVAWAV", 0}, {"To Wa Ty", 0},
      {"-0.35%", dots + 1},     {"1234567.89", dots - 1},    {"W", 1},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(std::strlen(c.text));
    const int width = c.width ? c.width : Extent(c.text).cx / 2;
    int fit = 0;
    std::vector<int> dx(static_cast<size_t>(n));
    SIZE sz{};
    ASSERT_TRUE(GetTextExtentExPointA(dc, c.text, n, width - dots, &fit, dx.data(), &sz));
    char buf[64];
    std::strcpy(buf, c.text);
    RECT r{0, 0, width, 40};
    DrawTextA(dc, buf, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX);
    EXPECT_EQ(std::string(buf), std::string(c.text, static_cast<size_t>(fit)) + "...") << c.text << " in " << width;
    // A grid cell's call (no string to modify) draws that same cut text.
    const UINT cell = DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX;
    Clear();
    DrawTextA(dc, c.text, -1, &r, cell | DT_END_ELLIPSIS);
    const std::vector<uint32_t> cutShown(bits, bits + kW * kH);
    Clear();
    DrawTextA(dc, buf, -1, &r, cell);
    EXPECT_TRUE(std::equal(cutShown.begin(), cutShown.end(), bits)) << c.text << " in " << width;
  }
}

TEST_F(TextDC, PrefixRules) {
  UseFont(-16, "Arial");
  struct Case {
    const char* text;
    UINT fmt;
    const char* shown;
  };
  const Case cases[] = {
      {"&&A", 0, "&A"}, {"&File", 0, "File"}, {"&File", DT_NOPREFIX, "&File"},
      {"a&&b&c", 0, "a&bc"}, {"&File", DT_HIDEPREFIX, "File"},
  };
  for (const Case& c : cases) {
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, c.text, -1, &r, DT_CALCRECT | DT_SINGLELINE | c.fmt);
    EXPECT_EQ(r.right, Extent(c.shown).cx) << c.text;
  }
  // "&x" underlines x: ink below the baseline that DT_HIDEPREFIX leaves out.
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SetBkMode(dc, TRANSPARENT);
  RECT r{0, 0, 200, 40};
  DrawTextA(dc, "&x", -1, &r, DT_SINGLELINE);
  RECT shown = Ink();
  Clear();
  DrawTextA(dc, "&x", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  RECT hidden = Ink();
  EXPECT_GT(shown.bottom, hidden.bottom);
  EXPECT_GE(shown.bottom, tm.tmAscent);
  Clear();
  DrawTextA(dc, "&x", -1, &r, DT_SINGLELINE | DT_PREFIXONLY);
  RECT only = Ink();
  EXPECT_GT(only.top, hidden.bottom - 2);  // just the underline, no glyph
}

TEST_F(TextDC, AlignmentPlacesTextAroundThePoint) {
  UseFont(-20, "Arial");
  SetBkMode(dc, TRANSPARENT);
  int w = Extent("WWW").cx;
  struct Case {
    UINT align;
    bool left, right;  // ink on that side of x = 200
  };
  const Case cases[] = {{TA_LEFT, false, true}, {TA_RIGHT, true, false}, {TA_CENTER, true, true}};
  for (const Case& c : cases) {
    Clear();
    SetTextAlign(dc, c.align | TA_TOP);
    ASSERT_TRUE(TextOutA(dc, 200, 50, "WWW", 3));
    RECT ink = Ink();
    ASSERT_GE(ink.right, 0) << c.align;
    EXPECT_EQ(ink.left < 199, c.left) << c.align;
    EXPECT_EQ(ink.right > 201, c.right) << c.align;
    EXPECT_GE(ink.left, 200 - w - 2);
    EXPECT_LE(ink.right, 200 + w + 2);
    EXPECT_GE(ink.top, 50);
  }
  Clear();
  SetTextAlign(dc, TA_LEFT | TA_BOTTOM);
  TextOutA(dc, 10, 100, "WWW", 3);
  EXPECT_LT(Ink().bottom, 100);
  // TA_UPDATECP draws at the current position and moves it on.
  Clear();
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_UPDATECP);
  MoveToEx(dc, 30, 10, nullptr);
  TextOutA(dc, 0, 0, "WWW", 3);
  POINT cp{};
  GetCurrentPositionEx(dc, &cp);
  EXPECT_EQ(cp.x, 30 + w);
  EXPECT_GE(Ink().left, 29);
}

TEST_F(TextDC, ExtTextOutOpaqueAndClipped) {
  UseFont(-16, "新細明體");
  SetBkColor(dc, RGB(255, 0, 0));
  RECT r{20, 30, 120, 60};
  ASSERT_TRUE(ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_EQ(Px(20, 30), 0xFF0000u);
  EXPECT_EQ(Px(119, 59), 0xFF0000u);
  EXPECT_EQ(Px(120, 59), 0xFFFFFFu);
  EXPECT_EQ(Px(19, 30), 0xFFFFFFu);

  // Clipped text stays inside the rectangle even where it runs past it.
  Clear();
  SetBkMode(dc, TRANSPARENT);
  RECT c{10, 10, 40, 40};
  ExtTextOutA(dc, 10, 10, ETO_CLIPPED, &c, "許功蓋許功蓋", 12, nullptr);
  RECT ink = Ink();
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 39);
  // Grayscale antialiasing: some edge pixels are neither white nor the text colour.
  bool gray = false;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 40; ++x) gray = gray || (Px(x, y) != 0 && Px(x, y) != 0xFFFFFF);
  EXPECT_TRUE(gray);

  // lpDx spaces the characters: the sum of both byte entries per Chinese character.
  Clear();
  int dx[4] = {30, 0, 30, 0};
  ExtTextOutA(dc, 10, 100, 0, nullptr, "許許", 4, dx);
  RECT spaced = Ink();
  EXPECT_GE(spaced.right, 10 + 30 + 8);
  EXPECT_LE(spaced.right, 10 + 60);
  // An opaque background fills the text cell.
  Clear();
  SetBkMode(dc, OPAQUE);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  TextOutA(dc, 50, 150, "12", 2);
  EXPECT_EQ(Px(50, 150), 0xFF0000u);
}

// Text under a clip shows exactly its whole drawing's pixels inside the clip,
// wherever the clip cuts it (a band at each edge of its ink, just past it),
// for each alignment and background mode and a slanted font whose ink runs
// past its advance; nothing outside the clip.
TEST_F(TextDC, TextUnderAClipShowsWhatItsWholeDrawingShowsThere) {
  struct Case {
    UINT align;
    int bkMode;
    bool italic;
  };
  const Case cases[] = {{TA_LEFT | TA_TOP, TRANSPARENT, false},
                        {TA_RIGHT | TA_BASELINE, OPAQUE, false},
                        {TA_CENTER | TA_BOTTOM, TRANSPARENT, false},
                        {TA_LEFT | TA_TOP, TRANSPARENT, true}};
  const char* text = "Wjf\xB3\x5C";  // Latin ink below the baseline and past the advance, and a Chinese character
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << c.align << " bk " << c.bkMode << " italic " << c.italic);
    HFONT f = CreateFontA(-24, 0, 0, 0, FW_NORMAL, c.italic, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "Arial");
    ASSERT_NE(f, nullptr);
    HGDIOBJ was = SelectObject(dc, f);
    SetTextAlign(dc, c.align);
    SetBkMode(dc, c.bkMode);
    SetBkColor(dc, RGB(0, 0, 255));
    Clear();
    SelectClipRgn(dc, nullptr);
    ASSERT_TRUE(TextOutA(dc, 200, 100, text, static_cast<int>(std::strlen(text))));
    const std::vector<uint32_t> whole(bits, bits + kW * kH);
    const RECT ink = Ink();
    ASSERT_LE(ink.left, ink.right);
    const RECT bands[] = {{ink.left - 3, 0, ink.left + 1, kH},   {ink.right, 0, ink.right + 3, kH},
                          {0, ink.top - 3, kW, ink.top + 1},     {0, ink.bottom, kW, ink.bottom + 3},
                          {ink.right + 1, 0, ink.right + 5, kH}, {0, 0, kW, ink.top}};
    for (const RECT& b : bands) {
      Clear();
      HRGN clip = CreateRectRgnIndirect(&b);
      SelectClipRgn(dc, clip);
      DeleteObject(clip);
      TextOutA(dc, 200, 100, text, static_cast<int>(std::strlen(text)));
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool in = x >= b.left && x < b.right && y >= b.top && y < b.bottom;
          const uint32_t want = in ? whole[y * kW + x] & 0xFFFFFF : 0xFFFFFFu;
          if (Px(x, y) != want) {
            ADD_FAILURE() << "clip " << b.left << "," << b.top << "-" << b.right << "," << b.bottom << ": pixel (" << x
                          << ", " << y << ") is " << std::hex << Px(x, y) << ", not " << want;
            y = kH;
            break;
          }
        }
    }
    SelectClipRgn(dc, nullptr);
    SelectObject(dc, was);
    DeleteObject(f);
  }
}

TEST_F(TextDC, TextFollowsMappingModeAndEscapement) {
  UseFont(-16, "Arial");
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 10, 10, "WWWW", 4);
  RECT plain = Ink();
  // Two device pixels per logical unit: the point and the font height scale alike.
  Clear();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportExtEx(dc, 2, 2, nullptr);
  TextOutA(dc, 10, 10, "WWWW", 4);
  RECT scaled = Ink();
  SetMapMode(dc, MM_TEXT);
  EXPECT_NEAR(scaled.left, 2 * plain.left, 2);
  EXPECT_NEAR(scaled.bottom - scaled.top, 2 * (plain.bottom - plain.top), 3);
  EXPECT_NEAR(scaled.right - scaled.left, 2 * (plain.right - plain.left), 4);

  // Escapement 2700 runs the text down the page.
  Clear();
  HFONT down = CreateFontA(-16, 0, 2700, 2700, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ prev = SelectObject(dc, down);
  TextOutA(dc, 100, 20, "WWWW", 4);
  SelectObject(dc, prev);
  DeleteObject(down);
  RECT v = Ink();
  EXPECT_GT(v.bottom - v.top, 2 * (v.right - v.left));
  EXPECT_GE(v.top, 19);
  EXPECT_LE(v.right, 101);  // the cell's top faces right, so the glyphs lie left of the point
}

TEST(GdiTextLayout, CacheReturnsTheSameShapeAndStaysBounded) {
  LOGFONTA lf{};
  lf.lfHeight = -14;
  std::strcpy(lf.lfFaceName, "新細明體");
  auto font = zwin::text::MakeFont(lf);
  auto other = zwin::text::MakeFont(lf);  // another font object: another entry
  std::lock_guard lock(zwin::text::TextLock());
  auto a = zwin::text::Shape(*font, "台積電 123.5");
  auto b = zwin::text::Shape(*font, "台積電 123.5");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(zwin::text::Shape(*other, "台積電 123.5").get(), a.get());
  for (size_t i = 0; i < zwin::text::LayoutCacheCapacity() + 100; ++i)
    zwin::text::Shape(*font, std::to_string(i));
  EXPECT_LE(zwin::text::LayoutCacheSize(), zwin::text::LayoutCacheCapacity());
  EXPECT_NE(zwin::text::Shape(*font, "台積電 123.5").get(), a.get());  // aged out, shaped again
  EXPECT_EQ(zwin::text::Shape(*font, "台積電 123.5")->width, a->width);
}

// A text is shaped by itemizing and shaping it where Pango's layout would do
// no more; the glyphs, their places and every measure must be the layout's.
TEST(GdiTextLayout, TextsShapedWithoutALayoutAreShapedAsTheLayoutShapesThem) {
  // Latin, digits, kerned pairs and ligatures, Han characters (a fallback
  // face's in a Latin face), full-width and Big5 symbols, Greek and signs,
  // spaces, a long grid cell, and texts the layout itself shapes (tabs, line
  // breaks, other control bytes).
  const char* const texts[] = {"",           "W",          "AV To Ty ff fi ffl", "12,345.67 -0.05%",
                               "台積電",     "1台積電A",   "（漲停）★■▲▼→", "αβγ ΑΩ ±×÷",
                               "   ",        "台灣加權指數 17,893.52 ▲123.45 +0.69% 成交 3,456.78億",
                               "a\tb",       "a\r\nb",     "\x01x",               "買進\n賣出"};
  std::vector<LOGFONTA> fonts;
  for (const zwin::text::TableFace& face : zwin::text::TableFaces())
    for (LONG height : {-12, -16, 24})
      for (LONG weight : {FW_NORMAL, FW_BOLD}) {
        LOGFONTA lf{};
        std::strncpy(lf.lfFaceName, face.windowsName.c_str(), LF_FACESIZE - 1);
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfItalic = height == 24;
        lf.lfWidth = weight == FW_BOLD && height == -16 ? 5 : 0;  // narrowed
        fonts.push_back(lf);
      }
  ASSERT_GT(fonts.size(), 6u);
  for (const LOGFONTA& lf : fonts) {
    auto font = zwin::text::MakeMeasuredFont(lf);
    std::lock_guard lock(zwin::text::TextLock());
    for (const char* text : texts)
      EXPECT_EQ(zwin::text::ShortWayDiffers(*font, text), "")
          << zwin::ToUtf8(lf.lfFaceName) << " " << lf.lfHeight << " " << lf.lfWeight << ": " << zwin::ToUtf8(text);
  }
}

TEST(GdiFontEnum, ListsWindowsNamesAsTrueType) {
  struct Seen {
    bool mingliu = false, at = false;
    DWORD type = 0;
    int calls = 0;
  } seen;
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  auto proc = [](const LOGFONTA* f, const TEXTMETRICA*, DWORD type, LPARAM p) -> int {
    auto* s = reinterpret_cast<Seen*>(p);
    ++s->calls;
    if (std::strcmp(f->lfFaceName, "新細明體") == 0 && f->lfCharSet == CHINESEBIG5_CHARSET) {
      s->mingliu = true;
      s->type = type;
    }
    if (f->lfFaceName[0] == '@') s->at = true;
    return 1;
  };
  EXPECT_EQ(EnumFontFamiliesExA(nullptr, &lf, proc, reinterpret_cast<LPARAM>(&seen), 0), 1);
  EXPECT_TRUE(seen.mingliu);
  EXPECT_EQ(seen.type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
  EXPECT_FALSE(seen.at);
  // One face asked for; a callback answering 0 stops the list.
  std::strcpy(lf.lfFaceName, "Arial");
  Seen one;
  auto stop = [](const LOGFONTA* f, const TEXTMETRICA*, DWORD, LPARAM p) -> int {
    ++reinterpret_cast<Seen*>(p)->calls;
    return 0;
  };
  EXPECT_EQ(EnumFontFamiliesExA(nullptr, &lf, stop, reinterpret_cast<LPARAM>(&one), 0), 0);
  EXPECT_EQ(one.calls, 1);
}

// Each edition lists the table's faces by the names its system gives them:
// the Big5 names in the traditional edition, the simplified GBK names in the
// simplified one (never Big5 bytes it would show garbled); either name of a
// face reaches the same installed family.
TEST(GdiFontEnum, EachEditionListsTheFacesInItsScript) {
  struct Case {
    unsigned codePage;
    std::vector<const char8_t*> listed, notListed;
  } cases[] = {
      {950, {u8"新細明體", u8"微軟正黑體", u8"標楷體", u8"PMingLiU"}, {u8"新细明体", u8"微软正黑体"}},
      {936, {u8"新细明体", u8"微软正黑体", u8"标楷体", u8"宋体", u8"微软雅黑", u8"PMingLiU"}, {u8"新細明體", u8"微軟正黑體"}},
  };
  struct Restore {
    ~Restore() { zwin::SetAnsiCodePage(950); }
  } restore;
  const auto utf8 = [](const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    zwin::SetAnsiCodePage(c.codePage);
    std::vector<std::string> seen;
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    auto collect = [](const LOGFONTA* f, const TEXTMETRICA*, DWORD, LPARAM p) -> int {
      reinterpret_cast<std::vector<std::string>*>(p)->push_back(zwin::ToUtf8(f->lfFaceName));
      return 1;
    };
    EnumFontFamiliesExA(nullptr, &lf, collect, reinterpret_cast<LPARAM>(&seen), 0);
    const auto has = [&seen](const std::string& n) { return std::find(seen.begin(), seen.end(), n) != seen.end(); };
    for (const char8_t* n : c.listed) EXPECT_TRUE(has(utf8(n))) << utf8(n);
    for (const char8_t* n : c.notListed) EXPECT_FALSE(has(utf8(n))) << utf8(n);
    for (const std::string& n : seen) EXPECT_EQ(n.find("\xEF\xBF\xBD"), std::string::npos) << "a name the edition cannot read";
  }
  std::lock_guard lock(zwin::text::TextLock());
  // GBK names, simplified or traditional, and the Big5 name of the same face.
  const struct {
    const char8_t *gbk, *traditional;
  } same[] = {{u8"新细明体", u8"新細明體"}, {u8"微软正黑体", u8"微軟正黑體"}, {u8"新細明體", u8"新細明體"}};
  for (const auto& s : same) {
    const std::string face = zwin::FromUtf8(utf8(s.gbk), 936);
    const std::string big5 = zwin::FromUtf8(utf8(s.traditional), 950);
    EXPECT_EQ(zwin::text::MapFace(face, DEFAULT_CHARSET, 0).family, zwin::text::MapFace(big5, DEFAULT_CHARSET, 0).family)
        << utf8(s.gbk);
  }
}

TEST(GdiFontEnum, AddFontResourceNeedsAFontFile) {
  EXPECT_EQ(AddFontResourceExA("Z:\\no\\such\\font.ttf", FR_PRIVATE, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  std::string notFont = std::string("Z:") + ZEPH_TEST_BINARY_DIR + "/CTestTestfile.cmake";
  EXPECT_EQ(AddFontResourceExA(notFont.c_str(), FR_PRIVATE, nullptr), 0);
}

}  // namespace
