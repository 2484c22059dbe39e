#include "FrameMgr.h"

#include "CommLog.h"
#include "ConnStatusDlg.h"
#include "SysMsgHistory.h"
#include "UserInfoDlg.h"

#include <afxdlgs.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "KorrProxy.h"
#include "TimeCostLog.h"
#include "zephCommon.h"

#include "LoginState.h"
#include "LumoAppHost.h"
#include "MainFrame.h"
#include "MgrAlert.h"
#include "MgrKorr.h"
#include "NetDiag.h"
#include "NoticeWnd.h"
#include "OrderReportReceiver.h"
#include "PaneWnd.h"
#include "QTModeData.h"
#include "QuickTradeDlg3.h"
#include "FinloHOOK.h"
#include "ServerClock.h"
#include "miniLumoApp.h"
#include "MiniChartPopupDlg.h"
#include "ZephLog.h"

namespace {

CString g_strClassName = CFrameMgr::kClassPrefix;
CZephLog g_log;

const UINT kExitCommand = 1942;
const UINT kStockMgrID = 1001;
const UINT kModeCommand2 = 6462, kModeCommand3 = 6461;
const UINT kIdsAppTitle = 57344;
const UINT kIdsTooManyFrames = 35006;
// The exit questions: with frames or other instances, and with neither.
const UINT kIdsExitAsk = 47720;
const UINT kIdsExitNoFrame = 47721;

CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

// The install image's zeph.ini.
CString IniPath() {
  char path[MAX_PATH] = {0};
  CString folder;
  if (::GetModuleFileNameA(nullptr, path, MAX_PATH)) {
    ::PathRemoveFileSpecA(path);
    folder = path;
  }
  return folder + "\\zeph.ini";
}

// The manager window of the running instance; null when none answers.
HWND FindRunningInstance() { return ::FindWindowA(CFrameMgr::GetClassName(), nullptr); }

}  // namespace

IMPLEMENT_DYNCREATE(CFrameMgr, CXTPFrameWnd)

BEGIN_MESSAGE_MAP(CFrameMgr, CXTPFrameWnd)
  ON_WM_COPYDATA()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_FRAME_CLOSED, OnFrameClosed)
  ON_MESSAGE(WM_SHELL_COMMAND, OnShellCommandMsg)
  ON_MESSAGE(WM_EXTERNAL_VERB, OnExternalVerb)
  ON_MESSAGE(WM_SERVER_TICK, OnServerTick)
  ON_MESSAGE(WM_START_AFTER_PAINT, OnStartAfterPaint)
  ON_MESSAGE(WM_FRAME_ON_DISPLAY, OnFrameOnDisplay)
  ON_MESSAGE(WM_PANE_REF_PRICE, OnRefPrice)  // --- start22 ---
  ON_MESSAGE(WM_FINLO_HOTKEY, OnHotkey)
  // The commands and their states (FrameMgrCmds.cpp).
  ON_UPDATE_COMMAND_UI_RANGE(1800, 1809, OnUpdateCommand)
  ON_UPDATE_COMMAND_UI_RANGE(1900, 1909, OnUpdateCommand)
  ON_UPDATE_COMMAND_UI_RANGE(1920, 1942, OnUpdateCommand)
  ON_UPDATE_COMMAND_UI_RANGE(1950, 1999, OnUpdateCommand)
  ON_UPDATE_COMMAND_UI(25178, OnUpdateCommand)
  ON_COMMAND_RANGE(1927, 1929, OnFrameCommand)
  ON_COMMAND_RANGE(1934, 1934, OnFrameCommand)
  ON_COMMAND_RANGE(1923, 1923, OnFrameCommand)  // --- common pages, log viewer, trade history ---
  ON_COMMAND_RANGE(9253, 9253, OnFrameCommand)
  ON_COMMAND_RANGE(25178, 25178, OnFrameCommand)
  // --- manager rest: the user pane and the history schedule (FrameMgrCmds.cpp)
  ON_COMMAND_RANGE(1921, 1921, OnFrameCommand)
  ON_COMMAND_RANGE(1933, 1933, OnFrameCommand)
  ON_MESSAGE(WM_FRAME_NOT_AVAILABLE, OnNotAvailable)
  ON_MESSAGE(10337, OnReturnZero)
  ON_WM_SYSCOMMAND()
  ON_MESSAGE(WM_TIMECHANGE, OnTimeChange)
  ON_MESSAGE(WM_FRAME_ACTIVATE, OnActivateRequest)
  ON_COMMAND(kExitCommand, OnExitCommand)
  // The login's part (FrameMgrLogin.cpp).
  ON_COMMAND_RANGE(1940, 1941, OnLoginCommand)
  ON_MESSAGE(WM_KORR_OFFLINE, OnKorrOffline)
  // --- popups and tray (FrameMgrPopups.cpp)
  ON_MESSAGE(WM_XTP_POPUPCONTROLNOTIFY, OnPopupNotify)
  ON_MESSAGE(WM_XT_TRAYICONNOTIFY, OnTrayNotify)
  ON_MESSAGE(WM_USER + 439, OnTrayMenu)
  ON_MESSAGE(WM_QT_SETTING_CHANGED, OnQTSettingChanged)
  ON_MESSAGE(WM_QT_CLOSE, OnQTClose)
  ON_MESSAGE(WM_QT_DESTROYED, OnQTDestroyed)
  ON_MESSAGE(WM_USER + 458, OnToggleActReportDlg)
  ON_MESSAGE(WM_USER + 459, OnOpenActReport)  // manager rest
  // The installed programs' part (FrameMgrApps.cpp).
  ON_COMMAND_RANGE(CAppInfo::kFirstCommand, CAppInfo::kFirstCommand + CAppInfo::kCommands - 1, OnAppCommand)
  ON_COMMAND_RANGE(CAppInfo::kFirstHelpCommand, CAppInfo::kFirstHelpCommand + CAppInfo::kCommands - 1,
                   OnAppHelpCommand)
  // The logs, the status window and the history (CommLogHost.cpp).
  ON_COMMAND_RANGE(1920, 1920, OnServiceWindowCommand)
  ON_COMMAND_RANGE(1922, 1922, OnServiceWindowCommand)
  ON_COMMAND_RANGE(1924, 1925, OnServiceWindowCommand)
  // The trade manager's part (FrameMgrTrade.cpp).
  ON_COMMAND_RANGE(1950, 1999, OnTradeConnectCommand)
  ON_COMMAND(1935, OnTradeServiceCommand)  // --- trading ---
