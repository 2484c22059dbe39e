#include "AppWiring.h"

#include <afxdisp.h>
#include <afxwin.h>

#include <zephStock.h>

#include <vector>

#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "AppPath.h"
#include "MatchReportModeData.h"
#include "AppRegistryManager.h"
#include "BookmarkOrganizerDlg.h"
#include "BookmarkStore.h"
#include "CodeSignature.h"
#include "ColorScheme.h"
#include "ColumnSetDlg.h"
#include "CrashHandler.h"
#include "ViewBasketKinds.h"
#include "MgrQuill.h"
#include "settings/MultiAccSetDlg.h"
#include "ExchAuthUtil.h"
#include "ExchangeAuth.h"
#include "FontMgr2.h"
#include "FrameMgr.h"
#include "miniLumoApp.h"
#include "KorrServerList.h"
#include "MainFrame.h"
#include "ModuleMap.h"
#include "OwnComServers.h"
#include "UrlDispatch.h"
#include "PageNoMap.h"
#include "ServiceWiring.h"
#include "NewsProviderSet.h"
#include "PageStore.h"
#include "PageUrl.h"
#include "PaneRecord.h"
#include "QuoteCellHooks.h"
#include "RecentSymbols.h"
#include "NetDiag.h"
#include "SorrelMgr.h"
#include "StockMgr.h"
#include "DealMgr.h"
#include "StockMgr2.h"
#include "SymbolComboBox.h"
#include "SymbolListChooser.h"
#include "SysParam.h"
#include "ThreadPool.h"
#include "TradeSvcSettings.h"
#include "TradeUtil.h"
#include "LoginState.h"
#include "ModalGuard.h"
#include "ResText.h"
#include "zephApp.h"
#include "ZephToolBar.h"
#include "ZephLogMgr.h"
#include "zephRcFile.h"
#include "zephUnData.h"
#include "ZephTitleMgr.h"
#include "TradeStartDlg.h"
#include "QueryViews.h"
#include "TradeViews.h"
#include "detail/ViewNabbDetailDlg.h"
#include "TradePaneTSID.h"
#include "HiddenPageLoader.h"
#include "MenuHandlers.h"
#include "MgrQuill.h"
#include "UserProfile.h"
#include "ReportPaneHooks.h"
#include "WebLoginQuery.h"
#include "WebTradeWnd.h"

namespace {

CzephApp* App() { return dynamic_cast<CzephApp*>(AfxGetApp()); }

// --- page model: def.xml reads and writes pane records in the all-kinds form
class CPaneRecordAccess : public IPaneRecordAccess {
 public:
  explicit CPaneRecordAccess(CPaneRecord* pRecord) : m_pRecord(pRecord) {}
  CPaneRecordAccess() : m_own(std::make_unique<CPaneRecord>()), m_pRecord(m_own.get()) {}
  BOOL Load(IAttrSet* pSet, int nVersion) override { return m_pRecord->LoadAllKinds(pSet, nVersion); }
  BOOL Save(IAttrSet* pSet, int nVersion) override { return m_pRecord->SaveAllKinds(pSet, nVersion); }
  BOOL HasModeDataOfKind(int nKind) override { return m_pRecord->GetModeDataOfKind(nKind) != nullptr; }
  BOOL AddModeDataOfKind(int nKind) override { return m_pRecord->AddModeDataOfKind(nKind) != nullptr; }
  void Reset() override { m_pRecord->ResetAllKinds(); }
  void Assign(IPaneRecordAccess& other) override {
    if (auto* p = dynamic_cast<CPaneRecordAccess*>(&other)) m_pRecord->CopySettings(*p->m_pRecord);
  }

