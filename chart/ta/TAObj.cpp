/*
 * Models a price chart: it loads bars from the quote cache, adds today's bars, runs the indicators
 * over them and paints the main chart, the sub charts and comparison lines. LoadData and
 * LoadMoreBars put the bars into one block through SetBarSeries, then align the record indicators
 * and recalculate. The window, m_nFirst and m_nSlots, decides which bars are shown, and the
 * mapping functions turn bar index and value into pixels for the drawing code. Within a paint the
 * order counts: the value range and the time grid are settled before the grid, bars, overlays,
 * labels and axis that use them.
 */
#include "TAObj.h"

#include <FrequencyUtility.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "IndicatorCatalog.h"
#include "KChartModeData.h"
#include "KeyedIndicators.h"
#include "OffscreenDC.h"
#include "RecordIndicator.h"
#include "TAIndicator.h"
#include "TAPerfClock.h"
#include "ToolDrawAttr.h"
#include "ZephLog.h"
#include "zdiag/Diag.h"

namespace {

constexpr zdiag::Channel kLog{"chart.ta"};

// Natural log with a floor of 0: zero and negative values have no log, and values up to 1 land on
// 0 as well. On a log scale 0.5 is therefore drawn where 1 is.
double LogClamped(double v) {
  const double l = v > 0 ? std::log(v) : 0;
  return l > 0 ? l : 0;
}

// Empty slots after the bars a new series keeps for the bars to come.
constexpr int kSpareSlots = 64;

// A failed allocation is logged once: this runs inside paints and message
// handlers, so nothing is thrown out of it and the model keeps what it held.
void LogNoMemory(int n) {
  static bool s_logged = false;
  if (!s_logged) kLog.Trace("no memory for %d bars; the chart keeps what it held", n);
  s_logged = true;
}

// The bars a block holds (the cache's is new[]'d and freed here).
std::vector<ZephHistData> TakeBars(ZephHistData* p, int n) {
  std::vector<ZephHistData> bars;
  try {
    if (p && n > 0) bars.assign(p, p + n);
  } catch (const std::bad_alloc&) {
    LogNoMemory(n);
    bars.clear();
  }
  // Reached after a failed copy too, so the cache's block is freed on both paths; delete[] accepts
  // a null p.
  delete[] p;
  return bars;
}

}  // namespace

CTAObj::~CTAObj() {
  // Pairs with AddSubIndicator, which enters a list here once and after AddInfoData reported
  // success, so a list is released as often as it was taken.
  for (int list : m_infoTables) CStockKey::RemoveInfoData(list);
}

// ---- mapping

int CTAObj::MapBarToX(const CRect& rc, int nIndex, int nFirst, int nLast) {
  if (nFirst < 0 || nLast < 0 || nLast < nFirst) return 0;
  // Whole pixels per slot, so leftover pixels stay empty at the right. With a left edge of 0, a
  // width of 105 and bars 0 to 9, a slot is 10 wide and bar 3 is centred at 35. An index outside
  // the window is not clamped and maps outside the slots.
  const int slot = (rc.right - rc.left) / (nLast - nFirst + 1);
  return static_cast<int>(rc.left + slot * (nIndex - nFirst + 0.5));
}

int CTAObj::MapXToSlot(const CRect& rc, int x, int nCount) {
  const int slot = nCount > 0 ? (rc.right - rc.left) / nCount : 0;
  if (slot <= 0) return 0;
  // Counts slots from the plot's left edge, not bars from the series' start. With slots of 10
  // pixels, x 35 past the edge is slot 3. The cast truncates toward zero, so up to 9 pixels left
  // of the edge still give 0; nothing limits the result at the right.
  return static_cast<int>(static_cast<double>(x - rc.left) / slot);
}

// Puts dMax on the top row and dMin on the bottom one. For 20 to 10 over rows 0 to 100, the value
// 12 falls on row 80; with the two bounds swapped it falls on row 20, which is how callers draw an
// inverted chart.
int CTAObj::MapValueToY(double v, const CRect& rc, double dMax, double dMin, BOOL bLog) {
  if (bLog) {
    v = LogClamped(v);
    dMax = LogClamped(dMax);
    dMin = LogClamped(dMin);
  }
  // Compared after the log step, since two different bounds of 1 or less both become 0 and would
  // divide by zero below.
  if (dMax == dMin) return rc.top;
  return static_cast<int>(rc.top + (rc.bottom - rc.top) * (dMax - v) / (dMax - dMin) + 0.5);
}

// The inverse of MapValueToY, with the same clamped bounds. For 20 to 10 over rows 0 to 100, row
// 25 gives 10 + 75 * 10 / 100 = 17.5. A rectangle without height gives dMin instead of dividing by
// zero.
double CTAObj::MapYToValue(const CRect& rc, int y, double dMax, double dMin, BOOL bLog) {
  if (bLog) {
    dMax = LogClamped(dMax);
    dMin = LogClamped(dMin);
  }
  const double v = rc.bottom == rc.top ? dMin : dMin + (rc.bottom - y) * (dMax - dMin) / (rc.bottom - rc.top);
  return bLog ? std::exp(v) : v;
}

int CTAObj::DragAnchor(const CRect& rc, double dMax, double dMin, const CToolAnchor& anchor, CToolAnchor* pOut,
                       CPoint ptFrom, CPoint* pTo) const {
  if (!pOut || !pTo) return 0;
  *pOut = anchor;
  // The anchor may land on bars that both exist and are shown. Without such a bar the output
  // remains the plain copy of the anchor made above, and the result is 0.
  const int lo = std::max(0, m_nFirst), hi = std::min(GetDataCount() - 1, GetLast());
  if (hi < lo || m_nSlots <= 0) return 0;
  int result = 1;
  // Moves by the difference of two slots, so where the pointer took hold of the tool does not
  // matter. With slots of 10 pixels, a drag from x 12 to x 27 goes from slot 1 to slot 2, one bar
  // on.
  int bar = anchor.m_nBar + MapXToSlot(rc, pTo->x, m_nSlots) - MapXToSlot(rc, ptFrom.x, m_nSlots);
  if (bar < lo || bar > hi) {
    bar = std::clamp(bar, lo, hi);
    // The pointer's x is written back to the centre of the limiting bar, and the result 0 tells
    // the caller that the drag was stopped.
    pTo->x = MapBarToX(rc, bar, m_nFirst, GetLast());
    result = 0;
  }
  double v = anchor.m_dValue;
  if (pTo->y != ptFrom.y) {
    const double a = MapYToValue(rc, ptFrom.y, dMax, dMin, m_bLogScale), b = MapYToValue(rc, pTo->y, dMax, dMin, m_bLogScale);
    // A log scale moves the value by a ratio and a linear one by a difference. Dragging from 50 to
    // 60 turns 100 into 120 on the log scale and into 110 on the linear one.
    v = m_bLogScale ? (a > 0 ? v * b / a : v) : v + (b - a);
  }
  const ZephHistData* pBar = GetBar(bar);
  pOut->m_nBar = bar;
  pOut->m_nDate = pBar ? pBar->date : anchor.m_nDate;
  pOut->m_nTime = pBar ? pBar->time : anchor.m_nTime;
  pOut->m_dValue = std::max(0.0, v);
  return result;
}

// Takes one pixel off the left, right and bottom, then splits the margin with its odd pixel going
// to the right. A chart from 0 to 100 with a margin of 5 gives a plot from 3 to 96.
CRect CTAObj::GetPlotRect(const CRect& rcChart, int nMargin) {
  CRect rc(rcChart.left + 1, rcChart.top, rcChart.right - 1, rcChart.bottom - 1);
  if (nMargin > 0) {
    rc.left += nMargin / 2;
    rc.right -= nMargin - nMargin / 2;
  }
  return rc;
}

// Tries the zoom levels from the highest down and takes the first whose bars, with a gap of 2
// pixels after them, need strictly less than the width. 100 bars of width 5 need 700, so 701
// pixels accept them and 700 do not. The 64-bit product keeps large counts from overflowing.
int CTAObj::CalcBodyWidth(int nWidth, int nCount) {
  for (int i = kZoomLevels - 1; i >= 0; i--)
    if (static_cast<long long>(nCount) * (GetBarWidth(i) + 2) < nWidth) return GetBarWidth(i);
  return 3;
}

int CTAObj::GetBarWidth(int nLevel) { return CKChartModeData::GetBarWidthAt(nLevel); }

void CTAObj::CalcBarShape(const ZephHistData& bar, const CRect& rcSlot, double dMax, double dMin, BOOL bLog,
                          CRect* pBody, int* pHighY, int* pLowY) {
  const CRect plot(rcSlot.left, rcSlot.top, rcSlot.right, rcSlot.bottom);
  int a = MapValueToY(bar.open, plot, dMax, dMin, bLog);
  int b = MapValueToY(bar.close, plot, dMax, dMin, bLog);
  // Sorted so that the body has its top above its bottom, whichever way the price or the scale
  // runs. The direction is lost by this, so DrawCandle gets it as a separate flag. The high and
  // low rows are not sorted here.
  if (a > b) std::swap(a, b);
  *pBody = CRect(rcSlot.left, a, rcSlot.right, b);
  *pHighY = MapValueToY(bar.high, plot, dMax, dMin, bLog);
  *pLowY = MapValueToY(bar.low, plot, dMax, dMin, bLog);
}

// ---- bars

namespace {
// The YYYYMMDD date of a day number (days since 1 January 1970).
int DateOfDayNumber(long z) {
  // Shifts to days since 1 March of year 0, so the leap day ends a year and month lengths follow
  // one formula. The steps then split off 400-year eras of 146097 days, the year in the era and
  // the day in the year. Day 0 gives era 4, year 369 and day 306, which is 1970-01-01.
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2);
  return static_cast<int>(y * 10000 + m * 100 + d);
}
}  // namespace

// Goes through the day number, so month ends and leap years come out right: 20240301 gives
// 20240229. Without a date for today the result is -1.
int CTAObj::HistoryEndDate(int nToday) { return nToday > 0 ? DateOfDayNumber(DayNumber(nToday) - 1) : -1; }

