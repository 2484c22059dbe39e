/*
 * Shows a stock's related symbols in a sortable grid and keeps their quotes current through a
 * stock pool. LoadSymbols reads the symbols from data block 35, BuildSubscription picks the rows
 * around the page, Subscribe asks the pool for them, and BuildDataBuffer fills the buffer the grid
 * shows. Rows as shown and positions in m_symbols are different numbers: GetRowDataIndex turns the
 * first into the second, and the buffer is keyed by the second. Notices then refresh one row or
 * reload the list. Nothing is subscribed before OnShowChild has initialised the pool.
 */
#include "TickSymbolGridWnd.h"

#include <VeltProxy.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "ColorScheme.h"
#include "FontRef.h"
#include "ModeData.h"
#include "PaneWnd.h"
#include "NotifySymbol.h"
#include "TickModeData.h"
#include "TradeUtil.h"
#include "ZephLog.h"

// The shared base carries run-time type information but can't be created by class name; the two
// lists derived from it can.
IMPLEMENT_DYNAMIC(CTickSymbolGridWnd, CTickChildWnd)
IMPLEMENT_DYNCREATE(CTickDerivedWnd, CTickSymbolGridWnd)
IMPLEMENT_DYNCREATE(CTickCompareWnd, CTickSymbolGridWnd)

BEGIN_MESSAGE_MAP(CTickSymbolGridWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_TIMER()
  ON_WM_MOUSEWHEEL()
  ON_WM_DESTROY()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_BACKPROC_PROGRESS, OnBackProcProgress)
  ON_MESSAGE(WM_USER + 110, OnServiceNotify)  // 1134, the data service
END_MESSAGE_MAP()

namespace {
constexpr char kPoolOwner[] = "AdvPaneWnd";
// Fields in column order: the position here is also the index for GetCaptionID, m_colWidths and
// the grid's own columns, so a change of order must be made in all of them.
constexpr int kDerivedFields[8] = {2, 48, 78, 79, 121, 51, 52, 47};
constexpr int kCompareFields[7] = {2, 48, 78, 79, 51, 52, 47};

// The items of block 35 whose first text is the mark, their last texts in order.
std::vector<CString> MarkedItems(CStockKey* pKey, LPCSTR lpszMark, BOOL bFetch) {
  std::vector<CString> out;
  if (!pKey) return out;
  // With bFetch FALSE the items already held are read and nothing is asked for, which the handler
  // of kind 8 relies on.
  if (bFetch) pKey->UpdateDBData(35, "");
  for (int i = 0, n = pKey->GetDBItemCount(35, ""); i < n; i++) {
    CStringArray* pItem = pKey->GetDBItemStringArrayAt(35, i, "");
    if (!pItem || pItem->GetSize() == 0 || pItem->GetAt(0).CompareNoCase(lpszMark) != 0) continue;
    out.push_back(pItem->GetAt(pItem->GetSize() - 1));
  }
  return out;
}
}  // namespace

// A column outside the table gives field 0. The bounds 8 and 7 repeat the lengths of the two
// arrays and must change with them.
int CTickDerivedWnd::GetColumnField(int i) const { return i >= 0 && i < 8 ? kDerivedFields[i] : 0; }
int CTickCompareWnd::GetColumnField(int i) const { return i >= 0 && i < 7 ? kCompareFields[i] : 0; }

// Each marked item holds a comma-separated list of symbols. Empty parts are dropped, so "A,,B"
// gives A and B, and an item without any symbol leaves the earlier result standing.
void CTickDerivedWnd::ReadSymbols(CStockKey* pKey, std::vector<CString>& symbols) {
  // The last qualifying item wins.
  for (const CString& list : MarkedItems(pKey, "1", m_bFetchBlock)) {
    CStringArray parts;
    CTradeUtil::SplitToStringArray(list, ',', parts);
    std::vector<CString> found;
    for (int i = 0; i < parts.GetSize(); i++)
      if (!parts[i].IsEmpty()) found.push_back(parts[i]);
    if (!found.empty()) symbols = found;
  }
}

// Here the marked item's last text is a group, which the service expands into its member stocks. A
// group that fails or has no members is passed over and leaves the result of an earlier one.
void CTickCompareWnd::ReadSymbols(CStockKey* pKey, std::vector<CString>& symbols) {
  for (const CString& group : MarkedItems(pKey, "2", m_bFetchBlock)) {
    BaseAttr* pAttrs = nullptr;
    int count = 0;
    if (!VeltGetBaseAttrs(group, &pAttrs, &count, 1) || !pAttrs) continue;
    // The array is handed over to the caller; holding it here frees it on each way out of the
    // loop's body.
    std::unique_ptr<BaseAttr[]> hold(pAttrs);
    std::vector<CString> found;
    for (int i = 0; i < count; i++) {
      // The length is bounded by the field's size, because an id that fills the field has no
      // terminating zero.
      const CString id(pAttrs[i].info.id, static_cast<int>(strnlen(pAttrs[i].info.id, sizeof pAttrs[i].info.id)));
      if (!id.IsEmpty()) found.push_back(id);
    }
    if (!found.empty()) symbols = found;
  }
}

// ---- the shared list

CTickSymbolGridWnd::~CTickSymbolGridWnd() { DropSubscription(); }