END_MESSAGE_MAP()

namespace {
CFrameMgr* g_pFrameMgr = nullptr;

std::function<void(CMainFrame*)>& PageServicesWiring() {
  static std::function<void(CMainFrame*)> wire;
  return wire;
}
}  // namespace

void CFrameMgr::SetPageServicesWiring(std::function<void(CMainFrame* pFrame)> wire) {
  PageServicesWiring() = std::move(wire);
}

CFrameMgr* GetFrameMgr() { return g_pFrameMgr; }

void CFrameMgr::SetAppId(LPCSTR lpszAppId) {
  g_strClassName = kClassPrefix;
  g_strClassName += lpszAppId ? lpszAppId : "";
}

CString CFrameMgr::GetClassName() { return g_strClassName; }

namespace {

// One record to the running instance's manager; false (and why in the log) when
// none answers or it was not delivered.
BOOL SendToRunningInstance(LPCSTR lpszCaller, ULONG_PTR dwData, const CString& text) {
  HWND h = FindRunningInstance();
  if (!h) {
    g_log(8).Write("CFrameMgr::%s - no running instance answers (%lu)", lpszCaller, (unsigned long)GetLastError());
    return FALSE;
  }
  // The text without a terminating zero: the receiver takes exactly cbData bytes.
  COPYDATASTRUCT cds{};
  cds.dwData = dwData;
  cds.cbData = static_cast<DWORD>(text.GetLength());
  cds.lpData = text.IsEmpty() ? nullptr : const_cast<char*>(static_cast<LPCSTR>(text));
  DWORD_PTR result = 0;
  if (!::SendMessageTimeoutA(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 5000, &result)) {
    g_log(8).Write("CFrameMgr::%s - not delivered (%lu)", lpszCaller, (unsigned long)GetLastError());
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL CFrameMgr::ActivateRunningInstance() {
  // A posted message does not cross between processes on this platform, so 1924
  // goes as a record of its own kind: an explicit request that the manager never
  // confuses with an activation of its own windows (a dialog it runs, a box that ends).
  return SendToRunningInstance("ActivateRunningInstance", kActivateRecord, CString());
}

BOOL CFrameMgr::SendShellCommand(LPCSTR lpszCommandLine) {
  CString text;
  text.Format("%s%s", kShellCmd, lpszCommandLine ? lpszCommandLine : "");
  return SendToRunningInstance("SendShellCommand", 0, text);
}

CFrameMgr::CFrameMgr() {
  if (!g_pFrameMgr) g_pFrameMgr = this;
}

CFrameMgr::~CFrameMgr() {
  SetCommLogSink(nullptr);
  // Frames left when the window was never closed in order.
  for (auto& f : m_frames)
    if (f->m_hWnd) {
      CMainFrame* p = f.release();
      p->DestroyWindow();  // frees itself through OnMainFrameDestroyed: not in the list any more
    }
  m_frames.clear();
  DestroyPopupObjects();  // popups and tray
  if (m_hWnd) DestroyWindow();
  if (g_pFrameMgr == this) g_pFrameMgr = nullptr;
}

// The frame window's class under the manager's own name, so that a second
// instance finds this one by it.
BOOL CFrameMgr::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CXTPFrameWnd::PreCreateWindow(cs)) return FALSE;
  LPCSTR cls = g_strClassName;
  WNDCLASSA wc{};
  if (!::GetClassInfoA(AfxGetInstanceHandle(), cls, &wc)) {
    if (!::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &wc)) wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = cls;
    wc.lpszMenuName = nullptr;
    if (!::RegisterClassA(&wc)) {
      g_log(8).Write("CFrameMgr::PreCreateWindow - class %s not registered (%lu)", cls,
                     (unsigned long)GetLastError());
      return FALSE;
    }
  }
  cs.lpszClass = cls;
  return TRUE;
}

