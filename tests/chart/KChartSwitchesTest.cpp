// The K chart's run-time display switches (scheme 1's Ctrl+F10, Ctrl+D, F3,
// Ctrl+M and typed code 29), the moving averages' deduction markers, the
// cursor reset after a data change, a font change while a pane is
// maximized, older bars read when the view steps back past the held ones, the value
// range of the bars shown after the block moved back and forth,
// and the sub charts' indicator series subscribed with the quote cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "FontMgr2.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "SysParam.h"
#include "TAIndicator.h"
#include "zwin/Messages.h"

namespace {

class KChartSwitchesTest : public kcharttest::KChartPaneFixture {
 protected:
  void TearDown() override {
    zwin::SetKeyState(VK_CONTROL, 0);
    g_pSysParam = saved_;
    KChartPaneFixture::TearDown();
  }
  CTAChartWnd* Open(const char* symbol, CKChartPaneWnd** ppPane) {
    *ppPane = OpenChart(symbol);
    return *ppPane ? dynamic_cast<CTAChartWnd*>((*ppPane)->GetChartWnd()) : nullptr;
  }
  void Scheme(int n) {
    params_.SetKeyBoardType(n);
    g_pSysParam = &params_;
  }
  static std::vector<UINT> Posted(CWnd* pane) {
    std::vector<UINT> ids;
    MSG msg;
    while (::PeekMessage(&msg, pane->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(LOWORD(msg.wParam));
    return ids;
  }
  // The main chart's plot as the chart lays it out (less the slots' reserve width).
  static CRect MainPlot(CTAChartWnd* chart) {
    CRect main;
    chart->GetPaneRect(0, &main);
    return CTAObj::GetPlotRect(main, chart->GetReserveWidth());
  }
  // Applies a copy of the pane's settings changed by edit, as the sheet's OK does.
  static void Edit(CKChartPaneWnd* pane, const std::function<void(CKChartModeData&)>& edit) {
    CKChartModeData copy;
    copy = *pane->GetKChartModeData();
    edit(copy);
    pane->ApplyModeData(&copy);
  }
  CSysParam params_;
  CSysParam* saved_ = g_pSysParam;
};

TEST_F(KChartSwitchesTest, SchemeOneKeysFlipTheRunTimeSwitches) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  // A page opens with all four on.
  const BOOL defaults[] = {TRUE, TRUE, TRUE, TRUE};
  for (int i = 0; i < CKChartModeData::kRunSwitches; i++) EXPECT_EQ(data->GetRunSwitch(i), defaults[i]) << i;
  EXPECT_FALSE(data->GetRunSwitch(-1));
  EXPECT_FALSE(data->GetRunSwitch(CKChartModeData::kRunSwitches));
  Posted(pane);

  struct Case {
    int scheme;
    bool ctrl;
    UINT key;
    int flipped;  // -1: none
  } cases[] = {
      {1, true, 'D', CKChartModeData::kDeductionMarks}, {1, true, 'M', CKChartModeData::kMAValueLabels},
      {1, false, VK_F3, CKChartModeData::kValueLabels}, {0, false, VK_F3, -1},
      {0, true, 'D', -1},                               {1, false, 'D', -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " key " << c.key << " ctrl " << c.ctrl);
    Scheme(c.scheme);
    zwin::SetKeyState(VK_CONTROL, c.ctrl ? 0x80 : 0);
    BOOL before[CKChartModeData::kRunSwitches];
    for (int i = 0; i < CKChartModeData::kRunSwitches; i++) before[i] = data->GetRunSwitch(i);
    pane->HandleKey(c.key, 1, 0);
    for (int i = 0; i < CKChartModeData::kRunSwitches; i++)
      EXPECT_EQ(data->GetRunSwitch(i), i == c.flipped ? !before[i] : before[i]) << "switch " << i;
    EXPECT_EQ(Posted(pane), std::vector<UINT>{});
  }
  zwin::SetKeyState(VK_CONTROL, 0);

  // Typed code 29 is F3's, in scheme 1 only.
  Scheme(0);
  EXPECT_FALSE(pane->RunTypedCode(29));
  Scheme(1);
  const BOOL labels = data->GetRunSwitch(CKChartModeData::kValueLabels);
  EXPECT_TRUE(pane->RunTypedCode(29));
  EXPECT_NE(data->GetRunSwitch(CKChartModeData::kValueLabels), labels);

  // Ctrl+F10: the value axis goes, the charts take its column and the zoom is reset.
  CRect client, main;
  chart->GetClientRect(&client);
  chart->GetPaneRect(0, &main);
  ASSERT_LT(main.right, client.right);
  zwin::SetKeyState(VK_CONTROL, 0x80);
  EXPECT_TRUE(pane->HandleKey(VK_F10, 1, 0));
  EXPECT_FALSE(data->GetRunSwitch(CKChartModeData::kValueAxis));
  chart->GetPaneRect(0, &main);
  chart->GetClientRect(&client);  // the pane laid out again
  EXPECT_EQ(main.right, client.right - 4) << "inside the frame, 2 pixels short of the empty axis";
  EXPECT_EQ(Posted(pane), std::vector<UINT>{8554});

  // A settings sheet works on a copy: the switches come back with it.
  Edit(pane, [](CKChartModeData& d) { d.SetShowGrid(!d.GetShowGrid()); });
  EXPECT_FALSE(data->GetRunSwitch(CKChartModeData::kValueAxis));
  pane->HandleKey(VK_F10, 1, 0);
  chart->GetPaneRect(0, &main);
  chart->GetClientRect(&client);
  EXPECT_LT(main.right, client.right) << "the axis is back";
}

// Markers stand under the bar each average drops next: the newest bar's
// average of period p starts p - 1 bars before it.
TEST_F(KChartSwitchesTest, DeductionMarkersDrawUnderTheirBarsWhileSwitchedOn) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const CRect plot = MainPlot(chart);
  // The default averages of the page, each with its first parameter as period.
  ASSERT_GT(obj.GetMainIndicatorCount(), 0);
  ASSERT_TRUE(obj.CalcDeductionMarkers(plot));
  const int last = obj.GetLast(), lastData = std::min(last, obj.GetDataCount() - 1);
  std::vector<int> xs;
  for (int i = 0; i < obj.GetMainIndicatorCount(); i++) {
    const CTAIndicator* p = obj.GetMainIndicator(i);
    const int period = p->GetParam(0);
    if (p->GetID() < 3001 || p->GetID() > 3006 || obj.GetFirst() >= last - period) continue;
    xs.push_back(CTAObj::MapBarToX(plot, lastData - period + 1, obj.GetFirst(), last));
  }
  const std::vector<CTAObj::DeductionMarker>& marks = obj.GetDeductionMarkers();
  ASSERT_EQ(marks.size(), xs.size());
  ASSERT_FALSE(marks.empty());
  for (size_t k = 0; k < marks.size(); k++) {
    EXPECT_EQ(marks[k].x, xs[k]) << marks[k].nID;
    EXPECT_EQ(marks[k].color, obj.GetColor(216 + marks[k].nID - 3001));
  }
  // The caret's tip, 8 pixels over the plot's bottom, shows only with the switch on.
  const CTAObj::DeductionMarker m = marks.front();
  const CRect tip(m.x, plot.bottom - 8, m.x + 1, plot.bottom - 4);
  pane->GetKChartModeData()->SetRunSwitch(CKChartModeData::kDeductionMarks, FALSE);
  const int off = CountPixels(chart, tip, m.color);
  pane->GetKChartModeData()->ToggleRunSwitch(CKChartModeData::kDeductionMarks);
  EXPECT_GT(CountPixels(chart, tip, m.color), off);
}

TEST_F(KChartSwitchesTest, TheHighLowMarksFollowTheirSwitch) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  const CRect plot = MainPlot(chart);
  // The main chart's plot as the chart draws everything.
  auto pixels = [&]() {
    CRect client;
    chart->GetClientRect(&client);
    COffscreenDC surface;
    CDC* pDC = surface.GetDC(client.Width(), client.Height(), TRUE);
    std::vector<COLORREF> out;
    if (!pDC) return out;
    chart->DrawAll(pDC);
    for (int y = plot.top; y < plot.bottom; y++)
      for (int x = plot.left; x < plot.right; x++) out.push_back(pDC->GetPixel(x, y));
    return out;
  };
  pane->GetKChartModeData()->SetShowHighLowPrice(1);  // a page opens without them
  const std::vector<COLORREF> shown = pixels();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(pixels(), shown) << "the same picture twice";
  ASSERT_TRUE(pane->GetKChartModeData()->GetShowHighLowPrice());
  pane->SendMessage(WM_COMMAND, 8989, 0);
  ASSERT_FALSE(pane->GetKChartModeData()->GetShowHighLowPrice());
  EXPECT_NE(pixels(), shown) << "the two labels are gone";
  pane->SendMessage(WM_COMMAND, 8989, 0);
  EXPECT_EQ(pixels(), shown);
}

