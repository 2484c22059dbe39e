/*
 * Shows a symbol's news for a span of days as a grid in which live headlines come first and stored
 * news follows. SetSource decides which days come from which list, loads them and puts the
 * selection back on the same record. GetRowRecord turns one running row number into a record of
 * either list, and drawing, tips and opening all go through it. Painting notes the clickable areas
 * by screen row, and the mouse handlers read them, adding m_nFirstRow to get the running number.
 * Data comes from the hooks where they are set, otherwise from the stock manager.
 */
#include "ChartNewsList.h"

#include <algorithm>
#include <commctrl.h>
#include <ctime>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DbcsText.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "NewsCage.h"
#include "NewsProviderSet.h"
#include "StockMgr.h"
#include "StockNewsList.h"
#include "TABaseWnd.h"
#include "ZephAppBase.h"
#include "StrUtil.h"

BEGIN_MESSAGE_MAP(CChartNewsList, CGridWndBase)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

ChartNewsHooks& GetChartNewsHooks() {
  // One shared instance, returned by reference, so a hook set through it takes effect for each
  // list from its next call on.
  static ChartNewsHooks hooks;
  return hooks;
}

namespace {

// The stock manager's store where no hook is set.
CNewsHeadlineList* NewHeadlineList() {
  // The result may be null, and the callers below take ownership of it in a unique_ptr, so a hook
  // must return an object that can be deleted.
  const ChartNewsHooks& h = GetChartNewsHooks();
  if (h.createHeadlineList) return h.createHeadlineList();
  return g_pStockMgr ? g_pStockMgr->CreateHeadlineList() : nullptr;
}

BOOL FillProviderSet(CNewsProviderSet& set) {
  const ChartNewsHooks& h = GetChartNewsHooks();
  if (h.providerSet) return h.providerSet(set);
  return g_pStockMgr && g_pStockMgr->GetNewsProviderSet(set);
}

CStockNewsList* NewStockNews(LPCSTR lpszID, LPCSTR lpszDate, int nDays) {
  const ChartNewsHooks& h = GetChartNewsHooks();
  if (h.createStockNews) return h.createStockNews(lpszID, lpszDate, nDays);
  CStockNewsList* p = nullptr;
  // p is handed on just when the call succeeds; without a stock manager or on failure the caller
  // gets null.
  return g_pStockMgr && g_pStockMgr->CreateStockNewsList(lpszID, lpszDate, nDays, &p) ? p : nullptr;
}

BOOL EarliestStamp(CString& strStamp) {
  const ChartNewsHooks& h = GetChartNewsHooks();
  if (h.earliestStamp) return h.earliestStamp(strStamp);
  return g_pStockMgr && g_pStockMgr->GetEarliestNewsStamp(strStamp);
}

}  // namespace

BOOL GetChartLatestNewsStamp(CString& strStamp) {
  const ChartNewsHooks& h = GetChartNewsHooks();
  if (h.latestStamp) return h.latestStamp(strStamp);
  return g_pStockMgr && g_pStockMgr->GetLatestNewsStamp(strStamp);
}

