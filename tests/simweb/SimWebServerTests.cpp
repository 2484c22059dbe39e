// The web service over HTTPS on a loopback port, with a libcurl client that
// checks the server's certificate against the simulated web CA.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Brisel.h"
#include "TempDir.h"
#include "WebFixture.h"
#include "WebRows.h"
#include "simweb/WebCerts.h"
#include "simweb/WebServer.h"

namespace {

using namespace simwebtest;

struct Certs {
  zephtest::TempDir dir;
  simweb::WebServerSetup setup;
  Certs() {
    std::string why;
    EXPECT_TRUE(simweb::MakeWebCerts(dir.path(), kNow - 86400000, kNow + 86400000LL * 3650, &why)) << why;
    setup.certFile = dir.file("web-server.pem");
    setup.keyFile = dir.file("web-server.key");
  }
};

Certs& SharedCerts() {
  static Certs c;
  return c;
}

struct CurlReply {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  std::vector<std::string> headers;
};

size_t Collect(char* p, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(p, size * n);
  return size * n;
}
size_t CollectHeader(char* p, size_t size, size_t n, void* out) {
  static_cast<std::vector<std::string>*>(out)->emplace_back(p, size * n);
  return size * n;
}

// One post on a fresh connection, as the trading client posts; `tune` sets
// further options.
CurlReply CurlPost(const std::string& url, const simweb::WebHeaders& h, const std::string& body,
                   const std::string& caFile = SharedCerts().dir.file("web-ca.pem"),
                   const std::function<void(CURL*)>& tune = nullptr) {
  CurlReply r;
  CURL* c = curl_easy_init();
  curl_slist* list = nullptr;
  for (const auto& [k, v] : h) list = curl_slist_append(list, (k + ": " + v).c_str());
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &r.headers);
  if (tune) tune(c);
  r.code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  curl_slist_free_all(list);
  curl_easy_cleanup(c);
  return r;
}

simweb::WebReply AsReply(const CurlReply& c) {
  simweb::WebReply r;
  r.status = static_cast<int>(c.status);
  for (const std::string& line : c.headers) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string v = line.substr(colon + 1);
    while (!v.empty() && (v.front() == ' ')) v.erase(0, 1);
    while (!v.empty() && (v.back() == '\r' || v.back() == '\n')) v.pop_back();
    r.headers.emplace(line.substr(0, colon), v);
  }
  r.body = c.body;
  return r;
}

simweb::WebService::PageAnswer EchoPage(const simweb::WebCall& c) {
  return {simweb::WebError::None, "<Row user=\"" + c.userId + "\"/>"};
}

struct ServerEnv : WebEnv {
  simweb::WebServer server{*service};
  explicit ServerEnv(bool tls = true, int timeoutSec = 5) {
    EXPECT_TRUE(service->SetPage("eOrder.aspx", EchoPage));
    simweb::WebServerSetup s = SharedCerts().setup;
    s.tls = tls;
    s.timeoutSec = timeoutSec;
    std::string why;
    EXPECT_TRUE(server.Start(s, &why)) << why;
  }
  std::string Url(const char* host, const char* page, bool tls = true) const {
    return std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(server.Port()) + "/S/" + page;
  }
};

// A plain-HTTP connection to the server on loopback (blocking, no signal on
// a closed peer).
struct RawClient {
  int fd = -1;
  explicit RawClient(int port) {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }
  ~RawClient() { close(fd); }
  bool Send(const std::string& s) {
    for (size_t at = 0; at < s.size();) {
      const ssize_t n = send(fd, s.data() + at, s.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }
  // Whether the server answered or closed within `ms`.
  bool Answered(int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) == 1;
  }
  // The reply's status once the server closes (0 for none).
  int Status() {
    std::string reply;
    char b[4096];
    ssize_t n;
    while (Answered(20000) && (n = read(fd, b, sizeof b)) > 0) reply.append(b, static_cast<size_t>(n));
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? atoi(reply.c_str() + 9) : 0;
  }
};

// The accept queue's length of this process's socket listening on `port`
// (-1 for none).
int ListenBacklog(int port) {
  int backlog = -1;
  DIR* d = opendir("/proc/self/fd");
  while (dirent* e = d ? readdir(d) : nullptr) {
    const int fd = atoi(e->d_name);
    sockaddr_in a{};
    socklen_t n = sizeof a;
    int listening = 0;
    socklen_t ln = sizeof listening;
    tcp_info info{};
    socklen_t in = sizeof info;
    if (e->d_name[0] != '.' && getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0 && a.sin_family == AF_INET &&
        ntohs(a.sin_port) == port && getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &ln) == 0 && listening &&
        getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &in) == 0)
      backlog = static_cast<int>(info.tcpi_sacked);  // a listening socket's queue length
  }
  if (d) closedir(d);
  return backlog;
}

