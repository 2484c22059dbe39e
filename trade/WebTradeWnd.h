#pragma once
// The web trade window of a kind-3 trade pane: the service's own trading page
// in an embedded HTML view over the pane. The page comes with the service's
// login and goes with its logout; the terminal's orders are not put into it.
#include <afxwin.h>

#include "HtmlMessageWnd.h"

class COrder;

#define IDC_WEB_TRADE_WND 11051  // the window's id in its pane

// The web address the service's configuration gives (empty when none, or
// when the service is not logged in).
CString GetServiceWebUrl(LPCSTR lpszTSID);

class CWebTradeWnd : public CWnd {
 public:
  CWebTradeWnd() = default;
  ~CWebTradeWnd() override;

  // A child of pParent (dwStyle adds to WS_CHILD) with its view over the
  // client area; FALSE when the display has no browser engine.
  BOOL CreateChild(CWnd* pParent, DWORD dwStyle, const RECT& rect, UINT nID);
  // The service logged in: the view opens its web page, or shows its name
  // when it names none. FALSE without the window.
  BOOL Connect(LPCSTR lpszTSID);
  // The service logged out: the page goes.
  void Disconnect();
  BOOL IsConnected() const { return m_bConnected; }
  // The page takes no order from the terminal here: 0, logged once.
  BOOL PutOrder(const COrder* pOrder);
  CHtmlMessageWnd& GetView() { return m_wndView; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CHtmlMessageWnd m_wndView;
  CString m_strTSID;
  BOOL m_bConnected = FALSE;
};
