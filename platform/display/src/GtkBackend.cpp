#include "zdisplay/GtkBackend.h"

#include <gtk/gtk.h>
#include <libintl.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <atomic>
#include <thread>
#include <vector>

#include "Backends.h"
#include "Cp950.h"
#include "DisplayDiag.h"
#include "X11Keys.h"
#include "X11Stack.h"
#include "zdisplay/SignalStack.h"

extern char** environ;

namespace zdisplay {
namespace {

unsigned ModifiersOf(guint state) {
  unsigned m = 0;
  if (state & GDK_SHIFT_MASK) m |= Mod::Shift;
  if (state & GDK_CONTROL_MASK) m |= Mod::Control;
  if (state & GDK_MOD1_MASK) m |= Mod::Alt;
  if (state & (GDK_SUPER_MASK | GDK_MOD4_MASK)) m |= Mod::Super;
  if (state & GDK_BUTTON1_MASK) m |= Mod::LeftButton;
  if (state & GDK_BUTTON2_MASK) m |= Mod::MiddleButton;
  if (state & GDK_BUTTON3_MASK) m |= Mod::RightButton;
  if (state & GDK_LOCK_MASK) m |= Mod::CapsLock;
  if (state & GDK_MOD2_MASK) m |= Mod::NumLock;
  return m;
}

MouseButton ButtonOf(guint b) {
  switch (b) {
    case 1: return MouseButton::Left;
    case 2: return MouseButton::Middle;
    case 3: return MouseButton::Right;
    case 8: return MouseButton::X1;
    case 9: return MouseButton::X2;
    default: return MouseButton::None;
  }
}

const char* CursorName(CursorKind k) {
  switch (k) {
    case CursorKind::Arrow: return "default";
    case CursorKind::Hand: return "pointer";
    case CursorKind::IBeam: return "text";
    case CursorKind::Wait: return "wait";
    case CursorKind::AppStarting: return "progress";
    case CursorKind::Cross: return "crosshair";
    case CursorKind::SizeWE: return "ew-resize";
    case CursorKind::SizeNS: return "ns-resize";
    case CursorKind::SizeNWSE: return "nwse-resize";
    case CursorKind::SizeNESW: return "nesw-resize";
    case CursorKind::SizeAll: return "move";
    case CursorKind::No: return "not-allowed";
    case CursorKind::Help: return "help";
  }
  return "default";
}

bool DrainFd(int fd) {
  uint64_t v;
  return read(fd, &v, sizeof v) == sizeof v;
}

int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

using Guard = std::lock_guard<std::recursive_mutex>;

}  // namespace

std::recursive_mutex& GtkLock() {
  static auto* lock = new std::recursive_mutex;  // threads may outlive statics
  return *lock;
}

namespace {
std::atomic<bool> g_webEngine{false};
}  // namespace

void GtkNoteWebEngine() { g_webEngine.store(true); }

class GtkBackend : public Backend {
 public:
  GtkBackend();
  ~GtkBackend() override;

  const char* Name() const override { return "gtk"; }
  // Not under the toolkit's lock: the first window's theme load holds it for
  // tens of milliseconds, and binding the sink needs no toolkit call.
  void SetSink(EventSink* sink) override { m_sink.store(sink); }
  std::vector<Monitor> Monitors() override;
  void PrepareFirstWindow() override;
  NativeWindow CreateSurfaceWindow(WindowId id, WindowKind kind, const RECT& screenRect,
                                   const char* titleCp950, NativeWindow owner,
                                   unsigned flags) override;
  bool DestroyWindow(NativeWindow w) override;
  bool Show(NativeWindow w, bool show, bool activate) override;
  bool Move(NativeWindow w, const RECT& screenRect) override;
  bool SetTitle(NativeWindow w, const char* titleCp950) override;
  bool Raise(NativeWindow w) override;
  bool SetShape(NativeWindow w, const std::vector<RECT>* rects) override;
  bool SetOpacity(NativeWindow w, double opacity) override;
  bool SetTopmost(NativeWindow w, bool topmost) override;
  bool Present(NativeWindow w, cairo_surface_t* surface, const RECT& dirty) override;
  bool SetCursor(NativeWindow w, CursorKind kind) override;
  bool SetCursorImage(NativeWindow w, cairo_surface_t* image, int hotX, int hotY) override;
  bool Capture(NativeWindow w) override;
  void ReleaseCapture() override;
  bool Focus(NativeWindow w) override;
  bool BeginMoveDrag(NativeWindow w, int screenX, int screenY) override;
  bool BeginResizeDrag(NativeWindow w, int edge, int screenX, int screenY) override;
  void NotePlaced(NativeWindow w, const RECT& screenRect) override;
  bool GetClipboardText(std::string* utf8) override;
  bool SetClipboardText(const std::string& utf8) override;
  bool SetClipboardContents(const std::string* utf8, const std::vector<ClipFormat>& formats) override;
  bool GetClipboardFormat(const std::string& name, std::string* bytes) override;
  bool ClipboardTakenElsewhere() override;
  void Beep() override;
  bool PlaySoundFile(const std::string& posixPath) override;
  bool Pump(int timeoutMs) override;
  bool PumpIfFree() override;
  void Wake() override;
  int EventFd() override { return m_epoll; }

  GtkWidget* WidgetOf(NativeWindow w) const;
  bool HostChild(NativeWindow w, GtkWidget* child, const RECT& area);
  void NotifyContent(WindowId id) {
    if (EventSink* s = m_sink) s->OnContentChanged(id);
    Touched();  // a change told outside Pump is delivered at the next one
  }

 private:
  struct Window {
    GtkBackend* backend = nullptr;
    NativeWindow native = 0;
    WindowId id = 0;
    WindowKind kind = WindowKind::TopLevel;
    unsigned flags = 0;
    GtkWidget* widget = nullptr;
    GtkIMContext* im = nullptr;
    cairo_surface_t* surface = nullptr;  // referenced, owned by the window system
    GdkCursor* cursor = nullptr;
    RECT reported{};  // last rect told to the sink
    RECT placed{};    // where the system last put the window
    bool hasPlaced = false;
    POINT applied{};  // a pop-up: how far from where the system put it it was shown
    std::set<guint16> keysDown;  // hardware codes, for auto-repeat
    bool preedit = false;
    bool inFilter = false;
    bool mapUnsent = false;  // shown since the display last sent its requests (Present sends them)
    std::string pendingCommit;
    GtkWidget* content = nullptr;  // a GtkFixed holding hosted views (web pages), made on first use
  };

  Window* Find(NativeWindow w) const;
  void FreeWindow(Window* win);
  // Puts the shown topmost windows back above one just raised or shown.
  void KeepTopmostAbove(const Window* raised);
  // Puts the shown topmost pop-ups (outside the manager's stacking) under a
  // managed topmost window just raised or mapped.
  void LiftOverPopups(const Window* raised);
  static gboolean OnMapped(GtkWidget*, GdkEvent*, Window* win);
  void Touched() { Wake(); }  // GTK may have queued work: make EventFd readable
  void PrepareLocked();
  void SyncEpoll(int timeout);

