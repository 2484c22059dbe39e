/*
 * Draws a table of match statistics with three value columns and six or seven rows.
 * GetMatchStatValue supplies each cell, taking the first column from the key's quote fields and
 * the other two from the base class's market statistics. DrawStatistics calls it twice over, first
 * to measure the columns and then to paint them. The window paints through the base's buffer,
 * while DrawTo writes directly to the context it is given.
 */
#include "TickMatchStatisticsWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "NumFormat.h"

IMPLEMENT_DYNCREATE(CTickMatchStatisticsWnd, CTickBATableWnd)

BEGIN_MESSAGE_MAP(CTickMatchStatisticsWnd, CTickBATableWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// The smallest int, -2147483648, stands for "no value", which keeps a real 0 apart from a missing
// figure.
constexpr int kNone = static_cast<int>(0x80000000u);

// Row r (1-7): its label, quote field (0: fields 349 + 350) and market (4 the sub-markets, part by row).
struct MatchRow {
  int nLabel, nField, nMarket, nPart;
};
// Entry 0 is a filler so that the index equals the row number.
constexpr MatchRow kRows[8] = {{0, 0, 0, 0},       {154, 52, 1, 0},  {155, 348, 2, 0}, {156, 347, 3, 0},
                               {157, 0, 4, 1},     {158, 349, 4, 2}, {159, 350, 4, 3}, {160, 960, 6, 0}};

}  // namespace

CTickMatchStatisticsWnd::CTickMatchStatisticsWnd() {
  m_bNoUpDown = FALSE;
  m_nVariant = 2;
}

int CTickMatchStatisticsWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Only the child base and the scroll bar: this table has no market controls.
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Without a scheme, or with a negative style, the scroll bar gets style 0.
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID, style)) return -1;
  m_wndScrollBar.ShowWindow(SW_HIDE);
  // CreateSolidBrush needs an object with no brush attached, so one made earlier must go first.
  m_brBack.DeleteObject();
  m_brBack.CreateSolidBrush(SchemeColor(20));
  return 0;
}

// Row 7 exists only for exchange characters 'T' and 'O'; without a key there are 6 rows.
int CTickMatchStatisticsWnd::GetRowCount() {
  CStockKey* pKey = GetStockKey();
  const char ex = pKey ? pKey->GetExChar() : ' ';
  return ex == 'T' || ex == 'O' ? 7 : 6;
}

int CTickMatchStatisticsWnd::GetMatchStatValue(UINT nColumn, int nRow, CString& strText) {
  // Set first, so the early exits for a missing key, a bad row or an unknown column leave dashes
  // in the cell.
  strText = "--";
  CStockKey* pKey = GetStockKey();
  if (!pKey || nRow < 1 || nRow > 7) return kNone;
  const MatchRow& row = kRows[nRow];
  if (nColumn == 63550) {
    int v = kNone;
    int field = row.nField;
    if (nRow == 4) {
      const int a = pKey->GetField(349), b = pKey->GetField(350);
      // Row 4 is the sum of the fields shown in rows 5 and 6: 1200 and 300 give 1500. If either is
      // missing there is no sum, since adding the marker would give a false number.
      v = a == kNone || b == kNone ? kNone : a + b;
      field = 349;
    } else {
      CString ignored;
      v = pKey->GetFieldString(field, ignored);
    }
    if (v == kNone) return v;
    if (v == 0) {
      strText = "0";
      return v;
    }
    FormatQuoteValue("", pKey->GetSymbolType(), pKey->GetSubType(), &strText, v, field, pKey->GetField(13),
                     std::max(1, pKey->GetField(128) == kNone ? 1 : pKey->GetField(128)), nullptr, FALSE);
    return v;
  }
  if (nColumn != 63551 && nColumn != 63552) return kNone;
  const int field = nColumn == 63551 ? 97 : 98;
  // GetMarketStatValue takes no market argument, so the row's market is put into the shared member
  // for the call. It must be restored before returning, or the table would be left on another
  // market.
  const int saved = m_nBAMarket;
  int v = kNone;
  if (row.nMarket == 4) {
    v = GetAllMarketStatValue(field, strText, row.nPart);
  } else {
    m_nBAMarket = row.nMarket;
    v = GetMarketStatValue(field, strText, FALSE);
    m_nBAMarket = saved;
  }
  return v;
}

