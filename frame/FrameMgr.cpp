#include "FrameMgr.h"

#include "CommLog.h"
#include "ConnStatusDlg.h"
#include "SysMsgHistory.h"

#include <cstring>
#include <ctime>

#include "LoginState.h"
#include "MainFrame.h"
#include "MgrKorr.h"
#include "NetDiag.h"
#include "NoticeWnd.h"
#include "ZephLog.h"

namespace {

CString g_strClassName = CFrameMgr::kClassPrefix;
CZephLog g_log;

// The forwarded line as the log may show it: the launcher login switch's value is "***".
CString MaskedForLog(const CString& text) {
  CString out;
  bool maskNext = false;
  int start = 0;
  for (int i = 0; i <= text.GetLength(); i++) {
    if (i < text.GetLength() && text[i] != ',') continue;
    CString field = text.Mid(start, i - start);
    out += maskNext ? CString("***") : field;
    if (i < text.GetLength()) out += ',';
    maskNext = field.CompareNoCase("/launchKrell") == 0 || field.CompareNoCase("-launchKrell") == 0;
    start = i + 1;
  }
  return out;
}

// A forwarded command line can be as long as a message carries: the log keeps
// its start, cut at a whole character.
CString LogPrefix(const CString& text) {
  const int kMax = 256;
  if (text.GetLength() <= kMax) return text;
  int n = 0;
  while (n < kMax) {
    const int step = ::IsDBCSLeadByte(static_cast<BYTE>(text[n])) ? 2 : 1;
    if (n + step > kMax) break;
    n += step;
  }
  return text.Left(n) + "...";
}

// The manager window of the running instance; null when none answers.
HWND FindRunningInstance() { return ::FindWindowA(CFrameMgr::GetClassName(), nullptr); }

}  // namespace

BEGIN_MESSAGE_MAP(CFrameMgr, CWnd)
  ON_WM_COPYDATA()
  ON_WM_ACTIVATE()
  ON_WM_CLOSE()
  ON_WM_TIMER()
  // The login's part (FrameMgrLogin.cpp).
  ON_COMMAND_RANGE(1940, 1941, OnLoginCommand)
  ON_MESSAGE(WM_KORR_OFFLINE, OnKorrOffline)
  // --- popups and tray (FrameMgrPopups.cpp)
  ON_MESSAGE(WM_XTP_POPUPCONTROLNOTIFY, OnPopupNotify)
  ON_MESSAGE(WM_XT_TRAYICONNOTIFY, OnTrayNotify)
  ON_MESSAGE(WM_USER + 439, OnTrayMenu)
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
END_MESSAGE_MAP()

namespace {
const UINT_PTR kClockTimer = 1;
}

void CFrameMgr::StartTimers() {
  if (::IsWindow(m_hWnd)) SetTimer(kClockTimer, 1000, nullptr);
}

void CFrameMgr::EndTimers() {
  if (::IsWindow(m_hWnd)) KillTimer(kClockTimer);
}

// Every bar shows the same second.
void CFrameMgr::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kClockTimer) return;
  const time_t now = time(nullptr);
  for (auto& frame : m_frames)
    if (frame && ::IsWindow(frame->m_hWnd)) frame->GetStatusBar().SetClock(&now);
}

void CFrameMgr::SetAppId(LPCSTR lpszAppId) {
  g_strClassName = kClassPrefix;
  g_strClassName += lpszAppId ? lpszAppId : "";
}

CString CFrameMgr::GetClassName() { return g_strClassName; }

BOOL CFrameMgr::BringRunningInstanceToFront() {
  HWND h = FindRunningInstance();
  if (!h) {
    g_log(8).Write("CFrameMgr::BringRunningInstanceToFront - no running instance answers (%lu)",
                   (unsigned long)GetLastError());
    return FALSE;
  }
  return ::SetForegroundWindow(h);
}

