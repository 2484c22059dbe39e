// The K-chart pane on the scenario market: the chart window of each main
// chart type, candles and volume of the symbol's history, the newest candle
// following trades, and a settings change to minute bars.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "DialogDriver.h"
#include "../workspace/FakeStockMgr.h"
#include "KChartPaneFixture.h"
#include "TAIndicator.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "DataInspectBar.h"
#include "IndicatorCatalog.h"
#include "KChartPaneWnd.h"
#include "LogCapture.h"
#include "StrUtil.h"
#include "SysParam.h"
#include "OffscreenDC.h"
#include "PaneRecord.h"
#include "ToolDataFile.h"
#include "ToolMgr.h"
#include "InspectorTool.h"
#include "SpecialChartWnd.h"
#include "StatusBadge.h"
#include "TAChartExport.h"
#include "TAChartWnd.h"
#include "ChartCommand.h"
#include "KChartCommands.h"
#include "ToggleInspectorCommand.h"
#include <typeinfo>
#include "TempDir.h"
#include "AlertMarkHost.h"
#include "ZephIconButton.h"
#include <FrequencyUtility.h>
#include "zephStock.h"
#include "zephExcelAp.h"
#include <algorithm>
#include <functional>
#include <cstdio>

namespace {

using velttest::Tw;

static CDuelChartWnd* OpenComparison(CKChartPaneWnd* pane, const char* compare);

class KChartPaneTest : public kcharttest::KChartPaneFixture {
 protected:
  // A chart of the symbol with two sub charts; null when it does not open.
  CTAChartWnd* OpenChartWithTwoSubCharts(const char* symbol, CKChartPaneWnd** ppPane) {
    CKChartPaneWnd* pane = OpenChart(symbol);
    if (!pane) return nullptr;
    pane->ExecuteTypedCommand(9244);
    *ppPane = pane;
    auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
    return chart && chart->GetObj().GetSubChartCount() == 2 ? chart : nullptr;
  }
  // 2330.TW's chart as a comparison with the symbol, 800 x 400, painted into the surface.
  CDuelChartWnd* OpenPaintedComparison(const char* compare, COffscreenDC& surface, CDC** ppDC,
                                       CKChartPaneWnd** ppPane) {
    CKChartPaneWnd* pane = *ppPane = OpenChart("2330.TW");
    CDuelChartWnd* duel = pane ? OpenComparison(pane, compare) : nullptr;
    *ppDC = surface.GetDC(800, 400, TRUE);
    if (!duel || !*ppDC) return nullptr;
    duel->PrintTo(*ppDC, 0);
    return duel;
  }
  // Applies a copy of the pane's settings changed by edit, as the sheet's OK does.
  void Edit(CKChartPaneWnd* pane, const std::function<void(CKChartModeData&)>& edit) {
    CKChartModeData copy;
    copy = *pane->GetKChartModeData();
    edit(copy);
    pane->ApplyModeData(&copy);
  }
  // Pixels of a colour inside a rectangle of the chart window.
  static int Count(CWnd* wnd, const CRect& rc, COLORREF c) {
    wnd->UpdateWindow();
    HDC dc = ::GetDC(wnd->m_hWnd);
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) n += ::GetPixel(dc, x, y) == c;
    ::ReleaseDC(wnd->m_hWnd, dc);
    return n;
  }
};

TEST_F(KChartPaneTest, MainChartTypesKeepOrReplaceTheChartWindow) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CTABaseWnd* first = pane->GetChartWnd();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CTAChartWnd)));
  struct Case {
    int type;
    const char* cls;
    int id;         // the window's control id: 100 + the type it was made for
    bool sameAsTA;  // the first chart window (type 1, the default) stays
  } cases[] = {{0, "CTAChartWnd", 101, true}, {2, "CTAChartWnd", 101, true}, {5, "CTAChartWnd", 101, true},
               {3, "COXChartWnd", 103, false}, {4, "CDuelChartWnd", 104, false}, {6, "CTLBChartWnd", 106, false},
               {5, "CTAChartWnd", 101, false}};  // no main chart after a special one: a new chart as type 1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Edit(pane, [&](CKChartModeData& d) { d.GetMainChartSetting(d.GetFreq())->SetType(c.type); });
    CTABaseWnd* chart = pane->GetChartWnd();
    ASSERT_NE(chart, nullptr);
    EXPECT_STREQ(chart->GetRuntimeClass()->m_lpszClassName, c.cls);
    EXPECT_EQ(chart->GetDlgCtrlID(), c.id);
    EXPECT_EQ(chart == first, c.sameAsTA);
    EXPECT_TRUE(::IsWindow(chart->m_hWnd));
  }
  EXPECT_EQ(CKChartPaneWnd::GetChartClassName(5), nullptr);
  EXPECT_EQ(CKChartPaneWnd::GetChartClassName(7), nullptr);
}

TEST_F(KChartPaneTest, EachMainChartTypeDrawsItsPriceSeries) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  EXPECT_EQ(pane->GetKChartModeData()->GetMainChartType(8), 1) << "candles by default";
  // The plot without its top rows (the averages' titles) and the labels' right part.
  CRect main;
  chart->GetPaneRect(0, &main);
  const CRect plot(main.left + 2, main.top + 30, main.right - 80, main.bottom - 2);
  const COLORREF rise = obj.GetColor(257), fall = obj.GetColor(277), ticks = obj.GetColor(275),
                 line = obj.GetColor(21);
  ASSERT_NE(ticks, line);
  struct Case {
    int type;
    bool candles, ticks, line;
  } cases[] = {{0, false, false, true}, {1, true, false, false}, {2, false, true, false}, {4, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Edit(pane, [&](CKChartModeData& d) {
      d.GetMainChartSetting(d.GetFreq())->SetType(c.type);
      d.SetShowHighLowPrice(0);  // its texts are in colour 21 too
      for (int i = 0; i < CMainChartSetting::kMACount; i++) d.GetMainChartSetting(d.GetFreq())->SetMAShown(i, FALSE);
    });
    if (c.type == 4) {
      // The comparison chart is a window of its own: its candles are not this window's.
      EXPECT_NE(pane->GetChartWnd(), chart);
      continue;
    }
    ASSERT_EQ(pane->GetChartWnd(), chart);
    const int candles = CountPixels(chart, plot, rise) + CountPixels(chart, plot, fall);
    EXPECT_EQ(candles > 50, c.candles) << candles;
    EXPECT_EQ(CountPixels(chart, plot, ticks) > 50, c.ticks);
    EXPECT_EQ(CountPixels(chart, plot, line) > 50, c.line);
    // A tick repaints from the bars before the newest to the plot's right edge.
    const CRect newest = obj.GetNewestBarsRect();
    CRect last;
    // The slots lie in the plot less the window's reserve width.
    const int reserve = chart->GetReserveWidth();
    obj.CalcLastKRect(main, obj.GetFirst(), obj.GetLast(), reserve, &last);
    const int xPrev =
        CTAObj::MapBarToX(CTAObj::GetPlotRect(main, reserve), obj.GetDataCount() - 2, obj.GetFirst(), obj.GetLast());
    EXPECT_LT(newest.left, xPrev);
    EXPECT_GT(newest.left, main.right - 80) << "only the newest bars";
    EXPECT_EQ(newest.right, CTAObj::GetPlotRect(main, reserve).right);
    EXPECT_LE(last.left, newest.left) << "the repaint covers what was drawn";
    EXPECT_EQ(last.right, main.right);
  }
}

TEST_F(KChartPaneTest, HighAndLowLabelsStandOverAndUnderTheirBarsByTheChartType) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CRect main;
  chart->GetPaneRect(0, &main);
  const CRect plot = CTAObj::GetPlotRect(main, 0);
  for (int type : {1, 0, 2}) {
    SCOPED_TRACE(type);
    Edit(pane, [&](CKChartModeData& d) {
      d.SetShowHighLowPrice(1);  // off when a page opens
      d.GetMainChartSetting(d.GetFreq())->SetType(type);
    });
    ASSERT_GE(CountPixels(chart, main, 0), 0);  // draws everything once
    // The labelled bars are the window's extremes by the type's prices (the later of equals).
    const bool byClose = type == 0;
    int hi = -1, lo = -1;
    for (int i = obj.GetFirst(); i <= std::min(obj.GetLast(), obj.GetDataCount() - 1); i++) {
      const ZephHistData& b = *obj.GetBar(i);
      if (!CTAObj::IsPricedBar(b)) continue;
      if (hi < 0 || (byClose ? b.close : b.high) >= (byClose ? obj.GetBar(hi)->close : obj.GetBar(hi)->high)) hi = i;
      if (lo < 0 || (byClose ? b.close : b.low) <= (byClose ? obj.GetBar(lo)->close : obj.GetBar(lo)->low)) lo = i;
    }
    EXPECT_EQ(obj.GetHighBar(), hi);
    EXPECT_EQ(obj.GetLowBar(), lo);
    for (const CRect& rc : {obj.GetHighLabelRect(), obj.GetLowLabelRect()}) {
      EXPECT_FALSE(rc.IsRectEmpty());
      EXPECT_GE(rc.left, plot.left);
      EXPECT_LE(rc.right, plot.right);
      EXPECT_GE(rc.top, plot.top);
      EXPECT_LE(rc.bottom, plot.bottom);
    }
    const int xHi = CTAObj::MapBarToX(plot, hi, obj.GetFirst(), obj.GetLast());
    const CRect& high = obj.GetHighLabelRect();
    EXPECT_TRUE((high.left <= xHi && xHi <= high.right) || high.left == plot.left || high.right == plot.right)
        << "centred on its bar unless kept inside the plot";
    EXPECT_LT(high.CenterPoint().y, obj.GetLowLabelRect().CenterPoint().y) << "the high stands above the low";
  }
}

// With the right margin shown the last slots are empty: the titles read the
// newest bar held, so the laid-out widths are those of the drawn text and the
// averages' titles side by side do not run into each other.
TEST_F(KChartPaneTest, TitlesReadTheNewestBarWhileTheMarginIsShown) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  ASSERT_GT(chart->GetRightMargin(), 0);
  ASSERT_GT(obj.GetLast(), obj.GetDataCount() - 1);
  std::vector<CTAIndicator*> shown;
  for (int i = 0; i < obj.GetMainIndicatorCount(); i++) shown.push_back(obj.GetMainIndicator(i));
  for (int i = 0; i < obj.GetSubChartCount(); i++) shown.push_back(obj.GetSubIndicator(i));
  ASSERT_FALSE(shown.empty());
  for (CTAIndicator* ind : shown) {
    if (!ind) continue;
    const CString title = ind->GetTitle(&obj);
    EXPECT_EQ(title.Find("--"), -1) << ind->GetID() << ": " << title.GetString();
    EXPECT_EQ(ind->GetTitleBar(&obj), obj.GetDataCount() - 1) << ind->GetID();
  }
}

TEST_F(KChartPaneTest, DrawsTheHistoryAndTheNewestCandleFollowsTrades) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  ASSERT_GT(obj.GetDataCount(), 100) << "daily bars from the base date";
  EXPECT_EQ(obj.GetBar(obj.GetDataCount() - 1)->date, 20260916);
  EXPECT_EQ(obj.GetLast(), obj.GetDataCount() - 1 + chart->GetRightMargin())
      << "the window ends at the newest bar and the empty slots of its margin";
  EXPECT_EQ(chart->GetRightMargin(), 3);
  ASSERT_GE(obj.GetSubChartCount(), 1);
  EXPECT_EQ(obj.GetSubIndicatorID(0), 2001) << "the first sub chart is the volume";
  EXPECT_EQ(pane->GetLastBarCount(), 3);

  CRect main, volume;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &volume);
  ASSERT_FALSE(main.IsRectEmpty());
  ASSERT_FALSE(volume.IsRectEmpty());
  const COLORREF rise = obj.GetColor(257), fall = obj.GetColor(277);
  EXPECT_GT(Count(chart, main, rise), 50);
  EXPECT_GT(Count(chart, main, fall), 50);
  EXPECT_GT(Count(chart, volume, rise) + Count(chart, volume, fall), 100) << "volume columns";

  const ZephHistData before = *obj.GetBar(obj.GetDataCount() - 1);
  const int count = obj.GetDataCount();
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  SendTrade(pane, "2330.TW");
  ASSERT_EQ(obj.GetDataCount(), count) << "the same day: the last bar is replaced";
  const ZephHistData& after = *obj.GetBar(obj.GetDataCount() - 1);
  EXPECT_GT(double(after.volume), double(before.volume));
  EXPECT_EQ(after.date, before.date);
  const double lastVolume = pane->GetLastBars()[2].volume;  // packed records: read by value
  EXPECT_EQ(lastVolume, double(after.volume));

  // Another symbol's trade changes nothing.
  const double volume0 = after.volume;
  const double now = obj.GetBar(obj.GetDataCount() - 1)->volume;
  EXPECT_EQ(now, volume0);
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  SendTrade(pane, "2317.TW");
  const double later = obj.GetBar(obj.GetDataCount() - 1)->volume;
  EXPECT_EQ(later, volume0);
}

TEST_F(KChartPaneTest, ATradeInTheSameBarRepaintsOnlyTheNewestBarsAndTheTitles) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  Edit(pane, [](CKChartModeData& d) { d.SetShowHighLowPrice(0); });
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  chart->MoveWindow(0, 0, 1000, 600);
  CRect main, volume;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &volume);
  ASSERT_FALSE(volume.IsRectEmpty());
  CTAObj& obj = chart->GetObj();
  const int count = obj.GetDataCount();
  const ZephHistData before = *obj.GetBar(count - 1);
  // Trades until one moves the newest bar without widening a range (the day's
  // first ones may make a new high or a new volume top).
  HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
  bool partial = false;
  // The panes' value ranges: a trade that moves one repaints the whole window.
  auto ranges = [&] {
    std::vector<double> r;
    for (int i = 0; i < CTAObj::kPanes; i++) r.insert(r.end(), {obj.GetPaneMax(i), obj.GetPaneMin(i)});
    return r;
  };
  for (int k = 0; k < 20 && !partial; k++) {
    chart->UpdateWindow();
    market_->GetClock().Advance(60 * 1000);
    market_->Step();
    const std::vector<double> rangesBefore = ranges();
    SendTrade(pane, "2330.TW");
    ASSERT_EQ(obj.GetDataCount(), count) << "the same day: no new bar";
    ASSERT_NE(::GetUpdateRgn(chart->m_hWnd, rgn, FALSE), NULLREGION);
    partial = !::PtInRegion(rgn, main.left + 20, main.top + main.Height() / 2);
    EXPECT_EQ(partial, ranges() == rangesBefore) << "trade " << k;
  }
  ASSERT_TRUE(partial) << "some trade kept the ranges";
  EXPECT_NE(std::memcmp(&before, obj.GetBar(count - 1), sizeof before), 0);
  const int xNewest = CTAObj::MapBarToX(CTAObj::GetPlotRect(main, 0), count - 1, obj.GetFirst(), obj.GetLast());
  struct Point {
    int x, y;
    bool dirty;
    const char* what;
  } points[] = {
      {xNewest, main.top + main.Height() / 2, true, "the newest candle"},
      {xNewest, volume.bottom - 3, true, "the newest volume column"},
      {main.left + 20, volume.bottom - 3, false, "old volume columns"},
      {main.left + 20, main.top + 2, true, "the main chart's title row"},
      {main.left + 20, volume.top + 2, true, "the volume chart's title row"},
      {main.left + 20, chart->GetQuoteRect().bottom - 1, true, "the header"},
  };
  for (const Point& p : points) EXPECT_EQ(::PtInRegion(rgn, p.x, p.y) != 0, p.dirty) << p.what;
  ::DeleteObject(rgn);
}

TEST_F(KChartPaneTest, ASettingsChangeToOneMinuteReloadsMinuteBarsOfSeveralDays) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  Edit(pane, [](CKChartModeData& d) { d.SetFreq(2); });
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  EXPECT_EQ(obj.GetFreq(), 2);
  ASSERT_GT(obj.GetDataCount(), 300);
  EXPECT_LT(obj.GetBar(0)->date, obj.GetBar(obj.GetDataCount() - 1)->date) << "minute bars of past days too";
  EXPECT_GT(obj.GetBar(obj.GetDataCount() - 1)->time, 0);
  CRect main;
  chart->GetPaneRect(0, &main);
  EXPECT_GT(Count(chart, main, obj.GetColor(257)) + Count(chart, main, obj.GetColor(277)), 50);

  // Scrolling back stays within the bars; the oldest bar has no warm-up before it.
  const int lastBar = chart->GetLastBar();
  chart->ScrollBars(-150);
  EXPECT_EQ(chart->GetLastBar(), lastBar - 150);
  chart->ScrollBars(-100000);
  EXPECT_EQ(chart->GetFirstBar(), 0);
  EXPECT_EQ(obj.GetFirst(), 0);
  EXPECT_FALSE(obj.HoldsNewestBar());
  chart->ScrollBars(100000);
  EXPECT_EQ(chart->GetLastBar(), chart->GetScrollRange() - 1);
  EXPECT_TRUE(obj.HoldsNewestBar());
  EXPECT_GT(obj.GetBar(obj.GetDataCount() - 1)->time, 0) << "today's newest minute again";
}

// A tick chart wider than its ticks and their margin shows them all; new
// ticks grow the view, and the block is re-formed to it with every tick kept.
TEST_F(KChartPaneTest, ATickViewThatShowsEveryTickGrowsWithNewOnes) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  Edit(pane, [](CKChartModeData& d) { d.SetFreq(1); });
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  chart->MoveWindow(0, 0, 5000, 600);
  CTAObj& obj = chart->GetObj();
  const int count = obj.GetExistingBarCount();
  ASSERT_GT(count, 0);
  ASSERT_EQ(chart->GetVisibleBars(), count + chart->GetRightMargin()) << "fewer slots than fit";
  const ZephHistData oldest = *obj.GetBar(0);
  int grown = 0;
  for (int k = 0; k < 10 && grown < 2; k++) {
    const int before = obj.GetExistingBarCount();
    market_->GetClock().Advance(20 * 1000);
    market_->Step();
    SendTrade(pane, "2330.TW");
    const int now = obj.GetExistingBarCount();
    if (now == before) continue;
    grown++;
    EXPECT_EQ(chart->GetVisibleBars(), now + chart->GetRightMargin());
    EXPECT_EQ(chart->GetScrollRange(), chart->GetVisibleBars());
    EXPECT_EQ(chart->GetFirstBar(), 0);
    EXPECT_EQ(chart->GetLastBar(), chart->GetScrollRange() - 1);
    auto bars = obj.GetBarDataPtr();
    EXPECT_EQ(bars->GetWindowSize(), chart->GetVisibleBars());
    EXPECT_EQ(bars->GetUsedCount(), now);
    EXPECT_EQ(obj.GetDataCount(), now);
    EXPECT_EQ(std::memcmp(obj.GetBar(0), &oldest, sizeof oldest), 0) << "the first tick stays";
  }
  EXPECT_EQ(grown, 2) << "new ticks came";
}

