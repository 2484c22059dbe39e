#pragma once
// How a report pane arranges its control row and its grids, one style per
// layout number: which controls show, where the grids go (with a splitter
// where both show), and which columns each grid shows in which order.
#include <afxwin.h>

#include <vector>

class CReportPaneImpl;
class CModeData;
class CZephtReportCtrl;

class CReportLayoutStyle {
 public:
  explicit CReportLayoutStyle(CReportPaneImpl* pOwner) : m_pOwner(pOwner) {}
  virtual ~CReportLayoutStyle() = default;

  // The control rows, the grids, the columns and records (a layout change).
  virtual int Apply();
  virtual void OnPaint() {}
  virtual void OnLButtonDown(UINT, int, int) {}
  virtual void OnMouseMove(UINT, int, int) {}
  virtual BOOL PrepareLayout() { return TRUE; }
  virtual BOOL SaveRatio() { return TRUE; }
  virtual void BuildControlRows() = 0;
  // The first set-up: grids made in place of their template items, the lists
  // of the applied kind installed.
  virtual int FinishSetup();
  // Places the rows and the grids in rc; what is left.
  virtual CRect Layout(CRect rc) = 0;
  virtual void ApplyStockColumns() = 0;
  virtual void ApplyFutOptColumns() = 0;
  virtual void ApplyOverseasColumns() = 0;
  // The orders' two price items keep their trailing zeros or drop them, as
  // the style says, in every record of the orders grid.
  void ApplyRecords();
  virtual BOOL KeepsPriceZeros() const { return FALSE; }

  CWnd* GetPane() const;
  CReportPaneImpl* GetOwner() const { return m_pOwner; }
  CModeData* GetModeData() const;
  void ApplyColumns();

  // ---- column procedures (also used by the tests)
  // Only the listed items, in the list's order.
  static void ShowColumnList(CZephtReportCtrl* pGrid, const std::vector<int>& items);
  // Every column in table order, visible as the table says.
  static void ShowTableOrder(CZephtReportCtrl* pGrid, const std::vector<int>& order, BOOL bAllVisible);
  static void SetColumnCaption(CZephtReportCtrl* pGrid, int nItem, UINT nStringID);
  // Column 6 of the stock orders only for a service that is not simulated.
  static void ApplySimulationRule(CZephtReportCtrl* pGrid);
  // The price items of the orders of a list kind (stock, futures and options, overseas).
  static const int* OrderPriceItems(int nListKind);

 protected:
  // The top rows of the control-state table; rc's top moves below them.
  void LayoutTopRows(CRect& rc, int nRows, UINT nAreaID);
  void CreateGrid(CZephtReportCtrl& grid, UINT nID, BOOL bHide);
  void SetCaption(UINT nStringID);
  void SetAnchor(UINT nAreaID);
  void AddRow(const std::vector<std::tuple<int, BOOL, BOOL, int>>& items);
  void ApplyRowStates();

  CReportPaneImpl* m_pOwner;
  CRect m_rcArea{0, 0, 0, 0};
};

// The quick report's style, one object per layout number.
class CQuickReportGridLayoutStyle : public CReportLayoutStyle {
 public:
  CQuickReportGridLayoutStyle(CReportPaneImpl* pOwner, int nLayout) : CReportLayoutStyle(pOwner), m_nLayout(nLayout) {}
  void BuildControlRows() override;
  CRect Layout(CRect rc) override;
  void ApplyStockColumns() override;
  void ApplyFutOptColumns() override;
  void ApplyOverseasColumns() override;
  int FinishSetup() override;
  // Each kind's layout of both lists keeps them.
  BOOL KeepsPriceZeros() const override;
  int GetLayout() const { return m_nLayout; }
  BOOL IsMatches() const;

 private:
  int m_nLayout;
  CRect m_rcGrid{0, 0, 0, 0};
};
using CQuickReportLayoutStyle = CReportLayoutStyle;
using CTradeReportLayoutStyle = CReportLayoutStyle;

class CTradeReportSingleLayoutStyle : public CReportLayoutStyle {
 public:
  using CReportLayoutStyle::CReportLayoutStyle;
  BOOL KeepsPriceZeros() const override { return TRUE; }
  void BuildControlRows() override;
  CRect Layout(CRect rc) override;
  void ApplyStockColumns() override;
  void ApplyFutOptColumns() override;
  void ApplyOverseasColumns() override;
};

// The two lists with a splitter between them, side by side (layout 2) or
// one above the other (layout 1).
class CTradeReportSplitLayoutStyle : public CReportLayoutStyle {
 public:
  CTradeReportSplitLayoutStyle(CReportPaneImpl* pOwner, BOOL bStacked)
      : CReportLayoutStyle(pOwner), m_bStacked(bStacked) {}
  void BuildControlRows() override;
  CRect Layout(CRect rc) override;
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  BOOL PrepareLayout() override;
  BOOL SaveRatio() override;
  void ApplyStockColumns() override;
  void ApplyFutOptColumns() override;
  void ApplyOverseasColumns() override;
  const CRect& GetSplitter() const { return m_rcSplitter; }
  BOOL IsStacked() const { return m_bStacked; }

 private:
  void PlaceGrids();
  BOOL m_bStacked;
  CRect m_rcSplitter{0, 0, 0, 0};
  CRect m_rcLabel{0, 0, 0, 0};
  BYTE m_bRatioPlaced = 0;
};
using CTradeReportSideBySideLayoutStyle = CTradeReportSplitLayoutStyle;
using CTradeReportStackedLayoutStyle = CTradeReportSplitLayoutStyle;
