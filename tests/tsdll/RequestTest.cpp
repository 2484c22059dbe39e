// Dispatch, conversion and request execution end to end: an order through
// the order page to a local HTTPS server, its client record and typed record,
// and the failures each step reports.
#include <gtest/gtest.h>

#include <afxcoll.h>

#include <functional>
#include <map>

#include "DataConverter.h"
#include "Dispatch.h"
#include "Halvane.h"
#include "MatchPage.h"
#include "OrderPage.h"
#include "TradeCrypto.h"
#include "TsFixture.h"
#include "TsModule.h"
#include "ZEVObject.h"
#include "ZEVSession.h"
#include "simweb/WebCrypto.h"

namespace {

using tstest::Reply;
using tstest::Request;

// The mask says which markets are enabled. The same class 2 command 1 opens the order page under
// 0x01 and is refused under 0x10, and class 4 command 1 opens under 0x04. Classes 1 and 6 find
// their pages with an empty mask. Classes 0 and 7 find none even with all eight low bits set.
TEST(DispatchTest, TablesMasksAndClasses) {
  struct Case {
    DWORD mask;
    int cls, cmd;
    // The expected page classes in the order they run; an empty list means that the request must
    // be refused.
    std::vector<std::string> classes;
  } cases[] = {
      {0x01, 2, 1, {"CXMLParser_Order"}},
      {0x01, 2, 4, {"CXMLParser_Match"}},
      {0x01, 2, 7, {"CXMLParser_Credit", "CXMLParser_Positionlist"}},
      {0x01, 2, 36, {"CXMLParser_Credit", "CXMLParser_Positionlist"}},
      {0x01, 2, 16, {}},
      {0x04, 4, 1, {"CXMLParser_fOrder"}},
      {0x04, 4, 18, {}},
      {0x10, 2, 1, {}},
      {0x10, 5, 3, {}},
      {0x00, 1, 8, {"CXMLParser_CASignCheck"}},
      {0x00, 1, 7, {}},
      {0x00, 6, 3, {"CXMLParser_XMultiOrder"}},
      {0xFF, 0, 1, {}},
      {0xFF, 7, 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    // Collected from the table without looking at the mask, so the names can be compared only when
    // the factory has accepted the request.
    for (const tsw::DispatchRow& r : tsw::DispatchTable())
      if (r.requestClass == c.cls && r.command == c.cmd)
        for (const tsw::PageSpec& p : r.pages) got.push_back(p.className);
    tsw::ParserList parsers;
    const bool ok = tsw::CreatePageParsers(c.mask, c.cls, c.cmd, parsers);
    EXPECT_EQ(ok, !c.classes.empty()) << c.cls << "/" << c.cmd;
    if (ok) {
      EXPECT_EQ(got, c.classes) << c.cls << "/" << c.cmd;
    }
    // A refused request must leave the list empty, not half filled.
    EXPECT_EQ(parsers.size(), ok ? c.classes.size() : 0u);
  }
  tsw::ParserList order;
  ASSERT_TRUE(tsw::CreatePageParsers(1, 2, 1, order));
  EXPECT_NE(dynamic_cast<tsw::CXMLParser_Order*>(order[0].get()), nullptr);
  EXPECT_EQ(order[0]->GetApiName(), "eOrder");
}

// A page with a table of its own, to see the converter's rules.
class TablePage : public tsw::CXMLParser {
 public:
  // Returns 0 to leave a row out of the result. A row without Drop reads as an empty text and
  // stays.
  int FixRecord(const pugi::xml_node& row, const void*, int, tsw::CDataConverter& c) override {
    return std::string(row.attribute("Drop").value()) != "1";
  }
  // Negative when a comes first, so the plain order is ascending by T; SetSort decides whether
  // that order is reversed.
  int Compare(const void*, const pugi::xml_node& a, const pugi::xml_node& b) override {
    return atoi(a.attribute("T").value()) - atoi(b.attribute("T").value());
  }
};

TEST(DataConverterTest, RowsHooksDetailsAndSort) {
  // The third value is the number of the output field: T goes to F0 and X to F2, while Need has -1
  // and is not written. The entry with a null name ends the table, and the converter needs it to
  // know where to stop.
  static const tsw::FieldDesc kRow[] = {{"T", 1, 0, -1}, {"X", 1, 2, -1}, {"Need", 0, -1, 0}, {nullptr, 0, -1, -1}};
  static const tsw::FieldDesc kDetail[] = {{"D", 1, 0, -1}, {nullptr, 0, -1, -1}};
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<Result><Data>"
                              "<Row T='3' Need='y'/><Row T='1' X='a&apos;' Need='y'/><Row T='2' Drop='1' Need='y'/>"
                              "<Row T='4'/><Row T='5' Need='y'><Detail><Subrow D='d1'/><Subrow D='d2'/></Detail></Row>"
                              "</Data></Result>"));
  TablePage page;
  tsw::CDataConverter c(true);
  ASSERT_EQ(c.ConvertData(doc.document_element(), kRow, &page, tsw::CDataConverter::kRecords, kDetail), 1);
  // Of five rows three remain: T 2 is dropped by FixRecord and T 4 has no Need. A missing X still
  // writes F2 as empty text, and the apostrophe read from the reply is escaped again. Details
  // stand inside their record, so that record gets a closing tag.
  EXPECT_EQ(c.GetText(),
            "<Records><Record F0='3' F2=''  /><Record F0='1' F2='a&apos;'  /><Record F0='5' F2='' "
            " ><Detail F0='d1'  /><Detail F0='d2'  /></Record></Records>");
  tsw::CDataConverter sorted(true);
  // The -1 turns the order of Compare round, giving 5, 3, 1. With the null detail table below, row
  // 5 loses its details and is closed at once.
  sorted.SetSort(&page, true, -1);
  ASSERT_EQ(sorted.ConvertData(doc.document_element(), kRow, &page, tsw::CDataConverter::kRecords, nullptr), 1);
  EXPECT_EQ(sorted.GetText(), "<Records><Record F0='5' F2=''  /><Record F0='3' F2=''  /><Record F0='1' F2='a&apos;'  /></Records>");
  tsw::CDataConverter summary(true);
  // More than one row is not an error for a summary: the call still reports success and leaves the
  // text empty.
  EXPECT_EQ(summary.ConvertData(doc.document_element(), kRow, &page, tsw::CDataConverter::kSummary, nullptr), 1);
  EXPECT_EQ(summary.GetText(), "") << "two or more rows: no summary";
  pugi::xml_document none;
  none.load_string("<Result><Data/></Result>");
  tsw::CDataConverter empty(true);
  EXPECT_EQ(empty.ConvertData(none.document_element(), kRow, &page, tsw::CDataConverter::kRecords, nullptr), 1);
  // With no rows not even an empty Records element is written.
  EXPECT_EQ(empty.GetText(), "");
}

