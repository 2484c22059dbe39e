// The message history read whole: one day file of 40,000 messages (about
// 3.6 MB, as the writer lays them out) loaded into records, as the history
// window does when it opens. Bar: under 100 ms.
// The files lie in a folder under /tmp (ZEPH_BENCH_DIR names another).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <windows.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchWindows.h"
#include "CommLog.h"
#include "MedianReporter.h"
#include "SysMsgHistory.h"
#include "zwin/Path.h"

namespace {

using benchwin::NowNs;

const int kMessages = 40000;
std::string g_folder;  // POSIX

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The day file: one message saved by the writer, its element repeated.
bool MakeDay() {
  static CWinApp app("MsgHistoryBench");
  SetProgramDataRoot(zwin::ToWinPath(g_folder).c_str());
  CSysMsgRecords one;
  auto r = std::make_unique<CSysMsgRecord>();
  r->IDType = "2";
  r->ID = "A123456789";
  r->AppID = "PELOWEND";
  r->Source = "RT";
  r->SeqNo = "1024";
  r->Title = "系統公告";
  r->Content = "今日盤後系統維護，請於十七點前完成登出。";
  r->Time.SetDateTime(2026, 12, 31, 9, 30, 0);
  one.push_back(std::move(r));
  if (!SaveOrLoadHistory(0, one, "TW")) return false;
  const std::string path = zwin::ToPosixPath(std::string(GetHistoryFolder())) + "MSGREC20261231.xml";
  const std::string text = ReadAll(path);
  const size_t from = text.find("<Msg "), to = text.rfind("</MsgRec>");
  if (from == std::string::npos || to == std::string::npos) return false;
  const std::string msg = text.substr(from, to - from);
  std::string day = text.substr(0, from);
  day.reserve(day.size() + msg.size() * kMessages + 16);
  for (int i = 0; i < kMessages; i++) day += msg;
  day += text.substr(to);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << day;
  std::printf("day file: %zu bytes\n", day.size());
  return true;
}

void BM_ReadFortyThousandMessages(benchmark::State& state) {
  static const bool made = MakeDay();
  if (!made) {
    state.SkipWithError("no day file");
    return;
  }
  for (auto _ : state) {
    CSysMsgRecords records;
    const long long t0 = NowNs();
    SaveOrLoadHistory(1, records, "");
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
    if (records.size() != static_cast<size_t>(kMessages)) state.SkipWithError("not every message read");
  }
}
BENCHMARK(BM_ReadFortyThousandMessages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  char tmp[] = "/tmp/msghistorybench-XXXXXX";
  const char* given = getenv("ZEPH_BENCH_DIR");
  g_folder = given ? given : (mkdtemp(tmp) ? tmp : ".");
  std::printf("history folder: %s\n", g_folder.c_str());
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_ReadFortyThousandMessages", 100, "ms");
  benchmark::Shutdown();
  if (!given) std::filesystem::remove_all(g_folder);
  return 0;
}