 private:
  std::unique_ptr<CPaneRecord> m_own;
  CPaneRecord* m_pRecord;
};
// --- end page model

// Column 0 of each row of the quote cache's information table 6 (the symbol
// classes), in order; FALSE while the table has not arrived.
BOOL SymbolClassesFromCache(CStringArray& classes) {
  classes.RemoveAll();
  CPtrArray* rows = CStockKey::GetInfoArray(6);
  if (!rows) return FALSE;
  for (INT_PTR i = 0; i < rows->GetSize(); i++) {
    auto* row = static_cast<CStringArray*>(rows->GetAt(i));
    if (row && row->GetSize() > 0) classes.Add(row->GetAt(0));
  }
  return TRUE;
}

// What the quote colours, cell texts and cell painting read of the system
// parameters, the column sets, the symbol tables and the utility library's
// day-phase checks of quote fields 714 and 5.
void WireQuoteCellServices() {
  QuoteCellHooks& q = GetQuoteCellHooks();
  q.fnIsEOD = [](int nExch, int nState) { return CExchAuthUtil::IsEOD(nExch, nState); };
  q.fnIsDelay = [](int nExch, int nState) { return CExchAuthUtil::IsDelay(nExch, nState).first; };
  q.fnIsTWClose = [](int nExch, int nState) { return CExchAuthUtil::IsTWClose(nExch, nState); };
  q.fnIsInTradingTime = [](int nState) { return CExchAuthUtil::IsInTradingTime(nState); };
  q.fnTitleMgr = []() -> const CZephTitleMgr* { return GetProgramTitleMgr(); };
  CColumnSetDlg::SetTitleMgrSource([] { return GetProgramTitleMgr(); });
  q.fnSymbolTableMgr = []() -> const CSymbolTableMgr* {
    return g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  };
  // Without system parameters, the parameter's default (shown).
  q.fnShowSimQuote = []() -> BOOL { return g_pSysParam ? g_pSysParam->GetShowSimQuote() : TRUE; };
  q.fnResetFieldColorText = [] {
    if (!g_pSysParam) return;
    g_pSysParam->SetFieldColor("");
    g_pSysParam->SaveAndNotify();
  };
  SetShowSimQuoteSource([]() -> BOOL { return GetQuoteCellHooks().fnShowSimQuote(); });
  SetUserInfoValueSource([](LPCSTR lpszKey) -> CString { return App() ? App()->GetUserInfoValue(lpszKey) : CString(); });
}

// Page addresses go into page documents with the folder macros put back.
CString UrlToMacros(LPCSTR lpszUrl) {
  CzephApp* app = App();
  return app ? app->CollapseFolderMacros(lpszUrl) : CString(lpszUrl ? lpszUrl : "");
}

// The page store's copy of a page file (1 found, 0 failed with the error text, -1 no
// entry: read the file). A store that has not been made this run holds nothing, and
// is not made just to be asked.
int LoadFromPageStore(LPCSTR lpszFile, CString* pContent) {
  CPageStore* store = GetPageStore();
  if (!lpszFile || !*lpszFile || !store->DatabaseExists()) return -1;
  CMemFile file;
  CString error;
  if (!store->ReadFile(lpszFile, &file, &error)) {
    // The store says "no such row" only through its error text.
    if (error.Find("sqlcmd:") >= 0 || error.Find("table not exists") >= 0) return -1;
    if (pContent) *pContent = error;
    return 0;
  }
  const ULONGLONG size = file.GetLength();
  std::vector<char> bytes(static_cast<size_t>(size));
  file.SeekToBegin();
  if (size && file.Read(bytes.data(), static_cast<UINT>(size)) != size) {
    if (pContent) *pContent = "the stored page could not be read";
    return 0;
  }
  if (pContent) *pContent = CString(bytes.data(), static_cast<int>(bytes.size()));
  return 1;
}

// The component manager's message box: the frame manager owns it only on its own
// thread (the pre-initialisation worker must not disable a window of the waiting
// main thread).
int SorrelMessageBox(LPCSTR lpszText, UINT nFlags) {
  CzephApp* app = App();
  CWnd* owner = app ? app->GetFrameMgr() : nullptr;
  if (owner && (!owner->m_hWnd || ::GetWindowThreadProcessId(owner->m_hWnd, NULL) != ::GetCurrentThreadId()))
    owner = nullptr;
  return ShowMessageStr(owner, lpszText, nFlags);
}

// A configured menu entry as the bookmark organizer reads it.
void CopyMenuRecord(const CMenuItemData& from, CBookmarkMenuRecord& to) {
  to.strText = from.GetText();
  to.strUrl = from.GetUrl();
  to.strDesc = from.GetDesc();
  to.strExtParam = from.GetExtParam();
  to.bHasDesc = from.HasAttr("Desc");
  to.nExtType = from.GetExtType();
  to.arrChildren.clear();
  for (INT_PTR i = 0; i < from.GetChildCount(); i++) {
    if (const CMenuItemData* child = from.GetChild(i)) {
      to.arrChildren.emplace_back();
      CopyMenuRecord(*child, to.arrChildren.back());
    }
  }
}

// The bookmarks' folders and the organizer's sources.
void WireBookmarkServices() {
  BookmarkServices& b = GetBookmarkServices();
  b.userDataFolder = [] { return g_pAppPath->GetUserDataFolder(); };
  b.loadAppConfig = [](CXmlDoc& doc) { return g_pAppPath->LoadAppConfigXml(doc); };

  BookmarkOrganizerServices& o = GetBookmarkOrganizerServices();
  o.userPageFolder = [] { return g_pAppPath->GetUserPageFolder(); };
  // The page-file extension has no owner in the program yet: no pages are offered.
  o.pageFileUrl = [](LPCSTR lpszFile, CString& strUrl) {
    CzephApp* app = App();
    if (!app || !app->GetDocOriUrlFromFile(lpszFile, strUrl)) return FALSE;
    strUrl = app->ExpandUrlMacros(strUrl);
    return TRUE;
  };
  o.configuredMenu = [](int nIndex, CBookmarkMenuRecord& menu) {
    const CMenuItemList* list = g_pAppConfigMaps->GetTopMenu(nIndex);
    if (!list) return FALSE;
    CopyMenuRecord(*list, menu);
    return TRUE;
  };
  o.symbolListMgr = []() -> CZephSymbolListMgr* { return g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr; };
  o.newsProviders = [](CNewsProviderSet& set) { return set.LoadFromProxy(); };
}

// ---- the owners' wirings, one each

class CrashHandlingWiring : public ICrashHandling {
 public:
  BOOL InstallFilter() override {
    InstallCrashFilter();
    return TRUE;
  }
  // The application hands the log folder below the install folder; the crash
  // folder and the dump prefix follow it.
  BOOL SetReportFolder(LPCSTR lpszFolder, LPCSTR lpszPrefix) override {
    if (!lpszFolder || !*lpszFolder) return FALSE;
    CString folder(lpszFolder);
    if (folder.Right(1) != "\\") folder += "\\";
    SetCrashFolder(folder);
    if (lpszPrefix && *lpszPrefix) SetCrashFilePrefix(lpszPrefix);
    return TRUE;
  }
};

class ResourcePackageWiring : public IResourcePackage {
 public:
  BOOL Init(LPCSTR lpszRegion) override {
    // Until the login makes the user's database, pages come from the shipped package.
    if (auto* app = dynamic_cast<CzephApp*>(AfxGetApp())) zephRcSetShippedPackage(app->GetInstallFolder() + "\\zephCommon.dll");
    return zephRCFileInit(lpszRegion);
  }
};

class UtilityLogManagerWiring : public IUtilityLogManager {
 public:
  BOOL Init(CZephLog* pTradeLog) override { return CZephLogMgr::Init(pTradeLog); }
};

// The component manager: its checks, phases and splash.
class ComponentManagerWiring : public IComponentManager {
 public:
  BOOL XmlComponentCheck() override { return GetSorrelMgr()->CheckComponent(); }
  BOOL InitPre() override {
    CSorrelMgr* mgr = GetSorrelMgr();
    const BOOL ok = mgr->SorrelInitPre(AfxGetInstanceHandle());
    if (mgr->GetSplashThread()) g_ZephLog(64).Write("Sorrel: start-up splash thread started");
    return ok;
  }
  BOOL InitPos(LPCSTR lpszText) override { return GetSorrelMgr()->InitPos(lpszText); }
  BOOL PostInit() override {
    CSorrelMgr* mgr = GetSorrelMgr();
    const bool splash = mgr->GetSplashThread() != nullptr;
    const BOOL ok = mgr->SorrelInitPos();
    if (splash && !mgr->GetSplashThread()) g_ZephLog(64).Write("Sorrel: start-up splash stopped");
    return ok;
  }
  void Term(CWnd*) override { GetSorrelMgr()->SorrelTerm(); }
  BOOL StartSplash(int nClosing) override {
    const BOOL ok = GetSorrelMgr()->StartSplash(nClosing != 0);
    if (ok) g_ZephLog(64).Write("Sorrel: %s splash thread started", nClosing ? "closing" : "start-up");
    return ok;
  }
  void StopSplash() override {
    if (GetSorrelMgr()->StopSplash(FALSE)) g_ZephLog(64).Write("Sorrel: splash stopped");
  }
  void EndSplash() override { GetSorrelMgr()->StopSplash(TRUE); }
  // The image is the application's m_strPendingInstaller, which the manager reads.
  BOOL StartPendingInstaller(LPCSTR lpszInstaller) override {
    if (!lpszInstaller || !*lpszInstaller) return FALSE;
    return GetSorrelMgr()->RunPendingInstaller();
  }
};

class PageStoreWiring : public IPageStoreHooks {
 public:
  BOOL DeleteLastRun() override {
    CPageStore* store = GetPageStore();
    if (!store->DatabaseExists()) return TRUE;
    if (!store->DeleteDatabase()) {
      g_ZephLog(8).Write("CPageStore - %s of the last run cannot be deleted", (LPCSTR)store->GetDatabasePath());
      return FALSE;
    }
    g_ZephLog(64).Write("CPageStore - %s of the last run deleted", (LPCSTR)store->GetDatabasePath());
    return TRUE;
  }
  int Load(LPCSTR lpszFile, CString* pContent) override { return LoadFromPageStore(lpszFile, pContent); }
};

class AppFoldersWiring : public IAppFolders {
 public:
  CString SystemPageFolder() override { return g_pAppPath->GetSystemPageFolder(); }
  CString SystemLayoutFolder() override { return g_pAppPath->GetSystemLayoutFolder(); }
  BOOL BuildFolders(LPCSTR lpszFolder) override { return gfnBuildFolders(lpszFolder); }
  CString UserId() override { return g_pAppPath->GetUserSubFolder(FALSE); }
  CString UserDataFolder() override { return g_pAppPath->GetUserDataFolder(); }
};

class RegistryConfigsWiring : public IRegistryConfigs {
 public:
  BOOL Open() override { return OpenAppRegConfigs(); }
  BOOL ReadUserInt(LPCSTR lpszSection, LPCSTR lpszEntry, int* pValue) override {
    CRegConfigEx& cfg = GetUserRegConfig();
    if (!cfg.IsOpen() || !pValue) return FALSE;
    // Read twice with two defaults: a value that is there answers both alike.
    const int a = cfg.LoadInt(lpszSection, lpszEntry, 0);
    const int b = cfg.LoadInt(lpszSection, lpszEntry, 1);
    if (a != b) return FALSE;
    *pValue = a;
    return TRUE;
  }
  BOOL WriteUserInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) override {
    CRegConfigEx& cfg = GetUserRegConfig();
    return cfg.IsOpen() ? cfg.SaveInt(lpszSection, lpszEntry, nValue) : FALSE;
  }
};

