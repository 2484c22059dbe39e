#include "ServiceWiring.h"

#include "HookCheck.h"

#include "AppPath.h"
#include "CommLog.h"
#include "ConnStatusDlg.h"
#include "StringUtil.h"
#include "SysMsgHistory.h"
#include "BtnWnd.h"
#include "SysParam.h"
#include "FrameMgr.h"
#include "HistorySchedule.h"
#include "HostColorProvider.h"
#include "LumoAppHost.h"
#include "LumoSymbolAlertData.h"
#include "AlertInspectBar.h"
#include "MainFrame.h"
#include "PageDoc.h"  // the page view
#include "PageServicesWiring.h"
#include "PageView.h"
#include "DrawHelperHooks.h"  // display modes
#include "QuoteCellHooks.h"
#include "KorrServerList.h"
#include "LoginState.h"
#include "MgrBase.h"
#include "MgrKorr.h"
#include "MgrQuill.h"
#include "TradeDialogsWiring.h"
#include "MgrVelt.h"
// The message, order-routing, alert, DDE and quote automation managers.
#include "MgrAlert.h"
#include "MgrDDE.h"
#include "MgrMsg.h"
#include "MgrOrlo.h"
#include "MgrVeltQuote.h"
#include "VeltProxy.h"
#include "DealMgr.h"
#include "OrderHelper.h"
#include "OrderUtil.h"
#include "TradePaneMgr.h"
#include "zephStock.h"
#include "TradeLoginPromptDlg.h"
#include "TradeLoginWiring.h"
#include "SorrelMgr.h"
#include "UserAppPages.h"
#include "WarnIndicator.h"
#include "BrokerHosts.h"
#include "ZephHtmlCtrl.h"
#include "LoginChannel.h"
#include "UserProfile.h"
#include "StockList.h"
#include "StockMgr.h"
#include "ExchangeAuth.h"
#include "RecentSymbols.h"
#include "StrategyStore.h"
#include "StockMgr2.h"
#include "StringUtil.h"
#include "zephApp.h"
// --- page model ---
#include "ListID.h"
#include "ModeData.h"
#include "ZEVModeData.h"
#include "PaneRecord.h"
#include "ZephToolBar.h"  // IsPaneKindHidden
// --- end page model

// --- pane frames ---
#include <XTPCommandBars.h>

#include "FXTable.h"
#include "NameOrderDlg.h"
#include "PaneUserSettingDlg.h"
#include "PageRotateDlg.h"
#include "PaneFrame.h"
#include "UserHtml.h"
#include "WizardRun.h"
#include "WizardSheet.h"
// --- end pane frames ---
// --- stock manager ---
// The frame manager sends it on to every main frame: each reloads its settings and colours.
const UINT kCmdReloadFrames = 9253;

#include "AppConfigMaps.h"
#include "DefaultPageMap.h"
#include "PageNoMap.h"
#include "SysParam.h"
// --- tab bars and navigation history ---
#include "NavHistory.h"
#include "PageDoc.h"
#include "TabBar.h"
// --- views23 ---
#include "LinkGrid.h"
#include "ModuleMap.h"
#include "NetDiag.h"
#include "NullView.h"
#include "PageFileDlgs.h"
#include "PageNoList.h"
#include "PageNoTableDlg.h"
#include "ZephSymbolListMgr.h"
#include "zephDoModal.h"
// --- qcore ---
#include "QuoteGridWnd.h"
#include "QuotePaneWnd.h"
#include "AdvPaneWnd.h"  // --- market panes ---
#include "BarPaneWnd.h"  // --- market panes ---
#include "BidAskPaneWnd.h"  // --- market panes ---
#include "SectorPaneWnd.h"
#include "SignalPaneWnd.h"
#include "OptionPaneWnd.h"  // --- option chain ---
#include "ZEVAlertMatchView.h"  // --- market panes ---
#include "ZEVPaneWnd.h"  // --- market panes ---
#include <map>
#include <memory>
// --- s130 ---
#include "TickPaneWnd.h"
// --- s120 ---
#include "AppPath.h"
#include "EffectPaneWnd.h"
#include "MultiChartPaneWnd.h"
#include "NewsPaneWnd.h"
#include "NewsNoticeBar.h"
#include "NewsBarWnd.h"
#include "QuickReportPaneWnd.h"
#include "MatchReportPaneWnd.h"
#include "MiniTradeDlgReport.h"
#include "KChartPaneWnd.h"  // --- skchart ---
#include "TAChartWnd.h"
#include "TAPerfClock.h"
#include "ChartNewsList.h"  // --- chart news ---
#include "TickNewsGrid.h"  // --- tick news ---
#include "NewsNoticeBar.h"  // --- chart news ---
#include "SettingsSheet.h"
// --- end views23 ---
// --- end tab bars and navigation history ---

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

// The message, order-routing, alert, DDE and quote automation managers; never destroyed.
CMgrMsg* ProgramMgrMsg() {
  static CMgrMsg* mgr = new CMgrMsg;
  return mgr;
}
CMgrOrlo* ProgramMgrOrlo() {
  static CMgrOrlo* mgr = new CMgrOrlo;
  return mgr;
}
CMgrAlert* ProgramMgrAlert() {
  static CMgrAlert* mgr = new CMgrAlert;
  return mgr;
}
CMgrDDE* ProgramMgrDDE() {
  static CMgrDDE* mgr = new CMgrDDE;
  return mgr;
}
CMgrVeltQuote* ProgramMgrVeltQuote() {
  static CMgrVeltQuote* mgr = new CMgrVeltQuote;
  return mgr;
}

CFrameMgr* FrameMgr() {
  CzephApp* app = App();
  return app ? app->GetFrameMgr() : nullptr;
}

}  // namespace

namespace {
class CFrameTickListener : public IFrameListener {
 public:
  explicit CFrameTickListener(std::function<void()> fnTick) : m_fnTick(std::move(fnTick)) {}
  void OnFrameTick() override { m_fnTick(); }

 private:
  std::function<void()> m_fnTick;
};
}  // namespace

void SetFrameTick(const void* pOwner, std::function<void()> fnTick) {
  static auto* all = new std::map<const void*, std::unique_ptr<CFrameTickListener>>;
  CFrameMgr* pMgr = FrameMgr();
  auto it = all->find(pOwner);
  if (fnTick) {
    if (it != all->end() || !pMgr) return;
    auto l = std::make_unique<CFrameTickListener>(std::move(fnTick));
    pMgr->AddListener(l.get());
    (*all)[pOwner] = std::move(l);
  } else if (it != all->end()) {
    if (pMgr) pMgr->RemoveListener(it->second.get());
    all->erase(it);
  }
}

namespace {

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
  quill.refreshAfterLogin = [](LPCSTR lpszTSID) {
    if (CFrameMgr* mgr = FrameMgr()) {
      mgr->RefreshAfterTradeLogin();
      mgr->ShowStartMessage(lpszTSID);
    }
  };
  quill.forcedUpdate = [](LPCSTR lpszInfo) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->ForcedUpdate(lpszInfo);
  };
  quill.showPopupLogout = [](LPCSTR lpszText) { return FrameMgr() ? FrameMgr()->ShowPopupLogout(lpszText) : 0; };
  quill.tradeStockMgrWnd = [] { return StockMgr()->GetSafeHwnd(); };
  quill.sign = SignWithCAPlugin;  // the sign check's signature, by the certificate plug-in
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

