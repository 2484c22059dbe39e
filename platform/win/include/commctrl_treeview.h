/*
 * Describes items, messages and notifications of the tree, and wraps the common messages in
 * TreeView_ macros that go through SendMessageA and, in nearly all cases, zwin_cc_result. An item
 * is known by an opaque HTREEITEM, obtained from an insert, a walk with TVM_GETNEXTITEM or a hit
 * test, and handed back in later calls. Item data moves in TVITEM structures whose mask tells
 * which members take part. The control reports to its parent through TVN_ codes, and may ask there
 * for text, images or child counts that were left as callbacks.
 */
#pragma once
// The tree view (SysTreeView32): a hierarchy of items with buttons, lines, images, check
// boxes, label editing and custom draw.
#include <cstring>

#include "windows.h"
#include "commctrl_base.h"
#include "commctrl_imagelist.h"

#ifndef ZWIN_CC_RESULT_DEFINED
#define ZWIN_CC_RESULT_DEFINED
// The message wrappers return through this so that a wrapper used as a statement does not
// leave a discarded cast behind.
template <class T>
inline T zwin_cc_result(LRESULT r) {
  // The C-style cast serves both kinds of result: it turns the integer into a handle such as
  // HTREEITEM or HWND, which static_cast would refuse, and narrows it to BOOL or UINT.
  return (T)r;
}
#endif

#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_RTLREADING 0x0040
#define TVS_NOTOOLTIPS 0x0080
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000
#define TVS_NONEVENHEIGHT 0x4000
#define TVS_NOHSCROLL 0x8000

// Left incomplete, so the compiler tells item handles from other pointers but lets no caller look
// inside one.
struct _TREEITEM;
typedef struct _TREEITEM* HTREEITEM;

// TVIF_ bits go in the mask of an item structure. A member whose bit is clear is ignored on a set
// and not filled on a get.
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIF_INTEGRAL 0x0080
#define TVIF_STATEEX 0x0100
#define TVIF_EXPANDEDIMAGE 0x0200
#define TVIF_DI_SETITEM 0x1000

#define TVIS_FOCUSED 0x0001
#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_EXPANDPARTIAL 0x0080
#define TVIS_OVERLAYMASK 0x0F00
// Bits 12 to 15 hold a one-based state image index, so image 2 is stored as 0x2000 and 0 means no
// image. TVIS_USERMASK covers the same bits, so user state and check boxes cannot be kept apart.
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

// Stored in cChildren, this makes the control ask the parent through TVN_GETDISPINFO whether the
// item has children, which suits trees filled on demand.
#define I_CHILDRENCALLBACK (-1)
#ifndef LPSTR_TEXTCALLBACKA
// A marker, not an address: code that receives pszText must compare with it before reading any
// characters.
#define LPSTR_TEXTCALLBACKA ((LPSTR)-1L)
#define LPSTR_TEXTCALLBACKW ((LPWSTR)-1L)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA
#endif
#ifndef I_IMAGECALLBACK
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#endif

typedef struct tagTVITEMA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  // Limits a state change to the bits set here. To turn bold off, put TVIS_BOLD in stateMask and
  // leave it clear in state; the other bits keep their values.
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEMA, *LPTVITEMA;
typedef struct tagTVITEMW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEMW, *LPTVITEMW;
// Repeats the members of TVITEMA in the same order up to lParam, so the two can share a union. The
// members after it are used only when their own mask bits, such as TVIF_INTEGRAL, are set.
typedef struct tagTVITEMEXA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
  int iIntegral;
  UINT uStateEx;
  HWND hwnd;
  int iExpandedImage;
  int iReserved;
} TVITEMEXA, *LPTVITEMEXA;
typedef TVITEMA TVITEM;
typedef LPTVITEMA LPTVITEM;
typedef TVITEMA TV_ITEM;
typedef TVITEMEXA TVITEMEX;

