/*
 * Builds X.509 certificates in memory and passes them on as plain strings, so a TestCert can be
 * copied freely and owns no OpenSSL object. MakeTestCert returns a certificate with its key, and
 * that pair can be handed back as the issuer of the next one. The PEM and PFX helpers parse the
 * strings again and free what they parsed. Whoever calls the key and certificate readers directly
 * must free the result.
 */
#pragma once
// Certificates and PFX files for the tests, made with OpenSSL: a subject of
// given parts in order, a serial of given bytes, validity in Unix seconds,
// key usage bits (0: no extension), issued by a CA or self-signed.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zephtest {

struct TestCert {
  std::string der;     // the certificate
  std::string keyPem;  // its private key
};

inline EVP_PKEY* NewTestKey(int bits = 2048) { return EVP_RSA_gen(unsigned(bits)); }

inline EVP_PKEY* ReadTestKey(const std::string& pem) {
  BIO* b = BIO_new_mem_buf(pem.data(), int(pem.size()));
  EVP_PKEY* k = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
  BIO_free(b);
  return k;
}

inline X509* ReadTestCert(const std::string& der) {
  // d2i_X509 moves the pointer it is given past what it read, so it gets a local copy.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  return d2i_X509(nullptr, &p, long(der.size()));
}

// subject: {"CN", "value"}, ... in encoding order (UTF-8 values).
inline TestCert MakeTestCert(const std::vector<std::pair<std::string, std::string>>& subject, int64_t from, int64_t to,
                             const std::vector<unsigned char>& serial, unsigned keyUsage = 0,
                             const TestCert* issuer = nullptr, bool ca = false) {
  EVP_PKEY* key = NewTestKey();
  X509* x = X509_new();
  // The version field counts from zero: 2 means version 3, which extensions need.
  X509_set_version(x, 2);
  BIGNUM* bn = BN_bin2bn(serial.data(), int(serial.size()), nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x));
  BN_free(bn);
  ASN1_TIME_set(X509_getm_notBefore(x), time_t(from));
  ASN1_TIME_set(X509_getm_notAfter(x), time_t(to));
  X509_NAME* name = X509_get_subject_name(x);
  // Location -1 with set 0 appends each part as an RDN of its own, which keeps the caller's order.
  for (auto& [k, v] : subject)
    X509_NAME_add_entry_by_txt(name, k.c_str(), MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(v.c_str()), -1,
                               -1, 0);
  X509_set_pubkey(x, key);
  X509* issuerCert = issuer ? ReadTestCert(issuer->der) : nullptr;
  EVP_PKEY* issuerKey = issuer ? ReadTestKey(issuer->keyPem) : nullptr;
  // Without an issuer the certificate names itself here and is signed with its own key below.
  X509_set_issuer_name(x, issuerCert ? X509_get_subject_name(issuerCert) : name);
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuerCert ? issuerCert : x, x, nullptr, nullptr, 0);
  auto ext = [&](int nid, const std::string& value) {
    if (X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str())) {
      X509_add_ext(x, e, -1);
      X509_EXTENSION_free(e);
    }
  };
  if (ca) ext(NID_basic_constraints, "critical,CA:TRUE");
  if (keyUsage) {
    std::string ku;
    const char* names[] = {"digitalSignature", "nonRepudiation", "keyEncipherment", "dataEncipherment",
                           "keyAgreement",     "keyCertSign",    "cRLSign"};
    // The highest bit is the first name: 0x06 gives "keyCertSign,cRLSign". The lowest bit, 0x01,
    // has no name here.
    for (int i = 0; i < 7; i++)
      if (keyUsage & (0x80u >> i)) ku += (ku.empty() ? "" : ",") + std::string(names[i]);
    ext(NID_key_usage, "critical," + ku);
  }
  // The signature covers all fields and extensions, so nothing may be set on the certificate after
  // this.
  X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256());
  TestCert out;
  unsigned char* der = nullptr;
  const int n = i2d_X509(x, &der);
  out.der.assign(reinterpret_cast<char*>(der), size_t(n));
  OPENSSL_free(der);
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* p = nullptr;
  // The data still belongs to the BIO and must be copied before the BIO is freed.
  const long len = BIO_get_mem_data(b, &p);
  out.keyPem.assign(p, size_t(len));
  BIO_free(b);
  // OpenSSL's free functions accept null, so the self-signed case needs no branch.
  X509_free(issuerCert);
  EVP_PKEY_free(issuerKey);
  X509_free(x);
  EVP_PKEY_free(key);
  return out;
}

// A PFX (DER) of the certificate with its key and the further certificates.
// The certificate in PEM, as a trust file or the broker's certificate list reads it.
inline std::string TestCertPem(const std::string& der) {
  X509* x = ReadTestCert(der);
  BIO* b = BIO_new(BIO_s_mem());
  if (x) PEM_write_bio_X509(b, x);
  char* data = nullptr;
  const long n = BIO_get_mem_data(b, &data);
  std::string pem(data ? data : "", data ? size_t(n) : 0);
  BIO_free(b);
  X509_free(x);
  return pem;
}

inline std::string MakeTestPfx(const TestCert& c, const char* password, const std::vector<const TestCert*>& more = {}) {
  X509* x = ReadTestCert(c.der);
  EVP_PKEY* k = ReadTestKey(c.keyPem);
  STACK_OF(X509)* ca = sk_X509_new_null();
  // The stack owns these parsed copies; sk_X509_pop_free below releases them together with the
  // stack.
  for (const TestCert* m : more) sk_X509_push(ca, ReadTestCert(m->der));
  PKCS12* p12 = PKCS12_create(password, "test", k, x, ca, NID_aes_256_cbc, NID_aes_256_cbc, 2048, 2048, 0);
  std::string out;
  unsigned char* der = nullptr;
  // When PKCS12_create fails, the length stays 0 and the caller gets an empty string.
  const int n = p12 ? i2d_PKCS12(p12, &der) : 0;
  if (n > 0) out.assign(reinterpret_cast<char*>(der), size_t(n));
  OPENSSL_free(der);
  PKCS12_free(p12);
  sk_X509_pop_free(ca, X509_free);
  EVP_PKEY_free(k);
  X509_free(x);
  return out;
}

}  // namespace zephtest
