/*
 * Draws and drives a grid of index members whose columns are picked by quote field number.
 * SetMembers takes the list and LoadQuoteRows then builds a quote buffer for the plain fields,
 * while two computed columns live in text caches that RefreshComputedCells compares and marks.
 * Cells are addressed in three ways: by member index, by sorted row, which m_rows maps to an
 * index, and by visible row, which is the sorted row less m_nFirst. Painting, hit tests and clicks
 * convert between them. A timer ends the change marks, and sorting reorders only the row records,
 * not the member list.
 */
#include "SectorIdxInfoGrid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "ModeData.h"
#include "PageView.h"
#include "QuoteCell.h"
#include "QuoteColor.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "SectorViews.h"
#include "SysParam.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

// Compared with what GetField and GetFieldString return, so that a missing field can be told from
// a real 0.
constexpr int kFieldNoValue = static_cast<int>(0x80000000u);
constexpr UINT kFlashTimer = 4;
constexpr UINT kFlashPeriodMs = 100;
constexpr COLORREF kGridLine = RGB(119, 120, 123);

// Fields listed here are aligned left in both header and cells; the rest go right.
BOOL IsTextField(int f) {
  static const int kText[] = {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164, 207, 208, 393};
  return std::find(std::begin(kText), std::end(kText), f) != std::end(kText);
}

int GridLines() { return g_pSysParam ? g_pSysParam->GetGridLineType() : 0; }

// Any field other than the share lands on cache 1, so callers check IsComputedField first.
int CacheOf(int nField) { return nField == CSectorIdxInfoGrid::kShareField ? 0 : 1; }

// Gives a colour number for the sign of field 78: 28 above zero, 29 below, 21 for zero, a missing
// value or a null key.
int TrendOf(CStockKey* k) {
  const int chg = k ? k->GetField(78) : kFieldNoValue;
  return chg == kFieldNoValue || chg == 0 ? 21 : chg > 0 ? 28 : 29;
}

}  // namespace

// The tick count wraps to 0 after about 49.7 days, so times taken from it are compared by signed
// difference, as OnFlashTick does.
unsigned SectorMarkClock() { return static_cast<unsigned>(::GetTickCount()); }

BEGIN_MESSAGE_MAP(CSectorIdxInfoGrid, CGridWndBase)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

BOOL CSectorIdxInfoGrid::Create(CWnd* pParent, UINT nID) {
  if (!CreateGrid(pParent, CRect(0, 0, 0, 0), nID)) return FALSE;
  EnableToolTips(TRUE);
  SetTimer(kFlashTimer, kFlashPeriodMs, nullptr);
  return TRUE;
}

void CSectorIdxInfoGrid::OnDestroy() {
  // The timer belongs to the window, so it is stopped while the handle is still there.
  KillTimer(kFlashTimer);
  CGridWndBase::OnDestroy();
}

CFontRef* CSectorIdxInfoGrid::FontRef(int nRole) const {
  // Looked up anew on each call, and null while there is no pane or no mode data. Callers of Font
  // then keep the font already selected in the device context.
  CSectorModeData* d = m_pPane ? m_pPane->GetSectorModeData() : nullptr;
  return d ? d->GetFont(nRole) : nullptr;
}

CFont* CSectorIdxInfoGrid::Font(int nRole) const {
  CFontRef* f = FontRef(nRole);
  return f ? f->GetFont() : nullptr;
}

COLORREF CSectorIdxInfoGrid::Color(int n) { return SectorColor(m_pPane ? static_cast<CWnd*>(m_pPane) : this, n); }

BOOL CSectorIdxInfoGrid::SetColumns(const CUIntArray& widths, const CStringArray& captions) {
  // Widths and captions pair up by position. A mismatch is refused before ClearColumns, so the
  // existing columns stay.
  if (widths.GetSize() != captions.GetSize()) return FALSE;
  ClearColumns();
  for (INT_PTR i = 0; i < widths.GetSize(); i++) AddColumn(captions[i], static_cast<int>(widths[i]));
  return TRUE;
}

void CSectorIdxInfoGrid::ClearColumnFields() { std::fill(std::begin(m_anField), std::end(m_anField), 0); }

int CSectorIdxInfoGrid::FindColumnOfField(int nField) const {
  // 0 marks a column without a field, so searching for it would return the first empty column.
  if (nField == 0) return -1;
  for (int c = 0; c < kColumns; c++)
    if (m_anField[c] == nField) return c;
  return -1;
}

void CSectorIdxInfoGrid::SetMembers(const std::vector<CString>& ids, CStockkeyPoolMgr* pPool) {
  m_members = ids;
  m_pPool = pPool;
  // Everything held by member index goes with the old list. Empty row records mean list order, and
  // without a buffer the cells read from the keys until LoadQuoteRows runs. The computed caches
  // are held by symbol and are left to ResetComputedCaches.
  m_rows.clear();
  m_marks.assign(ids.size(), std::vector<unsigned>(kColumns, 0));
  m_nHover = -1;
  m_pBuf.reset();
}

