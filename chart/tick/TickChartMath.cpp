/*
 * Arithmetic that carries a tick chart between data and pixels: trading time to x, prices and
 * volumes to y and back, with the rectangles, value ranges and labels that go with them. Sessions
 * are joined end to end on one axis, so breaks take no width, and TimeToX and XToTime share that
 * axis. CalcLayout cuts up the client area; SplitPriceArea can then divide the price rectangle at
 * the base price into the two parts PriceToY and YToPrice work on. CalcVolumeLabels gets its
 * maximum from VolumeScaleMax and hands it back, and VolumeToY must be given that same maximum for
 * bars and labels to agree. Between calls, state lives in RestartEntry and RowFold.
 */
#include "TickChartMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace tickchart {

namespace {

// The first four sessions, zero widths left out; on the stack, since every
// time-to-x of every stroke asks for them.
struct Axis {
  std::pair<int, int> p[4];
  int n = 0;
  bool empty() const { return n == 0; }
  size_t size() const { return static_cast<size_t>(n); }
  const std::pair<int, int>* begin() const { return p; }
  const std::pair<int, int>* end() const { return p + n; }
  const std::pair<int, int>& operator[](size_t i) const { return p[i]; }
  const std::pair<int, int>& front() const { return p[0]; }
  // Needs n > 0, or it reads before the array; XToTime tests empty() first.
  const std::pair<int, int>& back() const { return p[n - 1]; }
};

Axis AxisSessions(const Sessions& s) {
  Axis out;
  for (int i = 0; i < std::min(4, s.Count()); i++)
    if (s.end[i] != s.start[i]) out.p[out.n++] = {s.start[i], s.end[i]};
  return out;
}

// A missing session counts as zero long, so TimeToX can add the first two lengths without asking
// how many there are.
int Len(const Sessions& s, int i) { return i < s.Count() ? s.end[i] - s.start[i] : 0; }

}  // namespace

// Sums the same filtered sessions that the two time conversions walk, so a fraction of this total
// lands in one of them.
int Sessions::Total() const {
  int total = 0;
  for (const auto& [a, b] : AxisSessions(*this)) total += b - a;
  return total;
}

// Unpacks HHMMHHMM numbers into seconds since midnight. 9001130 gives 9:00 to 11:30, that is 32400
// to 41400; with x = 10 the end becomes 42000. x is a number of minutes.
Sessions MakeSessions(const std::vector<int>& packed, int x, BOOL* pDropped) {
  Sessions s;
  if (pDropped) *pDropped = FALSE;
  for (size_t i = 0; i < packed.size() && i < 4; i++) {
    const int t = packed[i];
    // A zero, negative or unset entry ends the list, while an entry without width is skipped and
    // reported through pDropped.
    if (t <= 0 || t == kNoValue) break;
    const int start = (t / 1000000) * 3600 + (t / 10000 % 100) * 60;
    const int end = ((t / 100 % 100) * 60 + t % 100 + x) * 60;
    // The added minutes are taken off again before the test, otherwise an empty session would pass
    // as one x minutes long.
    if (end - x * 60 <= start) {  // no width: not a session
      if (pDropped) *pDropped = TRUE;
      continue;
    }
    s.start.push_back(start);
    s.end.push_back(end);
  }
  for (int i = 0; i + 1 < s.Count(); i++) s.end[i] -= x * 60;  // only the last keeps the after-close minutes
  return s;
}

