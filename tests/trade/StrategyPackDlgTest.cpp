// The strategy candidate dialog over the simulated index options, run
// modally: the candidates with the default row picked and priced, the step
// controls, OK with and without rows, the edit rule, the header's sort
// cycle, the month that closes the dialog, and the pool keys it gives back.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>

#include "../support/DialogDriver.h"
#include "../support/RegionResources.h"
#include "StrategyMarket.h"
#include "StrategyPackDlg.h"
#include "StrategyPane.h"
#include "zephDoModal.h"

namespace {

class StrategyPackDlgTest : public StrategyMarketTest {
 protected:
  void TearDown() override {
    card_.reset();
    StrategyMarketTest::TearDown();
  }
  // A card of the template; the index stands in for the options' continuous id.
  void MakeCard(const char* cls) {
    card_ = std::make_unique<CStrategyPane>();
    card_->m_strName = "card";
    ASSERT_TRUE(card_->CreateRule(CRuntimeClass::FromName(cls), "TSE.TW"));
  }
  int Run(CStrategyPackDlg& dlg, std::vector<dlgtest::Step> steps) {
    dlgtest::Driver driver(std::move(steps));
    return zephDoModal(&dlg, 0, 1, 0);
  }
  zephtest::RegionResourceScope region_;
  std::unique_ptr<CStrategyPane> card_;
};

TEST_F(StrategyPackDlgTest, ListsPricedCandidatesAndHandsBackThePicked) {
  MakeCard("CRule30");
  CStrategyPackDlg dlg(card_.get(), nullptr);
  CStrategyPackVector* picked = nullptr;
  dlg.SetResultHolder(&picked);
  CStringArray messages;
  dlg.m_message = [&](const CString& t) { messages.Add(t); };
  CString firstLeg;
  const int result = Run(dlg, {[&](HWND) {
    CLookListCtrl& list = dlg.GetList();
    const int rows = list.GetItemCount();
    ASSERT_GT(rows, 10);
    EXPECT_FALSE(dlg.GetStepCombo().IsWindowEnabled()) << "a straddle takes no step";
    // The default position is the selected row, priced, and flagged.
    ASSERT_EQ(list.GetSelectedCount(), 1u);
    const int sel = list.GetNextItem(-1, LVNI_SELECTED);
    const auto* pack = reinterpret_cast<const CStrategyPack*>(list.GetItemData(sel));
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->m_nDefaultMatch, 1);
    CString want;
    want.Format("B %s %d月CALL／B %s %d月PUT", static_cast<LPCSTR>(pack->GetLeg(0)->strStrike),
                pack->GetLeg(0)->nMonth, static_cast<LPCSTR>(pack->GetLeg(1)->strStrike), pack->GetLeg(1)->nMonth);
    EXPECT_EQ(list.GetItemText(sel, 0), want);
    // A long straddle: premium paid, a probability, a profit bounded by the
    // grid (without field 185 the index's 219 spreads the price, as a
    // fraction), a loss no larger than the premium.
    const double premium = atof(list.GetItemText(sel, 1)), probability = atof(list.GetItemText(sel, 3));
    const double profit = atof(list.GetItemText(sel, 4)), loss = atof(list.GetItemText(sel, 5));
    EXPECT_GT(premium, 0);
    EXPECT_EQ(list.GetItemText(sel, 3).Right(1), "%");
    EXPECT_GT(probability, 0);
    EXPECT_LT(probability, 100);
    EXPECT_GT(profit, 0);
    EXPECT_LT(profit, 150000);
    EXPECT_NEAR(loss, -premium, premium * 0.05);
    EXPECT_NEAR(atof(list.GetItemText(sel, 6)), profit / loss, 1e-3);
    EXPECT_GT(StockMgr()->GetStockKeyRefCount(pack->GetLeg(0)->strID), 0);
    firstLeg = pack->GetLeg(0)->strID;

    // Rows in ascending first-strike order.
    for (int r = 0; r + 1 < rows; ++r)
      EXPECT_LE(reinterpret_cast<const CStrategyPack*>(list.GetItemData(r))->GetLeg(0)->dStrike,
                reinterpret_cast<const CStrategyPack*>(list.GetItemData(r + 1))->GetLeg(0)->dStrike);

    // The header: column 3 ascending, then descending, then back to column 0.
    dlg.OnHeaderClick(3);
    EXPECT_EQ(dlg.GetSortColumn(), 3);
    EXPECT_TRUE(dlg.GetSortAscending());
    dlg.OnHeaderClick(3);
    EXPECT_FALSE(dlg.GetSortAscending());
    EXPECT_GE(atof(list.GetItemText(0, 3)), atof(list.GetItemText(rows - 1, 3)));
    dlg.OnHeaderClick(3);
    EXPECT_EQ(dlg.GetSortColumn(), 0);
    EXPECT_TRUE(dlg.GetSortAscending());

    // The range edit keeps one decimal.
    dlg.GetEdit().SetWindowText("2.5");
    dlg.GetEdit().SetWindowText("2.55");
    CString text;
    dlg.GetEdit().GetWindowText(text);
    EXPECT_EQ(text, "2.5");

    // OK without a row is refused; with two rows they go back in list order.
    for (int r = 0; r < rows; ++r) list.SetItemState(r, 0, LVIS_SELECTED);
    SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(741, BN_CLICKED), 0);
    EXPECT_EQ(messages.GetSize(), 1);
    list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(741, BN_CLICKED), 0);
  }});
  EXPECT_EQ(result, IDOK);
  ASSERT_TRUE(picked);
  ASSERT_EQ(picked->GetSize(), 2);
  EXPECT_LT(picked->GetAt(0)->GetLeg(0)->dStrike, picked->GetAt(1)->GetLeg(0)->dStrike);
  // The rows left gave their keys back; the picked ones keep theirs for the receiver.
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount(firstLeg), 0);
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount(picked->GetAt(0)->GetLeg(0)->strID), 1);
  for (INT_PTR i = 0; i < picked->GetSize(); ++i)
    for (int l = 0; l < picked->GetAt(i)->GetLegCount(); ++l) StockMgr()->DelPoolStockKey(picked->GetAt(i)->GetLeg(l)->strID);
  delete picked;
  EXPECT_EQ(StockMgr()->GetNotifyWndCount(), 0) << "the dialog left the stock manager's windows";
}

TEST_F(StrategyPackDlgTest, AMonthTheChainLacksClosesTheDialog) {
  MakeCard("CRule09");
  // Two months listed: the pair (second, third) cannot be built.
  auto* txo = const_cast<CFutOptTarget*>(StockMgr()->arrOption.LookupFromTargetID("TSE.TW"));
  ASSERT_TRUE(txo);
  txo->m_months.resize(2);
  CStrategyPackDlg dlg(card_.get(), nullptr);
  const int result = Run(dlg, {[&](HWND) {
    EXPECT_TRUE(dlg.GetStepCombo().IsWindowEnabled() == FALSE);
    EXPECT_GT(dlg.GetList().GetItemCount(), 0);
    dlg.GetMonthCombo().SetCurSel(1);
    SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(671, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(dlg.GetMonthCombo().GetSafeHwnd()));
  }});
  EXPECT_EQ(result, IDCANCEL);
  // A card without a template never opens.
  CStrategyPane bare;
  CStrategyPackDlg none(&bare, nullptr);
  EXPECT_EQ(Run(none, {}), IDCANCEL);
}

}  // namespace
