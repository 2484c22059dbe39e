// zephbroker IMAGE [PORT] [--http]: serves the simulated broker of an install
// image (Sim/Scenario.xml, Sim/Broker.xml, Sim/Accounts.xml, the secrets of
// TradeKeys.txt and the certificate of Sim/Certs) and its web service on
// 127.0.0.1:PORT (0 or none: the system's choice), over HTTPS unless --http.
// Prints "listening <url>" once it serves; ends at SIGINT or SIGTERM. The
// market runs on the real clock and the broker steps with it. Nothing secret
// is printed: the access lines name page, user id, method and code. Every
// request the broker answers goes to IMAGE/Sim/BrokerJournal.txt first, and
// a start reads the journal back.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "TradeSecrets.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerBooks.h"
#include "sim/BrokerCertCheck.h"
#include "sim/BrokerLogin.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "simweb/WebServer.h"
#include "simweb/WebService.h"

namespace {

volatile sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

int Fail(const std::string& why) {
  fprintf(stderr, "zephbroker: %s\n", why.c_str());
  return 1;
}

void Report(const sim::LoadProblems& problems) {
  for (const sim::LoadProblem& p : problems) fprintf(stderr, "zephbroker: %s\n", sim::FormatProblem(p).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    fprintf(stderr, "usage: zephbroker IMAGE [PORT] [--http]\n");
    return 2;
  }
  const std::string image = argv[1];
  int port = 0;
  bool tls = true;
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--http") == 0) {
      tls = false;
    } else {
      char* end = nullptr;
      long p = strtol(argv[i], &end, 10);
      if (!end || *end || p < 0 || p > 65535) return Fail(std::string("not a port: ") + argv[i]);
      port = static_cast<int>(p);
    }
  }
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(image + "/Sim/Scenario.xml", problems);
  Report(problems);
  if (!universe) return Fail("the scenario cannot be read");
  problems.clear();
  const std::string brokerPath = image + "/Sim/Broker.xml", accountsPath = image + "/Sim/Accounts.xml";
  std::string brokerText, accountsText;
  sim::BrokerSetup setup;
  sim::BrokerLoginSetup loginSetup;
  sim::Accounts users;
  const bool ok = ReadAll(brokerPath, brokerText) && setup.LoadText(brokerText, brokerPath, problems) &&
                  sim::LoadLoginSetup(brokerText, brokerPath, loginSetup, problems) &&
                  ReadAll(accountsPath, accountsText) && users.LoadText(accountsText, accountsPath, problems);
  Report(problems);
  if (!ok) return Fail("the broker's files cannot be read");
  halvane::TradeSecrets secrets;
  std::string why;
  if (!halvane::ReadTradeSecrets(image + "/" + halvane::kTradeSecretsFile, secrets, &why)) return Fail(why);

  sim::Market market(universe);
  sim::Broker broker(market, setup, &users);
  sim::BrokerLogins logins(setup, std::move(loginSetup), users, 1, accountsPath, image + "/Sim/Certs");
  // The day's requests, beside the accounts: a broker started again answers what it answered.
  sim::CertOrderCheck certCheck(logins.Certs());
  broker.SetOrderCheck(&certCheck);
  if (!broker.OpenJournal(image + "/Sim/BrokerJournal.txt", true, &why)) return Fail(why);
  problems.clear();
  logins.LoadPasswords(accountsText, accountsPath, problems);
  Report(problems);
  // The account pages' bank accounts and notices, from the same file.
  auto books = std::make_shared<sim::BrokerBooks>();
  problems.clear();
  books->LoadText(brokerText, brokerPath, problems);
  Report(problems);
  books->AddDefaults(setup);
  simweb::WebSettings settings;
  settings.books = books;
  simweb::WebService service(broker, logins, secrets, settings);
  service.SetLog([](const std::string& line) { fprintf(stderr, "zephbroker: %s\n", line.c_str()); });
  simweb::WebServer server(service);
  simweb::WebServerSetup web;
  web.port = port;
  web.tls = tls;
  web.certFile = image + "/Sim/Certs/web-server.pem";
  web.keyFile = image + "/Sim/Certs/web-server.key";
  if (!server.Start(web, &why)) return Fail(why);

  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  printf("listening %s://127.0.0.1:%d/\n", tls ? "https" : "http", server.Port());
  fflush(stdout);
  while (!g_stop) {
    broker.Step();
    usleep(250 * 1000);
  }
  server.Stop();
  return 0;
}
