#pragma once
// The bookmark menus: folder buttons of the bookmark bar (CBMCtrlPopup) and
// folders inside their menus (CBMSubFolderPopup) fill their menus from the
// bookmark document only when they open. Every entry shown gets a command
// number from 25360 to 25510, taken from one program-wide counter; the main
// frame maps the number back to the entry's element (its menu map) and opens
// the item when the command arrives.
#include <XTPCommandBar.h>
#include <XTPCommandBars.h>
#include <XTPControlButton.h>
#include <XTPControlPopup.h>
#include <XTPControls.h>
#include <XTPPopupBar.h>

#include <map>

#include "BookmarkStore.h"

enum {
  kFirstBookmarkId = 25360,
  kLastBookmarkId = 25510,
  kBookmarkItemIcon = 25357,
  kBookmarkFolderIcon = 25358,
};

// The next free command number (initially 25360).
extern int g_nNextBookmarkId;

struct BookmarkMapEntry {
  int nId = 0;
  int nKind = 0;  // 0 item, 1 folder
  CBookmarkElement element;
};
using BookmarkMap = std::map<UINT, BookmarkMapEntry>;

// What the menus need of the main frame, which implements it: its two maps and
// a layout pass at idle time. The menus find it by walking from their bar up
// the window parents.
class IBookmarkMenuHost {
 public:
  virtual ~IBookmarkMenuHost() = default;
  virtual BookmarkMap& GetBookmarkBarMap() = 0;
  virtual BookmarkMap& GetBookmarkMenuMap() = 0;
  virtual void DelayRecalcLayout() = 0;
};

// The main frame above the bar (or the command bars' site); NULL when none.
IBookmarkMenuHost* FindBookmarkMenuHost(CXTPCommandBar* pBar, CXTPCommandBars* pCommandBars);

// Adds one control for a FOLDER or ITEM element (any other adds nothing).
BOOL AddBookmarkNodeControl(CXTPControls* pControls, CXTPCommandBars* pCommandBars, const CBookmarkElement& element);

// A caption longer than 16 bytes keeps whole characters up to at least 16 bytes, then "...".
CString ShortenBookmarkCaption(LPCSTR lpszText);

class CBMCtrlPopupBase : public CXTPControlPopup {
  DECLARE_DYNCREATE(CBMCtrlPopupBase)
};

// A folder button of the bookmark bar (made with control type 4).
class CBMCtrlPopup : public CBMCtrlPopupBase {
  DECLARE_DYNCREATE(CBMCtrlPopup)

 public:
  CBMCtrlPopup() { SetControlType(xtpControlSplitButtonPopup); }
  ~CBMCtrlPopup() override;
  BOOL OnSetPopup(BOOL bPopup) override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  void OnMouseHover() override;
  CXTPControl* Clone(BOOL bRecursive = FALSE) override;
};

// A folder inside a bookmark menu (control type 2).
class CBMSubFolderPopup : public CBMCtrlPopupBase {
  DECLARE_DYNCREATE(CBMSubFolderPopup)

 public:
  CBMSubFolderPopup();
  ~CBMSubFolderPopup() override;
  BOOL OnSetPopup(BOOL bPopup) override;
  CXTPControl* Clone(BOOL bRecursive = FALSE) override;

  int m_nFirstFreeId;
};
