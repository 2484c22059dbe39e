// The overseas bank balance pages: the request each builds, the rows read
// from the reply, the records and bank texts each form writes, and the
// follow-up a row's cookie asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dispatch.h"
#include "HKBankBalancePages.h"
#include "PageTestSupport.h"
#include "RequestItem.h"
#include "RequestResult.h"

namespace {

using tstest::PageRun;

// Exercises the overseas bank balance forms from request to result. The first form sends the
// account number with time parameters, the second sends the caller's single row instead. One reply
// then goes through each form, which shows how the same rows end up as full records, shorter
// records, an empty success or a time-out. The last test covers replies that cannot be read in
// full: a row with a cookie, a server error and text that is not XML. Results are read straight
// from the request result, not from a document.
const char* const kReply =
    "<Result ServerTime='20270104 101500'><Data>"
    "<Row AID='8800123' Currency='HKD' Balance='800000' BuyingPower='750000' TDate='20270104' Type='1' Market='HK' "
    "BankAccount='H-1' BankID='024' BrokerID='H9A95' WithdrawAmount='700000' T-2='1' T-1='2' T1='11' T2='12' T3='13' "
    "T4='14' T5='15' T6='16' T7='17' T8='18' T9='19' T10='20' T11='21' SellAmount='5' BuyAmount='6' "
    "ConfirmDate='20270104' ConfirmTime='101500'/>"
    "<Row ErrCode='9' ErrMsg='no bank'/>"
    "</Data><Account><Row BrokerBankID='024' BrokerBankName='HB' BrokerBankAcc='B-1' InvestBankID='025' "
    "InvestBankName='IB' InvestBankAcc='I-1' BankUrl='https://bank.sim/'/></Account></Result>";

// Holds the result together with the blocks it is given. blocks is declared first and so destroyed
// last, which keeps it alive for as long as result exists.
struct Reply {
  CResultBlocks blocks;
  tsw::CRequestResult result;
  int ok = 0;
  Reply() { result.SetResultBlocks(&blocks); }
  int Take(tsw::CXMLParser& page, const std::string& text) {
    tsw::CRequestItem item;
    item.reply = text;
    return ok = page.ProcessResponse(&item, &result);
  }
};

TEST(HKBankBalancePagesTest, EachFormBuildsItsOwnRequest) {
  // The cast to the first form's class succeeds for all four commands, so the other forms must be
  // that class or derive from it.
  for (int cmd : {19, 20, 21, 22}) {
    tsw::ParserList parsers;
    ASSERT_TRUE(tsw::CreatePageParsers(0x10, 5, cmd, parsers)) << cmd;
    EXPECT_NE(dynamic_cast<tsw::CXMLParser_HKBankBalance*>(parsers[0].get()), nullptr) << cmd;
  }
  tsw::CXMLParser_HKBankBalance first;
  tsw::CRequestResult r;
  CAccountRec acc;
  acc.fields[1] = "8800123";
  // Filled in so that a second account value slipping into the request would be noticed below.
  acc.fields[4] = "A123456789";
  CPtrArray accounts;
  accounts.Add(&acc);
  ASSERT_TRUE(first.BuildRequest(1, "https://s/", &accounts, nullptr, nullptr, r));
  EXPECT_EQ(first.GetUrl(), "https://s/eHKBankBalance.aspx");
  const std::string text = first.GetRequestText();
  // rfind with position 0 matches at the very start or not at all, so this is a starts-with test.
  EXPECT_EQ(text.rfind("u0=8800123&t0=", 0), 0u) << text;
  EXPECT_NE(text.find("&t1="), std::string::npos);
  EXPECT_EQ(text.find("u1="), std::string::npos) << "nothing else of the account";
  tsw::CXMLParser_HKBankBalance none;
  CPtrArray empty;
  ASSERT_TRUE(none.BuildRequest(1, "https://s/", &empty, nullptr, nullptr, r));
  EXPECT_EQ(none.GetRequestText(), "") << "no account: an empty request";

  CParamRow one, other;
  one.Add("8800123");
  // The ampersand must be escaped as %26, or it would end p1 early and start another parameter.
  one.Add("U&SD");
  other.Add("x");
  CPtrArray rows;
  rows.Add(&one);
  tsw::CXMLParser_HKBankBalance2 second;
  ASSERT_TRUE(second.BuildRequest(1, "https://s/", &accounts, nullptr, &rows, r));
  EXPECT_EQ(second.GetUrl(), "https://s/eHKBankBalance2.aspx");
  EXPECT_EQ(second.GetRequestText(), "p0=8800123&p1=U%26SD") << "no account, no time check; a value adds no parameter";
  // The second form takes exactly one row; adding another leaves its request text empty even
  // though an account is passed.
  rows.Add(&other);
  tsw::CXMLParser_HKBankBalance2 two;
  ASSERT_TRUE(two.BuildRequest(1, "https://s/", &accounts, nullptr, &rows, r));
  EXPECT_EQ(two.GetRequestText(), "") << "two rows: unchanged";
}

// The numbers T1 to T11 run from 11 to 21, so a value tells which attribute it came from and a
// swapped field shows up at once.
TEST(HKBankBalancePagesTest, RowsBecomeRecordsWithTheBankTexts) {
  tsw::CXMLParser_HKBankBalance page;
  Reply run;
  ASSERT_EQ(run.Take(page, kReply), 1);
  ASSERT_EQ(page.Rows().size(), 2u);
  EXPECT_EQ((*page.Rows()[1])[0], "1") << "a row's error is kept as data";
  EXPECT_EQ((*page.Rows()[1])[2], "no bank");
  const auto& records = run.result.GetRecords();
  ASSERT_EQ(records.size(), 2u);
  const std::vector<std::string>& f = records[0].fields;
  ASSERT_EQ(f.size(), 27u);
  // The fields do not follow the attribute order: F3 takes T2 and F4 takes T1, F11 to F18 run from
  // T3 to T10, and T-1 and T-2 come after the sell and buy amounts in F21 and F22.
  const std::vector<std::pair<int, std::string>> want = {
      {0, "8800123"}, {1, "HK"},   {2, "HKD"},      {3, "12"}, {4, "11"},     {5, "800000"}, {6, "750000"},
      {7, "20270104"}, {8, "101500"}, {9, "1"},     {10, "20270104"}, {11, "13"}, {18, "20"}, {19, "5"},
      {20, "6"},      {21, "2"},   {22, "1"},       {23, "H-1"}, {24, "024"}, {25, "H9A95"}, {26, "700000"}};
  for (const auto& [n, v] : want) EXPECT_EQ(f[static_cast<size_t>(n)], v) << "F" << n;
  EXPECT_EQ(run.result.GetServerTime(), "20270104 101500");
  // The bank texts come from the Account element, not from the Data rows, and travel in the
  // result's field names.
  EXPECT_EQ(run.result.GetFieldNames(),
            (std::vector<std::string>{"024", "HB", "B-1", "025", "IB", "I-1", "https://bank.sim/"}));

  tsw::CXMLParser_HKBankBalance2 second;
  Reply run2;
  ASSERT_EQ(run2.Take(second, kReply), 1);
  const std::vector<std::string>& g = run2.result.GetRecords().at(0).fields;
  // Three fewer than the first form: the record ends with the bank account in F23, so bank, broker
  // and withdrawal amount are gone. Market and type keep their places but stay empty, which leaves
  // later numbers unshifted.
  ASSERT_EQ(g.size(), 24u);
  EXPECT_EQ(g[1], "") << "no market";
  EXPECT_EQ(g[9], "") << "no type";
  EXPECT_EQ(g[10], "20270104");
  EXPECT_EQ(g[23], "H-1");

  tsw::CXMLParser_HKBankBalance2B empty;
  Reply run3;
  ASSERT_EQ(run3.Take(empty, kReply), 1);
  EXPECT_TRUE(run3.result.GetRecords().empty());
  EXPECT_EQ(run3.result.GetResultCode(), 1) << "an empty success";

  tsw::CXMLParser_HKBankBalance2C late;
  Reply run4;
  run4.Take(late, kReply);
  EXPECT_EQ(run4.result.GetErrorCode(), 8200) << "a time-out even for a good reply";
  EXPECT_EQ(run4.result.GetErrorMessage(), "Time Out");
}

// Reading stops at the missing Balance. What was read before it is kept, and the cookie becomes
// the last of the request fields, with code 100 set although the call itself returns 1.
TEST(HKBankBalancePagesTest, ARowThatDoesNotReadAsksItsFollowUpAndErrorsAndBadTextsFail) {
  tsw::CXMLParser_HKBankBalance page;
  Reply run;
  ASSERT_EQ(run.Take(page, "<Result><Data><Row AID='8800123' Currency='HKD' Cookie='abc'/></Data></Result>"), 1);
  ASSERT_EQ(run.result.GetRecords().size(), 1u);
  const std::vector<std::string>& f = run.result.GetRecords()[0].fields;
  EXPECT_EQ(f[0], "8800123");
  EXPECT_EQ(f[2], "HKD");
  EXPECT_EQ(f[5], "") << "nothing after the missing balance";
  EXPECT_EQ(run.result.GetErrorCode(), 100);
  EXPECT_EQ(run.result.GetRequestFields(), (std::vector<std::string>{"5", "20", "0", "abc"}));

  tsw::CXMLParser_HKBankBalance refused;
  Reply r2;
  EXPECT_EQ(r2.Take(refused, "<Result><Error Code='2007' Msg='no session'/></Result>"), 0);
  // The server's own code is kept as text, while a reply that is not XML gets 8200, the number the
  // time-out form also uses.
  EXPECT_EQ(r2.result.GetErrorCodeText(), "2007");
  EXPECT_TRUE(r2.result.GetRecords().empty());
  tsw::CXMLParser_HKBankBalance bad;
  Reply r3;
  EXPECT_EQ(r3.Take(bad, "not xml <"), 0);
  EXPECT_EQ(r3.result.GetErrorCode(), 8200);
}

}  // namespace
