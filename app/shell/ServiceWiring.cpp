#include "ServiceWiring.h"

#include "AppPath.h"
#include "FrameMgr.h"
#include "MainFrame.h"
#include "KorrServerList.h"
#include "LoginState.h"
#include "MgrBase.h"
#include "MgrKorr.h"
#include "MgrQuill.h"
#include "MgrVelt.h"
#include "TradeLoginPromptDlg.h"
#include "TradeLoginWiring.h"
#include "SorrelMgr.h"
#include "StoredSecret.h"
#include "UserProfile.h"
#include "StockMgr2.h"
#include "zephApp.h"

namespace {

CzephApp* App() { return dynamic_cast<CzephApp*>(AfxGetApp()); }

// Never destroyed: its window goes with the frame manager's.
CMgrKorr* ProgramMgrKorr() {
  static CMgrKorr* mgr = new CMgrKorr;
  return mgr;
}

CMgrVelt* ProgramMgrVelt() {
  static CMgrVelt* mgr = new CMgrVelt;
  return mgr;
}

CFrameMgr* FrameMgr() {
  CzephApp* app = App();
  return app ? app->GetFrameMgr() : nullptr;
}

CMgrQuill* ProgramMgrQuill() {
  static CMgrQuill* mgr = new CMgrQuill;
  return mgr;
}

// The trade manager: the component manager's texts, the frame manager's
// part and the dialogs of this shell (the password prompt and the password
// alert); the trade login, account list, certificate and password-change
// dialogs fill their own hooks.
void WireTradeManager() {
  MgrQuillServices quill = CMgrQuill::GetServices();  // what other wiring set stays
  quill.versionText = [] {
    CzephApp* app = App();
    return app ? app->m_strVersion + "." + app->m_strBuild : CString();
  };
  quill.dataServerText = [](int n) {
    switch (n) {
      case 0: return GetSorrelMgr()->m_strVersionLang;
      case 1: return GetSorrelMgr()->m_strLocalAddresses;
      default: return GetSorrelMgr()->m_strVersionRegion;
    }
  };
  quill.appId = [] { return CString(g_strAppId); };
  quill.dataServers = [](std::vector<std::pair<CString, BOOL>>& servers) {
    std::vector<const KORR_INFO*> entries;
    GetKorrServerList().CopyEntries(entries);
    for (const KORR_INFO* e : entries) {
      CString addrPath;
      addrPath.Format("%s/%s", e->szIP, e->szPath);
      servers.emplace_back(addrPath, e->nBackup != 0);
    }
  };
  quill.useMultiMarket = [] { return App() ? App()->GetProfileInt("Settings", "UseMultiMarket", 0) : 0; };
  quill.runModal = [](CDialog* pDlg) -> INT_PTR { return FrameMgr() ? FrameMgr()->DoModal(pDlg) : pDlg->DoModal(); };
  quill.isLoginDialogOpen = [] { return FrameMgr() ? FrameMgr()->IsLoginDialogOpen(FALSE) : FALSE; };
  quill.tradeConnNotice = [](int nState, LPCSTR lpszTSID) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->OnTradeConnState(nState, lpszTSID);
  };
  quill.refreshAfterLogin = [] {
    if (CFrameMgr* mgr = FrameMgr()) mgr->RefreshAfterTradeLogin();
  };
  quill.forcedUpdate = [](LPCSTR lpszInfo) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->ForcedUpdate(lpszInfo);
  };
  quill.showPopupLogout = [](LPCSTR lpszText) { return FrameMgr() ? FrameMgr()->ShowPopupLogout(lpszText) : 0; };
  quill.tradeStockMgrWnd = [] { return StockMgr()->GetSafeHwnd(); };
  CMgrQuill::SetServices(std::move(quill));

  MgrQuillDialogs dialogs = CMgrQuill::GetDialogs();  // what other wiring set stays
  dialogs.passwordPrompt = [](CWnd* pOwner, LPCSTR lpszUser, CString& strPassword) -> INT_PTR {
    CFrameMgr* mgr = FrameMgr();
    if (!mgr) return IDCANCEL;
    return mgr->PromptPassword(pOwner, lpszUser, strPassword);
  };
  dialogs.passwordAlert = [](CWnd* pParent, const QUILLP_ACCINFO&) -> INT_PTR {
    CTradeLoginPromptDlg dlg(pParent);
    return FrameMgr() ? FrameMgr()->DoModal(&dlg) : dlg.DoModal();
  };
  CMgrQuill::SetDialogs(std::move(dialogs));
  SetMgrQuill(ProgramMgrQuill());
}