// Which trade and tick-list records concern the chart: its symbol, and a
// series it draws (day bars: the trades' list 1; the symbol type's extra code).
TEST_F(KChartPaneTest, QuoteRecordsOfTheChartsSymbolAndSeries) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(pane->GetStockKey()->GetSymbolType(), 1);
  EXPECT_EQ(CTAChartWnd::GetSymbolNotifyCode(pane->GetStockKey()), -1) << "a stock has no extra code";
  EXPECT_EQ(CTAChartWnd::GetSymbolNotifyCode(nullptr), -1);
  auto record = [](int kind, const char* symbol, std::vector<uint16_t> codes) {
    std::vector<unsigned char> rec(kVeltNotifySize, 0);
    std::strncpy(reinterpret_cast<char*>(rec.data()), symbol, 19);
    if (kind == 6) {
      std::memcpy(rec.data() + 20, codes.data(), 2);
    } else {
      const int32_t n = int32_t(codes.size());
      std::memcpy(rec.data() + 20, &n, 4);
      if (!codes.empty()) std::memcpy(rec.data() + 24, codes.data(), 2 * codes.size());
    }
    return rec;
  };
  const struct {
    int kind;
    const char* symbol;
    std::vector<uint16_t> codes;
    BOOL want;
  } cases[] = {
      {4, "2330.TW", {1, 30, 31}, TRUE}, {5, "2330.TW", {}, TRUE},      {4, "2330.TW", {30, 31}, FALSE},
      {4, "2330.TW", {2}, FALSE},        {4, "2317.TW", {1}, FALSE},    {6, "2330.TW", {1}, TRUE},
      {6, "2330.TW", {50}, FALSE},       {6, "2303.TW", {1}, FALSE},
  };
  for (const auto& c : cases) {
    const std::vector<unsigned char> rec = record(c.kind, c.symbol, c.codes);
    EXPECT_EQ(chart->IsChartNotify(c.kind, rec.data()), c.want) << c.kind << " " << c.symbol << " " << c.codes.size();
  }
  EXPECT_FALSE(chart->IsChartNotify(4, nullptr));

  // A trade of another series only: the newest bar waits.
  CTAObj& obj = chart->GetObj();
  const double before = obj.GetBar(obj.GetDataCount() - 1)->volume;
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  SendRecords(pane, "2330.TW", {3});  // the quote change comes first
  std::vector<unsigned char> rec = record(4, "2330.TW", {30, 31});
  chart->OnQuoteNotify(4, rec.data(), 1);
  EXPECT_EQ(obj.GetBar(obj.GetDataCount() - 1)->volume, before);
  rec = record(4, "2330.TW", {1});
  chart->OnQuoteNotify(4, rec.data(), 1);
  EXPECT_GT(obj.GetBar(obj.GetDataCount() - 1)->volume, before);

  // A tick-list change reads the bars again; a view scrolled back stays on its bars.
  chart->ScrollBars(-40);
  const int last = obj.GetLast();
  const int lastDate = obj.GetBar(last)->date;
  rec = record(6, "2330.TW", {1});
  chart->OnQuoteNotify(6, rec.data(), 1);
  ASSERT_NE(obj.GetBar(obj.GetLast()), nullptr);
  EXPECT_EQ(obj.GetBar(obj.GetLast())->date, lastDate);
  chart->ScrollBars(obj.GetDataCount());
  chart->OnQuoteNotify(6, rec.data(), 1);
  EXPECT_EQ(chart->GetLastBar(), chart->GetScrollRange() - 1) << "at the end it stays at the end";
  EXPECT_EQ(obj.GetLast(), obj.GetDataCount() - 1 + chart->GetRightMargin());
}

TEST_F(KChartPaneTest, PrintingDrawsTheChartIntoAnotherDC) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CRect rc;
  pane->GetClientRect(&rc);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(rc.Width(), rc.Height(), TRUE);
  ASSERT_NE(pDC, nullptr);
  pDC->FillSolidRect(&rc, RGB(1, 2, 3));
  pane->DrawToDC(pDC, TRUE);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CRect main;
  chart->GetPaneRect(0, &main);
  int candles = 0;
  for (int y = main.top; y < main.bottom; y++)
    for (int x = main.left; x < main.right; x++)
      candles += pDC->GetPixel(x, y) == chart->GetObj().GetColor(257);
  EXPECT_GT(candles, 50);
}

}  // namespace

namespace {

TEST_F(KChartPaneTest, ASymbolMessageRebindsTheChartAndALockYieldsOnlyToAForcedOne) {
  pagetest::CFakeStockMgr stock;  // checks the symbols against the market's
  CTradeUtil::SetStockMgr(&stock);
  struct Restore {
    ~Restore() { CTradeUtil::SetStockMgr(nullptr); }
  } restore;
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  const int close2330 = chart->GetObj().GetBar(chart->GetObj().GetDataCount() - 1)->close;
  pane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2317.TW"));
  ASSERT_NE(pane->GetStockKey(), nullptr);
  EXPECT_STREQ(pane->GetStockKey()->GetIDText(), "2317.TW");
  EXPECT_NE(chart->GetObj().GetBar(chart->GetObj().GetDataCount() - 1)->close, close2330) << "the other symbol's bars";

  pane->GetKChartModeData()->SetLockSymbol(TRUE);
  pane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2330.TW"));
  EXPECT_STREQ(pane->GetStockKey()->GetIDText(), "2317.TW") << "locked";
  pane->SendMessage(WM_PANE_FORCE_SYMBOL, reinterpret_cast<WPARAM>("2330.TW"));
  EXPECT_STREQ(pane->GetStockKey()->GetIDText(), "2330.TW") << "forced past the lock";
  EXPECT_EQ(chart->GetObj().GetBar(chart->GetObj().GetDataCount() - 1)->close, close2330);
}

}  // namespace

namespace {

TEST_F(KChartPaneTest, APaneWithoutSymbolTakesItsListsFirst) {
  pagetest::CFakeStockMgr stock;  // the list is empty at the start
  CTradeUtil::SetStockMgr(&stock);
  ModeDataHooks& hooks = GetModeDataHooks();
  const ModeDataHooks saved = hooks;
  hooks.fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  struct Restore {
    ModeDataHooks& hooks;
    ModeDataHooks saved;
    ~Restore() {
      hooks = saved;
      CTradeUtil::SetStockMgr(nullptr);
    }
  } restore{hooks, saved};
  CKChartPaneWnd* pane = OpenChart("");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetStockKey(), nullptr);
  stock.firstSymbol = "2317.TW";
  CListID group(2, "G03240");
  EXPECT_EQ(pane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&group)), 1);
  ASSERT_NE(pane->GetStockKey(), nullptr);
  EXPECT_STREQ(pane->GetStockKey()->GetIDText(), "2317.TW");
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  EXPECT_GT(chart->GetObj().GetDataCount(), 100);

  // A list of type 3 is not taken; a pane with a symbol keeps it.
  CListID special(3, "X");
  EXPECT_EQ(pane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&special)), 0);
  stock.firstSymbol = "2330.TW";
  EXPECT_EQ(pane->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&group)), 1);
  EXPECT_STREQ(pane->GetStockKey()->GetIDText(), "2317.TW");
  Close();

  // At the start the list's first symbol is taken at once.
  stock.firstSymbol = "2454.TW";
  pane = OpenChart("");
  ASSERT_NE(pane, nullptr);
  ASSERT_NE(pane->GetStockKey(), nullptr);
  EXPECT_STREQ(pane->GetStockKey()->GetIDText(), "2454.TW");
}

}  // namespace

namespace {

TEST_F(KChartPaneTest, ThePanesScrollBarMovesTheWindowOverTheBars) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CRect rcPane, rcChart, rcBar;
  pane->GetClientRect(&rcPane);
  chart->GetWindowRect(&rcChart);
  pane->ScreenToClient(&rcChart);
  pane->GetHScrollBar().GetWindowRect(&rcBar);
  pane->ScreenToClient(&rcBar);
  EXPECT_EQ(rcChart, CRect(0, 0, rcPane.right, rcPane.bottom - 16));
  EXPECT_EQ(rcBar, CRect(0, rcPane.bottom - 16, rcPane.right - 80, rcPane.bottom));
  // The five buttons share the last 80 pixels of the bottom row, left to right.
  const UINT ids[] = {8558, 8552, 8553, 8554, 8555};
  for (int i = 0; i < 5; i++) {
    CZephIconButton* button = pane->GetButton(i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(UINT(button->GetDlgCtrlID()), ids[i]);
    EXPECT_TRUE(button->HasPicture()) << "image of bitmap 57";
    CRect rc;
    button->GetWindowRect(&rc);
    pane->ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(rcPane.right - 80 + 16 * i, rcPane.bottom - 16, rcPane.right - 64 + 16 * i, rcPane.bottom));
  }
  EXPECT_TRUE(pane->GetHScrollBar().IsWindowVisible());
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(pane->GetHScrollBar().GetScrollInfo(&si));
  // The range is every bar that exists and the right margin, not the bars held.
  EXPECT_EQ(si.nMax, obj.GetExistingBarCount() + chart->GetRightMargin() - 1);
  EXPECT_GT(si.nMax, obj.GetDataCount());
  EXPECT_EQ(int(si.nPage), obj.GetWindowSize());
  EXPECT_EQ(si.nPos, chart->GetFirstBar());
  struct Case {
    UINT code, pos;
    int first;  // expected, -1: the newest window
  } cases[] = {{SB_LEFT, 0, 0},         {SB_LINERIGHT, 0, 1},   {SB_PAGERIGHT, 0, 1 + obj.GetWindowSize()},
               {SB_THUMBTRACK, 7, 7},   {SB_LINELEFT, 0, 6},    {SB_RIGHT, 0, -1},
               {SB_LINERIGHT, 0, -1}};  // past the newest: stays
  const int newest = chart->GetScrollRange() - chart->GetVisibleBars();
  for (const Case& c : cases) {
    pane->SendMessage(WM_HSCROLL, MAKEWPARAM(c.code, c.pos), reinterpret_cast<LPARAM>(pane->GetHScrollBar().m_hWnd));
    EXPECT_EQ(chart->GetFirstBar(), c.first < 0 ? newest : c.first) << c.code;
    // The model's window starts after as many warm-up bars as lie before it.
    EXPECT_EQ(obj.GetFirst(), std::min(chart->GetFirstBar(), obj.GetWarmupCount())) << c.code;
    ASSERT_TRUE(pane->GetHScrollBar().GetScrollInfo(&si));
    EXPECT_EQ(si.nPos, chart->GetFirstBar()) << c.code;
  }
}

}  // namespace

namespace {

// The zoom commands change the settings' index and the bars that fit; keys
// of scheme 0 reach them (Ctrl+Left/Right through posted commands, Home
// directly) and the chart scrolls by a bar on Left and Right.
TEST_F(KChartPaneTest, ZoomCommandsAndKeysChangeTheBarsShown) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CKChartModeData* data = pane->GetKChartModeData();
  EXPECT_EQ(data->GetStatusIdx(), 3);
  EXPECT_EQ(obj.GetZoom(), 3);
  const int shown = obj.GetWindowSize();
  pane->SendMessage(WM_COMMAND, 8553, 0);
  EXPECT_EQ(data->GetStatusIdx(), 4);
  EXPECT_LT(obj.GetWindowSize(), shown) << "wider bars, fewer shown";
  EXPECT_EQ(chart->GetLastBar(), chart->GetScrollRange() - 1);
  pane->SendMessage(WM_COMMAND, 8552, 0);
  pane->SendMessage(WM_COMMAND, 8552, 0);
  EXPECT_EQ(data->GetStatusIdx(), 2);
  EXPECT_GT(obj.GetWindowSize(), shown);
  pane->SendMessage(WM_COMMAND, 8554, 0);
  EXPECT_EQ(data->GetStatusIdx(), 3);
  EXPECT_EQ(obj.GetWindowSize(), shown);

  // The limits of the index.
  for (int i = 0; i < 30; i++) data->ZoomIn();
  EXPECT_EQ(data->GetStatusIdx(), 20);
  EXPECT_EQ(data->ZoomIn(), 0);
  EXPECT_EQ(data->GetBarWidth(), 41);
  for (int i = 0; i < 30; i++) data->ZoomOut();
  EXPECT_EQ(data->ZoomOut(), 0);
  EXPECT_EQ(data->GetBarWidth(), 3);
  pane->SendMessage(WM_COMMAND, 8554, 0);

  // Keys: the chart's own scroll a bar; Home resets the zoom.
  const int last = chart->GetLastBar();
  EXPECT_TRUE(pane->HandleKey(VK_LEFT, 1, 0));
  EXPECT_EQ(chart->GetLastBar(), last - 1);
  EXPECT_TRUE(pane->HandleKey(VK_RIGHT, 1, 0));
  EXPECT_EQ(chart->GetLastBar(), last);
  EXPECT_TRUE(pane->HandleKey(VK_PRIOR, 1, 0));
  EXPECT_EQ(chart->GetLastBar(), last - (obj.GetWindowSize() - 1)) << "a page keeps one bar in view";
  EXPECT_TRUE(pane->HandleKey(VK_END, 1, 0));
  EXPECT_EQ(chart->GetLastBar(), last);
  data->ZoomIn();
  EXPECT_TRUE(pane->HandleKey(VK_HOME, 1, 0));
  MSG pending;
  while (::PeekMessage(&pending, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&pending);
  EXPECT_EQ(data->GetStatusIdx(), 3);

  // The buttons send the pane their commands.
  data->ZoomIn();
  pane->GetButton(3)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  pane->GetButton(3)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  Pump();
  EXPECT_EQ(data->GetStatusIdx(), 3);
  EXPECT_FALSE(pane->HandleKey('Q', 1, 0));
}

// The settings' logarithmic coordinate type reaches the main chart; an
// inverted chart draws the highest price at the bottom.
TEST_F(KChartPaneTest, LogScaleFromTheSettingsAndTheInvertedChart) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  EXPECT_FALSE(obj.IsLogScale());
  Edit(pane, [](CKChartModeData& d) { d.SetCoordTypeAll(2); });
  EXPECT_TRUE(obj.IsLogScale());
  Edit(pane, [](CKChartModeData& d) { d.SetCoordTypeAll(1); });
  EXPECT_FALSE(obj.IsLogScale());

  // The window draws with the range rounded to price ticks, and hit tests map with it too.
  CRect main, plot;
  chart->GetPaneRect(0, &main);
  double hi = 0, lo = 0, padHi = 0, padLo = 0;
  {
    CClientDC dc(chart);
    CFontRef* pRef = chart->GetModeData()->GetFont(0);
    CFont* pFont = pRef && pRef->GetFont() ? pRef->GetFont()
                                           : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    ASSERT_TRUE(obj.CalcMainScale(&dc, main, pFont, &plot, &hi, &lo));
  }
  ASSERT_TRUE(obj.HasKeptRange());
  EXPECT_EQ(hi, obj.GetPaneMax(0));
  EXPECT_EQ(lo, obj.GetPaneMin(0));
  ASSERT_TRUE(obj.CalcPriceRange(&padHi, &padLo));
  EXPECT_NE(std::make_pair(hi, lo), std::make_pair(padHi, padLo));
  // The newest bar's body lies in the other half of the plot when inverted.
  const ZephHistData* bar = obj.GetBar(obj.GetDataCount() - 1);
  ASSERT_NE(bar, nullptr);
  const int y = CTAObj::MapValueToY(bar->high, plot, hi, lo, FALSE);
  const int yInv = CTAObj::MapValueToY(bar->high, plot, lo, hi, FALSE);
  EXPECT_NEAR(y - plot.top, plot.bottom - yInv, 1);
  obj.SetInverted(true);
  pane->GetKChartModeData()->SetShowValueLabels(FALSE);  // their boxes would cover the newest bar
  chart->Invalidate(FALSE);
  const int x = CTAObj::MapBarToX(plot, obj.GetDataCount() - 1, obj.GetFirst(), obj.GetLast());
  const CRect column(x - 1, plot.top + 1, x + 2, plot.bottom);
  const int rows = Count(chart, column, obj.GetColor(257)) + Count(chart, column, obj.GetColor(277));
  EXPECT_GT(rows, 0);
  HDC dc = ::GetDC(chart->m_hWnd);
  const COLORREF atInv = ::GetPixel(dc, x, yInv - 1), atTop = ::GetPixel(dc, x, y - 2);
  ::ReleaseDC(chart->m_hWnd, dc);
  EXPECT_TRUE(atInv == obj.GetColor(257) || atInv == obj.GetColor(277));
  EXPECT_FALSE(atTop == obj.GetColor(257) || atTop == obj.GetColor(277));
}

}  // namespace

namespace {

// The frequency commands switch the chart and its settings; the same
// frequency, an unknown id or a missing key change nothing.
TEST_F(KChartPaneTest, FrequencyCommandsSwitchTheChartsBars) {
  struct Case {
    UINT id;
    int freq;
  } ids[] = {{8602, 1}, {8603, 2}, {8608, 7}, {8609, 17}, {8610, 8}, {8612, 10}, {8615, 13}, {8616, 0}, {8601, 0}};
  for (const Case& c : ids) EXPECT_EQ(CFrequencyUtility::SwitchFrequencyType(c.id), c.freq) << c.id;
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  EXPECT_FALSE(pane->SwitchFrequency(8610)) << "already daily";
  EXPECT_FALSE(pane->SwitchFrequency(8700));
  pane->SendMessage(WM_COMMAND, 8604, 0);
  EXPECT_EQ(pane->GetKChartModeData()->GetFreq(), 3);
  EXPECT_EQ(chart->GetObj().GetFreq(), 3);
  ASSERT_GT(chart->GetObj().GetDataCount(), 0);
  EXPECT_GT(chart->GetObj().GetBar(chart->GetObj().GetDataCount() - 1)->time, 0) << "five-minute bars";
  pane->SendMessage(WM_COMMAND, 8611, 0);
  EXPECT_EQ(chart->GetObj().GetFreq(), 9);
}

}  // namespace

