// Message queue throughput as the quote and order windows drive it: posted
// messages pumped on one thread, SendMessage round trips to a window of another
// thread, and thread messages taken with PeekMessage. The first two say whether
// they keep up with the rate the terminal needs (the "meets_bar" counter, and the label).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <time.h>

namespace {

constexpr UINT kTick = WM_USER + 1;  // a counted message
constexpr UINT kEcho = WM_USER + 2;  // answers wParam + 1

std::atomic<long long> g_handled{0};

LRESULT CALLBACK BenchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kTick:
      g_handled.fetch_add(1, std::memory_order_relaxed);
      return 0;
    case kEcho:
      return LRESULT(wParam + 1);
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

const char kClass[] = "MessageBenchWindow";

HWND MakeWindow() {
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = BenchProc;
    wc.lpszClassName = kClass;
    return RegisterClassExA(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// Items per wall-clock second over the timed loop, set as counters and a label
// against the bar (0: none).
class RateCheck {
 public:
  RateCheck(benchmark::State& state, double bar) : state_(state), bar_(bar) {}
  void Start() { start_ = Now(); }
  void Finish(long long items) {
    double secs = Now() - start_;
    double rate = secs > 0 ? double(items) / secs : 0;
    state_.SetItemsProcessed(items);
    char label[96];
    if (bar_ <= 0) {  // no bar set: the figure alone
      std::snprintf(label, sizeof(label), "%.0f/s", rate);
      state_.SetLabel(label);
      return;
    }
    bool met = rate >= bar_;
    state_.counters["bar_per_s"] = bar_;
    state_.counters["meets_bar"] = met ? 1 : 0;
    std::snprintf(label, sizeof(label), "%.0f/s, bar %.0f/s: %s", rate, bar_, met ? "met" : "MISSED");
    state_.SetLabel(label);
  }

 private:
  // <chrono> does not build with the Big5 execution charset.
  static double Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
  }
  benchmark::State& state_;
  double bar_;
  double start_ = 0;
};

// (1) PostMessage to a window of this thread, then the usual GetMessage /
// DispatchMessage pump. range(0) messages are queued before the pump drains
// them, so a deep queue is measured as well as one message at a time.
void BM_PostDispatch(benchmark::State& state) {
  HWND hwnd = MakeWindow();
  if (!hwnd) {
    state.SkipWithError("CreateWindowExA failed");
    return;
  }
  const int batch = int(state.range(0));
  g_handled = 0;
  long long posted = 0;
  RateCheck check(state, 5'000'000);
  check.Start();
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) PostMessageA(hwnd, kTick, WPARAM(i), 0);
    MSG msg;
    for (int i = 0; i < batch; ++i) {
      if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
        state.SkipWithError("GetMessageA failed");
        break;
      }
      DispatchMessageA(&msg);
    }
    posted += batch;
  }
  check.Finish(posted);
  if (g_handled != posted) state.SkipWithError("messages lost");
  DestroyWindow(hwnd);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}
BENCHMARK(BM_PostDispatch)->Arg(1)->Arg(1000)->UseRealTime();

// (2) SendMessage round trips to a window owned by a worker thread that runs
// its own message loop.
void BM_SendAcrossThreads(benchmark::State& state) {
  std::promise<HWND> made;
  auto madeFuture = made.get_future();
  std::thread worker([&made] {
    HWND hwnd = MakeWindow();
    made.set_value(hwnd);
    if (!hwnd) return;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  });
  HWND hwnd = madeFuture.get();
  if (!hwnd) {
    worker.join();
    state.SkipWithError("CreateWindowExA failed on the worker");
    return;
  }
  long long sent = 0;
  bool wrong = false;
  RateCheck check(state, 100'000);
  check.Start();
  for (auto _ : state) {
    LRESULT r = SendMessageA(hwnd, kEcho, WPARAM(sent), 0);
    wrong |= r != LRESULT(sent + 1);
    ++sent;
  }
  check.Finish(sent);
  if (wrong) state.SkipWithError("wrong answer from the window");
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  worker.join();
}
BENCHMARK(BM_SendAcrossThreads)->UseRealTime();

// (3) PostThreadMessage to this thread, taken with PeekMessage(PM_REMOVE).
void BM_PostThreadPeek(benchmark::State& state) {
  const DWORD self = GetCurrentThreadId();
  const int batch = int(state.range(0));
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
  long long taken = 0;
  bool lost = false;
  RateCheck check(state, 0);
  check.Start();
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) PostThreadMessageA(self, kTick, WPARAM(i), 0);
    for (int i = 0; i < batch; ++i) {
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) || msg.wParam != WPARAM(i)) lost = true;
    }
    taken += batch;
  }
  check.Finish(taken);
  if (lost) state.SkipWithError("thread messages lost or out of order");
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}
BENCHMARK(BM_PostThreadPeek)->Arg(1)->Arg(1000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