// These four are reserved values, never real items. The negative int is sign-extended by the cast,
// so on a 64-bit build TVI_ROOT is 0xFFFFFFFFFFFF0000 and TVI_FIRST is one above it.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

typedef struct tagTVINSERTSTRUCTA {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  union {
    TVITEMEXA itemex;
    TVITEMA item;
  };
} TVINSERTSTRUCTA, *LPTVINSERTSTRUCTA;
typedef TVINSERTSTRUCTA TVINSERTSTRUCT;
typedef LPTVINSERTSTRUCTA LPTVINSERTSTRUCT;
typedef TVINSERTSTRUCTA TV_INSERTSTRUCT;

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Equals TVE_COLLAPSE and TVE_EXPAND together, so mask with TVE_ACTIONMASK and compare the whole
// value; testing the TVE_EXPAND bit alone would also match a toggle.
#define TVE_TOGGLE 0x0003
#define TVE_EXPANDPARTIAL 0x4000
// Works only together with TVE_COLLAPSE, as 0x8001. It removes the child items as well as hiding
// them, so their handles must not be used afterwards.
#define TVE_COLLAPSERESET 0x8000
#define TVE_ACTIONMASK 0x0003

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A
#define TVGN_NEXTSELECTED 0x000B
// A flag to combine with TVGN_CARET in TVM_SELECTITEM, not a relation to walk by.
#define TVSI_NOSINGLEEXPAND 0x8000

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
// The value is 0x0046. Indent, button and the space to the right are left out, so a click on the
// expand button does not count as a click on the item.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

typedef struct tagTVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
} TVHITTESTINFO, *LPTVHITTESTINFO;
typedef TVHITTESTINFO TV_HITTESTINFO;

