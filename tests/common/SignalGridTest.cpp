// The signal marquee in a stand-in pane: the data manager's current signal or
// the placeholder, the signal and change colours, links and menus to the pane.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "ModeData.h"
#include "RegionLibrary.h"
#include "RegionResources.h"
#include "SignalGrid.h"

namespace {

using zephtest::LoadText;

// Stands in for the pane and records what the grid sends it. Links are kept as the symbol and the
// click number, so "2330.TW 0" is a single click and "2330.TW 1" a double click.
class SignalPane : public CWnd, public IMarqueePane {
 public:
  std::vector<CString> links, menus;
  int paneMenus = 0;
  void OnMarqueeContextMenu(int, int) override { ++paneMenus; }
  void OnMarqueeSymbolMenu(const CString& s, int, int, int) override { menus.push_back(s); }
  void SendSymbolLink(const CString& s, int click, int, const CString&) override {
    CString m;
    m.Format("%s %d", LPCSTR(s), click);
    links.push_back(m);
  }
  // Answers -1 for each symbol, so the grid gets no live quote from the pane.
  int FindSymbol(const CString&, SymbolQuote*) override { return -1; }
};

// Prices are whole numbers in hundredths: 61000 against 60000 is a change of 1000 and shows as
// +10.00. No change text is set, so the item has to work it out. Limits of 0 mean none are given.
std::shared_ptr<CSignalItem> Signal(int price, int reference, int up = 0, int down = 0) {
  auto s = std::make_shared<CSignalItem>();
  s->m_strTime = "09:01:02";
  s->m_strSymbolID = "2330.TW";
  s->m_strSymbolName = "TSMC";
  s->m_strSignalText = "Breakout";
  s->m_nPrice = price, s->m_nReference = reference, s->m_nUpLimit = up, s->m_nDownLimit = down;
  return s;
}

class SignalGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    scheme.LoadStyle(0);
    // The hooks are global. They are saved before the change and put back in TearDown, because the
    // new hook captures this fixture and would dangle after the test.
    saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    settings.SetFontSize(14);
    settings.SetTextFontFace("Arial");
    settings.SetDigitFontFace("Arial");
    // The pane must exist before the grid is created as its child, and the grid gets its data
    // manager and settings before that as well.
    ASSERT_TRUE(pane.CreateEx(0, NULL, "signalPane", WS_POPUP | WS_VISIBLE, 0, 0, 600, 30, NULL, NULL));
    grid.SetDataManager(&manager);
    grid.SetSettings(&settings);
    ASSERT_TRUE(grid.Create(&pane, 100));
    grid.MoveWindow(0, 0, 600, 30);
  }
  void TearDown() override {
    // The child goes first, while its parent window and the colour hook are still there.
    grid.DestroyWindow();
    pane.DestroyWindow();
    GetDrawHelperHooks() = saved;
  }
  // Gives null when the entry is of another type. The index isn't checked, so tests make sure of
  // the list's size first.
  CSignalMarqueeItem* Item(int i) { return dynamic_cast<CSignalMarqueeItem*>(grid.GetList(0)[i]); }

  // Declared first, so the display setting is in place before the other members are built and
  // lasts until they are destroyed.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  DrawHelperHooks saved;
  CColorScheme scheme;
  CModeData settings;
  CSignalMarqueeSource manager;
  SignalPane pane;
  CSignalGrid grid;
};

TEST_F(SignalGridTest, NoSignalShowsThePlaceholderAndThenTheCurrentSignal) {
  grid.SetActive(1);
  // One tick is enough to load the list of an active grid. With no signal set, that gives a single
  // placeholder entry.
  grid.RunTick();
  ASSERT_TRUE(grid.IsLoaded());
  ASSERT_EQ(grid.GetList(0).GetSize(), 1);
  EXPECT_EQ(Item(0)->GetRecord()->m_strSignalText, LoadText(47247));  // not logged in
  EXPECT_EQ(Item(0)->GetRecord()->m_clrText, scheme.GetColor(21));
  manager.SetCurrentSignal(Signal(61000, 60000));
  // Appends behind the placeholder, so the real signal is entry 1 and not entry 0.
  grid.AppendItems(grid.GetList(0));
  EXPECT_EQ(Item(1)->GetRecord()->m_strChangeText, "+10.00");  // none given: made from P and R
  // Widths are worked out here, so the check on the next line has to follow it.
  grid.MeasureList(0);
  EXPECT_GT(Item(1)->GetWidth(), 50);  // the 50-pixel left margin and the parts
}

