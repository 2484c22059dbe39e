// The back end's events as window messages: hit testing, mouse activation,
// WM_SETCURSOR, mouse and keyboard messages, typed text as CP950 WM_CHARs.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "InputDetail.h"
#include "MessageQueue.h"
#include "errhandlingapi.h"
#include "sysinfoapi.h"
#include "winerror.h"
#include "zwin/Dbcs.h"
#include "zwin/InputHooks.h"
#include "zwin/PaintHooks.h"
#include "zwin/Messages.h"
#include "zwin/SysInfo.h"
#include "zwin/Utf8.h"
#include "zwin/Wait.h"

namespace zwin {

namespace {

constexpr UINT kNcXButtonDown = 0x00AB, kNcXButtonUp = 0x00AC, kNcXButtonDblClk = 0x00AD;

std::atomic<DWORD> g_uiThread{0};
std::map<HWND, zdisplay::NativeWindow> g_native;  // under InputLock
HWND g_pointerTop = nullptr;                      // under InputLock

// The last press, for double clicks.
struct LastClick {
  zdisplay::MouseButton button = zdisplay::MouseButton::None;
  HWND hwnd = nullptr;
  DWORD time = 0;
  POINT pt{};
  bool nc = false;
} g_lastClick;  // UI thread only

// The last key event, so text that TranslateMessage makes from the key is not posted twice.
unsigned g_lastKeyVk = 0;  // UI thread only
bool g_lastKeyDown = false;

struct ButtonInfo {
  int vk;
  UINT down, up, dblclk;
  WORD xbutton;
};

ButtonInfo InfoOf(zdisplay::MouseButton b) {
  switch (b) {
    case zdisplay::MouseButton::Left: return {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 0};
    case zdisplay::MouseButton::Right: return {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, 0};
    case zdisplay::MouseButton::Middle: return {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0};
    case zdisplay::MouseButton::X1: return {VK_XBUTTON1, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON1};
    case zdisplay::MouseButton::X2: return {VK_XBUTTON2, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON2};
    default: return {0, 0, 0, 0, 0};
  }
}

void SetDown(int vk, bool down) {
  BYTE s = KeyState(vk);
  SetKeyState(vk, down ? BYTE(s | 0x80) : BYTE(s & ~0x80));
}

WPARAM MkFlags() {
  WPARAM mk = 0;
  if (KeyState(VK_LBUTTON) & 0x80) mk |= MK_LBUTTON;
  if (KeyState(VK_RBUTTON) & 0x80) mk |= MK_RBUTTON;
  if (KeyState(VK_MBUTTON) & 0x80) mk |= MK_MBUTTON;
  if (KeyState(VK_XBUTTON1) & 0x80) mk |= MK_XBUTTON1;
  if (KeyState(VK_XBUTTON2) & 0x80) mk |= MK_XBUTTON2;
  if (KeyState(VK_SHIFT) & 0x80) mk |= MK_SHIFT;
  if (KeyState(VK_CONTROL) & 0x80) mk |= MK_CONTROL;
  return mk;
}

DWORD ThreadOf(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr); }

bool HasDblClks(HWND hwnd) { return (GetClassLongA(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0; }

// The deepest visible, enabled window under `screen` inside `h`, and its hit code.
// Children are tried from the top of the z-order down; one that answers
// HTTRANSPARENT (a group box, a tab control away from its tabs) lets the point
// through to the windows beneath it, and last to its parent.
HWND HitWindowIn(HWND h, POINT screen, LRESULT* hit) {
  POINT pt = screen;
  ScreenToClient(h, &pt);
  RECT client;
  GetClientRect(h, &client);
  if (PtInRect(&client, pt)) {
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (!IsWindowVisible(c) || !IsWindowEnabled(c)) continue;
      RECT rc;
      GetWindowRect(c, &rc);
      if (!PtInRect(&rc, screen)) continue;
      if (HWND r = HitWindowIn(c, screen, hit)) return r;
    }
  }
  *hit = SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(SHORT(screen.x), SHORT(screen.y)));
  return *hit == HTTRANSPARENT ? nullptr : h;
}

HWND HitWindow(HWND top, POINT screen, LRESULT* hit) {
  HWND h = HitWindowIn(top, screen, hit);
  if (!h) *hit = HTTRANSPARENT;
  return h;
}

// The window keyboard input goes to: the focus, else the active window (as sys keys).
HWND KeyTarget(HWND top, bool* noFocus) {
  DWORD tid = ThreadOf(top);
  std::lock_guard<std::mutex> lock(InputLock());
  ThreadInput& in = InputOf(tid);
  *noFocus = !in.focus;
  return in.focus ? in.focus : in.active;
}

void DeliverMouse(HWND top, const zdisplay::MouseEvent& e) {
  using zdisplay::MouseKind;
  POINT screen = ClipToCursorRect(POINT{e.screenX, e.screenY});
  SetCursorPosition(screen);
  DWORD now = GetTickCount();
  {
    std::lock_guard<std::mutex> lock(InputLock());
    g_pointerTop = top;
  }
  if (e.kind == MouseKind::Leave) {
    TrackPointerOver(nullptr, screen);
    return;
  }
  zdisplay::MouseButton button = e.button;
  if (ButtonsSwapped()) {
    if (button == zdisplay::MouseButton::Left)
      button = zdisplay::MouseButton::Right;
    else if (button == zdisplay::MouseButton::Right)
      button = zdisplay::MouseButton::Left;
  }
  ButtonInfo bi = InfoOf(button);
  if (e.kind == MouseKind::Down && bi.vk) SetDown(bi.vk, true);
  if (e.kind == MouseKind::Up && bi.vk) SetDown(bi.vk, false);

  if (e.kind == MouseKind::Wheel || e.kind == MouseKind::HWheel) {
    // The wheel scrolls the window under the pointer, whichever has the
    // focus; one that does not take it hands it to its parent. Over a
    // disabled window (a modal dialog's owner) it goes to the focus.
    HWND target = nullptr;
    LRESULT hit = HTCLIENT;
    if (IsWindowVisible(top) && IsWindowEnabled(top)) target = HitWindow(top, screen, &hit);
    bool noFocus;
    if (!target) target = KeyTarget(top, &noFocus);
    if (!target) return;
    UINT msg = e.kind == MouseKind::Wheel ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
    PostInputMessage(target, msg, MAKEWPARAM(WORD(MkFlags()), WORD(SHORT(e.wheelDelta))),
                     MAKELPARAM(SHORT(screen.x), SHORT(screen.y)), screen, now);
    return;
  }

  HWND capture;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    capture = InputOf(ThreadOf(top)).capture;
  }
  HWND h;
  LRESULT hit = HTCLIENT;
  if (capture && IsWindow(capture)) {
    h = capture;
  } else {
    if (!IsWindowVisible(top) || !IsWindowEnabled(top)) return;
    h = HitWindow(top, screen, &hit);
    if (!h) return;
  }
  TrackPointerOver(h, screen);

