#pragma once
// The program's toolbars on the command bars. Besides ordinary buttons a bar
// knows four placeholder ids that stand for groups of controls: the symbol-list
// selector (5001), the searching symbol box (5011), the pane-kind selector
// (5021) and the named-list box (25341). When the toolbar resource or the
// user's button list holds one, the bar builds the group where the placeholder
// stands; AttachControls then removes the placeholders whose groups were built.
// Subclasses change the bar for the full-screen frame, the match report, the
// easy mode and the HTML mode. Main thread only.
#include <afxwin.h>

#include <functional>
#include <memory>

#include <XTPCommandBars.h>
#include <XTPControlButton.h>
#include <XTPControlPopup.h>
#include <XTPToolBar.h>
#include "HookMembers.h"

class CFilterComboBox;
class CListID;
class CXTPControlComboBox;
class CZephControlTipComboBox;
class CLiskSymbolComboBox;

// The placeholder ids of the groups.
constexpr UINT kListSelectorGroup = 5001;
constexpr UINT kSymbolSearchGroup = 5011;
constexpr UINT kPaneKindGroup = 5021;
constexpr UINT kNamedListGroup = 25341;
// The controls of the groups.
constexpr UINT kListSelectorLabel = 5002;
constexpr UINT kListCategoryCombo = 5003;
constexpr UINT kListCombo = 5004;
constexpr UINT kListSelectorButton = 5005;
constexpr UINT kSymbolSearchCombo = 5013;
constexpr UINT kPaneKindCombo = 5023;
constexpr UINT kNamedListCombo = 25348;

// One row of the program's button table: kind 1 an ordinary button, 2 a
// group placeholder, 3 a member of a group (never offered on its own).
struct ToolBarButtonRow {
  int nID;
  int nKind;
};
// The 116 rows in table order.
const ToolBarButtonRow* GetToolBarButtonTable(int* pCount);
// The row of an id, NULL when the table has none.
const ToolBarButtonRow* FindToolBarButton(UINT nID);

// The symbol-list chooser of the 5001 group, made by the symbol data
// services: it owns the contents of the category box (5003) and the list box
// (5004) and turns their choice into a list id. Main thread only.
class IToolBarListSelector {
 public:
  virtual ~IToolBarListSelector() = default;
  // Loads the groups of categories 1 and 3 and the user and system lists and
  // leaves the boxes empty (mode 0). 1 when attached, 0 without symbol lists.
  virtual int Attach(CXTPControlComboBox* pCategory, CXTPControlComboBox* pList) = 0;
  // Reloads after a symbol-list change; with bRefresh the current choice is
  // shown again. 0 on a failure.
  virtual int LoadTopGroups(int nCategory, BOOL bRefresh) = 0;
  virtual int LoadUserLists(BOOL bRefresh) = 0;
  virtual int LoadSystemLists(BOOL bRefresh) = 0;
  // The category rows a pane kind offers (1, 4, 5, 8, 10-12, 16; others none).
  virtual void FillCategories(int nMode) = 0;
  // 5003 from this bar's own category box: the list box follows.
  virtual void OnCategoryChanged(CXTPControlComboBox* pCategory) = 0;
  // 5003 and 5004 from another bar: the same row here; 0 when there is none.
  virtual int SelectCategoryRow(int nRow) = 0;
  virtual int SelectListRow(int nRow) = 0;
  // The chosen list as an id (type 1 with an empty text when nothing is chosen).
  virtual void GetChoice(CListID* pID) = 0;
  // Fills the category box for the pane kind and selects the rows of the id;
  // nonzero for an id type the boxes do not show.
  virtual int ShowListID(int nMode, const CListID* pID) = 0;
};

// What the bars ask of the application, the frame manager, the configuration
// and the symbol data services; the program sets these at start-up. Until
// then there is no application object (mode -1), no frame manager (-1), no
// match-report menu values and no list selector (the 5001 placeholder stays).
struct ZephToolBarHooks {
  // The application object's mode value; -1 without one.
  std::function<int()> fnAppMode;
  // The frame manager's mode flag; -1 without a frame manager.
  std::function<int()> fnFrameMgrMode;
  // The user's menu key of a main frame (the configuration maps).
  std::function<int(CWnd* pMainFrame)> fnUserMenuKey;
  // The match-report menu values of a menu key, in order.
  std::function<void(int nMenuKey, CUIntArray& values)> fnMatchReportMenuValues;
  // A new list selector (the caller owns it); NULL when there is none.
  std::function<IToolBarListSelector*()> fnCreateListSelector;
  // The command bars of a window's main frame; NULL when it has none.
  std::function<CXTPCommandBars*(CWnd* pWnd)> fnCommandBars;
};
ZEPH_HOOKS(ZephToolBarHooks, fnAppMode, fnFrameMgrMode, fnUserMenuKey, fnMatchReportMenuValues,
           fnCreateListSelector, fnCommandBars)
ZephToolBarHooks& GetZephToolBarHooks();

// Field nIndex of a command string split at line feeds ("description\ntip");
// empty when it has no such field.
CString GetLineFeedField(const CString& s, int nIndex);

// TRUE only for kind 14 when the application mode is neither 1 nor 2.
BOOL IsPaneKindHidden(int nKind);
// The index of the bar's first control with id 25311, -1 when none.
int IndexOfControl25311(CXTPCommandBar* pBar);

// A group's label or button: hidden while its bar is docked vertically.
class CZephGroupLabel : public CXTPControlLabel {
  DECLARE_DYNCREATE(CZephGroupLabel)

