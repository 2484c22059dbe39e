#pragma once
// The simulated web CA and the web service's server certificate (ECDSA
// P-256, SHA-256; subject alternative names IP 127.0.0.1, IP ::1 and DNS localhost),
// made at build time into Sim/Certs and by tests into folders of their own.
#include <cstdint>
#include <string>

namespace simweb {

struct WebCertFiles {
  std::string caFile = "web-ca.pem";
  std::string certFile = "web-server.pem";
  std::string keyFile = "web-server.key";  // mode 0600
};

// Writes the CA's certificate, the server's certificate and its key into
// folder (valid fromMs..toMs). false (why in error) on failure.
bool MakeWebCerts(const std::string& folder, int64_t fromMs, int64_t toMs, std::string* error = nullptr,
                  const WebCertFiles& names = {});

}  // namespace simweb
