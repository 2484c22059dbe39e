/*
 * Shows one symbol's trades as a table, filtered by kind, sub-kind and a value range. Filters
 * arrive as window messages or setter calls, and nearly every change ends in RebuildAndRefresh,
 * which refills the list of shown entries and a second list of possible partners. Drawing and
 * measuring then walk the visible rows. For each row ResolvePair must run first, because it leaves
 * the partner and row type in members that the cell text, the entry choice and the row colour
 * depend on. Column widths come from titles and visible cells, and a common gap spreads them over
 * the width.
 */
#include "TickTSModuleWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <climits>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "ModeData.h"
#include "TickModeData.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTickTSModuleWnd, ZEVBaseWnd)

BEGIN_MESSAGE_MAP(CTickTSModuleWnd, ZEVBaseWnd)
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_TS_SET_FILTER, OnSetFilter)
  ON_MESSAGE(WM_TS_REBUILD, OnRebuild)
  ON_MESSAGE(WM_TS_SET_SUBKIND, OnSetSubKind)
END_MESSAGE_MAP()

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Text id shown for a missing value or a label number out of range.
constexpr UINT kNoValueText = 39128;

// A comma list of numbers, each digits only and at most INT_MAX; FALSE for
// an empty list or any other item.
BOOL ParseNumbers(const CString& strPart, std::vector<int>& out) {
  // "1,20" gives {1, 20}; "", "1,,2", "1," and "1,x" are refused. After FALSE the output may hold
  // the items read so far, so callers must not use it.
  out.clear();
  if (strPart.IsEmpty()) return FALSE;
  int start = 0;
  for (;;) {
    const int at = strPart.Find(',', start);
    const CString item = at < 0 ? strPart.Mid(start) : strPart.Mid(start, at - start);
    if (item.IsEmpty() || item.SpanIncluding("0123456789").GetLength() != item.GetLength()) return FALSE;
    long long v = 0;
    for (int i = 0; i < item.GetLength(); i++) {
      v = v * 10 + (item[i] - '0');
      // Tested after every digit, so v is at most INT_MAX before the next multiplication and
      // cannot overflow a long long.
      if (v > INT_MAX) return FALSE;
    }
    out.push_back(static_cast<int>(v));
    if (at < 0) return TRUE;
    start = at + 1;
  }
}

}  // namespace

// Reads three comma lists joined by '-'. "0,100,5000-1,3-2,0" gives the range 100 to 5000, kinds 1
// and 3, sub-kind 2 and pairing on. As '-' separates the parts, no number can be negative; text
// after a third '-' is ignored.
BOOL CTSModuleFilter::Parse(LPCSTR lpszText) {
  const CString text = lpszText ? lpszText : "";
  CString parts[3];
  int start = 0, n = 0;
  while (n < 3) {
    const int at = text.Find('-', start);
    parts[n++] = at < 0 ? text.Mid(start) : text.Mid(start, at - start);
    if (at < 0) break;
    start = at + 1;
  }
  if (n < 3) return FALSE;
  std::vector<int> range, kindList, selection;
  if (!ParseNumbers(parts[0], range) || range.size() < 3) return FALSE;
  if (!ParseNumbers(parts[1], kindList) || !ParseNumbers(parts[2], selection)) return FALSE;
  // Members are set only from here on, when all three parts have parsed, so refused text leaves
  // the filter as it was. The first number of the range must be present but is not used.
  nLower = range[1];
  nUpper = range[2];
  kinds.reset();
  // Kinds outside 1 to 5 are skipped without failing the parse, and bit 0 stays clear.
  for (int k : kindList)
    if (k >= 1 && k <= 5) kinds.set(static_cast<size_t>(k));
  // The last number switches pairing on when it is 0. A sub-kind is taken only from a list of
  // exactly two: "2,1" means sub-kind 2 without pairing, and "1" alone means any sub-kind without
  // pairing.
  bPairing = selection.back() == 0;
  nSubKind = selection.size() == 2 ? selection.front() : 0;
  return TRUE;
}