// Rows of one reply may list their attributes in any order; a name the table
// holds twice fills both fields, and a name the row repeats keeps its first value.
TEST(DataConverterTest, AttributeOrderAndSharedNames) {
  static const tsw::FieldDesc kRow[] = {
      {"A", 1, 0, -1}, {"B", 1, 1, -1}, {"A", 1, 2, -1}, {"C", 1, 3, -1}, {nullptr, 0, -1, -1}};
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<Result><Data><Row A='1' B='2' C='3'/><Row C='6' A='4' B='5'/>"
                              "<Row B='8' C='9'/><Row A='x' B='y' A='z'/></Data></Result>"));
  tsw::CDataConverter c(true);
  // No page is given, so the rows go through without a hook and without sorting.
  ASSERT_EQ(c.ConvertData(doc.document_element(), kRow, nullptr, tsw::CDataConverter::kRecords, nullptr), 1);
  // A fills both F0 and F2, wherever it stands in the row. The third row has no A and leaves both
  // empty, and in the fourth the first value x wins over the later z.
  EXPECT_EQ(c.GetText(),
            "<Records><Record F0='1' F1='2' F2='1' F3='3'  /><Record F0='4' F1='5' F2='4' F3='6'  />"
            "<Record F0='' F1='8' F2='' F3='9'  /><Record F0='x' F1='y' F2='x' F3=''  /></Records>");
}

TEST(ConverterTest, ReplyFieldConverters) {
  using P = tsw::CXMLParser;
  EXPECT_EQ(P::SideToCode("MS"), "4");
  // Side letters must be upper case; a lower-case b gives empty text instead of a code.
  EXPECT_EQ(P::SideToCode("b"), "");
  EXPECT_EQ(P::CodeToSide("6"), "OS");
  EXPECT_EQ(P::TimeInForceToCode("ROD"), "0");
  EXPECT_EQ(P::TimeInForceToCode("FOK"), "1");
  // A text that is not known gives 99, the same value that a refused code is set to further down.
  EXPECT_EQ(P::TimeInForceToCode(""), "99");
  // Final is not a plain threshold: 91 is final, while its neighbour 90 and the higher 97 are not,
  // and a state that is not a number is not final either.
  EXPECT_EQ(P::IsStatusFinal("91"), "1");
  EXPECT_EQ(P::IsStatusFinal("90"), "0");
  EXPECT_EQ(P::IsStatusFinal("97"), "0");
  EXPECT_EQ(P::IsStatusFinal("A1"), "0");
  // The change comes at 30: state 29 is still active and 30 is not.
  EXPECT_EQ(P::IsStatusActive("30"), "0");
  EXPECT_EQ(P::IsStatusActive("29"), "1");
  // The state decides what is taken from the 10: at 29 the second value, 10 - 2 = 8; at 30 the
  // third, 10 - 3 = 7; and at the final state 91 nothing remains.
  EXPECT_EQ(P::RemainingQty("10", "2", "3", "29"), "8");
  EXPECT_EQ(P::RemainingQty("10", "2", "3", "30"), "7");
  EXPECT_EQ(P::RemainingQty("10", "2", "3", "91"), "0");
  // The flag picks the half of the answer: false gives the lots, true the odd shares.
  EXPECT_EQ(P::LotOrOddQty("2000", "500", "0", "0", "0", "0", false, 1000), "2000");
  EXPECT_EQ(P::LotOrOddQty("2000", "500", "0", "0", "0", "0", true, 1000), "500");
  // A net of -500 is split into -1000 in lots and 500 odd. The odd part stays positive and the two
  // still add up to -500.
  EXPECT_EQ(P::LotOrOddQty("0", "0", "500", "0", "0", "0", false, 1000), "-1000");
  EXPECT_EQ(P::LotOrOddQty("0", "0", "500", "0", "0", "0", true, 1000), "500");
  // The flags count 1, 2 and 4, and case does not matter: y gives 1, N gives 0, Y gives 4.
  EXPECT_EQ(P::FlagBits3("y", "N", "Y"), "5");
  std::string code = "31";
  EXPECT_EQ(P::ValidateCode2(code), 1);
  code = "30";
  EXPECT_EQ(P::ValidateCode1(code), 1);
  // The code is passed by reference. When it is refused the call returns 0 and also overwrites the
  // caller's text with 99.
  code = "2";
  EXPECT_EQ(P::ValidateCode1(code), 0);
  EXPECT_EQ(code, "99");
}

const char kSeed[] = "request test seed";