namespace {

// The settings' fixed inspector shows the panel left of the chart with the
// newest bar's lines; the splitter moves within 20 pixels of the left edge
// and a third of the width, and a lost capture ends the drag unapplied.
TEST_F(KChartPaneTest, TheInspectorAndItsSplitter) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CInspectWnd* inspect = pane->GetInspectWnd();
  ASSERT_TRUE(inspect && ::IsWindow(inspect->m_hWnd));
  EXPECT_EQ(inspect->GetDlgCtrlID(), 9096);
  Edit(pane, [](CKChartModeData& d) { d.SetFixedShowInspectWnd(1); });
  pane->SendMessage(WM_USER + 524);
  ASSERT_TRUE(pane->IsInspectorShown());
  CRect rcPane, rcInspect, rcChart;
  pane->GetClientRect(&rcPane);
  auto placeOf = [&](CWnd* w) {
    CRect rc;
    w->GetWindowRect(&rc);
    pane->ScreenToClient(&rc);
    return rc;
  };
  rcInspect = placeOf(inspect);
  EXPECT_TRUE(inspect->IsWindowVisible());
  EXPECT_EQ(rcInspect.left, 0);
  EXPECT_EQ(rcInspect.Width(), CKChartModeData::kDefaultInspWndWidth) << "the page's InspWndWidth";
  EXPECT_EQ(pane->GetSplitterRect(), CRect(rcInspect.right, 0, rcInspect.right + 2, rcPane.bottom));
  rcChart = placeOf(pane->GetChartWnd());
  EXPECT_EQ(rcChart.left, rcInspect.right + 2);

  // The newest bar's date, open, high, low, close and volume and the
  // overlays' values; then each sub chart's name and its values.
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  const auto& groups = inspect->GetLineData();
  ASSERT_EQ(groups.size(), size_t(2 + chart->GetObj().GetSubChartCount()));
  CTAObj& obj = chart->GetObj();
  const int lastBar = obj.GetDataCount() - 1;
  // Group 0: the title (the date), open, high, low, close, volume.
  const ZephHistData* last = obj.GetBar(lastBar);
  CString date;
  date.Format("%04d/%02d/%02d", last->date / 10000, last->date / 100 % 100, last->date % 100);
  ASSERT_EQ(groups[0].size(), size_t(6));
  EXPECT_STREQ(groups[0][0].strValue, date);
  EXPECT_EQ(groups[0][1].strLabel, CStrUtil::LoadResourceString(47372));
  EXPECT_EQ(groups[0][5].strLabel, CStrUtil::LoadResourceString(47376));
  // Group 1: the overlays' values with their trend against the bar before.
  int overlayLines = 0;
  for (int i = 0; i < obj.GetMainIndicatorCount(); i++) overlayLines += obj.GetMainIndicator(i)->GetShownOutputCount();
  ASSERT_GT(overlayLines, 0) << "the default averages";
  ASSERT_EQ(groups[1].size(), size_t(overlayLines));
  const CTAIndicator* first = obj.GetMainIndicator(0);
  const double now = first->GetValue(lastBar, 0), prev = first->GetValue(lastBar - 1, 0);
  EXPECT_EQ(groups[1][0].strLabel, first->GetOutputName(0));
  EXPECT_EQ(groups[1][0].strValue, first->FormatValue(&obj, now));
  EXPECT_EQ(groups[1][0].clr, obj.GetColor(first->GetLineColor(0)));
  EXPECT_STREQ(groups[1][0].strMark, now > prev ? "U" : now < prev ? "D" : "N");
  // Then each sub chart: its name, then its outputs.
  const CTAIndicator* volume = obj.GetSubIndicator(0);
  ASSERT_NE(volume, nullptr);
  ASSERT_EQ(groups[2].size(), size_t(1 + volume->GetShownOutputCount()));
  EXPECT_EQ(groups[2][0].strLabel, volume->GetName());
  EXPECT_EQ(groups[2][1].strValue, volume->FormatValue(&obj, volume->GetValue(lastBar, 0)));

  auto mouse = [&](UINT msg, int x) {
    pane->SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, 100));
  };
  struct Case {
    int to, left;  // drag target, the splitter's left edge after release
  } cases[] = {{5, 20}, {90, 89}, {rcPane.Width(), rcPane.Width() / 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const CRect split = pane->GetSplitterRect();
    mouse(WM_LBUTTONDOWN, split.left);
    EXPECT_TRUE(pane->IsSplitterDragging());
    EXPECT_EQ(::GetCapture(), pane->m_hWnd);
    mouse(WM_MOUSEMOVE, c.to);
    mouse(WM_LBUTTONUP, c.to);
    EXPECT_FALSE(pane->IsSplitterDragging());
    EXPECT_NE(::GetCapture(), pane->m_hWnd);
    EXPECT_EQ(pane->GetSplitterRect().left, c.left);
    EXPECT_EQ(placeOf(inspect).Width(), c.left);
    EXPECT_EQ(pane->GetKChartModeData()->GetInspWndWidth(), c.left) << "kept with the page";
    EXPECT_EQ(placeOf(pane->GetChartWnd()).left, c.left + 2);
  }
  // Capture lost mid-drag: the drag ends where it started.
  const CRect before = pane->GetSplitterRect();
  mouse(WM_LBUTTONDOWN, before.left);
  mouse(WM_MOUSEMOVE, 40);
  pane->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(inspect->m_hWnd));
  EXPECT_FALSE(pane->IsSplitterDragging());
  EXPECT_EQ(pane->GetSplitterRect(), before);
  // Focus lost mid-drag: the same, and the capture is released.
  mouse(WM_LBUTTONDOWN, before.left);
  pane->SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(pane->IsSplitterDragging());
  EXPECT_NE(::GetCapture(), pane->m_hWnd);

  // The special charts have no inspector.
  Edit(pane, [](CKChartModeData& d) { d.GetMainChartSetting(d.GetFreq())->SetType(3); });
  pane->SendMessage(WM_USER + 524);
  EXPECT_FALSE(pane->IsInspectorShown());
  EXPECT_FALSE(inspect->IsWindowVisible());
  EXPECT_TRUE(pane->GetSplitterRect().IsRectEmpty());
}

TEST_F(KChartPaneTest, ChartMenuCommandsMapToTypesAndIndicators) {
  struct TypeCase {
    UINT id;
    int type;
  } types[] = {{8616, 0}, {8617, 1}, {8618, 2}, {8619, 3}, {8620, 4}, {8621, 6}, {8622, 5}};
  for (const TypeCase& c : types) {
    EXPECT_EQ(CKChartPaneWnd::CommandToMainChartType(c.id), c.type) << c.id;
    EXPECT_EQ(CKChartPaneWnd::MainChartTypeToCommand(c.type), c.id) << c.type;
  }
  EXPECT_EQ(CKChartPaneWnd::CommandToMainChartType(8623), 1);
  EXPECT_EQ(CKChartPaneWnd::MainChartTypeToCommand(9), 8617u);

  struct IndCase {
    UINT id;
    int indicator, group;  // -1: not an indicator the catalogue lists
  } inds[] = {{8650, -1, -1}, {8651, 1, 0},     {8660, 10, 100},  {8698, 48, 0},   {8699, -1, -1},
              {8751, 201, 200}, {8801, 1001, 1000}, {8851, 2001, 2000}, {8869, -1, -1}, {8900, -1, -1}};
  for (const IndCase& c : inds) {
    SCOPED_TRACE(c.id);
    int group = 0, id = 0;
    const int raw = CKChartPaneWnd::IndicatorIdOfCommand(c.id);
    if (c.indicator >= 0) {
      EXPECT_EQ(raw, c.indicator);
    }
    EXPECT_EQ(CKChartPaneWnd::GetIndicatorOfCommand(c.id, &group, &id), c.group >= 0);
    EXPECT_EQ(group, c.group);
    if (c.group >= 0) {
      EXPECT_EQ(CKChartPaneWnd::CommandOfIndicatorId(id), c.id);
    }
  }
}

// The right-click menu: frequencies without the tick item, the type and the
// clicked sub chart's indicator checked, what does not apply grayed.
TEST_F(KChartPaneTest, TheChartMenuFollowsTheClickedPaneAndTheMainChartType) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  const int slot = pane->SubChartSlotOfPane(1);
  ASSERT_GE(slot, 0) << "a sub chart shows by default";
  const int shownId = data->GetSubChartSetting(data->GetFreq(), slot)->GetID(1);
  auto state = [](CMenu& m, UINT id) { return m.GetSubMenu(0)->GetMenuState(id, MF_BYCOMMAND); };
  auto posState = [](CMenu& m, UINT pos) { return m.GetSubMenu(0)->GetMenuState(pos, MF_BYPOSITION); };
  {
    CMenu menu;
    ASSERT_TRUE(pane->BuildChartMenu(menu, 1));
    EXPECT_EQ(state(menu, 8602), UINT(-1)) << "no tick item";
    EXPECT_TRUE(state(menu, 8610) & MF_CHECKED);
    EXPECT_TRUE(state(menu, CKChartPaneWnd::MainChartTypeToCommand(data->GetMainChartType(data->GetFreq()))) &
                MF_CHECKED);
    EXPECT_TRUE(state(menu, CKChartPaneWnd::CommandOfIndicatorId(shownId)) & MF_CHECKED);
    for (UINT pos = 3; pos <= 7; pos++) EXPECT_FALSE(posState(menu, pos) & MF_GRAYED) << pos;
    // Each group lists its catalogue entries.
    for (int g = 0; g < kIndicatorGroupCount; g++)
      EXPECT_EQ(menu.GetSubMenu(0)->GetSubMenu(3 + g)->GetMenuItemCount(), GetIndicatorCatalogCount(g)) << g;
    EXPECT_FALSE(state(menu, 8559) & MF_GRAYED) << "a TW symbol exports";
  }
  // The main chart offers the indicators too (they go to the first sub
  // chart); a click on no chart pane offers none.
  for (const int clicked : {0, -1}) {
    CMenu menu;
    ASSERT_TRUE(pane->BuildChartMenu(menu, clicked));
    for (UINT pos = 3; pos <= 7; pos++)
      EXPECT_EQ((posState(menu, pos) & MF_GRAYED) != 0, clicked < 0) << "pane " << clicked << ", position " << pos;
  }
  // The special charts: no overlays (position 2), no indicators, no export;
  // the chart types (position 1) lead back to the candles.
  const struct {
    UINT command;
    const char* chart;
  } specials[] = {{8619, "COXChartWnd"}, {8620, "CDuelChartWnd"}, {8621, "CTLBChartWnd"}};
  for (const auto& c : specials) {
    SCOPED_TRACE(c.chart);
    pane->SendMessage(WM_COMMAND, c.command, 0);
    ASSERT_STREQ(pane->GetChartWnd()->GetRuntimeClass()->m_lpszClassName, c.chart);
    CMenu menu;
    ASSERT_TRUE(pane->BuildChartMenu(menu, -1));
    CMenu* overlays = menu.GetSubMenu(0)->GetSubMenu(2);
    ASSERT_TRUE(overlays && overlays->GetMenuItemCount() > 0);
    EXPECT_EQ(overlays->GetMenuItemID(0), 8623u);
    EXPECT_TRUE(posState(menu, 2) & MF_GRAYED);
    EXPECT_TRUE(state(menu, 8623) & MF_GRAYED);
    EXPECT_TRUE(state(menu, 8559) & MF_GRAYED);
    EXPECT_FALSE(posState(menu, 1) & MF_GRAYED);
    EXPECT_FALSE(state(menu, 8617) & MF_GRAYED);
    EXPECT_TRUE(state(menu, c.command) & MF_CHECKED);
    pane->SendMessage(WM_COMMAND, 8617, 0);
    EXPECT_STREQ(pane->GetChartWnd()->GetRuntimeClass()->m_lpszClassName, "CTAChartWnd");
  }
  // No main chart only while one of the first five sub charts shows.
  Edit(pane, [](CKChartModeData& d) {
    for (int i = 0; i < 6; i++) d.GetSubChartSetting(d.GetFreq(), i)->SetShown(FALSE);
  });
  CMenu menu;
  ASSERT_TRUE(pane->BuildChartMenu(menu, -1));
  EXPECT_TRUE(state(menu, 8622) & MF_GRAYED);
  EXPECT_FALSE(pane->SetMainChartType(8622));
}

// Each indicator group's label names what it holds: the label is the
// catalogue's group name, and its items are of the kind the label says.
TEST_F(KChartPaneTest, TheIndicatorGroupsLabelsNameWhatTheyHold) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CMenu menu;
  ASSERT_TRUE(pane->BuildChartMenu(menu, 1));
  CMenu* pPopup = menu.GetSubMenu(0);
  ASSERT_NE(pPopup, nullptr);
  auto in = [](int id, int lo, int hi) { return id >= lo && id <= hi; };
  const struct {
    const char* label;
    std::function<bool(int)> holds;
    int sample;  // an entry the label promises
  } groups[] = {
      {"常用指標", [&](int id) { return in(id, 1001, 1031); }, 1001},
      {"價量指標", [&](int id) { return in(id, 2001, 2017); }, 2001},
      // A stock's investor, margin and order-book records.
      {"籌碼指標", [&](int id) { return in(id, 1, 48) && !in(id, 31, 33); }, 1},
      // Large orders, day trading and turnover: stock records too.
      {"主力指標", [&](int id) { return (in(id, 1, 48) && !in(id, 31, 33)) || in(id, 101, 107); }, 22},
      // Futures and options only.
      {"期權指標", [&](int id) { return in(id, 31, 33) || in(id, 201, 214); }, 31},
  };
  for (int g = 0; g < kIndicatorGroupCount; g++) {
    SCOPED_TRACE(groups[g].label);
    CString label, catalogue;
    pPopup->GetMenuString(UINT(3 + g), label, MF_BYPOSITION);
    GetIndicatorCatalogGroupName(catalogue, GetIndicatorGroupId(g));
    EXPECT_STREQ(label, groups[g].label);
    EXPECT_STREQ(label, catalogue);
    CMenu* pGroup = pPopup->GetSubMenu(3 + g);
    ASSERT_NE(pGroup, nullptr);
    bool sample = false;
    for (int i = 0; i < pGroup->GetMenuItemCount(); i++) {
      const int id = CKChartPaneWnd::IndicatorIdOfCommand(pGroup->GetMenuItemID(i));
      EXPECT_TRUE(groups[g].holds(id)) << id;
      sample = sample || id == groups[g].sample;
    }
    EXPECT_TRUE(sample) << groups[g].sample;
  }
}

// 8991 and 8992 act on the active chart's indicator: not on the special
// charts, and not while the news slot (the last pane) is active.
TEST_F(KChartPaneTest, TheActiveIndicatorItemsFollowTheActivePane) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  auto grayed = [&](UINT id) {
    CMenu menu;
    EXPECT_TRUE(pane->BuildChartMenu(menu, data->GetActivePane()));
    return (menu.GetSubMenu(0)->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  };
  data->SetActivePane(1);
  EXPECT_TRUE(pane->CanEditActiveIndicator());
  EXPECT_FALSE(grayed(8991));
  EXPECT_FALSE(grayed(8992));
  Edit(pane, [](CKChartModeData& d) { d.GetSubChartSetting(d.GetFreq(), 5)->SetShown(TRUE); });
  int shown = 0;
  for (int i = 0; i < CKChartModeData::kSubCharts; i++) shown += data->GetSubChartSetting(data->GetFreq(), i)->IsShown() != 0;
  data->SetActivePane(shown);  // the news slot, below every indicator
  EXPECT_FALSE(pane->CanEditActiveIndicator());
  EXPECT_TRUE(grayed(8991));
  EXPECT_TRUE(grayed(8992));
  EXPECT_FALSE(pane->RunTypedCode(2)) << "typed code 2 is 8991";
  data->SetActivePane(0);
  EXPECT_TRUE(pane->CanEditActiveIndicator()) << "the main chart's parameters";
  pane->SendMessage(WM_COMMAND, 8619, 0);
  EXPECT_FALSE(pane->CanEditActiveIndicator()) << "point and figure";
}

// The vertical bar (8551, vertical) shows only beside the point-and-figure
// chart, which scrolls its rows; the others keep the right column.
TEST_F(KChartPaneTest, TheVerticalBarShowsOnlyForAChartThatAsksForIt) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CFlatScrollbar& bar = pane->GetVScrollBar();
  ASSERT_NE(bar.m_hWnd, nullptr);
  EXPECT_EQ(bar.GetDlgCtrlID(), 8551);
  for (auto [type, shown] : {std::pair{8617u, false}, std::pair{8619u, true}, std::pair{8621u, false}}) {
    pane->SendMessage(WM_COMMAND, type, 0);
    ASSERT_EQ(pane->GetChartWnd()->UsesVScrollBar() != FALSE, shown) << type;
    EXPECT_EQ(bar.IsWindowVisible() != FALSE, shown) << type;
    CRect client, chart;
    pane->GetClientRect(&client);
    pane->GetChartWnd()->GetWindowRect(&chart);
    pane->ScreenToClient(&chart);
    EXPECT_EQ(chart.right, client.right - (shown ? 16 : 0)) << type;
  }
}