class FontManagerWiring : public IFontManagerHooks {
 public:
  BOOL Init() override { return GetFontMgr2()->Init(); }
  void SetFaces(LPCSTR lpszTextFace, LPCSTR lpszDigitFace) override {
    CFontMgr2* mgr = GetFontMgr2();
    if (lpszTextFace && *lpszTextFace) mgr->SetTextFace(lpszTextFace);
    if (lpszDigitFace && *lpszDigitFace) mgr->SetDigitFace(lpszDigitFace);
  }
  void Term() override { GetFontMgr2()->Term(); }
};

class ThreadPoolWiring : public IThreadPoolHooks {
 public:
  BOOL Size(int nMin, int nMax, int nQueue) override { return GetThreadPool()->SetThreadCount(nMin, nMax, nQueue); }
  BOOL SizeAtFirstTask(int nMin, int nMax, int nQueue) override {
    GetThreadPool()->SetThreadCountAtFirstTask(nMin, nMax, nQueue);
    return TRUE;
  }
  BOOL StartSized() override { return GetThreadPool()->StartSized(); }
};

class RecentSymbolsWiring : public IRecentSymbolsHooks {
 public:
  // A list that was never made this run has nothing to write.
  BOOL Save() override {
    CRecentSymbols& list = GetRecentSymbols();
    if (!list.GetList()) return FALSE;
    list.Save();
    return TRUE;
  }
};

