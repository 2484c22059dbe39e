#pragma once
// The quick report pane's web page view: the trading service's order-query
// (kind 3) or match (kind 4) page for the logged-in user, opened with a
// signed query so the broker's site knows the user without a second log-in;
// the service's log-out page while it is disconnected; a fixed text when the
// service has no settings or its page may not carry the signed query.
#include <XTResizeDialog.h>

#include "HtmlMessageWnd.h"

enum {
  IDD_QUICK_REPORT_WEB = 11052,
  IDC_QUICK_REPORT_WEB_HTML = 6938,
  IDS_QUICK_REPORT_WEB_NONE = 47431,
};

class CQuickReportWebDlg : public CXTResizeDialog {
  DECLARE_DYNAMIC(CQuickReportWebDlg)

 public:
  explicit CQuickReportWebDlg(CWnd* pParent = NULL) : CQuickReportWebDlg(3, pParent) {}
  CQuickReportWebDlg(int nKind, CWnd* pParent);

  // The modeless view as a child of pParent.
  BOOL Create(CWnd* pParent);
  void SetKind(int nKind) { m_nKind = nKind; }
  int GetKind() const { return m_nKind; }
  CHtmlMessageWnd& GetHtmlWnd() { return m_wndHtml; }

  // The page of the service: its kind's address with the signed query while
  // connected, its log-out page otherwise, the fixed text without settings.
  void ShowService(const CString& strTSID, BOOL bConnected);
  // The signed query of the logged-in user appended to strUrl; FALSE, the
  // address unchanged, when it is no https address of the broker's or the
  // check cannot be made.
  BOOL AppendQuery(CString& strUrl) const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowFixedText();

  CHtmlMessageWnd m_wndHtml;
  CString m_strText;  // kept empty
  int m_nKind;
  BOOL m_bRefusalLogged = FALSE;
};
