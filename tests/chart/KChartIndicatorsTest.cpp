// The K-chart pane's indicators on the scenario market: each sub-chart
// indicator chosen by its menu command computes over 2330.TW's bars, titles
// itself and draws in its colours; the shown averages lie over the candles;
// a trade moves the newest values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "BarArraySupport.h"
#include "../VeltProxy/VeltTestSupport.h"
#include "KChartPaneFixture.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "OffscreenDC.h"
#include "SpecialChartWnd.h"
#include "TAChartWnd.h"
#include "TempDir.h"
#include "TAIndicator.h"
#include "zephStock.h"

namespace {

using velttest::Tw;

class KChartIndicatorsTest : public kcharttest::KChartPaneFixture {
 protected:
  // Pixels of a colour inside a rectangle of the chart as it draws everything.
  static int Count(CTAChartWnd* chart, const CRect& rc, COLORREF c) { return CountPixels(chart, rc, c); }
  // 2330.TW's pane switched to the three-line break (8621), loaded and
  // painted at 1000 x 600 onto the surface; null when any step failed.
  CTLBChartWnd* OpenThreeLineBreak(CKChartPaneWnd** ppPane, CDC** ppDC) {
    CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", ppPane);
    CDC* pDC = *ppDC = surface.GetDC(1000, 600, TRUE);
    if (!tlb || !pDC) return nullptr;
    tlb->PrintTo(pDC, 0);
    return tlb;
  }
  COffscreenDC surface;
};

TEST_F(KChartIndicatorsTest, TheDefaultChartAndEachIndicatorOfTheMenu) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  chart->MoveWindow(0, 0, 1200, 900);
  CTAObj& obj = chart->GetObj();
  ASSERT_GT(obj.GetDataCount(), 100);
  const int newest = obj.GetDataCount() - 1;

  // The defaults: four averages over the candles, volume, MACD and KD below.
  ASSERT_EQ(obj.GetMainIndicatorCount(), 4);
  for (int i = 0; i < 4; i++) {
    CTAIndicator* ma = obj.GetMainIndicator(i);
    EXPECT_EQ(ma->GetID(), 3001 + i);
    EXPECT_NE(ma->GetValue(newest, 0), kTANoValue);
  }
  ASSERT_EQ(obj.GetSubChartCount(), 3);
  EXPECT_EQ(obj.GetSubIndicatorID(0), 2001);
  EXPECT_EQ(obj.GetSubIndicatorID(1), 1004);
  EXPECT_EQ(obj.GetSubIndicatorID(2), 1002);
  RECT main{};
  chart->GetPaneRect(0, &main);
  EXPECT_GT(Count(chart, main, obj.GetColor(216)), 20) << "the first average's line";

  // The overlay commands switch an average off and on.
  pane->SendMessage(WM_COMMAND, 8626, 0);
  EXPECT_EQ(obj.GetMainIndicatorCount(), 3);
  pane->SendMessage(WM_COMMAND, 8626, 0);
  ASSERT_EQ(obj.GetMainIndicatorCount(), 4);
  EXPECT_EQ(obj.GetMainIndicator(3)->GetID(), 3004);
  EXPECT_NE(obj.GetMainIndicator(3)->GetValue(newest, 0), kTANoValue);
  // Alligator, channel, band, stop and CDP: each over the candles in its colour.
  const int overlays[][3] = {{8629, 3007, 225}, {8630, 3008, 228}, {8631, 3009, 239}, {8632, 3010, 250}, {8633, 3011, 253}};
  for (const auto& o : overlays) {
    SCOPED_TRACE(o[1]);
    pane->SendMessage(WM_COMMAND, UINT(o[0]), 0);
    ASSERT_EQ(obj.GetMainIndicatorCount(), 5);
    EXPECT_EQ(obj.GetMainIndicator(4)->GetID(), o[1]);
    EXPECT_NE(obj.GetMainIndicator(4)->GetValue(newest, 0), kTANoValue);
    EXPECT_GT(Count(chart, main, obj.GetColor(o[2])), 5) << "its line or marks";
    pane->SendMessage(WM_COMMAND, UINT(o[0]), 0);
    EXPECT_EQ(obj.GetMainIndicatorCount(), 4);
  }

