#pragma once
// The body of a quick-trade dialog (control 6631): the quick bar along the
// top, the price ladder below it and the side list of the product's kind at
// the right. It works on its own copy of its slot's settings; its children
// reach it only through IQuickTradeHost.
#include <afxwin.h>

#include <memory>

#include "DealMgr.h"
#include "Order.h"
#include "QTModeData.h"
#include "QTOrderIndex.h"
#include "QuickTradeHost.h"

class CQTLadderWnd4;
class CQuickBarWnd4;
class CQTProductListWnd;
class CQTSideListWnd;
class CQTStockListWnd;
class CStockkeyPoolMgr;
class ITSRequest;
struct QUILL_NOTIFY_RECORD;
struct QUILLP_QUERYORDER_RECORD;
struct QUILLP_TFX_QUERYORDER_RECORD;
struct CTradeAccountZepht;

// Sent to the dialog's owner with the dialog and its CQTModeData: settings
// changed (1494), the dialog destroyed (1497); posted with the dialog to
// close it (1495).
#define WM_QT_SETTING_CHANGED (WM_USER + 470)
#define WM_QT_CLOSE (WM_USER + 471)
#define WM_QT_DESTROYED (WM_USER + 473)
// The proxy's notice that an order query was answered (1337, lParam the
// query kind), and the answer taken up on the next turn (1424).
#define WM_QT_QUERY_NOTIFY (WM_USER + 313)
#define WM_QT_QUERY_RESULT (WM_USER + 400)

class CQuickTradeDlg3;

class CQuickTradeWnd4 : public CWnd, public IQuickTradeHost {
 public:
  enum { kIdWnd = 6631, kIdSetting = 1101 };
  CQuickTradeWnd4();
  ~CQuickTradeWnd4() override;
  // A child of the dialog, filling it (its WM_SIZE lays the window out).
  BOOL Create(CWnd* pParent, UINT nID = kIdWnd);
  // The slot's record at open: its values, the lists, the last product.
  void InitFromSetting(const CQTModeData* pMode);
  // The owner's record of this slot changed under it (shared settings).
  void OnSettingChanged(const CQTModeData* pMode);
  const CQTModeData& GetModeData() const { return m_mode; }
  // The order the window shows (a copy; null empties it); it becomes the
  // slot's last product.
  void SetOrder(const COrder* pOrder);
  CString GetSymbol() const { return m_order.m_strSymbolID; }
  // The dialog's caption with "(鍵盤下單)" while keys trade, without it otherwise.
  void SetKeyModeTitle(BOOL bKeyMode);
  // The quick bar's height by the slot's FontSize.
  int GetBarHeight() const;
  CQTLadderWnd4* GetLadder() const { return m_pLadder.get(); }
  CQTOrderIndex& GetOrderIndex() { return m_index; }
  CQTProductListWnd* GetProductList() const { return m_pProductList.get(); }
  CQTStockListWnd* GetStockList() const { return m_pStockList.get(); }
  CQuickBarWnd4* GetQuickBar() const { return m_pBar.get(); }
  // The side list of the product's kind: the stock list for stocks, else
  // the product list; null before the lists are made.
  CQTSideListWnd* GetCurrentList() const;
  // The product's positions (owned), as the last position answer gave them.
  const CPtrArray& GetPositions() const { return m_positions; }

  // ---- IQuickTradeHost
  BOOL CancelSide(int nSide) override;
  BOOL CancelAtPrice(double dPrice, int nSide) override;
  BOOL TradeAtPrices(int nSide, int nPriceType, const CArray<double, double>& prices) override;
  BOOL TradeAtPrice(int nSide, int nPriceType, double dPrice) override;
  int RequestRefresh(int) override;
  CQTModeData* GetSetting() override { return &m_mode; }
  BOOL ApplySetting(CQTModeData* pMode, BOOL bNotify) override;
  BOOL SetProduct(CString strSymbol, int nDealKind, BOOL bReset) override;
  int ResetQueries() override;
  // Shows or hides the side list; the window widens by 3/7 or narrows by
  // 3/10 of its width, so the ladder keeps its own.
  BOOL ToggleSideBar(int, CWnd*) override;
  int OnDigit(int nDigit) override;
  BOOL FocusLadderInKeyMode() override;
  int FocusChild(int nWhich) override;
  BOOL OnHotKey(int nKey) override;
  BOOL GetAccountSymbolLists(CString& strOut) override;
  BOOL GetListSymbols(CString strList, CString& strOut) override;

  // Sends the orders through the library with this window as their owner;
  // what the library answers (its own result).
  BOOL DoTrade(CTypedPtrArray<CPtrArray, COrder*>& orders, AUTH_OPTION option);
  BOOL DoCancel(CTypedPtrArray<CPtrArray, COrder*>& orders);

