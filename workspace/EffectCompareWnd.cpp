/*
 * Charts the percentage change of several symbols, each measured from its own first close in the
 * range, and serves the page's active tool with positions and values. LoadHistory turns a symbol's
 * bars into points; BuildDateAxis merges their dates into one sorted list of period keys; Draw
 * scales and paints the curves, axes and title rows. The tool callbacks, icon clicks and tag tips
 * read the rectangles, axis and scale kept by the last layout or paint, so these must be renewed
 * whenever the series or the range change.
 */
#include "EffectCompareWnd.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include <commctrl.h>

#include "AlertColorPair.h"
#include "ColorScheme.h"
#include "QuoteStatusBadge.h"
#include "TickChild.h"
#include "TipText.h"
#include "DrawHelpers.h"
#include "EffectModeData.h"
#include "EffectPaneWnd.h"
#include "FixedNumber.h"
#include "FontRef.h"
#include "PageView.h"
#include "PaneMessages.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"
#include "zephStock.h"

namespace {

COLORREF SchemeColor(CWnd* pWnd, int nNumber, COLORREF fallback) {
  IColorScheme* pScheme = GetColorScheme(pWnd);
  return pScheme ? pScheme->GetColor(nNumber) : fallback;
}
}  // namespace

BEGIN_MESSAGE_MAP(CEffectCompareWnd, CToolPaneBase)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_MESSAGE(WM_PANE_TOOL_SELECTED, OnToolSelected)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CEffectPaneWnd* CEffectCompareWnd::GetPane() const {
  // GetParent needs a window, so there is no pane before creation. A parent of another type also
  // gives null, and the callers check for that.
  return m_hWnd ? dynamic_cast<CEffectPaneWnd*>(GetParent()) : nullptr;
}

// Holds one entry per key, compared by pointer. Adding a key already held only changes its
// frequency and leaves its points as they are until the next load. Returns 0 for a null key or
// when kMaxSeries entries are held.
int CEffectCompareWnd::AddSeries(CStockKey* pKey, int nFreq) {
  if (!pKey) return 0;
  for (Series& s : m_series)
    if (s.pKey == pKey) {
      s.nFreq = nFreq;
      return 1;
    }
  if (static_cast<int>(m_series.size()) >= kMaxSeries) return 0;
  Series s;
  s.pKey = pKey;
  s.nFreq = nFreq;
  m_series.push_back(s);
  return 1;
}

void CEffectCompareWnd::ClearSeries() { m_series.clear(); }

// Only stores the two yyyymmdd dates; the points change at the next Recalc or LoadSymbolSeries.
// Unless both are above 0, LoadHistory loads nothing.
void CEffectCompareWnd::SetRange(int nFrom, int nTo) {
  m_nFrom = nFrom;
  m_nTo = nTo;
}

// A close of 10500 on a base of 10000 gives 5.0. Converting to double before subtracting keeps the
// difference from overflowing an int; a missing base or close counts as no change.
double CEffectCompareWnd::ChangeOf(int nClose, int nBase) {
  if (nBase <= 0 || nClose == kStockNoValue) return 0;
  return (static_cast<double>(nClose) - nBase) * 100.0 / nBase;
}

// A result of 1 says that the range was usable, not that bars were found; HasCompareData answers
// the latter.
int CEffectCompareWnd::LoadSymbolSeries(CStockKey* pKey, int nFreq) {
  if (!AddSeries(pKey, nFreq)) return 0;
  for (Series& s : m_series)
    if (s.pKey == pKey) return LoadHistory(&s);
  return 0;
}

void CEffectCompareWnd::Recalc(int bRepaint) {
  for (Series& s : m_series) LoadHistory(&s);
  if (bRepaint && m_hWnd) Invalidate(FALSE);
}

int CEffectCompareWnd::LoadHistory(Series* pSeries) {
  Series& s = *pSeries;
  // Cleared before the checks, so that an unusable range leaves an empty series instead of the
  // points of the previous range.
  s.points.clear();
  s.nFirstClose = 0;
  // A range reads the bars it spans (ten more) up to its end, bounded by
  // those the symbol has; one ending before it starts shows nothing.
  const int n = m_nFrom > 0 && m_nTo > 0 ? CountPeriods(s.nFreq, m_nFrom, m_nTo) : 0;
  if (n < 1) return 0;
  const int held = s.pKey->GetHistDataCount(s.nFreq);
  ZephHistData* pRead = nullptr;
  // With 30 periods in the range and 20 bars held, min(30, 20) + 10 = 30 bars are requested,
  // ending at m_nTo. The extra bars reach back before the start, where TrimToRange may need one as
  // the base.
  int nCount = s.pKey->GetNewHistData(s.nFreq, m_nTo, 0, (held > 0 ? std::min(n, held) : n) + 10, 0, &pRead, TRUE, TRUE);
  // One more record's room for today's bar.
  std::vector<ZephHistData> bars(static_cast<size_t>(std::max(nCount, 0)) + 1, ZephHistData{});
  if (nCount > 0 && pRead) std::copy(pRead, pRead + nCount, bars.begin());
  // The array returned by GetNewHistData belongs to the caller. It has been copied into bars, and
  // delete[] accepts the null left by a failed read.
  delete[] pRead;
  nCount = TrimToRange(bars.data(), std::max(nCount, 0), s.nFreq, GetPeriodStart(s.nFreq, m_nFrom));
  ZephHistData instant{};
  if (BuildInstantBar(s.pKey, &instant) && instant.close != 0 && instant.close != 0x7FFFFFFF &&
      instant.close != kStockNoValue) {
    // The answer 1 merges the live bar into the last one, 0 adds it as a new bar and -1 leaves it
    // out. Without history the last date is passed as 0, which never answers 0, so an empty series
    // remains empty.
    const int nAppend = AppendInstantBar(s.nFreq, instant.date, nCount > 0 ? bars[nCount - 1].date : 0, m_nTo);
    if (nAppend == 1 && nCount > 0) {
      ZephHistData& last = bars[nCount - 1];
      last.date = last.date2 = instant.date;
      last.close = instant.close;
      last.high = std::max(last.high, instant.high);
      last.low = std::min(last.low, instant.low);
      last.volume += instant.volume;
    } else if (nAppend == 0) {
      bars[nCount++] = instant;
    }
  }
  StoreSeries(&s, bars.data(), nCount);
  return 1;
}

// Bars must come in date order. Closes of 0, 5000 and 5500 give a base of 5000 and two points, 0
// and 10 percent: a bar without a positive close yields no point, so the first point is always at
// zero.
void CEffectCompareWnd::StoreSeries(Series* pSeries, const ZephHistData* pBars, int nCount) {
  pSeries->points.clear();
  pSeries->nFirstClose = 0;
  // The base is the first record's close, else the first positive one.
  for (int i = 0; i < nCount; i++) {
    const ZephHistData& bar = pBars[i];
    if (bar.close <= 0) continue;
    if (!pSeries->nFirstClose) pSeries->nFirstClose = bar.close;
    pSeries->points.push_back({bar.date2 ? bar.date2 : bar.date, ChangeOf(bar.close, pSeries->nFirstClose), bar.open,
                               bar.high, bar.low, bar.close});
  }
}

void CEffectCompareWnd::Refresh() {
  Recalc(FALSE);
  // A tool working here starts again on the new data.
  CToolMgr* pMgr = GetToolMgr();
  if (m_hWnd && pMgr && pMgr->IsActiveToolHost(this)) {
    CancelTool();
    AttachActiveTool();
    ShowInspectValue(TRUE);
  }
  if (m_hWnd) Invalidate(FALSE);
}

BOOL CEffectCompareWnd::ShowInspectValue(BOOL bFlag) {
  // The inspector on the axis' last date.
  if (BuildDateAxis() <= 0 || m_rcPlot.IsRectEmpty()) return FALSE;
  const std::vector<double> values =
      m_series.empty() ? std::vector<double>() : ValuesOnAxis(m_series[0].points, m_axisKeys, m_nAxisFreqType);
  // ValuesOnAxis stops after a series' last bar, so back() is the first series' latest known
  // change even where another symbol carries the axis further.
  const double last = values.empty() || values.back() == kNoValue ? 0 : values.back();
  SetInspectValue(1, bFlag, last, m_axisDates.back(), static_cast<int>(m_axisDates.size()) - 1);
  RefreshInspector(1, bFlag);
  return TRUE;
}

void CEffectCompareWnd::ReloadAll() {
  CToolMgr* pMgr = GetToolMgr();
  // Whether the tool works here is noted before CancelTool, so that it can be attached again once
  // the pane has filled the series list anew.
  const BOOL bHeld = m_hWnd && pMgr && pMgr->IsActiveToolHost(this);
  CancelTool();
  ClearSeries();
  if (CEffectPaneWnd* pPane = GetPane()) pPane->FeedCompareWnd();
  if (bHeld) {
    AttachActiveTool();
    ShowInspectValue(TRUE);
  }
  if (m_hWnd) Invalidate(FALSE);
}

// The notice does not tell which symbol it concerns, so every series is reloaded from history and
// repainted.
void CEffectCompareWnd::OnQuoteNotify(int nKind, const void*, int nResult) {
  // Trades and quotes move the newest bar; only notices a key took count.
  if (!nResult || m_series.empty()) return;
  if (nKind == 3 || nKind == 4 || nKind == 5 || nKind == 6 || nKind == 10) Recalc(TRUE);
}

// Both ends start at 0, so the zero line always lies in the range, which CalcValueScale relies on;
// without points the result is 0 to 0.
void CEffectCompareWnd::GetDataRange(double* pMax, double* pMin) const {
  double hi = 0, lo = 0;
  for (const Series& s : m_series)
    for (const Point& p : s.points) {
      hi = std::max(hi, p.dChange);
      lo = std::min(lo, p.dChange);
    }
  *pMax = hi;
  *pMin = lo;
}

