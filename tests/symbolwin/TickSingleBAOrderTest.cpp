// The one-level order list: rows by sort key (ties by entry), a time run
// numbered 2, 3 (the page's first row showing the time), "--" outside runs;
// new entries of a kind-6 record at the end; entries without a price asked
// for from 500 rows above the page; the exchanges offered.
#include <gtest/gtest.h>

#include <zephStock.h>

#include <cstring>
#include <string>
#include <vector>

#include "TickPaneFixture.h"
#include "TickSingleBAOrderWnd.h"

namespace {

constexpr char kSymbol[] = "600519.SH";

class TickSingleBAOrderTest : public ticktest::TickPaneFixture {
 protected:
  void TearDown() override {
    if (list.m_hWnd) list.DestroyWindow();
    zstock::SetTickList(kSymbol, 32, {}, {});
    TickPaneFixture::TearDown();
  }
  // List 32 scripted: one row {sort key, time, price, volume} an entry.
  static void Script(const std::vector<std::vector<std::string>>& rows) {
    ASSERT_TRUE(zstock::SetTickList(kSymbol, 32, {198, 47, 48, 51}, rows));
  }
  void Make(int rowsHigh = 20) {
    Open(kSymbol, 4, 3);
    list.SetOwnerPane(&pane);
    ASSERT_TRUE(list.EnsureCreated(&pane, 40));
    CClientDC dc(&list);
    rowH = list.GetRowHeight(&dc);
    const int header = list.GetHeaderRect(&dc, FALSE).bottom;
    CRect probe(0, 0, 400, 1000), adjusted(probe);
    list.AdjustListBottom(&dc, adjusted);
    list.SetWindowPos(nullptr, 0, 0, 400, header + rowsHigh * rowH + 1 + (probe.bottom - adjusted.bottom) + rowH / 2,
                      SWP_NOZORDER | SWP_SHOWWINDOW);
    list.OnShowChild(TRUE);
    Pump();
  }
  std::vector<int> Rows() const { return list.GetShownList(); }
  CTickSingleBAOrderWnd list;
  int rowH = 0;
};

TEST_F(TickSingleBAOrderTest, RowsFollowTheSortKeyAndRunsOfOneTimeAreNumbered) {
  Script({{"5", "36000", "100", "1"},
          {"1", "36001", "100", "2"},
          {"5", "36001", "100", "3"},  // ties with entry 0: after it
          {"2", "36001", "100", "4"},
          {"3", "--", "100", "5"},  // no run starts or ends
          {"4", "36001", "100", "6"},
          {"6", "36002", "100", "7"}});
  Make();
  // By key: 1 (e1), 2 (e3), 3 (e4), 4 (e5), 5 (e0), 5 (e2), 6 (e6).
  ASSERT_EQ(Rows(), (std::vector<int>{-2, -4, -5, -6, -1, -3, -7}));
  CString dash;
  list.GetTickFieldString(-5, 47, dash);
  ASSERT_EQ(dash, "--");
  const auto& runs = list.GetRunNumbers();
  EXPECT_EQ(runs.count(-2), 0u) << "a run's first row shows its time";
  EXPECT_EQ(runs.at(-4), 2);
  EXPECT_EQ(runs.at(-6), 3) << "the \"--\" row between does not break the run";
  EXPECT_EQ(runs.count(-1), 0u);
  EXPECT_EQ(runs.count(-3), 0u) << "36001 after 36000 begins a new run";
  EXPECT_EQ(runs.size(), 2u);
}

TEST_F(TickSingleBAOrderTest, AKindSixRecordAppendsItsEntriesAndTheLastRunNumberStays) {
  Script({{"1", "36000", "100", "1"}, {"2", "36000", "100", "1"}});
  Make();
  ASSERT_EQ(Rows().size(), 2u);
  Script({{"1", "36000", "100", "1"}, {"2", "36000", "100", "1"}, {"4", "36000", "100", "1"},
          {"3", "36005", "100", "1"}});
  unsigned char record[472] = {};
  std::memcpy(record, kSymbol, sizeof kSymbol);
  const int16_t series = 32;
  const int32_t start = 2, count = 2;
  std::memcpy(record + 20, &series, 2);
  std::memcpy(record + 24, &start, 4);
  std::memcpy(record + 28, &count, 4);
  list.OnVeltDataNotify(6, record, TRUE);
  // Both new entries, the last one too, sorted among themselves.
  EXPECT_EQ(Rows(), (std::vector<int>{-1, -2, -4, -3}));
  EXPECT_EQ(list.GetRunNumbers().at(-2), 2);
  const int32_t bad = -2;
  std::memcpy(record + 28, &bad, 4);
  EXPECT_EQ(list.AppendEntries(record), 0) << "a negative count other than -1";
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(TickSingleBAOrderTest, ScrollingAsksForTheSpanWithoutPricesLookingBack500Rows) {
  std::vector<std::vector<std::string>> rows;
  // 1000 entries; 100-149 and 300-309 have no price yet.
  for (int i = 0; i < 1000; i++) {
    const bool missing = (i >= 100 && i < 150) || (i >= 300 && i < 310);
    rows.push_back({std::to_string(i), std::to_string(36000 + i), missing ? "0" : "100", "1"});
  }
  Script(rows);
  Make(20);
  ASSERT_EQ(Rows().size(), 1000u);
  int from = -1, to = -1;
  struct Case {
    int first, last, from, to;
    bool found;
  } cases[] = {{900, 919, -1, -1, false},  // 400-919: none
               {780, 799, 300, 309, true},  // 280 on: only the later span
               {640, 659, 140, 309, true},  // 140 on: both, as one span
               {100, 119, 100, 119, true},  // from row 0 to the page's end
               {0, 19, -1, -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(list.FindMissingEntries(c.first, c.last, from, to), c.found) << c.first;
    if (!c.found) continue;
    EXPECT_EQ(from, c.from) << c.first;
    EXPECT_EQ(to, c.to) << c.first;
  }
}

TEST_F(TickSingleBAOrderTest, OfferedOnGrantedMainlandExchangesOnly) {
  Make();
  EXPECT_FALSE(list.IsAvailable()) << "the test login grants no exchange";
  if (list.m_hWnd) list.DestroyWindow();
  pane.DestroyWindow();
  CTickSingleBAOrderWnd none;
  EXPECT_TRUE(none.IsAvailable()) << "without a key";
}

}  // namespace
