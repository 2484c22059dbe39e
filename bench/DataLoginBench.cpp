// The data login on the simulated services: from OK in the login dialog to the
// quote link's state 3 (the link's status 100 handled), with a test account
// hashed with 1,000 rounds. Each round logs out again first. Bar: under 200 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchWindows.h"
#include "KorrServerList.h"
#include "KorrSim.h"
#include "LoginDlg.h"
#include "LoginState.h"
#include "MedianReporter.h"
#include "MgrKorr.h"
#include "MgrVelt.h"
#include "StockMgr.h"
#include "UserProfile.h"
#include "VeltSim.h"
#include "sim/Accounts.h"

namespace fs = std::filesystem;

namespace {

using benchwin::Pump;

const char kUser[] = "bench1";
const char kPassword[] = "Bench-pw1";

// Reads the monotonic clock, so a change of the system time during a login cannot bend a measured
// span. Only differences of its results mean anything.
double NowSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Tests the condition before the deadline, so one that already holds returns true without a pump.
// The deadline is looked at between pumps only, so a slow handler can run past it. The 50
// microsecond sleep limits how late a change is noticed.
template <class Done>
bool PumpUntil(Done done, double seconds = 5) {
  const double end = NowSeconds() + seconds;
  while (!done()) {
    if (NowSeconds() > end) return false;
    Pump();
    usleep(50);
  }
  return true;
}

// Presses OK once the dialog shows, and notes when.
double g_okAt = 0;
// Runs from the modal dialog's own message loop, since DoModal does not return until the dialog
// ends. It matches the standard dialog class without a title, so any visible dialog of that class
// would be taken. Until one shows it simply waits for the next tick.
void CALLBACK PressOk(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dlg = ::FindWindowA("#32770", nullptr);
  if (!dlg || !::IsWindowVisible(dlg) || g_okAt != 0) return;
  ::KillTimer(nullptr, id);
  // Noted before the message is sent: SendMessage returns only when the OK handler is done, and
  // the handler's work belongs to the measured time. A value other than 0 also keeps a later tick
  // from pressing twice.
  g_okAt = NowSeconds();
  ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, IDOK));
}

struct Setup {
  std::string dir;
  HMODULE region = nullptr;
  CStockMgr stock;
  CMgrKorr korr;
  CMgrVelt velt;
  bool ok = false;

  Setup() {
    char tmpl[] = "/tmp/zephlogin-XXXXXX";
    dir = mkdtemp(tmpl);
    fs::create_directories(dir + "/config");
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before its path is handed to the simulation below. The id and the hash come from the same
    // constants the dialog is filled with.
    std::ofstream(dir + "/Accounts.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Accounts>\n<User id=\"" << kUser
        << "\" name=\"B\" fullId=\"bench1@sim\" folder=\"bench1\" rights=\"RT,NEWS\" exchanges=\"TW,HK\" password=\""
        << sim::Accounts::HashPassword(kPassword, 1000) << "\"/>\n</Accounts>\n";
    const std::string install = ZEPH_BENCH_INSTALL_DIR;
    KorrSimSetFiles((dir + "/Accounts.xml").c_str(), (install + "/Sim/Scenario.xml").c_str());
    region = ::LoadLibraryA((install + "/zephVersion.so").c_str());
    // Leaves ok false, which the benchmark reports as an error instead of measuring.
    if (!region) return;
    AfxSetResourceHandle(region);
    stock.CreateWnd(nullptr, 1001);
    g_pStockMgr = &stock;

    MgrKorrServices k;
    k.appId = [] { return CString("PELOBENCH"); };
    k.registryRoot = [] { return CString("Software\\ZephBench\\DataLogin"); };
    k.productText = [] { return CString("3.2.1,CHT,PELOBENCH"); };
    // Ties the two managers together: the exchange list given to this service goes to the quote
    // side. It captures this Setup, so the service may be called only while the Setup lives.
    k.setQuoteExchanges = [this](LPCSTR text) { velt.SetExchangeRights(text); };
    CMgrKorr::SetServices(k);
    MgrVeltServices v;
    v.appId = [] { return CString("PELOBENCH"); };
    v.moduleFolder = [install] { return CString(install.c_str()); };
    CMgrVelt::SetServices(v);

    GetKorrServerList().Clear();
    GetKorrServerList().AddEntry("sim/korrsvr", TRUE);
    g_UserProfile.GetSetUserID(kUser);
    g_UserProfile.GetSetExchList("TW,HK");
    int keep = 1;
    // Both InitPre calls come before both InitPos calls. The first failure skips the remaining
    // steps and leaves ok false.
    ok = korr.InitPre(&keep) && velt.InitPre(&keep) && korr.InitPos(static_cast<LPCSTR>("")) &&
         velt.InitPos(static_cast<LPCSTR>(""));
  }
  // TermPos runs in the reverse order of InitPos. The global pointer is cleared only after the
  // windows are gone, and the simulation drops its file paths before the folder is deleted.
  ~Setup() {
    korr.TermPre();
    velt.TermPre();
    velt.TermPos();
    korr.TermPos();
    korr.DestroyWindow();
    velt.DestroyWindow();
    stock.DestroyWindow();
    g_pStockMgr = nullptr;
    KorrSimSetFiles(nullptr, nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// One Setup serves all iterations of a call. The application object is static because the function
// is called again for each repetition, while the process keeps a single one.
void BM_DataLoginFromOkToQuoteLink(benchmark::State& state) {
  static CWinApp app("DataLoginBench");
  Setup s;
  if (!s.ok) {
    state.SkipWithError("the managers did not start");
    return;
  }
  for (auto _ : state) {
    // Logged out, the quote link down, and the dialog waiting for the user.
    if (IsLoginConnected()) Logout(1);
    VeltSimFlush(2000);
    Pump();
    g_UserProfile.SetRememberPassword(0);
    // Must be reset before the timer starts: PressOk ignores its ticks while a time is noted, and
    // the dialog would then wait forever.
    g_okAt = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 1, PressOk);
    CLoginDlg dlg(nullptr, kUser, kPassword, "");
    const INT_PTR end = dlg.DoModal();
    ::KillTimer(nullptr, timer);
    // The link may reach state 3 while the dialog is still closing, and the wait then ends at
    // once. If OK was never pressed, the time below is meaningless and the check after it rejects
    // it.
    const bool linked = PumpUntil([&] { return s.velt.GetConnState() == 3; });
    const double took = NowSeconds() - g_okAt;
    if (end != IDOK || !linked || g_okAt == 0) {
      state.SkipWithError("the login did not reach the quote link");
      return;
    }
    // With manual time only this span counts; the logout, the flush and the making of the dialog
    // stay out.
    state.SetIterationTime(took);
  }
  if (IsLoginConnected()) Logout(1);
}
BENCHMARK(BM_DataLoginFromOkToQuoteLink)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // No entry means the benchmark gave no median, for instance when a filter left it out, and then
  // no verdict is printed. A missed bar shows only in the text, as the exit code stays 0.
  if (auto it = reporter.medians.find("BM_DataLoginFromOkToQuoteLink"); it != reporter.medians.end()) {
    const double ms = it->second;
    std::printf("\nData login, OK to quote link state 3: median %.1f ms, bar 200 ms: %s\n", ms,
                ms < 200 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
