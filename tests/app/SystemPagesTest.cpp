// The single-symbol system pages of the install image: the menus' addresses
// name them, each reads as a disk page does (its checksum checked) into one
// frame of its pane kind, and the running program opens the menu's page.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "ChildProcess.h"
#include "KChartModeData.h"
#include "ModeData.h"
#include "MultiChartModeData.h"
#include "PageLayout.h"
#include "PageSet.h"
#include "PaneRecord.h"
#include "ProgramImage.h"
#include "ProgramRun.h"
#include "FileText.h"
#include "TempDir.h"
#include "TickModeData.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "sim/Accounts.h"

namespace fs = std::filesystem;

namespace {

using zephtest::ReadAll;

// The configuration document is UTF-8; these sources are compiled to CP950.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The Url of the entry of that text inside the top menu of that name; empty when none.
std::string TopMenuUrl(const std::string& config, const std::string& menu, const std::string& entry) {
  const size_t m = config.find("name=\"" + menu + "\"");
  if (m == std::string::npos) return "";
  const size_t end = config.find("</Menu>", m);
  const size_t e = config.find("Text=\"" + entry + "\"", m);
  if (e == std::string::npos || e > end) return "";
  const size_t u = config.find("Url=\"", e);
  if (u == std::string::npos || u > end) return "";
  const size_t q = config.find('"', u + 5);
  return config.substr(u + 5, q - u - 5);
}

const char kFolderMacro[] = "page://[PELO.SYSTEMPAGEFOLDER]\\";

struct MenuPage {
  const char8_t* entry;  // under the top menu 個股
  const char* file;
  int kind;
  const char* settingsClass;
};
const MenuPage kPages[] = {
    {u8"走勢圖", "Tick.xml", 1, "CTickModeData"},
    {u8"技術分析", "KLine.xml", 10, "CKChartModeData"},
    {u8"績效比較", "Effect.xml", 16, "CEffectModeData"},
};

std::string Config() { return ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/PELOWEND.XML"); }

// The installed page as the page document reads a disk page: the checksum
// is checked (only package text skips it). Null when it does not load.
std::unique_ptr<CPageSet> LoadInstalledPage(const char* file) {
  const std::string text = ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/System/Page/" + file);
  CXmlDoc xml;
  if (text.empty() || !xml.LoadBuffer(text.data(), text.size())) return nullptr;
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, FALSE);
  if (!root) return nullptr;
  auto set = std::make_unique<CPageSet>();
  const BOOL loaded = set->LoadVersion(root, FALSE);
  root->Release();
  return loaded ? std::move(set) : nullptr;
}

// The record of the page's one frame; null unless the page holds exactly one.
CPaneRecord* OnlyRecord(CPageSet& set) {
  CPageLayout* page = set.m_nPageNo == 1 ? set.GetPage(0) : nullptr;
  CPaneRecordArray* tabs = page && page->m_nPaneNo == 1 ? page->GetFrameTabs(0) : nullptr;
  return tabs && tabs->GetSize() == 1 ? tabs->GetAt(0) : nullptr;
}

}  // namespace

TEST(SystemPages, TheMenusPagesAreInstalledAndReadIntoOneFrameOfTheirKind) {
  const std::string config = Config();
  for (const MenuPage& p : kPages) {
    SCOPED_TRACE(p.file);
    const std::string url = TopMenuUrl(config, Utf8(u8"個股"), Utf8(p.entry));
    ASSERT_EQ(url, kFolderMacro + std::string(p.file));
    // The symbol menu and the symbol page addresses name the same file.
    EXPECT_NE(config.find(url + "?[PELO.SYMBOL]"), std::string::npos);

    std::unique_ptr<CPageSet> set = LoadInstalledPage(p.file);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->m_nSystem, 1) << "a shipped page is never saved over";
    CPaneRecord* record = OnlyRecord(*set);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(set->GetPage(0)->m_nInherit, 1) << "the menu's page takes the current symbol";
    ASSERT_EQ(record->GetMode(), p.kind);
    CModeData* data = record->GetModeData();
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->GetRuntimeClass()->m_lpszClassName, p.settingsClass);
    EXPECT_EQ(data->IsInit(), 1);
  }
}