class ConfigMapsWiring : public IConfigMapsHooks {
 public:
  // The symbol picks the address type only; the maps keep one address per type.
  CString ConfiguredSymbolUrl(int nType, LPCSTR) override {
    CString url;
    return g_pAppConfigMaps->GetConfigUrl(nType, url) ? url : CString();
  }
};

class PageAddressesWiring : public IPageAddresses {
 public:
  int SchemeKind(LPCSTR lpszUrl) override {
    CPageUrl url;
    return url.Parse(lpszUrl) ? url.GetScheme() : -1;
  }
  CString BuildUrl(LPCSTR lpszPath, int nKind) override { return ::BuildUrl(nKind, lpszPath, ""); }
  CString BuildHelpUrl(LPCSTR lpszHelpAddress) override {
    CPageUrl url;
    return url.Parse(lpszHelpAddress) ? ::BuildHelpUrl(url.GetPath(), url.GetQuery()) : CString();
  }
};

// OLE for the main thread: the web browser and the other COM servers are made there.
class OleSupportWiring : public IOleSupport {
 public:
  BOOL Init() override {
    const BOOL ok = AfxOleInit();
    // A copied image loads its own components, not those of the folder it came from.
    if (auto* app = dynamic_cast<CzephApp*>(AfxGetApp())) RegisterOwnComServers(app->GetInstallFolder());
    return ok;
  }
};

