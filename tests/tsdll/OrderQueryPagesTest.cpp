// The order query page and the order change pages: what each sends, and the
// client records and typed records it makes of the broker's reply rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include "CondOrderPages.h"
#include "Dispatch.h"
#include "OrderChangePages.h"
#include "PageTestSupport.h"
#include "QueryAllPage.h"
#include "RequestItem.h"

namespace {

using tstest::PageRun;

// The fifth value is the limit. "0" is sent as an empty p4 and gives flag 0, while "20" is sent as
// it stands and gives flag 20. A null p4 in the table means that the parameter must not be sent.
TEST(QueryAllPageTest, SendsP0AndP4ByItsRulesAndSortsOnlyWithoutALimit) {
  struct Case {
    std::vector<std::string> row;
    const char *p0, *p4;
    int flag;
  } cases[] = {
      {{"5", "", "", "", "0"}, "1", "", 0},
      {{"3", "", "", "", ""}, "", "", 0},
      {{"", "a", "b", "c", "20"}, "", "20", 20},
      {{"5", "x"}, "1", nullptr, 0},  // a short row: the rules apply to what it has
  };
  for (const Case& c : cases) {
    // A new page for each case, because PageFlag is kept in the page after the build and must come
    // from this row alone.
    tsw::CXMLParser_QueryAll page;
    PageRun run;
    run.Build(page, {c.row});
    EXPECT_EQ(run.form["p0"], c.p0);
    if (c.p4) {
      EXPECT_EQ(run.form["p4"], c.p4);
    } else {
      // Counting is needed here, since comparing texts could not tell a missing p4 from an empty
      // one.
      EXPECT_EQ(run.form.count("p4"), 0u);
    }
    EXPECT_EQ(page.PageFlag(), c.flag);
  }
  const std::string reply =
      "<Result><Data><Row OrderNo='A1' CreateTime='20261214 090000'/><Row OrderNo='A2' CreateTime='20261214 100000'/>"
      "<Row OrderNo='A3'/></Data></Result>";
  // With "0" the rows come out as A2, A1, A3. With "20" the broker's order A1, A2, A3 stays.
  for (const char* limit : {"0", "20"}) {
    tsw::CXMLParser_QueryAll page;
    PageRun run;
    run.Build(page, {{"", "", "", "", limit}});
    ASSERT_EQ(run.Convert(page, reply), 1) << run.doc;
    const bool sorted = std::string(limit) == "0";
    EXPECT_EQ(run.F(0, 8), sorted ? "A2" : "A1") << limit;
    EXPECT_EQ(run.F(2, 8), sorted ? "A3" : "A3") << "a row without CreateTime sorts last";
  }
}

TEST(QueryAllPageTest, RowsAndDetailsBecomeRecordsTypedRecordsAndKeys) {
  tsw::CXMLParser_QueryAll page;
  PageRun run;
  run.Build(page, {{"", "", "", "", "0"}});
  // Flags come in both cases, and times come split, unsplittable, with and without milliseconds,
  // so one row covers the conversions checked below.
  const std::string reply =
      "<Result ServerTime='20261214 110000'><Data>"
      // Two rows of one order: the later (by position) keeps the keys.
      "<Row TDate='20261214' TT='0' StockID='2330' BS='MB' OT='1' PriceType='0' Price='580' Qoriginal='3' "
      "OrderNo='A1' OID='11' AID='1234567' Qmatched='1' Qcurrent='3' QCancel='0' IsPreOrder='y' CanCancel='Y' "
      "CanModify='N' CanHigh='Y' State='30' StateMsg='ok' CreateTime='20261214 093000123' "
      "UpdateTime='20261214 101500' ConfirmTime='bad' Cond='I' LastStatus='L' OriginalOrderNo='O' SAOrderFlag='S'>"
      "<Detail><Subrow Action='7' CreateTime='20261214 093000' MatchTime='093001' ModPriceFlag='y' "
      "ConfirmTime='20261214 093000456' ODID='11-0'/>"
      "<Subrow Action='4' MatchTime='093001789' ODID='11-F1' OMID='1' Qmatched='1'/>"
      "<Subrow Action='9' MatchTime='0930'/></Detail></Row>"
      "<Row TDate='20261214' TT='0' StockID='2330' OrderNo='A1' OID='11' AID='1234567' "
      "CreateTime='20261214 080000' UpdateTime='20261214 120000'/>"
      "</Data></Result>";
  ASSERT_EQ(run.Convert(page, reply), 1) << run.doc;
  ASSERT_EQ(run.Records(), 2);
  // Newest first by CreateTime: the 09:30 row before the 08:00 one.
  struct Field {
    // n is the field's number in the record. F12 is a sum of flags: CanCancel gives 1, CanHigh
    // gives 4 and the refused CanModify nothing, which makes 5. F37 and F38 show the long time
    // form, where 093000123 becomes 093000.123 and a time without milliseconds gets .000.
    int n;
    const char* v;
  } first[] = {{0, "20261214"}, {3, "3"},        {8, "A1"},        {9, "1"},  {10, "1"},     {11, "0"},
               {12, "5"},       {13, "20261214"}, {14, "093000"},  {15, "0"}, {17, "11"},    {20, "11"},
               {21, "1234567"}, {25, "20261214"}, {26, "101500"},  {31, ""},  {32, ""},      {33, "L"},
               {34, "O"},       {35, "S"},        {36, "2"},       {37, "093000.123"},       {38, "101500.000"},
               {39, ""}};
  for (const Field& f : first) EXPECT_EQ(run.F(0, f.n), f.v) << "F" << f.n;
  EXPECT_EQ(run.D(0, 0, 0), "99") << "action 7 is not an order action";
  EXPECT_EQ(run.D(0, 1, 0), "4");
  EXPECT_EQ(run.D(0, 0, 11), "1");
  EXPECT_EQ(run.D(0, 0, 9), "20261214");
  EXPECT_EQ(run.D(0, 0, 13), "093000.456");
  // Match times follow the length of the text: six digits get .000, nine are split before the last
  // three, and the four digits of the third detail give an empty text.
  EXPECT_EQ(run.D(0, 0, 14), "093001.000");
  EXPECT_EQ(run.D(0, 1, 14), "093001.789");
  EXPECT_EQ(run.D(0, 2, 14), "");
  EXPECT_EQ(run.D(0, 1, 10), "") << "an unsplit ConfirmTime writes empty texts";

  // The typed records are kept apart from the document, one for each row, in the same sorted
  // order.
  ASSERT_EQ(run.blocks.m_records.GetSize(), 2);
  const COrderRec* r = run.Rec<COrderRec>(0);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->Account, "1234567");
  EXPECT_STREQ(r->BS, "3");
  EXPECT_STREQ(r->PreOrder, "1");
  // The matched 1 taken from 3.
  EXPECT_STREQ(r->Qunmatched, "2");
  EXPECT_STREQ(r->State, "30");
  EXPECT_STREQ(r->Cond, "2");
  EXPECT_STREQ(r->Extra41, "L");
  EXPECT_STREQ(r->CreateTimeMs, "093000.123");
  ASSERT_NE(r->Details, nullptr);
  ASSERT_EQ(r->Details->GetSize(), 3);
  // The cast goes through the base CQueryRowKey and then down to the detail record. Casting an
  // untyped pointer straight to the derived type would not adjust the address if the base lay at
  // another offset.
  const auto* d = static_cast<const COrderDetailRec*>(static_cast<CQueryRowKey*>(r->Details->GetAt(1)));
  EXPECT_STREQ(d->Action, "4");
  EXPECT_STREQ(d->ODID, "11-F1");
  EXPECT_STREQ(d->OMID, "1");
  EXPECT_STREQ(d->MatchTimeMs, "093001.789");
  // A row without a Detail element has a null list, not an empty one, so code that walks the
  // details must test the pointer first.
  EXPECT_EQ(run.Rec<COrderRec>(1)->Details, nullptr);
  void* byKey = nullptr;
  // A record is filed under two keys, one with the order number and one with the OID, each between
  // type and stock in front and the trading day behind.
  ASSERT_TRUE(run.blocks.m_keys.Lookup("0_2330_A1_20261214", byKey));
  EXPECT_EQ(byKey, run.Rec<COrderRec>(1)) << "the later record keeps the key";
  ASSERT_TRUE(run.blocks.m_keys.Lookup("0_2330_11_20261214", byKey));
  EXPECT_EQ(run.blocks.m_nLatestDate, 20261214);
  // The latest change is the greatest UpdateTime, here from the order created at 08:00, and not
  // that of the newest order at the top.
  EXPECT_EQ(run.blocks.m_nLatestTime, 120000);
}

