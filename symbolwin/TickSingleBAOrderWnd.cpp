/*
 * Lists the entries of one tick list as time, price and volume rows under a single caption. A row
 * is an entry number, not a copy of the data: entry i of kList is held as -1 - i and its fields
 * are read from the stock key on demand. Tick notices request data, then rebuild or extend the
 * rows and number the repeated times, and after that update the scroll bar, the widths and the
 * picture, which depend on the rows. Scrolling requests the entries in view that still lack a
 * price.
 */
#include "TickSingleBAOrderWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "ModeData.h"
#include "TickModeData.h"
#include "TickRecord.h"

IMPLEMENT_DYNCREATE(CTickSingleBAOrderWnd, ZEVBaseWnd)

namespace {
constexpr int kCaption = 62630;
}  // namespace

CTickSingleBAOrderWnd::CTickSingleBAOrderWnd() {
  // Time, price and volume in every set; only set 0 is used.
  for (int set = 0; set < 5; set++) {
    // Set 4 counts five columns; clearing first leaves field 0 in those after the third.
    std::fill(std::begin(m_aColumnSets[set]), std::end(m_aColumnSets[set]), 0);
    m_aColumnSets[set][0] = 47;
    m_aColumnSets[set][1] = 48;
    m_aColumnSets[set][2] = 51;
    m_aColumnCounts[set] = set == 4 ? 5 : 3;
  }
}

CTickSingleBAOrderWnd::~CTickSingleBAOrderWnd() { m_runNumbers.clear(); }

BOOL CTickSingleBAOrderWnd::IsAvailable() {
  CStockKey* pKey = GetStockKey();
  // No symbol counts as available. With one, it takes exchange 8 or 9 and the login flag of that
  // same exchange.
  if (!pKey) return TRUE;
  const int exchange = pKey->GetExchID();
  return (exchange == 8 || exchange == 9) && IsLoginInfoFlagSet(exchange);
}

// ---- the rows

int CTickSingleBAOrderWnd::GetTickField(int nEntry, int nField) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  // The sign picks the list: -1 is entry 0 of kList and -4 is entry 3, while 0 and up index list
  // 1. GetTickFieldString and SortedEntries rely on the same coding, so all three must change
  // together.
  return nEntry < 0 ? pKey->GetTickField(kList, -nEntry - 1, nField) : pKey->GetTickField(1, nEntry, nField);
}

int CTickSingleBAOrderWnd::GetTickFieldString(int nEntry, int nField, CString& strText, int nFlag) {
  strText.Empty();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  return nEntry < 0 ? pKey->GetTickFieldString(kList, -nEntry - 1, nField, strText, nFlag)
                    : pKey->GetTickFieldString(1, nEntry, nField, strText, nFlag);
}

BOOL CTickSingleBAOrderWnd::IsTickUpdated(int nList) {
  CStockKey* pKey = GetStockKey();
  return pKey && pKey->IsTickUpdated(nList);
}

// Callers pass their condition as bRequest and read the result as whether a request went out.
BOOL CTickSingleBAOrderWnd::RequestTicks(CStockKey* pKey, BOOL bRequest) {
  if (!bRequest || !pKey) return FALSE;
  pKey->UpdateTick(kList, 0, 0);
  return TRUE;
}

// Orders the entries from nFrom up to, but not including, nTo by field 198. The pair also carries
// the index, so equal keys keep entry order: keys 5, 3, 5 for entries 0, 1, 2 give rows -2, -1,
// -3.
std::vector<int> CTickSingleBAOrderWnd::SortedEntries(int nFrom, int nTo) {
  std::vector<std::pair<int, int>> keyed;
  for (int i = nFrom; i < nTo; i++) keyed.emplace_back(GetTickField(-1 - i, 198), i);
  std::stable_sort(keyed.begin(), keyed.end());
  std::vector<int> rows;
  rows.reserve(keyed.size());
  for (const auto& [key, i] : keyed) rows.push_back(-1 - i);
  return rows;
}

void CTickSingleBAOrderWnd::SetRows(std::vector<int> rows) {
  // Copied before the move below, which takes the contents of rows.
  m_arMerged = rows;
  m_arShown = std::move(rows);
  BuildRowNumbers();
}

