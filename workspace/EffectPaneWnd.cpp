/*
 * Runs a pane that shows one main symbol as a header line, a chart comparing it with up to six
 * other symbols, and a date range bar below. The settings object returned by GetSettings holds the
 * lasting state. The stock keys, compare ids, bars and header values are working copies rebuilt
 * from it by the Load methods. Loading goes watch list, main symbol, compare symbols, then chart,
 * because each step may use what the one before wrote to the settings. Data notices enter at
 * OnDataNotify, pass through the key pool, and then refresh the header and the chart. The stock
 * keys are borrowed from the pool, so their pointers must be dropped whenever the pool is cleared.
 */
#include "EffectPaneWnd.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <cstdio>
#include <cstring>

#include <commctrl.h>

#include "AlertColorPair.h"
#include "ColorScheme.h"
#include "DrawFunc.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FixedNumber.h"
#include "LumoApp.h"
#include "NotifyRecord.h"
#include "NumFormat.h"
#include "OffscreenDC.h"
#include "QuoteColor.h"
#include "QuoteStatusBadge.h"
#include "SysParam.h"
#include "TickChild.h"
#include "TipText.h"
#include "EffectModeData.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ListID.h"
#include "ModalGuard.h"
#include "PaneFrame.h"
#include "PaneMessages.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "StockList.h"
#include "VeltProxy.h"
#include "ZephSymbolListMgr.h"
#include "ZephAppBase.h"
#include "pageview/PageView.h"
#include "zdiag/Diag.h"

// Lets MFC create the pane from its runtime class, which needs the default constructor to stay
// available.
IMPLEMENT_DYNCREATE(CEffectPaneWnd, CPaneWnd)

