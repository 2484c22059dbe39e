// The single-symbol panes' current symbol is the one their settings show:
// the page view (and so the frame's menus and typed commands) reads it from
// the active pane, or from another pane when the active one has none.
#include <gtest/gtest.h>

#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageFixture.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "TempDir.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

namespace {

class ChartPaneSymbolTest : public panetest::PageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override {
    return {{CTickModeData::kPaneKind, RUNTIME_CLASS(CTickPaneWnd)}, {10, RUNTIME_CLASS(CKChartPaneWnd)}};
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
};

TEST_F(ChartPaneSymbolTest, TheActivePanesSettingsSymbolIsThePagesCurrentSymbol) {
  ASSERT_TRUE(Open({panetest::Page({{{CTickModeData::kPaneKind}}, {{10}}})}));
  struct Case {
    int frame;
    const char* symbol;  // "" leaves the settings without one
    const char* page;    // an active pane without one: another pane's
  } cases[] = {{0, "2330.TW", "2330.TW"}, {1, "2454.TW", "2454.TW"}, {1, "", "2330.TW"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    CPaneFrame* frame = FrameAt(c.frame);
    ASSERT_NE(frame, nullptr);
    m_pPage->ActivateFrame(frame);
    CModeData* data = frame->GetActiveRecord()->GetModeData();
    ASSERT_NE(data, nullptr);
    data->SetActiveSymbol(c.symbol, 1, 0);  // stored unchecked: no stock manager here
    CString pane, page;
    EXPECT_EQ(frame->GetActivePane()->GetCurrentSymbol(&pane), *c.symbol != 0);
    EXPECT_TRUE(m_pPage->GetCurrentSymbol(page));
    EXPECT_STREQ(pane, c.symbol);
    EXPECT_STREQ(page, c.page);
  }
}

}  // namespace