void CTickMatchStatisticsWnd::OnDraw(CDC* pDC) {
  if (!GetStockKey()) return;
  PaintBuffered(pDC);
}

void CTickMatchStatisticsWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return;
  CRect area = rc;
  area.DeflateRect(1, 1);
  // Only symbol type 2 has the table; other types get a centred message instead.
  if (pKey->GetSymbolType() == 2) {
    DrawStatistics(pDC, area);
    return;
  }
  pDC->FillSolidRect(area, SchemeColor(20));
  DrawTextIn(pDC, area, area, LoadTickText(63563), 0, SchemeColor(21), DT_CENTER | DT_TOP, FALSE);
}

void CTickMatchStatisticsWnd::DrawTo(CDC* pDC, int) {
  if (!pDC || !m_hWnd || !m_pColorScheme || !GetModeData() || !GetStockKey()) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  DrawStatistics(pDC, rc);
}

void CTickMatchStatisticsWnd::DrawStatistics(CDC* pDC, const CRect& rcArea) {
  const int rows = GetRowCount();
  const char ex = GetStockKey() ? GetStockKey()->GetExChar() : ' ';
  static const UINT kColumns[3] = {63550, 63551, 63552};
  // Four columns are used, the label and three values; the fifth width stays 0. The label column
  // is five wide characters across.
  int w[5] = {TextWidth(pDC, 0, "國國國國國"), 0, 0, 0, 0};
  CString text;
  for (int c = 0; c < 3; c++) {
    w[c + 1] = TextWidth(pDC, 0, LoadTickText(kColumns[c]));
    for (int r = 1; r <= 4; r++) {
      GetMatchStatValue(kColumns[c], r, text);
      w[c + 1] = std::max(w[c + 1], TextWidth(pDC, 1, text));
    }
  }
  for (int c = 0; c < 5; c++) m_anPlain[c] = w[c];
  int gap = 0;
  const int common = CalcColumnGap(w, rcArea.Width(), gap);
  int x[4], right[4];
  int at = rcArea.left;
  for (int c = 0; c < 4; c++) {
    x[c] = at;
    // A nonzero common width applies to all columns, otherwise each keeps its own. With own widths
    // 60 and 40, gap 5 and left edge 1, the columns run from 1 to 61 and from 66 to 106.
    right[c] = at + (common ? common : w[c]);
    at = right[c] + gap;
  }
  const int H = RowHeight(pDC);
  const int indent = TextWidth(pDC, 0, "國");
  for (int r = 0; r <= rows; r++) {
    const int top = rcArea.top + r * H;
    // A row is drawn whole or not at all: with rows of 16 in a height of 100, rows 0 to 5 fit and
    // row 6, ending at 112, is left out.
    if (top + H > rcArea.bottom) break;
    if (r > 0) {
      CRect label(x[0], top, right[0], top + H);
      // Rows 5 and 6 are the parts of row 4, so their labels are indented; the limit keeps a
      // narrow cell from turning inside out.
      if (r == 5 || r == 6) label.left = std::min<int>(label.left + indent, label.right);
      const int id = r == 7 ? (ex == 'O' ? 161 : 160) : kRows[r].nLabel;
      DrawLabelCell(pDC, label, rcArea, id, 0, TRUE, FALSE);
    }
    for (int c = 0; c < 3; c++) {
      const CRect cell(x[c + 1], top, right[c + 1], top + H);
      if (r == 0) {
        DrawLabelCell(pDC, cell, rcArea, 162 + c, 2, TRUE, FALSE);
        continue;
      }
      GetMatchStatValue(kColumns[c], r, text);
      DrawTextIn(pDC, cell, rcArea, text, 1, SchemeColor(27), DT_RIGHT, TRUE);
    }
  }
}
