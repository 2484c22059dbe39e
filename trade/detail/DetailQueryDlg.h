#pragma once
// What the two order-detail dialogs share: the summary header over a grid of
// the order's rows, and the query cycle with the trading proxy (one request
// pending at a time, 60 s time-out, the close button cancelling a running
// query, the answer fetched on the proxy's notification).
#include <afxwin.h>

#include "OrderSummaryHeader.h"
#include "StockTradeRec.h"
#include "ViewTitleBase.h"
#include "XTButton.h"
#include "ZephtReportCtrl.h"

class COrder;

#define WM_NABB_DETAIL_NOTIFY (WM_USER + 313)  // 1337: the proxy's notification
#define WM_NABB_DETAIL_RESULT (WM_USER + 400)  // 1424: the answer, fetched here

class CDetailQueryDlg : public CDialog {
 public:
  enum { IDD = 9400, IDC_HEADER = 651, IDC_AREA = 654, IDC_QUERY = 1101, IDC_CLOSE = 1102, IDC_GRID = 1142 };
  CDetailQueryDlg(COrder* pOrder, BOOL bSkipEmptyLines, CWnd* pParent);
  ~CDetailQueryDlg() override;

  int GetState() const { return m_nState; }
  BOOL IsQueryPending() const { return static_cast<bool>(m_pending); }
  CZephtReportCtrl* GetGrid() { return &m_grid; }
  COrderSummaryHeader* GetHeader() { return &m_header; }
  // Runs the query (the query button does it with the first-query flag off).
  void Query();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnQueryButton();
  afx_msg void OnCloseButton();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnNotify1337(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnResult(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // FALSE when the grid cannot be made; it then takes the area of control
  // 654 down to 6 pixels above the query button.
  BOOL PlaceGrid();
  void SetState(int nState);
  // Builds and starts the request; sets m_pending. FALSE: nothing pending.
  virtual BOOL SendRequest() = 0;
  // A result with code 0.
  virtual void ParseResult(ITSResult* pResult) = 0;
  // Frees every row's order, removes the rows and the sort order.
  void ClearGrid();
  void FitColumns();
  // Hands the built request its account and notification and makes it the
  // pending one; FALSE (nothing pending) when the notification is refused.
  BOOL StartRequest(ITSObject* pObj, ITSRequest* pRequest);
  // The futures and options detail request of the order (its id and number),
  // with the trade type as the dialog maps it.
  BOOL BuildFutOptRequest(ITSObject* pObj, int nTradeType, ITSRequest** ppOut);

  COrder* m_pOrder;
  CZephtReportCtrl m_grid;
  CXTButton m_btnQuery, m_btnClose;
  CTSRef<ITSRequest> m_pending;
  COrderSummaryHeader m_header;
  int m_nState = 0;
  int m_nFirstQuery = 1;
};
