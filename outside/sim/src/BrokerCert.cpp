/*
 * Holds the users' certificates with the CA that must have issued them, reports their status and
 * verifies signatures made with them. Load reads the files and settles once whether the CA issued
 * each certificate; validity in time is judged on each question, at the time the caller passes in.
 * PrepareLoad does the same reading early into one process-wide slot, which the next Load takes
 * over if its arguments and the files are still the same. Each object's certificates are guarded
 * by its own lock, and the slot has another that is always taken first.
 */
#include "sim/BrokerCert.h"

#include <openssl/asn1.h>
#include <openssl/evp.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/pem.h>
// after pem.h, which declares its PEM readers
#include <openssl/cms.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "SimText.h"
#include "sim/BrokerCertMake.h"

namespace sim {

namespace {

struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

// Gives null both for an unreadable file and for one without a PEM certificate. The BIO reads text
// in place, so text must live until the parse is done.
X509Ptr ReadPem(const std::string& path) {
  std::string text;
  if (!detail::ReadFile(path, text)) return nullptr;
  BIO* b = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
  X509* x = b ? PEM_read_bio_X509(b, nullptr, nullptr, nullptr) : nullptr;
  BIO_free(b);
  return X509Ptr(x);
}

// Milliseconds since the epoch, in UTC, hence timegm and not mktime. A missing or unreadable time
// gives 0, which as an end date makes StatusOf answer Expired.
int64_t TimeMs(const ASN1_TIME* t) {
  struct tm tm {};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return 0;
  return static_cast<int64_t>(timegm(&tm)) * 1000;
}

CertFacts FactsOf(X509* x) {
  CertFacts f;
  // A serial may be longer than 64 bits, so it goes through a BIGNUM to hex: 255 becomes "FF".
  if (BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(x), nullptr)) {
    char* hex = BN_bn2hex(bn);
    f.serial = hex ? hex : "";
    OPENSSL_free(hex);
    BN_free(bn);
  }
  char buf[256];
  // A subject longer than the buffer is cut to 255 characters.
  X509_NAME_oneline(X509_get_subject_name(x), buf, sizeof buf);
  f.subject = buf;
  const int cn = X509_NAME_get_index_by_NID(X509_get_subject_name(x), NID_commonName, -1);
  if (cn >= 0) {
    unsigned char* utf8 = nullptr;
    // The name may be stored in another string type, so it is converted to UTF-8. A failed
    // conversion returns a negative length and leaves commonName empty.
    const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(X509_get_subject_name(x), cn)));
    if (n > 0) f.commonName.assign(reinterpret_cast<char*>(utf8), static_cast<size_t>(n));
    OPENSSL_free(utf8);
  }
  f.notBeforeMs = TimeMs(X509_get0_notBefore(x));
  f.notAfterMs = TimeMs(X509_get0_notAfter(x));
  return f;
}

}  // namespace

// On failure out is left untouched.
bool ReadCertFacts(const std::string& certPem, CertFacts& out) {
  BIO* b = BIO_new_mem_buf(certPem.data(), static_cast<int>(certPem.size()));
  X509Ptr x(b ? PEM_read_bio_X509(b, nullptr, nullptr, nullptr) : nullptr);
  BIO_free(b);
  if (!x) return false;
  out = FactsOf(x.get());
  return true;
}

const char* CertStatusText(CertStatus s) {
  switch (s) {
    case CertStatus::None: return "20_無憑證";
    case CertStatus::Valid: return "30_憑證有效";
    case CertStatus::Expiring: return "31_憑證有效，即將到期";
    case CertStatus::Expired: return "32_憑證已過期或尚未生效";
    case CertStatus::Revoked: return "33_憑證已撤銷";
    case CertStatus::Invalid: return "99_非本券商憑證中心簽發之憑證";
  }
  return "99_?";
}

// Find and StatusOf take no lock themselves: the caller must hold it, and must not take it twice,
// as the mutex is not recursive.
struct BrokerCerts::Impl {
  struct Cert {
    CertEntry entry;
    X509Ptr x509;
    // Whether the CA issued and signed this certificate, worked out by Load.
    bool ofCa = false;
  };
  X509Ptr ca;
  std::vector<Cert> certs;
  mutable std::mutex lock;

