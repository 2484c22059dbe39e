// One futures order through tsWend's Request to the broker's web service on
// loopback: efOrder in "M2", gzip, a new TLS connection per post, under the
// futures login's own session. Bar: median under 10 ms; maximum printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <afxcoll.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "HttpClient.h"
#include "MedianReporter.h"
#include "RequestResult.h"
#include "TsModule.h"
#include "WebBenchBroker.h"
#include "ZEVObject.h"
#include "ZephLog.h"
#include "simweb/WebCerts.h"
#include "simweb/WebServer.h"

namespace {

constexpr int64_t kTen = 1767578400000;  // 2026-01-05 10:00 in Taipei
constexpr const char* kPassword = "bench123";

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

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

std::vector<double> g_orderMs;

struct Env : WebBenchBroker {
  std::string dir, code, price;
  std::unique_ptr<simweb::WebServer> server;
  tsw::ZEVObject obj;
  CAccountRec account;
  CSignatureRec signature;
  CParamRow row;
  CPtrArray accounts, rows;
  int64_t nextCid = 1;
  // A resting buy of one contract with a client id of its own (the same order twice is a replay).
  void NewRow() {
    const std::string cid = "F" + std::to_string(nextCid++);
    row.RemoveAll();
    for (const std::string& v : {std::string("0"), std::string("1"), code, std::string("1"), std::string("0"), price,
                                 std::string("1"), std::string("0"), std::string("0"), std::string(), std::string(),
                                 std::string(), cid})
      row.Add(v.c_str());
  }
};

Env* MakeEnv() {
  static std::unique_ptr<Env> env = []() -> std::unique_ptr<Env> {
    auto e = std::make_unique<Env>();
    char tmpl[] = "/tmp/zephtswendfutbench-XXXXXX";
    if (!mkdtemp(tmpl)) return nullptr;
    e->dir = tmpl;
    if (!e->Make(kFuturesBroker, kTen, kPassword) ||
        !simweb::MakeWebCerts(e->dir, kTen - 86400000, kTen + 86400000LL * 365) ||
        !halvane::WriteTradeSecrets(e->dir + "/" + halvane::kTradeSecretsFile, e->secrets) ||
        symlink(ZEPH_HALVANE_PATH, (e->dir + "/Halvane.so").c_str()) != 0)
      return nullptr;
    ZephLogInit((e->dir + "/Log").c_str(), 0, 0xFFFF, FALSE, FALSE, 0, 0, TRUE);
    tsw::SetModuleFolderForTest(e->dir);
    tsw::CHttpClient::SetTrustFile(e->dir + "/web-ca.pem");
    e->server = std::make_unique<simweb::WebServer>(*e->service);
    simweb::WebServerSetup web;
    web.certFile = e->dir + "/web-server.pem";
    web.keyFile = e->dir + "/web-server.key";
    if (!e->server->Start(web)) return nullptr;
    const std::string url = "https://127.0.0.1:" + std::to_string(e->server->Port()) + "/S/";
    const std::string config = "<TSInitData><StockServer>" + url + "</StockServer><EncryptMethod>M2</EncryptMethod>"
                               "<StockPwdLevel>2</StockPwdLevel><FuturePwdLevel>2</FuturePwdLevel></TSInitData>";
    if (!e->obj.Init(config.c_str())) return nullptr;
    e->obj.SetMarketMask(1 | 6);
    const time_t now = time(nullptr);
    struct tm lt {};
    localtime_r(&now, &lt);
    e->obj.SetTimeOffset(static_cast<int>(now - kTen / 1000 - (480 * 60 - lt.tm_gmtoff)));
    const sim::LoginAnswer main = e->Login("A123456789", kPassword, kTen);
    sim::LoginRequest r;
    r.service = "F";
    r.kind = 4;
    r.id = "7654321";
    r.branch = "F021000";
    r.password = kPassword;
    r.clientVersion = 400;
    const sim::LoginAnswer fut = e->logins->Login(r, kTen);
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
    char price[32];
    snprintf(price, sizeof price, "%.*f", sym->decimals,
             e->market->QuoteAt(sym->index, kTen).bid[4].price / std::pow(10.0, sym->decimals));
    e->code = sym->code;
    e->price = price;
    e->account.fields[1] = "7654321";
    e->account.fields[2] = "F021000-7654321";
    e->account.fields[4] = fut.session.userId.c_str();
    e->accounts.Add(&e->account);
    e->NewRow();
    e->rows.Add(&e->row);
    return e;
  }();
  return env.get();
}

void BM_FutureOrderThroughRequest(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no web service or tsWend");
    return;
  }
  for (auto _ : state) {
    e->NewRow();
    const double t = NowMs();
    CString doc;
    CResultBlocks blocks;
    const int rc = e->obj.Request(4, 1, &e->accounts, &e->signature, &e->rows, &e->rows, &doc, &blocks);
    g_orderMs.push_back(NowMs() - t);
    const auto* r = blocks.m_records.GetSize()
                        ? dynamic_cast<const CFutureOrderRecord*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)))
                        : nullptr;
    if (rc != 1 || !r || r->Mode != "1") {
      std::fprintf(stderr, "not taken: %s\n", static_cast<const char*>(doc));
      state.SkipWithError("an order was not taken");
      return;
    }
  }
}
BENCHMARK(BM_FutureOrderThroughRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  PrintAgainstBar("a futures order through Request (efOrder, M2, gzip, a TLS connection per post)", g_orderMs, 10);
  benchmark::Shutdown();
  return 0;
}
