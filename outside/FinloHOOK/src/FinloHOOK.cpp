#include "FinloHOOK.h"

// The platform's headers before the X11 ones, whose macros would hit their names.
#include "ZephLog.h"
#include "zdisplay/Backend.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The keys grabbed on the X server; one listener thread posts them.
struct Hook {
  std::mutex lock;
  HWND hWnd = NULL;
  Display* dpy = nullptr;
  std::set<int> keys;  // virtual keys hooked
  std::thread listener;
  int stop[2] = {-1, -1};
};
Hook g_hook;

// Function keys, digits and letters: the keys a hot key may be.
KeySym KeySymOf(int vk) {
  if (vk >= VK_F1 && vk <= VK_F12) return XK_F1 + (vk - VK_F1);
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return static_cast<KeySym>(vk >= 'A' ? vk + 32 : vk);
  return NoSymbol;
}

// Set while a grab is made: the server refused one (another client holds it).
bool g_grabRefused = false;

int OnGrabError(Display*, XErrorEvent* e) {
  if (e->error_code == BadAccess) g_grabRefused = true;
  return 0;
}

bool OnX11() {
  zdisplay::Backend* b = zdisplay::Current();
  const char* display = std::getenv("DISPLAY");
  return b && std::strcmp(b->Name(), "headless") != 0 && display && *display;
}

// Ends on a byte in the stop pipe and then closes the display and the pipe
// itself: the close does not wait for this thread to be scheduled.
void Listen(Display* dpy, int stopFd, int stopWriteFd) {
  const int fd = ConnectionNumber(dpy);
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) break;
    std::lock_guard<std::mutex> g(g_hook.lock);
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type != KeyPress) continue;
      const KeySym sym = XkbKeycodeToKeysym(dpy, static_cast<KeyCode>(e.xkey.keycode), 0, 0);
      for (int vk : g_hook.keys)
        if (KeySymOf(vk) == sym) ::PostMessageA(g_hook.hWnd, WM_FINLO_HOTKEY, static_cast<WPARAM>(vk), 0);
    }
  }
  XCloseDisplay(dpy);  // the grabs go with the connection
  ::close(stopFd);
  ::close(stopWriteFd);
}

BOOL WINAPI Start(HWND hWnd) {
  std::lock_guard<std::mutex> g(g_hook.lock);
  g_hook.hWnd = hWnd;
  return hWnd != NULL;
}

BOOL WINAPI Apply() {
  std::lock_guard<std::mutex> g(g_hook.lock);
  if (!g_hook.dpy) return TRUE;
  XSync(g_hook.dpy, False);
  return TRUE;
}

BOOL WINAPI Unhook(int nKey, int, int) {
  std::lock_guard<std::mutex> g(g_hook.lock);
  if (!g_hook.keys.erase(nKey)) return FALSE;
  if (g_hook.dpy) {
    const KeyCode code = XKeysymToKeycode(g_hook.dpy, KeySymOf(nKey));
    XUngrabKey(g_hook.dpy, code, AnyModifier, DefaultRootWindow(g_hook.dpy));
    XFlush(g_hook.dpy);
  }
  return TRUE;
}

BOOL WINAPI HookKey(int nKey, int, int) {
  if (!OnX11()) {
    Log()(8).Write("FinloHOOK - no X11 display: key %d is not hooked", nKey);
    return FALSE;
  }
  const KeySym sym = KeySymOf(nKey);
  if (sym == NoSymbol) {
    Log()(8).Write("FinloHOOK - key %d cannot be a hot key", nKey);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(g_hook.lock);
  if (!g_hook.hWnd) return FALSE;
  if (!g_hook.dpy) {
    g_hook.dpy = XOpenDisplay(nullptr);
    if (!g_hook.dpy || ::pipe(g_hook.stop) != 0) {
      Log()(8).Write("FinloHOOK - the X11 display cannot be opened: key %d is not hooked", nKey);
      if (g_hook.dpy) XCloseDisplay(g_hook.dpy);
      g_hook.dpy = nullptr;
      return FALSE;
    }
    g_hook.listener = std::thread(Listen, g_hook.dpy, g_hook.stop[0], g_hook.stop[1]);
  }
  const KeyCode code = XKeysymToKeycode(g_hook.dpy, sym);
  if (!code) return FALSE;
  // The bare key, also with Caps Lock and Num Lock on. Not AnyModifier: the
  // server refuses that whole grab when the window manager holds the key with
  // one modifier (openbox's Super+F1), and the hot key would never arrive.
  g_grabRefused = false;
  XErrorHandler prev = XSetErrorHandler(&OnGrabError);
  for (unsigned mods : {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)})
    XGrabKey(g_hook.dpy, code, mods, DefaultRootWindow(g_hook.dpy), True, GrabModeAsync, GrabModeAsync);
  XSync(g_hook.dpy, False);
  XSetErrorHandler(prev);
  if (g_grabRefused) Log()(8).Write("FinloHOOK - another program holds key %d: it may not reach the terminal", nKey);
  g_hook.keys.insert(nKey);
  return TRUE;
}

// The listener is told to end and left to close its display: no key reaches
// the window from now on (no key is hooked), and a new hook opens a display of
// its own.
void WINAPI End() {
  std::lock_guard<std::mutex> g(g_hook.lock);
  g_hook.keys.clear();
  g_hook.hWnd = NULL;
  if (!g_hook.dpy) return;
  const char one = 1;
  (void)!::write(g_hook.stop[1], &one, 1);
  if (g_hook.listener.joinable()) g_hook.listener.detach();
  g_hook.dpy = nullptr;
  g_hook.stop[0] = g_hook.stop[1] = -1;
}

const FinloOrdinal kOrdinals[] = {
    {5, reinterpret_cast<FARPROC>(&Start)},  {6, reinterpret_cast<FARPROC>(&Apply)},
    {7, reinterpret_cast<FARPROC>(&End)},    {8, reinterpret_cast<FARPROC>(&HookKey)},
    {9, reinterpret_cast<FARPROC>(&Unhook)},
};

}  // namespace

extern "C" const FinloOrdinal* FinloHookOrdinals(int* pCount) {
  if (pCount) *pCount = static_cast<int>(sizeof(kOrdinals) / sizeof(kOrdinals[0]));
  return kOrdinals;
}

FARPROC FinloHookGetProc(int nOrdinal) {
  int n = 0;
  const FinloOrdinal* table = FinloHookOrdinals(&n);
  for (int i = 0; i < n; ++i)
    if (table[i].nOrdinal == nOrdinal) return table[i].pfn;
  return nullptr;
}
