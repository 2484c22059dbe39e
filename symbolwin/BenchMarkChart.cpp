// The benchmark page's chart: the horizontal axis (the day's sessions or a
// scrolling tick axis), the value scale by the pane's YScale rule, the
// levels and their labels, and the drawing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "BenchMarkWnd.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "TickModeData.h"
#include "zephStock.h"

namespace {
BOOL Valid(int v) { return v != kStockNoValue; }
// Zero passes Valid but not Positive, so the price and time loops below skip both missing and zero
// fields with this test.
BOOL Positive(int v) { return v != kStockNoValue && v > 0; }

// 10 to the power of the digits of v beyond four, and how many they are.
int PowerUnit(int v, int* pExtra = nullptr) {
  int digits = 0;
  for (long long a = std::llabs(static_cast<long long>(v)); a > 0; a /= 10) digits++;
  // Keeps four leading digits: 312345 has six, so the extra is 2 and the unit 100; values of up to
  // four digits, and 0, give a unit of 1.
  const int extra = std::max(0, digits - 4);
  if (pExtra) *pExtra = extra;
  int u = 1;
  for (int i = 0; i < extra; i++) u *= 10;
  return u;
}

// Rounds up to a multiple of m, e.g. 318761 with 100 gives 318800, and a value already on a
// multiple stays. A zero or negative m returns v unchanged, which also keeps the division from
// failing when a spread is 0.
int RaiseToMultiple(int v, int m) { return m > 0 ? (v % m ? (v / m + 1) * m : v) : v; }
}  // namespace

// ---- the horizontal axis

void CBenchMarkWnd::SessionsOf(int t0, int t1, int nMargin, int start[2], int end[2]) {
  start[0] = start[1] = end[0] = end[1] = 0;
  const int packed[2] = {t0, t1};
  int sessions = 0;
  for (int i = 0; i < 2; i++) {
    const int t = packed[i];
    if (t <= 0 || t == kStockNoValue) break;
    // A session is packed as hhmmhhmm: 9301130 means 9:30 to 11:30. The results are seconds of the
    // day, here a start of 34200 and, with a margin of 7 minutes, an end of 41820 before the
    // correction below.
    const int hh = t / 1000000, mm = t / 10000 % 100, eh = t / 100 % 100, em = t % 100;
    start[i] = (hh * 60 + mm) * 60;
    end[i] = (nMargin + eh * 60 + em) * 60;
    sessions++;
  }
  // Only the last session carries the closing margin.
  if (sessions == 2) end[0] -= nMargin * 60;
}

int CBenchMarkWnd::MapTimeToX(const int start[2], const int end[2], int nLeft, int nRight, int t) {
  const int s0 = start[0], e0 = end[0], s1 = start[1], e1 = end[1];
  if (s0 == -1 || e0 == -1) return nLeft;
  // The sessions are laid end to end without the break. For 34200-41400 and 46800-54420 the
  // lengths are 7200 and 7620, a total of 14820. With edges 0 and 1483, both 12:00 and 13:00 fall
  // on x = 1482 * 7200 / 14820 = 720.
  const long long l0 = e0 - s0, total = l0 + (e1 - s1);
  long long offset = 0;
  // With a single session, times outside it are pinned to its ends.
  if (s1 == 0 && e1 == 0) {
    offset = std::clamp(t, s0, std::max(s0, e0)) - s0;
  } else if (t >= s0 && t <= e0) {
    offset = t - s0;
  } else if (t >= s1 && t <= e1) {
    offset = l0 + (t - s1);
  } else if ((s0 < s1 && t < s0) || (s0 >= s1 && e0 == 86400 && s1 == 0)) {
    offset = 0;
  } else {
    // In the break: its start; past the day: its end.
    offset = t > e0 && t < s1 ? l0 : total;
  }
  // No sessions: an empty day maps everything to the left edge.
  if (total <= 0) return nLeft;
  // nRight is exclusive, so the end of the day lands on the last column, nRight - 1.
  return nLeft + static_cast<int>((nRight - 1 - nLeft) * offset / total);
}

int CBenchMarkWnd::ScrollFirstTick(int n, int nFirst, int w, int nPixels) {
  // A count below the first shown tick means the series has shrunk or restarted, so the old
  // position is dropped and chosen anew.
  if (n < nFirst) nFirst = -1;
  if (w <= 0) return -1;
  nPixels = std::max(1, nPixels);
  // b is how many ticks fill about 80 percent of the width and a how many fill all of it. With w =
  // 501 and 5 pixels a tick, b is 79 and a is 100. With 300 ticks and the first at 200 the plot is
  // full, so the first becomes 221 and stays there until tick count 321. The free fifth on the
  // right spares a shift at each new tick.
  const int b = ((w - 1) * 80 / 100 - 1) / nPixels, a = (w - 1) / nPixels;
  int first = nFirst;
  if (n < b)
    first = 0;
  else if (nFirst < 0)
    first = std::max(n - b - 1, 0);
  else if (n - nFirst >= a || n - nFirst < b)
    first = n - b;
  return std::max(first, 0);
}

int CBenchMarkWnd::FollowFirstTick(int n, int nFirst, int w, int nPixels) {
  if (n < nFirst) nFirst = -1;
  if (w <= 0) return -1;
  const int a = (w - 1) / std::max(1, nPixels);
  // Moves by no more than is needed to keep the newest ticks in view, without the jump back to 80
  // percent that ScrollFirstTick makes. With room for 100 ticks, 300 ticks and the first at 199,
  // it becomes 200. An unset -1 stays unset while the ticks still fit.
  if (n - nFirst >= a) nFirst = std::max(n - a, 0);
  return nFirst;
}

void CBenchMarkWnd::ResetChart() {
  m_nFirstTick = -1;
  m_arrTickTimes.clear();
  ClearYRange();
}

void CBenchMarkWnd::UpdateAxisMode() {
  // Chart kind 3 forces the tick axis and kind 2 the time axis; for the others, type 17 symbols
  // get the tick axis, except TWD.FX. Without a key or mode data the time axis is set and the
  // session fields keep their old values.
  m_bTickAxis = FALSE;
  CTickModeData* pData = GetModeData();
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey || !pData) return;
  const int chart = pData->GetChart();
  if (chart == 3) {
    m_bTickAxis = TRUE;
  } else if (chart != 2 && pKey->GetSymbolType() == 17) {
    CString id;
    pKey->GetID(id);
    id.MakeUpper();
    m_bTickAxis = id != "TWD.FX";
  }
  if (m_bTickAxis)
    CacheTickTimes();
  else
    CalcSessions();
}

void CBenchMarkWnd::CalcSessions() {
  CStockKey* pKey = m_pBenchKey.get();
  CTickModeData* pData = GetModeData();
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  // The closing margin is 10 minutes for the wide cases and 7 otherwise; SessionsOf adds it to the
  // last session.
  const BOOL wide = (pData && pData->GetShowBenchmark()) || type == 2 || type == 3 || type == 4 || type == 11 ||
                    type == 15;
  SessionsOf(pKey->GetTradeTime(0), pKey->GetTradeTime(1), wide ? 10 : 7, m_nSessionStart, m_nSessionEnd);
}

