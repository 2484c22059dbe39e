// The quote board's life: construction, child controls, initialisation from
// the settings, the list and column set it opens, its quote buffer and its
// tear-down.
#include "QuotePaneWnd.h"

#include <StockList.h>
#include <ZephTitle.h>

#include <algorithm>
#include <mutex>
#include <new>

#include "ColorScheme.h"
#include "DealMgr.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "PageView.h"
#include "QuoteDataBuf.h"
#include "QuotePaneSignalDataMgr.h"
#include "QuoteWidthTracker.h"
#include "SignalVelt.h"
#include "StockMgr.h"
#include "TitleRef.h"
#include "ZephLog.h"

// Builds the board's window, fills it from the settings and takes it down again. OnCreate makes
// the child controls; InitPane reads the settings, then opens the symbol list and column set
// before the rows, cursor, reference list and layout that depend on them. InitQuoteBuf loads the
// values of a range of rows and hands the buffer to the tiles, which also call back into the board
// for keys, fonts, styles and clicks. The symbol list is shared with the signal manager's
// callback, so it is swapped only through ReplaceList under m_lockList. OnDestroy cuts off the
// signal sources first, and the destructor frees what does not depend on the window.
IMPLEMENT_DYNCREATE(CQuotePaneWnd, CPaneWnd)

QuotePaneHooks& GetQuotePaneHooks() {
  // One instance for the whole program, built on the first call. A member may be empty, and
  // calling an empty std::function throws, so test it first.
  static QuotePaneHooks hooks;
  return hooks;
}

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

constexpr LPCSTR kPoolOwner = "QuotePaneWnd";
constexpr UINT kIdsColPrevTip = 40033;
constexpr UINT kIdsColNextTip = 40032;
constexpr UINT kIdsCycleTip = 43671;
constexpr UINT kIdsPartialOffTip = 40131;
constexpr UINT kIdsPartialOnTip = 40132;
constexpr UINT kBmpColumnPaging = 90;
constexpr UINT kBmpCycle = 57;
constexpr UINT kBmpPartialSort = 100;
constexpr UINT WM_SIGNAL_DATA = WM_QUOTE_SIGNAL_ARRIVED;

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// The signal manager's notify target: it posts to the board while its
// window lives; the board detaches it before it goes.
class CQuoteSignalSink : public IQuoteSignalNotify {
 public:
  explicit CQuoteSignalSink(CQuotePaneWnd* pPane) : m_pPane(pPane) {}
  // The posted wParam is 1 for a text that starts with '1', 0 for any other text or null, and 2
  // for a reset.
  void OnSignalNotify(LPCSTR lpszText) override { Post(lpszText && lpszText[0] == '1' ? 1 : 0); }
  void OnSignalResetNotify() override { Post(2); }
  // Takes the same lock as Post, so a post under way finishes first and no later one can reach the
  // pane.
  void Detach() {
    std::lock_guard<std::mutex> g(m_lock);
    m_pPane = nullptr;
  }

 private:
  // Posting instead of sending keeps the handler out of this lock: the message is handled later on
  // the window's own thread, so a notifying thread does not wait for the board.
  void Post(WPARAM what) {
    std::lock_guard<std::mutex> g(m_lock);
    if (m_pPane && ::IsWindow(m_pPane->GetSafeHwnd())) ::PostMessage(m_pPane->m_hWnd, WM_SIGNAL_DATA, what, 0);
  }
  std::mutex m_lock;
  CQuotePaneWnd* m_pPane;
};

// Null when the hook is unset, so callers test the result.
IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

// The first of the three parts of the message map (see the header).
const AFX_MSGMAP* CQuotePaneWnd::GetMessageMap() const { return GetThisMessageMap(); }

BEGIN_QUOTEPANE_MAP_PART(GetThisMessageMap)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_QUOTE_DATA_NOTIFY, OnVeltDataNotify)
  ON_MESSAGE(WM_QUOTE_SERVICE_NOTIFY, OnServiceNotify)
  ON_MESSAGE(WM_QUOTE_BACKSORT, OnBackSortMsg)
  ON_MESSAGE(WM_DATA_RESET, OnDataResetMsg)
  ON_MESSAGE(WM_QUOTE_SIGNAL_ARRIVED, OnSignalArrivedMsg)
  ON_COMMAND(ID_QUOTE_RESET_SYSTEM_FILES, OnResetSystemFilesCmd)
