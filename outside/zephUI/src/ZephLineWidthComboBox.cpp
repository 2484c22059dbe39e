/*
 * Owner-drawn combo box that shows each line width as a number followed by a bar of that
 * thickness. The item text carries the width: FillWidths writes it and DrawItem reads it back
 * through WidthOfText.
 */
#include "ZephLineWidthComboBox.h"

#include <algorithm>
#include <cstdlib>

int CZephLineWidthComboBox::FillWidths() {
  if (GetCount() == 0) {
    // Widths start at 1, so row 0 holds "1" and the index is one less than the width. One
    // character per width limits kWidths to 9.
    for (int i = 1; i <= kWidths; i++) {
      char text[4];
      text[0] = static_cast<char>('0' + i);
      text[1] = 0;
      AddString(text);
    }
  }
  return GetCount();
}

// Null or non-numeric text counts as 0 and becomes 1; numbers above kWidths become kWidths.
int CZephLineWidthComboBox::WidthOfText(LPCSTR lpszText) {
  const int n = lpszText ? std::atoi(lpszText) : 0;
  return std::clamp(n, 1, kWidths);
}

void CZephLineWidthComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  // The thickest line and a margin above and below it.
  lpMeasureItemStruct->itemHeight = std::max<UINT>(lpMeasureItemStruct->itemHeight, kWidths + 8);
}

void CZephLineWidthComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct || lpDrawItemStruct->itemID == static_cast<UINT>(-1)) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const CRect rc(lpDrawItemStruct->rcItem);
  const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  const COLORREF back = ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF fore = ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  pDC->FillSolidRect(&rc, back);
  CString text;
  GetLBText(static_cast<int>(lpDrawItemStruct->itemID), text);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(fore);
  CRect rcText = rc;
  rcText.left += 3;
  // The number column is sized by one digit, not by the item's text, so the bars of all rows start
  // at the same x.
  rcText.right = rcText.left + std::max(10, pDC->GetTextExtent("8").cx + 4);
  pDC->DrawText(text, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(nOldMode);
  // The line: nWidth rows of pixels centred in the rest of the item.
  const int nWidth = WidthOfText(text);
  // In an item 20 high, width 4 gives top = rc.top + 8 and fills four rows.
  const int top = rc.top + (rc.Height() - nWidth) / 2;
  const CRect rcLine(rcText.right + 2, top, rc.right - 4, top + nWidth);
  if (rcLine.Width() > 0) pDC->FillSolidRect(&rcLine, fore);
}
