#pragma once
// The order bar of the trading area: a child resize dialog with command bars
// of its own, over the deal manager of one trading service. It shows the
// trade type it is in; the order forms of each trade type come with the order
// entry, so the active "order dialog" here is the state those forms are given
// (mode, credit type, the service's connection). Also the layout handler the
// trade layout names for the bar, and the layout texts of each simulated
// trading service. Main thread only.
#include <afxwin.h>

#include <memory>

#include "XTResizeDialog.h"

class CDealMgr;
class CXTPCommandBars;
class CXTPToolBar;

// Trade types of the bar (CTradeBar::ChangeTrade); 99 = the trade kind has no bar.
enum {
  TRADEBAR_STOCK = 0,
  TRADEBAR_FUTURES = 1,
  TRADEBAR_OPTIONS = 2,
  TRADEBAR_COMBINATION = 3,
  TRADEBAR_SPREAD = 4,
  TRADEBAR_EMERGING = 5,
  TRADEBAR_OVERSEAS = 6,
  TRADEBAR_ODD_INTRADAY = 7,
  TRADEBAR_NONE = 99,
};

// What lays the bar out for a trading service; the trade layout names its
// class ("ClassBarLayoutHandler"), so it is made by run-time class.
class CTradeBarLayout : public CObject {
  DECLARE_DYNCREATE(CTradeBarLayout)

 public:
  CTradeBarLayout() = default;
  ~CTradeBarLayout() override = default;
  // The bar's height in pixels in a trade type.
  virtual int GetBarHeight(int nTradeType) const;
  CString m_strTSID;  // the service it lays out for
};

// The deal object of the active order form: told of its service's connection.
class CTradeDealHelper {
 public:
  virtual ~CTradeDealHelper() = default;
  virtual void SetTradeConn(LPCSTR lpszTSID, BOOL bConnected, int nValue);
  // Reads the service's accounts again.
  virtual void Refresh();
  CString GetTSID() const { return m_strTSID; }
  BOOL IsConnected() const { return m_bConnected; }
  int GetConnValue() const { return m_nValue; }
  int GetRefreshCount() const { return m_nRefreshed; }
  int GetAccountCount() const { return m_nAccounts; }

 private:
  CString m_strTSID;
  BOOL m_bConnected = FALSE;
  int m_nValue = 0;
  int m_nRefreshed = 0;
  int m_nAccounts = 0;
};

// The interface of the active order form.
class ITradeDlgInterface {
 public:
  virtual ~ITradeDlgInterface() = default;
  virtual void SetDlgMode(int nMode) = 0;
  virtual void SetCreditType(int nCreditType, int nFlag) = 0;
  virtual int GetDlgMode() const = 0;
  virtual int GetCreditType() const = 0;
};

class CTradeBar : public CXTResizeDialog {
  DECLARE_DYNAMIC(CTradeBar)

 public:
  CTradeBar();
  ~CTradeBar() override;

  // ---- before TradeBarCreate
  // The deal manager and service the bar trades through; FALSE without a deal manager.
  BOOL SetupMarketInfo(CDealMgr* pDealMgr, LPCSTR lpszTSID);
  // Takes the handler (NULL drops the one held).
  void SetLayoutHandler(CTradeBarLayout* pLayout, LPCSTR lpszTSID);
  CTradeBarLayout* GetLayoutHandler() const { return m_pLayout.get(); }
  // The service type bits (QuillGetTSServiceType) the bar may trade.
  void SetSupportTrade(DWORD dwSupport) { m_dwSupport = dwSupport; }
  DWORD GetSupportTrade() const { return m_dwSupport; }
  void EnableQuote(BOOL bEnable) { m_bQuote = bEnable; }
  BOOL IsQuoteEnabled() const { return m_bQuote; }
  void EnableIndicator(BOOL bEnable) { m_bIndicator = bEnable; }
  BOOL IsIndicatorEnabled() const { return m_bIndicator; }
  // The trade type the bar is made in.
  void SetTrade(int nTradeType) { m_nTradeType = nTradeType; }
  // The caller's mode value (3 in the trade view, 4 for its trade kind 12).
  void SetMode(int nMode) { m_nMode = nMode; }
  int GetMode() const { return m_nMode; }
  CString GetTSID() const { return m_strTSID; }

  // The bar's window, a child of pParent as wide as its client, with its
  // command bars; FALSE (logged) when it cannot be made.
  BOOL TradeBarCreate(CWnd* pParent);
  // Another trade type; bChanged when the caller's view changed with it.
  // FALSE for a type the bar has no form for.
  BOOL ChangeTrade(int nTradeType, BOOL bChanged);
  int GetTrade() const { return m_nTradeType; }
  // The deal kind of the trade type (COrder::m_nDealKind).
  int GetDealType() const;
  // The active order form; NULL before the window exists.
  ITradeDlgInterface* GetActiveTradeDlgInterface();
  CTradeDealHelper* GetActiveTradeDlgDealHelper();
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
  // The height the bar wants in its trade type.
  int GetBarHeight() const;
  // The text the bar shows for a trade type (empty for one it does not know).
  static CString GetTradeTypeText(int nTradeType);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  class COrderForm;
  void UpdateCaption();

  CDealMgr* m_pDealMgr = nullptr;  // not owned
  CString m_strTSID;
  std::unique_ptr<CTradeBarLayout> m_pLayout;
  DWORD m_dwSupport = 0;
  BOOL m_bQuote = FALSE;
  BOOL m_bIndicator = FALSE;
  int m_nTradeType = TRADEBAR_STOCK;
  int m_nMode = 0;
  CXTPCommandBars* m_pCommandBars = nullptr;  // owned
  CXTPToolBar* m_pToolBar = nullptr;          // the command bars'
  std::unique_ptr<COrderForm> m_pForm;
  std::unique_ptr<unsigned char[]> m_pTemplate;
};

// The trade layout texts of the trading services: the layout document (root
// "GroupDocs": "SupportTrade", "TradeBar", one "GroupDoc" per trade view
// group 500-512 the service type trades) and the trade menu (root
// "TradeMenu"). Empty for a service the trading proxy does not have.
class CLayoutBuilder {
 public:
  static CString GetLayoutXML(int nServiceType, LPCSTR lpszTSID);
  static CString GetMenuXML(int nServiceType, LPCSTR lpszTSID);
};
