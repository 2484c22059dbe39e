/*
 * Draws a stock's tick trades as a scrolling table of time, prices and volumes, choosing the
 * columns by symbol type. Data notices first refresh the key's list and then, if they change it,
 * trigger a repaint, which measures columns, syncs the scroll bar and draws header and rows. Keys,
 * wheel, bar and cursor moves all end in one scroll position, m_nFirst, where -1 means the list
 * follows its newest rows. For data repaints, what was drawn last is compared with a fresh pass,
 * so that rows can be shifted and only changed cells invalidated.
 */
#include "TickTSWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <functional>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "ModeData.h"
#include "NumFormat.h"
#include "TickRecord.h"
#include "TradeUtil.h"

IMPLEMENT_DYNCREATE(CTickTSWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickTSWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

CString LoadText(UINT nID) { return LoadTickText(nID); }

// Hours wrap at 24, so 34205 gives 09:30:05 and 90000 gives 01:00:00. A missing or negative time
// shows as "--".
CString TimeText(int nSeconds) {
  if (nSeconds == kStockNoValue || nSeconds < 0) return "--";
  CString s;
  s.Format("%02d:%02d:%02d", nSeconds / 3600 % 24, nSeconds / 60 % 60, nSeconds % 60);
  return s;
}

}  // namespace

CString CTickTSWnd::FormatVolume(int nVolume) {
  CString s;
  s.Format("%d", nVolume);
  return s;
}

// The result is an index into the table in GetLayoutFields, so the two must be changed together.
// Type 7, for example, gives layout 2 and so only fields 47 and 48.
int CTickTSWnd::GetColumnLayout(int nSymbolType) {
  switch (nSymbolType) {
    case 1: case 6: case 9: case 12: case 13: case 16: case 18: case 27: return 0;
    case 2: case 3: case 4: case 11: case 15: case 26: return 1;
    case 7: case 10: case 14: case 19: return 2;
    case 17: return 3;
    default: return 4;
  }
}

// The vectors are static, so the returned reference stays valid after the call. An index outside
// 0..5 falls back to the last entry, which has no columns.
const std::vector<int>& CTickTSWnd::GetLayoutFields(int nLayout) {
  static const std::vector<int> layouts[6] = {
      {47, 49, 50, 48, 51, 52}, {47, 48, 51, 52}, {47, 48}, {47, 49, 50, 99}, {47, 49, 50, 51, 52}, {}};
  return layouts[nLayout >= 0 && nLayout < 6 ? nLayout : 5];
}

UINT CTickTSWnd::FieldTitle(int nField, int nSymbolType) {
  switch (nField) {
    case 47: return 39003;
    case 48: {
      const bool index = nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 11 ||
                         nSymbolType == 15;
      return index ? 39004 : 39001;
    }
    case 49: return 39007;
    case 50: return 39008;
    case 51: return 39005;
    case 52: return 39006;
    case 99: return 39017;
    default: return 0;
  }
}

// Without a key the count comes from layout 1, as in GetColumnField, so count and fields agree in
// both cases.
int CTickTSWnd::GetColumnCount() {
  CStockKey* pKey = GetStockKey();
  return static_cast<int>(GetLayoutFields(pKey ? GetColumnLayout(pKey->GetSymbolType()) : 1).size());
}

// A column outside the layout gives 0, for which FieldTitle in turn returns title 0.
int CTickTSWnd::GetColumnField(int nColumn) {
  CStockKey* pKey = GetStockKey();
  const std::vector<int>& fields = GetLayoutFields(pKey ? GetColumnLayout(pKey->GetSymbolType()) : 1);
  return nColumn >= 0 && nColumn < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(nColumn)] : 0;
}

UINT CTickTSWnd::GetColumnTitle(int nColumn) {
  CStockKey* pKey = GetStockKey();
  return FieldTitle(GetColumnField(nColumn), pKey ? pKey->GetSymbolType() : 0);
}

int CTickTSWnd::GetListSize(CStockKey* pKey) { return pKey->GetTickCurrentIndex(GetListID()); }

int CTickTSWnd::GetListField(CStockKey* pKey, int nIndex, int nField) {
  return pKey->GetTickField(GetListID(), nIndex, nField);
}

// The side can arrive as a digit character, a letter or a plain number, and '2' is not equal to 2,
// so each form is tested. Anything else gets the neutral colour 27.
int CTickTSWnd::SideColorNumber(int nSide) {
  if (nSide == '2' || nSide == 'B' || nSide == 2) return 28;
  if (nSide == '1' || nSide == 'S' || nSide == 1) return 29;
  return 27;
}

// Turns a stored position into a real first row. With 100 entries and 20 visible the last first
// row is 80: -1 and 85 both give 80, while 30 stays 30. A list shorter than the page gives 0. A
// page of 0 rows counts as 1.
int CTickTSWnd::ClampFirstRow(int nCount, int nVisible, int nFirst) {
  const int last = std::max(0, nCount - std::max(1, nVisible));
  if (nFirst < 0 || nFirst > last) return last;
  return nFirst;
}

BOOL CTickTSWnd::IsExtendedListType(int nType, int nSubType) {
  return nType == 16 && (nSubType == 2 || (nSubType >= 201 && nSubType <= 205) || (nSubType >= 301 && nSubType <= 304));
}

BOOL CTickTSWnd::UsesExtendedList() {
  CStockKey* pKey = GetStockKey();
  return pKey && IsExtendedListType(pKey->GetSymbolType(), pKey->GetSubType());
}

