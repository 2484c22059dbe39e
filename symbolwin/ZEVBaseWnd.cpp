/*
 * Joins two tick lists of the pane's symbol into one sequence of rows and draws them as a
 * scrolling table under a header. A row is an int: 0 and up is an entry of list 1, a negative
 * number -1 - k is entry k of the special list 28. Data notices merge the lists into m_arShown,
 * then update the scroll bar, then the column widths, then invalidate; painting reads that state
 * back. The order matters, since widths are measured over the visible rows, which depend on the
 * merged rows and on m_nFirst. An m_nFirst of -1 means the view sits at the end and follows new
 * ticks.
 */
#include "ZEVBaseWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "TickModeData.h"
#include "TickRecord.h"
#include "TickTSWnd.h"
#include "ZephAppBase.h"

IMPLEMENT_DYNCREATE(ZEVBaseWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(ZEVBaseWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
// Column sets by number (tick fields, left to right) and how many each uses.
constexpr int kSets[7][9] = {
    {47, 49, 50, 48, 51, 52}, {47, 48, 51, 52}, {47, 48}, {47, 49, 50, 99}, {47, 49, 50, 51, 52},
    {47, 221, 222, 223, 51, 48, 224}, {},
};
// Must agree with kSets: a count larger than the fields filled in would show columns of field 0.
// Set 5, for example, fills seven of its nine places.
constexpr int kCounts[7] = {6, 4, 2, 4, 5, 7, 0};
constexpr int kSpecialList = 28;  // the special entries merged into list 1
}  // namespace

// Each window works on its own copy of the tables. The copy runs over 7 * 9 = 63 ints in one go,
// so m_aColumnSets has to keep the same seven by nine shape as kSets.
ZEVBaseWnd::ZEVBaseWnd() : m_arWidths(kWidthSlots, 0) {
  std::copy(&kSets[0][0], &kSets[0][0] + 7 * 9, &m_aColumnSets[0][0]);
  std::copy(kCounts, kCounts + 7, m_aColumnCounts);
}

int ZEVBaseWnd::GetEntryCount() {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetTickCurrentIndex(1) : 0;
}

int ZEVBaseWnd::GetSpecialCount() {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetTickCurrentIndex(kSpecialList) : 0;
}

int ZEVBaseWnd::SymbolType() {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetSymbolType() : 0;
}

// Type 0, which SymbolType gives when there is no symbol, falls to the default set 4;
// GetColumnCount still returns 0 then, so no column is shown.
int ZEVBaseWnd::GetColumnSet(int nSymbolType) {
  switch (nSymbolType) {
    case 1: case 6: case 9: case 12: case 13: case 16: case 18: case 27: return 0;
    case 2: case 3: case 4: case 11: case 15: case 26: return 1;
    case 7: case 10: case 14: case 19: return 2;
    case 17: return 3;
    case 32: return 5;
    default: return 4;
  }
}

// Capped at kWidthSlots because the result bounds the indexes used on m_arWidths.
int ZEVBaseWnd::GetColumnCount() {
  if (!GetStockKey()) return 0;
  const int set = GetColumnSet(SymbolType());
  return set >= 0 && set < 7 ? std::min(m_aColumnCounts[set], kWidthSlots) : 0;
}

// Returns 0 for a column outside the set. With type 2 the set is 1, so column 2 gives field 51 and
// column 4 gives 0, as that set has four columns.
int ZEVBaseWnd::GetColumnField(int nColumn) {
  const int set = GetColumnSet(SymbolType());
  if (set < 0 || set >= 7 || nColumn < 0 || nColumn >= GetColumnCount()) return 0;
  return m_aColumnSets[set][nColumn];
}

// Fields without a case, such as 221 to 224, get an empty title here, so the width of such a
// column has to come from its cells.
CString ZEVBaseWnd::GetColumnTitle(int nField) {
  const int type = SymbolType();
  switch (nField) {
    case 47: return LoadTickText(39003);
    case 48: return LoadTickText(type == 2 || type == 3 || type == 4 || type == 11 || type == 15 ? 39004 : 39001);
    case 49: return LoadTickText(39007);
    case 50: return LoadTickText(39008);
    case 51: return LoadTickText(39005);
    case 52: return LoadTickText(39006);
    case 99: return LoadTickText(39017);
    default: return CString();
  }
}

// A negative entry is turned back into an index of the special list by -nEntry - 1: -1 reads
// special entry 0 and -3 reads special entry 2.
int ZEVBaseWnd::GetTickField(int nEntry, int nField) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return kStockNoValue;
  return nEntry < 0 ? pKey->GetTickField(kSpecialList, -nEntry - 1, nField) : pKey->GetTickField(1, nEntry, nField);
}

