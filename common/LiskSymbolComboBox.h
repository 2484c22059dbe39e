#pragma once
// The searching symbol box of the program toolbar: the recent symbols that
// match the typed text, ranked, and half a second after the typing stops the
// symbol library's search for the text, run on the program's thread pool and
// appended under a separator (at most 50, then a "more" item that hands the
// text to the main frame's symbol search dialog). Matching parts of each row
// are drawn in bold. Main thread only; the search's only way back is the
// posted WM_SYMBOL_SEARCH_DONE.
#include <afxtempl.h>

#include "SymbolComboBox.h"
#include "SymbolSearchQuery.h"

class CLiskSymbolComboBox;

// The edit window's timer: a search for the text once it has stood for 500 ms.
constexpr UINT_PTR kSymbolSearchTimerID = 1001;
constexpr UINT kSymbolSearchDelayMs = 500;
// Search results asked for: one more than the list shows, so it knows there are more.
constexpr int kSymbolSearchLimit = 51;
constexpr int kSymbolSearchShown = 50;
// The list's separator between the recent symbols and the results, and the
// "more" item.
extern const char kSymbolListSeparator[];  // "-"
extern const char kSymbolListMore[];       // ">"

class CLiskSymbolComboBoxList : public CSymbolComboBoxList {
  DECLARE_SERIAL(CLiskSymbolComboBoxList)

 public:
  explicit CLiskSymbolComboBoxList(CWnd* pOwnerWnd = nullptr) : CSymbolComboBoxList(pOwnerWnd) {}

  int OnHookKeyDown(UINT nChar) override;
  CXTPControlComboBoxList* Clone() const override;
  BOOL CreateListBox() override;

  CString m_strFilter;  // the text typed when the list was last filled

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnRowClicked(int nIndex) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS);

 private:
  // Enter or a click on a row: ">" asks the main frame for its search
  // dialog, "-" keeps the typed text, a symbol goes into the edit; the combo runs.
  void TakeSelection(int nIndex, BOOL bFromKey);
};

class CLiskSymbolComboEditCtrl : public CSymbolComboEditCtrl {
  DECLARE_SERIAL(CLiskSymbolComboEditCtrl)

 public:
  ~CLiskSymbolComboEditCtrl() override;

  // Shows the recent matches at once and queues the search for the text.
  // 0 without a combo, else 1.
  BOOL StartSearch(CLiskSymbolComboBox* pCombo, const CString& strText);

  // Searches started and not yet answered (a copy of each; the pool runs its own).
  CList<CSymbolSearchQuery, const CSymbolSearchQuery&> m_lstTasks{10};
  CString m_strText;  // the text of the last search started

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnSearchResult(CSymbolSearchResult* pResult);

 private:
  std::shared_ptr<CSymbolSearchAnswerGate> m_pGate;  // made with the first search
};

class CLiskSymbolComboBox : public CSymbolComboBox {
  DECLARE_SERIAL(CLiskSymbolComboBox)

 public:
  // Dynamic creation: the toolkit's own list.
  CLiskSymbolComboBox() = default;
  // A CLiskSymbolComboBoxList popped up for pOwnerWnd, made at once.
  explicit CLiskSymbolComboBox(CWnd* pOwnerWnd);

  // The recent symbols that match the text, ranked; the number added.
  int FillRecentList(const CString& strText);
  // The ranked recent matches, then (after "-" when there were any) the
  // search's ids that pass the same filter, at most 50 and then ">".
  void ShowResults(const CString& strText, const CStringArray& ids);

  // Drops the list when it has rows and closes it when it has none: an
  // empty list never hangs under the box.
  void ShowListIfAny();

  int OnHookKeyDown(UINT nChar) override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  CXTPControl* Clone(BOOL bRecursive = FALSE) override;
  void OnEditChanged() override;
  CXTPControlEditCtrl* CreateEditControl() override;
};
