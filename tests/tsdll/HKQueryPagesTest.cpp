// The overseas query pages: what each sends, the fields its hooks derive,
// the order it gives the rows in and the typed records it hands the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dispatch.h"
#include "HKQueryPages.h"
#include "PageTestSupport.h"

namespace {

using tstest::PageRun;

// The strings are pasted in unchanged, so a caller quotes its attribute values with apostrophes
// and writes a literal ampersand in its escaped form. An empty list gives a Data element without
// rows.
std::string Reply(const std::vector<std::string>& rows) {
  std::string xml = "<Result><Data>";
  for (const std::string& r : rows) xml += "<Row " + r + "/>";
  return xml + "</Data></Result>";
}

// Goes through the dispatcher instead of constructing the pages, so it pins the command numbers to
// page names as well as the pages' own flags.
TEST(HKQueryPagesTest, ClassFiveCommandsMakeTheQueryPagesAsPlainQueries) {
  struct Case {
    int cmd;
    const char* page;
    int multiAccount;
  } const cases[] = {{24, "eHKQueryAll.aspx", 1}, {8, "eHKQueryHisOrder.aspx", 0}, {5, "eHKMatch.aspx", 1},
                     {9, "eHKHisMatch.aspx", 0},  {7, "eHKRtPosition.aspx", 0},    {25, "eHKRtPosition.aspx", 0},
                     {6, "eHKTrans.aspx", 0},     {27, "eHKTrans.aspx", 0},        {28, "eHKTrans2.aspx", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cmd);
    tsw::ParserList parsers;
    // These two checks are ASSERTs because the next line takes the first parser, which an empty
    // list does not have.
    ASSERT_TRUE(tsw::CreatePageParsers(0x10, 5, c.cmd, parsers));
    ASSERT_EQ(parsers.size(), 1u);
    tsw::CXMLParser& page = *parsers[0];
    EXPECT_EQ(page.GetPageName(), c.page);
    EXPECT_EQ(page.AllowMultiAccount(), c.multiAccount);
    EXPECT_EQ(page.NeedsSignature(), 0);
    EXPECT_EQ(page.IsTradeRequest(), 0);
    // The answer follows the argument, 0 for 0 and 1 for 1, so both values are tried.
    EXPECT_EQ(page.UseAccountParams(0), 0);
    EXPECT_EQ(page.UseAccountParams(1), 1);
    // Commands 7 and 25 share one page name and differ in the mode the dispatcher passes. For the
    // other pages the cast gives null and the mode check is skipped.
    if (auto* p = dynamic_cast<tsw::CXMLParser_HKRtPosition*>(&page)) {
      EXPECT_EQ(p->Mode(), c.cmd == 7 ? 1 : 0);
    }
  }
}

// The reply lists A, B, C and the page hands back C, A, B. The row numbers used from here on are
// the sorted positions, so 1 means A, and the typed records follow the same order.
TEST(HKQueryPagesTest, TheDaysOrdersComeNewestFirstWithTheirDerivedFieldsAndRecords) {
  tsw::CXMLParser_HKQueryAll page;
  PageRun run;
  run.Build(page, {{"0"}});
  const std::string reply = Reply({
      "TDate='20270104' OrderNo='A' CreateTime='20270104 093000' BS='B' Qoriginal='1000' Qnext='400' "
      "Qmatched='600' CanCancel='Y' CanModify='n' IsPreOrder='y' State='30' AID='8800123' Code='0' "
      "Currency='HKD' Fee='12.5'",
      "TDate='20270104' OrderNo='B' CreateTime='bad' BS='X' State='95'",
      "TDate='20270104' OrderNo='C' CreateTime='20270104 101500' BS='MS' State='98'",
  });
  ASSERT_EQ(run.Convert(page, reply), 1) << run.doc;
  ASSERT_EQ(run.Records(), 3);
  EXPECT_EQ(run.F(0, 8), "C") << "the later of the same day first";
  EXPECT_EQ(run.F(1, 8), "A");
  EXPECT_EQ(run.F(2, 8), "B") << "an unsplittable time last";
  // A: side, pre-order in lower case, matched, original less next, flags, time, final.
  EXPECT_EQ(run.F(1, 3), "1");
  EXPECT_EQ(run.F(1, 24), "1");
  EXPECT_EQ(run.F(1, 9), "600");
  // The original 1000 less the next 400. F9 just above is the row's own Qmatched, which happens to
  // be 600 too.
  EXPECT_EQ(run.F(1, 10), "600");
  // CanCancel 'Y' sets the 1 and CanModify 'n' adds nothing.
  EXPECT_EQ(run.F(1, 11), "1");
  // CreateTime is split at its space, with the day going to F12 and the time to F13.
  EXPECT_EQ(run.F(1, 12), "20270104");
  EXPECT_EQ(run.F(1, 13), "093000");
  EXPECT_EQ(run.F(1, 14), "0");
  EXPECT_EQ(run.F(0, 3), "4");
  EXPECT_EQ(run.F(0, 14), "0") << "98 is not final";
  EXPECT_EQ(run.F(2, 3), "") << "an unknown side";
  // A time that does not split leaves its field out of the record, whereas the unknown side above
  // is written as an empty text. A reader of the record has to expect both forms.
  EXPECT_EQ(run.F(2, 12), "<absent>");
  // State 95 counts as final, unlike A's 30 and C's 98.
  EXPECT_EQ(run.F(2, 14), "1");

  const auto* a = run.Rec<COverseasOrderRecord>(1);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->Account, "8800123");
  EXPECT_STREQ(a->OrderNo, "A");
  EXPECT_STREQ(a->Qremain, "600");
  EXPECT_STREQ(a->State, "30") << "member 20 from the State attribute";
  EXPECT_STREQ(a->Code, "0");
  EXPECT_STREQ(a->Currency, "HKD");
  EXPECT_STREQ(a->PreOrder, "1");
  EXPECT_STREQ(a->Fee, "12.5");
  EXPECT_EQ(a->GetDate(), 20270104);
  // The time is returned as a number, so the leading zero of 093000 is gone.
  EXPECT_EQ(a->GetTime(), 93000);
  EXPECT_STREQ(run.Rec<COverseasOrderRecord>(2)->Account, "") << "no AID, an empty member 1";
}

