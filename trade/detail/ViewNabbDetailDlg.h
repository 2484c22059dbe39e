#pragma once
// The history of one order: its summary above a grid of the order's own row
// and the detail rows the broker's back office reports for it (stock orders
// of the day, mode 0; past stock orders, mode 2; futures and options orders,
// mode 4). It queries at once and on its query button (60 s time-out); a
// hyperlink of a refused row asks for that order's error code and message.
#include <afxwin.h>

#include <memory>

#include "OrderSummaryHeader.h"
#include "StockTradeRec.h"
#include "ViewTitleBase.h"
#include "XTButton.h"
#include "ZephtReportCtrl.h"

class COrder;
class ITSResultQueryOrderDetail;
class ITSResultQueryHisOrderDetail;
class ITSResultTFXQueryOrderDetail;

#define WM_NABB_DETAIL_NOTIFY (WM_USER + 313)  // 1337: the proxy's notification
#define WM_NABB_DETAIL_RESULT (WM_USER + 400)  // 1424: the answer, fetched here

// A row of the detail grid: its order (owned; freed when the grid is
// cleared) and, per column, the number the remaining-quantity pass reads.
class CNabbDetailRec : public CStockTradeRec {
 public:
  static const int kColumns = 11;
  CNabbDetailRec(int nMode, COrder* pOrder, BOOL bMainRow);
  BOOL IsMainRow() const { return m_bMainRow; }
  BOOL HasValue(int k) const { return k >= 0 && k < kColumns && m_bHas[k]; }
  double GetValue(int k) const { return HasValue(k) ? m_dValues[k] : 0; }
  // Sets column k's number and the text shown for it.
  void SetValue(int k, double dValue, LPCSTR lpszText);
  CString GetText(int k) const;

 private:
  void Cell(int k, const CString& text, int nAlign, COLORREF clr = COLORREF(-1));
  void Number(int k, double v, const CString& text);
  BOOL m_bMainRow;
  double m_dValues[kColumns] = {};
  bool m_bHas[kColumns] = {};
};
// The row classes of the three modes.
class CNabbStockDetailRec : public CNabbDetailRec {
 public:
  CNabbStockDetailRec(COrder* pOrder, BOOL bMainRow) : CNabbDetailRec(0, pOrder, bMainRow) {}
};
class CNabbStockHisOrderDetailRec : public CNabbDetailRec {
 public:
  CNabbStockHisOrderDetailRec(COrder* pOrder, BOOL bMainRow) : CNabbDetailRec(2, pOrder, bMainRow) {}
};
class CNabbTFXQueryDetailRec : public CNabbDetailRec {
 public:
  CNabbTFXQueryDetailRec(COrder* pOrder, BOOL bMainRow) : CNabbDetailRec(4, pOrder, bMainRow) {}
};

class CViewNabbDetailDlg : public CDialog {
 public:
  enum { IDD = 9400, IDC_HEADER = 651, IDC_AREA = 654, IDC_QUERY = 1101, IDC_CLOSE = 1102, IDC_GRID = 1142 };
  CViewNabbDetailDlg(int nMode, COrder* pOrder, CWnd* pParent);
  ~CViewNabbDetailDlg() override;

  int GetMode() const { return m_nMode; }
  int GetState() const { return m_nState; }
  BOOL IsQueryPending() const { return static_cast<bool>(m_pending); }
  CZephtReportCtrl* GetGrid() { return &m_grid; }
  COrderSummaryHeader* GetHeader() { return &m_header; }
  // The header's volume and price line for the price given.
  CString FormatVolumePriceLine(double dPrice, BOOL bOpening) const;
  static int MapTradeType(int nTradeType);
  // Runs the query (the query button does it with the first-query flag off).
  void Query();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnQueryButton();
  afx_msg void OnCloseButton();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnNotify1337(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnResult(WPARAM wParam, LPARAM lParam);
  afx_msg void OnHyperlink(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void SetState(int nState);
  BOOL SendRequest();
  void ParseResult(ITSResult* pResult);
  void FillHeader();
  void ClearGrid();
  void AddRow(COrder* pOrder, BOOL bMainRow);
  void CalcRemaining();
  void NumberRows();
  void FitColumns();
  void ShowRowOrderMessage(const COrder& order);

  int m_nMode;
  COrder* m_pOrder;
  CZephtReportCtrl m_grid;
  CXTButton m_btnQuery, m_btnClose;
  CTSRef<ITSRequest> m_pending;
  CTSRef<ITSResultQueryOrderDetail> m_stock;
  CTSRef<ITSResultQueryHisOrderDetail> m_his;
  CTSRef<ITSResultTFXQueryOrderDetail> m_tfx;
  COrderSummaryHeader m_header{TRUE};
  int m_nState = 0;
  int m_nFirstQuery = 1;
};

// Opens the detail of an order (modes 0, 2, 4) and a refused order's error
// box from the query views' rows: installed at start-up.
void WireOrderDetails();