END_QUOTEPANE_MAP_PART(GetScreenMessageMap)

CQuotePaneWnd::CQuotePaneWnd() = default;

// Also serves a board whose OnDestroy has already released part of this, or whose window was never
// created; pointers are null once released, so nothing is freed twice. The quote buffer goes
// before the symbol list and the column set that Rebuild was given.
CQuotePaneWnd::~CQuotePaneWnd() {
  if (m_pRefList) m_pRefList->Release();
  m_pRefList = nullptr;
  if (m_pQuoteBuf) {
    m_pQuoteBuf->Release();
    delete m_pQuoteBuf;
    m_pQuoteBuf = nullptr;
  }
  ReplaceList(nullptr);
  delete m_pTitle;
  m_pTitle = nullptr;
  m_tblWindow.ResetChain();
  DeleteSortProgressDlg();
  m_hBackProcJob = 0;
  delete m_pFontText;
  delete m_pFontDigit;
  delete m_pFontHeader;
  m_pFontText = m_pFontDigit = m_pFontHeader = nullptr;
  // The scheme came from a hook and is not the board's to delete.
  m_pColorScheme = nullptr;
  delete m_pWidthTracker;
  m_pWidthTracker = nullptr;
  for (CQuoteGridWnd* p : m_vecGrids) delete p;
  m_vecGrids.clear();
}

// WS_CLIPCHILDREN keeps the board's own painting off its tiles and controls. The class registered
// here has no background brush, so Windows does not erase the area before a paint; a class name
// that is already set is kept.
BOOL CQuotePaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
  return CPaneWnd::PreCreateWindow(cs);
}

// Returning -1 makes the window's creation fail. The controls start with an empty rectangle and
// get their places from a later layout.
int CQuotePaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (auto& fn = GetDrawHelperHooks().fnColorScheme) m_pColorScheme = fn(this);
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect rc(0, 0, 0, 0);
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (!m_wndScrollBar.Create(child | FSB_VERT | FSB_FLAT | SBS_VERT, rc, this, kIdScrollBar, style)) return -1;
  if (!m_toolTip.Create(this)) return -1;
  if (!m_btnColPrev.Create("", child | BS_CENTER | BS_OWNERDRAW, rc, this, kIdColPrev)) return -1;
  if (!m_btnColNext.Create("", child | BS_CENTER | BS_OWNERDRAW, rc, this, kIdColNext)) return -1;
  m_toolTip.AddWindowTool(&m_btnColPrev, LoadText(kIdsColPrevTip));
  m_toolTip.AddWindowTool(&m_btnColNext, LoadText(kIdsColNextTip));
  (void)kBmpColumnPaging;  // the paging buttons draw their own bitmap
  if (!m_btnCycle.Create("", child | BS_CENTER | BS_CHECKBOX, rc, this, kIdCycle)) return -1;
  m_btnCycle.SetBitmap(kBmpCycle, 16, 16, style);
  m_toolTip.AddWindowTool(&m_btnCycle, LoadText(kIdsCycleTip));
  const DWORD combo = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST;
  if (!m_cboGroup.Create(combo, rc, this, kIdGroupCombo)) return -1;
  if (!m_cboList.Create(combo, rc, this, kIdListCombo)) return -1;
  // The progress dialog is optional: if making it throws, the pointer is null and the board is
  // still created.
  try {
    CreateSortProgressDlg();
  } catch (...) {
    m_pSortProgressDlg = nullptr;
  }
  m_pWidthTracker = new (std::nothrow) CQuoteWidthTracker;
  // No tooltip is added here, because its text depends on the partial-sort setting that InitPane
  // reads.
  if (!m_btnPartialSort.Create("", child | BS_CENTER | BS_PUSHBUTTON, rc, this, kIdPartialSort)) return -1;
  m_btnPartialSort.SetBitmap(kBmpPartialSort, 16, 16, style);
  m_btnPartialSort.ShowWindow(SW_SHOW);
  return 0;
}