TEST(HKQueryPagesTest, PastOrdersShiftTheDatesAndKeepTheReplyOrder) {
  tsw::CXMLParser_HKQueryHisOrder page;
  PageRun run;
  // The first two values move up one parameter, to p1 and p2, behind a fixed "0" in p0. The third
  // value, "x", is not sent, and the fourth goes out as p3.
  run.Build(page, {{"20261201", "20261231", "x", "keep"}});
  EXPECT_EQ(run.form["p0"], "0");
  EXPECT_EQ(run.form["p1"], "20261201");
  EXPECT_EQ(run.form["p2"], "20261231");
  EXPECT_EQ(run.form["p3"], "keep");
  PageRun shortRow;
  shortRow.Build(page, {{"20261201"}});
  EXPECT_EQ(shortRow.form["p1"], "20261201");
  // Counting the key tells a p2 that was sent empty from one that was not sent.
  EXPECT_EQ(shortRow.form.count("p2"), 1u) << "grown to three fields";

  // The state picks the formula for what remains of 10. State 98 takes off Qcurrent, 10 - 4 = 6;
  // state 20 takes off Qnext, 10 - 3 = 7; state 95 leaves 0 whatever the quantities say.
  struct Case {
    const char *state, *next, *current, *remaining;
  } const cases[] = {{"98", "0", "4", "6"}, {"95", "0", "4", "0"}, {"20", "3", "4", "7"}};
  std::vector<std::string> rows;
  for (const Case& c : cases)
    rows.push_back(std::string("OrderNo='") + c.state + "' Qoriginal='10' State='" + c.state + "' Qnext='" + c.next +
                   "' Qcurrent='" + c.current + "' Qmatched='2' CreateTime='20261201 090000'");
  // This row is a day later than the others and still comes out last, which a newest-first sort
  // would not allow. Its Qmatched of 5 must not reach F9.
  rows.push_back("OrderNo='P' IsPreOrder='Y' Qmatched='5' CreateTime='20261202 090000'");
  ASSERT_EQ(run.Convert(page, Reply(rows)), 1) << run.doc;
  ASSERT_EQ(run.Records(), 4);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].state);
    // The state doubles as the order number, so F8 shows which case a record came from.
    EXPECT_EQ(run.F(i, 8), cases[i].state) << "the reply's order";
    EXPECT_EQ(run.F(i, 10), cases[i].remaining);
    EXPECT_EQ(run.F(i, 9), "2");
  }
  EXPECT_EQ(run.F(3, 9), "0") << "a pre-order has matched nothing";
}

