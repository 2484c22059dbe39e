// The statistics chart pane's series: what each chart kind reads, the day
// series and minute bars loaded into the pane, and the snapshot stores every
// pane of kind 3 shares.
#include <algorithm>
#include <cstdio>

#include "AdvPaneWnd.h"
#include "MarketModeData.h"
#include "TAStockKeyBase.h"

namespace {

// The smallest int marks a field that holds no value. Test with Has() before any arithmetic, or
// the mark is taken for a huge negative number.
constexpr int kNoValue = static_cast<int>(0x80000000);

// a and b are the lists read through m_pIndexKey for the day chart's first and second line, c and
// d the lists read through m_pStatKey for snapshots. series is how many day lines LoadSeries
// reads.
struct KindSeries {
  int a, b, c, d, series;
};
// Indexed by kind. Row 0 is the fallback for an unknown kind, and its zeros make SeriesOfKind
// return FALSE. Kinds 7 to 10 load one day line, so their b merely repeats a.
constexpr KindSeries kSeries[13] = {
    {0, 0, 0, 0, 0},     {1, 1, 11, 11, 2},   {4, 5, 12, 13, 2},   {8, 8, 14, 14, 2},   {19, 19, 15, 15, 2},
    {20, 20, 16, 16, 2}, {6, 7, 17, 18, 2},   {8, 8, 14, 14, 1},   {8, 8, 14, 14, 1},   {26, 26, 23, 23, 1},
    {26, 26, 23, 23, 1}, {1, 11, 1, 11, 2},   {1, 11, 1, 11, 2},
};

// Kinds 1 to 10 own a store each, except 7 and 8 (one) and 3 to 5 (three lists of one).
CAdvSnapshotStore g_stores[10];
// Kept as yyyymmdd, so a plain integer comparison orders dates. It is shared by the panes just as
// the stores are.
int g_sessionDate = 0;

BOOL Has(int v) { return v != kNoValue; }
double Or0(int v) { return Has(v) ? static_cast<double>(v) : 0.0; }

// The share of x in x + y as a percentage: 30 and 10 give 75. Unlike Ratio it answers 0 for
// missing input, so the store gets a plain zero.
double SnapRatio(int x, int y) {
  if (!Has(x) || !Has(y) || x + y == 0) return 0;
  return static_cast<double>(x) * 100.0 / (static_cast<double>(x) + y);
}

}  // namespace

// Grows the store on demand, which lets AppendSnapshot write at index count. Growth can move the
// records, so a reference from an earlier call must not be kept across a call with a larger index.
CAdvSnapshot& CAdvSnapshotStore::At(int i) {
  if (i >= static_cast<int>(records.size())) records.resize(static_cast<size_t>(i) + 1);
  return records[static_cast<size_t>(std::max(i, 0))];
}

// time is in seconds since midnight: 34205 gives 9 hours, 30 minutes and 5 seconds.
CString CAdvMinuteBar::FormatTime() const {
  CString s;
  s.Format("%2d:%02d:%02d", time / 3600, time / 60 % 60, time % 60);
  return s;
}

// Kind 8 is sent to slot 6, the slot of kind 7, because one record holds both their values. Kinds
// 11 and 12 get null, which turns the snapshot methods into no-ops for the minute charts.
CAdvSnapshotStore* CAdvPaneWnd::StoreOf(int nKind) {
  if (nKind < 1 || nKind > 10) return nullptr;
  return &g_stores[nKind == 8 ? 6 : nKind - 1];
}

int& CAdvPaneWnd::SessionDate() { return g_sessionDate; }

// Answers kMissing where no share can be computed, so that HitLine can tell an absent day point
// from a real one.
double CAdvPaneWnd::Ratio(int x, int y) {
  if (!Has(x) || !Has(y) || x + y == 0) return kMissing;
  return static_cast<double>(x) * 100.0 / (static_cast<double>(x) + y);
}

// The four outputs are written even when the result is FALSE, as zeros for an unknown kind. Only
// pSeriesCount may be null.
BOOL CAdvPaneWnd::SeriesOfKind(int nKind, int* a, int* b, int* c, int* d, int* pSeriesCount) {
  const KindSeries k = nKind >= 1 && nKind <= 12 ? kSeries[nKind] : kSeries[0];
  *a = k.a;
  *b = k.b;
  *c = k.c;
  *d = k.d;
  if (pSeriesCount) *pSeriesCount = k.series;
  return k.a > 0 && k.b > 0 && k.c > 0 && k.d > 0;
}

