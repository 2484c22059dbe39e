// Which hooks and sources the program left unset, and the later owners' answers.
#include "HookCheck.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>

#include "AppConfigMaps.h"
#include "AppInfo.h"
#include "AppPath.h"
#include "BookmarkOrganizerDlg.h"
#include "BookmarkStore.h"
#include "BtnWnd.h"
#include "ColorScheme.h"
#include "ConnStatusDlg.h"
#include "DrawHelperHooks.h"
#include "FrameMgr.h"
#include "HelpPages.h"
#include "KChartPaneWnd.h"
#include "LinkGrid.h"
#include "LoginChannel.h"
#include "LumoAppHost.h"
#include "MainStatusBar.h"
#include "MgrAlert.h"
#include "MgrBase.h"
#include "MgrKorr.h"
#include "MgrMsg.h"
#include "MgrOrlo.h"
#include "MgrQuill.h"
#include "MgrVelt.h"
#include "ModalGuard.h"
#include "ModeData.h"
#include "NavHistory.h"
#include "NewsNoticeBar.h"
#include "PageFileDlgs.h"
#include "PageNoList.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "QuoteCellHooks.h"
#include "QuotePaneWnd.h"
#include "SettingsSheet.h"
#include "SorrelMgr.h"
#include "StockMgr.h"
#include "SymbolComboBox.h"
#include "SysMsgHistory.h"
#include "TabBar.h"
#include "TradeDialogServices.h"
#include "TradeLoginServices.h"
#include "TradeUtilSources.h"
#include "UserAppPages.h"
#include "WarnIndicator.h"
#include "ZephLog.h"
#include "ZephToolBar.h"

extern CZephLog g_ZephLog;

