// The order-cancel rank: its two ranking symbols by the market choice, rows
// and hit tests with fewer and more than ten entries, the layouts and scroll
// bars by size, the selector's choice kept as RankType, and where it offers itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccOrderCancelRank.h"
#include "TickPaneFixture.h"

namespace {

constexpr int kKind = 25;  // a kind without a window of its own hosts the rank

class GrantedRank : public CAccOrderCancelRank {
  DECLARE_DYNCREATE(GrantedRank)

 protected:
  BOOL IsGranted(int nExchange) override { return nExchange == 8; }
};
IMPLEMENT_DYNCREATE(GrantedRank, CAccOrderCancelRank)

class AccOrderCancelRankTest : public ticktest::TickPaneFixture {
 protected:
  void TearDown() override {
    for (const char* id : {"04AB.SH", "04AA.SH", "04BB.SH", "04BA.SH"}) zstock::SetTickList(id, 1, {}, {});
    TickPaneFixture::TearDown();
  }
  // n rows of 600000 + i, largest first, at 10:00:00.
  static void Script(const char* id, int n) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; i++)
      rows.push_back({std::to_string(600000 + i), std::to_string(1000000 - i * 1000), "36000"});
    ASSERT_TRUE(zstock::SetTickList(id, 1, {1, 51, 47}, rows));
  }
  GrantedRank* OpenRank(int cx, int cy, const char* symbol = "600519.SH") {
    CTickChildClassTable::Register(kKind, RUNTIME_CLASS(GrantedRank));
    Open(symbol, 1, kKind, cx, cy);
    Pump();
    return ShowChild<GrantedRank>(kKind);
  }
};

TEST_F(AccOrderCancelRankTest, TenRowsATableTheirSymbolsAndTheMarketChoice) {
  Script("04AB.SH", 4);
  Script("04AA.SH", 12);
  Script("04BB.SH", 2);
  auto* w = OpenRank(900, 600);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetSymbolID(1), "04AB.SH");
  EXPECT_EQ(w->GetSymbolID(2), "04AA.SH");
  EXPECT_EQ(w->GetRows(1).size(), 4u);
  EXPECT_EQ(w->GetRows(2).size(), 12u);
  EXPECT_EQ(w->GetSelector().GetCheckedIndex(), 0);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  // Table 1's rows: four with their symbols, the rest "--" and no link.
  EXPECT_EQ(w->GetRowSymbol(0), "600000.SH");
  EXPECT_EQ(w->GetRowSymbol(3), "600003.SH");
  EXPECT_TRUE(w->GetRowSymbol(4).IsEmpty()) << "a row without an entry links nothing";
  // Table 2 shows its first ten of twelve.
  EXPECT_EQ(w->GetRowSymbol(19), "600009.SH");
  EXPECT_TRUE(w->GetRowSymbol(20).IsEmpty());
  const CRect rows2 = w->GetRowArea(2);
  const int r = w->GetRowHeight();
  EXPECT_EQ(w->HitTestRow(CPoint(rows2.left + 3, rows2.top + 1)), 10);
  EXPECT_EQ(w->HitTestRow(CPoint(rows2.left + 3, rows2.top + 9 * r + 1)), 19);
  EXPECT_EQ(w->HitTestRow(CPoint(rows2.left + 3, rows2.top + 10 * r + 1)), -1) << "below the tenth row";
  EXPECT_EQ(w->HitTestRow(CPoint(rows2.left + 3, 5)), -1) << "the selector strip";
  // The value column is wide enough for the largest figure with its separators.
  EXPECT_EQ(CAccOrderCancelRank::FormatThousands("1000000"), "1,000,000");
  EXPECT_EQ(CAccOrderCancelRank::FormatThousands("-12345.678"), "-12,345.678");
  EXPECT_EQ(CAccOrderCancelRank::FormatThousands("999"), "999");

  // The second button: RankType 2, message 1332, the second market's symbols.
  CButton& second = w->GetSelector().GetButton(1);
  w->GetSelector().SendMessage(WM_COMMAND, MAKEWPARAM(CExchSelWnd::kSecondButtonID, BN_CLICKED),
                               reinterpret_cast<LPARAM>(second.m_hWnd));
  EXPECT_EQ(pane.data.GetRankType(), 2);
  Pump();
  EXPECT_EQ(w->GetSymbolID(1), "04BB.SH");
  EXPECT_EQ(w->GetSymbolID(2), "04BA.SH");
  EXPECT_EQ(w->GetRows(1).size(), 2u);
  EXPECT_EQ(w->GetRowSymbol(0), "600000.SZ") << "the second market's codes are Shenzhen symbols";
  // The same button again still stores and reports.
  pane.data.SetRankType(1);
  w->GetSelector().SendMessage(WM_COMMAND, MAKEWPARAM(CExchSelWnd::kSecondButtonID, BN_CLICKED),
                               reinterpret_cast<LPARAM>(second.m_hWnd));
  EXPECT_EQ(pane.data.GetRankType(), 2);
  EXPECT_EQ(w->SendMessage(WM_EXCH_SELECT_QUERY, 1, 0), 0) << "1331 is ignored";
  // Shown again on a page that keeps RankType 1: the selector and the symbols follow it.
  pane.data.SetRankType(1);
  w->OnShowChild(TRUE);
  EXPECT_EQ(w->GetSelector().GetCheckedIndex(), 0);
  EXPECT_EQ(w->GetSymbolID(1), "04AB.SH");
}

