#pragma once
// The price ladder of the quick-trade window: one row per tick of one
// symbol from the limit-up to the limit-down price (or 50 ticks either side
// of the last price without usable limits), with the user's working buy and
// sell quantities, the market's bid and ask volumes and cancel buttons per
// price. It turns clicks, bar buttons and keys into calls on the window's
// IQuickTradeHost; it never builds or sends an order itself.
#include <afxwin.h>

#include <afxtempl.h>

#include <map>
#include <memory>
#include <vector>

#include "QTZephtReportCtrl4.h"
#include "QuickTradeHost.h"

class COrder;
class CStockKey;
class CStockkeyPoolMgr;
class CQuickTradeRec3;

// The user's orders of one side at one price.
struct PriceOrderSum {
  virtual ~PriceOrderSum() = default;
  double dPrice = 0;
  int bBuy = 1;
  int nWorking = 0;  // ordered less cancelled
  int nFilled = 0;
};

class CQTLadderWnd4 : public CWnd {
 public:
  enum { kCtrlID = 6632, kAround = 50, kMarketRow = 999999999, kColourEntries = 14 };
  static constexpr double kMarketPrice = 999999999.0;

  CQTLadderWnd4();
  ~CQTLadderWnd4() override;

  BOOL Create(CWnd* pParent, const RECT& rect);

  void SetPoolMgr(CStockkeyPoolMgr* pPool);
  void SetHost(IQuickTradeHost* pHost) { m_pHost = pHost; }
  void SetDealKind(int nDealKind) { m_nDealKind = nDealKind; }
  BOOL ShowProduct(CString strSymbol, int nDealKind);
  BOOL ClearProduct(BOOL bSkip);
  BOOL SetOrders(CPtrArray* pOrders);
  BOOL UpdatePriceOrders(double dPrice, int nSide, CMapStringToPtr* pOrders);
  BOOL LoadSetting(CQTModeData* pMode);
  BOOL RefreshLadder();
  BOOL CenterOnLastPrice();
  void FocusGrid();
  void PostLockCommand();

  // ---- what tests and the window read
  CQTZephtReportCtrl4* GetGrid() const { return m_pGrid; }
  const CString& GetSymbol() const { return m_strSymbol; }
  int GetRowCount() const { return (int)m_rows.size(); }
  int GetRowPrice(int nRow) const { return nRow >= 0 && nRow < GetRowCount() ? m_rows[nRow] : 0; }
  int GetCurrentRow() const { return m_nCurRow; }
  BOOL IsLocked() const { return m_bLocked; }
  int GetBuyCursor() const { return m_nBuyCursor; }
  int GetSellCursor() const { return m_nSellCursor; }
  const PriceOrderSum* FindSum(double dPrice, BOOL bBuy) const;
  // The text of one cell of a row (" " for an empty one).
  CString GetCellText(int nRow, int nColumn) const;
  COLORREF GetCellBack(int nRow, int nColumn) const;
  BOOL IsCancelEnabled(int nRow, int nColumn) const;

  // ---- the trading half (clicks, buttons, keys)
  BOOL OnCellAction(int nRow, int nColumn, BOOL bCancel, BOOL bOrder);
  BOOL TradeAtRowPrices(int nSide, int nRow);
  BOOL IsValidOrderPrice(double dPrice);
  void OnLadderCommand(UINT nID);
  void OnPriceOrder(int nSide, double dPrice);
  void HandleKey(UINT nChar);
  void ToggleLock();
  void FillRow(int nRow);
  void FillTotalsRow();
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  CStockKey* GetKey() const;
  int DecimalBase(CStockKey* pKey) const;
  // The row price as the host's double: divided by the base, the market
  // marker kept as it is outside simulated trading.
  double RowPriceValue(int nRow, CStockKey* pKey) const;
  int LastPrice(CStockKey* pKey) const;
  int NextUp(CStockKey* pKey, int p) const;
  int NextDown(CStockKey* pKey, int p, BOOL bAround) const;
  BOOL BuildLimitToLimit(CStockKey* pKey, int nUp, int nDown, int nLast);
  BOOL BuildAround(CStockKey* pKey, int nLast);
  void RebuildRecords();
  void FillCell(int nRow, int nColumn, CStockKey* pKey);
  void ClearSums();
  void AddOrderToSums(const COrder* pOrder);
  void ClampCursor(int& nRow) const;
  void ResetCursors();
  void RebuildKeyMap();
  BOOL KeyEnabled(UINT nKey) const;
  // (background, text) of a colour number: the ladder's entry, else the
  // trading colour table with black text.
  void ColourOf(int nNumber, COLORREF& clrBack, COLORREF& clrText) const;
  int MarketPriceType(int nSide) const;
  CQuickTradeRec3* RecordAt(int nRow) const;
  int LotDivisor() const;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnGridCommand(WPARAM wParam, LPARAM);
  afx_msg LRESULT OnGridScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnGridPriceOrder(WPARAM wParam, LPARAM);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

  struct ColourEntry {
    int nNumber;
    COLORREF clrBack, clrText;
  };

  CStockkeyPoolMgr* m_pPool = nullptr;
  IQuickTradeHost* m_pHost = nullptr;
  using SumMap = std::map<double, std::unique_ptr<PriceOrderSum>>;
  SumMap m_buySums, m_sellSums;
  CQTZephtReportCtrl4* m_pGrid;
  CString m_strSymbol;
  int m_nDealKind = 0;
  int m_nDblClk = 1, m_nRBtnDel = 0;
  BOOL m_bLocked = FALSE;
  int m_nSpreadPt = 0, m_nSpreadNum = 0, m_nSpreadOrder = 0;
  int m_nRowHeight = 22;
  std::vector<int> m_rows;
  int m_nCurRow = 0;
  BOOL m_bKeyTrading = FALSE;
  CUIntArray m_keyChecks;
  ColourEntry m_colours[kColourEntries];
  int m_nBuyCursor = -1, m_nSellCursor = -1;
  double m_dBuyCursorPrice = 0, m_dSellCursorPrice = 0;
  BOOL m_bBuiltOnce = FALSE;
  CMap<UINT, UINT, int, int> m_keyMap;
};