namespace {

CString Trimmed(const char* p, size_t n) {
  // The records hold fixed-width fields that may fill their array without a terminator, so strnlen
  // stops at the field's size.
  CString s(p, static_cast<int>(strnlen(p, n)));
  s.TrimRight(' ');
  return s;
}

// Dates yyyymmdd as days since 1970 (UTC noon, so no zone shift moves them).
long Days(int nDate) {
  // Turns a date into a day number, so spans can be added and subtracted across month ends. tm_mon
  // counts from 0 and tm_year from 1900, hence the two corrections.
  std::tm tm{};
  tm.tm_year = nDate / 10000 - 1900;
  tm.tm_mon = nDate / 100 % 100 - 1;
  tm.tm_mday = nDate % 100;
  tm.tm_hour = 12;
  return static_cast<long>(timegm(&tm) / 86400);
}

// The inverse of Days, also at noon UTC: DateOf(Days(20240301) - 1) gives 20240229.
int DateOf(long nDays) {
  const time_t t = static_cast<time_t>(nDays) * 86400 + 12 * 3600;
  std::tm tm{};
  gmtime_r(&t, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// Checks just that year, month and day are above zero, which is enough to reject 0, the number
// that an empty or "0" date text turns into.
bool ValidDate(int nDate) { return nDate / 10000 > 0 && nDate / 100 % 100 > 0 && nDate % 100 > 0; }

CString DateText(int nDate) {
  CString s;
  s.Format("%d", nDate);
  return s;
}

}  // namespace

CChartNewsList::CChartNewsList() = default;
CChartNewsList::~CChartNewsList() = default;

// The widths of 10 are provisional: RecalcLayout replaces them once the window exists and three
// columns are present. Without a window UpdateMetrics returns at once.
void CChartNewsList::SetupColumns() {
  ClearColumns();
  AddColumn(CStrUtil::LoadResourceString(48206), 10);
  AddColumn(CStrUtil::LoadResourceString(48013), 10);
  AddColumn(CStrUtil::LoadResourceString(48205), 10);
  SetFixedColumns(3);
  ShowHeader(FALSE);
  SetAllowColumnResize(FALSE);
  m_nSelected = 0;
  m_nFirstRow = 0;
  UpdateMetrics();
}

int CChartNewsList::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CGridWndBase::OnCreate(lpCreateStruct) == -1) return -1;
  // The timer drives CheckHoverLeft and is stopped again in OnDestroy.
  SetTimer(kIdTimer, kTimerMs);
  EnableToolTips(TRUE);
  return 0;
}

void CChartNewsList::OnDestroy() {
  KillTimer(kIdTimer);
  CGridWndBase::OnDestroy();
}

// ---- sources

void CChartNewsList::DropLists() {
  m_pHeadlines.reset();
  m_pStored.reset();
}

// Counts 0 when the current type doesn't show headlines, even if a list is still held. Row numbers
// therefore follow the type and not just the lists.
int CChartNewsList::HeadlineCount() const { return ShowsHeadlines() && m_pHeadlines ? m_pHeadlines->GetCount() : 0; }

int CChartNewsList::StoredCount() const { return (m_nType == 1 || m_nType == 2) && m_pStored ? m_pStored->GetCount() : 0; }

int CChartNewsList::GetRowCount() const { return HeadlineCount() + StoredCount(); }

// Returns 0 for a headline, 1 for stored news and -1 for no such row, and fills just the matching
// output; either pointer may be null. With 3 headlines and 5 stored items, row 4 is stored item 1
// and row 8 is -1.
int CChartNewsList::GetRowRecord(int nRow, StockNewsRec* pStored, NewsHeadlineRec* pHeadline) const {
  if (nRow < 0) return -1;
  const int h = HeadlineCount();
  if (nRow < h) {
    if (pHeadline) m_pHeadlines->GetHeadline(nRow, *pHeadline);
    return 0;
  }
  if (nRow - h < StoredCount()) {
    if (pStored) m_pStored->GetHeadline(nRow - h, *pStored);
    return 1;
  }
  return -1;
}

// Copies the selected record itself, because its row number may mean something else after a
// reload. It must be taken before the lists or the type change.
CChartNewsList::RowKey CChartNewsList::SelectedKey() const {
  RowKey key;
  key.kind = GetRowRecord(m_nSelected, &key.stored, &key.headline);
  return key;
}

// Finds the remembered record in the new lists; a stored item's index is shifted by the headlines
// above it. If the record is gone, the old row number stays, or becomes 0 when it lies past the
// end.
void CChartNewsList::RestoreSelection(const RowKey& key) {
  int row = -1;
  if (key.kind == 0 && m_pHeadlines && ShowsHeadlines()) row = m_pHeadlines->FindHeadline(&key.headline);
  if (key.kind == 1 && m_pStored) {
    const int i = m_pStored->FindHeadline(&key.stored);
    if (i >= 0) row = i + HeadlineCount();
  }
  if (row >= 0) m_nSelected = row;
  if (m_nSelected >= GetRowCount()) m_nSelected = 0;
}

