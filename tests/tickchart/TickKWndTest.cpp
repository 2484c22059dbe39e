// The small candlestick chart (kind 8) in a pane on the simulated market:
// bar slots and the empty ones at the right, the model's block of them
// scrolled, resized and following new trades, the frequency pop-up and
// commands, the drawing-tool area keys and the end-of-day notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <FrequencyUtility.h>

#include "../symbolwin/TickPaneFixture.h"
#include "ZeelTickKWnd.h"
#include "InspectorTool.h"
#include "KChartModeData.h"
#include "MsgVeltSim.h"
#include "OffscreenDC.h"
#include "PaneWnd.h"
#include "TAIndicator.h"
#include "TAObj.h"
#include "TickKWnd.h"
#include "TickModeData.h"
#include "TickPMSChartWnd.h"
#include "ToolMgr.h"

namespace {

TEST(TickKWndRules, SlotsRightGapAndLoadWindow) {
  // 350 pixels: 43.75 slots, rounded to 44; a tick frequency keeps 44/5 empty.
  EXPECT_EQ(CTickKWnd::GetBarCount(350), 44);
  EXPECT_EQ(CTickKWnd::GetBarCount(3), 1);
  EXPECT_EQ(CTickKWnd::GetBarCount(0), 1);
  EXPECT_EQ(CTickKWnd::RightGapFor(44, TRUE), 8);
  EXPECT_EQ(CTickKWnd::RightGapFor(44, FALSE), 2);
  EXPECT_EQ(CTickKWnd::RightGapFor(2, FALSE), 1);
  EXPECT_EQ(CTickKWnd::RightGapFor(0, TRUE), 0);
  struct Case {
    int v, first, last, p, n, count, start;
  } cases[] = {
      {44, 0, 43, 10, 20, 20, 0},    // fewer bars than slots
      {44, 58, 101, 10, 100, 42, 9},  // two empty slots past the last bar
      {44, 100, 143, 10, 500, 44, 9},
      {44, 3, 46, 2, 500, 44, 1},
  };
  for (const Case& c : cases) {
    int count = 0, start = 0;
    CTickKWnd::CalcLoadWindow(c.v, c.first, c.last, c.p, c.n, &count, &start);
    EXPECT_EQ(count, c.count) << c.first;
    EXPECT_EQ(start, c.start) << c.first;
  }
}

TEST(TickKWndRules, FrequencyCommandsRoundTrip) {
  for (UINT id = 8602; id <= 8615; id++)
    EXPECT_EQ(CFrequencyUtility::SwitchKChartPopupID(CFrequencyUtility::SwitchFrequencyType(id)), id) << id;
  EXPECT_EQ(CFrequencyUtility::SwitchKChartPopupID(14), 0u);
}

class TickKWndTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    market_->GetClock().SetStepped(velttest::Tw(20260114, 100000));
    market_->Step();
    RegisterTickVariantClasses();
  }
  CTickKWnd* OpenK(int freq, int cx = 900, int cy = 600) {
    Open("2330.TW", 1, CTickKWnd::kKind, cx, cy);
    if (CTickModeData* d = pane.GetTickModeData()) d->SetFreqType(freq);
    Run(600);
    Pump();
    CTickKWnd* w = Child<CTickKWnd>(CTickKWnd::kKind);
    if (w && pane.GetStockKey()) w->ReloadKChart(pane.GetStockKey(), freq);
    return w;
  }
  // The window's slots name the bars that exist: slot s is block record s - origin,
  // and the block holds the window's bars and their look-back, not every bar.
  // With a model of every bar, the first slot's bar is its bar of that number.
  static void ExpectSlotsOnTheBlock(CTickKWnd* w, const CTAObj* all) {
    const CTAObj* m = w->GetTAObj();
    const int v = w->GetVisibleBars();
    EXPECT_TRUE(m->IsFixedWindow());
    EXPECT_EQ(w->GetLastBar() - w->GetFirstBar() + 1, v);
    EXPECT_EQ(m->GetWindowSize(), v);
    EXPECT_EQ(m->GetBarOrigin() + m->GetFirst(), w->GetFirstBar());
    EXPECT_LE(m->GetDataCount(), m->GetFirst() + v);
    EXPECT_LT(m->GetFirst(), std::max(1, m->GetMaxIndicatorPeriod()));
    if (m->HoldsNewestBar() && m->GetInstantCount() > 0) {
      // The newest record is today's newest bar.
      const ZephHistData& newest = *m->GetBar(m->GetDataCount() - 1);
      const ZephHistData& today = *m->GetInstantBar(m->GetInstantCount() - 1);
      EXPECT_EQ(newest.date, today.date);
      if (CFrequencyUtility::IsMin(m->GetFreq())) {
        EXPECT_EQ(newest.time, today.time);
      }
    }
    if (!all) return;
    const ZephHistData* shown = m->GetBar(m->GetFirst());
    const ZephHistData* want = all->GetBar(w->GetFirstBar());
    ASSERT_TRUE(shown && want);
    EXPECT_EQ(shown->date, want->date);
  }
  // Every day bar that exists, as a model holding them all reads them.
  static std::unique_ptr<CTAObj> AllDays(CTickKWnd* w) {
    auto all = std::make_unique<CTAObj>();
    EXPECT_TRUE(all->LoadData(w->GetStockKey(), 8, 100000));
    EXPECT_EQ(all->GetDataCount(), w->GetTAObj()->GetExistingBarCount());
    return all;
  }
};