// Does nothing for list 1. The list is updated before the time index is rebuilt, because the index
// reads the list's entry count.
void CTickTSWnd::RefreshOwnList(CStockKey* pKey, BOOL bClearIndex) {
  if (!pKey || GetListID() == kListID) return;
  pKey->UpdateTick(GetListID(), 0, 0);
  if (GetListID() == kExtendedListID) RebuildTimeIndex(bClearIndex);
}

// Keeps the time of one entry in every kTimeIndexStep, which lets FindExtendedEntry narrow its
// search without reading the whole list. Unless cleared, the index is only extended: times already
// stored are not read again, so a list that was reset needs bClear.
void CTickTSWnd::RebuildTimeIndex(BOOL bClear) {
  if (bClear) m_aTimeIndex.clear();
  CStockKey* pKey = GetStockKey();
  if (!pKey || !UsesExtendedList()) return;
  const int count = pKey->GetTickCurrentIndex(kExtendedListID);
  // The next entry to sample follows from the size: n stored times cover entries 0 to (n - 1) *
  // step. The newest entry is left out until another one follows it.
  for (int i = static_cast<int>(m_aTimeIndex.size()) * kTimeIndexStep; i < count - 1; i += kTimeIndexStep)
    m_aTimeIndex.push_back(pKey->GetTickField(kExtendedListID, i, 47));
}

// Translates a place in list 1 into a place in the extended list. Other symbols use the index
// unchanged; -1 means no key or no matching entry.
int CTickTSWnd::MapTickIndex(int nIndex) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return -1;
  if (!UsesExtendedList()) return nIndex;
  // Field 874 counts list-1 trades from 1, since 0 stands for no trade, hence nIndex + 1.
  return FindExtendedEntry(m_aTimeIndex, pKey->GetTickField(kListID, nIndex, 47), nIndex + 1,
                           pKey->GetTickCurrentIndex(kExtendedListID),
                           [pKey](int e, int f) { return pKey->GetTickField(kExtendedListID, e, f); });
}

// Finds the entry with time t whose field 874 equals want, among m entries. Times must not
// decrease along the list, since both the index and the entries are searched by halving. The
// search first finds some entry of time t, then walks among its neighbours of the same time.
// Returns -1 if there is no such entry.
int CTickTSWnd::FindExtendedEntry(const std::vector<int>& timeIndex, int t, int want, int m,
                                  const std::function<int(int, int)>& field) {
  const int blocks = static_cast<int>(timeIndex.size());
  if (blocks == 0) return -1;
  auto timeOf = [&](int e) { return field(e, 47); };
  // Halving over entries lo..hi by time: the last entry probed, -1 for none.
  auto search = [&](int lo, int hi) {
    int last = -1;
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      last = mid;
      const int v = timeOf(mid);
      if (v == t) break;
      if (t < v) hi = mid - 1;
      else lo = mid + 1;
    }
    return last;
  };
  // First try the sampled times alone: an exact hit gives the entry number directly as block *
  // step.
  int start = -1;
  for (int lo = 0, hi = blocks - 1; lo <= hi;) {
    const int mid = lo + (hi - lo) / 2;
    if (timeIndex[mid] == t) {
      start = mid * kTimeIndexStep;
      break;
    }
    if (t < timeIndex[mid]) hi = mid - 1;
    else lo = mid + 1;
  }
  // A time after the last sample can only lie in the entries behind it, up to the end of the list.
  if (start < 0 && t > timeIndex[blocks - 1]) {
    start = search((blocks - 1) * kTimeIndexStep + 1, m - 1);
  } else if (start < 0) {
    // The block starts either side of t.
    int lower = 0, upper = blocks - 1;
    while (upper - lower > 1) {
      const int mid = lower + (upper - lower) / 2;
      if (timeIndex[mid] < t) lower = mid;
      else upper = mid;
    }
    // Both block starts are already known to differ from t, so only the entries strictly between
    // them are probed. The result may be an entry of another time; the walk below then fails on
    // both sides and returns -1.
    start = search(lower * kTimeIndexStep + 1, upper * kTimeIndexStep - 1);
  }
  if (start < 0 || start >= m) return -1;
  // Trades of one time sit together, ordered by their place in list 1, with
  // entries of no list-1 trade (874 is 0) among them. The walk widens one run
  // of walked entries, seenLo..seenHi, outwards from the start: a turn goes
  // on past the run's other end, so an entry of no trade never turns it onto
  // itself. The trade is missing once the run holds trades on both sides of
  // it, or ends on both sides.
  int seenLo = start, seenHi = start - 1, dir = 1;
  // The run starts empty, with seenHi one below seenLo. A start at entry 0 has nothing before it,
  // so that end is marked as reached at once.
  bool below = false, above = false, endLo = start == 0, endHi = false;
  for (int e = start;;) {
    // The list's end or another time closes this side, and the walk goes on from the far side of
    // the run.
    if (e < 0 || e >= m || timeOf(e) != t) {
      (dir > 0 ? endHi : endLo) = true;
      if (endLo && endHi) return -1;
      dir = -dir;
      e = dir > 0 ? seenHi + 1 : seenLo - 1;
      continue;
    }
    seenLo = std::min(seenLo, e);
    seenHi = std::max(seenHi, e);
    // For want 5, meeting 3 keeps the walk going upwards, a following 0 is stepped over and 5 is
    // returned. Meeting 7 first turns it downwards instead.
    const int seq = field(e, 874);
    if (seq == want) return e;
    if (seq != 0) {
      (seq > want ? above : below) = true;
      if (above && below) return -1;
      const int towards = seq > want ? -1 : 1;
      if (towards != dir) {
        // The trade would have to lie on a side where this time has already ended, so it isn't
        // there.
        if (towards > 0 ? endHi : endLo) return -1;
        dir = towards;
        e = dir > 0 ? seenHi + 1 : seenLo - 1;
        continue;
      }
    }
    e += dir;
  }
}

