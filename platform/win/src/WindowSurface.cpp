// Top-level windows' backing surfaces and native windows, kept in step with
// the window table through its hooks.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "ImagePixels.h"
#include "MessageQueue.h"
#include "PaintDetail.h"
#include "WebWindows.h"
#include "zdisplay/Backend.h"
#include "zwin/InputHooks.h"
#include "zwin/PaintHooks.h"

namespace zwin {
namespace {

struct TopSurface {
  cairo_surface_t* surface = nullptr;  // owned
  zdisplay::NativeWindow native = 0;
  int width = 0, height = 0;
  // Places asked of the desktop and not yet reported back, oldest first.
  std::deque<RECT> asked;
  bool dragged = false;  // the desktop runs a drag of it, since the last place asked
  bool askedAgain = false;  // the last place asked was asked once more
  // Shown since its picture was made: until then nothing drew on it (a hidden
  // window's drawing is clipped away), so a new size has nothing to keep.
  bool shown = false;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void Ask(TopSurface& s, zdisplay::Backend* be, const RECT& r) {
  be->Move(s.native, r);
  s.dragged = false;
  s.askedAgain = false;
  // The same place asked again is one request: the back ends send only a change, so it
  // is answered once, and that answer must count as the latest.
  if (!s.asked.empty() && SameRect(s.asked.back(), r)) return;
  // A desktop that never answers some of them leaves only a few behind.
  if (s.asked.size() >= 16) s.asked.pop_front();
  s.asked.push_back(r);
}

std::unordered_map<HWND, TopSurface>& Surfaces() {
  static auto* table = new std::unordered_map<HWND, TopSurface>;
  return *table;
}

// Marks waiting for a top-level window's next draw (WhenNextDrawn).
std::mutex g_drawnLock;
std::unordered_map<HWND, std::vector<std::function<void()>>> g_whenDrawn;  // under g_drawnLock
std::atomic<bool> g_anyWhenDrawn{false};
// Presented on a display that draws nothing itself, marks not run yet: they
// run at the next pump, outside the painting locks held here.
std::vector<HWND> g_presented;  // under g_drawnLock
// What marks left for after the draw (AfterTheDraw): run by the pump, out of
// the display's lock, since a thread holding the window lock may be waiting for it.
std::vector<std::function<void()>> g_afterDraw;  // under g_drawnLock
std::atomic<bool> g_anyAfterDraw{false};

void DropWhenDrawn(HWND top) {
  if (!g_anyWhenDrawn.load(std::memory_order_relaxed)) return;
  std::lock_guard<std::mutex> lock(g_drawnLock);
  g_whenDrawn.erase(top);
  g_anyWhenDrawn.store(!g_whenDrawn.empty(), std::memory_order_relaxed);
}

int Width(const RECT& r) { return std::max(1, int(r.right - r.left)); }
int Height(const RECT& r) { return std::max(1, int(r.bottom - r.top)); }

zdisplay::WindowKind KindOf(const Window* w) {
  if (w->cls && SameName(w->cls->name, "#32768")) return zdisplay::WindowKind::Menu;
  if (w->cls && SameName(w->cls->name, "tooltips_class32")) return zdisplay::WindowKind::Tooltip;
  if ((w->style & WS_POPUP) && (w->style & WS_CAPTION) != WS_CAPTION) return zdisplay::WindowKind::Popup;
  return zdisplay::WindowKind::TopLevel;
}

unsigned FlagsOf(const Window* w) {
  unsigned f = 0;
  if (w->style & WS_THICKFRAME) f |= zdisplay::Flags::Resizable;
  if ((w->style & WS_CAPTION) == WS_CAPTION) f |= zdisplay::Flags::Caption;
  if (w->exStyle & WS_EX_TOPMOST) f |= zdisplay::Flags::Topmost;
  if (w->exStyle & WS_EX_NOACTIVATE) f |= zdisplay::Flags::NoActivate;
  if (w->exStyle & WS_EX_TOOLWINDOW) f |= zdisplay::Flags::ToolWindow;
  return f;
}

// Keeps the old pixels at the top left of a surface of the new size.
void Resize(TopSurface& s, const RECT& window) {
  int w = Width(window), h = Height(window);
  if (s.surface && s.width == w && s.height == h) return;
  cairo_surface_t* fresh = NewImageSurface(CAIRO_FORMAT_ARGB32, w, h);
  if (s.surface && !s.shown) {
    cairo_surface_destroy(s.surface);
  } else if (s.surface) {
    cairo_surface_flush(s.surface);
    cairo_t* cr = cairo_create(fresh);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, s.surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s.surface);
  }
  s.surface = fresh;
  s.width = w;
  s.height = h;
}

// What a show leaves for after the window locks.
struct PendingShow {
  zdisplay::NativeWindow native = 0;
  bool activate = false;
};

// Returns the native window it made, 0 when it made none. A show leaves the
// window in *later, for the caller to show once it has let go of the window locks.
zdisplay::NativeWindow ShowNative(Window* w, bool show, bool activate, PendingShow* later = nullptr) {
  zdisplay::Backend* be = zdisplay::Current();
  if (!be) return 0;
  zdisplay::NativeWindow made = 0;
  TopSurface& s = Surfaces()[w->hwnd];
  Resize(s, w->window);
  if (show) s.shown = true;
  if (!show) {
    if (s.native) be->Show(s.native, false, false);
    return 0;
  }
  if (!s.native) {
    zdisplay::NativeWindow owner = 0;
    if (w->owner) {
      auto it = Surfaces().find(w->owner->hwnd);
      if (it != Surfaces().end()) owner = it->second.native;
    }
    s.native = be->CreateSurfaceWindow(reinterpret_cast<zdisplay::WindowId>(w->hwnd), KindOf(w), w->window,
                                       w->text.c_str(), owner, FlagsOf(w));
    made = s.native;
    if (made) s.asked.assign(1, w->window);
    if (made && w->windowRgn) ApplyWindowShape(w);
    if (made && (w->exStyle & WS_EX_LAYERED) && w->alpha != 255) be->SetOpacity(s.native, w->alpha / 255.0);
  } else {
    Ask(s, be, w->window);
  }
  if (s.native && later) *later = PendingShow{s.native, activate && !(w->exStyle & WS_EX_NOACTIVATE)};
  return made;
}

// Maps a native window outside the window locks: GTK's first show of a window is
// tens of round trips to the X server, and the tree lock held over them stalled
// every other thread's windows (the main thread's tear-down behind the closing
// splash). A hide or an end on another thread in between still has the last word.
void ShowNativeUnlocked(HWND hwnd, const PendingShow& show) {
  zdisplay::Backend* be = zdisplay::Current();
  if (!be) return;
  be->Show(show.native, true, show.activate);  // a native window ended meanwhile is no longer found
  PaintGuard g;
  auto it = Surfaces().find(hwnd);
  if (it == Surfaces().end() || it->second.native != show.native) return;
  const Window* w = FindWindowObject(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) be->Show(show.native, false, false);
}

// The parts of the parent's client area a child left or now covers.
void InvalidateInParent(Window* w, const RECT& rectInParent, std::vector<DWORD>* wake) {
  if (!w->parent || w->parent->isDesktop) return;
  cairo_region_t* r = RegionOf(rectInParent);
  AddUpdate(w->parent, r, RDW_ERASE, wake);
  cairo_region_destroy(r);
}

}  // namespace

cairo_surface_t* SurfaceFor(Window* root) {
  TopSurface& s = Surfaces()[root->hwnd];
  Resize(s, root->window);
  return s.surface;
}

void PresentRect(Window* root, const RECT& dirty) {
  auto it = Surfaces().find(root->hwnd);
  if (it == Surfaces().end() || !it->second.native || !(root->style & WS_VISIBLE)) return;
  RECT d{std::max(0, int(dirty.left)), std::max(0, int(dirty.top)), std::min(it->second.width, int(dirty.right)),
         std::min(it->second.height, int(dirty.bottom))};
  if (d.left >= d.right || d.top >= d.bottom) return;
  cairo_surface_flush(it->second.surface);
  zdisplay::Backend* be = zdisplay::Current();
  if (!be) return;
  be->Present(it->second.native, it->second.surface, d);
  // The headless screen shows a present as it is made.
  if (g_anyWhenDrawn.load(std::memory_order_relaxed) && std::strcmp(be->Name(), "headless") == 0) {
    std::lock_guard<std::mutex> lock(g_drawnLock);
    if (g_whenDrawn.count(root->hwnd)) g_presented.push_back(root->hwnd);
  }
}

void RunPresentedMarks() {
  if (g_anyWhenDrawn.load(std::memory_order_relaxed)) {
    std::vector<HWND> tops;
    {
      std::lock_guard<std::mutex> lock(g_drawnLock);
      tops.swap(g_presented);
    }
    for (HWND top : tops) OnTopDrawn(top);
  }
  // A step may leave another for after the draw: each runs once, in order.
  while (g_anyAfterDraw.load(std::memory_order_relaxed)) {
    std::vector<std::function<void()>> due;
    {
      std::lock_guard<std::mutex> lock(g_drawnLock);
      due.swap(g_afterDraw);
      g_anyAfterDraw.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : due) fn();
  }
}

void AfterTheDraw(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(g_drawnLock);
  g_afterDraw.push_back(std::move(fn));
  g_anyAfterDraw.store(true, std::memory_order_relaxed);
}

void WhenNextDrawn(HWND top, std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(g_drawnLock);
  g_whenDrawn[top].push_back(std::move(fn));
  g_anyWhenDrawn.store(true, std::memory_order_relaxed);
}

bool DrawAwaited() { return g_anyWhenDrawn.load(std::memory_order_relaxed); }

void OnTopDrawn(HWND top) {
  if (!g_anyWhenDrawn.load(std::memory_order_relaxed)) return;
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> lock(g_drawnLock);
    auto it = g_whenDrawn.find(top);
    if (it == g_whenDrawn.end()) return;
    due.swap(it->second);
    g_whenDrawn.erase(it);
    g_anyWhenDrawn.store(!g_whenDrawn.empty(), std::memory_order_relaxed);
  }
  for (auto& fn : due) fn();
}