int ZEVBaseWnd::GetTickFieldString(int nEntry, int nField, CString& strText, int nFlag) {
  // Emptied first, so a caller without a symbol gets no leftover text.
  strText.Empty();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return kStockNoValue;
  return nEntry < 0 ? pKey->GetTickFieldString(kSpecialList, -nEntry - 1, nField, strText, nFlag)
                    : pKey->GetTickFieldString(1, nEntry, nField, strText, nFlag);
}

BOOL ZEVBaseWnd::IsTickUpdated(int nList) {
  CStockKey* pKey = GetStockKey();
  return pKey && pKey->IsTickUpdated(nList);
}

// Tells for which symbols the special list is asked for: type 16 with subtype 2, 201 to 204 or 301
// to 304.
BOOL ZEVBaseWnd::IsSupportedSymbol(CStockKey* pKey) {
  if (!pKey || pKey->GetSymbolType() != 16) return FALSE;
  const int sub = pKey->GetSubType();
  return sub == 2 || (sub >= 201 && sub <= 204) || (sub >= 301 && sub <= 304);
}

// The result says whether a request was made. OnVeltDataNotify uses it as a condition, so it has
// to stay FALSE when bRequest is FALSE or there is no symbol.
BOOL ZEVBaseWnd::RequestTicks(CStockKey* pKey, BOOL bRequest) {
  if (!bRequest || !pKey) return FALSE;
  pKey->UpdateTick(kSpecialList, 0, 0);
  return TRUE;
}

void ZEVBaseWnd::MergeTicksByPrice() { MergeExPriceTicks(TRUE); }

// Rebuilds m_arMerged (every entry in order) and m_arShown (those with a time). With bReset both
// start empty; without it, only entries past the old end of m_arMerged are added to m_arShown, so
// a caller must reset when a row may land further up.
void ZEVBaseWnd::MergeExPriceTicks(BOOL bReset) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  // The marks are collected anew on every call, from all special entries, whether or not the rows
  // are reset.
  for (int i = 0; i < 2; i++) {
    m_strMark[i] = LoadTickText(39146 + i);
    m_marked[i].clear();
  }
  // The special entries: marks of ordinary trades, or rows of their own at a position.
  std::vector<std::pair<int, int>> inserts;
  const int special = GetSpecialCount();
  for (int k = 0; k < special; k++) {
    CString text;
    GetTickFieldString(-1 - k, 197, text);
    // For a mark the position is an entry number of list 1, which GetRowLabel looks up later; for
    // a row of its own it is the place where the row goes in. An entry that is no mark and has no
    // time above 0 is dropped.
    const int pos = GetTickField(-1 - k, 198), time = GetTickField(-1 - k, 47);
    if (!m_strMark[0].IsEmpty() && text == m_strMark[0])
      m_marked[0].insert(pos);
    else if (!m_strMark[1].IsEmpty() && text == m_strMark[1])
      m_marked[1].insert(pos);
    else if (time > 0)
      inserts.emplace_back(pos, k);
  }
  // Sorted by position, then by special entry number, so that the insertion below can run from the
  // back.
  std::sort(inserts.begin(), inserts.end());
  if (bReset) m_arOrdinary.clear();
  const int n = std::max(0, GetEntryCount());
  // m_arOrdinary holds the number i at index i. Cutting the tail when the tick count has dropped
  // keeps that true, and the loop after it adds the numbers that are new.
  if (static_cast<int>(m_arOrdinary.size()) > n) m_arOrdinary.resize(static_cast<size_t>(n));
  for (int i = static_cast<int>(m_arOrdinary.size()); i < n; i++) m_arOrdinary.push_back(i);
  // Without special rows and without a reset the new trades only extend the lists.
  if (!bReset && inserts.empty() && m_bPlainMerge && m_arMerged.size() <= m_arOrdinary.size()) {
    for (size_t i = m_arMerged.size(); i < m_arOrdinary.size(); i++) {
      m_arMerged.push_back(m_arOrdinary[i]);
      const int t = GetTickField(m_arOrdinary[i], 47);
      // A trade without a time stays in m_arMerged but gets no row. While the lists only grow, the
      // next call starts after it, so it stays out until a reset.
      if (t != 0 && t != kStockNoValue) m_arShown.push_back(m_arOrdinary[i]);
    }
    return;
  }
  // Kept for the next call: the short path above treats an index in m_arMerged as the same index
  // in m_arOrdinary, which holds only while no special row has been put in.
  m_bPlainMerge = inserts.empty();
  std::vector<int> merged = m_arOrdinary;
  // Going from the highest position down leaves the lower positions valid, and special entries at
  // the same position keep their order. With ordinary entries 0 to 4 and special entry 0 at
  // position 2, the result is 0, 1, -1, 2, 3, 4.
  for (size_t j = inserts.size(); j-- > 0;) {
    const auto [pos, k] = inserts[j];
    // A position equal to the size is allowed and appends the row. Anything outside is logged and
    // appended too, so the entry is not lost.
    if (pos >= 0 && pos <= static_cast<int>(merged.size())) {
      merged.insert(merged.begin() + pos, -1 - k);
    } else {
      g_ZephLog(256).Write(
          "ZEVBaseWnd: aryOriTickMergePriceIndex.size = %d, i = %d, aryTickExPriceIndex[i].first = %d, "
          "aryTickExPriceIndex[i].second = %d",
          static_cast<int>(merged.size()), static_cast<int>(j), pos, k);
      merged.push_back(-1 - k);
    }
  }
  if (bReset) {
    m_arMerged.clear();
    m_arShown.clear();
  }
  // Only what lies beyond the merged list before reaches the rows (callers
  // reset whenever rows may come inside it).
  for (size_t i = std::min(m_arMerged.size(), merged.size()); i < merged.size(); i++) {
    const int t = GetTickField(merged[i], 47);
    if (t != 0 && t != kStockNoValue) m_arShown.push_back(merged[i]);
  }
  m_arMerged = std::move(merged);
}

