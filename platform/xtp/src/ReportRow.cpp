#include <algorithm>

#include "XTPReportControl.h"

CXTPReportRow::~CXTPReportRow() = default;

void CXTPReportRow::InitRow(CXTPReportControl* pControl, CXTPReportRecord* pRecord) {
  m_pControl = pControl;
  m_pRecord = pRecord;
  if (pRecord) m_bExpanded = pRecord->IsExpanded();
}

BOOL CXTPReportRow::IsFocused() const { return m_pControl && m_pControl->GetFocusedRow() == this; }

BOOL CXTPReportRow::IsSelected() const { return m_bSelected; }

void CXTPReportRow::SetSelected(BOOL bSelected) {
  if (!m_pControl || bSelected == m_bSelected) return;
  if (bSelected) {
    if (!m_pControl->IsMultipleSelection()) m_pControl->GetSelectedRows()->Clear();
    m_pControl->GetSelectedRows()->Add(this);
  } else {
    m_pControl->GetSelectedRows()->Remove(this);
  }
}

int CXTPReportRow::GetHeight(CDC* pDC, int nWidth) {
  if (!m_pControl) return 0;
  return m_pControl->GetPaintManager()->GetRowHeight(pDC, this, nWidth) + GetPreviewHeight(nWidth);
}

int CXTPReportRow::GetPreviewHeight(int nWidth) const {
  CXTPReportRecordItemPreview* preview = m_pRecord ? m_pRecord->GetItemPreview() : nullptr;
  if (!preview || !m_pControl || !m_pControl->IsPreviewMode() || IsGroupRow()) return 0;
  return preview->GetPreviewHeight(m_pControl->GetPaintManager(), nWidth);
}

void CXTPReportRow::SetExpanded(BOOL bExpanded) {
  if (m_bExpanded == bExpanded) return;
  m_bExpanded = bExpanded;
  if (m_pRecord) m_pRecord->SetExpanded(bExpanded);
  if (m_pControl) m_pControl->Populate();
}

void CXTPReportRow::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  CXTPReportControl* control = m_pControl;
  CXTPReportPaintManager* paint = control->GetPaintManager();
  CXTPReportRecordItem* item = pDrawArgs->pItem;
  pMetrics->pFont = item && item->IsBold() ? &paint->m_fontBoldText : &paint->m_fontText;
  pMetrics->clrForeground = paint->m_clrWindowText;
  pMetrics->clrBackground = XTP_REPORT_COLOR_DEFAULT;
  if (pDrawArgs->pColumn) pMetrics->nColumnAlignment = pDrawArgs->pColumn->GetAlignment();
  if (item) {
    if (item->GetAlignment() != -1) pMetrics->nColumnAlignment = item->GetAlignment();
    item->GetItemMetrics(pDrawArgs, pMetrics);
  }
  if (paint->m_bShadeSortColumn && pDrawArgs->pColumn &&
      control->GetColumns()->GetSortOrder()->IndexOf(pDrawArgs->pColumn) >= 0 &&
      pMetrics->clrBackground == XTP_REPORT_COLOR_DEFAULT)
    pMetrics->clrBackground = paint->m_clrItemShade;
  if (m_pRecord) m_pRecord->GetItemMetrics(pDrawArgs, pMetrics);
  // Last, over the record's own colours: a chosen row must show as chosen, in
  // the highlight's text colour so it stays readable.
  paint->GetChosenRowColors(this, &pMetrics->clrBackground, &pMetrics->clrForeground);
}