void CBenchMarkWnd::CacheTickTimes() {
  // Element k holds the time (field 47) of tick m_nFirstTick + k. The cache must therefore be
  // refilled whenever the first tick or the tick count changes; with the first tick unset it stays
  // empty.
  m_arrTickTimes.clear();
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey || m_nFirstTick < 0) return;
  const int n = pKey->GetTickCurrentIndex(1);
  for (int i = m_nFirstTick; i < n; i++) m_arrTickTimes.push_back(pKey->GetTickField(1, i, 47));
}

BOOL CBenchMarkWnd::ClientGeom(ChartGeom& g) {
  if (!m_hWnd) return FALSE;
  // The chart's own area once painted (the tables above take the rest), else the whole window.
  CRect rc = m_rcChart;
  if (rc.IsRectEmpty()) GetClientRect(&rc);
  CClientDC dc(this);
  return ChartLayout(&dc, rc, g);
}

BOOL CBenchMarkWnd::UpdateScroll() {
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey) return FALSE;
  ChartGeom g;
  // A plot without usable geometry counts as width 0, which makes ScrollFirstTick return -1, the
  // unset state. The result tells whether the first shown tick moved.
  const int w = ClientGeom(g) ? g.plot.Width() : 0;
  const int before = m_nFirstTick;
  m_nFirstTick = ScrollFirstTick(pKey->GetTickCurrentIndex(1), m_nFirstTick, w, m_nTickPixels);
  return m_nFirstTick != before;
}

void CBenchMarkWnd::FollowNewestTick() {
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey) return;
  ChartGeom g;
  const int w = ClientGeom(g) ? g.plot.Width() : 0;
  m_nFirstTick = FollowFirstTick(pKey->GetTickCurrentIndex(1), m_nFirstTick, w, m_nTickPixels);
}

void CBenchMarkWnd::RecalcChart() {
  if (!m_pBenchKey) return;
  // The scroll position comes before the value range because AutoRange looks just at the ticks
  // from m_nFirstTick on.
  if (m_bTickAxis) UpdateScroll();
  CalcYRange();
  CalcYGrid();
  CalcYLabelWidth();
  if (m_bTickAxis) {
    // CalcYLabelWidth may have changed the width of the label strip and so that of the plot, so
    // the first tick is checked against the new width before the times are cached.
    FollowNewestTick();
    CacheTickTimes();
  }
}

void CBenchMarkWnd::RecalcAll() {
  ResetChart();
  UpdateAxisMode();
  if (m_bTickAxis) {
    UpdateScroll();
    // UpdateAxisMode ran while the first tick was still reset to -1 and so cached nothing; the
    // times are read again now that UpdateScroll has placed it.
    CacheTickTimes();
  } else {
    CalcSessions();
  }
  CalcYRange();
  CalcYGrid();
  CalcYLabelWidth();
}

int CBenchMarkWnd::TickToX(int nLeft, int i) const {
  // The first shown tick stands one pixel inside the plot's left edge, and ticks before it are
  // pinned to the same column.
  return i < m_nFirstTick ? nLeft + 1 : nLeft + 1 + (i - m_nFirstTick) * m_nTickPixels;
}

// Gives the area the newest tick can alter, as DrawLine and DrawXAxis would paint it: from the
// point its stroke starts at to the tick itself, over the full plot height. The rectangle is empty
// when there is no key, font, geometry or tick, or when the tick cache is out of step.
CRect CBenchMarkWnd::NewestTickRect() {
  CRect rc;
  CStockKey* pKey = m_pBenchKey.get();
  CFont* pFont = GetRoleFont(1, FALSE);
  ChartGeom g;
  if (!pKey || !pFont || !ClientGeom(g) || g.plot.IsRectEmpty()) return rc;
  const int n = pKey->GetTickCurrentIndex(1);
  if (n <= 0) return rc;
  // The pen reaches half its width beyond a point.
  CTickModeData* pData = GetModeData();
  const int reach = std::max(2, std::max(1, pData ? pData->GetLineWidth() : 1) / 2 + 1);
  // Widens a span by the pen's reach and clips it to the plot. A line width of 5 gives a reach of
  // 5 / 2 + 1 = 3; the extra 1 on the right is there because a rectangle's right edge is
  // exclusive.
  auto within = [&](int x0, int x1, int bottom) {
    return CRect(std::max<int>(x0 - reach, g.plot.left), g.plot.top, std::min<int>(x1 + reach + 1, g.plot.right),
                 bottom);
  };
  if (m_bTickAxis) {
    // The cache must cover exactly the ticks from the first shown to the newest, or the indexing
    // below would go outside the array.
    if (m_nFirstTick < 0 || m_nFirstTick >= n || static_cast<int>(m_arrTickTimes.size()) != n - m_nFirstTick)
      return rc;
    const int newest = n - 1;
    const int t = m_arrTickTimes[newest - m_nFirstTick];
    // Backs up over the ticks that share the newest one's time. If ticks 118 to 120 share it,
    // first ends at 118 and the search for the stroke's start begins at 117.
    int first = newest;
    while (first > m_nFirstTick && m_arrTickTimes[first - 1 - m_nFirstTick] == t) first--;
    // The stroke into the run starts at the drawn tick before it.
    int from = first - 1;
    while (from > m_nFirstTick && !Positive(pKey->GetTickField(1, from, 48))) from--;
    // A run that reaches back to the first shown tick puts from one before it, so it is brought
    // back into the shown range.
    from = std::max(from, m_nFirstTick);
    const int x0 = TickToX(g.plot.left, from), x1 = TickToX(g.plot.left, newest);
    // Down to the time labels: the marks lie between the plot and their row.
    rc = within(x0, x1, g.times.IsRectEmpty() ? g.plot.bottom : g.times.top);
    if (!g.times.IsRectEmpty()) {
      CClientDC dc(this);
      CDCFontGuard guard(&dc, pFont);
      CString text;
      pKey->GetTickFieldString(1, newest, 47, text, 1);
      // The label is centred on the tick, so its area takes half of the wider of the sample text
      // and the newest time to each side.
      const int half = std::max<int>(dc.GetTextExtent(CString("00:00")).cx, dc.GetTextExtent(text).cx) / 2 + 1;
      rc.UnionRect(rc, CRect(std::max<int>(x1 - half, g.times.left), g.times.top,
                             std::min<int>(x1 + half + 1, g.times.right), g.times.bottom));
    }
    return rc;
  }
  // Time axis: from the column before the newest tick's.
  const int newestT = pKey->GetTickField(1, n - 1, 47);
  if (!Positive(newestT)) return rc;
  const int x1 = TimeToX(g.plot.left, g.plot.right, newestT);
  // The left edge stands when no earlier column is found, since DrawLine starts its line there, at
  // the reference price.
  int x0 = g.plot.left;
  for (int i = n - 2; i >= 0; i--) {
    const int t = pKey->GetTickField(1, i, 47);
    // Skips the same ticks that DrawLine leaves out, so that the column found is one the line
    // really passes through.
    if (!Positive(t) || !Positive(pKey->GetTickField(1, i, 48))) continue;
    const int x = TimeToX(g.plot.left, g.plot.right, t);
    if (x != x1) {
      x0 = x;
      break;
    }
  }
  return within(x0, x1, g.plot.bottom);
}

