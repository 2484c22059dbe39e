/*
 * Makes the material that certificate checks work on: CA and user certificates, signatures over
 * text, and PKCS#12 bundles that can be read back. Keys and certificates pass between the
 * functions as PEM strings, so each call parses what it needs and shares no state. Failure shows
 * as an empty result, or as false from ReadPkcs12. Utf16LeOf is also used by BrokerCerts::Verify,
 * so signing and checking work on the same bytes.
 */
#include "sim/BrokerCertMake.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
// after pem.h, which declares its PEM readers
#include <openssl/cms.h>

#include <iconv.h>

#include <memory>

namespace sim {

namespace {

// One deleter with an overload for each OpenSSL type, so Ptr serves them all.
struct Free {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  void operator()(X509* x) const { X509_free(x); }
  void operator()(BIO* b) const { BIO_free(b); }
  void operator()(CMS_ContentInfo* c) const { CMS_ContentInfo_free(c); }
};
template <class T>
using Ptr = std::unique_ptr<T, Free>;

// The BIO reads s in place without a copy, so the string must outlive it; a temporary would not
// do.
Ptr<BIO> Reader(const std::string& s) { return Ptr<BIO>(BIO_new_mem_buf(s.data(), static_cast<int>(s.size()))); }

// Copies the bytes, because the memory goes away with the BIO.
std::string Text(BIO* b) {
  char* p = nullptr;
  const long n = BIO_get_mem_data(b, &p);
  return n > 0 ? std::string(p, static_cast<size_t>(n)) : std::string();
}

Ptr<EVP_PKEY> ReadKey(const std::string& pem) {
  Ptr<BIO> b = Reader(pem);
  return Ptr<EVP_PKEY>(b ? PEM_read_bio_PrivateKey(b.get(), nullptr, nullptr, nullptr) : nullptr);
}

Ptr<X509> ReadCert(const std::string& pem) {
  Ptr<BIO> b = Reader(pem);
  return Ptr<X509>(b ? PEM_read_bio_X509(b.get(), nullptr, nullptr, nullptr) : nullptr);
}

}  // namespace

MadeCert MakeCertificate(const std::string& commonName, int64_t fromMs, int64_t toMs, long serial,
                         const std::string& issuerCertPem, const std::string& issuerKeyPem,
                         const std::string& reuseKeyPem, const std::string& organization) {
  // Without an issuer certificate the result is a self-signed CA, otherwise a user certificate
  // signed by the issuer.
  const bool ca = issuerCertPem.empty();
  // Passing reuseKeyPem renews a certificate on its old key. release hands over ownership, since
  // both arms must be raw pointers.
  Ptr<EVP_PKEY> key(reuseKeyPem.empty() ? EVP_RSA_gen(2048) : ReadKey(reuseKeyPem).release());
  Ptr<X509> issuer = ca ? nullptr : ReadCert(issuerCertPem);
  Ptr<EVP_PKEY> issuerKey = ca ? nullptr : ReadKey(issuerKeyPem);
  Ptr<X509> x(X509_new());
  if (!key || !x || (!ca && (!issuer || !issuerKey))) return {};
  // The field counts from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(x.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x.get()), serial);
  // Certificate times hold whole seconds: 1999 ms becomes second 1.
  ASN1_TIME_set(X509_getm_notBefore(x.get()), static_cast<time_t>(fromMs / 1000));
  ASN1_TIME_set(X509_getm_notAfter(x.get()), static_cast<time_t>(toMs / 1000));
  X509_set_pubkey(x.get(), key.get());
  X509_NAME* name = X509_get_subject_name(x.get());
  if (!organization.empty())
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(organization.c_str()),
                               -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                             -1, -1, 0);
  // Must equal the issuer's subject, or X509_check_issued in BrokerCerts::Load turns the
  // certificate down.
  X509_set_issuer_name(x.get(), ca ? name : X509_get_subject_name(issuer.get()));
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, ca ? x.get() : issuer.get(), x.get(), nullptr, nullptr, 0);
  // The CA needs keyCertSign, because X509_check_issued rejects an issuer whose key usage lacks
  // it.
  const char* ext[][2] = {{"basicConstraints", ca ? "critical,CA:TRUE" : "critical,CA:FALSE"},
                          {"keyUsage", ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,nonRepudiation"}};
  for (const auto& e : ext) {
    X509_EXTENSION* xe = X509V3_EXT_conf(nullptr, &ctx, e[0], e[1]);
    if (!xe || X509_add_ext(x.get(), xe, -1) != 1) {
      X509_EXTENSION_free(xe);
      return {};
    }
    // X509_add_ext stores a copy, so the extension is freed on success as well.
    X509_EXTENSION_free(xe);
  }
  // Comes last, as the signature covers all the fields set above.
  if (X509_sign(x.get(), ca ? key.get() : issuerKey.get(), EVP_sha256()) <= 0) return {};
  Ptr<BIO> c(BIO_new(BIO_s_mem())), k(BIO_new(BIO_s_mem()));
  if (!c || !k || PEM_write_bio_X509(c.get(), x.get()) != 1 ||
      PEM_write_bio_PrivateKey(k.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    return {};
  return {Text(c.get()), Text(k.get())};
}

// Naming the byte order keeps iconv from writing a byte order mark: "AB" gives 41 00 42 00. A
// failed conversion returns an empty string, just like empty input, so callers compare with the
// input to tell them apart.
std::string Utf16LeOf(const std::string& cp950) {
  iconv_t cd = iconv_open("UTF-16LE", "CP950");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string out(cp950.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(cp950.data());
  size_t inLeft = cp950.size(), outLeft = out.size();
  char* o = out.data();
  const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return std::string();
  // For "AB" the buffer has 12 bytes and 8 are left over, so 4 remain.
  out.resize(out.size() - outLeft);
  return out;
}

std::string SignText(const std::string& text, const std::string& certPem, const std::string& keyPem, bool withCert) {
  Ptr<X509> cert = ReadCert(certPem);
  Ptr<EVP_PKEY> key = ReadKey(keyPem);
  const std::string units = Utf16LeOf(text);
  Ptr<BIO> data = Reader(units);
  if (!cert || !key || !data || (units.empty() && !text.empty())) return {};
  // CMS_DETACHED is not set, so the signature carries the text itself. CMS_PARTIAL leaves it open
  // until CMS_final, so that the signer can be added with a chosen digest.
  const unsigned flags = CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
  Ptr<CMS_ContentInfo> cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
  // NOATTR signs the content directly, without signed attributes. NOCERTS leaves the certificate
  // out, so withCert alone decides whether it goes in.
  if (!cms || !CMS_add1_signer(cms.get(), cert.get(), key.get(), EVP_sha1(), CMS_BINARY | CMS_NOATTR | CMS_NOCERTS))
    return {};
  if (withCert && CMS_add1_cert(cms.get(), cert.get()) != 1) return {};
  if (CMS_final(cms.get(), data.get(), nullptr, flags) != 1) return {};
  unsigned char* der = nullptr;
  const int n = i2d_CMS_ContentInfo(cms.get(), &der);
  std::string b64;
  if (n > 0) {
    // Base64 takes 4 characters for every 3 bytes begun, plus the ending zero that EVP_EncodeBlock
    // writes: 100 bytes need 137, and the resize then drops the zero to leave 136.
    b64.assign(4 * ((static_cast<size_t>(n) + 2) / 3) + 1, '\0');
    b64.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), der, n)));
  }
  OPENSSL_free(der);
  return b64;
}

