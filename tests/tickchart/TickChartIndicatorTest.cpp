// The indicator sub-chart in a pane on the simulated market: its area below
// the price and volume, its lines following the trades, its scale and title.
// The simulated market serves no list 8, so most charts here read one (buy
// and sell counts) made from the symbol's trades; the kinds at the end read
// the market's own lists. The charts' "ShowInd" switch is on (the pane's
// settings answer it off).
#include <gtest/gtest.h>

#include "../symbolwin/TickPaneFixture.h"
#include "TickChartPaint.h"
#include "TickChartWnd.h"
#include "IndicatorOnChart.h"
#include "TickIndicatorCalc.h"
#include "ToolPaneBase.h"

namespace {

class CIndTestChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CIndTestChartWnd)

 public:
  int GetTickCurrentIndex(CStockKey* pKey, int nList) override {
    return CTickChartWnd::GetTickCurrentIndex(pKey, nList == 8 ? 1 : nList);
  }
  // List 8 entry i: trade i's time, i + 1 buys (field 72) and (i + 1) / 2 sells (74).
  int GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) override {
    if (nList != 8) return CTickChartWnd::GetTickField(pKey, nList, nIndex, nField);
    if (nField == 47) return CTickChartWnd::GetTickField(pKey, 1, nIndex, 47);
    if (nField == 72) return nIndex + 1;
    if (nField == 74) return (nIndex + 1) / 2;
    return static_cast<int>(0x80000000);
  }

 protected:
  BOOL GetShowIndSetting() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CIndTestChartWnd, CTickChartWnd)

}  // namespace

// The switch on, the quote cache's own lists (IndicatorOnChart.h).
IMPLEMENT_DYNCREATE(CIndOnChartWnd, CTickChartWnd)

namespace {

class TickChartIndicatorTest : public ticktest::TickPaneFixture {
 protected:
  void TearDown() override {
    TickPaneFixture::TearDown();
    RegisterTickChildClasses();
  }
  // The pane on 2330.TW half an hour into the day, its chart of the class, indicator kind nInd.
  CTickChartWnd* OpenWith(CRuntimeClass* pClass, int nInd, const char* symbol = "2330.TW") {
    CTickChildClassTable::Register(1, pClass);
    pane.data.SetVolume(2);
    pane.data.UpdateInd(nInd);
    pane.data.UpdateShowInd(1);
    Open(symbol, 1, 1, 900, 700);
    Run(1800);
    Pump();
    ITickChild* p = pane.GetChild(1);
    CTickChartWnd* w = p ? dynamic_cast<CTickChartWnd*>(p->GetChildWnd()) : nullptr;
    EXPECT_TRUE(w && w->m_hWnd);
    return w;
  }
  tickchart::Areas Areas(CTickChartWnd* w) { return ticktest::ChartAreas(w); }
  int Count(CTickChartWnd* w, COLORREF c, const CRect& rc, int* pRight = nullptr) {
    return ticktest::CountColor(w, c, rc, pRight);
  }
};

// The settings' switch stays off for the program's own chart: no area, no calculator.
TEST_F(TickChartIndicatorTest, TheProgramsChartKeepsItOff) {
  CTickChartWnd* w = OpenWith(RUNTIME_CLASS(CTickChartWnd), 5);
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->IsShowIndicator());
  EXPECT_EQ(w->GetIndicatorCalc(), nullptr);
  EXPECT_TRUE(Areas(w).indicator.IsRectEmpty());
  EXPECT_EQ(w->GetChartAreaCount(), 2);
}

