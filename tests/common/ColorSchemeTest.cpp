// The colour scheme: the three styles of the region libraries' colour set with
// the numbers whose meaning is fixed, the loader's handling of bad entries,
// the style rules, the colour lists and id map, highlighted symbol names, the
// palettes, and windows that paint anew after message 1540.
#include <gtest/gtest.h>
#include <windows.h>

#include <ColorScheme.h>
#include <SymbolTableMgr.h>
#include <afxwin.h>
#include <zephSymbolSim.h>
#include <zwin/Path.h>

#include <memory>
#include <string>

#include "sim/Universe.h"

namespace {

// Gives NULL when the library cannot be loaded. SetUp asserts on that before it uses the handle.
HMODULE RegionLibrary(const char* name) {
  return LoadLibraryA((zwin::ToWinPath(ZEPH_TEST_INSTALL_DIR) + "\\" + name).c_str());
}

// The weights add up to 1000, so the result stays within 0 to 255: white gives 255 and pure red
// 299 * 255 / 1000 = 76. The contrast limits below are distances on this scale.
int Luma(COLORREF c) { return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000; }
// Red must be strictly more than twice each other channel: RGB(200, 90, 90) passes because 200 >
// 180, RGB(200, 100, 90) does not. Black fails here and in Greenish, so a colour that was never
// loaded cannot pass as rising or falling.
bool Reddish(COLORREF c) { return GetRValue(c) > 2 * GetGValue(c) && GetRValue(c) > 2 * GetBValue(c); }
bool Greenish(COLORREF c) { return GetGValue(c) > 2 * GetRValue(c) && GetGValue(c) > 2 * GetBValue(c); }

// Each test gets its own m_scheme, but LoadColorSet is static and what it loads outlives the test.
// SetUp therefore loads the region's set again each time, since some tests load another one over
// it.
class ColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_region = RegionLibrary("zephVersion.dll");
    ASSERT_NE(m_region, nullptr);
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, m_region));
  }
  // The three sources are static too, and tests hand them lambdas and pointers that refer to
  // locals of the test body. They must be cleared here, or the next LoadStyle would call into
  // variables that are gone.
  void TearDown() override {
    CColorScheme::SetColorTextSource(nullptr);
    CColorScheme::SetInfoIdSource(nullptr);
    CColorScheme::SetSymbolTableMgr(nullptr);
  }
  HMODULE m_region = nullptr;
  CColorScheme m_scheme;
};

}  // namespace

TEST_F(ColorSchemeTest, AFreshSchemeIsBlackUntilAStyleIsLoaded) {
  // SetUp has already loaded the colour set, so black here means that the shared set reaches a
  // scheme only through LoadStyle. ASSERT stops at the first wrong number instead of reporting
  // each one.
  for (int n = 0; n < COLORSCHEME_COUNT; ++n) ASSERT_EQ(m_scheme.GetColor(n), 0u) << n;
  EXPECT_EQ(m_scheme.GetStyle(), 0);
}

