// Menu objects: items, their states and texts, searched by command or by position.
#include <cctype>
#include <cstring>
#include <memory>
#include <set>

#include "MenuObject.h"
#include "WindowObject.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/Dbcs.h"
#include "zwin/HandleTable.h"

namespace zwin {
namespace {

// Keeps the menus in a handle table and implements the Windows menu calls on them. A call that
// works on an item takes MenuLock, checks the menu handle, finds the item and reads or changes it
// in place. A search by command goes down into sub-menus and reports the menu that holds the item,
// so inserts and erases go to that holder. Items name their sub-menus by handle, which may be
// stale or lead back to the same menu, so tree walks look each handle up and are bounded. Pointers
// to menus and items are good only while the lock is held.
HandleTable<Menu, HMENU>& Menus() {
  // Its own range, apart from windows and GDI objects.
  static auto* table = new HandleTable<Menu, HMENU>(0x30000, 4);
  return *table;
}

// A menu may hold itself through a sub-menu; searches stop this deep.
constexpr int kMaxDepth = 32;

// Searches depth first, in item order. As the recursion unwinds, each level passes the holder up
// through *menu, which ends as the innermost menu, and *index is a position in that menu. If a
// pop-up with id 5 contains a plain item 5, the inner item wins; otherwise the pop-up itself is
// the answer. The result points into a vector, so an insert or erase in that menu invalidates it.
MenuItem* FindByCommand(HMENU* menu, UINT id, int* index, int depth) {
  Menu* m = FindMenu(*menu);
  if (!m || depth > kMaxDepth) return nullptr;
  MenuItem* popupMatch = nullptr;
  int popupIndex = -1;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (it.sub) {
      HMENU sub = it.sub;
      if (MenuItem* found = FindByCommand(&sub, id, index, depth + 1)) {
        *menu = sub;
        return found;
      }
      // A pop-up item with the id counts only when no item inside has it.
      if (it.id == id && !popupMatch) {
        popupMatch = &it;
        popupIndex = int(i);
      }
    } else if (it.id == id) {
      if (index) *index = int(i);
      return &it;
    }
  }
  if (popupMatch && index) *index = popupIndex;
  return popupMatch;
}

// For calls that report a bad handle through the last error; FindMenu is used directly where a bad
// handle is just an answer.
Menu* CheckMenu(HMENU h) {
  Menu* m = FindMenu(h);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

// An item as AppendMenu/InsertMenu/ModifyMenu describe it.
MenuItem ItemFromFlags(UINT flags, UINT_PTR idNew, LPCSTR item) {
  MenuItem it;
  it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  it.type = flags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY);
  if (flags & MF_POPUP) {
    // For a pop-up idNew carries the sub-menu's handle, and its value cut to a UINT also serves as
    // the item's id.
    it.sub = reinterpret_cast<HMENU>(idNew);
    it.id = UINT(idNew);
  } else {
    it.id = UINT(idNew);
  }
  // One kind wins, in this order: separator, bitmap, owner-drawn, text. `item` is a bitmap handle,
  // an application value or a string accordingly, so the flags must be tested before it is read as
  // text.
  if (flags & MF_SEPARATOR) {
    it.type |= MFT_SEPARATOR;
  } else if (flags & MF_BITMAP) {
    it.type |= MFT_BITMAP;
    it.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(item));
  } else if (flags & MF_OWNERDRAW) {
    it.type |= MFT_OWNERDRAW;
    it.data = reinterpret_cast<ULONG_PTR>(item);
  } else if (item) {
    it.text = item;
  } else {
    it.type |= MFT_SEPARATOR;  // a string item without a string
  }
  return it;
}

// The sub-menu handles are copied out first, because m must not be used after Free. `seen` lets
// each handle through once, so a menu that holds itself, or is reached by two paths, does not
// loop.
void DestroyTree(HMENU h, std::set<HMENU>& seen) {
  if (!seen.insert(h).second) return;
  Menu* m = FindMenu(h);
  if (!m) return;
  std::vector<HMENU> subs;
  for (const MenuItem& it : m->items)
    if (it.sub) subs.push_back(it.sub);
  Menus().Free(h);
  for (HMENU s : subs) DestroyTree(s, seen);
}

bool InfoSizeOk(UINT cb) {
  // Callers built for older systems pass the size without hbmpItem.
  return cb == sizeof(MENUITEMINFOA) || cb == offsetof(MENUITEMINFOA, hbmpItem);
}

