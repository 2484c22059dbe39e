// The frame manager's core on the headless display: its start in order and a
// failed step ending it, the stock manager's window under it and initialised, the limit of
// main frames (message 35006) with the start count and reuse of the smallest
// free index, "LastMonitorOpened" when all frames close, and the last frame
// leaving the manager running while another instance runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include <FrameMgr.h>
#include <MainFrame.h>
#include <StockMgr.h>

#include "DialogDriver.h"
#include "InstallImage.h"
#include "KorrSim.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

using zephtest::LoadText;

class FrameMgrCoreTest : public ::testing::Test {
 protected:
  void SetUp() override { CFrameMgr::SetAppId("CORETEST"); }
  void TearDown() override {
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  // A manager on n monitors, another instance running or not, the values
  // written as "LastMonitorOpened" kept.
  FrameMgrHooks Hooks(int monitors, int instances) {
    FrameMgrHooks h;
    h.monitorCount = [monitors] { return monitors; };
    h.instanceCount = [instances] { return instances; };
    h.saveLastMonitor = [this](int n) { m_lastMonitor.push_back(n); };
    return h;
  }
  void Start(int monitors, int instances, int addAP = 0) {
    m_mgr.SetHooks(Hooks(monitors, instances));
    ASSERT_TRUE(m_mgr.Init(addAP));
  }
  std::vector<int> Indices() {
    std::vector<int> v;
    for (int i = 0; i < m_mgr.GetMainFrameCount(); ++i) v.push_back(m_mgr.GetFrameIndex(m_mgr.GetMainFrameAt(i)));
    return v;
  }
  static void PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      zephtest::PumpMessages();
      ::Sleep(5);
    }
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameMgr m_mgr;
  std::vector<int> m_lastMonitor;
};

TEST_F(FrameMgrCoreTest, InitRunsItsStepsInOrderAndStopsAtTheFirstThatFails) {
  const char* steps[] = {"initPos", "createStockMgr", "loadConfigMaps", "loadDefXml"};
  // "": every step succeeds; the def.xml step may fail without ending the start.
  for (const std::string failing : {"", "initPos", "createStockMgr", "loadConfigMaps", "loadDefXml"}) {
    SCOPED_TRACE(failing);
    CFrameMgr mgr;
    std::vector<std::string> ran;
    auto step = [&](const char* name) {
      ran.push_back(name);
      return failing != name;
    };
    FrameMgrHooks h;
    h.initPos = [&](LPCSTR) { return step("initPos"); };
    h.createStockMgr = [&](CWnd* parent, UINT id) {
      EXPECT_EQ(parent, &mgr);
      EXPECT_EQ(id, 1001u);
      EXPECT_TRUE(::IsWindow(parent->m_hWnd)) << "the window comes before";
      return step("createStockMgr");
    };
    h.loadConfigMaps = [&] { return step("loadConfigMaps"); };
    h.loadDefXml = [&] { return step("loadDefXml"); };
    mgr.SetHooks(std::move(h));
    const BOOL ok = mgr.Init(0);
    EXPECT_EQ(ok, failing.empty() || failing == "loadDefXml") << "only def.xml may fail";
    std::vector<std::string> expected;
    for (const char* s : steps) {
      expected.push_back(s);
      if (failing == s) break;
    }
    EXPECT_EQ(ran, expected);
    EXPECT_NE(mgr.GetCommandBars(), nullptr) << "the frame objects come first";
    EXPECT_EQ(mgr.GetModeFlag(), 1);
    mgr.DestroyWindow();
  }
}

TEST_F(FrameMgrCoreTest, TheStockManagersWindowIsTheManagersChild1001AndIsInitialised) {
  ASSERT_TRUE(m_mgr.CreateMgr());
  char cls[128] = {0};
  ::GetClassNameA(m_mgr.m_hWnd, cls, sizeof(cls));
  EXPECT_STREQ(cls, "PELOFrameMgrCORETEST") << "a second start finds it by this name";
  {
    // Without the data service's web host the step fails, so the start does.
    KorrSimSetFiles(zephtest::AccountsPath().c_str(), "/nonexistent/Scenario.xml");
    CStockMgr stock;
    EXPECT_FALSE(CreateStockMgrChild(&stock, &m_mgr, 1001));
  }
  KorrSimSetFiles(zephtest::AccountsPath().c_str(), zephtest::ScenarioPath().c_str());
  CStockMgr stock;
  EXPECT_FALSE(CreateStockMgrChild(&stock, nullptr, 1001));
  ASSERT_TRUE(CreateStockMgrChild(&stock, &m_mgr, 1001));
  EXPECT_EQ(::GetParent(stock.m_hWnd), m_mgr.m_hWnd);
  EXPECT_EQ(::GetDlgCtrlID(stock.m_hWnd), 1001);
  EXPECT_EQ(::GetDlgItem(m_mgr.m_hWnd, 1001), stock.m_hWnd);
  EXPECT_NE(stock.GetSymbolListMgr(), nullptr) << "its services are made in the same step";
  stock.Fini();
  KorrSimSetFiles(nullptr, nullptr);
}