void CSectorIdxInfoGrid::LoadQuoteRows() {
  // Needs the members and the column fields set beforehand. The old buffer goes first, so an early
  // return leaves none rather than an outdated one.
  m_pBuf.reset();
  if (m_members.empty() || !m_pPool) return;
  std::vector<int> fields;
  // Computed fields are derived in GetComputedText, so the buffer is not asked for them.
  for (int f : m_anField)
    if (f && !IsComputedField(f)) fields.push_back(f);
  std::vector<int> rows(m_members.size());
  // Each member's row number is its own index, 0, 1, 2 for three members, which is why FindRow is
  // later given a member index.
  for (size_t i = 0; i < rows.size(); i++) rows[i] = static_cast<int>(i);
  m_pBuf = std::make_unique<CQuoteDataBuf>(this, FALSE);
  m_pBuf->LoadRows(m_pPool, m_members, fields.data(), static_cast<int>(fields.size()), rows);
}

BOOL CSectorIdxInfoGrid::UpdateQuoteRow(const CString& strID, BOOL bNewTrade) {
  if (!m_pBuf || strID.IsEmpty()) return FALSE;
  // The match ignores case, and the key is then fetched with the list's own spelling rather than
  // the caller's.
  auto it = std::find_if(m_members.begin(), m_members.end(),
                         [&](const CString& m) { return m.CompareNoCase(strID) == 0; });
  CStockKey* k = it == m_members.end() ? nullptr : GetKeyOfSymbol(*it);
  if (!k) return FALSE;
  // The buffer works by member index but the repaint needs a visible row: member 7 sorted to row
  // 5, with m_nFirst at 3, repaints visible row 2.
  const int index = static_cast<int>(it - m_members.begin());
  if (!m_pBuf->UpdateRowFromNotify(k, nullptr, nullptr, CQuoteDataBuf::kNoDouble, nullptr, index, nullptr, bNewTrade,
                                   0))
    return FALSE;
  // That row repaints, or the pane does once the page's split ends.
  if (m_pPane && m_pPane->IsPageSplitting())
    m_pPane->SetUpdatePending(TRUE);
  else if (m_hWnd)
    InvalidateRow(FindRowOfDataIndex(index) - m_nFirst, TRUE);
  return TRUE;
}

const CString& CSectorIdxInfoGrid::GetMember(int nIndex) const {
  // Static, because the method returns a reference and a temporary would be gone on return.
  // References to real members last only until SetMembers replaces the list.
  static const CString kEmpty;
  return nIndex >= 0 && nIndex < GetMemberCount() ? m_members[static_cast<size_t>(nIndex)] : kEmpty;
}

CStockKey* CSectorIdxInfoGrid::GetKeyOfSymbol(const CString& strID) const {
  if (!m_pPool || m_members.empty()) return nullptr;
  // An empty symbol stands for the first member.
  return m_pPool->GetPoolStockKey(strID.IsEmpty() ? m_members.front() : strID);
}

int CSectorIdxInfoGrid::GetRowDataIndex(int nRow) const {
  // Without row records the number passes through unchecked, so the result can lie outside the
  // member list.
  if (m_rows.empty()) return nRow;
  return nRow >= 0 && nRow < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(nRow)].nIndex : -1;
}

int CSectorIdxInfoGrid::FindRowOfDataIndex(int nIndex) const {
  // The inverse of GetRowDataIndex, with the same pass-through while there are no records.
  if (m_rows.empty()) return nIndex;
  for (size_t r = 0; r < m_rows.size(); r++)
    if (m_rows[r].nIndex == nIndex) return static_cast<int>(r);
  return -1;
}

void CSectorIdxInfoGrid::SetFirstRow(int n) {
  // Only the lower bound is kept here; ScrollRows applies the upper one.
  m_nFirst = std::max(0, n);
  CSectorModeData* d = m_pPane ? m_pPane->GetSectorModeData() : nullptr;
  // The position is stored per view slot, and the grid's parent answers this message with the slot
  // number.
  if (d && GetParent()) d->SetScreenStart(static_cast<int>(GetParent()->SendMessage(WM_USER + 111)), m_nFirst);
  if (m_hWnd) Invalidate(FALSE);
}

// ---- computed columns

CString CSectorIdxInfoGrid::GetComputedText(CStockKey* pKey, int nField, const CString* pShare) {
  // pShare, when given, is a share text the caller already has, with "--" for none; otherwise the
  // share is read from the key. The difference column subtracts 100 times field 177: a share of
  // 12.50 and a field 177 of 0.10 give 12.50 - 10 = "2.50".
  if (!pKey || !IsComputedField(nField)) return "--";
  CString text;
  // share only tells whether there is a value; the number itself is parsed from the text below.
  const double share = pShare ? (*pShare == "--" ? kNoValue : 0) : pKey->GetDoubleFieldString(kShareField, text);
  if (share == kNoValue) return "--";
  const double value = std::atof(pShare ? *pShare : text);
  CString out;
  if (nField == kShareField) {
    out.Format("%.2f", value);
    return out;
  }
  CString base;
  // Field 177 is tested twice, by its integer marker and then by its double, because either read
  // can report that it is missing.
  if (pKey->GetFieldString(177, base) == kFieldNoValue) {
    g_ZephLog(256).Write("CSectorIdxInfoGrid 10DayAvgMatch::InvalidField \n");
    return "--";
  }
  CString baseText;
  const double baseShare = pKey->GetDoubleFieldString(177, baseText);
  if (baseShare == kNoValue) return "--";
  out.Format("%.2f", value - 100.0 * std::atof(baseText));
  return out;
}

