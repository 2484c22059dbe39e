#pragma once
// A user of his own for each test: settings folder (the registry and the
// certificate stores), home folder (the default certificate folder) and a
// PFX file of a signing certificate there.
#include <gtest/gtest.h>
#include <windows.h>

#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "CapiCore.h"
#include "TempDir.h"
#include "TestCerts.h"
#include "TrustedTestCa.h"
#include "pki/ByteBuffer.h"
#include "pki/CertStore.h"
#include "zwin/Path.h"

namespace certkeep_test {

inline int64_t Now() { return int64_t(time(nullptr)); }
constexpr int64_t kYear = 365LL * 86400;

class EngineFixture : public ::testing::Test {
 protected:
  zephtest::TempDir dir;
  zephtest::ScopedEnv config{"ZEPH_CONFIG_DIR", dir.path() + "/config"};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.path() + "/machine"};
  zephtest::ScopedEnv home{"HOME", dir.path() + "/home"};
  zephtest::TestCert ca, user;
  std::string pfxPath;  // Windows path of the user's PFX file
  const char* password = "Demo#1234";
  bool trustCa = true;  // the CA in the user's "ROOT" store (registration takes its certificates only)

  void SetUp() override {
    for (const char* sub : {"/config", "/machine", "/home", "/files"}) ::mkdir((dir.path() + sub).c_str(), 0700);
    ca = zephtest::MakeTestCert({{"C", "TW"}, {"CN", "Zeph Test CA"}}, Now() - 10, Now() + 5 * kYear, {7}, 0x06, nullptr,
                                true);
    user = zephtest::MakeTestCert({{"C", "TW"}, {"O", "ZephSec-RA-Demo"}, {"CN", "A123456789"}}, Now() - 10,
                                  Now() + kYear, {0x01, 0xAB}, 0xC0, &ca);
    if (trustCa) {
      ASSERT_TRUE(zephtest::TrustTestCa(ca));
    }
    pfxPath = WriteFile("/files/A123456789.pfx", zephtest::MakeTestPfx(user, password, {&ca}));
  }
  std::string WriteFile(const std::string& rel, const std::string& bytes) {
    std::ofstream(dir.path() + rel, std::ios::binary) << bytes;
    return zwin::ToWinPath(dir.path() + rel);
  }
  std::string FilesFolder() const { return zwin::ToWinPath(dir.path() + "/files"); }
  // Registers a PFX of a CA the user does not trust, trusting it for the
  // registration alone (its signatures then find no chain).
  int RegisterUntrusted(certkeep::CCapiCore& e, const zephtest::TestCert& issuer, const char* file) {
    X509* x = zephtest::ReadTestCert(issuer.der);
    const std::string pem = dir.path() + "/files/once-trusted.pem";
    FILE* f = fopen(pem.c_str(), "w");
    if (f) PEM_write_X509(f, x);
    if (f) fclose(f);
    X509_free(x);
    certkeep::SetTrustFile(pem);
    const int rc = e.RegisterPfx(FilesFolder().c_str(), file, password, 3, 0, 0x80);
    certkeep::SetTrustFile(std::string());
    return rc;
  }
};

// The text of a Base64 PKCS#7 message verified by OpenSSL against the CA;
// "" when it does not verify. detachedContent: the signed bytes.
inline std::string VerifyPkcs7(const std::string& b64, const zephtest::TestCert& ca,
                               const zephtest::TestCert* signer = nullptr, const std::string* detached = nullptr,
                               CMS_ContentInfo** keep = nullptr) {
  std::string der(b64.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(der.data()),
                                reinterpret_cast<const unsigned char*>(b64.data()), int(b64.size()));
  if (n <= 0) return "";
  size_t pad = 0;
  for (size_t i = b64.size(); i > 0 && b64[i - 1] == '='; --i) pad++;
  der.resize(size_t(n) - pad);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &p, long(der.size()));
  if (!cms) return "";
  X509_STORE* trust = X509_STORE_new();
  X509* caX = zephtest::ReadTestCert(ca.der);
  X509_STORE_add_cert(trust, caX);
  STACK_OF(X509)* extra = sk_X509_new_null();
  X509* signerX = signer ? zephtest::ReadTestCert(signer->der) : nullptr;
  if (signerX) sk_X509_push(extra, signerX);
  BIO* content = detached ? BIO_new_mem_buf(detached->data(), int(detached->size())) : nullptr;
  BIO* out = BIO_new(BIO_s_mem());
  std::string text;
  if (CMS_verify(cms, extra, trust, content, out, CMS_BINARY) == 1) {
    char* got = nullptr;
    const long len = BIO_get_mem_data(out, &got);
    text.assign(got, size_t(len));
    if (text.empty()) text = "(verified)";
  }
  BIO_free(out);
  BIO_free(content);
  sk_X509_free(extra);
  X509_free(signerX);
  X509_free(caX);
  X509_STORE_free(trust);
  if (keep) *keep = cms;
  else CMS_ContentInfo_free(cms);
  return text;
}

// A mobile export record deciphered as the device does: DES-EDE3-CBC under
// SHA-1 of the password and the four key-suffix bytes; "" when it does not open.
inline std::string Decipher(const std::string& b64, const std::string& password, const char (&suffix)[5]) {
  certkeep::CByteBuffer decoded;
  decoded.FromBase64(b64.c_str());
  const std::string der = decoded.Bytes();
  unsigned char key[24];
  SHA1(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
  std::memcpy(key + 20, suffix, 4);
  unsigned char iv[8] = {};
  std::string plain(der.size() + 8, '\0');
  int a = 0, b = 0;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  const bool ok = EVP_DecryptInit_ex(ctx, EVP_des_ede3_cbc(), nullptr, key, iv) == 1 &&
                  EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &a,
                                    reinterpret_cast<const unsigned char*>(der.data()), int(der.size())) == 1 &&
                  EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + a, &b) == 1;
  EVP_CIPHER_CTX_free(ctx);
  plain.resize(ok ? size_t(a + b) : 0);
  return plain;
}

// A 4-byte number of a record, most significant byte first.
inline uint32_t IntAt(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
         uint8_t(s[at + 3]);
}

inline std::string Utf16Le(const std::u16string& s) {
  std::string out;
  for (char16_t u : s) {
    out += char(u & 0xFF);
    out += char(u >> 8);
  }
  return out;
}

}  // namespace certkeep_test
