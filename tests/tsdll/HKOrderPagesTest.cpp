// The overseas order pages: the side letter each sends, the records each
// maps from its reply rows, and the class 5 commands that make them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dispatch.h"
#include "HKOrderPages.h"
#include "PageTestSupport.h"

namespace {

using tstest::PageRun;

// Checks the overseas order pages in both directions, making each one from its class 5 command as
// a caller would. On the way out, the side code in the caller's row must become a letter while the
// other values pass unchanged. On the way back, each page maps reply rows through its own table,
// and the multi-row pages also mark refused rows. Commands without a page, and a market mask
// lacking the overseas bit, must yield no parser.
TEST(HKOrderPagesTest, EachPageSendsItsSideFieldAsALetter) {
  struct Case {
    int cmd;
    const char* page;
    // Position of the side within the caller's row; it differs between pages, so a wrong index
    // would convert one of the x fillers.
    int sideField;
    bool multi;
  } const cases[] = {{1, "eHKOrder.aspx", 3, false},          {2, "eHKModifyOrder.aspx", 6, false},
                     {23, "eHKCancelPreDelete.aspx", 6, false}, {10, "eHKMultiOrder.aspx", 4, true},
                     {11, "eHKMultiCancelOrder.aspx", 6, true}};
  for (const Case& c : cases) {
    // Code 4 becomes MS and 1 becomes B, while 7 has no letter and goes out empty rather than as
    // the raw code.
    for (const auto& [code, letter] : {std::pair<const char*, const char*>{"4", "MS"}, {"1", "B"}, {"7", ""}}) {
      SCOPED_TRACE(std::string(c.page) + " " + code);
      tsw::ParserList parsers;
      ASSERT_TRUE(tsw::CreatePageParsers(0x10, 5, c.cmd, parsers));
      ASSERT_EQ(parsers.size(), 1u);
      tsw::CXMLParser& page = *parsers[0];
      EXPECT_NE(dynamic_cast<tsw::CHKOrderPage*>(&page), nullptr) << "built";
      EXPECT_EQ(page.GetPageName(), c.page);
      EXPECT_EQ(page.NeedsSignature(), 1);
      EXPECT_EQ(page.IsTradeRequest(), 1);
      EXPECT_EQ(page.UseAccountParams(0), 1);
      EXPECT_EQ(page.UseAccountParams(2), 0);
      EXPECT_EQ(page.IsMultiRow(), c.multi ? 1 : 0);
      std::vector<std::string> row(8, "x");
      row[static_cast<size_t>(c.sideField)] = code;
      PageRun run;
      run.Build(page, {row});
      // A multi-row page sends the row count in p0 and the row itself in p1, joined with bars. For
      // command 10 and code 1 that is x|x|x|x|B|x|x|x.
      if (c.multi) {
        EXPECT_EQ(run.form["p0"], "1");
        std::vector<std::string> sent = row;
        sent[static_cast<size_t>(c.sideField)] = letter;
        std::string joined;
        for (size_t i = 0; i < sent.size(); ++i) joined += (i ? "|" : "") + sent[i];
        EXPECT_EQ(run.form["p1"], joined);
      } else {
        EXPECT_EQ(run.form["p" + std::to_string(c.sideField)], letter);
        EXPECT_EQ(run.form["p0"], "x") << "the other fields as given";
      }
    }
  }
  // The overseas bit is set here, so the refusal comes from the command number alone.
  for (int cmd : {3, 4, 12, 13}) {
    tsw::ParserList none;
    EXPECT_FALSE(tsw::CreatePageParsers(0x10, 5, cmd, none)) << cmd;
  }
  tsw::ParserList gated;
  EXPECT_FALSE(tsw::CreatePageParsers(0x01, 5, 1, gated)) << "no overseas bit, no overseas page";
}

// Covers missing attributes as well as present ones: a reply without Mode still gives 0, while a
// missing Type is written empty.
TEST(HKOrderPagesTest, RepliesMapThroughEachPagesTableAndMarkRefusedRows) {
  struct Case {
    const char* page;
    int cmd;
    const char* row;
    // In the multi-row tables F0 holds the outcome. An error message without a code is enough for
    // 8200, the broker's 1013 is also replaced by 8200, and empty error texts give 0.
    std::vector<std::pair<int, std::string>> fields;  // field, value ("<absent>" none)
  } const cases[] = {
      {"order", 1, "TDate='20270104' OID='9' OrderNo='H0001' Type='1' Mode='1'",
       {{0, "20270104"}, {1, "9"}, {2, "H0001"}, {3, "1"}, {4, "1"}}},
      {"order without a mode", 1, "TDate='20270104' OID='9' OrderNo='H0001'", {{3, ""}, {4, "0"}}},
      {"change", 2, "TDate='20270104' OID='9' ODID='2' OrderNo='H0001'", {{2, "2"}, {3, "H0001"}, {4, "0"}}},
      {"pre-order cancel", 23, "TDate='20270104' OID='9' OrderNo='H0001' Type='1' Mode='2'",
       {{2, "H0001"}, {3, "<absent>"}, {4, "2"}}},
      {"multi order, refused by message alone", 10, "ErrMsg='no' OrderNo='H2'",
       {{0, "8200"}, {1, ""}, {2, "no"}, {4, "H2"}, {7, "0"}}},
      {"multi order, taken", 10, "ErrCode='' ErrMsg='' OrderNo='H3' OID='4' TDate='20270104' Mode='1'",
       {{0, "0"}, {4, "H3"}, {5, "4"}, {6, "20270104"}, {7, "1"}}},
      {"multi cancel", 11, "ErrCode='1013' OrderNo='H4' ODID='3'", {{0, "8200"}, {3, "0"}, {7, "3"}, {8, "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    tsw::ParserList parsers;
    ASSERT_TRUE(tsw::CreatePageParsers(0x10, 5, c.cmd, parsers));
    PageRun run;
    run.Build(*parsers[0], {std::vector<std::string>(8, "1")});
    // Refused rows still count as a successful conversion, so a caller has to look at F0 of each
    // record.
    ASSERT_EQ(run.Convert(*parsers[0], std::string("<Result><Data><Row ") + c.row + "/></Data></Result>"), 1) << run.doc;
    ASSERT_EQ(run.Records(), 1);
    for (const auto& [n, v] : c.fields) EXPECT_EQ(run.F(0, n), v) << "F" << n;
  }
  tsw::CXMLParser_HKOrder page;
  PageRun run;
  run.Build(page, {std::vector<std::string>(8, "1")});
  ASSERT_EQ(run.Convert(page, "<Result><Data/></Result>"), 1) << "no row is an empty success";
  EXPECT_EQ(run.Records(), 0);
}

}  // namespace
