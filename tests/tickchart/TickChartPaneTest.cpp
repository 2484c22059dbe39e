// The chart as the single-symbol pane makes and drives it: on the simulated
// market, painted on the headless display.
#include <gtest/gtest.h>

#include "../symbolwin/TickPaneFixture.h"
#include "../symbolwin/TickRecordFixture.h"
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "AlertColorPair.h"
#include "BalloonHelp.h"
#include "CheckItemList.h"
#include "PaneWnd.h"
#include "ReportTickChartWnd.h"
#include "StockList.h"
#include "SysParam.h"
#include "TickChartPaint.h"
#include "TickChartWnd.h"
#include "ToolMgr.h"

namespace {

// The stock manager as the status caption asks it: the symbols whose exchange the user holds rights to.
class RightsStockMgr : public ticktest::SymbolTypeStockMgr {
 public:
  std::set<CString> authorized;
  BOOL IsAuthorizedSymbol(LPCSTR lpszID, int& n) override {
    n = authorized.count(CString(lpszID).MakeUpper()) ? 1 : 0;
    return TRUE;
  }
  // Benchmark keys: the cache's own.
  BOOL CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int) override {
    auto key = std::make_unique<CStockKey>();
    if (!key->Setup(lpszID)) return FALSE;
    *ppKey = key.release();
    return TRUE;
  }
};

class TickChartPaneTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    RegisterTickChartClasses();
    savedSysParam = g_pSysParam;
    g_pSysParam = &sysParam;
    savedModeHooks = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stocks; };
    stocks.authorized = {"2330.TW"};
  }
  void TearDown() override {
    GetModeDataHooks() = savedModeHooks;  // before the base puts back what it found
    TickPaneFixture::TearDown();
    RegisterTickChildClasses();  // kind 1 back to the placeholder for the other tests
    g_pSysParam = savedSysParam;
  }
  CSysParam sysParam;
  CSysParam* savedSysParam = nullptr;
  ModeDataHooks savedModeHooks;
  RightsStockMgr stocks;
  CTickChartWnd* Chart() { return Child<CTickChartWnd>(1); }
  // 2330.TW's chart after ten minutes of the market.
  CTickChartWnd* OpenChart() {
    Open("2330.TW", 1, 1);
    Run(600);
    Pump();
    return Chart();
  }
  // Paints the chart and counts the pixels of a colour in a rectangle; *pRight the rightmost x.
  int Count(COLORREF c, const CRect& rc, int* pRight = nullptr) { return ticktest::CountColor(Chart(), c, rc, pRight); }
  tickchart::Areas Areas() { return ticktest::ChartAreas(Chart()); }
};

TEST_F(TickChartPaneTest, TradePeriodsOfTheExchanges) {
  struct Case {
    const char* id;
    int periods[4];
  };
  const Case cases[] = {
      {"2330.TW", {9001330, 0, 0, 0}},
      {"TXF202601.TF", {15002400, 500, 8451345, 0}},
      {"0700.HK", {9301200, 13001600, 0, 0}},
  };
  for (const Case& c : cases) {
    CStockKey key;
    ASSERT_TRUE(key.Setup(c.id)) << c.id;
    for (int i = 0; i < 4; i++) EXPECT_EQ(key.GetTradeTime(i), c.periods[i]) << c.id << " " << i;
    EXPECT_EQ(key.GetTradeTime(4), 0);
  }
}

TEST_F(TickChartPaneTest, KindOneIsTheChartAndItFollowsTheTrades) {
  pane.data.SetVolume(2);  // volume in its own band
  Open("2330.TW", 1, 1);
  Run(1800);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w && w->m_hWnd);
  ASSERT_EQ(w->GetSessions().Count(), 1);
  EXPECT_EQ(w->GetSessions().start[0], 9 * 3600);
  EXPECT_EQ(w->GetVolumeMode(), 1);
  EXPECT_LT(w->GetLowPrice(), w->GetHighPrice());
  const tickchart::Areas a = Areas();
  ASSERT_FALSE(a.price.IsRectEmpty());
  ASSERT_FALSE(a.volume.IsRectEmpty());
  auto lineRight = [&]() {
    int right = -1;
    for (int c : {76, 77, 78}) {
      int r = -1;
      Count(scheme.GetColor(c), a.price, &r);
      right = std::max(right, r);
    }
    return right;
  };
  int line = 0;
  for (int c : {76, 77, 78}) line += Count(scheme.GetColor(c), a.price);
  EXPECT_GT(line, 20);
  int volRight = -1, volRight2 = -1;
  EXPECT_GT(Count(scheme.GetColor(75), a.volume, &volRight), 5);
  // Half an hour of a 4h37m axis: the line ends about a ninth across.
  const int right1 = lineRight();
  EXPECT_LT(right1, a.price.left + a.price.Width() / 4);
  Run(1800);
  Pump();
  EXPECT_GT(lineRight(), right1 + a.price.Width() / 20);
  Count(scheme.GetColor(75), a.volume, &volRight2);
  EXPECT_GT(volRight2, volRight);
}

// A report view's chart beside the pane's own over the same day: the price
// line and volume, but no area frames (colour 70) and no highest and lowest
// marks (465, 466) even with their setting on.
TEST_F(TickChartPaneTest, TheReportPanesChartDrawsOnlyScalesAxisPriceAndVolume) {
  pane.data.SetShowMaxMinPrice(TRUE);
  pane.data.SetVolume(2);
  CTickChartWnd* full = OpenChart();
  ASSERT_TRUE(full && full->m_hWnd);
  CRect rc;
  full->GetClientRect(&rc);
  CReportTickChartWnd::Register();
  std::unique_ptr<CObject> object(CRuntimeClass::FromName("CReportTickChartWnd")->CreateObject());
  auto* trimmed = dynamic_cast<CReportTickChartWnd*>(object.get());
  ASSERT_NE(trimmed, nullptr);
  trimmed->SetOwnerPane(&pane);
  ASSERT_TRUE(trimmed->EnsureCreated(&pane, 40));
  trimmed->SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
  trimmed->OnShowChild(TRUE);
  trimmed->OnSymbolChange();
  Pump();
  // Each drawn off the screen: the pixels of a colour in a rectangle.
  auto count = [&](CTickChildWnd* w, int c, const CRect& r) {
    CClientDC screen(w);
    CDC dc;
    CBitmap bmp;
    EXPECT_TRUE(dc.CreateCompatibleDC(&screen) && bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()));
    CBitmap* old = dc.SelectObject(&bmp);
    w->DrawContentTo(&dc);
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) n += dc.GetPixel(x, y) == scheme.GetColor(c);
    dc.SelectObject(old);
    return n;
  };
  const tickchart::Areas a = ticktest::ChartAreas(trimmed);
  ASSERT_FALSE(a.price.IsRectEmpty());
  int line = 0;
  for (int c : {76, 77, 78}) line += count(trimmed, c, a.price);
  EXPECT_GT(line, 20) << "the day's price line";
  EXPECT_GT(count(trimmed, 75, a.volume), 5) << "its volume";
  // The colours serve other parts too (70 the base grid line; 465 and 466 the scale's): fewer, not none.
  for (int c : {70, 465, 466}) EXPECT_LT(count(trimmed, c, rc), count(full, c, rc)) << c;
  trimmed->DestroyWindow();
}

