// The overseas money pages: each page's flags and name from its class 5
// command, the signature only on the withdrawal pages, and each table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dispatch.h"
#include "HKMoneyPages.h"
#include "PageTestSupport.h"

namespace {

using tstest::PageRun;

// Walks a table of class 5 commands and checks, for each, the page name, the flags, the request
// and one mapped reply row. Each case creates its page anew and builds it twice, with a signature
// and without, before converting the reply. The caller's row must go out unchanged either way.
TEST(HKMoneyPagesTest, EachCommandMakesItsPageAndOnlyTheWithdrawalsSign) {
  struct Case {
    int cmd;
    const char* page;
    int sign, trade;
    const char* row;
    // Field number and expected text. An attribute the row lacks is expected as an empty text,
    // such as F1 of the first case, not as an absent field.
    std::vector<std::pair<int, std::string>> fields;
  } const cases[] = {
      {14, "eHKBankID.aspx", 0, 0, "BrokerBankID='012' InvestBankAcc='024-1'", {{0, "012"}, {1, ""}, {5, "024-1"}}},
      {26, "eHKPayMoney.aspx", 0, 0, "TDate='20270106' NetPay='-70480' Currency='HKD'", {{0, "20270106"}, {1, "-70480"}, {2, "HKD"}}},
      {15, "eHKWithdraw.aspx", 1, 0, "OID='3' Amount='1000'", {{0, "3"}, {1, "1000"}, {2, ""}}},
      {16, "eHKWithdrawCancel.aspx", 1, 0, "OID='3' Amount='1000' Code='0'", {{2, "0"}}},
      {18, "eHKQueryWithdraw.aspx", 0, 1, "AID='8800123' Status='0' StateMsg='P'", {{0, "8800123"}, {8, "0"}, {17, "P"}}},
      {17, "eHKQueryHisWithdraw.aspx", 0, 0, "AID='8800123' Status='1' StateMsg='D'", {{7, "1"}, {11, "D"}}},
  };
  CSignatureRec sig;
  sig.fields[0] = "SIG";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    tsw::ParserList parsers;
    ASSERT_TRUE(tsw::CreatePageParsers(0x10, 5, c.cmd, parsers));
    tsw::CXMLParser& page = *parsers[0];
    ASSERT_NE(dynamic_cast<tsw::CHKMoneyPage*>(&page), nullptr);
    EXPECT_EQ(page.GetPageName(), c.page);
    EXPECT_EQ(page.IsTradeRequest(), c.trade);
    PageRun signedRun;
    signedRun.Build(page, {{"1000", "HKD"}}, &sig);
    // The same signature is offered to all pages, so the count is 1 for the two withdrawal
    // commands and 0 for the rest.
    EXPECT_EQ(signedRun.form.count("ca1"), static_cast<size_t>(c.sign));
    EXPECT_EQ(signedRun.form["p0"], "1000") << "the row as given";
    EXPECT_EQ(signedRun.form["p1"], "HKD");
    PageRun run;
    run.Build(page, {{"1000", "HKD"}});
    EXPECT_EQ(run.form.count("ca1"), 0u) << "an empty signature sends none";
    ASSERT_EQ(run.Convert(page, std::string("<Result><Data><Row ") + c.row + "/></Data></Result>"), 1) << run.doc;
    ASSERT_EQ(run.Records(), 1);
    // Only the listed fields are compared.
    for (const auto& [n, v] : c.fields) EXPECT_EQ(run.F(0, n), v) << "F" << n;
  }
}

}  // namespace
