// Plug-ins on the headless display: a command address loads the plug-in of
// its key from the install folder's Plugin folder (never from the current
// folder), a second command only shows it again, a plug-in that closed
// itself is made again, the frame manager's calls reach it, and nothing
// loads without the application host or while an update is pending.
#include <gtest/gtest.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>
#include <utility>

#include <zdisplay/HeadlessDesktop.h>
#include <zwin/HtmlView.h>
#include <zwin/PaintHooks.h>
#include <string>

#include "AppPath.h"
#include "DealMgr.h"
#include "DialogDriver.h"
#include "FrameMgr.h"
#include "HtmlMessageDlg.h"
#include "LogCapture.h"
#include "LumoAppHost.h"
#include "MainFrame.h"
#include "PlugIns.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "UpgradeNoticeDlg.h"

namespace fs = std::filesystem;

namespace {

const char kCommand[] = "command://sz_MAP_Plugin?TREVAN";

std::string ShotPath(const char* name) {
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  fs::create_directories(dir);
  return dir + "/" + name;
}

// An application host without its auxiliary object.
class NoAuxHost : public CLumoAppHost {
 public:
  explicit NoAuxHost(CFrameMgr* pMgr) : CLumoAppHost(pMgr) {}
  ILumoAuxHost* GetAuxHost() override { return nullptr; }
};

class PlugInsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("PLUGINTEST");
    zdisplay::headless::Reset();
    FrameMgrHooks h;
    h.monitorCount = [] { return 1; };
    h.instanceCount = [] { return 1; };
    m_mgr.SetHooks(std::move(h));
    ASSERT_TRUE(m_mgr.Init(0));
    ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
    m_frame = m_mgr.GetMainFrameAt(0);
    ASSERT_NE(m_frame, nullptr);
    m_install = m_dir.file("install");
    fs::create_directories(m_install);
    m_path.SetInstallFolderPath(m_install.c_str());
    m_oldPath = g_pAppPath;
    g_pAppPath = &m_path;
  }
  void TearDown() override {
    g_pAppPath = m_oldPath;
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  // The test plug-in as the install folder's trading plug-in.
  void InstallPlugin(const std::string& folder, const char* from = "TestTrevanPlugin.so",
                     const char* as = "zephTrevan.so") {
    fs::create_directories(folder + "/Plugin");
    fs::copy_file(std::string(ZEPH_TEST_BINARY_DIR) + "/" + from, folder + "/Plugin/" + as,
                  fs::copy_options::overwrite_existing);
  }
  const CFrameMgr::PluginEntry* Trevan() {
    auto it = m_mgr.GetPlugins().find("zephTrevan.dll");
    return it == m_mgr.GetPlugins().end() ? nullptr : &it->second;
  }
  template <class F>
  F Export(const char* name) {
    const CFrameMgr::PluginEntry* e = Trevan();
    return e ? reinterpret_cast<F>(::GetProcAddress(e->hModule, name)) : nullptr;
  }
  // What the plug-in was asked since the last call.
  std::string Journal() {
    auto journal = Export<const char* (*)()>("TestPluginJournal");
    auto reset = Export<void (*)(bool, bool)>("TestPluginReset");
    if (!journal || !reset) return "<not loaded>";
    const std::string s = journal();
    reset(false, m_canShow);
    return s;
  }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  zephtest::TempDir m_dir;
  std::string m_install;
  CAppPath m_path;
  CAppPath* m_oldPath = nullptr;
  CFrameMgr m_mgr;
  CMainFrame* m_frame = nullptr;
  bool m_canShow = true;
};

}  // namespace

