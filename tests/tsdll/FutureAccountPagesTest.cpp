// The futures and options account pages: their order, the client fields
// they write from the broker's names, and the statement text kept as sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Dispatch.h"
#include "FutureAccountPages.h"
#include "PageTestSupport.h"

namespace {

using tstest::PageRun;

TEST(FutureAccountPagesTest, PastFillsAreNewestFirstWithTheirSideCodes) {
  tsw::CXMLParser_fHisMatch page;
  PageRun run;
  run.Build(page, {{"20261201", "20261231"}});
  ASSERT_EQ(run.Convert(page,
                        "<Result><Data>"
                        "<Row TDate='20261230' MatchTime='090000' OrderNo='F1' BS='B' AID='7654321' "
                        "CommLongName='TAIEX Futures' Offset='1'/>"
                        "<Row TDate='20261231' MatchTime='084500' OrderNo='F2' BS='S' BS2='MB' CommID='TXFA7'/>"
                        "<Row TDate='20261230' MatchTime='133000' OrderNo='F3' BS='OB' Fee='40'/>"
                        "</Data></Result>"),
            1)
      << run.doc;
  ASSERT_EQ(run.Records(), 3);
  EXPECT_EQ(run.F(0, 12), "F2") << "the latest day first";
  EXPECT_EQ(run.F(1, 12), "F3") << "then the later time of the day before";
  EXPECT_EQ(run.F(2, 12), "F1");
  EXPECT_EQ(run.F(0, 4), "2");
  EXPECT_EQ(run.F(0, 9), "3");
  EXPECT_EQ(run.F(0, 2), "TXFA7");
  EXPECT_EQ(run.F(1, 4), "5");
  EXPECT_EQ(run.F(1, 14), "40");
  EXPECT_EQ(run.F(2, 21), "7654321");
  EXPECT_EQ(run.F(2, 22), "TAIEX Futures");
  EXPECT_EQ(run.F(2, 20), "1");
  EXPECT_EQ(run.blocks.m_records.GetSize(), 0) << "no typed records for past fills";
}

TEST(FutureAccountPagesTest, ClosedPositionsKeepTheReplyOrderAndTheirOpeningLots) {
  tsw::CXMLParser_fClosedPosition page;
  PageRun run;
  run.Build(page, {});
  ASSERT_EQ(run.Convert(page,
                        "<Result><Data>"
                        "<Row TDate='20270101' CommID='TXFA7' MatchTime='20270101 101500' BS='S' BS2='MS' Qty='2' "
                        "OffsetGain='4000' TransNo='T9'>"
                        "<Detail><Subrow OrgTDate='20261230' OrgTransNo='T1' OrgQty='1' OrgPrice='17800' OrgBS='B'/>"
                        "<Subrow OrgTDate='20261231' OrgTransNo='T2' OrgQty='1' OrgBS='OB' OrgBS2='B' "
                        "OrgFee='40'/></Detail>"
                        "</Row>"
                        "<Row TDate='20270101' CommID='MXFA7' MatchTime='late' BS='B'/>"
                        "</Data></Result>"),
            1)
      << run.doc;
  ASSERT_EQ(run.Records(), 2);
  EXPECT_EQ(run.F(0, 3), "TXFA7") << "not ordered";
  EXPECT_EQ(run.F(0, 1), "20270101");
  EXPECT_EQ(run.F(0, 2), "101500");
  EXPECT_EQ(run.F(0, 4), "2");
  EXPECT_EQ(run.F(0, 21), "4");
  EXPECT_EQ(run.F(0, 17), "4000");
  EXPECT_EQ(run.F(0, 24), "T9");
  EXPECT_EQ(run.F(1, 1), "<absent>") << "an unsplit MatchTime writes nothing";
  EXPECT_EQ(run.D(0, 0, 1), "T1");
  EXPECT_EQ(run.D(0, 0, 4), "17800");
  EXPECT_EQ(run.D(0, 0, 7), "1");
  EXPECT_EQ(run.D(0, 1, 7), "5");
  EXPECT_EQ(run.D(0, 1, 8), "1");
  EXPECT_EQ(run.D(0, 1, 10), "40");
}

// The pages converted by their table alone: where each broker name lands.
TEST(FutureAccountPagesTest, TablePagesMapTheBrokersNamesToTheirFields) {
  struct Case {
    const char* className;
    const char* page;
    const char* row;
    std::vector<std::pair<int, std::string>> fields;
  };
  const Case cases[] = {
      {"CXMLParser_fHisEquity", "efHisEquity.aspx", "<Row Date='20261231' Currency='TWD' F1='a' F3='c' F11='k'/>",
       {{0, "20261231"}, {1, "TWD"}, {2, "a"}, {4, "c"}, {12, "k"}, {3, ""}}},
      {"CXMLParser_fMarginpress", "efMarginpress.aspx",
       "<Row AID='7654321' TDate='20270101' F1='x' F7='y' Amount='120000' Currency='TWD'/>",
       {{0, "7654321"}, {1, "20270101"}, {2, "x"}, {8, "y"}, {9, "120000"}, {10, "TWD"}}},
      {"CXMLParser_fPayBankAccount", "efPayBankAccount.aspx",
       "<Row BankNo='812' BankAccount='0012345678' Currency='TWD' BankName='Taishin' Amount='5000'/>",
       {{0, "812"}, {1, "0012345678"}, {2, "TWD"}, {3, "Taishin"}, {4, "5000"}}},
      {"CXMLParser_fCoverCall", "efCoverCall.aspx",
       "<Row StockID='2330' StockName='TSMC' Qty='2000' CommID='TXO' SellCall='2' Cost='1000'/>",
       {{0, "2330"}, {1, "TSMC"}, {2, "2000"}, {3, "TXO"}, {4, "2"}, {5, "1000"}}},
      {"CXMLParser_fWithdrawAmount", "efWithdrawAmount.aspx", "<Row AID='7654321' Amount='250000' Currency='TWD'/>",
       {{0, "7654321"}, {1, "250000"}, {2, "TWD"}}},
      {"CXMLParser_fWithdrawBankAccount", "efWithdrawBankAccount.aspx",
       "<Row BankNo='812' BankAccount='001' Currency='TWD' BankName='Taishin' AID='7654321' Amount='9'/>",
       {{0, "812"}, {1, "001"}, {3, "Taishin"}, {4, "7654321"}, {5, "9"}}},
      {"CXMLParser_fQueryMargin", "efQueryMargin.aspx", "<Row CommID='TXF' CommName='TX' Deposit='184000' KeepDeposit='141000'/>",
       {{0, "TXF"}, {1, "TX"}, {2, "184000"}, {3, "141000"}}},
      {"CXMLParser_fTrans2", "efTrans.aspx", "<Row TDate='20270101' F1='a' F3='S' F4='d' BillPrice='17800' OrderNo='F1'/>",
       {{0, "20270101"}, {1, "a"}, {3, "2"}, {4, "d"}, {10, "17800"}, {11, "F1"}}},
      {"CXMLParser_fWithdrawApply", "efWithdrawApply.aspx", "<Row Code='0' Msg='OK'/>", {{0, "0"}, {1, "OK"}}},
      {"CXMLParser_fWithdrawCancel", "efWithdrawCancel.aspx", "<Row Code='9' Msg='no'/>", {{0, "9"}, {1, "no"}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<tsw::CXMLParser> page = tsw::CreateBuiltPage(c.className, 0);
    ASSERT_NE(page, nullptr) << c.className;
    EXPECT_EQ(page->GetPageName(), c.page);
    PageRun run;
    run.Build(*page, {});
    ASSERT_EQ(run.Convert(*page, std::string("<Result><Data>") + c.row + "</Data></Result>"), 1) << c.className;
    ASSERT_EQ(run.Records(), 1) << c.className;
    for (const auto& [n, v] : c.fields) EXPECT_EQ(run.F(0, n), v) << c.className << " F" << n;
  }
}

TEST(FutureAccountPagesTest, WithdrawalsSplitTheirCreationTimeAndSayWhetherTheyCanChange) {
  for (bool past : {false, true}) {
    tsw::CXMLParser_fQueryWithdraw page(past);
    PageRun run;
    run.Build(page, {});
    ASSERT_EQ(run.Convert(page,
                          "<Result><Data>"
                          "<Row AID='7654321' CreateTime='20270101 093000' CanModify='y' Amount='1000' BankName='B' "
                          "Action='1' CID='C1'/>"
                          "<Row CreateTime='2027 0930' CanModify='N'/>"
                          "<Row/>"
                          "</Data></Result>"),
              1)
        << run.doc;
    ASSERT_EQ(run.Records(), 3);
    EXPECT_EQ(run.F(0, 2), "20270101");
    EXPECT_EQ(run.F(0, 3), "093000");
    EXPECT_EQ(run.F(0, 13), "1") << "letter case ignored";
    EXPECT_EQ(run.F(0, 6), "1000");
    EXPECT_EQ(run.F(0, past ? 16 : 14), "C1");
    EXPECT_EQ(run.F(0, past ? 15 : 16), "1");
    EXPECT_EQ(run.F(0, 14), past ? "B" : "C1");
    for (int i : {1, 2}) {
      EXPECT_EQ(run.F(i, 2), "") << "an unsplit time still writes both fields";
      EXPECT_EQ(run.F(i, 3), "");
      EXPECT_EQ(run.F(i, 13), "0");
    }
  }
}

TEST(FutureAccountPagesTest, WithdrawalRequestsAreSignedWithTheAccountAtLevelsZeroAndOne) {
  for (const char* name : {"CXMLParser_fWithdrawApply", "CXMLParser_fWithdrawCancel"}) {
    std::unique_ptr<tsw::CXMLParser> page = tsw::CreateBuiltPage(name, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->NeedsSignature(), 1) << name;
    EXPECT_EQ(page->UseAccountParams(0), 1);
    EXPECT_EQ(page->UseAccountParams(1), 1);
    EXPECT_EQ(page->UseAccountParams(2), 0);
    EXPECT_EQ(page->IsTradeRequest(), 0);
  }
}

TEST(FutureAccountPagesTest, StatementTextsComeAsSent) {
  for (const char* name : {"CXMLParser_fTrans", "CXMLParser_fmergeTrans"}) {
    std::unique_ptr<tsw::CXMLParser> page = tsw::CreateBuiltPage(name, 0);
    ASSERT_NE(page, nullptr);
    PageRun run;
    run.Build(*page, {});
    ASSERT_EQ(run.Convert(*page, "<Result><Data><P>Statement</P> 2027</Data></Result>"), 1) << name;
    EXPECT_NE(run.doc.find("<Info><Data><![CDATA[Statement 2027]]></Data></Info>"), std::string::npos) << run.doc;
  }
}

TEST(FutureAccountPagesTest, TheEquityStatementIsTheDataTextAsSent) {
  tsw::CXMLParser_fEquity page;
  PageRun run;
  run.Build(page, {});
  ASSERT_EQ(run.Convert(page, "<Result><Data><B>Equity</B> 1,234,567 ]]&gt; <I>TWD</I></Data></Result>"), 1);
  std::string text;
  for (pugi::xml_node n : run.parsed.child("Result").child("Data").child("Info").child("Data").children())
    text += n.value();
  EXPECT_EQ(text, "Equity 1,234,567 ]]> TWD") << run.doc;
  PageRun none;
  none.Build(page, {});
  EXPECT_EQ(none.Convert(page, "<Result><Other/></Result>"), 0) << "no data, no statement";
}

// Every class 4 account page the command table names is built, under the table's file name.
TEST(FutureAccountPagesTest, TheCommandTableReachesEachAccountPage) {
  for (int command : {6, 8, 9, 12, 13, 14, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 33, 34, 35, 41, 42}) {
    tsw::ParserList parsers;
    ASSERT_TRUE(tsw::CreatePageParsers(0x0e, 4, command, parsers)) << command;
    ASSERT_EQ(parsers.size(), 1u);
    for (const tsw::DispatchRow& r : tsw::DispatchTable())
      if (r.requestClass == 4 && r.command == command) {
        EXPECT_EQ(parsers[0]->GetPageName(), r.pages[0].page);
      }
    EXPECT_NE(parsers[0]->GetPageName(), "") << command << " is served by the refusing stand-in";
  }
}

}  // namespace
