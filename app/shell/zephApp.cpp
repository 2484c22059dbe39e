#include "zephApp.h"

#include <shlwapi.h>

#include <atomic>
#include <cstring>

#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "AppPath.h"
#include "FontMgr2.h"
#include "FrameMgr.h"
#include "KorrProxy.h"
#include "MainFrame.h"
#include "MultiMonitor.h"
#include "PageCommand.h"
#include "PageNoMap.h"
#include "PageStore.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "ZephtReportCtrl.h"
#include "zdisplay/Backend.h"
#include "zephCommon.h"
#include "zwin/PaintHooks.h"

CString g_strAppId;
CZephLog g_ZephLog;
CZephLog g_TSLog;
CString g_strSettingTexts[17];

namespace {

const char kMutexPrefix[] = "E24078EE-475B-4031-B3AF-52DACD68BE42";
const UINT kIdsAppTitle = 57344;
const UINT kIdsDefaultRegion = 60108;
const UINT kIdsLang = 43800;
const UINT kIdsCnServerList = 44320;
const int kErrStartup = 35001;

// The frame manager's window for RequestClose; a close asked before it exists waits.
std::atomic<HWND> g_closeTarget{nullptr};
std::atomic<bool> g_closeAsked{false};

CString LoadText(UINT nID, HMODULE hModule = NULL) {
  char buf[1024] = {0};
  if (::LoadStringA(hModule ? hModule : AfxGetResourceHandle(), nID, buf, sizeof(buf)) <= 0) return CString();
  return buf;
}

CString ProfileString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault, LPCSTR lpszIni, int nSize = 1025) {
  CString value;
  ::GetPrivateProfileStringA(lpszSection, lpszKey, lpszDefault, value.GetBuffer(nSize), nSize, lpszIni);
  value.ReleaseBuffer();
  return value;
}

// One text of a version record's first translation.
class VersionRecord {
 public:
  BOOL Read(LPCSTR lpszFile) {
    DWORD handle = 0;
    DWORD size = ::GetFileVersionInfoSizeA(lpszFile, &handle);
    if (!size) return FALSE;
    m_data.assign(size, 0);
    if (!::GetFileVersionInfoA(lpszFile, 0, size, m_data.data())) return FALSE;
    struct Translation {
      WORD lang;
      WORD codePage;
    }* tr = nullptr;
    UINT len = 0;
    if (!::VerQueryValueA(m_data.data(), "\\VarFileInfo\\Translation", (LPVOID*)&tr, &len) || len < sizeof(*tr))
      return FALSE;
    m_base.Format("\\StringFileInfo\\%04x%04x\\", tr->lang, tr->codePage);
    return TRUE;
  }
  CString Get(LPCSTR lpszName) {
    LPSTR value = nullptr;
    UINT len = 0;
    if (!::VerQueryValueA(m_data.data(), m_base + lpszName, (LPVOID*)&value, &len) || !value) return CString();
    return value;
  }

 private:
  std::vector<char> m_data;
  CString m_base;
};

}  // namespace

CzephApp::CzephApp() {
  LARGE_INTEGER freq{};
  if (::QueryPerformanceFrequency(&freq) && freq.QuadPart >= 1000) m_nTicksPerMs = freq.QuadPart / 1000;
  char path[MAX_PATH] = {0};
  if (::GetModuleFileNameA(nullptr, path, MAX_PATH)) {
    ::PathRemoveFileSpecA(path);
    m_strInstallFolder = path;
  }
}

CzephApp::~CzephApp() {
  delete m_pPendingPage;
  if (m_hInstanceMutex) ::CloseHandle(m_hInstanceMutex);
  if (m_hRegion) {
    if (AfxGetResourceHandle() == m_hRegion) AfxSetResourceHandle(AfxGetInstanceHandle());
    ::FreeLibrary(m_hRegion);
  }
}