// A special row carries its own text from field 197. An ordinary trade shows a mark when its entry
// number was collected in m_marked; if it is in both sets, the first mark wins.
CString ZEVBaseWnd::GetRowLabel(int nEntry) {
  CString text;
  if (nEntry < 0) {
    GetTickFieldString(nEntry, 197, text);
    return text;
  }
  for (int i = 0; i < 2; i++)
    if (m_marked[i].count(nEntry)) return m_strMark[i];
  return text;
}

// ---- geometry

CRect ZEVBaseWnd::GetHeaderRect(CDC* pDC, BOOL bLeaveRoom) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.bottom = rc.top + std::max(0, GetLineHeight(pDC));
  if (bLeaveRoom) rc.right -= kScrollBarWidth;
  return rc;
}

CRect ZEVBaseWnd::GetListRect(CDC* pDC, BOOL bLeaveRoom) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.top = GetHeaderRect(pDC, bLeaveRoom).bottom;
  if (bLeaveRoom) rc.right -= kScrollBarWidth;
  return rc;
}

// Covers the strip that the other rectangles leave free with bLeaveRoom, from the header's bottom
// down.
CRect ZEVBaseWnd::GetScrollBarRect(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  const CRect list = GetListRect(pDC, FALSE);
  return CRect(client.right - kScrollBarWidth, list.top, client.right, list.bottom);
}

// Never below 1, as GetVisibleRowCount divides by it.
int ZEVBaseWnd::GetRowHeight(CDC* pDC) { return std::max(1, GetLineHeight(pDC)); }

// Counts whole rows only: a list 205 pixels high with rows of 20 gives 10, and the 5 pixels left
// over hold no row.
int ZEVBaseWnd::GetVisibleRowCount(CDC* pDC) {
  const CRect rc = GetListRect(pDC, FALSE);
  return std::max(0, rc.Height() / GetRowHeight(pDC));
}

// Spreads the free width over the gaps between columns, from 10 to 70 pixels each. A header of 400
// with four columns totalling 280 gives (400 - 280) / 3 = 40. With too little room the gap stays
// 10 and the columns run past the right edge.
int ZEVBaseWnd::GetColumnGap(int nHeaderWidth) {
  int sum = 0;
  const int k = GetColumnCount();
  for (int c = 0; c < k; c++) sum += m_arWidths[static_cast<size_t>(c)];
  // One column or none: no gap between columns.
  return k > 1 ? std::clamp((nHeaderWidth - sum) / (k - 1), 10, 70) : 0;
}

// Uses font role 0 with FALSE, as DrawHeaderCell does; the two have to change together or titles
// get cut.
void ZEVBaseWnd::MeasureHeaderWidths(CDC* pDC, std::vector<int>& widths) {
  widths.clear();
  for (int c = 0; c < GetColumnCount(); c++) widths.push_back(GetTextWidth(pDC, 0, GetColumnTitle(GetColumnField(c)), FALSE));
}

// Looks at the rows in view, not at the whole list, so the widths depend on the scroll position
// and have to be taken after it is set. With no rows the range is -1 and the widths stay 0.
void ZEVBaseWnd::MeasureRowWidths(CDC* pDC, std::vector<int>& widths) {
  widths.assign(static_cast<size_t>(GetColumnCount()), 0);
  int first = -1, last = -1;
  GetVisibleRange(FALSE, first, last);
  for (int i = first; i >= 0 && i <= last; i++)
    for (int c = 0; c < GetColumnCount(); c++) {
      CString text;
      GetTickFieldString(m_arShown[static_cast<size_t>(i)], GetColumnField(c), text);
      widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], GetTextWidthCached(pDC, 1, text, TRUE));
    }
}

