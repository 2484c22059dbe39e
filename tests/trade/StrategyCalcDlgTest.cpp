// The analysis and summary panes over the simulated index options: legs in
// and out (days, line choices), the recalculated figures in the summary, the
// table of the chosen line, and the summary's range edit.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>

#include "../support/RegionResources.h"
#include "StrategyCalcDlg.h"
#include "StrategyMarket.h"

namespace {

class StrategyCalcDlgTest : public StrategyMarketTest {
 protected:
  void SetUp() override {
    StrategyMarketTest::SetUp();
    ASSERT_TRUE(frame_.Create(nullptr, "analysis", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    ASSERT_TRUE(calc_.Create(&frame_));
    ASSERT_TRUE(summary_.Create(&frame_));
    calc_.SetSummaryPane(&summary_);
    frame_.ShowWindow(SW_SHOW);
    calc_.SetWindowPos(nullptr, 0, 0, 700, 400, SWP_NOZORDER | SWP_SHOWWINDOW);
    // The index stands in for the options' continuous id, which the market does not list.
    calc_.GetModel().m_strUnderlyingID = "TSE.TW";
    StockMgr()->AddPoolStockKey("TSE.TW");
    calc_.m_warn = [this](const CString& t) { warnings_.Add(t); };
  }
  void TearDown() override {
    calc_.DestroyWindow();
    summary_.DestroyWindow();
    frame_.DestroyWindow();
    StrategyMarketTest::TearDown();
  }
  CString ComboText(CComboBox& c, int i) {
    CString s;
    c.GetLBText(i, s);
    return s;
  }
  CString Text(CWnd& w) {
    CString s;
    w.GetWindowText(s);
    return s;
  }
  zephtest::RegionResourceScope region_;
  CFrameWnd frame_;
  CStrategyCalcDlg calc_;
  CStrategySummaryDlg summary_;
  CStringArray warnings_;
};

TEST_F(StrategyCalcDlgTest, LegsSetTheDaysTheLinesAndTheSummary) {
  std::unique_ptr<COrder> far = Leg(1, 23000, true, 'B'), near = Leg(0, 23000, false, 'S');
  calc_.AddLeg(far.get());
  const int farDays = StockMgr()->RemainDay(far->m_strSymbolID);
  EXPECT_EQ(calc_.GetModel().m_nDays, farDays);
  EXPECT_EQ(calc_.GetDaysSlider().GetRangeMax(), farDays);
  // The user picks a day; a nearer leg then brings the days down to its own.
  calc_.GetDaysSlider().SetPos(5);
  calc_.SendMessage(WM_HSCROLL, SB_THUMBPOSITION, reinterpret_cast<LPARAM>(calc_.GetDaysSlider().GetSafeHwnd()));
  EXPECT_EQ(calc_.GetModel().m_nDays, 5);
  EXPECT_EQ(Text(calc_.GetDaysEdit()), "5");
  calc_.AddLeg(near.get());
  const int nearDays = StockMgr()->RemainDay(near->m_strSymbolID);
  ASSERT_LT(nearDays, farDays);
  EXPECT_EQ(calc_.GetModel().m_nDays, nearDays);
  EXPECT_EQ(Text(calc_.GetDaysEdit()), CString(std::to_string(nearDays).c_str()));

  CComboBox& lines = calc_.GetLineCombo();
  ASSERT_EQ(lines.GetCount(), 4);
  EXPECT_EQ(ComboText(lines, 0), "全部");
  EXPECT_EQ(ComboText(lines, 1), "組合");
  EXPECT_EQ(ComboText(lines, 2), "買 " + far->m_strSymbolName);
  EXPECT_EQ(ComboText(lines, 3), "賣 " + near->m_strSymbolName);
  EXPECT_EQ(lines.GetItemData(3), reinterpret_cast<DWORD_PTR>(near.get()));

  // The chart fills the tab's area and paints the lines.
  CRect chart;
  calc_.GetChart().GetClientRect(&chart);
  EXPECT_GT(chart.Width(), 600);
  EXPECT_GT(chart.Height(), 200);
  calc_.GetChart().UpdateWindow();
  EXPECT_GT(calc_.GetChart().GetPlotRect().Width(), 0) << "painted";

  // Priced: the summary shows the figures and the total's sensitivities.
  ASSERT_FALSE(calc_.GetModel().m_total.m_points.empty());
  CString premium;
  premium.Format("%.2f", calc_.GetModel().m_dFigure[0]);
  EXPECT_EQ(summary_.GetCellText(0, 1), premium);
  EXPECT_FALSE(summary_.GetCellText(1, 1).IsEmpty()) << "the index's price";
  CString gamma;
  gamma.Format("%.4f", calc_.GetModel().GetCurrentGreek(1));
  EXPECT_EQ(summary_.GetCellText(1, 3), gamma);
  EXPECT_EQ(summary_.GetCellText(0, 2), "Delta");

  // The table shows the chosen line: the total for choice 1.
  lines.SetCurSel(1);
  calc_.SendMessage(WM_COMMAND, MAKEWPARAM(681, CBN_SELCHANGE), reinterpret_cast<LPARAM>(lines.GetSafeHwnd()));
  calc_.SelectTab(1);
  CPayoffTableCtrl& table = calc_.GetTable();
  ASSERT_EQ(table.GetItemCount(), static_cast<int>(calc_.GetModel().m_total.m_points.size()));
  const CPayoffPoint& p = *calc_.GetModel().m_total.m_points[3];
  EXPECT_EQ(table.GetItemText(3, 0), CPayoffTableCtrl::CellText(p, 0));
  EXPECT_EQ(table.GetItemText(3, 1), CPayoffTableCtrl::CellText(p, 1));
  EXPECT_FALSE(calc_.GetSeriesCombo().IsWindowEnabled()) << "the table shows every series";

  // The last leg gone: no days, and the summary's values are zero.
  calc_.RemoveLeg(far.get());
  calc_.RemoveLeg(near.get());
  EXPECT_EQ(calc_.GetModel().m_nDays, 0);
  EXPECT_EQ(lines.GetCount(), 0);
  for (int row : {0, 1, 2, 3, 4, 6}) EXPECT_EQ(summary_.GetCellText(row, 3), "0") << row;
  EXPECT_EQ(warnings_.GetSize(), 0);
}

TEST_F(StrategyCalcDlgTest, SummaryRangeEditAndFigures) {
  CNumEdit& edit = summary_.GetEdit();
  struct Typed {
    const char* text;
    const char* shown;
  } const typed[] = {{"25", "20"}, {"0", "0.5"}, {"3.5", "3.5"}, {"1.25", "3.5"}, {"7", "7"}};
  for (const Typed& t : typed) {
    edit.SetWindowText(t.text);
    EXPECT_EQ(Text(edit), t.shown) << t.text;
  }
  summary_.SetRange(4);
  EXPECT_DOUBLE_EQ(summary_.GetRange(), 4);

  // A zero largest loss shows the unbounded text as the profit-to-loss ratio.
  CStrategyPayoff model;
  model.m_dFigure[3] = 5000;
  model.m_dFigure[5] = 0;
  summary_.FillSummary(model, "23000");
  EXPECT_EQ(summary_.GetCellText(9, 1), "無限");
  model.m_dFigure[5] = -2000;
  model.m_prices = {22810.5, 23190.25};
  summary_.FillSummary(model, "23000");
  EXPECT_EQ(summary_.GetCellText(9, 1), "2.50");
  EXPECT_EQ(summary_.GetCellText(3, 1), "22810.50,23190.25");
  EXPECT_EQ(summary_.GetCellText(1, 1), "23000");

  // The recalculate button reaches the analysis pane.
  std::unique_ptr<COrder> leg = Leg(0, 23000, true, 'B');
  calc_.AddLeg(leg.get());
  calc_.GetModel().ClearResults();
  summary_.SendMessage(WM_COMMAND, MAKEWPARAM(759, BN_CLICKED), 0);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  EXPECT_FALSE(calc_.GetModel().m_total.m_points.empty());
  calc_.RemoveLeg(leg.get());
}

}  // namespace