// A long reply is converted in slices on several threads: the document, the
// records, which record each key names and the latest change are what one
// pass gives. Orders appear on several rows (a later row wins its keys) and
// share CreateTimes (the sort is stable).
TEST(QueryAllPageTest, ALongReplyInSlicesGivesWhatOnePassGives) {
  std::string reply = "<Result><Data>";
  char row[512];
  for (int i = 0; i < 1500; ++i) {
    // The times run from 09:00:00 to 09:21:39. 7919 and 1300 have no common factor, so the first
    // 1300 rows have different times and rows 1300 to 1499 repeat those of rows 0 to 199, which
    // gives the stable sort ties to keep in order.
    const int s = 9 * 3600 + (i * 7919) % 1300;  // repeats, out of order
    // snprintf stops at the buffer's end, so a longer row format needs a larger buffer or the XML
    // would be cut off mid-row. The update time is s + i seconds, at most 09:46:38, and so stays a
    // valid time of day.
    snprintf(row, sizeof row,
             "<Row TDate='20261214' TT='0' StockID='%d' BS='%s' Price='%d' Qoriginal='5' Qcurrent='5' Qmatched='%d' "
             "OrderNo='N%d' OID='%d' AID='00%d' CreateTime='20261214 %02d%02d%02d' UpdateTime='20261214 %02d%02d%02d'>"
             "<Detail><Subrow Action='0' ODID='%d-0'/><Subrow Action='4' ODID='%d-F' Qmatched='%d'/></Detail></Row>",
             1101 + i % 37, i % 2 ? "S" : "B", 10 + i % 50, i % 3, i % 700, i % 700, 12345 + i % 2, s / 3600,
             s / 60 % 60, s % 60, (s + i) / 3600, (s + i) / 60 % 60, (s + i) % 60, i, i, i % 3);
    reply += row;
  }
  reply += "</Data></Result>";
  // The page is gone when the lambda returns, so what is compared below must live on in the
  // PageRun the caller passes.
  auto convert = [&reply](size_t sliceRows, PageRun& run) {
    tsw::CXMLParser_QueryAll page;
    // Set before the conversion, which reads it. The largest size_t is more than the reply's rows
    // and gives one pass, while 64 is far below 1500 and forces slices.
    page.m_sliceRows = sliceRows;
    run.Build(page, {{"", "", "", "", "0"}});
    return run.Convert(page, reply);
  };
  PageRun once, sliced;
  ASSERT_EQ(convert(size_t(-1), once), 1);
  ASSERT_EQ(convert(64, sliced), 1);
  ASSERT_EQ(once.Records(), 1500);
  // Equal text covers the row order and the fields together; the checks after it cover what the
  // document does not show.
  EXPECT_EQ(sliced.doc, once.doc);
  ASSERT_EQ(sliced.blocks.m_records.GetSize(), once.blocks.m_records.GetSize());
  // The two runs allocate their own records, so their pointers can't be compared. These maps turn
  // a pointer into its position, which can.
  std::map<const void*, int> onceAt, slicedAt;
  for (int i = 0; i < once.blocks.m_records.GetSize(); ++i) {
    onceAt[once.blocks.m_records.GetAt(i)] = i;
    slicedAt[sliced.blocks.m_records.GetAt(i)] = i;
    const COrderRec *a = once.Rec<COrderRec>(i), *b = sliced.Rec<COrderRec>(i);
    ASSERT_TRUE(a && b);
    EXPECT_STREQ(a->OrderNo, b->OrderNo) << i;
    EXPECT_STREQ(a->CreateTime, b->CreateTime) << i;
    // Both lists must exist, as the rows were all written with two details.
    ASSERT_TRUE(a->Details && b->Details);
    EXPECT_EQ(a->Details->GetSize(), b->Details->GetSize());
  }
  // Equal counts, together with finding each key of the one pass in the sliced run, prove that the
  // two key sets are the same.
  ASSERT_EQ(sliced.blocks.m_keys.GetCount(), once.blocks.m_keys.GetCount());
  POSITION pos = once.blocks.m_keys.GetStartPosition();
  while (pos) {
    CString key;
    void* rec = nullptr;
    // GetNextAssoc moves pos on and sets it to null after the last entry, which ends the loop.
    once.blocks.m_keys.GetNextAssoc(pos, key, rec);
    void* other = nullptr;
    ASSERT_TRUE(sliced.blocks.m_keys.Lookup(key, other)) << key.GetString();
    // Both keys must name the record at the same position, so a slice merged out of turn would
    // show up here even if the keys themselves matched.
    EXPECT_EQ(slicedAt[other], onceAt[rec]) << key.GetString();
  }
  EXPECT_EQ(sliced.blocks.m_nLatestDate, once.blocks.m_nLatestDate);
  EXPECT_EQ(sliced.blocks.m_nLatestTime, once.blocks.m_nLatestTime);
}