// Splits rc into the label strip, the plot and the row of time labels. The strip's width is
// m_nYLabelWidth, so the result depends on the last CalcYLabelWidth. FALSE means there is no
// height for a plot; TRUE with empty times means the area is too small for labels.
BOOL CBenchMarkWnd::ChartLayout(CDC* pDC, CRect rc, ChartGeom& g) {
  g = ChartGeom();
  CFont* pFont = GetRoleFont(1, FALSE);
  if (rc.IsRectEmpty() || !pFont || !pDC) return FALSE;
  CDCFontGuard guard(pDC, pFont);
  rc.DeflateRect(1, 1);
  rc.left += pDC->GetTextExtent(CString("0.")).cx;
  const CSize time = pDC->GetTextExtent(CString("00:00"));
  const int h = time.cy;
  g.times.SetRect(rc.left, rc.bottom - h, rc.right, rc.bottom);
  // Leaves half a text row and 3 pixels above and below the plot, so that value labels centred on
  // its ends have room. A text height of 14 leaves 10 pixels on each side.
  g.plot.SetRect(rc.left, rc.top + h / 2 + 3, rc.right, g.times.top - (h / 2 + 3));
  if (g.plot.Height() <= 0) return FALSE;
  if (rc.Width() < 3 * h || g.plot.Height() < h) {
    g.times.SetRectEmpty();
    return TRUE;
  }
  g.labels.SetRect(g.plot.left, g.plot.top - h / 2, g.plot.left + std::max(2, m_nYLabelWidth), g.plot.bottom + h / 2);
  g.plot.left = g.labels.right + 3;
  g.plot.right = rc.right - 3;
  // The row starts half a label left of the plot, so a time label centred on the plot's left edge
  // is not cut off.
  g.times.left = g.plot.left - time.cx / 2;
  g.times.right = g.plot.right;
  return TRUE;
}

// ---- the value scale

int CBenchMarkWnd::RefPrice() const {
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey) return kStockNoValue;
  // Field 6 is the reference when it is positive; otherwise the first positive tick price of the
  // whole series serves, whether or not that tick is scrolled into view.
  const int ref = pKey->GetField(6);
  if (Positive(ref)) return ref;
  const int n = pKey->GetTickCurrentIndex(1);
  for (int i = 0; i < n; i++)
    if (const int p = pKey->GetTickField(1, i, 48); Positive(p)) return p;
  return kStockNoValue;
}

// Picks the rule AutoRange follows: 1 when a type 1 symbol has both limits (fields 10 and 11), 2
// for types 2 to 4, 3 for the listed types, and 4 for the rest, also without a key.
int CBenchMarkWnd::RangeClass() const {
  CStockKey* pKey = m_pBenchKey.get();
  const int type = pKey ? pKey->GetSymbolType() : 0;
  const int up = pKey ? pKey->GetField(10) : 0, down = pKey ? pKey->GetField(11) : 0;
  if (type == 1 && up != 0 && Valid(up) && down != 0 && Valid(down)) return 1;
  if (type == 2 || type == 3 || type == 4) return 2;
  switch (type) {
    case 1: case 6: case 7: case 9: case 10: case 11: case 12: case 15: case 16: case 26: case 27: return 3;
    default: return 4;
  }
}

// 1 rounds labels to a power of ten as for an index, 2 is the FX form and 0 the plain price form.
// CalcYGrid chooses its levels by the same classes.
int CBenchMarkWnd::LabelClass() const {
  const int type = m_pBenchKey ? m_pBenchKey->GetSymbolType() : 0;
  if (type == 2 || type == 3 || type == 4 || type == 15) return 1;
  return type == 17 ? 2 : 0;
}

// Turns the pane's YScale into a mode: 2 spans the two limits, 3 asks AutoRange with the class put
// in pClass, 4 is a percentage band round the reference, and 0 leaves the chart without a range.
int CBenchMarkWnd::RangeMode(int* pClass) const {
  CStockKey* pKey = m_pBenchKey.get();
  CTickModeData* pData = const_cast<CBenchMarkWnd*>(this)->GetModeData();
  const int c = RangeClass(), type = pKey ? pKey->GetSymbolType() : 0;
  *pClass = c;
  switch (pData ? pData->GetYScale() : 0) {
    case 1:
      if (c == 1) return 2;
      *pClass = type == 15 ? 4 : c;
      return 3;
    case 2: {
      const int up = pKey->GetField(10), down = pKey->GetField(11);
      // Without both limits, the limit scale gives way to the automatic rule of class 3.
      if (up == 0 || !Valid(up) || down == 0 || !Valid(down)) return *pClass = 3, 3;
      return 2;
    }
    case 3: return *pClass = 4, 3;
    case 4: return 4;
    case 5: return 3;
    default: return 0;
  }
}

void CBenchMarkWnd::FxRound(int& hi, int& lo) const {
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey || pKey->GetSymbolType() != 17) return;
  const int a = pKey->FindSpread(hi), b = 10 * a;
  if (b <= 0) return;
  // Rounds outwards to ten spreads, and an end already on a multiple moves one further. With a
  // spread of 5, hi 1234 becomes 1250 and lo 1210 becomes 1200. That span of 50 is under 20
  // spreads, so each end moves by 25 more, to 1275 and 1175.
  hi = (hi / b + 1) * b;
  lo = std::max(0, lo % b ? lo / b * b : (lo / b - 1) * b);
  if (hi - lo < 20 * a) {
    hi += b / 2;
    lo = std::max(0, lo - b / 2);
  }
}