// The block under m_bInit is for the first run only; the steps after it run on each call. Without
// settings nothing happens, and the base class is not called either.
void CQuotePaneWnd::InitPane() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  if (!m_bInit) {
    m_poolMain.Init(kPoolOwner);
    m_poolSpot.Init(kPoolOwner);
    m_poolThird.Init(kPoolOwner);
    m_nSortField = pData->GetSortColumn();
    m_nSortState = pData->GetAscending();
    m_bShowSubTitle = pData->GetShowSubTitle() != 0;
    m_bPartialSort = pData->GetPartialSort() ? 1 : 0;
    pData->RebuildCheckedAlertIDs();
    m_bShowMessageField = pData->GetShowMessageField() != 0;
    m_btnCycle.SetState(pData->GetCycleMode() ? 1 : 0);
    // The button state is the reverse of the setting: with partial sort on, m_bPartialSort is 1,
    // the state is 0 and the tip is kIdsPartialOnTip.
    m_btnPartialSort.SetState(m_bPartialSort ? 0 : 1);
    m_toolTip.AddWindowTool(&m_btnPartialSort, LoadText(m_bPartialSort ? kIdsPartialOnTip : kIdsPartialOffTip));
    // The tiles must exist before OpenListAndColumnSet, which resets the column set of each one.
    CreateGrids();
    // Both objects are set up as locals and moved to the members last. If a step throws, both
    // members are empty and GetGridSignal answers FALSE, so the board runs without signals.
    try {
      auto mgr = std::make_shared<CQuotePaneSignalDataMgr>();
      auto sink = std::make_shared<CQuoteSignalSink>(this);
      mgr->SetNotifyTarget(sink);
      mgr->SetModeData(pData);
      // The filter holds a bare pointer to the board, hence the Detach in OnDestroy.
      mgr->SetSymbolFilter([this](LPCSTR id) { return IsSymbolInList(id) != FALSE; });
      m_spSignalData = std::move(mgr);
      m_spSignalSink = std::move(sink);
    } catch (...) {
      m_spSignalData.reset();
      m_spSignalSink.reset();
    }
  }
  if (m_pColorScheme && m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.ColorSetChange(m_pColorScheme->GetStyle());
  ReloadFonts();
  if (pData->GetSelectedGroupArray().GetSize() > 0) ReadGroupNames();
  FillSelectors();
  // The order matters from here on: BuildReferenceList reads the list and column set opened here,
  // and FillRefTable follows the reference list.
  OpenListAndColumnSet();
  FixFirstColumn();
  RebuildRows(FALSE);
  ApplyGridSettings(0);
  RestoreCursor();
  CommitSelection(FALSE, FALSE);
  BuildReferenceList();
  FillRefTable(0, FALSE);
  UpdateColumnPagingButtons();
  RefillListSelector();
  ApplySelectorFonts();
  if (!rcClient.IsRectEmpty()) RecalcLayout(rcClient.Width(), rcClient.Height(), 1);
  CPaneWnd::InitPane();
}

// The read lock is held through Contains, so ReplaceList cannot release the list in the middle of
// a lookup.
BOOL CQuotePaneWnd::IsSymbolInList(LPCSTR lpszSymbolID) {
  CReadWriteLockGuard g(m_lockList, CReadWriteLockGuard::kRead);
  if (!m_pStockList || !lpszSymbolID) return FALSE;
  return m_pStockList->Contains(lpszSymbolID);
}

// Takes over the caller's reference to pNew without adding one, and releases the reference held on
// the old list. Passing the list already held would therefore release it while it stays in use.
// Null just drops the current list.
void CQuotePaneWnd::ReplaceList(CStockList* pNew) {
  CStockList* old = nullptr;
  {
    CReadWriteLockGuard g(m_lockList, CReadWriteLockGuard::kWrite);
    old = m_pStockList;
    m_pStockList = pNew;
  }
  // Released outside the lock: a list's end may call out.
  if (old) old->Release();
}

