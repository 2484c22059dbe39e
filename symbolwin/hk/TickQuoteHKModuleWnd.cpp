/*
 * Keeps a map from row number to display text and raw value, and paints the quote rows from it. A
 * symbol change asks for the price history and then rebuilds the map; a data notification rebuilds
 * it without asking. The raw value beside each text lets painting choose a colour without parsing
 * the text again. Layout and scrolling share the top row and the visible row count, which painting
 * uses to pick its rows. A reload sets a flag that makes the next on-screen paint show "--" for
 * the values.
 */
#include "TickQuoteHKModuleWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "HKBoxCells.h"
#include "NotifySymbol.h"
#include "ModeData.h"
#include "QuoteCellText.h"
#include "QuoteColor.h"
#include "TickModeData.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CTickQuoteHKModule_1Wnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTickQuoteHKModule_1Wnd, CTickNoToolChildWnd)
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {
// The field behind a row (its colour rule); 0 for a row of no field.
constexpr int kRowField[CTickQuoteHKModule_1Wnd::kRows] = {48, 78, 79, 7, 8, 9, 6, 52, 0, 0, 77,
                                                           0,  0,  132, 0, 0, 130, 0, 0, 186, 0, 0};
// Stands for a missing value, and is also compared against later to tell a real text from none.
const char kNone[] = "--";

}  // namespace

// Gives the text as the result and the raw number through pValue, with the stock library's missing
// value turned into kNoValue. An empty text becomes "--" even when the number itself is present.
CString CTickQuoteHKModule_1Wnd::FieldText(int nField, int* pValue) {
  CString text;
  CStockKey* pKey = GetStockKey();
  const int v = pKey ? pKey->GetFieldString(nField, text, nField == 78 ? 1 : 0) : kStockNoValue;
  if (pValue) *pValue = v == kStockNoValue ? kNoValue : v;
  if (v == kStockNoValue || text.IsEmpty()) text = kNone;
  return text;
}

// Both raw integers carry the same decimal scale, so it cancels out: 5000 over 250 gives "20.000".
// A negative divisor passes and gives a negative ratio.
CString CTickQuoteHKModule_1Wnd::FormatPriceRatio(int nPrice, int nEarnings, int nDecimals) {
  if (nPrice == kStockNoValue || nEarnings == kStockNoValue || nPrice == 0 || nEarnings == 0) return kNone;
  (void)nDecimals;  // both carry the same decimals
  CString text;
  text.Format("%.3f", static_cast<double>(nPrice) / nEarnings);
  return text;
}

// For 10 days, a history without today gives today's price plus entries 0 to 8; one that already
// holds today gives entries 0 to 9. Today is thus counted once.
CString CTickQuoteHKModule_1Wnd::FormatAverage(int nDays) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || nDays <= 0) return kNone;
  // The history was asked for with the symbol; asking again here would bring another kind 8 and so on.
  const int price = pKey->GetField(48);
  // Raw prices are integers scaled by this base: 12340 with base 1000 is 12.34. A base of zero or
  // less counts as 1, so the division holds.
  const double base = pKey->GetDecimalBase() > 0 ? pKey->GetDecimalBase() : 1;
  double sum = 0;
  int from = 0, taken = 0;
  // Today's price stands first while the history does not hold today yet.
  if (pKey->GetDBDataDate(kHistoryBlock) != pKey->GetField(3) && price != 0 && price != kStockNoValue) {
    sum = price / base;
    taken = 1;
  }
  // taken counts the days summed, today included, while from starts at history entry 0 either way.
  for (; taken < nDays; taken++, from++) {
    CStringArray* item = pKey->GetDBItemStringArrayAt(kHistoryBlock, from);
    // One missing day gives up the whole average, since the sum is divided by nDays and would come
    // out too low.
    if (!item || item->GetSize() == 0) return kNone;
    sum += std::atof(item->GetAt(item->GetSize() > 3 ? 3 : 0));  // the close of open, high, low, close, volume
  }
  CString text;
  text.Format("%.3f", sum / nDays);
  return text;
}

