// The reload of imported user data: each kind read again from the user's
// folders and announced to the data service in order; a missing manager
// ends the reload after the steps before it.
#include <gtest/gtest.h>
#include <windows.h>

#include <sim/Universe.h>

#include <filesystem>
#include <vector>

#include <zdisplay/HeadlessDesktop.h>

#include "AppHooks.h"
#include "AppPath.h"
#include "FrameMgr.h"
#include "KorrCallListener.h"
#include "LogCapture.h"
#include "MainFrame.h"
#include "RegionResources.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "TempDir.h"
#include "ZephSymbolListMgr.h"
#include "ZephTitleMgr.h"
#include "miniLumoApp.h"
#include "zephSymbolSim.h"

namespace fs = std::filesystem;

namespace {

class ReloadImportedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("RELOADTEST");
    zdisplay::headless::Reset();
    sim::LoadProblems problems;
    ZephSymbolSetUniverse(sim::Universe::LoadScenarioText(
        R"(<Scenario seed="1" baseDate="20260102"><TickRules><TickRule id="P"><Band tick="1"/></TickRule></TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1"><Session kind="Regular" start="0900" end="1330"/></Exchange></Exchanges>
  <Symbols><Symbol id="2330.TW" code="2330" name="S" exch="TW" type="Stock" tick="P" ref="10"/></Symbols></Scenario>)",
        "s.xml", problems));
    ASSERT_TRUE(m_mgr.CreateMgr());
    m_path.SetInstallFolderPath(m_dir.path().c_str());
    fs::create_directories(m_dir.file("User/Data"));
    m_oldPath = g_pAppPath;
    g_pAppPath = &m_path;
    m_oldSysParam = g_pSysParam;
    g_pSysParam = &m_sysParam;
    m_sysParam.SetDefaults();
    auto* lists = new CZephSymbolListMgr;
    ASSERT_TRUE(lists->Init(m_dir.file("User/Data").c_str()));
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    m_stock.SetSymbolListMgr(lists);
    g_pStockMgr = &m_stock;
    m_frame = new CMainFrame(&m_mgr, "1.0");
    ASSERT_TRUE(m_frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)));
    ASSERT_TRUE(m_korr.Start());
  }
  void TearDown() override {
    m_korr.Stop();
    // The manager deletes its frame once the window is gone.
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    if (m_stock.m_hWnd) m_stock.DestroyWindow();
    g_pStockMgr = nullptr;
    g_pSysParam = m_oldSysParam;
    g_pAppPath = m_oldPath;
    ZephSymbolSetUniverse(nullptr);
    CFrameMgr::SetAppId("");
  }
  std::vector<int> Heard() {
    m_korr.Pump(300);
    return m_korr.Codes();
  }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  zephtest::TempDir m_dir;
  CAppPath m_path;
  CAppPath* m_oldPath = nullptr;
  CSysParam m_sysParam;
  CSysParam* m_oldSysParam = nullptr;
  CStockMgr m_stock;
  CFrameMgr m_mgr;
  CMainFrame* m_frame = nullptr;
  KorrCallListener m_korr;
};

}  // namespace

TEST_F(ReloadImportedTest, EveryKindIsReadAgainAndAnnouncedInOrder) {
  m_stock.SetTitleMgr(new CZephTitleMgr);
  // Imported hot keys of the compact mode reach the frame manager.
  const CString hotkeys = m_path.GetInstallFolder() + m_path.GetCompactSettingsPath();
  ASSERT_TRUE(SetHotkey(0, 120, hotkeys, true));
  ASSERT_TRUE(SetHotkey(1, 121, hotkeys, true));
  // This stock manager was never started and so holds no rotation lists: the last step fails.
  EXPECT_FALSE(m_frame->ReloadImportedData());
  EXPECT_EQ(Heard(), (std::vector<int>{4, 5, 13, 36, 24, 24, 23, 26, 27, 28, 25, 12}));
  EXPECT_STREQ(m_korr.Pump(0)[0].szText, "ListCntChange");
  EXPECT_EQ(m_mgr.GetSavedValue(0), 120);
  EXPECT_EQ(m_mgr.GetSavedValue(1), 121);
  EXPECT_TRUE(fs::exists(m_dir.file("User/Data/SysParam.xml"))) << "the parameters were saved";
}

TEST_F(ReloadImportedTest, AMissingManagerEndsTheReloadAfterTheStepsBefore) {
  // No title manager: the lists are reloaded and announced, nothing after.
  EXPECT_FALSE(m_frame->ReloadImportedData());
  EXPECT_EQ(Heard(), (std::vector<int>{4}));
  m_korr.Clear();
  g_pStockMgr = nullptr;
  EXPECT_FALSE(m_frame->ReloadImportedData());
  EXPECT_TRUE(Heard().empty());
}
