#pragma once
// Where windows appear. The window system owns every window's state and its
// ARGB backing surface; a back end only shows top-level surfaces on a screen
// (a real desktop or a virtual one) and reports what the user does through an
// EventSink. The back end never calls the window system.
//
// Ids: the window system gives each native window its own id (its HWND value)
// when it creates it and gets back a NativeWindow; calls take the
// NativeWindow, events carry the window system's id, so neither side needs a
// lookup. Rectangles are screen pixels (right/bottom exclusive) and cover the
// backing surface exactly; with Flags::Caption the desktop may add its own
// frame outside that rectangle.
//
// Threads and waiting: a program's windows may belong to several threads (a
// splash screen has its own), so any thread may call a back end; each one
// serializes the calls itself. Pumps on different threads take turns, and
// every sink call happens on the pumping thread, from inside Pump(). There are two ways to wait without polling:
//  - call Pump(timeoutMs) in place of the queue's own wait; any thread that
//    queues work for the pumping thread calls Wake(), which makes Pump return;
//  - or add EventFd() to your own poll()/epoll set (readable means "call
//    Pump(0)"); the fd stays accurate across Pump calls and other calls
//    (one that queues desktop work, such as a redraw, leaves it readable),
//    so waiting on it with no timeout never misses a back-end timer or event.
//    A readable fd may be spurious; Pump(0) then returns false.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "zdisplay/Geometry.h"

namespace zdisplay {

using WindowId = std::uintptr_t;     // the window system's id (HWND value)
using NativeWindow = std::uint64_t;  // the back end's id; 0 is none

struct Monitor {
  RECT rect{};  // whole monitor, virtual-screen pixels
  RECT work{};  // without taskbars and panels
  bool primary = false;
  int scale = 1;  // integer device scale, as the desktop reports it
};

enum class WindowKind { TopLevel, Popup, Menu, Tooltip };

namespace Flags {
enum : unsigned {
  Resizable = 1u << 0,
  Caption = 1u << 1,     // desktop decorations (title bar, frame)
  Topmost = 1u << 2,     // kept above the others
  NoActivate = 1u << 3,  // showing it never takes focus
  ToolWindow = 1u << 4,  // no taskbar entry
};
}

// Modifier and button state at the time of an event.
namespace Mod {
enum : unsigned {
  Shift = 1u << 0,
  Control = 1u << 1,
  Alt = 1u << 2,
  Super = 1u << 3,
  LeftButton = 1u << 4,
  RightButton = 1u << 5,
  MiddleButton = 1u << 6,
  X1Button = 1u << 7,
  X2Button = 1u << 8,
  CapsLock = 1u << 9,
  NumLock = 1u << 10,
};
}

enum class MouseKind { Move, Down, Up, Wheel, HWheel, Leave };
enum class MouseButton { None, Left, Right, Middle, X1, X2 };

struct MouseEvent {
  MouseKind kind = MouseKind::Move;
  MouseButton button = MouseButton::None;  // Down/Up only
  int x = 0, y = 0;                        // window (surface) coordinates
  int screenX = 0, screenY = 0;
  int wheelDelta = 0;  // Wheel/HWheel: 120 per step, positive away from the user / right
  unsigned modifiers = 0;  // Mod:: bits, state before this event
  std::uint32_t time = 0;  // milliseconds, back-end clock
};

struct KeyEvent {
  bool down = true;
  unsigned vk = 0;        // Windows virtual-key code; 0 when the key has none
  unsigned scanCode = 0;  // PC set-1 scan code
  bool extended = false;  // E0-prefixed key (arrows, right Ctrl/Alt, keypad Enter...)
  bool repeat = false;    // auto-repeat of a key already down
  unsigned modifiers = 0;
  std::uint32_t time = 0;
};

enum class CursorKind {
  Arrow, Hand, IBeam, Wait, AppStarting, Cross, SizeWE, SizeNS, SizeNWSE, SizeNESW,
  SizeAll, No, Help,
};

// Implemented by the window system. Every method runs on the pumping thread.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnMouse(WindowId id, const MouseEvent& e) {}
  virtual void OnKey(WindowId id, const KeyEvent& e) {}
  // Committed text from the keyboard or an input method, UTF-8, after the
  // OnKey of the key that produced it. Never control characters: Enter, Tab,
  // Backspace, Escape and Ctrl+letter come from OnKey alone, as
  // TranslateMessage makes them. While an input method composes, its keys
  // arrive with vk 0xE5 (VK_PROCESSKEY).
  virtual void OnText(WindowId id, const std::string& utf8) {}
  virtual void OnFocus(WindowId id, bool gained) {}
  virtual void OnActivate(WindowId id, bool active) {}
  // The user asked to close (title-bar button, window manager). Nothing is
  // destroyed: the window system decides.
  virtual void OnCloseRequest(WindowId id) {}
  // The native window now sits at this screen rectangle (moved or resized by
  // the user or the desktop, or applying Move()).
  virtual void OnConfigure(WindowId id, const RECT& screenRect) {}
  // Informational, as the window's draw starts: the back end repaints from the
  // last presented surface itself.
  virtual void OnExpose(WindowId id, const RECT& rect) {}
  // A pointer grab taken with Capture() was broken by the desktop.
  virtual void OnCaptureLost(WindowId id) {}
  virtual void OnMonitorsChanged() {}
  // A web view of the window (zdisplay/WebView.h) changed its address, title
  // or loading state.
  virtual void OnContentChanged(WindowId id) {}
};