// Sets up one account, one signature and one order row that the request tests share. The lists
// hold pointers to these members, so they stay usable for the whole life of a test. Each test
// starts its own server and then calls Start with that server's address.
class RequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(tsw::CTradeCrypto::AcquireProvider(), 0);
    ASSERT_TRUE(tsw::LoadSecrets(nullptr));
    account.fields[1] = "1234567";
    account.fields[2] = "9A95-1234567";
    account.fields[3] = "tradepw";
    account.fields[4] = "A123456789";
    accounts.Add(&account);
    sig.fields[0] = "SIGNATURE";
    // Places in this row are the numbers of the posted parameters: the fourth value, side code 1,
    // becomes p3, the symbol is p4, the quantity in lots p5, the price p7 and the last value p12.
    const char* values[] = {"", "0", "0", "1", "2330", "3", "0", "580", "", "CID7", "", "", "0"};
    for (const char* v : values) row.Add(v);
    rows.Add(&row);
  }
  // A handler that keeps the form of the last post and answers reply (as it
  // stands then), sealed under M2.
  std::function<Reply(const Request&)> FormAndReply(std::map<std::string, std::string>& form,
                                                    const std::string& reply) {
    // Holds references to form and reply, not copies, so both must outlive the server. This is why
    // the tests declare them before it.
    return [this, &form, &reply](const Request& r) {
      const std::string text = keys.Open(r.body);
      form.clear();
      // The text ends with an Enc parameter that is not part of the page's form, so it is cut off
      // before parsing.
      simweb::ParseForm(text.substr(0, text.rfind("&Enc=")), form);
      Reply a;
      a.headers = {{"X-Dovek-EncMethod", "M2"}};
      a.body = keys.Seal(reply);
      return a;
    };
  }
  void Start(const std::string& config) {
    // Init comes first: a request on an object that was not initialised is refused, as a test
    // below shows.
    ASSERT_EQ(obj.Init(config.c_str()), 1);
    obj.SetMarketMask(1);
    // The seed is stored under the account's fields[4] and must equal the one given to keys.
    // Otherwise the server in the test could not open the request, nor the client the reply.
    ASSERT_TRUE(obj.SetAesSeed("A123456789", kSeed));
  }
  // Declared before obj, so the folder is set up first and removed last, and stays in place for
  // the whole life of the object.
  tstest::ModuleFolder folder;
  tsw::ZEVObject obj;
  tstest::M2Keys keys{kSeed};
  CAccountRec account;
  CSignatureRec sig;
  CParamRow row;
  CPtrArray accounts, rows;
};

TEST_F(RequestTest, AnOrderGoesOutAndComesBackAsRecordAndTypedRecord) {
  std::map<std::string, std::string> form;
  std::string path;
  // The handler writes into path and form, which are declared before the server and so are still
  // alive whenever it runs.
  tstest::HttpsServer server([&](const Request& r) {
    path = r.path;
    std::string text = keys.Open(r.body);
    text = text.substr(0, text.rfind("&Enc="));
    simweb::ParseForm(text, form);
    Reply a;
    a.headers = {{"X-Dovek-EncMethod", "M2"}};
    a.body = keys.Seal(
        "<?xml version=\"1.0\" encoding=\"big5\"?><Result ServerTime=\"20261214 100000\">"
        "<Data ResetTime=\"020000-013000\"><Row Mode=\"1\" OrderNo=\"A0001\" TDate=\"20261214\" OID=\"O1\" "
        "IsPreOrder=\"N\" CreateTime=\"20261214 095959123\" Qoriginal=\"3\" Qcurrent=\"3\" Qmatched=\"1\" "
        "Qnext=\"0\" Price=\"580\" PriceType=\"0\" State=\"30\" StateMsg=\"ok\" CanCancel=\"Y\" CanModify=\"Y\" "
        "CID=\"CID7\" Code=\"0\"/></Data></Result>");
    return a;
  });
  Start("<TSInitData><StockServerForTrade>" + server.Url("/SIMS/") + "</StockServerForTrade>"
        "<StockPwdLevel>1</StockPwdLevel></TSInitData>");
  CString doc;
  CResultBlocks blocks;
  // Class 2 with command 1 is the order page under the stock mask set by Start.
  ASSERT_EQ(obj.Request(2, 1, &accounts, &sig, &rows, &rows, &doc, &blocks), 1) << (LPCSTR)doc;
  EXPECT_EQ(path, "/SIMS/eOrder.aspx");
  // The caller's codes are turned into letters on the way out: side 1 into B and, for p12, time in
  // force 0 into R. The quantity in p5 goes out in lots, as given.
  EXPECT_EQ(form["p3"], "B");
  EXPECT_EQ(form["p5"], "3");
  EXPECT_EQ(form["p12"], "R");
  // The first signature field travels as ca1, not ca0.
  EXPECT_EQ(form["ca1"], "SIGNATURE");
  EXPECT_EQ(form["u0"], "1234567");
  std::string pw;
  ASSERT_TRUE(simweb::DecryptFromBase64(simweb::UrlParamKey(folder.secrets, form["u3"]), form["u4"], pw));
  EXPECT_EQ(pw, "tradepw");
  const std::string text = (LPCSTR)doc;
  EXPECT_NE(text.find("<ServerTime>20261214 100000</ServerTime>"), std::string::npos) << text;
  // The fields stand in the order of the page's table, with F0 after F3, so this search also holds
  // that order in place.
  EXPECT_NE(text.find("<Records><Record F1='A0001' F2='20261214' F3='O1' F0='0' F4='1' F5='1' F6='0' F7=''  />"
                      "</Records>"),
            std::string::npos)
      << text;
  ASSERT_EQ(blocks.m_records.GetSize(), 1);
  // The list gives back void pointers, so the cast goes through CAccountParams first; the dynamic
  // cast then checks the real class.
  auto* rec = dynamic_cast<COrderRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)));
  ASSERT_NE(rec, nullptr);
  EXPECT_STREQ(rec->Account, "1234567");
  // The reply counts in lots and the typed record in shares: 3 lots become 3000, and matched and
  // current are scaled the same way.
  EXPECT_STREQ(rec->Qoriginal, "3000");
  EXPECT_STREQ(rec->Qmatched, "1000");
  EXPECT_STREQ(rec->Qcurrent, "3000");
  // Current 3000 less matched 1000.
  EXPECT_STREQ(rec->Qunmatched, "2000");
  EXPECT_STREQ(rec->Qremain, "0");  // state 30: ordered less current
  // Cancel counts 1 and modify 2, and both are allowed.
  EXPECT_STREQ(rec->ActionFlags, "3");
  EXPECT_STREQ(rec->OrderNo, "A0001");
  EXPECT_STREQ(rec->CreateTime, "095959");
  // CreateTime has nine digits after the date: the first six are the time, and the last three go
  // behind a point.
  EXPECT_STREQ(rec->CreateTimeMs, "095959.123");
  // State 30 is no longer active, yet it is not final either.
  EXPECT_STREQ(rec->Final, "0");
  // ResetTime holds two times joined by a hyphen; this is the second one.
  EXPECT_STREQ(blocks.m_strResetTime2, "013000");
  CStringArray keys;
  EXPECT_EQ(rec->GetKeys(keys), 1);
  // The key joins symbol, order number and trade date after a leading 0.
  EXPECT_STREQ(keys[0], "0_2330_A0001_20261214");
  // The request log names the page with the secrets masked.
  const std::string log = folder.LogText("TS");
  EXPECT_NE(log.find("Url=[" + server.Url("/SIMS/eOrder.aspx") + "?"), std::string::npos) << log;
  // The encrypted password is masked in the log as well, not just the plain one checked below.
  EXPECT_NE(log.find("u4=*"), std::string::npos) << log;
  EXPECT_EQ(log.find("tradepw"), std::string::npos);
}