TEST_F(TickKWndTest, KindEightIsTheSmallCandlestickChart) {
  EXPECT_EQ(CTickChildClassTable::GetAt(8), RUNTIME_CLASS(CTickKWnd));
}

TEST_F(TickKWndTest, DayBarsFillTheSlotsAndEndTwoBeforeTheRightEdge) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  const int v = w->GetVisibleBars();
  EXPECT_EQ(v, CTickKWnd::GetBarCount(w->GetChartRect().Width()));
  const int n = w->GetTAObj()->GetExistingBarCount();
  ASSERT_GT(n, v) << "the market's history is longer than the window";
  EXPECT_EQ(w->GetRightGap(), 2);
  EXPECT_EQ(w->GetLastBar(), n + 1);
  EXPECT_EQ(w->GetFirstBar(), n + 2 - v);
  // The block: the look-back, then v - 2 bars up to the newest, and two empty slots.
  ExpectSlotsOnTheBlock(w, AllDays(w).get());
  EXPECT_LT(w->GetTAObj()->GetDataCount(), n) << "not every bar";
  EXPECT_EQ(w->GetTAObj()->GetDataCount() - w->GetTAObj()->GetFirst(), v - 2);
  EXPECT_TRUE(w->GetTAObj()->HoldsNewestBar());
  // The areas: the volume chart takes the lower quarter, the labels the right.
  const CRect chart = w->GetChartRect();
  EXPECT_EQ(w->GetAreaRect(0).bottom, chart.bottom - chart.Height() / 4);
  EXPECT_EQ(w->GetAreaRect(1).top, w->GetAreaRect(0).bottom);
  EXPECT_LT(chart.right, w->GetPriceLabelRect().left);
  EXPECT_GT(w->GetTimeAxisRect().top, chart.bottom - 1);
  // The bars end two slots and two pixels before the chart's right edge.
  EXPECT_EQ(w->GetBarsLeft(), std::max(0, static_cast<int>(chart.right - v * CTickKWnd::kSlot - chart.left - 2)));
}