// The order change pages complete the record each row cached before the post.
TEST(OrderChangePagesTest, ModifyOrderCachesTheRequestAndCompletesFromTheReply) {
  // One lot of 2330 is 1000 shares. The cached records hold shares, so this table has to be in
  // place before a page is built.
  tstest::Units units({{"2330", 1000}});
  struct Case {
    const char* name;
    // The third value decides the unit: with "0" the quantity 2 means lots and is cached as 2000,
    // with "1" the 500 stays as it is. The first value decides the price: "2" keeps the 581, while
    // "1" leaves the cached price empty although the row has one.
    std::vector<std::string> row;
    const char *qOriginal, *price, *cond, *f0;
  } cases[] = {
      {"a price change in lots", {"2", "20261214", "0", "0", "11", "A1", "2330", "1", "2", "2", "0", "1", "", "581", "0", "0"},
       "2000", "581", "0", "1"},
      {"a quantity change", {"1", "20261214", "1", "0", "11", "A1", "2330", "2", "500", "300", "0", "", "", "581", "0", "0"},
       "500", "", "", "0"},
      {"a price change without its last values", {"2", "20261214", "0", "0", "11", "A1", "2330", "1", "2", "2", "0", ""}, "2000", "", "",
       "0"},
  };
  for (const Case& c : cases) {
    tsw::CXMLParser_ModifyOrder page;
    PageRun run;
    run.Build(page, {c.row});
    EXPECT_EQ(run.form["p7"], c.row[7] == "1" ? "B" : "S") << c.name;
    // The third row has 12 values and so no p15 to check. The others hold "0" there, and "R" is
    // sent in its place.
    if (c.row.size() > 15) {
      EXPECT_EQ(run.form["p15"], "R") << c.name;
    }
    // Qcurrent='99' is a marker: it differs from the cached quantities, so it would be noticed if
    // it were copied into the record.
    ASSERT_EQ(run.Convert(page, "<Result><Data><Row Mode='1' OrderNo='A1' Code='0' UpdateTime='20261214 101010' "
                                "CreateTime='20261214 090000123' Qcurrent='99'/></Data></Result>"),
              1)
        << run.doc;
    EXPECT_EQ(run.F(0, 0), c.f0) << c.name << ": the row's p11 when the reply names no kind";
    EXPECT_EQ(run.F(0, 5), "1") << c.name;
    const COrderRec* r = run.Rec<COrderRec>(0);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_STREQ(r->Qoriginal, c.qOriginal) << c.name;
    EXPECT_STREQ(r->Price, c.price) << c.name;
    EXPECT_STREQ(r->Cond, c.cond) << c.name;
    EXPECT_STREQ(r->UpdateTimeMs, "101010.000") << c.name;
    EXPECT_STREQ(r->CreateTimeMs, "090000.123") << c.name;
    // The tenth value of the row, again by its unit: 2 lots become 2000, and 300 shares stay 300.
    EXPECT_STREQ(r->Qcurrent, c.row[2] == "0" ? "2000" : "300") << c.name << ": the reply's quantities are not copied";
  }
  // An UpdateTime that does not split leaves the record's update fields alone.
  tsw::CXMLParser_ModifyOrder page;
  PageRun run;
  run.Build(page, {{"1", "20261214", "1", "0", "11", "A1", "2330", "1", "5", "3", "0", ""}});
  // A reply with Mode 0 and little else is still converted, so the record must cope with missing
  // attributes.
  ASSERT_EQ(run.Convert(page, "<Result><Data><Row Mode='0' UpdateTime='x'/></Data></Result>"), 1);
  EXPECT_STREQ(run.Rec<COrderRec>(0)->UpdateTime, "");
  EXPECT_EQ(run.F(0, 0), "0");
}

