// The match report marquee in a stand-in pane: the placeholder of an empty
// strip, the executions it runs, the price colours, and
// presses and menus that never decode an item.
#include <gtest/gtest.h>

#include <vector>

#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "MatchReportGrid.h"
#include "MsgSymbolLines.h"
#include "RegionLibrary.h"

namespace {

// Counts the calls that the test later checks. FindSymbol answers -1 to any symbol, so no quote is
// behind the items shown here.
class ReportPane : public CWnd, public IMarqueePane {
 public:
  int paneMenus = 0, links = 0;
  void OnMarqueeContextMenu(int, int) override { ++paneMenus; }
  void OnMarqueeSymbolMenu(const CString&, int, int, int) override {}
  void SendSymbolLink(const CString&, int, int, const CString&) override { ++links; }
  int FindSymbol(const CString&, SymbolQuote*) override { return -1; }
};

// The price text stays "600.00" whatever numbers are passed, so the colour cases depend on the
// three integers alone, which are in hundredths: 60000 stands for 600.00.
CMatchReportRec Rec(int n, int price = 0, int ref1 = 0, int ref2 = 0, const char* qty = "") {
  CMatchReportRec r;
  r.m_strTime.Format("09:00:%.2d", n);
  r.m_strSymbolID = "2330.TW";
  r.m_strSymbolName.Format("S%d", n);
  r.m_strPrice = "600.00";
  r.m_strQuantity = qty;
  r.m_nSide = 1;
  r.m_nPrice = price, r.m_nReference1 = ref1, r.m_nReference2 = ref2;
  return r;
}

TEST(MatchReportItemTest, PriceColoursAgainstTheReferencePricesAndTheQuantityStar) {
  // A price equal to the first reference gets fill 28, one equal to the second gets fill 29, and
  // both take text colour 347. 58000 matches neither, so it has no fill and text colour 28. In the
  // last row all three are 0: equal zeros must not count as a match, or an execution without
  // prices would be filled.
  struct Case {
    int price, ref1, ref2, fill, text;
  } cases[] = {{60000, 60000, 59000, 28, 347}, {59000, 60000, 59000, 29, 347}, {58000, 60000, 59000, 0, 28},
               {0, 0, 0, 0, 28}};
  for (const Case& c : cases) {
    CMatchReportMarqueeItem item;
    item.SetRecord(Rec(1, c.price, c.ref1, c.ref2));
    EXPECT_EQ(item.PriceFillNumber(), c.fill) << c.price;
    EXPECT_EQ(item.PartColorNumber(CMatchReportMarqueeItem::kPrice), c.text) << c.price;
  }
  // The cases above pass an empty quantity. Here "@500" starts with the star mark, and that alone
  // moves the note and the time to colour 21.
  CMatchReportMarqueeItem item;
  item.SetRecord(Rec(1, 0, 0, 0, "@500"));
  EXPECT_EQ(item.PartColorNumber(CMatchReportMarqueeItem::kNote), 21);
  EXPECT_EQ(item.PartColorNumber(CMatchReportMarqueeItem::kTime), 21);
}

class MatchReportGridTest : public ::testing::Test {
 protected:
  // Order matters: the colour set is loaded before a style is picked from it, the hooks are saved
  // before one is replaced, and the pane exists before the grid is created as its child.
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    scheme.LoadStyle(0);
    saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    ASSERT_TRUE(pane.CreateEx(0, NULL, "reportPane", WS_POPUP | WS_VISIBLE, 0, 0, 600, 30, NULL, NULL));
    ASSERT_TRUE(grid.Create(&pane, IDC_MATCHREPORT_MARQUEE));
    grid.MoveWindow(0, 0, 600, 30);
  }
  // The child window goes before its parent. The hook captured this fixture and returns its
  // scheme, so the saved hooks must be back before the fixture is destroyed.
  void TearDown() override {
    grid.DestroyWindow();
    pane.DestroyWindow();
    GetDrawHelperHooks() = saved;
    AfxSetResourceHandle(m_oldRes);
  }
  HINSTANCE m_oldRes = nullptr;
  // Declared ahead of the pane and the grid, so it is constructed before them and destroyed after
  // them.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  DrawHelperHooks saved;
  CColorScheme scheme;
  ReportPane pane;
  CMatchReportGrid grid;
};

TEST_F(MatchReportGridTest, AnEmptyQueueStillStartsTheStripAndPressesAlwaysDrag) {
  grid.SetActive(1);
  grid.RunTick();
  ASSERT_TRUE(grid.IsLoaded());
  ASSERT_EQ(grid.GetList(0).GetSize(), 1);  // one empty item
  auto* placeholder = dynamic_cast<CMatchReportMarqueeItem*>(grid.GetList(0)[0]);
  ASSERT_NE(placeholder, nullptr);
  CString none;
  ASSERT_TRUE(none.LoadString(47460));
  EXPECT_EQ(placeholder->GetRecord().m_strNote, none);
  CMatchReportItemList list;
  CMsgSymbolLines set;
  set.strMsgID = "9A95";
  char line[96];
  // Builds a 77-character line, which fits the 96-byte buffer. The widths carry the meaning: 90001
  // printed with six digits becomes 090001, read back below as 09:00:01.
  snprintf(line, sizeof line, "1001%-7s%-5s00B%-6s%08d%08d%14s20260105%06d%08d", "0012345", "A0001", "9999", 1000,
           1000, "", 90001, 1);
  set.rows.push_back(line);
  set.nChangedCount = 1;
  list.AddLines(&set);
  ASSERT_EQ(list.GetCount(), 1);
  // Reload fills the queue, and AppendItems then takes the next execution from it. The placeholder
  // is still item 0, so the execution lands at index 1. MeasureList has to run before the part
  // rectangles are used.
  grid.Reload(list);
  grid.AppendItems(grid.GetList(0));
  grid.MeasureList(0);
  auto* item = dynamic_cast<CMatchReportMarqueeItem*>(grid.GetList(0)[1]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetRecord().m_strTime, "09:00:01");
  CRect name = item->GetPartRect(1);
  // Part rectangles are relative to their item, so the width of item 0 comes first, then one pixel
  // into the name part. Subtracting the scroll offset turns the strip position into a window
  // position.
  int x = grid.GetList(0)[0]->GetWidth() + name.left + 1 - grid.GetScrollOffset();
  int y = grid.GetTopOffset() + 2;
  ASSERT_EQ(grid.HitTest(x, y), 11);
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x - 30, y));
  // The strip starts one window width back, at -600. Moving the mouse 30 pixels left scrolls it on
  // by 30, to -570.
  EXPECT_EQ(grid.GetScrollOffset(), -600 + 30);  // dragged, not pressed
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x - 30, y));
  EXPECT_EQ(pane.links, 0);
  // WM_CONTEXTMENU carries screen coordinates, unlike the mouse messages above, so both points are
  // converted first.
  CPoint screen(x - 30, y);
  grid.ClientToScreen(&screen);
  grid.SendMessage(WM_CONTEXTMENU, WPARAM(grid.m_hWnd), MAKELPARAM(screen.x, screen.y));
  // With the offset at -570, window position 5 is strip position -565, ahead of the first item.
  CPoint back(5, y);
  grid.ClientToScreen(&back);
  grid.SendMessage(WM_CONTEXTMENU, WPARAM(grid.m_hWnd), MAKELPARAM(back.x, back.y));
  EXPECT_EQ(pane.paneMenus, 2);  // on an item and off it: the pane's own menu
  grid.ClearReports();
  EXPECT_EQ(grid.GetList(0).GetSize(), 0);
}

}  // namespace