// Kind 5 (buy and sell counts): two lines in colours 76 and 77 in the bottom
// area, scaled to hold the day's counts, reaching further right as trades come.
TEST_F(TickChartIndicatorTest, TheLinesFollowTheTradesInTheirOwnArea) {
  CTickChartWnd* w = OpenWith(RUNTIME_CLASS(CIndTestChartWnd), 5);
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->IsShowIndicator());
  ASSERT_NE(w->GetIndicatorCalc(), nullptr);
  EXPECT_EQ(w->GetChartAreaCount(), 3);
  const tickchart::Areas a = Areas(w);
  ASSERT_FALSE(a.indicator.IsRectEmpty());
  EXPECT_GE(a.indicator.top, a.volume.bottom);
  EXPECT_EQ(a.indicator.bottom, a.chart.bottom);
  const int trades = w->GetStockKey()->GetTickCurrentIndex(1);
  ASSERT_GT(trades, 10);
  EXPECT_GE(w->GetIndHigh(), trades) << "the buy count of the last trade lies on the scale";
  EXPECT_LE(w->GetIndLow(), 1);
  EXPECT_GE(w->GetIndGridCount(), 2);
  EXPECT_GT(w->GetIndLabelWidth(), 0);
  int right76 = -1, right77 = -1;
  EXPECT_GT(Count(w, scheme.GetColor(76), a.indicator, &right76), 10);
  EXPECT_GT(Count(w, scheme.GetColor(77), a.indicator, &right77), 10);
  EXPECT_EQ(Count(w, scheme.GetColor(76), a.volume), 0) << "nothing of it outside its area";
  Run(1800);
  Pump();
  int later = -1;
  Count(w, scheme.GetColor(76), a.indicator, &later);
  EXPECT_GT(later, right76 + a.indicator.Width() / 20);
  EXPECT_GE(w->GetIndHigh(), w->GetStockKey()->GetTickCurrentIndex(1));
}

// On a fixed scale (kind 6) a trade repaints the sub-chart's own strip, the
// lines drawn from their restart minute, the same picture as a whole repaint.
TEST_F(TickChartIndicatorTest, ATradeRepaintsItsOwnStripFromTheRestartMinute) {
  CTickChartWnd* w = OpenWith(RUNTIME_CLASS(CIndTestChartWnd), 6);
  ASSERT_TRUE(w && w->IsShowIndicator());
  const tickchart::Areas a = Areas(w);
  w->UpdateWindow();
  int strips = 0;
  for (int i = 0; i < 12 && strips < 2; i++) {
    const int high = w->GetHighPrice(), low = w->GetLowPrice(), vol = w->GetMaxVolume();
    Run(20, 10);
    Pump();
    const CRect r = w->GetLastUpdateRect();
    if (w->GetHighPrice() != high || w->GetLowPrice() != low || w->GetMaxVolume() != vol || r.IsRectEmpty()) {
      w->UpdateWindow();
      continue;
    }
    EXPECT_EQ(r.bottom, a.indicator.bottom) << "the strip reaches into the sub-chart";
    EXPECT_LT(r.Width(), a.indicator.Width() / 3);
    ticktest::ExpectStripEqualsWhole(w, "indicator", [&]() { EXPECT_GT(w->GetDrawStart(7), 0); });
    EXPECT_EQ(w->GetDrawStart(7), 0) << "a whole repaint draws from the first minute";
    strips++;
  }
  EXPECT_GT(strips, 0);
}

