// The futures conditional order query and the combined trade query: their
// order, client fields, and the typed records the caller gets.
#include <gtest/gtest.h>

#include <string>

#include "FutureTradeQueryPages.h"
#include "PageTestSupport.h"

namespace {

using tstest::PageRun;

// Runs canned replies through the conditional order page and the combined trade page and checks
// what reaches the caller. The conditional page fills both a document and typed records; the
// combined page fills records alone, all in one list, so each carries its kind. Both tests build
// first, then convert, and read results by position. A position therefore depends on the sort
// inside a kind and, for the combined page, on the order of the Data blocks as well. The reply
// below serves the first test twice, with and without a record holder.
const char* const kIOrders =
    "<Result><Data>"
    "<Row Date='20270101' AID='7654321' IOID='I1' FromDate='20270101' EndDate='20270110' CommID='TXFA7' BS='B' "
    "CreateTime='20270101 090000' CanCancel='Y' CanExecute='n' CanSuspend='y' ReachType='10' Qcurrent='7' "
    "Qmatched='2' State='30' IsPreOrder='y' Source='W' Code='0' CodeMsg='ok' Qfail='1' TTime='0930'>"
    "<Detail><Subrow Action='40' CreateTime='20270101 090100'/><Subrow Action='30'/><Subrow Action='10'/>"
    "<Subrow/></Detail>"
    "</Row>"
    "<Row IOID='I2' CreateTime='20270101 100000' ReachType='1' State='99'/>"
    "</Data></Result>";

// I1 comes first in the reply but was created an hour before I2, so it must end up at index 1.
TEST(FutureTradeQueryPagesTest, ConditionalOrdersAreNewestFirstWithTheirFlagsAndRecords) {
  tsw::CXMLParser_fIQuery page;
  PageRun run;
  run.Build(page, {});
  ASSERT_EQ(run.Convert(page, kIOrders), 1) << run.doc;
  ASSERT_EQ(run.Records(), 2);
  EXPECT_EQ(run.F(0, 2), "I2") << "newest first";
  // Reach type 1 gives 0 and type 10 gives 1, as the other row shows.
  EXPECT_EQ(run.F(0, 34), "0") << "reach type 1";
  EXPECT_EQ(run.F(0, 21), "1") << "state 99 is not an active state";
  // Cancel adds 1 and suspend adds 4, which makes 5. CanExecute='n' adds nothing.
  EXPECT_EQ(run.F(1, 28), "5") << "cancel and suspend";
  EXPECT_EQ(run.F(1, 34), "1");
  EXPECT_EQ(run.F(1, 21), "0");
  EXPECT_EQ(run.F(1, 25), "1");
  EXPECT_EQ(run.F(1, 29), "20270101");
  EXPECT_EQ(run.F(1, 7), "1");
  // Actions 30 and 10 pass through unchanged; an unlisted or missing action is written as 99
  // instead of being dropped, so the sub-rows keep their positions.
  EXPECT_EQ(run.D(1, 0, 0), "99") << "40 is no conditional order action";
  EXPECT_EQ(run.D(1, 1, 0), "30");
  EXPECT_EQ(run.D(1, 2, 0), "10");
  EXPECT_EQ(run.D(1, 3, 0), "99") << "an empty action";
  EXPECT_EQ(run.D(1, 0, 2), "090100");
  EXPECT_EQ(run.D(1, 1, 1), "<absent>") << "no creation time, no fields";

  const auto* r = run.Rec<CFutureIOrderRecord>(1);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->Account, "7654321");
  EXPECT_STREQ(r->IOID, "I1");
  EXPECT_STREQ(r->EndDate, "20270110");
  // Qcurrent 7 less Qmatched 2. Row I2 has neither quantity, and its record must say 0 rather than
  // an empty text.
  EXPECT_STREQ(r->Qunmatched, "5");
  EXPECT_STREQ(r->ActionFlags, "5");
  EXPECT_STREQ(r->State, "30");
  EXPECT_STREQ(r->Source, "W");
  EXPECT_STREQ(r->Code, "0");
  EXPECT_STREQ(r->CodeMsg, "ok");
  EXPECT_STREQ(r->Qfail, "1");
  EXPECT_STREQ(r->TTime, "0930");
  EXPECT_EQ(r->GetDate(), 20270101);
  // The four sub-rows show up in the document only; the record gets no children from them.
  EXPECT_EQ(r->Children.GetSize(), 0);
  EXPECT_STREQ(run.Rec<CFutureIOrderRecord>(0)->Qunmatched, "0") << "empty quantities";

  // Without the caller's holder: the same document and no records.
  PageRun bare;
  // The holder is taken away before the page is built. The same page object runs again, so the
  // equal documents below also show that no rows were left over from the first run.
  bare.result.SetResultBlocks(nullptr);
  bare.Build(page, {});
  ASSERT_EQ(bare.Convert(page, kIOrders), 1);
  EXPECT_EQ(bare.doc, run.doc);
  EXPECT_EQ(bare.blocks.m_records.GetSize(), 0);
}

