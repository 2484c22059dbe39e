#include "simweb/WebServer.h"

#include "HttpParts.h"

#include "simweb/FillPages.h"

#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "simweb/WebService.h"

namespace simweb {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kBodyMax = 1024 * 1024;
constexpr size_t kHeaderBlockMax = 32 * 1024;  // the request line and every header line
constexpr size_t kGather = 64 * 1024;          // the writes gathered into one send

// TLS 1.2 with forward secrecy and an AEAD cipher only; TLS 1.3's suites all are.
constexpr const char* kTls12Suites =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";
constexpr const char* kTls13Suites = "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256";

bool Word(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Whether a path is /<service id>/<page> or /<page>, the page a word and ".aspx".
bool IsPagePath(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  const size_t last = path.find_last_of('/');
  const std::string page = path.substr(last + 1);
  if (page.size() <= 5 || page.compare(page.size() - 5, 5, ".aspx") != 0 || !Word(page.substr(0, page.size() - 5)))
    return false;
  if (last == 0) return true;
  const size_t first = path.find('/', 1);
  return Word(path.substr(1, first - 1)) && path.find_first_not_of('/', first) == last + 1;
}

std::string Squeezed(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; }), s.end());
  return s;
}

// Whether a weight ("0" to "1", three decimals at most) is above zero; one
// that does not parse accepts nothing.
bool Weighs(const std::string& q) {
  if (q.empty() || (q[0] != '0' && q[0] != '1')) return false;
  if (q.size() > 1 && (q[1] != '.' || q.size() > 5)) return false;
  const std::string decimals = q.size() > 2 ? q.substr(2) : "";
  if (!std::all_of(decimals.begin(), decimals.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const bool zero = decimals.find_first_not_of('0') == std::string::npos;
  return q[0] == '1' ? zero : !zero;
}

// What HTTP's Accept-Encoding lists say of gzip: a coding with q=0 is refused,
// "*" stands for every coding not named.
bool AcceptsGzip(const httplib::Headers& headers) {
  int gzip = -1, any = -1;  // -1 unnamed, 0 refused, 1 accepted
  auto range = headers.equal_range("Accept-Encoding");
  for (auto it = range.first; it != range.second; ++it) {
    const std::string& list = it->second;
    for (size_t at = 0; at <= list.size();) {
      size_t comma = list.find(',', at);
      if (comma == std::string::npos) comma = list.size();
      std::string item = list.substr(at, comma - at);
      at = comma + 1;
      const size_t semi = item.find(';');
      const std::string coding = Squeezed(item.substr(0, semi));
      bool accepted = true;
      for (size_t p = semi; p != std::string::npos;) {
        const size_t next = item.find(';', p + 1);
        const std::string param =
            Squeezed(item.substr(p + 1, next == std::string::npos ? std::string::npos : next - p - 1));
        if (param.size() >= 2 && (param[0] == 'q' || param[0] == 'Q') && param[1] == '=')
          accepted = Weighs(param.substr(2));
        p = next;
      }
      if (strcasecmp(coding.c_str(), "gzip") == 0 || strcasecmp(coding.c_str(), "x-gzip") == 0)
        gzip = std::max(gzip, int(accepted));
      else if (coding == "*")
        any = std::max(any, int(accepted));
    }
  }
  return gzip == 1 || (gzip == -1 && any == 1);
}

// One connection's socket (and its TLS session), non-blocking, each side
// bounded as a whole: the request (handshake, header block and body) must
// arrive by one time, the reply leave within the write time-out of its first
// byte. A stopping server ends every wait.
class Connection final : public httplib::Stream {
 public:
  Connection(int fd, SSL* ssl, int stopFd, Clock::time_point readBy, Clock::duration writeFor)
      : m_fd(fd), m_ssl(ssl), m_stopFd(stopFd), m_readBy(readBy), m_writeFor(writeFor) {}

  bool Handshake() {
    for (;;) {
      const int r = SSL_accept(m_ssl);
      if (r == 1) return true;
      if (!WaitFor(SSL_get_error(m_ssl, r), m_readBy)) return false;
    }
  }

  // Sends what is gathered, closes the sending side and reads what the
  // client still sends until it closes or its time is up, so that a reply to
  // a request not read whole is not lost to a reset.
  void Linger() {
    if (!Flush()) return;
    if (m_ssl) SSL_shutdown(m_ssl);
    ::shutdown(m_fd, SHUT_WR);
    char sink[16384];
    for (;;) {
      const ssize_t n = recv(m_fd, sink, sizeof sink, 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return;
      if (n < 0 && !Wait(POLLIN, m_readBy)) return;
    }
  }

  bool is_readable() const override {
    return m_at < m_end || (m_ssl && SSL_pending(m_ssl) > 0) || Wait(POLLIN, m_readBy);
  }

  bool is_writable() const override { return Wait(POLLOUT, m_writing ? m_writeBy : Clock::now() + m_writeFor); }

  ssize_t read(char* ptr, size_t size) override {
    if (m_at == m_end) {
      const ssize_t n = Fill();
      if (n <= 0) return n;
    }
    size = std::min(size, m_end - m_at);
    if (!m_headersDone) {
      // The header block ends at the first line that is "\r\n" alone.
      for (size_t i = 0; i < size && !m_headersDone; ++i) {
        const char c = m_buf[m_at + i];
        if (c == '\n') {
          m_headersDone = m_lineLength == 1 && m_last == '\r';
          m_lineLength = 0;
        } else {
          ++m_lineLength;
        }
        m_last = c;
        if (++m_headerBytes > kHeaderBlockMax) return -1;
      }
    }
    std::copy_n(m_buf + m_at, size, ptr);
    m_at += size;
    return static_cast<ssize_t>(size);
  }

  // Writes are gathered and sent together before the next read and at the
  // end: the library writes a reply's head and body apart, which would be two
  // records and two segments, the second waiting for the first's ACK.
  ssize_t write(const char* ptr, size_t size) override {
    StartWriting();
    if (m_out.size() + size > kGather && !Flush()) return -1;
    if (size > kGather) return Send(ptr, size) ? static_cast<ssize_t>(size) : -1;
    m_out.append(ptr, size);
    return static_cast<ssize_t>(size);
  }

  bool Flush() {
    const bool ok = Send(m_out.data(), m_out.size());
    m_out.clear();
    return ok;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Name(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Name(getsockname, ip, port); }
  socket_t socket() const override { return m_fd; }

 private:
  bool Send(const char* ptr, size_t size) {
    while (size > 0) {
      const size_t part = std::min<size_t>(size, INT_MAX);
      ssize_t n;
      if (m_ssl) {
        n = SSL_write(m_ssl, ptr, static_cast<int>(part));
        if (n <= 0 && !WaitFor(SSL_get_error(m_ssl, static_cast<int>(n)), m_writeBy)) return false;
      } else {
        n = send(m_fd, ptr, part, MSG_NOSIGNAL);
        if (n < 0 && errno != EINTR && (errno != EAGAIN || !Wait(POLLOUT, m_writeBy))) return false;
      }
      if (n > 0) {
        ptr += n;
        size -= static_cast<size_t>(n);
      }
    }
    return true;
  }

  ssize_t Fill() {
    if (!m_out.empty() && !Flush()) return -1;
    for (;;) {
      if (m_ssl) {
        const int n = SSL_read(m_ssl, m_buf, sizeof m_buf);
        if (n > 0) return Got(n);
        const int e = SSL_get_error(m_ssl, n);
        if (e == SSL_ERROR_ZERO_RETURN) return 0;
        if (!WaitFor(e, m_readBy)) return -1;
      } else {
        const ssize_t n = recv(m_fd, m_buf, sizeof m_buf, 0);
        if (n >= 0) return Got(n);
        if (errno == EINTR) continue;
        if (errno != EAGAIN || !Wait(POLLIN, m_readBy)) return -1;
      }
    }
  }
  ssize_t Got(ssize_t n) {
    m_at = 0;
    m_end = static_cast<size_t>(n);
    return n;
  }

  void StartWriting() {
    if (!m_writing) m_writeBy = Clock::now() + m_writeFor;
    m_writing = true;
  }

  // The wait a TLS call asked for; false on any other error.
  bool WaitFor(int sslError, Clock::time_point by) const {
    if (sslError == SSL_ERROR_WANT_READ) return Wait(POLLIN, by);
    if (sslError == SSL_ERROR_WANT_WRITE) return Wait(POLLOUT, by);
    ERR_clear_error();
    return false;
  }

  bool Wait(short events, Clock::time_point by) const {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(by - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p[2] = {{m_fd, events, 0}, {m_stopFd, POLLIN, 0}};
      const int r = poll(p, 2, static_cast<int>(std::min<long long>(left, INT_MAX)));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0 || p[1].revents) return false;
      return true;  // ready, or an error the next call reports
    }
  }

  void Name(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    char host[NI_MAXHOST] = "", serv[NI_MAXSERV] = "";
    if (get(m_fd, reinterpret_cast<sockaddr*>(&a), &n) == 0 &&
        getnameinfo(reinterpret_cast<sockaddr*>(&a), n, host, sizeof host, serv, sizeof serv,
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
      ip = host;
      port = atoi(serv);
    }
  }

  int m_fd;
  SSL* m_ssl;
  int m_stopFd;
  Clock::time_point m_readBy, m_writeBy;
  Clock::duration m_writeFor;
  bool m_writing = false;
  std::string m_out;
  char m_buf[16384];
  size_t m_at = 0, m_end = 0;
  bool m_headersDone = false;
  size_t m_headerBytes = 0, m_lineLength = 0;
  char m_last = 0;
};

// The library parses and routes a request read from our own stream (it
// bounds each read, not a request); one request per connection, as the client
// posts. The connections are accepted by the threads that serve them: a
// hand-over from an acceptor to a worker is one more wake-up in every post,
// and on a loaded machine each costs milliseconds.
class BoundedServer final : public httplib::Server {
 public:
  BoundedServer(SSL_CTX* ctx, int stopFd, std::chrono::seconds timeout)
      : m_ctx(ctx), m_stopFd(stopFd), m_timeout(timeout) {}
  ~BoundedServer() override { SSL_CTX_free(m_ctx); }

  void Serve(int sock) {
    const int flags = fcntl(sock, F_GETFL), on = 1;
    bool ok = flags >= 0 && fcntl(sock, F_SETFL, flags | O_NONBLOCK) == 0;
    // The reply goes out at once, not after the ACK of the handshake's last flight.
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SSL* ssl = nullptr;
    if (ok && m_ctx) ok = (ssl = SSL_new(m_ctx)) != nullptr && SSL_set_fd(ssl, sock) == 1;
    Connection c(sock, ssl, m_stopFd, Clock::now() + m_timeout, m_timeout);
    if (ok && ssl) ok = c.Handshake();
    if (ok) {
      bool closed = false;
      process_request(c, true, closed, nullptr);
      c.Linger();
    }
    if (ssl) SSL_free(ssl);
    ERR_clear_error();  // the queue is the thread's: a stale error would fail its next connection
    ::shutdown(sock, SHUT_RDWR);
    close(sock);
  }

 private:
  SSL_CTX* m_ctx;
  int m_stopFd;
  std::chrono::seconds m_timeout;
};

// A listening socket on host:port (port 0: the system's choice, given back in
// `port`); -1 when it cannot. The accept queue is deep: a client connecting
// while the queue is full loses its SYN and waits a second for the retry.
int Listen(const std::string& host, int& port) {
  addrinfo hints{}, *found = nullptr;
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return -1;
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0), on = 1;
  sockaddr_storage a{};
  socklen_t n = sizeof a;
  const bool ok = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                  bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0 &&
                  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
  freeaddrinfo(found);
  if (!ok) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(a.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&a)->sin6_port
                                       : reinterpret_cast<sockaddr_in*>(&a)->sin_port);
  return fd;
}

// How long a session may be resumed: a client that posts through a trading
// day makes a full handshake this often.
constexpr long kSessionSeconds = 600;

SSL_TICKET_RETURN TicketOfTls13Only(SSL*, SSL_SESSION* session, const unsigned char*, size_t, SSL_TICKET_STATUS status,
                                    void*) {
  if (status == SSL_TICKET_FATAL_ERR_MALLOC || status == SSL_TICKET_FATAL_ERR_OTHER) return SSL_TICKET_RETURN_ABORT;
  if (status != SSL_TICKET_SUCCESS && status != SSL_TICKET_SUCCESS_RENEW) return SSL_TICKET_RETURN_IGNORE_RENEW;
  if (SSL_SESSION_get_protocol_version(session) != TLS1_3_VERSION) return SSL_TICKET_RETURN_IGNORE_RENEW;
  return status == SSL_TICKET_SUCCESS ? SSL_TICKET_RETURN_USE : SSL_TICKET_RETURN_USE_RENEW;
}

SSL_CTX* MakeTlsContext(const WebServerSetup& setup, std::string& why) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  auto fail = [&](const char* what) -> SSL_CTX* {
    why = what;
    SSL_CTX_free(ctx);
    ERR_clear_error();
    return nullptr;
  };
  if (!ctx) return fail("no TLS context");
  SSL_CTX_set_options(ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
  if (SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) != 1 || SSL_CTX_set_cipher_list(ctx, kTls12Suites) != 1 ||
      SSL_CTX_set_ciphersuites(ctx, kTls13Suites) != 1)
    return fail("the TLS suites");
  // Key exchange by X25519 or P-256 first, whatever the system's order: each
  // post is a new handshake, and the larger curves cost milliseconds each.
  if (SSL_CTX_set1_groups_list(ctx, WebServer::kTlsGroups) != 1) return fail("the key exchange groups");
  if (SSL_CTX_use_certificate_chain_file(ctx, setup.certFile.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, setup.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(ctx) != 1)
    return fail("the server certificate or key does not load");
  SSL_CTX_set_mode(ctx, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  // A client posting again resumes its session (no certificate signature),
  // but only as TLS 1.3 allows it safely here: with a fresh key exchange,
  // without 0-RTT data a listener could replay, for a bounded time, from
  // tickets under the context's own random keys (gone with the process).
  // TLS 1.2's resumption reuses the old master secret: it is not offered
  // (no session cache, and its tickets are ignored).
  SSL_CTX_clear_options(ctx, SSL_OP_ALLOW_NO_DHE_KEX);
  SSL_CTX_set_max_early_data(ctx, 0);
  SSL_CTX_set_recv_max_early_data(ctx, 0);
  SSL_CTX_set_timeout(ctx, kSessionSeconds);
  SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_OFF);
  SSL_CTX_set_session_ticket_cb(ctx, nullptr, &TicketOfTls13Only, nullptr);
  return ctx;
}

// What a context was made from: the files as they stood.
struct TlsFiles {
  std::string certFile, keyFile;
  struct stat cert {}, key {};
  bool Read(const WebServerSetup& setup) {
    certFile = setup.certFile;
    keyFile = setup.keyFile;
    return stat(certFile.c_str(), &cert) == 0 && stat(keyFile.c_str(), &key) == 0;
  }
  static bool Same(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
  }
  bool operator==(const TlsFiles& o) const {
    return certFile == o.certFile && keyFile == o.keyFile && Same(cert, o.cert) && Same(key, o.key);
  }
};

// The context made ahead, until a Start takes it.
struct ContextAhead {
  std::mutex lock;  // held while it is made
  bool made = false;
  TlsFiles files;
  SSL_CTX* ctx = nullptr;
  std::string why;
};
ContextAhead& Ahead() {
  static ContextAhead ahead;
  return ahead;
}

// The context made ahead from these files as they stand now, or made here.
SSL_CTX* TakeOrMakeTlsContext(const WebServerSetup& setup, std::string& why) {
  TlsFiles now;
  const bool known = now.Read(setup);
  {
    ContextAhead& a = Ahead();
    std::lock_guard<std::mutex> g(a.lock);
    if (a.made) {
      a.made = false;
      SSL_CTX* ctx = std::exchange(a.ctx, nullptr);
      if (known && a.files == now) {
        why = a.why;
        return ctx;
      }
      SSL_CTX_free(ctx);
    }
  }
  return MakeTlsContext(setup, why);
}

}  // namespace

void PrepareServerContext(const WebServerSetup& setup) {
  if (!setup.tls) return;
  ContextAhead& a = Ahead();
  std::lock_guard<std::mutex> g(a.lock);
  SSL_CTX_free(std::exchange(a.ctx, nullptr));
  a.why.clear();
  a.made = a.files.Read(setup);
  if (a.made) a.ctx = MakeTlsContext(setup, a.why);
}

void PrepareServerTls() {
  SSL_CTX_free(SSL_CTX_new(TLS_server_method()));
  // The decoders of a PEM private key and of a certificate's public key.
  EVP_PKEY* key = nullptr;
  OSSL_DECODER_CTX_free(OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", nullptr, nullptr, 0, nullptr, nullptr));
  OSSL_DECODER_CTX_free(OSSL_DECODER_CTX_new_for_pkey(&key, "DER", "SubjectPublicKeyInfo", nullptr,
                                                      EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
  ERR_clear_error();
}

struct WebServer::Impl {
  // The connection threads a server starts with: a client posting one
  // request at a time needs no more, and every thread is one more to wake
  // and join when the server stops (at the program's exit, under load,
  // each costs a wait for a processor).
  static constexpr int kFirstConnections = 2;

  std::unique_ptr<BoundedServer> server;
  int listenFd = -1, stopFd = -1;
  std::atomic<bool> stopping{false};
  std::mutex threadsLock;  // the threads and how many of them wait in accept
  std::vector<std::thread> threads;
  int accepting = 0;
  // The workers that run pages: a connection holds one only once its
  // request is read whole.
  std::counting_semaphore<kThreads> workers{kThreads};

  // Under threadsLock.
  void AddConnectionThread() {
    threads.emplace_back([this] { AcceptAndServe(); });
    ++accepting;
  }

  void AcceptAndServe() {
    // A client gone before its reply is an error of that write, not a signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!stopping) {
      const int sock = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (sock >= 0) {
        {
          // The last thread waiting in accept takes a connection: one more
          // waits for the next client that comes meanwhile.
          std::lock_guard<std::mutex> g(threadsLock);
          if (--accepting == 0 && !stopping && threads.size() < static_cast<size_t>(kConnections)) AddConnectionThread();
        }
        server->Serve(sock);
        std::lock_guard<std::mutex> g(threadsLock);
        ++accepting;
      } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        pollfd p{stopFd, POLLIN, 0};
        poll(&p, 1, 100);  // until a descriptor is free again
      } else if (errno != EINTR && errno != ECONNABORTED && errno != EAGAIN) {
        return;  // shut down by Stop
      }
    }
  }
};

WebServer::WebServer(WebService& service) : m_service(service), m(std::make_unique<Impl>()) {}

WebServer::~WebServer() { Stop(); }

bool WebServer::Start(const WebServerSetup& setup, std::string* error) {
  if (Running()) {
    if (error) *error = "already listening";
    return false;
  }
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Stop();
    return false;
  };
  if (setup.host != "127.0.0.1" && setup.host != "::1") return fail("not a loopback address: " + setup.host);
  SSL_CTX* ctx = nullptr;
  if (setup.tls) {
    struct stat st {};
    if (stat(setup.keyFile.c_str(), &st) != 0 || (st.st_mode & 077)) return fail(setup.keyFile + ": not a private key file");
    std::string why;
    if (!(ctx = TakeOrMakeTlsContext(setup, why))) return fail(why);
  }
  m->stopFd = eventfd(0, EFD_CLOEXEC);
  if (m->stopFd < 0) {
    SSL_CTX_free(ctx);
    return fail("no event descriptor");
  }
  m->server = std::make_unique<BoundedServer>(ctx, m->stopFd, std::chrono::seconds(std::max(1, setup.timeoutSec)));
  BoundedServer& s = *m->server;
  s.set_payload_max_length(kBodyMax);
  // What is not a page's post is answered before its body is read (the
  // library would read it whole).
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (req.method == "POST" && IsPagePath(req.path)) return httplib::Server::HandlerResponse::Unhandled;
    if (req.method == "GET" && (IsSignedPagePath(req.path) || IsMenuPagePath(req.path)))
      return httplib::Server::HandlerResponse::Unhandled;
    res.status = 404;
    return httplib::Server::HandlerResponse::Handled;
  });
  // Every page name goes to the service, which refuses what is not its own.
  s.Post(".*",
         [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
           if (req.is_multipart_form_data()) {
             res.status = 415;
             return;
           }
           // The body's limit holds whatever its form: a length, chunks, a
           // packing or none (read to the end).
           std::string body;
           bool over = false;
           const bool whole = read([&](const char* data, size_t n) {
             over = n > kBodyMax - body.size();
             if (!over) body.append(data, n);
             return !over;
           });
           if (!whole) {
             res.status = over ? 413 : (res.status >= 400 ? res.status : 400);
             return;
           }
           WebHeaders h;
           for (const auto& [name, value] : req.headers)
             if (strcasecmp(name.c_str(), "Accept-Encoding") != 0) h.emplace(name, value);
           const bool menu = IsMenuPagePath(req.path);
           if (AcceptsGzip(req.headers) && !menu) h.emplace("Accept-Encoding", "gzip");
           m->workers.acquire();
           WebReply r = menu ? m_service.HandleMenuPage("POST", req.path, h, body, req.get_header_value("Accept-Language"))
                             : m_service.Handle(req.path.substr(req.path.rfind('/') + 1), h, body);
           m->workers.release();
           res.status = r.status;
           std::string type = "application/octet-stream";
           for (const auto& [name, value] : r.headers) {
             if (strcasecmp(name.c_str(), "Content-Type") == 0) type = value;
             else res.set_header(name.c_str(), value);
           }
           res.set_content(std::move(r.body), type.c_str());
         });
  // The signed pages the program's web view opens; a name given twice is refused.
  s.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::map<std::string, std::string> query;
    for (const auto& [name, value] : req.params)
      if (!query.emplace(name, value).second) {
        res.status = 400;
        return;
      }
    m->workers.acquire();
    WebReply r = IsMenuPagePath(req.path)
                     ? m_service.HandleMenuPage("GET", req.path, {}, "", req.get_header_value("Accept-Language"))
                     : m_service.HandleGet(req.path, query, req.get_header_value("Accept-Language"));
    m->workers.release();
    res.status = r.status;
    std::string type = "text/html";
    for (const auto& [name, value] : r.headers)
      if (strcasecmp(name.c_str(), "Content-Type") == 0) type = value;
    res.set_content(std::move(r.body), type.c_str());
  });
  int port = setup.port;
  m->listenFd = Listen(setup.host, port);
  if (m->listenFd < 0) return fail("cannot listen on " + setup.host);
  m_port = port;
  m->stopping = false;
  std::lock_guard<std::mutex> g(m->threadsLock);
  m->accepting = 0;
  for (int i = 0; i < Impl::kFirstConnections; ++i) m->AddConnectionThread();
  return true;
}

int WebServer::ConnectionThreads() const {
  std::lock_guard<std::mutex> g(m->threadsLock);
  return static_cast<int>(m->threads.size());
}

void WebServer::AskStop() {
  m->stopping = true;
  if (m->stopFd >= 0) eventfd_write(m->stopFd, 1);
  if (m->listenFd >= 0) ::shutdown(m->listenFd, SHUT_RDWR);  // wakes every accept
}

void WebServer::Stop() {
  AskStop();
  // No thread starts another once it sees the stop: the list is whole here.
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> g(m->threadsLock);
    threads.swap(m->threads);
  }
  for (std::thread& t : threads) t.join();
  if (m->listenFd >= 0) close(m->listenFd);
  m->listenFd = -1;
  m->server.reset();
  if (m->stopFd >= 0) close(m->stopFd);
  m->stopFd = -1;
  m_port = 0;
}

}  // namespace simweb