// Applies a MENUITEMINFO to an item.
void ApplyInfo(MenuItem& it, const MENUITEMINFOA& mii) {
  // hbmpItem may be read only when the caller's structure is long enough to contain it.
  bool hasBitmapField = mii.cbSize == sizeof(MENUITEMINFOA);
  // MIIM_TYPE sets kind and content together, reading dwTypeData as a bitmap handle or as text
  // according to fType. MIIM_FTYPE, MIIM_STRING and MIIM_BITMAP set one part each and, being
  // applied later, win when combined with it.
  if (mii.fMask & MIIM_TYPE) {
    it.type = mii.fType;
    if (mii.fType & MFT_BITMAP) {
      it.bitmap = reinterpret_cast<HBITMAP>(mii.dwTypeData);
      it.text.clear();
    } else if (!(mii.fType & (MFT_SEPARATOR | MFT_OWNERDRAW))) {
      it.text = mii.dwTypeData ? mii.dwTypeData : "";
    } else {
      it.text.clear();
    }
  }
  if (mii.fMask & MIIM_FTYPE) it.type = mii.fType;
  if (mii.fMask & MIIM_STRING) it.text = mii.dwTypeData ? mii.dwTypeData : "";
  if (mii.fMask & MIIM_STATE) it.state = mii.fState;
  if (mii.fMask & MIIM_ID) it.id = mii.wID;
  if (mii.fMask & MIIM_SUBMENU) it.sub = mii.hSubMenu;
  if (mii.fMask & MIIM_CHECKMARKS) {
    it.checked = mii.hbmpChecked;
    it.unchecked = mii.hbmpUnchecked;
  }
  if (mii.fMask & MIIM_DATA) it.data = mii.dwItemData;
  if ((mii.fMask & MIIM_BITMAP) && hasBitmapField) it.bitmap = mii.hbmpItem;
}

// Copies text into a caller's buffer of cch bytes; returns the bytes copied.
UINT CopyOut(const std::string& text, char* buf, UINT cch) {
  if (!buf || !cch) return 0;
  return UINT(CopyText(text, buf, cch));
}

}  // namespace

// Allocated once and never deleted, so it can still be taken while static objects are being
// destroyed at exit. It is recursive, so a thread that holds it may call the menu functions again.
std::recursive_mutex& MenuLock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

Menu* FindMenu(HMENU h) {
  if (!h) return nullptr;
  // The table keeps the object alive; it is freed only under MenuLock, which the caller holds.
  return Menus().Lookup(h).get();
}

// By position this looks in *menu alone; by command it may replace *menu with the sub-menu that
// holds the item. Callers therefore pass a copy of their handle and use that copy for inserts and
// erases. Null stands for a bad menu as well as a missing item, and the caller sets the error.
MenuItem* FindItem(HMENU* menu, UINT item, bool byPosition, int* index) {
  if (!byPosition) return FindByCommand(menu, item, index, 0);
  Menu* m = FindMenu(*menu);
  if (!m || item >= m->items.size()) return nullptr;
  if (index) *index = int(item);
  return &m->items[item];
}

// Finds the key after the first single '&', in lower case, or 0 if there is none. "Save && E&xit"
// gives 'x', because the doubled '&' is a literal and is skipped. The search ends at a tab, and a
// non-ASCII byte after '&' also gives 0.
char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(c) && i + 1 < text.size()) {
      ++i;
      continue;
    }
    if (c == '\t') break;
    if (c != '&' || i + 1 >= text.size()) continue;
    unsigned char next = static_cast<unsigned char>(text[i + 1]);
    if (next == '&') {
      ++i;
      continue;
    }
    if (next < 0x80) return char(std::tolower(next));
    return 0;
  }
  return 0;
}

// "A && &B" becomes "A & B", and a single '&' at the very end is dropped. Double-byte characters
// are copied as pairs, so a second byte is never tested as '&'. Text after a tab is kept.
std::string StripMnemonic(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(c) && i + 1 < text.size()) {
      out += text[i];
      out += text[++i];
      continue;
    }
    if (c == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

// Returns a copy that can be read after the lock is released; later changes to the menu do not
// show in it. A bad handle and an empty menu both give an empty vector, and `exists` tells them
// apart.
std::vector<MenuItem> MenuItemsOf(HMENU h, bool* exists) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  Menu* m = FindMenu(h);
  if (exists) *exists = m != nullptr;
  return m ? m->items : std::vector<MenuItem>{};
}

}  // namespace zwin

