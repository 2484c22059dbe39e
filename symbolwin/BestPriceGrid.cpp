/*
 * Measures and draws a grid of bid and ask levels under a heading row. FitWith turns the texts to
 * be shown into column widths and decides whether volume bars fit; DrawWith places the columns
 * from that layout and fills hits with the value cells. Both get their texts through CellText, so
 * measured and drawn strings agree as long as the same key, level count and rules are passed. Fit
 * and Draw are the forms with default rules. Nothing is kept between calls: the state is in the
 * layout, the key and the window.
 */
#include "BestPriceGrid.h"

#include <Bar.h>
#include <DrawFunc.h>
#include <zephStock.h>

#include <algorithm>

#include "DCFontGuard.h"
#include "QuoteCell.h"
#include "TickModeData.h"
#include "TickOddQuoteWnd.h"

namespace {

constexpr int kBarStep = 15;  // the room before each bar's neighbouring price column

// Bid prices are fields 17 to 21 and ask prices 27 to 31, matching the two price bases in
// LevelField.
bool IsLevelPrice(int f) { return (f >= 17 && f <= 21) || (f >= 27 && f <= 31); }

// The fields of a level's columns: bid volume, bid price, ask price, ask volume.
int LevelField(int nColumn, int nLevel) {
  // nLevel counts from 0 and must stay below 5, or the sum runs into another column's fields.
  // Column 2 at level 1 is 27 + 1 = 28, the second ask price.
  static const int base[4] = {22, 17, 27, 32};
  return base[nColumn] + nLevel;
}

}  // namespace

int CBestPriceGrid::LevelCount(CStockKey* pKey) {
  if (!pKey) return 0;
  const int type = pKey->GetSymbolType();
  // These symbol types give 0, and DrawWith draws nothing at all for 0 levels, not even the
  // heading.
  if (type == 5 || (type >= 20 && type <= 25) || type == 28) return 0;
  if (type != 16) return 5;
  // A depth symbol shows the levels its record 8 names; one level shows nothing.
  CString text;
  const int r = CTickChildWnd::GetExtAttrInt(8, pKey, text);
  if (text.IsEmpty()) return 5;
  // A record of 3 gives 3 levels and one of 7 is cut to 5, the number of fields a side has.
  return r == 1 || r <= 0 ? 0 : std::min(r, 5);
}

int CBestPriceGrid::MaxLevelVolume(CStockKey* pKey, int nLevels) {
  int best = 0;
  // A null key ends the loop at once and gives 0. Bid and ask share one maximum, so bars on both
  // sides are drawn to the same scale.
  for (int i = 0; pKey && i < nLevels && i < 5; i++)
    for (int f : {22 + i, 32 + i}) {
      const int v = pKey->GetField(f);
      if (v != kStockNoValue) best = std::max(best, v);
    }
  return best;
}

BOOL CBestPriceGrid::PriceWord(int nValue, CString& strText, int& nColour) {
  // Zero counts as no price, just like a missing value. The outputs are written only when the
  // result is TRUE; on FALSE the caller formats the number and picks the colour itself.
  if (nValue == kStockNoValue || nValue == 0) {
    strText = "--";
    nColour = 27;
  } else if (nValue == 999999999) {
    strText = LoadTickText(52453);
    nColour = 21;
  } else {
    return FALSE;
  }
  return TRUE;
}

CString CBestPriceGrid::FormatCell(CStockKey* pKey, int nField, int* pColour) {
  CString text;
  int colour = 91;
  // A null key is turned into kStockNoValue. PriceWord answers TRUE for that value, which keeps
  // the price branch below from using the null pointer.
  const int v = pKey ? pKey->GetField(nField) : kStockNoValue;
  if (IsLevelPrice(nField)) {
    if (!PriceWord(v, text, colour)) {
      pKey->GetPriceString(v, text);
      colour = GetPriceColorNumber(pKey, v);
    }
  } else if (nField == 106 || nField == 107) {
    // A missing total reads "(0)", while a missing volume reads "--".
    text.Format("(%d)", v == kStockNoValue ? 0 : v);
    colour = 27;
  } else if (v == kStockNoValue) {
    text = "--";
  } else {
    text.Format("%d", v);
  }
  if (pColour) *pColour = colour;
  return text;
}

CBestPriceGridLayout CBestPriceGrid::Fit(CTickChildWnd* pWnd, CDC* pDC, CStockKey* pKey, int nLevels, int nWidth) {
  return FitWith(pWnd, pDC, pKey, nLevels, nWidth, CBestPriceGridRules());
}