TEST_F(ColorSchemeTest, EveryRegionLoadsThreeStylesWithTheFixedMeanings) {
  for (const char* lib : {"zephVersion.dll", "zephVersionTWCN.dll"}) {
    SCOPED_TRACE(lib);
    // Replaces the set that SetUp loaded, so each pass checks the library named in its trace.
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, RegionLibrary(lib)));
    CString sheets[3];
    for (int style = 0; style < 3; ++style) {
      SCOPED_TRACE(style);
      ASSERT_TRUE(m_scheme.LoadStyle(style));
      // Reads through m_scheme at the moment of the call, so LoadStyle has to come first in each
      // pass.
      auto c = [&](int n) { return m_scheme.GetColor(n); };
      EXPECT_GT(std::abs(Luma(c(21)) - Luma(c(20))), 120) << "text reads on the background";
      EXPECT_GT(std::abs(Luma(c(21)) - Luma(c(206))), 100) << "the news article's text on its page";
      for (int n : {42, 43}) EXPECT_GT(std::abs(Luma(c(n)) - Luma(c(20))), 80) << "a tab strip's text " << n;
      // Red for rising and green for falling is the East Asian market convention, the reverse of
      // the Western one.
      for (int n : {28, 31, 76, 257}) EXPECT_TRUE(Reddish(c(n))) << "rising " << n;
      for (int n : {29, 33, 77, 258}) EXPECT_TRUE(Greenish(c(n))) << "falling " << n;
      EXPECT_EQ(c(27), c(21)) << "an unchanged price is plain text";
      EXPECT_NE(c(27), c(28));
      EXPECT_NE(c(27), c(29));
      EXPECT_GT(std::abs(Luma(c(347)) - Luma(c(31))), 80) << "limit-up text on its cell";
      EXPECT_GT(std::abs(Luma(c(348)) - Luma(c(33))), 80) << "limit-down text on its cell";
      EXPECT_NE(c(24), c(20));
      EXPECT_NE(c(302), c(20)) << "a highlighted cell stands out";
      // Lists alternate their rows between 58 and 59: shades of the background,
      // so the text and the rising and falling prices read on every row.
      for (int n : {58, 59}) EXPECT_LT(std::abs(Luma(c(n)) - Luma(c(20))), 32) << "row shade " << n;
      // Number 370 carries the style's text sheet, not a colour, as the BlockData check in
      // BadEntriesChangeNothing shows. Its colour therefore reads 0.
      EXPECT_EQ(c(370), 0u);
      EXPECT_EQ(c(382), 0u);
      // GetStyleColor takes the style as an argument while GetColor reads the loaded one.
      // Comparing them over the whole range shows that LoadStyle leaves no number behind.
      for (int n = 0; n < COLORSCHEME_COUNT; ++n) ASSERT_EQ(m_scheme.GetStyleColor(n, style), c(n));
      // Kept per style, because the texts of styles 0 and 1 are compared after the loop.
      m_scheme.GetName(sheets[style]);
      EXPECT_NE(sheets[style].Find("[FONTSIZE_NORMAL]"), -1);
      CString extra;
      m_scheme.GetNameCopy(extra);
      EXPECT_FALSE(extra.IsEmpty());
    }
    // The scheme still has style 2 loaded at this point. GetStyleColor answers for another style
    // without loading it.
    EXPECT_LT(Luma(m_scheme.GetStyleColor(20, 0)), 64) << "style 0 is dark";
    EXPECT_GT(Luma(m_scheme.GetStyleColor(20, 1)), 192) << "style 1 is light";
    EXPECT_STRNE(sheets[0], sheets[1]);
  }
}

TEST_F(ColorSchemeTest, PalettesComeFromTheResourceModule) {
  // The palettes are looked up in the module set as MFC's resource handle, which is global to the
  // program, so the old handle is kept and put back at the end.
  HINSTANCE old = AfxGetResourceHandle();
  AfxSetResourceHandle(m_region);
  for (int list = 0; list < 3; ++list) {
    COLORREF palette[64] = {};
    // The result is the number of colours written, so each of the three lists fills all 64 places.
    EXPECT_EQ(m_scheme.LoadSelectSymbolColors(64, palette, list), 64) << list;
  }
  // Filled with 1 and not 0, so that an untouched place can be told from one overwritten with
  // black.
  COLORREF none[4] = {1, 1, 1, 1};
  EXPECT_EQ(m_scheme.LoadSelectSymbolColors(4, none, 3), 0) << "there is no fourth list";
  EXPECT_EQ(none[0], 1u);

  // The edge cases: two colours in parentheses, a foreign node, a misnumbered
  // entry and one without RGB; fewer colours than asked leave the rest alone.
  AfxSetResourceHandle(GetModuleHandleA(nullptr));
  COLORREF colors[4] = {7, 7, 7, 7};
  // Two of the four places are filled. The count says how far the array holds palette colours, and
  // place 2 still has its filler 7.
  EXPECT_EQ(m_scheme.LoadSelectSymbolColors(4, colors, 0), 2);
  EXPECT_EQ(colors[0], RGB(255, 0, 0));
  EXPECT_EQ(colors[1], RGB(0, 128, 255));
  EXPECT_EQ(colors[2], 7u);
  // The checks above are all EXPECTs, which do not leave the test, so this line is reached even
  // when one of them fails.
  AfxSetResourceHandle(old);
}