TEST_F(RequestTest, FailuresWriteTheirDocuments) {
  // The reply has neither a body nor an encryption header, so the status alone makes the request
  // fail.
  tstest::HttpsServer server([](const Request&) {
    Reply a;
    a.status = 500;
    return a;
  });
  Start("<TSInitData><StockServerForTrade>" + server.Url("/SIMS/") + "</StockServerForTrade></TSInitData>");
  CString doc;
  EXPECT_EQ(obj.Request(2, 1, &accounts, &sig, &rows, &rows, &doc, nullptr), 0);
  // A server status other than success becomes code 8200, marked as a client error, with the
  // status in brackets in the message.
  EXPECT_NE(std::string(doc).find("<Result Code='8200'>"), std::string::npos) << (LPCSTR)doc;
  EXPECT_NE(std::string(doc).find("<ClientError>1</ClientError>"), std::string::npos);
  EXPECT_NE(std::string(doc).find("[500]"), std::string::npos);
  // An unknown command is 8003.
  EXPECT_EQ(obj.Request(2, 16, &accounts, &sig, &rows, &rows, &doc, nullptr), 0);
  EXPECT_NE(std::string(doc).find("<Result Code='8003'>"), std::string::npos) << (LPCSTR)doc;
  // Before Init: nothing written.
  tsw::ZEVObject fresh;
  CString untouched = "x";
  EXPECT_EQ(fresh.Request(2, 1, &accounts, &sig, &rows, &rows, &untouched, nullptr), 0);
  // Without Init there is not even an error document, so a caller must look at the return value
  // before reading the text.
  EXPECT_STREQ(untouched, "x");
}

TEST_F(RequestTest, FillsComeBackNewestFirstWithTypedRecordsAndKeys) {
  tstest::HttpsServer server([&](const Request&) {
    Reply a;
    a.headers = {{"X-Dovek-EncMethod", "M2"}};
    // Oldest first, as the broker sends them; the service writes its rows beside an empty Data.
    a.body = keys.Seal(
        "<Result ServerTime=\"20261214 110000\"><Data ResetTime=\"020000-013000\"/>"
        "<Row TDate=\"20261214\" MatchTime=\"093001\" TT=\"0\" StockID=\"2330\" BS=\"B\" Price=\"25.5\" "
        "Qmatched=\"2000\" OrderNo=\"A1\" OMID=\"M1\" AID=\"1234567\"/>"
        "<Row TDate=\"20261214\" MatchTime=\"101500123\" TT=\"0\" StockID=\"2330\" BS=\"MS\" Price=\"26\" "
        "Qmatched=\"1000\" OrderNo=\"A1\" OMID=\"M2\" AID=\"1234567\"/>"
        "<Row MatchTime=\"0930\" StockID=\"2317\" BS=\"S\" Price=\"1\" Qmatched=\"1\" AID=\"1234567\"/>"
        "</Result>");
    return a;
  });
  // Fills are read from StockServer. The order tests set StockServerForTrade instead, and only one
  // of the two is given here.
  Start("<TSInitData><StockServer>" + server.Url("/SIMS/") + "</StockServer></TSInitData>");
  CString doc;
  CResultBlocks blocks;
  CPtrArray none;
  // A query needs neither a signature nor rows, so null and empty lists are accepted.
  ASSERT_EQ(obj.Request(2, 4, &accounts, nullptr, &none, &none, &doc, &blocks), 1) << (LPCSTR)doc;
  const std::string text = (LPCSTR)doc;
  // Each row is found by a value that occurs in no other row, and the positions in the text then
  // give the order.
  const size_t newest = text.find("F15='M2'"), older = text.find("F15='M1'"), undated = text.find("F2='2317'");
  ASSERT_NE(newest, std::string::npos) << text;
  // Date and time together decide the order: both fills are of the same day, and 101500 comes
  // before 093001.
  EXPECT_LT(newest, older);
  EXPECT_LT(older, undated) << "a row without TDate sorts last";
  // Side B becomes 1, the amount is 25.5 times 2000, and a six-digit time gets .000 as its
  // milliseconds.
  EXPECT_NE(text.find("F3='1' F7='51000.00' F9='20261214' F10='093001' F19='093001.000'"), std::string::npos)
      << text;
  EXPECT_NE(text.find("F10='101500' F19='101500.123'"), std::string::npos);
  // A time of four digits is passed on in F10 as it came, but gives no value with milliseconds.
  EXPECT_NE(text.find("F10='0930' F19=''"), std::string::npos);
  ASSERT_EQ(blocks.m_records.GetSize(), 3);
  auto* first = dynamic_cast<CMatchRec*>(static_cast<CAccountParams*>(blocks.m_records.GetAt(0)));
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->OMID, "M2");
  // The sale on margin, MS, becomes side 4, the same code that the converter test expects.
  EXPECT_STREQ(first->BS, "4");
  EXPECT_STREQ(first->Account, "1234567");
  EXPECT_STREQ(first->MatchTimeMs, "101500.123");
  EXPECT_EQ(blocks.m_nLatestDate, 20261214);
  // Taken from the newest fill and cut to whole seconds, without the 123 milliseconds.
  EXPECT_EQ(blocks.m_nLatestTime, 101500);
  EXPECT_EQ(blocks.m_keys.GetCount(), 2) << "the row without OMID has no key";
  void* byKey = nullptr;
  // A fill's key has the order number and the fill number between symbol and date, so two fills of
  // one order keep separate keys.
  ASSERT_TRUE(blocks.m_keys.Lookup("0_2330_A1_M1_20261214", byKey));
  EXPECT_STREQ(static_cast<CMatchRec*>(byKey)->MatchTime, "093001");
}