int CBestPriceGrid::Draw(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                         std::vector<CQuoteHitArea>& hits) {
  return DrawWith(pWnd, pDC, rc, pKey, nLevels, hits, CBestPriceGridRules());
}

namespace {

CString CellText(const CBestPriceGridRules& rules, CStockKey* pKey, int nField, int* pColour) {
  // A cellText function replaces FormatCell for all value cells, in measuring as well as in
  // drawing.
  return rules.cellText ? rules.cellText(nField, pColour) : CBestPriceGrid::FormatCell(pKey, nField, pColour);
}

}  // namespace

CBestPriceGridLayout CBestPriceGrid::FitWith(CTickChildWnd* pWnd, CDC* pDC, CStockKey* pKey, int nLevels, int nWidth,
                                             const CBestPriceGridRules& rules) {
  CBestPriceGridLayout l;
  auto width = [&](int role, const CString& s) { return pWnd->GetTextWidthCached(pDC, role, s, FALSE); };
  const int paren = width(1, ")");
  // The outer columns hold the totals and volumes, the inner ones the captions and prices.
  // A symbol whose field 12 holds "1" or "2" gives the captions a digit more.
  const int state = pKey ? pKey->GetField(12) : kStockNoValue;
  // 49 and 50 are the character codes of '1' and '2', the values TrendArrow tests, so the extra
  // digit leaves the caption some room for its arrow.
  const int captionExtra = state == 49 || state == 50 ? width(1, "0") : 0;
  auto text = [&](int f) { return CellText(rules, pKey, f, nullptr); };
  int w[4] = {width(1, text(106)) + 2 * paren, width(0, LoadTickText(39007)) + captionExtra,
              width(0, LoadTickText(39008)) + captionExtra, width(1, text(107)) + 2 * paren};
  for (int i = 0; i < nLevels && i < 5; i++)
    for (int c = 0; c < 4; c++)
      w[c] = std::max(w[c], width(1, text(LevelField(c, i))) + (c == 0 || c == 3 ? 2 * paren : 0));
  l.anWidth[0] = w[0];
  l.anWidth[2] = w[1];
  l.anWidth[3] = w[2];
  l.anWidth[5] = w[3];
  // Emerging stocks' prices are long: their bars take twice the price width where the rules say so.
  const int factor = rules.bEmergingBars && pKey && pKey->GetSymbolType() == 12 ? 2 : 3;
  // Starting width of a bar: with prices 50 wide and factor 3 it is 150, and it is never below
  // kMinBar before the shrinking starts.
  const int bar = std::max(factor * std::max(w[1], w[2]), kMinBar);
  l.anWidth[1] = l.anWidth[4] = bar;
  auto sum = [&]() {
    int s = 0;
    for (int x : l.anWidth) s += x;
    return s;
  };
  // Both bars give up one pixel at a time so they stay equal. With text columns of 40, 50, 50 and
  // 40, bars of 150 and nWidth 400, they stop at 87: 354 + 15 + 30 = 399, just under the width.
  while (l.anWidth[1] > 0 && sum() + 3 * l.nGap + 2 * kBarStep >= nWidth) {
    l.anWidth[1]--;
    l.anWidth[4]--;
  }
  // Room left over widens the three gaps, not the bars: at nWidth 600 the same columns sum to 480,
  // and the gap becomes (600 - 480 - 30) / 3 = 30.
  if (nWidth > sum() + 3 * l.nGap + 2 * kBarStep) l.nGap = (nWidth - sum() - 2 * kBarStep) / 3;
  // Bars squeezed below kMinBar, or a book without volume, switch to the compact form, which
  // starts again from the measured widths and a gap of 5.
  l.bBars = l.anWidth[1] >= kMinBar && MaxLevelVolume(pKey, nLevels) > 0;
  if (l.bBars) return l;
  // Four columns: the widest width for each when they fit, else as measured.
  l.anWidth[1] = l.anWidth[4] = 0;
  l.nGap = 5;
  const int widest = std::max({w[0], w[1], w[2], w[3]});
  if (w[0] + w[1] + w[2] + w[3] + 3 * l.nGap > nWidth) return l;  // nothing fits better
  if (nWidth < 3 * l.nGap + 4 * widest) {
    CTickOddQuoteWnd::ShareWidths(nWidth - 3 * l.nGap, w, 4);  // the odd-lot book shares its columns alike
    l.anWidth[0] = w[0];
    l.anWidth[2] = w[1];
    l.anWidth[3] = w[2];
    l.anWidth[5] = w[3];
    return l;
  }
  // With a widest column of 50 and nWidth 300, all four become 50 wide and the gap is (300 - 200)
  // / 3 = 33.
  l.anWidth[0] = l.anWidth[2] = l.anWidth[3] = l.anWidth[5] = widest;
  l.nGap = (nWidth - 4 * widest) / 3;
  return l;
}

