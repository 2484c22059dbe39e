#include "AppWiring.h"

#include "AppHooks.h"
#include "AppRegistryManager.h"
#include "CrashHandler.h"
#include "FontMgr2.h"
#include "ThreadPool.h"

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
}
