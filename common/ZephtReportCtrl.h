#pragma once
// The report grid of the terminal: the toolkit's report control with the
// program's header look, a numeric in-place edit, a hover-select list, rows
// six pixels taller with per-item tooltips, column tables, auto-fitting and
// the three-click sort cycle. All grids share one paint manager and two image
// managers.
#include <XTPReportControl.h>

#include <memory>
#include <vector>

#include "ZephtReportCol.h"

class CColorScheme;
class CTableNumSpinCtrl;

// Messages of the grid (sent or posted by it, or to it).
#define WM_ZEPHT_REPORT_PICKER (WM_USER + 308)       // 1332: value-picker feedback to the grid
#define WM_ZEPHT_REPORT_HEADERCLICK (WM_USER + 664)  // 1688: to the parent, wParam = the header column
#define WM_ZEPHT_REPORT_BUTTONUP (WM_USER + 665)     // 1689: posted to itself, lParam = (y << 16) | x

// Flags of the button signals the grid sends its items through OnMouseMove.
#define ZEPHT_ITEM_BUTTONDOWN 0x8000
#define ZEPHT_ITEM_BUTTONUP 0x4000

// One column of a grid; owners keep static tables of these.
struct ZephtReportColDef {
  CRuntimeClass* pColClass;  // CZephtReportCol or a subclass; NULL ends the table
  int nItemIndex;
  int nCaptionID;  // string id of the caption
  int nWidth;
  int nIconID;  // -1 none
  BYTE bSortable;
  int nAlignment;  // 4 left, 5 centred, 6 right (DT_VCENTER with DT_LEFT/DT_CENTER/DT_RIGHT)
  BYTE bEditable;
  BYTE bVisible;
  BYTE bAutoSize;
};

// A column named for auto-fitting by item index, and the width it never goes below.
struct ZephtAutoFitCol {
  int nItemIndex;
  int nMinWidth;
};

// Clears pGrid's records and columns and builds the columns of the table.
// FALSE for a null grid or table, a grid without a window, and at the first
// entry whose class is null or no CZephtReportCol (the columns before it
// stay); TRUE when all nCount were added, at once when nCount < 1.
BOOL BuildZephtReportColumns(CXTPReportControl* pGrid, const ZephtReportColDef* pTable, int nCount);

class CZephtRepPaintMgr;
// The shared paint manager, with a reference added for the caller; its text
// and caption fonts are reset to 16 pixels on every call.
CZephtRepPaintMgr* GetSharedZephtRepPaintMgr();
// The shared image manager of 16 x 16 (bSmall) or 32 x 16 images, a reference
// added for the caller; NULL when its bitmap (76 or 74) cannot be loaded.
CXTPImageManager* GetSharedReportImageManager(BOOL bSmall);
// Drops the program's own references of the shared objects (at exit).
void ReleaseSharedReportObjects();

// The program's header look: gradient cells from the trading colour table,
// centred captions, the sort triangle, single-line ellipsis text.
class CZephtRepPaintMgr : public CXTPReportPaintManager {
  DECLARE_DYNCREATE(CZephtRepPaintMgr)

 public:
  CZephtRepPaintMgr();
  ~CZephtRepPaintMgr() override = default;