// Turns t into e, the trading seconds elapsed on the joined axis, then scales e over
// left..right-1. The steps run from exact to approximate: inside a session, in a gap after the
// first bar, and last a choice by the order of the sessions. e stays -1 until one of them settles
// it.
int TimeToX(const Sessions& s, int left, int right, int t, BOOL bClipAfterEnd, int firstBarTime) {
  const int r = right - 1;
  if (s.Count() == 0 || s.start[0] == -1 || s.end[0] == -1) return left;
  const Axis axis = AxisSessions(s);
  int total = 0;
  for (const auto& [a, b] : axis) total += b - a;
  if (axis.empty() || total <= 0) return left;
  long long e = -1;
  if (axis.size() == 1) {
    const auto [a, b] = axis[0];
    // With one session, a time outside it sticks to the nearer end, except that bClipAfterEnd
    // sends a time past the close back to the left edge.
    e = bClipAfterEnd && t > b ? 0 : std::clamp(t, a, b) - a;
  } else {
    long long sum = 0;
    for (const auto& [a, b] : axis) {
      // Both ends count as inside, so a time shared by two sessions belongs to the earlier one.
      if (a <= t && t <= b) {
        e = sum + t - a;
        break;
      }
      sum += b - a;
    }
    // A time in a break goes to the joint before the next session. The check against firstBarTime
    // keeps out a time after midnight when the first bar came in the evening: t < a would hold at
    // once for the evening session and put it at the left edge.
    if (e < 0 && firstBarTime != kNoValue && firstBarTime > 0 && firstBarTime <= t) {
      sum = 0;
      for (const auto& [a, b] : axis) {
        if (t < a) {
          e = sum;
          break;
        }
        sum += b - a;
      }
    }
    if (e < 0) {
      // Sessions in clock order: a time before the first or after the last goes to the left edge,
      // one in between to the end of the first session.
      if (s.Count() > 1 && s.start[0] < s.start[1]) {
        // Here the first session runs up to midnight and the second goes on from it, so the two
        // are one stretch and a time in a later break belongs after both.
        e = (t < s.start[0] || t > s.end[s.Count() - 1]) ? 0 : Len(s, 0);
      } else if (s.Count() > 1 && s.end[0] == 86400 && s.start[1] == 0) {
        e = (s.Count() == 3 && t > s.end[2] && t < s.start[0]) ? 0 : Len(s, 0) + Len(s, 1);
      } else {
        e = t > s.end[0] ? Len(s, 0) : Len(s, 0) + Len(s, 1);
      }
    }
  }
  // Multiplied in 64 bits before dividing, to keep both precision and range. With left 0, right
  // 101, e 3600 and total 14400, x is 25.
  const long long x = left + (static_cast<long long>(r) - left) * e / total;
  return static_cast<int>(std::min<long long>(x, r));
}

// Inverse of TimeToX for x inside the area; x beyond an edge gives the first open or the last
// close, and no sessions give 0.
int XToTime(const Sessions& s, int left, int right, double x) {
  const int r = right - 1;
  const auto axis = AxisSessions(s);
  const int total = s.Total();
  if (axis.empty() || total <= 0) return 0;
  if (x <= left) return axis.front().first;
  if (x >= r || r <= left) return axis.back().second;
  const long long e = static_cast<long long>((x - left) * total / (r - left));
  long long sum = 0;
  for (const auto& [a, b] : axis) {
    // With >= a joint reads as the close of the earlier session: after 9:00 to 11:30, e = 9000
    // gives 11:30 and not the next open.
    if (sum + (b - a) >= e) return static_cast<int>(a + (e - sum));
    sum += b - a;
  }
  return axis.back().second;
}

// A time in a break gives -1, but one past the last end still counts to the last session.
int FindSession(const Sessions& s, int t) {
  for (int i = 0; i < s.Count(); i++)
    if (s.start[i] <= t && t <= s.end[i]) return i;
  if (s.Count() > 0 && t > s.end[s.Count() - 1]) return s.Count() - 1;
  return -1;
}

int WidthFactorFor(int w) { return w <= 100 ? 1 : w <= 200 ? 2 : 4; }

// Picks the first visible tick so that about a fifth of the width stays free for new ones, and
// moves it again when that room is used up. It thus jumps now and then instead of shifting with
// each tick.
int ChooseFirstTickIndex(int n, int cur, int w, int f, BOOL* pChanged) {
  const int before = cur;
  // An index beyond the count comes from a longer list, so it is dropped and chosen afresh.
  if (n < cur) cur = -1;
  if (w <= 0 || f <= 0) {
    cur = -1;
  } else {
    // Ticks that fit in 80% of the width. For w = 101 and f = 1, c is 79: 200 ticks start at 120,
    // and that start holds until n reaches 220, when 100 ticks fill the width and it moves to 141.
    const int c = ((w * 80 - 80) / 100 - 1) / f;
    if (n < c)
      cur = 0;
    else if (cur < 0)
      cur = std::max(n - c - 1, 0);
    else if (n - cur >= (w - 1) / f || n - cur < c)
      cur = n - c;
    cur = std::max(cur, 0);
  }
  if (pChanged) *pChanged = cur != before;
  return cur;
}

