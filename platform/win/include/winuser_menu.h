/*
 * Defines the flags, records and calls with which menus are built, changed, shown and queried. A
 * menu is assembled item by item or loaded from a template, then either attached to a window with
 * SetMenu or run with TrackPopupMenu. Items are addressed by command id or by position, and the
 * flag or BOOL passed along decides which. The older calls pack type and state into one MF_ word,
 * while MENUITEMINFOA keeps them apart and uses fMask to say which fields count.
 */
#pragma once
// Menus: menu objects, resource templates, pop-up tracking and the menu bars of top-level
// windows. Texts are CP950 with "&" mnemonics and "\t" before the accelerator text.
#include "windef.h"
#include "winuser_msg.h"

// Flags of AppendMenu/InsertMenu/ModifyMenu and of GetMenuState's answer.
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
// Zero, like MF_ENABLED, MF_UNCHECKED and MF_STRING: these name a default and cannot be tested
// with &. Check that the opposite bit is clear instead.
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
// Several bits have more than one meaning, fixed by the call or field they appear in: 0x200 is
// also MF_DELETE and MFT_RADIOCHECK, 0x100 is both MF_APPEND and MF_OWNERDRAW, and 0x80 is
// MF_CHANGE, MF_HILITE or MF_END.
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
#define MF_END 0x00000080L  // last item of a level in a menu template

#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY

// Both older bits together, MF_GRAYED | MF_DISABLED = 1 | 2 = 3, so a state holding just MF_GRAYED
// is not equal to it.
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
// The older way to ask for type and content at once; it is not combined with MIIM_STRING,
// MIIM_BITMAP or MIIM_FTYPE, which split the same job.
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

// The HBMMENU_ values are small numbers cast to handles. They have a meaning in hbmpItem but are
// not bitmaps, so they must not be selected into a DC or deleted.
#define HBMMENU_CALLBACK ((HBITMAP)-1)
#define HBMMENU_SYSTEM ((HBITMAP)1)
#define HBMMENU_MBAR_RESTORE ((HBITMAP)2)
#define HBMMENU_MBAR_MINIMIZE ((HBITMAP)3)
#define HBMMENU_MBAR_CLOSE ((HBITMAP)5)
#define HBMMENU_MBAR_CLOSE_D ((HBITMAP)6)
#define HBMMENU_MBAR_MINIMIZE_D ((HBITMAP)7)
#define HBMMENU_POPUP_CLOSE ((HBITMAP)8)
#define HBMMENU_POPUP_RESTORE ((HBITMAP)9)
#define HBMMENU_POPUP_MAXIMIZE ((HBITMAP)10)
#define HBMMENU_POPUP_MINIMIZE ((HBITMAP)11)

// The caller sets cbSize and fMask first. When text is read, cch goes in as the buffer size and
// comes back as the length without the terminator. A first call with dwTypeData null yields the
// length: for "Open" cch is 4, so the second call needs a buffer of 5 and cch = 5.
typedef struct tagMENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;
  UINT cch;
  HBITMAP hbmpItem;
} MENUITEMINFOA, *LPMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;
typedef MENUITEMINFOA MENUITEMINFO;
typedef LPMENUITEMINFOA LPMENUITEMINFO;
typedef LPCMENUITEMINFOA LPCMENUITEMINFO;

#define MIM_MAXHEIGHT 0x00000001
#define MIM_BACKGROUND 0x00000002
#define MIM_HELPID 0x00000004
#define MIM_MENUDATA 0x00000008
#define MIM_STYLE 0x00000010
// Makes SetMenuInfo carry the change down into the submenus as well.
#define MIM_APPLYTOSUBMENUS 0x80000000L

#define MNS_NOCHECK 0x80000000L
#define MNS_MODELESS 0x40000000L
#define MNS_DRAGDROP 0x20000000L
#define MNS_AUTODISMISS 0x10000000L
// Choices then arrive as WM_MENUCOMMAND with a position and menu handle instead of WM_COMMAND with
// an id.
#define MNS_NOTIFYBYPOS 0x08000000L
#define MNS_CHECKORBMP 0x04000000L

typedef struct tagMENUINFO {
  DWORD cbSize;
  DWORD fMask;
  DWORD dwStyle;
  UINT cyMax;
  HBRUSH hbrBack;
  DWORD dwContextHelpID;
  ULONG_PTR dwMenuData;
} MENUINFO, *LPMENUINFO;
typedef const MENUINFO* LPCMENUINFO;

#define GMDI_USEDISABLED 0x0001L
#define GMDI_GOINTOPOPUPS 0x0002L

// WM_MENUCHAR answers (high word).
#define MNC_IGNORE 0
#define MNC_CLOSE 1
// The low word carries the item's position for this answer and MNC_SELECT: executing item 4 is
// 0x00020004.
#define MNC_EXECUTE 2
#define MNC_SELECT 3

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
// Changes the meaning of TrackPopupMenu's result from success to the chosen command id, with 0 for
// no choice. An item with id 0 therefore cannot be told from a cancelled menu.
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L
#define TPM_HORPOSANIMATION 0x0400L
#define TPM_HORNEGANIMATION 0x0800L
#define TPM_VERPOSANIMATION 0x1000L
#define TPM_VERNEGANIMATION 0x2000L
#define TPM_NOANIMATION 0x4000L
#define TPM_LAYOUTRTL 0x8000L
#define TPM_WORKAREA 0x10000L

