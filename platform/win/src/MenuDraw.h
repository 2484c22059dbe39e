#pragma once
// Measuring and drawing menus: the pop-up's items in columns, the bar's items in lines.
// Called without the menu lock (owner-drawn items send WM_MEASUREITEM/WM_DRAWITEM).
#include <vector>

#include "windows.h"

namespace zwin {

struct MenuLayout {
  // Pop-up: client coordinates of its window. Bar: relative to the bar's top left.
  std::vector<RECT> items;
  SIZE size{};
};

// The border and margin around a pop-up's items.
constexpr int kPopupInset = 3;

MenuLayout LayoutPopup(HMENU menu, HWND owner);
MenuLayout LayoutBar(HMENU menu, HWND owner, int width);

// cues: show the mnemonics' underlines (menus opened from the keyboard).
void DrawPopup(HDC dc, HMENU menu, const MenuLayout& layout, int hot, HWND owner, bool cues);
// bar: where the bar lies on the DC; open: the hot item's pop-up is showing.
void DrawBar(HDC dc, HMENU menu, const MenuLayout& layout, const RECT& bar, int hot, bool open, HWND owner,
             bool cues);

// The item under a point in layout coordinates, -1 for none.
int ItemAt(const MenuLayout& layout, POINT pt);

}  // namespace zwin
