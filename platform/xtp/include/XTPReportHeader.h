#pragma once
// The header of the report control: column captions, sorting by a click,
// moving and sizing columns with the mouse, the group-by box.
#include "XTPReportColumn.h"

class CXTPReportSubListControl;

class CXTPReportHeader : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportHeader)

 public:
  CXTPReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
  ~CXTPReportHeader() override = default;

  // Draws the column cells from rcHeader.left - nLeftOffset on.
  virtual void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset);
  virtual void DrawGroupByControl(CDC* pDC, CRect& rcGroupBy);
  virtual void DrawFooter(CDC* pDC, CRect& rcFooter, int nLeftOffset);
  // A right click at ptClick (client coordinates): on a column the owner gets
  // XTP_NM_REPORT_HEADER_RCLICK with the column and the screen point.
  virtual void OnContextMenu(CPoint ptClick);
  virtual void OnLButtonDown(CPoint ptClick);
  virtual void OnLButtonUp(UINT nFlags, CPoint ptClick);
  virtual void OnLButtonDblClk(CPoint ptClick);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  // The visible column under ptPoint (client coordinates) in the header area.
  virtual CXTPReportColumn* HitTest(CPoint ptPoint) const;
  // The group-by box: the place of group column nIndex (client coordinates,
  // empty when there is none), and the index of the one under ptPoint or -1.
  CRect GetGroupByItemRect(int nIndex) const;
  int HitTestGroupBy(CPoint ptPoint) const;
  // The list of hidden columns the user may drag columns to and from (not owned).
  void SetSubListCtrl(CXTPReportSubListControl* pSubList) { m_pSubList = pSubList; }
  CXTPReportSubListControl* GetSubListCtrl() const { return m_pSubList; }
  // The column whose right edge is within reach of ptPoint (sizing), or NULL.
  CXTPReportColumn* HitTestResize(CPoint ptPoint) const;

  // Lays columns out across nTotalWidth when auto-sizing, and their rectangles.
  virtual void AdjustColumnsWidth(int nTotalWidth);
  void SetAutoColumnSizing(BOOL bAutoColumnSizing);
  BOOL IsAutoColumnSizing() const { return m_bAutoColumnSizing; }
  // The sum of the visible columns' widths.
  int GetWidth() const;
  int GetGroupByHeight() const;

  void AllowColumnRemove(BOOL bAllow) { m_bAllowColumnRemove = bAllow; }
  void AllowColumnReorder(BOOL bAllow) { m_bAllowColumnReorder = bAllow; }
  void AllowColumnResize(BOOL bAllow) { m_bAllowColumnResize = bAllow; }
  void AllowColumnSort(BOOL bAllow) { m_bAllowColumnSort = bAllow; }
  BOOL IsAllowColumnSort() const { return m_bAllowColumnSort; }
  // Sorting and the header's order follow the group order when on.
  void ShowItemsInGroups(BOOL bShow) { m_bShowItemsInGroups = bShow; }
  BOOL IsShowItemsInGroups() const { return m_bShowItemsInGroups; }
  // A column is being moved with the mouse.
  BOOL IsDragHeader() const { return m_bDragHeader; }
  CXTPReportColumn* GetDraggingColumn() const { return m_pDragColumn; }
  CXTPReportColumn* GetResizingColumn() const { return m_pResizeColumn; }
  CXTPReportControl* GetControl() const { return m_pControl; }
  CXTPReportColumns* GetColumns() const { return m_pColumns; }

 protected:
  CXTPReportHeader() = default;
  // The drop position for a dragged column at x (the column index before which it lands).
  int FindDropIndex(int x) const;
  // Where in the group order a column dropped at ptPoint goes.
  int FindGroupByDropIndex(CPoint ptPoint) const;
  // ptPoint (client coordinates) is over the shown column list.
  BOOL IsOverSubList(CPoint ptPoint) const;
  // Ends a drag that started on a group column of the group-by box.
  void EndGroupByDrag(UINT nFlags, CPoint ptClick);
  // Where a header that lays its columns out itself placed a column (hit tests read it).
  static void SetColumnRect(CXTPReportColumn* pColumn, const CRect& rcColumn);

  CXTPReportControl* m_pControl = nullptr;
  CXTPReportColumns* m_pColumns = nullptr;
  BOOL m_bAutoColumnSizing = TRUE;
  BOOL m_bAllowColumnRemove = TRUE;
  BOOL m_bAllowColumnReorder = TRUE;
  BOOL m_bAllowColumnResize = TRUE;
  BOOL m_bAllowColumnSort = TRUE;
  BOOL m_bShowItemsInGroups = FALSE;
  BOOL m_bDragHeader = FALSE;
  CXTPReportColumn* m_pDragColumn = nullptr;    // pressed, possibly being moved
  CXTPReportColumn* m_pResizeColumn = nullptr;  // being sized
  CXTPReportColumn* m_pDragGroupColumn = nullptr;  // pressed in the group-by box
  CXTPReportSubListControl* m_pSubList = nullptr;
  int m_nGroupByDropIndex = -1;  // the marker in the group-by box while dragging
  CPoint m_ptMouseDown;
  int m_nResizeStartWidth = 0;
  int m_nResizeCaptureRange = 3;
};
