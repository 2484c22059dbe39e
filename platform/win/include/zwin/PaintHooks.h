#pragma once
// What the window table calls so painting follows the windows: shows, hides,
// moves, z-order changes and destruction; and the default handlers of the
// painting messages for DefWindowProc.
#include <cairo.h>

#include <functional>

#include "../winuser.h"

namespace zwin {

// After SetWindowPos has applied a change (outside the tree lock, before
// WM_WINDOWPOSCHANGED). oldWindow/oldClient are the rectangles before the
// change, in the parent's client coordinates; flags are the final SWP_ flags.
// Shows and hides create, show and hide native windows of top-level windows,
// moves and resizes keep the backing surface in step, and the uncovered areas
// are invalidated.
void OnWindowPosChanged(HWND hwnd, const RECT& oldWindow, const RECT& oldClient, UINT flags);
// Not a public SWP_ flag: SetWindowPos applies a place the desktop gave the
// window (a drag it ran, its window manager's choice), which is not asked back of it.
constexpr UINT kSwpFromDesktop = 0x10000;
// A move or size drag of the window was handed to the desktop.
void NoteDesktopDrag(HWND hwnd);
// The desktop reports a top-level window at screenRect: true, with the window
// rectangle to apply in *apply, when that is news. An answer to a place the
// window asked for is none (the latest, or an older one reported late); nor is
// a place the desktop keeps the window at other than asked without a drag (a
// window manager's rule: the back end tells the pointer relative to the asked
// place), unless the size changed.
bool TakeDesktopPlacement(HWND hwnd, const RECT& screenRect, RECT* apply);
// The window is gone (after its WM_NCDESTROY): its update region, backing
// surface and native window go with it.
void OnWindowDestroyed(HWND hwnd);
// After SetWindowText changed a window's text: a top-level window's native title follows.
void OnWindowTextChanged(HWND hwnd);

// DefWindowProc's defaults.
LRESULT DefEraseBackground(HWND hwnd, HDC hdc);  // WM_ERASEBKGND: the class brush; TRUE when erased
void DefPaint(HWND hwnd);                         // WM_PAINT: validates
LRESULT DefPrint(HWND hwnd, HDC hdc, LPARAM flags);  // WM_PRINT

// The backing surface of the window's top-level window (borrowed), or NULL
// while it has none. For screenshots and tests.
cairo_surface_t* WindowSurfaceOf(HWND hwnd);
// Writes the top-level window's backing surface to a PNG file (POSIX path).
bool WriteWindowPng(HWND hwnd, const char* path);

// Runs fn once, on the pumping thread, when the display next draws the
// top-level window from its backing surface (GTK: at the start of the
// window's draw, before its picture goes to the X server; headless, which
// draws nothing, at the first pump after the window's next present). On GTK
// fn runs inside the display's draw, under the display's lock: a short mark
// that calls no window function (another thread may hold the window lock
// while it waits for the display's); the rest goes to AfterTheDraw.
// Dropped with the window.
void WhenNextDrawn(HWND top, std::function<void()> fn);
// From a mark: runs fn on the pumping thread once the draw is over, out of
// the display's lock (at the end of that pump), where it may post a message.
void AfterTheDraw(std::function<void()> fn);
// The display draws the top-level window now.
void OnTopDrawn(HWND top);

}  // namespace zwin
