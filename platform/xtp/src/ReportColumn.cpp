/*
 * Implements report columns, the list that owns them, and the ordered lists for sorting and
 * grouping, which merely point at columns. A column reaches its list, header and control through a
 * back pointer set on insertion; without it, it still works but has no index and causes no layout.
 * Removing a column therefore clears it from both orders and from the control's focus before
 * deleting it. Changes to width or visibility lay the control out at once, while changes to the
 * lists leave that to the caller.
 */
#include "XTPReportControl.h"

IMPLEMENT_DYNAMIC(CXTPReportColumn, CCmdTarget)

CXTPReportColumn::CXTPReportColumn(int nItemIndex, LPCSTR strName, int nWidth, BOOL bAutoSize, int nIconID,
                                   BOOL bSortable, BOOL bVisible)
    : m_nItemIndex(nItemIndex),
      m_strName(strName),
      m_nColumnStaticWidth(nWidth),
      m_nColumnAutoWidth(nWidth),
      m_nIconID(nIconID),
      m_bSortable(bSortable),
      m_bVisible(bVisible),
      m_bAutoSize(bAutoSize) {}

CXTPReportColumn::~CXTPReportColumn() { delete m_pEditOptions; }

int CXTPReportColumn::GetIndex() const { return m_pColumns ? m_pColumns->IndexOf(this) : -1; }

// Two widths are kept side by side: the automatic one applies while the header fits the columns to
// the window, the static one otherwise. SetWidth writes both, so switching the mode does not bring
// back an outdated width.
int CXTPReportColumn::GetWidth() const {
  CXTPReportHeader* header = m_pColumns ? m_pColumns->GetReportHeader() : nullptr;
  if (header && header->IsAutoColumnSizing()) return m_nColumnAutoWidth;
  return m_nColumnStaticWidth;
}

// Returns the previous width in effect. A value below the minimum is raised to it, and there is no
// upper limit.
int CXTPReportColumn::SetWidth(int nWidth) {
  int old = GetWidth();
  if (nWidth < m_nMinWidth) nWidth = m_nMinWidth;
  m_nColumnStaticWidth = m_nColumnAutoWidth = nWidth;
  if (CXTPReportControl* control = GetControl()) control->AdjustLayout();
  return old;
}

void CXTPReportColumn::SetVisible(BOOL bVisible) {
  if (m_bVisible == bVisible) return;
  m_bVisible = bVisible;
  if (CXTPReportControl* control = GetControl()) control->AdjustLayout();
}

// A grouping column counts as well, since the rows are sorted by the group columns too.
BOOL CXTPReportColumn::HasSortTriangle() const {
  if (!m_pColumns) return FALSE;
  CXTPReportColumns* cols = m_pColumns;
  return cols->GetSortOrder()->IndexOf(this) >= 0 || cols->GetGroupsOrder()->IndexOf(this) >= 0;
}

BOOL CXTPReportColumn::IsDragging() const {
  CXTPReportHeader* header = m_pColumns ? m_pColumns->GetReportHeader() : nullptr;
  return header && header->GetDraggingColumn() == this;
}

// Created on first request, so most columns can do without. The column owns the object, and
// callers must not delete it.
CXTPReportRecordItemEditOptions* CXTPReportColumn::GetEditOptions() {
  if (!m_pEditOptions) m_pEditOptions = new CXTPReportRecordItemEditOptions;
  return m_pEditOptions;
}

int CXTPReportColumn::GetCaptionWidth(CDC* pDC) {
  CXTPReportControl* control = GetControl();
  // A DC passed in is measured with the font already selected in it; only the DC obtained below
  // gets the caption font.
  if (pDC) return pDC->GetTextExtent(m_strName).cx;
  // A column outside any control is measured on the screen DC. The font selected below is taken
  // out again before the DC is released.
  HDC hdc = ::GetDC(control ? control->GetSafeHwnd() : NULL);
  HGDIOBJ old = NULL;
  if (control && control->GetPaintManager()) old = ::SelectObject(hdc, control->GetPaintManager()->m_fontCaption.GetSafeHandle());
  SIZE sz{};
  ::GetTextExtentPoint32A(hdc, m_strName, m_strName.GetLength(), &sz);
  if (old) ::SelectObject(hdc, old);
  ::ReleaseDC(control ? control->GetSafeHwnd() : NULL, hdc);
  return sz.cx;
}

CXTPReportControl* CXTPReportColumn::GetControl() const { return m_pColumns ? m_pColumns->GetControl() : nullptr; }

// ---- orders

int CXTPReportColumnOrder::Add(CXTPReportColumn* pColumn) {
  if (!pColumn) return -1;
  int i = IndexOf(pColumn);
  // A column appears at most once; adding it again returns its present position and does not move
  // it.
  return i >= 0 ? i : (int)m_arr.Add(pColumn);
}

int CXTPReportColumnOrder::Add(CXTPReportColumn* pColumn, BOOL bSortIncreasing) {
  // The direction is stored on the column and not in the order, so a column used for both grouping
  // and sorting has a single direction.
  if (pColumn) pColumn->SetSortIncreasing(bSortIncreasing);
  return Add(pColumn);
}

void CXTPReportColumnOrder::InsertAt(int nIndex, CXTPReportColumn* pColumn) {
  if (!pColumn) return;
  // The index counts after the column has been taken out: in A, B, C, moving A to index 2 first
  // leaves B, C and then gives B, C, A.
  Remove(pColumn);
  if (nIndex < 0 || nIndex > GetCount()) nIndex = GetCount();
  m_arr.InsertAt(nIndex, pColumn);
}

int CXTPReportColumnOrder::IndexOf(const CXTPReportColumn* pColumn) const {
  for (int i = 0; i < GetCount(); i++)
    if (m_arr[i] == pColumn) return i;
  return -1;
}

