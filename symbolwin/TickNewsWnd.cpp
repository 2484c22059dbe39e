/*
 * Shows one symbol's news by merging two sources, provider headlines and a stored history, into a
 * single store that the child grid displays. A full load runs in a fixed order: dates, both
 * sources, merged store, columns, layout. Notifications later refetch one source or slip in one
 * new headline, and compare the result with the old store so that an unchanged view is left alone.
 * Scrolling and keys go to the grid first, and the scroll bar is then set from the grid's top row.
 * The layout depends on the store's count, so it is redone whenever the store is replaced.
 */
#include "TickNewsWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "NewsCage.h"
#include "NewsProviderSet.h"
#include "StockNewsList.h"
#include "SymbolNewsList.h"
#include "TickModeData.h"
#include "ZephLog.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CTickNewsWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickNewsWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

// Quote field 3: the trade date, as yyyymmdd or as a time value.
long QuoteDate(int nField) {
  // Returns yyyymmdd, or 0 when there is no usable date. A value inside the yyyymmdd range passes
  // unchanged; any other positive value is read as seconds since 1970. For example 86400 gives
  // 19700102 where local time is UTC.
  if (nField == kStockNoValue || nField <= 0) return 0;
  if (nField >= 19000101 && nField <= 99991231) return nField;
  const time_t t = static_cast<time_t>(nField);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return (tm.tm_year + 1900) * 10000L + (tm.tm_mon + 1) * 100L + tm.tm_mday;
}

}  // namespace

CTickNewsWnd::CTickNewsWnd() : m_grid(this) {}
// Defined here because the header only forward-declares the classes behind the unique_ptr members,
// and destroying those members needs the complete types.
CTickNewsWnd::~CTickNewsWnd() = default;

BOOL CTickNewsWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // OnDraw fills the background, so without this style the fill would paint over the grid and the
  // scroll bar and make them flicker.
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW), NULL, NULL);
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickNewsWnd::StyleNumber() const { return m_pColorScheme ? m_pColorScheme->GetStyle() : 0; }

int CTickNewsWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The scheme has to be fetched before the scroll bar is created, because StyleNumber reads it
  // and gives 0 while it is null. Both children start with empty rectangles and get their size
  // from LayoutChildren; a failure of either returns -1, which makes the creation of this window
  // fail.
  if (auto& fn = GetDrawHelperHooks().fnColorScheme) m_pColorScheme = fn(this);
  if (!m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID, StyleNumber()) ||
      !m_grid.CreateGrid(this, CRect(0, 0, 0, 0), kGridID))
    return -1;
  return CTickChildWnd::OnCreate(lpCreateStruct);
}

void CTickNewsWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetModeData()) return;
  CRect rc;
  // In a paint cycle only the invalid part is filled; any other DC gets the whole client area.
  if (auto* pPaint = dynamic_cast<CPaintDC*>(pDC))
    rc = pPaint->m_ps.rcPaint;
  else
    GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
}

// ---- dates and sources

void CTickNewsWnd::ReadDates() {
  // Without a stock key the symbol and range of the previous call stay in place.
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  long date = pKey->IsQuoteValid() ? QuoteDate(pKey->GetField(3)) : 0;
  CString end;
  end.Format("%ld", date);
  CString latest;
  // The later of the quote date and the latest news stamp ends the range, compared as numbers.
  // With no valid quote date the end starts as "0", so any positive stamp replaces it.
  if (IStockMgr* pMgr = StockMgr(); pMgr && pMgr->GetLatestNewsStamp(latest) && std::atol(latest) > date) end = latest;
  CString id;
  pKey->GetID(id);
  m_strSymbol = id;
  CString start;
  if (IStockMgr* pMgr = StockMgr()) pMgr->GetNewsStartStamp(start);
  ComputeTickNewsRange(m_range, end, start);
}