// Without a stock key the earlier rows stay as they are. Otherwise the map is emptied and each of
// the 22 rows is put again, with "--" where there is no value.
void CTickQuoteHKModule_1Wnd::LoadRows() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  m_rows.clear();
  auto put = [this](int row, CString text, int value) {
    if (text.GetLength() > kTextMax) text = text.Left(kTextMax);
    m_rows[row] = Row{text, value};
  };
  // Pairs of row and field. They must agree with kRowField, which picks the colour rule for the
  // same rows.
  static const int kFieldRows[][2] = {{0, 48}, {1, 78}, {2, 79}, {3, 7}, {4, 8}, {5, 9}, {6, 6}, {10, 77}, {16, 130}};
  for (const auto& fr : kFieldRows) {
    int v = 0;
    const CString text = FieldText(fr[1], &v);
    put(fr[0], text, v);
  }
  // Volume.
  {
    const int v = pKey->GetField(52);
    CString text = kNone;
    if (v != kStockNoValue) FormatKeyFieldValue(pKey, &text, v, 52);
    put(7, text, v == kStockNoValue ? kNoValue : v);
  }
  {
    double value = 0;
    CString text = kNone;
    // A value of zero or less counts as missing. The row stores kNoValue because no field's colour
    // rule applies to it.
    if (pKey->GetStockValue(&value) && value > 0) FormatStockValueText(pKey, value, &text);
    put(8, text, kNoValue);
  }
  {
    const int n = pKey->GetTickCurrentIndex(1);
    CString text = kNone;
    if (n >= 0) text.Format("%d", n);
    put(9, text, n);
  }
  // The averages also store kNoValue; DrawRows colours rows 11 and 12 by comparing their texts
  // with field 6.
  put(11, FormatAverage(10), kNoValue);
  put(12, FormatAverage(20), kNoValue);
  {
    CString text;
    const int v = pKey->GetFieldString(132, text);
    if (v == kStockNoValue) {
      text = kNone;
    } else {
      // Below 1 the text is rebuilt in ten-thousandths: a raw 25 with base 1000 is 0.025 and shows
      // as 250.0 with its unit. From 1 upwards the field's own text stays and gets a different
      // unit.
      const double d = v / (pKey->GetDecimalBase() > 0 ? static_cast<double>(pKey->GetDecimalBase()) : 1.0);
      if (d >= 1)
        text += LoadTickText(39111);
      else
        text.Format("%.1f%s", d * 10000, static_cast<LPCSTR>(LoadTickText(39113)));
    }
    put(13, text, v == kStockNoValue ? kNoValue : v);
  }
  auto info = [pKey](int field) {
    const CString s = pKey->GetServerStockInfoString(field);
    return s;
  };
  put(14, info(188).IsEmpty() ? CString(kNone) : info(188), kNoValue);
  put(15, info(189).IsEmpty() ? CString(kNone) : info(189), kNoValue);
  {
    // Field 6 stands in while field 48 is missing or zero, so the ratio can be shown before there
    // is a current price.
    const int price = pKey->GetField(48) != kStockNoValue && pKey->GetField(48) != 0 ? pKey->GetField(48) : pKey->GetField(6);
    put(17, FormatPriceRatio(price, pKey->GetField(130), pKey->GetDecimalPt()), kNoValue);
  }
  {
    const CString a = info(191), b = info(190);
    CString text = kNone;
    if (!a.IsEmpty() && !b.IsEmpty()) text.Format("%s%s%s", static_cast<LPCSTR>(a), " ", static_cast<LPCSTR>(b));
    put(18, text, kNoValue);
  }
  {
    int v = 0;
    CString text = FieldText(186, &v);
    // The stock info string is the second source; the suffix below is added only to a real text,
    // so "--" stays bare.
    if (text == kNone) {
      text = pKey->GetStockInfoString(186);
      if (text.IsEmpty()) text = kNone;
    }
    if (text != kNone) text += LoadTickText(42151);
    put(19, text, v);
  }
  {
    const CString cur = pKey->GetCurrency();
    put(20, cur.IsEmpty() ? CString(kNone) : cur, kNoValue);
  }
  {
    const double base = pKey->GetDecimalBase() > 0 ? pKey->GetDecimalBase() : 1;
    // Gives the price step at the field's price: a raw step of 20 with base 1000 reads "0.020".
    // Each side falls back to "--" alone, as in "0.020/--".
    auto spread = [&](int field) {
      const int p = pKey->GetField(field);
      CString t = kNone;
      if (p != kStockNoValue && p != 0) t.Format("%.3f", pKey->FindSpread(p) / base);
      return t;
    };
    CString text;
    text.Format("%s/%s", static_cast<LPCSTR>(spread(49)), static_cast<LPCSTR>(spread(50)));
    put(21, text, kNoValue);
  }
}