  // The grid header's own height (the toolkit's when it has none), times
  // the column tree's depth under a tree header.
  int GetHeaderHeight(CXTPReportControl* pControl, CDC* pDC, int nTotalWidth) override;
  using CXTPReportPaintManager::GetHeaderHeight;
  void FillHeaderControl(CDC* pDC, CRect rcHeader) override;
  void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                  BOOL bDrawExternal = FALSE) override;
  // No focus frame.
  void DrawFocusedRow(CDC* pDC, CRect rcRow) override {}
  void DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  void DrawTextLine(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, const CString& strText, CRect rcItem, int nFlag,
                    int& nCharCounter, int& nHyperlinkCounter) override;
  // A header cell of a derived header (the tree header's group cells).
  virtual void DrawHeaderCell(CDC* pDC, CRect rcCell, const CString& strText);

  // Each returns the previous value (pairs: low = top, as given).
  std::pair<COLORREF, COLORREF> SetHeaderGradient(COLORREF clrTop, COLORREF clrBottom);
  std::pair<COLORREF, COLORREF> SetHeaderDragGradient(COLORREF clrTop, COLORREF clrBottom);
  COLORREF SetHeaderLineColor(COLORREF clr);
  COLORREF SetHeaderDividerColor(COLORREF clr);
  COLORREF GetHeaderGradientTop() const { return m_clrHeaderTop; }
  COLORREF GetHeaderGradientBottom() const { return m_clrHeaderBottom; }
  COLORREF GetHeaderDividerColor() const { return m_clrHeaderDivider; }
  COLORREF GetHeaderLineColor() const { return m_clrHeaderLine; }
  // Colours set by items while drawing last one paint: the first 21 custom
  // colours and the preview and connector colours go back to the standard.
  void ResetDrawCache();

 protected:
  COLORREF m_clrHeaderTop;
  COLORREF m_clrHeaderBottom;
  COLORREF m_clrHeaderDragTop;
  COLORREF m_clrHeaderDragBottom;
  COLORREF m_clrHeaderLine;
  COLORREF m_clrHeaderDivider;
};

// The grid's header: a height from the caption font, a context-menu
// notification on its empty part and the three-click sort cycle.
class CCustomReportHeader : public CXTPReportHeader {
  DECLARE_DYNCREATE(CCustomReportHeader)

 public:
  CCustomReportHeader();
  CCustomReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
  CCustomReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns, int nHeight);

  void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) override;
  void DrawGroupByControl(CDC* pDC, CRect& rcGroupBy) override;
  void OnContextMenu(CPoint ptClick) override;

  void RememberSortState();
  void CheckSortCycle();
  void ClearSortOrder();
  // 1 ascending, -1 descending, 0 unsorted (by the first column of the order).
  int GetSortDirection();
  // TRUE (default): a click that turns descending into ascending unsorts
  // instead (ascending, descending, unsorted); FALSE: one that turns ascending
  // into descending does.
  void SetSortCycleMode(BOOL bMode) { m_bSortCycleMode = bMode; }
  BOOL GetSortCycleMode() const { return m_bSortCycleMode; }
  // " " in the shared caption font: measured height + 8, at least 22.
  static int CalcHeaderHeight();
  // The same rule for any font.
  static int CalcHeaderHeightFor(CFont* pFont);
  int GetHeaderHeight() const { return m_nHeaderHeight; }

 protected:
  CXTPReportColumnOrder* GetOrder();

  CXTPReportColumn* m_pSortColumn = nullptr;
  BOOL m_bSortAscending = TRUE;
  int m_nHeaderHeight = 0;
  BOOL m_bSortCycleMode = TRUE;
};

// The in-place edit of a grid: digits, sign, point and a few controls only,
// no more decimals than allowed; every change is committed as typed.
class CZephtNumInplaceEdit : public CXTPReportInplaceEdit {
 public:
  BOOL IsUpdating() const { return m_bUpdating; }
  void SetUpdating(BOOL bUpdating) { m_bUpdating = bUpdating; }
  // -1 unlimited.
  int GetDecimals() const { return m_nDecimals; }
  void SetDecimals(int nDecimals) { m_nDecimals = nDecimals; }

 protected:
  BOOL IsCharAccepted(UINT nChar) const;
  // Whether nChar typed over the selection leaves no more decimals than allowed.
  BOOL FitsDecimals(const CString& strText, int nSelStart, int nSelEnd, UINT nChar) const;

  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnUpdate();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnDestroy();

  BOOL m_bUpdating = FALSE;
  int m_nDecimals = -1;
  DECLARE_MESSAGE_MAP()
};

