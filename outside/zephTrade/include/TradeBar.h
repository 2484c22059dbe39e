#pragma once
// The order bar of the trading area: a child resize dialog with command bars
// of its own (a caption naming the trade type) over the deal manager of one
// trading service, with one order form per trade type it serves (securities,
// odd lots in the session, emerging, futures, options), made when first
// shown. Also the layout handler the trade layout names for the bar, and the
// layout texts of each simulated trading service. Main thread only.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "XTResizeDialog.h"

class CDealMgr;
class COrder;
class CTradeOrderForm;
class CXTPCommandBars;
class CXTPToolBar;

// Trade types of the bar (CTradeBar::ChangeTrade); 99 = the trade kind has no bar.
enum {
  TRADEBAR_STOCK = 0,
  TRADEBAR_FUTURES = 1,
  TRADEBAR_SPREAD = 2,
  TRADEBAR_OPTIONS = 3,
  TRADEBAR_COMBINATION = 4,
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

// The deal object of an order form: told of its service's connection, and
// what fills the form with an order handed to the bar.
class ITradeDlgInterface;
class CDealHelper {
 public:
  explicit CDealHelper(ITradeDlgInterface* pDlg = nullptr) : m_pDlg(pDlg) {}
  virtual ~CDealHelper() = default;
  virtual void SetTradeConn(LPCSTR lpszTSID, BOOL bConnected, int nValue);
  // Reads the service's accounts again.
  virtual void Refresh();
  // Fills its form with the order, its price kept; FALSE without a form.
  virtual BOOL LoadOrder(const COrder& order);
  CString GetTSID() const { return m_strTSID; }
  BOOL IsConnected() const { return m_bConnected; }
  int GetConnValue() const { return m_nValue; }
  int GetRefreshCount() const { return m_nRefreshed; }
  int GetAccountCount() const { return m_nAccounts; }

 private:
  ITradeDlgInterface* m_pDlg;  // the form it belongs to; not owned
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
  // Puts an order into the form (nFlag 0; bPriceFlag: its price kept as
  // given, else the form's fitting price).
  virtual void FillOrder(const COrder& order, int nFlag, BOOL bPriceFlag) = 0;
  // The order as the form shows it now.
  virtual const COrder& GetCurrentOrder() = 0;
  // The id of the view that hosts the bar (0 none).
  virtual int GetViewID() const = 0;
  virtual void SetViewID(int nViewID) = 0;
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
  // FALSE (logged, nothing changes) for a type no form serves.
  BOOL ChangeTrade(int nTradeType, BOOL bChanged);
  int GetTrade() const { return m_nTradeType; }
  // The deal kind of the trade type (COrder::m_nDealKind).
  int GetDealType() const;
  // The active order form; NULL before the window exists.
  ITradeDlgInterface* GetActiveTradeDlgInterface();
  CDealHelper* GetActiveTradeDlgDealHelper();
  CTradeOrderForm* GetActiveOrderForm() const { return m_pForm; }
  // 0: a form's send sends the order (1335 code -1); 1: it goes to the
  // basket list (-2).
  void SetListMode(int nMode);
  int GetListMode() const { return m_nListMode; }
  // The forms list the service's accounts again and take its credit type.
  void RefreshAccounts();
  // The smallest and largest size the bar lays its form out in.
  void GetMinMaxSize(CSize& szMin, CSize& szMax) const;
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
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateCaption();
  // The form of the trade type shown (made on first use), the others hidden.
  void ShowForm();
  void PlaceForm();
  // The client area under the bar's toolbar.
  CRect FormArea() const;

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
  std::vector<std::unique_ptr<CTradeOrderForm>> m_forms;
  CTradeOrderForm* m_pForm = nullptr;  // one of m_forms
  CDealHelper m_noForm;           // the deal helper before a form exists
  int m_nListMode = 0;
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
  // The trade book of the service: one "GroupDoc" of id 513 under
  // "DovekConfig" with a view per tab; empty for an unknown service.
  static CString GetTradeBookXML(LPCSTR lpszTSID);
};