// The pane's copy and print path (a printed report page or page view) asks
// each child for DrawTo into a DC of its own: the chart gives its picture,
// the day's line and volume, not only its ground.
TEST_F(TickChartPaneTest, DrawToGivesAForeignDCTheDaysLineAndVolume) {
  pane.data.SetVolume(2);
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w && w->m_hWnd);
  CRect rc;
  w->GetClientRect(&rc);
  const tickchart::Areas a = Areas();
  ASSERT_FALSE(a.price.IsRectEmpty());
  CClientDC screen(w);
  CDC dc;
  CBitmap bmp;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen) && bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()));
  CBitmap* old = dc.SelectObject(&bmp);
  w->DrawTo(&dc, 1);
  auto count = [&](int c, const CRect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) n += dc.GetPixel(x, y) == scheme.GetColor(c);
    return n;
  };
  int line = 0;
  for (int c : {76, 77, 78}) line += count(c, a.price);
  EXPECT_GT(line, 20) << "the day's price line";
  EXPECT_GT(count(75, a.volume), 5) << "its volume";
  dc.SelectObject(old);
}

// In the odd-lot session the regular chart draws the odd-lot minutes (list
// 60) as a line of colour 612 and their differences (list 62) as bars on the
// volume area's top edge, only while their settings are on.
TEST_F(TickChartPaneTest, OddLotLineAndDifferenceBarsFollowTheirSettings) {
  market_->GetClock().SetStepped(velttest::Tw(20260114, 141900));
  market_->Step();
  pane.data.SetVolume(2);
  pane.data.SetOddPrice(1);
  pane.data.SetOddPriceDif(1);
  OpenLive("2330.TW", 1, 1);  // to 14:29
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w && w->m_hWnd);
  CStockKey* key = pane.GetStockKey();
  ASSERT_GT(key->GetTickCurrentIndex(60), 0) << "subscribed with the setting";
  int moves = 0;
  for (int i = 0; i < key->GetTickCurrentIndex(62); i++) {
    const int v = key->GetTickField(62, i, 66);
    moves += v != tickchart::kNoValue && v != 0;
  }
  ASSERT_GT(moves, 0);
  const tickchart::Areas a = Areas();
  EXPECT_GT(Count(scheme.GetColor(612), a.price), 0);
  const CRect band = w->GetOddPriceDifRect();
  ASSERT_FALSE(band.IsRectEmpty());
  EXPECT_EQ(band.CenterPoint().y, a.volume.top);
  EXPECT_GT(Count(scheme.GetColor(76), band) + Count(scheme.GetColor(77), band), 0);
  // The data window's odd-lot rows: a minute's record is found from any time inside it.
  const int last = key->GetTickCurrentIndex(60) - 1;
  int t = key->GetTickField(60, last, 47) + 30, idx = -1;
  ASSERT_TRUE(w->FindMinuteRecord(key, 60, TRUE, &t, &idx));
  EXPECT_EQ(idx, last);
  InspectRow rows[CToolPaneBase::kMaxInspectRows];
  const int n = w->GetCursorDataRows(key->GetTickCurrentIndex(1) - 1, key, rows, FALSE, 0, TRUE, CRect());
  ASSERT_GE(n, 2);
  EXPECT_EQ(rows[n - 2].strLabel, LoadTickText(63032));
  EXPECT_EQ(rows[n - 1].strLabel, LoadTickText(63031));

  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetOddPrice(0);
  edited.SetOddPriceDif(0);
  pane.ApplyModeData(&edited);
  Pump();
  EXPECT_EQ(Count(scheme.GetColor(612), a.price), 0);
  EXPECT_EQ(Count(scheme.GetColor(76), band) + Count(scheme.GetColor(77), band), 0);
}

// A key without the minute averages (list 55): the chart sums the old-form
// average from the minutes' running volumes and closes, draws it and shows it
// in the data window; it agrees with the exchange's average within a tick or two.
TEST_F(TickChartPaneTest, WithoutMinuteAveragesTheChartSumsTheOldForm) {
  pane.data.SetShowAvgLine(FALSE);  // list 55 stays unsubscribed
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  ASSERT_EQ(key->GetTickCurrentIndex(55), 0);
  const int n = key->GetTickCurrentIndex(50);
  ASSERT_GT(n, 3);
  const std::vector<CTickChartWnd::AvgOldPoint>& avg = w->GetAvgOld();
  ASSERT_EQ(static_cast<int>(avg.size()), n);
  EXPECT_EQ(avg.back().time, key->GetTickField(50, n - 1, 47));
  // Summed afresh: each minute's volume step times its close, as by hand.
  ASSERT_TRUE(w->CalcMinuteAvgOld(key, 50, 0, n));
  long long pv = 0, vol = 0, last = 0;  // the first minute's volume counts whole
  for (int i = 0; i < n; i++) {
    const long long v = key->GetTickField(50, i, 517), c = key->GetTickField(50, i, 514);
    pv += (v - last) * c;
    vol += v - last;
    last = v;
  }
  ASSERT_GT(vol, 0);
  EXPECT_EQ(w->GetAvgOld().back().average, static_cast<int>(static_cast<double>(pv) / vol));
  // New trades extend the series from where it stopped, every new minute included.
  Run(300);
  Pump();
  const int n2 = key->GetTickCurrentIndex(50);
  ASSERT_GT(n2, n + 1);
  ASSERT_EQ(static_cast<int>(w->GetAvgOld().size()), n2);
  for (int i = 0; i < n2; i++) EXPECT_EQ(w->GetAvgOld()[static_cast<size_t>(i)].time, key->GetTickField(50, i, 47)) << i;
  // The data window's average row reads the series (the setting on, list 55 still empty).
  pane.data.SetShowAvgLine(TRUE);
  InspectRow rows[CToolPaneBase::kMaxInspectRows];
  const int r = w->GetCursorDataRows(key->GetTickCurrentIndex(1) - 1, key, rows, FALSE, 0, TRUE, CRect());
  pane.data.SetShowAvgLine(FALSE);
  ASSERT_GE(r, 1);
  EXPECT_EQ(rows[r - 1].strLabel, LoadTickText(40163));
  EXPECT_NE(rows[r - 1].strValue, LoadTickText(39129)) << "an average, not the no-data text";
  // With the exchange's averages the two agree closely.
  key->UpdateTick(55);
  const int m = key->GetTickCurrentIndex(55);
  ASSERT_GT(m, 0);
  const int exch = key->GetTickField(55, m - 1, 77), own = w->GetAvgOld().back().average;
  EXPECT_LE(std::abs(exch - own), std::max(2 * key->FindSpread(own), exch / 200));
}

// The day's highest and lowest marks: labels in colours 465 and 466, wholly
// inside the price area, the highest above its point and the lowest below.
TEST_F(TickChartPaneTest, HighAndLowLabelsStayInsideThePriceArea) {
  pane.data.SetShowMaxMinPrice(TRUE);
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  const tickchart::Areas a = Areas();
  EXPECT_GT(Count(scheme.GetColor(465), a.price), 0);
  EXPECT_GT(Count(scheme.GetColor(466), a.price), 0);
  CClientDC dc(w);
  for (BOOL bHigh : {TRUE, FALSE}) {
    CString text;
    CRect rc;
    ASSERT_TRUE(w->CalcMaxMinLabel(&dc, key, a.price, bHigh, &text, &rc));
    CRect inside;
    inside.IntersectRect(&rc, &a.price);
    EXPECT_EQ(inside, rc) << (bHigh ? "high" : "low");
    const CString arrow = LoadTickText(39155);
    EXPECT_TRUE(text.Find(arrow) == 0 || text.Find(LoadTickText(39156)) > 0) << text;
  }
  // Without the setting there are no labels to place.
  pane.data.SetShowMaxMinPrice(FALSE);
  CString text;
  CRect rc;
  EXPECT_FALSE(w->CalcMaxMinLabel(&dc, key, a.price, TRUE, &text, &rc));
}

