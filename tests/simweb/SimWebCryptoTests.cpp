// The service's side of the "M1" method, the time check and the form
// encoding, against what the trading client builds.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "TradeSecrets.h"
#include "simweb/WebCrypto.h"

namespace {

// RC4 written out, keyed as CryptoAPI keys a 40-bit RC4 key from an MD5
// hash: 5 bytes of the hash, then 11 zero bytes.
std::string ReferenceRc4(const std::string& password, const std::string& data) {
  unsigned char md5[16];
  unsigned int n = 0;
  EVP_Digest(password.data(), password.size(), md5, &n, EVP_md5(), nullptr);
  unsigned char key[16] = {};
  // Only five bytes are copied, but the key schedule below still runs over 16 (i % 16). Taking the
  // five alone as the key would give another stream.
  std::copy(md5, md5 + 5, key);
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % 16]) & 255;
    std::swap(s[i], s[j]);
  }
  std::string out = data;
  for (size_t k = 0, i = 0, j = 0; k < out.size(); ++k) {
    i = (i + 1) & 255;
    j = (j + s[i]) & 255;
    std::swap(s[i], s[j]);
    out[k] = static_cast<char>(out[k] ^ s[(s[i] + s[j]) & 255]);
  }
  return out;
}

std::string Reversed(std::string s) {
  std::reverse(s.begin(), s.end());
  return s;
}

}  // namespace

TEST(SimWebCrypto, M1IsFortyBitRc4OverTheTextAndItsZero) {
  const std::string text(30, 'a');
  // 30 characters give 31 bytes, as the text's closing zero is encrypted with it.
  const std::string body = simweb::EncryptWithPassword("K3y-Pass", text);
  ASSERT_EQ(body.size(), 31u);
  EXPECT_EQ(body, ReferenceRc4("K3y-Pass", text + std::string(1, '\0')));
  std::string back;
  // RC4 works byte by byte, so the extra "tail" doesn't disturb what comes before it; just the
  // first 30 characters are compared.
  ASSERT_TRUE(simweb::DecryptWithPassword("K3y-Pass", body + "tail", back));
  EXPECT_EQ(back.substr(0, 30), text);
  EXPECT_TRUE(simweb::EncryptWithPassword("", text).empty());
}

TEST(SimWebCrypto, KeyPasswordsAndTheTableLine) {
  const std::string p = "20260105-118-a line of the table";
  // The text is its own key, and the same key serves both rounds. The 32 characters and a zero
  // give 44 of Base64; those and a zero give 60, of which the 16 from position 22 are the
  // password.
  const std::string h1 = Reversed(simweb::Base64(ReferenceRc4(p, p + std::string(1, '\0'))));
  const std::string h2 = Reversed(simweb::Base64(ReferenceRc4(p, h1 + std::string(1, '\0'))));
  EXPECT_EQ(simweb::DeriveKeyPassword(p), h2.substr((h2.size() - 16) / 2, 16));
  // "ab" gives 4 characters in the first round and 8 in the second, too few to cut 16 from.
  EXPECT_EQ(simweb::DeriveKeyPassword("ab").size(), 8u) << "shorter than 16: the whole text";

  halvane::TradeSecrets s;
  ASSERT_TRUE(halvane::MakeTradeSecrets(s));
  struct Case {
    int count;
    size_t line;
  } cases[] = {{0, 0}, {118, 22}, {31, 31}, {32, 0}};
  for (const Case& c : cases) {
    char head[32];
    snprintf(head, sizeof head, "%08d-%d-", 20260105, c.count);
    EXPECT_EQ(simweb::M1KeyPassword(s, 20260105, c.count), simweb::DeriveKeyPassword(head + s.keyLines[c.line]))
        << c.count;
  }
  // The time check: 16 characters of Base64 SHA-1 over account, t0 and the check text.
  unsigned char sha[20];
  unsigned int n = 0;
  // The three parts are joined without a separator. SHA-1 gives 20 bytes, which make 28 characters
  // of Base64.
  const std::string all = "0012345202601051000" + s.checkText;
  EVP_Digest(all.data(), all.size(), sha, &n, EVP_sha1(), nullptr);
  EXPECT_EQ(simweb::CheckValue(s, "0012345", "202601051000"),
            simweb::Base64(std::string(reinterpret_cast<char*>(sha), 20)).substr(0, 16));
}

TEST(SimWebCrypto, FormEncodingAsTheClientSpeaksIt) {
  EXPECT_EQ(simweb::UrlEncode("aZ09 &~-"), "aZ09+%26%7E%2D");
  EXPECT_EQ(simweb::UrlEncode("\xA5\x78"), "%A5x") << "both bytes of a double-byte character escaped where not alnum";
  std::map<std::string, std::string> f;
  ASSERT_TRUE(simweb::ParseForm("u0=0012345&p4=2330+%A5%78&t1=ab%2Bc", f));
  EXPECT_EQ(f["p4"], "2330 \xA5x");
  EXPECT_EQ(f["t1"], "ab+c");
  // In turn: no equals sign, an empty name, a name given twice, a digit that isn't hexadecimal, an
  // escape cut short and an empty last field.
  for (const char* bad : {"u0", "=1", "u0=1&u0=2", "u0=%G1", "u0=%4", "u0=1&"}) EXPECT_FALSE(simweb::ParseForm(bad, f)) << bad;
}