using namespace zwin;

HMENU WINAPI CreateMenu(void) { return Menus().Alloc(std::make_shared<Menu>()); }

HMENU WINAPI CreatePopupMenu(void) {
  auto m = std::make_shared<Menu>();
  // Set before Alloc hands out the handle, so nobody can look the menu up without the flag.
  m->popup = true;
  return Menus().Alloc(std::move(m));
}

// Takes every sub-menu below it along. One that has to survive must first be detached with
// RemoveMenu.
BOOL WINAPI DestroyMenu(HMENU hMenu) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hMenu)) return FALSE;
  std::set<HMENU> seen;
  DestroyTree(hMenu, seen);
  return TRUE;
}

BOOL WINAPI IsMenu(HMENU hMenu) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  return FindMenu(hMenu) != nullptr;
}

BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  Menu* m = CheckMenu(hMenu);
  if (!m) return FALSE;
  // The sub-menu must exist before anything is changed, so a failed call leaves the menu as it
  // was.
  if ((uFlags & MF_POPUP) && !FindMenu(reinterpret_cast<HMENU>(uIDNewItem))) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuItem it = ItemFromFlags(uFlags, uIDNewItem, lpNewItem);
  if (uFlags & MF_BYPOSITION) {
    // A position past the end appends: with 3 items, 3, 10 and UINT(-1) all insert at 3.
    size_t at = uPosition >= m->items.size() ? m->items.size() : uPosition;
    m->items.insert(m->items.begin() + long(at), std::move(it));
    return TRUE;
  }
  // Before the item with that command, in whichever menu holds it; -1 appends.
  if (uPosition == UINT(-1)) {
    m->items.push_back(std::move(it));
    return TRUE;
  }
  HMENU holder = hMenu;
  int index = -1;
  if (!FindItem(&holder, uPosition, false, &index)) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  // index counts within holder, which may be a sub-menu of hMenu, so the insert must go there and
  // not into m.
  Menu* h = FindMenu(holder);
  h->items.insert(h->items.begin() + index, std::move(it));
  return TRUE;
}

BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  // MF_BYPOSITION is forced on, so -1 is taken as a position past the end and InsertMenuA appends,
  // whatever the caller's flags say.
  return InsertMenuA(hMenu, UINT(-1), (uFlags & ~MF_BYPOSITION) | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL WINAPI InsertMenuItemA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi) {
  if (!lpmi || !InfoSizeOk(lpmi->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  Menu* m = CheckMenu(hmenu);
  if (!m) return FALSE;
  MenuItem it;
  // Fields that the mask does not name keep the defaults of a new MenuItem.
  ApplyInfo(it, *lpmi);
  if (fByPosition) {
    size_t at = item >= m->items.size() ? m->items.size() : item;
    m->items.insert(m->items.begin() + long(at), std::move(it));
    return TRUE;
  }
  HMENU holder = hmenu;
  int index = -1;
  if (!FindItem(&holder, item, false, &index)) {
    m->items.push_back(std::move(it));  // an unknown command appends, as Windows does
    return TRUE;
  }
  Menu* h = FindMenu(holder);
  h->items.insert(h->items.begin() + index, std::move(it));
  return TRUE;
}

BOOL WINAPI ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  HMENU oldSub = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(MenuLock());
    if (!CheckMenu(hMnu)) return FALSE;
    HMENU holder = hMnu;
    MenuItem* it = FindItem(&holder, uPosition, uFlags & MF_BYPOSITION);
    if (!it) {
      SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
      return FALSE;
    }
    // Built from the arguments alone, so what they cannot carry is copied over below: the check
    // mark bitmaps, and the data unless the new item is owner-drawn. A sub-menu named by both the
    // old and the new item is kept.
    MenuItem fresh = ItemFromFlags(uFlags, uIDNewItem, lpNewItem);
    // The replaced item's sub-menu is destroyed with it.
    if (it->sub && it->sub != fresh.sub) oldSub = it->sub;
    fresh.checked = it->checked;
    fresh.unchecked = it->unchecked;
    if (!(uFlags & MF_OWNERDRAW)) fresh.data = it->data;
    *it = std::move(fresh);
  }
  // Done once the item no longer names the old sub-menu. DestroyMenu takes the lock itself.
  if (oldSub) DestroyMenu(oldSub);
  return TRUE;
}

