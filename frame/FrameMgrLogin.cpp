// The frame manager's part of the login: the modal dialog it runs, the login
// commands, the connection state it shows and bringing a window to the front.
#include <cstdio>

#include "FrameMgr.h"

#include "ShellCmd.h"

#include "DealMgr.h"
#include "AppInfo.h"
#include "HistorySchedule.h"
#include "KorrProxy.h"
#include "LoginDlg.h"
#include "LoginNabbTradeDlg.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "ZephAppBase.h"
#include "ModalGuard.h"
#include "ResText.h"
#include "UserProfile.h"
#include "ZephLog.h"
#include "zwin/PaintHooks.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const UINT_PTR kShotTimer = 0x4C31;      // the login dialog's picture
const UINT_PTR kCloseTimer = 0x4C32;     // a start whose login step never came
const UINT kShotDelay = 300;             // the dialog has painted by then
const UINT kCloseWithoutLogin = 20000;
const UINT kIdsAppTitle = 57344;
// The texts of states 0-5.
const UINT kConnTexts[6] = {37374, 37375, 37376, 37379, 37378, 37377};

CFrameMgr* g_pShotMgr = nullptr;

CString LoginShotPath(const CString& shot) {
  CString base = shot;
  if (base.GetLength() > 4 && base.Right(4).CompareNoCase(".png") == 0) base = base.Left(base.GetLength() - 4);
  return base + "-login.png";
}

}  // namespace

