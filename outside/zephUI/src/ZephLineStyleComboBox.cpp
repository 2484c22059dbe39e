/*
 * Owner-drawn combo box that shows each pen style as a sample line. The row index is itself the
 * pen style, so rows must stay in the order in which FillStyles adds them.
 */
#include "ZephLineStyleComboBox.h"

#include <algorithm>

int CZephLineStyleComboBox::FillStyles() {
  // Filling only an empty list makes repeated calls harmless.
  if (GetCount() == 0)
    for (int i = 0; i < kStyles; i++) {
      const char text[2] = {static_cast<char>('0' + i), 0};
      AddString(text);
    }
  return GetCount();
}

void CZephLineStyleComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  lpMeasureItemStruct->itemHeight = std::max<UINT>(lpMeasureItemStruct->itemHeight, 12);
}

void CZephLineStyleComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // An itemID of -1 means there is no item to draw, as in an empty box.
  if (!lpDrawItemStruct || lpDrawItemStruct->itemID == static_cast<UINT>(-1)) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const CRect rc(lpDrawItemStruct->rcItem);
  const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  pDC->FillSolidRect(&rc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int nStyle = std::clamp(static_cast<int>(lpDrawItemStruct->itemID), 0, kStyles - 1);
  // The pen stays 1 wide because GDI draws wider pens of the dashed styles solid.
  CPen pen(nStyle, 1, ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  CPen* pOld = pDC->SelectObject(&pen);
  const int y = rc.top + rc.Height() / 2;
  pDC->MoveTo(rc.left + 4, y);
  pDC->LineTo(rc.right - 4, y);
  pDC->SelectObject(pOld);
}
