#pragma once
// The custom-drawn column grid the program's grids derive from: columns, a
// header row and a page of equally high rows. The base lays the columns out
// (fixed columns, horizontal scrolling), hit-tests, resizes columns by
// dragging header borders, paints through one shared off-screen surface and
// tells its parent what the user did (WM_NOTIFY 8063-8067). It holds no row
// data: subclasses draw cells and captions in the hooks. Main thread only.
#include <afxcoll.h>
#include <afxwin.h>

class CColorScheme;

// Notifications to the parent (wParam of WM_NOTIFY).
#define GWN_HEADERCLICK 8063   // second: control id, third: column
#define GWN_RESIZESTATE 8064   // second: control id, third: 1 begins, 0 ends
#define GWN_ROWCLICK 8065      // second: control id or 0, third: visible row or -1
#define GWN_COLUMNRESIZED 8066 // second: new width (at least 10), third: column
#define GWN_BORDERDBLCLK 8067  // second: control id, third: column

// Scroll commands of Scroll.
#define GRID_SCROLL_PAGERIGHT 1452
#define GRID_SCROLL_STEPLEFT 1453

// lParam of the notifications: three 32-bit values. The tail is zero, so a
// parent whose class library reads an NMHDR there finds no code.
struct GRIDNOTIFY {
  DWORD hWndGrid;  // window handles fit in 32 bits
  int nValue2;
  int nValue3;
  DWORD dwReserved[3];
  HWND GetGridWnd() const { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(hWndGrid)); }
};

struct GRIDCOLUMNINFO {
  int nWidth = 0;
  CString strCaption;
  BOOL bVisible = FALSE;
  RECT rcHeader{};
};

class CGridWndBase : public CWnd {
 public:
  static constexpr int kMaxColumns = 200;
  static constexpr int kMinColumnWidth = 10;

  CGridWndBase() = default;
  ~CGridWndBase() override = default;

  // ---- creation and columns
  BOOL CreateGrid(CWnd* pParent, RECT rect, UINT nID);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The new column count, or -1 when 200 columns exist.
  int AddColumn(const CString& strCaption, int nWidth, BOOL bShown = TRUE);
  BOOL ClearColumns();
  void SetColumnText(int nCol, const CString& strText);
  BOOL GetColumnInfo(int nCol, GRIDCOLUMNINFO* pInfo) const;
  int GetColumnCount() const { return m_nColumnCount; }
  void GetColumnWidths(CUIntArray* pWidths) const;
  // Does not re-lay the columns: follow with UpdateLayout.
  BOOL SetColumnWidth(int nCol, int nWidth, BOOL bRedraw);
  void SetColumnShown(int nCol, BOOL bShown);
  BOOL IsColumnShown(int nCol) const;
  BOOL SetFixedColumns(int nFixed);
  int GetFixedColumns() const { return m_nFixedColumns; }
  void UpdateLayout();

  // ---- geometry
  // Whole rows under the header (nHeight 0: the client height).
  int GetRowsPerPage(int nHeight = 0);
  BOOL GetRowRect(int nRow, RECT* pRect);
  BOOL GetCellRect(int nRow, int nCol, RECT* pRect);
  BOOL IsPointInHeader(int x, int y);
  BOOL HitTest(int x, int y, int* pRow, int* pCol, RECT* pCell);
  BOOL HitTestColumn(int x, int y, int* pCol, RECT* pRect);
  BOOL HitTestColumnBorder(int x, int y, int* pCol);