// A strip repaint across a label's edge (the price labels, the volume labels,
// a time label, the sub-chart's title) shows what a whole repaint does: the
// texts a strip leaves out lie wholly outside it.
TEST_F(TickChartIndicatorTest, AStripAcrossTheLabelsEqualsAWholeRepaint) {
  CTickChartWnd* w = OpenWith(RUNTIME_CLASS(CIndTestChartWnd), 6);
  ASSERT_TRUE(w && w->IsShowIndicator());
  const tickchart::Areas a = Areas(w);
  ASSERT_FALSE(a.time.IsRectEmpty());
  CRect client;
  w->GetClientRect(&client);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  // A time label: the first inked column of the axis past its first tenth.
  const std::vector<COLORREF> axis = ticktest::Pixels(w, a.time);
  const COLORREF back = scheme.GetColor(20);
  int inked = -1;
  for (int x = a.time.left + a.time.Width() / 10; x < a.time.right && inked < 0; x++)
    for (int y = 0; y < a.time.Height(); y++)
      if (axis[static_cast<size_t>(y * a.time.Width() + x - a.time.left)] != back) {
        inked = x;
        break;
      }
  ASSERT_GT(inked, 0);
  const struct {
    const char* what;
    int left, right;
  } strips[] = {
      {"the price labels' right edge", a.priceLabels.right - 2, a.priceLabels.right + 2},
      {"just right of the price labels", a.priceLabels.right, a.priceLabels.right + 3},
      {"the volume labels", a.overlayLabels.left + 2, a.overlayLabels.left + 5},
      {"the sub-chart's title", a.indicator.left + 6, a.indicator.left + 9},
      {"a time label's first column", inked, inked + 1},
      {"a time label", inked + 2, inked + 5},
  };
  for (const auto& s : strips) {
    const CRect r(s.left, client.top, s.right, client.bottom);
    w->InvalidateRect(&r, FALSE);
    ticktest::ExpectStripEqualsWhole(w, s.what);
  }
}

// A fixed-range kind (6, the buy share) takes the 0-100 scale with its five labels.
TEST_F(TickChartIndicatorTest, AFixedRangeKindHasTheHundredScale) {
  CTickChartWnd* w = OpenWith(RUNTIME_CLASS(CIndTestChartWnd), 6);
  ASSERT_TRUE(w && w->GetIndicatorCalc());
  const tickchart::Areas a = Areas(w);
  Count(w, 0, a.indicator);  // a paint sizes the scale to the area
  EXPECT_DOUBLE_EQ(w->GetIndHigh(), 100);
  EXPECT_DOUBLE_EQ(w->GetIndLow(), 0);
  ASSERT_EQ(w->GetIndGridCount(), 5);
  EXPECT_DOUBLE_EQ(w->GetIndGrid(2), 50);
  CString text;
  ASSERT_TRUE(w->FormatIndScaleLabel(w->GetStockKey(), 6, 75, &text));
  EXPECT_EQ(text, "75");
  EXPECT_GT(Count(w, scheme.GetColor(76), a.indicator), 10);
}

// The inspector over the sub-chart: the area is the tools' third, its rows
// the record's time and both counts, and the value under the cursor.
TEST_F(TickChartIndicatorTest, TheInspectorReadsTheSubChart) {
  CTickChartWnd* w = OpenWith(RUNTIME_CLASS(CIndTestChartWnd), 5);
  ASSERT_TRUE(w && w->GetIndicatorCalc());
  const tickchart::Areas a = Areas(w);
  Count(w, 0, a.indicator);
  POINT p = {a.indicator.left + a.indicator.Width() / 20, a.indicator.top + a.indicator.Height() / 2};
  CToolAreaInfo info;
  ASSERT_EQ(w->HitTestArea(&p, &info, FALSE), 2);
  EXPECT_EQ(info.rcArea, a.indicator);
  CChartPoint cp;
  ASSERT_TRUE(w->ScreenToChart(2, &p, &cp));
  std::vector<InspectRow> rows(CToolPaneBase::kMaxInspectRows);
  const int n = w->GetInspectRows(2, &cp, rows.data());
  ASSERT_GE(n, 4);
  CString title;
  ASSERT_TRUE(w->GetIndicatorTitle(5, &title));
  // The last four: the record's time, the buy and sell counts in their line colours, the cursor's value.
  const InspectRow* r = &rows[static_cast<size_t>(n - 4)];
  EXPECT_NE(r[0].strValue, "--:--:--");
  EXPECT_EQ(r[1].strLabel, title);
  EXPECT_EQ(r[1].clr, scheme.GetColor(76));
  EXPECT_EQ(r[2].clr, scheme.GetColor(77));
  const int buys = std::atoi(r[1].strValue), sells = std::atoi(r[2].strValue);
  EXPECT_GT(buys, 0);
  EXPECT_EQ(sells, buys / 2) << "entry i has i + 1 buys and (i + 1) / 2 sells";
  const double half = (w->GetIndHigh() + w->GetIndLow()) / 2;
  EXPECT_NEAR(std::atof(r[3].strValue), half, (w->GetIndHigh() - w->GetIndLow()) / 20);
  // Outside the sub-chart its rows stay, without the cursor's value.
  CChartPoint price;
  POINT pp = {p.x, a.price.top + 5};
  ASSERT_TRUE(w->ScreenToChart(0, &pp, &price));
  const int m = w->GetInspectRows(0, &price, rows.data());
  EXPECT_EQ(rows[static_cast<size_t>(m - 2)].strLabel, title);
}

