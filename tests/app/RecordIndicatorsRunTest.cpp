// The record-value indicators in the running program: a K-chart page whose
// sub charts hold record ids, on 2330.TW and on an option of the running
// month's chain, loads their records and has values at the newest bar.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.h"
#include "ProgramImage.h"
#include "ProgramRun.h"

namespace {

class RecordIndicatorsRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override {
    MakeImage();
    RememberUser("Rec0rd-run");
  }
  // A system page of one K-chart pane whose day chart shows these sub charts
  // (group, id) in order.
  void WritePage(const char* name, const std::vector<std::pair<int, int>>& subs) {
    std::string chart = "<Chart Index=\"8\">";
    for (size_t i = 0; i < 6; i++) {
      const bool shown = i < subs.size();
      chart += "<Sub Index=\"" + std::to_string(i) + "\" SubChart=\"" + (shown ? "1" : "0") + "\"";
      if (shown) chart += " ID=\"" + std::to_string(subs[i].first) + "," + std::to_string(subs[i].second) + "\"";
      chart += "/>";
    }
    chart += "</Chart>";
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Page Version=\"109\" PageNo=\"1\" Active=\"0\" ShowTab=\"0\" "
           "System=\"1\" SyncSymbol=\"0\" Rotate=\"0\" RotateTimer=\"3\"><Pages Index=\"0\"><SymbolList Index=\"0\"/>"
           "<TitleList Index=\"0\"/><Param Size=\"1000,1000\" Active=\"0\" PaneNo=\"1\" Zoom=\"0\" Inherit=\"1\" "
           "Name=\"R\" ShowCrossLine=\"0\"/><PageRule Content=\"\"/><Pane Index=\"0\" ModeNo=\"1\" Active=\"0\" "
           "MultiSync=\"0\" AssignTab=\"0\" ShowTab=\"1\" Rotate=\"0\" RotateTime=\"3\" ShowModeTB=\"0\"><Modes "
           "Index=\"0\"><Param Rect=\"1,1,999,999\" Mode=\"10\" SyncID=\"-1\"/><Mode Index=\"10\" Init=\"1\" "
           "ShowTitle=\"1\" Freq=\"8\" LockSymbol=\"0\">"
        << chart << "</Mode></Modes></Pane></Pages></Page>\n";
    SaveSystemPage(name, xml.str());
  }
  // The newest values the program logged for its sub charts once the symbol loaded.
  std::string Run(const char* page, const std::string& symbol) {
    SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\" + page + "?" + symbol);
    const pid_t pid = programrun::Start(m_image, {});
    EXPECT_GT(pid, 0);
    if (pid <= 0) return {};
    const std::string line = "CTAObj::Load - indicators:";
    const size_t from = Log().size();
    const bool loaded = WaitForLog("CTAChartWnd::LoadData - " + symbol, programrun::kLimitMs, from) && WaitForLog(line, programrun::kLimitMs, from);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid), 0);
    const std::string log = Log();
    EXPECT_TRUE(loaded) << log;
    const size_t at = log.rfind(line);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  }
  // The first option of the scenario's chain whose month is after this one.
  std::string LiveOption() const {
    const std::string scenario = zephtest::ReadAll(m_image + "/Sim/Scenario.xml");
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const int month = (tm.tm_year + 1900) * 100 + tm.tm_mon + 1;
    for (size_t p = scenario.find("id=\"TXO"); p != std::string::npos; p = scenario.find("id=\"TXO", p + 1)) {
      const std::string id = scenario.substr(p + 4, scenario.find('"', p + 4) - p - 4);
      if (id.size() > 9 && std::atoi(id.substr(3, 6).c_str()) > month && id.find('C') != std::string::npos) return id;
    }
    return {};
  }
  static void ExpectValues(const std::string& entry, std::initializer_list<int> ids) {
    for (int id : ids) {
      const std::string key = "sub:" + std::to_string(id) + "=";
      const size_t p = entry.find(key);
      ASSERT_NE(p, std::string::npos) << key << " in " << entry;
      EXPECT_NE(std::atof(entry.c_str() + p + key.size()), -2147483648.0) << key << " has a value: " << entry;
    }
  }
};

}  // namespace

TEST_F(RecordIndicatorsRunTest, AStocksAndAnOptionsRecordsHaveValuesAtTheNewestBar) {
  // Five indicator sub charts: the sixth slot holds the chart's news panel.
  WritePage("KLineStock.xml", {{0, 14}, {100, 22}, {0, 37}, {2000, 2002}, {1000, 1031}});
  ExpectValues(Run("KLineStock.xml", "2330.TW"), {14, 22, 37, 2002, 1031});
  const std::string option = LiveOption();
  ASSERT_FALSE(option.empty()) << "an option of a later month in the scenario";
  WritePage("KLineOption.xml", {{200, 31}, {200, 33}, {200, 203}, {200, 208}, {200, 213}});
  ExpectValues(Run("KLineOption.xml", option), {31, 33, 203, 208, 213});
}
