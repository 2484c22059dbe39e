// Monitors as the display back end reports them. HMONITOR values are 1-based
// indexes with the primary monitor first; they change meaning only when the
// monitors change.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "LockOrder.h"
#include "InputDetail.h"
#include "WindowObject.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/SysInfo.h"

namespace zwin {

namespace {

// The mutex is allocated once and never freed, so a thread still running while statics are
// destroyed can lock it. The inner static makes ListLock run once, before the first caller gets
// the mutex.
std::mutex& MonitorMutex() {
  static auto* m = new std::mutex;
  static const bool listed = zwin::ListLock(zwin::LockRank::kMonitorList, *m);
  (void)listed;
  return *m;
}
// Null until the first RefreshMonitors and never null again, which is why MonitorList may
// dereference it after a refresh.
std::vector<zdisplay::Monitor>* g_monitors = nullptr;  // under MonitorMutex
bool g_monitorsStale = false;                           // under MonitorMutex

// The result is never empty, has the primary monitor at index 0 and marks no other as primary.
// VirtualOf and the HandleOf(0) calls rely on this.
std::vector<zdisplay::Monitor> Read() {
  std::vector<zdisplay::Monitor> list;
  if (zdisplay::Backend* b = zdisplay::Current()) list = b->Monitors();
  if (list.empty()) {
    // No display reported anything: one screen, so sizes stay sane.
    zdisplay::Monitor m;
    m.rect = RECT{0, 0, 1920, 1080};
    m.work = m.rect;
    m.primary = true;
    list.push_back(m);
  }
  // A stable partition keeps the other monitors in the back end's order, so a repeated read of the
  // same monitors gives the same handles.
  std::stable_partition(list.begin(), list.end(), [](const zdisplay::Monitor& m) { return m.primary; });
  // With no primary reported the first monitor becomes it; with several, the first of them keeps
  // the mark.
  list[0].primary = true;
  for (size_t i = 1; i < list.size(); ++i) list[i].primary = false;
  return list;
}

// The smallest rectangle around all monitors; the list must not be empty. Monitors at
// (0,0)-(1920,1080) and (-1280,0)-(0,1024) give (-1280,0)-(1920,1080).
RECT VirtualOf(const std::vector<zdisplay::Monitor>& list) {
  RECT v = list[0].rect;
  for (const auto& m : list) {
    v.left = std::min(v.left, m.rect.left);
    v.top = std::min(v.top, m.rect.top);
    v.right = std::max(v.right, m.rect.right);
    v.bottom = std::max(v.bottom, m.rect.bottom);
  }
  return v;
}

// Counting from 1 keeps null free to mean "no monitor".
HMONITOR HandleOf(size_t index) { return reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(index + 1)); }

// Distance squared from a point to a rectangle (0 inside).
long long Distance2(const RECT& r, POINT p) {
  // The right and bottom edges are exclusive: with r.right = 1920, x = 1919 is inside and x = 1920
  // is at distance 1.
  long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - (r.right - 1) : 0;
  long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - (r.bottom - 1) : 0;
  return dx * dx + dy * dy;
}

// Zero only for rectangles that overlap. The added 1 makes touching ones differ: a.right = 1920
// and b.left = 1920 give dx = 1, the same scale as Distance2.
long long RectDistance2(const RECT& a, const RECT& b) {
  long long dx = a.right <= b.left ? b.left - a.right + 1 : b.right <= a.left ? a.left - b.right + 1 : 0;
  long long dy = a.bottom <= b.top ? b.top - a.bottom + 1 : b.bottom <= a.top ? a.top - b.bottom + 1 : 0;
  return dx * dx + dy * dy;
}

// The nearest flag wins when both are set. Equal distances go to the lower index, as only a
// strictly smaller one replaces the best.
HMONITOR Fallback(const std::vector<zdisplay::Monitor>& list, DWORD flags, const RECT& r) {
  if (flags & MONITOR_DEFAULTTONEAREST) {
    size_t best = 0;
    long long bestD = LLONG_MAX;
    for (size_t i = 0; i < list.size(); ++i) {
      long long d = RectDistance2(list[i].rect, r);
      if (d < bestD) {
        bestD = d;
        best = i;
      }
    }
    return HandleOf(best);
  }
  if (flags & MONITOR_DEFAULTTOPRIMARY) return HandleOf(0);
  return nullptr;
}

}  // namespace

// The first lock ends before RefreshMonitors, which takes the same non-recursive mutex. Callers
// get a copy, so they can walk it without the lock while another thread refreshes.
std::vector<zdisplay::Monitor> MonitorList() {
  {
    std::lock_guard<std::mutex> lock(MonitorMutex());
    if (g_monitors && !g_monitorsStale) return *g_monitors;
  }
  RefreshMonitors();
  std::lock_guard<std::mutex> lock(MonitorMutex());
  return *g_monitors;
}