// Receives the lParam values of two sibling items, not their handles, plus the lParam of TVSORTCB.
// A negative result puts the first item before the second.
typedef int(CALLBACK* PFNTVCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
typedef struct tagTVSORTCB {
  HTREEITEM hParent;
  PFNTVCOMPARE lpfnCompare;
  LPARAM lParam;
} TVSORTCB, *LPTVSORTCB;
typedef TVSORTCB TV_SORTCB;

#define TVM_FIRST 0x1100
#define TVM_INSERTITEMA (TVM_FIRST + 0)
#define TVM_DELETEITEM (TVM_FIRST + 1)
#define TVM_EXPAND (TVM_FIRST + 2)
#define TVM_GETITEMRECT (TVM_FIRST + 4)
#define TVM_GETCOUNT (TVM_FIRST + 5)
#define TVM_GETINDENT (TVM_FIRST + 6)
#define TVM_SETINDENT (TVM_FIRST + 7)
#define TVM_GETIMAGELIST (TVM_FIRST + 8)
#define TVM_SETIMAGELIST (TVM_FIRST + 9)
#define TVM_GETNEXTITEM (TVM_FIRST + 10)
#define TVM_SELECTITEM (TVM_FIRST + 11)
#define TVM_GETITEMA (TVM_FIRST + 12)
#define TVM_SETITEMA (TVM_FIRST + 13)
#define TVM_EDITLABELA (TVM_FIRST + 14)
#define TVM_GETEDITCONTROL (TVM_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TVM_FIRST + 16)
#define TVM_HITTEST (TVM_FIRST + 17)
#define TVM_CREATEDRAGIMAGE (TVM_FIRST + 18)
#define TVM_SORTCHILDREN (TVM_FIRST + 19)
#define TVM_ENSUREVISIBLE (TVM_FIRST + 20)
#define TVM_SORTCHILDRENCB (TVM_FIRST + 21)
#define TVM_ENDEDITLABELNOW (TVM_FIRST + 22)
#define TVM_GETISEARCHSTRINGA (TVM_FIRST + 23)
#define TVM_SETTOOLTIPS (TVM_FIRST + 24)
#define TVM_GETTOOLTIPS (TVM_FIRST + 25)
#define TVM_SETINSERTMARK (TVM_FIRST + 26)
#define TVM_SETITEMHEIGHT (TVM_FIRST + 27)
#define TVM_GETITEMHEIGHT (TVM_FIRST + 28)
#define TVM_SETBKCOLOR (TVM_FIRST + 29)
#define TVM_SETTEXTCOLOR (TVM_FIRST + 30)
#define TVM_GETBKCOLOR (TVM_FIRST + 31)
#define TVM_GETTEXTCOLOR (TVM_FIRST + 32)
#define TVM_SETSCROLLTIME (TVM_FIRST + 33)
#define TVM_GETSCROLLTIME (TVM_FIRST + 34)
#define TVM_SETINSERTMARKCOLOR (TVM_FIRST + 37)
#define TVM_GETINSERTMARKCOLOR (TVM_FIRST + 38)
#define TVM_GETITEMSTATE (TVM_FIRST + 39)
#define TVM_SETLINECOLOR (TVM_FIRST + 40)
#define TVM_GETLINECOLOR (TVM_FIRST + 41)
#define TVM_INSERTITEMW (TVM_FIRST + 50)
#define TVM_GETITEMW (TVM_FIRST + 62)
#define TVM_SETITEMW (TVM_FIRST + 63)
#define TVM_GETISEARCHSTRINGW (TVM_FIRST + 64)
#define TVM_EDITLABELW (TVM_FIRST + 65)
#define TVM_INSERTITEM TVM_INSERTITEMA
#define TVM_GETITEM TVM_GETITEMA
#define TVM_SETITEM TVM_SETITEMA
#define TVM_EDITLABEL TVM_EDITLABELA

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

typedef struct tagNMTREEVIEWA {
  NMHDR hdr;
  // Its meaning depends on the code: a TVC_ cause for selection changes, a TVE_ action for
  // expanding.
  UINT action;
  TVITEMA itemOld;
  TVITEMA itemNew;
  POINT ptDrag;
} NMTREEVIEWA, *LPNMTREEVIEWA;
typedef struct tagNMTREEVIEWW {
  NMHDR hdr;
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
} NMTREEVIEWW, *LPNMTREEVIEWW;
typedef NMTREEVIEWA NMTREEVIEW;
typedef LPNMTREEVIEWA LPNMTREEVIEW;
typedef NMTREEVIEWA NM_TREEVIEW;

typedef struct tagTVDISPINFOA {
  NMHDR hdr;
  TVITEMA item;
} NMTVDISPINFOA, *LPNMTVDISPINFOA;
typedef struct tagTVDISPINFOW {
  NMHDR hdr;
  TVITEMW item;
} NMTVDISPINFOW, *LPNMTVDISPINFOW;
typedef NMTVDISPINFOA NMTVDISPINFO;
typedef LPNMTVDISPINFOA LPNMTVDISPINFO;
typedef NMTVDISPINFOA TV_DISPINFO;

#pragma pack(push, 1)
// Packed, so flags follows the two-byte wVKey with no gap; natural alignment would place it
// elsewhere and misread the notification.
typedef struct tagTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
} NMTVKEYDOWN, *LPNMTVKEYDOWN;
#pragma pack(pop)
typedef NMTVKEYDOWN TV_KEYDOWN;

typedef struct tagNMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iLevel;
} NMTVCUSTOMDRAW, *LPNMTVCUSTOMDRAW;

typedef struct tagNMTVGETINFOTIPA {
  NMHDR hdr;
  LPSTR pszText;
  int cchTextMax;
  HTREEITEM hItem;
  LPARAM lParam;
} NMTVGETINFOTIPA, *LPNMTVGETINFOTIPA;
typedef NMTVGETINFOTIPA NMTVGETINFOTIP;