namespace {
constexpr zdiag::Channel kLog{"workspace.effect"};
constexpr char kPoolOwner[] = "EffectPane";
constexpr int kRangeStripHeight = 20;
constexpr UINT kMsgDuplicates = 60071, kMsgSixAlready = 60061, kMsgAlreadyCompared = 60060, kMsgNoCompare = 60062,
               kMsgNotCompared = 60063, kMsgIsMain = 60064;

// Gives null when no hook is set or the hook has no manager, so callers test the result before
// use.
IStockMgr* StockMgr() {
  auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

// The number is an index into the window's colour scheme. The fallback counts only when the window
// has no scheme. In this pane 20 is the background, 21 plain text, 28 a rise and 29 a fall.
COLORREF Color(CWnd* pWnd, int n, COLORREF fallback) {
  IColorScheme* p = GetColorScheme(pWnd);
  return p ? p->GetColor(n) : fallback;
}

CString LoadStr(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// Messages go through the page model's service when the program set one.
int ShowMessage(CWnd* pOwner, UINT nID) {
  auto& fn = GetPageModelHooks().fnShowMessageId;
  return fn ? fn(nID, 0) : ShowMessageId(pOwner, nID, 0);
}


}  // namespace

// One set of hooks serves every pane. The function-local static is built at the first call, so it
// does not depend on the order in which globals are initialised.
EffectPaneHooks& GetEffectPaneHooks() {
  static EffectPaneHooks hooks;
  return hooks;
}

// Both forms of the tooltip text request lead to one handler, because a tooltip window may ask in
// ANSI or in Unicode. The two step commands share one update handler, and the ranges for period,
// frequency and font pass the command id on, so the handlers work out the choice from it.
BEGIN_MESSAGE_MAP(CEffectPaneWnd, CPaneWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND_RANGE(CEffectPaneWnd::ID_RANGE_FIRST, CEffectPaneWnd::ID_RANGE_LAST, OnRange)
  ON_UPDATE_COMMAND_UI_RANGE(CEffectPaneWnd::ID_RANGE_FIRST, CEffectPaneWnd::ID_RANGE_LAST, OnUpdateRange)
  ON_COMMAND_RANGE(CEffectPaneWnd::ID_FREQ_FIRST, CEffectPaneWnd::ID_FREQ_LAST, OnFreq)
  ON_UPDATE_COMMAND_UI_RANGE(CEffectPaneWnd::ID_FREQ_FIRST, CEffectPaneWnd::ID_FREQ_LAST, OnUpdateFreq)
  ON_COMMAND(CEffectPaneWnd::ID_HIDE_PRICE, OnHidePrice)
  ON_UPDATE_COMMAND_UI(CEffectPaneWnd::ID_HIDE_PRICE, OnUpdateHidePrice)
  ON_COMMAND(CEffectPaneWnd::ID_DRAW_TITLE, OnDrawTitle)
  ON_UPDATE_COMMAND_UI(CEffectPaneWnd::ID_DRAW_TITLE, OnUpdateDrawTitle)
  ON_COMMAND_RANGE(6105, 6107, OnFontCmd)
  ON_COMMAND(CEffectPaneWnd::ID_PREV_SYMBOL, OnPrevSymbol)
  ON_COMMAND(CEffectPaneWnd::ID_NEXT_SYMBOL, OnNextSymbol)
  ON_UPDATE_COMMAND_UI(CEffectPaneWnd::ID_PREV_SYMBOL, OnUpdateStep)
  ON_UPDATE_COMMAND_UI(CEffectPaneWnd::ID_NEXT_SYMBOL, OnUpdateStep)
  ON_COMMAND(CEffectPaneWnd::ID_ADD_COMPARE, OnAddCompare)
  ON_COMMAND(CEffectPaneWnd::ID_ADD_TO_LIST, OnAddToList)
  ON_COMMAND(CEffectPaneWnd::ID_FORWARD_6121, OnForward6121)
  ON_COMMAND(CEffectPaneWnd::ID_REMOVE_COMPARE, OnRemoveCompare)
  ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
  ON_MESSAGE(WM_PANE_SET_SYMBOL, OnSetSymbolMsg)
  ON_MESSAGE(WM_PANE_SET_LIST, OnSetListMsg)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_DATA_RESET, OnDataReset)
  ON_MESSAGE(WM_PANE_TOOL_SELECTED, OnToolSelected)
  ON_MESSAGE(WM_PANE_FORCE_SYMBOL, OnSyncValue)
END_MESSAGE_MAP()

CEffectPaneWnd::CEffectPaneWnd() = default;

// OnDestroy has usually destroyed the child windows already, so the handles are tested first. The
// watch list is not released in OnDestroy, which leaves its last release to this place.
CEffectPaneWnd::~CEffectPaneWnd() {
  if (m_compare.m_hWnd) m_compare.DestroyWindow();
  if (m_rangeBar.m_hWnd) m_rangeBar.DestroyWindow();
  ReleaseWatchList();
}

// Initialises the pool at first use. If Init fails the flag stays false and the next call tries
// again, but the pool is returned either way, so code that must not touch a pool without Init
// tests m_bPoolInit itself.
CStockkeyPoolMgr& CEffectPaneWnd::Pool() {
  if (!m_bPoolInit) m_bPoolInit = m_pool.Init(kPoolOwner) != FALSE;
  return m_pool;
}

// The cast gives null when there is no mode data or when it is of another kind, so null means the
// pane has nothing to work with. GetFrequency accepts that null too.
CEffectModeData* CEffectPaneWnd::GetSettings() {
  return dynamic_cast<CEffectModeData*>(GetModeDataOfKind(CEffectModeData::kPaneKind));
}

// Looks the active symbol up and does not add it. LoadMainSymbol must have put the symbol into the
// pool first, otherwise there is nothing to find.
CStockKey* CEffectPaneWnd::GetMainKey() {
  CEffectModeData* pData = GetSettings();
  CString id;
  if (!pData || !pData->GetActiveSymbol(id)) return nullptr;
  id.Trim();
  return id.IsEmpty() || !m_bPoolInit ? nullptr : m_pool.GetPoolStockKey(id);
}

CStockKey* CEffectPaneWnd::GetCompareKey(int nSlot) const {
  return nSlot >= 0 && nSlot < 6 ? m_compareKeys[nSlot] : nullptr;
}

// Adjusted frequencies fall back to the plain ones for a symbol without adjusted history.
int CEffectPaneWnd::GetFrequency(CStockKey* pKey, CEffectModeData* pData) {
  // Without a key or settings the daily code 8 is used.
  if (!pKey || !pData) return 8;
  const int nFreq = pData->GetBarFrequency();
  // Each adjusted code lies three above its plain one. Without adjusted history 11 becomes 8 and
  // 12 becomes 9, while a plain 9 stays 9.
  return nFreq >= 11 && !pKey->IsAdjustDataAvailable() ? nFreq - 3 : nFreq;
}

// Every symbol gets a frequency of its own, so one without adjusted history loads plain bars while
// the others may load adjusted ones. The main symbol goes in first, then the compare symbols in
// slot order, leaving out empty slots.
void CEffectPaneWnd::FeedCompareWnd() {
  CEffectModeData* pData = GetSettings();
  if (m_pMainKey) m_compare.LoadSymbolSeries(m_pMainKey, GetFrequency(m_pMainKey, pData));
  for (CStockKey* pKey : m_compareKeys)
    if (pKey) m_compare.LoadSymbolSeries(pKey, GetFrequency(pKey, pData));
}

// The full rebuild, for a new range, frequency or settings and for a pane shown again.
// AddCompareSymbol calls FeedCompareWnd alone instead, which keeps the series already loaded.
void CEffectPaneWnd::RefillCompareWnd() {
  m_compare.ClearSeries();
  ApplyRange();
  FeedCompareWnd();
  if (m_compare.m_hWnd) m_compare.Invalidate(FALSE);
  LogComparison();
}

// One line per rebuilt comparison (not per notice), at the level the panes' loads use.
void CEffectPaneWnd::LogComparison() {
  const auto& series = m_compare.GetSeries();
  // Starts from the first series so that the minimum has a real value to compare with. Without any
  // series the count stays 0.
  size_t nFewest = series.empty() ? 0 : series[0].points.size();
  for (const auto& s : series) nFewest = std::min(nFewest, s.points.size());
  g_ZephLog(256).Write("CEffectPaneWnd::Compare - %d series, fewest %d bars, from %d to %d",
                       static_cast<int>(series.size()), static_cast<int>(nFewest), m_compare.GetRangeFrom(),
                       m_compare.GetRangeTo());
}

// ---- watch list

void CEffectPaneWnd::ReleaseWatchList() {
  if (m_pWatchList) m_pWatchList->Release();
  // Cleared so that a second call does not release the same list twice.
  m_pWatchList = nullptr;
}

void CEffectPaneWnd::OpenWatchList() {
  CEffectModeData* pData = GetSettings();
  IStockMgr* pMgr = StockMgr();
  if (!pData || !pMgr) return;
  // A copy, because the default list may replace it below without touching the settings until
  // SetSymbolList is called.
  CListID id = *pData->GetSymbolList(1);
  CString active;
  // A new pane without symbol or list starts on the user's first list.
  if (id.GetType() == 0 && !pData->GetActiveSymbol(active) && pMgr->GetDefaultListID(pMgr->GetSymbolListMgr(), &id, 0))
    pData->SetSymbolList(id);
  CStockList* pList = nullptr;
  // The new list is created before the old one is let go. If creation fails, the pane keeps its
  // former list and the id that belongs to it.
  if (!pMgr->CreateSymbolList(&id, &pList, 0) || !pList) return;
  ReleaseWatchList();
  // List and id change together, since GetSymbolSource and the calls that hand out m_watchListId
  // take the id as that of the open list.
  m_pWatchList = pList;
  m_watchListId = id;
}

// Positions whose id cannot be read are left out, so an index into the result need not be the same
// index in the list. TRUE promises at least one id, which LoadMainSymbol relies on when it takes
// the first.
BOOL CEffectPaneWnd::GetWatchListIds(CStringArray& ids) {
  ids.RemoveAll();
  if (!m_pWatchList) return FALSE;
  for (int i = 0; i < m_pWatchList->GetCount(); i++) {
    CString id;
    if (m_pWatchList->GetSymbolID(i, id)) ids.Add(id);
  }
  return ids.GetSize() > 0;
}

// Points at the pane's own member, so the caller must not free it, and its content changes when
// another list is opened.
CListID* CEffectPaneWnd::GetSymbolSource() { return m_pWatchList ? &m_watchListId : nullptr; }

// ---- symbols

void CEffectPaneWnd::LoadMainSymbol() {
  CEffectModeData* pData = GetSettings();
  // Dropped before anything can fail, so that an early return or a refused symbol leaves no key of
  // the former symbol behind.
  m_pMainKey = nullptr;
  for (BarRecord& b : m_bars) b = BarRecord();
  if (!pData) return;
  CString id;
  pData->GetActiveSymbol(id);
  id.Trim();
  // Without an active symbol the pane takes the first of its watch list and writes it to the
  // settings. LoadCompareSymbols reads the main symbol from there, so this has to come first.
  if (id.IsEmpty()) {
    CStringArray ids;
    if (GetWatchListIds(ids)) {
      id = ids[0];
      pData->SetActiveSymbol(id, FALSE, FALSE);
    }
  }
  // The symbol must be added before GetMainKey can find it. Pool() also initialises the pool here
  // if that has not happened yet.
  if (!id.IsEmpty() && Pool().AddPoolStockKey(id, 0, 1, 1)) m_pMainKey = GetMainKey();
  if (m_pMainKey) {
    m_pMainKey->UpdateQuote();
    m_pMainKey->UpdateTick(1, 0, 0);
  }
  // Called without a key as well, because it then resets the header values.
  LoadHistoryAndHeader();
  if (m_pMainKey) m_pMainKey->AddHistDataType(GetFrequency(m_pMainKey, pData));
}

// Refills the ids and keys from the settings, so a change to m_compareIds alone is lost unless it
// has been written to the settings before this call.
void CEffectPaneWnd::LoadCompareSymbols() {
  CEffectModeData* pData = GetSettings();
  if (!pData) return;
  CString main;
  pData->GetActiveSymbol(main);
  main.Trim();
  for (int i = 0; i < 6; i++) m_compareIds[i] = pData->GetOther(i);
  // Corrected ids go back to the settings at once. Otherwise the same duplicates would be found,
  // and the user told of them, at every load.
  if (RemoveDuplicates(main, m_compareIds)) {
    for (int i = 0; i < 6; i++) pData->SetOther(i, m_compareIds[i]);
    if (m_hWnd) ShowMessage(this, kMsgDuplicates);
  }
  for (int i = 0; i < 6; i++) {
    // Slot i of the keys belongs to slot i of the ids. An empty id or one the pool refuses leaves
    // null here, and the loops over the keys skip it.
    m_compareKeys[i] = nullptr;
    CString id = m_compareIds[i];
    id.Trim();
    if (id.IsEmpty() || !Pool().AddPoolStockKey(id, 0, 1, 1)) continue;
    if (CStockKey* pKey = m_pool.GetPoolStockKey(id)) {
      pKey->UpdateQuote();
      pKey->UpdateTick(1, 0, 0);
      pKey->AddHistDataType(GetFrequency(pKey, pData));
      m_compareKeys[i] = pKey;
    }
  }
}

// The main symbol wins over any slot and an earlier slot wins over a later one, without regard to
// case. Slots are emptied in place and do not move up. With main A, the slots B, a, b, empty, C,
// empty become B, empty, empty, empty, C, empty, and the result is TRUE.
BOOL CEffectPaneWnd::RemoveDuplicates(const CString& strMain, CString (&ids)[6]) {
  BOOL bRemoved = FALSE;
  for (int i = 0; i < 6; i++) {
    if (ids[i].IsEmpty()) continue;
    if (!strMain.IsEmpty() && ids[i].CompareNoCase(strMain) == 0) {
      ids[i].Empty();
      bRemoved = TRUE;
      continue;
    }
    for (int j = i + 1; j < 6; j++)
      if (!ids[j].IsEmpty() && ids[j].CompareNoCase(ids[i]) == 0) {
        ids[j].Empty();
        bRemoved = TRUE;
      }
  }
  return bRemoved;
}

// ---- header values

BOOL CEffectPaneWnd::ComputeHeader(const BarRecord (&bars)[2], HeaderValues& out) {
  // The two bars may come in either order. The date decides, then the time, and on a full tie the
  // first bar counts as the newest.
  const bool bSecondNewer =
      bars[1].nDate > bars[0].nDate || (bars[1].nDate == bars[0].nDate && bars[1].nTime > bars[0].nTime);
  const BarRecord& newest = bSecondNewer ? bars[1] : bars[0];
  const BarRecord& before = bSecondNewer ? bars[0] : bars[1];
  // The earlier bar needs a date and a close other than zero, because that close is the divisor
  // below. On FALSE the output has not been touched, so the caller keeps the values it had.
  if ((!before.nRequested && !before.nDate) || !before.nClose) return FALSE;
  out.nPrevClose = before.nClose;
  out.nOpen = newest.nOpen;
  out.nHigh = newest.nHigh;
  out.nLow = newest.nLow;
  out.nClose = newest.nClose;
  out.nChange = newest.nClose - before.nClose;
  // The ratio is in hundredths of a percent, cut towards zero. A close of 105 after 100 gives 5 *
  // 10000 / 100 = 500, which the header prints as +5.00%. The product is taken in 64 bits, because
  // a change above about 214000 would overflow an int.
  out.nRatio = static_cast<int>(static_cast<long long>(out.nChange) * 10000 / before.nClose);
  out.nTime = newest.nTime;
  // The requested date is preferred for display, while the comparison above goes by nDate. The two
  // can differ, as MakeBarRecords fills them from separate fields.
  out.nDate = newest.nRequested ? newest.nRequested : newest.nDate;
  out.nVolume = static_cast<int>(newest.dVolume);
  return TRUE;
}

namespace {
long long DayNumberOf(int nYmd) {
  // Noon leaves room on both sides, so an hour's clock change does not usually tip the division by
  // 86400 into a neighbouring day.
  const CTime t(nYmd / 10000, nYmd / 100 % 100, nYmd % 100, 12, 0, 0);
  return static_cast<long long>(t.GetTime()) / 86400;
}
// Checks lower bounds, which keeps a zero or half-filled date away from CTime. Dates refused here
// are compared by month instead.
bool ValidYmd(int nYmd) { return nYmd / 10000 >= 1971 && nYmd / 100 % 100 >= 1 && nYmd % 100 >= 1; }
// Weekly bars: the Sundays before the dates differ; monthly: the months.
bool InEarlierPeriod(int nFreq, int nBarDate, int nToday) {
  if (!ValidYmd(nBarDate) || !ValidYmd(nToday)) return nBarDate / 100 != nToday / 100;
  if (nFreq == 9 || nFreq == 12) {
    const CTime a(nBarDate / 10000, nBarDate / 100 % 100, nBarDate % 100, 12, 0, 0);
    const CTime b(nToday / 10000, nToday / 100 % 100, nToday % 100, 12, 0, 0);
    // Each date goes back to the Sunday that starts its week. A Friday has day 6 and goes back
    // five days, the Monday after it has day 2 and goes back one, so the Sundays differ and the
    // bar is from an earlier week. A Tuesday and a Thursday of one week reach the same Sunday.
    return DayNumberOf(nBarDate) - (a.GetDayOfWeek() - 1) != DayNumberOf(nToday) - (b.GetDayOfWeek() - 1);
  }
  // Dividing by 100 drops the day, so year and month are compared together.
  return nBarDate / 100 != nToday / 100;
}
}  // namespace

// Fills the slots with the bar before and the newest bar, in that order. There are three outcomes:
// the history is taken as it is, today's quote is merged into the newest bar, or today gets a bar
// of its own and the newest history bar moves to the first slot. The frequency, the history's
// acknowledged date and the date of its newest bar decide between them.
void CEffectPaneWnd::MakeBarRecords(const ZephHistData* pHist, int nCount, int nAckDate, int nFreq, const QuoteDay& q,
                                    BarRecord (&bars)[2]) {
  for (BarRecord& b : bars) b = BarRecord();
  if (!pHist) nCount = 0;
  auto copy = [](const ZephHistData& h, BarRecord& b) {
    // Both dates are kept. This one is compared with today and shown in the header, the next one
    // orders the bars.
    b.nRequested = h.date;
    b.nDate = h.date2 ? h.date2 : h.date;
    b.nTime = h.time;
    b.dVolume = h.volume;
    b.nClose = h.close;
    b.nOpen = h.open;
    b.nHigh = h.high;
    b.nLow = h.low;
  };
  // A single bar goes to the second slot and leaves the first empty, which ComputeHeader then
  // refuses because there is no previous close.
  if (nCount >= 2) copy(pHist[nCount - 2], bars[0]);
  if (nCount >= 1) copy(pHist[nCount - 1], bars[1]);
  const int nToday = q.nToday;
  // A history whose newest bar is dated today already holds today's trades.
  if (nToday <= 0 || (nCount > 0 && bars[1].nRequested >= nToday)) return;
  const bool bDaily = nFreq == 8 || nFreq == 11;
  bool bRebuild;
  // A daily bar covers one day, so today gets a bar of its own as long as the history is
  // acknowledged only up to an earlier day.
  if (bDaily) {
    bRebuild = nAckDate < nToday || nCount == 0;
  } else {
    // A longer bar acknowledged up to today already includes today, and adding the quote would
    // count its volume twice.
    if (nAckDate >= nToday && nCount > 0) return;
    // Otherwise today opens a new bar only when the newest one belongs to an earlier week or
    // month. Within the same period the quote is merged.
    bRebuild = nCount == 0 || InEarlierPeriod(nFreq, bars[1].nRequested, nToday);
  }
  if (!bRebuild) {
    // Today's trades join the period's bar.
    BarRecord& b = bars[1];
    // With a bar from 100 to 120 and a quote from 98 to 125, the bar becomes 98 to 125. Missing
    // and zero values are skipped, and a bar low of 0 is replaced outright, since the minimum
    // would keep the 0. The open stays that of the period's start.
    if (q.nHigh != kStockNoValue && q.nHigh > 0) b.nHigh = std::max(b.nHigh, q.nHigh);
    if (q.nLow != kStockNoValue && q.nLow > 0) b.nLow = b.nLow > 0 ? std::min(b.nLow, q.nLow) : q.nLow;
    if (q.nPrice != kStockNoValue) b.nClose = q.nPrice;
    b.dVolume += q.dVolume;
    return;
  }
  // Today's bar from the quote. The newest history bar stays as the one
  // before it, so the header keeps a previous close to compare with.
  bars[0] = nCount > 0 ? bars[1] : BarRecord();
  BarRecord& b = bars[1];
  b = BarRecord();
  b.nRequested = b.nDate = nToday;
  // A missing price counts as 0. A missing open, high or low takes the price, so a quote that
  // carries a price alone still gives a complete bar.
  const int nPrice = q.nPrice == kStockNoValue ? 0 : q.nPrice;
  b.nClose = nPrice;
  b.nOpen = q.nOpen == kStockNoValue ? nPrice : q.nOpen;
  b.nHigh = q.nHigh == kStockNoValue ? nPrice : q.nHigh;
  b.nLow = q.nLow == kStockNoValue ? nPrice : q.nLow;
  b.dVolume = q.dVolume;
}

// Collects today's values from the quote or, in two states, from the newest trade. A missing price
// is passed on as kStockNoValue and left to MakeBarRecords to handle.
CEffectPaneWnd::QuoteDay CEffectPaneWnd::ReadQuoteDay(CStockKey& key, int nFreq) {
  QuoteDay q;
  q.nToday = key.GetField(3);
  q.nOpen = key.GetField(7);
  q.nHigh = key.GetField(8);
  q.nLow = key.GetField(9);
  const int nStatus = key.GetField(5);
  const int nTicks = key.GetTickCurrentIndex(1);
  // In these states the quote's price and volume lag the trades.
  const bool bFromTick = (nStatus == 52 || nStatus == 53) && nTicks > 0;
  // The newest trade sits at the count less one. Symbol type 17 takes its price from field 49
  // instead of 48, but only when the quote is the source.
  q.nPrice = bFromTick ? key.GetTickField(1, nTicks - 1, 48) : key.GetField(key.GetSymbolType() == 17 ? 49 : 48);
  const int nVolume = bFromTick ? key.GetTickField(1, nTicks - 1, 52) : key.GetField(52);
  const int nUnit = key.GetField(128);
  // At least 1, since the volume is divided by it. A volume of 5000 with unit 1 and lot size 1000
  // becomes 5. The product is taken as a double, so a large volume times its unit does not
  // overflow.
  const int nLot = std::max(1, key.GetDBLotSize(nFreq));
  if (nVolume != kStockNoValue && nVolume > 0)
    q.dVolume = static_cast<double>(nVolume) * (nUnit == kStockNoValue || nUnit <= 0 ? 1 : nUnit) / nLot;
  return q;
}

void CEffectPaneWnd::LoadHistoryAndHeader() {
  CEffectModeData* pData = GetSettings();
  if (!m_pMainKey || !pData) {
    // Without a key or settings the old numbers must not stay on screen.
    m_header = HeaderValues();
    return;
  }
  ZephHistData* pBars = nullptr;
  const int nFreq = GetFrequency(m_pMainKey, pData);
  const int nCount = m_pMainKey->GetNewHistData(nFreq, -1, 0, 3, 0, &pBars, TRUE, TRUE);
  const int nAck = m_pMainKey->GetHistAckDate(nFreq);
  if (m_pMainKey->IsQuoteValid())
    MakeBarRecords(pBars, nCount, nAck, nFreq, ReadQuoteDay(*m_pMainKey, nFreq), m_bars);
  // The array was allocated for this call and belongs to it. MakeBarRecords has copied the values
  // it needs, so m_bars does not point into it.
  delete[] pBars;
  // On failure the header keeps its former values, the limits included. The limits are therefore
  // taken only together with a new header.
  if (ComputeHeader(m_bars, m_header)) {
    m_header.nLimitUp = m_pMainKey->GetField(10);
    m_header.nLimitDown = m_pMainKey->GetField(11);
  }
}

BOOL CEffectPaneWnd::RecordIsOf(const void* pRecord, CStockKey& key) { return NotifyRecordIsOf(pRecord, key); }

// Reads a 32-bit count at byte 20 and 16-bit list numbers from byte 24 on, copied with memcpy
// because the record need not be aligned. A count of zero or less is taken as having trades. Lists
// 5 and 1 give TRUE at the second entry, lists 5 and 7 give FALSE. Not more than 64 entries are
// looked at.
BOOL CEffectPaneWnd::RecordHasTrades(const void* pRecord) {
  if (!pRecord) return FALSE;
  const auto* p = static_cast<const BYTE*>(pRecord);
  int32_t nLists = 0;
  std::memcpy(&nLists, p + 20, sizeof nLists);
  if (nLists <= 0) return TRUE;
  for (int i = 0; i < nLists && i < 64; i++) {
    uint16_t nList = 0;
    std::memcpy(&nList, p + 24 + 2 * i, sizeof nList);
    if (nList == 1 || nList == 0) return TRUE;
  }
  return FALSE;
}

// ---- range and rotation

void CEffectPaneWnd::ApplyRange() {
  CEffectModeData* pData = GetSettings();
  int nFrom = 0, nTo = 0;
  // The chart works out its own date range and is then set to it. The range bar below is filled
  // separately from the same settings.
  m_compare.GetDateRange(&nFrom, &nTo);
  m_compare.SetRange(nFrom, nTo);
  if (!m_rangeBar.m_hWnd || !pData) return;
  const CTime now = CTime::GetCurrentTime();
  // Mode 0 is a preset period counted from today, mode 1 runs from a chosen date to now, and the
  // other modes take both ends from the settings. The preset type starts at 0 in the settings and
  // at 1 in the range bar, hence the added one.
  if (pData->m_nRangeMode == 0)
    m_rangeBar.SetRange(pData->m_nRangeType + 1, now.GetYear(), now.GetMonth(), now.GetDay());
  else if (pData->m_nRangeMode == 1)
    m_rangeBar.SetRangeFromTimes(pData->GetHistDate(), now);
  else
    m_rangeBar.SetRangeFromTimes(pData->GetStartDate(), pData->GetEndDate());
}

void CEffectPaneWnd::StartRotation() {
  CEffectModeData* pData = GetSettings();
  if (!pData || !pData->m_nRotate || !m_hWnd) return;
  m_nRotating = 1;
  // The cycle time is in seconds and at least one is used, so a setting of 0 gives 1000
  // milliseconds. Starting again with the same timer id replaces the running timer, so no second
  // one appears.
  SetTimer(kRotateTimer, std::max(1, pData->m_nCycleTime) * 1000, nullptr);
}

// The flag is cleared even when the window is already gone, so calling this twice does no harm.
void CEffectPaneWnd::StopRotation() {
  if (m_nRotating && m_hWnd) KillTimer(kRotateTimer);
  m_nRotating = 0;
}

void CEffectPaneWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kHoverTimer) {
    // The link's hover mark ends when the cursor leaves the pane.
    CPoint pt;
    ::GetCursorPos(&pt);
    if (m_nLinkHover == 1 && ::WindowFromPoint(pt) == m_hWnd) {
      CWnd::OnTimer(nIDEvent);
      return;
    }
    KillTimer(kHoverTimer);
    if (!m_rcLink.IsRectEmpty()) InvalidateRect(&m_rcLink, FALSE);
    return;
  }
  if (nIDEvent != kRotateTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  auto& fn = GetEffectPaneHooks().fnIsInActivePage;
  // On a page that is not active the step is left out but the timer goes on, so rotation resumes
  // when the page is active again. Without the hook every tick steps.
  if (fn && !fn(this)) return;
  // Steps without sending the symbol to linked panes. StepSymbol refreshes the tabs and the pane
  // only when it links, so that is done here.
  StepSymbol(TRUE, FALSE);
  RefreshFrameTabs();
  Invalidate(FALSE);
}

BOOL CEffectPaneWnd::StepSymbol(BOOL bNext, BOOL bLink) {
  CEffectModeData* pData = GetSettings();
  if (!pData || pData->m_nLockSymbol) return FALSE;
  CStringArray ids;
  if (!GetWatchListIds(ids)) return FALSE;
  CString current;
  pData->GetActiveSymbol(current);
  const CString next = NeighbourOf(ids, current, bNext);
  // An empty or unchanged neighbour means there is nothing to move to, and the pane is not
  // reloaded.
  if (next.IsEmpty() || next == current) return FALSE;
  pData->SetActiveSymbol(next, FALSE, FALSE);
  LoadMainSymbol();
  // Must follow the change of main symbol. If the new main symbol is also in a compare slot,
  // RemoveDuplicates empties that slot here.
  LoadCompareSymbols();
  m_compare.ReloadAll();
  SyncSymbol("");
  ReshowActivePane();
  if (bLink) SendSymbolLink(next, nullptr, "");
  CloseTradeBar();
  SetDocModified(1, 0, 0);
  if (bLink) {
    RefreshFrameTabs();
    Invalidate(FALSE);
  }
  return TRUE;
}

void CEffectPaneWnd::CloseTradeBar() {
  if (const auto& fn = GetPageViewHooks().fnCloseTradeBar) fn(this);
}

void CEffectPaneWnd::ReshowActivePane() {
  if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->RefreshActiveTab();
}

void CEffectPaneWnd::OnUpdateStep(CCmdUI* pCmdUI) {
  CEffectModeData* pData = GetSettings();
  // Mirrors the conditions StepSymbol tests, an unlocked symbol and a filled list, so the command
  // is not offered when it could do nothing.
  pCmdUI->Enable(pData && !pData->m_nLockSymbol && m_pWatchList && m_pWatchList->GetCount() > 0);
}

// Forcing passes both the symbol lock and the test for an unchanged symbol. TRUE means that the
// symbol was set and the pane reloaded.
BOOL CEffectPaneWnd::SetActiveSymbol(LPCSTR lpszSymbol, BOOL bForced) {
  CEffectModeData* pData = GetSettings();
  if (!pData || !lpszSymbol || !*lpszSymbol) return FALSE;
  if (pData->m_nLockSymbol && !bForced) return FALSE;
  CString current;
  pData->GetActiveSymbol(current);
  // Without a key the same symbol is loaded again, which gives a load that failed before another
  // chance.
  if (m_pMainKey && !bForced && current.CompareNoCase(lpszSymbol) == 0) return FALSE;
  pData->SetActiveSymbol(lpszSymbol, FALSE, FALSE);
  if (CPaneRecord* pRecord = GetPaneRecord()) pRecord->LoadToolData(lpszSymbol);
  LoadMainSymbol();
  LoadCompareSymbols();
  SetDocModified(1, 0, 0);
  m_compare.ReloadAll();
  CloseTradeBar();
  Invalidate(FALSE);
  return TRUE;
}

void CEffectPaneWnd::AddCompareSymbol(const CString& strSymbol) {
  CEffectModeData* pData = GetSettings();
  if (!pData || strSymbol.IsEmpty()) return;
  CString main;
  pData->GetActiveSymbol(main);
  if (strSymbol.CompareNoCase(main) == 0) {
    ShowMessage(this, kMsgIsMain);
    return;
  }
  int nFree = -1;
  // All six slots are read even after a free one is found, because the symbol may sit in a later
  // slot. With slot 0 free and the symbol in slot 1, stopping at slot 0 would add it a second
  // time.
  for (int i = 0; i < 6; i++) {
    if (m_compareIds[i].CompareNoCase(strSymbol) == 0) {
      ShowMessage(this, kMsgAlreadyCompared);
      return;
    }
    if (nFree < 0 && m_compareIds[i].IsEmpty()) nFree = i;
  }
  if (nFree < 0) {
    ShowMessage(this, kMsgSixAlready);
    return;
  }
  m_compareIds[nFree] = strSymbol;
  // Written to the settings before LoadCompareSymbols, which refills m_compareIds from them and
  // would otherwise wipe out the new symbol.
  for (int i = 0; i < 6; i++) pData->SetOther(i, m_compareIds[i]);
  LoadCompareSymbols();
  FeedCompareWnd();
  if (m_compare.m_hWnd) m_compare.Invalidate(FALSE);
  SetDocModified(1, 0, 0);
  Invalidate(FALSE);
}

void CEffectPaneWnd::RemoveCompareSymbol(const CString& strSymbol) {
  CEffectModeData* pData = GetSettings();
  if (!pData) return;
  if (std::all_of(std::begin(m_compareIds), std::end(m_compareIds), [](const CString& s) { return s.IsEmpty(); })) {
    ShowMessage(this, kMsgNoCompare);
    return;
  }
  for (int i = 0; i < 6; i++) {
    // An empty symbol must not match, because it equals every free slot and would be reported as
    // removed. It falls through to the message at the end instead.
    if (strSymbol.IsEmpty() || m_compareIds[i].CompareNoCase(strSymbol) != 0) continue;
    m_compareIds[i].Empty();
    // Id, key and setting are cleared together before the chart reloads, so none of the three
    // still names the removed symbol.
    m_compareKeys[i] = nullptr;
    pData->SetOther(i, "");
    m_compare.ReloadAll();
    SetDocModified(1, 0, 0);
    Invalidate(FALSE);
    return;
  }
  ShowMessage(this, kMsgNotCompared);
}

// The main symbol into one of the user's lists, through the list manager's own dialog.
void CEffectPaneWnd::OnAddToList() {
  CString id;
  if (!m_pMainKey || !m_pMainKey->GetID(id)) return;
  AddSymbolToList(id, m_pWatchList ? &m_watchListId : nullptr);
}

void CEffectPaneWnd::OnForward6121() {
  auto& fn = GetPaneHooks().fnMainFrame;
  // Posted and not sent, so this command returns before the main frame handles 6122. Without a
  // hook or a frame nothing happens.
  if (CWnd* pFrame = fn ? fn(this) : nullptr) pFrame->PostMessage(WM_COMMAND, 6122, 0);
}

void CEffectPaneWnd::OnAddCompare() {
  CString symbol;
  auto& fn = GetPaneHooks().fnInputSymbol;
  if (fn && fn(this, symbol)) AddCompareSymbol(symbol);
}

void CEffectPaneWnd::OnRemoveCompare() {
  CString symbol;
  auto& fn = GetPaneHooks().fnInputSymbol;
  if (fn) fn(this, symbol);
  // Also runs when no symbol was entered. RemoveCompareSymbol then changes nothing and answers
  // with a message.
  RemoveCompareSymbol(symbol);
}

// ---- CPaneWnd

void CEffectPaneWnd::InitPane() {
  // The first load happens once. Later loads come from ShowPane, the settings or a message.
  if (IsInitialized()) return;
  // The pane fills bands of its own background, and clipping keeps that paint off the chart and
  // the range bar. The children are thus not repainted along with the pane, which is why the chart
  // gets its own Invalidate throughout.
  ModifyStyle(0, WS_CLIPCHILDREN);
  if (GetSettings()) {
    // The order matters. The watch list must be open before LoadMainSymbol, which may take its
    // first entry, and the main symbol must be in the settings before LoadCompareSymbols checks
    // the slots against it.
    Pool();
    OpenWatchList();
    LoadMainSymbol();
    LoadCompareSymbols();
    ApplyRange();
    FeedCompareWnd();
    LogComparison();
    StartRotation();
    Invalidate(FALSE);
    if (m_compare.m_hWnd) m_compare.Invalidate(FALSE);
  }
  CPaneWnd::InitPane();
}

void CEffectPaneWnd::ShowPane(BOOL bShow) {
  CPaneWnd::ShowPane(bShow);
  if (!IsInitialized()) return;
  if (bShow) {
    // OnDataNotify sets this mark while the pane is hidden. The full reload below makes up for
    // whatever was skipped, so it can be cleared.
    SetUpdatePending(FALSE);
    LoadMainSymbol();
    LoadCompareSymbols();
    RefillCompareWnd();
    return;
  }
  // Hidden panes hold no subscriptions.
  m_compare.ClearSeries();
  // The pointers go before the pool is cleared, so none of them is left pointing at a key the pool
  // has let go.
  m_pMainKey = nullptr;
  for (CStockKey*& p : m_compareKeys) p = nullptr;
  if (m_bPoolInit) m_pool.ClearPoolStockKey();
}

BOOL CEffectPaneWnd::GetCurrentSymbol(CString* pSymbol) {
  // Answers from the key and not from the settings, so a hidden pane, which holds no key, reports
  // no symbol.
  if (!pSymbol || !m_pMainKey) return FALSE;
  return m_pMainKey->GetID(*pSymbol) && !pSymbol->IsEmpty();
}

INT_PTR CEffectPaneWnd::FindPaneForSymbol(LPCSTR lpszSymbol) {
  CEffectModeData* pData = GetSettings();
  if (!pData) return FALSE;
  CString active;
  pData->GetActiveSymbol(active);
  // An unlocked pane can take any symbol and answers yes even for null. A locked one answers yes
  // only for the symbol it already shows, compared with regard to case.
  return (lpszSymbol && active == lpszSymbol) || !pData->m_nLockSymbol;
}

void CEffectPaneWnd::GetTitle(CString* pTitle) {
  CPaneWnd::GetTitle(pTitle);
  CEffectModeData* pData = GetSettings();
  CString id, name;
  // Without a symbol the title of the base class stands alone. Otherwise the symbol's name, or its
  // id when no name is found, goes in front of it.
  if (!pTitle || !pData || !pData->GetActiveSymbol(id) || id.IsEmpty()) return;
  // The tab names the symbol even while the pane is hidden and holds no key.
  IStockMgr* pMgr = StockMgr();
  if (!pMgr || !pMgr->LookUpSymbolString(2, id, "", name) || name.IsEmpty()) name = id;
  *pTitle = name + " " + *pTitle;
}

void CEffectPaneWnd::RefreshLayout() {
  if (!IsInitialized() || !GetSettings()) return;
  SetDocModified(2, 0, 0);
  CRect rc;
  GetClientRect(&rc);
  Layout(rc);
  Invalidate(FALSE);
  if (m_compare.m_hWnd) m_compare.Invalidate(FALSE);
}

// The sheet's OK: the settings take the edited copy and the pane reloads what it shows.
void CEffectPaneWnd::ApplyModeData(CModeData* pEdited) {
  CEffectModeData* pData = GetSettings();
  auto* pCopy = dynamic_cast<CEffectModeData*>(pEdited);
  if (!pData || !pCopy) return;
  // Stopped before the settings change, so that StartRotation below works with the new cycle time
  // or leaves the timer off when rotation has been switched off.
  StopRotation();
  pData->CopyFrom(*pCopy);
  SetDocModified(2, 0, 0);
  // A pane that is not initialised yet only stores the settings. InitPane loads from them later
  // and starts the rotation.
  if (!IsInitialized()) return;
  OpenWatchList();
  LoadMainSymbol();
  CString symbol;
  if (pData->GetActiveSymbol(symbol)) SyncSymbol(symbol);
  SendSortToSyncPanes();
  LoadCompareSymbols();
  StartRotation();
  RefillCompareWnd();
  if (CPaneFrame* pFrame = GetPaneFrame()) pFrame->PublishActiveList();
  RefreshFrameTabs();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc);
  Invalidate(FALSE);
}

