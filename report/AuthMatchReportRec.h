#pragma once
// The rows of the report grids: a record that keeps its own copy of one
// order, the quote key of its symbol (the window's pool owns it) and the
// window's colour selector, and colours its cells through three operations
// the row classes give. The stock fill rows (by order with their fills, one
// line per fill, merged) follow.
#include <Order.h>
#include <XTPReportControl.h>

#include <vector>

#include "ReportColorSet.h"

class CStockKey;

class CAuthMatchReportRec : public CXTPReportRecord {
  DECLARE_DYNAMIC(CAuthMatchReportRec)

 public:
  CAuthMatchReportRec();
  CAuthMatchReportRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector);

  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  virtual COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) = 0;
  virtual COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow, COLORREF clrDefault) = 0;
  virtual COLORREF GetRowBackColor(bool bEven) = 0;

  COrder* GetOrder() { return &m_order; }
  void SetOrder(const COrder& order) { m_order = order; }
  CStockKey* GetStockKey() const { return m_pKey; }
  void SetStockKey(CStockKey* pKey) { m_pKey = pKey; }
  CReportColorSelectorPtr GetColorSelector() const { return m_selector; }
  void SetColorSelector(CReportColorSelectorPtr selector) { m_selector = std::move(selector); }
  COLORREF Color(int nIndex) const { return m_selector ? m_selector->GetColor(nIndex) : reportcolor::Get(nIndex, 1); }

  // ---- the cell recipes the row classes share
  // The symbol cell: name and id from the key (the id as name without one), a link over the text.
  CXTPReportRecordItem* AddSymbolCell();
  // A time of the exchange's day (yyyymmdd, hhmmss); none: caption szNone.
  CXTPReportRecordItem* AddTimeCell(int nDate, int nTime, LPCSTR szNone = "--");
  CXTPReportRecordItem* AddPriceCell(double dPrice, BOOL bBlankIfZero = FALSE);
  CXTPReportRecordItem* AddVolumeCell(int nShares, BOOL bBlankIfZero = FALSE, int nUnitShares = 0);
  // Quote field 48's text ("--" without one), stored as the order's current price.
  CXTPReportRecordItem* AddCurrentPriceCell();
  CXTPReportRecordItem* AddSourceCell(int nMarket);
  CXTPReportRecordItem* AddTextCell(LPCSTR lpszText);
  CXTPReportRecordItem* AddStateCell();
  // Shares per lot of the order.
  int VolUnit() const;
  // The credit-type text followed by the side text.
  CString TypeText() const;
  CString NoteText() const;
  // The order's volume less its fills, in lots.
  int RemainingLots() const;
  // Whether a number cell sits at the symbol's limit-up or limit-down price (1 up, 2 down, 0 neither).
  int LimitOf(CXTPReportRecordItem* pItem);
  // The key's quote field 78 (change): 1 up, -1 down, 0 flat, 2 no value.
  int ChangeSign() const;
  // The colour of a side and state: nFirst buy working, +1 sell working, +2 buy done, +3 sell done; else 1.
  int SideStateColor(int nFirst) const;

 protected:
  // Background of a price cell by the limit rule.
  COLORREF LimitBack(CXTPReportRecordItem* pItem, COLORREF clrDefault);
  // Adds one empty child row per fill of the order's fill list (beyond one) with the cells fill() gives.
  template <class Row, class FillCells>
  void AddChildren(const std::vector<COrder>& fills, FillCells fill);
  int ItemIndexOf(CXTPReportRecordItem* pItem) const;

  COrder m_order;
  CStockKey* m_pKey = nullptr;
  CReportColorSelectorPtr m_selector;
};

// Orders with their fills (display type 0): 13 cells, children per further fill.
class CMatchSortRec : public CAuthMatchReportRec {
  DECLARE_DYNCREATE(CMatchSortRec)

 public:
  CMatchSortRec() = default;
  CMatchSortRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector,
                const std::vector<COrder>& fills = {});
  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow, COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;
};

// One line per fill (display type 2): 11 cells.
class CMatchQueryRec : public CAuthMatchReportRec {
  DECLARE_DYNCREATE(CMatchQueryRec)

 public:
  CMatchQueryRec() = default;
  CMatchQueryRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector);
  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow, COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;
};

// Orders with their fills merged (display type 3): 13 cells, children per further fill.
class CMatchTradeMergerRec : public CAuthMatchReportRec {
  DECLARE_DYNCREATE(CMatchTradeMergerRec)

 public:
  CMatchTradeMergerRec() = default;
  CMatchTradeMergerRec(const COrder& order, CStockKey* pKey, CReportColorSelectorPtr selector,
                       const std::vector<COrder>& fills = {});
  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow, COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;
};

// A futures or options order with its fills: 14 cells. A two-leg order
// (deal kinds 3 and 6) shows its second leg as the first child (fill 0 under
// the second key), then its further fills alternating between the legs' keys.
class CMatchFutOptQueryRec : public CAuthMatchReportRec {
  DECLARE_DYNCREATE(CMatchFutOptQueryRec)

 public:
  CMatchFutOptQueryRec() = default;
  CMatchFutOptQueryRec(const COrder& order, CStockKey* pKey, CStockKey* pKey2, CReportColorSelectorPtr selector,
                       const std::vector<COrder>& fills = {});
  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow, COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;
  static BOOL IsTwoLeg(int nDealKind) { return nDealKind == 3 || nDealKind == 6; }

 private:
  void BuildTwoLeg(CStockKey* pKey2, const std::vector<COrder>& fills);
  // The side this row shows: the combined side (figure cell 0) on a two-leg parent, the child's fill's on a child.
  char ShownSide() const;
  BOOL IsOptionKey() const;
  char m_cShownSide = 0;
};
