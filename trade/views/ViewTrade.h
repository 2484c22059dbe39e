#pragma once
// The trade view: a view of a page or of the trade tab that hosts the trading
// library's order bar and carries out what the bar hands its parent (1335):
// a single order is checked and sent at once. The basket views derive from it
// and collect the bar's orders instead. In the trade tab the layout's own
// "TradeBar" serves the views, so a trade view there makes no bar of its own
// and speaks to the tab's bar.
#include <functional>

#include "HookMembers.h"
#include "TradeBar.h"
#include "ViewBase.h"

class COrder;
class CXTPPropExchangeXMLNode;

#define IDD_VIEWTRADE 401
#define WM_TRADE_ACTION_VIEW (WM_USER + 311)     // 1335
#define WM_OPEN_TRADE_QUERY_VIEW (WM_USER + 351) // 1375 to the main frame

// What a trade view asks of the program (installed at start-up): the trade
// pane's settings node of the view's trading service (null: none), and the
// main frame that sends and opens query pages for it.
struct TradeViewHooks {
  std::function<CXTPPropExchangeXMLNode*(CWnd* pView)> tradePaneNode;
  std::function<CWnd*(CWnd* pView)> mainFrame;
  // Posts 1375 for a sent order (the frame owns and frees it); FALSE when not posted.
  std::function<BOOL(CWnd* pFrame, int nPage, int nTab, const COrder& order)> openQueryPage;
};
ZEPH_HOOKS(TradeViewHooks, tradePaneNode, mainFrame, openQueryPage)
void SetTradeViewHooks(TradeViewHooks hooks);
TradeViewHooks& GetTradeViewHooks();

class CViewTrade : public CViewBase {
  DECLARE_DYNCREATE(CViewTrade)

 public:
  CViewTrade() : CViewTrade(IDD_VIEWTRADE) {}
  explicit CViewTrade(UINT nIDTemplate);
  ~CViewTrade() override;

  void SetViewID(int nID) override;
  void DoPropExchange(CXTPPropExchangeXMLNode* pNode) override;
  void OnTradeConnChanged(LPCSTR lpszTSID, BOOL bConnected) override;
  LRESULT OnPaintView() override;
  void OnInitialUpdate() override;

  // Fills the bar's order form of the order's trade type with it; FALSE for
  // a null order or without an active form.
  virtual BOOL LoadOrderToBar(COrder* pOrder);
  virtual BOOL IsTradeView() { return TRUE; }

  BOOL ChangeBarTrade(int nTradeType);
  BOOL SendSingleOrder(COrder* pOrder);
  BOOL CheckBarOrder(COrder* pOrder);
  BOOL FillDefaultAccount(int nAccountKind, COrder* pOrder);

  // The bar that serves the view: its own when made, else the tab's (a
  // sibling bar in the owning tabbed view); null without either.
  CTradeBar* GetServingBar();
  CTradeBar& GetOwnBar() { return m_tradeBar; }
  // 0: the bar sends its orders; 1: they go to the view's list.
  int GetBarListMode() const { return m_tradeBar.GetListMode(); }

  // The query page opened after a send from inside a tabbed trade view: the
  // owner's page kind with the first tab past the view's own (page, tab) for
  // orders without flag bit 1, the second pair for those with it.
  void GetQueryPage(const COrder& order, int& nPage, int& nTab) const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd*) {}
  afx_msg LRESULT OnTradeAction(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The bar's window height, 0 without one.
  int GetBarHeight() const;
  // The top of the area under the bar.
  int GetBarBottom() const;

  CTradeBar m_tradeBar;
};

// The bar's trade type for an order (its deal kind and trade type).
int TradeBarTypeOfOrder(const COrder& order);
