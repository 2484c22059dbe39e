#pragma once
// The window table: classes, window objects and the tree, behind one lock.
// Window procedures are never called with the lock held: callers take what
// they need under the lock, drop it, then send.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "winuser.h"

namespace zwin {

struct WindowClass {
  ATOM atom = 0;
  std::string name;
  HINSTANCE hInstance = nullptr;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HICON hIcon = nullptr;
  HICON hIconSm = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  // The menu name as given: a string or an integer resource id.
  std::string menuName;
  LPCSTR menuId = nullptr;
  std::vector<BYTE> extra;
  int windows = 0;  // live windows of this class; UnregisterClass fails while > 0
};

struct WindowProp {
  std::string name;  // empty for an atom key
  ATOM atom = 0;
  HANDLE data = nullptr;
};

struct Window {
  HWND hwnd = nullptr;
  std::shared_ptr<WindowClass> cls;
  DWORD style = 0;
  DWORD exStyle = 0;
  BYTE alpha = 255;  // SetLayeredWindowAttributes' opacity of a layered window
  // Both rectangles in the parent's client coordinates (screen for top-level windows).
  RECT window{};
  RECT client{};
  RECT normal{};  // restored rectangle while minimized or maximized
  POINT minPos{-1, -1};
  POINT maxPos{-1, -1};
  Window* parent = nullptr;
  Window* owner = nullptr;
  std::vector<Window*> children;  // z-order: front() is the top
  std::string text;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;  // control id for children, the menu for top-level windows
  HINSTANCE hInstance = nullptr;
  std::vector<BYTE> extra;
  std::vector<WindowProp> props;
  DWORD threadId = 0;
  void* updateRegion = nullptr;  // reserved for painting
  bool restoreToMaximized = false;  // minimized from maximized
  bool destroying = false;  // it, or an ancestor, is being destroyed
  // Its own destruction has begun: DestroyWindow was called on it, or it heard WM_DESTROY
  // with its parent. Until then a window only marked with a dying parent may be destroyed alone.
  bool destroyBegun = false;
  bool isDesktop = false;
  std::shared_ptr<struct WindowScrollData> scroll;  // SB_HORZ/SB_VERT state, made on first use
  HRGN windowRgn = nullptr;  // SetWindowRgn's region (window coordinates; owned), null: the rectangle
};

// The tree lock; recursive so that helpers may nest.
std::recursive_mutex& WindowLock();
// The live window behind a handle (lock held), or null.
Window* FindWindowObject(HWND hwnd);
// The desktop window object (created on first use).
Window* DesktopObject();
// Like FindWindowObject, but sets ERROR_INVALID_WINDOW_HANDLE when not found.
Window* CheckWindow(HWND hwnd);
// Lock held: a window's procedure changed or a window left the table, so
// what GetWindowDispatchInfo remembered is looked up again.
void DispatchInfoChanged();
// Lock held: a window may have become visible (shown, given WS_VISIBLE, or
// moved under another parent). Painting looks again, at the next change of
// this count, at the windows it found hidden.
void MayHaveShown();
unsigned long long ShowChanges();

// Classes (lock held). Finds the class a window of this module would get.
std::shared_ptr<WindowClass> LookupClass(LPCSTR name, HINSTANCE hInstance);
// Class names compare case-insensitively, never folding a trail byte.
bool SameName(const std::string& a, const char* b);
std::string ClassNameOf(LPCSTR nameOrAtom);
HINSTANCE ExeModule();

// Tree helpers (lock held).
bool IsTopLevel(const Window* w);
void Unlink(Window* w);
// Links w into parent's children before `before` position index.
void LinkAt(Window* parent, Window* w, HWND insertAfter);
POINT ClientOriginOnScreen(const Window* w);
RECT ScreenWindowRect(const Window* w);
RECT ScreenClientRect(const Window* w);

// Frame sizes as GetSystemMetrics answers them; one table for the whole window system.
enum FrameMetric {
  kCxBorder,
  kCxEdge,
  kCxFrame,
  kCxDlgFrame,
  kCyCaption,
  kCySmCaption,
  kCyMenu,
  kCxVScroll,
  kCyHScroll,
};
int Metric(FrameMetric m);
// The non-client frame of a window with these styles: left, top, right, bottom thicknesses.
RECT FrameThickness(DWORD style, DWORD exStyle, bool menu);
// The default client rectangle for a window rectangle.
RECT DefaultClientRect(const RECT& window, DWORD style, DWORD exStyle, bool menu);
bool HasMenuBar(const Window* w);

// Frees a window that has had its WM_NCDESTROY: unlinks it and drops the handle (lock held).
void FreeWindowObject(Window* w);

// Sets the desktop (virtual screen) rectangle; the display back end calls it when
// it knows the monitors.
void SetDesktopRect(RECT rect);

// Copies text into a buffer of `cap` bytes (room for the terminator included),
// never ending on half a double-byte character; returns the bytes copied.
int CopyText(const std::string& text, char* buf, size_t cap);

// Placement internals shared by creation and ShowWindow.
void FillMinMaxInfo(Window* w, MINMAXINFO* mmi);
// ShowWindow's work; with `showOrHide` false the window keeps its visibility and only
// takes the state asked (a window created maximized or minimized), without activation.
BOOL ShowWindowAs(HWND hWnd, int cmd, bool showOrHide);

}  // namespace zwin