// Takes the item out but leaves its sub-menu alive, for the caller to reuse or destroy; DeleteMenu
// destroys it too.
BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hMenu)) return FALSE;
  HMENU holder = hMenu;
  int index = -1;
  if (!FindItem(&holder, uPosition, uFlags & MF_BYPOSITION, &index)) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  Menu* m = FindMenu(holder);
  m->items.erase(m->items.begin() + index);
  return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  HMENU sub = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(MenuLock());
    if (!CheckMenu(hMenu)) return FALSE;
    HMENU holder = hMenu;
    int index = -1;
    MenuItem* it = FindItem(&holder, uPosition, uFlags & MF_BYPOSITION, &index);
    if (!it) {
      SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
      return FALSE;
    }
    // Read before the erase, after which `it` no longer points to this item.
    sub = it->sub;
    Menu* m = FindMenu(holder);
    m->items.erase(m->items.begin() + index);
  }
  if (sub) DestroyMenu(sub);
  return TRUE;
}

// Returns the earlier grey and disabled bits, where 0 means the item was enabled, so failure has
// to be recognised by -1. Both bits are replaced together: passing neither enables the item.
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hMenu)) return -1;
  HMENU holder = hMenu;
  MenuItem* it = FindItem(&holder, uIDEnableItem, uEnable & MF_BYPOSITION);
  if (!it) return -1;
  UINT old = it->state & (MF_GRAYED | MF_DISABLED);
  it->state = (it->state & ~UINT(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  return BOOL(old);
}

// Returns MF_CHECKED or 0 for the earlier state, and -1 when the menu or the item is not found.
DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hMenu)) return DWORD(-1);
  HMENU holder = hMenu;
  MenuItem* it = FindItem(&holder, uIDCheckItem, uCheck & MF_BYPOSITION);
  if (!it) return DWORD(-1);
  DWORD old = it->state & MF_CHECKED;
  it->state = (it->state & ~UINT(MF_CHECKED)) | (uCheck & MF_CHECKED);
  return old;
}

// By command, the item `first` decides which menu is meant, and the ids in that menu alone are
// matched against the range. With first 10, last 12 and check 11, item 11 gets the mark while 10
// and 12 lose theirs. If check lies outside the range, marks in the range are still cleared and
// the result is FALSE.
BOOL WINAPI CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hmenu)) return FALSE;
  HMENU holder = hmenu;
  bool byPos = flags & MF_BYPOSITION;
  if (!byPos && !FindItem(&holder, first, false)) return FALSE;
  Menu* m = FindMenu(holder);
  bool found = false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    UINT key = byPos ? UINT(i) : it.id;
    if (key < first || key > last || it.Separator() || (!byPos && it.sub)) continue;
    if (key == check) {
      it.state |= MFS_CHECKED;
      it.type |= MFT_RADIOCHECK;
      found = true;
    } else {
      // MFT_RADIOCHECK stays on these items: it gives the shape of the mark, not whether it is
      // shown.
      it.state &= ~UINT(MFS_CHECKED);
    }
  }
  return found;
}

BOOL WINAPI GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii) {
  if (!lpmii || !InfoSizeOk(lpmii->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hmenu)) return FALSE;
  HMENU holder = hmenu;
  const MenuItem* it = FindItem(&holder, item, fByPosition);
  if (!it) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  UINT mask = lpmii->fMask;
  bool textual = !(it->type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW));
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) lpmii->fType = it->type;
  // cch goes in as the buffer size and comes back as the bytes copied. With no buffer or a zero
  // size it comes back as the text's length, so a caller can ask first and then allocate one byte
  // more for the terminator.
  if (mask & MIIM_TYPE) {
    if (it->type & MFT_BITMAP) {
      lpmii->dwTypeData = reinterpret_cast<LPSTR>(it->bitmap);
      lpmii->cch = 0;
    } else if (textual) {
      if (lpmii->dwTypeData && lpmii->cch)
        lpmii->cch = CopyOut(it->text, lpmii->dwTypeData, lpmii->cch);
      else
        lpmii->cch = UINT(it->text.size());
    } else {
      lpmii->cch = 0;
    }
  }
  if (mask & MIIM_STRING) {
    if (lpmii->dwTypeData && lpmii->cch)
      lpmii->cch = CopyOut(it->text, lpmii->dwTypeData, lpmii->cch);
    else
      lpmii->cch = UINT(it->text.size());
  }
  if (mask & MIIM_STATE) lpmii->fState = it->state;
  if (mask & MIIM_ID) lpmii->wID = it->id;
  if (mask & MIIM_SUBMENU) lpmii->hSubMenu = it->sub;
  if (mask & MIIM_CHECKMARKS) {
    lpmii->hbmpChecked = it->checked;
    lpmii->hbmpUnchecked = it->unchecked;
  }
  if (mask & MIIM_DATA) lpmii->dwItemData = it->data;
  // A caller with the shorter structure has no such field, and the write would land beyond its
  // memory.
  if ((mask & MIIM_BITMAP) && lpmii->cbSize == sizeof(MENUITEMINFOA)) lpmii->hbmpItem = it->bitmap;
  return TRUE;
}