TEST_F(TickKWndTest, MinuteBarsFollowNewTrades) {
  CTickKWnd* w = OpenK(3);  // 5 minutes
  ASSERT_TRUE(w && w->m_hWnd);
  ASSERT_EQ(w->GetRightGap(), 2);
  // One new bar fills an empty slot; four at once overrun them, and the
  // window jumps to the newest bar with its empty slots open again.
  struct Case {
    int time;
    const char* what;
  } cases[] = {{100500, "one bar"}, {102500, "four bars"}, {103000, "one more"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n0 = w->GetTAObj()->GetExistingBarCount();
    market_->GetClock().SetStepped(velttest::Tw(20260114, c.time));
    market_->Step();
    Run(600);
    Pump();
    const int n = w->GetTAObj()->GetExistingBarCount();
    EXPECT_GT(n, n0);
    EXPECT_GE(w->GetRightGap(), 0);
    EXPECT_EQ(w->GetLastBar(), n - 1 + w->GetRightGap());
    ExpectSlotsOnTheBlock(w, nullptr);
  }
}

// Scrolling moves the slots over the bars that exist; the block follows,
// reading the older bars past it, and the inspector stays on its bar.
TEST_F(TickKWndTest, ScrollingBackPastTheBlockReadsOlderBarsAndTheSlotsFollow) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  const std::unique_ptr<CTAObj> all = AllDays(w);
  const int n = w->GetTAObj()->GetExistingBarCount(), v = w->GetVisibleBars(), end = w->GetFirstBar();
  ASSERT_GT(n, 3 * v);
  struct Case {
    int by, first;
    const char* what;
  } cases[] = {
      {-v / 2, end - v / 2, "half a window: past the look-back the block held"},
      {-2 * v, end - v / 2 - 2 * v, "two windows further"},
      {-10 * n, 0, "stops at the oldest bar"},
      {3, 3, "forward from the oldest"},
      {10 * n, end, "back to the newest with its empty slots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int oldest = w->GetTAObj()->GetBar(0)->date;
    w->ScrollBars(c.by);
    EXPECT_EQ(w->GetFirstBar(), c.first);
    ExpectSlotsOnTheBlock(w, all.get());
    if (c.by < 0) {
      EXPECT_LT(w->GetTAObj()->GetBar(0)->date, oldest) << "older bars read";
    }
  }
  EXPECT_TRUE(w->GetTAObj()->HoldsNewestBar());
  EXPECT_EQ(w->GetLastBar(), n + 1);
  EXPECT_EQ(w->GetTAObj()->GetBar(w->GetTAObj()->GetDataCount() - 1)->date, all->GetBar(n - 1)->date);
}

// A new width takes the slots that fit it, the newest bars still in view
// with the empty slots after them.
TEST_F(TickKWndTest, AResizeKeepsTheNewestBarsInView) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CRect rc;
  w->GetClientRect(&rc);
  for (int freq : {8, 3}) {
    SCOPED_TRACE(freq);
    pane.GetTickModeData()->SetFreqType(freq);
    ASSERT_TRUE(w->ReloadKChart(w->GetStockKey(), freq));
    const std::unique_ptr<CTAObj> all = freq == 8 ? AllDays(w) : nullptr;
    const int n = w->GetTAObj()->GetExistingBarCount();
    // Wider (past the minute bars counted), narrower, and back.
    for (int cx : {rc.Width() + 333, rc.Width() / 3, rc.Width()}) {
      SCOPED_TRACE(cx);
      w->SetWindowPos(nullptr, 0, 0, cx, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      const int v = w->GetVisibleBars(), gap = w->GetRightGap();
      EXPECT_EQ(v, CTickKWnd::GetBarCount(w->GetChartRect().Width()));
      EXPECT_EQ(gap, CTickKWnd::RightGapFor(v, FALSE));
      EXPECT_EQ(w->GetLastBar(), n < v ? v - 1 : n - 1 + gap);
      ExpectSlotsOnTheBlock(w, all.get());
      const CTAObj* m = w->GetTAObj();
      EXPECT_EQ(m->GetExistingBarCount(), n);
      EXPECT_TRUE(m->HoldsNewestBar());
      EXPECT_EQ(m->GetDataCount() - m->GetFirst(), n < v ? n : v - gap) << "the window's bars up to the newest";
    }
  }
}

// A trade that only moves the newest day bar repaints its slot and the titles in both charts, and keeps the slot
// for the next one.
TEST_F(TickKWndTest, ANewTradeRepaintsTheNewestBarsSlotOfEachChart) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  w->UpdateWindow();
  const int n = w->GetTAObj()->GetExistingBarCount();
  ASSERT_GT(n, 0);
  for (int i = 0; i < 2; i++) {
    // The newest bar's slot among the bars that exist is its record's in the block.
    const CRect r = w->GetChartRect(i), area = w->GetAreaRect(i);
    const int x = CTAObj::MapBarToX(CTAObj::GetPlotRect(w->GetTAObj()->GetBarsRect(area, w->GetBarsLeft()), 0), n - 1,
                                    w->GetFirstBar(), w->GetLastBar());
    EXPECT_EQ(r.top, area.top);
    EXPECT_EQ(r.bottom, area.bottom);
    EXPECT_TRUE(r.left < x && x < r.right) << "chart " << i;
    EXPECT_LE(r.Width(), CTickKWnd::kSlot + 2) << "one slot, not the chart";
    EXPECT_TRUE(w->GetLastBarRect(i).IsRectEmpty()) << "nothing repainted for a tick yet";
    // The model's title rows, which show the newest bar's values: the volume's
    // line at the top of its chart; no overlays, so no main title.
    const CRect title = w->GetTitleRect(i);
    EXPECT_EQ(title, w->GetTAObj()->GetTitleRect(i)) << "chart " << i;
    if (i == 0) {
      EXPECT_TRUE(title.IsRectEmpty());
    } else {
      EXPECT_EQ(title.TopLeft(), area.TopLeft() + CPoint(2, 2));
      EXPECT_GT(title.Width(), 10);
      EXPECT_GT(title.Height(), 3);
      EXPECT_LT(title.Height(), area.Height());
    }
  }
  // The trade moves the newest candle in the block the model holds: no reload, the slots stay.
  const CTAObj* m = w->GetTAObj();
  const CTADataSeries* block = m->GetBarDataPtr().get();
  const int first = w->GetFirstBar(), newest = m->GetDataCount() - 1;
  const ZephHistData was = *m->GetBar(newest);
  market_->GetClock().SetStepped(velttest::Tw(20260114, 100100));
  market_->Step();
  Run(600);
  Pump();
  ASSERT_EQ(m->GetExistingBarCount(), n) << "the same day's bar";
  EXPECT_EQ(m->GetBarDataPtr().get(), block);
  EXPECT_EQ(m->GetDataCount() - 1, newest);
  EXPECT_EQ(w->GetFirstBar(), first);
  const ZephHistData now = *m->GetBar(newest);
  ASSERT_GT(m->GetInstantCount(), 0);
  EXPECT_EQ(now.close, m->GetInstantBar(m->GetInstantCount() - 1)->close);
  EXPECT_GT(now.volume, was.volume) << "the minute's trades";
  for (int i = 0; i < 2; i++) EXPECT_EQ(w->GetLastBarRect(i), w->GetChartRect(i)) << "chart " << i;
  // Without bars there is no slot to repaint.
  CTickKWnd bare;
  EXPECT_TRUE(bare.GetChartRect(0).IsRectEmpty());
}

TEST_F(TickKWndTest, TheModelPlacesTheWindowsSlotsAndAnswersWhatANewTickAdded) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CTAObj* m = w->GetTAObj();
  CStockKey* key = w->GetStockKey();
  // A tick pane's settings name no indicators: the volume alone, whose look-back loads the window.
  EXPECT_EQ(m->GetMainIndicatorCount(), 0);
  ASSERT_EQ(m->GetSubIndicatorID(0), 2001);
  EXPECT_EQ(m->GetMaxIndicatorPeriod(), m->GetSubIndicator(0)->GetMaxPeriod());
  EXPECT_EQ(m->GetBarOrigin() + m->GetFirst(), w->GetFirstBar());
  EXPECT_EQ(m->GetWindowSize(), w->GetVisibleBars());
  CRect bars;
  m->GetBarsArea(&bars);
  const CRect area = w->GetAreaRect(0);
  EXPECT_EQ(bars, CRect(area.left + w->GetBarsLeft() - 1, area.top,
                        area.left + w->GetBarsLeft() - 1 + w->GetVisibleBars() * CTickKWnd::kSlot + 2, area.bottom));
  // The range the window compares against is the model's, which the drawn chart uses.
  double hi = 0, lo = 0, phi = 0, plo = 0;
  ASSERT_TRUE(m->GetMainRange(&hi, &lo));
  ASSERT_TRUE(m->CalcPriceRange(&phi, &plo));
  EXPECT_EQ(hi, phi);
  EXPECT_EQ(lo, plo);
  int format = -1;
  EXPECT_TRUE(m->GetSubRange(0, &hi, &lo, &format));
  EXPECT_GE(format, 0);
  EXPECT_FALSE(m->GetSubRange(1, &hi, &lo, &format)) << "no second sub chart";
  // Nothing new since the reload: -1, and the window stays.
  EXPECT_FALSE(m->UpdateLive(key));
  // Without a key the block is refused and the model keeps its own.
  const int first = m->GetFirst(), n = m->GetDataCount();
  EXPECT_FALSE(m->ReloadData(nullptr, w->GetVisibleBars(), 1, 0, -5, FALSE));
  EXPECT_EQ(m->GetFirst(), first);
  EXPECT_EQ(m->GetDataCount(), n);
  EXPECT_FALSE(m->LayoutBars(CRect(), 0, CTickKWnd::kSlot));
}

