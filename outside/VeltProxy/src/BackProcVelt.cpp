// Background processing of all items. The service holds a symbol's values
// once it handed out a snapshot of it or a job fetched it; a job fetches the
// rest a chunk at a time on the proxy's thread and reports each chunk to the
// notify window, so the caller's window hears progress without waiting.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "BackProc.h"
#include "MsgPump.h"
#include "VeltProxy.h"
#include "VeltSim.h"

namespace {

void LogOnce(const std::string& what) {
  static std::mutex m;
  static std::set<std::string> seen;
  std::lock_guard<std::mutex> g(m);
  if (seen.insert(what).second) std::fprintf(stderr, "VeltProxy: %s\n", what.c_str());
}

struct Job {
  std::vector<int> symbols;
  size_t done = 0;
  bool running = false;  // a chunk is being fetched (outside the lock)
  bool aborted = false;
};

struct BackProc {
  std::mutex lock;
  std::shared_ptr<sim::Market> market;
  std::vector<char> held;  // per symbol index
  std::map<int, Job> jobs;
  int next = 1;
  bool hold = false;  // tests step the jobs themselves
};

BackProc& B() {
  static BackProc* b = new BackProc;  // the proxy's thread may look at it to the end
  VeltAwaitMarket();
  return *b;
}

// Fetches the next chunk of a job and posts its record; false when the job
// is unknown, aborted or already being stepped.
bool Step(int handle, HWND wnd) {
  BackProc& b = B();
  std::shared_ptr<sim::Market> market;
  std::vector<int> chunk;
  {
    std::lock_guard<std::mutex> g(b.lock);
    auto it = b.jobs.find(handle);
    if (it == b.jobs.end() || it->second.running || it->second.aborted) return false;
    Job& j = it->second;
    size_t end = std::min(j.symbols.size(), j.done + kVeltBackProcChunk);
    chunk.assign(j.symbols.begin() + static_cast<long>(j.done), j.symbols.begin() + static_cast<long>(end));
    j.running = true;
    market = b.market;
  }
  if (market)
    for (int s : chunk) market->GetQuote(s);
  VeltBackProcRecord r{};
  {
    std::lock_guard<std::mutex> g(b.lock);
    auto it = b.jobs.find(handle);
    if (it == b.jobs.end()) return false;
    Job& j = it->second;
    j.running = false;
    if (j.aborted || b.market != market) {
      b.jobs.erase(it);
      return false;
    }
    for (int s : chunk)
      if (s >= 0 && static_cast<size_t>(s) < b.held.size()) b.held[static_cast<size_t>(s)] = 1;
    j.done += chunk.size();
    r.total = static_cast<int32_t>(j.symbols.size());
    r.done = static_cast<int32_t>(j.done);
    r.job = handle;
    r.finished = j.done >= j.symbols.size() ? 1 : 0;
    if (r.finished) b.jobs.erase(it);
  }
  unsigned char rec[kVeltNotifySize] = {};
  std::memcpy(rec, &r, sizeof r);
  if (wnd) PostMessageA(wnd, WM_DATA_NOTIFY, VELTS_BACKPROC, VeltMsgStore(VELTS_BACKPROC, rec));
  return true;
}

}  // namespace

void VeltBackProcAttach(std::shared_ptr<sim::Market> market) {
  BackProc& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  b.market = market;
  b.held.assign(market ? market->GetUniverse().Symbols().size() : 0, 0);
  b.jobs.clear();  // a chunk being fetched sees the new market and ends its job
}

void VeltBackProcHeld(int symbol) {
  BackProc& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  if (symbol >= 0 && static_cast<size_t>(symbol) < b.held.size()) b.held[static_cast<size_t>(symbol)] = 1;
}

bool VeltBackProcReady() {
  BackProc& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  if (b.hold) return false;
  for (const auto& [h, j] : b.jobs)
    if (!j.running && !j.aborted) return true;
  return false;
}

void VeltBackProcRound(HWND wnd) {
  std::vector<int> handles;
  {
    BackProc& b = B();
    std::lock_guard<std::mutex> g(b.lock);
    if (b.hold) return;
    for (const auto& [h, j] : b.jobs) handles.push_back(h);
  }
  for (int h : handles) Step(h, wnd);
}

int VeltBackProcAllItems(const char* ids, int* job) {
  if (job) *job = 0;
  BackProc& b = B();
  std::shared_ptr<sim::Market> market;
  {
    std::lock_guard<std::mutex> g(b.lock);
    market = b.market;
  }
  if (!market) {
    LogOnce("VeltBackProcAllItems without market data");
    return 0;
  }
  if (!VeltNotifyWindow()) {
    LogOnce("VeltBackProcAllItems without a notify window: no job");
    return 0;
  }
  std::vector<int> symbols = VeltResolveIds(market->GetUniverse(), ids);
  int handle = 0;
  {
    std::lock_guard<std::mutex> g(b.lock);
    if (b.market != market) return 0;
    std::vector<int> missing;
    std::set<int> seen;
    for (int s : symbols)
      if (!b.held[static_cast<size_t>(s)] && seen.insert(s).second) missing.push_back(s);
    if (missing.empty()) return 0;
    handle = b.next++;
    b.jobs[handle].symbols = std::move(missing);
  }
  if (job) *job = handle;
  VeltWakeWorker();
  return handle;
}

BOOL VeltBackProcAbort(int job) {
  BackProc& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  auto it = b.jobs.find(job);
  if (it == b.jobs.end() || it->second.aborted) return FALSE;
  if (it->second.running)
    it->second.aborted = true;  // the chunk in flight ends it and posts nothing
  else
    b.jobs.erase(it);
  return TRUE;
}

void VeltSimHoldBackProc(bool hold) {
  {
    std::lock_guard<std::mutex> g(B().lock);
    B().hold = hold;
  }
  if (!hold) VeltWakeWorker();
}

bool VeltSimStepBackProc(int job) { return Step(job, VeltNotifyWindow()); }

void VeltSimForgetHeld() {
  BackProc& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  std::fill(b.held.begin(), b.held.end(), 0);
}