class BrowserLaunchWiring : public IBrowserLaunch {
 public:
  // The main frame's separate-browser addresses ("ohttp", "ohttps").
  BOOL OpenExternalUrl(LPCSTR lpszUrl) override { return ::OpenExternalUrl(lpszUrl); }
};

// The trading library: it is part of the program, so its start-up step has
// nothing to load; the frame manager's start makes its deal manager and
// stock manager (under the manager's window) and its exit ends them. What
// is left at exit goes here.
class TradingLibraryWiring : public ITradingLibrary {
 public:
  BOOL InitTradeDll() override { return TRUE; }
  BOOL SetExecOrderType(int nExecOrder) override {
    m_nExecOrder = nExecOrder;
    return TRUE;
  }
  void FiniTradeDll() override {
    DealMgr()->Term();
    StockMgr()->Fini();
    if (StockMgr()->GetSafeHwnd()) StockMgr()->DestroyWindow();
  }

 private:
  int m_nExecOrder = 0;
};

// The compact-mode library (its window comes with the frame manager's window mode 1).
class CompactModeWiring : public ICompactMode {
 public:
  BOOL Init() override { return InitMiniLumo(); }
  void Fini() override { FiniMiniLumo(); }
};

}  // namespace

// Each owner whose subsystem is in the program replaces its null implementation
// here; spreadsheet server, Internet layer,
// exchange entitlement map and partner site stay on theirs until they land.
void WireAppHooks() {
  AppOwners& o = GetAppOwners();
  static CrashHandlingWiring crash;
  static ResourcePackageWiring resourcePackage;
  static UtilityLogManagerWiring logManager;
  static ComponentManagerWiring componentManager;
  static PageStoreWiring pageStore;
  static AppFoldersWiring folders;
  static RegistryConfigsWiring registry;
  static FontManagerWiring fonts;
  static ThreadPoolWiring threadPool;
  static RecentSymbolsWiring recentSymbols;
  static ConfigMapsWiring configMaps;
  static PageAddressesWiring pageAddresses;
  static BrowserLaunchWiring browser;
  static OleSupportWiring ole;
  static TradingLibraryWiring tradingLibrary;
  static CompactModeWiring compactMode;
  o.crash = &crash;
  o.resourcePackage = &resourcePackage;
  o.logManager = &logManager;
  o.componentManager = &componentManager;
  o.pageStore = &pageStore;
  o.folders = &folders;
  o.registry = &registry;
  o.fonts = &fonts;
  o.threadPool = &threadPool;
  o.recentSymbols = &recentSymbols;
  o.configMaps = &configMaps;
  o.pageAddresses = &pageAddresses;
  o.browser = &browser;
  o.ole = &ole;
  o.tradingLibrary = &tradingLibrary;
  o.compactMode = &compactMode;
  WireCommandLine();
}

