// The period strip on the headless display: its layout at any width, the
// controls it makes, the commands it hands its parent, Tab and space, and
// the pixels it paints in the pane's colour scheme.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "BtnWnd.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "zwin/Path.h"
#include "RegionLibrary.h"
#include "RegionResources.h"

namespace {

using zephtest::RegionLibrary;

using zephtest::LoadText;

// Stands in for the pane's settings. A size of 0 plays the unset state, which RestoreDefaults ends
// by setting 15, and the counter shows how often the strip asked for that.
class FakeSettings : public IBtnWndSettings {
 public:
  int fontSize = 15;
  int restored = 0;
  HFONT main = NULL, second = NULL;
  int GetFontSize() override { return fontSize; }
  void RestoreDefaults() override {
    ++restored;
    fontSize = 15;
  }
  HFONT GetFont(int) override { return main; }
  HFONT GetSecondFont(int) override { return second; }
};

// The parent is both a real window and the interface the strip talks to. It records each period it
// is told about, so a test can check the order and also that nothing was sent.
class ModuleParent : public CWnd, public IBtnWndParent {
 public:
  FakeSettings settings;
  bool hasSettings = true;
  std::vector<int> periods;
  IBtnWndSettings* GetBtnWndSettings() override { return hasSettings ? &settings : nullptr; }
  void OnPeriodChange(int nIndex) override { periods.push_back(nIndex); }
};

class BtnWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    // The old resource handle is kept for TearDown, since the handle is shared by the whole
    // process and later tests would otherwise load from the region library.
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, RegionLibrary()));
    scheme.LoadStyle(0);
    // The hooks are global, so the whole set is saved before one is replaced. The new hook
    // captures this fixture and must be gone before the fixture is.
    saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return withScheme ? &scheme : nullptr; };
    // The two fonts differ clearly in size and weight, so a control laid out with the wrong one
    // gets a different extent.
    parent.settings.main = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    parent.settings.second = CreateFontA(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    ASSERT_TRUE(parent.CreateEx(0, NULL, "module", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 300, NULL,
                                NULL));
  }
  void TearDown() override {
    // The strip goes before its parent, which would otherwise destroy it as a child. In the test
    // where creation fails there is no window, hence the check. The fonts are deleted once no
    // window uses them.
    if (strip.GetSafeHwnd()) strip.DestroyWindow();
    parent.DestroyWindow();
    DeleteObject(parent.settings.main);
    DeleteObject(parent.settings.second);
    GetDrawHelperHooks() = saved;
    CbtnWnd::SetPrintPreviewSource(nullptr);
    AfxSetResourceHandle(m_oldRes);
  }
  BOOL Make(int width = 500, int height = 120) {
    return strip.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, width, height), &parent, 77);
  }
  // Gives a control's place in the strip's client coordinates, the same ones RecalcLayout takes,
  // so the two can be compared directly.
  CRect ChildRect(UINT id) {
    CRect rc;
    ::GetWindowRect(::GetDlgItem(strip.m_hWnd, id), &rc);
    strip.ScreenToClient(&rc);
    return rc;
  }
  // Measures text with the given font as the layout is expected to, so the tests compute positions
  // from real extents and hold for whatever font the system supplies.
  CSize Extent(HFONT font, const CString& text) {
    HDC dc = ::GetDC(NULL);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE s{};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &s);
    SelectObject(dc, old);
    ::ReleaseDC(NULL, dc);
    return CSize(s.cx, s.cy);
  }
  // The five period buttons have the ids 11036 to 11040, so index i is the id less 11036.
  int Check(int i) { return int(::SendMessageA(::GetDlgItem(strip.m_hWnd, 11036 + i), BM_GETCHECK, 0, 0)); }
  COLORREF Pixel(HWND h, int x, int y) {
    HDC dc = ::GetDC(h);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(h, dc);
    return c;
  }

  // Members are built in order of declaration, so the display is chosen before the parent and the
  // strip exist, and it outlives them at the end.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  HINSTANCE m_oldRes = NULL;
  DrawHelperHooks saved;
  CColorScheme scheme;
  bool withScheme = true;
  ModuleParent parent;
  CbtnWnd strip;
};