TEST_F(TickChartPaneTest, SettingsSwitchTheModes) {
  pane.data.SetVolume(1);
  Open("2330.TW", 1, 1);
  Run(600);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetVolumeMode(), 0);
  EXPECT_FALSE(w->IsTickMode());
  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetChart(3);
  edited.SetVolume(3);
  pane.ApplyModeData(&edited);
  EXPECT_TRUE(w->IsTickMode());
  EXPECT_EQ(w->GetVolumeMode(), 2);
  EXPECT_GE(w->GetFirstTickIndex(), 0);
  const tickchart::Areas a = Areas();
  EXPECT_GT(Count(scheme.GetColor(78), a.price), 10);
}

// YLabel 2: the price scale's labels are change ratios to the base price
// (hundredths of a per cent, signed), otherwise prices.
TEST_F(TickChartPaneTest, PriceLabelsShowChangeRatiosWithYLabelTwo) {
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  const int base = w->GetBasePrice(key);
  ASSERT_GT(base, 0);
  CString price;
  key->GetPriceString(base * 11 / 10, price);
  const struct {
    int yLabel, value;
    const char* text;
  } cases[] = {{1, base * 11 / 10, nullptr}, {2, base, "0.00"}, {2, base * 11 / 10, "+10.00"}, {2, base * 9 / 10, "-10.00"}};
  for (const auto& c : cases) {
    CTickModeData edited;
    edited.CopyFrom(pane.data);
    edited.SetYLabel(c.yLabel);
    pane.ApplyModeData(&edited);
    EXPECT_EQ(w->ScaleLabelText(key, c.value), c.text ? CString(c.text) : price) << c.yLabel << " " << c.value;
  }
}

// The data's state over the chart: nothing while the day trades; once it is
// over, the end-of-day text (64614) large in colour 549 under the curves.
TEST_F(TickChartPaneTest, TheDayOverShowsItsStatusCaption) {
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  COLORREF clr = 0;
  EXPECT_TRUE(w->GetDataStatusText(key, &clr).IsEmpty());
  const tickchart::Areas a = Areas();
  EXPECT_EQ(Count(scheme.GetColor(549), a.chart), 0);
  market_->GetClock().SetStepped(velttest::Tw(20260105, 150000));
  market_->Step();
  Run(10);
  Pump();
  key = pane.GetStockKey();  // the day's reset may have rebound it
  ASSERT_TRUE(key);
  EXPECT_EQ(w->GetDataStatusText(key, &clr), LoadTickText(64614));
  EXPECT_EQ(clr, scheme.GetColor(549));
  EXPECT_GT(Count(scheme.GetColor(549), Areas().chart), 20);
  // Without the rights to the symbol's exchange the caption stays off.
  stocks.authorized.clear();
  EXPECT_EQ(Count(scheme.GetColor(549), Areas().chart), 0);
}

// The market states' texts and colours when no action caption, delay or end of day speaks first.
class ScriptedStateChart : public CTickChartWnd {
 public:
  int f5 = 0;
  int GetField(CStockKey* pKey, int nField) override {
    if (nField == kFieldStatusCode) return f5;
    if (nField == kFieldStatusCode2 || nField == 714) return 0;
    return CTickChartWnd::GetField(pKey, nField);
  }
};

TEST_F(TickChartPaneTest, MarketStatesGiveTheirTextsAndColours) {
  ScriptedStateChart w;
  ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "state", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  CString tip10;
  ASSERT_TRUE(GetAlertKindTip(10, &tip10));
  struct Case {
    int f5;
    BYTE showSim;
    CString text;
    int colour;
  } cases[] = {
      {10, 0, tip10, 613},                     // an alert kind: its tip in its text colour
      {52, 0, LoadTickText(40116), 152},       // (50, 51 and 55 carry action captions first)
      {53, 0, LoadTickText(40116), 152},
      {54, 1, LoadTickText(40117), 152},       // the simulated quote's state while it is shown
      {54, 0, "", 152},
      {0, 0, "", 152},
  };
  for (const Case& c : cases) {
    w.f5 = c.f5;
    sysParam.SetShowSimQuote(c.showSim);
    COLORREF clr = 0;
    EXPECT_EQ(w.GetDataStatusText(&key, &clr), c.text) << c.f5;
    EXPECT_EQ(clr, scheme.GetColor(c.colour)) << c.f5;
  }
  // No system parameters (start-up, shut-down): no caption.
  g_pSysParam = nullptr;
  w.f5 = 53;
  COLORREF clr = 0;
  EXPECT_TRUE(w.GetDataStatusText(&key, &clr).IsEmpty());
  w.DestroyWindow();
}

// The strokes of the bar curves by style, from a scripted minute series:
// r0 flat, r1 an outside bar closing up, r2 closing down; strokes run one record
// behind, after the lead-in's stub and its end at the base price.
TEST_F(TickChartPaneTest, EachChartStyleStrokesItsBars) {
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  const int n = key->GetTickCurrentIndex(50);
  ASSERT_GT(n, 0);
  const int p = key->GetTickField(50, n - 1, 514), d = std::max(1, p / 2000);
  const CTickChartWnd::BarRec recs[] = {
      {32460, p, p, p, p}, {32520, p, p + 2 * d, p - 2 * d, p + d}, {32580, p + d, p + d, p - d, p - d}};
  struct Case {
    int chart;
    const char* ops;  // M move, L line
  } cases[] = {
      {4, "MLLLLL"},                                // close lines
      {6, "ML" "LMLM" "LMLM" "LMLM" "LMLML"},       // full bars, the last with its close tick
      {5, "ML" "LMLM" "LMLM" "LMLM" "LMLML"},       // full bars without seconds buckets
      {2, "ML" "LMLM" "L" "LMLM" "LMLML"},          // a dot, then compact: a line, the outside bar in full
  };
  for (const Case& c : cases) {
    CTickModeData edited;
    edited.CopyFrom(pane.data);
    edited.SetChart(c.chart);
    pane.ApplyModeData(&edited);
    CTickChartWnd::BarCurve curve = w->MinuteCurve(key, 50, CLR_INVALID);
    curve.n = 3;
    curve.fetch = [&](int k, CTickChartWnd::BarRec* r) { *r = recs[k]; };
    curve.marks = FALSE;
    std::string ops, pens;
    int strokes = 0;
    CTickChartWnd::StrokeSink sink;
    sink.pen = [&](int i) {
      if (++strokes > 1) pens += static_cast<char>('0' + i);  // past the lead-in's end
    };
    sink.move = [&](int, int) { ops += 'M'; };
    sink.line = [&](int, int) { ops += 'L'; };
    w->TraceBarCurve(key, Areas().price, curve, sink);
    EXPECT_EQ(ops, c.ops) << "Chart " << c.chart;
    // r0's pen against the base price, then up (r1 above r0) and down (r2 below r1).
    ASSERT_EQ(pens.size(), 3u) << "Chart " << c.chart;
    EXPECT_EQ(pens.substr(1), "12") << "Chart " << c.chart;
  }
  pane.ApplyModeData(&pane.data);
}

