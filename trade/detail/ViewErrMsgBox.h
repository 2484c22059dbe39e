#pragma once
// The small box with an order's error code and error message as the
// broker's back office holds them: given as two texts, or asked for the
// order (synchronously) while the box opens.
#include <afxwin.h>

class COrder;

// What the back office answered about one order's error, or the failure
// step (1 no service object, 2 request not built, 3 account refused,
// 4 not run, 5 a refused query without any text, 6 answer not read).
struct OrderErrorAnswer {
  int nFailStep = 0;
  CString strText;     // a refused query's text (the library's or the result's)
  BOOL bHasRecord = FALSE;
  CString strCode, strMessage;  // record 0's
};
// Asks the back office for the order (futures variant for deal kinds 1-3
// and 6); every failure is logged under lpszLogName.
OrderErrorAnswer QueryOrderError(const COrder& order, LPCSTR lpszTSID, LPCSTR lpszLogName);
// "code label:code<sep>message label:message".
CString FormatOrderError(LPCSTR lpszCode, LPCSTR lpszMessage, LPCSTR lpszSeparator);

class CViewErrMsgBox : public CDialog {
 public:
  enum { IDD = 25160, IDC_MESSAGE = 1121 };
  CViewErrMsgBox(LPCSTR lpszTSID, COrder* pOrder, CWnd* pParent);
  CViewErrMsgBox(LPCSTR lpszTSID, LPCSTR lpszFirst, LPCSTR lpszSecond, CWnd* pParent);

  // The text the box shows (after it opened).
  const CString& GetText() const { return m_strShown; }
  CString QueryOrderMessage();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void FitToText(const CString& text);

 private:
  COrder* m_pOrder = nullptr;
  CString m_strTSID;
  CStatic m_message;
  CString m_strFirst, m_strSecond;
  CString m_strShown;
};