TEST_F(ColorSchemeTest, BadEntriesChangeNothing) {
  // Taken before the second set is loaded. That set goes over the region's colours entry by entry,
  // so a rejected entry must leave exactly this value.
  const COLORREF before21 = m_scheme.GetStyleColor(21, 0);
  CColorScheme probe;
  probe.LoadStyle(1);
  CString sheet1;
  probe.GetName(sheet1);

  // The test program's own resource holds the damaged entries. Colour 20 is a good one among them
  // and proves that the set was read at all; without it, the unchanged values below would prove
  // nothing.
  ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, GetModuleHandleA(nullptr)));
  EXPECT_EQ(m_scheme.GetStyleColor(20, 0), RGB(1, 2, 3));
  EXPECT_EQ(m_scheme.GetStyleColor(21, 0), before21) << "R and G without B";
  // Only the low 8 bits count: a channel given as 261, for instance, would become 5.
  EXPECT_EQ(m_scheme.GetStyleColor(22, 0), RGB(5, 0, 0)) << "values are cut to their low byte";
  EXPECT_NE(m_scheme.GetStyleColor(20, 1), RGB(9, 9, 9)) << "style 5 and a set without style are skipped";
  // The scheme took no style since the set changed, so it is loaded before its text is read.
  m_scheme.LoadStyle(0);
  CString sheet;
  m_scheme.GetName(sheet);
  EXPECT_STREQ(sheet, "css0 [FONTSIZE_SMALL]");
  // Loads style 1 once more, so that the text compared with sheet1 is one taken after the damaged
  // set went in.
  probe.LoadStyle(1);
  probe.GetName(sheet);
  EXPECT_STREQ(sheet, sheet1) << "entry 370 without BlockData leaves style 1's text";

  EXPECT_FALSE(CColorScheme::LoadColorSet(9999, GetModuleHandleA(nullptr)));
}

TEST_F(ColorSchemeTest, StyleRules) {
  m_scheme.LoadStyle(1);
  const COLORREF light = m_scheme.GetColor(20);
  for (int style : {-1, 3}) {
    // Style 1 is loaded first in each pass. If an out-of-range style were ignored instead of
    // counting as 0, the light colours would remain and the check would fail.
    m_scheme.LoadStyle(1);
    m_scheme.LoadStyle(style);
    EXPECT_EQ(m_scheme.GetColor(20), m_scheme.GetStyleColor(20, 0)) << style;
  }
  // Guards the loop above: if styles 0 and 1 shared the same background, its comparison would pass
  // whatever LoadStyle did.
  EXPECT_NE(light, m_scheme.GetColor(20));

  // GetStyle and the cursors treat odd numbers differently. Style 6 answers 0 but gets cursor 994,
  // not style 0's 992, because the cursors go by the number as it was set, and everything except 0
  // and 1 shares the third group. Style 4 is accepted as it is.
  const struct {
    int style;
    int answer;
    UINT cursor, cursor2, base;
  } styles[] = {{0, 0, 992, 996, 101}, {1, 1, 993, 997, 12030}, {2, 2, 994, 998, 12060},
                {4, 4, 994, 998, 12060}, {6, 0, 994, 998, 12060}, {-2, 0, 994, 998, 12060}};
  for (const auto& s : styles) {
    m_scheme.SetStyle(s.style);
    EXPECT_EQ(m_scheme.GetStyle(), s.answer) << s.style;
    EXPECT_EQ(m_scheme.GetStyleCursorID(), s.cursor);
    EXPECT_EQ(m_scheme.GetStyleCursorID2(), s.cursor2);
    EXPECT_EQ(m_scheme.GetStyleCursorBaseID(), s.base);
  }
  m_scheme.SetStyle(1);
  // While special mode is on, GetStyle answers with the special style. The chosen style 1 is kept
  // underneath: the cursor still shows it, and it returns when the mode goes off.
  m_scheme.SetSpecialMode(TRUE);
  m_scheme.SetSpecialStyle(2);
  EXPECT_EQ(m_scheme.GetStyle(), 2);
  EXPECT_EQ(m_scheme.GetStyleCursorID(), 993u) << "cursors follow the chosen style";
  m_scheme.SetSpecialStyle(0);
  EXPECT_EQ(m_scheme.GetStyle(), 0);
  m_scheme.SetSpecialMode(FALSE);
  EXPECT_EQ(m_scheme.GetStyle(), 1);

  m_scheme.LoadStyle(1);
  // Style -1 stands for the loaded colours. The next three lines give a style or a number out of
  // range, and these answer 0 instead of falling back to style 0 as LoadStyle does.
  EXPECT_EQ(m_scheme.GetStyleColor(24, -1), m_scheme.GetColor(24));
  EXPECT_EQ(m_scheme.GetStyleColor(24, 3), 0u);
  EXPECT_EQ(m_scheme.GetStyleColor(700, 0), 0u);
  EXPECT_EQ(m_scheme.GetStyleColor(-1, 0), 0u);
}