std::string Gzip(const std::string& text) {
  unsigned char* packed = nullptr;
  int n = 0;
  EXPECT_TRUE(A2GzipLevel(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), &packed,
                          &n, 9));
  std::string out(reinterpret_cast<char*>(packed), static_cast<size_t>(n));
  free(packed);
  return out;
}

std::string Chunked(const std::string& body) {
  std::string out;
  char size[16];
  for (size_t at = 0; at < body.size(); at += 65536) {
    const std::string part = body.substr(at, 65536);
    snprintf(size, sizeof size, "%zx\r\n", part.size());
    out += size + part + "\r\n";
  }
  return out + "0\r\n\r\n";
}

}  // namespace

TEST(SimWebServer, ServesEveryMethodOverHttpsAndPlainHttpWhenAsked) {
  for (bool tls : {true, false}) {
    ServerEnv env(tls);
    ASSERT_GT(env.server.Port(), 0);
    for (const char* method : {"", "M1", "M2"}) {
      for (bool gzip : {false, true}) {
        SCOPED_TRACE(std::string(tls ? "https " : "http ") + method + (gzip ? " gzip" : ""));
        WebClient c = env.Client(method);
        c.gzip = gzip;
        simweb::WebHeaders h;
        // Each its own client id: the owner's same order again is a replay, whatever the session.
        const std::string cid = std::string(tls ? "s" : "p") + method + (gzip ? "z" : "");
        std::string body = c.Seal(c.Form(env.service->TimeStamp(), {{"p9", cid}}), h, *env.service);
        CurlReply r = CurlPost(env.Url(tls ? "localhost" : "127.0.0.1", "eOrder.aspx", tls), h, body);
        ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, 200);
        std::string xml = c.Open(AsReply(r));
        EXPECT_NE(xml.find("<Row user=\"A123456789\"/>"), std::string::npos) << xml;
      }
    }
    CurlReply check = CurlPost(env.Url("127.0.0.1", "check.aspx", tls), {}, "");
    EXPECT_EQ(check.status, 200);
    EXPECT_EQ(CurlPost(env.Url("127.0.0.1", "eNoSuch.aspx", tls), {}, "").status, 404);
  }
}

