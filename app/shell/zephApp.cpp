#include "zephApp.h"

#include "HookCheck.h"
#include "CommLog.h"

#include <afxdlgs.h>
#include <shlwapi.h>

#include <atomic>
#include <cstring>
#include <system_error>

#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "AppPath.h"
#include "AppRegistryManager.h"
#include "AppWiring.h"
#include "ServiceWiring.h"
#include "FontMgr2.h"
#include "FrameMgr.h"
#include "HttpDownloadThread.h"
#include "DealMgr.h"
#include "KorrProxy.h"
#include "MainFrame.h"
#include "MgrQuill.h"
#include "MultiMonitor.h"
#include "ShellCmd.h"
#include "ShellCmdAction.h"
#include "PageNoMap.h"
#include "PageStore.h"
#include "QuillSim.h"
#include "SorrelCommandLineInfo.h"
#include "StockMgr.h"
#include "SysParam.h"
#include "UserProfile.h"
#include "XmlUtil.h"
#include "ZephtReportCtrl.h"
#include "zdisplay/Backend.h"
#include "zdisplay/Desktop.h"
#include "zephCommon.h"
#include "simweb/WebServer.h"
#include "zephSymbolSim.h"
#include "zwin/FontPrepare.h"
#include "zwin/PaintHooks.h"
#include "zwin/Utf8.h"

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
// A close was posted to the frame manager and its close has not begun yet.
std::atomic<bool> g_closePending{false};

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

// The glyphs the last start shaped up to its first frame's draw, by face
// (zwin::TakeRecordedGlyphs): the font preparer loads them beside the start.
// A cache: a file that cannot be read is no record, one that cannot be
// written is left as it was.
CString StartGlyphsPath() { return g_pAppPath->GetConfigFolder() + "\\StartGlyphs.txt"; }