void CEffectPaneWnd::OnSettings() {
  if (!GetSettings()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditEffectSettings(this);
}

// ---- window

int CEffectPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  // The children are created without size, and Layout places them when the size arrives. Returning
  // -1 makes the creation of the whole pane fail.
  if (!m_compare.Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, CEffectCompareWnd::kControlID)) return -1;
  if (!m_rangeBar.Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, kRangeBarID)) return -1;
  // This tooltip window is handed to the alert manager with the alert icon. The status icon's tip
  // comes from EnableToolTips and OnToolHitTest instead.
  m_pTip = std::make_unique<CToolTipCtrl>();
  if (!m_pTip->Create(this)) return -1;
  EnableToolTips(TRUE);
  return 0;
}

void CEffectPaneWnd::OnDestroy() {
  StopRotation();
  // Alert icons are registered under this window's handle and with its tooltip, so they have to be
  // removed while both still exist.
  RemoveAlertIcon();
  m_compare.RemoveAlertIcons();
  if (m_pTip && m_pTip->GetSafeHwnd()) m_pTip->DestroyWindow();
  if (m_compare.m_hWnd) m_compare.DestroyWindow();
  if (m_rangeBar.m_hWnd) m_rangeBar.DestroyWindow();
  // After the chart is destroyed, so that it does not outlive the keys it was fed with. The key
  // pointers are dropped right after.
  if (m_bPoolInit) m_pool.ClearPoolStockKey();
  m_pMainKey = nullptr;
  for (CStockKey*& p : m_compareKeys) p = nullptr;
  CPaneWnd::OnDestroy();
}

void CEffectPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // Minimising or a size of zero keeps the last layout instead of collapsing the rectangles.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(CRect(0, 0, cx, cy));
}

void CEffectPaneWnd::Layout(const CRect& rcIn) {
  CRect rc = rcIn;
  m_rcRangeStrip.SetRectEmpty();
  m_rcTitle.SetRectEmpty();
  if (!rc.IsRectEmpty()) {
    // With a client area of 400 by 300 the strip runs from 280 to 300 and the rest ends at 279. A
    // title with digit height 16 then runs from 4 to 4 + 17 + 2 = 23, and the chart gets 24 to
    // 279.
    m_rcRangeStrip = CRect(rc.left, rc.bottom - kRangeStripHeight, rc.right, rc.bottom);
    rc.bottom = m_rcRangeStrip.top - 1;
    if (m_rangeBar.m_hWnd) {
      const int w = RangeBarWidth();
      // Placed at the right end of the strip. If the strip is narrower than the bar, the bar
      // starts at its left edge and is cut to its width.
      m_rangeBar.MoveWindow(std::max(m_rcRangeStrip.left, m_rcRangeStrip.right - w), m_rcRangeStrip.top,
                            std::min(w, m_rcRangeStrip.Width()), m_rcRangeStrip.Height());
    }
  }
  CEffectModeData* pData = GetSettings();
  if (!rc.IsRectEmpty() && pData && pData->m_nDrawTitle) {
    int nDigitHeight = 16;
    CFontRef* pRef = pData->GetFont(1);
    if (CFont* pFont = pRef ? pRef->GetFont() : nullptr) {
      LOGFONT lf{};
      // A negative lfHeight gives the character height and a positive one the cell height, so the
      // sign is dropped. A height of 0 keeps the default of 16.
      if (pFont->GetLogFont(&lf) && lf.lfHeight) nDigitHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    }
    m_rcTitle = CRect(rc.left + 2, rc.top + 4, rc.right - 2, rc.top + 4 + nDigitHeight * 108 / 100 + 2);
    rc.top = m_rcTitle.bottom + 1;
  }
  m_rcChart = rc;
  if (m_compare.m_hWnd) m_compare.MoveWindow(&m_rcChart);
}

