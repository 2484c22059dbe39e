#pragma once
// A wizard page's symbol box: the edit showing the symbol's display text
// and its search button (Alt+X, tip 43610). A typed text is resolved on
// Return, when the box loses the focus (not to Cancel) and when the page is
// left; the search button with the text unchanged searches from scratch. A
// resolved symbol goes to the page at once.
#include <ZephIconButton.h>
#include <afxcmn.h>

#include <functional>

class CWizardSymbolBox {
 public:
  using StoreFn = std::function<void(const CString& strID)>;
  void Attach(CWnd* pPage, int nEditID, int nSearchID, StoreFn fnStore);
  // The symbol's display text into the box; an unknown symbol leaves it.
  void Show(const CString& strID);
  // The text (its code before a blank; empty: the search) into the page;
  // FALSE when nothing was chosen.
  BOOL Resolve(const CString& strText);
  void OnSearch();
  void OnKillFocus();
  // Leaving the page: a changed or empty text is resolved (fnEmpty for an
  // empty box), and focus changes resolve nothing more.
  void OnLeave(const std::function<void()>& fnEmpty);
  // A box that may stand empty: a box left empty empties the page's symbol;
  // with bUnknownClears an unknown text does too, and Return in an empty box
  // searches.
  void SetMayBeEmpty(BOOL bUnknownClears) {
    m_bMayBeEmpty = TRUE;
    m_bUnknownClears = bUnknownClears;
  }
  void Hold() { m_bSuppress = TRUE; }
  void Release() { m_bSuppress = FALSE; }
  // Tip, Alt+X and Return in the box; TRUE when the key was the box's.
  BOOL PreTranslate(MSG* pMsg);
  CString Text() const;
  const CString& Display() const { return m_strDisplay; }

 private:
  void Clear();
  CWnd* m_pPage = nullptr;
  StoreFn m_fnStore;
  CEdit m_edit;
  CZephIconButton m_btnSearch;
  CToolTipCtrl m_tip;
  CString m_strDisplay;
  BOOL m_bSuppress = FALSE;
  BOOL m_bMayBeEmpty = FALSE;
  BOOL m_bUnknownClears = FALSE;
};