  // Signal handlers.
  static gboolean OnDraw(GtkWidget*, cairo_t* cr, Window* win);
  static gboolean OnButton(GtkWidget*, GdkEventButton* e, Window* win);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, Window* win);
  static gboolean OnScroll(GtkWidget*, GdkEventScroll* e, Window* win);
  static gboolean OnCrossing(GtkWidget*, GdkEventCrossing* e, Window* win);
  static gboolean OnKeyEvent(GtkWidget*, GdkEventKey* e, Window* win);
  static gboolean OnFocusChange(GtkWidget*, GdkEventFocus* e, Window* win);
  static void OnActiveChanged(GObject*, GParamSpec*, Window* win);
  static gboolean OnConfigureEvent(GtkWidget*, GdkEventConfigure* e, Window* win);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, Window* win);
  static gboolean OnGrabBroken(GtkWidget*, GdkEvent*, Window* win);
  static void OnRealize(GtkWidget*, Window* win);
  static void OnCommit(GtkIMContext*, const gchar* text, Window* win);
  static void OnPreeditStart(GtkIMContext*, Window* win) {
    win->preedit = true;
    NotifyComposition(win->id, true);
  }
  static void OnPreeditEnd(GtkIMContext*, Window* win) {
    win->preedit = false;
    NotifyComposition(win->id, false);
  }
  static void OnMonitorsSignal(GdkDisplay*, GdkMonitor*, GtkBackend* self);

  std::atomic<EventSink*> m_sink{nullptr};
  // Keys told down and not yet up, by hardware code, whichever window had them.
  std::map<guint16, KeyEvent> m_held;
  // A key released while none of our windows had the focus (a dialog closed
  // by its press) is never told up; the next focus tells it.
  void ReleaseLostKeys(Window* win);
  GdkDisplay* m_display = nullptr;
  // What this program put on the clipboard with its own formats; the desktop
  // clears it (clear_func) when another program takes the clipboard.
  struct ClipData {
    GtkBackend* owner = nullptr;
    bool hasText = false;
    std::string text;
    std::vector<ClipFormat> formats;
  };
  ClipData* m_clipData = nullptr;
  bool m_clipTaken = false;
  static void ClipGet(GtkClipboard*, GtkSelectionData* data, guint info, gpointer user);
  static void ClipClear(GtkClipboard*, gpointer user);
  std::map<NativeWindow, std::unique_ptr<Window>> m_windows;
  NativeWindow m_next = 1;
  NativeWindow m_capture = 0;
  // How far the desktop keeps the window under the pointer from where the
  // system put it: pop-ups without an owner are shown as far off.
  POINT m_pointerShift{};
  static POINT ShiftOf(const Window* win);
  // Where a pop-up is shown: the system's place in the desktop's terms.
  POINT PopupShift(const Window* ownerWin) const;

  GMainContext* m_context = nullptr;
  std::thread::id m_home;  // the thread that made the back end: the web engine's
  int m_epoll = -1;
  int m_wakeFd = -1;
  int m_timerFd = -1;
  gint m_priority = 0;
  std::vector<GPollFD> m_fds;
  std::map<int, uint32_t> m_watched;  // GLib fds in the epoll set
  std::thread m_prepare;  // PrepareFirstWindow's
};

GtkBackend::GtkBackend() : m_home(std::this_thread::get_id()) {
  m_display = gdk_display_get_default();
  m_context = g_main_context_default();
  m_epoll = epoll_create1(EPOLL_CLOEXEC);
  m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  m_timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  for (int fd : {m_wakeFd, m_timerFd}) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev);
  }
  g_signal_connect(m_display, "monitor-added", G_CALLBACK(OnMonitorsSignal), this);
  g_signal_connect(m_display, "monitor-removed", G_CALLBACK(OnMonitorsSignal), this);
  // The fd must reflect GLib's state before the first Pump.
  if (g_main_context_acquire(m_context)) {
    PrepareLocked();
    g_main_context_release(m_context);
  }
}

GtkBackend::~GtkBackend() {
  if (m_prepare.joinable()) m_prepare.join();  // before the lock: it takes it
  Guard g(GtkLock());
  ReleaseCapture();
  while (!m_windows.empty()) DestroyWindow(m_windows.begin()->first);
  g_signal_handlers_disconnect_by_data(m_display, this);
  gdk_display_flush(m_display);
  close(m_epoll);
  close(m_wakeFd);
  close(m_timerFd);
}

// GTK's own texts come from the catalogue in the program's Locale/ folder
// when it has one (the system's, with the texts the region's lacks).
bool HaveSessionBus() {
  if (const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  gchar* socket = g_build_filename(runtime, "bus", nullptr);
  const bool there = g_file_test(socket, G_FILE_TEST_EXISTS);
  g_free(socket);
  return there;
}

static void BindGtkCatalogue() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return;
  exe[n] = 0;
  char* slash = strrchr(exe, '/');
  if (!slash) return;
  const std::string dir = std::string(exe, slash) + "/Locale";
  if (access((dir + "/zh_TW/LC_MESSAGES/gtk30.mo").c_str(), R_OK) == 0) bindtextdomain("gtk30", dir.c_str());
}

std::unique_ptr<Backend> CreateGtkBackend() {
  // gtk_init_check may be retried: it only fails when no display opens.
  Guard g(GtkLock());
  // The windows draw with cairo and the browser views fall back to it, so
  // GDK need not probe OpenGL when it opens the display: that loads the GL
  // driver (a third of a GTK start). A GDK_GL the user set stands.
  setenv("GDK_GL", "disable", 0);
  // The accessibility bridge finds its bus through the session bus; with
  // none it forks dbus-launch inside gtk_init, and a fork of a threaded
  // program may never exec, leaving the start blocked on its pipe for good.
  // A NO_AT_BRIDGE the user set stands.
  if (!HaveSessionBus()) setenv("NO_AT_BRIDGE", "1", 0);
  // The desktop's dialogs set LANGUAGE to their language while they run;
  // made here, with the others, they only ever replace it (an empty one is none).
  setenv("LANGUAGE", "", 0);
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  BindGtkCatalogue();  // after GTK's start, which binds the system's
  return std::make_unique<GtkBackend>();
}

bool GtkHostChild(Backend* backend, NativeWindow w, GtkWidget* child, const RECT& area) {
  auto* gtk = dynamic_cast<GtkBackend*>(backend);
  return gtk && gtk->HostChild(w, child, area);
}

void GtkNotifyContent(Backend* backend, WindowId id) {
  if (auto* gtk = dynamic_cast<GtkBackend*>(backend)) gtk->NotifyContent(id);
}

GtkWidget* GtkWidgetOf(Backend* backend, NativeWindow w) {
  auto* gtk = dynamic_cast<GtkBackend*>(backend);
  return gtk ? gtk->WidgetOf(w) : nullptr;
}

