#pragma once
// The grid of the price ladder: seven fixed columns, one record per ladder
// row, and two command bars in its footer. It draws its rows itself so that
// they fill the height and, while the ladder is locked on the last price,
// pins the market rows and the outermost price rows at the edges. It shows
// hover and click-flash marks, keeps a price box, and reports clicks to its
// parent (the ladder window) as the toolkit's row notifications.
#include <XTButton.h>

#include <vector>

#include "PostTimerThread.h"
#include "ZephtReportCtrl.h"

class CStockkeyPoolMgr;
class CStockKey;

// To the ladder window: a bar button's command (wParam), rows scrolled
// (wParam), and an order at a typed or quoted price (wParam a new
// QTPriceOrder the receiver deletes).
#define WM_QT_LADDER_COMMAND (WM_USER + 661)
#define WM_QT_LADDER_SCROLLED (WM_USER + 662)
#define WM_QT_LADDER_PRICE_ORDER (WM_USER + 663)
// The flash timer's tick to the grid.
#define WM_QT_FLASH_TICK (WM_USER + 20)

// A text of the region resources (empty when missing).
CString QTLoadText(UINT nID);

struct QTPriceOrder {
  int nSide;  // 0 buy, 1 sell
  double dPrice;
};

// Control ids of the bars and the price box.
enum {
  IDC_QT_LADDER_GRID = 6950,
  IDC_QT_CANCEL_BUYS = 25100,
  IDC_QT_MARKET_BUY = 25101,
  IDC_QT_TYPED_BUY = 25106,
  IDC_QT_TYPED_SELL = 25107,
  IDC_QT_PRICE_BOX = 25108,
  IDC_QT_LOCK = 25109,
  IDC_QT_MARKET_SELL = 25104,
  IDC_QT_CANCEL_SELLS = 25105,
  IDC_QT_FIELD49_BUY = 25110,
  IDC_QT_FIELD50_BUY = 25111,
  IDC_QT_FIELD49_SELL = 25112,
  IDC_QT_FIELD50_SELL = 25113,
};

// The ladder's paint manager: the header and each of the two footer bars
// one bar height tall.
class CQTZephtRepPaintMgr4 : public CZephtRepPaintMgr {
  DECLARE_DYNCREATE(CQTZephtRepPaintMgr4)

 public:
  int GetHeaderHeight(CXTPReportControl* pControl, CDC* pDC, int nTotalWidth) override;
  using CZephtRepPaintMgr::GetHeaderHeight;
  int GetFooterHeight(CXTPReportControl* pControl, CDC* pDC) override;
};

class CQTZephtReportCtrl4 : public CZephtReportCtrl {
  DECLARE_DYNCREATE(CQTZephtReportCtrl4)

 public:
  enum { kColumns = 7, kTableWidth = 345, kFlashMs = 500 };
  // The column table of the ladder.
  static const ZephtReportColDef* GetColumnTable();

  CQTZephtReportCtrl4();
  ~CQTZephtReportCtrl4() override;

  // The window, its bars, price box, paint manager and flash timer.
  BOOL CreateLadder(CWnd* pParent, UINT nID, const RECT& rect);

  // ---- what the ladder window writes
  int m_nDblClk = 1, m_nRBtnDel = 0, m_nSpreadPt = 1, m_nSpreadNum = 3, m_nSpreadOrder = 1;
  void SetBarHeight(int n) { m_nBarHeight = n; }
  int GetBarHeight() const { return m_nBarHeight; }
  void SetRowHeight(int n) { m_nRowHeight = n > 0 ? n : 22; }
  int GetRowHeight() const { return m_nRowHeight; }
  void SetPool(CStockkeyPoolMgr* pPool) { m_pPool = pPool; }
  void SetSymbol(LPCSTR lpszSymbol) { m_strSymbol = lpszSymbol ? lpszSymbol : ""; }
  // The ladder's lock: the market and outermost rows stay in view.
  void SetLockPins(BOOL bLocked) { m_bLocked = bLocked; }
  BOOL IsLocked() const { return m_bLocked; }
  // A press that activates the window is swallowed while keyboard trading is on.
  void SetKeyTrading(BOOL bOn) { m_bKeyTrading = bOn; }
  void SetLockPressed(BOOL bPressed);
  BOOL IsLockPressed() const { return m_lockPressed; }
  // 60531/60532 in simulated trading for a securities symbol, else 60525/60526.
  void SetMarketButtonTexts(BOOL bSecurities);
  void ClearMarks();
  // Columns and bars laid out again (the rows changed, a scroll bar may have come or gone).
  void Relayout();

