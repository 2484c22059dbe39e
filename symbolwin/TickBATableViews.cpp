// The drawing side of the bid/ask table: one view per symbol type, the
// column gap, the label and value cells with their colour rules and the
// rectangle of the scrolled rows.
#include <Bar.h>
#include <zephStock.h>

#include <algorithm>

#include "BestPriceGrid.h"
#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "ModeData.h"
#include "NumFormat.h"
#include "TickBATableWnd.h"
#include "TickModeData.h"

namespace {

// The smallest int marks a value that is not there. It must be tested before formatting or adding
// a sign, and ends up as "--" or as an empty cell.
constexpr int kNone = static_cast<int>(0x80000000u);

int Layout(CTickModeData* pData) { return pData ? pData->GetCurrentLayout() : 0; }

BOOL IsBestPrice(int f) { return (f >= 17 && f <= 21) || (f >= 27 && f <= 31); }
BOOL IsBestVolume(int f) { return (f >= 22 && f <= 26) || (f >= 32 && f <= 36); }

// The statistics rows: fields of columns 1-3 by row (bid, ask, trades, difference).
constexpr int kStatFields[4][3] = {{40, 41, 117}, {42, 43, 118}, {97, 98, 119}, {115, 116, 120}};
// A row's caption number equals the field number in its first column of kStatFields; LabelStringID
// turns it into a string, so the two tables must keep the same row order.
constexpr int kStatLabels[4] = {40, 42, 97, 115};

}  // namespace

// A result of 0 means no caption, and DrawLabelCell then draws nothing. bStat picks the statistics
// wording of a column heading, bSecond the wording of the second block's row captions.
UINT CTickBATableWnd::LabelStringID(int nLabel, BOOL bStat, BOOL bSecond) {
  switch (nLabel) {
    case 17: return 39007;
    case 27: return 39008;
    case 22: return 39011;
    case 32: return 39012;
    case 40: return bSecond ? 40441 : 39011;
    case 42: return bSecond ? 40442 : 39012;
    case 48: return 39004;
    case 49: return 39293;
    case 50: return 39294;
    case 97: return bSecond ? 39292 : 39001;
    case 115: return 40443;
    case 150: return bStat ? 40025 : 39014;
    case 151: return 39009;
    case 152: return bStat ? 40026 : 39015;
    case 153: return bStat ? 0 : 40054;
    case 154: case 155: case 156: case 157: return 63553 + (nLabel - 154);
    case 158: return 63557;
    case 159: return 63558;
    // The sessions after the close (63751/63752 name the past-day chart's cells).
    case 160: return 63760;
    case 161: return 63761;
    case 162: case 163: case 164: return 63550 + (nLabel - 162);
    default: return 0;
  }
}

int CTickBATableWnd::RowHeight(CDC* pDC) { return std::max(LabelHeight(pDC), NumberHeight(pDC)); }

// Decides what to hand to DrawText when the text is too wide. With room for one character and the
// dots the full text goes back, and DT_END_ELLIPSIS shortens it while drawing; with less room only
// the dots remain, after an opening bracket if that fits.
CString CTickBATableWnd::FitText(CDC* pDC, int nRole, const CString& strText, int nWidth, BOOL bNumber) {
  const int w = TextWidth(pDC, nRole, strText);
  if (w <= nWidth) return strText;
  const BOOL paren = strText.Find('(') >= 0;
  const CString sample = bNumber ? (paren ? "(9..." : "9...") : "國...";
  if (nWidth >= std::min(w, TextWidth(pDC, nRole, sample))) return strText;
  if (paren && nWidth >= TextWidth(pDC, nRole, "(...")) return "(...";
  return "...";
}