// The YScale setting's scale mode and range kind for a listed stock with its limits.
TEST_F(TickChartPaneTest, ScaleModesOfTheYScaleSetting) {
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  ASSERT_EQ(key->GetSymbolType(), 1);
  EXPECT_EQ(w->GetDefaultScaleKind(key), 1);
  struct Case {
    int yscale, mode, kind;
  } cases[] = {{1, 2, 1}, {2, 2, 1}, {3, 3, 4}, {4, 4, 1}, {5, 3, 3}};
  for (const Case& c : cases) {
    pane.data.SetYScale(c.yscale);
    int mode = 0, kind = 0;
    ASSERT_TRUE(w->GetYScaleMode(key, &mode, &kind));
    EXPECT_EQ(mode, c.mode) << "YScale " << c.yscale;
    EXPECT_EQ(kind, c.kind) << "YScale " << c.yscale;
    BOOL flag = FALSE;
    ASSERT_TRUE(w->IsYScaleDefault(&flag));
    EXPECT_EQ(flag, c.yscale == 1);
  }
  EXPECT_EQ(CTickChartWnd::GetSymbolClass(key), 0);
  EXPECT_FALSE(CTickChartWnd::IsIndexLike(key));
  EXPECT_FALSE(CTickChartWnd::AllowsNonPositivePrice(key));
}

// Where the base price lies in the range decides whether the price area splits there.
TEST_F(TickChartPaneTest, PriceAreaModesByTheBasePrice) {
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  const int b = w->GetBasePrice(key);
  ASSERT_GT(b, 1000);
  const struct {
    int high, low, mode;
  } cases[] = {
      {b + 100, b - 100, 1}, {b + 200, b - 100, 2}, {b + 100, b, 3}, {b, b - 100, 3}, {b + 200, b + 100, 3},
  };
  CRect upper, lower;
  BOOL linear = FALSE;
  const CRect area(0, 0, 400, 300);
  for (const auto& c : cases) {
    w->SetPriceRange(c.high, c.low);
    int mode = 0, scale = 0;
    ASSERT_TRUE(w->GetPriceAreaMode(key, &mode, &scale));
    EXPECT_EQ(mode, c.mode) << c.high - b << "/" << c.low - b;
    EXPECT_EQ(CTickChartWnd::IsSingleScale(mode), c.mode == 3);
    ASSERT_TRUE(w->GetPriceAreaRects(key, area, &upper, &lower, &linear));
    EXPECT_EQ(linear, c.mode == 3) << "one linear area only in mode 3";
  }
  // An empty range draws nothing until the range steps widen it.
  w->ResetPriceRange();
  EXPECT_FALSE(w->HasPriceRange());
  EXPECT_GT(w->GetLowPrice(), w->GetHighPrice());
  EXPECT_FALSE(w->GetPriceAreaRects(key, area, &upper, &lower, &linear));
  w->RefreshScales();
  EXPECT_TRUE(w->HasPriceRange());
}

// The single-area getters answer the layout of the chart's client rectangle now.
TEST_F(TickChartPaneTest, AreaGettersAnswerTheCurrentLayout) {
  pane.data.SetVolume(2);  // its own band
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  const tickchart::Areas a = Areas();
  CRect r, t;
  ASSERT_TRUE(w->GetChartRect(nullptr, &r));
  EXPECT_EQ(r, a.chart);
  ASSERT_TRUE(w->GetPriceRect(nullptr, &r));
  EXPECT_EQ(r, a.price);
  ASSERT_TRUE(w->GetVolumeRect(nullptr, &r));
  EXPECT_EQ(r, a.volume);
  ASSERT_TRUE(w->GetChartAndTimeRects(nullptr, &r, &t));
  EXPECT_EQ(r, a.chart);
  EXPECT_EQ(t, a.time);
  EXPECT_FALSE(w->GetIndicatorRect(nullptr, &r)) << "no indicator sub-chart shown";
  CClientDC dc(w);
  ASSERT_TRUE(w->CalcLabelRect(&dc, a.price, "12:34", &r));
  EXPECT_EQ(r.TopLeft(), a.price.TopLeft());
  EXPECT_GT(r.Width(), 0);
  // The settings sheet hands the pane an edited copy; the pane applies what changed.
  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetVolume(1);
  pane.ApplyModeData(&edited);
  EXPECT_FALSE(w->GetVolumeRect(nullptr, &r)) << "no volume band";
}

// The range steps: the records' data range from the base, each rule around it, padded.
TEST_F(TickChartPaneTest, PriceRangeStepsWidenTheDataRange) {
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  const int base = w->GetBasePrice(key);
  const int n = key->GetTickCurrentIndex(50);
  ASSERT_GT(n, 3);
  int high = 0, low = 0;
  ASSERT_TRUE(w->CalcDataRange(key, 0, n - 1, &high, &low));
  int h = base, l = base;
  for (int i = 0; i < n; i++) {
    h = std::max(h, key->GetTickField(50, i, 512));
    l = std::min(l, key->GetTickField(50, i, 513));
  }
  EXPECT_EQ(high, h);
  EXPECT_EQ(low, l);
  // A span of one bar: that bar and the base.
  ASSERT_TRUE(w->CalcDataRange(key, 1, 1, &high, &low));
  EXPECT_EQ(high, std::max(base, key->GetTickField(50, 1, 512)));
  EXPECT_EQ(low, std::min(base, key->GetTickField(50, 1, 513)));
  int ah = 0, al = 0;
  ASSERT_TRUE(w->AdjustPriceRange(key, &ah, &al));
  EXPECT_EQ(ah, h);
  EXPECT_EQ(al, l);
  for (int kind : {2, 3, 4}) {
    ASSERT_TRUE(w->CalcScaleRange(key, kind, &high, &low)) << kind;
    EXPECT_GE(high, h) << kind;
    EXPECT_LE(low, l) << kind;
  }
  int ph = h, pl = l;
  w->PadPriceRange(key, &ph, &pl);
  EXPECT_GT(ph, h);
  EXPECT_LT(pl, l);
}

