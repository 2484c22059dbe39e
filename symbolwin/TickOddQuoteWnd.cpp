/*
 * Draws the odd-lot quote of one symbol in three stacked parts: a two-column block of fields, a
 * row with the bid and ask shares, and a five-level book. Relayout computes the rectangles from
 * the font, the symbol and the client size, and painting only reads them, so it has to run after a
 * change in any of these. Each paint measures the book again and chooses between a table with
 * volume bars and a plain one. Drawing a value also records its rectangle as a hot spot, which the
 * double click and cursor handlers look up afterwards.
 */
#include "TickOddQuoteWnd.h"

#include <Bar.h>
#include <DrawFunc.h>
#include <ExchAuthUtil.h>
#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "ExchangeAuth.h"
#include "QuoteCell.h"
#include "StatusBadge.h"
#include "TickModeData.h"
#include "PaneWnd.h"
#include "TickPaneWnd.h"

IMPLEMENT_DYNCREATE(CTickOddQuoteWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickOddQuoteWnd, CTickChildWnd)
  ON_WM_SIZE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_SETCURSOR()
  ON_MESSAGE(WM_USER + 110, OnServiceNotify)  // 1134, the data service
END_MESSAGE_MAP()

namespace {

// A price field with this value is no number to print: DrawValue shows a text in its place for the
// book prices and gives it colour 21.
constexpr int kMarketPrice = 999999999;

bool Valid(int v) { return v != kStockNoValue; }

// The book's four columns by field: bid shares, bid price, ask price, ask shares.
int DepthField(int nColumn, int nLevel) {
  // Levels run from 0 to 4 and each column's fields are consecutive, so column 2 at level 3 is 837
  // + 3 = 840.
  static const int base[4] = {832, 827, 837, 842};
  return base[nColumn] + nLevel;
}

}  // namespace

CTickOddQuoteWnd::CTickOddQuoteWnd() = default;

const std::vector<int>& CTickOddQuoteWnd::GetFieldList() {
  // Entries r and r + kRows share a row, left and right; a 0 leaves its place blank. DrawParts
  // uses the same index for m_cells, so the list and the cells must keep the same length.
  static const std::vector<int> fields = {2,   3,   228, 229, 860, 861, 48,  6002, 848, 849,
                                          0,   862, 863, 864, 851, 852, 850, 0,    847, 0};
  return fields;
}

UINT CTickOddQuoteWnd::GetLabelID(int nField) {
  switch (nField) {
    case 3: return 64800;
    case 228: return 64801;
    case 229: return 64802;
    case 860: return 64803;
    case 861: return 64804;
    case 48: return 64805;
    case 862: return 64806;
    case 863: return 64807;
    case 864: return 64808;
    case 851: return 64809;
    case 852: return 64810;
    case 850: return 64811;
    case 6002: return 64812;
    case 848: return 64813;
    case 849: return 64814;
    case 847: return 64815;
    case 827: return 39007;
    case 837: return 39008;
    default: return 0;
  }
}

BOOL CTickOddQuoteWnd::HasOddLotPeriod(CStockKey* pKey) { return pKey && HasOddLotTradeTime(pKey); }

// Gives the text through strText and returns the raw value for colours and comparisons. A missing
// or empty field shows "--", while the heading fields 2 and 6002 give an empty text.
int CTickOddQuoteWnd::GetFieldText(CStockKey* pKey, int nField, CString& strText) {
  strText = "--";
  if (!pKey || nField == 2 || nField == 826 || nField == 6002 || nField == 0) {
    if (nField == 2 || nField == 6002) strText.Empty();
    return kStockNoValue;
  }
  // The board-lot price of a trial quote comes from its alternate trading-period field.
  int source = nField;
  // Symbol type 17 is tested first, so it reads field 49 even during a trial quote.
  if (nField == 48) source = pKey->GetSymbolType() == 17 ? 49 : IsSimQuoteState(pKey) ? GetAltPeriodField(48) : 48;
  CString text;
  const int v = pKey->GetFieldString(source, text, nField == 863 ? 1 : 0);
  if (Valid(v) && !text.IsEmpty()) strText = text;
  // Field 3 supplies a text alone; its number is withheld from the caller.
  return nField == 3 ? kStockNoValue : v;
}

