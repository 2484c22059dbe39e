// The frame manager's part of the trade services: the trade login run as a
// login dialog, the trade connection states, the refresh after a trade
// login, the forced update of a refused login and the password prompt.
#include "FrameMgr.h"

#include "MainFrame.h"
#include "MgrQuill.h"
#include "PasswordPromptDlg.h"
#include "StockMgr.h"
#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

INT_PTR CFrameMgr::DoLoginModal(CDialog* pDlg) {
  const BOOL previous = m_bModalIsLogin;
  m_bModalIsLogin = TRUE;
  const INT_PTR end = DoModal(pDlg);
  m_bModalIsLogin = previous;
  return end;
}

void CFrameMgr::OnTradeConnState(int nState, LPCSTR lpszTSID) {
  const CString id = lpszTSID ? lpszTSID : "";
  m_tradeStates[id] = nState;
  Log()(64).Write("CFrameMgr - trade service %s state %d", (LPCSTR)id, nState);
  if (IsTradeLoginEdition()) ShowConnState(nState == 2 ? 2 : 0, "");
}

int CFrameMgr::GetTradeConnState(LPCSTR lpszTSID) const {
  auto it = m_tradeStates.find(lpszTSID ? lpszTSID : "");
  return it == m_tradeStates.end() ? 0 : it->second;
}

void CFrameMgr::RefreshAfterTradeLogin() {
  for (int i = 0; i < GetMainFrameCount(); i++) {
    CMainFrame* frame = GetMainFrameAt(i);
    if (frame && ::IsWindow(frame->GetSafeHwnd()))
      ::RedrawWindow(frame->GetSafeHwnd(), NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

void CFrameMgr::ForcedUpdate(LPCSTR lpszUpdateInfo) {
  m_strForcedUpdate = lpszUpdateInfo ? lpszUpdateInfo : "";
  Log()(64).Write("CFrameMgr::ForcedUpdate - %s", (LPCSTR)m_strForcedUpdate);
  ShowUpgradeNotice();
}

INT_PTR CFrameMgr::PromptPassword(CWnd* pOwner, LPCSTR lpszUser, CString& strPassword) {
  CPasswordPromptDlg dlg(pOwner ? pOwner : GetMainFrameAt(0), lpszUser, strPassword);
  return DoModal(&dlg);
}

void CFrameMgr::OnTradeConnectCommand(UINT nID) {
  CMgrQuill* quill = GetMgrQuill();
  if (!quill) return;
  if (nID < 1975) quill->ConnectTradeService(static_cast<int>(nID - 1950), TRUE, 0);
  else quill->ConnectTradeService(static_cast<int>(nID - 1975), FALSE, 0);
}
