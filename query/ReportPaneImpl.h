#pragma once
// What decides in the quick report pane and the trade report bar: the two
// grids (orders 6947, fills 6948), the account selector, the list-kind and
// query buttons, the pending-account indicator, the two query tasks of the
// list kind shown, and the layout styles that arrange them. The pane host
// (ReportPaneHosts.h) binds the controls and forwards every message here.
// Main thread only.
#include <afxwin.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <utility>
#include <vector>

#include "AccountCtrl.h"
#include "CtrlLayout.h"
#include "MenuButton.h"
#include "ReportQueryTask.h"
#include "VariantButton.h"
#include "XTButton.h"
#include "ZephtReportCtrl.h"

class CModeData;
class CQuickReportModeData;
class CTradeReportModeData;
class CReportLayoutStyle;
class CXTResizeDialog;

// The pane window of kind 15, as the quick report finds its settings.
class IQuickReportDataSource {
 public:
  virtual ~IQuickReportDataSource() = default;
  virtual CQuickReportModeData* GetQuickReportModeData() = 0;
};

// Control ids of the pane templates (390, 337).
enum : UINT {
  IDC_RPT_CAPTION = 650,
  IDC_RPT_MATCH_LABEL = 651,
  IDC_RPT_PENDING = 652,
  IDC_RPT_AREA2 = 653,
  IDC_RPT_LABEL_ROW = 654,
  IDC_RPT_AREA = 655,
  IDC_RPT_ROW2 = 656,
  IDC_RPT_ACCOUNT_LABEL = 657,
  IDC_RPT_ACTION = 740,
  IDC_RPT_LAYOUT = 741,
  IDC_RPT_SELECT = 742,
  IDC_RPT_CLOSE = 743,
  IDC_RPT_VARIANT = 745,
  IDC_RPT_STOCK = 1161,
  IDC_RPT_FUTOPT = 1162,
  IDC_RPT_OVERSEAS = 1163,
  IDC_RPT_ACCOUNT = 1242,
  IDC_RPT_QUERY = 6677,
  IDC_RPT_ORDERS = 6947,
  IDC_RPT_MATCHES = 6948,
};
#define TIMER_RPT_PENDING 9239
#define TIMER_RPT_ORDERS_MARK 9240
#define TIMER_RPT_MATCHES_MARK 9241
// A query that has not reported back in this time is given up.
#define RPT_QUERY_TIMEOUT_MS 60000
#define TIMER_RPT_TIMEOUT_ORDERS 9242
#define TIMER_RPT_TIMEOUT_MATCHES 9243

// What a trade event (1174) asks of a report pane.
struct TradeEventAction {
  int nReaction = 0;    // 0 nothing, 1 a query, 2 the event's one order, 3 the orders it names
  int nMask = 0;        // 4 every list of the layout; 1 and 2 the orders
  bool bQueue = false;  // the event's account is queued as pending
  bool operator==(const TradeEventAction&) const = default;
};
// An event of the active service: bSelected whether it concerns the account
// shown, nExchangeFlags the service's flags for an exchange notice's exchange.
TradeEventAction ClassifyTradeEvent(int nKind, const QUILL_NOTIFY_RECORD& rec, bool bSelected, int nExchangeFlags);

// Builds a grid's columns for a list kind (0 stock, 1 futures and options,
// 2 overseas) and list (0 orders, 1 fills).
BOOL BuildReportListColumns(CZephtReportCtrl* pGrid, int nKind, int nList);

class CReportPaneImpl : public CReportTaskOwner {
 public:
  CReportPaneImpl(CXTResizeDialog* pPane, int nPaneFlag);
  ~CReportPaneImpl() override;
  CReportPaneImpl(const CReportPaneImpl&) = delete;
  CReportPaneImpl& operator=(const CReportPaneImpl&) = delete;

  // ---- CReportTaskOwner
  CWnd* GetPane() const override;
  int GetPaneFlag() const override { return m_nPaneFlag; }
  BOOL GetSelectedAccount(AccInfo& out) const override;
  ITSRequest*& RequestSlot(int nList) override { return nList == 0 ? m_pOrdersRequest : m_pMatchesRequest; }
  BOOL SubmitRequest(ITSRequest* pRequest, int nValue) override;
  BOOL CheckRequestResult(ITSRequest* pRequest, ITSResult** ppResult) override;
  BOOL BuildRequestAccInfoFor(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info, LPCSTR lpszAccount,
                              LPCSTR lpszBranch) override;
  void CompleteOrder(COrder& order) override;
  BOOL IsLastQuerySilent() const override { return m_bLastQuerySilent; }
  void ClearReport(CXTPReportControl* pGrid) override;
  BOOL PostRequery(WPARAM wParam, LPARAM lParam) override;

