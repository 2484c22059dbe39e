#pragma once
// The resizable HTML message dialog: a page address or an HTML text in an
// HTML view above one button (OK) or two (OK and Cancel). It needs no
// template of a resource library: its layout is made in memory.
#include <afxwin.h>

#include <vector>

#include "HtmlMessageWnd.h"

class CHtmlMessageDlg : public CDialog {
 public:
  enum { kIdView = 1001 };
  // The size in pixels (0: 480 by 240).
  explicit CHtmlMessageDlg(CWnd* pParent = NULL, int nWidth = 0, int nHeight = 0);

  // An http or https address; it is shown rather than the HTML text.
  void SetUrl(LPCSTR lpszUrl) { m_strUrl = lpszUrl ? lpszUrl : ""; }
  void SetHtml(LPCSTR lpszHtml) { m_strHtml = lpszHtml ? lpszHtml : ""; }
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  // 0 a single button (OK), 1 OK and Cancel.
  void SetButtonMode(int nMode) { m_nButtonMode = nMode; }
  void SetSize(int nWidth, int nHeight);

  INT_PTR DoModal() override;
  CHtmlMessageWnd& GetView() { return m_wndHtml; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout(int cx, int cy);

  CHtmlMessageWnd m_wndHtml;
  CString m_strUrl, m_strHtml, m_strTitle;
  int m_nButtonMode = 0;
  int m_nWidth, m_nHeight;
  std::vector<WORD> m_template;  // DLGTEMPLATE and its items, kept while the dialog runs
};
