// The broker's web service as tsWend reaches it: eOrder.aspx posted over
// HTTPS on loopback with "M2" and gzip, a new TLS connection per post (bars:
// median under 5 ms, p99 printed; from 8 client threads at least 1,000
// orders per second). The orders rest a few ticks under the market on the
// install image's scenario, on a stepped clock at 10:00.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "WebBenchBroker.h"
#include "MedianReporter.h"
#include "TradeSecrets.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerLogin.h"
#include "simweb/WebCerts.h"
#include "simweb/WebClient.h"
#include "simweb/WebServer.h"
#include "simweb/WebService.h"

namespace {

constexpr int64_t kTen = 1767578400000;  // 2026-01-05 10:00 in Taipei
constexpr const char* kPassword = "bench123";

struct Env : WebBenchBroker {
  std::string dir;
  std::unique_ptr<simweb::WebServer> server;
  std::unique_ptr<simweb::WebClient> client;
  std::string url, price, caFile;
  std::mutex lock;
  std::vector<double> latenciesMs;
  // The threaded runs: each repetition's span from its first thread's start
  // to its last one's end, summed (the gaps between repetitions left out).
  double spanFrom = 0, spanTo = 0, spanMs = 0;
  int spanThreads = 0;
  int64_t spanOrders = 0;
};

// The anchors read once and shared by every connection's context, as tsWend
// keeps them (reading them per post was most of a post's cost).
X509_STORE* g_anchors = nullptr;
CURLcode ShareAnchors(CURL*, void* ctx, void*) {
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(ctx), g_anchors);
  return CURLE_OK;
}

Env* MakeEnv() {
  static std::unique_ptr<Env> env = [] {
    auto e = std::make_unique<Env>();
    char tmpl[] = "/tmp/zephwebbench-XXXXXX";
    if (!mkdtemp(tmpl)) return std::unique_ptr<Env>();
    e->dir = tmpl;
    if (!e->Make(kWebBenchBroker, kTen, kPassword) ||
        !simweb::MakeWebCerts(e->dir, kTen - 86400000, kTen + 86400000LL * 365))
      return std::unique_ptr<Env>();
    const std::shared_ptr<const sim::Universe> u = e->universe;
    e->server = std::make_unique<simweb::WebServer>(*e->service);
    simweb::WebServerSetup web;
    web.certFile = e->dir + "/web-server.pem";
    web.keyFile = e->dir + "/web-server.key";
    if (!e->server->Start(web)) return std::unique_ptr<Env>();
    e->caFile = e->dir + "/web-ca.pem";
    g_anchors = X509_STORE_new();
    if (!g_anchors || X509_STORE_load_file(g_anchors, e->caFile.c_str()) != 1) return std::unique_ptr<Env>();
    e->url = "https://127.0.0.1:" + std::to_string(e->server->Port()) + "/S/eOrder.aspx";
    sim::LoginAnswer a = e->Login("A123456789", kPassword, kTen);
    if (a.code != sim::LoginCode::Ok) return std::unique_ptr<Env>();
    e->client.reset(new simweb::WebClient{e->secrets, a.session, "0012345"});
    e->client->method = "M2";
    e->client->gzip = true;
    e->broker->Step();
    const sim::Symbol* s = u->FindSymbol("2330.TW");
    const sim::Quote q = e->market->QuoteAt(s->index, kTen);
    char p[32];
    snprintf(p, sizeof p, "%.*f", s->decimals, q.bid[4].price / std::pow(10.0, s->decimals));
    e->price = p;
    return e;
  }();
  return env.get();
}

size_t Collect(char* p, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(p, size * n);
  return size * n;
}
size_t CollectHeader(char* p, size_t size, size_t n, void* out) {
  std::string line(p, size * n);
  const size_t colon = line.find(':');
  if (colon != std::string::npos) {
    std::string v = line.substr(colon + 1);
    while (!v.empty() && v.front() == ' ') v.erase(0, 1);
    while (!v.empty() && (v.back() == '\r' || v.back() == '\n')) v.pop_back();
    static_cast<simweb::WebHeaders*>(out)->emplace(line.substr(0, colon), v);
  }
  return size * n;
}

