#pragma once
// The modal menu loop and the menu bar, as the other menu files see them.
#include "MenuDraw.h"
#include "windows.h"

namespace zwin {

// Runs the loop on the bar of top-level window `hwnd`, starting on `item`. With `execute`
// the item acts as if chosen (its pop-up opens, a command item runs); `keyboard` shows the
// mnemonics and selects the first item of pop-ups that open.
void TrackMenuBar(HWND hwnd, int item, bool execute, bool keyboard);
// The system menu as a pop-up at the window's top left.
void TrackSystemMenu(HWND hwnd, bool keyboard);

// While this thread's loop tracks the bar of `hwnd`: its hot item and whether its pop-up shows.
bool TrackedBarState(HWND hwnd, int* hot, bool* open, bool* cues);
// A menu shown in a pop-up of this thread's loop: the pop-up's screen rectangle and layout.
bool TrackedPopup(HMENU menu, RECT* screen, MenuLayout* layout, HWND* window);

// The bar of a top-level window: its menu, window-relative and screen rectangles, layout.
bool BarGeometry(HWND hwnd, HMENU* menu, RECT* inWindow, RECT* onScreen, MenuLayout* layout);
// Draws the bar now on the window's DC.
void RedrawMenuBar(HWND hwnd);

// The first selectable item from `from` going `step` (+1/-1), wrapping; -1 when none.
int NextSelectable(HMENU menu, int from, int step, bool allowDisabled);

}  // namespace zwin
