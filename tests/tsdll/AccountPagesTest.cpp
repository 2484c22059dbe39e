// The pass-through pages: HTML texts as character data, the certificate
// checks' Info, and the four parameters of the signature check.
#include <gtest/gtest.h>

#include "AccountPages.h"
#include "Dispatch.h"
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

namespace {

// The account book pages: each field map and hook, as the broker's rows give them.
TEST(AccountBookPagesTest, FieldMapsHooksAndOrder) {
  struct Case {
    const char* className;
    const char* reply;
    std::vector<std::pair<int, std::vector<std::pair<int, const char*>>>> records;  // record, (field, value)
  } cases[] = {
      {"CXMLParser_BankBalance",
       "<Result><Data><Row AID='1' TDate='20261214' CreateTime='20261214 093000' Amount='5'/>"
       "<Row AID='2' CreateTime=''/></Data></Result>",
       {{0, {{0, "1"}, {2, "20261214"}, {3, "093000"}, {7, "5"}}}, {1, {{2, ""}, {3, ""}}}}},
      {"CXMLParser_BankBalance2", "<Result><Data><Row AID='1' Note='n' Amount='9' BankAccount='B'/></Data></Result>",
       {{0, {{1, "n"}, {2, "9"}, {3, "B"}}}}},
      {"CXMLParser_Gains", "<Result><Data><Row BS='MS' Qty='1000' Benefit='12'/></Data></Result>",
       {{0, {{7, "4"}, {8, "1000"}, {14, "12"}}}}},
      {"CXMLParser_HisMatch",
       "<Result><Data><Row TDate='20261214' MatchTime='093000' OMID='a' Price='10' Qmatched='3' BS='S'/>"
       "<Row TDate='20261214' MatchTime='101500123' OMID='b'/><Row TDate='20261214' OMID='c'/></Data></Result>",
       {{0, {{11, "b"}, {8, "101500"}}}, {1, {{11, "a"}, {3, "2"}, {7, "30.00"}}}, {2, {{11, "c"}, {8, ""}}}}},
      {"CXMLParser_Iavg", "<Result><Data><Row/><Row ErrMsg='m'/></Data></Result>", {{0, {{0, "0"}}}, {1, {{0, "8200"}}}}},
      {"CXMLParser_PayMoney", "<Result><Data><Row TDate='1' PayDate='2'/></Data></Result>", {{0, {{1, "2"}, {2, ""}}}}},
      {"CXMLParser_Trans", "<Result><Data><Row BS='S' F1='x' F7='10' F9='' F11='5'/></Data></Result>",
       {{0, {{1, ""}, {10, "x"}, {4, "2"}, {14, "15"}}}}},
      {"CXMLParser_RtTrans", "<Result><Data><Row BS='S' F13='z'/></Data></Result>", {{0, {{6, "2"}, {22, "z"}}}}},
      {"CXMLParser_TransMoney3", "<Result><Data><Row BS='S'/></Data></Result>", {{0, {{5, "2"}}}}},
      {"CXMLParser_UnGains", "<Result><Data><Row BS='S' CRSelfAmt='7'/></Data></Result>",
       {{0, {{5, "2"}, {31, "7"}}}}},
      {"CXMLParser_ListUnderwriting", "<Result><Data><Row StockID='6666' Broker='B'/></Data></Result>",
       {{0, {{0, "6666"}, {14, "B"}}}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<tsw::CXMLParser> page = tsw::CreateBuiltPage(c.className, 0);
    ASSERT_TRUE(page) << c.className;
    PageRun run;
    ASSERT_EQ(run.Convert(*page, c.reply), 1) << c.className << run.doc;
    for (const auto& [i, fields] : c.records)
      for (const auto& [n, v] : fields) EXPECT_EQ(run.F(i, n), v) << c.className << " record " << i << " F" << n;
  }
  // The credit summary: one row gives it, two give none.
  for (const char* rows : {"<Row Info0='a' Info4='e'/>", "<Row/><Row/>"}) {
    std::unique_ptr<tsw::CXMLParser> credit = tsw::CreateBuiltPage("CXMLParser_Credit", 0);
    PageRun run;
    ASSERT_EQ(run.Convert(*credit, std::string("<Result><Data>") + rows + "</Data></Result>"), 1);
    EXPECT_EQ(run.doc.find("<Summary F0='a' F1='' F2='' F3='' F4='e'") != std::string::npos,
              std::string(rows).find("Info0") != std::string::npos)
        << run.doc;
  }
  // The warning notices pass their Data through; without Data the request fails.
  std::unique_ptr<tsw::CXMLParser> notices = tsw::CreateBuiltPage("CXMLParser_CaveatorGroup", 0);
  PageRun run;
  ASSERT_EQ(run.Convert(*notices, "<Result><Data><Group ID='1'/></Data></Result>"), 1);
  EXPECT_NE(run.doc.find("<Info><Data><Group ID=\"1\"/></Data></Info>"), std::string::npos) << run.doc;
  // The quota passes its Data through; a subscription's reply text comes back as character data.
  std::unique_ptr<tsw::CXMLParser> quota = tsw::CreateBuiltPage("CXMLParser_Quota", 0);
  PageRun q;
  ASSERT_EQ(q.Convert(*quota, "<Result><Data Limit='5'/></Result>"), 1);
  EXPECT_NE(q.doc.find("<Info><Data Limit=\"5\"/></Info>"), std::string::npos) << q.doc;
  for (const char* reply : {"<Result>OK</Result>", "<Result/>"}) {
    std::unique_ptr<tsw::CXMLParser> order = tsw::CreateBuiltPage("CXMLParser_OrderUnderwriting", 0);
    EXPECT_EQ(order->GetApiName(), "eOrderUnderwriting");
    EXPECT_EQ(order->IsTradeRequest(), 1);
    PageRun o;
    ASSERT_EQ(o.Convert(*order, reply), 1);
    const std::string want = std::string("<Info><Data><![CDATA[") + (reply[8] == 'O' ? "OK" : "") + "]]></Data></Info>";
    EXPECT_NE(o.doc.find(want), std::string::npos) << o.doc;
  }
  std::unique_ptr<tsw::CXMLParser> none = tsw::CreateBuiltPage("CXMLParser_Caveator", 0);
  PageRun empty;
  EXPECT_EQ(empty.Convert(*none, "<Result/>"), 0);
}

}  // namespace
