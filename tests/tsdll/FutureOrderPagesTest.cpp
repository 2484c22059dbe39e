// The futures and options order pages: what each sends, the client records
// it makes of the reply rows and the typed records it keeps per sent row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Dispatch.h"
#include "FutureOrderPages.h"
#include "PageTestSupport.h"
#include "RequestItem.h"

namespace {

using tstest::PageRun;

// An efOrder row: field 1 product kind, 2 symbol, 3 side, 4 price type,
// 5 price, 6 quantity, 7 open/close, 8 time in force, 9 leg 2, 10 its side,
// 12 the client order id.
std::vector<std::string> OrderRow(const std::string& side2) {
  return {"F", "1", "TXFA7", "1", "0", "17800", "2", "0", "1", side2.empty() ? "" : "TXFB7", side2, "", "CID1"};
}

TEST(FutureOrderPagesTest, NewOrderSendsLettersAndKeepsTheCallersCodes) {
  for (const char* side2 : {"", "4"}) {
    tsw::CXMLParser_fOrder page;
    PageRun run;
    run.Build(page, {OrderRow(side2)});
    EXPECT_EQ(run.form["p3"], "B");
    EXPECT_EQ(run.form["p8"], "F");
    EXPECT_EQ(run.form["p10"], *side2 ? "MS" : "") << "an empty second side goes out empty";
    EXPECT_EQ(run.form.count("p13"), 0u);
    EXPECT_EQ(page.GetPageName(), "efOrder.aspx");
    ASSERT_EQ(run.blocks.m_records.GetSize(), 1);
    const auto* r = run.Rec<CFutureOrderRecord>(0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->Account, "1234567");
    EXPECT_STREQ(r->ProductType, "1");
    EXPECT_STREQ(r->CommID, "TXFA7");
    EXPECT_STREQ(r->BS, "1") << "the record keeps the caller's code";
    EXPECT_STREQ(r->Qoriginal, "2");
    EXPECT_STREQ(r->Cond, "1");
    EXPECT_STREQ(r->BS2, side2);
    EXPECT_STREQ(r->CID, "CID1");
  }
}

TEST(FutureOrderPagesTest, NewOrderReplyKindSuccessAndMode) {
  struct Case {
    const char *attrs, *f0, *f4, *f5;
  } cases[] = {
      {"IsPreOrder='y' Code='0'", "1", "0", "1"},
      {"IsPreOrder='N' Code=''", "0", "0", "1"},
      {"Code='E12' Mode='2'", "0", "2", "0"},
      {"Type='3' IsPreOrder='Y' Mode='1'", "3", "1", "1"},
  };
  for (const Case& c : cases) {
    tsw::CXMLParser_fOrder page;
    PageRun run;
    run.Build(page, {OrderRow("")});
    ASSERT_EQ(run.Convert(page, std::string("<Result><Data><Row OrderNo='F1' TDate='20270101' OID='9' ") + c.attrs +
                                    "/></Data></Result>"),
              1)
        << run.doc;
    EXPECT_EQ(run.F(0, 0), c.f0) << c.attrs;
    EXPECT_EQ(run.F(0, 4), c.f4) << c.attrs;
    EXPECT_EQ(run.F(0, 5), c.f5) << c.attrs;
    EXPECT_EQ(run.F(0, 1), "F1");
  }
}

TEST(FutureOrderPagesTest, NewOrderModeOneCompletesTheRecordOtherModesOnlyTheKeys) {
  const std::string row =
      "OrderNo='F1' TDate='20270101' OID='9' CommName='TX' CommName2='' Qoriginal='3' Qcurrent='1' Qmatched='1' "
      "State='30' StateMsg='ok' CanCancel='Y' CanModify='y' CreateTime='20270101 084501' UpdateTime='20270101 090000' "
      "Offset='1' PriceType='1' Price='17790' AvgPrice='17790' Source='W' Code='0' CodeMsg='m' CID='C9'";
  for (const char* mode : {"1", "2"}) {
    tsw::CXMLParser_fOrder page;
    PageRun run;
    run.Build(page, {OrderRow("")});
    ASSERT_EQ(run.Convert(page, "<Result><Data><Row Mode='" + std::string(mode) + "' " + row + "/></Data></Result>"), 1);
    const auto* r = run.Rec<CFutureOrderRecord>(0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->OrderNo, "F1");
    EXPECT_STREQ(r->TDate, "20270101");
    EXPECT_STREQ(r->OID, "9");
    EXPECT_STREQ(r->Mode, mode);
    EXPECT_STREQ(r->CreateDate, "20270101");
    EXPECT_STREQ(r->CreateTime, "084501");
    EXPECT_EQ(r->GetDate(), 20270101);
    EXPECT_EQ(r->GetTime(), 84501);
    const bool full = std::string(mode) == "1";
    EXPECT_STREQ(r->CommName, full ? "TX" : "");
    EXPECT_STREQ(r->Qmatched, full ? "1" : "");
    EXPECT_STREQ(r->Qopen, full ? "2" : "");
    EXPECT_STREQ(r->Qunmatched, full ? "0" : "");
    EXPECT_STREQ(r->ActionFlags, full ? "3" : "");
    EXPECT_STREQ(r->Final, full ? "0" : "");
    EXPECT_STREQ(r->Offset, full ? "1" : "0") << "the caller's until the reply says";
    EXPECT_STREQ(r->Price, full ? "17790" : "17800");
    EXPECT_STREQ(r->UpdateTime, full ? "090000" : "");
    EXPECT_STREQ(r->CID, full ? "C9" : "CID1");
  }
}

TEST(FutureOrderPagesTest, ModifyKeepsThePriceChangeAndTheOrdersSymbols) {
  // Field 0 the change kind, 1 trade date, 2 order id, 3 number, 4 quantity,
  // 5 product, 6 current, 7 matched, 8 kind; a price change 11-13.
  const std::vector<std::string> priceRow = {"2", "20270101", "9", "F1", "3", "1", "3", "0", "1",
                                             "", "", "1", "17750", "2"};
  CPtrArray own;
  CParamRow symbols;
  symbols.Add("TXFA7");
  symbols.Add("TXFB7");
  own.Add(&symbols);
  tsw::CXMLParser_fModifyOrder page;
  page.SetParamRows(&own);
  PageRun run;
  run.Build(page, {priceRow});
  EXPECT_EQ(run.form["p13"], "I");
  EXPECT_EQ(run.form["p12"], "17750");
  const auto* r = run.Rec<CFutureOrderRecord>(0);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->OID, "9");
  EXPECT_STREQ(r->OrderNo, "F1");
  EXPECT_STREQ(r->Qcurrent, "3");
  EXPECT_STREQ(r->OrderKind, "1");
  EXPECT_STREQ(r->Price, "17750");
  EXPECT_STREQ(r->Cond, "2");
  EXPECT_STREQ(r->CommID, "TXFA7");
  EXPECT_STREQ(r->CommID2, "TXFB7");
  ASSERT_EQ(run.Convert(page,
                        "<Result><Data><Row OrderNo='F1' Mode='1' Code='E1' CommID='TXFA7' CommName='TX' Qcurrent='3' "
                        "Price='17750' PriceType='1' Cond='I' UpdateTime='20270101 091500'/></Data></Result>"),
            1);
  EXPECT_EQ(run.F(0, 0), "1") << "the kind sent with the request";
  EXPECT_EQ(run.F(0, 5), "0");
  EXPECT_EQ(run.F(0, 6), "E1");
  EXPECT_STREQ(r->CommName, "TX");
  EXPECT_STREQ(r->Cond, "I");
  EXPECT_STREQ(r->UpdateTime, "091500");

