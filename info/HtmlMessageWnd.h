#pragma once
// The framed HTML area of dialogs and windows (login, password change,
// system messages, notices): one message-window HTML control (CModeHtmlWnd)
// inside a 3-pixel sunken frame. Service notices and messages come as HTML
// text or as an address; the text set before the window exists is shown when
// it is created.
#include <afxwin.h>

#include "ModeHtmlWnd.h"

class CHtmlMessageWnd : public CWnd {
 public:
  enum { kIdCtrl = 6933, kFrame = 3 };
  CHtmlMessageWnd() = default;
  ~CHtmlMessageWnd() override;

  // A child of pParent. Without a browser control (logged by the platform)
  // the window still lives, empty.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  // Keeps the text and, when the window exists, shows it.
  void SetHTML(LPCSTR lpszHtml);
  // Opens an http or https address in the view; FALSE for any other or
  // without the window. Non-empty header lines are kept for later
  // navigations too; they go only to an address that may carry them (IsBodyUrl).
  BOOL Navigate(LPCSTR lpszUrl, LPCSTR lpszHeaders = NULL);
  void SetScroll(BOOL bShow) { m_ctrl.SetScroll(bShow); }
  // Inserts lpszHtml at the end of the loaded document's element lpszId when
  // its "name" attribute is lpszName; FALSE without such an element or page.
  BOOL AppendHtml(LPCSTR lpszId, LPCSTR lpszName, LPCSTR lpszHtml);
  CString GetHeaders() const { return m_strHeaders; }
  CString GetHTML() const { return m_strHtml; }
  CModeHtmlWnd& GetCtrl() { return m_ctrl; }
  // The browser view's window (a grandchild of this one), null before Create.
  HWND GetViewWnd() const { return m_ctrl.GetViewWnd(); }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CModeHtmlWnd m_ctrl;
  CString m_strHtml;
  CString m_strHeaders;
};
