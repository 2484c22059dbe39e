/*
 * Draws a variant of the quote table, with its own cell lists, labels and value formats where it
 * has them and those of CTickQuoteWnd elsewhere. DrawContent is the entry: it picks a draw kind
 * and hands over to that kind's method, which stacks rows, bar and price grid downwards. The row
 * and bar helpers return the y where they ended, and the next part starts from there. Column
 * widths, grid layout and depth cells are kept in members between paints, so their reset
 * conditions matter.
 */
#include "TickQuoteExWnd.h"

#include <algorithm>
#include <map>

#include "BestPriceGrid.h"
#include "DrawHelpers.h"
#include "NumFormat.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTickQuoteExWnd, CTickQuoteWnd)

namespace {

// Keyed by layout row. The first half of a list fills the left column and the rest the right: row
// 1 has 16 cells, so 48 to 14 stand left and 47 to 15 right. Inserting one cell therefore shifts
// the split for the others.
const std::map<int, std::vector<int>>& OwnUpper() {
  static const std::map<int, std::vector<int>> rows = {
      {1, {48, 78, 79, 8, 9, 77, 225, 14, 47, 51, 52, 13, 6, 7, 158, 15}},
      {2, {48, 78, 79, 8, 9, 77, 96, 47, 51, 52, 13, 6, 7, 1000}},
      {6, {48, 78, 79, 66, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118}},
      {8, {48, 78, 79, 66, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7}},
      {13, {48, 49, 78, 79, 66, 8, 9, 77, 47, 50, 51, 52, 13, 37, 6, 7}},
      {18, {48, 49, 78, 79, 66, 8, 9, 77, 22, 47, 50, 51, 52, 13, 37, 6, 7, 32}},
      {29, {48, 78, 79, 8, 9, 77, 225, 260, 259, 47, 51, 52, 13, 6, 7, 158, 252, 251}},
  };
  return rows;
}

const std::map<int, std::vector<int>>& OwnLower() {
  static const std::map<int, std::vector<int>> rows = {
      {2, {56, 57, 58, 40, 42, 97, 14, 15, 117, 118, 119}},
  };
  return rows;
}

}  // namespace

// Null means this table has no list of its own for the row and the caller takes the base class's.
// The pointer leads into a static map and stays valid.
const std::vector<int>* CTickQuoteExWnd::FindOwnUpper(int nRow) {
  auto it = OwnUpper().find(nRow);
  return it == OwnUpper().end() ? nullptr : &it->second;
}

const std::vector<int>* CTickQuoteExWnd::FindOwnLower(int nRow) {
  auto it = OwnLower().find(nRow);
  return it == OwnLower().end() ? nullptr : &it->second;
}

BOOL CTickQuoteExWnd::IsDepthGranted(int nExchange) { return IsLoginInfoFlagSet(nExchange); }

// Kind 6 becomes 8 only on exchange 8 and with that exchange's login flag set. The key is read
// only once the base has answered 6.
int CTickQuoteExWnd::GetDrawKind(CStockKey* pKey) {
  const int kind = CTickQuoteWnd::GetDrawKind(pKey);
  return kind == 6 && pKey->GetExchID() == 8 && IsDepthGranted(8) ? 8 : kind;
}

const std::vector<int>& CTickQuoteExWnd::GetUpperCellsOf(CStockKey* pKey) {
  const int kind = GetDrawKind(pKey);
  if (kind == 6 || kind == 8) {
    // Record 8 picks the rows: this table's row 1 and row 16 (lower 17, 22), or row 29 for both.
    CString id;
    pKey->GetID(id);
    // The kind is part of the cache key, so a login flag that turns 6 into 8 rebuilds the cells
    // for the same symbol. While symbol and kind stay the same, the cells are not built again.
    id.AppendFormat("|%d", kind);
    if (id != m_depthCellsOf) {
      // Row 1 of this table (the stock kind draws 14 and 15 besides).
      static const std::vector<int> lower16 = {17, 22}, none, row1 = {48, 78, 79, 8, 9, 77, 225, 47, 51, 52, 13, 6, 7, 158};
      // FindOwnUpper(29) is dereferenced unchecked: row 29 must stay in OwnUpper.
      if (kind == 8)
        BuildDepthCells(pKey, *FindOwnUpper(29), *FindOwnUpper(29), none, &m_depthCells);
      else
        BuildDepthCells(pKey, CTickQuoteWnd::GetLayoutCells(16), row1, lower16, &m_depthCells);
      m_depthCellsOf = id;
    }
    // A reference to the member: asking for another symbol of kind 6 or 8 overwrites what an
    // earlier caller still holds.
    return m_depthCells;
  }
  // The stock table of types 6 and 9 is the quote table's; type 1 drops its odd-lot and turnover cells.
  const int type = pKey ? pKey->GetSymbolType() : 0;
  if (kind == 4 && type != 1) return CTickQuoteWnd::GetUpperCellsOf(pKey);
  // Kind 0 stops before the subtype is read, so a null key with that kind goes straight to the
  // base class.
  const std::vector<int>* own = kind ? FindOwnUpper(GetLayoutRow(type, pKey->GetSubType())) : nullptr;
  return own ? *own : CTickQuoteWnd::GetUpperCellsOf(pKey);
}