// The pointer leads into m_rows and is valid until the next LoadRows clears the map; a row not
// loaded gives null.
const CTickQuoteHKModule_1Wnd::Row* CTickQuoteHKModule_1Wnd::GetRow(int nRow) const {
  const auto it = m_rows.find(nRow);
  return it == m_rows.end() ? nullptr : &it->second;
}

// ---- rows and scrolling

int CTickQuoteHKModule_1Wnd::RowHeight(CDC* pDC) {
  // The taller of the label and value fonts decides. The floor of 1 matters because Relayout
  // divides by this height.
  return std::max({GetCharHeight(pDC, 0, FALSE, TRUE), GetCharHeight(pDC, 1, FALSE, TRUE), 1});
}

// With 10 visible rows, line down moves top 10 to 11 and top 11 to 12, the last full page (22 -
// 10). Page down goes from 0 to 10, and from 2 to 12.
int CTickQuoteHKModule_1Wnd::ScrollTop(int nTop, int nVisible, UINT nCode, int nThumb) {
  int top = nTop;
  switch (nCode) {
    case SB_LINEUP: top = nTop - 1; break;
    case SB_LINEDOWN: top = nTop + nVisible <= kRows - 2 ? nTop + 1 : kRows - nVisible; break;
    case SB_PAGEUP: top = std::max(0, nTop - nVisible); break;
    case SB_PAGEDOWN: top = nTop + 2 * nVisible - 1 <= kRows - 2 ? nTop + nVisible : kRows - nVisible; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = nThumb; break;
    default: break;
  }
  // Catches the -1 that line up gives at the top, and thumb positions outside the rows.
  return std::clamp(top, 0, kRows - 1);
}

void CTickQuoteHKModule_1Wnd::Relayout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CClientDC dc(this);
  // Whole rows only: a client height of 203 with rows of 20 gives 10.
  m_nVisible = std::clamp((rc.Height() - 3) / RowHeight(&dc), 0, kRows);
  const BOOL bBar = m_nVisible < kRows && GetModeData() && GetRoleFont(1, FALSE) && !IsMainFrameDisplayMode2(this);
  if (bBar) {
    // The bar is created on first need and from then on only hidden or shown. Its empty rectangle
    // is replaced by MoveWindow below.
    if (!m_wndScroll.GetSafeHwnd()) {
      CColorScheme* pScheme = GetColorScheme();
      m_wndScroll.Create(WS_CHILD | WS_VISIBLE | 0x300, CRect(0, 0, 0, 0), this, kScrollBarID,
                         pScheme ? std::max(0, pScheme->GetStyle()) : 0);
    }
    if (m_wndScroll.GetSafeHwnd()) {
      m_wndScroll.MoveWindow(rc.right - 1 - kBarWidth, rc.top + 1, kBarWidth, std::max(0, rc.Height() - 2));
      SetHKScrollInfo(m_wndScroll, 0, kRows - 1, m_nTop, std::max(1, m_nVisible));
      m_wndScroll.ShowWindow(SW_SHOW);
    }
  } else {
    if (m_wndScroll.GetSafeHwnd()) m_wndScroll.ShowWindow(SW_HIDE);
    // With no bar there is no thumb to scroll back with, so the list returns to its first row.
    m_nTop = 0;
  }
}

