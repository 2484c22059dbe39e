#include "HKBoxCells.h"

#include "FlatScrollbar.h"

void DrawHKCellText(CDC* pDC, const CString& strText, const CRect& rc, COLORREF clrText, COLORREF clrFill, int nAlign) {
  if (!pDC) return;
  pDC->SetTextColor(clrText);
  if (clrFill != kHKNoFill) pDC->FillSolidRect(rc, clrFill);
  const UINT align = nAlign == 1 ? DT_CENTER : nAlign == 2 ? DT_RIGHT : DT_LEFT;
  CRect r = rc;
  pDC->DrawText(strText, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | align);
}

void SetHKScrollInfo(CFlatScrollbar& bar, int nMin, int nMax, int nPos, int nPage) {
  if (!bar.GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_DISABLENOSCROLL;
  if (nMin != -1 && nMax != -1) {
    si.fMask |= SIF_RANGE;
    si.nMin = nMin;
    si.nMax = nMax;
  }
  if (nPos != -1) {
    si.fMask |= SIF_POS;
    si.nPos = nPos;
  }
  if (nPage != 0 && nPage != -1) {
    si.fMask |= SIF_PAGE;
    si.nPage = static_cast<UINT>(nPage);
  }
  bar.SetScrollInfo(&si, TRUE);
}