BOOL CFrameMgr::CreateMgr() {
  if (::IsWindow(m_hWnd)) return TRUE;
  // Hidden: it is found by its class and shows itself only through its main frames.
  if (!Create(NULL, "", 0, rectDefault, NULL, NULL)) {
    g_log(8).Write("CFrameMgr::CreateMgr - window not created (%lu)", (unsigned long)GetLastError());
    return FALSE;
  }
  CreatePopupObjects();  // popups and tray
  return TRUE;
}

// The steps of the start that must succeed end it at once when they fail.
BOOL CFrameMgr::Init(int nAddAP) {
  CTimeCostLog cost("CFrameMgr::Init");
  auto fail = [](LPCSTR step) {
    g_log(8).Write("CFrameMgr::Init - %s failed", step);
    return FALSE;
  };
  m_nAddAP = nAddAP < 0 ? 0 : (nAddAP > 4 ? 4 : nAddAP);
  if (!CreateMgr()) return fail("the window");
  if (!CreateFrameObjects()) return fail("the frame objects");
  CreateAppHost();  // the alert libraries' host (FrameMgrHosts.cpp)
  if (m_hooks.initPos && !m_hooks.initPos("")) return fail("the component manager's post-initialisation");
  if (m_hooks.createStockMgr && !m_hooks.createStockMgr(this, kStockMgrID)) return fail("the stock manager");
  if (m_hooks.loadConfigMaps && !m_hooks.loadConfigMaps()) return fail("the configuration maps");
  if (m_hooks.loadDefXml && !m_hooks.loadDefXml()) g_log(16).Write("CFrameMgr::Init - def.xml not loaded");
  m_nModeFlag = 1;
  m_pAccountMgr = std::make_unique<CAccountMgr>();
  // --- trading --- the trading library, then the order-report window.
  if (!InitTradingLibrary()) return FALSE;
  m_pOrderReport.reset(new COrderReportReceiver);
  if (!m_pOrderReport->Create(this, COrderReportReceiver::kControlId)) return fail("the order-report window");
  ConnectOrderReports();
  // The hot keys of the compact mode's file, read now; the hook library's
  // second display connection and its grabs wait for the first paint
  // (FrameMgrModes.cpp).
  ReadHotkeys();
  AddStartAfterPaint([this] { HookHotkeys(); });
  // The heartbeat and the morning check (FrameMgrTimers.cpp); this window alone in the key filter.
  StartManagerTimers();
  RegisterKeyFilter();
  if (CZephAlertMgr* alerts = GetAlertMgr()) alerts->SetLumoApp(m_pAppHost.get());
  g_log(64).Write("CFrameMgr::Init - %d additional main windows", m_nAddAP);
  // The download folder's setups, once the start has read the application list.
  m_pAppList->ScanDownloads();
  return TRUE;
}

