#include "MultiMonitor.h"

#include <cstring>

CMonitorList g_MonitorList;

namespace {

LONG Overlap(const RECT& a, const RECT& b) {
  RECT r;
  if (!::IntersectRect(&r, &a, &b)) return 0;
  return (r.right - r.left) * (r.bottom - r.top);
}

}  // namespace

BOOL CMonitorList::Refresh() {
  m_nMonitors = 0;
  ::EnumDisplayMonitors(
      NULL, NULL,
      [](HMONITOR h, HDC, LPRECT, LPARAM l) -> BOOL {
        auto* self = reinterpret_cast<CMonitorList*>(l);
        if (self->m_nMonitors >= kMax) return FALSE;
        MONITORINFO mi{};
        mi.cbSize = sizeof(mi);
        if (::GetMonitorInfoA(h, &mi)) self->m_monitors[self->m_nMonitors++] = mi;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(this));
  return m_nMonitors > 0;
}

BOOL CMonitorList::GetWorkArea(int nIndex, RECT* pRect) const {
  if (!pRect || nIndex < 0 || nIndex >= m_nMonitors) return FALSE;
  *pRect = m_monitors[nIndex].rcWork;
  return TRUE;
}

BOOL CMonitorList::GetMonitorRect(int nIndex, RECT* pRect) const {
  if (!pRect || nIndex < 0 || nIndex >= m_nMonitors) return FALSE;
  *pRect = m_monitors[nIndex].rcMonitor;
  return TRUE;
}

int CMonitorList::MonitorOfWindow(HWND hWnd) const {
  // A hidden frame (one still being made) sits on no monitor.
  if (!::IsWindow(hWnd) || ::IsIconic(hWnd) || !::IsWindowVisible(hWnd)) return -1;
  RECT rc;
  if (!::GetWindowRect(hWnd, &rc)) return -1;
  int best = -1;
  LONG most = 0;
  for (int i = 0; i < m_nMonitors; i++) {
    const LONG n = Overlap(rc, m_monitors[i].rcWork);
    if (n > 0 && n >= most) {
      most = n;
      best = i;
    }
  }
  return best;
}

int CMonitorList::FrameIndexOf(HWND hWnd) {
  char name[64] = "";
  if (!::GetClassNameA(hWnd, name, sizeof(name)) || ::lstrcmpiA(name, kFrameClass) != 0) return 0;
  return static_cast<int>(::GetWindowLongA(hWnd, 0));
}

int CMonitorList::CollectFrames() {
  m_nFrames = 0;
  ::EnumWindows(
      [](HWND h, LPARAM l) -> BOOL {
        auto* self = reinterpret_cast<CMonitorList*>(l);
        const int index = FrameIndexOf(h);
        if (index < 1 || index > 15) return TRUE;
        if (self->m_nFrames >= kMax) return FALSE;
        self->m_frames[self->m_nFrames++] = Frame{index, h, self->MonitorOfWindow(h)};
        return TRUE;
      },
      reinterpret_cast<LPARAM>(this));
  return m_nFrames;
}

BOOL CMonitorList::IsTaken(int nMonitor, int nExceptFrame) const {
  for (int i = 0; i < m_nFrames; i++)
    if (m_frames[i].nMonitor == nMonitor && m_frames[i].nIndex != nExceptFrame) return TRUE;
  return FALSE;
}

int CMonitorList::ChooseMonitor(int nPreferred) const {
  if (nPreferred >= 0 && nPreferred < m_nMonitors && !IsTaken(nPreferred, 0)) return nPreferred;
  for (int i = 0; i < m_nMonitors; i++)
    if (!IsTaken(i, 0)) return i;
  return -1;
}

int CMonitorList::PickMonitor(int nFrameIndex, const RECT& rect) const {
  int first = -1, best = -1;
  LONG most = 0;
  for (int i = 0; i < m_nMonitors; i++) {
    if (IsTaken(i, nFrameIndex)) continue;
    if (first < 0) first = i;
    const LONG n = Overlap(rect, m_monitors[i].rcWork);
    if (n > 0 && n >= most) {
      most = n;
      best = i;
    }
  }
  return best >= 0 ? best : first;
}

void CMonitorList::FitRect(int nIndex, const RECT& rcRef, RECT* pRect) const {
  if (!pRect || nIndex < 0 || nIndex >= m_nMonitors) return;
  const RECT w = m_monitors[nIndex].rcWork;
  RECT r = *pRect;
  if (r.right - r.left > w.right - w.left) r.right = r.left + (w.right - w.left);
  if (r.bottom - r.top > w.bottom - w.top) r.bottom = r.top + (w.bottom - w.top);
  const bool inside = r.left >= w.left && r.top >= w.top && r.right <= w.right && r.bottom <= w.bottom;
  if (!inside) {
    const bool sameSize =
        r.right - r.left == rcRef.right - rcRef.left && r.bottom - r.top == rcRef.bottom - rcRef.top;
    if (sameSize) {
      if (r.left < w.left) ::OffsetRect(&r, w.left - r.left, 0);
      if (r.top < w.top) ::OffsetRect(&r, 0, w.top - r.top);
      if (r.right > w.right) ::OffsetRect(&r, w.right - r.right, 0);
      if (r.bottom > w.bottom) ::OffsetRect(&r, 0, w.bottom - r.bottom);
    } else if (r.right - r.left == w.right - w.left && r.bottom - r.top == w.bottom - w.top) {
      r = w;
    } else {
      RECT cut;
      ::IntersectRect(&cut, &r, &w);
      r = cut;
    }
  }
  if (::IsRectEmpty(&r)) r = w;
  *pRect = r;
}
