#pragma once
// A main frame with one page tab and the program's wiring (module views,
// history steps), for tests of what a tab's page does.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include <zdisplay/HeadlessDesktop.h>

#include "AppHooks.h"
#include "MainFrame.h"
#include "PageDoc.h"
#include "RegionResources.h"
#include "ServiceWiring.h"
#include "ServiceWiringScope.h"
#include "zephApp.h"

namespace zephtest {

class MainFrameTabFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppOwners();
    zdisplay::headless::Reset();
    m_wiring.emplace();
    m_frame = new CMainFrame(nullptr, "1.0");
    ASSERT_TRUE(m_frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(20, 20, 1020, 720)));
    ASSERT_NE(m_frame->GetPageTemplate()->OpenInTab(nullptr, 0, 0), nullptr);
  }
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    delete m_frame;
    m_frame = nullptr;
    // The app's main window posted the thread's quit as it went: a later
    // test's modal loop would end on it.
    MSG quit;
    while (::PeekMessageA(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ResetAppOwners();
    m_wiring.reset();
  }
  CzephDoc* Doc() { return dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument()); }

  std::optional<ServiceWiringScope> m_wiring;
  zephtest::RegionResourceScope m_region;
  CzephApp m_app;
  CMainFrame* m_frame = nullptr;
};

}  // namespace zephtest
