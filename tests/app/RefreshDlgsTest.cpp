// The quote data's refresh dialogs and About, on the headless display: the
// re-download dialog's pages and its wait window over the worker, the
// automatic refresh that cannot be closed while it works, and what each shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <atomic>
#include <cairo.h>
#include <commctrl.h>
#include <string>

#include <VeltProxy.h>
#include <VeltSim.h>
#include <zwin/PaintHooks.h>

#include "../sim/SimTestSupport.h"
#include "AboutDlg.h"
#include "DialogDriver.h"
#include "LogCapture.h"
#include "RefreshDlgs.h"
#include "RegionResources.h"
#include "zephApp.h"

namespace {

std::string Shot(HWND h, const char* name) {
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  UpdateWindow(h);
  const std::string path = shots + "/" + name;
  EXPECT_TRUE(zwin::WriteWindowPng(h, path.c_str())) << name;
  return path;
}

// How many pixels of the window's picture are not its background (the
// colour of its top left corner): text and controls were drawn.
int DrawnPixels(HWND h) {
  cairo_surface_t* s = zwin::WindowSurfaceOf(h);
  if (!s) return 0;
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), ht = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  const uint32_t back = *reinterpret_cast<const uint32_t*>(d + stride * (ht / 2));
  int n = 0;
  for (int y = 0; y < ht; y++)
    for (int x = 0; x < w; x++)
      if (*reinterpret_cast<const uint32_t*>(d + y * stride + x * 4) != back) n++;
  return n;
}

CCheckListBox* PageList(CDataRefreshPage* page) {
  return dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(page->m_hWnd, CDataRefreshPage::IDC_LIST)));
}

class RefreshDlgsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_market = std::make_shared<sim::Market>(zephtest::InstallUniverse());
    VeltAttachMarket(m_market);
  }
  void TearDown() override {
    VeltSimSetRefreshGate(nullptr);
    VeltAttachMarket(nullptr);
  }
  CzephApp m_app;  // before the region scope: the application takes its own resources
  zephtest::RegionResourceScope m_region;
  std::shared_ptr<sim::Market> m_market;
};

// Three pages, every entry ticked; nothing ticked is refused with a message
// and starts no worker; a run shows its result in the wait window.
TEST_F(RefreshDlgsTest, ReDownloadPagesAndRun) {
  CDataRefreshDlg dlg(nullptr);
  int exchanges = 0, settings = 0, ticked = 0, tabs = 0;
  std::string result;
  zephtest::LogCapture log;
  dlgtest::Driver d({[&](HWND h) {
                       tabs = static_cast<int>(SendDlgItemMessageA(h, CDataRefreshDlg::IDC_TAB, TCM_GETITEMCOUNT, 0, 0));
                       CCheckListBox* list0 = PageList(dlg.GetPage(0));
                       settings = list0->GetCount();
                       for (int i = 0; i < settings; i++) ticked += list0->GetCheck(i) == BST_CHECKED;
                       exchanges = PageList(dlg.GetPage(1))->GetCount();
                       EXPECT_GT(DrawnPixels(h), 500);
                       Shot(h, "refresh-redownload.png");
                       // Nothing ticked on the settings page: refused.
                       for (int i = 0; i < settings; i++) list0->SetCheck(i, BST_UNCHECKED);
                       SendMessageA(h, WM_COMMAND, CDataRefreshDlg::IDC_REFRESH, 0);
                       // The groups page runs.
                       (void)TabCtrl_SetCurSel(GetDlgItem(h, CDataRefreshDlg::IDC_TAB), 2);
                       NMHDR nm{GetDlgItem(h, CDataRefreshDlg::IDC_TAB), CDataRefreshDlg::IDC_TAB, TCN_SELCHANGE};
                       SendMessageA(h, WM_NOTIFY, CDataRefreshDlg::IDC_TAB, reinterpret_cast<LPARAM>(&nm));
                       PostMessageA(h, WM_COMMAND, CDataRefreshDlg::IDC_REFRESH, 0);
                     },
                     [&](HWND h) {
                       // The wait window: OK comes once the worker has ended.
                       HWND ok = GetDlgItem(h, IDOK);
                       if (dlgtest::Driver::Waiting(GetDlgItem(h, CDataRefreshWaitDlg::IDC_RESULT) && IsWindowEnabled(ok)))
                         return;
                       char text[256] = "";
                       GetDlgItemTextA(h, CDataRefreshWaitDlg::IDC_RESULT, text, sizeof text);
                       result = text;
                       EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDCANCEL)));
                       Shot(h, "refresh-wait.png");
                       SendMessageA(h, WM_COMMAND, IDOK, 0);
                     },
                     [&](HWND h) { dlgtest::Cancel(h); }});
  dlg.DoModal();
  EXPECT_EQ(tabs, 3);
  EXPECT_EQ(settings, 3);
  EXPECT_EQ(ticked, 3);
  EXPECT_GT(exchanges, 0);
  EXPECT_EQ(log.Count("請至少勾選一個項目"), 1) << log.Text();
  CString done;
  done.LoadString(3995);
  EXPECT_EQ(result, std::string(done));
  EXPECT_EQ(dlg.GetSelectedPage(), 2);
}

