#pragma once
// CSectorIdxInfoGrid: the member list inside the sector pane's index
// information windows. The owning window sets the columns (captions, quote
// fields); two columns are figured here: 159 (the member's share of the
// traded value in %) and -1034 (that share less the base share). Their texts
// are cached per symbol, and a changed text marks its cell for a second.
// Header clicks cycle a column descending, ascending, list order.
#include <afxwin.h>

#include <map>
#include <memory>
#include <vector>

#include "GridWndBase.h"
#include "QuoteDataBuf.h"
#include "SectorTextHeight.h"
#include "zephStock.h"

class CFontRef;
class CSectorPaneWnd;

class CSectorIdxInfoGrid : public CGridWndBase {
 public:
  static constexpr int kColumns = 8;
  static constexpr int kShareField = 159;
  static constexpr int kShareDiffField = -1034;
  static constexpr double kNoValue = -2147483648.0;
  static constexpr unsigned kMarkMs = 1000;

  struct Row {
    int nIndex = 0;  // the member's place in the member list
    double adValue[kColumns] = {};
    CString astrText[kColumns];
  };

  BOOL Create(CWnd* pParent, UINT nID);
  void SetOwnerPane(CSectorPaneWnd* p) { m_pPane = p; }
  CSectorPaneWnd* GetOwnerPane() const { return m_pPane; }

  // One column per entry; FALSE when the lists differ in length.
  virtual BOOL SetColumns(const CUIntArray& widths, const CStringArray& captions);
  void SetColumnField(int nCol, int nField) {
    if (nCol >= 0 && nCol < kColumns) m_anField[nCol] = nField;
  }
  int GetColumnField(int nCol) const { return nCol >= 0 && nCol < kColumns ? m_anField[nCol] : 0; }
  void ClearColumnFields();
  // -1 when no column shows the field (or for field 0).
  int FindColumnOfField(int nField) const;
  void SetMembers(const std::vector<CString>& ids, CStockkeyPoolMgr* pPool);
  // The members' quote cells, one buffer row per member in member order, for
  // the column fields set (the computed ones aside); none without members.
  void LoadQuoteRows();
  CQuoteDataBuf* GetQuoteBuf() const { return m_pBuf.get(); }
  // A member's row follows its key (every cell; a new trade with bNewTrade)
  // and repaints; TRUE when a cell changed.
  BOOL UpdateQuoteRow(const CString& strID, BOOL bNewTrade);
  int GetMemberCount() const { return static_cast<int>(m_members.size()); }
  const CString& GetMember(int nIndex) const;
  // The pool key of an id; an empty id gives the first member's.
  CStockKey* GetKeyOfSymbol(const CString& strID) const;
  // The data index a display row shows, and back (the index itself before any sort).
  int GetRowDataIndex(int nRow) const;
  int FindRowOfDataIndex(int nIndex) const;
  void SetFirstRow(int n);
  int GetFirstRow() const { return m_nFirst; }
  void SetSelectedRow(int n) { m_nSel = n; }
  int GetSelectedRow() const { return m_nSel; }

  // ---- the computed columns
  // "--" unless the key has the value(s); the field 177 gap is logged. A
  // given share text stands for the key's field 159.
  static CString GetComputedText(CStockKey* pKey, int nField, const CString* pShare = nullptr);
  static BOOL IsComputedField(int nField) { return nField == kShareField || nField == kShareDiffField; }
  // Empties both caches, then with bFill figures every member's texts.
  void ResetComputedCaches(BOOL bFill);
  // Stores the key's text when it is new or differs; TRUE when stored.
  BOOL UpdateComputedCache(CStockKey* pKey, int nField);
  CString GetCachedText(const CString& strID, int nField) const;
  // Figures every member's computed cells again; a changed one is marked
  // until nNowMs + one second.
  void RefreshComputedCells(unsigned nNowMs);
  BOOL IsMarked(int nIndex, int nCol) const;
  // The visible rows' marks older than nNowMs go; their rows repaint.
  void OnFlashTick(unsigned nNowMs);

  // ---- sorting
  void BuildRowRecords();
  // The same column as the last click: 0, 1, 2, 0; another starts at 1.
  int CycleSortState(int nCol);
  void OnHeaderClick(int nCol);
  void Resort();
  void SetSort(int nCol, int nState);
  void ClearSortStates();
  int GetSortColumn() const { return m_nSortColumn; }
  int GetSortState() const { return m_nSortState; }
  int GetSortField() const { return m_nSortColumn >= 0 ? GetColumnField(m_nSortColumn) : 0; }
  const std::vector<Row>& GetRows() const { return m_rows; }
  // a before b in the column's sort (1 descending, 2 ascending, else list order).
  static bool CompareRows(const Row& a, const Row& b, int nCol, BOOL bByText, int nState);

  // The width a cell text of the field needs, in its font (the name with
  // the expand mark, the rest with a digit's margin or more).
  int MeasureCell(CDC* pDC, int nField, const CString& strText);
  void SetShowUpDownSymbol(BOOL b) { m_bShowUpDown = b; }
  // Widths fitted to the available width: a short sum spread evenly over the
  // shown columns (the last takes the remainder); a long one hides columns
  // from the right, two kept, the last shown narrowed when even two are wide.
  static std::vector<int> FitColumnWidths(std::vector<int> widths, int nAvailable);

  int GetHoverRow() const { return m_nHover; }
  int GetHeaderHoverColumn() const { return m_nHeaderHover; }
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  // Whether the point lies on the drawn name of display row nRow.
  BOOL IsPointOnName(CPoint pt, int nRow);
  CString GetCellText(int nRow, int nCol, int* pColour);
  void ShowGridHeader(BOOL bShow);

  int GetTextHeight() override;
  int GetHeaderHeight() override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawBackground(CDC* pDC, RECT* pRect) override;
  // Moves the first row by a scroll code (line or page), the last page kept full.
  void ScrollRows(UINT nCode);
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnTimer(UINT_PTR nID);
  afx_msg void OnDestroy();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CFont* Font(int nRole) const;
  CFontRef* FontRef(int nRole) const;
  COLORREF Color(int n);
  void SetHoverRow(int nRow);
  void SetHeaderHover(int nCol);
  void SortRows();
  void LinkHoverRow(BOOL bEnter);
  CSectorPaneWnd* m_pPane = nullptr;
  std::vector<CString> m_members;
  CStockkeyPoolMgr* m_pPool = nullptr;
  std::unique_ptr<CQuoteDataBuf> m_pBuf;
  std::map<CString, CString> m_cache[2];  // 159, -1034 by symbol id
  std::vector<std::vector<unsigned>> m_marks;  // by data index and column: expiry, 0 none
  int m_anField[kColumns] = {};
  std::vector<Row> m_rows;  // display order
  int m_nFirst = 0, m_nSel = 0;
  int m_nHover = -1;
  int m_nHeaderHover = -1;
  int m_nLastClicked = -1, m_nSortColumn = -1, m_nSortState = 0;
  int m_anState[kColumns] = {};
  BOOL m_bTracking = FALSE;
  BOOL m_bShowUpDown = TRUE;
  CSectorTextHeight m_textHeight;
};

// The milliseconds clock the change marks run on.
unsigned SectorMarkClock();
