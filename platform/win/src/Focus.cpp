// Keyboard focus and activation: per thread, as Windows keeps them in the
// thread's input state; the foreground window is process-wide here.
#include <map>

#include "zwin/ForeignWindows.h"
#include "CbtHook.h"
#include "InputDetail.h"
#include "WebWindows.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/InputHooks.h"
#include "zwin/Wait.h"

namespace zwin {

namespace {

HWND g_foreground = nullptr;              // under InputLock
std::map<HWND, HWND> g_lastActivePopup;   // owner -> last active owned window; under InputLock
std::map<DWORD, DWORD> g_attached;        // AttachThreadInput records; under InputLock

DWORD ThreadOf(HWND hwnd) { return hwnd ? GetWindowThreadProcessId(hwnd, nullptr) : 0; }

// Shown itself (a dialog may still be hidden in WM_INITDIALOG) and enabled up to the root.
bool CanTakeFocus(HWND hwnd) {
  if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE)) return false;
  HWND top = hwnd;
  for (HWND h = hwnd; h; h = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr) {
    if (!IsWindowEnabled(h)) return false;
    top = h;
  }
  // Message-only windows hang under their own root, never the desktop: they take no input.
  HWND root = GetAncestor(top, GA_PARENT);
  return !root || root == GetDesktopWindow();
}

// Moves thread tid's focus to hwnd (may be NULL) with WM_KILLFOCUS/WM_SETFOCUS; returns the old.
HWND ChangeFocus(DWORD tid, HWND hwnd) {
  HWND old;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    ThreadInput& in = InputOf(tid);
    old = in.focus;
    if (old == hwnd) return old;
    in.focus = hwnd;
  }
  if (old && IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && IsWindow(hwnd)) SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  ReleasePageFocusOutside(tid, hwnd);
  return old;
}

struct AppNotice {
  BOOL active;
  DWORD otherThread;
};

void SendActivateApp(DWORD tid, BOOL active) {
  AppNotice n{active, 0};
  EnumThreadWindows(
      tid,
      [](HWND top, LPARAM p) -> BOOL {
        auto* n = reinterpret_cast<AppNotice*>(p);
        SendMessageA(top, WM_ACTIVATEAPP, WPARAM(n->active), LPARAM(n->otherThread));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&n));
}

// The window Windows activates when the active one goes: its owner, else
// another visible, enabled top-level window of the thread.
HWND NextToActivate(HWND leaving) {
  HWND owner = GetWindow(leaving, GW_OWNER);
  if (owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) return owner;
  struct Pick {
    HWND leaving;
    HWND found;
  } pick{leaving, nullptr};
  EnumThreadWindows(
      ThreadOf(leaving),
      [](HWND top, LPARAM p) -> BOOL {
        auto* pick = reinterpret_cast<Pick*>(p);
        if (top == pick->leaving || IsChild(pick->leaving, top)) return TRUE;
        if (!IsWindowVisible(top) || !IsWindowEnabled(top)) return TRUE;
        pick->found = top;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&pick));
  return pick.found;
}

// Focus and capture held inside `hwnd` leave it; `toParent` moves the focus to the parent.
void MoveInputAway(HWND hwnd, bool toParent, bool activateOther) {
  DWORD tid = ThreadOf(hwnd);
  if (!tid) return;
  HWND focus, capture, active;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    ThreadInput& in = InputOf(tid);
    focus = in.focus;
    capture = in.capture;
    active = in.active;
  }
  bool child = (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0;
  if (capture && IsSelfOrChild(hwnd, capture)) {
    {
      std::lock_guard<std::mutex> lock(InputLock());
      InputOf(tid).capture = nullptr;
    }
    if (OnUiThread()) zdisplay::Current()->ReleaseCapture();
    SendMessageA(capture, WM_CAPTURECHANGED, 0, 0);
  }
  // The active window hears its deactivation before it loses the focus, as on Windows;
  // activating another window takes the focus out of it.
  if (activateOther && active == hwnd) {
    ActivateWindow(NextToActivate(hwnd), WA_ACTIVE, true);
    std::lock_guard<std::mutex> lock(InputLock());
    focus = InputOf(tid).focus;
  }
  if (focus && IsSelfOrChild(hwnd, focus)) {
    HWND parent = (toParent && child) ? GetParent(hwnd) : nullptr;
    ChangeFocus(tid, parent && CanTakeFocus(parent) ? parent : nullptr);
  }
}

}  // namespace

std::mutex& InputLock() {
  static auto* m = new std::mutex;  // used by threads that may outlive statics
  return *m;
}

ThreadInput& InputOf(DWORD tid) {
  static auto* states = new std::map<DWORD, ThreadInput>;
  return (*states)[tid];
}

HWND RootOf(HWND hwnd) { return hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr; }

bool IsSelfOrChild(HWND ancestor, HWND hwnd) { return ancestor == hwnd || IsChild(ancestor, hwnd); }