// Three orders are sent and two rows come back, so acceptance, refusal and no answer at all are
// met in one run. Request and reply rows are matched by position.
TEST(OrderChangePagesTest, MultiRowPagesGiveEachRowItsOwnResult) {
  tstest::Units units({{"2330", 1000}});
  {
    tsw::CXMLParser_MultiOrder page;
    PageRun run;
    run.Build(page,
              {{"1234567", "", "0", "0", "1", "2330", "5", "0", "580", "", "C1", "", "", "0"},
               {"1234567", "", "5", "0", "2", "2330", "100", "0", "580", "", "C2", "9A00", "P", "0"},
               {"1234567", "", "05", "0", "2", "2330", "100", "0", "580", "", "C3", "9A00", "P", "0"}},
              nullptr, 1);
    EXPECT_EQ(run.form["p0"], "3");
    // Side 1 goes out as B, and the quantity stays in lots, 5 and not 5000. Empty values keep
    // their separators, so the later ones hold their places.
    EXPECT_EQ(run.form["p1"], "1234567||0|0|B|2330|5|0|580||C1|||0");
    ASSERT_EQ(run.Convert(page,
                          "<Result><Data>"
                          "<Row ErrCode='' ErrMsg='' Mode='1' OrderNo='A1' TDate='20261214' OID='11' Qoriginal='5000' "
                          "Qnext='2000' Qmatched='3000' Qcurrent='5000' CanCancel='Y' CanModify='Y' State='30' "
                          "CreateTime='20261214 090000' CID='C1' Code='0'/>"
                          "<Row ErrMsg='refused' Mode='0'/>"
                          "</Data></Result>"),
              1)
        << run.doc;
    EXPECT_EQ(run.F(0, 0), "0");
    // The refused row names no ErrCode, and its result still becomes 8200.
    EXPECT_EQ(run.F(1, 0), "8200");
    EXPECT_EQ(run.F(0, 8), "1");
    const COrderRec *a = run.Rec<COrderRec>(0), *b = run.Rec<COrderRec>(1), *c = run.Rec<COrderRec>(2);
    ASSERT_TRUE(a && b && c);
    EXPECT_STREQ(a->Qoriginal, "5000");
    // The quantities of this reply are already in shares: 5000 less the next 2000 is 3000, with no
    // lot size applied.
    EXPECT_STREQ(a->Qremain, "3000");
    // CanCancel gives 1 and CanModify gives 2.
    EXPECT_STREQ(a->ActionFlags, "3");
    EXPECT_STREQ(a->OrderNo, "A1");
    EXPECT_STREQ(a->CreateTime, "090000");
    EXPECT_STREQ(a->CID, "C1");
    EXPECT_STREQ(b->ErrMsg, "refused");
    EXPECT_STREQ(b->OrderNo, "") << "a failed row gets no order data";
    // Unlike the order data, the values cached from the request survive a refusal. The broker is
    // kept because the trade type is exactly the text "5".
    EXPECT_STREQ(b->PromoteBroker, "9A00") << "trade type 5";
    EXPECT_STREQ(b->PayType, "P");
    EXPECT_STREQ(c->PromoteBroker, "") << "\"05\" is not 5";
    EXPECT_STREQ(c->ErrCode, "8200") << "a row the reply does not answer is not taken as accepted";
    EXPECT_STREQ(c->ErrMsg, tsw::TsString(4003).c_str());
  }
  {
    // Cancelling uses the same scheme of joined rows, with side 3 going out as MB.
    tsw::CXMLParser_MultiCancelOrder page;
    PageRun run;
    run.Build(page, {{"1234567", "20261214", "0", "0", "11", "A1", "2330", "3", "1"},
                     {"1234567", "20261214", "0", "0", "12", "A2", "2330", "1", ""}});
    EXPECT_EQ(run.form["p1"], "1234567|20261214|0|0|11|A1|2330|MB|1");
    ASSERT_EQ(run.Convert(page,
                          "<Result><Data>"
                          "<Row ErrCode='' ErrMsg='' Mode='1' Qcurrent='2' UpdateTime='20261214 101010' Code='0'/>"
                          "<Row ErrCode='' ErrMsg='' Mode='1' Type='0'/>"
                          "</Data></Result>"),
              1)
        << run.doc;
    EXPECT_EQ(run.F(0, 3), "1") << "no Type: the row's r8";
    // A Type in the reply wins over the request, even when it is 0.
    EXPECT_EQ(run.F(1, 3), "0");
    const COrderRec* a = run.Rec<COrderRec>(0);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->PreOrder, "1");
    EXPECT_STREQ(a->Qcurrent, "2");
    EXPECT_STREQ(a->UpdateTime, "101010");
    // This page fills the short time and leaves the millisecond form empty, where the modify page
    // fills it.
    EXPECT_STREQ(a->UpdateTimeMs, "");
    EXPECT_STREQ(a->ErrCode, "");
  }
}