BOOL CFrameMgr::CreateFrameObjects() {
  if (!GetCommandBars() && !InitCommandBars()) return FALSE;
  if (!CreateOwnedDialogs()) return FALSE;  // manager rest (FrameMgrCmds.cpp)
  CreateQTModes();
  CreateServiceWindows();
  // Popups and tray: the hidden act-report window and trade book bar, and
  // the icon's display round trips, wait for the first paint (or a need).
  AddStartAfterPaint([this] { CreateTrayIcon(); });
  return TRUE;
}

void CFrameMgr::DestroyFrameObjects() {
  DropStartAfterPaint();
  // --- trading --- the quick-trade windows' settings, then the windows.
  CloseFloatingWindows();
  m_reportListener.reset();
  m_pOrderReport.reset();
  DestroyPopupObjects();  // popups and tray
  DestroyOwnedDialogs();  // manager rest
  DestroyServiceWindows();
}

int CFrameMgr::MonitorCount() const {
  const int n = m_hooks.monitorCount ? m_hooks.monitorCount() : ::GetSystemMetrics(SM_CMONITORS);
  return n < 1 ? 1 : n;
}

BOOL CFrameMgr::CreateMainWindow(int nMode, int nArg) {
  if (!::IsWindow(m_hWnd) || m_bClosing) return FALSE;
  const int limit = std::max(1, MonitorCount() + m_nAddAP);
  const int open = GetMainFrameCount();
  if (open >= 2 * limit) {
    _zephSetErrCode(35002, 0, 0);
    CString text;
    text.Format(LoadText(kIdsTooManyFrames), 2, (LPCSTR)LoadText(kIdsAppTitle));
    g_log(16).Write("CFrameMgr::CreateMainWindow - %d main windows open, no more", open);
    ShowAppMessage(text, this, MB_OK);
    return FALSE;
  }
  int n = 1;
  if (nMode == 0) {
    n = limit - open;
    if (m_nStartWindows > 0 && n > m_nStartWindows) n = m_nStartWindows;
  }
  CMainFrame* last = nullptr;
  for (int k = 0; k < n; ++k) {
    // The smallest index no open frame has.
    int index = 1;
    for (bool used = true; used; ) {
      used = false;
      for (const auto& e : m_frameIndex)
        if (e.second == index) {
          used = true;
          ++index;
          break;
        }
    }
    auto frame = std::make_unique<CMainFrame>(this, m_strVersion);
    CMainFrame* p = frame.get();
    m_frames.push_back(std::move(frame));
    m_frameIndex[p] = index;
    p->SetFrameIndex(index, 0);
    LinkMainFrame(p);
    if (const auto& wire = PageServicesWiring()) wire(p);
    if (!p->LoadFrame(CMainFrame::kResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
      g_log(8).Write("CFrameMgr::CreateMainWindow - frame not created (%lu)", (unsigned long)GetLastError());
      // A frame whose creation failed was already taken out of the list when its window went.
      for (auto it = m_frames.begin(); it != m_frames.end(); ++it)
        if (it->get() == p) {
          m_frames.erase(it);
          break;
        }
      m_frameIndex.erase(p);
      return FALSE;
    }
    (void)nArg;
    p->ShowMainWindow(0, nullptr);
    // Modes 2 and 3 open the frame on a command of its own.
    if (nMode == 2) p->SendMessage(WM_COMMAND, kModeCommand2);
    if (nMode == 3) p->SendMessage(WM_COMMAND, kModeCommand3);
    g_log(64).Write("CFrameMgr::CreateMainWindow - main window %d created", index);
    last = p;
  }
  CMainFrame* front = nMode == 0 ? GetMainFrameAt(0) : last;
  if (front) BringWindowToFront(front);
  return TRUE;
}

void CFrameMgr::FinishStart() {
  m_bStarted = TRUE;
  g_log(64).Write("CFrameMgr::FinishStart - started with %d main windows", GetMainFrameCount());
}

void CFrameMgr::AddStartAfterPaint(std::function<void()> step) {
  if (m_bAfterPaintDropped) return;
  if (m_bAfterPaintDone) step();
  else m_afterPaint.push_back(std::move(step));
}

// Behind what is queued already: the first frame's paint and its layout
// messages go first.
void CFrameMgr::PostStartAfterPaint() {
  if (m_bAfterPaintDone) return;
  if (m_bFrameAwaitsDisplay && !m_bFrameOnDisplay && ::IsWindow(m_hWnd) &&
      SetTimer(kAfterPaintTimer, kAfterPaintLatestMs, nullptr)) {
    m_bAfterPaintWaits = TRUE;
    return;
  }
  if (!::IsWindow(m_hWnd) || !PostMessage(WM_START_AFTER_PAINT)) FinishStartAfterPaint();
}

void CFrameMgr::NoteFrameOnDisplay() {
  m_bFrameOnDisplay = TRUE;
  if (!m_bAfterPaintWaits) return;
  m_bAfterPaintWaits = FALSE;
  KillTimer(kAfterPaintTimer);
  PostStartAfterPaint();
}

BOOL CFrameMgr::AfterTheIcons(std::function<void()> step) {
  if (!m_bAfterPaintWaits) return FALSE;
  m_afterPaint.push_back(std::move(step));
  return TRUE;
}

void CFrameMgr::OnAfterPaintTimer() {
  KillTimer(kAfterPaintTimer);
  if (!m_bAfterPaintWaits) return;
  m_bAfterPaintWaits = FALSE;
  g_log(64).Write("CFrameMgr - the first frame is not on the display yet: the start goes on");
  FinishStartAfterPaint();
}

LRESULT CFrameMgr::OnStartAfterPaint(WPARAM, LPARAM) {
  FinishStartAfterPaint();
  return 0;
}

LRESULT CFrameMgr::OnFrameOnDisplay(WPARAM, LPARAM) {
  NoteFrameOnDisplay();
  return 0;
}

// A manager that closes makes nothing more: what waits is left.
void CFrameMgr::DropStartAfterPaint() {
  m_afterPaint.clear();
  m_bAfterPaintDone = m_bAfterPaintDropped = TRUE;
}

void CFrameMgr::FinishStartAfterPaint() {
  if (m_bAfterPaintDone) return;
  m_bAfterPaintDone = TRUE;
  if (m_bAfterPaintWaits && ::IsWindow(m_hWnd)) KillTimer(kAfterPaintTimer);
  m_bAfterPaintWaits = FALSE;
  // A step that needs an earlier one finds it done: each runs once, in order.
  std::vector<std::function<void()>> steps;
  steps.swap(m_afterPaint);
  for (const auto& step : steps) step();
  g_log(64).Write("CFrameMgr - the start after the first paint is done");
}

CMainFrame* CFrameMgr::GetMainFrameAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetMainFrameCount()) return nullptr;
  return m_frames[nIndex].get();
}

