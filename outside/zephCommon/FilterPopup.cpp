// The filter pop-up windows registered by the program's list-only combo boxes.
#include <afxcoll.h>

#include <mutex>
#include <set>

#include "zephCommon.h"

namespace {
std::mutex g_mutex;
std::set<HWND>& Registered() {
  static std::set<HWND> windows;
  return windows;
}
}  // namespace

int zephSetFilterPopupHwnd(CPtrList* pList, int) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::set<HWND>& windows = Registered();
  // Windows that are gone are forgotten.
  for (auto it = windows.begin(); it != windows.end();) it = ::IsWindow(*it) ? std::next(it) : windows.erase(it);
  if (!pList || pList->IsEmpty()) return int(windows.size());
  for (POSITION pos = pList->GetHeadPosition(); pos;) {
    HWND h = static_cast<HWND>(pList->GetNext(pos));
    if (h && ::IsWindow(h)) windows.insert(h);
  }
  return int(windows.size());
}

BOOL zephIsFilterPopupHwnd(HWND hWnd) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return hWnd && Registered().count(hWnd) && ::IsWindow(hWnd);
}