GtkBackend::Window* GtkBackend::Find(NativeWindow w) const {
  auto it = m_windows.find(w);
  return it == m_windows.end() ? nullptr : it->second.get();
}

GtkWidget* GtkBackend::WidgetOf(NativeWindow w) const {
  Guard g(GtkLock());
  Window* win = Find(w);
  return win ? win->widget : nullptr;
}

bool GtkBackend::HostChild(NativeWindow w, GtkWidget* child, const RECT& area) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win || area.right < area.left || area.bottom < area.top) return false;
  if (!win->content) {
    win->content = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(win->widget), win->content);
    gtk_widget_show(win->content);
  }
  GtkWidget* parent = gtk_widget_get_parent(child);
  if (parent == win->content) {
    gtk_fixed_move(GTK_FIXED(win->content), child, area.left, area.top);
  } else {
    if (parent) gtk_container_remove(GTK_CONTAINER(parent), child);  // the caller keeps its own reference
    gtk_fixed_put(GTK_FIXED(win->content), child, area.left, area.top);
  }
  gtk_widget_set_size_request(child, std::max<int>(1, area.right - area.left), std::max<int>(1, area.bottom - area.top));
  gtk_widget_show(child);
  Touched();
  return true;
}

std::vector<Monitor> GtkBackend::Monitors() {
  Guard g(GtkLock());
  std::vector<Monitor> out;
  int n = gdk_display_get_n_monitors(m_display);
  bool anyPrimary = false;
  for (int i = 0; i < n; ++i) {
    GdkMonitor* gm = gdk_display_get_monitor(m_display, i);
    GdkRectangle g, wa;
    gdk_monitor_get_geometry(gm, &g);
    gdk_monitor_get_workarea(gm, &wa);
    Monitor m;
    m.rect = {g.x, g.y, g.x + g.width, g.y + g.height};
    m.work = {wa.x, wa.y, wa.x + wa.width, wa.y + wa.height};
    m.primary = gdk_monitor_is_primary(gm);
    m.scale = gdk_monitor_get_scale_factor(gm);
    anyPrimary = anyPrimary || m.primary;
    out.push_back(m);
  }
  // Windows always has a primary monitor; X may name none.
  if (!anyPrimary && !out.empty()) out[0].primary = true;
  return out;
}

void GtkBackend::PrepareFirstWindow() {
  if (m_prepare.joinable()) return;
  try {
    m_prepare = std::thread([] {
      // The first window of the process reads and parses the theme's style
      // sheets; a window made and dropped here does that once, under the lock
      // every other call takes, so no call sees it half done.
      Guard g(GtkLock());
      GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
      gtk_widget_destroy(w);
    });
    pthread_setname_np(m_prepare.native_handle(), "zeph gtk theme");
  } catch (const std::system_error&) {
    // No thread: the first window loads the theme itself.
  }
}

NativeWindow GtkBackend::CreateSurfaceWindow(WindowId id, WindowKind kind, const RECT& r,
                                             const char* titleCp950, NativeWindow owner,
                                             unsigned flags) {
  Guard g(GtkLock());
  if (r.right < r.left || r.bottom < r.top) return 0;
  Window* ownerWin = nullptr;
  if (owner && !(ownerWin = Find(owner))) return 0;
  auto win = std::make_unique<Window>();
  win->backend = this;
  win->id = id;
  win->kind = kind;
  win->flags = flags;
  win->reported = r;
  bool top = kind == WindowKind::TopLevel;
  GtkWidget* w = gtk_window_new(top ? GTK_WINDOW_TOPLEVEL : GTK_WINDOW_POPUP);
  win->widget = w;
  GtkWindow* gw = GTK_WINDOW(w);
  switch (kind) {
    case WindowKind::TopLevel:
      gtk_window_set_type_hint(gw, (flags & Flags::ToolWindow) ? GDK_WINDOW_TYPE_HINT_UTILITY
                                                                : GDK_WINDOW_TYPE_HINT_NORMAL);
      break;
    case WindowKind::Popup: gtk_window_set_type_hint(gw, GDK_WINDOW_TYPE_HINT_COMBO); break;
    case WindowKind::Menu: gtk_window_set_type_hint(gw, GDK_WINDOW_TYPE_HINT_POPUP_MENU); break;
    case WindowKind::Tooltip: gtk_window_set_type_hint(gw, GDK_WINDOW_TYPE_HINT_TOOLTIP); break;
  }
  // The window system draws the frame (caption, borders, menu bar) inside the surface, as
  // Windows programs expect; the desktop only moves and sizes it on request.
  gtk_window_set_decorated(gw, FALSE);
  gtk_window_set_resizable(gw, (flags & Flags::Resizable) != 0);
  gtk_window_set_keep_above(gw, (flags & Flags::Topmost) != 0);
  bool noTaskbar = !top || (flags & Flags::ToolWindow);
  gtk_window_set_skip_taskbar_hint(gw, noTaskbar);
  gtk_window_set_skip_pager_hint(gw, noTaskbar);
  gtk_window_set_accept_focus(gw, !(flags & Flags::NoActivate));
  if (ownerWin) gtk_window_set_transient_for(gw, GTK_WINDOW(ownerWin->widget));
  // Positions name the content's origin, as the window system's rectangles do.
  gtk_window_set_gravity(gw, GDK_GRAVITY_STATIC);
  gtk_widget_set_app_paintable(w, TRUE);
  std::string title = Cp950ToUtf8(titleCp950);
  gtk_window_set_title(gw, title.c_str());
  int width = std::max<int>(1, r.right - r.left), height = std::max<int>(1, r.bottom - r.top);
  gtk_window_set_default_size(gw, width, height);
  // A window the user cannot size gets its size from its request, not from what was asked (an
  // empty one would otherwise open at the toolkit's 200 x 200).
  if (!(flags & Flags::Resizable)) gtk_widget_set_size_request(w, width, height);
  gtk_window_resize(gw, width, height);
  // The desktop keeps a pop-up where it is shown, in its own terms of where
  // the owner is, not the system's.
  if (!top) {
    win->applied = PopupShift(ownerWin);
    win->reported.left += win->applied.x;
    win->reported.right += win->applied.x;
    win->reported.top += win->applied.y;
    win->reported.bottom += win->applied.y;
  }
  gtk_window_move(gw, r.left + win->applied.x, r.top + win->applied.y);
  win->placed = r;
  win->hasPlaced = true;
  gtk_widget_add_events(w, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                               GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK |
                               GDK_KEY_RELEASE_MASK | GDK_LEAVE_NOTIFY_MASK |
                               GDK_ENTER_NOTIFY_MASK | GDK_FOCUS_CHANGE_MASK |
                               GDK_STRUCTURE_MASK);
  Window* p = win.get();
  g_signal_connect(w, "draw", G_CALLBACK(OnDraw), p);
  g_signal_connect(w, "button-press-event", G_CALLBACK(OnButton), p);
  g_signal_connect(w, "button-release-event", G_CALLBACK(OnButton), p);
  g_signal_connect(w, "motion-notify-event", G_CALLBACK(OnMotion), p);
  g_signal_connect(w, "scroll-event", G_CALLBACK(OnScroll), p);
  g_signal_connect(w, "leave-notify-event", G_CALLBACK(OnCrossing), p);
  g_signal_connect(w, "key-press-event", G_CALLBACK(OnKeyEvent), p);
  g_signal_connect(w, "key-release-event", G_CALLBACK(OnKeyEvent), p);
  g_signal_connect(w, "focus-in-event", G_CALLBACK(OnFocusChange), p);
  g_signal_connect(w, "focus-out-event", G_CALLBACK(OnFocusChange), p);
  g_signal_connect(w, "notify::is-active", G_CALLBACK(OnActiveChanged), p);
  g_signal_connect(w, "configure-event", G_CALLBACK(OnConfigureEvent), p);
  g_signal_connect(w, "delete-event", G_CALLBACK(OnDelete), p);
  g_signal_connect(w, "grab-broken-event", G_CALLBACK(OnGrabBroken), p);
  g_signal_connect(w, "realize", G_CALLBACK(OnRealize), p);
  g_signal_connect(w, "map-event", G_CALLBACK(OnMapped), p);
  // The multicontext follows the user's input method (Chinese ones included).
  win->im = gtk_im_multicontext_new();
  g_signal_connect(win->im, "commit", G_CALLBACK(OnCommit), p);
  g_signal_connect(win->im, "preedit-start", G_CALLBACK(OnPreeditStart), p);
  g_signal_connect(win->im, "preedit-end", G_CALLBACK(OnPreeditEnd), p);
  NativeWindow n = m_next++;
  win->native = n;
  m_windows[n] = std::move(win);
  Touched();
  return n;
}