// Besides the lists, this stores the line count of the current kind in m_nSeriesCount, which
// LoadSeries loops over. Without settings the kind is 0, so the count becomes 0 and the call
// fails.
BOOL CAdvPaneWnd::GetSeriesOfKind(int* a, int* b, int* c, int* d) {
  int n = 0;
  const BOOL ok = SeriesOfKind(AdvID(), a, b, c, d, &n);
  m_nSeriesCount = n;
  return ok;
}

int CAdvPaneWnd::GetSnapTime(int i) const {
  return i >= 0 && i < static_cast<int>(m_snapTimes.size()) ? m_snapTimes[static_cast<size_t>(i)] : 0;
}

void CAdvPaneWnd::SetSnapTime(int i, int t) {
  if (i < 0) return;
  if (i >= static_cast<int>(m_snapTimes.size())) m_snapTimes.resize(static_cast<size_t>(i) + 1, 0);
  m_snapTimes[static_cast<size_t>(i)] = t;
}

void CAdvPaneWnd::SetRanges(const Ranges& r) {
  m_dDayMax = r.dayMax;
  m_dDayMin = r.dayMin;
  m_dSnapMax = r.snapMax;
  m_dSnapMin = r.snapMin;
  m_dSnapVolMax = r.snapVolMax;
  m_dSnapVolMin = r.snapVolMin;
  m_dDayVolMax = r.dayVolMax;
  m_dDayVolMin = r.dayVolMin;
  m_dDayRef = r.dayRef;
  m_dSnapRef = r.snapRef;
}

// ---- loading

void CAdvPaneWnd::WidenDay(int nSeries, double v, double up, double down) {
  // Zero and negative values are no points, and letting them in would drag the minimum down.
  if (v <= 0) return;
  // The second line of kind 1 is turnover, which has its own axis and gets no headroom.
  if (nSeries == 1 && AdvID() == 1) {
    m_dDayVolMax = std::max(m_dDayVolMax, v);
    m_dDayVolMin = std::min(m_dDayVolMin, v);
    return;
  }
  // Headroom is added only when a value passes the present limit. With up at 1.0005, a value of
  // 110 sets the maximum to 110.055, and a later 110.02 leaves it there.
  if (v > m_dDayMax) m_dDayMax = v * up;
  if (v < m_dDayMin) m_dDayMin = v * down;
}

void CAdvPaneWnd::WidenMinute(const CAdvMinuteBar& bar, double up, double down) {
  for (double v : {bar.close, bar.close2}) {
    if (v <= 0) continue;
    if (v > m_dDayMax) m_dDayMax = v * up;
    if (v < m_dDayMin) m_dDayMin = v * down;
  }
  if (bar.amount > 0) {
    m_dDayVolMax = std::max(m_dDayVolMax, bar.amount);
    m_dDayVolMin = std::min(m_dDayVolMin, bar.amount);
  }
}

// The two lists are merged by row number, not by time: pass 0 writes close and amount, pass 1
// writes close2 into the same bars. Pass 0 must run first because it sets the count that pass 1
// can only lower.
void CAdvPaneWnd::LoadMinuteBars(int nSeries, int nList) {
  ZephMinTick* pTicks = nullptr;
  const int n = m_pIndexKey->GetNewMinTickData(nList, 2, &pTicks, TRUE);
  if (nSeries == 0) m_nDayCount = n;
  else m_nDayCount = std::min(m_nDayCount, n);
  const int unit = m_pIndexKey->GetField(128);
  const double up = 1.0005, down = 0.9995;
  for (int r = 0; r < n && pTicks; r++) {
    // The tick record is read as an array of ints: slot 1 is the time, slot 5 the price and slot 6
    // the amount. This depends on the memory layout of ZephMinTick.
    const auto* f = reinterpret_cast<const int*>(&pTicks[r]);
    if (r >= static_cast<int>(m_minuteBars.size())) m_minuteBars.push_back(CAdvMinuteBar());
    CAdvMinuteBar& bar = m_minuteBars[static_cast<size_t>(r)];
    if (nSeries == 0) {
      bar.close = Has(f[5]) ? f[5] * PriceScale() : 0;
      bar.amount = Has(f[6]) && Has(unit) ? static_cast<double>(f[6]) * unit * 1e-8 : 0;
    } else {
      bar.close2 = Has(f[5]) ? f[5] * PriceScale() : 0;
    }
    bar.time = f[1];
    WidenMinute(bar, up, down);
  }
  delete[] pTicks;  // the cache's copy is the caller's
}

