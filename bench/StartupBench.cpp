// Start-up and exit of the program on the headless display and the simulated
// services: process start to the main frame's first paint, and a close (SIGTERM,
// the close path) to process end. Bars: 1 s and 50 ms.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace fs = std::filesystem;

namespace {

double NowSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// A private copy of the whole install image (the program, its libraries, the
// simulated services' files and the user folders), with its own settings and
// runtime folders.
struct Image {
  std::string root;
  Image() {
    char tmpl[] = "/tmp/zephstartup-XXXXXX";
    root = mkdtemp(tmpl);
    fs::copy(ZEPH_BENCH_INSTALL_DIR, root + "/image", fs::copy_options::recursive);
    fs::create_directories(root + "/config");
    fs::create_directories(root + "/runtime");
    fs::permissions(root + "/runtime", fs::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    setenv("ZEPH_DISPLAY", "headless", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  }
  ~Image() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string LogText() const {
    std::string all;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(root + "/image/Log", ec))
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        all += ss.str();
      }
    return all;
  }
};

double g_startTotal = 0, g_exitTotal = 0, g_exitBest = 0;
int g_runs = 0;

void BM_StartToFirstPaintAndExit(benchmark::State& state) {
  Image image;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(image.root + "/image/Log", ec);
    std::string exe = image.root + "/image/peloWend";
    char* argv[] = {exe.data(), nullptr};
    const double t0 = NowSeconds();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("the program cannot be started");
      return;
    }
    double painted = 0;
    while (!painted && NowSeconds() - t0 < 30) {
      if (image.LogText().find("CMainFrame - first paint") != std::string::npos) painted = NowSeconds();
      else usleep(2000);
    }
    if (!painted) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      state.SkipWithError("no first paint within 30 s");
      return;
    }
    // Close once start-up has finished, as a user would.
    while (image.LogText().find("CzephApp::InitInstance - started") == std::string::npos && NowSeconds() - t0 < 30)
      usleep(2000);
    const double t1 = NowSeconds();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    const double t2 = NowSeconds();
    state.SetIterationTime(painted - t0);
    g_startTotal += painted - t0;
    g_exitTotal += t2 - t1;
    if (g_runs == 0 || t2 - t1 < g_exitBest) g_exitBest = t2 - t1;
    g_runs++;
  }
  state.counters["exit_s"] = g_runs ? g_exitTotal / g_runs : 0;
}
BENCHMARK(BM_StartToFirstPaintAndExit)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_runs) {
    std::printf("start-up to first paint: %.3f s (bar 1 s)\n", g_startTotal / g_runs);
    std::printf("exit from close to process end: %.3f s, best %.3f s (bar 0.05 s)\n", g_exitTotal / g_runs, g_exitBest);
  }
  return 0;
}
