// The executions the bar and the pane list (newest first, 300 at most, each
// once, replaced rows and dropped accounts removed) and the strip's queue
// (the latest ten over and over, a placeholder while there is none).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchReportItemList.h"
#include "MsgSymbolLines.h"
#include "RegionLibrary.h"

namespace {

// Pads text on the right and numbers with zeros to fixed widths, 77 characters in all. Times are
// passed as plain integers without a leading zero: 90001 becomes 090001. Account and order must
// not exceed 7 and 5 characters, or the later fields shift.
std::string StockLine(const char* account, const char* order, int hhmmss, int seq, int qty = 1000) {
  char buf[96];
  snprintf(buf, sizeof buf, "1001%-7s%-5s00B%-6s%08d%08d%14s20260105%06d%08d", account, order, "9999", 1000, qty, "",
           hhmmss, seq);
  return buf;
}

// A futures line with a second leg when sym2 is given.
std::string FutLine(const char* account, const char* sym2, int hhmmss, int seq) {
  // The last field starts at 80 and holds 6 digits of time and 8 of sequence, which makes 94.
  std::string s(94, ' ');
  // Overwrites as many characters as the value has, so the line keeps its length and the other
  // offsets stay valid.
  const auto put = [&s](size_t off, const std::string& v) { s.replace(off, v.size(), v); };
  put(0, "11F88");
  put(5, account);
  put(12, "F0001B L0");
  put(21, "TXFA6");
  put(31, "B");
  put(32, "0000180000");
  // Without a second symbol, offsets 42 to 62 stay blank, which is how a line says it has one leg.
  if (sym2) {
    put(42, sym2);
    put(52, "S");
    put(53, "0000179000");
  }
  put(63, "000000001");
  put(72, "20260105");
  char t[16];
  snprintf(t, sizeof t, "%06d%08d", hhmmss, seq);
  put(80, t);
  return s;
}

// An update of one subscription: rows set at their indexes, these new.
struct Update {
  // Holds the whole row set of one subscription across several calls, as an update reports only a
  // range of rows within a set that keeps growing.
  CMsgSymbolLines set;
  Update(LPCSTR id, LPCSTR key) {
    set.strMsgID = id;
    set.strMsgKey = key;
  }
  Update& Rows(int first, const std::vector<std::string>& rows) {
    // Grows the set to reach the range but never shrinks it, so earlier rows stay in place.
    // Rows(5, one row) on an empty set gives six rows, of which only index 5 is reported as
    // changed.
    if (set.rows.size() < first + rows.size()) set.rows.resize(first + rows.size());
    for (size_t i = 0; i < rows.size(); i++) set.rows[first + i] = rows[i].c_str();
    set.nFirstChanged = first;
    set.nChangedCount = static_cast<int>(rows.size());
    return *this;
  }
};

// Reduces a list to its times in list order, so that one comparison checks both content and order.
std::vector<int> Times(const CMatchReportItemList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.GetCount(); i++) out.push_back(list.ItemAt(i).GetTimeValue());
  return out;
}

class MatchReportItemListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_old = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
  }
  void TearDown() override { AfxSetResourceHandle(m_old); }
  HINSTANCE m_old = nullptr;
};