// Dotted lines at the value axis's rows and the time axis's marks, in every
// chart pane, while ShowGrid is on (Ctrl+F3 in scheme 1, typed code 6).
TEST_F(KChartSwitchesTest, TheGridFollowsShowGrid) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  ASSERT_TRUE(data->GetShowGrid());
  CTAObj& obj = chart->GetObj();
  const COLORREF dot = obj.GetColor(73);
  CRect main, sub;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &sub);
  ASSERT_FALSE(sub.IsRectEmpty());
  const CRect plot = CTAObj::GetPlotRect(main, 0), subPlot = CTAObj::GetPlotRect(sub, 0);
  const int mainOn = CountPixels(chart, plot, dot), subOn = CountPixels(chart, subPlot, dot);
  // At least every other pixel of one row across the plot.
  EXPECT_GT(mainOn, plot.Width() / 2 - 2);
  EXPECT_GT(subOn, subPlot.Height() / 2 - 2) << "a month's mark at least";
  Scheme(1);
  zwin::SetKeyState(VK_CONTROL, 0x80);
  pane->HandleKey(VK_F3, 1, 0);
  zwin::SetKeyState(VK_CONTROL, 0);
  ASSERT_FALSE(data->GetShowGrid());
  EXPECT_LT(CountPixels(chart, plot, dot), mainOn / 4);
  EXPECT_LT(CountPixels(chart, subPlot, dot), subOn / 4);
  EXPECT_TRUE(pane->RunTypedCode(6));
  EXPECT_EQ(CountPixels(chart, plot, dot), mainOn);
  // The rows are the value axis's steps; the marks the time axis's.
  double step = 0;
  const auto rows = CTAObj::CalcValueSteps(CRect(0, 0, 100, 300), 1000, 0, FALSE, FALSE, &step);
  EXPECT_EQ(step, 200);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().first, 200);
  EXPECT_EQ(rows.size(), 4u) << "200 to 800; 1000 lies on the edge";
  for (const auto& r : rows) EXPECT_TRUE(r.second >= 4 && r.second <= 296) << r.second;
}

