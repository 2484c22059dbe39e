#include "AppHooks.h"

#include <shlwapi.h>

#include "ZephLog.h"

namespace {

// Lines go to the main log (a logger without a storage of its own).
void Missing(LPCSTR lpszWhat) {
  CZephLog log;
  log(8).Write("AppHooks - %s: not available in this build", lpszWhat);
}

// Creates every missing folder of a Windows path.
BOOL BuildFolderTree(LPCSTR lpszFolder) {
  CString path(lpszFolder);
  path.TrimRight('\\');
  if (path.IsEmpty()) return FALSE;
  for (int i = 0; i <= path.GetLength(); i++) {
    if (i < path.GetLength() && path[i] != '\\') continue;
    CString part = path.Left(i);
    if (part.GetLength() <= 2) continue;  // "Z:" or ""
    DWORD attr = GetFileAttributesA(part);
    if (attr != INVALID_FILE_ATTRIBUTES) {
      if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
      continue;
    }
    if (!CreateDirectoryA(part, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return FALSE;
  }
  return TRUE;
}

AppHooks MakeDefaults() {
  AppHooks h;
  h.installCrashFilter = [] { Missing("crash filter"); return FALSE; };
  h.rcFileInit = [](LPCSTR) { Missing("resource package"); return FALSE; };
  h.setCrashReportFolder = [](LPCSTR, LPCSTR) { Missing("crash report folder"); return FALSE; };
  h.initLogMgr = [](CZephLog*) { Missing("utility log manager"); return FALSE; };
  h.initTradeDll = [] { Missing("trading library"); return FALSE; };
  h.setExecOrderType = [](int) { Missing("trading connection library"); return FALSE; };
  h.oleInit = [] { Missing("OLE of the controls library"); return FALSE; };

  h.processCommandLine = [](CWnd*) {
    Missing("command-line commands");
    return 0;  // nothing was handled, start-up goes on
  };
  h.runLoginCommand = [] { return FALSE; };
  // The XML component is pugixml, linked into the program.
  h.xmlComponentCheck = [] { return TRUE; };
  // A component manager without managers: its phases have nothing to run.
  h.sorrelInitPre = [] {
    Missing("component manager (pre-initialisation has no managers)");
    return TRUE;
  };
  h.sorrelInitPos = [](LPCSTR) { return TRUE; };
  h.sorrelPostInit = [] { return TRUE; };
  h.sorrelTerm = [](CWnd*) {};
  h.startSplash = [](int) { Missing("splash"); return FALSE; };
  h.stopSplash = [] {};
  h.startPendingInstaller = [](LPCSTR lpszInstaller) {
    if (!lpszInstaller || !*lpszInstaller) return FALSE;
    Missing("installer start (the installer is kept)");
    return FALSE;
  };

  h.initMiniLumo = [] { Missing("compact mode"); return FALSE; };
  h.finiMiniLumo = [] {};
  h.initExcelServer = [](BOOL, int) { Missing("spreadsheet server"); return FALSE; };
  h.finiExcelServer = [] {};

  h.deleteTempPageStore = [] { Missing("page store"); return FALSE; };
  h.systemPageFolder = [] { return CString(); };
  h.systemLayoutFolder = [] { return CString(); };
  h.buildFolders = [](LPCSTR lpszFolder) { return BuildFolderTree(lpszFolder); };
  h.openRegConfigs = [] { Missing("registry configurations"); return FALSE; };
  h.readUserRegInt = [](LPCSTR, LPCSTR, int*) { return FALSE; };
  h.writeUserRegInt = [](LPCSTR, LPCSTR, int) { Missing("per-user registry configuration"); return FALSE; };
  h.fontMgrInit = [] { Missing("font manager"); return FALSE; };
  h.fontMgrSetFaces = [](LPCSTR, LPCSTR) {};
  h.fontMgrTerm = [] {};
  h.sizeThreadPool = [](int, int, int) { Missing("thread pool"); return FALSE; };
  h.saveRecentSymbols = [] { return FALSE; };
  h.setInternetOnline = [] { Missing("Internet layer"); return FALSE; };

  h.userId = [] { return CString(); };
  h.userDataFolder = [] { return CString(); };
  h.configuredSymbolUrl = [](int, LPCSTR) { return CString(); };
  h.urlSchemeKind = [](LPCSTR) { return -1; };
  h.buildUrl = [](LPCSTR, int) { return CString(); };
  h.buildHelpUrl = [](LPCSTR) { return CString(); };
  h.pageStoreLoad = [](LPCSTR, CString*) { return -1; };
  h.mapExchangeAuth = [](LPCSTR, int*) { return FALSE; };
  h.setCookie = [](LPCSTR, LPCSTR, LPCSTR) { Missing("cookies"); return FALSE; };
  h.openExternalUrl = [](LPCSTR) { Missing("external address opener"); return FALSE; };
  h.morrowHtmlServer = [] { return CString(); };
  return h;
}

}  // namespace

AppHooks& GetAppHooks() {
  static AppHooks hooks = MakeDefaults();
  return hooks;
}

void ResetAppHooks() { GetAppHooks() = MakeDefaults(); }
