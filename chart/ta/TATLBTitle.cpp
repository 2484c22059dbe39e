// The three-line-break title bar (symbol, frequency, date, prices, volume,
// change), the lines' look-up by date, bar keys, today's bars and the
// periods of adjusted frequencies.
#include <FrequencyUtility.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "ModeData.h"
#include "NumFormat.h"
#include "QuoteCellHooks.h"
#include "QuoteColor.h"
#include "TATLBObj.h"

namespace {

// DT_NOPREFIX keeps an ampersand inside a symbol name as a plain character instead of an underline
// mark.
constexpr UINT kTitleFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;  // 2084

// A string that can't be loaded comes back empty; Width then gives 0 for it, so a missing label
// takes no room of its own in the title bar.
CString LoadText(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

CFont* FontOf(CFontRef* p) { return p ? p->GetFont() : nullptr; }

// With no font reference the text is measured in whatever font the DC has selected, so the result
// matches what DrawAt would draw only if that same font is in use there.
int Width(CDC* pDC, CFontRef* pFont, const CString& s) {
  if (s.IsEmpty()) return 0;
  if (pFont) return pFont->CalcTextSizeCached(pDC, s).cx;
  return pDC->GetTextExtent(s, s.GetLength()).cx;
}

// Draws the text at the rectangle's left in the font and colour; the left is not moved.
void DrawAt(CDC* pDC, CFontRef* pFont, const CString& s, const CRect& rc, COLORREF cr) {
  CDCFontGuard font(pDC, FontOf(pFont));
  const COLORREF old = pDC->SetTextColor(cr);
  CRect r = rc;
  pDC->DrawText(s, &r, kTitleFlags);
  pDC->SetTextColor(old);
}

// Orders two records by date, then by time. Equal stamps are not later, so on a tie DrawTitleItem
// shows record 1.
bool Later(const CTLBTitleRecord& a, const CTLBTitleRecord& b) {
  return a.nDate > b.nDate || (a.nDate == b.nDate && a.nTime > b.nTime);
}

// Days since 1970-01-01 of a YYYYMMDD date; false for a date that is none.
bool DaysOf(int d, long* pDays) {
  // On a false return *pDays is left untouched, so callers have to test the result before they use
  // the number.
  int y = d / 10000, m = d / 100 % 100, dd = d % 100;
  if (d <= 0 || m < 1 || m > 12 || dd < 1 || dd > 31) return false;
  // January and February count as the last months of the year before, which puts the leap day at
  // the very end of a counted year. 20240229 gives y 2023, era 5, yoe 23, doy 365 and doe 8765, so
  // 730485 + 8765 - 719468 = 19782 days.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  *pDays = era * 146097 + doe - 719468;
  return true;
}

// The Monday that starts the date's week, in days.
long WeekOf(long days) { return days - ((days + 3) % 7 + 7) % 7; }

// Compares the Mondays of both dates, so a week that spans a month or year end still matches. Day
// 19782 (20240229) is a Thursday and WeekOf gives 19779, the Monday 20240226. A date that can't be
// converted on either side makes the answer false.
bool SameWeek(int a, int b) {
  long da = 0, db = 0;
  return DaysOf(a, &da) && DaysOf(b, &db) && WeekOf(da) == WeekOf(db);
}

}  // namespace

// Lays the items out from left to right in its own copy of the rectangle: DrawTitleItem moves
// rc.left past what it drew, so the next item starts there. m_rcName is emptied first, so an early
// return leaves no old name area behind.
void CTATLBObj::DrawTitleBar(CDC* pDC, CStockKey* pKey, const CTLBTitleRecord* pRecords, CRect rc, BOOL bUnderline,
                             COLORREF crText) {
  m_rcName.SetRectEmpty();
  if (!pDC || rc.IsRectEmpty() || !m_pData) return;
  CFontRef* pValueFont = GetFontRef(1);
  // The width of one "9" is the spacing unit for the whole bar; gaps, arrows and reserved room are
  // multiples or halves of it.
  const CSize s9 = pValueFont ? pValueFont->CalcTextSizeCached(pDC, "9") : pDC->GetTextExtent("9", 1);
  // Printing with a face that is not Latin needs a tenth more room.
  double fit = 1.0;
  if (pDC->IsPrinting() && pValueFont && pValueFont->GetFont()) {
    LOGFONTA lf{};
    pValueFont->GetFont()->GetLogFont(&lf);
    const char c = lf.lfFaceName[0];
    // A first byte outside A-Z and a-z marks the face as not Latin. The factor is applied in the
    // fits test of DrawTitleItem, so an item needing 100 units asks for 110; the advances
    // themselves are not scaled.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) fit = 1.1;
  }
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  BOOL go = TRUE;
  // The order of this list is the order on screen. An item that clears go ends the bar, so later
  // items are not squeezed in after a missing name, date or price.
  for (int item : {2, 47, 7, 8, 9, 48, 51, 78, 79}) {
    if (!go) break;
    DrawTitleItem(pDC, pKey, pRecords, s9.cx, s9.cy, item, &rc, bUnderline, crText, fit, &go);
  }
  pDC->SetBkMode(oldMode);
}

// Picks the colours by priority: the two limits first, then the comparison with the reference.
// With nUp 11000, nDown 9000 and nRef 10000, a value of 11000 gets colours 31 and 347, while 10050
// keeps the normal background and takes 28. No font is selected here; that is left to the caller.
void CTATLBObj::DrawTitleValueText(CDC* pDC, const CRect& rc, const CString& text, int nValue, int nUp, int nDown,
                                   int nRef, int nFreq) {
  COLORREF back = GetColor(20), fore = GetColor(21);
  const bool limits = CFrequencyUtility::IsTick(nFreq) || CFrequencyUtility::IsMin(nFreq) || nFreq == 11;
  // Values below 1 keep the neutral colours. Since they are caught here, a limit of 0, which means
  // none was supplied, can't match further down.
  if (nValue < 1) {
  } else if (limits && nValue == nUp) {
    back = GetColor(31);
    fore = GetColor(347);
  } else if (limits && nValue == nDown) {
    back = GetColor(33);
    fore = GetColor(348);
  } else if (nRef >= 1) {
    fore = GetColor(nValue > nRef ? 28 : nValue < nRef ? 29 : 21);
  }
  // The background must be opaque for the limit colours to show behind the text. Both colours and
  // the mode are put back, because the rest of the bar is drawn transparently on the same DC.
  const COLORREF oldBack = pDC->SetBkColor(back), oldFore = pDC->SetTextColor(fore);
  const int oldMode = pDC->SetBkMode(OPAQUE);
  CRect r = rc;
  pDC->DrawText(text, &r, kTitleFlags);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldFore);
  pDC->SetBkColor(oldBack);
}