TEST_F(FrameMgrCoreTest, FramesUpToTwiceTheLimitThenMessage35006) {
  // 1 monitor + 1 allowance: mode 0 opens 2, then one at a time up to 4.
  Start(1, 1, 1);
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  EXPECT_EQ(m_mgr.GetMainFrameCount(), 2);
  EXPECT_TRUE(m_mgr.CreateMainWindow(1, 0));
  EXPECT_TRUE(m_mgr.CreateMainWindow(1, 0));
  EXPECT_EQ(Indices(), (std::vector<int>{1, 2, 3, 4}));

  zephtest::LogCapture log;
  EXPECT_FALSE(m_mgr.CreateMainWindow(1, 0));
  EXPECT_EQ(m_mgr.GetMainFrameCount(), 4) << "nothing opened";
  CString expected;
  expected.Format(LoadText(35006), 2, (LPCSTR)LoadText(57344));
  EXPECT_FALSE(LoadText(35006).IsEmpty());
  // The headless display logs the box it cannot show.
  EXPECT_NE(log.Text().find(std::string(expected)), std::string::npos) << log.Text();
}

TEST_F(FrameMgrCoreTest, StartCountAndSmallestFreeIndex) {
  Start(2, 1);
  m_mgr.SetStartWindowCount(1);
  ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
  EXPECT_EQ(Indices(), std::vector<int>{1}) << "at most the start count";
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  EXPECT_EQ(Indices(), (std::vector<int>{1, 2, 3}));
  // Frames 1 and 3 close: the next ones take 1, then 3.
  m_mgr.GetMainFrameAt(0)->DestroyWindow();
  m_mgr.GetMainFrameAt(1)->DestroyWindow();
  EXPECT_EQ(Indices(), std::vector<int>{2});
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  EXPECT_EQ(Indices(), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(m_mgr.GetActiveMainFrame(), m_mgr.GetMainFrameAt(2)) << "the last one came to the front";
}

TEST_F(FrameMgrCoreTest, ClosingAllFramesKeepsTheirCountUnlessItIsTheMonitors) {
  const struct {
    int frames, monitors, saved;
  } cases[] = {{2, 2, 0}, {1, 2, 1}, {3, 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    CFrameMgr mgr;
    std::vector<int> saved;
    FrameMgrHooks h;
    h.monitorCount = [&] { return c.monitors; };
    h.instanceCount = [] { return 2; };  // the manager stays to be looked at
    h.saveLastMonitor = [&](int n) { saved.push_back(n); };
    mgr.SetHooks(std::move(h));
    ASSERT_TRUE(mgr.Init(0));
    for (int i = 0; i < c.frames; ++i) ASSERT_TRUE(mgr.CreateMainWindow(1, 0));
    mgr.CloseAllMainWindows();
    PumpUntil([&] { return mgr.GetMainFrameCount() == 0; });
    EXPECT_EQ(mgr.GetMainFrameCount(), 0);
    EXPECT_EQ(saved, std::vector<int>{c.saved});
    mgr.DestroyWindow();
  }
}

TEST_F(FrameMgrCoreTest, TheLastFrameClosesTheManagerOnlyWhenNoOtherInstanceRuns) {
  for (int instances : {2, 1}) {
    SCOPED_TRACE(instances);
    CFrameMgr mgr;
    FrameMgrHooks h;
    h.monitorCount = [] { return 1; };
    h.instanceCount = [instances] { return instances; };
    mgr.SetHooks(std::move(h));
    ASSERT_TRUE(mgr.Init(0));
    ASSERT_TRUE(mgr.CreateMainWindow(0, 0));
    {
      // The last frame asks first; Yes closes it.
      dlgtest::Driver d({[](HWND h) { dlgtest::Click(h, IDYES); }});
      mgr.GetMainFrameAt(0)->SendMessage(WM_CLOSE);
    }
    PumpUntil([&] { return mgr.GetMainFrameCount() == 0; });
    EXPECT_EQ(mgr.GetMainFrameCount(), 0);
    EXPECT_EQ(::IsWindow(mgr.m_hWnd) != FALSE, instances > 1);
    EXPECT_EQ(mgr.IsClosing() != FALSE, instances == 1);
    EXPECT_FALSE(mgr.CreateMainWindow(1, 0) && instances == 1) << "no frame while closing";
    if (mgr.m_hWnd) mgr.DestroyWindow();
  }
}

}  // namespace