// The address's query reaches each record as the page view hands it on
// (SetModeParam, the lock honoured). The tick settings keep any symbol they
// are given; the K-chart's take only one the market knows (none here), so
// for them the list shows that the parameter arrived.
TEST(SystemPages, TheAddresssSymbolAndListReachThePanesSettings) {
  struct Case {
    const char* param;
    bool locked;
    int honourLock;
    const char* symbol;  // the tick pane's afterwards
    const char* list;    // both panes'
  } cases[] = {
      {"2330.TW", false, 1, "2330.TW", "0,"},
      {"2317.TW|2,G03240", false, 1, "2317.TW", "2,G03240"},
      // A list without a symbol: its first symbol comes from the stock manager (none here).
      {"2,G03240", false, 1, "", "2,G03240"},
      {"2330.TW;M_1_1", false, 1, "2330.TW", "0,"},
      {";2330.TW", false, 1, "", "0,"},
      {"2317.TW|2,G03240", true, 1, "", "2,G03240"},
      {"2317.TW|2,G03240", true, 0, "2317.TW", "2,G03240"},
  };
  // The tick settings take only symbols the symbol service knows.
  pagetest::CFakeStockMgr stock;
  stock.symbolTypes = {{"2330.TW", 1}, {"2317.TW", 1}};
  const ModeDataHooks saved = GetModeDataHooks();
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    std::unique_ptr<CPageSet> tick = LoadInstalledPage("Tick.xml");
    std::unique_ptr<CPageSet> kline = LoadInstalledPage("KLine.xml");
    ASSERT_TRUE(tick && kline);
    CPaneRecord* tickRecord = OnlyRecord(*tick);
    CPaneRecord* klineRecord = OnlyRecord(*kline);
    ASSERT_TRUE(tickRecord && klineRecord);
    auto* tickData = dynamic_cast<CTickModeData*>(tickRecord->GetModeData());
    auto* klineData = dynamic_cast<CKChartModeData*>(klineRecord->GetModeData());
    ASSERT_TRUE(tickData && klineData);
    tickData->UpdateLockSymbol(c.locked ? 1 : 0);
    klineData->SetLockSymbol(c.locked ? 1 : 0);
    tickRecord->SetModeParam(c.param, c.honourLock);
    klineRecord->SetModeParam(c.param, c.honourLock);
    CString symbol;
    tickData->GetActiveSymbol(symbol);
    EXPECT_STREQ(symbol, c.symbol);
    EXPECT_STREQ(tickData->GetListID().ToString(), c.list);
    EXPECT_STREQ(klineData->GetListID().ToString(), c.list);
  }
  GetModeDataHooks() = saved;
}

// Only a page the program ships reaches a multi-chart pane once the user is
// logged in (the kind list changes user pages only): the quote board page's
// second frame holds one as its second tab, over the board's group.
TEST(SystemPages, TheQuoteBoardPageHoldsAMultiChartTab) {
  const std::string package = ReadAll(std::string(ZEPH_TEST_INSTALL_DIR) + "/zephCommon.dll");
  const std::string start = "name=\"QuoteBoard.zep\"><![CDATA[";
  const size_t at = package.find(start);
  ASSERT_NE(at, std::string::npos);
  const size_t from = at + start.size();
  const std::string text = package.substr(from, package.find("]]>", from) - from);
  CXmlDoc xml;
  ASSERT_TRUE(xml.LoadBuffer(text.data(), text.size()));
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, FALSE);
  ASSERT_NE(root, nullptr);
  CPageSet set;
  const BOOL loaded = set.LoadVersion(root, TRUE);
  root->Release();
  ASSERT_TRUE(loaded);
  CPageLayout* page = set.GetPage(0);
  ASSERT_TRUE(page && page->m_nPaneNo == 2);
  CPaneRecordArray* tabs = page->GetFrameTabs(1);
  ASSERT_TRUE(tabs && tabs->GetSize() == 2);
  EXPECT_EQ(tabs->GetAt(0)->GetMode(), 10);
  // The K chart's settings load whole (their required keys are there) over the board's group.
  auto* kline = dynamic_cast<CKChartModeData*>(tabs->GetAt(0)->GetModeData());
  ASSERT_NE(kline, nullptr);
  EXPECT_EQ(kline->GetChanged(), 1);
  EXPECT_STREQ(kline->GetListID().ToString(), "2,G03240");
  ASSERT_EQ(tabs->GetAt(1)->GetMode(), 12);
  auto* multi = dynamic_cast<CMultiChartModeData*>(tabs->GetAt(1)->GetModeData());
  ASSERT_NE(multi, nullptr);
  const CListID* list = multi->GetSymbolList(0);
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->ToString(), "2,G03240");
  EXPECT_EQ(page->GetActiveRecordOf(0)->GetMode(), 4);
  // A board row's click reaches the chart tabs only within one sync group.
  const int group = page->GetActiveRecordOf(0)->GetSyncID();
  EXPECT_NE(group, -1);
  EXPECT_EQ(tabs->GetAt(0)->GetSyncID(), group);
  EXPECT_EQ(tabs->GetAt(1)->GetSyncID(), group);
  // The K-chart tab starts on the board's group: its first symbol is the board's first row.
  auto* klineTab = dynamic_cast<CKChartModeData*>(tabs->GetAt(0)->GetModeData());
  ASSERT_NE(klineTab, nullptr);
  EXPECT_STREQ(klineTab->GetListID().ToString(), "2,G03240");
}

