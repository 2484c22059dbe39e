#include "DrawFunc.h"

void CDrawFunc::DrawTextICON(CDC* pDC, const RECT& rect, LPCSTR lpszCaption, COLORREF clrText, COLORREF clrBox) {
  if (!pDC || !pDC->GetSafeHdc() || ::IsRectEmpty(&rect)) return;
  HBRUSH hBrush = ::CreateSolidBrush(clrBox);
  if (!hBrush) return;
  ::FillRect(pDC->GetSafeHdc(), &rect, hBrush);
  ::DeleteObject(hBrush);
  if (!lpszCaption || !*lpszCaption) return;
  RECT rc = rect;
  int nOldMode = pDC->SetBkMode(TRANSPARENT);
  COLORREF clrOld = pDC->SetTextColor(clrText);
  pDC->DrawText(lpszCaption, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(clrOld);
  if (nOldMode) pDC->SetBkMode(nOldMode);
}