TEST_F(AccOrderCancelRankTest, LayoutsAndScrollBarsFollowTheSize) {
  Script("04AB.SH", 10);
  Script("04AA.SH", 10);
  auto* w = OpenRank(1000, 700);
  ASSERT_TRUE(w);
  const int r = w->GetRowHeight(), t = w->GetTableWidth();
  ASSERT_GT(r, 6);
  ASSERT_GT(t, 40);
  EXPECT_EQ(w->GetLayoutMode(), 0) << "side by side";
  EXPECT_FALSE(w->IsVScrollShown());
  EXPECT_FALSE(w->IsHScrollShown());
  EXPECT_EQ(w->GetRowArea(2).top, w->GetRowArea(1).top);
  // Narrower than two tables: stacked, table 2 under table 1.
  const int narrow = t + t / 2 + 2;
  w->MoveWindow(0, 0, narrow, 700);
  EXPECT_EQ(w->GetLayoutMode(), 1);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_EQ(w->GetRowArea(2).top, w->GetRowArea(1).top + 12 * r);
  EXPECT_FALSE(w->IsHScrollShown()) << "one table fits";
  // Too short for the 24 rows of the stack: the vertical bar, at the end of its range.
  w->MoveWindow(0, 0, narrow, 30 + 2 + 10 * r);
  EXPECT_TRUE(w->IsVScrollShown());
  SCROLLINFO si = {sizeof si, SIF_ALL};
  w->GetScrollBar(TRUE).GetScrollInfo(&si, SIF_ALL);
  EXPECT_EQ(si.nMax, 23);
  EXPECT_EQ(static_cast<int>(si.nPage), 10);
  w->SendMessage(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(w->GetScrollBar(TRUE).m_hWnd));
  EXPECT_EQ(w->GetScrollBar(TRUE).GetScrollPos(), 9) << "a page less one row";
  // Narrower than one table: the horizontal bar too.
  w->MoveWindow(0, 0, t / 2, 700);
  EXPECT_TRUE(w->IsHScrollShown());
  // Wide again: side by side, no bars.
  w->MoveWindow(0, 0, 1000, 700);
  EXPECT_EQ(w->GetLayoutMode(), 0);
  EXPECT_FALSE(w->IsVScrollShown());
  EXPECT_FALSE(w->IsHScrollShown());
}

TEST_F(AccOrderCancelRankTest, OffersItselfOnMainlandSymbolsOfAGrantedExchange) {
  auto* w = OpenRank(600, 400, "600519.SH");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->IsAvailable());
  for (const char* symbol : {"000001.SZ", "2330.TW"}) {
    pane.DestroyWindow();
    CTickChildClassTable::Register(kKind, RUNTIME_CLASS(GrantedRank));
    Open(symbol, 1, kKind, 600, 400);
    Pump();
    auto* c = Child<GrantedRank>(kKind);
    ASSERT_TRUE(c) << symbol;
    EXPECT_FALSE(c->IsAvailable()) << symbol << ": another exchange, or one without its grant";
    EXPECT_FALSE(c->m_hWnd && c->IsWindowVisible()) << symbol;
  }
}

TEST_F(AccOrderCancelRankTest, TheMarketsRankingsFollowItsTrades) {
  auto* w = OpenRank(900, 600);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->GetRows(1).empty()) << "the mainland market opens at 9:30";
  Run(3600, 60);
  Pump();
  const int n = static_cast<int>(w->GetRows(1).size());
  ASSERT_GT(n, 0) << "the ranking heard of the Shanghai trades";
  EXPECT_LE(n, 5) << "the market has five stocks";
  EXPECT_FALSE(w->GetRowSymbol(n - 1).IsEmpty());
  EXPECT_TRUE(w->GetRowSymbol(n).IsEmpty());
  CString time;
  w->GetTableKey(1)->GetFieldString(47, time);
  EXPECT_EQ(time.GetLength(), 8) << "the title's time";
  Printed(w, RGB(1, 2, 3), [&](CDC& dc, const CRect& rc) {
    EXPECT_NE(dc.GetPixel(rc.right / 2, rc.bottom / 2), RGB(1, 2, 3)) << "printed";
  });
}

}  // namespace
