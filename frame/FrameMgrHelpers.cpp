// The frame manager's small shared helpers: the application message box and
// the stock manager's window under the manager, initialised.
#include "FrameMgr.h"

#include "StockMgr.h"
#include "ZephLog.h"
#include "ZephAppBase.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

int ShowAppMessage(LPCSTR lpszText, CWnd* pOwner, UINT nFlags) {
  // Topmost: the owner may be the hidden manager, and the box must still show above the frames.
  CWnd* owner = pOwner ? pOwner : GetFrameMgr();
  if (owner && !::IsWindow(owner->GetSafeHwnd())) owner = nullptr;
  return ShowMessageStr(owner, lpszText, nFlags | MB_TOPMOST);
}

BOOL CreateStockMgrChild(CStockMgr* pStockMgr, CWnd* pParent, UINT nID) {
  if (!pStockMgr || !pParent || !::IsWindow(pParent->m_hWnd)) return FALSE;
  if (!pStockMgr->CreateWnd(pParent, nID)) return FALSE;
  // Its services need the data service, which the component manager's post-initialisation set up.
  if (!pStockMgr->Init()) {
    Log()(8).Write("CreateStockMgrChild - the stock manager was not initialised");
    return FALSE;
  }
  // No window of the first picture shows news unless a page asks for them,
  // which loads them then: the news providers' load waits for the first paint.
  auto* mgr = dynamic_cast<CFrameMgr*>(pParent);
  if (!mgr) {
    pStockMgr->StartNewsProviders();
    return TRUE;
  }
  const HWND self = pStockMgr->GetSafeHwnd();
  mgr->AddStartAfterPaint([self] {
    if (auto* stock = dynamic_cast<CStockMgr*>(CWnd::FromHandlePermanent(self))) stock->StartNewsProviders();
  });
  return TRUE;
}
