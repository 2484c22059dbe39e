#pragma once
// The web service on a loopback port: HTTPS with the simulated web CA's
// server certificate (plain HTTP only where a test asks for it), serving
// POST /<service id>/<page> and /<page> through WebService::Handle.
//
// Bounded: up to kConnections threads accept and read requests (a few at the
// start, one more whenever every one has a client), kThreads workers run the
// pages, a connection taking a worker only once its request is read whole.
// A request
// (its TLS handshake, header block and body) must arrive within the setup's
// time-out of its connection being taken up, and its reply leave within the
// same time: a client that is slow or silent is cut off, however it drips.
// Bodies over the service's limit (1 MB, whatever the body's form) and header
// blocks over 32 KB or with a line over 8 KB are refused. TLS 1.2 with ECDHE
// and AES-GCM or ChaCha20 only, or TLS 1.3. The reply is gzip-packed only for
// an Accept-Encoding that accepts gzip (q=0 refuses). Stop() ends it and joins
// its threads; AskStop() only ends them.
#include <memory>
#include <string>

#include "simweb/HttpServers.h"

namespace simweb {

class WebService;

struct WebServerSetup {
  std::string host = "127.0.0.1";  // loopback only: "127.0.0.1" or "::1"
  int port = 0;                    // 0: the system's choice
  bool tls = true;
  std::string certFile, keyFile;   // PEM; the key's file is the owner's only
  int timeoutSec = 5;              // a request's whole read, and its reply's write
};

class WebServer final : public IWebServer {
 public:
  static constexpr int kThreads = 8;
  static constexpr int kConnections = 64;
  // The TLS key exchange groups, in order (clients of the service use them too).
  static constexpr const char* kTlsGroups = "X25519:P-256:P-384:P-521";

  explicit WebServer(WebService& service);
  ~WebServer() override;  // stops
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // The TLS library's first-time set-up that the first server context and
  // the first certificate and key read would pay for (its method tables and
  // key decoders), done now: a start calls it on a thread of its own ahead of
  // Start (the program opens the servers' library there). It reads no file
  // and changes no context; without the library it does nothing.
  static void PrepareTls();
  // The server context of the setup's certificate and key, made now (a start
  // calls it on a thread of its own ahead of Start): the first Start that
  // names the same files, while they are unchanged, takes it, or its
  // failure, instead of making its own (waiting for one under way).
  static void PrepareContext(const WebServerSetup& setup);

  // Listening once it returns true; false (why in error) when the address is
  // not loopback, the certificate does not load or the port does not bind.
  bool Start(const WebServerSetup& setup, std::string* error = nullptr) override;
  void AskStop() override;
  void Stop() override;
  int Port() const override { return m_port; }
  int ConnectionThreads() const override;

 private:
  struct Impl;
  WebService& m_service;
  std::unique_ptr<Impl> m;
  int m_port = 0;
};

}  // namespace simweb