void CzephApp::SetInstallFolder(LPCSTR lpszFolder) {
  m_strInstallFolder = lpszFolder ? lpszFolder : "";
  m_strInstallFolder.TrimRight('\\');
}

void CzephApp::RequestClose() {
  g_closeAsked.store(true);
  if (HWND h = g_closeTarget.load()) ::PostMessageA(h, WM_CLOSE, 0, 0);
}

BOOL CzephApp::FailStart(int nExitCode) {
  m_nExitCode = nExitCode;
  return FALSE;
}

BOOL CzephApp::InitInstance() {
  AppHooks& h = GetAppHooks();
  // 1-2
  h.installCrashFilter();
  // The paths answer for this install folder from the component manager's first step on.
  g_pAppPath->SetInstallFolderPath(m_strInstallFolder);
  const CString ini = GetIniPath();
  m_nLang = ::GetPrivateProfileIntA("App", "Lang", 0, ini);
  m_strCnServerList = LoadText(kIdsCnServerList);
  // 3-5
  LoadRegionResources(m_nLang);
  h.rcFileInit(m_strRegion);
  h.setCrashReportFolder(m_strInstallFolder + "\\Log", "Zeph");
  // 6
  InitLog();

  // The display back end (zeph.ini App/Display or the environment) comes before any window.
  const CString display = ProfileString("App", "Display", "", ini, 64);
  zdisplay::Backend* backend = zdisplay::Select(display.IsEmpty() ? nullptr : (LPCSTR)display);
  if (!backend) {
    g_ZephLog(8).Write("CzephApp::InitInstance - no display back end (setting \"%s\")", (LPCSTR)display);
    return FailStart(1);
  }
  // 7
  LogSystemInfo();
  h.initTradeDll();
  g_ZephLog(64).Write("ZEPH App InitInstance");
  g_ZephLog(64).Write("CzephApp::InitInstance - display %s", backend->Name());
  // 8
  LoadVersionInfo("");
  CFrameMgr::SetAppId(g_strAppId);
  const CString title = LoadText(kIdsAppTitle);
  zephSetCaption(title);
  // 9
  ::SetLastError(0);
  m_hInstanceMutex = ::CreateMutexA(nullptr, FALSE, CString(kMutexPrefix) + g_strAppId);
  m_dwMutexError = ::GetLastError();
  // 10
  TakeArguments();
  // 11
  if (m_dwMutexError == ERROR_ALREADY_EXISTS) {
    if (m_strForwardCmd.IsEmpty()) {
      g_ZephLog(64).Write("ZEPH another instance running");
      CFrameMgr::BringRunningInstanceToFront();
    } else {
      CFrameMgr::SendRunningInstanceCommand(m_strForwardCmd);
    }
    return FailStart(0);
  }
  // 12
  if (!m_strForwardCmd.IsEmpty()) {
    CPageCommand command;
    if (ParsePageCommand(m_strForwardCmd, &command)) m_pPendingPage = new CPageCommand(command);
  }
  // 13
  h.oleInit();
  m_pFrameMgr = new CFrameMgr;
  FrameMgrHooks fh;
  fh.initPos = [](LPCSTR text) { return GetAppHooks().sorrelInitPos(text); };
  fh.term = [](CWnd* pMgr) { GetAppHooks().sorrelTerm(pMgr); };
  fh.startSplash = [](int nClosing) { return GetAppHooks().startSplash(nClosing); };
  fh.shellCommand = [this](LPCSTR command) { OnShellCommand(command); };
  fh.saveLastMonitor = [](int n) { GetAppHooks().writeUserRegInt("Settings", "LastMonitorOpened", n); };
  m_pFrameMgr->SetHooks(std::move(fh));
  m_pFrameMgr->SetTitle(title.IsEmpty() ? CString("peloWend") : title);
  m_pFrameMgr->SetVersionText(m_strAppName + " " + m_strFullVersion);
  if (!m_pFrameMgr->CreateMgr()) {
    g_ZephLog(8).Write("CzephApp::InitInstance - frame manager window not created");
    delete m_pFrameMgr;
    m_pFrameMgr = nullptr;
    return FailStart(1);
  }
  // 14
  if (h.processCommandLine(m_pFrameMgr) == 1) {
    g_ZephLog(64).Write("ZEPH Process Installer Command");
    return FailStart(0);
  }
  // 15
  RegisterAppList();
  SetAppRegistryKey("");
  // 16
  const BOOL xmlOk = h.xmlComponentCheck();
  if (!xmlOk || !h.sorrelInitPre()) {
    if (xmlOk) g_ZephLog(8).Write("Sorrel Init Pre Fail");
    h.sorrelTerm(m_pFrameMgr);
    delete m_pFrameMgr;
    m_pFrameMgr = nullptr;
    return FailStart(1);
  }
  // 17: control containment and 3-D controls need nothing here.
  // 18
  if (!DoInitApp()) {
    g_ZephLog(8).Write("DoInitApp Fail");
    zephShowErrMessage();
    return FailStart(1);
  }
  // 19-20
  ::SetPriorityClass(::GetCurrentProcess(), HIGH_PRIORITY_CLASS);
  if (!h.initMiniLumo()) g_ZephLog(8).Write("InitMiniLumo fail");
  // 21
  if (!m_pFrameMgr->Init(m_nAddAP)) {
    g_ZephLog(8).Write("Frame manager init fail");
    h.stopSplash();
    _zephSetErrCode(kErrStartup, 0, 0);
    zephShowErrMessage();
    return FailStart(1);
  }
  // 22
  m_pMainWnd = m_pFrameMgr;
  g_closeTarget.store(m_pFrameMgr->m_hWnd);
  // 23-24
  if (!h.initExcelServer(IsTradeLoginEdition(), 0)) g_ZephLog(8).Write("ExcelServer init fail");
  if (!h.sorrelPostInit()) {
    g_ZephLog(8).Write("Sorrel Init Pos Fail");
    return FailStart(1);
  }
  // 25-26
  LoadAppInitState();
  m_pFrameMgr->SetLastMonitor(m_nLastMonitorOpened);
  if (!m_pFrameMgr->CreateMainWindow(0, nullptr)) {
    g_ZephLog(8).Write("Frame manager create main window fail");
    return FailStart(1);
  }
  // 27
  m_pFrameMgr->FinishStart();
  SetInternetOnline();
  if (m_pPendingPage) {
    OpenPageCommand(*m_pPendingPage);
    delete m_pPendingPage;
    m_pPendingPage = nullptr;
  }
  // 28
  if (!h.runLoginCommand() && !KorrIsLogin()) KorrCall("", -1, 3, "");
  // 29
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
  g_ZephLog(64).Write("CzephApp::InitInstance - started");

  if (!m_strScreenshot.IsEmpty()) {
    CMainFrame* frame = m_pFrameMgr->GetMainFrameAt(0);
    ::RedrawWindow(frame->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!zwin::WriteWindowPng(frame->m_hWnd, m_strScreenshot)) {
      g_ZephLog(8).Write("CzephApp::InitInstance - screenshot not written: %s", (LPCSTR)m_strScreenshot);
      m_nExitCode = 1;
    }
    g_closeAsked.store(true);
  }
  // A close asked before the frame manager existed.
  if (g_closeAsked.load()) m_pFrameMgr->PostMessage(WM_CLOSE);
  return TRUE;
}