// Finds the highest and lowest shown price, widens them by the rule of nClass, pads them and puts
// them on the price grid. On FALSE the contents of hi and lo are not a range and must not be used.
BOOL CBenchMarkWnd::AutoRange(int nClass, int& hi, int& lo) const {
  CStockKey* pKey = m_pBenchKey.get();
  const int R = RefPrice();
  if (!Positive(R)) return FALSE;
  // Starting from the reference keeps it inside the range as long as the series is shown from its
  // first tick.
  hi = lo = R;
  const int n = pKey->GetTickCurrentIndex(1);
  const int first = m_bTickAxis ? std::max(0, m_nFirstTick) : 0;
  if (first != 0) {
    // The range of the ticks shown, without the reference.
    for (int i = first; i < n; i++)
      if (const int p = pKey->GetTickField(1, i, 48); Positive(p)) {
        hi = lo = p;
        break;
      }
  }
  for (int i = first; i < n; i++) {
    const int p = pKey->GetTickField(1, i, 48);
    if (!Positive(p)) continue;
    hi = std::max(hi, p);
    lo = std::min(lo, p);
  }
  if (hi <= 0 && lo <= 0) return FALSE;
  BOOL ok = TRUE;
  // The deviation is measured from the reference even when a scrolled range leaves the reference
  // out.
  const int dev = std::max(std::abs(hi - R), std::abs(lo - R));
  if (nClass == 2) {
    const int d = dev + pKey->FindSpread(hi == 0 && lo == 0 ? R : hi);
    // Takes the first percentage that leaves more than one spread of room. With R 12345, a high of
    // 12500 as the largest move and a spread of 1, d is 156; 12501 is below the 2 percent mark of
    // 12591, so the ends are 12591 and 12098 before padding. A move beyond 500 percent keeps the
    // ticks' own ends.
    for (int p : {2, 5, 7, 10, 15, 25, 50, 100, 200, 300, 500}) {
      const int top = static_cast<int>(std::floor(R * (1 + p / 100.0)));
      if (R + d < top) {
        hi = top;
        lo = static_cast<int>(std::floor(R * (1 - p / 100.0)));
        break;
      }
    }
  } else if (nClass == 3) {
    const int t = pKey->FindSpread(R), d = dev + t;
    int f = -1;
    // Small moves get a half width of 0.5 percent, raised to whole spreads. Larger ones take the
    // first fitting percentage: R 10000, a spread of 10 and a deviation of 120 give d = 130, which
    // 2 percent covers, so f is 200.
    if (d == 0 || static_cast<double>(R + d) / R < 1.005) {
      f = RaiseToMultiple(static_cast<int>(std::floor(R * 0.005)), t);
    } else {
      for (double q : {0.5, 2.0, 3.0, 4.0, 5.0, 7.0, 10.0, 15.0, 25.0, 50.0, 100.0, 200.0, 300.0, 500.0, 1000.0,
                       1150.0, 1300.0, 1500.0, 1650.0, 1800.0, 2000.0, 2300.0, 2500.0, 3000.0})
        if (R + d < static_cast<int>(std::floor(R * (1 + q / 100)))) {
          f = static_cast<int>(std::floor(R * q / 100));
          if (t >= 2) f = RaiseToMultiple(f, t);
          break;
        }
    }
    if (f >= 0) {
      // The half width is at least one spread. The lower end mirrors the upper one after the grid
      // check, which keeps the reference in the middle before the padding and the limits are
      // applied.
      hi = pKey->CheckUpperPrice(R + std::max(f, t));
      if (hi == R) hi = pKey->FindUpperPrice(R);
      lo = 2 * R - hi;
    }
  } else if (nClass == 4) {
    if ((hi == -1 && lo == -1) || (hi == 0 && lo == 0)) return FALSE;
    if (hi == lo) {
      hi += pKey->FindSpread(hi);
      lo -= pKey->FindSpread(hi);
    }
    FxRound(hi, lo);
  } else {
    ok = FALSE;  // the limits' class has no automatic rule
  }
  // Padding, then onto the price grid within the limits.
  hi = static_cast<int>(hi > 0 ? hi * 1.005 : hi * 0.995);
  lo = static_cast<int>(lo > 0 ? lo * 0.995 : lo * 1.005);
  hi = pKey->FindUpperPrice1(hi);
  lo = pKey->FindLowerPrice1(lo);
  const int up = pKey->GetField(10), down = pKey->GetField(11);
  if (Valid(up) && up != 0 && Valid(down) && down != 0) {
    hi = std::min(hi, up);
    lo = std::max(lo, down);
  }
  if (!ok) return FALSE;
  // The lower end does not go below the spread at price 0, so the scale stays off zero.
  lo = std::max(lo, pKey->FindSpread(0));
  return TRUE;
}

BOOL CBenchMarkWnd::CalcYRange() {
  const int oldMax = m_nYMax, oldMin = m_nYMin;
  // Both ends at 0 mean that there is no range, and the grid, axis and line code tests for that.
  // The old ends are kept to report whether the range changed.
  ClearYRange();
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey) return oldMax != 0 || oldMin != 0;
  int cls = 0;
  int mode = RangeMode(&cls);
  const int up = pKey->GetField(10), down = pKey->GetField(11);
  if (mode == 2) {
    if (!Valid(up) || !Valid(down) || (up == 0 && down == 0)) {
      mode = 3;
      cls = 4;
    } else {
      m_nYMax = up;
      m_nYMin = down;
    }
  }
  CTickModeData* pData = GetModeData();
  if (mode == 3) {
    int hi = 0, lo = 0;
    if (AutoRange(cls, hi, lo)) {
      m_nYMax = hi;
      m_nYMin = lo;
      if (LabelClass() == 1) {
        // An index scale is widened to whole units of its lower end: 312345 to 318761 has a unit
        // of 100 and becomes 312300 to 318800.
        const int u = PowerUnit(m_nYMin);
        m_nYMax = RaiseToMultiple(m_nYMax, u);
        m_nYMin = m_nYMin / u * u;
      }
      // YScale 1 holds the range within the limits again, as the rounding above may have passed
      // them; here each limit counts on its own.
      if (pData && pData->GetYScale() == 1) {
        if (Positive(up)) m_nYMax = std::min(m_nYMax, up);
        m_nYMin = std::max(m_nYMin, Positive(down) ? down : pKey->FindSpread(0));
      }
    }
  } else if (mode == 4) {
    const int R = RefPrice();
    const double P = pData ? pData->GetPercent() : 0;
    if (Positive(R)) {
      // Both ends are put on the price grid and then stepped back inside the band. With R 1030, 3
      // percent and a spread of 5, the top is 1060.9 and becomes 1060; the bottom is 999.1, goes
      // down to 995, which is 3.4 percent away, and steps up to 1000.
      double x = R * (1 + P / 100);
      int t = std::max(1, pKey->FindSpread(static_cast<int>(x)));
      int v = static_cast<int>(std::floor(x / t)) * t;
      if (x / t < 2) v = (static_cast<int>(std::floor(x / t)) + 1) * t;
      while (v > R && (static_cast<double>(v) - R) * 100 / R > P) v -= t;
      int hi = v;
      x = R * (1 - P / 100);
      t = std::max(1, pKey->FindSpread(static_cast<int>(x)));
      v = static_cast<int>(std::floor(x / t)) * t;
      while (v < R && (static_cast<double>(R) - v) * 100 / R > P) v += t;
      int lo = std::max(v, pKey->FindSpread(0));
      FxRound(hi, lo);
      m_nYMax = hi;
      m_nYMin = lo;
    }
  }
  return m_nYMax != oldMax || m_nYMin != oldMin;
}