BOOL CTickSymbolGridWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the background fill in OnDraw off the grid and the scroll bar, which are child windows.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickSymbolGridWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  // Both children start with an empty rectangle; LayoutGrid gives them their place once the window
  // has a size.
  if (!m_grid.Create(this, none, kGridID, GetColumnCount())) return -1;
  m_grid.SetGridKind(GetSortKind());
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  if (!m_scrollBar.Create(0x50000301, none, this, GetScrollBarID(), style)) return -1;
  m_scrollBar.ShowWindow(SW_HIDE);
  // Two ticks count as already passed, so the first width timer message makes three and
  // OnWidthTick works at once instead of two periods later.
  m_nTicks = 2;
  m_bRefreshWidths = TRUE;
  SetTimer(kWidthTimer, kWidthPeriod, nullptr);
  return 0;
}

void CTickSymbolGridWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  CalcColumnWidths();
  LayoutGrid(cx, cy);
}

void CTickSymbolGridWnd::ApplyFonts() {
  CTickModeData* pData = GetModeData();
  if (!pData) return;
  CFontRef* pText = pData->GetFont(0);
  CFontRef* pDigit = pData->GetFont(1);
  m_grid.SetFonts(pText, pDigit);
  if (m_grid.GetSafeHwnd()) {
    CClientDC dc(&m_grid);
    m_grid.SetRowTextHeight(std::max(0, GetCharHeight(&dc, 0, FALSE, FALSE)));
  }
}

// Picks the rows to subscribe, nFirst up to but not including nEnd, from n rows, p rows a page and
// top row t. With n=100 and p=10, t=30 gives 20..49: the page with one page either side. t=0 gives
// 0..29, and t=90, the last page, gives 70..99. When three pages are fewer than 20 rows, 20 rows
// are taken instead: p=5, t=30 gives 25..44. The end is cut to n.
void CTickSymbolGridWnd::SubscriptionRange(int n, int p, int t, int& nFirst, int& nEnd) {
  int a = 0;
  if (t != 0 && t - p >= 0) a = t + p < n ? t - p : t - 2 * p > 0 ? t - 2 * p : 0;
  int e;
  if (p != 0 && 3 * p >= 20)
    e = t + 2 * p >= n ? n : a == 0 ? 3 * p : t + 2 * p;
  else
    e = n >= 20 ? a + 20 : n;
  nFirst = a;
  nEnd = std::min(e, n);
}

// Reads the top row from the grid, not from m_nTopRow, so callers that move the page must pass the
// new top to the grid first.
void CTickSymbolGridWnd::BuildSubscription() {
  const int n = static_cast<int>(m_symbols.size());
  int first = 0, end = 0;
  SubscriptionRange(n, RowsPerPage(0), m_grid.GetTopRow(), first, end);
  m_nSubFirst = first;
  m_strQuoteList.Empty();
  m_subIndexes.clear();
  for (int r = first; r < end; r++) {
    if (r < 0 || r >= n) continue;
    // Rows in the order shown: after a sort they name other symbols.
    const int index = m_grid.GetRowDataIndex(r);
    if (index < 0 || index >= n) continue;
    m_strQuoteList += m_symbols[static_cast<size_t>(index)] + ",";
    // Row numbers as shown are kept, not symbol positions; whoever walks m_subIndexes has to
    // translate them again through GetRowDataIndex.
    m_subIndexes.push_back(r);
  }
  m_strQuoteList.TrimRight(',');
}

// Changes the existing subscription or, without a handle, opens one. Until the pool is initialised
// it does nothing.
void CTickSymbolGridWnd::Subscribe() {
  if (!m_bPoolReady) return;
  if (m_nQuoteHandle)
    m_pool.UpdateQuoteListWithData(m_nQuoteHandle, m_strQuoteList, 1, 0);
  else
    m_nQuoteHandle = m_pool.AddQuoteListWithData(m_strQuoteList, 1, 1, 1);
  for (size_t i = 0; i < m_symbols.size(); i++)
    if (CStockKey* pKey = m_pool.GetPoolStockKey(m_symbols[i])) {
      CString read;
      // Notices may name a symbol by its read ID, so that is entered too. emplace leaves an
      // existing entry alone: the listed symbols entered by LoadSymbols win over a read ID of the
      // same text.
      if (pKey->GetReadID(read) && !read.IsEmpty()) m_symbolIndex.emplace(read.MakeUpper(), static_cast<int>(i));
    }
  m_grid.SetStockPool(&m_pool);
}

void CTickSymbolGridWnd::DropSubscription() {
  if (m_nQuoteHandle) m_pool.RemoveQuoteListWithData(m_nQuoteHandle);
  // A zero handle makes the next Subscribe open a new subscription, and makes a second call here
  // harmless.
  m_nQuoteHandle = 0;
}

