// The broker's web service as tsWend reaches it: eOrder.aspx posted over
// HTTPS on loopback with "M2" and gzip by tsWend's own client, a new TLS
// connection per post that resumes the thread's last session (bars:
// median under 5 ms, p99 printed; from 8 client threads at least 1,000
// orders per second). The orders rest a few ticks under the market on the
// install image's scenario, on a stepped clock at 10:00. And an order of an
// account whose certificate is required, signed through the certificate
// plug-in (caWend and its component, a mode-3 registration) and posted the
// same way (bar: median under 20 ms).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <objbase.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "CapiCore.h"
#include "HttpClient.h"
#include "pki/CertStore.h"
#include "ICAPlugin.h"
#include "TestCerts.h"
#include "WebBenchBroker.h"
#include "MedianReporter.h"
#include "TradeSecrets.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerCertCheck.h"
#include "sim/BrokerLogin.h"
#include "simweb/WebCerts.h"
#include "zwin/ComServers.h"
#include "zwin/Path.h"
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
  // The signed orders' broker: the order check, the plug-in, the text's order.
  std::unique_ptr<sim::CertOrderCheck> certCheck;
  ICAPlugin* plugin = nullptr;
  sim::OrderRequest signedOrder;
};

// A broker of the given text (its certificate files in the folder `prepare`
// writes first) behind the web service on loopback.
std::unique_ptr<Env> BuildEnv(const std::string& brokerText,
                              const std::function<bool(const std::string& dir)>& prepare = nullptr) {
  {
    auto e = std::make_unique<Env>();
    char tmpl[] = "/tmp/zephwebbench-XXXXXX";
    if (!mkdtemp(tmpl)) return std::unique_ptr<Env>();
    e->dir = tmpl;
    // The web certificates are checked by TLS against the real clock, not the broker's.
    const int64_t realNow = static_cast<int64_t>(std::time(nullptr)) * 1000;
    if ((prepare && !prepare(e->dir)) || !e->Make(brokerText.c_str(), kTen, kPassword, e->dir) ||
        !simweb::MakeWebCerts(e->dir, realNow - 86400000, realNow + 86400000LL * 365))
      return std::unique_ptr<Env>();
    const std::shared_ptr<const sim::Universe> u = e->universe;
    e->server = std::make_unique<simweb::WebServer>(*e->service);
    simweb::WebServerSetup web;
    web.certFile = e->dir + "/web-server.pem";
    web.keyFile = e->dir + "/web-server.key";
    if (!e->server->Start(web)) return std::unique_ptr<Env>();
    e->caFile = e->dir + "/web-ca.pem";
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
    // The broker's reading of the posted order, which the signature covers.
    e->signedOrder.account = "0012345";
    e->signedOrder.symbol = s->id;
    e->signedOrder.price = q.bid[4].price;
    e->signedOrder.quantity = s->lotSize;
    return e;
  }
}

Env* MakeEnv() {
  static std::unique_ptr<Env> env = BuildEnv(kWebBenchBroker);
  return env.get();
}

// The plug-in as the trading library loads it, once.
ICAPlugin* LoadPlugin() {
  void* lib = dlopen(ZEPH_BENCH_INSTALL_DIR "/caWend.so", RTLD_NOW | RTLD_LOCAL);
  void* get = lib ? dlsym(lib, "GetCAPlugin") : nullptr;
  if (!get) return nullptr;
  int (*fn)(ICAPlugin**) = nullptr;
  std::memcpy(&fn, &get, sizeof get);
  ICAPlugin* p = nullptr;
  if (fn(&p) != 1 || !p) return nullptr;
  if (!p->Init("")) {
    p->Release();
    return nullptr;
  }
  return p;
}

// The demo user's certificate required by the broker, its PFX registered
// with the component for signatures that never ask.
Env* MakeSignedEnv() {
  static std::unique_ptr<Env> env = [] {
    char marker[128] = {};
    GetPrivateProfileStringA("CAPlugin", "RAMarker", "", marker, sizeof marker,
                             zwin::ToWinPath(ZEPH_BENCH_INSTALL_DIR "/zeph.ini").c_str());
    const int64_t now = int64_t(time(nullptr)), from = kTen / 1000 - 86400LL * 365, to = now + 86400LL * 365;
    const zephtest::TestCert ca = zephtest::MakeTestCert({{"CN", "Bench CA"}}, from, to, {1}, 0x06, nullptr, true);
    const zephtest::TestCert user =
        zephtest::MakeTestCert({{"C", "TW"}, {"O", marker}, {"CN", "A123456789"}}, from, to, {2}, 0xC0, &ca);
    std::string text = kWebBenchBroker;
    text.replace(text.rfind("</Broker>"), 9,
                 "  <CA file=\"ca.pem\"/>\n  <Certificate user=\"demo\" kind=\"1\" file=\"user.pem\" required=\"1\"/>\n</Broker>\n");
    auto e = BuildEnv(text, [&](const std::string& dir) {
      std::ofstream(dir + "/ca.pem") << zephtest::TestCertPem(ca.der);
      std::ofstream(dir + "/user.pem") << zephtest::TestCertPem(user.der);
      std::ofstream(dir + "/A123456789.pfx", std::ios::binary) << zephtest::MakeTestPfx(user, "Bench#123", {&ca});
      // The component takes a PFX only of a CA the user trusts: the bench's own.
      certkeep::SetTrustFile(dir + "/ca.pem");
      certkeep::CCapiCore engine;
      return engine.RegisterPfx(zwin::ToWinPath(dir).c_str(), "A123456789.pfx", "Bench#123", 3, 0, 0x80) == 0;
    });
    if (!e) return e;
    e->certCheck = std::make_unique<sim::CertOrderCheck>(e->logins->Certs());
    e->broker->SetOrderCheck(e->certCheck.get());
    e->plugin = LoadPlugin();
    if (!e->plugin) e.reset();
    return e;
  }();
  return env.get();
}