  bool nc = hit != HTCLIENT;
  UINT msg = WM_MOUSEMOVE;
  if (e.kind == MouseKind::Down) {
    msg = bi.down;
    DWORD t = e.time ? e.time : now;
    int dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    bool dbl = g_lastClick.button == button && g_lastClick.hwnd == h && g_lastClick.nc == nc &&
               t - g_lastClick.time <= GetDoubleClickTime() && std::abs(screen.x - g_lastClick.pt.x) <= dx &&
               std::abs(screen.y - g_lastClick.pt.y) <= dy && (nc || HasDblClks(h));
    if (dbl) {
      msg = bi.dblclk;
      g_lastClick = LastClick{};  // a third press starts over
    } else {
      g_lastClick = LastClick{button, h, t, screen, nc};
    }
  } else if (e.kind == MouseKind::Up) {
    msg = bi.up;
  }
  if (!msg) return;

  bool eat = false;
  if (e.kind == MouseKind::Down && !capture) {
    HWND root = RootOf(h);
    HWND active;
    {
      std::lock_guard<std::mutex> lock(InputLock());
      active = InputOf(ThreadOf(root)).active;
    }
    if (root && root != active) {
      LRESULT ma = SendMessageA(h, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), MAKELPARAM(WORD(hit), WORD(msg)));
      if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0) ActivateWindow(root, WA_CLICKACTIVE, true);
      eat = ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT;
    }
  }
  // The capture window sets its own cursor.
  if (!capture && IsWindow(h))
    SendMessageA(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(WORD(hit), WORD(msg)));
  if (eat || !IsWindow(h)) return;

  MOUSEHOOKSTRUCT mh{screen, h, UINT(hit), 0};
  if (CallInputHook(WH_MOUSE, HC_ACTION, msg, reinterpret_cast<LPARAM>(&mh))) return;

  if (nc) {
    UINT ncMsg;
    if (msg >= WM_XBUTTONDOWN && msg <= WM_XBUTTONDBLCLK)
      ncMsg = kNcXButtonDown + (msg - WM_XBUTTONDOWN);
    else
      ncMsg = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    WPARAM wp = bi.xbutton ? MAKEWPARAM(WORD(hit), bi.xbutton) : WPARAM(hit);
    PostInputMessage(h, ncMsg, wp, MAKELPARAM(SHORT(screen.x), SHORT(screen.y)), screen, now);
    return;
  }
  POINT client = screen;
  ScreenToClient(h, &client);
  WPARAM wp = bi.xbutton && msg != WM_MOUSEMOVE ? MAKEWPARAM(WORD(MkFlags()), bi.xbutton) : MkFlags();
  PostInputMessage(h, msg, wp, MAKELPARAM(SHORT(client.x), SHORT(client.y)), screen, now);
}

