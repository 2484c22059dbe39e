// The ten-level best bid/ask: its rows and captions, the kind by symbol and
// grant, the stored view and its toggle, the scroll bar's rule, the own-price
// markers and their pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "ModeData.h"
#include "TickBestBuySellExWnd.h"
#include "TickPaneFixture.h"

namespace {

// The window as a login holding the mainland depth grant sees it.
class GrantedBestBuySell : public CTickBestBuySellExWnd {
  DECLARE_DYNCREATE(GrantedBestBuySell)

 protected:
  BOOL IsDepthGranted(int nExchange) override { return nExchange == 8 || nExchange == 9; }
};
IMPLEMENT_DYNCREATE(GrantedBestBuySell, CTickBestBuySellExWnd)

using Row = CTickBestBuySellExWnd::DepthRow;

TEST(BestBuySellExRowsTest, TheLadderRunsFromTheAskTotalDownToTheBidTotal) {
  const std::vector<Row> rows = CTickBestBuySellExWnd::LadderRows(FALSE);
  ASSERT_EQ(rows.size(), 22u);
  EXPECT_TRUE(rows.front().bTotal && rows.front().bAsk);
  EXPECT_EQ(rows.front().nPrice, 252);
  EXPECT_EQ(rows.front().nVolume, 260);
  const int prices[20] = {245, 244, 243, 242, 241, 31, 30, 29, 28, 27, 17, 18, 19, 20, 21, 231, 232, 233, 234, 235};
  for (int i = 0; i < 20; i++) {
    EXPECT_EQ(rows[static_cast<size_t>(i + 1)].nPrice, prices[i]) << i;
    EXPECT_EQ(rows[static_cast<size_t>(i + 1)].nVolume, prices[i] + 5) << i;
  }
  EXPECT_TRUE(rows.back().bTotal && !rows.back().bAsk);
  EXPECT_EQ(rows.back().nCaption, 259);
  // Exchange 9 has no total rows; a side in two columns is its total and levels 1-10.
  const std::vector<Row> noTotals = CTickBestBuySellExWnd::LadderRows(TRUE);
  ASSERT_EQ(noTotals.size(), 20u);
  EXPECT_EQ(noTotals.front().nPrice, 245);
  const std::vector<Row> bids = CTickBestBuySellExWnd::SideRows(FALSE, FALSE);
  ASSERT_EQ(bids.size(), 11u);
  EXPECT_EQ(bids[1].nPrice, 17);
  EXPECT_EQ(bids[10].nPrice, 235);
}

class BestBuySellExTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    Run(2400, 60);  // the mainland book opens at 09:30
  }
  void OpenGranted(const char* symbol, int cx = 420, int cy = 600) {
    CTickChildClassTable::Register(30, RUNTIME_CLASS(GrantedBestBuySell));
    Open(symbol, 1, 30, cx, cy);
    Pump();
  }
  // Sets quote fields of the pane's symbol as the cache would.
  void SetFields(std::initializer_list<std::pair<int, int>> fields) {
    CStockKey* key = pane.GetStockKey();
    ASSERT_TRUE(key);
    char* buf = new char[fields.size() * 8];
    size_t i = 0;
    for (const auto& f : fields) {
      const int32_t pair[2] = {f.first, f.second};
      std::memcpy(buf + 8 * i++, pair, 8);
    }
    ASSERT_TRUE(key->SetQuoteData(buf, nullptr, static_cast<int>(fields.size() * 8), false));
  }
};

// The pane keeps a kind's window object over its re-creations: one class per test.
void ExpectKind(ticktest::StandAlonePane& pane, const char* symbol, int kind,
                CTickBestBuySellExWnd* w) {
  SCOPED_TRACE(symbol);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetTableKind(pane.GetStockKey()), kind);
  const bool tenLevels = kind == 3;
  EXPECT_EQ((w->GetViewButton().GetStyle() & WS_VISIBLE) != 0, tenLevels);
  EXPECT_EQ((w->GetScrollBar().GetStyle() & WS_VISIBLE) != 0, tenLevels);
}

