#pragma once
// The rate filter pages: browser views with a control of their own showing
// the login's HTML host's cheque-rate page ("/peloweb/zephv1.aspx?a=S&c=10"
// in the cheque-rate module, "c=12" in the time-and-sales module). The page
// hands three parameter texts back through the script interface; the views
// check them (60311 the range of digits and ",", 60309 and 60310 not empty),
// keep them and send them joined by "-" as 0x700 (lParam: the text).
// Logged out (no host) the install folder's copy of the page shows.
#include "UserHtml.h"

#ifndef WM_TS_SET_FILTER
#define WM_TS_SET_FILTER 0x700
#endif

class CTickChartChequeRateHtmlWnd : public CHtmlViewWnd {
  DECLARE_DYNCREATE(CTickChartChequeRateHtmlWnd)

 public:
  CTickChartChequeRateHtmlWnd();

  // The browser view's, then the host's page loaded with the user's header
  // lines after the kept parameters were restored and sent to the parent.
  void OnInitialUpdate() override;
  // Draws itself into a print DC: at scale 1 into the surface the rate pages
  // share, copied to the DC; straight into it at the scale when no surface
  // can be had.
  virtual void DrawForPrint(CDC* pDC, int nScale);
  // The rate pages' one off-screen surface, at least cx x cy (exactly when
  // recreated); null when it cannot be made.
  virtual CDC* GetOffscreenDC(int cx, int cy, BOOL bRecreate);
  virtual void SetParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC);
  // The page's address on the login's HTML host into m_strUrl (the install
  // folder's page without a host).
  virtual void BuildStartUrl();
  // The saved text of the history record this page stands on: three pieces
  // apart by "-" become the parameters; then they go to the parent.
  void RestoreParams();
  // Three non-empty pieces apart by "-" (empty ones dropped) become the
  // parameters; FALSE, nothing changed, for any other count.
  BOOL SetParamText(const CString& strText);
  // The parameters joined by "-"; empty while any is empty.
  CString GetParamText() const;
  CString GetStartUrl() const { return m_strUrl; }

  // The page's calls. SetRateParams checks the texts, sends them to the
  // parent and keeps them; GetRateParams answers them while none is empty
  // and tells the control its content changed.
  void SetRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) override;
  void GetRateParams(LPCSTR, LPCSTR, LPCSTR, CString& strOut) override;
  // What a browser view does with these, a rate page does not.
  void SetPageInfo(LPCSTR, LPCSTR) override {}
  void GetViewSize(CString&) override {}
  void OnDocumentComplete(LPCSTR) override {}
  void OnBeforeNavigate(LPCSTR, LPCSTR) override {}

  // The string id of the first text that is not acceptable, 0 when all are.
  static UINT CheckRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC);

 protected:
  // Owned by the module window it sits in.
  void PostNcDestroy() override {}
  // The host page's code in the start address, and the install folder's copy.
  virtual int GetStartPageCode() const { return 10; }
  virtual const char* GetPageFile() const { return "Html/ChequeRateFilter.html"; }
  // The message of a refused text.
  virtual void ShowRateMessage(UINT nID);
  // The login's HTML host (empty logged out).
  virtual CString GetHtmlServer() const;
  void SendParams(HWND hWnd, const CString& strText);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnColorScheme(WPARAM, LPARAM);
  afx_msg void OnRateFontSize(UINT nID);
  afx_msg void OnUpdateRateFontSize(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CString m_strParam1, m_strParam2, m_strParam3;
  BOOL m_bNotified = FALSE;  // on the stock manager's notify list
};

// The time-and-sales module's page: its parameters go to the module's list
// (SetNotifyWnd) and are kept even when refused; the trade date reaches the
// page as "chgTradeDateChange".
class ZEVChequeRateDetailHtmlWnd : public CTickChartChequeRateHtmlWnd {
  DECLARE_DYNCREATE(ZEVChequeRateDetailHtmlWnd)

 public:
  ZEVChequeRateDetailHtmlWnd();

  void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
  HWND GetNotifyWnd() const { return m_hNotifyWnd; }
  // What the time-and-sales module multiplies its line height by for the page.
  int GetLayoutFactor() const { return 8; }
  void OnTradeDateChange(LPCSTR lpszDate);
  CString GetTradeDate() const { return m_strTradeDate; }

  void ApplyRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) override;
  void GetRateParams2(LPCSTR lpszX, LPCSTR lpszY, LPCSTR lpszZ, CString& strOut) override;
  // "TradeDate": the date last told (the page asks it when it loads).
  void GetExternalValue(LPCSTR lpszName, CString& strValue) override;

 protected:
  int GetStartPageCode() const override { return 12; }
  const char* GetPageFile() const override { return "Html/TSModuleFilter.html"; }

 private:
  HWND m_hNotifyWnd = NULL;
  CString m_strTradeDate;
};