void CzephApp::TakeArguments() {
  g_ZephLog(64).Write("argc : %d", __argc);
  bool maskNext = false;
  for (int i = 0; i < __argc; i++) {
    const char* arg = __argv[i] ? __argv[i] : "";
    g_ZephLog(64).Write("argv[%d] : %s", i, maskNext ? "***" : arg);
    maskNext = (arg[0] == '/' || arg[0] == '-') && std::strcmp(arg + 1, ZEPH_LAUNCH_LOGIN_SWITCH) == 0;
  }
  m_strForwardCmd.Empty();
  for (int i = 1; i < __argc; i++) {
    const char* arg = __argv[i] ? __argv[i] : "";
    // This port's own development switch: a PNG of the first main window, then exit.
    if (std::strcmp(arg, "--screenshot") == 0 && i + 1 < __argc) {
      m_strScreenshot = __argv[++i];
      continue;
    }
    m_strForwardCmd += arg;
    m_strForwardCmd += ",";
  }
}

void CzephApp::OnShellCommand(LPCSTR lpszCommand) {
  CPageCommand command;
  if (ParsePageCommand(lpszCommand, &command)) OpenPageCommand(command);
}

// Every setting comes from zeph.ini: one there that cannot be read, or that
// holds no section, leaves them all at their defaults, and the log says so.
static void ReportSettingsFile(const CString& ini) {
  const DWORD attrs = ::GetFileAttributesA(ini);
  if (attrs == INVALID_FILE_ATTRIBUTES &&
      (::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND))
    return;  // none at all: the defaults, as planned
  char names[4];
  ::SetLastError(ERROR_SUCCESS);
  const DWORD n = ::GetPrivateProfileSectionNamesA(names, sizeof(names), ini);
  if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY) ||
      (n == 0 && ::GetLastError() == ERROR_FILE_NOT_FOUND)) {
    g_ZephLog(8).Write("CzephApp::InitLog - the settings file %s cannot be read; the defaults are used", (LPCSTR)ini);
  } else if (n == 0) {
    g_ZephLog(16).Write("CzephApp::InitLog - the settings file %s is empty; the defaults are used", (LPCSTR)ini);
  }
}