TEST_F(KChartPaneTest, ChartMenuCommandsChangeTheChart) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  // Main chart types go to every frequency and make their chart window.
  pane->SendMessage(WM_COMMAND, 8621, 0);
  EXPECT_STREQ(pane->GetChartWnd()->GetRuntimeClass()->m_lpszClassName, "CTLBChartWnd");
  for (int freq : {8, 9, 3}) EXPECT_EQ(data->GetMainChartType(freq), 6) << freq;
  EXPECT_FALSE(pane->SetMainChartType(8621)) << "already that type";
  pane->SendMessage(WM_COMMAND, 8617, 0);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);

  // The active sub chart takes the chosen indicator, with its parameters.
  data->SetActivePane(1);
  const int slot = pane->SubChartSlotOfPane(1);
  pane->SendMessage(WM_COMMAND, CKChartPaneWnd::CommandOfIndicatorId(1004), 0);
  const CSubChartSetting* sub = data->GetSubChartSetting(data->GetFreq(), slot);
  EXPECT_EQ(sub->GetID(0), 1000);
  EXPECT_EQ(sub->GetID(1), 1004);
  EXPECT_EQ(chart->GetObj().GetSubIndicatorID(0), 1004) << "the chart draws it";
  int p1 = 0, p2 = 0, p3 = 0, flag = 0;
  CString text;
  CKChartModeData fresh;
  fresh.GetSubChartParams(data->GetFreq(), 5, 1004, p1, p2, p3, text, flag);
  EXPECT_EQ(sub->GetParam(0), p1) << "MACD's own parameters, not the old indicator's";
  EXPECT_EQ(sub->GetParam(2), p3);
  // Picked on the main chart, the indicator goes to the first sub chart.
  data->SetActivePane(0);
  EXPECT_TRUE(pane->SetActiveSubIndicator(CKChartPaneWnd::CommandOfIndicatorId(1001)));
  EXPECT_EQ(sub->GetID(1), 1001);

  // Overlays and price marks flip their flags.
  CMainChartSetting* main = data->GetMainChartSetting(data->GetFreq());
  const BOOL ma2 = main->IsMAShown(1);
  pane->SendMessage(WM_COMMAND, 8624, 0);
  EXPECT_EQ(main->IsMAShown(1), !ma2);
  const BOOL band = main->IsBBandShown();
  pane->SendMessage(WM_COMMAND, 8631, 0);
  EXPECT_EQ(main->IsBBandShown(), !band);
  const int marks = data->GetShowHighLowPrice();
  pane->SendMessage(WM_COMMAND, 8989, 0);
  EXPECT_EQ(data->GetShowHighLowPrice(), !marks);

  // The export hands the view's bars to the link, which has no spreadsheet:
  // the user is told so.
  zephtest::LogCapture log;
  ZephExcelApClearCalls();
  pane->SendMessage(WM_COMMAND, 8559, 0);
  EXPECT_EQ(log.Count(std::string(CStrUtil::LoadResourceString(62965))), 1) << log.Text();
  ASSERT_EQ(ZephExcelApBarsCalls().size(), 1u);
  const ZephExcelApBarsCall& call = ZephExcelApBarsCalls()[0];
  EXPECT_EQ(call.title, std::string(CStrUtil::LoadResourceString(47300)));
  EXPECT_EQ(call.id, "2330.TW");
  const CTAObj& obj = chart->GetObj();
  const int first = obj.GetFirst(), last = std::min(obj.GetLast(), obj.GetDataCount() - 1);
  EXPECT_EQ(call.rows, last - first + 2);
  ASSERT_EQ(call.cells.size(), size_t(call.rows));
  bool volume = false;
  for (int i = 0; i < obj.GetSubChartCount(); i++) volume = volume || obj.GetSubIndicatorID(i) == 2001;
  ASSERT_EQ(call.cols, volume ? 6 : 5) << "the daily chart's date and four prices, and the volume when shown";
  EXPECT_EQ(call.cells[0][0], std::string(CStrUtil::LoadResourceString(47370)));
  const ZephHistData* bar = obj.GetBar(last);
  ASSERT_NE(bar, nullptr);
  char date[16], close[32];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", bar->date / 10000, bar->date / 100 % 100, bar->date % 100);
  std::snprintf(close, sizeof close, "=%.2f", bar->close / 100.0);
  EXPECT_EQ(call.cells.back()[0], date) << "a date is no formula";
  EXPECT_EQ(call.cells.back()[4], close);
}

TEST(ChartExportCells, OnlyPlainNumbersBecomeFormulas) {
  struct Case {
    const char* text;
    const char* cell;
  } cases[] = {
      {"1335.00", "=1335.00"}, {"-0.5", "=-0.5"}, {"+12", "=+12"}, {"1557", "=1557"},
      {"26/12/19", "26/12/19"}, {"2026/12/30", "2026/12/30"}, {"09:05", "09:05"}, {"--", "--"},
      {"1.2.3", "1.2.3"}, {"1e5", "1e5"}, {"-", "-"}, {".", "."}, {"", ""}, {"=1+1", "=1+1"}, {"12 ", "12 "},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(ExportCellText(c.text)), c.cell) << c.text;
}

// The inspector follows the bar under the cursor; keys of both schemes;
// clicks and Enter choose the active chart pane.
TEST_F(KChartPaneTest, TheMouseAndKeysOnTheChart) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  Edit(pane, [](CKChartModeData& d) { d.SetFixedShowInspectWnd(1); });
  pane->SendMessage(WM_USER + 524);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CKChartModeData* data = pane->GetKChartModeData();
  CRect main, sub;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &sub);
  ASSERT_FALSE(main.IsRectEmpty());
  ASSERT_FALSE(sub.IsRectEmpty());
  auto dateShown = [&] { return CString(pane->GetInspectWnd()->GetLineData()[0][0].strValue); };
  auto dateOf = [&](int i) {
    CString s;
    const ZephHistData* b = obj.GetBar(i);
    s.Format("%04d/%02d/%02d", b->date / 10000, b->date / 100 % 100, b->date % 100);
    return s;
  };
  const CRect plot = CTAObj::GetPlotRect(main, 0);
  const int x = CTAObj::MapBarToX(plot, obj.GetFirst() + 2, obj.GetFirst(), obj.GetLast());
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, main.CenterPoint().y));
  EXPECT_STREQ(dateShown(), dateOf(obj.GetFirst() + 2));
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, sub.CenterPoint().y));
  EXPECT_STREQ(dateShown(), dateOf(obj.GetFirst() + 2)) << "the sub charts share the bars";
  chart->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_STREQ(dateShown(), dateOf(obj.GetDataCount() - 1));

  // Clicks make a chart pane active; Enter and Space cycle through them.
  chart->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, sub.CenterPoint().y));
  EXPECT_EQ(data->GetActivePane(), 1);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, main.CenterPoint().y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, main.CenterPoint().y));
  EXPECT_EQ(data->GetActivePane(), 0);
  const int panes = 1 + obj.GetSubChartCount();
  for (int i = 1; i <= panes; i++) {
    EXPECT_TRUE(pane->HandleKey(i % 2 ? VK_RETURN : VK_SPACE, 1, 0));
    EXPECT_EQ(data->GetActivePane(), i % panes);
  }

  // Scheme 1: Home and End to the ends, Left and Right by pages; Page Up is not the chart's.
  CSysParam params;
  params.SetKeyBoardType(1);
  CSysParam* saved = g_pSysParam;
  g_pSysParam = &params;
  const int page = obj.GetWindowSize();
  EXPECT_TRUE(pane->HandleKey(VK_HOME, 1, 0));
  EXPECT_EQ(chart->GetFirstBar(), 0);
  EXPECT_TRUE(pane->HandleKey(VK_RIGHT, 1, 0));
  EXPECT_EQ(chart->GetFirstBar(), page - 1);
  EXPECT_TRUE(pane->HandleKey(VK_LEFT, 1, 0));
  EXPECT_EQ(chart->GetFirstBar(), 0);
  EXPECT_FALSE(chart->HandleKeyDown(VK_PRIOR, 1, 0));
  EXPECT_TRUE(pane->HandleKey(VK_END, 1, 0));
  EXPECT_EQ(chart->GetLastBar(), chart->GetScrollRange() - 1);
  g_pSysParam = saved;
}

TEST_F(KChartPaneTest, TypedCodesOfBothSchemes) {
  struct Case {
    int scheme;
    const char* code;
    int index;  // -1: not a code
  } cases[] = {{0, "*00", 0}, {0, "*06", -1}, {0, "*09", 6}, {0, "*90", 28}, {0, "*28", -1}, {0, "/00", -1},
               {1, "/28", 2}, {1, "/02", -1}, {1, "/23", 29}, {1, "/26", 30}, {1, "*00", -1}, {2, "*00", -1},
               {0, " *00", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CTypedCodeTable table;
    table.Build(3, c.scheme);
    int n = -1;
    EXPECT_EQ(table.Lookup(c.code, n), c.index >= 0);
    if (c.index >= 0) {
      EXPECT_EQ(n, c.index);
    }
  }
}

// Each typed code's index makes its command; the scheme-1 codes are empty in scheme 0.
TEST_F(KChartPaneTest, TypedCodeIndexesMakeTheirCommands) {
  struct Case {
    int index, scheme;
    const std::type_info& type;
  } cases[] = {{0, 0, typeid(CKChartSettingsCommand)},  {1, 1, typeid(CKChartSettingsCommand)},
               {2, 0, typeid(CEditSubChartCommand)},    {3, 1, typeid(CEditSubChartParamCommand)},
               {4, 0, typeid(CAddSubChartCommand)},     {5, 0, typeid(CRemoveSubChartCommand)},
               {6, 1, typeid(CToggleGridCommand)},      {7, 0, typeid(CToggleHighLowCommand)},
               {8, 0, typeid(CToggleInspectorCommand)}, {9, 0, typeid(CFrameCommand)},
               {28, 1, typeid(CFrameCommand)},          {29, 0, typeid(CChartCommandNone)},
               {29, 1, typeid(CToggleRunSwitchCommand)}, {30, 0, typeid(CChartCommandNone)},
               {30, 1, typeid(CPostPaneCommand)},       {31, 1, typeid(CChartCommandNone)},
               {-1, 0, typeid(CChartCommandNone)}};
  for (const Case& c : cases) {
    const std::shared_ptr<CChartCommand> command = CreateTypedCodeCommand(c.index, c.scheme);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(typeid(*command), c.type) << c.index << " in scheme " << c.scheme;
  }
}

// A typed code becomes the pane's pending command and runs; a drawing-tool
// code posts its command in the codes' order, which is not the ids' order.
TEST_F(KChartPaneTest, ATypedCodeRunsAsThePanesPendingCommand) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  ASSERT_NE(pane->GetPendingCommand(), nullptr);
  EXPECT_EQ(typeid(*pane->GetPendingCommand()), typeid(CChartCommandNone)) << "before any code";
  const BOOL grid = data->GetShowGrid();
  EXPECT_TRUE(pane->ExecuteCommandText("*09"));
  EXPECT_EQ(typeid(*pane->GetPendingCommand()), typeid(CToggleGridCommand));
  EXPECT_EQ(data->GetShowGrid(), !grid);
  MSG msg;
  while (::PeekMessage(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }
  EXPECT_TRUE(pane->RunTypedCode(11));
  EXPECT_EQ(typeid(*pane->GetPendingCommand()), typeid(CFrameCommand));
  UINT posted = 0;
  while (::PeekMessage(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) posted = LOWORD(msg.wParam);
  EXPECT_EQ(posted, 6243u);
  // A code the scheme lacks leaves the empty command pending and acts on nothing.
  EXPECT_FALSE(pane->RunTypedCode(29));
  EXPECT_EQ(typeid(*pane->GetPendingCommand()), typeid(CChartCommandNone));
  EXPECT_EQ(CFrameCommand(6230).Execute(pane), 0) << "only the drawing-tool commands";
  EXPECT_EQ(CToggleGridCommand().Execute(nullptr), 0);
}

// Typed codes reach the pane through its page; typed commands choose the sub charts.
TEST_F(KChartPaneTest, TypedCodesAndCommandsChangeTheSubCharts) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  auto shown = [&] {
    int n = 0;
    for (int i = 0; i < 6; i++) n += data->GetSubChartSetting(data->GetFreq(), i)->IsShown() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(pane->ExecuteTypedCommand(9242), 1);
  EXPECT_EQ(shown(), 0) << "the main chart alone";
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), 0);
  EXPECT_EQ(pane->ExecuteTypedCommand(9248), 1);
  EXPECT_EQ(shown(), 6);
  EXPECT_EQ(pane->ExecuteTypedCommand(9244), 1);
  EXPECT_EQ(shown(), 2);
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), 2);
  EXPECT_EQ(pane->ExecuteTypedCommand(9253), 0);

  // "*04" adds a sub chart, "*05" removes the active one, "*07" the price marks.
  ASSERT_NE(m_pPage, nullptr);
  {
    dlgtest::Driver d({[](HWND dlg) { dlgtest::Ok(dlg); }});  // the indicator list's first
    EXPECT_TRUE(m_pPage->ExecuteCommandText("*04"));
  }
  data = pane->GetKChartModeData();
  chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), 3);
  // The first sub chart goes; the one below it takes its place and stays active.
  data->SetActivePane(1);
  const int second = data->GetSubChartSetting(data->GetFreq(), 1)->GetID(1);
  EXPECT_TRUE(pane->ExecuteCommandText("*05"));
  data = pane->GetKChartModeData();
  EXPECT_EQ(shown(), 2);
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), 2);
  EXPECT_EQ(data->GetActivePane(), 1);
  EXPECT_EQ(chart->GetObj().GetSubIndicatorID(0), second);
  // The last pane's removal leaves the active index in range.
  data->SetActivePane(2);
  EXPECT_TRUE(pane->RemoveActiveSubChart());
  data = pane->GetKChartModeData();
  EXPECT_EQ(shown(), 1);
  EXPECT_LT(data->GetActivePane(), 2);
  data->SetActivePane(0);
  EXPECT_TRUE(pane->RemoveActiveSubChart()) << "the main chart is active: it goes";
  data = pane->GetKChartModeData();
  EXPECT_FALSE(data->IsMainChartShown(data->GetFreq()));
  EXPECT_EQ(shown(), 1);
  pane->SendMessage(WM_COMMAND, 8617, 0);  // the K line back
  data = pane->GetKChartModeData();
  chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  const int marks = data->GetShowHighLowPrice();
  EXPECT_TRUE(pane->ExecuteCommandText("*07"));
  EXPECT_EQ(data->GetShowHighLowPrice(), !marks);
  EXPECT_FALSE(pane->ExecuteCommandText("2330"));

  // 9251: the other coordinate type reaches the chart.
  const int coord = data->GetCoordType();
  pane->ExecuteTypedCommand(9251);
  EXPECT_NE(data->GetCoordType(), coord);
  EXPECT_EQ(chart->GetObj().IsLogScale(), data->GetCoordType() == 2);
}

// Ctrl+Up's maximize: the active chart pane alone, then all back; a double
// click switches the inspector panel and makes its pane active.
TEST_F(KChartPaneTest, MaximizeTheActivePaneAndDoubleClickTheInspector) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenChartWithTwoSubCharts("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  CRect client, main, sub;
  chart->GetClientRect(&client);
  chart->GetPaneRect(2, &sub);
  const int subId = chart->GetObj().GetSubIndicatorID(1);

  // The second sub chart alone: it takes the main chart's place too.
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, sub.CenterPoint().y));
  chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, sub.CenterPoint().y));
  ASSERT_EQ(data->GetActivePane(), 2);
  CSysParam params;
  params.SetKeyBoardType(1);
  CSysParam* saved = g_pSysParam;
  g_pSysParam = &params;
  EXPECT_TRUE(pane->HandleKey(VK_F9, 1, 0)) << "F9 of keyboard scheme 1";
  g_pSysParam = saved;
  EXPECT_TRUE(chart->IsPaneMaximized());
  ASSERT_EQ(chart->GetObj().GetSubChartCount(), 1);
  EXPECT_EQ(chart->GetObj().GetSubIndicatorID(0), subId);
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &sub);
  EXPECT_EQ(main.Height(), 0);
  EXPECT_GT(sub.Height(), client.Height() / 2);
  EXPECT_EQ(data->GetActivePane(), 1);
  chart->ToggleMaximizePane();
  EXPECT_FALSE(chart->IsPaneMaximized());
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), 2);
  chart->GetPaneRect(0, &main);
  EXPECT_GT(main.Height(), 0);

  // The main chart alone.
  data->SetActivePane(0);
  chart->ToggleMaximizePane();
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), 0);
  chart->ToggleMaximizePane();
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), 2);
}

// The chart commands reach the chart through the pane they run with; without
// a chart (or a pane) they do nothing and say so.
TEST_F(KChartPaneTest, ChartCommandsRunThroughTheHostingPane) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenChartWithTwoSubCharts("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  const int first = chart->GetFirstBar();
  ASSERT_GT(first, 5);
  EXPECT_EQ(CScrollBarsCommand(-5).Execute(pane), 1);
  EXPECT_EQ(chart->GetFirstBar(), first - 5);
  EXPECT_EQ(CScrollBarsCommand(5).Execute(pane), 1);
  EXPECT_EQ(chart->GetFirstBar(), first);
  data->SetActivePane(0);
  EXPECT_EQ(CCycleActivePaneCommand(false).Execute(pane), 1);
  EXPECT_EQ(data->GetActivePane(), 2) << "back from the main chart: the last pane";
  EXPECT_EQ(CCycleActivePaneCommand(true).Execute(pane), 1);
  EXPECT_EQ(data->GetActivePane(), 0);
  EXPECT_EQ(CToggleMaximizeCommand().Execute(pane), 1);
  EXPECT_TRUE(chart->IsPaneMaximized());
  EXPECT_EQ(CCycleActivePaneCommand(true).Execute(pane), 1);
  EXPECT_EQ(data->GetActivePane(), 0) << "a maximized pane stays active";
  EXPECT_EQ(CToggleMaximizeCommand().Execute(pane), 1);
  EXPECT_FALSE(chart->IsPaneMaximized());
  // Without a main chart the cycle passes over its place.
  Edit(pane, [](CKChartModeData& d) { d.SetMainChartTypeAll(5); });
  data->SetActivePane(2);
  for (int want : {1, 2, 1}) {
    EXPECT_EQ(CCycleActivePaneCommand(true).Execute(pane), 1);
    EXPECT_EQ(data->GetActivePane(), want);
  }
  // The pending command of a pane before any typed code: the empty one.
  EXPECT_EQ(CChartCommand().Execute(pane), 0);
  EXPECT_EQ(CScrollBarsCommand(-1).Execute(nullptr), 0);
}

// The pane's chart as a comparison of the given symbol, 800 x 400.
static CDuelChartWnd* OpenComparison(CKChartPaneWnd* pane, const char* compare) {
  pane->GetKChartModeData()->SetCompareSymbolAll(compare);
  pane->SendMessage(WM_COMMAND, 8620, 0);
  auto* duel = dynamic_cast<CDuelChartWnd*>(pane->GetChartWnd());
  if (duel) duel->MoveWindow(0, 0, 800, 400);
  return duel;
}

// Pixels of a scheme colour, and of its tints (smoothed text: no channel the colour lacks).
static int CountColour(CDC* pDC, const CRect& rc, int colour) {
  const COLORREF c = CTAObj().GetColor(colour);
  int n = 0;
  for (int y = rc.top; y < rc.bottom; y++)
    for (int x = rc.left; x < rc.right; x++) n += pDC->GetPixel(x, y) == c;
  return n;
}
static int CountTinted(CDC* pDC, const CRect& rc, int colour) {
  const COLORREF c = CTAObj().GetColor(colour), back = CTAObj().GetColor(20);
  int n = 0;
  for (int y = rc.top; y < rc.bottom; y++)
    for (int x = rc.left; x < rc.right; x++) {
      const COLORREF p = pDC->GetPixel(x, y);
      n += p != back && (p & ~c & 0xFFFFFF) == 0;
    }
  return n;
}

