#pragma once
// The position lists a quick report pane embeds: a resizable child dialog
// that lists the open positions of one account of the active trading
// service, queries them through the trading proxy, queries again on trade
// events and after another list's query, and turns a clicked quantity into
// a prepared closing order in the trade pane. A handler object does the
// list's own work (request, rows, columns, links); the stock holdings list
// swaps handlers by view.
#include <XTButton.h>
#include <XTResizeDialog.h>

#include <memory>
#include <vector>

#include "AccountCtrl.h"
#include "CtrlLayout.h"
#include "MenuButton.h"
#include "ReportViewKeep.h"
#include "ZephtReportCtrl.h"

class COrder;
class CStockKey;
class CStockkeyPoolMgr;
class ITSRequest;
class ITSResult;
class CPositionListDlg;

enum {
  IDD_STOCK_HOLDING_LIST = 391,
  IDD_HK_HOLDING_LIST = 392,
  IDD_FUTOPT_OI_LIST = 393,
  IDC_POS_CAPTION = 651,
  IDC_POS_ACCOUNT = 670,
  IDC_POS_KIND = 741,
  IDC_POS_QUERY = 743,
  IDC_POS_COLUMNS = 745,
  IDC_POS_REPORT = 6947,
};

class CPositionListHandler {
 public:
  CPositionListHandler();
  virtual ~CPositionListHandler();
  CPositionListHandler(const CPositionListHandler&) = delete;
  CPositionListHandler& operator=(const CPositionListHandler&) = delete;

  void SetOwner(CPositionListDlg* pOwner) { m_pOwner = pOwner; }
  void SetReport(CZephtReportCtrl* pReport) { m_pReport = pReport; }
  void SetKind(int nKind) { m_nKind = nKind; }
  int GetKind() const { return m_nKind; }
  void SetAccount(const AccInfo* pAccount) { m_pAccount = pAccount; }
  const AccInfo* GetAccount() const { return m_pAccount; }
  void SetQueryFlag(int nFlag) { m_nQueryFlag = nFlag; }
  int GetQueryFlag() const { return m_nQueryFlag; }
  void InitKeyPool();
  CStockkeyPoolMgr* GetKeyPool() const { return m_pPool.get(); }

  // Drops the pending request (not cancelled) and sends the list's own.
  BOOL DoQuery();
  // The pending request's answer decoded into rows; FALSE when none.
  virtual BOOL OnResult() = 0;
  // The list's columns on an empty report.
  virtual BOOL InstallColumns() = 0;
  virtual void ShowColumns(BOOL bAll);
  virtual void AddRow(const std::shared_ptr<COrder>& pOrder) = 0;
  // A quantity link of a row: a copy of its order, adjusted by the item,
  // goes to the trade pane as the order to send.
  void OnHyperlink(int nItem, const COrder* pOrder);

 protected:
  // The list's request of the selected account; null when it cannot be made.
  virtual ITSRequest* BuildRequest(ITSObject* pObj, int nDate) = 0;
  // The trade type whose trading date the request carries.
  virtual int DateTradeType() const { return m_nKind == 4 ? 100 : m_nKind >= 5 ? m_nKind : 0; }
  virtual int GetListCode() const = 0;
  // The clicked item's change of the copy; the copy goes out either way.
  virtual void AdjustOrder(int nItem, COrder& order) = 0;
  // The compact columns by item index; empty: the toggle does nothing.
  virtual std::vector<int> CompactColumns() const { return {}; }
  // The pending request's result (counted; null when it has none).
  ITSResult* TakeResult();
  // After a user's query the other lists of its code query again.
  void PostRequery();
  void Unsubscribe();
  void Subscribe(const CString& strSymbols);
  void PopulateAndFit();

  CPositionListDlg* m_pOwner = nullptr;
  CZephtReportCtrl* m_pReport = nullptr;
  const AccInfo* m_pAccount = nullptr;
  int m_nKind = 0;
  int m_nQueryFlag = 0;
  int m_nQuoteList = 0;
  std::unique_ptr<CStockkeyPoolMgr> m_pPool;
};

class CPositionListDlg : public CXTResizeDialog {
  DECLARE_DYNAMIC(CPositionListDlg)

 public:
  CPositionListDlg(UINT nIDTemplate, CWnd* pParent);
  ~CPositionListDlg() override;