TEST(SimWebServer, RefusesOversizeBodiesAndHeadersAndCutsSilentClients) {
  ServerEnv env(true, 1);
  CurlReply big = CurlPost(env.Url("127.0.0.1", "eOrder.aspx"), {}, std::string(1024 * 1024 + 1, 'x'));
  EXPECT_EQ(big.status, 413);
  simweb::WebHeaders h = {{"X-Dovek-SSLoginInfo", std::string(17 * 1024, 'A')}};
  CurlReply wide = CurlPost(env.Url("127.0.0.1", "eOrder.aspx"), h, "u1=x");
  EXPECT_NE(wide.status, 200);
  // Lines each under the line limit, 40 KB together.
  simweb::WebHeaders many;
  for (int i = 0; i < 400; ++i) many.emplace("X-Pad-" + std::to_string(i), std::string(90, 'a'));
  EXPECT_EQ(CurlPost(env.Url("127.0.0.1", "eOrder.aspx"), many, "u1=x").status, 400);
  // A client that sends half a request and waits is cut off by the server.
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(env.server.Port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(write(fd, "\x16\x03\x01", 3), 3);  // the start of a TLS hello, never finished
  pollfd p{fd, POLLIN, 0};
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  ASSERT_EQ(poll(&p, 1, 10000), 1);
  char b[64];
  EXPECT_LE(read(fd, b, sizeof b), 0);  // closed
  clock_gettime(CLOCK_MONOTONIC, &end);
  EXPECT_LT(end.tv_sec - start.tv_sec, 8);
  close(fd);
}

TEST(SimWebServer, ServesSeveralClientsAtOnce) {
  ServerEnv env;
  std::vector<WebClient> clients;
  for (const char* m : {"", "M1", "M2", "M2"}) clients.push_back(env.Client(m));
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      const WebClient& c = clients[static_cast<size_t>(t) % clients.size()];
      for (int i = 0; i < 5; ++i) {
        simweb::WebHeaders h;
        // Each order its own client id: the same order twice is a replay.
        const std::string cid = std::to_string(t * 5 + i);
        std::string body = c.Seal(c.Form(env.service->TimeStamp(), {{"p9", cid}}), h, *env.service);
        CurlReply r = CurlPost(env.Url("127.0.0.1", "eOrder.aspx"), h, body);
        if (r.code == CURLE_OK && r.status == 200 && c.Open(AsReply(r)).find("<Row user=") != std::string::npos) ++good;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(good.load(), 40);
  // Every connection thread's client can wait to be accepted: a SYN dropped
  // from a full queue waits a second for its retry.
  EXPECT_GE(ListenBacklog(env.server.Port()), simweb::WebServer::kConnections);
}

// A server starts with a few connection threads (each is one more to wake
// and join at its stop); clients that come at once are each taken up, the
// threads growing with them, and the stop cuts them all.
TEST(SimWebServer, TheConnectionThreadsGrowWithTheClientsThatComeAtOnce) {
  WebEnv env;
  simweb::WebServer server(*env.service);
  simweb::WebServerSetup s = SharedCerts().setup;
  s.timeoutSec = 60;  // no held client is cut off before the post below is answered
  std::string why;
  ASSERT_TRUE(server.Start(s, &why)) << why;
  EXPECT_LE(server.ConnectionThreads(), 2);
  const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/S/check.aspx";
  // Silent clients, each holding a connection thread in its handshake; the
  // post is accepted after them.
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 12; ++i) held.push_back(std::make_unique<RawClient>(server.Port()));
  EXPECT_EQ(CurlPost(url, {}, "").status, 200);
  for (auto& c : held) EXPECT_FALSE(c->Answered(0)) << "a held client was cut off before the post was served";
  EXPECT_GE(server.ConnectionThreads(), 13);
  server.Stop();
  for (auto& c : held) EXPECT_TRUE(c->Answered(10000)) << "the stop ends every connection";
}

// The close's first word ends every connection and refuses new clients at
// once, while the server is still there; the stop after it only joins.
TEST(SimWebServer, AnAskedStopEndsEveryConnectionAndTheStopAfterItJoins) {
  WebEnv env;
  simweb::WebServer server(*env.service);
  simweb::WebServerSetup s = SharedCerts().setup;
  s.timeoutSec = 60;  // no held client is cut off by its time-out within the wait below
  std::string why;
  ASSERT_TRUE(server.Start(s, &why)) << why;
  const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/S/check.aspx";
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawClient>(server.Port()));
  EXPECT_EQ(CurlPost(url, {}, "").status, 200);
  for (auto& c : held) EXPECT_FALSE(c->Answered(0));
  server.AskStop();
  for (auto& c : held) EXPECT_TRUE(c->Answered(10000)) << "the asked stop ends every connection";
  EXPECT_NE(CurlPost(url, {}, "").code, CURLE_OK);
  EXPECT_TRUE(server.Running());
  server.Stop();
  EXPECT_FALSE(server.Running());
  EXPECT_EQ(server.ConnectionThreads(), 0);
  // A server asked and stopped starts again as new.
  ASSERT_TRUE(server.Start(s, &why)) << why;
  EXPECT_EQ(CurlPost("https://127.0.0.1:" + std::to_string(server.Port()) + "/S/check.aspx", {}, "").status, 200);
}