namespace {

// An entry whose owner answers for it already (answer == false) keeps the
// caller's own behaviour: the caller logs or does without it.
struct LaterEntry {
  LaterOwner named;
  bool answer;
};

// The hooks whose owning subsystem has not landed, and the seams whose unset
// state is the built-in answer (tests replace them).
const LaterEntry kLater[] = {
    {{"AppConfigServices.supportsUJKExch", "symbol library: UJK exchanges"}, true},
    {{"AppConfigServices.getSymbolExtAttr", "symbol library: extended attributes"}, true},
    {{"AppPathServices.readMatchReport", "trading library: match-report settings"}, false},
    {{"AppPathServices.writeMatchReport", "trading library: match-report settings"}, false},
    {{"SorrelServices.tradeSetRcPatchInstance", "trading library: resource patch"}, true},
    {{"SorrelServices.framePrepare", "frame manager: component start steps"}, true},
    {{"SorrelServices.frameLoginSequence", "frame manager: component login sequence"}, true},
    {{"SorrelServices.setKorrConnState", "frame manager: component login sequence"}, true},
    {{"SorrelServices.veltServerOK", "quote service: server check"}, true},
    {{"SorrelServices.setAlertFolders", "alert engine"}, true},
    {{"SorrelServices.startInstaller", "built in: the installer is started by the component manager itself"}, false},
    {{"SorrelServices.endProcess", "built in: the process ends itself"}, false},
    {{"SorrelServices.createXmlDocument", "built in: pugixml"}, false},
    {{"SorrelServices.systemTime", "built in: the system clock"}, false},
    {{"BookmarkOrganizerServices.pageFileExtension", "page files: bookmark organiser"}, true},
    {{"BookmarkServices.askName", "built in: the bookmark name dialog"}, false},
    {{"FrameMgrHooks.sessionEndTime", "day-phase schedule"}, true},
    {{"FrameMgrHooks.timeChanged", "day-phase schedule"}, true},
    {{"FrameMgrHooks.isWebLoginDialog", "web login dialog"}, true},
    {{"FrameMgrHooks.reloadTradeLogin", "trade login: reload by external verb"}, true},
    {{"FrameMgrHooks.quoteConnState", "built in: the quote manager's state"}, false},
    {{"FrameMgrHooks.frameShown", "compact mode"}, true},
    {{"FrameMgrHooks.showTrayIcons", "compact mode"}, true},
    {{"FrameMgrHooks.alertMessages", "compact mode"}, true},
    {{"FrameMgrHooks.hideToasts", "compact mode"}, true},
    {{"FrameMgrHooks.refreshHotkeyMenus", "hotkey menus"}, true},
    {{"FrameMgrHooks.loginKind", "web login dialog"}, true},
    {{"HelpPageHooks.navigateHtml", "built in: the main frame"}, false},
    {{"HelpPageHooks.setTypedCommandText", "built in: the main frame"}, false},
    {{"HelpPageHooks.buildSymbolMenu", "built in: the main frame"}, false},
    {{"HelpPageHooks.trackMenu", "built in: the main frame"}, false},
    {{"HelpPageHooks.listMgr", "built in: the stock manager"}, false},
    {{"HelpPageHooks.tableMgr", "built in: the stock manager"}, false},
    {{"HelpPageHooks.favoriteFolder", "built in: the application paths"}, false},
    {{"HelpPageHooks.regionCaption", "built in: the application object"}, false},
    {{"LumoAppHostHooks.buildSymbolMenu", "alert libraries: symbol menus"}, false},
    {{"LumoAppHostHooks.trackPopup", "built in: TrackPopupMenu"}, false},
    {{"NewsNoticeHooks.newsArticle", "built in: the news component"}, false},
    {{"NewsNoticeHooks.stockNewsArticle", "built in: the news component"}, false},
    {{"NewsNoticeHooks.htmlServer", "built in: the stock manager"}, false},
    {{"NewsNoticeHooks.askSavePath", "built in: the file dialog"}, false},
    {{"NewsNoticeHooks.confirmMail", "built in: the mail dialog"}, false},
    {{"CommStatusHooks.runPing", "built in: the network diagnostics"}, false},
    {{"CommStatusHooks.runTraceRoute", "built in: the network diagnostics"}, false},
    {{"MgrAlertServices.dataSource1", "alert engine: data sources"}, true},
    {{"MgrAlertServices.dataSource2", "alert engine: data sources"}, true},
    {{"MgrKorrServices.loginErrorText", "built in: the region's login texts"}, false},
    {{"MgrKorrServices.openMessageDialog", "message dialog"}, true},
    {{"MgrKorrServices.runFollowUp", "login follow-up step (the session's first data)"}, false},
    {{"MgrMsgServices.readDynamicData", "built in: the message component"}, false},
    {{"MgrOrloServices.orloNotice", "order routing: notices"}, true},
    {{"MgrQuillServices.loadText", "message service: texts"}, true},
    {{"MgrVeltServices.moduleFolder", "built in: the program folder"}, false},
    {{"StockMgrHooks.symbolAlertValue", "symbol-alert data store"}, true},
    {{"StockMgrHooks.exchSymbolListChange", "symbol lists: exchange changes"}, true},
    {{"StockMgrHooks.symbolTableChange", "symbol lists: exchange changes"}, true},
    {{"StockMgrHooks.groupChange", "server groups"}, true},
    {{"StockMgrHooks.reloadExchangeAuth", "exchange rights"}, true},
    {{"StockMgrHooks.rebuildRecentItems", "exchange rights"}, true},
    {{"StockMgrHooks.loadGroupAccount", "trading library: group accounts"}, true},
    {{"StockMgrHooks.updateAccount", "trading library: group accounts"}, true},
    {{"StockMgrHooks.takeActiveTradeService", "trading library: group accounts"}, true},
    {{"StockMgrHooks.openRoutingCommand", "order routing: commands"}, true},
    {{"TradeLoginServices.getModeFlag", "trade login: modes"}, true},
    {{"TradeLoginServices.setModeFlag", "trade login: modes"}, true},
    {{"TradeLoginServices.runDataDownload", "trade login: data download"}, true},
    {{"PageFileDlgHooks.fnPageNumbersChanged", "page numbers"}, true},
    {{"PageViewHooks.fnSetBarSymbolList", "trade bar"}, true},
    {{"PaneFrameHooks.fnTradeBar", "trade bar"}, true},
    {{"PaneFrameHooks.fnSelectList", "pane frames: list and split states"}, true},
    {{"PaneFrameHooks.fnChildFrameState", "pane frames: list and split states"}, true},
    {{"PaneFrameHooks.fnRenameDialog", "built in: the pane's rename dialog"}, false},
    {{"PaneHooks.fnOpenTitledLink", "titled links"}, true},
    {{"BookmarkServices.showMessage", "built in: the message box"}, false},
    {{"FrameMgrHooks.loadConfigMaps", "built in: the settings step loads the configuration maps"}, false},
    {{"FrameMgrHooks.isLoggedIn", "built in: the data service's login state"}, false},
    {{"FrameMgrHooks.instanceCount", "built in: the data service's instance count"}, false},
    {{"FrameMgrHooks.monitorCount", "built in: the system metrics"}, false},
    {{"HelpPageHooks.mainFrame", "built in: the main frame"}, false},
    {{"QuoteSortHooks.fnAsk", "built in: the message box"}, false},
    {{"QuoteListEditHooks.fnAddToUserList", "built in: the symbol-list library's add dialog"}, false},
    {{"CommStatusHooks.isTradeLoginEdition", "built in: the application's edition"}, false},
    {{"CommStatusHooks.veltSInfo", "built in: the data service's quote-server record"}, false},
    {{"CommStatusHooks.loginInfo", "trade login: login information"}, false},
    {{"CommStatusHooks.runModal", "built in: the dialog's own DoModal"}, false},
    {{"MgrKorrServices.ask", "built in: the message box"}, false},
    {{"MgrKorrServices.instanceCount", "built in: the data service's instance count"}, false},
    {{"MgrMsgServices.getNotify", "built in: the message component"}, false},
    {{"MgrQuillServices.commandLine", "built in: the application's command line"}, false},
    {{"MgrQuillServices.registryRoot", "built in: the application's key"}, false},
    {{"MgrQuillServices.messageBox", "built in: the message box"}, false},
    {{"MgrVeltServices.showMessage", "built in: the message box"}, false},
    {{"StockMgrHooks.serverTime", "frame manager: server clock"}, true},
    {{"MsgHistoryHooks.openUrl", "message history: opening links"}, true},
    {{"TradeDialogServices.tsObject", "built in: the trading-service manager"}, false},
    {{"TradeDialogServices.isTradeLoginEdition", "built in: the application's edition"}, false},
    {{"TradeDialogServices.showMessage", "built in: the message box"}, false},
    {{"PageFileDlgHooks.fnMessage", "built in: the message box"}, false},
    {{"CTradeUtil::SetIndicatorSearch", "symbol library: indicator search dialogs"}, false},
    {{"CTradeUtil::SetShellUrlOpener", "built in: ShellExecute"}, false},
    {{"CTradeUtil::SetAdapterListSource", "built in: getifaddrs"}, false},
    {{"CbtnWnd::SetPrintPreviewSource", "print preview"}, true},
    {{"CWarnIndicator::SetAllowedSource", "system parameters: warning indicators"}, true},

};

struct HookLister {
  std::vector<CString>& out;
  const char* holder;
  template <class F>
  void operator()(const char* member, const F& f) const {
    if (!f) out.push_back(CString(holder) + "." + member);
  }
};

void ListSources(std::vector<CString>& out) {
  for (const char* name : CColorScheme::UnsetSources()) out.push_back(CString("CColorScheme::") + name);
  const tradeutil::Sources& t = tradeutil::TheSources();
  const struct {
    const char* setter;
    bool set;
  } trade[] = {{"SetOrloServiceTypeSource", bool(t.orloServiceType)},
               {"SetUserDefExchOrderSource", bool(t.userDefExchOrder)},
               {"SetExchangeInfoSource", bool(t.exchangeInfo)},
               {"SetIndicatorSearch", bool(t.indicatorSearch)},
               {"SetProfileSectionOpener", bool(t.profileSection)},
               {"SetOwnUrlHandler", bool(t.ownUrl)},
               {"SetBrowserWindowOpener", bool(t.browserWindow)},
               {"SetShellUrlOpener", bool(t.shellUrl)},
               {"SetAdapterListSource", bool(t.readAdapters)}};
  for (const auto& one : trade)
    if (!one.set) out.push_back(CString("CTradeUtil::") + one.setter);
  if (!CModalGuard::HasMessageFunction()) out.push_back("CModalGuard::SetMessageFunction");
  if (!CbtnWnd::HasPrintPreviewSource()) out.push_back("CbtnWnd::SetPrintPreviewSource");
  if (!CWarnIndicator::HasAllowedSource()) out.push_back("CWarnIndicator::SetAllowedSource");
}

const char* OwnerOf(const char* hook) {
  for (const LaterEntry& e : kLater)
    if (std::strcmp(e.named.hook, hook) == 0) return e.named.owner;
  return "";
}

// Logs once per process and hook.
void NoteLater(const char* hook) {
  static std::mutex lock;
  static std::set<std::string> noted;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (!noted.insert(hook).second) return;
  }
  g_ZephLog(16).Write("%s - not available in this build (%s)", hook, OwnerOf(hook));
}