// A line's loaded bars dated within the comparison chart's shown slots.
static std::vector<ZephHistData> ShownBars(CDuelChartWnd* duel, const std::vector<ZephHistData>& bars) {
  std::vector<ZephHistData> out;
  const auto& ref = duel->GetReference();
  const int newest = std::min(duel->GetLastVisible(), static_cast<int>(ref.size()) - 1);
  const int from = ref[size_t(duel->GetFirstVisible())].date, to = ref[size_t(newest)].date;
  for (const ZephHistData& b : bars)
    if (b.date >= from && b.date <= to) out.push_back(b);
  return out;
}

// New dividend and rights marks of the pane's symbol (kind 8) repaint the
// comparison chart only while the settings show them, at days and longer.
TEST_F(KChartPaneTest, TheComparisonChartRepaintsForNewRightsMarksWhereTheyShow) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CDuelChartWnd* duel = OpenComparison(pane, "2317.TW");
  ASSERT_NE(duel, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  const int freq = data->GetFreq(), shown = data->GetShowDR();
  struct Case {
    int freq, showDR, accepted;
    bool repaint;
  } cases[] = {
      {8, 1, 1, true}, {16, 1, 1, true}, {8, 0, 1, false}, {5, 1, 1, false}, {8, 1, 0, false},
  };
  for (const Case& c : cases) {
    data->SetFreq(c.freq);
    data->SetShowDR(c.showDR);
    duel->ValidateRect(nullptr);
    duel->OnQuoteNotify(8, nullptr, c.accepted);
    EXPECT_EQ(::GetUpdateRect(duel->m_hWnd, nullptr, FALSE) != FALSE, c.repaint) << c.freq << "/" << c.showDR << "/" << c.accepted;
  }
  data->SetFreq(freq);
  data->SetShowDR(shown);
  // Such a notice also brings the pane's block of the compared symbol's newest bars up to date.
  auto* block = const_cast<ZephHistData*>(duel->GetQuoteBlock());
  ASSERT_NE(block, nullptr);
  const ZephHistData newest = block[2];
  ASSERT_GT(newest.close, 0);
  block[2] = ZephHistData{};
  duel->OnQuoteNotify(8, nullptr, 1);
  EXPECT_EQ(block[2].date, newest.date);
  EXPECT_EQ(block[2].close, newest.close);
}

// Main chart type 4 from the chart type menu: the settings' comparison symbol
// drawn over the pane's symbol's dates, each with its axis, and the
// crosshair's tags where the mouse is.
TEST_F(KChartPaneTest, TheComparisonChartDrawsTheSecondSymbolOverTheFirstsDates) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CDuelChartWnd* duel = OpenComparison(pane, "2317.TW");
  ASSERT_NE(duel, nullptr);
  ASSERT_GT(duel->GetReference().size(), 20u);
  ASSERT_GT(duel->GetCompareBars().size(), 20u);
  ASSERT_NE(duel->GetSecondStockKey(), nullptr);
  EXPECT_STREQ(duel->GetSecondStockKey()->GetIDText(), "2317.TW");
  // The pane fills the chart's block with the compared symbol's newest three bars, today's last.
  {
    const std::vector<ZephHistData>& bars = duel->GetCompareBars();
    const ZephHistData* block = duel->GetQuoteBlock();
    ASSERT_NE(block, nullptr);
    for (size_t i = 0; i < 3; i++) {
      const ZephHistData& want = bars[bars.size() - 3 + i];
      EXPECT_EQ(block[i].date, want.date) << i;
      EXPECT_EQ(block[i].close, want.close) << i;
    }
  }
  // The compared range: every loaded bar, widened to the day's limits while the newest bar is shown.
  {
    CStockKey* key = duel->GetSecondStockKey();
    const std::vector<ZephHistData>& bars = duel->GetCompareBars();
    const int up = key->GetField(10), down = key->GetField(11);
    ASSERT_GT(down, 0);
    ASSERT_GE(bars.back().date, key->GetTradingDate());
    ASSERT_EQ(key->GetSymbolType(), 1);
    double hi = 0, lo = 0, plainHi = 0, plainLo = 0;
    ASSERT_TRUE(CTAObj::CalcCompareValueRange(bars, &plainHi, &plainLo));
    ASSERT_TRUE(CTAObj::CalcCompareValueRange(bars, key, 8, TRUE, TRUE, &hi, &lo));
    EXPECT_EQ(hi, std::max(plainHi, double(up)));
    EXPECT_EQ(lo, std::min(plainLo, double(down)));
    EXPECT_GT(hi - lo, plainHi - plainLo - 1e-9);
    struct Case {
      int freq;
      BOOL newest;
    } plain[] = {{8, FALSE}, {2, TRUE}};
    for (const Case& c : plain) {
      ASSERT_TRUE(CTAObj::CalcCompareValueRange(bars, key, c.freq, c.newest, TRUE, &hi, &lo));
      EXPECT_EQ(hi, plainHi) << c.freq;
      EXPECT_EQ(lo, plainLo) << c.freq;
    }
    ASSERT_TRUE(CTAObj::CalcCompareValueRange({}, key, 8, TRUE, TRUE, &hi, &lo)) << "no bars: the limits alone";
    EXPECT_EQ(hi, up);
    EXPECT_EQ(lo, down);
    EXPECT_FALSE(CTAObj::CalcCompareValueRange({}, nullptr, 8, TRUE, TRUE, &hi, &lo));
  }
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(800, 400, TRUE);
  ASSERT_NE(pDC, nullptr);
  duel->PrintTo(pDC, 0);
  const CRect plot = duel->GetPlotRect();
  auto count = [&](const CRect& rc, int colour) { return CountColour(pDC, rc, colour); };
  auto tinted = [&](const CRect& rc, int colour) { return CountTinted(pDC, rc, colour); };
  EXPECT_GT(count(plot, 223), 100) << "the pane's symbol's line";
  EXPECT_GT(count(plot, 222), 100) << "the compared symbol's line";
  EXPECT_GT(tinted(duel->GetValueAxisRect(), 223), 20) << "the pane's symbol's axis";
  EXPECT_EQ(tinted(duel->GetValueAxisRect(), 222), 0);
  EXPECT_GT(tinted(duel->GetCompareAxisRect(), 222), 20) << "the compared symbol's axis";
  EXPECT_EQ(tinted(duel->GetCompareAxisRect(), 223), 0);
  CRect timeAxis = duel->GetTimeAxisRect();
  int dates = 0;
  for (int y = timeAxis.top; y < timeAxis.bottom; y++)
    for (int x = timeAxis.left; x < timeAxis.right; x++) dates += pDC->GetPixel(x, y) != CTAObj().GetColor(20);
  EXPECT_GT(dates, 20) << "the time grid's dates";
  {
    // The painted ranges are the shown bars'; a live update repaints without narrowing them.
    double hi = 0, lo = 0;
    ASSERT_TRUE(CTAObj::CalcCompareValueRange(ShownBars(duel, duel->GetCompareBars()), duel->GetSecondStockKey(), 8,
                                              TRUE, TRUE, &hi, &lo));
    EXPECT_EQ(duel->GetCompareRange(), std::make_pair(hi, lo));
    duel->OnQuoteNotify(4, nullptr, 1);
    duel->PrintTo(pDC, 0);
    EXPECT_EQ(duel->GetCompareRange(), std::make_pair(hi, lo));
  }
  {
    // The compared symbol's trade moves its newest bar; a third symbol's changes nothing.
    const ZephHistData before = duel->GetCompareBars().back();
    const size_t mainCount = duel->GetReference().size();
    market_->GetClock().Advance(30 * 60 * 1000);
    market_->Step();
    SendTrade(pane, "2303.TW");
    EXPECT_EQ(duel->GetCompareBars().back().volume, before.volume) << "not a symbol of this chart";
    SendTrade(pane, "2317.TW");
    EXPECT_GT(double(duel->GetCompareBars().back().volume), double(before.volume));
    EXPECT_EQ(duel->GetCompareBars().back().date, before.date);
    EXPECT_EQ(duel->GetReference().size(), mainCount);
  }
  EXPECT_FALSE(duel->GetSecondTitleRect().IsRectEmpty()) << "the compared symbol's menu opens on its name";
  EXPECT_EQ(duel->GetCursorTags().nSlot, -1);
  EXPECT_EQ(duel->AreCompareLabelsShown(), pane->GetKChartModeData()->GetShowHighLowPrice() != 0);
  pane->GetKChartModeData()->SetShowHighLowPrice(TRUE);
  duel->PrintTo(pDC, 0);
  EXPECT_TRUE(duel->AreCompareLabelsShown()) << "the compared line's high and low";
  EXPECT_TRUE(duel->AreMainLabelsShown()) << "the pane's symbol's too";
  pane->GetKChartModeData()->SetShowHighLowPrice(FALSE);
  duel->PrintTo(pDC, 0);
  EXPECT_FALSE(duel->AreCompareLabelsShown());
  EXPECT_FALSE(duel->AreMainLabelsShown());
  // The mouse over the middle of the plot: its slot's date by the time axis.
  const CPoint mid = plot.CenterPoint();
  duel->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(mid.x, mid.y));
  duel->PrintTo(pDC, 0);
  const CTAObj::CompareTags& tags = duel->GetCursorTags();
  const int first = duel->GetFirstVisible(), shown = duel->GetLastVisible() - first + 1;
  ASSERT_EQ(tags.nSlot, first + CTAObj::MapXToSlot(plot, mid.x, shown));
  const int d = duel->GetReference()[size_t(tags.nSlot)].date;
  CString date;
  date.Format("%04d/%02d/%02d", d / 10000, d / 100 % 100, d % 100);
  EXPECT_STREQ(tags.strDate, date);
  ASSERT_GE(tags.nBar, 0);
  EXPECT_EQ(duel->GetCompareBars()[size_t(tags.nBar)].date, d) << "both symbols trade every day here";
  // The compared scale's value of the cursor's row, by the left axis; the pane's by the right.
  EXPECT_EQ(tags.ptCompareValue, CPoint(duel->GetCompareAxisRect().left, mid.y));
  const double cmp = std::atof(tags.strCompareValue) * 100;  // 2317.TW's prices in hundredths
  ASSERT_GT(cmp, 0);
  EXPECT_NEAR(CTAObj::MapValueToY(cmp, plot, duel->GetCompareScale().first, duel->GetCompareScale().second, FALSE),
              mid.y, 1);
  EXPECT_NEAR(CTAObj::MapValueToY(std::atof(tags.strValue) * 100, plot, duel->GetMainScale().first,
                                  duel->GetMainScale().second, FALSE),
              mid.y, 1);
  duel->SendMessage(WM_MOUSELEAVE, 0, 0);
  duel->PrintTo(pDC, 0);
  EXPECT_EQ(duel->GetCursorTags().nSlot, -1);
}

TEST(DuelChartScale, CapacityAndStretchedScales) {
  struct Cap {
    int width, barWidth, want;
  } caps[] = {{0, 6, 1}, {2, 6, 1}, {3, 6, 1}, {602, 6, 100}, {100, 1, 98}, {50, 0, 48}};
  for (const Cap& c : caps) EXPECT_EQ(CDuelChartWnd::CalcBarCapacity(c.width, c.barWidth), c.want) << c.width;
  // The wider ratio's line keeps its range; the other widens around it and still holds its bars.
  struct Case {
    double max[2], min[2];
    int keeps;
  } cases[] = {{{20, 40}, {10, 10}, 1}, {{400, 22}, {100, 20}, 0}};
  for (const Case& c : cases) {
    double mx[2] = {c.max[0], c.max[1]}, mn[2] = {c.min[0], c.min[1]};
    CDuelChartWnd::StretchScales(mx, mn);
    const int other = 1 - c.keeps;
    EXPECT_DOUBLE_EQ(mx[c.keeps], c.max[c.keeps]);
    EXPECT_DOUBLE_EQ(mn[c.keeps], c.min[c.keeps]);
    EXPECT_GE(mx[other], c.max[other]);
    EXPECT_LE(mn[other], c.min[other]);
    EXPECT_GT(mx[other] / mn[other], c.max[other] / c.min[other] + 0.1) << "the ratio comes nearer the other's";
    EXPECT_LE(mx[other] / mn[other], c.max[c.keeps] / c.min[c.keeps] + 1e-9);
  }
  double mx[2] = {30, 60}, mn[2] = {10, 20};
  CDuelChartWnd::StretchScales(mx, mn);
  EXPECT_DOUBLE_EQ(mx[0], 30) << "equal ratios: both ranges stay";
  EXPECT_DOUBLE_EQ(mn[1], 20);
}

// The empty slots after the newest bar: a fifth of the chart for ticks, three
// for the rest, fewer where only a few slots fit; the shown slots stay inside
// the bars and that margin.
TEST(DuelChartScale, RightMarginAndShownSlots) {
  struct Margin {
    int freq, capacity, want;
  } margins[] = {{1, 100, 20}, {1, 4, 0}, {2, 100, 3}, {8, 100, 3}, {8, 4, 3}, {8, 3, 2}, {1, 1, 0}, {8, 0, 0}};
  for (const Margin& m : margins)
    EXPECT_EQ(CDuelChartWnd::CalcRightMargin(m.freq, m.capacity), m.want) << m.freq << " " << m.capacity;
  using View = CDuelChartWnd::SlotView;
  struct Clamp {
    const char* what;
    View in;
    int capacity;
    int first, last, moved;
  } clamps[] = {
      {"no last: the end", {100, 3, 0, -1}, 50, 53, 102, -103},
      {"kept where it was", {100, 3, 10, 59}, 50, 10, 59, 0},
      {"past the slots: back to the last", {100, 3, 70, 130}, 50, 53, 102, 28},
      {"fewer slots than fit: all shown", {20, 3, 5, 22}, 50, 0, 22, 0},
      {"wider: the last kept, more before it", {100, 3, 60, 102}, 80, 23, 102, 0},
      {"no bars", {0, 3, 0, 5}, 50, 0, -1, 6},
  };
  for (const Clamp& c : clamps) {
    View v = c.in;
    EXPECT_EQ(CDuelChartWnd::ClampVisibleRange(&v, c.capacity), c.moved) << c.what;
    EXPECT_EQ(v.nFirst, c.first) << c.what;
    EXPECT_EQ(v.nLast, c.last) << c.what;
  }
}

// The shown slots' counts: the empty ones after the newest bar, those with
// bars, the look-back before the first; and the pixels left of the first slot.
TEST(DuelChartScale, LoadWindowAndLeftPad) {
  struct Window {
    const char* what;
    int capacity, first, last, period, count;
    int empty, bars, lookBack;
  } windows[] = {
      {"the end with three empty", 50, 53, 102, 20, 100, 3, 47, 19},
      {"scrolled back", 50, 10, 59, 20, 100, 0, 50, 10},
      {"the oldest slots", 50, 0, 49, 20, 100, 0, 50, 0},
      {"no look-back asked: one bar", 50, 30, 79, 0, 100, 0, 50, 1},
      {"fewer bars than fit", 23, 0, 22, 5, 20, 3, 20, 0},
  };
  for (const Window& w : windows) {
    int empty = -1, bars = -1, back = -1;
    CDuelChartWnd::CalcLoadWindow(w.capacity, w.first, w.last, w.period, w.count, &empty, &bars, &back);
    EXPECT_EQ(empty, w.empty) << w.what;
    EXPECT_EQ(bars, w.bars) << w.what;
    EXPECT_EQ(back, w.lookBack) << w.what;
  }
  struct Pad {
    const char* what;
    int bars, capacity, width, barWidth, first, last, want;
  } pads[] = {
      {"fewer bars than fit: a bar's width", 20, 50, 400, 8, 0, 22, 8},
      {"a full chart: what the slots leave", 100, 49, 400, 8, 54, 102, 6},
      {"slots filling the width exactly", 100, 49, 394, 8, 54, 102, 0},
      {"never below 0", 100, 49, 300, 8, 54, 102, 0},
  };
  for (const Pad& p : pads)
    EXPECT_EQ(CDuelChartWnd::CalcLeftPad(p.bars, p.capacity, p.width, p.barWidth, p.first, p.last), p.want) << p.what;
}

// New bars at the end: minutes fill the empty slots shown after the newest
// bar with the view still, and move to the end with a new margin once they
// run out; days move a view at the end by the new bars; a view scrolled back
// stays.
TEST(DuelChartScale, NewBarsFillTheMarginOrMoveTheView) {
  using View = CDuelChartWnd::SlotView;
  struct Case {
    const char* what;
    int freq;
    View in;
    int added;
    BOOL reset;
    int bars, margin, first, last;
  } cases[] = {
      {"a minute into the margin", 2, {100, 3, 53, 102}, 1, FALSE, 101, 2, 53, 102},
      {"the margin's last slot", 2, {102, 1, 53, 102}, 1, FALSE, 103, 0, 53, 102},
      {"no slot left: a new margin at the end", 2, {103, 0, 53, 102}, 1, TRUE, 104, 3, 57, 106},
      {"more than the empty slots", 2, {100, 3, 53, 102}, 5, TRUE, 105, 3, 58, 107},
      {"ticks take a fifth of the slots", 1, {100, 0, 50, 99}, 1, TRUE, 101, 10, 61, 110},
      {"a day moves the view", 8, {100, 3, 53, 102}, 1, FALSE, 101, 3, 54, 103},
      {"scrolled back: the view stays", 8, {100, 3, 10, 59}, 2, FALSE, 102, 3, 10, 59},
      {"scrolled back intraday: a new margin, the view stays", 2, {100, 3, 10, 59}, 1, FALSE, 101, 3, 10, 59},
      {"all slots fit", 2, {10, 3, 0, 12}, 5, TRUE, 15, 3, 0, 17},
      {"nothing new", 8, {100, 3, 53, 102}, 0, FALSE, 100, 3, 53, 102},
  };
  for (const Case& c : cases) {
    View v = c.in;
    EXPECT_EQ(CDuelChartWnd::AdvanceForNewBars(&v, c.freq, 50, c.added), c.reset) << c.what;
    EXPECT_EQ(v.nBars, c.bars) << c.what;
    EXPECT_EQ(v.nMargin, c.margin) << c.what;
    EXPECT_EQ(v.nFirst, c.first) << c.what;
    EXPECT_EQ(v.nLast, c.last) << c.what;
  }
}