TEST_F(BtnWndTest, AnIndexOutsideThePeriodsChecksNone) {
  // Valid indexes run from 0 to 4. The index is set before creation because that is when the
  // button is checked.
  strip.SetSelectedIndex(7);
  ASSERT_TRUE(Make());
  for (int i = 0; i < 5; i++) EXPECT_EQ(Check(i), BST_UNCHECKED) << i;
}

TEST_F(BtnWndTest, CreationMakesTheControlsWithTheirTextsAndChecksTheChosenPeriod) {
  std::unique_ptr<CObject> made(CbtnWnd::CreateObject());  // made by name, as module windows do
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CbtnWnd");
  strip.SetSelectedIndex(2);
  ASSERT_TRUE(Make());
  for (int i = 0; i < 5; i++) {
    HWND h = ::GetDlgItem(strip.m_hWnd, 11036 + i);
    ASSERT_NE(h, nullptr) << i;
    DWORD style = DWORD(GetWindowLongA(h, GWL_STYLE));
    // The button type is a number in the low bits, not a set of flags, so it must be masked out
    // before it is compared.
    EXPECT_EQ(style & BS_TYPEMASK, DWORD(BS_AUTORADIOBUTTON));
    // Only the first button starts a group, which makes the five one radio group in which checking
    // one clears the others.
    EXPECT_EQ((style & WS_GROUP) != 0, i == 0);
    CString t;
    CWnd::FromHandle(h)->GetWindowText(t);
    EXPECT_EQ(t, LoadText(60204 + i));
    EXPECT_EQ(Check(i), i == 2 ? BST_CHECKED : BST_UNCHECKED);
  }
  for (UINT id : {11041u, 11042u, 11043u}) {
    HWND h = ::GetDlgItem(strip.m_hWnd, id);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(GetWindowLongA(h, GWL_STYLE) & SS_CENTERIMAGE);
  }
  CString t;
  strip.GetDlgItem(11041)->GetWindowText(t);
  EXPECT_EQ(t, LoadText(60324));
  strip.GetDlgItem(11043)->GetWindowText(t);
  EXPECT_EQ(t, LoadText(60203));
  strip.GetDlgItem(11042)->GetWindowText(t);
  EXPECT_EQ(t, LoadText(60323) + "--/--/--");
  // With an empty prefix the comparisons of the date text would pass without showing that a prefix
  // is there.
  EXPECT_FALSE(LoadText(60323).IsEmpty());

  strip.SetDateText("2026/01/05");
  strip.GetDlgItem(11042)->GetWindowText(t);
  EXPECT_EQ(t, LoadText(60323) + "2026/01/05");
}

TEST_F(BtnWndTest, CreationFailsWithoutAColourScheme) {
  // The hook now returns null for the scheme. Creation must fail as a whole and leave no window
  // handle behind.
  withScheme = false;
  EXPECT_FALSE(Make());
  EXPECT_EQ(strip.GetSafeHwnd(), nullptr);
}

