// One futures order through tsWend's Request to the broker's web service on
// loopback: efOrder in "M2", gzip, a new TLS connection per post, under the
// futures login's own session. Bar: median under 10 ms; maximum printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "TsWendBenchService.h"

namespace {

// A securities service beside the futures one, each with the owner's login.
constexpr const char* kFuturesBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Service id="F" name="F" type="2" markets="6" brokerId="F021">
    <Branch id="F021000" code="F021000" name="FB" market="F"/>
    <Fees futuresFee="50" marginRate="0.1" maxContracts="100"/>
    <Window market="F" tradeType="0" open="0845" close="1345"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A"><Money cash="100000000"/></Account>
  <Account kind="2" id="7654321" branch="F021000" service="F" user="demo" name="FA"><Money cash="90000000000"/></Account>
  <Login user="demo" kind="1" id="A123456789"/>
  <Login user="demo" kind="4" id="7654321" branch="F021000" tradeUser="A123456789" services="F"/>
</Broker>
)";

std::vector<double> g_orderMs;

// The futures login's own session handed to tsWend beside the securities login's text.
TsWendBenchService* MakeEnv() {
  static std::unique_ptr<TsWendBenchService> env = []() -> std::unique_ptr<TsWendBenchService> {
    auto e = std::make_unique<TsWendBenchService>();
    if (!e->Start(kFuturesBroker, "/tmp/zephtswendfutbench-XXXXXX",
                  "<StockPwdLevel>2</StockPwdLevel><FuturePwdLevel>2</FuturePwdLevel>", 1 | 6))
      return nullptr;
    const sim::LoginAnswer main = e->Login("A123456789", kTsWendBenchPassword, kTsWendBenchTen);
    sim::LoginRequest r;
    r.service = "F";
    r.kind = 4;
    r.id = "7654321";
    r.branch = "F021000";
    r.password = kTsWendBenchPassword;
    r.clientVersion = 400;
    const sim::LoginAnswer fut = e->logins->Login(r, kTsWendBenchTen);
    if (main.code != sim::LoginCode::Ok || fut.code != sim::LoginCode::Ok) return nullptr;
    CStringArray users, ids;
    users.Add(main.session.userId.c_str());
    users.Add(fut.session.userId.c_str());
    ids.Add("0012345");
    ids.Add("7654321");
    e->obj.SetAccountLists(&users, &ids, "0012345,7654321");
    if (!e->obj.SetAesSeed(fut.session.userId.c_str(), fut.session.seed.c_str()) ||
        !e->obj.SetUserCheckKey(fut.session.userId.c_str(), fut.session.checkKey.c_str()) ||
        !e->obj.SetLoginInfoText(main.session.loginText.c_str()))
      return nullptr;
    e->broker->Step();
    const sim::Symbol* sym = nullptr;
    for (const sim::Symbol& s : e->universe->Symbols())
      if (!sym && s.code.rfind("TXF", 0) == 0) sym = &s;
    if (!sym) return nullptr;
    e->code = sym->code;
    e->price = e->FifthBid(*sym);
    e->SetAccount("7654321", "F021000-7654321", fut.session.userId);
    return e;
  }();
  return env.get();
}

// A resting buy of one contract at the fifth bid.
void NewRow(TsWendBenchService* e) {
  e->SetRow({"0", "1", e->code, "1", "0", e->price, "1", "0", "0", "", "", "", e->NextCid("F")});
}

void BM_FutureOrderThroughRequest(benchmark::State& state) {
  TsWendBenchService* e = MakeEnv();
  TimeOrders<CFutureOrderRecord>(state, e, 4, g_orderMs, [e] { NewRow(e); });
}
BENCHMARK(BM_FutureOrderThroughRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  const int rc = RunTimedBenches(argc, argv, [] {
    PrintAgainstBar("a futures order through Request (efOrder, M2, gzip, a TLS connection per post)", g_orderMs, 10);
  });
  if (TsWendBenchService* e = MakeEnv()) e->Stop();
  return rc;
}