// Type 9's floor: a low of one tenth of a unit counts a tenth less below the base.
TEST_F(TickChartPaneTest, FlooredAreaModeAndIndexScaleNumbers) {
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  const int unit = static_cast<int>(std::lround(std::pow(10.0, key->GetDecimalPt())));
  const int tenth = unit / 10;
  const struct {
    int high, low, mode;
  } floored[] = {
      {300, 100, 1}, {300, 50, 2}, {200, 100, 3}, {300, 200, 3},
      // The low at a tenth of a unit: equal once that tenth is taken off below, which the plain rule splits.
      {200 + (200 - tenth - tenth), tenth, 1},
      {200 + (200 - tenth), tenth, 2},
  };
  for (const auto& c : floored) {
    w->SetPriceRange(c.high, c.low);
    int mode = 0;
    w->GetFlooredAreaMode(key, 200, &mode);
    EXPECT_EQ(mode, c.mode) << c.high << "/" << c.low;
  }
  // An index: the more digits the base has past four, the fewer decimals.
  auto index = NewKey("TSE.TW");
  ASSERT_TRUE(CTickChartWnd::IsIndexLike(index.get()));
  const int d = index->GetDecimalPt();
  ASSERT_GE(d, 2);
  const int base = w->GetBasePrice(index.get());
  ASSERT_NE(base, static_cast<int>(0x80000000));
  int digits = 0;
  for (int a = base; a > 0; a /= 10) digits++;
  w->SetPriceRange(base * 2, base / 2);
  const int n = std::max(0, d - std::max(0, digits - 4));
  CString expected, text;
  expected.Format("%.*f", n, base / std::pow(10.0, d));
  w->FormatScaleNumber(index.get(), base, &text, FALSE);
  EXPECT_EQ(text, expected);
  expected.Format("%.*f", n + 1, base / std::pow(10.0, d));
  w->FormatScaleNumber(index.get(), base, &text, TRUE);
  EXPECT_EQ(text, expected);
  w->FormatScaleNumber(index.get(), base, &text, FALSE);
  EXPECT_EQ(w->FormatScaleLabel(index.get(), base), text) << "an index's labels are its scale numbers";
  // By the price step: one decimal more than the step needs (2330's 0.5 or 1 at its price).
  CTickChartWnd::FormatBySpread(key, 100000.0, &text);
  int step = key->FindSpread(100000), need = key->GetDecimalPt();
  while (need > 0 && step % 10 == 0) {
    step /= 10;
    need--;
  }
  expected.Format("%.*f", need + 1, 100000.0 / unit);
  EXPECT_EQ(text, expected);
}

TEST_F(TickChartPaneTest, TheVolumeScaleIsLinearOrLogarithmic) {
  pane.data.SetVolume(2);
  pane.data.SetVolumeScale(1);
  Open("2330.TW", 1, 1);
  Run(3600);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  const tickchart::Areas a = Areas();
  ASSERT_FALSE(a.volume.IsRectEmpty());
  auto topmostBar = [&]() {
    Count(scheme.GetColor(75), a.volume);
    HDC dc = ::GetDC(w->m_hWnd);
    int top = a.volume.bottom;
    for (int y = a.volume.top; y < a.volume.bottom && top == a.volume.bottom; y++)
      for (int x = a.volume.left; x < a.volume.right; x++)
        if (::GetPixel(dc, x, y) == scheme.GetColor(75)) {
          top = y;
          break;
        }
    ::ReleaseDC(w->m_hWnd, dc);
    return top;
  };
  // Linear: the largest volume reaches the top, labels from 0 in round steps.
  EXPECT_EQ(topmostBar(), a.volume.top);
  EXPECT_EQ(w->GetVolumeScaleMax(), w->GetMaxVolume());
  const long long* grid = nullptr;
  int n = w->GetVolumeLabels(&grid);
  ASSERT_GE(n, 2);
  EXPECT_EQ(grid[0], 0);
  EXPECT_EQ(grid[1] % tickchart::VolumeStep(w->GetMaxVolume()), 0);
  EXPECT_GT(Count(scheme.GetColor(21), a.volumeLabels), 5);

  // Logarithmic: a power of ten above the largest volume, room left for the top label.
  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetVolumeScale(0);
  pane.ApplyModeData(&edited);
  Pump();
  const tickchart::Areas b = Areas();
  ASSERT_EQ(b.volume, a.volume);
  EXPECT_GT(topmostBar(), a.volume.top + 5);
  const long long top = w->GetVolumeScaleMax();
  EXPECT_GT(top, w->GetMaxVolume());
  long long p = 1;
  while (p < top) p *= 10;
  EXPECT_EQ(p, top) << "a power of ten";
  n = w->GetVolumeLabels(&grid);
  ASSERT_GE(n, 2);
  EXPECT_EQ(grid[n - 1], top);
  EXPECT_GT(Count(scheme.GetColor(21), a.volumeLabels), 5);
}

TEST_F(TickChartPaneTest, ANewTradeRepaintsOnlyTheRightEnd) {
  pane.data.SetVolume(2);
  Open("2330.TW", 1, 1);
  Run(1800);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  const tickchart::Areas a = Areas();
  w->UpdateWindow();  // painted once as it stands
  int changed = 0;
  for (int i = 0; i < 12 && changed < 3; i++) {
    const int high = w->GetHighPrice(), low = w->GetLowPrice(), vol = w->GetMaxVolume();
    Run(20, 10);
    Pump();
    if (w->GetHighPrice() != high || w->GetLowPrice() != low || w->GetMaxVolume() != vol) {
      w->UpdateWindow();
      continue;  // a moved scale repaints everything
    }
    const CRect r = w->GetLastUpdateRect();
    if (r.IsRectEmpty()) continue;
    changed++;
    EXPECT_LT(r.Width(), a.price.Width() / 3) << i;
    EXPECT_GE(r.right, a.price.left);
    EXPECT_LE(r.right, a.price.right);
    w->UpdateWindow();
  }
  EXPECT_GT(changed, 0);
}

TEST_F(TickChartPaneTest, CdpLevelsComeFromTheInformationData) {
  pane.data.SetShowCDP(1);
  Open("2330.TW", 1, 1);
  Run(600);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  w->LoadCdpLabels(pane.GetStockKey());
  for (int i = 0; i < 4; i++) EXPECT_NE(w->GetCdpLabel(i).m_nValue, tickchart::kNoValue) << i;
  EXPECT_GE(w->GetCdpLabel(0).m_nValue, w->GetCdpLabel(1).m_nValue);
  EXPECT_GE(w->GetCdpLabel(2).m_nValue, w->GetCdpLabel(3).m_nValue);
  EXPECT_FALSE(w->GetCdpLabel(0).m_strText.IsEmpty());
  // The levels lie inside the range, drawn in colour 441 with their marks at the right.
  w->OnSettingsChange();
  EXPECT_GE(w->GetHighPrice(), std::min(w->GetCdpLabel(0).m_nValue, pane.GetStockKey()->GetField(10)));
  CRect rc;
  w->GetClientRect(&rc);
  EXPECT_GT(Count(scheme.GetColor(441), rc), 100);
  EXPECT_FALSE(w->GetCdpLabel(1).m_rc.IsRectEmpty());

  // Over a "*" a balloon shows the level's title and text; the same mark again keeps it.
  int shown = -1;
  for (int i = 0; i < 4 && shown < 0; i++)
    if (!w->GetCdpLabel(i).m_rc.IsRectEmpty() && w->HitTestCdpLabel(w->GetCdpLabel(i).m_rc.CenterPoint()) == i) shown = i;
  ASSERT_GE(shown, 0);
  const CPoint over = w->GetCdpLabel(shown).m_rc.CenterPoint();
  w->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
  CBalloonHelp* first = w->GetBalloon();
  ASSERT_TRUE(first && first->GetSafeHwnd());
  EXPECT_EQ(first->GetTitle(), w->GetCdpLabel(shown).m_strTitle);
  EXPECT_EQ(first->GetText(), w->GetCdpLabel(shown).m_strText);
  EXPECT_EQ(first->GetTimeout(), 2000u);
  EXPECT_TRUE(first->IsWindowVisible());
  w->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y + 1));
  EXPECT_EQ(w->GetBalloon(), first) << "the same mark does not make it again";
  // Off the marks the balloon stays until its time-out; back on, a new one.
  w->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 1, rc.top + 1));
  EXPECT_EQ(w->GetBalloonItem(), -1);
  EXPECT_EQ(w->GetBalloon(), first);
  w->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
  ASSERT_TRUE(w->GetBalloon() && w->GetBalloon()->GetSafeHwnd());
  EXPECT_EQ(w->GetBalloonItem(), shown);
  w->OnSymbolChange();
  EXPECT_EQ(w->GetBalloon(), nullptr) << "a new symbol closes it";
}