// The ANSI and wide forms are different codes, and a handler for one does not see the other.
// Except for the info tip pair, the wide code lies 49 further down: 2 and 51 for TVN_SELCHANGED.
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_GETDISPINFOA (TVN_FIRST - 3)
#define TVN_SETDISPINFOA (TVN_FIRST - 4)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_BEGINDRAGA (TVN_FIRST - 7)
#define TVN_BEGINRDRAGA (TVN_FIRST - 8)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_BEGINLABELEDITA (TVN_FIRST - 10)
#define TVN_ENDLABELEDITA (TVN_FIRST - 11)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_GETINFOTIPA (TVN_FIRST - 13)
#define TVN_GETINFOTIPW (TVN_FIRST - 14)
#define TVN_SINGLEEXPAND (TVN_FIRST - 15)
#define TVN_SELCHANGINGW (TVN_FIRST - 50)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_GETDISPINFOW (TVN_FIRST - 52)
#define TVN_SETDISPINFOW (TVN_FIRST - 53)
#define TVN_ITEMEXPANDINGW (TVN_FIRST - 54)
#define TVN_ITEMEXPANDEDW (TVN_FIRST - 55)
#define TVN_BEGINDRAGW (TVN_FIRST - 56)
#define TVN_BEGINRDRAGW (TVN_FIRST - 57)
#define TVN_DELETEITEMW (TVN_FIRST - 58)
#define TVN_BEGINLABELEDITW (TVN_FIRST - 59)
#define TVN_ENDLABELEDITW (TVN_FIRST - 60)
#define TVN_SELCHANGING TVN_SELCHANGINGA
#define TVN_SELCHANGED TVN_SELCHANGEDA
#define TVN_GETDISPINFO TVN_GETDISPINFOA
#define TVN_SETDISPINFO TVN_SETDISPINFOA
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGA
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDA
#define TVN_BEGINDRAG TVN_BEGINDRAGA
#define TVN_BEGINRDRAG TVN_BEGINRDRAGA
#define TVN_DELETEITEM TVN_DELETEITEMA
#define TVN_BEGINLABELEDIT TVN_BEGINLABELEDITA
#define TVN_ENDLABELEDIT TVN_ENDLABELEDITA
#define TVN_GETINFOTIP TVN_GETINFOTIPA

#define TreeView_InsertItem(h, lpis) zwin_cc_result<HTREEITEM>(SendMessageA((h), TVM_INSERTITEMA, 0, (LPARAM)(LPTVINSERTSTRUCTA)(lpis)))
#define TreeView_DeleteItem(h, hitem) zwin_cc_result<BOOL>(SendMessageA((h), TVM_DELETEITEM, 0, (LPARAM)(HTREEITEM)(hitem)))
// Deleting TVI_ROOT stands for deleting every item, so no separate message is needed.
#define TreeView_DeleteAllItems(h) zwin_cc_result<BOOL>(SendMessageA((h), TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT))
#define TreeView_Expand(h, hitem, code) zwin_cc_result<BOOL>(SendMessageA((h), TVM_EXPAND, (WPARAM)(code), (LPARAM)(HTREEITEM)(hitem)))
#define TreeView_GetNextItem(h, hitem, code) zwin_cc_result<HTREEITEM>(SendMessageA((h), TVM_GETNEXTITEM, (WPARAM)(code), (LPARAM)(HTREEITEM)(hitem)))
#define TreeView_GetChild(h, hitem) TreeView_GetNextItem(h, hitem, TVGN_CHILD)
#define TreeView_GetNextSibling(h, hitem) TreeView_GetNextItem(h, hitem, TVGN_NEXT)
#define TreeView_GetPrevSibling(h, hitem) TreeView_GetNextItem(h, hitem, TVGN_PREVIOUS)
#define TreeView_GetParent(h, hitem) TreeView_GetNextItem(h, hitem, TVGN_PARENT)
#define TreeView_GetSelection(h) TreeView_GetNextItem(h, NULL, TVGN_CARET)
#define TreeView_GetRoot(h) TreeView_GetNextItem(h, NULL, TVGN_ROOT)
#define TreeView_Select(h, hitem, code) zwin_cc_result<BOOL>(SendMessageA((h), TVM_SELECTITEM, (WPARAM)(code), (LPARAM)(HTREEITEM)(hitem)))
#define TreeView_SelectItem(h, hitem) TreeView_Select(h, hitem, TVGN_CARET)
#define TreeView_GetItem(h, pitem) zwin_cc_result<BOOL>(SendMessageA((h), TVM_GETITEMA, 0, (LPARAM)(TVITEMA*)(pitem)))
#define TreeView_SetItem(h, pitem) zwin_cc_result<BOOL>(SendMessageA((h), TVM_SETITEMA, 0, (LPARAM)(const TVITEMA*)(pitem)))
#define TreeView_GetCount(h) zwin_cc_result<UINT>(SendMessageA((h), TVM_GETCOUNT, 0, 0))
// The item travels in WPARAM here and the mask in LPARAM, unlike the other item messages, which
// carry the item in LPARAM.
#define TreeView_GetItemState(h, hti, mask) zwin_cc_result<UINT>(SendMessageA((h), TVM_GETITEMSTATE, (WPARAM)(hti), (LPARAM)(mask)))
// Shifts the state image index down and makes it zero-based: 0x1000 gives 0 (unchecked) and 0x2000
// gives 1 (checked). An item without a state image gives 0 - 1, which wraps to 0xFFFFFFFF in UINT,
// so compare with 1 instead of testing for nonzero.
#define TreeView_GetCheckState(h, hti) \
  ((((UINT)(SendMessageA((h), TVM_GETITEMSTATE, (WPARAM)(hti), TVIS_STATEIMAGEMASK))) >> 12) - 1)