TEST_F(RequestTest, TradeRequestsOnTheCallersOwnChannel) {
  // No server address is configured, since nothing is posted here: the object only prepares the
  // body and headers for the caller to send.
  Start("<TSInitData><SocketEncrypt>1</SocketEncrypt><TradeSocketTimeout>9</TradeSocketTimeout></TSInitData>");
  CApiRequest api;
  CString doc = "untouched";
  ASSERT_EQ(obj.RequestApi(2, 1, &accounts, &sig, &rows, &rows, &api, &doc, nullptr), 1);
  EXPECT_STREQ(doc, "untouched") << "success leaves the result text";
  EXPECT_STREQ(api.m_strApiName, "eOrder");
  // The TradeSocketTimeout of the configuration is passed on for the caller to apply.
  EXPECT_EQ(api.m_nTimeout, 9);
  std::vector<std::string> h;
  for (INT_PTR i = 0; i < api.m_arrHeaders.GetSize(); ++i) h.emplace_back(api.m_arrHeaders[i].GetString());
  // Names and values alternate in the list, so six texts are three headers.
  ASSERT_EQ(h.size(), 6u);
  EXPECT_EQ(h[0], "X-Dovek-EncMethod");
  EXPECT_EQ(h[1], "M1") << "the caller's channel always goes in M1";
  EXPECT_EQ(h[4], "Accept-Encoding");
  int d = 0, n = 0;
  // The third header pair carries a date and a number joined by a hyphen, and the receiver works
  // out the M1 key from these two.
  ASSERT_EQ(sscanf(h[3].c_str(), "%d-%d", &d, &n), 2);
  std::string body;
  // The body is binary and may hold zero bytes, so the text is made from the pointer and the
  // length, not up to the first zero.
  ASSERT_TRUE(simweb::DecryptWithPassword(simweb::M1KeyPassword(folder.secrets, d, n),
                                          std::string(reinterpret_cast<char*>(api.m_pBody), size_t(api.m_nBodyLength)),
                                          body));
  // The sealed text is the readable parameters with the method added at the end; m_strParams
  // itself does not hold that last parameter.
  EXPECT_EQ(body, std::string(api.m_strParams) + "&Enc=M1");
  // The parameters meant for logging are a separate text in which t1 is masked.
  EXPECT_NE(std::string(api.m_strLogParams).find("t1=*"), std::string::npos);
  // The prepared body belongs to the caller, who must release it with delete[].
  delete[] api.m_pBody;

  // The reply the caller received, in its own method, converted as a post's would be.
  const std::string reply = simweb::EncryptWithPassword(
      simweb::M1KeyPassword(folder.secrets, 20261214, 5),
      "<Result ServerTime=\"20261214 100005\"><Data/><Row Mode=\"0\" Code=\"1003\" CodeMsg=\"x\"/></Result>");
  CApiRequest back;
  for (const char* v : {"X-Dovek-EncMethod", "M1", "X-Dovek-EncKey", "20261214-5"}) back.m_arrHeaders.Add(v);
  std::vector<unsigned char> bytes(reply.begin(), reply.end());
  // Here the body points into the vector, so it must not be deleted, and bytes has to stay alive
  // until ProcessApiReply returns.
  back.m_pBody = bytes.data();
  back.m_nBodyLength = int(bytes.size());
  // The page is named here beside the class and command of the original request.
  back.m_strApiName = "eOrder";
  ASSERT_EQ(obj.ProcessApiReply(2, 1, &back, &doc, nullptr), 1) << (LPCSTR)doc;
  // Mode goes to F5, Code to F6 and CodeMsg to F7. A refusal by the broker is still a converted
  // reply, so the call itself succeeds.
  EXPECT_NE(std::string(doc).find("F5='0' F6='1003' F7='x'"), std::string::npos) << (LPCSTR)doc;

  // A page that is not a trade page cannot go on the caller's channel.
  CApiRequest none;
  // Command 4 is the fills page. It is refused with code 8001 and no body is allocated, so there
  // is nothing to delete afterwards.
  EXPECT_EQ(obj.RequestApi(2, 4, &accounts, &sig, &rows, &rows, &none, &doc, nullptr), 0);
  EXPECT_NE(std::string(doc).find("<Result Code='8001'>"), std::string::npos);
  EXPECT_EQ(none.m_pBody, nullptr);
}