// F3 boxes the newest values at the plots' right edge: the sub charts' and
// the overlays' other than the moving averages, which Ctrl+M adds.
TEST_F(KChartSwitchesTest, ValueLabelsFollowTheirSwitches) {
  // The program's fonts, whichever test ran first: its taller boxes crowd the plot.
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  CTAObj& obj = chart->GetObj();
  ASSERT_GT(obj.GetMainIndicatorCount(), 0);
  ASSERT_GT(obj.GetSubChartCount(), 0);
  CRect main, sub;
  chart->GetPaneRect(0, &main);
  chart->GetPaneRect(1, &sub);
  // The right edge's strip of each plot, where the labels go (left of the
  // slots' reserve, which the program's fonts widen).
  auto edge = [chart](const CRect& rc) {
    CRect plot = CTAObj::GetPlotRect(rc, chart->GetReserveWidth());
    plot.left = plot.right - 12;
    return plot;
  };
  const CTAIndicator* pMA = obj.GetMainIndicator(0);
  const CTAIndicator* pSub = obj.GetSubIndicator(0);
  ASSERT_TRUE(pMA && pMA->GetID() >= 3001 && pMA->GetID() <= 3006);
  ASSERT_NE(pSub, nullptr);
  const COLORREF maColor = obj.GetColor(pMA->GetLineColor(0));
  // The averages' boxes in any of their colours: in a crowded plot a later
  // box may cover an earlier one.
  auto maPixels = [&] {
    int n = 0;
    for (int i = 0; i < obj.GetMainIndicatorCount(); i++) {
      const CTAIndicator* p = obj.GetMainIndicator(i);
      if (!p || p->GetID() < 3001 || p->GetID() > 3006) continue;
      for (int k = 0; k < p->GetShownOutputCount(); k++) n += CountPixels(chart, edge(main), obj.GetColor(p->GetLineColor(k)));
    }
    return n;
  };
  // The sub chart's boxes in any of its outputs' colours: close values stack
  // their boxes, and which one lies on top depends on the pane's height.
  auto subPixels = [&] {
    int n = 0;
    for (int k = 0; k < pSub->GetShownOutputCount(); k++)
      n += CountPixels(chart, edge(sub), obj.GetColor(pSub->GetLineColor(k)));
    return n;
  };
  data->SetRunSwitch(CKChartModeData::kValueLabels, FALSE);  // both on when a page opens
  data->SetRunSwitch(CKChartModeData::kMAValueLabels, FALSE);
  const int maOff = maPixels(), subOff = subPixels();
  Scheme(1);
  pane->HandleKey(VK_F3, 1, 0);
  ASSERT_TRUE(data->GetRunSwitch(CKChartModeData::kValueLabels));
  EXPECT_GT(subPixels(), subOff) << "the sub chart's box";
  EXPECT_EQ(maPixels(), maOff) << "no average without Ctrl+M";
  zwin::SetKeyState(VK_CONTROL, 0x80);
  pane->HandleKey('M', 1, 0);
  zwin::SetKeyState(VK_CONTROL, 0);
  EXPECT_GT(maPixels(), maOff) << "the averages' boxes";
  // Each shown output with a value at the newest bar gets one; a second
  // indicator of the same values goes off the first's boxes.
  const CRect plot = CTAObj::GetPlotRect(main, 0);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(plot.right + 1, plot.bottom + 1, TRUE);
  ASSERT_NE(pDC, nullptr);
  auto boxes = [&](COLORREF c) {
    std::vector<int> rows;  // the rows of the plot's right column in the colour
    for (int y = plot.top; y < plot.bottom; y++)
      if (pDC->GetPixel(plot.right - 1, y) == c) rows.push_back(y);
    return rows;
  };
  pDC->FillSolidRect(0, 0, plot.right + 1, plot.bottom + 1, RGB(0, 0, 0));
  ASSERT_EQ(obj.DrawValueLabels(pDC, *pMA, plot, 1e9, 0, FALSE, nullptr), pMA->GetShownOutputCount());
  const size_t once = boxes(maColor).size();
  ASSERT_GT(once, 0u);
  obj.DrawValueLabels(pDC, *pMA, plot, 1e9, 0, FALSE, nullptr);
  EXPECT_EQ(boxes(maColor).size(), 2 * once) << "two boxes apart, not one on the other";
}

