#include "ServiceWiring.h"

#include "FrameMgr.h"
#include "MainFrame.h"
#include "KorrServerList.h"
#include "MgrBase.h"
#include "SorrelMgr.h"
#include "zephApp.h"

namespace {

CzephApp* App() { return dynamic_cast<CzephApp*>(AfxGetApp()); }

CFrameMgr* FrameMgr() {
  CzephApp* app = App();
  return app ? app->GetFrameMgr() : nullptr;
}

}  // namespace

BOOL LoadKorrServerList(LPCSTR lpszFolder) {
  CKorrServerList& list = GetKorrServerList();
  list.SetFolder(lpszFolder);
  list.SetMachineKey(GetSorrelMgr()->m_strKorrRegKey);
  CzephApp* app = App();
  list.SetHostChoiceEnabled(app && app->GetProfileInt("Korr", "EnableSelectHost", 0) ? TRUE : FALSE);
  return list.Load();
}

void WireServiceManagers() {
  MgrWindowSource windows;
  windows.frameMgr = []() -> CWnd* {
    CFrameMgr* mgr = FrameMgr();
    return mgr && ::IsWindow(mgr->GetSafeHwnd()) ? mgr : nullptr;
  };
  windows.firstMainFrame = []() -> CWnd* {
    CFrameMgr* mgr = FrameMgr();
    return mgr ? static_cast<CWnd*>(mgr->GetMainFrameAt(0)) : nullptr;
  };
  CMgrBase::SetWindowSource(std::move(windows));
  // The connection managers (data, quote, trade, alert, DDE, message, routing, quote
  // automation) are not built yet: the phases run with an empty list.
  GetSorrelMgr()->SetComponents(SorrelComponents());
}
