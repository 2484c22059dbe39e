/*
 * Lays out, paints and hit-tests the column header, the group-by box and the footer of a report,
 * and turns mouse gestures on them into resizing, reordering, grouping, hiding and sorting.
 * AdjustColumnsWidth stores column rectangles without the horizontal scroll; painting subtracts
 * the left offset, and hit tests add it to the mouse position before comparing. A gesture begins
 * in OnLButtonDown, which records what was pressed, goes on in OnMouseMove, which changes widths
 * or shows a drop marker, and takes effect in OnLButtonUp. Drop positions are counted with the
 * dragged column still in its list, so they are corrected before it is moved.
 */
#include <cstdlib>

#include "XTPReportControl.h"
#include "XTPReportSubListControl.h"

IMPLEMENT_DYNAMIC(CXTPReportHeader, CCmdTarget)

CXTPReportHeader::CXTPReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : m_pControl(pControl), m_pColumns(pColumns) {}

void CXTPReportHeader::SetAutoColumnSizing(BOOL bAutoColumnSizing) {
  // An unchanged value returns here, so repeated calls cause no new layout.
  if (m_bAutoColumnSizing == bAutoColumnSizing) return;
  m_bAutoColumnSizing = bAutoColumnSizing;
  if (m_pControl) m_pControl->AdjustLayout();
}

// Sums the widths of visible columns, unscrolled; OnMouseMove uses it to place the drop marker
// behind the last column. Without a column list the width is 0.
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

// Works in two passes: with auto sizing on, widths are shared out first; then the column
// rectangles are laid side by side, whichever mode is set. Example: a total of 500 with 100 fixed
// and auto columns set to 100 and 200 leaves room 400 for 300, giving 133 and 266; the missing
// pixel makes the last one 267.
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
      // Auto-size columns whose set widths add up to 0 are also caught here, which keeps the
      // division below from dividing by zero.
      if (!c->IsAutoSize() || flexible <= 0) {
        c->m_nColumnAutoWidth = c->m_nColumnStaticWidth;
        continue;
      }
      // The product is taken in 64 bits because room times a width can exceed an int. With no room
      // left the column falls back to its minimum.
      int w = room > 0 ? (int)((long long)room * c->m_nColumnStaticWidth / flexible) : c->m_nMinWidth;
      // Raising a share to the minimum can make given larger than room. The excess is not taken
      // from the other columns, so together they then run past nTotalWidth.
      if (w < c->m_nMinWidth) w = c->m_nMinWidth;
      c->m_nColumnAutoWidth = w;
      given += w;
      lastAuto = i;
    }
    // Rounding goes to the last auto-size column.
    if (lastAuto >= 0 && room > given) m_pColumns->GetAt(lastAuto)->m_nColumnAutoWidth += room - given;
  }
  // These rectangles start at the header's left edge and ignore scrolling. HitTest, HitTestResize
  // and FindDropIndex depend on that, as they add the left offset themselves.
  CRect rcHeader = m_pControl->GetHeaderRect();
  int x = rcHeader.left;
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (!c->IsVisible()) {
      // Emptied so that a hidden column does not keep the place it had while it was shown.
      c->m_rcColumn.SetRectEmpty();
      continue;
    }
    c->m_rcColumn = CRect(x, rcHeader.top, x + c->GetWidth(), rcHeader.bottom);
    x += c->GetWidth();
  }
}

// Recomputes each cell from the widths instead of reading m_rcColumn. With a left offset of 30, a
// first column 100 wide is painted from -30 to 70 relative to rcHeader.
void CXTPReportHeader::Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) {
  if (!pDC || !m_pControl) return;
  CXTPReportPaintManager* paint = m_pControl->GetPaintManager();
  CRect rcFill(m_pControl->GetHeaderRect());
  // The fill reaches further left when rcHeader starts before the control's own header rectangle;
  // its right edge stays that of the control.
  rcFill.left = rcHeader.left < rcFill.left ? rcHeader.left : rcFill.left;
  paint->FillHeaderControl(pDC, rcFill);
  int x = rcHeader.left - nLeftOffset;
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (!c->IsVisible()) continue;
    CRect rc(x, rcHeader.top, x + c->GetWidth(), rcHeader.bottom);
    x += c->GetWidth();
    // Cells wholly outside the filled strip are skipped only after x has moved on, so the cells
    // behind them keep their positions.
    if (rc.right < rcFill.left || rc.left > rcFill.right) continue;
    paint->DrawColumn(pDC, c, this, rc, FALSE);
  }
}