typedef struct tagTPMPARAMS {
  UINT cbSize;
  RECT rcExclude;  // screen rectangle the menu must not cover
} TPMPARAMS, *LPTPMPARAMS;

#define OBJID_WINDOW ((LONG)0x00000000)
#define OBJID_SYSMENU ((LONG)0xFFFFFFFF)
#define OBJID_MENU ((LONG)0xFFFFFFFD)
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)

typedef struct tagMENUBARINFO {
  DWORD cbSize;
  RECT rcBar;
  HMENU hMenu;
  HWND hwndMenu;
  // A one-bit field of a signed type holds 0 or -1, so test it for non-zero instead of comparing
  // it with TRUE.
  BOOL fBarFocused : 1;
  BOOL fFocused : 1;
} MENUBARINFO, *PMENUBARINFO, *LPMENUBARINFO;

// Resource layouts. MENU: the header, then items {WORD flags; WORD id (absent for
// MF_POPUP); UTF-16 text, zero-terminated}; a pop-up's items follow it and MF_END closes a
// level. MENUEX: version 1 header, then DWORD-aligned items {DWORD type, state, id; WORD
// flags (0x01 pop-up, 0x80 last); UTF-16 text; pop-ups add a DWORD help id}.
typedef struct {
  WORD versionNumber;  // 0 for MENU, 1 for MENUEX
  WORD offset;         // bytes from the end of this header to the first item
} MENUITEMTEMPLATEHEADER, *PMENUITEMTEMPLATEHEADER;
// Describes an ordinary item only: for a pop-up the text begins where mtID stands. mtString is the
// start of a variable-length text, so sizeof cannot step to the next item. An item with the text
// "AB" takes 2 + 2 + 3 * 2 = 10 bytes.
typedef struct {
  WORD mtOption;
  WORD mtID;
  WORD mtString[1];  // UTF-16 units (WCHAR is 32 bits here)
} MENUITEMTEMPLATE, *PMENUITEMTEMPLATE;
typedef void MENUTEMPLATEA;
typedef void* LPMENUTEMPLATEA;
typedef LPMENUTEMPLATEA LPMENUTEMPLATE;

// Objects.
HMENU WINAPI CreateMenu(void);
HMENU WINAPI CreatePopupMenu(void);
// Destroys submenus along with the menu. A menu attached to a window goes with that window, so it
// needs this call only once it is detached.
BOOL WINAPI DestroyMenu(HMENU hMenu);
BOOL WINAPI IsMenu(HMENU hMenu);
HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
HMENU WINAPI LoadMenuIndirectA(const MENUTEMPLATEA* lpMenuTemplate);
// uIDNewItem is the command id, or the submenu's handle when MF_POPUP is set, hence its
// pointer-sized type.
BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL WINAPI InsertMenuItemA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi);
BOOL WINAPI ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// Takes the item out but leaves its submenu alive for the caller to reuse or destroy; DeleteMenu
// destroys the submenu too.
BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// Despite the BOOL type, the result is the item's previous state, or -1 if there is no such item.
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL WINAPI CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
BOOL WINAPI HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite);
BOOL WINAPI GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii);
BOOL WINAPI SetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOA lpmii);
// For a pop-up the low byte holds the flags and the next byte the item count: 0x0510 is MF_POPUP
// with 5 items. A missing item gives -1, which has the flag bits set, so check for it first.
UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos);
int WINAPI GetMenuItemCount(HMENU hMenu);
// A pop-up item has no command id and gives -1.
UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos);
int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
// The menu does not take over the bitmaps; the caller keeps them alive while in use and deletes
// them afterwards.
BOOL WINAPI SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked,
                               HBITMAP hBitmapChecked);
LONG WINAPI GetMenuCheckMarkDimensions(void);
BOOL WINAPI SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
UINT WINAPI GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
BOOL WINAPI GetMenuInfo(HMENU, LPMENUINFO);
BOOL WINAPI SetMenuInfo(HMENU, LPCMENUINFO);

// Tracking.
BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
// Runs a modal loop and returns when the menu closes. The TPMPARAMS pointer may be null if no area
// has to stay uncovered.
BOOL WINAPI TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm);
BOOL WINAPI EndMenu(void);

// Menu bars and the system menu.
HMENU WINAPI GetMenu(HWND hWnd);
// The menu replaced here is not destroyed, so the caller must keep or destroy it. A null menu
// removes the bar.
BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu);
// Needed after changing the items of a bar already on screen, since the item calls do not redraw
// it.
BOOL WINAPI DrawMenuBar(HWND hWnd);
BOOL WINAPI GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
int WINAPI MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen);
BOOL WINAPI GetMenuBarInfo(HWND hwnd, LONG idObject, LONG idItem, PMENUBARINFO pmbi);
HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL bRevert);

#define LoadMenu LoadMenuA
#define LoadMenuIndirect LoadMenuIndirectA
#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define InsertMenuItem InsertMenuItemA
#define ModifyMenu ModifyMenuA
#define GetMenuItemInfo GetMenuItemInfoA
#define SetMenuItemInfo SetMenuItemInfoA
#define GetMenuString GetMenuStringA
