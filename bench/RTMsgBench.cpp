// Server messages handled by the quote manager, raw buffer to action:
// - an "RTMsg2" instant message, from the text the quote component hands the
//   window (WM_RT_MESSAGE) to the popup shown, with its history record, the
//   handled-message list and the source's sequence number saved;
// - a strategy-sensor text message, from the component's callback (on a
//   thread of its own, as the component calls it) through the manager's task
//   queue and the posted hand-over to the symbol-alert store's text message.
// Bar: under 50 µs each.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include "LumoSymbolAlertData.h"
#include "MedianReporter.h"
#include "MgrVelt.h"
#include "RTMsgCallback.h"
#include "UserProfile.h"
#include "VeltProxy.h"
#include "sim/ServerMsg.h"
#include "zwin/Path.h"

namespace {

using benchwin::NowNs;

int g_popups = 0;

void Setup() {
  static CWinApp app("RTMsgBench");
  // The region texts the quote component starts with.
  benchwin::UseRegionLibrary();
  MgrVeltServices services;
  services.appId = [] { return CString("BENCH"); };
  services.moduleFolder = [] { return CString(InstallDir().c_str()); };
  services.showMessagePopup = [](const RTPopupFields&) { ++g_popups; };
  services.saveMessageRecords = [](std::vector<std::unique_ptr<CSysMsgRecord>>& records, LPCSTR) {
    records.clear();
  };
  CMgrVelt::SetServices(services);
}

CString FrameTime(time_t t) {
  struct tm tmv;
  localtime_r(&t, &tmv);
  char buf[32];
  strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tmv);
  return buf;
}