// Takes the data's range in dMax and dMin and returns it widened for display. When not even one
// text row fits, it returns FALSE with the range unchanged. The range has to include 0, since the
// labels are counted outwards from there.
BOOL CEffectCompareWnd::CalcValueScale(double dSpread, const RECT& rcPlot, int nFontHeight, double& dMax,
                                       double& dMin, std::vector<ValueLabel>* pLabels, double* pStep) {
  if (pLabels) pLabels->clear();
  const int height = rcPlot.bottom - rcPlot.top;
  const int rows = nFontHeight > 0 ? std::min(12, height / nFontHeight) : 0;
  if (rows <= 0) return FALSE;
  // A margin so that the end labels keep inside the plot.
  const double range = dMax - dMin;
  // The smaller the range, the larger its margin; a flat range uses dSpread. Data from -2 to 6
  // spans 8 and gets a margin of 4 on each side.
  const double margin = range <= 0 ? dSpread : range < 10 ? range / 2 : range < 40 ? range * 0.1 : range * 0.03;
  // Pixels per percent with the margins included. The products below are the zero line's distances
  // from the plot's top and bottom; if either is less than half a label, t is raised to make room
  // for the 0% label.
  const double perPercent = (height - 1) / (range + 2 * margin);
  const double half = (nFontHeight + 4) / 2;
  double t = margin;
  if (!((dMax + margin) * perPercent >= half && std::fabs(dMin - margin) * perPercent >= half))
    t = std::max(half / perPercent - dMax + 1, half / perPercent + dMin + 1);
  // The integer division cuts the ends to whole percents towards zero, and the added 1 makes up
  // for the cut. With a margin of 4, the data from -2 to 6 become -7 to 11.
  dMax = static_cast<int>((dMax + t + 1) * 100) / 100;
  dMin = static_cast<int>((dMin - (t + 1)) * 100) / 100;
  // The step: tenths up to one percent a row, then whole percents, then
  // multiples of five.
  const int c = static_cast<int>((dMax - dMin) / rows * 100);
  double step;
  if (c <= 100) {
    // c is the percent per row in hundredths. For c = 45 the step is (4 + 1) * 0.1 = 0.5, and the
    // labels then show one decimal.
    step = (c / 10 + 1) * 0.1;
  } else if (c <= 500) {
    // The range -7 to 11 on 12 rows gives c = 150 and a step of 250 / 100 = 2. The division is in
    // integers, so the step is a whole percent; above 400, or for a range over 100, it is 5.
    step = dMax - dMin > 100 || c > 400 ? 5 : (c + 100) / 100;
  } else {
    int up = 1000;
    // c = 1200 goes to 1500, a step of 15, and c = 1700 to 2000, a step of 20. From 501 to 999 the
    // preset 1000 gives 10.
    if (c >= 1000) up = c % 1000 < 501 ? c - c % 1000 + 500 : c - c % 1000 + 1000;
    step = up / 100;
  }
  if (pStep) *pStep = step;
  if (!pLabels) return TRUE;
  RECT rows1 = rcPlot;
  rows1.bottom -= 1;
  auto add = [&](double v) {
    CString text;
    FormatPercentLabel(&text, std::fabs(v) < step / 1000 ? 0.0 : v, step < 1);
    pLabels->push_back({ValueToY(v, rows1, dMax, dMin), text});
  };
  // Counting from zero in both directions guarantees a 0% label: the range -7 to 11 with step 2
  // gets 0 to -6 here and 2 to 10 in the next loop.
  for (int k = 0; -k * step >= dMin; k++) add(-k * step);
  for (int k = 1; k * step <= dMax; k++) add(k * step);
  return TRUE;
}

// Splits the yyyymmdd date, 20240315 into 2024, 3 and 15. CalcStart numbers the range types one
// higher than the settings do.
int CEffectCompareWnd::CalcRangeStart(int nType, int nToday) {
  return CDateRangeEdit::CalcStart(nType + 1, nToday / 10000, nToday / 100 % 100, nToday % 100);
}

// Without a pane or settings it returns FALSE but still sets both dates, start 0 and end today.
// Mode 2 is the only one with an end date of its own; the others run up to today.
BOOL CEffectCompareWnd::GetDateRange(int* pStart, int* pEnd) {
  CEffectPaneWnd* pPane = GetPane();
  CEffectModeData* pData = pPane ? pPane->GetSettings() : nullptr;
  auto ymd = [](const CTime& t) { return t.GetYear() * 10000 + t.GetMonth() * 100 + t.GetDay(); };
  const int today = ymd(CTime::GetCurrentTime());
  *pStart = 0;
  *pEnd = today;
  if (!pData) return FALSE;
  switch (pData->m_nRangeMode) {
    case 1: *pStart = ymd(pData->GetHistDate()); break;
    case 2:
      *pStart = ymd(pData->GetStartDate());
      *pEnd = ymd(pData->GetEndDate());
      break;
    default: *pStart = CalcRangeStart(pData->m_nRangeType, today); break;
  }
  return TRUE;
}

// For a 400 by 300 client, nTop 20, labels 40 wide and a font height of 16, the plot is (3, 21,
// 355, 271), the value axis (358, 20, 398, 272) and the time axis (2, 272, 356, 298). The clamps
// keep a tiny window from producing an inverted rectangle.
CEffectCompareWnd::Layout CEffectCompareWnd::CalcLayout(const CRect& rcClient, int nTop, int nWidest,
                                                       int nFontHeight) {
  CRect c = rcClient;
  c.DeflateRect(2, 2);
  Layout out;
  const int W = std::max(0, nWidest);
  CRect chart(c.left, std::clamp(nTop, c.top, std::max(c.top, c.bottom)), c.right - W - 2, c.bottom);
  if (W >= c.Width() || chart.right < chart.left) chart.right = c.left;
  const int foot = std::min(chart.Height(), nFontHeight / 2 + nFontHeight + 2);
  out.rcTime = CRect(chart.left, chart.bottom - foot, chart.right, chart.bottom);
  chart.bottom = out.rcTime.top;
  out.rcValue = CRect(std::max(c.left, c.right - W), chart.top, c.right, chart.bottom);
  out.rcPlot = chart;
  out.rcPlot.DeflateRect(1, 1);
  if (out.rcPlot.right < out.rcPlot.left) out.rcPlot.right = out.rcPlot.left;
  if (out.rcPlot.bottom < out.rcPlot.top) out.rcPlot.bottom = out.rcPlot.top;
  return out;
}

// Measures with the font selected in the DC, so the caller must select the digit font first. The
// axis width is the one stored by the last full paint.
void CEffectCompareWnd::ApplyLayout(CDC* pDC, const CRect& rcClient, int nTop) {
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  const Layout l = CalcLayout(rcClient, nTop, m_nValueAxisWidth, tm.tmHeight);
  m_rcPlot = l.rcPlot;
  m_rcValueAxis = l.rcValue;
  m_rcTimeAxis = l.rcTime;
}

LRESULT CEffectCompareWnd::OnToolSelected(WPARAM, LPARAM lParam) {
  // The inspector chosen for this pane starts on the last common date.
  if (lParam == 1) {
    AttachActiveTool();
    ShowInspectValue(TRUE);
  }
  return 0;
}

// Repeats the measuring half of Draw, so that hit tests and tools have the new plot rectangle
// before the next paint. A minimized or empty window keeps its last layout.
void CEffectCompareWnd::OnSize(UINT nType, int cx, int cy) {
  CToolPaneBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  CClientDC dc(this);
  CEffectPaneWnd* pPane = GetPane();
  CEffectModeData* pData = pPane ? pPane->GetSettings() : nullptr;
  const int saved = dc.SaveDC();
  if (CFontRef* pRef = pData ? pData->GetFont(1) : nullptr)
    if (CFont* pFont = pRef->GetFont()) dc.SelectObject(pFont);
  const CRect rc(0, 0, cx, cy);
  ApplyLayout(&dc, rc, DrawTitleRows(&dc, rc, TRUE) + 1);
  dc.RestoreDC(saved);
  Invalidate(FALSE);
}

// The middle of slot i when the width is shared equally: over 0 to 100 with four slots, slot 1 is
// at 25 * 1.5 = 37.5, cut to 37. An invalid slot range gives 0.
int CEffectCompareWnd::SlotCenterX(const RECT& rc, int i, int nFirst, int nLast) {
  if (nFirst < 0 || nLast < 0 || nLast < nFirst) return 0;
  return static_cast<int>(rc.left + double(rc.right - rc.left) / (nLast - nFirst + 1) * (i - nFirst + 0.5));
}

// dMax maps to the top and dMin to the bottom, rounded to the nearest pixel: 2 on a scale of 11 to
// -7 over 100 pixels lands at 50. The check for equal ends avoids a division by zero.
int CEffectCompareWnd::ValueToY(double v, const RECT& rc, double dMax, double dMin) {
  if (dMax == dMin) return rc.top;
  return static_cast<int>(rc.top + (rc.bottom - rc.top) * (dMax - v) / (dMax - dMin) + 0.5);
}

// The inverse of ValueToY, less the half pixel that was added for rounding: on that scale, y = 50
// reads back as about 2.09.
double CEffectCompareWnd::YToValue(const RECT& rc, int y, double dMax, double dMin) {
  if (rc.bottom == rc.top) return dMax;
  return dMax - (y - rc.top - 0.5) * (dMax - dMin) / (rc.bottom - rc.top);
}

// Gives one value per axis key, up to the series' last bar. With axis keys 101 to 105 and bars at
// 102 and 104 the result is kNoValue, the value of 102, that value again and the value of 104,
// with no entry for 105. Callers must therefore check the length before indexing. Points and axis
// both have to be in ascending order.
std::vector<double> CEffectCompareWnd::ValuesOnAxis(const std::vector<Point>& points, const std::vector<int>& axis,
                                                     int nFreqType) {
  std::vector<double> out;
  if (points.empty() || axis.empty()) return out;
  auto key = [nFreqType](const Point& p) { return GetPeriodKey(p.nDate, nFreqType); };
  size_t j = 0;
  while (j < points.size() && key(points[j]) < axis.front()) j++;
  // All points lie before the axis. Starting again at 0 yields kNoValue for every key, since
  // nothing earlier than points[0] can be carried on.
  if (j == points.size()) j = 0;
  for (int k : axis) {
    if (j >= points.size()) break;
    if (key(points[j]) == k) {
      // Bars sharing one key (days of a week shown by weeks): the last one counts.
      while (j + 1 < points.size() && key(points[j + 1]) == k) j++;
      out.push_back(points[j++].dChange);
    } else if (j > 0 && key(points[j - 1]) < k) {
      // A gap between two bars repeats the change of the bar before it, so the curve runs level
      // there.
      out.push_back(points[j - 1].dChange);
    } else {
      out.push_back(kNoValue);
    }
  }
  return out;
}

BOOL CEffectCompareWnd::HasCompareData() const {
  return std::any_of(m_series.begin(), m_series.end(), [](const Series& s) { return !s.points.empty(); });
}

