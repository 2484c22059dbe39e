/*
 * Sizes, draws and scrolls a report list, and walks its top-level entries. A fit measures the
 * visible columns, passes plain numbers to a width calculation that touches no window, and writes
 * the results back to the columns. Scroll keys are turned into scroll messages, so keys and the
 * window's own vertical bar share one handler, which also tells the parent. The walker at the end
 * steps over rows while the control has some and over records otherwise.
 */
#include "AuthMatchReportCtrl.h"

#include <OrderUtil.h>
#include <ZephtReportCtrl.h>

#include <algorithm>

#include "ReportMessages.h"

// The first three vectors run in parallel, one entry per column, while cols pairs an item index
// with a minimum width in the order in which columns give way. A surplus goes to the auto-sized
// columns, and only with bFill.
std::vector<int> FitReportWidths(const std::vector<int>& widths, const std::vector<bool>& autoSized,
                                 const std::vector<int>& itemIndexes, int nClientWidth, BOOL bFill,
                                 const std::vector<std::pair<int, int>>& cols, BOOL bEx) {
  std::vector<int> out = widths;
  int total = 0, autoCount = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    total += widths[i];
    if (autoSized[i]) ++autoCount;
  }
  auto find = [&](int nItemIndex) -> int {
    for (size_t i = 0; i < itemIndexes.size(); ++i)
      if (itemIndexes[i] == nItemIndex) return int(i);
    return -1;
  };
  const int extra = nClientWidth - total;
  // Widths 100, 80 and 60 in a client of 200 overflow by 40. If cols lists the first with minimum
  // 80 and the second with minimum 30, bEx cuts the first to 80, carries -20 on and cuts the
  // second to 60, which totals 200. Without bEx the first entry alone is tried. An exact fit comes
  // here too, so a listed column below its minimum is still raised to it.
  if (extra <= 0) {
    int overflow = extra;
    for (const auto& [index, minimum] : cols) {
      const int k = find(index);
      if (k < 0) {
        if (!bEx) break;
        continue;
      }
      const int sum = out[size_t(k)] + overflow;
      out[size_t(k)] = std::max(minimum, sum);
      if (!bEx) break;
      overflow = sum - minimum;
      if (overflow >= 0) break;
    }
  } else if (bFill && autoCount > 0) {
    // The remainder is dealt out one pixel at a time from the left: 10 spare pixels over three
    // auto columns add 4, 3 and 3.
    int rest = extra % autoCount;
    const int each = extra / autoCount;
    for (size_t i = 0; i < out.size(); ++i) {
      if (!autoSized[i]) continue;
      out[i] += each + (rest > 0 ? 1 : 0);
      if (rest > 0) --rest;
    }
  }
  return out;
}

IMPLEMENT_DYNCREATE(CAuthMatchReportCtrl, CXTPReportControl)

BEGIN_MESSAGE_MAP(CAuthMatchReportCtrl, CXTPReportControl)
  ON_WM_KEYDOWN()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CAuthMatchReportCtrl::OnDraw(CDC* pDC) {
  if (GetExStyle() & WS_EX_RTLREADING) pDC->SetTextAlign(TA_RTLREADING);
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetPaintManager()->GetControlBackColor(this));
  if (auto* header = dynamic_cast<CCustomReportHeader*>(GetReportHeader())) {
    if (m_bHeaderVisible && !m_rcHeaderArea.IsRectEmpty()) {
      // The rectangle is already shifted by the horizontal scroll, so Draw gets offset 0; passing
      // m_nLeftOffset as well would shift the header twice.
      CRect rcHeader(m_rcHeaderArea.left - m_nLeftOffset, m_rcHeaderArea.top,
                     m_rcHeaderArea.left - m_nLeftOffset + header->GetWidth(), m_rcHeaderArea.bottom);
      header->Draw(pDC, rcHeader, 0);
    }
    if (m_bGroupByEnabled) header->DrawGroupByControl(pDC, m_rcGroupByArea);
  } else if (m_bHeaderVisible && !m_rcHeaderArea.IsRectEmpty()) {
    GetReportHeader()->Draw(pDC, m_rcHeaderArea, m_nLeftOffset);
  }
  DrawRows(pDC, m_rcReportArea);
  if (m_rcFooterArea.Height() > 0 && m_bFooterVisible) DrawFooter(pDC, m_rcFooterArea, m_nLeftOffset);
  if (m_nDropPos != -1) DrawDropMarker(pDC);
  SetChanged(FALSE);
}

CXTPReportRow* CAuthMatchReportCtrl::CreateRow() { return new CZephtReportRow; }

