/*
 * Works out the percentages and colours of one symbol's quote and draws the split bar.
 * FormatPercent takes the ask share from field 80 or from the volumes, makes the bid share its
 * complement, and uses the pair for both texts and the bar. The two text colour functions leave
 * the choice to GetFieldColor and fall back on a fixed scheme colour without a key or scheme; a
 * missing scheme gives black.
 */
#include "SymbolQuoteDraw.h"

#include <zephStock.h>

#include <cstdlib>

#include "ColorScheme.h"
#include "QuoteColor.h"

namespace {

// Field 80's ask share in hundredths of a percent; -1 without a number.
int AskShareOfField(CStockKey* pKey) {
  if (!pKey) return -1;
  CString text;
  if (pKey->GetFieldString(80, text) == kStockNoValue) return -1;
  text.Trim();
  text.TrimRight('%');
  if (text.IsEmpty()) return -1;
  char* end = nullptr;
  // The whole text has to be one number from 0 to 100: 45.67 gives 4567, while 12abc gives -1.
  const double d = std::strtod(text, &end);
  if (!end || *end || d < 0 || d > 100) return -1;
  return static_cast<int>(d * 100 + 0.5);
}

COLORREF Scheme(CColorScheme* pScheme, int n) { return pScheme ? pScheme->GetColor(n) : RGB(0, 0, 0); }

}  // namespace

int FormatPercent(CDC* pDC, CColorScheme* pScheme, const RECT& rcBar, CStockKey* pKey, CFontRef*, CString* pLeft,
                  CString* pRight, const CArray<int, int>& volumes) {
  const long long buy = volumes.GetSize() > 0 && volumes[0] > 0 ? volumes[0] : 0;
  const long long sell = volumes.GetSize() > 1 && volumes[1] > 0 ? volumes[1] : 0;
  int ask = -1;  // hundredths of a percent
  if (buy + sell > 0) {
    ask = AskShareOfField(pKey);
    // Rounded to the nearest hundredth: buy 200 and sell 100 give (2000000 + 150) / 300 = 6667, so
    // the texts read 33.33% and 66.67%. The volumes are long long because buy * 10000 can pass the
    // int range.
    if (ask < 0) ask = static_cast<int>((buy * 10000 + (buy + sell) / 2) / (buy + sell));
  }
  const int bid = ask < 0 ? -1 : 10000 - ask;
  CString left = "0.00%", right = "0.00%";
  if (ask >= 0) {
    left.Format("%d.%02d%%", bid / 100, bid % 100);
    right.Format("%d.%02d%%", ask / 100, ask % 100);
  }
  if (pLeft) *pLeft = left;
  if (pRight) *pRight = right;
  if (pDC && rcBar.right > rcBar.left && rcBar.bottom > rcBar.top) {
    CRect rc(rcBar);
    if (bid < 0) {
      pDC->FillSolidRect(rc, Scheme(pScheme, 302));
    } else {
      // Both parts meet at x, so there is no gap: 200 pixels with a bid of 2500 put x 50 from the
      // left.
      const int x = rc.left + static_cast<int>(static_cast<long long>(rc.Width()) * bid / 10000);
      if (x > rc.left) pDC->FillSolidRect(CRect(rc.left, rc.top, x, rc.bottom), Scheme(pScheme, 29));
      if (x < rc.right) pDC->FillSolidRect(CRect(x, rc.top, rc.right, rc.bottom), Scheme(pScheme, 28));
    }
  }
  return bid;
}

COLORREF DrawSymbolQuoteText(CStockKey* pKey, CColorScheme* pScheme) {
  // The field colour rule of 79 reads the change (78, 479 for a trial quote) and the swap.
  if (!pKey || !pScheme) return Scheme(pScheme, 21);
  return GetFieldColor(nullptr, pScheme, pKey, 79, pKey->GetField(79), CString(), FALSE);
}

COLORREF DrawSymbolQuoteLine(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme, CStockKey* pKey, int nField, int nValue,
                             COLORREF* pColor) {
  COLORREF clr = Scheme(pScheme, 27);
  if (pKey && pScheme && nValue != kStockNoValue) {
    CString text;
    pKey->GetFieldString(nField, text);
    clr = GetFieldColor(pWnd, pScheme, pKey, nField, nValue, text, TRUE);
  }
  if (pDC) pDC->SetTextColor(clr);
  if (pColor) *pColor = clr;
  return clr;
}
