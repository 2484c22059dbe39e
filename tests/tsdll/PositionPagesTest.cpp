// The position page and the trade query pages: folding a symbol's rows, the
// two forms, odd shares and lots, and the typed records of all three kinds.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "Dispatch.h"

#include "PageTestSupport.h"
#include "PositionPages.h"

namespace {

using tstest::PageRun;

// The fold as first described: the row list selected again after every removal.
void FoldByReselecting(pugi::xml_document& doc) {
  // The first row kept for each symbol; later rows of that symbol are added into it.
  std::map<std::string, pugi::xml_node> first;
  // The index moves on only when a row stays. After a removal the next row slides into the same
  // place, so advancing there would skip it.
  for (size_t i = 0;; ) {
    pugi::xpath_node_set rows = doc.select_nodes("/Result/Data/Row");
    if (i >= rows.size()) break;
    pugi::xml_node row = rows[i].node();
    const std::string id = row.attribute("StockID").value();
    // A row without a symbol is kept and not remembered, so two such rows are not folded together.
    if (id.empty() || !first.count(id)) {
      if (!id.empty()) first[id] = row;
      ++i;
      continue;
    }
    const char* type = row.attribute("Type").value();
    // A repeated symbol without a Type also stays as a row of its own, since nothing says which
    // quantities to add.
    if (!*type) {
      ++i;
      continue;
    }
    std::vector<std::string> names;
    const int t = atoi(type);
    // Names the five quantities of one set, for example Qty3Info1 to Qty3Info5 for set 3.
    auto add = [&](int set) {
      for (int k = 1; k <= 5; ++k) names.push_back("Qty" + std::to_string(set) + "Info" + std::to_string(k));
    };
    // The type picks the sets to add: 0, 5 and 7 take sets 0 and 3, 1 takes set 1, 2 takes set 2,
    // 9 takes both 1 and 2, 3 takes set 3 and 15 takes set 0. Another type, such as 4, adds no
    // names, yet its row is still removed below.
    if (t == 0 || t == 5 || t == 7) add(0), add(3);
    if (t == 1 || t == 9) add(1);
    if (t == 2 || t == 9) add(2);
    if (t == 3) add(3);
    if (t == 15) add(0);
    pugi::xml_node keep = first[id];
    for (const std::string& n : names) {
      // An absent attribute counts as 0. The sum is written even when it is 0, so missing names
      // are appended in the order of the list, and the text comparison depends on that order.
      const int sum = keep.attribute(n.c_str()).as_int() + row.attribute(n.c_str()).as_int();
      (keep.attribute(n.c_str()) ? keep.attribute(n.c_str()) : keep.append_attribute(n.c_str())).set_value(sum);
    }
    row.parent().remove_child(row);
  }
}

// Raw output without a declaration, so two documents are equal as text only if their attributes
// also stand in the same order.
std::string Xml(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

TEST(PositionFoldTest, OneWalkFoldsAsTheReselectingWalk) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<Result><Data>"
      "<Row StockID='2330' Type='0' Qty0Info1='1000' Qty3Info1='10' Qty1Info1='0'/>"
      "<Row StockID='2330' Type='1' Qty1Info1='2000' Qty0Info1='7'/>"
      "<Row StockID='2330' Type='0' Qty0Info1='3000' Qty3Info4='5'/>"
      "<Row Type='0' Qty0Info1='1'/>"
      "<Row StockID='1101' Type='9' Qty1Info2='3' Qty2Info2='4'/>"
      "<Row StockID='1101' Type='9' Qty1Info2='30' Qty2Info2='40'/>"
      "<Row StockID='1101' Type='15' Qty0Info5='6' Qty3Info5='100'/>"
      "<Row StockID='1101' Qty0Info1='1'/>"
      "<Row StockID='1101' Type='4' Qty0Info1='1'/>"
      "</Data></Result>"));
  // For 2330, the type 1 row adds 2000 to Qty1Info1 and its Qty0Info1 of 7 is ignored; the second
  // type 0 row makes Qty0Info1 1000 + 3000 = 4000. For 1101, the type 9 rows give 33 and 44, and
  // type 15 adds the 6 of set 0 but not the 100 of set 3.
  tsw::FoldPositionRows(doc, false);
  EXPECT_EQ(Xml(doc),
            "<Result><Data>"
            "<Row StockID=\"2330\" Type=\"0\" Qty0Info1=\"4000\" Qty3Info1=\"10\" Qty1Info1=\"2000\" Qty1Info2=\"0\" "
            "Qty1Info3=\"0\" Qty1Info4=\"0\" Qty1Info5=\"0\" Qty0Info2=\"0\" Qty0Info3=\"0\" Qty0Info4=\"0\" "
            "Qty0Info5=\"0\" Qty3Info2=\"0\" Qty3Info3=\"0\" Qty3Info4=\"5\" Qty3Info5=\"0\"/>"
            "<Row Type=\"0\" Qty0Info1=\"1\"/>"
            "<Row StockID=\"1101\" Type=\"9\" Qty1Info2=\"33\" Qty2Info2=\"44\" Qty1Info1=\"0\" Qty1Info3=\"0\" "
            "Qty1Info4=\"0\" Qty1Info5=\"0\" Qty2Info1=\"0\" Qty2Info3=\"0\" Qty2Info4=\"0\" Qty2Info5=\"0\" "
            "Qty0Info1=\"0\" Qty0Info2=\"0\" Qty0Info3=\"0\" Qty0Info4=\"0\" Qty0Info5=\"6\"/>"
            "<Row StockID=\"1101\" Qty0Info1=\"1\"/>"
            "</Data></Result>")
      << "a row without Type stays; kind 4 adds nothing and goes";
  // Random replies: the same result as selecting the rows again after each removal.
  std::mt19937 rng(55);
  const char* symbols[] = {"1101", "2330", "2317", ""};
  // -1 stands for a row written without a Type, just as the empty symbol above stands for a row
  // without StockID.
  const int types[] = {0, 1, 2, 3, 5, 7, 9, 15, 4, -1};
  for (int round = 0; round < 200; ++round) {
    std::string xml = "<Result><Data>";
    // Between 0 and 11 rows from four symbols, so repeats are common and an empty Data is covered
    // too.
    const int n = static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i) {
      xml += "<Row";
      const char* s = symbols[rng() % 4];
      if (*s) xml += std::string(" StockID='") + s + "'";
      const int t = types[rng() % 10];
      if (t >= 0) xml += " Type='" + std::to_string(t) + "'";
      for (int set : {0, 1, 2, 3})
        if (rng() % 2) xml += " Qty" + std::to_string(set) + "Info" + std::to_string(1 + rng() % 5) + "='" +
                             std::to_string(static_cast<int>(rng() % 2000) - 500) + "'";
      xml += "/>";
    }
    xml += "</Data></Result>";
    pugi::xml_document a, b;
    ASSERT_TRUE(a.load_string(xml.c_str()));
    ASSERT_TRUE(b.load_string(xml.c_str()));
    tsw::FoldPositionRows(a, false);
    FoldByReselecting(b);
    ASSERT_EQ(Xml(a), Xml(b)) << xml;
  }
}