// Unlike ChooseFirstTickIndex this leaves no free room: once the width is full the start follows
// the newest tick. With w = 101 and f = 1, 205 ticks and cur = 100 give 105.
int ScrollFirstTickIndex(int n, int cur, int w, int f) {
  if (cur > n) cur = -1;
  if (w <= 0 || f <= 0) return -1;
  const int room = (w - 1) / f;
  if (n - cur >= room) cur = std::max(n - room, 0);
  return cur;
}

// ---- layout

BOOL CalcLayout(CRect client, CSize ts, int nVolumeMode, BOOL bInd, int P, int V, int I, int nOverlayTop,
                Areas* pOut) {
  Areas a;
  // The FALSE returns all come before pOut is written, so the caller's previous areas survive a
  // failure.
  if (client.IsRectEmpty() || !pOut) return FALSE;
  client.DeflateRect(1, 1);
  client.left += 10;
  if (client.left > client.right) return FALSE;
  const int tw = ts.cx, th = ts.cy, half = th / 2;
  a.time = CRect(client.left, client.bottom - th, client.right, client.bottom);
  // Half a text height is held back above and below because the label columns reach that far past
  // the chart. With th = 16 the chart starts 11 below the client top and its labels 3 below.
  CRect c(client.left, client.top + th / 2 + 3, client.right, a.time.top - th / 2 - 3);
  if (c.top > c.bottom) return FALSE;
  // Too small for labels: the chart takes the whole rectangle and the other areas stay empty,
  // which still counts as success.
  if (c.Width() < 3 * tw || c.Height() < th) {
    a.chart = c;
    a.time.SetRectEmpty();
    *pOut = a;
    return TRUE;
  }
  P = std::max(P, 2);
  V = std::max(V, 2);
  I = std::max(I, 2);
  const int h = c.Height(), left = c.left;
  // Moves c itself to the right of the labels, so the label rectangles are worked out before it
  // runs and the plot areas after it.
  auto finish = [&](int R, int rightEdge) {
    c.left = R + 3;
    c.right = rightEdge - 3;
  };
  // 1 gives volume a panel of its own, 2 lays it over the price area, and other values show none.
  const BOOL own = nVolumeMode == 1, over = nVolumeMode == 2;
  if (!own && !over && !bInd) {
    a.priceLabels = CRect(left, c.top - half, left + P, c.bottom + half);
    finish(left + P, c.right);
    a.price = c;
  } else if (own && !bInd) {
    // The price height is what remains after the rounded-down volume share, so no row is lost: h =
    // 200 splits into 66 and 134.
    const int vh = h * 33 / 100, ph = h - vh;
    // Label columns of different widths share the right edge R, next to the plot.
    const int R = left + std::max(P, V);
    a.priceLabels = CRect(R - P, c.top - half, R, c.top + half + ph);
    a.volumeLabels = CRect(R - V, a.priceLabels.bottom, R, c.bottom + half);
    finish(R, c.right);
    a.price = CRect(c.left, c.top, c.right, c.top + ph);
    a.volume = CRect(c.left, c.top + ph, c.right, c.bottom);
  } else if (!own && !over && bInd) {
    const int ih = h * 22 / 100;
    const int R = left + std::max(P, I);
    a.priceLabels = CRect(R - P, c.top - half, R, c.bottom - ih + half);
    a.indicatorLabels = CRect(R - I, a.priceLabels.bottom, R, c.bottom + half);
    finish(R, c.right);
    a.price = CRect(c.left, c.top, c.right, c.bottom - ih);
    a.indicator = CRect(c.left, c.bottom - ih, c.right, c.bottom);
  } else if (own && bInd) {
    // Volume and indicator get 22% each; with h = 300 that is 66, 66 and 168 for the price.
    const int vh = h * 22 / 100, ph = h - 2 * vh;
    const int W = std::max({P, V, I});
    if (c.Width() < W) return FALSE;
    const int R = left + W;
    a.priceLabels = CRect(R - P, c.top - half, R, c.top + half + ph);
    a.volumeLabels = CRect(R - V, a.priceLabels.bottom, R, a.priceLabels.bottom + vh);
    a.indicatorLabels = CRect(R - I, a.volumeLabels.bottom, R, c.bottom + half);
    finish(R, c.right);
    a.price = CRect(c.left, c.top, c.right, c.top + ph);
    a.volume = CRect(c.left, c.top + ph, c.right, c.top + ph + vh);
    a.indicator = CRect(c.left, c.top + ph + vh, c.right, c.bottom);
  } else if (over && !bInd) {
    a.priceLabels = CRect(left, c.top - half, left + P, c.bottom + half);
    const int right = c.right;
    finish(left + P, right);
    a.price = c;
    const int mid = (a.price.top + a.price.bottom) / 2;
    a.volume = CRect(c.left, mid, c.right, c.bottom);
    a.overlayLabels = CRect(c.right, mid - half, c.right, c.bottom + half);
  } else {  // overlaid volume and indicator
    const int ih = h * 22 / 100;
    const int R = left + std::max(P, I);
    a.priceLabels = CRect(R - P, c.top - half, R, c.bottom - ih + half);
    a.indicatorLabels = CRect(R - I, a.priceLabels.bottom, R, c.bottom + half);
    const int right = c.right;
    finish(R, right);
    a.price = CRect(c.left, c.top, c.right, c.bottom - ih);
    a.indicator = CRect(c.left, c.bottom - ih, c.right, c.bottom);
    const int mid = (a.price.top + a.price.bottom) / 2;
    a.volume = CRect(c.left, mid, c.right, a.price.bottom);
    a.overlayLabels = CRect(right - V, mid - half, right, c.bottom - ih + half);
  }
  // -1 keeps the overlay in the lower half of the price area; another value moves its top, and the
  // labels follow half a text height higher.
  if (over && nOverlayTop != -1) {
    a.volume.top = nOverlayTop;
    a.overlayLabels.top = nOverlayTop - half;
  }
  a.chart = c;
  // The time strip starts half a text width left of the plot, which gives a label centred on the
  // left edge its room.
  a.time.left = c.left - tw / 2;
  a.time.right = c.right;
  *pOut = a;
  return TRUE;
}

