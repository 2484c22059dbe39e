// The futures and options query pages: what they send, their order, the
// client fields they write and the typed records they hand the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FutureQueryPages.h"
#include "PageTestSupport.h"

namespace {

using tstest::PageRun;

// Feeds hand-written replies to the query pages through PageRun and checks both outputs at once.
// Build collects the request as form parameters, and Convert then turns a reply into a document
// whose fields F reads by row and number and D reads by row, sub-row and number. Where a page also
// hands over typed records, Rec fetches them from the caller's holder by the same sorted index.
// Replies list rows out of order on purpose, so an index proves the sort as well as the mapping.
TEST(FutureQueryPagesTest, OrderQueryDropsFieldZeroSortsNewestFirstAndKeepsChanges) {
  tsw::CXMLParser_fQueryAll page;
  PageRun run;
  run.Build(page, {{"caller", "a", "b"}});
  EXPECT_EQ(run.form["p0"], "a") << "the caller's field 0 does not go out";
  EXPECT_EQ(run.form["p1"], "b");
  EXPECT_EQ(run.form.count("p2"), 0u);
  const std::string reply =
      "<Result><Data>"
      "<Row TDate='20270101' AID='7654321' OID='1' OrderNo='F1' ProductType='1' CommID='TXFA7' BS='B' Cond='R' "
      "State='30' IsPreOrder='n' CanCancel='Y' CanModify='y' Qoriginal='3' Qcurrent='3' Qmatched='1' "
      "CreateTime='20270101 084500' ConfirmTime='bad'>"
      "<Detail><Subrow Action='0' CreateTime='20270101 084500' BS='B' Cond='I' QtyMatch='0'/>"
      "<Subrow Action='7' ConfirmTime='20270101 090001' OMID='3' BS='S' QtyMatch='1' PriceMatch='17800'/></Detail>"
      "</Row>"
      "<Row OrderNo='F2' BS='OS' BS2='MB' CreateTime='20270101 093000' IsPreOrder='Y' ConfirmTime='20270101 093001'/>"
      "</Data></Result>";
  ASSERT_EQ(run.Convert(page, reply), 1) << run.doc;
  ASSERT_EQ(run.Records(), 2);
  EXPECT_EQ(run.F(0, 3), "F2") << "newest first";
  // The side letters become codes: OS gives 6 here and the MB of BS2 gives 3 below, while plain B
  // gives 1 in the other row.
  EXPECT_EQ(run.F(0, 7), "6");
  EXPECT_EQ(run.F(0, 10), "3");
  EXPECT_EQ(run.F(0, 25), "1");
  EXPECT_EQ(run.F(0, 28), "0");
  EXPECT_EQ(run.F(0, 34), "20270101");
  EXPECT_EQ(run.F(1, 7), "1");
  EXPECT_EQ(run.F(1, 15), "0");
  // The flags add up: cancel counts 1 and modify 2, so CanCancel='Y' with CanModify='y' makes 3.
  // The lower-case y counts too. Row F2 carries neither attribute and gets 0.
  EXPECT_EQ(run.F(1, 28), "3");
  EXPECT_EQ(run.F(1, 29), "F1");
  EXPECT_EQ(run.F(1, 34), "") << "an unsplit ConfirmTime writes empty texts";
  EXPECT_EQ(run.F(1, 26), "<absent>") << "an unsplit UpdateTime writes nothing";
  EXPECT_EQ(run.D(1, 1, 0), "99") << "action 7 is no order action";
  EXPECT_EQ(run.D(1, 0, 17), "2");
  EXPECT_EQ(run.D(1, 1, 12), "20270101");
  const auto* r = run.Rec<CFutureOrderRecord>(1);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->Account, "7654321");
  EXPECT_STREQ(r->CommID, "TXFA7");
  EXPECT_STREQ(r->BS, "1");
  // Worked out rather than read from the reply: Qcurrent 3 less Qmatched 1 leaves 2.
  EXPECT_STREQ(r->Qunmatched, "2");
  EXPECT_STREQ(r->ActionFlags, "3");
  EXPECT_STREQ(r->State, "30");
  // The record keeps just the time half of '20270101 084500'.
  EXPECT_STREQ(r->CreateTime, "084500");
  ASSERT_EQ(r->Children.GetSize(), 2);
  // The cast is unchecked, so the size assertion before it has to stop the test when the second
  // child is missing.
  const auto* fill = static_cast<const CFutureFillDetailRecord*>(r->Children.GetAt(1));
  EXPECT_STREQ(fill->Action, "99");
  EXPECT_STREQ(fill->BS, "2");
  EXPECT_STREQ(fill->OMID, "3");
  EXPECT_STREQ(fill->QtyMatch, "1");
  EXPECT_STREQ(fill->PriceMatch, "17800");
  EXPECT_STREQ(fill->ConfirmTime, "090001");
  EXPECT_EQ(run.Rec<CFutureOrderRecord>(0)->Children.GetSize(), 0);
}

