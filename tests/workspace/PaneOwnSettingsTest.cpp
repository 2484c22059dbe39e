// The pane's own settings (6131) through its hook: the four switches and the
// kind's own flag (the single-symbol pane's sub-mode) go in, and come back
// only on IDOK.
#include <gtest/gtest.h>

#include "FakeStockMgr.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "ScenarioPageFixture.h"
#include "StockList.h"
#include "TempDir.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

namespace {

class PaneOwnSettingsTest : public panetest::ScenarioPageFixture {
 protected:
  std::map<int, CRuntimeClass*> Classes() override {
    return {{CTickModeData::kPaneKind, RUNTIME_CLASS(CTickPaneWnd)}};
  }
  void SetUp() override {
    // The base class goes first, so the hooks saved next are the ones it left, and TearDown puts
    // them back before the base class cleans up.
    ScenarioPageFixture::SetUp();
    m_savedModeHooks = GetModeDataHooks();
    m_savedPaneHooks = GetPaneHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    for (const std::string& id : m_ids) m_stock.symbolTypes[id] = 1;
  }
  void TearDown() override {
    // The page is closed while the stock hook still answers; it points to a member of this fixture
    // and must not outlive it.
    Close();
    GetModeDataHooks() = m_savedModeHooks;
    GetPaneHooks() = m_savedPaneHooks;
    ScenarioPageFixture::TearDown();
  }

  // A member, so the variable is set before SetUp runs and lasts until the fixture is destroyed.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedModeHooks;
  PaneHooks m_savedPaneHooks;
};

TEST_F(PaneOwnSettingsTest, TheSubModeGoesInAndComesBackOnlyOnOk) {
  ASSERT_TRUE(Open({panetest::Page({{{CTickModeData::kPaneKind}}})}));
  CPaneFrame* pFrame = FrameAt(0);
  auto* pPane = pFrame ? dynamic_cast<CTickPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
  ASSERT_NE(pPane, nullptr);
  auto* pData = dynamic_cast<CTickModeData*>(pPane->GetModeData());
  ASSERT_NE(pData, nullptr);
  pData->SetUserSubMode(0);
  pData->SetUseUserFont(0);
  // The value -1 would show that the hook never ran.
  int seenKind = -1, seenValue = -1;
  INT_PTR answer = IDCANCEL;
  // The hook changes its arguments on Cancel as well, so unchanged settings prove that the pane
  // lent out copies. On OK, flags[0] becomes the user font switch and nValue the sub-mode.
  GetPaneHooks().fnPaneFlagsDialog = [&](CWnd*, int nKind, BOOL(&flags)[4], int& nValue) -> INT_PTR {
    seenKind = nKind;
    seenValue = nValue;
    flags[0] = TRUE;
    nValue = 1;
    return answer;
  };
  pPane->SendMessage(WM_COMMAND, ID_PANE_LINK_FLAGS, 0);
  EXPECT_EQ(seenKind, CTickModeData::kPaneKind);
  EXPECT_EQ(seenValue, 0);
  EXPECT_EQ(pData->GetUserSubMode(), 0) << "cancelled";
  EXPECT_EQ(pData->GetUseUserFont(), 0);
  answer = IDOK;
  pPane->SendMessage(WM_COMMAND, ID_PANE_LINK_FLAGS, 0);
  EXPECT_EQ(pData->GetUserSubMode(), 1);
  EXPECT_EQ(pData->GetUseUserFont(), 1);
  // The next run starts from the stored value.
  pPane->SendMessage(WM_COMMAND, ID_PANE_LINK_FLAGS, 0);
  EXPECT_EQ(seenValue, 1);
}

}  // namespace
