#pragma once
// What the tick pane's source files share: two helpers and the walk over
// the shown children.
#include <afxwin.h>

#include "IStockMgr.h"
#include "ModeData.h"
#include "PageView.h"
#include "TickChild.h"
#include "TickPaneWnd.h"

namespace tickpane {

// A new symbol, list or chosen child closes the main frame's trade bar.
inline void CloseMainTradeBar(CWnd* pWnd) {
  if (const auto& fn = GetPageViewHooks().fnCloseTradeBar) fn(pWnd);
}

inline IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace tickpane

template <typename F>
void CTickPaneWnd::ForEachShownChild(F fn) {
  for (int s : m_slots)
    if (s >= 0 && m_children[static_cast<size_t>(s)])
      if (ITickChild* p = m_children[static_cast<size_t>(s)]; p->GetChildWnd()->GetSafeHwnd()) fn(p);
}