void GtkBackend::FreeWindow(Window* win) {
  g_signal_handlers_disconnect_by_data(win->widget, win);
  g_signal_handlers_disconnect_by_data(win->im, win);
  gtk_im_context_set_client_window(win->im, nullptr);
  g_object_unref(win->im);
  if (win->content) {
    // Hosted views belong to their owners and outlive the window: only taken out.
    GList* children = gtk_container_get_children(GTK_CONTAINER(win->content));
    for (GList* c = children; c; c = c->next) gtk_container_remove(GTK_CONTAINER(win->content), GTK_WIDGET(c->data));
    g_list_free(children);
  }
  gtk_widget_destroy(win->widget);
  if (win->surface) cairo_surface_destroy(win->surface);
  if (win->cursor) g_object_unref(win->cursor);
}

bool GtkBackend::DestroyWindow(NativeWindow w) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win) return false;
  if (m_capture == w) ReleaseCapture();
  FreeWindow(win);
  m_windows.erase(w);
  Touched();
  return true;
}

bool GtkBackend::Show(NativeWindow w, bool show, bool activate) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win) return false;
  GtkWindow* gw = GTK_WINDOW(win->widget);
  if (show) {
    bool take = activate && win->kind == WindowKind::TopLevel && !(win->flags & Flags::NoActivate);
    gtk_window_set_focus_on_map(gw, take);
    gtk_widget_show(win->widget);
    if (take) gtk_window_present(gw);
    KeepTopmostAbove(win);
    win->mapUnsent = true;
  } else {
    if (m_capture == w) ReleaseCapture();
    gtk_widget_hide(win->widget);
    win->mapUnsent = false;
  }
  Touched();
  return true;
}

bool GtkBackend::Move(NativeWindow w, const RECT& r) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win || r.right < r.left || r.bottom < r.top) return false;
  GtkWindow* gw = GTK_WINDOW(win->widget);
  if (win->kind != WindowKind::TopLevel) {
    GtkWindow* owner = gtk_window_get_transient_for(gw);
    Window* ownerWin = nullptr;
    for (auto& [n, w2] : m_windows)
      if (owner && w2->widget == GTK_WIDGET(owner)) ownerWin = w2.get();
    win->applied = PopupShift(ownerWin);
  }
  gtk_window_move(gw, r.left + win->applied.x, r.top + win->applied.y);
  win->placed = r;
  win->hasPlaced = true;
  const int width = std::max<int>(1, r.right - r.left), height = std::max<int>(1, r.bottom - r.top);
  if (!gtk_window_get_resizable(gw)) gtk_widget_set_size_request(win->widget, width, height);
  gtk_window_resize(gw, width, height);
  Touched();
  return true;
}

bool GtkBackend::SetTitle(NativeWindow w, const char* titleCp950) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win) return false;
  gtk_window_set_title(GTK_WINDOW(win->widget), Cp950ToUtf8(titleCp950).c_str());
  Touched();
  return true;
}

bool GtkBackend::Raise(NativeWindow w) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win) return false;
  if (GdkWindow* gdk = gtk_widget_get_window(win->widget)) gdk_window_raise(gdk);
  KeepTopmostAbove(win);
  LiftOverPopups(win);
  Touched();
  return true;
}

// Tells once that the window system cannot do what was asked; false.
static bool UnsupportedOnce(bool& told, const char* text) {
  if (!told) diag::kBackend.Unsupported("%s", text);
  told = true;
  return false;
}

bool GtkBackend::SetOpacity(NativeWindow w, double opacity) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win) return false;
  // Without a compositing manager the X server shows every window opaque.
  static bool toldOpaque = false;
  if (!gdk_screen_is_composited(gtk_widget_get_screen(win->widget)))
    return UnsupportedOnce(toldOpaque, "no compositing manager: windows stay opaque");
  gtk_widget_set_opacity(win->widget, opacity);
  Touched();
  return true;
}

bool GtkBackend::SetTopmost(NativeWindow w, bool topmost) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win || !GTK_IS_WINDOW(win->widget)) return false;
  gtk_window_set_keep_above(GTK_WINDOW(win->widget), topmost);
  if (topmost) win->flags |= Flags::Topmost;
  else win->flags &= ~unsigned(Flags::Topmost);
  LiftOverPopups(win);
  Touched();
  return true;
}

bool GtkBackend::SetShape(NativeWindow w, const std::vector<RECT>* rects) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win) return false;
  static bool toldRectangular = false;
  if (!gdk_display_supports_shapes(gtk_widget_get_display(win->widget)))
    return UnsupportedOnce(toldRectangular, "the X server has no shape extension: windows stay rectangular");
  if (!rects) {
    gtk_widget_shape_combine_region(win->widget, nullptr);
  } else {
    cairo_region_t* region = cairo_region_create();
    for (const RECT& r : *rects) {
      const cairo_rectangle_int_t c{int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
      if (c.width > 0 && c.height > 0) cairo_region_union_rectangle(region, &c);
    }
    gtk_widget_shape_combine_region(win->widget, region);
    cairo_region_destroy(region);
  }
  Touched();
  return true;
}