namespace {
// An invalid month counts as 31 days, so callers that step through days or add up months never see
// the -1.
int DaysIn(int nYear, int nMonth) {
  const int n = CEffectCompareWnd::DaysInMonth(nYear, nMonth);
  return n < 0 ? 31 : n;
}
// Steps a date by one day with its carries: 2023-12-31 becomes 2024-01-01.
void NextDay(int& y, int& m, int& d) {
  if (++d <= DaysIn(y, m)) return;
  d = 1;
  if (++m > 12) {
    m = 1;
    y++;
  }
}
// 0 = Sunday .. 6 = Saturday.
int WeekDay(int y, int m, int d) {
  // The table shifts each month's weekday; January and February count with the previous year, so a
  // leap day falls at the year's end. For 2024-03-15 the sum is 2024 + 506 - 20 + 5 + 2 + 15 =
  // 2532, which leaves 5, a Friday.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y--;
  return (y + y / 4 - y / 100 + y / 400 + t[(m - 1) % 12] + d) % 7;
}
// Tests the settings' m_nFreqType. This is a different numbering from the nFreq codes 8 to 13 that
// CountPeriods and GetPeriodStart take, and the two must not be mixed.
bool IsWeekly(int nFreqType) { return nFreqType == 1 || nFreqType == 4; }
// Days from 1 March of year 0 (proleptic Gregorian): differences are day counts.
long DayNumber(int nDate) {
  // January and February become months 13 and 14 of the previous year, so a leap day comes last.
  // The 153 term counts the days before the month: 0 for March, 31 for April, 61 for May.
  long y = nDate / 10000, m = nDate / 100 % 100, d = nDate % 100;
  if (m < 3) y--, m += 12;
  return 365 * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d - 1;
}
}  // namespace

// Counts both end periods. Daily, 20240101 to 20240131 gives 31; weekly, the Sundays 20231231 and
// 20240128 are 28 days apart, giving 5; monthly, 20231115 to 20240210 gives 12 + 2 - 11 + 1 = 4.
// An unknown frequency gives 0, and LoadHistory then loads nothing.
int CEffectCompareWnd::CountPeriods(int nFreq, int nStart, int nEnd) {
  switch (nFreq) {
    case 8:
    case 11: return static_cast<int>(DayNumber(nEnd) - DayNumber(nStart) + 1);
    case 9:
    case 12: {
      auto sunday = [](int nDate) {
        return DayNumber(nDate) - WeekDay(nDate / 10000, nDate / 100 % 100, nDate % 100);
      };
      return static_cast<int>((sunday(nEnd) - sunday(nStart)) / 7 + 1);
    }
    case 10:
    case 13: return (nEnd / 10000 - nStart / 10000) * 12 + nEnd / 100 % 100 - nStart / 100 % 100 + 1;
    default: return 0;
  }
}

// The first of the month for monthly codes, the week's Sunday for weekly ones, and the date itself
// for the rest. Two dates belong to the same period when their results are equal.
int CEffectCompareWnd::GetPeriodStart(int nFreq, int nDate) {
  const int y = nDate / 10000, m = nDate / 100 % 100, d = nDate % 100;
  if (nFreq == 10 || nFreq == 13) return y * 10000 + m * 100 + 1;
  if ((nFreq != 9 && nFreq != 12) || m < 1 || m > 12) return nDate;
  // Walks back day by day across month and year ends: 20240302 is a Saturday, so six steps lead
  // through 29 February to 20240225.
  int back = WeekDay(y, m, d), yy = y, mm = m, dd = d;
  for (; back > 0; back--)
    if (--dd < 1) {
      if (--mm < 1) mm = 12, yy--;
      dd = DaysIn(yy, mm);
    }
  return yy * 10000 + mm * 100 + dd;
}

// Expects bars in ascending order and nStart as a period start. Daily bars of 4, 5 and 7 March
// with a start on the 6th keep the 5th and the 7th and return 2. If every bar lies before the
// start, none remains.
int CEffectCompareWnd::TrimToRange(ZephHistData* pBars, int nCount, int nFreq, int nStart) {
  // The first bar whose period starts at the range's start; when the range
  // starts between bars, the one before stays as the base.
  int nDrop = 0;
  while (nDrop < nCount && GetPeriodStart(nFreq, pBars[nDrop].date) < nStart) nDrop++;
  if (nDrop < nCount && GetPeriodStart(nFreq, pBars[nDrop].date) > nStart) nDrop--;
  nDrop = std::max(nDrop, 0);
  std::copy(pBars + nDrop, pBars + nCount, pBars);
  std::fill(pBars + nCount - nDrop, pBars + nCount, ZephHistData{});
  return nCount - nDrop;
}

// Builds a bar from the live quote. The output is cleared first, so a FALSE return leaves an empty
// record. For exchanges 52 and 53 the close and volume come from the latest tick, and without a
// tick there is no bar.
BOOL CEffectCompareWnd::BuildInstantBar(CStockKey* pKey, ZephHistData* pOut) {
  *pOut = ZephHistData{};
  if (!pKey || !pKey->IsQuoteValid()) return FALSE;
  const int nDate = pKey->GetField(3);
  if (nDate <= 0) return FALSE;
  const int nExchange = pKey->GetField(5);
  const int nTicks = pKey->GetTickCurrentIndex(1);
  const BOOL bTickPrice = nExchange == 52 || nExchange == 53;
  if (bTickPrice && nTicks <= 0) return FALSE;
  int nClose = bTickPrice ? pKey->GetTickField(1, nTicks - 1, 48) : pKey->GetField(pKey->GetSymbolType() == 17 ? 49 : 48);
  const int nVolume = bTickPrice ? pKey->GetTickField(1, nTicks - 1, 52) : pKey->GetField(52);
  pOut->date = pOut->date2 = nDate;
  pOut->close = nClose;
  const int ohl[3] = {pKey->GetField(7), pKey->GetField(8), pKey->GetField(9)};
  // A zero open, high or low is replaced by the close; left at 0, the low would win the std::min
  // when LoadHistory merges this bar.
  pOut->open = ohl[0] ? ohl[0] : nClose;
  pOut->high = ohl[1] ? ohl[1] : nClose;
  pOut->low = ohl[2] ? ohl[2] : nClose;
  // At least 1, as it is the divisor below. The product is formed in double because unit times
  // volume may exceed an int; if either has no value, the volume is 0.
  const int nLot = std::max(pKey->GetDBLotSize(0), 1);
  const int nUnit = pKey->GetField(128);
  pOut->volume = nVolume == kStockNoValue || nUnit == kStockNoValue ? 0.0 : static_cast<double>(nUnit) * nVolume / nLot;
  return TRUE;
}

// Compares periods, not dates. With the last bar on Monday 20240304 and a quote from Wednesday
// 20240306, weekly bars share the Sunday 20240303 and the answer is 1, while daily bars differ and
// it is 0. A quote later than the range's end gives -1.
int CEffectCompareWnd::AppendInstantBar(int nFreq, int nInstant, int nLastHist, int nEnd) {
  if (nEnd < nInstant) return -1;
  auto unset = [](int nDate) { return nDate == 0 || nDate == 19700101; };
  if (unset(nInstant) || unset(nLastHist)) return 1;
  return GetPeriodStart(nFreq, nInstant) == GetPeriodStart(nFreq, nLastHist) ? 1 : 0;
}

// Returns -1 for an invalid month, which GetRangeKeys uses to reject a bad date.
int CEffectCompareWnd::DaysInMonth(int nYear, int nMonth) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (nMonth < 1 || nMonth > 12) return -1;
  return nMonth == 2 && CDateRangeEdit::IsLeapYear(nYear) ? 29 : kDays[nMonth - 1];
}

// Maps a date to the number its axis slot is known by. Keys rise with the date, which the sorted
// axis and its binary searches need, but a weekly key is no date even though it looks like one.
int CEffectCompareWnd::GetPeriodKey(int nDate, int nFreqType) {
  if (nFreqType == 2 || nFreqType == 5) return nDate / 100;
  if (!IsWeekly(nFreqType)) return nDate;
  const int y = nDate / 10000, m = nDate / 100 % 100, d = nDate % 100;
  int nDayOfYear = d;
  for (int i = 1; i < m && i <= 12; i++) nDayOfYear += DaysIn(y, i);
  // The week of the year, with weeks starting on Sunday. 20240315 is day 75 of a year that began
  // on a Monday (1): (75 + 1 + 1 - 2) / 7 + 1 = 11, so the key is 20240311.
  const int nWeek = (nDayOfYear + WeekDay(y, 1, 1) + 1 - 2) / 7 + 1;
  return y * 10000 + m * 100 + nWeek;
}

// Either output may be null. Returns FALSE, leaving both untouched, when a month is invalid.
BOOL CEffectCompareWnd::GetRangeKeys(int nStart, int nEnd, int nFreqType, int* pStartKey, int* pEndKey) {
  int y = nStart / 10000, m = nStart / 100 % 100, d = nStart % 100;
  int ey = nEnd / 10000, em = nEnd / 100 % 100, ed = nEnd % 100;
  if (DaysInMonth(y, m) < 0 || DaysInMonth(ey, em) < 0) return FALSE;
  if (IsWeekly(nFreqType)) {
    // Back to the start's Sunday, on to the end's Saturday.
    const int back = d - WeekDay(y, m, d);
    if (back <= 0) {
      if (m > 1) {
        m--;
        // The Sunday lies in the previous month. For Saturday 20240302, back is 2 - 6 = -4, and -4
        // + 29 gives 25 February.
        d = back + DaysInMonth(y, m);
      } else {
        y--, m = 12, d = 31 + back;
      }
    }
    // Negative when the week's Saturday falls in the next month: for Tuesday 20240130 it is 31 -
    // (30 + 6 - 2) = -3, so the end becomes 3 February. Otherwise ed can stay, because it has the
    // same key as that Saturday.
    const int over = DaysInMonth(ey, em) - (ed + 6 - WeekDay(ey, em, ed));
    if (over < 0) {
      ed = -over;
      if (++em > 12) em = 1, ey++;
    }
  }
  if (pStartKey) *pStartKey = GetPeriodKey(y * 10000 + m * 100 + d, nFreqType);
  if (pEndKey) *pEndKey = GetPeriodKey(ey * 10000 + em * 100 + ed, nFreqType);
  return TRUE;
}

