#pragma once
// The board's editor of the user list it shows (template 350, command 8008):
// the focused symbol (1121, read-only), an input box for a code or a name
// (1122) and nine picture buttons: step up and down (1101, 1102), delete
// (1103), move up and down (1104, 1105), search (1106), and put the typed
// symbol in place of the focused one (1107), after it (1108, also Enter in
// the input box) or before it (1109). Every change goes through the board's
// own list operations at once; the dialog hands back nothing.
#include <afxwin.h>

#include <ZephIconButton.h>
#include <ZephToolTip.h>

class CQuotePaneWnd;
class CZephSymbolListMgr;
struct SymbolInfo;

class CSymbolListEditDlg : public CDialog {
 public:
  enum {
    IDD = 350,
    IDC_DISPLAY = 1121,
    IDC_INPUT = 1122,
    IDC_PREV = 1101,
    IDC_NEXT = 1102,
    IDC_DELETE = 1103,
    IDC_UP = 1104,
    IDC_DOWN = 1105,
    IDC_SEARCH = 1106,
    IDC_REPLACE = 1107,
    IDC_AFTER = 1108,
    IDC_BEFORE = 1109,
    kImageBitmap = 55,
    kIdsSearchTip = 43610,
  };
  CSymbolListEditDlg(CString strCurrentID, bool bFirst, bool bLast, CQuotePaneWnd* pBoard);
  ~CSymbolListEditDlg() override;

  // The typed text as a symbol id: symbol table 1, then the names, then the
  // search dialog (at once with bSearchNow). *pLookedUp is 1 only when a
  // look-up found it. 0 when the user cancelled the search.
  int ResolveInput(int* pLookedUp, BOOL bSearchNow);
  // "code name": the id loses its market suffix on a default exchange.
  static CString FormatSymbolText(CZephSymbolListMgr* pMgr, const SymbolInfo& info);

  const CString& GetCurrentID() const { return m_strCurrentID; }
  const CString& GetResolvedID() const { return m_strResolvedID; }
  // Enter in the input box: see ResolveInput; it never ends the dialog.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnPrev();
  afx_msg void OnNext();
  afx_msg void OnDelete();
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnSearch();
  afx_msg void OnPlace(UINT nID);
  afx_msg void OnInputKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowCurrentSymbol();
  void UpdateButtons();
  void AfterMove();
  // The record of an id; FALSE when the list manager has none.
  BOOL LookUpInfo(const CString& strID, SymbolInfo& info) const;

  CEdit m_display;
  CEdit m_input;
  CZephToolTip m_tip;
  CZephIconButton m_buttons[9];
  CQuotePaneWnd* m_pBoard;
  CString m_strCurrentID;
  bool m_bFirst;
  bool m_bLast;
  CString m_strResolvedID;
  CString m_strCurrentText;
  CString m_strResolvedText;
};
