#pragma once
// Drives a modal dialog on the headless display: each step runs on a timer
// tick inside the dialog's own loop, given the dialog window. A dialog still
// open well after the last step is cancelled, and so is one that stays hidden
// past the limit, so a test never hangs.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace dlgtest {

using Step = std::function<void(HWND)>;

class Driver {
 public:
  // The longest a step waits for its condition, or a dialog stays hidden: the
  // slowest a loaded machine may take, never the time it should take.
  static constexpr ULONGLONG kLimitMs = 60000;

  explicit Driver(std::vector<Step> steps) : m_steps(std::move(steps)) {
    Current() = this;
    m_timer = SetTimer(nullptr, 0, 10, Tick);
  }
  ~Driver() {
    KillTimer(nullptr, m_timer);
    Current() = nullptr;
  }
  size_t Ran() const { return m_next; }
  // Called by a step whose condition comes with an event of the dialog's (a
  // message, another thread's answer): TRUE (return and be run again on the
  // next tick) while `ready` is false, up to kLimitMs; then FALSE, so the step
  // goes on and its checks report what they see.
  static bool Waiting(bool ready) {
    Driver* d = Current();
    if (ready || !d) return false;
    const ULONGLONG now = GetTickCount64();
    if (!d->m_waitingSince) d->m_waitingSince = now;
    if (now - d->m_waitingSince >= kLimitMs) return false;
    d->m_again = true;
    return true;
  }
  bool TimedOut() const { return m_timedOut; }

 private:
  static Driver*& Current() {
    static Driver* d = nullptr;
    return d;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Driver* d = Current();
    HWND dlg = FindWindowA("#32770", nullptr);
    if (!d || !dlg) return;
    if (!IsWindowVisible(dlg)) {
      // A dialog whose loop runs while it is never shown is never driven:
      // cancelled at the limit, which fails the test instead of hanging it.
      const ULONGLONG now = GetTickCount64();
      if (dlg != d->m_hidden) {
        d->m_hidden = dlg;
        d->m_hiddenSince = now;
      } else if (now - d->m_hiddenSince >= kLimitMs) {
        d->m_timedOut = true;
        d->m_hidden = nullptr;
        SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
      }
      return;
    }
    d->m_hidden = nullptr;
    if (d->m_next < d->m_steps.size()) {
      Step s = d->m_steps[d->m_next++];
      d->m_again = false;
      s(dlg);
      // A step that asked to run again (its condition not met yet) runs on the next tick.
      if (d->m_again) {
        --d->m_next;
      } else {
        d->m_waitingSince = 0;
      }
    } else if (++d->m_idle > 30) {
      d->m_timedOut = true;
      SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    }
  }
  std::vector<Step> m_steps;
  size_t m_next = 0;
  int m_idle = 0;
  bool m_timedOut = false;
  bool m_again = false;
  ULONGLONG m_waitingSince = 0;  // when the current step first asked to wait
  HWND m_hidden = nullptr;       // the hidden dialog found, and since when
  ULONGLONG m_hiddenSince = 0;
  UINT_PTR m_timer = 0;
};

inline void Click(HWND dlg, int id) {
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}
inline void Ok(HWND dlg) { Click(dlg, IDOK); }
inline void Cancel(HWND dlg) { Click(dlg, IDCANCEL); }
// Chooses a row as a user would: the selection, then the notification.
inline void SelectRow(HWND dlg, int id, int row, bool combo = false) {
  SendDlgItemMessageA(dlg, id, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}
inline void Type(HWND dlg, int id, const char* text) { SetDlgItemTextA(dlg, id, text); }
inline std::string Text(HWND dlg, int id) {
  char buf[512] = {};
  GetDlgItemTextA(dlg, id, buf, sizeof buf);
  return buf;
}
inline int Rows(HWND dlg, int id, bool combo = false) {
  return static_cast<int>(SendDlgItemMessageA(dlg, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}
inline std::string Row(HWND dlg, int id, int row) {
  char buf[512] = {};
  SendDlgItemMessageA(dlg, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buf));
  return buf;
}
inline int Selected(HWND dlg, int id, bool combo = false) {
  return static_cast<int>(SendDlgItemMessageA(dlg, id, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

}  // namespace dlgtest
