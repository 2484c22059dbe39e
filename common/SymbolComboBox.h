#pragma once
// The symbol entry controls of the command bars: a plain edit box and an
// editable combo box whose drop-down lists the recent symbols, filtered by the
// typed text, each with its name. The frame reads the text when the control's
// command arrives; these classes decide which keys run the control, which keys
// leave the box for the frame, and how the list is filled, sized and drawn.
// Main thread only.
#include <afxwin.h>

#include <functional>

#include <XTPControlComboBox.h>
#include <XTPControlEdit.h>
#include "HookMembers.h"

// What the boxes ask of the main frame and the system parameters; the program
// sets these at start-up. Until then the main frame is the box's top-level
// window, there is no active pane (-1) and dropping the list while typing is on.
struct SymbolBoxHooks {
  // The main frame of a window (GetMainFrame); NULL when none.
  std::function<CWnd*(CWnd* pWnd)> fnMainFrame;
  // The pane kind of the main frame's active pane on its active page, -1 when none.
  std::function<int(CWnd* pMainFrame)> fnActivePaneKind;
  // The system parameter RemRecentSymbol: open the list while typing.
  std::function<BOOL()> fnRemRecentSymbol;
  // The system parameter UserDefExch (exchange numbers); empty until set.
  std::function<void(CUIntArray& exch)> fnUserDefExch;
  // The user picked the searching list's "more" item: the main frame of the
  // window opens its symbol search dialog for the typed text when the box
  // runs. Unset: there is no main frame to tell (logged).
  std::function<void(CWnd* pWnd)> fnSetMoreResults;
};
ZEPH_HOOKS(SymbolBoxHooks, fnMainFrame, fnActivePaneKind, fnRemRecentSymbol, fnUserDefExch, fnSetMoreResults)
SymbolBoxHooks& GetSymbolBoxHooks();

// The quick-entry bar the main frame keeps hidden until needed.
constexpr UINT kQuickEntryBarID = 7000;
// The pane kind that takes Delete from the symbol box.
constexpr int kDeleteTakingPaneKind = 16;

// The edit window of CSymbolEditBox.
class CSymbolEditCtrl : public CXTPControlEditCtrl {
  DECLARE_SERIAL(CSymbolEditCtrl)

 public:
  int m_bComposing = 0;  // 1 while an input-method composition runs

  void OnCreateWindow() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CSymbolEditBox : public CXTPControlEdit {
  DECLARE_SERIAL(CSymbolEditBox)

 public:
  int OnHookKeyDown(UINT nChar) override;
  CXTPControl* Clone(BOOL bRecursive = FALSE) override;
  CXTPControlEditCtrl* CreateEditControl() override;
  void OnSetFocus(CWnd* pWndOld) override;
  void OnKillFocus() override;
};

class CSymbolComboBox;

// The drop-down list of CSymbolComboBox: owner-drawn rows with the symbol's
// name, sized only by its bottom edge, its height kept in the profile.
class CSymbolComboBoxList : public CXTPControlComboBoxList {
  DECLARE_SERIAL(CSymbolComboBoxList)

 public:
  explicit CSymbolComboBoxList(CWnd* pOwnerWnd = nullptr) : m_pOwnerWnd(pOwnerWnd) {}

  BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
  BOOL Popup(CXTPControlComboBox* pComboBox) override;
  int OnHookKeyDown(UINT nChar) override;
  CXTPControlComboBoxList* Clone() const override;
  BOOL CreateListBox() override;

  CWnd* m_pOwnerWnd;      // owner of the pop-up list; NULL: the toolkit's own list
  int m_bResizing = 0;    // 1 while the user drags the bottom edge
  int m_bSizeInit = 0;    // 1 once the first popup sized the list
  int m_nMinHeight = 0;   // 5 rows of "國" in the list's font, plus 6

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS);
  void PaintSizingFrame();
  // Where a row's name starts: at the usual code width, or further after the
  // list's longest code ("code.market"), but then at most at 60% of the row;
  // a code longer than that is cut with an ellipsis.
  int NameColumn(CDC* pDC, const CRect& rcRow) const;
  static constexpr int kCodeGap = 6;  // between a code and its name

 private:
  // The widest code of the list, measured once per change of its rows or font
  // (every row's draw asks for it); -1: not measured.
  mutable int m_nWidestCode = -1;
};

// The edit window of CSymbolComboBox.
class CSymbolComboEditCtrl : public CXTPControlComboBoxEditCtrl {
  DECLARE_SERIAL(CSymbolComboEditCtrl)

 public:
  int m_bComposing = 0;

  void OnCreateWindow() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CSymbolComboBox : public CXTPControlComboBox {
  DECLARE_SERIAL(CSymbolComboBox)

 public:
  // Dynamic creation: the toolkit's own list.
  CSymbolComboBox() = default;
  // A CSymbolComboBoxList popped up for pOwnerWnd, made at once.
  explicit CSymbolComboBox(CWnd* pOwnerWnd);

  // Refills the list from the recent symbols that match the filter.
  void FillRecentList(const CString& strFilter);
  BOOL IsComposing() const;

  int OnHookKeyDown(UINT nChar) override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  CXTPControl* Clone(BOOL bRecursive = FALSE) override;
  void OnEditChanged() override;
  CXTPControlEditCtrl* CreateEditControl() override;
  void OnKillFocus() override;

 protected:
  // A box over a list of a derived kind (owned), its window made at once.
  explicit CSymbolComboBox(CSymbolComboBoxList* pList);
  // The first steps of a click, shared with the derived boxes: nothing while
  // composing, customize-mode dragging, keyboard focus or execution, and the
  // second click on an open list. TRUE when one of them took the click.
  BOOL TakeClick(BOOL bKeyboard);
};

// The symbol's name (table 2 of the stock manager's tables); FALSE without a
// stock manager, for an unknown symbol or an empty name.
BOOL SymbolBoxLookUpName(const CString& strCode, const CString& strMarket, CString& strName);
// The filter of the lists: the typed text upper-cased without its points.
CString SymbolBoxFilter(const CString& strTyped);
// Whether a list entry passes the filter: its code and market (and name),
// upper-cased, contain it; an entry without a point after its first
// character is its own key. An empty filter passes everything.
BOOL SymbolBoxMatches(const CString& strEntry, const CString& strFilter);
// A list row's background: selected rows in the toolkit's selection, others
// in the background colour; the text colour follows.
void SymbolBoxDrawRowBack(CXTPCommandBar* pList, CDC* pDC, const CRect& rc, BOOL bSelected);

// The focus to the box's main frame, the bar repainted with fresh command
// states and out of keyboard tracking.
void SymbolBoxLeaveToFrame(CXTPControl* pControl, CWnd* pEdit);
