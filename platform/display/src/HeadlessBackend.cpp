/*
 * Keeps a desktop in memory, with windows, stacking order, focus, mouse capture, clipboard and
 * sounds, and needs no display server. Window operations change this state under m_mutex, and
 * where the application has to hear of a change they queue a closure and signal an eventfd. Pump
 * waits on that fd, takes the closures in order and runs them against the sink with the mutex
 * released. The Inject methods play the user's part by queueing through the same path, while
 * GetWindowState, ZOrder, Sounds and WriteWindowPng let a caller inspect the outcome.
 */
#include "zdisplay/HeadlessBackend.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Backends.h"
#include "Cp950.h"
#include "DisplayDiag.h"

namespace zdisplay {

// Holds one cairo reference on the surface, given back by the destructor, so erasing the map entry
// is all the cleanup a window needs.
struct HeadlessBackend::Window {
  WindowState state;
  cairo_surface_t* surface = nullptr;  // the surface last presented (referenced)
  ~Window() {
    if (surface) cairo_surface_destroy(surface);
  }
};

namespace {

constexpr int kTaskbarHeight = 40;

// Moves p past the number only on success. The limit of one million either way rejects overlong
// input and keeps the sum of two parsed values well inside an int.
bool ParseInt(const char*& p, int* v) {
  char* end = nullptr;
  long n = std::strtol(p, &end, 10);
  if (end == p || n < -1000000 || n > 1000000) return false;
  *v = static_cast<int>(n);
  p = end;
  return true;
}

std::vector<Monitor> DefaultMonitors() {
  std::vector<Monitor> m(1);
  m[0].rect = {0, 0, 1920, 1080};
  m[0].primary = true;
  return m;
}

// Takes the taskbar strip off the bottom of the primary monitor only: 1920x1080 at the origin gets
// a work area ending at 1040. The max keeps a monitor lower than the taskbar from getting a bottom
// above its top.
void ApplyTaskbar(std::vector<Monitor>& monitors) {
  for (Monitor& m : monitors) {
    m.work = m.rect;
    if (m.primary) m.work.bottom = std::max(m.rect.top, m.rect.bottom - kTaskbarHeight);
  }
}

}  // namespace

// Reads a comma-separated list and writes *out only when the whole text is valid.
// "800x600,1024x768-200+50@2" gives {0,0,800,600} as primary, then {-200,50,824,818} at scale 2. A
// trailing comma fails, because another size must follow it.
bool HeadlessBackend::ParseMonitors(const char* spec, std::vector<Monitor>* out) {
  if (!spec || !*spec) return false;
  std::vector<Monitor> result;
  const char* p = spec;
  int nextX = 0;
  for (;;) {
    int w = 0, h = 0, x = nextX, y = 0, scale = 1;
    if (!ParseInt(p, &w) || *p++ != 'x' || !ParseInt(p, &h) || w <= 0 || h <= 0) return false;
    if (*p == '+' || *p == '-') {
      // "+X+Y": strtol takes the sign with the number.
      if (*p == '+') ++p;
      if (!ParseInt(p, &x)) return false;
      if (*p != '+' && *p != '-') return false;
      // A minus sign is left in place so that strtol reads a negative offset; only a plus is
      // skipped.
      if (*p == '+') ++p;
      if (!ParseInt(p, &y)) return false;
    }
    if (*p == '@') {
      ++p;
      if (!ParseInt(p, &scale) || scale < 1 || scale > 8) return false;
    }
    Monitor m;
    m.rect = {x, y, x + w, y + h};
    m.primary = result.empty();
    m.scale = scale;
    result.push_back(m);
    // A monitor without an offset goes to the right of the one before it, wherever that was
    // placed: after 800x600+100+0 the next starts at x = 900.
    nextX = x + w;
    if (*p == '\0') break;
    if (*p++ != ',') return false;
  }
  ApplyTaskbar(result);
  *out = std::move(result);
  return true;
}

HeadlessBackend::HeadlessBackend() {
  // Non-blocking, so that the read in Pump returns at once when nothing was signalled.
  m_eventFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  const char* spec = std::getenv("ZEPH_HEADLESS_MONITORS");
  if (!spec || !*spec || !ParseMonitors(spec, &m_monitors)) {
    if (spec && *spec)
      diag::kBackend.Error("ZEPH_HEADLESS_MONITORS=\"%s\" is not WxH[+X+Y][@scale],...;"
                           " using one 1920x1080 monitor", spec);
    m_monitors = DefaultMonitors();
    ApplyTaskbar(m_monitors);
  }
}

HeadlessBackend::~HeadlessBackend() {
  if (m_eventFd >= 0) close(m_eventFd);
}

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

// Call with m_mutex held, and use the pointer only while holding it, since DestroyWindow frees the
// object.
HeadlessBackend::Window* HeadlessBackend::Find(NativeWindow w) const {
  auto it = m_windows.find(w);
  return it == m_windows.end() ? nullptr : it->second.get();
}

// The caller must hold m_mutex; it is not recursive, so locking here would deadlock. A handle of 0
// marks an event that belongs to no window, which Pump delivers with id 0.
void HeadlessBackend::Queue(NativeWindow w, Delivery d) {
  m_queue.push_back({w, std::move(d)});
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(m_eventFd, &one, sizeof one);
}

void HeadlessBackend::SetSink(EventSink* sink) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_sink = sink;
}

