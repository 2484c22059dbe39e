#pragma once
// A window with an embedded HTML view (zwin/HtmlView.h) over its client area:
// service notices and messages given as HTML text or as an address. The text
// set before the window exists is shown when it is created.
#include <afxwin.h>

class CHtmlMessageWnd : public CWnd {
 public:
  CHtmlMessageWnd() = default;
  ~CHtmlMessageWnd() override;

  // A child of pParent; FALSE (logged by the platform) when the display has no browser engine.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  // Keeps the text and, when the window exists, shows it.
  void SetHTML(LPCSTR lpszHtml);
  // Opens an http or https address in the view; FALSE for any other or
  // without the window. Non-empty header lines are kept for later
  // navigations too; they go only to an address that may carry them (IsBodyUrl).
  BOOL Navigate(LPCSTR lpszUrl, LPCSTR lpszHeaders = NULL);
  CString GetHeaders() const { return m_strHeaders; }
  CString GetHTML() const { return m_strHtml; }
  // The view's own window (a child of this one), null before Create.
  HWND GetViewWnd() const { return m_hView; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strHtml;
  CString m_strHeaders;
  HWND m_hView = NULL;
};