// Ranges are only widened here, so callers that load day lines run InitRanges first. bDayLines
// reads the lists again, while bLastSnapshot just copies the newest stored snapshot into the pane.
void CAdvPaneWnd::LoadSeries(BOOL bDayLines, BOOL bLastSnapshot) {
  int a, b, c, d;
  if (!GetSettings() || !GetSeriesOfKind(&a, &b, &c, &d)) return;
  const int kind = AdvID();
  if (bLastSnapshot && kind <= 10 && m_pStatKey) CopySnapshot(kind, m_nSnapCount > 0 ? m_nSnapCount - 1 : 0);
  // The percentage kinds 2 to 6 get no headroom on the day chart; the others get 0.05 percent on
  // either side.
  const double up = kind >= 2 && kind <= 6 ? 1.0 : 1.0005;
  const double down = kind >= 2 && kind <= 6 ? 1.0 : 0.9995;
  if (bDayLines && m_pIndexKey && m_nSeriesCount > 0) {
    for (int s = 0; s < m_nSeriesCount; s++) {
      const int list = s == 0 ? a : b;
      if (kind == 11 || kind == 12) {
        LoadMinuteBars(s, list);
        continue;
      }
      const int n = m_pIndexKey->GetTickCurrentIndex(list);
      // Only rows that both lists have are counted: lists of 270 and 268 rows give 268.
      if (s == 0) m_nDayCount = n;
      else m_nDayCount = std::min(m_nDayCount, n);
      for (int r = 0; r < n; r++) {
        auto F = [&](int field) { return m_pIndexKey->GetTickField(list, r, field); };
        double v = kMissing;
        BOOL store = TRUE;
        switch (kind) {
          case 1:
            if (s == 0) v = Has(F(48)) ? F(48) * PriceScale() : kMissing;
            else v = Has(F(52)) && r > 0 && Has(F(51)) ? F(51) * 0.0001 : kMissing;
            break;
          case 2: v = s == 0 ? Ratio(F(55), F(54)) : Ratio(F(15), F(14)); break;
          case 3:
          case 4:
          case 5: v = s == 0 ? Ratio(F(72), F(74)) : Ratio(F(73), F(75)); break;
          case 6: v = s == 0 ? Ratio(F(56), F(57)) : Ratio(F(61), F(62)); break;
          // Kind 7 accepts a zero, while kinds 8 to 10 need a positive value. A rejected row
          // leaves its slot as it was and does not widen the range.
          case 7: store = Has(F(73)) && F(73) >= 0; v = store ? F(73) : kMissing; break;
          case 8: store = Has(F(75)) && F(75) > 0; v = store ? F(75) : kMissing; break;
          case 9: store = Has(F(165)) && F(165) > 0; v = store ? F(165) : kMissing; break;
          case 10: store = Has(F(166)) && F(166) > 0; v = store ? F(166) : kMissing; break;
          default: break;
        }
        if (store) {
          if (s == 0) SetDayValue1(r, v);
          else SetDayValue2(r, v);
        }
        // The minimum starts at the first point. WidenDay only lowers it, so from a start of 0
        // large positive values would never raise the bottom of the axis.
        if (kind >= 7 && r == 0 && GetDayValue1(0) > 0) m_dDayMin = GetDayValue1(0);
        WidenDay(s, store ? v : kMissing, up, down);
      }
    }
  }
  // A minimum still at 0 means that no price lowered it, so the axis starts 5 percent under the
  // reference. The division is in integers: 1734567 over a base of 100 gives 17345, and the
  // minimum becomes 16477.75.
  if (m_dDayMin == 0 && (kind == 1 || kind == 11 || kind == 12) && m_pIndexKey) {
    const int r = IndexRef() / PriceBase();
    m_dDayMin = r - r * 0.05;
  }
}

