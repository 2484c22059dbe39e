#pragma once
// The sheet with which the user chooses the buttons and the text option of the
// two user toolbars: one page per bar, the commands still available on the
// left, the bar's commands on the right, both drawn as their buttons look on
// the command bars. The main frame fills each page's command array and text
// option, runs the sheet and reads them back after OK. Main thread only.
#include <afxdlgs.h>
#include <afxwin.h>

#include "ZephIconButton.h"

class CXTPCommandBars;

// The separator inside the lists (0 in the command arrays).
constexpr UINT kSeparatorItem = 333;

// FALSE for the commands never offered (the menu-bar and named-list ids).
BOOL IsCustomizableCommand(UINT nID);

// A list of commands drawn as the command bars draw their buttons.
class CCommandListBox : public CListBox {
 public:
  // String 36072 for the separator; else the second line-feed field of the
  // id's string (empty when the string is missing).
  static CString GetCommandText(UINT nID);

  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CXTPCommandBars* GetCommandBars() const;
};

class CToolBarCustomizeSheet;

class CToolBarButtonsPage : public CPropertyPage {
 public:
  static constexpr UINT IDD = 332;
  CToolBarButtonsPage();

  CUIntArray m_arrCommands;  // the bar's ids in order, 0 for a separator
  int m_nTextOption = 0;     // 0 icons, 1 caption beside, 2 caption below

  CCommandListBox& GetAvailableList() { return m_lstAvailable; }
  CCommandListBox& GetToolBarList() { return m_lstToolBar; }
  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateButtons();
  CToolBarCustomizeSheet* GetSheet() const;

 private:
  CZephIconButton m_btnAdd, m_btnRemove, m_btnUp, m_btnDown;
  CCommandListBox m_lstAvailable;  // 1202
  CCommandListBox m_lstToolBar;    // 1203
};

class CToolBarCustomizeSheet : public CPropertySheet {
 public:
  // pAvailable (nCount ids) stays the caller's: the program toolbar's list.
  CToolBarCustomizeSheet(CWnd* pParent, const UINT* pAvailable, int nCount);

  CToolBarButtonsPage m_page[2];
  const UINT* GetAvailable() const { return m_pAvailable; }
  int GetAvailableCount() const { return m_nAvailable; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  const UINT* m_pAvailable;
  int m_nAvailable;
  CButton m_btnPage[2];  // 1105, 1106: Alt+A and Alt+B
};