// Rebuilds everything that hangs on the symbol list. The order matters: the index is filled before
// Subscribe adds read IDs to it, the grid gets top row and symbols before BuildSubscription asks
// it for rows, and the subscription stands before the buffer is loaded from the pool.
void CTickSymbolGridWnd::LoadSymbols() {
  const std::vector<CString> before = m_symbols;
  m_symbols.clear();
  m_symbolIndex.clear();
  CStockKey* pKey = GetStockKey();
  if (pKey) ReadSymbols(pKey, m_symbols);
  CString id;
  if (pKey) pKey->GetID(id);
  // Another symbol's list starts unsorted; the same list keeps its order.
  if (!m_strListFor.IsEmpty() && id != m_strListFor) {
    m_grid.ResetSortStates();
    m_grid.SetSortColumn(-1, 0);
  }
  // Taken before m_strListFor is overwritten below: the saved sort is applied just to the first
  // list, and later lists keep or reset the sort by the test above.
  const BOOL first = m_strListFor.IsEmpty();
  m_strListFor = id;
  const BOOL same = m_symbols == before;
  for (size_t i = 0; i < m_symbols.size(); i++) m_symbolIndex[CString(m_symbols[i]).MakeUpper()] = static_cast<int>(i);
  m_grid.SetTopRow(m_nTopRow);
  if (!same) m_grid.SetSymbols(m_symbols);
  for (int i = 0; i < GetColumnCount(); i++) m_grid.SetColumnField(i, GetColumnField(i));
  if (m_symbols.empty()) {
    // The grid lets go of the buffer before it is freed.
    m_grid.SetDataBuffer(nullptr, GetSortKind(), TRUE);
    m_pBuf.reset();
    return;
  }
  BuildSubscription();
  Subscribe();
  if (first) ApplySavedSort();
  BuildDataBuffer();
  // A changed list under an active sort is sorted again now and, through m_bSortPending, with each
  // quote notice until all its quotes are there.
  if (!same && m_grid.GetSortColumn() >= 0 && m_grid.GetSortState() != 0) {
    m_bSortPending = TRUE;
    ResortWhileLoading();
  }
}

void CTickSymbolGridWnd::BuildDataBuffer() {
  std::vector<int> fields, keys;
  for (int i = 0; i < GetColumnCount(); i++) fields.push_back(GetColumnField(i));
  // Each buffer row's key is the symbol's position in m_symbols. A sort of the grid doesn't change
  // it, so FindRow and UpdateRowFromNotify still reach the right symbol.
  for (int i = 0; i < static_cast<int>(m_symbols.size()); i++) keys.push_back(i);
  auto buf = std::make_unique<CQuoteDataBuf>();
  buf->LoadRows(&m_pool, m_symbols, fields.data(), static_cast<int>(fields.size()), keys);
  // The grid takes the new buffer before the old one goes.
  m_grid.SetDataBuffer(buf.get(), GetSortKind(), TRUE);
  if (m_pBuf) m_pBuf->Release();
  m_pBuf = std::move(buf);
}

// Copies what the pool's keys hold now into the buffer, for the subscribed rows. It doesn't
// repaint; the callers do that after it.
void CTickSymbolGridWnd::RefreshSubscribedRows() {
  if (!m_pBuf) return;
  for (int r : m_subIndexes) {
    const int index = m_grid.GetRowDataIndex(r);
    if (index < 0 || index >= static_cast<int>(m_symbols.size())) continue;
    if (CStockKey* pKey = m_pool.GetPoolStockKey(m_symbols[static_cast<size_t>(index)]))
      m_pBuf->UpdateRowFromNotify(pKey, pKey->GetRelatedStockKey(), nullptr, 0, nullptr, index, &m_tracker, 0, 0);
  }
}

void CTickSymbolGridWnd::ResortWhileLoading() {
  if (!m_bSortPending) return;
  // A list opened sorted is sorted again as its quotes arrive, until every
  // symbol has one.
  BOOL all = TRUE;
  for (const CString& s : m_symbols) {
    CStockKey* pKey = m_pool.GetPoolStockKey(s);
    if (!pKey || !pKey->IsQuoteValid()) {
      all = FALSE;
      break;
    }
  }
  m_grid.Resort();
  // The sort has brought other symbols onto the page, so the subscription must follow the new
  // order.
  BuildSubscription();
  Subscribe();
  if (!all) return;
  m_bSortPending = FALSE;
  CString id;
  if (CStockKey* pOwn = GetStockKey()) pOwn->GetID(id);
  static CZephLog log;
  log(64).Write("CTickSymbolGridWnd - %s: kind %d, %d symbols sorted by column %d, state %d", LPCSTR(id), GetSortKind(),
                static_cast<int>(m_symbols.size()), m_grid.GetSortColumn(), m_grid.GetSortState());
}

namespace {
CString JoinIds(const std::vector<CString>& symbols) {
  CString all;
  for (const CString& s : symbols) all += s + ",";
  all.TrimRight(',');
  return all;
}
}  // namespace

// A caption click sorts all symbols, but normally just the rows near the page have data. If every
// symbol is subscribed the sort runs at once; otherwise a service job first fetches the data and
// OnBackProcRecord sorts when it ends. The comparison is of text, so a subscription naming the
// same symbols in another order also takes the second way.
void CTickSymbolGridWnd::OnCaptionClick() {
  const CString all = JoinIds(m_symbols);
  if (all.IsEmpty()) return;
  if (all.CompareNoCase(m_strQuoteList) == 0) {
    m_grid.SortByClickedColumn();
    m_nCurRow = m_grid.GetCursorRow();
    BuildSubscription();
    Subscribe();
    m_grid.Invalidate(FALSE);
    return;
  }
  // A new click replaces a download still running; its late records no longer match m_nJob and are
  // ignored.
  EndJob();
  int job = 0;
  // No job: the service holds every symbol's data already.
  if (VeltBackProcAllItems(all, &job) == 0 || job == 0) {
    SortAllRows();
    return;
  }
  m_nJob = job;
}