void CTickQuoteHKModule_1Wnd::OnSize(UINT nType, int cx, int cy) {
  CTickNoToolChildWnd::OnSize(nType, cx, cy);
  Relayout();
}

void CTickQuoteHKModule_1Wnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  m_nTop = ScrollTop(m_nTop, m_nVisible, nSBCode, static_cast<int>(nPos));
  if (m_wndScroll.GetSafeHwnd()) m_wndScroll.SetScrollPos(m_nTop, TRUE);
  Invalidate(FALSE);
  // Paints before returning, so the rows keep up with a thumb being dragged.
  UpdateWindow();
}

void CTickQuoteHKModule_1Wnd::OnMouseMove(UINT nFlags, CPoint point) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  CTickNoToolChildWnd::OnMouseMove(nFlags, point);
}

// ---- painting

void CTickQuoteHKModule_1Wnd::DrawRows(CDC* pDC) {
  CFont* pLabels = GetRoleFont(0, FALSE);
  CFont* pValues = GetRoleFont(1, FALSE);
  CColorScheme* pScheme = GetColorScheme();
  CStockKey* pKey = GetStockKey();
  if (!pLabels || !pValues || !pScheme) return;
  CRect area;
  GetClientRect(&area);
  area.left += 3;
  area.top += 3;
  // 19 is the bar's 16 pixels plus the usual margin of 3.
  area.right -= IsScrollBarShown() ? 19 : 3;
  area.bottom -= 6;
  const int h = RowHeight(pDC);
  CFont* pOld = pDC->SelectObject(pLabels);
  int labelWidth = 0;
  // Measured over all labels, not just the visible ones, so the columns don't shift while
  // scrolling. The value width below follows the same rule.
  for (int i = 0; i < kRows; i++) labelWidth = std::max<int>(labelWidth, pDC->GetTextExtent(LoadTickText(kIdsFirstLabel + i)).cx);
  pDC->SelectObject(pValues);
  int valueWidth = 0;
  for (const auto& [row, r] : m_rows) valueWidth = std::max<int>(valueWidth, pDC->GetTextExtent(r.text).cx);
  pDC->SetBkMode(TRANSPARENT);
  const int ref = pKey ? pKey->GetField(6) : kStockNoValue;
  const double base = pKey && pKey->GetDecimalBase() > 0 ? pKey->GetDecimalBase() : 1;
  // At least one row is tried even when m_nVisible is 0; the last one is cut at the area's bottom.
  for (int i = m_nTop, y = area.top; i < kRows && y + h <= area.bottom + h && i < m_nTop + std::max(1, m_nVisible); i++, y += h) {
    const CRect row(area.left, y, area.right, std::min<int>(y + h, area.bottom));
    pDC->SelectObject(pLabels);
    DrawHKCellText(pDC, LoadTickText(kIdsFirstLabel + i), CRect(row.left, row.top, row.left + labelWidth, row.bottom),
                   SchemeColor(21), kHKNoFill, 0);
    const Row* r = GetRow(i);
    // The label is already drawn, so a row without data still shows its name.
    if (!r) continue;
    const CString text = m_bReloaded ? CString(kNone) : r->text;
    COLORREF clr = SchemeColor(21);
    if (kRowField[i] && pKey && r->value != kNoValue)
      clr = GetFieldColor(this, pScheme, pKey, kRowField[i], r->value, r->text, FALSE);
    if ((i == 11 || i == 12) && ref != kStockNoValue && text != kNone) {
      // Narrowing both to float drops tiny double differences, so an average equal to the
      // reference keeps the neutral colour.
      const float avg = static_cast<float>(std::atof(text)), refPrice = static_cast<float>(ref / base);
      if (avg > refPrice) clr = SchemeColor(28);
      if (avg < refPrice) clr = SchemeColor(29);
    }
    CRect cell(std::max<int>(row.right - valueWidth, row.left + labelWidth), row.top, row.right, row.bottom);
    pDC->SelectObject(pValues);
    if (i == 1 && r->value != kNoValue && r->value != 0 && !m_bReloaded) {
      // The change's badge: a square of the font size before the text, marked up or down.
      const int size = GetModeData() ? GetModeData()->GetFontSize() : 20;
      const int textWidth = pDC->GetTextExtent(text).cx;
      // The badge ends 2 pixels before the right-aligned text, but doesn't start left of the cell.
      const int right = std::max<int>(cell.left + size, cell.right - textWidth - 2);
      const CRect badge(right - size, row.CenterPoint().y - size / 2, right, row.CenterPoint().y - size / 2 + size);
      pDC->FillSolidRect(CRect(badge.left + size / 4, badge.top + size / 4, badge.right - size / 4, badge.bottom - size / 4), clr);
    }
    DrawHKCellText(pDC, text, cell, clr, kHKNoFill, 2);
  }
  pDC->SelectObject(pOld);
}

