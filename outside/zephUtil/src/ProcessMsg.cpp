/*
 * Keeps a table of windows for each message number and sends a message to the windows registered
 * for it. Only live windows of this process are accepted, and this is checked again at each send.
 * The table has no lock of its own, so calls that touch it must not overlap.
 */
#include "ProcessMsg.h"

#include <algorithm>
#include <map>
#include <vector>

#include "ZephLog.h"

namespace {

std::map<UINT, std::vector<HWND>>& Windows() {
  static std::map<UINT, std::vector<HWND>> table;
  return table;
}

std::function<DWORD(HWND)>& ProcessSource() {
  static std::function<DWORD(HWND)> fn;
  return fn;
}

DWORD ProcessOf(HWND hWnd) {
  if (ProcessSource()) return ProcessSource()(hWnd);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hWnd, &pid);
  return pid;
}

// Kept per thread, so IsDelivering answers only for a send made by the calling thread.
thread_local UINT t_nDelivering = 0;

bool OurWindow(HWND hWnd) { return hWnd && ::IsWindow(hWnd) && ProcessOf(hWnd) == ::GetCurrentProcessId(); }

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

BOOL CProcessMsg::AddWindow(UINT nMsg, HWND hWnd) {
  if (!nMsg || !OurWindow(hWnd)) {
    Log().Write("process message: a window that is not of this process was not registered");
    return FALSE;
  }
  auto& v = Windows()[nMsg];
  if (std::find(v.begin(), v.end(), hWnd) == v.end()) v.push_back(hWnd);
  return TRUE;
}

void CProcessMsg::RemoveWindow(UINT nMsg, HWND hWnd) {
  auto it = Windows().find(nMsg);
  if (it == Windows().end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), hWnd), v.end());
  if (v.empty()) Windows().erase(it);
}

int CProcessMsg::SendCommand(WPARAM wParam, LPARAM lParam, LRESULT* pResult) const {
  auto it = Windows().find(m_nMsg);
  if (!m_nMsg || it == Windows().end()) return 0;
  // A copy: a window that answers may end and leave the table.
  const std::vector<HWND> targets = it->second;
  int nReached = 0;
  for (HWND hWnd : targets) {
    if (!OurWindow(hWnd)) {
      // The window has ended or its handle now belongs elsewhere. Erasing is fine here because the
      // loop walks the copy.
      RemoveWindow(m_nMsg, hWnd);
      continue;
    }
    // A window may send another command while it answers; restoring the outer number keeps
    // IsDelivering right afterwards.
    const UINT nOuter = t_nDelivering;
    t_nDelivering = m_nMsg;
    const LRESULT r = ::SendMessageA(hWnd, m_nMsg, wParam, lParam);
    t_nDelivering = nOuter;
    // With several windows the last answer wins.
    if (pResult) *pResult = r;
    ++nReached;
  }
  return nReached;
}

BOOL CProcessMsg::IsDelivering(UINT nMsg) { return nMsg && t_nDelivering == nMsg; }

void CProcessMsg::SetWindowProcessSource(std::function<DWORD(HWND)> fn) { ProcessSource() = std::move(fn); }