// ---- the filter

BOOL CTickTSModuleWnd::IsKindSelected(int nKind, int nSubKind) const {
  // The range test comes before the bit test because bitset::test throws for a position past the
  // end, and the kind comes straight from trade data.
  if (nKind < 0 || nKind > 5 || !m_filter.kinds.test(static_cast<size_t>(nKind))) return FALSE;
  // A filter sub-kind of 0 accepts every sub-kind.
  return m_filter.nSubKind == 0 || m_filter.nSubKind == nSubKind;
}

void CTickTSModuleWnd::GetNavText(CString& strText) const {
  // The kinds are written as a decimal bit mask: kinds 1 and 3 with sub-kind 2 give "10&2", the
  // form in which SetKinds and SetSubKind take them back.
  strText.Format("%d&%d", static_cast<int>(m_filter.kinds.to_ulong()), m_filter.nSubKind);
}

BOOL CTickTSModuleWnd::SetKinds(int nKinds) {
  // 0x3E keeps bits 1 to 5, the same kinds Parse accepts; 63 becomes 62.
  m_filter.kinds = std::bitset<6>(static_cast<unsigned long>(nKinds) & 0x3E);
  RebuildAndRefresh();
  return TRUE;
}

BOOL CTickTSModuleWnd::SetSubKind(int nValue) {
  const BOOL bTaken = nValue >= 0 && nValue <= 2;
  // A value outside 0 to 2 falls back to 0, any sub-kind. The list is rebuilt all the same, and
  // only the result tells the caller of the refusal.
  m_filter.nSubKind = bTaken ? nValue : 0;
  RebuildAndRefresh();
  return bTaken;
}

LRESULT CTickTSModuleWnd::ApplyFilterText(LPCSTR lpszText) {
  // Parsed into a copy, so the filter in use changes only when the whole text is accepted.
  CTSModuleFilter next = m_filter;
  if (!next.Parse(lpszText)) {
    Log()(8).Write("CTickTSModuleWnd::OnSetFilter - filter refused: %s", lpszText ? lpszText : "");
    return 0;
  }
  m_filter = next;
  RebuildAndRefresh();
  return 1;
}

void CTickTSModuleWnd::RebuildAndRefresh() {
  MergeTicksByPrice();
  // The lists are rebuilt even before the window exists, so a filter can be set early; only the
  // scroll bar and painting need a window.
  if (!m_hWnd) return;
  UpdateScrollBar(1);
  Invalidate();
  UpdateWindow();
}

LRESULT CTickTSModuleWnd::OnSetFilter(WPARAM, LPARAM lParam) {
  // lParam is a pointer to the text, so it must stay valid until the handler returns: senders need
  // SendMessage, not PostMessage.
  const LPCSTR text = reinterpret_cast<LPCSTR>(lParam);
  if (!text || !*text) return 0;
  return ApplyFilterText(text);
}

LRESULT CTickTSModuleWnd::OnRebuild(WPARAM, LPARAM) {
  RebuildAndRefresh();
  return 1;
}

LRESULT CTickTSModuleWnd::OnSetSubKind(WPARAM wParam, LPARAM) {
  m_filter.nSubKind = static_cast<int>(LOWORD(wParam));
  RebuildAndRefresh();
  return 1;
}

BOOL CTickTSModuleWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  // Goes directly to CWnd, so whatever ZEVBaseWnd does for this message is skipped.
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Mouse moves end here and do not reach the base class.
void CTickTSModuleWnd::OnMouseMove(UINT, CPoint) {}

// ---- the list

