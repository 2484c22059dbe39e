/*
 * Draws the report grids' headers and row backgrounds, and gives their text cells a colour, a sort
 * number and a click action. The painter takes a row's colour from the selection first and from
 * the alternating pair otherwise, so RowColorOf is the single place that settles an unchosen row's
 * background. A cell keeps one text colour per colour set. Switching its colour index changes
 * which entry SetColor writes and GetItemMetrics hands to the painter. The cell's tooltip doubles
 * as its link, which OnClick passes up to the report view.
 */
#include "PeloReportPaintManager.h"

#include <XTPDrawHelpers.h>

#include <algorithm>

#include "ReportMessages.h"

IMPLEMENT_DYNCREATE(CPeloReportPaintManager, CZephtRepPaintMgr)

CPeloReportPaintManager::CPeloReportPaintManager() {
  SetHeaderGradient(RGB(241, 242, 242), RGB(244, 247, 222));
  SetHeaderDragGradient(RGB(255, 204, 0), RGB(244, 255, 255));
  SetHeaderLineColor(0);
  SetHeaderDividerColor(m_clrControlDark);
}

// Handing back the old pair lets a caller put it back later. Nothing is repainted here, so new
// colours show at the next drawing.
std::pair<COLORREF, COLORREF> CPeloReportPaintManager::SetRowColors(COLORREF clrEven, COLORREF clrOdd) {
  const std::pair<COLORREF, COLORREF> old{m_clrEvenRow, m_clrOddRow};
  m_clrEvenRow = clrEven;
  m_clrOddRow = clrOdd;
  return old;
}

// Index 4 takes the even colour and index 5 the odd one; a negative index, a row without a
// position, takes the control's background. The marker -1 has its top byte set, so it cannot
// collide with a colour made by RGB, white included.
COLORREF CPeloReportPaintManager::RowColorOf(int nIndex) const {
  if (nIndex < 0) return m_clrControlBack;
  const COLORREF clr = nIndex % 2 == 0 ? m_clrEvenRow : m_clrOddRow;
  return clr == COLORREF(-1) ? m_clrControlBack.GetStandardColor() : clr;
}

void CPeloReportPaintManager::FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow) {
  if (!pDC || !pRow) return;
  COLORREF back = 0;
  if (!GetChosenRowColors(pRow, &back, nullptr)) back = RowColorOf(pRow->GetIndex());
  pDC->FillSolidRect(&rcRow, back);
}