int CFrameMgr::GetFrameIndex(const CMainFrame* pFrame) const {
  auto it = m_frameIndex.find(pFrame);
  return it == m_frameIndex.end() ? 0 : it->second;
}

CMainFrame* CFrameMgr::GetActiveMainFrame() const {
  HWND active = ::GetActiveWindow();
  for (const auto& f : m_frames)
    if (f->m_hWnd && f->m_hWnd == active) return f.get();
  for (const auto& f : m_frames)
    if (::IsWindow(f->m_hWnd)) return f.get();
  return nullptr;
}

void CFrameMgr::OnMainFrameDestroyed(CMainFrame* pFrame) {
  DropColorProvider(pFrame);  // its colours go with it (FrameMgrHosts.cpp)
  for (auto it = m_frames.begin(); it != m_frames.end(); ++it)
    if (it->get() == pFrame) {
      std::unique_ptr<CMainFrame> gone = std::move(*it);
      m_frames.erase(it);
      m_frameIndex.erase(pFrame);
      RemoveMainFrame(pFrame);
      return;  // frees the frame
    }
  m_frameIndex.erase(pFrame);
  delete pFrame;  // released by the destructor
}

void CFrameMgr::RemoveMainFrame(CMainFrame* pFrame) {
  for (auto it = m_frames.begin(); it != m_frames.end(); ++it)
    if (it->get() == pFrame) {
      it->release();  // the caller frees it
      m_frames.erase(it);
      break;
    }
  m_frameIndex.erase(pFrame);
  if (!m_frames.empty()) {
    if (pFrame) OnFrameGoing(pFrame);
    return;
  }
  if (m_bInClose || !::IsWindow(m_hWnd)) return;
  const int instances = m_hooks.instanceCount ? m_hooks.instanceCount() : KorrApCount("");
  if (instances <= 1) {
    m_bClosing = TRUE;
    SendMessage(WM_CLOSE);
  } else if (m_bLastFrame) {
    // Another instance keeps the program: only this user's session ends.
    g_log(64).Write("CFrameMgr::RemoveMainFrame - the last frame closed; %d instances run, logging out", instances);
    if (GetLoginConnState() != 0) Logout(1);
  }
}