// Several order blocks in one post: the block document as p0, escaped, in
// key order (a missing key skipped), a result block per order block.
TEST_F(RequestTest, BlockRequestsSendTheBlockDocument) {
  std::map<std::string, std::string> form;
  const std::string reply = "<Result ServerTime=\"20261214 100000\"><Data><Row/></Data></Result>";
  tstest::HttpsServer server(FormAndReply(form, reply));
  Start("<TSInitData><StockServerForTrade>" + server.Url("/SIMS/") + "</StockServerForTrade></TSInitData>");
  // The first value of a block row is its account; bare has nothing else and tests a row without
  // parameters.
  CParamRow r1, r2, bare;
  for (const char* v : {"1234567", "0", "it's <1>", "1"}) r1.Add(v);
  for (const char* v : {"7654321", "B"}) r2.Add(v);
  bare.Add("1234567");
  COrderBlock b0, b2;
  b0.m_strId = "O'1";
  // Kind 1 is written as market S. The 7 used for the second block has no letter and gives an
  // empty mk.
  b0.m_nMarketKind = 1;
  b0.m_rows.Add(&r1);
  b0.m_rows.Add(&bare);
  for (int k = 0; k < 5; ++k) b0.m_signature.fields[k] = ("s" + std::to_string(k)).c_str();
  // Replaces the s1 set by the loop with a value that needs escaping in XML.
  b0.m_signature.fields[1] = "a&b";
  b2.m_strId = "O2";
  b2.m_nMarketKind = 7;
  b2.m_rows.Add(&r2);
  CMapStringToPtr map;
  map.SetAt("0", &b0);
  map.SetAt("2", &b2);  // key "1" is missing: skipped; "2" lies past the count of two
  CString doc;
  CResultBlocks blocks;
  // The map has two entries, so keys 0 and 1 are looked up. Key 1 is missing and key 2 is out of
  // reach, which leaves the first block alone in the document.
  ASSERT_EQ(obj.RequestBlocks(2, 1, "", &accounts, nullptr, &map, &doc, &blocks), 1) << (LPCSTR)doc;
  // The first value becomes aid and the numbering starts after it, so the fourth value, side code
  // 1, stands as p2 with the letter B. Inside a block the signature fields keep their own order,
  // CA0 to CA3 and then CA5, unlike the ca parameters of a plain request.
  EXPECT_EQ(form["p0"],
            "<Result><Data id='O&apos;1' mk='S'><Row aid='1234567'  p0='0' p1='it&apos;s &lt;1&gt;' p2='B' />"
            "<Row aid='1234567'  /><CA0>s0</CA0><CA1>a&amp;b</CA1><CA2>s2</CA2><CA3>s3</CA3><CA5>s4</CA5></Data>"
            "</Result>");
  // The account parameters still come from the account list, not from the rows.
  EXPECT_EQ(form["u0"], "1234567");
  EXPECT_EQ(form.count("ca1"), 0u) << "signatures travel inside the blocks";
  EXPECT_EQ(form.count("p1"), 0u);
  // The skipped key gets no result block either.
  EXPECT_EQ(blocks.m_blocks.GetSize(), 1);
  // The same block is now stored under two keys. Three entries make keys 0 to 2 valid, so it is
  // sent twice and counted twice.
  map.SetAt("1", &b2);
  CResultBlocks more;
  ASSERT_EQ(obj.RequestBlocks(2, 1, "", &accounts, nullptr, &map, &doc, &more), 1);
  // The market without a letter still goes out, with an empty mk, and its first parameter stays B
  // as given.
  EXPECT_NE(form["p0"].find("</Data><Data id='O2' mk=''><Row aid='7654321'  p0='B' />"), std::string::npos)
      << form["p0"];
  EXPECT_EQ(more.m_blocks.GetSize(), 3) << "keys 0 to 2 now";

  // A block text sends the single row in place of the document.
  ASSERT_EQ(obj.RequestBlocks(2, 1, "eOrder", &accounts, &rows, &map, &doc, nullptr), 1) << (LPCSTR)doc;
  EXPECT_EQ(form.count("p0"), 1u);
  // The form now holds the plain row of the fixture, with the symbol as p4 and the side letter in
  // p3, although the map is passed as well.
  EXPECT_EQ(form["p4"], "2330");
  EXPECT_EQ(form["p3"], "B");

  // The caller's channel: the same document in the prepared body.
  CApiRequest api;
  ASSERT_EQ(obj.RequestApiBlocks(2, 1, "", &accounts, nullptr, &map, &api, &doc, nullptr), 1);
  // Two layers of escaping, in this order: the apostrophe in the id first becomes an XML entity,
  // and the & and ; of that entity are then escaped for the form.
  EXPECT_NE(std::string(api.m_strParams).find("p0=%3CResult%3E%3CData+id%3D%27O%26apos%3B1%27"), std::string::npos)
      << (LPCSTR)api.m_strParams;
  // As with a plain request, the caller releases the body.
  delete[] api.m_pBody;

  // The cross-market pages' commands 3 and 4 go to the overseas pair.
  EXPECT_EQ(obj.ServerAddress(6, true, true, 3), obj.GetConfigValues().hkStockServerForTrade);
  // Only the third argument differs between the two calls, and it decides between the overseas and
  // the domestic trade server.
  EXPECT_EQ(obj.ServerAddress(6, true, false, 3), obj.GetConfigValues().stockServerForTrade);
}