// The latest fill sits in the middle of the reply, so taking either the first or the last row as
// the newest would fail.
TEST(FutureQueryPagesTest, FillsAreNewestFirstKeyedAndTheLatestKept) {
  tsw::CXMLParser_fMatch page;
  PageRun run;
  run.Build(page, {});
  ASSERT_EQ(run.Convert(page,
                        "<Result><Data>"
                        "<Row TDate='20270101' MatchTime='090000' AID='7654321' ProductType='1' CommID='TXFA7' "
                        "OrderNo='F1' OMID='1' BS='B' QtyMatch='1'/>"
                        "<Row TDate='20270101' MatchTime='100000' AID='7654321' ProductType='2' CommID='TXO17800A7' "
                        "OrderNo='F2' OMID='2' BS='S' Fee='25'/>"
                        "<Row TDate='20270101' MatchTime='080000' AID='7654321' OrderNo='F3'/>"
                        "</Data></Result>"),
            1);
  EXPECT_EQ(run.F(0, 15), "F2");
  EXPECT_EQ(run.F(0, 4), "2");
  EXPECT_EQ(run.F(0, 5), "");
  // The latest time is held as a number: the text '100000' of F2 beats 090000 and 080000.
  EXPECT_EQ(run.blocks.m_nLatestTime, 100000);
  const auto* r = run.Rec<CFutureMatchRecord>(0);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->Account, "7654321");
  EXPECT_STREQ(r->Fee, "25");
  EXPECT_STREQ(r->OMID, "2");
  void* byKey = nullptr;
  // The key joins its parts with underscores in a fixed order: account, product type, symbol, an
  // empty part, order number, fill number and date. The empty part keeps its place, hence the
  // doubled underscore.
  EXPECT_TRUE(run.blocks.m_keys.Lookup("7654321_2_TXO17800A7__F2_2_20270101", byKey));
  // The key map points at the very record in the list, not at a copy.
  EXPECT_EQ(byKey, r);
  EXPECT_EQ(run.blocks.m_keys.GetCount(), 2) << "a fill without its fill number has no key";
}

// The five rows mix product types 0 to 3. AAA has type 3 and ZZZ type 0, yet AAA comes first, so
// within that leading group the symbol decides and the type number does not.
TEST(FutureQueryPagesTest, PositionsOrderByTypeAndGiveOneLayoutInBothForms) {
  const std::string reply =
      "<Result><Data>"
      "<Row ProductType='2' CommID='TXO' BS='S' Qty='1' Deposit='9000' Deposit1='8000'/>"
      "<Row ProductType='1' CommID='TXFB7' BS='B' Qty='1'/>"
      "<Row ProductType='0' CommID='ZZZ' BS='B' Qty='4'/>"
      "<Row ProductType='1' CommID='TXFA7' BS='B' Qty='2' Offset='0'/>"
      "<Row ProductType='3' CommID='AAA' BS='S' Qty='5'/>"
      "</Data></Result>";
  // Both forms get the same reply, so a difference below comes from the form alone.
  for (int full : {1, 0}) {
    tsw::CXMLParser_fPosition page(full);
    PageRun run;
    run.Build(page, {});
    ASSERT_EQ(run.Convert(page, reply), 1) << run.doc;
    ASSERT_EQ(run.Records(), 5);
    EXPECT_EQ(run.F(0, 1), "AAA") << "types 0 and 3 first, by symbol";
    EXPECT_EQ(run.F(1, 1), "ZZZ");
    EXPECT_EQ(run.F(0, 3), full ? "2" : "");
    EXPECT_EQ(run.F(0, 7), full ? "5" : "<absent>") << "the short form writes five fields";
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) order.push_back(run.Rec<CFuturePositionRecord>(i)->CommID.GetString());
    EXPECT_EQ(order[0], "AAA");
    EXPECT_EQ(order[1], "ZZZ");
    // The option row is looked up by symbol because the order of types 1 and 2 is not pinned down
    // here. A null result means no such record, and the assertion after it stops the test.
    const auto* opt = [&]() -> const CFuturePositionRecord* {
      for (int i = 0; i < 5; ++i)
        if (run.Rec<CFuturePositionRecord>(i)->CommID == "TXO") return run.Rec<CFuturePositionRecord>(i);
      return nullptr;
    }();
    ASSERT_NE(opt, nullptr);
    // Side and quantity are expected in the record for both forms, even though the short form
    // leaves the document's F3 empty and has no F7.
    EXPECT_STREQ(opt->BS, "2");
    EXPECT_STREQ(opt->Qty, "1");
    EXPECT_STREQ(opt->Deposit, full ? "9000" : "8000") << "the short form reads Deposit1";
  }
  tsw::CXMLParser_fPosition2 page;
  PageRun run;
  run.Build(page, {});
  ASSERT_EQ(run.Convert(page, reply), 1);
  EXPECT_EQ(run.F(0, 3), "2");
  EXPECT_EQ(run.blocks.m_records.GetSize(), 0) << "command 43's form hands no records";
}

