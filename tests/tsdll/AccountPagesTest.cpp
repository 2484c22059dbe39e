// The pass-through pages: HTML texts as character data, the certificate
// checks' Info, and the four parameters of the signature check.
#include <gtest/gtest.h>

#include "AccountPages.h"
#include "PageTestSupport.h"

namespace {

using tstest::PageRun;

TEST(AccountPagesTest, HtmlTextsAreCharacterDataThatReadsBackTheSame) {
  struct Case {
    const char* reply;
    const char* text;
  } cases[] = {
      {"<Result Code='0'/>", ""},
      {"<Result>&lt;b&gt;餘額&lt;/b&gt; <![CDATA[a]]>b</Result>", "<b>餘額</b> ab"},
      {"<Result><x>one ]]&gt; two</x><y>]]&gt;]]&gt;</y></Result>", "one ]]> two]]>]]>"},
  };
  for (const Case& c : cases) {
    for (int kind = 0; kind < 2; ++kind) {
      tsw::CXMLParser_AccountStatusHtm status;
      tsw::CXMLParser_QueryAccountHtm query;
      tsw::CXMLParser& page = kind ? static_cast<tsw::CXMLParser&>(query) : status;
      PageRun run;
      ASSERT_EQ(run.Convert(page, c.reply), 1) << run.doc;
      pugi::xml_node data = run.parsed.child("Result").child("Data").child("Info").child("Data");
      ASSERT_TRUE(data) << run.doc;
      std::string text;
      for (pugi::xml_node n = data.first_child(); n; n = n.next_sibling()) text += n.value();
      EXPECT_EQ(text, c.text) << run.doc;
    }
  }
  EXPECT_EQ(tsw::CDataSection("a]]>b"), "<![CDATA[a]]]]><![CDATA[>b]]>");
}

TEST(AccountPagesTest, CertificateChecksPassTheirDataThrough) {
  CSignatureRec sig;
  const char* texts[] = {"SIG", "A123456789", "ca5", "TEXT", "ca3"};
  for (int i = 0; i < 5; ++i) sig.fields[i] = texts[i];
  tsw::CXMLParser_CASignCheck check;
  PageRun run;
  run.Build(check, {{"x", "y"}}, &sig, 2);
  const std::map<std::string, std::string> four = {{"p0", "TEXT"}, {"p1", "SIG"}, {"p2", "A123456789"}, {"p3", "ca3"}};
  EXPECT_EQ(run.form, four) << "only ca0-ca3, whatever the rows and accounts";
  ASSERT_EQ(run.Convert(check, "<Result><Data><Row Code='0' Kind='1'/></Data></Result>"), 1);
  EXPECT_NE(run.doc.find("<Info><Data><Row Code=\"0\" Kind=\"1\"/></Data></Info>"), std::string::npos) << run.doc;
  tsw::CXMLParser_CASignCheck noData;
  PageRun none;
  EXPECT_EQ(none.Convert(noData, "<Result><Other/></Result>"), 0);
  EXPECT_NE(none.doc.find("<Result Code='8200'>"), std::string::npos) << none.doc;

  tsw::CXMLParser_CAStatusCheck status;
  PageRun st;
  ASSERT_EQ(st.Convert(status, "<Result><Data><CA Type='1' Status='0'/><CA Status='9'/><CA Type='' /></Data></Result>"), 1);
  EXPECT_NE(st.doc.find("<Info><Data><CA Type=\"1\" Status=\"0\"/></Data></Info>"), std::string::npos) << st.doc;
  tsw::CXMLParser_CAStatusCheck untyped;
  PageRun un;
  ASSERT_EQ(un.Convert(untyped, "<Result><Data><CA Status='9'/></Data></Result>"), 1);
  EXPECT_NE(un.doc.find("<Info><Data></Data></Info>"), std::string::npos) << un.doc;
  tsw::CXMLParser_CAStatusCheck noCa;
  PageRun nc;
  EXPECT_EQ(nc.Convert(noCa, "<Result><Data/></Result>"), 0);
}

}  // namespace