void CXTPReportHeader::SetColumnRect(CXTPReportColumn* pColumn, const CRect& rcColumn) {
  if (pColumn) pColumn->m_rcColumn = rcColumn;
}

// rcGroupBy sets the background and the fallback marker position only. The cells come from
// GetGroupByItemRect, which reads the control's own group-by rectangle.
void CXTPReportHeader::DrawGroupByControl(CDC* pDC, CRect& rcGroupBy) {
  if (!pDC || !m_pControl || rcGroupBy.IsRectEmpty()) return;
  CXTPReportPaintManager* paint = m_pControl->GetPaintManager();
  paint->FillGroupByControl(pDC, rcGroupBy);
  CXTPReportColumnOrder* groups = m_pColumns->GetGroupsOrder();
  if (groups->GetCount() == 0) {
    // The hint gives way to the drop marker while a column is held over the empty box.
    if (m_nGroupByDropIndex < 0) paint->DrawNoGroupByText(pDC, rcGroupBy);
  }
  // The grouping columns as header cells, stepping down to the right.
  for (int i = 0; i < groups->GetCount(); i++) {
    CXTPReportColumn* c = groups->GetAt(i);
    CRect rc = GetGroupByItemRect(i);
    paint->DrawColumn(pDC, c, this, rc, TRUE);
    // The link to the next level.
    if (i + 1 < groups->GetCount())
      pDC->FillSolidRect(rc.right, rc.top + rc.Height() * 3 / 4, 10, 1, paint->m_clrControlDark);
  }
  // The marker stands 5 pixels before the cell at the drop index, or 5 behind the last cell when
  // the index equals the count. That is the middle of the 10 pixel gap. With no groups the lookup
  // gets -1 and returns an empty rectangle, and the marker goes where the first cell would begin.
  if (m_nGroupByDropIndex >= 0) {
    CRect at = GetGroupByItemRect(m_nGroupByDropIndex < groups->GetCount() ? m_nGroupByDropIndex : groups->GetCount() - 1);
    int x = at.IsRectEmpty() ? rcGroupBy.left + 8 : (m_nGroupByDropIndex < groups->GetCount() ? at.left - 5 : at.right + 5);
    int top = at.IsRectEmpty() ? rcGroupBy.top + 6 : at.top;
    paint->DrawDropMarker(pDC, CRect(x - 1, top, x + 1, top + paint->GetHeaderHeight()));
  }
}

// Walks from the first group to nIndex, because each cell starts where the caption widths before
// it end. Example: box at 0,0, header height 20, captions 40 and 50 wide: the first cell spans 8
// to 78 from y 6, the second 88 to 168 from y 16. A hidden box or an index out of range gives an
// empty rectangle, which callers test for.
CRect CXTPReportHeader::GetGroupByItemRect(int nIndex) const {
  if (!m_pControl || !m_pControl->IsGroupByVisible()) return CRect();
  CXTPReportColumnOrder* groups = m_pColumns->GetGroupsOrder();
  if (nIndex < 0 || nIndex >= groups->GetCount()) return CRect();
  CXTPReportPaintManager* paint = m_pControl->GetPaintManager();
  CRect rcGroupBy = m_pControl->GetGroupByRect();
  // Measuring on the screen's device context lets mouse handlers call this outside painting. The
  // font has to be the caption font, since DrawColumn paints the cells with it.
  HDC hdc = ::GetDC(NULL);
  HGDIOBJ old = ::SelectObject(hdc, paint->m_fontCaption.GetSafeHandle());
  int x = rcGroupBy.left + 8, y = rcGroupBy.top + 6, h = paint->GetHeaderHeight();
  CRect rc;
  for (int i = 0; i <= nIndex; i++) {
    CString caption = groups->GetAt(i)->GetCaption();
    SIZE sz{};
    ::GetTextExtentPoint32A(hdc, caption, caption.GetLength(), &sz);
    int w = sz.cx + 30;
    rc = CRect(x, y, x + w, y + h);
    x += w + 10;
    y += h / 2;
  }
  ::SelectObject(hdc, old);
  ::ReleaseDC(NULL, hdc);
  return rc;
}

// Returns the group's index, or -1 when the box is hidden, the point is outside it or lies between
// cells.
int CXTPReportHeader::HitTestGroupBy(CPoint ptPoint) const {
  if (!m_pControl || !m_pControl->IsGroupByVisible() || !m_pControl->GetGroupByRect().PtInRect(ptPoint)) return -1;
  for (int i = 0; i < m_pColumns->GetGroupsOrder()->GetCount(); i++)
    if (GetGroupByItemRect(i).PtInRect(ptPoint)) return i;
  return -1;
}

