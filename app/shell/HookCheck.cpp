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
#include "ChartNewsList.h"
#include "TickNewsGrid.h"
#include "ColorScheme.h"
#include "ConnStatusDlg.h"
#include "DrawHelperHooks.h"
#include "EffectPaneWnd.h"
#include "FrameMgr.h"
#include "HelpPages.h"
#include "HookMembers.h"
#include "InspectorTool.h"
#include "KChartPaneWnd.h"
#include "FXTable.h"
#include "LinkGrid.h"
#include "LoginChannel.h"
#include "ReportHooks.h"
#include "LumoAppHost.h"
#include "MainFrame.h"
#include "MainStatusBar.h"
#include "MatchReportPaneWnd.h"
#include "MgrAlert.h"
#include "MgrBase.h"
#include "MgrDDE.h"
#include "MgrKorr.h"
#include "MgrMsg.h"
#include "MgrOrlo.h"
#include "MgrQuill.h"
#include "MgrVelt.h"
#include "MgrVeltQuote.h"
#include "ModalGuard.h"
#include "ModeData.h"
#include "ModuleMap.h"
#include "ZEVModeData.h"
#include "NavHistory.h"
#include "NewsNoticeBar.h"
#include "NullView.h"
#include "OrderReportReceiver.h"
#include "PageFileDlgs.h"
#include "PageNoList.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "QuoteCellHooks.h"
#include "SymbolListGrid.h"
#include "ReportPaneHooks.h"
#include "WebTradeWnd.h"
#include "OptionPaneWnd.h"
#include "QuotePaneWnd.h"
#include "SettingsSheet.h"
#include "SorrelMgr.h"
#include "StockMgr.h"
#include "SymbolComboBox.h"
#include "SysMsgHistory.h"
#include "TabBar.h"
#include "TAPerfClock.h"
#include "TickChartBuckets.h"
#include "TickChartWnd.h"
#include "TickChild.h"
#include "TradeDialogServices.h"
#include "ZEVPaneWnd.h"
#include "TradeLoginServices.h"
#include "TradePaneMgr.h"
#include "TradeUtilSources.h"
#include "UserAppPages.h"
#include "ViewTrade.h"
#include "WarnIndicator.h"
#include "ZephLog.h"
#include "ZephToolBar.h"

// Keeps account of the hook members and sources the program has not set, and gives some of them a
// default answer. One walk, ForEachHookStruct, visits the hook structs and hands them to an
// operation: CheckOp collects the names of unset members, AnswerOp fills those that the table
// kLater marks for an answer. The table's names, spelled "Struct.member" or "Class::Setter", join
// the two sides: they decide what is filled, what a log line gives as owner and what LogUnsetHooks
// leaves out. WireLaterOwners changes hook structs, while the listing functions only read them. A
// member filled by wiring counts as set in later checks, so it no longer appears in UnsetHooks.
extern CZephLog g_ZephLog;

