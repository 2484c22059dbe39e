#pragma once
// What tsWend's order benches stand on: the broker's web service on a
// loopback port and tsWend in this process over it, in a folder of their own
// (the web certificates, the trade secrets, the signing library and the log),
// with the stepped market's clock; the order row and its account as the
// trading proxy hands them; and one order through Request timed by hand.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <afxcoll.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "HttpClient.h"
#include "RequestResult.h"
#include "TsModule.h"
#include "TsWendBenchRun.h"
#include "WebBenchBroker.h"
#include "ZEVObject.h"
#include "ZephLog.h"
#include "simweb/WebCerts.h"
#include "simweb/WebServer.h"

constexpr int64_t kTsWendBenchTen = 1767578400000;  // 2026-01-05 10:00 in Taipei
constexpr const char* kTsWendBenchPassword = "bench123";

struct TsWendBenchService : WebBenchBroker {
  std::string dir;
  std::string code, price;  // the order row's symbol and price
  std::unique_ptr<simweb::WebServer> server;
  tsw::ZEVObject obj;
  CAccountRec account;
  CSignatureRec signature;
  CParamRow row;
  CPtrArray accounts, rows;
  int64_t nextCid = 1;

  // The service of brokerText started and tsWend initialised on it with the
  // password levels given (init data after EncryptMethod) and market mask;
  // false when something does not start.
  bool Start(const char* brokerText, const char* dirTemplate, const std::string& levels, int nMarketMask) {
    std::string tmpl = dirTemplate;
    if (!mkdtemp(tmpl.data())) return false;
    dir = tmpl;
    // The web certificates are checked by TLS against the real clock, not the broker's.
    const int64_t realNow = static_cast<int64_t>(std::time(nullptr)) * 1000;
    if (!Make(brokerText, kTsWendBenchTen, kTsWendBenchPassword) ||
        !simweb::MakeWebCerts(dir, realNow - 86400000, realNow + 86400000LL * 365) ||
        !halvane::WriteTradeSecrets(dir + "/" + halvane::kTradeSecretsFile, secrets) ||
        symlink(ZEPH_HALVANE_PATH, (dir + "/Halvane.so").c_str()) != 0)
      return false;
    ZephLogInit((dir + "/Log").c_str(), 0, 0xFFFF, FALSE, FALSE, 0, 0, TRUE);
    tsw::SetModuleFolderForTest(dir);
    tsw::CHttpClient::SetTrustFile(dir + "/web-ca.pem");
    server = std::make_unique<simweb::WebServer>(*service);
    simweb::WebServerSetup web;
    web.certFile = dir + "/web-server.pem";
    web.keyFile = dir + "/web-server.key";
    if (!server->Start(web)) return false;
    const std::string url = "https://127.0.0.1:" + std::to_string(server->Port()) + "/S/";
    const std::string config = "<TSInitData><StockServer>" + url + "</StockServer><EncryptMethod>M2</EncryptMethod>" +
                               levels + "</TSInitData>";
    if (!obj.Init(config.c_str())) return false;
    obj.SetMarketMask(nMarketMask);
    // t0, t1 and "M1" read the server clock through the local zone: the broker's (Taipei) on the stepped market.
    const time_t now = time(nullptr);
    struct tm lt {};
    localtime_r(&now, &lt);
    obj.SetTimeOffset(static_cast<int>(now - kTsWendBenchTen / 1000 - (480 * 60 - lt.tm_gmtoff)));
    return true;
  }
  // The price of the fifth bid of a symbol at ten, in its decimals.
  std::string FifthBid(const sim::Symbol& sym) const {
    char text[32];
    snprintf(text, sizeof text, "%.*f", sym.decimals,
             market->QuoteAt(sym.index, kTsWendBenchTen).bid[4].price / std::pow(10.0, sym.decimals));
    return text;
  }
  // The account of the order row: its id, branch-and-id and the session's user.
  void SetAccount(const char* id, const char* branchId, const std::string& userId) {
    account.fields[1] = id;
    account.fields[2] = branchId;
    account.fields[4] = userId.c_str();
    accounts.Add(&account);
    rows.Add(&row);
  }
  // A client id of its own for each order (the same order twice is a replay).
  std::string NextCid(const char* prefix) { return prefix + std::to_string(nextCid++); }
  void SetRow(std::initializer_list<std::string> values) {
    row.RemoveAll();
    for (const std::string& v : values) row.Add(v.c_str());
  }
  // Ends tsWend and the service and removes the folder.
  void Stop() {
    obj.Uninit();
    server->Stop();
    tsw::SetModuleFolderForTest(std::string());
    ZephLogFini();
    std::string cmd = "rm -rf '" + dir + "'";
    if (system(cmd.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", dir.c_str());
  }
};

// Each run: a new order row (newRow), the order through Request of kind
// nKind timed into ms; the first record, of type Rec, must be taken (mode 1).
template <class Rec, class NewRow>
void TimeOrders(benchmark::State& state, TsWendBenchService* e, int nKind, std::vector<double>& ms, NewRow newRow) {
  if (!e) {
    state.SkipWithError("no web service or tsWend");
    return;
  }
  for (auto _ : state) {
    newRow();
    const double t = NowMs();
    CString doc;
    CResultBlocks blocks;
    const int rc = e->obj.Request(nKind, 1, &e->accounts, &e->signature, &e->rows, &e->rows, &doc, &blocks);
    ms.push_back(NowMs() - t);
    const auto* r = blocks.m_records.GetSize()
                        ? dynamic_cast<const Rec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)))
                        : nullptr;
    if (rc != 1 || !r || r->Mode != "1") {
      std::fprintf(stderr, "not taken: %s\n", static_cast<const char*>(doc));
      state.SkipWithError("an order was not taken");
      return;
    }
  }
}