// ---- the snapshot stores

int CAdvPaneWnd::GetSnapshotCount(int nKind) {
  CAdvSnapshotStore* s = StoreOf(nKind);
  return s ? s->count : 0;
}

// m_nSnapCount is this pane's own copy of the shared count. It goes stale when another pane
// appends or drops, so it is fetched again before use.
void CAdvPaneWnd::SyncSnapshotCount(int nKind) {
  if (CAdvSnapshotStore* s = StoreOf(nKind)) m_nSnapCount = s->count;
}

// Only the count is cleared. The records stay allocated, and index 0 can still be written and
// read.
void CAdvPaneWnd::ResetSnapshotCount(int nKind) {
  if (CAdvSnapshotStore* s = StoreOf(nKind)) s->count = 0;
}

void CAdvPaneWnd::BumpSnapshotCount(int nKind) {
  if (CAdvSnapshotStore* s = StoreOf(nKind)) s->count++;
}

BOOL CAdvPaneWnd::IsSameSnapshot(int nKind, int nSeriesC) {
  CAdvSnapshotStore* s = StoreOf(nKind);
  if (!s || s->count == 0 || !m_pStatKey) return FALSE;
  return m_pStatKey->GetTickField(nSeriesC, 0, 47) == s->At(s->count - 1).time;
}

void CAdvPaneWnd::AppendSnapshot(int nKind) {
  CAdvSnapshotStore* s = StoreOf(nKind);
  int a, b, c, d;
  if (!s || !m_pStatKey || !GetSeriesOfKind(&a, &b, &c, &d)) return;
  // A repeated time replaces the last record: a count of 5 steps back to 4, record 4 is rewritten
  // and the count returns to 5. Several panes receiving the same tick therefore leave one record.
  if (IsSameSnapshot(nKind, c)) s->count--;
  auto C = [&](int field) { return m_pStatKey->GetTickField(c, 0, field); };
  auto D = [&](int field) { return m_pStatKey->GetTickField(d, 0, field); };
  CAdvSnapshot& rec = s->At(s->count);
  rec.time = C(47);
  switch (nKind) {
    // Turnover is stored unscaled here, and SnapTipText applies the factor 0.0001 when it shows
    // it.
    case 1: rec.v1 = Has(C(48)) ? C(48) * PriceScale() : 0; rec.v2 = Or0(C(51)); break;
    case 2: rec.v1 = SnapRatio(C(55), C(54)); rec.v2 = SnapRatio(D(15), D(14)); break;
    case 3:
    case 4:
    case 5:
      rec.v1 = Has(C(72)) && Has(C(74)) ? std::max(0.0, Ratio(C(72), C(74))) : 0;
      rec.v2 = Has(C(73)) && Has(C(75)) ? std::max(0.0, Ratio(C(73), C(75))) : 0;
      break;
    case 6: rec.v1 = SnapRatio(C(56), C(57)); rec.v2 = SnapRatio(D(61), D(62)); break;
    case 7:
    // Either kind fills both values, so a pane of kind 7 also feeds one of kind 8; CopySnapshot
    // picks the right one.
    case 8: rec.v1 = Or0(C(73)); rec.v2 = Or0(C(75)); break;
    case 9: rec.v1 = Or0(C(165)); rec.v2 = 0; break;
    case 10: rec.v1 = Or0(C(166)); rec.v2 = 0; break;
    default: break;
  }
  s->count++;
  m_nSnapCount = s->count;
}

void CAdvPaneWnd::CopySnapshots() {
  if (!GetSettings() || !m_pStatKey) return;
  const int kind = AdvID();
  SyncSnapshotCount(kind);
  for (int i = 0; i < m_nSnapCount; i++) CopySnapshot(kind, i);
}