TEST_F(BtnWndTest, AWideStripCentresTheTitleRightAlignsTheDateAndKeepsOneRow) {
  ASSERT_TRUE(Make(600));
  const HFONT mainFont = parent.settings.main, titleFont = parent.settings.second;
  // The extent of "22" is the layout's unit: its width gives the horizontal gaps and one and a
  // half times its height gives a row, so a height of 16 makes rows of 24.
  const CSize s22 = Extent(mainFont, "22");
  const CSize title = Extent(titleFont, LoadText(60324));
  // The date field is sized for 9999/99/99 and not for the text it shows, here still the dashes,
  // so setting a date needs no new layout.
  const CSize date = Extent(mainFont, LoadText(60323) + "9999/99/99");
  const CSize caption = Extent(mainFont, LoadText(60203));
  // 60208 is the text of the fifth button, and all five buttons take their width from it.
  const CSize last = Extent(mainFont, LoadText(60208));
  const int W = 600, w22 = s22.cx, row = s22.cy * 3 / 2;

  CRect rc;
  // The left, top and right edges come back as given, but the bottom is worked out: the 500 passed
  // in is replaced by the end of the last row.
  strip.RecalcLayout(&rc, 10, 20, 10 + W, 500, TRUE);
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.top, 20);
  EXPECT_EQ(rc.right, 10 + W);

  CRect rcTitle = ChildRect(11041);
  // One unit is taken off before centring. With a title 200 wide and a unit of 16, (600 - 200 -
  // 16) / 2 is 192, so the title starts at 202.
  EXPECT_EQ(rcTitle.left, 10 + (W - title.cx - w22) / 2);
  EXPECT_EQ(rcTitle.Width(), title.cx);
  EXPECT_EQ(rcTitle.top, 20 + s22.cy / 2);
  EXPECT_EQ(rcTitle.Height(), title.cy * 3 / 2);
  CRect rcDate = ChildRect(11042);
  EXPECT_EQ(rcDate.right, 10 + W - w22 / 2);
  EXPECT_EQ(rcDate.Width(), date.cx);
  EXPECT_EQ(rcDate.top, rcTitle.bottom);
  CRect rcCaption = ChildRect(11043);
  EXPECT_EQ(rcCaption.left, 10 + w22);
  EXPECT_EQ(rcCaption.Width(), w22 / 2 + caption.cx);
  EXPECT_EQ(rcCaption.top, rcDate.bottom);

  // The step is half a unit of gap plus the button itself. With a unit of 16 and a text 40 wide,
  // buttons of 60 start 68 apart.
  const int step = w22 / 2 + last.cx + 20;
  for (int i = 0; i < 5; i++) {
    CRect b = ChildRect(11036 + i);
    EXPECT_EQ(b.left, 10 + caption.cx + 2 * w22 + i * step) << i;
    EXPECT_EQ(b.top, rcDate.bottom) << i;
    EXPECT_EQ(b.Width(), last.cx + 20);
    EXPECT_EQ(b.Height(), last.cy * 3 / 2);
  }
  EXPECT_EQ(rc.bottom, rcDate.bottom + row);
  // The title uses the pane's second font, the rest its main font.
  EXPECT_EQ(HFONT(strip.GetDlgItem(11041)->SendMessage(WM_GETFONT)), titleFont);
  EXPECT_EQ(HFONT(strip.GetDlgItem(11036)->SendMessage(WM_GETFONT)), mainFont);
}

TEST_F(BtnWndTest, NarrowStripsWrapTheButtonsAndSpanTheTitle) {
  ASSERT_TRUE(Make());
  const CSize s22 = Extent(parent.settings.main, "22");
  const CSize title = Extent(parent.settings.second, LoadText(60324));
  const CSize date = Extent(parent.settings.main, LoadText(60323) + "9999/99/99");
  const int w22 = s22.cx, row = s22.cy * 3 / 2;
  const int step = w22 / 2 + Extent(parent.settings.main, LoadText(60208)).cx + 20;
  const int first = Extent(parent.settings.main, LoadText(60203)).cx + 2 * w22;

  // The widths sit on the edges of the wrapping rule: the first just holds all five buttons beside
  // the caption, one pixel less pushes the last to a second row, and in the third no button fits,
  // so five rows follow the caption's own.
  struct Case {
    int width;
    int rows;  // rows of the period part
  } cases[] = {
      {first + 5 * step, 1},
      {first + 5 * step - 1, 2},
      {w22 + step - 1, 6},  // no button fits anywhere: each on its own row
  };
  int lastBottom = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    CRect rc;
    strip.RecalcLayout(&rc, 0, 0, c.width, 50, TRUE);
    CRect rcDate = ChildRect(11042);
    EXPECT_EQ(rc.bottom, rcDate.bottom + c.rows * row);
    // The widths shrink from case to case, so the strip may only grow taller.
    EXPECT_GE(rc.bottom, lastBottom);
    lastBottom = rc.bottom;
    CRect b4 = ChildRect(11040);
    EXPECT_EQ(b4.top, rcDate.bottom + (c.rows - 1) * row);
    // A wrapped row starts one unit from the left edge, not under the first button beside the
    // caption.
    if (c.rows > 1) {
      EXPECT_EQ(b4.left, w22);
    }
  }
  // Too narrow for the title beside "22": title and date span the width.
  CRect rc;
  strip.RecalcLayout(&rc, 0, 0, title.cx + w22 - 1, 50, TRUE);
  EXPECT_EQ(ChildRect(11041), CRect(0, s22.cy / 2, title.cx + w22 - 1, s22.cy / 2 + title.cy * 3 / 2));
  // Makes sure that this width is too small for the date as well, which the two checks below
  // depend on.
  EXPECT_LT(title.cx + w22 - 1, date.cx + w22);
  EXPECT_EQ(ChildRect(11042).left, 0);
  EXPECT_EQ(ChildRect(11042).Width(), title.cx + w22 - 1);
}