// ---- the message, order-routing, alert, DDE and quote automation managers
void WireMessageAndOtherManagers() {
  MgrMsgServices msg;
  msg.connMsg = [] { return App() ? App()->m_nConnMsg : 1; };
  msg.dataMode = [] { return g_UserProfile.GetHttpMode() ? 1 : g_UserProfile.GetDataMode(); };
  msg.httpKind = [] { return g_UserProfile.GetHttpKind(); };
  // The trade manager's services (its GetTSObject is not counted for the caller).
  msg.getTSObject = [](int nIndex) -> ITSObject* {
    CMgrQuill* quill = GetMgrQuill();
    ITSObject* obj = quill ? quill->GetTSObject(nIndex) : nullptr;
    if (obj) obj->AddRef();
    return obj;
  };
  msg.findTradeService = [](LPCSTR lpszTSID) {
    CMgrQuill* quill = GetMgrQuill();
    return quill ? quill->FindTradeService(lpszTSID) : -1;
  };
  msg.specialRefSetting = [](int nIndex, CString& strMsgID, int& nWidth) -> BOOL {
    CMgrQuill* quill = GetMgrQuill();
    ITSObject* obj = quill ? quill->GetTSObject(nIndex) : nullptr;
    return obj && DealMgr()->GetMsgSpecialRefSetting(obj->GetServiceID(), strMsgID, nWidth);
  };
  CMgrMsg::SetServices(std::move(msg));
  SetMgrMsg(ProgramMgrMsg());
  // The status bar and the caption show the message servers' connections.
  MainStatusBarHooks bar = CMainStatusBar::Hooks();
  bar.getMsgConnRecords = [](CArray<MSGSVC_CONN_RECORD>& records) {
    records.RemoveAll();
    for (const CMsgConnInfo& c : ProgramMgrMsg()->GetConns()) {
      MSGSVC_CONN_RECORD r;
      r.strHost = c.strAddress;
      r.nPort = c.nPort;
      r.strName = c.strKey;
      r.bConnected = c.bConnected;
      records.Add(r);
    }
  };
  CMainStatusBar::SetHooks(bar);

  // The trade manager's message-service part: the stock manager's
  // registration, the services' message connections, a re-login (its
  // servers and subscriptions again) and a further user id's accounts shown
  // (the service's subscriptions dropped meanwhile).
  MgrQuillServices quill = CMgrQuill::GetServices();
  quill.msgRegisterWnd = [](UINT nMessage, HWND hWnd) { ProgramMgrMsg()->AddNotifyWnd(nMessage, hWnd); };
  quill.msgUnregisterWnd = [](UINT nMessage, HWND hWnd) { ProgramMgrMsg()->RemoveNotifyWnd(nMessage, hWnd); };
  // A login with order routing has the stock manager registered for its
  // whole data login (korr.orderRouting): a trade logout leaves it there.
  quill.msgStockMgrWnd = [] { return g_pStockMgr && !HasOrloService() ? g_pStockMgr->GetSafeHwnd() : HWND(NULL); };
  quill.msgDoConnect = [](BOOL bConnect, int nIndex) { return ProgramMgrMsg()->DoConnect(bConnect, nIndex); };
  quill.msgReLogin = [](LPCSTR lpszTSID) { ProgramMgrMsg()->ConnectTradeServiceByIdNow(lpszTSID); };
  quill.msgShowUID = [](LPCSTR lpszTSID, LPCSTR, BOOL bBegin) {
    ProgramMgrMsg()->ConnectTradeServiceById(lpszTSID, bBegin);
  };
  CMgrQuill::SetServices(std::move(quill));

  MgrOrloServices orlo;
  orlo.appId = [] { return CString(g_strAppId); };
  orlo.stockMgrWnd = [] { return g_pStockMgr ? g_pStockMgr->GetSafeHwnd() : HWND(NULL); };
  orlo.setFeeTaxSpec = [](LPCSTR lpszFee, LPCSTR lpszTax) {
    COrderHelper::SetFeeSpec(lpszFee);
    COrderHelper::SetTaxSpec(lpszTax);
  };
  CMgrOrlo::SetServices(std::move(orlo));
  SetMgrOrlo(ProgramMgrOrlo());

  MgrAlertServices alert;
  alert.appId = [] { return CString(g_strAppId); };
  alert.dealKind = [](int nTradeType) { return COrderUtil::Convert(COrderUtil::Transform(nTradeType)); };
  alert.paneManagerOf = [](CWnd* pFrame) -> CXTPDockingPaneManager* {
    CMainFrame* frame = dynamic_cast<CMainFrame*>(pFrame);
    return frame ? frame->GetDockingPaneManager() : nullptr;
  };
  alert.getSymbol = [](LPCSTR lpszKey, AlertSymbol& symbol) -> BOOL {
    if (!g_pStockMgr || !lpszKey || !*lpszKey) return FALSE;
    CStockKey key;
    if (!key.Setup(lpszKey) || !key.IsAttrValid()) return FALSE;
    symbol.nType = key.GetSymbolType();
    symbol.nSubType = key.GetSubType();
    key.GetID(symbol.strID);
    key.GetReadID(symbol.strReadID);
    key.GetName(symbol.strName);
    return TRUE;
  };
  CMgrAlert::SetServices(std::move(alert));
  SetAlertMgr(ProgramMgrAlert());

  MgrDDEServices dde;
  dde.appId = [] { return CString(g_strAppId); };
  CMgrDDE::SetServices(std::move(dde));

  MgrVeltQuoteServices quote;
  quote.isQuoteApiEnabled = [] { return App() && App()->IsQuoteApiEnabled(); };
  CMgrVeltQuote::SetServices(std::move(quote));
}

// The message history's page and headers, and what the connection status window reads.
void WireHistoryAndStatus() {
  MsgHistoryHooks history;
  history.httpHeaders = [] {
    CString headers;
    ProgramMgrKorr()->BuildHttpHeaders(headers);
    return headers;
  };
  history.defaultMoreUrl = [] { return ProgramMgrKorr()->GetMsgWebUrl(); };
  history.tradeServiceName = [](int nIndex) { return ProgramMgrQuill()->GetTradeServiceName(nIndex); };
  CMsgHistoryDlg::SetHooks(std::move(history));

  CommStatusHooks status;
  status.currentServer = [](CString& strHost, CString& strPath) {
    return ProgramMgrKorr()->GetActiveServerText(strHost, strPath);
  };
  status.tradeLastServer = [](CString& strServer, CString& strPath) {
    return ProgramMgrQuill()->GetLastServer(strServer, strPath, 0, TRUE);
  };
  status.localIpList = [](CString& strList) {
    char buf[129] = {0};
    if (!GetLocalIPAddresses(buf, 128)) return FALSE;
    strList = buf;
    return TRUE;
  };
  status.hasFrameMgr = [] { return FrameMgr() != nullptr; };
  status.lastQuoteSysStatus = [] { return ProgramMgrVelt()->GetLastSysStatus(); };
  status.frameSummary = [](int& a, int& b, int& c, int& t) { return VeltGetFrameSummary(&a, &b, &c, &t); };
  // The quote link pulls over HTTP when the manager was told to (the settings' HTTP choice or its fall-back).
  status.isPullMode = [] { return g_UserProfile.GetHttpMode() || g_UserProfile.GetDataMode() == 1 ? TRUE : FALSE; };
  status.changeServerGroup = [](int bToDefault, LPCSTR lpszGroupID) {
    const CString group = lpszGroupID ? lpszGroupID : "";
    return ProgramMgrVelt()->HandleChangeServerGroup(bToDefault || group.IsEmpty(), group);
  };
  status.showMessage = [](LPCSTR lpszText, CWnd* pParent, UINT nStyle) {
    return ShowMessageStr(pParent, lpszText, nStyle | 0x40000);
  };
  SetCommStatusHooks(std::move(status));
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
  // The 畫面模式 radios show and set the frame manager's mode (0 一般, 1 簡易).
  s.getModeFlag = [] { return FrameMgr() ? FrameMgr()->GetModeFlag() : 0; };
  s.setModeFlag = [](int nMode) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->SetModeFlag(nMode);
  };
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

// The alert libraries' host: the main frames' colour providers are the frame manager's.
void WireAppHost() {
  LumoAppHostHooks hooks = CLumoAppHost::GetHooks();
  hooks.colorProvider = [](CMainFrame* pFrame) -> ILumoColorProvider* {
    return FrameMgr() ? FrameMgr()->GetColorProvider(pFrame) : nullptr;
  };
  // --- display modes ---
  hooks.getFullScreenMode = [](CMainFrame* pFrame) { return pFrame ? pFrame->GetFullScreenMode() : 0; };
  hooks.setFullScreenMode = [](CMainFrame* pFrame, int nMode) {
    if (pFrame && pFrame->m_hWnd) pFrame->SetFullScreenMode(nMode);
  };
  // The alert libraries' symbol commands go through the frame's symbol box and typed commands.
  hooks.setTypedCommandText = [](CMainFrame* pFrame, LPCSTR lpszText) {
    if (pFrame && pFrame->m_hWnd) pFrame->SetSymbolText(lpszText, FALSE, TRUE, 0);
  };
  hooks.postTypedCommand = [](CMainFrame* pFrame, LPCSTR lpszText, int nCode) {
    if (pFrame && pFrame->m_hWnd) pFrame->PostTypedCommand(nCode, lpszText);
  };
  CLumoAppHost::SetHooks(std::move(hooks));
  // The grids and cells draw tighter in a main frame's full-screen mode 2.
  auto frameMode = [](CWnd* pWnd) -> int {
    CMainFrame* pFrame = pWnd ? GetMainFrame(pWnd) : nullptr;
    return !pFrame ? -1 : pFrame->IsFullScreenMode2() ? 1 : 0;
  };
  GetDrawHelperHooks().fnMainFrameMode = frameMode;
  GetQuoteCellHooks().fnMainFrameMode = frameMode;
  // --- end display modes ---
  // The symbols' display names and codes (name cells, captions) from the
  // stock manager's symbol tables.
  GetDrawHelperHooks().fnLookupName = [](int nKind, const CString& strID, const CString& strSecond, CString& strName) {
    return g_pStockMgr && g_pStockMgr->LookUpDisplayName(nKind, strID, strSecond, strName);
  };
  GetDrawHelperHooks().fnLookupCode = [](const CString& strID) {
    return g_pStockMgr ? g_pStockMgr->LookUpCode(strID) : CString();
  };
}