TEST_F(PlugInsTest, TrevanLoadsOnceAndEveryCallReachesIt) {
  InstallPlugin(m_install);
  // Several "?" before the key are one.
  EXPECT_TRUE(m_frame->OpenUrl("command://sz_MAP_Plugin???TREVAN", 0));
  ASSERT_NE(Trevan(), nullptr);
  EXPECT_EQ(Trevan()->pOwner, m_frame);
  const HMODULE module = Trevan()->hModule;
  EXPECT_EQ(Journal(), "init attach show1 ");
  // Keep the library readable after the manager frees it.
  const std::string file = m_install + "\\Plugin\\zephTrevan.dll";
  HMODULE kept = ::LoadLibraryA(file.c_str());
  ASSERT_EQ(kept, module) << "loaded from the install folder's Plugin folder";

  EXPECT_TRUE(m_frame->OpenUrl(kCommand, 0));
  EXPECT_EQ(Journal(), "canshow? show1 ") << "the second command only shows it";
  EXPECT_EQ(m_mgr.GetPlugins().size(), 1u);

  EXPECT_TRUE(m_mgr.PluginUIAction(3, 4));
  MSG msg{m_frame->m_hWnd, WM_USER + 7, 0, 0};
  EXPECT_FALSE(m_mgr.PluginPreTranslateMessage(&msg));
  EXPECT_TRUE(m_mgr.ResetFramePlugins(m_frame));
  EXPECT_EQ(Journal(), "ui34 filter reset ");

  // The compact mode hides the shown plug-in and shows it again.
  m_mgr.HidePlugins();
  EXPECT_EQ(Journal(), "visible? show0 ");
  m_mgr.RestorePlugins();
  EXPECT_EQ(Journal(), "canshow? show1 ");
  m_mgr.RestorePlugins();
  EXPECT_EQ(Journal(), "") << "the remembered list was emptied";

  // The plug-in asks to be closed: finalised, its library kept; the next
  // command makes its object again.
  auto callHost = Export<void (*)(int)>("TestPluginCallHost");
  ASSERT_NE(callHost, nullptr);
  callHost(1);
  EXPECT_EQ(Journal(), "");
  callHost(2);
  EXPECT_EQ(Journal(), "detach fini ");
  ASSERT_NE(Trevan(), nullptr);
  EXPECT_EQ(Trevan()->pObject, nullptr);
  EXPECT_EQ(Trevan()->hModule, module);
  m_mgr.HidePlugins();
  m_mgr.ShowAllPlugins(TRUE);
  EXPECT_EQ(Journal(), "") << "no object, no calls";
  EXPECT_TRUE(m_frame->OpenUrl(kCommand, 0));
  EXPECT_EQ(Journal(), "init attach canshow? show1 ");

  // The manager's end finalises every plug-in and frees its library.
  auto journal = reinterpret_cast<const char* (*)()>(::GetProcAddress(kept, "TestPluginJournal"));
  m_mgr.FiniAllPlugins();
  EXPECT_TRUE(m_mgr.GetPlugins().empty());
  EXPECT_EQ(std::string(journal()), "detach fini ");
  ::FreeLibrary(kept);
}

TEST_F(PlugInsTest, AnObjectThatWillNotShowOrANullInitLeavesItAsItIs) {
  InstallPlugin(m_install);
  // Loaded first by the test, so the plug-in's settings can be made before its init.
  const std::string file = m_install + "\\Plugin\\zephTrevan.dll";
  HMODULE kept = ::LoadLibraryA(file.c_str());
  ASSERT_NE(kept, nullptr);
  auto reset = reinterpret_cast<void (*)(bool, bool)>(::GetProcAddress(kept, "TestPluginReset"));
  auto journal = reinterpret_cast<const char* (*)()>(::GetProcAddress(kept, "TestPluginJournal"));
  reset(true, true);
  EXPECT_TRUE(m_frame->OpenUrl(kCommand, 0));
  EXPECT_EQ(std::string(journal()), "init ");
  EXPECT_TRUE(m_mgr.GetPlugins().empty()) << "an init without an object registers nothing";
  // Without the show flag, or when it will not show, nothing is shown.
  reset(false, false);
  EXPECT_TRUE(m_frame->LoadPlugin("zephTrevan.dll", FALSE));
  m_canShow = false;
  EXPECT_EQ(Journal(), "init attach ");
  EXPECT_TRUE(m_frame->OpenUrl(kCommand, 0));
  EXPECT_EQ(Journal(), "canshow? ");
  m_mgr.FiniAllPlugins();
  ::FreeLibrary(kept);
}