TEST_F(ColorSchemeTest, ColourListsAndTheIdMapComeFromTheirSources) {
  // The first number is the count of those that follow and is not stored. Index 3 of the list is
  // therefore 11962354, the fifth number of the text.
  CString symbol = "6,16777215,0,0,11962354,13660670,13660670";
  CString field = "6,1,-1,2,3,4,5";
  // Captures by reference, so a later assignment to field is what the next reload sees. The
  // sources must be in place before LoadStyle, which fetches the lists and the id map.
  CColorScheme::SetColorTextSource([&](CString& s, CString& f) {
    s = symbol;
    f = field;
  });
  CColorScheme::SetInfoIdSource([](CStringArray& ids) {
    // The map gives each id its position in this list: "20" is the second, so its value is 1.
    ids.Add("10"), ids.Add("20"), ids.Add("30");
    return TRUE;
  });
  ASSERT_TRUE(m_scheme.LoadStyle(0));
  ASSERT_EQ(m_scheme.GetSymbolColorList().GetSize(), 6);
  EXPECT_EQ(m_scheme.GetSymbolColorList()[3], 11962354u);
  ASSERT_EQ(m_scheme.GetFieldColorList().GetSize(), 6);
  EXPECT_EQ(m_scheme.GetFieldColorList()[1], 0xFFFFFFFFu) << "-1: no colour of its own";
  int value = 0;
  EXPECT_TRUE(m_scheme.HasIdIndexMap());
  EXPECT_TRUE(m_scheme.LookupIdValue(20, &value));
  EXPECT_EQ(value, 1);
  // A miss also writes the output, setting it to -1, so the value from the lookup before does not
  // linger.
  EXPECT_FALSE(m_scheme.LookupIdValue(99, &value));
  EXPECT_EQ(value, -1);

  // The count promises six numbers, but three items follow and one is no number. Keeping the
  // readable ones would move 2 to the wrong field, so the whole list is dropped.
  field = "6,1,x,2";
  m_scheme.ReloadFieldColors();
  EXPECT_EQ(m_scheme.GetFieldColorList().GetSize(), 0) << "a damaged text gives no colours, not shifted ones";
  field = "";
  m_scheme.ReloadFieldColors();
  EXPECT_EQ(m_scheme.GetFieldColorList().GetSize(), 0);

  CUIntArray list;
  // The leading 60 is the count, so the list holds the 60 colours after it.
  ColorListFromString(
      "60,16777215,0,0,11962354,13660670,13660670,9175277,11235819,11235819,6750207,1854066,1854066,16764057,"
      "16308628,16308628,16764006,16632656,16632656,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,"
      "0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,16777215,0,0,"
      "16777215,0,0",
      list);
  EXPECT_EQ(list.GetSize(), 60) << "the default SymbolColor text";

  m_scheme.ClearIdIndexMap();
  EXPECT_FALSE(m_scheme.HasIdIndexMap());
}