void ApplyWindowShape(Window* root) {
  auto it = Surfaces().find(root->hwnd);
  zdisplay::Backend* be = zdisplay::Current();
  if (it == Surfaces().end() || !it->second.native || !be) return;
  if (!root->windowRgn) {
    be->SetShape(it->second.native, nullptr);
    return;
  }
  const DWORD size = GetRegionData(root->windowRgn, 0, nullptr);
  std::vector<BYTE> bytes(size);
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  if (!size || GetRegionData(root->windowRgn, size, data) != size) return;
  const auto* first = reinterpret_cast<const RECT*>(data->Buffer);
  const std::vector<RECT> rects(first, first + data->rdh.nCount);
  be->SetShape(it->second.native, &rects);
}

bool ApplyWindowOpacity(Window* root, BYTE alpha) {
  zdisplay::Backend* be = zdisplay::Current();
  if (!be) return false;
  // A window without its native window yet gets the opacity when that is made.
  auto it = Surfaces().find(root->hwnd);
  if (it == Surfaces().end() || !it->second.native) return true;
  return be->SetOpacity(it->second.native, alpha / 255.0);
}

bool ApplyWindowTopmost(Window* root, bool topmost) {
  zdisplay::Backend* be = zdisplay::Current();
  if (!be) return false;
  auto it = Surfaces().find(root->hwnd);
  if (it == Surfaces().end() || !it->second.native) return true;
  if (!be->SetTopmost(it->second.native, topmost)) return false;
  // HWND_TOPMOST also puts it at the top of the topmost windows.
  return !topmost || be->Raise(it->second.native);
}