  // The modeless child of pParent; bFollowScheme: the report takes the main
  // frame's colour scheme.
  BOOL Create(CWnd* pParent, BOOL bFollowScheme);
  // One account of the caller's (the quick-trade window's): listed alone,
  // selected and queried.
  BOOL SetAccount(const AccInfo* pAccount);
  // Connected: the accounts again and a query; else everything dropped.
  void CheckConnection();

  CZephtReportCtrl* GetReport() const { return m_pReport.get(); }
  CPositionListHandler* GetHandler() const { return m_pHandler.get(); }
  const std::vector<AccInfo>& GetAccounts() const { return m_accounts; }
  ITSRequest* GetPendingRequest() const { return m_pPending; }
  void SetPendingRequest(ITSRequest* pRequest);  // takes the reference
  // Releases the pending request without cancelling it.
  void DropPendingRequest();
  CWnd* GetMainFrame() const;
  BOOL IsAllColumns() const { return m_bAllColumns; }
  // The trading service the list asks: the active one.
  virtual CString ServiceTSID() const;

  void UserQuery();
  void AutoQuery();
  // Timer 9244: the query asked a minute ago gives up.
  static constexpr UINT kTimerTimeout = 9244;
  void ClearRows();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The list's part of the frame.
  virtual BOOL AcceptsAccount(const AccInfo& a) const = 0;
  virtual CString AccountText(const AccInfo& a) const;
  virtual void OnAccountLoaded(const AccInfo&) {}
  // The account chosen once loading kept some.
  virtual void SelectAfterLoad();
  virtual void BuildKindMenu() {}
  virtual void OnKindCommand(UINT) {}
  virtual void OnAccountSelected();
  virtual std::vector<UINT> FirstRowIDs() const = 0;
  virtual int GetListCode() const = 0;
  // The owner of the kind menu (the holdings list's main frame).
  virtual CWnd* KindMenuOwner() { return nullptr; }
  // A quote of a symbol (1124 kinds 3 to 6): the open-interest list's prices.
  virtual void OnQuote(LPCSTR) {}

  void LoadAccounts();
  void SyncHandlerAccount();
  void CancelPending();
  void Requery();
  void OnRequestDone();
  // The account whose positions a query of now would list (branch and id).
  CString RowsAccountKey() const;
  // What a row of the list shows: its position, and its level.
  CReportViewKeep::Key RowKey(int nRow) const;
  void OnQueryTimeout();
  LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  BOOL IgnoreRequery(WPARAM wParam, LPARAM lParam);
  // The common steps once the list's header and columns are in.
  void FinishInit();
  void BuildLayout();
  void ApplyScheme();
  void Relayout(int cx, int cy);
  // A handler of the current account and owner, on the dialog's report.
  void TakeHandler(std::shared_ptr<CPositionListHandler> pHandler, int nKind);

  ITSRequest* m_pPending = nullptr;
  std::unique_ptr<CZephtReportCtrl> m_pReport;
  std::shared_ptr<CPositionListHandler> m_pHandler;
  CComboBox m_account;
  CXTButton m_btnQuery;
  CMenuButton m_btnKind;
  CXTButton m_btnColumns;
  std::vector<AccInfo> m_accounts;
  CCtrlLayout m_layout;
  BOOL m_bFollowScheme = FALSE;
  BOOL m_bAllColumns = FALSE;
  CString m_strRowsAccount;  // the account the rows are of
};

// The stock and Hong Kong holdings in four views (kinds 1 to 3 from its
// menu, 4 for an overseas account).
class CStockHoldingListDlg : public CPositionListDlg {
  DECLARE_DYNAMIC(CStockHoldingListDlg)

 public:
  // nMode: 0 stock accounts, 1 overseas accounts, 2 neither.
  explicit CStockHoldingListDlg(int nMode, CWnd* pParent = nullptr);
  int GetMode() const { return m_nMode; }
  // The view of a kind (1 to 4) on the last answer; FALSE for another kind.
  BOOL ChangeKind(int nKind);
  // A new handler of a view kind (1 to 4; null for another).
  static std::shared_ptr<CPositionListHandler> MakeHandler(int nKind);

 protected:
  BOOL OnInitDialog() override;
  BOOL AcceptsAccount(const AccInfo& a) const override;
  void OnAccountLoaded(const AccInfo& a) override;
  CString AccountText(const AccInfo& a) const override;
  void SelectAfterLoad() override;
  void BuildKindMenu() override;
  void OnKindCommand(UINT nID) override { ChangeKind((int)nID); }
  void OnAccountSelected() override;
  std::vector<UINT> FirstRowIDs() const override;
  int GetListCode() const override { return 1; }
  CWnd* KindMenuOwner() override { return GetMainFrame(); }
  void SelectAccountForMode();
  // The view menu's button, shown only for a stock account.
  void ShowKindButton(BOOL bShow);
  // The account's view: kind 4 for an overseas account, else kind 1.
  void SwitchHandlerByAccount();

