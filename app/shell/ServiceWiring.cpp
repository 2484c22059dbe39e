#include "ServiceWiring.h"

#include "AppPath.h"
#include "FrameMgr.h"
#include "MainFrame.h"
#include "KorrServerList.h"
#include "LoginState.h"
#include "MgrBase.h"
#include "MgrKorr.h"
#include "SorrelMgr.h"
#include "zephApp.h"

namespace {

CzephApp* App() { return dynamic_cast<CzephApp*>(AfxGetApp()); }

// Never destroyed: its window goes with the frame manager's.
CMgrKorr* ProgramMgrKorr() {
  static CMgrKorr* mgr = new CMgrKorr;
  return mgr;
}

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

  MgrKorrServices korr;
  korr.productText = [] { return GetSorrelMgr()->m_strVersionLang; };
  korr.settingsText = [] { return GetSorrelMgr()->m_strLocalAddresses; };
  korr.secondProductText = [] { return GetSorrelMgr()->m_strVersionRegion; };
  korr.appId = [] { return CString(g_strAppId); };
  korr.registryRoot = [] {
    CzephApp* app = App();
    CString root = "Software";
    if (app && app->m_pszRegistryKey) root += CString("\\") + app->m_pszRegistryKey;
    if (app && app->m_pszProfileName) root += CString("\\") + app->m_pszProfileName;
    return root;
  };
  korr.installFolder = [] { return g_pAppPath->GetInstallFolder(); };
  // The update wait gives up: no installer starts at exit.
  korr.clearPendingInstaller = [] {
    if (CzephApp* app = App()) app->m_strPendingInstaller.Empty();
  };
  CMgrKorr::SetServices(std::move(korr));

  // The data manager; the quote, trade, alert, DDE, message, routing and quote
  // automation managers are not built yet.
  SorrelComponents components;
  components.pKorr = ProgramMgrKorr();
  GetSorrelMgr()->SetComponents(components);
  SetServiceManagers(ProgramMgrKorr(), nullptr);
}