BOOL CzephApp::InitLog() {
  const CString ini = GetIniPath();
  m_nLogEncrypt = ::GetPrivateProfileIntA("Log", "LogEncrypt", 1, ini);
  m_nLogLevel = ::GetPrivateProfileIntA("Log", "LogLevel", 255, ini);
  m_nLogPeriod = ::GetPrivateProfileIntA("Log", "LogPeriod", 30, ini);
  const CString folder = m_strInstallFolder + "\\Log";
  BOOL ok = ZephLogInit(folder, 15, m_nLogLevel, m_nLogEncrypt == 1, m_nLogPeriod != 0, 7, 200, TRUE);
  g_ZephLog.storage(folder, "ZEPH", "Zeph", TRUE, FALSE);
  g_TSLog.storage(folder, "TS", "Zeph", TRUE, TRUE);
  GetAppHooks().initLogMgr(&g_TSLog);
  ReportSettingsFile(ini);
  return ok;
}

void CzephApp::ReadAppSettings() {
  const CString ini = GetIniPath();
  m_nCheckSanity = ::GetPrivateProfileIntA("App", "CheckSanity", 1, ini);
  m_nEditSystemPage = ::GetPrivateProfileIntA("App", "EditSystemPage", 0, ini);
  m_nRTVersion = ::GetPrivateProfileIntA("App", "RTVersion_WEND_R", -1, ini);
  m_nSystemTimeInterval = ::GetPrivateProfileIntA("App", "SystemTimeInterval", 200, ini);
  m_nExecOrder = ::GetPrivateProfileIntA("App", "ExecOrder", 0, ini);
  const int addAP = ::GetPrivateProfileIntA("App", "AddAP", 0, ini);
  m_nAddAP = addAP > 3 ? 4 : (addAP < 1 ? 0 : addAP);
  m_nConnMsg = ::GetPrivateProfileIntA("App", "ConnMsg", 1, ini);
  m_bLogPerformance = ::GetPrivateProfileIntA("App", "LogPerformance", 0, ini) != 0;
  m_nRTEcho = ::GetPrivateProfileIntA("RT", "Echo", 0, ini);
  m_nRTNoDelay = ::GetPrivateProfileIntA("RT", "NoDelay", 1, ini);
  m_strRTMonitor = ProfileString("RT", "Monitor", "", ini);
  m_strRTMonitor.TrimRight();
}