void CTickBATableWnd::DrawTextIn(CDC* pDC, CRect rcCell, const CRect& rcArea, const CString& strText, int nRole,
                                 COLORREF clrText, UINT nFormat, BOOL bRight) {
  if (strText.IsEmpty()) return;
  CDCFontGuard guard(pDC, GetRoleFont(nRole, FALSE));
  const int w = TextWidth(pDC, nRole, strText);
  // Right-aligned text that fits shrinks the cell to its own width first. If the area then cuts
  // the cell, the number is shortened at its end instead of running past the edge.
  if (bRight && w <= rcCell.Width()) rcCell.left = rcCell.right - w;
  rcCell.right = std::min(rcCell.right, rcArea.right);
  if (rcCell.Width() <= 0) return;
  const CString text = FitText(pDC, nRole, strText, rcCell.Width(), nRole == 1);
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF old = pDC->SetTextColor(clrText);
  pDC->DrawText(text, rcCell, nFormat | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetTextColor(old);
}

void CTickBATableWnd::DrawLabelCell(CDC* pDC, CRect rcCell, const CRect& rcArea, int nLabel, int nAlign, BOOL bStat,
                                    BOOL bSecond) {
  const UINT id = LabelStringID(nLabel, bStat, bSecond);
  if (!id) return;
  const CString text = LoadTickText(id);
  const int colour = nLabel == 158 ? 443 : nLabel == 159 ? 444 : 21;
  DrawTextIn(pDC, rcCell, rcArea, text, 0, SchemeColor(colour), nAlign == 2 ? DT_RIGHT : DT_LEFT, nAlign == 2);
}

// An empty result means the cell stays blank, while "--" is drawn as a missing value. nColour gets
// a scheme colour number in either case. bTotals matters for fields 106 and 107 only, and nPart
// only for an index symbol on market 4.
CString CTickBATableWnd::GetValueText(int nField, BOOL bStat, BOOL bSecond, BOOL bTotals, int nPart, int& nColour) {
  nColour = 27;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return "";
  CString text;
  if (IsBestPrice(nField) || IsBestVolume(nField)) {
    text = CBestPriceGrid::FormatCell(pKey, nField, &nColour);
    // The grid's colour is kept for prices only; volumes go back to the plain number colour.
    if (IsBestVolume(nField)) nColour = 27;
    return text;
  }
  if (nField == 106 || nField == 107) {
    // With bTotals the figure is the window's own sum over the detail book; otherwise it is the
    // quote's field.
    const int v = bTotals ? (nField == 106 ? m_nBidTotal : m_nAskTotal) : pKey->GetField(nField);
    if (v == kNone) return "";
    text.Format("(%d)", v);
    return text;
  }
  const BOOL index = pKey->GetSymbolType() == 2;
  // A statistics value of the market (index) or of the quote and list 2 (others).
  auto statValue = [&](int f) {
    // For an index the block flag or the part number selects the market figure. For other symbols
    // the first block reads the quote and the second reads list 2, where a current index of 0 or
    // less gives 0, not "--".
    if (index) {
      CString ignored;
      return m_nBAMarket == 4 ? GetAllMarketStatValue(f, ignored, nPart) : GetMarketStatValue(f, ignored, bSecond);
    }
    if (!bSecond) return pKey->GetField(f);
    if (pKey->GetTickCurrentIndex(2) <= 0) return 0;
    return CombineStat(f, [&](int g) { return pKey->GetTickField(2, 0, g); });
  };
  auto signedText = [&](int v) {
    if (v == kNone) return CString("--");
    CString s = StatValueText(nField, v);
    // Just the plus is added here, so a negative value depends on StatValueText for its sign.
    // Colour 28 goes with a rise, 29 with a fall and 21 with zero; a missing value keeps 27.
    if (v > 0) s = "+" + s;
    nColour = v > 0 ? 28 : v < 0 ? 29 : 21;
    return s;
  };
  switch (nField) {
    case 40: case 41: case 42: case 43: case 117: case 118: case 98: case 119: {
      // Fields 98 and 119 share the trades row of kStatFields but have a value in the statistics
      // form only; in the quote form their cells stay empty.
      if ((nField == 98 || nField == 119) && !bStat) return "";
      const int v = statValue(nField);
      if (v == kNone) return "--";
      if (nField == 40 || nField == 41 || nField == 117) nColour = 28;
      if (nField == 42 || nField == 43 || nField == 118) nColour = 29;
      return StatValueText(nField, v);
    }
    case 97: {
      if (bStat) {
        const int v = statValue(97);
        if (v == kNone) return "--";
        return m_nVariant == 2 ? FormatStatAmount(v) : StatValueText(97, v);
      }
      // Outside the statistics form this row shows field 52, from the quote in the first block and
      // from list 1 in the second, with 0 when that list's current index is not above 0.
      int v = pKey->GetField(52);
      if (bSecond) v = pKey->GetTickCurrentIndex(1) > 0 ? pKey->GetTickField(1, 0, 52) : 0;
      return v == kNone ? CString("--") : StatValueText(52, v);
    }
    case 115: case 116: case 120: return signedText(statValue(nField));
    case 122: case 123: case 311: {
      if (bStat) return "";
      const int v = pKey->GetField(nField);
      if (nField == 311) return signedText(v);
      nColour = nField == 122 ? 28 : 29;
      return v == kNone ? CString("--") : StatValueText(nField, v);
    }
    default: return "";
  }
}

void CTickBATableWnd::DrawValueCell(CDC* pDC, CRect rcCell, const CRect& rcArea, int nField, BOOL bStat,
                                    BOOL bSecond, BOOL bTotals, int nPart) {
  int colour = 27;
  const CString text = GetValueText(nField, bStat, bSecond, bTotals, nPart, colour);
  if (text.IsEmpty()) return;
  COLORREF fore = SchemeColor(colour);
  if (colour == 347 || colour == 348) {
    CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
    // The coloured box hugs the text with 2 spare pixels and never exceeds the cell. It has to be
    // filled before DrawTextIn, which draws with a transparent background and would otherwise be
    // painted over.
    const int w = std::min(rcCell.Width(), TextWidth(pDC, 1, text) + 2);
    CRect box(rcCell.right - w, rcCell.top, std::min(rcCell.right, rcArea.right), rcCell.bottom);
    pDC->FillSolidRect(box, SchemeColor(colour == 347 ? 31 : 33));
  }
  DrawTextIn(pDC, rcCell, rcArea, text, 1, fore, DT_RIGHT, TRUE);
}

// Returns the common width when equal columns fit, or 0 when the caller must use each column's own
// width; zero widths do not count as columns. Widths 40, 60, 50 in 200 pixels return 60 with a gap
// of 9 (20 / 2 - 0.5, cut). In 160 pixels they return 0 with a gap of 4, since 180 is too wide but
// 150 fits.
int CTickBATableWnd::CalcColumnGap(const int anWidths[5], int nWidth, int& nGap) {
  int c = 0, m = 0;
  for (int i = 0; i < 5; i++)
    if (anWidths[i] > 0) c++, m = std::max(m, anWidths[i]);
  nGap = 0;
  if (c < 2) return c * m <= nWidth ? m : 0;
  if (c * m <= nWidth) {
    nGap = static_cast<int>((nWidth - c * m) / (c - 1) - 0.5);
    return m;
  }
  int sum = 0, k = 0;
  for (int i = 0; i < 5; i++) {
    if (anWidths[i] <= 0) continue;
    // Here even the natural widths may not fit. Counting stops at the first column that would
    // overflow, and the gap then drops to 1 pixel, or to 0 if not even the first column fits.
    if (sum + anWidths[i] > nWidth) break;
    sum += anWidths[i];
    k++;
  }
  if (k == c)
    nGap = static_cast<int>((nWidth - sum) / (c - 1) - 0.5);
  else
    nGap = k > 0 ? 1 : 0;
  return 0;
}

// Gives the part of the client area that scrolls, so the rows skipped at the top must match what
// the drawing methods put above their scrolled rows for the same symbol type and layout.
CRect CTickBATableWnd::GetContentRect(CDC* pDC, BOOL bScrollBar) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  CStockKey* pKey = GetStockKey();
  const int h0 = LabelHeight(pDC), h1 = NumberHeight(pDC), H = std::max(h0, h1);
  const int type = pKey ? pKey->GetSymbolType() : 0;
  const int layout = Layout(GetModeData());
  if (type == 1) {
    // Layouts 1 to 3 leave room for the best levels and the captions above the book. With H = 20
    // and h1 = 16 that is 40 + 80 + 10 = 130 pixels; other layouts skip one row.
    rc.top += layout >= 1 && layout <= 3 ? 2 * H + 5 * h1 + 10 : H;
    const int widths = m_anPlain[0] + m_anPlain[1] + m_anPlain[2] + m_anPlain[3];
    // The widths are those stored by the last drawing, so before the first one their sum is 0 and
    // no centring happens. For widths of 200 in 800 pixels the gap is held at 140, the table is
    // 620 wide and the left edge moves in by 90.
    if (widths > 0 && widths < rc.Width()) {
      const int gap = std::clamp((rc.Width() - widths) / 3, 5, 140);
      const int table = widths + 3 * gap;
      if (table < rc.Width()) rc.left += (rc.Width() - table) / 2;
    }
  } else if (type == 12) {
    rc.top += h0 + h1 + (layout >= 1 && layout <= 3 ? H : 0);
  } else if (IsHKQueueType(pKey)) {
    rc.top += h0 + h1;
  } else {
    rc.top += H;
  }
  if (bScrollBar) rc.right -= 18;
  // In a window lower than its heading rows the rectangle would turn upside down; it becomes one
  // of zero height instead.
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

// ---- the views

void CTickBATableWnd::DrawView(CDC* pDC, const CRect& rcArea, BOOL bPrinting) {
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  // Past this point the views may use the key and the mode data without testing them again, as
  // they do.
  if (!pKey || !pData || rcArea.IsRectEmpty()) return;
  const int type = pKey->GetSymbolType(), layout = Layout(pData);
  const BOOL mode2 = IsMainFrameDisplayMode2(this);
  CRect area = rcArea;
  switch (type) {
    case 1:
      // Room for the scroll bar is taken only while it is in use, and not in the main frame's
      // display mode 2.
      if (m_bScrollInUse && !mode2) area.right -= 18;
      if (layout >= 1 && layout <= 3)
        DrawBestLevels(pDC, area, 5, TRUE);
      else if (layout == 4 || layout == 5)
        DrawDetailOnly(pDC, area);
      return;
    case 2: DrawMarketStatistics(pDC, area); return;
    case 6: case 8: case 9: DrawFuturesStatistics(pDC, area, TRUE); return;
    case 11: DrawFuturesStatistics(pDC, area, FALSE); return;
    case 26:
      if (bPrinting)
        DrawNotice(pDC, area);
      else
        DrawFuturesStatistics(pDC, area, FALSE);
      return;
    case 12:
      if (layout < 1 || layout > 5) return;
      // The negative number widens the area: a right edge of 100 becomes 102 in display mode 2 and
      // 84 otherwise.
      area.right -= mode2 ? -2 : 16;
      DrawEmerging(pDC, area);
      return;
    case 16:
      if (IsHKQueueType(pKey)) {
        if (layout < 1 || layout > 6) return;
        area.right -= mode2 ? -2 : 16;
        DrawHKQueue(pDC, area);
      } else {
        if (m_bScrollInUse && !mode2) area.right -= 18;
        DrawBestLevels(pDC, area, BestLevelCount(pKey), FALSE);
      }
      return;
    case 27:
      if (!mode2) area.right -= 21;
      DrawType27(pDC, area);
      return;
    case 3: case 4: case 5: case 7: case 10: case 13: case 14: case 15:
      // For these types the notice appears on the screen only; a printout leaves the space blank,
      // unlike the default case, which prints it too.
      if (bPrinting) return;
      DrawNotice(pDC, area);
      return;
    default: DrawNotice(pDC, area); return;
  }
}

// An empty attribute or a count of 0 or less means 5, and anything above 10 becomes 10.
// DrawBestLevels limits the number once more, to 5.
int CTickBATableWnd::BestLevelCount(CStockKey* pKey) const {
  CString raw;
  const int n = GetExtAttrInt(8, pKey, raw);
  return raw.IsEmpty() || n <= 0 ? 5 : std::min(n, 10);
}

void CTickBATableWnd::DrawNotice(CDC* pDC, const CRect& rcArea) {
  const CString text = LoadTickText(39122) + LoadTickText(39057);
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF old = pDC->SetTextColor(SchemeColor(120));
  CRect rc = rcArea;
  pDC->DrawText(text, rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(old);
}

// Draws the best levels and, with bDetail, the price book below them. The grid's widths are fitted
// first and then widened for the book's totals and captions, before anything is drawn, so that
// both tables share their columns. The six columns are bid volume, bid bar, bid price, ask price,
// ask bar and ask volume.
void CTickBATableWnd::DrawBestLevels(CDC* pDC, const CRect& rcArea, int nLevels, BOOL bDetail) {
  CStockKey* pKey = GetStockKey();
  const int H = RowHeight(pDC), h1 = NumberHeight(pDC);
  // The best levels over the book: one set of widths for both tables.
  CBestPriceGridLayout l = CBestPriceGrid::Fit(this, pDC, pKey, std::min(nLevels, 5), rcArea.Width());
  // The bars of the book are scaled by one maximum taken over the best levels and both sides of
  // the book, so their lengths can be compared.
  int maxVolume = CBestPriceGrid::MaxLevelVolume(pKey, 5);
  if (bDetail) {
    CString s;
    const int paren = TextWidth(pDC, 1, "()");
    auto grow = [&](int c, int w) { l.anWidth[c] = std::max(l.anWidth[c], w); };
    s.Format("(%d)", m_nBidTotal);
    // The total is measured with its brackets plus the width of another pair, which leaves some
    // air, because DrawDetailRows ends the volumes one bracket short of the column edge.
    grow(0, TextWidth(pDC, 1, s) + paren);
    s.Format("(%d)", m_nAskTotal);
    grow(5, TextWidth(pDC, 1, s) + paren);
    grow(2, TextWidth(pDC, 0, LoadTickText(39293)));
    grow(3, TextWidth(pDC, 0, LoadTickText(39294)));
    // GetLastIndex is the last valid position, not a count, so the loop includes it.
    for (int i = 0; i <= m_bidLevels.GetLastIndex(); i++) maxVolume = std::max(maxVolume, m_bidLevels[i].m_nVolume);
    for (int i = 0; i <= m_askLevels.GetLastIndex(); i++) maxVolume = std::max(maxVolume, m_askLevels[i].m_nVolume);
  }
  // The four text columns without the bars are kept for GetContentRect, which centres the type 1
  // table with them.
  m_anPlain[0] = l.anWidth[0];
  m_anPlain[1] = l.anWidth[2];
  m_anPlain[2] = l.anWidth[3];
  m_anPlain[3] = l.anWidth[5];
  m_anPlain[4] = 0;
  std::vector<CQuoteHitArea> hits;
  const int rows = CBestPriceGrid::Draw(this, pDC, rcArea, pKey, std::min(nLevels, 5), l, hits);
  // When the grid could not draw a single row there is no room for the book either.
  if (!bDetail || rows <= 0) return;
  int cols[6];
  for (int c = 0; c < 6; c++) cols[c] = l.anWidth[c];
  // The grid's rows are a line high plus two; the book starts 5 pixels under it.
  const int gridRow = GetLineHeight(pDC);
  (void)H;
  (void)h1;
  DrawDetailRows(pDC, rcArea, rcArea.top + rows * gridRow + 5, cols, l.bBars, maxVolume);
}

// The book alone, without a grid to borrow widths from: columns are measured from the totals, the
// captions and the prices of all levels, including those scrolled out of sight, so they do not
// move while scrolling.
void CTickBATableWnd::DrawDetailOnly(CDC* pDC, const CRect& rcArea) {
  CString s;
  const int paren = TextWidth(pDC, 1, "()");
  int w[4] = {0, TextWidth(pDC, 0, LoadTickText(39293)), TextWidth(pDC, 0, LoadTickText(39294)), 0};
  s.Format("(%d)", m_nBidTotal);
  w[0] = TextWidth(pDC, 1, s) + paren;
  s.Format("(%d)", m_nAskTotal);
  w[3] = TextWidth(pDC, 1, s) + paren;
  int maxVolume = 0;
  CString price;
  for (int i = 0; i <= m_bidLevels.GetLastIndex(); i++) {
    maxVolume = std::max(maxVolume, m_bidLevels[i].m_nVolume);
    GetStockKey()->GetPriceString(m_bidLevels[i].m_nPrice, price);
    w[1] = std::max(w[1], TextWidth(pDC, 1, price));
  }
  for (int i = 0; i <= m_askLevels.GetLastIndex(); i++) {
    maxVolume = std::max(maxVolume, m_askLevels[i].m_nVolume);
    GetStockKey()->GetPriceString(m_askLevels[i].m_nPrice, price);
    w[2] = std::max(w[2], TextWidth(pDC, 1, price));
  }
  for (int c = 0; c < 4; c++) m_anPlain[c] = w[c];
  m_anPlain[4] = 0;
  int cols[6] = {w[0], 0, w[1], w[2], 0, w[3]};
  // Bars start at three times the wider price column, at least 50 pixels, and shrink until
  // everything fits. With text columns adding up to 200 and prices 40 wide they start at 120; in
  // 400 pixels they end at 77, in 340 at 47.
  const int bar = std::max(50, 3 * std::max(w[1], w[2]));
  int b = bar;
  while (b > 0 && w[0] + w[1] + w[2] + w[3] + 2 * b + 3 * 5 + 30 >= rcArea.Width()) b--;
  // Bars under 50 pixels are left out altogether, and so are bars without any volume to scale by.
  // Their columns then keep width 0.
  const BOOL bars = b >= 50 && maxVolume > 0;
  if (bars) cols[1] = cols[4] = b;
  DrawDetailRows(pDC, rcArea, rcArea.top, cols, bars, maxVolume);
}

// Places the columns, picks the rows to show from the scroll position, then draws the header and
// the rows. Callers pass the top of the header in y and the six widths in the order the best
// levels use; the text columns need a width, the bar columns only with bBars.
void CTickBATableWnd::DrawDetailRows(CDC* pDC, const CRect& rcArea, int y, const int anCols[6], BOOL bBars,
                                     int nMaxVolume) {
  CStockKey* pKey = GetStockKey();
  const int H = RowHeight(pDC), h1 = std::max(1, NumberHeight(pDC));
  // Column edges as the best levels place them.
  int x[6], right[6];
  int gap = 5;
  if (bBars) {
    int sum = 0;
    for (int c = 0; c < 6; c++) sum += anCols[c];
    // The 30 stands for the two fixed gaps of 15 between a price and its bar; the rest is shared
    // by the other three gaps. Widths adding up to 354 in 400 pixels leave 16, so a gap of 5.
    gap = std::max(1, (rcArea.Width() - sum - 30) / 3);
  } else {
    const int plain[5] = {anCols[0], anCols[2], anCols[3], anCols[5], 0};
    int g = 0;
    // Without bars, columns 1 and 4 drop out and the other four are spread by CalcColumnGap.
    const int common = CalcColumnGap(plain, rcArea.Width(), g);
    gap = g;
    int at = rcArea.left;
    const int order[4] = {0, 2, 3, 5};
    for (int i = 0; i < 4; i++) {
      const int c = order[i];
      x[c] = at;
      right[c] = at + (common ? common : anCols[c]);
      at = right[c] + gap;
    }
    x[1] = right[1] = x[4] = right[4] = 0;
  }
  if (bBars) {
    int at = rcArea.left;
    for (int c = 0; c < 6; c++) {
      if (c > 0) at += (c == 2 || c == 4) ? 15 : gap;
      x[c] = at;
      at += anCols[c];
      right[c] = at;
    }
  }
  // The longer side sets the number of rows; the shorter one leaves blanks at the bottom.
  const int n = std::max(m_bidLevels.GetLastIndex(), m_askLevels.GetLastIndex()) + 1;
  // The whole rows that fit under the header. h1 was held at 1 or more above, so the division
  // cannot be by zero.
  const int g = (rcArea.bottom - y - H) / h1;
  int p = 0, e = n;
  if (g < n) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    // Without a usable range the book is drawn from its first row as far as it fits. If the bar is
    // meant to be in use, nothing is drawn, not even the header.
    if (!m_wndScrollBar.GetSafeHwnd() || !m_wndScrollBar.GetScrollInfo(&si, SIF_ALL) || si.nMax <= 0) {
      if (!m_bScrollInUse) e = std::max(0, g);
      else return;
    } else {
      // The start is held back so that the last page stays full. With 20 rows (nMax 19), 8 of them
      // fitting and a page of 8, the furthest start is 12, which draws rows 13 to 20.
      p = std::clamp(si.nPos, 0, std::max(0, si.nMax - g + 1));
      e = std::min(si.nPos + static_cast<int>(si.nPage), si.nMax + 1);
    }
  }
  // The header: the book's totals and the side captions.
  if (y + H > rcArea.bottom + 1) return;
  DrawValueCell(pDC, CRect(x[0], y, right[0], y + H), rcArea, 106, FALSE, FALSE, TRUE, 0);
  DrawLabelCell(pDC, CRect(x[2], y, right[2], y + H), rcArea, 49, 2, FALSE, FALSE);
  DrawLabelCell(pDC, CRect(x[3], y, right[3], y + H), rcArea, 50, 2, FALSE, FALSE);
  DrawValueCell(pDC, CRect(x[5], y, right[5], y + H), rcArea, 107, FALSE, FALSE, TRUE, 0);
  y += H;
  const int paren = TextWidth(pDC, 1, ")");
  CSize digit(0, h1 / 2);
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    // The bars take the height of a digit in the label font, not the height of the number row.
    digit = pDC->GetTextExtent("8");
  }
  for (int r = p + 1; r <= e; r++, y += h1) {
    if (y + h1 > rcArea.bottom + 1) break;
    for (int side = 0; side < 2; side++) {
      const CTickPriceLevelArray& a = side == 0 ? m_bidLevels : m_askLevels;
      // The sides are read from opposite ends: row 1 takes the last bid and the first ask. With
      // six bids row 1 is index 5, row 6 is index 0, and row 7 gives -1 and is skipped.
      const int idx = side == 0 ? a.GetLastIndex() - r + 1 : r - 1;
      if (idx < 0 || idx > a.GetLastIndex()) continue;
      const CTickPriceLevel& level = a[idx];
      const int pc = side == 0 ? 2 : 3, vc = side == 0 ? 0 : 5;
      if (level.m_nPrice != 0) {
        CString price;
        pKey->GetPriceString(level.m_nPrice, price);
        const int colour = GetPriceColorNumber(pKey, level.m_nPrice);
        CRect cell(x[pc], y, right[pc], y + h1);
        if (colour == 347 || colour == 348) {
          CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
          const int w = std::min(cell.Width(), TextWidth(pDC, 1, price) + 2);
          // The background goes down before the price because the text is drawn transparently over
          // it.
          pDC->FillSolidRect(CRect(cell.right - w, cell.top, cell.right, cell.bottom),
                             SchemeColor(colour == 347 ? 31 : 33));
        }
        DrawTextIn(pDC, cell, rcArea, price, 1, SchemeColor(colour), DT_RIGHT, TRUE);
      }
      if (level.m_nVolume != 0) {
        CString vol;
        vol.Format("%d", level.m_nVolume);
        // Ending one bracket short of the edge puts the digits under those of the total in the
        // header, which closes with ")".
        DrawTextIn(pDC, CRect(x[vc], y, right[vc] - paren, y + h1), rcArea, vol, 1, SchemeColor(21), DT_RIGHT, TRUE);
      }
      if (bBars) {
        const int bc = side == 0 ? 1 : 4;
        // The bar stands one pixel above the bottom of the row and stays inside it: for a row of
        // 16 and a digit of 13 it runs from y + 2 to y + 15.
        const CRect bar(x[bc], y + h1 - 1 - std::min<int>(digit.cy, h1 - 2), right[bc], y + h1 - 1);
        CBar::DrawBar(pDC, bar, level.m_nVolume, nMaxVolume, SchemeColor(306), side == 0 ? 1 : 0);
      }
    }
  }
}