// Keeping windows above is the window manager's work: without one (a bare X
// server) a window raised or shown lies over the topmost ones, so the order
// pop-ups went under the main window when it was activated after them. With
// a manager, raising them again changes nothing.
void GtkBackend::KeepTopmostAbove(const Window* raised) {
  if (raised->flags & Flags::Topmost) return;
  for (const auto& entry : m_windows) {
    const Window* w = entry.second.get();
    if (w == raised || !(w->flags & Flags::Topmost) || !gtk_widget_get_visible(w->widget)) continue;
    if (GdkWindow* gdk = gtk_widget_get_window(w->widget)) gdk_window_raise(gdk);
  }
}

// A pop-up is override-redirect, so no window-manager state lifts a managed
// window over it; a topmost one raised after it goes above it, as on Windows,
// by stacking the pop-up directly under the manager's frame of that window.
// Pop-ups it owns (its own lists) stay over it.
void GtkBackend::LiftOverPopups(const Window* raised) {
  if (raised->kind != WindowKind::TopLevel || !(raised->flags & Flags::Topmost)) return;
  GdkWindow* gdk = gtk_widget_get_window(raised->widget);
  if (!gdk || !gdk_window_is_visible(gdk)) return;
  for (const auto& entry : m_windows) {
    const Window* w = entry.second.get();
    if (w == raised || w->kind != WindowKind::Popup || !(w->flags & Flags::Topmost)) continue;
    if (gtk_window_get_transient_for(GTK_WINDOW(w->widget)) == GTK_WINDOW(raised->widget)) continue;
    GdkWindow* pop = gtk_widget_get_window(w->widget);
    if (pop && gdk_window_is_visible(pop)) detail::X11StackUnder(pop, gdk);
  }
}

gboolean GtkBackend::OnMapped(GtkWidget*, GdkEvent*, Window* win) {
  win->backend->LiftOverPopups(win);
  return FALSE;
}

bool GtkBackend::Present(NativeWindow w, cairo_surface_t* surface, const RECT& dirty) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win || !surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
  // The map request of a window shown waits in Xlib's buffer until the next
  // round trip or pump. Sent as its first picture is painted, the window
  // manager maps the window while the paint goes on, and the picture's draw
  // follows the paint. A window shown and hidden again before it paints goes
  // to the server with its hide, as before, so the manager shows nothing.
  if (win->mapUnsent) {
    win->mapUnsent = false;
    gdk_display_flush(m_display);
  }
  // Painting and pumping share this thread, so the surface never shows a
  // half-done paint: keeping a reference is enough.
  if (win->surface != surface) {
    cairo_surface_reference(surface);
    if (win->surface) cairo_surface_destroy(win->surface);
    win->surface = surface;
    gtk_widget_queue_draw(win->widget);
  } else {
    gtk_widget_queue_draw_area(win->widget, dirty.left, dirty.top, dirty.right - dirty.left,
                               dirty.bottom - dirty.top);
  }
  Touched();
  return true;
}

bool GtkBackend::SetCursor(NativeWindow w, CursorKind kind) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win) return false;
  GdkCursor* c = gdk_cursor_new_from_name(m_display, CursorName(kind));
  if (!c) c = gdk_cursor_new_for_display(m_display, GDK_LEFT_PTR);
  if (win->cursor) g_object_unref(win->cursor);
  win->cursor = c;
  if (GdkWindow* gdk = gtk_widget_get_window(win->widget)) gdk_window_set_cursor(gdk, c);
  Touched();
  return c != nullptr;
}

bool GtkBackend::SetCursorImage(NativeWindow w, cairo_surface_t* image, int hotX, int hotY) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win || !image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  if (hotX < 0 || hotY < 0 || hotX >= width || hotY >= height) return false;
  // A private copy: the caller may reuse its image.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(copy);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  GdkCursor* c = gdk_cursor_new_from_surface(m_display, copy, hotX, hotY);
  cairo_surface_destroy(copy);
  if (!c) return false;
  if (win->cursor) g_object_unref(win->cursor);
  win->cursor = c;
  if (GdkWindow* gdk = gtk_widget_get_window(win->widget)) gdk_window_set_cursor(gdk, c);
  Touched();
  return true;
}

bool GtkBackend::Capture(NativeWindow w) {
  Guard g(GtkLock());
  Window* win = Find(w);
  GdkWindow* gdk = win ? gtk_widget_get_window(win->widget) : nullptr;
  if (!gdk) return false;
  GdkSeat* seat = gdk_display_get_default_seat(m_display);
  GdkEvent* current = gtk_get_current_event();
  // Not owner-events: every pointer event goes to the capturing window.
  GdkGrabStatus st = gdk_seat_grab(seat, gdk, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr,
                                   current, nullptr, nullptr);
  if (current) gdk_event_free(current);
  if (st != GDK_GRAB_SUCCESS) return false;
  m_capture = w;
  Touched();
  return true;
}

void GtkBackend::ReleaseCapture() {
  Guard g(GtkLock());
  if (!m_capture) return;
  m_capture = 0;
  gdk_seat_ungrab(gdk_display_get_default_seat(m_display));
  Touched();
}

bool GtkBackend::Focus(NativeWindow w) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win || !gtk_widget_get_visible(win->widget) || win->kind != WindowKind::TopLevel ||
      (win->flags & Flags::NoActivate))
    return false;
  gtk_window_present(GTK_WINDOW(win->widget));
  KeepTopmostAbove(win);
  Touched();
  return true;
}

void GtkBackend::NotePlaced(NativeWindow w, const RECT& r) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win || win->kind != WindowKind::TopLevel) return;
  win->placed = r;
  win->hasPlaced = true;
}

bool GtkBackend::BeginMoveDrag(NativeWindow w, int screenX, int screenY) {
  Guard g(GtkLock());
  Window* win = Find(w);
  if (!win || win->kind != WindowKind::TopLevel) return false;
  gtk_window_begin_move_drag(GTK_WINDOW(win->widget), 1, screenX, screenY, GDK_CURRENT_TIME);
  Touched();
  return true;
}

bool GtkBackend::BeginResizeDrag(NativeWindow w, int edge, int screenX, int screenY) {
  Guard g(GtkLock());
  // WMSZ_LEFT .. WMSZ_BOTTOMRIGHT in order.
  static const GdkWindowEdge kEdges[] = {GDK_WINDOW_EDGE_WEST,       GDK_WINDOW_EDGE_EAST,
                                         GDK_WINDOW_EDGE_NORTH,      GDK_WINDOW_EDGE_NORTH_WEST,
                                         GDK_WINDOW_EDGE_NORTH_EAST, GDK_WINDOW_EDGE_SOUTH,
                                         GDK_WINDOW_EDGE_SOUTH_WEST, GDK_WINDOW_EDGE_SOUTH_EAST};
  Window* win = Find(w);
  if (!win || win->kind != WindowKind::TopLevel || edge < 1 || edge > 8 || !(win->flags & Flags::Resizable))
    return false;
  gtk_window_begin_resize_drag(GTK_WINDOW(win->widget), kEdges[edge - 1], 1, screenX, screenY, GDK_CURRENT_TIME);
  Touched();
  return true;
}