void CSectorIdxInfoGrid::ResetComputedCaches(BOOL bFill) {
  m_cache[0].clear();
  m_cache[1].clear();
  // Filling at once sets the texts without marks, so the next RefreshComputedCells marks only what
  // has moved since. With the caches left empty, that refresh counts each text as new and marks
  // it.
  if (!bFill || !m_pPool) return;
  for (const CString& id : m_members)
    if (CStockKey* k = m_pPool->GetPoolStockKey(id))
      for (int f : {kShareField, kShareDiffField}) UpdateComputedCache(k, f);
}

BOOL CSectorIdxInfoGrid::UpdateComputedCache(CStockKey* pKey, int nField) {
  if (!pKey || !IsComputedField(nField)) return FALSE;
  const CString id = pKey->GetIDText();
  const CString text = GetComputedText(pKey, nField);
  auto& cache = m_cache[CacheOf(nField)];
  auto it = cache.find(id);
  // Texts are compared, not numbers, so a move from 12.501 to 12.504 is no change: both read
  // "12.50". A symbol not yet in the cache counts as changed.
  if (it != cache.end() && it->second.CompareNoCase(text) == 0) return FALSE;
  cache[id] = text;
  return TRUE;
}

CString CSectorIdxInfoGrid::GetCachedText(const CString& strID, int nField) const {
  if (!IsComputedField(nField)) return "--";
  const auto& cache = m_cache[CacheOf(nField)];
  auto it = cache.find(strID);
  // Reads the cache alone, so a cell shows the value of the last refresh, or "--" before the first
  // one.
  return it == cache.end() ? CString("--") : it->second;
}

void CSectorIdxInfoGrid::RefreshComputedCells(unsigned nNowMs) {
  if (!m_pPool) return;
  // Marks store their end time, and 0 means unmarked. An end time that wraps to exactly 0 is
  // therefore stored as 1, a millisecond late.
  const unsigned until = nNowMs + kMarkMs;
  for (size_t i = 0; i < m_members.size(); i++) {
    CStockKey* k = m_pPool->GetPoolStockKey(m_members[i]);
    if (!k) continue;
    for (int c = 0; c < kColumns; c++)
      if (IsComputedField(m_anField[c]) && UpdateComputedCache(k, m_anField[c]))
        m_marks[i][static_cast<size_t>(c)] = until ? until : 1;
  }
}

BOOL CSectorIdxInfoGrid::IsMarked(int nIndex, int nCol) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_marks.size()) || nCol < 0 || nCol >= kColumns) return FALSE;
  // Looks only at whether a mark is set, not at its time; OnFlashTick is what ends it.
  return m_marks[static_cast<size_t>(nIndex)][static_cast<size_t>(nCol)] != 0;
}

void CSectorIdxInfoGrid::OnFlashTick(unsigned nNowMs) {
  // Without a window the page is 0 and the loop does not run. Only rows in view are walked, so
  // marks on rows scrolled away stay set until a tick finds them on screen.
  const int page = m_hWnd ? std::max(1, GetRowsPerPage()) : 0;
  const int last = std::min(static_cast<int>(m_marks.size()), m_nFirst + page);
  for (int r = m_nFirst; r < last; r++) {
    const int index = GetRowDataIndex(r);
    if (index < 0 || index >= static_cast<int>(m_marks.size())) continue;
    BOOL cleared = FALSE;
    // The signed difference survives the wrap: a mark of 1000 at time 1050 gives 50 and ends,
    // while a mark of 5 at time 0xFFFFFFF0 gives -21 and stays.
    for (unsigned& m : m_marks[static_cast<size_t>(index)])
      // A mark past its time, on the wrapping millisecond clock.
      if (m && static_cast<int>(nNowMs - m) >= 0) {
        m = 0;
        cleared = TRUE;
      }
    // The quote cells' change marks end on the buffer's own clock.
    if (m_pBuf && m_pBuf->ExpireRowMarks(m_pBuf->FindRow(index), CTime::GetCurrentTime(), nullptr)) cleared = TRUE;
    if (!cleared) continue;
    if (m_pPane && m_pPane->IsPageSplitting())
      m_pPane->SetUpdatePending(TRUE);
    else
      InvalidateRow(r - m_nFirst, TRUE);
  }
}

void CSectorIdxInfoGrid::OnTimer(UINT_PTR nID) {
  if (nID == kFlashTimer) OnFlashTick(SectorMarkClock());
}

// ---- sorting

void CSectorIdxInfoGrid::BuildRowRecords() {
  // The records are filled in list order in a separate vector and swapped in when complete, so
  // SortRows has to follow to restore the sorted order.
  std::vector<Row> rows(m_members.size());
  for (size_t i = 0; i < m_members.size(); i++) {
    Row& r = rows[i];
    r.nIndex = static_cast<int>(i);
    CStockKey* k = m_pPool ? m_pPool->GetPoolStockKey(m_members[i]) : nullptr;
    for (int c = 0; c < kColumns; c++) {
      const int f = m_anField[c];
      // An empty column or a member without a key still gets a record, so each member keeps its
      // row.
      if (!k || !f) {
        r.adValue[c] = kNoValue;
        r.astrText[c] = "--";
      } else if (IsComputedField(f)) {
        // Computed afresh from the key rather than taken from the cache. The sort value is parsed
        // back from the text, so it has the same two decimals.
        r.astrText[c] = GetComputedText(k, f);
        r.adValue[c] = r.astrText[c] == "--" ? kNoValue : std::atof(r.astrText[c]);
      } else {
        // The buffer's value and text where it holds the member's row.
        const int row = m_pBuf ? m_pBuf->FindRow(static_cast<int>(i)) : -1;
        // Without a buffer row the value comes straight from the key, so sorting also works before
        // LoadQuoteRows.
        double v = row >= 0 ? m_pBuf->GetCellDouble(static_cast<int>(i), f, 0, &r.astrText[c])
                            : k->GetDoubleFieldString(f, r.astrText[c]);
        // These two fields sort by the number in their text, not by the double returned; a text
        // that starts with no number sorts as 0.
        if (f == 48 || f == 158) v = std::atof(r.astrText[c]);
        // Negative values of field 121 tie with zero.
        if (f == 121 && v <= 0.0) v = 0.0;
        r.adValue[c] = v;
      }
    }
  }
  m_rows.swap(rows);
}