// Reads m_pHeadlines, so the list must already be installed in the member. ids is emptied even
// when the call then fails.
BOOL CTickNewsWnd::CollectSymbolIds(CStringArray& ids) {
  ids.RemoveAll();
  CStockKey* pKey = GetStockKey();
  return m_pHeadlines && pKey && m_pHeadlines->CollectSymbolNews(nullptr, static_cast<CStockAttr*>(pKey), ids);
}

BOOL CTickNewsWnd::FillProviderSet(CNewsProviderSet& set) {
  IStockMgr* pMgr = StockMgr();
  // The created set belongs to this function: its content is copied into the caller's set and the
  // object is deleted on return. On failure the caller's set is untouched.
  std::unique_ptr<CNewsProviderSet> filled(pMgr ? pMgr->CreateNewsProviderSet() : nullptr);
  if (!filled) return FALSE;
  set = *filled;
  // The symbol's headlines within the dates.
  set.SetFilterSymbol(1);
  set.SetFilterDate(1);
  return TRUE;
}

// Ends in one of three states: FALSE with no list, TRUE with an empty list when there is no
// provider or the end date is "0", or TRUE with the headlines loaded. The old list is dropped
// first in every case.
BOOL CTickNewsWnd::LoadHeadlineList() {
  m_pHeadlines.reset();
  IStockMgr* pMgr = StockMgr();
  CNewsProviderSet set;
  if (!pMgr || !FillProviderSet(set)) return FALSE;
  std::unique_ptr<CNewsHeadlineList> list(pMgr->CreateHeadlineList());
  if (!list) return FALSE;
  if (set.GetProviderCount() > 0 && m_range.strEnd != "0") {
    // Installed before the ids are collected, since CollectSymbolIds works through the member.
    m_pHeadlines = std::move(list);
    CStringArray ids;
    const BOOL ok = CollectSymbolIds(ids) &&
                    m_pHeadlines->LoadHeadlines(&set, &ids, nullptr, m_range.strHeadStart, m_range.strHeadEnd, -1);
    // A list whose load failed is dropped, so BuildStore cannot merge a partial result.
    if (!ok) m_pHeadlines.reset();
    return ok;
  }
  m_pHeadlines = std::move(list);
  return TRUE;
}

BOOL CTickNewsWnd::LoadStockNewsList() {
  m_pStockNews.reset();
  // No history without a date and days of it.
  if (m_strSymbol.IsEmpty() || m_range.strHistStart.IsEmpty() || std::atol(m_range.strHistStart) <= 0 ||
      m_range.nHistDays <= 0)
    return FALSE;
  auto list = std::make_unique<CStockNewsList>();
  if (!list->Open(m_strSymbol, m_range.strHistStart, m_range.nHistDays)) return FALSE;
  m_pStockNews = std::move(list);
  return TRUE;
}

// Each flag says whether that source is fetched again; a source with FALSE is merged as it already
// stands in its member and counts as a success. UpdateOneSource(FALSE, TRUE), for example, reopens
// the history and reuses the headlines. The store is replaced at the start, so it is non-null
// afterwards even if both sources fail, and whatever did load is still in it.
BOOL CTickNewsWnd::BuildStore(std::unique_ptr<CSymbolNewsList>& store, BOOL bHeadlines, BOOL bHistory) {
  store = std::make_unique<CSymbolNewsList>();
  const BOOL okHead = bHeadlines ? LoadHeadlineList() : TRUE;
  const BOOL okHist = bHistory ? LoadStockNewsList() : TRUE;
  BOOL ok = okHead && okHist;
  if (okHead && m_pHeadlines) ok &= store->AppendHeadlines(m_pHeadlines.get());
  if (okHist && m_pStockNews) ok &= store->AppendStockNews(m_pStockNews.get());
  return ok;
}

// ---- columns, layout, scroll bar