// The in-place list of a grid: the item under the mouse is selected.
class CZephtHoverInplaceList : public CXTPReportInplaceList {
 protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

// A grid row: six pixels taller than the toolkit's, tooltips per item.
class CZephtReportRow : public CXTPReportRow {
 public:
  int GetHeight(CDC* pDC, int nWidth) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
};

class CZephtReportCtrl : public CXTPReportControl {
  DECLARE_DYNCREATE(CZephtReportCtrl)

 public:
  CZephtReportCtrl();
  ~CZephtReportCtrl() override;

  // Creates the window and installs the shared paint manager and the shared
  // image manager (the small one for bitmap 76, else the large one). The
  // image sizes are not used. FALSE (nothing installed) when no window.
  BOOL CreateCtrl(CWnd* pParentWnd, UINT nID, const RECT& rect, int cxImage = 32, int cyImage = 16,
                  UINT nBitmapID = 74, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | 0x115);

  void OnDraw(CDC* pDC) override;
  CXTPReportRow* CreateRow() override;

  // Fits the widths to the client area (see the source); the listed columns
  // give way on overflow in order, never below their minimum.
  virtual void AutoFitColumnsEx(BOOL bDistribute, const std::vector<ZephtAutoFitCol>& arrCols);
  virtual void AutoFitColumns(BOOL bDistribute, ZephtAutoFitCol col);
  // Removes every record and clears the column set.
  virtual void ResetContent();
  // Raises *pnWidth to the width the record's item in pColumn needs.
  virtual void MeasureItemWidth(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord, int* pnWidth);

  void SetItemChecked(CXTPReportRecord* pRecord, int nColumn, BOOL bState);
  BOOL ToggleItemChecked(CXTPReportRecord* pRecord, int nColumn);
  CXTPReportRecord* FindCheckedRecord(int nColumn);
  BOOL CheckColumnItems(BOOL bState, int nColumn);
  // Insert (nIndex -1 appends) or replace the CStockTradeRec at nIndex,
  // freeing the replaced row's order and its children's order links.
  BOOL ReplaceRecord(CXTPReportRecord* pRecord, BOOL bInsert, int nIndex);
  void FocusRecord(CXTPReportRecord* pRecord);
  BOOL RedrawItem(CXTPReportRecordItem* pItem);
  LRESULT SelectInplaceText();
  BOOL SetBackColorFromScheme(CColorScheme* pScheme);
  void SetOwnBackground(BOOL bOwn) { m_bOwnBackground = bOwn; }
  BOOL IsOwnBackground() const { return m_bOwnBackground; }
  COLORREF GetOwnBackColor() const { return m_clrOwnBack; }

  // The numeric spin of the spin items (its window made by them on first use).
  CTableNumSpinCtrl* GetSpinCtrl();
  CZephtNumInplaceEdit* GetNumInplaceEdit() const;

 protected:
  // Sends a button message the grid got over a shown in-place button to that
  // button instead; TRUE when there was one.
  BOOL ForwardToInplaceButton(UINT message, UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnPickerFeedback(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnButtonReleased(WPARAM wParam, LPARAM lParam);
  // The wanted widths of the visible columns; FALSE when nothing may be fitted.
  BOOL CalcWantedWidths(CArray<CXTPReportColumn*, CXTPReportColumn*>& arrColumns, std::vector<int>& arrWidths,
                        BOOL bVirtualAllowed);
  void ApplyFit(BOOL bDistribute, const std::vector<ZephtAutoFitCol>& arrCols, BOOL bEx, int nPass);

  std::unique_ptr<CTableNumSpinCtrl> m_pSpin;
  CDC* m_pMeasureDC = nullptr;  // while fitting: the DC with the caption font
  BOOL m_bOwnBackground = FALSE;
  COLORREF m_clrOwnBack = 0;

  DECLARE_MESSAGE_MAP()
};
