// The small candlestick chart in the running program on the desktop back
// end: a tick page in layout 1 with kind 8 loads the block of the day bars it
// shows and paints candles and volume columns, read from the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "KChartDesktopRun.h"
// Last: X11's macros would clash with the headers above.
#include <X11/Xutil.h>

namespace {

class TickKChartRunTest : public KChartDesktopRun {
 protected:
  TickKChartRunTest() : KChartDesktopRun("TickK-run1") {}
};

}  // namespace

TEST_F(TickKChartRunTest, TheSubWindowOfKindEightShowsTheDayCandles) {
  // The shipped tick page with kind 8 in layout 1.
  SaveSystemPage("TickK.xml",
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?><Page Version=\"109\" PageNo=\"1\" Active=\"0\" "
                 "ShowTab=\"0\" System=\"1\" SyncSymbol=\"0\" Rotate=\"0\" RotateTimer=\"3\"><Pages Index=\"0\">"
                 "<SymbolList Index=\"0\"/><TitleList Index=\"0\"/><Param Size=\"1000,1000\" Active=\"0\" "
                 "PaneNo=\"1\" Zoom=\"0\" Inherit=\"1\" Name=\"K\" ShowCrossLine=\"0\"/><PageRule Content=\"\"/>"
                 "<Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" MultiSync=\"0\" AssignTab=\"0\" ShowTab=\"1\" "
                 "Rotate=\"0\" RotateTime=\"3\" ShowModeTB=\"0\"><Modes Index=\"0\"><Param Rect=\"1,1,999,999\" "
                 "Mode=\"1\" SyncID=\"-1\"/><Mode Index=\"1\" Init=\"1\" Layout=\"1\" Subchart=\"8\" "
                 "ShowTitle=\"1\" LockSymbol=\"0\" ShowTab=\"1\" Chart=\"1\" YScale=\"1\" Percent=\"5\" "
                 "YScaleL=\"0\" YScaleU=\"0\" YLabel=\"1\" LineColor=\"1\" ShowBenchmark=\"1\" Volume=\"2\" "
                 "VolumeScale=\"1\" ShowInd=\"1\" Ind=\"0\"/></Modes></Pane></Pages></Page>");
  if (HasFailure()) return;
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\TickK.xml?2330.TW");
  m_pid = programrun::Start(m_image, {});
  ASSERT_GT(m_pid, 0);
  ASSERT_TRUE(WaitForLog("CTickPaneWnd::ShowLayout - layout 1: kinds 8", programrun::kLimitMs)) << Log();
  ASSERT_TRUE(WaitForLog("CTickKWnd::ReloadKChart - 2330.TW frequency 8: ", programrun::kLimitMs)) << Log();
  EXPECT_EQ(Log().find("CTickKWnd::ReloadKChart - 2330.TW frequency 8: no bars"), std::string::npos) << Log();
  // The lower part of the chart, once painted: the candles' two colours, the
  // volume columns, their averages and the labels.
  const int w = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), h = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
  std::set<unsigned long> colours;
  programrun::WaitUntil(
      [&] {
        colours.clear();
        XImage* img = XGetImage(m_dpy, DefaultRootWindow(m_dpy), 0, h * 3 / 5, w / 2, h / 4, AllPlanes, ZPixmap);
        if (!img) return false;
        const long cols = w / 2;
        for (long k = 0; k < cols * (h / 4); k += 3) colours.insert(XGetPixel(img, int(k % cols), int(k / cols)));
        XDestroyImage(img);
        return colours.size() > 4u;
      },
      30000);
  EXPECT_GT(colours.size(), 4u);
}