// The range bar's width: its two dates in Arial 14, its label in Arial 16, its button.
int CEffectPaneWnd::RangeBarWidth() {
  CClientDC dc(this);
  LOGFONT lf{};
  lf.lfHeight = 14;
  std::strcpy(lf.lfFaceName, "Arial");
  CFont f14, f16;
  f14.CreateFontIndirect(&lf);
  lf.lfHeight = 16;
  f16.CreateFontIndirect(&lf);
  CFont* pOld = dc.SelectObject(&f14);
  int w = dc.GetTextExtent("9999/99/99 - 9999/99/99").cx;
  dc.SelectObject(&f16);
  w += dc.GetTextExtent(LoadStr(CDateRangeBar::IDS_LABEL)).cx + 38;
  // The old font must be back in the device context before f14 and f16 are destroyed, since GDI
  // does not delete a font that is still selected.
  dc.SelectObject(pOld);
  return w;
}

void CEffectPaneWnd::OnPaint() {
  PaintThroughMemoryDC(this, [this](CDC* pDC, const CRect&) { DrawPane(pDC); });
}

// Serves both OnPaint and DrawToDC. It fills only the strip and the title band, because the chart
// draws its own area.
void CEffectPaneWnd::DrawPane(CDC* pDC) {
  CEffectModeData* pData = GetSettings();
  const COLORREF back = Color(this, 20, RGB(0, 0, 0));
  CRect rcStrip = m_rcRangeStrip;
  // Covers the one pixel that Layout leaves free between the chart and the strip.
  rcStrip.top -= 1;
  pDC->FillSolidRect(&rcStrip, back);
  if (!pData || !pData->m_nDrawTitle) return;
  CRect rcTitle = m_rcTitle;
  // Takes back the margins Layout put around the title, 2 at the sides, 4 above and 1 below, so
  // the whole band is filled and not just the text area.
  rcTitle.InflateRect(2, 4, 2, 1);
  pDC->FillSolidRect(&rcTitle, back);
  // In a pane so low that the title would reach the strip, the header text is left out.
  if (m_rcTitle.bottom < m_rcRangeStrip.top) DrawHeader(pDC);
}

// Symbol types whose price has a unit word: 41055 for 1 and 12, 41056 for the others listed.
UINT PriceUnitText(int nType) {
  if (nType == 1 || nType == 12) return 41055;
  if (nType == 2 || nType == 3 || nType == 4 || nType == 6 || nType == 13 || nType == 14) return 41056;
  return 0;
}

// Types 2, 3, 4 and 11 are coloured by the last two trade prices: 105 after 104 gives 28, 104
// after 105 gives 29, and equal prices or fewer than two trades give 21. The other types go by
// field 53, where 50 gives 28 and 49 gives 29.
int CEffectPaneWnd::VolumeColor(int nSymbolType, int nLastPrice, int nPrevPrice, int nTicks, int nField53) {
  if (nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 11) {
    if (nTicks < 2 || nLastPrice == kStockNoValue || nPrevPrice == kStockNoValue) return 21;
    return nLastPrice > nPrevPrice ? 28 : (nLastPrice < nPrevPrice ? 29 : 21);
  }
  return nField53 == 50 ? 28 : (nField53 == 49 ? 29 : 21);
}

