// The quote header line above the charts: the symbol, the frequency, the
// shown bar's date, prices, volume and change, item by item from the left,
// stopping at the first item that does not fit.
#include <ExchAuthUtil.h>
#include <FrequencyUtility.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "NumFormat.h"
#include "QuoteColor.h"
#include "VolumeText.h"
#include "DCFontGuard.h"
#include "TAObj.h"

namespace {

// Lays the header out in one pass. DrawQuoteHeader measures the font and gathers the shown bar,
// reference and limits into a HeaderPass; DrawHeaderLine walks the item list; DrawHeaderItem draws
// an item at run.left and moves run.left past it. An item needing more room than run has left
// clears bGo, which ends the walk. Items depend on each other: the change item can reuse the price
// text left by the close item. When bars are given there must be three records: index 0 is the
// base of the change, 1 and 2 are the candidates for the shown bar.
CString Text(UINT nID, LPCSTR lpszDefault) {
  CString s;
  if (!s.LoadString(nID) || s.IsEmpty()) s = lpszDefault;
  return s;
}

// Measures with whatever font is selected in pDC, so callers must select the font they will draw
// with first.
int Width(CDC* pDC, const CString& s) { return s.IsEmpty() ? 0 : pDC->GetTextExtent(s, s.GetLength()).cx; }

// Both 0 and kStockNoValue mean that there is no price; a negative value counts as one.
bool IsPrice(int v) { return v != 0 && v != kStockNoValue; }

// The later of two bars by their second date, then their time.
bool IsLater(const ZephHistData& a, const ZephHistData& b) {
  // date2 wins over date when it is set. Equal bars give false, so DrawQuoteHeader then stays with
  // pBars[1].
  const int da = a.date2 > 0 ? a.date2 : a.date, db = b.date2 > 0 ? b.date2 : b.date;
  return da != db ? da > db : a.time > b.time;
}

}  // namespace

// The order is the drawing order, and it matters: 48 has to come before 78, which may show the
// price text 48 leaves in lastPrice.
std::vector<int> CTAObj::GetHeaderItems(int nFreq) {
  // Frequency 1 is this tree's tick frequency: it keeps the tick items.
  if (CFrequencyUtility::IsTick(nFreq)) return {2, 47, 48, 51, 78, 79};
  return {2, 47, 7, 8, 9, 48, 51, 78, 79};
}

CString CTAObj::FormatHeaderPrice(CStockKey* pKey, int nValue) const {
  if (!IsPrice(nValue)) return "--";
  const int d = pKey ? pKey->GetDecimalPt() : m_nDecimals;
  CString text;
  // Prices are whole numbers scaled by the decimals: 12345 with d = 2 prints as 123.45.
  text.Format("%.*f", d, nValue / std::pow(10.0, d));
  // Exchange 12 writes its prices without trailing zero decimals.
  if (pKey && pKey->GetExchID() == 12 && text.Find('.') >= 0)
    for (int i = 0; i < 2 && text.Right(1) == "0"; i++) text = text.Left(text.GetLength() - 1);
  // Removes a point left bare by the zero stripping: on exchange 12, 1200 with two decimals goes
  // from 12.00 to "12." and then to 12.
  if (text.Right(1) == ".") text = text.Left(text.GetLength() - 1);
  return text;
}

