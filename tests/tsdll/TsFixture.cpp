#include "TsFixture.h"

#include <httplib.h>
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "HttpClient.h"
#include "TsModule.h"
#include "simweb/WebCerts.h"

namespace tstest {

ModuleFolder::ModuleFolder() {
  halvane::MakeTradeSecrets(secrets);
  halvane::WriteTradeSecrets(dir.file(halvane::kTradeSecretsFile), secrets);
  symlink((std::string(ZEPH_TEST_INSTALL_DIR) + "/Halvane.so").c_str(), dir.file("Halvane.so").c_str());
  tsw::SetModuleFolderForTest(dir.path());
  StartLogs(dir.file("Log"));
}

ModuleFolder::~ModuleFolder() {
  StopLogs();
  tsw::SetModuleFolderForTest(std::string());
}

std::string ModuleFolder::LogText(const char* prefix) const {
  std::string all;
  const std::string folder = dir.file("Log");
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (strncasecmp(e->d_name, prefix, strlen(prefix)) == 0) {
        std::ifstream f(folder + "/" + e->d_name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        all += s.str();
      }
    closedir(d);
  }
  return all;
}

struct HttpsServer::Impl {
  zephtest::TempDir certs;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;
  std::string host;
  bool tls = true;
};

HttpsServer::HttpsServer(Handler h, int validDays, const std::string& host, bool tls) : m(new Impl) {
  m->host = host;
  m->tls = tls;
  const int64_t now = int64_t(time(nullptr)) * 1000;
  const int64_t day = 86400000;
  if (validDays >= 0)
    simweb::MakeWebCerts(m->certs.path(), now - day, now + day * validDays);
  else
    simweb::MakeWebCerts(m->certs.path(), now - day * 10, now + day * validDays);
  if (tls)
    m->server = std::make_unique<httplib::SSLServer>(m->certs.file("web-server.pem").c_str(),
                                                      m->certs.file("web-server.key").c_str());
  else
    m->server = std::make_unique<httplib::Server>();
  m->server->Post(R"(.*)", [h](const httplib::Request& rq, httplib::Response& rs) {
    Request r;
    r.path = rq.path;
    r.body = rq.body;
    for (const auto& [k, v] : rq.headers) {
      std::string lk = k;
      for (char& c : lk) c = char(tolower(c));
      r.headers.emplace(lk, v);
    }
    Reply a = h(r);
    if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
    rs.status = a.status;
    for (const auto& [k, v] : a.headers) rs.set_header(k, v);
    rs.body = a.body;
  });
  m->port = m->server->bind_to_any_port(host);
  m->thread = std::thread([this] { m->server->listen_after_bind(); });
  while (!m->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  tsw::CHttpClient::SetTrustFile(CaFile());
}

HttpsServer::~HttpsServer() {
  m->server->stop();
  m->thread.join();
  tsw::CHttpClient::SetTrustFile(std::string());
}

int HttpsServer::Port() const { return m->port; }
std::string HttpsServer::CaFile() const { return m->certs.file("web-ca.pem"); }
std::string HttpsServer::Url(const std::string& path) const {
  return std::string(m->tls ? "https://" : "http://") + m->host + ":" + std::to_string(m->port) + path;
}

}  // namespace tstest
