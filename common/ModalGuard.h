#pragma once
// One modal dialog at a time: every opener takes a guard for the time its
// dialog is open, and taking it is the check (CModalGuard guard(pParent);
// if (!guard) return;), so nothing runs between asking and counting; a
// second dialog is refused with message 35077. Program-wide counter,
// user-interface thread only, no lock.
#include <afxwin.h>

#include <functional>

class CModalGuard {
 public:
  // Counts a dialog that is open already (no check).
  CModalGuard() { IncrementModalCount(); }
  // Takes the slot for a dialog owned by pParent: counts itself, then asks
  // CanOpen; a refused guard counts nothing and tests FALSE.
  explicit CModalGuard(CWnd* pParent) {
    IncrementModalCount();
    if (!CanOpen(pParent)) {
      DecrementModalCount();
      m_bHeld = FALSE;
    }
  }
  ~CModalGuard() {
    if (m_bHeld) DecrementModalCount();
  }
  BOOL IsHeld() const { return m_bHeld; }
  explicit operator bool() const { return m_bHeld != FALSE; }
  CModalGuard(const CModalGuard&) = delete;
  CModalGuard& operator=(const CModalGuard&) = delete;

  static int IncrementModalCount() { return ++s_nModalCount; }
  static int DecrementModalCount() { return --s_nModalCount; }
  static int GetModalCount() { return s_nModalCount; }

  // TRUE while fewer than two guards live (the caller's own counts); else
  // shows message 35077 once (not again while it is up) and answers FALSE.
  // Openers take a guard instead; this is the guard's own check.
  static BOOL CanOpen(CWnd* pParent);

  // The application's message helper shows the refusal; without one the
  // common library's message box does.
  static void SetMessageFunction(std::function<void(CWnd* pParent, UINT nID)> fn) { s_fnMessage = std::move(fn); }
  static bool HasMessageFunction() { return static_cast<bool>(s_fnMessage); }

 private:
  BOOL m_bHeld = TRUE;
  static inline int s_nModalCount = 0;
  static inline BOOL s_bInCanOpen = FALSE;
  static inline std::function<void(CWnd*, UINT)> s_fnMessage;
};
