#pragma once
// Makes the simulated broker's CA and user certificates (RSA 2048, SHA-256)
// with OpenSSL: for the install image at build time and for tests.
#include <cstdint>
#include <string>

namespace sim {

struct MadeCert {
  std::string certPem;
  std::string keyPem;  // unencrypted PKCS#8: write it with mode 0600
};

// A self-signed CA (issuerCertPem empty) or a signing certificate issued by
// the CA; validity in epoch ms. Empty texts on failure.
MadeCert MakeCertificate(const std::string& commonName, int64_t fromMs, int64_t toMs, long serial,
                         const std::string& issuerCertPem = "", const std::string& issuerKeyPem = "",
                         const std::string& reuseKeyPem = "");

// A detached CMS signature (PEM) of text by the certificate and key.
std::string SignText(const std::string& text, const std::string& certPem, const std::string& keyPem);

}  // namespace sim