int CTickOddQuoteWnd::OddPriceColor(CStockKey* pKey, int nField, int nValue) {
  if (!pKey || !Valid(nValue) || nValue == 0) return 27;
  if (nValue == kMarketPrice && (nField == 827 || nField == 837)) return 21;
  // The limits are tested before the reference, so a price at a limit gets the limit's colour.
  // With reference 5000 and limits 5500 and 4500, 5500 gives 347, 4500 gives 348, 5100 gives 28,
  // 4900 gives 29 and 5000 gives 27. DrawValue takes 347 and 348 as the sign to fill a box behind
  // the text.
  const int up = pKey->GetField(853), down = pKey->GetField(854), ref = pKey->GetField(850);
  if (Valid(up) && nValue == up) return 347;
  if (Valid(down) && nValue == down) return 348;
  if (!Valid(ref) || ref == 0 || nValue == ref) return 27;
  return nValue > ref ? 28 : 29;
}

// ---- widths

BOOL CTickOddQuoteWnd::ShareWidths(int nBudget, int* pWidths, int nCount) {
  if (!pWidths || nCount <= 0) return FALSE;
  std::vector<bool> narrow(static_cast<size_t>(nCount), true);
  // Budget 100 with widths 50, 20, 10, 10: the share is 25, so 50 stays and leaves 50 for three
  // columns; the share is then 16, so 20 stays and leaves 30 for two; the share of 15 exceeds
  // both, and the loop ends with 50, 20, 15, 15. The test on left also keeps the division from
  // meeting zero.
  int budget = nBudget, left = nCount;
  // Columns wider than an even share keep their width and leave the budget; repeat on the rest.
  for (bool moved = true; moved && left > 0;) {
    moved = false;
    const int share = budget / left;
    for (int i = 0; i < nCount; i++)
      if (narrow[static_cast<size_t>(i)] && pWidths[i] > share) {
        narrow[static_cast<size_t>(i)] = false;
        budget -= pWidths[i];
        --left;
        moved = true;
      }
  }
  if (left == 0) return TRUE;
  const int share = std::max(0, budget / left);
  for (int i = 0; i < nCount; i++)
    if (narrow[static_cast<size_t>(i)]) pWidths[i] = share;
  return TRUE;
}

// There are three outcomes. With widths 40, 30, 30, 40 and a gap of 5, a width of 150 is too small
// for the 155 needed and changes nothing; 165 is short of four equal columns and is shared out as
// 40, 35, 35, 40; 205 makes all four 40 and widens the gap to 15.
void CTickOddQuoteWnd::FitDepthColumns(int nWidth, int* pWidths, int& nGap) {
  int sum = 0, largest = 0;
  for (int i = 0; i < 4; i++) sum += pWidths[i], largest = std::max(largest, pWidths[i]);
  if (sum + 3 * nGap >= nWidth) return;
  if (nWidth < 4 * largest + 3 * nGap) {
    ShareWidths(nWidth - 3 * nGap, pWidths, 4);
    return;
  }
  for (int i = 0; i < 4; i++) pWidths[i] = largest;
  nGap = (nWidth - 4 * largest) / 3;
}

void CTickOddQuoteWnd::FitBarColumns(int nWidth, int* pWidths, int& nGap) {
  int sum = 0;
  for (int i = 0; i < 8; i++) sum += pWidths[i];
  // The 20 stands for the two fixed distances of 10 pixels between bars and prices in DrawDepth.
  // Only the bars, columns 1 and 6, give way, one pixel each per turn: for a sum of 400, a gap of
  // 10 and a width of 446 both lose 3, which leaves a sum of 394 and a gap of 10. When a bar runs
  // out, both become 0 and the gap stays as it was.
  while (nWidth <= sum + 3 * nGap + 20) {
    if (pWidths[1] < 1 || pWidths[6] < 1) {
      pWidths[1] = pWidths[6] = 0;
      return;
    }
    pWidths[1]--, pWidths[6]--;
    sum -= 2;
  }
  nGap = (nWidth - sum - 20) / 3;
}

// ---- layout

