#pragma once
// The list-edit panel of a board showing a user list (template 350): the
// current symbol's name (1121, read-only), an input box for a new symbol
// (1122; Enter inserts after), and icon buttons that step (1101 up, 1102
// down), delete (1103), move (1104 up, 1105 down), search (1106), insert
// (1107 before, 1108 after) and replace (1109). Each button calls the
// board's operation and then enables the buttons from the edge flags the
// operation leaves.
#include <afxwin.h>

class CQuotePaneWnd;

class CListEditPanel : public CDialog {
 public:
  enum {
    IDD = 350,
    IDC_NAME = 1121,
    IDC_INPUT = 1122,
    IDC_PREV = 1101,
    IDC_NEXT = 1102,
    IDC_DELETE = 1103,
    IDC_UP = 1104,
    IDC_DOWN = 1105,
    IDC_SEARCH = 1106,
    IDC_BEFORE = 1107,
    IDC_AFTER = 1108,
    IDC_REPLACE = 1109,
    kImageBitmap = 55,
  };
  CListEditPanel(const CString& strSymbol, bool bFirst, bool bLast, CQuotePaneWnd* pPane);

  const CString& GetSymbol() const { return m_strSymbol; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
  DECLARE_MESSAGE_MAP()

 private:
  // Runs one button's operation; FALSE for an id that is not a button.
  BOOL RunButton(UINT nID);
  void Refresh();
  CString InputText();
  CString m_strSymbol;
  bool m_bFirst, m_bLast;
  CQuotePaneWnd* m_pPane;
  CBitmap m_bmpImages;
};