// An order page's reply is an answer only with its rows and numbers that are
// numbers: anything else fails the request with the format error, and a
// quantity past 64 bits in shares is refused, not wrapped.
TEST(OrderPagesTest, RepliesWithoutRowsOrWithBadNumbersAreRefused) {
  tstest::Units units({{"2330", 1000}});
  // The three requests differ in layout: the quantity is the sixth value of a single order and the
  // seventh of the other two. The overflow loop at the end depends on this.
  const std::vector<std::string> order = {"", "0", "0", "1", "2330", "5", "0", "580", "", "C1"};
  const std::vector<std::string> multi = {"1234567", "", "0", "0", "1", "2330", "5", "0", "580", "", "C1", "", "", "0"};
  const std::vector<std::string> condSet = {"20261214", "20261214", "0", "0", "1", "2330", "5", "0", "580"};
  const std::string good = "Mode='1' OrderNo='A1' Code='0' State='30' Qoriginal='5' Qnext='0' Qcurrent='5' "
                           "Qmatched='2' Price='580' AvgPrice='580.5'";
  // Works on a copy, so the good row stays whole for the next case. The text to replace must be
  // present, because replace throws when find has found nothing.
  auto row = [&](const std::string& replace, const std::string& with) {
    std::string r = good;
    const size_t at = r.find(replace);
    r.replace(at, replace.size(), with);
    return "<Result><Data><Row " + r + "/></Data></Result>";
  };
  // The first three cases lack rows where they are expected, and the next ones spoil one number
  // each. 1e309 is past the range of a double. 25555555555555555 fits in 64 bits but not once
  // multiplied by 1000: wrapped, it would turn into 7108811481846003384, a plausible positive
  // quantity. The twenty nines do not fit even before that.
  struct Case {
    const char* className;
    const std::vector<std::string>* request;
    std::string reply;
  } cases[] = {
      {"CXMLParser_Order", &order, "<Other><Row " + good + "/></Other>"},
      {"CXMLParser_Order", &order, "<Result><Data/></Result>"},
      {"CXMLParser_Order", &order, "<Result/>"},
      {"CXMLParser_Order", &order, row("Price='580'", "Price='NaN'")},
      {"CXMLParser_Order", &order, row("AvgPrice='580.5'", "AvgPrice='1e309'")},
      {"CXMLParser_Order", &order, row("Qcurrent='5'", "Qcurrent='5x'")},
      {"CXMLParser_Order", &order, row("Qmatched='2'", "Qmatched='25555555555555555'")},
      {"CXMLParser_Order", &order, row("Qmatched='2'", "Qmatched='99999999999999999999'")},
      {"CXMLParser_MultiOrder", &multi, "<Result><Data></Data></Result>"},
      {"CXMLParser_MultiOrder", &multi, row("Price='580'", "Price='inf'")},
      {"CXMLParser_IOrderSet", &condSet, "<Result><Data/></Result>"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<tsw::CXMLParser> page = tsw::CreateBuiltPage(c.className, 0);
    ASSERT_NE(page, nullptr) << c.className;
    PageRun run;
    // The build comes first because it caches the record that the reply then completes.
    run.Build(*page, {*c.request});
    EXPECT_EQ(run.Convert(*page, c.reply), 0) << c.className << " " << c.reply << ": " << run.doc;
    EXPECT_EQ(run.result.GetErrorCode(), tsw::kClientError) << c.reply;
    EXPECT_EQ(run.result.GetErrorMessage(), tsw::TsString(4003)) << c.reply;
  }
  // The good row is taken, and a query page may answer no rows at all.
  std::unique_ptr<tsw::CXMLParser> page = tsw::CreateBuiltPage("CXMLParser_Order", 0);
  PageRun run;
  run.Build(*page, {order});
  // The same row with a negative, fractional price passes, so the refusals above come from the
  // spoiled parts and not from the rest of the row.
  ASSERT_EQ(run.Convert(*page, row("Price='580'", "Price='-580.25'")), 1) << run.doc;
  // Here the reply's quantity is in lots, so 2 becomes 2000. This multiplication is the one the
  // overflow case aims at.
  EXPECT_STREQ(run.Rec<COrderRec>(0)->Qmatched, "2000");
  EXPECT_STREQ(run.Rec<COrderRec>(0)->Price, "-580.25");
  tsw::CXMLParser_QueryAll query;
  PageRun empty;
  EXPECT_EQ(empty.Convert(query, "<Result><Data/></Result>"), 1) << empty.doc;
  // A request's own quantity in lots past 64 bits in shares is not built.
  for (const char* className : {"CXMLParser_Order", "CXMLParser_MultiOrder", "CXMLParser_IOrderSet"}) {
    std::vector<std::string> r = className[11] == 'O' ? order : className[11] == 'M' ? multi : condSet;
    // The smallest number of lots that overflows. Times 1000 it is 9223372036854776000, which is
    // 193 above the signed 64-bit limit; one lot less would still fit.
    r[className[11] == 'O' ? 5 : 6] = "9223372036854776";
    std::unique_ptr<tsw::CXMLParser> p = tsw::CreateBuiltPage(className, 0);
    PageRun big;
    // The exception leaves the build itself, so there is no finished form to post.
    EXPECT_THROW(big.Build(*p, {r}), std::out_of_range) << className;
  }
}

}  // namespace