// Draws one mark and moves pRect->left past it, so the caller can place the unit right behind. The
// tests run in priority order: a trading-time mark hides the state marks, and the price arrow is
// reached only when none of those applies.
void CTATLBObj::DrawMarketStatusBadge(CDC* pDC, CStockKey* pKey, const CTLBTitleRecord* pRecords, const CTLBTitleRecord*,
                                      int w9, int h, CRect* pRect) {
  CFontRef* pFont = GetFontRef(1);
  QuoteCellHooks& hooks = GetQuoteCellHooks();
  const int state = pKey->GetField(5), exch = pKey->GetExchID(), sub = pKey->GetField(714);
  const bool trading = hooks.fnIsInTradingTime(state) != FALSE;
  CString text, measure;
  int color = 21;
  if (trading && hooks.fnIsEOD(exch, sub)) {
    // The small letter is drawn but the capital is measured, so the advance is that of "E"; a mark
    // without a measure text advances by its own width.
    text = "e", measure = "E", color = 546;
  } else if (trading && hooks.fnIsDelay(exch, sub)) {
    text = "d", color = 545;
  } else if (trading && hooks.fnIsTWClose(exch, sub)) {
    text = "c", measure = "C", color = 547;
  } else if (state == 49) {
    text = "s";
  } else if (state == 50) {
    text = "!", color = 470;
  } else if (pRecords && pRecords[1].nClose != pRecords[2].nClose) {
    // The arrow compares the closes of records 1 and 2, so it points up when record 2 closed
    // higher. Equal closes, or no records at all, end in "=".
    const BOOL up = pRecords[2].nClose > pRecords[1].nClose;
    DrawArrowMark(pDC, up, GetColor(up ? 28 : 29), pRect->left, pRect->top, w9, h, pRect->Height());
    pRect->left += w9;
    return;
  } else {
    text = "=";
  }
  DrawAt(pDC, pFont, text, *pRect, GetColor(color));
  pRect->left += Width(pDC, pFont, measure.IsEmpty() ? text : measure);
}