TEST(RtPositionPageTest, FullFormFieldsOddSharesLotsAndKeys) {
  // A unit of 0 means unknown, which makes 9999 the case where lots and odd shares must be left as
  // they came.
  tstest::Units units({{"2330", 1000}, {"1101", 1000}, {"9999", 0}});
  tsw::CXMLParser_RtPosition page(1);
  PageRun run;
  ASSERT_EQ(run.Convert(page,
                        "<Result><Data>"
                        "<Row StockID='2330' Type='3' Qty0Info1='5000' Qty3Info1='-300' Qty3Info5='0' Cost='10'/>"
                        "<Row StockID='1101' Type='5' Qty0Info1='2000' Qty3Info1='1500' StockName='TC'/>"
                        "<Row StockID='9999' Type='0' Qty0Info1='1000' Qty3Info1='100' Qty3Info5='300'/>"
                        "</Data></Result>"),
            1)
      << run.doc;
  ASSERT_EQ(run.Records(), 3);
  EXPECT_EQ(run.F(0, 1), "1101") << "ascending by symbol";
  // 2000 in lots and 1500 odd shares with a unit of 1000: one whole lot moves over, giving 3000
  // here and 500 odd in F21.
  EXPECT_EQ(run.F(0, 3), "3000");
  EXPECT_EQ(run.F(0, 21), "500");
  EXPECT_EQ(run.F(1, 1), "2330");
  // 5000 in lots and -300 odd: one lot of 1000 is broken up, leaving 4000 and 700.
  EXPECT_EQ(run.F(1, 3), "4000") << "300 odd shares sold beyond the odd holding come out of a lot";
  EXPECT_EQ(run.F(1, 21), "700");
  EXPECT_EQ(run.F(1, 26), "0");
  EXPECT_EQ(run.F(2, 3), "1000") << "no trade unit: nothing moved";
  // 100 less 300 is -200, and without a unit the negative odd count stays.
  EXPECT_EQ(run.F(2, 21), "-200");
  const CPositionRec* lots = run.Rec<CPositionRec>(0);  // 1101, in the order converted
  ASSERT_NE(lots, nullptr);
  EXPECT_STREQ(lots->StockID, "1101");
  EXPECT_STREQ(lots->Group0.Net, "3000") << "type 5 normalised into lots";
  EXPECT_STREQ(lots->Group3.Net, "500");
  EXPECT_STREQ(lots->StockName, "TC");
  void* byKey = nullptr;
  // The key of a position is an underscore followed by the symbol.
  ASSERT_TRUE(run.blocks.m_keys.Lookup("_2330", byKey));
  EXPECT_STREQ(static_cast<CPositionRec*>(byKey)->Cost, "10");
}