// Windows' key messages carry the generic modifier keys; the sided ones are kept too.
void UpdateKeyState(const zdisplay::KeyEvent& e, unsigned vk) {
  BYTE s = KeyState(int(vk));
  bool wasDown = (s & 0x80) != 0;
  BYTE next = e.down ? BYTE(s | 0x80) : BYTE(s & ~0x80);
  if (e.down && !wasDown) next ^= 0x01;  // toggled on each press
  SetKeyState(int(vk), next);
  int sided = 0;
  if (vk == VK_SHIFT) sided = e.scanCode == 0x36 ? VK_RSHIFT : VK_LSHIFT;
  if (vk == VK_CONTROL) sided = e.extended ? VK_RCONTROL : VK_LCONTROL;
  if (vk == VK_MENU) sided = e.extended ? VK_RMENU : VK_LMENU;
  if (sided) SetDown(sided, e.down);
  // The lock keys' lights as the desktop reports them.
  auto lockBit = [](int key, bool on) {
    BYTE k = KeyState(key);
    SetKeyState(key, on ? BYTE(k | 0x01) : BYTE(k & ~0x01));
  };
  if (vk != VK_CAPITAL) lockBit(VK_CAPITAL, (e.modifiers & zdisplay::Mod::CapsLock) != 0);
  if (vk != VK_NUMLOCK) lockBit(VK_NUMLOCK, (e.modifiers & zdisplay::Mod::NumLock) != 0);
}

// Key messages name the generic modifier keys.
unsigned GenericVk(unsigned vk) {
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) return VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) return VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) return VK_MENU;
  return vk;
}

