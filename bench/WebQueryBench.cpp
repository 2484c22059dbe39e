// The broker's web service answering eQueryAll.aspx for 10,000 orders of
// the day: the reply built, enciphered ("M2") and packed (gzip) by the
// handler, without a transport (bar: median under 40 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchScenario.h"
#include "WebBenchBroker.h"
#include "MedianReporter.h"
#include "TradeSecrets.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerLogin.h"
#include "simweb/WebClient.h"
#include "simweb/WebService.h"

namespace {

// The stepped clock, the quote and the login all use this one instant, which lies inside the
// service's 0900 to 1330 window.
constexpr int64_t kTen = 1767578400000;  // 2026-01-05 10:00 in Taipei
constexpr const char* kPassword = "bench123";
constexpr int kOrders = 10000;

// Holds one sealed request, headers and body together, that every iteration sends again; rows is
// what the setup reply contained.
struct Env : WebBenchBroker {
  simweb::WebHeaders headers;
  std::string body;
  size_t rows = 0;
};

// The static initializer runs once, so repetitions share the same broker and orders. A failed
// setup is kept as null and is not tried again.
Env* MakeEnv() {
  static std::unique_ptr<Env> env = [] {
    auto e = std::make_unique<Env>();
    if (!e->Make(kWebBenchBroker, kTen, kPassword)) return std::unique_ptr<Env>();
    const std::shared_ptr<const sim::Universe> u = e->universe;
    e->broker->Step();
    const sim::Symbol* s = u->FindSymbol("2330.TW");
    sim::OrderRequest r;
    r.account = "0012345";
    r.symbol = s->id;
    // Levels count from 0, so bid[4] is the fifth bid.
    r.price = e->market->QuoteAt(s->index, kTen).bid[4].price;
    r.quantity = s->lotSize;
    // The same one-lot request is entered each time. The account's 90,000,000,000 cash comes to
    // 9,000,000 an order, and a single refusal fails the setup.
    for (int i = 0; i < kOrders; ++i)
      if (!e->broker->NewOrder(r).ok) return std::unique_ptr<Env>();
    sim::LoginAnswer a = e->Login("A123456789", kPassword, kTen);
    if (a.code != sim::LoginCode::Ok) return std::unique_ptr<Env>();
    simweb::WebClient client{e->secrets, a.session, "0012345"};
    // Method and gzip have to be set before Seal, which prepares the request with them.
    client.method = "M2";
    client.gzip = true;
    e->body = client.Seal(client.Form(e->service->TimeStamp()), e->headers, *e->service);
    std::string xml;
    // Opening one reply here proves that it deciphers and keeps that work out of the timed loop.
    if (!client.Open(e->service->Handle("eQueryAll.aspx", e->headers, e->body), xml)) return std::unique_ptr<Env>();
    // The trailing space limits the match to Row elements with attributes; Subrow does not match
    // because its name follows the bracket directly.
    for (size_t at = xml.find("<Row "); at != std::string::npos; at = xml.find("<Row ", at + 1)) ++e->rows;
    return e;
  }();
  return env.get();
}

void BM_QueryAll10000(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e || e->rows != static_cast<size_t>(kOrders)) {
    state.SkipWithError("the service did not answer the 10,000 orders");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    simweb::WebReply r = e->service->Handle("eQueryAll.aspx", e->headers, e->body);
    bytes = r.body.size();
    // Keeps the compiler from discarding the unused reply. Destroying the reply is part of the
    // timed iteration too.
    benchmark::DoNotOptimize(r);
  }
  state.counters["packed_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_QueryAll10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The name must match the benchmark function. When a filter leaves it out there is no entry, and
  // the summary line is skipped.
  auto it = reporter.medians.find("BM_QueryAll10000");
  if (it != reporter.medians.end())
    std::printf("\neQueryAll of 10,000 orders (M2, gzip): median %.1f ms, bar 40 ms: %s\n", it->second,
                it->second < 40.0 ? "met" : "MISSED");
  benchmark::Shutdown();
  // A missed bar shows only in the printed text; the exit code stays 0.
  return 0;
}