// Orders of two markets in one post: each block's rows go out with their
// market's side and time-in-force letters, and each reply block is read with
// its market's table into the block's records and the caller's sent records;
// a block of a market not known is skipped.
TEST_F(RequestTest, CrossMarketOrdersComeBackPerBlock) {
  // Empty when the server starts and filled before each request, as the handler reads it anew for
  // every post.
  std::string reply;
  std::map<std::string, std::string> form;
  tstest::HttpsServer server(FormAndReply(form, reply));
  Start("<TSInitData><StockServerForTrade>" + server.Url("/SIMS/") + "</StockServerForTrade></TSInitData>");
  // Here the side is the fifth value, one place later than in the plain stock row, and the third
  // value is the order kind: 0 for lots, 1 for odd shares.
  CParamRow lots, refused, hk;
  for (const char* v : {"1234567", "", "0", "0", "1", "2330", "3", "0", "580", "", "CID7", "", "", "0"}) lots.Add(v);
  for (const char* v : {"1234567", "", "1", "0", "2", "2330", "3", "0", "580", "", "CID8", "", "", "1"}) refused.Add(v);
  for (const char* v : {"7654321", "20261214", "0", "0", "2", "00700", "100", "0", "300", "CID9"}) hk.Add(v);
  COrderBlock stock, overseas;
  stock.m_strId = "B0";
  stock.m_nMarketKind = 1;
  stock.m_rows.Add(&lots);
  // The order of the rows matters: the second reply row, which carries no client number, is
  // matched with this second row sent.
  stock.m_rows.Add(&refused);
  overseas.m_strId = "B1";
  overseas.m_nMarketKind = 3;
  overseas.m_rows.Add(&hk);
  CMapStringToPtr map;
  map.SetAt("0", &stock);
  map.SetAt("1", &overseas);
  // The first block answers one order and refuses the other. The second names its market in lower
  // case, and the third has a market letter that is not known.
  reply =
      "<Result ServerTime=\"20261214 100000\">"
      "<Data id=\"B0\" mk=\"S\"><Row OrderNo=\"A0001\" TDate=\"20261214\" OID=\"77\" IsPreOrder=\"Y\" Mode=\"1\""
      " Code=\"0\" CreateTime=\"20261214 093000123\" TT=\"0\" Qoriginal=\"3\" Qnext=\"1\" Qcurrent=\"2\" Qmatched=\"1\""
      " CanCancel=\"Y\" CanModify=\"N\" State=\"99\" StateMsg=\"ok\" Price=\"580\" PriceType=\"0\" CID=\"CID7\"/>"
      "<Row ErrCode=\"5001\" ErrMsg=\"no credit\" OrderNo=\"X\" Code=\"12\" Mode=\"1\"/></Data>"
      "<Data id=\"B1\" mk=\"hk\"><Row OrderNo=\"H1\" OID=\"8\" TDate=\"20261214\"/></Data>"
      "<Data id=\"B2\" mk=\"Z\"><Row OrderNo=\"Z1\"/></Data></Result>";
  CString doc;
  CResultBlocks blocks;
  ASSERT_EQ(obj.RequestBlocks(6, 1, "", &accounts, nullptr, &map, &doc, &blocks), 1) << (LPCSTR)doc;
  // Side 1 becomes B and the last value 0 becomes R, while the account moves out into aid.
  EXPECT_NE(form["p0"].find("<Data id='B0' mk='S'><Row aid='1234567'  p0='' p1='0' p2='0' p3='B' p4='2330' p5='3'"
                            " p6='0' p7='580' p8='' p9='CID7' p10='' p11='' p12='R' />"),
            std::string::npos)
      << form["p0"];
  // Side 2 becomes S. The market is sent as HK, yet the reply's hk is still recognised.
  EXPECT_NE(form["p0"].find("<Data id='B1' mk='HK'><Row aid='7654321'  p0='20261214' p1='0' p2='0' p3='S' "),
            std::string::npos)
      << form["p0"];
  const std::string d(doc);
  EXPECT_NE(d.find("<OrderBlock id='B0' mk='S'>\r\n<Record  F0='0'  F1=''  F2=''  F3='1'  F4='A0001'  F5='20261214'"
                   "  F6='77'  F7='1'  F8='1' "),
            std::string::npos)
      << d;
  // A row with an ErrCode gets 8200 in F0, and the broker's own code and text follow in F1 and F2.
  EXPECT_NE(d.find("F0='8200'  F1='5001'  F2='no credit'  F3='0'  F4='X'"), std::string::npos) << d;
  EXPECT_NE(d.find("<OrderBlock id='B1' mk='hk'>\r\n<Record  F0=''  F1=''  F2=''  F3=''  F4='H1'  F5='8'"),
            std::string::npos)
      << "no error and no type: F0 and F3 stay empty\n" << d;
  EXPECT_EQ(d.find("B2"), std::string::npos) << "the unknown market's block is skipped";

  // One result block for each block sent; the unknown third block of the reply adds none.
  ASSERT_EQ(blocks.m_blocks.GetSize(), 2);
  auto* item0 = static_cast<CResultBlock*>(blocks.m_blocks[0]);
  auto* item1 = static_cast<CResultBlock*>(blocks.m_blocks[1]);
  EXPECT_EQ(std::string(item0->m_strId), "B0");
  // The block's text holds the market as it stands in the reply.
  EXPECT_EQ(std::string(item0->m_strText), "S");
  ASSERT_EQ(item0->m_records.GetSize(), 2);
  // The records are the orders that were sent, completed from the reply, so their order is that of
  // the rows in the block.
  auto* taken = dynamic_cast<COrderRec*>(static_cast<CAccountParams*>(item0->m_records[0]));
  auto* no = dynamic_cast<COrderRec*>(static_cast<CAccountParams*>(item0->m_records[1]));
  ASSERT_TRUE(taken && no);
  EXPECT_EQ(std::string(taken->Qoriginal), "3000") << "lots times the trading unit";
  EXPECT_EQ(std::string(no->Qoriginal), "3") << "odd-lot order kind: as given";
  EXPECT_EQ(std::string(taken->OrderNo), "A0001");
  EXPECT_EQ(std::string(taken->Mode), "1");
  EXPECT_EQ(std::string(taken->Qmatched), "1000");
  // Original 3 less Qnext 1 leaves 2 lots, so 2000 shares. State 99 does not subtract the current
  // quantity, which would give 1000.
  EXPECT_EQ(std::string(taken->Qremain), "2000");
  EXPECT_EQ(std::string(taken->Qcurrent), "2000");
  // Current 2 less matched 1, in shares.
  EXPECT_EQ(std::string(taken->Qunmatched), "1000");
  // Only cancel is allowed, which counts 1.
  EXPECT_EQ(std::string(taken->ActionFlags), "1");
  // A state of 99 does not count as final.
  EXPECT_EQ(std::string(taken->Final), "0");
  EXPECT_EQ(std::string(taken->CreateTimeMs), "093000.123");
  EXPECT_EQ(std::string(taken->UpdateTime), "093000");
  EXPECT_EQ(std::string(no->ErrCode), "5001");
  EXPECT_EQ(std::string(no->ErrMsg), "no credit");
  EXPECT_TRUE(no->OrderNo.IsEmpty()) << "a refused row leaves only its error texts";
  ASSERT_EQ(item1->m_records.GetSize(), 1);
  auto* hkRec = dynamic_cast<COverseasOrderRecord*>(static_cast<CAccountParams*>(item1->m_records[0]));
  ASSERT_TRUE(hkRec);
  // The date was already in the row sent, as its second value.
  EXPECT_EQ(std::string(hkRec->TDate), "20261214");
  EXPECT_TRUE(hkRec->OrderNo.IsEmpty()) << "an overseas record stays as it was sent";

  // The cancel page: a futures row without its type takes the order kind
  // the request named, and its row goes out as given.
  CParamRow cancel;
  // The last value, 2, is the order kind that the reply below leaves out.
  for (const char* v : {"7654321", "TXFA7", "20261214", "90", "F0001", "", "TXF", "", "", "2"}) cancel.Add(v);
  COrderBlock futures;
  futures.m_strId = "C0";
  futures.m_nMarketKind = 2;
  futures.m_rows.Add(&cancel);
  CMapStringToPtr one;
  one.SetAt("0", &futures);
  // The handler sees this new text on the next post, so the same server also answers the cancel
  // request.
  reply = "<Result ServerTime=\"20261214 100000\"><Data id=\"C0\" mk=\"F\"><Row OrderNo=\"F0001\" Mode=\"1\""
          " CommID=\"TXFA7\" CommName=\"TX\" CreateTime=\"20261214 093000\"/></Data></Result>";
  CResultBlocks cancelled;
  ASSERT_EQ(obj.RequestBlocks(6, 2, "", &accounts, nullptr, &one, &doc, &cancelled), 1) << (LPCSTR)doc;
  // F3 holds the order kind taken from the request, and the typed record repeats it below.
  EXPECT_NE(std::string(doc).find("F0='0'  F1=''  F2=''  F3='2'  F4='F0001'"), std::string::npos) << (LPCSTR)doc;
  ASSERT_EQ(cancelled.m_blocks.GetSize(), 1);
  auto* f = dynamic_cast<CFutureOrderRecord*>(
      static_cast<CAccountParams*>(static_cast<CResultBlock*>(cancelled.m_blocks[0])->m_records[0]));
  ASSERT_TRUE(f);
  EXPECT_EQ(std::string(f->CommName), "TX");
  EXPECT_EQ(std::string(f->UpdateDate), "20261214");
  EXPECT_EQ(std::string(f->OrderKind), "2");
}

