/*
 * Makes a certificate authority and a localhost server certificate signed by it, then stores the
 * server's key and both certificates as PEM files. MakeWebCerts drives the work: Fill sets the
 * basic fields, AddExt the extensions, and signing comes last. Write is reached only once both
 * certificates are complete, so a failure while building them leaves the folder untouched.
 */
#include "simweb/WebCerts.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace simweb {
namespace {

// Owns its key and frees it, so it must not be copied: two copies would free the same pointer. p
// is null when generation fails, which MakeWebCerts tests before use.
struct Key {
  EVP_PKEY* p = EVP_EC_gen("P-256");  // quick handshakes: a post is a new connection
  ~Key() { EVP_PKEY_free(p); }
};
struct Cert {
  X509* p = X509_new();
  ~Cert() { X509_free(p); }
};

// The value "hash" is worked out from the public key already in cert, so Fill must run first.
// X509_add_ext stores a copy, which is why ext is freed on success too.
bool AddExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  bool ok = ext && X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// Version 2 means X.509 v3, as the field counts from 0, and extensions need v3. Times are cut to
// whole seconds: 1999 ms becomes 1. The issuer name is left to the caller.
bool Fill(X509* c, const char* cn, long serial, int64_t fromMs, int64_t toMs, EVP_PKEY* key) {
  X509_NAME* name = X509_get_subject_name(c);
  return X509_set_version(c, 2) == 1 && ASN1_INTEGER_set(X509_get_serialNumber(c), serial) == 1 &&
         ASN1_TIME_set(X509_getm_notBefore(c), static_cast<time_t>(fromMs / 1000)) &&
         ASN1_TIME_set(X509_getm_notAfter(c), static_cast<time_t>(toMs / 1000)) && X509_set_pubkey(c, key) == 1 &&
         X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1,
                                    0) == 1;
}

// p points into the BIO's own buffer, so the text is copied out before BIO_free.
std::string Pem(X509* c) {
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(b, c);
  char* p = nullptr;
  long n = BIO_get_mem_data(b, &p);
  std::string out(p, static_cast<size_t>(n));
  BIO_free(b);
  return out;
}

// No cipher is given, so the key is written unencrypted; the BIO's copy is wiped here and the
// returned text by Write.
std::string KeyPem(EVP_PKEY* k) {
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
  char* p = nullptr;
  long n = BIO_get_mem_data(b, &p);
  std::string out(p, static_cast<size_t>(n));
  OPENSSL_cleanse(p, static_cast<size_t>(n));
  BIO_free(b);
  return out;
}

// Fills a temporary file and renames it over path, so a reader finds either the old file or the
// whole new one. text is taken by value because it is wiped at the end.
bool Write(const std::string& path, std::string text, mode_t mode, std::string* error) {
  const std::string tmp = path + ".tmp";
  // O_EXCL refuses an existing file, so a leftover from a broken run must go first.
  unlink(tmp.c_str());
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  // open's mode is narrowed by the umask (0644 under 077 gives 0600); fchmod sets it exactly.
  bool ok = fd >= 0 && fchmod(fd, mode) == 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) ok = close(fd) == 0 && ok;
  ok = ok && rename(tmp.c_str(), path.c_str()) == 0;
  if (!text.empty()) OPENSSL_cleanse(&text[0], text.size());
  if (!ok) {
    if (error) *error = path + ": " + strerror(errno);
    unlink(tmp.c_str());
  }
  return ok;
}

}  // namespace

bool MakeWebCerts(const std::string& folder, int64_t fromMs, int64_t toMs, std::string* error,
                  const WebCertFiles& names) {
  Key caKey, key;
  Cert ca, server;
  // Each signature covers the names, key and extensions, so X509_sign must stay the last step for
  // its certificate.
  bool ok = caKey.p && key.p && ca.p && server.p && Fill(ca.p, "Sim Web CA", 1, fromMs, toMs, caKey.p) &&
            X509_set_issuer_name(ca.p, X509_get_subject_name(ca.p)) == 1 &&
            AddExt(ca.p, ca.p, NID_basic_constraints, "critical,CA:TRUE") &&
            AddExt(ca.p, ca.p, NID_key_usage, "critical,keyCertSign,cRLSign") &&
            AddExt(ca.p, ca.p, NID_subject_key_identifier, "hash") &&
            X509_sign(ca.p, caKey.p, EVP_sha256()) > 0 && Fill(server.p, "localhost", 2, fromMs, toMs, key.p) &&
            X509_set_issuer_name(server.p, X509_get_subject_name(ca.p)) == 1 &&
            AddExt(server.p, ca.p, NID_basic_constraints, "critical,CA:FALSE") &&
            AddExt(server.p, ca.p, NID_key_usage, "critical,digitalSignature") &&
            AddExt(server.p, ca.p, NID_ext_key_usage, "serverAuth") &&
            AddExt(server.p, ca.p, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost") &&
            X509_sign(server.p, caKey.p, EVP_sha256()) > 0;
  if (!ok) {
    if (error) *error = "the certificates could not be made";
    return false;
  }
  // The CA's key is not kept: nothing else is ever issued under it.
  return Write(folder + "/" + names.keyFile, KeyPem(key.p), 0600, error) &&
         Write(folder + "/" + names.certFile, Pem(server.p), 0644, error) &&
         Write(folder + "/" + names.caFile, Pem(ca.p), 0644, error);
}

}  // namespace simweb
