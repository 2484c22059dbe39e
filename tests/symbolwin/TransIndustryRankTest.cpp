// The industry transaction ranking: industries and their members from the
// two series of the list symbol, names from information table 25, an
// industry opened and closed by a click and brought into view, each market
// keeping its own open industry, and no industries without members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TickPaneFixture.h"
#include "TransIndustryRank.h"

namespace {

constexpr int kKind = 25;  // a kind without a window of its own hosts the page

class GrantedIndustryRank : public CTransIndustryRank {
  DECLARE_DYNCREATE(GrantedIndustryRank)

 protected:
  BOOL IsGranted(int nExchange) override { return nExchange == 8; }
};
IMPLEMENT_DYNCREATE(GrantedIndustryRank, CTransIndustryRank)

using Rows = std::vector<std::vector<std::string>>;

class TransIndustryRankTest : public ticktest::TickPaneFixture {
 protected:
  void TearDown() override {
    for (const char* id : {"02A.SH", "02B.SH"}) {
      zstock::SetTickList(id, 1, {}, {});
      zstock::SetTickList(id, 28, {}, {});
    }
    TickPaneFixture::TearDown();
  }
  // Industries (code, hundreds of yuan, member count) and their members in order.
  static void Script(const char* id, const Rows& industries, int members) {
    ASSERT_TRUE(zstock::SetTickList(id, 1, {1, 51, 256, 47}, industries));
    Rows rows;
    for (int i = 0; i < members; i++) rows.push_back({std::to_string(600000 + i), std::to_string(9000 - i), "36000"});
    ASSERT_TRUE(zstock::SetTickList(id, 28, {1, 51, 47}, rows));
  }
  GrantedIndustryRank* OpenRank(int cx = 700, int cy = 600) {
    CTickChildClassTable::Register(kKind, RUNTIME_CLASS(GrantedIndustryRank));
    Open("600519.SH", 1, kKind, cx, cy);
    Pump();
    return ShowChild<GrantedIndustryRank>(kKind);
  }
  static void Paint(CWnd* w) {
    w->Invalidate(FALSE);
    w->UpdateWindow();
  }
  // A click on the name column of industry row r as drawn.
  static void ClickIndustry(GrantedIndustryRank* w, int r) {
    Paint(w);
    const RECT rows = w->GetRowsRect(0);
    const int h = w->GetRowHeight();
    const int e = w->GetOpenIndustry();
    const int at = e >= 0 && r > e ? r + w->GetMemberCount() + 1 : r;
    const CPoint pt(rows.left + 3, rows.top + at * h + h / 2);
    ASSERT_EQ(w->HitTest(pt, 0), r);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  static void ChooseMarket(GrantedIndustryRank* w, int nButton) {
    CButton& b = w->GetSelector().GetButton(nButton);
    w->GetSelector().SendMessage(
        WM_COMMAND, MAKEWPARAM(nButton ? CExchSelWnd::kSecondButtonID : CExchSelWnd::kFirstButtonID, BN_CLICKED),
        reinterpret_cast<LPARAM>(b.m_hWnd));
    Pump();
  }
};

}  // namespace

TEST_F(TransIndustryRankTest, IndustriesWithTheirMembersNamesAndOpening) {
  Script("02A.SH", {{"24", "1234567", "2", "36000"}, {"17", "500", "3", "36000"}, {"99", "", "1", "36000"}}, 6);
  auto* w = OpenRank();
  ASSERT_TRUE(w);
  const auto& rows = w->GetIndustries();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].strRank, "1");
  EXPECT_EQ(rows[0].strName, "半導體業") << "named by information table 25";
  EXPECT_EQ(rows[2].strName, "--") << "a code the table does not name";
  EXPECT_EQ(CTransIndustryRank::FormatAmount(rows[0].nAmount), "12,345.67");
  EXPECT_EQ(CTransIndustryRank::FormatAmount(rows[2].nAmount), "--");
  ASSERT_EQ(rows[1].members.size(), 3u);
  EXPECT_EQ(rows[1].members[0].strSymbol, "600002.SH") << "the second industry's members follow the first's";
  EXPECT_EQ(rows[1].members[2].strRank, "3");
  EXPECT_EQ(rows[2].members[0].strSymbol, "600005.SH");

  // A click opens the industry, a second one closes it.
  ClickIndustry(w, 1);
  EXPECT_EQ(w->GetOpenIndustry(), 1);
  EXPECT_EQ(w->GetMemberCount(), 3);
  Paint(w);
  const RECT members = w->GetRowsRect(1);
  EXPECT_EQ(members.top, w->GetRowsRect(0).top + 3 * w->GetRowHeight()) << "under the industry and its header";
  EXPECT_EQ(w->HitTest(CPoint(members.left + 3, members.top + 1), 1), 0);
  ClickIndustry(w, 2);  // the industry below the block
  EXPECT_EQ(w->GetOpenIndustry(), 2) << "one industry open at a time";
  ClickIndustry(w, 2);
  EXPECT_EQ(w->GetOpenIndustry(), -1);
  EXPECT_EQ(w->GetMemberCount(), 0);

  // The open industry follows its code when the ranking moves.
  ClickIndustry(w, 1);
  Script("02A.SH", {{"17", "900", "3", "36060"}, {"24", "800", "2", "36060"}, {"99", "", "1", "36060"}}, 6);
  w->GetListKey()->UpdateTick(1, 0, 0);
  unsigned char record[472] = {};
  w->OnVeltDataNotify(4, record, TRUE);
  EXPECT_EQ(w->GetIndustries()[0].strCode, "17");
  EXPECT_EQ(w->GetOpenIndustry(), 0);

  // Each market keeps its own: leaving one closes its industry.
  Script("02B.SH", {{"17", "100", "1", "36000"}}, 1);
  ChooseMarket(w, 1);
  EXPECT_EQ(w->GetListSymbol(), "02B.SH");
  EXPECT_EQ(w->GetOpenIndustry(), -1);
  EXPECT_EQ(w->GetIndustries()[0].members[0].strSymbol, "600000.SZ") << "the second market's members are Shenzhen's";
  ChooseMarket(w, 0);
  EXPECT_EQ(w->GetOpenIndustry(), -1) << "found closed on return";
}

