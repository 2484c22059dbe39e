// The time-and-sales marquee in a stand-in pane on the headless display: ticks
// from the hub on another thread, the tick states and their colours, the
// placeholder, the settings change, clicks and menus handed to the pane.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "RegionLibrary.h"
#include "RegionResources.h"
#include "TSEventHub.h"
#include "TimeSalesGrid.h"
#include "ZEVModeData.h"
#include "zwin/PaintHooks.h"

namespace {

using zephtest::LoadText;

// The least of a time-and-sales pane: a list of symbols and what the marquee hands it.
class StandInPane : public CWnd, public IMarqueePane {
 public:
  std::map<CString, int> positions{{"2330.TW", 0}, {"2317.TW", 1}};
  std::vector<CString> links, menus;
  int paneMenus = 0;
  void OnMarqueeContextMenu(int, int) override { ++paneMenus; }
  void OnMarqueeSymbolMenu(const CString& s, int pos, int, int) override {
    CString m;
    m.Format("%s@%d", LPCSTR(s), pos);
    menus.push_back(m);
  }
  void SendSymbolLink(const CString& s, int click, int flag, const CString& text) override {
    CString m;
    m.Format("%s %d %d [%s]", LPCSTR(s), click, flag, LPCSTR(text));
    links.push_back(m);
  }
  int FindSymbol(const CString& s, SymbolQuote* q) override {
    auto it = positions.find(s);
    if (it == positions.end()) return -1;
    if (q) {
      q->strName = s.Left(4) == "2330" ? "TSMC" : "Hon Hai";
      q->nReference = 60000;
      q->nUpLimit = 66000;
      q->nDownLimit = 54000;
    }
    return it->second;
  }
};

// The quote service's record: i16 exchange, the code blank-padded from 2,
// then time, price and volume from 27 and the side at 39.
std::vector<unsigned char> Record(short exch, const char* code, int time, int price, int volume) {
  std::vector<unsigned char> r(40, ' ');
  std::memcpy(&r[0], &exch, 2);
  std::memcpy(&r[2], code, std::strlen(code));
  std::memcpy(&r[27], &time, 4);
  std::memcpy(&r[31], &price, 4);
  std::memcpy(&r[35], &volume, 4);
  r[39] = 'B';
  return r;
}

class TimeSalesGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    scheme.LoadStyle(0);
    saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    settings.SetFontSize(14);
    settings.SetTextFontFace("Arial");
    settings.SetDigitFontFace("Arial");
    ::SetCursorPos(1000, 1000);  // away from the strip, so no tick finds an item under it
    ASSERT_TRUE(pane.CreateEx(0, NULL, "tsPane", WS_POPUP | WS_VISIBLE, 0, 0, 700, 30, NULL, NULL));
    ASSERT_TRUE(grid.CreateGrid(&pane, &settings));
    grid.MoveWindow(0, 0, 700, 30);
  }
  void TearDown() override {
    grid.DestroyGrid();
    pane.DestroyWindow();
    GetDrawHelperHooks() = saved;
  }
  void Feed(const std::vector<std::vector<unsigned char>>& records) {
    // The quote service calls the hub on a thread of its own.
    std::thread service([&] {
      for (const auto& r : records) GetTSEventHub().Dispatch(r.data(), int(r.size()));
    });
    service.join();
  }
  void Start() {
    grid.SetActive(1);
    grid.RunTick();  // loads the first item
    ASSERT_TRUE(grid.IsLoaded());
  }
  CTimeSalesMarqueeItem* Item(int i) { return dynamic_cast<CTimeSalesMarqueeItem*>(grid.GetList(0)[i]); }
  COLORREF Pixel(int x, int y) {
    HDC dc = ::GetDC(grid.m_hWnd);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(grid.m_hWnd, dc);
    return c;
  }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  DrawHelperHooks saved;
  CColorScheme scheme;
  ZEVModeData settings;
  StandInPane pane;
  CTimeSalesGrid grid;
};

TEST_F(TimeSalesGridTest, TicksFromTheServiceThreadAreBufferedOnlyForThePanesSymbols) {
  Feed({Record(1, "2330", 93001, 61000, 5), Record(1, "9999", 93002, 100, 1), Record(1, "2317", 93003, 9000, 2),
        Record(1, "2330", 93004, 60000, 3)});
  EXPECT_EQ(grid.GetBufferedCount(), 3);  // 9999 is not in the pane's list
  EXPECT_EQ(grid.GetBufferedText(),
            "TSMC 09:30:01 610.00 5\r\nHon Hai 09:30:03 90.00 2\r\nTSMC 09:30:04 600.00 3\r\n");
  Start();
  ASSERT_EQ(grid.GetList(0).GetSize(), 1);
  const TimeSalesTick& t = Item(0)->GetTick();
  EXPECT_EQ(t.strSymbol, "2330.TW");
  EXPECT_EQ(t.nPosition, 0);
  EXPECT_EQ(t.nChange, 1000);
  EXPECT_EQ(grid.GetBufferedCount(), 2);
  grid.AppendItems(grid.GetList(0));
  grid.AppendItems(grid.GetList(0));
  grid.AppendItems(grid.GetList(0));  // the buffer is empty: the placeholder
  EXPECT_EQ(Item(1)->GetTick().strName, "Hon Hai");
  EXPECT_EQ(Item(3)->GetTick().nPosition, -1);
  EXPECT_EQ(Item(3)->GetTick().strName, LoadText(47247));  // not logged in
  EXPECT_FALSE(LoadText(47247).IsEmpty());
  grid.DestroyGrid();
  Feed({Record(1, "2330", 93005, 61000, 5)});  // unregistered: nothing arrives any more
}