void CTATLBObj::DrawTitleItem(CDC* pDC, CStockKey* pKey, const CTLBTitleRecord* pRecords, int w9, int h, int nItem,
                              CRect* pRect, BOOL bUnderline, COLORREF crText, double dFit, BOOL* pContinue) {
  CRect& rc = *pRect;
  CFontRef* pLabelFont = GetFontRef(0);
  CFontRef* pValueFont = GetFontRef(1);
  // Tests the room still left in the shared rectangle. Once rc.left has passed rc.right the width
  // is negative, so the test fails for whatever comes next.
  auto fits = [&](double need) { return rc.Width() >= need * dFit; };
  const int freq = GetEffectiveFreq(pKey);
  const CTLBTitleRecord* pShown = nullptr;
  const CTLBTitleRecord* pPrev = nullptr;
  if (pRecords) {
    // Shows record 2 if it is the later one, otherwise record 1, and takes the entry just before
    // it as the previous one. The caller's array therefore needs three valid entries, 0 to 2.
    pShown = Later(pRecords[2], pRecords[1]) ? &pRecords[2] : &pRecords[1];
    pPrev = pShown - 1;
  }
  const bool set = pShown && pShown->nSet != 0;
  const int type = pKey ? pKey->GetSymbolType() : 0;
  const CString unit = type == 1 || type == 12 ? LoadText(41055)
                       : (type >= 2 && type <= 4) || type == 6 || type == 13 || type == 14 ? LoadText(41056)
                                                                                           : CString();
  switch (nItem) {
    case 2: {
      if (!m_pData) {
        *pContinue = FALSE;
        return;
      }
      CString id, name;
      if (pKey) pKey->GetID(id);
      else m_pData->GetActiveSymbol(id);
      FormatNameWithSymbol(name, id, "", m_pData->GetShowSymbolID());
      const CString freqText = CFrequencyUtility::GetKChartString(freq);
      CColorScheme* pScheme = dynamic_cast<CColorScheme*>(m_pScheme);
      const COLORREF nameColor = pScheme ? GetSymbolNameColor(id, pScheme) : crText;
      {
        CDCFontGuard font(pDC, FontOf(pLabelFont));
        const COLORREF old = pDC->SetTextColor(nameColor);
        CRect r = rc;
        // A long name is cut with an ellipsis at the rectangle's edge, but the full text width is
        // used for the advance below. The frequency then finds no room and the bar ends after the
        // name.
        pDC->DrawText(name, &r, kTitleFlags | DT_END_ELLIPSIS);
        pDC->SetTextColor(old);
      }
      const int wName = Width(pDC, pLabelFont, name);
      m_rcName = CRect(rc.left, rc.top, rc.left + wName, rc.bottom);
      if (bUnderline) pDC->FillSolidRect(rc.left, rc.bottom - 1, wName, 1, nameColor);
      if (!IsMainFrameDisplayMode2()) {
        // The symbol-alert square after the name.
        const int side = rc.Height() - 8;
        m_strSymbol = id;
        // The square keeps 4 pixels free above and below: a bar 24 high gives a side of 16. It is
        // stored with the symbol as a pair, and both are emptied in display mode 2 so that no old
        // square stays behind.
        m_rcSymbol = CRect(rc.left + wName + 2, rc.top + 4, rc.left + wName + 2 + side, rc.top + 4 + side);
        rc.left += side;
      } else {
        m_strSymbol.Empty();
        m_rcSymbol.SetRectEmpty();
      }
      rc.left += w9 + wName;
      const int wFreq = Width(pDC, pLabelFont, freqText);
      if (fits(w9 + wFreq)) {
        DrawAt(pDC, pLabelFont, freqText, rc, crText);
        rc.left += w9 + wFreq;
      } else {
        *pContinue = FALSE;
      }
      return;
    }
    case 47: {
      CString text;
      if (pKey && set) {
        // Time is held as HHMMSS. For 20240229 and 133000 a minute chart passes 29, 13 and 30 to
        // the format, and other periods pass 2024, 2 and 29. Tick charts leave the text empty,
        // which still moves rc.left by one digit.
        const int d = pShown->nDate, t = pShown->nTime;
        if (CFrequencyUtility::IsMin(freq))
          text.Format(LoadText(41200), d % 100, t / 10000, t / 100 % 100);
        else if (!CFrequencyUtility::IsTick(freq))
          text.Format(LoadText(43760), d / 10000, d / 100 % 100, d % 100);
      } else {
        text = LoadText(41203);
      }
      const int w = Width(pDC, pValueFont, text);
      if (!fits(w + w9)) {
        *pContinue = FALSE;
        return;
      }
      DrawAt(pDC, pValueFont, text, rc, crText);
      rc.left += w + w9;
      return;
    }
    case 7:
    case 8:
    case 9:
    case 48: {
      const UINT labelId = nItem == 7 ? 41051 : nItem == 8 ? 41052 : nItem == 9 ? 41053 : 41054;
      // INT_MIN stands for no record. It fails the value >= 1 test below, so the price prints as
      // "--".
      const int value = !pShown ? INT_MIN
                        : nItem == 7 ? pShown->nOpen
                        : nItem == 8 ? pShown->nHigh
                        : nItem == 9 ? pShown->nLow
                                     : pShown->nClose;
      const CString label = pKey ? LoadText(labelId) : CString();
      int up = 0, down = 0, ref = 0, D = m_nDecimals, P = m_nDecimals;
      if (pKey) {
        // For adjusted and other frequencies the limits and the reference stay 0, so
        // DrawTitleValueText falls back to the neutral colours.
        if (!CFrequencyUtility::IsAdjustDWM(freq) && !CFrequencyUtility::IsOther(freq)) {
          up = pKey->GetField(10);
          down = pKey->GetField(11);
          ref = pKey->GetField(6);
        }
        // D is the scale of the stored integer price and P the number of decimals printed, taken
        // from the size of one tick. With D 2 and P 1 a value of 12350 prints as 123.5.
        D = pKey->GetDecimalPt();
        CString tick;
        tick.Format("%f", pKey->FindSpread(1) / std::pow(10.0, D));
        TrimTrailingZeros(&tick);
        P = CountDecimals(tick);
      }
      CString text = "--";
      if (value >= 1 && value != INT_MIN) text.Format("%.*f", P, value / std::pow(10.0, D));
      const int wValue = Width(pDC, pValueFont, text), wLabel = Width(pDC, pLabelFont, label);
      const int wUnit = Width(pDC, pLabelFont, unit);
      // The whole item is checked before anything is drawn, so a label can't appear without its
      // price. The close also reserves its marks and unit: with w9 7, label 14, value 40 and unit
      // 14 it asks for 91, where the other prices ask for 64.
      const double need = nItem == 48 ? wUnit + 3 * (w9 / 2) + 2 * w9 + wValue + wLabel : w9 + w9 / 2 + wValue + wLabel;
      if (!fits(need)) {
        *pContinue = FALSE;
        return;
      }
      DrawAt(pDC, pLabelFont, label, rc, GetColor(21));
      rc.left += w9 / 2 + wLabel;
      const bool close = nItem == 48 && pKey && set;
      if (close) {
        // The arrow of the quote's last move.
        const int f12 = pKey->GetField(12);
        // The low byte of the field holds the character '1' or '2', and '2' points up. The mark is
        // drawn just for type 1 and just when a digit's width is left; otherwise the price starts
        // at once.
        if (rc.Width() >= w9 && f12 != INT_MIN && type == 1 && ((f12 & 0xff) == '1' || (f12 & 0xff) == '2')) {
          const BOOL upMark = (f12 & 0xff) == '2';
          DrawArrowMark(pDC, upMark, GetColor(upMark ? 28 : 29), rc.left, rc.top, w9, h, rc.Height());
          rc.left += w9;
        }
      }
      {
        // The font is chosen here because DrawTitleValueText draws with the DC's current one. The
        // inner block ends the guard before the badge and unit are drawn.
        CDCFontGuard font(pDC, FontOf(pValueFont));
        DrawTitleValueText(pDC, rc, text, value, up, down, ref, freq);
      }
      rc.left += wValue;
      if (close) {
        rc.left += w9 / 2;
        // The badge moves rc.left itself through the pointer, which is why no width for it is
        // added here.
        DrawMarketStatusBadge(pDC, pKey, pRecords, pPrev, w9, h, &rc);
        rc.left += w9 / 2;
        DrawAt(pDC, pLabelFont, unit, rc, GetColor(21));
        rc.left += wUnit + w9;
      } else {
        rc.left += w9;
      }
      return;
    }
    case 51: {
      const CString label = LoadText(41058);
      CString text = "--", unitText;
      if (pKey && pShown) {
        const double volume = pShown->dVolume;
        // The unit text is asked for with the larger of this volume and m_dVolMax, so it depends
        // on the chart's scale and not just on the shown line.
        const double reference = std::max(volume, m_dVolMax);
        if (type == 12) text = volume == 0 ? CString("0") : FormatEmergingPrice(pKey, 51, volume);
        else FormatStockVolume(volume, 1.0, &text, FALSE);
        GetSymbolTypeText2(pKey, reference, &unitText);
      }
      const int wLabel = Width(pDC, pLabelFont, label), wValue = Width(pDC, pValueFont, text);
      const int wUnit = Width(pDC, pLabelFont, unitText);
      // Lack of room skips the volume without clearing *pContinue, so the change item still gets
      // its try.
      if (!fits(wUnit + 2 * (w9 / 2) + wValue + wLabel)) return;
      DrawAt(pDC, pLabelFont, label, rc, GetColor(21));
      rc.left += wLabel + w9 / 2;
      DrawAt(pDC, pValueFont, text, rc, crText);
      rc.left += wValue + w9 / 2;
      DrawAt(pDC, pLabelFont, unitText, rc, GetColor(21));
      rc.left += wUnit + w9;
      return;
    }
    case 78: {
      CString change = "--", ratio = "--";
      if (pKey && pShown) {
        // Without a set previous record the change is 0 and the ratio stays "--". A previous close
        // of 0 also leaves the ratio alone, which avoids a division by zero.
        const int c = pPrev->nSet ? pShown->nClose - pPrev->nClose : 0;
        pKey->GetPriceChangeString(c, change);
        if (c > 0 && change.Left(1) != "+") change = "+" + change;
        if (pPrev->nSet && pPrev->nClose != 0) {
          const double pct = c * 100.0 / pPrev->nClose;
          ratio.Format("%.2f", pct);
          const double scale = std::pow(10.0, pKey->GetDecimalPt());
          // The plus sign depends on the rounded percentage. Closes of 10050 after 10000 give
          // "(+0.50%)", while 0.004 with two decimals rounds to 0 and prints as "(0.00%)" without
          // a sign.
          if (std::round(pct * scale) / scale > 0) ratio = "+" + ratio;
          ratio = "(" + ratio + "%)";
        }
      }
      const int wChange = Width(pDC, pValueFont, change), wRatio = Width(pDC, pValueFont, ratio);
      if (!fits(2 * (w9 / 2) + wChange + wRatio)) return;
      DrawAt(pDC, pValueFont, change, rc, GetColor(21));
      rc.left += wChange + w9 / 2;
      DrawAt(pDC, pValueFont, ratio, rc, GetColor(21));
      rc.left += wRatio + w9 / 2;
      return;
    }
    default: return;
  }
}