// One order as tsWend posts it: a fresh connection, the reply unpacked and
// deciphered; false when the broker did not take it.
// Each order its own client id (CID), as tsWend gives them: the same order
// twice is a replay.
std::atomic<int64_t> g_nextCid{1};
// Posts that resumed a TLS session, of all posts.
std::atomic<int64_t> g_resumed{0}, g_posts{0};
std::string NextCid() { return "B" + std::to_string(g_nextCid++); }

bool PostOrder(Env& e, const std::string& signature = "", const std::string& cid = NextCid()) {
  simweb::WebHeaders h;
  std::map<std::string, std::string> fields = {{"p1", "0"}, {"p2", "0"}, {"p3", "B"},  {"p4", "2330"}, {"p5", "1"},
                                                             {"p6", "0"}, {"p7", e.price}, {"p9", cid},   {"p12", "R"}};
  if (!signature.empty()) fields["ca1"] = signature;
  const std::string body = e.client->Seal(e.client->Form(e.service->TimeStamp(), fields), h, *e.service);
  // tsWend's own client, one per thread as each of its sessions holds one.
  thread_local tsw::CHttpClient http;
  thread_local const bool opened = http.Open("", "");
  tsw::CHttpClient::SetTrustFile(e.caFile);  // each broker its own web CA
  http.ClearHeaders();
  for (const auto& [k, v] : h) http.AddHeader(k, v);
  const bool sent = opened && http.Post(e.url, body.data(), body.size(), nullptr, nullptr, 20000) == 200;
  simweb::WebReply reply;
  reply.status = http.GetStatus();
  const std::vector<std::string>& got = http.ReplyHeaders();
  for (size_t i = 0; i + 1 < got.size(); i += 2) reply.headers.emplace(got[i], got[i + 1]);
  reply.body.assign(reinterpret_cast<const char*>(http.GetReceived()), http.GetReceivedLength());
  g_resumed += http.SessionResumed();
  ++g_posts;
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

std::vector<double> g_signedMs;

// Signed through the plug-in, then posted on a new connection.
void BM_SignedOrderOverHttps(benchmark::State& state) {
  Env* e = MakeSignedEnv();
  if (!e) {
    state.SkipWithError("no signing web service");
    return;
  }
  int64_t bad = 0;
  for (auto _ : state) {
    const double t = NowMs();
    e->signedOrder.clientId = NextCid();
    const std::string text = sim::OrderSignText(e->signedOrder);
    char* out = nullptr;
    if (!e->plugin->SignData("A123456789", "A123456789", text.c_str(), &out) || !out) {
      ++bad;
      continue;
    }
    const std::string signature = out;
    std::free(out);
    bad += !PostOrder(*e, signature, e->signedOrder.clientId);
    g_signedMs.push_back(NowMs() - t);
  }
  if (bad) state.SkipWithError("a signed order was not taken");
}
BENCHMARK(BM_SignedOrderOverHttps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  // The component's registration and keys in a folder of this run.
  char home[] = "/tmp/zephwebbench-home-XXXXXX";
  if (!mkdtemp(home)) return 1;
  for (const char* sub : {"/user", "/machine", "/home"}) std::filesystem::create_directories(std::string(home) + sub);
  setenv("ZEPH_CONFIG_DIR", (std::string(home) + "/user").c_str(), 1);
  setenv("ZEPH_MACHINE_DIR", (std::string(home) + "/machine").c_str(), 1);
  setenv("HOME", (std::string(home) + "/home").c_str(), 1);
  const bool com = SUCCEEDED(CoInitialize(nullptr));
  const std::string component = zwin::ToWinPath(ZEPH_BENCH_INSTALL_DIR "/CertkeepATL.dll");
  zwin::RegisterServer(component.c_str());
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
  if (g_posts) std::printf("TLS sessions resumed: %lld of %lld posts\n", static_cast<long long>(g_resumed.load()),
                           static_cast<long long>(g_posts.load()));
  if (!g_signedMs.empty()) {
    std::vector<double> l = g_signedMs;
    std::sort(l.begin(), l.end());
    std::printf("signed eOrder (plug-in signature, then HTTPS): median %.2f ms, max %.2f ms, bar 20 ms: %s\n",
                l[l.size() / 2], l.back(), l[l.size() / 2] < 20.0 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  curl_global_cleanup();
  for (Env* e : {MakeEnv(), MakeSignedEnv()}) {
    if (!e) continue;
    if (e->plugin) e->plugin->Release();
    e->server->Stop();
    std::error_code ec;
    std::filesystem::remove_all(e->dir, ec);
  }
  zwin::UnregisterServer(component.c_str());
  if (com) CoUninitialize();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return 0;
}