BOOL CzephApp::DoInitApp() {
  AppHooks& h = GetAppHooks();
  // 1
  if (m_strInstallFolder.IsEmpty() || ::GetFileAttributesA(m_strInstallFolder) == INVALID_FILE_ATTRIBUTES) {
    _zephSetErrCode(kErrStartup, 0, 0);
    return FALSE;
  }
  g_pAppPath->SetInstallFolderPath(m_strInstallFolder);
  // 2
  GetPageStore()->SetLocation(g_pAppPath->GetConfigFolder(), m_strRegion);
  h.deleteTempPageStore();
  // 3
  ReadAppSettings();
  CFontRef::SetLogPerformance(m_bLogPerformance);
  m_nStartFlagB = 0;
  m_nStartFlagA = 1;
  h.setExecOrderType(m_nExecOrder);
  // 4
  if (!g_MultiMonitor.Init()) {
    _zephSetErrCode(kErrStartup, 0, 0);
    return FALSE;
  }
  // 6
  try {
    if (!g_pStockMgr) {
      auto* mgr = new CStockMgr;
      if (!mgr->CreateMgr()) {
        delete mgr;
        throw CString("window");
      }
      g_pStockMgr = mgr;
    }
  } catch (...) {
    g_ZephLog(8).Write("CzephApp::DoInitApp - the stock manager cannot be created");
    _zephSetErrCode(kErrStartup, 0, 0);
    return FALSE;
  }
  // 7
  m_bRegConfigsOpen = h.openRegConfigs();
  // 8
  for (const CString& folder : {h.systemPageFolder(), h.systemLayoutFolder()})
    if (!folder.IsEmpty()) h.buildFolders(folder);
  // 9
  const CString dataFolder = h.userDataFolder();
  if (!dataFolder.IsEmpty()) g_PageNoMap.LoadFromFolder(dataFolder);
  // 10
  h.fontMgrInit();
  for (int i = 0; i < 17; i++) g_strSettingTexts[i] = LoadText(36001 + i);
  // 11
  if (!g_pSysParam) g_pSysParam = new CSysParam;
  CFontMgr2* fonts = GetFontMgr2();
  g_pSysParam->SetFontDefaults(fonts->GetTextFace(), fonts->GetMinFontSize(), fonts->GetMaxFontSize(),
                               fonts->GetDefaultFontSize());
  const CString caption = GetRegionCaption();
  if (!caption.IsEmpty()) g_pSysParam->SetXmlDeclaration(caption);
  g_pSysParam->SetRegistryKey(HKEY_CURRENT_USER,
                              "Software\\" + m_strCompany + "\\" + m_strProduct + "\\" + g_strAppId);
  fonts->SetDefaultFontSizeSource([] { return g_pSysParam ? g_pSysParam->m_nDefaultFont : 15; });
  if (!g_pSysParam->LoadFromFolder(m_strInstallFolder + "\\User\\Data")) g_pSysParam->SetDefaults();
  CString textFace, digitFace;
  g_pSysParam->GetFontFaces(textFace, digitFace);
  if (!textFace.IsEmpty() || !digitFace.IsEmpty()) h.fontMgrSetFaces(textFace, digitFace);
  // The menus and addresses of the configuration document, before the first main frame.
  if (g_pAppConfigMaps->Load())
    g_ZephLog(64).Write("CzephApp::DoInitApp - configuration maps loaded (%d top menus)",
                        g_pAppConfigMaps->GetTopMenuCount());
  else
    g_ZephLog(8).Write("CzephApp::DoInitApp - configuration maps not loaded");
  // 12
  int monitor = 0;
  if (h.readUserRegInt("Settings", "LastMonitorOpened", &monitor)) m_nLastMonitorOpened = monitor;
  // 13
  h.sizeThreadPool(1, 24, 1024);
  return TRUE;
}

