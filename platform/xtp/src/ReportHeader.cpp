#include <cstdlib>

#include "XTPReportControl.h"

IMPLEMENT_DYNAMIC(CXTPReportHeader, CCmdTarget)

CXTPReportHeader::CXTPReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : m_pControl(pControl), m_pColumns(pColumns) {}

void CXTPReportHeader::SetAutoColumnSizing(BOOL bAutoColumnSizing) {
  if (m_bAutoColumnSizing == bAutoColumnSizing) return;
  m_bAutoColumnSizing = bAutoColumnSizing;
  if (m_pControl) m_pControl->AdjustLayout();
}

int CXTPReportHeader::GetWidth() const {
  int w = 0;
  if (!m_pColumns) return 0;
  for (int i = 0; i < m_pColumns->GetCount(); i++)
    if (m_pColumns->GetAt(i)->IsVisible()) w += m_pColumns->GetAt(i)->GetWidth();
  return w;
}

int CXTPReportHeader::GetGroupByHeight() const {
  return m_pControl && m_pControl->GetPaintManager() ? m_pControl->GetPaintManager()->GetGroupByHeight() : 0;
}

void CXTPReportHeader::AdjustColumnsWidth(int nTotalWidth) {
  if (!m_pColumns || !m_pControl) return;
  if (m_bAutoColumnSizing) {
    // Fixed columns keep their width; auto-size ones share the rest by their set widths.
    int fixed = 0, flexible = 0;
    for (int i = 0; i < m_pColumns->GetCount(); i++) {
      CXTPReportColumn* c = m_pColumns->GetAt(i);
      if (!c->IsVisible()) continue;
      if (c->IsAutoSize())
        flexible += c->m_nColumnStaticWidth;
      else
        fixed += c->m_nColumnStaticWidth;
    }
    int room = nTotalWidth - fixed;
    int given = 0, lastAuto = -1;
    for (int i = 0; i < m_pColumns->GetCount(); i++) {
      CXTPReportColumn* c = m_pColumns->GetAt(i);
      if (!c->IsVisible()) continue;
      if (!c->IsAutoSize() || flexible <= 0) {
        c->m_nColumnAutoWidth = c->m_nColumnStaticWidth;
        continue;
      }
      int w = room > 0 ? (int)((long long)room * c->m_nColumnStaticWidth / flexible) : c->m_nMinWidth;
      if (w < c->m_nMinWidth) w = c->m_nMinWidth;
      c->m_nColumnAutoWidth = w;
      given += w;
      lastAuto = i;
    }
    // Rounding goes to the last auto-size column.
    if (lastAuto >= 0 && room > given) m_pColumns->GetAt(lastAuto)->m_nColumnAutoWidth += room - given;
  }
  CRect rcHeader = m_pControl->GetHeaderRect();
  int x = rcHeader.left;
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (!c->IsVisible()) {
      c->m_rcColumn.SetRectEmpty();
      continue;
    }
    c->m_rcColumn = CRect(x, rcHeader.top, x + c->GetWidth(), rcHeader.bottom);
    x += c->GetWidth();
  }
}

void CXTPReportHeader::Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) {
  if (!pDC || !m_pControl) return;
  CXTPReportPaintManager* paint = m_pControl->GetPaintManager();
  CRect rcFill(m_pControl->GetHeaderRect());
  rcFill.left = rcHeader.left < rcFill.left ? rcHeader.left : rcFill.left;
  paint->FillHeaderControl(pDC, rcFill);
  int x = rcHeader.left - nLeftOffset;
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (!c->IsVisible()) continue;
    CRect rc(x, rcHeader.top, x + c->GetWidth(), rcHeader.bottom);
    x += c->GetWidth();
    if (rc.right < rcFill.left || rc.left > rcFill.right) continue;
    paint->DrawColumn(pDC, c, this, rc, FALSE);
  }
}

void CXTPReportHeader::DrawGroupByControl(CDC* pDC, CRect& rcGroupBy) {
  if (!pDC || !m_pControl || rcGroupBy.IsRectEmpty()) return;
  CXTPReportPaintManager* paint = m_pControl->GetPaintManager();
  paint->FillGroupByControl(pDC, rcGroupBy);
  CXTPReportColumnOrder* groups = m_pColumns->GetGroupsOrder();
  if (groups->GetCount() == 0) {
    paint->DrawNoGroupByText(pDC, rcGroupBy);
    return;
  }
  // The grouping columns as header cells, stepping down to the right.
  int x = rcGroupBy.left + 8, y = rcGroupBy.top + 6, h = paint->GetHeaderHeight();
  CFont* oldFont = pDC->SelectObject(&paint->m_fontCaption);
  for (int i = 0; i < groups->GetCount(); i++) {
    CXTPReportColumn* c = groups->GetAt(i);
    int w = pDC->GetTextExtent(c->GetCaption()).cx + 30;
    paint->DrawColumn(pDC, c, this, CRect(x, y, x + w, y + h), TRUE);
    x += w + 10;
    y += h / 2;
  }
  pDC->SelectObject(oldFont);
}

void CXTPReportHeader::DrawFooter(CDC* pDC, CRect& rcFooter, int nLeftOffset) {
  if (!pDC || !m_pControl) return;
  CXTPReportPaintManager* paint = m_pControl->GetPaintManager();
  paint->FillFooter(pDC, rcFooter);
  int x = rcFooter.left - nLeftOffset;
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (!c->IsVisible()) continue;
    paint->DrawColumnFooter(pDC, c, this, CRect(x, rcFooter.top, x + c->GetWidth(), rcFooter.bottom));
    x += c->GetWidth();
  }
}