// Scrolls so that the given list-1 trade is the first visible row, or as near to it as the end of
// the list allows.
void CTickTSWnd::SetCursorTickIndex(int nIndex) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !m_hWnd) return;
  CClientDC dc(this);
  const int count = GetListCount(pKey), visible = GetVisibleRows(&dc);
  if (visible <= 0 || count <= visible) return;  // no scroll range
  const int mapped = MapTickIndex(nIndex);
  const int last = ClampFirstRow(count, visible, -1);
  // An index with no entry in the shown list moves the view to row 0.
  const int pos = mapped >= 0 && mapped < count ? std::min(mapped, last) : 0;
  if (pos == ClampFirstRow(count, visible, m_nFirst)) return;
  // Landing on the last page stores -1 rather than the number, so new trades keep scrolling into
  // view.
  m_nFirst = pos >= last ? -1 : pos;
  Invalidate(FALSE);
  UpdateWindow();
}

// Starts the new symbol at its newest rows with fresh column widths. The own list and its time
// index are refreshed before the base class is called, so it doesn't meet the old symbol's index.
void CTickTSWnd::OnSymbolChange() {
  m_nFirst = -1;
  if (CStockKey* pKey = GetStockKey()) m_nRefPrice = pKey->GetField(6);
  ResetColumnWidths();
  // The pane keeps list 1 up to date; another list is this window's to read.
  RefreshOwnList(GetStockKey(), TRUE);
  if (GetListID() != kExtendedListID) m_aTimeIndex.clear();
  CTickChildWnd::OnSymbolChange();
}

// The list is refreshed before the repaint decision, so a repaint draws the new entries. Kinds 1
// and 2 also discard the time index.
void CTickTSWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return RepaintForData();
  // Another symbol's news is not this list's, whatever its kind.
  if (!bMatched) return;
  // The cache reads a list other than 1 when asked: at every notice of the symbol (anew at a reset).
  RefreshOwnList(pKey, nKind == 1 || nKind == 2);
  if (NoticeChangesList(nKind, pRecord)) RepaintForData();
}

// Tells whether the limit or reference prices moved, which matters because price colours depend on
// them. An invalid reference leaves the last good one in place.
BOOL CTickTSWnd::NoteQuotePrices(CStockKey* pKey) {
  BOOL moved = NoteLimitPrices(pKey);
  const int ref = pKey->GetField(6);
  if (CTradeUtil::IsValidFieldValue(ref, pKey->GetSymbolType(), pKey->GetSubType()) && ref != m_nRefPrice) {
    m_nRefPrice = ref;
    moved = TRUE;
  }
  return moved;
}

// Decides whether a notice makes a repaint necessary, and also takes over new reference and limit
// prices on the way. Without a key it answers TRUE; an unknown kind answers FALSE.
BOOL CTickTSWnd::NoticeChangesList(int nKind, const void* pRecord) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return TRUE;
  // Trades of the list shown, of list 52, or a record naming no list at all.
  auto ticksNew = [&] {
    return tickrecord::ListCount(pRecord) == 0 || tickrecord::NamesList(pRecord, kExtendedListID) ||
           tickrecord::NamesList(pRecord, GetListID());
  };
  switch (nKind) {
    case 1:
    case 2:
      m_nRefPrice = pKey->GetField(6);
      return TRUE;
    case 3:  // every quote change: a change naming no list, so its trades count as new
      if (!tickrecord::IsFor(pKey, pRecord, FALSE)) return FALSE;
      NoteQuotePrices(pKey);
      return TRUE;
    case 4: {
      if (!tickrecord::IsFor(pKey, pRecord, FALSE)) return FALSE;
      // Called in its own statement, because inside the || below it would be skipped whenever new
      // ticks already made the result true.
      const BOOL moved = NoteQuotePrices(pKey);  // new limits recolour rows already shown
      return ticksNew() || moved;
    }
    case 5:
      return tickrecord::IsFor(pKey, pRecord, FALSE) && ticksNew();
    case 6: {
      if (!tickrecord::IsFor(pKey, pRecord, FALSE)) return FALSE;
      const int list = tickrecord::SingleList(pRecord);
      return list == kExtendedListID || list == GetListID();
    }
    default:
      return FALSE;
  }
}

// A window with its own list reads it again each time it is shown, through OnSymbolChange, and
// gives it up when hidden. This also puts the view back at the newest rows.
void CTickTSWnd::OnShowChild(BOOL bShown) {
  ResetColumnWidths();
  if (GetListID() == kListID) {
    CTickChildWnd::OnShowChild(bShown);
  } else if (bShown) {
    OnSymbolChange();
  } else if (CStockKey* pKey = GetStockKey()) {
    // Nobody else reads this list of the key: the cache may drop it.
    pKey->RemoveTickID(GetListID());
  }
}