  // A quantity change keeps no price; a reply row beyond what was sent changes nothing.
  tsw::CXMLParser_fModifyOrder qty;
  PageRun q;
  q.Build(qty, {{"1", "20270101", "9", "F1", "3", "1", "2", "0", ""}});
  EXPECT_STREQ(q.Rec<CFutureOrderRecord>(0)->Price, "");
  ASSERT_EQ(q.Convert(qty, "<Result><Data><Row Mode='1'/><Row Mode='1' Qcurrent='7'/></Data></Result>"), 1);
  EXPECT_EQ(q.F(0, 0), "0") << "an empty kind reads 0";
  EXPECT_EQ(q.F(1, 0), "0");
  EXPECT_EQ(q.blocks.m_records.GetSize(), 1);
}

TEST(FutureOrderPagesTest, MultiOrderGivesEachRowItsOwnResult) {
  auto row = [](const char* account, const char* cid) {
    std::vector<std::string> r = {account};
    for (const std::string& v : OrderRow("")) r.push_back(v);
    r[13] = cid;
    return r;
  };
  tsw::CXMLParser_fMultiOrder page;
  PageRun run;
  run.Build(page, {row("7654321", "C1"), row("7654321", "C2"), row("7654321", "C3")});
  EXPECT_EQ(run.form["p0"], "3");
  EXPECT_EQ(run.form["p1"], "7654321|F|1|TXFA7|B|0|17800|2|0|F||||C1");
  ASSERT_EQ(run.Convert(page,
                        "<Result><Data>"
                        "<Row Mode='1' OrderNo='F1' TDate='20270101' OID='1' Qoriginal='2' Qcurrent='0' Qmatched='0' "
                        "State='30' IsPreOrder='Y' Offset='9' CID='C1'/>"
                        "<Row ErrCode='E7' ErrMsg='no margin' Mode='1' OrderNo='X'/>"
                        "</Data></Result>"),
            1)
      << run.doc;
  EXPECT_EQ(run.F(0, 0), "0");
  EXPECT_EQ(run.F(0, 3), "1");
  EXPECT_EQ(run.F(1, 0), "8200");
  EXPECT_EQ(run.F(1, 1), "E7");
  EXPECT_EQ(run.F(1, 3), "<absent>");
  const auto *a = run.Rec<CFutureOrderRecord>(0), *b = run.Rec<CFutureOrderRecord>(1),
             *c = run.Rec<CFutureOrderRecord>(2);
  ASSERT_TRUE(a && b && c);
  EXPECT_STREQ(a->Account, "7654321");
  EXPECT_STREQ(a->OrderNo, "F1");
  EXPECT_STREQ(a->Qopen, "2");
  EXPECT_STREQ(a->Offset, "0") << "the multi page leaves the open/close code the caller's";
  EXPECT_STREQ(b->ErrMsg, "no margin");
  EXPECT_STREQ(b->OrderNo, "") << "a failed row keeps only its error";
  EXPECT_STREQ(c->ErrCode, "8200") << "a row the reply does not answer is not taken as accepted";
  EXPECT_STREQ(c->ErrMsg, tsw::TsString(4003).c_str());
}

