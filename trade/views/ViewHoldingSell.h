#pragma once
// The holding-sell view: the selected account's securities holdings queried
// and turned into ready sell orders (the whole lots, the odd shares and the
// margin position, one row each), which the user ticks, adjusts and sends
// with the report view's order commands (6904, a new order).
#include <utility>
#include <vector>

#include "QueryViews.h"

#define IDC_HOLDSELL_SEND 754
#define IDC_HOLDSELL_FILTER 671
#define ID_HOLDSELL_ROW 6904

class CZephtRecButtonArray;

// One sell row of a holding: it keeps its order (the grid's clearing frees
// it) and shows tick, action, trade type, order type, symbol, current price,
// held and sell quantity (in the order's units) and price. A row whose symbol
// is not valid has no tick and no action (the action list is released).
class CBromStockHoldingSellRec : public CStockTradeRec {
  DECLARE_SERIAL(CBromStockHoldingSellRec)

 public:
  CBromStockHoldingSellRec() = default;
  // bKindWithSide: the order type cell also names the side ("現股買").
  CBromStockHoldingSellRec(BOOL bTicked, CZephtRecButtonArray* pActions, COrder* pOrder, BOOL bKindWithSide = FALSE);
};

class CViewBromStockHoldingSell : public CViewWendQueryBase {
  DECLARE_DYNCREATE(CViewBromStockHoldingSell)

 public:
  CViewBromStockHoldingSell() : CViewBromStockHoldingSell(kStockHolding) {}

  // The sell rows of one holding (unit = shares per lot): lots (trade type 0,
  // or 9 for an emerging stock), odd shares (1) and margin lots (order type 5).
  static std::vector<COrder> BuildSellOrders(const COrder& holding, int nUnit);
  // Codes 1-4: that price type and no price; another code: a limit at the
  // price kept. Nothing without the item, the order or the symbol's quote.
  static void SetRowPriceTypeCode(CStockTradeRec* pRow, int nCode, int nColumn);

  void SetViewID(int nID) override;
  BOOL ParseResult(ITSResult* pResult) override;
  // The holdings of the current trade pane's service's trading date.
  int GetStockQueryDate() override;
  TradeCommandState GetDefaultCommand() override { return {ID_HOLDSELL_ROW, TRUE}; }
  int MapTradeCommand(int nCommand) override { return nCommand == ID_HOLDSELL_ROW ? 0 : CViewWendQueryBase::MapTradeCommand(nCommand); }
  int CheckTradeCommand(int nCommand, QueryOrderList& list) override;
  void BuildOrderList(QueryOrderList& out, int nCommand, QueryOrderList& list) override;
  int OnTradeCommandDone(int nCommand, QueryOrderList& list, TradeCommandResult result) override;
  BOOL RefreshRowValues(COrder* pOrder, CXTPReportRecord* pRow, CStockKey* pKey) override;
  BOOL IsTextColumn(int) override { return FALSE; }
  int GetCheckColumn() override { return 0; }
  // The rows' orders, in row order.
  std::vector<const COrder*> GetSellOrders() const { return GetRowOrders(); }
  // Sends the ticked rows (button 754); the command's code.
  int SendTicked() { return RunDefaultCommand(0); }
  // The trade-type filter (671): the rows of its trade type shown and
  // given it (2, after-hours fixed price, shows the lot rows with no price).
  int GetFilterValue() const;
  BOOL SelectFilterValue(int nValue);
  static BOOL FilterShows(int nFilter, int nTradeType) { return nTradeType == (nFilter == 2 ? 0 : nFilter); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSendButton() { SendTicked(); }
  afx_msg void OnFilterChange() { PostMessage(WM_USER + 355, 0, 0); }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void ArrangeTitleControls(int nWidth) override;
  DECLARE_MESSAGE_MAP()

  // A view of these rows over another query (the day's fills).
  explicit CViewBromStockHoldingSell(Kind kind);
  // The positions an answer's records make (each holding here).
  virtual std::vector<COrder> PositionsOf(const std::vector<COrder>& records) const { return records; }
  // Whether the rows may buy as well as sell (their order type cell then names the side).
  virtual BOOL RowsOfBothSides() const { return FALSE; }
  // The rows of one holding this view offers (the sell rows here).
  virtual std::vector<COrder> BuildRows(const COrder& holding, int nUnit) const { return BuildSellOrders(holding, nUnit); }
  // The row's action button follows its side.
  void AddSellRow(COrder* pOrder);
  // The view's title and the captions of its columns (column, text id).
  void SetTitleAndCaptions(UINT nTitle, const std::vector<std::pair<int, UINT>>& captions);
  // A price kind picked for the row (0 a limit at the sell price, -1 the cell's typed price).
  void ApplyPriceChoice(CStockTradeRec* pRow, int nChosen);
  void FillFilter();
  void ApplyFilter();
  CButton m_btnSend;
  CComboBox m_cmbFilter;
};

// The same view under the name of the other broker layout.
class CViewWendStockHoldingSell : public CViewBromStockHoldingSell {
  DECLARE_DYNCREATE(CViewWendStockHoldingSell)
};

// The short positions as ready buy-back orders (credit order type 6), one
// row each, sent as the holding-sell view sends.
class CViewWendStockHoldingBuy : public CViewBromStockHoldingSell {
  DECLARE_DYNCREATE(CViewWendStockHoldingBuy)

 public:
  // The buy-back row of a short position of the listed market: its whole lots.
  static std::vector<COrder> BuildCoverOrders(const COrder& holding, int nUnit);
  void SetViewID(int nID) override;

 protected:
  std::vector<COrder> BuildRows(const COrder& holding, int nUnit) const override {
    return BuildCoverOrders(holding, nUnit);
  }
};

// The day trades: the day's fills of each account, symbol and credit kind
// netted, and what is left open offered as the order that closes it (a buy
// sold, a sale bought back, in the same credit kind), sent as the
// holding-sell view sends.
class CViewWendStockHoldingEqual : public CViewBromStockHoldingSell {
  DECLARE_DYNCREATE(CViewWendStockHoldingEqual)

 public:
  CViewWendStockHoldingEqual();
  // The open position of each account, symbol and order type of the listed
  // market's fills, in the order of their first fill: its side the closing
  // order's, its held volume what is open; none where the fills even out.
  static std::vector<COrder> NetDayFills(const std::vector<COrder>& fills);
  // The closing rows of an open position: the whole lots and, in cash, the
  // odd shares.
  static std::vector<COrder> BuildOffsetOrders(const COrder& open, int nUnit);
  void SetViewID(int nID) override;

 protected:
  std::vector<COrder> PositionsOf(const std::vector<COrder>& records) const override { return NetDayFills(records); }
  BOOL RowsOfBothSides() const override { return TRUE; }
  std::vector<COrder> BuildRows(const COrder& open, int nUnit) const override { return BuildOffsetOrders(open, nUnit); }
};
