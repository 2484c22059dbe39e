/*
 * Asks one installed finder for a window's pane manager and passes that on; until a finder is set,
 * the id is empty.
 */
#include "TradePaneTSID.h"

#include "TradePaneMgr.h"
#include "TradePane.h"

namespace {
TradePaneMgrFinder g_finder = nullptr;
}  // namespace

void SetTradePaneMgrFinder(TradePaneMgrFinder pFinder) { g_finder = pFinder; }

CString GetWindowTradePaneTSID(CWnd* pWnd) {
  CXTPDockingPaneManager* mgr = g_finder && pWnd ? g_finder(pWnd) : nullptr;
  return mgr ? CTradePaneMgr::GetActivePaneTSID(mgr) : CString();
}
