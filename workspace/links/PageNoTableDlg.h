#pragma once
// Every page number with its page name as a printable HTML table, beside the
// function keys' hints.
#include <afxwin.h>

#include "XTResizeDialog.h"
#include "ZephHtmlCtrl.h"
#include "ZephIconButton.h"

class CPageNoMap;

class CPageNoTableDlg : public CXTResizeDialog {
  DECLARE_DYNAMIC(CPageNoTableDlg)

 public:
  enum { IDD = 209 };
  enum { IDC_PRINT = 1101, IDC_CLOSE = 1102, IDC_HTML = 1142 };
  enum { kIdsNoHeading = 44310, kIdsNameHeading = 44311, kIdsKeyHints = 38259, kIdsPrintHeader = 47022,
         kIdsPrintFooter = 47023 };

  explicit CPageNoTableDlg(CWnd* pParent = NULL);

  // The whole page: the font's style block (none without a font), then the table.
  static CString BuildPage(const CPageNoMap& map, const LOGFONT* pFont, int nLogPixelsY);
  static CString EscapeHtml(LPCSTR lpszText);
  CZephHtmlCtrl& GetHtml() { return m_html; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnPrint();
  afx_msg void OnClose2();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CZephHtmlCtrl m_html;
  CZephIconButton m_print, m_close;
  CWnd* m_pOwnerWnd = nullptr;
  static CSize s_size;  // remembered for the life of the program
};
