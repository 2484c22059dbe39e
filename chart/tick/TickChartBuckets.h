#pragma once
// The seconds price line's buckets: ticks grouped into m_nMergeSecs-wide
// buckets laid end to end over the trading sessions. A long history is
// bucketed by a worker on its own copy of the key; the worker touches only
// its job, which it shares with the window until both let go.
#include <afxwin.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "HookMembers.h"
#include "TickChartMath.h"

class CStockKey;

struct CSecsBucket {
  int time = 0, open = 0, high = 0, low = 0, close = 0, volume = 0, total = 0, first = 0, end = 0;
  bool operator==(const CSecsBucket&) const = default;
};

// The worker's message to the chart (wParam and lParam 0).
constexpr UINT WM_TICKCHART_BUCKETS_READY = WM_USER + 380;

namespace tickchart {

// The bucket width for the sessions' seconds and the widest monitor.
int MergeSecsFor(int nSessionSeconds, int nMaxRes);
// Trading seconds from the first session's start to t; the total for a time in no session.
int ElapsedSeconds(const Sessions& s, int t);

// What the bucketing reads of one tick list (the window's data hooks, or the job's key copy).
struct TickSource {
  std::function<int(int nIndex, int nField)> field;
};
// Puts tick i into its bucket (the tick's volume from the source for ranges).
void PutTick(const TickSource& src, CSecsBucket& b, int i, int t, int p, int v, int w);

}  // namespace tickchart

// A bucketing job: all the worker touches.
struct CBucketJob {
  std::atomic<bool> stop{false};
  // 0 running, 1 finished, 2 failed (the window buckets the history itself).
  std::atomic<int> state{0};
  // The worker is done with the job (its message, if any, is posted).
  std::atomic<bool> over{false};
  int width = 0, tickCount = 0, type = 0, subType = 0;
  std::unique_ptr<CStockKey> key;
  std::set<int> marks;
  tickchart::Sessions sessions;
  std::vector<CSecsBucket> buckets;
  int count = 0, first = -1;  // the highest bucket filled + 1, the first filled
  HWND owner = nullptr;

  CBucketJob();
  ~CBucketJob();
  // The worker's body: buckets every tick of the key copy's list 1, then
  // posts WM_TICKCHART_BUCKETS_READY to the owner unless stopped.
  void Run();
};

// Seams of the worker for tests: called on the worker before its first tick
// (it may wait on a latch, or throw to fail the job).
struct TickChartWorkerHooks {
  std::function<void(CBucketJob&)> fnBeforeWork;
};
ZEPH_HOOKS(TickChartWorkerHooks, fnBeforeWork)
TickChartWorkerHooks& GetTickChartWorkerHooks();
