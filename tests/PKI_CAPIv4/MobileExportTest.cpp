// The mobile export: the record deciphered here with the device's key
// (SHA-1 of the password and the configured four bytes, DES-EDE3-CBC) and
// read field by field.
#include <gtest/gtest.h>

#include <openssl/sha.h>

#include <string>

#include "EngineFixture.h"

namespace {

using certkeep::CCapiCore;
using namespace certkeep_test;

class CertkeepMobile : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CCapiCore::SetMobileFormat("ZMOB", "5A455048");
  }
  void TearDown() override { CCapiCore::SetMobileFormat("", ""); }
};

TEST_F(CertkeepMobile, TheRecordCarriesTheKeyAndCertificateAtTheirOffsets) {
  CCapiCore e;
  const CString text = e.ExportMobileFromPfx(FilesFolder().c_str(), "A123456789.pfx", password, 0, 0x80);
  ASSERT_STRNE(text, "") << e.GetErrorCode();
  EXPECT_EQ(e.GetErrorCode(), 0);
  // A wrong key passes the padding check about once in 256 tries, so the
  // question is whether it yields the record, not whether it yields bytes.
  const std::string plain = Decipher(std::string(text), "Mobile#1", "ZEPH");
  EXPECT_NE(plain.substr(0, 4), "ZMOB") << "another password does not open it";
  const std::string record = Decipher(std::string(text), password, "ZEPH");
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.substr(0, 4), "ZMOB");
  EXPECT_EQ(IntAt(record, 4), 2048u);
  EXPECT_EQ(IntAt(record, 8), 65537u);
  // 2048 bits: modulus 256, five halves of 128, private exponent 256.
  const size_t nameAt = 12 + 256 + 5 * 128 + 256;
  ASSERT_EQ(IntAt(record, nameAt), 10u);
  EXPECT_EQ(record.substr(nameAt + 4, 10), "A123456789");
  const size_t serialAt = nameAt + 14;
  ASSERT_EQ(IntAt(record, serialAt), 2u);
  EXPECT_EQ(record.substr(serialAt + 4, 2), std::string("\x01\xAB", 2)) << "most significant byte first";
  const size_t thumbAt = serialAt + 6;
  unsigned char sha[20];
  SHA1(reinterpret_cast<const unsigned char*>(user.der.data()), user.der.size(), sha);
  EXPECT_EQ(record.substr(thumbAt, 20), std::string(reinterpret_cast<char*>(sha), 20));
  const size_t certAt = thumbAt + 20 + 28;
  ASSERT_EQ(IntAt(record, certAt), user.der.size());
  EXPECT_EQ(record.substr(certAt + 4), user.der);
  // The modulus is the certificate's.
  X509* x = zephtest::ReadTestCert(user.der);
  BIGNUM* n = nullptr;
  EVP_PKEY_get_bn_param(X509_get0_pubkey(x), "n", &n);
  unsigned char be[256];
  BN_bn2binpad(n, be, 256);
  EXPECT_EQ(record.substr(12, 256), std::string(reinterpret_cast<char*>(be), 256));
  BN_free(n);
  X509_free(x);

  EXPECT_STREQ(e.ExportMobileFromPfx(FilesFolder().c_str(), "A123456789.pfx", password, 0, 0x80), text)
      << "the same text each time";
  // From the personal store.
  ASSERT_EQ(e.ImportPfxToIE(FilesFolder().c_str(), "A123456789.pfx", password, 0, 0x80), 0);
  EXPECT_STREQ(e.ExportMobileFromIE("CN=A123456789", password, 0x0A, 0x80), text);
}

TEST_F(CertkeepMobile, RefusedExports) {
  CCapiCore e;
  ASSERT_EQ(e.ImportPfxToIE(FilesFolder().c_str(), "A123456789.pfx", password, 0, 0x80), 0);
  EXPECT_STREQ(e.ExportMobileFromIE("CN=A123456789", "", 0x0A, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5005) << "no key under the digest of nothing";
  EXPECT_STREQ(e.ExportMobileFromIE("CN=B000000000", password, 0x0A, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5010);
  EXPECT_STREQ(e.ExportMobileFromPfx(FilesFolder().c_str(), "A123456789.pfx", password, 0, 0x20), "");
  EXPECT_EQ(e.GetErrorCode(), 5017);
  CCapiCore::SetMobileFormat("", "");
  EXPECT_STREQ(e.ExportMobileFromPfx(FilesFolder().c_str(), "A123456789.pfx", password, 0, 0x80), "");
  EXPECT_EQ(e.GetErrorCode(), 5063) << "without the device's format configured";
}

}  // namespace