// The blocks arrive as kinds 3, 0, 7, 1, 2 and the records follow that order with kind 7 left out.
// Indexes 0 and 1 are positions, 2 and 3 orders, 4 the fill, 5 and 6 the lots.
TEST(FutureTradeQueryPagesTest, TheCombinedQueryHandsEachKindAsItsRecordsAndSkipsUnknownKinds) {
  tsw::CXMLParser_fQueryTrade page;
  PageRun run;
  run.Build(page, {});
  ASSERT_EQ(run.Convert(page,
                        "<Result>"
                        "<Data Type='3'><Row ProductType='1' CommID='TXFA7' BS='S' Qty='2' SortKey='2'/>"
                        "<Row ProductType='1' CommID='MXFA7' BS='B' Qty='1' SortKey='1'/></Data>"
                        "<Data Type='0'>"
                        "<Row AID='7654321' OrderNo='F1' BS='B' CreateTime='20270101 090000' Qoriginal='3' "
                        "Qcurrent='3' Qmatched='1' State='30' CanModify='Y' Cond='I' ConfirmTime='20270101 090001'>"
                        "<Detail><Subrow Action='4' BS='B' QtyMatch='1' CreateTime='20270101 090002'/></Detail></Row>"
                        "<Row AID='7654321' OrderNo='F2' CreateTime='20270101 100000'/>"
                        "</Data>"
                        "<Data Type='7'><Row OrderNo='X'/></Data>"
                        "<Data Type='1'><Row TDate='20270101' MatchTime='090002' OrderNo='F1' OMID='1' BS='OS' "
                        "Cond='R'/></Data>"
                        "<Data Type='2'><Row ProductType='2' CommID='TXO' BS='S'/><Row ProductType='0' CommID='A' "
                        "BS='MB' Deposit1='9000'/></Data>"
                        "</Result>"),
            1)
      << run.doc;
  EXPECT_EQ(run.doc.find("<Records>"), std::string::npos) << "no client document";
  ASSERT_EQ(run.blocks.m_records.GetSize(), 7) << "two positions, two orders, a fill, two lots";
  // Reads the kind through CAccountParams, which lets one helper serve records of different types.
  auto kind = [&](int i) { return std::string(run.Rec<CAccountParams>(i)->RecKind); };
  EXPECT_EQ(kind(0), "3");
  EXPECT_EQ(kind(2), "0");
  EXPECT_EQ(kind(4), "1");
  EXPECT_EQ(kind(5), "2");

  const auto* pos = run.Rec<CFutureTradePositionRecord>(0);
  ASSERT_NE(pos, nullptr);
  // The rows carry sort keys 2 and 1 in that order, and the page must not act on them.
  EXPECT_STREQ(pos->CommID, "TXFA7") << "positions have no order of their own: as the broker lists them";
  EXPECT_STREQ(pos->BS, "2");
  EXPECT_STREQ(pos->SortKey, "2");

  const auto* newest = run.Rec<CFutureOrderRecord>(2);
  const auto* older = run.Rec<CFutureOrderRecord>(3);
  ASSERT_TRUE(newest && older);
  EXPECT_STREQ(newest->OrderNo, "F2") << "orders newest first";
  EXPECT_EQ(newest->Children.GetSize(), 0);
  // CanModify alone gives 2, the modify part of the flags.
  EXPECT_STREQ(older->ActionFlags, "2");
  EXPECT_STREQ(older->Qunmatched, "2");
  EXPECT_STREQ(older->Cond, "2");
  EXPECT_STREQ(older->CreateTime, "090000");
  // The time half of the order's ConfirmTime lands in this field.
  EXPECT_STREQ(older->Extra42, "090001");
  ASSERT_EQ(older->Children.GetSize(), 1) << "the fill goes under its own order, not the position listed first";
  const auto* fill = static_cast<const CFutureFillDetailRecord*>(older->Children.GetAt(0));
  EXPECT_STREQ(fill->Action, "4");
  EXPECT_STREQ(fill->CreateTime, "090002");

  const auto* match = run.Rec<CFutureMatchRecord>(4);
  ASSERT_NE(match, nullptr);
  EXPECT_STREQ(match->BS, "6");
  EXPECT_STREQ(match->Cond, "R");
  EXPECT_STREQ(match->OMID, "1");

  const auto* lot = run.Rec<CFuturePositionRecord>(5);
  ASSERT_NE(lot, nullptr);
  // The reply lists the type 2 lot first, so the sort has to swap the two.
  EXPECT_STREQ(lot->CommID, "A") << "lots ascending: type 0 first";
  EXPECT_STREQ(lot->BS, "3");
  // The amount comes from Deposit1, the one deposit attribute this row has.
  EXPECT_STREQ(lot->Deposit, "9000");
}

}  // namespace
