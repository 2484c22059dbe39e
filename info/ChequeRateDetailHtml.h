#pragma once
// The time-and-sales module's filter page: a page of the install image
// (Html/TSModuleFilter.html) in the browser control. Its apply button calls
// the native side through the page bridge; the native side checks the three
// inputs and hands the filter text to the target window as 0x700 (lParam: the
// inputs joined by "-"). The trade date reaches the page as the event
// "chgTradeDateChange". Without the page file or a browser engine the page
// cannot be shown (Create still makes the window; Init reports FALSE).
#include "ZephHtmlCtrl.h"

#define WM_TS_SET_FILTER 0x700

class ZEVChequeRateDetailHtmlWnd : public CZephHtmlCtrl, public CHtmlExternal {
 public:
  static constexpr int kRowCount = 8;
  // The page's file, relative to the install folder.
  static constexpr const char* kPageFile = "Html/TSModuleFilter.html";

  ZEVChequeRateDetailHtmlWnd() = default;
  ~ZEVChequeRateDetailHtmlWnd() override = default;

  // Loads the page: the login's HTML host's once BuildStartUrl named it, else
  // the install folder's; FALSE without the window, the page file or a browser engine.
  BOOL Init();
  // The page's address on the HTML host (the host's "/peloweb/zephv1.aspx",
  // code 12 here, 10 for the cheque-rate module); no host keeps the local page.
  void BuildStartUrl(LPCSTR lpszHtmlServer);
  CString GetStartUrl() const { return m_strStartUrl; }
  // The user's header lines the host's page is asked with (and the control's
  // own navigations carry).
  void SetStartHeaders(const CString& strHeaders) { m_strStartHeaders = strHeaders; }
  // The page's file relative to the install folder, and what its address adds.
  virtual CString GetPageFile() const { return kPageFile; }
  virtual CString GetPageQuery() const { return ""; }
  void SetTargetWnd(HWND hWnd) { m_hTarget = hWnd; }
  HWND GetTargetWnd() const { return m_hTarget; }
  // What the time-and-sales module multiplies its line height by for the page.
  int GetLayoutFactor() const { return kRowCount; }
  // Tells the page the trade date (it shows it) when the control exists.
  void SetTradeDate(LPCSTR lpszDate);
  CString GetTradeDate() const { return m_strTradeDate; }

  // The string id of the first input that is not acceptable, 0 when all are:
  // the range holds digits and "," only and is not empty (60311), the kinds
  // (60309) and the selection (60310) are not empty.
  static UINT CheckFilterInputs(LPCSTR lpszRange, LPCSTR lpszKinds, LPCSTR lpszSelection);
  // The page's apply: checks, then sends 0x700 to the target. 0 when sent,
  // else the id of the message shown.
  virtual UINT ApplyFilter(LPCSTR lpszRange, LPCSTR lpszKinds, LPCSTR lpszSelection);

  // The page bridge: "Apply" with the three inputs on lines of their own;
  // "TradeDate" answers the date last told.
  void OnExternalCommand(LPCSTR lpszText) override;
  void GetExternalValue(LPCSTR lpszName, CString& strValue) override;

  // The page's rate operations. ApplyRateParams keeps the three texts
  // first, then checks them and hands them to the target window;
  // SetRateParams checks them, sends them to the parent and then keeps them.
  // The Get forms give the kept texts joined by "-" while none is empty, and
  // tell the control its content changed.
  void SetRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) override;
  void GetRateParams(LPCSTR, LPCSTR, LPCSTR, CString& strOut) override;
  void ApplyRateParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC) override;
  void GetRateParams2(LPCSTR, LPCSTR, LPCSTR, CString& strOut) override;
  void SetParams(LPCSTR lpszA, LPCSTR lpszB, LPCSTR lpszC);
  // The kept texts joined by "-"; empty while any is empty.
  CString GetParamText() const;

 protected:
  // The message of a refused input (a message box).
  virtual void ShowFilterMessage(UINT nID);
  // Every part of a text between separators, empty ones and the last one too.
  static void SplitParts(const CString& strText, char chSep, CStringArray& parts);
  // The class name its log lines carry.
  virtual const char* LogName() const { return "ZEVChequeRateDetailHtmlWnd"; }
  // The host page's code in the start address.
  virtual int GetStartPageCode() const { return 12; }

 private:
  HWND m_hTarget = NULL;
  CString m_strStartUrl;
  CString m_strStartHeaders;
  CString m_strTradeDate;
  CString m_strParam1{"10,1,180"}, m_strParam2{"1,2,3,4,5"}, m_strParam3{"1,2,1"};
};
