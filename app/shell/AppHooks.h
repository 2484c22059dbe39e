#pragma once
// Where the application object reaches parts that other pieces of the shell and
// the maker's libraries own (component manager, paths, command line, crash
// handling, splash, fonts, thread pool, page store, registry configurations,
// the trading, compact-mode and spreadsheet libraries). The program wires each
// member to its owner; until then the default answers truthfully: a call that
// has nobody to do its work logs that and fails, and a phase of a component
// manager that holds no managers has nothing to run.
#include <afx.h>

#include <functional>

class CZephLog;
class CWnd;

struct AppHooks {
  // ---- early start-up (crash handling, resource package, trading library)
  std::function<BOOL()> installCrashFilter;
  std::function<BOOL(LPCSTR lpszRegion)> rcFileInit;
  std::function<BOOL(LPCSTR lpszFolder, LPCSTR lpszPrefix)> setCrashReportFolder;
  std::function<BOOL(CZephLog* pTradeLog)> initLogMgr;
  std::function<BOOL()> initTradeDll;
  std::function<BOOL(int nExecOrder)> setExecOrderType;
  std::function<BOOL()> oleInit;

  // ---- the component manager (command line, checks and phases)
  // 1 when an installer or maintenance command was handled (the process ends).
  std::function<int(CWnd* pFrameMgr)> processCommandLine;
  // TRUE when the command line held a login command and it ran.
  std::function<BOOL()> runLoginCommand;
  std::function<BOOL()> xmlComponentCheck;
  std::function<BOOL()> sorrelInitPre;
  std::function<BOOL(LPCSTR lpszText)> sorrelInitPos;
  std::function<BOOL()> sorrelPostInit;
  std::function<void(CWnd* pFrameMgr)> sorrelTerm;
  std::function<BOOL(int nClosing)> startSplash;
  std::function<void()> stopSplash;
  std::function<BOOL(LPCSTR lpszInstaller)> startPendingInstaller;

  // ---- outside libraries started and ended by the application
  std::function<BOOL()> initMiniLumo;
  std::function<void()> finiMiniLumo;
  std::function<BOOL(BOOL bTradeLoginEdition, int nFlag)> initExcelServer;
  std::function<void()> finiExcelServer;

  // ---- application settings (DoInitApp) and exit
  std::function<BOOL()> deleteTempPageStore;
  std::function<CString()> systemPageFolder;
  std::function<CString()> systemLayoutFolder;
  std::function<BOOL(LPCSTR lpszFolder)> buildFolders;
  std::function<BOOL()> openRegConfigs;
  std::function<BOOL(LPCSTR lpszSection, LPCSTR lpszEntry, int* pValue)> readUserRegInt;
  std::function<BOOL(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)> writeUserRegInt;
  std::function<BOOL()> fontMgrInit;
  std::function<void(LPCSTR lpszTextFace, LPCSTR lpszDigitFace)> fontMgrSetFaces;
  std::function<void()> fontMgrTerm;
  std::function<BOOL(int nMin, int nMax, int nQueue)> sizeThreadPool;
  std::function<BOOL()> saveRecentSymbols;
  std::function<BOOL()> setInternetOnline;

  // ---- application services (paths, configuration maps, page addresses, web)
  // The user sub-folder of the paths helper ("" without a logged-in user id).
  std::function<CString()> userId;
  std::function<CString()> userDataFolder;
  // The configured address of type 0 or 1 for a symbol (configuration maps).
  std::function<CString(int nType, LPCSTR lpszSymbol)> configuredSymbolUrl;
  // The scheme kind of an address (page addresses), -1 when it does not parse.
  std::function<int(LPCSTR lpszUrl)> urlSchemeKind;
  std::function<CString(LPCSTR lpszPath, int nKind)> buildUrl;
  std::function<CString(LPCSTR lpszHelpAddress)> buildHelpUrl;
  // The page store's copy of a page file: 1 found (pContent filled, may be empty), 0 failed
  // (pContent may hold the error text), -1 the store has no entry (read the file).
  std::function<int(LPCSTR lpszFile, CString* pContent)> pageStoreLoad;
  // The entitlement number an exchange maps to; FALSE when it does not map.
  std::function<BOOL(LPCSTR lpszExch, int* pNumber)> mapExchangeAuth;
  std::function<BOOL(LPCSTR lpszUrl, LPCSTR lpszName, LPCSTR lpszValue)> setCookie;
  std::function<BOOL(LPCSTR lpszUrl)> openExternalUrl;
  // The partner web host that "[MORROW.HTMLSERVER]" stands for (a setting of the installation).
  std::function<CString()> morrowHtmlServer;
};

// The program's one set; every member starts at its default.
AppHooks& GetAppHooks();
// Puts every member back to its default (tests).
void ResetAppHooks();
