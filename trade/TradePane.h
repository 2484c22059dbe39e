#pragma once
// One trade pane of the trade-pane manager: the order-entry bar, report
// dialog and menus of one trading service beside its docking pane. Only the
// files that use a pane's members include this, so MainFrame.h's users do
// not rebuild with it.
#include <afxwin.h>

#include <memory>

#include "Order.h"
#include "TradeBar.h"
#include "TradeMenus.h"

class CTradeLayout;
class CTradeReportPane;
class CWebTradeWnd;
class CXTPDockingPane;

#define IDD_TRADE_REPORT_PANE 337  // the report dialog's template

// A pane's number (> 0), kind (1 order entry, 2 reports, 3 web trading),
// trading service and name.
class CTradePane {
 public:
  // A report dialog comes with the pane when the service's bar type is 0.
  CTradePane(int nNumber, int nKind, LPCSTR lpszTSID, LPCSTR lpszName);
  virtual ~CTradePane();

  int GetNumber() const { return m_nNumber; }
  int GetKind() const { return m_nKind; }
  int GetPaneKind() const { return m_nKind; }
  void SetPaneKind(int nKind) { m_nKind = nKind; }
  CString GetTSID() const { return m_strTSID; }
  // The caption of the pane in the trade-pane menu and the switch button.
  CString GetName() const { return m_strName; }
  // The service's display name in the trading library; empty for an empty
  // id or one that names no service.
  CString GetServiceName() const;
  // The service's connection state as last applied (0 off, 2 on).
  int GetConnState() const { return m_nConnState; }
  void SetConnState(int nState) { m_nConnState = nState; }
  // The last order handed to the pane and the command it came with (0 none);
  // the order entry of the pane takes it from here.
  const COrder& GetLastOrder() const { return m_lastOrder; }
  UINT GetLastCommand() const { return m_nLastCommand; }
  void TakeOrder(UINT nCommand, const COrder& order) {
    m_nLastCommand = nCommand;
    m_lastOrder = order;
  }
  // The order-entry bar of a kind-1 pane (NULL before it is shown once).
  CTradeBar* GetTradeBar() const { return m_pBar.get(); }
  void SetTradeBar(std::unique_ptr<CTradeBar> pBar) { m_pBar = std::move(pBar); }
  // Kind 1: the bar made (once) as a child of pParent, laid out by pLayout's
  // handler when it names one; the docking pane's track sizes are the bar's
  // smallest and largest, and the pane shows it. Kind 3: the web trade window
  // made (once) and shown the same way, at least 100 x 55. Kind 2 makes
  // nothing. FALSE when the window cannot be made.
  BOOL CreatePaneContent(CXTPDockingPane* pDock, CWnd* pParent, CTradeLayout* pLayout);
  // The report dialog made (once) on its template under pParent and shown in
  // pDock; FALSE for a pane without one or when it cannot be made.
  // bFitLater: its columns wait for the report's FitWhenShown.
  BOOL CreateReportDialog(CXTPDockingPane* pDock, CWnd* pParent, BOOL bFitLater = FALSE);
  CTradeReportPane* GetReportDialog() const { return m_pReport.get(); }
  // The bar takes the layout's handler and markets unless it has a handler.
  BOOL InstallTradeBarLayout(CTradeLayout* pLayout, LPCSTR lpszTSID);
  // 1: the bar back on its first form (520).
  BOOL ResetTradeBar(int nReset);
  // The trade menu's handler records and parameters dropped.
  void ClearMenuHandlers();
  // The bar switched to the form of the service's main account (nTSIndex its
  // index in the trading library): kind 2 futures, kind 3 overseas, else
  // securities. FALSE without a bar, a main account or a form of that kind.
  BOOL SelectMainAccountDialog(int nTSIndex);
  // The bar on the form of the order's trade type, when the service trades
  // it; the form if it serves the order's market group, else NULL.
  ITradeDlgInterface* SelectOrderDialog(const COrder& order);
  // Kind 1: the order into its form; without one, while the service is
  // logged in, the bar's owner is asked (1335, -15) to open the order
  // window. FALSE when nobody took it.
  BOOL PutOrder(const COrder& order);
  // Kind 3: the order to the web trade window; its answer (0 for a null
  // order or without the window).
  BOOL PutWebOrder(const COrder* pOrder);
  // The web trade window of a kind-3 pane (NULL before it is shown once).
  CWebTradeWnd* GetWebTradeWnd() const { return m_pWeb.get(); }
  // What the pane's latest trade menu builds numbered.
  CTradeMenuState& GetMenuState() { return m_menus; }

 private:
  BOOL CreateWebContent(CXTPDockingPane* pDock, CWnd* pParent);

  int m_nNumber;
  int m_nKind;
  CString m_strTSID;
  CString m_strName;
  int m_nConnState = 0;
  UINT m_nLastCommand = 0;
  COrder m_lastOrder;
  CTradeMenuState m_menus;
  std::unique_ptr<CWebTradeWnd> m_pWeb;
  std::shared_ptr<CTradeReportPane> m_pReport;
  std::unique_ptr<CTradeBar> m_pBar;
};