// --- page model: the program's parts the page model and the settings base read
void WirePageModel() {
  PageModelHooks& page = GetPageModelHooks();
  page.fnIsPaneKindHidden = [](int nKind) { return IsPaneKindHidden(nKind); };
  page.fnShowMessageId = [](UINT nID, UINT nType) { return ShowMessageId(NULL, nID, nType); };
  page.fnShowMessageStr = [](LPCSTR lpszText, UINT nType) { return ShowMessageStr(NULL, lpszText, nType); };
  page.fnSingleTab = [] { return g_pSysParam ? g_pSysParam->GetSingleTab() : TRUE; };
  page.fnCheckSanity = [] {
    CzephApp* app = App();
    return app ? app->GetCheckSanity() : 1;
  };
  page.fnSymbolListMgr = []() -> CZephSymbolListMgr* { return g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr; };
  page.fnTitleMgr = []() -> CZephTitleMgr* { return g_pStockMgr ? g_pStockMgr->GetTitleMgr() : nullptr; };
  page.fnAddUserSymbolList = [](const CListID& list) {
    CListID copy = list;
    return g_pStockMgr ? g_pStockMgr->AddSymbolList(&copy) : FALSE;
  };
  ModeDataHooks& data = GetModeDataHooks();
  data.fnDefaultFontSize = [] { return g_pSysParam ? g_pSysParam->GetDefaultFont() : 0; };
  data.fnDefaultFaces = [](CString& strText, CString& strDigit) {
    if (g_pSysParam) g_pSysParam->GetFontFaces(strText, strDigit);
  };
  data.fnMainFrameDisplayMode = [](CWnd* pWnd) {
    CMainFrame* pFrame = GetMainFrame(pWnd);
    return pFrame ? pFrame->GetFullScreenMode() : 0;
  };
  data.fnStockMgr = []() -> IStockMgr* { return g_pStockMgr; };
  // The time-and-sales settings keep only the alert sources the symbol alerts allow.
  GetZEVModeDataHooks().fnTriggerSourceAllowed = [](int nSource) {
    return GetSymbolAlertStore()->IsAlertHistoryAllowed(nSource);
  };
  // The strategy source counts once the user's strategy store is known.
  CSymbolAlertStore::SetStrategyStoreAvailable([] { return CStrategyStoreURLMgr::GetInstance().IsReady(); });
  GetZEVModeDataHooks().fnTriggerSourceName = [](int nSource) {
    return GetSymbolAlertStore()->GetAlertKindName(nSource);
  };
}
// --- end page model
// --- tab bars and navigation history ---
// The tab bars' menus ask the frame manager's mode and the main frame's page lock;
// the navigation history makes temporary copy names and opens pages.
void WireTabBarsAndHistory() {
  TabBarHooks bars;
  bars.fnModeFlag = [] {
    CFrameMgr* mgr = FrameMgr();
    return mgr ? mgr->GetModeFlag() : -1;
  };
  bars.fnActivePageLocked = [](CWnd* pBar) -> BOOL {
    CMainFrame* pFrame = pBar ? GetMainFrame(pBar) : nullptr;
    return pFrame ? pFrame->IsActivePageLocked() : FALSE;
  };
  CTabBarWnd::SetHooks(std::move(bars));
  // A history step opens its page in the document's own main frame, in the
  // active tab, which then holds the document that opened.
  NavHistoryHooks history;
  history.fnMakeTempFileName = [] { return g_pAppPath ? g_pAppPath->MakeTempFileName() : CString(); };
  history.fnOpenPageDocument = [](CzephDoc* pDoc, LPCSTR lpszUrl, int nFlags) -> CzephDoc* {
    CMainFrame* pFrame = pDoc ? dynamic_cast<CMainFrame*>(pDoc->GetMainFrame()) : nullptr;
    if (!pFrame || !pFrame->OpenPageDocument(lpszUrl, nFlags)) return nullptr;
    return dynamic_cast<CzephDoc*>(pFrame->GetActiveChildDocument());
  };
  CNavHistory::SetHooks(std::move(history));
}
// --- end tab bars and navigation history ---
// --- page view ---
// What the page view and its split windows ask of their main frame.
void WirePageView() {
  auto frameOf = [](CWnd* pWnd) -> CMainFrame* { return pWnd && pWnd->m_hWnd ? GetMainFrame(pWnd) : nullptr; };
  PageViewHooks& h = GetPageViewHooks();
  h.fnMainFrame = [frameOf](CWnd* pWnd) -> CWnd* { return frameOf(pWnd); };
  h.fnToolMgr = [frameOf](CWnd* pWnd) -> CToolMgr* {
    CMainFrame* pFrame = frameOf(pWnd);
    return pFrame ? pFrame->GetToolMgr() : nullptr;
  };
  h.fnIsPreviewing = [frameOf](CWnd* pWnd) -> BOOL {
    CMainFrame* pFrame = frameOf(pWnd);
    auto* pView = pFrame ? dynamic_cast<CzephView*>(pFrame->GetCurrentView()) : nullptr;
    return pView && pView->IsPreviewing();
  };
  // The button strips' printing keeps its surface while the frame's view previews.
  CbtnWnd::SetPrintPreviewSource(h.fnIsPreviewing);
  h.fnStopAutoTimer = [frameOf](CWnd* pWnd) {
    if (CMainFrame* pFrame = frameOf(pWnd)) pFrame->StopPageRotation();
  };
  // The toolbars' list choosers follow the active pane's kind and list.
  h.fnSetBarSymbolList = [frameOf](CWnd* pWnd, int nKind, LPCSTR lpszList) {
    CMainFrame* pFrame = frameOf(pWnd);
    if (!pFrame) return;
    CListID id;
    const bool bList = lpszList && id.FromString(lpszList);
    pFrame->ShowPaneSymbolList(nKind, bList ? &id : nullptr);
  };
  h.fnHideTradeBar = [frameOf](CWnd* pWnd) {
    if (CMainFrame* pFrame = frameOf(pWnd)) pFrame->HideTradeBar(FALSE);
  };
  h.fnCloseTradeBar = [frameOf](CWnd* pWnd) {
    CMainFrame* pFrame = frameOf(pWnd);
    CAlertInspectBar* pBar = pFrame ? pFrame->GetAlertInspectBar() : nullptr;
    if (pBar && pBar->IsShownMark()) pFrame->HideAlertInspectBar();
  };
  // The pages, their frames and the drawing helpers paint in their main frame's scheme.
  // Windows outside any main frame (the compact strips' children) take their strip's.
  GetDrawHelperHooks().fnColorScheme = [frameOf](CWnd* pWnd) -> CColorScheme* {
    CMainFrame* pFrame = frameOf(pWnd);
    return pFrame ? pFrame->GetColorSchemeMember() : dynamic_cast<CColorScheme*>(GetColorScheme(pWnd));
  };
}
// --- end page view ---
// --- symbol passing ---
// What symbol passing in the page view asks of the main frame and the program.
void WirePageSymbols() {
  auto frameOf = [](CWnd* pWnd) -> CMainFrame* { return dynamic_cast<CMainFrame*>(pWnd); };
  CPageViewWnd::SymbolHooks h;
  h.fnDefaultPageMap = []() -> const CDefaultPageMap* {
    return g_pAppConfigMaps ? &g_pAppConfigMaps->GetDefaultPageMap() : nullptr;
  };
  h.fnDefaultPageUrl = [frameOf](CWnd* pMain, const CString& strLink, CString& strUrl) -> BOOL {
    CMainFrame* pFrame = frameOf(pMain);
    return pFrame && pFrame->GetDefaultPageUrl(strLink, strUrl);
  };
  // The symbol's type as the configuration maps give it, and that type's address.
  h.fnSymbolTypeUrl = [](const CString& strSymbol, CString& strUrl) -> BOOL {
    if (!g_pAppConfigMaps) return FALSE;
    const int type = g_pAppConfigMaps->GetSymbolPageCode(strSymbol, 0, -1, -1, FALSE);
    return type != -1 && g_pAppConfigMaps->GetConfigUrl(type, strUrl);
  };
  h.fnExpandUrlMacros = [](const CString& strUrl, const CString& strLink) {
    CzephApp* app = App();
    return app ? app->ExpandUrlMacros(strUrl, strLink) : strUrl;
  };
  h.fnOpenUrl = [frameOf](CWnd* pMain, const CString& strUrl) -> BOOL {
    CMainFrame* pFrame = frameOf(pMain);
    return pFrame && pFrame->OpenUrl(strUrl, 0);
  };
  h.fnOpenLinkPage = [frameOf](CWnd* pMain, const CString& strText, int nPageArg) {
    if (CMainFrame* pFrame = frameOf(pMain)) pFrame->OpenLinkPage(strText, FALSE, 0, nPageArg, 0);
  };
  h.fnOpenSymbol = [frameOf](CWnd* pMain, const CString& strText) -> BOOL {
    CMainFrame* pFrame = frameOf(pMain);
    return pFrame && pFrame->OpenSymbol(strText, TRUE);
  };
  h.fnCreateSymbolList = [](CListID* pList) -> CStockList* {
    CStockList* list = nullptr;
    return g_pStockMgr && g_pStockMgr->CreateSymbolList(pList, &list, 0) ? list : nullptr;
  };
  CPageViewWnd::GetSymbolHooks() = std::move(h);
}
// --- end symbol passing ---
// --- page commands ---
// What the page view's page and layout commands ask of the application and
// their main frame. The main frame keeps no path resolving yet: that hook
// stays unset (paths as given). The dialogs are the commands' own.
void WirePageCommands() {
  auto frameOf = [](CWnd* pWnd) -> CMainFrame* { return pWnd && pWnd->m_hWnd ? GetMainFrame(pWnd) : nullptr; };
  CPageViewWnd::CommandHooks h;
  h.showMessage = [](CWnd* pOwner, UINT, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    if (!lpszCaption) return ShowMessageStr(pOwner, lpszText, nType);
    return ::MessageBoxA(pOwner ? pOwner->GetSafeHwnd() : NULL, lpszText, lpszCaption, nType);
  };
  h.expandUrlMacros = [](LPCSTR lpszText) { return App() ? App()->ExpandUrlMacros(lpszText) : CString(lpszText); };
  h.installFolder = [] { return g_pAppPath ? g_pAppPath->GetInstallFolder() : CString(); };
  h.userPageFolder = [] { return g_pAppPath ? g_pAppPath->GetUserPageFolder() : CString(); };
  h.docOriUrlFromFile = [](LPCSTR lpszFile, CString& strUrl) {
    return App() && App()->GetDocOriUrlFromFile(lpszFile, strUrl) ? TRUE : FALSE;
  };
  h.openUrl = [frameOf](CWnd* pView, LPCSTR lpszUrl) {
    CMainFrame* pFrame = frameOf(pView);
    return pFrame && pFrame->OpenUrl(lpszUrl, 0) ? TRUE : FALSE;
  };
  // --- cmds22 ---: the link colours are the main frame's ShowSync setting.
  h.getLinkColors = [frameOf](CWnd* pView) {
    CMainFrame* pFrame = frameOf(pView);
    return pFrame && pFrame->GetShowSync() != 0 ? TRUE : FALSE;
  };
  h.setLinkColors = [frameOf](CWnd* pView, BOOL bOn) {
    if (CMainFrame* pFrame = frameOf(pView)) pFrame->SetShowSync(bOn ? 1 : 0);
  };
  // --- end cmds22 ---
  h.systemFonts = [](CString& strTextFace, CString& strDigitFace, int& nSize) {
    if (!g_pSysParam) return FALSE;
    g_pSysParam->GetFontFaces(strTextFace, strDigitFace);
    nSize = g_pSysParam->GetDefaultFont();
    return TRUE;
  };
  CPageViewWnd::SetCommandHooks(std::move(h));
}
// --- end page commands ---

}  // namespace

