// The chart width the window's bar slots leave uncovered (the reserve width)
// is split left and right of the plot: the candles, the time axis and the
// hit tests all lay the slots out in the same narrower plot.
#include <gtest/gtest.h>

#include "KChartPaneFixture.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "OffscreenDC.h"
#include "TAChartWnd.h"

namespace {

class KChartReserveTest : public kcharttest::KChartPaneFixture {};

TEST_F(KChartReserveTest, TheSlotsFillThePlotAndTheReserveLiesAroundThem) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  ASSERT_TRUE(obj.IsFixedWindow());
  const int pitch = CTAObj::GetBarWidth(obj.GetZoom()) + 2;
  // A width that the slots do not fill exactly.
  CRect client;
  chart->GetClientRect(&client);
  for (int k = 0; k < pitch && chart->GetReserveWidth() == 0; k++) {
    chart->MoveWindow(0, 0, client.Width() + k + 1, client.Height());
    chart->CalcKChartInfo(0, nullptr);
  }
  chart->CalcKChartInfo(0, nullptr);
  CRect main;
  chart->GetPaneRect(0, &main);
  const int slots = chart->GetLastBar() - chart->GetFirstBar() + 1;
  ASSERT_GE(obj.GetExistingBarCount(), chart->GetVisibleBars());
  const int r = chart->GetReserveWidth();
  EXPECT_EQ(r, main.right - pitch * slots - main.left - 2);
  EXPECT_EQ(obj.GetReserveWidth(), r);
  EXPECT_GT(r, 0) << "this width leaves a reserve";
  EXPECT_LT(r, pitch);
  CRect plot;
  double top = 0, bottom = 0;
  {
    CClientDC dc(chart);
    ASSERT_TRUE(obj.CalcMainScale(&dc, main, nullptr, &plot, &top, &bottom));
  }
  EXPECT_EQ(plot.left, main.left + 1 + r / 2);
  EXPECT_EQ(plot.Width(), pitch * slots);

  // The newest candle is painted at the centre of its slot in that plot, one reserve half right
  // of where the whole plot would put it.
  CRect rc;
  pane->GetClientRect(&rc);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(rc.Width(), rc.Height(), TRUE);
  ASSERT_NE(pDC, nullptr);
  pane->GetKChartModeData()->SetShowValueLabels(FALSE);  // their boxes would cover the newest bar
  pane->DrawToDC(pDC, TRUE);
  const int newest = obj.GetDataCount() - 1;
  const int x = CTAObj::MapBarToX(plot, newest, obj.GetFirst(), obj.GetLast());
  EXPECT_EQ(x - CTAObj::MapBarToX(CTAObj::GetPlotRect(main, 0), newest, obj.GetFirst(), obj.GetLast()), r / 2);
  // Its wick or its outline runs down the slot's centre column.
  int drawn = 0;
  for (int y = plot.top; y < plot.bottom; y++) {
    const COLORREF c = pDC->GetPixel(x, y);
    drawn += c == obj.GetColor(257) || c == obj.GetColor(277);
  }
  EXPECT_GT(drawn, 0);

  // A bar scrolled in keeps the layout: the slot count and so the reserve stay.
  chart->HandleHScroll(SB_LINELEFT, 0, nullptr);
  chart->CalcKChartInfo(0, nullptr);
  EXPECT_EQ(chart->GetReserveWidth(), r);
}

}  // namespace