void CTickOddQuoteWnd::Relayout() {
  // Everything is emptied first, so each early return below leaves an empty m_rcUpper, and
  // DrawParts then draws nothing.
  for (Cell& c : m_cells) c.rcLabel.SetRectEmpty(), c.rcValue.SetRectEmpty();
  m_rcUpper.SetRectEmpty();
  m_rcRatio.SetRectEmpty();
  m_rcDepth.SetRectEmpty();
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  rc.DeflateRect(1, 1);
  CStockKey* pKey = GetStockKey();
  if (!HasOddLotPeriod(pKey) || !GetModeData() || !GetRoleFont(0, FALSE)) return;
  CClientDC dc(this);
  // Labels use the font of role 0 and values that of role 1, so a shared row needs the taller of
  // the two.
  const int h = std::max(GetCharHeight(&dc, 1, FALSE, TRUE), GetCharHeight(&dc, 0, FALSE, TRUE));
  if (h <= 0) return;
  m_rcUpper.SetRect(rc.left, rc.top, rc.right, rc.top + kRows * h);
  // One pixel separates the parts. With B at 201 and rows of 20, the ratio row runs from 202 to
  // 222 and the book starts at 223. The book's bottom is held at its top or below it, so a short
  // window gives an empty rectangle and not an inverted one.
  const int B = m_rcUpper.bottom;
  m_rcRatio.SetRect(rc.left, B + 1, rc.right, B + 1 + h);
  m_rcDepth.SetRect(rc.left, B + h + 2, rc.right, std::max<int>(rc.bottom, B + h + 2));
  // One full-width character makes the gutter between the two halves.
  const int g = TextWidth(&dc, 0, "國");
  const int mid = rc.left + (rc.Width() - g) / 2;
  const std::vector<int>& fields = GetFieldList();
  for (int r = 0; r < kRows; r++) {
    const int y = rc.top + r * h;
    CString label;
    const int wl = TextWidth(&dc, 0, LoadTickText(GetLabelID(fields[static_cast<size_t>(r)])));
    m_cells[r].rcLabel.SetRect(rc.left, y, rc.left + wl + 5, y + h);
    // If the label reaches past the middle, this rectangle has its right edge left of its left
    // one. It then counts as empty, and DrawParts skips the value.
    m_cells[r].rcValue.SetRect(rc.left + wl + 5, y, mid, y + h);
    const int x = mid + g, wr = TextWidth(&dc, 0, LoadTickText(GetLabelID(fields[static_cast<size_t>(r + kRows)])));
    m_cells[r + kRows].rcLabel.SetRect(x, y, x + wr + 5, y + h);
    m_cells[r + kRows].rcValue.SetRect(x + wr + 5, y, std::max<int>(x + wr + 5, rc.right), y + h);
  }
  // The symbol line takes the whole row.
  m_cells[0].rcLabel.right = rc.right;
  m_cells[0].rcValue.SetRectEmpty();
}

void CTickOddQuoteWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx && cy) Relayout();
}

void CTickOddQuoteWnd::OnSymbolChange() {
  // Label widths and the odd-lot period depend on the symbol, so the rectangles are renewed before
  // the base class reacts to the change.
  Relayout();
  CTickChildWnd::OnSymbolChange();
}

void CTickOddQuoteWnd::OnShowChild(BOOL bShown) {
  if (bShown) Relayout();
  CTickChildWnd::OnShowChild(bShown);
}

void CTickOddQuoteWnd::OnReload() {
  Relayout();
  CTickChildWnd::OnReload();
}

void CTickOddQuoteWnd::OnFontChange() {
  Relayout();
  InvalidateIfAlive();
}

void CTickOddQuoteWnd::OnVeltDataNotify(int, const void*, BOOL bMatched) {
  if (bMatched) RepaintForData();
}

// ---- painting

BOOL CTickOddQuoteWnd::DrawSubchartUnavailable(CDC* pDC) {
  CTickPaneWnd* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  CTickModeData* pData = GetModeData();
  // FALSE tells DrawContent to go on with the normal parts; that is also the answer without a tick
  // pane or settings. The notice replaces the content when the symbol has no odd-lot period or the
  // subchart is not shown, and the pane's tabs are reset along with it.
  if (!pPane || !pData || (HasOddLotPeriod(GetStockKey()) && IsSubchartShown())) return FALSE;
  pPane->ResetTabState(0);
  pPane->InvalidateTabs();
  DrawNoticeText(pDC, KindUnavailableText(pData->GetSubchart()));
  return TRUE;
}

void CTickOddQuoteWnd::OnDraw(CDC* pDC) {
  if (pDC && GetStockKey()) PaintBuffered(pDC);
}

