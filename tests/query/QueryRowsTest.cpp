// The grid row records: spin steps from the symbol's pool key (tick bands,
// limits, units, the emerging market's 1,000-share steps), the row colours
// and texts, and the quick-report holding rows.
#include <gtest/gtest.h>

#include <XTPReportRecordItemVariant.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "RegionTradeFixture.h"
#include "QuickHoldingRows.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "StockMgr2.h"
#include "TradeColors.h"
#include "ZephtRecItem.h"

namespace {

class QueryRowsTest : public querytest::RegionTradeFixture {};

TEST_F(QueryRowsTest, PricesStepThroughTheTickGridAndStopAtTheLimits) {
  COrder order;
  order.m_strSymbolID = "2330.TW";
  CStockKey* key = StockMgr()->AddPoolStockKey("2330.TW");
  ASSERT_TRUE(key);
  double up = 0, down = 0;
  ASSERT_TRUE(StockMgr()->GetProdUpDowmLimit(key, up, down));
  CStockTradeRec row;
  row.SetOrder(&order);
  // A price already at limit-up stays there after an up step.
  EXPECT_DOUBLE_EQ(row.GetSpinValueOfKind(1, 1, up), up);
  EXPECT_DOUBLE_EQ(row.GetSpinValueOfKind(1, -1, down), down);
  // Across the band edge at 1,000 the tick grows from 5 to 10 (2330 trades near it or not: the grid decides).
  const double below = StockMgr()->FindNearestPrice(key, 999.0, 0);
  const double next = row.GetSpinValueOfKind(1, 1, below);
  EXPECT_GT(next, below);
  EXPECT_DOUBLE_EQ(row.GetSpinValueOfKind(1, -1, next), below);
  // 0 is the current price; another kind, or no order, answers 0.
  CString text;
  EXPECT_DOUBLE_EQ(row.GetSpinValueOfKind(1, 0, 0), StockMgr()->GetPriceNow(key, text, ""));
  EXPECT_EQ(row.GetSpinValueOfKind(3, 1, 10), 0);
  CStockTradeRec empty;
  EXPECT_EQ(empty.GetSpinValueOfKind(1, 1, 10), 0);
  row.SetOrder(nullptr);
  StockMgr()->DelPoolStockKey("2330.TW");
}

TEST_F(QueryRowsTest, VolumesGoByTheUnitAndTheCaps) {
  COrder order;
  order.m_strSymbolID = "2330.TW";
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("2330.TW"));
  CStockTradeRec row;
  row.SetOrder(&order);
  const struct {
    double value;
    int steps;
    double result;
  } lots[] = {{1400, 0, 1000}, {1600, 0, 2000}, {400, 0, 1000}, {1000, 1, 2000}, {2000, -1, 1000}, {0, 0, 1000}};
  for (const auto& c : lots) EXPECT_DOUBLE_EQ(row.GetSpinValueOfKind(2, c.steps, c.value), c.result) << c.value;
  // A holding of 3,000 shares: the spin stops at 3 lots.
  row.SetMaxVolume(3000);
  EXPECT_DOUBLE_EQ(row.GetSpinValueOfKind(2, 5, 1000), 3000);
  row.SetMaxVolume(2147483647);
  // Odd lots step by a share.
  order.m_nTradeType = 1;
  EXPECT_DOUBLE_EQ(row.GetSpinValueOfKind(2, 1, 300), 301);
  row.SetOrder(nullptr);
  StockMgr()->DelPoolStockKey("2330.TW");
}

