// Start-up and exit of the program on the simulated services: process start
// to the main frame's first paint, and a close (SIGTERM, the close path) to
// process end. On the headless display (bars: 1 s and 50 ms), and on GTK
// against a minimal GTK 3 program that opens one window, on the same display
// in the same run, the two started by turns (bars: the program's start at
// most twice the peer's, its exit under 50 ms). GTK runs on the session's
// display, else on a private Xvfb.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TreeWatch.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

double NowSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

const char kAfterPaintDone[] = "CFrameMgr - the start after the first paint is done";
// The main frame's first paint into its picture, and that picture's first
// draw on the display: the peer's mark is its window's first draw, so the
// second is the like of it (GTK; headless draws at the present).
const char kFirstPaint[] = "CMainFrame - first paint";
const char kFirstOnDisplay[] = "CMainFrame - first paint on the display";
// The frame manager's start: the figure before it (loader, display, the
// components' and the application's own set-up) and after it (the frames).
const char kFrameMgrStarts[] = "CzephApp::InitInstance - the frame manager starts";

// A private copy of the whole install image (the program, its libraries, the
// simulated services' files and the user folders), with its own settings and
// runtime folders.
struct Image {
  std::string root;
  bool marksDisplay = false, hasAfterPaint = false, marksFrameMgr = false;
  Image() {
    char tmpl[] = "/tmp/zephstartup-XXXXXX";
    root = mkdtemp(tmpl);
    // ZEPH_BENCH_IMAGE names another install image (an older build's, run by turns with this one).
    const char* from = getenv("ZEPH_BENCH_IMAGE");
    fs::copy(from && *from ? from : ZEPH_BENCH_INSTALL_DIR, root + "/image", fs::copy_options::recursive);
    fs::create_directories(root + "/config");
    fs::create_directories(root + "/runtime");
    fs::permissions(root + "/runtime", fs::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    setenv("ZEPH_DISPLAY", "headless", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    marksDisplay = Has(kFirstOnDisplay);
    hasAfterPaint = Has(kAfterPaintDone);
    marksFrameMgr = Has(kFrameMgrStarts);
  }
  ~Image() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // An older build's image may start without steps after the first paint,
  // or without the mark of the first draw on the display.
  bool Has(const char* line) const {
    std::ifstream in(root + "/image/peloWend", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str().find(line) != std::string::npos;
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

// Where the main thread's time went up to a moment: on a processor, runnable
// but waiting for one (both from the kernel's scheduler statistics), and
// blocked (the rest of the wall time: locks, other threads, the display, the disk).
struct MainThreadTime {
  double onCpu = 0, waitingForCpu = 0, blocked = 0;
  bool known = false;
};

MainThreadTime ReadMainThreadTime(pid_t pid, double wall) {
  MainThreadTime t;
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  unsigned long long run = 0, wait = 0;
  if (!(in >> run >> wait)) return t;
  t.onCpu = run / 1e9;
  t.waitingForCpu = wait / 1e9;
  t.blocked = std::max(0.0, wall - t.onCpu - t.waitingForCpu);
  t.known = true;
  return t;
}

// One start of the program on the display named: seconds to its first paint
// on the display (where the build marks it; else into its picture), to its
// first paint into its picture, from its close to its end, and the main
// thread's time to the first; false when it did not paint within 30 s.
bool RunProgram(const Image& image, const char* display, double& start, double& exit, std::string& why,
                MainThreadTime* mainThread = nullptr, double* paintedInPicture = nullptr,
                double* frameMgrStarts = nullptr) {
  std::error_code ec;
  fs::remove_all(image.root + "/image/Log", ec);
  setenv("ZEPH_DISPLAY", display, 1);
  std::string exe = image.root + "/image/peloWend";
  char* argv[] = {exe.data(), nullptr};
  const double t0 = NowSeconds();
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
    why = "the program cannot be started";
    return false;
  }
  // Read at each change of the log, so that the mark is seen about as soon as
  // the peer's pipe tells its own: no loop polls the disk beside the program.
  zephtest::TreeWatch watch(image.root + "/image/Log");
  double painted = 0, inPicture = 0, frameMgr = 0;
  while (!painted && NowSeconds() - t0 < 30) {
    const std::string log = image.LogText();
    const double now = NowSeconds();
    if (!frameMgr && image.marksFrameMgr && log.find(kFrameMgrStarts) != std::string::npos) frameMgr = now;
    if (!inPicture && log.find(kFirstPaint) != std::string::npos) inPicture = now;
    if (inPicture && (!image.marksDisplay || log.find(kFirstOnDisplay) != std::string::npos)) {
      painted = now;
      if (mainThread) *mainThread = ReadMainThreadTime(pid, painted - t0);
    } else {
      watch.WaitChange(20);
    }
  }
  if (!painted) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    why = "no first paint within 30 s";
    return false;
  }
  // Close once start-up has finished, as a user would: with the steps that
  // wait for the first paint, where the build has them.
  for (const char* line : {"CzephApp::InitInstance - started", kAfterPaintDone}) {
    if (line == kAfterPaintDone && !image.hasAfterPaint) break;
    while (image.LogText().find(line) == std::string::npos && NowSeconds() - t0 < 30) watch.WaitChange(20);
  }
  const double t1 = NowSeconds();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  start = painted - t0;
  exit = NowSeconds() - t1;
  if (paintedInPicture) *paintedInPicture = inPicture - t0;
  if (frameMgrStarts) *frameMgrStarts = frameMgr ? frameMgr - t0 : 0;
  return true;
}

double g_startTotal = 0, g_exitTotal = 0, g_exitBest = 0;
int g_runs = 0;

void BM_StartToFirstPaintAndExit(benchmark::State& state) {
  Image image;
  for (auto _ : state) {
    double start = 0, exit = 0;
    std::string why;
    if (!RunProgram(image, "headless", start, exit, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    state.SetIterationTime(start);
    g_startTotal += start;
    g_exitTotal += exit;
    if (g_runs == 0 || exit < g_exitBest) g_exitBest = exit;
    g_runs++;
  }
  state.counters["exit_s"] = g_runs ? g_exitTotal / g_runs : 0;
}
BENCHMARK(BM_StartToFirstPaintAndExit)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The X display of the GTK runs: the session's, else a private Xvfb that
// names its display when it is ready.
struct XDisplay {
  pid_t server = -1;
  std::string error;
  XDisplay() {
    const char* d = getenv("DISPLAY");
    if (d && *d) return;
    int fds[2];
    if (pipe(fds) != 0) {
      error = "no pipe";
      return;
    }
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&server, "Xvfb", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
      server = -1;
      close(fds[0]);
      error = "no X display and no Xvfb";
      return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      error = "Xvfb named no display";
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  ~XDisplay() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    unsetenv("DISPLAY");
  }
};

// The peer's start to its first draw, and its close to its end.
bool RunPeer(double& start, double& exit) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  std::string exe = ZEPH_BENCH_PEER;
  char* argv[] = {exe.data(), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
  const double t0 = NowSeconds();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  pollfd p{fds[0], POLLIN, 0};
  char buf[16];
  const bool painted = poll(&p, 1, 30000) == 1 && read(fds[0], buf, sizeof buf) > 0;
  const double t1 = NowSeconds();
  close(fds[0]);
  kill(pid, painted ? SIGTERM : SIGKILL);
  waitpid(pid, nullptr, 0);
  start = t1 - t0;
  exit = NowSeconds() - t1;
  return painted;
}

bool g_gtkMarksDisplay = false;
std::vector<double> g_gtkStart, g_gtkInPicture, g_gtkExit, g_peerStart, g_peerExit, g_gtkFrameMgr;
std::vector<double> g_mainOnCpu, g_mainWaiting, g_mainBlocked;

void BM_GtkStartAgainstPeer(benchmark::State& state) {
  XDisplay display;
  if (!display.error.empty()) {
    state.SkipWithError(display.error.c_str());
    return;
  }
  Image image;
  g_gtkMarksDisplay = image.marksDisplay;
  // NO_AT_BRIDGE: neither waits for an accessibility bus the machine may lack.
  setenv("NO_AT_BRIDGE", "1", 1);
  for (auto _ : state) {
    double peerStart = 0, peerExit = 0, start = 0, exit = 0;
    if (!RunPeer(peerStart, peerExit)) {
      state.SkipWithError("the GTK peer did not draw within 30 s");
      return;
    }
    std::string why;
    MainThreadTime mainThread;
    double inPicture = 0, frameMgr = 0;
    if (!RunProgram(image, "gtk", start, exit, why, &mainThread, &inPicture, &frameMgr)) {
      state.SkipWithError(why.c_str());
      return;
    }
    state.SetIterationTime(start);
    g_peerStart.push_back(peerStart);
    g_peerExit.push_back(peerExit);
    g_gtkStart.push_back(start);
    g_gtkInPicture.push_back(inPicture);
    if (frameMgr) g_gtkFrameMgr.push_back(frameMgr);
    g_gtkExit.push_back(exit);
    if (mainThread.known) {
      g_mainOnCpu.push_back(mainThread.onCpu);
      g_mainWaiting.push_back(mainThread.waitingForCpu);
      g_mainBlocked.push_back(mainThread.blocked);
    }
  }
  setenv("ZEPH_DISPLAY", "headless", 1);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Whether the GTK run can have a display: the session's, or Xvfb on the path.
bool CanHaveDisplay() {
  const char* d = getenv("DISPLAY");
  if (d && *d) return true;
  const char* path = getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return true;
  return false;
}

// The machine's load averages (1, 5 and 15 minutes), so that a figure can be
// told loaded or quiet.
std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  if (!(in >> one >> five >> fifteen)) return "unknown";
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string loadAtStart = LoadAverage();
  // ZEPH_BENCH_STARTS: starts on GTK (5 unless given); a loaded machine's medians need more.
  const char* starts = getenv("ZEPH_BENCH_STARTS");
  const int gtkStarts = starts && atoi(starts) > 0 ? atoi(starts) : 5;
  if (CanHaveDisplay())
    benchmark::RegisterBenchmark("BM_GtkStartAgainstPeer", BM_GtkStartAgainstPeer)
        ->UseManualTime()
        ->Iterations(gtkStarts)
        ->Unit(benchmark::kMillisecond);
  else
    std::printf("GTK run left out: no X display and no Xvfb\n");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("load average (1, 5, 15 min): %s at the start, %s at the end\n", loadAtStart.c_str(),
              LoadAverage().c_str());
  if (g_runs) {
    std::printf("start-up to first paint: %.3f s (bar 1 s)\n", g_startTotal / g_runs);
    std::printf("exit from close to process end: %.3f s, best %.3f s (bar 0.05 s)\n", g_exitTotal / g_runs, g_exitBest);
  }
  int rc = 0;
  if (!g_gtkStart.empty()) {
    const double start = Median(g_gtkStart), peer = Median(g_peerStart), ratio = start / peer;
    const double exit = Median(g_gtkExit);
    if (!g_mainOnCpu.empty())
      std::printf("GTK start, the main thread to first paint (medians): on a processor %.1f ms, waiting for one %.1f ms, "
                  "blocked %.1f ms\n",
                  Median(g_mainOnCpu) * 1e3, Median(g_mainWaiting) * 1e3, Median(g_mainBlocked) * 1e3);
    if (!g_gtkFrameMgr.empty())
      std::printf("GTK start to the frame manager's start: %.3f s (max %.3f): %.2fx the peer\n", Median(g_gtkFrameMgr),
                  Max(g_gtkFrameMgr), Median(g_gtkFrameMgr) / peer);
    std::printf("GTK start to the first paint into the picture: %.3f s (max %.3f): %.2fx the peer\n",
                Median(g_gtkInPicture), Max(g_gtkInPicture), Median(g_gtkInPicture) / peer);
    std::printf("GTK start to first paint%s: %.3f s (max %.3f), the GTK 3 peer %.3f s (max %.3f): %.2fx, bar 2x: %s\n",
                g_gtkMarksDisplay ? " on the display" : "", start, Max(g_gtkStart), peer, Max(g_peerStart), ratio,
                ratio <= 2 ? "met" : "MISSED");
    std::printf("GTK exit from close to process end: %.3f s (max %.3f), the peer %.3f s, bar 0.05 s: %s\n", exit,
                Max(g_gtkExit), Median(g_peerExit), exit < 0.05 ? "met" : "MISSED");
    if (ratio > 2 || exit >= 0.05) rc = 2;
  }
  return rc;
}