class Backend {
 public:
  virtual ~Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  virtual const char* Name() const = 0;  // "headless" or "gtk"
  // Borrowed; nullptr stops event delivery. Set before creating windows.
  virtual void SetSink(EventSink* sink) = 0;

  virtual std::vector<Monitor> Monitors() = 0;
  // Loads, on a thread of its own, what the first window needs of the toolkit
  // (its theme), so that the start goes on meanwhile; the first window made
  // waits for the rest. Calls after the first do nothing.
  virtual void PrepareFirstWindow() {}

  // titleCp950 is bytes of the title code page (code page 950 by default). owner is another native window (0: none)
  // that a pop-up or owned top-level stays with. Returns 0 on failure.
  // The window starts hidden.
  virtual NativeWindow CreateSurfaceWindow(WindowId id, WindowKind kind, const RECT& screenRect,
                                           const char* titleCp950, NativeWindow owner,
                                           unsigned flags) = 0;
  virtual bool DestroyWindow(NativeWindow w) = 0;
  virtual bool Show(NativeWindow w, bool show, bool activate) = 0;
  virtual bool Move(NativeWindow w, const RECT& screenRect) = 0;
  virtual bool SetTitle(NativeWindow w, const char* titleCp950) = 0;
  virtual bool Raise(NativeWindow w) = 0;
  // The window's shape: the union of the rectangles (window coordinates);
  // none (null) gives the whole rectangle back. False where the back end
  // cannot shape a window (it stays rectangular).
  virtual bool SetShape(NativeWindow w, const std::vector<RECT>* rects) { return false; }
  // The window's opacity, 0 (clear) to 1 (opaque). False where the window
  // system cannot blend windows (it stays opaque).
  virtual bool SetOpacity(NativeWindow w, double opacity) { return false; }
  // A made window kept above the ordinary ones (a topmost window) or not.
  virtual bool SetTopmost(NativeWindow w, bool topmost) { return false; }
  // Shows the changed part of the window's backing surface (surface
  // coordinates). The back end keeps what it needs; the caller keeps the surface.
  virtual bool Present(NativeWindow w, cairo_surface_t* surface, const RECT& dirty) = 0;

