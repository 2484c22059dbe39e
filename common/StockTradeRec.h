#pragma once
// The row record of the trade and query grids: a report record that points at
// the order behind the row and answers the row's spin steps and picker lists
// from the order's symbol.
#include <XTPReportRecord.h>

#include "NumSpinCtrl.h"
#include "Order.h"
#include "ZephtPicker.h"

#include <vector>

class CXTPReportControl;
struct ZephtRecAction;

// What the order-entry row is made from: the row's check state, the action
// strips before and after the order's cells (descriptors the caller keeps;
// the row makes its own buttons from them; null for none) and the order
// (not owned; null gives a row with no cells).
struct CStockTradeRecInit {
  int nCheck = 0;
  const std::vector<ZephtRecAction>* pButtons1 = nullptr;
  COrder* pOrder = nullptr;
  const std::vector<ZephtRecAction>* pButtons2 = nullptr;
};

// A cell FormatRowText names: by the column's item index, the symbol id in
// place of the cell with bUseSymbol, the fallbacks for an empty caption or value.
struct CRowTextColumn {
  int nItemIndex;
  BYTE bUseSymbol;
  CString strCaption;
  CString strValue;
};

class CStockTradeRec : public CXTPReportRecord, public CPickerDataProvider, public CSpinTableProvider {
  DECLARE_DYNAMIC(CStockTradeRec)

 public:
  CStockTradeRec() = default;
  // The order-entry row of the basket grids: the editable cells of the
  // order's deal kind (generic, futures/options, strategy leg, the two
  // overseas layouts, the emerging market's fixed texts).
  explicit CStockTradeRec(const CStockTradeRecInit& init);
  ~CStockTradeRec() override = default;

  // The order behind the row; not owned (the grid that replaces a row frees
  // its order, CZephtReportCtrl::ReplaceRecord). Null clears it.
  void SetOrder(COrder* pOrder) { m_pOrder = pOrder; }
  COrder* GetOrder() const { return m_pOrder; }

  // A child row (taken over) under this one, in the toolkit's child list.
  CStockTradeRec* AddChildRecord(CStockTradeRec* pChild);

  // Cell texts of a virtual-mode grid, by owner: a CViewTitleReport (2), a
  // CTradeReportPane (3) or a CQuickReportPane (4); nRow is the row index,
  // nItemIndex the column's item index. Empty here; the row classes answer.
  virtual CString GetExtraText2(CWnd* pOwner, int nRow, int nItemIndex) { return CString(); }
  virtual CString GetExtraText3(CWnd* pOwner, int nRow, int nItemIndex) { return CString(); }
  virtual CString GetExtraText4(CWnd* pOwner, int nRow, int nItemIndex) { return CString(); }

  // Shares per lot of the order's symbol from its pool key (1 without one).
  int GetLotSize() const;

  // ---- the row's own values
  void SetUserData(DWORD dwData) { m_dwUserData = dwData; }
  DWORD GetUserData() const { return m_dwUserData; }
  void SetMarked(BYTE bMarked) { m_bMarked = bMarked; }
  BYTE IsMarked() const { return m_bMarked; }
  // The upper bound of the volume spin (a holding's sellable quantity).
  void SetMaxVolume(int nMax) { m_nMaxVolume = nMax; }
  int GetMaxVolume() const { return m_nMaxVolume; }
  void SetStrategyFlag(BYTE bFlag) { m_bStrategyFlag = bFlag; }
  BYTE GetStrategyFlag() const { return m_bStrategyFlag; }

  // ---- colours: by the side (row-colour mode 0) or alternating (mode 1),
  // the mode being the active trading service's
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  // The same with the main window's colour scheme, when the grid has one.
  void GetItemMetricsScheme(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // "caption=value,..." of the chosen cells, as a report of the row names
  // them; string 37187 when a cell cannot be read.
  virtual void FormatRowText(CString& strText, const std::vector<CRowTextColumn>& columns, CXTPReportControl* pGrid);
  virtual COLORREF GetSideColor() const;
  virtual COLORREF GetRowBackColor(int nRow) const;
  // In row-colour mode 1 of the order's service only: the item's text by side
  // (the opposite side of a two-leg order with bOpposite) or by order type.
  static void SetSideTextColor(CXTPReportRecordItem* pItem, const COrder* pOrder, BOOL bOpposite);
  static void SetOrderTypeTextColor(CXTPReportRecordItem* pItem, const COrder* pOrder);
  static void SetSideTextColorBySvc(CXTPReportRecordItem* pItem, LPCSTR lpszTSID, char cSide);
  // The row's index among its siblings; -1 for none.
  static int GetRowIndex(CXTPReportRow* pRow);
  static CString GetDecimalFormat(int nDecimals);
  static CString GetTradeTypeText(int nTradeType);
  static CString GetPriceTypeText(const COrder& order);
  // The row-colour mode of a service (0 by side, 1 alternating).
  static int GetRowColorMode(LPCSTR lpszTSID);

  // ---- the spin editors and pickers, from the symbol's pool key: the
  // price by its tick grid within the day's limits (deal kinds 0-2), the
  // volume by its unit (1,000 shares for emerging stocks past 1,000)
  // capped at the row's and the order's maximum. The kind is the spin's
  // (1 price, 2 volume); 0 for any other kind, without a spin or an order.
  double GetSpinValue(int nUnused, int nSteps, CTableNumSpinCtrl* pSpin, double dValue) override;
  int GetSpinOption(int, int) override { return 0; }
  // The same for a kind given.
  double GetSpinValueOfKind(int nKind, int nSteps, double dValue);

  // CPickerDataProvider: a price picker gets the symbol's five best bids and
  // asks and its day's prices (odd-lot fields for odd lots); a volume picker
  // of type 6 the symbol's unit. 0 for any other picker.
  int FillPickerData(CZephtPicker* pPicker) override;
  int FillVolPicker(CZephtVolPicker* pPicker);

 protected:
  // The order-entry layouts (item by item, as the basket grids' columns expect).
  void AddGenericLayout(const CStockTradeRecInit& init, const COrder& order);
  void AddFutOptLayout(const CStockTradeRecInit& init, const COrder& order);
  void AddStrategyLegLayout(const CStockTradeRecInit& init, const COrder& order);
  void AddOverseasLayoutA(const CStockTradeRecInit& init, const COrder& order);
  void AddOverseasLayoutB(const CStockTradeRecInit& init, const COrder& order);
  void AddEmergingLayout(const CStockTradeRecInit& init, const COrder& order);

  COrder* m_pOrder = nullptr;
  DWORD m_dwUserData = 0;
  BYTE m_bMarked = 0;
  int m_nMaxVolume = 2147483647;
  BYTE m_bStrategyFlag = 1;
};