// Gives the insertion index from 0 to the group count, looking at x alone. With cells at 8 to 78
// and 88 to 168 the middles are 43 and 128, so x 60 gives 1 and x 130 gives 2.
int CXTPReportHeader::FindGroupByDropIndex(CPoint ptPoint) const {
  CXTPReportColumnOrder* groups = m_pColumns->GetGroupsOrder();
  for (int i = 0; i < groups->GetCount(); i++) {
    CRect rc = GetGroupByItemRect(i);
    if (ptPoint.x < (rc.left + rc.right) / 2) return i;
  }
  return groups->GetCount();
}

// The column list is a window of its own, so the point is compared in screen coordinates. A list
// that is not created or not visible does not count.
BOOL CXTPReportHeader::IsOverSubList(CPoint ptPoint) const {
  if (!m_pSubList || !m_pSubList->GetSafeHwnd() || !m_pSubList->IsWindowVisible()) return FALSE;
  CPoint pt = ptPoint;
  m_pControl->ClientToScreen(&pt);
  CRect rc;
  m_pSubList->GetWindowRect(&rc);
  return rc.PtInRect(pt);
}

// Walks the columns as Draw does, so footer cells line up with the header when both get the same
// left edge and offset.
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
  // Scrolled by 30, a click at 50 is looked up at 80. The header rectangle itself does not scroll,
  // so it was tested with the raw point.
  int x = ptPoint.x + m_pControl->GetLeftOffset();
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (c->IsVisible() && x >= c->m_rcColumn.left && x < c->m_rcColumn.right) return c;
  }
  return nullptr;
}

// Looks for a right column edge within m_nResizeCaptureRange on either side. Where two edges are
// both in reach, the earlier column wins.
CXTPReportColumn* CXTPReportHeader::HitTestResize(CPoint ptPoint) const {
  if (!m_bAllowColumnResize || !m_pControl || !m_pControl->GetHeaderRect().PtInRect(ptPoint)) return nullptr;
  int x = ptPoint.x + m_pControl->GetLeftOffset();
  for (int i = 0; i < m_pColumns->GetCount(); i++) {
    CXTPReportColumn* c = m_pColumns->GetAt(i);
    if (c->IsVisible() && c->IsResizable() && abs(x - c->m_rcColumn.right) <= m_nResizeCaptureRange) return c;
  }
  return nullptr;
}

// Returns a position in the full column list, hidden columns included: the first visible column
// whose middle lies right of x, or the count when there is none.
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
  // The parent gets a screen point here, whereas the NM_CLICK sent from OnLButtonUp carries the
  // client point.
  m_pControl->ClientToScreen(&ptScreen);
  m_pControl->SendMessageToParent(nullptr, nullptr, c, XTP_NM_REPORT_HEADER_RCLICK, &ptScreen);
}

void CXTPReportHeader::OnLButtonDown(CPoint ptClick) {
  m_ptMouseDown = ptClick;
  m_bDragHeader = FALSE;
  m_pDragColumn = nullptr;
  // Edges are tried before cells: the capture range lies over the cells, so HitTest would
  // otherwise claim the press and no resize could start.
  m_pResizeColumn = HitTestResize(ptClick);
  if (m_pResizeColumn) {
    m_nResizeStartWidth = m_pResizeColumn->GetWidth();
    return;
  }
  m_pDragColumn = HitTest(ptClick);
  m_pDragGroupColumn = nullptr;
  // The group-by box is asked only when no header cell was hit, so one press does not start both
  // kinds of drag.
  int group = m_pDragColumn ? -1 : HitTestGroupBy(ptClick);
  if (group >= 0) m_pDragGroupColumn = m_pColumns->GetGroupsOrder()->GetAt(group);
}

