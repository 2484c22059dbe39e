// The trade manager on the simulated broker (the proxy's direct carrier):
// a trade notice (1174) from the proxy to 10 registered windows (bar: under
// 10 us a notice), and a trade login of a user with 20 accounts from
// HandleConn to state 2 (bar: under 300 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "DemoSigner.h"
#include "MedianReporter.h"
#include "MgrQuill.h"
#include "QuillSim.h"
#include "TradeSvcSorrel2.h"
#include "UserIDStore.h"
#include "UserProfile.h"
#include "VeltSim.h"
#include "sim/Accounts.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "sim/Universe.h"

namespace fs = std::filesystem;

namespace {

const char kPassword[] = "Bench-pw1";

double NowSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts the notices it is sent.
class CountingWnd : public CWnd {
 public:
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "n", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL); }
  int count = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TRADE_NOTIFY) {
      ++count;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct Setup {
  std::string dir;
  HMODULE region = nullptr;
  std::shared_ptr<sim::Market> market;
  std::unique_ptr<CMgrQuill> mgr;
  bool ok = false;

  Setup() {
    char tmpl[] = "/tmp/zephquill-XXXXXX";
    dir = mkdtemp(tmpl);
    fs::create_directories(dir + "/config");
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    const std::string install = ZEPH_BENCH_INSTALL_DIR;
    const std::string hash = sim::Accounts::HashPassword(kPassword, 1000);
    std::ofstream(dir + "/Accounts.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"Big5\"?>\n<Accounts>\n"
           "<User id=\"bench\" name=\"B\" fullId=\"bench@sim\" folder=\"bench\" exchanges=\"TW\" password=\""
        << hash << "\"/>\n</Accounts>\n";
    std::string broker = ReadAll(install + "/Sim/Broker.xml");
    // The broker hands a trade login the key of the user's certificate.
    // A trade login is signed: the user holds the demo certificate, registered
    // as a user would have it.
    std::string more = "  <Login user=\"bench\" kind=\"1\" id=\"BENCH00001\"/>\n"
                       "  <Certificate user=\"bench\" kind=\"1\" file=\"" + install + "/Sim/Certs/demo1.pem\"/>\n";
    CoInitialize(nullptr);
    if (zephtest::PrepareDemoSigner() != 0) return;
    for (int i = 0; i < 20; ++i) {
      char id[16];
      std::snprintf(id, sizeof id, "%07d", 3000000 + i);
      more += std::string("  <Account kind=\"1\" id=\"") + id +
              "\" branch=\"9A95\" service=\"SIMS\" user=\"bench\" name=\"B\"><Money cash=\"100000\"/></Account>\n";
    }
    broker.replace(broker.rfind("</Broker>"), 9, more + "</Broker>");
    std::ofstream(dir + "/Broker.xml", std::ios::binary) << broker;
    QuillSimSetFiles((dir + "/Accounts.xml").c_str(), (dir + "/Broker.xml").c_str());
    QuillSimSetLibraryDir(install.c_str());
    sim::LoadProblems problems;
    std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(install + "/Sim/Scenario.xml", problems);
    if (!universe) return;
    market = std::make_shared<sim::Market>(universe);
    market->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 100000, 480));
    VeltAttachMarket(market);
    region = ::LoadLibraryA((install + "/zephVersion.so").c_str());
    if (!region) return;
    AfxSetResourceHandle(region);

    MgrQuillDialogs d;
    d.accountList = [](CWnd*, LPCSTR) -> INT_PTR { return IDOK; };
    CMgrQuill::SetDialogs(d);
    g_UserProfile.TradeMethod = 1;
    g_UserProfile.TradePID = "BENCH00001";
    g_UserProfile.TradePassword(kPassword);
    mgr = std::make_unique<CMgrQuill>();
    int keep = 1;
    ok = mgr->InitPre(&keep) && mgr->InitPos(static_cast<LPCSTR>("")) && mgr->GetTradeServiceCount() > 0 &&
         mgr->GetTradeService(0)->InitTSObject(mgr.get(), 1);
  }
  ~Setup() {
    if (mgr) {
      mgr->TermPre();
      mgr->TermPos();
      mgr.reset();
    }
    g_UserProfile.ForgetTradeSecrets();
    GetTradeSvcList()->RemoveAll();
    QuillSimSetFiles(nullptr, nullptr);
    QuillSimSetLibraryDir(nullptr);
    VeltAttachMarket(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

std::unique_ptr<Setup> g_setup;  // made on first use, ended in main before the program's statics

Setup& TheSetup() {
  static CWinApp app("MgrQuillBench");
  if (!g_setup) g_setup = std::make_unique<Setup>();
  return *g_setup;
}

void BM_TradeNoticeToTenWindows(benchmark::State& state) {
  Setup& s = TheSetup();
  if (!s.ok) {
    state.SkipWithError("the trade manager did not start");
    return;
  }
  CountingWnd windows[10];
  for (CountingWnd& w : windows) {
    w.Make();
    s.mgr->RegisterNotifyWnd(WM_TRADE_NOTIFY, w.m_hWnd);
  }
  ITSObject* obj = s.mgr->GetTSObject(0);
  QUILLP_LOGIN_INFO info{};
  info.nFlag = 1;
  std::strcpy(info.loginId, "BENCH00001");
  for (auto _ : state) {
    // A login posts the proxy's login notice to the manager window.
    std::strcpy(info.password, kPassword);
    ITSRequest* rq = nullptr;
    if (!QuillPRequest_Login(obj, &rq, &info) || rq->Call(0, 0, nullptr) < 0) {
      state.SkipWithError("no login notice");
      return;
    }
    rq->Release();
    MSG msg{};
    if (!::PeekMessageA(&msg, s.mgr->m_hWnd, WM_TRADE_NOTIFY, WM_TRADE_NOTIFY, PM_REMOVE)) {
      state.SkipWithError("no notice posted");
      return;
    }
    const int before = windows[9].count;
    const double start = NowSeconds();
    ::DispatchMessageA(&msg);
    const double took = NowSeconds() - start;
    if (windows[9].count != before + 1) {
      state.SkipWithError("the notice did not reach the windows");
      return;
    }
    state.SetIterationTime(took);
  }
  for (CountingWnd& w : windows) {
    s.mgr->UnregisterNotifyWnd(WM_TRADE_NOTIFY, w.m_hWnd);
    w.DestroyWindow();
  }
}
BENCHMARK(BM_TradeNoticeToTenWindows)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);

void BM_TradeLoginTwentyAccounts(benchmark::State& state) {
  Setup& s = TheSetup();
  if (!s.ok) {
    state.SkipWithError("the trade manager did not start");
    return;
  }
  for (auto _ : state) {
    s.mgr->DisconnectTradeService(0, TRUE);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    // The manager forgets the typed password once a login has used it.
    g_UserProfile.TradePassword(kPassword);
    const double start = NowSeconds();
    const BOOL ok = s.mgr->HandleConn(0, s.mgr.get(), 1);
    if (ok) s.mgr->SetTradeConnState(0, 2, FALSE);
    const double took = NowSeconds() - start;
    if (!ok || s.mgr->TradeConnState(0) != 2 || s.mgr->GetTSObject(0)->GetAccountCount() != 20) {
      state.SkipWithError("the login did not reach state 2 with 20 accounts");
      return;
    }
    state.SetIterationTime(took);
  }
  s.mgr->DisconnectTradeService(0, TRUE);
}
BENCHMARK(BM_TradeLoginTwentyAccounts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_setup.reset();
  if (auto it = reporter.medians.find("BM_TradeNoticeToTenWindows"); it != reporter.medians.end())
    std::printf("\n1174 to 10 windows: median %.2f us, bar 10 us: %s\n", it->second, it->second < 10 ? "met" : "MISSED");
  if (auto it = reporter.medians.find("BM_TradeLoginTwentyAccounts"); it != reporter.medians.end())
    std::printf("Trade login, 20 accounts, HandleConn to state 2: median %.1f ms, bar 300 ms: %s\n", it->second,
                it->second < 300 ? "met" : "MISSED");
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