std::string ReadStartGlyphs() {
  std::string text;
  HANDLE h = ::CreateFileA(StartGlyphsPath(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return text;
  constexpr DWORD kLimit = 256 * 1024;  // a record is a few kilobytes
  text.resize(kLimit);
  DWORD got = 0;
  if (!::ReadFile(h, text.data(), kLimit, &got, nullptr)) got = 0;
  ::CloseHandle(h);
  text.resize(got);
  return text;
}

void WriteStartGlyphs(const std::string& text) {
  const CString path = StartGlyphsPath(), part = path + ".new";
  HANDLE h = ::CreateFileA(part, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD put = 0;
  const BOOL ok = ::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &put, nullptr) && put == text.size();
  ::CloseHandle(h);
  // Whole or not at all: the next start reads either record.
  if (!ok || !::MoveFileExA(part, path, MOVEFILE_REPLACE_EXISTING)) ::DeleteFileA(part);
}

// The fonts the start makes, in the order they are first asked for: the
// region's text face as the font manager lists it, then at the bars',
// splash's, menus', grids' and pages' sizes, the system's caption and menu
// face and the stock system font. Texts: per font, the characters drawn in
// it alone (the bars' in the second).
std::vector<LOGFONTA> StartFonts(std::vector<std::string>& texts) {
  const CString textFace = LoadText(36021);
  texts.clear();
  if (!textFace.IsEmpty()) texts = {std::string(), CMainFrame::BarCharacters().GetString()};
  struct Font {
    LPCSTR face;
    LONG height, weight;
    BYTE charSet, pitch;
    BYTE quality = DEFAULT_QUALITY;
  };
  const Font kFonts[] = {
      {textFace, -16, FW_NORMAL, ANSI_CHARSET, 0},
      {textFace, -12, FW_NORMAL, CHINESEBIG5_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {textFace, -16, FW_NORMAL, CHINESEBIG5_CHARSET, 0},
      {textFace, -12, FW_BOLD, CHINESEBIG5_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {textFace, -12, FW_MEDIUM, CHINESEBIG5_CHARSET, VARIABLE_PITCH | FF_SWISS, ANTIALIASED_QUALITY},
      {"Tahoma", -12, FW_NORMAL, DEFAULT_CHARSET, 0},
      {"System", 16, FW_BOLD, CHINESEBIG5_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {textFace, -12, FW_NORMAL, DEFAULT_CHARSET, 0},
      {textFace, -16, FW_NORMAL, CHINESEBIG5_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {textFace, -16, FW_BOLD, CHINESEBIG5_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {textFace, -12, FW_BOLD, DEFAULT_CHARSET, 0},
      {"Tahoma", -12, FW_BOLD, DEFAULT_CHARSET, 0},
      {textFace, -16, FW_NORMAL, DEFAULT_CHARSET, 0},
      {textFace, -15, FW_NORMAL, DEFAULT_CHARSET, 0},
      {textFace, -13, FW_NORMAL, DEFAULT_CHARSET, 0},
      {textFace, -10, FW_NORMAL, DEFAULT_CHARSET, 0},
      {textFace, -20, FW_BOLD, DEFAULT_CHARSET, 0},
      {textFace, -32, FW_BOLD, DEFAULT_CHARSET, 0},
  };
  std::vector<LOGFONTA> fonts;
  for (const Font& f : kFonts) {
    if (!*f.face) continue;
    fonts.push_back(zwin::Logfont(f.face, f.height, f.weight, f.charSet, f.pitch));
    fonts.back().lfQuality = f.quality;
  }
  return fonts;
}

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
  if (HWND h = g_closeTarget.load()) {
    g_closePending.store(true);
    ::PostMessageA(h, WM_CLOSE, 0, 0);
    // A desktop dialog (file, folder, print) runs the toolkit's own loop,
    // which takes no posted message: it ends as cancelled first. The display
    // is up once the frame manager's window is.
    zdisplay::EndDesktopDialogs(zdisplay::Current());
  }
}

// A close that was asked for is taken before the next queued message: on a
// loaded machine the quote notifications queued ahead of it can take longer to
// handle than they take to come, and a close behind them would wait without
// end. Modal loops pump here too, as they would take the posted close.
BOOL CzephApp::PumpMessage() {
  if (g_closePending.load()) {
    if (!m_pFrameMgr || !::IsWindow(m_pFrameMgr->m_hWnd) || m_pFrameMgr->IsClosing())
      g_closePending.store(false);
    else
      m_pFrameMgr->SendMessage(WM_CLOSE);  // again after a dialog it ends first
  }
  return CWinApp::PumpMessage();
}

void CzephApp::SaveStartGlyphs() {
  const std::string recorded = zwin::TakeRecordedGlyphs();
  if (!recorded.empty() && recorded != m_strStartGlyphs) WriteStartGlyphs(recorded);
  m_strStartGlyphs.clear();
}

BOOL CzephApp::FailStart(int nExitCode) {
  m_nExitCode = nExitCode;
  return FALSE;
}

BOOL CzephApp::InitInstance() {
  AppOwners& o = GetAppOwners();
  // Crash handling first, so a fault anywhere later still leaves a report.
  o.crash->InstallFilter();
  // The paths answer for this install folder from the component manager's first step on.
  g_pAppPath->SetInstallFolderPath(m_strInstallFolder);
  // The message history and the communication logs lie where the start-up clean-up looks.
  SetProgramDataRoot(m_strInstallFolder);
  const CString ini = GetIniPath();
  m_nLang = ::GetPrivateProfileIntA("App", "Lang", 0, ini);
  m_strCnServerList = LoadText(kIdsCnServerList);
  // The region's resource package and the folder crash reports go to.
  LoadRegionResources(m_nLang);
  // The package starts before the log: its answer is logged once the log runs.
  const BOOL rcFileReady = o.resourcePackage->Init(m_strRegion);
  o.crash->SetReportFolder(m_strInstallFolder + "\\Log", "Zeph");
  // The log, before anything writes to it.
  InitLog();
  g_ZephLog(rcFileReady ? 64 : 8)
      .Write("CzephApp::InitInstance - resource package for region %s %s", (LPCSTR)m_strRegion,
             rcFileReady ? "ready" : "not ready");

  // The display back end (zeph.ini App/Display or the environment) comes before any window.
  const CString display = ProfileString("App", "Display", "", ini, 64);
  zdisplay::Backend* backend = zdisplay::Select(display.IsEmpty() ? nullptr : (LPCSTR)display);
  if (!backend) {
    g_ZephLog(8).Write("CzephApp::InitInstance - no display back end (setting \"%s\")", (LPCSTR)display);
    return FailStart(1);
  }
  // Fontconfig and Pango measure the first frame's fonts while the rest starts.
  // Not before the display is open: opening it may fork a helper (GTK's
  // accessibility bridge starting a session bus), and a child forked while
  // this thread allocates finds the allocator's lock held for good.
  std::vector<std::string> texts;
  std::vector<LOGFONTA> fonts = StartFonts(texts);
  // What this start shapes up to its first draw is recorded for the next.
  m_strStartGlyphs = ReadStartGlyphs();
  zwin::StartRecordingGlyphs();
  m_pFontPreparer = std::make_unique<zwin::FontPreparer>(std::move(fonts), CFontRef::MeasuredCharacters().GetString(),
                                                         std::move(texts), m_strStartGlyphs);
  // The system facts (for support) and the trading library.
  LogSystemInfo();
  // The toolkit's theme loads while the managers start, not in the first window.
  backend->PrepareFirstWindow();
  // The scenario the quote data, the symbol lists and the data login share is
  // read once, by whichever asks first (its reader's lock hands it over): here
  // on a thread of its own, so the quote data's start finds it read; then the
  // stock manager's start-up information tables from it.
  try {
    m_scenarioAhead = std::jthread([] { CStockMgr::PrepareStartTables(ZephSymbolUniverse()); });
    pthread_setname_np(m_scenarioAhead.native_handle(), "zeph scenario");
  } catch (const std::system_error&) {
    // No thread: the quote data's start reads it.
  }
  // The simulated broker's web service makes its TLS context in the trading
  // library's start: the TLS library's own first-time set-up is done here,
  // beside the rest of the start, and the carrier's library is loaded with
  // its cryptographic provider made.
  try {
    m_tlsAhead = std::jthread([] {
      simweb::WebServer::PrepareTls();
      QuillSimPrepare();
    });
    pthread_setname_np(m_tlsAhead.native_handle(), "zeph tls");
  } catch (const std::system_error&) {
    // No thread: the first context pays for it.
  }
  o.tradingLibrary->InitTradeDll();
  g_ZephLog(64).Write("ZEPH App InitInstance");
  g_ZephLog(64).Write("CzephApp::InitInstance - display %s", backend->Name());
  // Version, application id and caption: the id names the instance mutex.
  LoadVersionInfo("");
  CFrameMgr::SetAppId(g_strAppId);
  const CString title = LoadText(kIdsAppTitle);
  zephSetCaption(title);
  // The message boxes' caption: the name was read before the edition's
  // resources and code page were chosen.
  if (!title.IsEmpty()) {
    free(const_cast<char*>(m_pszAppName));
    m_pszAppName = _strdup(title);
  }
  // Single instance: the mutex tells whether another copy already runs.
  ::SetLastError(0);
  m_hInstanceMutex = ::CreateMutexA(nullptr, FALSE, CString(kMutexPrefix) + g_strAppId);
  m_dwMutexError = ::GetLastError();
  // The arguments: a command to forward, and the log of what was given.
  TakeArguments();
  // Single instance: a second start forwards its arguments (or raises the first copy) and ends.
  if (m_dwMutexError == ERROR_ALREADY_EXISTS) {
    if (m_strForwardCmd.IsEmpty()) {
      g_ZephLog(64).Write("ZEPH another instance running");
      CFrameMgr::ActivateRunningInstance();
    } else {
      CFrameMgr::SendShellCommand(m_strForwardCmd);
    }
    return FailStart(0);
  }
  // A page the command line names waits for the login.
  if (!m_strForwardCmd.IsEmpty()) {
    CShellCmdData command;
    if (ParseShellCmd(m_strForwardCmd, &command)) SetPendingShellCmd(command);
  }
  // The frame manager's hidden window: it receives forwarded commands and owns the frames.
  o.ole->Init();
  m_pFrameMgr = new CFrameMgr;
  FrameMgrHooks fh;
  fh.initPos = [](LPCSTR text) { return GetAppOwners().componentManager->InitPos(text); };
  fh.term = [](CWnd* pMgr) { GetAppOwners().componentManager->Term(pMgr); };
  fh.startSplash = [](int nClosing) { return GetAppOwners().componentManager->StartSplash(nClosing); };
  fh.shellCommand = [this](LPCSTR command) { OnShellCommand(command); };
  fh.parseShellCommand = [](LPCSTR command) {
    CShellCmdData parsed;
    return ParseShellCmd(command, &parsed);
  };
  fh.saveLastMonitor = [](int n) { GetAppOwners().registry->WriteUserInt("Settings", "LastMonitorOpened", n); };
  // The stock manager made by the settings step gets its window under the manager and is initialised.
  fh.createStockMgr = [](CWnd* pParent, UINT nID) { return CreateStockMgrChild(g_pStockMgr, pParent, nID); };
  // The configuration maps are the settings step's (a start without the document
  // runs without configured menus), so the manager's start does not load them again.
  fh.loadDefXml = [] { return g_pAppPath->LoadDefXml(); };
  fh.heartbeatInterval = [this] { return m_nSystemTimeInterval; };
  fh.saveModeFlag = [](int n) { GetAppOwners().registry->WriteUserInt("Settings", "VerType", n); };
  fh.finiStockMgr = [] {
    delete g_pStockMgr;
    g_pStockMgr = nullptr;
  };
  fh.appInitDone = [this] { return m_bAppInitFlag ? TRUE : FALSE; };
  fh.installFolder = [this] { return m_strInstallFolder; };
  fh.userRootFolder = [this] { return m_strInstallFolder + "\\User"; };
  fh.userDataFolder = [] { return g_pAppPath ? g_pAppPath->GetUserDataFolder() : CString(); };
  fh.userFolderName = [] { return g_pStockMgr ? g_pStockMgr->GetUserFolderName() : CString(); };
  fh.writeSetting = [](LPCSTR entry, int n) { GetAppOwners().registry->WriteUserInt("Settings", entry, n); };
  fh.frameKeyPath = [this](int n) {
    CString key;
    key.Format("Software\\%s\\%s\\%s\\%d", (LPCSTR)m_strCompany, (LPCSTR)m_strProduct, (LPCSTR)g_strAppId, n);
    return key;
  };
  // Another start's typed command goes into the frame's symbol box; 6479 runs it.
  fh.setTypedCommand = [](CMainFrame* pFrame, LPCSTR lpszText) {
    if (pFrame) pFrame->SetSymbolText(lpszText, FALSE, TRUE, 0);
  };
  // This build's trade logins are the dialogs of the trading library: no web one.
  fh.isWebLoginDialog = [](CDialog*) { return FALSE; };
  fh.loginKind = [] { return g_UserProfile.GetRememberPassword(); };
  // An external reload (the launch values already stored): the active trading
  // service logs in again, with the futures password for flag 1.
  fh.reloadTradeLogin = [this](LPCSTR, int nFlag) {
    CMgrQuill* quill = GetMgrQuill();
    const CString tsid = CDealMgr::GetActServiceTSID();
    const int index = quill ? quill->FindTradeService(tsid) : -1;
    if (index < 0 || quill->TradeConnState(index) != 2) {
      g_ZephLog(64).Write("CzephApp - a trade login reload was asked while %s is not connected", (LPCSTR)tsid);
      return;
    }
    if (!quill->ReLogin(tsid, index, nullptr, nFlag ? 4 : -1)) {
      g_ZephLog(8).Write("CzephApp - the trade login reload of %s failed: %s", (LPCSTR)tsid,
                         (LPCSTR)quill->GetLastErrorMsg());
      return;
    }
    if (CMainFrame* frame = m_pFrameMgr ? m_pFrameMgr->GetActiveMainFrame() : nullptr) frame->ResetActiveTradeBar();
  };
  WireFrameModes(fh, m_pFrameMgr);
  m_pFrameMgr->SetHooks(std::move(fh));
  WireFramePopups(m_pFrameMgr);  // popups and tray
  m_pFrameMgr->SetTitle(title.IsEmpty() ? CString("peloWend") : title);
  m_pFrameMgr->SetVersionText(m_strAppName + " " + m_strFullVersion);
  if (!m_pFrameMgr->CreateMgr()) {
    g_ZephLog(8).Write("CzephApp::InitInstance - frame manager window not created");
    delete m_pFrameMgr;
    m_pFrameMgr = nullptr;
    return FailStart(1);
  }
  // Installer and maintenance commands run now and end the start.
  if (o.commandLine->ProcessCommands(m_pFrameMgr) == 1) {
    g_ZephLog(64).Write("ZEPH Process Installer Command");
    return FailStart(0);
  }
  // The application list and the settings' registry key.
  RegisterAppList();
  m_pFrameMgr->ReloadAppList("Software\\" + m_strCompany + "\\" + m_strProduct + "\\AppList", TRUE);
  SetAppRegistryKey("");
  // The XML component and the component managers' early phase: either failing ends the start.
  const BOOL xmlOk = o.componentManager->XmlComponentCheck();
  if (!xmlOk || !o.componentManager->InitPre()) {
    if (xmlOk) g_ZephLog(8).Write("Sorrel Init Pre Fail");
    o.componentManager->Term(m_pFrameMgr);
    delete m_pFrameMgr;
    m_pFrameMgr = nullptr;
    return FailStart(1);
  }
  // Control containment and 3-D controls need nothing here.
  // The application's own data: folders, monitors, stock manager, settings, fonts.
  if (!DoInitApp()) {
    g_ZephLog(8).Write("DoInitApp Fail");
    zephShowErrMessage();
    return FailStart(1);
  }
  // Quotes are time-critical: the process runs at high priority; then the compact-mode library.
  ::SetPriorityClass(::GetCurrentProcess(), HIGH_PRIORITY_CLASS);
  if (!o.compactMode->Init()) g_ZephLog(8).Write("InitMiniLumo fail");
  // The frame manager's start (the splash shows from here). Logged: the
  // start-up benchmark splits its figure here.
  g_ZephLog(64).Write("CzephApp::InitInstance - the frame manager starts");
  if (!m_pFrameMgr->Init(m_nAddAP)) {
    g_ZephLog(8).Write("Frame manager init fail");
    o.componentManager->StopSplash();
    _zephSetErrCode(kErrStartup, 0, 0);
    zephShowErrMessage();
    return FailStart(1);
  }
  // The frame manager is the main window: closing it ends the program.
  m_pMainWnd = m_pFrameMgr;
  m_pFrameMgr->AddStartAfterPaint([this] { SaveStartGlyphs(); });
  g_closeTarget.store(m_pFrameMgr->m_hWnd);
  // The spreadsheet server and the component managers' late phase.
  if (!o.spreadsheetServer->Init(IsTradeLoginEdition(), 0)) g_ZephLog(8).Write("ExcelServer init fail");
  if (!o.componentManager->PostInit()) {
    g_ZephLog(8).Write("Sorrel Init Pos Fail");
    return FailStart(1);
  }
  // The saved start state, then the first main frame on the monitor used last.
  LoadAppInitState();
  m_pFrameMgr->SetLastMonitor(m_nLastMonitorOpened);
  if (!m_pFrameMgr->CreateMainWindow(0, 0)) {
    g_ZephLog(8).Write("Frame manager create main window fail");
    return FailStart(1);
  }
  // What the first frame does not show starts once it has painted.
  m_pFrameMgr->PostStartAfterPaint();
  // Started: go online and open the page the command line asked for.
  m_pFrameMgr->FinishStart();
  SetInternetOnline();
  // Login: the launcher's login command, else the login dialog when nobody is logged in.
  const BOOL loginAsked = !o.commandLine->RunLoginCommand() && !KorrIsLogin() && KorrCall("", -1, 3, "");
  // The user-interface thread answers ahead of the workers.
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
  LogNullOwners();
  WireLaterOwners(m_pFrameMgr);
  LogUnsetHooks(m_pFrameMgr, "at start-up");
  g_ZephLog(64).Write("CzephApp::InitInstance - started");

  if (!m_strScreenshot.IsEmpty()) {
    CMainFrame* frame = m_pFrameMgr->GetMainFrameAt(0);
    ::RedrawWindow(frame->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!zwin::WriteWindowPng(frame->m_hWnd, m_strScreenshot)) {
      g_ZephLog(8).Write("CzephApp::InitInstance - screenshot not written: %s", (LPCSTR)m_strScreenshot);
      m_nExitCode = 1;
      g_closeAsked.store(true);
    } else {
      // The login step's dialog is pictured too; the program closes after it.
      m_pFrameMgr->CloseAfterLogin(m_strScreenshot, loginAsked);
    }
  }
  // A close asked before the frame manager existed.
  if (g_closeAsked.load()) {
    g_closePending.store(true);
    m_pFrameMgr->PostMessage(WM_CLOSE);
  }
  return TRUE;
}

// The owners whose subsystems have not landed yet, for the start-up log.
void CzephApp::LogNullOwners() {
  CString names;
  for (const CString& name : NullAppOwners()) names += (names.IsEmpty() ? "" : ", ") + name;
  g_ZephLog(64).Write("CzephApp::InitInstance - owners on null implementations: %s",
                      names.IsEmpty() ? "none" : (LPCSTR)names);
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
  CShellCmdData command;
  if (ParseShellCmd(lpszCommand, &command) && m_pFrameMgr)
    CShellCmdAction::GetInstance().Dispatch(&command, m_pFrameMgr->GetActiveMainFrame());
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
  GetAppOwners().logManager->Init(&g_TSLog);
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
  AppOwners& o = GetAppOwners();
  // Nothing can start without the install folder.
  if (m_strInstallFolder.IsEmpty() || ::GetFileAttributesA(m_strInstallFolder) == INVALID_FILE_ATTRIBUTES) {
    _zephSetErrCode(kErrStartup, 0, 0);
    return FALSE;
  }
  g_pAppPath->SetInstallFolderPath(m_strInstallFolder);
  // The page store for this region; temporary pages of an earlier run go.
  GetPageStore()->SetLocation(g_pAppPath->GetConfigFolder(), m_strRegion);
  o.pageStore->DeleteLastRun();
  // The App and RT keys of zeph.ini.
  ReadAppSettings();
  CFontRef::SetLogPerformance(m_bLogPerformance);
  m_nStartFlagB = 0;
  m_nStartFlagA = 1;
  o.tradingLibrary->SetExecOrderType(m_nExecOrder);
  // The monitors, which every frame is placed on.
  if (!g_MonitorList.Refresh()) {
    _zephSetErrCode(kErrStartup, 0, 0);
    return FALSE;
  }
  // The stock manager, which every notification goes through. Its window is
  // the frame manager's child 1001, made by the manager's start.
  try {
    if (!g_pStockMgr) g_pStockMgr = new CStockMgr;
  } catch (...) {
    g_ZephLog(8).Write("CzephApp::DoInitApp - the stock manager cannot be created");
    _zephSetErrCode(kErrStartup, 0, 0);
    return FALSE;
  }
  // The registry configurations.
  m_bRegConfigsOpen = o.registry->Open();
  ApplyHttpLimits();
  // The system page and layout folders exist before anything saves into them.
  for (const CString& folder : {o.folders->SystemPageFolder(), o.folders->SystemLayoutFolder()})
    if (!folder.IsEmpty()) o.folders->BuildFolders(folder);
  // The user's page numbers.
  const CString dataFolder = o.folders->UserDataFolder();
  if (!dataFolder.IsEmpty()) g_PageNoMap.LoadFromFolder(dataFolder);
  // Fonts, and the texts of the settings.
  o.fonts->Init();
  for (int i = 0; i < 17; i++) g_strSettingTexts[i] = LoadText(36001 + i);
  // The system parameters: font defaults, their registry key and the user's saved values.
  if (!g_pSysParam) g_pSysParam = new CSysParam;
  WireSysParam(*g_pSysParam);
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
  if (!textFace.IsEmpty() || !digitFace.IsEmpty()) o.fonts->SetFaces(textFace, digitFace);
  // The menus and addresses of the configuration document, before the first main frame.
  if (g_pAppConfigMaps->Load())
    g_ZephLog(64).Write("CzephApp::DoInitApp - configuration maps loaded (%d top menus)",
                        g_pAppConfigMaps->GetTopMenuCount());
  else
    g_ZephLog(8).Write("CzephApp::DoInitApp - configuration maps not loaded");
  // The monitor the last run opened its main frame on.
  int monitor = 0;
  if (o.registry->ReadUserInt("Settings", "LastMonitorOpened", &monitor)) m_nLastMonitorOpened = monitor;
  // The worker threads: nothing queues a task before the first frame has
  // painted, so their start waits for it (or for a first task).
  o.threadPool->SizeAtFirstTask(1, 24, 1024);
  if (m_pFrameMgr) m_pFrameMgr->AddStartAfterPaint([] { GetAppOwners().threadPool->StartSized(); });
  else o.threadPool->StartSized();
  return TRUE;
}

// The connection limit and keep-alive time the installer's commands keep under
// the application's key go to the HTTP layer.
void CzephApp::ApplyHttpLimits() {
  CSorrelCmdSettings names;
  names.strCompany = m_strCompany;
  names.strProduct = m_strProduct;
  names.strAppId = g_strAppId;
  CProgramInternetSettings net;  // none kept: the HTTP layer's own defaults
  LoadProgramInternetSettings(names, net);
  SetHttpLimits(static_cast<int>(net.dwMaxConnectionsPerServer), static_cast<int>(net.dwKeepAliveTimeout));
  g_ZephLog(64).Write("CzephApp::DoInitApp - HTTP limits: %d connections per server, keep-alive %d ms",
                      GetHttpConnectionsPerServer(), GetHttpKeepAliveMs());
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
  // The simplified edition's texts are GBK bytes: the program's code page
  // follows, as it would on a simplified-Chinese system.
  zwin::SetAnsiCodePage(m_strRegion == "CN" ? 936 : 950);
  // The files the program writes declare the edition's code page.
  CXmlUtil::SetSimplifiedEdition(m_strRegion == "CN");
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
  // The registry configurations and managers name the same key.
  SetAppRegistryNames(m_strCompany, m_strProduct, g_strAppId);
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

BOOL CzephApp::SetInternetOnline() { return GetAppOwners().internet->SetOnline(); }

// The orientation goes into the program's printer device mode, which every
// later print dialog and printer DC starts from.
BOOL CzephApp::SetPrintOrientation(int nOrientation) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof(pd);
  if (!GetPrinterDeviceDefaults(&pd) || !pd.hDevMode) {
    g_ZephLog(8).Write("CzephApp::SetPrintOrientation - no printer defaults (%d)", nOrientation);
    return FALSE;
  }
  auto* dm = static_cast<DEVMODEA*>(::GlobalLock(pd.hDevMode));
  if (!dm) return FALSE;
  dm->dmFields |= DM_ORIENTATION;
  dm->dmOrientation = short(nOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
  ::GlobalUnlock(pd.hDevMode);
  return TRUE;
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
  AppOwners& o = GetAppOwners();
  m_pFontPreparer.reset();
  m_scenarioAhead = std::jthread();
  m_tlsAhead = std::jthread();
  g_closeTarget.store(nullptr);
  g_closePending.store(false);
  g_closeAsked.store(false);
  // Settings, recent symbols and fonts are saved, the splash closes and a pending installer starts.
  if (m_bRegConfigsOpen)
    o.registry->WriteUserInt("Setting", "ProcessPriority", static_cast<int>(::GetPriorityClass(::GetCurrentProcess())));
  o.recentSymbols->Save();
  o.fonts->Term();
  o.componentManager->StopSplash();
  if (!m_strPendingInstaller.IsEmpty()) o.componentManager->StartPendingInstaller(m_strPendingInstaller);
  // The last line goes before the log library ends, or it would be dropped.
  g_ZephLog(256).Write("ZEPH App: ExitInstance");
  ZephLogFini();
  o.spreadsheetServer->Fini();
  o.compactMode->Fini();

  int code = CWinApp::ExitInstance();
  if (m_nExitCode) code = m_nExitCode;
  // What start-up made: its windows are gone by now.
  delete m_pFrameMgr;
  m_pFrameMgr = nullptr;
  o.tradingLibrary->FiniTradeDll();
  // The report grids' shared paint and image managers outlive every grid.
  ReleaseSharedReportObjects();
  // The stock manager ends after the trading library's managers.
  if (g_pStockMgr) g_pStockMgr->Fini();
  delete g_pStockMgr;
  g_pStockMgr = nullptr;
  delete g_pSysParam;
  g_pSysParam = nullptr;
  // The splash closed on its thread meanwhile; waited for last, so that the
  // exit's work above did not wait behind its window's end.
  o.componentManager->EndSplash();
  return code;
}