  // ---- geometry
  // Rows that fit whole from nFirst down (nDown) or up: at least 1, all
  // the rest when they all fit.
  int CountFittingRows(int nFirst, BOOL bDown);
  // The widths of the seven columns for a client width (table widths when
  // it equals the table's sum).
  static void CalcColumnWidths(int nClientWidth, int widths[kColumns]);
  // The rows in view, slot by slot: the row shown (pinned while locked), the
  // last slot being the totals row. Heights stretched to fill the area.
  struct Slot {
    int nRow;
    CRect rc;
  };
  std::vector<Slot> LayoutSlots();
  // The record row the pinned slot nSlot (1-based, nSlots in view) shows
  // while locked; -1 when it shows its own.
  static int PinnedRow(int nSlot, int nSlots, int nCount, BOOL bSimulated);
  // The row index of the last slot in view (the totals row); -1 without rows.
  int GetTotalsRow();
  int GetLastDrawnRow() const { return m_nLastDrawnRow; }
  // The row shown at a client point; its rectangle.
  CXTPReportRow* HitTestSlot(CPoint pt, CRect* pRect = nullptr);
  BOOL IsTotalsRow(CXTPReportRow* pRow);

  // ---- the price box and quote buttons
  // Trimmed, digits and at most one point, not empty; the value read.
  static BOOL ParsePriceText(CString strText, double& dValue);
  CWnd* GetPriceBox() { return &m_priceBox; }
  CXTButton* GetBarButton(UINT nID);

  // ---- flash
  void MarkFlash(CXTPReportRecordItem* pItem, int nRow, int nColumn);
  int GetFlashCount() const { return (int)m_flash.size(); }
  // Drops entries older than kFlashMs at dwNow; TRUE when any went.
  BOOL SweepFlash(DWORD dwNow);
  const std::vector<CXTPReportRecordItem*>& GetHoverList() const { return m_hover; }

  void DrawRows(CDC* pDC, CRect& rcClient) override;
  CXTPReportRow* CreateRow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void LayoutFooter();
  // The price cell's value of a record row (0 none).
  int RowPrice(int nRow);
  // The cells a press or hover reaches: SpreadNum cells every SpreadPt rows
  // (down for columns 1 and 2, up otherwise) with a price, within the view.
  std::vector<CXTPReportRecordItem*> SpreadCells(int nRow, int nColumn);
  void FlashAt(CXTPReportRow* pRow, CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem, BOOL bSpread);
  void UpdateHover(CPoint point);
  void ClearHover();
  void SendRowNotify(CXTPReportRow* pRow, CXTPReportRecordItem* pItem, CXTPReportColumn* pColumn, UINT nCode,
                     CPoint pt);
  void ReleaseRowItems(CXTPReportRow* pRow, CPoint pt);
  // The cell under pt: its row and column (null outside the rows).
  CXTPReportRecordItem* HitCell(CPoint pt, CXTPReportRow*& pRow, CXTPReportColumn*& pColumn);
  // Takes the focus; FALSE when the press only activated the window.
  BOOL TakePress();
  // A press the activating click should not trade with.
  BOOL SwallowPress() const { return m_bKeyTrading && m_bActivatedByClick; }
  void OnQuoteFieldOrder(UINT nID);
  void PostScrolled(int nMoved);
  CStockKey* GetKey() const;

  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg LRESULT OnFlashTick(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  struct FlashEntry {
    CXTPReportRecordItem* pItem;
    int nRow, nColumn;
    DWORD dwTick;
  };

  CXTPReportRecordItem* m_pPrevHover = nullptr;
  CXTPReportRecordItem* m_pHover = nullptr;
  BOOL m_bLeftCapture = FALSE, m_bRightCapture = FALSE, m_bActivatedByClick = FALSE;
  BOOL m_bLocked = FALSE, m_bKeyTrading = FALSE;
  CXTButton m_bar1[5];
  UINT m_bar1IDs[5] = {IDC_QT_CANCEL_BUYS, IDC_QT_MARKET_BUY, IDC_QT_LOCK, IDC_QT_MARKET_SELL, IDC_QT_CANCEL_SELLS};
  CRect m_bar1Rects[5];
  int m_nBarHeight = 22;
  int m_nRowHeight = 22;
  CRect m_rcBar2;
  CXTButton m_bar2[6];
  CEdit m_priceBox;
  BOOL m_lockPressed = FALSE;
  std::vector<FlashEntry> m_flash;
  CPostTimerThread m_flashTimer;
  CStockkeyPoolMgr* m_pPool = nullptr;
  CString m_strSymbol;
  std::vector<CXTPReportRecordItem*> m_hover;
  int m_nLastDrawnRow = -1;
  std::vector<Slot> m_slots;  // as last drawn
  BOOL m_bTracking = FALSE;   // leave notification asked for
};