void WireAppServices() {
  AppPathServices paths;
  paths.getRegion = [] {
    CzephApp* app = App();
    return app ? app->GetRegion() : CString();
  };
  paths.getRegionCaption = [] {
    CzephApp* app = App();
    return app ? app->GetRegionCaption() : CString();
  };
  // --- page model: the process-wide default pane record behind def.xml
  paths.newPaneRecord = [] { return std::unique_ptr<IPaneRecordAccess>(new CPaneRecordAccess); };
  paths.getDefaultPaneRecord = []() -> IPaneRecordAccess* {
    static CPaneRecordAccess access(&GetDefaultPaneRecord());
    return &access;
  };
  // --- end page model
  // MatchReport.xml: the accounts of the match report panes of system pages,
  // under the broker id of the order-routing login that saved them.
  paths.readMatchReport = [](CString& value, CStringArray& accounts, CAttrSetHelper& set) {
    return CMatchReportModeData::LoadMatchAccounts(g_pStockMgr, value, accounts, set);
  };
  paths.writeMatchReport = [](CStringArray& accounts, CAttrSetHelper& set) {
    return CMatchReportModeData::SaveMatchAccounts(g_pStockMgr, accounts, set);
  };
  g_pAppPath->SetServices(std::move(paths));

  AppConfigServices maps;
  maps.loadConfigDoc = [](CXmlDoc& doc) { return g_pAppPath->LoadAppConfigXml(doc); };
  maps.getSymbolTableMgr = []() -> const CSymbolTableMgr* {
    return g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  };
  // --- main frame: the built-in link lists (with their menu page numbers) and own addresses.
  InstallModuleMaps(maps);
  maps.resetPageNumbers = [] { g_PageNoMap.ClearDefaultPages(); };
  maps.registerPageNumber = [](int nCode, const CString& strModule, const CString& strDesc) {
    g_PageNoMap.SetDefaultPage(nCode, strModule, strDesc);
  };
  ModuleMapServices modules;
  modules.addDescription = [](const CString& strKey, const CString& strDesc) {
    g_pAppConfigMaps->SetPageDescription(strKey, strDesc);
  };
  modules.bindPageNumber = [](int nCode, const CString& strUrl, const CString& strDesc) {
    g_PageNoMap.SetDefaultPage(nCode, strUrl, strDesc);
  };
  modules.newsProviders = [](std::vector<std::pair<CString, CString>>& providers) -> BOOL {
    CNewsProviderSet set;
    if (!set.LoadFromProxy()) return FALSE;
    for (int i = 0; i < set.GetProviderCount(); i++) {
      NewsProviderRec rec{};
      if (!set.GetProvider(i, rec)) continue;
      CString id(rec.code, int(strnlen(rec.code, sizeof(rec.code)))), name(rec.name, int(strnlen(rec.name, sizeof(rec.name))));
      id.Trim();
      name.Trim();
      providers.emplace_back(id, name);
    }
    return TRUE;
  };
  SetModuleMapServices(std::move(modules));
  // The terminal's own addresses (page://, command://, module://) opened as web
  // addresses go to the main frame's one dispatch.
  CTradeUtil::SetOwnUrlHandler([](LPCSTR lpszUrl) -> BOOL {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->GetSafeHwnd() ? frame->OpenUrl(lpszUrl, 0) : FALSE;
  });
  // --- end module maps
  // The symbol page table and symbol attributes have no owner in the program yet;
  // the maps log the steps they skip.
  g_pAppConfigMaps->SetServices(std::move(maps));

  SorrelServices sorrel;
  sorrel.getIdentity = [] {
    SorrelIdentity id;
    if (CzephApp* app = App()) {
      id.strCompany = app->m_strCompany;
      id.strProduct = app->m_strProduct;
      id.strLongVersion = app->m_strVersion;
      id.strLanguage = app->m_strLang;
      id.strRegion = app->GetRegion();
    }
    id.strAppId = g_strAppId;
    return id;
  };
  sorrel.hasFrameMgr = [] {
    CzephApp* app = App();
    return app && app->GetFrameMgr() ? TRUE : FALSE;
  };
  sorrel.frameStartTimers = [] {
    CzephApp* app = App();
    if (app && app->GetFrameMgr()) app->GetFrameMgr()->StartServerClock();
  };
  sorrel.frameEndTimers = [] {
    CzephApp* app = App();
    if (app && app->GetFrameMgr()) app->GetFrameMgr()->StopServerClock();
  };
  sorrel.messageBox = SorrelMessageBox;
  sorrel.isTradeLoginEdition = [] { return IsTradeLoginEdition(); };
  // --- popups and tray: the trade-login edition starts once its services have their objects.
  sorrel.tradeLoginStart = [] { return RunTradeStartDialog() == CTradeStartDlg::kEndStarted; };
  sorrel.getPendingInstaller = [] {
    CzephApp* app = App();
    return app ? app->m_strPendingInstaller : CString();
  };
  sorrel.strPublisherCertificate = GetPublisherCertificatePath();
  sorrel.loadKorrServerList = LoadKorrServerList;
  sorrel.freeKorrServerList = [] { GetKorrServerList().Clear(); };
  sorrel.getProcessIdsByName = FindProcessIds;
  sorrel.setQuoteRegion = SetQuoteRegion;
  // The quote connection library has no server-ready call and the alert engine
  // is not in the program: the manager logs that it has nobody to tell.
  GetSorrelMgr()->SetServices(std::move(sorrel));
  WireServiceManagers();

  SetUrlMacroFunction(UrlToMacros);
  WireQuoteCellServices();
  WireBookmarkServices();
  WireTradeServices();
  WireQueryViews(static_cast<MainFrameFinder>([](CWnd* pWnd) -> CWnd* { return GetMainFrame(pWnd); }));
  RegisterTradeViews();
  WireOrderDetails();
  WireSymbolBoxServices();
  WireToolBarServices();
}

// The symbol boxes of the command bars: their main frame, its active pane's
// kind, whether typing opens the recent list, the user's exchanges and the
// searching list's "more" item.
void WireSymbolBoxServices() {
  SymbolBoxHooks& h = GetSymbolBoxHooks();
  h.fnMainFrame = [](CWnd* pWnd) -> CWnd* { return static_cast<CWnd*>(GetMainFrame(pWnd)); };
  h.fnActivePaneKind = [](CWnd* pFrame) { return GetActivePaneKind(dynamic_cast<CFrameWnd*>(pFrame)); };
  h.fnRemRecentSymbol = []() -> BOOL { return g_pSysParam ? g_pSysParam->m_bRemRecentSymbol : TRUE; };
  h.fnUserDefExch = [](CUIntArray& exch) {
    exch.RemoveAll();
    if (g_pSysParam) g_pSysParam->GetUserDefExch(exch);
  };
  h.fnSetMoreResults = [](CWnd* pWnd) {
    if (CMainFrame* pFrame = GetMainFrame(pWnd)) pFrame->m_bMoreResults = TRUE;
  };
}