// --- stock manager ---
// What the stock manager's notifications reach in the program. The trading
// library's group accounts, the frame manager's server clock and the colour
// take-over are not there yet: their hooks stay unset.
void WireStockMgr() {
  StockMgrHooks h;
  h.appId = [] { return CString(g_strAppId); };
  h.loginUserId = [] {
    char id[KORR_USERINFO_SIZE] = {0};
    KorrGetUserInfo(16, id, "");
    return CString(id);
  };
  // The stock manager names the user's folder under User (the data login's
  // "demo@sim"); the trading library reads the settings in its data folder.
  h.loadTradeSetting = [](LPCSTR lpszFolder) {
    if (!g_pAppPath || !lpszFolder || !*lpszFolder) return;
    DealMgr()->LoadSetting(g_pAppPath->GetInstallFolder() + "\\User\\" + lpszFolder + g_pAppPath->GetDataName());
  };
  h.reloadSysParam = [] {
    if (g_pSysParam) g_pSysParam->Reload();
  };
  // The frame manager tells every connection (state 2): the login's exchange
  // rights, then the recent symbols earlier runs kept, as far as the symbol
  // tables still know them.
  h.reloadExchangeAuth = [] { LoadExchangeAuthSet(); };
  h.rebuildRecentItems = [] {
    CRecentSymbols& recent = GetRecentSymbols();
    recent.Reload();
    g_ZephLog(64).Write("CRecentSymbols::Reload - %d symbol(s)", recent.GetCount());
  };
  h.reloadPageNo = [] { g_PageNoMap.LoadFromFolder(g_PageNoMap.GetFolder()); };
  h.reloadDefXml = [] { g_pAppPath->LoadDefXml(); };
  h.reloadConfigMaps = [] { g_pAppConfigMaps->Load(); };
  h.reloadAppInitState = [] {
    if (CzephApp* app = App()) app->LoadAppInitState();
  };
  h.installFolder = [] { return g_pAppPath->GetInstallFolder(); };
  h.userDataFolder = [] { return g_pAppPath->GetUserDataFolder(); };
  h.regionCode = [] { return App() ? App()->GetRegion() : CString(); };
  h.userDefaultExchanges = [](CUIntArray& order) {
    if (!g_pSysParam || g_pSysParam->GetDefExchMode() != 1) return FALSE;
    g_pSysParam->GetUserDefExch(order);
    return TRUE;
  };
  h.loadPageNo = [](LPCSTR lpszFolder) { g_PageNoMap.LoadFromFolder(lpszFolder); };
  // Settings kept per account: the user's folder, parameters, alert folders and frames.
  h.applyUserSysParams = [](LPCSTR lpszUserFolder) {
    if (!g_pSysParam || !g_pSysParam->GetSaveSettingByAcc() || !g_pAppPath) return;
    g_pAppPath->SetUserId(lpszUserFolder ? lpszUserFolder : "");
    if (!g_pSysParam->LoadFromFolder(g_pAppPath->GetUserDataFolder())) g_pSysParam->SetDefaults();
    // The user's own file may say otherwise, but this login was made per account.
    g_pSysParam->SetSaveSettingByAcc(TRUE);
    GetSorrelMgr()->ResetAlertFolders();
    if (CFrameMgr* mgr = GetFrameMgr(); mgr && mgr->m_hWnd) {
      mgr->ReloadHotkeys();  // the user's own compact-mode file
      mgr->SendMessage(WM_COMMAND, kCmdReloadFrames, 0);
    }
  };
  // The stored colours taken over: every main frame rebuilds its colours from them.
  h.applyStoredColours = [] {
    if (!g_pSysParam || !g_pSysParam->MigrateColors()) return FALSE;
    if (CFrameMgr* mgr = GetFrameMgr(); mgr && mgr->m_hWnd) mgr->SendMessage(WM_COMMAND, kCmdReloadFrames, 0);
    return TRUE;
  };
  // The market-data service's message notice goes to the symbol-alert data
  // store the frame manager's application interface hands out.
  h.symbolAlertValue = [](int nValue) {
    CFrameMgr* mgr = GetFrameMgr();
    void* data = mgr ? mgr->GetAppHost()->GetInterface(LUMO_IF_SYMBOLALERTDATA) : nullptr;
    if (data) static_cast<ILumoSymbolAlertData*>(data)->OnMsgNotice(nValue);
  };
  // --- frame manager rest: the symbol alerts start after a login and their data logs out with it
  h.frameLoginStart = [] {
    // The application mode is the login's order-routing service type: 0
    // none, 1 sales and 2 VIP (the match report modes, which offer pane kind
    // 14), 4 the lobby; the report modules open in 1, 2 and 4.
    if (CzephApp* app = App()) app->m_nPeloMode = g_pStockMgr ? g_pStockMgr->GetOrloServiceType() : 0;
    CFrameMgr* mgr = GetFrameMgr();
    if (mgr) mgr->InitAlertPlugins();
    LogUnsetHooks(mgr, "after the login");
  };
  h.loginEnded = [](LPCSTR) {
    if (CzephApp* app = App()) app->m_nPeloMode = 0;
    if (CFrameMgr* mgr = GetFrameMgr()) mgr->LogoutAlerts();
  };
  CStockMgr::SetHooks(std::move(h));
}

BOOL LoadKorrServerList(LPCSTR lpszFolder) {
  CKorrServerList& list = GetKorrServerList();
  list.SetFolder(lpszFolder);
  list.SetMachineKey(GetSorrelMgr()->m_strKorrRegKey);
  CzephApp* app = App();
  list.SetHostChoiceEnabled(app && app->GetProfileInt("Korr", "EnableSelectHost", 0) ? TRUE : FALSE);
  return list.Load();
}

void WireFrameModes(FrameMgrHooks& h, CFrameMgr* pMgr) {
  // The compact mode's file of the path helper's user: the common folder's
  // until a login keeps the settings per account, so a start before the
  // login reads what the last run saved.
  h.hotkeyFile = [] { return g_pAppPath ? g_pAppPath->GetCompactSettingsFile() : CString(); };
  h.alertMessages = [](BOOL bOn) {
    if (CZephAlertMgr* alerts = GetAlertMgr()) alerts->SetAlertMessages(bOn);
  };
  h.frameShown = [](CMainFrame* pFrame, BOOL bShown) { pFrame->SetFrameShown(bShown); };
  h.showTrayIcons = [pMgr](BOOL bShow) { pMgr->SetTrayIconsShown(bShow); };
  h.hideToasts = [pMgr] { pMgr->HideToasts(); };
}

// --- popups and tray
void WireFramePopups(CFrameMgr* pMgr) {
  if (!pMgr) return;
  CFrameMgr::PopupProfile profile;
  profile.actReportAuto = [] { return g_UserProfile.GetActReportAuto(); };
  profile.actReportWarn = [] { return g_UserProfile.GetActReportWarn(); };
  profile.actReportStyle = [] { return g_UserProfile.GetActReportStyle(); };
  profile.actReportLight = [] { return g_UserProfile.GetActReportLight(); };
  profile.actReportSound = [] { return g_UserProfile.GetActReportSound(); };
  profile.showPopup = [] { return g_UserProfile.GetShowPopup(); };
  profile.setSysMsgShown = [](UINT nSeq) { g_UserProfile.m_nSysMsgSeq = nSeq; };
  // The message confirmed as read right after is the profile's number.
  profile.setSysMsgRead = [](UINT nSeq) { g_UserProfile.m_nSysMsgSeq = nSeq; };
  pMgr->SetPopupProfile(std::move(profile));
}

// --- qcore ---
// The quote board (pane kind 4): its window class, the application's
// performance log switch, the active-page test of its main frame, its tiles'
// frame-manager listeners and the application id its warrant keys pass on.

// The application's performance switch and counter, for the panes that time their steps.
static BOOL LogPerformanceOn() { return App() && App()->m_bLogPerformance ? TRUE : FALSE; }
static LONGLONG PerfCounterNow() {
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  return static_cast<LONGLONG>(now.QuadPart);
}
static double PerfTicksPerMs() { return App() ? static_cast<double>(App()->m_nTicksPerMs) : 1.0; }

static void WireQuoteBoard() {
  CPaneWndClassTable::Register(PANEKIND_QUOTE, RUNTIME_CLASS(CQuotePaneWnd));
  QuotePaneHooks& q = GetQuotePaneHooks();
  q.fnLogPerformance = LogPerformanceOn;
  q.fnPerfCounter = PerfCounterNow;
  q.fnPerfTicksPerMs = PerfTicksPerMs;
  q.fnAlertIconBar = [](CWnd* pFrom) -> CWnd* {
    CMainFrame* pFrame = GetMainFrame(pFrom);
    return pFrame ? pFrame->GetAlertInspectBar() : nullptr;
  };
  q.fnIsInActivePage = [](CWnd* pPane) {
    CMainFrame* pFrame = GetMainFrame(pPane);
    return pFrame && pFrame->IsInActivePage(pPane);
  };
  q.fnTileListener = [](CQuoteGridWnd* pTile, BOOL bAdd) {
    SetFrameTick(pTile, bAdd ? std::function<void()>([pTile] {
      if (pTile->GetSafeHwnd()) pTile->OnFrameTick();
    })
                             : nullptr);
  };
  q.fnAppID = [] { return CString(g_strAppId); };
  q.fnTradeField = [](CWnd* pFrom, CStockKey* pKey, int nField, int nMode, int nValue) {
    CMainFrame* pFrame = GetMainFrame(pFrom);
    return pFrame ? pFrame->HandleTradeField(pKey, nField, nMode, nValue) : FALSE;
  };
}
// --- end qcore ---
// --- s120 ---
// The settings sheets write def.xml through the application's path helper
// and show their messages from the region library.
static void WireSettingsSheets() {
  SettingsSheetHooks& h = GetSettingsSheetHooks();
  h.fnSaveDefaults = []() -> BOOL {
    if (g_pAppPath && g_pAppPath->SaveDefXml()) return TRUE;
    ShowMessageId(NULL, 35061, MB_OK | MB_ICONERROR);
    return FALSE;
  };
  h.fnShowMessageId = [](CWnd* pOwner, UINT nID, UINT nType) { return ShowMessageId(pOwner, nID, nType); };
}
// --- end s120 ---