TEST(RtPositionPageTest, ShortFormKeepsTheQuantitiesInTheTypedRecord) {
  tstest::Units units({{"2330", 1000}});
  tsw::CXMLParser_RtPosition page(0);
  PageRun run;
  ASSERT_EQ(run.Convert(page,
                        "<Result><Data>"
                        "<Row StockID='2330' Type='0' StockName='TSMC' Qty0Info1='2000' Qty0Info4='1000' "
                        "Qty0Info5='500' Qty2Info1='5000' Qty2Info4='1000' Qty2Info5='2000' AMT='9'/>"
                        "<Row StockID='2330' Type='1' Qty1Info1='3000'/>"
                        "</Data></Result>"),
            1)
      << run.doc;
  // The type 1 row disappears into the first row, which is why Group1 below holds its 3000.
  ASSERT_EQ(run.Records(), 1) << "folded";
  EXPECT_EQ(run.F(0, 2), "TSMC");
  // The short form leaves the quantities out of the client record; they have to be read from the
  // typed record.
  EXPECT_EQ(run.F(0, 3), "<absent>");
  const CPositionRec* p = run.Rec<CPositionRec>(0);
  ASSERT_NE(p, nullptr);
  // 2000 plus Info4 1000 less Info5 500.
  EXPECT_STREQ(p->Group0.Net, "2500");
  EXPECT_STREQ(p->Group1.Info1, "3000");
  // 5000 less Info4 1000 plus Info5 2000: the signs are the reverse of Group0.
  EXPECT_STREQ(p->Group2.Net, "6000") << "short: Info5 added, Info4 taken";
  EXPECT_STREQ(p->Spare, "0");
  EXPECT_STREQ(p->AMT, "9");
  // The factory takes the full form for command 6 and the short one for 18.
  tsw::ParserList six, eighteen;
  ASSERT_TRUE(tsw::CreatePageParsers(1, 2, 6, six));
  ASSERT_TRUE(tsw::CreatePageParsers(1, 2, 18, eighteen));
  // A cast to a reference throws on a wrong class, so another page from the factory fails the test
  // here.
  EXPECT_EQ(dynamic_cast<tsw::CXMLParser_RtPosition&>(*six[0]).IsFullForm(), 1);
  EXPECT_EQ(dynamic_cast<tsw::CXMLParser_RtPosition&>(*eighteen[0]).IsFullForm(), 0);
}