// Reads the history up to yesterday, works out today's bars from the quote, joins both, and then
// resets the window to the newest bars. The bar origin is cleared first, and the records and
// indicators come last because they are built on the joined bars. FALSE when neither source gave
// bars.
BOOL CTAObj::LoadData(CStockKey* pKey, int nFreq, int nCount) {
  if (!pKey || nCount <= 0) return FALSE;
  SetBarOrigin(0);  // every bar from the oldest read
  // Without adjustment data the plain frequency three below is read instead, for example 11
  // becomes 8; FindBarInRange treats these two alike as days.
  if (CFrequencyUtility::IsAdjustDWM(nFreq) && !pKey->IsAdjustDataAvailable()) nFreq -= 3;
  // The cache's history holds today's running bar too: it is read up to the
  // day before, and today's bar is built once, from the quote and trades.
  // Today's bar is built from the key's quote and trades: both as the cache holds them now.
  pKey->UpdateQuote();
  pKey->UpdateTick(1);
  const int today = GetInstantDate(pKey);
  const int histEnd = HistoryEndDate(today);
  ZephHistData* p = nullptr;
  const int n =
      CFrequencyUtility::IsTick(nFreq) ? 0 : pKey->GetNewHistData(nFreq, histEnd, 0, nCount, 0, &p, TRUE, FALSE);
  const int oldFreq = m_nFreq;
  // Set before the calls below, which take no frequency of their own; oldFreq goes back in when no
  // bars could be taken.
  m_nFreq = nFreq;
  ResetInstant();
  m_nLotSize = std::max(1, pKey->GetDBLotSize(nFreq));
  // The cache counts its history once it read all of it; the bars just read exist at least.
  m_nHistCount = std::max({0, n, pKey->GetHistDataCount(nFreq)});
  m_nHistBarDate = p && n > 0 ? p[n - 1].date : 0;
  m_nHistLastDate = pKey->GetHistAckDate(nFreq);
  // A missing acknowledged date, 0 or the 1970 start date, is replaced by the date of the newest
  // bar read.
  if (m_nHistLastDate == 0 || m_nHistLastDate == 19700101) m_nHistLastDate = m_nHistBarDate;
  m_dLastHistVolume = p && n > 0 && !IsIntradayFreq() ? p[n - 1].volume : 0;
  // Zeroed before the update, so the test further down sees today's count of this load and none
  // left over from an earlier one.
  m_nInstantCount = 0;
  InstantDataUpdate(pKey);
  bool taken = false;
  if (p && n > 0) {
    // Today's bars go on top of the history. When placing them fails the load still counts as
    // done, and the failure is just logged.
    taken = SetBarSeries(p, n, nullptr, 0);
    if (taken && !PlaceInstantBars(pKey)) kLog.Trace("today's bars of %s not placed", pKey->GetIDText());
  } else if (m_nInstantCount > 0 && IsIntradayFreq()) {
    // An intraday chart can live on today's bars alone. The old series is let go first, so they
    // are not added to another frequency's bars.
    m_pBars.reset();
    taken = UpdateDataByInstant(pKey, m_nInstantCount) != FALSE;
  }
  delete[] p;
  if (!taken) {
    m_nFreq = oldFreq;
    kLog.Trace("no bars of %s at frequency %d", pKey->GetIDText(), nFreq);
    return FALSE;
  }
  m_nDecimals = pKey->GetDecimalPt();
  m_nBackBars = 0;
  m_bHistoryStart = false;
  m_bFixedWindow = m_bTodayKept = false;
  m_bHeldNewest = m_bInstantCalc = true;
  CountExistingBars(pKey);
  // Shows the newest bars: 500 bars in 120 slots start at bar 380, while fewer bars than slots
  // start at 0 and leave the right side empty.
  m_nFirst = std::max(0, GetDataCount() - m_nSlots);
  // Has to follow the bar series, as the records are aligned to its bars, and to precede
  // CalcIndicators, so the record indicators are calculated with the new records.
  LoadRecords(pKey);
  CalcIndicators();
  LogIndicators();
  return TRUE;
}

// Puts up to nCount older bars in front of the held ones and returns how many came. Once the start
// of the history was met, calls return 0 at once until LoadData clears the flag.
int CTAObj::LoadMoreBars(CStockKey* pKey, int nCount) {
  if (!pKey || nCount <= 0 || GetDataCount() == 0 || m_bHistoryStart) return 0;
  // A copy, not a reference: the comparisons below and the read's end date do not depend on the
  // block that SetBarSeries will replace.
  const ZephHistData first = Bars()[0];
  // The read ends on the first held bar (it comes too): one more than asked.
  int n = 0, d = 0, t = 0, q = 0;
  GetRecordDateTime(&first, 0, &d, &t, &q);
  ZephHistData* p = GetKBars(pKey, d, t, q, nCount + 1, TRUE, TRUE, &n);
  std::vector<ZephHistData> older = TakeBars(p, n);
  const auto before = [&first](const ZephHistData& b) {
    return b.date < first.date || (b.date == first.date && b.time < first.time);
  };
  // Keeps the bars strictly older than the first held one, by date and then time. This drops the
  // overlapping bar the read ends on, so no bar stands in the series twice.
  older.erase(std::remove_if(older.begin(), older.end(), [&](const ZephHistData& b) { return !before(b); }),
              older.end());
  // With more than asked, the oldest are cut off, since the bars that stay must join the held ones
  // without a gap.
  if (static_cast<int>(older.size()) > nCount) older.erase(older.begin(), older.end() - nCount);
  if (older.empty()) {
    m_bHistoryStart = true;
    return 0;
  }
  const int k = static_cast<int>(older.size());
  // Passing the held bars is possible because SetBarSeries copies them before it lets the old
  // block go.
  if (!SetBarSeries(older.data(), k, Bars(), GetDataCount())) {
    kLog.Trace("no memory for %d older bars of %s", k, pKey->GetIDText());
    return 0;
  }
  // The window keeps its bars: they moved up by the bars put before them, today's too.
  m_nFirst += k;
  // A negative position means there is none and has to stay negative, so it is not shifted.
  if (m_nInstPos >= 0) m_nInstPos += k;
  LoadRecords(pKey);
  CalcIndicators();
  return k;
}

void CTAObj::LogIndicators() const {
  // Once a load: each indicator with its first output at the newest bar.
  CString text;
  // Sub charts can hold empty entries for ids without a class; those are left out of the line.
  auto add = [&](const char* where, const CTAIndicator* p) {
    if (!p) return;
    CString one;
    one.Format(" %s%d=%.4f", where, p->GetID(), p->GetValue(GetDataCount() - 1, 0));
    text += one;
  };
  for (const auto& sp : m_main) add("main:", sp.get());
  for (const auto& sp : m_sub) add("sub:", sp.get());
  static CZephLog s_log;
  s_log(64).Write("CTAObj::Load - indicators:%s", LPCSTR(text));
}

// ---- records of the record-value indicators

namespace {

// Today's value of the kind from the cache's live figures; FALSE when it has none.
BOOL LiveRecord(CStockKey* pKey, int nKind, const CString& strKey, CTARecord* pOut) {
  // Both shapes are read through this one type, so TAData_1 has to begin with the same date and
  // first value as TAData_2. The second value is copied when the call reported a pair.
  TAData_2 rec{};  // the larger of the two shapes
  bool pair = false;
  if (!CTADataSeries::GetInstantValue(pKey, nKind, strKey, &rec, &pair)) return FALSE;
  *pOut = CTARecord{};
  pOut->date = rec.date;
  pOut->v[0] = rec.value[0];
  if (pair) pOut->v[1] = rec.value[1];
  return TRUE;
}

}  // namespace

// Run after the bars have changed, to align the records again. Unused series are dropped first.
// Indicators that take no records, and empty entries, fail the cast and are skipped.
void CTAObj::LoadRecords(CStockKey* pKey) {
  DropUnusedTASeries();
  for (size_t i = 0; i < m_sub.size(); i++) {
    auto* p = dynamic_cast<CTARecordIndicator*>(m_sub[i].get());
    if (!p) continue;
    p->SetSymbolType(pKey ? pKey->GetSymbolType() : 0);
    p->SetRecords(AlignedRecords(pKey, *p));
  }
}

void CTAObj::RefreshRecords(CStockKey* pKey, int nNew) {
  if (!pKey || GetDataCount() == 0) return;
  for (auto& sp : m_sub) {
    auto* p = dynamic_cast<CTARecordIndicator*>(sp.get());
    if (!p) continue;
    // A new bar, or a week or month whose record sums its days, takes the
    // records again; a day's newest record takes the live value.
    CTARecord live;
    CTARecord* pNewest = p->GetNewestRecord();
    const bool day = m_nFreq == kFreqDay || m_nFreq == kFreqAdjustDay;
    // The short path needs one record per bar, as the newest record then belongs to the newest
    // bar. The live value must also carry that bar's date: before today's bar exists, it would
    // otherwise overwrite the record of the day before. The indicators are not recalculated here.
    if (nNew > 0 || !day || !pNewest || p->GetRecords().size() != static_cast<size_t>(GetDataCount())) {
      p->SetRecords(AlignedRecords(pKey, *p));
      continue;
    }
    // Nothing live: the record stays as fetched (a failed call must not wipe the day).
    if (LiveRecord(pKey, p->GetDataKind(), p->GetKeyText(), &live) && live.date == Bars()[GetDataCount() - 1].date) *pNewest = live;
  }
}

// Takes the records again for the sub charts of one data kind and key text, compared without case.
// The recalculation runs once after the loop, and not at all when nothing matched; the result is
// the number of matches.
int CTAObj::ReloadRecordsOfKind(CStockKey* pKey, int nDataKind, LPCSTR lpszKeyText) {
  if (!pKey || GetDataCount() == 0) return 0;
  const CString key = lpszKeyText ? lpszKeyText : "";
  int n = 0;
  for (auto& sp : m_sub) {
    auto* p = dynamic_cast<CTARecordIndicator*>(sp.get());
    if (!p || p->GetDataKind() != nDataKind || p->GetKeyText().CompareNoCase(key) != 0) continue;
    p->SetRecords(AlignedRecords(pKey, *p));
    n++;
  }
  if (n) CalcIndicators();
  return n;
}

// ---- data series

void CTAObj::PutDataSeries(const std::shared_ptr<CTADataSeries>& series) {
  // Keeps one series per data type and parameter, compared without case. A newer one takes the old
  // one's place, whose block lives on while another holder still shares it.
  if (!series) return;
  for (auto& sp : m_dataSeries)
    if (sp && sp->GetDataType() == series->GetDataType() && sp->GetParam().CompareNoCase(series->GetParam()) == 0) {
      sp = series;
      return;
    }
  try {
    m_dataSeries.push_back(series);
  } catch (const std::bad_alloc&) {
  }
}