void CTickTSModuleWnd::MergeTicksByPrice() {
  // Despite the name, no prices are compared or merged: entries are filtered and sorted into two
  // lists of entry numbers. m_arShown holds the rows, m_arOther the entries that ResolvePair
  // searches for partners. Both are emptied first, so without a key the list is blank.
  m_arShown.clear();
  m_arOther.clear();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const BOOL bTyped = SymbolType() == kPairedSymbolType;
  const int n = GetEntryCount();
  std::vector<int> held;
  for (int e = 0; e < n; e++) {
    // Kind and sub-kind count only for the paired symbol type; other symbols are filtered by range
    // alone.
    if (bTyped && !IsKindSelected(GetTickField(e, 221), GetTickField(e, 222))) continue;
    const int d = GetTickField(e, 223);
    // Both limits are inclusive, and an entry without a value in field 223 is left out.
    if (d == kStockNoValue || d < m_filter.nLower || d > m_filter.nUpper) continue;
    const int c = GetTickField(e, 224);
    // With pairing on, entries of type 2 go to the partner list and the others wait in held until
    // all partners are known. With pairing off, type 0 is shown at once and any other type becomes
    // a possible partner.
    if (m_filter.bPairing)
      (c == 2 ? m_arOther : held).push_back(e);
    else
      (c != 0 ? m_arOther : m_arShown).push_back(e);
  }
  // Logged only when the number of entries changes, so rebuilding for a new filter does not repeat
  // the line.
  if (n != m_nLoggedCount) {
    m_nLoggedCount = n;
    CString id;
    pKey->GetID(id);
    Log()(64).Write("CTickTSModuleWnd - %s: %d of %d trades", static_cast<LPCSTR>(id), static_cast<int>(m_arShown.size()), n);
  }
  if (!m_filter.bPairing) return;
  // A held entry becomes a row only if a partner has the same field 220, once for each match.
  // Every held entry is compared with every partner, so the cost grows with the product of the two
  // counts.
  for (int t : held) {
    const int key = GetTickField(t, 220);
    for (int o : m_arOther)
      if (GetTickField(o, 220) == key) m_arShown.push_back(t);
  }
}

void CTickTSModuleWnd::ResolvePair(int nEntry) {
  // Sets the state for one row. If entry 5 has 700 in field 220 and entry 9 in m_arOther has 700
  // too, the partner is 9 and the row takes 9's type. Without a match the row keeps its own type
  // and the partner is -1. The first match wins.
  m_nRowType = GetTickField(nEntry, 224);
  m_nPairedEntry = -1;
  const int key = GetTickField(nEntry, 220);
  for (int p : m_arOther)
    if (GetTickField(p, 220) == key) {
      m_nPairedEntry = p;
      m_nRowType = GetTickField(p, 224);
      break;
    }
}

BOOL CTickTSModuleWnd::GetRowColor(int nRowType, int nListIndex, int* pColor) {
  int colour = 20;
  BOOL bRow = TRUE;
  switch (nRowType) {
    // Plain rows alternate by their index in the list, not on the screen, so a row keeps its shade
    // while scrolling. Types outside 0 to 2 get colour 20 and the result FALSE.
    case 0: colour = nListIndex % 2 == 0 ? 385 : 384; break;
    case 1: colour = 379; break;
    case 2: colour = 380; break;
    default: bRow = FALSE; break;
  }
  if (pColor) *pColor = colour;
  return bRow;
}

CString CTickTSModuleWnd::KindLabel(int nKind) {
  // Kinds 1 to 5 map to text ids 60170 to 60174.
  return LoadTickText(nKind >= 1 && nKind <= 5 ? 60169 + nKind : kNoValueText);
}

CString CTickTSModuleWnd::SubKindLabel(int nSubKind) {
  // Sub-kinds 1 and 2 map to 60181 - 1 = 60180 and 60181.
  return LoadTickText(nSubKind >= 1 && nSubKind <= 2 ? 60179 + nSubKind : kNoValueText);
}

