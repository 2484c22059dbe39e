#pragma once
// A floating quick-trade window of the frame manager (dialog template 244):
// one of at most five, numbered 1 to 5 in its title. It shows the price
// ladder of the product it was handed and works on its own copy of its
// slot's settings, which it hands back to its owner (1497) when it is
// destroyed. Until its quick bar comes, a product is typed into the entry
// above the ladder, an order takes the service's first account of its kind
// and the slot's first quick volume, and working orders are learnt from the
// library's answers.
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

// Sent to the owner with the window and its CQTModeData: settings changed
// (1494), the window destroyed (1497); posted with the window to close it (1495).
#define WM_QT_SETTING_CHANGED (WM_USER + 470)
#define WM_QT_CLOSE (WM_USER + 471)
#define WM_QT_DESTROYED (WM_USER + 473)
// The proxy's notice that an order query was answered (1337, lParam the
// query kind), and the answer taken up on the next turn (1424).
#define WM_QT_QUERY_NOTIFY (WM_USER + 313)
#define WM_QT_QUERY_RESULT (WM_USER + 400)

class CQuickTradeWnd : public CDialog, public IQuickTradeHost {
 public:
  enum { IDD = 244, kIdSymbol = 1001, kIdSetting = 1101 };
  explicit CQuickTradeWnd(int nSlot);
  ~CQuickTradeWnd() override;
  int GetSlot() const { return m_nSlot; }
  // Modeless, owned by pOwner (hidden until shown); the title gets " n".
  BOOL CreateFor(CWnd* pOwner);
  // Takes a copy of the slot's settings; the last product is shown.
  void OnOpen(const CQTModeData& mode);
  // The owner's record of this slot changed under it (shared settings).
  void OnSettingChanged(const CQTModeData& mode);
  const CQTModeData& GetModeData() const { return m_mode; }
  // The order the window shows (a copy; null empties it); it becomes the
  // slot's last product.
  void SetOrder(const COrder* pOrder);
  CString GetSymbol() const { return m_order.m_strSymbolID; }
  // The caption with "(鍵盤下單)" while keys trade, without it otherwise.
  void SetKeyModeTitle(BOOL bKeyMode);
  // The slot's FontSize (0 to 3) gives every child its font and the window
  // its size, wider by 3/7 with the side list; other sizes change nothing.
  void FitToFont();
  // Shown centred on pNear (the screen's middle without one).
  void ShowNear(CWnd* pNear);
  // The active service's risk warning before a window opens (its key-mode
  // form with bKeyMode); TRUE when the user may go on. Once accepted it is
  // not shown again in this run.
  static BOOL ShowMsg(CWnd* pParent, BOOL bKeyMode);
  // TRUE until the risk warning has been accepted in this run.
  static BOOL& RiskWarningPending();
  // The service's help page (one button); confirming it counts as having
  // accepted the risk warning.
  void ShowHelp();
  // The window stays above others while the slot's TopMost is on (the
  // system menu's entry checked); bNotify hands the record to the owner.
  void ApplyTopMost(BOOL bNotify);
  void ToggleTopMost();
  // System-menu entries: stay on top, help, settings.
  enum { kSysTopMost = 16, kSysHelp = 32, kSysSetting = 48 };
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

 protected:
  BOOL OnInitDialog() override;
  // The window ends only by WM_CLOSE (Esc or the caption's close box).
  void OnCancel() override {}
  // Enter neither closes nor hides the window.
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The last placement (nothing for a minimised window) goes back to the owner.
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  // The bar's state goes into the record; the owner destroys the window (1495).
  afx_msg void OnClose();
  afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderAnswer(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnQueryNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryResult(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeNotify(WPARAM wParam, LPARAM lParam);
  // The settings sheet on a copy of the window's record; OK applies it.
  afx_msg void OnBtFuncSet();
  DECLARE_MESSAGE_MAP()

 private:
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

  int m_nSlot;
  COrder m_order;
  CQTModeData m_mode;
  std::unique_ptr<CStockkeyPoolMgr> m_pPool;
  std::unique_ptr<CQTLadderWnd4> m_pLadder;
  std::unique_ptr<CQTProductListWnd> m_pProductList;
  std::unique_ptr<CQTStockListWnd> m_pStockList;
  std::unique_ptr<CQuickBarWnd4> m_pBar;
  CPtrArray m_positions;
  CButton m_btnSetting;
  CFont m_fonts[4];  // FitToFont's, by FontSize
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