// Works from the back to the front: gradient, divider, icon, caption, triangle. The caption font
// must be selected before the text is measured, because the alignment and the triangle's place
// both rest on that width.
void CPeloReportPaintManager::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                                         BOOL bDrawExternal) {
  if (!pDC || !pColumn) return;
  CXTPDrawHelpers::GradientFill(pDC, &rcColumn, GetHeaderGradientTop(), GetHeaderGradientBottom(), FALSE);
  // The divider: one pixel wide at the right, from one below the top to four above the bottom.
  pDC->FillSolidRect(rcColumn.right - 1, rcColumn.top + 1, 1, std::max(0, int(rcColumn.bottom - rcColumn.top - 3)),
                     GetHeaderDividerColor());
  CRect rcText(rcColumn.left + pColumn->GetIndent(), rcColumn.top, rcColumn.right, rcColumn.bottom);
  const BOOL bTriangle = pColumn->HasSortTriangle() && !pDC->IsPrinting();
  CFont* pOld = pDC->SelectObject(&m_fontCaption);
  const CString caption = pColumn->GetCaption();
  const int nTextWidth = pDC->GetTextExtent(caption).cx;
  const int nAlign = pColumn->GetHeaderAlignment();
  if (nAlign & (DT_CENTER | DT_RIGHT)) {
    // The 6 pays for the 3 pixels taken off each side later, and the 27 for the sort triangle and
    // its gaps. A 40 pixel caption with a triangle needs 73; right-aligned, it starts 73 pixels
    // before the column's right edge.
    int content = nTextWidth + 6 + (bTriangle ? 27 : 0);
    if (pColumn->GetIconID() != XTP_REPORT_NOICON) {
      // This pass has no DC and only yields the icon's width; the icon is drawn once the start of
      // the content is settled.
      const int w = DrawBitmap(NULL, pColumn->GetControl(), rcText, pColumn->GetIconID());
      if (w > 0) content += w + 2;
    }
    // Content that does not fit keeps the left edge, so the caption's beginning stays visible and
    // its end gets the ellipsis.
    if (content < rcText.Width()) {
      if (nAlign & DT_RIGHT)
        rcText.left = rcText.right - content;
      else
        rcText.left = (rcText.right + rcText.left - content) / 2;
    }
  }
  if (pColumn->GetIconID() != XTP_REPORT_NOICON) {
    const int w = DrawBitmap(pDC, pColumn->GetControl(), rcText, pColumn->GetIconID());
    if (w > 0) rcText.left += w + 2;
  }
  pDC->SetBkMode(TRANSPARENT);
  rcText.DeflateRect(3, 0);
  // The caption gives way to the triangle: with 60 pixels left, a 50 pixel caption is cut to 33.
  // The floor of -5 still leaves a caption box 3 pixels wide in a very narrow column.
  int drawn = std::min(nTextWidth, std::max(-5, rcText.Width() - 27));
  if (!caption.IsEmpty() && !rcText.IsRectEmpty()) {
    CRect rcCaption = rcText;
    if (bTriangle) rcCaption.right = std::min(rcCaption.right, LONG(rcCaption.left + drawn + 8));
    pDC->SetTextColor(m_clrCaptionText);
    pDC->DrawText(caption, &rcCaption, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
  }
  if (bTriangle) {
    CRect rcTriangle(rcText.left + drawn + 10, rcText.top, rcText.left + drawn + 10 + m_nTriangleWidth, rcText.bottom);
    // A triangle that would cross the column's right edge is left out, so it cannot paint over the
    // neighbour.
    if (rcTriangle.right <= rcColumn.right) DrawTriangle(pDC, rcTriangle, pColumn->IsSortedDecreasing());
  }
  pDC->SelectObject(pOld);
}

// ---- the text cell

IMPLEMENT_DYNAMIC(CAuthMatchReportRecordItemText, CXTPReportRecordItemText)

CAuthMatchReportRecordItemText::CAuthMatchReportRecordItemText(LPCSTR lpszText, double dValue)
    : CXTPReportRecordItemText(lpszText), m_dValue(dValue) {}

void CAuthMatchReportRecordItemText::SetColor(COLORREF clr) {
  // With index 3 and two entries the list grows to four, and entry 2 stays 0 (black) until it is
  // set.
  if (m_colors.size() < size_t(m_nColorIndex) + 1) m_colors.resize(size_t(m_nColorIndex) + 1, 0);
  m_colors[size_t(m_nColorIndex)] = clr;
}

COLORREF CAuthMatchReportRecordItemText::GetColor() const {
  return size_t(m_nColorIndex) < m_colors.size() ? m_colors[size_t(m_nColorIndex)] : 0;
}

CString CAuthMatchReportRecordItemText::GetSymbolLink() const {
  const CString tip = GetTooltip();
  return tip.Find('.') >= 0 ? tip : CString();
}

int CAuthMatchReportRecordItemText::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  auto* other = dynamic_cast<CAuthMatchReportRecordItemText*>(pItem);
  // An item of another class has no number to compare, so the toolkit's own comparison decides.
  if (!other) return CXTPReportRecordItemText::Compare(pColumn, pItem);
  return m_dValue < other->m_dValue ? -1 : m_dValue > other->m_dValue ? 1 : 0;
}

BOOL CAuthMatchReportRecordItemText::GetSortKey(CXTPReportColumn*, XTP_REPORTRECORDITEM_SORTKEY* pKey) {
  // Hands over the same number Compare uses; both must change together or the two ways of sorting
  // would disagree.
  return XTPSortKeyOfClass(this, m_dValue, nullptr, pKey);
}

void CAuthMatchReportRecordItemText::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                    XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  // The base goes first, so that the cell's own colour is the one that stands.
  CXTPReportRecordItemText::GetItemMetrics(pDrawArgs, pMetrics);
  if (pMetrics) pMetrics->clrForeground = GetColor();
}

void CAuthMatchReportRecordItemText::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  const CString symbol = GetSymbolLink();
  CWnd* pControl = pClickArgs ? pClickArgs->pControl : nullptr;
  // The control sits in the report window, whose parent is the report view.
  CWnd* pWindow = pControl ? pControl->GetParent() : nullptr;
  CWnd* pView = pWindow ? pWindow->GetParent() : nullptr;
  if (!symbol.IsEmpty() && pView && pView->GetSafeHwnd()) {
    // The symbol's buffer lives only in this method. SendMessage returns after the view has
    // handled it; a posted message would carry a dangling pointer.
    pView->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>((LPCSTR)symbol), 0);
    return;
  }
  CXTPReportRecordItemText::OnClick(pClickArgs);
}