void CzephApp::LoadRegionResources(int nLang) {
  const CString defaultCode = LoadText(kIdsDefaultRegion, AfxGetInstanceHandle());
  auto load = [this](LPCSTR name) { return ::LoadLibraryA(m_strInstallFolder + "\\" + name); };
  HMODULE lib = NULL;
  switch (nLang) {
    case 0:
      if (defaultCode == "CN" && (lib = load("zephVersionTWCN.dll")) != NULL) {
        ::SetThreadLocale(2052);
        m_strRegion = "CN";
      } else {
        if ((lib = load("zephVersion.dll")) != NULL) ::SetThreadLocale(1028);
        m_strRegion = "TW";
      }
      break;
    case 1:
      if ((lib = load("zephVersion.dll")) != NULL) ::SetThreadLocale(1028);
      m_strRegion = "TW";
      break;
    case 2:
      if ((lib = load("zephVersionTWCN.dll")) != NULL) {
        ::SetThreadLocale(2052);
        m_strRegion = "CN";
      } else {
        lib = load("zephVersion.dll");
        m_strRegion = "TW";
      }
      break;
    default:
      m_strRegion = defaultCode;
      break;
  }
  if (m_hRegion && m_hRegion != lib) ::FreeLibrary(m_hRegion);
  m_hRegion = lib;
  AfxSetResourceHandle(lib ? lib : AfxGetInstanceHandle());
}

BOOL CzephApp::LoadVersionInfo(LPCSTR lpszFile) {
  char path[MAX_PATH] = {0};
  if (lpszFile && *lpszFile) {
    lstrcpynA(path, lpszFile, MAX_PATH);
  } else if (!::GetModuleFileNameA(m_hRegion, path, MAX_PATH)) {
    return FALSE;
  }
  VersionRecord rec;
  if (!rec.Read(path)) {
    g_ZephLog(8).Write("CzephApp::LoadVersionInfo - no version record in %s", path);
    return FALSE;
  }
  g_strAppId = rec.Get("AppID");
  m_strCompany = rec.Get("CompanyName");
  m_strProduct = rec.Get("ProductName");
  m_strAppName = rec.Get("AppName");
  m_strExecutable = rec.Get("Executable");
  m_strCfgFile = rec.Get("CfgFile");
  m_strVersionExtra = rec.Get("Comments");
  m_strVersion = rec.Get("ZephVersion");
  m_strVersionShort = rec.Get("ZephVersionShort");
  m_strBuild = rec.Get("ZephBuild");
  m_strLang = rec.Get("ZephLang");
  m_strFullVersion = rec.Get("ZephFullVersion");
  SetTradeLoginEdition(rec.Get("TradeLoginEdition") == "1");
  const CString lang = LoadText(kIdsLang);
  if (!lang.IsEmpty() && lang.CompareNoCase(m_strLang) != 0) m_strLang = lang;
  for (int i = 0; i < 3; i++) m_strPageTexts[i] = LoadText(36031 + i);
  g_ZephLog(256).Write("ZEPH Version: %s %s %s", (LPCSTR)g_strAppId, (LPCSTR)m_strLang, (LPCSTR)m_strFullVersion);
  return TRUE;
}

void CzephApp::SetAppRegistryKey(LPCSTR lpszSubKey) {
  CString key;
  if (lpszSubKey && *lpszSubKey)
    key.Format("%s\\%s\\%s", (LPCSTR)m_strCompany, (LPCSTR)m_strProduct, lpszSubKey);
  else
    key.Format("%s\\%s", (LPCSTR)m_strCompany, (LPCSTR)m_strProduct);
  SetRegistryKey(key);
  free(const_cast<char*>(m_pszProfileName));
  m_pszProfileName = _strdup(g_strAppId);
}

BOOL CzephApp::LoadAppInitState() {
  int state = 0;
  if (!KorrGetAppInitState(&state)) return FALSE;
  m_bAppInitFlag = (state == 2 || state == 3) ? 1 : 0;
  return m_bAppInitFlag;
}