// One reply with every kind of block: Type 2 holds three position rows, Type 0 two orders, Type 1
// two fills, and Type 7 is a kind that yields no records. The orders and fills stand oldest first,
// so their order in the result shows the sorting.
const char kTradeReply[] =
    "<Result><Data Type='2'>"
    "<Row AID='1234567' Type='0' StockID='2330' Qty0Info1='2000' Qty3Info1='200' Qty3Info5='700' Qty2Info1='5000' "
    "Qty2Info4='1000' Qty2Info5='2000'/>"
    "<Row AID='1234567' Type='1' StockID='2330' Qty1Info1='1000'/>"
    "<Row AID='1234567' Type='0' StockID='1101' Qty0Info1='150' Qty3Info1='150'/>"
    "</Data><Data Type='0'>"
    "<Row AID='1234567' OrderNo='A1' StockID='2330' BS='B' CreateTime='20261214 093000123' Qcurrent='1000' "
    "Qmatched='300' Qoriginal='5000' Qnext='1000' State='20' CanCancel='Y' CanModify='Y' CanHigh='N' IsPreOrder='y'>"
    "<Detail><Subrow Action='0' ODID='d1' CreateTime='20261214 093000123'/><Subrow Action='9' ODID='d2'/></Detail></Row>"
    "<Row AID='1234567' OrderNo='A2' StockID='2330' CreateTime='20261214 101500000'>"
    "<Detail><Subrow ODID='d3'/></Detail></Row>"
    "</Data><Data Type='1'>"
    "<Row AID='1234567' OrderNo='A1' OMID='M1' TDate='20261214' MatchTime='093001' Price='10' Qmatched='2'/>"
    "<Row AID='1234567' OrderNo='A1' OMID='M2' TDate='20261214' MatchTime='100000123' Price='10' Qmatched='1'/>"
    "</Data><Data Type='7'><Row AID='x'/></Data></Result>";

