#pragma once
// One grid tile of the quote board. The board's ordered rows flow through
// its tiles page after page: a tile shows the rows from its first row on, as
// many as fit, with the columns of the board's column set on the shown
// column page. Cells are drawn from the board's quote buffer (the cell
// painters of the common library); a cell the board reports changed is
// drawn at once, alone, on the tile's surface. Main thread only.
#include <afxcoll.h>
#include <afxwin.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "GridWndBase.h"

class CFontRef;
class CToolTipCtrl;
class CQuoteDataBuf;
class CQuoteGridWnd;
class CStockKey;
class CStockList;
class CTitleRef;

// One display row of the board: a symbol row (symbol index 0 .. 99,999 in
// the board's list) or a sub-title row (k x 100,000 for the k-th caption).
struct CQuoteRowRec {
  static constexpr int kSubTitleBase = 100000;
  static constexpr double kNoKey = -2147483648.0;
  int nIndex = -1;
  int nRowID = -1;
  double dSortKey = kNoKey;
  CString strID;
  CString strText;  // a sub-title's caption, or a symbol row's text sort key ("--" none)
  bool IsSymbolRow() const { return nIndex >= 0 && nIndex < kSubTitleBase; }
};

// What a tile asks of the board it is a child of.
class IQuoteGridOwner {
 public:
  // The row symbol's key (the board's pools); null when it has none.
  virtual CStockKey* GetGridKey(LPCSTR lpszID) = 0;
  // The font of a field's cells (the text font for name fields, else the digit font).
  virtual CFontRef* GetGridFont(int nField) = 0;
  virtual CFontRef* GetGridHeaderFont() = 0;
  // The text the tiles mark the cursor row with.
  virtual void GetGridCursorMark(CString& strMark) = 0;
  // A row of the tile (its own row number) was double-clicked.
  virtual void OnGridRowDoubleClick(CQuoteGridWnd* pTile, int nRow) = 0;
  // The symbol's market-alert text and its colour index, for the message column.
  virtual BOOL GetGridSignal(LPCSTR /*lpszID*/, CString& /*strText*/, int& /*nColor*/) { return FALSE; }
  // The change cue's colour index of an item's field cell; 20 for none.
  virtual int GetGridCueColor(int /*nItem*/, int /*nField*/) { return 20; }
  // Nonzero while the page is split: the tiles then leave their marks alone.
  virtual int GetGridSplitState() { return 0; }
  // TRUE only while the board handles a quote notice (1124).
  virtual BOOL IsGridInUpdate() { return FALSE; }
  // How the cells paint: the board's settings and the system parameters.
  struct GridCellStyle {
    int nGridLineType = 0;       // 1 and 2 draw the vertical lines between cells
    BOOL bUpDownSymbol = TRUE;   // ShowUpDownSymbol: the sign triangles
    BOOL bSuttle = TRUE;         // ShowSuttle: the market-status marks
    BOOL bChangeFrame = TRUE;    // !ShowDataUpdateBkClr: a changed cell is framed, not filled
    BOOL bDisplayMode2 = FALSE;  // the main frame's display mode 2
  };
  virtual GridCellStyle GetGridCellStyle() { return {}; }
  // A tile row's field to the trade docking pane (mode 1 asks and shows the
  // trading cursor, mode 0 hands it the price); TRUE when it did.
  virtual BOOL HandleGridTradeField(CQuoteGridWnd* /*pTile*/, int /*nRow*/, int /*nField*/, int /*nMode*/) {
    return FALSE;
  }

 protected:
  ~IQuoteGridOwner() = default;
};

class CQuoteGridWnd : public CGridWndBase {
 public:
  static constexpr UINT kRedrawTimer = 1;
  static constexpr UINT kRedrawPeriod = 100;  // ms
  static constexpr int kMessageField = 1000;   // the board's message column
  using GridCellStyle = IQuoteGridOwner::GridCellStyle;

  CQuoteGridWnd();
  ~CQuoteGridWnd() override;