BOOL CTickNewsWnd::GetColumnWidths(CUIntArray& widths, int nTotal) {
  CFont* pFont = GetModeData() ? GetRoleFont(0, FALSE) : nullptr;
  if (!pFont || !m_hWnd) return FALSE;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pFont);
  // The sample strings fix the first two widths; the time sample has one digit more than a mm/dd
  // hh:mm text, which leaves some room before the title. The title takes the rest: with 20 and 80
  // a total of 300 leaves 200, and a total of 90 is held at 0.
  const int mark = dc.GetTextExtent(">> ", 3).cx, time = dc.GetTextExtent("00/00 00:000", 12).cx;
  dc.SelectObject(pOld);
  if (nTotal == -1) {
    CRect rc;
    GetClientRect(&rc);
    nTotal = rc.Width();
  }
  widths.SetSize(3);
  widths[0] = static_cast<UINT>(mark);
  widths[1] = static_cast<UINT>(time);
  widths[2] = static_cast<UINT>(std::max(0, nTotal - time - mark));
  return TRUE;
}

void CTickNewsWnd::SetupColumns() {
  CUIntArray widths;
  // Without a font or window the columns still get 10 pixels each, because ApplyColumnWidths
  // refuses a grid that does not have exactly three columns.
  if (!GetColumnWidths(widths, -1)) {
    widths.SetSize(3);
    widths[0] = widths[1] = widths[2] = 10;
  }
  m_grid.ClearColumns();
  m_grid.AddColumn("", static_cast<int>(widths[0]));
  m_grid.AddColumn(LoadTickText(48013), static_cast<int>(widths[1]));
  m_grid.AddColumn(LoadTickText(48205), static_cast<int>(widths[2]));
  m_grid.SetFixedColumns(3);
  m_grid.ShowHeader(FALSE);
  m_grid.SetAllowColumnResize(FALSE);
  m_grid.Reset();
}

void CTickNewsWnd::ApplyColumnWidths(int cx) {
  // Uses the grid's own client width, which is smaller than cx while the scroll bar is shown, and
  // falls back to cx while the grid has no width. OnSize, Reload and OnReload therefore move the
  // grid first. A title width of 0 becomes 1 here.
  if (!m_grid.m_hWnd || m_grid.GetColumnCount() != 3) return;
  CRect grid;
  m_grid.GetClientRect(&grid);
  CUIntArray widths;
  if (!GetColumnWidths(widths, grid.Width() > 0 ? grid.Width() : cx)) return;
  for (int i = 0; i < 3; i++) m_grid.SetColumnWidth(i, std::max(1, static_cast<int>(widths[i])), FALSE);
  m_grid.UpdateLayout();
}

void CTickNewsWnd::LayoutChildren(int cx, int cy) {
  if (!m_grid.m_hWnd || !m_scrollBar.m_hWnd) return;
  const int count = m_pStore ? m_pStore->GetCount() : 0;
  int w = cx;
  // The bar appears when the store has more rows than fit in cy. With cx 300 the grid then gets
  // 285 pixels and the bar the last 15; otherwise the grid takes the full width.
  if (count > m_grid.GetRowsPerPage(cy) && GetModeData() && !IsMainFrameDisplayMode2(this)) {
    w = std::max(0, cx - kScrollBarWidth);
    m_scrollBar.MoveWindow(w, 0, kScrollBarWidth, cy);
    m_scrollBar.ShowWindow(SW_SHOWNA);
  } else {
    m_scrollBar.ShowWindow(SW_HIDE);
  }
  m_grid.MoveWindow(0, 0, w, cy);
  UpdateScrollBar();
}

// A -1 for either end of the range gives the range 0 to 0, a -1 position leaves the thumb where it
// is, and a page of 0 or -1 is not sent. SIF_DISABLENOSCROLL greys the bar instead of removing it
// when there is nothing to scroll.
void CTickNewsWnd::SetScrollInfo(int nMin, int nMax, int nPos, int nPage) {
  if (!m_scrollBar.m_hWnd) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_DISABLENOSCROLL;
  si.nMin = nMin == -1 || nMax == -1 ? 0 : nMin;
  si.nMax = nMin == -1 || nMax == -1 ? 0 : nMax;
  if (nPos != -1) {
    si.fMask |= SIF_POS;
    si.nPos = nPos;
  }
  if (nPage != 0 && nPage != -1) {
    si.fMask |= SIF_PAGE;
    si.nPage = static_cast<UINT>(nPage);
  }
  m_scrollBar.SetScrollInfo(&si, TRUE);
}