TEST_F(TimeSalesGridTest, TheTickStateFollowsPriceChangeAndLimits) {
  struct Case {
    int price, change, up, down, state;
  } cases[] = {
      {66000, 6000, 66000, 54000, 3}, {54000, -6000, 66000, 54000, 4}, {54000, 0, 66000, 54000, 4},
      {54000, 1, 66000, 54000, 1},    {59000, -1000, 66000, 54000, 2}, {61000, 1000, 66000, 54000, 1},
      {60000, 0, 66000, 54000, 0},    {0, -5, 0, 0, 0} /* no price */,   {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CTimeSalesMarqueeItem item;
    TimeSalesTick t;
    t.nPrice = c.price, t.nChange = c.change, t.nUpLimit = c.up, t.nDownLimit = c.down;
    item.SetTick(t);
    EXPECT_EQ(item.GetState(), c.state) << c.price << " " << c.change;
  }
}

TEST_F(TimeSalesGridTest, SettingsEmptyTheBufferAtCapacity400AndTakeTheSpeed) {
  std::vector<std::vector<unsigned char>> many;
  for (int i = 0; i < 401; i++) many.push_back(Record(1, "2330", 90000 + i, 60000, i));
  Feed(many);
  EXPECT_EQ(grid.GetBufferedCount(), 400);  // the oldest went
  settings.GetMarqueeData().SetSpeed(0);
  settings.GetMarqueeData().SetFontSize(24);
  ZEVModeData copy;  // settings dialogs work on copies: the marquee values travel with them
  copy = settings;
  EXPECT_EQ(copy.GetMarqueeData().GetSpeed(), 0);
  EXPECT_EQ(copy.GetMarqueeData().GetFontSize(), 24);
  grid.ApplySettings();
  EXPECT_EQ(grid.GetBufferedCount(), 0);
  EXPECT_EQ(grid.GetMarqueeData().GetSpeed(), 0);
  EXPECT_EQ(grid.GetMarqueeData().GetStep(), 8);
  EXPECT_EQ(grid.GetList(0).GetSize(), 0);
}

TEST_F(TimeSalesGridTest, ClicksAndMenusOnTheNameGoToThePaneAndElsewhereFallThrough) {
  Feed({Record(1, "2330", 93001, 61000, 5)});
  Start();
  grid.AppendItems(grid.GetList(0));  // a placeholder after it
  grid.MeasureList(0);
  CTimeSalesMarqueeItem* tick = Item(0);
  int top = grid.GetTopOffset();
  CRect name = tick->GetPartRect(1);
  CPoint at(name.left + 2 - grid.GetScrollOffset(), top + 3);  // content x 0 lies at client x 700
  ASSERT_EQ(grid.HitTest(at.x, at.y), 1);
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(pane.links, (std::vector<CString>{"2330.TW 0 1 []", "2330.TW 1 1 []"}));
  CPoint screen = at;
  grid.ClientToScreen(&screen);
  grid.SendMessage(WM_CONTEXTMENU, WPARAM(grid.m_hWnd), MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(pane.menus, std::vector<CString>{"2330.TW@0"});
  // The background: the pane's own menu, and a press there starts a drag, not a link.
  CPoint back(5, top + 3);  // left of the entering content
  ASSERT_EQ(grid.HitTest(back.x, back.y) % 10, 0);
  CPoint backScreen = back;
  grid.ClientToScreen(&backScreen);
  grid.SendMessage(WM_CONTEXTMENU, WPARAM(grid.m_hWnd), MAKELPARAM(backScreen.x, backScreen.y));
  EXPECT_EQ(pane.paneMenus, 1);
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(back.x, back.y));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(back.x, back.y));
  EXPECT_EQ(pane.links.size(), 2u);
}

TEST_F(TimeSalesGridTest, PixelsOfATickStripBackgroundPriceColourAndTheMark) {
  Feed({Record(1, "2330", 93001, 61000, 1234)});
  Start();
  grid.Invalidate();
  grid.UpdateWindow();
  COLORREF back = scheme.GetColor(20), up = scheme.GetColor(28);
  CTimeSalesMarqueeItem* tick = Item(0);
  ASSERT_EQ(tick->GetState(), 1);
  // Entering from the right: at -700 nothing is shown yet.
  EXPECT_EQ(Pixel(5, 2), back);
  for (int i = 0; i < 350; i++) grid.RunTick();  // 2 pixels a tick: the item starts at 0
  grid.UpdateWindow();
  int top = grid.GetTopOffset();
  int upPixels = 0;
  for (int x = 0; x < 700; x++)
    for (int y = top; y < top + 16; y++)
      if (Pixel(x, y) == up) ++upPixels;
  EXPECT_GT(upPixels, 10);  // the price, the mark and the volume
  EXPECT_EQ(Pixel(2, 1), back);
  zephtest::TempDir dir;
  const char* keep = getenv("MARQUEE_PNG");  // where a developer wants to look at it
  std::string png = keep ? std::string(keep) : dir.file("timesales.png");
  EXPECT_TRUE(zwin::WriteWindowPng(pane.m_hWnd, png.c_str()));
}

}  // namespace
