#pragma once
// The login manager as far as the frame manager's flows see it (its state, and
// the connects and disconnects asked of it), and a started manager on the
// headless display with that login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <FrameMgr.h>
#include <LoginState.h>
#include <MgrKorr.h>
#include <StockMgr.h>
#include <SymbolTableMgr.h>

#include "RegionResources.h"
#include "TempDir.h"

namespace framemgrtest {

// A login that is up: the frame takes commands only then.
class LoggedIn : public CMgrKorr {
 public:
  BOOL DoConnect(BOOL, int) override { return TRUE; }
  int GetConnState() override { return 2; }
};

// A stock manager whose symbol tables are the test's.
class TableStockMgr : public CStockMgr {
 public:
  explicit TableStockMgr(CSymbolTableMgr* pTables) : m_pTables(pTables) {}
  CSymbolTableMgr* GetSymbolTableMgr() override { return m_pTables; }

 private:
  CSymbolTableMgr* m_pTables;
};

class FakeLogin : public CMgrKorr {
 public:
  BOOL DoConnect(BOOL bConnect, int nMode) override {
    calls.push_back((bConnect ? "connect " : "disconnect ") + std::to_string(nMode));
    return TRUE;
  }
  int GetConnState() override { return state; }
  void SetConnState(int nState) override { state = nState; }
  int state = 0;
  std::vector<std::string> calls;
};

class StartedFrameMgr : public ::testing::Test {
 protected:
  void Start(LPCSTR lpszAppId, FrameMgrHooks hooks) {
    CFrameMgr::SetAppId(lpszAppId);
    m_mgr.SetHooks(std::move(hooks));
    // Where this test program has an application object (one an earlier test
    // made lives on), the manager is its main window, as in the program: else
    // the first main frame would be, and its end would post the thread's
    // WM_QUIT, which ends every later modal loop of the program at once.
    if (CWinApp* app = AfxGetApp()) {
      m_pOldMain = app->m_pMainWnd;
      app->m_pMainWnd = &m_mgr;
    }
    ASSERT_TRUE(m_mgr.Init(0));
    SetServiceManagers(&m_login, nullptr);
  }
  void TearDown() override {
    SetServiceManagers(nullptr, nullptr);
    CWinApp* app = AfxGetApp();
    if (app && (app->m_pMainWnd == &m_mgr || !app->m_pMainWnd)) app->m_pMainWnd = m_pOldMain;
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    // A test that ended the manager as the main window posted the thread's
    // WM_QUIT: it ends that run, not the next test's modal loops.
    MSG msg;
    while (::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    CFrameMgr::SetAppId("");
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CFrameMgr m_mgr;
  FakeLogin m_login;
  CWnd* m_pOldMain = nullptr;
};

}  // namespace framemgrtest