CString CTickTSModuleWnd::RowTypeLabel(int nRowType) {
  return LoadTickText(nRowType >= 0 && nRowType <= 2 ? 60190 + nRowType : kNoValueText);
}

CString CTickTSModuleWnd::GetColumnTitle(int nField) {
  CStockKey* pKey = GetStockKey();
  switch (nField) {
    case 47: return LoadTickText(39003);
    case 48: {
      // This title depends on the symbol's type, so without a key it is empty.
      if (!pKey) return CString();
      const int type = SymbolType();
      if (type == 2 || type == 3 || type == 4 || type == 11 || type == 15) return LoadTickText(39004);
      return LoadTickText(type == kPairedSymbolType ? 39024 : 39001);
    }
    case 49: return LoadTickText(39007);
    case 50: return LoadTickText(39008);
    case 51: return LoadTickText(39023);
    case 52: return LoadTickText(39006);
    case 99: return LoadTickText(39017);
    case 220: return LoadTickText(39019);
    case 221: return LoadTickText(39020);
    case 222: return LoadTickText(39021);
    case 223: return LoadTickText(39022);
    case 224: return LoadTickText(39025);
    default: return CString();
  }
}

int CTickTSModuleWnd::CellEntry(int nEntry, int nField) const {
  // Fields 48, 51 and 220 to 223 are read from the partner when there is one; the rest, such as
  // the time in field 47, stay with the row's own entry. m_nPairedEntry must belong to this row,
  // so ResolvePair has to run first.
  const BOOL bPaired = nField == 48 || nField == 51 || (nField >= 220 && nField <= 223);
  return bPaired && m_nPairedEntry >= 0 ? m_nPairedEntry : nEntry;
}

CString CTickTSModuleWnd::GetCellText(int nEntry, int nField) {
  CStockKey* pKey = GetStockKey();
  const int e = CellEntry(nEntry, nField);
  CString text;
  if (!pKey) return text;
  const BOOL bTyped = SymbolType() == kPairedSymbolType;
  const int v = GetTickField(e, nField);
  switch (nField) {
    case 48:
      // A rate for type 32 (hundredths of its decimals); a price otherwise.
      if (v == kStockNoValue || v <= 0) return LoadTickText(kNoValueText);
      if (bTyped) {
        // Builds 10 to the power of the key's decimals. With 4 decimals a value of 12345 gives
        // 12345 * 100 / 10000, shown as "123.4500".
        int base = 1;
        for (int i = 0; i < pKey->GetDecimalPt(); i++) base *= 10;
        text.Format("%.*f", 4, double(v) * 100.0 / base);
      } else {
        pKey->GetPriceString(v, text);
      }
      return text;
    case 51:
      // Here 0 counts as no value, unlike fields 49 and 50 below, where only the missing value
      // does.
      if (v == kStockNoValue || v == 0) return LoadTickText(kNoValueText);
      if (bTyped) {
        const int unit = pKey->GetField(128);
        if (unit == kStockNoValue) return LoadTickText(kNoValueText);
        // The quantity times the key's unit, in millions: 300 with a unit of 10000 gives "3.00".
        text.Format("%.*f", 2, double(v) * unit * 0.000001);
      } else {
        text.Format("%d", v);
      }
      return text;
    case 49:
    case 50:
      if (v == kStockNoValue) return LoadTickText(kNoValueText);
      pKey->GetPriceString(v, text);
      return text;
    case 221: return KindLabel(v);
    case 222: return SubKindLabel(v);
    case 224: {
      // Uses the row type ResolvePair left, not v, so a paired row shows its partner's type. Type
      // 2 also appends the partner's time in brackets, or the row's own without a partner.
      text = RowTypeLabel(m_nRowType);
      if (m_nRowType == 2) {
        CString time;
        GetTickFieldString(m_nPairedEntry >= 0 ? m_nPairedEntry : nEntry, 47, time);
        text += "(" + time + ")";
      }
      return text;
    }
    default:
      GetTickFieldString(e, nField, text);
      return text.IsEmpty() ? LoadTickText(kNoValueText) : text;
  }
}