BOOL ZEVBaseWnd::UpdateColumnWidths(CDC* pDC, BOOL bMeasureRows) {
  std::vector<int> head, rows;
  MeasureHeaderWidths(pDC, head);
  if (bMeasureRows) MeasureRowWidths(pDC, rows);
  // TRUE only when a title or cell got wider than the width held (the
  // caller then repaints everything); with cells a width may also shrink.
  BOOL wider = FALSE;
  for (size_t c = 0; c < head.size() && c < m_arWidths.size(); c++) {
    const int cell = c < rows.size() ? rows[c] : 0;
    // Compared before the width is replaced on the next line. With 60 held, a title of 40 and a
    // cell of 50 the width drops to 50 and the result is FALSE; a cell of 72 makes it 72 and the
    // result TRUE.
    wider = wider || head[c] > m_arWidths[c] || cell > m_arWidths[c];
    // Without measured rows the held width is kept as a minimum, because the cells' needs are not
    // known in that case.
    m_arWidths[c] = bMeasureRows ? std::max(head[c], cell) : std::max(head[c], m_arWidths[c]);
  }
  return wider;
}

// ---- scrolling

void ZEVBaseWnd::GetVisibleRange(BOOL, int& nFirst, int& nLast) {
  // Both stay -1 when there is no window, no row or no room for one; callers test for that before
  // indexing m_arShown.
  nFirst = nLast = -1;
  if (!m_hWnd || m_arShown.empty()) return;
  CClientDC dc(this);
  const int count = static_cast<int>(m_arShown.size()), visible = GetVisibleRowCount(&dc);
  if (visible <= 0) return;
  nFirst = CTickTSWnd::ClampFirstRow(count, visible, m_nFirst);
  nLast = std::min(count, nFirst + visible) - 1;
}

// Modes 1 and 5 send the view back to the end; other modes keep the scroll position. m_nLastRow is
// set before the early returns, so it is current even without a bar, and a caller that needs the
// old value has to save it first.
void ZEVBaseWnd::UpdateScrollBar(int nMode) {
  if (nMode == 1 || nMode == 5) m_nFirst = -1;
  m_nLastRow = static_cast<int>(m_arShown.size()) - 1;
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  CClientDC dc(this);
  const int count = static_cast<int>(m_arShown.size()), visible = GetVisibleRowCount(&dc);
  if (visible <= 0 || count <= visible) {
    if (m_wndScrollBar.GetStyle() & WS_VISIBLE) m_wndScrollBar.ShowWindow(SW_HIDE);
    return;
  }
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range ends at the last row and the page is taken off it by the bar: 100 rows with 20
  // visible give nMax 99 and a highest position of 80, the same as the last first row.
  si.nMax = count - 1;
  si.nPage = static_cast<UINT>(visible);
  si.nPos = CTickTSWnd::ClampFirstRow(count, visible, m_nFirst);
  m_wndScrollBar.SetScrollInfo(&si, TRUE);
  const CRect bar = GetScrollBarRect(&dc);
  CRect now;
  // The bar's rectangle comes in screen coordinates and has to be converted before it is compared;
  // the bar is moved only if its place changed.
  m_wndScrollBar.GetWindowRect(&now);
  ScreenToClient(&now);
  if (now != bar) m_wndScrollBar.MoveWindow(bar);
  // SW_SHOWNA shows the bar without activating it.
  if (!(m_wndScrollBar.GetStyle() & WS_VISIBLE)) m_wndScrollBar.ShowWindow(SW_SHOWNA);
}

// A positive nDelta goes towards the newest row. With 100 rows, 20 visible and row 78 on top, 3
// more would be 81, which is held at 80.
void ZEVBaseWnd::ScrollRows(int nDelta) {
  if (!m_hWnd) return;
  CClientDC dc(this);
  const int count = static_cast<int>(m_arShown.size()), visible = GetVisibleRowCount(&dc);
  const int first = CTickTSWnd::ClampFirstRow(count, visible, m_nFirst);
  const int last = CTickTSWnd::ClampFirstRow(count, visible, -1);
  const int next = std::clamp(first + nDelta, 0, last);
  // Reaching the last page is stored as -1, not as its row number, so the view follows new ticks
  // again.
  m_nFirst = next >= last ? -1 : next;
  UpdateScrollBar(0);
  Invalidate(FALSE);
}

void ZEVBaseWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  CClientDC dc(this);
  const int page = std::max(1, GetVisibleRowCount(&dc));
  const int first = CTickTSWnd::ClampFirstRow(static_cast<int>(m_arShown.size()), page, m_nFirst);
  if (const int rows = CTickTSWnd::BarScrollRows(nSBCode, nPos, first, page)) ScrollRows(rows);
}

BOOL ZEVBaseWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  // Three rows a message, whatever the size of zDelta; turning the wheel forward goes back to
  // older rows.
  ScrollRows(zDelta > 0 ? -3 : 3);
  return TRUE;
}

void ZEVBaseWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CClientDC dc(this);
  // A result of 0 means the key does not scroll, and it goes on to the base class.
  if (const int rows = CTickTSWnd::KeyScrollRows(nChar, std::max(1, GetVisibleRowCount(&dc))))
    ScrollRows(rows);
  else
    CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

int ZEVBaseWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  // Created hidden and with an empty rectangle; UpdateScrollBar gives it its place and shows it
  // once the rows no longer fit.
  if (!m_wndScrollBar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID, style)) return -1;
  MergeExPriceTicks(TRUE);
  UpdateScrollBar(1);
  return 0;
}

// ---- the pane's calls

void ZEVBaseWnd::OnSymbolChange() {
  // The special list is asked for before the merge that reads it.
  RequestTicks(GetStockKey(), IsSupportedSymbol(GetStockKey()));
  MergeExPriceTicks(TRUE);
  UpdateScrollBar(1);
  if (m_hWnd) {
    CClientDC dc(this);
    UpdateColumnWidths(&dc, TRUE);
  }
  CTickChildWnd::OnSymbolChange();
}

// Chooses by the notice's kind how much to redo. Kinds 1, 2 and 6 rebuild everything, kinds 3 and
// 4 merge again and repaint the part concerned, and kind 5 takes in new ticks. Notices not
// matching this pane's symbol are ignored, except that kinds 3 and 4 still check the limit prices.
void ZEVBaseWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  if (!m_hWnd) return;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return RepaintForData();
  CClientDC dc(this);
  auto fullReload = [&] {
    MergeExPriceTicks(TRUE);
    UpdateScrollBar(3);
    UpdateColumnWidths(&dc, TRUE);
    RepaintForData();
  };
  switch (nKind) {
    case 1:
    case 2:
      if (!bMatched) return;
      RequestTicks(pKey, IsSupportedSymbol(pKey));
      // fullReload passes mode 3, which leaves the scroll position alone, so the jump to the end
      // is made here. Kind 6 does not make it and keeps the place.
      m_nFirst = -1;
      fullReload();
      return;
    case 3:  // a quote change: as a kind 4 naming no list, never a reload
    case 4:
      if (bMatched) {
        MergeExPriceTicks(TRUE);
        if (pKey->GetSymbolType() == 2)
          OnLastTickUpdated();
        else
          OnTicksAdded(0);
      }
      // The limit colours change with this symbol's limits, whoever's notice it is.
      if (NoteLimitPrices(pKey)) Invalidate(FALSE);
      return;
    case 5: {
      if (!bMatched) return;
      const int count = tickrecord::ListCount(pRecord);
      // A record that names no list counts as a change of the ordinary trades.
      BOOL changed = count == 0 || tickrecord::NamesList(pRecord, 1);
      // RequestTicks stands left of the || on purpose: the other way round it would not be called
      // when changed is already TRUE.
      if (tickrecord::NamesList(pRecord, kSpecialList)) changed = RequestTicks(pKey, TRUE) || changed;
      if (!changed) return;
      // No reset here: the rows already shown stay and the new ones are added after them.
      MergeExPriceTicks(FALSE);
      OnTicksAdded(0);
      return;
    }
    case 6: {
      if (!bMatched) return;
      const int list = tickrecord::SingleList(pRecord);
      // Goes on for list 28, after requesting it, and for list 1; a notice for another list ends
      // here.
      if (!RequestTicks(pKey, list == kSpecialList) && list != 1) return;
      fullReload();
      return;
    }
    default:
      return;
  }
}

// Repaints as little as it can after a merge: the new strip when all rows fit, a scrolled list
// plus the strip at the bottom when the view follows the end, and nothing when the user has
// scrolled back.
void ZEVBaseWnd::OnTicksAdded(int) {
  CClientDC dc(this);
  // The bar's state, the position and the old last row are saved before UpdateScrollBar changes
  // them; the comparisons below need both old and new.
  const BOOL wasNeeded = m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE);
  const BOOL atEnd = m_nFirst < 0;
  const int oldLast = m_nLastRow;
  UpdateScrollBar(3);
  if (GetPageSplitState()) return RepaintForData();
  const BOOL needed = m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE);
  // A column that grew, or a bar that came, moves everything.
  if (UpdateColumnWidths(&dc, TRUE) || needed != wasNeeded) return Invalidate(FALSE);
  // Tells DrawContent that the widths are fresh, which saves measuring the rows a second time in
  // the paint that follows.
  m_bMeasured = TRUE;
  const CRect list = GetListRect(&dc, needed);
  const int rowH = GetRowHeight(&dc);
  if (!needed) {
    // Everything below the old last row is repainted. With an old last row of 4 and rows of 20
    // pixels, that starts 100 pixels under the list's top.
    const int from = std::max(0, oldLast + 1);
    InvalidateRect(CRect(list.left, list.top + from * rowH, list.right, list.bottom), FALSE);
    return;
  }
  if (!atEnd) return;  // scrolled back: only the bar's range grew
  const int page = GetVisibleRowCount(&dc), added = m_nLastRow - oldLast;
  // With so many new rows almost nothing on screen could be reused, so the list is repainted
  // instead of scrolled.
  if (added >= page - 1) return InvalidateRect(list, FALSE);
  // Ends at the last whole row, so the leftover pixels below it are not scrolled into the rows.
  const CRect rows(list.left, list.top, list.right, list.top + page * rowH);
  if (added > 0) {
    ::ScrollWindowEx(m_hWnd, 0, -added * rowH, &rows, &rows, nullptr, nullptr, 0);
    // ScrollWindowEx is called with no flags and does not invalidate what it uncovers, so this has
    // to. With a page of 10 and 2 new rows of 20 pixels the picture moves up by 40 and the lowest
    // 40 are painted.
    InvalidateRect(CRect(rows.left, rows.bottom - added * rowH, rows.right, rows.bottom), FALSE);
  } else {
    // No row was added, but the last one may have new values.
    InvalidateRect(CRect(rows.left, rows.bottom - rowH, rows.right, rows.bottom), FALSE);
  }
}