// Cancelling the wait window aborts the worker held between its steps and
// leaves the dialog open.
TEST_F(RefreshDlgsTest, CancellingTheWaitAbortsTheWorker) {
  std::atomic<bool> held{false};
  VeltSimSetRefreshGate([&] {
    held = true;
    for (int i = 0; i < 2000 && held; i++) Sleep(1);
  });
  CDataRefreshDlg dlg(nullptr);
  bool stillOpen = false;
  dlgtest::Driver d({[&](HWND h) { PostMessageA(h, WM_COMMAND, CDataRefreshDlg::IDC_REFRESH, 0); },
                     [&](HWND h) {
                       if (dlgtest::Driver::Waiting(GetDlgItem(h, CDataRefreshWaitDlg::IDC_RESULT) && held)) return;
                       held = false;
                       SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
                     },
                     [&](HWND h) {
                       stillOpen = GetDlgItem(h, CDataRefreshDlg::IDC_REFRESH) != nullptr;
                       dlgtest::Cancel(h);
                     }});
  dlg.DoModal();
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(dlg.GetPage(0) && dlg.GetPage(0)->m_bResult);
}

// The automatic refresh: closing is refused while the task works; its end closes it.
TEST_F(RefreshDlgsTest, AutomaticRefreshRunsToItsEnd) {
  std::atomic<bool> hold{true};
  VeltSimSetRefreshGate([&] {
    for (int i = 0; i < 3000 && hold; i++) Sleep(1);
  });
  CDataReloadDlg dlg(nullptr);
  bool refused = false;
  dlgtest::Driver d({[&](HWND h) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, CDataReloadDlg::IDC_OK)));
    Shot(h, "refresh-automatic.png");
    SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
    SendMessageA(h, WM_CLOSE, 0, 0);
    refused = IsWindow(h) && !dlg.CanClose();
    hold = false;
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(refused);
}

TEST_F(RefreshDlgsTest, AboutShowsTheProductAndVersion) {
  m_app.m_strFullVersion = "3.2.1";
  m_app.m_strBuild = "77";
  m_app.m_strCompany = "Pelo";
  CAboutDlg dlg(nullptr);
  std::string version, product;
  dlgtest::Driver d({[&](HWND h) {
    char text[256] = "";
    GetDlgItemTextA(h, CAboutDlg::IDC_VERSION, text, sizeof text);
    version = text;
    GetDlgItemTextA(h, CAboutDlg::IDC_PRODUCT, text, sizeof text);
    product = text;
    EXPECT_GT(DrawnPixels(h), 300);
    Shot(h, "about.png");
    dlgtest::Ok(h);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(version, "版本 3.2.1（組建 77）");
  EXPECT_FALSE(product.empty());
}

}  // namespace