  // The pointer is good only while the lock is held, since Load rebuilds the vector.
  const Cert* Find(const std::string& user, int kind) const {
    for (const Cert& c : certs)
      if (c.entry.user == user && c.entry.kind == kind) return &c;
    return nullptr;
  }
  // The verdict of a certificate at a time (the CA checked at load).
  CertStatus StatusOf(const Cert& c, int64_t nowMs, int dayCount) const {
    // The order decides which verdict shows: a certificate both revoked and past its end is
    // Revoked.
    if (!c.x509 || !c.ofCa) return CertStatus::Invalid;
    if (c.entry.revoked) return CertStatus::Revoked;
    const int64_t from = TimeMs(X509_get0_notBefore(c.x509.get())), to = TimeMs(X509_get0_notAfter(c.x509.get()));
    // The start belongs to the validity period and the end does not. Expired also covers a
    // certificate that is not valid yet.
    if (nowMs < from || nowMs >= to) return CertStatus::Expired;
    // The cast comes before the product because 30 days are 2,592,000,000 ms, more than an int
    // holds. With dayCount 0 this is never true, as the line above has already caught nowMs >= to.
    if (nowMs + static_cast<int64_t>(dayCount) * 86400000 >= to) return CertStatus::Expiring;
    return CertStatus::Valid;
  }
};

namespace {

// Order counts: the same entries in another sequence are not the same, and the files are then read
// again.
bool SameEntries(const std::vector<CertEntry>& a, const std::vector<CertEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CertEntry& x, const CertEntry& y) {
    return x.user == y.user && x.kind == y.kind && x.file == y.file && x.required == y.required &&
           x.revoked == y.revoked;
  });
}

// What a file was when it was read: a read ahead stands only while every file is so.
struct FileStamp {
  std::string path;
  bool present = false;
  int64_t size = 0, modifiedNs = 0;
  static FileStamp Of(const std::string& path) {
    FileStamp f;
    f.path = path;
    struct stat st {};
    // A missing file keeps present false and zeros, so a file that was absent and still is counts
    // as unchanged.
    if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
      f.present = true;
      f.size = st.st_size;
      // Nanoseconds tell apart two writes of equal size within one second.
      f.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    return f;
  }
  bool Unchanged() const {
    const FileStamp now = Of(path);
    return now.present == present && now.size == size && now.modifiedNs == modifiedNs;
  }
};

// The read PrepareLoad made, until a Load takes it.
struct LoadAhead {
  std::mutex lock;
  // True only between a finished PrepareLoad and the next Load that looks at the slot.
  bool made = false;
  std::vector<CertEntry> entries;
  std::string caFile, dir;
  std::vector<FileStamp> files;
  BrokerCerts certs;
  LoadProblems problems;
};

LoadAhead& Ahead() {
  static auto* ahead = new LoadAhead;  // a thread may prepare while statics go
  return *ahead;
}

// With dir "certs", "a.pem" becomes "certs/a.pem" and "/x/a.pem" stays. An empty name stays empty,
// so it never turns into the directory itself.
std::string CertPath(const std::string& dir, const std::string& f) {
  return dir.empty() || f.empty() || f[0] == '/' ? f : dir + "/" + f;
}

}  // namespace

BrokerCerts::BrokerCerts() : m(std::make_unique<Impl>()) {}
BrokerCerts::~BrokerCerts() = default;
// A moved-from object has no Impl left: it may only be assigned to or destroyed.
BrokerCerts::BrokerCerts(BrokerCerts&&) noexcept = default;
BrokerCerts& BrokerCerts::operator=(BrokerCerts&&) noexcept = default;

void BrokerCerts::PrepareLoad(const std::vector<CertEntry>& entries, const std::string& caFile,
                              const std::string& dir) {
  LoadAhead& a = Ahead();
  // Held for the whole read, so a Load on another object waits for it and then takes the result
  // instead of reading the same files a second time.
  std::lock_guard<std::mutex> g(a.lock);
  a.made = false;
  a.entries = entries;
  a.caFile = caFile;
  a.dir = dir;
  // Stamped before the read: a file changed meanwhile is read again by Load.
  a.files.clear();
  a.files.push_back(FileStamp::Of(CertPath(dir, caFile)));
  for (const CertEntry& e : entries) a.files.push_back(FileStamp::Of(CertPath(dir, e.file)));
  a.problems.clear();
  // This Load runs on the slot's own object while a.lock is held.
  a.certs.Load(entries, caFile, dir, a.problems);
  a.made = true;
}

