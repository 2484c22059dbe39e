#pragma once
// Menu objects behind HMENU handles, shared by the object calls, the templates, the
// pop-up tracking and the menu bar. One lock guards every menu; no message is sent
// while it is held.
#include <mutex>
#include <string>
#include <vector>

#include "windows.h"

namespace zwin {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_* bits
  UINT state = 0;          // MFS_* bits
  UINT id = 0;
  HMENU sub = nullptr;
  std::string text;        // CP950
  ULONG_PTR data = 0;
  HBITMAP bitmap = nullptr;  // hbmpItem, or the image of an MFT_BITMAP item
  HBITMAP checked = nullptr;
  HBITMAP unchecked = nullptr;

  bool Separator() const { return (type & MFT_SEPARATOR) != 0; }
  bool Disabled() const { return (state & MFS_GRAYED) != 0; }
  bool OwnerDraw() const { return (type & MFT_OWNERDRAW) != 0; }
};

struct Menu {
  bool popup = false;
  bool system = false;  // a window's system menu
  std::vector<MenuItem> items;
  DWORD style = 0;  // MNS_* (recorded)
  UINT cyMax = 0;
  HBRUSH background = nullptr;
  DWORD helpId = 0;
  ULONG_PTR menuData = 0;
};

std::recursive_mutex& MenuLock();
// The menu behind a handle (lock held), or null.
Menu* FindMenu(HMENU h);
// The item by position, or by command searching sub-menus depth first; *menu becomes the
// menu that holds it and *index its position (lock held). Null when there is none.
MenuItem* FindItem(HMENU* menu, UINT item, bool byPosition, int* index = nullptr);

// The mnemonic of an item text, lower-cased ASCII; 0 when it has none.
char MnemonicOf(const std::string& text);
// The text without its '&' marks (and "&&" as '&').
std::string StripMnemonic(const std::string& text);

// A copy of the items, taken under the lock, for work done without it.
std::vector<MenuItem> MenuItemsOf(HMENU h, bool* exists = nullptr);

}  // namespace zwin