TEST_F(PlugInsTest, OnlyTheInstallFoldersPluginFolderIsLookedIn) {
  // A trading plug-in in the current folder's Plugin folder is never loaded.
  const std::string elsewhere = m_dir.file("cwd");
  InstallPlugin(elsewhere);
  char old[PATH_MAX];
  ASSERT_NE(getcwd(old, sizeof(old)), nullptr);
  ASSERT_EQ(chdir(elsewhere.c_str()), 0);
  CDealMgr::SetActServiceTSID("SIMS");
  std::string caption;
  std::pair<int, int> size;
  std::string shown;
  {
    dlgtest::Driver d({[&](HWND h) {
      char text[256] = "";
      ::GetWindowTextA(h, text, sizeof(text));
      caption = text;
      RECT r;
      ::GetClientRect(h, &r);
      size = {r.right - r.left, r.bottom - r.top};
      shown = zwin::HtmlViewText(static_cast<CHtmlMessageDlg*>(CWnd::FromHandle(h))->GetView().GetViewWnd());
      EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath("trevan-install.png").c_str()));
      dlgtest::Ok(h);
    }});
    EXPECT_TRUE(m_frame->OpenUrl(kCommand, 0));
    EXPECT_EQ(d.Ran(), 1u) << "the missing trading plug-in shows the installation message";
  }
  CString title;
  title.LoadString(57344);
  EXPECT_EQ(caption, std::string(title));
  EXPECT_EQ(size, std::make_pair(400, 100));
  // Without a trading login the service has no message to give: the box shows its empty page.
  EXPECT_EQ(shown, "");
  EXPECT_TRUE(m_mgr.GetPlugins().empty());

  // Unknown keys, names with a folder part and a library without an init
  // export load nothing and show nothing; every one counts as handled.
  InstallPlugin(m_install, "TakingPlugin.so", "Taking.so");
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
    EXPECT_TRUE(m_frame->OpenUrl("command://sz_MAP_Plugin?trevan", 0));
    EXPECT_TRUE(m_frame->OpenUrl("command://sz_MAP_Plugin?NOPE", 0));
    EXPECT_TRUE(m_frame->LoadPlugin("..\\cwd\\Plugin\\zephTrevan.dll", TRUE));
    EXPECT_TRUE(m_frame->LoadPlugin("Taking.dll", TRUE));
    EXPECT_EQ(d.Ran(), 0u);
  }
  EXPECT_FALSE(m_frame->RunPluginCommand("", TRUE));
  EXPECT_TRUE(m_mgr.GetPlugins().empty());
  EXPECT_EQ(::GetModuleHandleA((m_install + "\\Plugin\\Taking.dll").c_str()), nullptr) << "freed again";
  ASSERT_EQ(chdir(old), 0);
  CDealMgr::SetActServiceTSID("");
}

TEST_F(PlugInsTest, NothingLoadsWithoutTheAuxiliaryHostOrWhileAnUpdateIsPending) {
  InstallPlugin(m_install);
  NoAuxHost host(&m_mgr);
  m_mgr.SetPluginApp(&host);
  EXPECT_TRUE(m_frame->OpenUrl(kCommand, 0));
  EXPECT_TRUE(m_mgr.GetPlugins().empty());
  m_mgr.SetPluginApp(nullptr);

  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
    m_mgr.ShowUpgradeNotice();
  }
  ASSERT_TRUE(m_mgr.IsForcedUpdatePending());
  std::string shown;
  {
    dlgtest::Driver d({[&](HWND h) {
      shown = dlgtest::Text(h, CUpgradeNoticeDlg::kIdText);
      dlgtest::Cancel(h);
    }});
    EXPECT_TRUE(m_frame->OpenUrl(kCommand, 0));
    EXPECT_EQ(d.Ran(), 1u) << "the upgrade notice again";
  }
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(m_mgr.GetPlugins().empty());
  m_mgr.ClearForcedUpdatePending();
  EXPECT_TRUE(m_frame->OpenUrl(kCommand, 0));
  EXPECT_EQ(m_mgr.GetPlugins().size(), 1u);
}