void CTickQuoteHKModule_1Wnd::OnDraw(CDC* pDC) {
  PaintHKBox(this, pDC, [this](CDC* pTo) { DrawRows(pTo); });
  // Cleared after the paint, so the following one shows the loaded values again.
  m_bReloaded = FALSE;
}

void CTickQuoteHKModule_1Wnd::DrawTo(CDC* pDC, int) {
  PrintHKBox(this, pDC, [this](CDC* pTo) { DrawRows(pTo); });
}

// ---- the pane's calls

void CTickQuoteHKModule_1Wnd::OnSymbolChange() {
  // The request goes first; while the history is short the averages read "--", and notification
  // kind 8 fills them in.
  if (CStockKey* pKey = GetStockKey()) pKey->UpdateDBData(kHistoryBlock);
  LoadRows();
  InvalidateIfAlive();
}

void CTickQuoteHKModule_1Wnd::OnShowChild(BOOL bShown) {
  CTickNoToolChildWnd::OnShowChild(bShown);
  if (bShown) {
    Relayout();
    OnSymbolChange();
  }
}

void CTickQuoteHKModule_1Wnd::OnColorChange() {
  CColorScheme* pScheme = GetColorScheme();
  if (m_wndScroll.GetSafeHwnd() && pScheme) m_wndScroll.ColorSetChange(std::max(0, pScheme->GetStyle()));
  InvalidateIfAlive();
}

// The flag must be set before UpdateWindow, which paints the "--" texts at once. The rows are
// loaded already and appear with the next paint.
void CTickQuoteHKModule_1Wnd::OnReload() {
  m_bReloaded = TRUE;
  OnSymbolChange();
  if (m_hWnd) UpdateWindow();
}

// Kinds 1, 2, 8 and 34 rely on bMatched, while 3 to 6 check the record against the key themselves.
// Kinds 4 to 6 also need list 1 to be concerned.
void CTickQuoteHKModule_1Wnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  BOOL reload = FALSE;
  switch (nKind) {
    case 1: case 2: case 34: reload = bMatched; break;
    case 3: reload = IsNotifyRecordForKey(pKey, pRecord); break;
    case 4: case 5: reload = IsNotifyRecordForKey(pKey, pRecord) && NotifyRecordHasList(pRecord, 1); break;
    case 6: reload = IsNotifyRecordForKey(pKey, pRecord) && NotifyRecordSingleList(pRecord) == 1; break;
    // The history arrived: read it, without asking for it again (that answers with another kind 8).
    case 8: reload = bMatched; break;
    default: break;
  }
  if (!reload) return;
  LoadRows();
  InvalidateIfAlive();
}