TEST_F(TickChartPaneTest, HiddenAndShownAgainItCatchesUp) {
  Open("2330.TW", 1, 1);
  Run(600);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  const tickchart::Areas a = Areas();
  auto lineRight = [&]() {
    int right = -1;
    for (int c : {76, 77, 78}) {
      int r = -1;
      Count(scheme.GetColor(c), a.price, &r);
      right = std::max(right, r);
    }
    return right;
  };
  const int before = lineRight();
  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetSubchart(2);  // the quote table in the chart's place
  pane.ApplyModeData(&edited);
  EXPECT_FALSE(w->IsWindowVisible());
  Run(1800);
  Pump();
  edited.SetSubchart(1);
  pane.ApplyModeData(&edited);
  ASSERT_TRUE(w->IsWindowVisible());
  EXPECT_GT(lineRight(), before + a.price.Width() / 20);
}

// The pane's entry points each rebuild what their steps cover. From emptied
// derived values (range, largest volume, old-form average, seconds buckets),
// the full rebuilds paint what a whole reload paints; a font change, the
// scales refresh and the settings refresh alone keep what they do not read
// again; a reload without a tool manager does nothing.
TEST_F(TickChartPaneTest, EachEntryPointRebuildsWhatItsStepsCover) {
  CToolMgr tools;
  const PaneHooks saved = GetPaneHooks();
  GetPaneHooks().fnMainToolMgr = [&tools](CWnd*) { return &tools; };
  pane.data.SetChart(5);  // the seconds line: buckets
  pane.data.SetShowAvgLine(FALSE);  // the old-form average
  pane.data.SetVolume(2);
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CRect client;
  w->GetClientRect(&client);
  struct State {
    int high, low, maxVolume, buckets;
    size_t avg;
    std::vector<COLORREF> px;
  };
  auto snap = [&]() {
    w->Invalidate(FALSE);
    w->UpdateWindow();
    return State{w->GetHighPrice(), w->GetLowPrice(), w->GetMaxVolume(), w->GetBucketCount(), w->GetAvgOld().size(),
                 ticktest::Pixels(w, client)};
  };
  w->Reload();
  const State whole = snap();
  ASSERT_TRUE(w->HasPriceRange());
  ASSERT_GT(whole.buckets, 0);
  ASSERT_GT(whole.avg, 0u);
  ASSERT_GT(whole.maxVolume, 0);
  const struct Case {
    const char* name;
    std::function<void()> call;
    bool avg, buckets, range;  // read again by the entry point
  } cases[] = {
      {"symbol change", [&] { w->OnSymbolChange(); }, true, true, true},
      {"show", [&] { w->OnShowChild(TRUE); }, true, true, true},
      {"pane show", [&] { w->OnPaneShow(TRUE); }, true, true, true},
      {"reload", [&] { w->OnReload(); }, true, true, true},
      {"settings sheet", [&] { w->OnSettingsChange(); }, true, true, true},
      {"settings alone", [&] { w->RefreshAfterSettings(); }, false, true, true},
      {"scales", [&] { w->RefreshScales(); }, true, false, true},
      {"font", [&] { w->OnFontChange(); }, false, false, true},
      {"reload without tools",
       [&] {
         GetPaneHooks().fnMainToolMgr = nullptr;
         w->OnReload();
         GetPaneHooks().fnMainToolMgr = [&tools](CWnd*) { return &tools; };
       },
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->Reload();
    w->ResetTickState(TRUE);
    w->InitChartDrawSecs();
    ASSERT_EQ(w->GetBucketCount(), 0);
    c.call();
    EXPECT_EQ(w->HasPriceRange(), c.range);
    if (c.range) {
      EXPECT_EQ(w->GetHighPrice(), whole.high);
      EXPECT_EQ(w->GetLowPrice(), whole.low);
      EXPECT_EQ(w->GetMaxVolume(), whole.maxVolume);
    }
    EXPECT_EQ(w->GetAvgOld().size(), c.avg ? whole.avg : 0u);
    EXPECT_EQ(w->GetBucketCount(), c.buckets ? whole.buckets : 0);
    const State now = snap();
    if (c.avg && c.buckets) {
      EXPECT_TRUE(now.px == whole.px) << "the picture differs from a whole reload's";
    }
  }
  GetPaneHooks() = saved;
}

// The benchmark list the stock manager would give: the market's index, ticked.
struct IndexBenchmarks : ICheckItemListStockMgr {
  BOOL GetBenchmarkList(const CStockAttr*, CStockList** ppList) override {
    *ppList = new CStockList;
    (*ppList)->Add("TSE.TW", 1);
    return TRUE;
  }
  BOOL GetRelatedSymbolList(const CStockAttr*, int, CStockList**) override { return FALSE; }
};

TEST_F(TickChartPaneTest, TheTickedBenchmarkIsDrawnWhileItsSettingIsOn) {
  IndexBenchmarks mgr;
  CCheckItemList::SetStockMgr(&mgr);
  pane.data.SetVolume(2);
  pane.data.SetShowBenchmark(1);
  Open("2330.TW", 1, 1);
  Run(1800);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->GetBenchKeyCount(), 1);
  CStockKey* bench = w->GetBenchKey(0);
  EXPECT_STREQ(bench->GetIDText(), "TSE.TW");
  EXPECT_GT(bench->GetTickCurrentIndex(50), 20) << "its minutes follow the market";
  EXPECT_EQ(w->FindBenchKey(bench), 0);
  EXPECT_EQ(w->FindBenchKey(nullptr), -1);
  // The index's move from its reference, from the symbol's reference.
  EXPECT_DOUBLE_EQ(w->ConvertBenchValue(bench, 11000, 10000, w->GetStockKey(), 500), 550.0);
  EXPECT_EQ(w->ConvertBenchValue(bench, 11000, 0, w->GetStockKey(), 500), 0.0);
  const tickchart::Areas a = Areas();
  const COLORREF c = scheme.GetColor(88);
  int right1 = -1;
  const int shown = Count(c, a.price, &right1);
  EXPECT_GT(shown, 30);
  Run(900);
  Pump();
  int right2 = -1;
  Count(c, a.price, &right2);
  EXPECT_GT(right2, right1) << "the curve follows the index's trades";

  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetShowBenchmark(0);
  pane.ApplyModeData(&edited);
  EXPECT_EQ(w->GetBenchKeyCount(), 0);
  EXPECT_LT(Count(c, a.price), shown / 4);
  CCheckItemList::SetStockMgr(nullptr);
}