const std::vector<int>& CTickQuoteExWnd::GetLowerCellsOf(CStockKey* pKey) {
  // Only kind 3 looks for a lower list here, and OwnLower has just row 2; everything else is the
  // base class's.
  const std::vector<int>* own =
      pKey && GetDrawKind(pKey) == 3 ? FindOwnLower(GetLayoutRow(pKey->GetSymbolType(), pKey->GetSubType())) : nullptr;
  return own ? *own : CTickQuoteWnd::GetLowerCellsOf(pKey);
}

CString CTickQuoteExWnd::GetLabel(int nCell, int nSymbolType) {
  switch (nCell) {
    case 115: case 206: case 217: return CString();
    case 251: return LoadTickText(62533);
    case 252: return LoadTickText(62534);
    case 259: return LoadTickText(62511);
    case 260: return LoadTickText(62522);
    default: return CTickQuoteWnd::GetLabel(nCell, nSymbolType);
  }
}

// Returns the raw number and writes the display text to pText, which may be null. An empty text
// means the cell has no value in this table; "--" means the key has none at present.
int CTickQuoteExWnd::GetValue(CStockKey* pKey, int nCell, CString* pText) {
  CString text;
  int v = kStockNoValue;
  switch (nCell) {
    case 115: case 194: case 196: case 206: case 217: case 381: case 469: case 470:
      if (pText) pText->Empty();  // no value in this table
      return kStockNoValue;
    case 13: case 14: case 15: case 51: case 52: case 22: case 23: case 24: case 25: case 26: case 32: case 33:
    case 34: case 35: case 36: case 61: case 62: case 65:
      // The key's own fields, whatever the market mode; the day's figures with adaptive decimals.
      v = pKey ? pKey->GetField(nCell) : kStockNoValue;
      text = "--";
      // A null key has already given kStockNoValue, so the key can be used inside this test.
      if (v != kStockNoValue) {
        CString id;
        pKey->GetID(id);
        // Of the cells in this case, the first comparison catches just 13, 14 and 15.
        const BOOL adaptive = nCell <= 15 || nCell == 51 || nCell == 52;
        FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &text, v, nCell, pKey->GetField(13),
                         pKey->GetField(128), nullptr, adaptive);
      }
      break;
    case 106: case 107: case 259: case 260:
      v = pKey ? pKey->GetFieldString(nCell, text) : kStockNoValue;
      // A zero keeps the text GetFieldString delivered; other numbers are formatted anew. Whatever
      // is still empty after that becomes "--".
      if (v != kStockNoValue && v != 0) {
        CString id;
        pKey->GetID(id);
        FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &text, v, nCell, pKey->GetField(13),
                         pKey->GetField(128), nullptr, FALSE);
      }
      if (v == kStockNoValue || text.IsEmpty()) text = "--";
      break;
    case 251: case 252:
      v = pKey ? pKey->GetFieldString(nCell, text) : kStockNoValue;
      if (v == kStockNoValue || text.IsEmpty()) text = "--";
      break;
    default:
      // Neither a trial quote's alternate fields nor an index's market mode.
      return CTickQuoteWnd::GetCellValue(pKey, nCell, pText, 1, FALSE);
  }
  if (pText) *pText = text;
  return v;
}

// ---- drawn as measured

int CTickQuoteExWnd::DrawRows(CDC* pDC, const CRect& rc, CStockKey* pKey, const std::vector<int>& cells, int* pWidths,
                              const std::function<void(const char*)>& step) {
  // Widths only grow from paint to paint, which keeps the columns from jumping as values get
  // shorter or longer. One flag serves the upper and the lower table, so both arrays are zeroed at
  // once by whichever DrawRows comes first.
  if (m_widthsDirty) {
    std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
    std::fill(std::begin(m_lowerWidth), std::end(m_lowerWidth), 0);
    m_widthsDirty = FALSE;
  }
  const int type = pKey->GetSymbolType();
  // An odd count is rounded up, leaving the right column one short: 11 cells give 6 rows, with
  // indexes 0-5 left and 6-10 right.
  const int rows = static_cast<int>(cells.size() + 1) / 2;
  for (size_t i = 0; i < cells.size(); i++) {
    const int col = static_cast<int>(i) / std::max(rows, 1);
    // Label widths go into slots 0 and 2, one for each column.
    pWidths[col * 2] = std::max(pWidths[col * 2], GetTextWidthCached(pDC, 0, GetLabel(cells[i], type), FALSE));
  }
  if (step) step("CalcWidth1");
  MeasureColumns(pDC, pKey, cells, pWidths, FALSE, FALSE);
  if (step) step("CalcWidth2");
  // Whole rows only, while they stay inside the area.
  const int rowH = std::max(1, GetRowHeight(pDC));
  // An area 100 high with rows of 18 shows 5 rows and returns top + 90. A height below one row, or
  // a negative one, shows none and returns the top itself.
  const int shown = std::max(0, std::min(rows, (static_cast<int>(rc.bottom) - static_cast<int>(rc.top)) / rowH));
  const int bottom = rc.top + shown * rowH;
  if (shown) DrawCells(pDC, CRect(rc.left, rc.top, rc.right, bottom), pKey, cells, pWidths);
  if (step) step("DrawData");
  return bottom;
}

