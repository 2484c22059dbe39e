#include "AppWiring.h"

#include <afxwin.h>

#include <vector>

#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "AppPath.h"
#include "AppRegistryManager.h"
#include "BookmarkOrganizerDlg.h"
#include "BookmarkStore.h"
#include "CodeSignature.h"
#include "EmergingUnit.h"
#include "CrashHandler.h"
#include "FontMgr2.h"
#include "FrameMgr.h"
#include "NewsProviderSet.h"
#include "PageStore.h"
#include "PageUrl.h"
#include "QuoteCellHooks.h"
#include "SorrelMgr.h"
#include "StockMgr.h"
#include "ThreadPool.h"
#include "TradeSvcSettings.h"
#include "TradeUtil.h"
#include "zephApp.h"

namespace {

CzephApp* App() { return dynamic_cast<CzephApp*>(AfxGetApp()); }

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

}  // namespace

void WireAppHooks() {
  AppHooks& h = GetAppHooks();

  h.installCrashFilter = [] {
    InstallCrashFilter();
    return TRUE;
  };
  // The application hands the log folder below the install folder; the crash
  // folder and the dump prefix follow it.
  h.setCrashReportFolder = [](LPCSTR lpszFolder, LPCSTR lpszPrefix) {
    if (!lpszFolder || !*lpszFolder) return FALSE;
    CString folder(lpszFolder);
    if (folder.Right(1) != "\\") folder += "\\";
    SetCrashFolder(folder);
    if (lpszPrefix && *lpszPrefix) SetCrashFilePrefix(lpszPrefix);
    return TRUE;
  };

  // ---- the component manager: its checks, phases and splash
  h.xmlComponentCheck = [] { return GetSorrelMgr()->CheckComponent(); };
  h.sorrelInitPre = [] {
    CSorrelMgr* mgr = GetSorrelMgr();
    const BOOL ok = mgr->SorrelInitPre(AfxGetInstanceHandle());
    if (mgr->GetSplashThread()) g_ZephLog(64).Write("Sorrel: start-up splash thread started");
    return ok;
  };
  h.sorrelInitPos = [](LPCSTR lpszText) { return GetSorrelMgr()->InitPos(lpszText); };
  h.sorrelPostInit = [] {
    CSorrelMgr* mgr = GetSorrelMgr();
    const bool splash = mgr->GetSplashThread() != nullptr;
    const BOOL ok = mgr->SorrelInitPos();
    if (splash && !mgr->GetSplashThread()) g_ZephLog(64).Write("Sorrel: start-up splash stopped");
    return ok;
  };
  h.sorrelTerm = [](CWnd*) { GetSorrelMgr()->SorrelTerm(); };
  h.startSplash = [](int nClosing) {
    const BOOL ok = GetSorrelMgr()->StartSplash(nClosing != 0);
    if (ok) g_ZephLog(64).Write("Sorrel: %s splash thread started", nClosing ? "closing" : "start-up");
    return ok;
  };
  h.stopSplash = [] {
    if (GetSorrelMgr()->StopSplash()) g_ZephLog(64).Write("Sorrel: splash stopped");
  };
  // The image is the application's m_strPendingInstaller, which the manager reads.
  h.startPendingInstaller = [](LPCSTR lpszInstaller) {
    if (!lpszInstaller || !*lpszInstaller) return FALSE;
    return GetSorrelMgr()->RunPendingInstaller();
  };

  // ---- settings
  h.deleteTempPageStore = [] {
    CPageStore* store = GetPageStore();
    if (!store->DatabaseExists()) return TRUE;
    if (!store->DeleteDatabase()) {
      g_ZephLog(8).Write("CPageStore - %s of the last run cannot be deleted", (LPCSTR)store->GetDatabasePath());
      return FALSE;
    }
    g_ZephLog(64).Write("CPageStore - %s of the last run deleted", (LPCSTR)store->GetDatabasePath());
    return TRUE;
  };
  h.systemPageFolder = [] { return g_pAppPath->GetSystemPageFolder(); };
  h.systemLayoutFolder = [] { return g_pAppPath->GetSystemLayoutFolder(); };

  h.openRegConfigs = [] { return OpenAppRegConfigs(); };
  h.readUserRegInt = [](LPCSTR lpszSection, LPCSTR lpszEntry, int* pValue) {
    CRegConfigEx& cfg = GetUserRegConfig();
    if (!cfg.IsOpen() || !pValue) return FALSE;
    // Read twice with two defaults: a value that is there answers both alike.
    const int a = cfg.LoadInt(lpszSection, lpszEntry, 0);
    const int b = cfg.LoadInt(lpszSection, lpszEntry, 1);
    if (a != b) return FALSE;
    *pValue = a;
    return TRUE;
  };
  h.writeUserRegInt = [](LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    CRegConfigEx& cfg = GetUserRegConfig();
    return cfg.IsOpen() ? cfg.SaveInt(lpszSection, lpszEntry, nValue) : FALSE;
  };

  h.fontMgrInit = [] { return GetFontMgr2()->Init(); };
  h.fontMgrSetFaces = [](LPCSTR lpszTextFace, LPCSTR lpszDigitFace) {
    CFontMgr2* mgr = GetFontMgr2();
    if (lpszTextFace && *lpszTextFace) mgr->SetTextFace(lpszTextFace);
    if (lpszDigitFace && *lpszDigitFace) mgr->SetDigitFace(lpszDigitFace);
  };
  h.fontMgrTerm = [] { GetFontMgr2()->Term(); };

  h.sizeThreadPool = [](int nMin, int nMax, int nQueue) { return GetThreadPool()->SetThreadCount(nMin, nMax, nQueue); };

  // ---- application services
  h.userId = [] { return g_pAppPath->GetUserSubFolder(FALSE); };
  h.userDataFolder = [] { return g_pAppPath->GetUserDataFolder(); };
  // The symbol picks the address type only; the maps keep one address per type.
  h.configuredSymbolUrl = [](int nType, LPCSTR) {
    CString url;
    return g_pAppConfigMaps->GetConfigUrl(nType, url) ? url : CString();
  };
  h.urlSchemeKind = [](LPCSTR lpszUrl) {
    CPageUrl url;
    return url.Parse(lpszUrl) ? url.GetScheme() : -1;
  };
  h.buildUrl = [](LPCSTR lpszPath, int nKind) { return BuildUrl(nKind, lpszPath, ""); };
  h.buildHelpUrl = [](LPCSTR lpszHelpAddress) { return BuildHelpUrl(lpszHelpAddress, ""); };
  h.pageStoreLoad = LoadFromPageStore;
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
  // The pane records and the match-report reader/writer belong to the workspace and
  // the match-report pane, which are not in the program yet: def.xml and
  // MatchReport.xml then fail with a logged reason.
  g_pAppPath->SetServices(std::move(paths));

  AppConfigServices maps;
  maps.loadConfigDoc = [](CXmlDoc& doc) { return g_pAppPath->LoadAppConfigXml(doc); };
  maps.getSymbolTableMgr = []() -> const CSymbolTableMgr* {
    return g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  };
  // The page-number table, module maps, symbol page table and symbol attributes have no
  // owner in the program yet; the maps log the steps they skip.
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
    if (app && app->GetFrameMgr()) app->GetFrameMgr()->StartTimers();
  };
  sorrel.frameEndTimers = [] {
    CzephApp* app = App();
    if (app && app->GetFrameMgr()) app->GetFrameMgr()->EndTimers();
  };
  sorrel.messageBox = SorrelMessageBox;
  sorrel.isTradeLoginEdition = [] { return IsTradeLoginEdition(); };
  sorrel.getPendingInstaller = [] {
    CzephApp* app = App();
    return app ? app->m_strPendingInstaller : CString();
  };
  sorrel.strPublisherCertificate = GetPublisherCertificatePath();
  GetSorrelMgr()->SetServices(std::move(sorrel));
  // The connection managers (data, quote, trade, alert, DDE, message, routing, quote
  // automation) are not built yet: the phases run with an empty list.
  GetSorrelMgr()->SetComponents(SorrelComponents());

  SetUrlMacroFunction(UrlToMacros);
  WireBookmarkServices();
  WireTradeServices();
}

void WireTradeServices() {
  SetTradeSvcSettingsFolder([] { return g_pAppPath->GetUserDataFolder(); });
  CTradeUtil::SetExchangeInfoSource([](LPCSTR lpszTSID, int nExch, int nKey) {
    CTradeSvcSettings* settings = GetTradeSvcSettings(lpszTSID);
    return settings ? settings->GetExchangeInfo(nExch, nKey) : 0;
  });
  GetQuoteCellHooks().fnEmergingUnitText = GetEmergingUnitText;
}