// ---- geometry

CRect CTickTSModuleWnd::GetHeaderRect(CDC* pDC, BOOL bLeaveRoom) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.DeflateRect(1, 1, 1, 0);
  rc.bottom = rc.top + std::max(0, GetCharHeight(pDC, 0, FALSE, TRUE)) + 6;
  // Room for the scroll bar is left only if asked for, with settings present and outside the main
  // frame's display mode 2. GetListRect applies the same test, so header and list keep equal
  // widths.
  if (bLeaveRoom && GetModeData() && !IsMainFrameDisplayMode2(this)) rc.right -= kScrollBarWidth;
  return rc;
}

CRect CTickTSModuleWnd::GetListRect(CDC* pDC, BOOL bLeaveRoom) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  // The list starts where the header ends. The limit keeps the rectangle from turning upside down
  // in a window shorter than the header.
  rc.top = std::min(rc.bottom, GetHeaderRect(pDC, FALSE).bottom);
  if (bLeaveRoom && GetModeData() && !IsMainFrameDisplayMode2(this)) rc.right -= kScrollBarWidth;
  return rc;
}

int CTickTSModuleWnd::GetModuleRowHeight(CDC* pDC) {
  // The taller of the two fonts decides, since a row mixes label and digit cells. Drawing and the
  // visible row count both use this height and have to agree.
  return std::max(GetCharHeight(pDC, 1, TRUE, TRUE), GetCharHeight(pDC, 0, TRUE, TRUE)) + 6;
}

int CTickTSModuleWnd::GetVisibleRowCount(CDC* pDC) {
  const int h = GetModuleRowHeight(pDC);
  // Only whole rows count: a list 205 high with rows of 20 holds 10.
  return h > 0 ? std::max(0, GetListRect(pDC, FALSE).Height() / h) : 0;
}

int CTickTSModuleWnd::GetColumnGap(int nHeaderWidth) {
  const int k = GetColumnCount();
  if (k <= 0) return 10;
  int sum = 0;
  for (int c = 0; c < k && c < static_cast<int>(m_arWidths.size()); c++) sum += m_arWidths[static_cast<size_t>(c)];
  // The spare width is shared evenly among the columns: 800 wide with 8 columns totalling 480
  // gives 40 each. Columns wider than the header still get 10 and run past the right edge, where
  // drawing cuts them.
  return std::clamp((nHeaderWidth - sum) / k, 10, 70);
}

void CTickTSModuleWnd::MeasureHeaderWidths(CDC* pDC, std::vector<int>& widths) {
  widths.clear();
  for (int c = 0; c < GetColumnCount(); c++) widths.push_back(GetTextWidth(pDC, 0, GetColumnTitle(GetColumnField(c)), FALSE));
}

void CTickTSModuleWnd::MeasureRowWidths(CDC* pDC, std::vector<int>& widths) {
  const int k = GetColumnCount();
  widths.assign(static_cast<size_t>(k), 0);
  for (int c = 0; c < k; c++) {
    const int field = GetColumnField(c);
    // The label columns are sized from one sample text plus room for a time, not from the rows, so
    // scrolling does not change them.
    const UINT sample = field == 221 ? 60174 : field == 222 ? 60181 : field == 224 ? 60190 : 0;
    if (sample) widths[static_cast<size_t>(c)] = GetTextWidthCached(pDC, 0, LoadTickText(sample) + "(99:99:99)", TRUE);
  }
  int first = -1, last = -1;
  GetVisibleRange(FALSE, first, last);
  // The test for i >= 0 ends the loop at once when no row is visible and first is -1.
  for (int i = first; i >= 0 && i <= last; i++) {
    // Has to precede GetCellText, which would otherwise measure with the previous row's partner.
    ResolvePair(m_arShown[static_cast<size_t>(i)]);
    for (int c = 0; c < k; c++) {
      const int field = GetColumnField(c);
      if (field == 221 || field == 222 || field == 224) continue;
      const int w = GetTextWidthCached(pDC, 1, GetCellText(m_arShown[static_cast<size_t>(i)], field), TRUE);
      widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], w);
    }
  }
}