bool CSectorIdxInfoGrid::CompareRows(const Row& a, const Row& b, int nCol, BOOL bByText, int nState) {
  // State 1 is descending, 2 ascending, and any other state, like a column out of range, gives
  // list order.
  if (nCol < 0 || nCol >= kColumns) return a.nIndex < b.nIndex;
  const size_t c = static_cast<size_t>(nCol);
  auto before = [&](const Row& x, const Row& y) {
    // strcmp compares bytes, so texts sort by their encoding and not by the rules of a language.
    return bByText ? std::strcmp(x.astrText[c], y.astrText[c]) < 0 : x.adValue[c] < y.adValue[c];
  };
  // Descending swaps the arguments instead of negating the result. A negated test would put two
  // equal rows each before the other, which std::stable_sort does not allow.
  if (nState == 1) return before(b, a);
  if (nState == 2) return before(a, b);
  return a.nIndex < b.nIndex;
}

void CSectorIdxInfoGrid::SortRows() {
  const int c = m_nSortColumn, state = m_nSortState;
  // Only field 2, the name, sorts by text; other columns use their number.
  const BOOL byText = GetColumnField(c) == 2;
  const int selIndex = GetRowDataIndex(m_nSel);
  // Rows with equal values keep the order they had, which after BuildRowRecords is list order.
  std::stable_sort(m_rows.begin(), m_rows.end(),
                   [&](const Row& a, const Row& b) { return CompareRows(a, b, c, byText, state); });
  const int sel = FindRowOfDataIndex(selIndex);
  if (sel >= 0) m_nSel = sel;
  if (m_hWnd) Invalidate(FALSE);
}

int CSectorIdxInfoGrid::CycleSortState(int nCol) {
  if (nCol < 0 || nCol >= kColumns) return 0;
  // Clicks on one column run 1, 2, 0 and then 1 again. A different column starts at 1, and the one
  // clicked before goes back to 0.
  const int state = nCol == m_nLastClicked ? (m_anState[nCol] + 1) % 3 : 1;
  if (nCol != m_nLastClicked && m_nLastClicked >= 0) m_anState[m_nLastClicked] = 0;
  m_nLastClicked = nCol;
  m_anState[nCol] = state;
  return state;
}

void CSectorIdxInfoGrid::OnHeaderClick(int nCol) {
  // Both limits matter: kColumns bounds the state arrays, and the column count bounds what is
  // really in the grid.
  if (nCol < 0 || nCol >= std::min(kColumns, GetColumnCount())) return;
  // Sorts on current quotes rather than on the values kept from the last sort.
  BuildRowRecords();
  m_nSortColumn = nCol;
  m_nSortState = CycleSortState(nCol);
  if (CSectorModeData* d = m_pPane ? m_pPane->GetSectorModeData() : nullptr) {
    // The information window keeps the sort per view slot; the grid's parent says which.
    const int slot = GetParent() ? static_cast<int>(GetParent()->SendMessage(WM_USER + 111)) : 1;
    d->SetSortFieldId(slot, GetSortField());
    d->SetSortState(slot, m_nSortState);
  }
  SortRows();
}

void CSectorIdxInfoGrid::Resort() {
  // Applies the current column and state to fresh values without moving the click cycle on.
  BuildRowRecords();
  SortRows();
}

void CSectorIdxInfoGrid::SetSort(int nCol, int nState) {
  // Only stores the sort; the rows move at the next Resort or SortRows. The column does not count
  // as clicked, so a first click on it starts at state 1.
  m_nSortColumn = nCol;
  m_nSortState = nState;
  if (nCol >= 0 && nCol < kColumns) m_anState[nCol] = nState;
}

void CSectorIdxInfoGrid::ClearSortStates() {
  // Forgets the click history only. The sort column and state stay, and with them the row order
  // and the header's triangle.
  m_nLastClicked = -1;
  std::fill(std::begin(m_anState), std::end(m_anState), 0);
}

// ---- drawing

void CSectorIdxInfoGrid::ShowGridHeader(BOOL bShow) {
  ShowHeader(bShow);
  if (m_hWnd) {
    // GetHeaderHeight changes with the header shown or hidden, so the layout is worked out again
    // before the repaint.
    UpdateLayout();
    Invalidate(FALSE);
  }
}