namespace {

// The conditional order pages: what each sends and the records it keeps.
TEST(CondOrderPagesTest, MarketLettersTypedRecordsAndRowResults) {
  tstest::Units units({{"2330", 1000}});
  // The market value becomes a letter: 1 gives F, 2 gives an empty text, and 0 or an empty value
  // gives S. The last case checks the side instead, 3 giving MB.
  struct Send {
    const char* className;
    std::vector<std::string> row;
    const char* param;
    const char* sent;
  } sends[] = {
      {"CXMLParser_IExecute", {"", "20261214", "1", "I1"}, "p2", "F"},
      {"CXMLParser_IExecute", {"", "20261214", "2", "I1"}, "p2", ""},
      {"CXMLParser_IExecute", {"", "20261214", "", "I1"}, "p2", "S"},
      {"CXMLParser_IOrderCancel", {"20261214", "0", "I1"}, "p1", "S"},
      {"CXMLParser_IOrderSet", {"20261214", "20261214", "2", "0", "3", "2330", "4"}, "p4", "MB"},
  };
  for (const Send& s : sends) {
    std::unique_ptr<tsw::CXMLParser> page = tsw::CreateBuiltPage(s.className, 0);
    ASSERT_TRUE(page) << s.className;
    EXPECT_EQ(page->IsTradeRequest(), 1);
    PageRun run;
    run.Build(*page, {s.row});
    EXPECT_EQ(run.form[s.param], s.sent) << s.className << " " << s.row[s.row.size() > 2 ? 2 : 0];
    // One reply serves the three pages. It names no Mode, which does not fail the conversion but
    // makes the result field 0.
    ASSERT_EQ(run.Convert(*page, "<Result><Data><Row IOID='I9' Date='20261215'/></Data></Result>"), 1);
    EXPECT_EQ(run.F(0, 0), "0") << "no Mode";
    if (std::string(s.className) == "CXMLParser_IOrderSet") {
      const CCondOrderRec* r = run.Rec<CCondOrderRec>(0);
      ASSERT_NE(r, nullptr);
      // The record holds 4 lots as 4000 shares, while p6 below still sends the 4 that was entered.
      EXPECT_STREQ(r->Qoriginal, "4000");
      EXPECT_STREQ(r->BS, "3");
      // The request has no IOID, so this one can only come from the reply.
      EXPECT_STREQ(r->IOID, "I9");
      EXPECT_EQ(run.form["p6"], "4");
    }
    if (std::string(s.className) == "CXMLParser_IOrderCancel") {
      // The single cancel keeps no typed record, unlike the multiple cancel below, so its caller
      // has the document alone to read.
      EXPECT_EQ(run.blocks.m_records.GetSize(), 0);
    }
  }
  std::unique_ptr<tsw::CXMLParser> multi = tsw::CreateBuiltPage("CXMLParser_IOrderMultiCancel", 0);
  PageRun run;
  // As with the multiple orders, three rows are sent and two are answered, so the last must come
  // out as failed.
  run.Build(*multi, {{"20261214", "1", "I1"}, {"20261214", "0", "I2"}, {"20261214", "0", "I3"}});
  EXPECT_EQ(run.form["p1"], "20261214|F|I1");
  ASSERT_EQ(run.Convert(*multi, "<Result><Data><Row ErrCode='9' ErrMsg='no'/><Row Mode='1' IOID='I2' Date='20261214'/>"
                                "</Data></Result>"),
            1);
  EXPECT_EQ(run.F(0, 0), "8200");
  EXPECT_EQ(run.F(1, 0), "0");
  EXPECT_EQ(run.F(1, 3), "1");
  const CCondOrderRec *a = run.Rec<CCondOrderRec>(0), *b = run.Rec<CCondOrderRec>(1), *c = run.Rec<CCondOrderRec>(2);
  ASSERT_TRUE(a && b && c);
  // The broker's own code stays in the record, while F0 above gives the client's 8200 for the same
  // row.
  EXPECT_STREQ(a->ErrCode, "9");
  EXPECT_STREQ(a->IOID, "I1") << "a failed row keeps its request's values";
  EXPECT_STREQ(b->Mode, "1");
  EXPECT_STREQ(c->ErrCode, "8200") << "unanswered";
}

TEST(HistoryQueryPagesTest, OpenQuantitiesDetailsAndTheConditionalQuery) {
  struct Case {
    const char* className;
    const char* reply;
    // Field numbers differ between these pages, the order number being F8 on one and F12 on
    // another. In the first case state 91 leaves nothing open despite 3000 and 1000; in the
    // second, state 50 gives 3000 - 1000 = 2000. In the third, CanCancel adds 1 and CanSuspend 4,
    // which makes the 5 in F12.
    std::vector<std::pair<int, const char*>> first;
  } cases[] = {
      {"CXMLParser_QueryHisOrder",
       "<Result><Data><Row OrderNo='A' Qoriginal='3000' Qcurrent='1000' State='50' CreateTime='20261214 090000'/>"
       "<Row OrderNo='B' Qoriginal='3000' Qcurrent='1000' State='91' CreateTime='20261214 100000'/></Data></Result>",
       {{8, "B"}, {10, "0"}, {12, "20261214"}, {13, "100000"}}},
      {"CXMLParser_QueryHisOrder2",
       "<Result><Data><Row OrderNo='A' Qoriginal='3000' Qcurrent='1000' State='50' ConfirmTime='x'>"
       "<Detail><Subrow Action='7' CreateTime='20261214 090000'/></Detail></Row></Data></Result>",
       {{12, "A"}, {13, "2000"}, {16, ""}, {17, ""}}},
      {"CXMLParser_IQuery",
       "<Result><Data><Row IOID='I1' AID='1234567' ReachType='10' CanCancel='Y' CanSuspend='Y' State='0' "
       "Qcurrent='5' Qmatched='2'><Detail><Subrow Action='20'/><Subrow Action='4'/></Detail></Row></Data></Result>",
       {{8, "I1"}, {17, "I1"}, {20, "I1"}, {30, "1"}, {12, "5"}, {15, "0"}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<tsw::CXMLParser> page = tsw::CreateBuiltPage(c.className, 0);
    PageRun run;
    // These pages are converted without a build before, so they can't rely on a cached request.
    ASSERT_EQ(run.Convert(*page, c.reply), 1) << c.className << run.doc;
    for (const auto& [n, v] : c.first) EXPECT_EQ(run.F(0, n), v) << c.className << " F" << n;
  }
  std::unique_ptr<tsw::CXMLParser> his = tsw::CreateBuiltPage("CXMLParser_QueryHisOrder2", 0);
  PageRun h;
  ASSERT_EQ(h.Convert(*his, cases[1].reply), 1);
  // Action 7 becomes 99 here, as it does on the order query page.
  EXPECT_EQ(h.D(0, 0, 0), "99");
  EXPECT_EQ(h.D(0, 0, 2), "090000");
  EXPECT_EQ(h.blocks.m_records.GetSize(), 0) << "no typed records";
  std::unique_ptr<tsw::CXMLParser> cond = tsw::CreateBuiltPage("CXMLParser_IQuery", 0);
  PageRun q;
  ASSERT_EQ(q.Convert(*cond, cases[2].reply), 1);
  EXPECT_EQ(q.D(0, 0, 0), "20");
  // The conditional query has its own set of actions: 20 is kept, but 4, which the order query
  // page keeps, turns into 99.
  EXPECT_EQ(q.D(0, 1, 0), "99");
  const CCondOrderRec* r = q.Rec<CCondOrderRec>(0);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->Account, "1234567");
  // Qcurrent 5 less Qmatched 2; the row has no Qoriginal to count from.
  EXPECT_STREQ(r->Qunmatched, "3");
  // The reply's '10' is reduced to 1.
  EXPECT_STREQ(r->ReachType, "1");
  // The record is made but not filed under a key, so it can be found by its position and not by a
  // lookup as on the order query page.
  EXPECT_EQ(q.blocks.m_keys.GetCount(), 0);
}

}  // namespace
