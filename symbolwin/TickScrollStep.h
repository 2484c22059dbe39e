#pragma once
// One vertical scroll step of the table windows: where a scroll code moves
// the bar, and the keys that arrive as scroll codes.
#include <afxwin.h>

struct TickScrollRule {
  // Page up/down move a page less one row, so the row at the edge stays in view.
  BOOL bPageLessOne = FALSE;
  // Thumb position takes the track position (some bars report nPos as 16 bits only).
  BOOL bThumbFromTrack = FALSE;
};

// The position a code moves to, clamped to min .. max - page + 1; the old
// position when the range is empty.
int NextScrollPos(const SCROLLINFO& si, UINT nSBCode, UINT nThumbPos, const TickScrollRule& rule);
// Whether the bar holds a range or a page to scroll in.
BOOL HasScrollRange(CScrollBar& bar);
// Moves the bar by the code; TRUE when its position changed.
BOOL StepScrollBar(CScrollBar& bar, UINT nSBCode, UINT nThumbPos, const TickScrollRule& rule);
// A horizontal bar's code as the step above reads it, where 6 and 7 move one pixel;
// 0xffff for the codes that do not move (line left/right, end).
UINT PixelScrollCode(UINT nSBCode);
// Page Up, Page Down, Up and Down as the scroll code they send; 0xffff for other keys.
UINT ScrollCodeForKey(UINT nChar);
// Sends the key's scroll code to pWnd as WM_VSCROLL from the bar; FALSE for another key.
BOOL SendScrollKey(CWnd* pWnd, CScrollBar& bar, UINT nChar);