TEST(FutureOrderPagesTest, MultiCancelTakesTheKindFromItsRecord) {
  tsw::CXMLParser_fMultiCancelOrder page;
  PageRun run;
  run.Build(page, {{"7654321", "20270101", "9", "F1", "x", "1", "3"}, {"7654321", "20270101", "10", "F2", "x", "", "3"}});
  EXPECT_EQ(run.form["p1"], "7654321|20270101|9|F1|x|1|3");
  ASSERT_EQ(run.Convert(page,
                        "<Result><Data><Row Mode='1' Qcurrent='0' CommID='TXFA7' UpdateTime='20270101 093000'/>"
                        "<Row Mode='2' Type='0'/></Data></Result>"),
            1);
  EXPECT_EQ(run.F(0, 3), "1");
  EXPECT_EQ(run.F(1, 3), "0");
  const auto* a = run.Rec<CFutureOrderRecord>(0);
  EXPECT_STREQ(a->OrderNo, "F1");
  EXPECT_STREQ(a->ProductType, "3");
  EXPECT_STREQ(a->Qcurrent, "0");
  EXPECT_STREQ(a->CommID, "TXFA7");
  EXPECT_STREQ(a->UpdateTime, "093000");
}

TEST(FutureOrderPagesTest, IOrderPagesSendLettersAndCompleteByIndex) {
  {
    tsw::CXMLParser_fIOrderSet page;
    PageRun run;
    std::vector<std::string> row(20, "");
    row[2] = "1";
    row[3] = "TXFA7";
    row[4] = "2";
    row[9] = "1";
    row[11] = "090000";
    row[19] = "1";
    run.Build(page, {row});
    EXPECT_EQ(run.form["p4"], "S");
    EXPECT_EQ(run.form["p9"], "F");
    EXPECT_EQ(run.form["p19"], "B");
    ASSERT_EQ(run.Convert(page, "<Result><Data><Row IOID='I5' Date='20270101'/></Data></Result>"), 1);
    EXPECT_EQ(run.F(0, 0), "0");
    const auto* r = run.Rec<CFutureIOrderRecord>(0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->BS, "2");
    EXPECT_STREQ(r->TTime, "090000");
    EXPECT_STREQ(r->IOID, "I5");
    EXPECT_STREQ(r->Date, "20270101");
  }
  {
    tsw::CXMLParser_fIExecute page;
    PageRun run;
    run.Build(page, {{"7654321", "20270101", "1", "I5"}});
    EXPECT_EQ(page.GetPageName(), "eIExecute.aspx");
    EXPECT_EQ(run.form["p2"], "F");
    ASSERT_EQ(run.Convert(page, "<Result><Data><Row IOID='I5' Date='20270101' Mode='1'/></Data></Result>"), 1);
    EXPECT_STREQ(run.Rec<CFutureIOrderRecord>(0)->Mode, "1");
  }
  {
    tsw::CXMLParser_fIOrderCancel page;
    PageRun run;
    run.Build(page, {{"20270101", "0", "I5"}});
    EXPECT_EQ(run.form["p1"], "S");
    EXPECT_EQ(run.blocks.m_records.GetSize(), 0) << "the single cancel keeps no record";
  }
  {
    tsw::CXMLParser_fIOrderMultiCancel page;
    PageRun run;
    run.Build(page, {{"20270101", "1", "I5"}, {"20270101", "1", "I6"}, {"20270101", "7", "I7"}});
    EXPECT_EQ(run.form["p1"], "20270101|F|I5");
    EXPECT_EQ(run.form["p3"], "20270101||I7") << "an unknown market code has no letter";
    ASSERT_EQ(run.Convert(page,
                          "<Result><Data><Row IOID='I5' Date='20270101' Mode='1'/>"
                          "<Row ErrCode='E3' ErrMsg='gone'/></Data></Result>"),
              1);
    EXPECT_EQ(run.F(1, 0), "8200");
    const auto *a = run.Rec<CFutureIOrderRecord>(0), *b = run.Rec<CFutureIOrderRecord>(1),
               *c = run.Rec<CFutureIOrderRecord>(2);
    EXPECT_STREQ(a->Mode, "1");
    EXPECT_STREQ(a->ErrCode, "");
    EXPECT_STREQ(b->ErrCode, "E3") << "a refused cancel reads refused";
    EXPECT_STREQ(c->ErrCode, "8200");
  }
}

