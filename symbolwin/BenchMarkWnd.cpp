/*
 * Keeps a quote key of its own for one benchmark symbol and paints a name, two tables and a chart
 * from it. A new symbol or being shown replaces the key, refreshes its quote and ticks, then sets
 * the axis mode and recalculates the chart, in that order; incoming records go to the same key and
 * redo as much as their kind needs. Painting runs from the top down, each part moving the top of
 * one shared rectangle past itself. Rectangles stored while painting serve later clicks and
 * partial repaints. Without a key the page is bare background.
 */
#include "BenchMarkWnd.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <commctrl.h>

#include "CheckItemList.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "ExchAuthUtil.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "NotifySymbol.h"
#include "NumFormat.h"
#include "PaneWnd.h"
#include "QuoteColor.h"
#include "TickModeData.h"
#include "ZephLog.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CBenchMarkWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CBenchMarkWnd, CTickChildWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSELEAVE()
  ON_WM_SIZE()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_MESSAGE(CBenchMarkWnd::kMsgSetSymbol, OnSetSymbol)
END_MESSAGE_MAP()

CBenchMarkWnd::~CBenchMarkWnd() = default;

// Works from the quote and ticks the key already holds: unlike OnSymbolChange it calls neither
// UpdateQuote nor UpdateTick. Without mode data the last scale settings stay in force. The repaint
// is asked for even when there is no key to recalculate from.
void CBenchMarkWnd::RefreshChart() {
  if (CTickModeData* pData = GetModeData()) {
    m_nYScale = pData->GetYScale();
    m_nPercent = pData->GetPercent();
  }
  ResetChart();
  UpdateAxisMode();
  if (m_pBenchKey) RecalcChart();
  InvalidateIfAlive();
}

// A null result does not mean that m_pBenchKey is empty: when the default index cannot be made,
// the old key stays while the caller still gets null and skips its refresh.
CStockKey* CBenchMarkWnd::ChooseBenchmark() {
  CTickModeData* pData = GetModeData();
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fn ? fn() : nullptr;
  CCheckItemList* pList = pData ? pData->GetBenchmark(pData->GetBenchmarkSel()) : nullptr;
  const BOOL bListed = pList && pList->GetCount() > 0;
  const CString strID = bListed ? pList->GetItemText(0) : CString("TSE.TW");
  CStockKey* pKey = nullptr;
  if (!pMgr || !pMgr->CreateStockKey(strID, &pKey, 1) || !pKey) {
    // A listed benchmark that cannot be had leaves none; the exchange's index keeps the old one.
    if (bListed) DropKey();
    return nullptr;
  }
  // The page owns the key from here. The reset deletes the previous one, so a pointer taken
  // earlier from GetBenchKey must not be used after this call.
  m_pBenchKey.reset(pKey);
  return pKey;
}

// The key is new, so its quote and ticks are brought up to date before the axis mode and the chart
// are worked out. The repaint stands outside the branch so that the page is redrawn even when no
// benchmark could be made.
void CBenchMarkWnd::OnSymbolChange() {
  ResetChart();
  if (CStockKey* pKey = ChooseBenchmark()) {
    pKey->UpdateQuote();
    pKey->UpdateTick(1, 0, 0);
    UpdateAxisMode();
    RecalcChart();
  }
  InvalidateIfAlive();
}

// Hiding gives the key up, and without one OnVeltDataNotify returns at its first test. Showing
// therefore starts from nothing, with a new key and a full load, instead of resuming.
void CBenchMarkWnd::OnShowChild(BOOL bShown) {
  if (!bShown) {
    DropKey();
    return;
  }
  ResetChart();
  if (CStockKey* pKey = ChooseBenchmark()) {
    pKey->UpdateQuote();
    pKey->UpdateTick(1, 0, 0);
    UpdateAxisMode();
    RecalcChart();
    CString own, bench;
    if (CStockKey* pOwn = GetStockKey()) pOwn->GetID(own);
    pKey->GetID(bench);
    static CZephLog log;
    log(64).Write("CBenchMarkWnd - %s: benchmark %s, market table %d, %s axis, range %d to %d, %d levels",
                  LPCSTR(own), LPCSTR(bench), ShowsMarketTable(), m_bTickAxis ? "tick" : "time", m_nYMin, m_nYMax,
                  static_cast<int>(GetYLevels().size()));
    InvalidateIfAlive();
  }
}