// Divides nDays ending at nDate between the two sources. For 20240310, 10 days and an earliest
// headline on 20240306, h is 4: headlines cover 20240306 to 20240310, and 5 stored days end at
// 20240305. A stored start of 0 means that no stored news is needed.
void CChartNewsList::SplitDays(int nDate, int nDays, int nEarliest, int* pStoredStart, int* pStoredDays, int* pFrom,
                               int* pTo) {
  *pStoredStart = nDate;
  *pStoredDays = nDays;
  *pFrom = *pTo = nDate;
  // An invalid date leaves the defaults in place. For 0, SetSource then gets a stored start of 0
  // and a range starting at 0, so neither source is asked for news.
  if (!ValidDate(nDate)) return;
  // Without a usable earliest date the headlines cover just nDate itself, and the other nDays - 1
  // days are left to the stored news.
  const int e = ValidDate(nEarliest) ? nEarliest : nDate;
  const int h = static_cast<int>(Days(nDate) - Days(e));
  if (h < nDays) {
    // The days before the earliest headline come from the stored news.
    *pStoredDays = nDays - h - 1;
    *pStoredStart = *pStoredDays > 0 ? DateOf(Days(e) - 1) : 0;
    if (*pStoredDays <= 0) *pStoredDays = 0;
    *pFrom = e;
  } else if (h == nDays) {
    *pStoredStart = 0;
    *pStoredDays = 0;
    *pFrom = e;
  } else {
    *pStoredStart = 0;
    *pStoredDays = 0;
    *pFrom = DateOf(Days(nDate) - std::max(0, nDays - 1));
  }
}

// Returns whether the shown list was replaced or dropped, which SetSource uses to decide on a
// repaint.
BOOL CChartNewsList::LoadStored(LPCSTR lpszDate, int nDays, bool bChanged) {
  std::unique_ptr<CStockNewsList> list(NewStockNews(m_strSymbol, lpszDate, nDays));
  if (!list) {
    // The store failed: nothing stored is shown.
    const bool had = m_pStored != nullptr;
    m_pStored.reset();
    return had;
  }
  // An equal, non-empty list for an unchanged source is thrown away, so a refresh without news
  // neither repaints nor moves the view. An empty result is taken over as it is.
  if (list->GetCount() > 0 && m_pStored && !bChanged && list->IsEqual(*m_pStored)) return FALSE;
  m_pStored = std::move(list);
  return TRUE;
}

// The codes whose headlines concern the symbol (its related codes and its
// id, sorted); FALSE for none.
BOOL CChartNewsList::SymbolIds(const CString& strSymbol, CStringArray& ids) const {
  ids.RemoveAll();
  CString id = strSymbol;
  id.Trim();
  if (id.IsEmpty()) return FALSE;
  std::unique_ptr<CNewsHeadlineList> codes(NewHeadlineList());
  // If the related codes can't be looked up, the symbol's own id still serves as the filter, so
  // the headlines aren't loaded unfiltered.
  if (!codes || !codes->AddSymbolCodes(id, ids)) ids.Add(id);
  // Sorted here for both callers, after the last code was added; adding another one later would
  // break the order.
  CNewsHeadlineList::SortCodes(ids);
  return TRUE;
}

// The set's switches for the headlines naming the symbol on the chart's days.
void CChartNewsList::PrepareSet(CNewsProviderSet& set) {
  // Used by both LoadHeadlines and AddHeadline, so that a single arriving headline passes the same
  // switches as a full load.
  set.SetFilterSymbol(1);
  set.SetFilterDate(1);
}

BOOL CChartNewsList::LoadHeadlines(bool bChanged) {
  // The old source's headlines go first, so a failure further down can't leave them under a new
  // symbol or date.
  if (bChanged) m_pHeadlines.reset();
  CNewsProviderSet set;
  if (!FillProviderSet(set)) return FALSE;
  PrepareSet(set);
  // Loading goes into a new list and the shown one stays whole until the swap. With no date the
  // new list stays empty but can still be installed, and AddHeadline needs an existing list to add
  // to.
  std::unique_ptr<CNewsHeadlineList> list(NewHeadlineList());
  if (!list) return FALSE;
  // Live headlines need a date.
  if (m_strDate != "0" && atoi(m_strFrom) > 0 && SymbolIds(m_strSymbol, m_ids))
    list->LoadHeadlines(&set, &m_ids, nullptr, m_strFrom, m_strTo, -1);
  if (!m_pHeadlines || list->GetCount() != m_pHeadlines->GetCount() || bChanged) {
    m_pHeadlines = std::move(list);
    return TRUE;
  }
  return FALSE;
}