INT_PTR CFrameMgr::DoModal(CDialog* pDlg) {
  if (!pDlg) return 1;
  CDialog* previous = m_pModalDlg;
  m_pModalDlg = pDlg;
  if (::IsWindow(m_hWnd)) {
    ::SetForegroundWindow(m_hWnd);
    ::SetActiveWindow(m_hWnd);
    if (!m_strShot.IsEmpty()) {
      g_pShotMgr = this;
      ::SetTimer(m_hWnd, kShotTimer, kShotDelay, [](HWND hWnd, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(hWnd, id);
        CFrameMgr* mgr = g_pShotMgr;
        CDialog* dlg = mgr ? mgr->GetModalDialog() : nullptr;
        if (!dlg || !::IsWindow(dlg->m_hWnd)) return;
        ::RedrawWindow(dlg->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const CString path = LoginShotPath(mgr->m_strShot);
        if (!zwin::WriteWindowPng(dlg->m_hWnd, path)) Log()(8).Write("CFrameMgr - %s not written", (LPCSTR)path);
        dlg->EndDialog(IDCANCEL);
      });
    }
  }
  const INT_PTR end = pDlg->DoModal();
  m_pModalDlg = previous;
  return end;
}

BOOL CFrameMgr::IsLoginDialogOpen(BOOL bBringToFront) {
  // The data login dialog, the other trading system's login, or the trade login dialog run through DoLoginModal.
  CDialog* login = dynamic_cast<CLoginDlg*>(m_pModalDlg);
  if (!login) login = dynamic_cast<CLoginNabbTradeDlg*>(m_pModalDlg);
  if (!login && m_bModalIsLogin) login = m_pModalDlg;
  if (!login || !::IsWindow(login->m_hWnd)) return FALSE;
  if (bBringToFront) BringWindowToFront(login);
  return TRUE;
}

CString CFrameMgr::GetConnectionText(int nState) const {
  if (nState < 0 || nState > 5) return CString();
  return LoadText(kIdsAppTitle) + " - " + LoadText(kConnTexts[nState]);
}

void CFrameMgr::ShowConnState(int nState, LPCSTR lpszText) {
  if (nState < 0 || nState > 5) {
    Log()(8).Write("CFrameMgr::ShowConnState - no state %d", nState);
    return;
  }
  if (nState != m_nConnState) OnConnStateIndexChanged(nState, LoadText(kConnTexts[nState]));
  const BOOL loggedInNow = nState == 2 && m_nConnState != 2;
  // A logout drops the page request that waited for a login.
  if (nState == 0 && m_nConnState != 0) ClearPendingShellCmd();
  m_nConnState = nState;
  ShowTrayState(nState);  // popups and tray
  // A successful login: the forced update no longer waits, the page commands do not either.
  if (loggedInNow) {
    m_bForcedUpdatePending = FALSE;
    RunPendingShellCmd();
    // Frames made before the login show an empty bookmark bar until told.
    BroadcastToMainFrames(WM_FRAME_MODE_FLAG, 4, 0, FALSE);
  }
  // The profile's login part is kept once the quote link is up.
  if (nState == 3) g_UserProfile.Save();
  // The history schedule waits while the quote link is up and stops (its window cancelled) when the login goes.
  if (CHistScheduleDlg* sched = GetHistScheduleDlg()) {
    if (nState == 3) {
      sched->SetCfgFileName(GetAppCfgFile());
      sched->StartScheduler();
    }
    if (nState == 0) {
      sched->StopScheduler();
      if (::IsWindow(sched->m_hWnd)) sched->SendMessage(WM_COMMAND, IDCANCEL);
    }
  }
  Log()(64).Write("CFrameMgr::ShowConnState - %s", (LPCSTR)GetConnectionText(nState));
  // The captions show the data service's state, which the trading library keeps.
  if (CDealMgr* deal = DealMgr()) deal->SetDataSvcState(nState);
  for (int i = 0; i < GetMainFrameCount(); i++)
    if (CMainFrame* frame = GetMainFrameAt(i)) frame->OnUpdateFrameTitle(TRUE);
  CString text;
  text.Format("%d %s", nState, lpszText ? lpszText : "");
  KorrCall("", -1, 18, text);
}

void CFrameMgr::OnLoginCommand(UINT) {
  CModalGuard guard(GetMainFrameAt(0));
  if (guard) {
    // The first login of the run takes what the profile kept (user id, a remembered password).
    if (!m_bProfileLoaded && !IsLoginConnected()) {
      m_bProfileLoaded = TRUE;
      g_UserProfile.LoadLogin();
    }
    ToggleLogin(0);
  }
  if (m_bCloseAfterLogin && ::IsWindow(m_hWnd)) PostMessage(WM_CLOSE);
}

void CFrameMgr::CloseAfterLogin(LPCSTR lpszScreenshot, BOOL bLoginPending) {
  m_strShot = lpszScreenshot ? lpszScreenshot : "";
  m_bCloseAfterLogin = TRUE;
  if (!::IsWindow(m_hWnd)) return;
  if (!bLoginPending) {
    PostMessage(WM_CLOSE);
    return;
  }
  ::SetTimer(m_hWnd, kCloseTimer, kCloseWithoutLogin, [](HWND hWnd, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(hWnd, id);
    Log()(16).Write("CFrameMgr - the start's login step did not come; closing");
    ::PostMessageA(hWnd, WM_CLOSE, 0, 0);
  });
}

BOOL CFrameMgr::SetLoginPassword(LPCSTR lpszPassword) {
  if (!lpszPassword || !*lpszPassword) return FALSE;
  // The data service changes it; the login record and the trade login keep it (never written in the clear).
  if (!KorrChangePwd(lpszPassword, 0)) Log()(16).Write("CFrameMgr::SetLoginPassword - the data service did not take it");
  g_UserProfile.GetSetPassword(lpszPassword);
  g_UserProfile.TradePassword(lpszPassword);
  return TRUE;
}

BOOL BringWindowToFront(CWnd* pWnd) {
  HWND h = pWnd ? pWnd->GetSafeHwnd() : NULL;
  if (!h || !::IsWindow(h)) return FALSE;
  if (::GetWindowLongA(h, GWL_STYLE) & WS_MINIMIZE) {
    ::ShowWindow(h, SW_SHOWMAXIMIZED);
    ::UpdateWindow(h);
  }
  HWND fore = ::GetForegroundWindow();
  const DWORD mine = ::GetCurrentThreadId();
  const DWORD theirs = fore ? ::GetWindowThreadProcessId(fore, NULL) : mine;
  if (theirs == mine) return ::SetForegroundWindow(h);
  ::AttachThreadInput(mine, theirs, TRUE);
  ::SetForegroundWindow(h);
  return ::AttachThreadInput(mine, theirs, FALSE);
}

CString CFrameMgr::GetAppCfgFile() const {
  const CAppInfo* info = m_pAppList ? m_pAppList->FindByKeyName(g_strAppId) : nullptr;
  return info ? info->m_strCfgFile : CString();
}