// Fills m_axisKeys and m_axisDates in parallel and returns their length, 0 without settings or
// points, or -1 for an invalid range. Both are cleared first, so a failure leaves no axis, and the
// tool callbacks then refuse.
int CEffectCompareWnd::BuildDateAxis() {
  m_axisKeys.clear();
  m_axisDates.clear();
  CEffectPaneWnd* pPane = GetPane();
  CEffectModeData* pData = pPane ? pPane->GetSettings() : nullptr;
  if (!pData) return 0;
  m_nAxisFreqType = pData->m_nFreqType;
  int nEndKey = INT_MAX;
  // Only the end key is used. The start is passed along because GetRangeKeys checks both dates,
  // and the end stands in for a missing start.
  if (m_nTo && !GetRangeKeys(m_nFrom > 0 ? m_nFrom : m_nTo, m_nTo, m_nAxisFreqType, nullptr, &nEndKey)) return -1;
  // From the earliest date shown, not the range's own start.
  int nEarliest = INT_MAX;
  for (const Series& s : m_series)
    if (!s.points.empty()) nEarliest = std::min(nEarliest, s.points.front().nDate);
  if (nEarliest == INT_MAX) return 0;
  const int nLowKey = GetPeriodKey(nEarliest, m_nAxisFreqType);
  // An ordered map merges the dates of all series and hands the keys out in ascending order, as
  // ValuesOnAxis and the binary searches require.
  std::map<int, int> keys;  // key -> its earliest date
  for (const Series& s : m_series)
    for (const Point& p : s.points) {
      const int k = GetPeriodKey(p.nDate, m_nAxisFreqType);
      if (k < nLowKey) continue;
      // Leaves only this series' loop; its points are in date order, so all later ones lie past
      // the end too.
      if (k > nEndKey) break;
      const auto it = keys.find(k);
      if (it == keys.end() || p.nDate < it->second) keys[k] = p.nDate;
    }
  for (const auto& kv : keys) {
    m_axisKeys.push_back(kv.first);
    m_axisDates.push_back(kv.second);
  }
  return static_cast<int>(m_axisKeys.size());
}

void CEffectCompareWnd::FormatPercentLabel(CString* pOut, double v, BOOL bOneDecimal) {
  if (!pOut) return;
  CString s;
  // %f rounds to six decimals, which removes binary noise, and the rest is cut, not rounded: 2.5
  // gives 2.5% with one decimal and 2% without.
  s.Format("%f", v);
  const int nPoint = s.Find('.');
  if (nPoint >= 0) s = s.Left(bOneDecimal ? nPoint + 2 : nPoint);
  *pOut = s + "%";
}

// Adds a label where the month changes (bMonths, as month and day) or where the year changes (as
// year and month). The labels go into m_timeLabels, so a second pass sees the boxes of the first.
// The string resource must take two integers.
void CEffectCompareWnd::AddTimeLabels(CDC* pDC, const CRect& plot, int bMonths, const std::vector<int>& dates) {
  CString format;
  format.LoadString(41204);
  if (format.IsEmpty()) format = "%d/%02d";
  const int nPad = pDC->GetTextExtent("99").cx;
  const int n = static_cast<int>(dates.size());
  // The first day always differs from the "last placed" one.
  int nLastPlaced = 0;
  for (int i = 0; i < n; i++) {
    const int y = dates[static_cast<size_t>(i)] / 10000, m = dates[static_cast<size_t>(i)] / 100 % 100,
              d = dates[static_cast<size_t>(i)] % 100;
    if ((bMonths ? m : y) == nLastPlaced) continue;
    CString text;
    if (bMonths)
      text.Format(format, m, d);
    else
      text.Format(format, y, m);
    const int x = SlotCenterX(plot, i, 0, n - 1);
    const CRect box(x, plot.top, x + pDC->GetTextExtent(text).cx + nPad, plot.bottom);
    // A label that would run past the plot's right edge is skipped without being counted as
    // placed.
    if (box.right > plot.right) continue;
    // Counted as placed even if the overlap test below rejects it, so a crowded month is not tried
    // again at each of its days.
    nLastPlaced = bMonths ? m : y;
    const bool bClear = std::none_of(m_timeLabels.begin(), m_timeLabels.end(), [&](const TimeLabel& l) {
      CRect both;
      return both.IntersectRect(&l.box, &box) != 0;
    });
    if (bClear) m_timeLabels.push_back({x, text, box});
  }
}

void CEffectCompareWnd::DrawTimeLabels(CDC* pDC, const CRect& plot, CEffectModeData* pData,
                                       const std::vector<int>& dates) {
  m_timeLabels.clear();
  const int nFreq = pData ? pData->m_nFreqType : 0;
  // Years go first and so win the space; for types 0 and 3 the months then fill the gaps that are
  // left.
  for (int bMonths = 0; bMonths < ((nFreq == 0 || nFreq == 3) ? 2 : 1); bMonths++)
    AddTimeLabels(pDC, plot, bMonths, dates);
  const COLORREF dots = SchemeColor(this, 73, RGB(64, 64, 64)), back = SchemeColor(this, 20, RGB(0, 0, 0));
  pDC->SetTextColor(SchemeColor(this, 21, RGB(255, 255, 255)));
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  // Under the plot, in the time axis: a tick of half the text's height at
  // each label's x, the text centred on it below.
  const COLORREF ink = SchemeColor(this, 74, RGB(255, 255, 255));
  pDC->SetTextColor(ink);
  const int nine = pDC->GetTextExtent("9").cx;
  const int tickTop = plot.bottom + 1, tickBottom = tickTop + tm.tmHeight / 2;
  for (const TimeLabel& l : m_timeLabels) {
    if (!plot.IsRectEmpty() && (!pData || pData->m_nDrawGrid))
      DrawPatternFill(pDC, l.x, plot.top, l.x, plot.bottom, 170, dots, back);
    pDC->FillSolidRect(l.x, tickTop, 1, tickBottom - tickTop, ink);
    // Centred, but never cut at the axis' left end (a cut year reads as a month).
    const int w = pDC->GetTextExtent(l.text).cx, left = std::max<int>(m_rcTimeAxis.left, l.x - nine / 2 - w / 2);
    CRect rcText(left, tickBottom, left + w, tickBottom + tm.tmHeight);
    pDC->DrawText(l.text, &rcText, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
  }
}

void CEffectCompareWnd::DrawEmptyChart(CDC* pDC, const CRect& plot, CEffectModeData* pData) {
  m_timeLabels.clear();
  pDC->FillSolidRect(&plot, SchemeColor(this, 41, RGB(0, 0, 0)));
  const COLORREF frame = SchemeColor(this, 70, RGB(128, 128, 128));
  pDC->Draw3dRect(&plot, frame, frame);
  CEffectPaneWnd* pPane = GetPane();
  if (!pPane) return;
  const CDateRangeEdit& range = pPane->GetRangeBar().GetEdit();
  // Years before 1971 are treated as not set: the frame stays without dates, and the loop below
  // cannot run through centuries of days.
  if (range.m_nStartYear < 1971 || range.m_nEndYear < 1971) return;
  // One slot per day of the range bar's range, its last day aside.
  std::vector<int> days;
  for (int y = range.m_nStartYear, m = range.m_nStartMonth, d = range.m_nStartDay;
       y * 10000 + m * 100 + d < range.m_nEndYear * 10000 + range.m_nEndMonth * 100 + range.m_nEndDay;
       NextDay(y, m, d))
    days.push_back(y * 10000 + m * 100 + d);
  if (days.empty()) return;
  DrawTimeLabels(pDC, plot, pData, days);
  const COLORREF dots = SchemeColor(this, 73, RGB(64, 64, 64)), back = SchemeColor(this, 20, RGB(0, 0, 0));
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  // The level lines are drawn with or without the grid switch.
  const int nRows = tm.tmHeight > 0 ? std::min(12, plot.Height() / tm.tmHeight) : 0;
  if (nRows > 1 && plot.Width() > 0)
    for (int k = 1; k < nRows; k++) {
      // A plot 204 high with 12 rows puts the lines (204 - 4) / 12 = 16 pixels apart, counted from
      // the top; the remainder stays at the bottom.
      const int y = plot.top + k * ((plot.Height() - 4) / nRows);
      DrawPatternFill(pDC, plot.left, y, plot.right, y, 170, dots, back);
    }
}

// The colour follows the symbol's place in the settings' list and not its place in m_series, so it
// does not change when another symbol is missing. An unlisted symbol goes by its index: n = 1
// gives 372, and adding kOthers before subtracting 1 keeps n = 0 from wrapping below zero.
int CEffectCompareWnd::SeriesColorNumber(size_t n) {
  static constexpr int kMainColor = 371, kFirstOtherColor = 372;
  CEffectPaneWnd* pPane = GetPane();
  CEffectModeData* pData = pPane ? pPane->GetSettings() : nullptr;
  if (n >= m_series.size() || !pData || m_series[n].pKey == pPane->GetMainKey()) return kMainColor;
  CString id;
  if (m_series[n].pKey) m_series[n].pKey->GetID(id);
  for (int j = 0; j < CEffectModeData::kOthers; j++)
    if (!id.IsEmpty() && id.CompareNoCase(pData->GetOther(j)) == 0) return kFirstOtherColor + j;
  // Not (or no longer) listed: by its place after the main symbol.
  return kFirstOtherColor + static_cast<int>((n + CEffectModeData::kOthers - 1) % CEffectModeData::kOthers);
}

COLORREF CEffectCompareWnd::SeriesColor(size_t n) { return SchemeColor(this, SeriesColorNumber(n), RGB(200, 200, 200)); }

LRESULT CEffectCompareWnd::OnColorChanged(WPARAM, LPARAM) {
  Invalidate(FALSE);
  return 0;
}

// Draws into a bitmap and copies it in one step, which avoids flicker. If the bitmap or its DC
// cannot be made, it draws straight to the window.
void PaintThroughMemoryDC(CWnd* pWnd, const std::function<void(CDC*, const CRect&)>& draw) {
  CPaintDC dc(pWnd);
  CRect rc;
  pWnd->GetClientRect(&rc);
  CDC mem;
  CBitmap bmp;
  if (rc.IsRectEmpty() || !mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    draw(&dc, rc);
    return;
  }
  CBitmap* pOld = mem.SelectObject(&bmp);
  draw(&mem, rc);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap has to be deselected before its destructor runs, because GDI does not delete a
  // bitmap that is still selected into a DC.
  mem.SelectObject(pOld);
}

void CEffectCompareWnd::OnPaint() {
  PaintThroughMemoryDC(this, [this](CDC* pDC, const CRect& rc) { Draw(pDC, rc); });
}

// Shares Draw with the normal paint, so it also renews the stored layout, axis and scale.
void CEffectCompareWnd::DrawTo(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  Draw(pDC, rc);
}

void CEffectCompareWnd::Draw(CDC* pDC, const CRect& rc) {
  CEffectPaneWnd* pPane = GetPane();
  CEffectModeData* pData = pPane ? pPane->GetSettings() : nullptr;
  pDC->FillSolidRect(&rc, SchemeColor(this, 20, RGB(0, 0, 0)));
  CFont* pOldFont = nullptr;
  if (CFontRef* pRef = pData ? pData->GetFont(1) : nullptr)
    if (CFont* pFont = pRef->GetFont()) pOldFont = pDC->SelectObject(pFont);
  // The title rows, measured first: the plot starts two pixels below them.
  const int nTop = DrawTitleRows(pDC, rc, TRUE) + 1;
  // This first layout uses the axis width of the last paint. It is enough to choose the scale,
  // which depends on the plot's height only; the second layout below then uses the width of the
  // new labels.
  ApplyLayout(pDC, rc, nTop);
  CRect plot = m_rcPlot;
  const COLORREF text = SchemeColor(this, 21, RGB(255, 255, 255));
  pDC->SetBkMode(TRANSPARENT);

  // The time axis, one slot per period key.
  if (BuildDateAxis() <= 0 || !HasCompareData()) {
    DrawEmptyChart(pDC, plot, pData);
    DrawTitleRows(pDC, rc, FALSE);
    // With an empty axis GetAreaInfo returns FALSE, so the tools get no positions from a chart
    // without curves.
    m_axisKeys.clear();
    m_axisDates.clear();
    if (pOldFont) pDC->SelectObject(pOldFont);
    if (CToolMgr* pMgr = GetToolMgr()) pMgr->DrawActiveTool(this, pDC, 0);
    return;
  }
  m_timeLabels.clear();
  const int nLast = static_cast<int>(m_axisDates.size()) - 1;
  double top = 0, bottom = 0;
  GetDataRange(&top, &bottom);
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  int decimals = 0;
  CStockKey* pMain = pPane ? pPane->GetMainKey() : nullptr;
  const double spread = pMain ? pMain->FindSpread(1, &decimals) : 1;
  CalcValueScale(spread, plot, tm.tmHeight, top, bottom, &m_valueLabels, nullptr);
  // Kept for ScreenToChart, ChartToScreen and MovePoint, which have to use the scale on display.
  m_dTop = top;
  m_dBottom = bottom;
  // The value axis takes the widest label's width, the plot the rest; its
  // rows stay, so the labels' places hold.
  int widest = 0;
  for (const ValueLabel& l : m_valueLabels) widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(l.text).cx));
  m_nValueAxisWidth = widest;
  ApplyLayout(pDC, rc, nTop);
  plot = m_rcPlot;
  auto yOf = [&](double v) { return ValueToY(v, plot, top, bottom); };

  // The plot's ground and frame, the dates under it, the value labels at
  // the right; with the grid switch dotted lines across the plot at each.
  CRect ground = plot;
  ground.InflateRect(1, 1);
  pDC->FillSolidRect(&ground, SchemeColor(this, 41, RGB(0, 0, 0)));
  const COLORREF frame = SchemeColor(this, 70, RGB(128, 128, 128));
  pDC->Draw3dRect(&ground, frame, frame);
  CPen framePen(PS_SOLID, 1, frame);
  CPen* pOldPen = pDC->SelectObject(&framePen);
  DrawTimeLabels(pDC, plot, pData, m_axisDates);
  pDC->SetTextColor(text);
  const COLORREF dots = SchemeColor(this, 73, RGB(64, 64, 64)), back = SchemeColor(this, 20, RGB(0, 0, 0));
  for (const ValueLabel& l : m_valueLabels) {
    // A label whose upper half would reach above the value axis is dropped together with its grid
    // line.
    if (l.y - tm.tmHeight / 2 < m_rcValueAxis.top) continue;
    if ((!pData || pData->m_nDrawGrid) && l.y > plot.top && l.y < plot.bottom)
      DrawPatternFill(pDC, plot.left, l.y, plot.right, l.y, 170, dots, back);
    CRect rcLabel(m_rcValueAxis.left, l.y - tm.tmHeight / 2, m_rcValueAxis.right, l.y + tm.tmHeight / 2 + 1);
    pDC->DrawText(l.text, &rcLabel, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }

  // One line per series, the main symbol's last so it lies on top; a date
  // without a value is bridged. The legend above them.
  const int nWidth = pData && pData->m_nLineWidth > 0 && pData->m_nLineWidth <= 5 ? pData->m_nLineWidth : 1;
  for (size_t k = 0; k < m_series.size(); k++) {
    // Rotates the order so that entry 0 is drawn last: three series are drawn as 1, 2, 0. Entry 0
    // also gets a pen one pixel wider.
    const size_t n = (k + 1) % m_series.size();
    const COLORREF color = SeriesColor(n);
    CPen pen(PS_SOLID, n == 0 ? nWidth + 1 : nWidth, color);
    pDC->SelectObject(&pen);
    const std::vector<double> values = ValuesOnAxis(m_series[n].points, m_axisKeys, m_nAxisFreqType);
    bool bStarted = false;
    for (size_t i = 0; i < values.size(); i++) {
      if (values[i] == kNoValue) continue;
      const CPoint pt(SlotCenterX(plot, static_cast<int>(i), 0, nLast), yOf(values[i]));
      if (!bStarted)
        pDC->MoveTo(pt);
      else
        pDC->LineTo(pt);
      bStarted = true;
    }
    // Puts the frame pen back so that the loop's pen is no longer selected when it is destroyed at
    // the end of this pass.
    pDC->SelectObject(&framePen);
  }
  DrawTitleRows(pDC, rc, FALSE);
  pDC->SelectObject(pOldPen);
  if (pOldFont) pDC->SelectObject(pOldFont);
  // The active tool draws after the curves and titles, so its marks lie on top, as on the empty
  // chart above.
  if (CToolMgr* pMgr = GetToolMgr()) pMgr->DrawActiveTool(this, pDC, 0);
}