void CTickSingleBAOrderWnd::MergeExPriceTicks(BOOL) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !m_bShown) return;
  // Rebuilds all rows from what the key holds; a negative index gives an empty list.
  SetRows(SortedEntries(0, std::max(0, pKey->GetTickCurrentIndex(kList))));
}

// Numbers the rows that repeat the time above them, from 2 up. Times 09:00, 09:00, "--", 09:00,
// 09:01 give no number, 2, none, 3, none. An empty time gets no number and ends the run before it.
void CTickSingleBAOrderWnd::BuildRowNumbers() {
  m_runNumbers.clear();
  m_runNumbers.reserve(m_arShown.size());
  CString previous;
  int run = 0;
  for (int entry : m_arShown) {
    CString text;
    GetTickFieldString(entry, 47, text);
    if (text == "--") continue;  // neither starts nor ends a run
    if (text != previous) {
      previous = text;
      run = 0;
    } else if (!text.IsEmpty()) {
      run = run == 0 ? 2 : run + 1;
      m_runNumbers[entry] = run;
    }
  }
}

int CTickSingleBAOrderWnd::AppendEntries(const void* pRecord) {
  const auto* rec = static_cast<const unsigned char*>(pRecord);
  int32_t start = 0, count = 0;
  std::memcpy(&start, rec + 24, sizeof start);
  std::memcpy(&count, rec + 28, sizeof count);
  if (count == -1) count = 1;
  if (count < 0) return 0;
  CStockKey* pKey = GetStockKey();
  const int rows = static_cast<int>(m_arShown.size());
  // Up to the record's last entry, as far as the key holds them.
  const int end = std::min(start + count, pKey ? pKey->GetTickCurrentIndex(kList) : 0);
  if (m_bShown && end > rows) {
    std::vector<int> all = m_arShown, added = SortedEntries(rows, end);
    all.insert(all.end(), added.begin(), added.end());
    m_arMerged = all;
    m_arShown = std::move(all);
  }
  // The whole list is renumbered because a run can continue from the old rows into the added ones.
  BuildRowNumbers();
  return 1;
}

// ---- the pane's calls

void CTickSingleBAOrderWnd::OnShowChild(BOOL bShown) {
  if (bShown) {
    // While this is FALSE MergeExPriceTicks does nothing, so a merge reached through
    // OnSymbolChange waits for the one below.
    m_bShown = FALSE;
    OnSymbolChange();
  }
  m_bShown = TRUE;
  CTickChildWnd::OnShowChild(bShown);
  // The rows waited for the window to show: built now, not at the next notice.
  if (bShown) {
    MergeExPriceTicks(TRUE);
    UpdateScrollBar(1);
    if (m_hWnd) {
      CClientDC dc(this);
      UpdateColumnWidths(&dc, TRUE);
      Invalidate(FALSE);
    }
  }
}

void CTickSingleBAOrderWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  if (!bMatched || !m_hWnd) return;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return RepaintForData();
  CClientDC dc(this);
  switch (nKind) {
    case 1:
    case 2:
      RequestTicks(pKey, IsSupportedSymbol(pKey));
      MergeExPriceTicks(TRUE);
      // Cleared before UpdateScrollBar, so that the bar is not set from the first row of the
      // replaced list.
      m_nFirst = -1;
      UpdateScrollBar(3);
      UpdateColumnWidths(&dc, TRUE);
      RepaintForData();
      return;
    case 3:  // a quote change, as frequent as the trades: the newest row only
    case 4:
      if (!pKey->IsQuoteUpdated()) return;
      if (pKey->GetSymbolType() == 2)
        OnLastTickUpdated();
      else
        OnTicksAdded(0);
      return;
    case 5:
      // A request goes out when the record names the list; otherwise the key's own update flag can
      // still call for a rebuild. With neither, the rows stand and nothing is repainted.
      if (!(tickrecord::NamesList(pRecord, kList) && RequestTicks(pKey, TRUE)) && !IsTickUpdated(kList)) return;
      MergeExPriceTicks(TRUE);
      OnTicksAdded(0);
      return;
    case 6: {
      const BOOL requested = RequestTicks(pKey, tickrecord::SingleList(pRecord) == kList);
      // A record naming the list extends the rows. If just the update flag is set, the rows stay
      // and the bar, widths and picture are refreshed.
      if (requested) AppendEntries(pRecord);
      if (!requested && !IsTickUpdated(kList)) return;
      UpdateScrollBar(3);
      UpdateColumnWidths(&dc, FALSE);
      RepaintForData();
      return;
    }
    default:
      return;
  }
}

