// The communication log:
// - appending the 1,000th entry of a day: today's file read, the entry added
//   and the whole file written back under a temporary name (synced, renamed).
//   Bar: under 20 ms.
// - opening a log window on a day of 1,000 entries: the window made, the
//   day's file read into rows, sorted and painted. Bar: under 100 ms.
// The files lie in a folder under /tmp (ZEPH_BENCH_DIR names another).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include "CommLog.h"
#include "MedianReporter.h"
#include "zwin/Path.h"

namespace {

using benchwin::NowNs;

std::string g_folder;  // POSIX

void Setup() {
  static CWinApp app("CommLogBench");
  benchwin::UseRegionLibrary();
  SetProgramDataRoot(zwin::ToWinPath(g_folder).c_str());
  EnsureCommLogFolder();
}

// Today's file of kind 0 with n entries of a typical length; its bytes.
std::string MakeDay(int n) {
  const std::string path = zwin::ToPosixPath(std::string(GetCommLogFile(0, LogClockNow())));
  std::filesystem::remove(path);
  CCommLogEntries entries;
  for (int i = 0; i < n; i++) {
    auto e = std::make_unique<CCommLogEntry>();
    e->nKind = 0;
    e->time = COleDateTime::GetCurrentTime();
    e->strDesc.Format("peloWend - 即時報價已連線 %d (rt%d.example:443)", i, i % 7);
    entries.push_back(std::move(e));
  }
  ExchangeCommLog(FALSE, 0, entries);
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Restore(const std::string& bytes) {
  std::ofstream(zwin::ToPosixPath(std::string(GetCommLogFile(0, LogClockNow()))), std::ios::binary | std::ios::trunc)
      << bytes;
}

void BM_AppendThousandthEntry(benchmark::State& state) {
  Setup();
  const std::string day = MakeDay(999);
  for (auto _ : state) {
    Restore(day);
    CCommLogEntries one;
    auto e = std::make_unique<CCommLogEntry>();
    e->nKind = 0;
    e->time = COleDateTime::GetCurrentTime();
    e->strDesc = "peloWend - 即時報價已連線";
    one.push_back(std::move(e));
    const long long t0 = NowNs();
    const BOOL ok = ExchangeCommLog(FALSE, 0, one);
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
    if (!ok) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_AppendThousandthEntry)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_OpenLogWindowOn1000(benchmark::State& state) {
  Setup();
  MakeDay(1000);
  for (auto _ : state) {
    const long long t0 = NowNs();
    auto dlg = std::make_unique<CCommLogDlg>(0);
    if (!dlg->CreateLog()) {
      state.SkipWithError("no window");
      break;
    }
    dlg->ShowWindow(SW_SHOW);
    dlg->UpdateWindow();
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
    if (dlg->GetReport().GetRows()->GetCount() != 1000) state.SkipWithError("not every entry shown");
    dlg->DestroyWindow();
  }
}
BENCHMARK(BM_OpenLogWindowOn1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  char tmp[] = "/tmp/commlogbench-XXXXXX";
  const char* given = getenv("ZEPH_BENCH_DIR");
  g_folder = given ? given : (mkdtemp(tmp) ? tmp : ".");
  std::printf("log folder: %s\n", g_folder.c_str());
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* name;
    double bar;
  } bars[] = {{"BM_AppendThousandthEntry", 20}, {"BM_OpenLogWindowOn1000", 100}};
  for (const auto& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s: median %.2f ms, bar %.0f ms: %s\n", b.name, it->second, b.bar, it->second < b.bar ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  if (!given) std::filesystem::remove_all(g_folder);
  return 0;
}