void BM_InstantMessageRTMsg2(benchmark::State& state) {
  Setup();
  CMgrVelt velt;
  velt.CMgrBase::InitPos(static_cast<CWnd*>(nullptr));
  // Each message a second after the last, the clock five days on less a
  // minute: the handled list keeps about sixty keys, as a busy day would.
  const time_t base = time(nullptr) - 10 * 24 * 3600;
  long long i = 0;
  CMgrVelt::SetNowSource([&i, base] { return base + i + 5 * 24 * 3600 - 60; });
  sim::ServerMsg m;
  m.type = sim::ServerMsg::Instant;
  m.appId = "BENCH";
  m.idType = sim::ServerMsg::App;
  m.id = "BENCH";
  m.sourceId = "NEWS";
  m.url = "https://html-a.sim/msg";
  m.title = "系統公告";
  m.text = "系統將於今晚 22:00 維護，\n請提前登出。";
  // The texts, made before the runs: only their handling is timed.
  std::vector<std::string> texts(4096);
  g_popups = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (static_cast<size_t>(i % 4096) == 0 || texts[static_cast<size_t>(i % 4096)].empty()) {
      for (size_t k = 0; k < texts.size(); ++k) {
        m.date = FrameTime(base + i + static_cast<long long>(k));
        m.seqNo = i + static_cast<long long>(k);
        m.ToXml(true, texts[k]);
      }
    }
    const std::string& xml = texts[static_cast<size_t>(i % 4096)];
    char* raw = new char[xml.size() + 1];
    std::memcpy(raw, xml.c_str(), xml.size() + 1);
    state.ResumeTiming();
    ::SendMessageA(velt.GetSafeHwnd(), WM_RT_MESSAGE, reinterpret_cast<WPARAM>(raw), 0);
    ++i;
  }
  if (g_popups != static_cast<int>(state.iterations())) state.SkipWithError("a message was not shown");
  CMgrVelt::SetNowSource(nullptr);
  velt.DestroyWindow();
}
BENCHMARK(BM_InstantMessageRTMsg2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The registry part of an accepted instant message alone (the handled list of
// about sixty keys saved, the source's number read and written): the share of
// the figure above that the registry's writes take.
void BM_InstantMessageProfileSaves(benchmark::State& state) {
  CStringList handled;
  for (int k = 0; k < 60; ++k) {
    CString key;
    key.Format("%d %d NEWS", 1766000000 + k, k);
    handled.AddTail(key);
  }
  long long seq = 0;
  for (auto _ : state) {
    g_UserProfile.SaveRTMsgReaded(handled, FALSE);
    if (g_UserProfile.SaveRTMsgState("NEWS", -1) < ++seq) g_UserProfile.SaveRTMsgState("NEWS", seq);
  }
}
BENCHMARK(BM_InstantMessageProfileSaves)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The component's thread: hands one buffer to the callback when asked.
class ComponentThread {
 public:
  explicit ComponentThread(std::vector<char> buffer) : m_buffer(std::move(buffer)), m_thread([this] { Run(); }) {}
  ~ComponentThread() {
    {
      std::lock_guard<std::mutex> g(m_lock);
      m_stop = true;
    }
    m_cv.notify_all();
    m_thread.join();
  }
  void Fire() {
    {
      std::lock_guard<std::mutex> g(m_lock);
      ++m_asked;
    }
    m_cv.notify_all();
  }

 private:
  void Run() {
    long long done = 0;
    std::unique_lock<std::mutex> g(m_lock);
    for (;;) {
      m_cv.wait(g, [&] { return m_stop || m_asked > done; });
      if (m_stop) return;
      ++done;
      g.unlock();
      // The clock starts as the component hands over its buffer.
      m_start.store(NowNs());
      RTMsgEventProc(1, m_buffer.data(), static_cast<int>(m_buffer.size()));
      g.lock();
    }
  }
  std::vector<char> m_buffer;
  std::mutex m_lock;

 public:
  std::atomic<long long> m_start{0};

 private:
  std::condition_variable m_cv;
  long long m_asked = 0;
  bool m_stop = false;
  std::thread m_thread;
};

void BM_SensorTextMessage(benchmark::State& state) {
  Setup();
  LumoSymbolAlertDataInit();
  CMgrVelt velt;
  velt.CMgrBase::InitPos(static_cast<CWnd*>(nullptr));
  int keep = 1;
  if (!velt.InitPre(&keep)) {  // starts the task queue
    state.SkipWithError("the quote manager did not start");
    return;
  }
  SetRTMsgSink(&velt);
  sim::SensorMsg text{3, {}};
  ComponentThread component(sim::RTMessageBuffer(2, text.ToXml()));
  size_t before = 0;
  for (auto _ : state) {
    component.Fire();
    // The main thread's loop until the store took the text.
    MSG msg;
    for (;;) {
      if (!::GetMessageA(&msg, NULL, 0, 0)) break;
      ::DispatchMessageA(&msg);
      if (msg.message == WM_MSG_NOTIFY) break;
    }
    const long long end = NowNs();
    state.SetIterationTime(static_cast<double>(end - component.m_start.load()) * 1e-9);
  }
  before = LumoSymbolAlertTexts().size();
  if (before == 0) state.SkipWithError("no text reached the store");
  SetRTMsgSink(nullptr);
  velt.TermPos();
  velt.DestroyWindow();
  LumoSymbolAlertDataFini();
}
BENCHMARK(BM_SensorTextMessage)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  // The registry of a throw-away user: in memory (/dev/shm) unless ZEPH_CONFIG_DIR
  // names a folder. Changes go to the hive's journal; folding it into the hive
  // (every 64 KB) is synced, which costs more on a disk: run with a folder on
  // disk to see that figure.
  char shm[] = "/dev/shm/rtmsgbench-XXXXXX";
  char tmp[] = "/tmp/rtmsgbench-XXXXXX";
  std::string made;  // removed at the end
  if (!getenv("ZEPH_CONFIG_DIR")) {
    const char* dir = mkdtemp(shm) ? shm : mkdtemp(tmp);
    if (dir) {
      made = dir;
      setenv("ZEPH_CONFIG_DIR", dir, 1);
    }
  }
  std::printf("registry folder: %s\n", getenv("ZEPH_CONFIG_DIR") ? getenv("ZEPH_CONFIG_DIR") : "(default)");
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_InstantMessageRTMsg2", "BM_SensorTextMessage"}) {
    auto it = reporter.medians.find(name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s: median %.1f us per message, bar 50 us: %s\n", name, it->second,
                it->second < 50 ? "met" : "MISSED");
  }
  if (auto it = reporter.medians.find("BM_InstantMessageProfileSaves"); it != reporter.medians.end())
    std::printf("of an instant message, the registry's writes and read: median %.1f us\n", it->second);
  benchmark::Shutdown();
  if (!made.empty()) std::filesystem::remove_all(made);
  return 0;
}