// Builds a new block from two runs of bars, the second placed after the first, and swaps it in.
// 100 older bars before 500 held ones give 600 used records in a block of 664. Both inputs may
// point into the current block, since it is replaced after the copying; on failure it stays in
// place.
BOOL CTAObj::SetBarSeries(const ZephHistData* pBars, int n, const ZephHistData* pAfter, int nAfter) {
  const int used = n + nAfter;
  auto series = CTADataSeries::Create(0, "", CTADataSeries::kBars, used + kSpareSlots, used, 0, nullptr);
  if (!series || used <= 0) {
    LogNoMemory(used);
    return FALSE;
  }
  if (n > 0) std::memcpy(series->GetBars(), pBars, sizeof(ZephHistData) * static_cast<size_t>(n));
  if (nAfter > 0) std::memcpy(series->GetBars() + n, pAfter, sizeof(ZephHistData) * static_cast<size_t>(nAfter));
  m_pBars = series;
  PutDataSeries(series);
  return TRUE;
}

// Adds one bar at the end, mostly without copying: a block has 64 spare slots when made, and when
// they are used up SetBarSeries makes another with 64 more.
BOOL CTAObj::AppendBar(const ZephHistData& bar) {
  if (!m_pBars) return FALSE;
  const int n = GetDataCount();
  // Into the next empty slot; a full block is copied into a larger one.
  if (n < m_pBars->GetSize()) {
    m_pBars->GetBars()[n] = bar;
    // The used count leaves out the base records, which GetEndPos adds again, so the end moves to
    // exactly n + 1.
    m_pBars->SetRange(m_pBars->GetWindowSize(), n + 1 - m_pBars->GetBasePos(), m_pBars->GetBasePos());
    return TRUE;
  }
  return SetBarSeries(Bars(), n, &bar, 1);
}

const ZephHistData* CTAObj::GetBar(int i) const {
  // Null outside the data. The pointer leads into the current block, so it must not be kept across
  // a call that replaces the bars, such as AppendBar on a full block.
  return i >= 0 && i < GetDataCount() ? &Bars()[i] : nullptr;
}

// Drops the indicators together with the data, while Clear keeps them.
void CTAObj::ResetData(CStockKey* pKey, BOOL bUnregister) {
  m_main.clear();
  m_sub.clear();
  m_subIDs.clear();
  ResetInstant();
  // Has to come before the list is cleared, since the series themselves tell what to unregister.
  if (bUnregister && pKey)
    for (const auto& sp : m_dataSeries)
      if (sp) UnregisterSeries(pKey, *sp);
  m_dataSeries.clear();
  m_pBars.reset();
  m_valueLabels.clear();
  m_timeLabels.clear();
  m_nDataCount = 0;
}

// Empties the bars and the window but keeps the indicators, which are then recalculated so that
// they do not show values of bars that are gone.
void CTAObj::Clear() {
  ResetInstant();
  m_bKeptRange = FALSE;
  m_nHistCount = m_nHistBarDate = m_nHistLastDate = 0;
  m_dLastHistVolume = 0;
  m_dataSeries.clear();
  m_pBars.reset();
  m_nFirst = 0;
  m_nBackBars = 0;
  m_nDataCount = m_nWarmup = 0;
  m_bFixedWindow = m_bTodayKept = false;
  m_bHeldNewest = m_bInstantCalc = true;
  CalcIndicators();
}

// ---- window

void CTAObj::FitWindow(int nPlotWidth) {
  // A fixed window takes its slots from the window's reload (ResizeData).
  if (m_bFixedWindow) return;
  // A slot is a body and its gap of 2 pixels: bodies of 5 in a plot of 700 pixels make 100 slots.
  const int slot = GetBarWidth(m_nZoom) + 2;
  const int last = GetLast();
  m_nSlots = std::max(1, nPlotWidth / slot);
  const int newest = std::max(0, GetDataCount() - m_nSlots);
  // The distance from the newest bars survives a resize. With 500 bars, 100 slots and 30 bars
  // scrolled back, the newest window would start at 400, so this one starts at 370.
  m_nFirst = std::max(0, newest - m_nBackBars);
  if (GetLast() != last) CalcWindowIndicators();
}

void CTAObj::CalcWindowIndicators() {
  // Lines anchored at the last shown bar follow the window.
  for (auto* list : {&m_main, &m_sub})
    for (auto& sp : *list)
      if (sp && sp->DependsOnStartIndex()) {
        m_nFullPasses++;
        // The bars are filled up to the last shown one, or the last with data when the window runs
        // past it, while the outputs keep the full data count.
        if (FillBarArray(std::min(GetLast(), GetDataCount() - 1))) sp->Calc(m_barArray, GetDataCount());
      }
}

// Sets the window directly and derives the scrolled-back count from it: 500 bars, first 370 and
// 100 slots give 30. Unlike ScrollBars it does not recalculate the indicators that follow the
// window.
void CTAObj::SetBarWindow(int nFirst, int nSlots) {
  m_nFirst = std::max(0, nFirst);
  m_nSlots = std::max(1, nSlots);
  m_nBackBars = std::max(0, GetDataCount() - (m_nFirst + m_nSlots));
}

// Changes the level and nothing else; the number of slots follows at the next FitWindow.
void CTAObj::SetZoom(int nLevel) { m_nZoom = std::clamp(nLevel, 0, kZoomLevels - 1); }

// Positive counts move toward the newest bars. The window stops at bar 0 and where the newest bar
// reaches the last slot, and indicators tied to it are recalculated when it really moved.
void CTAObj::ScrollBars(int nCount) {
  const int newest = std::max(0, GetDataCount() - m_nSlots);
  const int first = m_nFirst;
  m_nFirst = std::clamp(m_nFirst + nCount, 0, newest);
  m_nBackBars = newest - m_nFirst;
  if (m_nFirst != first) CalcWindowIndicators();
}

BOOL CTAObj::CalcPriceRange(double* pMax, double* pMin) const {
  double hi = 0, lo = 0;
  bool any = false;
  for (int i = m_nFirst; i <= GetLast() && i < GetDataCount(); i++) {
    const ZephHistData& b = Bars()[i];
    if (b.high <= 0 && b.low <= 0) continue;
    if (!any || b.high > hi) hi = b.high;
    if (!any || b.low < lo) lo = b.low;
    any = true;
  }
  if (!any) return FALSE;
  // A margin of a twentieth of the range on both sides: 200 to 100 becomes 205 to 95. A flat range
  // gets 1 % of the price but at least 1, so 5000 gives 5050 to 4950 and the scale keeps a height.
  const double pad = hi > lo ? (hi - lo) / 20.0 : std::max(1.0, std::fabs(hi) / 100.0);
  *pMax = hi + pad;
  *pMin = lo - pad;
  return TRUE;
}

// ---- indicators

void CTAObj::SetSubIndicators(const std::vector<int>& ids) { SetSubIndicators(ids, {}); }

// Replaces the sub charts. An id beyond the end of params is created with its own defaults, and
// the calculation waits until the list is complete.
void CTAObj::SetSubIndicators(const std::vector<int>& ids, const std::vector<std::vector<int>>& params) {
  m_subIDs.clear();
  m_sub.clear();
  for (size_t i = 0; i < ids.size(); i++)
    AddSubIndicator(i < params.size() ? CreateTAIndicator(ids[i], params[i]) : CreateTAIndicator(ids[i]), ids[i], "", 0);
  CalcIndicators();
}

// Adds the id and the indicator together even when the indicator is null, so m_subIDs and m_sub
// stay parallel and a chart without a class can still show its name.
void CTAObj::AddSubIndicator(std::shared_ptr<CTAIndicator> sp, int nID, const CString& strKey, int nSymbolType) {
  m_subIDs.push_back(nID);
  if (sp) sp->SetBarOrigin(m_nBarOrigin);
  m_sub.push_back(std::move(sp));
  // A keyed id's records belong to its key text (the settings', else its default).
  auto* p = dynamic_cast<CTARecordIndicator*>(m_sub.back().get());
  if (!p) return;
  p->SetSymbolType(nSymbolType);
  CString key = strKey;
  if (key.IsEmpty()) {
    // An information list's first entry, the list loaded for as long as the model lives.
    const auto* keyed = dynamic_cast<const CTAIndicator37*>(p);
    // The list is loaded before the default key is asked for, as that key is its first entry. It
    // is entered once, and after a successful load, so the destructor releases exactly what was
    // taken.
    const int list = keyed ? keyed->GetInfoList() : 0;
    if (list && std::find(m_infoTables.begin(), m_infoTables.end(), list) == m_infoTables.end() &&
        CStockKey::AddInfoData(list))
      m_infoTables.push_back(list);
    // The call fills all of these, but just the key is used here; the numeric parameters were
    // given when the indicator was created.
    int a = 0, b = 0, c = 0, flag = 0;
    GetDefaultIndicatorParams(nID, a, b, c, key, flag);
  }
  p->SetKeyText(key);
}

// An empty text leaves the key as the indicator was made, and AddSubIndicator can fill in the
// default later.
std::shared_ptr<CTAIndicator> CTAObj::CreateIndicator(int nID, int nSymbolType, int p1, int p2, int p3,
                                                      const CString& strText) {
  auto sp = CreateTAIndicator(nID, {p1, p2, p3});
  if (auto* p = dynamic_cast<CTARecordIndicator*>(sp.get())) {
    p->SetSymbolType(nSymbolType);
    if (!strText.IsEmpty()) p->SetKeyText(strText);
  }
  return sp;
}

std::shared_ptr<CTAIndicator> CTAObj::CreateOverlayIndicator(int nID, int nSymbolType, int p1, int p2, int p3, int p4,
                                                             const CString& strText) {
  // The channel and the band take a fourth parameter; for the other ids p4 is dropped.
  if (nID == 3008 || nID == 3009) return CreateTAIndicator(nID, {p1, p2, p3, p4});
  return CreateIndicator(nID, nSymbolType, p1, p2, p3, strText);
}