TEST_F(TickKWndTest, KChartSettingsGiveTheModelTheirOverlaysAndSubCharts) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CKChartModeData settings;
  CTAObj model;
  model.SetModeData(&settings);
  ASSERT_TRUE(model.LoadData(w->GetStockKey(), 8, 200));
  EXPECT_FALSE(model.SetupIndicators(nullptr));
  ASSERT_TRUE(model.SetupIndicators(w->GetStockKey()));
  EXPECT_GT(model.GetMainIndicatorCount(), 0) << "the settings' moving averages";
  EXPECT_GT(model.GetSubChartCount(), 0);
  EXPECT_GE(model.GetMaxIndicatorPeriod(), 20);
}

// A trade on the newest bar: the model's live update brings every
// indicator's newest value up once, and the window's step that follows does
// not compute them again (the window did not move).
TEST_F(TickKWndTest, ATradeComputesEachIndicatorOnce) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CTAObj* m = w->GetTAObj();
  // Volume, and on-balance volume whose line follows the last shown bar.
  m->SetSubIndicators({2001, 2002});
  ASSERT_TRUE(m->GetSubIndicator(1) && m->GetSubIndicator(1)->DependsOnStartIndex());
  const int n = m->GetDataCount(), first = w->GetFirstBar();
  const int full = m->GetFullPassCount(), instant = m->GetInstantPassCount();
  market_->GetClock().SetStepped(velttest::Tw(20260114, 100100));
  market_->Step();
  Run(600);
  Pump();
  ASSERT_EQ(m->GetDataCount(), n) << "the same day's bar";
  ASSERT_EQ(w->GetFirstBar(), first);
  const int passes = m->GetInstantPassCount() - instant;
  EXPECT_GT(passes, 0) << "the trades reached the chart";
  EXPECT_EQ(passes % 2, 0) << "both indicators, once per update";
  EXPECT_EQ(m->GetFullPassCount(), full) << "no second, full pass";
}

// The model's indicator passes: each indicator once per pass, the instant
// pass giving the full one's values, nothing for a start below the lower
// bound, and no values once the bars are gone.
TEST_F(TickKWndTest, ThePassesComputeEachIndicatorAndRefuseAStartBelowTheLowerBound) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CStockKey* key = w->GetStockKey();
  CTAObj model;
  ASSERT_TRUE(model.LoadData(key, 8, 200));
  model.SetBarWindow(model.GetDataCount() - 40, 40);
  model.SetMainIndicators({3001, 3002}, {});
  model.SetSubIndicators({2001, 2002});
  const int n = model.GetDataCount();
  const int full = model.GetFullPassCount(), instant = model.GetInstantPassCount();
  EXPECT_TRUE(model.CalcMainChartTA(key, 0, 0));
  EXPECT_TRUE(model.CalcSubChartTA(key, 0, 0));
  EXPECT_EQ(model.GetFullPassCount(), full + 4);
  const double obv = model.GetSubIndicator(1)->GetValue(n - 1, 0);
  const double ma = model.GetMainIndicator(0)->GetValue(n - 1, 0);
  EXPECT_TRUE(model.CalcMainChartTAInstant(key, 0, 0, 0));
  EXPECT_TRUE(model.CalcSubChartTAInstant(key, 0, 0, 0));
  EXPECT_EQ(model.GetInstantPassCount(), instant + 4);
  EXPECT_EQ(model.GetFullPassCount(), full + 4);
  EXPECT_DOUBLE_EQ(model.GetSubIndicator(1)->GetValue(n - 1, 0), obv);
  EXPECT_DOUBLE_EQ(model.GetMainIndicator(0)->GetValue(n - 1, 0), ma);
  EXPECT_FALSE(model.CalcMainChartTA(key, 5, 4));
  EXPECT_FALSE(model.CalcSubChartTAInstant(key, 5, 4, 0));
  EXPECT_EQ(model.GetFullPassCount() + model.GetInstantPassCount(), full + instant + 8) << "nothing computed";
  model.Clear();
  EXPECT_EQ(model.GetSubIndicator(0)->GetOutputBarCount(), 0) << "no bars, no values";
  EXPECT_FALSE(model.CalcSubChartTA(key, 0, 0));
}