// The comparer is not a strict weak ordering: many mixed rows sort without
// running off the rows (the sanitizers watch) and keep types 0 and 3 first.
TEST(FutureQueryPagesTest, MixedPositionTypesSortSafely) {
  std::string reply = "<Result><Data>";
  // The types cycle 0, 2, 4, 1, 3 and the symbols step through 101 values. A type and symbol pair
  // would first repeat after 505 rows, so all 400 rows differ.
  for (int i = 0; i < 400; ++i)
    reply += "<Row ProductType='" + std::to_string((i * 7) % 5) + "' CommID='C" + std::to_string((i * 37) % 101) + "'/>";
  reply += "</Data></Result>";
  tsw::CXMLParser_fPosition page(1);
  PageRun run;
  run.Build(page, {});
  ASSERT_EQ(run.Convert(page, reply), 1);
  ASSERT_EQ(run.Records(), 400);
  // Turns true at the first row of another type. A type 0 or 3 row after that breaks the grouping;
  // the order inside each group is not checked.
  bool late = false;
  for (int i = 0; i < 400; ++i) {
    const std::string t = run.F(i, 0);
    if (t != "0" && t != "3") late = true;
    EXPECT_FALSE(late && (t == "0" || t == "3")) << "row " << i;
  }
}

}  // namespace

namespace {

TEST(FutureQueryPagesTest, PastOrdersNewestFirstWithTheirDetailsInTheSecondForm) {
  const std::string reply =
      "<Result><Data>"
      "<Row OrderNo='P1' BS='OS' Cond='F' State='99' Qoriginal='10' Qcurrent='4' CreateTime='20261230 090000123' "
      "ConfirmTime='x' OrgCond='I'>"
      "<Detail><Subrow Action='3' CreateTime='bad' ConfirmTime='bad' Cond='R'/>"
      "<Subrow Action='8' CreateTime='20261230 090001' ConfirmTime='20261230 090002'/></Detail></Row>"
      "<Row OrderNo='P2' BS='X' State='91' Qoriginal='10' Qcurrent='4' CreateTime='20261231 100000'/>"
      "</Data></Result>";
  // One reply goes through both forms: false is expected to leave out the confirm fields and
  // sub-rows, true to write them.
  for (bool details : {false, true}) {
    tsw::CXMLParser_fQueryHisOrder page(details);
    PageRun run;
    run.Build(page, {{"20261201", "20261231"}});
    EXPECT_EQ(run.form["p0"], "20261201") << "the row goes out as it is";
    ASSERT_EQ(run.Convert(page, reply), 1) << run.doc;
    ASSERT_EQ(run.Records(), 2);
    EXPECT_EQ(run.F(0, 13), "P2") << "newest first";
    EXPECT_EQ(run.F(0, 4), "") << "an unknown side has no code";
    // Both orders have Qoriginal 10 and Qcurrent 4. P2 in state 91 shows 0, while P1 in state 99
    // shows the difference, 10 - 4 = 6.
    EXPECT_EQ(run.F(0, 15), "0");
    EXPECT_EQ(run.F(0, 19), "1");
    EXPECT_EQ(run.F(1, 4), "6");
    EXPECT_EQ(run.F(1, 9), "1");
    EXPECT_EQ(run.F(1, 15), "6");
    EXPECT_EQ(run.F(1, 18), "090000") << "an 18-character time is cut before the split";
    EXPECT_EQ(run.F(1, 29), details ? "" : "<absent>");
    EXPECT_EQ(run.F(1, 33), details ? "2" : "<absent>");
    EXPECT_EQ(run.D(1, 0, 0), details ? "3" : "<absent>");
    // The two bad times of the first sub-row end differently: an unusable CreateTime leaves its
    // fields out, an unusable ConfirmTime writes them empty. Action 3 is kept, while 8 turns into
    // 99.
    if (details) {
      EXPECT_EQ(run.D(1, 0, 1), "<absent>") << "no usable CreateTime, no F1";
      EXPECT_EQ(run.D(1, 0, 12), "") << "a bad ConfirmTime writes empty texts";
      EXPECT_EQ(run.D(1, 1, 0), "99");
      EXPECT_EQ(run.D(1, 1, 13), "090002");
    }
    EXPECT_EQ(run.blocks.m_records.GetSize(), 0) << "no typed records";
  }
}

}  // namespace