void CFrameMgr::CloseAllMainWindows() {
  m_bLastFrame = TRUE;
  const int open = GetMainFrameCount();
  const int value = open == MonitorCount() ? 0 : open;
  if (m_hooks.saveLastMonitor) m_hooks.saveLastMonitor(value);
  if (open == 0) {
    RemoveMainFrame(nullptr);
    return;
  }
  m_nClosingFrames = open;
  // The last first; the first is posted so that this call returns before it goes.
  std::vector<HWND> frames;
  for (const auto& f : m_frames) frames.push_back(f->m_hWnd);
  for (size_t i = frames.size(); i-- > 1;)
    if (::IsWindow(frames[i])) ::SendMessageA(frames[i], WM_CLOSE, 0, 0);
  if (::IsWindow(frames[0])) ::PostMessageA(frames[0], WM_CLOSE, 0, 0);
}

LRESULT CFrameMgr::OnFrameClosed(WPARAM, LPARAM) {
  if (m_nClosingFrames > 0 && --m_nClosingFrames == 0) m_bLastFrame = FALSE;
  return 0;
}

LRESULT CFrameMgr::OnActivateRequest(WPARAM, LPARAM) {
  // One more main frame, shown as the main windows (window mode 0).
  g_log(64).Write("CFrameMgr - another start asked for a main window");
  if (CreateMainWindow(1, 0)) OnActivatedFrameCreated();
  return 0;
}

