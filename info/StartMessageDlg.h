#pragma once
// The trading service's start message after a login: a resizable, topmost
// dialog (template 234) showing the message's HTML text, or its address when
// that is a web page of the broker, at the size the service gives.
#include <afxwin.h>

#include <XTResizeDialog.h>

#include "HtmlMessageWnd.h"

class CStartMessageDlg : public CXTResizeDialog {
 public:
  enum { IDD = 234, kIdHtml = 235 };
  CStartMessageDlg(CWnd* pParent, int nWidth, int nHeight);

  // 0 for either keeps the template's size.
  void SetSize(int nWidth, int nHeight) {
    m_nWidth = nWidth;
    m_nHeight = nHeight;
  }
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  // The text shown as a page of its own: no address, no links followed.
  void SetHtml(LPCSTR lpszHtml);
  // Shown only for an http or https address of a broker host; FALSE (logged) otherwise.
  BOOL SetUrl(LPCSTR lpszUrl);
  CString GetHtml() const { return m_strHtml; }
  CString GetUrl() const { return m_strUrl; }
  CHtmlMessageWnd& GetView() { return m_wndHtml; }
  // May the dialog open the address: http or https of a broker host.
  static BOOL IsMessageUrl(LPCSTR lpszUrl);

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override { DestroyWindow(); }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  void ShowContent();

  CString m_strTitle, m_strHtml, m_strUrl;
  int m_nWidth = 0, m_nHeight = 0;
  CHtmlMessageWnd m_wndHtml;
};
