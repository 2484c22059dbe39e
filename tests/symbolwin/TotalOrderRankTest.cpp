// The total order ranking: its list symbols by the market choice, the rows
// read from the lists (rank, name, order count, shares, value), missing
// entries and values as "--", which notifications refresh it, and that only
// the name column reacts to the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TickPaneFixture.h"
#include "TotalOrderRank.h"

namespace {

constexpr int kKind = 25;  // a kind without a window of its own hosts the page
constexpr int kNone = static_cast<int>(0x80000000);

class GrantedTotalOrderRank : public CTotalOrderRank {
  DECLARE_DYNCREATE(GrantedTotalOrderRank)

 protected:
  BOOL IsGranted(int nExchange) override { return nExchange == 8; }
};
IMPLEMENT_DYNCREATE(GrantedTotalOrderRank, CTotalOrderRank)

class TotalOrderRankTest : public ticktest::TickPaneFixture {
 protected:
  void TearDown() override {
    for (const char* id : {"01AB.SH", "01AA.SH", "01BB.SH", "01BA.SH"}) zstock::SetTickList(id, 1, {}, {});
    TickPaneFixture::TearDown();
  }
  // n rows of code 600000 + i with their four figures; the row at `missing` has no code.
  static void Script(const char* id, int n, int missing = -1) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; i++)
      rows.push_back({i == missing ? std::string() : std::to_string(600000 + i), std::to_string(5000 - i),
                      std::to_string(2000000 - i * 1000), std::to_string(123456 + i), "100", "36000"});
    ASSERT_TRUE(zstock::SetTickList(id, 1, {1, 255, 51, 150, 149, 47}, rows));
  }
  GrantedTotalOrderRank* OpenRank(int cx = 1200, int cy = 600) {
    CTickChildClassTable::Register(kKind, RUNTIME_CLASS(GrantedTotalOrderRank));
    Open("600519.SH", 1, kKind, cx, cy);
    Pump();
    return ShowChild<GrantedTotalOrderRank>(kKind);
  }
  static void Notify(CTotalOrderRank* w, int kind) {
    unsigned char record[472] = {};
    w->OnVeltDataNotify(kind, record, TRUE);
  }
};

}  // namespace

TEST_F(TotalOrderRankTest, RowsFromBothListsWithTheirFiguresAndTheMarketChoice) {
  Script("01AB.SH", 4, 2);
  Script("01AA.SH", 12);
  Script("01BB.SH", 3);
  Script("01BA.SH", 1);
  auto* w = OpenRank();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetListSymbol(0), "01AB.SH");
  EXPECT_EQ(w->GetListSymbol(1), "01AA.SH");
  const auto& buys = w->GetRows(0);
  ASSERT_EQ(buys.size(), 10u) << "ten rows whatever the list holds";
  EXPECT_EQ(buys[0].strRank, "1");
  EXPECT_EQ(buys[0].strSymbol, "600000.SH");
  EXPECT_EQ(w->GetCellText(buys[0], 62544), "5,000");
  EXPECT_EQ(w->GetCellText(buys[0], 62548), "2,000,000");
  EXPECT_EQ(w->GetCellText(buys[0], 62553), "1,234.56") << "150 x 149 in ten thousands";
  // The entry without a code keeps "--" but its rank; rows past the list are all "--".
  EXPECT_EQ(buys[2].strRank, "3");
  EXPECT_EQ(buys[2].strSymbol, "--");
  EXPECT_EQ(w->GetCellText(buys[2], 62541), "--");
  EXPECT_EQ(w->GetCellText(buys[2], 62553), "--");
  EXPECT_EQ(buys[3].strSymbol, "600003.SH");
  EXPECT_EQ(buys[4].strRank, "5");
  EXPECT_EQ(w->GetCellText(buys[4], 62544), "--");
  EXPECT_EQ(w->GetRows(1)[9].strSymbol, "600009.SH") << "the first ten of twelve, in the list's order";
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_GT(w->GetColumnWidths()[4], w->GetColumnWidths()[0]) << "the value column fits its figure";

  // The second button: the second market's lists.
  CButton& second = w->GetSelector().GetButton(1);
  w->GetSelector().SendMessage(WM_COMMAND, MAKEWPARAM(CExchSelWnd::kSecondButtonID, BN_CLICKED),
                               reinterpret_cast<LPARAM>(second.m_hWnd));
  Pump();
  EXPECT_EQ(w->GetListSymbol(0), "01BB.SH");
  EXPECT_EQ(w->GetListSymbol(1), "01BA.SH");
  EXPECT_EQ(w->GetRows(0)[2].strSymbol, "600002.SZ") << "the second market's codes are Shenzhen symbols";
  EXPECT_EQ(w->GetRows(1)[1].strSymbol, "--");
}

TEST_F(TotalOrderRankTest, TheValueUsesItsFactorOnlyFromOneUp) {
  const struct {
    int amount, factor;
    const char* text;
  } cases[] = {{123456, 100, "1,234.56"}, {123456, 1, "12.35"}, {123456, 0, "12.35"}, {123456, -5, "12.35"},
               {123456, kNone, "12.35"},  {kNone, 100, "--"},    {0, 100, "0.00"}};
  CTotalOrderRank rank;
  for (const auto& c : cases) {
    TotalOrderRow row;
    row.nAmount = c.amount;
    row.nAmountFactor = c.factor;
    EXPECT_EQ(rank.GetCellText(row, 62553), c.text) << c.amount << " x " << c.factor;
  }
}

TEST_F(TotalOrderRankTest, OnlyQuoteAndTickNoticesRefreshAndOnlyNamesReactToTheMouse) {
  Script("01AB.SH", 10);
  Script("01AA.SH", 10);
  auto* w = OpenRank();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->GetRows(0)[0].strSymbol, "600000.SH");
  // The lists change: kinds 1 and 2 leave the rows, kind 4 rebuilds them.
  std::vector<std::vector<std::string>> rows = {{"601318", "9", "900", "90", "100", "36600"}};
  ASSERT_TRUE(zstock::SetTickList("01AB.SH", 1, {1, 255, 51, 150, 149, 47}, rows));
  for (int kind : {1, 2}) {
    Notify(w, kind);
    EXPECT_EQ(w->GetRows(0)[0].strSymbol, "600000.SH") << kind;
  }
  w->GetListKey(0)->UpdateTick(1, 0, 0);  // the service's new entries
  Notify(w, 4);
  EXPECT_EQ(w->GetRows(0)[0].strSymbol, "601318.SH");
  EXPECT_EQ(w->GetRows(0)[1].strSymbol, "--");

  w->Invalidate(FALSE);
  w->UpdateWindow();
  const RECT names0 = w->GetRowsRect(0), names1 = w->GetRowsRect(1);
  const int h = w->GetRowHeight();
  ASSERT_GT(names0.right, names0.left);
  EXPECT_EQ(w->HitTestRow(CPoint(names0.left + 2, names0.top + 1)), 0);
  EXPECT_EQ(w->HitTestRow(CPoint(names1.left + 2, names1.top + 3 * h + 1)), 13);
  EXPECT_EQ(w->HitTestRow(CPoint(names0.right + 5, names0.top + 1)), -1) << "a number column";
  EXPECT_EQ(w->HitTestRow(CPoint(names0.left - 5, names0.top + 1)), -1) << "the rank column";
  EXPECT_EQ(w->HitTestRow(CPoint(names0.left + 2, 5)), -1) << "the selector strip";
}
