// The frame manager's side of a main frame's requests in the started
// program: 1477 with 1 enables the active trading service's account once its
// trade login gave accounts; before that the frame says it cannot.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include <DealMgr.h>
#include <MainFrame.h>
#include <StrUtil.h>

#include "LogCapture.h"
#include "TradeFrameFixture.h"

namespace {

class FrameLinksRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "FRAMELINKS"; }
};

TEST_F(FrameLinksRunTest, TheActiveServicesAccountIsEnabledOnceItsLoginGaveAccounts) {
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  CMainFrame* f = m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->GetFrameLinks().activateAccount) << "filled by the frame manager";
  ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
  const std::string cannot(CStrUtil::LoadResourceString(61135));  // 無法啟用此交易服務的帳號。
  ASSERT_FALSE(cannot.empty());
  {
    zephtest::LogCapture log;
    f->SendMessage(WM_USER + 453, 1, 0);
    EXPECT_EQ(log.Count(cannot), 1) << "no trade login yet";
  }
  TradeLogIn("SIMS");
  zephtest::LogCapture log;
  f->SendMessage(WM_USER + 453, 1, 0);
  EXPECT_EQ(log.Count("zephShowMessageStr"), 0) << "the demo user's accounts";
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), CString("SIMS"));
}

}  // namespace