TEST_F(KChartSwitchesTest, DataChangesPutTheCursorBackOnTheNewestBar) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const CRect plot = MainPlot(chart);
  const int newest = std::min(obj.GetLast(), obj.GetDataCount() - 1);
  auto hover = [&]() {
    chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.left + 5, plot.CenterPoint().y));
    ASSERT_NE(chart->GetInspectBar(), newest);
  };
  hover();
  pane->SendMessage(WM_COMMAND, 8553, 0);  // zoom in
  EXPECT_EQ(chart->GetInspectBar(), std::min(obj.GetLast(), obj.GetDataCount() - 1));
  hover();
  chart->OnIndicatorsChanged();
  EXPECT_EQ(chart->GetInspectBar(), std::min(obj.GetLast(), obj.GetDataCount() - 1));
}

TEST_F(KChartSwitchesTest, AFontChangeLaysOutAgainWhileAPaneIsMaximized) {
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();  // the settings' fonts are made
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  chart->ToggleMaximizePane();
  ASSERT_TRUE(chart->IsPaneMaximized());
  const int header = chart->GetTitleRect().Height();
  Edit(pane, [](CKChartModeData& d) {
    d.SetUseUserFont(1);
    d.SetFontSize(28);
  });
  EXPECT_TRUE(chart->IsPaneMaximized());
  EXPECT_GT(chart->GetTitleRect().Height(), header);
  CRect main;
  chart->GetPaneRect(0, &main);
  EXPECT_EQ(main.top, chart->GetTitleRect().bottom + 2) << "the chart below the taller header";
}

