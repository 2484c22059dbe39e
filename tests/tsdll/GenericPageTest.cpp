// The generic page: the caller's page name (only a plain name), and the
// reply's Data element handed back whole as the info text.
#include <gtest/gtest.h>

#include <string>

#include "Dispatch.h"
#include "GenericPage.h"
#include "PageTestSupport.h"

namespace {

// Checks the page whose name the caller supplies as block text. The name becomes part of the URL,
// so both build calls must refuse an empty name, one over 64 characters, or one with a dot, slash
// or question mark. A good name is posted with .aspx added, and the reply's Data element returns
// as text.
TEST(GenericPageTest, OnlyAPlainNameIsPostedAndTheDataComesBackWhole) {
  struct Case {
    std::string name;
    bool ok;
  } cases[] = {{"", false},          {"../x", false},         {"a?b", false},       {std::string(65, 'a'), false},
               {"a/b", false},       {"ePwdChangAlert", true}, {std::string(64, 'Z'), true}, {"e_1", true}};
  for (const Case& c : cases) {
    tsw::ParserList parsers;
    ASSERT_TRUE(tsw::CreatePageParsers(0, 6, 5, parsers)) << "class 6 needs no market bit";
    tsw::CXMLParser& page = *parsers[0];
    // The name has to be set before either build call, which both take it from here.
    page.SetBlockText(c.name);
    CResultBlocks blocks;
    tsw::CRequestResult result;
    result.SetResultBlocks(&blocks);
    EXPECT_EQ(page.BuildBlockRequest(2, "https://127.0.0.1/S/", nullptr, nullptr, nullptr, result), c.ok) << c.name;
    EXPECT_EQ(page.BuildRequest(2, "https://127.0.0.1/S/", nullptr, nullptr, nullptr, result), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(page.GetUrl(), "https://127.0.0.1/S/" + c.name + ".aspx");
    }
  }
  tsw::CXMLParser_Generic page;
  page.SetBlockText("ePwdChangAlert");
  tstest::PageRun run;
  ASSERT_EQ(run.Convert(page, "<Result><Data a='1'><Row Alert='1' b='x&amp;y'/></Data></Result>"), 1) << run.doc;
  // The ampersand stays escaped, so the text handed back is still valid XML.
  EXPECT_NE(run.doc.find("<Info><Data a=\"1\"><Row Alert=\"1\" b=\"x&amp;y\""), std::string::npos) << run.doc;
  EXPECT_EQ(run.doc.find("F0="), std::string::npos) << "no field numbering";
  tstest::PageRun empty;
  // An empty Data element still succeeds; a missing one does not.
  ASSERT_EQ(empty.Convert(page, "<Result><Data/></Result>"), 1);
  EXPECT_NE(empty.doc.find("<Info><Data"), std::string::npos) << empty.doc;
  tstest::PageRun none;
  EXPECT_EQ(none.Convert(page, "<Result/>"), 0) << "no Data element is a failure";
}

}  // namespace