// Moves one shared record into the pane's arrays and widens the snapshot axes to fit it. The count
// is left alone.
void CAdvPaneWnd::CopySnapshot(int nKind, int i) {
  CAdvSnapshotStore* s = StoreOf(nKind);
  if (!s || i < 0) return;
  const CAdvSnapshot rec = s->At(i);
  SetSnapTime(i, rec.time);
  double v1 = rec.v1, v2 = rec.v2;
  if (nKind == 8) v1 = rec.v2;
  // Kinds 7 to 10 have a single line, and a zero is skipped as a point by HitLine.
  if (nKind >= 7) v2 = 0;
  SetSnapValue1(i, v1);
  SetSnapValue2(i, v2);
  const bool ratio = nKind >= 2 && nKind <= 6;
  const double up = ratio ? 1.05 : 1.0003, down = ratio ? 0.95 : 0.9997;
  // The first record of a percentage kind replaces the starting range instead of widening it: 60
  // and 40 give 63 and 38. With neither value positive the starting range stays.
  if (ratio && i == 0) {
    if (v1 > 0 && v2 > 0) {
      m_dSnapMax = std::max(v1, v2) * 1.05;
      m_dSnapMin = std::min(v1, v2) * 0.95;
    } else if (v1 > 0 || v2 > 0) {
      const double v = v1 > 0 ? v1 : v2;
      m_dSnapMax = v * 1.05;
      m_dSnapMin = v * 0.95;
    }
  }
  // A zero is a real value for kinds 9 and 10 only, and may take their minimum down to 0.
  if (v1 > 0 || (v1 == 0 && nKind >= 9)) {
    if (v1 > m_dSnapMax) m_dSnapMax = v1 * up;
    if (v1 < m_dSnapMin) m_dSnapMin = v1 * down;
  }
  if (v2 > 0) {
    if (nKind == 1) {
      m_dSnapVolMax = std::max(m_dSnapVolMax, v2);
      m_dSnapVolMin = std::min(m_dSnapVolMin, v2);
    } else {
      if (v2 > m_dSnapMax) m_dSnapMax = v2 * up;
      if (v2 < m_dSnapMin) m_dSnapMin = v2 * down;
    }
  }
}

void CAdvPaneWnd::DropOldSnapshots(int nKind, int n) {
  CAdvSnapshotStore* s = StoreOf(nKind);
  // Differing counts mean that the store has changed since this pane last synced, so nothing is
  // dropped.
  if (!s || n <= 0 || m_nSnapCount != s->count) return;
  n = std::min(n, s->count);
  // Going upwards moves each record before its slot is overwritten: of 30 records with n at 7,
  // records 7 to 29 land in 0 to 22. The pane's arrays are not shifted, so CopySnapshots has to
  // follow.
  for (int i = n; i < s->count; i++) s->At(i - n) = s->At(i);
  s->count -= n;
  m_nSnapCount = s->count;
}

void CAdvPaneWnd::CheckSnapshotDay(int nKind) {
  CAdvSnapshotStore* s = StoreOf(nKind);
  int a, b, c, d;
  if (!s || !m_pStatKey || !SeriesOfKind(nKind, &a, &b, &c, &d, nullptr)) return;
  const int date = QuoteDate(m_pStatKey);
  // Within the same session a gap of more than 30 seconds empties the store: after a last record
  // at 36000, a tick at 36030 keeps it and one at 36031 clears it.
  if (g_sessionDate >= date) {
    const int t = m_pStatKey->GetTickField(c, 0, 47);
    if (Has(t) && s->count > 0 && t > s->At(s->count - 1).time + 30) s->count = 0;
  } else {
    g_sessionDate = date;
    s->count = 0;
  }
}

void CAdvPaneWnd::TrimToCurrentMinute(int nKind) {
  CAdvSnapshotStore* s = StoreOf(nKind);
  int a, b, c, d;
  if (!s || !m_pIndexKey || !SeriesOfKind(nKind, &a, &b, &c, &d, nullptr)) return;
  const int na = m_pIndexKey->GetTickCurrentIndex(a);
  if (na <= 0 || m_pIndexKey->GetTickCurrentIndex(b) <= 0) return;
  int t = m_pIndexKey->GetTickField(a, na - 1, 47);
  // Rounded down to the full minute: 36125 becomes 36120. Snapshots before that are already
  // covered by the day line.
  t -= t % 60;
  // If no record is that recent, first stays at the count and all of them are dropped.
  int first = s->count;
  for (int i = 0; i < s->count; i++)
    if (s->At(i).time >= t) {
      first = i;
      break;
    }
  if (first > 0) DropOldSnapshots(nKind, first);
}