  virtual bool SetCursor(NativeWindow w, CursorKind kind) = 0;
  // An ARGB image surface with its hot spot; the back end copies it.
  virtual bool SetCursorImage(NativeWindow w, cairo_surface_t* image, int hotX, int hotY) = 0;
  // Pointer grab for drags: all mouse events go to w until released.
  virtual bool Capture(NativeWindow w) = 0;
  virtual void ReleaseCapture() = 0;
  // Activates a visible top-level window (keyboard focus). Pop-ups, menus,
  // tooltips and no-activate windows fail.
  virtual bool Focus(NativeWindow w) = 0;
  // Top-level windows carry the frame the window system draws; a press on its caption or
  // border hands the move or resize to the desktop from the pointer at (screenX, screenY).
  // edge is a WMSZ_ value (1 left .. 8 bottom right). False where the desktop cannot.
  virtual bool BeginMoveDrag(NativeWindow w, int screenX, int screenY) { return false; }
  virtual bool BeginResizeDrag(NativeWindow w, int edge, int screenX, int screenY) { return false; }
  // The system takes where such a drag left a top-level window as its own place: pointer
  // positions are told relative to it from now on.
  virtual void NotePlaced(NativeWindow w, const RECT& screenRect) {}

  // Clipboard text, UTF-8. GetClipboardText fails when there is no text.
  virtual bool GetClipboardText(std::string* utf8) = 0;
  virtual bool SetClipboardText(const std::string& utf8) = 0;
  // The program's registered clipboard formats on the desktop's clipboard:
  // each is a target named after its format, its bytes unchanged. Contents
  // replace the clipboard in one go: the text (none when null) and the
  // formats. Without a desktop clipboard for them only the text goes.
  struct ClipFormat {
    std::string name;
    std::string bytes;
  };
  virtual bool SetClipboardContents(const std::string* utf8, const std::vector<ClipFormat>& formats) {
    return utf8 ? SetClipboardText(*utf8) : formats.empty();
  }
  // The bytes of the named target on the desktop's clipboard; false when it has none.
  virtual bool GetClipboardFormat(const std::string& name, std::string* bytes) { return false; }
  // Another program has taken the desktop's clipboard since this one last set it.
  virtual bool ClipboardTakenElsewhere() { return false; }

  virtual void Beep() = 0;
  // posixPath: an existing sound file. False when it cannot be played.
  virtual bool PlaySoundFile(const std::string& posixPath) = 0;

  // Waits up to timeoutMs (-1: no limit, 0: just look) for back-end events
  // and delivers them to the sink. Returns early after Wake(). Returns true
  // when anything was dispatched or a wake-up arrived. A sink handler may
  // call Pump again (modal loops); events keep their order.
  virtual bool Pump(int timeoutMs) = 0;
  // Pump(0), unless another thread is inside the back end (GTK: holds its
  // lock, as a window's first show does for tens of round trips): then false
  // at once, and the events wait for the next pump.
  virtual bool PumpIfFree() { return Pump(0); }
  // Any thread: makes a blocked Pump return, and EventFd readable.
  virtual void Wake() = 0;
  // Readable while Pump has something to do. Owned by the back end.
  virtual int EventFd() = 0;

 protected:
  Backend() = default;
};

// Chooses the back end: ZEPH_DISPLAY=headless|gtk in the environment wins,
// then nameOrNull (the program's setting), else "gtk" when a display is
// present and GTK starts, "headless" otherwise. Replaces the current back end
// (call it before any window exists). Returns nullptr when the name is
// unknown or the forced GTK cannot start; the current back end is kept then.
Backend* Select(const char* nameOrNull);

// The iconv name of the code page window titles arrive in ("CP950" until the
// program's code page changes).
void SetTitleCodePage(const char* iconvName);
// The chosen back end; selects the default on first use.
Backend* Current();
// Called by Select just before it destroys the current back end, on Select's thread, so that
// the window system can let go of it (tests select a fresh back end between cases).
void SetReplaceHook(void (*hook)());

// Windows virtual-key code for an X/GDK keysym, 0 when there is none.
unsigned VirtualKeyFromKeysym(unsigned keysym);
// PC set-1 scan code for an evdev key code; *extended is set for E0 keys.
unsigned ScanCodeFromEvdev(unsigned evdevCode, bool* extended);

// Input-method compositions of a window (preedit start and end). The sink has
// no event for them; one listener hears them, on the pumping thread.
using CompositionListener = void (*)(WindowId id, bool started);
void SetCompositionListener(CompositionListener listener);
void NotifyComposition(WindowId id, bool started);

}  // namespace zdisplay