namespace {
// The only tool this window passes mouse moves and clicks to; with any other active, the default
// handling applies.
constexpr int kInspectorTool = 13;
}  // namespace

void CEffectCompareWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // The title rows' alert icons explain themselves under the pointer until it leaves.
  if (!m_bTrackingLeave) {
    // Windows reports the leaving once per request, so tracking is asked for again on the first
    // move after OnMouseLeave has cleared the flag.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 1};
    m_bTrackingLeave = ::TrackMouseEvent(&tme) != FALSE;
  }
  if (ILumoSymbolAlertMgr* pAlerts = GetILumoSymbolAlertMgr()) pAlerts->OnAlertIconMouse(0, m_hWnd, point, 0);
  CToolMgr* pMgr = GetToolMgr();
  if (pMgr && pMgr->GetActiveToolID() == kInspectorTool && RouteMouseToTool(WM_MOUSEMOVE, nFlags, point.x, point.y))
    return;
  CWnd::OnMouseMove(nFlags, point);
}

BOOL CEffectCompareWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // While the link-panes dialog runs the page's link cursor shows here too.
  HCURSOR hCursor = nullptr;
  CEffectPaneWnd* pPane = GetPane();
  CPageViewWnd* pView = pPane ? pPane->GetPageView() : nullptr;
  if (pView && pView->GetModeCursor(&hCursor) && hCursor) return ::SetCursor(hCursor), TRUE;
  return CToolPaneBase::OnSetCursor(pWnd, nHitTest, message);
}

void CEffectCompareWnd::OnMouseLeave() {
  m_bTrackingLeave = false;
  if (ILumoSymbolAlertMgr* pAlerts = GetILumoSymbolAlertMgr()) pAlerts->OnAlertIconMouseLeave(m_hWnd);
}

void CEffectCompareWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CToolMgr* pMgr = GetToolMgr();
  // A click on an alert icon keeps its alerts shown.
  ILumoSymbolAlertMgr* pAlerts = GetILumoSymbolAlertMgr();
  if (pMgr && pAlerts) {
    // Tests the icon rectangles from the last paint, the main symbol's first. A hit does not end
    // the handling: the click still reaches the tool or the base class.
    bool bHit = CRect(m_mainAlert.rcIcon).PtInRect(point) != FALSE;
    for (size_t i = 0; i < m_alertItems.size() && !bHit; i++) bHit = CRect(m_alertItems[i].rcIcon).PtInRect(point) != FALSE;
    if (bHit) pAlerts->OnAlertIconMouse(1, m_hWnd, point, 0);
  }
  if (pMgr && pMgr->GetActiveToolID() == kInspectorTool && RouteMouseToTool(WM_LBUTTONDOWN, nFlags, point.x, point.y))
    return;
  CWnd::OnLButtonDown(nFlags, point);
}

BOOL CEffectCompareWnd::GetToolRect(RECT* pOut) {
  if (m_rcPlot.IsRectEmpty()) return FALSE;
  if (pOut) *pOut = m_rcPlot;
  return TRUE;
}

// The chart has a single area, number 0. The other tool callbacks call this first as their test
// for a plot and an axis; a null pInfo asks only that question. Without series the frequency is
// given as 8.
BOOL CEffectCompareWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (nArea != 0 || m_rcPlot.IsRectEmpty() || m_axisDates.empty()) return FALSE;
  if (pInfo) {
    pInfo->rcArea = pInfo->rcData = m_rcPlot;
    pInfo->nValid = 1;
    pInfo->nFreq = m_series.empty() ? 8 : m_series[0].nFreq;
  }
  return TRUE;
}

// Returns 0 for a hit and -1 for none; with bNearest any point counts, as there is only one area.
int CEffectCompareWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  if (!pt || !GetAreaInfo(0, pInfo)) return -1;
  return bNearest || m_rcPlot.PtInRect(*pt) ? 0 : -1;
}

BOOL CEffectCompareWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  if (!pt || !pOut || !GetAreaInfo(nArea, nullptr)) return FALSE;
  const int n = static_cast<int>(m_axisDates.size());
  const int w = std::max(1, m_rcPlot.Width());
  // The inverse of SlotCenterX: with four dates over 100 pixels, x = 37 gives floor(1.48) = 1.
  // Points left or right of the plot take the first or last date.
  const int i = std::clamp(static_cast<int>(std::floor(double(pt->x - m_rcPlot.left) * n / w)), 0, n - 1);
  *pOut = CChartPoint();
  pOut->nXIndex = i;
  pOut->nDate = m_axisDates[static_cast<size_t>(i)];
  pOut->dValue = YToValue(m_rcPlot, pt->y, m_dTop, m_dBottom);
  return TRUE;
}

// Finds the slot through the date's period and ignores nXIndex, so a point stays correct after the
// axis has been rebuilt. Returns FALSE when that period is not on the axis. The value is not
// clamped, so y may lie outside the plot.
BOOL CEffectCompareWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  if (!pt || !pOut || !GetAreaInfo(nArea, nullptr)) return FALSE;
  const int nKey = GetPeriodKey(pt->nDate, m_nAxisFreqType);
  const auto it = std::lower_bound(m_axisKeys.begin(), m_axisKeys.end(), nKey);
  if (it == m_axisKeys.end() || *it != nKey) return FALSE;
  const int n = static_cast<int>(m_axisKeys.size()), i = static_cast<int>(it - m_axisKeys.begin());
  pOut->x = SlotCenterX(m_rcPlot, i, 0, n - 1);
  pOut->y = ValueToY(pt->dValue, m_rcPlot, m_dTop, m_dBottom);
  return TRUE;
}