// A bar that would cross the lower edge is left out and nTop comes back unchanged, so the next
// part moves up into its place. With rows of 18 and a bottom of 115, a bar at 101 would end at 119
// and is skipped.
int CTickQuoteExWnd::DrawBarAt(CDC* pDC, const CRect& rc, int nTop, CStockKey* pKey) {
  const CRect row(rc.left, nTop, rc.right, nTop + GetRowHeight(pDC));
  if (row.bottom > rc.bottom) return nTop;
  DrawBar(pDC, row, pKey);
  return row.bottom;
}

void CTickQuoteExWnd::DrawGrid(CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                               const std::function<void(const char*)>& step) {
  // Callers may pass a rectangle whose top lies below its bottom when the parts above used up the
  // space; it ends here.
  if (nLevels <= 0 || rc.Height() <= 0) return;
  // Fit and Draw must get the same number of levels, at most 5, as the layout is made for that
  // many.
  CBestPriceGridLayout l = CBestPriceGrid::Fit(this, pDC, pKey, std::min(nLevels, 5), rc.Width());
  l.bTrendArrows = TRUE;
  if (step) step("CalcWidth1");
  // A grid whose columns moved is drawn on a clean part.
  const BOOL moved = l.nGap != m_gridLayout.nGap || l.bBars != m_gridLayout.bBars ||
                     !std::equal(std::begin(l.anWidth), std::end(l.anWidth), m_gridLayout.anWidth);
  if (moved) FillBackground(pDC, rc, SchemeColor(20));
  // Kept for the next paint, which compares its gap, bars and widths with these.
  m_gridLayout = l;
  if (step) step("CalcWidth2");
  CBestPriceGrid::Draw(this, pDC, rc, pKey, std::min(nLevels, 5), l, m_hitAreas);
  if (step) step(l.bBars ? "DrawData1" : "DrawData2");
}

void CTickQuoteExWnd::DrawKind1(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  DrawRows(pDC, rc, pKey, GetUpperCellsOf(pKey), m_colWidth);
}

void CTickQuoteExWnd::DrawKind2(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  const std::vector<int>& cells = GetUpperCellsOf(pKey);
  DrawRows(pDC, rc, pKey, cells, m_colWidth);
  // The bar's place comes from the cell count, not from the rows that fitted: 14 cells with rows
  // of 18 put it 7 * 18 + 4 = 130 below the top. If the area is shorter, DrawBarAt leaves it out.
  DrawBarAt(pDC, rc, rc.top + GetRowHeight(pDC) * static_cast<int>(cells.size() / 2) + 4, pKey);
}

void CTickQuoteExWnd::DrawKind3(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  // Upper rows, bar, buttons and lower rows follow each other, and drawing ends at the first check
  // that finds no room left.
  int top = DrawRows(pDC, rc, pKey, GetUpperCellsOf(pKey), m_colWidth);
  if (top + 1 > rc.bottom) return;
  top = DrawBarAt(pDC, rc, top + 1, pKey);
  if (HasMarketButtons(pKey)) {
    const CRect buttons(rc.left, top + 1, rc.right, top + 1 + GetRowHeight(pDC));
    if (buttons.bottom > rc.bottom) return;
    // The buttons are placed before they are shown, so they don't appear at their former position.
    PositionMarketButtons(buttons);
    ShowMarketButtons(TRUE);
    top = buttons.bottom;
  } else {
    ShowMarketButtons(FALSE);
  }
  if (top >= rc.bottom) return;
  // The lower table measures into its own widths, so its columns need not line up with the upper
  // ones.
  DrawRows(pDC, CRect(rc.left, top, rc.right, rc.bottom), pKey, GetLowerCellsOf(pKey), m_lowerWidth);
}

