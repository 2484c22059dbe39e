// The window table, creation and destruction.
#include <algorithm>
#include <unordered_map>

#include "CbtHook.h"
#include "MessageRoot.h"
#include "WindowObject.h"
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

// WM_PARENTNOTIFY goes to the parent, and on up while the parent is itself a
// child that does not refuse it.
void NotifyParents(HWND child, UINT event) {
  std::vector<HWND> targets;
  LONG_PTR id = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(child);
    if (!w) return;
    id = w->id;
    while (w && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent && !IsRootWindow(w->parent)) {
      targets.push_back(w->parent->hwnd);
      w = w->parent;
    }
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
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hwnd);
    if (!w) return;
    for (Window* c : w->children) kids.push_back(c->hwnd);
  }
  for (HWND k : kids) {
    {
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      Window* c = FindWindowObject(k);
      if (!c || c->destroyBegun) continue;
      c->destroyBegun = true;
    }
    SendDestroy(k);
  }
}

// WM_NCDESTROY children first, each handle freed right after its message.
void SendNcDestroyAndFree(HWND hwnd) {
  for (;;) {
    HWND kid = nullptr;
    {
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      Window* w = FindWindowObject(hwnd);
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
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    if (Window* w = FindWindowObject(hwnd)) FreeWindowObject(w);
  }
  // Its timers and posted messages go with it; outside the tree lock, as the queues have their own.
  KillWindowTimers(hwnd);
  OnWindowDestroyed(hwnd);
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
  Table().erase(w->hwnd);
}

bool GetWindowDispatchInfo(HWND hwnd, DWORD* threadId, WNDPROC* proc) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = FindWindowObject(hwnd);
  if (!w) return false;
  // The roots answer on whichever thread asks.
  if (threadId) *threadId = IsRootWindow(w) ? GetCurrentThreadId() : w->threadId;
  if (proc) *proc = w->proc;
  return true;
}

}  // namespace zwin

using namespace zwin;

BOOL WINAPI IsWindow(HWND hWnd) {
  if (IsForeignWindow(hWnd)) return TRUE;
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  return FindWindowObject(hWnd) != nullptr;
}

HWND WINAPI GetDesktopWindow(void) { return DesktopObject()->hwnd; }

DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD pid) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = CheckWindow(hWnd);
  if (!w) return 0;
  if (pid) *pid = GetCurrentProcessId();
  return w->isDesktop ? 0 : w->threadId;
}