void CFrameMgr::OnExitCommand() {
  if (!m_bExitNoAsk) {
    const BOOL others = (m_hooks.instanceCount ? m_hooks.instanceCount() : KorrApCount("")) > 1;
    const UINT id = (!others && GetMainFrameCount() == 0) ? kIdsExitNoFrame : kIdsExitAsk;
    if (ShowAppMessage(LoadText(id), nullptr, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO) return;
  }
  CloseAllMainWindows();
}

int CFrameMgr::GetModeFlag() const { return m_nModeFlag; }

void CFrameMgr::SetModeFlag(int nFlag) {
  if (nFlag == m_nModeFlag) return;
  m_nModeFlag = nFlag;
  BroadcastToMainFrames(WM_FRAME_MODE_FLAG, 2, 0, FALSE);
}

LRESULT CFrameMgr::SendToFirstRestoredFrame(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  if (m_hooks.appInitDone && !m_hooks.appInitDone()) return 0;
  for (const auto& f : m_frames)
    if (::IsWindow(f->m_hWnd) && !f->IsIconic()) {
      f->SendMessage(nMessage, wParam, lParam);
      return 1;
    }
  return 0;
}

void CFrameMgr::EnableMainFrames(BOOL bEnable) {
  for (const auto& f : m_frames)
    if (::IsWindow(f->m_hWnd)) f->EnableWindow(bEnable);
}

void CFrameMgr::AddListener(IFrameListener* pListener) {
  if (!pListener) return;
  for (IFrameListener* l : m_listeners)
    if (l == pListener) return;
  m_listeners.push_back(pListener);
}

void CFrameMgr::RemoveListener(IFrameListener* pListener) {
  for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
    if (*it == pListener) {
      m_listeners.erase(it);
      return;
    }
}

void CFrameMgr::SetPendingStatus(int nID, LPCSTR lpszText) {
  CSingleLock lock(&m_statusLock, TRUE);
  if (m_bPending && nID == m_nPendingID) return;
  if (!m_bPending && nID == m_nPendingID && nID != 0) return;
  m_nPendingID = nID;
  m_strPending = lpszText ? lpszText : "";
  m_bPending = true;
}

void CFrameMgr::FlushPendingStatus() {
  CString text;
  {
    CSingleLock lock(&m_statusLock, TRUE);
    if (!m_bPending) return;
    m_bPending = false;
    text = m_strPending;
  }
  AddNotification(0, text, 0);
}

BOOL CFrameMgr::ShowModelessDialog(CDialog* pDlg, UINT nIDTemplate) {
  if (!pDlg) return FALSE;
  if (!::IsWindow(pDlg->m_hWnd) && !pDlg->Create(nIDTemplate, this)) {
    g_log(8).Write("CFrameMgr::ShowModelessDialog - dialog %u not created", nIDTemplate);
    return FALSE;
  }
  // The user pane shows the user of now.
  if (nIDTemplate == static_cast<UINT>(CUserInfoDlg::IDD))
    if (auto* info = dynamic_cast<CUserInfoDlg*>(pDlg)) info->RefreshUserName();
  pDlg->ShowWindow(pDlg->IsIconic() ? SW_RESTORE : SW_SHOW);
  BringWindowToFront(pDlg);
  return TRUE;
}

void CFrameMgr::BringMainFrameToFront() {
  CMainFrame* p = GetMainFrameAt(0);
  if (!p || !p->m_hWnd) return;
  if (p->IsIconic()) p->ShowWindow(SW_RESTORE);
  ::SetForegroundWindow(p->m_hWnd);
}

// The exit order: the frames first (a close that comes while they are open
// closes them), then what the manager made, the closing splash and a logout;
// the component manager's termination follows in OnDestroy.
namespace {

// A dialog or message box that runs its own loop above the manager's modal
// dialog (a settings dialog it opened, a question it asks) keeps that dialog's
// loop from unwinding: each is ended too, the innermost first to return.
struct OwnedModals {
  HWND hOwner;
  std::vector<HWND> found;
};

// A message box shown with no owner (a service's warning during a login)
// runs its loop above every dialog of the thread, whoever opened it.
bool IsOwnerlessBox(HWND h) {
  if (::GetWindow(h, GW_OWNER) || CWnd::FromHandlePermanent(h)) return false;
  char cls[16] = {};
  return ::GetClassNameA(h, cls, sizeof cls) > 0 && std::strcmp(cls, WC_DIALOG) == 0;
}

BOOL CALLBACK CollectOwnedModal(HWND h, LPARAM lParam) {
  auto* p = reinterpret_cast<OwnedModals*>(lParam);
  if (h == p->hOwner || !::IsWindowVisible(h)) return TRUE;
  if (IsOwnerlessBox(h)) {
    p->found.push_back(h);
    return TRUE;
  }
  for (HWND o = ::GetWindow(h, GW_OWNER); o; o = ::GetWindow(o, GW_OWNER))
    if (o == p->hOwner) {
      p->found.push_back(h);
      break;
    }
  return TRUE;
}

void EndModalsOwnedBy(HWND hOwner) {
  OwnedModals modals{hOwner, {}};
  ::EnumThreadWindows(::GetCurrentThreadId(), CollectOwnedModal, reinterpret_cast<LPARAM>(&modals));
  for (HWND h : modals.found) {
    if (!::IsWindow(h)) continue;
    if (auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(h)))
      dlg->EndDialog(IDCANCEL);
    else
      ::EndDialog(h, IDCANCEL);
  }
}

// Every window of this thread in a modal loop (a pane's settings sheet, a
// frame's dialog) is ended: its caller returns into a pane or frame that the
// close would otherwise have destroyed under it. TRUE when one ran.
BOOL CALLBACK CollectModalLoop(HWND h, LPARAM lParam) {
  CWnd* w = CWnd::FromHandlePermanent(h);
  if (w && w->ContinueModal()) reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(h);
  return TRUE;
}

BOOL EndModalLoops() {
  std::vector<HWND> loops;
  ::EnumThreadWindows(::GetCurrentThreadId(), CollectModalLoop, reinterpret_cast<LPARAM>(&loops));
  for (HWND h : loops) {
    if (!::IsWindow(h)) continue;
    EndModalsOwnedBy(h);
    CWnd* w = CWnd::FromHandlePermanent(h);
    if (auto* dlg = dynamic_cast<CDialog*>(w))
      dlg->EndDialog(IDCANCEL);
    else if (auto* sheet = dynamic_cast<CPropertySheet*>(w))
      sheet->EndDialog(IDCANCEL);
    else if (w)
      w->EndModalLoop(IDCANCEL);
  }
  return !loops.empty();
}

}  // namespace

