#include "simweb/WebServer.h"

#include <httplib.h>
#include <strings.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>

#include "simweb/WebService.h"

namespace simweb {

struct WebServer::Impl {
  std::unique_ptr<httplib::Server> server;
};

WebServer::WebServer(WebService& service) : m_service(service), m(std::make_unique<Impl>()) {}

WebServer::~WebServer() { Stop(); }

bool WebServer::Start(const WebServerSetup& setup, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    m->server.reset();
    return false;
  };
  if (Running()) return fail("already listening");
  if (setup.host != "127.0.0.1" && setup.host != "::1") return fail("not a loopback address: " + setup.host);
  if (setup.tls) {
    struct stat st {};
    if (stat(setup.keyFile.c_str(), &st) != 0 || (st.st_mode & 077)) return fail(setup.keyFile + ": not a private key file");
    auto tls = std::make_unique<httplib::SSLServer>(setup.certFile.c_str(), setup.keyFile.c_str());
    if (!tls->is_valid()) return fail("the server certificate or key does not load");
    // Key exchange by X25519 or P-256 first, whatever the system's order: each
    // post is a new handshake, and the larger curves cost milliseconds each.
    if (SSL_CTX_set1_groups_list(tls->ssl_context(), kTlsGroups) != 1) return fail("the key exchange groups");
    m->server = std::move(tls);
  } else {
    m->server = std::make_unique<httplib::Server>();
  }
  httplib::Server& s = *m->server;
  s.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  s.set_read_timeout(setup.timeoutSec, 0);
  s.set_write_timeout(setup.timeoutSec, 0);
  s.set_keep_alive_max_count(1);  // the client posts once per connection
  s.set_payload_max_length(1024 * 1024);
  // Every page name goes to the service, which refuses what is not its own.
  s.Post(R"(/(?:[A-Za-z0-9_]+/+)?([A-Za-z0-9_]+\.aspx))", [this](const httplib::Request& req, httplib::Response& res) {
    WebHeaders h;
    for (const auto& [name, value] : req.headers) h.emplace(name, value);
    WebReply r = m_service.Handle(req.matches[1], h, req.body);
    res.status = r.status;
    std::string type = "application/octet-stream";
    for (const auto& [name, value] : r.headers) {
      if (strcasecmp(name.c_str(), "Content-Type") == 0) type = value;
      else res.set_header(name.c_str(), value);
    }
    res.set_content(std::move(r.body), type.c_str());
  });
  int port = setup.port ? (s.bind_to_port(setup.host.c_str(), setup.port) ? setup.port : -1)
                        : s.bind_to_any_port(setup.host.c_str());
  if (port <= 0) return fail("cannot listen on " + setup.host);
  m_port = port;
  auto ended = std::make_shared<std::atomic<bool>>(false);
  m_thread = std::thread([this, ended] {
    m->server->listen_after_bind();
    *ended = true;
  });
  // stop() only reaches a server that runs: return once it does (or ended).
  while (!s.is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void WebServer::Stop() {
  if (m->server) m->server->stop();
  if (m_thread.joinable()) m_thread.join();
  m->server.reset();
  m_port = 0;
}

}  // namespace simweb
