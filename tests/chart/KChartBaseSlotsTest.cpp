// The chart window's base slots as the pane drives them (title line, high/low
// marks through the layout information) and the paint's pane frames.
#include <gtest/gtest.h>

#include <string>

#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "LogCapture.h"

namespace {

class KChartBaseSlotsTest : public kcharttest::KChartPaneFixture {
 protected:
  CTAChartWnd* Chart(CKChartPaneWnd** ppPane) { return OpenTAChart("2330.TW", ppPane); }
  // The chart drawn whole; the colour of each pixel read back through pDC.
  static CDC* Draw(CTAChartWnd* chart, COffscreenDC& surface) {
    CRect client;
    chart->GetClientRect(&client);
    CDC* pDC = surface.GetDC(client.Width(), client.Height(), TRUE);
    if (pDC) chart->DrawAll(pDC);
    return pDC;
  }
  static int Count(CDC* pDC, const CRect& rc, COLORREF c) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) n += pDC->GetPixel(x, y) == c;
    return n;
  }
};

TEST_F(KChartBaseSlotsTest, TheTitleCommandTakesTheHeaderAwayAndBringsItBack) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  CKChartModeData* data = pane->GetKChartModeData();
  CRect main;
  chart->GetPaneRect(0, &main);
  const CRect header = chart->GetTitleRect();
  ASSERT_GT(header.Height(), 0);
  EXPECT_EQ(main.top, header.bottom + 2);

  pane->SendMessage(WM_COMMAND, 7502, 0);
  EXPECT_EQ(data->GetShowTitle(), 0);
  EXPECT_TRUE(chart->GetTitleRect().IsRectEmpty());
  chart->GetPaneRect(0, &main);
  EXPECT_EQ(main.top, 2) << "the main chart takes the header's rows";

  pane->SendMessage(WM_COMMAND, 7502, 0);
  EXPECT_EQ(data->GetShowTitle(), 1);
  EXPECT_EQ(chart->GetTitleRect(), header);
  // The switch travels with the settings.
  CKChartModeData copy(*data);
  data->SetShowTitle(0);
  EXPECT_EQ(copy.GetShowTitle(), 1);
  copy = *data;
  EXPECT_EQ(copy.GetShowTitle(), 0);
}

// 8989 finds the marks and recomputes the layout information at once (each
// step timed by itself), before any paint.
TEST_F(KChartBaseSlotsTest, TheHighLowCommandRecomputesTheLayoutInformation) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  LONGLONG now = 0;
  GetKChartPaneHooks().fnLogPerformance = [] { return TRUE; };
  GetKChartPaneHooks().fnPerfCounter = [&] { return now += 3; };
  GetKChartPaneHooks().fnPerfTicksPerMs = [] { return 1.0; };
  const bool shown = pane->GetKChartModeData()->GetShowHighLowPrice() != 0;
  zephtest::LogCapture log;
  pane->SendMessage(WM_COMMAND, 8989, 0);
  EXPECT_NE(pane->GetKChartModeData()->GetShowHighLowPrice() != 0, shown);
  SCOPED_TRACE(log.Text());
  for (const char* step : {"CalcKChartInfo(CalcMABackInfo)", "CalcKChartInfo(CalcMainChartLabelHighLow)",
                           "CalcKChartInfo(CalcSubCharLabeltHighLow)", "CalcTATitleRect(CalcMainChartTATitle)"})
    EXPECT_EQ(log.Count(std::string("[2330.TW]TAChartWnd ") + step + " over elapse([3]millisecs)!"), 1) << step;
  // The sub charts' title step takes the model's own timed steps too.
  EXPECT_EQ(log.Count("[2330.TW]TAChartWnd CalcTATitleRect(CalcSubChartTATitle) over elapse(["), 1);
  // The whole title step takes the two title steps' reads and its own.
  EXPECT_EQ(log.Count("[2330.TW]TAChartWnd CalcKChartInfo(CalcTATitleRect) over elapse(["), 1);
  int changed = 0;
  EXPECT_TRUE(chart->CalcKChartInfo(1, &changed));
}