BOOL CTickTSModuleWnd::UpdateColumnWidths(CDC* pDC, BOOL bMeasureRows) {
  std::vector<int> head, rows;
  MeasureHeaderWidths(pDC, head);
  if (bMeasureRows) MeasureRowWidths(pDC, rows);
  const BOOL bChanged = head != m_arWidths || (bMeasureRows && rows != m_arWidths);
  // With matching column counts each column takes the wider of title and cells: titles {40, 60}
  // and cells {50, 30} give {50, 60}. After a change in the number of columns the title widths
  // replace the old set, and cell widths count from the next call.
  if (head.size() == m_arWidths.size() && (!bMeasureRows || rows.size() == m_arWidths.size())) {
    for (size_t c = 0; c < m_arWidths.size(); c++) m_arWidths[c] = std::max(head[c], bMeasureRows ? rows[c] : 0);
  } else if (head != m_arWidths) {
    m_arWidths = head;
  } else if (bMeasureRows && rows != m_arWidths) {
    m_arWidths = rows;
  }
  return bChanged;
}

// ---- drawing

void CTickTSModuleWnd::LayoutColumns(CDC* pDC, CRect rcHeader, CRect rcList) {
  if (!GetModeData()) return;
  const int g = GetColumnGap(rcHeader.Width()), k = GetColumnCount();
  int sum = 0;
  for (int c = 0; c < k && c < static_cast<int>(m_arWidths.size()); c++) sum += m_arWidths[static_cast<size_t>(c)];
  // Spare width remains mainly when the gap has reached its limit of 70. At 1000 wide, 8 columns
  // totalling 200 use 760, so 120 is left free on each side. Header and list shrink alike to keep
  // their columns aligned.
  if (sum + k * g < rcHeader.Width()) {
    const int side = (rcHeader.Width() - sum - k * g) / 2;
    rcHeader.DeflateRect(side, 0);
    rcList.DeflateRect(side, 0);
  }
  DrawHeader(pDC, rcHeader, g);
  DrawRowCells(pDC, rcList, g);
}