void CQuotePaneWnd::OpenListAndColumnSet() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  CListID* pID = GetModeDataList(pData, 1);
  CStockList* pNew = nullptr;
  IStockMgr* pMgr = StockMgr();
  if (pMgr && pID) {
    pData->ResolveSymbolList(pID);
    // On failure the pointer is set to null, whatever the call left in it, and the board then has
    // no list.
    if (!pMgr->CreateSymbolList(pID, &pNew, 0)) pNew = nullptr;
  }
  ReplaceList(nullptr);
  ReplaceList(pNew);
  const CUIntArray none;
  // The tiles let go of the column set before it is deleted below.
  for (CQuoteGridWnd* t : m_vecGrids) t->SetColumnSet(nullptr, none, FALSE);
  delete m_pTitle;
  m_pTitle = nullptr;
  // The unique_ptr frees the object when Open fails, which leaves m_pTitle null.
  auto title = std::make_unique<CTitleRef>();
  if (title->Open(pMgr, pData->GetTitleListID())) m_pTitle = title.release();
  if (m_pTitle) {
    // Seconds become milliseconds with a floor of one second: 5 gives 5000, 0 gives 1000. The
    // column set's time drives the column paging and the settings' time the other timer. Setting a
    // timer id again restarts it, so reopening does not add timers.
    const UINT colCycle = static_cast<UINT>(std::max(1, m_pTitle->GetCycleTime())) * 1000;
    SetTimer(kTimerColumnPage, colCycle, nullptr);
    SetTimer(kTimerCycle, static_cast<UINT>(std::max(1, pData->GetCycleTime())) * 1000, nullptr);
    StartCueTimers();
    // One width is stored per column, plus one for the message field: 12 columns with messages
    // shown need 13. Stored widths of another count belong to a different set of columns and are
    // reset.
    const int n = m_pTitle->GetColumnCount() + (m_bShowMessageField ? 1 : 0);
    if (pData->GetColumnWidthArray().GetSize() != n) pData->ResetColumnWidths(n);
  }
  RenewSpotAndThirdPools();
}

// Loads the rows from nFirstRow on, nRowCount of them. The tiles have no buffer while it is
// rebuilt, and keep none if it cannot be created.
void CQuotePaneWnd::InitQuoteBuf(int nRowCount, int nFirstRow, int) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!m_pStockList || !pData) return;
  for (CQuoteGridWnd* t : m_vecGrids) t->SetQuoteBuf(nullptr);
  // The buffer is loaded afresh below; kept, it keeps the cells of the
  // symbols that stay in the window.
  if (!m_pQuoteBuf) {
    try {
      m_pQuoteBuf = new CQuoteDataBuf(this, FALSE);
    } catch (...) {
      m_pQuoteBuf = nullptr;
      Log()(64).Write("CQuotePaneWnd::InitQuoteBuf(...) new CQuoteDataBuf fails!");
      return;
    }
  }
  CUIntArray indexes;
  const int count = m_pStockList->GetCount();
  // The range is clipped to the row table: first row -3 with 10 rows covers rows 0 to 6. A
  // negative index ends the scan, while an index at or above the list's count has no symbol in the
  // list and is skipped.
  for (int r = std::max(nFirstRow, 0); r < nFirstRow + nRowCount && r < m_nRowCount; r++) {
    const int idx = m_vecRows[static_cast<size_t>(r)].nIndex;
    if (idx < 0) break;
    if (idx < count) indexes.Add(static_cast<UINT>(idx));
  }
  m_pQuoteBuf->SetRefList(m_pRefList, &m_tblRefList);
  m_pQuoteBuf->SetLoadKeys(std::move(m_windowKeys));  // SubscribeWindow's, when it called
  // A moved-from vector has no guaranteed content; clearing it makes sure a call that does not
  // come from SubscribeWindow passes no old keys.
  m_windowKeys.clear();
  // Maps a symbol index to its place on the screen. Sub-title rows get no entry but still use up a
  // place: rows with index 7, a caption and index 3 give 7 at 0 and 3 at 2.
  std::map<int, int> positions;
  const int start = pData->GetScreenStart();
  const int shown = GetVisibleRowCount();
  for (int r = std::max(start, 0), p = 0; r < m_nRowCount && p < shown; r++, p++) {
    const int idx = m_vecRows[static_cast<size_t>(r)].nIndex;
    if (idx >= 0 && idx < kSubTitleBase) positions[idx] = p;
  }
  m_pQuoteBuf->Rebuild(&m_poolMain, &m_poolSpot, &m_poolThird, m_pStockList, m_pTitle, indexes, positions,
                          m_mapSpotValue, m_mapThirdSymbol, m_bHasSpotFields, m_bHasThirdFields);
  if (m_bAutoColumnWidth) SizeAllColumns(1);
  if (m_pTitle && m_pTitle->HasField(161)) m_pQuoteBuf->PrepareField(161);
  if (m_pTitle && m_pTitle->HasField(160)) m_pQuoteBuf->PrepareField(160);
  // Cues of the previous load are dropped and the alert marks worked out again before the tiles
  // see the buffer.
  m_mapBkCue.clear();
  m_mapSignalCue.clear();
  EvaluateAlertMarks();
  for (CQuoteGridWnd* t : m_vecGrids) t->SetQuoteBuf(m_pQuoteBuf);
  Log()(64).Write("CQuotePaneWnd::InitQuoteBuf - list %s: %d rows, %d loaded", (LPCSTR)pData->GetListID().ToString(),
                  m_nRowCount, static_cast<int>(indexes.GetSize()));
}