int CSectorTextHeight::Get(CWnd* pWnd, CFont* pFont, int nMin, int nFallback) {
  // Without a window there is no device context to measure with, so the fallback is returned and
  // the cached height stays as it was.
  if (!pWnd || !pWnd->m_hWnd) return nFallback;
  LOGFONTA lf{};
  if (pFont) pFont->GetObject(sizeof lf, &lf);
  const HGDIOBJ h = pFont ? pFont->GetSafeHandle() : nullptr;
  // The handle alone is not enough, since Windows can give a deleted font's handle to a new one;
  // the font's description must match too.
  if (m_nHeight > 0 && h == m_hFont && std::memcmp(&lf, &m_lf, sizeof lf) == 0) return m_nHeight;
  CClientDC dc(pWnd);
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const int height = dc.GetTextExtent("國").cy;
  if (pOld) dc.SelectObject(pOld);
  m_hFont = h;
  m_lf = lf;
  // nMin is a floor: a measured 10 with a minimum of 12 is kept as 12.
  m_nHeight = std::max(height, nMin);
  return m_nHeight;
}

int CSectorIdxInfoGrid::GetTextHeight() {
  CFont* f = Font(0);
  return f ? m_textHeight.Get(this, f, 12, 16) : 16;
}

// A shown header adds 6 pixels to the text height, so 22 with the fallback of 16; a hidden one
// takes no room.
int CSectorIdxInfoGrid::GetHeaderHeight() { return IsHeaderShown() ? GetTextHeight() + 6 : 0; }

void CSectorIdxInfoGrid::OnPaint() {
  if (m_pPane && m_pPane->IsSplitterDragging()) {
    // Creating the CPaintDC validates the update region. Without it Windows would keep sending
    // WM_PAINT while the splitter is dragged.
    CPaintDC dc(this);
    return;
  }
  CGridWndBase::OnPaint();
}

