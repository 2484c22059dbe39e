#pragma once
// The rows of the quick report pane and of the trade report pane: orders and
// fills of securities, futures and options and overseas products in grids
// that draw every cell on demand. A row shows whatever entry of its pane's
// order or fill list sits at its row index; it colours itself by side, by
// order state or alternating, and carries the pane's action buttons. Unlike
// the query rows, a quick row owns its order.
#include <memory>

#include "StockTradeRec.h"
#include "TradeColors.h"

#include "ReportQueryTask.h"

using CQuickListEntry = CReportRowOrder;

class CQuickReportRow : public CStockTradeRec {
 public:
  ~CQuickReportRow() override;
  BOOL IsTradePaneRow() const { return m_nTradePane != 0; }
  // The cell text of the pane's entry at the row index, for a trade report
  // pane (3) and a quick report pane (4); empty without a pane, row or entry.
  CString GetExtraText3(CWnd* pOwner, int nRow, int nItemIndex) override;
  CString GetExtraText4(CWnd* pOwner, int nRow, int nItemIndex) override;
  // The text of one column for an entry holding an order.
  virtual CString ColumnText(const CQuickListEntry& entry, int nItemIndex) = 0;

 protected:
  CQuickReportRow(std::unique_ptr<COrder> pOrder, int nTradePane, BOOL bFillList);
  // The row's order of a pane's task (orders or fills).
  CString PaneText(CWnd* pPane, BOOL bTradePane, int nRow, int nItemIndex);
  // The drawn cell's text, from the grid's pane; TRUE when a pane answered.
  BOOL SetCellText(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // The order of the pane's orders task at the drawn row; empty when none.
  CQuickListEntry DrawnEntry(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);
  // The orders of futures/options and overseas: the text, then the background by the order's state.
  void OrderStateMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // The fills: the text, then the base's or the scheme's colours (a marked row in the mark's).
  void FillMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // Trade-pane rows draw by the base's colours, quick-pane rows by the scheme's.
  void FinishMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // The colours column texts give their items.
  void SetItemColor(int nItemIndex, COLORREF clr);
  COLORREF RowDefaultColor() const { return IsTradePaneRow() ? 0 : m_clrText; }
  void SetSideColor(int nItemIndex, char cSide) { SetItemColor(nItemIndex, GetColor(cSide == 'B' ? 0 : cSide == 'S' ? 1 : 5)); }
  void SetStatusColor(int nItemIndex, const COrder& o);
  // A price in its item's look: trailing zeros dropped while the item's trim flag is set.
  CString PriceText(int nItemIndex, double dPrice, int nDecimals);

  int m_nTradePane;
  COLORREF m_clrText = 0;
  BOOL m_bFillList;
};

// Securities orders (20 cells).
class CQuickStockAuthQuery : public CQuickReportRow {
  DECLARE_DYNAMIC(CQuickStockAuthQuery)

 public:
  CQuickStockAuthQuery(std::unique_ptr<COrder> pOrder, HWND hOwner, int nTradePane);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  CString ColumnText(const CQuickListEntry& entry, int nItemIndex) override;
};

// Futures and options orders (17 cells); a second-leg line shows its symbol and type.
class CQuickFutOptAuthQuery : public CQuickReportRow {
  DECLARE_DYNAMIC(CQuickFutOptAuthQuery)

 public:
  CQuickFutOptAuthQuery(std::unique_ptr<COrder> pOrder, HWND hOwner, int nTradePane);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  CString ColumnText(const CQuickListEntry& entry, int nItemIndex) override;
  // A two-leg order by its second leg's side.
  COLORREF GetSideColor() const override;
};

// Overseas orders (17 cells).
class CQuickOverseasAuthQuery : public CQuickReportRow {
  DECLARE_DYNAMIC(CQuickOverseasAuthQuery)

 public:
  CQuickOverseasAuthQuery(std::unique_ptr<COrder> pOrder, HWND hOwner, int nTradePane);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  CString ColumnText(const CQuickListEntry& entry, int nItemIndex) override;
};

// Fills: marked rows draw selected.
class CQuickStockMatchQuery : public CQuickReportRow {
  DECLARE_DYNAMIC(CQuickStockMatchQuery)

 public:
  CQuickStockMatchQuery(std::unique_ptr<COrder> pOrder, HWND hOwner, int nTradePane);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  CString ColumnText(const CQuickListEntry& entry, int nItemIndex) override;
};

class CQuickFutOptMatchQuery : public CQuickReportRow {
  DECLARE_DYNAMIC(CQuickFutOptMatchQuery)

 public:
  CQuickFutOptMatchQuery(std::unique_ptr<COrder> pOrder, HWND hOwner, int nTradePane);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  CString ColumnText(const CQuickListEntry& entry, int nItemIndex) override;
};

class CQuickOverseasMatchQuery : public CQuickReportRow {
  DECLARE_DYNAMIC(CQuickOverseasMatchQuery)

 public:
  CQuickOverseasMatchQuery(std::unique_ptr<COrder> pOrder, HWND hOwner, int nTradePane);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  CString ColumnText(const CQuickListEntry& entry, int nItemIndex) override;
};