// Builds a list from the distinct texts of attribute 159, needed only when the column set shows
// field 159 or 160. Each early return leaves m_pRefList null. There must be exactly one text per
// symbol, otherwise nothing is built.
void CQuotePaneWnd::BuildReferenceList() {
  if (m_pRefList) m_pRefList->Release();
  m_pRefList = nullptr;
  if (!m_pStockList || !m_pTitle || (!m_pTitle->HasField(159) && !m_pTitle->HasField(160))) return;
  CStringArray texts;
  if (!m_pStockList->GetExtAttrs(159, &texts) || texts.GetSize() != m_pStockList->GetCount()) return;
  CString joined;
  std::set<CString> seen;
  for (INT_PTR i = 0; i < texts.GetSize(); i++) {
    const CString& t = texts[i];
    // Empty texts, "--" and repeats are left out, in order of first appearance: "X1", "--", "X2",
    // "X1" become "X1,X2,".
    if (t.IsEmpty() || t == "--" || !seen.insert(t).second) continue;
    joined += t + ",";
  }
  if (joined.IsEmpty()) return;
  CListID id(5, joined);
  CStockList* pList = nullptr;
  if (IStockMgr* pMgr = StockMgr())
    if (pMgr->CreateSymbolList(&id, &pList, 0)) m_pRefList = pList;
}

// Works on the list and column set already open. The rows come first, because the subscription
// window is a range of them.
void CQuotePaneWnd::RefreshAfterReset() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  RebuildRows(FALSE);
  SubscribeWindow(pData->GetScreenStart(), FALSE);
  ApplyGridSettings(0);
  RecalcLayout(m_nClientCx, m_nClientCy, 1);
  StartCueTimers();
  InvalidateTiles(0);
}

// Each timer depends on its own setting. Without a window nothing is set, since SetTimer would
// have no window to send the ticks to.
void CQuotePaneWnd::StartCueTimers() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !GetSafeHwnd()) return;
  if (pData->GetBkCue()) SetTimer(kTimerBkCue, 3000, nullptr);
  if (pData->GetSignalCue()) SetTimer(kTimerSignalCue, 3000, nullptr);
  if (m_bShowMessageField) SetTimer(kTimerMessage, static_cast<UINT>(m_nMessageTimerMs), nullptr);
}