void OnWindowPosChanged(HWND hwnd, const RECT& oldWindow, const RECT& oldClient, UINT flags) {
  bool shown = flags & SWP_SHOWWINDOW, hidden = flags & SWP_HIDEWINDOW;
  bool moved = !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED);
  bool zorder = !(flags & SWP_NOZORDER);
  bool redraw = !(flags & SWP_NOREDRAW);
  std::vector<DWORD> wake;
  HWND repaintAll = nullptr;
  HWND frameAgain = nullptr;
  zdisplay::NativeWindow made = 0;
  PendingShow toShow;
  // The input layer's sink goes on the back end before its first window.
  if (shown) EnsureInputSink();
  // A window activated while hidden (a dialog focusing its first control in
  // WM_INITDIALOG) takes the desktop's focus as it appears: no later activation
  // tells the desktop, which would leave it under the window that had the focus.
  const bool activeAlready = shown && GetActiveWindow() == hwnd;
  {
    PaintGuard g;
    Window* w = FindWindowObject(hwnd);
    if (!w || w->isDesktop) return;
    bool top = IsTopLevel(w);
    if (top) {
      if (shown) {
        made = ShowNative(w, true, !(flags & SWP_NOACTIVATE) || activeAlready, &toShow);
      } else if (hidden) {
        ShowNative(w, false, false);
      } else if (moved) {
        TopSurface& s = Surfaces()[hwnd];
        Resize(s, w->window);
        if (s.native && !(flags & kSwpFromDesktop))
          if (zdisplay::Backend* be = zdisplay::Current()) Ask(s, be, w->window);
      }
      if (zorder && !shown && (w->style & WS_VISIBLE)) {
        auto it = Surfaces().find(hwnd);
        if (it != Surfaces().end() && it->second.native)
          if (zdisplay::Backend* be = zdisplay::Current()) be->Raise(it->second.native);
      }
    }
    if (shown) {
      repaintAll = hwnd;
    } else if (hidden) {
      if (redraw) InvalidateInParent(w, oldWindow, &wake);
    } else if (moved && (w->style & WS_VISIBLE) && redraw) {
      int ow = oldClient.right - oldClient.left, oh = oldClient.bottom - oldClient.top;
      int nw = w->client.right - w->client.left, nh = w->client.bottom - w->client.top;
      UINT cls = w->cls ? w->cls->style : 0;
      bool whole = (!top && (oldWindow.left != w->window.left || oldWindow.top != w->window.top)) ||
                   ((cls & CS_HREDRAW) && ow != nw) || ((cls & CS_VREDRAW) && oh != nh) ||
                   (flags & SWP_FRAMECHANGED);
      const bool resized = oldWindow.right - oldWindow.left != w->window.right - w->window.left ||
                           oldWindow.bottom - oldWindow.top != w->window.bottom - w->window.top;
      if (whole) {
        repaintAll = hwnd;
      } else if (resized) {
        // What the larger client area uncovers; the frame, which moved with the edges, at once.
        if (nw > ow || nh > oh) {
          cairo_region_t* r = RegionOf(RECT{0, 0, nw, nh});
          cairo_rectangle_int_t old{0, 0, ow, oh};
          cairo_region_subtract_rectangle(r, &old);
          AddUpdate(w, r, RDW_ERASE | RDW_ALLCHILDREN, &wake);
          cairo_region_destroy(r);
        }
        // Only a window with a non-client area has a frame to redraw.
        if (nw != w->window.right - w->window.left || nh != w->window.bottom - w->window.top) frameAgain = hwnd;
      }
      if (!top) {
        InvalidateInParent(w, oldWindow, &wake);
        InvalidateInParent(w, w->window, &wake);
      }
    } else if (zorder && !top && (w->style & WS_VISIBLE) && redraw) {
      repaintAll = hwnd;
    }
  }
  // Outside our locks: the back end and the input layer have their own.
  if (toShow.native) ShowNativeUnlocked(hwnd, toShow);
  if (made) NoteNativeWindow(hwnd, made);
  WakeOwners(wake);
  if (repaintAll) InvalidateAll(repaintAll, true);
  if (frameAgain) SendMessageA(frameAgain, WM_NCPAINT, 1, 0);
  if (shown || hidden || moved) PlaceHtmlViewsUnder(hwnd);
}

