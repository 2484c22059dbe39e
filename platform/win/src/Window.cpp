// The window table, creation and destruction.
#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "CbtHook.h"
#include "MessageRoot.h"
#include "LockedWindow.h"
#include "errhandlingapi.h"
#include "processthreadsapi.h"
#include "winerror.h"
#include "zwin/Messages.h"
#include "zwin/ForeignWindows.h"
#include "zwin/InputHooks.h"
#include "zwin/PaintHooks.h"
#include "zwin/WindowDispatch.h"

namespace zwin {
namespace {

std::unordered_map<HWND, std::unique_ptr<Window>>& Table() {
  static std::unordered_map<HWND, std::unique_ptr<Window>> table;
  return table;
}

// Handles count up and are never given out twice, so a stale HWND never
// names a newer window.
HWND NewHandle() {
  static ULONG_PTR next = 0x10000;
  next += 4;
  return reinterpret_cast<HWND>(next);
}

RECT& DesktopRectStore() {
  static RECT rect{0, 0, 1920, 1080};
  return rect;
}

LRESULT Send(HWND h, UINT m, WPARAM w, LPARAM l) { return SendMessageA(h, m, w, l); }

bool Alive(HWND hwnd) { return LockedWindow(hwnd, LockedWindow::kQuiet) != nullptr; }

// WM_PARENTNOTIFY goes to the parent, and on up while the parent is itself a
// child that does not refuse it.
void NotifyParents(HWND child, UINT event) {
  std::vector<HWND> targets;
  LONG_PTR id = 0;
  {
    LockedWindow found(child, LockedWindow::kQuiet);
    if (!found) return;
    id = found->id;
    for (Window* w = found.get(); (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent &&
                                  !IsRootWindow(w->parent);
         w = w->parent)
      targets.push_back(w->parent->hwnd);
  }
  for (HWND t : targets)
    Send(t, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<WORD>(id)), reinterpret_cast<LPARAM>(child));
}

// Sends WM_DESTROY to the window, then to its children, parents first. A child
// destroyed on its own from one of these handlers is gone by its turn and skipped.
void SendDestroy(HWND hwnd) {
  Send(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> kids;
  {
    LockedWindow w(hwnd, LockedWindow::kQuiet);
    if (!w) return;
    for (Window* c : w->children) kids.push_back(c->hwnd);
  }
  for (HWND k : kids) {
    {
      LockedWindow c(k, LockedWindow::kQuiet);
      if (!c || c->destroyBegun) continue;
      c->destroyBegun = true;
    }
    SendDestroy(k);
  }
}

// Drops the handle, then what painting and the queues keep for it (outside
// the table lock, as they have their own).
void FreeWindow(HWND hwnd) {
  {
    LockedWindow w(hwnd, LockedWindow::kQuiet);
    if (w) FreeWindowObject(w.get());
  }
  KillWindowTimers(hwnd);
  OnWindowDestroyed(hwnd);
}

// WM_NCDESTROY children first, each handle freed right after its message.
void SendNcDestroyAndFree(HWND hwnd) {
  for (;;) {
    HWND kid = nullptr;
    {
      LockedWindow w(hwnd, LockedWindow::kQuiet);
      if (!w) return;
      if (!w->children.empty()) {
        kid = w->children.front()->hwnd;
        w->children.front()->destroying = true;
        w->children.front()->destroyBegun = true;
      }
    }
    if (!kid) break;
    SendNcDestroyAndFree(kid);
  }
  Send(hwnd, WM_NCDESTROY, 0, 0);
  FreeWindow(hwnd);
}

void MarkDestroying(Window* w) {
  w->destroying = true;
  for (Window* c : w->children) MarkDestroying(c);
}

// The position of the next window created at CW_USEDEFAULT: a cascade.
POINT NextDefaultPosition() {
  static int n = 0;
  const RECT& d = DesktopRectStore();
  int step = Metric(kCyCaption) + Metric(kCxFrame);
  POINT p{d.left + step * (n % 8 + 1), d.top + step * (n % 8 + 1)};
  ++n;
  return p;
}

}  // namespace

std::recursive_mutex& WindowLock() {
  static std::recursive_mutex lock;
  return lock;
}

Window* FindWindowObject(HWND hwnd) {
  if (!hwnd) return nullptr;
  Window* desk = DesktopObject();
  if (hwnd == desk->hwnd) return desk;
  Window* root = MessageRootObject();
  if (hwnd == root->hwnd) return root;
  auto& t = Table();
  auto it = t.find(hwnd);
  return it == t.end() ? nullptr : it->second.get();
}

Window* CheckWindow(HWND hwnd) {
  Window* w = FindWindowObject(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

Window* DesktopObject() {
  static Window* desktop = [] {
    auto w = std::make_unique<Window>();
    w->hwnd = NewHandle();
    w->isDesktop = true;
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    w->window = w->client = DesktopRectStore();
    w->proc = DefWindowProcA;
    w->cls = std::make_shared<WindowClass>();
    w->cls->name = "#32769";
    w->cls->atom = 32769;
    w->cls->proc = DefWindowProcA;
    return w.release();  // lives as long as the process
  }();
  return desktop;
}

Window* MessageRootObject() {
  static Window* root = [] {
    auto w = std::make_unique<Window>();
    w->hwnd = NewHandle();
    // Never visible: what is under it is never shown, painted or hit.
    w->style = WS_POPUP | WS_DISABLED | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    w->proc = DefWindowProcA;
    w->cls = std::make_shared<WindowClass>();
    w->cls->name = "Message";
    w->cls->proc = DefWindowProcA;
    return w.release();  // lives as long as the process
  }();
  return root;
}

bool IsRootWindow(const Window* w) { return w && (w->isDesktop || w == MessageRootObject()); }

bool IsUnderRoot(const Window* w) { return IsRootWindow(w->parent); }

void SetDesktopRect(RECT rect) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  DesktopRectStore() = rect;
  Window* d = DesktopObject();
  d->window = d->client = rect;
}

void FreeWindowObject(Window* w) {
  Unlink(w);
  for (Window* c : std::vector<Window*>(w->children)) {
    // Only children created while their parent was being torn down get here.
    FreeWindowObject(c);
  }
  for (auto& [h, other] : Table())
    if (other->owner == w) other->owner = nullptr;
  if (w->cls) --w->cls->windows;
  if (w->windowRgn) DeleteObject(w->windowRgn);
  Table().erase(w->hwnd);
  DispatchInfoChanged();
}

namespace {

// Counts the changes that make a remembered answer stale.
std::atomic<unsigned long> g_dispatchChanges{0};

// The last window GetWindowDispatchInfo found on this thread: a pump posts to
// and dispatches for the same few windows, and skips the table lock for them.
struct DispatchMemo {
  HWND hwnd = nullptr;
  DWORD threadId = 0;
  WNDPROC proc = nullptr;
  unsigned long changes = 0;
};
thread_local DispatchMemo t_dispatchMemo;

}  // namespace

void DispatchInfoChanged() { g_dispatchChanges.fetch_add(1, std::memory_order_release); }

namespace {
unsigned long long g_showChanges = 0;  // under WindowLock()
}  // namespace

void MayHaveShown() { ++g_showChanges; }
unsigned long long ShowChanges() { return g_showChanges; }

bool GetWindowDispatchInfo(HWND hwnd, DWORD* threadId, WNDPROC* proc) {
  // Read before the look-up: a change made after it shows as a new count.
  const unsigned long changes = g_dispatchChanges.load(std::memory_order_acquire);
  DispatchMemo& memo = t_dispatchMemo;
  if (hwnd && hwnd == memo.hwnd && changes == memo.changes) {
    if (threadId) *threadId = memo.threadId;
    if (proc) *proc = memo.proc;
    return true;
  }
  LockedWindow w(hwnd, LockedWindow::kQuiet);
  if (!w) return false;
  // The roots answer on whichever thread asks, so they are not remembered.
  const bool root = IsRootWindow(w);
  if (threadId) *threadId = root ? GetCurrentThreadId() : w->threadId;
  if (proc) *proc = w->proc;
  if (!root) memo = DispatchMemo{hwnd, w->threadId, w->proc, changes};
  return true;
}

}  // namespace zwin

using namespace zwin;

BOOL WINAPI IsWindow(HWND hWnd) {
  if (IsForeignWindow(hWnd)) return TRUE;
  return Alive(hWnd);
}

HWND WINAPI GetDesktopWindow(void) { return DesktopObject()->hwnd; }

DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD pid) {
  LockedWindow w(hWnd);
  if (!w) return 0;
  if (pid) *pid = GetCurrentProcessId();
  return w->isDesktop ? 0 : w->threadId;
}

BOOL WINAPI IsWindowUnicode(HWND) { return FALSE; }

namespace zwin {
namespace {

BOOL DestroyWindowAsking(HWND hWnd, bool askHooks);

RECT Placed(int x, int y, int cx, int cy) { return RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)}; }

// A window on its way to being made: what each stage hands the next. Every
// stage after the first finds the window afresh, as a handler (or the
// destruction of its parent, from any thread) may have taken it.
struct Creation {
  CREATESTRUCTA cs{};
  DWORD style = 0;  // as asked, after the defaults: hooks and handlers may scribble on cs
  HWND hwnd = nullptr;
  HWND insertAfter = HWND_TOP;
  bool messageOnly = false;
  bool sendMinMax = false;
  // What it has heard decides what it hears when it is abandoned.
  enum Heard { kNothing, kNcCreateRefused, kNcCreate } heard = kNothing;
};

// Checks the class, parent and owner, settles CW_USEDEFAULT and links the new
// window into the table. False (error set, nothing made) for a bad request.
bool MakeWindowObject(Creation& c) {
  CREATESTRUCTA& cs = c.cs;
  DWORD style = c.style;
  // Message-only windows are never shown.
  if (c.messageOnly) style &= ~WS_VISIBLE;
  c.insertAfter = (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP;
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  auto cls = LookupClass(cs.lpszClass, cs.hInstance);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return false;
  }
  Window* parent = DesktopObject();
  Window* owner = nullptr;
  if (c.messageOnly) {
    parent = MessageRootObject();
  } else if (style & WS_CHILD) {
    if (!cs.hwndParent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return false;
    }
    parent = CheckWindow(cs.hwndParent);
    if (!parent) return false;
  } else if (cs.hwndParent && cs.hwndParent != DesktopObject()->hwnd) {
    // The owner of a top-level window is always a top-level window.
    owner = CheckWindow(cs.hwndParent);
    if (!owner) return false;
    while (owner && !IsUnderRoot(owner)) owner = owner->parent;
  }
  bool overlapped = !(style & (WS_CHILD | WS_POPUP));
  if (overlapped) style |= WS_CLIPSIBLINGS | WS_CAPTION;
  // MDI children overlap by design (maximised, all of them fill the client):
  // the system clips each against the others, whatever style the frame asked.
  if (cs.dwExStyle & WS_EX_MDICHILD) style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (cs.x == CW_USEDEFAULT) {
    if (overlapped) {
      POINT p = NextDefaultPosition();
      cs.x = p.x;
      cs.y = p.y;
    } else {
      cs.x = cs.y = 0;
    }
  }
  if (cs.cx == CW_USEDEFAULT) {
    if (overlapped) {
      const RECT& d = DesktopObject()->window;
      cs.cx = (d.right - d.left) * 3 / 4;
      cs.cy = (d.bottom - d.top) * 3 / 4;
    } else {
      cs.cx = cs.cy = 0;
    }
  }
  auto w = std::make_unique<Window>();
  w->hwnd = c.hwnd = NewHandle();
  w->cls = cls;
  ++cls->windows;
  w->style = style & ~WS_VISIBLE;
  w->exStyle = cs.dwExStyle;
  // The window of a topmost owner is topmost too, so it stays above its owner.
  if (owner && (owner->exStyle & WS_EX_TOPMOST)) w->exStyle |= WS_EX_TOPMOST;
  w->proc = cls->proc;
  w->hInstance = cs.hInstance;
  w->id = reinterpret_cast<LONG_PTR>(cs.hMenu);
  w->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
  w->threadId = GetCurrentThreadId();
  w->parent = parent;
  w->owner = owner;
  Window* raw = w.get();
  Table()[c.hwnd] = std::move(w);
  // Controls stack in creation order (tab order); top-level windows open on top.
  LinkAt(parent, raw, c.insertAfter);
  raw->window = raw->client = raw->normal = Placed(cs.x, cs.y, cs.cx, cs.cy);
  c.sendMinMax = (style & WS_THICKFRAME) || overlapped;
  c.style = style;
  cs.style = static_cast<LONG>(style);
  return true;
}

// The class library attaches its object here, before the window hears anything.
// The hook may refuse, move the window in the z-order or give it another place.
bool AskCbtHook(Creation& c) {
  if (!HasCbtHooks()) return true;
  CBT_CREATEWNDA cbt{&c.cs, c.insertAfter};
  if (CbtRefuses(HCBT_CREATEWND, reinterpret_cast<WPARAM>(c.hwnd), reinterpret_cast<LPARAM>(&cbt))) return false;
  LockedWindow w(c.hwnd, LockedWindow::kQuiet);
  if (!w) return false;
  w->window = w->client = w->normal = Placed(c.cs.x, c.cs.y, c.cs.cx, c.cs.cy);
  if (cbt.hwndInsertAfter != c.insertAfter && cbt.hwndInsertAfter != c.hwnd)
    LinkAt(w->parent, w.get(), cbt.hwndInsertAfter);
  return true;
}

// Sizable and overlapped windows: WM_GETMINMAXINFO caps the size.
bool AskMinMax(Creation& c) {
  if (!c.sendMinMax) return true;
  MINMAXINFO mmi{};
  {
    LockedWindow w(c.hwnd, LockedWindow::kQuiet);
    if (!w) return false;
    FillMinMaxInfo(w.get(), &mmi);
  }
  SendMessageA(c.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  LockedWindow w(c.hwnd, LockedWindow::kQuiet);
  if (!w) return false;
  c.cs.cx = std::max(0, std::min<int>(c.cs.cx, mmi.ptMaxTrackSize.x));
  c.cs.cy = std::max(0, std::min<int>(c.cs.cy, mmi.ptMaxTrackSize.y));
  w->window.right = w->window.left + c.cs.cx;
  w->window.bottom = w->window.top + c.cs.cy;
  w->client = w->normal = w->window;
  return true;
}

bool SendNcCreate(Creation& c) {
  if (!SendMessageA(c.hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&c.cs))) {
    c.heard = Creation::kNcCreateRefused;
    return false;
  }
  c.heard = Creation::kNcCreate;
  return true;
}

// WM_NCCALCSIZE gives the client area inside the frame.
bool SetClientArea(Creation& c) {
  RECT rc;
  {
    LockedWindow w(c.hwnd, LockedWindow::kQuiet);
    if (!w) return false;
    rc = w->window;
  }
  SendMessageA(c.hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
  LockedWindow w(c.hwnd, LockedWindow::kQuiet);
  if (!w) return false;
  rc.right = std::max(rc.right, rc.left);
  rc.bottom = std::max(rc.bottom, rc.top);
  w->client = rc;
  return true;
}

bool SendCreate(Creation& c) { return SendMessageA(c.hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&c.cs)) != -1; }

// WM_SIZE and WM_MOVE tell the window its client area; WM_PARENTNOTIFY tells its parents.
bool Announce(Creation& c) {
  RECT client;
  {
    LockedWindow w(c.hwnd, LockedWindow::kQuiet);
    if (!w) return false;
    client = w->client;
  }
  SendMessageA(c.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  if (!Alive(c.hwnd)) return false;
  SendMessageA(c.hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
  if (!Alive(c.hwnd)) return false;
  // Created maximized or minimized: it takes that state now (HCBT_MINMAX, WM_GETMINMAXINFO),
  // shown or not; a maximized child fills its parent's client area.
  if (c.style & (WS_MAXIMIZE | WS_MINIMIZE)) {
    {
      // ShowWindow sets these state bits itself.
      LockedWindow w(c.hwnd, LockedWindow::kQuiet);
      if (w) w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    }
    ShowWindowAs(c.hwnd, (c.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWMINNOACTIVE, false);
    if (!Alive(c.hwnd)) return false;
  }
  if (c.style & WS_CHILD) NotifyParents(c.hwnd, WM_CREATE);
  if (!Alive(c.hwnd)) return false;
  // Other processes of the user may look for this process's top-level windows.
  if (!(c.style & WS_CHILD) && !c.messageOnly) EnsureWindowServer();
  return true;
}

bool ShowCreated(Creation& c) {
  if (c.style & WS_VISIBLE) ShowWindow(c.hwnd, SW_SHOW);
  return Alive(c.hwnd);
}

// The one way out for a window whose creation failed at any stage: it hears on
// the way out what matches what it heard on the way in. Already gone, or already
// being taken down (say with its parent): that finishes it.
void Abandon(const Creation& c) {
  {
    LockedWindow w(c.hwnd, LockedWindow::kQuiet);
    if (!w || w->destroyBegun) return;
    if (c.heard == Creation::kNcCreateRefused) {
      MarkDestroying(w.get());
      w->destroyBegun = true;
    }
  }
  switch (c.heard) {
    case Creation::kNothing:  // refused before any message: it goes without one
      FreeWindow(c.hwnd);
      break;
    case Creation::kNcCreateRefused:  // it never existed: only WM_NCDESTROY follows
      SendNcDestroyAndFree(c.hwnd);
      break;
    case Creation::kNcCreate:
      // Not the hooks' to refuse: CreateWindowEx returns no handle to a window they kept.
      DestroyWindowAsking(c.hwnd, false);
      break;
  }
}

}  // namespace
}  // namespace zwin

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                            int cy, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID param) {
  Creation c;
  c.cs = CREATESTRUCTA{param, hInstance, hMenu, hWndParent, cy, cx, y, x, static_cast<LONG>(style), windowName,
                       className, exStyle};
  c.style = style;
  c.messageOnly = hWndParent == HWND_MESSAGE;
  if (!MakeWindowObject(c)) return nullptr;
  if (AskCbtHook(c) && AskMinMax(c) && SendNcCreate(c) && SetClientArea(c) && SendCreate(c) && Announce(c) &&
      ShowCreated(c))
    return c.hwnd;
  Abandon(c);
  return nullptr;
}

namespace zwin {
namespace {

// Whether the calling thread may destroy the window: false (error set) when
// not; *going when its own destruction is already under way.
bool MayDestroy(HWND hWnd, bool* going) {
  LockedWindow w(hWnd);
  if (!w) return false;
  if (IsRootWindow(w.get()) || w->threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  *going = w->destroyBegun;
  return true;
}

BOOL DestroyWindowAsking(HWND hWnd, bool askHooks) {
  bool going = false;
  if (!MayDestroy(hWnd, &going)) return FALSE;
  // Already on its way out (destroyed from one of its own handlers): that destruction completes it.
  // A child only marked with its dying parent (say from the parent's WM_DESTROY) goes now,
  // all of it, and the parent's destruction then finds it gone.
  if (going) return TRUE;
  if (askHooks && CbtRefuses(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hWnd), 0)) return FALSE;
  bool child;
  bool visible;
  {
    LockedWindow w(hWnd, LockedWindow::kQuiet);
    if (!w || w->destroyBegun) return TRUE;  // the hook destroyed it
    w->destroying = true;
    w->destroyBegun = true;
    child = w->style & WS_CHILD;
    visible = w->style & WS_VISIBLE;
  }
  if (child) NotifyParents(hWnd, WM_DESTROY);
  // Hidden first; then activation, focus and capture leave it (the hide moves those of a
  // shown window), all before it hears WM_DESTROY.
  if (visible)
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  WindowDestroying(hWnd);

  // Owned windows go first; those of other threads only lose their owner.
  for (;;) {
    HWND owned = nullptr;
    {
      LockedWindow w(hWnd, LockedWindow::kQuiet);
      if (!w) return TRUE;
      for (Window* top : DesktopObject()->children) {
        if (top->owner != w.get() || top->destroying) continue;
        if (top->threadId != GetCurrentThreadId()) {
          top->owner = nullptr;
          continue;
        }
        owned = top->hwnd;
        break;
      }
    }
    if (!owned) break;
    if (!DestroyWindowAsking(owned, askHooks)) {
      LockedWindow o(owned, LockedWindow::kQuiet);
      if (o) o->owner = nullptr;
    }
  }

  {
    LockedWindow w(hWnd, LockedWindow::kQuiet);
    if (!w) return TRUE;
    MarkDestroying(w.get());
  }
  SendDestroy(hWnd);
  SendNcDestroyAndFree(hWnd);
  return TRUE;
}

}  // namespace

void DestroyThreadWindows() {
  const DWORD tid = GetCurrentThreadId();
  for (;;) {
    HWND next = nullptr;
    {
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      // Each window whose parent is not one of this thread's: the rest go with their parents.
      auto mine = [&](const Window* w) {
        return w->threadId == tid && !w->destroying && (IsUnderRoot(w) || !w->parent || w->parent->threadId != tid);
      };
      for (Window* top : DesktopObject()->children)
        if (mine(top)) {
          next = top->hwnd;
          break;
        }
      for (auto it = Table().begin(); !next && it != Table().end(); ++it)
        if (mine(it->second.get())) next = it->first;
    }
    if (!next) return;
    if (!DestroyWindowAsking(next, false)) return;
  }
}

}  // namespace zwin

BOOL WINAPI DestroyWindow(HWND hWnd) { return zwin::DestroyWindowAsking(hWnd, true); }