// The model's layout steps the small chart's drawing reads: the time grid of
// the charts, the level-based time-axis labels and the overlays' title rows.
TEST_F(TickKWndTest, TheTimeGridMarksYearsThenMonthsClearOfEachOther) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CTAObj model;
  ASSERT_TRUE(model.LoadData(w->GetStockKey(), 8, 300));
  const int n = model.GetDataCount();
  ASSERT_GT(n, 250);
  model.SetBarWindow(0, n);
  CClientDC dc(w);
  CFont* font = w->GetRoleFont(1, FALSE);
  const CRect plot(0, 0, 4 * n, 100);
  model.CalcTimeGrid(&dc, plot, 8, 0, n - 1, n, font);
  const auto& xs = model.GetGridX();
  const auto& texts = model.GetGridTexts();
  ASSERT_EQ(xs.size(), texts.size());
  ASSERT_GE(xs.size(), 4u);
  // The year pass first: the first bar's year and month, then each new year's.
  const ZephHistData& b0 = *model.GetBar(0);
  CString first;
  first.Format("%d/%02d", b0.date / 10000, b0.date / 100 % 100);
  EXPECT_EQ(texts[0], first);
  EXPECT_EQ(xs[0], CTAObj::MapBarToX(plot, 0, 0, n - 1));
  dc.SelectObject(font);
  const int w99 = dc.GetTextExtent("99", 2).cx;
  std::vector<CRect> placed;
  bool months = false;
  for (size_t i = 0; i < xs.size(); i++) {
    const CRect r(xs[i], plot.top, xs[i] + w99 + dc.GetTextExtent(texts[i]).cx, plot.bottom);
    EXPECT_LE(r.right, plot.right) << texts[i];
    EXPECT_TRUE(CTAObj::IsFreeLabelRect(r, placed)) << texts[i] << " overlaps an earlier mark";
    placed.push_back(r);
    months = months || texts[i].GetLength() == 5;  // "MM/DD"
  }
  EXPECT_TRUE(months) << "month marks between the year marks";
  // Monthly bars: year marks alone; an unknown frequency: none; too narrow: none.
  model.CalcTimeGrid(&dc, plot, 10, 0, n - 1, n, font);
  for (const CString& t : model.GetGridTexts()) EXPECT_NE(t.GetLength(), 5) << t;
  model.CalcTimeGrid(&dc, plot, 14, 0, n - 1, n, font);
  EXPECT_TRUE(model.GetGridX().empty());
  model.CalcTimeGrid(&dc, CRect(0, 0, w99, 100), 8, 0, n - 1, n, font);
  EXPECT_TRUE(model.GetGridX().empty());
}

TEST_F(TickKWndTest, TimeLabelsStayInsideAShortAxisRow) {
  // The K chart's axis row is a little over one text line high, with the scroll bar below it:
  // labels set below their marks would fall under the bar.
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CTAObj model;
  ASSERT_TRUE(model.LoadData(w->GetStockKey(), 8, 300));
  const int n = model.GetDataCount();
  ASSERT_GT(n, 100);
  model.SetBarWindow(0, n);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(4 * n, 80, TRUE);
  ASSERT_NE(pDC, nullptr);
  CFont* font = w->GetRoleFont(1, FALSE);
  CFont* pOld = pDC->SelectObject(font);
  const int t = pDC->GetTextExtent("9", 1).cy;
  pDC->SelectObject(pOld);
  const CRect plot(0, 0, 4 * n, 20);
  model.CalcTimeGrid(pDC, plot, 8, 0, n - 1, n, font);
  ASSERT_FALSE(model.GetGridTexts().empty());
  struct Case {
    int height;
    const char* what;
  } cases[] = {{t + 3, "a short row"}, {2 * t + 4, "a row with room for mark and text"}};
  for (const Case& c : cases) {
    pDC->FillSolidRect(0, 0, 4 * n, 80, RGB(0, 0, 0));
    const CRect axis(0, 20, 4 * n, 20 + c.height);
    model.DrawTimeAxis(pDC, axis, 0, 0, n - 1, RGB(255, 255, 255), font);
    int inside = 0, below = 0;
    for (int y = axis.top; y < 80; y++)
      for (int x = 0; x < 4 * n; x++)
        if (pDC->GetPixel(x, y) != RGB(0, 0, 0)) (y < axis.bottom ? inside : below)++;
    EXPECT_GT(inside, 50) << c.what;
    EXPECT_EQ(below, 0) << c.what;
  }
}