BOOL WINAPI SetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOA lpmii) {
  if (!lpmii || !InfoSizeOk(lpmii->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hmenu)) return FALSE;
  // Checked before the item is touched, so a bad handle changes nothing. A null hSubMenu is
  // accepted and turns a pop-up into a plain item.
  if ((lpmii->fMask & MIIM_SUBMENU) && lpmii->hSubMenu && !FindMenu(lpmii->hSubMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  HMENU holder = hmenu;
  MenuItem* it = FindItem(&holder, item, fByPositon);
  if (!it) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  ApplyInfo(*it, *lpmii);
  return TRUE;
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hMenu)) return UINT(-1);
  HMENU holder = hMenu;
  const MenuItem* it = FindItem(&holder, uId, uFlags & MF_BYPOSITION);
  if (!it) return UINT(-1);
  UINT bits = it->state | (it->type & ~UINT(MFT_RADIOCHECK));
  if (it->sub) {
    // A pop-up: its item count in the high byte, the flags in the low one.
    Menu* sub = FindMenu(it->sub);
    UINT count = sub ? UINT(sub->items.size()) : 0;
    // A pop-up with 3 items and no other flags gives 0x310: the count 3 above MF_POPUP, 0x10. The
    // mask keeps higher flag bits from mixing with the count.
    return (count << 8) | ((bits | MF_POPUP) & 0xFF);
  }
  return bits;
}

// Null can mean a bad handle, a position out of range or an item without a sub-menu; nothing here
// sets an error to tell them apart.
HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  Menu* m = FindMenu(hMenu);
  if (!m || nPos < 0 || size_t(nPos) >= m->items.size()) return nullptr;
  return m->items[size_t(nPos)].sub;
}

int WINAPI GetMenuItemCount(HMENU hMenu) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  Menu* m = CheckMenu(hMenu);
  return m ? int(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  Menu* m = FindMenu(hMenu);
  if (!m || nPos < 0 || size_t(nPos) >= m->items.size()) return UINT(-1);
  const MenuItem& it = m->items[size_t(nPos)];
  // A pop-up answers -1, like a bad position, even though its stored id can be found by command.
  return it.sub ? UINT(-1) : it.id;
}

int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hMenu)) return 0;
  HMENU holder = hMenu;
  const MenuItem* it = FindItem(&holder, uIDItem, flags & MF_BYPOSITION);
  if (!it) return 0;
  // Without a buffer the caller gets the text's length, terminator not counted.
  if (!lpString || cchMax <= 0) return int(it->text.size());
  return CopyText(it->text, lpString, size_t(cchMax));
}

BOOL WINAPI SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked,
                               HBITMAP hBitmapChecked) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hMenu)) return FALSE;
  HMENU holder = hMenu;
  MenuItem* it = FindItem(&holder, uPosition, uFlags & MF_BYPOSITION);
  if (!it) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  it->unchecked = hBitmapUnchecked;
  it->checked = hBitmapChecked;
  return TRUE;
}

LONG WINAPI GetMenuCheckMarkDimensions(void) {
  // Width in the low word, height in the high one: 15 by 15 gives 0x000F000F.
  return LONG(MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)));
}

