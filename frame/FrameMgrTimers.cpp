// The frame manager's clocks: the server clock of the status bars (timer 1
// and the quote service's timer events), the heartbeat that repaints the main
// frames and calls the listeners once a second (timer 4), the morning reset of
// the symbol-alert data (timer 5) and the drift monitor that logs when the
// message loop falls behind.
#include "FrameMgr.h"

#include "LoginState.h"
#include "LumoSymbolAlertData.h"
#include "MainFrame.h"
#include "MgrAlert.h"
#include "ServerClock.h"
#include "SignalVelt.h"
#include "VeltInfo.h"
#include "ZephAlertMgr.h"
#include "ZephLog.h"

namespace {

const UINT_PTR kClockTimer = 1;
const UINT_PTR kHeartbeatTimer = 4;
const UINT_PTR kMorningTimer = 5;
const UINT kMorningPeriod = 180000;
const UINT kClockPeriod = 1000;
const UINT kIdsSessionEnded = 37210;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The drift counts of the process, and the manager's window the proxy's
// callback posts to: the callback runs on the proxy's thread.
CTimerDrift g_drift;
std::atomic<HWND> g_hClockWnd{nullptr};

void CALLBACK OnVeltTimerEvent(int date, int time) {
  g_drift.TimerEvent();
  HWND h = g_hClockWnd.load();
  if (h) ::PostMessageA(h, WM_SERVER_TICK, static_cast<WPARAM>(date), static_cast<LPARAM>(time));
}

CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

}  // namespace

// ---- the drift monitor

void CTimerDrift::Heartbeat(DWORD dwNow) {
  if (!m_bHasPrev.exchange(true)) m_dwPrev = dwNow;
  const DWORD interval = dwNow - m_dwPrev.load();
  ++m_nBeats;
  if (interval > 250) ++m_nBusy;
  m_dwPrev = dwNow;
  m_nLastInterval = static_cast<int>(interval);
}

void CTimerDrift::TimerEvent() {
  const int last = m_nLastInterval.load();
  if (last > 1999) {
    Log()(64).Write("TimerShift equal %d s (record when more than 2 seconds)", last);
    m_nLastInterval = 0;
  }
  if (++m_nEvents >= 300) {
    m_nEvents = 0;
    const int beats = m_nBeats.load(), busy = m_nBusy.load();
    if (beats < 100 || static_cast<double>(busy) / beats > 0.3)
      Log()(64).Write("TimerShift WM_TIMER count : %d , WM_TIMER busy count : %d", beats, busy);
    m_nBeats = 0;
    m_nBusy = 0;
  }
  m_nCycle = m_nCycle.load() % 5 + 1;
}

CTimerDrift& CFrameMgr::GetTimerDrift() { return g_drift; }

// ---- the server clock

BOOL CFrameMgr::StartServerClock() {
  if (!m_pServerClock) m_pServerClock = std::make_unique<CServerClock>();
  if (!m_pServerClock) return FALSE;
  const time_t now = m_pServerClock->GetServerTime(TRUE);
  for (auto& frame : m_frames)
    if (frame && ::IsWindow(frame->m_hWnd)) frame->GetStatusBar().SetClock(&now);
  if (::IsWindow(m_hWnd)) {
    m_nClockTimer = static_cast<int>(SetTimer(kClockTimer, kClockPeriod, nullptr));
    g_hClockWnd = m_hWnd;
  }
  VeltAddTimerEvent(&OnVeltTimerEvent);
  return TRUE;
}

void CFrameMgr::StopServerClock() {
  if (m_nClockTimer && ::IsWindow(m_hWnd)) KillTimer(kClockTimer);
  m_nClockTimer = 0;
  VeltRemoveTimerEvent(&OnVeltTimerEvent);
  if (g_hClockWnd.load() == m_hWnd) g_hClockWnd = nullptr;
  m_pServerClock.reset();
}

time_t CFrameMgr::GetServerTime(int nFlag) {
  return m_pServerClock ? m_pServerClock->GetServerTime(nFlag) : 0;
}

void CFrameMgr::ShowClock(time_t t) {
  for (auto& frame : m_frames)
    if (frame && ::IsWindow(frame->m_hWnd)) frame->GetStatusBar().SetClock(&t);
}

void CFrameMgr::RepaintFrames() {
  for (auto& frame : m_frames)
    if (frame && ::IsWindow(frame->m_hWnd)) frame->UpdateWindow();
}

// ---- the timers