TEST_F(TickKWndTest, MinuteLabelsMarkTheDayChangeInFull) {
  CTickKWnd* w = OpenK(2, 1400);  // one minute, yesterday's close in view
  ASSERT_TRUE(w && w->m_hWnd);
  CTAObj* m = w->GetTAObj();
  ASSERT_GE(m->GetTimeLabelLevel(), 0) << "the reload chose a level";
  const auto& labels = m->GetTimeLabels();
  ASSERT_GE(labels.size(), 3u);
  CClientDC dc(w);
  dc.SelectObject(w->GetRoleFont(1, FALSE));
  const int w9 = dc.GetTextExtent("9", 1).cx;
  int days = 0;
  for (size_t i = 0; i < labels.size(); i++) {
    EXPECT_LE(labels[i].x + dc.GetTextExtent(labels[i].text).cx, w->GetTimeAxisRect().right) << labels[i].text;
    if (i > 0) {
      EXPECT_LT(labels[i - 1].x + w9 + dc.GetTextExtent(labels[i - 1].text).cx, labels[i].x) << labels[i].text;
    }
    // A day mark (and the first label) carries the date before the clock time.
    const bool full = labels[i].text.Find("  ") > 0;
    EXPECT_EQ(full, labels[i].bDay || i == 0) << labels[i].text;
    days += labels[i].bDay;
  }
  EXPECT_GE(days, 2) << "yesterday's and today's first bars";
  // The label texts by level.
  ZephHistData bar{};
  bar.date = 20260114;
  bar.time = 93000;
  EXPECT_EQ(CTAObj::FormatTimeLabel(bar, FALSE, 0), "2026/01");
  EXPECT_EQ(CTAObj::FormatTimeLabel(bar, FALSE, 1), "1/14");
  EXPECT_EQ(CTAObj::FormatTimeLabel(bar, FALSE, 3), "09:30");
  EXPECT_EQ(CTAObj::FormatTimeLabel(bar, TRUE, 6), "1/14  09:30");
  EXPECT_EQ(CTAObj::FormatTimeLabel(bar, TRUE, 7), "");
  // A new trade keeps the level the reload chose.
  const int level = m->GetTimeLabelLevel();
  market_->GetClock().SetStepped(velttest::Tw(20260114, 100100));
  market_->Step();
  Run(600);
  Pump();
  EXPECT_EQ(m->GetTimeLabelLevel(), level);
}

TEST_F(TickKWndTest, ThreeAveragesShareTheFirstTitleRowAndAChannelOpensTheNext) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CTAObj model;
  CStockKey* key = w->GetStockKey();
  ASSERT_TRUE(model.LoadData(key, 8, 200));
  CClientDC dc(w);
  CFont* font = w->GetRoleFont(1, FALSE);
  const CRect chart(10, 20, 800, 300);
  CRect averages, all;
  model.SetMainIndicators({3001, 3002, 3003}, {});
  ASSERT_EQ(model.GetMainIndicatorCount(), 3);
  ASSERT_TRUE(model.CalcMainTitleRect(&dc, key, nullptr, chart, 2, 1, &averages, font));
  model.SetMainIndicators({3001, 3002, 3003, 3007}, {});
  ASSERT_TRUE(model.CalcMainTitleRect(&dc, key, nullptr, chart, 2, 1, &all, font));
  EXPECT_EQ(all, model.GetTitleRect(0));
  dc.SelectObject(font);
  const int h = dc.GetTextExtent("9", 1).cy;
  // The averages: one row from the chart's corner, two pixels in.
  EXPECT_EQ(averages.TopLeft(), chart.TopLeft() + CPoint(2, 2));
  EXPECT_EQ(averages.Height(), h);
  EXPECT_GT(averages.Width(), 3 * dc.GetTextExtent(model.GetMainIndicator(0)->GetTitle(&model)).cx);
  // The channel: the next row, H + 2 lower.
  EXPECT_EQ(all.bottom, chart.top + 2 + (h + 2) + h);
  EXPECT_EQ(all.left, averages.left);
  // A sub chart number without an indicator gives an empty title; none without fonts.
  CRect sub(1, 1, 2, 2);
  EXPECT_TRUE(model.CalcSubChartTATitleRect(&dc, key, nullptr, chart, 6, 2, 1, &sub, font, font));
  EXPECT_TRUE(sub.IsRectEmpty());
  EXPECT_FALSE(model.CalcSubChartTATitleRect(&dc, key, nullptr, chart, 1, 2, 1, &sub, nullptr, font));
}