// --- qsort ---
// The quote board's row menu is the main window's symbol menu of the row's key.
static void WireQuoteBoardMenus() {
  QuoteSortHooks& h = GetQuoteSortHooks();
  h.fnSymbolMenu = [](CWnd* pPane, CStockKey* pKey) -> CMenu* {
    CMainFrame* pFrame = pPane ? GetMainFrame(pPane) : nullptr;
    CMenu* pMenu = pFrame && pKey ? pFrame->GetSymbolMenu(pKey) : nullptr;
    // The row's price alert (the frame's 6120, whose lines the tick chart draws).
    CString text;
    if (pMenu && text.LoadString(40031)) pMenu->AppendMenu(MF_STRING, 6120, text);
    return pMenu;
  };
  h.fnRelatedSymbolIDs = [](LPCSTR lpszID, int nRelation, CStringArray& ids) -> BOOL {
    return g_pStockMgr && g_pStockMgr->GetRelatedSymbolIDs(lpszID, nRelation, ids);
  };
}
// --- end qsort ---
// --- qview ---
// The quote board's screen: the grid line type of the system parameters,
// the main frame's typed commands and the stock manager's symbol look-up.
static void WireQuoteScreen() {
  QuoteScreenHooks& h = GetQuoteScreenHooks();
  h.fnGridLineType = [] { return g_pSysParam ? g_pSysParam->GetGridLineType() : 0; };
  h.fnShowDataUpdateBkClr = []() -> BOOL { return g_pSysParam && g_pSysParam->GetShowDataUpdateBkClr(); };
  h.fnPostTypedCommand = [](CWnd* pPane, int nCode, LPCSTR lpszText) {
    if (CMainFrame* pFrame = GetMainFrame(pPane)) pFrame->PostTypedCommand(nCode, lpszText);
  };
  h.fnAcceptSymbol = [](LPCSTR lpszSymbolID) -> BOOL {
    CString name;
    return g_pStockMgr && g_pStockMgr->LookUpSymbolString(2, lpszSymbolID, "", name);
  };
}
// --- end qview ---
// --- qlist ---
// The quote board's typed-symbol command (6123): the main window's symbol
// box, resolved to a symbol id as the main window resolves it.
static void WireQuoteListEdit() {
  GetQuoteListEditHooks().fnTypedSymbol = [](CWnd* pPane, CString& strSymbolID) -> BOOL {
    CMainFrame* pFrame = GetMainFrame(pPane);
    if (!pFrame) return FALSE;
    CString text = pFrame->GetSymbolBoxText();
    text.Trim();
    return !text.IsEmpty() && pFrame->ResolveSymbolText(text, strSymbolID) && !strSymbolID.IsEmpty();
  };
}
// --- end qlist ---

// --- chart news ---
// The chart news list opens its items in the main frame's notice window,
// unless a save dialog there still holds the article it is saving.
static void WireChartNews() {
  ChartNewsHooks& h = GetChartNewsHooks();
  auto bar = [](CWnd* pFrom) -> CNewsNoticeBar* {
    CMainFrame* pFrame = pFrom ? GetMainFrame(pFrom) : nullptr;
    CNewsNoticeBar* pBar = pFrame ? pFrame->GetNewsNoticeBar() : nullptr;
    return pBar && pBar->m_hWnd && !pBar->IsSaveDialogOpen() ? pBar : nullptr;
  };
  h.showNotice = [bar](CWnd* pFrom, const NewsHeadlineRec& rec) {
    if (CNewsNoticeBar* pBar = bar(pFrom)) pBar->ShowNotice(&rec, 0);
  };
  h.showNewsNotice = [bar](CWnd* pFrom, const StockNewsRec& rec) {
    if (CNewsNoticeBar* pBar = bar(pFrom)) pBar->ShowNewsNotice(&rec);
  };
  // --- tick news ---: the single-symbol news list opens its items there too.
  TickNewsHooks& t = GetTickNewsHooks();
  t.fnShowNotice = h.showNotice;
  t.fnShowNewsNotice = h.showNewsNotice;
}
// The K-chart pane's title menu is the main window's symbol menu of its key.
static void WireKChartMenus() {
  GetKChartPaneHooks().fnLogPerformance = LogPerformanceOn;
  GetKChartPaneHooks().fnPerfCounter = PerfCounterNow;
  GetKChartPaneHooks().fnPerfTicksPerMs = PerfTicksPerMs;
  // The chart model times its instant passes by the same switch and counter.
  GetTAPerfClock() = {LogPerformanceOn, PerfCounterNow, PerfTicksPerMs};
  GetKChartPaneHooks().fnSymbolMenu = [](CWnd* pPane, CStockKey* pKey) -> CMenu* {
    CMainFrame* pFrame = pPane ? GetMainFrame(pPane) : nullptr;
    return pFrame && pKey ? pFrame->GetSymbolMenu(pKey) : nullptr;
  };
}
// --- end chart news ---

// --- market panes ---
// The market panes of kinds 2, 3, 5, 7, 8 and 9.
static void WireMarketPanes() {
  CPaneWndClassTable::Register(PANEKIND_BAR, RUNTIME_CLASS(CBarPaneWnd));
  CPaneWndClassTable::Register(PANEKIND_ADV, RUNTIME_CLASS(CAdvPaneWnd));
  CPaneWndClassTable::Register(PANEKIND_TIMESALES, RUNTIME_CLASS(ZEVPaneWnd));
  CPaneWndClassTable::Register(PANEKIND_BIDASK, RUNTIME_CLASS(CBidAskPaneWnd));
  CPaneWndClassTable::Register(PANEKIND_SIGNAL, RUNTIME_CLASS(CSignalPaneWnd));
  CPaneWndClassTable::Register(PANEKIND_SECTOR, RUNTIME_CLASS(CSectorPaneWnd));
  // The time-and-sales pane makes its match view by class name: keep it linked.
  static const CRuntimeClass* const kByName[] = {RUNTIME_CLASS(ZEVAlertMatchView)};
  for (const CRuntimeClass* cls : kByName) (void)CRuntimeClass::FromName(cls->m_lpszClassName);
}
// --- end market panes ---

// --- option chain ---
// The option chain board (pane kind 6): its window class, its once-a-second
// listener of the frame manager and its main frame's active-page test.

static void WireOptionChain() {
  CPaneWndClassTable::Register(PANEKIND_OPTION, RUNTIME_CLASS(COptionPaneWnd));
  OptionPaneHooks& h = GetOptionPaneHooks();
  h.fnTickListener = [](COptionPaneWnd* pPane, BOOL bAdd) {
    SetFrameTick(pPane, bAdd ? std::function<void()>([pPane] {
      if (pPane->GetSafeHwnd()) pPane->OnFrameTick();
    })
                             : nullptr);
  };
  h.fnIsInActivePage = [](CWnd* pPane) -> BOOL {
    CMainFrame* pFrame = GetMainFrame(pPane);
    return pFrame && pFrame->IsInActivePage(pPane);
  };
  h.fnPostTypedCommand = [](CWnd* pPane, int nCode, const CString& strText) {
    if (CMainFrame* pFrame = GetMainFrame(pPane)) pFrame->PostTypedCommand(nCode, strText);
  };
  // The spread board's two-leg order goes to the docking trade pane as a prepared order.
  h.fnSendOrderToTradePane = [](CWnd* pPane, const COrder& order) -> BOOL {
    CMainFrame* pFrame = GetMainFrame(pPane);
    return pFrame && pFrame->GetTradePaneMgr()->SendOrderToTradePane(7125, &order, -1);
  };
  // A grid cell's quick action, and an arbitrage's legs, through the main frame.
  h.fnShowSymbolQuickInfo = [](CWnd* pPane, CStockKey* pKey, int nField, int nHover) -> void* {
    CMainFrame* pFrame = GetMainFrame(pPane);
    return pFrame ? pFrame->ShowSymbolQuickInfo(pKey, nField, nHover, -1) : nullptr;
  };
  h.fnDoSymbolAction = [](CWnd* pPane, CStockKey* pKey, int nField, int nHover, const CString& strValue,
                          CPtrArray* pOrders) -> void* {
    if (CMainFrame* pFrame = GetMainFrame(pPane)) return pFrame->DoSymbolAction(pKey, nField, nHover, strValue, pOrders);
    for (INT_PTR i = 0; pOrders && i < pOrders->GetSize(); i++) delete static_cast<COrder*>(pOrders->GetAt(i));
    if (pOrders) pOrders->RemoveAll();
    return nullptr;
  };
  h.fnTakePendingNotice = [](CWnd* pPane) -> BOOL {
    CMainFrame* pFrame = GetMainFrame(pPane);
    return pFrame && pFrame->TakePendingNotice();
  };
  h.fnDockingPaneLayoutName = [](CWnd* pPane) { return GetDockingPaneLayoutName(GetMainFrame(pPane)); };
}
// --- end option chain ---