// The two fills have match times of nine and five digits, so cutting to a fixed length from either
// end would not suit both.
TEST(HKQueryPagesTest, FillsComeNewestFirstWithTheirAmountChargesAndRecord) {
  tsw::CXMLParser_HKMatch page;
  PageRun run;
  run.Build(page, {{}});
  const std::string reply = Reply({
      "TDate='20270104' MatchTime='093015123' OrderNo='A' BS='B' Price='12.345' Qmatched='100' AID='8800123' "
      "OMID='7' UBID='H9A95' stamp_fee='2' ccass_fee='2.47' net_amt='1340.01' paydate='20270106' "
      "UpdateTime='20270104 093015'",
      "TDate='20270103' MatchTime='94500' OrderNo='B' BS='S' Price='1' Qmatched='3'",
  });
  ASSERT_EQ(run.Convert(page, reply), 1) << run.doc;
  ASSERT_EQ(run.Records(), 2);
  EXPECT_EQ(run.F(1, 8), "B") << "the day before last";
  EXPECT_EQ(run.F(1, 10), "94500") << "a five-digit time whole";
  EXPECT_EQ(run.F(0, 10), "093015") << "milliseconds cut";
  // Price times matched quantity, 12.345 * 100 = 1234.5, written with two decimals.
  EXPECT_EQ(run.F(0, 7), "1234.50");
  EXPECT_EQ(run.F(0, 9), "20270104");
  // F18 and F19 are the day and time of UpdateTime.
  EXPECT_EQ(run.F(0, 18), "20270104");
  EXPECT_EQ(run.F(0, 19), "093015");
  EXPECT_EQ(run.F(0, 36), "20270106");
  const auto* m = run.Rec<COverseasMatchRecord>(0);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->Account, "8800123");
  // The record's UBID and OMID stand in the opposite order to F20 and F21, so copying the fields
  // straight across would swap them.
  EXPECT_STREQ(m->UBID, "H9A95") << "member 25 from F21";
  EXPECT_STREQ(m->OMID, "7") << "member 26 from F20";
  EXPECT_STREQ(m->StampFee, "2");
  EXPECT_STREQ(m->CcassFee, "2.47");
  EXPECT_STREQ(m->NetAmount, "1340.01");
  EXPECT_STREQ(m->PayDate, "20270106");
  EXPECT_EQ(m->GetDate(), 20270104);
  EXPECT_EQ(m->GetTime(), 93015);

  // Past fills share the derivations but not the field numbers: the amount is again in F7, 2 * 50
  // = 100.00, while the cut time is in F8 here and in F10 above.
  tsw::CXMLParser_HKHisMatch past;
  PageRun his;
  his.Build(past, {{"20261201", "20261231", ""}});
  ASSERT_EQ(his.Convert(past, Reply({"TDate='20261201' MatchTime='100000999' Price='2' Qmatched='50' "
                                     "CreateTime='20261201 100000' BS='S' paydate='20261203' Fee='100'"})),
            1);
  EXPECT_EQ(his.F(0, 3), "2");
  EXPECT_EQ(his.F(0, 7), "100.00");
  EXPECT_EQ(his.F(0, 8), "100000");
  EXPECT_EQ(his.F(0, 12), "20261201");
  EXPECT_EQ(his.F(0, 27), "20261203");
  EXPECT_EQ(his.F(0, 28), "100");
  EXPECT_EQ(his.Records(), 1);
  // The document still has its one record, so a caller must test the typed pointer before using
  // it.
  EXPECT_EQ(his.Rec<COverseasMatchRecord>(0), nullptr) << "no typed record for past fills";
}