TEST_F(TickKWndTest, ThePopupHasNoTickEntryNorAdjustedOnesWithoutAdjustedHistory) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CMenu menu;
  CMenu* popup = w->BuildFreqPopup(&menu);
  ASSERT_TRUE(popup);
  const BOOL adjusted = pane.GetStockKey()->IsAdjustDataAvailable();
  EXPECT_EQ(popup->GetMenuState(8602, MF_BYCOMMAND), static_cast<UINT>(-1));
  for (UINT id : {8613u, 8614u, 8615u})
    EXPECT_EQ(popup->GetMenuState(id, MF_BYCOMMAND) != static_cast<UINT>(-1), adjusted) << id;
  EXPECT_TRUE(popup->GetMenuState(8610, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(popup->GetMenuState(8611, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(TickKWndTest, AFrequencyCommandReloadsAndTheSameOneChangesNothing) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  const ZephHistData lastDay = *w->GetTAObj()->GetBar(w->GetTAObj()->GetDataCount() - 1);
  w->SendMessage(WM_COMMAND, 8611);  // week
  EXPECT_EQ(pane.GetTickModeData()->GetFreqType(), 9);
  EXPECT_EQ(w->GetTAObj()->GetFreq(), 9);
  const ZephHistData lastWeek = *w->GetTAObj()->GetBar(w->GetTAObj()->GetDataCount() - 1);
  EXPECT_GE(lastWeek.volume, lastDay.volume);
  const int first = w->GetFirstBar();
  w->SendMessage(WM_COMMAND, 8611);
  EXPECT_EQ(w->GetTAObj()->GetFreq(), 9);
  EXPECT_EQ(w->GetFirstBar(), first);
  // A saved page with the frequency keeps it.
  CTickModeData copy;
  copy.CopyFrom(*pane.GetTickModeData());
  EXPECT_EQ(copy.GetFreqType(), 9);
}

// The compact windows' K chart in a tick pane: the pane's key and settings,
// no tools, no held-back repaint; a frequency command switches only to
// another frequency.
TEST_F(TickKWndTest, TheCompactKChartTakesNoToolsAndSwitchesOnlyToAnotherFrequency) {
  ASSERT_TRUE(OpenK(8));
  CZeelTickKWnd k;
  ASSERT_TRUE(k.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &pane, 7777));
  EXPECT_EQ(k.GetStockKey(), pane.GetStockKey());
  EXPECT_FALSE(k.CanUseTool(1));
  EXPECT_FALSE(k.UsesDrawingTools());
  EXPECT_EQ(k.GetPageSplitState(), 0);
  k.OnSymbolChange();
  ASSERT_GT(k.GetTAObj()->GetDataCount(), 0);
  EXPECT_EQ(k.GetTAObj()->GetFreq(), 8);
  EXPECT_FALSE(k.SwitchFrequency(CFrequencyUtility::SwitchKChartPopupID(8))) << "the day bars are in effect";
  k.SendMessage(WM_COMMAND, 8611);  // week
  EXPECT_EQ(pane.GetTickModeData()->GetFreqType(), 9);
  EXPECT_EQ(k.GetTAObj()->GetFreq(), 9);
  k.DestroyWindow();
}

TEST_F(TickKWndTest, AreaKeys) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CString key;
  ASSERT_TRUE(w->GetAreaKeyText(1, key));
  EXPECT_EQ(key, "2001,5,10,2,1");
  EXPECT_EQ(w->ParseAreaKeyText(key, 1), 1);
  w->TrimAreaKeyText(key);
  EXPECT_EQ(key, "2001,5,10,2");
  ASSERT_TRUE(w->GetAreaKeyText(0, key));
  EXPECT_EQ(key, "2");
  EXPECT_EQ(w->ParseAreaKeyText("2", 1), 0);
  EXPECT_EQ(w->ParseAreaKeyText("1,2,3", 1), 0);
  w->TrimAreaKeyText(key);
  EXPECT_EQ(key, "2");
  const CRect main = w->GetAreaRect(0), sub = w->GetAreaRect(1);
  EXPECT_EQ(w->HitTestArea(main.CenterPoint()), 0);
  EXPECT_EQ(w->HitTestArea(sub.CenterPoint()), 1);
  EXPECT_EQ(w->HitTestArea(CPoint(w->GetPriceLabelRect().right - 1, main.top + 5)), -1);
}

TEST_F(TickKWndTest, PaintsCandlesAndVolumeColumns) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  CRect rc;
  w->GetClientRect(&rc);
  CDC mem;
  CClientDC screen(w);
  mem.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
  CBitmap* old = mem.SelectObject(&bmp);
  w->DrawTo(&mem, 1);
  // Inside each area some pixels differ from the chart's background.
  const COLORREF bg = mem.GetPixel(w->GetAreaRect(0).left + 3, w->GetAreaRect(0).top + 3);
  for (int a = 0; a < 2; a++) {
    const CRect area = w->GetAreaRect(a);
    int other = 0;
    for (int x = area.left + 10; x < area.right - 2; x += 2)
      for (int y = area.top + 2; y < area.bottom - 2; y += 2) other += mem.GetPixel(x, y) != bg;
    EXPECT_GT(other, 20) << "area " << a;
  }
  mem.SelectObject(old);
}

// The data inspector (tool 13) on the small chart: a click makes it the
// pane's tool target; the cursor's bar, rows, labels and status are the chart
// model's; a frequency change keeps the tool on the newest bar; hiding the
// chart lets the tool go.
class TickKWndToolsTest : public TickKWndTest {
 protected:
  void SetUp() override {
    TickKWndTest::SetUp();
    saved = GetPaneHooks();
    GetPaneHooks().fnMainToolMgr = [this](CWnd*) { return &tools; };
    RegisterInspectorTool(tools);
  }
  void TearDown() override {
    TickKWndTest::TearDown();
    GetPaneHooks() = saved;
  }
  CInspectorTool* Tool() { return dynamic_cast<CInspectorTool*>(tools.GetTool(13).get()); }
  CToolMgr tools;
  PaneHooks saved;
};