// The grid's spin asks the row with its own kind; the price picker lists the
// symbol's book and day prices, a type-6 volume picker steps by its unit.
TEST_F(QueryRowsTest, SpinsAndPickersAnswerFromThePoolKey) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  COrder order;
  order.m_strSymbolID = "2330.TW";
  CStockKey* key = StockMgr()->AddPoolStockKey("2330.TW");
  ASSERT_TRUE(key);
  CStockTradeRec row;
  row.SetOrder(&order);
  EXPECT_EQ(row.GetLotSize(), 1000);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "grid", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 10));
  CTableNumSpinCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | UDS_NOTHOUSANDS | UDS_ARROWKEYS, CRect(80, 0, 102, 20), &parent, 11));
  spin.SetBuddy(&edit);
  spin.SetTableProvider(&row);
  spin.SetRangeAndDelta(-1e9, 1e9, 1);
  // A price cell (user data 1): the arrows walk the tick grid.
  spin.SetUserData(1);
  const double start = StockMgr()->FindNearestPrice(key, 995.0, 0);
  spin.SetValue(start);
  spin.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_DOUBLE_EQ(spin.GetValue(), row.GetSpinValueOfKind(1, 1, start));
  EXPECT_GT(spin.GetValue(), start);
  // A volume cell: by the lot.
  spin.SetUserData(2);
  spin.SetValue(2000);
  spin.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_DOUBLE_EQ(spin.GetValue(), 3000);
  parent.DestroyWindow();

  CZephtPricePicker2 price;
  ASSERT_GT(row.FillPickerData(&price), 0);
  // Every book level listed once, highest first, as plain numbers.
  std::vector<double> listed;
  for (int i = 0; i < price.GetChoiceCount(); ++i) listed.push_back(atof(price.GetChoice(i)->strResult));
  EXPECT_TRUE(std::is_sorted(listed.rbegin(), listed.rend()));
  EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
  const double scale = std::pow(10.0, key->GetDecimalPt());
  for (int field : {17, 21, 27, 31}) {
    if (key->GetField(field) == kStockNoValue || key->GetField(field + 5) <= 0) continue;
    const double p = key->GetField(field) / scale;
    EXPECT_NE(std::find(listed.begin(), listed.end(), p), listed.end()) << field;
  }
  CZephtVolPicker vol;
  vol.SetPickerType(6);
  EXPECT_EQ(row.FillPickerData(&vol), 1);
  EXPECT_EQ(vol.GetMinLotSize(), 1000);
  EXPECT_EQ(vol.GetUnit(), 1000);
  order.m_nTradeType = 1;  // odd lots: shares, from one
  row.FillPickerData(&vol);
  EXPECT_EQ(vol.GetMinLotSize(), 0);
  EXPECT_EQ(vol.GetUnit(), 1);
  row.SetOrder(nullptr);
  StockMgr()->DelPoolStockKey("2330.TW");
}

TEST(QueryRowTexts, TextsAndColoursOfTheBase) {
  EXPECT_EQ(CStockTradeRec::GetDecimalFormat(-1), CString("%f"));
  EXPECT_EQ(CStockTradeRec::GetDecimalFormat(2), CString("%.2f"));
  EXPECT_TRUE(CStockTradeRec::GetTradeTypeText(5).IsEmpty());
  CStockTradeRec row;
  EXPECT_EQ(row.GetSideColor(), GetColor(14)) << "no order";
  COrder order;
  row.SetOrder(&order);
  const struct {
    char side;
    int colour;
  } sides[] = {{'B', 39}, {'S', 40}, {'N', 4}};
  for (const auto& c : sides) {
    order.m_cBS = c.side;
    EXPECT_EQ(row.GetSideColor(), GetColor(c.colour)) << c.side;
  }
  EXPECT_EQ(row.GetRowBackColor(0), GetColor(46));
  EXPECT_EQ(row.GetRowBackColor(1), GetColor(47));
  EXPECT_EQ(row.GetRowBackColor(2), GetColor(46));
  EXPECT_EQ(row.GetRowBackColor(-1), GetColor(47));
  row.SetOrder(nullptr);
}

CString Caption(CXTPReportRecord& row, int item) {
  CXTPReportRecordItem* i = row.GetItem(item);
  return i ? i->GetCaption(nullptr) : CString("<none>");
}

