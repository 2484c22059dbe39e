#pragma once
// The toolkit's report control: a grid of records under a header of columns,
// with sorting, selection, focus, trees, editing in place and a virtual mode.
// Including this header gives the whole report family.
#include <afxwin.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "XTPImageManager.h"
#include "XTPReportColumn.h"
#include "XTPReportDefines.h"
#include "XTPReportHeader.h"
#include "XTPReportInplaceControls.h"
#include "XTPReportPaintManager.h"
#include "XTPReportRecord.h"
#include "XTPReportRecordItem.h"
#include "XTPReportRow.h"
#include "XTPReportSubListControl.h"
#include "XTPToolTipContext.h"

class CXTPReportControl : public CWnd {
  DECLARE_DYNCREATE(CXTPReportControl)

 public:
  CXTPReportControl();
  ~CXTPReportControl() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);

  // ---- content
  // Taken over; returns the argument.
  CXTPReportColumn* AddColumn(CXTPReportColumn* pColumn);
  CXTPReportRecord* AddRecord(CXTPReportRecord* pRecord);
  // Removes and deletes the record (its rows go at once).
  BOOL RemoveRecordEx(CXTPReportRecord* pRecord, BOOL bAdjustLayout = TRUE);
  BOOL RemoveRowEx(CXTPReportRow* pRow, BOOL bAdjustLayout = TRUE);
  // Deletes every record (and, unless bKeepColumns, nothing else).
  void ResetContent(BOOL bUpdateControl = TRUE);
  // Rebuilds the rows from the records: visible records, sorted by the group
  // then the sort order, children under their parents. With columns in the
  // group order the records go under group rows, one level per group column
  // ("column: value" by the items' group captions); a group keeps its open
  // or closed state over rebuilds. The focused and selected records (and
  // groups) and the top row are kept. Virtual mode has no groups.
  virtual void Populate();
  void ExpandAll(BOOL bRecursive = TRUE);
  void CollapseAll();
  // Drawing waits while updates are locked (they nest).
  void BeginUpdate();
  void EndUpdate();
  BOOL IsUpdateLocked() const { return m_nLockUpdateCount > 0; }
  // Lays out and repaints now (later while updates are locked).
  void RedrawControl();
  void AdjustLayout();
  void AdjustScrollBars();

  CXTPReportRecords* GetRecords() const { return m_pRecords.get(); }
  CXTPReportRows* GetRows() const { return m_pRows.get(); }
  CXTPReportColumns* GetColumns() const { return m_pColumns.get(); }
  CXTPReportSelectedRows* GetSelectedRows() const { return m_pSelectedRows.get(); }
  CXTPReportHeader* GetReportHeader() const { return m_pReportHeader.get(); }
  // Taken over (the previous header is deleted).
  void SetReportHeader(CXTPReportHeader* pReportHeader);
  CXTPReportPaintManager* GetPaintManager() const { return m_pPaintManager.get(); }
  // Takes over the caller's reference; the previous manager is released.
  void SetPaintManager(CXTPReportPaintManager* pPaintManager);
  CXTPImageManager* GetImageManager() const;
  // Takes over the caller's reference.
  void SetImageManager(CXTPImageManager* pImageManager);
  CXTPToolTipContext* GetToolTipContext() { return &m_toolTipContext; }
  CXTPReportInplaceEdit* GetInplaceEdit() const { return m_pInplaceEdit.get(); }
  CXTPReportInplaceList* GetInplaceList() const { return m_pInplaceList.get(); }
  CXTPReportInplaceButtons* GetInplaceButtons() { return &m_arrInplaceButtons; }
  // Taken over (the previous one is deleted); only while nothing is edited.
  void SetInplaceEdit(CXTPReportInplaceEdit* pEdit);
  void SetInplaceList(CXTPReportInplaceList* pList);
  CXTPReportRecordItem* GetActiveItem() const { return m_pActiveItem; }

  // ---- focus and selection
  CXTPReportRow* GetFocusedRow() const { return m_pFocusedRow; }
  // Focuses pRow; the selection becomes pRow alone unless bControlKey (then it
  // stays). The owner may refuse with XTP_NM_REPORT_FOCUS_CHANGING.
  BOOL SetFocusedRow(CXTPReportRow* pRow, BOOL bControlKey = FALSE);
  // With bShiftKey the selection runs from the anchor to pRow.
  BOOL SetFocusedRow(CXTPReportRow* pRow, BOOL bShiftKey, BOOL bControlKey);
  CXTPReportColumn* GetFocusedColumn() const { return m_pFocusedColumn; }
  void SetFocusedColumn(CXTPReportColumn* pColumn) { m_pFocusedColumn = pColumn; }
  void SetMultipleSelection(BOOL bMultiple) { m_bMultipleSelection = bMultiple; }
  BOOL IsMultipleSelection() const { return m_bMultipleSelection; }
  BOOL HasFocus() const;
  void EnsureVisible(CXTPReportRow* pRow);
  int GetTopRowIndex() const { return m_nTopRow; }
  void SetTopRow(int nIndex);
  // Rows that fit wholly in the report area from nStartRow down (or up).
  int GetReportAreaRows(int nStartRow, BOOL bMoveDown);
  int GetLeftOffset() const { return m_nLeftOffset; }
  void SetLeftOffset(int nOffset);

  // ---- virtual mode: one template record stands for nCount rows; the
  // record's GetItemMetrics (or its items) fill each row as it is drawn.
  // (NULL, 0) leaves it.
  void SetVirtualMode(CXTPReportRecord* pVirtualRecord, int nCount);
  BOOL IsVirtualMode() const { return m_pVirtualRecord != nullptr; }

  // ---- geometry
  CXTPReportRow* HitTest(CPoint pt) const;
  // pRow's rectangle in client coordinates (empty when not on screen).
  CRect GetRowRect(CXTPReportRow* pRow) const;
  CRect GetReportRectangle() const { return m_rcReportArea; }
  CRect GetHeaderRect() const { return m_rcHeaderArea; }
  CRect GetFooterRect() const { return m_rcFooterArea; }
  CRect GetGroupByRect() const { return m_rcGroupByArea; }
  void ShowHeader(BOOL bShow = TRUE);
  BOOL IsHeaderVisible() const { return m_bHeaderVisible; }
  void ShowFooter(BOOL bShow = TRUE);
  BOOL IsFooterVisible() const { return m_bFooterVisible; }
  void ShowGroupBy(BOOL bShow = TRUE);
  BOOL IsGroupByVisible() const { return m_bGroupByEnabled; }
  void SetGridStyle(BOOL bVertical, XTPReportGridStyle gridStyle);
  // Rows show their record's preview item under the items.
  void EnablePreviewMode(BOOL bEnable);
  BOOL IsPreviewMode() const { return m_bPreviewMode; }
  // The column chooser window, made on first show, near the control.
  BOOL ShowFieldChooser(BOOL bShow = TRUE);
  BOOL IsFieldChooserVisible() const;
  CXTPReportFieldChooserWnd* GetFieldChooser() const { return m_pFieldChooser.get(); }

  // ---- editing
  void AllowEdit(BOOL bAllowEdit) { m_bAllowEdit = bAllowEdit; }
  BOOL IsAllowEdit() const { return m_bAllowEdit; }
  void EditOnClick(BOOL bEditOnClick) { m_bEditOnClick = bEditOnClick; }
  BOOL IsEditOnClick() const { return m_bEditOnClick; }
  void FocusSubItems(BOOL bFocusSubItems) { m_bFocusSubItems = bFocusSubItems; }
  BOOL IsFocusSubItems() const { return m_bFocusSubItems; }
  // A click on a check box toggles it (else only the owner hears of it).
  void SetAutoCheckItems(BOOL bAutoCheck) { m_bAutoCheckItems = bAutoCheck; }
  BOOL IsAutoCheckItems() const { return m_bAutoCheckItems; }
  // Ends the current edit (applied), then edits pItemArgs' item (NULL: none).
  virtual void EditItem(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  // Ends the current edit, applied or not.
  void CancelEdit(BOOL bApply);

  // ---- notifications: WM_NOTIFY to the owner with an XTP_NM_REPORTRECORDITEM.
  LRESULT SendMessageToParent(CXTPReportRow* pRow, CXTPReportRecordItem* pItem, CXTPReportColumn* pColumn,
                              UINT nMessage, CPoint* pPoint, int nHyperlink = -1) const;
  LRESULT SendNotifyMessage(UINT nMessage, NMHDR* pNMHDR = NULL) const;

  // ---- drawing
  virtual void OnDraw(CDC* pDC);
  virtual void DrawRows(CDC* pDC, CRect& rcClient);
  virtual void DrawFooter(CDC* pDC, CRect& rcFooter, int nLeftOffset);
  virtual void DrawDropMarker(CDC* pDC);
  // The row object made for each record shown.
  virtual CXTPReportRow* CreateRow();
  BOOL IsChanged() const { return m_bChanged; }
  void SetChanged(BOOL bChanged = TRUE) { m_bChanged = bChanged; }
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

  // Used by the header while a column is dragged (-1: no marker).
  void SetDropMarker(int nDropPos) { m_nDropPos = nDropPos; }
  // Called by the record collections before a record is deleted.
  void OnRecordRemoved(CXTPReportRecord* pRecord);

 protected:
  // Sorts stably by the group order, then the sort order: column by column
  // the items' Compare (their keys where those stand for it), negated for a
  // column sorting down.
  virtual void SortRows(std::vector<CXTPReportRow*>& rows);
  // Moves the focus by nDelta rows (keys), keeping shift/control semantics.
  void MoveFocus(int nDelta, BOOL bShift, BOOL bControl);
  void ReleaseRows();
  // Puts the sorted top rows under group rows by the group order.
  void BuildGroupRows(std::vector<CXTPReportRow*>& topRows);
  void Reindex();
  void ScrollRows(int nNewTop);
  CXTPReportRow* VirtualRowAt(int nIndex);
  // The virtual rows of the count, the focus and selection at the given row numbers.
  void BuildVirtualRows(int nFocused, const std::vector<int>& selected);
  void OnSelectionChanged();
  // XTP_NM_REPORT_SELCHANGED once for what changed since the last call.
  void NotifySelChanged();
  friend class CXTPReportRows;
  friend class CXTPReportSelectedRows;
  friend class CXTPReportRecords;

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnDestroy();

  CXTPReportInplaceButtons m_arrInplaceButtons;  // the edit options own them
  CXTPToolTipContext m_toolTipContext;
  std::unique_ptr<CXTPReportFieldChooserWnd> m_pFieldChooser;
  std::unordered_set<std::string> m_collapsedGroups;  // keys of the closed group rows

  std::vector<std::unique_ptr<CXTPReportRow>> m_rowStore;  // every row object
  std::vector<CXTPReportRow*> m_virtualRows;                // made when first asked for
  int m_nVirtualCount = 0;
  BOOL m_bSelChanged = FALSE;
  CXTPReportRow* m_pFocusedRow = nullptr;
  CXTPReportRow* m_pAnchorRow = nullptr;  // where a shift selection starts
  CXTPReportRow* m_pPressedRow = nullptr;
  CXTPReportColumn* m_pFocusedColumn = nullptr;
  CXTPReportRecordItem* m_pActiveItem = nullptr;
  XTP_REPORTRECORDITEM_ARGS m_activeArgs;

  CRect m_rcGroupByArea, m_rcHeaderArea, m_rcReportArea, m_rcFooterArea;
  int m_nTopRow = 0;
  int m_nLeftOffset = 0;
  int m_nLockUpdateCount = 0;
  int m_nDropPos = -1;
  BOOL m_bChanged = TRUE;
  BOOL m_bHeaderVisible = TRUE;
  BOOL m_bFooterVisible = FALSE;
  BOOL m_bGroupByEnabled = FALSE;
  BOOL m_bPreviewMode = FALSE;
  BOOL m_bMultipleSelection = TRUE;
  BOOL m_bAllowEdit = FALSE;
  BOOL m_bEditOnClick = TRUE;
  BOOL m_bFocusSubItems = FALSE;
  BOOL m_bAutoCheckItems = TRUE;
  BOOL m_bHeaderCaptured = FALSE;
  BOOL m_bInLayout = FALSE;

  // Drops the one reference the control holds of a counted manager.
  struct ReleaseReference {
    template <class T>
    void operator()(T* p) const {
      p->InternalRelease();
    }
  };
  // Last, so they go first, while every other member exists, and in the
  // reverse of this order: the records first (while the columns and header
  // they may refer to exist), the managers last.
  std::unique_ptr<CXTPImageManager, ReleaseReference> m_pImageManager;  // null: the shared one
  std::unique_ptr<CXTPReportPaintManager, ReleaseReference> m_pPaintManager;
  std::unique_ptr<CXTPReportInplaceList> m_pInplaceList;
  std::unique_ptr<CXTPReportInplaceEdit> m_pInplaceEdit;
  std::unique_ptr<CXTPReportSelectedRows> m_pSelectedRows;
  std::unique_ptr<CXTPReportRows> m_pRows;
  std::unique_ptr<CXTPReportColumns> m_pColumns;
  std::unique_ptr<CXTPReportHeader> m_pReportHeader;
  std::unique_ptr<CXTPReportRecord> m_pVirtualRecord;  // the template of virtual mode
  std::unique_ptr<CXTPReportRecords> m_pRecords;

  DECLARE_MESSAGE_MAP()
};