// The shown slots fill the chart's width at the zoom's bar width, the newest
// bar and three empty slots last; the keys scroll them within the loaded bars
// and that margin, and the scales follow.
TEST_F(KChartPaneTest, TheComparisonChartShowsAWidthOfSlotsAndScrollsByKeys) {
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  COffscreenDC surface;
  CDuelChartWnd* duel = OpenPaintedComparison("2317.TW", surface, &pDC, &pane);
  ASSERT_NE(duel, nullptr);
  const int n = static_cast<int>(duel->GetReference().size());
  const int bar = pane->GetKChartModeData()->GetBarWidth();
  const int chartWidth = duel->GetChartRect().Width();
  EXPECT_EQ(duel->GetCapacity(), CDuelChartWnd::CalcBarCapacity(chartWidth, bar));
  ASSERT_LT(duel->GetCapacity(), n) << "more bars than fit, so the view can scroll";
  ASSERT_EQ(duel->GetRightMargin(), 3) << "a daily chart";
  const int end = n - 1 + 3;
  EXPECT_EQ(duel->GetSlotCount(), n + 3);
  EXPECT_EQ(duel->GetLastVisible(), end);
  EXPECT_EQ(duel->GetFirstVisible(), end + 1 - duel->GetCapacity());
  EXPECT_EQ(duel->GetEmptyShownSlots(), 3);
  // The slots take the bar width each, right-aligned: what they leave lies before the first.
  EXPECT_EQ(duel->GetLeftPad(), chartWidth - bar * duel->GetCapacity() - 2);
  EXPECT_EQ(duel->GetPlotRect().left, duel->GetChartRect().left + duel->GetLeftPad() + 1);
  EXPECT_EQ(duel->GetPlotRect().Width(), bar * duel->GetCapacity());
  const int page = duel->GetCapacity();
  struct Step {
    UINT key;
    int last;  // the last shown slot after the key
  } steps[] = {{VK_LEFT, end - 1}, {VK_HOME, end - 1}, {VK_END, end - 1}, {VK_PRIOR, end - 1 - (page - 1)},
               {VK_NEXT, end - 1}, {VK_RIGHT, end}, {VK_RIGHT, end}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.key);
    EXPECT_TRUE(duel->HandleKeyDown(st.key, 1, 0));
    EXPECT_EQ(duel->GetLastVisible(), st.last);
    EXPECT_EQ(duel->GetLastVisible() - duel->GetFirstVisible() + 1, page);
  }
  EXPECT_FALSE(duel->HandleKeyDown('A', 1, 0));
  // Back to the oldest bars: the first slot stops at 0 and the ranges are those shown bars'.
  duel->ScrollBars(-10 * n);
  EXPECT_EQ(duel->GetFirstVisible(), 0);
  EXPECT_EQ(duel->ScrollBy(-1), 0);
  duel->PrintTo(pDC, 0);
  double hi = 0, lo = 0;
  ASSERT_TRUE(CTAObj::CalcCompareValueRange(ShownBars(duel, duel->GetCompareBars()), duel->GetSecondStockKey(), 8,
                                            FALSE, TRUE, &hi, &lo));
  EXPECT_EQ(duel->GetCompareRange(), std::make_pair(hi, lo));
  double mx[2] = {duel->GetMainRange().first, hi}, mn[2] = {duel->GetMainRange().second, lo};
  CDuelChartWnd::StretchScales(mx, mn);
  EXPECT_EQ(duel->GetMainScale(), std::make_pair(mx[0], mn[0])) << "the lines are drawn on the stretched scales";
  EXPECT_EQ(duel->GetCompareScale(), std::make_pair(mx[1], mn[1]));
  // A far thumb move goes a page less one slot at a time, the rest left for the last step.
  {
    duel->ScrollBars(10 * n);
    const int from = duel->GetFirstVisible();
    int delta = -(2 * (page - 1) + 5);
    ASSERT_EQ(duel->ScrollToThumb(&delta), 1);
    EXPECT_EQ(delta, -5);
    EXPECT_EQ(duel->GetFirstVisible(), from - 2 * (page - 1));
    EXPECT_EQ(duel->GetEmptyShownSlots(), 0) << "scrolled off the margin";
    delta = page - 1;
    ASSERT_EQ(duel->ScrollToThumb(&delta), 1);
    EXPECT_EQ(delta, page - 1) << "no more than a page: all of it left";
    duel->ScrollBars(-10 * n);
    delta = -(page + 3);
    EXPECT_EQ(duel->ScrollToThumb(&delta), 0) << "at the oldest slot the step cannot move";
  }
  // A scroll bar's thumb to a slot, then its line step; the pane's bar follows.
  duel->HandleHScroll(SB_THUMBTRACK, 5, nullptr);
  EXPECT_EQ(duel->GetFirstVisible(), 5);
  duel->HandleHScroll(SB_LINEUP, 0, nullptr);
  EXPECT_EQ(duel->GetFirstVisible(), 4);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  ASSERT_TRUE(pane->GetHScrollBar().GetScrollInfo(&si, SIF_ALL));
  // Wider slots: fewer fit, the last shown stays; the normal width reloads at the end.
  {
    CKChartModeData* data = pane->GetKChartModeData();
    const int last = duel->GetLastVisible(), before = duel->GetCapacity();
    ASSERT_EQ(duel->HandleZoomCommand(8553), 1);
    duel->PrintTo(pDC, 0);
    EXPECT_LT(duel->GetCapacity(), before);
    EXPECT_EQ(duel->GetCapacity(), CDuelChartWnd::CalcBarCapacity(chartWidth, data->GetBarWidth()));
    EXPECT_EQ(duel->GetLastVisible(), last);
    ASSERT_EQ(duel->HandleZoomCommand(8554), 1);
    duel->PrintTo(pDC, 0);
    EXPECT_EQ(duel->GetCapacity(), before);
    EXPECT_EQ(duel->GetLastVisible(), end);
    EXPECT_EQ(duel->HandleZoomCommand(8554), 0) << "already the normal width";
    while (data->ZoomOut()) {
    }
    EXPECT_EQ(duel->HandleZoomCommand(8552), 0) << "no narrower width";
    data->ResetZoom();
    duel->HandleHScroll(SB_THUMBTRACK, 4, nullptr);
    duel->PrintTo(pDC, 0);
    si.cbSize = sizeof si;
    ASSERT_TRUE(pane->GetHScrollBar().GetScrollInfo(&si, SIF_ALL));
  }
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, end) << "the margin's slots scroll too";
  EXPECT_EQ(int(si.nPage), page);
  EXPECT_EQ(si.nPos, 4);
}

// The pane's own symbol as the compared one: one line, its scale on both axes,
// no second name; an index's line beside it has prices above 1e8 scaled.
TEST_F(KChartPaneTest, TheComparisonChartOfTheSymbolItselfDrawsOneLine) {
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  COffscreenDC surface;
  CDuelChartWnd* duel = OpenPaintedComparison("2330.TW", surface, &pDC, &pane);
  ASSERT_NE(duel, nullptr);
  EXPECT_FALSE(duel->IsTwoLines());
  EXPECT_TRUE(duel->GetSecondTitleRect().IsRectEmpty());
  auto count = [&](const CRect& rc, int colour) { return CountColour(pDC, rc, colour); };
  auto tinted = [&](const CRect& rc, int colour) { return CountTinted(pDC, rc, colour); };
  EXPECT_GT(count(duel->GetPlotRect(), 223), 100);
  EXPECT_EQ(count(duel->GetPlotRect(), 222), 0) << "no compared line";
  EXPECT_GT(tinted(duel->GetCompareAxisRect(), 223), 20) << "the left axis shows the main scale";
  EXPECT_EQ(tinted(duel->GetCompareAxisRect(), 222), 0);
  EXPECT_EQ(duel->GetCompareScale(), duel->GetMainScale());
  pane->GetKChartModeData()->SetCompareSymbolAll("TSE.TW");
  duel->ApplySettings();
  duel->PrintTo(pDC, 0);
  EXPECT_TRUE(duel->IsTwoLines());
  EXPECT_GT(count(duel->GetPlotRect(), 222), 100) << "an index as the compared line";
  EXPECT_NE(duel->GetCompareScale(), duel->GetMainScale());
  EXPECT_GT(duel->GetCompareRange().second, 1e8) << "its scaled prices pass 1e8";
}

// Each title's symbol has its alert mark registered with the symbol-alert
// manager right after the title; the compared one goes when it is the
// pane's own symbol again.
TEST_F(KChartPaneTest, TheComparisonChartsTitlesRegisterTheirAlertMarks) {
  zephtest::AlertMarkHost alerts;
  ASSERT_TRUE(alerts.IsReady());
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  COffscreenDC surface;
  CDuelChartWnd* duel = OpenPaintedComparison("2317.TW", surface, &pDC, &pane);
  ASSERT_NE(duel, nullptr);
  const HWND wnd = duel->m_hWnd;
  auto registered = [&](const char* id, const CRect& rc) { return zephtest::AlertMarkHost::Registered(wnd, id, rc); };
  const CRect mainMark = duel->GetMainAlertRect(), compareMark = duel->GetCompareAlertRect();
  EXPECT_EQ(mainMark.left, duel->GetMainTitleRect().right + 2);
  EXPECT_EQ(mainMark.Width(), mainMark.Height());
  EXPECT_EQ(duel->GetAlertIcon().strSymbolID, "2330.TW");
  EXPECT_EQ(duel->GetCompareAlertIcon().strSymbolID, "2317.TW");
  EXPECT_EQ(registered("2330.TW", mainMark), 1);
  EXPECT_EQ(registered("2317.TW", compareMark), 1);
  // The pane's own symbol compared: one line, the compared mark withdrawn.
  pane->GetKChartModeData()->SetCompareSymbolAll("2330.TW");
  duel->ApplySettings();
  duel->PrintTo(pDC, 0);
  EXPECT_TRUE(duel->GetCompareAlertIcon().strSymbolID.IsEmpty());
  EXPECT_EQ(registered("2317.TW", compareMark), 0);
  EXPECT_EQ(registered("2330.TW", duel->GetMainAlertRect()), 1);
}

// Two symbols: two title lines, the compared name on the second with the
// button beside it asking the pane for another symbol; the pane's own symbol
// again: one line and no button. Tips name the line within two pixels.
TEST_F(KChartPaneTest, TheComparisonChartsTitlesButtonAndLineTips) {
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  COffscreenDC surface;
  CDuelChartWnd* duel = OpenPaintedComparison("2317.TW", surface, &pDC, &pane);
  ASSERT_NE(duel, nullptr);
  const CRect title = duel->GetTitleAreaRect(), main = duel->GetMainTitleRect(), second = duel->GetSecondTitleRect();
  EXPECT_EQ(main.top, title.top);
  EXPECT_EQ(second.top, main.bottom) << "the compared name on the second line";
  EXPECT_EQ(second.bottom, title.bottom);
  EXPECT_GE(title.Height(), 2 * (16 * 108 / 100 + 2));
  EXPECT_LT(title.bottom, duel->GetChartRect().top);
  EXPECT_GT(CountColour(pDC, main, 223) + CountTinted(pDC, main, 223), 10) << "the pane's symbol's title";
  EXPECT_GT(CountTinted(pDC, second, 222), 10) << "the compared symbol's title";
  const CZephIconButton& button = duel->GetCompareButton();
  ASSERT_TRUE(button.IsWindowVisible());
  CRect b;
  button.GetWindowRect(&b);
  duel->ScreenToClient(&b);
  EXPECT_EQ(b.left, duel->GetCompareAlertRect().right + 2) << "beside the compared name's alert mark";
  EXPECT_EQ(duel->GetCompareAlertRect().left, second.right + 2);
  EXPECT_EQ(b.Size(), CSize(16, 16));
  EXPECT_EQ(b.CenterPoint().y, second.CenterPoint().y);
  EXPECT_TRUE(button.HasPicture()) << "bitmap 25190";
  EXPECT_STREQ(duel->GetCompareButtonTip(), CStrUtil::LoadResourceString(43681).SpanExcluding("."));
  EXPECT_FALSE(duel->GetCompareButtonTip().IsEmpty());
  {
    // Printed, the button is its picture where it stands (scheme look 0: picture 0, its magenta line).
    pDC->FillSolidRect(0, 0, 800, 400, RGB(0, 0, 0));
    duel->PrintTo(pDC, 1);
    int magenta = 0;
    for (int y = b.top; y < b.bottom; y++)
      for (int x = b.left; x < b.right; x++) magenta += pDC->GetPixel(x, y) == RGB(255, 0, 255);
    EXPECT_GT(magenta, 10);
  }
  EXPECT_EQ(CDuelChartWnd::CompareButtonImage(3), 5);
  EXPECT_EQ(CDuelChartWnd::CompareButtonImage(9), 0);
  // The drawing tools' one area.
  EXPECT_EQ(duel->GetToolPaneFlags(), 0x3002);
  EXPECT_EQ(duel->GetChartAreaCount(), 1);
  CString key;
  EXPECT_TRUE(duel->GetAreaKeyText(3, key));
  EXPECT_STREQ(key, "4");
  RECT tool{};
  ASSERT_TRUE(duel->GetToolRect(&tool));
  EXPECT_EQ(CRect(tool), duel->GetChartRect());
  // Tips: on a line's point, two pixels off it, three off it, outside the chart.
  struct Tip {
    int line, dy, want;
  } tips[] = {{0, 0, 0}, {0, 2, 0}, {0, 3, -1}, {1, 0, 1}, {1, -2, 1}, {1, -3, -1}};
  for (const Tip& t : tips) {
    const std::vector<CPoint> pts = duel->GetLinePoints(t.line);
    ASSERT_GT(pts.size(), 10u);
    // A point of the line away from the other line.
    const std::vector<CPoint> other = duel->GetLinePoints(1 - t.line);
    CPoint at(-1, -1);
    for (size_t i = 1; i + 1 < pts.size() && at.x < 0; i++) {
      bool clear = true;
      for (const CPoint& o : other) clear &= std::abs(o.x - pts[i].x) > 8 || std::abs(o.y - pts[i].y) > 8;
      if (clear) at = pts[i];
    }
    ASSERT_GE(at.x, 0) << "a point clear of the other line";
    at.y += t.dy;
    EXPECT_EQ(duel->HitTestLine(at), t.want) << t.line << " " << t.dy;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    EXPECT_EQ(duel->OnToolHitTest(at, &ti), t.want);
    if (t.want < 0) continue;
    CString name;
    (t.line ? duel->GetSecondStockKey() : pane->GetStockKey())->GetName(name);
    EXPECT_STREQ(ti.lpszText, name);
    free(ti.lpszText);
  }
  EXPECT_EQ(duel->HitTestLine(CPoint(duel->GetChartRect().left - 5, duel->GetChartRect().top - 5)), -1);
  TOOLINFOA none{};
  EXPECT_EQ(duel->OnToolHitTest(CPoint(0, 0), &none), -1);
  // The button's click: the pane's "compare with" (8635), the symbol typed in it.
  auto saved = GetPaneHooks().fnInputSymbol;
  int asked = 0;
  GetPaneHooks().fnInputSymbol = [&](CWnd*, CString& s) {
    asked++;
    s = "2303.TW";
    return TRUE;
  };
  duel->SendMessage(WM_COMMAND, CDuelChartWnd::kCompareButtonId, 0);
  GetPaneHooks().fnInputSymbol = saved;
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(pane->GetKChartModeData()->GetCompareSymbol(), CString("2303.TW"));
  EXPECT_STREQ(duel->GetCompareSymbol(), "2303.TW") << "the chart reloaded on it";
  // The compared symbol suspended: its badge before its name, the caption as its tip.
  EXPECT_TRUE(duel->GetMainBadgeRect().IsRectEmpty());
  EXPECT_TRUE(duel->GetCompareBadgeRect().IsRectEmpty());
  const int nameLeft = duel->GetSecondTitleRect().left;
  const int32_t suspended[] = {5, '2'};
  zstock::ApplyFields("2303.TW", suspended, 1);
  duel->GetSecondStockKey()->UpdateQuote();
  duel->PrintTo(pDC, 0);
  const CRect badge = duel->GetCompareBadgeRect();
  ASSERT_FALSE(badge.IsRectEmpty());
  EXPECT_TRUE(duel->GetMainBadgeRect().IsRectEmpty());
  EXPECT_EQ(duel->GetSecondTitleRect().left, badge.Width() + nameLeft + 4) << "the name moves past the badge";
  EXPECT_GE(badge.top, duel->GetMainTitleRect().bottom);
  CRect moved;
  duel->GetCompareButton().GetWindowRect(&moved);
  duel->ScreenToClient(&moved);
  EXPECT_EQ(moved.left, duel->GetCompareAlertRect().right + 2) << "the button follows the name and its mark";
  EXPECT_EQ(duel->GetCompareAlertRect().left, duel->GetSecondTitleRect().right + 2);
  {
    CString caption;
    CStockKey* key = duel->GetSecondStockKey();
    ASSERT_TRUE(GetStatusText(key->GetField(kFieldStatusCode), key->GetField(kFieldStatusCode2), caption));
    TOOLINFOA ti{};
    ASSERT_EQ(duel->OnToolHitTest(badge.CenterPoint(), &ti), 3);
    EXPECT_STREQ(ti.lpszText, caption);
    EXPECT_EQ(CRect(ti.rect), badge);
    free(ti.lpszText);
  }
  // A double click on a title opens its symbol: the typed command's text.
  duel->PrintTo(pDC, 0);
  auto savedTyped = GetPaneHooks().fnSetTypedCommand;
  std::vector<CString> opened;
  GetPaneHooks().fnSetTypedCommand = [&](CWnd*, const CString& text) { opened.push_back(text); };
  for (const CRect& r : {duel->GetSecondTitleRect(), duel->GetMainTitleRect(), duel->GetChartRect()}) {
    const CPoint at = r.CenterPoint();
    duel->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
  }
  GetPaneHooks().fnSetTypedCommand = savedTyped;
  EXPECT_EQ(opened, (std::vector<CString>{"2303.TW", "2330.TW"})) << "the chart's middle opens nothing";
  // One line: one title line, no button.
  pane->GetKChartModeData()->SetCompareSymbolAll("2330.TW");
  duel->ApplySettings();
  duel->PrintTo(pDC, 0);
  EXPECT_TRUE(duel->GetSecondTitleRect().IsRectEmpty());
  EXPECT_EQ(duel->GetMainTitleRect().bottom, duel->GetTitleAreaRect().bottom);
  EXPECT_LT(duel->GetTitleAreaRect().Height(), title.Height());
  EXPECT_FALSE(button.IsWindowVisible());
}