int CBestPriceGrid::TrendArrow(CStockKey* pKey) {
  if (!pKey || pKey->GetSymbolType() == 12) return 0;
  const int trend = pKey->GetField(12);
  return trend == '2' ? 1 : trend == '1' ? -1 : 0;
}

int CBestPriceGrid::DrawWith(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                             std::vector<CQuoteHitArea>& hits, const CBestPriceGridRules& rules) {
  // The checks come before FitWith because it uses pWnd without testing it.
  if (!pWnd || !pDC || !pKey || nLevels <= 0) return 0;
  return DrawWith(pWnd, pDC, rc, pKey, nLevels, FitWith(pWnd, pDC, pKey, std::min(nLevels, 5), rc.Width(), rules), hits,
                  rules);
}

int CBestPriceGrid::Draw(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                         const CBestPriceGridLayout& l, std::vector<CQuoteHitArea>& hits) {
  return DrawWith(pWnd, pDC, rc, pKey, nLevels, l, hits, CBestPriceGridRules());
}

// The layout must suit rc's width, since columns are placed from rc.left by its widths and gaps
// alone. The checks are repeated because callers can enter here directly.
int CBestPriceGrid::DrawWith(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                             const CBestPriceGridLayout& l, std::vector<CQuoteHitArea>& hits,
                             const CBestPriceGridRules& rules) {
  if (!pWnd || !pDC || !pKey || nLevels <= 0) return 0;
  nLevels = std::min(nLevels, 5);
  // The default nRowExtra of 2 cancels the subtraction, giving rows of exactly the line height.
  const int rowH = pWnd->GetLineHeight(pDC) - 2 + rules.nRowExtra;
  const int paren = pWnd->GetTextWidthCached(pDC, 1, ")", FALSE);
  // Column edges: the bars stand 15 px off the prices they lead to.
  int x[6], right[6];
  int at = rc.left;
  for (int c = 0; c < 6; c++) {
    // Without bars the two bar columns collapse to nothing and add no gap, which leaves the three
    // gaps that FitWith reckoned with.
    if (!l.bBars && (c == 1 || c == 4)) {
      x[c] = right[c] = at;
      continue;
    }
    if (c > 0) at += (l.bBars && (c == 2 || c == 4)) ? kBarStep : l.nGap;
    x[c] = at;
    at += l.anWidth[c];
    right[c] = at;
  }
  const int maxVol = MaxLevelVolume(pKey, nLevels);
  pDC->SetBkMode(TRANSPARENT);
  int rows = 0;
  for (int r = 0; r <= nLevels; r++) {
    const int top = rc.top + r * rowH;
    // A row may overrun the bottom by one pixel: with rows of 20, a height of 99 still shows five,
    // a height of 98 only four.
    if (top + rowH > rc.bottom + 1) break;
    rows++;
    // Row 0 is the heading, so level r - 1 belongs to row r. The zeros stand at the caption cells,
    // which branch off before a field is read.
    const int fields[4] = {r ? LevelField(0, r - 1) : 106, r ? LevelField(1, r - 1) : 0,
                           r ? LevelField(2, r - 1) : 0, r ? LevelField(3, r - 1) : 107};
    const int cols[4] = {0, 2, 3, 5};
    for (int i = 0; i < 4; i++) {
      CRect cell(x[cols[i]], top, right[cols[i]], top + rowH);
      if (cell.Width() <= 0) continue;
      if (!r && (i == 1 || i == 2)) {  // the heading's bid and ask captions
        const CString caption = LoadTickText(i == 1 ? 39007 : 39008);
        const int arrow = l.bTrendArrows ? TrendArrow(pKey) : 0;
        if (l.bTrendArrows) pWnd->NotePart(cell, CTickChildWnd::LookOf(caption, arrow));
        if (!pWnd->IsPartDrawn(cell)) continue;
        CDCFontGuard guard(pDC, pWnd->GetRoleFont(0, FALSE));
        CRect textRect = cell;
        if (arrow) {
          // One "s" wide: left of the bid caption, right of the ask caption.
          const int ws = pWnd->GetTextWidthCached(pDC, 0, "s", FALSE);
          const int tw = std::min(cell.Width(), pWnd->GetTextWidthCached(pDC, 0, caption, FALSE));
          // With a cell ending at 100, a caption 30 wide and an "s" of 6, the bid arrow takes 64
          // to 70. The ask arrow takes 94 to 100 and its caption then ends at 94. The limits at
          // cell.left keep an arrow out of the neighbouring column.
          CRect mark = i == 1 ? CRect(std::max<int>(cell.left, cell.right - tw - ws), top, cell.right - tw, top + rowH)
                              : CRect(std::max<int>(cell.left, cell.right - ws), top, cell.right, top + rowH);
          if (i == 2) textRect.right = mark.left;
          CDrawFunc::DrawArrow(pDC, mark, pWnd->SchemeColor(arrow > 0 ? 28 : 29), arrow > 0,
                               std::max(1, pWnd->GetCharHeight(pDC, 0, FALSE, FALSE)));
        }
        pDC->SetTextColor(pWnd->SchemeColor(91));
        pDC->DrawText(caption, textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        continue;
      }
      // Added before IsPartDrawn is asked, so a cell whose drawing is skipped still has its hit
      // area.
      hits.push_back({cell, fields[i]});
      int colour = 91;
      CString text = CellText(rules, pKey, fields[i], &colour);
      CRect textRect = cell;
      if (r && (i == 0 || i == 3)) textRect.DeflateRect(paren, 0);  // the volumes stay clear of the totals' parentheses
      if (rules.bEmptyUnfit) {
        // A number cut short would read as another number: one that cannot fit shows nothing.
        int align = DT_RIGHT;
        FitTextInRect(pDC, pWnd->GetModeData() ? pWnd->GetModeData()->GetFont(1) : nullptr, &text, &align, textRect,
                      fields[i]);
      }
      // The look is taken after the fit, so a text that was emptied is noted as empty.
      pWnd->NotePart(cell, CTickChildWnd::LookOf(text, colour));
      if (!pWnd->IsPartDrawn(cell)) continue;
      CDCFontGuard guard(pDC, pWnd->GetRoleFont(1, FALSE));
      if ((colour == 347 || colour == 348) && !text.IsEmpty()) {
        const int w = std::min(textRect.Width(), pWnd->GetTextWidthCached(pDC, 1, text, FALSE) + 2);
        // The box has to be painted before the text it lies behind. It hugs the right-aligned text
        // with two spare pixels and leaves one pixel free above and below.
        pDC->FillSolidRect(CRect(textRect.right - w, cell.top + 1, textRect.right, cell.bottom - 1),
                           pWnd->SchemeColor(colour == 347 ? 31 : 33));
      }
      pDC->SetTextColor(pWnd->SchemeColor(colour));
      pDC->DrawText(text, textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    if (!r || !l.bBars) continue;
    // The bars are as high as a digit, one pixel above the row's bottom.
    CSize digit(0, rowH / 2);
    {
      CDCFontGuard guard(pDC, pWnd->GetRoleFont(0, FALSE));
      digit = pDC->GetTextExtent("8");
    }
    for (BOOL ask : {FALSE, TRUE}) {
      const int c = ask ? 4 : 1;
      // With rowH 20 and a digit 14 high the bar runs from top + 5 to top + 19. The cap of rowH -
      // 2 keeps a tall font from reaching into the row above.
      const CRect bar(x[c], top + rowH - 1 - std::min<int>(digit.cy, rowH - 2), right[c], top + rowH - 1);
      const int volume = pKey->GetField(LevelField(ask ? 3 : 0, r - 1));
      pWnd->NotePart(bar, CTickChildWnd::LookOf(volume, maxVol, 0, 0));
      if (!pWnd->IsPartDrawn(bar)) continue;
      // The bid bar alone starts from the far edge, which makes the two sides mirror each other
      // around the prices.
      CBar::DrawBar(pDC, bar, volume, maxVol, pWnd->SchemeColor(306),
                    ask ? CBar::kHorizontal : CBar::kHorizontal | CBar::kFromFarEdge);
    }
  }
  return rows;
}