// The program toolbars: the application mode (pane kind 14), the frame's
// command bars and the symbol-list selector of the symbol data services.
void WireToolBarServices() {
  ZephToolBarHooks& h = GetZephToolBarHooks();
  h.fnAppMode = [] {
    CzephApp* app = App();
    return app ? app->m_nPeloMode : -1;
  };
  h.fnCommandBars = [](CWnd* pWnd) -> CXTPCommandBars* {
    // A dialog's window leads to the main frame that owns it.
    HWND hOwner = pWnd && pWnd->m_hWnd ? ::GetAncestor(pWnd->m_hWnd, GA_ROOTOWNER) : NULL;
    CMainFrame* pFrame = hOwner ? GetMainFrame(CWnd::FromHandle(hOwner)) : nullptr;
    return pFrame ? pFrame->GetCommandBars() : nullptr;
  };
  h.fnCreateListSelector = []() -> IToolBarListSelector* { return new CSymbolListChooser; };
}

void WireTradeServices() {
  {
    // The report panes reach the main frame and the user profile through these.
    ReportPaneHooks& rp = GetReportPaneHooks();
    rp.fnMainFrame = [](CWnd* pWnd) -> CWnd* {
      if (CWnd* f = GetMainFrame(pWnd)) return f;
      // A docked bar's dialog: its parents or its owner lead to the frame.
      for (CWnd* w = pWnd; w && w->GetSafeHwnd(); w = w->GetParent() ? w->GetParent() : w->GetOwner())
        if (auto* f = dynamic_cast<CMainFrame*>(w)) return f;
      return nullptr;
    };
    rp.fnActiveTabId = [](CWnd* pFrame) { auto* f = dynamic_cast<CMainFrame*>(pFrame); return f ? f->GetActiveTabId() : 0; };
    rp.fnTradeReportModeData = [](CWnd* pFrame) -> CTradeReportModeData* {
      auto* f = dynamic_cast<CMainFrame*>(pFrame);
      return f ? f->GetTradeReportModeData() : nullptr;
    };
    rp.fnTradePaneMgr = [](CWnd* pFrame) -> CTradePaneMgr* {
      auto* f = dynamic_cast<CMainFrame*>(pFrame);
      return f ? f->GetTradePaneMgr() : nullptr;
    };
    rp.fnActReportAuto = [] { return g_UserProfile.GetActReportAuto(); };
    rp.fnLoginUserId = [] { return g_UserProfile.GetSetUserID(); };
    rp.fnLoginConnected = [] { return IsLoginConnected(); };
    rp.fnWebLoginText = [](int nText) {
      CzephApp* app = App();
      CFrameMgr* mgr = app ? app->GetFrameMgr() : nullptr;
      if (!mgr) return CString();
      return nText == 1 ? mgr->GetLaunchValues().strSecond : nText == 2 ? mgr->GetLaunchValues().strToken : CString();
    };
  }
  {
    // The web trade window's site opens for the logged-in user with the
    // same signed query the report pages take.
    WebTradeHooks& wt = GetWebTradeHooks();
    wt.fnLoginConnected = [] { return IsLoginConnected(); };
    wt.fnAppendLoginQuery = [](CString& strUrl) {
      const ReportPaneHooks& rp = GetReportPaneHooks();
      CString second = rp.fnWebLoginText(1), token = rp.fnWebLoginText(2);
      return AppendWebLoginQuery(strUrl, rp.fnLoginUserId(), second, token);
    };
  }
  // The further user ids of the account settings log in through the trading manager.
  CMultiAccSetDlg::SetFurtherLogin([](LPCSTR lpszTSID, LPCSTR lpszUID, LPCSTR lpszPassword, CWnd* pOwner, CString& strError) {
    CMgrQuill* quill = GetMgrQuill();
    if (quill && quill->LoginFurtherUID(lpszTSID, lpszUID, lpszPassword, pOwner)) return TRUE;
    strError = quill ? quill->GetLastErrorMsg() : CString();
    return FALSE;
  });
  // A window's active trade pane is its main frame's: the frame among its
  // parents and owners (a dialog's owner is the window that opened it).
  SetTradePaneMgrFinder([](CWnd* pWnd) -> CXTPDockingPaneManager* {
    for (CWnd* w = pWnd; w; w = w->GetParent())
      if (auto* frame = dynamic_cast<CMainFrame*>(w)) return frame->GetTradePaneMgr();
    return nullptr;
  });
  // The embedded browser window is the web browser's: a new instance per address.
  CTradeUtil::SetBrowserWindowOpener([](const CString& url, const CString& headers, const CString& title,
                                        const CString& frame) -> BOOL { return OpenUrlInBrowser(url, headers, title, frame); });
  // The trade menus' web handlers: the login's password, the active
  // service's certificate setting and each service's user id.
  MenuWebContext web;
  web.password = [] { return g_UserProfile.UpdateAndGetText4(); };
  web.caStatus = [] {
    int status = 0;
    CMgrQuill* quill = GetMgrQuill();
    return quill && quill->QueryCAStatus(nullptr, -1, &status) ? status : 0;
  };
  web.userIdNo = [](LPCSTR lpszTSID) {
    CMgrQuill* quill = GetMgrQuill();
    const int index = quill ? quill->FindTradeService(lpszTSID) : -1;
    return index >= 0 ? quill->GetTradeUID(index) : CString();
  };
  web.loginMethod = [] { return g_UserProfile.TradeMethod; };
  // The form filler's id number and its hidden page loader.
  web.loginUserId = [] { return g_UserProfile.GetSetUserID(); };
  web.makePageLoader = []() -> IHiddenPageLoader* { return new CHiddenPageLoader; };
  SetMenuWebContext(std::move(web));
  CTradeUtil::SetExchangeInfoSource([](LPCSTR lpszTSID, int nExch, int nKey) {
    CTradeSvcSettings* settings = GetTradeSvcSettings(lpszTSID);
    return settings ? settings->GetExchangeInfo(nExch, nKey) : 0;
  });
  GetQuoteCellHooks().fnEmergingUnitText = [](CStockAttr* pAttr) {
    CString unit;
    GetEmgStockTitleUnit(unit, pAttr);
    return unit;
  };
  CTradeUtil::SetOrloServiceTypeSource([] { return ::GetOrloServiceType(); });
  CTradeUtil::SetUserDefExchOrderSource([](CUIntArray& order) {
    order.RemoveAll();
    if (g_pSysParam) g_pSysParam->GetUserDefExchOrder(order);
  });
  // A section under the application's key; made only when it is to be written.
  CTradeUtil::SetProfileSectionOpener([](LPCSTR lpszSection, REGSAM sam) -> HKEY {
    CWinApp* app = AfxGetApp();
    if (!app || !lpszSection || !*lpszSection) return NULL;
    HKEY appKey = app->GetAppRegistryKey();
    if (!appKey) return NULL;
    HKEY key = NULL;
    const LONG r = (sam & KEY_SET_VALUE) ? ::RegCreateKeyExA(appKey, lpszSection, 0, NULL, 0, sam, NULL, &key, NULL)
                                         : ::RegOpenKeyExA(appKey, lpszSection, 0, sam, &key);
    ::RegCloseKey(appKey);
    return r == ERROR_SUCCESS ? key : HKEY(NULL);
  });
  // A refused dialog says so in the application's own message box.
  CModalGuard::SetMessageFunction([](CWnd* pParent, UINT nID) {
    ShowAppMessage(LoadText(nID), pParent, MB_OK | MB_ICONINFORMATION);
  });
}

CZephTitleMgr* GetProgramTitleMgr() {
  static CZephTitleMgr mgr;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    // Without the user's files the system sets and the field dictionary still answer.
    if (!mgr.Init(g_pAppPath->GetUserDataFolder()))
      g_ZephLog(16).Write("CZephTitleMgr - no column-set files in %s", (LPCSTR)g_pAppPath->GetUserDataFolder());
  }
  return &mgr;
}

void WireSysParam(CSysParam& param) {
  param.SetSymbolClassSource(SymbolClassesFromCache);
  param.SetTitleMgr(GetProgramTitleMgr());
  // Every colour-scheme reload reads the user's colours and symbol classes afresh.
  CColorScheme::SetColorTextSource([](CString& strSymbol, CString& strField) {
    if (!g_pSysParam) return;
    strSymbol = g_pSysParam->GetSymbolColor();
    strField = g_pSysParam->GetFieldColor();
  });
  CColorScheme::SetInfoIdSource(SymbolClassesFromCache);
  CColorScheme::SetSymbolTableSource([]() -> const CSymbolTableMgr* {
    return g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  });
}