// Moves a date onto the axis: any day of a shown period takes that period's stored date and index.
// The value passes through unchanged, and the unnamed parameters are ignored.
BOOL CEffectCompareWnd::ResolvePoint(int nArea, int, int nDate, int, double dValue, CChartPoint* pOut, BOOL* pbShown) {
  if (pbShown) *pbShown = FALSE;
  if (!pOut || !GetAreaInfo(nArea, nullptr)) return FALSE;
  const int nKey = GetPeriodKey(nDate, m_nAxisFreqType);
  const auto it = std::lower_bound(m_axisKeys.begin(), m_axisKeys.end(), nKey);
  if (it == m_axisKeys.end() || *it != nKey) return FALSE;
  const size_t i = static_cast<size_t>(it - m_axisKeys.begin());
  *pOut = CChartPoint();
  pOut->nXIndex = static_cast<int>(i);
  pOut->nDate = m_axisDates[i];
  pOut->dValue = dValue;
  if (pbShown) *pbShown = TRUE;
  return TRUE;
}

// Fills the date row first and then one row per series, at most kMaxInspectRows in all, so pRows
// needs room for that many. Returns the number of rows filled.
int CEffectCompareWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  if (!pt || !pRows || !GetAreaInfo(nArea, nullptr) || pt->nDate == 0) return 0;
  int n = 0;
  CString label, value;
  label.LoadString(40104);
  value.Format("%04d/%02d/%02d", pt->nDate / 10000, pt->nDate / 100 % 100, pt->nDate % 100);
  pRows[n].strLabel = label;
  pRows[n].strValue = value;
  pRows[n++].clr = SchemeColor(this, 21, RGB(255, 255, 255));
  for (size_t k = 0; k < m_series.size() && n < int(kMaxInspectRows); k++) {
    const Series& s = m_series[k];
    CString name;
    if (!s.pKey->GetName(name) || name.IsEmpty()) s.pKey->GetID(name);
    // As the curve shows it: a date without a bar carries the last close.
    const std::vector<double> values = ValuesOnAxis(s.points, m_axisKeys, m_nAxisFreqType);
    const auto at = std::lower_bound(m_axisKeys.begin(), m_axisKeys.end(), GetPeriodKey(pt->nDate, m_nAxisFreqType)) -
                    m_axisKeys.begin();
    // Past a series' last bar there is no entry in values, so such a date shows dashes just like
    // one before its first bar.
    if (at >= static_cast<std::ptrdiff_t>(values.size()) || values[static_cast<size_t>(at)] == kNoValue)
      value = "--";
    else
      value.Format("%+.2f%%", values[static_cast<size_t>(at)]);
    pRows[n].strLabel = name;
    pRows[n].strValue = value;
    pRows[n++].clr = SeriesColor(k);
  }
  return n;
}

// Searches from the newest point back and finds only a bar in that very period; unlike
// ValuesOnAxis it carries nothing over. Without a match pOut is left alone.
BOOL CEffectCompareWnd::ChangeOnKey(const Series& s, int nKey, int nFreqType, double* pOut) {
  // The period's last bar (days of a week shown by weeks).
  for (auto it = s.points.rbegin(); it != s.points.rend(); ++it)
    if (GetPeriodKey(it->nDate, nFreqType) == nKey) {
      if (pOut) *pOut = it->dChange;
      return TRUE;
    }
  return FALSE;
}

// 20240315 reads 2024/03/15 by days, 2024/03 by months and 2024/03 Wk:11 by weeks, the week being
// the last two digits of the period key.
CString CEffectCompareWnd::PointDateText(int nDate, int nFreqType) {
  CString text;
  const int y = nDate / 10000, m = nDate / 100 % 100, d = nDate % 100;
  if (nFreqType == 1 || nFreqType == 4)
    text.Format("%02d/%02d Wk:%2d", y, m, GetPeriodKey(nDate, nFreqType) % 100);
  else if (nFreqType == 2 || nFreqType == 5)
    text.Format("%02d/%02d", y, m);
  else
    text.Format("%02d/%02d/%02d", y, m, d);
  return text;
}

// Returns without touching pOut when the area, the point, the main symbol or the series are
// missing.
void CEffectCompareWnd::GetStatusText(int nArea, CChartPoint* pt, CString* pOut) {
  CEffectPaneWnd* pPane = GetPane();
  CStockKey* pMain = pPane ? pPane->GetMainKey() : nullptr;
  if (nArea != 0 || !pt || !pOut || !pMain || m_series.empty()) return;
  CString id, name;
  pMain->GetID(id);
  FormatNameWithSymbol(name, id, CString(), FALSE);
  if (name.IsEmpty()) name = id;
  // The main series' bar of the point's period.
  const int key = GetPeriodKey(pt->nDate, m_nAxisFreqType);
  const Point* bar = nullptr;
  for (const Series& s : m_series)
    if (s.pKey == pMain)
      for (const Point& p : s.points)
        if (GetPeriodKey(p.nDate, m_nAxisFreqType) == key) bar = &p;
  // The stored integer prices are shown at a hundredth of their value, 12350 as 123.5; without a
  // bar, or with a price not above 0, the result is 0.
  auto price = [&](int v) { return bar && v > 0 ? v * 0.01 : 0.0; };
  CString format;
  format.LoadString(43766);
  // The string resource has to match these arguments in type and order: two strings, then five
  // doubles for open, high, low, close and the point's value.
  pOut->Format(format, LPCSTR(name), LPCSTR(PointDateText(pt->nDate, m_nAxisFreqType)), price(bar ? bar->nOpen : 0),
               price(bar ? bar->nHigh : 0), price(bar ? bar->nLow : 0), price(bar ? bar->nClose : 0), pt->dValue);
}

// Shows the value and date tags at a point. Both are hidden together when bShow is off, when a tag
// window is missing or when the date is not on the axis.
void CEffectCompareWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  CChartPoint at = pt;
  POINT p{};
  if (!bShow || nArea != 0 || !m_wndValueTag.m_hWnd || !m_wndDateTag.m_hWnd || !ChartToScreen(0, &at, &p)) {
    for (CToolYValueWnd* tag : {&m_wndValueTag, &m_wndDateTag})
      if (tag->m_hWnd && tag->IsWindowVisible()) tag->ShowWindow(SW_HIDE);
    return;
  }
  CEffectPaneWnd* pPane = GetPane();
  CEffectModeData* pData = pPane ? pPane->GetSettings() : nullptr;
  CFontRef* pRef = pData ? pData->GetFont(1) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  CString value, date;
  value.Format("%.1f", pt.dValue);
  date.Format("%04d/%02d/%02d", pt.nDate / 10000, pt.nDate / 100 % 100, pt.nDate % 100);
  int nine = 8;
  {
    CClientDC dc(this);
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    nine = dc.GetTextExtent("9").cx;
    if (pOld) dc.SelectObject(pOld);
  }
  // The chart's background colour on a box of its text colour.
  const COLORREF text = SchemeColor(this, 20, RGB(0, 0, 0)), box = SchemeColor(this, 21, RGB(255, 255, 255));
  m_wndValueTag.SetLabelText(value);
  m_wndValueTag.SetColors(text, box);
  const CRect v = m_wndValueTag.CalcTextRect(pFont);
  // The value tag stands right of the plot by the width of one digit and is centred on the point's
  // y; the date tag is centred on its x, with its foot on the plot's lower edge.
  const CRect wasValue = m_wndValueTag.PlaceAt(CPoint(m_rcPlot.right + nine, p.y - v.Height() / 2), pFont);
  m_wndDateTag.SetLabelText(date);
  m_wndDateTag.SetColors(text, box);
  const CRect d = m_wndDateTag.CalcTextRect(pFont);
  const CRect wasDate = m_wndDateTag.PlaceAt(CPoint(p.x - d.Width() / 2, m_rcPlot.bottom - d.Height()), pFont);
  for (const CRect& was : {wasValue, wasDate})
    if (!was.IsRectEmpty()) InvalidateRect(&was, FALSE);
}

// Moves nDx dates, stopping at either end of the axis, and nDy value steps. It always reports area
// 0.
BOOL CEffectCompareWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int nDx, int nDy, int* pNewArea,
                                  BYTE* pMovedDown, BYTE* pMovedUp) {
  if (pNewArea) *pNewArea = 0;
  if (pMovedDown) *pMovedDown = 0;
  if (pMovedUp) *pMovedUp = 0;
  if (nArea != 0 || !pFrom || !pTo || m_axisKeys.empty()) return FALSE;
  const int last = static_cast<int>(m_axisKeys.size()) - 1;
  const int i = std::clamp(pFrom->nXIndex + nDx, 0, last);
  *pTo = *pFrom;
  pTo->nXIndex = i;
  pTo->nDate = m_axisDates[static_cast<size_t>(i)];
  // A sideways move takes the value of the first series with a bar of its own in the new period;
  // if none has one, the old value stays.
  if (nDx != 0)
    for (const Series& s : m_series)
      if (ChangeOnKey(s, m_axisKeys[static_cast<size_t>(i)], m_nAxisFreqType, &pTo->dValue)) break;
  if (nDy != 0) {
    const double span = m_dTop - m_dBottom;
    // One step is two percent of the visible span, 0.36 on a scale from -7 to 11. A positive nDy
    // lowers the value, as screen y grows downwards.
    pTo->dValue -= nDy * 0.02 * span;
    if (pTo->dValue > m_dTop) pTo->dValue = m_dTop;
    // Stops slightly above the lower end, by 0.2 percent of the span, while the upper limit is met
    // exactly.
    if (pTo->dValue < m_dBottom) pTo->dValue = m_dBottom + 0.002 * span;
  }
  return TRUE;
}

// ---- the title rows

void CEffectCompareWnd::FitTextToWidth(CDC* pDC, const CRect& rc, CString* pText) {
  if (!pDC || !pText || pText->IsEmpty()) return;
  const int width = rc.Width();
  if (pDC->GetTextExtent(*pText).cx <= width) return;
  const int first = pDC->GetTextExtent(pText->Left(1)).cx, point = std::max(1, int(pDC->GetTextExtent(".").cx));
  if (first > width) {
    pText->Empty();
    return;
  }
  // Up to three dots are used, fewer when the first character leaves no room for them; that
  // character is always kept.
  const int points = std::min(3, (width - first) / point);
  int used = 0, keep = 0;
  for (int i = 0; i < pText->GetLength(); i++) {
    // Each character except the point is taken to be as wide as the first one, which suits digits.
    // With digits 8 wide, points 4 and a width of 40, three dots leave 28, so 1234.5 becomes 123
    // and three dots.
    const int w = (*pText)[i] == '.' ? point : first;
    if (used + w > width - points * point) break;
    used += w;
    keep = i + 1;
  }
  *pText = pText->Left(std::max(keep, 1)) + CString('.', points);
}