// Shifts the rectangles in place, so a second call on the same Areas moves them again. Empty ones
// are left alone.
void ApplyLeftMargin(Areas* p) {
  for (CRect* r : {&p->chart, &p->price, &p->volume, &p->indicator})
    if (!r->IsRectEmpty()) r->left += 10;
}

// ---- prices

BOOL IsUsableLimits(int u, int l) { return u != kNoValue && l != kNoValue && u != 0 && l != 0; }

void ClipToLimits(int u, int l, int* pHigh, int* pLow) {
  if (!IsUsableLimits(u, l)) return;
  if (*pHigh > u) *pHigh = u;
  if (*pLow < l) *pLow = l;
}

// Widens the range to the first percentage band around base that clears the farthest price by more
// than a spread. With base 1000, high 1200, low 900 and a spread of 5, dev is 205 and the 25% band
// gives 1250 and 750. Beyond 500% it returns FALSE and leaves the range as it was.
BOOL BandRange(const PriceGrid& g, int base, int* pHigh, int* pLow) {
  static const double kBand[] = {2, 5, 7, 10, 15, 25, 50, 100, 200, 300, 500};
  // High and low both zero stand for no prices yet, and one spread is then enough.
  const long long dev = (*pHigh == 0 && *pLow == 0)
                            ? g.spread(base)
                            : std::max<long long>(std::llabs(*pHigh - base), std::llabs(base - *pLow)) + g.spread(*pHigh);
  for (double p : kBand) {
    const long long hi = static_cast<long long>(base * (1 + p / 100));
    if (hi > base + dev) {
      *pHigh = static_cast<int>(hi);
      *pLow = static_cast<int>(base * (1 - p / 100));
      return TRUE;
    }
  }
  return FALSE;
}

// Builds a range with base exactly in the middle, from finer bands than BandRange and fitted to
// the price grid. With base 1000, high 1030, low 990 and a tick of 5, dev is 35, the 4% band is
// the first to hold it, and the step is 40.
BOOL SymmetricRange(const PriceGrid& g, int base, int* pHigh, int* pLow) {
  static const double kSym[] = {0.5, 2,   3,   4,   5,    7,    10,   15,   25,   50,   100,  200,
                                300, 500, 1000, 1150, 1300, 1500, 1650, 1800, 2000, 2300, 2500, 3000};
  if (base <= 0) return FALSE;
  const int tick = g.spread(base);
  const long long dev =
      std::max<long long>(std::llabs(static_cast<long long>(*pHigh) - base), std::llabs(base - static_cast<long long>(*pLow))) + tick;
  // Rounds up to whole ticks, 12 to 15 with a tick of 5; rounding down could cut off the farthest
  // price.
  auto roundUp = [&](long long v) { return tick > 0 ? (v + tick - 1) / tick * tick : v; };
  long long step;
  if (dev == 0 || 1.005 > double(base + dev) / base) {
    step = roundUp(static_cast<long long>(base * 0.5 / 100));
  } else {
    double pick = -1;
    for (double p : kSym)
      if (base + dev < base * (1 + p / 100)) {
        pick = p;
        break;
      }
    if (pick < 0) return FALSE;
    step = static_cast<long long>(base * pick / 100);
    if (tick >= 2) step = roundUp(step);
  }
  int hi = g.checkUpper(static_cast<int>(base + std::max<long long>(step, tick)));
  // Forces at least one step above base, as an empty range could not be scaled. The low is then
  // mirrored from the final high, which keeps base centred after the grid adjustment.
  if (hi == base) hi = g.nextUpper(hi);
  *pHigh = hi;
  *pLow = 2 * base - hi;
  return TRUE;
}