void CXTPReportColumnOrder::Remove(CXTPReportColumn* pColumn) {
  int i = IndexOf(pColumn);
  if (i >= 0) m_arr.RemoveAt(i);
}

void CXTPReportColumnOrder::RemoveAt(int nIndex) {
  if (nIndex >= 0 && nIndex < GetCount()) m_arr.RemoveAt(nIndex);
}

// ---- columns

CXTPReportColumns::CXTPReportColumns(CXTPReportControl* pControl) : m_pControl(pControl) {}

CXTPReportColumns::~CXTPReportColumns() {
  for (int i = 0; i < GetCount(); i++) delete m_arr[i];
}

void CXTPReportColumns::Add(CXTPReportColumn* pColumn) { InsertAt(GetCount(), pColumn); }

// The list takes ownership and later deletes the column, so a column must not be in two lists or
// twice in one. An index out of range appends.
void CXTPReportColumns::InsertAt(int nIndex, CXTPReportColumn* pColumn) {
  if (!pColumn) return;
  if (nIndex < 0 || nIndex > GetCount()) nIndex = GetCount();
  pColumn->m_pColumns = this;
  m_arr.InsertAt(nIndex, pColumn);
}

void CXTPReportColumns::Remove(CXTPReportColumn* pColumn) {
  int i = IndexOf(pColumn);
  if (i < 0) return;
  // The orders hold plain pointers, so they must let go of the column before it is deleted at the
  // end, as must the control's focus.
  m_sortOrder.Remove(pColumn);
  m_groupsOrder.Remove(pColumn);
  m_arr.RemoveAt(i);
  if (m_pControl && m_pControl->GetFocusedColumn() == pColumn) m_pControl->SetFocusedColumn(nullptr);
  delete pColumn;
}

// An open edit refers to a column, so it is cancelled before the columns are deleted, and its
// changes are not applied.
void CXTPReportColumns::Clear() {
  m_sortOrder.Clear();
  m_groupsOrder.Clear();
  if (m_pControl) {
    m_pControl->CancelEdit(FALSE);
    m_pControl->SetFocusedColumn(nullptr);
  }
  for (int i = 0; i < GetCount(); i++) delete m_arr[i];
  m_arr.RemoveAll();
}

int CXTPReportColumns::IndexOf(const CXTPReportColumn* pColumn) const {
  for (int i = 0; i < GetCount(); i++)
    if (m_arr[i] == pColumn) return i;
  return -1;
}

CXTPReportColumn* CXTPReportColumns::Find(int nItemIndex) const {
  for (int i = 0; i < GetCount(); i++)
    if (m_arr[i]->GetItemIndex() == nItemIndex) return m_arr[i];
  return nullptr;
}

CXTPReportColumn* CXTPReportColumns::Find(LPCSTR strCaption) const {
  for (int i = 0; i < GetCount(); i++)
    if (m_arr[i]->GetCaption() == strCaption) return m_arr[i];
  return nullptr;
}

int CXTPReportColumns::GetVisibleColumnsCount() const {
  int n = 0;
  for (int i = 0; i < GetCount(); i++) n += m_arr[i]->IsVisible() ? 1 : 0;
  return n;
}

// The index counts down only on visible columns, because the first condition shields the
// decrement. With a hidden column followed by X and Y, index 0 gives X and index 1 gives Y.
CXTPReportColumn* CXTPReportColumns::GetVisibleAt(int nIndex) const {
  for (int i = 0; i < GetCount(); i++)
    if (m_arr[i]->IsVisible() && nIndex-- == 0) return m_arr[i];
  return nullptr;
}

CXTPReportColumn* CXTPReportColumns::GetFirstVisibleColumn() const { return GetVisibleAt(0); }

CXTPReportColumn* CXTPReportColumns::GetLastVisibleColumn() const {
  for (int i = GetCount() - 1; i >= 0; i--)
    if (m_arr[i]->IsVisible()) return m_arr[i];
  return nullptr;
}

int CXTPReportColumns::GetVisibleColumns(CArray<CXTPReportColumn*, CXTPReportColumn*>& arrColumns) const {
  arrColumns.RemoveAll();
  for (int i = 0; i < GetCount(); i++)
    if (m_arr[i]->IsVisible()) arrColumns.Add(m_arr[i]);
  return (int)arrColumns.GetSize();
}

// The new position counts hidden columns too and applies after the column has been taken out.
// Values out of range go to the nearest end, and an unknown item index changes nothing.
void CXTPReportColumns::ChangeColumnOrder(int nNewOrder, int nItemIndex) {
  CXTPReportColumn* pColumn = Find(nItemIndex);
  int i = IndexOf(pColumn);
  if (i < 0) return;
  m_arr.RemoveAt(i);
  if (nNewOrder < 0) nNewOrder = 0;
  if (nNewOrder > GetCount()) nNewOrder = GetCount();
  m_arr.InsertAt(nNewOrder, pColumn);
}

// Replaces the whole sort order with one column, or with none for null. The rows keep their places
// until the control sorts them in its next Populate.
void CXTPReportColumns::SetSortColumn(CXTPReportColumn* pColumn, BOOL bIncreasing) {
  m_sortOrder.Clear();
  if (pColumn) m_sortOrder.Add(pColumn, bIncreasing);
}

CXTPReportColumn* CXTPReportColumns::GetTreeColumn() const {
  for (int i = 0; i < GetCount(); i++)
    if (m_arr[i]->IsTreeColumn()) return m_arr[i];
  return nullptr;
}

CXTPReportHeader* CXTPReportColumns::GetReportHeader() const { return m_pControl ? m_pControl->GetReportHeader() : nullptr; }
