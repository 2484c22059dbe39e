// The form text of a page as the web service parses and checks it, and the
// joiner's forms.
#include <gtest/gtest.h>

#include <afxcoll.h>

#include <map>

#include "ParamBuilder.h"
#include "TradeCrypto.h"
#include "TsFixture.h"
#include "TsModule.h"
#include "simweb/WebCrypto.h"

namespace {

// Account a has no fields[6], while b sets it to 2, so the two show what u6 becomes with and
// without it.
class ParamBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(tsw::CTradeCrypto::AcquireProvider(), 0);
    ASSERT_TRUE(tsw::LoadSecrets(nullptr));
    a.fields[1] = "1234567";
    a.fields[2] = "9A95-1234567";
    // The space, & and = would break the form apart if the password went out unescaped.
    a.fields[3] = "pass word&=";
    a.fields[4] = "A123456789";
    b = a;
    b.fields[1] = "7654321";
    b.fields[6] = "2";
  }
  std::map<std::string, std::string> Parse(const std::string& text) {
    std::map<std::string, std::string> m;
    EXPECT_TRUE(simweb::ParseForm(text, m)) << text;
    return m;
  }
  tstest::ModuleFolder folder;
  CAccountRec a, b;
};

TEST_F(ParamBuilderTest, AccountParametersTheServiceAccepts) {
  CPtrArray list;
  list.Add(&a);
  tsw::CParamBuilder p;
  p.SetAccountLists({"A123456789", "B2"}, {"1234567", "7654321"}, "all");
  ASSERT_TRUE(p.AddAccount(&list, true, false));
  auto m = Parse(p.GetText());
  EXPECT_EQ(p.GetText().substr(0, 3), "u0=");
  EXPECT_EQ(m["u0"], "1234567");
  EXPECT_EQ(m["u1"], "A123456789");
  EXPECT_EQ(m["u3"], "9A95-1234567");
  EXPECT_EQ(m["u5"], "A123456789,B2");
  EXPECT_EQ(m["u6"], "5");
  EXPECT_EQ(m["u7"], "0");
  EXPECT_EQ(m["u8"], "1234567,7654321");
  EXPECT_EQ(m["u9"], "all");
  EXPECT_EQ(m["t1"], simweb::CheckValue(folder.secrets, "1234567", m["t0"]));
  std::string pw;
  // The key for u4 comes from the u3 value in the same form, so the two must be sent as a pair.
  ASSERT_TRUE(simweb::DecryptFromBase64(simweb::UrlParamKey(folder.secrets, m["u3"]), m["u4"], pw));
  EXPECT_EQ(pw, "pass word&=");

  // Several accounts: u0 joined, the rest from the last; no u4 without the flag.
  list.Add(nullptr);
  // The null entry between a and b is skipped and leaves no empty place in the joined u0.
  list.Add(&b);
  tsw::CParamBuilder q;
  ASSERT_TRUE(q.AddAccounts(&list, false));
  m = Parse(q.GetText());
  EXPECT_EQ(m["u0"], "1234567,7654321");
  EXPECT_EQ(m["u6"], "2");
  EXPECT_EQ(m.count("u4"), 0u);
  // The check value covers the whole joined u0, not the last account alone.
  EXPECT_EQ(m["t1"], simweb::CheckValue(folder.secrets, "1234567,7654321", m["t0"]));
  CPtrArray empty;
  EXPECT_FALSE(q.AddAccount(&empty, true, false));
  EXPECT_FALSE(q.AddAccount(nullptr, true, false));
}

TEST_F(ParamBuilderTest, SignatureRowsAndNamedRows) {
  CSignatureRec s;
  for (int i = 0; i < 5; ++i) s.fields[i].Format("s%d", i);
  CParamRow row;
  row.Add("2330");
  row.Add("a b");
  row.Add("");
  tsw::CParamBuilder p;
  p.AddParam("", "x");
  p.AddParam("n", nullptr);
  // An empty name or a null value adds nothing, unlike the empty row value below, which still
  // sends "p2=".
  EXPECT_EQ(p.GetText(), "");
  p.AddSignature(&s);
  p.AddRow(&row);
  // Signature fields are reordered: fields 0 to 4 go to ca1, ca2, ca5, ca0 and ca3, and there is
  // no ca4.
  EXPECT_EQ(p.GetText(), "ca0=s3&ca1=s0&ca2=s1&ca3=s4&ca5=s2&p0=2330&p1=a+b&p2=");
  tsw::CParamBuilder q;
  q.AddIntParam("p0", 1);
  ASSERT_TRUE(q.AddNamedRow("p1", &row));
  // The closing %7C is the separator before the empty third field; dropping it would change the
  // field count.
  EXPECT_EQ(q.GetText(), "p0=1&p1=2330%7Ca+b%7C");
  CParamRow bad;
  bad.Add("1|2");
  EXPECT_FALSE(q.AddNamedRow("p2", &bad));
  // A refused row leaves the text built so far as it was.
  EXPECT_EQ(q.GetText(), "p0=1&p1=2330%7Ca+b%7C");
}

TEST(StringJoinerTest, PairsAndTimes) {
  tsw::CStringJoiner pairs('&', '=');
  for (const char* s : {"a", "1", "b", "2"}) pairs.Add(s);
  EXPECT_EQ(pairs.GetText(), "a=1&b=2");
  const time_t when = tstest::LocalAt(2026, 3, 5, 9, 3, 7);
  tsw::CStringJoiner j(',');
  j.AddTime(when, true, false);
  j.AddTime(when, true, true);
  j.AddTime(when, false, false);
  j.AddTime(0, false, false);
  j.AddSecondsAsTime(3725);
  j.AddDigit('x');
  // 2026 less 1911 gives year 115 in the first form. 3725 seconds are 1 hour, 2 minutes and 5
  // seconds, time 0 gives 000000, and the non-digit x becomes 0.
  EXPECT_EQ(j.GetText(), "1150305,20260305,090307,000000,010205,0");
}

}  // namespace