void CSectorIdxInfoGrid::DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) {
  CRect rc(*pRect);
  CRect inner(rc);
  // The fill leaves a one-pixel border, which the pressed look draws on.
  inner.DeflateRect(1, 1);
  pDC->FillSolidRect(&inner, Color(50));
  if (IsHeaderPressed() && GetPressedColumn() == nCol) pDC->Draw3dRect(&rc, Color(53), Color(52));
  CFont* f = Font(0);
  CFont* old = f ? pDC->SelectObject(f) : nullptr;
  CRect text(rc);
  text.DeflateRect(3, 0);
  if (nCol == m_nSortColumn && m_nSortState != 0) {
    // The sort mark: a small triangle, point down for descending.
    const int h = 4, cx = text.right - 5, cy = text.CenterPoint().y;
    pDC->SetTextColor(Color(56));
    // The four lines are 7, 5, 3 and 1 pixels wide. State 1 lays them from the top down, so the
    // point is below; state 2 lays them from the bottom up.
    for (int i = 0; i < h; i++) {
      const int y = m_nSortState == 1 ? cy - h / 2 + i : cy + h / 2 - i;
      pDC->FillSolidRect(cx - (h - 1 - i), y, 2 * (h - 1 - i) + 1, 1, Color(56));
    }
    // Takes 10 pixels off the caption's room so that right-aligned text does not run under the
    // triangle.
    text.right -= 2 * h + 2;
  }
  GRIDCOLUMNINFO info{};
  CString caption;
  if (GetColumnInfo(nCol, &info)) caption = info.strCaption;
  // With no room for one wide character and the dots, the dots stand alone.
  if (text.Width() < pDC->GetTextExtent("國...").cx) caption = "...";
  pDC->SetTextColor(Color(56));
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const UINT align = IsTextField(GetColumnField(nCol)) ? DT_LEFT : DT_RIGHT;
  pDC->DrawText(caption, &text, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetBkMode(mode);
  pDC->SetTextColor(Color(20));
  if (old) pDC->SelectObject(old);
}

void CSectorIdxInfoGrid::DrawRow(int nRow, RECT* pRowRect, CDC* pDC) {
  // nRow is the visible row. Rows past the last member are only filled, and no cells are drawn for
  // them.
  if (m_nFirst + nRow >= GetMemberCount()) {
    pDC->FillSolidRect(pRowRect, Color(20));
    return;
  }
  // The stripes follow the visible row, not the member, so the pattern stays put while the list
  // scrolls.
  pDC->FillSolidRect(pRowRect, Color(nRow % 2 == 0 ? 58 : 59));
  if (GridLines() == 1) {
    pDC->FillSolidRect(pRowRect->left, pRowRect->bottom - 1, pRowRect->right - pRowRect->left, 1, kGridLine);
    // Each row draws its bottom line, which serves as the top line of the next; only the first row
    // needs its own.
    if (nRow == 0) pDC->FillSolidRect(pRowRect->left, pRowRect->top, pRowRect->right - pRowRect->left, 1, kGridLine);
  }
  CGridWndBase::DrawRow(nRow, pRowRect, pDC);
}

void CSectorIdxInfoGrid::DrawBackground(CDC* pDC, RECT* pRect) { pDC->FillSolidRect(pRect, Color(20)); }

void CSectorIdxInfoGrid::ScrollRows(UINT nCode) {
  const int page = m_hWnd ? std::max(1, GetRowsPerPage()) : 1;
  // The last page stays full: with 50 members and 20 rows a page, first stops at 30, so paging
  // down from 20 moves only 10.
  const int last = std::max(0, GetMemberCount() - page);
  int first = m_nFirst;
  switch (nCode) {
    case SB_LINEUP: first--; break;
    case SB_LINEDOWN: first++; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    default: return;
  }
  first = std::clamp(first, 0, last);
  if (first == m_nFirst) return;
  // Another member now lies under the mouse, so the hover is dropped until the next mouse move
  // finds it.
  m_nHover = -1;
  SetFirstRow(first);
}

CString CSectorIdxInfoGrid::GetCellText(int nRow, int nCol, int* pColour) {
  const int index = GetRowDataIndex(nRow);
  const int f = GetColumnField(nCol);
  // The caller gets a colour number to pass to Color, not an RGB value; 21 is the neutral one.
  if (pColour) *pColour = 21;
  if (index < 0 || index >= GetMemberCount() || !f) return "";
  const CString& id = m_members[static_cast<size_t>(index)];
  CStockKey* k = m_pPool ? m_pPool->GetPoolStockKey(id) : nullptr;
  if (IsComputedField(f)) {
    CString text = GetCachedText(id, f);
    if (f == kShareDiffField && text != "--") {
      const double v = std::atof(text);
      if (pColour) *pColour = v > 0 ? 28 : v < 0 ? 29 : 21;
      // The plus sign is added for display only; the cache and the sort records do not hold it.
      if (v > 0) text = "+" + text;
    }
    return text;
  }
  if (!k) return "--";
  CString text;
  if (f == 2) {
    k->GetName(text);
    return text;
  }
  // "--" replaces the text only when the field is missing and the text is empty, so a text that
  // came with the marker is still shown.
  if (k->GetFieldString(f, text) == kFieldNoValue && text.IsEmpty()) text = "--";
  // These fields take their colour from the sign of field 78, not from their own value.
  if (pColour && (f == 48 || f == 49 || f == 50 || f == 51 || f == 78 || f == 79 || f == 101 || f == 102))
    *pColour = TrendOf(k);
  return text;
}

int CSectorIdxInfoGrid::MeasureCell(CDC* pDC, int nField, const CString& strText) {
  // Measures with the same font role that DrawCell uses for the field.
  CFont* f = Font(nField == 1 || nField == 2 ? 0 : 1);
  CFont* old = f ? pDC->SelectObject(f) : nullptr;
  const int zero = pDC->GetTextExtent("0").cx;
  int w = pDC->GetTextExtent(strText).cx;
  switch (nField) {
    case 2: w += pDC->GetTextExtent(GetExpandMark(this)).cx + zero; break;
    // Measured from a fixed pattern, so the column does not change width as the time does.
    case 47: w = pDC->GetTextExtent("00:00:000").cx; break;
    case 48: w += 2 * zero; break;
    case 78: w += m_bShowUpDown ? 2 * zero : zero; break;
    // Eight tenths of a digit in whole pixels: a 7-pixel zero adds 5.
    case 79: case 199: case 200: case 201: case 225: w += zero * 8 / 10; break;
    default: w += zero; break;
  }
  if (old) pDC->SelectObject(old);
  return w;
}

std::vector<int> CSectorIdxInfoGrid::FitColumnWidths(std::vector<int> widths, int nAvailable) {
  auto sum = [&widths] {
    int n = 0;
    for (int w : widths) n += w;
    return n;
  };
  // Columns are dropped from the right by setting their width to 0, but the first two stay. Widths
  // 100, 80, 60, 60 in 201 pixels become 100, 80, 0, 0; the spare 21 is shared as 10 each, and the
  // last visible column takes the odd pixel, giving 110 and 91.
  for (size_t shown = widths.size(); shown > 2 && sum() > nAvailable; shown--) widths[shown - 1] = 0;
  const int total = sum();
  int last = -1, count = 0;
  for (size_t c = 0; c < widths.size(); c++)
    if (widths[c] > 0) {
      last = static_cast<int>(c);
      count++;
    }
  // With no visible column there is nothing to share out, and count would be 0 in the division
  // below.
  if (last < 0) return widths;
  if (total > nAvailable) {
    // Only the leading columns are left here, so the last visible one takes the cut: 100 and 80 in
    // 150 pixels become 100 and 50, never below 0.
    widths[static_cast<size_t>(last)] = std::max(0, nAvailable - (total - widths[static_cast<size_t>(last)]));
    return widths;
  }
  const int each = (nAvailable - total) / count;
  for (int& w : widths)
    if (w > 0) w += each;
  widths[static_cast<size_t>(last)] += nAvailable - total - each * count;
  return widths;
}

BOOL CSectorIdxInfoGrid::IsPointOnName(CPoint pt, int nRow) {
  const int col = FindColumnOfField(2);
  RECT rc{};
  // nRow is a visible row, while GetCellText further down takes a sorted one, hence m_nFirst in
  // both places.
  if (col < 0 || nRow < 0 || m_nFirst + nRow >= GetMemberCount() || !GetCellRect(nRow, col, &rc)) return FALSE;
  if (!::PtInRect(&rc, pt)) return FALSE;
  CClientDC dc(this);
  CFont* f = Font(0);
  CFont* old = f ? dc.SelectObject(f) : nullptr;
  const int mark = col == 0 ? dc.GetTextExtent(GetExpandMark(this)).cx : 0;
  const int w = dc.GetTextExtent(GetCellText(m_nFirst + nRow, col, nullptr)).cx;
  if (old) dc.SelectObject(old);
  // Only the drawn name counts, not the whole cell. The 2 is DrawCell's text inset, and the expand
  // mark takes room only when the name is the first column.
  return pt.x >= rc.left + 2 + mark && pt.x < rc.left + 2 + mark + w;
}

void CSectorIdxInfoGrid::DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) {
  CRect rc(*pCellRect);
  // Columns that FitColumnWidths dropped have no width and end here.
  if (rc.IsRectEmpty()) return;
  const int row = m_nFirst + nRow;
  const int f = GetColumnField(nCol);
  CFont* font = Font(f == 1 || f == 2 ? 0 : 1);
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const int lines = GridLines();
  if (lines == 1 || lines == 2) {
    if (nCol == 0) pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), kGridLine);
    pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), kGridLine);
  }
  CRect text(rc);
  text.DeflateRect(2, 0);
  if (nCol == 0) {
    const CString mark = GetExpandMark(this);
    const int w = pDC->GetTextExtent(mark).cx;
    if (row == m_nSel && !IsMainFrameDisplayMode2(this)) {
      pDC->SetTextColor(Color(57));
      pDC->SetBkMode(TRANSPARENT);
      CRect m(text.left, text.top, text.left + w, text.bottom);
      pDC->DrawText(mark, &m, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // The mark's width is taken off on each row, drawn or not, so the first column's text lines up
    // between selected and other rows.
    text.left += w;
  }
  const int index = GetRowDataIndex(row);
  // Computed fields are not loaded into the buffer, and field 121 is also left to the GetCellText
  // path below.
  const int bufRow = m_pBuf && !IsComputedField(f) && f != 121 ? m_pBuf->FindRow(index) : -1;
  // A cell the cache gave neither value nor text shows "--" below, as the sort reads it.
  CString cached;
  const BOOL held = bufRow >= 0 && (m_pBuf->GetCellText(bufRow, f, cached) != CQuoteDataBuf::kNoValue || !cached.IsEmpty());
  CStockKey* key = held ? GetKeyOfSymbol(GetMember(index)) : nullptr;
  if (key) {
    // The quote cells: the shared painter, from the buffer's texts and marks.
    const auto& scheme = GetDrawHelperHooks().fnColorScheme;
    CRect fill(rc);
    fill.DeflateRect(1, 1);
    CString drawn;
    DrawQuoteCell(this, pDC, scheme ? scheme(m_pPane ? static_cast<CWnd*>(m_pPane) : this) : nullptr, f, bufRow, key,
                  &m_pBuf->GetRowSymbolIDs(), text, FontRef(f == 1 || f == 2 ? 0 : 1), fill, 0, 0, 0, 0, 0, &drawn,
                  m_pBuf.get(), 0, nullptr, m_bShowUpDown, 0, 0, 0,
                  !(g_pSysParam && g_pSysParam->GetShowDataUpdateBkClr()));
    if (row == m_nHover && f == 2) {
      // drawn is the text the painter put out, so the hover underline fits it and is cut at the
      // cell's width.
      const int w = std::min(static_cast<int>(pDC->GetTextExtent(drawn).cx), text.Width());
      pDC->FillSolidRect(text.left, text.CenterPoint().y + pDC->GetTextExtent(drawn).cy / 2, w, 1,
                         GetSymbolNameColor(GetMember(index), GetColorScheme()));
    }
    if (old) pDC->SelectObject(old);
    return;
  }
  int colour = 21;
  CString s = GetCellText(row, nCol, &colour);
  // Only computed cells use m_marks; the quote cells above get their marks from the buffer. The
  // system setting chooses between a filled background and a frame.
  if (IsComputedField(f) && IsMarked(index, nCol)) {
    if ((g_pSysParam && g_pSysParam->GetShowDataUpdateBkClr())) {
      CRect fill(rc);
      fill.DeflateRect(1, 1);
      pDC->FillSolidRect(&fill, Color(35));
    } else {
      CRect frame(text);
      frame.DeflateRect(0, 1);
      pDC->Draw3dRect(&frame, Color(60), Color(60));
    }
  }
  // A computed value with no room for one digit and the dots is replaced by dots alone.
  if (IsComputedField(f) && text.Width() < pDC->GetTextExtent("8...").cx) s = "...";
  pDC->SetTextColor(f == 2 && m_pPane ? GetSymbolNameColor(GetMember(index), GetColorScheme()) : Color(colour));
  pDC->SetBkMode(TRANSPARENT);
  const UINT align = IsTextField(f) ? DT_LEFT : DT_RIGHT;
  pDC->DrawText(s, &text, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (row == m_nHover && f == 2) {
    const int w = std::min(static_cast<int>(pDC->GetTextExtent(s).cx), text.Width());
    pDC->FillSolidRect(text.left, text.CenterPoint().y + pDC->GetTextExtent(s).cy / 2, w, 1,
                       GetSymbolNameColor(GetMember(index), GetColorScheme()));
  }
  if (old) pDC->SelectObject(old);
}

// ---- mouse

void CSectorIdxInfoGrid::SetHoverRow(int nRow) {
  // Takes a sorted row, or -1 for none. Leaving early on the same row saves a repaint on each
  // mouse move.
  if (nRow == m_nHover) return;
  const int before = m_nHover;
  m_nHover = nRow;
  // The old row is repainted to lose its underline and the new one to gain it.
  if (before >= 0) InvalidateRow(before - m_nFirst, TRUE);
  if (nRow >= 0) InvalidateRow(nRow - m_nFirst, TRUE);
}

void CSectorIdxInfoGrid::OnMouseMove(UINT nFlags, CPoint point) {
  // A tracking request ends with the leave message it sends, so OnMouseLeave clears the flag and
  // the next move asks again.
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
    m_bTracking = ::TrackMouseEvent(&tme);
  }
  int row = -1, col = -1;
  RECT cell{};
  const BOOL header = IsPointInHeader(point.x, point.y);
  const BOOL hit = !header && HitTest(point.x, point.y, &row, &col, &cell);
  // A row is hovered only over its name text. Clicks, double clicks and the menu act on m_nHover,
  // so this test also decides where they work.
  SetHoverRow(hit && IsPointOnName(point, row) ? m_nFirst + row : -1);
  int headerCol = -1;
  RECT rc{};
  // A failed hit test may still have written to headerCol, so it is set back to -1.
  if (!header || !HitTestColumn(point.x, point.y, &headerCol, &rc)) headerCol = -1;
  SetHeaderHover(headerCol);
  CGridWndBase::OnMouseMove(nFlags, point);
}

void CSectorIdxInfoGrid::SetHeaderHover(int nCol) {
  if (nCol == m_nHeaderHover) return;
  m_nHeaderHover = nCol;
  RECT rc{};
  if (m_hWnd && GetHeaderRect(&rc)) InvalidateRect(&rc, FALSE);
}

LRESULT CSectorIdxInfoGrid::OnMouseLeave(WPARAM, LPARAM) {
  m_bTracking = FALSE;
  SetHoverRow(-1);
  SetHeaderHover(-1);
  return 0;
}

// A tool over each listed row's code or name cell (its id the visible row
// plus 100); it never shows a text.
INT_PTR CSectorIdxInfoGrid::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  // The base class hit tests are not const but this override has to be.
  auto* self = const_cast<CSectorIdxInfoGrid*>(this);
  int row = -1, col = -1;
  RECT cell{};
  if (m_members.empty() || self->IsPointInHeader(point.x, point.y) ||
      !self->HitTest(point.x, point.y, &row, &col, &cell))
    return -1;
  const int field = GetColumnField(col);
  if ((field != 1 && field != 2) || row < 0 || m_nFirst + row >= GetMemberCount()) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(row + 100);
    pTI->rect = cell;
    // Makes the tooltip ask for its text by notification, which OnToolTipText answers with an
    // empty string.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return row + 100;
}