namespace {
bool OnAMonitor(const RECT& r) {
  HMONITOR m = MonitorFromRect(&r, MONITOR_DEFAULTTONULL);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (!m || !GetMonitorInfoA(m, &mi)) return false;
  const RECT& on = mi.rcMonitor;
  return r.left >= on.left && r.top >= on.top && r.right <= on.right && r.bottom <= on.bottom;
}
}  // namespace

void NoteDesktopDrag(HWND hwnd) {
  PaintGuard g;
  auto it = Surfaces().find(hwnd);
  if (it != Surfaces().end()) it->second.dragged = true;
}

bool TakeDesktopPlacement(HWND hwnd, const RECT& r, RECT* apply) {
  // The monitors are looked up outside the window locks.
  RECT latest{};
  bool mayAskAgain = false;
  {
    PaintGuard g;
    auto it = Surfaces().find(hwnd);
    if (it != Surfaces().end() && !it->second.asked.empty()) {
      latest = it->second.asked.back();
      mayAskAgain = !it->second.dragged && !it->second.askedAgain && (r.left != latest.left || r.top != latest.top);
    }
  }
  const bool askAgain = mayAskAgain && OnAMonitor(latest);
  PaintGuard g;
  Window* w = FindWindowObject(hwnd);
  // Pop-ups and menus are placed by the program alone.
  if (!w || !IsTopLevel(w) || KindOf(w) != zdisplay::WindowKind::TopLevel) return false;
  auto it = Surfaces().find(hwnd);
  if (it == Surfaces().end() || !it->second.native) return false;
  TopSurface& s = it->second;
  zdisplay::Backend* be = zdisplay::Current();
  for (auto a = s.asked.begin(); a != s.asked.end(); ++a) {
    if (!SameRect(*a, r)) continue;
    // The answer to this request: the ones before it are answered too. An older
    // one answered late is no news; the latest still holds (a drag may have come between).
    const bool isLatest = a + 1 == s.asked.end();
    s.asked.erase(s.asked.begin(), isLatest ? a : a + 1);
    if (!isLatest) return false;
    break;
  }
  // A window manager placing a window as it maps it (where it last kept it, say) is
  // asked once more for a place that lies on a monitor; one keeping a window off such
  // a place for a rule of its own is left to it.
  if (askAgain && be && !s.asked.empty() && SameRect(s.asked.back(), latest) && !s.askedAgain) {
    s.askedAgain = true;
    be->Move(s.native, latest);
  }
  RECT to = r;
  if (!s.dragged) {
    // Only the size: the back end keeps telling the pointer relative to the place asked.
    to = RECT{w->window.left, w->window.top, w->window.left + (r.right - r.left), w->window.top + (r.bottom - r.top)};
  } else if (be) {
    be->NotePlaced(s.native, r);
  }
  if (SameRect(w->window, to)) return false;
  *apply = to;
  return true;
}