// 1 means the reference is in the middle and 2 that it is elsewhere inside; both split the scale
// at it. 3 means a single scale, because there is no reference or range or the reference is not
// strictly inside.
int CBenchMarkWnd::ReferencePosition() const {
  const int R = RefPrice();
  if (!Valid(R) || (m_nYMax == 0 && m_nYMin == 0)) return 3;
  CStockKey* pKey = m_pBenchKey.get();
  if (pKey && pKey->GetSymbolType() == 9) {
    if (!(R < m_nYMax && m_nYMin < R)) return 3;
    int d = 1;
    for (int i = 0; i < pKey->GetDecimalPt(); i++) d *= 10;
    // For type 9, a bottom of exactly a tenth of a unit shortens the lower side by another tenth.
    // With 2 decimals, R 500 and a bottom of 10 give 480, so a top of 980 counts as centred.
    const int below = m_nYMin == d / 10 ? R - m_nYMin - d / 10 : R - m_nYMin;
    return m_nYMax - R == below ? 1 : 2;
  }
  if (m_nYMax - R == R - m_nYMin) return 1;
  return m_nYMin < R && R < m_nYMax ? 2 : 3;
}

int CBenchMarkWnd::PriceToY(int v, int nTop, int nBottom, int nMax, int nMin) {
  if (nMax == nMin) return nTop;
  // nMax falls on nTop and nMin on nBottom - 1, and values outside are pinned to those edges. The
  // wide type keeps the product of pixels and prices from overflowing. With 0 to 101 and prices
  // 100 to 200, 150 gives y = 50.
  const long long y = (nBottom - 1) - static_cast<long long>(nBottom - 1 - nTop) * (static_cast<long long>(v) - nMin) /
                                          (static_cast<long long>(nMax) - nMin);
  return static_cast<int>(std::clamp<long long>(y, nTop, std::max(nTop, nBottom - 1)));
}

CBenchMarkWnd::Scale CBenchMarkWnd::MakeScale(const CRect& rcPlot) const {
  Scale s;
  s.plot = rcPlot;
  s.max = m_nYMax;
  s.min = m_nYMin;
  s.ref = RefPrice();
  int cls = 0;
  CStockKey* pKey = m_pBenchKey.get();
  if (pKey && RangeMode(&cls) == 4 && Positive(s.ref)) {
    // The band's ends span the plot; the tick-grid ends narrow it.
    CTickModeData* pData = const_cast<CBenchMarkWnd*>(this)->GetModeData();
    const double P = pData ? pData->GetPercent() : 0;
    // The exact band fills the plot, and the grid ends stand where they belong in it. For R 1030
    // and 3 percent the band is 1060 to 999 while the bottom end is 1000, so a plot from 0 to 101
    // loses its last row. The small addend keeps a product just short of a whole number from being
    // floored to the one below.
    int hi = static_cast<int>(std::floor(s.ref * (1 + P / 100) + 0.0001));
    int lo = std::max(static_cast<int>(std::floor(s.ref * (1 - P / 100) + 0.0001)), pKey->FindSpread(0));
    FxRound(hi, lo);
    CRect narrowed(rcPlot);
    if (m_nYMax != hi) narrowed.top = PriceToY(m_nYMax, rcPlot.top, rcPlot.bottom, hi, lo);
    if (m_nYMin != lo) narrowed.bottom = PriceToY(m_nYMin, rcPlot.top, rcPlot.bottom, hi, lo) + 1;
    s.plot = narrowed;
  }
  s.position = ReferencePosition();
  if (s.position != 3) {
    double r = static_cast<double>(s.max - s.ref) / std::max(1, s.ref - s.min);
    // Divides the height in the ratio of the two sides: top 1060, reference 1030 and bottom 1015
    // give r = 2, so a height of 91 splits 60 pixels down. For type 9, r stops at 5, which leaves
    // the lower side a sixth of the height.
    if (pKey && pKey->GetSymbolType() == 9 && (s.max - s.ref) / std::max(1, s.ref - s.min) >= 5) r = 5;
    s.split = s.plot.top + static_cast<int>(std::floor((s.plot.Height() - 1) * r / (r + 1)));
  }
  return s;
}

int CBenchMarkWnd::ScaleY(const Scale& s, int v) const {
  if (s.position == 3) return PriceToY(v, s.plot.top, s.plot.bottom, s.max, s.min);
  // The upper part ends at split + 1 and the lower part starts at split, so the reference falls on
  // the split row from both sides.
  if (v >= s.ref) return PriceToY(s.max == s.ref && v > s.max ? s.ref : v, s.plot.top, s.split + 1, s.max, s.ref);
  return PriceToY(s.min == s.ref && v < s.min ? s.ref : v, s.split, s.plot.bottom, s.ref, s.min);
}

int CBenchMarkWnd::ValueToY(int nValue, const CRect& rcPlot) const { return ScaleY(MakeScale(rcPlot), nValue); }

BOOL CBenchMarkWnd::LevelStep(int nSteps, int nRows, int nUnit, int nSpan, int nMost, BOOL bSplit, int& nStep,
                              int& nCount) {
  nRows = std::max(1, nRows);
  // Rounds the units per row up. For 100 units of 5 in 12 rows the step is 45, and 500 / 45 gives
  // 11 levels. With at most 7 on a single scale, the step grows to 50, 55 and 60, where 500 / 60 -
  // 1 = 7 ends the loop. FALSE means that no whole step fits the span.
  nStep = (nSteps + nRows - 1) / nRows * nUnit;
  if (nStep <= 0) return FALSE;
  nCount = nSpan / nStep;
  if (nCount <= 0) return FALSE;
  while (nCount > nMost) {
    if (nCount / nMost < 3)
      nStep += nUnit;
    else
      nStep *= nCount / nMost;
    nCount = bSplit ? nSpan / nStep : nSpan / nStep - 1;
  }
  return TRUE;
}

int CBenchMarkWnd::RowHeightH(CDC* pDC) {
  CFont* pFont = GetRoleFont(1, FALSE);
  if (!pFont) return 1;
  CDCFontGuard guard(pDC, pFont);
  return std::max(1, ScaleRowHeight(pDC->GetTextExtent(CString("0")).cy));
}

std::vector<int> CBenchMarkWnd::GetYLevels() const {
  std::vector<int> v;
  for (int l : m_nYLevels)
    if (l != 0) v.push_back(l);
  return v;
}