BOOL FlatRange(const PriceGrid& g, int* pHigh, int* pLow) {
  // The low is moved first, while the high still has its old value, so both sides use the same
  // spread.
  if (*pHigh != *pLow) return TRUE;
  *pLow -= g.spread(*pHigh);
  *pHigh += g.spread(*pHigh);
  return TRUE;
}

void PadRange(const PriceGrid& g, int* pHigh, int* pLow) {
  // Either value means that no price was collected, and padding it would turn it into a
  // real-looking number.
  if (*pHigh == kNoValue || *pLow == 0x7FFFFFFF) return;
  *pHigh = static_cast<int>(*pHigh > 0 ? *pHigh * 1.005 : *pHigh * 0.995);
  *pLow = static_cast<int>(*pLow > 0 ? *pLow * 0.995 : *pLow * 1.005);
  // The factors above depend on the sign so that a negative high also moves up, -1000 to -995.
  // Grid neighbours are taken over just when positive.
  const int up = g.nextUpper(*pHigh), down = g.nextLower(*pLow);
  if (up > 0) *pHigh = up;
  if (down > 0) *pLow = down;
}

// Finds the row of the base price in proportion to the ranges above and below it. With base 100,
// high 130, low 90 and rows 0 to 100, r is 3 and the row 75. A base on or outside the limits gives
// FALSE.
BOOL SplitPriceY(int nType, int base, int high, int low, const CRect& area, int* pY) {
  if (base <= low || base >= high) return FALSE;
  double r = double(high - base) / double(base - low);
  // Caps the upper part at five sixths of the height for this type.
  if (nType == 9 && (base == low || r >= 5)) r = 5;
  *pY = area.top + static_cast<int>((area.bottom - area.top - 1) * r / (r + 1));
  return TRUE;
}

// Row y belongs to both parts, as bottom is exclusive, so the base price has the same row
// whichever part it is computed in.
BOOL SplitAreaAtY(const CRect& area, CRect* pUpper, CRect* pLower, int y) {
  *pUpper = CRect(area.left, area.top, area.right, y + 1);
  *pLower = CRect(area.left, y, area.right, area.bottom);
  return TRUE;
}

BOOL SplitPriceArea(int nType, int base, int high, int low, const CRect& area, CRect* pUpper, CRect* pLower) {
  int y = 0;
  return SplitPriceY(nType, base, high, low, area, &y) && SplitAreaAtY(area, pUpper, pLower, y);
}

namespace {
// The low lies on the last row inside the rectangle, bottom - 1, and values outside the range are
// held at the edges.
int LinearY(double v, const CRect& a, double high, double low) {
  if (high == low) return a.top;
  const double y = (a.bottom - 1) - ((a.bottom - 1) - a.top) * (v - low) / (high - low);
  return std::clamp(static_cast<int>(y), static_cast<int>(a.top), static_cast<int>(a.bottom - 1));
}
double LinearValue(double y, const CRect& a, double high, double low) {
  if (high == low || a.bottom - 1 == a.top) return high;
  y = std::clamp(y, double(a.top), double(a.bottom - 1));
  return ((a.bottom - 1) - y) * (high - low) / (a.bottom - 1 - a.top) + low;
}
}  // namespace

// An empty lower rectangle means the area was not split, and one scale then covers low to high.
// Otherwise the two sides of base have scales of their own.
int PriceToY(double v, const CRect& upper, const CRect& lower, int base, int high, int low, BOOL bLinear) {
  if (high == low) return upper.top;
  if (bLinear || lower.IsRectEmpty()) return LinearY(v, upper, high, low);
  if (v >= base) return LinearY(std::min<double>(v, high), upper, high, base);
  return LinearY(std::max<double>(v, low), lower, base, low);
}