template <class R, class... A>
void Answer(std::function<R(A...)>& fn, const char* hook) {
  if (fn) return;
  fn = [hook](A...) -> R {
    NoteLater(hook);
    if constexpr (!std::is_void_v<R>) return R();
  };
}
template <class R, class... A, class V>
void Answer(std::function<R(A...)>& fn, const char* hook, V value) {
  if (fn) return;
  fn = [hook, value](A...) -> R {
    NoteLater(hook);
    return R(value);
  };
}

}  // namespace

const std::vector<LaterOwner>& LaterOwners() {
  static const std::vector<LaterOwner> owners = [] {
    std::vector<LaterOwner> v;
    for (const LaterEntry& e : kLater) v.push_back(e.named);
    return v;
  }();
  return owners;
}

std::vector<CString> UnsetHooks(const CFrameMgr* pMgr) {
  std::vector<CString> out;
  if (g_pAppConfigMaps) {
    const auto& h = g_pAppConfigMaps->GetServices();
    HookLister l{out, "AppConfigServices"};
    l("loadConfigDoc", h.loadConfigDoc); l("resetPageNumbers", h.resetPageNumbers); l("registerPageNumber", h.registerPageNumber); l("loadModuleGroup", h.loadModuleGroup);
    l("loadFavoriteGroup", h.loadFavoriteGroup); l("loadExternalGroup", h.loadExternalGroup); l("getSymbolTableMgr", h.getSymbolTableMgr); l("supportsUJKExch", h.supportsUJKExch);
    l("getSymbolExtAttr", h.getSymbolExtAttr);
  }
  if (g_pAppPath) {
    const auto& h = g_pAppPath->GetServices();
    HookLister l{out, "AppPathServices"};
    l("getRegion", h.getRegion); l("getRegionCaption", h.getRegionCaption); l("newPaneRecord", h.newPaneRecord); l("getDefaultPaneRecord", h.getDefaultPaneRecord);
    l("readMatchReport", h.readMatchReport); l("writeMatchReport", h.writeMatchReport);
  }
  {
    const auto& h = CMainStatusBar::Hooks();
    HookLister l{out, "MainStatusBarHooks"};
    l("isTradeLoginEdition", h.isTradeLoginEdition); l("hasSecondPage", h.hasSecondPage); l("getActReportStyle", h.getActReportStyle); l("getFrameMgrWnd", h.getFrameMgrWnd);
    l("getMsgConnRecords", h.getMsgConnRecords); l("getLoginInfo", h.getLoginInfo); l("isQuotePullMode", h.isQuotePullMode); l("now", h.now);
  }
  {
    const auto& h = GetSorrelMgr()->GetServices();
    HookLister l{out, "SorrelServices"};
    l("getIdentity", h.getIdentity); l("tradeSetRcPatchInstance", h.tradeSetRcPatchInstance); l("hasFrameMgr", h.hasFrameMgr); l("framePrepare", h.framePrepare);
    l("frameStartTimers", h.frameStartTimers); l("frameLoginSequence", h.frameLoginSequence); l("frameEndTimers", h.frameEndTimers); l("messageBox", h.messageBox);
    l("setKorrConnState", h.setKorrConnState); l("isTradeLoginEdition", h.isTradeLoginEdition); l("tradeLoginStart", h.tradeLoginStart); l("setQuoteRegion", h.setQuoteRegion);
    l("veltServerOK", h.veltServerOK); l("loadKorrServerList", h.loadKorrServerList); l("freeKorrServerList", h.freeKorrServerList); l("getPendingInstaller", h.getPendingInstaller);
    l("startInstaller", h.startInstaller); l("getProcessIdsByName", h.getProcessIdsByName); l("endProcess", h.endProcess); l("setAlertFolders", h.setAlertFolders);
    l("createXmlDocument", h.createXmlDocument); l("systemTime", h.systemTime);
  }
  {
    const auto& h = GetBookmarkOrganizerServices();
    HookLister l{out, "BookmarkOrganizerServices"};
    l("userPageFolder", h.userPageFolder); l("pageFileExtension", h.pageFileExtension); l("pageFileUrl", h.pageFileUrl); l("configuredMenu", h.configuredMenu);
    l("symbolListMgr", h.symbolListMgr); l("newsProviders", h.newsProviders);
  }
  {
    const auto& h = GetBookmarkServices();
    HookLister l{out, "BookmarkServices"};
    l("userDataFolder", h.userDataFolder); l("loadAppConfig", h.loadAppConfig); l("showMessage", h.showMessage); l("askName", h.askName);
  }
  {
    const auto& h = GetDrawHelperHooks();
    HookLister l{out, "DrawHelperHooks"};
    l("fnMainFrameMode", h.fnMainFrameMode); l("fnColorScheme", h.fnColorScheme); l("fnTitleColumnColor", h.fnTitleColumnColor); l("fnLookupName", h.fnLookupName);
    l("fnLookupCode", h.fnLookupCode); l("fnInfoArray", h.fnInfoArray);
  }
  {
    const auto& h = GetQuoteCellHooks();
    HookLister l{out, "QuoteCellHooks"};
    l("fnMainFrameMode", h.fnMainFrameMode); l("fnTitleMgr", h.fnTitleMgr); l("fnSymbolTableMgr", h.fnSymbolTableMgr); l("fnFormatNameWithSymbol", h.fnFormatNameWithSymbol);
    l("fnResetFieldColorText", h.fnResetFieldColorText); l("fnShowSimQuote", h.fnShowSimQuote); l("fnIsSimQuoteState", h.fnIsSimQuoteState); l("fnIsEOD", h.fnIsEOD);
    l("fnIsDelay", h.fnIsDelay); l("fnIsTWClose", h.fnIsTWClose); l("fnIsInTradingTime", h.fnIsInTradingTime); l("fnEmergingUnitText", h.fnEmergingUnitText);
    l("fnDrawHLineMark", h.fnDrawHLineMark); l("fnDrawArrowMark", h.fnDrawArrowMark); l("fnDrawTriangleMark", h.fnDrawTriangleMark); l("fnTruncateTextToWidth", h.fnTruncateTextToWidth);
  }
  {
    const auto& h = GetSymbolBoxHooks();
    HookLister l{out, "SymbolBoxHooks"};
    l("fnMainFrame", h.fnMainFrame); l("fnActivePaneKind", h.fnActivePaneKind); l("fnRemRecentSymbol", h.fnRemRecentSymbol); l("fnUserDefExch", h.fnUserDefExch);
    l("fnSetMoreResults", h.fnSetMoreResults);
  }
  {
    const auto& h = GetZephToolBarHooks();
    HookLister l{out, "ZephToolBarHooks"};
    l("fnAppMode", h.fnAppMode); l("fnFrameMgrMode", h.fnFrameMgrMode); l("fnUserMenuKey", h.fnUserMenuKey); l("fnMatchReportMenuValues", h.fnMatchReportMenuValues);
    l("fnCreateListSelector", h.fnCreateListSelector); l("fnCommandBars", h.fnCommandBars);
  }
  if (pMgr) {
    const auto& h = pMgr->GetHooks();
    HookLister l{out, "FrameMgrHooks"};
    l("initPos", h.initPos); l("term", h.term); l("startSplash", h.startSplash); l("shellCommand", h.shellCommand);
    l("saveLastMonitor", h.saveLastMonitor); l("createStockMgr", h.createStockMgr); l("loadConfigMaps", h.loadConfigMaps); l("loadDefXml", h.loadDefXml);
    l("heartbeatInterval", h.heartbeatInterval); l("saveModeFlag", h.saveModeFlag); l("finiStockMgr", h.finiStockMgr); l("sessionEndTime", h.sessionEndTime);
    l("timeChanged", h.timeChanged); l("parseShellCommand", h.parseShellCommand); l("isLoggedIn", h.isLoggedIn); l("setTypedCommand", h.setTypedCommand);
    l("isWebLoginDialog", h.isWebLoginDialog); l("reloadTradeLogin", h.reloadTradeLogin); l("quoteConnState", h.quoteConnState); l("frameShown", h.frameShown);
    l("showTrayIcons", h.showTrayIcons); l("alertMessages", h.alertMessages); l("hideToasts", h.hideToasts); l("hotkeyFile", h.hotkeyFile);
    l("installFolder", h.installFolder); l("refreshHotkeyMenus", h.refreshHotkeyMenus); l("loginKind", h.loginKind); l("userRootFolder", h.userRootFolder); l("userDataFolder", h.userDataFolder);
    l("userFolderName", h.userFolderName); l("frameKeyPath", h.frameKeyPath); l("writeSetting", h.writeSetting); l("instanceCount", h.instanceCount);
    l("monitorCount", h.monitorCount); l("appInitDone", h.appInitDone);
  }
  {
    const auto& h = GetHelpPageHooks();
    HookLister l{out, "HelpPageHooks"};
    l("mainFrame", h.mainFrame); l("navigateHtml", h.navigateHtml); l("setTypedCommandText", h.setTypedCommandText); l("buildSymbolMenu", h.buildSymbolMenu);
    l("trackMenu", h.trackMenu); l("listMgr", h.listMgr); l("tableMgr", h.tableMgr); l("favoriteFolder", h.favoriteFolder);
    l("regionCaption", h.regionCaption);
  }
  {
    const auto& h = CLumoAppHost::GetHooks();
    HookLister l{out, "LumoAppHostHooks"};
    l("buildSymbolMenu", h.buildSymbolMenu); l("setTypedCommandText", h.setTypedCommandText); l("postTypedCommand", h.postTypedCommand); l("getFullScreenMode", h.getFullScreenMode);
    l("setFullScreenMode", h.setFullScreenMode); l("colorProvider", h.colorProvider); l("trackPopup", h.trackPopup);
  }
  {
    const auto& h = GetNewsNoticeHooks();
    HookLister l{out, "NewsNoticeHooks"};
    l("newsArticle", h.newsArticle); l("stockNewsArticle", h.stockNewsArticle); l("htmlServer", h.htmlServer); l("askSavePath", h.askSavePath);
    l("confirmMail", h.confirmMail);
  }
  {
    const auto& h = GetQuotePaneHooks();
    HookLister l{out, "QuotePaneHooks"};
    l("fnLogPerformance", h.fnLogPerformance); l("fnPerfCounter", h.fnPerfCounter); l("fnPerfTicksPerMs", h.fnPerfTicksPerMs); l("fnIsInActivePage", h.fnIsInActivePage);
    l("fnTileListener", h.fnTileListener); l("fnAppID", h.fnAppID); l("fnTradeField", h.fnTradeField);
    l("fnAlertIconBar", h.fnAlertIconBar);
  }
  {
    const auto& h = GetQuoteScreenHooks();
    HookLister l{out, "QuoteScreenHooks"};
    l("fnGridLineType", h.fnGridLineType); l("fnShowDataUpdateBkClr", h.fnShowDataUpdateBkClr); l("fnPostTypedCommand", h.fnPostTypedCommand); l("fnAcceptSymbol", h.fnAcceptSymbol);
  }
  {
    const auto& h = GetKChartPaneHooks();
    HookLister l{out, "KChartPaneHooks"};
    l("fnSymbolMenu", h.fnSymbolMenu); l("fnLogPerformance", h.fnLogPerformance); l("fnPerfCounter", h.fnPerfCounter); l("fnPerfTicksPerMs", h.fnPerfTicksPerMs);
  }
  {
    const auto& h = GetQuoteSortHooks();
    HookLister l{out, "QuoteSortHooks"};
    l("fnSymbolMenu", h.fnSymbolMenu); l("fnAsk", h.fnAsk); l("fnRelatedSymbolIDs", h.fnRelatedSymbolIDs);
  }
  {
    const auto& h = GetQuoteListEditHooks();
    HookLister l{out, "QuoteListEditHooks"};
    l("fnTypedSymbol", h.fnTypedSymbol); l("fnAddToUserList", h.fnAddToUserList);
  }
  {
    const auto& h = GetAppListServices();
    HookLister l{out, "AppListServices"};
    l("programFolder", h.programFolder); l("isVersionNewer", h.isVersionNewer); l("showAppMessage", h.showAppMessage); l("openHelp", h.openHelp);
    l("appId", h.appId);
  }
  {
    const auto& h = GetCommStatusHooks();
    HookLister l{out, "CommStatusHooks"};
    l("isTradeLoginEdition", h.isTradeLoginEdition); l("tradeLastServer", h.tradeLastServer); l("currentServer", h.currentServer); l("veltSInfo", h.veltSInfo);
    l("loginInfo", h.loginInfo); l("frameSummary", h.frameSummary); l("isPullMode", h.isPullMode); l("localIpList", h.localIpList);
    l("hasFrameMgr", h.hasFrameMgr); l("lastQuoteSysStatus", h.lastQuoteSysStatus); l("changeServerGroup", h.changeServerGroup); l("showMessage", h.showMessage);
    l("runModal", h.runModal); l("runPing", h.runPing); l("runTraceRoute", h.runTraceRoute);
  }
  {
    const auto& h = CLoginChPanel::Hooks();
    HookLister l{out, "LoginChHooks"};
    l("frameAccount", h.frameAccount); l("framePassword", h.framePassword); l("setFrameAccount", h.setFrameAccount); l("clearFrameAccount", h.clearFrameAccount);
    l("openServicePage", h.openServicePage); l("serviceType", h.serviceType); l("setStatusText", h.setStatusText); l("showMessage", h.showMessage);
    l("userId", h.userId); l("loginInfo", h.loginInfo); l("verify", h.verify); l("changePwd", h.changePwd);
    l("answer", h.answer); l("release", h.release);
  }
  {
    const auto& h = CMgrAlert::GetServices();
    HookLister l{out, "MgrAlertServices"};
    l("appId", h.appId); l("dataSource1", h.dataSource1); l("dataSource2", h.dataSource2); l("getSymbol", h.getSymbol);
    l("paneManagerOf", h.paneManagerOf); l("dealKind", h.dealKind);
  }
  {
    const auto& h = CMgrBase::GetWindowSource();
    HookLister l{out, "MgrWindowSource"};
    l("frameMgr", h.frameMgr); l("firstMainFrame", h.firstMainFrame);
  }
  {
    const auto& h = CMgrKorr::GetServices();
    HookLister l{out, "MgrKorrServices"};
    l("productText", h.productText); l("settingsText", h.settingsText); l("secondProductText", h.secondProductText); l("appId", h.appId);
    l("registryRoot", h.registryRoot); l("isLoginDialogOpen", h.isLoginDialogOpen); l("runModal", h.runModal); l("showPopupLogout", h.showPopupLogout);
    l("onLoginStateChanged", h.onLoginStateChanged); l("loginErrorText", h.loginErrorText); l("ask", h.ask); l("tradeStockMgrWnd", h.tradeStockMgrWnd);
    l("orderRouting", h.orderRouting); l("setQuoteExchanges", h.setQuoteExchanges); l("findAppInfo", h.findAppInfo); l("instanceCount", h.instanceCount);
    l("clearPendingInstaller", h.clearPendingInstaller); l("installFolder", h.installFolder); l("showNotice", h.showNotice); l("openMessageDialog", h.openMessageDialog);
    l("isPopupOpen", h.isPopupOpen); l("closePopup", h.closePopup); l("showSysMsgPopup", h.showSysMsgPopup); l("openVersionDialog", h.openVersionDialog);
    l("showUpgradeNotice", h.showUpgradeNotice); l("upgradeContinue", h.upgradeContinue); l("runFollowUp", h.runFollowUp); l("bringToFront", h.bringToFront);
    l("runChangePassword", h.runChangePassword);
  }
  {
    const auto& h = CMgrMsg::GetServices();
    HookLister l{out, "MgrMsgServices"};
    l("getTSObject", h.getTSObject); l("findTradeService", h.findTradeService); l("specialRefSetting", h.specialRefSetting); l("connMsg", h.connMsg);
    l("dataMode", h.dataMode); l("httpKind", h.httpKind); l("getNotify", h.getNotify); l("readDynamicData", h.readDynamicData);
  }
  {
    const auto& h = CMgrOrlo::GetServices();
    HookLister l{out, "MgrOrloServices"};
    l("appId", h.appId); l("stockMgrWnd", h.stockMgrWnd); l("orloNotice", h.orloNotice); l("setFeeTaxSpec", h.setFeeTaxSpec);
  }
  {
    const auto& h = CMgrQuill::GetDialogs();
    HookLister l{out, "MgrQuillDialogs"};
    l("tradeLogin", h.tradeLogin); l("loginBranchCode", h.loginBranchCode); l("clearLoginAccounts", h.clearLoginAccounts); l("addLoginAccount", h.addLoginAccount);
    l("accountList", h.accountList); l("signCheck", h.signCheck); l("createCANotice", h.createCANotice); l("showCANotice", h.showCANotice);
    l("changePassword", h.changePassword); l("passwordAlert", h.passwordAlert); l("otherAccount", h.otherAccount); l("passwordPrompt", h.passwordPrompt);
  }
  {
    const auto& h = CMgrQuill::GetServices();
    HookLister l{out, "MgrQuillServices"};
    l("loadText", h.loadText); l("versionText", h.versionText); l("commandLine", h.commandLine); l("dataServerText", h.dataServerText);
    l("appId", h.appId); l("dataServers", h.dataServers); l("useMultiMarket", h.useMultiMarket); l("registryRoot", h.registryRoot);
    l("runModal", h.runModal); l("isLoginDialogOpen", h.isLoginDialogOpen); l("tradeConnNotice", h.tradeConnNotice); l("refreshAfterLogin", h.refreshAfterLogin);
    l("forcedUpdate", h.forcedUpdate); l("showPopupLogout", h.showPopupLogout); l("setMsgWebUrl", h.setMsgWebUrl); l("messageBox", h.messageBox);
    l("msgRegisterWnd", h.msgRegisterWnd); l("msgUnregisterWnd", h.msgUnregisterWnd); l("msgDoConnect", h.msgDoConnect); l("msgReLogin", h.msgReLogin);
    l("msgShowUID", h.msgShowUID); l("tradeStockMgrWnd", h.tradeStockMgrWnd); l("setQuoteRTVer", h.setQuoteRTVer); l("setQuoteExchPullFreq", h.setQuoteExchPullFreq);
    l("appInitFlag", h.appInitFlag); l("userDataFolder", h.userDataFolder); l("settingsByUser", h.settingsByUser); l("switchPathUser", h.switchPathUser);
  }
  {
    const auto& h = CMgrVelt::GetServices();
    HookLister l{out, "MgrVeltServices"};
    l("appId", h.appId); l("appVersion", h.appVersion); l("moduleFolder", h.moduleFolder); l("showConnState", h.showConnState);
    l("addNotification", h.addNotification); l("showPopupLogout", h.showPopupLogout); l("showMessage", h.showMessage); l("tradeStockMgrWnd", h.tradeStockMgrWnd);
    l("notifyDDE", h.notifyDDE); l("notifyAlert", h.notifyAlert); l("getDataMode", h.getDataMode); l("setDataMode", h.setDataMode);
    l("getHttpKind", h.getHttpKind); l("rtVersionSetting", h.rtVersionSetting); l("rtEcho", h.rtEcho); l("rtNoDelay", h.rtNoDelay);
    l("rtMonitor", h.rtMonitor); l("setWarningFields", h.setWarningFields); l("setNoticeWarning", h.setNoticeWarning); l("showWarningPopup", h.showWarningPopup);
    l("showMessagePopup", h.showMessagePopup); l("saveMessageRecords", h.saveMessageRecords);
  }
  {
    const auto& h = CStockMgr::GetHooks();
    HookLister l{out, "StockMgrHooks"};
    l("serverTime", h.serverTime); l("applyStoredColours", h.applyStoredColours); l("symbolAlertValue", h.symbolAlertValue); l("exchSymbolListChange", h.exchSymbolListChange);
    l("symbolTableChange", h.symbolTableChange); l("groupChange", h.groupChange); l("loginEnded", h.loginEnded); l("reloadExchangeAuth", h.reloadExchangeAuth);
    l("rebuildRecentItems", h.rebuildRecentItems); l("reloadSysParam", h.reloadSysParam); l("reloadPageNo", h.reloadPageNo); l("reloadDefXml", h.reloadDefXml);
    l("reloadConfigMaps", h.reloadConfigMaps); l("reloadAppInitState", h.reloadAppInitState); l("appId", h.appId); l("loginUserId", h.loginUserId);
    l("loadGroupAccount", h.loadGroupAccount); l("updateAccount", h.updateAccount); l("loadTradeSetting", h.loadTradeSetting); l("takeActiveTradeService", h.takeActiveTradeService);
    l("installFolder", h.installFolder); l("userDataFolder", h.userDataFolder); l("regionCode", h.regionCode); l("userDefaultExchanges", h.userDefaultExchanges);
    l("openRoutingCommand", h.openRoutingCommand); l("frameLoginStart", h.frameLoginStart); l("applyUserSysParams", h.applyUserSysParams); l("loadPageNo", h.loadPageNo);
  }
  {
    const auto& h = CMsgHistoryDlg::GetHooks();
    HookLister l{out, "MsgHistoryHooks"};
    l("tradeServiceName", h.tradeServiceName); l("httpHeaders", h.httpHeaders); l("openUrl", h.openUrl); l("defaultMoreUrl", h.defaultMoreUrl);
  }
  {
    const auto& h = GetTradeDialogServices();
    HookLister l{out, "TradeDialogServices"};
    l("tsObject", h.tsObject); l("findTSObject", h.findTSObject); l("signCheck", h.signCheck); l("isRequestRunning", h.isRequestRunning);
    l("abortRequest", h.abortRequest); l("changeTradePwd", h.changeTradePwd); l("tradeConnState", h.tradeConnState); l("isTradeLoginEdition", h.isTradeLoginEdition);
    l("reLogin", h.reLogin); l("serviceId", h.serviceId); l("userAccounts", h.userAccounts); l("hasCurrentUserAccount", h.hasCurrentUserAccount);
    l("createQuery", h.createQuery); l("tradePassword", h.tradePassword); l("tradeMethod", h.tradeMethod); l("storeReLogin", h.storeReLogin);
    l("passwordRules", h.passwordRules); l("showMessage", h.showMessage);
  }
  {
    const auto& h = GetTradeLoginServices();
    HookLister l{out, "TradeLoginServices"};
    l("handleConn", h.handleConn); l("handleOtherAccount", h.handleOtherAccount); l("connState", h.connState); l("setConnState", h.setConnState);
    l("logout", h.logout); l("lastError", h.lastError); l("clearLastError", h.clearLastError); l("lastLoginCode", h.lastLoginCode);
    l("lastLoginErr", h.lastLoginErr); l("abortPending", h.abortPending); l("serviceId", h.serviceId); l("findService", h.findService);
    l("tradeUserId", h.tradeUserId); l("setupAccount", h.setupAccount); l("setupCA", h.setupCA); l("loginUID", h.loginUID);
    l("setTradeSimType", h.setTradeSimType); l("loadLogo", h.loadLogo); l("webAddress", h.webAddress); l("runLoginModal", h.runLoginModal);
    l("showMessage", h.showMessage); l("showAppMessage", h.showAppMessage); l("bringToFront", h.bringToFront); l("getModeFlag", h.getModeFlag);
    l("setModeFlag", h.setModeFlag); l("broadcastToMainFrames", h.broadcastToMainFrames); l("mainFrame", h.mainFrame); l("switchTradeUser", h.switchTradeUser);
    l("runDataDownload", h.runDataDownload); l("defaultOnlinePwdUrl", h.defaultOnlinePwdUrl); l("createMessageWnd", h.createMessageWnd); l("showMessageWnd", h.showMessageWnd);
  }
  {
    const auto& h = GetUserPageServices();
    HookLister l{out, "UserPageServices"};
    l("appList", h.appList); l("upgradeInstall", h.upgradeInstall); l("showAppMessage", h.showAppMessage); l("versionCheck", h.versionCheck);
  }
  {
    const auto& h = GetModeDataHooks();
    HookLister l{out, "ModeDataHooks"};
    l("fnDefaultFontSize", h.fnDefaultFontSize); l("fnDefaultFaces", h.fnDefaultFaces); l("fnMainFrameDisplayMode", h.fnMainFrameDisplayMode); l("fnStockMgr", h.fnStockMgr);
  }
  {
    const auto& h = GetSettingsSheetHooks();
    HookLister l{out, "SettingsSheetHooks"};
    l("fnSaveDefaults", h.fnSaveDefaults); l("fnShowMessageId", h.fnShowMessageId);
  }
  {
    const auto& h = GetGridViewHooks();
    HookLister l{out, "GridViewHooks"};
    l("fnAddNotifyWnd", h.fnAddNotifyWnd); l("fnRemoveNotifyWnd", h.fnRemoveNotifyWnd); l("fnClearBarSymbolList", h.fnClearBarSymbolList); l("fnPostTypedCommand", h.fnPostTypedCommand);
    l("fnMainFrameTitle", h.fnMainFrameTitle); l("fnReadGroup", h.fnReadGroup); l("fnGroupListIDs", h.fnGroupListIDs); l("fnInfoRows", h.fnInfoRows);
    l("fnGetModules", h.fnGetModules); l("fnOrloServiceType", h.fnOrloServiceType); l("fnActiveTabId", h.fnActiveTabId); l("fnRememberedTabId", h.fnRememberedTabId);
    l("fnSendFrameCommand", h.fnSendFrameCommand);
  }
  {
    const auto& h = CTabBarWnd::GetHooks();
    HookLister l{out, "TabBarHooks"};
    l("fnModeFlag", h.fnModeFlag); l("fnActivePageLocked", h.fnActivePageLocked);
  }
  {
    const auto& h = GetPageFileDlgHooks();
    HookLister l{out, "PageFileDlgHooks"};
    l("fnMessage", h.fnMessage); l("fnRunPageNoList", h.fnRunPageNoList); l("fnSymbolListMgr", h.fnSymbolListMgr); l("fnPageNumbersChanged", h.fnPageNumbersChanged);
  }
  {
    const auto& h = CPageNoListDlg::Hooks();
    HookLister l{out, "PageNoListHooks"};
    l("fnChoosePage", h.fnChoosePage); l("fnAppMode", h.fnAppMode); l("fnNumbersChanged", h.fnNumbersChanged); l("fnShowTable", h.fnShowTable);
  }
  {
    const auto& h = GetPageModelHooks();
    HookLister l{out, "PageModelHooks"};
    l("fnIsPaneKindHidden", h.fnIsPaneKindHidden); l("fnShowMessageId", h.fnShowMessageId); l("fnShowMessageStr", h.fnShowMessageStr); l("fnSingleTab", h.fnSingleTab);
    l("fnCheckSanity", h.fnCheckSanity); l("fnSymbolListMgr", h.fnSymbolListMgr); l("fnTitleMgr", h.fnTitleMgr); l("fnAddUserSymbolList", h.fnAddUserSymbolList);
  }
  {
    const auto& h = CNavHistory::GetHooks();
    HookLister l{out, "NavHistoryHooks"};
    l("fnMakeTempFileName", h.fnMakeTempFileName); l("fnOpenPageDocument", h.fnOpenPageDocument);
  }
  {
    const auto& h = GetPageViewHooks();
    HookLister l{out, "PageViewHooks"};
    l("fnMainFrame", h.fnMainFrame); l("fnToolMgr", h.fnToolMgr); l("fnHideTradeBar", h.fnHideTradeBar); l("fnIsPreviewing", h.fnIsPreviewing);
    l("fnStopAutoTimer", h.fnStopAutoTimer); l("fnCloseTradeBar", h.fnCloseTradeBar); l("fnSetBarSymbolList", h.fnSetBarSymbolList);
  }
  {
    const auto& h = GetPaneFrameHooks();
    HookLister l{out, "PaneFrameHooks"};
    l("fnFullScreen2", h.fnFullScreen2); l("fnDisplayMode2", h.fnDisplayMode2); l("fnShowSync", h.fnShowSync); l("fnCanRotate", h.fnCanRotate);
    l("fnTradeBar", h.fnTradeBar); l("fnDefaultRecord", h.fnDefaultRecord); l("fnSelectList", h.fnSelectList); l("fnChildFrameState", h.fnChildFrameState);
    l("fnAsk", h.fnAsk); l("fnTabOrderDialog", h.fnTabOrderDialog); l("fnRotateDialog", h.fnRotateDialog); l("fnRenameDialog", h.fnRenameDialog);
    l("fnWizard", h.fnWizard);
  }
  {
    const auto& h = GetPaneHooks();
    HookLister l{out, "PaneHooks"};
    l("fnMainFrame", h.fnMainFrame); l("fnMainToolMgr", h.fnMainToolMgr); l("fnFrameModeFlag", h.fnFrameModeFlag); l("fnFrameMgrWnd", h.fnFrameMgrWnd);
    l("fnNotifyList", h.fnNotifyList); l("fnAppInit", h.fnAppInit); l("fnEditSystemPage", h.fnEditSystemPage); l("fnOpenTitledLink", h.fnOpenTitledLink);
    l("fnSetTypedCommand", h.fnSetTypedCommand); l("fnTrackMenu", h.fnTrackMenu); l("fnPaneFlagsDialog", h.fnPaneFlagsDialog);
    l("fnSymbolMenu", h.fnSymbolMenu); l("fnInputSymbol", h.fnInputSymbol);
  }
  if (pMgr) {
    const auto& h = pMgr->GetPopupProfile();
    HookLister l{out, "CFrameMgr::PopupProfile"};
    l("actReportAuto", h.actReportAuto); l("actReportWarn", h.actReportWarn); l("actReportStyle", h.actReportStyle);
    l("showPopup", h.showPopup); l("setSysMsgShown", h.setSysMsgShown); l("setSysMsgRead", h.setSysMsgRead);
  }
  ListSources(out);
  return out;
}