int CTickTSWnd::GetVisibleRows(CDC* pDC) {
  if (!m_hWnd) return 0;
  CRect rc;
  GetClientRect(&rc);
  const int rowH = GetLineHeight(pDC);
  return rowH > 0 ? std::max(0, GetRowsArea(rc, rowH).Height() / rowH) : 0;
}

// Moves by nDelta rows. The move starts from the resolved first row, since m_nFirst may be -1.
// With 100 entries and 20 visible, -3 from the end stores 77, and +3 from there reaches 80 and
// stores -1 again.
void CTickTSWnd::ScrollRows(int nDelta) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !m_hWnd) return;
  CClientDC dc(this);
  const int count = GetListCount(pKey), visible = GetVisibleRows(&dc);
  const int first = ClampFirstRow(count, visible, m_nFirst);
  const int last = ClampFirstRow(count, visible, -1);
  const int next = std::clamp(first + nDelta, 0, last);
  m_nFirst = next >= last ? -1 : next;
  Invalidate(FALSE);
}

// Runs the whole content pass: background, title line, then either a notice in place of the list
// or the rows.
void CTickTSWnd::DrawContent(CDC* pDC, const CRect& rc) {
  FillBackground(pDC, rc, SchemeColor(20));
  // Emptied first, so that a pass which leaves early records no drawn rows; InvalidateForData then
  // repaints everything.
  m_rcDrawnRows.SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int rowH = GetLineHeight(pDC);
  if (rowH <= 2) return;
  m_nRowHeight = rowH;
  // The bar's width is taken before DrawRows syncs it. InvalidateForData compares its visibility
  // before and after a pass for that reason.
  const int barW = m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE) ? 16 : 0;
  const int columns = GetColumnCount();
  pDC->SetBkMode(TRANSPARENT);
  CRect list(rc);
  list.top += DrawTitleLine(pDC, rc, pKey);
  if (DrawListNotice(pDC, list, pKey)) return;
  DrawRows(pDC, list, pKey, columns, barW, rowH);
}

// One line and the gap are reserved for the header, and a row cut off at the bottom isn't counted:
// a height of 210 with 20-pixel lines and no gap gives 9 rows. rowH must be above 0.
void CTickTSWnd::GetRowsInView(const CRect& rc, CStockKey* pKey, int rowH, int& nFirst, int& nVisible) {
  const int rowsTop = rc.top + rowH + GetRowsGap(rowH);
  nVisible = std::max(0, (rc.bottom - rowsTop) / rowH);
  nFirst = ClampFirstRow(GetListCount(pKey), nVisible, m_nFirst);
}