void CTickOddQuoteWnd::DrawContent(CDC* pDC, const CRect& rc) {
  // DrawValue adds the hot spots again during the paint; without the clear, old rectangles would
  // pile up and still be hit after a layout change.
  m_hotSpots.clear();
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!DrawSubchartUnavailable(pDC)) DrawParts(pDC);
}

void CTickOddQuoteWnd::DrawTo(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  m_hotSpots.clear();
  // Goes straight to the parts, so a symbol without an odd-lot period leaves just the background
  // here, without the notice.
  DrawParts(pDC);
}

void CTickOddQuoteWnd::DrawParts(CDC* pDC) {
  CStockKey* pKey = GetStockKey();
  m_bBars = FALSE;
  if (!pDC || !HasOddLotPeriod(pKey) || m_rcUpper.IsRectEmpty() || !m_pColorScheme) return;
  pDC->SetBkMode(TRANSPARENT);
  const std::vector<int>& fields = GetFieldList();
  for (size_t i = 0; i < fields.size(); i++) {
    const Cell& c = m_cells[i];
    auto inside = [&](const CRect& r) {
      // A cell that passes the block's edge, as a wide right-hand label does in a narrow window,
      // is left out whole instead of being clipped.
      return !r.IsRectEmpty() && r.bottom <= m_rcUpper.bottom && r.right <= m_rcUpper.right;
    };
    if (inside(c.rcLabel)) DrawLabel(pDC, fields[i], c.rcLabel, DT_LEFT);
    if (inside(c.rcValue)) DrawValue(pDC, fields[i], c.rcValue, m_rcUpper);
  }
  DrawRatioRow(pDC);
  MeasureDepth(pDC, pKey);
  int gap = 10;
  int bars[8];
  // The fitting functions change the widths they are given, so they work on copies and the
  // measured ones remain as they were.
  std::copy(m_barWidths, m_barWidths + 8, bars);
  FitBarColumns(m_rcDepth.Width(), bars, gap);
  // Bars need symbol type 1, at least 20 pixels for each bar after fitting, and some volume, which
  // also makes the maximum given to DrawBar positive. Other symbol types have measured bar widths
  // of 0 and so end in the plain table.
  if (pKey->GetSymbolType() == 1 && bars[1] >= 20 && bars[6] >= 20 && MaxDepthVolume(pKey) > 0) {
    // Maps the book's four text columns onto the eight of the bar table; 1 and 6 hold the bars,
    // and 3 and 4 are empty space in the middle.
    static const int columnOf[4] = {0, 2, 5, 7};
    m_bBars = TRUE;
    DrawDepth(pDC, bars, columnOf, 8, gap, TRUE);
  } else {
    static const int columnOf[4] = {0, 1, 2, 3};
    int widths[4];
    std::copy(m_depthWidths, m_depthWidths + 4, widths);
    gap = 5;
    FitDepthColumns(m_rcDepth.Width(), widths, gap);
    DrawDepth(pDC, widths, columnOf, 4, gap, FALSE);
  }
}