// The data inspector on the comparison: a point is a shown slot and the
// pane's symbol's value; its lines are both symbols' bars of that date.
TEST_F(KChartPaneTest, TheComparisonChartsInspectorPointsAndLines) {
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  COffscreenDC surface;
  CDuelChartWnd* duel = OpenPaintedComparison("2317.TW", surface, &pDC, &pane);
  ASSERT_NE(duel, nullptr);
  EXPECT_TRUE(duel->AllowsInspector());
  EXPECT_TRUE(duel->AcceptsTool(13));
  EXPECT_TRUE(duel->AcceptsTool(1)) << "the drawing tools too";
  EXPECT_FALSE(duel->AcceptsTool(20));
  const CRect plot = duel->GetPlotRect();
  POINT mid = plot.CenterPoint();
  CToolAreaInfo info;
  ASSERT_EQ(duel->HitTestArea(&mid, &info, FALSE), 0);
  EXPECT_EQ(info.rcArea, duel->GetChartRect());
  POINT outside{plot.left, duel->GetTitleAreaRect().top};
  EXPECT_EQ(duel->HitTestArea(&outside, &info, FALSE), -1);
  EXPECT_EQ(duel->HitTestArea(&outside, &info, TRUE), 0) << "the nearest area";
  CChartPoint pt;
  ASSERT_TRUE(duel->ScreenToChart(0, &mid, &pt));
  const int slot = duel->GetFirstVisible() + pt.nXIndex;
  EXPECT_EQ(pt.nDate, duel->GetReference()[size_t(slot)].date);
  EXPECT_GT(pt.dValue, duel->GetMainScale().second);
  EXPECT_LT(pt.dValue, duel->GetMainScale().first);
  POINT back{};
  ASSERT_TRUE(duel->ChartToScreen(0, &pt, &back));
  EXPECT_NEAR(back.y, mid.y, 1);
  EXPECT_EQ(CTAObj::MapXToSlot(plot, back.x, duel->GetLastVisible() - duel->GetFirstVisible() + 1), pt.nXIndex);
  CChartPoint again;
  ASSERT_TRUE(duel->ResolvePoint(0, 0, pt.nDate, pt.nTickIndex, pt.dValue, &again, nullptr));
  EXPECT_EQ(again, pt);
  EXPECT_FALSE(duel->ResolvePoint(0, 0, 19990101, 0, 1, &again, nullptr)) << "a date not shown";
  // The lines: the date, then each symbol's name and bar in its line's colour.
  std::vector<InspectRow> rows(CToolPaneBase::kMaxInspectRows);
  ASSERT_EQ(duel->GetInspectRows(0, &pt, rows.data()), 11);
  CString name;
  duel->GetSecondStockKey()->GetName(name);
  EXPECT_STREQ(rows[6].strValue, name);
  EXPECT_EQ(rows[6].clr, CTAObj().GetColor(222));
  EXPECT_EQ(rows[1].clr, CTAObj().GetColor(223));
  const ZephHistData* cmp = nullptr;
  for (const ZephHistData& b : duel->GetCompareBars())
    if (b.date == pt.nDate) cmp = &b;
  ASSERT_NE(cmp, nullptr);
  CString close;
  close.Format("%.2f", cmp->close / 100.0);
  EXPECT_STREQ(rows[10].strValue, close);
  // Over the empty slots after the newest bar: that bar.
  POINT margin{plot.right - 2, mid.y};
  CChartPoint over;
  ASSERT_TRUE(duel->ScreenToChart(0, &margin, &over));
  EXPECT_EQ(over.nDate, duel->GetReference().back().date);
  // An arrow right: the next slot, on its close; past the newest the view stays.
  CChartPoint next;
  ASSERT_TRUE(duel->MovePoint(0, &pt, &next, 1, 0, nullptr, nullptr, nullptr));
  EXPECT_EQ(next.nXIndex, pt.nXIndex + 1);
  EXPECT_EQ(next.dValue, next.anValue[3]);
  const int n = static_cast<int>(duel->GetReference().size());
  ASSERT_TRUE(duel->ResolvePoint(0, 0, duel->GetReference().back().date, duel->GetReference().back().time, 1, &pt,
                                 nullptr));
  ASSERT_TRUE(duel->MovePoint(0, &pt, &next, 1, 0, nullptr, nullptr, nullptr));
  EXPECT_EQ(duel->GetLastVisible(), n - 1 + duel->GetRightMargin());
  EXPECT_EQ(next.nDate, duel->GetReference().back().date);
  EXPECT_TRUE(duel->HasInspectValue()) << "on the newest bar with the view at the end";
}

// A trend line drawn on the comparison: stored under key "4" at the chart's
// frequency on the pane's symbol's dates and scale, drawn over the lines, on
// the same dates after a scroll and a reload; the selection tool drags an
// end along the slots and Delete removes it.
TEST_F(KChartPaneTest, AFigureDrawnOnTheComparisonStaysOnItsDates) {
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  COffscreenDC surface;
  CDuelChartWnd* duel = OpenPaintedComparison("2317.TW", surface, &pDC, &pane);
  ASSERT_NE(duel, nullptr);
  CToolMgr tools;
  tools.Create(nullptr);
  duel->SetToolMgr(&tools);
  const CRect plot = duel->GetPlotRect();
  const int first = duel->GetFirstVisible(), last = duel->GetLastVisible(), shown = last - first + 1;
  ASSERT_GT(shown, 20);
  const int slotA = first + shown / 4, slotB = first + shown * 3 / 4;
  auto x = [&](int slot) { return CTAObj::MapBarToX(plot, slot, duel->GetFirstVisible(), duel->GetLastVisible()); };
  const CPoint a(x(slotA), plot.top + plot.Height() / 3), b(x(slotB), plot.top + plot.Height() * 2 / 3);
  tools.SetActiveTool(1);
  DragTool(duel, a, b);
  EXPECT_FALSE(duel->IsToolTracking());
  ASSERT_EQ(pane->GetPaneRecord()->GetToolCount(), 1);
  const CToolDrawAttr fig = (*pane->GetPaneRecord()->GetToolDataList())[0];
  EXPECT_EQ(fig.m_nKind, 1);
  EXPECT_EQ(fig.m_strName, "4");
  EXPECT_EQ(fig.m_nNumber, CTABaseWnd::GetEffectiveFreq(pane->GetStockKey(), pane->GetKChartModeData()));
  const auto& ref = duel->GetReference();
  EXPECT_EQ(fig.m_anchors[0].m_nDate, ref[size_t(slotA)].date);
  EXPECT_EQ(fig.m_anchors[1].m_nDate, ref[size_t(slotB)].date);
  // The value is the pane's symbol's price at the row.
  EXPECT_NEAR(CTAObj::MapValueToY(fig.m_anchors[0].m_dValue, plot, duel->GetMainScale().first,
                                  duel->GetMainScale().second, FALSE),
              a.y, 1);
  auto paint = [&](CDC* p) { duel->PrintTo(p, 0); };
  EXPECT_GE(FigureLineShare(duel, fig, paint), 80);
  CFigureScene scene;
  POINT at[3];
  ASSERT_TRUE(duel->GetFigureScene(fig, &scene, at));
  EXPECT_EQ(at[0].x, a.x);
  EXPECT_EQ(at[1].x, b.x);
  // A slot older: the figure moves a slot to the right, on its dates.
  duel->ScrollBars(-1);
  ASSERT_TRUE(duel->GetFigureScene(fig, &scene, at));
  EXPECT_EQ(at[0].x, x(slotA));
  EXPECT_GT(at[0].x, a.x);
  EXPECT_GE(FigureLineShare(duel, fig, paint), 80);
  // A reload reads the bars again: the figure finds its dates again.
  duel->LoadData();
  duel->PrintTo(pDC, 0);
  ASSERT_TRUE(duel->GetFigureScene(fig, &scene, at));
  EXPECT_EQ(at[0].x, a.x);
  EXPECT_EQ(at[1].x, b.x);
  // The selection tool drags the first end two slots on; the second end stays.
  tools.SetActiveTool(0);
  DragTool(duel, at[0], CPoint(at[0].x + (x(slotA + 2) - x(slotA)), at[0].y));
  EXPECT_FALSE(duel->IsToolTracking());
  const CToolDrawAttr dragged = (*pane->GetPaneRecord()->GetToolDataList())[0];
  EXPECT_EQ(dragged.m_anchors[0].m_nDate, ref[size_t(slotA + 2)].date);
  EXPECT_EQ(dragged.m_anchors[1], fig.m_anchors[1]);
  // Dragged past the newest bar: the end stops on it.
  CToolAnchor out;
  CPoint to(plot.right + 50, at[1].y);
  EXPECT_FALSE(duel->DragAnchor(0, fig.m_anchors[1], &out, CPoint(at[1]), &to)) << "the move is cut";
  EXPECT_EQ(out.m_nDate, ref.back().date);
  EXPECT_EQ(duel->GetFirstVisible() + CTAObj::MapXToSlot(plot, to.x, duel->GetLastVisible() - duel->GetFirstVisible() + 1),
            static_cast<int>(ref.size()) - 1)
      << "the mouse's end back on that bar";
  // Another chart's figure is not placed here.
  CToolDrawAttr other = fig;
  other.m_strName = "2";
  EXPECT_FALSE(duel->GetFigureScene(other, &scene, at));
  // Delete removes the picked figure.
  EXPECT_TRUE(duel->HandleKeyDown(VK_DELETE, 1, 0));
  EXPECT_EQ(pane->GetPaneRecord()->GetToolCount(), 0);
  // A figure being drawn when the symbol changes is dropped with its mouse.
  tools.SetActiveTool(1);
  duel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  duel->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
  ASSERT_TRUE(duel->IsToolTracking());
  duel->OnSymbolChanged();
  EXPECT_FALSE(duel->IsToolTracking());
  EXPECT_NE(::GetCapture(), duel->m_hWnd);
  duel->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
  EXPECT_EQ(pane->GetPaneRecord()->GetToolCount(), 0) << "nothing stored";
}

// Notices by kind: a reset reloads at the normal width with the view at the
// end; a quote leaves the zoom and the view alone. Typed characters but a
// space go to the pane's symbol box.
// A hidden pane lets the compared symbol's key go; shown again the key comes
// back with the line as it was, and the compared symbol's notices reach it.
TEST_F(KChartPaneTest, TheComparedKeyIsHeldOnlyWhileThePaneShows) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  CDuelChartWnd* duel = OpenComparison(pane, "2317.TW");
  ASSERT_NE(duel, nullptr);
  ASSERT_NE(duel->GetSecondStockKey(), nullptr);
  const size_t bars = duel->GetCompareBars().size();
  pane->ShowPane(FALSE);
  EXPECT_EQ(duel->GetSecondStockKey(), nullptr);
  EXPECT_TRUE(duel->IsTwoLines()) << "the settings still compare";
  pane->ShowPane(TRUE);
  ASSERT_NE(duel->GetSecondStockKey(), nullptr);
  EXPECT_STREQ(duel->GetSecondStockKey()->GetIDText(), "2317.TW");
  EXPECT_EQ(duel->GetCompareBars().size(), bars);
  // Another compared symbol while shown: its key replaces the old one.
  pane->GetKChartModeData()->SetCompareSymbolAll("TSE.TW");
  duel->ApplySettings();
  ASSERT_NE(duel->GetSecondStockKey(), nullptr);
  EXPECT_STREQ(duel->GetSecondStockKey()->GetIDText(), "TSE.TW");
}