bool GtkBackend::GetClipboardText(std::string* utf8) {
  Guard g(GtkLock());
  // Runs a nested main loop until the owner answers.
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  Touched();
  if (!text) return false;
  *utf8 = text;
  g_free(text);
  return true;
}

bool GtkBackend::SetClipboardText(const std::string& utf8) {
  Guard g(GtkLock());
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  m_clipData = nullptr;  // our earlier contents go without counting as taken
  gtk_clipboard_set_text(cb, utf8.data(), static_cast<gint>(utf8.size()));
  m_clipTaken = false;
  gtk_clipboard_set_can_store(cb, nullptr, 0);  // survives our exit with a clipboard manager
  Touched();
  return true;
}

// Targets 0..n-1 are the formats; text targets carry info n.
void GtkBackend::ClipGet(GtkClipboard*, GtkSelectionData* data, guint info, gpointer user) {
  auto* clip = static_cast<ClipData*>(user);
  if (info < clip->formats.size()) {
    const std::string& bytes = clip->formats[info].bytes;
    gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                           reinterpret_cast<const guchar*>(bytes.data()), static_cast<gint>(bytes.size()));
  } else if (clip->hasText) {
    gtk_selection_data_set_text(data, clip->text.data(), static_cast<gint>(clip->text.size()));
  }
}

void GtkBackend::ClipClear(GtkClipboard*, gpointer user) {
  auto* clip = static_cast<ClipData*>(user);
  if (clip->owner && clip->owner->m_clipData == clip) {
    clip->owner->m_clipData = nullptr;
    clip->owner->m_clipTaken = true;
  }
  delete clip;
}

bool GtkBackend::SetClipboardContents(const std::string* utf8, const std::vector<ClipFormat>& formats) {
  // Nothing at all: the clipboard is emptied (it holds an empty text).
  if (formats.empty()) return SetClipboardText(utf8 ? *utf8 : std::string());
  Guard g(GtkLock());
  auto* clip = new ClipData;
  clip->owner = this;
  clip->hasText = utf8 != nullptr;
  if (utf8) clip->text = *utf8;
  clip->formats = formats;
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  for (size_t i = 0; i < formats.size(); i++)
    gtk_target_list_add(list, gdk_atom_intern(formats[i].name.c_str(), FALSE), 0, static_cast<guint>(i));
  if (utf8) gtk_target_list_add_text_targets(list, static_cast<guint>(formats.size()));
  gint count = 0;
  GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  // Setting replaces (and clears) what this program had there before.
  m_clipData = nullptr;
  const bool ok = gtk_clipboard_set_with_data(cb, targets, static_cast<guint>(count), ClipGet, ClipClear, clip);
  gtk_target_table_free(targets, count);
  gtk_target_list_unref(list);
  if (!ok) {
    delete clip;
    Touched();
    return false;
  }
  m_clipData = clip;
  m_clipTaken = false;
  gtk_clipboard_set_can_store(cb, nullptr, 0);
  Touched();
  return true;
}

bool GtkBackend::GetClipboardFormat(const std::string& name, std::string* bytes) {
  Guard g(GtkLock());
  if (m_clipData) {  // our own contents: no round trip through the desktop
    for (const ClipFormat& f : m_clipData->formats)
      if (f.name == name) {
        *bytes = f.bytes;
        return true;
      }
    return false;
  }
  // Runs a nested main loop until the owner answers.
  GtkSelectionData* data =
      gtk_clipboard_wait_for_contents(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), gdk_atom_intern(name.c_str(), FALSE));
  Touched();
  if (!data) return false;
  gint length = 0;
  const guchar* p = gtk_selection_data_get_data_with_length(data, &length);
  const bool ok = p && length >= 0;
  if (ok) bytes->assign(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
  gtk_selection_data_free(data);
  return ok;
}

bool GtkBackend::ClipboardTakenElsewhere() {
  Guard g(GtkLock());
  const bool taken = m_clipTaken;
  m_clipTaken = false;
  return taken;
}

void GtkBackend::Beep() {
  Guard g(GtkLock());
  gdk_display_beep(m_display);
}

bool GtkBackend::PlaySoundFile(const std::string& posixPath) {
  if (posixPath.empty() || access(posixPath.c_str(), R_OK) != 0) return false;
  // No shell: the path is one argument of a known player, never an option.
  std::string file = posixPath[0] == '-' ? "./" + posixPath : posixPath;
  const char* players[][3] = {{"canberra-gtk-play", "-f", nullptr}, {"paplay", nullptr, nullptr}};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  bool started = false;
  for (auto& p : players) {
    std::vector<char*> argv;
    for (const char* a : p)
      if (a) argv.push_back(const_cast<char*>(a));
    argv.push_back(const_cast<char*>(file.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
      started = true;
      break;
    }
  }
  posix_spawn_file_actions_destroy(&fa);
  if (!started) {
    diag::kSound.Error("no sound player found; %s not played", posixPath.c_str());
    return false;
  }
  std::thread([pid] {
    zdisplay::ReserveSignalStack();
    waitpid(pid, nullptr, 0);  // reap it when it ends
  }).detach();
  return true;
}

void GtkBackend::Wake() {
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(m_wakeFd, &one, sizeof one);
}

void GtkBackend::PrepareLocked() {
  gint timeout = -1;
  bool ready = g_main_context_prepare(m_context, &m_priority);
  if (m_fds.size() < 8) m_fds.resize(8);
  for (;;) {
    gint n = g_main_context_query(m_context, m_priority, &timeout, m_fds.data(),
                                  static_cast<gint>(m_fds.size()));
    if (n <= static_cast<gint>(m_fds.size())) {
      m_fds.resize(n);
      break;
    }
    m_fds.resize(n);
  }
  SyncEpoll(ready ? 0 : timeout);
}

void GtkBackend::SyncEpoll(int timeout) {
  // GLib's next timeout becomes the timer fd, so waiting on the epoll fd
  // alone never misses a GLib timer.
  itimerspec its{};
  if (timeout == 0) {
    its.it_value.tv_nsec = 1;
  } else if (timeout > 0) {
    its.it_value.tv_sec = timeout / 1000;
    its.it_value.tv_nsec = (timeout % 1000) * 1000000L;
  }
  timerfd_settime(m_timerFd, 0, &its, nullptr);

  std::map<int, uint32_t> want;
  for (const GPollFD& f : m_fds) {
    uint32_t ev = 0;
    if (f.events & G_IO_IN) ev |= EPOLLIN;
    if (f.events & G_IO_OUT) ev |= EPOLLOUT;
    if (f.events & G_IO_PRI) ev |= EPOLLPRI;
    want[f.fd] |= ev;
  }
  for (auto it = m_watched.begin(); it != m_watched.end();) {
    if (!want.count(it->first)) {
      epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->first, nullptr);  // may be closed already
      it = m_watched.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [fd, ev] : want) {
    auto it = m_watched.find(fd);
    if (it != m_watched.end() && it->second == ev) continue;
    epoll_event e{};
    e.events = ev;
    e.data.fd = fd;
    if (epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &e) != 0) epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &e);
    m_watched[fd] = ev;
  }
}

