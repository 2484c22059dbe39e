#pragma once
// Columns of the report control, their collection and the sort and group orders.
#include <afxtempl.h>

#include "XTPReportRecordItem.h"

class CXTPReportColumns;
class CXTPReportHeader;

class CXTPReportColumn : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportColumn)

 public:
  CXTPReportColumn() = default;
  CXTPReportColumn(int nItemIndex, LPCSTR strName, int nWidth, BOOL bAutoSize = TRUE, int nIconID = XTP_REPORT_NOICON,
                   BOOL bSortable = TRUE, BOOL bVisible = TRUE);
  ~CXTPReportColumn() override;

  CString GetCaption() const { return m_strName; }
  void SetCaption(LPCSTR strCaption) { m_strName = strCaption; }
  int GetItemIndex() const { return m_nItemIndex; }
  int GetIndex() const;  // position in the column set
  // The drawn width (the fitted width while the header sizes columns).
  int GetWidth() const;
  // Sets the width (not below the minimum); returns the previous one.
  int SetWidth(int nWidth);
  int GetMinWidth() const { return m_nMinWidth; }
  void SetMinWidth(int nMinWidth) { m_nMinWidth = nMinWidth; }
  BOOL IsAutoSize() const { return m_bAutoSize; }
  void SetAutoSize(BOOL bAutoSize) { m_bAutoSize = bAutoSize; }
  BOOL IsSortable() const { return m_bSortable; }
  void SetSortable(BOOL bSortable) { m_bSortable = bSortable; }
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL bVisible = TRUE);
  BOOL IsResizable() const { return m_bIsResizable; }
  void EnableResize(BOOL bIsResizable) { m_bIsResizable = bIsResizable; }
  BOOL IsAllowDrag() const { return m_bAllowDrag; }
  void SetAllowDrag(BOOL bAllowDrag) { m_bAllowDrag = bAllowDrag; }
  BOOL IsShowInFieldChooser() const { return m_bShowInFieldChooser; }
  void SetShowInFieldChooser(BOOL bShow) { m_bShowInFieldChooser = bShow; }
  BOOL IsGroupable() const { return m_bGroupable; }
  void SetGroupable(BOOL b) { m_bGroupable = b; }

  BOOL IsSortedIncreasing() const { return m_bSortIncreasing; }
  BOOL IsSortedDecreasing() const { return !m_bSortIncreasing; }
  void SetSortIncreasing(BOOL bSortIncreasing) { m_bSortIncreasing = bSortIncreasing; }
  // The column leads or takes part in the sort (or group) order.
  BOOL HasSortTriangle() const;
  BOOL IsDragging() const;

  int GetAlignment() const { return m_nAlignment; }
  void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; }
  // -1: the column's own alignment.
  int GetHeaderAlignment() const { return m_nHeaderAlignment == -1 ? m_nAlignment : m_nHeaderAlignment; }
  void SetHeaderAlignment(int nAlignment) { m_nHeaderAlignment = nAlignment; }
  int GetFooterAlignment() const { return m_nFooterAlignment == -1 ? m_nAlignment : m_nFooterAlignment; }
  void SetFooterAlignment(int nAlignment) { m_nFooterAlignment = nAlignment; }
  CString GetFooterText() const { return m_strFooterText; }
  void SetFooterText(LPCSTR lpszText) { m_strFooterText = lpszText; }
  int GetIconID() const { return m_nIconID; }
  void SetIconID(int nIconID) { m_nIconID = nIconID; }
  BOOL IsEditable() const { return m_bEditable; }
  void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
  CXTPReportRecordItemEditOptions* GetEditOptions();
  BOOL IsTreeColumn() const { return m_bTreeColumn; }
  void SetTreeColumn(BOOL bTreeColumn) { m_bTreeColumn = bTreeColumn; }
  // Left indent of the header content (the tree column is indented by the tree glyph).
  int GetIndent() const { return m_nIndent; }
  void SetIndent(int nIndent) { m_nIndent = nIndent; }

  CRect GetRect() const { return m_rcColumn; }
  // The caption's width in pDC's font (the paint manager's caption font when NULL).
  int GetCaptionWidth(CDC* pDC);
  CXTPReportColumns* GetColumns() const { return m_pColumns; }
  CXTPReportControl* GetControl() const;

 protected:
  friend class CXTPReportColumns;
  friend class CXTPReportHeader;
  friend class CXTPReportControl;
  CXTPReportColumns* m_pColumns = nullptr;
  int m_nItemIndex = 0;
  CString m_strName;
  int m_nColumnStaticWidth = 0;  // the width set
  int m_nColumnAutoWidth = 0;    // the width fitted by the header
  int m_nMinWidth = 10;
  int m_nIconID = XTP_REPORT_NOICON;
  BOOL m_bSortable = TRUE;
  BOOL m_bVisible = TRUE;
  BOOL m_bAutoSize = TRUE;
  BOOL m_bSortIncreasing = TRUE;
  BOOL m_bEditable = TRUE;
  BOOL m_bIsResizable = TRUE;
  BOOL m_bAllowDrag = TRUE;
  BOOL m_bShowInFieldChooser = TRUE;
  BOOL m_bGroupable = TRUE;
  BOOL m_bTreeColumn = FALSE;
  int m_nAlignment = DT_LEFT;
  int m_nHeaderAlignment = -1;
  int m_nFooterAlignment = -1;
  int m_nIndent = 0;
  CString m_strFooterText;
  CRect m_rcColumn;  // in header coordinates, as last laid out
  CXTPReportRecordItemEditOptions* m_pEditOptions = nullptr;  // owned
};

