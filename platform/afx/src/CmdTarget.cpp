/*
 * Routes commands, control notifications and state updates to handlers found in message maps, and
 * applies the resulting state to menu items or controls. OnCmdMsg looks through the maps from the
 * most derived class to the base and passes the first match to DispatchCmdMsg, which calls the
 * handler in the shape given by its signature code. CCmdUI::DoUpdate uses the same route, first to
 * run an update handler and then, if needed, to ask whether the command has a handler at all.
 */
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
  // The root map holds only the end marker and names no base map, which is what stops the walk in
  // OnCmdMsg.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// The ID range includes both ends, and the first match wins, so an earlier entry hides a later one
// that overlaps it. The table must end with AfxSig_end.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID) {
  for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
    if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
      return lpEntry;
  }
  return nullptr;
}

namespace {


// The cast to the handler's shape is unchecked, so nSig must describe the real function. Handlers
// without a result count as having handled the message; the BOOL shapes can return FALSE to
// decline it.
BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra, UINT_PTR nSig,
                    AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (pHandlerInfo) {  // only asked whether a handler exists
    pHandlerInfo->pTarget = pTarget;
    pHandlerInfo->pmf = pfn;
    return TRUE;
  }
  AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
  switch (nSig) {
    case AfxSigCmd_v:
      (pTarget->*pfn)();
      return TRUE;
    case AfxSigCmd_b:
      return (pTarget->*AfxMsgAs<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_RANGE:
      (pTarget->*AfxMsgAs<void (CCmdTarget::*)(UINT)>(pfn))(nID);
      return TRUE;
    case AfxSigCmd_EX:
      return (pTarget->*AfxMsgAs<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSigNotify_v:
      (pTarget->*AfxMsgAs<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
      return TRUE;
    case AfxSigNotify_b:
      return (pTarget->*AfxMsgAs<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
    case AfxSigNotify_RANGE:
      (pTarget->*AfxMsgAs<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
      return TRUE;
    case AfxSigNotify_EX:
      return (pTarget->*AfxMsgAs<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                 pNotify->pResult);
    case AfxSigCmdUI: {
      CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
      // Cleared before the call, so the update counts as handled unless the handler sets the flag
      // again.
      pCmdUI->m_bContinueRouting = FALSE;
      (pTarget->*AfxMsgAs<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
      return !pCmdUI->m_bContinueRouting;
    }
    default:
      return FALSE;  // not a command shape
  }
}

}  // namespace

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT nMsg = 0;
  UINT code = (UINT)nCode;
  // The update code is compared whole, before any splitting. Other codes may carry a message in
  // the high word: 0x004E0005 gives message 0x4E (WM_NOTIFY) and code 5. A high word of 0 means
  // WM_COMMAND.
  if (code != CN_UPDATE_COMMAND_UI) {
    nMsg = HIWORD(code);
    code = LOWORD(code);
  }
  if (nMsg == 0) nMsg = WM_COMMAND;
  for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, nMsg, code, nID);
    // The search ends at the first match even if its handler returns FALSE; base class maps are
    // not tried after that, and the caller decides where to route next.
    if (pEntry) return DispatchCmdMsg(this, nID, (int)code, pEntry->pfn, pExtra, pEntry->nSig, pHandlerInfo);
  }
  return FALSE;
}

// ---- CCmdUI ----

#define BM_SETCHECK_ 0x00F1

// A menu item is changed by position; a pop-up item is left alone.
void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther && m_pOther->m_hWnd) {
    m_pOther->EnableWindow(bOn);
  }
  // Tells DoUpdate that the state has been decided, so it does not apply its default.
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    // A menu item knows only checked and unchecked, so 2 shows as checked there, while a control
    // receives the number itself.
    if (!m_pSubMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther && m_pOther->m_hWnd) {
    m_pOther->SendMessage(BM_SETCHECK_, (WPARAM)nCheck);
  }
}

void CCmdUI::SetRadio(BOOL bOn) {
  if (m_pMenu && !m_pSubMenu) {
    // The bullet instead of the check mark.
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE;
    // The present type is read first so that only the radio bit changes.
    if (m_pMenu->GetMenuItemInfo(m_nIndex, &mii, TRUE)) {
      mii.fType = bOn ? (mii.fType | MFT_RADIOCHECK) : (mii.fType & ~MFT_RADIOCHECK);
      m_pMenu->SetMenuItemInfo(m_nIndex, &mii, TRUE);
    }
  }
  SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR lpszText) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    // ModifyMenu replaces the item's flags, so the present grey, check and break flags are read
    // and passed back with the new text.
    UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) &
                  (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
  } else if (m_pOther && m_pOther->m_hWnd) {
    m_pOther->SetWindowText(lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;  // separators and the like
  m_bEnableChanged = FALSE;
  BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
  // Reached with the flag still clear when no handler called Enable, even if one set the text or
  // check. Passing info makes DispatchCmdMsg report a handler without running it, and the item is
  // disabled if there is none.
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
    Enable(bHandler);
  }
  return bResult;
}