// A live trade repaints only its strip, each curve drawn from its restart
// record (not from the day's first minute), and the strip shows the same
// picture a whole repaint gives: every chart style, with volume, average
// line and a benchmark on.
TEST_F(TickChartPaneTest, AStripFromTheRestartRecordsEqualsAWholeRepaint) {
  IndexBenchmarks mgr;
  CCheckItemList::SetStockMgr(&mgr);
  pane.data.SetVolume(2);
  pane.data.SetShowBenchmark(1);
  pane.data.SetShowAvgLine(TRUE);
  pane.data.SetShowMaxMinPrice(TRUE);  // the marks found before the restart record stay
  Open("2330.TW", 1, 1);
  Run(1800);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->GetBenchKeyCount(), 1);
  int benchRestarts = 0;
  for (int chart : {6, 4, 2, 5}) {
    CTickModeData edited;
    edited.CopyFrom(pane.data);
    edited.SetChart(chart);
    pane.ApplyModeData(&edited);
    w->Invalidate(FALSE);
    w->UpdateWindow();
    int strips = 0;
    for (int i = 0; i < 12 && strips < 2; i++) {
      const int high = w->GetHighPrice(), low = w->GetLowPrice(), vol = w->GetMaxVolume();
      Run(20, 10);
      Pump();
      const BOOL moved = w->GetHighPrice() != high || w->GetLowPrice() != low || w->GetMaxVolume() != vol;
      if (moved || w->GetLastUpdateRect().IsRectEmpty()) {
        w->UpdateWindow();
        continue;
      }
      CRect rc;
      w->GetClientRect(&rc);
      EXPECT_LT(w->GetLastUpdateRect().Width(), rc.Width() / 3) << chart;
      const int line = w->IsSecsPriceOn() ? 2 : 1;
      ticktest::ExpectStripEqualsWhole(w, chart == 5 ? "seconds bars" : "minute style", [&]() {
        EXPECT_GT(w->GetDrawStart(line), 0) << chart << ": the price line restarts";
        EXPECT_GT(w->GetDrawStart(3), 0) << chart << ": the volume bars restart";
        // The benchmark's entry is set once its own minutes move after the settings.
        if (w->GetDrawStart(4) > 0) benchRestarts++;
        EXPECT_GT(w->GetDrawStart(8), 0) << chart << ": the average restarts";
      });
      EXPECT_EQ(w->GetDrawStart(line), 0) << chart << ": a whole repaint starts at the first record";
      strips++;
    }
    EXPECT_GT(strips, 0) << chart;
  }
  EXPECT_GT(benchRestarts, 0);
  // Every trade: the benchmark's trades at the chart's trades of their times, drawn over the painted columns only.
  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetChart(3);
  pane.ApplyModeData(&edited);
  ASSERT_TRUE(w->IsTickMode());
  const tickchart::Areas a = Areas();
  EXPECT_GT(Count(scheme.GetColor(88), a.price), 30) << "the benchmark in tick mode";
  int strips = 0;
  for (int i = 0; i < 12 && strips < 2; i++) {
    const int high = w->GetHighPrice(), low = w->GetLowPrice(), first = w->GetFirstTickIndex();
    Run(20, 10);
    Pump();
    if (w->GetHighPrice() != high || w->GetLowPrice() != low || w->GetFirstTickIndex() != first ||
        w->GetLastUpdateRect().IsRectEmpty()) {
      w->UpdateWindow();
      continue;
    }
    ticktest::ExpectStripEqualsWhole(w, "every trade");
    strips++;
  }
  EXPECT_GT(strips, 0);
  CCheckItemList::SetStockMgr(nullptr);
}

// A benchmark's strip: from the area's left until its curve was drawn, then
// from its restart minute to just past its newest; in tick mode the chart's
// strip widens to a benchmark strip it meets.
TEST_F(TickChartPaneTest, ABenchmarkHasItsOwnStrip) {
  IndexBenchmarks mgr;
  CCheckItemList::SetStockMgr(&mgr);
  pane.data.SetShowBenchmark(1);
  Open("2330.TW", 1, 1);
  Run(1800);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->GetBenchKeyCount(), 1);
  const tickchart::Areas a = Areas();
  CClientDC dc(w);
  CRect r;
  w->RefreshScales();  // new benchmark keys, the entries afresh
  ASSERT_EQ(w->GetBenchKeyCount(), 1);
  CStockKey* bench = w->GetBenchKey(0);
  ASSERT_TRUE(w->CalcBenchUpdateRect(&dc, bench, &r));
  EXPECT_EQ(r.left, a.price.left) << "never drawn: the whole curve";
  w->UpdateWindow();
  ASSERT_TRUE(w->CalcBenchUpdateRect(&dc, bench, &r));
  const int n = bench->GetTickCurrentIndex(50);
  ASSERT_GT(n, 10);
  EXPECT_GT(r.left, a.price.left);
  EXPECT_LT(r.Width(), a.price.Width() / 4);
  EXPECT_EQ(r.top, a.price.top);
  EXPECT_EQ(r.bottom, a.price.bottom);
  CRect own;
  ASSERT_TRUE(w->CalcUpdateRect(&dc, &own));
  EXPECT_EQ(r.right, own.right) << "the index and the symbol trade in the same newest minute";
  // A key outside the set has no strip; without a key the chart answers FALSE.
  CStockKey other;
  ASSERT_TRUE(other.Setup("2317.TW"));
  EXPECT_TRUE(w->CalcBenchUpdateRect(&dc, &other, &r));
  EXPECT_TRUE(r.IsRectEmpty());
  EXPECT_FALSE(w->CalcBenchUpdateRect(&dc, nullptr, &r));

  CTickModeData edited;
  edited.CopyFrom(pane.data);
  edited.SetChart(3);  // every trade
  pane.ApplyModeData(&edited);
  ASSERT_TRUE(w->IsTickMode());
  ASSERT_EQ(w->GetBenchKeyCount(), 1);
  CRect price, strip;
  ASSERT_TRUE(w->CalcBenchUpdateRect(&dc, w->GetBenchKey(0), &strip));
  ASSERT_TRUE(w->CalcUpdateRect(&dc, &price));
  EXPECT_FALSE(strip.IsRectEmpty());
  EXPECT_GE(strip.left, a.price.left);
  EXPECT_LE(strip.right, a.price.right);
  CRect meet;
  if (meet.IntersectRect(&strip, &price)) {
    EXPECT_LE(price.left, strip.left) << "the chart's strip takes the benchmark's left";
  }
  CCheckItemList::SetStockMgr(nullptr);
}

// Which new-tick records concern the chart: its own symbol (any case) and
// its lists (trades, minutes, averages, odd-lot minutes and differences).
TEST_F(TickChartPaneTest, RecordsThatNameTheChartsLists) {
  CTickChartWnd* w = OpenChart();
  ASSERT_TRUE(w);
  CStockKey* pKey = w->GetStockKey();
  using ticktest::ListRecord;
  using ticktest::Record;
  const struct {
    int kind;
    std::vector<unsigned char> record;
    bool mine;
    const char* what;
  } cases[] = {
      {4, Record("2330.TW", {1}), true, "the trades"},
      {5, Record("2330.tw", {8, 50}), true, "the minutes, in lower case"},
      {5, Record("2330.TW", {60}), true, "the odd-lot minutes"},
      {5, Record("2330.TW", {8, 30}), false, "lists the chart does not draw"},
      {5, Record("2330.TW", {}), true, "no count: every list"},
      {5, Record("2317.TW", {1}), false, "another symbol"},
      {6, ListRecord("2330.TW", 55), true, "the averages replaced"},
      {6, ListRecord("2330.TW", 8), false, "another list replaced"},
      {3, Record("2330.TW", {1}), false, "a quote"},
  };
  for (const auto& c : cases) EXPECT_EQ(w->IsNotifyForChart(pKey, c.kind, c.record.data()) != 0, c.mine) << c.what;
  EXPECT_FALSE(w->IsNotifyForChart(pKey, 5, nullptr));
}