  // Each indicator into the second sub chart by its menu command.
  CKChartModeData* data = pane->GetKChartModeData();
  for (int id : {1001, 1002, 1003, 1004, 1012, 1015, 1017, 1019, 1030, 2001, 2011, 1005, 1006, 1007, 1008, 1010, 1011, 1013, 1014,
                 1016, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1029}) {
    SCOPED_TRACE(id);
    data->SetActivePane(2);
    pane->SendMessage(WM_COMMAND, CKChartPaneWnd::CommandOfIndicatorId(id), 0);
    CTAIndicator* ind = obj.GetSubIndicator(1);
    ASSERT_NE(ind, nullptr);
    EXPECT_EQ(ind->GetID(), id);
    bool any = false;
    for (int i = obj.GetFirst(); i <= newest; i++) any = any || ind->GetValue(i, 0) != kTANoValue;
    EXPECT_TRUE(any) << "values in the shown bars";
    EXPECT_FALSE(ind->GetTitle(&obj).IsEmpty());
    RECT rc{};
    chart->GetPaneRect(2, &rc);
    EXPECT_GT(Count(chart, rc, obj.GetColor(ind->GetLineColor(id == 2001 ? 1 : 0))), 5) << "its line";
  }
}

TEST_F(KChartIndicatorsTest, ATradeMovesTheNewestValues) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  ASSERT_GT(obj.GetDataCount(), 100);
  const double volume = obj.GetSubIndicator(0)->GetValue(obj.GetDataCount() - 1, 0);
  // The market trades on; the pane's trade takes the newest bars again.
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  SendTrade(pane, "2330.TW");
  const int newest = obj.GetDataCount() - 1;
  EXPECT_GT(obj.GetSubIndicator(0)->GetValue(newest, 0), volume) << "the day's volume grew";
  // The tick's records equal a full pass.
  auto full = CreateTAIndicator(1004, obj.GetSubIndicator(1)->GetParams());
  ASSERT_TRUE(full->Calc(indtest::Arr(obj.GetBar(0), obj.GetDataCount()), obj.GetDataCount()));
  EXPECT_EQ(full->GetValue(newest, 0), obj.GetSubIndicator(1)->GetValue(newest, 0));
}

}  // namespace

namespace {

// Main chart type 6: the three-line break of the symbol's days, drawn as
// rising and falling boxes under its title bar.
TEST_F(KChartIndicatorsTest, TheThreeLineBreakDrawsItsLines) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  ASSERT_GT(tlb->GetObj().GetLineCount(), 10);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(1000, 600, TRUE);
  ASSERT_NE(pDC, nullptr);
  tlb->PrintTo(pDC, 0);
  int rise = 0, fall = 0;
  for (int y = 20; y < 560; y++)
    for (int x = 0; x < 930; x++) {
      rise += pDC->GetPixel(x, y) == tlb->GetObj().GetColor(28);
      fall += pDC->GetPixel(x, y) == tlb->GetObj().GetColor(29);
    }
  EXPECT_GT(rise, 100);
  EXPECT_GT(fall, 100);
  const int lines = tlb->GetObj().GetLineCount();
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  tlb->UpdateLive();
  EXPECT_GE(tlb->GetObj().GetLineCount(), lines - 3) << "today rebuilds only the trailing lines";
}

// Its layout: the price axis widened around the visible lines with labels a
// text height apart, the time grid under the boxes, the sub-chart panes'
// frames, and the title bar's symbol; the axis margins by the span.
// Its layout follows the window's size: a new size repaints it all, a
// shrink too (which uncovers nothing, so the old picture would stay).
TEST_F(KChartIndicatorsTest, TheThreeLineBreakRepaintsWhollyWhenResized) {
  CKChartPaneWnd* pane = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreakPane("2330.TW", &pane);
  ASSERT_NE(tlb, nullptr);
  const struct {
    int cx, cy;
  } sizes[] = {{1000, 560}, {900, 560}, {1000, 600}};
  for (const auto& s : sizes) {
    tlb->ValidateRect(nullptr);
    tlb->MoveWindow(0, 0, s.cx, s.cy);
    CRect update;
    ::GetUpdateRect(tlb->m_hWnd, &update, FALSE);
    EXPECT_EQ(update, CRect(0, 0, s.cx, s.cy)) << s.cx << " x " << s.cy;
  }
}