BOOL WINAPI IsWindowUnicode(HWND) { return FALSE; }

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                            int cy, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID param) {
  HWND hwnd = nullptr;
  bool sendMinMax = false;
  const bool messageOnly = hWndParent == HWND_MESSAGE;
  // Message-only windows are never shown.
  if (messageOnly) style &= ~WS_VISIBLE;
  HWND insertAfter = (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    auto cls = LookupClass(className, hInstance);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    Window* parent = DesktopObject();
    Window* owner = nullptr;
    if (messageOnly) {
      parent = MessageRootObject();
    } else if (style & WS_CHILD) {
      if (!hWndParent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
      }
      parent = CheckWindow(hWndParent);
      if (!parent) return nullptr;
    } else if (hWndParent && hWndParent != DesktopObject()->hwnd) {
      // The owner of a top-level window is always a top-level window.
      owner = CheckWindow(hWndParent);
      if (!owner) return nullptr;
      while (owner && !IsUnderRoot(owner)) owner = owner->parent;
    }
    bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    if (overlapped) style |= WS_CLIPSIBLINGS | WS_CAPTION;
    if (x == CW_USEDEFAULT) {
      if (overlapped) {
        POINT p = NextDefaultPosition();
        x = p.x;
        y = p.y;
      } else {
        x = y = 0;
      }
    }
    if (cx == CW_USEDEFAULT) {
      if (overlapped) {
        const RECT& d = DesktopObject()->window;
        cx = (d.right - d.left) * 3 / 4;
        cy = (d.bottom - d.top) * 3 / 4;
      } else {
        cx = cy = 0;
      }
    }
    auto w = std::make_unique<Window>();
    w->hwnd = hwnd = NewHandle();
    w->cls = cls;
    ++cls->windows;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->proc = cls->proc;
    w->hInstance = hInstance;
    w->id = reinterpret_cast<LONG_PTR>(hMenu);
    w->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
    w->threadId = GetCurrentThreadId();
    w->parent = parent;
    w->owner = owner;
    Window* raw = w.get();
    Table()[hwnd] = std::move(w);
    // Controls stack in creation order (tab order); top-level windows open on top.
    LinkAt(parent, raw, insertAfter);
    raw->window = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    raw->client = raw->window;
    raw->normal = raw->window;
    sendMinMax = (style & WS_THICKFRAME) || overlapped;
  }

  CREATESTRUCTA cs{param, hInstance, hMenu, hWndParent, cy, cx, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  // The class library attaches its object here, before the window hears anything.
  if (HasCbtHooks()) {
    CBT_CREATEWNDA cbt{&cs, insertAfter};
    if (CbtRefuses(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt))) {
      // Refused before any message: the window goes without one.
      {
        std::lock_guard<std::recursive_mutex> lock(WindowLock());
        if (Window* w = FindWindowObject(hwnd)) FreeWindowObject(w);
      }
      KillWindowTimers(hwnd);
      OnWindowDestroyed(hwnd);
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hwnd);
    if (!w) return nullptr;
    // The hook may move the window in the z-order or give it another place.
    x = cs.x;
    y = cs.y;
    cx = cs.cx;
    cy = cs.cy;
    w->window = w->client = w->normal = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    if (cbt.hwndInsertAfter != insertAfter && cbt.hwndInsertAfter != hwnd) LinkAt(w->parent, w, cbt.hwndInsertAfter);
  }

  if (sendMinMax) {
    MINMAXINFO mmi{};
    {
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      Window* w = FindWindowObject(hwnd);
      if (!w) return nullptr;
      FillMinMaxInfo(w, &mmi);
    }
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hwnd);
    if (!w) return nullptr;
    cx = std::max(0, std::min<int>(cx, mmi.ptMaxTrackSize.x));
    cy = std::max(0, std::min<int>(cy, mmi.ptMaxTrackSize.y));
    w->window.right = w->window.left + cx;
    w->window.bottom = w->window.top + cy;
    w->client = w->normal = w->window;
  }
  cs.cx = cx;
  cs.cy = cy;

  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // Refused before it existed: only WM_NCDESTROY follows.
    {
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      Window* w = FindWindowObject(hwnd);
      if (!w) return nullptr;
      MarkDestroying(w);
      w->destroyBegun = true;
    }
    SendNcDestroyAndFree(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;

  RECT rc;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    rc = FindWindowObject(hwnd)->window;
  }
  SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hwnd);
    if (!w) return nullptr;
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    w->client = rc;
  }

  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;

  RECT client;
  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    client = FindWindowObject(hwnd)->client;
  }
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  if (!IsWindow(hwnd)) return nullptr;
  SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
  if (!IsWindow(hwnd)) return nullptr;

  if (style & WS_CHILD) NotifyParents(hwnd, WM_CREATE);
  if (!IsWindow(hwnd)) return nullptr;
  // Other processes of the user may look for this process's top-level windows.
  if (!(style & WS_CHILD) && !messageOnly) EnsureWindowServer();

  if (style & WS_VISIBLE) {
    int cmd = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
    {
      // ShowWindow sets these state bits itself.
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      if (Window* w = FindWindowObject(hwnd)) w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    }
    ShowWindow(hwnd, cmd);
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}

namespace zwin {
namespace {

// Whether the calling thread may destroy the window: false (error set) when
// not; *going when its own destruction is already under way.
bool MayDestroy(HWND hWnd, bool* going) {
  std::lock_guard<std::recursive_mutex> lock(WindowLock());
  Window* w = CheckWindow(hWnd);
  if (!w) return false;
  if (IsRootWindow(w) || w->threadId != GetCurrentThreadId()) {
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
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hWnd);
    if (!w || w->destroyBegun) return TRUE;  // the hook destroyed it
    w->destroying = true;
    w->destroyBegun = true;
    child = w->style & WS_CHILD;
    visible = w->style & WS_VISIBLE;
  }
  // Focus, activation and capture leave before the window hears WM_DESTROY.
  WindowDestroying(hWnd);
  if (child) NotifyParents(hWnd, WM_DESTROY);
  if (visible)
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);

  // Owned windows go first; those of other threads only lose their owner.
  for (;;) {
    HWND owned = nullptr;
    {
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      Window* w = FindWindowObject(hWnd);
      if (!w) return TRUE;
      for (Window* top : DesktopObject()->children) {
        if (top->owner != w || top->destroying) continue;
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
      std::lock_guard<std::recursive_mutex> lock(WindowLock());
      if (Window* o = FindWindowObject(owned)) o->owner = nullptr;
    }
  }

  {
    std::lock_guard<std::recursive_mutex> lock(WindowLock());
    Window* w = FindWindowObject(hWnd);
    if (!w) return TRUE;
    MarkDestroying(w);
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