void CEffectPaneWnd::DrawHeader(CDC* pDC) {
  CEffectModeData* pData = GetSettings();
  // The list and the rectangles below are rebuilt with each drawing. Clicks, tips and the context
  // menu test these rectangles, so they must match what is on screen.
  m_drawnItems.clear();
  m_rcStatusIcon.SetRectEmpty();
  m_rcLink.SetRectEmpty();
  if (!pData) return;
  pDC->SetBkMode(TRANSPARENT);
  CFontRef* pTextRef = pData->GetFont(0);
  CFontRef* pDigitRef = pData->GetFont(1);
  CFont* pTextFont = pTextRef ? pTextRef->GetFont() : nullptr;
  CFont* pDigitFont = pDigitRef ? pDigitRef->GetFont() : nullptr;
  CFont* pOldFont = pDC->SelectObject(pDigitFont ? pDigitFont : pTextFont);
  // The width of one digit is the unit of spacing in the header. Items stand two of them apart.
  const int a = pDC->GetTextExtent("9").cx;
  // A printer digit face of a far-eastern name measures narrower than it prints.
  bool bWiden = false;
  if (m_bPrinting && pDigitFont) {
    LOGFONT lf{};
    bWiden = pDigitFont->GetLogFont(&lf) && !std::isalpha(static_cast<unsigned char>(lf.lfFaceName[0]));
  }
  int x = m_rcTitle.left;
  const COLORREF text = Color(this, 21, RGB(255, 255, 255)), back = Color(this, 20, RGB(0, 0, 0));
  struct Piece {
    CString s;
    CFont* pFont;
    COLORREF color;
    COLORREF back;  // CLR_INVALID: transparent
    int nMarker;    // 1 up, -1 down: a filled triangle instead of text
  };
  auto widthOf = [&](const Piece& p) {
    if (p.nMarker) return (pData->GetFontSize() > 0 ? pData->GetFontSize() + 2 : 17);
    // Measuring leaves the piece's font selected in the device context, and the drawing loop below
    // makes use of that.
    if (p.pFont) pDC->SelectObject(p.pFont);
    return pDC->GetTextExtent(p.s).cx;
  };
  // An item is drawn whole or not at all, and only while every earlier one fitted.
  auto item = [&](int nItem, const std::vector<Piece>& pieces) {
    int w = 0;
    for (const Piece& p : pieces) w += widthOf(p);
    if (bWiden) w = w * 11 / 10;
    // With the title ending at 300 and x at 250, an item 60 wide is refused. The caller then jumps
    // to done, so no later, narrower item slips into the gap.
    if (w > m_rcTitle.right - x) return false;
    for (const Piece& p : pieces) {
      // Measured again piece by piece, which also selects the font that DrawText needs.
      const int pw = widthOf(p);
      CRect rc(x, m_rcTitle.top, x + pw, m_rcTitle.bottom);
      if (p.nMarker) {
        const int cy = m_rcTitle.CenterPoint().y, half = pw / 2;
        // For a width of 14, half is 7. An upward triangle then has its base at the centre plus 3
        // and its tip at the centre minus 3, and a downward one is the mirror image.
        POINT pts[3] = {{x, cy + (p.nMarker > 0 ? half / 2 : -half / 2)},
                        {x + pw, cy + (p.nMarker > 0 ? half / 2 : -half / 2)},
                        {x + half, cy + (p.nMarker > 0 ? -half / 2 : half / 2)}};
        CRgn rgn;
        CBrush brush(p.color);
        if (rgn.CreatePolygonRgn(pts, 3, ALTERNATE)) pDC->FillRgn(&rgn, &brush);
      } else {
        if (p.back != CLR_INVALID) pDC->FillSolidRect(&rc, p.back);
        pDC->SetTextColor(p.color);
        pDC->DrawText(p.s, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      }
      x += pw;
    }
    m_drawnItems.push_back(nItem);
    x += 2 * a;
    return true;
  };

  // 2: the symbol, after its status icon, as a link; then its alert icon.
  CString id;
  if (m_pMainKey) m_pMainKey->GetID(id);
  // Without a key the name comes from the settings, so the header still tells which symbol it
  // belongs to.
  if (id.IsEmpty()) pData->GetActiveSymbol(id);
  CString name;
  FormatNameWithSymbol(name, id, "", pData->m_nShowSymbolID ? TRUE : FALSE);
  auto& fnScheme = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fnScheme ? fnScheme(this) : nullptr;
  const COLORREF nameColor = pScheme ? GetSymbolNameColor(id, pScheme) : text;
  if (pTextFont) pDC->SelectObject(pTextFont);
  const CSize nameSize = pDC->GetTextExtent(name);
  if (m_pMainKey && pScheme) {
    const int n5 = m_pMainKey->GetField(5), n12 = m_pMainKey->GetField(12);
    CString caption;
    COLORREF clrText = 0, clrBox = 0;
    const bool bSpecial = n5 == 10 || n5 == 11 || n5 == 12 || n5 == 50 || n5 == 51 || n5 == 55 || n12 == 49 || n12 == 50;
    if (bSpecial && (GetActColorPair(n5, n12, caption, clrText, clrBox, pScheme) ||
                     GetAlertColorPair(n5, caption, clrText, clrBox, pScheme))) {
      // The icon is a square one pixel higher than the name's text. For a text height of 16 it is
      // 17 wide, its caption font is 13 high, and the name moves 20 to the right. If it does not
      // fit, the name starts where the icon would have been.
      const int d = nameSize.cy + 1;
      if (x + d <= m_rcTitle.right) {
        m_rcStatusIcon = CRect(x, m_rcTitle.top + (m_rcTitle.Height() - d) / 2, x + d, 0);
        m_rcStatusIcon.bottom = m_rcStatusIcon.top + d;
        LOGFONT lf{};
        CFont small;
        CFont* pPrev = nullptr;
        if (pTextFont && pTextFont->GetLogFont(&lf)) {
          lf.lfHeight = -std::max(6, d - 4);
          if (small.CreateFontIndirect(&lf)) pPrev = pDC->SelectObject(&small);
        }
        CDrawFunc::DrawTextICON(pDC, m_rcStatusIcon, caption, clrText, clrBox);
        // The small font is local to this block, so the former one has to be selected again before
        // it is destroyed.
        if (pPrev) pDC->SelectObject(pPrev);
        x += nameSize.cy + 4;
      }
    }
  }
  // Kept after the status icon, so that the link covers the name and not the icon.
  const int xName = x;
  if (!item(2, {{name, pTextFont, nameColor, CLR_INVALID, 0}})) goto done;
  m_rcLink = CRect(xName, m_rcTitle.top, xName + a + nameSize.cx, m_rcTitle.bottom);
  if (m_nLinkHover == 1) {
    const int y = m_rcTitle.top + (m_rcTitle.Height() + nameSize.cy) / 2 - 1;
    pDC->FillSolidRect(xName, y, nameSize.cx, 1, nameColor);
  }
  // With a digit width of 8 and a name ending at 100, the item left x at 116. This goes back to
  // 100 and then to 108 for the icon. Without an icon the next item starts at 116 again.
  x -= 2 * a;  // the alert icon sits right after the name
  x += a;
  DrawAlertIcon(pDC, x, nameSize.cy, a);
  x += a;
  {
    const HeaderValues& h = m_header;
    // 47: the bar's date, with its time when it has one.
    CString date = "--";
    if (h.nDate != kStockNoValue && h.nDate > 0) {
      // The time is packed as hours, minutes and seconds, so 93005 prints as 09:30:05. A missing
      // or zero time prints the date alone.
      if (h.nTime != kStockNoValue && h.nTime > 0)
        date.Format("%04d/%02d/%02d %02d:%02d:%02d", h.nDate / 10000, h.nDate / 100 % 100, h.nDate % 100,
                    h.nTime / 10000, h.nTime / 100 % 100, h.nTime % 100);
      else
        date.Format("%04d/%02d/%02d", h.nDate / 10000, h.nDate / 100 % 100, h.nDate % 100);
    }
    if (!item(47, {{date, pDigitFont, text, CLR_INVALID, 0}})) goto done;

    // 48: the close, on the limit's background at a limit price.
    auto priceText = [&](int nValue) { return CEffectCompareWnd::PriceText(m_pMainKey, nValue); };
    // Despite their type these two hold scheme indexes until Color translates them. CLR_INVALID
    // stands for no special background, and the pane's own is used then.
    COLORREF nPriceText = 21, nPriceBack = CLR_INVALID;
    PriceColors(h, GetFrequency(m_pMainKey, pData), &nPriceText, &nPriceBack);
    std::vector<Piece> price = {{LoadStr(60066), pTextFont, text, CLR_INVALID, 0},
                                {priceText(h.nClose), pDigitFont, Color(this, static_cast<int>(nPriceText), text),
                                 nPriceBack == CLR_INVALID ? back : Color(this, static_cast<int>(nPriceBack), back), 0}};
    if (const UINT nUnit = m_pMainKey ? PriceUnitText(m_pMainKey->GetSymbolType()) : 0)
      price.push_back({LoadStr(nUnit), pTextFont, text, CLR_INVALID, 0});
    if (!item(48, price)) goto done;

    // 78: the change, with an up or down marker.
    const COLORREF up = Color(this, 28, RGB(255, 0, 0)), down = Color(this, 29, RGB(0, 255, 0)),
                   flat = Color(this, 27, RGB(255, 255, 255));
    std::vector<Piece> change = {{LoadStr(60067), pTextFont, text, CLR_INVALID, 0}};
    if (h.nChange == kStockNoValue || h.nChange == 0) {
      change.push_back({h.nChange == kStockNoValue ? CString("--") : priceText(0), pDigitFont, flat, CLR_INVALID, 0});
    } else {
      const COLORREF c = h.nChange > 0 ? up : down;
      change.push_back({"", nullptr, c, CLR_INVALID, h.nChange > 0 ? 1 : -1});
      // The marker already shows the direction, so the amount is printed without a sign.
      change.push_back({priceText(h.nChange < 0 ? -h.nChange : h.nChange), pDigitFont, c, CLR_INVALID, 0});
    }
    if (!item(78, change)) goto done;

    // 79: the change ratio.
    CString ratio = "--";
    // The value is in hundredths of a percent: 523 prints as +5.23% and -150 as -1.50%. Only the
    // plus has to be added, as the minus comes with the number.
    if (h.nRatio != kStockNoValue) ratio.Format(h.nRatio > 0 ? "+%.2f%%" : "%.2f%%", h.nRatio / 100.0);
    const COLORREF ratioColor = h.nRatio == kStockNoValue || h.nRatio == 0 ? flat : (h.nRatio > 0 ? up : down);
    if (!item(79, {{LoadStr(60068), pTextFont, text, CLR_INVALID, 0}, {ratio, pDigitFont, ratioColor, CLR_INVALID, 0}}))
      goto done;

    // 51 and 52: two quote values with the symbol type's unit word.
    if (!m_pMainKey) goto done;
    const int nType = m_pMainKey->GetSymbolType();
    const int nTicks = m_pMainKey->GetTickCurrentIndex(1);
    const int n5 = m_pMainKey->GetField(5);
    CString typeText;
    GetSymbolTypeText(m_pMainKey, &typeText);
    for (int nField : {51, 52}) {
      CString value;
      if (nType == 12) {
        m_pMainKey->GetFieldString(nField, value);
      } else {
        // While the quote lags the trades the newest trade gives the volume.
        int nValue = m_pMainKey->GetField(nField);
        if (nField == 51 && (n5 == 52 || n5 == 53) && nTicks > 0) nValue = m_pMainKey->GetTickField(1, nTicks - 1, 51);
        // A missing or negative value leaves the text empty, and it is shown as 0 below.
        if (nValue != kStockNoValue && nValue >= 0)
          FormatQuoteValue(id, nType, m_pMainKey->GetSubType(), &value, nValue, nField, m_pMainKey->GetField(13),
                           m_pMainKey->GetField(128), nullptr, FALSE);
      }
      if (value.IsEmpty()) value = "0";
      COLORREF valueColor = text;
      if (nField == 51) {
        // With fewer than two trades the missing prices are passed as kStockNoValue, for which
        // VolumeColor gives the plain colour.
        const int nLast = nTicks > 0 ? m_pMainKey->GetTickField(1, nTicks - 1, 48) : kStockNoValue;
        const int nPrev = nTicks > 1 ? m_pMainKey->GetTickField(1, nTicks - 2, 48) : kStockNoValue;
        valueColor = Color(this, VolumeColor(nType, nLast, nPrev, nTicks, m_pMainKey->GetField(53)), text);
      }
      if (!item(nField, {{LoadStr(nField == 51 ? 60069 : 60070), pTextFont, text, CLR_INVALID, 0},
                         {value, pDigitFont, valueColor, CLR_INVALID, 0},
                         {typeText, pTextFont, text, CLR_INVALID, 0}}))
        goto done;
    }
  }
// Every way out after the fonts were selected leads through here, so the settings' fonts do not
// stay selected in the caller's device context.
done:
  if (pOldFont) pDC->SelectObject(pOldFont);
}

// The symbol's alert icon, registered with the alert manager for the trade bar's alerts.
void CEffectPaneWnd::DrawAlertIcon(CDC* pDC, int& x, int nSide, int a) {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (!mgr) return;
  CString id;
  if (m_pMainKey) m_pMainKey->GetID(id);
  CRect rc(x, m_rcTitle.top + (m_rcTitle.Height() - nSide) / 2, x + nSide, 0);
  rc.bottom = rc.top + nSide;
  SymbolAlertIconItems items(1);
  if (id.IsEmpty() || rc.right > m_rcTitle.right || IsMainFrameDisplayMode2(this)) {
    // No room or no icons in this display mode: a registered icon is parked.
    if (!m_strAlertId.IsEmpty()) {
      items[0].strSymbolID = m_strAlertId;
      mgr->MoveAlertIcons(m_hWnd, items, 1, 0);
    }
    m_rcAlertIcon.SetRectEmpty();
    return;
  }
  const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
  CWnd* pBar = fnBar ? fnBar(this) : nullptr;
  // Without a bar to register with, no icon is drawn and x stays where it was, so the next item
  // closes up.
  if (!pBar || !pBar->GetSafeHwnd()) return;
  x += a + nSide / 2;
  items[0].strSymbolID = id;
  items[0].rcIcon = rc;
  // m_strAlertId names the symbol that is registered now. A new symbol first removes the old
  // registration, which empties that id, and only then stores its own. For the same symbol the
  // icon is moved only if its rectangle changed, so ordinary repaints cause neither call.
  if (m_strAlertId != id) {
    RemoveAlertIcon();
    m_strAlertId = id;
    mgr->RegisterAlertIcons(m_hWnd, items, 0, pBar, m_pTip && m_pTip->GetSafeHwnd() ? m_pTip.get() : nullptr);
  } else if (m_rcAlertIcon != rc) {
    mgr->MoveAlertIcons(m_hWnd, items, 1, 0);
  }
  m_rcAlertIcon = rc;
  mgr->DrawAlertIcons(m_hWnd, pDC, items, 0);
}

void CEffectPaneWnd::RemoveAlertIcon() {
  // An empty id means nothing is registered, which makes a second call harmless.
  if (m_strAlertId.IsEmpty()) return;
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) {
    SymbolAlertIconItems items(1);
    items[0].strSymbolID = m_strAlertId;
    mgr->RemoveAlertIcons(m_hWnd, items, 1, 0);
  }
  m_strAlertId.Empty();
  m_rcAlertIcon.SetRectEmpty();
}