// Appends to m_main without clearing or calculating; CreateIndicators does both around this call.
BOOL CTAObj::CreateMainChartIndicators(int nSymbolType, const CMainChartSetting* pMain) {
  if (!pMain) return FALSE;
  // Ids without a class leave no overlay: every drawing loop walks real ones.
  auto add = [this](std::shared_ptr<CTAIndicator> sp) {
    if (sp) sp->SetBarOrigin(m_nBarOrigin);
    if (sp) m_main.push_back(std::move(sp));
  };
  // The average's place in the settings makes its id: place 0 is 3001, place 2 is 3003. The
  // deduction markers and the value-label switch go by these ids.
  for (int i = 0; i < CMainChartSetting::kMACount; i++)
    if (pMain->IsMAShown(i))
      add(CreateIndicator(3001 + i, nSymbolType, pMain->GetMAPeriod(i), pMain->GetMACalcType(i),
                          pMain->GetMABasisType(i), ""));
  if (pMain->IsAlligatorShown()) add(CreateIndicator(3007, nSymbolType, 0, 0, 0, ""));
  if (pMain->IsMAChannelShown())
    add(CreateOverlayIndicator(3008, nSymbolType, pMain->GetMAChannelParam(0), pMain->GetMAChannelParam(1),
                               pMain->GetMAChannelParam(2), pMain->GetMAChannelParam(3), ""));
  if (pMain->IsBBandShown())
    add(CreateOverlayIndicator(3009, nSymbolType, pMain->GetBBandParam(0), pMain->GetBBandParam(1),
                               pMain->GetBBandParam(2), pMain->GetBBandParam(3), ""));
  if (pMain->IsSARShown())
    add(CreateIndicator(3010, nSymbolType, pMain->GetSARParam(0), pMain->GetSARParam(1), pMain->GetSARParam(2), ""));
  if (pMain->IsCDPShown()) add(CreateIndicator(3011, nSymbolType, 0, 0, 0, ""));
  return TRUE;
}

// Gives the key text for the ids that have one. For the others it is empty, which AddSubIndicator
// answers with the default key of a record indicator.
CString CTAObj::GetSubChartParamText(const CSubChartSetting* pSub) {
  if (!pSub) return CString();
  switch (pSub->GetID(1)) {
    case 37: case 38: case 39: case 40: case 46: return pSub->GetParamText();
    default: return CString();
  }
}

BOOL CTAObj::CreateSubChartIndicator(int nSymbolType, const CSubChartSetting* pSub) {
  if (!pSub) return FALSE;
  // A hidden sub chart counts as success and adds no entry. The index in m_sub is therefore not
  // the settings slot: with slots 0 and 2 shown, slot 2 becomes entry 1.
  if (!pSub->IsShown()) return TRUE;
  const int id = pSub->GetID(1);
  const CString text = GetSubChartParamText(pSub);
  AddSubIndicator(CreateIndicator(id, nSymbolType, pSub->GetParam(0), pSub->GetParam(1), pSub->GetParam(2), text), id,
                  text, nSymbolType);
  return TRUE;
}

// Builds the indicators from the settings of the frequency, or from a small default set, and
// calculates once at the end. The lists are cleared first because the helpers append to them.
BOOL CTAObj::CreateIndicators(CStockKey* pKey, CKChartModeData* pData, int nFreq) {
  const int type = pKey ? pKey->GetSymbolType() : 0;
  m_main.clear();
  m_sub.clear();
  m_subIDs.clear();
  BOOL ok = TRUE;
  if (pData) {
    CreateMainChartIndicators(type, pData->GetMainChartSetting(nFreq));
    // The last slot holds the chart's news panel, not an indicator.
    for (int i = 0; i < CKChartModeData::kSubCharts - 1; i++) CreateSubChartIndicator(type, pData->GetSubChartSetting(nFreq, i));
  } else {
    // A window without K-chart settings: the first three averages and the volume.
    try {
      // The settings are temporary: the indicators take their parameters while they are created,
      // and nothing refers to these objects afterwards.
      CMainChartSetting main;
      for (int i = 3; i < CMainChartSetting::kMACount; i++) main.SetMAShown(i, FALSE);
      CKChartModeData::InitMainChartDefaults(nFreq, main);
      CSubChartSetting volume;
      volume.SetShown(TRUE);
      volume.SetID(1, 2001);
      int p[3];
      CKChartModeData::InitSubChartDefaults(nFreq, 2001, p);
      for (int k = 0; k < 3; k++) volume.SetParam(k, p[k]);
      CreateMainChartIndicators(type, &main);
      CreateSubChartIndicator(type, &volume);
    } catch (const std::bad_alloc&) {
      ok = FALSE;
    }
  }
  CalcIndicators();
  return ok;
}

void CTAObj::SetMainIndicators(const std::vector<int>& ids, const std::vector<std::vector<int>>& params) {
  m_main.clear();
  for (size_t i = 0; i < ids.size(); i++) {
    auto sp = i < params.size() ? CreateTAIndicator(ids[i], params[i]) : CreateTAIndicator(ids[i]);
    if (sp) sp->SetBarOrigin(m_nBarOrigin);
    // Ids without a class, and those that are not overlays, are left out, so an index in m_main
    // need not match the index in ids.
    if (sp && sp->IsOverlay()) m_main.push_back(sp);
  }
  CalcIndicators();
}

CTAIndicator* CTAObj::GetMainIndicator(int i) const {
  return i >= 0 && i < GetMainIndicatorCount() ? m_main[static_cast<size_t>(i)].get() : nullptr;
}

CTAIndicator* CTAObj::GetSubIndicator(int i) const {
  return i >= 0 && i < GetSubChartCount() ? m_sub[static_cast<size_t>(i)].get() : nullptr;
}

CString CTAObj::GetSubChartTitle(int i) const {
  const CTAIndicator* pInd = GetSubIndicator(i);
  // With no indicator in this place, its stored id still leads to the catalogue name.
  return pInd ? pInd->GetTitle(this) : GetIndicatorName(GetSubIndicatorID(i));
}

// Walks the groups, and the entries of a group until the catalogue has no further one. The first
// entry with the id gives the name; an unknown id gives an empty text.
CString CTAObj::GetIndicatorName(int nID) {
  for (int g = 0; g < kIndicatorGroupCount; g++) {
    IndicatorCatalogEntry entry;
    for (int k = 0; GetIndicatorCatalogEntry(entry, GetIndicatorGroupId(g), k); k++)
      if (entry.nIndicatorId == nID) return entry.strName;
  }
  return CString();
}

TAPerfClock& GetTAPerfClock() {
  static TAPerfClock clock;
  return clock;
}

// ---- drawing

COLORREF CTAObj::GetColor(int n) const {
  // A scheme decides alone when there is one. Without it the table below serves the numbers this
  // chart uses, and a number not listed is black, including 0, the background.
  if (m_pScheme) return m_pScheme->GetColor(n);
  switch (n) {
    case 21: return RGB(192, 192, 192);
    case 28: return RGB(255, 64, 64);
    case 29: return RGB(0, 192, 0);
    // The deduction markers' colours of the averages, channel and band.
    case 216: return RGB(255, 255, 255);
    case 217: return RGB(255, 128, 0);
    case 218: return RGB(0, 255, 255);
    case 219: return RGB(255, 0, 128);
    case 220: return RGB(128, 255, 0);
    case 221: return RGB(128, 128, 255);
    case 228: return RGB(255, 160, 160);
    case 239: return RGB(160, 160, 255);
    case 222: return RGB(255, 255, 0);
    case 223: return RGB(255, 0, 255);
    case 224: return RGB(0, 200, 255);
    case 70: return RGB(128, 0, 0);
    case 73: return RGB(64, 64, 64);
    case 257: return RGB(255, 64, 64);
    case 277: return RGB(0, 192, 0);
    case 275: return RGB(150, 150, 150);
    default: return RGB(0, 0, 0);
  }
}

void CTAObj::DrawCandle(CDC* pDC, const CRect& rcBody, int nHighY, int nLowY, int nStyle, COLORREF color,
                        BOOL bRising, COLORREF background) {
  const int c = (rcBody.left + rcBody.right) / 2;
  const int b = rcBody.right - rcBody.left;
  // A wide body gets a thicker wick: a width of 23 gives 2 * (23 / 11) = 4 pixels around the
  // centre, while widths up to 10 keep a single one. The added 1 includes the low's own row.
  if (b > 10)
    pDC->FillSolidRect(c - b / 11, nHighY, 2 * (b / 11), nLowY + 1 - nHighY, color);
  else
    pDC->FillSolidRect(c, nHighY, 1, nLowY + 1 - nHighY, color);
  if (nStyle == 2) {
    // Bar ticks: the open to the left, the close to the right.
    const int yClose = bRising ? rcBody.top : rcBody.bottom, yOpen = bRising ? rcBody.bottom : rcBody.top;
    CPen pen(PS_SOLID, 1, color);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(c, yClose);
    pDC->LineTo(rcBody.right, yClose);
    pDC->MoveTo(c, yOpen);
    pDC->LineTo(rcBody.left, yOpen);
    pDC->SelectObject(pOld);
    return;
  }
  CRect body = rcBody;
  // One more row includes the lower price's own row, so a bar that closes at its open still shows
  // as a line.
  body.bottom += 1;
  pDC->FillSolidRect(&body, color);
  // The half-bright inner part is painted over the full body, and what stays uncovered is the
  // outline. A body of 3 by 3 pixels keeps an inside of 1 by 1; smaller ones stay filled.
  if (bRising && body.Height() > 2 && body.Width() > 2) {
    // Rising candles: an outline with a faint body.
    const COLORREF half = RGB((GetRValue(color) + GetRValue(background)) / 2,
                              (GetGValue(color) + GetGValue(background)) / 2,
                              (GetBValue(color) + GetBValue(background)) / 2);
    body.DeflateRect(1, 1);
    pDC->FillSolidRect(&body, half);
  }
}

// One price of zero or less makes the bar a gap for the candles, the close line and the search for
// the high and low.
bool CTAObj::IsPricedBar(const ZephHistData& bar) {
  return bar.open > 0 && bar.high > 0 && bar.low > 0 && bar.close > 0;
}

void CTAObj::SetNewestBarsFrom(const CRect& rcPlot, int nLeft) {
  m_rcNewestBars = rcPlot;
  // Clamped into the plot, so a newest bar outside the window still leaves a valid rectangle, if
  // perhaps an empty one.
  m_rcNewestBars.left = std::clamp(nLeft, static_cast<int>(rcPlot.left), static_cast<int>(rcPlot.right));
}