bool GtkBackend::Pump(int timeoutMs) {
  // GTK is not thread-safe: the lock keeps every other thread's calls out while GLib
  // dispatches, and is let go while the loop waits. The context stays ours while waiting,
  // so a nested GLib loop on another thread (a dialog) must not meet a waiting Pump; the
  // window system only pumps with timeout 0.
  // The web engine dispatches from GLib's loop and aborts off its own thread
  // (a splash thread pumping while the program closes, say).
  if (g_webEngine.load() && std::this_thread::get_id() != m_home) return false;
  std::unique_lock<std::recursive_mutex> lock(GtkLock());
  if (!g_main_context_acquire(m_context)) return false;  // another thread pumps
  int64_t deadline = timeoutMs > 0 ? NowMs() + timeoutMs : 0;
  bool result = false;
  for (;;) {
    PrepareLocked();
    int wait = timeoutMs < 0 ? -1 : timeoutMs == 0 ? 0 : int(std::max<int64_t>(0, deadline - NowMs()));
    epoll_event evs[16];
    int n;
    if (wait != 0) lock.unlock();
    do {
      n = epoll_wait(m_epoll, evs, 16, wait);
    } while (n < 0 && errno == EINTR);
    if (wait != 0) lock.lock();
    bool woke = DrainFd(m_wakeFd);
    DrainFd(m_timerFd);
    // GLib wants the readiness of each of its fds.
    std::vector<pollfd> pfds(m_fds.size());
    for (size_t i = 0; i < m_fds.size(); ++i) pfds[i] = {m_fds[i].fd, short(m_fds[i].events), 0};
    if (!pfds.empty()) poll(pfds.data(), pfds.size(), 0);
    for (size_t i = 0; i < m_fds.size(); ++i) m_fds[i].revents = pfds[i].revents;
    bool dispatched = false;
    if (g_main_context_check(m_context, m_priority, m_fds.data(), static_cast<gint>(m_fds.size()))) {
      g_main_context_dispatch(m_context);
      dispatched = true;
    }
    result = dispatched || woke;
    if (result || timeoutMs == 0 || (timeoutMs > 0 && NowMs() >= deadline)) break;
  }
  PrepareLocked();  // keeps EventFd accurate until the next Pump
  g_main_context_release(m_context);
  return result;
}

bool GtkBackend::PumpIfFree() {
  std::unique_lock<std::recursive_mutex> lock(GtkLock(), std::try_to_lock);
  return lock && Pump(0);
}

gboolean GtkBackend::OnDraw(GtkWidget* w, cairo_t* cr, Window* win) {
  GdkRectangle clip;
  if (!gdk_cairo_get_clip_rectangle(cr, &clip)) return TRUE;
  // Told as the draw starts, as a GTK program's own draw handler runs.
  if (EventSink* s = win->backend->m_sink)
    s->OnExpose(win->id, RECT{clip.x, clip.y, clip.x + clip.width, clip.y + clip.height});
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (win->surface) {
    cairo_set_source_surface(cr, win->surface, 0, 0);
  } else {
    cairo_set_source_rgb(cr, 1, 1, 1);  // nothing presented yet
  }
  cairo_paint(cr);
  return win->content ? FALSE : TRUE;  // hosted views draw themselves over the surface
}

// Where the pointer is and what is held, common to every pointer event.
static void SetPointer(MouseEvent& m, double x, double y, double xRoot, double yRoot, guint state, guint32 time) {
  m.x = int(x);
  m.y = int(y);
  m.screenX = int(xRoot);
  m.screenY = int(yRoot);
  m.modifiers = ModifiersOf(state);
  m.time = time;
}

// The window manager may keep a window elsewhere than the system put it
// (openbox keeps a maximised window, asked at -4,-4 so that its frame is
// off the screen, at 0,0). The system draws relative to the window, so the
// pointer is told relative to where the system put it too; else every hit
// test is off by the difference.
POINT GtkBackend::ShiftOf(const Window* win) {
  if (!win || !win->hasPlaced) return {0, 0};
  if (win->kind != WindowKind::TopLevel) return win->applied;
  if (win->reported.right <= win->reported.left) return {0, 0};
  return {win->reported.left - win->placed.left, win->reported.top - win->placed.top};
}

POINT GtkBackend::PopupShift(const Window* ownerWin) const { return ownerWin ? ShiftOf(ownerWin) : m_pointerShift; }

static void ToPlacedScreen(MouseEvent& m, POINT shift) {
  m.screenX -= shift.x;
  m.screenY -= shift.y;
}

gboolean GtkBackend::OnButton(GtkWidget*, GdkEventButton* e, Window* win) {
  // GDK adds its own double/triple-click events; the window system wants raw presses.
  if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return TRUE;
  MouseButton b = ButtonOf(e->button);
  if (b == MouseButton::None) return TRUE;
  MouseEvent m;
  m.kind = e->type == GDK_BUTTON_PRESS ? MouseKind::Down : MouseKind::Up;
  m.button = b;
  SetPointer(m, e->x, e->y, e->x_root, e->y_root, e->state, e->time);
  ToPlacedScreen(m, win->backend->m_pointerShift = ShiftOf(win));
  if (EventSink* s = win->backend->m_sink) s->OnMouse(win->id, m);
  return TRUE;
}

gboolean GtkBackend::OnMotion(GtkWidget*, GdkEventMotion* e, Window* win) {
  MouseEvent m;
  SetPointer(m, e->x, e->y, e->x_root, e->y_root, e->state, e->time);
  ToPlacedScreen(m, win->backend->m_pointerShift = ShiftOf(win));
  if (EventSink* s = win->backend->m_sink) s->OnMouse(win->id, m);
  return TRUE;
}

gboolean GtkBackend::OnScroll(GtkWidget*, GdkEventScroll* e, Window* win) {
  MouseEvent m;
  switch (e->direction) {
    case GDK_SCROLL_UP: m.kind = MouseKind::Wheel; m.wheelDelta = 120; break;
    case GDK_SCROLL_DOWN: m.kind = MouseKind::Wheel; m.wheelDelta = -120; break;
    case GDK_SCROLL_LEFT: m.kind = MouseKind::HWheel; m.wheelDelta = -120; break;
    case GDK_SCROLL_RIGHT: m.kind = MouseKind::HWheel; m.wheelDelta = 120; break;
    case GDK_SCROLL_SMOOTH:
      if (e->delta_y != 0) {
        m.kind = MouseKind::Wheel;
        m.wheelDelta = int(-e->delta_y * 120);
      } else {
        m.kind = MouseKind::HWheel;
        m.wheelDelta = int(e->delta_x * 120);
      }
      if (m.wheelDelta == 0) return TRUE;
      break;
  }
  SetPointer(m, e->x, e->y, e->x_root, e->y_root, e->state, e->time);
  ToPlacedScreen(m, win->backend->m_pointerShift = ShiftOf(win));
  if (EventSink* s = win->backend->m_sink) s->OnMouse(win->id, m);
  return TRUE;
}

