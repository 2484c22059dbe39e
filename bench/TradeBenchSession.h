#pragma once
// The trading benches' session: the demo user logged in to SIMS on the
// simulated broker (an accounts file of its own with a fresh password), the
// scenario's market stepped to 10:00 of the test day, the trading proxy and
// the stock manager started, the region library loaded, and the deal
// manager on an owner window the bench makes.
#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchScenario.h"
#include "DealMgr.h"
#include "QuillSim.h"
#include "RequestTracker.h"
#include "StockMgr2.h"
#include "TradeManagerWindow.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/Market.h"
#include "zwin/Path.h"

struct TradeBenchSession {
  std::string dir, accounts, password;
  std::shared_ptr<sim::Market> market;
  std::unique_ptr<tradetest::TradeManager> mgr;
  CRequestTracker tracker;
};

// 0 when the session is up, else the step that failed (1 to 9, told on stderr
// under the bench's name).
inline int StartTradeBenchSession(TradeBenchSession& s, const char* name, CWnd& owner, int width, int height) {
  auto fail = [name](int step) {
    std::fprintf(stderr, "%s: set-up step %d failed\n", name, step);
    return step;
  };
  std::string folder = std::string("/tmp/") + name + "-XXXXXX";
  if (!mkdtemp(folder.data())) return fail(1);
  s.dir = folder;
  s.accounts = s.dir + "/Accounts.xml";
  std::ofstream(s.accounts) << "<?xml version=\"1.0\" encoding=\"Big5\"?>\n<Accounts>\n"
                               "  <User id=\"demo\" name=\"D\" fullId=\"demo@sim\" folder=\"demo\" password=\"\" "
                               "exchanges=\"TW,TF\"/>\n</Accounts>\n";
  s.password = tradetest::RandomPassword();
  std::string error;
  if (!sim::Accounts::SetPassword(s.accounts, "demo", s.password, error)) return fail(2);
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenario(ScenarioPath(), problems);
  if (!u) return fail(3);
  s.market = std::make_shared<sim::Market>(u);
  s.market->GetClock().SetStepped(sim::Clock::LocalToMs(tradetest::kDay, 100000, 480));
  s.market->Step();
  VeltAttachMarket(s.market);
  const std::string broker = InstallDir() + "/Sim/Broker.xml";
  QuillSimSetFiles(s.accounts.c_str(), broker.c_str());
  s.mgr = std::make_unique<tradetest::TradeManager>();
  if (!QuillInit(nullptr, "peloWend", "QuillKey") || !QuillPInit(s.mgr->hwnd, "QuillKey", 1)) return fail(4);
  if (!StockMgr()->Create() || !StockMgr()->Init() || !s.tracker.Init(s.mgr->hwnd, 1)) return fail(5);
  if (!tradetest::LogInThroughProxy("SIMS", "demo", s.password, s.tracker, &error)) {
    std::fprintf(stderr, "%s: login: %s\n", name, error.c_str());
    return fail(6);
  }
  // The views' templates and texts are the region library's.
  HMODULE region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
  if (!region) return fail(7);
  AfxSetResourceHandle(region);
  if (!owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, width, height, NULL, NULL)) return fail(8);
  if (!DealMgr()->Init(owner.GetSafeHwnd()) || !DealMgr()->SetActService("SIMS")) return fail(9);
  return 0;
}

// Ends what StartTradeBenchSession began (the owner window with it) and removes its folder.
inline void StopTradeBenchSession(TradeBenchSession& s, CWnd& owner) {
  DealMgr()->Term();
  owner.DestroyWindow();
  s.tracker.Fini();
  StockMgr()->Fini();
  QuillFini();
  s.mgr.reset();
  QuillSimSetFiles(nullptr, nullptr);
  VeltAttachMarket(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(s.dir, ec);
}
