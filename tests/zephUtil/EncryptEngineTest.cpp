/*
 * Exercises message encryption, seed derivation and hashing, then the settings behind them and URL
 * encoding. A seed is first derived from a text or a pair of numbers and then passed to both
 * directions of encryption; a wrong seed or changed data must give -2 rather than a garbled text.
 * The engine has to be started with Init before use, while the settings file is static state
 * shared by all engines.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "EncryptEngine.h"
#include "TempDir.h"
#include "UrlEncoder.h"
#include "zwin/Path.h"

namespace {

class EncryptEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(engine.Init(), 0); }
  CEncryptEngine engine;
};

TEST_F(EncryptEngineTest, MessageRoundTripsWithTheSameSeedOnly) {
  CString seed, other;
  // Adjacent literals join into one seed text. The two texts differ only in the last digit of the
  // time, which must be enough for another seed.
  ASSERT_EQ(engine.GenSeed("20240131-105959" "049593C8-3182-411F-911E-39C0E1D82598", seed), 0);
  ASSERT_EQ(engine.GenSeed("20240131-105958" "049593C8-3182-411F-911E-39C0E1D82598", other), 0);
  EXPECT_EQ(seed.GetLength(), 64);
  EXPECT_NE(seed, other);
  for (const char* plain : {"", "ID=A123456789&T=20240131", "台積電 許功蓋 \\|;#?", "x"}) {
    SCOPED_TRACE(plain);
    CString cipher, back, wrong;
    ASSERT_EQ(engine.EncryptMessage(plain, seed, cipher), 0);
    // None of these quoting, markup, separator or blank characters may occur in a cipher text.
    EXPECT_EQ(cipher.FindOneOf("'&<;#?| "), -1) << cipher.GetString();
    ASSERT_EQ(engine.DecryptMessage(cipher, seed, back), 0);
    EXPECT_STREQ(back, plain);
    EXPECT_EQ(engine.DecryptMessage(cipher, other, wrong), -2);
  }
  // A fresh nonce per message: the same text never looks the same twice.
  CString a, b;
  engine.EncryptMessage("same", seed, a);
  engine.EncryptMessage("same", seed, b);
  EXPECT_NE(a, b);
}

TEST_F(EncryptEngineTest, NumberSeedEqualsTheSeedOfItsKeyValueText) {
  // The peer receives "X-Dovek-EncKey: 20240131-118" and derives the same seed.
  CString byNumbers, byText;
  ASSERT_EQ(engine.GenSeed(20240131, 118, byNumbers), 0);
  ASSERT_EQ(engine.GenSeed("20240131-118", byText), 0);
  EXPECT_EQ(byNumbers, byText);
}

TEST_F(EncryptEngineTest, DataRoundTripsAndTamperingIsRefused) {
  CString seed;
  ASSERT_EQ(engine.GenSeed(20240131, 0, seed), 0);
  BYTE* data = nullptr;
  int len = 0;
  ASSERT_EQ(engine.EncryptData("acct=9801234&qty=1", seed, &data, &len), 0);
  ASSERT_NE(data, nullptr);
  // The text has 18 bytes and encryption adds 28, so the buffer holds 46.
  EXPECT_EQ(len, 12 + 18 + 16);
  CString plain;
  EXPECT_EQ(engine.DecryptData(data, len, seed, plain), 0);
  EXPECT_STREQ(plain, "acct=9801234&qty=1");
  // One flipped bit is enough for the whole buffer to be refused. The shortened length of 10 below
  // fails too, being less than the 28 bytes added to an empty text.
  data[14] ^= 1;
  EXPECT_EQ(engine.DecryptData(data, len, seed, plain), -2);
  EXPECT_EQ(engine.DecryptData(data, 10, seed, plain), -2);
  CEncryptEngine::FreeData(data);
}

TEST_F(EncryptEngineTest, BadInputAndAnEngineNotStartedFail) {
  CString out;
  for (const char* bad : {"", "abc", "!!!!", "QUJD"})  // not a cipher text of 28+ bytes
    EXPECT_EQ(engine.DecryptMessage(bad, "k", out), -2) << bad;
  // An empty seed and a null text are errors, whereas an empty text is a valid message, as the
  // round-trip test shows.
  EXPECT_LT(engine.EncryptMessage("x", "", out), 0);
  EXPECT_LT(engine.EncryptMessage(nullptr, "k", out), 0);
  // Init is left out on purpose: every call on such an engine must return a negative code.
  CEncryptEngine cold;
  EXPECT_LT(cold.GenSeed("x", out), 0);
  EXPECT_LT(cold.EncryptMessage("x", "k", out), 0);
  EXPECT_LT(cold.HashMessage("x", out), 0);
}

TEST_F(EncryptEngineTest, HashIsSha256Hex) {
  CString hash;
  ASSERT_EQ(engine.HashMessage("abc", hash), 0);
  // This is the well-known SHA-256 test value for "abc", so HashMessage adds no salt of its own.
  EXPECT_STREQ(hash, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(EncryptEngineSettingsTest, SeedAndSaltComeFromTheInstallImage) {
  CEncryptEngine::SetSettingsFile(zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/WebParam.ini").c_str());
  const CString seed = CEncryptEngine::GetKeySeed(), salt = CEncryptEngine::GetHashSalt();
  EXPECT_EQ(seed.GetLength(), 36);
  EXPECT_EQ(salt.GetLength(), 36);
  EXPECT_NE(seed, salt);
  zephtest::TempDir dir;
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // it is read.
  std::ofstream(dir.file("Empty.ini")) << "[WebParam]\n";
  CEncryptEngine::SetSettingsFile(zwin::ToWinPath(dir.file("Empty.ini")).c_str());
  EXPECT_STREQ(CEncryptEngine::GetKeySeed(), "");
  // Resets the shared path, which would otherwise point into a directory that is removed when the
  // test ends.
  CEncryptEngine::SetSettingsFile(nullptr);
}

TEST(UrlEncoderTest, EncodesEveryReservedByteAndDecodesBack) {
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"aZ09-_.~", "aZ09-_.~"},
      {"a b+c/d=e&f", "a%20b%2Bc%2Fd%3De%26f"},
      {"許", "%B3%5C"},  // a Big5 trail byte '\' is encoded like any byte
  };
  for (const Case& c : cases) {
    // Encode and Decode return arrays that the caller frees with delete[].
    char* enc = CUrlEncoder::Encode(c.plain);
    EXPECT_STREQ(enc, c.encoded);
    char* dec = CUrlEncoder::Decode(enc);
    EXPECT_STREQ(dec, c.plain);
    delete[] enc;
    delete[] dec;
  }
  // A plus becomes a blank, hex digits work in either case, and an incomplete or invalid escape is
  // copied unchanged. A decoded zero byte ends the C string, so "a%00b" reads as "a".
  struct DecodeCase {
    const char* in;
    const char* out;
  } decodes[] = {{"a+b", "a b"}, {"%4a%4A", "JJ"}, {"100%", "100%"}, {"%zz%4", "%zz%4"}, {"a%00b", "a"}};
  for (const DecodeCase& d : decodes) {
    char* dec = CUrlEncoder::Decode(d.in);
    EXPECT_STREQ(dec, d.out) << d.in;
    delete[] dec;
  }
  EXPECT_EQ(CUrlEncoder::Encode(nullptr), nullptr);
  EXPECT_EQ(CUrlEncoder::Decode(nullptr), nullptr);
}

}  // namespace