TEST_F(MatchReportItemListTest, KeepsTheNewest300InTimeOrderAndEachExecutionOnce) {
  CMatchReportItemList list;
  EXPECT_EQ(list.AddLines(nullptr), 0);
  std::vector<std::string> rows;
  // Counts seconds up from 09:00:00 and carries into the minutes: i = 61 gives 90101 and i = 300
  // gives 90500. The times rise strictly, so one row is too many for the limit of 300 and it must
  // be the 90000 one.
  for (int i = 0; i < 301; i++) rows.push_back(StockLine("0012345", "A0001", 90000 + i / 60 * 100 + i % 60, i));
  Update u("9A95", "0012345");
  EXPECT_EQ(list.AddLines(&u.Rows(0, rows).set), 1);
  ASSERT_EQ(list.GetCount(), CMatchReportItemList::kMaxMatchItems);
  EXPECT_EQ(list.ItemAt(0).GetTimeValue(), 90500) << "the 301st, newest first";
  EXPECT_EQ(list.ItemAt(299).GetTimeValue(), 90001) << "the oldest went";
  // The list is full here. An item older than its last one has no place, so Insert refuses it
  // rather than pushing out a newer execution.
  CMatchReportItem old;
  old.ParseStockLine(StockLine("0012345", "A0009", 85959, 999).c_str(), 0, "9A95");
  EXPECT_FALSE(list.Insert(old)) << "older than every kept one";
  EXPECT_EQ(list.ItemAt(299).GetTimeValue(), 90001);

  CMatchReportItemList small;
  Update v("9A95", "0012345");
  small.AddLines(&v.Rows(0, {StockLine("0012345", "A0001", 93000, 1), StockLine("0012345", "A0002", 93100, 2)}).set);
  // Told again (same second, same key): dropped; same second, another sequence: before it.
  small.AddLines(&v.Rows(2, {StockLine("0012345", "A0001", 93000, 1)}).set);
  EXPECT_EQ(Times(small), (std::vector<int>{93100, 93000}));
  small.AddLines(&v.Rows(3, {StockLine("0012345", "A0001", 93000, 3)}).set);
  ASSERT_EQ(small.GetCount(), 3);
  EXPECT_EQ(small.ItemAt(1).GetSeqNo(), 3) << "the later of equal time first";
  // Two partial fills of one order, same quantity, same second: both kept.
  small.AddLines(&v.Rows(4, {StockLine("0012345", "A0002", 93100, 4)}).set);
  EXPECT_EQ(small.GetCount(), 4);

  // Index 4 is one past the end of four items, and a null target is refused even for a valid
  // index. Both return 0.
  CMatchReportItem out;
  EXPECT_EQ(small.GetAt(4, &out), 0);
  EXPECT_EQ(small.GetAt(0, nullptr), 0);
  EXPECT_EQ(small.GetAt(3, &out), 1);
  EXPECT_EQ(out.GetTimeValue(), 93000);
  CMatchReportItemList two;
  // The first call copies two items and the second all four, since 9 exceeds the count. The target
  // ends up with six, so copying adds to what is there and does not drop executions it already
  // holds.
  small.CopyNewest(2, two);
  small.CopyNewest(9, two);
  EXPECT_EQ(Times(two), (std::vector<int>{93100, 93100, 93100, 93100, 93000, 93000}));
}

TEST_F(MatchReportItemListTest, AReplacedRowIsTakenOutBeforeItsNewTextGoesIn) {
  CMatchReportItemList list;
  Update u("9A95", "0012345");
  std::vector<std::string> rows;
  for (int i = 0; i < 6; i++) rows.push_back(StockLine("0012345", "A0001", 90000 + i, i));
  list.AddLines(&u.Rows(0, rows).set);
  // Same row index, time and sequence as the first subscription's last row, but another account.
  // Removal by row index alone would take this item too.
  Update other("9A95", "0054321");
  list.AddLines(&other.Rows(5, {StockLine("0054321", "A0001", 90005, 5)}).set);
  ASSERT_EQ(list.GetCount(), 7);
  u.Rows(5, {StockLine("0012345", "A0001", 80000, 77)});
  // Rows reports the range only. Listing 5 here tells the list that the row held an earlier text,
  // whose item has to go. The count stays 7: one out, one in.
  u.set.changedRows = {5};
  list.AddLines(&u.set);
  ASSERT_EQ(list.GetCount(), 7);
  EXPECT_EQ(list.ItemAt(0).GetAccountText(), "0054321") << "another account's row 5 stays";
  EXPECT_EQ(list.ItemAt(6).GetSeqNo(), 77) << "the new text of row 5";
  for (int i = 0; i < list.GetCount(); i++) {
    if (list.ItemAt(i).GetAccountText() == "0012345") {
      EXPECT_NE(list.ItemAt(i).GetSeqNo(), 5) << "the old row 5 went";
    }
  }
}

TEST_F(MatchReportItemListTest, RemovesOrKeepsTheGivenSourcesAndAccounts) {
  // The second row shares only its source with the 9A95 and 0012345 pair below, and the third only
  // its account, so each shows that one match is not enough.
  const auto fill = [](CMatchReportItemList& list) {
    const struct {
      const char *id, *account;
      int time;
    } rows[] = {{"9A95", "0012345", 90001}, {"9A95", "0054321", 90002}, {"F021000", "0012345", 90003}};
    for (const auto& r : rows) {
      Update u(r.id, r.account);
      list.AddLines(&u.Rows(0, {StockLine(r.account, "A0001", r.time, 1)}).set);
    }
  };
  CStringArray ids, keys;
  ids.Add("9A95");
  keys.Add("0012345");
  // The same filter run both ways: TRUE drops the one matching item, 90001, and FALSE keeps just
  // that one.
  const struct {
    BOOL remove;
    std::vector<int> left;
  } cases[] = {{TRUE, {90003, 90002}}, {FALSE, {90001}}};
  for (const auto& c : cases) {
    CMatchReportItemList list;
    fill(list);
    list.RemoveByAccounts(ids, keys, c.remove);
    EXPECT_EQ(Times(list), c.left) << c.remove;
  }
  CMatchReportItemList list;
  fill(list);
  // The two arrays are not read as pairs. F021000 now stands beside 0054321, yet the F021000 item
  // of account 0012345 goes as well: the source is looked up in one array and the account in the
  // other, independently.
  ids.Add("F021000");
  keys.Add("0054321");
  list.RemoveByAccounts(ids, keys, TRUE);
  EXPECT_EQ(list.GetCount(), 0) << "every item's account";
}