// Returns the index of the line that holds the date, or -1. Frequencies 8 and 11 match the day, 9
// and 12 the week, 10 and 13 the month, and the rest the day plus the minute.
int CTATLBObj::FindLineByDateTime(int nFreq, int nDate, int nTime, int nMode) const {
  if (nDate < 1 || m_lines.empty()) return -1;
  int found = -1;
  for (int i = 0; i < GetLineCount(); i++) {
    const CTLBLine& l = m_lines[size_t(i)];
    // Mode 4 looks at the trade date where the line has one and otherwise falls back to the end
    // date. A line with neither is skipped.
    const int d = nMode == 4 && l.nEndTradeDate > 0 ? l.nEndTradeDate : l.nEndDate;
    if (d <= 0) continue;
    if (nFreq == 8 || nFreq == 11) {
      if (d == nDate) return i;
    } else if (nFreq == 9 || nFreq == 12) {
      // The scan goes on after a hit, so of several lines ending in the same week the last one
      // wins; months work the same way.
      if (SameWeek(d, nDate)) found = i;
    } else if (nFreq == 10 || nFreq == 13) {
      if (d / 100 == nDate / 100) found = i;
    } else if (d == nDate && l.nEndTime / 100 == nTime / 100) {
      // Dividing HHMMSS by 100 drops the seconds, so 90530 and 90500 both count as 905.
      return i;
    }
  }
  return found;
}