CXTPReportColumn* CXTPReportHeader::HitTest(CPoint ptPoint) const {
  if (!m_pControl || !m_pColumns || !m_pControl->GetHeaderRect().PtInRect(ptPoint)) return nullptr;
  int x = ptPoint.x + m_pControl->GetLeftOffset();
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (c->IsVisible() && x >= c->m_rcColumn.left && x < c->m_rcColumn.right) return c;
  }
  return nullptr;
}

CXTPReportColumn* CXTPReportHeader::HitTestResize(CPoint ptPoint) const {
  if (!m_bAllowColumnResize || !m_pControl || !m_pControl->GetHeaderRect().PtInRect(ptPoint)) return nullptr;
  int x = ptPoint.x + m_pControl->GetLeftOffset();
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (c->IsVisible() && c->IsResizable() && abs(x - c->m_rcColumn.right) <= m_nResizeCaptureRange) return c;
  }
  return nullptr;
}

int CXTPReportHeader::FindDropIndex(int x) const {
  x += m_pControl->GetLeftOffset();
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (c->IsVisible() && x < (c->m_rcColumn.left + c->m_rcColumn.right) / 2) return i;
  }
  return m_pColumns->GetCount();
}

void CXTPReportHeader::OnContextMenu(CPoint ptClick) {
  CXTPReportColumn* c = HitTest(ptClick);
  if (!c || !m_pControl) return;
  CPoint ptScreen = ptClick;
  m_pControl->ClientToScreen(&ptScreen);
  m_pControl->SendMessageToParent(nullptr, nullptr, c, XTP_NM_REPORT_HEADER_RCLICK, &ptScreen);
}

void CXTPReportHeader::OnLButtonDown(CPoint ptClick) {
  m_ptMouseDown = ptClick;
  m_bDragHeader = FALSE;
  m_pDragColumn = nullptr;
  m_pResizeColumn = HitTestResize(ptClick);
  if (m_pResizeColumn) {
    m_nResizeStartWidth = m_pResizeColumn->GetWidth();
    return;
  }
  m_pDragColumn = HitTest(ptClick);
}

void CXTPReportHeader::OnMouseMove(UINT, CPoint point) {
  if (m_pResizeColumn) {
    int w = m_nResizeStartWidth + point.x - m_ptMouseDown.x;
    CXTPReportColumn* c = m_pResizeColumn;
    if (w < c->GetMinWidth()) w = c->GetMinWidth();
    if (m_bAutoColumnSizing) {
      c->m_nColumnStaticWidth = w;
      c->m_nColumnAutoWidth = w;
    }
    c->SetWidth(w);
    m_pControl->RedrawControl();
    return;
  }
  if (m_pDragColumn && m_bAllowColumnReorder && m_pDragColumn->IsAllowDrag()) {
    if (!m_bDragHeader && abs(point.x - m_ptMouseDown.x) > 3) m_bDragHeader = TRUE;
    if (m_bDragHeader) {
      int index = FindDropIndex(point.x);
      CXTPReportColumn* at = m_pColumns->GetAt(index);
      int x = at ? at->m_rcColumn.left : m_pControl->GetHeaderRect().left + GetWidth();
      m_pControl->SetDropMarker(x - m_pControl->GetLeftOffset());
      m_pControl->RedrawControl();
    }
  }
}

void CXTPReportHeader::OnLButtonUp(UINT nFlags, CPoint ptClick) {
  CXTPReportControl* control = m_pControl;
  if (m_pResizeColumn) {
    CXTPReportColumn* c = m_pResizeColumn;
    m_pResizeColumn = nullptr;
    control->SendMessageToParent(nullptr, nullptr, c, XTP_NM_REPORT_COLUMNWIDTHCHANGED, nullptr);
    return;
  }
  CXTPReportColumn* pressed = m_pDragColumn;
  BOOL dragged = m_bDragHeader;
  m_pDragColumn = nullptr;
  m_bDragHeader = FALSE;
  control->SetDropMarker(-1);
  if (dragged && pressed) {
    int index = FindDropIndex(ptClick.x);
    int from = m_pColumns->IndexOf(pressed);
    int to = index > from ? index - 1 : index;
    if (to != from) {
      m_pColumns->ChangeColumnOrder(to, pressed->GetItemIndex());
      control->AdjustLayout();
      control->SendMessageToParent(nullptr, nullptr, pressed, XTP_NM_REPORT_COLUMNORDERCHANGED, nullptr);
    }
    control->RedrawControl();
    return;
  }
  CXTPReportColumn* c = HitTest(ptClick);
  if (!c || c != pressed || !c->IsSortable() || !m_bAllowColumnSort) return;
  // A click on the leading sort column turns its direction; on another column
  // that column becomes the sort (with Ctrl it is added to the sort).
  CXTPReportColumnOrder* order = m_bShowItemsInGroups ? m_pColumns->GetGroupsOrder() : m_pColumns->GetSortOrder();
  if (order->IndexOf(c) >= 0 && (order->GetAt(0) == c || (nFlags & MK_CONTROL))) {
    c->SetSortIncreasing(!c->IsSortedIncreasing());
  } else {
    if (!(nFlags & MK_CONTROL)) order->Clear();
    order->Add(c, TRUE);
  }
  control->Populate();
  control->SendMessageToParent(nullptr, nullptr, c, XTP_NM_REPORT_SORTORDERCHANGED, nullptr);
}

void CXTPReportHeader::OnLButtonDblClk(CPoint) {}