// --- pane frames ---
// What the pane windows and pane frames reach of the main frame, the frame
// manager, the stock manager and the dialogs of other parts.
static void WirePaneFrames() {
  // The window classes of the kinds built, so static linking keeps them.
  CPaneWndClassTable::Register(PANEKIND_UNASSIGNED, RUNTIME_CLASS(CUnassignedPaneWnd));
  CPaneWndClassTable::Register(PANEKIND_USER, RUNTIME_CLASS(CUserPaneWnd));
  CPaneWndClassTable::Register(PANEKIND_MULTICHART, RUNTIME_CLASS(CMultiChartPaneWnd));  // --- s120 ---
  CPaneWndClassTable::Register(PANEKIND_TICK, RUNTIME_CLASS(CTickPaneWnd));  // --- s130 ---
  CPaneWndClassTable::Register(PANEKIND_KCHART, RUNTIME_CLASS(CKChartPaneWnd));  // --- skchart ---
  CPaneWndClassTable::Register(PANEKIND_NEWS, RUNTIME_CLASS(CNewsPaneWnd));
  // A news pane's headline (opened in its titles or clicked in its ticker) shows in the frame's notice.
  CNewsPaneWnd::SetNoticeFunction([](CWnd* pPane, const NewsHeadlineRec& rec) {
    CMainFrame* pFrame = GetMainFrame(pPane);
    CNewsNoticeBar* pBar = pFrame ? pFrame->GetNewsNoticeBar() : nullptr;
    if (pBar && pBar->m_hWnd && !pBar->IsSaveDialogOpen()) pBar->ShowNotice(&rec, 0);
  });
  CNewsGrid::SetNoticeFunction([](const CNewsHeadline& headline, const CString&) {
    NewsHeadlineRec rec{};
    std::memcpy(&rec, headline.notice, sizeof headline.notice);
    rec.related = nullptr;
    rec.block = nullptr;
    std::strncpy(rec.title, headline.strTitle, sizeof rec.title - 1);
    CMainFrame* pFrame = GetMainFrame(nullptr);
    CNewsNoticeBar* pBar = pFrame ? pFrame->GetNewsNoticeBar() : nullptr;
    if (pBar && pBar->m_hWnd && !pBar->IsSaveDialogOpen()) pBar->ShowNotice(&rec, 0);
  });
  // A news bar headline (clicked or Enter) shows in its frame's notice.
  CNewsBarWnd::SetNoticeFunction([](CWnd* pBar, const NewsHeadlineRec& rec, const CString&) {
    CMainFrame* pFrame = GetMainFrame(pBar);
    CNewsNoticeBar* pNotice = pFrame ? pFrame->GetNewsNoticeBar() : nullptr;
    if (pNotice && pNotice->m_hWnd && !pNotice->IsSaveDialogOpen()) pNotice->ShowNotice(&rec, 0);
  });
  CNewsBarWnd::SetRelatedFunction([](const CString& symbols) { return CNewsGrid::BuildRelatedText(symbols); });
  CPaneWndClassTable::Register(PANEKIND_QUICKREPORT, RUNTIME_CLASS(CQuickReportPaneWnd));
  CPaneWndClassTable::Register(PANEKIND_MATCHREPORT, RUNTIME_CLASS(CMatchReportPaneWnd));
  // A report's page: the main frame's tab 1, the address opened, the whole frame drawn again.
  GetMatchReportPaneHooks().fnOpenReportUrl = [](CWnd* pPane, const CString& strUrl) {
    CMainFrame* pFrame = GetMainFrame(pPane);
    if (!pFrame) return FALSE;
    pFrame->SwitchTab(1, 0, 1);
    pFrame->OpenUrl(strUrl, 0);
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return TRUE;
  };
  GetMatchReportPaneHooks().fnSetTradeViewFlag = [](CWnd* pPane, int nFlag) {
    if (CMainFrame* pFrame = GetMainFrame(pPane)) pFrame->SetMatchPage(nFlag);
  };
  SetMatchQueryOpener(&CMatchReportPaneWnd::OpenQueryPage);
  CPaneWndClassTable::Register(PANEKIND_EFFECT, RUNTIME_CLASS(CEffectPaneWnd));
  GetEffectPaneHooks().fnIsInActivePage = [](CWnd* pPane) {
    CMainFrame* pFrame = GetMainFrame(pPane);
    return pFrame ? pFrame->IsInActivePage(pPane) : FALSE;
  };
  // The symbol input of the panes: the symbol box's text, resolved the way
  // the box resolves a typed symbol.
  GetPaneHooks().fnInputSymbol = [](CWnd* pPane, CString& strSymbol) -> BOOL {
    CMainFrame* pFrame = GetMainFrame(pPane);
    if (!pFrame) return FALSE;
    const CString text = pFrame->GetSymbolBoxText();
    return !text.IsEmpty() && pFrame->ResolveSymbolText(text, strSymbol) && !strSymbol.IsEmpty();
  };
  CQuickReportPaneWnd::SetMiniReportClass(RUNTIME_CLASS(CMiniTradeDlgReport));
  RegisterChartWindowClasses();  // the charts the K-chart pane makes by class name
  PaneHooks& p = GetPaneHooks();
  p.fnMainFrame = [](CWnd* pWnd) -> CWnd* { return GetMainFrame(pWnd); };
  p.fnMainToolMgr = [](CWnd* pWnd) -> CToolMgr* {
    CMainFrame* pFrame = GetMainFrame(pWnd);
    return pFrame ? pFrame->GetToolMgr() : nullptr;
  };
  p.fnFrameModeFlag = [] { return FrameMgr() ? FrameMgr()->GetModeFlag() : 0; };
  p.fnHidePopupBar = [](CWnd* pPane) {
    if (CMainFrame* pFrame = GetMainFrame(pPane)) pFrame->HidePopupBar();
  };
  p.fnFrameMgrWnd = []() -> CWnd* { return FrameMgr(); };
  p.fnNotifyList = [](HWND hWnd, BOOL bAdd) {
    if (!g_pStockMgr) return;
    if (bAdd)
      g_pStockMgr->AddNotifyWnd(hWnd);
    else
      g_pStockMgr->RemoveNotifyWnd(hWnd);
  };
  p.fnAppInit = [] { return App() && App()->GetAppInitFlag(); };
  p.fnEditSystemPage = [] { return App() && App()->IsEditSystemPage(); };
  // 6477 opens the symbol's intraday page, 6478 its K-chart page.
  p.fnOpenTitledLink = [](CWnd* pWnd, const CString& strText, BOOL bFlag) {
    if (CMainFrame* pFrame = GetMainFrame(pWnd)) pFrame->OpenTitledLink(strText, bFlag ? 1 : 0, -1);
  };
  p.fnSetTypedCommand = [](CWnd* pWnd, const CString& strText) {
    if (CMainFrame* pFrame = GetMainFrame(pWnd)) pFrame->SetTypedCommandText(strText);
  };
  p.fnSymbolMenu = [](CWnd* pPane, CStockKey* pKey) -> CMenu* {
    CMainFrame* pFrame = pPane ? GetMainFrame(pPane) : nullptr;
    return pFrame && pKey ? pFrame->GetSymbolMenu(pKey) : nullptr;
  };
  p.fnSymbolTypeMenu = [](CWnd* pPane, int nType, int nSubType, const CString& strSymbol) -> CMenu* {
    CMainFrame* pFrame = pPane ? GetMainFrame(pPane) : nullptr;
    return pFrame ? pFrame->BuildSymbolMenu(nType, nSubType, strSymbol) : nullptr;
  };
  p.fnTrackMenu = [](CWnd* pPane, CMenu* pMenu, CPoint pt) {
    CMainFrame* pFrame = GetMainFrame(pPane);
    if (CXTPCommandBars* pBars = pFrame ? pFrame->GetCommandBars() : nullptr)
      pBars->TrackPopupMenu(pMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, pFrame);
    else if (pFrame)
      pMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, pFrame);
  };
  p.fnPaneFlagsDialog = [](CWnd* pParent, int nKind, BOOL(&flags)[4], int& nValue) -> INT_PTR {
    // The four switches are font, symbol, list and trade bar; the value is
    // the kind's own flag (the sub-mode of kind 1, the second symbol of kind 10).
    CPaneUserSettingDlg dlg(pParent, nKind);
    dlg.SetUserFont(flags[0]);
    dlg.SetUserSymbol(flags[1]);
    dlg.SetUserList(flags[2]);
    dlg.SetSyncTradeBar(flags[3]);
    dlg.SetUserSubMode(nKind == 1 ? nValue : 0);
    dlg.SetUserDualSymbol(nKind == 10 ? nValue : 0);
    const INT_PTR nResult = zephDoModal(&dlg, 0, 1, 0);
    if (nResult != IDOK) return nResult;
    flags[0] = dlg.GetUserFont();
    flags[1] = dlg.GetUserSymbol();
    flags[2] = dlg.GetUserList();
    flags[3] = dlg.GetSyncTradeBar();
    if (nKind == 1) nValue = dlg.GetUserSubMode();
    if (nKind == 10) nValue = dlg.GetUserDualSymbol();
    return nResult;
  };

  PaneFrameHooks& f = GetPaneFrameHooks();
  f.fnFullScreen2 = [](CWnd* pWnd) {
    CMainFrame* pFrame = GetMainFrame(pWnd);
    return pFrame && pFrame->IsFullScreenMode2();
  };
  f.fnShowSync = [](CWnd* pWnd) {
    CMainFrame* pFrame = GetMainFrame(pWnd);
    return pFrame && pFrame->GetShowSync() != 0;
  };
  f.fnCanRotate = [](CWnd* pWnd) {
    CMainFrame* pFrame = GetMainFrame(pWnd);
    return pFrame && pFrame->IsInActivePage(pWnd) && !pFrame->IsPrintPreviewShown();
  };
  f.fnAsk = [](CWnd* pOwner, UINT nText, UINT nCaption, UINT nType) {
    CString strText, strCaption;
    strText.LoadString(nText);
    if (nCaption) strCaption.LoadString(nCaption);
    HWND hOwner = pOwner ? pOwner->GetSafeHwnd() : NULL;
    return ::MessageBoxA(hOwner, strText, strCaption, nType | MB_ICONQUESTION);
  };
  f.fnTabOrderDialog = [](CWnd* pOwner, CStringArray& titles, CUIntArray& order, int& nActive) -> INT_PTR {
    CNameOrderDlg dlg(titles, order, pOwner);
    dlg.SetCurrentIndex(nActive);
    return zephDoModal(&dlg, 0, 1, 0);
  };
  f.fnDisplayMode2 = [](CWnd*) { return IsMainFrameDisplayMode2(); };
  f.fnDefaultRecord = []() -> CPaneRecord* { return &GetDefaultPaneRecord(); };
  f.fnRotateDialog = [](CWnd* pOwner, BOOL& bRotate, int& nSeconds) -> INT_PTR {
    CPageRotateDlg dlg(pOwner, bRotate, nSeconds);
    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK) {
      bRotate = dlg.m_bRotate;
      nSeconds = dlg.m_nPeriod;
    }
    return nResult;
  };
  f.fnWizard = [](CWnd* pOwner, CPaneWnd* pTarget, int nKind, int nCurrent,
                  const std::function<BOOL(int)>& fnConfirm, int& nChosen) -> BOOL {
    WizardRequest request;
    CWnd* pMain = GetMainFrame(pOwner);
    request.pParent = pMain ? pMain : pOwner;
    request.pTarget = pTarget;
    request.nKind = nKind;
    request.nCurrentKind = nCurrent;
    return RunWindowWizard(request, [&](CWizardPropertySheet& sheet, int nFinished) {
      if (fnConfirm && !fnConfirm(nFinished)) return FALSE;
      if (!sheet.ApplyToTarget(nFinished)) return FALSE;
      nChosen = nFinished;
      return TRUE;
    });
  };
}
// --- end pane frames ---