  // ---- order queries and trade notifications
  // Query kinds: 0 securities orders, 1 futures and options orders.
  // Positions: 2 futures and options open interest, 3 stock holdings.
  enum { kQueryStockOrders = 0, kQueryFutOptOrders = 1, kQueryOpenInterest = 2, kQueryHoldings = 3 };
  // Timers: the order query's 60 s time-out, and the query itself (1 ms, so
  // refreshes asked in one turn of the loop send one query).
  enum { kTimerOrderTimeout = 1, kTimerPositionTimeout = 2, kTimerQueryOrders = 3, kTimerQueryPositions = 4 };
  // The order query of the account's kind (timer 3); FALSE when none was sent.
  BOOL QueryOrders();
  // The holdings of a securities account or the open interest of a futures
  // and options account (timer 4); FALSE when none was sent.
  BOOL QueryPositions();
  // The open interest asked and shown at once (after a fill); FALSE when
  // the answer did not come.
  BOOL RefreshOpenInterest();
  // Merging what a notification names; FALSE when nothing could be asked.
  BOOL QueryMultiStock(const QUILL_NOTIFY_RECORD& rec);
  BOOL QueryOneStock(const QUILL_NOTIFY_RECORD& rec);
  BOOL QueryMultiFutopt(const QUILL_NOTIFY_RECORD& rec);
  BOOL QueryOneFutopt(const QUILL_NOTIFY_RECORD& rec);
  // One order merged into the index and the ladder; FALSE asks for the whole
  // list again (not imported, or over).
  BOOL UpdateOneStock(const QUILLP_QUERYORDER_RECORD& rec, int nCode);
  BOOL UpdateOneFutopt(const QUILLP_TFX_QUERYORDER_RECORD& rec, BOOL& bHasFill, int nCode);
  int GetOrderReload() const { return m_nOrderReload; }
  int GetPositionReload() const { return m_nPositionReload; }
  // An order query's answer came while SendOrder ran: taken up after it.
  BOOL IsAnswerWaiting() const { return m_nResultDeferred >= 0; }
  // The settings sheet on a copy of the window's record; OK applies it
  // (the dialog's settings button, its system menu and command 1101).
  afx_msg void OnBtFuncSet();

 protected:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderAnswer(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnQueryNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryResult(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The dialog the window fills; null outside one.
  CQuickTradeDlg3* GetDialog() const;
  // The account, symbol and volume an order of the ladder still needs;
  // FALSE when the service has no account of its kind.
  BOOL FillOrder(COrder& order);
  void ShowOrders();
  void LayoutLadder();
  BOOL SideListOn() const;
  // The side list of the product's kind beside the ladder (while the slot's
  // SideBar is on), 3/10 of the width.
  void ShowSideList();
  // The open-interest rows of the product become the position list and the
  // product list's.
  template <class Rows>
  void TakePositions(Rows& rows);
  void ClearPositionList();
  // Sends a built query (taken over) with the account and the notice of its
  // kind; it becomes the group's pending one, with its time-out armed.
  BOOL StartQuery(ITSObject* pObj, ITSRequest* pRequest, int nKind, ITSRequest*& pPending, UINT nTimeoutTimer);
  // Both lists from the settings, beside the ladder by SideBar; the bar
  // re-laid out.
  void ReloadLists();
  // The slot's last product, else the bar's or the current list's first;
  // then the bar's quantity by the settings.
  void ShowLastProduct();
  // The account chosen on the quick bar; null without one.
  const CTradeAccountZepht* CurrentAccount() const;
  // The request record of the current account (the caller wipes it).
  BOOL BuildAccountInfo(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info) const;
  // The service, account and names an order of a query gets.
  void PrepareOrder(COrder& order) const;
  // The order list of a query answer becomes the index and the ladder's.
  void ProcessOrderList(const CPtrArray& orders);
  // Refreshes the ladder's sums at one price of one side.
  void ShowPriceOrders(double dPrice, int nSide, CMapStringToPtr* pBucket);
  // The order's earlier copy leaves the index and its row.
  void ForgetEarlierCopy(const COrder& order);
  // Files the order (taken over) and refreshes its row, and with
  // bZeroBucket its side's zero-price row.
  void MergeOrder(COrder* pOrder, BOOL bZeroBucket);
  // Runs SendOrder; what came in meanwhile is taken up after it.
  int RunSend(CTypedPtrArray<CPtrArray, COrder*>& orders, AUTH_OPTION option);

  COrder m_order;
  CQTModeData m_mode;
  std::unique_ptr<CStockkeyPoolMgr> m_pPool;
  std::unique_ptr<CQTLadderWnd4> m_pLadder;
  std::unique_ptr<CQTProductListWnd> m_pProductList;
  std::unique_ptr<CQTStockListWnd> m_pStockList;
  std::unique_ptr<CQuickBarWnd4> m_pBar;
  CPtrArray m_positions;
  CQTOrderIndex m_index;
  int m_nSendAction = -1;  // the action of the SendOrder running, -1 none
  // The order query waiting for its answer (counted), and the reload flag
  // the next order query is sent with.
  ITSRequest* m_pOrderRequest = nullptr;
  int m_nOrderReload = 1;
  // The position query waiting for its answer, and the reload flag the next
  // holdings query is sent with.
  ITSRequest* m_pPositionRequest = nullptr;
  int m_nPositionReload = 1;
  // Kept while a SendOrder runs: the index's orders are in its hands then.
  int m_nResultDeferred = -1;  // the kind of an answer that came, -1 none
  BOOL m_bRefreshDeferred = FALSE;
};
