#pragma once
// The compact windows' quote table: the quote table taking its key and
// surface from its owner (a tick pane or a compact strip, through any
// container), without the table's own mouse and key handling; a double click
// on a price cell inside a compact strip asks the strip's parent for an order
// (1335, -11, a COrder the sender frees). CMiniLumoQuoteWnd is the chart
// strip's, whose split layout asks it for its height.
#include "TickQuoteWnd.h"

class COrder;

class CZeelTickQuoteWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CZeelTickQuoteWnd)

 public:
  static constexpr UINT kMsgOrder = WM_USER + 311;  // 1335
  static constexpr WPARAM kOrderFromQuote = static_cast<WPARAM>(-11);

  CWnd* GetHostWnd() override { return GetOwnerPane(); }
  CStockKey* GetStockKey() override;
  CDC* GetMemDC(int cx, int cy, BOOL bRecreate) override;
  void OnSymbolChange() override;

  // Whether an order can be made from a cell's field; its side ('B', 'S', or 'N' for none).
  static BOOL IsTradableField(int nField);
  static char GetFieldSide(int nField);
  // The order a double click on nField makes: symbol, side, price (the cell's
  // text, else 48, else 6, else none) and the trading unit. FALSE for a cell
  // that takes no order.
  static BOOL FillOrderFor(CStockKey* pKey, int nField, COrder* pOrder);
  // The quote service is logged in (states 2 and 3).
  static BOOL IsQuoteConnected();
  // The symbol's trading ids for the active trading service: itself when it
  // has a trading code, else a spread's two legs with theirs. FALSE when the
  // service lacks the symbol's market or type, or a code is missing.
  static BOOL ResolveTradeIDs(CStockKey* pKey, CString& strID1, CString& strID2);
  // The order of a double click on nField with every check: quotes up, a
  // tradable cell, the active service's market and type, the trading ids.
  static BOOL PrepareOrder(CStockKey* pKey, int nField, COrder* pOrder);
  // The order cursor: over a cell an order can be made of.
  BOOL IsTradableCellUnderCursor(CPoint ptClient);
  static constexpr UINT kOrderCursor = 999;

 protected:
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT, CPoint) {}
  afx_msg void OnLButtonUp(UINT, CPoint) {}
  afx_msg void OnRButtonDown(UINT, CPoint) {}
  afx_msg void OnRButtonUp(UINT, CPoint) {}
  afx_msg void OnKeyDown(UINT, UINT, UINT) {}
  afx_msg void OnKeyUp(UINT, UINT, UINT) {}
  DECLARE_MESSAGE_MAP()
};

class CMiniLumoQuoteWnd : public CZeelTickQuoteWnd {
  DECLARE_DYNCREATE(CMiniLumoQuoteWnd)

 public:
  // The split layout's height of this window: half the type's cells as rows, plus 5.
  int GetPreferredWidth(CDC* pDC) override;
  // The spare width (nAvailable less every entry) shared by the value widths
  // of alternating label and value widths; nothing when there is none. TRUE.
  static BOOL SpreadValueWidths(int nAvailable, int* pWidths, int nCount);

 protected:
  // One fixed table per symbol type: its cells in two columns, measured
  // afresh each time (no bar, best prices or lower part); nothing for the
  // types without a table (5, 20-25, 28).
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void FitCellColumns(int nWidth, int* pWidths, int* pGap) override;
  // The chart strip's ground: a horizontal gradient from colour 435 to 436.
  void FillTableBackground(CDC* pDC, const CRect& rc) override;
  // F5 inside the popup (1541): the key's quote and buffer read afresh, repainted at once.
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// Keeps the classes in the program's link: the compact strips make them by name.
void RegisterZeelTickQuoteClasses();