TEST_F(KChartSwitchesTest, SteppingBackMovesTheBlockOverOlderBars) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  pane->SendMessage(WM_COMMAND, 8603, 0);  // one-minute bars of several days
  CTAObj& obj = chart->GetObj();
  ASSERT_EQ(obj.GetFreq(), 2);
  ASSERT_TRUE(obj.IsFixedWindow());
  const int page = obj.GetWindowSize();
  const ZephHistData oldest = *obj.GetBar(0);
  auto before = [](const ZephHistData& a, const ZephHistData& b) {
    return a.date < b.date || (a.date == b.date && a.time < b.time);
  };
  auto inOrder = [&] {
    for (int i = 1; i < obj.GetDataCount(); i++)
      if (!before(*obj.GetBar(i - 1), *obj.GetBar(i))) return false;
    return true;
  };
  // A page back: bars older than the block held are read, the block keeps the window's size.
  chart->HandleHScroll(SB_PAGELEFT, 0, nullptr);
  EXPECT_EQ(obj.GetWindowSize(), page);
  EXPECT_LE(obj.GetDataCount(), page + obj.GetWarmupCount());
  EXPECT_TRUE(before(*obj.GetBar(0), oldest));
  EXPECT_TRUE(inOrder());
  // To the oldest bar that exists: no warm-up before it, and a page further back stays there.
  chart->HandleHScroll(SB_LEFT, 0, nullptr);
  EXPECT_EQ(chart->GetFirstBar(), 0);
  EXPECT_EQ(obj.GetFirst(), 0);
  const ZephHistData first = *obj.GetBar(0);
  chart->HandleHScroll(SB_PAGELEFT, 0, nullptr);
  EXPECT_EQ(chart->GetFirstBar(), 0);
  EXPECT_EQ(obj.GetBar(0)->date, first.date);
  EXPECT_EQ(obj.GetBar(0)->time, first.time);
  EXPECT_TRUE(inOrder());
  // The scroll bar spans every bar that exists and the right margin.
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(pane->GetHScrollBar().GetScrollInfo(&si));
  EXPECT_EQ(si.nMax, obj.GetExistingBarCount() + chart->GetRightMargin() - 1);
  EXPECT_EQ(si.nPos, 0);
}

// A block moved back and forth holds other bars at the same indexes: the
// value range is the one of the bars shown, not one kept from the steps between.
TEST_F(KChartSwitchesTest, TheValueRangeFollowsTheBlockAcrossScrolls) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  ASSERT_TRUE(obj.IsFixedWindow());
  chart->CalcKChartInfo(0, nullptr);
  const double hi = obj.GetPaneMax(0), lo = obj.GetPaneMin(0);
  ASSERT_GT(hi, lo);
  // Bar by bar back until older bars widen the range, as a paint after each step sees it.
  int back = 0;
  while (back < 1000 && obj.GetPaneMax(0) == hi && obj.GetPaneMin(0) == lo) {
    chart->HandleHScroll(SB_LINELEFT, 0, nullptr);
    chart->CalcKChartInfo(0, nullptr);
    back++;
  }
  ASSERT_TRUE(obj.GetPaneMax(0) != hi || obj.GetPaneMin(0) != lo);
  chart->HandleHScroll(SB_RIGHT, 0, nullptr);
  chart->CalcKChartInfo(0, nullptr);
  EXPECT_EQ(obj.GetPaneMax(0), hi) << back << " bars back and to the end";
  EXPECT_EQ(obj.GetPaneMin(0), lo) << back << " bars back and to the end";
}