void CBenchMarkWnd::CalcYGrid() {
  // A level of 0 marks a free slot, which GetYLevels and the drawing skip.
  std::fill(std::begin(m_nYLevels), std::end(m_nYLevels), 0);
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey || (m_nYMax == 0 && m_nYMin == 0)) return;
  int cls = 0;
  const int mode = RangeMode(&cls);
  ChartGeom g;
  if (!ClientGeom(g)) return;
  const Scale s = MakeScale(g.plot);
  if (m_nYMax == m_nYMin) {
    if (mode == 4) m_nYLevels[0] = m_nYMax;
    return;
  }
  CClientDC dc(this);
  const int H = RowHeightH(&dc);
  // Counts the label rows of H + 1 pixels that fit after half a row is set aside: H 14 and a
  // height of 200 give 192 / 15 = 12.
  auto rowsIn = [H](int top, int bottom) { return std::max(0, (bottom - H / 2 - top - 1) / (H + 1)); };
  int count = 0;
  auto add = [&](int v) {
    if (count < 10) m_nYLevels[count++] = v;
  };
  const int labels = LabelClass();
  auto y = [&](int v) { return ScaleY(s, v); };
  if (s.position == 3) {
    if (labels == 1) return;  // an index's single scale has no levels
    int step = 0, n = 0;
    if (labels == 0) {
      const int unit = pKey->FindSpread(m_nYMax);
      if (!LevelStep((m_nYMax - m_nYMin) / std::max(1, unit), rowsIn(s.plot.top, s.plot.bottom), unit,
                     m_nYMax - m_nYMin, 7, FALSE, step, n))
        return add(m_nYMax);
      // Starts far from any plot row, so the first level passes the spacing test. Levels climb
      // from the bottom and give way to the top's label, which is added last.
      int prev = 3000;
      for (int j = 0; j <= n + 1; j++) {
        const int v = m_nYMin + j * step, yv = y(v);
        if (v < m_nYMax && std::abs(yv - prev) > H + 1 && std::abs(yv - y(m_nYMax)) > H + 1) {
          add(v);
          prev = yv;
        }
      }
      add(m_nYMax);
      return;
    }
    int unit = 10;
    // With 5 decimals the unit is 100 and with 6 it is 1000; with fewer than 5 it stays 10.
    if (pKey->GetDecimalPt() >= 5) {
      unit = 1;
      for (int i = 3; i < pKey->GetDecimalPt(); i++) unit *= 10;
    }
    if (!LevelStep((m_nYMax - m_nYMin) / unit, rowsIn(s.plot.top, s.plot.bottom), unit, m_nYMax - m_nYMin, 8, FALSE,
                   step, n))
      return;
    int prev = 3000;
    const int base = RaiseToMultiple(m_nYMin, 10);
    for (int i = 0; i <= n + 1; i++) {
      const int v = base + i * step, yv = y(v);
      if (v >= m_nYMin && v <= m_nYMax && std::abs(yv - prev) > H + 1) {
        add(v);
        prev = yv;
      }
    }
    return;
  }
  if (labels == 2) return;  // an FX split scale has no levels
  const int R = s.ref;
  if (labels == 0) {
    if (s.plot.Height() < H / 2) return;
    // The reference must take the first slot, because DrawYAxis draws just that slot when the
    // label strip is low.
    add(R);
    int step = 0, n = 0, prev = y(R);
    const int upUnit = pKey->FindSpread(m_nYMax);
    if (LevelStep((m_nYMax - R) / std::max(1, upUnit), rowsIn(s.plot.top, s.split + 1), upUnit, m_nYMax - R, 3, TRUE,
                  step, n))
      for (int j = 1; j <= n; j++) {
        const int v = pKey->CheckUpperPrice(R + j * step), yv = y(v);
        if (v < m_nYMax && prev - yv > H + 1 && yv - y(m_nYMax) > H + 1) {
          add(v);
          prev = yv;
        }
      }
    if (prev - y(m_nYMax) > H + 1) add(m_nYMax);
    prev = s.split;
    // Each side steps by the spread at its highest price: the top of the range above the
    // reference, and the reference itself below it.
    const int downUnit = pKey->FindSpread(R);
    if (LevelStep((R - m_nYMin) / std::max(1, downUnit), rowsIn(s.split, s.plot.bottom), downUnit, R - m_nYMin, 3,
                  TRUE, step, n))
      for (int k = 1; k <= n; k++) {
        const int v = pKey->CheckLowerPrice(R - k * step), yv = y(v);
        if (v > m_nYMin && yv - prev > H + 1 && y(m_nYMin) - yv > H + 1) {
          add(v);
          prev = yv;
        }
      }
    if (y(m_nYMin) - prev > H + 1) add(m_nYMin);
    return;
  }
  // An index split at the reference rounded to its power-of-ten unit.
  const int u = PowerUnit(std::min(R, m_nYMax));
  // Rounds to the nearest unit: R 312345 with a unit of 100 gives 312300.
  const int Rr = (R + u / 2) / u * u;
  const int H2 = 2 * H;
  auto rows2 = [H2](int top, int bottom) { return std::max(0, (bottom - H2 / 2 - top - 1) / (H2 + 1)); };
  int step = 0, n = 0;
  // Starts just over one double row below the split, so that the rounded reference at j = 0 passes
  // the spacing test and takes the first slot. The cap makes it fail when the part below the split
  // is no more than H + 1 pixels high.
  int prev = std::min(s.split + 1 + H2 + 2, s.plot.bottom + H);
  if (LevelStep((m_nYMax - Rr) / u, rows2(s.plot.top, s.split + 1), u, m_nYMax - Rr, 3, TRUE, step, n)) {
    for (int j = 0; j <= n; j++) {
      const int v = Rr + j * step, yv = j ? y(v) : s.split;  // the rounded reference stands at the split
      if (v <= m_nYMax && prev - yv > H2 + 1) {
        add(v);
        prev = yv;
      }
    }
  } else if (Rr <= m_nYMax && Rr >= m_nYMin) {
    add(Rr);
    prev = s.split;
  }
  if (prev - y(m_nYMax) > H + 1) add(m_nYMax);
  prev = s.split - 1;
  if (LevelStep((Rr - m_nYMin) / u, rows2(s.split, s.plot.bottom), u, Rr - m_nYMin, 3, TRUE, step, n))
    for (int k = 1; k <= n + 1; k++) {
      const int v = Rr - k * step, yv = y(v);
      if (v >= m_nYMin && yv - prev > H2 + 1) {
        add(v);
        prev = yv;
      }
    }
  if (y(m_nYMin) - prev > H + 1) add(m_nYMin);
}

CString CBenchMarkWnd::LevelText(int nValue) const {
  CStockKey* pKey = m_pBenchKey.get();
  CString text;
  if (!pKey) return text;
  CTickModeData* pData = const_cast<CBenchMarkWnd*>(this)->GetModeData();
  const int R = RefPrice();
  // The change is counted in hundredths of a percent: R 1030 and a value of 1060 give 30 * 10000 /
  // 1030 = 291. The wide type keeps the product from overflowing.
  if (pData && pData->GetYLabel() == 2) {
    if (Positive(R) && Valid(nValue))
      pKey->GetPriceChangeRatioString(static_cast<int>((static_cast<long long>(nValue) - R) * 10000 / R), text);
    return text;
  }
  if (LabelClass() == 1) {
    const int dec = pKey->GetDecimalPt();
    double scale = 1;
    for (int i = 0; i < dec; i++) scale *= 10;
    int extra = 0;
    if (Positive(R)) PowerUnit(std::min(R, m_nYMax), &extra);
    // Decimals that the rounding to the power-of-ten unit has emptied are dropped: 2 decimals and
    // a reference of 312345 leave none, so 312300 reads 3123.
    const int shown = dec - extra;
    if (shown > 0)
      text.Format("%.*f", shown, nValue / scale);
    else
      text.Format("%.f", nValue / scale);
    return text;
  }
  pKey->GetPriceString(nValue, text);
  return text;
}