TEST_F(TransIndustryRankTest, NoMembersListNoIndustries) {
  Script("02A.SH", {{"24", "100", "2", "36000"}, {"17", "50", "1", "36000"}}, 0);
  auto* w = OpenRank();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->GetIndustries().empty());
  Paint(w);
  const RECT rows = w->GetRowsRect(0);
  const CPoint pt(rows.left + 3, rows.top + 2);
  w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(w->GetOpenIndustry(), -1) << "nothing to open";
}

TEST_F(TransIndustryRankTest, OpeningNearTheBottomBringsTheMembersIntoView) {
  Rows industries;
  for (int i = 0; i < 20; i++) industries.push_back({std::to_string(10 + i), "100", "4", "36000"});
  Script("02A.SH", industries, 80);
  auto* w = OpenRank(700, 400);
  ASSERT_TRUE(w);
  const int rowHeight = w->GetRowHeight();
  ASSERT_GT(rowHeight, 6);
  w->MoveWindow(0, 0, 700, 30 + 12 * rowHeight);
  Paint(w);
  ASSERT_TRUE(w->IsVScrollShown());
  const int page = 12;
  ClickIndustry(w, 9);
  const int pos = w->GetScrollBar(TRUE).GetScrollPos();
  // Rows from the top: the header, industries 0-9, the member header, four members.
  EXPECT_GE(pos + page - 1, 9 + 4 + 2) << "the whole member block shows";
  EXPECT_LE(pos, 9 + 1) << "the open industry stays in view";
}
