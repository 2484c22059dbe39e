#pragma once
// Code-signing for tests: a key and a self-signed certificate made for the
// test, and detached CMS signatures of downloaded or pending programs.
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <string>

namespace zephtest {

// A key and a self-signed certificate made for the test, and detached signatures.
class TestSigner {
 public:
  explicit TestSigner(const char* cn = "Publisher") {
    m_key = EVP_EC_gen("P-256");
    m_cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(m_cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(m_cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(m_cert), 3600);
    X509_set_pubkey(m_cert, m_key);
    X509_NAME* name = X509_get_subject_name(m_cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(m_cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, m_cert, m_cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_key_usage, "critical,digitalSignature");
    X509_add_ext(m_cert, ext, -1);
    X509_EXTENSION_free(ext);
    X509_sign(m_cert, m_key, EVP_sha256());
  }
  ~TestSigner() {
    X509_free(m_cert);
    EVP_PKEY_free(m_key);
  }
  std::string CertPem() const {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, m_cert);
    return Drain(b);
  }
  std::string Sign(const std::string& data) const {
    BIO* in = BIO_new_mem_buf(data.data(), static_cast<int>(data.size()));
    CMS_ContentInfo* cms = CMS_sign(m_cert, m_key, nullptr, in, CMS_DETACHED | CMS_BINARY);
    BIO* out = BIO_new(BIO_s_mem());
    i2d_CMS_bio(out, cms);
    CMS_ContentInfo_free(cms);
    BIO_free(in);
    return Drain(out);
  }

 private:
  static std::string Drain(BIO* b) {
    char* p = nullptr;
    long n = BIO_get_mem_data(b, &p);
    std::string s(p, static_cast<size_t>(n));
    BIO_free(b);
    return s;
  }
  EVP_PKEY* m_key = nullptr;
  X509* m_cert = nullptr;
};

}  // namespace zephtest