TEST_F(TickKWndToolsTest, AClickTakesTheInspectorAndTheCursorReadsTheModelsBars) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  w->UpdateWindow();
  tools.SetActiveTool(13);
  const CRect main = w->GetAreaRect(0), sub = w->GetAreaRect(1);
  const CPoint at(main.left + main.Width() / 2, main.top + main.Height() / 2);
  w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(pane.GetToolHostWnd(), w);
  ASSERT_EQ(Tool()->GetPane(), w);
  EXPECT_EQ(Tool()->GetArea(), 0);

  // The point is the bar under the click, back on the screen within its slot.
  const CChartPoint pt = Tool()->GetPoint();
  const ZephHistData* bar = w->GetTAObj()->GetBar(pt.nTickIndex);
  ASSERT_TRUE(bar);
  EXPECT_EQ(pt.nDate, bar->date);
  EXPECT_TRUE(w->GetTAObj()->IsBarShown(pt.nTickIndex));
  CChartPoint copy = pt;
  POINT back = {0, 0};
  ASSERT_TRUE(w->ChartToScreen(0, &copy, &back));
  EXPECT_LE(std::abs(back.x - at.x), CTickKWnd::kSlot / 2 + 1);
  EXPECT_LE(std::abs(back.y - at.y), 1);

  // Rows, status and labels are the model's for that bar.
  EXPECT_FALSE(Tool()->GetRows().empty());
  EXPECT_EQ(Tool()->GetStatusText(), w->GetTAObj()->GetBarTipText(w->GetStockKey(), pt.nTickIndex));
  CString value, date;
  ASSERT_TRUE(w->GetTAObj()->GetCursorLabelTexts(0, pt.nTickIndex, pt.dValue, &value, &date));
  EXPECT_TRUE(w->GetValueLabel().IsWindowVisible());
  EXPECT_TRUE(w->GetTimeLabel().IsWindowVisible());
  EXPECT_EQ(w->GetValueLabel().GetLabelText(), value);
  EXPECT_EQ(w->GetTimeLabel().GetLabelText(), date);
  CRect label;
  w->GetTimeLabel().GetWindowRect(&label);
  w->ScreenToClient(&label);
  EXPECT_LE(label.right, w->GetPriceLabelRect().right);
  EXPECT_EQ(label.top, w->GetTimeAxisRect().top);

  // Over the volume chart: area 1, the bar's rows and the volume's.
  const size_t mainRows = Tool()->GetRows().size();
  w->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, sub.top + sub.Height() / 2));
  EXPECT_EQ(Tool()->GetArea(), 1);
  EXPECT_GT(Tool()->GetRows().size(), mainRows);

  // Arrows stay on the shown bars: from the first one left changes nothing.
  const int first = w->GetTAObj()->GetVisibleEdgeBar(FALSE);
  CChartPoint from, to;
  ASSERT_TRUE(w->GetTAObj()->FillChartPoint(0, first, w->GetTAObj()->GetBar(first)->close, &from));
  int area = 0;
  BYTE down = 0, up = 0;
  EXPECT_FALSE(w->MovePoint(0, &from, &to, -1, 0, &area, &down, &up));
  EXPECT_EQ(to.nTickIndex, first);
  EXPECT_TRUE(w->MovePoint(0, &from, &to, 1, 0, &area, &down, &up));
  EXPECT_EQ(to.nTickIndex, first + 1);
  EXPECT_EQ(to.dValue, w->GetTAObj()->GetBar(first + 1)->close);
  tools.SetActiveTool(0);
}

TEST_F(TickKWndToolsTest, AFrequencyChangeKeepsTheInspectorOnTheNewestBarAndHidingLetsItGo) {
  CTickKWnd* w = OpenK(8);
  ASSERT_TRUE(w && w->m_hWnd);
  w->UpdateWindow();
  tools.SetActiveTool(13);
  const CRect main = w->GetAreaRect(0);
  w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(main.CenterPoint().x, main.CenterPoint().y));
  ASSERT_TRUE(tools.IsActiveToolHost(w));
  w->SendMessage(WM_COMMAND, 8611);  // week
  ASSERT_EQ(w->GetTAObj()->GetFreq(), 9);
  EXPECT_TRUE(tools.IsActiveToolHost(w)) << "taken along to the new bars";
  const int last = w->GetTAObj()->GetVisibleEdgeBar(TRUE);
  ASSERT_GE(last, 0);
  EXPECT_EQ(Tool()->GetPoint().nTickIndex, last);
  EXPECT_EQ(Tool()->GetPoint().nDate, w->GetTAObj()->GetBar(last)->date);
  EXPECT_TRUE(w->HasInspectValue());
  // The frequency already set only cancels the tool.
  w->SendMessage(WM_COMMAND, 8611);
  EXPECT_FALSE(tools.IsActiveToolHost(w));
  EXPECT_EQ(w->GetTAObj()->GetFreq(), 9);

  w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(main.CenterPoint().x, main.CenterPoint().y));
  ASSERT_TRUE(tools.IsActiveToolHost(w));
  ASSERT_TRUE(w->GetValueLabel().IsWindowVisible());
  w->ShowWindow(SW_HIDE);
  EXPECT_FALSE(tools.IsActiveToolHost(w));
  EXPECT_FALSE(w->GetValueLabel().IsWindowVisible());
  EXPECT_FALSE(w->GetTimeLabel().IsWindowVisible());
  tools.SetActiveTool(0);
}

// An end-of-day symbol at a minute frequency shows the notice: no tools, moves ignored.
TEST_F(TickKWndToolsTest, TheNoticeTakesNoToolsAndIgnoresMoves) {
  CTickKWnd* w = OpenK(3);
  ASSERT_TRUE(w && w->m_hWnd);
  if (w->CanShowKChart()) {
    // The day is still trading at 10:00: the notice needs the day over.
    market_->GetClock().SetStepped(velttest::Tw(20260114, 150000));
    market_->Step();
    Run(10);
    Pump();
  }
  ASSERT_FALSE(w->CanShowKChart());
  tools.SetActiveTool(13);
  EXPECT_FALSE(w->CanUseTool(13));
  EXPECT_FALSE(w->HasToolData());
  const CRect main = w->GetAreaRect(0);
  const LPARAM at = MAKELPARAM(main.CenterPoint().x, main.CenterPoint().y);
  w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  w->SendMessage(WM_MOUSEMOVE, 0, at);
  EXPECT_FALSE(tools.IsActiveToolHost(w));
  EXPECT_NE(Tool()->GetPane(), w);
  EXPECT_FALSE(w->GetValueLabel().IsWindowVisible());
  tools.SetActiveTool(0);
}

}  // namespace