void ZEVBaseWnd::OnLastTickUpdated() {
  CClientDC dc(this);
  if (GetPageSplitState()) return RepaintForData();
  if (UpdateColumnWidths(&dc, TRUE)) return Invalidate(FALSE);
  const BOOL needed = m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE);
  const CRect list = GetListRect(&dc, needed);
  const int rowH = GetRowHeight(&dc);
  if (needed) {
    // Scrolled back, the last row is out of view and there is nothing to repaint.
    if (m_nFirst >= 0) return;
    const int page = GetVisibleRowCount(&dc);
    InvalidateRect(CRect(list.left, list.top + (page - 1) * rowH, list.right, list.top + page * rowH), FALSE);
    return;
  }
  // Without rows m_nLastRow is -1; the strip of row 0 is then repainted.
  const int last = std::max(0, m_nLastRow);
  InvalidateRect(CRect(list.left, list.top + last * rowH, list.right, list.top + (last + 1) * rowH), FALSE);
}

// Brings an ordinary trade's row to the top of the list. Does nothing when no bar is shown, as all
// rows are in view then, or when the trade has no row.
void ZEVBaseWnd::SetCursorTickIndex(int nIndex) {
  if (!m_hWnd || !(m_wndScrollBar.GetStyle() & WS_VISIBLE)) return;
  const auto it = std::find(m_arShown.begin(), m_arShown.end(), nIndex);
  if (nIndex < 0 || it == m_arShown.end()) return;
  CClientDC dc(this);
  const int count = static_cast<int>(m_arShown.size()), page = GetVisibleRowCount(&dc);
  const int last = CTickTSWnd::ClampFirstRow(count, page, -1);
  // Rows of the last page cannot reach the top, so the position stops at that page and is stored
  // as -1 below.
  const int first = std::min(static_cast<int>(it - m_arShown.begin()), last);
  const int now = CTickTSWnd::ClampFirstRow(count, page, m_nFirst);
  if (first == now) return;
  m_nFirst = first >= last ? -1 : first;
  UpdateScrollBar(0);
  if (UpdateColumnWidths(&dc, TRUE)) {
    Invalidate(FALSE);
  } else {
    m_bMeasured = TRUE;
    InvalidateRect(GetListRect(&dc, TRUE), FALSE);
  }
  // Paints at once instead of waiting for the next paint message.
  UpdateWindow();
}

void ZEVBaseWnd::OnFontChange() {
  // A new font changes the row height and with it the number of visible rows, so the bar comes
  // before the widths.
  UpdateScrollBar(2);
  if (m_hWnd) {
    CClientDC dc(this);
    UpdateColumnWidths(&dc, TRUE);
  }
  CTickChildWnd::OnFontChange();
}

void ZEVBaseWnd::OnReload() {
  RequestTicks(GetStockKey(), IsSupportedSymbol(GetStockKey()));
  // Mode 5 returns the view to the newest rows.
  UpdateScrollBar(5);
  if (m_hWnd) {
    CClientDC dc(this);
    UpdateColumnWidths(&dc, TRUE);
    Invalidate(FALSE);
    UpdateWindow();
  }
}

// ---- drawing

void ZEVBaseWnd::DrawContent(CDC* pDC, const CRect& rc) {
  FillBackground(pDC, rc, SchemeColor(20));
  if (!GetModeData() || !GetStockKey()) return;
  const BOOL bRoom = m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE);
  // New ticks measured the rows just before; any other paint measures them.
  if (!m_bMeasured) UpdateColumnWidths(pDC, TRUE);
  // The flag holds for one paint; the next one measures again unless new ticks set it.
  m_bMeasured = FALSE;
  DrawRows(pDC, GetHeaderRect(pDC, bRoom), GetListRect(pDC, bRoom));
}