BOOL CBenchMarkWnd::IsRecordForSymbol(int nKind, const void* pRecord) {
  if (!IsNotifyRecordForKey(GetStockKey(), pRecord)) return FALSE;
  if (nKind == 3) return TRUE;
  if (nKind == 4 || nKind == 5) return NotifyRecordHasList(pRecord, 1);
  if (nKind == 6) return NotifyRecordSingleList(pRecord) == 1;
  return FALSE;
}

// Kinds 1 to 3 end in a full recalculation and repaint. Kinds 4 and 5 refresh the ticks but not
// the quote, and may repaint just a part; kind 6 refreshes both, starts the value range over and
// repaints the whole page.
void CBenchMarkWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  if (!m_pBenchKey || !pRecord || nKind < 1 || nKind > 6) return;
  // The key is offered the record before its relevance is judged, because its answer decides kinds
  // 1 and 2. A record that leads to no repaint has still gone through the key.
  const BOOL bTaken = m_pBenchKey->OnVeltSDataNotify(nKind, pRecord) != 0;
  // A reset the benchmark took, a record of the pane's own symbol, or (so
  // that the chart follows the benchmark while the pane's symbol is quiet)
  // one of the benchmark itself.
  BOOL bRecompute = FALSE;
  if (nKind <= 2)
    bRecompute = bTaken;
  else
    bRecompute = IsRecordForSymbol(nKind, pRecord) || IsNotifyRecordForKey(m_pBenchKey.get(), pRecord);
  if (!bRecompute) return;
  if (nKind != 4 && nKind != 5) m_pBenchKey->UpdateQuote();
  if (nKind != 3) m_pBenchKey->UpdateTick(1, 0, 0);
  // A new tick that moves neither the axis nor the range repaints only what it adds.
  BOOL bWhole = TRUE;
  CRect rcDirty;
  if (nKind <= 3) {
    RecalcAll();
  } else {
    // Kind 6 drops the old range so that its ends do not carry over. The kind is tested again
    // below so that the grid and label width are redone even when CalcYRange returns FALSE.
    if (nKind == 6) ClearYRange();
    BOOL bMoved = FALSE;
    if (m_bTickAxis) {
      // The scroll comes first: the tick times are cached for the ticks now in view, and the range
      // is figured after that.
      bMoved = UpdateScroll();
      CacheTickTimes();
    }
    if (CalcYRange() || nKind == 6) {
      CalcYGrid();
      CalcYLabelWidth();
    } else if (!bMoved) {
      // Reached when neither the range nor the axis changed. A scrolled axis with an unchanged
      // range keeps bWhole TRUE, since the ticks already on screen have moved sideways.
      bWhole = FALSE;
      rcDirty = NewestTickRect();
      if (rcDirty.IsRectEmpty()) return;
    }
  }
  if (GetPageSplitState())
    SetPaneUpdatePending(TRUE);
  else if (bWhole)
    InvalidateIfAlive();
  else if (m_hWnd) {
    InvalidateRect(rcDirty, FALSE);
    // The figures above the chart follow the trades too.
    CRect rcFigures;
    GetClientRect(&rcFigures);
    // Before a chart has been painted the rectangle gets no height and is skipped; otherwise it
    // runs from the top of the page to the top of the chart.
    rcFigures.bottom = m_rcChart.IsRectEmpty() ? rcFigures.top : m_rcChart.top;
    if (!rcFigures.IsRectEmpty()) InvalidateRect(rcFigures, FALSE);
  }
}