void BrokerCerts::Load(const std::vector<CertEntry>& entries, const std::string& caFile, const std::string& dir,
                       LoadProblems& problems) {
  // The slot's own object must skip this part: PrepareLoad already holds a.lock, and locking it
  // again would deadlock.
  if (this != &Ahead().certs) {
    LoadAhead& a = Ahead();
    std::lock_guard<std::mutex> g(a.lock);
    if (a.made) {
      // Cleared before the comparison, so a read ahead serves one Load at most and a mismatch
      // discards it.
      a.made = false;
      if (SameEntries(a.entries, entries) && a.caFile == caFile && a.dir == dir &&
          std::all_of(a.files.begin(), a.files.end(), [](const FileStamp& f) { return f.Unchanged(); })) {
        std::lock_guard<std::mutex> mine(m->lock);
        std::lock_guard<std::mutex> theirs(a.certs.m->lock);
        m->ca = std::move(a.certs.m->ca);
        m->certs = std::move(a.certs.m->certs);
        // The caller gets the same problems as if it had read the files itself.
        problems.insert(problems.end(), a.problems.begin(), a.problems.end());
        a.problems.clear();
        return;
      }
    }
  }
  auto path = [&](const std::string& f) { return CertPath(dir, f); };
  std::lock_guard<std::mutex> g(m->lock);
  m->ca = ReadPem(path(caFile));
  if (!m->ca) problems.push_back({path(caFile), 0, "cannot read the CA certificate"});
  // Borrowed from the CA certificate, so it is not freed here.
  EVP_PKEY* caKey = m->ca ? X509_get0_pubkey(m->ca.get()) : nullptr;
  m->certs.clear();
  for (const CertEntry& e : entries) {
    Impl::Cert c;
    c.entry = e;
    c.x509 = ReadPem(path(e.file));
    if (!c.x509) problems.push_back({path(e.file), 0, "cannot read the certificate of " + e.user});
    // Both checks are needed: X509_check_issued compares names and extensions but no signature,
    // and X509_verify tests only the signature.
    c.ofCa = c.x509 && caKey && X509_check_issued(m->ca.get(), c.x509.get()) == X509_V_OK &&
             X509_verify(c.x509.get(), caKey) == 1;
    // An entry is kept even when its file could not be read, so Required still counts it and
    // Status answers Invalid.
    m->certs.push_back(std::move(c));
  }
}

CertStatusAnswer BrokerCerts::Status(const std::string& user, int kind, int64_t nowMs, int dayCount) const {
  std::lock_guard<std::mutex> g(m->lock);
  CertStatusAnswer a;
  a.kind = kind;
  if (const Impl::Cert* c = m->Find(user, kind)) {
    a.status = m->StatusOf(*c, nowMs, dayCount);
    a.required = c->entry.required;
    // Revoked and expired certificates still give their serial, subject and end date.
    if (c->x509) {
      const CertFacts f = FactsOf(c->x509.get());
      a.serial = f.serial;
      a.subject = f.subject;
      a.notAfterMs = f.notAfterMs;
      a.signerId = SignerIdOf(f.commonName);
    }
  }
  a.text = CertStatusText(a.status);
  return a;
}

// Takes no lock, since Status does. The three answers are therefore separate looks, and a Load may
// fall between them.
std::vector<CertStatusAnswer> BrokerCerts::StatusOf(const std::string& user, int64_t nowMs, int dayCount) const {
  std::vector<CertStatusAnswer> r;
  for (int kind = 1; kind <= 3; ++kind) r.push_back(Status(user, kind, nowMs, dayCount));
  return r;
}

// One required certificate of any kind is enough, and CheckSignedText then refuses the user's
// unsigned requests of every kind.
bool BrokerCerts::Required(const std::string& user) const {
  std::lock_guard<std::mutex> g(m->lock);
  for (const Impl::Cert& c : m->certs)
    if (c.entry.user == user && c.entry.required) return true;
  return false;
}