// Draws a heading and blocks of four rows, and returns the y where the table ends; when not even
// the heading fits, that is the top of the area. The result counts rows that were cut off at the
// bottom too.
int CTickBATableWnd::DrawStatTable(CDC* pDC, const CRect& rcArea, BOOL bStat, BOOL bAllMarkets) {
  CStockKey* pKey = GetStockKey();
  const int H = RowHeight(pDC);
  // Widths: the captions and every value the columns can show.
  int w[5] = {TextWidth(pDC, 0, LoadTickText(40441)), TextWidth(pDC, 0, LoadTickText(bStat ? 40025 : 39014)),
              TextWidth(pDC, 0, LoadTickText(39009)), TextWidth(pDC, 0, LoadTickText(bStat ? 40026 : 39015)), 0};
  const BOOL index = pKey->GetSymbolType() == 2;
  // A second block exists only outside the all-markets form, and not for an index on market 3.
  const BOOL twoBlocks = !bAllMarkets && !(index && m_nBAMarket == 3);
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 3; c++) {
      int colour = 0;
      // Values of every block and part that will be drawn are measured, so the blocks line up in
      // one set of columns.
      for (int part = 1; part <= (bAllMarkets ? 3 : 1); part++)
        for (BOOL second : {FALSE, TRUE}) {
          if (second && !twoBlocks) continue;
          w[c + 1] = std::max(w[c + 1], TextWidth(pDC, 1, GetValueText(kStatFields[r][c], bStat, second, FALSE, part,
                                                                         colour)));
        }
    }
  for (int c = 0; c < 4; c++) m_anPlain[c] = w[c];
  int gap = 0;
  const int common = CalcColumnGap(w, rcArea.Width(), gap);
  int x[4], right[4];
  int at = rcArea.left;
  for (int c = 0; c < 4; c++) {
    x[c] = at;
    right[c] = at + (common ? common : w[c]);
    at = right[c] + gap;
  }
  const int indent = TextWidth(pDC, 0, "國");
  int y = rcArea.top;
  auto header = [&](int top) {
    // Columns 1 to 3 give labels 150 to 152, the three headings of LabelStringID.
    for (int c = 1; c < 4; c++)
      DrawLabelCell(pDC, CRect(x[c], top, right[c], top + H), rcArea, 149 + c, 2, bStat, FALSE);
  };
  auto block = [&](int top, BOOL second, int part, BOOL indented) {
    for (int r = 0; r < 4; r++) {
      const int t = top + r * H;
      // The block ends at the first row that does not fit, so no row is cut in half; one pixel of
      // overhang is allowed.
      if (t + H > rcArea.bottom + 1) return;
      CRect label(x[0], t, right[0], t + H);
      if (indented) label.left = std::min<int>(label.left + indent, label.right);
      DrawLabelCell(pDC, label, rcArea, kStatLabels[r], 0, bStat, second);
      for (int c = 0; c < 3; c++)
        DrawValueCell(pDC, CRect(x[c + 1], t, right[c + 1], t + H), rcArea, kStatFields[r][c], bStat, second, FALSE,
                      part);
    }
  };
  if (y + H > rcArea.bottom + 1) return y;
  header(y);
  if (bAllMarkets) {
    // The rows are counted from the heading: part 1 in rows 1 to 4, a title in row 5, part 2 in 6
    // to 9, a title in row 10 and part 3 in 11 to 14, which makes 15 rows. The parts under a title
    // are indented by one character.
    block(y + H, FALSE, 1, FALSE);
    DrawLabelCell(pDC, CRect(x[0], y + 5 * H, right[0], y + 6 * H), rcArea, 158, 0, bStat, FALSE);
    block(y + 6 * H, FALSE, 2, TRUE);
    DrawLabelCell(pDC, CRect(x[0], y + 10 * H, right[0], y + 11 * H), rcArea, 159, 0, bStat, FALSE);
    block(y + 11 * H, FALSE, 3, TRUE);
    return y + 15 * H;
  }
  block(y + H, FALSE, 0, FALSE);
  if (!twoBlocks) return y + 5 * H;
  if (y + 6 * H <= rcArea.bottom + 1) header(y + 5 * H);
  block(y + 6 * H, TRUE, 0, FALSE);
  return y + 10 * H;
}