// One reply goes through both forms of the page. The rows arrive as 0700A, A1, 0700, so neither
// form can pass by keeping the reply's order.
TEST(HKQueryPagesTest, HoldingsSortByCodeAndFillEachFormsRecord) {
  const std::string reply = Reply({
      "StockID='0700A' QtyInfo1='1' StockName='B'",
      "StockID='A1' QtyInfo1='1'",
      "StockID='0700' QtyInfo1='1000' QtyInfo2='800' QtyInfo3='200' QtyInfo4='200' QtyInfo5='300' "
      "Currency='HKD' StockName='A&amp;B'",
  });
  {
    tsw::CXMLParser_HKRtPosition page(1);
    PageRun run;
    run.Build(page, {{}});
    ASSERT_EQ(run.Convert(page, reply), 1) << run.doc;
    ASSERT_EQ(run.Records(), 3);
    EXPECT_EQ(run.F(0, 0), "0700") << "a prefix before its extensions";
    EXPECT_EQ(run.F(1, 0), "0700A");
    EXPECT_EQ(run.F(2, 0), "A1") << "digits before letters";
    EXPECT_EQ(run.F(0, 2), "900");
    EXPECT_EQ(run.F(0, 4), "200") << "QtyInfo4 in F4";
    EXPECT_EQ(run.F(0, 5), "200") << "QtyInfo3 in F5";
    // The XML reader turns the attribute into A&B, the page escapes it again for F8, and writing
    // F8 into the document escapes that text once more.
    EXPECT_EQ(run.F(0, 8), "A&amp;B") << "escaped once here";
    EXPECT_NE(run.doc.find("A&amp;amp;B"), std::string::npos) << "and once more in the document: " << run.doc;
    const auto* r = run.Rec<COverseasPositionRecord>(0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->StockID, "0700");
    EXPECT_STREQ(r->Qty, "900");
    EXPECT_STREQ(r->Currency, "HKD");
    EXPECT_EQ(r->GetDate(), 0);
  }
  tsw::CXMLParser_HKRtPosition page(0);
  PageRun run;
  run.Build(page, {{}});
  ASSERT_EQ(run.Convert(page, reply), 1);
  // The short form leaves these fields out of the document, yet its typed record below still
  // carries the held quantity of 900.
  EXPECT_EQ(run.F(0, 2), "<absent>");
  EXPECT_EQ(run.F(0, 8), "<absent>");
  const auto* r = run.Rec<COverseasPositionRecord>(0);
  ASSERT_NE(r, nullptr);
  // Members 5 to 15 of the short form: F1, QtyInfo1, held now, QtyInfo2..5, -, -, F0, -.
  const CString* members[] = {&r->StockID, &r->Qty1, &r->Qty, &r->Qty2, &r->Qty4, &r->Qty3,
                              &r->Qty5,    &r->Currency, &r->StockName, &r->TT, &r->StopQty};
  const char* const want[] = {"1000", "1000", "900", "800", "200", "200", "300", "", "", "0700", ""};
  for (int i = 0; i < 11; ++i) EXPECT_STREQ(*members[i], want[i]) << "member " << i + 5;
}

// The three statement pages treat a code they do not know differently, so the unknown 'ZZ' is
// tried on both pages that have a product type.
TEST(HKQueryPagesTest, StatementsCodeTheirSideAndProductType) {
  tsw::CXMLParser_HKTrans trans;
  PageRun t;
  t.Build(trans, {{}});
  ASSERT_EQ(t.Convert(trans, Reply({"AID='8800123' BS='S' StockName='X' Net='10'"})), 1);
  EXPECT_EQ(t.F(0, 6), "2");
  EXPECT_EQ(t.F(0, 23), "X");

  tsw::CXMLParser_HKTransAlt alt;
  PageRun a;
  a.Build(alt, {{}});
  ASSERT_EQ(a.Convert(alt, Reply({"ComID='0700' Type='pt'", "ComID='0005' Type='ZZ'"})), 1);
  EXPECT_EQ(a.F(0, 15), "2");
  // This page leaves the field out for an unknown type; the next one writes an empty text.
  EXPECT_EQ(a.F(1, 15), "<absent>");

  tsw::CXMLParser_HKTrans2 second;
  PageRun s;
  s.Build(second, {{}});
  ASSERT_EQ(s.Convert(second, Reply({"ComID='0700' ProdType='ZZ'", "ComID='0005' ProdType='bd'"})), 1);
  EXPECT_EQ(s.F(0, 5), "");
  EXPECT_EQ(s.F(0, 15), "");
  // The known type is in lower case and still gives 3, in both F5 and F15. The row stays second
  // although its ComID is the smaller, so the reply's order is kept.
  EXPECT_EQ(s.F(1, 5), "3");
  EXPECT_EQ(s.F(1, 15), "3");
}

}  // namespace
