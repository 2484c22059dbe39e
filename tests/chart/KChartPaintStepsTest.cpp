// The chart window's timed paint and layout steps (one line per slow step
// while the performance switch is on), the header's symbol-alert icon, its
// value axis sized by its text and the panes' heights from their shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "LogCapture.h"
#include "NullLumoApp.h"
#include "TAPerfClock.h"
#include "TickChild.h"

namespace {

class KChartPaintStepsTest : public kcharttest::KChartPaneFixture {
 protected:
  void TearDown() override {
    GetTickChildHooks().fnAlertIconBar = savedBar_;
    FiniLumoSymbolAlertMgr();
    GetKChartPaneHooks().fnLogPerformance = nullptr;
    GetKChartPaneHooks().fnPerfCounter = nullptr;
    GetKChartPaneHooks().fnPerfTicksPerMs = nullptr;
    GetTAPerfClock() = {};
    KChartPaneFixture::TearDown();
  }
  std::function<CWnd*(CWnd*)> savedBar_ = GetTickChildHooks().fnAlertIconBar;
  CTAChartWnd* Chart(CKChartPaneWnd** ppPane) {
    CKChartPaneWnd* pane = *ppPane = OpenChart("2330.TW");
    return pane ? dynamic_cast<CTAChartWnd*>(pane->GetChartWnd()) : nullptr;
  }
};

// Every read of the counter moves it on by `step` milliseconds, so each step
// lasts exactly that: the 2 ms layout limits and the 10 ms drawing limits.
TEST_F(KChartPaintStepsTest, SlowStepsWriteTheirLinesOnlyWhileTheSwitchIsOn) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  ASSERT_GE(chart->GetObj().GetSubChartCount(), 1);
  bool on = false;
  LONGLONG now = 0, step = 0;
  GetKChartPaneHooks().fnLogPerformance = [&] { return on ? TRUE : FALSE; };
  GetKChartPaneHooks().fnPerfCounter = [&] { return now += step; };
  GetKChartPaneHooks().fnPerfTicksPerMs = [] { return 1.0; };
  const std::string layout = "[2330.TW]TAChartWnd CalcKChartInfo(CalcMainChartLabelHighLow) over elapse([";
  const std::string subRange = "[2330.TW]TAChartWnd CalcKChartInfo(CalcSubCharLabeltHighLow) over elapse([";
  const std::string quote = "[2330.TW]TAChartWnd DrawQuote over elapse([";
  const std::string main = "[2330.TW]TAChartWnd DrawMainChart over elapse([";
  const std::string sub = "[2330.TW]TAChartWnd DrawSubChart1 over elapse([";
  const std::string paint = "[2330.TW]TAChartWnd OnPaint() over elapse error([";
  struct Case {
    bool on;
    LONGLONG step;
    int layout, drawing, paint;  // lines of each kind (the paint adds all its steps)
    const char* ms;              // the milliseconds each step line gives
  } cases[] = {
      {false, 50, 0, 0, 0, ""},
      {true, 2, 0, 0, 1, ""},    // each step at its limit: only the whole paint
      {true, 3, 1, 0, 1, "3]"},  // over the layout limit only
      {true, 11, 1, 1, 1, "11]"},
  };
  for (const Case& c : cases) {
    zephtest::LogCapture log;
    on = c.on;
    step = c.step;
    chart->Invalidate(FALSE);
    chart->UpdateWindow();
    const std::string text = log.Text();
    SCOPED_TRACE(text);
    EXPECT_EQ(log.Count(layout), c.layout) << c.step;
    EXPECT_EQ(log.Count(subRange), c.layout) << c.step;
    for (const std::string& line : {quote, main, sub}) EXPECT_EQ(log.Count(line), c.drawing) << line << c.step;
    EXPECT_EQ(log.Count(paint), c.paint) << c.step;
    if (*c.ms) {
      EXPECT_EQ(log.Count(layout + c.ms), 1);
      if (c.drawing) {
        EXPECT_EQ(log.Count(main + c.ms + "millisecs)!"), 1);
      }
    }
  }
}

// A trade's two instant passes through the model's clock, which moves on by
// `step` milliseconds at every read: the window's lines over 5 ms, the
// model's line of each sub chart's step over 10 ms; none while off.
TEST_F(KChartPaintStepsTest, ATradesInstantPassesLogWhenSlow) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  const int subs = chart->GetObj().GetSubChartCount();
  ASSERT_GE(subs, 1);
  bool on = false;
  LONGLONG now = 0, step = 0;
  int reads = 0;
  GetTAPerfClock() = {[&] { return on ? TRUE : FALSE; }, [&] { return ++reads, now += step; }, [] { return 1.0; }};
  const std::string mainPass = "[2330.TW]TAChartWnd CalcMainChartTAInstant over elapse([";
  const std::string subPass = "[2330.TW]TAChartWnd CalcSubChartTAInstant over elapse([";
  const std::string subStep = "TAObj CalcSubChartTAInstant";
  struct Case {
    bool on;
    LONGLONG step;
    int mainLines, subLines, stepLines;  // the sub charts' pass spans a read before and after each step
  } cases[] = {{false, 50, 0, 0, 0}, {true, 5, 0, 1, 0}, {true, 6, 1, 1, 0}, {true, 11, 1, 1, subs}};
  for (const Case& c : cases) {
    zephtest::LogCapture log;
    on = c.on;
    step = c.step;
    market_->GetClock().Advance(60 * 1000);  // a minute of trades moves the newest bar
    market_->Step();
    reads = 0;
    SendTrade(pane, "2330.TW");
    SCOPED_TRACE(log.Text());
    EXPECT_EQ(log.Count(mainPass), c.mainLines) << c.step;
    EXPECT_EQ(log.Count(subPass), c.subLines) << c.step;
    EXPECT_EQ(log.Count(subStep), c.stepLines) << c.step;
    if (!c.on) {
      EXPECT_EQ(reads, 0) << "no counter readings while off";
    }
    if (c.mainLines) {
      EXPECT_EQ(log.Count(mainPass + std::to_string(c.step) + "]millisecs)!"), 1);
    }
    if (c.stepLines) {
      EXPECT_EQ(log.Count(subStep + "0 over elapse([11]millisecs)!"), 1);
    }
  }
}