TEST_F(TickChartPaneTest, TooltipsNameTheLinesUnderTheCursor) {
  struct Case {
    int x1, y1, x2, y2;
    bool hit;
  };
  const CRect r(10, 10, 12, 12);
  const Case segments[] = {
      {0, 11, 20, 11, true},   // straight through
      {0, 0, 20, 20, true},    // the diagonal
      {0, 30, 20, 30, false},  // below
      {11, 0, 11, 9, false},   // a column ending above
      {11, 0, 11, 10, true},   // touching the top edge
  };
  for (const Case& c : segments)
    EXPECT_EQ(CTickChartWnd::SegmentHitsRect(c.x1, c.y1, c.x2, c.y2, r) != FALSE, c.hit) << c.x1 << "," << c.y1;

  IndexBenchmarks mgr;
  CCheckItemList::SetStockMgr(&mgr);
  pane.data.SetVolume(2);
  pane.data.SetShowBenchmark(1);
  pane.data.SetChart(4);  // a plain line
  Open("2330.TW", 1, 1);
  Run(1800);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w && w->GetBenchKeyCount() == 1);
  const tickchart::Areas a = Areas();
  // A pixel of each line, drawn apart from the other.
  auto pixelOf = [&](std::initializer_list<int> colours, CPoint* pt) {
    w->Invalidate(FALSE);
    w->UpdateWindow();
    HDC dc = ::GetDC(w->m_hWnd);
    bool found = false;
    for (int x = a.price.right - 1; x > a.price.left + a.price.Width() / 20 && !found; x--)
      for (int y = a.price.top; y < a.price.bottom && !found; y++)
        for (int c : colours)
          if (::GetPixel(dc, x, y) == scheme.GetColor(c)) {
            *pt = CPoint(x, y);
            found = true;
          }
    ::ReleaseDC(w->m_hWnd, dc);
    return found;
  };
  CPoint own, bench;
  auto hitAt = [&](CPoint p) { return w->HitTestLines(CRect(p.x - 1, p.y - 1, p.x + 1, p.y + 1), p.x, p.y, 2); };
  {
    // Minute bars: every pixel of the steps and ranges is on the line.
    CTickModeData bars;
    bars.CopyFrom(pane.data);
    bars.SetChart(1);
    pane.ApplyModeData(&bars);
    w->Invalidate(FALSE);
    w->UpdateWindow();
    HDC dc = ::GetDC(w->m_hWnd);
    int tried = 0, missed = 0;
    for (int x = a.price.left + 12; x < a.price.right; x += 7)
      for (int y = a.price.top; y < a.price.bottom; y++)
        if (::GetPixel(dc, x, y) == scheme.GetColor(78) || ::GetPixel(dc, x, y) == scheme.GetColor(76) ||
            ::GetPixel(dc, x, y) == scheme.GetColor(77)) {
          tried++;
          missed += !(hitAt(CPoint(x, y)) & 1);
        }
    ::ReleaseDC(w->m_hWnd, dc);
    EXPECT_GT(tried, 10);
    EXPECT_EQ(missed, 0) << "of " << tried;
    pane.ApplyModeData(&pane.data);
  }
  ASSERT_TRUE(pixelOf({76, 77, 78}, &own));
  ASSERT_TRUE(pixelOf({88}, &bench));
  EXPECT_TRUE(hitAt(own) & 1);
  EXPECT_TRUE(hitAt(bench) & 4);
  EXPECT_EQ(w->HitTestChartArea(own.x, own.y), 2);
  EXPECT_EQ(w->HitTestChartArea(a.volume.CenterPoint().x, a.volume.CenterPoint().y), 3);
  TOOLINFO ti{};
  EXPECT_EQ(w->OnToolHitTest(a.volume.CenterPoint(), &ti), 0) << "no tip over the volume band";
  const INT_PTR id = w->OnToolHitTest(own, &ti);
  ASSERT_NE(id, 0);
  EXPECT_EQ(ti.hwnd, w->m_hWnd);
  EXPECT_EQ(id & 0xFFFF, hitAt(own));
  EXPECT_EQ(w->OnToolHitTest(CPoint(own.x / 3 * 3 + 2, own.y), &ti) >> 16, id >> 16) << "the same three pixels";
  CString name, benchName;
  w->GetStockKey()->GetName(name);
  w->GetBenchKey(0)->GetName(benchName);
  EXPECT_EQ(w->GetLineTipText(1), name);
  EXPECT_EQ(w->GetLineTipText(4), benchName);
  EXPECT_EQ(w->GetLineTipText(5), name + "\r\n" + benchName);
  EXPECT_TRUE(w->GetLineTipText(16).IsEmpty()) << "no second benchmark";

  // Every trade: each painted pixel of the benchmark is a hit; a pixel well clear of every line is not.
  CTickModeData ticks;
  ticks.CopyFrom(pane.data);
  ticks.SetChart(3);
  pane.ApplyModeData(&ticks);
  ASSERT_TRUE(w->IsTickMode());
  w->Invalidate(FALSE);
  w->UpdateWindow();
  {
    HDC dc = ::GetDC(w->m_hWnd);
    const COLORREF back = ::GetPixel(dc, a.price.left + 1, a.price.top + 1);
    auto clear = [&](int x, int y) {
      for (int dx = -6; dx <= 6; dx++)
        for (int dy = -6; dy <= 6; dy++)
          if (::GetPixel(dc, x + dx, y + dy) != back) return false;
      return true;
    };
    int tried = 0, missed = 0, farTried = 0, farHit = 0;
    for (int x = a.price.left + 8; x < a.price.right - 7; x += 5)
      for (int y = a.price.top + 7; y < a.price.bottom - 7; y++) {
        if (::GetPixel(dc, x, y) == scheme.GetColor(88)) {
          tried++;
          missed += !(hitAt(CPoint(x, y)) & 4);
          bench = CPoint(x, y);
        } else if (y % 4 == 0 && clear(x, y)) {
          farTried++;
          farHit += (hitAt(CPoint(x, y)) & 4) != 0;
        }
      }
    ::ReleaseDC(w->m_hWnd, dc);
    EXPECT_GT(tried, 10);
    EXPECT_EQ(missed, 0) << "of " << tried;
    EXPECT_GT(farTried, 10);
    EXPECT_EQ(farHit, 0) << "of " << farTried;
  }
  const INT_PTR tickId = w->OnToolHitTest(bench, &ti);
  EXPECT_TRUE(tickId & 4) << "the tip names the benchmark";
  EXPECT_EQ(tickId & 0xFFFF, hitAt(bench));
  CCheckItemList::SetStockMgr(nullptr);
}

TEST_F(TickChartPaneTest, WithoutASymbolNothingIsDrawnButTheBackground) {
  Open("", 1, 1);
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetSessions().Count(), 0);
  CRect rc;
  w->GetClientRect(&rc);
  EXPECT_EQ(Count(scheme.GetColor(78), rc), 0);
}

}  // namespace