void CBenchMarkWnd::OnDraw(CDC* pDC) {
  // A new tick's paint covers its stroke alone: the rest need not be drawn again.
  CRect client, clip;
  GetClientRect(&client);
  CDC* pMem = nullptr;
  CRgn rgn;
  // GetClipRgn copies into an existing region, hence the empty one made first, and returns 1 when
  // the DC has a clip region. A clip box equal to the client area is a full paint and needs no
  // restriction.
  if (pDC->GetClipBox(&clip) != NULLREGION && clip != client && !client.IsRectEmpty() &&
      rgn.CreateRectRgn(0, 0, 0, 0) && ::GetClipRgn(pDC->GetSafeHdc(), static_cast<HRGN>(rgn.GetSafeHandle())) == 1)
    pMem = GetMemDC(client.Width(), client.Height(), FALSE);
  if (pMem) pMem->SelectClipRgn(&rgn);
  PaintBuffered(pDC);
  // The clip is taken off again so that it cannot cut a later, larger paint through the same DC.
  if (pMem) pMem->SelectClipRgn(nullptr);
}

CString CBenchMarkWnd::GetFieldTitle(int nField, int nSymbolType) {
  switch (nField) {
    case 48:
      return LoadTickText(nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 8 ||
                                  nSymbolType == 11
                              ? 39004
                              : 39001);
    case 78:
      return LoadTickText(40001);
    case 51:
      return LoadTickText(39005);
    case 47:
      return LoadTickText(39003);
    case 79:
      return LoadTickText(40002);
    case 52:
      return LoadTickText(39006);
    default:
      return CString();
  }
}

// The text and the returned number can disagree: a field 48 of 0 gives the text "--" but returns
// 0. Callers that choose a colour or a mark by the number must test for 0 as well as for
// kStockNoValue.
int CBenchMarkWnd::FormatFieldValue(int nField, CString& strText) const {
  strText = "--";
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey) return kStockNoValue;
  // For symbol type 17 the value shown as field 48 is read from field 49. The tests below still go
  // by the field asked for, so the zero rule holds for it too.
  const int nRead = nField == 48 && pKey->GetSymbolType() == 17 ? 49 : nField;
  CString text;
  const int nValue = pKey->GetFieldString(nRead, text, nField == 78 ? 1 : 0);
  const BOOL bNone = nValue == kStockNoValue || text.IsEmpty() || (nField == 48 && nValue == 0);
  // Field 47 keeps whatever text the key gives even when its number is kStockNoValue; for the
  // others that number means "--".
  if (!bNone || nField == 47) strText = text.IsEmpty() ? CString("--") : text;
  // The market's orders and lots in the quote formatter's units; the per-order averages as they come.
  const BOOL bCounts = nField == 40 || nField == 41 || nField == 42 || nField == 43 || nField == 97 || nField == 98;
  if (bCounts && !bNone) {
    CString id, formatted;
    pKey->GetID(id);
    FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &formatted, nValue, nField, pKey->GetField(13),
                     pKey->GetField(128), nullptr, FALSE);
    if (!formatted.IsEmpty()) strText = formatted;
  }
  return nValue;
}

// Subtracting as doubles avoids an int overflow with large operands. With a = 523400, b = 498200
// and a scale of 0.0001, d is 2.52, giving "+2.52" and colour 28. The colour follows the unrounded
// d, so 0.004 prints as "+0.00" but still counts as up.
CString CBenchMarkWnd::FormatDifference(int a, int b, double dScale, int* pColour) {
  const double d = (static_cast<double>(a) - static_cast<double>(b)) * dScale;
  if (pColour) *pColour = d > 0 ? 28 : d < 0 ? 29 : 27;
  CString text;
  text.Format("%+.2f", d);
  return text;
}

BOOL CBenchMarkWnd::ShowsMarketTable() const {
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey) return FALSE;
  if (!m_bCopying) return pKey->GetSymbolType() == 2;
  return pKey->GetSubExchange() == 'T';
}