TEST_F(KChartPaneTest, TheComparisonChartsNoticesByKindAndTypedKeys) {
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  COffscreenDC surface;
  CDuelChartWnd* duel = OpenPaintedComparison("2317.TW", surface, &pDC, &pane);
  ASSERT_NE(duel, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  const int normal = data->GetStatusIdx();
  ASSERT_EQ(duel->HandleZoomCommand(8553), 1);
  duel->ScrollBars(-5);
  const int last = duel->GetLastVisible();
  for (int kind : {3, 6}) {
    duel->OnQuoteNotify(kind, nullptr, 1);
    EXPECT_NE(data->GetStatusIdx(), normal) << kind;
    EXPECT_EQ(duel->GetLastVisible(), last) << kind;
  }
  // The pane's own quote, named in any case, and the compared symbol's keep
  // the zoom and the view.
  for (const char* id : {"2330.tw", "2317.TW"}) {
    std::vector<char> rec(472, 0);
    std::memcpy(rec.data(), id, std::strlen(id));
    duel->OnQuoteNotify(3, rec.data(), 1);
    EXPECT_NE(data->GetStatusIdx(), normal) << id;
    EXPECT_EQ(duel->GetLastVisible(), last) << id;
  }
  // The quote alone, without its ticks, moves today's bar to the new price.
  CStockKey* key = pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  bool bMoved = false;
  for (int minute = 0; minute < 30 && !bMoved; minute++) {
    const int before = duel->GetMainBars().back().close;
    market_->GetClock().Advance(60 * 1000);
    market_->Step();
    SendRecords(pane, "2330.TW", {3});
    if (key->GetField(48) == before) continue;
    bMoved = true;
    EXPECT_EQ(duel->GetMainBars().back().close, key->GetField(48));
  }
  EXPECT_TRUE(bMoved) << "the price moved in one of the minutes";
  duel->OnQuoteNotify(1, nullptr, 1);
  EXPECT_EQ(data->GetStatusIdx(), normal) << "a reset: the normal width";
  duel->PrintTo(pDC, 0);
  EXPECT_EQ(duel->GetLastVisible(), duel->GetSlotCount() - 1) << "and the end";
  const struct {
    WPARAM key;
    BOOL chart;
  } keys[] = {{' ', TRUE}, {'2', FALSE}, {'*', FALSE}};
  for (const auto& k : keys) {
    MSG msg{};
    msg.hwnd = duel->m_hWnd;
    msg.message = WM_CHAR;
    msg.wParam = k.key;
    EXPECT_EQ(duel->IsChartKeyMessage(&msg), k.chart) << char(k.key);
  }
  // The inspector hosted here goes to the newest bar after a reload.
  CToolMgr tools;
  tools.Create(nullptr);
  duel->SetToolMgr(&tools);
  tools.SetActiveTool(13);
  tools.AttachToolToWnd(duel, TRUE);
  auto* inspector = dynamic_cast<CInspectorTool*>(duel->InspectorHere());
  ASSERT_NE(inspector, nullptr);
  duel->ScrollBars(-20);
  duel->OnSymbolChanged();
  EXPECT_EQ(inspector->GetPoint().nDate, duel->GetReference().back().date);
  EXPECT_TRUE(duel->HasInspectValue());
}

// Minute bars arriving at a comparison at the end: the first fill the empty
// slots after the newest bar and the bars shown stay where they are (the read
// window drops as many old ones); once the slots run out, a new margin and
// the view moves to the end.
TEST_F(KChartPaneTest, NewMinuteBarsFillTheComparisonsMargin) {
  CKChartPaneWnd* pane = nullptr;
  CDC* pDC = nullptr;
  COffscreenDC surface;
  ASSERT_NE(OpenPaintedComparison("2317.TW", surface, &pDC, &pane), nullptr);
  Edit(pane, [](CKChartModeData& d) { d.SetFreq(2); });
  auto* duel = dynamic_cast<CDuelChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(duel, nullptr);
  duel->PrintTo(pDC, 0);
  ASSERT_EQ(duel->GetRightMargin(), 3);
  ASSERT_EQ(duel->GetLastVisible(), duel->GetSlotCount() - 1);
  // Where a bar stands among the shown slots; -1 when not loaded.
  auto shownAt = [&](const CTAObj::DateTime& t) {
    const auto& ref = duel->GetReference();
    for (int i = 0; i < static_cast<int>(ref.size()); i++)
      if (ref[size_t(i)].date == t.date && ref[size_t(i)].time == t.time) return i - duel->GetFirstVisible();
    return -1;
  };
  const CTAObj::DateTime first = duel->GetReference().back();
  const int firstAt = shownAt(first);
  int added = 0;
  for (int minute = 0; minute < 12 && added < 4; minute++) {
    const CTAObj::DateTime before = duel->GetReference().back();
    market_->GetClock().Advance(60 * 1000);
    market_->Step();
    SendTrade(pane, "2330.TW");
    const CTAObj::DateTime after = duel->GetReference().back();
    if (after.date == before.date && after.time == before.time) continue;  // no trade that minute
    added++;
    SCOPED_TRACE(added);
    EXPECT_EQ(duel->GetLastVisible(), duel->GetSlotCount() - 1) << "the view stays at the end";
    if (added <= 3) {
      EXPECT_EQ(duel->GetRightMargin(), 3 - added) << "a slot of the margin taken";
      EXPECT_EQ(shownAt(first), firstAt) << "the bars shown stay where they were";
    } else {
      EXPECT_EQ(duel->GetRightMargin(), 3) << "a new margin";
      EXPECT_EQ(shownAt(first), firstAt - 4) << "the view moved to the end";
    }
  }
  EXPECT_EQ(added, 4) << "the market traded in four of the minutes";
}

// One pane alone in the settings: the main chart, or one shown slot.
TEST(ChartPaneMaximize, OnePaneLeftShown) {
  CKChartModeData data;
  const int f = data.GetFreq();
  for (int i = 0; i < 6; i++) data.GetSubChartSetting(f, i)->SetShown(i == 1 || i == 3);
  data.MaximizePane(f, -1, 3);
  EXPECT_TRUE(data.IsPaneMaximized(f));
  EXPECT_EQ(data.GetMainChartSetting(f)->GetPaneState(), 3);
  EXPECT_FALSE(data.GetSubChartSetting(f, 1)->IsShown());
  EXPECT_TRUE(data.GetSubChartSetting(f, 3)->IsShown());
  EXPECT_FALSE(data.IsPaneMaximized(f == 8 ? 9 : 8)) << "another frequency untouched";
  data.RestorePanes(f);
  EXPECT_FALSE(data.IsPaneMaximized(f));
  data.MaximizePane(f, 0, -1);
  EXPECT_EQ(data.GetMainChartSetting(f)->GetPaneState(), 2);
  EXPECT_TRUE(data.GetMainChartSetting(f)->IsShown());
  EXPECT_FALSE(data.GetSubChartSetting(f, 1)->IsShown());
  EXPECT_FALSE(data.GetSubChartSetting(f, 3)->IsShown());
}

// The shown panes' shares of their summed height, one rectangle per shown slot.
TEST(ChartPaneRatios, SharesOfTheShownPanes) {
  CKChartModeData data;
  const int f = data.GetFreq();
  auto show = [&](std::initializer_list<int> slots) {
    for (int i = 0; i < 6; i++) data.GetSubChartSetting(f, i)->SetShown(FALSE);
    for (int i : slots) data.GetSubChartSetting(f, i)->SetShown(TRUE);
  };
  show({1, 3});
  data.SetMainChartTypeAll(1);
  for (int i = 0; i < 6; i++) data.SetSubChartYRatio(f, i, 0.5);
  const CRect three[] = {CRect(0, 0, 10, 200), CRect(0, 202, 10, 302), CRect(0, 304, 10, 404)};
  CTAChartWnd::StorePaneRatios(&data, three, 3);
  EXPECT_DOUBLE_EQ(data.GetMainChartYRatio(f), 0.5);
  EXPECT_DOUBLE_EQ(data.GetSubChartYRatio(f, 1), 0.25);
  EXPECT_DOUBLE_EQ(data.GetSubChartYRatio(f, 3), 0.25);
  for (int i : {0, 2, 4, 5}) EXPECT_DOUBLE_EQ(data.GetSubChartYRatio(f, i), 0.0) << "hidden slot " << i;
  // No main chart: its empty first rectangle counts nothing and its share is 0.
  data.SetMainChartTypeAll(5);
  show({0, 5});
  const CRect noMain[] = {CRect(), CRect(0, 0, 10, 300), CRect(0, 302, 10, 402)};
  CTAChartWnd::StorePaneRatios(&data, noMain, 3);
  EXPECT_DOUBLE_EQ(data.GetMainChartYRatio(f), 0.0);
  EXPECT_DOUBLE_EQ(data.GetSubChartYRatio(f, 0), 0.75);
  EXPECT_DOUBLE_EQ(data.GetSubChartYRatio(f, 5), 0.25);
  // All empty: every share 0.
  const CRect none[3] = {};
  CTAChartWnd::StorePaneRatios(&data, none, 3);
  EXPECT_DOUBLE_EQ(data.GetSubChartYRatio(f, 0), 0.0);
  // Slots outside 0..5 read 0 and take nothing.
  data.SetSubChartYRatio(f, 6, 0.3);
  EXPECT_DOUBLE_EQ(data.GetSubChartYRatio(f, 6), 0.0);
  EXPECT_EQ(data.GetSubChartY(f, -1), 0);
}

// The band at the bottom of a chart pane drags the boundary to the next one;
// the heights stay in the settings, a click without a move stores nothing.
TEST_F(KChartPaneTest, DraggingTheBandBetweenChartPanes) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenChartWithTwoSubCharts("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  CRect main, sub1, sub2;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &sub1);
  chart->GetPaneRect(2, &sub2);
  EXPECT_EQ(chart->HitTestSplitter(CPoint(10, main.bottom - 1)), 0);
  EXPECT_EQ(chart->HitTestSplitter(CPoint(10, sub1.bottom - 1)), 1);
  EXPECT_EQ(chart->HitTestSplitter(CPoint(10, sub2.bottom - 1)), -1) << "the last pane has no band";
  auto mouse = [&](UINT msg, int y) {
    chart->SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(10, y));
  };
  CMainChartSetting* mainSet = data->GetMainChartSetting(data->GetFreq());
  const int y0 = mainSet->GetY();
  const double r0 = mainSet->GetYRatio();
  // The window's pixels of a rectangle, as shown.
  auto shown = [&](const CRect& rc) {
    std::vector<COLORREF> px;
    HDC dc = ::GetDC(chart->m_hWnd);
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) px.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(chart->m_hWnd, dc);
    return px;
  };
  auto differing = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    size_t n = 0;
    for (size_t k = 0; k < a.size() && k < b.size(); k++) n += a[k] != b[k];
    return n;
  };
  chart->UpdateWindow();
  const CRect lineAt(main.left, main.bottom - 1, main.right, main.bottom + 1);
  const CRect lineUp(main.left, main.bottom - 41, main.right, main.bottom - 39);
  const std::vector<COLORREF> plainAt = shown(lineAt), plainUp = shown(lineUp);
  // Pressed and released in place: an inverted half-tone line, the cursor
  // held to the two panes, and nothing stored.
  mouse(WM_LBUTTONDOWN, main.bottom - 1);
  EXPECT_TRUE(chart->IsSplitterDragging());
  EXPECT_EQ(chart->GetDragLineRect().top, main.bottom - 1);
  const size_t inverted = differing(plainAt, shown(lineAt));
  EXPECT_GE(inverted, plainAt.size() / 3) << "about every other pixel of the line";
  EXPECT_LT(inverted, plainAt.size());
  CRect clip, both(main.left, main.top, sub1.right + 1, sub1.bottom + 1);
  chart->ClientToScreen(&both);
  ::GetClipCursor(&clip);
  EXPECT_EQ(clip, both);
  mouse(WM_LBUTTONUP, main.bottom - 1);
  EXPECT_FALSE(chart->IsSplitterDragging());
  chart->UpdateWindow();
  EXPECT_EQ(differing(plainAt, shown(lineAt)), 0u) << "the line is gone";
  ::GetClipCursor(&clip);
  EXPECT_NE(clip, both) << "the cursor is free again";
  EXPECT_EQ(mainSet->GetY(), y0) << "unchanged";
  EXPECT_EQ(mainSet->GetYRatio(), r0);
  // Dragged 40 pixels up: the line follows (the old place restored), and the
  // main chart loses them to the first sub chart.
  mouse(WM_LBUTTONDOWN, main.bottom - 1);
  mouse(WM_MOUSEMOVE, main.bottom - 40);
  EXPECT_EQ(differing(plainAt, shown(lineAt)), 0u);
  EXPECT_GE(differing(plainUp, shown(lineUp)), plainUp.size() / 3);
  mouse(WM_LBUTTONUP, main.bottom - 40);
  CRect after0, after1, after2;
  chart->GetPaneRect(0, &after0);
  chart->GetPaneRect(1, &after1);
  chart->GetPaneRect(2, &after2);
  EXPECT_NEAR(after0.Height(), main.Height() - 40, 1);
  EXPECT_NEAR(after1.Height(), sub1.Height() + 40, 1);
  EXPECT_NEAR(after2.Height(), sub2.Height(), 1);
  EXPECT_EQ(mainSet->GetY(), main.Height() - 40);
  // The shares of the new heights went to the settings too.
  const double sum = after0.Height() + after1.Height() + after2.Height();
  EXPECT_DOUBLE_EQ(mainSet->GetYRatio(), after0.Height() / sum);
  double subShares = 0;
  for (int i = 0; i < 6; i++) subShares += data->GetSubChartYRatio(data->GetFreq(), i);
  EXPECT_NEAR(mainSet->GetYRatio() + subShares, 1.0, 1e-9);
  // A drag that would leave a pane almost nothing is not followed; a lost capture moves nothing.
  mouse(WM_LBUTTONDOWN, after1.bottom - 1);
  mouse(WM_MOUSEMOVE, after2.bottom - 2);
  mouse(WM_MOUSEMOVE, after1.bottom + 20);
  chart->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(pane->m_hWnd));
  EXPECT_FALSE(chart->IsSplitterDragging());
  CRect again;
  chart->GetPaneRect(1, &again);
  EXPECT_EQ(again, after1);
  // The stored heights hold across a new layout.
  pane->SendMessage(WM_USER + 524);
  chart->GetPaneRect(0, &again);
  EXPECT_NEAR(again.Height(), after0.Height(), 1);
}

}  // namespace

// The area keys drawn figures store: the main chart "2", a sub chart its
// indicator, parameters and area; older keys found by their indicator.
TEST_F(KChartPaneTest, AreaKeysOfTheChartsPanes) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  ASSERT_NE(data, nullptr);
  const CSubChartSetting* first = nullptr;
  for (int i = 0; i < CKChartModeData::kSubCharts && !first; i++) {
    const CSubChartSetting* s = data->GetSubChartSetting(data->GetFreq(), i);
    if (s && s->IsShown()) first = s;
  }
  ASSERT_NE(first, nullptr);
  CString key;
  ASSERT_TRUE(chart->GetAreaKeyText(0, key));
  EXPECT_EQ(key, "2");
  ASSERT_TRUE(chart->GetAreaKeyText(1, key));
  EXPECT_EQ(key, CTAChartWnd::FormatAreaKey(*first, 1));
  EXPECT_FALSE(chart->GetAreaKeyText(7, key));
  CString older;
  older.Format("%d,%d,%d,%d", first->GetID(1), first->GetParam(0), first->GetParam(1), first->GetParam(2));
  struct Case {
    CString key;
    int area;
  } cases[] = {{"2", 0}, {"4", -1}, {"1004,12,26,9,3", 3}, {CTAChartWnd::FormatAreaKey(*first, 1), 1},
               {older, 1}, {"9999,1,2,3", 0}, {"junk", 0}};
  for (const Case& c : cases) EXPECT_EQ(chart->ParseAreaKeyText(c.key, 0), c.area) << c.key;
  CString trimmed = CTAChartWnd::FormatAreaKey(*first, 1);
  chart->TrimAreaKeyText(trimmed);
  EXPECT_EQ(trimmed, older) << "the first four numbers, without the trailing comma";
  CString main = "2";
  chart->TrimAreaKeyText(main);
  EXPECT_EQ(main, "2");
}

// Figures stored in the page keep their bars: found again by date when their
// index is missing or is not their bar; other frequencies and figures that
// cannot be placed stay as they are.
TEST_F(KChartPaneTest, DrawnFiguresKeepTheirBars) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CPaneRecord* record = pane->GetPaneRecord();
  ASSERT_NE(record, nullptr);
  const CTAObj& obj = chart->GetObj();
  ASSERT_GT(obj.GetDataCount(), 200);
  const int freq = obj.GetFreq();
  auto date = [&](int i) { return obj.GetBar(i)->date; };
  CToolDrawAttr line;
  line.m_nKind = 1;
  line.m_strName = "2";
  line.m_nNumber = freq;
  line.m_anchors[0] = {date(100), 0, 1000.0, -1};
  line.m_anchors[1] = {date(50), 0, 1000.0, 99999};  // beyond the data
  line.m_anchors[2] = {date(60), 0, 1000.0, 61};     // not its bar
  CToolDrawAttr other = line;
  other.m_nNumber = freq == 8 ? 9 : 8;
  CToolDrawAttr lost = line;
  lost.m_anchors[0] = {19000102, 0, 5.0, -1};
  lost.m_anchors[1] = {date(10), 0, 1000.0, 10};
  lost.m_anchors[2] = {};
  CToolDrawAttrList* list = record->GetToolDataList();
  list->assign({line, other, lost});
  ASSERT_TRUE(chart->SyncToolData(0));
  EXPECT_EQ((*list)[0].m_anchors[0].m_nBar, 100) << "a -1 anchor is found by the incremental pass";
  EXPECT_EQ((*list)[0].m_anchors[1].m_nBar, 50) << "an index beyond the data is found again";
  EXPECT_EQ((*list)[0].m_anchors[2].m_nBar, 61) << "the incremental pass leaves an index in range";
  ASSERT_TRUE(chart->SyncToolData(1));
  EXPECT_EQ((*list)[0].m_anchors[2].m_nBar, 60) << "the full pass puts it on its bar";
  EXPECT_EQ((*list)[1], other) << "another frequency is untouched";
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[2].m_anchors[0].m_nBar, -1) << "a figure that cannot be placed is kept as it is";
  EXPECT_EQ((*list)[2].m_anchors[1].m_nBar, 10);
  // The page's text holds the moved anchors, read back the same.
  CToolDrawAttrList back;
  CToolDataFile::Get().ParseTools("2330.TW", record->GetToolDataCommand(), back);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].m_anchors[1].m_nBar, 50);
}

// New settings from the sheet: the same panes keep the user's heights;
// another set of panes starts at 10 (main) and 5 (each sub chart); the
// active pane stays within the shown ones, never the hidden main chart.
TEST_F(KChartPaneTest, ASettingsChangeKeepsOrResetsThePaneHeights) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = OpenChartWithTwoSubCharts("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  const int f = data->GetFreq();
  auto shownSubs = [&](CKChartModeData& d) {
    std::vector<CSubChartSetting*> out;
    for (int i = 0; i < CKChartModeData::kSubCharts - 1; i++)
      if (CSubChartSetting* s = d.GetSubChartSetting(f, i); s && s->IsShown()) out.push_back(s);
    return out;
  };
  ASSERT_EQ(shownSubs(*data).size(), 2u);

  // The same settings again (as after an indicator command): the heights laid out go into them.
  chart->OnIndicatorsChanged();
  CRect main, sub1;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &sub1);
  EXPECT_EQ(data->GetMainChartSetting(f)->GetY(), main.Height());
  EXPECT_EQ(shownSubs(*data)[0]->GetY(), sub1.Height());

  // One more sub chart: the default shares; an active pane past 6 is stored as the main chart.
  int hidden = -1;
  for (int i = 0; i < CKChartModeData::kSubCharts - 1 && hidden < 0; i++)
    if (!data->GetSubChartSetting(f, i)->IsShown()) hidden = i;
  ASSERT_GE(hidden, 0);
  Edit(pane, [&](CKChartModeData& d) {
    d.GetSubChartSetting(f, hidden)->SetShown(TRUE);
    d.SetActivePane(7);
  });
  EXPECT_EQ(data->GetMainChartSetting(f)->GetY(), 10);
  const std::vector<CSubChartSetting*> subs = shownSubs(*data);
  ASSERT_EQ(subs.size(), 3u);
  for (CSubChartSetting* s : subs) EXPECT_EQ(s->GetY(), 5);
  EXPECT_EQ(chart->GetObj().GetSubChartCount(), 3);
  EXPECT_EQ(data->GetActivePane(), 0);
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &sub1);
  EXPECT_NEAR(main.Height(), 2 * sub1.Height(), 2) << "10 to 5";

  // No main chart: an active pane 0 becomes the first sub chart.
  Edit(pane, [](CKChartModeData& d) {
    d.SetMainChartTypeAll(5);
    d.SetActivePane(0);
  });
  EXPECT_EQ(data->GetActivePane(), 1);
}

namespace {

// The pane's newest three bars and the chart's newest bars come by two
// paths (the pane's last-bars buffer, the model's instant merge): at each
// frequency the newest agree, before and after a trade.
TEST_F(KChartPaneTest, TheLastBarsBufferAgreesWithTheChartAtEachFrequency) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CStockKey* key = pane->GetStockKey();
  int previous = 8;
  EXPECT_EQ(key->GetHistDataTypeCount(8), 1) << "the chart's bars are subscribed";
  for (int freq : {8, 9, 10, 2, 1}) {
    SCOPED_TRACE(freq);
    Edit(pane, [freq](CKChartModeData& d) { d.SetFreq(freq); });
    EXPECT_EQ(key->GetHistDataTypeCount(freq), 1);
    if (previous != freq) {
      EXPECT_EQ(key->GetHistDataTypeCount(previous), 0) << "the frequency left is dropped";
    }
    previous = freq;
    for (int step = 0; step < 2; step++) {
      if (step) {
        market_->GetClock().Advance(90 * 1000);
        market_->Step();
        SendTrade(pane, "2330.TW");
      }
      ASSERT_EQ(obj.GetFreq(), freq);
      ASSERT_EQ(pane->GetLastBarCount(), 3);
      const ZephHistData newest = pane->GetLastBars()[2];
      const ZephHistData& bar = *obj.GetBar(obj.GetDataCount() - 1);
      EXPECT_EQ(newest.close, bar.close) << step;
      EXPECT_EQ(newest.high, bar.high) << step;
      EXPECT_EQ(newest.low, bar.low) << step;
      EXPECT_EQ(newest.time, bar.time) << step;
      EXPECT_EQ(double(newest.volume), double(bar.volume)) << step;
      const ZephHistData older = pane->GetLastBars()[1];
      EXPECT_TRUE(older.date < newest.date || (older.date == newest.date && older.time < newest.time) ||
                  (freq == 1 && older.sequence < newest.sequence))
          << "oldest first, " << step;
    }
  }
}

}  // namespace

namespace {

// A subscribed history changed (kind 10): the chart's own frequency reloads
// the chart and the pane's last bars, another frequency's changes nothing.
// A data reset (1541) drops the key's history counts, asks again and reloads.
TEST_F(KChartPaneTest, HistoryChangesAndTheDataResetReloadOnlyTheirFrequency) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CStockKey* key = pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  const int count = obj.GetDataCount();
  const auto send10 = [&](int freq) {
    unsigned char rec[kVeltNotifySize] = {};
    std::strncpy(reinterpret_cast<char*>(rec), "2330.TW", 19);
    const uint16_t code = static_cast<uint16_t>(key->beta_From(freq));
    std::memcpy(rec + 20, &code, sizeof code);
    return pane->SendMessage(WM_DATA_NOTIFY, 10, reinterpret_cast<LPARAM>(rec));
  };
  std::shared_ptr<CTADataSeries> bars = obj.GetBarDataPtr();
  EXPECT_EQ(send10(kFreqWeek), 1) << "the key took it";
  EXPECT_EQ(obj.GetBarDataPtr(), bars) << "another frequency's history: no reload";
  EXPECT_EQ(send10(obj.GetFreq()), 1);
  // The reload is posted: a burst of notices is one load.
  Pump();
  EXPECT_NE(obj.GetBarDataPtr(), bars) << "reloaded";
  EXPECT_EQ(obj.GetDataCount(), count);
  EXPECT_EQ(pane->GetLastBarCount(), 3);

  bars = obj.GetBarDataPtr();
  ZephHistData* p = nullptr;
  key->GetNewHistData(kFreqDay, -1, 0, -1, 0, &p, TRUE, FALSE);  // the whole run: counted
  delete[] p;
  const int histCount = key->GetHistDataCount(kFreqDay);
  ASSERT_GT(histCount, 0);
  pane->SendMessage(WM_DATA_RESET, 0, 0);
  EXPECT_EQ(key->GetHistDataCount(kFreqDay), histCount) << "dropped and counted again";
  EXPECT_NE(obj.GetBarDataPtr(), bars) << "the chart reloaded";
  EXPECT_EQ(obj.GetDataCount(), count);
  EXPECT_EQ(pane->GetLastBarCount(), 3);
}

}  // namespace