void CTAObj::DrawCandles(CDC* pDC, const CRect& rcPlot, int nStyle, int nFirst, int nLast, double dMax, double dMin,
                         int nBodyWidth, BOOL bLog) {
  const COLORREF bg = GetColor(0);
  // Cut at the data, while MapBarToX below still gets the uncut nLast: empty slots after the
  // newest bar keep their width.
  const int end = std::min(nLast, GetDataCount() - 1);
  // The bars a tick can change start at the second newest bar with data.
  const int from = GetDataCount() - 2;
  for (int i = std::max(0, nFirst); i <= end; i++) {
    const ZephHistData& bar = Bars()[i];
    if (!IsPricedBar(bar)) continue;
    const int x = MapBarToX(rcPlot, i, nFirst, nLast);
    // The width is added to the left edge rather than halved twice, so odd bodies keep their size:
    // 5 pixels run from x - 2 to x + 3.
    const CRect rcSlot(x - nBodyWidth / 2, rcPlot.top, x - nBodyWidth / 2 + nBodyWidth, rcPlot.bottom);
    CRect body;
    int hy, ly;
    CalcBarShape(bar, rcSlot, dMax, dMin, bLog, &body, &hy, &ly);
    // On an inverted scale the high lies below the low, and the wick needs its upper row first.
    if (hy > ly) std::swap(hy, ly);
    const COLORREF color = nStyle == 2 ? GetColor(275) : bar.open < bar.close ? GetColor(257) : GetColor(277);
    DrawCandle(pDC, body, hy, ly, nStyle, color, bar.close >= bar.open, bg);
    // With a single bar there is no second newest one, from is -1, and the bar itself sets the
    // area.
    if (i == from || from < 0) SetNewestBarsFrom(rcPlot, body.left);
  }
}

void CTAObj::DrawCloseLine(CDC* pDC, const CRect& rcPlot, int nFirst, int nLast, double dMax, double dMin,
                           int nBodyWidth, int nLineWidth, BOOL bLog) {
  const int end = std::min(nLast, GetDataCount() - 1);
  // Collecting the priced bars first lets a segment pass over a gap: with bar 6 unpriced, bar 5 is
  // joined straight to bar 7.
  std::vector<int> shown;
  for (int i = std::max(0, nFirst); i <= end; i++)
    if (IsPricedBar(Bars()[i])) shown.push_back(i);
  if (shown.empty()) return;
  CPen pen(PS_SOLID, std::max(1, nLineWidth), GetColor(21));
  CPen* pOld = pDC->SelectObject(&pen);
  const auto point = [&](int i) {
    return CPoint(MapBarToX(rcPlot, i, nFirst, nLast),
                  MapValueToY(Bars()[i].close, rcPlot, dMax, dMin, bLog));
  };
  // Bars without prices are skipped: the line joins their neighbours.
  for (size_t k = 0; k < shown.size(); k++) {
    const CPoint a = point(shown[k]);
    const CPoint b = k + 1 < shown.size() ? point(shown[k + 1]) : a;
    pDC->MoveTo(a);
    pDC->LineTo(b);
    // LineTo leaves out its end point, so the last point of the line is set separately.
    if (k + 1 == shown.size()) pDC->SetPixel(a, GetColor(21));  // a lone point still shows
  }
  pDC->SelectObject(pOld);
  // The line into the newest bar starts two bars before it.
  const int from = GetDataCount() < 2 ? shown.front() : std::max(shown.front(), shown.back() - 2);
  SetNewestBarsFrom(rcPlot, MapBarToX(rcPlot, from, nFirst, nLast) - nBodyWidth / 2);
}

BOOL CTAObj::FindHighLowBars(int nFirst, int nLast, int nDataEnd, int nChartType) {
  m_nHighBar = m_nLowBar = 0;
  if (nChartType != 0 && nChartType != 1 && nChartType != 2 && nChartType != 4) return FALSE;
  // Types 0 and 4 compare the closes, types 1 and 2 the highs and lows; DrawMainChart makes the
  // same choice for the price it prints.
  const bool byClose = nChartType == 0 || nChartType == 4;
  long long hi = INT_MIN, lo = INT_MAX;
  // The window may reach past the data, and the caller may end the search even earlier through
  // nDataEnd.
  const int end = std::min({nLast, nDataEnd - 1, GetDataCount() - 1});
  for (int i = std::max(0, nFirst); i <= end; i++) {
    const ZephHistData& b = Bars()[i];
    if (!IsPricedBar(b)) continue;
    // Equal extremes: the later bar is labelled.
    if ((byClose ? b.close : b.high) >= hi) {
      hi = byClose ? b.close : b.high;
      m_nHighBar = i;
    }
    if ((byClose ? b.close : b.low) <= lo) {
      lo = byClose ? b.close : b.low;
      m_nLowBar = i;
    }
  }
  return TRUE;
}

// Works out the area of the newest bars without drawing. With fewer than two bars it remains the
// whole chart.
void CTAObj::CalcLastKRect(const CRect& rcChart, int nFirst, int nLast, int nMargin, CRect* pOut) const {
  if (!pOut) return;
  *pOut = rcChart;
  const int n = GetDataCount();
  if (n < 2 || m_nSlots <= 0) return;
  const CRect plot = GetPlotRect(rcChart, nMargin);
  const int w = CalcBodyWidth(plot.Width(), nLast - nFirst + 1);
  // The slot of the third newest bar (the second with two), a little wide of the drawn bars.
  const int k = (n >= 3 ? n - 3 : n - 2) - m_nFirst;
  // Dividing by one slot too many makes x fall further left than drawn. In a plot 1000 pixels wide
  // with 100 slots, a slot counts as 9 instead of 10, and slot 97 is centred at 877 instead of
  // 975.
  const int x = MapBarToX(plot, k, 0, m_nSlots);
  pOut->left = std::clamp(x - w / 2, static_cast<int>(rcChart.left), static_cast<int>(rcChart.right));
}

double CTAObj::CalcRoundStep(int nHeight, double dMax, double dMin) {
  // Written as a negated comparison so that a range that is not a number is refused too.
  if (nHeight <= 0 || !(dMax > dMin) || !std::isfinite(dMax - dMin)) return 0;
  // A label every 30 pixels or more.
  const double want = (dMax - dMin) / nHeight * 30;
  double step = std::pow(10.0, std::floor(std::log10(want)));
  // Takes the next of 2, 5 or 10 times the power of ten that is not below the wanted step. A range
  // of 33 over 300 pixels wants 3.3 and gets 5; a range of 70 wants 7 and gets 10.
  if (step * 2 >= want) step *= 2;
  else if (step * 5 >= want) step *= 5;
  else step *= 10;
  return std::isfinite(step) && step > 0 ? step : 0;
}

CRect CTAObj::GetSubPlotRect(const CRect& rcChart, int nTextHeight, int nMargin) {
  CRect plot = GetPlotRect(rcChart, nMargin);
  // Room for the title line above the curves, so they do not run through its text.
  plot.top += nTextHeight + 3;
  return plot;
}

std::vector<std::pair<double, int>> CTAObj::CalcValueSteps(const CRect& rcPlot, double dMax, double dMin, BOOL bLog,
                                                            BOOL bInverted, double* pStep, double dStep) {
  std::vector<std::pair<double, int>> rows;
  if (pStep) *pStep = 0;
  // A step given by the caller wins, which keeps a sub chart's grid and axis on the same rows. For
  // 12 to 47 with a step of 10, first becomes 2 and the rows are 20, 30 and 40.
  const double step = dStep > 0 ? dStep : CalcRoundStep(rcPlot.Height(), dMax, dMin);
  if (step <= 0) return rows;
  if (pStep) *pStep = step;
  // A step lost in the values' magnitude would never move on: one row a pixel at most.
  // Each step counted from zero, not summed: no drift, and the zero row of a
  // range below and above it is 0, not -0 ("-0.00" on the axis).
  const double first = std::ceil(dMin / step) + 0.0;
  int n = 0;
  for (double v = first * step + 0.0; v <= dMax && n <= rcPlot.Height(); n++, v = (first + n) * step + 0.0) {
    const int y = bInverted ? MapValueToY(v, rcPlot, dMin, dMax, bLog) : MapValueToY(v, rcPlot, dMax, dMin, bLog);
    // Rows within 4 pixels of an edge are left out, where a label would be cut. The step is
    // reported to the caller even when no row is left.
    if (y >= rcPlot.top + 4 && y <= rcPlot.bottom - 4) rows.push_back({v, y});
  }
  return rows;
}

int CTAObj::DrawValueLabels(CDC* pDC, const CTAIndicator& ind, const CRect& rcPlot, double dMax, double dMin,
                            BOOL bLog, CFont* pFont) {
  // The labels show the values at the last shown bar with data, so they follow the window when it
  // is scrolled back.
  const int bar = std::min(GetLast(), GetDataCount() - 1);
  if (bar < 0 || rcPlot.Width() <= 0 || rcPlot.Height() <= 0 || dMax == dMin) return 0;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  int n = 0;
  for (int k = 0; k < ind.GetShownOutputCount(); k++) {
    const double v = ind.GetValue(bar, k);
    if (!ind.IsValidValue(v) || !std::isfinite(v)) continue;
    const CString text = ind.FormatOutputValue(this, v, k);
    if (text.IsEmpty()) continue;
    const int y = MapValueToY(v, rcPlot, dMax, dMin, bLog);
    const CSize sz = pDC->GetTextExtent(text, text.GetLength());
    // Inside the plot at its right edge, the box kept within the plot's rows.
    const int lowest = std::max(static_cast<int>(rcPlot.top), static_cast<int>(rcPlot.bottom) - sz.cy - 2);
    int top = std::clamp(y - sz.cy / 2 - 1, static_cast<int>(rcPlot.top), lowest);
    const int left = std::max(static_cast<int>(rcPlot.left), static_cast<int>(rcPlot.right) - sz.cx - 4);
    // Close values would hide each other: below the box in the way, above it at the bottom.
    // A crowded plot gives up after one pass per box: the label then overlaps.
    for (size_t pass = 0, moved = 1; moved && pass <= m_labelBoxes.size(); pass++) {
      moved = 0;
      for (const CRect& other : m_labelBoxes)
        if (top < other.bottom && top + sz.cy + 2 > other.top) {
          const int below = other.bottom, above = other.top - sz.cy - 2;
          if (below <= lowest) top = below;
          else if (above >= rcPlot.top && above < top) top = above;
          else continue;
          moved = 1;
        }
    }
    const CRect box(left, top, rcPlot.right, top + sz.cy + 2);
    // Kept for the labels of the next indicators in the same chart; the drawing functions clear
    // the list before they start on a chart's labels.
    m_labelBoxes.push_back(box);
    const COLORREF color = GetColor(ind.GetLineColor(k));
    pDC->FillSolidRect(&box, GetColor(0));
    pDC->Draw3dRect(&box, color, color);
    pDC->SetTextColor(color);
    pDC->TextOut(box.left + 2, box.top + 1, text);
    n++;
  }
  if (pOld) pDC->SelectObject(pOld);
  return n;
}