void DeliverKey(HWND top, const zdisplay::KeyEvent& e) {
  const unsigned vk = GenericVk(e.vk);
  g_lastKeyVk = vk;
  g_lastKeyDown = e.down;
  if (!vk || vk > 0xFE) return;
  bool previous = (KeyState(int(vk)) & 0x80) != 0;
  UpdateKeyState(e, vk);
  bool alt = (KeyState(VK_MENU) & 0x80) != 0;
  bool control = (KeyState(VK_CONTROL) & 0x80) != 0;
  bool noFocus;
  HWND target = KeyTarget(top, &noFocus);
  if (!target) return;
  bool sys = (alt && !control) || vk == VK_F10 || (!e.down && vk == VK_MENU && !control) || noFocus;
  UINT msg = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  DWORD lp = 1u | ((e.scanCode & 0xFFu) << 16);
  if (e.extended) lp |= 1u << 24;
  if (alt) lp |= 1u << 29;
  if (e.down ? (previous || e.repeat) : true) lp |= 1u << 30;
  if (!e.down) lp |= 1u << 31;
  if (CallInputHook(WH_KEYBOARD, HC_ACTION, WPARAM(vk), LPARAM(lp))) return;
  PostInputMessage(target, msg, WPARAM(vk), LPARAM(lp), CursorPosition(), GetTickCount());
}

void DeliverText(HWND top, const std::string& utf8) {
  // A plain key's character comes from TranslateMessage; only text of its own
  // (an input method, a character the US layout has not) is posted here.
  bool fromKey = g_lastKeyDown && g_lastKeyVk && g_lastKeyVk != VK_PROCESSKEY;
  if (fromKey && utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x80) return;
  bool noFocus;
  HWND target = KeyTarget(top, &noFocus);
  if (!target) return;
  std::string bytes = FromUtf8(utf8);
  POINT pt = CursorPosition();
  DWORD now = GetTickCount();
  // An MBCS window gets a double-byte character as two WM_CHARs, lead byte first.
  for (unsigned char c : bytes) PostInputMessage(target, WM_CHAR, WPARAM(c), 1, pt, now);
}

// A back-end event waiting to become messages.
struct RawEvent {
  enum Kind { kMouse, kKey, kText, kActivate, kCaptureLost, kClose, kMonitors, kContent, kConfigure } kind = kMouse;
  HWND top = nullptr;
  RECT rect{};  // kConfigure: screen coordinates
  zdisplay::MouseEvent mouse;
  zdisplay::KeyEvent key;
  std::string text;
  bool flag = false;
};

// Every thread that showed a window pumps the back end while it waits, one at a time:
// a splash thread's window must be drawn while the main thread is busy, and the other
// way round. The thread that pumps delivers the events.
std::recursive_mutex& PumpLock() {
  static auto* lock = new std::recursive_mutex;  // threads may outlive statics
  return *lock;
}

std::mutex g_rawLock;
std::deque<RawEvent> g_raw;  // under g_rawLock; taken out by the thread holding PumpLock