// Measures the texts of the current levels, so CalcYGrid must run first. ChartLayout uses the
// width from the next call on.
void CBenchMarkWnd::CalcYLabelWidth() {
  m_nYLabelWidth = 0;
  if (!m_hWnd) return;
  CFont* pFont = GetRoleFont(1, FALSE);
  if (!pFont) return;
  CClientDC dc(this);
  CDCFontGuard guard(&dc, pFont);
  auto width = [&dc](const CString& s) { return static_cast<int>(dc.GetTextExtent(s).cx); };
  CTickModeData* pData = GetModeData();
  const BOOL ratio = pData && pData->GetYLabel() == 2;
  const int R = RefPrice();
  if (!m_pBenchKey || (ratio && !Valid(R))) {
    m_nYLabelWidth = width("00.00") + width("0");
    return;
  }
  if (m_nYMax != 0 && m_nYMin != 0) {
    for (int v : m_nYLevels)
      if (!ratio || (v != 0 && Valid(v))) m_nYLabelWidth = std::max(m_nYLabelWidth, width(LevelText(v)));
    return;
  }
  if (ratio) {
    m_nYLabelWidth = width("00.00");
  } else if (Valid(R)) {
    m_nYLabelWidth = width(LevelText(R));
  }
}

// ---- drawing

void CBenchMarkWnd::DotLine(CDC* pDC, int x1, int x2, int y, BYTE nPattern, int nColour) {
  if (x2 > x1) DrawPatternFill(pDC, x1, y, x2, y + 1, nPattern, SchemeColor(nColour), SchemeColor(20));
}

void CBenchMarkWnd::DrawChart(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = m_pBenchKey.get();
  if (!pKey) return;
  // m_rcChart must be set before the calls below, as they take their geometry from it through
  // ClientGeom. A copy is drawn at its own size and leaves the window's stored layout alone.
  if (rc != m_rcChart && !m_bCopying) {
    // The levels and the ticks that fit follow the area the chart got.
    m_rcChart = rc;
    if (m_bTickAxis) {
      UpdateScroll();
      CacheTickTimes();
    }
    CalcYGrid();
    CalcYLabelWidth();
  }
  ChartGeom g;
  if (!ChartLayout(pDC, rc, g)) return;
  // An area without room for the time row stays undrawn on the screen, while a copy still gets its
  // plot.
  if (g.times.IsRectEmpty() && !m_bCopying) return;
  pDC->FillSolidRect(g.plot, SchemeColor(41));
  DrawXAxis(pDC, g);
  DrawYAxis(pDC, g);
  CBrush frame(SchemeColor(70));
  pDC->FrameRect(g.plot, &frame);
  // The line comes last, so it lies over the grid and the frame.
  DrawLine(pDC, g);
}

void CBenchMarkWnd::DrawXAxis(CDC* pDC, const ChartGeom& g) {
  CStockKey* pKey = m_pBenchKey.get();
  CFont* pFont = GetRoleFont(1, FALSE);
  if (!pFont || g.times.IsRectEmpty()) return;
  CDCFontGuard guard(pDC, pFont);
  const CSize zero = pDC->GetTextExtent(CString("0"));
  const int gap = std::max<int>(zero.cx, 3);
  if (g.plot.Width() < 2 * zero.cx || g.plot.Height() < zero.cy) return;
  const HFONT hFont = static_cast<HFONT>(pFont->GetSafeHandle());
  int prevEnd = INT_MIN;
  // Centres a label on x and tells whether it was drawn. prevEnd moves on just for drawn labels,
  // so a skipped one does not push out its successors.
  auto label = [&](const CString& text, int x, BOOL bMark) {
    const int w = pDC->GetTextExtent(text).cx;
    const int left = x - w / 2;
    if (!TimeLabelClears(prevEnd, left, gap, m_bTickAxis)) return FALSE;
    if (left + w >= g.times.right) return FALSE;
    DrawTextCell(pDC, text, left, g.times.top, &g.times, hFont, SchemeColor(74), SchemeColor(20), 0);
    if (bMark) pDC->FillSolidRect(x, g.plot.bottom, 1, zero.cy / 2, SchemeColor(74));
    prevEnd = left + w;
    return TRUE;
  };
  if (!m_bTickAxis) {
    for (int i = 0; i < 2; i++) {
      const int s = m_nSessionStart[i], e = m_nSessionEnd[i];
      if (s == e) continue;
      // The first full hour at or after the start: 9:30 is 34200 and gives 10. When the second
      // session begins where the first ended, also across midnight (86400 and 0), its first hour
      // is skipped, as that hour already has its label.
      int from = (s + 3599) / 3600;
      if (i == 1 && m_nSessionEnd[0] % 86400 == s % 86400) from++;
      for (int hour = from; hour <= e / 3600; hour++) {
        const int x = TimeToX(g.plot.left, g.plot.right, hour * 3600);
        CString text;
        text.Format("%d:00", hour);
        label(text, x, TRUE);
        // The columns along the frame get no dotted line.
        if (x != g.plot.left + 1 && x != g.plot.right - 1) {
          for (int yy = g.plot.top + 1; yy < g.plot.bottom; yy++)
            if ((yy & 1) == 0) pDC->SetPixel(x, yy, SchemeColor(73));
        }
      }
    }
    return;
  }
  const int n = pKey->GetTickCurrentIndex(1);
  CString prev = "00:00";
  for (int i = std::max(0, m_nFirstTick); i < n; i++) {
    CString text;
    pKey->GetTickFieldString(1, i, 47, text, 1);
    // A run of ticks with the same time text gets one label, at its first tick. The starting value
    // also keeps leading ticks at 00:00 unlabelled.
    if (text == prev) continue;
    prev = text;
    const int x = TickToX(g.plot.left, i);
    if (x + pDC->GetTextExtent(text).cx / 2 >= g.times.right) break;
    // The first shown tick stands at the plot's left edge, so it gets neither a mark nor a dotted
    // line.
    const BOOL first = i == m_nFirstTick;
    if (label(text, x, !first) && !first)
      for (int yy = g.plot.top + 1; yy < g.plot.bottom; yy++)
        if ((yy & 1) == 0) pDC->SetPixel(x, yy, SchemeColor(73));
  }
}