// Overwrites record 0 with the last day point and leaves the count to the caller. LoadSeries must
// have run before, because kinds 1, 2 and 6 take their values from the pane's day arrays.
void CAdvPaneWnd::SetSnapshotFromDayLine(int nKind) {
  CAdvSnapshotStore* s = StoreOf(nKind);
  int a, b, c, d;
  if (!s || !m_pIndexKey || !SeriesOfKind(nKind, &a, &b, &c, &d, nullptr)) return;
  const int la = m_pIndexKey->GetTickCurrentIndex(a) - 1;
  const int lb = m_pIndexKey->GetTickCurrentIndex(b) - 1;
  if (la < 0) return;
  auto A = [&](int field) { return m_pIndexKey->GetTickField(a, la, field); };
  // The second list may be empty while the first is not; its fields then read as absent.
  auto B = [&](int field) { return lb >= 0 ? m_pIndexKey->GetTickField(b, lb, field) : kNoValue; };
  auto NonNeg = [](int v) { return Has(v) && v > 0 ? static_cast<double>(v) : 0.0; };
  CAdvSnapshot& rec = s->At(0);
  rec.time = A(47);
  switch (nKind) {
    case 1:
    case 2:
    case 6: rec.v1 = GetDayValue1(la); rec.v2 = GetDayValue2(lb); break;
    case 3:
    case 4:
    case 5: rec.v1 = Ratio(A(72), A(74)); rec.v2 = Ratio(B(73), B(75)); break;
    case 7:
    case 8: rec.v1 = NonNeg(A(73)); rec.v2 = NonNeg(A(75)); break;
    case 9: rec.v1 = NonNeg(A(165)); rec.v2 = 0; break;
    case 10: rec.v1 = NonNeg(A(166)); rec.v2 = 0; break;
    default: break;
  }
}

// Leaves the count at 0: the record is copied into slot 0 of the pane, but the next AppendSnapshot
// overwrites it in the store.
void CAdvPaneWnd::RebuildFromDayLine(int nKind) {
  if (!StoreOf(nKind)) return;
  ResetSnapshotCount(nKind);
  SyncSnapshotCount(nKind);
  SetSnapshotFromDayLine(nKind);
  SyncSnapshotCount(nKind);
  CopySnapshot(nKind, 0);
}

// ---- resets

void CAdvPaneWnd::ResetAll() {
  m_rcSnapChart.SetRectEmpty();
  m_rcDayChart.SetRectEmpty();
  ResetDayLines();
  ResetSnapshots();
}

void CAdvPaneWnd::ResetDayLines() {
  m_nDayCount = 0;
  m_dDayVolMax = 1;
  m_dDayVolMin = 0;
  m_dDayMax = 1;
  // LoadSeries tests for a minimum of 0 to see that no price has arrived.
  m_dDayMin = 0;
  m_dDayRef = 0;
  std::fill(m_dayValues1.begin(), m_dayValues1.end(), kMissing);
  std::fill(m_dayValues2.begin(), m_dayValues2.end(), kMissing);
  m_minuteBars.clear();
}

// Clears this pane's copy only. To empty the shared store as well, call ResetSnapshotCount, as
// OnStatKeyNotify does.
void CAdvPaneWnd::ResetSnapshots() {
  m_nSnapCount = 0;
  ResetSnapRange();
  std::fill(m_snapValues1.begin(), m_snapValues1.end(), kMissing);
  std::fill(m_snapValues2.begin(), m_snapValues2.end(), kMissing);
}

void CAdvPaneWnd::ResetSnapRange() {
  m_dSnapMax = 55;
  m_dSnapMin = 45;
  m_dSnapVolMax = 1;
  m_dSnapVolMin = 0;
}

// The first bar is compared with the index's reference price, later ones with the bar before. An
// index out of range gives 0.
double CAdvPaneWnd::GetMinuteChange(int i) const {
  if (i < 0 || i >= static_cast<int>(m_minuteBars.size())) return 0;
  if (i == 0) return m_minuteBars[0].close - IndexRef() * PriceScale();
  return m_minuteBars[static_cast<size_t>(i)].close - m_minuteBars[static_cast<size_t>(i) - 1].close;
}