TEST_F(BestBuySellExTest, AGrantedMainlandStockGetsTheTenLevelsOthersTheirTables) {
  for (auto [symbol, kind] : {std::pair{"2330.TW", 1}, std::pair{"600519.SH", 3}}) {
    OpenGranted(symbol);
    ExpectKind(pane, symbol, kind, Child<CTickBestBuySellExWnd>(30));
    pane.DestroyWindow();
  }
}

TEST_F(BestBuySellExTest, WithoutTheGrantAMainlandStockShowsTheDepthTable) {
  Open("600519.SH", 1, 30, 420, 600);  // the login of this test holds no grant
  Pump();
  ExpectKind(pane, "600519.SH", 2, Child<CTickBestBuySellExWnd>(30));
}

TEST_F(BestBuySellExTest, TheStoredViewShowsAndTheToggleWritesItBack) {
  pane.data.SetBestBuySellQdtType(4);
  OpenGranted("600519.SH");
  auto* w = Child<CTickBestBuySellExWnd>(30);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetViewKind(pane.GetStockKey()), 4);
  EXPECT_EQ(w->GetViewButton().GetState(), 0) << "two columns: unchecked";
  w->SendMessage(WM_COMMAND, MAKEWPARAM(CTickBestBuySellExWnd::kViewCmd, BN_CLICKED),
                 reinterpret_cast<LPARAM>(w->GetViewButton().m_hWnd));
  EXPECT_EQ(w->GetViewKind(pane.GetStockKey()), 3);
  EXPECT_EQ(pane.data.GetBestBuySellQdtType(), 3);
  EXPECT_EQ(w->GetViewButton().GetState(), 1) << "the ladder: checked";
  w->ToggleView();
  EXPECT_EQ(pane.data.GetBestBuySellQdtType(), 4);
}

TEST_F(BestBuySellExTest, TheScrollBarIsDisabledOnlyWhenEveryRowFits) {
  for (int cy : {200, 900}) {
    SCOPED_TRACE(cy);
    OpenGranted("600519.SH", 420, cy);
    auto* w = Child<CTickBestBuySellExWnd>(30);
    ASSERT_TRUE(w);
    CClientDC dc(w);
    const int rowH = w->GetDepthRowHeight(&dc);
    const int visible = (w->GetArea().Height() - 16) / rowH;
    EXPECT_EQ(w->GetScrollBar().IsWindowEnabled() != FALSE, visible <= 21);
    if (visible <= 21) {
      SCROLLINFO si{sizeof si, SIF_ALL};
      w->GetScrollBar().GetScrollInfo(&si);
      EXPECT_EQ(si.nMax, 21);
      EXPECT_EQ(static_cast<int>(si.nPage), visible);
      // Scrolled by a page, the top row is the page's last (page - 1 rows).
      w->SendMessage(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(w->GetScrollBar().m_hWnd));
      EXPECT_EQ(w->GetScrollBar().GetScrollPos(), std::max(1, visible - 1));
    }
    pane.DestroyWindow();
  }
}

TEST_F(BestBuySellExTest, TheScrollBarTakesTheAreasRightStripOrMovesOutOfItFullScreen) {
  int mode = 0;
  GetModeDataHooks().fnMainFrameDisplayMode = [&](CWnd*) { return mode; };
  for (int m : {0, 2}) {
    mode = m;
    OpenGranted("600519.SH", 420, 600);
    auto* w = Child<CTickBestBuySellExWnd>(30);
    ASSERT_TRUE(w);
    CRect bar;
    w->GetScrollBar().GetWindowRect(&bar);
    w->ScreenToClient(&bar);
    const CRect& area = w->GetArea();
    EXPECT_EQ(bar, CRect(area.right - 16, area.top, area.right, area.bottom - 16) + CPoint(m == 2 ? 17 : 0, 0)) << m;
    pane.DestroyWindow();
  }
  GetModeDataHooks().fnMainFrameDisplayMode = nullptr;
}

