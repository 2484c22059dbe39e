#pragma once
// The history of one order: its summary above a grid of the order's own row
// and the detail rows the broker's back office reports for it (stock orders
// of the day, mode 0; past stock orders, mode 2; futures and options orders,
// mode 4). It queries at once and on its query button (60 s time-out); a
// hyperlink of a refused row asks for that order's error code and message.
#include <afxwin.h>

#include <memory>

#include "DetailQueryDlg.h"

class COrder;
class ITSResultQueryOrderDetail;
class ITSResultQueryHisOrderDetail;
class ITSResultTFXQueryOrderDetail;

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

class CViewNabbDetailDlg : public CDetailQueryDlg {
 public:
  CViewNabbDetailDlg(int nMode, COrder* pOrder, CWnd* pParent);
  ~CViewNabbDetailDlg() override;

  int GetMode() const { return m_nMode; }
  // The header's volume and price line for the price given.
  CString FormatVolumePriceLine(double dPrice, BOOL bOpening) const;
  static int MapTradeType(int nTradeType);

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnHyperlink(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL SendRequest() override;
  void ParseResult(ITSResult* pResult) override;
  void FillHeader();
  void AddRow(COrder* pOrder, BOOL bMainRow);
  void CalcRemaining();
  void NumberRows();
  void ShowRowOrderMessage(const COrder& order);

  int m_nMode;
  CTSRef<ITSResultQueryOrderDetail> m_stock;
  CTSRef<ITSResultQueryHisOrderDetail> m_his;
  CTSRef<ITSResultTFXQueryOrderDetail> m_tfx;
};

// Opens the detail of an order (modes 0, 2, 4) and a refused order's error
// box from the query views' rows, and the quick report pane's order detail
// (COrderDetailDlg): installed at start-up.
void WireOrderDetails();
