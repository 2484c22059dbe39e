// The frame's reload command (6203): the Hong Kong module view reloads its
// page itself, so the reset goes to it alone, not to each of its boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>

#include <zdisplay/HeadlessDesktop.h>

#include "AppHooks.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "HKModuleClasses.h"
#include "MainFrame.h"
#include "PageDoc.h"
#include "RegionResources.h"
#include "SysParam.h"
#include "zephApp.h"

namespace {

// Global because a hook procedure is a plain callback that gets no pointer to the test.
std::map<HWND, int> g_resets;

// A WH_CALLWNDPROC hook sees each sent message before the window does, with lParam pointing to a
// CWPSTRUCT. A negative code must only be passed on, so it is not counted.
LRESULT CALLBACK CountResets(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code >= 0 && msg->message == WM_DATA_RESET) g_resets[msg->hwnd]++;
  return CallNextHookEx(NULL, code, wParam, lParam);
}

class ModuleReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppOwners();
    zdisplay::headless::Reset();
    RegisterHKModuleClasses();
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    m_scheme.LoadStyle(0);
    m_savedDraw = GetDrawHelperHooks();
    // The callback captures the fixture and hands out its scheme, so TearDown must restore the
    // saved hooks before the fixture is destroyed.
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &m_scheme; };
    m_oldSysParam = g_pSysParam;
    g_pSysParam = &m_sysParam;
    m_frame = new CMainFrame(nullptr, "1.0");
    ASSERT_TRUE(m_frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 620)));
    ASSERT_NE(m_frame->GetPageTemplate()->OpenInTab(nullptr, 0, 0), nullptr);
  }
  void TearDown() override {
    // SetUp may stop at a failed assertion before the frame or its window exists, hence both
    // checks.
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    delete m_frame;
    g_pSysParam = m_oldSysParam;
    GetDrawHelperHooks() = m_savedDraw;
    ResetAppOwners();
  }
  // The resets the command sends, by window.
  std::map<HWND, int> Reload() {
    g_resets.clear();
    // Limited to the current thread, so only messages to this thread's windows are counted. The
    // hook is in place just for the command, which SendMessage finishes before it returns.
    HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, CountResets, nullptr, ::GetCurrentThreadId());
    EXPECT_NE(hook, nullptr);
    m_frame->SendMessage(WM_COMMAND, 6203, 0);
    ::UnhookWindowsHookEx(hook);
    return g_resets;
  }
  zephtest::RegionResourceScope m_region;
  CzephApp m_app;
  CSysParam m_sysParam;
  CColorScheme m_scheme;
  DrawHelperHooks m_savedDraw;
  CSysParam* m_oldSysParam = nullptr;
  CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(ModuleReloadTest, TheHongKongModuleViewAloneHearsTheReset) {
  ASSERT_TRUE(m_frame->OpenUrl("module://16?0700.HK", 0));
  auto* doc = dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument());
  ASSERT_NE(doc, nullptr);
  CWnd* view = doc->GetChildView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view && view->IsKindOf(CRuntimeClass::FromName("CHKModuleViewWnd")));
  // Without a child window the exact match below would prove little, as there would be no box that
  // could wrongly receive the reset.
  ASSERT_NE(view->GetWindow(GW_CHILD), nullptr) << "the view holds its page";
  const auto resets = Reload();
  // The whole map is compared: a reset to any other window would add a key, and a second one to
  // the view would make its count 2.
  EXPECT_EQ(resets, (std::map<HWND, int>{{view->m_hWnd, 1}}));
}