BOOL CSectorIdxInfoGrid::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  // The ANSI and wide requests use different structures, so the code decides the cast before
  // anything is written.
  if (pNMHDR && pNMHDR->code == UINT(TTN_NEEDTEXTA)) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    info->szText[0] = 0;
    info->lpszText = info->szText;
  } else if (pNMHDR) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    info->szText[0] = 0;
    info->lpszText = info->szText;
  }
  if (pResult) *pResult = 0;
  return TRUE;
}

void CSectorIdxInfoGrid::LinkHoverRow(BOOL bEnter) {
  // With no hover row the lookup ends in the empty member, and nothing is sent.
  const CString id = GetMember(GetRowDataIndex(m_nHover));
  if (!m_pPane || id.IsEmpty() || IsMainFrameDisplayMode2(this)) return;
  m_pPane->CPaneWnd::SendSymbolLink(id, nullptr, bEnter ? "enter" : "");
}

void CSectorIdxInfoGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_pPane && m_nHover >= 0) {
    // The selection moves only when a name was clicked; a click elsewhere in the row leaves it.
    m_nSel = m_nHover;
    // A copy, not GetMember's reference: SendMessage runs the parent's handler before returning,
    // and a reference would dangle if the member list were replaced meanwhile.
    const CString id = GetMember(GetRowDataIndex(m_nHover));
    LinkHoverRow(FALSE);
    // The information window keeps the active member and tells the pane.
    if (GetParent()) GetParent()->SendMessage(WM_USER + 112, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(id)));
    Invalidate(FALSE);
  }
  CGridWndBase::OnLButtonDown(nFlags, point);
}

