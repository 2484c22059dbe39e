// The external browser window on the headless display: the owner hears of the
// top document only (frames of the page are ignored) and of the user closing
// the window; the browser and the sink go when it closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include <ExternalBrowser.h>
#include <objbase.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/BrowserEvents.h>
#include <zwin/ComServers.h>

#include "TempDir.h"

namespace {

struct Owner : IExternalBrowserOwner {
  std::vector<IWebBrowser2*> loaded;
  int quits = 0;
  void OnBrowserDocumentLoaded(IWebBrowser2* pBrowser) override { loaded.push_back(pBrowser); }
  void OnBrowserQuit() override { ++quits; }
};

HWND WindowOf(IWebBrowser2* b) {
  SHANDLE_PTR h = 0;
  return b && b->get_HWND(&h) == S_OK ? reinterpret_cast<HWND>(h) : nullptr;
}

class ExternalBrowserTest : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.path()};

  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
    zdisplay::headless::Reset();
  }
  void TearDown() override {
    EXPECT_EQ(CBrowserEventSink::GetLiveCount(), 0);
    while (HWND h = FindWindowExA(nullptr, nullptr, "IEFrame", nullptr)) DestroyWindow(h);
    CoUninitialize();
  }
};

TEST_F(ExternalBrowserTest, OnlyTheTopDocumentIsReportedAndClosingByHandIsHeardOnce) {
  Owner owner;
  CExternalBrowser browser;
  browser.SetOwner(&owner);
  ASSERT_EQ(browser.Open("https://trade.broker.test/weblogin?id=7"), S_OK);
  IWebBrowser2* b = browser.GetBrowser();
  HWND window = WindowOf(b);
  ASSERT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(window));
  const auto loads = zdisplay::headless::Recorded().webLoads;
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].request.uri, "https://trade.broker.test/weblogin?id=7");
  EXPECT_TRUE(loads[0].request.headers.empty());
  EXPECT_EQ(CBrowserEventSink::GetLiveCount(), 1);

  // A page with two frames: their completions come first, the top document's last.
  ASSERT_TRUE(zwin::browser::TellDocumentComplete(window, false, "https://trade.broker.test/menu"));
  ASSERT_TRUE(zwin::browser::TellDocumentComplete(window, false, "https://trade.broker.test/form"));
  EXPECT_TRUE(owner.loaded.empty());
  ASSERT_TRUE(zwin::browser::TellDocumentComplete(window, true, "https://trade.broker.test/weblogin?id=7"));
  ASSERT_EQ(owner.loaded.size(), 1u);
  EXPECT_EQ(owner.loaded[0], b);

  // The user closes the window: the quit is heard once, and Close does not tell the browser again.
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(owner.quits, 1);
  EXPECT_TRUE(browser.IsQuit());
  browser.Close(TRUE);
  EXPECT_EQ(owner.quits, 1);
  EXPECT_EQ(browser.GetBrowser(), nullptr);
  EXPECT_EQ(CBrowserEventSink::GetLiveCount(), 0);
  browser.Close(TRUE);  // nothing without a browser
}

TEST_F(ExternalBrowserTest, CloseWithQuitShutsTheWindowAndAFailedOpenKeepsNoSink) {
  Owner owner;
  {
    CExternalBrowser browser;
    browser.SetOwner(&owner);
    ASSERT_EQ(browser.Open("http://a.test/"), S_OK);
    HWND window = WindowOf(browser.GetBrowser());
    browser.Close(TRUE);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(owner.quits, 1);  // the browser reported its quit before the sink went

    // Closing without the quit flag leaves the shown window to the user.
    ASSERT_EQ(browser.Open("http://a.test/again"), S_OK);
    window = WindowOf(browser.GetBrowser());
    browser.Close(FALSE);
    EXPECT_TRUE(IsWindow(window));
    DestroyWindow(window);
    EXPECT_EQ(owner.quits, 1) << "a disconnected sink hears nothing";

    // An address the browser refuses: its result comes back.
    EXPECT_EQ(browser.Open("javascript:alert(1)"), E_INVALIDARG);
  }  // the destructor releases what is left
  EXPECT_EQ(CBrowserEventSink::GetLiveCount(), 0);

  ASSERT_EQ(zwin::UnregisterServer("ieframe.dll"), S_OK);
  CExternalBrowser none;
  EXPECT_EQ(none.Open("http://a.test/"), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(none.GetBrowser(), nullptr);
}

}  // namespace
