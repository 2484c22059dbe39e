/*
 * Keeps one module state for the program and one for each library that asks, plus a per-thread
 * pointer to the current one. The instance and resource handle functions work on that current
 * state, so their result depends on which AFX_MAINTAIN_STATE2 is in force on the calling thread.
 */
#include "afxstate.h"

#include <map>
#include <memory>
#include <mutex>

namespace {
// The program's state: its own module until start-up installs a region
// resource library.
AFX_MODULE_STATE& AppState() {
  static AFX_MODULE_STATE* s = new AFX_MODULE_STATE;  // outlives every library's static destructors
  return *s;
}

// The thread's current state; null is the program's.
thread_local AFX_MODULE_STATE* t_current = nullptr;

struct LibraryStates {
  std::mutex lock;
  std::map<HMODULE, std::unique_ptr<AFX_MODULE_STATE>> states;
};
LibraryStates& Libraries() {
  static LibraryStates* s = new LibraryStates;
  return *s;
}
}  // namespace

AFX_MODULE_STATE* AfxGetAppModuleState() { return &AppState(); }

AFX_MODULE_STATE* AfxGetModuleState() { return t_current ? t_current : &AppState(); }

AFX_MODULE_STATE* AfxGetModuleStateOf(const void* pAddressInModule) {
  HMODULE hModule = nullptr;
  // The lookup adds no reference to the module, so there is nothing to free afterwards.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(pAddressInModule), &hModule) ||
      hModule == GetModuleHandleA(nullptr))
    return &AppState();
  LibraryStates& libs = Libraries();
  std::lock_guard<std::mutex> g(libs.lock);
  // A first request inserts a null entry, filled below while the lock is still held.
  std::unique_ptr<AFX_MODULE_STATE>& s = libs.states[hModule];
  if (!s) {
    s = std::make_unique<AFX_MODULE_STATE>();
    s->m_hCurrentInstanceHandle = hModule;
    s->m_hCurrentResourceHandle = hModule;
  }
  return s.get();
}

// Nested objects must end in reverse order, on the thread that made them, since each restores the
// pointer it found.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState) : m_pPrevModuleState(t_current) {
  t_current = pNewState == &AppState() ? nullptr : pNewState;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { t_current = m_pPrevModuleState; }

HINSTANCE AfxGetInstanceHandle() {
  HINSTANCE h = AfxGetModuleState()->m_hCurrentInstanceHandle.load();
  return h ? h : GetModuleHandleA(nullptr);
}

void AfxSetInstanceHandle(HINSTANCE hInstance) { AfxGetModuleState()->m_hCurrentInstanceHandle = hInstance; }

HINSTANCE AfxGetResourceHandle() {
  HINSTANCE h = AfxGetModuleState()->m_hCurrentResourceHandle.load();
  // Without a resource handle this falls back to the instance handle, then to the executable.
  return h ? h : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource; }
