// The named price levels (kind 6): data block 2 with the current price among
// the levels, highest first, equal prices by label, the current price
// following trades, centring and scrolling.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TickPaneFixture.h"
#include "TickRSInfoWnd.h"

namespace {

TEST(TickRSInfoRulesTest, HigherPricesFirstThenTheGreaterLabel) {
  CTickRSEntry a{105, "AH"}, b{100, "NH"}, c{100, "ZZ"}, d{95, "AL"};
  EXPECT_TRUE(CTickRSInfoWnd::CompareRSEntries(a, b));
  EXPECT_FALSE(CTickRSInfoWnd::CompareRSEntries(b, a));
  EXPECT_TRUE(CTickRSInfoWnd::CompareRSEntries(c, b)) << "equal prices: the greater label first";
  EXPECT_FALSE(CTickRSInfoWnd::CompareRSEntries(b, b)) << "never before itself";
  EXPECT_TRUE(CTickRSInfoWnd::CompareRSEntries(b, d));
}

class TickRSInfoTest : public ticktest::TickPaneFixture {
 protected:
  std::vector<unsigned char> Rec(const char* symbol) {
    std::vector<unsigned char> r(472, 0);
    std::strncpy(reinterpret_cast<char*>(r.data()), symbol, 19);
    return r;
  }
};

TEST_F(TickRSInfoTest, TheLevelsSurroundTheCurrentPrice) {
  Open("2330.TW", 1, CTickRSInfoWnd::kKind, 600, 400);
  Run(1800);
  Pump();
  auto* w = Child<CTickRSInfoWnd>(CTickRSInfoWnd::kKind);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(w && key && w->m_hWnd);
  w->OnSymbolChange();
  Pump();
  w->OnVeltDataNotify(8, Rec("2330.TW").data(), TRUE);
  const int blocks = key->GetDBItemCount(2);
  ASSERT_GT(blocks, 0);
  ASSERT_EQ(w->GetLastIndex(), blocks) << "the block's levels and the current price";
  for (int i = 1; i <= w->GetLastIndex(); i++)
    EXPECT_GE(w->GetEntry(i - 1).m_nPrice, w->GetEntry(i).m_nPrice) << i;
  const int current = w->FindEntry(LoadTickText(39290));
  ASSERT_GE(current, 0);
  EXPECT_EQ(w->GetEntry(current).m_nPrice, key->GetField(48));
  EXPECT_TRUE(w->IsCentring());
  // Names come from information table 2; the current price keeps its own label.
  EXPECT_EQ(w->GetRowName(w->GetEntry(current)), LoadTickText(39290));
  CTickRSEntry unnamed{100, "NOSUCHLABEL"};
  EXPECT_TRUE(w->GetRowName(unnamed).IsEmpty()) << "a label without a name shows none";
  // Scrolling turns centring off; the button turns it on again.
  w->MoveWindow(0, 0, 600, 60);
  w->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_FALSE(w->IsCentring());
  w->OnCentreCommand();
  EXPECT_TRUE(w->IsCentring());
  // Trading on: the current entry follows the last price, no entry is added.
  const int before = w->GetLastIndex();
  Run(600);
  Pump();
  w->OnVeltDataNotify(5, Rec("2330.TW").data(), FALSE);
  EXPECT_EQ(w->GetLastIndex(), before);
  EXPECT_EQ(w->GetEntry(w->FindEntry(LoadTickText(39290))).m_nPrice, key->GetField(48));
}

}  // namespace