TEST_F(BestBuySellExTest, OwnPriceMarkersSitOnTheirLevelOrBeyondLevelTen) {
  OpenGranted("600519.SH", 420, 900);
  CStockKey* key = pane.GetStockKey();
  auto* w = Child<CTickBestBuySellExWnd>(30);
  ASSERT_TRUE(key && w);
  ASSERT_NE(key->GetField(235), kStockNoValue) << "the book has ten bid levels";
  ASSERT_NE(key->GetField(245), kStockNoValue) << "and ten ask levels";
  const int bid10 = key->GetField(235), ask10 = key->GetField(245);
  int tenBelow = bid10;
  for (int i = 0; i < 10; i++) tenBelow = key->FindLowerPrice(tenBelow);
  struct Case {
    int own;
    bool ask;
    int level, triangles;
  } cases[] = {
      {key->GetField(19), false, 3, 0},            // equal to the level-3 bid: a diamond there
      {key->FindLowerPrice(bid10), false, 0, 1},    // just below level 10
      {key->FindLowerPrice(tenBelow), false, 0, 2},  // more than ten ticks below
      {key->FindUpperPrice(ask10), true, 0, 1},
      {key->GetField(27), true, 1, 0},
  };
  for (const Case& c : cases) {
    SetFields({{c.ask ? 252 : 251, c.own}});
    int triangles = -1;
    EXPECT_EQ(w->FindMarker(key, c.ask, &triangles), c.level) << c.own;
    EXPECT_EQ(triangles, c.triangles) << c.own;
  }
  // The level-3 bid's diamond in red, right after its price cell.
  SetFields({{251, key->GetField(19)}});
  w->Invalidate(FALSE);
  w->UpdateWindow();
  const CQuoteHitArea* price = nullptr;
  for (const CQuoteHitArea& a : w->GetHitAreas())
    if (a.nField == 19) price = &a;
  ASSERT_TRUE(price);
  const int y = (price->rc.top + price->rc.bottom) / 2;
  // The marker starts where the price cell ends; its middle is 5 px further.
  EXPECT_EQ(Pixel(w, price->rc.right + 5, y), RGB(255, 0, 0));
  EXPECT_NE(Pixel(w, price->rc.right + 5, price->rc.top), RGB(255, 0, 0)) << "inset from the row's top";
}

TEST_F(BestBuySellExTest, TenLevelTextsAndColours) {
  OpenGranted("600519.SH");
  CStockKey* key = pane.GetStockKey();
  auto* w = Child<CTickBestBuySellExWnd>(30);
  ASSERT_TRUE(key && w);
  CString text;
  EXPECT_EQ(w->GetCaptionText(231), LoadTickText(62517));
  EXPECT_EQ(w->GetCaptionText(245), LoadTickText(62532));
  EXPECT_EQ(w->GetCaptionText(260), LoadTickText(62522));
  EXPECT_TRUE(w->GetCaptionText(99).IsEmpty());
  w->FormatField(99, text);
  EXPECT_EQ(text, "---");
  SetFields({{231, 0}, {259, 0}});
  w->FormatField(231, text);
  EXPECT_EQ(text, "--");
  w->FormatField(259, text);
  EXPECT_EQ(text, "0");
  // Every row is drawn: 22 rows of a price and a volume cell each.
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_EQ(w->GetHitAreas().size(), 44u);
}

TEST_F(BestBuySellExTest, AVolumeCutByTheRowsEdgeShowsNothing) {
  OpenGranted("600519.SH", 300, 600);
  auto* w = Child<CTickBestBuySellExWnd>(30);
  ASSERT_TRUE(w);
  CClientDC dc(w);
  bool cut = false;
  // Narrower and narrower until a volume's cell ends at the row's edge, short of its text.
  for (int cx = 300; cx >= 60 && !cut; cx -= 3) {
    w->MoveWindow(0, 0, cx, 600);
    w->Invalidate(FALSE);
    w->UpdateWindow();
    for (const CQuoteHitArea& a : w->GetHitAreas()) {
      if (a.nField < 22 || a.nField > 26) continue;  // the bid levels' volumes, on the background
      CString text;
      w->FormatField(a.nField, text);
      if (a.rc.right - a.rc.left <= 0 || w->GetTextWidth(&dc, 1, text, FALSE) <= a.rc.right - a.rc.left) continue;
      cut = true;
      for (int x = a.rc.left; x < a.rc.right; x++)
        for (int y = a.rc.top + 1; y < a.rc.bottom - 1; y++)
          ASSERT_EQ(Pixel(w, x, y), scheme.GetColor(20)) << a.nField << " at " << x << "," << y << " width " << cx;
    }
  }
  EXPECT_TRUE(cut) << "the window must be narrow enough to cut a volume";
}

}  // namespace