TEST_F(ColorSchemeTest, HighlightedSymbolNamesTakeTheStyleColour) {
  sim::LoadProblems problems;
  // The three symbols differ in item 172: S1 has 1, S2 has none and S3 has 0. Only S1 is to be
  // highlighted.
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenarioText(
      R"(<Scenario seed="1" baseDate="20260102">
  <TickRules><TickRule id="PTS"><Band tick="1"/></TickRule></TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1">
    <Session kind="Regular" start="0900" end="1330"/></Exchange></Exchanges>
  <Symbols>
    <Symbol id="1000.TW" code="1000" name="S1" exch="TW" type="Stock" tick="PTS" ref="10" T172="1"/>
    <Symbol id="1001.TW" code="1001" name="S2" exch="TW" type="Stock" tick="PTS" ref="10"/>
    <Symbol id="1002.TW" code="1002" name="S3" exch="TW" type="Stock" tick="PTS" ref="10" T172="0"/>
  </Symbols>
</Scenario>)",
      "marks.xml", problems);
  ASSERT_TRUE(universe);
  ZephSymbolSetUniverse(universe);
  CSymbolTableMgr tables;
  // The scheme's class keeps a pointer to this local, which TearDown clears before another test
  // can use it.
  CColorScheme::SetSymbolTableMgr(&tables);
  m_scheme.LoadStyle(0);
  m_scheme.SetStyle(0);
  EXPECT_EQ(m_scheme.GetSymbolTextColor("1000.TW"), RGB(255, 255, 255));
  EXPECT_EQ(m_scheme.GetSymbolTextColor("1001.TW"), m_scheme.GetColor(24));
  // Only the style number changes here; the colours loaded are still those of style 0. The
  // highlight follows the number, and 3 has a highlight colour although the colour set has just
  // three styles, 0 to 2.
  m_scheme.SetStyle(3);
  EXPECT_EQ(m_scheme.GetSymbolTextColor("1000.TW"), RGB(255, 244, 95));
  // The style passed in wins over the style 3 that is set.
  EXPECT_EQ(m_scheme.GetSymbolTextColorForStyle("1000.TW", 1), RGB(0, 0, 0));
  EXPECT_EQ(m_scheme.GetSymbolTextColorForStyle("1001.TW", 1), m_scheme.GetStyleColor(24, 1));
  EXPECT_EQ(m_scheme.GetSymbolTextColorForStyle("1001.TW", -1), m_scheme.GetColor(24));

  // The ranking pages' mark colour: item 172 above 0 picks the style's entry,
  // anything else (0, not in the tables, no symbol) colour 24.
  struct Case {
    int nStyle;
    BOOL bSpecial;
    LPCSTR lpszSymbol;
    // CLR_INVALID has its high byte set, which RGB() never does, so it cannot be mistaken for a
    // wanted colour.
    COLORREF clrWant;  // CLR_INVALID: the scheme's colour 24
  };
  const Case cases[] = {
      {0, FALSE, "1000.TW", RGB(255, 255, 255)}, {1, FALSE, "1000.TW", RGB(0, 0, 0)},
      {2, FALSE, "1000.TW", RGB(0, 0, 0)},       {3, FALSE, "1000.TW", RGB(255, 244, 95)},
      {4, FALSE, "1000.TW", RGB(0, 0, 0)},       {5, FALSE, "1000.TW", RGB(0, 0, 0)},
      {7, FALSE, "1000.TW", RGB(255, 255, 255)},  // a style out of range counts as 0
      {3, TRUE, "1000.TW", RGB(255, 255, 255)},   // special mode without its style: style 0
      {0, FALSE, "1001.TW", CLR_INVALID},        {3, FALSE, "1002.TW", CLR_INVALID},
      {3, FALSE, "9999.TW", CLR_INVALID},        {0, FALSE, nullptr, CLR_INVALID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.nStyle << " special " << c.bSpecial << " "
                                    << (c.lpszSymbol ? c.lpszSymbol : "(null)"));
    m_scheme.SetStyle(c.nStyle);
    m_scheme.SetSpecialMode(c.bSpecial);
    // Style 0 stays loaded through all the cases, so colour 24 is the same for each unmarked row,
    // whatever style number the row sets.
    EXPECT_EQ(m_scheme.GetSymbolMarkColor(c.lpszSymbol), c.clrWant == CLR_INVALID ? m_scheme.GetColor(24) : c.clrWant);
  }
  m_scheme.SetSpecialMode(FALSE);
  // The universe is set through a free function and TearDown does not touch it, so the test takes
  // it away itself.
  ZephSymbolSetUniverse(nullptr);
}