  int m_nMode;
};

// Futures and options open interest: one row per contract, side and trade
// type, a spread with a child row for its second leg; the view menu's kinds
// are trade types (5 futures, 6 options, 7 and 300 every position, 8 option
// combinations, 10 futures spreads).
class CFutOptOIListDlg : public CPositionListDlg {
  DECLARE_DYNAMIC(CFutOptOIListDlg)

 public:
  explicit CFutOptOIListDlg(CWnd* pParent = nullptr);
  ~CFutOptOIListDlg() override;
  // The positions of a kind on the last answer, then asked again.
  BOOL ChangeKind(int nKind);
  // Whether a position of trade type t shows under kind k.
  static BOOL MatchKind(int t, int k);
  static BOOL IsSamePosition(const COrder& a, const COrder& b);
  // The collected positions folded: quantities add, the average price by
  // quantity, the later time.
  static std::vector<COrder> MergePositions(const std::vector<COrder>& collected);
  // The price of a spread from its legs' scaled prices: the leg of fewer
  // decimals is scaled up to the other's; legs of one side add, else leg 2
  // less leg 1.
  static double CombineSpreadPrice(long p1, int d1, long p2, int d2, BOOL bSameSide);
  // The closing price of a combination (deal kind 3) from the legs' quotes,
  // and of any other two-leg position; 0 without both keys.
  static double CalcSpreadFitPriceLong(CStockKey* pKey1, CStockKey* pKey2, char cBS1, char cBS2);
  static double CalcSpreadFitPrice(CStockKey* pKey1, CStockKey* pKey2, char cBS1, char cBS2);
  // A leg's last price: the quote's, else the fallback when above 0, else the reference; 0 without.
  static double GetLastPrice(CStockKey* pKey, double dFallback);
  // The contract multiplier of a commodity code: the third text of the first
  // entry of information table 12 whose first text is the code; 1 without.
  static double MultiplierOf(const CPtrArray* pTable, LPCSTR lpszCode);
  // The floating profit of a position at its legs' last prices (the second
  // leg's for trade types 8 and 10); 0 for other trade types.
  static double PositionProfit(const COrder& position, double dMultiplier, double dLast, double dLast2 = 0);
  // The rows' profit cells of the symbol (either leg; empty: every row): a
  // row holding a variant item at index 4 shows the summed profit of its
  // collected positions. TRUE when a cell changed.
  BOOL UpdateProfitCells(const CString& strID);

 protected:
  BOOL OnInitDialog() override;
  BOOL AcceptsAccount(const AccInfo& a) const override { return a.nKind == 0 || a.nKind == 2; }
  void BuildKindMenu() override;
  void OnKindCommand(UINT nID) override { ChangeKind((int)nID); }
  std::vector<UINT> FirstRowIDs() const override { return {IDC_POS_ACCOUNT, IDC_POS_QUERY, IDC_POS_KIND, IDC_POS_COLUMNS}; }
  int GetListCode() const override { return 2; }
  void OnQuote(LPCSTR lpszSymbol) override;

 private:
  double CalcProfit(const COrder& position);
  // A leg's commodity code: the quote's, else its contract's product.
  static CString CommodityOf(CStockKey* pKey, const CString& strID);
  // A two-leg position's multiplier needs both legs' commodity codes.
  double GetMultiplier(const COrder& position, CStockKey* pKey, CStockKey* pKey2, BOOL bTwoLegs);
  BOOL m_bInfoTable = FALSE;
};

// An overseas account's Hong Kong holdings, of the frame's trade pane's
// service: no view menu, no column toggle, no colour scheme of its own.
class CHKHoldingListDlg : public CPositionListDlg {
 public:
  explicit CHKHoldingListDlg(CWnd* pParent = nullptr);
  CString ServiceTSID() const override;

 protected:
  BOOL OnInitDialog() override;
  BOOL AcceptsAccount(const AccInfo& a) const override { return a.nKind == 0 || a.nKind == 3; }
  std::vector<UINT> FirstRowIDs() const override { return {IDC_POS_ACCOUNT, IDC_POS_QUERY, IDC_POS_KIND}; }
  int GetListCode() const override { return 3; }
};
