#include "StatusBadge.h"

#include <DrawFunc.h>
#include <zephStock.h>

#include <cstdlib>

#include "ColorScheme.h"
#include "QuoteStatusBadge.h"

BOOL GetStatusText(int nCode, int nCode2, CString& strText) { return GetActCaption(nCode, nCode2, strText); }

BOOL GetStatusTextAndColor(int nCode, int nCode2, CString& strText, COLORREF& clr, CColorScheme* pScheme) {
  if (!pScheme) return FALSE;
  return GetActCaptionColor(nCode, nCode2, strText, clr, pScheme);
}

BOOL HasOddLotTradeTime(const CStockAttr* pAttr) {
  if (!pAttr) return FALSE;
  for (int i = 0; i < 4; ++i)
    if (pAttr->GetOddTradeTime(i) > 0) return TRUE;
  return FALSE;
}

void DrawStatusBadge(CDC* pDC, CRect& rect, CStockKey* pKey, CColorScheme* pScheme, CRect* pBadge) {
  if (pBadge) pBadge->SetRectEmpty();
  if (!pDC || !pKey || !pScheme) return;
  CString caption;
  COLORREF clrText = 0, clrBox = 0;
  if (!GetActColorPair(pKey->GetField(kFieldStatusCode), pKey->GetField(kFieldStatusCode2), caption, clrText, clrBox,
                       pScheme) ||
      caption.IsEmpty())
    return;
  CFont* pCurrent = pDC->GetCurrentFont();
  LOGFONT lf = {};
  if (!pCurrent || !pCurrent->GetLogFont(&lf)) return;
  const int b = std::abs(static_cast<int>(lf.lfHeight));
  if (rect.Width() < b + 4) return;
  lf.lfHeight = b - 2;
  CFont small;
  CFont* pOld = small.CreateFontIndirect(&lf) ? pDC->SelectObject(&small) : nullptr;
  const int margin = (rect.Height() - b) / 2;
  CRect badge(rect.left + 4, rect.top + margin, rect.left + 4 + b, rect.top + margin + b);
  CDrawFunc::DrawTextICON(pDC, badge, caption, clrText, clrBox);
  if (pBadge) *pBadge = badge;
  rect.left += b + 8;
  if (pOld) pDC->SelectObject(pOld);
}
