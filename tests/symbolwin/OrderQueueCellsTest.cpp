// The order queue's cells from a decoded list: the volumes, the commands that
// add, change and remove orders, the total count, settling after a second,
// and how a volume reads.
#include <gtest/gtest.h>

#include <vector>

#include "OrderQueueCells.h"
#include "OrderQueueData.h"

namespace {

struct Cell {
  int volume, state, change;
  bool operator==(const COrderQueueCell& c) const {
    return volume == c.m_nVolume && state == c.m_nState && change == c.m_nChange;
  }
};

std::vector<COrderQueueCell> Build(const std::vector<int>& items, int* total = nullptr, BOOL* pending = nullptr) {
  COrderQueueData data;
  data.DecodeItems(items, "600.00");
  std::vector<COrderQueueCell> cells;
  BOOL bPending = FALSE;
  DWORD when = 0;
  int nTotal = -1;
  EXPECT_TRUE(BuildQueueCells(data, cells, bPending, when, nTotal));
  if (total) *total = nTotal;
  if (pending) *pending = bPending;
  return cells;
}

void ExpectCells(const std::vector<COrderQueueCell>& got, const std::vector<Cell>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); i++)
    EXPECT_TRUE(want[i] == got[i]) << "cell " << i << ": " << got[i].m_nVolume << "/" << got[i].m_nState << "/"
                                   << got[i].m_nChange;
}

TEST(OrderQueueCellsTest, CommandsMarkWhatChanged) {
  struct Case {
    const char* name;
    std::vector<int> items;  // price, n, n volumes, commands
    std::vector<Cell> cells;
    int total;
  } cases[] = {
      {"volumes only", {60000, 3, 5, 10, 15}, {{5, 0, 0}, {10, 0, 0}, {15, 0, 0}}, 0},
      {"type 1 joins", {60000, 2, 5, 10, 1, 2, 7, 8}, {{5, 0, 0}, {10, 0, 0}, {7, 1, 0}, {8, 1, 0}}, 0},
      {"type 3 changes", {60000, 2, 5, 10, 3, 2, 1, 4, 9, 1}, {{5, 0, 0}, {4, 2, 6}, }, 0},
      // Index 9 lies outside: ignored; cell 1 of 10 becomes 4.
      {"type 4 from the front", {60000, 3, 5, 10, 15, 4, 3, 2, 1, 0}, {{5, 3, 0}, {10, 3, 0}, {15, 3, 0}}, 0},
      // Taken from the last item: 5 is past the expected 0 (inside), then 0 < 1 stops.
      {"type 4 inside, then stop", {60000, 6, 1, 2, 3, 4, 5, 6, 4, 2, 0, 5},
       {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 4, 0}}, 0},
      {"type 5 total", {60000, 1, 5, 5, 51}, {{5, 0, 0}}, 51},
      {"type 5 negative", {60000, 1, 5, 5, -3}, {{5, 0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int total = -1;
    ExpectCells(Build(c.items, &total), c.cells);
    EXPECT_EQ(total, c.total);
  }
}

TEST(OrderQueueCellsTest, APositiveVolumeTurnedFractionKeepsItsOldVolumeAsTheChange) {
  // Volumes are read from the list as they come: a fraction 0.25 is -25.
  ExpectCells(Build({60000, 1, 30, 3, 1, 0, -25}), {{-25, 2, 30}});
  EXPECT_STREQ(FormatQueueVolume(-25), "0.25");
  EXPECT_STREQ(FormatQueueVolume(500), "500");
}

TEST(OrderQueueCellsTest, SettlingDropsLeaversAndClearsMarksAfterASecond) {
  BOOL pending = FALSE;
  std::vector<COrderQueueCell> cells = Build({60000, 3, 5, 10, 15, 1, 1, 7, 3, 1, 1, 4, 4, 1, 0}, nullptr, &pending);
  EXPECT_TRUE(pending);
  ExpectCells(cells, {{5, 3, 0}, {4, 2, 6}, {15, 0, 0}, {7, 1, 0}});
  SettleQueueCells(cells);
  ExpectCells(cells, {{4, 0, 6}, {15, 0, 0}, {7, 0, 0}});

  // Due a full second after the rebuild; a side rebuilt every 900 ms never is.
  EXPECT_FALSE(IsSettleDue(TRUE, 1000, 1999));
  EXPECT_TRUE(IsSettleDue(TRUE, 1000, 2000));
  EXPECT_FALSE(IsSettleDue(FALSE, 1000, 5000));
  DWORD change = 0;
  for (DWORD now = 0; now < 10000; now += 900) {
    EXPECT_FALSE(IsSettleDue(TRUE, change, now));
    change = now;
  }
  EXPECT_TRUE(IsSettleDue(TRUE, 0xFFFFFF00u, 0x00000300u));  // across the tick counter's wrap
}

}  // namespace