void CXTPReportHeader::OnMouseMove(UINT, CPoint point) {
  if (m_pResizeColumn) {
    // Measured from the width and point at the press, not from the last move, so steps do not add
    // up errors. Start width 100, pressed at 200, now at 230: 130.
    int w = m_nResizeStartWidth + point.x - m_ptMouseDown.x;
    CXTPReportColumn* c = m_pResizeColumn;
    if (w < c->GetMinWidth()) w = c->GetMinWidth();
    // AdjustColumnsWidth shares the room by the static width, so the dragged width has to be
    // stored there to count in the next layout.
    if (m_bAutoColumnSizing) {
      c->m_nColumnStaticWidth = w;
      c->m_nColumnAutoWidth = w;
    }
    c->SetWidth(w);
    m_pControl->RedrawControl();
    return;
  }
  if (m_pDragGroupColumn) {
    // A move of up to 3 pixels still counts as a click; the fourth makes it a drag, and it stays
    // one until release even if the mouse returns.
    if (!m_bDragHeader && (abs(point.x - m_ptMouseDown.x) > 3 || abs(point.y - m_ptMouseDown.y) > 3)) m_bDragHeader = TRUE;
    if (m_bDragHeader) {
      BOOL inBox = m_pControl->GetGroupByRect().PtInRect(point);
      // Outside the box there is no marker; a release there removes the group, as EndGroupByDrag
      // does.
      m_nGroupByDropIndex = inBox ? FindGroupByDropIndex(point) : -1;
      m_pControl->RedrawControl();
    }
    return;
  }
  BOOL canGroup = m_pDragColumn && m_pDragColumn->IsGroupable() && m_pControl->IsGroupByVisible();
  BOOL canHide = m_pSubList != nullptr && m_bAllowColumnRemove;
  if (m_pDragColumn && (m_bAllowColumnReorder || canGroup || canHide) && m_pDragColumn->IsAllowDrag()) {
    // Only a move across starts a drag unless the column may leave the header.
    BOOL farY = (canGroup || canHide) && abs(point.y - m_ptMouseDown.y) > 3;
    if (!m_bDragHeader && (abs(point.x - m_ptMouseDown.x) > 3 || farY)) m_bDragHeader = TRUE;
    if (!m_bDragHeader) return;
    // Over the group-by box the marker shows where the group goes; over
    // the column list there is no marker (the column would be hidden).
    if (canGroup && m_pControl->GetGroupByRect().PtInRect(point)) {
      m_nGroupByDropIndex = FindGroupByDropIndex(point);
      // The header marker is cleared whenever the group-by marker is set, so just one of them
      // shows.
      m_pControl->SetDropMarker(-1);
      m_pControl->RedrawControl();
      return;
    }
    m_nGroupByDropIndex = -1;
    if (IsOverSubList(point) || !m_bAllowColumnReorder) {
      m_pControl->SetDropMarker(-1);
      m_pControl->RedrawControl();
      return;
    }
    {
      int index = FindDropIndex(point.x);
      // The index may equal the column count, for a drop behind the last column. The marker then
      // goes to the right end of the visible columns.
      CXTPReportColumn* at = m_pColumns->GetAt(index);
      int x = at ? at->m_rcColumn.left : m_pControl->GetHeaderRect().left + GetWidth();
      // Column rectangles are unscrolled, so the offset comes off again to give a client position.
      m_pControl->SetDropMarker(x - m_pControl->GetLeftOffset());
      m_pControl->RedrawControl();
    }
  }
}