std::vector<CString> UnlistedUnsetHooks(const CFrameMgr* pMgr) {
  std::vector<CString> out;
  for (const CString& hook : UnsetHooks(pMgr))
    if (!*OwnerOf(hook)) out.push_back(hook);
  return out;
}

void LogUnsetHooks(const CFrameMgr* pMgr, LPCSTR lpszWhen) {
  CString names;
  for (const CString& hook : UnlistedUnsetHooks(pMgr)) names += (names.IsEmpty() ? "" : ", ") + hook;
  g_ZephLog(names.IsEmpty() ? 64 : 8)
      .Write("CzephApp - unset hooks outside the later owners' list %s: %s", lpszWhen,
             names.IsEmpty() ? "none" : (LPCSTR)names);
}

void WireLaterOwners(CFrameMgr* pMgr) {
  if (g_pAppConfigMaps) {
    auto h = g_pAppConfigMaps->GetServices();
    Answer(h.supportsUJKExch, "AppConfigServices.supportsUJKExch");
    Answer(h.getSymbolExtAttr, "AppConfigServices.getSymbolExtAttr");
    g_pAppConfigMaps->SetServices(std::move(h));
  }
  {
    auto h = GetSorrelMgr()->GetServices();
    Answer(h.tradeSetRcPatchInstance, "SorrelServices.tradeSetRcPatchInstance");
    Answer(h.framePrepare, "SorrelServices.framePrepare");
    Answer(h.frameLoginSequence, "SorrelServices.frameLoginSequence");
    Answer(h.setKorrConnState, "SorrelServices.setKorrConnState");
    Answer(h.veltServerOK, "SorrelServices.veltServerOK");
    Answer(h.setAlertFolders, "SorrelServices.setAlertFolders");
    GetSorrelMgr()->SetServices(std::move(h));
  }
  {
    auto& h = GetBookmarkOrganizerServices();
    Answer(h.pageFileExtension, "BookmarkOrganizerServices.pageFileExtension");
  }
  if (pMgr) {
    auto h = pMgr->GetHooks();
    Answer(h.sessionEndTime, "FrameMgrHooks.sessionEndTime");
    Answer(h.timeChanged, "FrameMgrHooks.timeChanged");
    Answer(h.isWebLoginDialog, "FrameMgrHooks.isWebLoginDialog");
    Answer(h.reloadTradeLogin, "FrameMgrHooks.reloadTradeLogin");
    Answer(h.frameShown, "FrameMgrHooks.frameShown");
    Answer(h.showTrayIcons, "FrameMgrHooks.showTrayIcons");
    Answer(h.alertMessages, "FrameMgrHooks.alertMessages");
    Answer(h.hideToasts, "FrameMgrHooks.hideToasts");
    Answer(h.refreshHotkeyMenus, "FrameMgrHooks.refreshHotkeyMenus");
    Answer(h.loginKind, "FrameMgrHooks.loginKind");
    pMgr->SetHooks(std::move(h));
  }
  {
    auto h = CMgrAlert::GetServices();
    Answer(h.dataSource1, "MgrAlertServices.dataSource1");
    Answer(h.dataSource2, "MgrAlertServices.dataSource2");
    CMgrAlert::SetServices(std::move(h));
  }
  {
    auto h = CMgrKorr::GetServices();
    Answer(h.openMessageDialog, "MgrKorrServices.openMessageDialog");
    CMgrKorr::SetServices(std::move(h));
  }
  {
    auto h = CMgrOrlo::GetServices();
    Answer(h.orloNotice, "MgrOrloServices.orloNotice");
    CMgrOrlo::SetServices(std::move(h));
  }
  {
    auto h = CMgrQuill::GetServices();
    Answer(h.loadText, "MgrQuillServices.loadText");
    CMgrQuill::SetServices(std::move(h));
  }
  {
    auto h = CStockMgr::GetHooks();
    Answer(h.serverTime, "StockMgrHooks.serverTime");
    Answer(h.symbolAlertValue, "StockMgrHooks.symbolAlertValue");
    Answer(h.exchSymbolListChange, "StockMgrHooks.exchSymbolListChange");
    Answer(h.symbolTableChange, "StockMgrHooks.symbolTableChange");
    Answer(h.groupChange, "StockMgrHooks.groupChange");
    Answer(h.reloadExchangeAuth, "StockMgrHooks.reloadExchangeAuth");
    Answer(h.rebuildRecentItems, "StockMgrHooks.rebuildRecentItems");
    Answer(h.loadGroupAccount, "StockMgrHooks.loadGroupAccount");
    Answer(h.updateAccount, "StockMgrHooks.updateAccount");
    Answer(h.takeActiveTradeService, "StockMgrHooks.takeActiveTradeService");
    Answer(h.openRoutingCommand, "StockMgrHooks.openRoutingCommand");
    CStockMgr::SetHooks(std::move(h));
  }
  {
    auto h = GetTradeLoginServices();
    Answer(h.getModeFlag, "TradeLoginServices.getModeFlag");
    Answer(h.setModeFlag, "TradeLoginServices.setModeFlag");
    Answer(h.runDataDownload, "TradeLoginServices.runDataDownload");
    SetTradeLoginServices(std::move(h));
  }
  {
    auto& h = GetPageFileDlgHooks();
    Answer(h.fnPageNumbersChanged, "PageFileDlgHooks.fnPageNumbersChanged");
  }
  {
    auto& h = GetPageViewHooks();
    Answer(h.fnSetBarSymbolList, "PageViewHooks.fnSetBarSymbolList");
  }
  {
    auto& h = GetPaneFrameHooks();
    Answer(h.fnTradeBar, "PaneFrameHooks.fnTradeBar");
    Answer(h.fnSelectList, "PaneFrameHooks.fnSelectList");
    Answer(h.fnChildFrameState, "PaneFrameHooks.fnChildFrameState");
  }
  {
    auto& h = GetPaneHooks();
    Answer(h.fnOpenTitledLink, "PaneHooks.fnOpenTitledLink");
  }
  {
    auto h = CMsgHistoryDlg::GetHooks();
    Answer(h.openUrl, "MsgHistoryHooks.openUrl");
    CMsgHistoryDlg::SetHooks(std::move(h));
  }
  if (!CbtnWnd::HasPrintPreviewSource()) {
    std::function<BOOL(CWnd*)> preview;
    Answer(preview, "CbtnWnd::SetPrintPreviewSource");
    CbtnWnd::SetPrintPreviewSource(std::move(preview));
  }
  // Unset, warning indicators show: so does the later owner's answer.
  if (!CWarnIndicator::HasAllowedSource()) {
    std::function<BOOL()> allowed;
    Answer(allowed, "CWarnIndicator::SetAllowedSource", TRUE);
    CWarnIndicator::SetAllowedSource(std::move(allowed));
  }
}