// Type 1 shows stored news, type 2 splits the days between both sources, and other types load
// headlines. The two load flags let a caller update one source alone. Returns 1 when the shown
// lists changed.
int CChartNewsList::SetSource(LPCSTR lpszSymbol, LPCSTR lpszDate, int nDays, int nType, BOOL bLoadHeadlines,
                              BOOL bLoadStored) {
  // Must come before the members are set, because the row lookup depends on the current type and
  // lists.
  const RowKey key = SelectedKey();
  // Taken into locals first, since Refresh passes the members themselves. A null or empty date
  // becomes "0", which keeps live headlines from being loaded.
  const CString symbol = lpszSymbol ? lpszSymbol : "", date = lpszDate && *lpszDate ? lpszDate : "0";
  const bool changed = symbol != m_strSymbol || date != m_strDate || nDays != m_nDays || nType != m_nType;
  m_nFirstRow = 0;
  if (changed) m_nSelected = 0;
  m_strSymbol = symbol;
  m_strDate = date;
  m_nDays = nDays;
  m_nType = nType;
  m_strStoredStart = date;
  m_nStoredDays = nDays;
  m_strFrom = m_strTo = date;
  BOOL took = FALSE;
  if (nType == 1) {
    m_strFrom.Empty();
    m_strTo.Empty();
    if (bLoadStored) took |= LoadStored(m_strStoredStart, m_nStoredDays, changed);
  } else if (nType == 2) {
    CString stamp;
    const int d = atoi(date);
    // If no earliest stamp is known, the chart's own date takes its place, so just that one day is
    // expected from the headlines.
    const int e = EarliestStamp(stamp) ? atoi(stamp) : d;
    int start = 0, days = 0, from = 0, to = 0;
    SplitDays(d, nDays, e, &start, &days, &from, &to);
    m_strStoredStart = start > 0 ? DateText(start) : CString();
    m_nStoredDays = days;
    m_strFrom = DateText(from);
    m_strTo = DateText(to);
    // The live headlines cover the whole span, so stored rows from an earlier source are dropped
    // even if bLoadStored is off. It counts as a change just if there was a list.
    if (m_strStoredStart.IsEmpty()) {
      if (m_pStored) took = TRUE;
      m_pStored.reset();
    } else if (bLoadStored) {
      took |= LoadStored(m_strStoredStart, m_nStoredDays, changed);
    }
    if (bLoadHeadlines) took |= LoadHeadlines(changed);
  } else {
    if (bLoadHeadlines) took |= LoadHeadlines(changed);
  }
  if (took) {
    // Comes after both loads, because a stored row's number depends on the final headline count.
    RestoreSelection(key);
    if (m_hWnd) Invalidate(FALSE);
  }
  return took ? 1 : 0;
}

// Asks for the current source again. If something changed, the view goes to the top row, which
// overrides the selection that SetSource had restored.
int CChartNewsList::Refresh() {
  const int took = SetSource(m_strSymbol, m_strDate, m_nDays, m_nType, TRUE, TRUE);
  if (took) {
    m_nFirstRow = 0;
    m_nSelected = 0;
    if (m_hWnd) Invalidate(FALSE);
  }
  return took;
}

// Closes the stored list and asks the headline list for an update; both objects stay in place, and
// the view returns to the top.
void CChartNewsList::RequestUpdate() {
  if (m_pStored) m_pStored->Close();
  if (m_pHeadlines) m_pHeadlines->RequestUpdate(nullptr);
  m_nFirstRow = 0;
  m_nSelected = 0;
  if (m_hWnd) Invalidate(FALSE);
}