void OnWindowDestroyed(HWND hwnd) {
  DropWhenDrawn(hwnd);
  bool hadNative = false;
  {
    PaintGuard g;
    DropUpdate(hwnd);
    auto it = Surfaces().find(hwnd);
    if (it == Surfaces().end()) return;
    if (it->second.native) {
      hadNative = true;
      if (zdisplay::Backend* be = zdisplay::Current()) be->DestroyWindow(it->second.native);
    }
    if (it->second.surface) cairo_surface_destroy(it->second.surface);
    Surfaces().erase(it);
  }
  if (hadNative) NoteNativeWindow(hwnd, 0);
}

void OnWindowTextChanged(HWND hwnd) {
  PaintGuard g;
  Window* w = FindWindowObject(hwnd);
  if (!w || !IsTopLevel(w)) return;
  auto it = Surfaces().find(hwnd);
  if (it != Surfaces().end() && it->second.native)
    if (zdisplay::Backend* be = zdisplay::Current()) be->SetTitle(it->second.native, w->text.c_str());
}

cairo_surface_t* WindowSurfaceOf(HWND hwnd) {
  PaintGuard g;
  Window* w = FindWindowObject(hwnd);
  if (!w || w->isDesktop) return nullptr;
  auto it = Surfaces().find(RootOf(w)->hwnd);
  if (it == Surfaces().end()) return nullptr;
  cairo_surface_flush(it->second.surface);
  return it->second.surface;
}

bool WriteWindowPng(HWND hwnd, const char* path) {
  cairo_surface_t* s = WindowSurfaceOf(hwnd);
  if (!s || !path) return false;
  return cairo_surface_write_to_png(s, path) == CAIRO_STATUS_SUCCESS;
}

}  // namespace zwin