// A request of two pages (the credit summary, then the position list): a
// failing first page posts no second; a failing second leaves the first
// unconverted; either way the request fails and each page posted is logged.
TEST_F(RequestTest, TwoPagesWithTheFirstOrTheSecondFailing) {
  std::vector<std::string> posted;
  // Names the page to fail. The handler compares it on each post, and an empty name matches no
  // page.
  std::string failing;
  tstest::HttpsServer server([&](const Request& r) {
    // Keeps the last part of the path, so the names can be compared without the folder.
    posted.push_back(r.path.substr(r.path.rfind('/') + 1));
    Reply a;
    if (posted.back() == failing) {
      a.status = 500;
      return a;
    }
    a.headers = {{"X-Dovek-EncMethod", "M2"}};
    a.body = keys.Seal(posted.back() == "eCredit.aspx"
                           ? "<Result ServerTime='20261214 100000'><Data><Row Info0='7' Info4='9'/></Data></Result>"
                           : "<Result><Data><Row Type='1' Retio='1.5' Ratio='x'/><Row StockID='2330'/></Data></Result>");
    return a;
  });
  Start("<TSInitData><StockServer>" + server.Url("/SIMS/") + "</StockServer></TSInitData>");
  struct Case {
    // The page that fails, the pages expected to be posted in order, and the return value expected
    // from Request.
    const char* failing;
    std::vector<std::string> posted;
    int result;
  } cases[] = {
      {"", {"eCredit.aspx", "ePositionlist.aspx"}, 1},
      {"eCredit.aspx", {"eCredit.aspx"}, 0},
      {"ePositionlist.aspx", {"eCredit.aspx", "ePositionlist.aspx"}, 0},
  };
  CPtrArray none;
  for (const Case& c : cases) {
    failing = c.failing;
    posted.clear();
    // The log keeps growing through all three cases, so its length is noted here and the earlier
    // part is cut off below.
    const std::string before = folder.LogText("TS");
    CString doc;
    EXPECT_EQ(obj.Request(2, 7, &accounts, nullptr, &none, &none, &doc, nullptr), c.result) << c.failing;
    // A failing first page stops the request before the second is sent; a failing second is
    // noticed only after both were posted.
    EXPECT_EQ(posted, c.posted) << c.failing;
    const std::string text = (LPCSTR)doc;
    if (c.result == 1) {
      // The credit page has a single row, which is what allows a summary. Info0 and Info4 fill F0
      // and F4, and the fields between them are written empty.
      EXPECT_NE(text.find("<Summary F0='7' F1='' F2='' F3='' F4='9'  />"), std::string::npos) << text;
      EXPECT_NE(text.find("<Record F0='1' F1='' F2='' F3='' F4='' F5='' F6='' F7='' F8='' F9='' F10='' F11='' F12='' "
                          "F13='1.5'"),
                std::string::npos)
          << "Retio fills F13; Ratio does not\n" << text;
      EXPECT_NE(text.find("F2='2330'"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("<Result Code='8200'>"), std::string::npos) << text;
      EXPECT_NE(text.find("[500]"), std::string::npos) << text;
      EXPECT_EQ(text.find("<Summary"), std::string::npos) << "no page converted after a failed post";
    }
    const std::string log = folder.LogText("TS").substr(before.size());
    // A page is logged even when its post failed, so the check covers the pages expected for this
    // case, failed ones included.
    for (const std::string& page : c.posted)
      EXPECT_NE(log.find("Url=[" + server.Url("/SIMS/" + page) + "?"), std::string::npos) << c.failing << "\n" << log;
  }
}

// A multi-row page joins a row's fields with "|": a field holding one is
// refused before anything is posted.
TEST(MultiRowPageTest, ARowSeparatorInAFieldIsRefused) {
  // Overrides just the answer to IsMultiRow, so the joining of rows in the base class is what is
  // tested.
  struct MultiRowPage : tsw::CXMLParser {
    int IsMultiRow() const override { return 1; }
  } page;
  CParamRow a, b;
  for (const char* v : {"1234567", "B", "2330"}) a.Add(v);
  for (const char* v : {"1234567", "B|S", "2330"}) b.Add(v);
  CPtrArray rows;
  rows.Add(&a);
  tsw::CRequestResult result;
  // One row gives 1 in p0 and its fields in p1, joined by an escaped separator.
  EXPECT_EQ(page.BuildParameters(0, nullptr, nullptr, &rows, result, false), "p0=1&p1=1234567%7CB%7C2330");
  // The list now holds both rows. The first is still valid, but the B|S of the second would read
  // as two fields, so the whole request is refused with an exception.
  rows.Add(&b);
  EXPECT_THROW(page.BuildParameters(0, nullptr, nullptr, &rows, result, false), std::invalid_argument);
}

}  // namespace