  // ---- set-up, called by the host
  virtual void CreateLayoutStyles() = 0;
  void InitKindButtonIcons();
  void InitIndicatorIcons();
  BOOL OnInitDone();
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  void OnLButtonDown(UINT nFlags, int x, int y);
  void OnLButtonUp(UINT nFlags, int x, int y);
  void OnMouseMove(UINT nFlags, int x, int y);
  void OnTimer(UINT_PTR nID);
  // Binds the template's controls (the host's DoDataExchange).
  virtual void BindControls(CDataExchange* pDX);

  // ---- the lists and the query cycle
  virtual CModeData* GetModeData() const = 0;
  // The layout number in force (unsupported numbers as the style map reads them).
  virtual int GetLayoutNumber() const = 0;
  CReportLayoutStyle* GetLayoutStyle() const;
  virtual BOOL Query(BOOL bSilent) = 0;
  void QueryFresh();
  void OnQueryButton();
  LRESULT OnRequestDone(WPARAM wParam, LPARAM lParam);
  void StopRequests();
  int GetListCode() const;
  BOOL SetupLists(int nKind);
  BOOL SetupStockLists() { return SetupLists(0); }
  BOOL SetupFutOptLists() { return SetupLists(1); }
  BOOL SetupOverseasLists() { return SetupLists(2); }
  virtual BOOL ApplyListKind();
  void OnListKindCommand();
  void OnRelayout();
  // The columns of both grids fitted to their widths.
  void FitColumns();
  // Set before the pane is made: its columns wait. FitWhenShown then fits
  // them at once when the pane is shown, else at its first show (the host's
  // WM_SHOWWINDOW) or its next relayout, whichever comes first.
  void SetFitLater(BOOL bOn) { m_bFitLater = bOn; }
  void FitWhenShown();
  BOOL IsFitPending() const { return m_bFitPending; }
  // The host's WM_SHOWWINDOW.
  void OnShown();
  void UpdateKindButtons();
  void ResizeLayout(const CRect& rc);
  // The control rows and grids laid out over the client area and the pane drawn anew with its controls.
  void RefreshPaneView();
  // Which grid a layout shows: TRUE the fills.
  virtual BOOL IsMatchesLayout() const = 0;
  virtual BOOL IsOrdersLayout() const = 0;

  // ---- accounts and the pending queue
  void OnServiceReady(LPCSTR lpszTSID, BOOL bConnected);
  void RefreshAccounts(LPCSTR lpszTSID, BOOL bConnected);
  LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  void OnAccountChanged();
  void OnSwitchToPending();
  BOOL SelectFirstAccountOfKind();
  void RemovePendingAccount(LPCSTR lpszAccount, int nKind);
  void UpdateKindButtonStates();
  void UpdateSwitchButtonState();
  // The blinking stopped, the indicator's first face shown.
  void StopIndicatorBlink();
  // The indicator's first (quiet) or second (lit) face.
  void ShowIndicatorFace(BOOL bLit);
  BOOL IsStockAccount(const AccInfo& a) const { return a.nKind == 0 || a.nKind == 1 || a.nKind == 4; }
  BOOL IsFutOptAccount(const AccInfo& a) const { return a.nKind == 0 || a.nKind == 2; }
  BOOL IsOverseasAccount(const AccInfo& a) const { return a.nKind == 0 || a.nKind == 3; }
  BOOL IsAccountOfKind(const AccInfo& a, int nListKind) const;
  const std::vector<AccInfo>& GetAccounts() const { return m_accounts; }
  int GetPendingCount() const { return (int)m_pending.size(); }
  const CString& GetTSID() const { return m_strTSID; }

  // ---- trade events and new rows
  LRESULT OnTradeEvent(WPARAM wParam, LPARAM lParam);
  void RunTradeEventAction(const TradeEventAction& a, const QUILL_NOTIFY_RECORD& rec);
  // Repopulates a list (0 or 2 orders, 1 fills) at its top and marks its new rows; the watermark.
  int RefreshListAfterEvent(int nList);
  // The flags the active service's settings give an exchange (a decimal
  // number or an id) for an account kind; 0 when none.
  int GetExchangeFlags(int nAccountKind, LPCSTR lpszCode) const;
  void QueuePendingAccount(const CString& strAccount, int nKind);
  // Marks the rows newer than the watermark; the new watermark.
  int MarkNewRows(CZephtReportCtrl* pGrid, int nWatermark, int nKey, CReportQueryTask* pTask);
  // Whether a display row of a list (0 orders, 1 fills) is marked new.
  BOOL IsRowMarked(int nList, int nDisplayRow) const;
  // The detail of an order (6914): the host's opener.
  std::function<void(const COrder&)> OpenOrderDetail = [](const COrder&) {};