// Ends the gesture. The drop targets are tried in order: group-by box, column list, header; what
// is left is a click. The drag fields are copied and cleared first, so code reached through
// Populate or a parent message finds no drag in progress.
void CXTPReportHeader::OnLButtonUp(UINT nFlags, CPoint ptClick) {
  CXTPReportControl* control = m_pControl;
  if (m_pResizeColumn) {
    CXTPReportColumn* c = m_pResizeColumn;
    m_pResizeColumn = nullptr;
    control->SendMessageToParent(nullptr, nullptr, c, XTP_NM_REPORT_COLUMNWIDTHCHANGED, nullptr);
    return;
  }
  if (m_pDragGroupColumn) {
    EndGroupByDrag(nFlags, ptClick);
    return;
  }
  CXTPReportColumn* pressed = m_pDragColumn;
  BOOL dragged = m_bDragHeader;
  m_pDragColumn = nullptr;
  m_bDragHeader = FALSE;
  m_nGroupByDropIndex = -1;
  control->SetDropMarker(-1);
  if (dragged && pressed && pressed->IsGroupable() && control->IsGroupByVisible() &&
      control->GetGroupByRect().PtInRect(ptClick)) {
    // Dropped into the group-by box: the rows are grouped by the column there.
    CXTPReportColumnOrder* groups = m_pColumns->GetGroupsOrder();
    int index = FindGroupByDropIndex(ptClick);
    int from = groups->IndexOf(pressed);
    if (from >= 0) {
      // The index was counted with the column still present. Moving A behind C in A, B, C gives
      // index 3 and from 0; after the removal it must be 2, for B, C, A.
      if (index > from) index--;
      groups->RemoveAt(from);
    }
    groups->InsertAt(index, pressed);
    control->Populate();
    return;
  }
  if (dragged && pressed && control->IsGroupByVisible() && control->GetGroupByRect().PtInRect(ptClick)) {
    control->RedrawControl();  // a column that may not group: dropped on the box it stays
    return;
  }
  if (dragged && pressed && IsOverSubList(ptClick)) {
    // Dropped on the column list: the column is hidden (kept when it is the last one).
    if (m_bAllowColumnRemove && m_pColumns->GetVisibleColumnsCount() > 1) {
      pressed->SetVisible(FALSE);
      m_pSubList->UpdateList();
      control->RedrawControl();
      control->SendMessageToParent(nullptr, nullptr, pressed, XTP_NM_REPORT_COLUMNORDERCHANGED, nullptr);
    } else {
      control->RedrawControl();
    }
    return;
  }
  if (dragged && pressed) {
    if (!m_bAllowColumnReorder) {
      control->RedrawControl();
      return;
    }
    int index = FindDropIndex(ptClick.x);
    int from = m_pColumns->IndexOf(pressed);
    // Same correction as for groups. A column at 1 dropped at index 1 or 2 stays where it is,
    // while index 3 moves it to 2.
    int to = index > from ? index - 1 : index;
    if (to != from) {
      // The first argument is a position in the list, but the second is the column's item index,
      // not from.
      m_pColumns->ChangeColumnOrder(to, pressed->GetItemIndex());
      control->AdjustLayout();
      control->SendMessageToParent(nullptr, nullptr, pressed, XTP_NM_REPORT_COLUMNORDERCHANGED, nullptr);
    }
    control->RedrawControl();
    return;
  }
  CXTPReportColumn* c = HitTest(ptClick);
  // The release must be on the pressed column. A press that began elsewhere leaves pressed null
  // and ends here too.
  if (!c || c != pressed) return;
  if (c->IsSortable() && m_bAllowColumnSort) {
    // A click on the leading sort column turns its direction; on another column
    // that column becomes the sort (with Ctrl it is added to the sort).
    CXTPReportColumnOrder* order = m_bShowItemsInGroups ? m_pColumns->GetGroupsOrder() : m_pColumns->GetSortOrder();
    // With A, B as the order, a plain click on B clears it and leaves B alone, Ctrl on B turns B's
    // direction in place, and Ctrl on C appends C.
    if (order->IndexOf(c) >= 0 && (order->GetAt(0) == c || (nFlags & MK_CONTROL))) {
      c->SetSortIncreasing(!c->IsSortedIncreasing());
    } else {
      if (!(nFlags & MK_CONTROL)) order->Clear();
      order->Add(c, TRUE);
    }
    control->Populate();
    // The parent may destroy the window while handling this, so the window is tested again before
    // the click is sent.
    control->SendMessageToParent(nullptr, nullptr, c, XTP_NM_REPORT_SORTORDERCHANGED, nullptr);
  }
  // Then the click itself, as a click without a row at the point in the header.
  if (::IsWindow(control->GetSafeHwnd())) control->SendMessageToParent(nullptr, nullptr, c, NM_CLICK, &ptClick);
}

// Finishes a press on a group cell: a click turns the sort direction, a drop inside the box moves
// the group, and a drop outside removes it.
void CXTPReportHeader::EndGroupByDrag(UINT, CPoint ptClick) {
  CXTPReportControl* control = m_pControl;
  CXTPReportColumn* c = m_pDragGroupColumn;
  BOOL dragged = m_bDragHeader;
  m_pDragGroupColumn = nullptr;
  m_bDragHeader = FALSE;
  m_nGroupByDropIndex = -1;
  CXTPReportColumnOrder* groups = m_pColumns->GetGroupsOrder();
  int from = groups->IndexOf(c);
  // The column may have left the grouping since the press; then only the marker is wiped.
  if (from < 0) {
    control->RedrawControl();
    return;
  }
  if (!dragged) {
    // A click turns the group's direction, as a click on a header cell does.
    if (!c->IsSortable() || !m_bAllowColumnSort || HitTestGroupBy(ptClick) != from) return;
    c->SetSortIncreasing(!c->IsSortedIncreasing());
    control->Populate();
    control->SendMessageToParent(nullptr, nullptr, c, XTP_NM_REPORT_SORTORDERCHANGED, nullptr);
    return;
  }
  if (control->GetGroupByRect().PtInRect(ptClick)) {
    int index = FindGroupByDropIndex(ptClick);
    // Dropping a group on either side of itself comes out as its old index, so the rows are not
    // populated again.
    if (index > from) index--;
    if (index == from) {
      control->RedrawControl();
      return;
    }
    groups->RemoveAt(from);
    groups->InsertAt(index, c);
  } else {
    // Dragged out of the box: no longer grouped by it.
    groups->RemoveAt(from);
  }
  control->Populate();
}

void CXTPReportHeader::OnLButtonDblClk(CPoint) {}