void Deliver(const RawEvent& r) {
  // Outside the back end's pump: the monitor list asks the back end again.
  if (r.kind == RawEvent::kMonitors) {
    RefreshMonitors();
    // Every top-level window hears the new layout, as on Windows: the colour
    // depth and the primary monitor's size.
    const LPARAM size = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
          PostMessageA(h, WM_DISPLAYCHANGE, 32, l);
          return TRUE;
        },
        size);
    return;
  }
  if (!IsWindow(r.top)) {
    // A key's release still counts when its window went with the press (a
    // dialog closed by Enter): else the key stays down and its next press is a repeat.
    if (r.kind == RawEvent::kKey && !r.key.down) {
      const unsigned vk = GenericVk(r.key.vk);
      if (vk && vk <= 0xFE) UpdateKeyState(r.key, vk);
    }
    return;
  }
  switch (r.kind) {
    case RawEvent::kMouse: DeliverMouse(r.top, r.mouse); break;
    case RawEvent::kKey: DeliverKey(r.top, r.key); break;
    case RawEvent::kText: DeliverText(r.top, r.text); break;
    case RawEvent::kActivate: {
      HWND current;
      {
        std::lock_guard<std::mutex> lock(InputLock());
        current = InputOf(ThreadOf(r.top)).active;
      }
      // The desktop confirms what we asked for, or the user switched windows (never to a
      // disabled one: its modal dialog keeps the activation).
      if (r.flag && current != r.top && IsWindowEnabled(r.top)) ActivateWindow(r.top, WA_ACTIVE, false);
      if (!r.flag && current == r.top) ActivateWindow(nullptr, WA_INACTIVE, false);
      break;
    }
    case RawEvent::kCaptureLost: {
      DWORD tid = ThreadOf(r.top);
      HWND capture;
      {
        std::lock_guard<std::mutex> lock(InputLock());
        capture = InputOf(tid).capture;
      }
      if (!capture || RootOf(capture) != r.top) return;
      {
        std::lock_guard<std::mutex> lock(InputLock());
        ThreadInput& in = InputOf(tid);
        if (in.capture != capture) return;
        in.capture = nullptr;
      }
      SendMessageA(capture, WM_CAPTURECHANGED, 0, 0);
      break;
    }
    case RawEvent::kClose: PostMessageA(r.top, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case RawEvent::kContent: PostMessageA(r.top, ContentChangedMessage(), 0, 0); break;
    case RawEvent::kConfigure:
      // The window hears of its new place as from any move (WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE).
      if (RECT to; TakeDesktopPlacement(r.top, r.rect, &to))
        SetWindowPos(r.top, nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | kSwpFromDesktop);
      break;
    case RawEvent::kMonitors: break;
  }
}

// Input messages not yet retrieved by the thread of the event's window.
bool InputQueued(HWND top) {
  DWORD tid = top ? ThreadOf(top) : 0;
  std::lock_guard<std::mutex> lock(WaitLock());
  auto queue = FindQueue(tid);
  return queue && queue->HasInput();
}

// Windows turns hardware input into messages as the program reads them, so
// the key state, WM_SETCURSOR and hit tests match the message being handled:
// the next event waits until the input messages before it were retrieved.
// Moves still waiting behind one another keep only the last.
void DrainRawEvents() {
  for (;;) {
    RawEvent r;
    HWND top;
    {
      std::lock_guard<std::mutex> lock(g_rawLock);
      if (g_raw.empty()) return;
      top = g_raw.front().top;
    }
    if (InputQueued(top)) return;
    {
      std::lock_guard<std::mutex> lock(g_rawLock);
      r = std::move(g_raw.front());
      g_raw.pop_front();
      if (r.kind == RawEvent::kMouse && r.mouse.kind == zdisplay::MouseKind::Move && !g_raw.empty() &&
          g_raw.front().kind == RawEvent::kMouse && g_raw.front().mouse.kind == zdisplay::MouseKind::Move &&
          g_raw.front().top == r.top)
        continue;
      // A drag reports every step; only where it ended counts.
      if (r.kind == RawEvent::kConfigure && !g_raw.empty() && g_raw.front().kind == RawEvent::kConfigure &&
          g_raw.front().top == r.top)
        continue;
    }
    Deliver(r);
  }
}

// The sink runs inside a pump: the window system's, or a GTK dialog's own loop.
void Queue(RawEvent r) {
  std::lock_guard<std::mutex> lock(g_rawLock);
  g_raw.push_back(std::move(r));
}