void ZEVBaseWnd::DrawRows(CDC* pDC, const CRect& rcHeader, const CRect& rcList) {
  LayoutColumns(pDC, rcHeader, rcList);
}

void ZEVBaseWnd::LayoutColumns(CDC* pDC, CRect rcHeader, CRect rcList) {
  // One gap, taken from the header's width, serves both header and rows; that keeps the titles
  // above their columns.
  const int gap = GetColumnGap(rcHeader.Width());
  DrawHeader(pDC, rcHeader, gap);
  DrawRowCells(pDC, rcList, gap);
}

void ZEVBaseWnd::DrawHeader(CDC* pDC, const CRect& rcHeader, int nGap) {
  int x = rcHeader.left;
  for (int c = 0; c < GetColumnCount(); c++) {
    CRect cell(x, rcHeader.top, x + m_arWidths[static_cast<size_t>(c)] + nGap, rcHeader.bottom);
    DrawHeaderCell(pDC, cell, GetColumnField(c));
    x = cell.right;
  }
}

void ZEVBaseWnd::DrawHeaderCell(CDC* pDC, const CRect& rcCell, int nField) {
  DrawCellText(pDC, rcCell, GetColumnTitle(nField), GetRoleFont(0, FALSE), SchemeColor(20), SchemeColor(91),
               DT_CENTER);
}

void ZEVBaseWnd::DrawRowCells(CDC* pDC, const CRect& rcList, int nGap) {
  int first = -1, last = -1;
  GetVisibleRange(FALSE, first, last);
  if (first < 0 || last < 0) return;
  const int rowH = GetRowHeight(pDC);
  for (int i = first; i <= last; i++) {
    const int top = rcList.top + (i - first) * rowH;
    // Only the rows the paint reaches (new ticks paint one strip).
    if (!IsPartDrawn(CRect(rcList.left, top, rcList.right, top + rowH))) continue;
    int x = rcList.left;
    for (int c = 0; c < GetColumnCount(); c++) {
      CRect cell(x, top, x + m_arWidths[static_cast<size_t>(c)] + nGap, top + rowH);
      // A cell that begins past the right edge is skipped with those after it; one that crosses
      // the edge is still drawn.
      if (cell.left >= rcList.right) break;
      DrawCell(pDC, cell, m_arShown[static_cast<size_t>(i)], GetColumnField(c), i);
      x = cell.right;
    }
  }
}

namespace {
// A price's cell colours: the limits on their own background, else against the reference.
void PriceColors(CStockKey* pKey, int v, int& back, int& text) {
  back = 20;
  text = GetPriceColorNumber(pKey, v);
  if (text == 347) back = 31;
  if (text == 348) back = 33;
}
}  // namespace

void ZEVBaseWnd::DrawCell(CDC* pDC, CRect rcCell, int nEntry, int nField, int nListIndex) {
  switch (nField) {
    case 47: DrawTimeCell(pDC, rcCell, nEntry); break;
    case 48: DrawPriceCell(pDC, rcCell, nEntry); break;
    case 49:
    case 50: {
      CStockKey* pKey = GetStockKey();
      const int v = GetTickField(nEntry, nField);
      // This text stays when the price is missing or 0; otherwise the tick's own text replaces it.
      CString text = LoadTickText(39128);
      int back = 20, colour = 27;
      if (pKey && v != kStockNoValue && v != 0) {
        GetTickFieldString(nEntry, nField, text);
        PriceColors(pKey, v, back, colour);
      }
      DrawCellText(pDC, rcCell, text, GetRoleFont(1, TRUE), SchemeColor(back), SchemeColor(colour), DT_RIGHT);
      break;
    }
    case 51: {
      // Types without a trade side compare the row's price with the row before.
      const int type = SymbolType();
      if (type == 2 || type == 3 || type == 4 || type == 11 || type == 15 || type == 17) {
        const int price = GetTickField(nEntry, 48);
        // The row before comes from m_arShown and may be scrolled out of view, so the colour does
        // not depend on the scroll position. The first row compares with itself and gets 27; 101
        // after 100 gets 28, and 99 after 100 gets 29.
        const int before = nListIndex > 0 && nListIndex <= static_cast<int>(m_arShown.size())
                               ? GetTickField(m_arShown[static_cast<size_t>(nListIndex - 1)], 48)
                               : price;
        CString text;
        GetTickFieldString(nEntry, 51, text);
        DrawCellText(pDC, rcCell, text, GetRoleFont(1, TRUE), SchemeColor(20),
                     SchemeColor(price > before ? 28 : price < before ? 29 : 27), DT_RIGHT);
        break;
      }
      DrawVolumeCell(pDC, rcCell, nEntry);
      break;
    }
    default: {
      CString text;
      GetTickFieldString(nEntry, nField, text);
      DrawCellText(pDC, rcCell, text, GetRoleFont(nField == 99 ? 0 : 1, TRUE), SchemeColor(20), SchemeColor(27),
                   DT_RIGHT);
      break;
    }
  }
}