namespace {
// A dotted line (every other pixel from the first, fore over back) copied
// from a row or column drawn once: a pixel at a time, the grid's lines cost
// more than the rest of a repaint. Main thread only, as the charts paint.
void DrawDottedLine(CDC* pDC, int x, int y, int nLength, bool bVertical, COLORREF fore, COLORREF back) {
  if (nLength <= 0) return;
  struct Pattern {
    COffscreenDC surface;
    int length = 0;
    COLORREF fore = 0, back = 0;
  };
  static Pattern s_patterns[2];
  // Horizontal and vertical lines have their own pattern, so drawing rows and columns in turn does
  // not rebuild them.
  Pattern& p = s_patterns[bVertical ? 1 : 0];
  CDC* pMem = nullptr;
  if (!pDC->IsPrinting()) {
    // The pattern is drawn again for a longer line or other colours. It does not shrink, so
    // shorter lines copy its beginning.
    if (nLength > p.length || p.fore != fore || p.back != back) {
      const int n = std::max(nLength, p.length);
      if ((pMem = p.surface.GetDC(bVertical ? 1 : n, bVertical ? n : 1, TRUE)) != nullptr) {
        for (int i = 0; i < n; i++) pMem->SetPixel(bVertical ? 0 : i, bVertical ? i : 0, i & 1 ? back : fore);
        p.length = n;
        p.fore = fore;
        p.back = back;
      } else {
        // Length 0 marks the pattern as missing, and the next line tries to build it again.
        p.length = 0;
      }
    } else {
      pMem = p.surface.GetDC(bVertical ? 1 : p.length, bVertical ? p.length : 1);
    }
  }
  if (pMem) {
    pDC->BitBlt(x, y, bVertical ? 1 : nLength, bVertical ? nLength : 1, pMem, 0, 0, SRCCOPY);
    return;
  }
  // A printer (or no memory surface) takes the pattern a pixel at a time.
  DrawPatternFill(pDC, x, y, bVertical ? x : x + nLength, bVertical ? y + nLength : y, 0xAA, fore, back);
}
}  // namespace

void CTAObj::DrawGrid(CDC* pDC, const CRect& rcPlot, double dMax, double dMin, BOOL bLog, BOOL bInverted,
                      CFont* pFont, double dStep) {
  if (!m_bGrid || rcPlot.Width() <= 0 || rcPlot.Height() <= 0) return;
  // The rows stay level with the axis because both come from one source: the kept labels, or
  // CalcValueSteps with the same range and step.
  const COLORREF fore = GetColor(73), back = GetColor(20);
  // Rows of the labels the range step kept, else the axis's own round steps.
  const bool kept = m_bKeptRange && !m_valueLabels.empty() && dMax == m_dMax[0] && dMin == m_dMin[0];
  if (kept)
    for (const ValueLabel& label : m_valueLabels)
      DrawDottedLine(pDC, rcPlot.left, label.y, rcPlot.Width(), false, fore, back);
  else
    for (const auto& row : CalcValueSteps(rcPlot, dMax, dMin, bLog, bInverted, nullptr, dStep))
      DrawDottedLine(pDC, rcPlot.left, row.second, rcPlot.Width(), false, fore, back);
  // The time grid the drawing call laid out for this plot.
  (void)pFont;
  for (const int x : m_gridX) DrawDottedLine(pDC, x, rcPlot.top, rcPlot.Height(), true, fore, back);
}