std::string MakePkcs12(const std::string& certPem, const std::string& keyPem, const std::string& caPem,
                       const std::string& password, const std::string& friendlyName) {
  Ptr<X509> cert = ReadCert(certPem), ca = ReadCert(caPem);
  Ptr<EVP_PKEY> key = ReadKey(keyPem);
  if (!cert || !key || !ca || password.empty()) return std::string();
  STACK_OF(X509)* chain = sk_X509_new_null();
  if (!chain || sk_X509_push(chain, ca.get()) <= 0) {
    sk_X509_free(chain);
    return std::string();
  }
  // The -1 makes PKCS12_create_ex leave out its own MAC, which is added below with SHA-256.
  PKCS12* p12 = PKCS12_create_ex(password.c_str(), friendlyName.c_str(), key.get(), cert.get(), chain,
                                 NID_aes_256_cbc, NID_aes_256_cbc, 0, -1, 0, nullptr, nullptr);
  sk_X509_free(chain);  // the CA stays owned by ca
  if (!p12) return std::string();
  std::string der;
  // Without a MAC nothing is returned, even though the bundle exists.
  if (PKCS12_set_mac(p12, password.c_str(), -1, nullptr, 0, 0, EVP_sha256()) == 1) {
    unsigned char* buf = nullptr;
    const int n = i2d_PKCS12(p12, &buf);
    if (n > 0) der.assign(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
    OPENSSL_free(buf);
  }
  PKCS12_free(p12);
  return der;
}

bool ReadPkcs12(const std::string& der, const std::string& password, MadeCert& out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(der.size()));
  if (!p12) return false;
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* chain = nullptr;
  // PKCS12_parse can succeed on a bundle that lacks a key or certificate, so both are checked.
  const bool ok = PKCS12_parse(p12, password.c_str(), &key, &cert, &chain) == 1 && key && cert;
  PKCS12_free(p12);
  if (ok) {
    Ptr<BIO> c(BIO_new(BIO_s_mem())), k(BIO_new(BIO_s_mem()));
    if (c && PEM_write_bio_X509(c.get(), cert) == 1) out.certPem = Text(c.get());
    if (k && PEM_write_bio_PrivateKey(k.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1)
      out.keyPem = Text(k.get());
  }
  EVP_PKEY_free(key);
  X509_free(cert);
  // Here the stack owns its certificates, unlike the chain in MakePkcs12, so they are freed along
  // with it.
  sk_X509_pop_free(chain, X509_free);
  return ok && !out.certPem.empty() && !out.keyPem.empty();
}

}  // namespace sim
