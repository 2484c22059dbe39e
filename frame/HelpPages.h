#pragma once
// The pages of the help pane's tabs: each fills the one tree of the pane and
// answers its notifications. Kinds: 0 list ids, 1 symbol lists and groups,
// 2 the indicator catalogue, 3 the favourite page files, 4 the help menu a
// web page supplies as XML.
#include <afxcmn.h>
#include <afxwin.h>

#include <functional>
#include <map>
#include <vector>

#include "HelpPaneDlg.h"
#include "HookMembers.h"
#include "ListID.h"
#include "XmlDoc.h"

class CMenu;
class CZephSymbolListMgr;
class CSymbolTableMgr;

// Messages to the main frame.
#define WM_OPEN_URL (WM_USER + 500)         // 1524: wParam the page path
#define WM_PANE_SET_SYMBOL (WM_USER + 513)  // 1537: wParam the symbol text
#define WM_PANE_SET_LIST (WM_USER + 514)    // 1538: wParam a CListID*

// What the pages need of the main frame and the data services. Unset members
// fall back to the program's (the main frame of the owner, the stock
// manager's list and table managers, the symbol menu of the main frame).
struct HelpPageHooks {
  std::function<CWnd*(CWnd* pOwner)> mainFrame;
  std::function<void(CWnd* pFrame, LPCSTR lpszUrl)> navigateHtml;
  std::function<void(CWnd* pFrame, LPCSTR lpszText)> setTypedCommandText;
  // The symbol menu for the type and sub type; the caller deletes it.
  std::function<CMenu*(CWnd* pFrame, int nType, int nSubType, LPCSTR lpszSymbol)> buildSymbolMenu;
  std::function<BOOL(CMenu* pMenu, CWnd* pFrame)> trackMenu;  // at the cursor
  std::function<CZephSymbolListMgr*()> listMgr;
  std::function<CSymbolTableMgr*()> tableMgr;
  std::function<CString()> favoriteFolder;
  std::function<CString()> regionCaption;
};
ZEPH_HOOKS(HelpPageHooks, mainFrame, navigateHtml, setTypedCommandText, buildSymbolMenu, trackMenu, listMgr,
           tableMgr, favoriteFolder, regionCaption)
HelpPageHooks& GetHelpPageHooks();

class CHelpTreePage {
 public:
  virtual ~CHelpTreePage() = default;
  virtual int SetTree(CHelpTreeCtrl* pTree) { return 1; }
  virtual int InsertTab(CTabCtrl* pTabs, int nTab);
  virtual int UpdateToolTip(CTabCtrl* pTabs, CToolTipCtrl* pTip, int nTab);
  virtual int FillTree(CHelpTreeCtrl* pTree) = 0;
  virtual int OnSelChanged(HelpTreeContext* pCtx) { return 1; }
  virtual int OnSelChanging(HelpTreeContext* pCtx) { return 1; }
  virtual int OnItemExpanding(HelpTreeContext* pCtx) { return 1; }
  virtual int OnItemExpanded(HelpTreeContext* pCtx) { return 1; }
  virtual int OnClick(HelpTreeContext* pCtx) { return 1; }
  virtual int OnRClick(HelpTreeContext* pCtx) { return 1; }
  virtual int OnDataNotify(HelpTreeContext* pCtx, WPARAM wParam, LPARAM lParam) { return 1; }
  virtual int OnServiceNotify(HelpTreeContext* pCtx, WPARAM wParam, LPARAM lParam) { return 1; }
  virtual int HandleMenuCommand(UINT nCmd, LPCSTR lpszText) { return 1; }
  virtual int RemoveToolTip(CTabCtrl* pTabs, CToolTipCtrl* pTip);
  virtual void Reset() {}

  int m_nImage = -1;  // the tab's image

 protected:
  // The tab text and the tool tip (its id is the tool's).
  virtual UINT TabTextId() const = 0;
  virtual UINT ToolTipId() const { return TabTextId(); }
};

// Kind 2: the chart's indicator groups; one group open at a time.
class CHelpIndicatorPage : public CHelpTreePage {
 public:
  static constexpr int kGroups[5] = {1000, 2000, 0, 100, 200};
  int FillTree(CHelpTreeCtrl* pTree) override;
  int OnItemExpanding(HelpTreeContext* pCtx) override;
  int OnSelChanged(HelpTreeContext* pCtx) override;

 protected:
  UINT TabTextId() const override { return 62912; }

 private:
  HTREEITEM m_hExpanded = NULL;
};

// Kind 3: the user's favourite folder; choosing a file opens its page.
class CHelpFavoritePage : public CHelpTreePage {
 public:
  int FillTree(CHelpTreeCtrl* pTree) override;
  int OnItemExpanding(HelpTreeContext* pCtx) override;
  int OnSelChanged(HelpTreeContext* pCtx) override;
  // The favourite folder, "\" and the texts from the top item down; empty
  // without a favourite folder.
  CString PathOf(CTreeCtrl* pTree, HTREEITEM hItem) const;

 protected:
  UINT TabTextId() const override { return 62913; }

 private:
  void ListFolder(CTreeCtrl* pTree, HTREEITEM hParent, const CString& strFolder);
};

// Kind 4: the help topics of a web page's menu XML.
class CHelpMenuPage : public CHelpTreePage {
 public:
  int SetTree(CHelpTreeCtrl* pTree) override {
    m_pTree = pTree;
    return 1;
  }
  int FillTree(CHelpTreeCtrl* pTree) override;
  int OnSelChanged(HelpTreeContext* pCtx) override;
  int OnItemExpanded(HelpTreeContext* pCtx) override;
  int HandleMenuCommand(UINT nCmd, LPCSTR lpszText) override;
  void Reset() override;

