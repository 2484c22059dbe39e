#pragma once
// Prints an HTML text through a hidden HTML control of its owner: the news
// pane's print and the news notice's. The engine prints a page only once it
// has laid it out, after the call returns, so the control lives on until the
// owner prints again or goes (a control destroyed at once would print nothing).
#include <afxwin.h>

#include "ZephHtmlCtrl.h"

class CHtmlPagePrinter {
 public:
  // Shows the text in the control (made on first use as a child nID of
  // pOwner, which stays its owner) as a sealed page that loads nothing but from lpszHost, and asks
  // for its print with a header and a footer line on paper only. FALSE,
  // logged, when the control cannot be made or the page not shown.
  BOOL Print(CWnd* pOwner, UINT nID, const CString& strHtml, LPCSTR lpszHeader, LPCSTR lpszFooter,
             LPCSTR lpszHost = nullptr);
  CZephHtmlCtrl& GetHtmlCtrl() { return m_html; }

 private:
  CZephHtmlCtrl m_html;
};