// Handles one progress record of the download job. Unfinished records move the progress dialog,
// which is created with the first of them; the finished one closes the dialog and starts the sort.
void CTickSymbolGridWnd::OnBackProcRecord(const void* pRecord) {
  VeltBackProcRecord r{};
  std::memcpy(&r, pRecord, sizeof r);
  if (!m_nJob || r.job != m_nJob) return;  // another window's job
  if (!r.finished) {
    if (!m_pProgress) m_pProgress = std::make_unique<CBackProcProgressDlg>(this);
    m_pProgress->SetTotal(r.total);
    if (!m_pProgress->IsShown()) m_pProgress->Show();
    m_pProgress->SetProgress(r.done);
    return;
  }
  // Cleared before the dialog closes, so a cancel message arriving during the close finds no job
  // to abort.
  m_nJob = 0;
  if (m_pProgress && m_pProgress->m_hWnd) {
    m_pProgress->SetTotal(r.total);
    m_pProgress->SetProgress(r.done);
    if (m_pProgress->m_hWnd) m_pProgress->CloseOK();
  }
  SortAllRows();
}

// Subscribes every symbol, refreshes every buffer row and only then sorts, because the sort would
// otherwise compare old values. The wide subscription stays until BuildSubscription next narrows
// it to the rows around the page, for example after a scroll.
void CTickSymbolGridWnd::SortAllRows() {
  const CString all = JoinIds(m_symbols);
  m_subIndexes.clear();
  // All rows are listed, so whatever the present order, translating them reaches each symbol.
  for (int i = 0; i < static_cast<int>(m_symbols.size()); i++) m_subIndexes.push_back(i);
  if (m_bPoolReady && all.CompareNoCase(m_strQuoteList) != 0) {
    m_strQuoteList = all;
    if (m_nQuoteHandle)
      m_pool.UpdateQuoteListWithData(m_nQuoteHandle, m_strQuoteList, 1, 1);
    else
      m_nQuoteHandle = m_pool.AddQuoteListWithData(m_strQuoteList, 1, 1, 1);
    m_grid.SetStockPool(&m_pool);
  }
  RefreshSubscribedRows();
  m_grid.SortByClickedColumn();
  m_nCurRow = m_grid.GetCursorRow();
  m_grid.Invalidate(FALSE);
}

void CTickSymbolGridWnd::EndJob() {
  if (m_nJob) VeltBackProcAbort(m_nJob);
  m_nJob = 0;
  if (m_pProgress && m_pProgress->m_hWnd) m_pProgress->DestroyWindow();
}

LRESULT CTickSymbolGridWnd::OnBackProcProgress(WPARAM wParam, LPARAM) {
  // The user gave the download up: no sort follows.
  if (wParam == CBackProcProgressDlg::kCancelled) {
    if (m_nJob) VeltBackProcAbort(m_nJob);
    // With the job number gone, a finished record still on its way fails the test in
    // OnBackProcRecord and can't start the sort.
    m_nJob = 0;
  }
  return 0;
}

LRESULT CTickSymbolGridWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != 3 || !lParam) return 0;
  int32_t code = 0;
  // The code lies 72 bytes into the record and is copied out, which needs no particular alignment.
  std::memcpy(&code, reinterpret_cast<const char*>(lParam) + 72, sizeof code);
  if (code == 18) {
    m_bRefreshWidths = TRUE;
    // Sends the next width check in OnWidthTick down the full path: fonts, layout and widths are
    // all done again.
    m_tracker.SetFirstRound(1);
  } else if (code == 27 || code == 28) {
    if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
    InvalidateIfAlive();
  }
  return 0;
}

void CTickSymbolGridWnd::OnDestroy() {
  // The job and its dialog end while this window still exists, since the dialog was created with
  // it as parent.
  EndJob();
  m_pProgress.reset();
  CTickChildWnd::OnDestroy();
}

void CTickSymbolGridWnd::ApplySavedSort() {
  int column = -1, state = 0;
  m_grid.LoadSort(&column, &state, GetSortKind());
  // A saved sort may come from a list with other columns, so a column or state out of range is
  // dropped and the list stays as it is.
  if (column < 0 || column >= GetColumnCount() || state < 0 || state > 2) return;
  m_grid.SetSortColumn(column, state);
}

BOOL CTickSymbolGridWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam == GWN_HEADERCLICK && lParam &&
      reinterpret_cast<const GRIDNOTIFY*>(lParam)->GetGridWnd() == m_grid.GetSafeHwnd()) {
    OnCaptionClick();
    return TRUE;
  }
  if (wParam == GWN_ROWCLICK && lParam) {
    const auto* n = reinterpret_cast<const GRIDNOTIFY*>(lParam);
    // The notice counts rows from the top of the page: with top row 20, a click on row 3 selects
    // row 23. A click below the last symbol selects nothing.
    const int row = n->GetGridWnd() == m_grid.GetSafeHwnd() ? n->nValue3 : -1;
    if (row >= 0 && m_nTopRow + row < static_cast<int>(m_symbols.size())) {
      m_nCurRow = m_nTopRow + row;
      SyncGrid();
    }
    return TRUE;
  }
  if (wParam == CSymbolListGrid::kCursorMovedNotify && lParam) {
    m_nCurRow = static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
    return TRUE;
  }
  return CTickChildWnd::OnNotify(wParam, lParam, pResult);
}