  // ---- order actions
  LRESULT OnRowAction(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult);
  void OnActionButton();
  void BuildSelectMenu();
  void CheckBuyOrders() { CheckOrders(true, false); }
  void CheckSellOrders() { CheckOrders(false, false); }
  void CheckAllOrders() { CheckOrders(true, true); }
  void UncheckAllOrders() { CheckOrders(false, true); }
  void OnOrdersHeaderClick(XTP_NM_REPORTRECORDITEM* pItem);
  // A click on the fills grid: the header's column at the point, if any,
  // handed to the pane's kind (OnMatchesColumnClick).
  void OnMatchesHeaderClick(XTP_NM_REPORTRECORDITEM* pItem);
  virtual void OnMatchesColumnClick(CXTPReportColumn*) {}
  // Runs an order command on orders; the library's code (0 sent, 3 nothing sent).
  int RunOrderCommand(int nCommand, const std::vector<COrder>& orders);
  using CommandRunner = int (*)(int nCommand, std::vector<COrder>& orders, CWnd* pOwner);
  // The tests replace the library's send.
  static void SetCommandRunnerForTest(CommandRunner pRunner);

  // ---- forwarded grid notifications
  void OnPrepareItem(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult);
  void OnSortChanged(NMHDR* pHdr, LRESULT* pResult);
  int OnHeaderColumnClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnItemHitTest(WPARAM wParam, LPARAM lParam);
  void OnItemLinkClick(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult);

  // ---- members the host, the styles and the tests reach
  CZephtReportCtrl m_gridOrders, m_gridMatches;
  CAccountCtrl m_account;
  CXTButton m_btnQuery, m_btnAction, m_btnKind[3], m_btnVariant, m_btnLayout;
  CMenuButton m_btnSelect;
  CStatic m_indicator;
  CVariantButton m_btnClose;
  CCtrlLayout m_ctrlState;
  int m_nAppliedKind = 0;
  int m_nRequestedKind = 0;
  std::shared_ptr<CReportQueryTask> m_pOrdersTask, m_pMatchesTask;
  std::map<int, std::shared_ptr<CReportLayoutStyle>> m_styles;

 protected:
  void CheckOrders(bool bCheck, bool bAll);
  void EnableQueryButtons(BOOL bEnable);
  void ArmTimeout(int nList);
  CXTResizeDialog* m_pPane;
  int m_nPaneFlag;
  std::vector<AccInfo> m_accounts;
  int m_nRememberedKind = -1;
  CString m_strRemembered;
  struct Pending {
    CString strAccount;
    int nOwnKind;
    int nListKind;
  };
  std::deque<Pending> m_pending;
  HICON m_hIconOn = nullptr, m_hIconOff = nullptr;
  BOOL m_bBlink = FALSE;
  int m_nOrdersMark = 0, m_nMatchesMark = 0;
  ITSRequest* m_pOrdersRequest = nullptr;
  ITSRequest* m_pMatchesRequest = nullptr;
  BOOL m_bLastQuerySilent = FALSE;
  BOOL m_bFitLater = FALSE, m_bFitPending = FALSE;
  BYTE m_bCheckAll = 0;
  int m_nOutstanding = 0;
  CString m_strTSID;
  std::set<int> m_marked[2];  // records marked new, per list
};

class CQuickReportPaneImpl : public CReportPaneImpl {
 public:
  explicit CQuickReportPaneImpl(CXTResizeDialog* pPane) : CReportPaneImpl(pPane, 0) {}
  void CreateLayoutStyles() override;
  CModeData* GetModeData() const override;
  CQuickReportModeData* GetQuickModeData() const;
  int GetLayoutNumber() const override;
  BOOL Query(BOOL bSilent) override;
  BOOL ApplyListKind() override;
  BOOL SyncListKindFromLayout();
  void OnToggleLayoutVariant();
  BOOL IsMatchesLayout() const override;
  BOOL IsOrdersLayout() const override;
  // Whether a layout number is one of the report's (the others show layout 0).
  static BOOL IsSupportedLayout(int n);
  // Settings of its own where no pane window holds them (tests).
  CQuickReportModeData* m_pTestData = nullptr;
};

class CTradeReportPaneImpl : public CReportPaneImpl {
 public:
  CTradeReportPaneImpl(CXTResizeDialog* pPane, CWnd* pMainFrame) : CReportPaneImpl(pPane, 1), m_pMainFrame(pMainFrame) {}
  void CreateLayoutStyles() override;
  CModeData* GetModeData() const override;
  CTradeReportModeData* GetTradeModeData() const;
  int GetLayoutNumber() const override;
  BOOL Query(BOOL bSilent) override;
  BOOL IsMatchesLayout() const override { return FALSE; }
  BOOL IsOrdersLayout() const override { return TRUE; }
  // The fills task hears the column and the header's sort direction.
  void OnMatchesColumnClick(CXTPReportColumn* pColumn) override;
  void CreateCloseButton(BOOL bCreate);
  CWnd* GetMainFrame() const;
  // Settings of its own where no main frame holds them (tests).
  CTradeReportModeData* m_pTestData = nullptr;

 private:
  CWnd* m_pMainFrame;
};