std::vector<Monitor> HeadlessBackend::Monitors() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_monitors;
}

// The work areas are stored as given; the taskbar is not subtracted again here.
void HeadlessBackend::SetMonitors(const std::vector<Monitor>& monitors) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_monitors = monitors;
  Queue(0, [](EventSink& s, WindowId) { s.OnMonitorsChanged(); });
}

// Returns 0 for an inverted rectangle or an unknown owner, while an empty rectangle is accepted.
// The new window goes to the front of m_z, which is the top of the stack, and no event is queued.
NativeWindow HeadlessBackend::CreateSurfaceWindow(WindowId id, WindowKind kind,
                                                  const RECT& screenRect, const char* titleCp950,
                                                  NativeWindow owner, unsigned flags) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (screenRect.right < screenRect.left || screenRect.bottom < screenRect.top) return 0;
  if (owner && !Find(owner)) return 0;
  auto win = std::make_unique<Window>();
  win->state.id = id;
  win->state.kind = kind;
  win->state.rect = screenRect;
  win->state.titleUtf8 = Cp950ToUtf8(titleCp950);
  win->state.owner = owner;
  win->state.flags = flags;
  NativeWindow n = m_next++;
  m_windows[n] = std::move(win);
  m_z.insert(m_z.begin(), n);
  return n;
}

bool HeadlessBackend::DestroyWindow(NativeWindow w) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!Find(w)) return false;
  m_windows.erase(w);
  m_z.erase(std::remove(m_z.begin(), m_z.end(), w), m_z.end());
  // Cleared directly and not through ActivateLocked, so no focus loss is queued for a window that
  // no longer exists.
  if (m_active == w) m_active = 0;
  if (m_capture == w) m_capture = 0;
  // Events still queued for it die with it.
  for (Pending& p : m_queue)
    if (p.w == w) p.deliver = nullptr;
  return true;
}

// Call with m_mutex held. Going from A to B, the sink hears focus lost and then deactivated for A,
// then activated and focus gained for B. Passing 0 leaves no window active, and naming the active
// window again queues nothing.
void HeadlessBackend::ActivateLocked(NativeWindow w) {
  if (m_active == w) return;
  if (m_active) {
    Queue(m_active, [](EventSink& s, WindowId id) {
      s.OnFocus(id, false);
      s.OnActivate(id, false);
    });
  }
  // The state changes at once, while the sink learns of it in a later Pump.
  m_active = w;
  if (w) {
    Queue(w, [](EventSink& s, WindowId id) {
      s.OnActivate(id, true);
      s.OnFocus(id, true);
    });
  }
}

// Hiding the active window leaves none active; no other window is chosen in its place.
bool HeadlessBackend::Show(NativeWindow w, bool show, bool activate) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win) return false;
  win->state.visible = show;
  if (show) {
    // A window that may not take activation is still shown, and the call still succeeds.
    if (activate && win->state.kind == WindowKind::TopLevel && !(win->state.flags & Flags::NoActivate))
      ActivateLocked(w);
  } else {
    if (m_active == w) ActivateLocked(0);
    if (m_capture == w) m_capture = 0;
  }
  return true;
}

bool HeadlessBackend::SetOpacity(NativeWindow w, double opacity) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win) return false;
  win->state.opacity = opacity;
  return true;
}

// Changes the flag only; the position in m_z stays as it was.
bool HeadlessBackend::SetTopmost(NativeWindow w, bool topmost) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win) return false;
  if (topmost)
    win->state.flags |= Flags::Topmost;
  else
    win->state.flags &= ~static_cast<unsigned>(Flags::Topmost);
  return true;
}