// Missing, placeholder or unconvertible dates answer TRUE, so they don't start a new period.
// Frequencies other than 11, 12 and 13 answer FALSE for two valid dates.
BOOL CTATLBObj::IsSamePeriod(int nFreq, int a, int b, BOOL bFlag, int L) {
  long da = 0, db = 0;
  if (a == 0 || b == 0 || a == 19700101 || b == 19700101 || !DaysOf(a, &da) || !DaysOf(b, &db)) return TRUE;
  // True when L lies between b and a, both ends included: b 20240229, L 20240301 and a 20240304
  // count as held. It matters just when bFlag is set.
  const bool heldSpan = b <= L && L >= a;
  switch (nFreq) {
    case 12:
      if (WeekOf(da) == WeekOf(db)) return TRUE;
      return bFlag && heldSpan;
    case 13:
      if (!bFlag) return a / 100 == b / 100;
      if (a / 100 % 100 == b / 100 % 100) return TRUE;
      return heldSpan;
    case 11:
      if (a == b) return TRUE;
      return bFlag && heldSpan;
    default: return FALSE;
  }
}

// Returns 0 and leaves the outputs untouched for a null array or negative index. The array's
// length is not known here, so the caller must keep nIndex below it. Null output pointers are
// allowed.
int CTATLBObj::GetBarKey(int nFreq, const ZephHistData* pBars, int nIndex, int* pDate, int* pTime, int* pThird) {
  if (!pBars || nIndex < 0) return 0;
  const ZephHistData& b = pBars[nIndex];
  const bool intraday = CFrequencyUtility::IsTick(nFreq) || CFrequencyUtility::IsMin(nFreq);
  // Intraday bars prefer date2 and fall back to date when date2 is not set.
  if (pDate) *pDate = intraday && b.date2 > 0 ? b.date2 : b.date;
  if (pTime) *pTime = b.time;
  if (pThird) *pThird = 0;
  return 1;
}

