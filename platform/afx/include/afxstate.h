#pragma once
// The class library's module state: the instance handle and the resource handle
// from which texts, dialogs and bitmaps are loaded by number.
//
// Each module (the program, each shared library built on the class library)
// has a state of its own. A thread works in one at a time: the program's,
// unless an exported entry of a library switches to the library's own with
// AFX_MANAGE_STATE(AfxGetStaticModuleState()) for its scope, so that its
// LoadString, FindResource and bitmaps read the library's resources.
#include <windows.h>

#include <atomic>

struct AFX_MODULE_STATE {
  std::atomic<HINSTANCE> m_hCurrentInstanceHandle{nullptr};
  std::atomic<HINSTANCE> m_hCurrentResourceHandle{nullptr};
};

HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE hInstance);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// The calling thread's current state, and the program's own.
AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetAppModuleState();
// The state of the module holding the address (the program's when it lies in
// the program or in no module). Made once per module and kept for the process.
AFX_MODULE_STATE* AfxGetModuleStateOf(const void* pAddressInModule);

// The state of the module this is compiled into: internal linkage, so that a
// library's call is never bound to the program's copy of the function.
static inline AFX_MODULE_STATE* AfxGetStaticModuleState() {
  static const char s_anchor = 0;
  return AfxGetModuleStateOf(&s_anchor);
}

// Switches the thread to a module state for its own lifetime.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_pPrevModuleState;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)