BOOL CFrameMgr::SendRunningInstanceCommand(LPCSTR lpszCommandLine) {
  HWND h = FindRunningInstance();
  if (!h) {
    g_log(8).Write("CFrameMgr::SendRunningInstanceCommand - no running instance answers (%lu)",
                   (unsigned long)GetLastError());
    return FALSE;
  }
  CString text = kShellCmd;
  text += lpszCommandLine;
  COPYDATASTRUCT cds{};
  cds.dwData = 0;
  cds.cbData = static_cast<DWORD>(text.GetLength() + 1);
  cds.lpData = const_cast<char*>(static_cast<LPCSTR>(text));
  DWORD_PTR result = 0;
  if (!::SendMessageTimeoutA(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 5000, &result)) {
    g_log(8).Write("CFrameMgr::SendRunningInstanceCommand - not delivered (%lu)", (unsigned long)GetLastError());
    return FALSE;
  }
  return result != 0;
}

CFrameMgr::CFrameMgr() = default;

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
}

BOOL CFrameMgr::CreateMgr() {
  LPCSTR cls = g_strClassName;
  WNDCLASSA wc{};
  if (!::GetClassInfoA(AfxGetInstanceHandle(), cls, &wc)) {
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = cls;
    if (!::RegisterClassA(&wc)) {
      g_log(8).Write("CFrameMgr::CreateMgr - class %s not registered (%lu)", cls, (unsigned long)GetLastError());
      return FALSE;
    }
  }
  // Hidden: it is found by its class and shows itself only through its main frames.
  if (!CreateEx(0, cls, "PELOFrameMgr", WS_POPUP, 0, 0, 0, 0, NULL, NULL)) {
    g_log(8).Write("CFrameMgr::CreateMgr - window not created (%lu)", (unsigned long)GetLastError());
    return FALSE;
  }
  CreatePopupObjects();  // popups and tray
  return TRUE;
}

BOOL CFrameMgr::Init(int nAddAP) {
  m_nAddAP = nAddAP < 0 ? 0 : (nAddAP > 4 ? 4 : nAddAP);
  CreateServiceWindows();
  CreateTrayIcon();  // popups and tray
  if (m_hooks.initPos && !m_hooks.initPos("")) {
    g_log(8).Write("CFrameMgr::Init - component manager post-initialisation failed");
    return FALSE;
  }
  g_log(64).Write("CFrameMgr::Init - %d additional main windows", m_nAddAP);
  // The download folder's setups, once the start has read the application list.
  m_pAppList->ScanDownloads();
  return TRUE;
}

BOOL CFrameMgr::CreateMainWindow(int nIndex, void*) {
  auto frame = std::make_unique<CMainFrame>(this, m_strVersion);
  CMainFrame* p = frame.get();
  m_frames.push_back(std::move(frame));
  const int offset = 24 * nIndex;
  if (!p->Create(NULL, m_strTitle, WS_OVERLAPPEDWINDOW, CRect(80 + offset, 60 + offset, 720 + offset, 540 + offset))) {
    g_log(8).Write("CFrameMgr::CreateMainWindow - frame not created (%lu)", (unsigned long)GetLastError());
    // A frame whose creation failed was already taken out of the list when its window went.
    for (auto it = m_frames.begin(); it != m_frames.end(); ++it)
      if (it->get() == p) {
        m_frames.erase(it);
        break;
      }
    return FALSE;
  }
  p->RecalcLayout();  // the bars made in OnCreate take their places
  p->ShowWindow(SW_SHOWNORMAL);
  p->UpdateWindow();
  g_log(64).Write("CFrameMgr::CreateMainWindow - main window %d created", nIndex);
  return TRUE;
}

void CFrameMgr::FinishStart() {
  m_bStarted = TRUE;
  g_log(64).Write("CFrameMgr::FinishStart - started with %d main windows", GetMainFrameCount());
}

CMainFrame* CFrameMgr::GetMainFrameAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetMainFrameCount()) return nullptr;
  return m_frames[nIndex].get();
}