// "TWABCDEFGHIJ-9" gives "ABCDEFGHIJ", and "12345678-01" gives "12345678". A name starting with a
// non-ASCII character comes back whole.
std::string SignerIdOf(const std::string& cn) {
  if (cn.empty()) return cn;
  const unsigned char first = static_cast<unsigned char>(cn[0]);
  if (first < 0x80 && std::isalpha(first)) return cn.rfind("TW", 0) == 0 ? cn.substr(2, 10) : cn.substr(0, 10);
  if (first < 0x80 && std::isdigit(first)) return cn.substr(0, 8);
  return cn;
}

// Tries all matching certificates, not just the first as Find does, so a user may hold several of
// one kind.
bool BrokerCerts::Verify(const std::string& user, int kind, const std::string& text, const std::string& signature,
                         int64_t nowMs) const {
  std::lock_guard<std::mutex> g(m->lock);
  if (!m->ca || signature.empty()) return false;
  std::string der(signature.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(der.data()),
                                reinterpret_cast<const unsigned char*>(signature.data()), static_cast<int>(signature.size()));
  if (n <= 0) return false;
  size_t pad = 0;
  // EVP_DecodeBlock counts padding as zero bytes. Eight characters ending in "==" give n = 6, and
  // taking off pad = 2 leaves the 4 real bytes.
  for (size_t i = signature.size(); i > 0 && signature[i - 1] == '=' && pad < 2; --i) pad++;
  der.resize(static_cast<size_t>(n) - pad);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(der.size()));
  if (!cms) return false;
  // SHA-1 only: the component signs no other digest.
  bool sha1 = true;
  STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms);
  for (int i = 0; infos && i < sk_CMS_SignerInfo_num(infos); i++) {
    X509_ALGOR* dig = nullptr;
    CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(infos, i), nullptr, nullptr, &dig, nullptr);
    // One signer with another digest is enough to fail the whole signature.
    sha1 = sha1 && dig && OBJ_obj2nid(dig->algorithm) == NID_sha1;
  }
  const std::string units = Utf16LeOf(text);
  bool ok = false;
  for (const Impl::Cert& c : m->certs) {
    // Empty units for a text that is not empty mean the conversion failed; going on would compare
    // the signed content with nothing.
    if (ok || !sha1 || c.entry.user != user || c.entry.kind != kind || (units.empty() && !text.empty())) continue;
    const CertStatus st = m->StatusOf(c, nowMs, 0);
    if (st != CertStatus::Valid && st != CertStatus::Expiring) continue;
    X509_STORE* store = X509_STORE_new();
    STACK_OF(X509)* signers = sk_X509_new_null();
    // A detached signature needs the text supplied; otherwise data stays null and the content
    // inside the signature is used.
    BIO* data = CMS_is_detached(cms) ? BIO_new_mem_buf(units.data(), static_cast<int>(units.size())) : nullptr;
    BIO* out = BIO_new(BIO_s_mem());
    if (store && signers && out && X509_STORE_add_cert(store, m->ca.get()) == 1 &&
        sk_X509_push(signers, c.x509.get()) > 0) {
      // Without this the chain would be judged by the system clock instead of nowMs.
      X509_VERIFY_PARAM_set_time(X509_STORE_get0_param(store), static_cast<time_t>(nowMs / 1000));
      // Only this certificate may have signed: any certificate in the
      // signature itself is ignored.
      if (CMS_verify(cms, signers, store, data, out, CMS_BINARY | CMS_NOINTERN) == 1) {
        char* got = nullptr;
        const long len = BIO_get_mem_data(out, &got);
        // An embedded content can be correctly signed and still be another text, so what was
        // verified must equal the expected units.
        ok = std::string(got ? got : "", static_cast<size_t>(len)) == units;
      }
    }
    BIO_free(out);
    BIO_free(data);
    // Frees the stack only; the certificate in it still belongs to c.
    sk_X509_free(signers);
    X509_STORE_free(store);
  }
  CMS_ContentInfo_free(cms);
  return ok;
}

// Changes every match, in memory only: the next Load takes the flag from its entries again.
void BrokerCerts::SetRevoked(const std::string& user, int kind, bool revoked) {
  std::lock_guard<std::mutex> g(m->lock);
  for (Impl::Cert& c : m->certs)
    if (c.entry.user == user && c.entry.kind == kind) c.entry.revoked = revoked;
}

}  // namespace sim