void CTAObj::DrawHeaderValue(CDC* pDC, const CRect& rc, const CString& strText, int nValue, int nUp, int nDown,
                             int nRef, int nFreq) const {
  COLORREF back = GetColor(20), text = GetColor(21);
  // Only for these frequencies is a value equal to a limit given the limit's colours; for others
  // it falls through to the comparison with nRef.
  const bool limits = CFrequencyUtility::IsTick(nFreq) || CFrequencyUtility::IsMin(nFreq) || nFreq == 8 || nFreq == 11;
  if (nValue == 0) {
    // a zero stays plain
  } else if (limits && IsPrice(nUp) && nValue == nUp) {
    text = GetColor(347), back = GetColor(31);
  } else if (limits && IsPrice(nDown) && nValue == nDown) {
    text = GetColor(348), back = GetColor(33);
  } else if (nRef >= 1) {
    // Above the reference takes colour 28, below it 29, equal the plain colour; a reference below
    // 1 counts as none and leaves the text plain.
    text = nValue > nRef ? GetColor(28) : nValue < nRef ? GetColor(29) : GetColor(21);
  }
  const COLORREF oldText = pDC->SetTextColor(text), oldBack = pDC->SetBkColor(back);
  // DrawHeaderLine runs in transparent mode, where the background colour would not show; opaque is
  // needed here and is undone for the items that follow.
  const int oldMode = pDC->SetBkMode(OPAQUE);
  CRect r = rc;
  pDC->DrawText(strText, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

void CTAObj::DrawTickDirectionMark(CDC* pDC, CStockKey* pKey, int W, CRect* pRun) const {
  // With less than one digit's width left the mark is skipped and run stays put, so the price
  // simply starts further left.
  if (!pKey || pRun->Width() < W) return;
  const int f12 = pKey->GetField(12);
  if (f12 == kStockNoValue || pKey->GetSymbolType() != 1) return;
  // The low byte of the field is a character: '2' draws the up arrow in colour 28, '1' the down
  // arrow in 29, and anything else draws nothing.
  const char c = static_cast<char>(f12 & 0xFF);
  if (c != '1' && c != '2') return;
  DrawArrowMark(pDC, c == '2', GetColor(c == '2' ? 28 : 29), pRun->left, pRun->top, W, pRun->Height(),
                pRun->Height());
  pRun->left += W;
}

void CTAObj::DrawQuoteStatusMark(CDC* pDC, CStockKey* pKey, const ZephHistData* pBars, int W, CRect* pRun) const {
  if (!pKey) return;
  const int exch = pKey->GetExchID(), f714 = pKey->GetField(714);
  // The tests below run in order of precedence: the first three count only in trading time, then
  // come the two field 5 states, and the arrow or "=" is left for when none of them holds.
  const BOOL trading = CExchAuthUtil::IsInTradingTime(pKey->GetField(5));
  CString mark, advance;
  COLORREF color = GetColor(21);
  if (trading && CExchAuthUtil::IsEOD(exch, f714)) {
    // mark is what is drawn and advance is what is measured, so a small "e" takes up the width of
    // a capital "E".
    mark = "e", advance = "E", color = GetColor(546);
  } else if (trading && CExchAuthUtil::IsDelay(exch, f714).first) {
    mark = advance = "d", color = GetColor(545);
  } else if (trading && CExchAuthUtil::IsTWClose(exch, f714)) {
    mark = "c", advance = "C", color = GetColor(547);
  } else if (pKey->GetField(5) == 49) {
    mark = advance = "s";
  } else if (pKey->GetField(5) == 50) {
    mark = advance = "!", color = GetColor(470);
  } else if (pBars && pBars[1].close != pBars[2].close) {
    // Compares the closes of the last two bars handed in, not with the previous close in pBars[0]
    // that the change item uses.
    const bool down = pBars[2].close < pBars[1].close;
    DrawArrowMark(pDC, !down, GetColor(down ? 29 : 28), pRun->left, pRun->top, W, pRun->Height(), pRun->Height());
    pRun->left += W;
    return;
  } else {
    mark = advance = "=";
  }
  const COLORREF old = pDC->SetTextColor(color);
  CRect r = *pRun;
  pDC->DrawText(mark, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  pDC->SetTextColor(old);
  pRun->left += Width(pDC, advance);
}

void CTAObj::DrawQuoteHeader(CDC* pDC, CStockKey* pKey, const ZephHistData* pBars, const CRect& rcHeader,
                             BOOL bUnderline, COLORREF crText, BOOL bWideGap, BOOL bShowID, CFont* pFont0,
                             CFont* pFont1) {
  // Cleared before the early return, so a header that cannot be drawn leaves no symbol text or
  // rectangle from the last drawing.
  m_strSymbol.Empty();
  m_rcSymbol.SetRectEmpty();
  if (!pDC || rcHeader.IsRectEmpty()) return;
  HeaderPass pass;
  pass.pDC = pDC, pass.pKey = pKey, pass.pBars = pBars, pass.run = rcHeader;
  pass.bUnderline = bUnderline, pass.bWideGap = bWideGap, pass.bShowID = bShowID, pass.crText = crText;
  pass.pFont0 = pFont0, pass.pFont1 = pFont1;
  {
    CDCFontGuard font(pDC, pFont1);
    // The width of a "9" in pFont1 is the unit W for the gaps and marks of the whole line.
    const CSize sz = pDC->GetTextExtent("9", 1);
    pass.W = sz.cx, pass.H = sz.cy;
    // A face not named in Latin letters draws wider digits.
    char face[64] = {};
    // The factor scales the room an item asks for: at 1.1 an item of 100 pixels is drawn only if
    // 110 are left.
    if (pDC->m_hAttribDC && pDC->GetTextFace(sizeof face, face) > 0)
      pass.factor = (face[0] >= 'A' && face[0] <= 'Z') || (face[0] >= 'a' && face[0] <= 'z') ? 1.0 : 1.1;
  }
  pass.pShown = pBars ? (IsLater(pBars[2], pBars[1]) ? &pBars[2] : &pBars[1]) : nullptr;
  // Reference and limits only for today's bars of intraday and daily charts.
  const int freq = m_nFreq;
  // When this is false all three prices are 0, which DrawHeaderValue takes as no limits and no
  // reference, so values are drawn plain.
  const bool today = pKey && m_nInstantCount > 0 && !CFrequencyUtility::IsAdjustDWM(freq) && freq != 9 && freq != 10;
  pass.ref = today ? pKey->GetField(6) : 0, pass.up = today ? pKey->GetField(10) : 0;
  pass.down = today ? pKey->GetField(11) : 0;
  DrawHeaderLine(pass);
}

void CTAObj::DrawHeaderLine(HeaderPass& pass) {
  if (pass.run.IsRectEmpty()) return;
  const int oldMode = pass.pDC->SetBkMode(TRANSPARENT);
  for (int item : GetHeaderItems(m_nFreq)) {
    if (!pass.bGo) break;
    DrawHeaderItem(pass, item);
  }
  // Records where the drawn items end, also when the walk stopped early.
  m_nHeaderRight = pass.run.left;
  pass.pDC->SetBkMode(oldMode);
}

void CTAObj::DrawHeaderItem(HeaderPass& pass, int item) {
  CDC* pDC = pass.pDC;
  CStockKey* pKey = pass.pKey;
  const ZephHistData* pBars = pass.pBars;
  const ZephHistData* pShown = pass.pShown;
  const int W = pass.W, freq = m_nFreq, ref = pass.ref, up = pass.up, down = pass.down;
  const int d = pKey ? pKey->GetDecimalPt() : m_nDecimals;
  const BOOL bUnderline = pass.bUnderline, bWideGap = pass.bWideGap, bShowID = pass.bShowID;
  const COLORREF crText = pass.crText;
  CFont* pFont0 = pass.pFont0;
  CFont* pFont1 = pass.pFont1;
  CRect& run = pass.run;
  CString& lastPrice = pass.lastPrice;
  const auto fits = [&](const CRect& r, int need) { return r.Width() >= need * pass.factor; };
  // Draws at run.left and returns the width without moving run; the caller adds the width and its
  // own gap.
  const auto put = [&](const CString& s, CFont* pFont, COLORREF c) {
    CDCFontGuard font(pDC, pFont);
    const COLORREF old = pDC->SetTextColor(c);
    CRect r = run;
    pDC->DrawText(s, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    pDC->SetTextColor(old);
    return Width(pDC, s);
  };
  // A break inside the switch leaves only the switch, so the refusal is carried in go and passed
  // on to bGo at the end.
  bool go = true;
  switch (item) {
    case 2: {
      CString id, text;
      if (pKey) pKey->GetID(id);
      // The name with its code, or the name alone, as the settings' ShowSymbolID says.
      if (!id.IsEmpty()) FormatNameWithSymbol(text, id, CString(), bShowID);
      // The font must be in place for both the width and the height below, as put selects it only
      // for its own call.
      CDCFontGuard font(pDC, pFont0);
      const int w = Width(pDC, text);
      // The symbol's own colour (its class's in the scheme); the text colour without a scheme.
      CColorScheme* pScheme = dynamic_cast<CColorScheme*>(m_pScheme);
      const COLORREF crSymbol = pScheme ? GetSymbolColor(id, pScheme) : crText;
      put(text, pFont0, crSymbol);
      const int h = pDC->GetTextExtent(CString("國")).cy;
      m_strSymbol = id;
      // A square of h - 2 pixels just right of the name, with h the height of a full-width
      // character. It must be set before run.left moves on.
      m_rcSymbol.SetRect(run.left + w + 2, run.top + 4, run.left + w + h, run.top + h + 2);
      // One pixel high at the lower edge of the centred text: a run of 24 and h = 16 put it 20
      // pixels below the top.
      if (bUnderline) pDC->FillSolidRect(run.left, run.top + (run.Height() + h) / 2, w, 1, crSymbol);
      run.left += W + w + (bWideGap ? 34 : 16);
      if (m_bFullScreen2) {
        // With no square to leave room for, 16 pixels of the gap are given back.
        m_rcSymbol.SetRectEmpty();
        run.left -= 16;
      }
      const CString freqText = CFrequencyUtility::GetKChartString(freq);
      CDCFontGuard font1(pDC, pFont1);
      // Only the frequency text is tested for room; the name before it is drawn in any case.
      if (!fits(run, W + Width(pDC, freqText))) {
        go = false;
        break;
      }
      run.left += put(freqText, pFont1, crText) + W;
      break;
    }
    case 47: {
      CString text;
      // The strings loaded below serve as formats, so a replacement text must take the same number
      // of integers in the same order.
      const int date = pShown ? (pShown->date2 > 0 ? pShown->date2 : pShown->date) : 0;
      const int t = pShown ? pShown->time : 0;
      if (!pShown || date <= 0)
        text = Text(41203, "--/--/--");
      else if (CFrequencyUtility::IsTick(freq))
        text.Format(Text(41201, "%02d %02d:%02d:%02d"), date % 100, t / 10000, t / 100 % 100, t % 100);
      else if (CFrequencyUtility::IsMin(freq))
        text.Format(Text(41200, "%02d %02d:%02d"), date % 100, t / 10000, t / 100 % 100);
      else
        text.Format(Text(43760, "%d/%02d/%02d"), date / 10000, date / 100 % 100, date % 100);
      CDCFontGuard font(pDC, pFont1);
      if (!fits(run, Width(pDC, text) + W)) {
        go = false;
        break;
      }
      run.left += put(text, pFont1, crText) + W;
      break;
    }
    case 7:
    case 8:
    case 9:
    case 48: {
      // Without a shown bar the value is kStockNoValue, which FormatHeaderPrice turns into "--",
      // so the label keeps its place.
      const int v = !pShown ? kStockNoValue
                    : item == 7 ? pShown->open
                    : item == 8 ? pShown->high
                    : item == 9 ? pShown->low
                                : pShown->close;
      const UINT labelID = item == 7 ? 41051 : item == 8 ? 41052 : item == 9 ? 41053
                           : CFrequencyUtility::IsTick(freq) ? 39001 : 41054;
      const CString label = Text(labelID, "");
      const int type = pKey ? pKey->GetSymbolType() : 0;
      const CString suffix = item != 48 ? CString()
                             : type == 1 || type == 12 ? Text(41055, "")
                             : type == 2 || type == 3 || type == 4 || type == 6 || type == 13 || type == 14
                                 ? Text(41056, "")
                                 : CString();
      const CString value = FormatHeaderPrice(pKey, v);
      int labelW = 0, suffixW = 0, valueW = 0;
      {
        CDCFontGuard font(pDC, pFont0);
        labelW = Width(pDC, label), suffixW = Width(pDC, suffix);
      }
      {
        CDCFontGuard font(pDC, pFont1);
        valueW = Width(pDC, value);
      }
      // With W = 8 the close asks for its three texts plus 12 + 16 = 28 pixels, the others for
      // label and value plus 12.
      const int need = item == 48 ? suffixW + 3 * (W / 2) + 2 * W + valueW + labelW : W + W / 2 + labelW + valueW;
      if (!fits(run, need)) {
        go = false;
        break;
      }
      put(label, pFont0, GetColor(21));
      run.left += W / 2 + labelW;
      if (item == 48 && pShown) DrawTickDirectionMark(pDC, pKey, W, &run);
      {
        CDCFontGuard font(pDC, pFont1);
        // A missing price is passed as 0; kStockNoValue itself would be compared with the
        // reference and coloured.
        DrawHeaderValue(pDC, run, value, IsPrice(v) ? v : 0, up, down, ref, freq);
      }
      run.left += valueW;
      // Items 7, 8 and 9 write this too; by the time 78 runs, 48 has overwritten it with the
      // close.
      lastPrice = value;
      if (item == 48 && pShown) {
        run.left += W / 2;
        // Needed although nothing is drawn here directly: DrawQuoteStatusMark draws and measures
        // in the selected font.
        CDCFontGuard font(pDC, pFont1);
        DrawQuoteStatusMark(pDC, pKey, pBars, W, &run);
      }
      if (item == 48) run.left += put(suffix, pFont0, GetColor(21)) + W;
      else run.left += W;
      break;
    }
    case 51: {
      const CString label = Text(41058, "");
      CString value = "--", unit;
      if (pShown) {
        // The larger of the bar's and the window's largest volume picks the unit.
        const double volume = std::max(pShown->volume, 0.0), largest = std::max(volume, m_dVolMax);
        if (pKey && pKey->GetSymbolType() == 12)
          value = FormatEmergingValue(pKey, 51, volume);
        else
          FormatVolumeText(pKey, volume, largest, m_nLotSize, &value);
        // The lot size counts as at least 1, so an unset one cannot turn the amount that picks the
        // unit into 0.
        GetVolumeUnitText(pKey, largest * std::max(m_nLotSize, 1), &unit);
      }
      int need = W;
      {
        CDCFontGuard font(pDC, pFont0);
        need += Width(pDC, label) + Width(pDC, unit);
      }
      {
        CDCFontGuard font(pDC, pFont1);
        need += Width(pDC, value);
      }
      if (!fits(run, need)) {
        go = false;
        break;
      }
      run.left += put(label, pFont0, GetColor(21)) + W / 2;
      run.left += put(value, pFont1, GetColor(21)) + W / 2;
      if (!unit.IsEmpty()) run.left += put(unit, pFont0, GetColor(21)) + W / 2;
      break;
    }
    case 78: {
      CString change = "--", percent = "--";
      const ZephHistData* pPrev = pBars ? &pBars[0] : nullptr;
      // With no bar before the shown one there is nothing to subtract: the price itself stands in
      // for the change and the percentage stays "--".
      if (pShown && pPrev && pPrev->date <= 0) {
        change = lastPrice.IsEmpty() ? CString("--") : lastPrice;
      } else if (pShown && pPrev && IsPrice(pShown->close) && IsPrice(pPrev->close)) {
        const int diff = pShown->close - pPrev->close;
        if (!pKey || !pKey->GetPriceChangeString(diff, change)) change.Format("%+.*f", d, diff / std::pow(10.0, d));
        // GetPriceChangeString may or may not write the sign, so a plus is added only when it is
        // absent.
        if (diff > 0 && change.Left(1) != "+") change = "+" + change;
        // From 10000 to 10250 the difference is 250 and the percentage 2.50.
        const float p = static_cast<float>(diff) * 100.0f / static_cast<float>(pPrev->close);
        percent.Format("%.2f", p);
        const double scale = std::pow(10.0, d);
        // The sign is judged after rounding to d decimals: 0.004 with d = 2 rounds to 0 and prints
        // as 0.00 without a plus.
        if (std::round(p * scale) / scale > 0) percent = "+" + percent;
      }
      percent = "(" + percent + "%)";
      CDCFontGuard font(pDC, pFont1);
      // Change and percentage are tested together, so neither is shown without the other.
      if (!fits(run, Width(pDC, change) + Width(pDC, percent) + 2 * (W / 2))) {
        go = false;
        break;
      }
      run.left += put(change, pFont1, GetColor(21)) + W / 2;
      run.left += put(percent, pFont1, GetColor(21)) + W / 2;
      break;
    }
    default: break;  // 79: written with 78
  }
  if (!go) pass.bGo = FALSE;
}