double YToPrice(double y, const CRect& upper, const CRect& lower, int base, int high, int low, BOOL bLinear) {
  if (high == low) return high;
  if (bLinear || lower.IsRectEmpty()) return LinearValue(y, upper, high, low);
  // The shared row is read from the lower part, where it gives exactly base.
  return y < lower.top ? LinearValue(y, upper, high, base) : LinearValue(y, lower, base, low);
}

BOOL WalkBack(const std::vector<int>& xs, int lw, int left, RestartEntry* e, int* pX0, int* pXN) {
  return WalkBack(xs, lw, lw, 4, left, e, pX0, pXN);
}

BOOL WalkBack(const std::vector<int>& xs, int nFirstGap, int nGap, int nWanted, int left, RestartEntry* e, int* pX0, int* pXN) {
  return WalkBack(static_cast<int>(xs.size()), [&xs](int i) { return xs[static_cast<size_t>(i)]; }, nFirstGap, nGap,
                  nWanted, left, e, pX0, pXN);
}

// Searches back from the newest bar with a position for the nWanted-th bar that is far enough
// left, and stores it in e as the place RestartStart can begin from. If some bars are found but
// too few, an earlier entry stays in place. With no positions at all it returns FALSE and touches
// nothing.
BOOL WalkBack(int n, const std::function<int(int)>& xAt, int nFirstGap, int nGap, int nWanted, int left, RestartEntry* e,
              int* pX0, int* pXN) {
  int newest = n - 1;
  while (newest >= 0 && xAt(newest) == kNoValue) newest--;
  if (newest < 0) return FALSE;
  const int xN = xAt(newest);
  int t = std::max(xN - nFirstGap, 0);
  // The search begins at the last bar of the previous count, not at bars added since. lastCount is
  // read here and not updated.
  const int start = std::min(newest, std::max(e->lastCount - 1, 0));
  int x0 = xN, counted = 0;
  if (e->lastCount < 0) {
    e->index = -1;
    e->x = left;
  }
  for (int i = start; i >= 0; i--) {
    const int x = xAt(i);
    if (x == kNoValue || x > t) continue;
    if (counted == 0) x0 = x;
    t = x0 - nGap;
    if (++counted == nWanted) {
      e->index = i;
      e->x = x;
      break;
    }
  }
  if (counted == 0) {
    e->index = -1;
    e->x = left;
    x0 = left;
  }
  *pX0 = x0;
  *pXN = xN;
  return TRUE;
}

// Returns the index of the bar from which to begin so that the clip is covered; 0 means from the
// start, which is also the answer when the clip spans a full area.
int RestartStart(const RestartEntry& e, const CRect& clip, int nLeft, int nRight, int nMargin, int nLeftGap,
                 const CRect& uh, const CRect& ul, const std::function<int(int)>& xAt) {
  const int w = clip.Width();
  if (e.index < 0 || w >= nRight - nLeft || (!uh.IsRectEmpty() && w >= uh.Width()) ||
      (!ul.IsRectEmpty() && w >= ul.Width()))
    return 0;
  // The stored bar already lies far enough left of the clip, so no search is needed.
  if (e.x < std::max(0, static_cast<int>(clip.left) - nMargin)) return e.index;
  if (nLeftGap >= 0) {
    for (int i = e.index - 1; i >= 0; i--) {
      const int x = xAt(i);
      if (x != kNoValue && x < clip.left - nLeftGap) return i;
    }
    return 0;
  }
  // Steps back over four bars at least nMargin apart. With clip.left 200, nMargin 10, nLeft 0 and
  // bars at multiples of 4, they are 188, 176, 164 and 152, and the last is returned.
  int limit = std::max(nLeft, static_cast<int>(clip.left) - nMargin), counted = 0;
  for (int i = e.index - 1; i >= 0; i--) {
    const int x = xAt(i);
    if (x == kNoValue || x > limit) continue;
    limit = x - nMargin;
    if (++counted > 3) return i;
  }
  return 0;
}

}  // namespace tickchart

