#pragma once
// The option chain board's spread board (display mode 4): one row per
// vertical spread of an expiry (two series of one side, a chosen number of
// strikes apart) with twelve computed cells. The pane builds the rows and the
// column and header-group definitions; CSpreadQuoteGrid keeps copies, lays
// them out under a two-row header (the upper row groups columns and hosts the
// month combo box) and paints them. A double click on the order column hands
// the two-leg order to the trade pane.
#include <ctime>
#include <functional>
#include <vector>

#include "OptionQuoteGrid.h"
#include "zephStock.h"

class COrder;

struct CSpreadQuoteCell {
  CString m_strText;
  bool m_bChanged = false;
  int m_nReserved1 = 1;
  int m_nTextColor = 21;   // scheme index of the text
  int m_nBackColor = 20;   // scheme index of the text background; 20 none
  int m_nBackMode = 1;     // 1 transparent, 2 opaque
  int m_nReserved2 = 0;
  time_t m_tMarkTime = 0;  // when the change mark was set, plus one second

  void Reset() { *this = CSpreadQuoteCell(); }
  bool operator==(const CSpreadQuoteCell& o) const {
    return m_strText.CompareNoCase(o.m_strText) == 0 && m_bChanged == o.m_bChanged && m_nReserved1 == o.m_nReserved1 &&
           m_nTextColor == o.m_nTextColor && m_nBackColor == o.m_nBackColor && m_nBackMode == o.m_nBackMode &&
           m_nReserved2 == o.m_nReserved2 && m_tMarkTime == o.m_tMarkTime;
  }
};

struct CSpreadQuoteRow {
  static constexpr int kCells = 12;
  int m_nIndex = -1;                   // the chain position of leg 1
  std::vector<CString> m_arrLeg;       // leg 1 id, leg 2 id, leg 1 strike, leg 2 strike
  std::vector<CSpreadQuoteCell> m_arrCell = std::vector<CSpreadQuoteCell>(kCells);
};

struct CSpreadQuoteColumn {
  int m_nTitleID = -1;
  int m_nKind = 1;            // 1 plain; 2 the title area holds a child window
  CWnd* m_pChild = nullptr;
  int m_nChildWidth = 0;
  int m_nChildHeight = 0;
  int m_nAlign = 2;           // 1 centred, 2 right
  int m_nReserved = 0;
  int m_nWidthChars = 0;
  std::vector<int> m_arrMembers;  // a header group's columns
  CRect m_rcTitle{0, 0, 0, 0};
};

class CSpreadQuoteGrid : public COptionQuoteGrid {
 public:
  // The column a double click orders on: the net premium of the spread.
  static constexpr int kOrderTitleID = 43416;

  // What a leg is priced at and how the order leaves; the pane sets them.
  // fnSend hands the filled order to the trade pane (FALSE when nothing took it).
  std::function<BOOL(const COrder& order)> fnSend;

  void SetKeyPool(CStockkeyPoolMgr* pPool) { m_pPool = pPool; }
  void SetRowOffset(int n) { m_nRowOffset = n; }
  int GetRowOffset() const { return m_nRowOffset; }
  void SetHeaderRows(int n) { m_nHeaderRows = n > 0 ? n : 1; }
  void SetHeaderGroups(const std::vector<CSpreadQuoteColumn>& v) { m_vecHeaderGroups = v; }
  void SetColumns(const std::vector<CSpreadQuoteColumn>& v) { m_vecColumns = v; }
  void SetRows(const std::vector<CSpreadQuoteRow>& v) { m_vecRows = v; }
  void UpdateRow(int nIndex, const CSpreadQuoteRow& row);
  void SetCell(int nRow, int nCol, const CSpreadQuoteCell& cell);
  int GetColumnWidth(int nCol) const { return nCol >= 0 && nCol < m_nColumnCount ? m_aColumns[nCol].nWidth : 0; }
  const std::vector<CSpreadQuoteRow>& GetRows() const { return m_vecRows; }
  const std::vector<CSpreadQuoteColumn>& GetHeaderGroups() const { return m_vecHeaderGroups; }
  // Once: no fixed columns, the first column shown, no sorting.
  void ResetColumnScroll();
  BOOL IsInitialized() const { return m_bInitialized; }
  void SetSpreadType(int n) { m_nSpreadType = n; }

  // The two-leg order of a row: legs' sides by the spread type (types 1 and 3
  // buy leg 1 and sell leg 2, 2 and 4 the reverse), the order's side leg 2's.
  BOOL BuildSpreadOrder(const CString& strLeg1, const CString& strLeg2, COrder& order);
  BOOL SendSpreadOrder(const CString& strLeg1, const CString& strLeg2);
  // The combination price of two legs' fit prices (scaled, with decimals):
  // the sum when the sides agree, else leg 2 minus leg 1.
  static double CalcSpreadPrice(long nPrice1, int nDec1, char cSide1, long nPrice2, int nDec2, char cSide2);
  // The grid row a client point falls in and whether that is the order column.
  BOOL HitOrderCell(CPoint point, int* pRow);

  // ---- CGridWndBase
  void RecalcLayout() override;
  int GetHeaderHeight() override;
  void DrawHeader(RECT* pHeaderRect, CDC* pDC, RECT rcClip) override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LayoutHeaderGroups();
  COLORREF SchemeColor(int nIndex);
  int HeaderUnit();

  BOOL m_bInitialized = FALSE;
  CStockkeyPoolMgr* m_pPool = nullptr;  // the pane's pool of the legs' keys
  int m_nHeaderRows = 1;
  int m_nRowOffset = 0;
  int m_nSpreadType = 1;
  std::vector<CSpreadQuoteColumn> m_vecHeaderGroups;
  std::vector<CSpreadQuoteColumn> m_vecColumns;
  std::vector<CSpreadQuoteRow> m_vecRows;
};