  // ---- scrolling and state
  BOOL SetFirstColumn(int nCol);
  int GetFirstColumn() const { return m_nFirstColumn; }
  BOOL Scroll(int nCommand);
  void SetScrollMode(int nMode) { m_nScrollMode = nMode; }
  int GetScrollMode() const { return m_nScrollMode; }
  void SetLastColumn(int nCol) { m_nLastColumn = nCol; }
  int GetLastColumn() const { return m_nLastColumn; }
  void ShowHeader(BOOL bShow) { m_bShowHeader = bShow; }
  BOOL IsHeaderShown() const { return m_bShowHeader; }
  void SetAllowColumnResize(BOOL bAllow) { m_bAllowResize = bAllow; }
  void SetResizing(BOOL bResizing) { m_bResizing = bResizing; }
  BOOL IsResizing() const { return m_bResizing; }
  void SetDoubleBuffered(BOOL bOn) { m_bDoubleBuffer = bOn; }
  BOOL IsDoubleBuffered() const { return m_bDoubleBuffer; }
  void SetCellPadding(int nPadding) { m_nCellPadding = nPadding; }
  BOOL IsHeaderPressed() const { return m_bHeaderPressed; }
  void ClearHeaderPress();
  int GetResizeColumn() const { return m_nResizeColumn; }
  int GetPressedColumn() const { return m_nPressedColumn; }
  CColorScheme* GetColorScheme() const { return m_pColorScheme; }
  // The header's look (0 plain), kept for the subclasses that draw it.
  void SetHeaderStyle(int nStyle) { m_nHeaderStyle = nStyle; }
  int GetHeaderStyle() const { return m_nHeaderStyle; }

  // ---- invalidation and printing
  void InvalidateCell(int nRow, int nCol);
  void InvalidateColumn(int nCol);
  void InvalidateColumnFull(int nCol);
  // The column's band from the top of the client area to the first row's
  // bottom: a header cell's hover and press marks reach one pixel below it.
  void InvalidateColumnHeader(int nCol, BOOL bErase = TRUE);
  void InvalidateHeader(BOOL bErase);
  void PaintAll(CDC* pDC);

  // ---- the grid's own virtual operations
  virtual void RecalcLayout();
  virtual BOOL GetHeaderRect(RECT* pRect);
  virtual BOOL GetColumnRect(int nCol, RECT* pRect);
  virtual void InvalidateRow(int nRow, BOOL bWhole);
  virtual void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {}
  virtual void ReservedHook(int, int, int, int, int, int) {}
  virtual void DrawTrackLine(int x, int y);
  virtual void NotifyResizeBegin(int nCol);
  virtual void NotifyResizeEnd(int nCol);
  virtual void DrawBackground(CDC* pDC, RECT* pRect) {}
  virtual int GetTextHeight() { return 0; }
  virtual void DrawRow(int nRow, RECT* pRowRect, CDC* pDC);
  virtual void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {}
  virtual void DrawHeader(RECT* pHeaderRect, CDC* pDC, RECT rcClip);
  virtual int GetHeaderHeight();
  virtual int GetRowHeight();

 protected:
  struct Column {
    int nWidth = 0;
    CString strCaption;
    BOOL bVisible = FALSE;
    BOOL bFullyVisible = FALSE;
    RECT rcHeader{};
    BOOL bPressed = FALSE;
    BOOL bShown = FALSE;
  };

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnCancelMode();
  DECLARE_MESSAGE_MAP()

  // Header and the rows that can be formed, into pDC, where they meet the clip.
  void DrawContent(CDC* pDC, const RECT& rcClip);
  void SendNotify(UINT nCode, int nValue2, int nValue3);
  // Right edge of the fixed columns: where the scrolling area begins.
  int ScrollAreaStart() const;
  int HeaderWidth();

  Column m_aColumns[kMaxColumns];
  int m_nColumnCount = 0;
  int m_nFirstColumn = 2;
  int m_nLastColumn = -1;
  int m_nFixedColumns = 2;
  int m_nResizeColumn = -1;
  int m_nCellPadding = 1;
  int m_nPressedColumn = -1;
  BOOL m_bCaptured = FALSE;
  BOOL m_bResizing = FALSE;
  int m_nTrackX = -1;
  BOOL m_bTrackDrawn = FALSE;
  BOOL m_bShowHeader = TRUE;
  BOOL m_bHeaderPressed = FALSE;
  BOOL m_bAllowResize = TRUE;
  BOOL m_bDoubleBuffer = TRUE;
  int m_cxLast = 0;
  int m_cyLast = 0;
  int m_nScrollMode = 1;
  BOOL m_bLayoutValid = FALSE;
  int m_nFixedTextHeight = -1;
  CColorScheme* m_pColorScheme = nullptr;
  int m_nHeaderStyle = 0;

 private:
  int m_nFixedRight = 0;  // right edge of the fixed columns after the last layout
};