TEST(TradeQueryPageTest, PositionsOrdersAndFillsAsTypedRecordsInTheirOrders) {
  tstest::Units units({{"2330", 1000}, {"1101", 1000}});
  tsw::CXMLParser_QueryTrade page;
  PageRun run;
  ASSERT_EQ(run.Convert(page, kTradeReply), 1) << run.doc;
  EXPECT_EQ(run.Records(), 0) << "no client records";
  // Two positions after folding the two 2330 rows, two orders and two fills.
  ASSERT_EQ(run.blocks.m_records.GetSize(), 6);
  const CPositionRec *p1 = run.Rec<CPositionRec>(0), *p2 = run.Rec<CPositionRec>(1);
  ASSERT_TRUE(p1 && p2);
  EXPECT_STREQ(p1->StockID, "1101") << "positions ascending";
  EXPECT_STREQ(p1->RecKind, "2");
  EXPECT_STREQ(p2->Group1.Info1, "1000") << "the margin row folded in";
  // Odd shares are 200 less 700, so -500. One lot of 1000 is taken from the 2000, which leaves
  // 1000 here and 500 in Group3.
  EXPECT_STREQ(p2->Group0.Net, "1000") << "500 odd shares sold beyond the odd holding take a lot";
  EXPECT_STREQ(p2->Group3.Net, "500");
  EXPECT_STREQ(p2->Group2.Net, "6000");
  const COrderRec *o1 = run.Rec<COrderRec>(2), *o2 = run.Rec<COrderRec>(3);
  ASSERT_TRUE(o1 && o2);
  EXPECT_STREQ(o1->OrderNo, "A2") << "orders newest first";
  EXPECT_STREQ(o2->RecKind, "0");
  // The current 1000 less the 300 matched.
  EXPECT_STREQ(o2->Qunmatched, "700");
  // The original 5000 less 1000; Qnext and Qcurrent are equal in this row, so either gives 4000.
  EXPECT_STREQ(o2->Qremain, "4000");
  // Cancel counts 1 and modify 2. CanHigh is N and adds nothing, so the sum is 3.
  EXPECT_STREQ(o2->ActionFlags, "3");
  // The lower-case y of the reply is accepted as yes.
  EXPECT_STREQ(o2->PreOrder, "1");
  EXPECT_STREQ(o2->BS, "1");
  EXPECT_STREQ(o2->CreateTimeMs, "093000.123");
  ASSERT_TRUE(o1->Details && o2->Details);
  ASSERT_EQ(o2->Details->GetSize(), 2);
  // The detail list gives back void pointers, so each goes first to CQueryRowKey, the base it is
  // read as, and then down to the detail record.
  EXPECT_STREQ(static_cast<COrderDetailRec*>(static_cast<CQueryRowKey*>(o2->Details->GetAt(1)))->ODID, "d2");
  EXPECT_STREQ(static_cast<COrderDetailRec*>(static_cast<CQueryRowKey*>(o2->Details->GetAt(1)))->Action, "9");
  EXPECT_STREQ(static_cast<COrderDetailRec*>(static_cast<CQueryRowKey*>(o1->Details->GetAt(0)))->ODID, "d3");
  const CMatchRec *m1 = run.Rec<CMatchRec>(4), *m2 = run.Rec<CMatchRec>(5);
  ASSERT_TRUE(m1 && m2);
  EXPECT_STREQ(m1->OMID, "M2") << "fills newest first";
  EXPECT_STREQ(m1->MatchTime, "100000");
  EXPECT_STREQ(m1->MatchTimeMs, "100000.123");
  // Price 10 times 2 matched, written with two decimals.
  EXPECT_STREQ(m2->Amount, "20.00");
  EXPECT_EQ(run.blocks.m_keys.GetCount(), 0) << "no keys";

  // The second trade page: whole and odd shares together, no folding, no milliseconds.
  tsw::CXMLParser_QueryTrade2 second;
  PageRun two;
  ASSERT_EQ(two.Convert(second, kTradeReply), 1);
  // Seven records, because the two 2330 position rows stay apart. That moves every order and fill
  // one place down from the first page.
  ASSERT_EQ(two.blocks.m_records.GetSize(), 7);
  const CPositionRec* q = two.Rec<CPositionRec>(1);
  ASSERT_NE(q, nullptr);
  EXPECT_STREQ(q->StockID, "2330");
  // Lots and odd shares are added here, 2000 + 200, and Net then takes off the 700 odd shares
  // sold: 1500.
  EXPECT_STREQ(q->Group0.Info1, "2200");
  EXPECT_STREQ(q->Group0.Net, "1500");
  EXPECT_STREQ(q->Group3.Net, "");
  // Index 4 is order A1, the older of the two, after three positions and the newer order.
  EXPECT_STREQ(two.Rec<COrderRec>(4)->CreateTimeMs, "");
  EXPECT_STREQ(two.Rec<COrderRec>(4)->ActionFlags, "3");
  EXPECT_STREQ(two.Rec<CMatchRec>(5)->MatchTimeMs, "");
  // No Data at all: nothing, and success.
  tsw::CXMLParser_QueryTrade empty;
  PageRun none;
  EXPECT_EQ(none.Convert(empty, "<Result/>"), 1);
  EXPECT_EQ(none.blocks.m_records.GetSize(), 0);
}

}  // namespace