void CTickBATableWnd::DrawMarketStatistics(CDC* pDC, const CRect& rcArea) {
  CRect area = rcArea;
  if (!m_rcTitleBack.IsRectEmpty()) {
    pDC->FillSolidRect(m_rcTitleBack, RGB(0x91, 0x91, 0x91));
    static const UINT kTitles[6] = {63553, 63554, 63555, 63556, 0, 0};
    // The clamp keeps the index valid. Markets 5 and 6 take their titles from LabelStringID, so
    // the two zeros at the end of the table are never loaded.
    const int m = std::clamp(m_nBAMarket, 1, 6);
    const UINT id = m >= 5 ? LabelStringID(m == 6 ? 160 : 161, FALSE, FALSE) : kTitles[m - 1];
    DrawTextIn(pDC, m_rcTitle, rcArea, LoadTickText(id), 0, SchemeColor(21), DT_CENTER, FALSE);
    area.top = m_rcTitleBack.bottom;
  }
  // The test for market 4 must match the one in GetValueText, which passes the part number on for
  // that market only.
  DrawStatTable(pDC, area, TRUE, m_nBAMarket == 4);
}

void CTickBATableWnd::DrawFuturesStatistics(CDC* pDC, const CRect& rcArea, BOOL bFifth) {
  const BOOL stat = !bFifth;
  CRect area = rcArea;
  if (!bFifth) {
    DrawStatTable(pDC, area, stat, FALSE);
    return;
  }
  // The fifth column takes its own width at the right; the table shares the rest.
  const int w4 = std::max({TextWidth(pDC, 0, LoadTickText(40054)), TextWidth(pDC, 1, "+9999999")});
  const int gap = 5;
  // In a very narrow window the table's area shrinks to nothing rather than to a negative width.
  area.right = std::max(area.left, static_cast<int>(area.right) - w4 - gap);
  DrawStatTable(pDC, area, stat, FALSE);
  m_anPlain[4] = w4;
  const int H = RowHeight(pDC);
  const CRect col(area.right + gap, rcArea.top, rcArea.right, rcArea.bottom);
  // The entries follow the rows of the table on the left: the heading, 122 beside the bid row, 123
  // beside the ask row, nothing beside the trades and 311 beside the difference.
  static const int kFields[5] = {0, 122, 123, 0, 311};
  for (int r = 0; r < 5; r++) {
    const CRect cell(col.left, col.top + r * H, col.right, col.top + (r + 1) * H);
    if (cell.bottom > rcArea.bottom + 1) break;
    if (r == 0)
      DrawLabelCell(pDC, cell, rcArea, 153, 2, FALSE, FALSE);
    else if (kFields[r])
      DrawValueCell(pDC, cell, rcArea, kFields[r], FALSE, FALSE, FALSE, 0);
  }
}