namespace tickchart {

namespace {

int DecimalDigits(long long n) {
  int d = 0;
  for (; n > 0; n /= 10) d++;
  return d;
}

// Stops at 10^18, the largest power of ten that fits, so a larger exponent cannot overflow.
long long PowerOfTen(int e) {
  long long v = 1;
  for (int i = 0; i < e && v <= LLONG_MAX / 10; i++) v *= 10;
  return v;
}

}  // namespace

// Chooses a round step of which four cover the value plus 20%. 1000 becomes 1200, scaled to 12; 3
// * 4 does not exceed 12, so the step is 500.
long long VolumeStep(long long nValue) {
  const long long v = nValue * 12 / 10;
  const int n = DecimalDigits(v);
  long long c = v == 0 ? 6 : v < 5 ? v + 1 : v;
  const long long scale = n > 2 ? PowerOfTen(n - 2) : 1;
  c /= scale;
  for (long long s : {1, 2, 3, 5, 10, 15, 20, 25})
    if (s * 4 > c) return s * scale;
  return 25 * scale;
}

// Rounds the value up to a power of ten and returns the exponent. Values below 10 count as 10. An
// overlay goes strictly above: 100 gives 1000 there and stays 100 otherwise, with 1e-12 absorbing
// rounding in the logarithm.
int LogScaleExponent(long long* pValue, BOOL bOverlay) {
  const long long v = std::max<long long>(*pValue, 10);
  const double l = std::log10(static_cast<double>(v));
  const int e = bOverlay ? static_cast<int>(l) + 1 : static_cast<int>(std::ceil(l - 1e-12));
  *pValue = PowerOfTen(e);
  return e;
}

// pStep has two meanings: the label distance on a linear scale, the exponent of the maximum on a
// logarithmic one.
BOOL VolumeScaleMax(int nAreaHeight, int th, BOOL bLinear, BOOL bOverlay, long long nMaxVolume, long long* pMax,
                    long long* pStep) {
  *pMax = *pStep = 0;
  if (nMaxVolume < 0) return FALSE;
  if (bLinear) {
    *pMax = nMaxVolume;
    *pStep = VolumeStep(nMaxVolume);
    return TRUE;
  }
  long long top = nMaxVolume;
  const int e = LogScaleExponent(&top, bOverlay);
  if (bOverlay) {
    *pMax = top;
    *pStep = e;
    return TRUE;
  }
  // Stretched so that the top label keeps its room above the highest bar.
  const int room = nAreaHeight - th - 1;
  if (room <= 0) return FALSE;
  // With height 101, th = 20 and e = 4, room is 80 and the exponent becomes 5, so a volume of 10^4
  // reaches 80 of the 100 rows.
  const int stretched = std::max(0, static_cast<int>(std::floor(static_cast<double>(e) * (nAreaHeight - 1) / room + 0.5)));
  *pMax = PowerOfTen(stretched);
  *pStep = stretched;
  return TRUE;
}

// On the logarithmic scale volumes up to 1 rest on the bottom row, and an nMax of 1 or less is
// kept from dividing by a zero logarithm.
int VolumeToY(double v, int nTop, int nBottom, BOOL bLinear, long long nMax) {
  const int b = nBottom - 1;
  double y = b;
  if (bLinear) {
    if (nMax > 0) y = b - (b - nTop) * v / static_cast<double>(nMax);
  } else if (v > 1 && nMax > 1) {
    y = b - (b - nTop) * std::log10(v) / std::log10(static_cast<double>(nMax));
  }
  return std::min(b, std::max(nTop, static_cast<int>(y)));
}

double YToVolume(double y, int nTop, int nBottom, BOOL bLinear, long long nMax) {
  const double d = nBottom - 1 - y, e = nBottom - nTop - 1;
  if (e <= 0) return 0;
  if (bLinear) return nMax > 0 ? std::max(0.0, d * static_cast<double>(nMax) / e) : 0;
  const double v = std::pow(10.0, d * std::log10(static_cast<double>(std::max<long long>(nMax, 1))) / e);
  // The bottom row yields 1 from the power, but VolumeToY puts 0 there too, so it is read as no
  // volume.
  return v == 1 ? 0 : v;
}

// Fills pGrid, which must hold four values, from the bottom up and returns how many are used. On a
// failed scale it returns 0 without setting pMax.
int CalcVolumeLabels(int nTop, int nBottom, int th, BOOL bLinear, BOOL bOverlay, long long nMaxVolume,
                     long long* pGrid, long long* pMax) {
  std::fill(pGrid, pGrid + 4, 0LL);
  long long max = 0, step = 0;
  if (!VolumeScaleMax(nBottom - nTop, th, bLinear, bOverlay, nMaxVolume, &max, &step)) return 0;
  *pMax = max;
  if (bOverlay) {
    pGrid[0] = bLinear ? 0 : 1;
    pGrid[1] = max;
    return 2;
  }
  int n = 0;
  auto y = [&](double v) { return VolumeToY(v, nTop, nBottom, bLinear, max); };
  if (bLinear) {
    const int labels = (nBottom - nTop - th / 2 - 1) / (th + 1);
    if (labels <= 0 || step <= 0) return 0;
    // Coarsens the step until at most three fit below the maximum, which together with the zero
    // fills the four places.
    if (max / step / labels > 2) step *= max / step / labels;
    while (max / step > 3) step *= 2;
    pGrid[n++] = 0;
    const int y0 = y(0);
    for (long long v = step; v <= max && n < 4; v += step)
      if (y0 - y(static_cast<double>(v)) > th) pGrid[n++] = v;
    return n;
  }
  // Starts well below the area so that the first label passes the distance test.
  int lastY = nBottom + 2 * th;
  if (step < 2) {
    static const int kFixed[] = {0, 5, 10, 20, 40, 80, 90, 100};
    int count = 0;
    while (count < 8 && kFixed[count] <= max) count++;
    const int stride = std::max(1, count / 3 - 1);
    for (int i = 0; i < count && n < 3; i += stride)
      if (lastY - y(kFixed[i]) > th) {
        pGrid[n++] = kFixed[i];
        lastY = y(kFixed[i]);
      }
  } else {
    // Spreads the labels over the exponent in thirds, rounded up: step 7 gives k = 3 and the
    // candidates 1, 1000 and 1000000. One too near the top is dropped to leave room for the
    // maximum.
    const int k = static_cast<int>((step + 2) / 3);
    lastY = nBottom + 3 * th;
    for (int j = 0; n < 3 && k * j < step; j++) {
      const long long v = PowerOfTen(k * j);
      const int yv = y(static_cast<double>(v));
      if (yv >= nTop && yv < nBottom && std::abs(lastY - yv) > th && yv - nTop > th) {
        pGrid[n++] = v;
        lastY = yv;
      }
    }
  }
  // The loops stop at three labels, so the maximum still has a place.
  if (n == 0 || pGrid[n - 1] != max) pGrid[n++] = max;
  return n;
}

// Keeps the high and low of the finished rows so that a call reads just the new ones. After 100
// rows from 0, rows 0 to 98 are folded; with 101 rows it checks row 98, folds 99 and reads 100.
// Without rows the results are INT_MIN and INT_MAX.
void RowFold::Fold(const void* pOwner, int nList, int nMode, int nFrom, int nRows, const Row& row, int* pHigh,
                   int* pLow) {
  nFrom = std::max(nFrom, 0);
  const int folded = std::max(nRows - 1, nFrom);  // the rows before the newest
  // Another owner, list, mode or start, or a list that got shorter, makes the kept extremes
  // useless.
  bool keep = m_owner && m_owner == pOwner && m_list == nList && m_mode == nMode && m_from == nFrom && m_done <= folded;
  int h = INT_MIN, l = INT_MAX;
  if (keep && m_done > nFrom) {
    // Reads the last folded row again: a different value shows that the rows were replaced, and
    // the fold starts over. Older rows are taken as unchanged.
    row(m_done - 1, &h, &l);
    keep = h == m_lastHigh && l == m_lastLow;
  }
  if (!keep) {
    m_owner = pOwner;
    m_list = nList;
    m_mode = nMode;
    m_from = m_done = nFrom;
    m_high = INT_MIN;
    m_low = INT_MAX;
  }
  for (; m_done < folded; m_done++) {
    row(m_done, &m_lastHigh, &m_lastLow);
    m_high = std::max(m_high, m_lastHigh);
    m_low = std::min(m_low, m_lastLow);
  }
  *pHigh = m_high;
  *pLow = m_low;
  // The newest row can still change, so it goes into the result but not into the kept extremes,
  // which could not shrink again.
  if (nRows - 1 >= nFrom) {
    row(nRows - 1, &h, &l);
    *pHigh = std::max(*pHigh, h);
    *pLow = std::min(*pLow, l);
  }
}

}  // namespace tickchart