  // A child of the board with the control id; FALSE when the window cannot be made.
  BOOL Create(CWnd* pOwner, UINT nID, IQuoteGridOwner* pOwnerIf);

  // ---- what the board gives
  void SetRows(const std::vector<CQuoteRowRec>& rows, int nCount);
  const std::vector<CQuoteRowRec>& GetRows() const { return m_rows; }
  void SetRowCount(int nCount);
  int GetRowCount() const { return m_nRowCount; }
  void SetQuoteBuf(CQuoteDataBuf* pBuf) { m_pBuf = pBuf; }
  CQuoteDataBuf* GetQuoteBuf() const { return m_pBuf; }
  void SetShowSubTitle(BOOL bShow) { m_bShowSubTitle = bShow; }
  BOOL GetShowSubTitle() const { return m_bShowSubTitle; }
  // Another list forgets the symbol-alert icons of the one before.
  void SetStockList(CStockList* pList);
  CStockList* GetStockList() const { return m_pList; }
  // The column set's columns (plus the message column) with the stored widths.
  void SetColumnSet(CTitleRef* pTitle, const CUIntArray& widths, BOOL bMessageColumn);
  CTitleRef* GetColumnSet() const { return m_pTitle; }
  // The field a cell of the column paints: the shown page's, or 51 during a quote notice.
  int GetCellField(int nCol);
  // Freezes 2 columns for the value 2, otherwise 1, and repaints.
  void SetFrozenColumns(int nValue);
  void SetSortState(int nField, int nState);
  int GetSortField() const { return m_nSortField; }
  int GetSortState() const { return m_nSortState; }
  void SetColumnPage(int nPage);
  int GetColumnPage() const { return m_nColumnPage; }
  void SetFixedRowHeight(int nHeight);

  // ---- rows shown
  int GetFirstRow() const { return m_nFirstRow; }
  // Scrolling hides the alert icons until their cells are drawn again.
  BOOL SetFirstRow(int nRow);
  void SetActive(BOOL bActive);
  BOOL IsActive() const { return m_bActive; }
  // The cursor's row within the tile; -1 none.
  int GetCursorRow() const { return m_nCursorRow; }
  // Clamped to the tile's rows; repaints the old and new row when bRedraw.
  void SetCursorRow(int nRow, BOOL bRedraw);
  // One row up or down; FALSE at the tile's edge.
  BOOL MoveCursor(BOOL bDown);
  // Rows shown in the tile: from the first row, at most a page, below the count.
  int GetShownRowCount();
  BOOL HasRows();
  BOOL HasSymbolRows();

  // ---- redrawing
  // The display column of a field on the shown page; -1 when not shown.
  int GetColumnOfField(int nField) const;
  // The field of a display column on the shown page; -1 none.
  int GetFieldOfColumn(int nCol) const;
  // Draws the cell of the field in tile row nRow now (nothing when not shown).
  void RedrawCell(int nRow, int nField);
  // The same for several fields of one row, through one device context.
  void RedrawCells(int nRow, const std::vector<int>& fields);
  // Marks a row, or one cell of it, for the redraw timer.
  void MarkRowRedraw(int nRow);
  void MarkCellRedraw(int nRow, int nField);
  // Draws what was marked; the redraw timer and the frame manager's tick call it.
  void FlushMarked();
  // The frame manager's tick: the marked cells' redraws, then the change
  // marks that lasted their time go (ExpireChangeMarks).
  void OnFrameTick();
  // The shown rows' change marks whose time is at or before the cut-off are
  // cleared and their cells redrawn; FALSE when none was.
  BOOL ExpireChangeMarks(CTime cutoff);
  void StartRedrawTimer();
  void StopRedrawTimer();
  // The header column of the last right click; -1 when it was not on a header column.
  int GetClickedColumn() const { return m_bMenuOnHeader ? m_nMenuHeaderColumn : -1; }
  void SetClickedColumn(int nCol) {
    m_nMenuHeaderColumn = nCol;
    m_bMenuOnHeader = nCol >= 0;
  }
  // The hovered link cell (absolute row, display column); none while either is -1.
  int GetHoverRow() const { return m_nHoverRow; }
  int GetHoverColumn() const { return m_nHoverColumn; }
  // Cells drawn since the count was last reset (what a repaint cost).
  int GetCellsDrawn() const { return m_nCellsDrawn; }
  void ResetCellsDrawn() { m_nCellsDrawn = 0; }

