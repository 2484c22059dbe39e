/*
 * Turns a symbol's ticks into chart geometry: times and prices to pixels and back, a price range
 * around a reference, label values, minute volumes and the rectangles to draw them in. The
 * arithmetic sits in functions that take plain numbers, while the bound methods read the key and
 * the mode data and hand them over. Order matters: periods come before any time mapping, CalcRange
 * before the price labels, labels before their widths, and BuildMinutes before CalcMax. The tick
 * searches share one coarse probe and then correct its guess tick by tick.
 */
#include "HKChartScales.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CheckItemList.h"
#include "FontRef.h"
#include "IStockMgr.h"
#include "ModeData.h"
#include "NumFormat.h"
#include "TickModeData.h"
#include "zephStock.h"

namespace {

// Zero and negative numbers count as missing too, so a reference, limit or volume has to be above
// zero to be used.
BOOL HasValue(int v) { return v != kStockNoValue && v > 0; }

// The sign is ignored and zero has one digit: 12345 gives 5.
int Digits(long long v) {
  int n = 1;
  for (v = std::llabs(v); v >= 10; v /= 10) n++;
  return n;
}

long long Pow10(int n) {
  long long p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

// The grid stands between the key and the range and label arithmetic, which therefore needs no
// key. m_pKey is used unchecked, so CalcRange and CalcLabels test IsBound before making one.
int HKKeyGrid::Spread(int nPrice) const { return m_pKey->FindSpread(nPrice); }
int HKKeyGrid::CheckUpper(int nPrice) const { return m_pKey->CheckUpperPrice(nPrice); }
int HKKeyGrid::CheckLower(int nPrice) const { return m_pKey->CheckLowerPrice(nPrice); }
int HKKeyGrid::FindUpper(int nPrice) const { return m_pKey->FindUpperPrice(nPrice); }

int CHKChartPeriods::AllowanceMinutes(int nShowBenchmark, int nSymbolType) {
  switch (nSymbolType) {
    case 2: case 3: case 4: case 11: case 15: return 10;
    default: return nShowBenchmark ? 10 : 7;
  }
}

// Each packed number holds opening and closing as HHMM pairs. With an allowance of 10, 9301200
// gives 34200 to 43800 seconds, and a second period of 13001600 gives 46800 to 58200 and takes the
// first end back to 43200. A first number of zero or less ends the reading, so the second is then
// ignored.
HKChartPeriods CHKChartPeriods::FromPacked(int nPacked1, int nPacked2, int nAllowance) {
  HKChartPeriods p;
  const int packed[2] = {nPacked1, nPacked2};
  int* starts[2] = {&p.start1, &p.start2};
  int* ends[2] = {&p.end1, &p.end2};
  int read = 0;
  for (int i = 0; i < 2 && packed[i] > 0; i++, read++) {
    const int from = packed[i] / 10000, to = packed[i] % 10000;
    *starts[i] = from / 100 * 3600 + from % 100 * 60;
    *ends[i] = (to / 100 * 60 + to % 100 + nAllowance) * 60;
  }
  // Only the last period runs on.
  if (read == 2) p.end1 -= nAllowance * 60;
  return p;
}

BOOL CHKChartPeriods::ReadPeriods(HKChartPeriods* pOut) {
  if (!pOut || !IsBound()) return FALSE;
  const int allowance = AllowanceMinutes(m_pData->GetShowBenchmark(), m_pKey->GetSymbolType());
  *pOut = FromPacked(m_pKey->GetTradeTime(0), m_pKey->GetTradeTime(1), allowance);
  return TRUE;
}

// The periods are laid end to end, so the break between them takes no width. With 34200-43200 and
// 46800-58200 the axis is 20400 seconds long; 48600 lies 9000 + 1800 = 10800 seconds in, which on
// columns 0 to 204 is x 108.
int CHKChartTimeAxis::TimeToX(int nLeft, int nRight, int t) const {
  const HKChartPeriods& p = m_periods;
  if (p.start1 < 0 || p.end1 < 0) return nLeft;
  const int len1 = p.end1 - p.start1, len2 = p.end2 - p.start2, total = len1 + len2;
  if (total <= 0) return nLeft;
  int h;
  // With a single period, times outside it stick to its nearer end.
  if (p.start2 == 0 && p.end2 == 0) {
    h = std::clamp(t, p.start1, std::max(p.start1, p.end1)) - p.start1;
  } else if (t >= p.start1 && t <= p.end1) {
    h = t - p.start1;
  } else if (t >= p.start2 && t <= p.end2) {
    h = len1 + t - p.start2;
  } else if (p.start1 < p.start2) {
    // Outside both periods in clock order: before the opening is the left end, the break collapses
    // onto the seam, and after the close is the right end.
    h = t < p.start1 ? 0 : t < p.start2 ? len1 : total;
  } else if (p.end1 == 86400 && p.start2 == 0) {
    // Across midnight: before the evening opening the axis starts.
    if (t < p.start1 && t > p.end2) return nLeft;
    h = total;
  } else {
    // The first period is the later one by the clock. A time after its end lies in the break and
    // goes to the seam; the others left over go to the right end.
    h = t > p.end1 ? len1 : total;
  }
  // nRight is exclusive, so the full length lands on nRight - 1. The product is taken in 64 bits
  // before dividing.
  return nLeft + static_cast<int>(static_cast<long long>(nRight - 1 - nLeft) * h / total);
}

// Reverses TimeToX: on the same axis x 108 gives 10800 seconds, past the first 9000, so 46800 +
// 1800 = 48600. The seam itself reads as the first period's end. Both directions round down, so a
// round trip can come back some seconds early.
int CHKChartTimeAxis::XToTime(int nLeft, int nRight, int x) const {
  const HKChartPeriods& p = m_periods;
  const int len1 = p.end1 - p.start1, len2 = p.end2 - p.start2, total = len1 + len2;
  if (x <= nLeft || p.start1 < 0 || total <= 0 || nRight - 1 <= nLeft) return p.start1;
  const int h = static_cast<int>(static_cast<long long>(std::min(x, nRight - 1) - nLeft) * total / (nRight - 1 - nLeft));
  return h <= len1 ? p.start1 + h : p.start2 + (h - len1);
}

// 1 means equal distances above and below the reference, 2 unequal ones, 3 a single linear scale
// without a split. 110/100/90 gives 1, 120/100/90 gives 2 and 120/100/100 gives 3. Equality is
// tested first, so a fully flat range is 1.
int CHKChartPriceScale::GetScaleKind(const HKPriceRange& r, int nClass) {
  if (nClass == 4) return 3;
  if (r.top - r.ref == r.ref - r.bottom) return 1;
  return r.bottom < r.ref && r.ref < r.top ? 2 : 3;
}

// Returns the row of the reference price, dividing the area by the two distances. For rows 0 to
// 300 and a range of 120/100/90 the ratio is 2, so the split is at row 200.
int CHKChartPriceScale::GetAreaSplit(int nTop, int nBottom, const HKPriceRange& r, int nSymbolType) {
  // No room below the reference: the upper part takes the area.
  if (r.ref - r.bottom <= 0) return nBottom - 1;
  double ratio = std::max(r.top - r.ref, 0.0) / (r.ref - r.bottom);
  // The cap leaves the lower part at least about a sixth of the height, however far the top is
  // from the reference.
  if (nSymbolType == 9) ratio = std::min(ratio, 5.0);
  return nTop + static_cast<int>((nBottom - nTop - 1) * ratio / (ratio + 1));
}

namespace {

// One part of the price area: [top, bottom) between the low and high value.
struct PricePart {
  int top, bottom;
  double low, high;
};

// The two parts share the split row, so the reference falls on the same row whether it is reached
// from above or from below.
PricePart PartOf(int nTop, int nBottom, BOOL bUpper, const HKPriceRange& r, int nKind, int nSymbolType) {
  if (nKind == 3) return {nTop, nBottom, r.bottom, r.top};
  const int split = CHKChartPriceScale::GetAreaSplit(nTop, nBottom, r, nSymbolType);
  return bUpper ? PricePart{nTop, split + 1, r.ref, r.top} : PricePart{split, nBottom, r.bottom, r.ref};
}

}  // namespace

// Each side of the reference is linear within its own part. In rows 0 to 300 with 120/100/90 and
// kind 2, price 110 gives row 100 and 95 gives row 250. Prices beyond the range stick to the edge
// of their part, and a flat range gives the part's top row.
int CHKChartTimeAxis::PriceToY(int nTop, int nBottom, double dPrice, const HKPriceRange& r, int nKind,
                               int nSymbolType) {
  const PricePart p = PartOf(nTop, nBottom, dPrice >= r.ref, r, nKind, nSymbolType);
  if (r.top == r.bottom || p.high == p.low) return p.top;
  const double y = (p.bottom - 1) - (p.bottom - 1 - p.top) * (dPrice - p.low) / (p.high - p.low);
  return std::clamp(static_cast<int>(y), p.top, std::max(p.top, p.bottom - 1));
}

// Reverses PriceToY, with the split row read as the upper part, whose low value is the reference.
// y is not clamped, so a row outside the area gives a price outside the range.
double CHKChartTimeAxis::YToPrice(int nTop, int nBottom, int y, const HKPriceRange& r, int nKind, int nSymbolType) {
  const BOOL upper = nKind == 3 || y <= CHKChartPriceScale::GetAreaSplit(nTop, nBottom, r, nSymbolType);
  const PricePart p = PartOf(nTop, nBottom, upper, r, nKind, nSymbolType);
  if (p.bottom - 1 <= p.top) return p.high;
  return p.low + (p.high - p.low) * (p.bottom - 1 - y) / (p.bottom - 1 - p.top);
}

// ---- price range

int CHKChartPriceScale::GetSymbolClass(int nSymbolType, BOOL bLimits, int nYScale) {
  // Y scale 3 overrides the symbol type, and class 4 leads GetScaleKind to the single linear
  // scale. Classes 1 and 3 are treated alike by ComputeRange and GetScaleKind.
  if (nYScale == 3) return 4;
  switch (nSymbolType) {
    case 1: return bLimits ? 1 : 3;
    case 12: case 15: case 16: case 26: case 27: return 3;
    case 2: case 3: case 4: return 2;
    default: return 4;
  }
}

// Opens a range around the reference wide enough for the farther of high and low plus one price
// step. It fails without a usable reference or when high and low are both zero or less, and *pOut
// is then left alone.
BOOL CHKChartPriceScale::ComputeRange(const HKRangeInput& in, const HKPriceGrid& grid, HKPriceRange* pOut) {
  if (!HasValue(in.ref) || (in.high <= 0 && in.low <= 0)) return FALSE;
  const long long ref = in.ref;
  long long top = in.high, bottom = in.low;
  const long long dist = std::max(std::llabs(in.high - ref), std::llabs(in.low - ref));
  if (in.nClass == 2) {
    const long long dev = in.high == 0 && in.low == 0 ? grid.Spread(in.ref) : dist + grid.Spread(in.high);
    // The first percentage that clears the deviation wins. With reference 20000, high 20300, low
    // 19900 and a spread of 1 the deviation is 301, so 2 % fits and the range is 20400 to 19600.
    // If none fits, the plain high and low stay.
    for (int p : {2, 5, 7, 10, 15, 25, 50, 100, 200, 300, 500}) {
      const long long t = ref * (100 + p) / 100;
      if (t > ref + dev) {
        top = t;
        bottom = ref * (100 - p) / 100;
        break;
      }
    }
  } else {
    const long long tick = std::max(1, grid.Spread(in.ref));
    const long long dev = dist + tick;
    long long step = -1;
    // Moves under half a percent get a step of 0.5 %, rounded up to whole ticks, so a quiet day is
    // not blown up to full height. Reference 10000 with a deviation of 30 gives a step of 50.
    if (dev == 0 || dev * 200 < ref) {
      step = ref * 5 / 1000;
      step = (step + tick - 1) / tick * tick;
    } else {
      // Percent steps in tenths: 0.5 %, 2 %, ...
      for (int g : {5, 20, 30, 40, 50, 70, 100, 150, 250, 500, 1000, 2000, 3000, 5000, 10000, 11500, 13000, 15000,
                    16500, 18000, 20000, 23000, 25000, 30000}) {
        // Reference 10000 with a deviation of 160 passes over 10050 and takes 10200, a step of
        // 200. When even the last entry is too small, step stays -1 and the raw high and low are
        // used.
        if (ref * (1000 + g) / 1000 > ref + dev) {
          step = ref * g / 1000;
          if (tick >= 2) step = (step + tick - 1) / tick * tick;
          break;
        }
      }
    }
    if (step >= 0) {
      top = grid.CheckUpper(static_cast<int>(ref + std::max(step, tick)));
      // The grid check may give back the reference itself; the next price up then keeps the range
      // from collapsing.
      if (top == ref) top = grid.FindUpper(in.ref);
      // The bottom mirrors the top after its grid check, so the two distances are equal here. Only
      // the index rounding and the limits below can make them differ.
      bottom = 2 * ref - top;
    }
  }
  // Both ends are rounded outwards to a unit that keeps four leading digits of the bottom: 24013
  // and 21987 become 24020 and 21980.
  if (IsIndexLike(in.nSymbolType)) {
    const int n = Digits(bottom);
    const long long unit = n > 4 ? Pow10(n - 4) : 1;
    top = (top + unit - 1) / unit * unit;
    bottom = bottom / unit * unit;
  }
  // Cutting at the limits can leave unequal sides: 120/100/80 with an upper limit of 110 becomes
  // 110/100/80, which GetScaleKind turns from kind 1 into 2.
  if (in.nYScale == 1) {
    if (HasValue(in.limitUp)) top = std::min<long long>(top, in.limitUp);
    bottom = std::max<long long>(bottom, HasValue(in.limitDown) ? in.limitDown : grid.Spread(0));
  }
  *pOut = {static_cast<double>(top), static_cast<double>(ref), static_cast<double>(bottom)};
  return TRUE;
}

// Field 6 is preferred; without it the first positive close in list 50 serves, so a range can
// still be built.
int CHKChartPriceScale::GetReferencePrice() const {
  if (!IsBound()) return kStockNoValue;
  const int ref = m_pKey->GetField(6);
  if (HasValue(ref)) return ref;
  for (int i = 0, n = m_pKey->GetTickCurrentIndex(50); i < n; i++)
    if (const int v = m_pKey->GetTickField(50, i, 514); HasValue(v)) return v;
  return kStockNoValue;
}

int CHKChartPriceScale::GetClass() const {
  if (!IsBound()) return 4;
  const BOOL limits = HasValue(m_pKey->GetField(10)) && HasValue(m_pKey->GetField(11));
  return GetSymbolClass(m_pKey->GetSymbolType(), limits, m_pData->GetYScale());
}

namespace {

// Highest and lowest close of list 50; FALSE when it has none.
BOOL ListRange(CStockKey* pKey, int* pHigh, int* pLow) {
  // The outputs are written only when a close is found, so after FALSE the caller's values stand.
  BOOL any = FALSE;
  for (int i = 0, n = pKey->GetTickCurrentIndex(50); i < n; i++) {
    const int v = pKey->GetTickField(50, i, 514);
    if (v == kStockNoValue) continue;
    const int c = std::max(v, 0);
    *pHigh = any ? std::max(*pHigh, c) : c;
    *pLow = any ? std::min(*pLow, c) : c;
    any = TRUE;
  }
  return any;
}

}  // namespace

// The result tells whether the range changed, not whether it was found: an unchanged range and a
// failure both return FALSE, and only pFailed tells them apart. A failure keeps the previous
// m_range.
BOOL CHKChartPriceScale::CalcRange(const std::vector<std::unique_ptr<CStockKey>>* pBenchmarks, BOOL* pFailed) {
  if (pFailed) *pFailed = TRUE;
  if (!IsBound()) return FALSE;
  HKRangeInput in;
  in.ref = GetReferencePrice();
  if (!HasValue(in.ref)) return FALSE;
  m_pKey->UpdateTick(50);
  // Without closes the range starts flat at the reference, and ComputeRange widens it.
  if (!ListRange(m_pKey, &in.high, &in.low)) in.high = in.low = in.ref;
  const int date = m_pKey->GetField(3);
  for (size_t i = 0; pBenchmarks && i < pBenchmarks->size(); i++) {
    CStockKey* b = (*pBenchmarks)[i].get();
    const int bref = b->GetField(6);
    // A benchmark of another date, or without a reference to scale by, would distort the range.
    if (b->GetField(3) != date || !HasValue(bref)) continue;
    b->UpdateTick(50);
    int hi = 0, lo = 0;
    if (!ListRange(b, &hi, &lo)) continue;
    // Benchmark prices are compared by their relative move: a high of 206 over a reference of 200
    // counts as 10300 for a symbol whose reference is 10000.
    in.high = std::max(in.high, static_cast<int>(static_cast<long long>(hi) * in.ref / bref));
    in.low = std::min(in.low, static_cast<int>(static_cast<long long>(lo) * in.ref / bref));
  }
  in.nClass = GetClass();
  in.nSymbolType = m_pKey->GetSymbolType();
  in.nYScale = m_pData->GetYScale();
  in.limitUp = m_pKey->GetField(10);
  in.limitDown = m_pKey->GetField(11);
  HKPriceRange r;
  if (!ComputeRange(in, HKKeyGrid(m_pKey), &r)) return FALSE;
  if (pFailed) *pFailed = FALSE;
  const BOOL changed = r.top != m_range.top || r.bottom != m_range.bottom || r.ref != m_range.ref;
  m_range = r;
  return changed;
}

// ---- price labels

namespace {

// Chooses a label step for one side of the reference that divides the span at most three times.
// Span 200, tick 10, 100 rows and label height 12 give 7 slots and a first step of 30; that is 6
// steps, so it grows to 40, 50 and then 60. From 9 steps on it is multiplied instead, to get there
// in fewer rounds.
int HalfStep(long long span, int nTick, int nHalfHeight, int nLabelHeight) {
  const int tick = std::max(1, nTick);
  const long long ticks = span / tick;
  const int slots = std::max(1, (nHalfHeight - nLabelHeight / 2 - 1) / (nLabelHeight + 1));
  long long step = std::max<long long>(1, (ticks + slots - 1) / slots) * tick;
  while (span / step > 3) {
    const long long q = span / step;
    if (q / 3 < 3) step += tick;
    else step *= q / 3;
  }
  return static_cast<int>(step);
}

}  // namespace

void CHKChartPriceScale::ComputeLabels(const HKPriceRange& r, int nKind, int nSymbolType, int nAreaTop,
                                       int nAreaBottom, int nLabelHeight, const HKPriceGrid& grid, int* pValues) {
  // Zero marks an unused slot, and the width calculation skips it. Kind 3 and areas too low for
  // text leave all slots at zero.
  for (int i = 0; i < kLabels; i++) pValues[i] = 0;
  if (nKind == 3 || nAreaBottom - nAreaTop < nLabelHeight / 2) return;
  const int top = static_cast<int>(r.top), ref = static_cast<int>(r.ref), bottom = static_cast<int>(r.bottom);
  const int split = GetAreaSplit(nAreaTop, nAreaBottom, r, nSymbolType);
  const int gap = nLabelHeight + 1;
  auto y = [&](int v) { return CHKChartTimeAxis::PriceToY(nAreaTop, nAreaBottom, v, r, nKind, nSymbolType); };
  int n = 0;
  pValues[n++] = ref;
  // Upwards, then top; downwards from the reference, then bottom.
  for (int dir : {1, -1}) {
    const int end = dir > 0 ? top : bottom;
    const long long span = std::llabs(static_cast<long long>(end) - ref);
    if (span <= 0) continue;
    const int half = dir > 0 ? split + 1 - nAreaTop : nAreaBottom - split;
    const int step = HalfStep(span, grid.Spread(dir > 0 ? top : ref), half, nLabelHeight);
    int prevY = y(ref);
    const int endY = y(end);
    for (int k = 1; n < kLabels; k++) {
      // Counting from the reference each time keeps the grid's rounding from adding up over the
      // steps.
      const long long raw = static_cast<long long>(ref) + dir * static_cast<long long>(k) * step;
      const int v = dir > 0 ? grid.CheckUpper(static_cast<int>(raw)) : grid.CheckLower(static_cast<int>(raw));
      if (dir > 0 ? v >= end : v <= end) break;
      const int vy = y(v);
      // A label must clear both the last one kept and the end value's row. From 1000 to 1200 in
      // steps of 60 over 100 rows with a gap of 13, 1060 and 1120 stay, 1180 is too close to 1200
      // and is dropped, and 1200 is added after the loop. The upper side runs first, so it has
      // first claim on the slots.
      if (std::abs(vy - prevY) > gap && std::abs(vy - endY) > gap) {
        pValues[n++] = v;
        prevY = vy;
      }
    }
    if (n < kLabels && std::abs(endY - prevY) > gap) pValues[n++] = end;
  }
}

// Shows about four significant digits, going by the smaller of reference and top. With two
// decimals, 123456 has no digits to spare and prints 1234, while 12345 has one and prints one
// decimal. bLong adds a decimal to either form.
CString CHKChartPriceScale::FormatIndexPrice(const CStockKey* pKey, int nValue, int nRef, int nTop, BOOL bLong) {
  const int decimals = pKey->GetDecimalPt();
  const int spare = decimals - (Digits(std::min(nRef, nTop)) - 4);
  CString s;
  if (spare <= 0) {
    s.Format(bLong ? "%.1f" : "%d", bLong ? nValue / std::pow(10.0, decimals) : static_cast<int>(nValue / std::pow(10.0, decimals)));
    return s;
  }
  const int shown = std::min(decimals, spare) + (bLong ? 1 : 0);
  s.Format("%.*f", shown, nValue / std::pow(10.0, decimals));
  return s;
}

CString CHKChartPriceScale::FormatLabel(const CStockKey* pKey, int nValue, int nRef, int nTop, int nYLabel) {
  CString s;
  // The change is passed in hundredths of a percent: 10200 over 10000 gives 200. Without a
  // reference the label is empty.
  if (nYLabel == 2) {
    if (HasValue(nRef))
      pKey->GetPriceChangeRatioString(
          static_cast<int>(std::llround((static_cast<double>(nValue) - nRef) * 10000.0 / nRef)), s);
    return s;
  }
  if (IsIndexLike(pKey->GetSymbolType())) return FormatIndexPrice(pKey, nValue, nRef, nTop);
  pKey->GetPriceString(nValue, s);
  return s;
}

void CHKChartPriceScale::CalcLabels(int nAreaTop, int nAreaBottom, int nLabelHeight) {
  if (!IsBound()) return;
  ComputeLabels(m_range, GetScaleKind(), m_pKey->GetSymbolType(), nAreaTop, nAreaBottom, nLabelHeight,
                HKKeyGrid(m_pKey), m_anLabels);
}

int CHKChartPriceScale::CalcLabelWidth(CDC* pDC, CFont* pFont) const {
  if (!IsBound() || !pDC) return 0;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int ref = static_cast<int>(m_range.ref), top = static_cast<int>(m_range.top);
  int w = 0;
  BOOL any = FALSE;
  for (int v : m_anLabels) {
    if (v == 0) continue;
    any = TRUE;
    w = std::max(w, static_cast<int>(pDC->GetTextExtent(FormatLabel(m_pKey, v, ref, top, m_pData->GetYLabel())).cx));
  }
  // When no label was chosen the margin still needs a width, so the reference price is measured,
  // or a sample text if there is none.
  if (!any) {
    const int r = GetReferencePrice();
    if (HasValue(r)) w = pDC->GetTextExtent(FormatLabel(m_pKey, r, r, std::max(top, r), m_pData->GetYLabel())).cx;
    else w = pDC->GetTextExtent("00.00").cx + pDC->GetTextExtent("0").cx;
  }
  if (pFont) pDC->SelectObject(pOld);
  return w;
}

// ---- minute volumes

void CHKChartVolume::SumMinutes(int nCount, int (*fnTime)(const void*, int), int (*fnVolume)(const void*, int),
                                const void* pSource, std::vector<unsigned>* pTimes, std::vector<unsigned>* pVolumes) {
  // Volumes are added up per minute, comparing only with the last entry, so ticks have to come in
  // time order. Ticks at 34265 and 34290 both go to 34260. FindMinute's binary search relies on
  // the same order.
  pTimes->clear();
  pVolumes->clear();
  try {
    for (int i = 0; i < nCount; i++) {
      const int t = fnTime(pSource, i), v = fnVolume(pSource, i);
      if (t == kStockNoValue || t < 0 || !HasValue(v)) continue;
      const unsigned minute = static_cast<unsigned>(t - t % 60);
      if (pTimes->empty() || pTimes->back() != minute) {
        // Grown a block at a time.
        if (pTimes->size() == pTimes->capacity()) {
          pTimes->reserve(pTimes->size() + 100);
          pVolumes->reserve(pTimes->size() + 100);
        }
        pTimes->push_back(minute);
        pVolumes->push_back(0);
      }
      pVolumes->back() += static_cast<unsigned>(v);
    }
  } catch (const std::bad_alloc&) {
    // Both lists are emptied together, because FindMinute uses a position in one as an index into
    // the other.
    pTimes->clear();
    pVolumes->clear();
  }
}

BOOL CHKChartVolume::BuildMinutes() {
  if (!IsBound()) return FALSE;
  // The lambdas capture nothing, so they convert to plain function pointers; the key travels as
  // pSource instead.
  SumMinutes(
      m_pKey->GetTickCurrentIndex(1),
      [](const void* k, int i) { return static_cast<const CStockKey*>(k)->GetTickField(1, i, 47); },
      [](const void* k, int i) { return static_cast<const CStockKey*>(k)->GetTickField(1, i, 51); }, m_pKey,
      &m_times, &m_volumes);
  return TRUE;
}

// Has to follow BuildMinutes, which leaves m_nMax as it was. The result tells whether the volume
// scale changed.
BOOL CHKChartVolume::CalcMax() {
  unsigned m = 0;
  for (unsigned v : m_volumes) m = std::max(m, v);
  const BOOL changed = m != m_nMax;
  m_nMax = m;
  return changed;
}

// Volume zero lies on the last row and nMax on nTop. In rows 0 to 100, 100 out of 400 gives row
// 75; larger volumes stop at the top, and a maximum of zero gives the base row.
int CHKChartVolume::VolumeToY(int nTop, int nBottom, double dVolume, unsigned nMax) {
  if (nMax == 0) return nBottom - 1;
  const int y = (nBottom - 1) - static_cast<int>((nBottom - 1 - nTop) * dVolume / nMax);
  return std::max(y, nTop);
}

void CHKChartVolume::ComputeLabels(unsigned nMax, int nAreaTop, int nAreaBottom, int nLabelHeight, unsigned* pValues) {
  for (int i = 0; i < kLabels; i++) pValues[i] = 0;
  // The step comes from the first two digits of 1.2 times the maximum. For 1000 that is 1200, so c
  // is 12, the first x with 4x above 12 is 5, and the step is 500, giving labels 500 and 1000. As
  // c is at most 99, the entry 25 fits at the latest.
  const long long a = static_cast<long long>(nMax) * 12 / 10;
  const int n = Digits(a);
  long long c = a == 0 ? 6 : a < 5 ? a + 1 : a;
  if (n > 2) c /= Pow10(n - 2);
  long long e = 0;
  for (int x : {1, 2, 3, 5, 10, 15, 20, 25})
    if (x * 4 > c) {
      e = x;
      break;
    }
  long long step = Pow10(std::max(n - 2, 0)) * e;
  if (step <= 0 || nMax == 0) return;
  const int slots = std::max(1, (nAreaBottom - nAreaTop - nLabelHeight / 2 - 1) / (nLabelHeight + 1));
  const long long k = nMax / step / slots;
  if (k > 2) step *= k;
  while (nMax / step > 3) step *= 2;
  const int y0 = VolumeToY(nAreaTop, nAreaBottom, 0, nMax);
  int stored = 0;
  // Labels within one text height of the base row are left out. The step was doubled until at most
  // three multiples fit.
  for (long long v = step; v <= static_cast<long long>(nMax) / step * step && stored < kLabels; v += step)
    if (VolumeToY(nAreaTop, nAreaBottom, static_cast<double>(v), nMax) < y0 - nLabelHeight)
      pValues[stored++] = static_cast<unsigned>(v);
}

int CHKChartVolume::CalcLabelWidth(CDC* pDC, CFont* pFont) const {
  if (!IsBound() || !pDC) return 0;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  int w = 0;
  for (unsigned v : m_anLabels) {
    if (v == 0) continue;
    CString s;
    FormatQuoteValue(m_pKey->GetIDText(), m_pKey->GetSymbolType(), m_pKey->GetSubType(), &s, v, 51,
                     m_pKey->GetField(13), m_pKey->GetField(128), nullptr, FALSE);
    w = std::max(w, static_cast<int>(pDC->GetTextExtent(s).cx));
  }
  if (pFont) pDC->SelectObject(pOld);
  return w;
}

// t has to be a minute's start: with an entry at 34260, 34265 still gives -1. The clamp keeps a
// negative t from wrapping to a huge unsigned number.
long long CHKChartVolume::FindMinute(int t) const {
  const auto it = std::lower_bound(m_times.begin(), m_times.end(), static_cast<unsigned>(std::max(t, 0)));
  if (t < 0 || it == m_times.end() || *it != static_cast<unsigned>(t)) return -1;
  return m_volumes[it - m_times.begin()];
}

// ---- layout

BOOL CHKChartLayout::Compute(const CRect& rcClient, const Metrics& m, int nPriceLabelWidth, int nVolumeLabelWidth,
                             HKChartRects* pOut) {
  *pOut = {};
  CRect r = rcClient;
  r.DeflateRect(1, 1);
  r.left += m.nZeroDotWidth;
  const int h = m.nTimeHeight;
  // Half a text height and 3 pixels stay free above and below, since the label columns reach half
  // a line beyond the frame.
  CRect frame(r.left, r.top + h / 2 + 3, r.right, (r.bottom - h) - (h / 2 + 3));
  if (frame.Width() < 3 * h || frame.Height() < h) return FALSE;
  const int pw = std::max(nPriceLabelWidth, 2), vw = std::max(nVolumeLabelWidth, 2);
  // Both label columns end at the same right edge. Their widths move only horizontal edges, so the
  // heights used to choose labels do not depend on the labels themselves.
  const int w = std::max(pw, vw);
  // Volume gets 33 % rounded down and price the rest: 268 rows split into 180 and 88.
  const int priceH = frame.Height() - frame.Height() * 33 / 100;
  pOut->priceLabels.SetRect(frame.left + w - pw, frame.top - h / 2, frame.left + w, frame.top + h / 2 + priceH);
  pOut->volumeLabels.SetRect(frame.left + w - vw, pOut->priceLabels.bottom, frame.left + w, frame.bottom + h / 2);
  frame.left += w + 3;
  frame.right -= 3;
  pOut->frame = frame;
  pOut->price.SetRect(frame.left, frame.top, frame.right, frame.top + priceH);
  pOut->volume.SetRect(frame.left, frame.top + priceH, frame.right, frame.bottom);
  // Starts half a time label left of the chart, leaving room for a text centred on its left edge.
  pOut->timeAxis.SetRect(pOut->price.left - m.nTimeWidth / 2, r.bottom - h, pOut->price.right, r.bottom);
  return TRUE;
}

CHKChartLayout::Metrics CHKChartLayout::Measure(CDC* pDC, CFont* pFont) {
  Metrics m;
  if (!pDC) return m;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  m.nZeroDotWidth = pDC->GetTextExtent("0.").cx;
  const CSize t = pDC->GetTextExtent("00:00");
  m.nTimeWidth = t.cx;
  m.nTimeHeight = t.cy;
  if (pFont) pDC->SelectObject(pOld);
  return m;
}

BOOL CHKChartLayout::CalcRects(CDC* pDC, CFont* pFont, const CRect& rcClient, HKChartRects* pOut) const {
  if (!IsBound() || !pDC) return FALSE;
  return Compute(rcClient, Measure(pDC, pFont), m_nPriceLabelWidth, m_nVolumeLabelWidth, pOut);
}

CFont* CHKChartFontSource::GetFont() const {
  if (!IsBound()) return nullptr;
  CFontRef* p = m_pData->GetFont(1);
  return p ? p->GetFont() : nullptr;
}

// ---- tick searches

int CHKChartTimeAxis::TickTime(int i) const { return m_pKey->GetTickField(1, i, 47); }

// Ticks without a time, or with field 48 missing or zero, are passed over by the searches.
BOOL CHKChartTimeAxis::IsCounted(int i) const {
  const int t = TickTime(i), p = m_pKey->GetTickField(1, i, 48);
  return t != kStockNoValue && t >= 0 && p != kStockNoValue && p != 0;
}

// Probes the time-ordered ticks at coarse steps and pulls both bounds in until at most 10 apart or
// unmoved. For 0 to 999 with the target at tick 437 it goes to 400-500 and then 430-440. The
// result is only a starting guess, which the callers correct.
void CHKChartTimeAxis::NarrowTickRange(int nTarget, int* pLo, int* pHi) const {
  if (!IsBound()) return;
  for (BOOL changed = TRUE; changed && *pHi - *pLo > 10;) {
    changed = FALSE;
    const int span = *pHi - *pLo;
    const int step = span >= 100 ? (span + 1) / 10 : span < 40 ? 5 : (span + 1) / 5;
    for (int i = *pLo + step; i < *pHi; i += step) {
      const int t = TickTime(i);
      if (t == kStockNoValue) continue;
      if (t < nTarget) {
        if (i != *pLo) changed = TRUE;
        *pLo = i;
      } else if (t > nTarget) {
        if (i != *pHi) changed = TRUE;
        *pHi = i;
        break;
      }
    }
  }
}

int CHKChartTimeAxis::FindTickAtX(int nLeft, int nRight, int x) const {
  if (!IsBound()) return -1;
  const int n = m_pKey->GetTickCurrentIndex(1);
  int first = -1, last = -1;
  for (int i = 0; i < n && first < 0; i++)
    if (IsCounted(i)) first = i;
  for (int i = n - 1; i >= 0 && last < 0; i--)
    if (IsCounted(i)) last = i;
  // Right of the last counted tick nothing is found, whereas left of the first one the first is
  // returned.
  if (first < 0 || x > TimeToX(nLeft, nRight, TickTime(last))) return -1;
  if (x < TimeToX(nLeft, nRight, TickTime(first))) return first;
  int lo = first, hi = last;
  NarrowTickRange(XToTime(nLeft, nRight, x), &lo, &hi);
  // The guess may land right of x: step back to a tick left of it.
  while (lo > first && (!IsCounted(lo) || TimeToX(nLeft, nRight, TickTime(lo)) > x)) lo--;
  int left = -1, right = -1;
  for (int i = lo; i <= last; i++) {
    if (!IsCounted(i)) continue;
    const int xi = TimeToX(nLeft, nRight, TickTime(i));
    if (xi <= x) {
      left = i;
    } else {
      right = i;
      break;
    }
  }
  // An exact column gives its last tick. Otherwise the nearer neighbour wins and a tie goes right:
  // between columns 100 and 104, x 102 takes 104.
  if (left >= 0 && TimeToX(nLeft, nRight, TickTime(left)) == x) return left;
  if (left < 0) return right;
  if (right < 0) return left;
  const int dl = x - TimeToX(nLeft, nRight, TickTime(left)), dr = TimeToX(nLeft, nRight, TickTime(right)) - x;
  return dl < dr ? left : right;
}

// x serves only as a hint for the starting point, and a negative x uses t instead; the answer is
// decided by t. Among ticks of equal time the last is returned.
int CHKChartTimeAxis::FindTickAtOrBefore(int nLeft, int nRight, int x, int t) const {
  if (!IsBound()) return -1;
  const int n = m_pKey->GetTickCurrentIndex(1);
  int lo = 0, hi = n - 1;
  if (n > 0) NarrowTickRange(x >= 0 ? XToTime(nLeft, nRight, x) : t, &lo, &hi);
  // The probe guessed from x; walk back while the guess lies after t.
  while (lo > 0 && (!IsCounted(lo) || TickTime(lo) > t)) lo--;
  int found = -1;
  for (int i = lo; i < n; i++) {
    if (!IsCounted(i)) continue;
    const int ti = TickTime(i);
    if (ti > t) break;
    found = i;
  }
  return found;
}

int CHKChartTimeAxis::FindFirstTickAtOrAfterX(int nLeft, int nRight, int x) const {
  if (!IsBound()) return -1;
  const int n = m_pKey->GetTickCurrentIndex(1);
  int lo = 0, hi = n - 1, last = -1;
  if (n > 0) NarrowTickRange(XToTime(nLeft, nRight, x), &lo, &hi);
  while (lo > 0 && (!IsCounted(lo) || TimeToX(nLeft, nRight, TickTime(lo)) >= x)) lo--;
  // Starting left of x makes the first hit the earliest tick there. When no tick reaches x, the
  // last counted one is returned.
  for (int i = lo; i < n; i++) {
    if (!IsCounted(i)) continue;
    last = i;
    if (TimeToX(nLeft, nRight, TickTime(i)) >= x) return i;
  }
  return last;
}

// ---- benchmarks

BOOL CHKChartBenchmarkSet::IsShown() const { return m_pData && m_pData->GetShowBenchmark(); }

BOOL CHKChartBenchmarkSet::LoadBenchmarks(Keys* pKeys) {
  ReleaseBenchmarks(pKeys);
  if (!m_pData) return FALSE;
  // The pane's chosen list; a page that has none takes the symbol's own, as the tick chart does.
  CCheckItemList own(CCheckItemList::KIND_BENCHMARK);
  // pList may end up pointing at own, which therefore has to outlive the loop below.
  const CCheckItemList* pList = m_pData->GetBenchmark(m_pData->GetBenchmarkSel());
  if ((!pList || pList->GetCount() == 0) && m_pKey) {
    if (!own.LoadFromStockKey(m_pKey) || own.GetCount() == 0) own.FillFromStockMgr(m_pKey);
    pList = &own;
  }
  if (!pList || pList->GetCount() == 0 || pList->GetCheckedCount() == 0) return FALSE;
  const ModeDataHooks& hooks = GetModeDataHooks();
  IStockMgr* pMgr = hooks.fnStockMgr ? hooks.fnStockMgr() : nullptr;
  for (int i = 0; i < pList->GetCount(); i++) {
    if (!pList->IsItemChecked(i)) continue;
    const CString id = pList->GetItemText(i);
    if (m_pKey && id.CompareNoCase(m_pKey->GetIDText()) == 0) continue;
    CStockKey* pRaw = nullptr;
    if (pMgr) {
      if (!pMgr->CreateStockKey(id, &pRaw, 1)) pRaw = nullptr;
    } else {
      // Outside the program: the cache's own key.
      pRaw = new CStockKey;
      if (!pRaw->Setup(id)) {
        delete pRaw;
        pRaw = nullptr;
      }
    }
    if (!pRaw) continue;
    // Ownership is taken before the updates, so the key is freed even if a later call throws.
    std::unique_ptr<CStockKey> key(pRaw);
    // CalcRange reads a benchmark's fields 3 and 6 without updating its quote, so that is done
    // here.
    key->UpdateQuote();
    key->UpdateTick(1, 0, 0);
    pKeys->push_back(std::move(key));
  }
  // TRUE means that something was checked; the list can still be empty if each entry was the
  // symbol itself or gave no key.
  return TRUE;
}

CRect CHKChartBenchmarkSet::NewTicksRect(CStockKey* pBenchmark, const HKChartPeriods& periods,
                                         const CRect& rcPrice) const {
  CRect r;
  if (!pBenchmark) return r;
  CHKChartTimeAxis axis;
  axis.SetPeriods(periods);
  const int n = pBenchmark->GetTickCurrentIndex(1);
  if (n <= 0) return r;
  const int newestX = axis.TimeToX(rcPrice.left, rcPrice.right, pBenchmark->GetTickField(1, n - 1, 47));
  int fromX = rcPrice.left;
  // Reaches back to the nearest earlier tick in another column, so the line leading into the
  // newest one is covered. With the newest at 120 and earlier ticks at 120 and 117, columns 117 to
  // 120 are returned; if no other column exists, the rectangle starts at the left edge.
  for (int i = n - 2; i >= 0; i--) {
    const int t = pBenchmark->GetTickField(1, i, 47);
    if (t == kStockNoValue) continue;
    const int x = axis.TimeToX(rcPrice.left, rcPrice.right, t);
    if (x != newestX) {
      fromX = x;
      break;
    }
  }
  r.SetRect(fromX, rcPrice.top, newestX + 1, rcPrice.bottom);
  return r;
}