// ---- scrolling and the entries asked for

void CTickSingleBAOrderWnd::ScrollRows(int nDelta) {
  ZEVBaseWnd::ScrollRows(nDelta);
  // Comes after the base has scrolled, so that the range asked for is the new one.
  RequestVisibleEntries();
}

// Finds one span covering the entries without a price, from kLookBack rows above nFirst down to
// nLast. Rows follow field 198, not entry order, hence the min and max: rows -6, -3 and -9 without
// a price give entries 2 to 8.
BOOL CTickSingleBAOrderWnd::FindMissingEntries(int nFirst, int nLast, int& nFirstEntry, int& nLastEntry) {
  nFirstEntry = nLastEntry = -1;
  const int rows = static_cast<int>(m_arShown.size());
  for (int r = std::max(0, nFirst - kLookBack); r <= nLast && r < rows; r++) {
    const int entry = m_arShown[static_cast<size_t>(r)];
    const int price = GetTickField(entry, 48);
    if (price != 0 && price != kStockNoValue) continue;
    const int i = -entry - 1;
    nFirstEntry = nFirstEntry < 0 ? i : std::min(nFirstEntry, i);
    nLastEntry = std::max(nLastEntry, i);
  }
  return nFirstEntry >= 0;
}

void CTickSingleBAOrderWnd::RequestVisibleEntries() {
  int first = -1, last = -1;
  GetVisibleRange(FALSE, first, last);
  int from = -1, to = -1;
  CStockKey* pKey = GetStockKey();
  if (!pKey || first < 0 || last < 0 || !FindMissingEntries(first, last, from, to)) return;
  // The end is inclusive: entries 2 to 8 are asked for as 7 from 2, including those between that
  // already have a price.
  pKey->UpdatePageupTickData(kList, from, to - from + 1);
}

// ---- geometry

void CTickSingleBAOrderWnd::AdjustListBottom(CDC* pDC, CRect& rc) {
  CTickModeData* pData = GetModeData();
  if (rc.IsRectEmpty() || !pData) return;
  const int h = std::max(0, GetCharHeight(pDC, 1, FALSE, FALSE));
  const int layout = pData->GetCurrentLayout();
  // A height of 12 takes 18 + 3 = 21 pixels off the bottom. The list, the bar and the frame all
  // pass through here, so their lower edges move together.
  if (layout == 3 || layout == 4) rc.bottom -= 3 * h / 2 + 3;
  if (pData->GetShowTab() && pData->GetTabAlignType() == 2) rc.bottom += 20;
  rc.bottom = std::max(rc.bottom, rc.top);
}

CRect CTickSingleBAOrderWnd::GetHeaderRect(CDC* pDC, BOOL) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.DeflateRect(1, 1, 1, 0);
  rc.bottom = rc.top + std::max(0, GetCharHeight(pDC, 0, FALSE, TRUE));
  return rc;
}

CRect CTickSingleBAOrderWnd::GetScrollBarRect(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(0, 1, 1, 1);
  rc.left = rc.right - 16;
  rc.top = GetHeaderRect(pDC, FALSE).bottom;
  AdjustListBottom(pDC, rc);
  // In display mode 2 the bar stands outside the window.
  if (GetModeData() && IsMainFrameDisplayMode2(this)) rc.OffsetRect(17, 0);
  return rc;
}

CRect CTickSingleBAOrderWnd::GetListRect(CDC* pDC, BOOL bLeaveRoom) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  rc.top = GetHeaderRect(pDC, FALSE).bottom;
  AdjustListBottom(pDC, rc);
  // In a client area 200 wide the list ends at 181 and the bar starts at 183, leaving two pixels
  // between them.
  if (bLeaveRoom && GetModeData() && !IsMainFrameDisplayMode2(this)) rc.right -= 18;
  return rc;
}

int CTickSingleBAOrderWnd::GetRowHeight(CDC* pDC) {
  // The floor of 1 keeps the height positive even when no character height can be had.
  return std::max(1, std::max(GetCharHeight(pDC, 1, FALSE, FALSE), GetCharHeight(pDC, 0, FALSE, FALSE)) + 1);
}