void CTickQuoteExWnd::DrawKind5(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  int top = DrawRows(pDC, rc, pKey, GetUpperCellsOf(pKey), m_colWidth);
  top = DrawBarAt(pDC, rc, top + 1, pKey);
  // Five levels are asked for whatever the symbol, unlike kind 6, which asks GetGridLevels.
  DrawGrid(pDC, CRect(rc.left, top + 2, rc.right, rc.bottom), pKey, 5);
}

void CTickQuoteExWnd::DrawKind6(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  int top = DrawRows(pDC, rc, pKey, GetUpperCellsOf(pKey), m_colWidth);
  // Without a bar row, top stays at the end of the table and the grid moves up.
  if (HasBarRow(pKey)) top = DrawBarAt(pDC, rc, top + 1, pKey);
  CString text;
  if (GetExtAttrInt(8, pKey, text) == 1 && !text.IsEmpty()) return;  // its lower cells are rows of the table
  DrawGrid(pDC, CRect(rc.left, top + 2, rc.right, rc.bottom), pKey, GetGridLevels(pKey));
}

void CTickQuoteExWnd::DrawKind7(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  const int bottom = DrawRows(pDC, rc, pKey, GetUpperCellsOf(pKey), m_colWidth);
  // The dealer quotes get all that is left below the rows.
  DrawDealerQuotes(pDC, CRect(rc.left, bottom + 1, rc.right, rc.bottom));
}

void CTickQuoteExWnd::DoDrawQDT_123(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  const int type = pKey->GetSymbolType();
  const auto& perf = GetTickChildHooks().fnLogPerformance;
  // Timing runs only for type 6, and only when the hook is set and answers TRUE; a missing hook is
  // never called.
  const BOOL timed = type == 6 && perf && perf();
  CString id;
  if (timed) pKey->GetID(id);
  DWORD last = timed ? ::GetTickCount() : 0;
  const char* part = "upper part";
  auto step = [&](const char* name) {
    if (!timed) return;
    // Each call measures the time since the one before and restarts the clock, so a slow step is
    // not charged to the next. More than 10 ms is logged under the current part name. GetTickCount
    // advances in jumps of roughly 10 to 16 ms, so the figures are coarse; the unsigned difference
    // stays right when the counter wraps.
    const DWORD now = ::GetTickCount();
    if (now - last > 10)
      GetQuoteLog()(64).Write("[%s]TickQuoteWnd DoDrawQDT_123() %s %s over elapse(%d millisecs) error!",
                              static_cast<LPCSTR>(id), part, name, static_cast<int>(now - last));
    last = now;
  };
  // Empty when nothing is timed, which DrawRows and DrawGrid test before calling. The direct call
  // after the bar relies on the check inside step instead.
  const std::function<void(const char*)> timer = timed ? std::function<void(const char*)>(step) : nullptr;
  const int rowH = GetRowHeight(pDC);
  const int bottom = DrawRows(pDC, rc, pKey, GetUpperCellsOf(pKey), m_colWidth, timer);
  // Type 1's bar follows its eight rows; the others' stands a row below their seven.
  const int barTop = type == 1 ? bottom : rc.top + rowH * 7 + 4;
  // step holds part by reference, so it has to be changed before the steps it names.
  part = "middle part";
  const int barBottom = DrawBarAt(pDC, rc, barTop, pKey);
  step("DrawBar");
  part = "down part";
  DrawGrid(pDC, CRect(rc.left, barBottom + 2, rc.right, rc.bottom), pKey, type == 1 ? 5 : GetGridLevels(pKey), timer);
}

void CTickQuoteExWnd::DrawContent(CDC* pDC, const CRect& rc) {
  // Cleared before any early return, so an empty or unsupported table leaves no areas from the
  // symbol drawn before.
  m_hitAreas.clear();
  FillBackground(pDC, rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey || !IsDrawable(pKey->GetSymbolType())) return;
  const int kind = GetDrawKind(pKey);
  if (!kind || GetUpperCellsOf(pKey).empty()) return;
  pDC->SetBkMode(TRANSPARENT);
  // Fetched once for each paint, before the kinds draw.
  GetBuySellVolumes(pKey, m_volumePairs);
  // One pixel stays free on each side; the parts measure their room against this smaller
  // rectangle.
  const CRect content(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
  switch (kind) {
    case 1: DrawKind1(pDC, content, pKey); break;
    case 2: DrawKind2(pDC, content, pKey); break;
    case 3: DrawKind3(pDC, content, pKey); break;
    case 4: DoDrawQDT_123(pDC, content, pKey); break;
    case 5: DrawKind5(pDC, content, pKey); break;
    case 6: DrawKind6(pDC, content, pKey); break;
    case 7: DrawKind7(pDC, content, pKey); break;
    case 8: DrawKind8(pDC, content, pKey); break;
    default: break;
  }
}