// Adds one arriving headline to the list already shown, under the same filters and dates as
// LoadHeadlines. pRecord must point to a NewsNotifyRec, because the cast can't check it. Returns 1
// when the headline was taken.
int CChartNewsList::AddHeadline(const void* pRecord) {
  if (!pRecord || !ShowsHeadlines() || m_strDate == "0" || !m_pHeadlines) return 0;
  // Taken before the insert, which may shift the rows; RestoreSelection then finds the same record
  // at its new place.
  const RowKey key = SelectedKey();
  CNewsProviderSet set;
  if (!FillProviderSet(set)) return 0;
  PrepareSet(set);
  if (atoi(m_strFrom) <= 0 || !SymbolIds(m_strSymbol, m_ids)) return 0;
  if (m_pHeadlines->LoadHeadline(static_cast<const NewsNotifyRec*>(pRecord), &set, &m_ids, nullptr, m_strFrom, m_strTo,
                                 -1) <= 0)
    return 0;
  RestoreSelection(key);
  if (m_hWnd) Invalidate(FALSE);
  return 1;
}

// ---- opening

void CChartNewsList::OpenRow(int nRow) {
  StockNewsRec stored{};
  NewsHeadlineRec headline{};
  const ChartNewsHooks& h = GetChartNewsHooks();
  // Without the matching hook nothing opens. The row is the running number over both lists, not
  // the screen row.
  switch (GetRowRecord(nRow, &stored, &headline)) {
    case 0:
      if (h.showNotice) h.showNotice(this, headline);
      break;
    case 1:
      if (h.showNewsNotice) h.showNewsNotice(this, stored);
      break;
    default:
      break;
  }
}

// Returns 1 when the selected row exists, whether or not a hook was there to show it.
int CChartNewsList::OpenSelected() {
  if (GetRowRecord(m_nSelected, nullptr, nullptr) < 0) return 0;
  OpenRow(m_nSelected);
  return 1;
}

// ---- scrolling

void CChartNewsList::Scroll(int nAction, int nPos) {
  const int rows = GetRowCount();
  // At least one row per page, so paging still moves in a pane too low for a whole row.
  const int page = std::max(1, GetRowsPerPage(0));
  const int first = m_nFirstRow, selected = m_nSelected;
  // Actions 0 and 1 move by a row, 2 and 3 by a page, 4 jumps to nPos, and 5 and 6 move the
  // selection and pull the view after it.
  switch (nAction) {
    case 0:
      if (m_nFirstRow > 0) m_nFirstRow--;
      break;
    case 1:
      if (m_nFirstRow + page < rows) m_nFirstRow++;
      break;
    case 2:
      m_nFirstRow = std::max(0, m_nFirstRow - page);
      break;
    case 3:
      // Stops at the last full page: with 25 rows, a page of 10 and first row 10, the result is 15
      // and not 20. With fewer rows than a page, rows - page is negative and the outer max gives
      // 0.
      m_nFirstRow = std::max(0, std::min(rows - page, m_nFirstRow + page));
      break;
    case 4:
      if (nPos >= 0 && nPos < rows) m_nFirstRow = nPos;
      break;
    case 5:
      if (m_nSelected > 0) m_nSelected--;
      if (m_nSelected == 0) m_nFirstRow = 0;
      else if (m_nSelected < m_nFirstRow || m_nSelected >= m_nFirstRow + page) m_nFirstRow = m_nSelected;
      break;
    case 6:
      if (m_nSelected + 1 < rows) m_nSelected++;
      // Moving down keeps the selected row at the bottom edge: row 12 with a page of 10 makes row
      // 3 the first. Moving up, above, puts it at the top edge instead.
      if (m_nSelected < m_nFirstRow) m_nFirstRow = m_nSelected;
      else if (m_nSelected >= m_nFirstRow + page) m_nFirstRow = m_nSelected - page + 1;
      break;
    default:
      return;
  }
  if ((first != m_nFirstRow || selected != m_nSelected) && m_hWnd) Invalidate(FALSE);
}

BOOL CChartNewsList::NeedsScrollBar(int, int cy) {
  const int rowH = GetRowHeight();
  // Counts just whole rows: a height of 100 with rows of 18 holds 5, so a sixth row needs the bar.
  return rowH > 0 && GetRowCount() > cy / rowH;
}

// ---- metrics and drawing

