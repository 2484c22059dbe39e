#pragma once
// One modal dialog at a time: every modal dialog holds a guard while it is
// open and asks CanOpen before it opens; a second one is refused with message
// 35077. Program-wide counter, user-interface thread only, no lock.
#include <afxwin.h>

#include <functional>

class CModalGuard {
 public:
  CModalGuard() { IncrementModalCount(); }
  ~CModalGuard() { DecrementModalCount(); }
  CModalGuard(const CModalGuard&) = delete;
  CModalGuard& operator=(const CModalGuard&) = delete;

  static int IncrementModalCount() { return ++s_nModalCount; }
  static int DecrementModalCount() { return --s_nModalCount; }
  static int GetModalCount() { return s_nModalCount; }

  // TRUE while fewer than two guards live (the caller's own counts); else
  // shows message 35077 once (not again while it is up) and answers FALSE.
  static BOOL CanOpen(CWnd* pParent);

  // The application's message helper shows the refusal; without one the
  // common library's message box does.
  static void SetMessageFunction(std::function<void(CWnd* pParent, UINT nID)> fn) { s_fnMessage = std::move(fn); }
  static bool HasMessageFunction() { return static_cast<bool>(s_fnMessage); }

 private:
  static inline int s_nModalCount = 0;
  static inline BOOL s_bInCanOpen = FALSE;
  static inline std::function<void(CWnd*, UINT)> s_fnMessage;
};