// Only kind 5 carries the field table: 25 two-byte numbers from byte 24 on, so the record must be
// at least 74 bytes long. Entry 3, for example, is at byte 30. The copy through memcpy avoids any
// alignment demand on the record.
BOOL CQuotePaneWnd::HasNotifyField(int nKind, const void* pRecord, int nField) {
  if (nKind != 5 || !pRecord) return FALSE;
  const auto* p = static_cast<const unsigned char*>(pRecord) + 24;
  for (int i = 0; i < 25; i++) {
    int16_t f;
    std::memcpy(&f, p + 2 * i, 2);
    if (f == nField) return TRUE;
  }
  return FALSE;
}

// The signal manager and its sink are detached first, so no signal is posted to a window that is
// going. Controls and tiles follow, then the rows, subscriptions and lists, and the base class
// comes last. The quote buffer, column set and fonts wait for the destructor.
void CQuotePaneWnd::OnDestroy() {
  if (m_bShowMessageField) KillTimer(kTimerMessage);
  if (m_spSignalData) m_spSignalData->Detach();
  // The member holds only the interface, so the cast is needed to reach Detach; an empty member
  // gives null and is skipped.
  if (auto* sink = dynamic_cast<CQuoteSignalSink*>(m_spSignalSink.get())) sink->Detach();
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.DestroyWindow();
  if (m_btnCycle.GetSafeHwnd()) m_btnCycle.DestroyWindow();
  if (m_btnPartialSort.GetSafeHwnd()) m_btnPartialSort.DestroyWindow();
  DestroyGrids();
  for (UINT t : {kTimerCycle, kTimerColumnPage, kTimerWidths, kTimerBkCue, kTimerSignalCue}) KillTimer(t);
  m_vecRows.clear();
  m_nRowCount = 0;
  if (m_hQuoteList) m_poolMain.RemoveQuoteListWithData(m_hQuoteList);
  m_hQuoteList = 0;
  m_poolSpot.ClearPoolStockKey();
  m_poolThird.ClearPoolStockKey();
  if (m_pRefList) m_pRefList->Release();
  m_pRefList = nullptr;
  ReplaceList(nullptr);
  CPaneWnd::OnDestroy();
}

// ---- what the tiles ask

CStockKey* CQuotePaneWnd::GetGridKey(LPCSTR lpszID) { return GetPoolKey(lpszID); }

// Fields 155 to 157 and the message column use the text font, all others the digit font.
CFontRef* CQuotePaneWnd::GetGridFont(int nField) {
  return (nField >= 155 && nField <= 157) || nField == CQuoteGridWnd::kMessageField ? m_pFontText : m_pFontDigit;
}

CFontRef* CQuotePaneWnd::GetGridHeaderFont() { return m_pFontText; }

void CQuotePaneWnd::GetGridCursorMark(CString& strMark) { GetCursorMark(strMark); }

IQuoteGridOwner::GridCellStyle CQuotePaneWnd::GetGridCellStyle() {
  GridCellStyle style;
  const QuoteScreenHooks& h = GetQuoteScreenHooks();
  style.nGridLineType = h.fnGridLineType ? h.fnGridLineType() : 0;
  // The reverse of the hook's answer: with the hook unset, a changed cell is framed, not filled.
  style.bChangeFrame = !(h.fnShowDataUpdateBkClr && h.fnShowDataUpdateBkClr());
  if (const CQuoteModeData* pData = GetQuoteModeData()) {
    style.bUpDownSymbol = pData->GetShowUpDownSymbol() != 0;
    style.bSuttle = pData->GetShowSuttle() != 0;
  }
  style.bDisplayMode2 = IsDisplayMode2();
  return style;
}

BOOL CQuotePaneWnd::GetGridSignal(LPCSTR lpszID, CString& strText, int& nColor) {
  return m_bShowMessageField && m_spSignalData && m_spSignalData->GetSignal(lpszID, strText, nColor);
}

// A double click on a symbol row hands the symbol to the main frame.
void CQuotePaneWnd::OnGridRowDoubleClick(CQuoteGridWnd* pTile, int nRow) {
  if (!pTile) return;
  // nRow counts within the tile: row 3 of a tile that starts at row 20 is board row 23. Caption
  // rows and rows past the end are ignored.
  const int r = pTile->GetFirstRow() + nRow;
  if (nRow < 0 || r < 0 || r >= m_nRowCount || !m_vecRows[static_cast<size_t>(r)].IsSymbolRow()) return;
  OpenSymbolInFrame(m_vecRows[static_cast<size_t>(r)].strID, m_pStockList ? &m_pStockList->GetListID() : nullptr);
}

