// The chart window's timed paint and layout steps (one line per slow step
// while the performance switch is on) and its value axis sized by its text.
#include <gtest/gtest.h>

#include <string>

#include "FontRef.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "LogCapture.h"

namespace {

class KChartPaintStepsTest : public kcharttest::KChartPaneFixture {
 protected:
  void TearDown() override {
    GetKChartPaneHooks().fnLogPerformance = nullptr;
    GetKChartPaneHooks().fnPerfCounter = nullptr;
    GetKChartPaneHooks().fnPerfTicksPerMs = nullptr;
    KChartPaneFixture::TearDown();
  }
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

TEST_F(KChartPaintStepsTest, TheValueAxisIsAsWideAsItsSampleInTheAxisFont) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  // The axis font, else the chart's (the settings' text font, else the GUI font).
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
  CRect client, main;
  chart->GetClientRect(&client);
  chart->GetPaneRect(0, &main);
  EXPECT_EQ(main.right, client.right - sample);

  // Switched off, the axis takes nothing and the main chart the whole width.
  data->ToggleRunSwitch(CKChartModeData::kValueAxis);
  chart->Layout(client.Width(), client.Height());
  EXPECT_EQ(chart->GetValueAxisWidth(), 0);
  chart->GetPaneRect(0, &main);
  EXPECT_EQ(main.right, client.right);
  data->ToggleRunSwitch(CKChartModeData::kValueAxis);
}

}  // namespace