// The order matters: the list area is stored before the widths are measured, the widths are needed
// to lay out the columns, and the resulting spans are what the header and DrawRowCells draw into.
void CTickTSWnd::DrawRows(CDC* pDC, const CRect& rc, CStockKey* pKey, int columns, int barW, int rowH) {
  int first = 0, visible = 0;
  GetRowsInView(rc, pKey, rowH, first, visible);
  const int count = GetListCount(pKey);
  const int gap = GetRowsGap(rowH), rowsTop = rc.top + rowH + gap;
  SyncScrollBar(CRect(rc.left, gap > 0 ? rowsTop : rc.top, rc.right, rc.bottom), count, visible, first);
  m_rcListArea = rc;
  // Parts painted before a column grew sit in the old places: paint them all again.
  if (RecalcColumnWidths(pDC, TRUE, TRUE) && !m_bNotingOnly) Invalidate(FALSE);
  {
    CDCFontGuard digits(pDC, GetRoleFont(1, FALSE));
    m_nMarkerSlot = GetMarkerSlot(pDC);
  }
  std::vector<int> lefts;
  LayoutColumns(m_aColWidths, rc.left, rc.Width() - barW, lefts);
  const int right = rc.right - barW;
  m_aColSpans.clear();
  for (int c = 0; c < columns && c < static_cast<int>(lefts.size()); c++) {
    // Cells beyond the list's right edge are left out, the last one clipped there.
    if (lefts[c] >= right) break;
    m_aColSpans.emplace_back(lefts[c], std::min(right, lefts[c] + m_aColWidths[c]));
  }
  if (HeaderFits(rc, rowH)) {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    pDC->SetTextColor(SchemeColor(91));
    for (size_t c = 0; c < m_aColSpans.size(); c++) {
      CRect head(m_aColSpans[c].first, rc.top, m_aColSpans[c].second, rc.top + rowH);
      if (GetColumnField(static_cast<int>(c)) == 48) head.right -= m_nMarkerSlot;  // the title stops short of the marker
      if (!IsPartDrawn(head)) continue;
      CString title = LoadText(GetColumnTitle(static_cast<int>(c)));
      FitCellText(pDC, title, head.Width(), FALSE);
      pDC->DrawText(title, head, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
  }
  // Kept with the drawn rectangle, so that the next data repaint can tell how many rows the view
  // has moved.
  m_nDrawnFirst = first;
  m_rcDrawnRows.SetRect(rc.left, rowsTop, right, rowsTop + visible * rowH);
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  // A trade without a valid time of day takes no row: the next one takes its place.
  for (int i = first, r = 0; r < visible && i < count; i++) {
    if (!CTradeUtil::IsValidTimeOfDay(GetListField(pKey, i, 47))) continue;
    DrawRowCells(pDC, pKey, i, rowsTop + rowH * r, rowH);
    r++;
  }
}

// Shares the free width among the gaps, between 10 and 70 pixels each. Three columns of 60 in 300
// pixels get gaps of 60 and start at 0, 120 and 240. In 400 pixels the gaps stop at 70 and the 80
// left over centre the table, starting at 40. In 190 the gaps stay at 10 and the last column runs
// past the edge.
int CTickTSWnd::LayoutColumns(const std::vector<int>& widths, int nLeft, int nWidth, std::vector<int>& lefts) {
  const int n = static_cast<int>(widths.size());
  int sum = 0;
  for (int w : widths) sum += w;
  const int gap = n > 1 ? std::clamp((nWidth - sum) / (n - 1), 10, 70) : 0;
  const int spare = nWidth - sum - gap * std::max(0, n - 1);
  int x = nLeft + std::max(0, spare) / 2;  // the table centred
  lefts.clear();
  for (int w : widths) {
    lefts.push_back(x);
    x += w + gap;
  }
  return gap;
}

// Raises the current widths to what header and data need and tells whether any grew. Current {40,
// 50} with header {45, 30} and data {38, 60} becomes {45, 60}.
BOOL CTickTSWnd::MergeColumnWidths(std::vector<int>& cur, const std::vector<int>& head, const std::vector<int>& data,
                                   BOOL bHeader, BOOL bData) {
  const size_t n = std::max(head.size(), data.size());
  if (cur.size() < n) cur.resize(n, 0);
  BOOL headCounts = FALSE, dataCounts = FALSE;
  for (size_t c = 0; c < n; c++) {
    if (bHeader && c < head.size() && cur[c] < head[c]) headCounts = TRUE;
    if (bData && c < data.size() && cur[c] != data[c]) dataCounts = TRUE;
  }
  BOOL changed = FALSE;
  for (size_t c = 0; c < n; c++) {
    int w = cur[c];
    if (headCounts && c < head.size()) w = std::max(w, head[c]);
    // A narrower visible page keeps the wider columns: widths only grow until a reset.
    if (dataCounts && c < data.size()) w = std::max(w, data[c]);
    if (w != cur[c]) changed = TRUE;
    cur[c] = w;
  }
  return changed;
}

// Measures titles and the cells in view, each in the font it is drawn with, and merges the results
// into m_aColWidths. TRUE means a column changed, so the caller has to paint the old places again.
BOOL CTickTSWnd::RecalcColumnWidths(CDC* pDC, BOOL bHeader, BOOL bData) {
  CStockKey* pKey = GetStockKey();
  if (!pDC || !pKey || !m_hWnd) return FALSE;
  const int columns = GetColumnCount();
  // A different number of columns means another layout, so the old widths are dropped rather than
  // carried over to other fields.
  if (static_cast<int>(m_aColWidths.size()) != columns) m_aColWidths.assign(static_cast<size_t>(columns), 0);
  std::vector<int> head, data;
  if (bHeader) {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    for (int c = 0; c < columns; c++) head.push_back(pDC->GetTextExtent(LoadText(GetColumnTitle(c))).cx);
  }
  if (bData) {
    data.assign(static_cast<size_t>(columns), 0);
    // Before the first draw there is no list area yet, so the client area stands in for it.
    CRect rc(m_rcListArea);
    if (rc.IsRectEmpty()) GetClientRect(&rc);
    const int rowH = GetLineHeight(pDC);
    int first = 0, visible = 0;
    if (rowH > 0) GetRowsInView(rc, pKey, rowH, first, visible);
    std::vector<int> rows;
    for (int i = first, last = std::min(GetListCount(pKey), first + visible) - 1; i <= last; i++) rows.push_back(i);
    if (const int extra = GetExtraMeasuredIndex(pKey); extra >= 0 && (rows.empty() || extra > rows.back()))
      rows.push_back(extra);
    const CString cjk(" 國");
    // Emerging stocks' volumes are measured as the cache writes them.
    const BOOL ownVolumes = pKey->GetSymbolType() == 12;
    for (int c = 0; c < columns; c++) {
      const int field = GetColumnField(c);
      CDCFontGuard guard(pDC, GetRoleFont(field == 99 ? 0 : 1, FALSE));
      for (int i : rows) {
        CString text;
        if (ownVolumes && (field == 51 || field == 52))
          GetTickFieldString(pKey, i, field, text, 0);
        else
          text = CellText(pKey, i, field);
        if (field == 48 && UsesExtendedList()) text += cjk;
        data[static_cast<size_t>(c)] = std::max(data[static_cast<size_t>(c)], static_cast<int>(pDC->GetTextExtent(text).cx));
      }
    }
  }
  return MergeColumnWidths(m_aColWidths, head, data, bHeader, bData);
}

// Gives the text for both measuring and drawing, so widths match what is shown. Times, texts and
// prices are handled before the general "--" test because they have their own form for a missing
// value.
CString CTickTSWnd::CellText(CStockKey* pKey, int i, int field) {
  const int value = GetListField(pKey, i, field);
  CString text;
  int colour = 27, back = 20;
  if (FormatCell(pKey, field, value, text, colour, back)) return text;
  if (field == 47) return TimeText(value);
  if (field == 99) {
    GetTickFieldString(pKey, i, 99, text, 0);  // a text of the tick
    return text;
  }
  if (field == 48 || field == 49 || field == 50) {
    GetPriceCellLook(pKey, i, field, value, text, colour, back);
    return text;
  }
  if (value == kStockNoValue) return "--";
  if (field == 51 || field == 52) return FormatVolumeText(pKey, i, field, value);
  pKey->GetPriceString(value, text);
  return text;
}

int CTickTSWnd::GetTickFieldString(CStockKey* pKey, int nIndex, int nField, CString& strText, int nFormat) {
  strText.Empty();
  return pKey ? pKey->GetTickFieldString(GetListID(), nIndex, nField, strText, nFormat) : 0;
}

int CTickTSWnd::PriceFormat(int nField, int nSubType, const CString& strMarker) {
  return nField == 48 && nSubType == 2 && strMarker == "P" ? 3 : 0;
}

// The marker is read only for field 48 of subtype 2, the one case in which PriceFormat looks at
// it.
int CTickTSWnd::GetPriceFormat(int nField, CStockKey* pKey, int nIndex) {
  if (!pKey || nField != 48 || pKey->GetSubType() != 2) return 0;
  return PriceFormat(nField, pKey->GetSubType(), GetTickMarker(pKey, nIndex));
}

// Returns the text number of a word shown instead of a price, or 0 when the price itself is to be
// shown. The market-price value counts only outside field 48. A field 48 of 0 is treated as no
// price.
int CTickTSWnd::PriceCellWord(CStockKey* pKey, int nField, int nValue) {
  if (nField != 48 && nValue == kMarketPrice) return 63594;
  const BOOL none = nField == 48 || !ChecksPriceValues()
                       ? nValue == 0 || nValue == kStockNoValue
                       : !CTradeUtil::IsValidFieldValue(nValue, pKey->GetSymbolType(), pKey->GetSubType());
  return none ? 39128 : 0;
}

// Works without making any text, so DrawRowCells can note a cell's look cheaply. A word in place
// of a price stays plain 27 on 20; colours 347 and 348 bring their own background.
void CTickTSWnd::GetPriceCellColours(CStockKey* pKey, int nField, int nValue, int& nColour, int& nBack) {
  nBack = 20;
  if (PriceCellWord(pKey, nField, nValue)) {
    nColour = 27;
    return;
  }
  // The limits come before the reference: a limit price keeps its box above or below it.
  nColour = GetPriceColorNumber(pKey, nValue);
  if (nColour == 347) nBack = 31;
  if (nColour == 348) nBack = 33;
}

void CTickTSWnd::GetPriceCellLook(CStockKey* pKey, int nIndex, int nField, int nValue, CString& strText,
                                  int& nColour, int& nBack) {
  GetPriceCellColours(pKey, nField, nValue, nColour, nBack);
  if (const int word = PriceCellWord(pKey, nField, nValue)) {
    strText = LoadText(static_cast<UINT>(word));
    return;
  }
  GetTickFieldString(pKey, nIndex, nField, strText, nField == 48 ? GetPriceFormat(nField, pKey, nIndex) : 0);
  if (strText.IsEmpty()) pKey->GetPriceString(nValue, strText);
}

// TRUE means the text can be drawn, if need be cut with an ellipsis: one character and the dots
// must still fit. Otherwise the text is replaced and FALSE returned.
BOOL CTickTSWnd::FitCellText(CDC* pDC, CString& strText, int nWidth, BOOL bDigitCell) {
  if (pDC->GetTextExtent(strText).cx <= nWidth) return TRUE;
  if (pDC->GetTextExtent(CString(bDigitCell ? "9..." : "國...")).cx <= nWidth) return TRUE;
  strText = LoadText(39123);
  return FALSE;
}

int CTickTSWnd::VolumeColorNumber(CStockKey* pKey, int nIndex) {
  switch (pKey->GetSymbolType()) {
    case 2: case 3: case 4: case 11: case 15: case 17: {
      // The index-like types have no side: the price against the trade before (the first against itself).
      const int now = GetListField(pKey, nIndex, 48), before = GetListField(pKey, std::max(nIndex - 1, 0), 48);
      return now > before ? 28 : now < before ? 29 : 27;
    }
    default:
      return SideColorNumber(GetListField(pKey, nIndex, 53));
  }
}

CString CTickTSWnd::GetTickMarker(CStockKey* pKey, int nIndex) {
  CString text;
  if (pKey && GetListField(pKey, nIndex, 197) != kStockNoValue) pKey->GetTickFieldString(GetListID(), nIndex, 197, text);
  return text;
}

// Only a field 51 of subtype 2 can depend on the marker, so the tick's text isn't fetched for
// other cells.
int CTickTSWnd::GetVolumeUnit(int nField, CStockKey* pKey, int nIndex) {
  if (!pKey) return 1;
  const BOOL marked = nField == 51 && pKey->GetSubType() == 2;
  return VolumeUnit(nField, pKey->GetSubType(), marked ? GetTickMarker(pKey, nIndex) : CString(), pKey->GetField(128));
}

// With a quote unit of 1000, field 51 of subtype 2 marked "M" counts in units of 1, while field 52
// of the same tick still uses 1000.
int CTickTSWnd::VolumeUnit(int nField, int nSubType, const CString& strMarker, int nQuoteUnit) {
  if (nField == 51 && nSubType == 2 && (strMarker == "D" || strMarker == "M" || strMarker == "P")) return 1;
  // A quote without a unit counts single units rather than scaling by "no value".
  return nQuoteUnit == kStockNoValue || nQuoteUnit == 0 ? 1 : nQuoteUnit;
}

CString CTickTSWnd::FormatVolumeText(CStockKey* pKey, int nIndex, int nField, int nValue) {
  CString id, text;
  pKey->GetID(id);
  FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &text, nValue, nField, pKey->GetField(13),
                   GetVolumeUnit(nField, pKey, nIndex), nullptr, FALSE);
  return text.IsEmpty() ? FormatVolume(nValue) : text;
}

// Half a space and one wide character. RecalcColumnWidths adds a whole space and that character to
// field 48, so the column has room for the slot. Measured in the font selected in pDC, which
// DrawRows sets to the digit font first.
int CTickTSWnd::GetMarkerSlot(CDC* pDC) {
  if (!pDC || !UsesExtendedList()) return 0;
  return pDC->GetTextExtent(" ").cx / 2 + pDC->GetTextExtent("國").cx;
}

// Draws one row into the spans set by DrawRows. Colours are settled before the text because they
// belong to the noted look, while the text is needed only for cells really drawn.
void CTickTSWnd::DrawRowCells(CDC* pDC, CStockKey* pKey, int i, int top, int rowH) {
  constexpr UINT kAlign = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  for (size_t c = 0; c < m_aColSpans.size(); c++) {
    const int field = GetColumnField(static_cast<int>(c));
    const int value = GetListField(pKey, i, field);
    CString text;
    int colour = 27, back = 20;
    // The list's own cells are their field's value in its colour: the text is made only when drawn.
    const BOOL own = FormatCell(pKey, field, value, text, colour, back);
    const BOOL price = !own && (field == 48 || field == 49 || field == 50);
    // Times, texts and second volumes are plain 27.
    if (price)
      GetPriceCellColours(pKey, field, value, colour, back);
    else if (!own && field == 51 && value != kStockNoValue)
      colour = VolumeColorNumber(pKey, i);
    CRect cell(m_aColSpans[c].first, top, m_aColSpans[c].second, top + rowH);
    // Noted even for cells that aren't drawn in this pass, so the record covers the whole view and
    // can be compared later.
    NotePart(cell, own ? LookOf(text, colour, back) : LookOf(field, value, colour, back));
    if (!IsPartDrawn(cell)) continue;
    if (!own) text = CellText(pKey, i, field);
    // DrawContent has already filled the area with colour 20, so only another background needs
    // painting.
    if (back != 20) pDC->FillSolidRect(cell, SchemeColor(back));
    pDC->SetTextColor(SchemeColor(colour));
    // A text field is drawn in the text font.
    CDCFontGuard font(pDC, field == 99 ? GetRoleFont(0, FALSE) : nullptr);
    // A trade price is followed by its marker, right-aligned in the slot left for it.
    const BOOL marked = field == 48 && price && !PriceCellWord(pKey, field, value);
    const CString marker = marked ? GetTickMarker(pKey, i) : CString();
    // Price and marker are tested for width together, though drawn apart in two colours, so
    // neither is shown without room for both.
    CString full = marker.IsEmpty() ? text : text + " " + marker;
    if (!FitCellText(pDC, full, cell.Width(), field != 99)) {
      pDC->DrawText(full, cell, kAlign | DT_END_ELLIPSIS);  // too narrow even for an ellipsis
      continue;
    }
    const int slot = marked ? m_nMarkerSlot : 0;
    CRect shown(cell);
    shown.right -= slot;
    pDC->DrawText(text, shown, kAlign | DT_END_ELLIPSIS);
    if (slot > 0 && !marker.IsEmpty()) {
      pDC->SetTextColor(SchemeColor(21));
      pDC->DrawText(marker, CRect(shown.right, cell.top, cell.right, cell.bottom), kAlign);
    }
  }
}

void CTickTSWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickTSWnd::OnFontChange() {
  ResetColumnWidths();
  CTickChildWnd::OnFontChange();
}

void CTickTSWnd::OnReload() {
  ResetColumnWidths();
  CTickChildWnd::OnReload();
}

// Repaints as little as possible after new data. The old geometry is saved first because NoteParts
// runs a pass that updates it; any difference in bar, rows or widths means a full repaint.
void CTickTSWnd::InvalidateForData() {
  // The derived lists draw more than the rows they note.
  if (!m_hWnd || GetRuntimeClass() != RUNTIME_CLASS(CTickTSWnd)) return InvalidateIfAlive();
  const int first = m_nDrawnFirst, rowH = m_nRowHeight;
  const CRect rows = m_rcDrawnRows;
  const BOOL bar = (m_wndScrollBar.GetStyle() & WS_VISIBLE) != 0;
  const std::vector<int> widths = m_aColWidths;
  std::vector<CTickDrawnPart> parts = NoteParts();
  // A bar that came or went, or a column that grew, moves the columns.
  if (bar != ((m_wndScrollBar.GetStyle() & WS_VISIBLE) != 0) || rows.IsRectEmpty() || rows != m_rcDrawnRows ||
      rowH != m_nRowHeight || widths != m_aColWidths) {
    Invalidate(FALSE);
    m_aShown = std::move(parts);
    return;
  }
  // Following the end, the rows shown move up: their pixels are moved, and
  // only the rows that came are drawn.
  const int shift = (m_nDrawnFirst - first) * rowH;
  if (shift > 0 && shift < rows.Height()) {
    ::ScrollWindowEx(m_hWnd, 0, -shift, &rows, &rows, nullptr, nullptr, SW_INVALIDATE);
    // The record of shown parts has to follow the moved pixels, or the comparison below would find
    // every row changed. From first row 80 to 82 with 20-pixel rows, parts move up by 40 and those
    // pushed above the rows are dropped.
    std::vector<CTickDrawnPart> moved;
    for (CTickDrawnPart p : m_aShown) {
      const BOOL inRows = p.rc.top >= rows.top && p.rc.bottom <= rows.bottom;
      if (inRows) ::OffsetRect(&p.rc, 0, -shift);
      if (!inRows || p.rc.top >= rows.top) moved.push_back(std::move(p));
    }
    m_aShown = std::move(moved);
  }
  InvalidateChangedParts(std::move(parts));
}

void CTickTSWnd::DrawTo(CDC* pDC, int nScale) {
  DrawContentTo(pDC);
  // A bar the list shows prints at its place, 16 pixels wide.
  if (!pDC || !m_wndScrollBar.GetSafeHwnd() || !(m_wndScrollBar.GetStyle() & WS_VISIBLE)) return;
  CRect bar;
  m_wndScrollBar.GetWindowRect(&bar);
  ScreenToClient(&bar);
  const int scale = std::max(1, nScale), left = std::max<int>(bar.left, bar.right - 16);
  // The viewport origin is in device units, so the bar's client position is multiplied by the
  // scale. The old origin is put back afterwards for the caller.
  const CPoint old = pDC->OffsetViewportOrg(scale * left, scale * bar.top);
  m_wndScrollBar.Printing(pDC, CRect(0, 0, bar.right - left, bar.Height()));
  pDC->SetViewportOrg(old);
}

BOOL CTickTSWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  ScrollRows(zDelta > 0 ? -3 : 3);
  return TRUE;
}