TEST_F(BtnWndTest, FontsComeFromThePaneSettingsRestoredWhenUnset) {
  // A size of 0 means the settings are not set up, so the strip must restore the defaults before
  // it takes a font.
  parent.settings.fontSize = 0;
  parent.settings.second = NULL;
  ASSERT_TRUE(Make());  // WM_SIZE lays out
  EXPECT_GE(parent.settings.restored, 1);
  // Creation has already restored the size to 15, so another layout must not restore it again.
  const int restored = parent.settings.restored;
  CRect rc;
  strip.RecalcLayout(&rc, 0, 0, 400, 50, TRUE);
  EXPECT_EQ(parent.settings.restored, restored) << "set up now";
  EXPECT_EQ(HFONT(strip.GetDlgItem(11041)->SendMessage(WM_GETFONT)), parent.settings.main) << "no second font";

  parent.hasSettings = false;  // no settings: the GUI font
  strip.RecalcLayout(&rc, 0, 0, 400, 50, TRUE);
  EXPECT_EQ(HGDIOBJ(strip.GetDlgItem(11036)->SendMessage(WM_GETFONT)), GetStockObject(DEFAULT_GUI_FONT));
}

TEST_F(BtnWndTest, ClickingAPeriodTellsTheParentAndTabOnlyMovesTheCheck) {
  ASSERT_TRUE(Make());
  // The click reaches the strip as a command from the button. 11039 less 11036 is 3, the index the
  // parent must hear.
  strip.GetDlgItem(11039)->SendMessage(BM_CLICK);
  EXPECT_EQ(parent.periods, std::vector<int>{3});
  EXPECT_EQ(strip.GetSelectedIndex(), 3);
  EXPECT_EQ(Check(3), BST_CHECKED);
  EXPECT_EQ(Check(0), BST_UNCHECKED);

  // Tab on the fifth checks and focuses the first; the parent hears nothing.
  strip.GetDlgItem(11040)->SetFocus();
  // No message loop runs here, so the key message is built by hand and passed straight in. TRUE
  // means the strip has used it up.
  MSG tab{strip.GetDlgItem(11040)->m_hWnd, WM_KEYDOWN, VK_TAB, 0};
  EXPECT_TRUE(strip.PreTranslateMessage(&tab));
  // The focus was on button 4 while button 3 was checked. Tab counts from the focused button, so
  // the check wraps round to 0 and does not move to 4.
  EXPECT_EQ(Check(0), BST_CHECKED);
  EXPECT_EQ(Check(3), BST_UNCHECKED);
  EXPECT_EQ(Check(4), BST_UNCHECKED);
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(strip.m_hWnd, 11036));
  EXPECT_EQ(strip.GetSelectedIndex(), 0);
  MSG tab2{::GetFocus(), WM_KEYDOWN, VK_TAB, 0};
  EXPECT_TRUE(strip.PreTranslateMessage(&tab2));
  EXPECT_EQ(Check(1), BST_CHECKED);
  EXPECT_EQ(strip.GetSelectedIndex(), 1);
  EXPECT_EQ(parent.periods, std::vector<int>{3});

  // Space on the focused button goes through the dialog handling: a click.
  for (UINT m : {UINT(WM_KEYDOWN), UINT(WM_KEYUP)}) {
    // A button is pressed when space goes down and clicks when it comes up, so both messages are
    // needed.
    MSG space{::GetFocus(), m, VK_SPACE, 0};
    EXPECT_TRUE(strip.PreTranslateMessage(&space));
  }
  // The exact list also proves that the two Tab presses added nothing between the clicks on 3 and
  // 1.
  EXPECT_EQ(parent.periods, (std::vector<int>{3, 1}));

  MSG other{::GetFocus(), WM_KEYDOWN, 'A', 0};
  EXPECT_FALSE(strip.PreTranslateMessage(&other));
}

