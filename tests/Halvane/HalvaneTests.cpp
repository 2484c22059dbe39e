/*
 * Exercises the engine that encrypts messages between client and receiver, and the secrets file
 * that goes with it. Body follows the sending path from text to bytes and Open the receiving path
 * back, both with a key that Key derives from a seed. The cases send texts through both, then
 * alter bytes, keys or arguments and expect a refusal. One case loads the installed library and
 * opens its output with the engine linked in here. The secrets cases write, read back and damage
 * the file and check its access mode.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Halvane.h"
#include "TradeSecrets.h"

namespace {

const unsigned char kZeroVector[halvane::kVectorBytes] = {};

struct Key {
  unsigned char b[halvane::kKeyBytes] = {};
  explicit Key(const char* seed) {
    // In and out: the capacity goes in, and DeriveKey refuses fewer than 32 bytes. The check is an
    // EXPECT because a constructor cannot use gtest's ASSERT macros.
    int n = halvane::kKeyBytes;
    EXPECT_NE(halvane::Engine().DeriveKey(seed, b, &n), 0);
  }
};

// What the client sends as an "M2" body: Encrypt, TextToList, ListToBytes.
std::string Body(IHalvaneEngine& e, const std::string& text, const Key& k) {
  std::string sealed;
  std::vector<unsigned char> list;
  unsigned char* bytes = nullptr;
  int n = 0;
  EXPECT_NE(e.Encrypt(0, text, k.b, 32, kZeroVector, 16, sealed), 0);
  EXPECT_NE(e.TextToList(sealed, list), 0);
  EXPECT_NE(e.ListToBytes(list, &bytes, &n), 0);
  std::string body(reinterpret_cast<char*>(bytes), static_cast<size_t>(n));
  // ListToBytes hands over a malloc'ed block, so it is copied into the string first and then
  // freed.
  free(bytes);
  return body;
}

// What the receiver does with it: ReplyToText, Decrypt.
bool Open(IHalvaneEngine& e, const std::string& body, const Key& k, std::string& text) {
  std::string t;
  // Decrypt runs only if ReplyToText accepted the body; otherwise the caller's text is left as it
  // was.
  return e.ReplyToText(reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size()), t) &&
         e.Decrypt(0, t, k.b, 32, kZeroVector, 16, text);
}

}  // namespace

TEST(Halvane, BodiesAndHeaderValuesRoundTrip) {
  IHalvaneEngine& e = halvane::Engine();
  Key k("5F3A9C0D11E2B7A4");
  // The empty text gives a body of nonce and tag alone, and 5000 high bytes give a text form long
  // enough to show line breaks if the encoder put any in.
  for (const std::string& text : {std::string(), std::string("u0=1234567&Enc=M2"), std::string(5000, '\xb3')}) {
    std::string body = Body(e, text, k);
    EXPECT_EQ(body.size(), text.size() + halvane::kNonceBytes + halvane::kTagBytes);
    std::string back;
    ASSERT_TRUE(Open(e, body, k, back));
    EXPECT_EQ(back, text);
    // A header value adds BytesToText: the same text Decrypt takes.
    std::string header;
    ASSERT_NE(e.BytesToText(reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size()), header), 0);
    // A line break would end the header early, so the text form has to be a single line.
    EXPECT_EQ(header.find_first_of("\r\n"), std::string::npos);
    ASSERT_NE(e.Decrypt(0, header, k.b, 32, kZeroVector, 16, back), 0);
    EXPECT_EQ(back, text);
  }
}

// Key, vector and text are the same 50 times, so 50 different prefixes in the set mean that no
// nonce was repeated.
TEST(Halvane, EachMessageHasItsOwnNonce) {
  IHalvaneEngine& e = halvane::Engine();
  Key k("seed");
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) seen.insert(Body(e, "same text", k).substr(0, halvane::kNonceBytes));
  EXPECT_EQ(seen.size(), 50u);
}

TEST(Halvane, RefusesTamperedTextsWrongKeysAndBadArguments) {
  IHalvaneEngine& e = halvane::Engine();
  Key k("seed one"), other("seed two");
  std::string body = Body(e, "u1=demo&p4=2330&Enc=M2", k);
  std::string back = "left over";
  // Changes one bit in the nonce, in the first byte behind it and in the last byte. The output
  // held "left over" before, so the empty check also shows that a failed Decrypt clears it.
  for (size_t at : {size_t{0}, size_t{halvane::kNonceBytes}, body.size() - 1}) {
    std::string t = body;
    t[at] ^= 0x01;
    EXPECT_FALSE(Open(e, t, k, back)) << at;
    EXPECT_TRUE(back.empty());
  }
  EXPECT_FALSE(Open(e, body.substr(0, body.size() - 1), k, back));
  EXPECT_FALSE(Open(e, body.substr(0, 27), k, back));
  EXPECT_FALSE(Open(e, body, other, back));
  EXPECT_FALSE(e.Decrypt(0, "not base64!", k.b, 32, kZeroVector, 16, back));
  EXPECT_FALSE(e.Decrypt(0, "QUJD=EFH", k.b, 32, kZeroVector, 16, back));  // padding inside
  std::string sealed;
  // One argument is wrong in each of these calls and the rest are valid, so each refusal has a
  // single cause.
  EXPECT_FALSE(e.Encrypt(1, "x", k.b, 32, kZeroVector, 16, sealed));   // mode
  EXPECT_FALSE(e.Encrypt(0, "x", k.b, 16, kZeroVector, 16, sealed));   // key length
  EXPECT_FALSE(e.Encrypt(0, "x", k.b, 32, kZeroVector, 12, sealed));   // vector length
  EXPECT_FALSE(e.Encrypt(0, "x", nullptr, 32, kZeroVector, 16, sealed));
}

TEST(Halvane, KeyMaterialIsThirtyTwoBytesPerSeed) {
  Key a("A1B2C3D4E5F60718"), again("A1B2C3D4E5F60718"), b("A1B2C3D4E5F60719");
  EXPECT_EQ(0, memcmp(a.b, again.b, 32));
  EXPECT_NE(0, memcmp(a.b, b.b, 32));
  unsigned char out[32];
  int n = 16;
  EXPECT_EQ(halvane::Engine().DeriveKey("seed", out, &n), 0);  // only 32 bytes
  // Back to a sufficient length, so the next two refusals come from the empty and the null seed
  // and not from the size.
  n = 32;
  EXPECT_EQ(halvane::Engine().DeriveKey("", out, &n), 0);
  EXPECT_EQ(halvane::Engine().DeriveKey(nullptr, out, &n), 0);
}

TEST(Halvane, TheInstalledLibraryHandsOutTheEngine) {
  std::string path = std::string(ZEPH_TEST_INSTALL_DIR) + "/Halvane.so";
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  using Get = IHalvaneEngine* (*)();
  void* sym = dlsym(lib, "GetTradeEncAes");
  Get get = nullptr;
  // Copies the symbol's address into a function pointer, since dlsym returns an object pointer.
  memcpy(&get, &sym, sizeof get);
  ASSERT_NE(get, nullptr);
  IHalvaneEngine* e = get();
  ASSERT_NE(e, nullptr);
  // Its texts open with this build's engine: both ends run the same code.
  Key k("shared seed");
  std::string sealed, back;
  ASSERT_NE(e->Encrypt(0, "from the library", k.b, 32, kZeroVector, 16, sealed), 0);
  ASSERT_NE(halvane::Engine().Decrypt(0, sealed, k.b, 32, kZeroVector, 16, back), 0);
  EXPECT_EQ(back, "from the library");
  // Never unloaded by its users; the test leaves it loaded too.
}

TEST(TradeSecrets, WrittenPrivateAndReadBack) {
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/secrets";
  // The folder may be there from an earlier run, so the result is not checked; the write below
  // fails if it is missing.
  mkdir(dir.c_str(), 0700);
  std::string path = dir + "/TradeKeys.txt";
  halvane::TradeSecrets made;
  ASSERT_TRUE(halvane::MakeTradeSecrets(made));
  ASSERT_TRUE(halvane::WriteTradeSecrets(path, made));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  halvane::TradeSecrets read;
  std::string why;
  ASSERT_TRUE(halvane::ReadTradeSecrets(path, read, &why)) << why;
  EXPECT_EQ(read.keyLines, made.keyLines);
  EXPECT_EQ(read.checkText, made.checkText);
  EXPECT_EQ(read.keySeed, made.keySeed);
  for (const std::string& l : made.keyLines) {
    EXPECT_GE(l.size(), 20u);
    EXPECT_LE(l.size(), 110u);
  }
  halvane::TradeSecrets second;
  ASSERT_TRUE(halvane::MakeTradeSecrets(second));
  EXPECT_NE(second.keySeed, made.keySeed);  // random, not built in

  // Readable by others: refused, and its error names no value.
  chmod(path.c_str(), 0644);
  // read still holds the values of the successful call, so the empty check proves that a refusal
  // clears them.
  EXPECT_FALSE(halvane::ReadTradeSecrets(path, read, &why));
  EXPECT_TRUE(read.keyLines.empty());
  EXPECT_EQ(why.find(made.checkText), std::string::npos);
  chmod(path.c_str(), 0600);
  // A damaged file: refused whole.
  for (const std::string& text : {std::string("ZEPHTRADEKEYS 1\ncheck short\n"), std::string("garbage\n")}) {
    std::ofstream(path, std::ios::trunc) << text;
    // Keeps the mode at 0600, so the refusal must come from the content and not from the
    // permissions.
    chmod(path.c_str(), 0600);
    EXPECT_FALSE(halvane::ReadTradeSecrets(path, read, &why)) << text;
  }
  EXPECT_FALSE(halvane::ReadTradeSecrets(dir + "/none", read, &why));
}

TEST(TradeSecrets, TheBuildWritesTheImagesFile) {
  std::string path = std::string(ZEPH_TEST_INSTALL_DIR) + "/" + halvane::kTradeSecretsFile;
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  halvane::TradeSecrets s;
  EXPECT_TRUE(halvane::ReadTradeSecrets(path, s));
}

// Seal gives the bytes of Encrypt's text form: what a receiver opens as a body.
TEST(Halvane, SealedBytesOpenAsABody) {
  IHalvaneEngine& e = halvane::Engine();
  Key k("seal-seed");
  const std::string text(100000, 'x');
  std::vector<unsigned char> sealed;
  ASSERT_TRUE(halvane::Seal(text, k.b, sealed));
  EXPECT_EQ(sealed.size(), text.size() + halvane::kNonceBytes + halvane::kTagBytes);
  std::string body(reinterpret_cast<const char*>(sealed.data()), sealed.size()), back;
  ASSERT_TRUE(Open(e, body, k, back));
  EXPECT_EQ(back, text);
  body[body.size() / 2] ^= 1;
  EXPECT_FALSE(Open(e, body, k, back));
  // sealed holds the earlier result, so the next check shows that a failed Seal empties it.
  EXPECT_FALSE(halvane::Seal(text, nullptr, sealed));
  EXPECT_TRUE(sealed.empty());
}