void CTickTSModuleWnd::DrawHeaderCell(CDC* pDC, const CRect& rcCell, int nField) {
  if (CColorScheme* pScheme = GetColorScheme()) {
    CPen pen(PS_SOLID, 1, pScheme->GetColor(388));
    CBrush brush(pScheme->GetColor(386));
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    // Starting one pixel higher lets the frame share a line with what is above it.
    pDC->Rectangle(rcCell.left, rcCell.top - 1, rcCell.right, rcCell.bottom);
    // The old objects go back before pen and brush are destroyed, as a GDI object must not be
    // deleted while selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
  }
  CString title = GetColumnTitle(nField);
  // The font is selected before the title is fitted, because fitting depends on the text's width
  // in that font.
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  FitCellText(pDC, title, rcCell, 0);
  pDC->SetBkColor(SchemeColor(386));
  pDC->SetTextColor(SchemeColor(387));
  pDC->SetBkMode(TRANSPARENT);
  CRect rc(rcCell);
  pDC->DrawText(title, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CTickTSModuleWnd::DrawRowCells(CDC* pDC, const CRect& rcList, int nGap) {
  int first = -1, last = -1;
  GetVisibleRange(FALSE, first, last);
  // No visible rows, or no settings yet: nothing is drawn.
  if (first < 0 || last < 0 || !GetModeData()) return;
  const int rowH = GetModuleRowHeight(pDC);
  for (int i = first; i <= last; i++) {
    const int entry = m_arShown[static_cast<size_t>(i)];
    // Order matters: this sets the row type that GetRowColor turns into m_nRowColor, and the
    // partner that the cell texts read.
    ResolvePair(entry);
    GetRowColor(m_nRowType, i, &m_nRowColor);
    // Positions count from the first visible row: with first = 30 and rows of 20, row 32 starts 40
    // below the list's top.
    const int top = rcList.top + (i - first) * rowH;
    int x = rcList.left;
    for (int c = 0; c < GetColumnCount(); c++) {
      CRect cell(x, top, x + m_arWidths[static_cast<size_t>(c)] + nGap, top + rowH);
      // Columns starting beyond the right edge are skipped. One that only crosses it has its text
      // area cut below, after its background is painted.
      if (cell.left >= rcList.right) break;
      if (CColorScheme* pScheme = GetColorScheme()) {
        CPen pen(PS_SOLID, 1, pScheme->GetColor(388));
        CBrush brush(pScheme->GetColor(m_nRowColor));
        CPen* oldPen = pDC->SelectObject(&pen);
        CBrush* oldBrush = pDC->SelectObject(&brush);
        pDC->Rectangle(cell.left, cell.top - 1, cell.right, cell.bottom);
        pDC->SelectObject(oldPen);
        pDC->SelectObject(oldBrush);
      }
      if (cell.right > rcList.right) cell.right = rcList.right;
      DrawCell(pDC, cell, entry, GetColumnField(c), i);
      x += m_arWidths[static_cast<size_t>(c)] + nGap;
    }
  }
}

void CTickTSModuleWnd::DrawModuleCell(CDC* pDC, const CRect& rcCell, const CString& strText, BOOL bDigits,
                                      UINT nAlign) {
  // The background is the colour DrawRowCells stored for the current row, so this is valid only
  // while that row is being drawn. Digits use font role 1, labels role 0.
  DrawCellText(pDC, rcCell, strText, GetRoleFont(bDigits ? 1 : 0, TRUE), SchemeColor(m_nRowColor), SchemeColor(27),
               nAlign);
}

void CTickTSModuleWnd::DrawCell(CDC* pDC, CRect rcCell, int nEntry, int nField, int) {
  // Moves in by one pixel so that the text's background does not cover the cell's frame.
  rcCell.DeflateRect(1, 1);
  switch (nField) {
    case 47: DrawTimeCell(pDC, rcCell, nEntry); break;
    case 48: DrawPriceCell(pDC, rcCell, nEntry); break;
    case 51: DrawVolumeCell(pDC, rcCell, nEntry); break;
    case 220: DrawModuleCell(pDC, rcCell, GetCellText(nEntry, nField), TRUE, DT_LEFT); break;
    case 221:
    case 222:
    case 224: DrawModuleCell(pDC, rcCell, GetCellText(nEntry, nField), FALSE, DT_LEFT); break;
    // The remaining columns are treated as numbers and aligned right in the digit font.
    default: DrawModuleCell(pDC, rcCell, GetCellText(nEntry, nField), TRUE, DT_RIGHT); break;
  }
}

void CTickTSModuleWnd::DrawTimeCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  // Field 47 is not redirected to the partner, so this is the time of the row's own entry.
  DrawModuleCell(pDC, rcCell, GetCellText(nEntry, 47), TRUE, DT_LEFT);
}

void CTickTSModuleWnd::DrawPriceCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  // The row's own entry is passed in, but GetCellText reads the price from the partner if there is
  // one.
  DrawModuleCell(pDC, rcCell, GetCellText(nEntry, 48), TRUE, DT_RIGHT);
}

void CTickTSModuleWnd::DrawVolumeCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  // Taken from the partner like the price, so both figures in a row belong to the same trade.
  DrawModuleCell(pDC, rcCell, GetCellText(nEntry, 51), TRUE, DT_RIGHT);
}
