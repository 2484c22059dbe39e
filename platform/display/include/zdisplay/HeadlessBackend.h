#pragma once
// A virtual screen with no desktop behind it: for tests and unattended runs.
// Monitors come from ZEPH_HEADLESS_MONITORS ("WxH[+X+Y][@scale],..."; the
// first is primary). The default is one 1920x1080 monitor. The primary
// monitor has a 40-pixel taskbar along its bottom, off the work area.
// Windows are records holding a copy of their last presented surface.
// All calls are thread-safe; the sink is called from Pump() only.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zdisplay/Backend.h"

namespace zdisplay {

class HeadlessBackend : public Backend {
 public:
  struct WindowState {
    WindowId id = 0;
    WindowKind kind = WindowKind::TopLevel;
    RECT rect{};
    std::string titleUtf8;
    NativeWindow owner = 0;
    unsigned flags = 0;
    bool visible = false;
    CursorKind cursor = CursorKind::Arrow;
    bool imageCursor = false;
    double opacity = 1.0;  // SetOpacity's last value
  };
  struct Sound {
    bool beep = false;
    std::string path;  // PlaySoundFile requests
  };

  HeadlessBackend();
  ~HeadlessBackend() override;

  // Parses a monitor list; false (and *out untouched) on a malformed one.
  static bool ParseMonitors(const char* spec, std::vector<Monitor>* out);

  const char* Name() const override { return "headless"; }
  void SetSink(EventSink* sink) override;
  std::vector<Monitor> Monitors() override;
  NativeWindow CreateSurfaceWindow(WindowId id, WindowKind kind, const RECT& screenRect,
                                   const char* titleCp950, NativeWindow owner,
                                   unsigned flags) override;
  bool DestroyWindow(NativeWindow w) override;
  bool Show(NativeWindow w, bool show, bool activate) override;
  bool Move(NativeWindow w, const RECT& screenRect) override;
  bool SetOpacity(NativeWindow w, double opacity) override;
  bool SetTopmost(NativeWindow w, bool topmost) override;
  bool SetTitle(NativeWindow w, const char* titleCp950) override;
  bool Raise(NativeWindow w) override;
  bool Present(NativeWindow w, cairo_surface_t* surface, const RECT& dirty) override;
  bool SetCursor(NativeWindow w, CursorKind kind) override;
  bool SetCursorImage(NativeWindow w, cairo_surface_t* image, int hotX, int hotY) override;
  bool Capture(NativeWindow w) override;
  void ReleaseCapture() override;
  bool Focus(NativeWindow w) override;
  bool GetClipboardText(std::string* utf8) override;
  bool SetClipboardText(const std::string& utf8) override;
  void Beep() override;
  bool PlaySoundFile(const std::string& posixPath) override;
  bool Pump(int timeoutMs) override;
  void Wake() override;
  int EventFd() override { return m_eventFd; }

  // Inspection.
  bool GetWindowState(NativeWindow w, WindowState* out) const;
  std::vector<NativeWindow> ZOrder() const;  // top first
  NativeWindow ActiveWindow() const;
  NativeWindow CaptureWindow() const;
  std::vector<Sound> Sounds() const;
  // Screenshot of the last presented surface as it stands; false before any Present.
  bool WriteWindowPng(NativeWindow w, const std::string& path) const;

  // Input as a desktop would deliver it: queued now, handed to the sink by
  // the next Pump(). Mouse x/y are window coordinates (screen ones are
  // filled in); while a capture is held, mouse input goes to the capture
  // window in its coordinates.
  bool InjectMouse(NativeWindow w, const MouseEvent& e);
  bool InjectKey(NativeWindow w, const KeyEvent& e);
  bool InjectText(NativeWindow w, const std::string& utf8);
  bool InjectClose(NativeWindow w);
  // Drags handed to the desktop are taken (and end only as InjectConfigure says).
  bool BeginMoveDrag(NativeWindow w, int screenX, int screenY) override;
  bool BeginResizeDrag(NativeWindow w, int edge, int screenX, int screenY) override;
  // The desktop itself moved or sized the window (a drag, the window manager's placement).
  bool InjectConfigure(NativeWindow w, const RECT& screenRect);
  // An input method starting (true) or ending (false) a composition in the window.
  bool InjectComposition(NativeWindow w, bool started);
  // Replaces the monitors and reports OnMonitorsChanged.
  void SetMonitors(const std::vector<Monitor>& monitors);

 private:
  struct Window;
  using Delivery = std::function<void(EventSink&, WindowId)>;
  struct Pending {
    NativeWindow w = 0;  // 0: not tied to a window
    Delivery deliver;
  };

  Window* Find(NativeWindow w) const;  // m_mutex held
  void Queue(NativeWindow w, Delivery d);  // m_mutex held
  void ActivateLocked(NativeWindow w);

  mutable std::mutex m_mutex;
  EventSink* m_sink = nullptr;
  std::vector<Monitor> m_monitors;
  std::map<NativeWindow, std::unique_ptr<Window>> m_windows;
  std::vector<NativeWindow> m_z;  // top first
  NativeWindow m_next = 1;
  NativeWindow m_active = 0;
  NativeWindow m_capture = 0;
  std::string m_clipboard;
  bool m_hasClipboard = false;
  std::vector<Sound> m_sounds;
  std::deque<Pending> m_queue;
  int m_eventFd = -1;
};

}  // namespace zdisplay