bool HeadlessBackend::Move(NativeWindow w, const RECT& r) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win || r.right < r.left || r.bottom < r.top) return false;
  const RECT& old = win->state.rect;
  // An unchanged rectangle queues nothing, so a sink that answers OnConfigure by moving to the
  // same place does not keep itself busy forever.
  if (old.left == r.left && old.top == r.top && old.right == r.right && old.bottom == r.bottom)
    return true;
  win->state.rect = r;
  // The rectangle is captured by value because the closure runs after this call has returned.
  Queue(w, [r](EventSink& s, WindowId id) { s.OnConfigure(id, r); });
  return true;
}

bool HeadlessBackend::SetTitle(NativeWindow w, const char* titleCp950) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win) return false;
  win->state.titleUtf8 = Cp950ToUtf8(titleCp950);
  return true;
}

bool HeadlessBackend::Raise(NativeWindow w) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!Find(w)) return false;
  m_z.erase(std::remove(m_z.begin(), m_z.end(), w), m_z.end());
  m_z.insert(m_z.begin(), w);
  return true;
}

bool HeadlessBackend::Present(NativeWindow w, cairo_surface_t* surface, const RECT&) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win || !surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
  // The screen reads the window's own surface, as the desktop back end's
  // does: painting and presenting share the window's thread, so the surface
  // holds a finished picture whenever that thread reads it, and a copy of it at every
  // present would be the biggest part of repainting a full window.
  if (win->surface != surface) {
    cairo_surface_reference(surface);
    if (win->surface) cairo_surface_destroy(win->surface);
    win->surface = surface;
  }
  return true;
}

bool HeadlessBackend::SetCursor(NativeWindow w, CursorKind kind) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win) return false;
  win->state.cursor = kind;
  win->state.imageCursor = false;
  return true;
}

// Checks the image and records that one is in use, but keeps no reference to it. The hot spot must
// lie inside the picture: a width of 32 allows 0 to 31.
bool HeadlessBackend::SetCursorImage(NativeWindow w, cairo_surface_t* image, int hotX, int hotY) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win || !image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  if (hotX < 0 || hotY < 0 || hotX >= cairo_image_surface_get_width(image) ||
      hotY >= cairo_image_surface_get_height(image))
    return false;
  win->state.imageCursor = true;
  return true;
}

// Only an existing, visible window can capture. Show and DestroyWindow clear the capture when that
// window goes, and InjectMouse relies on this when it looks the window up.
bool HeadlessBackend::Capture(NativeWindow w) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win || !win->state.visible) return false;
  m_capture = w;
  return true;
}

void HeadlessBackend::ReleaseCapture() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_capture = 0;
}

bool HeadlessBackend::Focus(NativeWindow w) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  // Pop-ups, menus and tooltips never take the keyboard from the desktop.
  if (!win || !win->state.visible || win->state.kind != WindowKind::TopLevel ||
      (win->state.flags & Flags::NoActivate))
    return false;
  ActivateLocked(w);
  return true;
}

bool HeadlessBackend::GetClipboardText(std::string* utf8) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The flag tells a clipboard that was never set from one holding empty text; in the first case
  // *utf8 is left untouched.
  if (!m_hasClipboard) return false;
  *utf8 = m_clipboard;
  return true;
}

bool HeadlessBackend::SetClipboardText(const std::string& utf8) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_clipboard = utf8;
  m_hasClipboard = true;
  return true;
}

void HeadlessBackend::Beep() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_sounds.push_back({true, {}});
}

// Nothing is played: a readable path is only recorded for Sounds. The file check needs no shared
// state, so it runs before the lock is taken.
bool HeadlessBackend::PlaySoundFile(const std::string& posixPath) {
  if (posixPath.empty() || access(posixPath.c_str(), R_OK) != 0) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_sounds.push_back({false, posixPath});
  return true;
}

// A negative timeout waits without limit and 0 does not wait. Returns true when an event was taken
// or the fd had been signalled, so Wake alone is enough to make it return true.
bool HeadlessBackend::Pump(int timeoutMs) {
  bool ready;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The queue is checked before the fd because an outer Pump may already have drained the fd
    // while events remain. A nested Pump that waited on the fd alone could sleep with work
    // pending.
    ready = !m_queue.empty();
  }
  if (!ready) {
    pollfd p{m_eventFd, POLLIN, 0};
    int r;
    do {
      r = poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r <= 0) return false;
  }
  // One read resets the counter however many signals it gathered: three queued events leave 3, and
  // a single read brings it to 0.
  uint64_t signals = 0;
  bool woke = read(m_eventFd, &signals, sizeof signals) == sizeof signals;
  // Deliver what is queued now, one at a time from the front: a sink that
  // runs a modal loop (a nested Pump) takes the following events in order.
  // What the sink queues meanwhile waits for the next Pump (the fd is
  // signalled again).
  size_t count;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    count = m_queue.size();
  }
  bool delivered = false;
  for (size_t i = 0; i < count; ++i) {
    Pending p;
    WindowId id = 0;
    EventSink* sink;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // A nested Pump may have taken the rest: with a count of 3, if the first event's handler
      // pumps the other two, the outer loop finds the queue empty and stops.
      if (m_queue.empty()) break;
      p = std::move(m_queue.front());
      m_queue.pop_front();
      if (!p.deliver) continue;  // its window was destroyed
      if (p.w) {
        Window* win = Find(p.w);
        if (!win) continue;
        id = win->state.id;
      }
      sink = m_sink;
    }
    // Runs without the mutex, since a handler may call back into methods such as Move or
    // DestroyWindow that lock it. With no sink set, the event is dropped but still counts as
    // delivered.
    if (sink) p.deliver(*sink, id);
    delivered = true;
  }
  return delivered || woke;
}