// One order as tsWend posts it: a fresh connection, the reply unpacked and
// deciphered; false when the broker did not take it.
bool PostOrder(Env& e) {
  simweb::WebHeaders h;
  const std::string body = e.client->Seal(
      e.client->Form(e.service->TimeStamp(),
                     {{"p1", "0"}, {"p2", "0"}, {"p3", "B"}, {"p4", "2330"}, {"p5", "1"}, {"p6", "0"},
                      {"p7", e.price}, {"p12", "R"}}),
      h, *e.service);
  CURL* c = curl_easy_init();
  curl_slist* list = nullptr;
  for (const auto& [k, v] : h) list = curl_slist_append(list, (k + ": " + v).c_str());
  simweb::WebReply reply;
  curl_easy_setopt(c, CURLOPT_URL, e.url.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(c, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, ShareAnchors);
  curl_easy_setopt(c, CURLOPT_SSL_EC_CURVES, simweb::WebServer::kTlsGroups);  // as tsWend asks
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &reply.headers);
  const bool sent = curl_easy_perform(c) == CURLE_OK;
  curl_slist_free_all(list);
  curl_easy_cleanup(c);
  std::string xml;
  const bool ok = sent && e.client->Open(reply, xml) && xml.find("Mode=\"1\"") != std::string::npos;
  static bool told = false;
  if (!ok && !told) {
    told = true;
    std::fprintf(stderr, "not taken (status %d): %s\n", reply.status, xml.c_str());
  }
  return ok;
}

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void BM_OrderOverHttps(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no web service");
    return;
  }
  int64_t bad = 0;
  for (auto _ : state) {
    const double t = NowMs();
    bad += !PostOrder(*e);
    const double ms = NowMs() - t;
    std::lock_guard<std::mutex> g(e->lock);
    e->latenciesMs.push_back(ms);
  }
  if (bad) state.SkipWithError("an order was not taken");
}
BENCHMARK(BM_OrderOverHttps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

void BM_OrdersFrom8Threads(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no web service");
    return;
  }
  int64_t bad = 0;
  double first = 0;
  for (auto _ : state) {
    if (first == 0) first = NowMs();
    bad += !PostOrder(*e);
  }
  const double last = NowMs();
  {
    // The span from the first thread's start to the last one's end.
    std::lock_guard<std::mutex> g(e->lock);
    if (e->spanFrom == 0 || first < e->spanFrom) e->spanFrom = first;
    e->spanTo = std::max(e->spanTo, last);
    e->spanOrders += state.iterations();
    if (++e->spanThreads == state.threads()) {
      e->spanMs += e->spanTo - e->spanFrom;
      e->spanFrom = e->spanTo = 0;
      e->spanThreads = 0;
    }
  }
  state.SetItemsProcessed(state.iterations());
  if (bad) state.SkipWithError("an order was not taken");
}
BENCHMARK(BM_OrdersFrom8Threads)->Threads(8)->UseRealTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Env* e = MakeEnv(); e && !e->latenciesMs.empty()) {
    std::vector<double> l = e->latenciesMs;
    std::sort(l.begin(), l.end());
    const double median = l[l.size() / 2], p99 = l[std::min(l.size() - 1, l.size() * 99 / 100)];
    std::printf("\neOrder over HTTPS (M2, gzip, a connection per post): median %.2f ms, p99 %.2f ms, bar 5 ms: %s\n",
                median, p99, median < 5.0 ? "met" : "MISSED");
  }
  if (Env* e = MakeEnv(); e && e->spanOrders) {
    // Every repetition's orders over their wall time, thread start to thread end.
    const double perSecond = static_cast<double>(e->spanOrders) / (e->spanMs / 1000.0);
    std::printf("orders from 8 threads: %.0f per second, bar 1,000: %s\n", perSecond,
                perSecond >= 1000 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  curl_global_cleanup();
  if (Env* e = MakeEnv()) {
    e->server->Stop();
    std::string cmd = "rm -rf '" + e->dir + "'";
    if (system(cmd.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", e->dir.c_str());
  }
  return 0;
}