void CTickNewsWnd::SyncScrollFromGrid() {
  if (!m_pStore) return;
  // The maximum is the last row's index: 40 entries give 0 to 39. An empty store passes -1, which
  // SetScrollInfo turns into the range 0 to 0.
  SetScrollInfo(0, m_pStore->GetCount() - 1, m_grid.GetTop(), m_grid.GetRowsPerPageNow());
}

void CTickNewsWnd::UpdateScrollBar() {
  if (!m_pStore || !m_scrollBar.m_hWnd) return;
  SyncScrollFromGrid();
  m_scrollBar.ColorSetChange(StyleNumber());
  m_scrollBar.Invalidate(FALSE);
}

// ---- the pane's calls

void CTickNewsWnd::Reload() {
  if (!m_hWnd) return;
  // The order matters. Both loaders read m_range and m_strSymbol, so the dates come before the
  // store; the store's count decides whether the bar is shown, so it comes before the layout; and
  // the column widths come from the grid's width after the layout.
  m_grid.MeasureRowHeight();
  ReadDates();
  // The result can be ignored because BuildStore leaves m_pStore non-null, which the log line
  // below relies on.
  BuildStore(m_pStore, TRUE, TRUE);
  {
    const int history = m_pStockNews ? m_pStockNews->GetCount() : 0;
    CZephLog log;
    log(64).Write("CTickNewsWnd - %s to %s: %d headlines, %d of history from %s (%d days)", LPCSTR(m_strSymbol),
                  LPCSTR(m_range.strEnd), m_pStore->GetCount() - history, history, LPCSTR(m_range.strHistStart),
                  m_range.nHistDays);
  }
  SetupColumns();
  UpdateScrollBar();
  CRect rc;
  GetClientRect(&rc);
  LayoutChildren(rc.Width(), rc.Height());
  ApplyColumnWidths(rc.Width());
  m_grid.ClearRowRects();
  m_grid.Invalidate(FALSE);
  Invalidate(FALSE);
}

// Each showing fetches everything again; hiding does nothing.
void CTickNewsWnd::OnShowChild(BOOL bShown) {
  if (!bShown) return;
  if (m_scrollBar.m_hWnd && m_pColorScheme) m_scrollBar.ColorSetChange(StyleNumber());
  Reload();
}

void CTickNewsWnd::OnFontChange() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  ApplyColumnWidths(rc.Width());
  m_grid.Relayout();
  LayoutChildren(rc.Width(), rc.Height());
}

void CTickNewsWnd::OnColorChange() {
  if (auto& fn = GetDrawHelperHooks().fnColorScheme) m_pColorScheme = fn(this);
  if (m_scrollBar.m_hWnd) m_scrollBar.ColorSetChange(StyleNumber());
  if (m_grid.m_hWnd) m_grid.Invalidate(FALSE);
  InvalidateIfAlive();
}

// Asks for fresh data while keeping the store object and the date range of the last ReadDates. The
// history is closed and opened again over that range, and dropped if it does not open, so no
// closed list stays in the member.
void CTickNewsWnd::ClearNews() {
  if (IStockMgr* pMgr = StockMgr()) pMgr->RefreshNewsProviders();
  // One request for fresh news serves the store and the headline list.
  if (m_pStore) m_pStore->RequestUpdate();
  if (m_pHeadlines) m_pHeadlines->Clear();
  if (m_pStockNews) {
    m_pStockNews->Close();
    if (!m_pStockNews->Open(m_strSymbol, m_range.strHistStart, m_range.nHistDays)) m_pStockNews.reset();
  }
}

void CTickNewsWnd::OnReload() {
  if (!m_hWnd) return;
  ClearNews();
  CRect rc;
  GetClientRect(&rc);
  LayoutChildren(rc.Width(), rc.Height());
  ApplyColumnWidths(rc.Width());
  m_grid.ForgetRemembered();
  m_grid.ClearRowRects();
  m_grid.Invalidate(FALSE);
  m_grid.UpdateWindow();
  Invalidate(FALSE);
  UpdateWindow();
}

void CTickNewsWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  const int scale = std::max(1, nScale);
  // Gives a child's rectangle in this window's client coordinates times the scale: a grid at 0,0
  // to 285,200 becomes 0,0 to 570,400 at scale 2. Scales below 1 count as 1.
  auto placed = [this, scale](CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    ScreenToClient(&rc);
    return CRect(rc.left * scale, rc.top * scale, rc.right * scale, rc.bottom * scale);
  };
  if (m_grid.m_hWnd) {
    const CRect rc = placed(m_grid);
    // The origin moves to the grid's corner so that the grid can paint in its own coordinates, and
    // is put back before the scroll bar is drawn.
    const CPoint old = pDC->SetViewportOrg(rc.TopLeft());
    m_grid.PaintAll(pDC);
    pDC->SetViewportOrg(old);
  }
  if (m_scrollBar.m_hWnd && (m_scrollBar.GetStyle() & WS_VISIBLE)) m_scrollBar.Printing(pDC, placed(m_scrollBar));
}

// ---- notifications

BOOL CTickNewsWnd::VisibleEntriesDiffer(const CSymbolNewsList& oldStore, const CSymbolNewsList& newStore) {
  // The first and last visible rows stand for the page: with top 5 and a page of 10, rows 5 and 14
  // are compared by title. If either store fits on one page the answer is TRUE without comparing.
  // The comparison is bounded by the title field's size.
  const int page = m_grid.GetRowsPerPageNow();
  if (oldStore.GetCount() <= page || newStore.GetCount() <= page) return TRUE;
  const int top = m_grid.GetTop(), last = top + page - 1;
  for (int i : {top, last}) {
    const SymbolNewsEntry* a = oldStore.GetAt(i);
    const SymbolNewsEntry* b = newStore.GetAt(i);
    if (!a || !b || std::strncmp(a->title, b->title, sizeof a->title) != 0) return TRUE;
  }
  return FALSE;
}

void CTickNewsWnd::AfterStoreChange(BOOL bRepaint) {
  if (!m_pStore) return;
  // Runs before the selection and top row are read, so both describe the new store. A view at row
  // 0 goes to the top again to show new entries, while a reader further down keeps the place. The
  // layout follows in every case, because the new count may cross the page size.
  m_grid.Refind();
  if (m_grid.GetSelected() != 0 || m_grid.GetTop() != 0) {
    if (bRepaint) m_grid.Invalidate(FALSE);
  } else if (bRepaint) {
    m_grid.Navigate(CTickNewsGrid::kCmdTop);
    m_grid.Invalidate(FALSE);
  }
  CRect rc;
  GetClientRect(&rc);
  LayoutChildren(rc.Width(), rc.Height());
}

void CTickNewsWnd::UpdateOneSource(BOOL bHeadlines, BOOL bHistory) {
  // Built beside the current store, so the old entries are still there to compare with.
  std::unique_ptr<CSymbolNewsList> fresh;
  BuildStore(fresh, bHeadlines, bHistory);
  if (m_pStore && fresh->GetCount() == m_pStore->GetCount()) {
    // The same records: nothing to show anew.
    bool same = true;
    for (int i = 0; same && i < fresh->GetCount(); i++) same = fresh->GetAt(i)->IsSame(*m_pStore->GetAt(i)) != FALSE;
    if (same) return;
  }
  // Must come before the move below, which destroys the old store.
  const BOOL changed = !m_pStore || VisibleEntriesDiffer(*m_pStore, *fresh);
  m_pStore = std::move(fresh);
  AfterStoreChange(changed);
}