// Signals the fd without queueing anything, so it needs no lock.
void HeadlessBackend::Wake() {
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(m_eventFd, &one, sizeof one);
}

bool HeadlessBackend::GetWindowState(NativeWindow w, WindowState* out) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win) return false;
  *out = win->state;
  return true;
}

std::vector<NativeWindow> HeadlessBackend::ZOrder() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_z;
}

NativeWindow HeadlessBackend::ActiveWindow() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_active;
}

NativeWindow HeadlessBackend::CaptureWindow() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_capture;
}

std::vector<HeadlessBackend::Sound> HeadlessBackend::Sounds() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_sounds;
}

bool HeadlessBackend::WriteWindowPng(NativeWindow w, const std::string& path) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win || !win->surface) return false;
  // Finishes pending cairo drawing before the pixels are read.
  cairo_surface_flush(win->surface);
  return cairo_surface_write_to_png(win->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Screen coordinates are computed from the window's position, replacing those in e. With w at
// (100,50), a point (10,20) becomes screen (110,70); if a window at (300,200) holds the capture,
// it gets the event instead, at (-190,-130). Coordinates outside the receiving window are
// therefore normal during capture.
bool HeadlessBackend::InjectMouse(NativeWindow w, const MouseEvent& e) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win) return false;
  MouseEvent ev = e;
  ev.screenX = win->state.rect.left + e.x;
  ev.screenY = win->state.rect.top + e.y;
  NativeWindow target = w;
  if (m_capture && m_capture != w) {
    Window* cap = Find(m_capture);
    target = m_capture;
    ev.x = ev.screenX - cap->state.rect.left;
    ev.y = ev.screenY - cap->state.rect.top;
  }
  Queue(target, [ev](EventSink& s, WindowId id) { s.OnMouse(id, ev); });
  return true;
}

bool HeadlessBackend::InjectKey(NativeWindow w, const KeyEvent& e) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!Find(w)) return false;
  Queue(w, [e](EventSink& s, WindowId id) { s.OnKey(id, e); });
  return true;
}

bool HeadlessBackend::InjectText(NativeWindow w, const std::string& utf8) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!Find(w)) return false;
  Queue(w, [utf8](EventSink& s, WindowId id) { s.OnText(id, utf8); });
  return true;
}

bool HeadlessBackend::InjectComposition(NativeWindow w, bool started) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!Find(w)) return false;
  // Goes to NotifyComposition and not to the sink, but still through the queue, so it keeps its
  // place among the keys and text injected around it.
  Queue(w, [started](EventSink&, WindowId id) { NotifyComposition(id, started); });
  return true;
}

// Moves nothing; the result only tells whether the window exists. A new rectangle can be supplied
// through InjectConfigure.
bool HeadlessBackend::BeginMoveDrag(NativeWindow w, int, int) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return Find(w) != nullptr;
}

bool HeadlessBackend::BeginResizeDrag(NativeWindow w, int edge, int, int) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return Find(w) != nullptr && edge >= 1 && edge <= 8;
}

// Unlike Move, this queues OnConfigure even when the rectangle is unchanged.
bool HeadlessBackend::InjectConfigure(NativeWindow w, const RECT& r) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Window* win = Find(w);
  if (!win || r.right < r.left || r.bottom < r.top) return false;
  win->state.rect = r;
  Queue(w, [r](EventSink& s, WindowId id) { s.OnConfigure(id, r); });
  return true;
}

// Only passes on the request; the window stays until DestroyWindow is called for it.
bool HeadlessBackend::InjectClose(NativeWindow w) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!Find(w)) return false;
  Queue(w, [](EventSink& s, WindowId id) { s.OnCloseRequest(id); });
  return true;
}

}  // namespace zdisplay