namespace {

// An entry whose owner answers for it already (answer == false) keeps the
// caller's own behaviour: the caller logs or does without it.
struct LaterEntry {
  // The hook text must match, letter for letter, what CheckOp and ListSources build. An entry
  // spelled differently is not found, so its hook is neither answered nor kept out of the log.
  LaterOwner named;
  // True lets AnswerMembers fill the unset member with a function that logs once and returns an
  // empty value. That makes the std::function test as set, so a caller with its own fallback for
  // an unset hook would stop using it; such hooks carry false. A false entry still counts as
  // listed in UnlistedUnsetHooks.
  bool answer;
};

// The hooks whose owning subsystem has not landed, and the seams whose unset
// state is the built-in answer (tests replace them).
const LaterEntry kLater[] = {
    {{"AppConfigServices.supportsUJKExch", "symbol library: UJK exchanges"}, true},
    {{"AppConfigServices.getSymbolExtAttr", "symbol library: extended attributes"}, true},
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
    {{"FrameMgrHooks.quoteConnState", "built in: the quote manager's state"}, false},
    {{"FrameMgrHooks.refreshHotkeyMenus", "hotkey menus"}, true},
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
    {{"MgrKorrServices.runFollowUp", "login follow-up step (the session's first data)"}, false},
    {{"MgrMsgServices.readDynamicData", "built in: the message component"}, false},
    {{"MgrOrloServices.orloNotice", "order routing: notices"}, true},
    {{"MgrQuillServices.loadText", "message service: texts"}, true},
    {{"MgrVeltServices.moduleFolder", "built in: the program folder"}, false},
    {{"StockMgrHooks.exchSymbolListChange", "symbol lists: exchange changes"}, true},
    {{"StockMgrHooks.symbolTableChange", "symbol lists: exchange changes"}, true},
    {{"StockMgrHooks.groupChange", "server groups"}, true},
    {{"StockMgrHooks.loadGroupAccount", "trading library: group accounts"}, true},
    {{"StockMgrHooks.updateAccount", "trading library: group accounts"}, true},
    {{"StockMgrHooks.takeActiveTradeService", "trading library: group accounts"}, true},
    {{"StockMgrHooks.openRoutingCommand", "order routing: commands"}, true},
    {{"TradeLoginServices.runDataDownload", "trade login: data download"}, true},
    {{"PageFileDlgHooks.fnPageNumbersChanged", "page numbers"}, true},
    {{"PaneFrameHooks.fnTradeBar", "trade bar"}, true},
    {{"PaneFrameHooks.fnSelectList", "pane frames: list and split states"}, true},
    {{"PaneFrameHooks.fnChildFrameState", "pane frames: list and split states"}, true},
    {{"PaneFrameHooks.fnRenameDialog", "built in: the pane's rename dialog"}, false},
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

    // Seams whose unset state is the caller's own built-in way (tests set them).
    {{"CFrameMgr::ActReportHooks.formatText", "built in: the report's text as the broker wrote it"}, false},
    {{"CMainFrame::PageServices.openPageForTab", "built in: the frame's page template"}, false},
    {{"TickChildHooks.fnIsRealtime", "built in: the exchange entitlement map"}, false},
    {{"CPageViewWnd::CommandHooks.showLastError", "built in: the last error's message box"}, false},
    {{"CPageViewWnd::CommandHooks.fullPath", "built in: the path as given"}, false},
    {{"CPageViewWnd::CommandHooks.statusCommandEnabled", "built in: the commands are enabled"}, false},
    {{"CPageViewWnd::CommandHooks.organisePages", "built in: the name order dialog"}, false},
    {{"CPageViewWnd::CommandHooks.rotation", "built in: the page rotation dialog"}, false},
    {{"CPageViewWnd::CommandHooks.renamePage", "built in: the rename dialog"}, false},
    {{"CPageViewWnd::CommandHooks.linkPanes", "built in: the sync-group picker"}, false},
    {{"CPageViewWnd::CommandHooks.pasteChoice", "built in: the paste options dialog"}, false},
    {{"TickChartWorkerHooks.fnBeforeWork", "built in: nothing before a job"}, false},
    {{"ChartNewsHooks.createHeadlineList", "built in: the stock manager's news store"}, false},
    {{"ChartNewsHooks.providerSet", "built in: the stock manager's news store"}, false},
    {{"ChartNewsHooks.createStockNews", "built in: the stock manager's news store"}, false},
    {{"ChartNewsHooks.earliestStamp", "built in: the stock manager's news store"}, false},
    {{"ChartNewsHooks.latestStamp", "built in: the stock manager's news store"}, false},
};

// Covers the sources that are set through single setter functions and so are not reached by the
// struct walk. Names are appended to out, which is not cleared first. An unset shellUrl gives
// "CTradeUtil::SetShellUrlOpener", which the table lists; an unset exchangeInfo gives
// "CTradeUtil::SetExchangeInfoSource", which it does not, so that one reaches the log.
void ListSources(std::vector<CString>& out) {
  for (const char* name : CColorScheme::UnsetSources()) out.push_back(CString("CColorScheme::") + name);
  const tradeutil::Sources& t = tradeutil::TheSources();
  // Pairs each setter's name with whether its source is set now. The flags are taken when the
  // array is built, on every call, so the result follows later changes. A new member of the
  // sources has to be added here by hand to be reported.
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
  // These classes are asked only whether their source is set, so the reported name is written out
  // here and has to follow the setter if that is renamed.
  if (!CModalGuard::HasMessageFunction()) out.push_back("CModalGuard::SetMessageFunction");
  if (!CbtnWnd::HasPrintPreviewSource()) out.push_back("CbtnWnd::SetPrintPreviewSource");
  if (!CWarnIndicator::HasAllowedSource()) out.push_back("CWarnIndicator::SetAllowedSource");
}

// Returns the owner's text for an exact, case-sensitive match and an empty string for a hook that
// is not in the table, never NULL. UnlistedUnsetHooks relies on that: it reads the first character
// of the result without a NULL test.
const char* OwnerOf(const char* hook) {
  for (const LaterEntry& e : kLater)
    if (std::strcmp(e.named.hook, hook) == 0) return e.named.owner;
  return "";
}

// Logs once per process and hook.
void NoteLater(const char* hook) {
  // The mutex guards the set below, so that two threads calling the same hook for the first time
  // still produce one log line.
  static std::mutex lock;
  static std::set<std::string> noted;
  {
    // The guard's block ends before the log is written, so the lock is held for the lookup and
    // insertion but not during the output.
    std::lock_guard<std::mutex> guard(lock);
    // insert reports in second whether the text was new. The first call for a hook goes on to the
    // log; every later one returns here.
    if (!noted.insert(hook).second) return;
  }
  g_ZephLog(16).Write("%s - not available in this build (%s)", hook, OwnerOf(hook));
}

// Fills an empty hook and leaves one that is already set alone, so a real owner that was wired
// earlier keeps its place. The return and argument types are deduced from the std::function, which
// is why other kinds of member cannot be passed.
template <class R, class... A>
void Answer(std::function<R(A...)>& fn, const char* hook) {
  if (fn) return;
  // The lambda keeps the pointer, not a copy of the text, and may be called at any time later. The
  // name must therefore outlive the hook: AnswerMembers passes the table's own string and not the
  // CString it built for the search.
  fn = [hook](A...) -> R {
    NoteLater(hook);
    // R() is the value-initialised result: false for a bool, 0 for a number, a null pointer for a
    // pointer, an empty object for a class with a default constructor. A void hook has nothing to
    // return, so the statement is dropped at compile time.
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


// Like OwnerOf, but hands back the whole entry, since AnswerMembers needs the answer flag and the
// table's lasting copy of the name. Returns nullptr for a hook the table does not list.
const LaterEntry* FindLater(const CString& hook) {
  for (const LaterEntry& e : kLater)
    if (hook == e.named.hook) return &e;
  return nullptr;
}

// Lists the unset members of each struct it is handed.
struct CheckOp {
  // A reference to the caller's list, which must outlive the operation.
  std::vector<CString>& out;
  // Names of the structs the walk has accounted for, whether or not they had unset members.
  // UnsetHooks compares it with the declared structs afterwards.
  std::set<std::string> walked;
  template <class H>
  void View(const H& h) {
    const char* holder = ZephHooksName(&h);
    // Recorded before the members are looked at, so a struct whose members are all set still
    // counts as walked. Being a set, it holds the name once even when several main frames each
    // show a struct of that type.
    walked.insert(holder);
    ZephWalkHooks(h, [&](const char* member, bool set) {
      // A holder "StockMgrHooks" with an unset member "serverTime" gives
      // "StockMgrHooks.serverTime", the form used in the table. Nothing removes duplicates: two
      // main frames that lack the same member add the same name twice.
      if (!set) out.push_back(CString(holder) + "." + member);
    });
  }
  template <class H>
  void Ref(H& h) { View(h); }
  // The setter is ignored, so checking never writes a struct back to its owner.
  template <class H, class Set>
  void Copy(const H& h, Set&&) { View(h); }
  // A struct held by an object that does not exist yet (no main frame).
  template <class H>
  void None() { walked.insert(ZephHooksName(static_cast<const H*>(nullptr))); }
};

// Gives each member the later owners' list answers for its answer.
template <class H>
bool AnswerMembers(H& h) {
  // Becomes true only when a member was really filled. AnswerOp::Copy uses it to decide whether
  // the setter has to be called, so a second run over an already answered struct writes nothing
  // back.
  bool changed = false;
  const char* holder = ZephHooksName(&h);
  ZephEachHook(h, [&](const char* member, auto& fn) {
    // A hook struct may also have members that are not a std::function. Those are skipped at
    // compile time, because the call of Answer would not compile for them.
    if constexpr (zhooks::kIsStdFunction<std::decay_t<decltype(fn)>>) {
      if (fn) return;
      const LaterEntry* e = FindLater(CString(holder) + "." + member);
      // Both an unlisted hook and one listed with false stay unset. The first still shows up in
      // LogUnsetHooks, the second does not.
      if (!e || !e->answer) return;
      Answer(fn, e->named.hook);
      changed = true;
    }
  });
  return changed;
}

// The filling counterpart of CheckOp, with the same four functions so that one walk serves both.
// An entry marked true takes effect only if the walk passes its struct through Ref or Copy; View
// leaves it unset.
struct AnswerOp {
  template <class H>
  void View(const H&) {}  // the list answers only for structs the program can set again
  template <class H>
  void Ref(H& h) { AnswerMembers(h); }
  template <class H, class Set>
  void Copy(const H& h, Set&& set) {
    // The getter's struct arrives as const, so the answers go into a copy. The copy carries the
    // members that were already set along with the new ones, because the setter is handed a whole
    // struct.
    H copy = h;
    // With MgrAlertServices, whose dataSource1 and dataSource2 are both marked true, unset members
    // are filled and the setter is called once. The entries for MgrKorrServices are all marked
    // false, so nothing changes there and its setter is not called.
    if (AnswerMembers(copy)) set(std::move(copy));
  }
  template <class H>
  void None() {}
};

// Every hook struct the program holds, each once: by reference where its owner
// hands out one, through its getter and setter where the later owners' list
// answers some of its members, else as it is.
template <class Op>
void ForEachHookStruct(CFrameMgr* pMgr, Op& op) {
  // The configuration maps may not exist yet. The type is then passed to None, so that it is still
  // accounted for; the same pattern is used below for the paths, the frame manager and the report
  // receiver. The "template" keyword is needed because op's type depends on the template
  // parameter.
  if (g_pAppConfigMaps)
    op.Copy(g_pAppConfigMaps->GetServices(), [](AppConfigServices h) { g_pAppConfigMaps->SetServices(std::move(h)); });
  else
    op.template None<AppConfigServices>();
  if (g_pAppPath) op.View(g_pAppPath->GetServices());
  else op.template None<AppPathServices>();
  op.Ref(CMainStatusBar::Hooks());
  op.Copy(GetSorrelMgr()->GetServices(), [](SorrelServices h) { GetSorrelMgr()->SetServices(std::move(h)); });
  op.Ref(GetBookmarkOrganizerServices());
  op.Ref(GetBookmarkServices());
  op.Ref(GetDrawHelperHooks());
  op.Ref(GetQuoteCellHooks());
  op.Ref(GetReportPaneHooks());
  op.Ref(GetWebTradeHooks());
  op.Ref(GetSymbolBoxHooks());
  op.Ref(GetZephToolBarHooks());
  // pMgr may be null. The structs the frame manager holds are then only marked, while those that
  // do not depend on it are still walked.
  if (pMgr) {
    op.Copy(pMgr->GetHooks(), [pMgr](FrameMgrHooks h) { pMgr->SetHooks(std::move(h)); });
    op.View(pMgr->GetPopupProfile());
    op.View(pMgr->GetActReportHooks());
    // The manager can exist without its report window, so this pointer has its own test.
    if (const COrderReportReceiver* pReport = pMgr->GetOrderReportWnd()) op.View(pReport->GetHooks());
    else op.template None<OrderReportHooks>();
  } else {
    op.template None<FrameMgrHooks>();
    op.template None<CFrameMgr::PopupProfile>();
    op.template None<CFrameMgr::ActReportHooks>();
    op.template None<OrderReportHooks>();
  }
  // A main frame's own hooks, set per frame: each frame is checked.
  const int nFrames = pMgr ? pMgr->GetMainFrameCount() : 0;
  // With no manager nFrames is 0, so the loop body, which uses pMgr without a test, does not run.
  for (int i = 0; i < nFrames; ++i) {
    CMainFrame* pFrame = pMgr->GetMainFrameAt(i);
    op.View(pFrame->GetPageServices());
    op.View(pFrame->GetFrameLinks());
    op.View(pFrame->GetTradeMenuHooks());
    op.View(pFrame->GetTradePaneMgr()->GetTradeViewHooks());
  }
  // The loop has marked nothing in this case. These types must match the ones viewed in the loop,
  // or a struct added there would be reported as not checked whenever no frame is open.
  if (nFrames == 0) {
    op.template None<CMainFrame::PageServices>();
    op.template None<CMainFrame::FrameLinks>();
    op.template None<CMainFrame::TradeMenuHooks>();
    op.template None<CTradePaneMgr::TradeViewHooks>();
  }
  // From here on the structs come from free or static functions and are walked with or without a
  // manager. A struct newly declared with ZEPH_HOOKS needs a line in this function; until then
  // UnsetHooks names it as declared, not checked.
  op.Ref(GetHelpPageHooks());
  op.View(CLumoAppHost::GetHooks());
  op.Ref(GetNewsNoticeHooks());
  op.Ref(GetQuotePaneHooks());
  op.Ref(GetOptionPaneHooks());
  op.Ref(GetQuoteScreenHooks());
  op.Ref(GetKChartPaneHooks());
  op.Ref(GetQuoteSortHooks());
  op.Ref(GetQuoteListEditHooks());
  op.View(GetAppListServices());
  op.View(GetCommStatusHooks());
  op.Ref(CLoginChPanel::Hooks());
  op.Copy(CMgrAlert::GetServices(), [](MgrAlertServices h) { CMgrAlert::SetServices(std::move(h)); });
  op.View(CMgrBase::GetWindowSource());
  op.Copy(CMgrKorr::GetServices(), [](MgrKorrServices h) { CMgrKorr::SetServices(std::move(h)); });
  op.View(CMgrMsg::GetServices());
  op.Copy(CMgrOrlo::GetServices(), [](MgrOrloServices h) { CMgrOrlo::SetServices(std::move(h)); });
  op.View(CMgrQuill::GetDialogs());
  op.Copy(CMgrQuill::GetServices(), [](MgrQuillServices h) { CMgrQuill::SetServices(std::move(h)); });
  op.View(CMgrVelt::GetServices());
  op.View(CMgrDDE::GetServices());
  op.View(CMgrVeltQuote::GetServices());
  op.Copy(CStockMgr::GetHooks(), [](StockMgrHooks h) { CStockMgr::SetHooks(std::move(h)); });
  op.Copy(CMsgHistoryDlg::GetHooks(), [](MsgHistoryHooks h) { CMsgHistoryDlg::SetHooks(std::move(h)); });
  op.View(GetTradeDialogServices());
  op.Copy(GetTradeLoginServices(), [](TradeLoginServices h) { SetTradeLoginServices(std::move(h)); });
  op.View(GetUserPageServices());
  op.Ref(GetModeDataHooks());
  op.Ref(GetZEVModeDataHooks());
  op.Ref(GetSettingsSheetHooks());
  op.Ref(GetGridViewHooks());
  op.Ref(GetFXTableHooks());
  op.View(CTabBarWnd::GetHooks());
  op.Ref(GetPageFileDlgHooks());
  op.Ref(CPageNoListDlg::Hooks());
  op.Ref(GetPageModelHooks());
  op.View(CNavHistory::GetHooks());
  op.Ref(GetPageViewHooks());
  op.Ref(GetPaneFrameHooks());
  op.Ref(GetPaneHooks());
  op.View(GetModuleMapServices());
  op.View(CSysMsgLinkDlg::GetHooks());
  op.Ref(GetMatchReportPaneHooks());
  op.Ref(GetReportHooks());
  op.Ref(GetEffectPaneHooks());
  op.Ref(GetTickChildHooks());
  op.Ref(GetSymbolListGridHooks());
  op.Ref(GetZEVAlertTSCalls());
  op.Ref(CPageViewWnd::GetCommandHooks());
  op.Ref(CPageViewWnd::GetSymbolHooks());
  op.Ref(GetTradeViewHooks());
  op.Ref(GetInspectorToolHooks());
  op.Ref(GetTickChartWorkerHooks());
  op.Ref(GetTickChartHooks());
  op.Ref(GetTAPerfClock());
  op.Ref(GetChartNewsHooks());
  op.Ref(GetTickNewsHooks());
}

}  // namespace

// Gives the table without its answer flags, in table order, both kinds of entry included. The list
// is built on the first call and kept, so the returned reference stays valid between calls.
const std::vector<LaterOwner>& LaterOwners() {
  static const std::vector<LaterOwner> owners = [] {
    std::vector<LaterOwner> v;
    for (const LaterEntry& e : kLater) v.push_back(e.named);
    return v;
  }();
  return owners;
}

// Gathers unset members first, then declared structs the walk did not account for, then the single
// sources. With a null pMgr the manager's own structs add no names, so an empty result does not
// show that their hooks are set.
std::vector<CString> UnsetHooks(const CFrameMgr* pMgr) {
  std::vector<CString> out;
  CheckOp check{out, {}};
  // The walk takes a non-const manager for the sake of AnswerOp, which calls its setter. The
  // const_cast fits here because CheckOp ignores the setters it is given. The walk has to come
  // before the loop below, which reads the names it collected.
  ForEachHookStruct(const_cast<CFrameMgr*>(pMgr), check);
  // A struct declared with ZEPH_HOOKS that the walk above does not reach.
  for (const std::string& name : zhooks::Declared())
    if (!check.walked.count(name)) out.push_back(CString(name.c_str()) + ": declared, not checked");
  ListSources(out);
  return out;
}

// Keeps the names for which the table has no owner. The "declared, not checked" entries match no
// table name either, so they always pass through.
std::vector<CString> UnlistedUnsetHooks(const CFrameMgr* pMgr) {
  std::vector<CString> out;
  for (const CString& hook : UnsetHooks(pMgr))
    if (!*OwnerOf(hook)) out.push_back(hook);
  return out;
}

// Writes one line on every call, with "none" when nothing is left to report; lpszWhen is put into
// the text to tell the calls apart.
void LogUnsetHooks(const CFrameMgr* pMgr, LPCSTR lpszWhen) {
  CString names;
  // The separator is added only once there is a name before it: two hooks give "A.x, B.y", with no
  // comma at either end.
  for (const CString& hook : UnlistedUnsetHooks(pMgr)) names += (names.IsEmpty() ? "" : ", ") + hook;
  g_ZephLog(names.IsEmpty() ? 64 : 8)
      .Write("CzephApp - unset hooks outside the later owners' list %s: %s", lpszWhen,
             names.IsEmpty() ? "none" : (LPCSTR)names);
}

// Fills only hooks that are unset at the time of the call. With a null pMgr, or before the
// configuration maps exist, the structs they hold are passed over; a later call can reach them and
// leaves what is already set unchanged.
void WireLaterOwners(CFrameMgr* pMgr) {
  AnswerOp answer;
  ForEachHookStruct(pMgr, answer);
}