// For label 40, value 60 and gap 7: a width of 320 gives (320 - 14) / 100 = 3, so three columns of
// 102. A width of 305 misses that test but holds three cells of 100 with the gap cut to 2. A width
// of 250 holds two cells and keeps the gap of 7. The count can drop to 0.
CBenchMarkWnd::Columns CBenchMarkWnd::FitColumns(int nWidth, int nLabel, int nValue, int nGap) {
  const int cell = std::max(1, nLabel + nValue);
  if ((nWidth - 2 * nGap) / cell >= 3) return {3, (nWidth - 2 * nGap) / 3, nGap};
  // Fewer columns of label and value each, as many as fit with a gap of 1.
  int n = 3;
  for (;;) {
    const int fit = std::max(0, (nWidth - (n - 1)) / cell);
    if (fit >= n) break;
    n = fit;
  }
  Columns c{n, cell, 1};
  if (n > 1) c.gap = std::max(1, std::min(nGap, (nWidth - n * cell) / (n - 1)));
  return c;
}

// With two columns of 100 and a gap of 7 in a width of 250, column 2 starts at 214 and takes the
// 36 pixels left. With a count of 0, column 0 gets the whole width and the others come back empty,
// which callers must skip.
CRect CBenchMarkWnd::ColumnCell(const Columns& c, const CRect& rc, int nCol, int nHeight) {
  // A cell past the columns that fit runs to the right edge; those after it are left out.
  const int left = rc.left + nCol * (c.width + c.gap);
  if (nCol > c.count || left >= rc.right) return CRect();
  const int right = nCol == c.count ? rc.right : std::min<int>(rc.right, left + c.width);
  return CRect(left, rc.top, right, rc.top + nHeight);
}

// Both tables call this and get the same widths, so their columns line up. The market titles and
// headers count even when that table is not shown, its figures only when it is. Headers are
// measured as values, since they stand above them, but in the label font they are drawn with.
void CBenchMarkWnd::MeasureColumns(CDC* pDC, int& nLabel, int& nValue, int& nGap) {
  CStockKey* pKey = m_pBenchKey.get();
  nLabel = nValue = 0;
  const int type = pKey ? pKey->GetSymbolType() : 0;
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    for (int f : kQuoteFields) nLabel = std::max<int>(nLabel, pDC->GetTextExtent(GetFieldTitle(f, type)).cx);
    for (UINT id : kMarketTitles) nLabel = std::max<int>(nLabel, pDC->GetTextExtent(LoadTickText(id)).cx);
    for (UINT id : kMarketHeaders) nValue = std::max<int>(nValue, pDC->GetTextExtent(LoadTickText(id)).cx);
  }
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  for (int f : kQuoteFields) {
    CString text;
    FormatFieldValue(f, text);
    if (f == 48) text += "s";  // room for the mark
    if (f == 78) text += "99";  // and for the triangle
    nValue = std::max<int>(nValue, pDC->GetTextExtent(text).cx);
  }
  if (ShowsMarketTable())
    for (int f : kMarketFields) {
      CString text;
      FormatFieldValue(f, text);
      nValue = std::max<int>(nValue, pDC->GetTextExtent(text).cx);
    }
  nGap = pDC->GetTextExtent(CString("9")).cx;
}

// The first match wins. The e, d and c marks need a trading state and come before the state codes;
// the arrow is the last resort. With field 82 at 10050 and a value of 10100 the arrow is 1 and the
// colour 28. A text mark leaves the arrow at 2, so at most one of the two is drawn.
CString CBenchMarkWnd::PriceMarkOf(int nExch, int nState714, int nState5, int nField82, int nValue, int* pColour,
                                   int* pArrow) {
  int colour = 0, arrow = 2;
  CString mark;
  const BOOL trading = CExchAuthUtil::IsInTradingTime(nState5);
  if (trading && CExchAuthUtil::IsEOD(nExch, nState714))
    mark = "e", colour = 546;
  else if (trading && CExchAuthUtil::IsDelay(nExch, nState714).first)
    mark = "d", colour = 545;
  else if (trading && CExchAuthUtil::IsTWClose(nExch, nState714))
    mark = "c", colour = 547;
  else if (nState5 == 49)
    mark = "s", colour = 27;
  else if (nState5 == 50)
    mark = "!", colour = 470;
  else if (nState5 == 52)
    mark = "*", colour = 474;
  else if (nState5 == 53)
    mark = "#", colour = 474;
  else if (nField82 != 0 && nField82 != kStockNoValue && nValue != kStockNoValue)
    arrow = nField82 < nValue ? 1 : nField82 == nValue ? 0 : -1, colour = arrow > 0 ? 28 : arrow == 0 ? 27 : 29;
  if (pColour) *pColour = colour;
  if (pArrow) *pArrow = arrow;
  return mark;
}