TEST(FutureOrderPagesTest, ClassFourCommandsCreateTheirPages) {
  struct Case {
    int cmd;
    const char* page;
  } cases[] = {{1, "efOrder.aspx"},          {2, "efModifyOrder.aspx"},      {47, "efModifyOrder.aspx"},
               {10, "efMultiOrder.aspx"},    {11, "efMultiCancelOrder.aspx"}, {32, "efIOrderSet.aspx"},
               {38, "eIExecute.aspx"},       {39, "eIOrderCancel.aspx"},      {40, "eIOrderMultiCancel.aspx"}};
  for (const Case& c : cases) {
    tsw::ParserList parsers;
    ASSERT_TRUE(tsw::CreatePageParsers(0x04, 4, c.cmd, parsers)) << c.cmd;
    ASSERT_EQ(parsers.size(), 1u);
    EXPECT_NE(dynamic_cast<tsw::CFutureOrderPage*>(parsers[0].get()), nullptr) << c.cmd << " is built";
    EXPECT_EQ(parsers[0]->GetPageName(), c.page);
    EXPECT_EQ(parsers[0]->NeedsSignature(), 1);
    EXPECT_EQ(parsers[0]->IsTradeRequest(), 1);
    EXPECT_EQ(parsers[0]->UseAccountParams(0), 1);
    EXPECT_EQ(parsers[0]->UseAccountParams(2), 0);
  }
  for (int cmd : {0, 18, 19, 48}) {
    tsw::ParserList none;
    EXPECT_FALSE(tsw::CreatePageParsers(0x04, 4, cmd, none)) << cmd;
  }
  tsw::ParserList gated;
  EXPECT_FALSE(tsw::CreatePageParsers(0x11, 4, 1, gated)) << "no futures bit, no futures page";
}

}  // namespace
