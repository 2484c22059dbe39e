// The per-thread map from window handles to their CWnd objects.
#include <unordered_map>

#include "afxstate.h"
#include "afxwin.h"

namespace {

thread_local bool t_mapGone = false;

struct WndMap {
  std::unordered_map<HWND, CWnd*> permanent;
  // Owned here; one window may have temporaries of several classes (FromHandleAs).
  std::unordered_multimap<HWND, CWnd*> temporary;
  // The module state each permanent window was attached under: its messages are
  // handled in it, whatever state the thread is in when they come (a library's
  // modal dialog must not make the program's windows read the library's texts).
  std::unordered_map<HWND, AFX_MODULE_STATE*> states;
  ~WndMap() {
    DeleteTemps();
    t_mapGone = true;
  }
  void DeleteTemps() {
    auto temps = std::move(temporary);
    temporary.clear();
    for (auto& [hWnd, pWnd] : temps) {
      pWnd->m_hWnd = NULL;  // the window is not the temporary's to destroy
      delete pWnd;
    }
  }
};

// NULL once the thread's map is gone (objects freed at exit after it).
WndMap* Map() {
  if (t_mapGone) return nullptr;
  thread_local WndMap map;
  return &map;
}

}  // namespace

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  WndMap* pMap = Map();
  if (!hWnd || !pMap) return nullptr;
  auto it = pMap->permanent.find(hWnd);
  return it == pMap->permanent.end() ? nullptr : it->second;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
  WndMap* pMap = Map();
  if (!pMap) return nullptr;
  auto& temp = pMap->temporary;
  auto it = temp.find(hWnd);
  if (it != temp.end()) return it->second;
  CWnd* pWnd = new CWnd;
  pWnd->m_hWnd = hWnd;
  temp.emplace(hWnd, pWnd);
  return pWnd;
}

CWnd* PASCAL CWnd::FromHandleOfClass(HWND hWnd, BOOL (*pfnIsA)(const CWnd*), CWnd* (*pfnNew)()) {
  if (!hWnd) return nullptr;
  if (CWnd* pWnd = FromHandlePermanent(hWnd); pWnd && pfnIsA(pWnd)) return pWnd;
  WndMap* pMap = Map();
  if (!pMap) return nullptr;
  auto range = pMap->temporary.equal_range(hWnd);
  for (auto it = range.first; it != range.second; ++it)
    if (pfnIsA(it->second)) return it->second;
  // A plain temporary of the same window stays: callers may hold it until idle time.
  CWnd* pWnd = pfnNew();
  pWnd->m_hWnd = hWnd;
  pMap->temporary.emplace(hWnd, pWnd);
  return pWnd;
}

namespace zafx {
AFX_MODULE_STATE* ModuleStateOfWindow(HWND hWnd) {
  WndMap* pMap = Map();
  if (!hWnd || !pMap) return nullptr;
  auto it = pMap->states.find(hWnd);
  return it == pMap->states.end() ? nullptr : it->second;
}
}  // namespace zafx

void PASCAL CWnd::DeleteTempMap() {
  if (WndMap* pMap = Map()) pMap->DeleteTemps();
}

BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew) || !Map()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A temporary for the same window stays until idle time: callers may hold it.
  Map()->permanent.emplace(hWndNew, this);
  Map()->states[hWndNew] = AfxGetModuleState();
  m_hWnd = hWndNew;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (WndMap* pMap = Map(); hWnd && pMap) {
    auto it = pMap->permanent.find(hWnd);
    if (it != pMap->permanent.end() && it->second == this) {
      pMap->permanent.erase(it);
      pMap->states.erase(hWnd);
    }
  }
  m_hWnd = NULL;
  return hWnd;
}