HWND ActivateWindow(HWND top, WPARAM how, bool toNative) {
  if (CbtRefusesActivation(top, how == WA_CLICKACTIVE)) return nullptr;
  DWORD tid = top ? ThreadOf(top) : CurrentThreadId();
  HWND old;
  bool wasForeground;
  HWND ownerRoot = top ? RootOf(GetWindow(top, GW_OWNER)) : nullptr;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    ThreadInput& in = InputOf(tid);
    old = in.active;
    if (old == top) return old;
    in.active = top;
    wasForeground = g_foreground != nullptr;
    if (top) {
      g_foreground = top;
      if (ownerRoot) g_lastActivePopup[ownerRoot] = top;
    } else if (g_foreground == old) {
      g_foreground = nullptr;
    }
  }
  if (old && IsWindow(old)) {
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(top));
  }
  if (!top) {
    if (wasForeground) SendActivateApp(tid, FALSE);
    ChangeFocus(tid, nullptr);
    return old;
  }
  if (!wasForeground) SendActivateApp(tid, TRUE);
  SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageA(top, WM_NCACTIVATE, TRUE, 0);
  SendMessageA(top, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(top) ? 1 : 0), reinterpret_cast<LPARAM>(old));
  HWND focus, active;
  zdisplay::NativeWindow native;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    focus = InputOf(tid).focus;
    active = InputOf(tid).active;
    native = NativeOf(top);
  }
  // A handler moved the activation on (hid or ended the window): that activation keeps the focus.
  if (active != top) return old;
  // The focus stays only inside the active window.
  if (focus && !IsSelfOrChild(top, focus)) ChangeFocus(tid, nullptr);
  if (toNative && native && OnUiThread()) zdisplay::Current()->Focus(native);
  return old;
}

void WindowHidden(HWND hwnd) { MoveInputAway(hwnd, true, true); }

void ActivateShownWindow(HWND hwnd) { ActivateWindow(hwnd, WA_ACTIVE, true); }
void WindowDisabled(HWND hwnd) { MoveInputAway(hwnd, false, false); }

void WindowDestroying(HWND hwnd) {
  MoveInputAway(hwnd, true, true);
  DropCaretOf(hwnd);
  NoteNativeWindow(hwnd, 0);
  std::lock_guard<std::mutex> lock(InputLock());
  for (auto it = g_lastActivePopup.begin(); it != g_lastActivePopup.end();)
    it = (it->first == hwnd || it->second == hwnd) ? g_lastActivePopup.erase(it) : std::next(it);
  if (g_foreground == hwnd) g_foreground = nullptr;
  if (PointerTop() == hwnd) PointerTop() = nullptr;
}

LRESULT DefActivate(HWND hwnd, WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hwnd);
  return 0;
}

}  // namespace zwin

using namespace zwin;

HWND WINAPI SetFocus(HWND hWnd) {
  DWORD tid = CurrentThreadId();
  HWND previous;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    previous = InputOf(tid).focus;
  }
  if (!hWnd) {
    ChangeFocus(tid, nullptr);
    return previous;
  }
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (ThreadOf(hWnd) != tid) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (!CanTakeFocus(hWnd)) return nullptr;
  if (CbtRefuses(HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(previous))) return nullptr;
  HWND root = RootOf(hWnd);
  HWND active;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    active = InputOf(tid).active;
  }
  if (root != active) ActivateWindow(root, WA_ACTIVE, true);
  ChangeFocus(tid, hWnd);
  return previous;
}

HWND WINAPI GetFocus(void) {
  std::lock_guard<std::mutex> lock(InputLock());
  return InputOf(CurrentThreadId()).focus;
}

HWND WINAPI SetActiveWindow(HWND hWnd) {
  if (hWnd && !IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (hWnd && ThreadOf(hWnd) != CurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return ActivateWindow(RootOf(hWnd), WA_ACTIVE, true);
}

HWND WINAPI GetActiveWindow(void) {
  std::lock_guard<std::mutex> lock(InputLock());
  return InputOf(CurrentThreadId()).active;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
  // The running instance's window: its own process brings it to the front.
  if (zwin::ForeignWindowOwner(hWnd, nullptr, nullptr)) return zwin::ForegroundForeignWindow(hWnd) ? TRUE : FALSE;
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  ActivateWindow(RootOf(hWnd), WA_ACTIVE, true);
  return TRUE;
}

HWND WINAPI GetForegroundWindow(void) {
  std::lock_guard<std::mutex> lock(InputLock());
  return g_foreground;
}

HWND WINAPI GetLastActivePopup(HWND hWnd) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  HWND popup = nullptr;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    auto it = g_lastActivePopup.find(hWnd);
    if (it != g_lastActivePopup.end()) popup = it->second;
  }
  if (popup && IsWindow(popup) && IsWindowVisible(popup) && GetWindow(popup, GW_OWNER) == hWnd) return popup;
  return hWnd;
}

BOOL WINAPI AttachThreadInput(DWORD idAttach, DWORD idAttachTo, BOOL fAttach) {
  if (!idAttach || !idAttachTo || idAttach == idAttachTo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Recorded only: each thread keeps its own focus and activation here.
  std::lock_guard<std::mutex> lock(InputLock());
  if (fAttach)
    g_attached[idAttach] = idAttachTo;
  else
    g_attached.erase(idAttach);
  return TRUE;
}