TEST_F(BtnWndTest, PaintsTheSchemeBackgroundAndTextColourAndFollowsAStyleChange) {
  ASSERT_TRUE(Make(500, 120));
  strip.UpdateWindow();
  // UpdateWindow paints just the window it is given, so each child has to be updated before its
  // pixels are read.
  for (HWND h = ::GetWindow(strip.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) ::UpdateWindow(h);
  EXPECT_EQ(Pixel(strip.m_hWnd, 1, 1), scheme.GetColor(20));
  // The last pixel of the 500 by 120 area shows that the background reaches the far corner.
  EXPECT_EQ(Pixel(strip.m_hWnd, 499, 119), scheme.GetColor(20));
  HWND title = ::GetDlgItem(strip.m_hWnd, 11041);
  EXPECT_EQ(Pixel(title, 0, 0), scheme.GetColor(20)) << "the statics paint with the strip's brush";

  // The statics and radio buttons take colour 21 on a transparent background.
  HDC dc = ::GetDC(title);
  // The handler sets the text colour and background mode on the DC it receives, so both are read
  // from that same DC before it is released.
  HBRUSH b = HBRUSH(strip.SendMessage(WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(title)));
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(GetTextColor(dc), scheme.GetColor(21));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  ::ReleaseDC(title, dc);
  CRect rcTitle;
  ::GetClientRect(title, &rcTitle);
  int ink = 0;
  for (int y = 0; y < rcTitle.bottom; y++)
    for (int x = 0; x < rcTitle.right; x++) ink += Pixel(title, x, y) == scheme.GetColor(21);
  EXPECT_GT(ink, 0) << "the title is drawn in colour 21";

  // A style change: the parent forwards 1540 and the strip paints the new colour 20.
  const COLORREF before = scheme.GetColor(20);
  // The strip gets a pointer to this same scheme object through the hook, so loading another style
  // here changes the colours it will read.
  scheme.LoadStyle(1);
  // If both styles had the same colour 20, the pixel checks below would pass without any repaint.
  ASSERT_NE(scheme.GetColor(20), before);
  strip.SendMessage(WM_COLORSCHEME_CHANGED);
  strip.UpdateWindow();
  for (HWND h = ::GetWindow(strip.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) ::UpdateWindow(h);
  EXPECT_EQ(Pixel(strip.m_hWnd, 1, 1), scheme.GetColor(20));
  EXPECT_EQ(Pixel(title, 0, 0), scheme.GetColor(20));
  HDC stripDC = ::GetDC(strip.m_hWnd);
  EXPECT_EQ(strip.SendMessage(WM_ERASEBKGND, WPARAM(stripDC)), 0) << "the paint covers everything";
  ::ReleaseDC(strip.m_hWnd, stripDC);
}

TEST_F(BtnWndTest, PrintToDrawsBackgroundAndControlsIntoAnotherDC) {
  ASSERT_TRUE(Make(500, 120));
  // The drawing must come out the same whether or not the source reports a print preview. The
  // source is static, so TearDown clears it.
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview);
    CbtnWnd::SetPrintPreviewSource([preview](CWnd*) { return preview ? TRUE : FALSE; });
    HDC screen = ::GetDC(NULL);
    HDC mem = CreateCompatibleDC(screen);
    // The bitmap is made from the screen DC, because a new memory DC holds a monochrome bitmap of
    // one pixel and would give a monochrome copy.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 500, 120);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, 500, 120};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(mem, &all, white);
    DeleteObject(white);
    strip.PrintTo(CDC::FromHandle(mem));
    EXPECT_EQ(GetPixel(mem, 1, 1), scheme.GetColor(20));
    EXPECT_EQ(GetPixel(mem, 499, 119), scheme.GetColor(20));
    CRect b = ChildRect(11036);  // the checked radio button's glyph is drawn
    int drawn = 0;
    for (int y = b.top; y < b.bottom; y++)
      for (int x = b.left; x < b.right; x++) drawn += GetPixel(mem, x, y) != scheme.GetColor(20);
    EXPECT_GT(drawn, 10);
    // The old bitmap is selected back first, since GDI does not delete a bitmap that is still
    // selected into a DC.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
  }
}

}  // namespace