class InputSink : public zdisplay::EventSink {
 public:
  void OnMouse(zdisplay::WindowId id, const zdisplay::MouseEvent& e) override {
    RawEvent r;
    r.kind = RawEvent::kMouse;
    r.top = reinterpret_cast<HWND>(id);
    r.mouse = e;
    Queue(std::move(r));
  }
  void OnKey(zdisplay::WindowId id, const zdisplay::KeyEvent& e) override {
    RawEvent r;
    r.kind = RawEvent::kKey;
    r.top = reinterpret_cast<HWND>(id);
    r.key = e;
    Queue(std::move(r));
  }
  void OnText(zdisplay::WindowId id, const std::string& utf8) override {
    RawEvent r;
    r.kind = RawEvent::kText;
    r.top = reinterpret_cast<HWND>(id);
    r.text = utf8;
    Queue(std::move(r));
  }
  void OnFocus(zdisplay::WindowId id, bool gained) override {
    if (gained) OnActivate(id, true);
  }
  void OnActivate(zdisplay::WindowId id, bool active) override {
    RawEvent r;
    r.kind = RawEvent::kActivate;
    r.top = reinterpret_cast<HWND>(id);
    r.flag = active;
    Queue(std::move(r));
  }
  void OnCloseRequest(zdisplay::WindowId id) override {
    RawEvent r;
    r.kind = RawEvent::kClose;
    r.top = reinterpret_cast<HWND>(id);
    Queue(std::move(r));
  }
  void OnConfigure(zdisplay::WindowId id, const RECT& screenRect) override {
    RawEvent r;
    r.kind = RawEvent::kConfigure;
    r.top = reinterpret_cast<HWND>(id);
    r.rect = screenRect;
    Queue(std::move(r));
  }
  void OnExpose(zdisplay::WindowId id, const RECT&) override { OnTopDrawn(reinterpret_cast<HWND>(id)); }
  void OnCaptureLost(zdisplay::WindowId id) override {
    RawEvent r;
    r.kind = RawEvent::kCaptureLost;
    r.top = reinterpret_cast<HWND>(id);
    Queue(std::move(r));
  }
  void OnContentChanged(zdisplay::WindowId id) override {
    RawEvent r;
    r.kind = RawEvent::kContent;
    r.top = reinterpret_cast<HWND>(id);
    Queue(std::move(r));
  }
  void OnMonitorsChanged() override {
    RawEvent r;
    r.kind = RawEvent::kMonitors;
    Queue(std::move(r));
  }
};

}  // namespace

DWORD UiThread() { return g_uiThread.load(); }

UINT ContentChangedMessage() {
  static const UINT message = RegisterWindowMessageA("ZephHostedContentChanged");
  return message;
}
bool OnUiThread() { return g_uiThread.load() == CurrentThreadId(); }

zdisplay::NativeWindow NativeOf(HWND top) {
  auto it = g_native.find(top);
  return it == g_native.end() ? 0 : it->second;
}

HWND& PointerTop() { return g_pointerTop; }

void NoteNativeWindow(HWND top, std::uint64_t native) {
  std::lock_guard<std::mutex> lock(InputLock());
  if (native)
    g_native[top] = native;
  else
    g_native.erase(top);
}

namespace {
std::atomic<zdisplay::Backend*> g_bound{nullptr};  // the back end the threads pump
std::atomic<unsigned> g_binding{0};                 // counts bindings of a back end
std::mutex g_bindLock;                              // binding, and g_pumpers
std::vector<DWORD> g_pumpers;                       // threads with the pump on their queue, in order
thread_local unsigned t_binding = 0;                // the binding this thread's pump was set for

void PumpBackend() {
  // Another thread pumping delivers what comes; this one looks again at its next wait.
  std::unique_lock<std::recursive_mutex> lock(PumpLock(), std::try_to_lock);
  if (!lock) return;
  zdisplay::Backend* b = g_bound.load();
  if (!b) return;
  // A look (PeekMessage) leaves the events to a later pump while another thread
  // is inside the back end: a window being shown there holds it for many round trips.
  const bool onlyLook = IdlePumpOnlyLooks();
  while (onlyLook ? b->PumpIfFree() : b->Pump(0)) {
  }
  RunPresentedMarks();
  DrainRawEvents();
}

// The thread's queue ends: it pumps no more, and the focus, capture and cursor calls
// go to the desktop from the next thread that pumps.
void OnPumperEnded() {
  const DWORD me = CurrentThreadId();
  std::lock_guard<std::mutex> lock(g_bindLock);
  g_pumpers.erase(std::remove(g_pumpers.begin(), g_pumpers.end(), me), g_pumpers.end());
  DWORD expected = me;
  g_uiThread.compare_exchange_strong(expected, g_pumpers.empty() ? 0 : g_pumpers.front());
}

// A new back end is about to replace the bound one: stop pumping it, and bind afresh when the
// next window shows. (The idle source of a queue can only be dropped on its thread; the others
// see their back end's fd go and stop watching it.)
void OnBackendReplaced() {
  g_bound.store(nullptr);
  ForgetMonitors();
  {
    std::lock_guard<std::mutex> lock(g_bindLock);
    g_binding.fetch_add(1);
    g_pumpers.clear();
    g_uiThread.store(0);
  }
  if (t_binding) SetQueueIdleSource(nullptr, -1);
  t_binding = 0;
}
}  // namespace