// ---- drawing

void CTickSingleBAOrderWnd::DrawContent(CDC* pDC, const CRect& rc) {
  FillBackground(pDC, rc, SchemeColor(20));
  CRect frame;
  GetClientRect(&frame);
  AdjustListBottom(pDC, frame);
  CBrush brush(SchemeColor(405));
  pDC->FrameRect(frame, &brush);
  if (!GetModeData()) return;
  frame.DeflateRect(1, 1);
  const int saved = pDC->SaveDC();
  // Clipped to the inside of the frame so the rows cannot paint over its line; RestoreDC lifts the
  // clip.
  pDC->IntersectClipRect(frame);
  const BOOL bRoom = m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE);
  if (!m_bMeasured) UpdateColumnWidths(pDC, TRUE);
  // Widths already measured are used for one paint; clearing the flag makes the next paint measure
  // again.
  m_bMeasured = FALSE;
  DrawRows(pDC, GetHeaderRect(pDC, bRoom), GetListRect(pDC, bRoom));
  pDC->RestoreDC(saved);
}

void CTickSingleBAOrderWnd::DrawTo(CDC* pDC, int nScale) {
  DrawContentTo(pDC);
  if (!m_hWnd || !GetModeData() || !m_wndScrollBar.GetSafeHwnd()) return;
  // The page and the bar's place are taken from the window's own DC, in window pixels, and then
  // multiplied by the scale: a left edge of 183 at scale 2 becomes 366.
  CClientDC dc(this);
  const int page = GetVisibleRowCount(&dc), rows = static_cast<int>(m_arShown.size());
  if (page < 1 || rows <= page) return;
  CRect bar = GetScrollBarRect(&dc);
  bar.left = std::max(bar.left, bar.right - 16);
  const int scale = std::max(1, nScale);
  m_wndScrollBar.Printing(pDC, CRect(bar.left * scale, bar.top * scale, bar.right * scale, bar.bottom * scale));
}

void CTickSingleBAOrderWnd::LayoutColumns(CDC* pDC, CRect rcHeader, CRect rcList) {
  const int gap = GetColumnGap(rcList.Width());
  int total = 0;
  // The gap stands between columns, so the first adds none: widths 50, 60 and 70 with a gap of 10
  // make 200, and a list 300 wide is narrowed by 50 on each side. m_arWidths must hold at least
  // GetColumnCount values.
  for (int c = 0; c < GetColumnCount(); c++) total += m_arWidths[static_cast<size_t>(c)] + (c ? gap : 0);
  // Narrower than the list: centred in it; the caption keeps the full width.
  if (total < rcList.Width()) rcList.DeflateRect((rcList.Width() - total) / 2, 0);
  DrawHeader(pDC, rcHeader, gap);
  DrawRowCells(pDC, rcList, gap);
}

void CTickSingleBAOrderWnd::DrawHeader(CDC* pDC, const CRect& rcHeader, int) {
  if (!IsPartDrawn(rcHeader)) return;
  pDC->FillSolidRect(rcHeader, SchemeColor(399));
  DrawCellText(pDC, rcHeader, LoadTickText(kCaption), GetRoleFont(0, FALSE), SchemeColor(399), SchemeColor(406),
               DT_CENTER);
}

void CTickSingleBAOrderWnd::DrawTimeCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  CRect list;
  {
    CClientDC dc(this);
    list = GetListRect(&dc, FALSE);
  }
  const auto at = std::find(m_arShown.begin(), m_arShown.end(), nEntry);
  if (rcCell.left >= list.right || at == m_arShown.end()) return;
  CRect cell(rcCell);
  cell.right = std::min(cell.right, list.right);
  int first = -1, last = -1;
  GetVisibleRange(FALSE, first, last);
  CString text;
  const auto run = m_runNumbers.find(nEntry);
  // A repeated time shows its run number, except in the first visible row, where the row carrying
  // the time may have scrolled out of view. The third row of 09:00 shows 3, and 09:00 again once
  // it reaches the top.
  if (run != m_runNumbers.end() && at - m_arShown.begin() != first)
    text.Format("%d", run->second);
  else
    GetTickFieldString(nEntry, 47, text);
  DrawCellText(pDC, cell, text, GetRoleFont(1, TRUE), SchemeColor(20), SchemeColor(27), DT_RIGHT);
}