void CEffectPaneWnd::PriceColors(const HeaderValues& h, int nFreq, COLORREF* pText, COLORREF* pBack) {
  *pBack = CLR_INVALID;
  // The limit prices are tested for daily bars only; other frequencies go straight to the
  // comparison with the previous close. On a daily bar a close of 110 at an upper limit of 110
  // gives text 347 on background 31. A close of 105 after 100, away from the limits, gives text 28
  // with no background.
  const bool bDaily = nFreq == 8 || nFreq == 11;
  if (bDaily && h.nClose != kStockNoValue && h.nClose == h.nLimitUp) {
    *pText = 347;
    *pBack = 31;
  } else if (bDaily && h.nClose != kStockNoValue && h.nClose == h.nLimitDown) {
    *pText = 348;
    *pBack = 33;
  } else if (h.nClose != kStockNoValue && h.nPrevClose != kStockNoValue && h.nClose != h.nPrevClose) {
    *pText = h.nClose > h.nPrevClose ? 28 : 29;
  } else {
    *pText = 21;
  }
}

namespace {
// One surface is shared by all panes, so its content lasts only until the next user. DrawToDC
// draws and copies it out within one call.
COffscreenDC& SharedBackBuffer() {
  static COffscreenDC surface;
  return surface;
}
}  // namespace

void CEffectPaneWnd::DrawToDC(CDC* pDC, BOOL nScaleArg) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const auto& fnPreview = GetPageViewHooks().fnIsPreviewing;
  const BOOL bPreview = fnPreview && fnPreview(this);
  // With an empty client area, or when no surface can be had, drawing goes straight to the target.
  CDC* pMem = client.IsRectEmpty() ? nullptr : SharedBackBuffer().GetDC(client.Width(), client.Height(), !bPreview);
  CDC* pTarget = pMem ? pMem : pDC;
  // The surface is in client pixels, so the scale applies only when drawing directly.
  const int nScale = pMem ? 1 : std::max(1, static_cast<int>(nScaleArg));
  const CPoint org = pTarget->GetViewportOrg();
  if (m_compare.m_hWnd) {
    // The chart draws from its own origin, so the viewport is moved to its place. With a scale of
    // 2 and the chart at height 24 it moves down by 48. It is set back afterwards, because the
    // next part starts from the original origin.
    pTarget->SetViewportOrg(org.x + nScale * m_rcChart.left, org.y + nScale * m_rcChart.top);
    m_compare.DrawTo(pTarget);
    pTarget->SetViewportOrg(org);
  }
  // Set only around this call. DrawHeader reads it to allow for digit fonts that print wider than
  // they measure.
  m_bPrinting = TRUE;
  DrawPane(pTarget);
  m_bPrinting = FALSE;
  if (m_rangeBar.m_hWnd) {
    CRect rc;
    m_rangeBar.GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, while the offsets below count from the pane's client
    // area.
    ScreenToClient(&rc);
    pTarget->SetViewportOrg(org.x + nScale * rc.left, org.y + nScale * rc.top);
    m_rangeBar.DrawToDC(pTarget, nScale);
    pTarget->SetViewportOrg(org);
  }
  if (pMem) BlitBackBuffer(pDC, pMem, 0, 0, client.Width(), client.Height(), bPreview);
}

BOOL CEffectPaneWnd::IsToolKeyMessage(const MSG* pMsg) {
  if (!pMsg || pMsg->message != WM_CHAR) return FALSE;
  // Keyboard types above 0 use the asterisk, others the space. Without system parameters the space
  // applies.
  const BOOL bKeyboard = g_pSysParam && g_pSysParam->GetKeyBoardType() > 0;
  return bKeyboard ? pMsg->wParam == '*' : pMsg->wParam == ' ';
}

INT_PTR CEffectPaneWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  if (!m_compare.m_hWnd) return -1;
  if (m_rcStatusIcon.IsRectEmpty() || !m_rcStatusIcon.PtInRect(point)) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    // The id by which OnToolTipText recognises the status icon. The callback text makes the
    // tooltip ask for its words when it is about to appear, so they follow the state at that
    // moment.
    pTI->uId = 1;
    pTI->rect = m_rcStatusIcon;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return 1;
}

BOOL CEffectPaneWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR || pNMHDR->idFrom != 1) return FALSE;
  CString strTip;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // The cursor is tested again because a repaint may have moved or removed the icon since the tip
  // was requested. The tip text is then left empty.
  if (m_pMainKey && m_rcStatusIcon.PtInRect(pt)) GetQuoteStatusTip(m_pMainKey->GetField(5), m_pMainKey->GetField(12), strTip);
  WidenTip(pNMHDR->hwndFrom);
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FillTipText(pNMHDR, strTip, pResult);
  return TRUE;
}

void CEffectPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows reports the cursor's leaving once per request, so the request is renewed at every
  // move. Without it OnMouseLeave would not be called again.
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&tme);
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) mgr->OnAlertIconMouse(0, m_hWnd, point, 0);
  CPaneWnd::OnMouseMove(nFlags, point);
}

void CEffectPaneWnd::OnMouseLeave() {
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) mgr->OnAlertIconMouseLeave(m_hWnd);
  if (m_nLinkHover && !m_rcLink.IsRectEmpty()) {
    InvalidateRect(&m_rcLink, FALSE);
    UpdateWindow();
  }
}

void CEffectPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CString symbol;
  CEffectModeData* pData = GetSettings();
  if (m_rcLink.PtInRect(point) && pData && pData->GetActiveSymbol(symbol) && !symbol.IsEmpty()) {
    if (CPageViewWnd* pView = GetPageView()) pView->OpenSymbolLink(symbol, nullptr, FALSE, 1, TRUE, "", -1);
  }
  if (!m_rcAlertIcon.IsRectEmpty() && m_rcAlertIcon.PtInRect(point))
    if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) mgr->OnAlertIconMouse(1, m_hWnd, point, 0);
  CWnd::OnLButtonDown(nFlags, point);
}

// Keys go to the chart's drawing tools first.
void CEffectPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A key the drawing tool has used ends here. Otherwise deleting a drawn object with the Delete
  // key would also ask for a compare symbol to remove.
  if (m_compare.m_hWnd && m_compare.HandleToolKey(WM_KEYDOWN, nChar, nRepCnt, nFlags)) return;
  if (nChar == VK_DELETE) OnRemoveCompare();
  CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CEffectPaneWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_compare.m_hWnd && m_compare.HandleToolKey(WM_KEYUP, nChar, nRepCnt, nFlags)) return;
  CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CEffectPaneWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_compare.m_hWnd && m_compare.HandleToolKey(WM_CHAR, nChar, nRepCnt, nFlags)) return;
  CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CEffectPaneWnd::OnKillFocus(CWnd* pNewWnd) {
  CPaneWnd::OnKillFocus(pNewWnd);
  if (m_compare.m_hWnd && m_compare.IsToolTracking()) {
    // Sent and not posted, so the chart has ended its mouse mode before the tool itself is
    // cancelled.
    m_compare.SendMessage(WM_CANCELMODE);
    m_compare.CancelTool();
    Invalidate(FALSE);
  }
}

