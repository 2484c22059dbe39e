#pragma once
// One geometry, drawing and mouse-tracking implementation shared by the window bars
// (SB_HORZ/SB_VERT, drawn in the non-client area) and the "ScrollBar" control (SB_CTL).
#include <functional>

#include "windows.h"
#include "zwin/ScrollBars.h"

namespace zwin {

// Windows' clamping: nPage at most the range + 1, nPos at most nMax - nPage + 1.
void ClampScrollState(ScrollBarState& s);
// Whether the range has anything to scroll.
bool ScrollStateScrollable(const ScrollBarState& s);
bool ScrollRangeValid(int nMin, int nMax);
// The highest position the page leaves.
int ScrollTopPos(const ScrollBarState& s);

// Parts of a bar, in the order they sit along it.
enum ScrollPart { kPartNone, kPartLineUp, kPartPageUp, kPartThumb, kPartPageDown, kPartLineDown };

struct ScrollBarGeometry {
  RECT bar{};  // the whole bar, in whatever coordinates it was laid out
  bool vertical = false;
  int arrow = 0;  // length of each arrow button along the bar
  bool thumbShown = false;
  int thumbTop = 0, thumbBottom = 0;  // along the bar, relative to its start
  bool scrollable = false;             // a thumb can move (range, not both arrows disabled)
  RECT Part(ScrollPart p) const;
  ScrollPart PartAt(POINT pt) const;
  int Length() const { return vertical ? bar.bottom - bar.top : bar.right - bar.left; }
  // The position a thumb whose top is at `thumbStart` (along the bar) stands for.
  int PosForThumb(const ScrollBarState& s, int thumbStart) const;
};
ScrollBarGeometry LayoutScrollBar(const RECT& bar, bool vertical, const ScrollBarState& s);

// Draws the bar; `pressed` is the part held down. track: the track brush (NULL: COLOR_SCROLLBAR).
void DrawScrollBar(HDC hdc, const ScrollBarGeometry& g, const ScrollBarState& s, ScrollPart pressed, bool disabled,
                   bool focused, HBRUSH track);
// The square where both window bars meet; a grip when the window can be sized there.
void DrawSizeBox(HDC hdc, const RECT& rc, bool grip);

// What the tracking loop needs from either kind of bar.
struct ScrollTrackTarget {
  HWND capture = nullptr;  // takes the mouse while tracking
  HWND notify = nullptr;   // gets WM_HSCROLL/WM_VSCROLL
  bool vertical = false;
  LPARAM lParam = 0;  // the control's handle for SB_CTL, 0 for window bars
  std::function<bool(ScrollBarState*)> state;
  std::function<RECT()> screenRect;  // the bar in screen coordinates
  std::function<void(bool tracking, int pos)> setTracking;
  std::function<void(ScrollPart pressed)> repaint;
};
// Runs Windows' tracking loop for a press at `screenPt`; returns when the button is released.
void TrackScrollBar(const ScrollTrackTarget& t, POINT screenPt);

// The window bar of `bar` in window coordinates (empty when it is not shown).
RECT WindowScrollBarRect(HWND hwnd, int bar);
// Mouse press on a window bar (DefWindowProc's SC_VSCROLL/SC_HSCROLL).
void TrackWindowScrollBar(HWND hwnd, int bar, POINT screenPt);

// RegisterScrollBarClass is declared in zwin/SystemClasses.h.

}  // namespace zwin