  // ---- the status badge at the left of symbol cells
  // A record in a state the badge tells (market state 10-12, suspended,
  // trial or delayed; a locked limit); a record without one drops its
  // symbol's badge rectangles.
  BOOL HasSignalKind(CStockKey* pKey);
  // Draws the badge at the left of the text rectangle and moves its left
  // edge past it; with no room an empty rectangle is kept for the column.
  void DrawAlertBadge(CDC* pDC, CRect& rcText, CStockKey* pKey, int nCol);
  // The badge rectangle last drawn for a symbol in a column; empty when none.
  CRect GetBadgeRect(LPCSTR lpszSymbolID, int nCol) const;

  // ---- the symbol-alert manager's icons at the right end of name cells
  // Draws item nItem's icon in the area (registering the symbol the first
  // time); FALSE when none was drawn. A square that does not fit withdraws it.
  BOOL DrawAlertIcons(int nItem, const CRect& rcArea, CDC* pDC);
  void ResetAlertIcons();
  void HideAlertIcons();
  BOOL HasIconFor(LPCSTR lpszSymbolID) const { return m_iconSymbols.count(lpszSymbolID) > 0; }
  // The icon rectangle last given for a symbol; empty when none or hidden.
  CRect GetAlertIconRect(LPCSTR lpszSymbolID) const;
  // Field 253's bar of a symbol, on screen and in print.
  void DrawMiniKBar(CDC* pDC, CStockKey* pKey, const CRect& rc);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Tips: a header column (0-99), a symbol cell of fields 1, 2 and 208 (100
  // + shown row) or a status badge (100 + row count + column).
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  // The ten-line tip of a symbol (code, name, date, time, price, change,
  // percent, high, low and, where it tells one, the market state).
  static CString BuildSymbolTip(CStockKey* pKey, const CString& strID, BOOL bSymbolRow);
  // The tip of a tool id; FALSE when it has none.
  BOOL GetToolTipText(UINT_PTR nID, CPoint point, CString& strTip);

  // ---- the grid base's operations
  int GetTextHeight() override;
  // The base's layout, nothing without a column set; in the ordinary scroll
  // mode a single scrolled column always shows.
  void RecalcLayout() override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawBackground(CDC* pDC, RECT* pRect) override;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  // QuoteGridMouse.cpp: symbol texts as links, the right click.
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // The row's key and buffer row, asked once for all the cells of a row
  // drawn together (the owner's key look-up is a search by symbol id).
  struct RowData {
    CStockKey* key = nullptr;
    int bufRow = -1;
    bool known = false;  // asked yet (the first cell drawn asks)
  };
  RowData LookUpRow(const CQuoteRowRec& rec);
  // Sets the row's look-ups (and whether its cells lie on the fresh fill)
  // for the cells drawn in its life; the previous ones come back after.
  class RowScope {
   public:
    RowScope(CQuoteGridWnd& tile, int nRow, BOOL bOnFill);
    ~RowScope();
    RowScope(const RowScope&) = delete;
    RowScope& operator=(const RowScope&) = delete;

   private:
    CQuoteGridWnd& m_tile;
    int m_nOldRow;
    RowData m_oldMemo;
    BOOL m_bOldOnFilled;
  };
  // ---- links (QuoteGridMouse.cpp)
  // The field of a display column inside the column set; -1 outside it.
  int ColumnSetField(int nCol) const;
  // A column of field 208, or of a symbol field among the frozen columns.
  BOOL IsLinkColumn(int nCol) const;
  // Whether the point lies on the text the cell of tile row nRow shows as a link.
  BOOL IsOverLinkText(CPoint point, int nCol, int nRow);
  // The underlying of a row's key when the board has its key.
  BOOL GetSpotSymbol(CStockKey* pKey, CString& strSpot);
  void InvalidateHoverCell(BOOL bErase);
  // Underlines the drawn text of the hovered link in a cell of absolute row nAbsRow.
  void DrawMessageCell(CDC* pDC, const CQuoteRowRec& rec, const CRect& rc);
  // The vertical lines of grid line types 1 and 2 on a cell's edges.
  void DrawCellGridLines(CDC* pDC, const CRect& rcCell, int nCol, bool bSymbolRow);
  // A caption row's band across the grid, drawn from column 0.
  void DrawHeadingRow(CDC* pDC, const CQuoteRowRec& rec, int nRow, const CRect& rcCell, int nGridLineType);
  bool HasLaterColumnInView(int nCol) const;
  // Even rows 58, odd rows 20, the active tile's cursor row 35.
  COLORREF RowFillColor(int nRow) const;
  // Grid line type 1: a line along the first row's top and each row's bottom.
  void DrawRowLines(CDC* pDC, const CRect& rc, int nRow, int nGridLineType);
  void DrawHoverUnderline(CDC* pDC, const CQuoteRowRec& rec, int nAbsRow, int nCol, int nField, CStockKey* pKey,
                          CFontRef* pFont, const RECT& rcText, const RECT& rcCell, const CString& strDrawn);
  void RebuildColumns();
  void RebuildFieldColumns();
  COLORREF C(int n) const;

  struct AlertIconRec {
    CString strSymbolID;
    CRect rcIcon;
  };
  AlertIconRec* FindAlertIcon(LPCSTR lpszSymbolID);

  IQuoteGridOwner* m_pOwnerIf = nullptr;
  std::map<CString, std::map<int, CRect>> m_badgeRects;  // symbol id -> column -> badge
  std::vector<AlertIconRec> m_alertIcons;  // in registration order
  std::set<CString> m_iconSymbols;
  std::unique_ptr<char[]> m_pTipTextA;     // the last tip's text, kept until the next
  std::unique_ptr<wchar_t[]> m_pTipTextW;
  std::unique_ptr<CToolTipCtrl> m_pIconToolTip;  // handed to the manager, made at the first registration
  std::vector<CQuoteRowRec> m_rows;
  int m_nRowCount = 0;
  CQuoteDataBuf* m_pBuf = nullptr;
  CStockList* m_pList = nullptr;
  CTitleRef* m_pTitle = nullptr;
  CUIntArray m_widths;
  BOOL m_bMessageColumn = FALSE;
  BOOL m_bShowSubTitle = TRUE;
  int m_nSortField = -1;
  int m_nSortState = 0;
  int m_nColumnPage = 0;
  int m_nFirstRow = 0;
  BOOL m_bActive = FALSE;
  int m_nCursorRow = -1;
  int m_nHoverRow = -1;           // absolute row of the hovered link
  int m_nHoverColumn = -1;
  int m_nHoverHeaderColumn = -1;
  int m_nMenuHeaderColumn = -1;   // header column under the last right click
  bool m_bMenuOnHeader = false;   // the last right click was on the header
  int m_nCellsDrawn = 0;
  BOOL m_bTimer = FALSE;
  int m_nMemoRow = -1;  // the display row m_memo is for while its cells are drawn; -1 none
  RowData m_memo;
  // A repaint fills the background first: a symbol row's cells on it need
  // no fill of their own in that colour.
  BOOL m_bOnFilled = FALSE;  // inside DrawRow, which filled the row
  std::set<std::pair<int, int>> m_marked;  // (tile row, field), field -1 the whole row
  std::vector<int> m_fieldOfColumn;          // on the shown page
  std::vector<int> m_columnOfField;          // field -> first display column, -1
};