TEST_F(KChartIndicatorsTest, TheThreeLineBreakAxesPanesAndTitle) {
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreak(&pane, &pDC);
  ASSERT_NE(tlb, nullptr);
  CTATLBObj& obj = tlb->GetObj();
  ASSERT_GT(obj.GetUsedCount(), 10);
  EXPECT_EQ(obj.GetLastVisibleLine(), obj.GetLineCount() - 1) << "the newest lines are shown";
  double top = -1e18, bottom = 1e18;
  for (int i = obj.GetFirstVisibleLine(); i <= obj.GetLastVisibleLine(); i++) {
    top = std::max(top, obj.GetLine(i)->GetValue(0));
    bottom = std::min(bottom, obj.GetLine(i)->GetValue(1));
  }
  EXPECT_GT(obj.GetMaxValue(0), top);
  EXPECT_LT(obj.GetMinValue(0), bottom);
  const CRect main = tlb->GetMainRect();
  const auto& labels = obj.GetPriceAxisLabels();
  ASSERT_GE(labels.size(), 3u);
  for (size_t i = 1; i < labels.size(); i++) {
    EXPECT_GT(labels[i].y, labels[i - 1].y) << "from the top down";
    EXPECT_GT(atof(labels[i - 1].text), atof(labels[i].text));
  }
  EXPECT_GE(labels.front().y, main.top);
  EXPECT_LE(labels.back().y, main.bottom);
  ASSERT_FALSE(obj.GetGridTexts().empty()) << "months under a day chart";
  for (int x : obj.GetGridX()) EXPECT_TRUE(x > main.left && x < main.right);
  ASSERT_FALSE(tlb->GetSubRects().empty());
  for (const CRect& r : tlb->GetSubRects()) {
    EXPECT_EQ(pDC->GetPixel(r.left, r.top + r.Height() / 2), obj.GetColor(70)) << "a pane's frame";
    EXPECT_GE(r.top, main.bottom);
  }
  EXPECT_LE(tlb->GetSubRects().back().bottom, tlb->GetTimeAxisRect().top);
  EXPECT_STREQ(obj.GetSymbolAlertID(), "2330.TW");
  EXPECT_FALSE(obj.GetSymbolAlertRect().IsRectEmpty());
  EXPECT_FALSE(obj.GetTimeLabels().empty());

  // The margins: half a span below 10, a tenth below 40, 3 % above; the
  // lower bound stays when the margin would take it below 0.
  struct {
    double upper, lower, wantUpper, wantLower;
  } margins[] = {{108, 100, 112, 96}, {200, 100, 203, 97}, {10, 2, 14, 2}, {130, 100, 133, 97}};
  for (const auto& m : margins) {
    double u = m.upper, l = m.lower;
    obj.CalcPriceAxisLabels(pane->GetStockKey(), tlb->GetModeData(), main, &u, &l, FALSE);
    EXPECT_DOUBLE_EQ(u, m.wantUpper) << m.upper;
    EXPECT_DOUBLE_EQ(l, m.wantLower) << m.lower;
  }
}