TEST_F(SignalGridTest, SignalAndChangeColoursFollowPriceReferenceAndLimits) {
  // The last three numbers are colour numbers, with -1 for no background. A price of 66000 equals
  // the upper limit and gets 347 on 31. A price of 0 with no limits keeps the plain colour 27, but
  // its change counts as a fall and takes 29.
  struct Case {
    int price, reference, up, down, text, back, change;
  } cases[] = {
      {66000, 60000, 66000, 54000, 347, 31, 28}, {54000, 60000, 66000, 54000, 348, 33, 29},
      {59000, 60000, 66000, 54000, 29, -1, 29},  {61000, 60000, 66000, 54000, 28, -1, 28},
      {60000, 60000, 66000, 54000, 27, -1, 27},  {0, 60000, 0, 0, 27, -1, 29},
  };
  for (const Case& c : cases) {
    CSignalMarqueeItem item;
    item.SetRecord(Signal(c.price, c.reference, c.up, c.down), "");
    COLORREF text, back;
    item.SignalColors(&scheme, text, back);
    EXPECT_EQ(text, scheme.GetColor(c.text)) << c.price;
    // Without a background of its own the item reports CLR_INVALID, so the caller can tell that
    // from a real colour.
    EXPECT_EQ(back, c.back < 0 ? CLR_INVALID : scheme.GetColor(c.back)) << c.price;
    EXPECT_EQ(item.ChangeColorNumber(), c.change) << c.price;
  }
  CSignalMarqueeItem computed;
  computed.SetRecord(Signal(59500, 60000), "");
  // 59500 less 60000 is -500, shown with two decimals as -5.00.
  EXPECT_EQ(computed.GetRecord()->m_strChangeText, "-5.00");  // no change text: made from P and R
}

TEST_F(SignalGridTest, TheSymbolNameLinksAndOpensThePaneMenuAndADoubleClickElsewherePresses) {
  manager.SetCurrentSignal(Signal(61000, 60000));
  grid.SetActive(1);
  grid.RunTick();
  int top = grid.GetTopOffset();
  CRect name = Item(0)->GetPartRect(1);
  // Part rectangles are in the list's coordinates, so the scroll offset is taken off to get a
  // client position. The extra 2 and 3 pixels move the point inside the name.
  CPoint at(name.left + 2 - grid.GetScrollOffset(), top + 3);
  ASSERT_EQ(grid.HitTest(at.x, at.y), 1);
  // Down and up make the single click with number 0. The double-click message then adds a second
  // link with number 1.
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(pane.links, (std::vector<CString>{"2330.TW 0", "2330.TW 1"}));
  CPoint screen = at;
  // WM_CONTEXTMENU carries screen coordinates, unlike the mouse button messages above.
  grid.ClientToScreen(&screen);
  grid.SendMessage(WM_CONTEXTMENU, WPARAM(grid.m_hWnd), MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(pane.menus, std::vector<CString>{"2330.TW"});
  // Position 5 lies in the 50-pixel left margin, so no symbol is hit. The double click then acts
  // as a button press and takes the mouse capture.
  grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, top + 3));  // background: a press
  ASSERT_NE(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(CWnd::GetCapture()->m_hWnd, grid.m_hWnd);
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, top + 3));
  // Still the two links from the name: the press on the background sent none.
  EXPECT_EQ(pane.links.size(), 2u);
}

}  // namespace