// Puts the list back to its first row. bColumns rebuilds the columns as well, needed after hiding
// has cleared them; CalcColumnWidths should run first, as the columns take its widths, or 40 where
// there is none.
void CTickSymbolGridWnd::ResetGrid(BOOL bColumns) {
  ApplyFonts();
  if (bColumns && m_grid.GetSafeHwnd()) {
    m_grid.ClearColumns();
    for (int i = 0; i < GetColumnCount(); i++)
      if (m_grid.AddColumn(LoadTickText(GetCaptionID(i)), i < static_cast<int>(m_colWidths.size()) ? m_colWidths[static_cast<size_t>(i)] : 40) < 0)
        break;
  }
  m_grid.SetRowCount(static_cast<int>(m_symbols.size()));
  m_grid.SetCursorRow(0);
  m_nTopRow = m_nCurRow = 0;
  m_grid.SetTopRow(0);
  m_bLoaded = TRUE;
}

// Gives each column the larger of its caption with a margin and its widest text in the subscribed
// rows, then fits the sum to the pane. It reads m_subIndexes and the buffer, so both should be
// current. A width of 0 means the column is hidden.
void CTickSymbolGridWnd::CalcColumnWidths() {
  if (!m_hWnd || !m_grid.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int avail = client.Width() - (NeedsScrollBar(client.Height()) ? kBar : 0);
  CClientDC dc(this);
  const int cjk = GetTextWidth(&dc, 0, "國", FALSE);
  const int c = GetColumnCount();
  m_colWidths.assign(static_cast<size_t>(c), 0);
  int sum = 0;
  for (int i = 0; i < c; i++) {
    const int field = GetColumnField(i);
    int w = GetTextWidth(&dc, 0, LoadTickText(GetCaptionID(i)), FALSE) + cjk * 8 / 10;
    // Two digits are the least content width, so a column without data yet doesn't shrink to
    // nothing.
    int content = 2 * GetTextWidth(&dc, field == 2 ? 0 : 1, "0", FALSE);
    for (int r : m_subIndexes) {
      const int index = m_grid.GetRowDataIndex(r);
      if (!m_pBuf || index < 0 || index >= static_cast<int>(m_symbols.size())) continue;
      // A number column's walk ends at the first symbol without a key.
      if (field != 2 && !m_pool.GetPoolStockKey(m_symbols[static_cast<size_t>(index)])) break;
      CString text;
      m_pBuf->GetCellText(m_pBuf->FindRow(index), field, text);
      content = std::max(content, m_grid.GetFieldTextWidth(field, text));
    }
    w = std::max(w, content);
    m_colWidths[static_cast<size_t>(i)] = w;
    sum += w;
  }
  // The columns fill the width; without room some go, in the list's order.
  for (int d : GetDropOrder()) {
    if (sum < avail) break;
    if (d >= c || !m_colWidths[static_cast<size_t>(d)]) continue;
    sum -= m_colWidths[static_cast<size_t>(d)];
    m_colWidths[static_cast<size_t>(d)] = 0;
  }
  int shown = 0, last = -1;
  for (int i = 0; i < c; i++)
    if (m_colWidths[static_cast<size_t>(i)]) shown++, last = i;
  if (shown && sum < avail) {
    // The spare width is shared evenly and the last shown column gets the remainder. With 500
    // available, a sum of 430 and 6 columns, each grows by 11 and the last by 4 more.
    const int grow = (avail - sum) / shown;
    for (int i = 0; i < c; i++)
      if (m_colWidths[static_cast<size_t>(i)]) m_colWidths[static_cast<size_t>(i)] += grow;
    m_colWidths[static_cast<size_t>(last)] += avail - sum - grow * shown;
  } else if (shown && sum > avail) {
    // Still too wide with every drop: the last column takes what the others leave.
    int& w = m_colWidths[static_cast<size_t>(last)];
    // With 280 available, a sum of 300 and a last column of 50, the others take 250 and 30 are
    // left for it.
    w = std::max(0, avail - (sum - w));
  }
  for (int i = 0; i < c && i < m_grid.GetColumnCount(); i++) {
    m_grid.SetColumnWidth(i, m_colWidths[static_cast<size_t>(i)], FALSE);
    m_grid.SetColumnShown(i, m_colWidths[static_cast<size_t>(i)] > 0);
  }
  m_grid.UpdateLayout();
}

// Gives 0 for an empty list as well as for a list of one row, so callers that care test m_symbols
// themselves.
int CTickSymbolGridWnd::GetMaxRow() { return GetModeData() && !m_symbols.empty() ? static_cast<int>(m_symbols.size()) - 1 : 0; }

BOOL CTickSymbolGridWnd::NeedsScrollBar(int nHeight) {
  const int p = RowsPerPage(nHeight);
  return !m_symbols.empty() && p > 0 && p < static_cast<int>(m_symbols.size());
}

// Holds the top row where the last page is still full. With 30 rows and 10 a page, 25 becomes 20;
// a list shorter than the page gives a negative value, which becomes 0.
int CTickSymbolGridWnd::ClampTopRow(int nRow, int nHeight) {
  const int p = RowsPerPage(nHeight);
  if (GetMaxRow() < nRow + p) nRow = GetMaxRow() + 1 - p;
  return std::max(0, nRow);
}

void CTickSymbolGridWnd::LayoutGrid(int cx, int cy) {
  if (!m_grid.GetSafeHwnd()) return;
  // Taken before anything moves, to tell at the end whether other rows are now visible and the
  // subscription must follow.
  const int oldPage = RowsPerPage(0), oldTop = m_nTopRow;
  const int top = GetGridTop(), height = std::max(0, cy - top);
  m_nTopRow = ClampTopRow(m_nTopRow, height);
  if (NeedsScrollBar(height)) {
    if (!GetModeData()) return;
    // In display mode 2 the grid takes the full width and the bar lands at cx, just outside the
    // client area, but its range and position are still kept.
    const int width = IsMainFrameDisplayMode2(this) ? cx : cx - kBar;
    m_scrollBar.MoveWindow(width, 0, kBar, cy);
    m_scrollBar.ShowWindow(SW_SHOWNA);
    m_grid.MoveWindow(0, top, width, height);
    SCROLLINFO si = {sizeof si, SIF_ALL};
    si.nMin = 0;
    // Windows lets the thumb go no further than nMax - nPage + 1: for 30 rows and 10 a page that
    // is 20, the same last top row as in ClampTopRow.
    si.nMax = GetMaxRow();
    si.nPos = m_nTopRow;
    si.nPage = static_cast<UINT>(RowsPerPage(height));
    m_scrollBar.SetScrollInfo(&si, TRUE);
  } else {
    m_nTopRow = 0;
    m_grid.MoveWindow(0, top, cx, height);
    m_scrollBar.ShowWindow(SW_HIDE);
  }
  if (FollowsVisibleRows() && (RowsPerPage(0) != oldPage || m_nTopRow != oldTop) && !m_symbols.empty()) {
    m_grid.SetTopRow(m_nTopRow);
    BuildSubscription();
    Subscribe();
  }
  SyncGrid();
}

void CTickSymbolGridWnd::SyncGrid() {
  if (RowsPerPage(0) <= 0 || m_symbols.empty()) return;
  if (m_grid.GetTopRow() != m_nTopRow) m_grid.SetTopRow(m_nTopRow);
  // A reload may have shortened the list, so the cursor is held on its last row.
  m_nCurRow = std::min<int>(m_nCurRow, static_cast<int>(m_symbols.size()) - 1);
  m_grid.SetCursorRow(m_nCurRow);
}

// Reads the list again and does layout and widths anew; the scroll position is kept as far as the
// list still allows. bBlockRefresh also asks the pool for the symbols' data, using the list as it
// was before the reading.
void CTickSymbolGridWnd::Reload(BOOL bBlockRefresh) {
  if (m_pBuf) m_pBuf->ResetAll();
  if (bBlockRefresh) {
    const CString all = JoinIds(m_symbols);
    if (!all.IsEmpty()) m_pool.UpdateStocksData(all);
  }
  LoadSymbols();
  m_grid.SetRowCount(static_cast<int>(m_symbols.size()));
  CRect client;
  GetClientRect(&client);
  LayoutGrid(client.Width(), client.Height());
  CalcColumnWidths();
  m_bLoaded = TRUE;
  m_grid.Invalidate(FALSE);
}

// Finds a symbol's position in m_symbols, or -1. The keys are stored in upper case, so the
// argument is raised too.
int CTickSymbolGridWnd::LookupSymbol(const CString& strSymbol) const {
  auto it = m_symbolIndex.find(CString(strSymbol).MakeUpper());
  return it == m_symbolIndex.end() ? -1 : it->second;
}

// ---- the pane's calls

void CTickSymbolGridWnd::OnSymbolChange() {
  m_bLoaded = FALSE;
  m_strQuoteList.Empty();
  DropSubscription();
  // A resubscription left over from scrolling the old list must not run against the new one.
  if (m_hWnd) KillTimer(kResubscribeTimer);
  m_nTopRow = m_nCurRow = 0;
  m_grid.SetTopRow(0);
  m_nTicks = 2;
  m_bRefreshWidths = TRUE;
  m_tracker.Reset();
  LoadSymbols();
  ResetGrid(FALSE);
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  CalcColumnWidths();
  LayoutGrid(client.Width(), client.Height());
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
}

void CTickSymbolGridWnd::OnShowChild(BOOL bShown) {
  if (!bShown) {
    if (m_hWnd) KillTimer(kResubscribeTimer);
    m_nTopRow = m_nCurRow = 0;
    // Hiding clears the grid's columns below, and this flag makes the next show build them again.
    m_bLoaded = FALSE;
    m_grid.SetTopRow(0);
    m_grid.SetCursorRow(0);
    m_grid.SetRowCount(0);
    if (m_grid.GetSafeHwnd()) m_grid.ClearColumns();
    m_tracker.Reset();
    if (m_hWnd) KillTimer(kWidthTimer);
    DropSubscription();
    return;
  }
  // Must come before LoadSymbols: without an initialised pool Subscribe returns at once. The pool
  // is kept when the list is hidden, so a later show doesn't initialise it again.
  if (!m_bPoolReady) m_bPoolReady = m_pool.Init(kPoolOwner);
  OnColorChange();
  LoadSymbols();
  if (!m_bLoaded) {
    // Needs the symbols just loaded, and comes before ResetGrid because the new columns are added
    // with these widths.
    CalcColumnWidths();
    ResetGrid(TRUE);
  }
  CRect client;
  GetClientRect(&client);
  CalcColumnWidths();
  LayoutGrid(client.Width(), client.Height());
  m_bRefreshWidths = TRUE;
  m_nTicks = 2;
  SetTimer(kWidthTimer, kWidthPeriod, nullptr);
}

void CTickSymbolGridWnd::OnPaneShow(BOOL bShown) {
  if (!bShown) {
    DropSubscription();
    return;
  }
  if (m_bRefreshOnShow) {
    m_bRefreshOnShow = FALSE;
    Reload(FALSE);
  }
}

void CTickSymbolGridWnd::OnReload() {
  m_bLoaded = FALSE;
  Reload(TRUE);
}

void CTickSymbolGridWnd::OnFontChange() {
  ApplyFonts();
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  LayoutGrid(client.Width(), client.Height());
  CalcColumnWidths();
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
  InvalidateIfAlive();
}

void CTickSymbolGridWnd::OnColorChange() {
  if (m_pColorScheme && m_scrollBar.GetSafeHwnd()) m_scrollBar.ColorSetChange(std::max(0, m_pColorScheme->GetStyle()));
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
  InvalidateIfAlive();
}

void CTickSymbolGridWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  // The job's records count also while hidden: its end must not be lost.
  if (nKind == VELTS_BACKPROC && pRecord) {
    OnBackProcRecord(pRecord);
    return;
  }
  if (!m_hWnd || !IsWindowVisible()) {
    // Hidden lists do no work; notices of any kind but 0 are remembered as one reload, done by
    // OnPaneShow.
    if (nKind != 0) m_bRefreshOnShow = TRUE;
    return;
  }
  switch (nKind) {
    case 1: case 2: Reload(FALSE); return;
    case 8: {
      // The block's arrival: asking for it again would be another kind 8, so
      // only a changed list reloads.
      std::vector<CString> now;
      m_bFetchBlock = FALSE;
      if (CStockKey* pOwn = GetStockKey()) ReadSymbols(pOwn, now);
      m_bFetchBlock = TRUE;
      // The comparison includes the order, so the same symbols in another order reload as well.
      if (now != m_symbols) Reload(FALSE);
      return;
    }
    case 13: case 14: Reload(TRUE); return;
    case 3: case 4: case 5: case 6: RefreshQuoteRow(nKind, pRecord); return;
    default: return;
  }
}