CFont* CChartNewsList::PaneFont() const {
  // The font belongs to the chart two levels up, list to panel to chart. If a link is missing the
  // result is null, and the callers keep the DC's own font.
  CWnd* pPanel = GetParent();
  auto* pChart = pPanel ? dynamic_cast<CTABaseWnd*>(pPanel->GetParent()) : nullptr;
  CKChartModeData* pData = pChart ? pChart->GetModeData() : nullptr;
  if (CFontRef* pRef = pData ? pData->GetFont(0) : nullptr)
    if (CFont* pFont = pRef->GetFont()) return pFont;
  return nullptr;
}

bool CChartNewsList::IsDisplayMode2() { return IsMainFrameDisplayMode2(this) != FALSE; }

int CChartNewsList::GetTextHeight() {
  CFont* pFont = PaneFont();
  // 12 is the fallback height while there is no window or font to measure with.
  if (!pFont || !m_hWnd) return 12;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pFont);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  // The old font goes back before the DC is released, as GDI expects; the other measuring methods
  // do the same.
  dc.SelectObject(pOld);
  return tm.tmHeight > 0 ? tm.tmHeight : 12;
}

int CChartNewsList::GetRowHeight() { return CGridWndBase::GetRowHeight() + 2; }

void CChartNewsList::UpdateMetrics() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  CFont* pFont = PaneFont();
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  m_nFixedTextHeight = dc.GetTextExtent("國", 2).cy;
  if (pOld) dc.SelectObject(pOld);
  RecalcLayout();
  Invalidate(FALSE);
}

void CChartNewsList::RecalcLayout() {
  // Waits until SetupColumns has added all three columns, because each is addressed by index
  // below.
  if (m_nColumnCount == 3 && m_hWnd) {
    CClientDC dc(this);
    CFont* pFont = PaneFont();
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    const int mark = dc.GetTextExtent(">>", 2).cx;
    // The time column is measured with a sample in the form FormatTime produces, plus one wide
    // character as a gap.
    const int time = dc.GetTextExtent("00/00 00:00", 11).cx + dc.GetTextExtent("國", 2).cx;
    if (pOld) dc.SelectObject(pOld);
    CRect rc;
    GetClientRect(&rc);
    // Display mode 2 has no marker column (the painter needs column 0 to have a width).
    const bool mode2 = IsDisplayMode2();
    m_aColumns[kColMark].nWidth = mode2 ? 1 : std::max(1, mark);
    m_aColumns[kColMark].bShown = !mode2;
    m_aColumns[kColTime].nWidth = std::max(1, time);
    // In mode 2 the hidden marker column keeps a width of 1 that is not charged here. With a
    // client width of 400, a marker of 14 and a time of 80, the title gets 306, provided that is
    // above kMinColumnWidth.
    const int used = (mode2 ? 0 : m_aColumns[kColMark].nWidth) + m_aColumns[kColTime].nWidth;
    m_aColumns[kColTitle].nWidth = std::max(kMinColumnWidth, rc.Width() - used);
  }
  CGridWndBase::RecalcLayout();
}

CString CChartNewsList::FormatTime(LPCSTR lpszDate, LPCSTR lpszTime) {
  const CString d = lpszDate ? lpszDate : "", t = lpszTime ? lpszTime : "";
  // Text too short for the fixed positions gives an empty cell. "20240229" and "093000" give
  // "02/29 09:30".
  if (d.GetLength() < 8 || t.GetLength() < 4) return CString();
  return d.Mid(4, 2) + "/" + d.Mid(6, 2) + " " + t.Left(2) + ":" + t.Mid(2, 2);
}

CString CChartNewsList::CutText(const CString& str, int nMax) { return LeftWholeChars(str, nMax); }

CString CChartNewsList::CellText(int nRow, int nCol) const {
  // nRow is the running number, so it can be compared with m_nSelected directly; DrawCell adds
  // m_nFirstRow before calling.
  if (nCol == kColMark) return nRow == m_nSelected ? ">>" : "  ";
  StockNewsRec stored{};
  NewsHeadlineRec headline{};
  switch (GetRowRecord(nRow, &stored, &headline)) {
    case 0:
      return nCol == kColTime ? FormatTime(Trimmed(headline.date, sizeof headline.date),
                                           Trimmed(headline.time, sizeof headline.time))
                              : Trimmed(headline.title, sizeof headline.title);
    case 1:
      // The stored record's date is read from the front of its key.
      return nCol == kColTime ? FormatTime(Trimmed(stored.key, sizeof stored.key),
                                           Trimmed(stored.time, sizeof stored.time))
                              : Trimmed(stored.title, sizeof stored.title);
    default:
      return CString();
  }
}