// Mode 1 asks whether the field would be taken and mode 0 hands it over. TRUE means the hook took
// it.
BOOL CQuotePaneWnd::HandleGridTradeField(CQuoteGridWnd* pTile, int nRow, int nField, int nMode) {
  const auto& fn = GetQuotePaneHooks().fnTradeField;
  if (!fn || !pTile || nRow < 0 || nField <= 0) return FALSE;
  // While the panes are being linked the page's link cursor holds; the
  // cursor is the page's to show.
  CPageViewWnd* pView = GetPageView();
  // With a page view, link mode refuses both modes. Without one, the question is refused but a
  // double click still goes through.
  if (pView ? pView->IsLinkMode() : nMode == 1) return FALSE;
  const int r = pTile->GetFirstRow() + nRow;
  if (r < 0 || r >= m_nRowCount || !m_vecRows[static_cast<size_t>(r)].IsSymbolRow()) return FALSE;
  // A copy, so the id stays valid for SendSymbolLink whatever the hook does to the rows.
  const CString id = m_vecRows[static_cast<size_t>(r)].strID;
  CStockKey* pKey = GetPoolKey(id);
  // A double click hands over how the trade settings want a picked price handled.
  const int value = nMode == 0 ? DealMgr()->GetTradeSetting()->m_nSecondMode : -1;
  if (!pKey || !fn(this, pKey, nField, nMode, value)) return FALSE;
  // The linked panes follow the symbol that was ordered.
  if (nMode == 0) SendSymbolLink(id, nullptr, "");
  return TRUE;
}

// ---- the settings' list and the board's picture

CListID* CQuotePaneWnd::GetModeDataList(CModeData* pData, int nFlag) {
  // Settings of another type, or null, give no list.
  auto* p = dynamic_cast<CQuoteModeData*>(pData);
  return p ? p->GetSymbolList(nFlag) : nullptr;
}

// The pane and caption are drawn first and the tiles over them. For each tile the viewport origin
// moves to the tile's corner and back by the same amount, so the shifts do not add up. A tile at
// 200, 30 with scale 3 shifts by 600, 90.
void CQuotePaneWnd::DrawQuoteGrid(CDC* pDC) {
  if (!pDC) return;
  DrawPane(pDC);
  DrawListCaption(pDC);
  for (CQuoteGridWnd* t : m_vecGrids) {
    // The tile's own style: the print preview hides the page it draws.
    if (!t->GetSafeHwnd() || !(t->GetStyle() & WS_VISIBLE)) continue;
    CRect rc;
    t->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Relative to the caller's origin, in its device units (the page's scale).
    pDC->OffsetViewportOrg(rc.left * m_nDrawScale, rc.top * m_nDrawScale);
    t->PaintAll(pDC);
    pDC->OffsetViewportOrg(-rc.left * m_nDrawScale, -rc.top * m_nDrawScale);
  }
}

// Despite its type, nScale carries a number; 0 and 1 both mean unscaled. The scale is set back to
// 1 afterwards so that later drawing is not shifted by it.
void CQuotePaneWnd::DrawToDC(CDC* pDC, BOOL nScale) {
  m_nDrawScale = nScale > 1 ? nScale : 1;
  DrawQuoteGrid(pDC);
  m_nDrawScale = 1;
  // Counts the rows drawn, for the log only. With 45 rows and 20 per tile, a tile starting at 40
  // adds 5 and one starting at 60 adds 0.
  int rows = 0;
  for (CQuoteGridWnd* t : m_vecGrids)
    if (t->GetSafeHwnd() && (t->GetStyle() & WS_VISIBLE))
      rows += std::max(0, std::min(t->GetRowsPerPage(0), m_nRowCount - t->GetFirstRow()));
  Log()(64).Write("CQuotePaneWnd::DrawToDC - %d rows in %d tiles", rows, static_cast<int>(m_vecGrids.size()));
}
