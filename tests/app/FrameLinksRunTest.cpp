// The frame manager's side of a main frame's requests in the started
// program: 1477 with 1 enables the active trading service's account once its
// trade login gave accounts; before that the frame says it cannot. Requests
// 6 and 9 and command 6264 reach the manager's windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include <DealMgr.h>
#include <MainFrame.h>
#include <Order.h>
#include <QuickTradeDlg3.h>
#include <StrUtil.h>
#include <TradeBookDlg.h>

#include "LogCapture.h"
#include "TradeFrameFixture.h"

namespace {

// The data resets each frame's window got.
std::map<HWND, int> g_resets;
std::map<HWND, WNDPROC> g_procs;
LRESULT CALLBACK ResetCountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DATA_RESET) g_resets[h]++;
  return ::CallWindowProcA(g_procs[h], h, m, w, l);
}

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

TEST_F(FrameLinksRunTest, RequestsSixAndNineAndCommand6264ReachTheManagersWindows) {
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  ASSERT_TRUE(m_mgr.CreateMainWindow(1, 0));
  const int n = m_mgr.GetMainFrameCount();
  CMainFrame* first = m_mgr.GetMainFrameAt(n - 2);
  CMainFrame* last = m_mgr.GetMainFrameAt(n - 1);
  ASSERT_TRUE(first && last);
  for (CMainFrame* f : {first, last})
    g_procs[f->m_hWnd] = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(f->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ResetCountingProc)));

  // 9: the data reset goes to the manager's newest frame, whichever frame was asked.
  EXPECT_EQ(first->SendMessage(WM_FRAMEMGR_REQUEST, 9, 0), 1);
  EXPECT_EQ(g_resets[last->m_hWnd], 1);
  EXPECT_EQ(g_resets[first->m_hWnd], 0);

  // 6: the order fills a floating order window; the sender keeps its order.
  {
    COrder order;
    order.m_strSymbolID = "2330.TW";
    EXPECT_EQ(first->SendMessage(WM_FRAMEMGR_REQUEST, 6, reinterpret_cast<LPARAM>(&order)), 1);
  }
  CQuickTradeDlg3* quick = m_mgr.GetFloatingWindow(1);
  ASSERT_NE(quick, nullptr);
  EXPECT_TRUE(quick->IsWindowVisible());
  ASSERT_NE(quick->GetQuickTradeWnd(), nullptr);
  EXPECT_EQ(quick->GetQuickTradeWnd()->GetSymbol(), CString("2330.TW"));

  // 6264: the trade book over the frame that asked.
  first->SendMessage(WM_COMMAND, 6264, 0);
  CTradeBookDlg* book = m_mgr.GetTradeBookDlg();
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->IsWindowVisible());
  EXPECT_EQ(reinterpret_cast<HWND>(::GetWindowLongPtrA(book->m_hWnd, GWLP_HWNDPARENT)), first->m_hWnd);

  for (CMainFrame* f : {first, last})
    ::SetWindowLongPtrA(f->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_procs[f->m_hWnd]));
  g_procs.clear();
  g_resets.clear();
}

}  // namespace
