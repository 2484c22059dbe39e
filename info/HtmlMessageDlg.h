#pragma once
// The resizable HTML message dialog (template 242): an HTML text, or a page
// address when there is no text, in a framed HTML area above one button or
// two (OK and Cancel). DoModal answers IDOK or IDCANCEL.
#include <afxwin.h>

#include <XTResizeDialog.h>

#include "HtmlMessageWnd.h"

class CHtmlMessageDlg : public CXTResizeDialog {
 public:
  enum { IDD = 242, kIdView = 235, kIdsSingleButton = 43704 };
  enum { kModeOne = 0, kModeOkCancel = 1 };
  // The client size in pixels; 0 for either keeps the template's size.
  explicit CHtmlMessageDlg(CWnd* pParent = NULL, int nWidth = 0, int nHeight = 0);
  ~CHtmlMessageDlg() override;

  // An http or https address; shown only when there is no HTML text.
  void SetUrl(LPCSTR lpszUrl) { m_strUrl = lpszUrl ? lpszUrl : ""; }
  void SetHtml(LPCSTR lpszHtml) { m_strHtml = lpszHtml ? lpszHtml : ""; }
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  void SetSize(int nWidth, int nHeight) {
    m_nWidth = nWidth;
    m_nHeight = nHeight;
  }
  // kModeOkCancel (the default) or kModeOne: OK alone, centred, with the
  // single-button caption.
  void SetButtonMode(int nMode) { m_nButtonMode = nMode; }
  // The resource string of the single button's caption.
  void SetButtonTextId(int nId) { m_nButtonTextId = nId; }
  void SetBringToTop(BOOL bTop) { m_bBringToTop = bTop; }

  // Null before the dialog runs, or when its HTML area could not be made.
  CHtmlMessageWnd* GetHtmlWnd() const { return m_pHtmlWnd; }
  CHtmlMessageWnd& GetView() { return *m_pHtmlWnd; }
  void LayoutControls();

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strTitle, m_strHtml, m_strUrl;
  int m_nWidth, m_nHeight;
  CHtmlMessageWnd* m_pHtmlWnd = nullptr;  // owned
  int m_nButtonMode = kModeOkCancel;
  int m_nButtonTextId = kIdsSingleButton;
  BOOL m_bBringToTop = FALSE;
};