// Stacks up to three strips: the volume ratio in layouts 1 to 3, the best quote and the dealer
// cards. The y of one strip is the start of the next, and GetContentRect adds up the same heights.
void CTickBATableWnd::DrawEmerging(CDC* pDC, const CRect& rcArea) {
  CStockKey* pKey = GetStockKey();
  const int h0 = LabelHeight(pDC), h1 = NumberHeight(pDC), H = std::max(h0, h1);
  const int layout = Layout(GetModeData());
  int y = rcArea.top;
  if (layout >= 1 && layout <= 3) {
    // The day's volume at the bid against the ask.
    double a = m_sideVolumes.GetSize() >= 2 ? m_sideVolumes[0] : 0, b = m_sideVolumes.GetSize() >= 2 ? m_sideVolumes[1] : 0;
    CString t1, t2;
    const double sum = a + b;
    // Without any volume both shares read 0.0% instead of dividing by zero. Volumes of 300 and 100
    // give 75.0% and 25.0%.
    t1.Format("%.1f%%", sum > 0 ? a * 100.0 / sum : 0.0);
    t2.Format("%.1f%%", sum > 0 ? b * 100.0 / sum : 0.0);
    // Both percentages get the width of the wider one.
    const int slot = std::max(TextWidth(pDC, 1, t1), TextWidth(pDC, 1, t2));
    const int sep = TextWidth(pDC, 0, "0") / 2;
    int x = rcArea.left;
    // Draws one piece of the ratio line and moves x on past it, so the order of the calls is the
    // order on the screen. Once x reaches the right edge, further pieces are dropped.
    auto put = [&](const CString& s, int role, int colour, int width) {
      if (x >= rcArea.right) return;
      DrawTextIn(pDC, CRect(x, y, x + width, y + H), rcArea, s, role, SchemeColor(colour), DT_LEFT, FALSE);
      x += width + sep;
    };
    put(LoadTickText(39120), 0, 29, TextWidth(pDC, 0, LoadTickText(39120)));
    put(t1, 1, 27, slot);
    if (x + 30 <= rcArea.right) {
      const CRect bar(x, y + 2, x + 30, y + H - 1);
      pDC->FillSolidRect(bar, SchemeColor(29));
      // The whole bar is painted in the first colour and the second covers it from the split on.
      // Volumes of 300 and 100 split it at pixel 22 of 30; with no volume it splits in the middle.
      const int split = sum > 0 ? static_cast<int>(30 * a / sum) : 15;
      pDC->FillSolidRect(CRect(x + split, bar.top, bar.right, bar.bottom), SchemeColor(28));
      x += 30 + sep;
    }
    put(LoadTickText(39121), 0, 28, TextWidth(pDC, 0, LoadTickText(39121)));
    put(t2, 1, 27, slot);
    y += H;
  }
  // The best quote: captions over values.
  CRect quote(rcArea.left, y, rcArea.right - 16, y + h0 + h1);
  int w[5] = {0, 0, 0, 0, 0};
  static const int kFields[4] = {17, 22, 27, 32};
  for (int c = 0; c < 4; c++) {
    int colour = 0;
    w[c] = std::max(TextWidth(pDC, 0, LoadTickText(LabelStringID(kFields[c], FALSE, FALSE))),
                    TextWidth(pDC, 1, GetValueText(kFields[c], FALSE, FALSE, FALSE, 0, colour)));
  }
  int gap = 0;
  const int common = CalcColumnGap(w, quote.Width(), gap);
  int at = quote.left;
  for (int c = 0; c < 4; c++) {
    const int cw = common ? common : w[c];
    DrawLabelCell(pDC, CRect(at, y, at + cw, y + h0), rcArea, kFields[c], 2, FALSE, FALSE);
    DrawValueCell(pDC, CRect(at, y + h0, at + cw, y + h0 + h1), rcArea, kFields[c], FALSE, FALSE, FALSE, 0);
    at += cw + gap;
  }
  y += h0 + h1;
  // The dealer cards, bids left and asks right, from the scroll position.
  const int cardH = h0 + std::max(h0, h1) + h1;
  // One position serves both sides, so the bid and ask cards scroll together.
  const int pos = m_bScrollInUse ? std::max(0, m_wndScrollBar.GetScrollPos()) : 0;
  const int half = rcArea.Width() / 2;
  for (int side = 0; side < 2; side++) {
    const int count = side == 0 ? m_nBidRows : m_nAskRows;
    const CTickBrokerRow* rows = side == 0 ? m_bidRows : m_askRows;
    const int left = rcArea.left + side * half;
    int top = y;
    for (int i = pos; i < count; i++) {
      // The first card is drawn even where there is no room for it; later ones need just their top
      // edge inside the area and may be cut at the bottom.
      if (i > pos && top >= rcArea.bottom) break;
      // Adding the side makes a checkerboard: a card differs in colour from those above, below and
      // beside it.
      const BOOL odd = ((side + i) & 1) != 0;
      CRect card(left, top, left + half - 1, top + cardH);
      pDC->FillSolidRect(card, SchemeColor(odd ? 125 : 124));
      CBrush frame(SchemeColor(odd ? 127 : 126));
      pDC->FrameRect(card, &frame);
      CRect inner = card;
      inner.DeflateRect(2, 1);
      CString texts[4];
      rows[i].GetDisplayTexts(texts, TRUE, pKey);
      const int nameW = TextWidth(pDC, 0, texts[0]), volW = TextWidth(pDC, 1, texts[3]);
      DrawTextIn(pDC, CRect(inner.left, inner.top, inner.right, inner.top + H), rcArea, texts[0], 0, SchemeColor(21),
                 DT_LEFT, FALSE);
      // The name has priority; the volume appears on its line only if both fit with 4 pixels
      // between them.
      if (nameW + volW + 4 <= inner.Width())
        DrawTextIn(pDC, CRect(inner.left, inner.top, inner.right, inner.top + H), rcArea, texts[3], 1,
                   SchemeColor(27), DT_RIGHT, TRUE);
      DrawTextIn(pDC, CRect(inner.left, inner.top + H, inner.right, inner.top + H + h0), rcArea, texts[1], 0,
                 SchemeColor(21), DT_LEFT, FALSE);
      DrawTextIn(pDC, CRect(inner.left, inner.top + H + h0, inner.right, inner.top + H + h0 + h1), rcArea, texts[2],
                 1, SchemeColor(21), DT_LEFT, FALSE);
      top += cardH;
    }
  }
}

