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
// the CA; validity in epoch ms. organization, when given, comes before the
// common name in the subject (the registration authority's marker). Empty
// texts on failure.
MadeCert MakeCertificate(const std::string& commonName, int64_t fromMs, int64_t toMs, long serial,
                         const std::string& issuerCertPem = "", const std::string& issuerKeyPem = "",
                         const std::string& reuseKeyPem = "", const std::string& organization = "");

// A signature as the certificate component makes it: Base64 of a PKCS#7
// signed message (SHA-1) holding the text as UTF-16LE code units (the text
// is code page 950) and, unless withCert is false, the signer's certificate.
std::string SignText(const std::string& text, const std::string& certPem, const std::string& keyPem,
                     bool withCert = true);

// The UTF-16LE code units of a code page 950 text ("" when it does not convert).
std::string Utf16LeOf(const std::string& cp950);

// A PKCS#12 file (DER) of the certificate, its key and the CA, encrypted
// with password (AES-256, SHA-256 MAC). Empty on failure.
std::string MakePkcs12(const std::string& certPem, const std::string& keyPem, const std::string& caPem,
                       const std::string& password, const std::string& friendlyName);
// Opens one: false when the password is wrong or the file is not PKCS#12.
bool ReadPkcs12(const std::string& der, const std::string& password, MadeCert& out);

}  // namespace sim
