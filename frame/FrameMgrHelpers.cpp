// The frame manager's small shared helpers: the application message box and
// the stock manager's window under the manager.
#include "FrameMgr.h"

#include "StockMgr.h"
#include "ZephLog.h"
#include "zephApp.h"

int ShowAppMessage(LPCSTR lpszText, CWnd* pOwner, UINT nFlags) {
  // Topmost: the owner may be the hidden manager, and the box must still show above the frames.
  CWnd* owner = pOwner ? pOwner : GetFrameMgr();
  if (owner && !::IsWindow(owner->GetSafeHwnd())) owner = nullptr;
  return ShowMessageStr(owner, lpszText, nFlags | MB_TOPMOST);
}

BOOL CreateStockMgrChild(CStockMgr* pStockMgr, CWnd* pParent, UINT nID) {
  if (!pStockMgr || !pParent || !::IsWindow(pParent->m_hWnd)) return FALSE;
  return pStockMgr->CreateWnd(pParent, nID);
}