// Gives the row change for a key, or 0 for keys the list doesn't use.
int CTickTSWnd::KeyScrollRows(UINT nChar, int nPage) {
  switch (nChar) {
    case VK_UP: return -1;
    case VK_DOWN: return 1;
    case VK_PRIOR: return -nPage;
    case VK_NEXT: return nPage;
    // Far beyond a list's length but still small enough to add to a row number without overflow;
    // ScrollRows clamps the result to the first or last page.
    case VK_HOME: return -(1 << 30);
    case VK_END: return 1 << 30;
    default: return 0;
  }
}

// A page click moves one row less than a page, so one row stays in view as a guide, but at least
// one row.
int CTickTSWnd::BarScrollRows(UINT nSBCode, UINT nPos, int nFirst, int nPage) {
  const int step = nPage - 1 > 0 ? nPage - 1 : 1;
  switch (nSBCode) {
    case SB_LINEUP: return -1;
    case SB_LINEDOWN: return 1;
    case SB_PAGEUP: return -step;
    case SB_PAGEDOWN: return step;
    case SB_THUMBPOSITION:
    // The thumb reports an absolute row, turned into a change here: position 50 with first row 80
    // gives -30.
    case SB_THUMBTRACK: return static_cast<int>(nPos) - nFirst;
    default: return 0;
  }
}

void CTickTSWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CClientDC dc(this);
  if (const int rows = KeyScrollRows(nChar, std::max(1, GetVisibleRows(&dc))))
    ScrollRows(rows);
  else
    CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// The bar is created hidden and empty; SyncScrollBar places and shows it once the list needs it.
// Returning -1 makes the window's creation fail.
int CTickTSWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  if (!m_wndScrollBar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID, style)) return -1;
  return 0;
}

// Hides the bar when all entries fit or the main frame is in display mode 2; otherwise sets its
// range, place and visibility, touching only what differs.
void CTickTSWnd::SyncScrollBar(const CRect& rc, int nCount, int nVisible, int nFirst) {
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  if (nVisible <= 0 || nCount <= nVisible || IsMainFrameDisplayMode2(this)) {
    if (m_wndScrollBar.GetStyle() & WS_VISIBLE) m_wndScrollBar.ShowWindow(SW_HIDE);
    return;
  }
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // With the page set to the visible rows, the highest position Windows allows is nMax - nPage +
  // 1. For 100 entries and 20 rows that is 80, the same last row as ClampFirstRow gives.
  si.nMax = nCount - 1;
  si.nPage = static_cast<UINT>(nVisible);
  si.nPos = nFirst;
  // A pass that changes nothing leaves the bar as drawn.
  SCROLLINFO was{};
  was.cbSize = sizeof was;
  was.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (!m_wndScrollBar.GetScrollInfo(&was, was.fMask) || was.nMin != si.nMin || was.nMax != si.nMax ||
      was.nPage != si.nPage || was.nPos != si.nPos)
    m_wndScrollBar.SetScrollInfo(&si, TRUE);
  CRect bar(rc.right - 16, rc.top, rc.right, rc.bottom);
  CRect now;
  m_wndScrollBar.GetWindowRect(&now);
  ScreenToClient(&now);
  if (now != bar) m_wndScrollBar.MoveWindow(bar);
  if (!(m_wndScrollBar.GetStyle() & WS_VISIBLE)) m_wndScrollBar.ShowWindow(SW_SHOWNA);
}

void CTickTSWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  CClientDC dc(this);
  const int page = std::max(1, GetVisibleRows(&dc));
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  // The thumb codes need the real first row, which m_nFirst doesn't hold while it is -1.
  const int first = ClampFirstRow(GetListCount(pKey), page, m_nFirst);
  if (const int rows = BarScrollRows(nSBCode, nPos, first, page)) ScrollRows(rows);
}