 public:
  void OnCalcDynamicSize(DWORD dwMode) override;
};
class CZephGroupButton : public CXTPControlButton {
  DECLARE_DYNCREATE(CZephGroupButton)

 public:
  void OnCalcDynamicSize(DWORD dwMode) override;
};

class CZephToolBar : public CXTPToolBar {
  DECLARE_DYNCREATE(CZephToolBar)

 public:
  CZephToolBar();
  ~CZephToolBar() override;

  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  int ProcessSpecialKey(XTPSpecialKey key) override;

  // After loading or setting the buttons: removes the visible placeholder
  // buttons whose groups were built. Returns 1.
  virtual int AttachControls();
  // Removes every built group, so the next load builds them again.
  virtual void DetachControls();
  // The site's call for each control the toolkit makes on this bar: 1 when
  // handled (a group built, or a button style set), 0 for the default control.
  virtual int AddSpecialControl(XTP_COMMANDBARS_CREATECONTROL& cs);

  // The command list offered for customization: 0 (a separator), then every
  // table id whose kind is not 3; made once for the program's life.
  static const CUIntArray& GetAvailableCommands();

  IToolBarListSelector* GetListSelector() const { return m_pListSelector.get(); }
  // The edit window of combo 5013; NULL without the group.
  CWnd* GetSearchEdit() const;
  CLiskSymbolComboBox* GetSearchCombo() const { return m_pSearchCombo; }
  void RefreshListSelector();
  void FillPaneKindCombo();
  CFilterComboBox* GetPaneKindCombo() const { return m_pPaneKindCombo; }
  // The named-list combo's texts (item data = index).
  void SetNamedListItems(const CStringArray& texts);
  CString GetNamedListText(int nIndex) const;
  int GetNamedListSel() const;
  void SetNamedListSel(int nIndex);
  CZephControlTipComboBox* GetNamedListCombo() const { return m_pNamedListCombo; }
  BOOL HasSpecialControls() const;

  void SetTextOption(int nOption) { m_nTextOption = nOption; }
  int GetTextOption() const { return m_nTextOption; }
  const CUIntArray& GetSpecialIds() const { return m_arrIds; }
  const CUIntArray& GetCommands() const { return m_arrCommands; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Right button: the bars' toolbar menu at the point.
  virtual void OnRightButtonDown(CPoint point);
  // The toolkit's creation of a control of this bar: owner recorded, added at the end.
  CXTPControl* AddOwned(CXTPControl* pControl, UINT nID, BOOL bBeginGroup = FALSE);
  CXTPControl* AddGroupButton(UINT nID);
  // The main frame of the bar's window (the symbol boxes' hook); NULL without one.
  CWnd* GetMainFrameWnd() const;

  int m_nTextOption = 0;

 private:
  const ToolBarButtonRow* AddCommandIds(UINT nID);
  BOOL CreateListSelectorGroup();
  BOOL CreateSymbolSearchGroup();
  BOOL CreatePaneKindGroup();
  BOOL CreateNamedListGroup();
  void RemoveControl(CXTPControl*& pControl);

  CUIntArray m_arrIds;
  CUIntArray m_arrCommands;
  // 5001 group
  CXTPControl* m_pListLabel = nullptr;
  CFilterComboBox* m_pCategoryCombo = nullptr;
  CFilterComboBox* m_pListCombo = nullptr;
  CXTPControl* m_pListButton = nullptr;
  BOOL m_bListSelectorCreated = FALSE;
  std::unique_ptr<IToolBarListSelector> m_pListSelector;
  // 5011 group
  CLiskSymbolComboBox* m_pSearchCombo = nullptr;
  CXTPControl* m_pSearchButtons[4] = {};
  BOOL m_bSearchCreated = FALSE;
  // 5021 group
  CFilterComboBox* m_pPaneKindCombo = nullptr;
  BOOL m_bPaneKindCreated = FALSE;
  // 25341 group
  CZephControlTipComboBox* m_pNamedListCombo = nullptr;
  BOOL m_bNamedListCreated = FALSE;
};

// The toolbar a control was made by (the owner its controls record); NULL
// for a control of another bar.
CZephToolBar* GetOwnerToolBar(CXTPControl* pControl);

// A caption button of the full-screen bar (minimise, restore, close), drawn
// in the Marlett font; it sends its id to the bars' frame.
class CFrameCaptionButton : public CXTPControlButton {
  DECLARE_DYNCREATE(CFrameCaptionButton)

 public:
  CFrameCaptionButton();
  CSize GetSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  void OnExecute() override;
};

class CFullScreenToolBar : public CZephToolBar {
  DECLARE_DYNCREATE(CFullScreenToolBar)

 public:
  int AttachControls() override;

 protected:
  void OnRightButtonDown(CPoint) override {}
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};

class CMatchReportToolBar : public CZephToolBar {
  DECLARE_DYNCREATE(CMatchReportToolBar)

 public:
  int AttachControls() override;
  // The kind buttons 6268... and the popup 6290 from the match-report menu values.
  void RebuildKindButtons();

 protected:
  void OnRightButtonDown(CPoint) override {}
};

class CHalvoToolBar : public CZephToolBar {
  DECLARE_DYNCREATE(CHalvoToolBar)

 public:
  int AttachControls() override;
};

class CHtmlToolBar : public CZephToolBar {
  DECLARE_DYNCREATE(CHtmlToolBar)

 public:
  // Popups 7130 + i for the menus of a key (at most 10), captions from the
  // menu map's names, in map order at the front of the bar.
  void SetMenuPopups(CMenu* pMenus, const CStringArray& names, int nCount);
  void RemoveMenuPopups();

 protected:
  void OnRightButtonDown(CPoint) override {}
};
