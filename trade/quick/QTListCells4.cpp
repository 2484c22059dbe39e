#include "QTListCells4.h"

#include <XTPDrawHelpers.h>
#include <XTPReportColumn.h>
#include <XTPReportControl.h>
#include <XTPReportRecord.h>
#include <XTPReportRow.h>

#include <cstdlib>
#include <cstring>

#include "TradeColors.h"

IMPLEMENT_DYNCREATE(CCustomRecordItem4, CXTPReportRecordItem)
IMPLEMENT_DYNCREATE(CCustomButton4, CXTButton)
IMPLEMENT_DYNCREATE(CQTPaintMgr4, CXTPReportPaintManager)

CCustomRecordItem4::CCustomRecordItem4(LPCSTR szText) : m_strText(szText ? szText : "") {}

COLORREF CCustomRecordItem4::ChoiceColor(int nIndex) {
  switch (nIndex) {
    case 0:
      return GetColor(25);
    case 1:
      return GetColor(26);
    case 2:
      return GetColor(48);
    default:
      return CLR_DEFAULT;
  }
}

int CCustomRecordItem4::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  m_rcCell = pDrawArgs->rcItem;
  CXTPReportPaintManager* paint = pDrawArgs->pControl->GetPaintManager();
  if (!m_bPlain) {
    CXTPDrawHelpers::GradientFill(pDC, &m_rcCell, RGB(221, 236, 254), RGB(129, 169, 226), FALSE);
    // The lists' own column style, set again in case the grid lost it.
    if (paint) paint->SetColumnStyle(3);
  }

  XTP_REPORTRECORDITEM_METRICS m;
  XTP_REPORTRECORDITEM_METRICS* metrics = &m;
  metrics->strText = GetCaption(pDrawArgs->pColumn);
  pDrawArgs->pRow->GetItemMetrics(pDrawArgs, metrics);
  CFont* cellFont = metrics->pFont ? metrics->pFont : (paint ? paint->GetTextFont() : nullptr);
  CFont* oldFont = cellFont ? pDC->SelectObject(cellFont) : nullptr;
  const COLORREF oldColor = pDC->GetTextColor();

  CFont madeFont;
  if ((m_bFontStep || m_bColorText) && cellFont) {
    LOGFONTA cell = {};
    cellFont->GetLogFont(&cell);
    LOGFONTA lf = {};
    lf.lfHeight = DrawnFontHeight(cell.lfHeight);
    lf.lfWidth = cell.lfWidth;
    lf.lfWeight = cell.lfWeight;
    std::memcpy(lf.lfFaceName, cell.lfFaceName, sizeof(lf.lfFaceName));
    if (m_bColorText) {
      const COLORREF clr = ChoiceColor(m_nColorIndex);
      if (clr != CLR_DEFAULT) pDC->SetTextColor(clr);
    }
    if (madeFont.CreateFontIndirect(&lf)) pDC->SelectObject(&madeFont);
  }

  CSize extent(0, 0);
  ::GetTextExtentPoint32A(pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC, m_strText, m_strText.GetLength(), &extent);
  CRect rcText = m_rcCell;
  if (rcText.Height() > extent.cy) rcText.top += (rcText.Height() - extent.cy) / 2;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(m_strText, &rcText, DT_CENTER | DT_VCENTER);
  pDC->SetBkMode(oldMode);

  if (oldFont) pDC->SelectObject(oldFont);
  pDC->SetTextColor(oldColor);
  return extent.cx;
}

CCustomButton4::CCustomButton4() { SetTheme(&m_ownTheme); }

void CCustomButton4::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CXTButtonTheme* theme = GetTheme();
  if (!theme) {
    SetTheme(&m_ownTheme);
    theme = &m_ownTheme;
  }
  const COLORREF before = theme->GetTextColor();
  theme->SetTextColor(m_clrText.IsCustomValue() ? m_clrText.GetValue() : m_clrText.GetStandardColor());
  CXTButton::DrawItem(lpDIS);
  // A theme shared with other buttons gets its own caption colour back.
  theme->SetTextColor(before);
}

int CQTPaintMgr4::GetRowHeight(CDC* pDC, CXTPReportRow* pRow) {
  if (!pRow || pRow->IsGroupRow()) return CXTPReportPaintManager::GetRowHeight(pDC, pRow);
  CXTPReportControl* control = pRow->GetControl();
  CXTPReportRecord* record = pRow->GetRecord();
  LONG height = 0;
  if (control && record) {
    CXTPReportColumns* columns = control->GetColumns();
    for (int i = 0; i < columns->GetCount(); i++) {
      CXTPReportColumn* column = columns->GetAt(i);
      if (!column || !column->IsVisible()) continue;
      CXTPReportRecordItem* item = record->GetItem(column);
      CFont* font = item ? item->GetFont() : nullptr;
      if (!font || !font->GetSafeHandle()) continue;
      LOGFONTA lf = {};
      font->GetLogFont(&lf);
      // A stepped cell's larger font needs the taller row.
      if (auto* custom = dynamic_cast<CCustomRecordItem4*>(item)) lf.lfHeight = custom->DrawnFontHeight(lf.lfHeight);
      if (std::labs(lf.lfHeight) > std::labs(height)) height = lf.lfHeight;
    }
  }
  return (int)std::labs(height) + 5 + (GetGridStyle(FALSE) != xtpReportGridNoLines ? 1 : 0);
}
