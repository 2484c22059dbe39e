// The frame manager's part of the further user ids: the list dialog of a
// trade service and the switch of the trading window to another user id.
#include "FrameMgr.h"

#include "MainFrame.h"
#include "MgrQuill.h"
#include "ModalGuard.h"
#include "UserIDListDlg.h"
#include "UserIDStore.h"
#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

// Each live main frame gets the message by SendMessage, so it has handled it before the next one
// does. The result is 1 when at least one frame was reached, otherwise 0; the frames' own answers
// are dropped.
LRESULT CFrameMgr::BroadcastToMainFrames(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL) {
  LRESULT sent = 0;
  for (int i = 0; i < GetMainFrameCount(); ++i) {
    CMainFrame* frame = GetMainFrameAt(i);
    if (!frame || !::IsWindow(frame->GetSafeHwnd())) continue;
    frame->SendMessage(nMessage, wParam, lParam);
    sent = 1;
  }
  return sent;
}

BOOL CFrameMgr::SwitchTradeUser(CFrameMgr* pMgr, LPCSTR lpszTSID, LPCSTR lpszUID, CWnd* pOwner) {
  CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), lpszTSID);
  CUserIDEntry* entry = store ? store->FindEntry(lpszUID) : nullptr;
  if (!entry) {
    Log()(8).Write("CFrameMgr::SwitchTradeUser - service %s has no user id %s", lpszTSID ? lpszTSID : "",
                   lpszUID ? lpszUID : "");
    return FALSE;
  }
  // Login kind 0 asks for a login first. Success is judged by the kind the store holds afterwards,
  // not by how the dialog ended.
  if (entry->GetLoginKind() == 0) {
    CUserIDLoginDlg dlg(pOwner, store, lpszUID, "", FALSE);
    if (pMgr)
      pMgr->DoModal(&dlg);
    else
      dlg.DoModal();
    if (store->GetLoginKind(lpszUID) == 0) return FALSE;
  }
  // Tested before the first broadcast, so choosing the id already selected gives FALSE and the
  // frames hear neither notice.
  if (store->GetSelectedUID().CompareNoCase(lpszUID) == 0) return FALSE;
  CMgrQuill* quill = GetMgrQuill();
  if (pMgr) pMgr->BroadcastToMainFrames(WM_TRADE_USER_SWITCHING, 0, 0, FALSE);
  if (!quill) {
    store->SetSelectedUID(lpszUID);
  } else {
    quill->ShowUIDAccounts(lpszTSID, lpszUID);
    const int index = quill->FindTradeService(lpszTSID);
    // A service the quill manager can't find skips only these two steps; the switched notice still
    // follows, pairing the switching one.
    if (index >= 0) {
      quill->SetupCA(index);
      quill->CheckPwdChangeAccounts(index, TRUE, nullptr);
    }
  }
  if (pMgr) pMgr->BroadcastToMainFrames(WM_TRADE_USER_SWITCHED, 0, 0, FALSE);
  return TRUE;
}

INT_PTR CFrameMgr::OpenUserIDList(LPCSTR lpszTSID) {
  CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), lpszTSID);
  if (!store || !store->IsMultiUIDMarked()) return -1;
  // The guard has to stay in scope until DoModal returns; -1 means that no dialog was opened.
  CModalGuard guard(GetMainFrameAt(0));
  if (!guard) return -1;
  CUserIDListDlg dlg(GetMainFrameAt(0), store);
  return DoModal(&dlg);
}