CString CChartNewsList::GetTipText(int nRow) const {
  if (GetRowRecord(nRow, nullptr, nullptr) < 0) return CString();
  return CutText(CellText(nRow, kColTime) + "  " + CellText(nRow, kColTitle), kTipChars);
}

void CChartNewsList::DrawBackground(CDC* pDC, RECT* pRect) {
  IColorScheme* pScheme = ::GetColorScheme(this);
  if (pDC && pRect) pDC->FillSolidRect(pRect, pScheme ? pScheme->GetColor(20) : RGB(0, 0, 0));
}

void CChartNewsList::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  if (nRow >= 0 && nRow < kMaxHotRows) {
    // Both vectors grow together, because HitHot runs over the size of m_hotTime and uses the same
    // index in m_hotTitle. The limit above keeps them bounded.
    if (static_cast<int>(m_hotTime.size()) <= nRow) {
      m_hotTime.resize(size_t(nRow + 1));
      m_hotTitle.resize(size_t(nRow + 1));
    }
    // Cleared before the row check below, so a screen row that no longer holds a record can't be
    // clicked at its old place.
    m_hotTime[size_t(nRow)].SetRectEmpty();
    m_hotTitle[size_t(nRow)].SetRectEmpty();
  }
  const int abs = m_nFirstRow + nRow;
  if (!pRowRect || !pDC || GetRowRecord(abs, nullptr, nullptr) < 0) return;
  IColorScheme* pScheme = ::GetColorScheme(this);
  // The stripe follows the running row number, so a row keeps its shade while the list scrolls.
  if (pScheme) pDC->FillSolidRect(pRowRect, pScheme->GetColor(abs % 2 == 0 ? 58 : 59));
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CChartNewsList::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  if (!pCellRect || !pDC || (nCol == kColMark && IsDisplayMode2())) return;
  const int abs = m_nFirstRow + nRow;
  const CString text = CellText(abs, nCol);
  IColorScheme* pScheme = ::GetColorScheme(this);
  const bool hover = abs == m_nHoverRow;
  const COLORREF color = pScheme ? pScheme->GetColor(hover ? 202 : 21) : RGB(255, 255, 255);
  CFont* pFont = PaneFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(color);
  CRect rc(*pCellRect);
  pDC->DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  CRect hot;
  if (nCol != kColMark) {
    hot = rc;
    if (nCol == kColTitle) {
      const int w = pDC->GetTextExtent(text).cx;
      // A short title is clickable just over its text: a width of 120 in a cell of 300 leaves the
      // other 180 inactive. The time cell is active over its full width.
      if (w < rc.Width()) hot.right = rc.left + w;
    }
    // Rows beyond kMaxHotRows have no entry in the vectors, so they are drawn but not recorded.
    if (nRow >= 0 && nRow < static_cast<int>(m_hotTime.size()))
      (nCol == kColTime ? m_hotTime : m_hotTitle)[size_t(nRow)] = hot;
    if (hover) pDC->FillSolidRect(hot.left, hot.bottom - 1, hot.Width(), 1, pScheme ? pScheme->GetColor(21) : color);
  }
  if (pOld) pDC->SelectObject(pOld);
}

// ---- mouse

BOOL CChartNewsList::HitHot(CPoint point, int* pRow, int* pCol) const {
  // Gives the screen row from the last painting, not the running number; callers add m_nFirstRow.
  // Outputs stay as they were when nothing is hit.
  for (size_t r = 0; r < m_hotTime.size(); r++) {
    const int col = m_hotTime[r].PtInRect(point) ? kColTime : m_hotTitle[r].PtInRect(point) ? kColTitle : -1;
    if (col < 0) continue;
    if (pRow) *pRow = static_cast<int>(r);
    if (pCol) *pCol = col;
    return TRUE;
  }
  return FALSE;
}