void CSectorIdxInfoGrid::OnLButtonUp(UINT nFlags, CPoint point) {
  // Read before the base handler runs, as that may end the press. A click sorts only when released
  // over the column it began on and not after a resize.
  const BOOL pressed = IsHeaderPressed() && !IsResizing();
  const int col = GetPressedColumn();
  CGridWndBase::OnLButtonUp(nFlags, point);
  int under = -1;
  RECT rc{};
  if (pressed && col >= 0 && HitTestColumn(point.x, point.y, &under, &rc) && under == col) OnHeaderClick(col);
}

void CSectorIdxInfoGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pPane && m_nHover >= 0) {
    if (CStockKey* k = GetKeyOfSymbol(GetMember(GetRowDataIndex(m_nHover)))) m_pPane->OpenSymbol(k, nullptr, nullptr);
    return;
  }
  CGridWndBase::OnLButtonDblClk(nFlags, point);
}

void CSectorIdxInfoGrid::OnRButtonDown(UINT nFlags, CPoint point) {
  if (!m_pPane || m_nHover < 0) return;
  const CString id = GetMember(GetRowDataIndex(m_nHover));
  RECT rc{};
  // The menu is placed by the name cell, or by the first column's cell when no name column is
  // shown.
  GetCellRect(m_nHover - m_nFirst, std::max(0, FindColumnOfField(2)), &rc);
  if (CStockKey* k = GetKeyOfSymbol(id)) m_pPane->ShowKeyMenu(this, k, CRect(rc));
}

BOOL CSectorIdxInfoGrid::OnMouseWheel(UINT, short zDelta, CPoint) {
  // The information window scrolls, its scroll bar following.
  const UINT code = zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP;
  // One page per wheel message, whatever the size of zDelta. Without a parent the grid scrolls
  // itself.
  if (GetParent())
    GetParent()->SendMessage(WM_VSCROLL, code);
  else
    ScrollRows(code);
  return TRUE;
}
