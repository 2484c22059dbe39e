// tsWend's own costs. A 10,000-row eMatch reply in the order the broker sends
// it (oldest first): parsed, sorted newest first, converted, its typed
// records made and the result document written (bar: median under 50 ms).
// One unsigned order through ITSDll::Request to the broker's web service on
// loopback: "M2", gzip, a new TLS connection per post (bar: median under
// 10 ms); maxima printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <afxcoll.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "HttpClient.h"
#include "MatchPage.h"
#include "MedianReporter.h"
#include "RequestItem.h"
#include "RequestResult.h"
#include "TsModule.h"
#include "WebBenchBroker.h"
#include "ZEVObject.h"
#include "ZephLog.h"
#include "sim/Clock.h"
#include "simweb/WebCerts.h"
#include "simweb/WebServer.h"

namespace {

constexpr int64_t kTen = 1767578400000;  // 2026-01-05 10:00 in Taipei
constexpr const char* kPassword = "bench123";
constexpr int kFills = 10000;

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The broker's fills of one day, oldest first, as eMatch.aspx sends them.
std::string MatchReply() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"big5\"?><Result ServerTime=\"20260105 133000\">"
                    "<Data ResetTime=\"020000-013000\">";
  char row[512];
  for (int i = 0; i < kFills; ++i) {
    const int s = 9 * 3600 + i * 2;
    snprintf(row, sizeof row,
             "<Row TDate=\"20260105\" TT=\"0\" StockID=\"%d\" StockName=\"N\" BS=\"%s\" OT=\"0\" Price=\"%d.50\" "
             "Qmatched=\"%d\" OrderNo=\"M%05d\" MatchTime=\"%02d%02d%02d%03d\" Fee=\"20\" Tax=\"0\" AID=\"0012345\" "
             "OID=\"%d\" OMID=\"%d\"/>",
             1101 + i % 900, i % 2 ? "S" : "B", 10 + i % 500, 1 + i % 9, i, s / 3600, s / 60 % 60, s % 60, i % 1000,
             i, i + 1);
    xml += row;
  }
  return xml + "</Data></Result>";
}

std::vector<double> g_matchMs, g_orderMs;

void BM_MatchReply10000(benchmark::State& state) {
  const std::string reply = MatchReply();
  size_t docBytes = 0;
  for (auto _ : state) {
    const double t = NowMs();
    tsw::CXMLParser_Match page;
    tsw::CRequestItem item;
    item.reply = reply;
    CResultBlocks blocks;
    tsw::CRequestResult result;
    result.SetResultBlocks(&blocks);
    if (!page.ProcessResponse(&item, &result) || blocks.m_records.GetSize() != kFills) {
      state.SkipWithError("the reply was not converted");
      return;
    }
    tsw::CGrowBuffer doc;
    result.Write(doc);
    docBytes = doc.GetText().size();
    g_matchMs.push_back(NowMs() - t);
  }
  state.counters["document_bytes"] = static_cast<double>(docBytes);
}
BENCHMARK(BM_MatchReply10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The web service on a loopback port and tsWend in this process, handed the
// trade login's session as the web-service carrier hands it.
struct Env : WebBenchBroker {
  std::string dir;
  std::unique_ptr<simweb::WebServer> server;
  tsw::ZEVObject obj;
  CAccountRec account;
  CSignatureRec signature;
  CParamRow row;
  CPtrArray accounts, rows;
  std::string price;
  int64_t nextCid = 1;
  // The order row with a client id of its own (p9): the same order twice is a replay.
  void NewRow() {
    const std::string cid = "T" + std::to_string(nextCid++);
    row.RemoveAll();
    for (const char* v : {"0012345", "0", "0", "1", "2330", "1", "0", price.c_str(), "", cid.c_str(), "", "", "0"})
      row.Add(v);
  }
};

Env* MakeEnv() {
  static std::unique_ptr<Env> env = []() -> std::unique_ptr<Env> {
    auto e = std::make_unique<Env>();
    char tmpl[] = "/tmp/zephtswendbench-XXXXXX";
    if (!mkdtemp(tmpl)) return nullptr;
    e->dir = tmpl;
    if (!e->Make(kWebBenchBroker, kTen, kPassword) ||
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
                               "<StockPwdLevel>2</StockPwdLevel></TSInitData>";
    if (!e->obj.Init(config.c_str())) return nullptr;
    e->obj.SetMarketMask(1);
    // t0, t1 and "M1" read the server clock through the local zone: the broker's (Taipei) on the stepped market.
    const time_t now = time(nullptr);
    struct tm lt {};
    localtime_r(&now, &lt);
    e->obj.SetTimeOffset(static_cast<int>(now - kTen / 1000 - (480 * 60 - lt.tm_gmtoff)));
    const sim::LoginAnswer a = e->Login("A123456789", kPassword, kTen);
    if (a.code != sim::LoginCode::Ok) return nullptr;
    const sim::BrokerSession& s = a.session;
    CStringArray users, ids;
    users.Add(s.userId.c_str());
    ids.Add("0012345");
    e->obj.SetAccountLists(&users, &ids, "0012345");
    if (!e->obj.SetAesSeed(s.userId.c_str(), s.seed.c_str()) ||
        !e->obj.SetUserCheckKey(s.userId.c_str(), s.checkKey.c_str()) || !e->obj.SetLoginInfoText(s.loginText.c_str()))
      return nullptr;
    e->broker->Step();
    const sim::Symbol* sym = e->universe->FindSymbol("2330.TW");
    char price[32];
    snprintf(price, sizeof price, "%.*f", sym->decimals,
             e->market->QuoteAt(sym->index, kTen).bid[4].price / std::pow(10.0, sym->decimals));
    e->account.fields[1] = "0012345";
    e->account.fields[2] = "9A95-0012345";
    e->account.fields[4] = s.userId.c_str();
    e->accounts.Add(&e->account);
    e->price = price;
    e->NewRow();
    e->rows.Add(&e->row);
    return e;
  }();
  return env.get();
}

void BM_OrderThroughRequest(benchmark::State& state) {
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
    const int rc = e->obj.Request(2, 1, &e->accounts, &e->signature, &e->rows, &e->rows, &doc, &blocks);
    g_orderMs.push_back(NowMs() - t);
    const COrderRec* r = blocks.m_records.GetSize()
                             ? dynamic_cast<const COrderRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)))
                             : nullptr;
    if (rc != 1 || !r || r->Mode != "1") {
      std::fprintf(stderr, "not taken: %s\n", static_cast<const char*>(doc));
      state.SkipWithError("an order was not taken");
      return;
    }
  }
}
BENCHMARK(BM_OrderThroughRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  PrintAgainstBar("10,000-row eMatch reply (parse, sort, convert, records, document)", g_matchMs, 50);
  PrintAgainstBar("an order through Request (M2, gzip, a TLS connection per post)", g_orderMs, 10);
  benchmark::Shutdown();
  if (Env* e = MakeEnv()) {
    e->obj.Uninit();
    e->server->Stop();
    tsw::SetModuleFolderForTest(std::string());
    ZephLogFini();
    std::string cmd = "rm -rf '" + e->dir + "'";
    if (system(cmd.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", e->dir.c_str());
  }
  return 0;
}