// Brings one symbol's row up to date. Kind 3 asks for block 35 again whichever symbol it names;
// its arrival is handled as kind 8. A symbol not in the list ends there.
void CTickSymbolGridWnd::RefreshQuoteRow(int nKind, const void* pRecord) {
  if (!pRecord) return;
  const CString symbol = NotifyRecordSymbol(pRecord);
  if (nKind == 3)
    if (CStockKey* pOwn = GetStockKey()) pOwn->UpdateDBData(35, "");
  const int index = LookupSymbol(symbol);
  if (index < 0) return;
  CStockKey* pKey = m_pool.GetPoolStockKey(m_symbols[static_cast<size_t>(index)]);
  if (!pKey) return;
  pKey->UpdateQuote();
  pKey->UpdateOtherQuote();
  if (m_pBuf) {
    // A new trade (kind 5 naming the tick list) changes the price even at the same value.
    const int trade = nKind == 5 && NotifyRecordHasList(pRecord, 1) ? 1 : 0;
    m_pBuf->UpdateRowFromNotify(pKey, pKey->GetRelatedStockKey(), nullptr, 0, nullptr, index, &m_tracker, trade, 0);
    // Makes the next width check look whether the new text still fits.
    if (m_tracker.GetChanged()) m_bRefreshWidths = TRUE;
  }
  if (m_bSortPending) {
    ResortWhileLoading();
    return;
  }
  if (GetPageSplitState())
    SetPaneUpdatePending(1);
  else
    m_grid.RepaintSymbolRow(index);
}