// For the listed types, field 82 at 100 and field 48 at 101 give 28. Other types ignore both
// prices, and a side other than 1 or 2 gives the neutral 21.
int CBenchMarkWnd::VolumeColourOf(int nSymbolType, int nSide53, int nField82, int nField48) {
  if (nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 11) {
    // A price not there yet compares as neither.
    if (nField82 == kStockNoValue || nField48 == kStockNoValue) return 21;
    return nField82 < nField48 ? 28 : nField82 > nField48 ? 29 : 21;
  }
  return nSide53 == 1 ? 29 : nSide53 == 2 ? 28 : 21;
}

// Draws text in the font the caller has selected; DrawQuoteTable holds the value font around this
// call.
void CBenchMarkWnd::DrawPriceMark(CDC* pDC, const CRect& rcMark, int nValue) {
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey || rcMark.Width() <= 0) return;
  int colour = 0, arrow = 2;
  const CString mark = PriceMarkOf(pKey->GetExchID(), pKey->GetField(714), pKey->GetField(5), pKey->GetField(82), nValue,
                                   &colour, &arrow);
  const COLORREF clr = SchemeColor(colour);
  if (!mark.IsEmpty()) {
    pDC->SetTextColor(clr);
    CRect r(rcMark);
    pDC->DrawText(mark, r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else if (arrow == 0) {
    DrawHLineMark(pDC, clr, rcMark.left, rcMark.top, rcMark.Width(), rcMark.Height());
  } else if (arrow != 2) {
    DrawArrowMark(pDC, arrow > 0, clr, rcMark.left, rcMark.top, rcMark.Width(), rcMark.Height(), rcMark.Height());
  }
}

// A label width of 0 hands the whole cell to the value, as the market table does for its second
// and third columns. The two font guards nest, so the value font is undone first and then the
// label font.
void CBenchMarkWnd::DrawLabelValue(CDC* pDC, const CRect& cell, const CString& label, int nLabelColour,
                                   const CString& value, int nValueColour, int nLabel, int nRightInset) {
  const UINT flags = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
  CDCFontGuard labelFont(pDC, GetRoleFont(0, FALSE));
  pDC->SetTextColor(SchemeColor(nLabelColour));
  if (cell.Width() < nLabel) {
    // Too narrow for its label: the label alone, cut.
    if (!label.IsEmpty()) pDC->DrawText(label, CRect(cell), DT_LEFT | flags);
    return;
  }
  if (!label.IsEmpty()) pDC->DrawText(label, CRect(cell.left, cell.top, cell.left + nLabel, cell.bottom), DT_LEFT | flags);
  CDCFontGuard valueFont(pDC, GetRoleFont(1, FALSE));
  pDC->SetTextColor(SchemeColor(nValueColour));
  // For a cell from 0 to 102 with a label of 40 and an inset of 6, the value ends at 94.
  // DrawQuoteTable puts the mark at 94 to 100, so the two 2-pixel margins must stay equal.
  CRect area(cell.left + nLabel, cell.top, cell.right - 2 - nRightInset, cell.bottom);
  pDC->DrawText(value, area, DT_RIGHT | flags);
}

void CBenchMarkWnd::DrawMarketTable(CDC* pDC, CRect& rc) {
  int nLabel = 0, nValue = 0, nGap = 0;
  MeasureColumns(pDC, nLabel, nValue, nGap);
  const Columns cols = FitColumns(rc.Width(), nLabel, nValue, nGap);
  const int rowHeight = GetLineHeight(pDC);
  // Set with no height first, so that the early return leaves an empty rectangle; the real bottom
  // is filled in after the last row.
  m_rcMarket.SetRect(rc.left, rc.top, rc.right, rc.top);
  if (rc.Height() < rowHeight) return;
  for (int col = 0; col < 3; col++) {
    CRect cell = ColumnCell(cols, rc, col, rowHeight);
    if (cell.IsRectEmpty()) continue;
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    pDC->SetTextColor(SchemeColor(21));
    pDC->DrawText(LoadTickText(kMarketHeaders[col]), cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  rc.top += rowHeight;
  static const int kRowColours[3] = {28, 29, 27};
  // Holds the raw numbers of the first three rows. The fourth subtracts entries 3 to 5 from
  // entries 0 to 2, so it depends on the rows above having been read first.
  int raw[9] = {};
  for (int row = 0; row < 4 && rc.Height() >= rowHeight; row++) {
    for (int col = 0; col < 3; col++) {
      int colour = row < 3 ? kRowColours[row] : 27;
      CString text;
      if (row < 3) {
        raw[row * 3 + col] = FormatFieldValue(kMarketFields[row * 3 + col], text);
      } else {
        // Orders and lots in ten thousands, the averages (x 100) as lots.
        text = FormatDifference(raw[col], raw[3 + col], col == 2 ? 0.01 : 0.0001, &colour);
      }
      const CRect cell = ColumnCell(cols, rc, col, rowHeight);
      if (cell.IsRectEmpty()) continue;
      DrawLabelValue(pDC, cell, col == 0 ? LoadTickText(kMarketTitles[row]) : CString(), 21, text, colour,
                     col == 0 ? nLabel : 0);
    }
    rc.top += rowHeight;
  }
  m_rcMarket.bottom = rc.top;
}

// Needs a key: DrawContent returns before this call when there is none. Here nValue is the width
// of the value column and nValue2 the number of the field. Rows that do not fit in full are left
// out, and rc.top ends below the last one drawn.
void CBenchMarkWnd::DrawQuoteTable(CDC* pDC, CRect& rc) {
  CStockKey* pKey = m_pBenchKey.get();
  int nLabel = 0, nValue = 0, nGap = 0;
  MeasureColumns(pDC, nLabel, nValue, nGap);
  const Columns cols = FitColumns(rc.Width(), nLabel, nValue, nGap);
  const int rowHeight = GetLineHeight(pDC);
  for (int row = 0; row < 2 && rc.Height() >= rowHeight; row++) {
    for (int col = 0; col < 3; col++) {
      const int nField = kQuoteFields[row * 3 + col];
      const CRect cell = ColumnCell(cols, rc, col, rowHeight);
      if (cell.IsRectEmpty()) continue;
      CString text;
      const int nValue2 = FormatFieldValue(nField, text);
      int color = 21;
      if (nField == 48) {
        const int ref = pKey->GetField(6);
        // A missing or zero price, or a missing or zero reference in field 6, leaves the neutral
        // colour 21, which differs from the 27 of a price equal to the reference.
        if (ref != 0 && ref != kStockNoValue && nValue2 != kStockNoValue && nValue2 != 0)
          color = nValue2 > ref ? 28 : nValue2 < ref ? 29 : 27;
      } else if (nField == 78 || nField == 79) {
        color = nValue2 == kStockNoValue || nValue2 == 0 ? 27 : nValue2 > 0 ? 28 : 29;
      } else if (nField == 51) {
        CString side;
        pKey->GetFieldString(53, side);
        color = VolumeColourOf(pKey->GetSymbolType(), std::atoi(side), pKey->GetField(82), pKey->GetField(48));
      }
      // With room for the value: field 48 keeps a mark column at its right, field 78 a triangle at its value's left.
      const BOOL room = cell.Width() - nLabel >= nValue;
      int inset = 0;
      if (room && nField == 48) {
        CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
        // The width of "s" matches the room MeasureColumns added to field 48, so the mark does not
        // take space from the digits.
        inset = pDC->GetTextExtent(CString("s")).cx;
      }
      DrawLabelValue(pDC, cell, GetFieldTitle(nField, pKey->GetSymbolType()), 21, text, color, nLabel, inset);
      if (!room) continue;
      CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
      if (nField == 48) DrawPriceMark(pDC, CRect(cell.right - 2 - inset, cell.top, cell.right - 2, cell.bottom), nValue2);
      if (nField == 78 && nValue2 != kStockNoValue && nValue2 != 0) {
        // The triangle is two thirds of the text height: a height of 15 gives 10, centred in the
        // row. It starts at the left of the value column, in the space that "99" reserved when
        // measuring.
        const int w = pDC->GetTextExtent(CString("999")).cy * 2 / 3;
        const int top = cell.top + (cell.Height() - w) / 2;
        FillTriangle(pDC, cell.right - nValue, top, cell.right - nValue + w, top + w, SchemeColor(color), nValue2 > 0);
      }
    }
    rc.top += rowHeight;
  }
}

void CBenchMarkWnd::DrawContent(CDC* pDC, const CRect& rcClient) {
  pDC->FillSolidRect(rcClient, SchemeColor(20));
  CStockKey* pKey = m_pBenchKey.get();
  CTickModeData* pData = GetModeData();
  // Cleared before the early return, so that a page without a benchmark has no title to click.
  m_rcTitle.SetRectEmpty();
  if (!pKey || !GetColorScheme()) return;
  pDC->SetBkMode(TRANSPARENT);
  CString strID, strName;
  pKey->GetID(strID);
  FormatNameWithSymbol(strName, strID, strID, pData ? pData->GetShowSymbolID() : FALSE);
  CRect rc(rcClient);
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    const CSize size = pDC->GetTextExtent(strName);
    if (rc.Height() >= size.cy) {
      // A text height of 14 gives a title from 0 to 16, with the underline in row 15 and the
      // tables starting at 18. When the name does not fit the height, the rectangle stays empty
      // and the tables start at the top.
      m_rcTitle.SetRect(rc.left, rc.top, rc.left + std::min<int>(size.cx, rc.Width()), rc.top + size.cy + 2);
      const COLORREF clr = GetSymbolNameColor(strID, GetColorScheme());
      pDC->SetTextColor(clr);
      pDC->DrawText(strName, m_rcTitle, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      // The name is a link: underlined.
      pDC->FillSolidRect(m_rcTitle.left, m_rcTitle.bottom - 1, m_rcTitle.Width(), 1, clr);
      rc.top = m_rcTitle.bottom + 2;
    }
  }
  DrawQuoteTable(pDC, rc);
  m_rcMarket.SetRectEmpty();
  if (ShowsMarketTable()) DrawMarketTable(pDC, rc);
  // The chart below the tables; on screen its left edge lies out of view by
  // one and a half digits (the value labels' margin).
  pDC->FillSolidRect(CRect(rcClient.left, rc.top, rcClient.right, rcClient.bottom), SchemeColor(20));
  if (!m_bCopying) {
    CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
    // A digit 7 pixels wide moves the left edge out by 10. Copies keep the full margin, because
    // there nothing may fall outside the page.
    rc.left -= pDC->GetTextExtent(CString("9")).cx * 3 / 2;
  }
  if (rc.Height() > 0) DrawChart(pDC, rc);
}

// The base class gets the click whether or not it hit the name, so the link comes on top of the
// ordinary handling.
void CBenchMarkWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CString strID;
  if (m_pBenchKey && m_rcTitle.PtInRect(point) && GetModeData() && m_pBenchKey->GetID(strID) && !strID.IsEmpty()) {
    if (auto* pPane = dynamic_cast<CPaneWnd*>(GetOwnerPane())) pPane->SendSymbolLink(strID, nullptr, "");
  }
  CTickChildWnd::OnLButtonDown(nFlags, point);
}

// Windows sends the first press of a double click as a plain button-down, so OnLButtonDown has
// already run; this message replaces the second one. If the owner is not a CPaneWnd, the base
// class handles it.
void CBenchMarkWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CString strID;
  if (m_pBenchKey && m_rcTitle.PtInRect(point) && GetModeData() && m_pBenchKey->GetID(strID) && !strID.IsEmpty()) {
    if (auto* pPane = dynamic_cast<CPaneWnd*>(GetOwnerPane())) {
      // The double click links the benchmark as the click does, and goes no further.
      pPane->SendSymbolLink(strID, nullptr, "");
      return;
    }
  }
  CTickChildWnd::OnLButtonDblClk(nFlags, point);
}

// The pixels per tick are set before the refit, which scrolls by them: widths up to 100 give 1, up
// to 200 give 2, above that 4. A minimized or empty window skips the refit, as there is no area to
// fit to.
void CBenchMarkWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) {
    m_nTickPixels = 1;
    return;
  }
  m_nTickPixels = TickPixelsForWidth(cx);
  if (!m_pBenchKey) return;
  RefitToArea();  // as a font change, without the repaint
}