// Draws the captions and then, level by level, a price row, a caption row and the broker rows.
// Positions are counted in whole rows of height H from the first level, and the scroll position is
// subtracted at the end.
void CTickBATableWnd::DrawHKQueue(CDC* pDC, const CRect& rcArea) {
  CStockKey* pKey = GetStockKey();
  const int h0 = LabelHeight(pDC), h1 = NumberHeight(pDC), H = std::max(h0, h1);
  const int quarter = rcArea.Width() / 4;
  static const int kLabels[4] = {17, 22, 27, 32};
  for (int c = 0; c < 4; c++) {
    CRect cell(rcArea.left + c * quarter, rcArea.top, rcArea.left + (c + 1) * quarter, rcArea.top + h0);
    cell.DeflateRect(2, 0);
    DrawLabelCell(pDC, cell, rcArea, kLabels[c], 0, FALSE, FALSE);
  }
  const int half = rcArea.Width() / 2;
  const int top0 = rcArea.top + h0 + h1;
  // The scroll position counts rows: skip whole rows from the first level.
  const int skip = m_bScrollInUse ? std::max(0, m_wndScrollBar.GetScrollPos()) : 0;
  CPtrArray* pInfo = CStockKey::GetInfoArray(7);
  auto brokerName = [&](int number) {
    CString num;
    num.Format("%04d", number);
    if (!pInfo) return CString();
    for (INT_PTR i = 0; i < pInfo->GetSize(); i++) {
      auto* row = static_cast<CStringArray*>(pInfo->GetAt(i));
      if (!row || row->GetSize() < 3) continue;
      CString lo = row->GetAt(0), hi = row->GetAt(row->GetSize() - 1 > 1 ? 1 : 0);
      // The bounds are padded to four digits so that comparing text gives numeric order: "1" and
      // "12" become "0001" and "0012", and broker 5, as "0005", lies between them.
      if (lo.GetLength() < 4) lo = CString('0', 4 - lo.GetLength()) + lo;
      if (hi.GetLength() < 4) hi = CString('0', 4 - hi.GetLength()) + hi;
      if (lo <= num && num <= hi) return row->GetAt(2);
    }
    return CString();
  };
  // The number of rows above the current level. Both sides use it, so a level starts at the same
  // height left and right.
  int row = 0;
  for (INT_PTR level = 0; level < m_levelRows.GetSize(); level++) {
    // The 2 are the price row and the caption row: 3 broker rows make a level of 5, and the next
    // level starts five rows further down.
    const int rowsHere = static_cast<int>(m_levelRows[level]) + 2;
    for (int side = 0; side < 2; side++) {
      // A side with fewer levels leaves this half empty; the other side still decides how far the
      // rows move on.
      if (level >= m_book.GetLevelCount(side)) continue;
      const int left = rcArea.left + side * half;
      const BOOL odd = ((side + level) & 1) != 0;
      const COLORREF fill = SchemeColor(odd ? 125 : 124), frame = SchemeColor(odd ? 127 : 126);
      for (int r = 0; r < rowsHere; r++) {
        const int y = top0 + (row + r - skip) * H;
        // Rows before the scroll position or not fully inside the area are skipped one by one.
        // With 4 rows skipped, the fifth row of the first level is the top one.
        if (row + r < skip || y + H > rcArea.bottom + 1) continue;
        CRect cell(left, y, left + half - 1, y + H);
        if (r == 0) {
          CString price;
          const int field = side == 0 ? 17 : 27;
          const int p = FormatBestPrice(pKey, side, price);
          const int colour = GetPriceColorNumber(pKey, p);
          CRect lh = cell;
          lh.right = lh.left + cell.Width() / 2;
          DrawTextIn(pDC, lh, rcArea, price, 1, SchemeColor(colour), DT_RIGHT, TRUE);
          (void)field;
          CString value;
          const int v = m_book.GetLevelValueText(static_cast<int>(level), side, value);
          // The placeholder stays when the level has no value; otherwise FormatQuoteValue replaces
          // it.
          CString shown = "--";
          if (v != kNone) FormatQuoteValue("", pKey->GetSymbolType(), pKey->GetSubType(), &shown, v, 72, 0, 1, nullptr, FALSE);
          DrawTextIn(pDC, CRect(lh.right, cell.top, cell.right, cell.bottom), rcArea, shown, 1, SchemeColor(27),
                     DT_RIGHT, TRUE);
          continue;
        }
        pDC->FillSolidRect(cell, fill);
        CPen pen(PS_SOLID, 1, frame);
        CPen* old = pDC->SelectObject(&pen);
        // The box around a level is made row by row: sides on each row, the top on the caption row
        // and the bottom on the last. A box that is partly scrolled away therefore stays open at
        // the cut.
        pDC->MoveTo(cell.left, cell.top);
        pDC->LineTo(cell.left, cell.bottom);
        pDC->MoveTo(cell.right - 1, cell.top);
        pDC->LineTo(cell.right - 1, cell.bottom);
        if (r == 1) pDC->MoveTo(cell.left, cell.top), pDC->LineTo(cell.right, cell.top);
        if (r == rowsHere - 1) pDC->MoveTo(cell.left, cell.bottom - 1), pDC->LineTo(cell.right, cell.bottom - 1);
        // The old pen must be back in the device context before the local pen is destroyed, as GDI
        // does not delete a selected pen.
        pDC->SelectObject(old);
        CString first, second;
        if (r == 1) {
          first = LoadTickText(47353);
          second = LoadTickText(47354);
        } else {
          const int n = m_book.GetBrokerAt(static_cast<int>(level), side, r - 2);
          // The first two rows are not brokers, hence r - 2. A side with fewer brokers than the
          // level has rows keeps empty but filled cells.
          if (n != kNone && r - 2 < m_book.GetBrokerCount(static_cast<int>(level), side)) {
            first.Format("%04d", n);
            // Numbers of more than four digits keep their last four, so 12345 shows as 2345.
            first = first.Right(4);
            second = brokerName(n);
          }
        }
        CRect in = cell;
        in.DeflateRect(2, 0);
        const int fw = TextWidth(pDC, r == 1 ? 0 : 1, first);
        int split = in.left + in.Width() / 2;
        // The number may take more than its half if it needs it. In a cell 60 wide a number of 40
        // moves the split from 30 to 42.
        if (fw > split - in.left) split = std::min<int>(in.right, in.left + fw + 2);
        DrawTextIn(pDC, CRect(in.left, in.top, split, in.bottom), rcArea, first, r == 1 ? 0 : 1, SchemeColor(21),
                   DT_LEFT | DT_NOPREFIX, FALSE);
        // The name is left out when not even one wide character would fit beside the number.
        if (in.right - split >= TextWidth(pDC, 0, "國"))
          DrawTextIn(pDC, CRect(split + 2, in.top, in.right, in.bottom), rcArea, second, 0, SchemeColor(21),
                     DT_LEFT | DT_NOPREFIX, FALSE);
      }
    }
    row += rowsHere;
  }
}