void CzephApp::LogSystemInfo() {
  auto readKey = [](LPCSTR path, LPCSTR name, DWORD size, CString* out) {
    HKEY key = NULL;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    std::vector<char> buf(size + 1, 0);
    DWORD type = 0, len = size;
    if (::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &len) == ERROR_SUCCESS &&
        type == REG_SZ)
      *out = buf.data();
    ::RegCloseKey(key);
    return true;
  };
  CString text, extra;
  if (readKey("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString", 128, &text))
    g_ZephLog(64).Write("CPU: %s", (LPCSTR)text);
  MEMORYSTATUSEX ms{};
  ms.dwLength = sizeof(ms);
  if (::GlobalMemoryStatusEx(&ms))
    g_ZephLog(64).Write("Total Physical Mem: %dMB", static_cast<int>(ms.ullTotalPhys / (1024 * 1024)));
  text.Empty();
  if (readKey("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductName", 256, &text)) {
    readKey("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "CSDVersion", 256, &extra);
    g_ZephLog(64).Write("OS Version: %s %s", (LPCSTR)text, (LPCSTR)extra);
  }
  text.Empty();
  if (readKey("SOFTWARE\\Microsoft\\Internet Explorer", "Version", 256, &text))
    g_ZephLog(64).Write("IE Version: %s", (LPCSTR)text);
  g_ZephLog(64).Write("Monitor Count: %d", ::GetSystemMetrics(SM_CMONITORS));
}

BOOL CzephApp::SetInternetOnline() { return GetAppHooks().setInternetOnline(); }

// The class library here keeps no printer defaults to change.
BOOL CzephApp::SetPrintOrientation(int nOrientation) {
  g_ZephLog(8).Write("CzephApp::SetPrintOrientation - no printer defaults (%d)", nOrientation);
  return FALSE;
}

BOOL CzephApp::IsQuoteApiEnabled() const { return ::GetPrivateProfileIntA("RT", "QuoteAPI", 0, GetIniPath()) != 0; }

BOOL CzephApp::OnIdle(LONG lCount) {
  BOOL more = CWinApp::OnIdle(lCount);
  if (m_pFrameMgr && lCount >= 1 && lCount <= 9)
    for (int i = 0; i < m_pFrameMgr->GetMainFrameCount(); i++)
      if (CMainFrame* p = m_pFrameMgr->GetMainFrameAt(i)) p->OnIdleUpdate(0);
  return more;
}

CWnd* CzephApp::GetMainWnd() { return m_pMainWndOverride ? m_pMainWndOverride : CWinApp::GetMainWnd(); }

int CzephApp::ExitInstance() {
  AppHooks& h = GetAppHooks();
  g_closeTarget.store(nullptr);
  // 1-5
  if (m_bRegConfigsOpen)
    h.writeUserRegInt("Setting", "ProcessPriority", static_cast<int>(::GetPriorityClass(::GetCurrentProcess())));
  h.saveRecentSymbols();
  h.fontMgrTerm();
  h.stopSplash();
  if (!m_strPendingInstaller.IsEmpty()) h.startPendingInstaller(m_strPendingInstaller);
  // The last line goes before the log library ends, or it would be dropped.
  g_ZephLog(256).Write("ZEPH App: ExitInstance");
  ZephLogFini();
  h.finiExcelServer();
  h.finiMiniLumo();

  int code = CWinApp::ExitInstance();
  if (m_nExitCode) code = m_nExitCode;
  // What start-up made: its windows are gone by now.
  delete m_pFrameMgr;
  m_pFrameMgr = nullptr;
  // The report grids' shared paint and image managers outlive every grid.
  ReleaseSharedReportObjects();
  delete g_pStockMgr;
  g_pStockMgr = nullptr;
  delete g_pSysParam;
  g_pSysParam = nullptr;
  return code;
}