void CFrameMgr::StartManagerTimers() {
  if (!::IsWindow(m_hWnd)) return;
  const int heartbeat = m_hooks.heartbeatInterval ? m_hooks.heartbeatInterval() : 0;
  if (heartbeat > 0) SetTimer(kHeartbeatTimer, static_cast<UINT>(heartbeat), nullptr);
  SetTimer(kMorningTimer, kMorningPeriod, nullptr);
}

void CFrameMgr::StopManagerTimers() {
  if (!::IsWindow(m_hWnd)) return;
  KillTimer(kHeartbeatTimer);
  KillTimer(kMorningTimer);
}

void CFrameMgr::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kClockTimer:
      ClockTick();
      break;
    case kHeartbeatTimer:
      Heartbeat(::GetTickCount());
      break;
    case kMorningTimer:
      MorningCheck(GetServerTime(0));
      break;
    case kAfterPaintTimer:
      OnAfterPaintTimer();
      break;
    default:
      CXTPFrameWnd::OnTimer(nIDEvent);
  }
}

void CFrameMgr::ClockTick() {
  m_nClockTicks = (m_nClockTicks + 1) % 60;
  if (!m_pServerClock) return;
  // A whole minute re-reads the server's clock when it is due.
  const time_t now = m_pServerClock->GetServerTime(FALSE);
  ShowClock(now);
  if (m_nClockTicks == 0) CheckSessionEnd(now);
}

void CFrameMgr::Heartbeat(DWORD dwNow) {
  g_drift.Heartbeat(dwNow);
  if (m_bRepainted && dwNow - m_dwLastRepaint <= 999) return;
  m_bRepainted = true;
  m_dwLastRepaint = dwNow;
  RepaintFrames();
  // A copy: a listener may add or remove listeners.
  const std::vector<IFrameListener*> listeners = m_listeners;
  for (IFrameListener* l : listeners) {
    try {
      l->OnFrameTick();
    } catch (...) {
      Log()(16).Write("CFrameMgr::Heartbeat - a listener failed");
    }
  }
}

void CFrameMgr::MorningCheck(time_t tServer) {
  if (tServer == 0) return;
  tm t{};
  localtime_r(&tServer, &t);
  const int hhmmss = t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
  if (hhmmss >= 73000 && hhmmss < 74000) {
    if (m_bMorningReset) return;
    m_bMorningReset = TRUE;
    if (ILumoSymbolAlertDataHandle* data = GetILumoSymbolAlertDataHandle()) data->Reset();
    if (CZephAlertMgr* alerts = GetAlertMgr()) alerts->ClearFiredAlerts();
    Log()(64).Write("CFrameMgr - the symbol alerts of the last day were reset");
  } else if (hhmmss >= 74000 && hhmmss < 75000) {
    m_bMorningReset = FALSE;
  }
}

LRESULT CFrameMgr::OnServerTick(WPARAM wParam, LPARAM lParam) {
  // The clock timer shows the same server time between these ticks.
  const int date = static_cast<int>(wParam), hms = static_cast<int>(lParam);
  const time_t server = m_pServerClock ? m_pServerClock->Tell(date, hms) : CServerClock::TimeOf(date, hms);
  ShowClock(server);
  const DWORD now = ::GetTickCount();
  if (!m_bRepainted || now - m_dwLastRepaint > 1599) {
    m_bRepainted = true;
    m_dwLastRepaint = now;
    RepaintFrames();
  }
  CheckSessionEnd(server);
  return 0;
}

LRESULT CFrameMgr::OnTimeChange(WPARAM, LPARAM) {
  m_nClockTicks = 0;
  if (m_hooks.timeChanged) m_hooks.timeChanged();
  VeltSetServerTime(-1, -1);
  return 0;
}

// The session's end time from the login answer ("%Y%m%d-%H%M%S", compared as
// bytes): a server time past it logs the user out.
BOOL CFrameMgr::CheckSessionEnd(time_t tServer) {
  const CString end = m_hooks.sessionEndTime ? m_hooks.sessionEndTime() : CString();
  if (end.IsEmpty() || GetLoginConnState() == 0) return FALSE;
  char now[32] = {0};
  tm t{};
  localtime_r(&tServer, &t);
  strftime(now, sizeof(now), "%Y%m%d-%H%M%S", &t);
  if (strcmp(now, end) <= 0) return FALSE;
  Log()(16).Write("CFrameMgr - the session ended at %s", (LPCSTR)end);
  Logout(1);
  ShowPopupLogout(LoadText(kIdsSessionEnded));
  return TRUE;
}