void CTickBATableWnd::DrawType27(CDC* pDC, const CRect& rcArea) {
  CStockKey* pKey = GetStockKey();
  const int h0 = LabelHeight(pDC), h1 = NumberHeight(pDC), H = std::max(h0, h1);
  const int half = rcArea.Width() / 2;
  for (int side = 0; side < 2; side++) {
    double sum = 0;
    const int count = side == 0 ? m_nBidRows : m_nAskRows;
    const CTickBrokerRow* rows = side == 0 ? m_bidRows : m_askRows;
    // The heading's sum covers all rows of the side, not just those in view, so it does not change
    // while scrolling.
    for (int i = 0; i < count; i++) sum += rows[i].GetVolume();
    CString s;
    s.Format("%s%.0f/%s", LPCSTR(LoadTickText(39141)), sum, LPCSTR(LoadTickText(side == 0 ? 39007 : 39008)));
    DrawTextIn(pDC, CRect(rcArea.left + side * half, rcArea.top, rcArea.left + (side + 1) * half, rcArea.top + H),
               rcArea, s, 0, SchemeColor(91), DT_LEFT, FALSE);
  }
  const int pos = m_bScrollInUse ? std::max(0, m_wndScrollBar.GetScrollPos()) : 0;
  for (int side = 0; side < 2; side++) {
    const int count = side == 0 ? m_nBidRows : m_nAskRows;
    const CTickBrokerRow* rows = side == 0 ? m_bidRows : m_askRows;
    int top = rcArea.top + H;
    // A card is drawn as long as its top lies inside the area, so the last one may be cut off at
    // the bottom.
    for (int i = pos; i < count && top < rcArea.bottom; i++) {
      const BOOL odd = ((side + i) & 1) != 0;
      CRect card(rcArea.left + side * half, top, rcArea.left + (side + 1) * half - 1, top + h0 + h1);
      pDC->FillSolidRect(card, SchemeColor(odd ? 125 : 124));
      CBrush frame(SchemeColor(odd ? 127 : 126));
      pDC->FrameRect(card, &frame);
      CString texts[4];
      rows[i].GetDisplayTexts(texts, FALSE, pKey);
      CRect in = card;
      in.DeflateRect(2, 0);
      DrawTextIn(pDC, CRect(in.left, in.top, in.right, in.top + h0), rcArea, texts[0], 0, SchemeColor(21), DT_LEFT,
                 FALSE);
      DrawTextIn(pDC, CRect(in.left, in.top + h0, in.left + in.Width() / 2, in.bottom), rcArea, texts[1], 1,
                 SchemeColor(27), DT_LEFT, FALSE);
      COLORREF fore = 0, back = 0;
      rows[i].GetPriceColors(GetColorScheme(), pKey, fore, back);
      DrawTextIn(pDC, CRect(in.left + in.Width() / 2, in.top + h0, in.right, in.bottom), rcArea, texts[2], 1, fore,
                 DT_RIGHT, TRUE);
      // The step must equal the card's height, a label line over a number line, or the cards would
      // overlap or leave gaps.
      top += h0 + h1;
    }
  }
}