// A minute chart that follows the newest bar: new minutes fill the right
// margin; the one past the edge brings the view to the end with the margin
// shown again, not to a view ending at the newest bar.
TEST_F(KChartSwitchesTest, NewMinutesPastTheEdgeShowTheMarginAgain) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  pane->SendMessage(WM_COMMAND, 8603, 0);  // one-minute bars
  CTAObj& obj = chart->GetObj();
  ASSERT_EQ(obj.GetFreq(), 2);
  const int margin = chart->GetRightMargin();
  ASSERT_GT(margin, 0);
  auto gap = [&] { return chart->GetLastBar() - (obj.GetExistingBarCount() - 1); };
  EXPECT_EQ(gap(), margin);
  const int shifts = obj.GetBlockShiftCount();
  HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
  CRect main;
  chart->GetPaneRect(0, &main);
  for (int m = 0; m < 4 * margin + 4 && obj.GetBlockShiftCount() == shifts; m++) {
    market_->GetClock().Advance(60 * 1000);
    market_->Step();
    const int count = obj.GetExistingBarCount();
    chart->ValidateRect(nullptr);
    SendTrade(pane, "2330.TW");
    EXPECT_GE(gap(), 0) << "the newest minute stays in view";
    if (obj.GetExistingBarCount() > count) {
      // A new bar repaints the whole window; one that fits keeps the instant passes.
      ASSERT_NE(::GetUpdateRgn(chart->m_hWnd, rgn, FALSE), NULLREGION);
      EXPECT_TRUE(::PtInRegion(rgn, main.left + 20, main.top + main.Height() / 2)) << m;
      if (obj.GetBlockShiftCount() == shifts) {
        EXPECT_TRUE(chart->IsInstantCalc()) << m;
      }
    }
  }
  ::DeleteObject(rgn);
  ASSERT_GT(obj.GetBlockShiftCount(), shifts);
  EXPECT_FALSE(chart->IsInstantCalc()) << "the minute past the margin: full passes next";
  EXPECT_EQ(gap(), margin) << "the margin shows again";
  EXPECT_EQ(chart->GetLastBar(), chart->GetScrollRange() - 1);
  EXPECT_EQ(chart->GetLastBar() - chart->GetFirstBar() + 1, chart->GetVisibleBars());
  int first = -1, last = -1;
  obj.GetWindowRange(&first, &last);
  EXPECT_EQ(last - first + 1, chart->GetVisibleBars()) << "the block's window is the view";
  EXPECT_EQ(obj.GetBar(last - margin)->time, obj.GetBar(obj.GetDataCount() - 1)->time) << "the newest minute before the margin";
  // The next minute fits into the margin again.
  market_->GetClock().Advance(60 * 1000);
  market_->Step();
  SendTrade(pane, "2330.TW");
  EXPECT_EQ(gap(), margin - 1);
  EXPECT_TRUE(chart->IsInstantCalc());
}

TEST(TAObjMoreBars, NothingOlderThanTheHistoryStart) {
  CTAObj obj;
  EXPECT_EQ(obj.LoadMoreBars(nullptr, 10), 0);
}

TEST_F(KChartSwitchesTest, SubChartSeriesAreSubscribedWhileTheyShow) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Open("2330.TW", &pane);
  ASSERT_NE(chart, nullptr);
  CStockKey* key = pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  const int f = pane->GetKChartModeData()->GetFreq();
  const int kind = zephStockTADataKindOf(1);
  ASSERT_GT(kind, 0);
  ASSERT_TRUE(key->IsTADataTypeSupported(kind, f, nullptr));
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 0);
  // Slot 1 draws indicator 1 (a record series of the cache): subscribed once.
  auto setSlot1 = [f](int id) {
    return [f, id](CKChartModeData& d) {
      CSubChartSetting* s = d.GetSubChartSetting(f, 1);
      s->SetShown(TRUE);
      s->SetID(0, 0);
      s->SetID(1, id);
    };
  };
  Edit(pane, setSlot1(1));
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 1);
  chart->OnIndicatorsChanged();
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 1) << "the same settings again";
  // Another indicator in its place drops it.
  Edit(pane, setSlot1(1000 + 4));
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 0);
  Edit(pane, setSlot1(1));
  ASSERT_EQ(key->GetTADataTypeCount(kind, f, ""), 1);
  // Ids past 218 subscribe nothing; the window's end drops what it held.
  EXPECT_TRUE(CTAObj::AddTADataTypes(key, pane->GetKChartModeData(), f));
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 2);
  EXPECT_TRUE(CTAObj::RemoveTADataTypes(key, pane->GetKChartModeData(), f));
  EXPECT_FALSE(CTAObj::AddTADataTypes(nullptr, pane->GetKChartModeData(), f));
  // A main chart type that replaces the window (point and figure) ends the old one's.
  Edit(pane, [](CKChartModeData& d) { d.SetMainChartTypeAll(3); });
  ASSERT_NE(pane->GetChartWnd(), chart);
  EXPECT_EQ(key->GetTADataTypeCount(kind, f, ""), 0);
}

}  // namespace