// ---- the running program

namespace {

class SystemPagesRunTest : public programrun::ImageTest {
 protected:
  void SetUp() override { MakeImage(); }
  void RememberUser() { ImageTest::RememberUser("Sym6ol-pages"); }
};

}  // namespace

// The menu's address with the folder the program puts for its macro and a
// symbol, as tab 0's start page: the login opens it, its frame keeps its kind.
TEST_F(SystemPagesRunTest, TheProgramOpensTheMenusPageWithItsPane) {
  const std::string config = Config();
  for (const MenuPage& p : kPages) {
    SCOPED_TRACE(p.file);
    fs::remove_all(m_image + "/Log");
    fs::remove_all(m_dir.file("user"));
    RememberUser();
    std::string address = TopMenuUrl(config, Utf8(u8"個股"), Utf8(p.entry));
    ASSERT_EQ(address.rfind(kFolderMacro, 0), 0u);
    address = "page://" + WindowsImagePath() + "\\System\\Page\\" + address.substr(sizeof(kFolderMacro) - 1) +
              "?2330.TW";
    SetTab0StartPage(address);
    const pid_t pid = programrun::Start(m_image, {});
    ASSERT_GT(pid, 0);
    // Logged only once the tab's document holds the page.
    const bool opened = WaitForLog("CMainFrame::OpenTab0StartPage - " + address, programrun::kLimitMs);
    kill(pid, SIGTERM);
    EXPECT_EQ(programrun::Wait(pid), 0);
    const std::string log = Log();
    EXPECT_TRUE(opened) << log;
    // A settings element the kind cannot read would leave the frame empty.
    EXPECT_EQ(log.find("a settings object failed to load"), std::string::npos) << log;
    EXPECT_EQ(log.find("page layout:"), std::string::npos) << log;
    EXPECT_EQ(log.find("is not a page file of this program"), std::string::npos) << log;
  }
}