// An ordered list of columns (sorting or grouping), not owning them.
class CXTPReportColumnOrder {
 public:
  explicit CXTPReportColumnOrder(CXTPReportColumns* pColumns) : m_pColumns(pColumns) {}
  int GetCount() const { return (int)m_arr.GetSize(); }
  CXTPReportColumn* GetAt(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? m_arr[nIndex] : nullptr; }
  int Add(CXTPReportColumn* pColumn);  // at the end, unless already in
  int Add(CXTPReportColumn* pColumn, BOOL bSortIncreasing);
  void InsertAt(int nIndex, CXTPReportColumn* pColumn);
  int IndexOf(const CXTPReportColumn* pColumn) const;
  void Remove(CXTPReportColumn* pColumn);
  void RemoveAt(int nIndex);
  void Clear() { m_arr.RemoveAll(); }
  CXTPReportColumns* GetColumns() const { return m_pColumns; }

 private:
  CXTPReportColumns* m_pColumns;
  CArray<CXTPReportColumn*, CXTPReportColumn*> m_arr;
};

class CXTPReportColumns : public CCmdTarget {
 public:
  explicit CXTPReportColumns(CXTPReportControl* pControl);
  ~CXTPReportColumns() override;

  int GetCount() const { return (int)m_arr.GetSize(); }
  CXTPReportColumn* GetAt(int nIndex) const { return nIndex >= 0 && nIndex < GetCount() ? m_arr[nIndex] : nullptr; }
  // Taken over.
  void Add(CXTPReportColumn* pColumn);
  void InsertAt(int nIndex, CXTPReportColumn* pColumn);
  // Deletes the column (and takes it out of the orders).
  void Remove(CXTPReportColumn* pColumn);
  void Clear();
  int IndexOf(const CXTPReportColumn* pColumn) const;
  // By item index, or by caption.
  CXTPReportColumn* Find(int nItemIndex) const;
  CXTPReportColumn* Find(LPCSTR strCaption) const;
  int GetVisibleColumnsCount() const;
  CXTPReportColumn* GetVisibleAt(int nIndex) const;
  CXTPReportColumn* GetFirstVisibleColumn() const;
  CXTPReportColumn* GetLastVisibleColumn() const;
  int GetVisibleColumns(CArray<CXTPReportColumn*, CXTPReportColumn*>& arrColumns) const;
  // Moves the column to position nNewOrder.
  void ChangeColumnOrder(int nNewOrder, int nItemIndex);
  // The sort order becomes that column alone (NULL: none).
  void SetSortColumn(CXTPReportColumn* pColumn, BOOL bIncreasing);
  CXTPReportColumnOrder* GetSortOrder() { return &m_sortOrder; }
  CXTPReportColumnOrder* GetGroupsOrder() { return &m_groupsOrder; }
  CXTPReportColumn* GetTreeColumn() const;
  CXTPReportControl* GetControl() const { return m_pControl; }
  CXTPReportHeader* GetReportHeader() const;

 private:
  CXTPReportControl* m_pControl;
  CArray<CXTPReportColumn*, CXTPReportColumn*> m_arr;  // owned
  CXTPReportColumnOrder m_sortOrder{this};
  CXTPReportColumnOrder m_groupsOrder{this};
};