void ZEVBaseWnd::DrawTimeCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  CString text;
  GetTickFieldString(nEntry, 47, text);
  DrawCellText(pDC, rcCell, text, GetRoleFont(1, TRUE), SchemeColor(20), SchemeColor(27), DT_RIGHT);
}

void ZEVBaseWnd::DrawPriceCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  CStockKey* pKey = GetStockKey();
  const int v = GetTickField(nEntry, 48);
  CString text = LoadTickText(39128);
  int back = 20, colour = 27;
  const CString label = GetRowLabel(nEntry);
  if (pKey && v != kStockNoValue && v != 0) {
    // Format flag 3 is used just for special rows labelled P of a symbol with subtype 2.
    const BOOL special = nEntry < 0 && pKey->GetSubType() == 2 && label == "P";
    GetTickFieldString(nEntry, 48, text, special ? 3 : 0);
    PriceColors(pKey, v, back, colour);
  }
  if (label.IsEmpty()) {
    DrawCellText(pDC, rcCell, text, GetRoleFont(1, TRUE), SchemeColor(back), SchemeColor(colour), DT_RIGHT);
    return;
  }
  // The label right of the price, in 21, when both fit; else the two joined.
  CDCFontGuard guard(pDC, GetRoleFont(1, TRUE));
  const int labelW = pDC->GetTextExtent(" " + label).cx;
  // The 4 allows for the two pixels DrawCellText takes off on either side: price and label of 70
  // pixels need a cell of at least 74.
  if (pDC->GetTextExtent(text + " " + label).cx + 4 <= rcCell.Width()) {
    CRect price(rcCell), strip(rcCell);
    price.right -= labelW;
    strip.left = price.right;
    DrawCellText(pDC, price, text, GetRoleFont(1, TRUE), SchemeColor(back), SchemeColor(colour), DT_RIGHT);
    DrawCellText(pDC, strip, label, GetRoleFont(1, TRUE), SchemeColor(20), SchemeColor(21), DT_RIGHT);
  } else {
    // Joined, the label takes the price's colours, and the end is cut with dots if the cell is too
    // narrow.
    DrawCellText(pDC, rcCell, text + " " + label, GetRoleFont(1, TRUE), SchemeColor(back), SchemeColor(colour),
                 DT_RIGHT);
  }
}

void ZEVBaseWnd::DrawVolumeCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  CString text;
  GetTickFieldString(nEntry, 51, text);
  DrawCellText(pDC, rcCell, text, GetRoleFont(1, TRUE), SchemeColor(20),
               SchemeColor(CTickTSWnd::SideColorNumber(GetTickField(nEntry, 53))), DT_RIGHT);
}

// Measures with the font selected in pDC, so the caller selects the cell's font first. In a very
// narrow cell only the dots are left.
void ZEVBaseWnd::FitCellText(CDC* pDC, CString& strText, const CRect& rc, int) {
  const int room = rc.Width();
  if (strText.IsEmpty() || pDC->GetTextExtent(strText).cx <= room) return;
  const CString dots = "...";
  // Cuts whole characters (a lead byte takes its trail byte along).
  while (!strText.IsEmpty() && pDC->GetTextExtent(strText + dots).cx > room) {
    int n = 0, last = 0;
    // Walks from the start, because a byte seen from the end does not show whether it is a trail
    // byte. For two single bytes and one double-byte character the last start is 2, and Left(2)
    // drops the whole character.
    while (n < strText.GetLength()) {
      last = n;
      n += ::IsDBCSLeadByte(static_cast<BYTE>(strText[n])) && n + 1 < strText.GetLength() ? 2 : 1;
    }
    strText = strText.Left(last);
  }
  strText += dots;
}

// strText is a copy, so shortening it leaves the caller's text alone. Back and text colours and
// the mode are put back after drawing, as the DC is shared by the cells.
void ZEVBaseWnd::DrawCellText(CDC* pDC, const CRect& rc, CString strText, CFont* pFont, COLORREF clrBack,
                              COLORREF clrText, UINT nAlign) {
  CDCFontGuard guard(pDC, pFont);
  if (clrBack != SchemeColor(20)) pDC->FillSolidRect(rc, clrBack);  // the list is filled with 20 already
  CRect inner(rc);
  inner.DeflateRect(2, 0);
  FitCellText(pDC, strText, inner, 0);
  const COLORREF oldBk = pDC->SetBkColor(clrBack), oldText = pDC->SetTextColor(clrText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // DT_NOPREFIX draws an ampersand as it stands, and DT_VCENTER works only together with
  // DT_SINGLELINE.
  pDC->DrawText(strText, inner, nAlign | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
}
