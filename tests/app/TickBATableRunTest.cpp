// The bid/ask detail table in the running program: a tick page in layout 1
// with kind 7 opens an index's market statistics and a Hong Kong stock's
// broker queue of every level; kind 37 shows the index's match statistics;
// kind 4 a stock's price-volume table; kind 39 by a page's HTType; kind 12 the
// running volumes by side; kind 19 a comparison list in the page's sort;
// kind 26 the benchmark's market table and chart.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "FileText.h"
#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class TickBATableRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("baTable-run");
  }
  // The shipped tick page with the pane's layout replaced, its sum renewed.
  void WritePage(const char* name, const std::string& mode) {
    std::string xml = zephtest::ReadAll(m_image + "/System/Page/Tick.xml");
    const std::string from = "Layout=\"4\" Subchart=\"3\"";
    const size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, from.size(), mode);
    const size_t sum = xml.find(" CheckSum=\"");
    ASSERT_NE(sum, std::string::npos);
    xml.erase(sum, xml.find('"', sum + 11) + 1 - sum);
    SaveSystemPage(name, xml);
  }
  // Opens the page on a symbol and waits for the log line; the program then closes cleanly.
  void Expect(const char* page, const char* symbol, const std::string& layoutLine, const std::string& line) {
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\" + page + "?" + symbol);
    const pid_t pid = programrun::Start(m_image, {});
    ASSERT_GT(pid, 0);
    const bool shown = WaitForLog(layoutLine, programrun::kLimitMs) && WaitForLog(line, programrun::kLimitMs);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid), 0);
    EXPECT_TRUE(shown) << Log();
  }
};

// The tick pane's symbol lists, run the same way.
using TickSymbolListRunTest = TickBATableRunTest;

}  // namespace

TEST_F(TickBATableRunTest, AnIndexShowsItsMarketStatistics) {
  WritePage("BATable.xml", "Layout=\"1\" Subchart=\"7\" BAMarket=\"6\"");
  if (HasFailure()) return;
  // The saved after-hours market is the listed market's own for TSE.TW.
  Expect("BATable.xml", "TSE.TW", "CTickPaneWnd::ShowLayout - layout 1: kinds 7",
         "CTickBATableWnd - TSE.TW: type 2, market 6,");
}

TEST_F(TickBATableRunTest, AHongKongStockShowsTheQueueOfEveryLevel) {
  WritePage("BATableHK.xml", "Layout=\"1\" Subchart=\"7\"");
  if (HasFailure()) return;
  Expect("BATableHK.xml", "0700.HK", "CTickPaneWnd::ShowLayout - layout 1: kinds 7",
         "CTickBATableWnd - 0700.HK: type 16, market 1, 0/0 price levels, 0/0 broker rows, 5 queue levels");
}

TEST_F(TickBATableRunTest, AnIndexShowsItsMatchStatistics) {
  WritePage("MatchStat.xml", "Layout=\"1\" Subchart=\"37\"");
  if (HasFailure()) return;
  Expect("MatchStat.xml", "TSE.TW", "CTickPaneWnd::ShowLayout - layout 1: kinds 37",
         "CTickBATableWnd - TSE.TW: type 2, market 1,");
}

TEST_F(TickBATableRunTest, AStockShowsItsPriceVolumeTable) {
  WritePage("PVH.xml", "Layout=\"1\" Subchart=\"4\" PVHFreq=\"2\"");
  if (HasFailure()) return;
  // The saved frequency (with history) holds at the start.
  Expect("PVH.xml", "2330.TW", "CTickPaneWnd::ShowLayout - layout 1: kinds 4", "CTickPVHWnd - 2330.TW: ");
  EXPECT_NE(Log().find("ranges, frequency 2, order 1"), std::string::npos) << Log();
}

TEST_F(TickBATableRunTest, AStockShowsItsPriceVolumeChart) {
  WritePage("PVHChart.xml", "Layout=\"1\" Subchart=\"5\"");
  if (HasFailure()) return;
  Expect("PVHChart.xml", "2330.TW", "CTickPaneWnd::ShowLayout - layout 1: kinds 5", "CTickPVHWnd - 2330.TW: ");
}

TEST_F(TickBATableRunTest, AStockShowsItsNamedPriceLevels) {
  WritePage("RSInfo.xml", "Layout=\"1\" Subchart=\"6\"");
  if (HasFailure()) return;
  Expect("RSInfo.xml", "2330.TW", "CTickPaneWnd::ShowLayout - layout 1: kinds 6", "CTickRSInfoWnd - 2330.TW: ");
}

TEST_F(TickBATableRunTest, APageWithAnHTTypeShowsThatTickTable) {
  // HTType is a page attribute only, and the kind a system page's own choice
  // (its rotation): the stock's trades (list 39) from the start.
  WritePage("HTTable.xml", "Layout=\"1\" Subchart=\"39\" HTType=\"2\" RotatePaneID=\"39\"");
  if (HasFailure()) return;
  Expect("HTTable.xml", "2330.TW", "CTickPaneWnd::ShowLayout - layout 1: kinds 39",
         "CTickHTCTableWnd - 2330.TW: HTType 2, list 39, ");
  EXPECT_EQ(Log().find("CTickHTCTableWnd - 2330.TW: HTType 2, list 39, 0 rows"), std::string::npos) << Log();
}

TEST_F(TickBATableRunTest, AStockShowsItsBidAskVolumeChart) {
  WritePage("BAChart.xml", "Layout=\"1\" Subchart=\"12\"");
  if (HasFailure()) return;
  Expect("BAChart.xml", "2330.TW", "CTickPaneWnd::ShowLayout - layout 1: kinds 12",
         "CTickBAChartWnd - 2330.TW: list 1, sub-market 2, ");
}

TEST_F(TickBATableRunTest, AStockShowsItsBenchmarksMarketTableAndChart) {
  WritePage("Bench.xml", "Layout=\"1\" Subchart=\"26\"");
  if (HasFailure()) return;
  Expect("Bench.xml", "2330.TW", "CTickPaneWnd::ShowLayout - layout 1: kinds 26",
         "CBenchMarkWnd - 2330.TW: benchmark TSE.TW, market table 1, time axis, range ");
  const std::string log = Log();
  const size_t at = log.find("CBenchMarkWnd - 2330.TW: benchmark TSE.TW");
  ASSERT_NE(at, std::string::npos) << log;
  const std::string line = log.substr(at, log.find('\n', at) - at);
  EXPECT_EQ(line.find("range 0 to 0"), std::string::npos) << "the index has a value range: " << line;
}

TEST_F(TickSymbolListRunTest, TheComparisonListOpensInThePagesSort) {
  WritePage("Compare.xml", "Layout=\"1\" Subchart=\"19\" TickCompareGridSortedCol=\"1\" TickCompareGridSortedState=\"2\"");
  if (HasFailure()) return;
  Expect("Compare.xml", "2330.TW", "CTickPaneWnd::ShowLayout - layout 1: kinds 19",
         "CTickSymbolGridWnd - 2330.TW: kind 19, ");
  EXPECT_NE(Log().find("symbols sorted by column 1, state 2"), std::string::npos) << Log();
}
