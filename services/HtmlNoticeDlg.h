#pragma once
// A certificate notice shown as HTML: the body of the given document in an
// HTML view over the template's placeholder. The trade manager keeps one per
// certificate kind and shows it modeless; a later notice replaces the text.
#include <afxwin.h>

#include "HtmlMessageWnd.h"

class CHtmlNoticeDlg : public CDialog {
 public:
  enum { IDD = 388, kIdView = 6538 };
  explicit CHtmlNoticeDlg(CWnd* pParent = NULL) : CDialog(IDD, pParent) {}

  // Keeps the body of the document ("<BODY" up to and with "</BODY>"); a text
  // without a body tag as given. Shown at once when the view exists.
  void SetHtml(LPCSTR lpszHtml);
  CString GetHtml() const { return m_strHtml; }
  CHtmlMessageWnd& GetView() { return m_wndHtml; }
  // The body part of an HTML document as SetHtml keeps it.
  static CString BodyOf(LPCSTR lpszHtml);

 protected:
  BOOL OnInitDialog() override;

 private:
  CHtmlMessageWnd m_wndHtml;
  CString m_strHtml;
};