// The trade login dialogs: the frame manager's and the application's part.
// The trading library has no simulated-trading switch or web block yet, and
// there is no HTML message view or data download dialog: those members stay
// unset (the dialog logs what it skips).
void WireTradeLogin() {
  TradeLoginServices s;
  s.runLoginModal = [](CDialog* pDlg) -> INT_PTR {
    return FrameMgr() ? FrameMgr()->DoLoginModal(pDlg) : pDlg->DoModal();
  };
  s.showMessage = [](CWnd* pOwner, LPCSTR lpszText, UINT nStyle) { return ShowMessageStr(pOwner, lpszText, nStyle); };
  s.showAppMessage = [](LPCSTR lpszText, CWnd* pParent, UINT nStyle) {
    return ShowMessageStr(pParent, lpszText, nStyle | MB_TOPMOST);
  };
  s.bringToFront = [](CWnd* pWnd) { BringWindowToFront(pWnd); };
  s.broadcastToMainFrames = [](UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->BroadcastToMainFrames(nMessage, wParam, lParam, FALSE);
  };
  s.mainFrame = [](CWnd* pWnd) -> CWnd* { return GetMainFrame(pWnd); };
  s.switchTradeUser = [](LPCSTR lpszTSID, LPCSTR lpszUID, CWnd* pOwner) {
    CFrameMgr::SwitchTradeUser(FrameMgr(), lpszTSID, lpszUID, pOwner);
  };
  s.defaultOnlinePwdUrl = [] {
    CzephApp* app = App();
    char url[1024] = {0};
    if (app) ::GetPrivateProfileStringA("Trade", "OnlinePwdUrl", "", url, sizeof url, app->GetIniPath());
    return CString(url);
  };
  WireTradeLoginDialogs(std::move(s));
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
  korr.setQuoteExchanges = [](LPCSTR lpszExchanges) { ProgramMgrVelt()->SetExchangeRights(lpszExchanges); };
  // The login through the frame manager: its modal runner, the open login dialog, the state it shows.
  korr.runModal = [](CDialog* pDlg) -> INT_PTR { return FrameMgr() ? FrameMgr()->DoModal(pDlg) : pDlg->DoModal(); };
  korr.isLoginDialogOpen = [] { return FrameMgr() ? FrameMgr()->IsLoginDialogOpen(FALSE) : FALSE; };
  korr.onLoginStateChanged = [](int nState) {
    if (FrameMgr()) FrameMgr()->ShowConnectionState(nState, "");
  };
  korr.bringToFront = [](CWnd* pWnd) { BringWindowToFront(pWnd); };
  korr.showPopupLogout = [](LPCSTR lpszText) {
    CFrameMgr* mgr = FrameMgr();
    return mgr ? mgr->ShowPopupLogout(lpszText) : 0;
  };
  korr.tradeStockMgrWnd = [] { return StockMgr()->GetSafeHwnd(); };
  // The update notices: the frame manager's popups, version dialog and upgrade steps.
  korr.isPopupOpen = [] { return FrameMgr() ? FrameMgr()->IsPopupOpen() : FALSE; };
  korr.closePopup = [] {
    if (CFrameMgr* mgr = FrameMgr()) mgr->ClosePopup();
  };
  korr.showNotice = [](int, LPCSTR lpszText) {
    CFrameMgr* mgr = FrameMgr();
    if (!mgr) return;
    mgr->GetPopupFields() = CPopupFields();
    mgr->GetPopupFields().strText = lpszText;
    mgr->ShowMessagePopup();
  };
  korr.showSysMsgPopup = [](LPCSTR lpszTime, LPCSTR lpszAddress, LPCSTR lpszLines) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->ShowSysMsgPopup(lpszTime, lpszAddress, lpszLines);
  };
  korr.openVersionDialog = [](LPCSTR lpszVersion, LPCSTR lpszAddress) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->ShowVersionPopup(lpszVersion, lpszAddress);
  };
  korr.showUpgradeNotice = [] {
    if (CFrameMgr* mgr = FrameMgr()) mgr->ShowUpgradeNotice();
  };
  korr.upgradeContinue = [](int nOption) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->UpgradeContinue(nOption);
  };
  CMgrKorr::SetServices(std::move(korr));
  CUserProfile::SetSecretStore(ProtectStoredString, UnprotectStoredString);

  MgrVeltServices velt;
  velt.appId = [] { return CString(g_strAppId); };
  velt.appVersion = [] {
    CzephApp* app = App();
    return app ? app->m_strVersion + "." + app->m_strBuild : CString();
  };
  velt.rtVersionSetting = [] { return App() ? App()->m_nRTVersion : -1; };
  velt.rtEcho = [] { return App() ? App()->m_nRTEcho : 0; };
  velt.rtNoDelay = [] { return App() ? App()->m_nRTNoDelay : 1; };
  velt.rtMonitor = [] { return App() ? App()->m_strRTMonitor : CString(); };
  velt.showConnState = [](int nState) {
    if (FrameMgr()) FrameMgr()->ShowConnectionState(nState, "");
  };
  // The connection settings' HTTP choice makes the link pull over HTTP.
  velt.getDataMode = [] { return g_UserProfile.GetHttpMode() ? 1 : g_UserProfile.GetDataMode(); };
  velt.setDataMode = [](int nMode) { g_UserProfile.SetDataMode(nMode); };
  velt.getHttpKind = [] { return g_UserProfile.GetHttpKind(); };
  // Server messages and warnings: the frame manager's popups and notice windows.
  velt.showPopupLogout = [](LPCSTR lpszText) {
    CFrameMgr* mgr = FrameMgr();
    return mgr ? mgr->ShowPopupLogout(lpszText) : 0;
  };
  velt.setWarningFields = [](LPCSTR lpszType, LPCSTR lpszParam, LPCSTR lpszFlag) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->SetWarningFields(lpszType, lpszParam, lpszFlag);
  };
  velt.setNoticeWarning = [](int nType, int nFlag) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->SetNoticeWarning(nType, nFlag);
  };
  velt.showWarningPopup = [](BOOL bEx) {
    if (CFrameMgr* mgr = FrameMgr()) bEx ? mgr->ShowWarningPopupEx() : mgr->ShowWarningPopup();
  };
  velt.showMessagePopup = [](const RTPopupFields& fields) {
    CFrameMgr* mgr = FrameMgr();
    if (!mgr) return;
    CPopupFields& popup = mgr->GetPopupFields();
    popup = CPopupFields();
    popup.strText = fields.strText;
    popup.strTitle = fields.strTitle;
    popup.strLinkText = fields.strLink;
    popup.nKind = fields.nKind;
    popup.nStyle = fields.nStyle;
    popup.nCommand = fields.nCommand;
    mgr->ShowMessagePopup();
  };
  velt.tradeStockMgrWnd = [] { return StockMgr()->GetSafeHwnd(); };
  CMgrVelt::SetServices(std::move(velt));

  // The data, quote and trade managers; the alert, DDE, message, routing and
  // quote automation managers are not built yet.
  SorrelComponents components;
  components.pKorr = ProgramMgrKorr();
  components.pVelt = ProgramMgrVelt();
  WireTradeManager();
  WireTradeLogin();
  components.pQuill = ProgramMgrQuill();
  GetSorrelMgr()->SetComponents(components);
  SetServiceManagers(ProgramMgrKorr(), ProgramMgrVelt());
}

void SetQuoteRegion(LPCSTR lpszRegion) { ProgramMgrVelt()->SetRegion(lpszRegion); }