void CFrameMgr::OnMainFrameDestroyed(CMainFrame* pFrame) {
  for (auto it = m_frames.begin(); it != m_frames.end(); ++it)
    if (it->get() == pFrame) {
      m_frames.erase(it);  // frees the frame
      return;
    }
  delete pFrame;  // released by the destructor
}

BOOL CFrameMgr::OnCopyData(CWnd*, COPYDATASTRUCT* pCds) {
  if (!pCds || !pCds->lpData || pCds->cbData == 0) return FALSE;
  // The text is the sender's: take it only up to its end or its first zero.
  const char* data = static_cast<const char*>(pCds->lpData);
  size_t n = strnlen(data, pCds->cbData);
  CString text(data, static_cast<int>(n));
  const int prefix = static_cast<int>(strlen(kShellCmd));
  if (text.Left(prefix) != kShellCmd) {
    g_log(8).Write("CFrameMgr::OnCopyData - unknown request ignored");
    return FALSE;
  }
  CString command = text.Mid(prefix);
  g_log(64).Write("CFrameMgr::OnCopyData - %s%s (%d characters)", kShellCmd, (LPCSTR)LogPrefix(MaskedForLog(command)),
                  command.GetLength());
  BringMainFrameToFront();
  if (!command.IsEmpty() && m_hooks.shellCommand) m_hooks.shellCommand(command);
  return TRUE;
}

// The manager is hidden: when it is activated (a second instance asked for the
// front), its first main frame goes there instead.
void CFrameMgr::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE || m_bClosing) return;
  g_log(64).Write("CFrameMgr::OnActivate - brought to the front");
  BringMainFrameToFront();
}

void CFrameMgr::BringMainFrameToFront() {
  CMainFrame* p = GetMainFrameAt(0);
  if (!p || !p->m_hWnd) return;
  if (p->IsIconic()) p->ShowWindow(SW_RESTORE);
  ::SetForegroundWindow(p->m_hWnd);
}

// The exit order: remember the monitor, the closing splash, the component
// manager's termination, then the main frames and this window (the loop ends).
void CFrameMgr::OnClose() {
  // A modal dialog that runs ends first; the close comes again once its loop has unwound.
  if (m_pModalDlg && ::IsWindow(m_pModalDlg->m_hWnd)) {
    m_pModalDlg->EndDialog(IDCANCEL);
    PostMessage(WM_CLOSE);
    return;
  }
  if (m_bClosing) return;
  m_bClosing = TRUE;
  g_log(256).Write("CFrameMgr::OnClose - closing");
  if (CMainFrame* p = GetMainFrameAt(GetMainFrameCount() - 1)) {
    HMONITOR mon = ::MonitorFromWindow(p->m_hWnd, MONITOR_DEFAULTTONEAREST);
    struct Find {
      HMONITOR target;
      int index = -1, i = 0;
    } find{mon};
    ::EnumDisplayMonitors(
        NULL, NULL,
        [](HMONITOR h, HDC, LPRECT, LPARAM l) -> BOOL {
          auto* f = reinterpret_cast<Find*>(l);
          if (h == f->target) {
            f->index = f->i;
            return FALSE;
          }
          f->i++;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    m_nLastMonitor = find.index < 0 ? 0 : find.index;
    if (m_hooks.saveLastMonitor) m_hooks.saveLastMonitor(m_nLastMonitor);
  }
  if (m_hooks.startSplash) m_hooks.startSplash(1);
  DestroyServiceWindows();
  if (m_hooks.term) m_hooks.term(this);
  while (!m_frames.empty()) {
    CMainFrame* p = m_frames.back().get();
    // A frame that goes takes itself out of the list.
    if (!p->m_hWnd || !p->DestroyWindow()) m_frames.pop_back();
  }
  g_log(256).Write("CFrameMgr::OnClose - main windows closed");
  DestroyPopupObjects();  // popups and tray
  DestroyWindow();
}

// ---- the service managers' notices and popups

namespace {

const UINT kIdsLoginAgain = 37067;
const UINT kIdsOffline = 37224;
const UINT kIdsBrowserTitle = 37093;
const UINT kLoginCommand = 1940;

CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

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