BOOL WINAPI SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  Menu* m = CheckMenu(hMenu);
  if (!m) return FALSE;
  // Only this menu's own items; -1 clears the default.
  int target = -1;
  if (uItem != UINT(-1)) {
    for (size_t i = 0; i < m->items.size() && target < 0; ++i)
      if (fByPos ? i == uItem : m->items[i].id == uItem) target = int(i);
    // The target is settled before any flag changes, so a failed call keeps the old default.
    if (target < 0) {
      SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
      return FALSE;
    }
  }
  // Setting one flag and clearing the rest leaves at most one default in the menu. When target is
  // -1 no index matches and all flags are cleared.
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (int(i) == target)
      m->items[i].state |= MFS_DEFAULT;
    else
      m->items[i].state &= ~UINT(MFS_DEFAULT);
  }
  return TRUE;
}

// With GMDI_GOINTOPOPUPS the search follows defaults down into pop-ups, and a returned position
// then counts within the menu where it ended, not within hMenu. A menu whose default leads back to
// itself runs into the limit of 32 rounds and gives -1.
UINT WINAPI GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags) {
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  HMENU h = hMenu;
  if (!CheckMenu(h)) return UINT(-1);
  for (int depth = 0; depth < 32; ++depth) {
    Menu* m = FindMenu(h);
    if (!m) return UINT(-1);
    int found = -1;
    for (size_t i = 0; i < m->items.size(); ++i)
      if (m->items[i].state & MFS_DEFAULT) found = int(i);
    if (found < 0) return UINT(-1);
    const MenuItem& it = m->items[size_t(found)];
    if (it.Disabled() && !(gmdiFlags & GMDI_USEDISABLED)) return UINT(-1);
    UINT answer = fByPos ? UINT(found) : it.id;
    if (!(it.sub && (gmdiFlags & GMDI_GOINTOPOPUPS))) return answer;
    // The pop-up's own default wins when it has one.
    Menu* sub = FindMenu(it.sub);
    bool subHas = false;
    if (sub)
      for (const MenuItem& s : sub->items) subHas |= (s.state & MFS_DEFAULT) != 0;
    if (!subHas) return answer;
    h = it.sub;
  }
  return UINT(-1);
}

// Fills in the fields named by fMask and leaves the others as the caller had them.
BOOL WINAPI GetMenuInfo(HMENU hMenu, LPMENUINFO lpmi) {
  if (!lpmi || lpmi->cbSize != sizeof(MENUINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  Menu* m = CheckMenu(hMenu);
  if (!m) return FALSE;
  if (lpmi->fMask & MIM_STYLE) lpmi->dwStyle = m->style;
  if (lpmi->fMask & MIM_MAXHEIGHT) lpmi->cyMax = m->cyMax;
  if (lpmi->fMask & MIM_BACKGROUND) lpmi->hbrBack = m->background;
  if (lpmi->fMask & MIM_HELPID) lpmi->dwContextHelpID = m->helpId;
  if (lpmi->fMask & MIM_MENUDATA) lpmi->dwMenuData = m->menuData;
  return TRUE;
}

namespace {
// The same mask goes down with each call, so MIM_APPLYTOSUBMENUS reaches the whole tree, and the
// depth limit ends the walk when a menu holds itself. A sub-menu handle that no longer exists is
// passed over. The caller must hold MenuLock.
void ApplyMenuInfo(HMENU h, const MENUINFO& mi, int depth) {
  Menu* m = FindMenu(h);
  if (!m || depth > 32) return;
  if (mi.fMask & MIM_STYLE) m->style = mi.dwStyle;
  if (mi.fMask & MIM_MAXHEIGHT) m->cyMax = mi.cyMax;
  if (mi.fMask & MIM_BACKGROUND) m->background = mi.hbrBack;
  if (mi.fMask & MIM_HELPID) m->helpId = mi.dwContextHelpID;
  if (mi.fMask & MIM_MENUDATA) m->menuData = mi.dwMenuData;
  if (mi.fMask & MIM_APPLYTOSUBMENUS)
    for (const MenuItem& it : std::vector<MenuItem>(m->items))
      if (it.sub) ApplyMenuInfo(it.sub, mi, depth + 1);
}
}  // namespace

BOOL WINAPI SetMenuInfo(HMENU hMenu, LPCMENUINFO lpmi) {
  if (!lpmi || lpmi->cbSize != sizeof(MENUINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::recursive_mutex> lock(MenuLock());
  if (!CheckMenu(hMenu)) return FALSE;
  ApplyMenuInfo(hMenu, *lpmi, 0);
  return TRUE;
}