void CTAObj::DrawValueAxis(CDC* pDC, const CRect& rcPlot, const CRect& rcAxis, double dMax, double dMin,
                           int nDecimals, CFont* pFont, double dUnit, BOOL bLog, BOOL bInverted,
                           const CTAIndicator* pLabels, double dStep) {
  double step = 0;
  const std::vector<std::pair<double, int>> rows = CalcValueSteps(rcPlot, dMax, dMin, bLog, bInverted, &step, dStep);
  if (rows.empty()) return;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetColor(21));
  // The decimals are the caller's, with a negative number taken as none. With a unit of 100 and 2
  // decimals the value 12345 is written as 123.45, unless pLabels provides its own text.
  const int decimals = std::max(0, nDecimals);
  int lastY = INT_MIN;
  for (const auto& [v, y] : rows) {
    // On a log scale the upper steps crowd together: one label per 16 rows.
    if (lastY != INT_MIN && std::abs(y - lastY) < 16) continue;
    lastY = y;
    CString text;
    if (!pLabels || !pLabels->FormatAxisLabel(this, v, step, dMax, dMin, &text))
      text.Format("%.*f", decimals, v / dUnit);
    // The tick starts three pixels inside the plot and ends on the column at its right edge, where
    // the axis begins.
    pDC->FillSolidRect(rcPlot.right - 3, y, 4, 1, GetColor(21));
    CRect rcText(rcAxis.left + 3, y - 8, rcAxis.right, y + 8);
    pDC->DrawText(text, -1, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (pOld) pDC->SelectObject(pOld);
}

BOOL CTAObj::DrawValueAxis(CDC* pDC, CStockKey* pKey, const CRect& rcChart, const CRect& rcAxis,
                           const CRect& rcUpdate, BOOL bGrid, double, double, CFont* pFont, COLORREF crText,
                           UINT nFormat) {
  // The labels were made with the range in m_valueLabels' rows; the bounds are the caller's record of it.
  if (!pDC || !pKey || m_valueLabels.empty()) return FALSE;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int h = pDC->GetTextExtent("9", 1).cy;
  // A chart lower than a line of text gets no labels but still returns TRUE, so the fallback axis
  // does not draw them either.
  if (rcChart.Height() >= h) {
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(crText);
    const COLORREF fore = GetColor(73), back = GetColor(20);
    CRect last;
    CRect meet;
    for (const ValueLabel& label : m_valueLabels) {
      if (bGrid && meet.IntersectRect(rcChart, rcUpdate))
        DrawDottedLine(pDC, rcChart.left, label.y, rcChart.Width(), false, fore, back);
      CRect rc(rcAxis.left, label.y - h / 2, rcAxis.right, label.y - h / 2 + h);
      // The first label past the end of the axis stops the loop instead of being skipped. The
      // bottom edge counts on an upright chart and the top edge on an inverted one.
      if (m_bInverted ? rc.top < rcAxis.top : rc.bottom > rcAxis.bottom) break;
      // A label that would cover the last one drawn is left out, and last stays as it was for the
      // next comparison. Its grid row has already been drawn by then.
      if (!last.IsRectEmpty() && meet.IntersectRect(rc, last)) continue;
      last = rc;
      // The tick at the plot's edge, as the drawn rows stand.
      pDC->FillSolidRect(rcChart.right - 3, label.y, 4, 1, crText);
      CRect text(rc.left + 3, rc.top, rc.right, rc.bottom);
      pDC->DrawText(label.text, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (nFormat ? nFormat : DT_LEFT));
    }
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
  }
  if (pOld) pDC->SelectObject(pOld);
  return TRUE;
}

BOOL CTAObj::CalcDrawnRange(double* pMax, double* pMin) const {
  // The padded range with the overlays' shown values, unless the window kept its tick-rounded one.
  if (!GetMainRange(pMax, pMin)) return FALSE;
  // Index 0 is the main chart. A kept range is used when it has a height; otherwise the range
  // worked out above stands.
  if (m_bKeptRange && m_dMax[0] > m_dMin[0]) {
    *pMax = m_dMax[0];
    *pMin = m_dMin[0];
  }
  return TRUE;
}

BOOL CTAObj::CalcMainScale(CDC* pDC, const CRect& rcChart, CFont* pFont, CRect* pPlot, double* pTop,
                           double* pBottom) const {
  double dMax, dMin;
  // The plot has to follow the same steps as in DrawMainChart: one row off the top, then the title
  // line when there are overlays. If one is changed without the other, positions worked out here
  // no longer meet the drawn bars. Without a DC the title line is not taken off.
  if (!pPlot || !pTop || !pBottom || !CalcDrawnRange(&dMax, &dMin)) return FALSE;
  *pPlot = GetPlotRect(rcChart, m_nReserveWidth);
  pPlot->top += 1;
  if (!m_main.empty() && pDC) {
    CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
    pPlot->top += pDC->GetTextExtent("9", 1).cy + 2;
    if (pOldFont) pDC->SelectObject(pOldFont);
  }
  *pTop = m_bInverted ? dMin : dMax;
  *pBottom = m_bInverted ? dMax : dMin;
  return TRUE;
}

// Draws from back to front: grid, price series, overlays, markers, value labels, titles, axis, and
// last the high and low prices. Without a value range the frame is left alone in the rectangle.
void CTAObj::DrawMainChart(CDC* pDC, const CRect& rcChart, const CRect& rcAxis, CFont* pFont, CStockKey* pKey) {
  if (rcChart.Width() <= 0 || rcChart.Height() <= 0) return;
  pDC->Draw3dRect(&rcChart, GetColor(70), GetColor(70));
  double dMax, dMin;
  if (!CalcDrawnRange(&dMax, &dMin)) return;
  CRect plot = GetPlotRect(rcChart, m_nReserveWidth);
  plot.top += 1;
  int titleH = 0;
  if (!m_main.empty()) {
    CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
    titleH = pDC->GetTextExtent("9", 1).cy + 2;
    if (pOldFont) pDC->SelectObject(pOldFont);
    plot.top += titleH;
  }
  const int first = m_nFirst, last = GetLast();
  const int slot = plot.Width() / std::max(1, m_nSlots);
  // The zoom's body width is limited by the real slot, so a slot of 7 pixels leaves at most 5 and
  // the gap between bars stays.
  const int w = std::min(GetBarWidth(m_nZoom), std::max(1, slot - 2));
  // An inverted chart maps with the range swapped.
  const double yMax = m_bInverted ? dMin : dMax, yMin = m_bInverted ? dMax : dMin;
  // Must run for this plot before DrawGrid, which draws the columns in m_gridX.
  CalcTimeGrid(pDC, plot, m_nFreq, first, last, GetDataCount(), pFont);
  DrawGrid(pDC, plot, dMax, dMin, m_bLogScale, m_bInverted, pFont);
  // The whole plot to begin with; the candle and line drawing narrow it. Chart types without a
  // price series keep the whole plot.
  m_rcNewestBars = plot;
  switch (m_nChartType) {
    case 0: DrawCloseLine(pDC, plot, first, last, yMax, yMin, w, m_nLineWidth, m_bLogScale); break;
    case 1:
    case 4: DrawCandles(pDC, plot, 1, first, last, yMax, yMin, w, m_bLogScale); break;
    case 2: DrawCandles(pDC, plot, 2, first, last, yMax, yMin, w, m_bLogScale); break;
    default: break;  // the other types draw no price series here
  }
  // The overlays get the range unswapped, with this model beside it; the price series above get
  // the swapped bounds.
  for (const auto& sp : m_main)
    if (sp) sp->Draw(pDC, this, plot, first, last, dMax, dMin, w);
  if (m_bDeductionMarks && CalcDeductionMarkers(plot)) DrawDeductionMarkers(pDC, plot);
  m_labelBoxes.clear();
  // The labels of ids 3001 to 3006, the averages, need their own switch as well; other overlays
  // follow the general one.
  if (m_bValueLabels)
    for (const auto& sp : m_main)
      if (sp && (m_bMALabels || sp->GetID() < 3001 || sp->GetID() > 3006))
        DrawValueLabels(pDC, *sp, plot, dMax, dMin, m_bLogScale, pFont);  // as the overlays draw
  if (titleH > 0) {
    // Each overlay's title where the title layout puts it.
    CRect used;
    const std::vector<TitleSlot> slots = LayoutMainTitles(pDC, rcChart, pFont, &used);
    CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    const int bar = std::min(last, GetDataCount() - 1);
    for (const TitleSlot& t : slots)
      m_main[size_t(t.nIndicator)]->DrawTitle(pDC, this, t.rc.left, t.rc.top, bar, t.bFit);
    if (pOldFont) pDC->SelectObject(pOldFont);
  }
  // Prices are whole numbers in the smallest decimal: with 2 decimals the unit is 100, and 12345
  // is printed as 123.45.
  const double unit = std::pow(10.0, m_nDecimals);
  // The window that kept a rounded range draws the labels built with it (its
  // grid rows are DrawGrid's, under the bars); a chart without one its own
  // round steps in the symbol's decimals.
  if (!m_bKeptRange ||
      !DrawValueAxis(pDC, pKey, plot, rcAxis, plot, FALSE, m_dMax[0], m_dMin[0], pFont, GetColor(21), 0)) {
    const int d = pKey ? pKey->GetDecimalPt() : m_nDecimals;
    DrawValueAxis(pDC, plot, rcAxis, dMax, dMin, d, pFont, std::pow(10.0, d), m_bLogScale, m_bInverted);
  }
  // The highest and lowest prices of the window beside their bars.
  if (!m_bHighLow || !FindHighLowBars(first, last, GetDataCount(), m_nChartType)) return;
  const bool byClose = m_nChartType == 0 || m_nChartType == 4;
  const int iHi = m_nHighBar, iLo = m_nLowBar;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  for (int k = 0; k < 2; k++) {
    const int i = k == 0 ? iHi : iLo;
    const ZephHistData& b = Bars()[i];
    const int price = byClose ? b.close : k == 0 ? b.high : b.low;
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", m_nDecimals, price / unit);
    const int x = MapBarToX(plot, i, first, last);
    const int y = MapValueToY(price, plot, yMax, yMin, m_bLogScale);
    const CSize sz = pDC->GetTextExtent(text, static_cast<int>(std::strlen(text)));
    // Centred over the high (under the low), kept inside the plot; upside
    // down the high lies at the bottom, so the sides swap.
    const bool above = (k == 0) != m_bInverted;
    // The upper bound is raised to the left edge when the text is wider than the plot, since
    // std::clamp needs its bounds in order.
    const int left = std::clamp(x - static_cast<int>(sz.cx) / 2, static_cast<int>(plot.left),
                                std::max(static_cast<int>(plot.left), static_cast<int>(plot.right - sz.cx)));
    const int top = std::clamp(above ? y - 2 - static_cast<int>(sz.cy) : y + 2, static_cast<int>(plot.top),
                               std::max(static_cast<int>(plot.top), static_cast<int>(plot.bottom - sz.cy)));
    // The rectangles stay in the model after the paint, so the place of both prices is known
    // without laying them out again.
    CRect& rc = k == 0 ? m_rcHighLabel : m_rcLowLabel;
    rc.SetRect(left, top, left + sz.cx, top + sz.cy);
    // A shadow in the background colour keeps the price readable over bars.
    DrawShadowText(pDC, text, rc, GetColor(0), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(GetColor(21));
    CRect textRect = rc;
    pDC->DrawText(text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (pOld) pDC->SelectObject(pOld);
}

// FALSE means there are no bars or slots. TRUE can still come with an empty list, which
// DrawDeductionMarkers accepts.
BOOL CTAObj::CalcDeductionMarkers(const CRect& rcPlot) {
  m_markers.clear();
  if (GetDataCount() == 0 || m_nSlots <= 0) return FALSE;
  const int first = m_nFirst, last = GetLast();
  const int lastData = std::min(last, GetDataCount() - 1);
  const int half = CalcBodyWidth(rcPlot.Width(), m_nSlots) / 2;
  for (const auto& sp : m_main) {
    if (!sp) continue;
    const int id = sp->GetID();
    static constexpr struct {
      int id, color;
    } kColors[] = {{3001, 216}, {3002, 217}, {3003, 218}, {3004, 219}, {3005, 220}, {3006, 221}, {3008, 228}, {3009, 239}};
    const auto it = std::find_if(std::begin(kColors), std::end(kColors), [id](const auto& c) { return c.id == id; });
    if (it == std::end(kColors)) continue;
    const int p = sp->GetParam(0);
    // The average of the newest bar starts p - 1 bars before it: that bar leaves next.
    if (p <= 0 || first >= last - p) continue;
    const int x = MapBarToX(rcPlot, lastData - p + 1, first, last);
    m_markers.push_back({id, p, x, x - half, x + half, GetColor(it->color)});
  }
  return TRUE;
}

void CTAObj::DrawDeductionMarkers(CDC* pDC, const CRect& rcPlot) const {
  if (m_markers.empty()) return;
  // The saved state takes the clipping back off afterwards; the clip itself cuts marker legs that
  // reach past the plot's sides.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcPlot);
  for (const DeductionMarker& m : m_markers) {
    CPen pen(PS_SOLID, 1, m.color);
    CPen* pOld = pDC->SelectObject(&pen);
    // Two strokes from a point 8 pixels above the plot's bottom, running down to both edges of the
    // bar's body.
    pDC->MoveTo(m.x, rcPlot.bottom - 8);
    pDC->LineTo(m.left, rcPlot.bottom);
    pDC->MoveTo(m.x, rcPlot.bottom - 8);
    pDC->LineTo(m.right, rcPlot.bottom);
    pDC->SelectObject(pOld);
  }
  pDC->RestoreDC(saved);
}

BOOL CTAObj::CalcSubScale(CDC* pDC, int i, const CRect& rcChart, CFont* pFont, CRect* pPlot, double* pMax,
                          double* pMin, double* pStep) const {
  const CTAIndicator* pInd = GetSubIndicator(i);
  if (!pInd || !pDC || !pPlot || !pMax || !pMin) return FALSE;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  // Includes 2 extra pixels that are taken off again below, since GetSubPlotRect adds its own
  // distance to the bare text height.
  const int titleH = pDC->GetTextExtent("9", 1).cy + 2;
  if (pOld) pDC->SelectObject(pOld);
  *pPlot = GetSubPlotRect(rcChart, titleH - 2, m_nReserveWidth);
  if (pPlot->Height() <= 0) return FALSE;
  // Written as a negated comparison, so an empty range and one that is not a number are both
  // refused before a step is worked out.
  if (!pInd->GetRange(m_nFirst, std::min(GetLast(), GetDataCount() - 1), pMax, pMin) || !(*pMax > *pMin)) return FALSE;
  // The indicator's axis step, and the range it rounds to it.
  const double step = pInd->IsLogScale() ? 0 : pInd->CalcAxisStep(pPlot->Height(), titleH - 2, pMax, pMin);
  if (pStep) *pStep = step;
  return *pMax > *pMin;
}

void CTAObj::DrawSubChart(CDC* pDC, int i, const CRect& rcChart, const CRect& rcAxis, CFont* pFont) {
  if (rcChart.Width() <= 0 || rcChart.Height() <= 0) return;
  pDC->Draw3dRect(&rcChart, GetColor(70), GetColor(70));
  CTAIndicator* pInd = GetSubIndicator(i);
  CRect plot = GetPlotRect(rcChart, m_nReserveWidth);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetColor(21));
  // An indicator without a class yet shows its catalogue name and no lines.
  // The title where the title layout puts it, two pixels into the chart.
  if (pInd) {
    // Written when its line ends above the chart's bottom, as the title layout says.
    const int h = pDC->GetTextExtent(CString("國")).cy;
    pInd->DrawTitle(pDC, this, rcChart.left + 2, rcChart.top + 2, std::min(GetLast(), GetDataCount() - 1),
                    rcChart.top + 2 + h < rcChart.bottom);
  } else {
    const CString title = GetSubChartTitle(i);
    if (!title.IsEmpty()) pDC->TextOut(rcChart.left + 2, rcChart.top + 2, title);
  }
  if (pOld) pDC->SelectObject(pOld);
  double dMax = 0, dMin = 0, step = 0;
  // Without a scale the chart stays with its frame and title. A null indicator ends here too, so
  // pInd can be used below without a test.
  if (!CalcSubScale(pDC, i, rcChart, pFont, &plot, &dMax, &dMin, &step)) return;
  const int slot = plot.Width() / std::max(1, m_nSlots);
  const int w = std::min(GetBarWidth(m_nZoom), std::max(1, slot - 2));
  CalcTimeGrid(pDC, plot, m_nFreq, m_nFirst, GetLast(), GetDataCount(), pFont);
  // The grid gets the same step as the axis at the end, which keeps its rows level with the
  // labels.
  if (!pInd->IsLogScale()) DrawGrid(pDC, plot, dMax, dMin, FALSE, FALSE, pFont, step);
  pInd->Draw(pDC, this, plot, m_nFirst, GetLast(), dMax, dMin, w);
  m_labelBoxes.clear();
  if (m_bValueLabels) DrawValueLabels(pDC, *pInd, plot, dMax, dMin, pInd->IsLogScale(), pFont);
  if (pInd->IsLogScale()) {
    // A ratio's scale even about 1 labels only the 1, in the middle.
    const int y = plot.top + plot.Height() / 2;
    CFont* pOldAxis = pFont ? pDC->SelectObject(pFont) : nullptr;
    pDC->FillSolidRect(plot.right - 3, y, 4, 1, GetColor(21));
    CRect rcText(rcAxis.left + 3, y - 8, rcAxis.right, y + 8);
    pDC->DrawText("1", -1, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (pOldAxis) pDC->SelectObject(pOldAxis);
    return;
  }
  // The decimals of the step the range pass set up, else the indicator's own.
  const double unitAxis = pInd->GetAxisUnit(this, dMax);
  // Pane 0 is the main chart, so sub chart i is pane i + 1. The stored number is the decimals plus
  // one, with 0 for not set: 3 means 2 decimals.
  const int k = i + 1;
  const int decimals = k < kPanes && m_nAxisDecimals[k] > 0 ? m_nAxisDecimals[k] - 1
                       : unitAxis == 1.0                     ? 0
                                                             : pInd->GetAxisDecimals(this);
  DrawValueAxis(pDC, plot, rcAxis, dMax, dMin, decimals, pFont, unitAxis, FALSE, FALSE, pInd, step);
}

void CTAObj::DrawTimeAxis(CDC* pDC, const CRect& rcAxis, const CRect&, CFont* pFont) {
  if (rcAxis.Height() <= 0) return;
  DrawTimeAxis(pDC, rcAxis, m_nReserveWidth, m_nFirst, GetLast(), GetColor(21), pFont);
}

// ---- comparison

long CTAObj::DayNumber(int date) {
  // Counts years from 1 March, which puts the leap day at the end; January and February belong to
  // the year before. 19700101 becomes year 1969, day 306, and gives 0. DateOfDayNumber is the
  // inverse.
  int y = date / 10000, m = date / 100 % 100;
  const int d = date % 100;
  if (m <= 2) y--;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

namespace {

// Weeks run Monday to Sunday (1 January 1970 was a Thursday).
long WeekNumber(int date) {
  // The 3 added days move the week's start to Monday: Sunday 4 January 1970 is day 3 and in week
  // 0, Monday the 5th in week 1. Earlier dates are rounded down, as plain division would merge two
  // weeks around 0.
  const long n = CTAObj::DayNumber(date) + 3;
  return n >= 0 ? n / 7 : (n - 6) / 7;
}

// February has 29 days in the table, and the leap rule then decides about the 29th: 20240229 is
// accepted and 20230229 is not.
bool IsCalendarDate(int date) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int m = date / 100 % 100, d = date % 100;
  return date > 0 && m >= 1 && m <= 12 && d >= 1 && d <= kDays[m - 1] &&
         (m != 2 || d < 29 || (date / 10000 % 4 == 0 && (date / 10000 % 100 != 0 || date / 10000 % 400 == 0)));
}

long long MinuteOf(int date, int time) {
  // The time is HHMMSS as a number, and its seconds are dropped: 93015 counts as 9 * 60 + 30 = 570
  // minutes into the day.
  return static_cast<long long>(CTAObj::DayNumber(date)) * 1440 + time / 10000 * 60 + time / 100 % 100;
}

}  // namespace

BOOL CTAObj::IsSamePeriod(int nFreq, int a, int b, BOOL bLoose, int L) {
  // An unknown or impossible date counts as the same period, so a quote without a proper date does
  // not start a new bar.
  if (a == 0 || b == 0 || a == 19700101 || b == 19700101 || !IsCalendarDate(a) || !IsCalendarDate(b)) return TRUE;
  // In the loose form, two dates that are both no later than L count as one period: with L
  // 20240531, the 10th and the 28th of May do so even for days.
  const bool history = bLoose && b <= L && L >= a;
  // Weeks compare by number and not by year, so 20241231 and 20250101 share one.
  if (CFrequencyUtility::IsWAdjustW(nFreq)) return WeekNumber(a) == WeekNumber(b) || history;
  // Months compare year and month in the loose form too: Januaries of two years are two bars.
  if (CFrequencyUtility::IsMAdjustM(nFreq)) return a / 100 == b / 100 || history;
  if (CFrequencyUtility::IsDAdjustD(nFreq)) return a == b || history;
  return FALSE;
}

int CTAObj::FindBarInRange(const std::vector<DateTime>& ref, int nFirst, int nLast, int nDate, int nTime, int nFreq,
                           int nCount) {
  if (ref.empty() || nDate <= 0) return -1;
  // The smallest of the window's end, the given count and the dates really there, so the index
  // below stays inside ref.
  const int last = std::min({nLast, nCount - 1, static_cast<int>(ref.size()) - 1});
  int found = -1;
  for (int i = std::max(0, nFirst); i <= last; i++) {
    const DateTime& r = ref[static_cast<size_t>(i)];
    if (r.date <= 0) continue;
    bool same;
    // Days, weeks and months keep the last match in the range, since found is overwritten. The
    // other frequencies compare to the minute and return the first match.
    switch (nFreq) {
      case 8: case 11: same = r.date == nDate; break;
      case 9: case 12: same = WeekNumber(r.date) == WeekNumber(nDate); break;
      case 10: case 13: same = r.date / 100 == nDate / 100; break;
      default:
        if (MinuteOf(r.date, r.time) == MinuteOf(nDate, nTime)) return i;
        continue;
    }
    if (same) found = i;
  }
  return found;
}

// Pairs a slot of the reference chart with an index into bars. Bars without a date or a full set
// of prices are left out, and so are those without a counterpart in the window; two bars can share
// a slot.
std::vector<std::pair<int, int>> CTAObj::MatchCompareBars(const std::vector<ZephHistData>& bars,
                                                          const std::vector<DateTime>& ref, int nFirst, int nLast,
                                                          int nFreq) {
  std::vector<std::pair<int, int>> pairs;
  for (int b = 0; b < static_cast<int>(bars.size()); b++) {
    const ZephHistData& bar = bars[static_cast<size_t>(b)];
    if (bar.date <= 0 || bar.open <= 0 || bar.high <= 0 || bar.low <= 0 || bar.close <= 0) continue;
    const int slot = FindBarInRange(ref, nFirst, nLast, bar.date, bar.time, nFreq, static_cast<int>(ref.size()));
    if (slot >= 0) pairs.emplace_back(slot, b);
  }
  return pairs;
}

// Returns index pairs into the given list, not slots. Slots 3, 4 and 6 give a segment from 3 to 4
// and none from 4 to 6, so a missing day stays a gap. For weeks and months the last pair is joined
// to the one before whatever the distance.
std::vector<std::pair<int, int>> CTAObj::CompareSegments(const std::vector<std::pair<int, int>>& pairs, int nFreq) {
  std::vector<std::pair<int, int>> out;
  const bool weekOrMonth = nFreq == 9 || nFreq == 10 || nFreq == 12 || nFreq == 13;
  for (size_t i = 1; i < pairs.size(); i++) {
    const bool lastPair = i + 1 == pairs.size();
    if (pairs[i].first - pairs[i - 1].first == 1 || (lastPair && weekOrMonth))
      out.emplace_back(static_cast<int>(i - 1), static_cast<int>(i));
  }
  return out;
}

std::vector<CPoint> CTAObj::CompareLinePoints(const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                                              const CRect& rcChart, int nMargin, int nFirst, int nLast, int nFreq,
                                              double dMax, double dMin,
                                              std::vector<std::pair<int, int>>* pPairs) const {
  std::vector<CPoint> out;
  if (nLast < nFirst) return out;
  // The sides are inset exactly as in GetPlotRect, so the line stands over the same slots as the
  // bars; the height is the full rectangle.
  CRect plot = rcChart;
  plot.left += 1 + nMargin / 2;
  plot.right -= 1 + (nMargin - nMargin / 2);
  // Both bounds are the function's own copies, so the swap for an inverted chart does not reach
  // the caller.
  if (m_bInverted) std::swap(dMax, dMin);
  const auto pairs = MatchCompareBars(bars, ref, nFirst, nLast, nFreq);
  out.reserve(pairs.size());
  // The points keep the order of the pairs, and DrawCompareLine relies on this when it uses
  // segment indices on them.
  for (const auto& [slot, bar] : pairs)
    out.emplace_back(MapBarToX(plot, slot, nFirst, nLast),
                     MapValueToY(bars[size_t(bar)].close, plot, dMax, dMin, m_bLogScale));
  if (pPairs) *pPairs = pairs;
  return out;
}

void CTAObj::DrawCompareLine(CDC* pDC, const std::vector<ZephHistData>& bars, const std::vector<DateTime>& ref,
                             const CRect& rcChart, int nMargin, int nFirst, int nLast, int nFreq, double dMax,
                             double dMin, BOOL bSecond, int nLineWidth) const {
  if (!pDC || nLast < nFirst) return;
  std::vector<std::pair<int, int>> pairs;
  const std::vector<CPoint> points =
      CompareLinePoints(bars, ref, rcChart, nMargin, nFirst, nLast, nFreq, dMax, dMin, &pairs);
  // The second line is one pixel thinner than the first, with 1 as the least width.
  const int width = bSecond ? std::max(1, nLineWidth - 1) : std::max(1, nLineWidth);
  CPen pen(PS_SOLID, width, GetColor(bSecond ? 222 : 223));
  CPen* pOld = pDC->SelectObject(&pen);
  for (const auto& [a, b] : CompareSegments(pairs, nFreq)) {
    pDC->MoveTo(points[size_t(a)]);
    pDC->LineTo(points[size_t(b)]);
  }
  pDC->SelectObject(pOld);
}

void CTAObj::DrawCompareFrame(CDC* pDC, const CRect& rc) const {
  if (pDC) pDC->Draw3dRect(&rc, GetColor(70), GetColor(70));
}

void CTAObj::DrawCompareGrid(CDC* pDC, const CRect& rc, const std::vector<int>& gridX) const {
  if (!pDC) return;
  // The columns start one row below the frame's top and stop at its last row, which keeps the
  // frame whole.
  for (int x : gridX) DrawPatternFill(pDC, x, rc.top + 1, x, rc.bottom - 1, 0xAA, GetColor(73), GetColor(20));
}

BOOL CTAObj::CalcCompareValueRange(const std::vector<ZephHistData>& bars, double* pMax, double* pMin) {
  // No sentinel bounds: an index's scaled prices pass 1e8.
  double hi = 0, lo = 0;
  bool found = false;
  for (const ZephHistData& b : bars) {
    // Both prices must be positive, so one missing price cannot pull the range to zero. Unlike
    // CalcPriceRange this adds no margin, and without a usable bar the outputs stay untouched.
    if (b.high <= 0 || b.low <= 0) continue;
    hi = found ? std::max(hi, static_cast<double>(b.high)) : b.high;
    lo = found ? std::min(lo, static_cast<double>(b.low)) : b.low;
    found = true;
  }
  if (!found) return FALSE;
  if (pMax) *pMax = hi;
  if (pMin) *pMin = lo;
  return TRUE;
}