void CTickOddQuoteWnd::DrawLabel(CDC* pDC, int nField, const CRect& rc, UINT nAlign) {
  CStockKey* pKey = GetStockKey();
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  pDC->SetTextColor(SchemeColor(91));
  if (nField == 2) {
    CString name, id, text;
    if (pKey) pKey->GetName(name), pKey->GetID(id, 1);
    text.Format("%s(%s) %s", LPCSTR(name), LPCSTR(id), LPCSTR(LoadTickText(39081)));
    CRect box(rc);
    pDC->DrawText(text, box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    // DT_CALCRECT has shrunk the box to the text. The row's bottom is put back so that the text is
    // centred in the row, and the right edge is limited so that a long name ends in an ellipsis.
    // The badge starts 3 pixels after the box.
    box.bottom = rc.bottom;
    box.right = std::min(box.right, rc.right);
    pDC->DrawText(text, box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    CRect badge(box.right + 3, rc.top, m_rcUpper.right, rc.bottom);
    DrawStatusBadge(pDC, badge, pKey, m_pColorScheme);
    return;
  }
  const CString label = LoadTickText(GetLabelID(nField));
  if (nField == 6002) {
    // The text is inset by 2 on each side, which puts the frame's sides back on rc's edges; above
    // and below, the frame goes 1 pixel beyond the row.
    CRect text(rc.left + 2, rc.top, rc.right - 2, rc.bottom);
    pDC->DrawText(label, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    CRect frame(text.left - 2, text.top - 1, text.right + 2, text.bottom + 1);
    pDC->Draw3dRect(frame, SchemeColor(395), SchemeColor(395));
    return;
  }
  CRect box(rc);
  pDC->DrawText(label, box, nAlign | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CTickOddQuoteWnd::DrawValue(CDC* pDC, int nField, CRect rc, const CRect& rcPart) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData() || nField == 0 || nField == 2 || nField == 6002) return;
  // Recorded before a mark or letter narrows rc, so the whole cell answers to the mouse, including
  // the part under the mark.
  m_hotSpots.push_back({rc, nField});
  CString text;
  int value = GetFieldText(pKey, nField, text);
  int colour = 22;
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  const int ws = TextWidth(pDC, 1, "s");
  auto mark = [&](bool up, bool even, int col) {
    // A tick arrow or even mark at the right end; the text goes left of it.
    if (rc.Width() < ws) return;
    CRect m(rc.right - ws, rc.top, rc.right, rc.bottom);
    const int ch = GetCharHeight(pDC, 1, FALSE, FALSE);
    if (even)
      CDrawFunc::DrawEven(pDC, m, SchemeColor(col), ch);
    else
      CDrawFunc::DrawArrow(pDC, m, SchemeColor(col), up, ch);
    rc.right -= ws;
  };
  auto letter = [&](const char* s, int col) {
    const int w = TextWidth(pDC, 1, s);
    // The letter is left out when it would take the whole cell.
    if (rc.right - w <= rc.left) return;
    CRect m(rc.right - w, rc.top, rc.right, rc.bottom);
    pDC->SetTextColor(SchemeColor(col));
    pDC->DrawText(s, m, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    rc.right -= w;
  };
  auto tick = [&](int p) {
    // Without a previous price there is no mark. A value of 5100 after 5050 draws an up arrow in
    // colour 28, after 5150 a down arrow in 29, and after 5100 the even mark in 27.
    if (!Valid(p) || p == 0 || !Valid(value)) return;
    mark(value > p, value == p, value > p ? 28 : value < p ? 29 : 27);
  };
  switch (nField) {
    case 229: {
      // The field holds a character code, so it is compared with '1' and '2' and not with the
      // numbers 1 and 2.
      const int d = pKey->GetField(865);
      colour = d == '1' ? 29 : d == '2' ? 28 : 27;
      break;
    }
    case 849: {
      const int d = pKey->GetField(871);
      colour = d == '1' ? 29 : d == '2' ? 28 : 27;
      break;
    }
    case 860: colour = 27; break;
    case 861:
      if (Valid(value) && value > 0) text = "+" + text;
      break;
    case 864: colour = Valid(value) && value > 0 ? 28 : Valid(value) && value < 0 ? 29 : 22; break;
    case 863: {
      colour = Valid(value) && value > 0 ? 28 : Valid(value) && value < 0 ? 29 : 22;
      const int s = GetModeData()->GetFontSize();
      // The extra digit leaves space between the triangle and the right-aligned text. With a right
      // edge of 200, t at 40 and a size of 12, the triangle spans 147 to 159; if that starts left
      // of the cell, it is shifted right to the cell's edge.
      const int t = TextWidth(pDC, 1, text + "9");
      if (colour != 22 && s > 0 && TextWidth(pDC, 1, "1") + s <= rc.Width()) {
        const int cy = (rc.top + rc.bottom) / 2;
        CRect tri(rc.right - t - 1 - s, cy - s / 2, rc.right - t - 1, cy + s / 2);
        if (tri.left < rc.left) tri.OffsetRect(rc.left - tri.left, 0);
        CDrawFunc::DrawTriangle(pDC, tri, SchemeColor(colour), value > 0 ? 1 : 0);
      }
      break;
    }
    case 228:
      if (Valid(value)) {
        // The letter takes the place of the tick mark, so the cell carries one or the other.
        if (pKey->GetField(872) == '1') letter("s", 27);
        else tick(pKey->GetField(867));
      }
      colour = OddPriceColor(pKey, nField, value);
      break;
    case 48: {
      if (Valid(value) && value != 0) {
        const int exch = pKey->GetExchID(), state = pKey->GetField(714);
        const int market = pKey->GetField(5);
        const BOOL trial = IsSimQuoteState(pKey);
        // The first match wins, so the price carries at most one mark, and the data states e, d
        // and c come before the market states. A trial quote whose field 5 is '9' gets "#"; one
        // with '1' or '2' there keeps "s" or "!"; other trial quotes get "*" unless it is '5'. The
        // tick comparison remains for quotes with none of these.
        if (CExchAuthUtil::IsEOD(exch, state)) letter("e", 546);
        else if (CExchAuthUtil::IsDelay(exch, state).first) letter("d", 545);
        else if (CExchAuthUtil::IsTWClose(exch, state)) letter("c", 547);
        else if (market == '1') letter("s", 27);
        else if (market == '2') letter("!", 470);
        else if (market == '4' || (trial && market != '9')) letter("*", 474);
        else if (market == '5' || (trial && market == '9')) letter("#", 474);
        else tick(pKey->GetField(82));
      }
      colour = GetPriceColorNumber(pKey, value);
      break;
    }
    default:
      if (nField == 848 || nField == 850 || nField == 851 || nField == 852 || (nField >= 827 && nField <= 831) ||
          (nField >= 837 && nField <= 841)) {
        if (value == kMarketPrice && (nField == 827 || nField == 837 || (nField > 827 && nField <= 831) ||
                                      (nField > 837 && nField <= 841)))
          text = LoadTickText(63594);
        colour = OddPriceColor(pKey, nField, value);
        // OddPriceColor knows this value for 827 and 837 only, so the deeper levels get the colour
        // here.
        if (value == kMarketPrice) colour = 21;
      } else if ((nField >= 832 && nField <= 836) || (nField >= 842 && nField <= 846)) {
        colour = 27;
      } else if (nField == 858 || nField == 859) {
        // MeasureDepth adds the same parentheses when it measures these totals, so the two must
        // change together.
        text = "(" + text + ")";
        colour = 27;
      }
      break;
  }
  if (colour == 347 || colour == 348) {
    // A price at a limit: the limit's box behind the text.
    const int w = std::min(rc.Width(), TextWidth(pDC, 1, text));
    CRect box(rc.right - w, rc.top, std::min(rc.right, rcPart.right), rc.bottom);
    pDC->FillSolidRect(box, SchemeColor(colour == 347 ? 31 : 33));
  }
  pDC->SetTextColor(SchemeColor(colour));
  pDC->DrawText(text, rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CTickOddQuoteWnd::DrawRatioRow(CDC* pDC) {
  CStockKey* pKey = GetStockKey();
  CRect client;
  GetClientRect(&client);
  if (!pKey || m_rcRatio.IsRectEmpty() || m_rcRatio.bottom + 1 > client.bottom) return;
  const int a = pKey->GetField(856), b = pKey->GetField(855);
  const double sum = (Valid(a) ? a : 0) + (Valid(b) ? b : 0);
  CString pa = "0.00%", pb = "0.00%";
  // With 300 for field 856 and 100 for 855 the texts are 75.00% and 25.00%. A missing or zero side
  // keeps 0.00%, and the test on the sum rules out a division by zero.
  if (Valid(a) && a != 0 && sum > 0) pa.Format("%.2f%%", a * 100.0 / sum);
  if (Valid(b) && b != 0 && sum > 0) pb.Format("%.2f%%", b * 100.0 / sum);
  const int w0 = TextWidth(pDC, 1, "0"), wp = std::max(TextWidth(pDC, 1, pa), TextWidth(pDC, 1, pb));
  const CString bidLabel = LoadTickText(39120), askLabel = LoadTickText(39121);
  const int wl = TextWidth(pDC, 0, bidLabel), wr = TextWidth(pDC, 0, askLabel);
  const int num = (3 * w0) / 2 + wp;
  CRect row(m_rcRatio);
  int x = row.left;
  // Hands out strips from left to right and moves x on by the full width even when the strip is
  // cut at the row's end. The checks of x against row.right stop the drawing once the row is used
  // up.
  auto part = [&](int w) {
    CRect r(x, row.top, std::min<int>(row.right, x + w), row.bottom);
    x += w;
    return r;
  };
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    pDC->SetTextColor(SchemeColor(29));
    CRect r = part(w0 / 3 + wl);
    pDC->DrawText(bidLabel, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  CDCFontGuard digits(pDC, GetRoleFont(1, FALSE));
  if (x >= row.right) return;
  CRect r = part(num);
  pDC->DrawText(pb, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  const int reserve = w0 / 3 + wr + num;
  const int remaining = row.right - x;
  // The bar takes what the right-hand label and number leave, but no less than 30. With 200
  // remaining and 110 reserved it gets 90; with 130 remaining it gets 30, and the parts after it
  // are cut at the edge.
  const int barW = remaining > reserve + 30 ? remaining - reserve : 30;
  if (x >= row.right) return;
  // The bid share first (colour 33), the ask share third (28); no labels.
  CTickRatioBar bar;
  bar.pDC = pDC;
  bar.pScheme = GetColorScheme();
  bar.strRight = pa;
  bar.strLeft = pb;
  bar.a[0] = Valid(b) ? b : 0;
  bar.a[2] = Valid(a) ? a : 0;
  bar.nBandPlacement = 1;
  bar.pFont = GetRoleFont(1, FALSE);
  bar.rcBar = part(barW);
  bar.rcBar.top = row.top + 2;
  bar.rcBar.bottom = row.top + GetCharHeight(pDC, 0, FALSE, FALSE);  // the height of "國"
  bar.nColorOrder = 1;
  DrawRatioBar(bar);
  x += w0 / 3;
  if (x >= row.right) return;
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    pDC->SetTextColor(SchemeColor(28));
    CRect l = part(wr);
    pDC->DrawText(askLabel, l, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
  if (x >= row.right) return;
  CRect p = part(num);
  pDC->DrawText(pa, p, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

int CTickOddQuoteWnd::MaxDepthVolume(CStockKey* pKey) {
  // Stays 0 when no level has a valid volume, and DrawParts then chooses the plain table.
  int most = 0;
  for (int k = 0; k < 5; k++)
    for (int f : {832 + k, 842 + k}) {
      const int v = pKey->GetField(f);
      if (Valid(v)) most = std::max(most, v);
    }
  return most;
}

void CTickOddQuoteWnd::MeasureDepth(CDC* pDC, CStockKey* pKey) {
  std::fill(m_depthWidths, m_depthWidths + 4, 0);
  std::fill(m_barWidths, m_barWidths + 8, 0);
  const int paren = TextWidth(pDC, 1, ")"), w0 = TextWidth(pDC, 1, "0");
  auto widest = [&](std::initializer_list<int> fields, int role) {
    int w = 0;
    for (int f : fields) {
      CString t;
      GetFieldText(pKey, f, t);
      if (f == 858 || f == 859) t = "(" + t + ")";
      w = std::max(w, TextWidth(pDC, role, t));
    }
    return w;
  };
  // The room for two parentheses matches DrawDepth, which insets each volume by one on either side
  // so that its last digit stands above or below the last digit of the parenthesised total.
  m_depthWidths[0] = widest({832, 833, 834, 835, 836, 858}, 1) + 2 * paren;
  m_depthWidths[3] = widest({842, 843, 844, 845, 846, 859}, 1) + 2 * paren;
  m_depthWidths[1] = std::max(TextWidth(pDC, 0, LoadTickText(39007)), widest({827, 828, 829, 830, 831}, 1));
  m_depthWidths[2] = std::max(TextWidth(pDC, 0, LoadTickText(39008)), widest({837, 838, 839, 840, 841}, 1));
  // From here on the bar widths apply to type 1; for the others they keep the zeros set above.
  if (pKey->GetSymbolType() != 1) return;
  // The wished bar width is twice the wider price column and at least 20: price columns of 30 and
  // 34 ask for 68. FitBarColumns shrinks it when space is short.
  const int bar = std::max(20, 2 * std::max(m_depthWidths[1], m_depthWidths[2]));
  const int widths[8] = {m_depthWidths[0], bar, m_depthWidths[1], w0, w0, m_depthWidths[2], bar, m_depthWidths[3]};
  std::copy(widths, widths + 8, m_barWidths);
}

void CTickOddQuoteWnd::DrawDepth(CDC* pDC, const int* pWidths, const int* pColumnOf, int nColumns, int nGap,
                                 BOOL bBars) {
  CStockKey* pKey = GetStockKey();
  const int headH = std::max(GetCharHeight(pDC, 1, FALSE, TRUE), GetCharHeight(pDC, 0, FALSE, TRUE));
  const int rowH = GetCharHeight(pDC, 1, FALSE, TRUE);
  if (!pKey || headH <= 0 || m_rcDepth.top + headH > m_rcDepth.bottom + 1) return;
  // Column lefts: gaps between the columns; in the bar table the bars sit 10 px from their prices.
  std::vector<int> lefts(static_cast<size_t>(nColumns));
  int x = m_rcDepth.left;
  for (int c = 0; c < nColumns; c++) {
    if (c > 0) {
      // With a gap of 12 the steps before columns 1 to 7 are 12, 10, 0, 12, 0, 10, 12. That is
      // three gaps plus 20, the amount FitBarColumns counts on.
      const int step = !bBars ? nGap : (c == 2 || c == 6) ? 10 : (c == 3 || c == 5) ? 0 : nGap;
      x += step;
    }
    lefts[static_cast<size_t>(c)] = x;
    x += pWidths[c];
  }
  auto column = [&](int c, int top, int h) {
    const int k = pColumnOf[c];
    return CRect(lefts[static_cast<size_t>(k)], top, lefts[static_cast<size_t>(k)] + pWidths[k], top + h);
  };
  const int paren = TextWidth(pDC, 1, ")");
  int top = m_rcDepth.top;
  DrawValue(pDC, 858, column(0, top, headH), m_rcDepth);
  DrawLabel(pDC, 827, column(1, top, headH), DT_RIGHT);
  DrawLabel(pDC, 837, column(2, top, headH), DT_LEFT);
  DrawValue(pDC, 859, column(3, top, headH), m_rcDepth);
  top += headH;
  const int most = MaxDepthVolume(pKey);
  const int barH = std::max(2, GetCharHeight(pDC, 0, FALSE, FALSE) / 2);
  // A level is drawn only if its whole row fits, so a short window shows fewer levels and no
  // cut-off row.
  for (int k = 0; k < 5 && top + rowH <= m_rcDepth.bottom + 1; k++, top += rowH) {
    for (int c = 0; c < 4; c++) {
      CRect cell = column(c, top, rowH);
      // Lines the volumes up with the digits inside the parenthesised totals of the heading row.
      if (c == 0 || c == 3) cell.DeflateRect(paren, 0);
      DrawValue(pDC, DepthField(c, k), cell, m_rcDepth);
    }
    if (!bBars) continue;
    for (int side = 0; side < 2; side++) {
      const int c = side ? 6 : 1, field = side ? 842 + k : 832 + k;
      CRect bar(lefts[static_cast<size_t>(c)], top + rowH - barH - 1, lefts[static_cast<size_t>(c)] + pWidths[c],
                top + rowH - 1);
      // A wide gap is partly given to the bar, which grows outward and stays 10 pixels from the
      // volumes. With a gap of 25 the bid bar starts 15 further left and the ask bar ends 15
      // further right.
      if (nGap > 15) (side ? bar.right : bar.left) += side ? nGap - 10 : -(nGap - 10);
      const int v = pKey->GetField(field);
      // One bar colour for both sides: the schemes leave 308 the background's.
      CBar::DrawBar(pDC, bar, Valid(v) ? v : 0, most, SchemeColor(307),
                    CBar::kHorizontal | (side ? 0 : CBar::kFromFarEdge));
    }
  }
}

void CTickOddQuoteWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int field = HitTestAreas(m_hotSpots, point);
  CStockKey* pKey = GetStockKey();
  // A field of 0 means that the click met no hot spot. The base class gets the double click in
  // either case.
  if (field && IsQuickOrderEnabled() && pKey) HandTradeFieldAndLink(pKey, field);
  CTickChildWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CTickOddQuoteWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The cursor message carries no position, so it is read from the system and converted to client
  // coordinates, in which the hot spots are kept.
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  const int field = HitTestAreas(m_hotSpots, pt);
  // Over a value the trade pane takes (not the last price, 48) the frame
  // has shown the trading cursor.
  if (field && field != 48 && IsQuickOrderEnabled() && CanHandleTradeField(this, GetStockKey(), field)) return TRUE;
  return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CTickOddQuoteWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  // A data-service change of code 0: the quote and the day's odd-lot block again.
  const auto* pCode = reinterpret_cast<const int32_t*>(lParam);
  // The code is read through lParam, so the pointer is tested first. This handler asks for the
  // data and does not repaint by itself.
  if (wParam == 0 && pCode && *pCode == 0)
    if (CStockKey* pKey = GetStockKey()) {
      pKey->UpdateQuote();
      pKey->UpdateDBData(3);
    }
  return 0;
}