// Hidden, the chart lets its calculator go; shown again it reads the day anew.
TEST_F(TickChartIndicatorTest, HiddenItDropsTheCalculator) {
  CTickChartWnd* w = OpenWith(RUNTIME_CLASS(CIndTestChartWnd), 5);
  ASSERT_TRUE(w && w->GetIndicatorCalc());
  w->OnShowChild(FALSE);
  EXPECT_EQ(w->GetIndicatorCalc(), nullptr);
  w->OnShowChild(TRUE);
  ASSERT_NE(w->GetIndicatorCalc(), nullptr);
  EXPECT_EQ(w->GetIndicatorCalc()->m_nReadCount, w->GetStockKey()->GetTickCurrentIndex(1));
}

// Kinds of other lists and keys on the market's own data: the share of list 2
// on an index, an option's inner values, the index's futures contract's list
// 38 and list 55's turnover by minute each draw in the sub-chart.
struct KindOnSymbol {
  const char* symbol;
  int kind;
};

class TickChartIndicatorKindTest : public TickChartIndicatorTest, public ::testing::WithParamInterface<KindOnSymbol> {};

TEST_P(TickChartIndicatorKindTest, DrawsAndFollowsTheDay) {
  const KindOnSymbol c = GetParam();
  CTickChartWnd* w = OpenWith(RUNTIME_CLASS(CIndOnChartWnd), c.kind, c.symbol);
  ASSERT_TRUE(w && w->IsShowIndicator());
  // The pane's choice table offers 21 and 64 for no symbol type: the kind is set after its check.
  pane.data.UpdateInd(c.kind);
  w->RefreshIndicator();
  Pump();
  CTickIndicatorCalc* calc = w->GetIndicatorCalc();
  ASSERT_NE(calc, nullptr);
  int kind = 0;
  calc->GetKind(&kind);
  ASSERT_EQ(kind, c.kind);
  const CMinuteIndRec* m = calc->GetMinuteRecords(nullptr);
  int values = 0;
  for (int i = 0; i < calc->GetMinuteCount(); i++)
    if (m[i].nTime > 0 && m[i].dValue3 != CTickIndicatorCalc::kNoValue && m[i].dValue3 != 0) values++;
  ASSERT_GT(values, 10) << "half an hour of minutes";
  if (c.kind == 21) {
    EXPECT_LE(m[calc->GetMinuteCount() - 1].dValue3, 100) << "a share";
  }
  const tickchart::Areas a = Areas(w);
  EXPECT_GT(Count(w, scheme.GetColor(76), a.indicator) + Count(w, scheme.GetColor(77), a.indicator), 10);
  EXPECT_EQ(Count(w, scheme.GetColor(76), a.volume), 0) << "nothing of it outside its area";
  // Ten minutes on, the minutes reach further.
  const int before = calc->GetMinuteCount();
  Run(600);
  Pump();
  EXPECT_GT(w->GetIndicatorCalc()->GetMinuteCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TickChartIndicatorKindTest,
                         ::testing::Values(KindOnSymbol{"TSE.TW", 21}, KindOnSymbol{"TXO202601C22000.TF", 44},
                                           KindOnSymbol{"TSE.TW", 64}, KindOnSymbol{"2330.TW", 78}),
                         [](const ::testing::TestParamInfo<KindOnSymbol>& i) {
                           return "Kind" + std::to_string(i.param.kind);
                         });

}  // namespace