gboolean GtkBackend::OnCrossing(GtkWidget*, GdkEventCrossing* e, Window* win) {
  // Only the pointer really leaving counts; grabs and child windows do not.
  if (e->mode != GDK_CROSSING_NORMAL || e->detail == GDK_NOTIFY_INFERIOR) return FALSE;
  MouseEvent m;
  m.kind = MouseKind::Leave;
  SetPointer(m, e->x, e->y, e->x_root, e->y_root, e->state, e->time);
  ToPlacedScreen(m, win->backend->m_pointerShift = ShiftOf(win));
  if (EventSink* s = win->backend->m_sink) s->OnMouse(win->id, m);
  return FALSE;
}

gboolean GtkBackend::OnKeyEvent(GtkWidget* w, GdkEventKey* e, Window* win) {
  // A hosted view with the focus (a web page) takes its keys itself.
  if (win->content) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(w));
    if (focus && gtk_widget_is_ancestor(focus, win->content) && gtk_window_propagate_key_event(GTK_WINDOW(w), e))
      return TRUE;
  }
  bool down = e->type == GDK_KEY_PRESS;
  KeyEvent k;
  k.down = down;
  k.modifiers = ModifiersOf(e->state);
  k.time = e->time;
  k.scanCode = ScanCodeFromEvdev(e->hardware_keycode >= 8 ? e->hardware_keycode - 8 : 0,
                                 &k.extended);
  // Printable keys take their code from the unshifted key of the layout, as
  // virtual keys name keys, not characters; the others name themselves.
  guint keyval = e->keyval;
  if (keyval < 0xfe00) {
    GdkKeymap* km = gdk_keymap_get_for_display(gdk_window_get_display(e->window));
    guint base = 0;
    if (gdk_keymap_translate_keyboard_state(km, e->hardware_keycode, GdkModifierType(0), e->group,
                                            &base, nullptr, nullptr, nullptr) &&
        VirtualKeyFromKeysym(base))
      keyval = base;
    else if (gdk_keymap_translate_keyboard_state(km, e->hardware_keycode, GdkModifierType(0), 0,
                                                 &base, nullptr, nullptr, nullptr) &&
             VirtualKeyFromKeysym(base))
      keyval = base;
  }
  k.vk = VirtualKeyFromKeysym(keyval);
  if (down) {
    k.repeat = !win->keysDown.insert(e->hardware_keycode).second;
    win->backend->m_held[e->hardware_keycode] = k;
  } else {
    win->keysDown.erase(e->hardware_keycode);
    win->backend->m_held.erase(e->hardware_keycode);
  }
  bool wasComposing = win->preedit;
  win->inFilter = true;
  win->pendingCommit.clear();
  bool taken = gtk_im_context_filter_keypress(win->im, e);
  win->inFilter = false;
  // Keys the input method uses while composing arrive as VK_PROCESSKEY.
  if (taken && (wasComposing || win->preedit)) k.vk = 0xE5;
  std::string text;
  text.swap(win->pendingCommit);
  GtkBackend* self = win->backend;
  NativeWindow native = win->native;
  WindowId id = win->id;
  if (EventSink* s = self->m_sink) s->OnKey(id, k);
  // Committed text follows its key, as WM_CHAR follows WM_KEYDOWN, unless
  // the key closed the window.
  if (!text.empty() && self->Find(native) == win)
    if (EventSink* s = self->m_sink) s->OnText(id, text);
  return TRUE;
}

void GtkBackend::OnCommit(GtkIMContext*, const gchar* text, Window* win) {
  if (win->inFilter) {
    win->pendingCommit += text;
  } else if (EventSink* s = win->backend->m_sink) {
    s->OnText(win->id, text);
  }
}

gboolean GtkBackend::OnFocusChange(GtkWidget*, GdkEventFocus* e, Window* win) {
  if (e->in) {
    gtk_im_context_focus_in(win->im);
    win->backend->ReleaseLostKeys(win);
  } else {
    gtk_im_context_focus_out(win->im);
    win->keysDown.clear();
  }
  if (EventSink* s = win->backend->m_sink) s->OnFocus(win->id, e->in != 0);
  return FALSE;
}

void GtkBackend::ReleaseLostKeys(Window* win) {
  if (m_held.empty()) return;
  unsigned char keys[32] = {};
  if (!zdisplay::detail::PressedKeys(gtk_widget_get_display(win->widget), keys)) return;
  std::vector<KeyEvent> released;
  for (auto it = m_held.begin(); it != m_held.end();) {
    const guint16 code = it->first;
    if (code < 256 && (keys[code / 8] & (1u << (code % 8)))) {
      ++it;
      continue;
    }
    KeyEvent up = it->second;
    up.down = false;
    up.repeat = false;
    released.push_back(up);
    it = m_held.erase(it);
  }
  // Told to the window that has the focus now, as the release would have been.
  for (const KeyEvent& up : released)
    if (EventSink* s = m_sink) s->OnKey(win->id, up);
}

void GtkBackend::OnActiveChanged(GObject* obj, GParamSpec*, Window* win) {
  if (EventSink* s = win->backend->m_sink)
    s->OnActivate(win->id, gtk_window_is_active(GTK_WINDOW(obj)));
}

gboolean GtkBackend::OnConfigureEvent(GtkWidget*, GdkEventConfigure* e, Window* win) {
  RECT r{e->x, e->y, e->x + e->width, e->y + e->height};
  const RECT& old = win->reported;
  if (r.left != old.left || r.top != old.top || r.right != old.right || r.bottom != old.bottom) {
    win->reported = r;
    if (EventSink* s = win->backend->m_sink) s->OnConfigure(win->id, r);
  }
  return FALSE;  // GTK still sizes the window
}

gboolean GtkBackend::OnDelete(GtkWidget*, GdkEvent*, Window* win) {
  if (EventSink* s = win->backend->m_sink) s->OnCloseRequest(win->id);
  return TRUE;  // the window system decides whether it goes
}

gboolean GtkBackend::OnGrabBroken(GtkWidget*, GdkEvent* ev, Window* win) {
  GtkBackend* self = win->backend;
  if (self->m_capture != win->native) return FALSE;
  // Capturing on a button press replaces the press's implicit grab, and GTK
  // reports that one as broken after the capture began: the capture stays.
  if (ev && ev->type == GDK_GRAB_BROKEN && ev->grab_broken.implicit) return FALSE;
  self->m_capture = 0;
  if (EventSink* s = self->m_sink) s->OnCaptureLost(win->id);
  return FALSE;
}

void GtkBackend::OnRealize(GtkWidget* w, Window* win) {
  GdkWindow* gdk = gtk_widget_get_window(w);
  gtk_im_context_set_client_window(win->im, gdk);
  if (win->cursor) gdk_window_set_cursor(gdk, win->cursor);
}

void GtkBackend::OnMonitorsSignal(GdkDisplay*, GdkMonitor*, GtkBackend* self) {
  if (EventSink* s = self->m_sink) s->OnMonitorsChanged();
}

}  // namespace zdisplay