void EnsureInputSink() {
  zdisplay::Backend* backend = zdisplay::Current();
  if (!backend) return;
  static InputSink* sink = new InputSink;  // lives as long as the back end may call it
  static bool hooked = (zdisplay::SetReplaceHook(OnBackendReplaced), true);
  (void)hooked;
  const DWORD me = CurrentThreadId();
  bool refresh = false;
  unsigned binding;
  {
    std::lock_guard<std::mutex> lock(g_bindLock);
    if (g_bound.load() != backend) {
      g_bound.store(backend);
      g_binding.fetch_add(1);
      g_pumpers.clear();
      backend->SetSink(sink);
      refresh = true;
    }
    binding = g_binding.load();
    if (t_binding == binding) return;
    g_pumpers.push_back(me);
    DWORD none = 0;
    g_uiThread.compare_exchange_strong(none, me);
  }
  if (refresh) RefreshMonitors();
  t_binding = binding;
  SetQueueIdleSource(PumpBackend, backend->EventFd(), OnPumperEnded);
}

bool PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT screen, DWORD time) {
  DWORD tid = ThreadOf(hwnd);
  if (!tid) return false;
  std::lock_guard<std::mutex> lock(WaitLock());
  auto queue = FindOrMakeQueue(tid);
  if (!queue || queue->Dead()) return false;
  queue->PostInput(MSG{hwnd, message, wParam, lParam, time, screen});
  return true;
}

}  // namespace zwin

using namespace zwin;