// The tools' and the inspector's questions to the window: the point under
// the mouse, its rows, its place again by date, the tooltip and the steps.
TEST_F(KChartIndicatorsTest, TheThreeLineBreakAnswersTheToolsAndTheInspector) {
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  CTLBChartWnd* tlb = OpenThreeLineBreak(&pane, &pDC);
  ASSERT_NE(tlb, nullptr);
  CTATLBObj& obj = tlb->GetObj();
  ASSERT_GT(obj.GetUsedCount(), 10);
  EXPECT_EQ(tlb->GetChartAreaCount(), 1 + int(tlb->GetSubRects().size()));

  const CRect main = tlb->GetMainRect();
  CPoint at(main.left + main.Width() / 2, main.top + main.Height() / 2);
  CToolAreaInfo info;
  ASSERT_EQ(tlb->HitTestArea(&at, &info, FALSE), 0);
  CChartPoint pt;
  ASSERT_TRUE(tlb->ScreenToChart(0, &at, &pt));
  const CTLBLine* line = obj.GetLine(obj.GetFirstVisibleLine() + pt.nXIndex);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(pt.nDate, line->nEndDate);
  EXPECT_GE(pt.dValue, obj.GetMinValue(0));
  EXPECT_LE(pt.dValue, obj.GetMaxValue(0));

  std::vector<InspectRow> rows(CToolPaneBase::kMaxInspectRows);
  const int n = tlb->GetInspectRows(0, &pt, rows.data());
  ASSERT_EQ(n, 12);
  CString close, name;
  pane->GetStockKey()->GetPriceString(line->nClose, close, 1);
  pane->GetStockKey()->GetName(name);
  EXPECT_STREQ(rows[1].strValue, name);
  EXPECT_STREQ(rows[5].strValue, close) << "the close row";
  EXPECT_STREQ(rows[7].strValue, obj.GetLineStatusText(obj.GetFirstVisibleLine() + pt.nXIndex));

  CChartPoint again;
  BOOL both = FALSE;
  EXPECT_TRUE(tlb->ResolvePoint(0, 0, pt.nDate, pt.nTickIndex, pt.dValue, &again, &both));
  EXPECT_TRUE(both);
  EXPECT_EQ(again.nXIndex, pt.nXIndex);
  EXPECT_TRUE(tlb->IsPointShown(&again, 0, 0));
  POINT back{0, 0};
  ASSERT_TRUE(tlb->ChartToScreen(0, &again, &back));
  EXPECT_LE(std::abs(back.y - at.y), 1) << "the value's row";
  EXPECT_EQ(tlb->HitTestArea(&back, nullptr, FALSE), 0);

  CString status;
  tlb->GetStatusText(0, &pt, &status);
  EXPECT_NE(status.Find(name), -1) << status;
  EXPECT_NE(status.Find(close), -1) << status;
  TOOLINFOA ti{};
  ASSERT_GT(tlb->OnToolHitTest(at, &ti), 0);
  ASSERT_NE(ti.lpszText, nullptr);
  EXPECT_STREQ(ti.lpszText, status);
  EXPECT_TRUE(CRect(ti.rect).PtInRect(at));
  free(ti.lpszText);

  // A step right from the newest line keeps it; one left reaches the line before.
  CChartPoint newest, to;
  POINT right{main.right - 2, at.y};
  ASSERT_TRUE(tlb->ScreenToChart(0, &right, &newest));
  int area = 0;
  BYTE down = 0, up = 0;
  EXPECT_TRUE(tlb->MovePoint(0, &newest, &to, 1, 0, &area, &down, &up));
  EXPECT_EQ(to, newest);
  EXPECT_TRUE(tlb->MovePoint(0, &newest, &to, -1, 0, &area, &down, &up));
  EXPECT_EQ(to.nXIndex, newest.nXIndex - 1);
  EXPECT_DOUBLE_EQ(to.dValue, obj.GetLine(obj.GetFirstVisibleLine() + to.nXIndex)->nClose);

  // Past the newest line: placed on it only when clamped.
  CChartPoint beyond = newest;
  beyond.nXIndex = newest.nXIndex + 5;
  POINT ex{0, 0}, onNewest{0, 0};
  BOOL placed = TRUE;
  EXPECT_FALSE(tlb->ChartToScreenEx(0, &ex, &beyond, FALSE, &placed));
  EXPECT_FALSE(placed);
  EXPECT_FALSE(tlb->ChartToScreenEx(0, &ex, &beyond, TRUE, &placed));
  EXPECT_TRUE(placed);
  ASSERT_TRUE(tlb->ChartToScreen(0, &newest, &onNewest));
  EXPECT_EQ(ex.x, onNewest.x);

  // The inspector's tags: the value beside the price axis, the line's date on the time axis.
  tlb->ShowCursorLabels(0, pt, TRUE);
  ASSERT_TRUE(tlb->GetValueTag().IsWindowVisible());
  ASSERT_TRUE(tlb->GetDateTag().IsWindowVisible());
  EXPECT_STREQ(tlb->GetValueTag().GetLabelText(), obj.FormatChartValue(pane->GetStockKey(), 0, pt.dValue));
  CString date;
  date.Format("%d/%02d/%02d", line->nEndDate / 10000, line->nEndDate / 100 % 100, line->nEndDate % 100);
  EXPECT_STREQ(tlb->GetDateTag().GetLabelText(), date);
  CRect tag;
  tlb->GetValueTag().GetWindowRect(&tag);
  tlb->ScreenToClient(&tag);
  EXPECT_EQ(tag.left, tlb->GetAxisRect().left);
  EXPECT_LE(std::abs(tag.CenterPoint().y - back.y), 1);
  tlb->GetDateTag().GetWindowRect(&tag);
  tlb->ScreenToClient(&tag);
  EXPECT_EQ(tag.top, tlb->GetTimeAxisRect().top + 2);
  EXPECT_LE(std::abs(tag.CenterPoint().x - back.x), 1);
  tlb->ShowCursorLabels(0, pt, FALSE);
  EXPECT_FALSE(tlb->GetValueTag().IsWindowVisible());
  EXPECT_FALSE(tlb->GetDateTag().IsWindowVisible());

  // The main chart's title row, kept by the layout.
  const CRect title = obj.GetChartRect(0);
  EXPECT_EQ(title.left, main.left + 2);
  EXPECT_EQ(title.top, main.top + 2);
  EXPECT_GT(title.Height(), 0);
  EXPECT_LT(title.Height(), main.Height() / 4);
}

}  // namespace
