// "M1", the check value and the URL parameter, checked against the web
// service's own reading of them.
#include <gtest/gtest.h>

#include <ctime>

#include "TradeCrypto.h"
#include "TsFixture.h"
#include "TsModule.h"
#include "XmlHelpers.h"
#include "simweb/WebCrypto.h"

namespace {

// TestClock is a plain function without state of its own, so the time it answers has to live at
// namespace scope, where a test can set it.
time_t g_now = 0;
time_t TestClock() { return g_now; }

class TradeCryptoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without the
    // provider or the secrets.
    ASSERT_EQ(tsw::CTradeCrypto::AcquireProvider(), 0);
    // The folder member is built before SetUp runs, so the secrets file is already written and the
    // module folder set by the time this loads.
    ASSERT_TRUE(tsw::LoadSecrets(nullptr));
  }
  void TearDown() override {
    // The clock and the offset outlive the fixture; left as they were, they would shift the time
    // seen by the next test.
    tsw::SetClockForTest(nullptr);
    tsw::SetServerTimeOffset(0);
  }
  tstest::ModuleFolder folder;
};

TEST_F(TradeCryptoTest, M1BodyIsOneLongerAndTheServiceReadsIt) {
  const std::string text(30, 'x');
  std::string key, body, back;
  ASSERT_EQ(tsw::CTradeCrypto::BuildM1KeyPassword(20261214, 7, key), 0);
  EXPECT_EQ(key, simweb::M1KeyPassword(folder.secrets, 20261214, 7));
  ASSERT_EQ(tsw::CTradeCrypto::EncryptWithPassword(key, text, body), 0);
  // 30 characters give 31 bytes, which is no multiple of 8 or 16, so the body is not padded out to
  // whole blocks.
  EXPECT_EQ(body.size(), 31u);
  ASSERT_TRUE(simweb::DecryptWithPassword(key, body, back));
  EXPECT_EQ(back, text);
  // An empty password has to be refused with a nonzero code.
  EXPECT_NE(tsw::CTradeCrypto::EncryptWithPassword("", text, body), 0);
}

TEST_F(TradeCryptoTest, KeyReferenceOfTheServerClock) {
  // The local clock reads 11:00:29; less the offset of 30 it is 10:59:59. If the offset were
  // ignored, the time stamp checked below would end in 1100 instead of 1059.
  g_now = tstest::LocalAt(2026, 12, 14, 10, 59, 59) + 30;  // the local clock 30 s ahead of the server
  tsw::SetClockForTest(&TestClock);
  tsw::SetServerTimeOffset(30);
  int d = 0, n = 0;
  tsw::CTradeCrypto::M1KeyReference(d, n);
  EXPECT_EQ(d, 20261214);
  EXPECT_EQ(n, 118);
  std::string key, expected;
  ASSERT_EQ(tsw::CTradeCrypto::BuildM1KeyPassword(d, n, key), 0);
  // The expected password is rebuilt by hand from the date, the number and one line of the
  // secrets, joined by hyphens, so both the layout of the text and the choice of line for 118 are
  // pinned.
  ASSERT_EQ(tsw::CTradeCrypto::DeriveKeyPassword("20261214-118-" + folder.secrets.keyLines[22], expected), 0);
  EXPECT_EQ(key, expected);
  EXPECT_EQ(tsw::FormatTimeStamp(), "202612141059");
}

TEST_F(TradeCryptoTest, DeriveKeyPasswordOfAShortTextIsWhole) {
  std::string k;
  ASSERT_EQ(tsw::CTradeCrypto::DeriveKeyPassword("a", k), 0);
  EXPECT_EQ(k, simweb::DeriveKeyPassword("a"));
  // One character of input gives 8 characters, while the 24 of the longer text give 16, so the
  // length follows the input up to some point.
  EXPECT_EQ(k.size(), 8u);
  ASSERT_EQ(tsw::CTradeCrypto::DeriveKeyPassword("a longer text of the key", k), 0);
  EXPECT_EQ(k.size(), 16u);
}

TEST_F(TradeCryptoTest, CheckValueAndUrlParamAsTheServiceChecksThem) {
  EXPECT_EQ(tsw::MakeCheckValue("9A95-1234567", "202612141059"),
            simweb::CheckValue(folder.secrets, "9A95-1234567", "202612141059"));
  const std::string sealed = tsw::EncryptUrlParam("secret pw", "9A95-1234567", true);
  std::string back;
  ASSERT_TRUE(simweb::DecryptFromBase64(simweb::UrlParamKey(folder.secrets, "9A95-1234567"), sealed, back));
  EXPECT_EQ(back, "secret pw");
  // With the last argument false the result is an empty string, not the plain text.
  EXPECT_EQ(tsw::EncryptUrlParam("secret pw", "9A95-1234567", false), "");
}

TEST(TsTextTest, EncodingsAndForms) {
  // Bytes are encoded one at a time: 0xA7 becomes %A7, but the 0x41 after it is the letter A and
  // stays plain. The hyphen and the tilde are escaped too.
  EXPECT_EQ(tsw::UrlEncode("a b&~-\xA7\x41"), "a+b%26%7E%2D%A7A");
  EXPECT_EQ(tsw::UrlDecode("a+%41%4a"), "a A");
  // An encoded zero byte ends the text, so the y after it is lost.
  EXPECT_EQ(tsw::UrlDecode("x%4A%00y"), "xJ");
  std::string s = "a&<b>";
  tsw::XmlEscape(s);
  EXPECT_EQ(s, "a&amp;&lt;b&gt;");
  std::string d, t;
  // Milliseconds run onto the seconds are cut off here, whereas SplitDateTimeMs below adds .000
  // when there are none.
  EXPECT_TRUE(tsw::SplitDateTime("20261214 105959123", d, t));
  EXPECT_EQ(d + "|" + t, "20261214|105959");
  EXPECT_FALSE(tsw::SplitDateTime("2026-12-14 1059", d, t));
  EXPECT_TRUE(tsw::SplitDateTimeMs("20261214 105959", d, t));
  EXPECT_EQ(t, "105959.000");
  EXPECT_EQ(tsw::CompareDateTime(20261214, 105958, 20261214, 105959), -1);
  tsw::CXmlConfigDoc doc;
  ASSERT_TRUE(doc.LoadXml("<R><N>-3</N><E/><T>a<b>c</b></T></R>"));
  int v = 5;
  // A negative number is refused and leaves v at 5, but an empty element counts as success and
  // sets it to 0.
  EXPECT_FALSE(doc.GetNodeInt("/R/N", v));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(doc.GetNodeInt("/R/E", v));
  EXPECT_EQ(v, 0);
  // The text is joined from the direct text children of T, a and c; that of the nested element is
  // left out.
  EXPECT_TRUE(doc.GetNodeText("/R/T", t));
  EXPECT_EQ(t, "ac");
  std::vector<unsigned char> b;
  EXPECT_TRUE(tsw::Base64Decode(tsw::Base64Encode(reinterpret_cast<const unsigned char*>("hello"), 5), b, 8));
  EXPECT_EQ(std::string(b.begin(), b.end()), "hello");
}

}  // namespace