TEST_F(QueryRowsTest, HoldingRowsLeaveZeroCellsEmptyAndLinkTheLargerQuantity) {
  auto holding = std::make_shared<COrder>();
  holding->m_strSymbolID = "2330.TW";
  holding->m_nDealKind = 0;
  holding->m_nTradeType = 1;  // shares: no conversion to lots
  CModeViewStockHoldingTT3Rec zero(holding);
  ASSERT_EQ(zero.GetItemCount(), 19);
  for (int i = 1; i < 19; ++i) EXPECT_TRUE(Caption(zero, i).IsEmpty()) << i;
  EXPECT_EQ(zero.GetItem(9)->GetHyperlinksCount() + zero.GetItem(17)->GetHyperlinksCount(), 0) << "equal: no link";
  ASSERT_NE(zero.GetOrder(), holding.get()) << "the row keeps its own copy";

  holding->m_nHoldQ[0] = 3000;
  holding->m_nHoldQ[3] = 500;
  holding->m_nHoldQ[5] = 1000;
  holding->m_nHoldH[3] = 7;   // H452
  holding->m_nHoldH[11] = 5;  // H484
  CModeViewStockHoldingTT3Rec tt3(holding);
  EXPECT_EQ(Caption(tt3, 6), CString("2,500")) << "Q0 - Q5 + Q3";
  EXPECT_EQ(tt3.GetItem(9)->GetHyperlinksCount(), 1);
  EXPECT_EQ(tt3.GetItem(17)->GetHyperlinksCount(), 0);
  EXPECT_EQ(tt3.GetItem(1)->GetHyperlinksCount(), 1);

  // The Hong Kong row's item 7 is Q0 + Q3 - Q5, negative too.
  auto hk = std::make_shared<COrder>();
  hk->m_nHoldQ[0] = 100;
  hk->m_nHoldQ[5] = 400;
  CModeViewHKStockHoldingRec hkRow(hk);
  ASSERT_EQ(hkRow.GetItemCount(), 8);
  EXPECT_EQ(Caption(hkRow, 7), CString("-300"));
}

TEST_F(QueryRowsTest, ASpreadPositionGetsAChildRowOfItsSecondLeg) {
  auto oi = std::make_shared<COrder>();
  oi->m_strSymbolID = "TXF202601.TF";
  oi->m_strSymbolID2 = "TXF202602.TF";
  oi->m_nTradeType = 10;
  oi->m_cBS = 'B';
  oi->m_nVol = 2;
  oi->m_nHoldQ[0] = 'S';
  oi->m_dAvgPrice = 23010;
  oi->m_dAvgPrice2 = 23040;
  auto* parent = new CModeViewFutOptOIRec(oi);
  // The average price, the profit cell the list fills, the profit taken (none).
  ASSERT_EQ(parent->GetItemCount(), 6);
  EXPECT_EQ(Caption(*parent, 3), CString("23,010"));
  EXPECT_TRUE(dynamic_cast<CXTPReportRecordItemVariant*>(parent->GetItem(4)));
  EXPECT_EQ(Caption(*parent, 4), CString());
  EXPECT_EQ(Caption(*parent, 5), CString()) << "blank when zero";
  ASSERT_TRUE(parent->HasChildren());
  ASSERT_EQ(parent->GetChilds()->GetCount(), 1);
  auto* child = dynamic_cast<CModeViewFutOptOIRec*>(parent->GetChilds()->GetAt(0));
  ASSERT_TRUE(child);
  EXPECT_EQ(child->GetOrder(), parent->GetOrder()) << "one copy for both rows";
  EXPECT_EQ(Caption(*child, 0), CString("TXF202602"));
  CString sell;
  sell.LoadString(37144);
  EXPECT_EQ(Caption(*child, 1), sell);
  EXPECT_EQ(Caption(*child, 2), CString("2"));
  EXPECT_EQ(Caption(*child, 3), CString("23,040")) << "the second leg's average price";
  EXPECT_EQ(parent->GetSideColor(), GetColor(40)) << "both rows by the second leg's side";
  EXPECT_EQ(child->GetSideColor(), GetColor(40));
  // A side that is neither: the other-side text.
  auto plain = std::make_shared<COrder>();
  plain->m_cBS = 'N';
  CModeViewFutOptOIRec one(plain);
  CString other;
  other.LoadString(37142);
  EXPECT_EQ(Caption(one, 1), other);
  EXPECT_FALSE(one.HasChildren());
  delete parent;
}

}  // namespace
