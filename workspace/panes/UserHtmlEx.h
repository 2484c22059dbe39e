#pragma once
// The user pane's view for warrant pages: the page and a task panel of the
// user's symbol lists as the two items of a shortcut bar, under a caption
// strip with a button that folds the pane to a narrow strip. A click on a
// list sends its stocks to the page; the panel follows list changes.
#include <afxwin.h>

#include <map>
#include <vector>

#include "UserHtml.h"
#include "XTPShortcutBar.h"
#include "XTPTaskPanel.h"
#include "ZephSymbolListMgr.h"
#include "ZephToolTip.h"
#include "ZephTwoStateBtn.h"

class CSymbolTableMgr;
class IColorScheme;

#define IDC_USERHTML_SHORTCUTBAR 25219
#define IDC_USERHTML_ITEM_PAGE 25220   // the shortcut item of the page
#define IDC_USERHTML_TASKPANEL 25221   // the task panel, and its shortcut item
#define IDC_USERHTML_TOGGLE 25222      // the fold button and its bitmap

// The task panel of the lists: a click in it makes the pane active as a
// click in the page does.
class CShortCutBarTaskPanel : public CXTPTaskPanel {
  DECLARE_DYNCREATE(CShortCutBarTaskPanel)

 protected:
  afx_msg LRESULT OnHtmlActivate(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CUserHtmlSinkEx : public CUserHtmlSink {
  DECLARE_DYNCREATE(CUserHtmlSinkEx)

 public:
  CUserHtmlSinkEx();
  ~CUserHtmlSinkEx() override;

  enum { kCaptionHeight = 18, kCollapsedWidth = 16, kListGroup = 1 };

  void DrawView(CDC* pDC, int nScale) override;

  CXTPShortcutBar& GetShortcutBar() { return m_wndShortcutBar; }
  CShortCutBarTaskPanel& GetTaskPanel() { return m_wndTaskPanel; }
  CZephTwoStateBtn& GetToggleButton() { return m_btnToggle; }
  CZephToolTip& GetToolTip() { return m_toolTip; }
  CRect GetCaptionRect() const { return m_rcCaption; }

  // The symbol ids of a list that are stocks of the plain kind (type 1, sub
  // type 2), joined with ","; the array keeps only those.
  static CString FilterAndJoin(CSymbolTableMgr* pTables, CStringArray& ids);

 protected:
  void Layout();
  void ToggleCollapse();
  void UpdateToggleButton();
  void AddListGroup();
  void FillListGroup();
  // The filtered symbols of the list behind the task item; FALSE without one.
  BOOL ReadListSymbols(UINT nItem, CStringArray& ids, CString& strText);
  int GetCollapse() const;
  void DrawCaption(CDC* pDC, IColorScheme* pScheme);
  void DrawShortcutBar(CDC* pDC, int nScale);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShortcutBarNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTaskPanelNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPaneColorChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnToggle();
  DECLARE_MESSAGE_MAP()

  static COffscreenDC* SharedSurfaceEx();

  CXTPShortcutBar m_wndShortcutBar;
  CShortCutBarTaskPanel m_wndTaskPanel;
  CZephTwoStateBtn m_btnToggle;
  CZephToolTip m_toolTip;
  CRect m_rcCaption{0, 0, 0, 0};
  std::vector<ZephSymbolListInfo> m_lists;  // by list index
  std::map<CString, int> m_listIndex;      // list id -> index
  std::map<CString, int> m_symbolPos;      // the symbols last sent -> position
  CZephSymbolListMgr* m_pListMgr = nullptr;
  CSymbolTableMgr* m_pTableMgr = nullptr;
};