void CTickSymbolGridWnd::OnDraw(CDC* pDC) {
  // The grid is a child window and paints itself.
  CRect clip;
  pDC->GetClipBox(&clip);
  pDC->FillSolidRect(clip, SchemeColor(20));
}

void CTickSymbolGridWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  // The children's positions are in window pixels, so on a scaled target they are multiplied
  // before the origin is moved; a scale below 1 counts as 1.
  const int scale = std::max(1, nScale);
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, SchemeColor(20));
  auto at = [&](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  };
  if (m_grid.GetSafeHwnd()) {
    const CRect r = at(m_grid);
    const CPoint old = pDC->OffsetViewportOrg(scale * r.left, scale * r.top);
    m_grid.PaintAll(pDC);
    pDC->SetViewportOrg(old);
  }
  // Tests the bar's own style and not IsWindowVisible, which would also be false when a parent
  // window is hidden.
  if (m_scrollBar.GetSafeHwnd() && (m_scrollBar.GetStyle() & WS_VISIBLE)) {
    const CRect r = at(m_scrollBar);
    const CPoint old = pDC->OffsetViewportOrg(scale * r.left, scale * r.top);
    m_scrollBar.Printing(pDC, CRect(0, 0, r.Width(), r.Height()));
    pDC->SetViewportOrg(old);
  }
}

// ---- scrolling

void CTickSymbolGridWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const int n = static_cast<int>(m_symbols.size());
  if (n == 0) return;
  const int p = RowsPerPage(0);
  int top = m_nTopRow;
  switch (nSBCode) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top = std::max(0, top - p); break;
    case SB_PAGEDOWN: top += p; break;
    case SB_THUMBPOSITION: top = static_cast<int>(nPos); break;
    default: return;  // the thumb moves the list when it is let go
  }
  // Scrolling down stops at the last full page: with 30 rows, 10 a page and top 15, a page down
  // gives 25, which is set back to 20.
  if ((nSBCode == SB_LINEDOWN || nSBCode == SB_PAGEDOWN) && top + p - 1 >= n - 1) top = n - p;
  if (top < 0) {
    m_nTopRow = 0;
    return;
  }
  if (top >= n) return;
  m_nTopRow = top;
  SyncGrid();
  m_scrollBar.SetScrollPos(m_nTopRow, TRUE);
  // Setting a running timer again restarts its 50 ms, so a quick series of scrolls leads to one
  // resubscription after the last step.
  SetTimer(kResubscribeTimer, 50, nullptr);
}

void CTickSymbolGridWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int n = static_cast<int>(m_symbols.size());
  if (!GetModeData() || n == 0) return;
  const int p = std::max(1, RowsPerPage(0));
  CRect client;
  GetClientRect(&client);
  switch (nChar) {
    // Enter doesn't move the cursor; it goes straight to sending the current symbol below.
    case VK_RETURN: break;
    case VK_PRIOR:
    case VK_NEXT: {
      if (nChar == VK_NEXT && m_nCurRow >= n) return;
      m_nCurRow = nChar == VK_PRIOR ? std::max(0, m_nCurRow - p) : std::min(n - 1, m_nCurRow + p);
      // The cursor's row becomes the top row, except near the end: with 30 rows and 10 a page,
      // page down from 5 shows 15 at the top, and from 15 the cursor goes to 25 with 20 at the
      // top.
      m_nTopRow = ClampTopRow(m_nCurRow, client.Height());
      SyncGrid();
      m_scrollBar.SetScrollPos(m_nTopRow, TRUE);
      SetTimer(kResubscribeTimer, 50, nullptr);
      break;
    }
    case VK_UP:
      if (m_nCurRow < 1) return;
      m_nCurRow--;
      if (m_nCurRow < m_nTopRow) OnVScroll(SB_LINEUP, 0, nullptr);
      SyncGrid();
      break;
    case VK_DOWN:
      if (m_nCurRow + 1 >= n) return;
      m_nCurRow++;
      if (m_nCurRow >= m_nTopRow + p && NeedsScrollBar(client.Height())) OnVScroll(SB_LINEDOWN, 0, nullptr);
      SyncGrid();
      break;
    default: CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
  }
  // The cursor counts rows as shown, so it is translated before a symbol is taken; the symbol is
  // then sent to the linked windows through the owner pane.
  const int index = m_grid.GetRowDataIndex(m_nCurRow);
  if (IsMainFrameDisplayMode2(this) || index < 0 || index >= n) return;
  if (auto* pPane = dynamic_cast<CPaneWnd*>(GetOwnerPane())) pPane->SendSymbolLink(m_symbols[static_cast<size_t>(index)], nullptr, "");
}

void CTickSymbolGridWnd::OnWidthTick() {
  m_nTicks++;
  // Widths are looked at on every third tick, and then just when something has asked for it since
  // the last time.
  if (m_nTicks % 3 != 0 || !m_bRefreshWidths) return;
  if (m_tracker.IsFirstRound()) {
    OnFontChange();
    m_tracker.SetFirstRound(0);
  } else {
    CheckWidths();
  }
  m_bRefreshWidths = FALSE;
}

// Decides whether the new texts need a new layout. Shown columns normally fill the width, so one
// that outgrows its own pushes the sum over: at 500 of 500, a column of 60 needing 66 makes 506
// and everything is measured again. Otherwise a repaint is enough. Hidden columns count as 0.
void CTickSymbolGridWnd::CheckWidths() {
  if (!m_tracker.GetChanged() || !m_grid.GetSafeHwnd()) return;
  m_tracker.SetChanged(0);
  CRect client;
  GetClientRect(&client);
  const int avail = client.Width() - (NeedsScrollBar(client.Height()) ? kBar : 0);
  int sum = 0;
  for (int i = 0; i < GetColumnCount(); i++) {
    const int w = i < static_cast<int>(m_colWidths.size()) ? m_colWidths[static_cast<size_t>(i)] : 0;
    CString widest;
    sum += w > 0 && m_tracker.GetWidest(GetColumnField(i), widest)
               ? std::max(w, m_grid.GetFieldTextWidth(GetColumnField(i), widest))
               : w;
  }
  if (sum > avail) {
    OnFontChange();
    return;
  }
  m_grid.UpdateLayout();
  m_grid.Invalidate(FALSE);
}

void CTickSymbolGridWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kWidthTimer) {
    OnWidthTick();
    return;
  }
  if (nIDEvent != kResubscribeTimer) {
    CTickChildWnd::OnTimer(nIDEvent);
    return;
  }
  // Windows timers repeat, so this one is stopped to run once per scroll.
  KillTimer(kResubscribeTimer);
  // The subscription may have been dropped since the timer was set, and this must not open it
  // again.
  if (!m_nQuoteHandle) return;
  BuildSubscription();
  m_pool.UpdateQuoteListWithData(m_nQuoteHandle, m_strQuoteList, 1, 1);
  m_grid.SetStockPool(&m_pool);
  // Newly visible rows may hold old values in the buffer, so they are filled from the pool before
  // the repaint.
  RefreshSubscribedRows();
  m_grid.Invalidate(FALSE);
}

BOOL CTickSymbolGridWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  CRect client;
  GetClientRect(&client);
  // Whole wheel notches of 120 are taken; finer steps and a list that fits its page are left to
  // others by returning FALSE.
  if (!NeedsScrollBar(client.Height()) || zDelta == 0 || zDelta % 120 != 0) return FALSE;
  // Goes through OnVScroll, so the limits and the delayed resubscription hold here too. One
  // message is one page, even for a delta of several notches.
  SendMessage(WM_VSCROLL, zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP, reinterpret_cast<LPARAM>(m_scrollBar.m_hWnd));
  return TRUE;
}
