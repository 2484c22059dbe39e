/*
 * Groups ticks into equal time buckets over the trading sessions and does so for a whole history
 * on a worker. Run walks the job's key copy, turns each accepted tick's time into a bucket number
 * through ElapsedSeconds and hands it to PutTick, which keeps the bucket's prices, volume and tick
 * range. The job's state is set before the message is posted, and its over flag is set last.
 */
#include "TickChartBuckets.h"

#include <zephStock.h>

#include <algorithm>

#include "TradeUtil.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

namespace tickchart {

// Picks from 5, 10, 15, 20, 30 and 60 seconds; 0 means no usable input. A value moves up only from
// 80% of the gap: 13 stays at 10, as 130 < 140, while 14 gives 15.
int MergeSecsFor(int sum, int maxRes) {
  if (sum <= 0 || maxRes <= 0) return 0;
  const int s = sum / maxRes;
  if (s <= 5) return 5;
  if (s == 30) return 30;
  if (s > 30) return 60;
  static const int kWidths[] = {5, 10, 15, 20, 30};
  for (int k = 0; k < 4; k++)
    if (kWidths[k] < s && s <= kWidths[k + 1])
      return s * 10 >= kWidths[k] * 10 + 8 * (kWidths[k + 1] - kWidths[k]) ? kWidths[k + 1] : kWidths[k];
  return 5;
}

int ElapsedSeconds(const Sessions& s, int t) {
  int e = 0;
  for (int i = 0; i < s.Count(); i++) {
    const unsigned a = static_cast<unsigned>(s.start[i]), b = static_cast<unsigned>(s.end[i]);
    // With sessions 34200-43200 and 46800-57600, 46860 gives 9000 + 60 = 9060; the break between
    // them adds nothing.
    if (a <= static_cast<unsigned>(t) && static_cast<unsigned>(t) <= b) return e + (t - s.start[i]);
    e += s.end[i] - s.start[i];
  }
  return e;
}

namespace {
int VolumeOf(const TickSource& src, int i) {
  const int v = src.field(i, 51);
  return v > 0 && v != kNoValue ? v : 0;
}
}  // namespace

void PutTick(const TickSource& src, CSecsBucket& b, int i, int t, int p, int v, int w) {
  const unsigned ui = static_cast<unsigned>(i);
  // Time 0 marks an empty bucket, so callers must pass a positive t.
  if (b.time == 0) {
    b.time = t;
    b.open = b.high = b.low = b.close = p;
    b.volume = v;
    b.total = w;
    b.first = i;
    b.end = i + 1;
    return;
  }
  b.high = std::max(b.high, p);
  b.low = std::min(b.low, p);
  b.total = std::max(b.total, w);
  if (static_cast<unsigned>(b.first) <= ui && ui < static_cast<unsigned>(b.end)) {
    if (i == b.first)
      b.open = p;
    else if (i == b.end - 1)
      b.close = p;
    // Tick i is already counted, so the range is summed anew; adding v would count it twice.
    b.volume = 0;
    for (int k = b.first; k < b.end; k++) b.volume += VolumeOf(src, k);
  } else if (ui >= static_cast<unsigned>(b.end)) {
    b.close = p;
    // Ticks skipped since the last put are summed too, so the volume covers the whole of first to
    // end.
    for (int k = b.end; k <= i; k++) b.volume += VolumeOf(src, k);
    b.end = i + 1;
  } else {
    b.time = std::min(b.time, t);
    b.open = p;
    for (int k = i; k < b.first; k++) b.volume += VolumeOf(src, k);
    b.first = i;
  }
}

}  // namespace tickchart

TickChartWorkerHooks& GetTickChartWorkerHooks() {
  static TickChartWorkerHooks hooks;
  return hooks;
}

CBucketJob::CBucketJob() = default;
CBucketJob::~CBucketJob() = default;

void CBucketJob::Run() {
  struct Over {
    std::atomic<bool>& flag;
    // Runs on each way out, a throw included, and after any message is posted.
    ~Over() { flag = true; }
  } over_{over};
  using namespace tickchart;
  BOOL bLogged = FALSE;
  try {
    if (auto& fn = GetTickChartWorkerHooks().fnBeforeWork) fn(*this);
    TickSource src;
    src.field = [this](int i, int f) { return key->GetTickField(1, i, f); };
    for (int i = 0;; i++) {
      if (i >= tickCount) {
        state = 1;
        if (!owner || !::PostMessage(owner, WM_TICKCHART_BUCKETS_READY, 0, 0))
          Log()(64).Write("CTickChartWnd::DoThreadProc PostMessage fails!");
        return;
      }
      if (stop) {
        Log()(64).Write("CTickChartWnd::DoThreadProc UI terminal!\n");
        return;
      }
      if (marks.count(i)) continue;
      const int t = key->GetTickField(1, i, 47);
      if (t <= 0) {
        if (!bLogged) Log()(64).Write("CTickChartWnd::DoThreadProc invalid time!");
        bLogged = TRUE;
        continue;
      }
      const int p = key->GetTickField(1, i, 48);
      if (!CTradeUtil::IsValidFieldValue(p, type, subType)) {
        if (!bLogged) Log()(64).Write("CTickChartWnd::DoThreadProc invalid price");
        bLogged = TRUE;
        continue;
      }
      int v = key->GetTickField(1, i, 51), w = key->GetTickField(1, i, 52);
      if (v <= 0) v = 0;
      if (w <= 0) w = 0;
      const int k = width > 0 ? ElapsedSeconds(sessions, t) / width : 0;
      // Ticks past the last bucket are dropped.
      if (k >= static_cast<int>(buckets.size())) continue;
      if (first < 0) first = k;
      count = std::max(count, k + 1);
      PutTick(src, buckets[static_cast<size_t>(k)], i, t, p, v, w);
    }
  } catch (...) {
    Log()(64).Write("CTickChartWnd::DoThreadProc catch exception and break!\n");
    state = 2;  // the window buckets the history itself
    if (owner) ::PostMessage(owner, WM_TICKCHART_BUCKETS_READY, 0, 0);
  }
}