void CXTPReportRow::Draw(CDC* pDC, CRect rcRow, int nLeftOffset) {
  m_rcRow = rcRow;
  CXTPReportControl* control = m_pControl;
  CXTPReportPaintManager* paint = control->GetPaintManager();
  paint->FillRow(pDC, this, rcRow);
  // The preview line takes the bottom of the row, under every column.
  const CRect rcWhole = rcRow;
  const int preview = GetPreviewHeight(rcRow.Width());
  rcRow.bottom -= preview;
  CXTPReportColumns* columns = control->GetColumns();
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pDC = pDC;
  args.pControl = control;
  args.pRow = this;
  CRect clip;
  pDC->GetClipBox(&clip);
  for (int i = 0; i < columns->GetCount(); i++) {
    CXTPReportColumn* c = columns->GetAt(i);
    if (!c->IsVisible()) continue;
    CRect rcCol = c->GetRect();
    CRect rcItem(rcCol.left - nLeftOffset, rcRow.top, rcCol.right - nLeftOffset, rcRow.bottom);
    if (rcItem.right <= clip.left || rcItem.left >= clip.right) continue;
    CXTPReportRecordItem* item = m_pRecord ? m_pRecord->GetItem(c) : nullptr;
    CRect rcCell = rcItem;
    if (paint->GetGridStyle(TRUE) != xtpReportGridNoLines) rcCell.right -= 1;
    if (paint->GetGridStyle(FALSE) != xtpReportGridNoLines) rcCell.bottom -= 1;
    if (item) {
      args.pColumn = c;
      args.pItem = item;
      args.rcItem = rcCell;
      args.nTextAlign = c->GetAlignment();
      item->Draw(&args);
    }
    paint->DrawGrid(pDC, TRUE, rcItem);
  }
  if (preview > 0) {
    CRect rcPreview(rcWhole.left - nLeftOffset, rcRow.bottom, rcWhole.right, rcWhole.bottom);
    XTP_REPORTRECORDITEM_METRICS metrics;
    args.pColumn = nullptr;
    args.pItem = m_pRecord->GetItemPreview();
    args.rcItem = rcPreview;
    GetItemMetrics(&args, &metrics);
    if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&rcPreview, metrics.clrBackground);
    m_pRecord->GetItemPreview()->DrawPreviewItem(pDC, paint, rcPreview);
  }
  paint->DrawGrid(pDC, FALSE, rcWhole);
  if (IsFocused() && control->HasFocus()) paint->DrawFocusedRow(pDC, rcWhole);
}

CXTPReportRecordItem* CXTPReportRow::HitTest(CPoint ptPoint, CRect* pRectItem, CXTPReportColumn** ppColumn) const {
  if (!m_pControl || !m_pRecord) return nullptr;
  CRect rcRow = m_pControl->GetRowRect(const_cast<CXTPReportRow*>(this));
  if (rcRow.IsRectEmpty() || ptPoint.y < rcRow.top || ptPoint.y >= rcRow.bottom) return nullptr;
  int x = ptPoint.x + m_pControl->GetLeftOffset();
  CXTPReportColumns* columns = m_pControl->GetColumns();
  for (int i = 0; i < columns->GetCount(); i++) {
    CXTPReportColumn* c = columns->GetAt(i);
    CRect rc = c->GetRect();
    if (!c->IsVisible() || x < rc.left || x >= rc.right) continue;
    if (pRectItem) *pRectItem = CRect(rc.left - m_pControl->GetLeftOffset(), rcRow.top, rc.right - m_pControl->GetLeftOffset(), rcRow.bottom);
    if (ppColumn) *ppColumn = c;
    return m_pRecord->GetItem(c);
  }
  return nullptr;
}

CRect CXTPReportRow::GetItemRect(CXTPReportRecordItem* pItem) {
  if (!m_pControl || !m_pRecord || !pItem) return CRect();
  CRect rcRow = m_pControl->GetRowRect(this);
  if (rcRow.IsRectEmpty()) return CRect();
  CXTPReportColumns* columns = m_pControl->GetColumns();
  for (int i = 0; i < columns->GetCount(); i++) {
    CXTPReportColumn* c = columns->GetAt(i);
    if (!c->IsVisible() || m_pRecord->GetItem(c) != pItem) continue;
    CRect rc = c->GetRect();
    return CRect(rc.left - m_pControl->GetLeftOffset(), rcRow.top, rc.right - m_pControl->GetLeftOffset(), rcRow.bottom);
  }
  return CRect();
}

INT_PTR CXTPReportRow::OnToolHitTest(CPoint point, TOOLINFO* pTI) {
  CRect rcItem;
  CXTPReportRecordItem* item = HitTest(point, &rcItem);
  if (!item) return -1;
  CString tip = item->GetTooltip();
  if (tip.IsEmpty()) return -1;
  CXTPToolTipContext::FillInToolInfo(pTI, m_pControl->GetSafeHwnd(), rcItem, (INT_PTR)item, tip);
  return (INT_PTR)item;
}

void CXTPReportRow::OnClick(CPoint ptClicked) {
  if (!m_pControl) return;
  if (!m_rcCollapse.IsRectEmpty() && m_rcCollapse.PtInRect(ptClicked) && HasChildren()) {
    SetExpanded(!IsExpanded());
    return;
  }
  DispatchClick(ptClicked, FALSE);
}

void CXTPReportRow::OnDblClick(CPoint ptClicked) {
  if (m_pControl) DispatchClick(ptClicked, TRUE);
}

