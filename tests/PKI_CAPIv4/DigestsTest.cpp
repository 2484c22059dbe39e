// Digests with the standards' vectors, DES with FIPS 81's CBC example and
// the padding lengths, and the older stored-password form read and sealed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "EngineFixture.h"
#include "pki/Digests.h"

namespace {

using namespace certkeep;
using namespace certkeep_test;

// Digests and ciphers can both be passed because they are byte buffers themselves. The hex comes
// out in capitals, so expected values must be written that way.
std::string Hex(const CByteBuffer& b) {
  CByteBuffer h;
  h.ToHex(b.Data(), b.Length());
  return h.Text();
}

TEST(CertkeepDigests, StandardVectors) {
  const std::string a56 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  const std::string d80 = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
  const std::string a112 =
      "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";
  CMd5Digest md5;
  CSha1Digest sha1;
  CSha256Digest sha256;
  CSha512Digest sha512;
  md5.Compute("", 0);
  EXPECT_EQ(Hex(md5), "D41D8CD98F00B204E9800998ECF8427E");
  // The same object is used again, so this value is right only if Compute starts afresh and
  // replaces the earlier result. At 80 bytes the input also spans more than one 64-byte block.
  md5.Compute(d80.data(), int(d80.size()));
  EXPECT_EQ(Hex(md5), "57EDF4A22BE3C955AC49DA2E2107B67A");
  // 56 bytes is the first length whose padding spills over: 56, one marker byte and the 8-byte
  // length make 65, so a second block is needed.
  sha1.Compute(a56.data(), int(a56.size()));
  EXPECT_EQ(Hex(sha1), "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
  sha256.Compute(a56.data(), int(a56.size()));
  EXPECT_EQ(Hex(sha256), "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1");
  sha256.Compute("", 0);
  EXPECT_EQ(sha256.Length(), 32);
  // The same edge for SHA-512's 128-byte blocks: 112 + 1 + 16 = 129.
  sha512.Compute(a112.data(), int(a112.size()));
  EXPECT_EQ(Hex(sha512),
            "8E959B75DAE313DA8CF4F72814FC143F8F7779C6EB9F7FA17299AEADB6889018501D289E4900F7E4331B99DEC4B5433AC7D329EEB6"
            "DD26545E96E55B874BE909");
}

TEST(CertkeepDes, CbcWithItsPaddingRules) {
  // FIPS 81's CBC example: its three blocks, then a block of padding.
  const unsigned char key[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  const unsigned char iv[] = {0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};
  CDesCipher des;
  des.SetKey(key, 8);
  des.SetIv(iv);
  ASSERT_TRUE(des.Encrypt("Now is the time for all ", 24));
  ASSERT_EQ(des.Length(), 32);
  // 48 hex digits are the first 24 bytes, the three text blocks. The padding block is left out of
  // the comparison.
  EXPECT_EQ(Hex(des).substr(0, 48), "E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6");
  // The lengths on either side of a block boundary: 7 pads to 8, 8 gains a whole block and becomes
  // 16, and 9 pads to 16.
  for (int n : {7, 8, 9}) {
    const std::string plain(size_t(n), 'x');
    ASSERT_TRUE(des.Encrypt(plain.data(), n));
    EXPECT_EQ(des.Length(), n < 8 ? 8 : 16) << n;
    // A copy is needed because Decrypt writes its result into the same object. The IV is not set
    // again, so the round trip also shows that both calls start from the same one.
    const std::string cipher = des.Bytes();
    ASSERT_TRUE(des.Decrypt(cipher.data(), int(cipher.size())));
    EXPECT_EQ(des.Bytes(), plain) << n;
  }
  // Triple DES: two keys equal three with K3 = K1, both the standard's
  // cipher (the vectors as OpenSSL's des-ede3-cbc gives them, zero IV).
  const unsigned char k3[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8};
  CDesCipher two, three;
  two.SetAlgorithm(CALG_3DES_112);
  two.SetKey(k3, 16);
  three.SetAlgorithm(CALG_3DES);
  three.SetKey(k3, 24);
  ASSERT_TRUE(two.Encrypt("message!", 8));
  ASSERT_TRUE(three.Encrypt("message!", 8));
  EXPECT_EQ(Hex(three), "D9133F4C321D22B136A298BB044FB323");
  EXPECT_TRUE(two.Equals(three));
  const unsigned char k24[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  three.SetKey(k24, 24);
  ASSERT_TRUE(three.Encrypt("message!", 8));
  EXPECT_EQ(Hex(three), "DE83CDDB1AF11784D536948469B31F37") << "three keys of their own";
  // One key three times is single DES: FIPS 81's example again.
  unsigned char one[24];
  for (int i = 0; i < 3; i++) std::memcpy(one + 8 * i, key, 8);
  CDesCipher tripled;
  tripled.SetAlgorithm(CALG_3DES);
  tripled.SetKey(one, 24);
  tripled.SetIv(iv);
  ASSERT_TRUE(tripled.Encrypt("Now is the time for all ", 24));
  EXPECT_EQ(Hex(tripled).substr(0, 48), "E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6");
  const unsigned char same[24] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8};
  CDesCipher single;
  // three still has the CALG_3DES setting, which needs 24 key bytes. The 16 given here make
  // Encrypt return false.
  three.SetKey(same, 16);
  EXPECT_FALSE(three.Encrypt("message!", 8)) << "a key too short for three keys";
  // A last plain byte of 0 or above 8 keeps the whole last block.
  single.SetKey(same, 8);
  for (unsigned char last : {0, 9}) {
    std::string block = "1234567";
    block += char(last);
    CDesCipher raw;
    raw.SetKey(same, 8);
    raw.Encrypt(block.data(), 8);  // its first block is the block itself enciphered
    // Encrypting 8 bytes gives 16. Keeping only the first block drops the real padding, so the
    // chosen last byte sits where Decrypt looks for a padding count. Neither 0 nor 9 can be such a
    // count, so nothing is removed.
    const std::string first = raw.Bytes().substr(0, 8);
    ASSERT_TRUE(single.Decrypt(first.data(), 8));
    EXPECT_EQ(single.Bytes(), block) << int(last);
  }
}

// The free key helpers: random bytes, and DES's odd parity in each byte's lowest bit.
TEST(CertkeepDes, RandomBytesAndKeyParity) {
  unsigned char a[16] = {}, b[16] = {};
  EXPECT_FALSE(FillRandomBytes(0, a));
  EXPECT_FALSE(FillRandomBytes(-1, a));
  EXPECT_FALSE(FillRandomBytes(16, nullptr));
  ASSERT_TRUE(FillRandomBytes(16, a));
  ASSERT_TRUE(FillRandomBytes(16, b));
  EXPECT_NE(std::memcmp(a, b, 16), 0) << "two draws of 128 bits";

  // The lowest bit is changed only when the count of ones is even: 0x03 has two and becomes 0x02,
  // 0x06 has two and becomes 0x07, while 0x10 already has one and stays.
  const struct {
    unsigned char in, out;
  } known[] = {{0x00, 0x01}, {0x01, 0x01}, {0xFE, 0xFE}, {0xFF, 0xFE},
               {0x10, 0x10}, {0x11, 0x10}, {0x03, 0x02}, {0x06, 0x07}};
  for (const auto& k : known) {
    unsigned char v = k.in;
    EXPECT_EQ(SetDesKeyParity(&v, 1), 1);
    EXPECT_EQ(v, k.out) << int(k.in);
  }
  unsigned char all[256];
  for (int i = 0; i < 256; i++) all[i] = static_cast<unsigned char>(i);
  ASSERT_EQ(SetDesKeyParity(all, 256), 256);
  for (int i = 0; i < 256; i++) {
    // The upper seven bits carry the key and must survive unchanged. Only the parity bit may
    // differ.
    EXPECT_EQ(all[i] & 0xFE, i & 0xFE) << i;
    EXPECT_EQ(__builtin_popcount(all[i]) % 2, 1) << i;
  }
}

class CertkeepLegacyPassword : public EngineFixture {};

TEST_F(CertkeepLegacyPassword, TheOlderFormOpensAndIsSealedOnRead) {
  CCapiCore e;
  // The prompt is static and so shared by all the engines in this test. This one answers with an
  // error code at once and shows nothing.
  certkeep::CCapiCore::SetPfxPrompt([](certkeep::PfxPromptRequest&) { return 5070; });
  ASSERT_EQ(e.RegisterPfx(FilesFolder().c_str(), "A123456789.pfx", password, 3, 0, 0x80), 0);
  // The entry as an earlier build wrote it.
  CSha1Digest digest;
  // The older key comes from the user id, not from the password: 20 bytes of SHA-1, then digest
  // bytes 16 to 19 again as key bytes 20 to 23, to fill the 24 that triple DES needs.
  digest.Compute("A123456789", 10);
  unsigned char key[24];
  std::memcpy(key, digest.Data(), 20);
  std::memcpy(key + 20, digest.Data() + 16, 4);
  CDesCipher des;
  des.SetAlgorithm(CALG_3DES);
  des.SetKey(key, 24);
  ASSERT_TRUE(des.Encrypt(password, int(std::strlen(password))));
  CString path;
  std::string sealed;
  int mode = 0;
  // Read first for the path, which WriteUserEntry needs to replace the password of the same entry.
  ASSERT_EQ(e.ReadUserEntry("A123456789", path, sealed, mode), 0);
  ASSERT_EQ(e.WriteUserEntry(path, des.Bytes(), "A123456789", 3), 0);

  // A new engine has no state from e, so it must take the password from the stored entry. Its
  // successful signature shows that the older form was opened.
  CCapiCore f;
  EXPECT_STRNE(f.SignPkcs7("A123456789", "text", 0, 0x80), "") << f.GetErrorCode();
  std::string now;
  ASSERT_EQ(e.ReadUserEntry("A123456789", path, now, mode), 0);
  EXPECT_NE(now, des.Bytes()) << "stored sealed once read";
  DATA_BLOB in{DWORD(now.size()), reinterpret_cast<BYTE*>(now.data())}, out{};
  // The rewritten entry opens with the system's data protection and yields the original password,
  // so the conversion lost nothing.
  ASSERT_TRUE(CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out.pbData), out.cbData), password);
  LocalFree(out.pbData);
  // Bytes that are neither form fail as a wrong password.
  ASSERT_EQ(e.WriteUserEntry(path, std::string(16, 'Z'), "A123456789", 3), 0);
  // Again a new engine, so that no password opened earlier can hide the unreadable entry. The call
  // returns an empty text and leaves the reason in the error code.
  CCapiCore g;
  EXPECT_STREQ(g.SignPkcs7("A123456789", "text", 0, 0x80), "");
  EXPECT_EQ(g.GetErrorCode(), 5208);
  // The static prompt outlives the engines, so it is cleared for the tests that follow.
  certkeep::CCapiCore::SetPfxPrompt(nullptr);
}

}  // namespace
