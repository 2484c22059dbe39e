// The shared key filter's windows and the top window kept while the program's
// windows are hidden.
#include <afxcoll.h>

#include <mutex>
#include <set>

#include "zephCommon.h"

namespace {
std::mutex g_mutex;
std::set<HWND> g_filter;
HWND g_hTop = NULL;
}  // namespace

int zephSetFilterHwnd(CPtrList* pList, int nFlag) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (nFlag != 0) g_filter.clear();
  if (pList)
    for (POSITION pos = pList->GetHeadPosition(); pos;) {
      HWND h = static_cast<HWND>(pList->GetNext(pos));
      if (h && ::IsWindow(h)) g_filter.insert(h);
    }
  return static_cast<int>(g_filter.size());
}

int zephRemoveFilterHwnd(HWND hWnd) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_filter.erase(hWnd);
  return static_cast<int>(g_filter.size());
}

BOOL zephIsFilterHwnd(HWND hWnd) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_filter.count(hWnd) ? TRUE : FALSE;
}

BOOL zephShowTopWindow(int nShow) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!nShow) {
    g_hTop = ::GetForegroundWindow();
    return TRUE;
  }
  const HWND top = g_hTop;
  g_hTop = NULL;
  if (!top || !::IsWindow(top) || !::IsWindowVisible(top)) return FALSE;
  return ::SetForegroundWindow(top);
}