// Works out the width each visible column wants from its caption, icon, sort triangle and widest
// cell text. Every record is visited for every column, so the cost grows with both.
std::vector<CAuthMatchReportCtrl::Measured> CAuthMatchReportCtrl::MeasureColumns() {
  std::vector<Measured> out;
  if (!m_hWnd) return out;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(GetPaintManager()->GetCaptionFont());
  CArray<CXTPReportColumn*, CXTPReportColumn*> columns;
  GetColumns()->GetVisibleColumns(columns);
  for (INT_PTR c = 0; c < columns.GetSize(); ++c) {
    CXTPReportColumn* column = columns[c];
    int width = column->GetCaptionWidth(&dc);
    if (column->GetIconID() != XTP_REPORT_NOICON) {
      const int w = GetPaintManager()->DrawBitmap(NULL, this, CRect(), column->GetIconID());
      if (w > 0) width += w + 2;
    }
    if (column->HasSortTriangle()) width += 27;
    CXTPReportRecords* records = GetRecords();
    for (int r = 0; r < records->GetCount(); ++r) {
      CXTPReportRecordItem* item = records->GetAt(r)->GetItem(column);
      if (!item) continue;
      const CString caption = item->GetCaption(column);
      if (caption.IsEmpty()) continue;
      // The text is measured after number conversion, since the converted form can differ in
      // length from the raw caption.
      const CString text = COrderUtil::ConvertNumber((LPCSTR)caption, -1);
      width = std::max(width, int(dc.GetTextExtent(text).cx));
    }
    // A fixed column never measures below its present width. An auto column may shrink to its
    // content, and falls back to the present width only when nothing was measured.
    if (!column->IsAutoSize() || width == 0) width = std::max(width, column->GetWidth());
    if (column->IsAutoSize()) width += 6;
    out.push_back({column, width, column->IsAutoSize()});
  }
  dc.SelectObject(pOld);
  return out;
}

void CAuthMatchReportCtrl::Fit(BOOL bFill, const std::vector<std::pair<int, int>>& cols, BOOL bEx, int nPass) {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const std::vector<Measured> measured = MeasureColumns();
  std::vector<int> widths, indexes;
  std::vector<bool> autos;
  for (const Measured& m : measured) {
    widths.push_back(m.nWidth);
    autos.push_back(m.bAuto != FALSE);
    indexes.push_back(m.pColumn->GetItemIndex());
  }
  const std::vector<int> fitted = FitReportWidths(widths, autos, indexes, rc.Width(), bFill, cols, bEx);
  // The measured widths are summed, not the fitted ones: a filled fit takes up the whole client
  // width and would leave no spare room for the scroll bar test below.
  int total = 0;
  for (int w : widths) total += w;
  BeginUpdate();
  for (size_t i = 0; i < measured.size(); ++i)
    if (measured[i].bAuto || fitted[i] != widths[i]) measured[i].pColumn->SetWidth(fitted[i]);
  // Room to spare for a vertical bar: neither bar is needed.
  if (HasVScroll() && HasHScroll() && rc.Width() - total >= ::GetSystemMetrics(SM_CXVSCROLL)) {
    ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
    ModifyStyle(WS_VSCROLL | WS_HSCROLL, 0);
  }
  EndUpdate();
  // Setting widths can change the report area, so one more fit is made if the header does not
  // match it. Passing 1 keeps this from recursing again.
  if (nPass == 0 && GetReportHeader() && GetReportHeader()->GetWidth() != m_rcReportArea.Width())
    Fit(bFill, cols, bEx, 1);
}

void CAuthMatchReportCtrl::FitColumns(BOOL bFill, std::pair<int, int> col) { Fit(bFill, {col}, FALSE, 0); }

void CAuthMatchReportCtrl::FitColumnsEx(BOOL bFill, const std::vector<std::pair<int, int>>& cols) {
  Fit(bFill, cols, TRUE, 0);
}

void CAuthMatchReportCtrl::ClearAll() {
  ResetContent(FALSE);
  GetColumns()->Clear();
  // A zeroed SCROLLINFO with SIF_ALL resets range, page and position, so OnVScroll does not read
  // the old list's page size.
  if (m_hWnd) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, FALSE);
  }
}

void CAuthMatchReportCtrl::NotifyScrolled() {
  if (CWnd* pParent = GetParent()) {
    pParent->Invalidate(FALSE);
    pParent->PostMessage(WM_REPORT_SCROLLED, 0, 0);
  }
}

void CAuthMatchReportCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The messages carry no scroll bar handle, so OnVScroll takes its own path, with the same limits
  // and parent notice as the bar.
  switch (nChar) {
    case VK_PRIOR: SendMessage(WM_VSCROLL, SB_PAGEUP); return;
    case VK_NEXT: SendMessage(WM_VSCROLL, SB_PAGEDOWN); return;
    case VK_END: SendMessage(WM_VSCROLL, SB_BOTTOM); return;
    case VK_HOME: SendMessage(WM_VSCROLL, SB_TOP); return;
    case VK_UP: SendMessage(WM_VSCROLL, SB_LINEUP); return;
    case VK_DOWN: SendMessage(WM_VSCROLL, SB_LINEDOWN); return;
    case VK_LEFT: SendMessage(WM_HSCROLL, SB_LINELEFT); return;
    case VK_RIGHT: SendMessage(WM_HSCROLL, SB_LINERIGHT); return;
    default: break;
  }
  // Other keys: the window's default, not the toolkit's focus moves.
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CAuthMatchReportCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar) {
    CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  // This fails when the window has no vertical scroll information, and the scroll request is then
  // dropped.
  if (!::GetScrollInfo(m_hWnd, SB_VERT, &si)) return;
  const int page = std::max(1, int(si.nPage));
  // The highest top row that still fills the page, counted back from the last row: with 100 rows
  // of which 20 fit, it is 80. A list shorter than the page gives 0.
  const int limit = std::max(0, GetRows()->GetCount() - GetReportAreaRows(GetRows()->GetCount() - 1, FALSE));
  const int top = GetTopRowIndex();
  int next = top;
  switch (nSBCode) {
    case SB_LINEUP: next = std::max(0, top - 1); break;
    case SB_LINEDOWN: next = std::min(limit, top + 1); break;
    case SB_PAGEUP: next = std::max(0, top - page); break;
    case SB_PAGEDOWN: next = std::min(limit, top + page); break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = limit; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = int(nPos); break;
    // Other codes, such as SB_ENDSCROLL, move nothing and send the parent no notice.
    default: return;
  }
  SetTopRow(next);
  NotifyScrolled();
}

BOOL CAuthMatchReportCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  const BOOL b = CXTPReportControl::OnMouseWheel(nFlags, zDelta, pt);
  NotifyScrolled();
  return b;
}

void CAuthMatchReportCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  CXTPReportControl::OnLButtonUp(nFlags, point);
  auto* header = dynamic_cast<CCustomReportHeader*>(GetReportHeader());
  // A release in the header area but not on a column sends no notice.
  if (header && m_rcHeaderArea.PtInRect(point) && header->HitTest(point)) {
    NMHDR hdr{};
    SendNotifyMessage(REPORT_NM_HEADER_CLICK, &hdr);
  }
}

// ---- the record walker

namespace {

CXTPReportRow* TopOf(CXTPReportRow* pRow) {
  while (pRow && pRow->GetParentRow()) pRow = pRow->GetParentRow();
  return pRow;
}

}  // namespace

BOOL CReportRecordIterator::HasRows() const { return m_pRows && m_pRows->GetCount() > 0; }

CReportRecordIterator CReportRecordIterator::Begin(CXTPReportControl* pControl) {
  CReportRecordIterator it = End(pControl);
  if (it.HasRows())
    it.m_pRow = TopOf(it.m_pRows->GetAt(0));
  else if (it.m_pRecords && it.m_pRecords->GetCount() > 0)
    it.m_nRecord = 0;
  return it;
}

CReportRecordIterator CReportRecordIterator::End(CXTPReportControl* pControl) {
  CReportRecordIterator it;
  if (pControl) {
    it.m_pRows = pControl->GetRows();
    it.m_pRecords = pControl->GetRecords();
  }
  return it;
}

// Rows or records are chosen afresh on each call, so the control must not gain its first row or
// lose its last during a walk.
BOOL CReportRecordIterator::IsValid() const {
  if (HasRows()) return m_pRow != nullptr;
  return m_pRecords && m_nRecord >= 0 && m_nRecord < m_pRecords->GetCount();
}

void CReportRecordIterator::Next() {
  if (!HasRows()) {
    if (IsValid()) ++m_nRecord;
    return;
  }
  const int at = IndexOfCurrent(m_pRow);
  CXTPReportRow* current = m_pRow;
  m_pRow = nullptr;
  if (at < 0) return;
  for (int i = at + 1; i < m_pRows->GetCount(); ++i) {
    CXTPReportRow* top = TopOf(m_pRows->GetAt(i));
    // Child rows lead back to the same top row and are skipped. If row 0 has children 1 and 2, the
    // step from 0 lands on 3. Rows are compared by index, not by pointer.
    if (top && top->GetIndex() != current->GetIndex()) {
      m_pRow = top;
      return;
    }
  }
}

CXTPReportRecord* CReportRecordIterator::GetRecord() const {
  if (HasRows()) return m_pRow ? m_pRow->GetRecord() : nullptr;
  return IsValid() ? m_pRecords->GetAt(m_nRecord) : nullptr;
}

int CReportRecordIterator::IndexOfCurrent(CXTPReportRow* pRow) const {
  if (!pRow || !m_pRows) return -1;
  for (int i = 0; i < m_pRows->GetCount(); ++i)
    if (m_pRows->GetAt(i)->GetIndex() == pRow->GetIndex()) return i;
  return -1;
}