// The scroll, the tick times, the value range and its grid and labels over the area as it is now.
void CBenchMarkWnd::RefitToArea() {
  // The scroll is tried on a tick axis alone. When it moves, other ticks are in view, so the range
  // is figured again before the grid and labels that rest on it.
  const BOOL moved = m_bTickAxis && UpdateScroll();
  if (m_bTickAxis) CacheTickTimes();
  if (moved) CalcYRange();
  CalcYGrid();
  CalcYLabelWidth();
  // If the first scroll changed nothing, the newest tick is followed once the label width is
  // known, and the times are cached again for the ticks then in view.
  if (!moved && m_bTickAxis) {
    FollowNewestTick();
    CacheTickTimes();
  }
}

void CBenchMarkWnd::OnFontChange() {
  if (m_pBenchKey) RefitToArea();
  InvalidateIfAlive();
}

// The tip control reads the text through the pointer after this handler has returned, so it must
// point into a member and not a local string. Returning TRUE ends the routing of the notification.
BOOL CBenchMarkWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  // The page has no tips of its own: a child's tip gets an empty text.
  if (pNMHDR->code == TTN_NEEDTEXTA) {
    m_strTip.Empty();
    reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR)->lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(m_strTip));
  } else {
    m_strTipW.clear();
    reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR)->lpszText = const_cast<LPWSTR>(m_strTipW.c_str());
  }
  *pResult = 0;
  return TRUE;
}

// Repaints the title at once instead of waiting for the next paint message, then passes the
// message on to the default handling.
void CBenchMarkWnd::OnMouseLeave() {
  if (m_hWnd && !m_rcTitle.IsRectEmpty()) {
    InvalidateRect(m_rcTitle, FALSE);
    UpdateWindow();
  }
  Default();
}

// wParam is read as a pointer to an ANSI string and copied at once, so it must be valid while the
// message is handled. A null or empty id, missing mode data or a locked symbol changes nothing,
// and the result is 0 in every case.
LRESULT CBenchMarkWnd::OnSetSymbol(WPARAM wParam, LPARAM) {
  const CString id = wParam ? reinterpret_cast<LPCSTR>(wParam) : "";
  CTickModeData* pData = GetModeData();
  if (id.IsEmpty() || !pData || pData->GetLockSymbol()) return 0;
  CString active;
  pData->GetActiveSymbol(active);
  // Compared without regard to case, so "tse.tw" sent while "TSE.TW" is active causes neither a
  // change nor a repaint.
  if (active.CompareNoCase(id) == 0) return 0;
  pData->SetActiveSymbol(id, 1, 1);
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
  return 0;
}