void CXTPReportRow::DispatchClick(CPoint ptClicked, BOOL bDouble) {
  XTP_REPORTRECORDITEM_CLICKARGS args;
  args.pControl = m_pControl;
  args.pRow = this;
  args.ptClient = ptClicked;
  CRect rcItem;
  CXTPReportColumn* column = nullptr;
  args.pItem = HitTest(ptClicked, &rcItem, &column);
  args.pColumn = column;
  args.rcItem = rcItem;
  if (!args.pItem)
    m_pControl->SendMessageToParent(this, nullptr, column, bDouble ? NM_DBLCLK : NM_CLICK, &ptClicked);
  else if (bDouble)
    args.pItem->OnDblClick(&args);
  else
    args.pItem->OnClick(&args);
}

// ---- group rows

void CXTPReportGroupRow::Draw(CDC* pDC, CRect rcRow, int nLeftOffset) {
  m_rcRow = rcRow;
  CXTPReportControl* control = m_pControl;
  CXTPReportPaintManager* paint = control->GetPaintManager();
  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.pFont = &paint->m_fontBoldText;
  metrics.strText = m_strGroupText;
  if (IsSelected() && (control->HasFocus() || !paint->m_bHideSelection)) {
    BOOL focused = control->HasFocus();
    metrics.clrForeground = focused ? paint->m_clrHighlightText : paint->m_clrSelectedRowText;
    metrics.clrBackground = focused ? paint->m_clrHighlight : paint->m_clrSelectedRow;
  }
  CRect rc(rcRow.left - nLeftOffset, rcRow.top, rcRow.right, rcRow.bottom);
  // Selection fills the whole row, scrolled or not.
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&rcRow, metrics.clrBackground);
  paint->DrawGroupRow(pDC, this, rc, &metrics);
  if (IsFocused() && control->HasFocus()) paint->DrawFocusedRow(pDC, rcRow);
}

void CXTPReportGroupRow::OnDblClick(CPoint ptClicked) {
  if (!m_pControl) return;
  // Over the glyph the two clicks already toggled it.
  if (!m_rcCollapse.PtInRect(ptClicked)) SetExpanded(!IsExpanded());
}

// ---- row lists

int CXTPReportRows::GetCount() const { return m_nVirtualCount >= 0 ? m_nVirtualCount : (int)m_arr.size(); }

CXTPReportRow* CXTPReportRows::GetAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  if (m_nVirtualCount >= 0) return m_pControl->VirtualRowAt(nIndex);
  return m_arr[nIndex];
}

CXTPReportRow* CXTPReportRows::Find(CXTPReportRecord* pRecord) {
  if (!pRecord) return nullptr;
  if (m_nVirtualCount >= 0) return nullptr;  // one record stands for every row
  for (CXTPReportRow* row : m_arr)
    if (row->GetRecord() == pRecord) return row;
  return nullptr;
}

BOOL CXTPReportSelectedRows::Contains(const CXTPReportRow* pRow) const { return pRow && pRow->m_bSelected; }

void CXTPReportSelectedRows::Select(CXTPReportRow* pRow) {
  if (pRow && m_arr.size() == 1 && m_arr[0] == pRow) return;
  for (CXTPReportRow* r : m_arr) r->m_bSelected = FALSE;
  m_arr.clear();
  if (pRow) {
    pRow->m_bSelected = TRUE;
    m_arr.push_back(pRow);
  }
  Changed();
}

void CXTPReportSelectedRows::Add(CXTPReportRow* pRow) {
  if (!pRow || pRow->m_bSelected) return;
  pRow->m_bSelected = TRUE;
  m_arr.push_back(pRow);
  Changed();
}

void CXTPReportSelectedRows::Remove(CXTPReportRow* pRow) {
  if (!pRow || !pRow->m_bSelected) return;
  pRow->m_bSelected = FALSE;
  m_arr.erase(std::remove(m_arr.begin(), m_arr.end(), pRow), m_arr.end());
  Changed();
}

void CXTPReportSelectedRows::Invert(CXTPReportRow* pRow) {
  if (!pRow) return;
  if (pRow->m_bSelected)
    Remove(pRow);
  else
    Add(pRow);
}

void CXTPReportSelectedRows::AddBlock(int nIndexFrom, int nIndexTo) {
  if (nIndexFrom > nIndexTo) std::swap(nIndexFrom, nIndexTo);
  CXTPReportRows* rows = m_pControl->GetRows();
  for (int i = nIndexFrom; i <= nIndexTo; i++) {
    CXTPReportRow* row = rows->GetAt(i);
    if (row && !row->m_bSelected) {
      row->m_bSelected = TRUE;
      m_arr.push_back(row);
    }
  }
  Changed();
}

void CXTPReportSelectedRows::Clear() {
  if (m_arr.empty()) return;
  for (CXTPReportRow* r : m_arr) r->m_bSelected = FALSE;
  m_arr.clear();
  Changed();
}

void CXTPReportSelectedRows::Changed() {
  if (m_pControl) m_pControl->OnSelectionChanged();
}