TEST_F(KChartPaintStepsTest, TheHeadersAlertIconFollowsTheSymbolAndLeavesWithTheWindow) {
  zephtest::NullLumoApp host;
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  const HWND hChart = chart->m_hWnd;
  // The manager holds an icon of the window when it can move it.
  auto held = [&](const char* id) {
    SymbolAlertIconItems items(1);
    items[0].strSymbolID = id;
    items[0].rcIcon = CRect(1, 1, 2, 2);
    return mgr->MoveAlertIcons(hChart, items, 1, 0);
  };
  auto draw = [&] { CountPixels(chart, CRect(0, 0, 1, 1), 0); };

  GetTickChildHooks().fnAlertIconBar = [](CWnd*) -> CWnd* { return nullptr; };
  draw();
  EXPECT_TRUE(chart->GetAlertIcon().strSymbolID.IsEmpty()) << "without the trade bar nothing is handed over";
  EXPECT_EQ(held("2330.TW"), 0);

  GetTickChildHooks().fnAlertIconBar = [&bar](CWnd*) -> CWnd* { return &bar; };
  draw();
  const SymbolAlertIconItem first = chart->GetAlertIcon();
  EXPECT_EQ(first.strSymbolID, "2330.TW");
  const CRect icon(first.rcIcon);
  CRect main;
  chart->GetPaneRect(0, &main);
  EXPECT_FALSE(icon.IsRectEmpty());
  EXPECT_EQ(icon.Width(), icon.Height());
  EXPECT_TRUE(icon.top >= 0 && icon.bottom <= main.top) << "in the header";
  EXPECT_EQ(held("2330.TW"), 1);

  // Another symbol: the old icon is withdrawn and the new one taken.
  pagetest::CFakeStockMgr stock;  // checks the symbols against the market's
  CTradeUtil::SetStockMgr(&stock);
  struct Restore {
    ~Restore() { CTradeUtil::SetStockMgr(nullptr); }
  } restore;
  pane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2317.TW"));
  ASSERT_STREQ(pane->GetStockKey()->GetIDText(), "2317.TW");
  draw();
  EXPECT_EQ(chart->GetAlertIcon().strSymbolID, "2317.TW");
  EXPECT_EQ(held("2330.TW"), 0);
  EXPECT_EQ(held("2317.TW"), 1);

  // The window's icon leaves with it.
  pane->SendMessage(WM_COMMAND, 8621, 0);  // the three-line break replaces the chart window
  EXPECT_NE(pane->GetChartWnd(), static_cast<CWnd*>(nullptr));
  EXPECT_FALSE(::IsWindow(hChart));
  EXPECT_EQ(held("2317.TW"), 0);
}

TEST_F(KChartPaintStepsTest, TheValueAxisIsAsWideAsItsSampleInTheAxisFont) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  // The axis font, else the chart's (the settings' text font, else the GUI font).
  CRect client;
  chart->GetClientRect(&client);
  CFontRef* axisFont = data->GetFont(1);
  CFontRef* textFont = data->GetFont(0);
  CFont* font = axisFont ? axisFont->GetFont()
                : textFont ? textFont->GetFont()
                           : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  CClientDC dc(chart);
  CFont* old = dc.SelectObject(font);
  const int sample = dc.GetTextExtent("999999.").cx;
  dc.SelectObject(old);
  ASSERT_GT(sample, 0);
  EXPECT_EQ(chart->GetValueAxisWidth(), sample);
  // Inside the 2-pixel frame: the axis at the right, the panes 2 pixels left of it.
  CRect main;
  chart->GetPaneRect(0, &main);
  EXPECT_EQ(chart->GetValueAxisRect().right, client.right - 2);
  EXPECT_EQ(chart->GetValueAxisRect().Width(), sample);
  EXPECT_EQ(main.right, client.right - 2 - sample - 2);

  // Switched off, the axis takes nothing; the panes still end 2 pixels short.
  data->ToggleRunSwitch(CKChartModeData::kValueAxis);
  chart->Relayout();
  EXPECT_EQ(chart->GetValueAxisWidth(), 0);
  EXPECT_EQ(chart->GetValueAxisRect().Width(), 0);
  chart->GetPaneRect(0, &main);
  EXPECT_EQ(main.right, client.right - 4);
  data->ToggleRunSwitch(CKChartModeData::kValueAxis);
}

}  // namespace