void CChartNewsList::InvalidateAbsRow(int nRow) {
  CRect rc;
  // Rows above the view are left out, and so is the -1 of no hover, since m_nFirstRow is not below
  // 0.
  if (m_hWnd && nRow >= m_nFirstRow && GetRowRect(nRow - m_nFirstRow, &rc)) InvalidateRect(&rc, FALSE);
}

void CChartNewsList::OnMouseMove(UINT nFlags, CPoint point) {
  int row = -1, col = -1;
  if (HitHot(point, &row, &col)) row += m_nFirstRow;
  if (row != m_nHoverRow || col != m_nHoverCol) {
    // The row left behind is repainted before its number is overwritten, the new one after; both
    // are needed to move the highlight.
    InvalidateAbsRow(m_nHoverRow);
    m_nHoverRow = row;
    m_nHoverCol = col;
    InvalidateAbsRow(m_nHoverRow);
  }
  CGridWndBase::OnMouseMove(nFlags, point);
}

// Once the pointer is over another window no mouse move arrives here to end the highlight, so the
// timer checks the pointer's position.
void CChartNewsList::CheckHoverLeft() {
  if (m_nHoverRow < 0 || !m_hWnd) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  if (::WindowFromPoint(pt) == m_hWnd) return;
  InvalidateAbsRow(m_nHoverRow);
  m_nHoverRow = m_nHoverCol = -1;
}

void CChartNewsList::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kIdTimer) {
    CheckHoverLeft();
    return;
  }
  CGridWndBase::OnTimer(nIDEvent);
}

void CChartNewsList::PostToChart(CPoint point) {
  CWnd* pPanel = GetParent();
  CWnd* pChart = pPanel ? pPanel->GetParent() : nullptr;
  if (!pChart || !pChart->m_hWnd) return;
  // The point goes through screen coordinates, since list and chart have different origins. The
  // message is posted, not sent, so the chart handles it after this call has returned.
  ClientToScreen(&point);
  pChart->ScreenToClient(&point);
  pChart->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void CChartNewsList::OnLButtonDown(UINT nFlags, CPoint point) {
  int row = -1, col = -1;
  if (HitHot(point, &row, &col)) {
    row += m_nFirstRow;
    // The old selected row is repainted too, because its ">>" mark has to vanish.
    InvalidateAbsRow(m_nSelected);
    m_nSelected = m_nHoverRow = row;
    m_nHoverCol = col;
    InvalidateAbsRow(row);
    OpenRow(row);
  }
  // Runs whether or not a row was hit, so the chart also learns of clicks on empty space.
  PostToChart(point);
  CGridWndBase::OnLButtonUp(nFlags, point);
}

// A right press neither selects nor opens a row; it is just passed on to the chart.
void CChartNewsList::OnRButtonDown(UINT, CPoint point) { PostToChart(point); }

INT_PTR CChartNewsList::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  int row = -1, col = -1;
  if (!pTI || !HitHot(point, &row, &col)) return -1;
  const int abs = m_nFirstRow + row;
  const CString tip = GetTipText(abs);
  if (tip.IsEmpty()) return -1;
  // The tip's area reaches from the marker column to the end of the title's active part, with the
  // time cell's height, so moving between the two cells stays on one tool.
  CRect rc = m_hotTitle[size_t(row)];
  rc.left = m_aColumns[kColMark].rcHeader.left;
  rc.top = m_hotTime[size_t(row)].top;
  rc.bottom = m_hotTime[size_t(row)].bottom;
  pTI->hwnd = m_hWnd;
  // One more than the row number, so the first row doesn't get the id 0; each row has its own id,
  // which also serves as the return value.
  pTI->uId = static_cast<UINT_PTR>(abs + 1);
  pTI->rect = rc;
  // MFC releases this text with free, so it has to come from malloc and not from new or the
  // CString's own buffer. The extra byte holds the terminator.
  pTI->lpszText = static_cast<LPSTR>(malloc(size_t(tip.GetLength()) + 1));
  if (pTI->lpszText) memcpy(pTI->lpszText, static_cast<LPCSTR>(tip), size_t(tip.GetLength()) + 1);
  return static_cast<INT_PTR>(pTI->uId);
}