#define TreeView_EditLabel(h, hitem) zwin_cc_result<HWND>(SendMessageA((h), TVM_EDITLABELA, 0, (LPARAM)(HTREEITEM)(hitem)))
#define TreeView_GetEditControl(h) zwin_cc_result<HWND>(SendMessageA((h), TVM_GETEDITCONTROL, 0, 0))
#define TreeView_EndEditLabelNow(h, cancel) zwin_cc_result<BOOL>(SendMessageA((h), TVM_ENDEDITLABELNOW, (WPARAM)(cancel), 0))
#define TreeView_HitTest(h, lpht) zwin_cc_result<HTREEITEM>(SendMessageA((h), TVM_HITTEST, 0, (LPARAM)(LPTVHITTESTINFO)(lpht)))
#define TreeView_EnsureVisible(h, hitem) zwin_cc_result<BOOL>(SendMessageA((h), TVM_ENSUREVISIBLE, 0, (LPARAM)(HTREEITEM)(hitem)))
#define TreeView_SetImageList(h, himl, iImage) zwin_cc_result<HIMAGELIST>(SendMessageA((h), TVM_SETIMAGELIST, (WPARAM)(iImage), (LPARAM)(HIMAGELIST)(himl)))
// The item goes into the rectangle's first bytes, copied (a RECT is no HTREEITEM).
inline RECT* zwin_tv_item_in_rect(RECT* prc, HTREEITEM item) {
  // memcpy avoids writing through a cast pointer, which would break the aliasing rules and might
  // be misaligned. With 8-byte handles it overwrites left and top. A null prc is passed on
  // unchanged.
  if (prc) std::memcpy(prc, &item, sizeof item);
  return prc;
}
// The same memory carries the item in and the rectangle out, so prc is meaningful only after a
// TRUE result. A nonzero code asks for the text's rectangle, zero for the whole line.
#define TreeView_GetItemRect(h, hitem, prc, code) \
  zwin_cc_result<BOOL>(SendMessageA((h), TVM_GETITEMRECT, (WPARAM)(code), (LPARAM)zwin_tv_item_in_rect((RECT*)(prc), (hitem))))