void RefreshMonitors() {
  // The back end is asked before MonitorMutex is taken, so it is not called with the lock held.
  std::vector<zdisplay::Monitor> list = Read();
  RECT virt = VirtualOf(list);
  {
    std::lock_guard<std::mutex> lock(MonitorMutex());
    if (!g_monitors) g_monitors = new std::vector<zdisplay::Monitor>;  // read by threads that may outlive statics
    *g_monitors = list;
    g_monitorsStale = false;
  }
  // The provider calls MonitorList and so needs MonitorMutex; it is registered once, after the
  // block above has released the lock.
  static std::once_flag provider;
  std::call_once(provider, [] { SetMonitorCountProvider([] { return int(MonitorList().size()); }); });
  SetDesktopRect(virt);
}

// Only marks the list; the next MonitorList call does the reading.
void ForgetMonitors() {
  std::lock_guard<std::mutex> lock(MonitorMutex());
  g_monitorsStale = true;
}

RECT VirtualScreenRect() { return VirtualOf(MonitorList()); }

}  // namespace zwin

using namespace zwin;

HMONITOR WINAPI MonitorFromPoint(POINT pt, DWORD dwFlags) {
  auto list = MonitorList();
  // Where monitors overlap, the lowest index wins, so the primary comes before a monitor that
  // mirrors it.
  for (size_t i = 0; i < list.size(); ++i)
    if (Distance2(list[i].rect, pt) == 0) return HandleOf(i);
  if (dwFlags & MONITOR_DEFAULTTONEAREST) {
    size_t best = 0;
    long long bestD = LLONG_MAX;
    for (size_t i = 0; i < list.size(); ++i) {
      long long d = Distance2(list[i].rect, pt);
      if (d < bestD) {
        bestD = d;
        best = i;
      }
    }
    return HandleOf(best);
  }
  // The nearest case has been answered above, so this yields the primary monitor or null.
  return Fallback(list, dwFlags, RECT{pt.x, pt.y, pt.x + 1, pt.y + 1});
}

HMONITOR WINAPI MonitorFromRect(LPCRECT lprc, DWORD dwFlags) {
  if (!lprc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto list = MonitorList();
  RECT r = *lprc;
  // An empty rectangle counts as its top-left point.
  if (r.right <= r.left || r.bottom <= r.top) return MonitorFromPoint(POINT{r.left, r.top}, dwFlags);
  // The largest overlap wins, the lower index on a tie. A rectangle 100 high from x = 1800 to
  // 2100, over monitors that meet at 1920, covers 12000 and 18000, so the second is chosen.
  size_t best = 0;
  long long bestArea = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const RECT& m = list[i].rect;
    long long w = std::min(m.right, r.right) - std::max(m.left, r.left);
    long long h = std::min(m.bottom, r.bottom) - std::max(m.top, r.top);
    if (w > 0 && h > 0 && w * h > bestArea) {
      bestArea = w * h;
      best = i;
    }
  }
  if (bestArea > 0) return HandleOf(best);
  return Fallback(list, dwFlags, r);
}

HMONITOR WINAPI MonitorFromWindow(HWND hwnd, DWORD dwFlags) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) {
    return (dwFlags & (MONITOR_DEFAULTTONEAREST | MONITOR_DEFAULTTOPRIMARY)) ? HandleOf(0) : nullptr;
  }
  // A minimised window is placed by the rectangle it will be restored to.
  if (IsIconic(hwnd)) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (GetWindowPlacement(hwnd, &wp)) r = wp.rcNormalPosition;
  }
  return MonitorFromRect(&r, dwFlags);
}

BOOL WINAPI GetMonitorInfoA(HMONITOR hMonitor, LPMONITORINFO lpmi) {
  if (!lpmi || (lpmi->cbSize != sizeof(MONITORINFO) && lpmi->cbSize != sizeof(MONITORINFOEXA))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto list = MonitorList();
  ULONG_PTR index = reinterpret_cast<ULONG_PTR>(hMonitor);
  // Checked against the current list, so a handle beyond the end fails once a monitor has gone.
  if (index == 0 || index > list.size()) {
    SetLastError(ERROR_INVALID_MONITOR_HANDLE);
    return FALSE;
  }
  const zdisplay::Monitor& m = list[index - 1];
  lpmi->rcMonitor = m.rect;
  lpmi->rcWork = m.work;
  lpmi->dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
  // Only the larger structure has room for the name; handle 2 gives \\.\DISPLAY2.
  if (lpmi->cbSize == sizeof(MONITORINFOEXA))
    std::snprintf(reinterpret_cast<MONITORINFOEXA*>(lpmi)->szDevice, CCHDEVICENAME, "\\\\.\\DISPLAY%u",
                  unsigned(index));
  return TRUE;
}

BOOL WINAPI EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData) {
  if (!lpfnEnum) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (hdc) {
    // The visible region of a DC is not known here yet.
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto list = MonitorList();
  // The callback runs on a copy with no lock held, so it may call the monitor functions itself.
  for (size_t i = 0; i < list.size(); ++i) {
    RECT r = list[i].rect;
    if (lprcClip) {
      RECT c{std::max(r.left, lprcClip->left), std::max(r.top, lprcClip->top), std::min(r.right, lprcClip->right),
             std::min(r.bottom, lprcClip->bottom)};
      // A monitor that only touches the clip rectangle has no area in it and is skipped.
      if (c.right <= c.left || c.bottom <= c.top) continue;
      r = c;
    }
    if (!lpfnEnum(HandleOf(i), nullptr, &r, dwData)) break;
  }
  return TRUE;
}