// Looks for an exact bar first and then for the nearest one before the moment. *pKind tells which:
// 1 for exact, 2 for the last or an earlier bar, 0 with -1 for none.
int CTATLBObj::FindInstantBar(int nDate, int nTime, int nThird, int* pKind) const {
  const int n = int(m_instant.size());
  if (pKind) *pKind = 0;
  if (n == 0) return -1;
  if (nDate == -1) {
    if (pKind) *pKind = 2;
    return n - 1;
  }
  for (int i = 0; i < n; i++) {
    const ZephHistData& b = m_instant[size_t(i)];
    // A nThird of -1 accepts whatever sequence the bar has, so the first bar of that date and time
    // is returned.
    if (b.date2 == nDate && b.time == nTime && (nThird == -1 || b.sequence == nThird)) {
      if (pKind) *pKind = 1;
      return i;
    }
  }
  for (int i = n - 1; i >= 0; i--) {
    const ZephHistData& b = m_instant[size_t(i)];
    // Scanning from the end finds the last stored bar that is strictly earlier. With bars at 90000
    // and 90100, a request for 90130 gives index 1. A bar at the same time with another sequence
    // is passed over.
    if (b.date2 < nDate || (b.date2 == nDate && b.time < nTime)) {
      if (pKind) *pKind = 2;
      return i;
    }
  }
  return -1;
}
