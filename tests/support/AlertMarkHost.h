#pragma once
// The symbol-alert manager as a test sets it up: a host that answers
// nothing, a stand-in for the main frame's alert bar that the single-symbol
// windows host their marks on; all undone when it goes.
#include <LumoApp.h>

#include <functional>

#include "NullLumoApp.h"
#include "TickChild.h"

namespace zephtest {

class AlertMarkHost {
 public:
  AlertMarkHost() {
    m_bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    m_saved = GetTickChildHooks().fnAlertIconBar;
    GetTickChildHooks().fnAlertIconBar = [this](CWnd*) -> CWnd* { return &m_bar; };
    m_bReady = InitLumoSymbolAlertMgr(&m_host);
  }
  ~AlertMarkHost() {
    FiniLumoSymbolAlertMgr();
    GetTickChildHooks().fnAlertIconBar = m_saved;
    m_bar.DestroyWindow();
  }
  AlertMarkHost(const AlertMarkHost&) = delete;
  AlertMarkHost& operator=(const AlertMarkHost&) = delete;
  BOOL IsReady() const { return m_bReady && m_bar.m_hWnd; }
  // 1 when the manager holds the owner's mark of the symbol (it moves it to rc), else 0.
  static int Registered(HWND hOwner, const CString& strSymbol, const RECT& rc) {
    ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
    SymbolAlertIconItems items(1);
    items[0].strSymbolID = strSymbol;
    items[0].rcIcon = rc;
    return mgr ? mgr->MoveAlertIcons(hOwner, items, 1, 0) : 0;
  }

 private:
  NullLumoApp m_host;
  CWnd m_bar;
  std::function<CWnd*(CWnd*)> m_saved;
  BOOL m_bReady = FALSE;
};

}  // namespace zephtest