// The tick page of the menu shows the chart's place, the quote table and time
// and sales (layout 4 with its default kind) for the page's symbol.
TEST_F(SystemPagesRunTest, TheTickPageShowsTheQuoteTableAndTimeAndSales) {
  RememberUser();
  const std::string address = "page://" + WindowsImagePath() + "\\System\\Page\\Tick.xml?2330.TW";
  SetTab0StartPage(address);
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool shown = WaitForLog("CTickPaneWnd::ShowLayout - layout 4: kinds 1 2 3", programrun::kLimitMs);
  // The stock's configured kinds fill the tab strip of the chosen place (time and sales first), the fixed ones left out.
  const bool tabs = WaitForLog("CTickPaneWnd::RefreshTabs - ", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  EXPECT_TRUE(shown) << Log();
  ASSERT_TRUE(tabs) << Log();
  const std::string log = Log();
  const std::string line = log.substr(log.rfind("CTickPaneWnd::RefreshTabs - "));
  const size_t colon = line.find(':', line.find(" strip "));
  const std::string kinds = line.substr(colon + 1, line.find('\n') - colon - 1);
  EXPECT_EQ(kinds.rfind(" 3 ", 0), 0u) << line;
  EXPECT_EQ(kinds.find(" 1 "), std::string::npos) << line;
  EXPECT_EQ(kinds.find(" 2 "), std::string::npos) << line;
  EXPECT_NE(kinds.find(" 45"), std::string::npos) << line;
  EXPECT_GT(std::atoi(line.c_str() + std::strlen("CTickPaneWnd::RefreshTabs - ")), 3) << line;
}

// 個股 → 技術分析 with a symbol: the K-chart pane's chart loads the symbol's
// daily history.
TEST_F(SystemPagesRunTest, TheTechnicalAnalysisPageLoadsTheSymbolsDailyBars) {
  RememberUser();
  const std::string address =
      "page://" + WindowsImagePath() + "\\System\\Page\\KLine.xml?2330.TW";
  SetTab0StartPage(address);
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const std::string line = "CTAChartWnd::LoadData - 2330.TW frequency 8: ";
  const bool loaded = WaitForLog(line, programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  ASSERT_TRUE(loaded) << log;
  const int bars = std::atoi(log.c_str() + log.find(line) + line.size());
  EXPECT_GT(bars, 2300) << "ten years of daily bars before the base date and those since";
}

// The tick page's chart (kind 1 in the layout's first place) follows the
// simulated market: its minute line reaches further right a minute later.
TEST_F(SystemPagesRunTest, TheTickPagesChartFollowsTheTrades) {
  RememberUser();
  std::ofstream(m_image + "/Sim/Clock.xml", std::ios::binary | std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Clock mode=\"session\" start=\"10:00:00\" speed=\"30\"/>\n";
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\Tick.xml?2330.TW");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const std::string line = "CTickChartWnd::OnDraw - [2330.TW] ";
  // The lines of the chart's paints, as (minutes, x) in order.
  auto drawn = [&] {
    std::vector<std::pair<int, int>> out;
    const std::string log = Log();
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
      int minutes = 0, x = 0, right = 0;
      if (std::sscanf(log.c_str() + at + line.size(), "%d minutes, line to x %d of %d", &minutes, &x, &right) == 3)
        out.emplace_back(minutes, x);
    }
    return out;
  };
  const long end = programrun::NowMs() + 90000;
  bool moved = false;
  while (!moved && programrun::NowMs() < end) {
    const auto d = drawn();
    for (size_t i = 1; i < d.size() && !moved; i++)
      moved = d[0].first > 0 && d[i].first >= d[0].first + 1 && d[i].second > d[0].second;
    if (!moved) usleep(100000);
  }
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  EXPECT_TRUE(moved) << Log();
}

// A page of the menu whose file is gone (here 報價 → 類股 → 上市類股, taken out
// of this copy of the image): opening it says that its file is missing, with
// its name, not that its format is wrong.
TEST_F(SystemPagesRunTest, AMissingPageFileSaysThatItIsMissing) {
  ASSERT_NE(Config().find("page://[PELO.SYSTEMPAGEFOLDER]\\SectorTW.xml"), std::string::npos);
  fs::remove(m_image + "/System/Page/SectorTW.xml");
  ASSERT_FALSE(fs::exists(m_image + "/System/Page/SectorTW.xml"));
  RememberUser();
  SetTab0StartPage("page://" + WindowsImagePath() + "\\System\\Page\\SectorTW.xml");
  const pid_t pid = programrun::Start(m_image, {});
  ASSERT_GT(pid, 0);
  const bool told = WaitForLog("SectorTW.xml is missing", programrun::kLimitMs);
  kill(pid, SIGTERM);
  EXPECT_EQ(programrun::Wait(pid), 0);
  const std::string log = Log();
  ASSERT_TRUE(told) << log;
  EXPECT_NE(log.find("找不到頁面檔案 SectorTW.xml"), std::string::npos) << log;
  EXPECT_EQ(log.find("error 35052"), std::string::npos) << log;
}