// --- views23 ---
// The link and navigation views, the system-message link dialog and the
// page-number list ask the stock manager, the main frame, the configuration
// and the services.
// The FX rate tables' once-a-second call from the frame manager.

static void WireFXTables() {
  GetFXTableHooks().fnFrameListener = [](CFXTableWnd* pTable, BOOL bAdd) {
    SetFrameTick(pTable, bAdd ? std::function<void()>([pTable] {
      if (pTable->GetSafeHwnd()) pTable->OnTick();
    })
                              : nullptr);
  };
}

void WireGridViews() {
  WireFXTables();
  RegisterModuleViews();
  // The frame manager's main frame of the window, else the main frame it lies in.
  auto frameOf = [](CWnd* pWnd) -> CMainFrame* {
    if (!pWnd || !pWnd->m_hWnd) return nullptr;
    if (CMainFrame* pFrame = GetMainFrame(pWnd)) return pFrame;
    return dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(::GetAncestor(pWnd->m_hWnd, GA_ROOT)));
  };
  GridViewHooks& h = GetGridViewHooks();
  h.fnAddNotifyWnd = [](HWND hWnd) { return g_pStockMgr ? g_pStockMgr->AddNotifyWnd(hWnd) : 1; };
  h.fnRemoveNotifyWnd = [](HWND hWnd) { return g_pStockMgr ? g_pStockMgr->RemoveNotifyWnd(hWnd) : 0; };
  h.fnPostTypedCommand = [frameOf](CWnd* pWnd, int nCode, LPCSTR lpszText) {
    if (CMainFrame* pFrame = frameOf(pWnd)) pFrame->PostTypedCommand(nCode, lpszText);
  };
  // Pane kind 0 offers no symbol lists: the bars' list categories are emptied.
  h.fnClearBarSymbolList = [frameOf](CWnd* pWnd) {
    CMainFrame* pFrame = frameOf(pWnd);
    for (int i = 0; pFrame && i < 10; ++i)
      if (auto* bar = dynamic_cast<CZephToolBar*>(pFrame->GetToolBar(i)))
        if (IToolBarListSelector* selector = bar->GetListSelector()) {
          selector->FillCategories(0);
          bar->Redraw();
        }
  };
  h.fnMainFrameTitle = [frameOf](CWnd* pWnd) {
    CString title;
    if (CMainFrame* pFrame = frameOf(pWnd)) pFrame->GetWindowText(title);
    return title;
  };
  h.fnReadGroup = [](int nType, LPCSTR lpszID, CString& strTitle, CStringArray& keys, CStringArray& names) -> BOOL {
    CZephSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
    if (!lists || !lists->GetGroupName(lpszID, strTitle)) return FALSE;
    const int n = lists->GetGroupCount(nType, lpszID);
    if (n < 0) return FALSE;
    for (int i = 0; i < n; ++i) {
      CString key, name;
      if (!lists->GetGroupInfo(nType, lpszID, i, key, name)) continue;
      keys.Add(key);
      names.Add(name);
    }
    return TRUE;
  };
  h.fnGroupListIDs = [](LPCSTR lpszGroupID, CStringArray& ids) -> BOOL {
    CZephSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
    return lists && lists->GetGroupListIDs(lpszGroupID, ids);
  };
  h.fnInfoRows = [](int nTable) -> const CPtrArray* { return CStockKey::GetInfoArray(nTable); };
  h.fnGetModules = [](int nCode, CString& strTitle, int& nColumns, CStringArray& names, CStringArray& urls,
                      CDWordArray& flags) -> BOOL {
    CModuleMap* map = GetModuleMapGroup(nCode);
    CModuleList list;
    if (!map || !map->GetModules(nCode, list)) return FALSE;
    strTitle = list.m_strName;
    nColumns = list.m_nCol;
    for (int i = 0; i < list.GetCount(); ++i) {
      const CModuleItem item = list.GetItem(i);
      names.Add(item.m_strName);
      urls.Add(item.m_strUrl);
      flags.Add(static_cast<DWORD>(item.m_nAccFlag));
    }
    return TRUE;
  };
  h.fnOrloServiceType = [] { return g_pStockMgr ? g_pStockMgr->GetOrloServiceType() : 0; };
  h.fnActiveTabId = [frameOf](CWnd* pWnd) {
    CMainFrame* pFrame = frameOf(pWnd);
    return pFrame ? pFrame->GetActiveTabId() : -1;
  };
  h.fnRememberedTabId = [frameOf](CWnd* pWnd) {
    CMainFrame* pFrame = frameOf(pWnd);
    return pFrame ? pFrame->GetPrevTabId() : -1;
  };
  h.fnSendFrameCommand = [frameOf](CWnd* pWnd, UINT nID) {
    if (CMainFrame* pFrame = frameOf(pWnd)) pFrame->SendMessage(WM_COMMAND, nID, 0);
  };
  SysMsgLinkHooks link;
  link.fnHttpHeaders = [] {
    CString headers;
    if (CMgrKorr* korr = GetMgrKorr()) korr->BuildHttpHeaders(headers);
    return headers;
  };
  link.fnTradeServiceName = [](int nIndex) {
    CMgrQuill* quill = GetMgrQuill();
    return quill ? quill->GetTradeServiceName(nIndex) : CString();
  };
  // The header lines go only to the broker's own hosts (OpenUrlInBrowser asks).
  link.fnOpenUrl = [](LPCSTR lpszUrl, LPCSTR lpszHeaders, LPCSTR lpszTitle) -> BOOL {
    return OpenUrlInBrowser(lpszUrl, lpszHeaders, lpszTitle, "") ? TRUE : FALSE;
  };
  CSysMsgLinkDlg::SetHooks(std::move(link));
  PageNoListHooks numbers;
  // The main frame's open-page dialog, over the list dialog.
  numbers.fnChoosePage = [frameOf](CWnd* pParent, CString& strPath) -> INT_PTR {
    CMainFrame* pFrame = frameOf(pParent);
    if (!pFrame) pFrame = GetMainFrame(nullptr);
    return pFrame && pFrame->RunOpenPageDialog(pParent, strPath) ? IDOK : IDCANCEL;
  };
  numbers.fnAppMode = [] {
    CzephApp* app = App();
    return app ? app->m_nPeloMode : 0;
  };
  numbers.fnNumbersChanged = [] { KorrCall("", -1, 13, ""); };
  numbers.fnShowTable = [](CWnd* pParent) {
    CPageNoTableDlg dlg(pParent);
    dlg.DoModal();
  };
  CPageNoListDlg::SetHooks(std::move(numbers));
  // The organise-favourites dialog opens the list of page numbers.
  // The symbol lists a page's panes name come from the stock manager's list manager.
  GetPageFileDlgHooks().fnSymbolListMgr = []() -> CZephSymbolListMgr* {
    return g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  };
  GetPageFileDlgHooks().fnRunPageNoList = [] {
    CPageNoListDlg dlg(nullptr);
    zephDoModal(&dlg);
  };
}
// --- end views23 ---
void WireServiceManagers() {
  CFrameMgr::SetPageServicesWiring(WirePageServices);
  WirePageModel();
  // --- user HTML pane: the one rule of which pages may use window.external
  CZephHtmlCtrl::SetBridgeCheck(IsBridgeUrl);
  // ... and of which addresses the controls' own navigations send the user's header lines to
  CZephHtmlCtrl::SetHeaderCheck(IsBrokerUrl);
  {
    LoginChHooks loginCh;
    loginCh.userId = [] { return g_UserProfile.GetSetUserID(); };
    CLoginChPanel::SetHooks(std::move(loginCh));
  }
  // --- end user HTML pane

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
    if (FrameMgr()) FrameMgr()->ShowConnState(nState, "");
  };
  korr.bringToFront = [](CWnd* pWnd) { BringWindowToFront(pWnd); };
  korr.showPopupLogout = [](LPCSTR lpszText) {
    CFrameMgr* mgr = FrameMgr();
    return mgr ? mgr->ShowPopupLogout(lpszText) : 0;
  };
  korr.tradeStockMgrWnd = [] { return StockMgr()->GetSafeHwnd(); };
  // The login's order routing: the routing client, the message manager's
  // routing servers and the stock manager's message registration (its
  // trade-message target, when it was one, is dropped with it).
  korr.orderRouting = [](BOOL bConnect) {
    const HWND stock = g_pStockMgr ? g_pStockMgr->GetSafeHwnd() : HWND(NULL);
    if (bConnect) {
      if (stock) ProgramMgrMsg()->AddNotifyWnd(WM_MSG_NOTIFY, stock);
      // The report windows' message-query answers reach them through the stock manager.
      if (stock) ProgramMgrMsg()->AddNotifyWnd(WM_TRADE_MSG_NOTIFY, stock);
      ProgramMgrOrlo()->DoConnect(TRUE, 0);
      ProgramMgrMsg()->DoConnect(TRUE, -1);
      return;
    }
    ProgramMgrOrlo()->DoConnect(FALSE, 0);
    ProgramMgrMsg()->DoConnect(FALSE, -1);
    if (stock) {
      ProgramMgrMsg()->RemoveNotifyWnd(WM_MSG_NOTIFY, stock);
      ProgramMgrMsg()->RemoveNotifyWnd(WM_TRADE_MSG_NOTIFY, stock);
    }
  };
  // The update notices: the frame manager's popups, version dialog and upgrade steps.
  korr.isPopupOpen = [] { return FrameMgr() ? !FrameMgr()->IsMessagePopupClosed() : FALSE; };
  korr.closePopup = [] {
    if (CFrameMgr* mgr = FrameMgr()) mgr->CloseMessagePopup();
  };
  korr.showNotice = [](int, LPCSTR lpszText) {
    CFrameMgr* mgr = FrameMgr();
    if (!mgr) return;
    mgr->GetPopupSettings(0).nKind = 0;
    mgr->GetPopupSettings(0).strMessage = lpszText;
    mgr->ShowMessagePopup();
  };
  korr.showSysMsgPopup = [](LPCSTR lpszTime, LPCSTR lpszAddress, LPCSTR lpszLines) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->ShowSysMsgPopup(lpszTime, lpszAddress, lpszLines);
  };
  // A requested system message that is a page opens in the message dialog.
  korr.openMessageDialog = [](LPCSTR lpszAddress) {
    CFrameMgr* mgr = FrameMgr();
    return mgr ? mgr->OpenMessageDialog(lpszAddress) : FALSE;
  };
  korr.openVersionDialog = [](LPCSTR lpszVersion, LPCSTR lpszAddress) {
    // The offer is this program's: its record in the installed-application list.
    CFrameMgr* mgr = FrameMgr();
    if (!mgr) return;
    CFrameMgr::UpgradeOffer offer;
    offer.strName = CString(g_strAppId);
    offer.strVersion = lpszVersion;
    offer.strUrl = lpszAddress;
    mgr->UpgradeInfoUpdate({offer});
  };
  korr.showUpgradeNotice = [] {
    if (CFrameMgr* mgr = FrameMgr()) mgr->ShowUpgradeNotice();
  };
  korr.upgradeContinue = [](int nOption) {
    if (CFrameMgr* mgr = FrameMgr()) mgr->UpgradeContinue(nOption);
  };
  korr.reloadHistSchedule = [] {
    if (CFrameMgr* mgr = FrameMgr())
      if (CHistScheduleDlg* sched = mgr->GetHistScheduleDlg()) sched->ReloadSchedule();
  };
  // The installed programs: the frame manager's application list answers the data component.
  korr.findAppInfo = [](LPCSTR lpszName, CString& strVersion, CString& strLang, CString& strKey, CString& strCfg) {
    CFrameMgr* mgr = FrameMgr();
    const CAppInfo* info = mgr ? mgr->GetAppList()->FindByKeyName(lpszName) : nullptr;
    if (!info) return FALSE;
    strVersion = info->m_strVersion;
    strLang = info->m_strLang;
    strKey = info->m_strKeyName;
    strCfg = info->m_strCfgFile;
    // A configuration file without a drive is one of the program folder.
    if (!strCfg.IsEmpty() && !(strCfg.GetLength() > 1 && strCfg[1] == ':'))
      strCfg = GetModuleFolder() + "\\" + strCfg;
    return TRUE;
  };
  AppListServices apps;
  apps.programFolder = [] { return GetModuleFolder(); };
  apps.isVersionNewer = [](LPCSTR lpszFirst, LPCSTR lpszSecond) { return CompareVersion(lpszFirst, lpszSecond); };
  apps.showAppMessage = [](LPCSTR lpszText, UINT nStyle) { return ShowMessageStr(nullptr, lpszText, nStyle | 0x40000); };
  apps.openHelp = [] {
    if (CzephApp* app = App()) app->WinHelp(0, 1);
  };
  apps.appId = [] { return CString(g_strAppId); };
  SetAppListServices(std::move(apps));
  CMgrKorr::SetServices(std::move(korr));

  // ---- the user pane dialog's pages
  UserPageServices pages;
  pages.appList = []() -> CAppInfoMap* { return FrameMgr() ? FrameMgr()->GetAppList() : nullptr; };
  pages.showAppMessage = [](LPCSTR lpszText, UINT nStyle) { return ShowMessageStr(nullptr, lpszText, nStyle | 0x40000); };
  pages.versionCheck = [] {
    CMgrKorr* korr = GetMgrKorr();
    return korr ? korr->VersionCheck() : FALSE;
  };
  // A complete setup runs as the program ends, and only when its signature
  // verifies (CSorrelMgr::RunPendingInstaller); the program is closed for it.
  pages.upgradeInstall = [](LPCSTR lpszFile, BOOL bAsk, CWnd* pParent) -> BOOL {
    CzephApp* app = App();
    if (!app || !lpszFile || !IsFile(lpszFile)) return FALSE;
    CString ask;
    ask.LoadString(47505);
    if (bAsk && ShowMessageStr(pParent, ask, MB_YESNO | MB_ICONQUESTION) != IDYES) return TRUE;
    app->m_strPendingInstaller = lpszFile;
    if (CFrameMgr* mgr = FrameMgr(); mgr && ::IsWindow(mgr->GetSafeHwnd())) mgr->PostMessage(WM_CLOSE);
    return TRUE;
  };
  SetUserPageServices(std::move(pages));
  // The warning indicators light up only while the system parameters show them.
  CWarnIndicator::SetAllowedSource([] { return g_pSysParam ? g_pSysParam->IsWarningShown() : TRUE; });
  // A click on a main frame's warning indicator opens the quote service's communication log.
  CWarnIndicator::SetClickHandler([] {
    if (CFrameMgr* mgr = FrameMgr(); mgr && ::IsWindow(mgr->GetSafeHwnd())) mgr->PostMessage(WM_COMMAND, 1924, 0);
  });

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
    if (FrameMgr()) FrameMgr()->ShowConnState(nState, "");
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
    // An instant message with a page ("source,date,address") is a system message of that page.
    const int second = fields.strLink.Find(',', fields.strLink.Find(',') + 1);
    if (fields.nCommand == 6541 && fields.strLink.Find(',') >= 0 && second >= 0) {
      mgr->ShowSysMsgPopup("", fields.strLink.Mid(second + 1), fields.strText);
      return;
    }
    if (!mgr->IsMessagePopupClosed()) mgr->CloseMessagePopup();
    CPopupSettings& popup = mgr->GetPopupSettings(0);
    popup.nKind = fields.nKind;
    popup.strMessage = fields.strText;
    popup.strLink.Empty();
    popup.nLinkID = static_cast<int>(fields.nCommand);
    mgr->ShowMessagePopup();
  };
  velt.tradeStockMgrWnd = [] { return StockMgr()->GetSafeHwnd(); };
  // Quote notifications reach the spreadsheet data server and the alert engine first.
  velt.notifyDDE = [](WPARAM wKind, LPARAM lRecord) { ProgramMgrDDE()->OnNotify(wKind, lRecord); };
  velt.notifyAlert = [](WPARAM wKind, LPARAM lRecord) { ProgramMgrAlert()->OnNotify(wKind, lRecord); };
  // The quote link's lines go to the real-time log; instant messages to the history.
  velt.addNotification = [](LPCSTR lpszText) { AddCommLogEntry(0, lpszText, 0); };
  velt.saveMessageRecords = [](std::vector<std::unique_ptr<CSysMsgRecord>>& records, LPCSTR lpszRegion) {
    if (CFrameMgr* mgr = FrameMgr())
      mgr->SaveMessageRecords(records, lpszRegion);
    else
      SaveOrLoadHistory(0, records, lpszRegion);
  };
  CMgrVelt::SetServices(std::move(velt));
  WireHistoryAndStatus();

  SorrelComponents components;
  components.pKorr = ProgramMgrKorr();
  components.pVelt = ProgramMgrVelt();
  WireTradeManager();
  WireMessageAndOtherManagers();  // after the trade manager: it fills the trade manager's message part
  {
    // The trade login's message page becomes the history's.
    MgrQuillServices quill = CMgrQuill::GetServices();
    quill.setMsgWebUrl = [](LPCSTR lpszAddress) {
      if (CFrameMgr* mgr = FrameMgr()) mgr->SetMsgWebUrl(lpszAddress);
    };
    // The trade-login edition's login hands the quote user's real-time version to the quote manager.
    quill.setQuoteRTVer = [](int nVersion) { ProgramMgrVelt()->SetRTVersion(nVersion); };
    // The pull frequencies walk in step with the profile's default exchanges.
    quill.setQuoteExchPullFreq = [](LPCSTR lpszFreq) {
      ProgramMgrVelt()->SetPullFreq(g_UserProfile.GetSetLoginText(CUserProfile::kDefExch), lpszFreq);
    };
    quill.appInitFlag = [] { return App() && App()->GetAppInitFlag() ? TRUE : FALSE; };
    quill.userDataFolder = [] { return g_pAppPath ? g_pAppPath->GetUserDataFolder() : CString(); };
    quill.settingsByUser = [] { return g_pSysParam && g_pSysParam->m_bSaveSettingByAcc ? TRUE : FALSE; };
    quill.switchPathUser = [](LPCSTR lpszUser) {
      if (!g_pAppPath) return CString();
      const CString previous = g_pAppPath->GetUserSubFolder(FALSE);
      g_pAppPath->SetUserId(lpszUser);
      return previous;
    };
    CMgrQuill::SetServices(std::move(quill));
  }
  // The trade service dialogs behind the trade and data managers' hooks.
  WireTradeDialogs();
  WireTradeLogin();
  WireAppHost();
  WireTabBarsAndHistory();  // --- tab bars and navigation history ---
  WirePageView();
  WirePageSymbols();  // --- symbol passing ---
  WirePageCommands();  // --- page commands ---
  components.pQuill = ProgramMgrQuill();
  components.pAlert = ProgramMgrAlert();
  components.pDDE = ProgramMgrDDE();
  components.pMsg = ProgramMgrMsg();
  components.pOrlo = ProgramMgrOrlo();
  components.pVeltQuote = ProgramMgrVeltQuote();
  GetSorrelMgr()->SetComponents(components);
  SetServiceManagers(ProgramMgrKorr(), ProgramMgrVelt());
  WireStockMgr();
  WirePaneFrames();
  WireChartNews();  // --- chart news ---
  WireKChartMenus();  // --- chart news ---
  WireGridViews();  // --- views23 ---
  WireTickChildren();
  WireReportViews();  // --- report views ---
  WireQuoteBoard();  // --- qcore ---
  WireMarketPanes();  // --- market panes ---
  WireOptionChain();  // --- option chain ---
  WireSettingsSheets();  // --- s120 ---
  WireQuoteBoardMenus();  // --- qsort ---
  WireQuoteScreen();  // --- qview ---
  WireQuoteListEdit();  // --- qlist ---
}

void SetQuoteRegion(LPCSTR lpszRegion) { ProgramMgrVelt()->SetRegion(lpszRegion); }