TEST_F(MatchReportItemListTest, ATwoLegLineIsTwoListItemsAndOneStripRow) {
  CMatchReportItemList list;
  CMatchReportQueue queue;
  Update u("F021000", "7654321");
  // The first line has two legs and the second has one, so the list gets three items while the
  // queue counts two rows.
  u.Rows(0, {FutLine("7654321", "TXFB6", 90000, 1), FutLine("7654321", nullptr, 90001, 2)});
  list.AddLines(&u.set);
  queue.AddLines(&u.set);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_FALSE(list.ItemAt(0).IsSecondLeg());
  // Both legs carry the same time, so the test accepts either order between them. Item 0 is the
  // later single-leg line.
  const int second = list.ItemAt(1).IsSecondLeg() ? 1 : 2;
  EXPECT_TRUE(list.ItemAt(second).IsSecondLeg());
  EXPECT_EQ(list.ItemAt(second).GetSymbol(), "TXFB6");
  EXPECT_EQ(queue.GetQueueCount(), 2);
  EXPECT_EQ(queue.GetHistoryCount(), 2);
}

TEST_F(MatchReportItemListTest, TheQueueRollsTheLatestTenAndShowsThePlaceholderWhenEmpty) {
  CString placeholder;
  ASSERT_TRUE(placeholder.LoadString(47460));
  CMatchReportQueue queue;
  CMatchReportItem out;
  // A null target is refused before anything is taken. With a real target an empty queue still
  // answers 1 and hands out the placeholder, as often as it is asked.
  EXPECT_EQ(queue.PopNext(nullptr), 0);
  for (int i = 0; i < 2; i++) {
    ASSERT_EQ(queue.PopNext(&out), 1);
    EXPECT_EQ(out.GetNote(), placeholder);
    EXPECT_EQ(out.GetTimeValue(), 0);
  }
  EXPECT_EQ(queue.AddLines(nullptr), 0);
  Update u("9A95", "0012345");
  queue.AddLines(&u.Rows(0, {StockLine("0012345", "A0001", 90001, 1), StockLine("0012345", "A0001", 90002, 2),
                             StockLine("0012345", "A0001", 90003, 3)})
                      .set);
  // Three executions popped six times: once the queue has run out it is filled again from the
  // history, newest first.
  std::vector<int> shown;
  for (int i = 0; i < 6; i++) {
    queue.PopNext(&out);
    shown.push_back(out.GetTimeValue());
  }
  EXPECT_EQ(shown, (std::vector<int>{90003, 90002, 90001, 90003, 90002, 90001}));

  // Each list keeps ten.
  std::vector<std::string> rows;
  // Twelve more rows, 91000 to 91011. With ten kept, the newest two are 91011 and 91010, which the
  // two rows below expect.
  for (int i = 0; i < 12; i++) rows.push_back(StockLine("0012345", "A0001", 91000 + i, i));
  queue.AddLines(&u.Rows(3, rows).set);
  EXPECT_EQ(queue.GetHistoryCount(), 10);
  EXPECT_EQ(queue.GetQueueCount(), 10);

  // Rows are filled from the last: it takes the newest.
  struct Row : IMatchReportRow {
    int time = -1;
    void SetItem(const CMatchReportItem& item) override { time = item.GetTimeValue(); }
  } a, b;
  EXPECT_EQ(queue.FillRows({&a, nullptr}), 0);
  EXPECT_EQ(a.time, -1) << "a missing row: nothing";
  queue.FillRows({&a, &b});
  EXPECT_EQ(b.time, 91011);
  EXPECT_EQ(a.time, 91010);

  CMatchReportItemList list;
  list.AddLines(&u.set);
  // Reload takes over the whole list. It holds more than ten executions here, so the limit of ten
  // that applies to AddLines does not cut it.
  queue.Reload(&list);
  EXPECT_EQ(queue.GetQueueCount(), list.GetCount());
  queue.PopNext(&out);
  EXPECT_EQ(out.GetTimeValue(), list.ItemAt(0).GetTimeValue()) << "the list's order";
  // Both have to be cleared. With the history left in place, an empty queue would roll over to it
  // instead of showing the placeholder.
  queue.ClearHistory();
  queue.ClearQueue();
  queue.PopNext(&out);
  EXPECT_EQ(out.GetNote(), placeholder);
}

}  // namespace