TEST(SimWebServer, ListensOnLoopbackOnlyWithAPrivateKeyAndStopsForGood) {
  WebEnv env;
  simweb::WebServer server(*env.service);
  simweb::WebServerSetup s = SharedCerts().setup;
  std::string why;
  s.host = "0.0.0.0";
  EXPECT_FALSE(server.Start(s, &why));
  EXPECT_NE(why.find("loopback"), std::string::npos);
  s = SharedCerts().setup;
  zephtest::TempDir dir;
  std::string open = dir.file("open.key");
  ASSERT_EQ(system(("cp " + s.keyFile + " " + open + " && chmod 0644 " + open).c_str()), 0);
  s.keyFile = open;
  EXPECT_FALSE(server.Start(s, &why));
  s = SharedCerts().setup;
  struct stat st {};
  ASSERT_EQ(stat(s.keyFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_TRUE(server.Start(s, &why)) << why;
  const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/S/check.aspx";
  EXPECT_EQ(CurlPost(url, {}, "").status, 200);
  server.Stop();
  EXPECT_FALSE(server.Running());
  EXPECT_NE(CurlPost(url, {}, "").code, CURLE_OK);
}

// A context made ahead serves the first Start of the files it was made
// from, as they stood; a Start of other or changed files, or of a key
// others may read, is answered as without one.
TEST(SimWebServer, AContextMadeAheadServesOnlyTheFilesItWasMadeFrom) {
  WebEnv env;
  auto served = [&](const simweb::WebServerSetup& s, const std::string& ca, std::string& why) {
    simweb::WebServer server(*env.service);
    if (!server.Start(s, &why)) return false;
    return CurlPost("https://127.0.0.1:" + std::to_string(server.Port()) + "/S/check.aspx", {}, "", ca).status == 200;
  };
  auto makeCerts = [](const zephtest::TempDir& dir) {
    std::string why;
    EXPECT_TRUE(simweb::MakeWebCerts(dir.path(), kNow - 86400000, kNow + 86400000LL * 3650, &why)) << why;
  };
  std::string why;
  const Certs& shared = SharedCerts();
  // Made ahead from the files the Start names.
  simweb::WebServer::PrepareContext(shared.setup);
  EXPECT_TRUE(served(shared.setup, shared.dir.file("web-ca.pem"), why)) << why;
  // Made ahead from other files: the Start's own serve.
  zephtest::TempDir other;
  makeCerts(other);
  simweb::WebServerSetup otherSetup = shared.setup;
  otherSetup.certFile = other.file("web-server.pem");
  otherSetup.keyFile = other.file("web-server.key");
  simweb::WebServer::PrepareContext(shared.setup);
  EXPECT_TRUE(served(otherSetup, other.file("web-ca.pem"), why)) << why;
  // The files made anew since: the new certificate serves, not the old one.
  simweb::WebServer::PrepareContext(otherSetup);
  makeCerts(other);
  EXPECT_TRUE(served(otherSetup, other.file("web-ca.pem"), why)) << why;
  // A certificate that does not load fails the Start at once, made ahead or not.
  zephtest::TempDir bad;
  simweb::WebServerSetup badSetup = shared.setup;
  badSetup.certFile = bad.file("web-server.pem");
  ASSERT_EQ(system(("echo not a certificate > " + badSetup.certFile).c_str()), 0);
  for (int ahead : {1, 0}) {
    if (ahead) simweb::WebServer::PrepareContext(badSetup);
    why.clear();
    EXPECT_FALSE(served(badSetup, shared.dir.file("web-ca.pem"), why)) << ahead;
    EXPECT_NE(why.find("does not load"), std::string::npos) << ahead << ": " << why;
  }
  // A key others may read is refused though its context was made ahead.
  simweb::WebServerSetup openKey = shared.setup;
  openKey.keyFile = bad.file("open.key");
  ASSERT_EQ(system(("cp " + shared.setup.keyFile + " " + openKey.keyFile + " && chmod 0644 " + openKey.keyFile).c_str()), 0);
  simweb::WebServer::PrepareContext(openKey);
  EXPECT_FALSE(served(openKey, shared.dir.file("web-ca.pem"), why));
  EXPECT_NE(why.find("not a private key file"), std::string::npos) << why;
}

TEST(SimWebServer, TheInstallImagesCertificateServesLoopback) {
  const std::string dir = std::string(ZEPH_TEST_INSTALL_DIR) + "/Sim/Certs/";
  WebEnv env;
  simweb::WebServer server(*env.service);
  simweb::WebServerSetup s;
  s.certFile = dir + "web-server.pem";
  s.keyFile = dir + "web-server.key";
  std::string why;
  ASSERT_TRUE(server.Start(s, &why)) << why;
  for (const char* host : {"127.0.0.1", "localhost"}) {
    const std::string url = std::string("https://") + host + ":" + std::to_string(server.Port()) + "/S/check.aspx";
    CurlReply r = CurlPost(url, {}, "", dir + "web-ca.pem");
    EXPECT_EQ(r.code, CURLE_OK) << host << ": " << curl_easy_strerror(r.code);
    EXPECT_EQ(r.status, 200) << host;
    // Another CA's client does not trust it.
    EXPECT_NE(CurlPost(url, {}, "").code, CURLE_OK) << host;
  }
}

// The tool serves the install image's broker to another process.
TEST(SimWebServer, ZephbrokerServesTheImageToASecondProcess) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  std::string tool = ZEPHBROKER_PATH, image = ZEPH_TEST_INSTALL_DIR;
  char* argv[] = {tool.data(), image.data(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, tool.c_str(), &fa, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  close(out[1]);
  std::string line;
  pollfd p{out[0], POLLIN, 0};
  char c = 0;
  while (line.find('\n') == std::string::npos && poll(&p, 1, 60000) == 1 && read(out[0], &c, 1) == 1) line += c;
  close(out[0]);
  const std::string prefix = "listening https://127.0.0.1:";
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  const std::string base = line.substr(10, line.size() - 11);  // "https://127.0.0.1:N/"
  const std::string ca = image + "/Sim/Certs/web-ca.pem";
  EXPECT_EQ(CurlPost(base + "SIMS/check.aspx", {}, "", ca).status, 200);
  CurlReply r = CurlPost(base + "SIMS/eOrder.aspx", {}, "u1=nobody&u0=0012345", ca);
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("<Error Code=\"9003\""), std::string::npos) << r.body;
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
}

// Eight clients that drip a header line more often than the time-out hold no
// worker: a good request is served beside them, and each is cut off once its
// request's time is up, however often it sends.
TEST(SimWebServer, ClientsThatDripTheirRequestAreCutOffAndHoldNoWorker) {
  ServerEnv env(false, 3);
  constexpr int kDrippers = simweb::WebServer::kThreads;
  std::latch connected(kDrippers);
  std::atomic<int> cut{0};
  std::vector<std::thread> drippers;
  for (int i = 0; i < kDrippers; ++i)
    drippers.emplace_back([&] {
      RawClient c(env.server.Port());
      const bool started = c.Send("POST /S/eOrder.aspx HTTP/1.1\r\nHost: x\r\n");
      connected.count_down();
      // A line every 200 ms, for at most 20 s.
      for (int line = 0; started && line < 100; ++line) {
        if (c.Answered(200) || !c.Send("X-Drip: " + std::to_string(line) + "\r\n")) {
          ++cut;
          return;
        }
      }
    });
  connected.wait();
  WebClient good = env.Client("");
  simweb::WebHeaders h;
  std::string body = good.Seal(good.Form(env.service->TimeStamp()), h, *env.service);
  CurlReply r = CurlPost(env.Url("127.0.0.1", "eOrder.aspx", false), h, body);
  EXPECT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
  EXPECT_EQ(r.status, 200);
  for (std::thread& t : drippers) t.join();
  EXPECT_EQ(cut.load(), kDrippers);
}

// The body's limit holds for chunks, a packed body and one read to the end;
// chunks under it are served.
TEST(SimWebServer, RefusesBodiesOverTheLimitWhateverTheirForm) {
  ServerEnv env(false);
  const std::string over(1024 * 1024 + 65536, 'a');
  const std::string packed = Gzip(std::string(4 * 1024 * 1024, 'a'));
  struct Case {
    const char* name;
    std::string headers, body;
    bool closeAfter;
  } cases[] = {
      {"chunked", "Transfer-Encoding: chunked\r\n", Chunked(over), false},
      {"gzip", "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(packed.size()) + "\r\n", packed, false},
      {"to the end", "", over, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient raw(env.server.Port());
    // Not a form's type: the library's form limit is not what is tested.
    ASSERT_TRUE(raw.Send("POST /S/eOrder.aspx HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n" + c.headers +
                         "\r\n" + c.body));
    if (c.closeAfter) shutdown(raw.fd, SHUT_WR);
    EXPECT_EQ(raw.Status(), 413);
  }
  WebClient good = env.Client("");
  simweb::WebHeaders h;
  const std::string body = good.Seal(good.Form(env.service->TimeStamp()), h, *env.service);
  RawClient raw(env.server.Port());
  std::string head = "POST /S/eOrder.aspx HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n";
  for (const auto& [k, v] : h) head += k + ": " + v + "\r\n";
  ASSERT_TRUE(raw.Send(head + "\r\n" + Chunked(body)));
  EXPECT_EQ(raw.Status(), 200);
}

// A 500-row multi-order (33 KB) as a form, as tsWend posts it.
TEST(SimWebServer, ServesFormBodiesUpToItsOwnLimit) {
  TradingDay day;
  simweb::WebServer server(*day.env.service);
  std::string why;
  ASSERT_TRUE(server.Start(SharedCerts().setup, &why)) << why;
  WebClient c = day.env.Client("M2");
  std::map<std::string, std::string> form = {{"p0", "500"}};
  for (int i = 1; i <= 500; ++i)
    form["p" + std::to_string(i)] = "0012345||0|0|B|2330|1|0|" + day.PriceText(day.low) + "||||||R";
  simweb::WebHeaders h;  // the form's type, as tsWend sends it
  const std::string body = c.Seal(c.Form(day.env.service->TimeStamp(), form), h, *day.env.service);
  ASSERT_GT(body.size(), 30000u);
  CurlReply r = CurlPost("https://127.0.0.1:" + std::to_string(server.Port()) + "/S/eMultiOrder.aspx", h, body);
  ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(RowsOf(c.Open(AsReply(r))).size(), 500u);
}

// Packed only where the request's Accept-Encoding accepts gzip.
TEST(SimWebServer, PacksTheReplyOnlyWhereGzipIsAccepted) {
  ServerEnv env(false);
  const struct {
    const char* accept;
    bool packed;
  } cases[] = {
      {"gzip", true},          {"GZIP;Q=0.5", true},   {"deflate, gzip ; q=1", true}, {"*", true},
      {"gzip;q=0", false},     {"gzip; q=0.000", false}, {"deflate, gzip;q=0", false}, {"*;q=0", false},
      {"gzip;q=0, *", false},  {"identity", false},     {"gzip;q=x", false},           {"gzip;q=0.001", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accept);
    WebClient client = env.Client("M2");
    simweb::WebHeaders h;
    std::string body = client.Seal(client.Form(env.service->TimeStamp(), {{"p9", c.accept}}), h, *env.service);
    h.emplace("Accept-Encoding", c.accept);
    CurlReply r = CurlPost(env.Url("127.0.0.1", "eOrder.aspx", false), h, body);
    ASSERT_EQ(r.status, 200);
    client.gzip = c.packed;
    EXPECT_NE(client.Open(AsReply(r)).find("<Row user=\"A123456789\"/>"), std::string::npos);
  }
}

// TLS 1.2 with AEAD suites and TLS 1.3 connect; CBC suites do not.
TEST(SimWebServer, OffersAeadSuitesOnly) {
  ServerEnv env;
  const struct {
    const char* suite;  // TLS 1.2's; null: TLS 1.3
    bool connects;
  } cases[] = {
      {nullptr, true},
      {"ECDHE-ECDSA-AES128-GCM-SHA256", true},
      {"ECDHE-ECDSA-AES256-GCM-SHA384", true},
      {"ECDHE-ECDSA-CHACHA20-POLY1305", true},
      {"ECDHE-ECDSA-AES128-SHA", false},
      {"ECDHE-ECDSA-AES256-SHA", false},
      {"ECDHE-ECDSA-AES128-SHA256", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suite ? c.suite : "TLS 1.3");
    CurlReply r = CurlPost(env.Url("127.0.0.1", "check.aspx"), {}, "", SharedCerts().dir.file("web-ca.pem"),
                           [&](CURL* curl) {
                             if (!c.suite) {
                               curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_3));
                               return;
                             }
                             curl_easy_setopt(curl, CURLOPT_SSLVERSION,
                                              long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
                             curl_easy_setopt(curl, CURLOPT_SSL_CIPHER_LIST, c.suite);
                           });
    EXPECT_EQ(r.code == CURLE_OK && r.status == 200, c.connects) << curl_easy_strerror(r.code);
  }
}

// What a connection's handshake was, read once it is made.
struct Handshake {
  CURL* curl = nullptr;
  bool resumed = false;
  uint32_t earlyData = 0;
};
int ReadHandshake(void* self, char*, char*, int, int) {
  auto* h = static_cast<Handshake*>(self);
  curl_tlssessioninfo* tls = nullptr;
  if (curl_easy_getinfo(h->curl, CURLINFO_TLS_SSL_PTR, &tls) == CURLE_OK && tls && tls->internals) {
    SSL* ssl = static_cast<SSL*>(tls->internals);
    h->resumed = SSL_session_reused(ssl) == 1;
    h->earlyData = SSL_SESSION_get_max_early_data(SSL_get_session(ssl));
  }
  return CURL_PREREQFUNC_OK;
}

TEST(SimWebServer, ResumesTls13SessionsOnlyAndTakesNoEarlyData) {
  ServerEnv env;
  for (const bool tls13 : {true, false}) {
    SCOPED_TRACE(tls13 ? "TLS 1.3" : "TLS 1.2");
    CURLSH* share = curl_share_init();
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    Handshake seen[2];
    for (Handshake& h : seen) {
      CurlReply r = CurlPost(env.Url("127.0.0.1", "check.aspx"), {}, "", SharedCerts().dir.file("web-ca.pem"),
                             [&](CURL* curl) {
                               h.curl = curl;
                               curl_easy_setopt(curl, CURLOPT_SHARE, share);
                               curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &ReadHandshake);
                               curl_easy_setopt(curl, CURLOPT_PREREQDATA, &h);
                               curl_easy_setopt(curl, CURLOPT_SSLVERSION,
                                                tls13 ? long(CURL_SSLVERSION_TLSv1_3)
                                                      : long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
                             });
      EXPECT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
      EXPECT_EQ(h.earlyData, 0u);
    }
    EXPECT_FALSE(seen[0].resumed);
    // TLS 1.2 would resume on the old master secret: a full handshake again.
    EXPECT_EQ(seen[1].resumed, tls13);
    curl_share_cleanup(share);
  }
}

namespace {

// The program's signed page query: stamp of now minus ago seconds, the check over the salt.
std::string SignedQuery(const std::string& salt, const std::string& user, const std::string& b, int ago,
                        const std::string& check = "") {
  const std::time_t at = std::time(nullptr) - ago;
  std::tm t{};
  localtime_r(&at, &t);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M", &t);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  const std::string text = salt + "," + user + "," + b + "," + stamp;
  EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < len; i++) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", md[i]);
    hex += two;
  }
  // b as the program sends it: percent-encoded.
  std::string encoded;
  for (unsigned char c : b) {
    char three[4];
    std::snprintf(three, sizeof three, "%%%02X", c);
    encoded += isalnum(c) ? std::string(1, char(c)) : std::string(three);
  }
  return "?a=" + user + "&b=" + encoded + "&c=sealed&d=" + stamp + "&e=" + (check.empty() ? hex : check);
}

}  // namespace

TEST(SimWebServer, SignedPagesAnswerGetForTheSessionsOfTheSignedUserOnly) {
  TradingDay d;
  const std::string number = d.Buy(0, 2 * d.s->lotSize);
  d.Later(61);
  ASSERT_TRUE(d.env.broker->ForceFill(number, d.s->lotSize, d.low));
  d.env.Login("A123456789", kDemoPw);
  const std::string salt = "0F9305CE-SALT";
  simweb::WebSettings settings;
  settings.hashSalt = salt;
  simweb::WebService salted(*d.env.broker, *d.env.logins, d.env.secrets, settings);
  simweb::WebServer server(salted);
  ASSERT_TRUE(server.Start(SharedCerts().setup));
  const std::string base = "https://127.0.0.1:" + std::to_string(server.Port()) + "/S/";
  auto get = [](const std::string& url) {
    return CurlPost(url, {}, "", SharedCerts().dir.file("web-ca.pem"), [](CURL* c) { curl_easy_setopt(c, CURLOPT_HTTPGET, 1L); });
  };
  const std::string good = SignedQuery(salt, "demo", "p&=\xA4\xA4", 0);
  struct Case {
    const char* what;
    std::string url;
    long status;
    std::string shows;
  } cases[] = {
      {"the day's orders", base + "QueryOrder.aspx" + good + "&item=1", 200, ">" + number + "</td><td>0012345<"},
      {"the day's fills", base + "MatchOrder.aspx" + good + "&item=2", 200, ">0012345<"},
      {"the log-out page needs no query", base + "Logout.aspx", 200, "</html>"},
      {"a check of another salt", base + "MatchOrder.aspx" + SignedQuery("other", "demo", "p&=\xA4\xA4", 0), 403, ""},
      {"a check over another b", base + "MatchOrder.aspx" + SignedQuery(salt, "demo", "q", 0, good.substr(good.rfind("e=") + 2)), 403, ""},
      {"a stamp of ten minutes ago", base + "MatchOrder.aspx" + SignedQuery(salt, "demo", "b", 600), 403, ""},
      {"a stamp four minutes old", base + "MatchOrder.aspx" + SignedQuery(salt, "demo", "b", 240), 200, ">1,000<"},
      {"a user without an open session", base + "MatchOrder.aspx" + SignedQuery(salt, "other", "b", 0), 403, ""},
      // The web trading site takes the same check; f..i fill its order form.
      {"the trading site", base + "TradeBar.aspx" + good, 200, ">" + number + "</td><td>0012345<"},
      {"the order page", base + "TradeBar.aspx" + good + "&f=2330&g=B&h=0&i=1265.00", 200,
       "name=\"f\" value=\"2330\""},
      {"its side", base + "TradeBar.aspx" + good + "&f=2330&g=B&h=0&i=1265.00", 200, "value=\"B\" selected"},
      {"its price", base + "TradeBar.aspx" + good + "&f=2330&g=S&h=0&i=1265.00", 200, "name=\"i\" value=\"1265.00\""},
      {"a sell", base + "TradeBar.aspx" + good + "&f=2330&g=S&h=0&i=1", 200, "value=\"S\" selected"},
      {"a symbol as text", base + "TradeBar.aspx" + good + "&f=%3Cb%3E&g=B&h=0&i=1", 200, "value=\"&lt;b&gt;\""},
      {"the site with a stale stamp", base + "TradeBar.aspx" + SignedQuery(salt, "demo", "b", 600) + "&f=2330", 403, ""},
      {"the site with an altered check",
       base + "TradeBar.aspx" + SignedQuery(salt, "demo", "b", 0, std::string(64, '0')) + "&f=2330", 403, ""},
      {"no query", base + "QueryOrder.aspx", 403, ""},
      {"a name twice", base + "MatchOrder.aspx" + good + "&a=other", 400, ""},
      {"another service's page", "https://127.0.0.1:" + std::to_string(server.Port()) + "/F/MatchOrder.aspx" + good, 403, ""},
      {"another page", base + "eOrder.aspx" + good, 404, ""},
  };
  for (const Case& c : cases) {
    const CurlReply r = get(c.url);
    ASSERT_EQ(r.code, CURLE_OK) << c.what;
    EXPECT_EQ(r.status, c.status) << c.what;
    if (!c.shows.empty()) {
      EXPECT_NE(r.body.find(c.shows), std::string::npos) << c.what << "\n" << r.body;
    }
  }
  // Without the install's salt the pages are not served at all.
  simweb::WebServer plain(*d.env.service);
  ASSERT_TRUE(plain.Start(SharedCerts().setup));
  EXPECT_EQ(get("https://127.0.0.1:" + std::to_string(plain.Port()) + "/S/MatchOrder.aspx" + good).status, 404);
}