// Returns the live price, or the latest daily close when that is missing or the exchange is 52 or
// 53, and 0 when neither exists. The bars read are freed here.
int CEffectCompareWnd::GetLastPrice(CStockKey* pKey) {
  if (!pKey) return 0;
  const int price = pKey->GetField(48), exchange = pKey->GetField(5);
  if (price != 0 && price != 0x7FFFFFFF && price != kStockNoValue && exchange != 52 && exchange != 53) return price;
  ZephHistData* pBars = nullptr;
  const int n = pKey->GetNewHistData(8, -1, 0, 2, 0, &pBars);
  const int close = n > 0 && pBars ? pBars[n - 1].close : 0;
  delete[] pBars;
  return close;
}

// Scales the integer price by the symbol's decimals and drops those its tick never uses. With two
// decimals and a tick of 50, one zero is divided off, so 12350 reads 123.5; with a tick of 5 it
// reads 123.50.
CString CEffectCompareWnd::PriceText(CStockKey* pKey, int nPrice) {
  if (nPrice == kStockNoValue) return "--";
  const int nDecimals = pKey ? pKey->GetDecimalPt() : 0;
  int nPrec = nDecimals;
  // As many decimals as the price's tick needs.
  if (pKey)
    for (int nSpread = pKey->FindSpread(nPrice); nPrec > 0 && nSpread > 0 && nSpread % 10 == 0; nSpread /= 10) nPrec--;
  double base = 1;
  for (int i = 0; i < nDecimals; i++) base *= 10;
  CString t;
  t.Format("%.*f", nPrec, nPrice / base);
  if (pKey && pKey->GetExchID() == 12) TrimTrailingDecimalZeros(t);
  return t;
}

// A price of 10500 on a first close of 10000 reads (+5.00%). The plus sign is added for gains
// only, since %.2f writes a minus by itself.
CString CEffectCompareWnd::ChangeText(int nPrice, int nFirstClose) {
  if (nPrice == kStockNoValue || nPrice < 1 || nFirstClose == 0 || nFirstClose == kStockNoValue) return "--";
  const double change = (double(nPrice) - nFirstClose) / nFirstClose * 100;
  CString s;
  s.Format(change > 0 ? "(+%.2f%%)" : "(%.2f%%)", change);
  return s;
}

