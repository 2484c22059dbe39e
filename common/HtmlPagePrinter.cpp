#include "HtmlPagePrinter.h"

#include "ZephLog.h"

BOOL CHtmlPagePrinter::Print(CWnd* pOwner, UINT nID, const CString& strHtml, LPCSTR lpszHeader, LPCSTR lpszFooter,
                             LPCSTR lpszHost) {
  CZephLog log;
  if (!m_html.m_hWnd) {
    if (!pOwner || !m_html.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pOwner, nID, 3, 1)) {
      log(8).Write("CHtmlPagePrinter::Print - no control to print with");
      return FALSE;
    }
    m_html.SetNoFocus(TRUE);
    m_html.Set3DBorder(TRUE);
    m_html.SetContextMenu(FALSE);
    m_html.Navigate("about:blank");
  }
  if (!m_html.SetHTML(strHtml, 1, lpszHost ? lpszHost : "") || !m_html.PrintDefault(lpszHeader, lpszFooter)) {
    log(8).Write("CHtmlPagePrinter::Print - the page was not printed");
    return FALSE;
  }
  return TRUE;
}
