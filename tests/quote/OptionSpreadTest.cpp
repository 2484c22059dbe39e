// The option chain board's spread board: the cell formulas of the four spread
// types as a table, the combination price, and over the scenario market's
// TXO series the rows, the legs' subscription, the type buttons and gap
// combo, the change marks and their expiry, and the two-leg order a double
// click on the order column hands to the trade pane.
#include <gtest/gtest.h>

#include <Order.h>
#include <OrderUtil.h>

#include <map>

#include "../workspace/FakeStockMgr.h"
#include "../workspace/ScenarioPageFixture.h"
#include "OptionModeData.h"
#include "OptionPaneWnd.h"

namespace {

struct FormulaCase {
  int type;
  const char* b2;  // leg 2's bid; the other inputs stay K1 100, K2 110, B1 6.0, A1 6.5, A2 2.5
  const char* cells[6];
};

TEST(SpreadFormulas, FourTypesAndMissingInputs) {
  const FormulaCase cases[] = {
      // The bull call spread of K 100/110 bought at 6.5 and sold at 2.0.
      {1, "2.0", {"-4.50", "5.50", "1.22", "104.50", "3.50", "-4.50"}},
      {2, "2.0", {"-6.50", "3.50", "0.54", "103.50", "-4.50", "3.50"}},
      {3, "2.0", {"-14.50", "-4.50", "-0.31", "114.50", "3.50", "-4.50"}},
      {4, "2.0", {"3.50", "13.50", "3.86", "113.50", "-4.50", "3.50"}},
      // Leg 2 without a bid: every formula using it shows "--", the others keep their values.
      {1, "--", {"--", "--", "--", "--", "3.50", "--"}},
      {4, "--", {"3.50", "13.50", "3.86", "113.50", "--", "3.50"}},
      {5, "2.0", {"--", "--", "--", "--", "--", "--"}},
  };
  for (const FormulaCase& c : cases) {
    CString text[6];
    double value[6];
    for (int cell : {0, 1, 3, 4, 5})
      value[cell] = COptionPaneWnd::CalcSpreadFormula(cell, c.type, "100", "110", "6.0", "6.5", c.b2, "2.5", text[cell]);
    value[2] = COptionPaneWnd::CalcSpreadRatio(text[1], text[0], text[2]);
    for (int cell = 0; cell < 6; cell++) {
      EXPECT_EQ(text[cell], c.cells[cell]) << "type " << c.type << " bid " << c.b2 << " cell " << cell;
      if (CString(c.cells[cell]) == "--") EXPECT_EQ(value[cell], COptionPaneWnd::kSpreadMissing);
      else EXPECT_DOUBLE_EQ(value[cell], std::atof(c.cells[cell])) << "the value is the text read back";
    }
  }
  CString text;
  EXPECT_EQ(COptionPaneWnd::CalcSpreadRatio("5.00", "0.00", text), COptionPaneWnd::kSpreadMissing);
  EXPECT_EQ(text, "--") << "no ratio over a loss of zero";
  COptionPaneWnd::CalcSpreadFormula(0, 1, "", "110", "6.0", "6.5", "2.0", "2.5", text);
  EXPECT_EQ(text, "-4.50") << "a missing strike concerns only the formulas using it";
  COptionPaneWnd::CalcSpreadFormula(1, 1, "", "110", "6.0", "6.5", "2.0", "2.5", text);
  EXPECT_EQ(text, "--");
}

TEST(SpreadFormulas, CombinationPrice) {
  struct {
    long p1;
    int d1;
    char s1;
    long p2;
    int d2;
    char s2;
    double price;
  } cases[] = {
      {65, 1, 'B', 20, 1, 'S', -4.5},   // differing sides: leg 2 minus leg 1
      {65, 1, 'S', 20, 1, 'B', -4.5},
      {65, 1, 'B', 20, 1, 'B', 8.5},    // equal sides: the sum
      {650, 2, 'B', 20, 1, 'S', -4.5},  // the price with fewer decimals is scaled up
      {65, 1, 'B', 200, 2, 'S', -4.5},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(CSpreadQuoteGrid::CalcSpreadPrice(c.p1, c.d1, c.s1, c.p2, c.d2, c.s2), c.price) << c.p1 << "/" << c.p2;
}

// ---- the board over the scenario market

class OptionSpreadTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override { return {{6, RUNTIME_CLASS(COptionPaneWnd)}}; }
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    m_saved = GetModeDataHooks();
    m_savedPane = GetOptionPaneHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    GetOptionPaneHooks().fnSendOrderToTradePane = [this](CWnd*, const COrder& order) {
      m_orders.push_back(order);
      return TRUE;
    };
    CStockKey::AddInfoData(17);
  }
  void TearDown() override {
    Close();
    GetModeDataHooks() = m_saved;
    GetOptionPaneHooks() = m_savedPane;
    ScenarioPageFixture::TearDown();
  }
  COptionPaneWnd* OpenSpreadBoard() {
    if (!Open({panetest::Page({{{6}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    auto* pPane = pFrame ? dynamic_cast<COptionPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
    COptionModeData* p = pPane ? pPane->GetOptionModeData() : nullptr;
    if (!p) return nullptr;
    p->SetParam("TSE.TW", 0);
    p->SetCycleMode(0);
    p->ResetDefaults();
    pPane->InitPane();
    pPane->SetDisplayMode(4);
    return pPane;
  }
  void Click(COptionPaneWnd* pPane, int nID) {
    pPane->GetSpreadButton(nID).SetCheck(BST_CHECKED);
    // The pair's other button goes off as the group's auto behaviour does.
    pPane->GetSpreadButton(nID % 2 == 0 ? nID + 1 : nID - 1).SetCheck(BST_UNCHECKED);
    pPane->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                       reinterpret_cast<LPARAM>(pPane->GetSpreadButton(nID).GetSafeHwnd()));
  }
  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_saved;
  OptionPaneHooks m_savedPane;
  std::vector<COrder> m_orders;
};

TEST_F(OptionSpreadTest, RowsLegsTypesAndGap) {
  COptionPaneWnd* pPane = OpenSpreadBoard();
  ASSERT_NE(pPane, nullptr);
  ASSERT_EQ(pPane->GetShowType(), 4);
  CSpreadQuoteGrid* pGrid = pPane->GetSpreadGrid();
  ASSERT_NE(pGrid, nullptr);
  EXPECT_TRUE(pGrid->IsWindowVisible());
  EXPECT_FALSE(pPane->GetGrid(TRUE).IsWindowVisible()) << "the spread grid takes the call and put grids' place";
  EXPECT_EQ(pGrid->GetColumnCount(), 12);
  ASSERT_EQ(pGrid->GetHeaderGroups().size(), 3u);
  ASSERT_NE(pPane->GetSpreadCombo(), nullptr);
  EXPECT_EQ(pPane->GetSpreadCombo()->GetCount(), pPane->GetChainCombo().GetCount()) << "the month combo offers the expiries";
  EXPECT_EQ(pGrid->GetHeaderGroups()[1].m_pChild, pPane->GetSpreadCombo());

  // Gap 1 over the near month's 21 strikes: 20 bull call spreads, strikes ascending.
  const COptionChain* pChain = pPane->GetChain();
  ASSERT_NE(pChain, nullptr);
  const int strikes = static_cast<int>(pChain->callRows.GetSize());
  ASSERT_EQ(strikes, 21);
  auto& rows = pPane->GetSpreadRows();
  ASSERT_EQ(static_cast<int>(rows.size()), strikes - 1);
  EXPECT_EQ(rows[0].m_arrLeg[2], "22000");
  EXPECT_EQ(rows[0].m_arrLeg[3], "22100");
  EXPECT_NE(rows[0].m_arrLeg[0].Find("C22000"), -1) << LPCSTR(rows[0].m_arrLeg[0]);

  // Only the shown rows' legs are subscribed.
  const int page = pPane->GetVisibleRows();
  ASSERT_GT(page, 0);
  ASSERT_LT(page, static_cast<int>(rows.size()));
  EXPECT_EQ(pPane->GetVisibleIDs().GetSize(), page);
  const int top = pChain->topRow;
  EXPECT_NE(pPane->GetSeriesKey(rows[static_cast<size_t>(top)].m_arrLeg[0]), nullptr);
  const int below = top + page < static_cast<int>(rows.size()) ? top + page : -1;
  if (below >= 0 && top + page + 1 < strikes) {
    EXPECT_EQ(pPane->GetSeriesKey(rows[static_cast<size_t>(below)].m_arrLeg[1]), nullptr) << "a leg below the page";
  }
  // The shown rows carry their cells; the strike cells name the legs.
  const CSpreadQuoteRow& shown = rows[static_cast<size_t>(top)];
  EXPECT_EQ(shown.m_arrCell[8].m_strText, shown.m_arrLeg[2]) << "type 1 buys leg 1";
  EXPECT_EQ(shown.m_arrCell[9].m_strText, shown.m_arrLeg[3]);
  EXPECT_FALSE(shown.m_arrCell[5].m_strText.IsEmpty());
  ASSERT_EQ(pGrid->GetRows().size(), rows.size()) << "the grid holds a copy";

  // 賣權 and 賣低買高: the bear put spread over the put series; the page keeps the type.
  Click(pPane, 1107);
  Click(pPane, 1109);
  EXPECT_EQ(pPane->GetSpreadType(), 4);
  EXPECT_EQ(pPane->GetOptionModeData()->m_nSpreadQuoteType, 4);
  ASSERT_FALSE(pPane->GetSpreadRows().empty());
  EXPECT_NE(pPane->GetSpreadRows()[0].m_arrLeg[0].Find("P22000"), -1);
  const CSpreadQuoteRow& put = pPane->GetSpreadRows()[static_cast<size_t>(pPane->GetChain()->topRow)];
  EXPECT_EQ(put.m_arrCell[8].m_strText, put.m_arrLeg[3]) << "type 4 buys leg 2";

  // Gap 5 leaves the strikes minus five; the choice is kept as text.
  CZephCustomizeComboBox& gap = pPane->GetStrikeGapCombo();
  ASSERT_EQ(gap.GetCount(), 5);
  gap.SetCurSel(4);
  pPane->SendMessage(WM_COMMAND, MAKEWPARAM(1247, CBN_SELENDOK), reinterpret_cast<LPARAM>(gap.GetSafeHwnd()));
  EXPECT_EQ(static_cast<int>(pPane->GetSpreadRows().size()), strikes - 5);
  EXPECT_EQ(pPane->GetOptionModeData()->m_strPriceGapInfo, "5");
  // A saved gap outside 1-5 selects 1.
  pPane->GetOptionModeData()->m_strPriceGapInfo = "7";
  pPane->FillStrikeGapCombo();
  EXPECT_EQ(gap.GetCurSel(), 0);

  // Back to calls and puts: the spread grid goes.
  pPane->SetDisplayMode(1);
  EXPECT_EQ(pPane->GetSpreadGrid(), nullptr);
  EXPECT_TRUE(pPane->GetGrid(TRUE).IsWindowVisible());
  EXPECT_FALSE(pPane->GetSpreadButton(1106).IsWindowVisible());
}

TEST_F(OptionSpreadTest, ChangedCellsAreMarkedUntilTwoSecondsPass) {
  COptionPaneWnd* pPane = OpenSpreadBoard();
  ASSERT_NE(pPane, nullptr);
  auto& rows = pPane->GetSpreadRows();
  const int top = pPane->GetChain()->topRow;
  ASSERT_LT(static_cast<size_t>(top), rows.size());
  CSpreadQuoteRow& row = rows[static_cast<size_t>(top)];
  // A cell whose text changes gets a fresh mark; an unchanged one keeps its mark and time.
  row.m_arrCell[0].m_strText = "stale";
  row.m_arrCell[8].m_bChanged = true;
  row.m_arrCell[8].m_tMarkTime = 12345;
  const time_t before = CTime::GetCurrentTime().GetTime();
  pPane->CalcSpreadRow(row, TRUE);
  EXPECT_TRUE(row.m_arrCell[0].m_bChanged);
  EXPECT_GE(row.m_arrCell[0].m_tMarkTime, before + 1);
  EXPECT_TRUE(row.m_arrCell[8].m_bChanged) << "the strike text did not change";
  EXPECT_EQ(row.m_arrCell[8].m_tMarkTime, 12345);
  // A full recomputation clears the marks.
  CSpreadQuoteRow copy = row;
  pPane->CalcSpreadRow(copy, FALSE);
  EXPECT_FALSE(copy.m_arrCell[0].m_bChanged);
  EXPECT_EQ(copy.m_arrCell[8].m_tMarkTime, 0);

  // A leg's quote marks nothing that did not change, and the expiry goes by whole seconds.
  const time_t t0 = 1800000000 - 2;  // second 58 of a minute
  row.m_arrCell[3].m_bChanged = true;
  row.m_arrCell[3].m_tMarkTime = t0 + 1;
  pPane->GetSpreadGrid()->UpdateRow(top, row);
  pPane->ExpireSpreadMarks(t0 + 1);
  EXPECT_TRUE(rows[static_cast<size_t>(top)].m_arrCell[3].m_bChanged) << "one second on";
  pPane->ExpireSpreadMarks(t0 + 2);
  EXPECT_FALSE(rows[static_cast<size_t>(top)].m_arrCell[3].m_bChanged) << "two seconds on, across the minute";
  EXPECT_FALSE(pPane->GetSpreadGrid()->GetRows()[static_cast<size_t>(top)].m_arrCell[3].m_bChanged)
      << "the grid's copy too";

  // A data reset shows "--" everywhere until the rows are rebuilt.
  pPane->ResetSpreadCells();
  EXPECT_EQ(pPane->GetSpreadGrid()->GetRows()[0].m_arrCell[5].m_strText, "--");
  EXPECT_EQ(pPane->GetSpreadGrid()->GetRows()[0].m_arrLeg[0], "--");
}

TEST_F(OptionSpreadTest, TheOrderColumnSendsTheTwoLegOrderOfItsType) {
  COptionPaneWnd* pPane = OpenSpreadBoard();
  ASSERT_NE(pPane, nullptr);
  CSpreadQuoteGrid* pGrid = pPane->GetSpreadGrid();
  ASSERT_NE(pGrid, nullptr);
  struct {
    int first, second;  // the side pair, the leg pair
    char side1, side2;
  } cases[] = {{1106, 1108, 'B', 'S'}, {1106, 1109, 'S', 'B'}, {1107, 1108, 'B', 'S'}, {1107, 1109, 'S', 'B'}};
  for (const auto& c : cases) {
    Click(pPane, c.first);
    Click(pPane, c.second);
    pGrid = pPane->GetSpreadGrid();
    const int type = pPane->GetSpreadType();
    const auto& rows = pGrid->GetRows();
    const int top = pGrid->GetRowOffset();
    ASSERT_LT(static_cast<size_t>(top), rows.size());
    const CSpreadQuoteRow& row = rows[static_cast<size_t>(top)];
    // A double click on the order column of the first shown row.
    CRect cell;
    ASSERT_TRUE(pGrid->GetCellRect(0, 5, &cell));
    m_orders.clear();
    pGrid->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    ASSERT_EQ(m_orders.size(), 1u) << "type " << type;
    const COrder& o = m_orders[0];
    EXPECT_EQ(o.m_strSymbolID, row.m_arrLeg[0]);
    EXPECT_EQ(o.m_strSymbolID2, row.m_arrLeg[1]);
    EXPECT_EQ(o.m_nDealKind, 3) << "an option combination";
    EXPECT_EQ(o.m_nTradeType, 8) << "the trade pane's combination form";
    EXPECT_EQ(o.m_cBS1, c.side1) << "type " << type;
    EXPECT_EQ(o.m_cBS2, c.side2);
    EXPECT_EQ(o.m_cBS, c.side2) << "the order's side is leg 2's";
    EXPECT_EQ(o.m_nVol, 1);
    // Leg 2's price minus leg 1's: a bought leg at its ask, a sold one at its bid.
    CStockKey* k1 = pPane->GetSeriesKey(row.m_arrLeg[0]);
    CStockKey* k2 = pPane->GetSeriesKey(row.m_arrLeg[1]);
    ASSERT_TRUE(k1 && k2);
    int d1 = 0, d2 = 0;
    const long p1 = COrderUtil::GetFitPriceLong2(k1, c.side1 == 'B' ? 'S' : 'B', d1);
    const long p2 = COrderUtil::GetFitPriceLong2(k2, c.side2 == 'B' ? 'S' : 'B', d2);
    EXPECT_DOUBLE_EQ(o.m_dPrice, CSpreadQuoteGrid::CalcSpreadPrice(p1, d1, c.side1, p2, d2, c.side2));
    // With both quotes there, that is the spread's net premium (cell 5), or its reverse.
    if (row.m_arrCell[5].m_strText != "--") {
      EXPECT_NEAR(o.m_dPrice, (c.side1 == 'B' ? 1 : -1) * std::atof(row.m_arrCell[5].m_strText), 0.005) << "type " << type;
    }
  }
  // Another column orders nothing.
  CRect cell;
  ASSERT_TRUE(pGrid->GetCellRect(0, 0, &cell));
  m_orders.clear();
  pGrid->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_TRUE(m_orders.empty());
}

}  // namespace