// Lays out the title items and returns the bottom of the last row. With bMeasure it follows the
// same path without painting text, so both passes wrap alike and the plot starts below the real
// rows; a width changed in one pass has to change in the other. The tags' rectangles are set in
// both passes.
int CEffectCompareWnd::DrawTitleRows(CDC* pDC, const CRect& rcClient, BOOL bMeasure) {
  CEffectPaneWnd* pPane = GetPane();
  CEffectModeData* pData = pPane ? pPane->GetSettings() : nullptr;
  CFontRef* pTextRef = pData ? pData->GetFont(0) : nullptr;
  CFontRef* pDigitRef = pData ? pData->GetFont(1) : nullptr;
  CFont* pText = pTextRef ? pTextRef->GetFont() : nullptr;
  CFont* pDigit = pDigitRef ? pDigitRef->GetFont() : nullptr;
  // One font stands in for the other, as in the pane's header; without
  // either the DC's own.
  if (!pText) pText = pDigit;
  if (!pDigit) pDigit = pText;
  if (!pDC || !pData) return rcClient.top;
  // Fonts, colours and the background mode change many times below; RestoreDC resets them all at
  // the end.
  const int saved = pDC->SaveDC();
  auto use = [pDC](CFont* pFont) {
    if (pFont) pDC->SelectObject(pFont);
  };
  CString sample;
  sample.LoadString(60066);
  if (sample.IsEmpty()) sample = "9";
  use(pDigit);
  const int g = pDC->GetTextExtent("9").cx, h = g / 2;
  const int digitHeight = pDC->GetTextExtent(sample).cy;
  use(pText);
  const int H = std::max(digitHeight, int(pDC->GetTextExtent(sample).cy));
  // The tag's side and the alert icon's.
  const bool hasText = pTextRef && pTextRef->GetFont();
  const int T = pDC->GetTextExtent(CString("國")).cy;
  const bool mode2 = IsMainFrameDisplayMode2(this) != FALSE;
  const int a = mode2 ? 0 : hasText ? T - 1 : 16;
  const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
  CWnd* pBar = fnBar && m_hWnd ? fnBar(this) : nullptr;
  const bool icons = GetILumoSymbolAlertMgr() && pBar && pBar->GetSafeHwnd() && !mode2;
  // The list of icons is rebuilt only while painting; a measuring pass must leave it as it was for
  // RemoveAlertIcons.
  if (!bMeasure) m_passItems.clear();
  pDC->SetBkMode(TRANSPARENT);
  const BOOL bHidePrice = pData->m_nHidePrice;
  CRect row(rcClient.left, rcClient.top, rcClient.right, rcClient.top + H);
  int left = row.left;
  auto put = [&](const CString& text, CFont* pFont, int x, int nRight, COLORREF clr) {
    if (bMeasure) return;
    use(pFont);
    pDC->SetTextColor(clr);
    CRect rc(x, row.top, nRight, row.bottom);
    pDC->DrawText(text, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  };
  auto widthOf = [&](const CString& text, CFont* pFont) {
    use(pFont);
    return int(pDC->GetTextExtent(text).cx);
  };
  // The symbol's alert icon after its name: the main symbol's kept apart,
  // a comparison symbol's box (nWidth wide) into this pass's list.
  auto icon = [&](const CString& id, int nSlot, int nWidth) {
    if (nSlot < 0) {
      if (!bMeasure) UpdateMainAlertIcon(pDC, row, &left, icons ? id : CString(), g, a);
      else if (icons && left + a <= row.right) left += g / 2 + a;
      return;
    }
    if (!icons || left + nWidth > row.right) return;
    if (!bMeasure) {
      SymbolAlertIconItem it;
      it.strSymbolID = id;
      it.rcIcon = CRect(left, row.top, left + nWidth, row.bottom);
      m_passItems.push_back(it);
    }
    left += nWidth + 1;
  };
  // One item; nSlot -1 the main symbol's (it never starts a row of its own),
  // else its place in the comparison list.
  auto item = [&](const Series& s, COLORREF clr, int nSlot) {
    const BOOL bMain = nSlot < 0;
    CString name, id;
    s.pKey->GetID(id);
    if (!s.pKey->GetName(name) || name.IsEmpty()) name = id;
    const int price = GetLastPrice(s.pKey);
    const CString P = s.points.empty() ? CString("--") : PriceText(s.pKey, price);
    CString C = s.points.empty() ? CString("--") : ChangeText(price, s.nFirstClose);
    const int wn = widthOf(name, pText), wp = widthOf(P, pDigit), wc = widthOf(C, pDigit);
    // The width for showing everything: a name of 60, a price of 40 and a change of 50 with g = 8
    // and h = 4 need 162. An item that does not fit moves to a new row, unless it already stands
    // at the start of one.
    const int whole = bHidePrice ? wn + g : wn + h + wp + wc + g;
    if (!bMain && row.right - left < whole && left > row.left) {
      row.OffsetRect(0, row.Height() + 2);
      left = row.left;
    }
    CRect& tag = bMain ? m_rcMainTag : m_rcCompareTags[nSlot];
    tag.SetRectEmpty();
    if (HasStatusTag(s.pKey)) {
      const int top = row.top + (row.Height() - (T + 1)) / 2;
      tag.SetRect(left + 2, top, left + 3 + T, top + T + 1);
      if (!bMeasure) DrawStatusTag(pDC, pData, tag, s.pKey);
      left += T + 6;
    }
    // Without prices (or with them only while the change is still unknown) a name and its icon.
    const int iconWidth = bMain ? 0 : a;
    if (bHidePrice) {
      put(name, pText, left, row.right, clr);
      left += wn + g + 1;
      icon(id, nSlot, iconWidth);
      return;
    }
    const int R = row.right - left;
    // The less room there is, the less is shown. With the widths above, 162 shows everything, 108
    // still shows name and price, 65 the name and a shortened price, and anything less only the
    // name.
    if (R >= (bMain ? wn + wp + wc + g + h : whole)) {
      put(name, pText, left, row.right, clr);
      left += wn + h + 1;
      icon(id, nSlot, iconWidth);
      put(P, pDigit, left, row.right, clr);
      left += wp + h + 1;
      put(C, pDigit, left, row.right, clr);
      left += wc + h + 1;
    } else if (R >= wn + wp + g) {
      put(name, pText, left, row.right, clr);
      left += wn + h + 1;
      icon(id, nSlot, bMain ? 0 : 16);
      put(P, pDigit, left, row.right, clr);
      left += wp + h + 1;
    } else if (R >= wn + h + 1) {
      put(name, pText, left, row.right, clr);
      left += wn + h + 1;
      icon(id, nSlot, iconWidth);
      CString cut = P;
      use(pDigit);
      FitTextToWidth(pDC, CRect(left, row.top, row.right, row.bottom), &cut);
      put(cut, pDigit, left, row.right, clr);
      // Marks the row as full, so the next comparison symbol starts a new one.
      left = row.right;
    } else {
      put(name, pText, left, row.right, clr);  // clipped by the row
      // The empty id makes UpdateMainAlertIcon park the icon, as there is no room for it beside a
      // clipped name.
      if (bMain && !bMeasure) UpdateMainAlertIcon(pDC, row, &left, CString(), g, a);
    }
  };
  CStockKey* pMain = pPane->GetMainKey();
  // The main symbol goes first and so always opens the first row, wherever it stands in m_series.
  for (size_t n = 0; n < m_series.size(); n++)
    if (m_series[n].pKey == pMain) item(m_series[n], SeriesColor(n), -1);
  // The comparison symbols in the order of their list.
  for (int j = 0; j < CEffectModeData::kOthers; j++) {
    const CString& id = pData->GetOther(j);
    if (id.IsEmpty()) continue;
    for (size_t n = 0; n < m_series.size(); n++) {
      CString key;
      if (m_series[n].pKey == pMain || !m_series[n].pKey->GetID(key) || key.CompareNoCase(id) != 0) continue;
      item(m_series[n], SeriesColor(n), j);
      break;
    }
  }
  // The icons are matched only after the whole list has been laid out, because
  // SyncCompareAlertIcons removes every symbol that is not in it.
  if (!bMeasure && icons) SyncCompareAlertIcons(pDC);
  pDC->RestoreDC(saved);
  return row.bottom;
}

// Decides whether the title row reserves a place for the tag; DrawStatusTag takes caption and
// colours from the same two fields, so a new value has to be handled in both.
BOOL CEffectCompareWnd::HasStatusTag(CStockKey* pKey) {
  if (!pKey) return FALSE;
  const int n5 = pKey->GetField(5), n12 = pKey->GetField(12);
  return n5 == 10 || n5 == 11 || n5 == 12 || n5 == 50 || n5 == 51 || n5 == 55 || n12 == 49 || n12 == 50;
}

void CEffectCompareWnd::DrawStatusTag(CDC* pDC, CEffectModeData* pData, const CRect& rc, CStockKey* pKey) {
  if (!pDC || !pData || !pKey || rc.IsRectEmpty()) return;
  CColorScheme* pScheme = dynamic_cast<CColorScheme*>(GetColorScheme(this));
  CString caption;
  COLORREF text = 0, back = 0;
  const int n5 = pKey->GetField(5), n12 = pKey->GetField(12);
  if (!GetActColorPair(n5, n12, caption, text, back, pScheme) && !GetAlertColorPair(n5, caption, text, back, pScheme))
    if (caption.IsEmpty()) return;
  pDC->FillSolidRect(&rc, back);
  CBrush border(text);
  pDC->FrameRect(&rc, &border);
  // The caption in the text face, two sizes down.
  CFontRef* pRef = pData->GetFont(0);
  LOGFONT lf{};
  CFont small;
  CFont* pOld = nullptr;
  if (pRef && pRef->GetFont() && pRef->GetFont()->GetLogFont(&lf)) {
    // A negative height asks GDI for a character height in place of a cell height. A font size of
    // 12 gives -10, and 6 is the least.
    lf.lfHeight = -std::max(6, pData->GetFontSize() - 2);
    if (small.CreateFontIndirect(&lf)) pOld = pDC->SelectObject(&small);
  }
  const COLORREF oldText = pDC->SetTextColor(text);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect r = rc;
  pDC->DrawText(caption, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  // The small font is deselected before it goes out of scope, so that it can be deleted.
  if (pOld) pDC->SelectObject(pOld);
}

BOOL CEffectCompareWnd::HitTestMainTag(int x, int y, CRect* pOut) const {
  if (m_rcMainTag.IsRectEmpty() || !m_rcMainTag.PtInRect(CPoint(x, y))) return FALSE;
  if (pOut) *pOut = m_rcMainTag;
  return TRUE;
}

// The index returned is the symbol's place in the settings' list, which OnToolTipText passes on to
// GetOther; -1 means no tag was hit.
int CEffectCompareWnd::HitTestCompareTag(int x, int y, CRect* pOut) const {
  for (int j = 0; j < 6; j++) {
    if (m_rcCompareTags[j].IsRectEmpty() || !m_rcCompareTags[j].PtInRect(CPoint(x, y))) continue;
    if (pOut) *pOut = m_rcCompareTags[j];
    return j;
  }
  return -1;
}

// Places, moves or replaces the main symbol's icon. m_mainAlert records what is registered with
// the manager, and pLeft advances only when the icon gets its place.
void CEffectCompareWnd::UpdateMainAlertIcon(CDC* pDC, const CRect& row, int* pLeft, const CString& strID, int g,
                                            int a) {
  ILumoSymbolAlertMgr* pMgr = GetILumoSymbolAlertMgr();
  if (!pMgr || !m_hWnd) return;
  const CRect box(*pLeft, row.top + (row.Height() - a) / 2, *pLeft + a, row.top + (row.Height() - a) / 2 + a);
  if (strID.IsEmpty() || row.right < box.right) {
    // No room: a registered icon is parked.
    if (!m_mainAlert.strSymbolID.IsEmpty()) {
      // The id is kept while the rectangle is emptied, so when there is room again the icon is
      // moved back and not registered a second time.
      m_mainAlert.rcIcon = RECT{0, 0, 0, 0};
      pMgr->MoveAlertIcons(m_hWnd, SymbolAlertIconItems{m_mainAlert}, 0, 0);
    }
    return;
  }
  const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
  CWnd* pBar = fnBar ? fnBar(this) : nullptr;
  if (!pBar || !pBar->GetSafeHwnd()) return;
  *pLeft += g / 2 + a;
  if (m_mainAlert.strSymbolID == strID) {
    if (!::EqualRect(&m_mainAlert.rcIcon, &box)) {
      m_mainAlert.rcIcon = box;
      pMgr->MoveAlertIcons(m_hWnd, SymbolAlertIconItems{m_mainAlert}, 1, 0);
    }
  } else {
    // Another symbol has become the main one: its predecessor's icon has to be removed while
    // m_mainAlert still names it.
    if (!m_mainAlert.strSymbolID.IsEmpty()) pMgr->RemoveAlertIcons(m_hWnd, SymbolAlertIconItems{m_mainAlert}, 1, 0);
    m_mainAlert.strSymbolID = strID;
    m_mainAlert.rcIcon = box;
    pMgr->RegisterAlertIcons(m_hWnd, SymbolAlertIconItems{m_mainAlert}, 0, pBar, m_tip.GetSafeHwnd() ? &m_tip : nullptr);
  }
  pMgr->DrawAlertIcons(m_hWnd, pDC, SymbolAlertIconItems{m_mainAlert}, 0);
}

// Brings the registered icons, m_alertItems, in line with the list of this paint. With A and B
// registered and B and C painted, C is registered, A removed, and B moved only if its rectangle
// changed.
void CEffectCompareWnd::SyncCompareAlertIcons(CDC* pDC) {
  ILumoSymbolAlertMgr* pMgr = GetILumoSymbolAlertMgr();
  const auto& fnBar = GetTickChildHooks().fnAlertIconBar;
  CWnd* pBar = fnBar ? fnBar(this) : nullptr;
  if (!pMgr || !pBar || !pBar->GetSafeHwnd()) return;
  CToolTipCtrl* pTip = m_tip.GetSafeHwnd() ? &m_tip : nullptr;
  if (m_alertItems.empty()) {
    if (!m_passItems.empty()) pMgr->RegisterAlertIcons(m_hWnd, m_passItems, 0, pBar, pTip);
  } else {
    auto find = [](const SymbolAlertIconItems& list, const CString& id) {
      return std::find_if(list.begin(), list.end(), [&](const SymbolAlertIconItem& it) { return it.strSymbolID == id; });
    };
    SymbolAlertIconItems added, moved;
    for (const SymbolAlertIconItem& it : m_passItems) {
      const auto at = find(m_alertItems, it.strSymbolID);
      if (at == m_alertItems.end()) added.push_back(it);
      else if (!::EqualRect(&at->rcIcon, &it.rcIcon)) moved.push_back(it);
    }
    for (const SymbolAlertIconItem& it : m_alertItems)
      if (find(m_passItems, it.strSymbolID) == m_passItems.end())
        pMgr->RemoveAlertIcons(m_hWnd, SymbolAlertIconItems{it}, 1, 0);
    if (!added.empty()) pMgr->RegisterAlertIcons(m_hWnd, added, 0, pBar, pTip);
    if (!moved.empty()) pMgr->MoveAlertIcons(m_hWnd, moved, 1, 0);
  }
  // This pass becomes the registered state that the next paint compares against.
  m_alertItems = m_passItems;
  pMgr->DrawAlertIcons(m_hWnd, pDC, m_passItems, 0);
}

// Removes the icons while the window handle, by which the manager is addressed, still exists. The
// records are cleared in any case, so a later paint would register everything again.
void CEffectCompareWnd::RemoveAlertIcons() {
  ILumoSymbolAlertMgr* pMgr = GetILumoSymbolAlertMgr();
  if (pMgr && m_hWnd) {
    SymbolAlertIconItems all = m_alertItems;
    all.insert(all.end(), m_passItems.begin(), m_passItems.end());
    if (!m_mainAlert.strSymbolID.IsEmpty()) all.push_back(m_mainAlert);
    for (const SymbolAlertIconItem& it : all) pMgr->RemoveAlertIcons(m_hWnd, SymbolAlertIconItems{it}, 1, 0);
  }
  m_alertItems.clear();
  m_passItems.clear();
  m_mainAlert = SymbolAlertIconItem{};
}

// ---- tool tips of the status tags

int CEffectCompareWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CToolPaneBase::OnCreate(lpCreateStruct) == -1) return -1;
  m_wndValueTag.Create(this, 9000);
  m_wndDateTag.Create(this, 9000);
  // Two separate tips are in use: this turns on MFC's own, which serves the status tags through
  // OnToolHitTest, while m_tip is handed to the alert manager.
  EnableToolTips(TRUE);
  m_tip.Create(this);
  return 0;
}

void CEffectCompareWnd::OnDestroy() {
  // The icons go first because they were registered with this window's handle and a pointer to
  // m_tip, which is destroyed next.
  RemoveAlertIcons();
  if (m_tip.GetSafeHwnd()) m_tip.DestroyWindow();
  CToolPaneBase::OnDestroy();
}

BOOL CEffectCompareWnd::PreTranslateMessage(MSG* pMsg) {
  // The alert manager's tips follow the mouse.
  if (pMsg && pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd && m_tip.GetSafeHwnd())
    m_tip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
  return CToolPaneBase::PreTranslateMessage(pMsg);
}

// Tells MFC which tag lies under the pointer. LPSTR_TEXTCALLBACK makes the tip ask for its text by
// notification, which OnToolTipText answers; -1 means there is no tip here.
INT_PTR CEffectCompareWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  if (!pTI) return -1;
  CRect rc;
  if (!HitTestMainTag(point.x, point.y, &rc) && HitTestCompareTag(point.x, point.y, &rc) < 0) return -1;
  pTI->hwnd = m_hWnd;
  pTI->uId = 1;
  pTI->rect = rc;
  pTI->lpszText = LPSTR_TEXTCALLBACK;
  return 1;
}

BOOL CEffectCompareWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  CStockKey* pKey = nullptr;
  CEffectPaneWnd* pPane = GetPane();
  if (HitTestMainTag(pt.x, pt.y, nullptr)) {
    pKey = pPane ? pPane->GetMainKey() : nullptr;
  } else if (const int j = HitTestCompareTag(pt.x, pt.y, nullptr); j >= 0 && pPane && pPane->GetSettings()) {
    // Turns the tag's slot into a symbol id and then into the loaded series with that id; without
    // one the key stays null and the tip is empty.
    const CString& id = pPane->GetSettings()->GetOther(j);
    for (const Series& s : m_series) {
      CString key;
      if (s.pKey && s.pKey->GetID(key) && key.CompareNoCase(id) == 0) pKey = s.pKey;
    }
  }
  CString tip;
  if (pKey) GetQuoteStatusTip(pKey->GetField(5), pKey->GetField(12), tip);
  WidenTip(pNMHDR->hwndFrom);
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FillTipText(pNMHDR, tip, pResult);
  return TRUE;
}