void CEffectPaneWnd::OnContextMenu(CWnd*, CPoint point) {
  CEffectModeData* pData = GetSettings();
  if (!pData || !CanUseMenu()) return;
  CPaneFocus focus(this);
  CMenu menu;
  CMenu* pPopup = nullptr;
  // Owns the symbol menu until the handler returns, which must be after TrackPaneMenu. pPopup only
  // points into one of the two menus and frees nothing.
  std::unique_ptr<CMenu> pSymbolMenu;
  // On the symbol's name: the symbol's own menu, with the alert item.
  CPoint ptClient = point;
  ScreenToClient(&ptClient);
  auto& fnSymbolMenu = GetPaneHooks().fnSymbolMenu;
  if (m_pMainKey && fnSymbolMenu && m_rcLink.PtInRect(ptClient)) pSymbolMenu.reset(fnSymbolMenu(this, m_pMainKey));
  if (pSymbolMenu) {
    OpenSymbol(m_pMainKey, m_pWatchList ? &m_watchListId : nullptr, "");
    CString text;
    text.LoadString(40031);
    // 40031 is the alert item the frame's symbol menus carry as 6120 (the multi-chart's too).
    pSymbolMenu->AppendMenu(MF_STRING, 6120, text);
    point = CPoint(m_rcLink.left, m_rcLink.bottom);
    ClientToScreen(&point);
    pPopup = pSymbolMenu.get();
  } else {
    // Loaded only when the click gave no symbol menu, either because it was off the name or
    // because the hook returned none.
    if (!menu.LoadMenu(kMenu)) return;
    pPopup = menu.GetSubMenu(0);
  }
  if (!pPopup) return;
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  TrackPaneMenu(pPopup, point);
}

// ---- commands

void CEffectPaneWnd::OnRange(UINT nID) {
  CEffectModeData* pData = GetSettings();
  // Preset periods are counted from today, so nothing is changed while the clock shows no usable
  // year.
  if (!pData || CTime::GetCurrentTime().GetYear() <= 1970) return;
  // The type has effect in mode 0 alone, so both are set together. This also ends a range chosen
  // by dates.
  pData->m_nRangeMode = 0;
  pData->m_nRangeType = static_cast<int>(nID - ID_RANGE_FIRST);
  SetDocModified(2, 0, 0);
  RefillCompareWnd();
  Invalidate(FALSE);
}

void CEffectPaneWnd::OnUpdateRange(CCmdUI* pCmdUI) {
  CEffectModeData* pData = GetSettings();
  pCmdUI->SetCheck(pData && pData->m_nRangeMode == 0 &&
                   pData->m_nRangeType == static_cast<int>(pCmdUI->m_nID - ID_RANGE_FIRST));
}

void CEffectPaneWnd::OnFreq(UINT nID) {
  CEffectModeData* pData = GetSettings();
  const int nType = static_cast<int>(nID - ID_FREQ_FIRST);
  if (!pData || pData->m_nFreqType == nType) return;
  pData->m_nFreqType = nType;
  // The header depends on the frequency as well as the chart does, since its two bars are then of
  // another period length.
  LoadHistoryAndHeader();
  RefillCompareWnd();
  SetDocModified(2, 0, 0);
  Invalidate(FALSE);
}

void CEffectPaneWnd::OnUpdateFreq(CCmdUI* pCmdUI) {
  CEffectModeData* pData = GetSettings();
  pCmdUI->SetCheck(pData && pData->m_nFreqType == static_cast<int>(pCmdUI->m_nID - ID_FREQ_FIRST));
}

void CEffectPaneWnd::OnHidePrice() {
  if (CEffectModeData* pData = GetSettings()) {
    pData->m_nHidePrice = !pData->m_nHidePrice;
    SetDocModified(2, 0, 0);
    // The pane itself draws nothing that depends on this setting, so redrawing the chart is
    // enough.
    if (m_compare.m_hWnd) m_compare.Invalidate(FALSE);
  }
}

void CEffectPaneWnd::OnUpdateHidePrice(CCmdUI* pCmdUI) {
  CEffectModeData* pData = GetSettings();
  pCmdUI->SetCheck(pData && pData->m_nHidePrice);
}

void CEffectPaneWnd::OnDrawTitle() {
  if (CEffectModeData* pData = GetSettings()) {
    pData->m_nDrawTitle = !pData->m_nDrawTitle;
    SetDocModified(2, 0, 0);
    CRect rc;
    GetClientRect(&rc);
    // The title takes its band from the chart, so switching it moves the chart's upper edge.
    Layout(rc);
    Invalidate(FALSE);
  }
}

void CEffectPaneWnd::OnUpdateDrawTitle(CCmdUI* pCmdUI) {
  CEffectModeData* pData = GetSettings();
  pCmdUI->SetCheck(pData && pData->m_nDrawTitle);
}

void CEffectPaneWnd::OnFontCmd(UINT nID) {
  CEffectModeData* pData = GetSettings();
  if (!pData) return;
  const BOOL bChanged =
      nID == 6105 ? pData->IncreaseFontSize() : (nID == 6106 ? pData->DecreaseFontSize() : pData->ResetFontSize());
  SetDocModified(2, 0, 0);
  CRect rc;
  GetClientRect(&rc);
  // The title's height comes from the digit font, so a new size means a new layout.
  Layout(rc);
  Invalidate(FALSE);
  if (bChanged && m_compare.m_hWnd) m_compare.Invalidate(FALSE);
}

// ---- messages

LRESULT CEffectPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  const int nKind = static_cast<int>(wParam);
  const void* pRecord = reinterpret_cast<const void*>(lParam);
  if (!IsInitialized() || !GetSettings()) return 0;
  // These kinds call for a full reload of the main symbol. A hidden pane only remembers it, and
  // ShowPane does the reload later.
  if (nKind == 1 || nKind == 2) {
    if (!IsWindowVisible()) {
      SetUpdatePending(TRUE);
      return 0;
    }
    LoadMainSymbol();
    Invalidate(FALSE);
    return 1;
  }
  if (!m_bPoolInit) return 0;
  if (m_pMainKey) g_ZephLog(256).Write("Pane16 Before Sunrise lPrice: %d", m_pMainKey->GetField(48));
  // The pool hands the record to every key of the pane, the compare symbols' too.
  const int nResult = m_pool.DoVeltSDataNotify(nKind, pRecord);
  if (m_pMainKey) {
    if (nKind == 3) {
      const char* p = static_cast<const char*>(pRecord);
      // The id fills up to 20 bytes and may lack a final zero, so its length is measured within
      // that limit.
      const CString id = p ? CString(p, static_cast<int>(strnlen(p, 20))) : CString();
      g_ZephLog(256).Write("Pane10 Surise %s%d", id.GetString(), nResult);
    }
    bool bHeader = false;
    // Kinds 3 to 6 matter to the header only if the record is for the main symbol. Kind 3 always
    // refreshes it, the other three only when the record carries trades.
    if (nKind >= 3 && nKind <= 6 && RecordIsOf(pRecord, *m_pMainKey)) {
      if (nKind == 3) m_pMainKey->UpdateQuote();
      bHeader = nKind == 3 || RecordHasTrades(pRecord);
    }
    // Kind 10 is not checked for the symbol, but it counts only when the pool reports a result.
    if (nKind == 10 && nResult) bHeader = true;
    if (bHeader) {
      LoadHistoryAndHeader();
      Invalidate(FALSE);
    }
  }
  // The chart gets the notice even if the main symbol is not concerned or missing, since it may be
  // for a compare symbol.
  m_compare.OnQuoteNotify(nKind, pRecord, nResult);
  return nResult;
}

LRESULT CEffectPaneWnd::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  auto lpszSymbol = reinterpret_cast<LPCSTR>(wParam);
  if (!lpszSymbol || !*lpszSymbol) return 0;
  const BOOL bSet = SetActiveSymbol(lpszSymbol, FALSE);
  RefreshFrameTabs();
  return bSet;
}

LRESULT CEffectPaneWnd::OnSetListMsg(WPARAM wParam, LPARAM) {
  CEffectModeData* pData = GetSettings();
  auto* pList = reinterpret_cast<CListID*>(wParam);
  if (!pData || !pList || pList->GetType() == 3) return 0;
  pData->SetSymbolList(*pList);
  // The list has to be stored and resolved before OpenWatchList, which reads it from the settings.
  pData->ResolveSymbolList(const_cast<CListID*>(pData->GetSymbolList(0)));
  OpenWatchList();
  SetDocModified(1, 0, 0);
  // An empty list is answered with 0 although the settings have already taken it. The main symbol
  // is left unchanged in both cases.
  if (!m_pWatchList || m_pWatchList->GetCount() <= 0) return 0;
  CloseTradeBar();
  return 1;
}

LRESULT CEffectPaneWnd::OnColorChanged(WPARAM wParam, LPARAM lParam) {
  Invalidate(FALSE);
  if (m_compare.m_hWnd) m_compare.SendMessage(WM_COLORSCHEME_CHANGED, wParam, lParam);
  if (m_rangeBar.m_hWnd) m_rangeBar.Invalidate(FALSE);
  return 0;
}

LRESULT CEffectPaneWnd::OnDataReset(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  CEffectModeData* pData = GetSettings();
  // The history block is read again from the service.
  if (m_pMainKey) {
    // The old block is emptied before the update, so that the header and the chart are not built
    // from bars read earlier.
    m_pMainKey->ClearBuffer(kHistoryBlock);
    m_pMainKey->UpdateQuote();
    m_pMainKey->UpdateData(kHistoryBlock);
    LoadHistoryAndHeader();
    m_compare.AddSeries(m_pMainKey, GetFrequency(m_pMainKey, pData));
  }
  for (CStockKey* pKey : m_compareKeys) {
    if (!pKey) continue;
    pKey->ClearBuffer(kHistoryBlock);
    pKey->UpdateData(kHistoryBlock);
    m_compare.AddSeries(pKey, GetFrequency(pKey, pData));
  }
  // Once, after all series have been replaced, so the chart is not refreshed for each symbol in
  // turn.
  m_compare.Refresh();
  Invalidate(FALSE);
  return 0;
}

LRESULT CEffectPaneWnd::OnToolSelected(WPARAM wParam, LPARAM lParam) {
  return m_compare.m_hWnd ? m_compare.SendMessage(WM_PANE_TOOL_SELECTED, wParam, lParam) : 0;
}

LRESULT CEffectPaneWnd::OnSyncValue(WPARAM wParam, LPARAM) {
  CEffectModeData* pData = GetSettings();
  auto lpszText = reinterpret_cast<LPCSTR>(wParam);
  if (pData && lpszText && *lpszText) pData->ResolveSymbolList(const_cast<CListID*>(pData->GetSymbolList(0)));
  return 0;
}