void CTickNewsWnd::AddNewHeadline(const void* pRecord) {
  if (!pRecord || m_range.strEnd == "0" || !m_pHeadlines || !m_pStore) return;
  CNewsProviderSet set;
  if (!FillProviderSet(set) || set.GetProviderCount() <= 0) return;
  CStringArray ids;
  if (!CollectSymbolIds(ids)) return;
  const int before = m_pHeadlines->GetCount();
  const int n = m_pHeadlines->LoadHeadline(static_cast<const NewsNotifyRec*>(pRecord), &set, &ids, nullptr,
                                           m_range.strHeadStart, m_range.strHeadEnd, -1);
  if (n <= 0) return;
  // The list keeps its order: a headline that is not the newest lands
  // inside it, and the store takes the headlines again.
  const SymbolNewsEntry* first = m_pStore->GetAt(0);
  // If the n new headlines all went to the front, the former first headline now sits at index n
  // and equals the store's first entry. With one new headline at the front, index 1 holds the old
  // first and prepending is enough; had it landed at index 2, index 1 would hold the old second,
  // the test fails, and the store is merged again without fetching.
  const NewsHeadlineRec* now = m_pHeadlines->GetAt(n);
  const bool atFront = before == 0 || (first && first->source == 0 && now &&
                                       SymbolNewsEntry::FromHeadline(*now).IsSame(*first));
  if (atFront)
    m_pStore->PrependHeadlines(m_pHeadlines.get(), n);
  else
    BuildStore(m_pStore, FALSE, FALSE);
  AfterStoreChange(m_grid.GetTop() == 0);
}

void CTickNewsWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL) {
  if (!m_hWnd) return;
  switch (nKind) {
    case 12:
    case 16:
    case 19:
      UpdateOneSource(TRUE, FALSE);
      break;
    case 21:
      UpdateOneSource(FALSE, TRUE);
      break;
    case VELTS_STOCK_NEWS: {
      // The market data's notice of new history items of an open list.
      const auto* p = static_cast<const StockNewsNotice*>(pRecord);
      // The length is bounded by the field's size, so the id need not end in a null. Notices for
      // other symbols are ignored.
      if (p && m_pStockNews && m_strSymbol == CString(p->id, int(strnlen(p->id, sizeof p->id))))
        UpdateOneSource(FALSE, TRUE);
      break;
    }
    case 17:
      Reload();
      break;
    case 18:
      AddNewHeadline(pRecord);
      break;
    default:
      break;
  }
}

// ---- input

void CTickNewsWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimized or empty window keeps its last layout.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutChildren(cx, cy);
  ApplyColumnWidths(cx);
}

void CTickNewsWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  switch (nSBCode) {
    case SB_LINEUP:
      m_grid.Navigate(CTickNewsGrid::kCmdLineUp);
      break;
    case SB_LINEDOWN:
      m_grid.Navigate(CTickNewsGrid::kCmdLineDown);
      break;
    case SB_PAGEUP:
      m_grid.Navigate(CTickNewsGrid::kCmdPageUp);
      break;
    case SB_PAGEDOWN:
      m_grid.Navigate(CTickNewsGrid::kCmdPageDown);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      m_grid.Navigate(CTickNewsGrid::kCmdScrollTo, static_cast<int>(nPos));
      break;
    default:
      return;
  }
  // The grid decides where a command ends, so the bar takes its position from the grid instead of
  // from nPos.
  SyncScrollFromGrid();
}

void CTickNewsWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  static const struct {
    UINT key;
    int command;
  } kKeys[] = {{VK_RETURN, CTickNewsGrid::kCmdOpen}, {VK_PRIOR, CTickNewsGrid::kCmdPageUpSelect},
               {VK_NEXT, CTickNewsGrid::kCmdPageDownSelect}, {VK_END, CTickNewsGrid::kCmdEnd},
               {VK_HOME, CTickNewsGrid::kCmdTop}, {VK_UP, CTickNewsGrid::kCmdUp},
               {VK_DOWN, CTickNewsGrid::kCmdDown}};
  for (const auto& k : kKeys)
    if (k.key == nChar) {
      m_grid.Navigate(k.command);
      SyncScrollFromGrid();
      break;
    }
  // The base class gets every key, including those the grid has just handled.
  CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