void CFrameMgr::OnClose() {
  m_bCloseAsked = TRUE;
  // A modal dialog that runs ends first; the close comes again once its loop has unwound.
  if (m_pModalDlg && ::IsWindow(m_pModalDlg->m_hWnd)) {
    EndModalsOwnedBy(m_pModalDlg->m_hWnd);
    m_pModalDlg->EndDialog(IDCANCEL);
    PostMessage(WM_CLOSE);
    return;
  }
  if (EndModalLoops()) {
    PostMessage(WM_CLOSE);
    return;
  }
  // So does a frame's close question: its frame must outlive the question.
  BOOL bAsking = FALSE;
  for (auto& frame : m_frames) {
    if (!frame || !::IsWindow(frame->m_hWnd) || !frame->IsAskingClose()) continue;
    const HWND hQuestion = ::GetLastActivePopup(frame->m_hWnd);
    if (!hQuestion || hQuestion == frame->m_hWnd) continue;
    ::EndDialog(hQuestion, IDCANCEL);
    bAsking = TRUE;
  }
  if (bAsking) {
    PostMessage(WM_CLOSE);
    return;
  }
  if (m_bInClose) return;
  CTimeCostLog cost("CFrameMgr::OnClose");
  g_log(256).Write("CFrameMgr::OnClose - closing");
  m_bInClose = TRUE;
  m_bClosing = TRUE;
  if (!m_frames.empty()) {
    CloseAllMainWindows();
    // A frame that waits for its manager (the last one) goes now.
    while (!m_frames.empty()) {
      CMainFrame* p = m_frames.back().get();
      if (!p->m_hWnd || !p->DestroyWindow()) {
        m_frameIndex.erase(p);
        m_frames.pop_back();
      }
    }
  }
  g_log(256).Write("CFrameMgr::OnClose - main windows closed");
  if (m_pAccountMgr && !m_pAccountMgr->GetPath().IsEmpty()) m_pAccountMgr->Save("");
  m_pAccountMgr.reset();
  // The exit's lines (the exit and the logout) reach each log in one rewrite.
  HoldCommLogFiles();
  DestroyFrameObjects();
  if (m_hooks.startSplash && ::GetPrivateProfileIntA("App", "ShowSplash", 1, IniPath()) == 1) m_hooks.startSplash(1);
  if (GetLoginConnState() != 0) Logout(1);
  ReleaseCommLogFiles();
  DestroyWindow();
}

void CFrameMgr::OnDestroy() {
  CTimeCostLog cost("CFrameMgr::OnDestroy");
  DropStartAfterPaint();
  StopManagerTimers();
  FiniAllPlugins();
  StopServerClock();
  TermTradingLibrary();  // --- trading ---
  if (m_hooks.finiStockMgr) m_hooks.finiStockMgr();
  if (m_hooks.saveModeFlag) m_hooks.saveModeFlag(m_nModeFlag);
  if (m_hooks.term) m_hooks.term(this);
  EndHotkeys();
  DestroyCompanion();
  FiniAlerts();  // manager rest (FrameMgrModes.cpp)
  // The application object goes with the manager; the engine may outlive it.
  if (CZephAlertMgr* alerts = GetAlertMgr(); alerts && alerts->GetLumoApp() == m_pAppHost.get())
    alerts->SetLumoApp(nullptr);
  WaitCommLogWrites();  // the close's lines, begun at the release
  CXTPFrameWnd::OnDestroy();
}

// ---- the service managers' notices and popups

namespace {

const UINT kIdsLoginAgainText = 37067;
const UINT kIdsOffline = 37224;
const UINT kIdsBrowserTitle = 37093;
const UINT kLoginCommand = 1940;

}  // namespace

void CFrameMgr::SetNoticeWarning(int nType, int nFlag) {
  for (auto& frame : m_frames)
    if (frame && ::IsWindow(frame->m_hWnd))
      if (CNoticeWnd* notice = frame->GetNoticeWnd()) notice->SetWarning(nType, nFlag);
}

// The data service dropped the user.
LRESULT CFrameMgr::OnKorrOffline(WPARAM, LPARAM) {
  g_log(16).Write("Do Offline logout\n");
  // The component offers no text of its last error: the program's own.
  const CString text = LoadText(kIdsOffline);
  if (GetLoginConnState() != 0) Logout(1);
  ShowPopupLogout(text);
  return 1;
}

// --- start22 ---
LRESULT CFrameMgr::OnRefPrice(WPARAM, LPARAM lParam) {
  const auto* pPrice = reinterpret_cast<const PaneRefPrice*>(lParam);
  if (!pPrice || pPrice->strSymbolID.IsEmpty()) return 0;
  m_strRefSymbol = pPrice->strSymbolID;
  m_dRefPrice = pPrice->dPrice;
  return 1;
}

BOOL CFrameMgr::GetRefPrice(const CString& strSymbol, double& dPrice) const {
  if (strSymbol.IsEmpty() || strSymbol != m_strRefSymbol) return FALSE;
  dPrice = m_dRefPrice;
  return TRUE;
}
// --- end start22 ---