void CBenchMarkWnd::DrawValueLabel(CDC* pDC, const ChartGeom& g, int nValue, int y) {
  CStockKey* pKey = m_pBenchKey.get();
  CFont* pFont = GetRoleFont(1, FALSE);
  if (!pKey || !pFont) return;
  CTickModeData* pData = GetModeData();
  const BOOL ratio = pData && pData->GetYLabel() == 2;
  // The colours by the price form of the value against the limits and the reference.
  CString text;
  if (LabelClass() == 1)
    text = LevelText(nValue);
  else
    pKey->GetPriceString(nValue, text);
  const int up = pKey->GetField(10), down = pKey->GetField(11), ref = pKey->GetField(6);
  // Compares the texts, not the raw values, so a level that reads the same as a limit takes that
  // limit's colours even when rounding has moved it slightly.
  auto same = [&](int limit) {
    CString t;
    if (LabelClass() == 1)
      t = LevelText(limit);
    else
      pKey->GetPriceString(limit, t);
    return t == text;
  };
  int fore = 22, back = 20;
  if (up != 0 && Valid(up) && same(up)) {
    fore = 347, back = 31;
  } else if (down != 0 && Valid(down) && same(down)) {
    fore = 348, back = 33;
  } else if (nValue == 0) {
    fore = 27;
  } else if (!Valid(nValue)) {
    text = "--", fore = 27;
  } else if (!Valid(ref) || ref < 1) {
    fore = 27;
  } else {
    fore = nValue > ref ? 28 : nValue < ref ? 29 : 27;
  }
  if (ratio) {
    if (!Positive(RefPrice()) || !Valid(nValue)) return;
    // The colours were chosen from the price text; the percentage replaces it just for drawing.
    text = LevelText(nValue);
  }
  CDCFontGuard guard(pDC, pFont);
  const CSize size = pDC->GetTextExtent(text);
  const int right = g.labels.right;
  DrawTextCell(pDC, text, right - size.cx, y - size.cy / 2, &g.labels, static_cast<HFONT>(pFont->GetSafeHandle()),
               SchemeColor(fore), SchemeColor(back), 0);
}

void CBenchMarkWnd::DrawYAxis(CDC* pDC, const ChartGeom& g) {
  if (!m_pBenchKey || (m_nYMax == 0 && m_nYMin == 0) || !GetModeData()) return;
  const Scale s = MakeScale(g.plot);
  const int H = RowHeightH(pDC);
  auto grid = [&](int y) { DotLine(pDC, g.plot.left + 1, g.plot.right, y, 170, 73); };
  if (s.position == 3) {
    for (int v : m_nYLevels) {
      if (v == 0 || v < m_nYMin || v > m_nYMax) continue;
      const int y = ScaleY(s, v);
      DrawValueLabel(pDC, g, v, y);
      if (y > g.plot.top + 3) grid(y);
    }
    return;
  }
  DotLine(pDC, g.plot.left + 1, g.plot.right, s.split, 204, 90);
  // With less than three rows of height, just the level in the first slot is handled and the loop
  // ends after it.
  const BOOL low = g.labels.Height() < 3 * H;
  for (int i = 0; i < 10; i++) {
    const int v = low ? m_nYLevels[0] : m_nYLevels[i];
    if (v == 0 || v < m_nYMin || v > m_nYMax) continue;
    const int y = ScaleY(s, v);
    if (y - H / 2 >= g.labels.top && y + H / 2 <= g.labels.bottom) DrawValueLabel(pDC, g, v, y);
    // Lines on or beside the split are left out, since the reference line already stands there.
    const BOOL apart = LabelClass() == 1 ? y != s.split : std::abs(y - s.split) > 2;
    if (v != s.ref && apart && y > g.plot.top + 3) grid(y);
    if (low) break;
  }
}

void CBenchMarkWnd::DrawLine(CDC* pDC, const ChartGeom& g) {
  CStockKey* pKey = m_pBenchKey.get();
  if (m_nYMax == -1 || m_nYMin == -1 || (m_nYMax == 0 && m_nYMin == 0) || g.plot.IsRectEmpty()) return;
  const Scale s = MakeScale(g.plot);
  if (s.max == s.min || !Positive(s.ref)) return;
  CTickModeData* pData = GetModeData();
  CPen pen(PS_SOLID, std::max(1, pData ? pData->GetLineWidth() : 1), SchemeColor(78));
  CPen* pOld = pDC->SelectObject(&pen);
  const int n = pKey->GetTickCurrentIndex(1);
  if (m_bTickAxis) {
    BOOL started = FALSE;
    int lastX = INT_MIN;
    for (int i = std::max(0, m_nFirstTick); i < n; i++) {
      const int p = pKey->GetTickField(1, i, 48);
      if (!Positive(p)) continue;
      const int x = TickToX(g.plot.left, i), y = ScaleY(s, p);
      // A tick that would lead the line backwards is left out.
      if (x < lastX) continue;
      if (!started || x == 0 || y == 0) {
        pDC->MoveTo(x, y);
        started = TRUE;
      } else {
        pDC->LineTo(x, y);
      }
      lastX = x;
    }
    // The old pen goes back before the new one is destroyed, because GDI cannot delete a pen that
    // is still selected.
    pDC->SelectObject(pOld);
    return;
  }
  // The line starts at the reference price at the opening of the first session.
  pDC->MoveTo(TimeToX(g.plot.left, g.plot.right, m_nSessionStart[0]), ScaleY(s, s.ref));
  int colX = INT_MIN, first = 0, lowest = 0, highest = 0, last = 0;
  // Draws a column of ticks that share one x as a joining stroke and its vertical extent. The
  // heights 40, 55, 30 and 42 give a line to 40, strokes from 55 to 42 and from 30 to 42, and
  // leave the pen at 42, where the next column joins.
  auto finish = [&]() {
    if (colX == INT_MIN) return;
    pDC->LineTo(colX, first);
    // y grows downwards: the lowest value is the largest y.
    if (lowest != last) {
      pDC->MoveTo(colX, lowest);
      pDC->LineTo(colX, last);
    }
    if (highest != last) {
      pDC->MoveTo(colX, highest);
      pDC->LineTo(colX, last);
    }
    pDC->MoveTo(colX, last);
  };
  for (int i = 0; i < n; i++) {
    const int t = pKey->GetTickField(1, i, 47), p = pKey->GetTickField(1, i, 48);
    if (!Positive(t) || !Positive(p)) continue;
    const int x = TimeToX(g.plot.left, g.plot.right, t), y = ScaleY(s, p);
    if (x <= 0 || y <= 0 || (colX != INT_MIN && x < colX)) continue;
    if (x != colX) {
      finish();
      colX = x;
      first = lowest = highest = last = y;
      continue;
    }
    lowest = std::max(lowest, y);
    highest = std::min(highest, y);
    last = y;
  }
  // The loop draws a column when the next one begins, so the last column has to be drawn here.
  finish();
  pDC->SelectObject(pOld);
}
