// The news store's order, replacement and shading, its search, and the
// headline lists a window copies out of it, over records made here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NewsCage.h"
#include "NewsProviderSet.h"

namespace {

// Checks the path of a headline from a hand-made record into the store and from there into
// filtered lists. Rec builds a record that owns its block of related codes, and Put hands that
// block to the store. The store sorts by time, newest first, then by higher code, then by higher
// serial, and the row indexes expected throughout rest on that order. The cage fixture adds five
// headlines and a provider set, which the list tests copy before changing switches. Time
// conversion and the provider set have tests of their own.
NewsHeadlineRec Rec(const char* code, const char* date, const char* time, int serial, const char* title,
                    std::vector<const char*> related = {}) {
  NewsHeadlineRec r{};
  // The record starts zeroed and at most size minus one characters are copied, so each text stays
  // terminated even when it is cut.
  std::strncpy(r.code, code, sizeof r.code - 1);
  std::strncpy(r.date, date, sizeof r.date - 1);
  std::strncpy(r.time, time, sizeof r.time - 1);
  std::strncpy(r.title, title, sizeof r.title - 1);
  r.serial = int16_t(serial);
  // With no related codes the pointer stays null and the count 0.
  if (!related.empty()) {
    r.relatedCount = int16_t(related.size());
    r.related = new char[related.size()][kNewsRelatedSize];
    for (size_t i = 0; i < related.size(); i++) {
      // Related codes are fixed-width fields padded with spaces and carry no terminator. The copy
      // below is not bounded, so a code must fit in kNewsRelatedSize.
      std::memset(r.related[i], ' ', kNewsRelatedSize);
      std::memcpy(r.related[i], related[i], std::strlen(related[i]));
    }
  }
  return r;
}

void Put(CNewsHeadlineStore& store, NewsHeadlineRec r, int tag = 1) {
  CString key;
  key.Format("%s,%s,%d", r.code, r.date, int(r.serial));
  // The sort time is derived from the record's own date and time, so the order cannot disagree
  // with the fields shown.
  store.Insert(tag, MakeNewsTime(r.date, r.time), &key, &r);
  CNewsHeadlineItem::FreeBlocks(r);  // nothing left: the store took it
}

// "CODE/serial/shade" of every row, top first.
std::vector<std::string> Rows(const CNewsHeadlineStore& s) {
  std::vector<std::string> out;
  for (int i = 0; i < s.GetCount(); i++)
    out.push_back(std::string(s.GetAt(i)->m_rec.code) + "/" + std::to_string(s.GetAt(i)->m_rec.serial) + "/" +
                  std::to_string(int(s.GetAt(i)->m_bAlternate)));
  return out;
}

TEST(NewsTimeTest, DatesAndTimes) {
  // Zero is the answer for a bad date: it needs eight digits and a year, month and day other than
  // zero. A missing or short time does not make the result invalid.
  struct {
    const char *date, *time;
    bool valid;
  } cases[] = {{"20260105", "093000", true}, {"20260105", "", true},        {"20260105", "0930", true},
               {"2026015", "093000", false}, {"202601050", "093000", false}, {"20260005", "093000", false},
               {"00000105", "093000", false}, {"20260100", "093000", false}, {"", "093000", false}};
  for (const auto& c : cases) EXPECT_EQ(MakeNewsTime(c.date, c.time) != 0, c.valid) << c.date << " " << c.time;
  // The value counts in seconds.
  EXPECT_EQ(MakeNewsTime("20260105", "093001") - MakeNewsTime("20260105", "093000"), 1);
  EXPECT_EQ(MakeNewsTime("20260105", "0930"), MakeNewsTime("20260105", "000000")) << "a short time is midnight";
  EXPECT_GT(MakeNewsTime("20400101", "000000"), int64_t(0x7fffffff)) << "no wrap in 2038";
}

TEST(NewsStoreTest, OrderReplacementAndShading) {
  CNewsHeadlineStore s;
  Put(s, Rec("AAA", "20260105", "090000", 1, "a1"));
  EXPECT_EQ(Rows(s), (std::vector<std::string>{"AAA/1/1"})) << "the first row is shaded 1";
  Put(s, Rec("AAA", "20260105", "100000", 2, "a2"));  // newer: on top, against the row below
  Put(s, Rec("AAA", "20260105", "080000", 3, "a3"));  // older: appended, against the last row
  Put(s, Rec("BBB", "20260105", "100000", 1, "b1"));  // equal time, higher code first
  Put(s, Rec("AAA", "20260105", "100000", 5, "a5"));  // equal time and code, higher serial first
  // A new row takes the opposite shade of one neighbour, and the others are not shaded again. a2
  // gets 0 against a1 below it, b1 gets 1 against a2, and a5, put between them, gets 1 against a2
  // below. So two rows of shade 1 may touch.
  EXPECT_EQ(Rows(s), (std::vector<std::string>{"BBB/1/1", "AAA/5/1", "AAA/2/0", "AAA/1/1", "AAA/3/0"}));
  // The same serial again replaces its row in place, keeping the shade.
  Put(s, Rec("AAA", "20260105", "100000", 2, "again"), 7);
  ASSERT_EQ(s.GetCount(), 5);
  EXPECT_STREQ(s.GetAt(2)->m_rec.title, "again");
  // The tag is replaced along with the text; the position and the shade are what stay.
  EXPECT_EQ(s.GetAt(2)->m_nTag, 7);
  EXPECT_EQ(s.GetAt(2)->m_bAlternate, 0);
  EXPECT_EQ(s.GetAt(5), nullptr);
  EXPECT_EQ(s.GetAt(-1), nullptr);
  s.RemoveProvider("AAA");
  EXPECT_EQ(Rows(s), (std::vector<std::string>{"BBB/1/1"}));
}

// A day's batch lands as the same single inserts in the same order would.
TEST(NewsStoreTest, ABatchEqualsItsSingleInserts) {
  // 093000 occurs three times and 100000 twice, so the serial has to settle the order inside the
  // batch as well.
  const char* times[] = {"093000", "091500", "100000", "093000", "120000", "083000", "093000", "110000", "100000"};
  auto fill = [&](CNewsHeadlineStore& s, bool batch) {
    // The three rows already present make the batch interleave: one ties at 093000 with a higher
    // code, one at 100000 with a lower code, and one is from the next day.
    Put(s, Rec("ZZZ", "20260105", "093000", 4, "z"));
    Put(s, Rec("AAA", "20260105", "100000", 9, "a"));
    Put(s, Rec("AAA", "20260106", "000001", 1, "next day"));
    std::vector<NewsHeadlineRec> recs;
    for (int i = 0; i < 9; i++) recs.push_back(Rec("MMM", "20260105", times[i], i + 1, "m"));
    recs.push_back(Rec("MMM", "20260105", "091500", 2, "m again"));  // a serial twice
    // Pending entries hold pointers into recs. That is why recs is filled completely first, since
    // growing it later would move the records, and why it must live until InsertBatch returns.
    std::vector<CNewsHeadlineStore::Pending> pending;
    for (NewsHeadlineRec& r : recs) {
      CString key;
      key.Format("%d", int(r.serial));
      if (batch) pending.push_back({1, MakeNewsTime(r.date, r.time), key, &r});
      else s.Insert(1, MakeNewsTime(r.date, r.time), &key, &r);
    }
    if (batch) s.InsertBatch(pending);
  };
  CNewsHeadlineStore one, all;
  fill(one, false);
  fill(all, true);
  EXPECT_EQ(Rows(all), Rows(one));
  // Three rows from before plus nine serials; the repeated serial 2 replaces its row and adds
  // none.
  EXPECT_EQ(all.GetCount(), 12);
}

class NewsCageFixture : public ::testing::Test {
 protected:
  // Gives the rows, top first: mkt today, today, yesterday 3, yesterday 2, older, at indexes 0 to
  // 4. The related codes mix symbols with category codes, and one entry is blank.
  void SetUp() override {
    CNewsHeadlineStore& s = cage.GetStore();
    Put(s, Rec("CNA", "20260106", "090000", 1, "today", {"2330.TW", "TW", "  ", "2317.TW"}));
    Put(s, Rec("MKT", "20260106", "091000", 1, "mkt today", {"FUT"}));
    // The one headline with tag 0, which the tagged filter leaves out.
    Put(s, Rec("CNA", "20260105", "130000", 3, "yesterday 3", {"2330.TW"}), 0);
    Put(s, Rec("CNA", "20260105", "120000", 2, "yesterday 2", {"TW"}));
    Put(s, Rec("MKT", "20260104", "120000", 7, "older", {"2317.TW", "TW"}));
    std::vector<NewsProviderRec> providers(2);
    std::strcpy(providers[0].code, "CNA");
    std::strcpy(providers[1].code, "MKT");
    std::vector<NewsCategoryRec> cats(2);
    // Category codes are padded with spaces to 12 characters, unlike the terminated provider codes
    // above.
    std::memset(cats[0].code, ' ', 12);
    std::memcpy(cats[0].code, "TW", 2);
    std::memset(cats[1].code, ' ', 12);
    std::memcpy(cats[1].code, "FUT", 3);
    set.Assign(providers, cats);
  }
  std::vector<std::string> Titles(const CNewsHeadlineList& l) const {
    std::vector<std::string> out;
    for (int i = 0; i < l.GetCount(); i++) out.push_back(l.GetAt(i)->title);
    return out;
  }
  CNewsCage cage;
  CNewsProviderSet set;
};

TEST_F(NewsCageFixture, FindHeadlineWalksTheOrder) {
  EXPECT_EQ(cage.FindHeadline("CNA", "20260106", 1), 1) << "below a later headline of a higher code";
  EXPECT_EQ(cage.FindHeadline("CNA", "20260105", 2), 3);
  EXPECT_EQ(cage.FindHeadline("MKT", "20260104", 7), 4);
  EXPECT_EQ(cage.FindHeadline("CNA", "20260105", 9), -1);
  // A lower code's later headline above the one sought does not end the walk.
  Put(cage.GetStore(), Rec("AAA", "20260106", "095000", 1, "aaa"));
  // The new 09:50 headline becomes row 0 and pushes the one sought from 1 to 2.
  EXPECT_EQ(cage.FindHeadline("CNA", "20260106", 1), 2);
  EXPECT_EQ(cage.FindHeadline("XXX", "20260103", 1), -1) << "an older day ends the search";
  EXPECT_EQ(cage.FindHeadline("CNA", "2026010", 1), -1) << "a bad date";
}

TEST_F(NewsCageFixture, ListsFilterByProviderCategorySymbolTagAndDate) {
  // Both lists are passed in each case below, but they count only when the matching switch is on.
  // The same holds for the date range.
  CStringArray symbols, categories;
  symbols.Add("2330.TW");
  categories.Add("FUT");
  struct {
    const char* name;
    int provider, category, symbol, tagged, date;
    std::vector<std::string> want;
  } cases[] = {
      {"none", 0, 0, 0, 0, 0, {"mkt today", "today", "yesterday 3", "yesterday 2", "older"}},
      {"provider MKT", 1, 0, 0, 0, 0, {"mkt today", "older"}},
      {"category FUT", 0, 1, 0, 0, 0, {"mkt today"}},
      {"symbol 2330", 0, 0, 1, 0, 0, {"today", "yesterday 3"}},
      {"tagged", 0, 0, 0, 1, 0, {"mkt today", "today", "yesterday 2", "older"}},
      {"dates", 0, 0, 0, 0, 1, {"yesterday 3", "yesterday 2", "older"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that a switch set by one does not carry over to the next.
    CNewsProviderSet s = set;
    s.SetFilterProvider(c.provider);
    // Index 1 is MKT. The selection is made in each case and matters only in the one that turns
    // the provider filter on.
    s.SetProviderSel(1, 1);
    s.SetFilterCategory(c.category);
    s.SetFilterSymbol(c.symbol);
    s.SetFilterTagged(c.tagged);
    s.SetFilterDate(c.date);
    CNewsHeadlineList l(&cage);
    // Both ends of the date range are included: with the date switch on, the 4th and the 5th stay
    // and the 6th drops out.
    ASSERT_TRUE(l.LoadHeadlines(&s, &symbols, &categories, "20260104", "20260105", -1));
    EXPECT_EQ(Titles(l), c.want);
  }
  // An empty category list lets nothing with codes through; the maximum cuts the walk.
  CNewsProviderSet s = set;
  s.SetFilterCategory(1);
  CStringArray none;
  CNewsHeadlineList l(&cage);
  ASSERT_TRUE(l.LoadHeadlines(&s, nullptr, &none, nullptr, nullptr, -1));
  EXPECT_EQ(l.GetCount(), 0);
  ASSERT_TRUE(l.LoadHeadlines(nullptr, nullptr, nullptr, nullptr, nullptr, 2));
  EXPECT_EQ(Titles(l), (std::vector<std::string>{"mkt today", "today"}));
  CNewsHeadlineList unbound;
  // A list made without a cage has no store to read, and loading reports failure.
  EXPECT_FALSE(unbound.LoadHeadlines(nullptr, nullptr, nullptr, nullptr, nullptr, -1));
  // A set offering CNA alone (a login without the right to MKT): MKT's
  // headlines stay out with the provider filter off too.
  std::vector<NewsProviderRec> cnaOnly(1);
  std::strcpy(cnaOnly[0].code, "CNA");
  CNewsProviderSet rights;
  rights.Assign(cnaOnly, {});
  ASSERT_TRUE(l.LoadHeadlines(&rights, nullptr, nullptr, nullptr, nullptr, -1));
  EXPECT_EQ(Titles(l), (std::vector<std::string>{"today", "yesterday 3", "yesterday 2"}));
}

TEST_F(NewsCageFixture, RelatedTextsAndCategoryCodes) {
  CNewsHeadlineList l(&cage);
  ASSERT_TRUE(l.LoadHeadlines(&set, nullptr, nullptr, nullptr, nullptr, -1));
  const CNewsHeadlineItem* today = l.GetEntry(1);
  // The set's category codes decide the split: TW is known there and goes to the categories, the
  // other two become symbols, and the blank entry is dropped.
  EXPECT_EQ(today->m_strRelatedSymbols, "2330.TW,2317.TW");
  EXPECT_EQ(today->m_strRelatedCategories, "TW");
  // The raw block is not carried into the list's copy, so code reading an entry must use the two
  // texts and not walk by the count.
  EXPECT_EQ(today->m_rec.related, nullptr);
  EXPECT_EQ(today->m_rec.relatedCount, 4) << "a copy keeps the count";
  // With the symbol filter the walk stops at the first listed symbol.
  CNewsProviderSet s = set;
  s.SetFilterSymbol(1);
  CStringArray symbols;
  symbols.Add("2317.TW");
  ASSERT_TRUE(l.LoadHeadlines(&s, &symbols, nullptr, nullptr, nullptr, -1));
  ASSERT_GE(l.GetCount(), 1);
  // The text holds what came before the match: 2330.TW is taken, TW and the blank are no symbols,
  // and 2317.TW ends the walk without being added.
  EXPECT_EQ(l.GetEntry(0)->m_strRelatedSymbols, "2330.TW");
  // Shading alternates down the list.
  for (int i = 1; i < l.GetCount(); i++) EXPECT_NE(l.GetEntry(i)->m_bAlternate, l.GetEntry(i - 1)->m_bAlternate);

  s.SetCategorySel(0, 1);
  s.SetCategorySel(1, 1);
  CStringArray codes;
  // The codes follow the selection in the set, not the headlines listed: neither row left by the
  // symbol filter carries FUT. The padding is gone, and FUT comes ahead of TW although TW has the
  // lower index.
  ASSERT_TRUE(l.CollectCategoryCodes(&s, codes));
  ASSERT_EQ(codes.GetSize(), 2);
  EXPECT_EQ(codes[0], "FUT");
  EXPECT_EQ(codes[1], "TW");
  EXPECT_FALSE(l.CollectCategoryCodes(nullptr, codes));
}

TEST_F(NewsCageFixture, ANotifiedHeadlineGoesInOnceAndTheMaximumHolds) {
  CNewsHeadlineList l(&cage);
  NewsNotifyRec n{};
  std::strcpy(n.code, "CNA");
  std::strcpy(n.date, "20260105");
  // The notice names its headline by code, date and serial; first carries the serial.
  n.first = 2;
  n.count = 1;
  EXPECT_EQ(l.LoadHeadline(&n, &set, nullptr, nullptr, nullptr, nullptr, -1), 1) << "into an empty list";
  EXPECT_EQ(l.LoadHeadline(&n, &set, nullptr, nullptr, nullptr, nullptr, -1), 0) << "listed already";
  EXPECT_TRUE(l.IsSameKeyAt(0, &n));
  // The list has one row, so index 1 lies past the end and counts as no match.
  EXPECT_FALSE(l.IsSameKeyAt(1, &n));
  n.first = 9;
  EXPECT_EQ(l.LoadHeadline(&n, &set, nullptr, nullptr, nullptr, nullptr, -1), 0) << "not in the store";
  // A list of two at its maximum: a newer headline goes on top and the oldest drops.
  n.first = 3;
  // Serial 3 is from 13:00 and goes above serial 2 from 12:00, which fills the list to its maximum
  // of two.
  EXPECT_EQ(l.LoadHeadline(&n, &set, nullptr, nullptr, nullptr, nullptr, 2), 1);
  std::strcpy(n.date, "20260106");
  n.first = 1;
  // The result is still 1 on a full list: today goes on top and yesterday 2 falls off the end.
  EXPECT_EQ(l.LoadHeadline(&n, &set, nullptr, nullptr, nullptr, nullptr, 2), 1);
  EXPECT_EQ(Titles(l), (std::vector<std::string>{"today", "yesterday 3"}));
  EXPECT_NE(l.GetEntry(0)->m_bAlternate, l.GetEntry(1)->m_bAlternate);
  EXPECT_EQ(l.FindHeadline(l.GetAt(1)), 1);
  EXPECT_EQ(l.FindHeadline(nullptr), -1);
  NewsHeadlineRec buf{};
  EXPECT_TRUE(l.GetHeadline(0, buf));
  // Index 2 is one past the last row; like a null buffer, it gives false.
  EXPECT_FALSE(l.GetHeadline(2, buf));
  EXPECT_FALSE(l.GetHeadline(0, nullptr));
}

TEST(NewsProviderSetTest, AssignClearsSelectionsAndSwitches) {
  CNewsProviderSet s;
  EXPECT_EQ(s.GetProviderCount(), 0);
  // An index into an empty set reads as not selected.
  EXPECT_EQ(s.GetProviderSel(0), 0);
  std::vector<NewsProviderRec> p(2);
  std::strcpy(p[0].code, "AAA");
  std::strcpy(p[1].code, "BBB");
  s.Assign(p, {});
  s.SetProviderSel(1, 1);
  s.SetProviderSel(2, 1);  // outside: ignored
  s.SetFilterProvider(1);
  s.SetFilterDate(1);
  EXPECT_TRUE(s.PassesProvider("BBB"));
  EXPECT_FALSE(s.PassesProvider("AAA"));
  NewsProviderRec out{};
  EXPECT_FALSE(s.GetProvider(2, out));
  EXPECT_FALSE(s.GetProvider(0, nullptr));
  // Assigning the very same providers still clears selections and switches, so a caller that wants
  // to keep them must save them first.
  s.Assign(p, {});
  EXPECT_EQ(s.GetProviderSel(1), 0);
  EXPECT_EQ(s.GetFilterProvider() + s.GetFilterDate(), 0);
  EXPECT_TRUE(s.SelectProvider("AAA"));
  EXPECT_FALSE(s.SelectProvider("aaa")) << "codes compare as stored";
}

}  // namespace