namespace {

// A window procedure gets no pointer to the test, so the scheme is passed through this global. It
// must be set before a pane can paint and may be cleared only once the panes are destroyed.
CColorScheme* g_paintScheme = nullptr;

// A pane as the program's windows are: it asks the scheme whenever it paints.
LRESULT CALLBACK PaneProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    // The colour is fetched at each paint and not kept, which is why a repaint is enough to show a
    // new style.
    HBRUSH b = CreateSolidBrush(g_paintScheme->GetColor(20));
    RECT rc;
    GetClientRect(h, &rc);
    FillRect(dc, &rc, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    return 0;
  }
  if (m == WM_COLORSCHEME_CHANGED) {
    // This only marks the window as dirty. The new colour appears with the next WM_PAINT, which
    // the test forces with UpdateWindow.
    InvalidateRect(h, nullptr, TRUE);
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

}  // namespace

TEST_F(ColorSchemeTest, WindowsPaintWithTheNewStyleAfterMessage1540) {
  EXPECT_EQ(WM_COLORSCHEME_CHANGED, 1540);
  g_paintScheme = &m_scheme;
  WNDCLASSA wc{};
  wc.lpfnWndProc = PaneProc;
  wc.lpszClassName = "ColorSchemePane";
  RegisterClassA(&wc);
  HWND top = CreateWindowExA(0, "ColorSchemePane", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                             nullptr, nullptr);
  HWND child = CreateWindowExA(0, "ColorSchemePane", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, nullptr,
                               nullptr, nullptr);
  m_scheme.SetStyle(0);
  m_scheme.LoadStyle(0);
  // Both windows have had a paint pending since they were created. UpdateWindow sends WM_PAINT
  // straight away, so the test needs no message loop.
  UpdateWindow(top);
  UpdateWindow(child);
  HDC dc = GetDC(child);
  // The point is in the child's own coordinates and lies inside its 20 by 20 client area.
  EXPECT_EQ(GetPixel(dc, 5, 5), m_scheme.GetStyleColor(20, 0));

  // What the main frame does on a style command: load, set, tell every window.
  m_scheme.LoadStyle(1);
  m_scheme.SetStyle(1);
  SendMessageA(top, WM_COLORSCHEME_CHANGED, 0, 0);
  // PaneProc does not pass the message on to children, so the child has to be told separately.
  SendMessageA(child, WM_COLORSCHEME_CHANGED, 0, 0);
  UpdateWindow(top);
  UpdateWindow(child);
  EXPECT_EQ(GetPixel(dc, 5, 5), m_scheme.GetStyleColor(20, 1));
  ReleaseDC(child, dc);
  // Destroying the parent destroys the child as well, so the child's DC is released first.
  DestroyWindow(top);
  g_paintScheme = nullptr;
}