TEST_F(KChartBaseSlotsTest, PanesTooSmallToDrawGetOnlyTheirFrames) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  ASSERT_GE(chart->GetObj().GetSubChartCount(), 1);
  CTAObj& obj = chart->GetObj();
  const COLORREF frame = obj.GetColor(70), back = obj.GetColor(0);
  COffscreenDC surface;
  CRect client;
  chart->GetClientRect(&client);
  CRect main;
  chart->GetPaneRect(0, &main);
  CDC* pDC = Draw(chart, surface);
  ASSERT_NE(pDC, nullptr);
  CRect inner = main;
  inner.DeflateRect(2, 2);
  const int drawn = inner.Width() * inner.Height() - Count(pDC, inner, back);
  EXPECT_GT(drawn, 0) << "a pane of its size draws its chart";

  // Header, time axis and 30 rows left for the panes: (axis font + 2) x panes - 2 is not there.
  const int height = 2 + chart->GetTitleRect().Height() + 2 + 30 + chart->GetTimeAxisRect().Height() + 2;
  chart->MoveWindow(0, 0, client.Width(), height);
  EXPECT_EQ(chart->GetLastClientSize(), CSize(client.Width(), height)) << "the size it was laid out for";
  EXPECT_EQ(chart->GetChartRect().Height(), 30);
  chart->GetPaneRect(0, &main);
  ASSERT_GT(main.Height(), 2);
  pDC = Draw(chart, surface);
  ASSERT_NE(pDC, nullptr);
  EXPECT_GT(Count(pDC, CRect(main.left, main.top, main.right, main.top + 1), frame), main.Width() / 2);
  inner = main;
  inner.DeflateRect(1, 1);
  EXPECT_EQ(Count(pDC, inner, back), inner.Width() * inner.Height()) << "no chart inside the frame";
}

TEST_F(KChartBaseSlotsTest, TheActivePaneIsFramedAndAMaximizedPaneKeepsTheFrame) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  ASSERT_GE(chart->GetObj().GetSubChartCount(), 2);
  CKChartModeData* data = pane->GetKChartModeData();
  const COLORREF active = chart->GetObj().GetColor(349);
  COffscreenDC surface;
  auto framed = [&](int i) {
    CRect rc;
    chart->GetPaneRect(i, &rc);
    CDC* pDC = Draw(chart, surface);
    // Its left edge in the frame's colour from top to bottom.
    return pDC && !rc.IsRectEmpty() && Count(pDC, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), active) == rc.Height();
  };
  data->SetActivePane(2);
  EXPECT_TRUE(framed(2));
  EXPECT_FALSE(framed(1));
  data->SetActivePane(1);
  EXPECT_TRUE(framed(1));
  EXPECT_FALSE(framed(2));
  // The second sub chart maximized: it is pane 1 now, alone, and framed.
  data->SetActivePane(2);
  chart->ToggleMaximizePane();
  ASSERT_EQ(chart->GetObj().GetSubChartCount(), 1);
  EXPECT_TRUE(framed(1));
  chart->ToggleMaximizePane();
}

// The header follows the bar under the cursor and goes back to the newest bar when it leaves.
TEST_F(KChartBaseSlotsTest, TheHeaderShowsTheBarUnderTheCursor) {
  CKChartPaneWnd* pane = nullptr;
  CTAChartWnd* chart = Chart(&pane);
  ASSERT_NE(chart, nullptr);
  const CRect header = chart->GetTitleRect();
  COffscreenDC surface;
  auto snapshot = [&] {
    std::string s;
    CDC* pDC = Draw(chart, surface);
    for (int y = header.top; pDC && y < header.bottom; y++)
      for (int x = header.left; x < header.right; x++) s += std::to_string(pDC->GetPixel(x, y)) + ",";
    return s;
  };
  const std::string newest = snapshot();
  CRect main;
  chart->GetPaneRect(0, &main);
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(main.left + 3, main.CenterPoint().y));
  ASSERT_EQ(chart->GetInspectBar(), chart->GetObj().GetFirst());
  EXPECT_NE(snapshot(), newest);
  chart->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(snapshot(), newest);
}

}  // namespace
