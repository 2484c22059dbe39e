/*
 * Turns quote status codes into a small badge, and answers three related questions: its caption,
 * its tool tip and whether a stock has odd-lot times. Both draw functions empty the caller's badge
 * rectangle, fetch a caption with two colours, and hand these to DrawBadgeCaption, which draws and
 * moves the left edge of the row. The rectangle they report can later be passed to
 * QuoteStateBadgeTip.
 */
#include "StatusBadge.h"

#include <DrawFunc.h>
#include <commctrl.h>
#include <zephStock.h>

#include <cstdlib>
#include <cstring>

#include "AlertColorPair.h"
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

namespace {

// The caption as an icon text in a square as high as the DC's font less 2,
// 4 pixels into rect, centred in its height; rect's left edge moves past it.
void DrawBadgeCaption(CDC* pDC, CRect& rect, const CString& caption, COLORREF clrText, COLORREF clrBox, CRect* pBadge) {
  CFont* pCurrent = pDC->GetCurrentFont();
  LOGFONT lf = {};
  if (!pCurrent || !pCurrent->GetLogFont(&lf)) return;
  // The font height is negative when it counts character height, hence the absolute value. With
  // lfHeight -12 and a rect 20 high, b is 12 and margin 4; the badge is 12 by 12, starts 4 pixels
  // in, and rect.left moves by 20.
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
  // The old font goes back before small is destroyed, because GDI must not delete a font still
  // selected into a DC.
  if (pOld) pDC->SelectObject(pOld);
}

}  // namespace

void DrawStatusBadge(CDC* pDC, CRect& rect, CStockKey* pKey, CColorScheme* pScheme, CRect* pBadge) {
  if (pBadge) pBadge->SetRectEmpty();
  if (!pDC || !pKey || !pScheme) return;
  CString caption;
  COLORREF clrText = 0, clrBox = 0;
  if (!GetActColorPair(pKey->GetField(kFieldStatusCode), pKey->GetField(kFieldStatusCode2), caption, clrText, clrBox,
                       pScheme) ||
      caption.IsEmpty())
    return;
  DrawBadgeCaption(pDC, rect, caption, clrText, clrBox, pBadge);
}

void DrawQuoteStateBadge(CDC* pDC, CRect& rect, CStockKey* pKey, CColorScheme* pScheme, CRect* pBadge) {
  if (pBadge) pBadge->SetRectEmpty();
  if (!pDC || !pKey || !pScheme) return;
  CString caption;
  COLORREF clrText = 0, clrBox = 0;
  const int n5 = pKey->GetField(5), n12 = pKey->GetField(12);
  // The alert colours are asked for only when the action look-up fails. An action that succeeds
  // with an empty caption draws nothing.
  if ((!GetActColorPair(n5, n12, caption, clrText, clrBox, pScheme) &&
       !GetAlertColorPair(n5, caption, clrText, clrBox, pScheme)) ||
      caption.IsEmpty())
    return;
  DrawBadgeCaption(pDC, rect, caption, clrText, clrBox, pBadge);
}

INT_PTR QuoteStateBadgeTip(HWND hWnd, const CRect& rcBadge, CStockKey* pKey, tagTOOLINFOA* pTI) {
  CString tip;
  if (!pKey || !pTI || !GetQuoteStatusTip(pKey->GetField(5), pKey->GetField(12), tip) || tip.IsEmpty()) return -1;
  tip = tip.Left(80);
  pTI->hwnd = hWnd;
  pTI->uId = 1;
  pTI->rect = rcBadge;
  pTI->lpszText = static_cast<LPSTR>(malloc(size_t(tip.GetLength()) + 1));
  // The extra byte copies the terminating zero.
  if (pTI->lpszText) memcpy(pTI->lpszText, static_cast<LPCSTR>(tip), size_t(tip.GetLength()) + 1);
  return 1;
}

