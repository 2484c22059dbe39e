#pragma once
// Certificates of the simulated broker's users (kinds 1-3), issued by one CA.
// Files are PEM, made by OpenSSL at build time or by tests; the repository
// holds none. Signed texts are as the certificate component makes them:
// Base64 of a PKCS#7 signed message (SHA-1) over the text's UTF-16LE code
// units, checked against the user's certificate and the CA at the broker's
// time.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sim/Problems.h"

namespace sim {

// Ours: 20 none, 30 valid, 31 valid but ending within the day count,
// 32 expired or not yet valid, 33 revoked, 99 unreadable or not of the CA.
enum class CertStatus : int { None = 20, Valid = 30, Expiring = 31, Expired = 32, Revoked = 33, Invalid = 99 };
const char* CertStatusText(CertStatus s);

struct CertEntry {
  std::string user;
  int kind = 1;          // 1-3
  std::string file;      // PEM certificate, relative to the certificate folder
  bool required = false; // orders of the user's accounts must be signed
  bool revoked = false;
};

struct CertStatusAnswer {
  int kind = 0;
  CertStatus status = CertStatus::None;
  std::string text;      // "NN_text"
  bool required = false;
  std::string serial;    // hex
  std::string subject;   // one line
  int64_t notAfterMs = 0;
  std::string signerId;  // the user id the certificate signs for (its common name's)
};

// What a certificate tells of itself.
struct CertFacts {
  std::string serial;   // hex, as BN_bn2hex writes it
  std::string subject;  // one line
  std::string commonName;
  int64_t notBeforeMs = 0, notAfterMs = 0;
};
// The user id of a certificate's common name: after a leading "TW" the next
// ten characters, else a letter's first ten or a digit's first eight.
std::string SignerIdOf(const std::string& commonName);
// false when certPem holds no certificate.
bool ReadCertFacts(const std::string& certPem, CertFacts& out);

class BrokerCerts {
 public:
  BrokerCerts();
  ~BrokerCerts();
  BrokerCerts(BrokerCerts&&) noexcept;
  BrokerCerts& operator=(BrokerCerts&&) noexcept;

  // Reads the CA and the users' certificates from dir; an unreadable one is
  // reported and kept with status Invalid.
  void Load(const std::vector<CertEntry>& entries, const std::string& caFile, const std::string& dir,
            LoadProblems& problems);
  // The same read done now, for a Load to come (a start calls it on a thread
  // of its own ahead of making the broker): the first Load naming the same
  // entries and files, while the files are unchanged, takes what it read and
  // its problems instead of reading again (waiting for a read under way).
  static void PrepareLoad(const std::vector<CertEntry>& entries, const std::string& caFile, const std::string& dir);

  // dayCount: a certificate ending within it is Expiring.
  CertStatusAnswer Status(const std::string& user, int kind, int64_t nowMs, int dayCount = 30) const;
  std::vector<CertStatusAnswer> StatusOf(const std::string& user, int64_t nowMs, int dayCount = 30) const;
  bool Required(const std::string& user) const;  // any of the user's kinds
  // true when signature is a valid signature of text by the user's
  // certificate of kind (that of the account it signs for: 1 securities,
  // 2 futures, 3 overseas), valid at nowMs and issued by the CA.
  bool Verify(const std::string& user, int kind, const std::string& text, const std::string& signature,
              int64_t nowMs) const;
  void SetRevoked(const std::string& user, int kind, bool revoked);

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace sim
