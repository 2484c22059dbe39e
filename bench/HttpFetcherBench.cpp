// The downloader from a loopback host: a 64 MB file fetched whole, and the
// same file resumed after 30 MB, with the speed limit lifted (bar 100 MB/s,
// as the time of 64 MB: 0.64 s; the resumed run's bytes are checked).
#include <benchmark/benchmark.h>

#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchWindows.h"
#include "HttpFetcher.h"
#include "LocalHttpServer.h"
#include "MedianReporter.h"
#include "zwin/Path.h"

namespace {

// Times CHttpFetcher::Download against a local server that offers one 64 MB body. Both benchmarks
// go through Fetch and differ only in whether a partial file is planted before the download. The
// clock is read by hand around Download alone, so preparing files and checking the result stay out
// of the figure. main then prints both medians against the same 640 ms.
constexpr size_t kSize = 64u << 20, kResumeAt = 30u << 20;

const std::string& Body() {
  static const std::string body = [] {
    std::string b(kSize, '\0');
    // Dividing by 128 after multiplying by 131 makes the values skip now and then: byte 42 is 42,
    // byte 43 is 44. The pattern thus drifts against a plain 0 to 255 count, and a small shift
    // where the resumed bytes join shows up in the comparison.
    for (size_t i = 0; i < b.size(); i++) b[i] = static_cast<char>((i * 131) >> 7);
    return b;
  }();
  return body;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Fetch(benchmark::State& state, bool resume) {
  setenv("no_proxy", "*", 1);
  char folder[] = "/tmp/zeph-fetch-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  zephtest::LocalHttpServer server;
  server.Put("/big.bin", Body());
  CHttpFetcher::SetMoveWaitForTest(0);
  const std::string target = std::string(folder) + "/big.bin";
  for (auto _ : state) {
    std::remove(target.c_str());
    if (resume) {
      // The temporary stream closes at the end of this statement; the time must be set after that,
      // or the write would replace it.
      std::ofstream(target + ".finlo!", std::ios::binary) << Body().substr(0, kResumeAt);
      const time_t t = ParseHttpTime(zephtest::LocalHttpServer::kDefaultModified);
      const timeval times[2] = {{t, 0}, {t, 0}};
      utimes((target + ".finlo!").c_str(), times);  // the part's server time, as a run leaves it
    }
    CHttpFetcher f;
    f.SetSpeedLimit(1 << 30);  // no pause between chunks
    const long long start = benchwin::NowNs();
    const int rc = f.Download(server.Url("/big.bin").c_str(), zwin::ToWinPath(target).c_str());
    state.SetIterationTime(static_cast<double>(benchwin::NowNs() - start) / 1e9);
    // A full download in the resume case would also return 0, so WasResumed has to agree before
    // the time counts.
    if (rc != 0 || f.WasResumed() != resume) {
      state.SkipWithError("the download failed");
      break;
    }
  }
  // Each iteration deletes the previous target, so this reads the last one's file, after all
  // timing.
  if (resume && Read(target) != Body()) state.SkipWithError("the resumed file differs");
  CHttpFetcher::SetMoveWaitForTest(-1);
  // rmdir removes only an empty folder, so both possible files go first.
  std::remove(target.c_str());
  std::remove((target + ".finlo!").c_str());
  rmdir(folder);
}

void BM_Fetch64MB(benchmark::State& state) { Fetch(state, false); }
void BM_Resume64MBAfter30MB(benchmark::State& state) { Fetch(state, true); }
BENCHMARK(BM_Fetch64MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Resume64MBAfter30MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_Fetch64MB", 640, "ms");
  PrintAgainstBar(reporter, "BM_Resume64MBAfter30MB", 640, "ms");
  benchmark::Shutdown();
  return 0;
}