namespace {

// Injected input takes the path of the back end's events, to the top-level window under the pointer.
void InjectMouse(zdisplay::MouseKind kind, zdisplay::MouseButton button, int wheel) {
  POINT pt = CursorPosition();
  HWND top = RootOf(WindowFromPoint(pt));
  zdisplay::MouseEvent e;
  e.kind = kind;
  e.button = button;
  e.screenX = pt.x;
  e.screenY = pt.y;
  e.wheelDelta = wheel;
  e.time = GetTickCount();
  if (!top) {
    HWND capture;
    {
      std::lock_guard<std::mutex> lock(InputLock());
      capture = InputOf(CurrentThreadId()).capture;
    }
    top = RootOf(capture);
  }
  if (top) {
    RECT r;
    GetWindowRect(top, &r);
    e.x = pt.x - r.left;
    e.y = pt.y - r.top;
    DeliverMouse(top, e);
  } else if (button != zdisplay::MouseButton::None) {
    ButtonInfo bi = InfoOf(button);
    if (kind == zdisplay::MouseKind::Down) SetDown(bi.vk, true);
    if (kind == zdisplay::MouseKind::Up) SetDown(bi.vk, false);
  }
}

void InjectMouseInput(const MOUSEINPUT& mi) {
  using zdisplay::MouseButton;
  using zdisplay::MouseKind;
  if (mi.dwFlags & MOUSEEVENTF_MOVE) {
    POINT pt = CursorPosition();
    if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
      // 0..65535 across the primary monitor.
      int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
      pt.x = int((long long)mi.dx * w / 65536);
      pt.y = int((long long)mi.dy * h / 65536);
    } else {
      pt.x += mi.dx;
      pt.y += mi.dy;
    }
    SetCursorPosition(ClipToCursorRect(pt));
    InjectMouse(MouseKind::Move, MouseButton::None, 0);
  }
  struct {
    DWORD flag;
    MouseKind kind;
    MouseButton button;
  } const buttons[] = {
      {MOUSEEVENTF_LEFTDOWN, MouseKind::Down, MouseButton::Left},
      {MOUSEEVENTF_LEFTUP, MouseKind::Up, MouseButton::Left},
      {MOUSEEVENTF_RIGHTDOWN, MouseKind::Down, MouseButton::Right},
      {MOUSEEVENTF_RIGHTUP, MouseKind::Up, MouseButton::Right},
      {MOUSEEVENTF_MIDDLEDOWN, MouseKind::Down, MouseButton::Middle},
      {MOUSEEVENTF_MIDDLEUP, MouseKind::Up, MouseButton::Middle},
  };
  for (const auto& b : buttons)
    if (mi.dwFlags & b.flag) InjectMouse(b.kind, b.button, 0);
  if (mi.dwFlags & (MOUSEEVENTF_XDOWN | MOUSEEVENTF_XUP)) {
    MouseButton x = (mi.mouseData & XBUTTON2) ? MouseButton::X2 : MouseButton::X1;
    InjectMouse((mi.dwFlags & MOUSEEVENTF_XDOWN) ? MouseKind::Down : MouseKind::Up, x, 0);
  }
  if (mi.dwFlags & MOUSEEVENTF_WHEEL) InjectMouse(MouseKind::Wheel, MouseButton::None, int(LONG(mi.mouseData)));
  if (mi.dwFlags & MOUSEEVENTF_HWHEEL) InjectMouse(MouseKind::HWheel, MouseButton::None, int(LONG(mi.mouseData)));
}

void InjectKeyInput(const KEYBDINPUT& ki) {
  zdisplay::KeyEvent e;
  e.down = !(ki.dwFlags & KEYEVENTF_KEYUP);
  e.vk = ki.wVk;
  e.scanCode = ki.wScan ? ki.wScan : MapVirtualKeyA(ki.wVk, MAPVK_VK_TO_VSC);
  e.extended = (ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0;
  e.time = GetTickCount();
  HWND top;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    ThreadInput& in = InputOf(CurrentThreadId());
    top = in.active;
  }
  if (!top) top = GetForegroundWindow();
  if (top) {
    DeliverKey(top, e);
  } else {
    unsigned vk = e.vk;
    if (vk && vk <= 0xFE) UpdateKeyState(e, vk);
  }
}

}  // namespace

VOID WINAPI mouse_event(DWORD dwFlags, DWORD dx, DWORD dy, DWORD dwData, ULONG_PTR dwExtraInfo) {
  MOUSEINPUT mi{LONG(dx), LONG(dy), dwData, dwFlags, 0, dwExtraInfo};
  InjectMouseInput(mi);
}

VOID WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo) {
  KEYBDINPUT ki{bVk, bScan, dwFlags, 0, dwExtraInfo};
  InjectKeyInput(ki);
}

UINT WINAPI SendInput(UINT cInputs, LPINPUT pInputs, int cbSize) {
  if (!pInputs || cbSize != int(sizeof(INPUT))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT done = 0;
  for (UINT i = 0; i < cInputs; ++i) {
    if (pInputs[i].type == INPUT_MOUSE)
      InjectMouseInput(pInputs[i].mi);
    else if (pInputs[i].type == INPUT_KEYBOARD && !(pInputs[i].ki.dwFlags & KEYEVENTF_UNICODE))
      InjectKeyInput(pInputs[i].ki);
    else
      break;  // hardware and Unicode-packet input are not produced here
    ++done;
  }
  if (done < cInputs) SetLastError(ERROR_INVALID_PARAMETER);
  return done;
}