  const CString& GetCurrentCode() const { return m_strCode; }
  // A menu is shown (it read and has entries).
  BOOL HasContent() const { return !m_mapUrls.empty() && m_pTree && m_pTree->GetCount() > 0; }
  CString GetAddress(int nCode) const;

 protected:
  UINT TabTextId() const override { return 62914; }
  UINT ToolTipId() const override { return 62908; }

 private:
  int LoadMenu();
  int SelectCurrentCode();
  void AddChildren(const pugi::xml_node& node, HTREEITEM hParent);

  CHelpTreeCtrl* m_pTree = nullptr;
  CString m_strXml;
  CString m_strCode;
  CString m_strLastUrl;
  std::map<int, CString> m_mapUrls;
  std::map<CString, HTREEITEM> m_mapItems;
  BOOL m_bSelecting = FALSE;
};

// Kinds 1 and 0: the user's lists, the second list set and the groups of the
// group categories. Kind 1 sends lists, groups and symbols; kind 0 (list ids)
// only symbols, and offers a symbol's menu.
class CSymbolTreeModel {
 public:
  CSymbolTreeModel(int nOpen, int nClosed, int nLeaf) : m_nOpen(nOpen), m_nClosed(nClosed), m_nLeaf(nLeaf) {}
  struct ListRec {
    CString strID, strName;
  };
  struct GroupRec {
    CString strKey, strCaption;
    BOOL bHasChildren = FALSE;
  };
  int m_nOpen, m_nClosed, m_nLeaf;
  std::vector<ListRec> m_lists[2];    // kinds 1 and 6
  std::vector<GroupRec> m_groups[2];  // categories 1 and 3
  std::vector<CString> m_openPath;    // captions from an opened item up to the top
};

class CHelpSymbolTreePage : public CHelpTreePage {
 public:
  CHelpSymbolTreePage() : CHelpSymbolTreePage(0, 1, 2, FALSE) {}
  int SetTree(CHelpTreeCtrl* pTree) override {
    m_pTree = pTree;
    return 1;
  }
  int FillTree(CHelpTreeCtrl* pTree) override;
  int OnItemExpanding(HelpTreeContext* pCtx) override;
  int OnSelChanged(HelpTreeContext* pCtx) override;
  int OnDataNotify(HelpTreeContext* pCtx, WPARAM wParam, LPARAM lParam) override;
  int OnServiceNotify(HelpTreeContext* pCtx, WPARAM wParam, LPARAM lParam) override;

  static constexpr int kListKinds[2] = {1, 6};
  static constexpr int kCategories[2] = {1, 3};
  const CSymbolTreeModel& GetModel() const { return m_model; }

 protected:
  CHelpSymbolTreePage(int nOpen, int nClosed, int nLeaf, BOOL bListIDs)
      : m_model(nOpen, nClosed, nLeaf), m_bListIDs(bListIDs) {}
  UINT TabTextId() const override { return 62911; }

  // What an item of the tree is.
  enum ItemKind { kNone, kListSet, kList, kListSymbol, kGroup, kSubgroup, kGroupSymbol };
  struct ItemInfo {
    ItemKind kind = kNone;
    int nSet = 0;          // list set 0 (kind 1) or 1 (kind 6); group category index
    int nIndex = -1;       // list index, group index, subgroup index, symbol index
    int nList = -1;        // the list of a list's symbol
    CString strGroupKey;   // top-level group key (groups and their items)
    CString strSubKey;     // subgroup key (subgroups and their symbols)
  };
  ItemInfo Classify(HTREEITEM hItem) const;
  // The symbol id of a symbol item; empty for others.
  CString SymbolOf(const ItemInfo& info) const;
  // The list id that a list, group or subgroup item sends; type 0 for others.
  CListID ListOf(const ItemInfo& info) const;
  BOOL SendSymbol(CWnd* pOwner, const CString& strSymbol) const;

  CHelpTreeCtrl* m_pTree = nullptr;
  CSymbolTreeModel m_model;
  BOOL m_bListIDs;

 private:
  void LoadLists(int nSet);
  void LoadGroups(int nCat);
  HTREEITEM InsertListSet(int nSet, HTREEITEM hAfter);
  void InsertGroups(int nCat, HTREEITEM hAfter);
  void MakeChildren(HTREEITEM hItem);
  void CloseSiblings(HTREEITEM hItem);
  void RememberOpenPath(HTREEITEM hItem);
  void ReopenPath();
  HTREEITEM FindListSetItem(int nSet) const;
  CString SymbolCaption(const CString& strSymbol) const;
  void SymbolsOfList(int nSet, int nList, CStringArray& ids) const;
  int CategoryIndexOf(HTREEITEM hTop) const;  // -1 for a list set
  HTREEITEM AddItem(LPCSTR lpszText, int nImage, LPARAM lData, HTREEITEM hParent, HTREEITEM hAfter = TVI_LAST);
};

class CHelpListIDPage : public CHelpSymbolTreePage {
 public:
  CHelpListIDPage() : CHelpSymbolTreePage(7, 8, 9, TRUE) {}
  int OnRClick(HelpTreeContext* pCtx) override;

 protected:
  UINT TabTextId() const override { return 62910; }
};
