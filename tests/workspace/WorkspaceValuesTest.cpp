// The workspace's small value helpers: menu command id pools, scaled number
// texts, the query grids' cell styles and the order-queue decoder.
#include <gtest/gtest.h>

#include <vector>

#include "CellStyle.h"
#include "CommandIdPool.h"
#include "FixedNumber.h"
#include "OrderQueueData.h"

// Pins down separate helpers with fixed inputs and results. CCommandIdPool hands out ids from a
// range and looks entries up by id, the number functions place a decimal point in an integer and
// trim zeros, FindCellStyle picks a CCellStyle out of a flat table, and COrderQueueData decodes a
// list of integers in which counts and types decide how many items follow. The tests share no
// state, but inside a test later calls build on earlier ones, as with the pool's cursor.
TEST(CommandIdPoolTest, IdsStartAfterTheCursorWrapAndRunOut) {
  CCommandIdPool pool;
  pool.Reset(2001, 3500);
  EXPECT_EQ(pool.Add("page://a", "A", "a"), 2002u) << "the search starts after the cursor";
  EXPECT_EQ(pool.Add("page://b", "B", "b"), 2003u);
  CString url, text, desc;
  ASSERT_TRUE(pool.Lookup(2002, url, text, desc));
  EXPECT_EQ(url, "page://a");
  EXPECT_EQ(text, "A");
  EXPECT_EQ(desc, "a");
  EXPECT_FALSE(pool.Lookup(2001, url, text, desc));
  EXPECT_FALSE(pool.Lookup(70000, url, text, desc));

  // A small range: the first id comes last, the end id never, then 0.
  pool.Reset(10, 13);
  // Equal entries are not merged: three identical adds use up the ids 10 to 12.
  EXPECT_EQ(pool.Add("", "", ""), 11u);
  EXPECT_EQ(pool.Add("", "", ""), 12u);
  EXPECT_EQ(pool.Add("", "", ""), 10u);
  EXPECT_EQ(pool.Add("x", "", ""), 0u) << "full";
  EXPECT_EQ(pool.Add("y", "", ""), 0u) << "still full, past a lap";
  EXPECT_EQ(pool.GetCount(), 3);
  EXPECT_FALSE(pool.Lookup(13, url, text, desc));

  pool.Clear();
  EXPECT_EQ(pool.GetCount(), 0);
  // Clear keeps the range of the last Reset, so Add works without a new one.
  EXPECT_EQ(pool.Add("", "", ""), 11u) << "the cursor is back at the first id";
}

TEST(FixedNumberTest, ScaledValuesAndTrimmedZeros) {
  // The value is divided by ten to the power of decimals, then written with precision places:
  // 12345 with 2 and 2 is 123.45. Decimals of 12 or -1 leave the value unscaled, and a precision
  // of 6 gives just four places. Type 8 puts a star where type 10 has a point.
  const struct {
    int value, type, decimals, precision;
    const char* text;
  } cases[] = {
      {12345, 10, 2, 2, "123.45"}, {12345, 8, 2, 2, "123*45"}, {12345, 10, 2, 6, "123.4500"},
      {12345, 10, 12, 0, "12345"},  {-5, 10, 1, 1, "-0.5"},     {7, 10, -1, 2, "7.00"},
  };
  for (const auto& c : cases) {
    CString text;
    FormatFixedNumber(c.value, c.type, c.decimals, c.precision, text);
    EXPECT_EQ(text, c.text) << c.value << " " << c.type << " " << c.decimals << " " << c.precision;
    char buffer[128];
    FormatScaledValue(c.value, c.type, c.decimals, c.precision, buffer);
    EXPECT_STREQ(buffer, c.text);
  }
  // Trimming starts above two decimals, so 1.50 stays as it is, and it leaves one decimal
  // standing: 1.000 becomes 1.0.
  const struct {
    const char* in;
    const char* out;
  } trims[] = {{"1.2500", "1.25"}, {"1.250", "1.25"}, {"1.200", "1.2"}, {"1.50", "1.50"},
               {"100", "100"},     {"1.000", "1.0"},  {"1.2345", "1.2345"}};
  for (const auto& t : trims) {
    CString text = t.in;
    TrimTrailingDecimalZeros(text);
    EXPECT_EQ(text, t.out) << t.in;
  }
}

TEST(CellStyleTest, FieldsSwapAlignmentAndTableLookup) {
  const CCellStyle none;
  EXPECT_EQ(none.GetFormat(), 0);
  EXPECT_EQ(none.GetTextColor(), 0u);
  EXPECT_EQ(none.GetBkColor(), 0u);
  CCellStyle label(2, RGB(1, 2, 3), RGB(4, 5, 6));
  CCellStyle value(1, 0, RGB(255, 255, 255));
  EXPECT_EQ(label.GetFormat(), 2);
  EXPECT_EQ(label.GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(label.GetBkColor(), RGB(4, 5, 6));
  label.Swap(value);
  EXPECT_EQ(label.GetFormat(), 1);
  EXPECT_EQ(value.GetTextColor(), RGB(1, 2, 3));
  CCellStyle& self = label;
  label = self;
  EXPECT_EQ(label.GetBkColor(), RGB(255, 255, 255));

  // Format 3 has both bit 1 and bit 2 set and aligns right, so bit 1 wins; adding bit 4 to 0 or 2
  // changes nothing.
  const struct {
    int format;
    UINT align;
  } aligns[] = {{0, DT_LEFT}, {4, DT_LEFT}, {1, DT_RIGHT}, {3, DT_RIGHT}, {2, DT_CENTER}, {6, DT_CENTER}};
  for (const auto& a : aligns) EXPECT_EQ(CCellStyle(a.format, 0, 0).GetDrawTextFormat(), a.align) << a.format;

  std::vector<CCellStyle> table;
  for (int i = 0; i < 20; ++i) table.emplace_back(i, 0, 0);
  // Row 2 starts at 2 * 6 = 12, so record 3 in it is cell 15. Cells 18 and 19 are left over and
  // belong to no row.
  const CCellStyle* cell = FindCellStyle(table, TRUE, 3, 2, 3);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetFormat(), 15) << "rows of 20 / 3 = 6 records";
  // Cell 6 exists in the table, but it is the first one of row 1, so the lookup must not run on
  // into it.
  EXPECT_EQ(FindCellStyle(table, TRUE, 3, 0, 6), nullptr) << "past a row's records";
  EXPECT_EQ(FindCellStyle(table, FALSE, 3, 2, 4)->GetFormat(), 4) << "by column: every row the same";
  EXPECT_EQ(FindCellStyle({}, FALSE, 3, 0, 0), nullptr);
}

TEST(OrderQueueDataTest, DecodesVolumesAndCommands) {
  COrderQueueData q;
  EXPECT_FALSE(q.Decode(nullptr, 30));
  // The price text and the count are stored even though the missing volumes make the call fail.
  EXPECT_FALSE(q.DecodeItems({1050, 2}, "105.0")) << "two items: no volumes";
  EXPECT_EQ(q.m_strPrice, "105.0");
  EXPECT_EQ(q.m_nTotalVolCnt, 2);
  EXPECT_EQ(q.m_Vols.GetSize(), 0);
  EXPECT_FALSE(q.DecodeItems({1050, 0, 5, 9}, "105.0")) << "no volumes, whatever follows";

  // Two volumes, then: type 2, type 5 (one value), type 3 (one pair), type 1 (two values), type 4 (one).
  ASSERT_TRUE(q.DecodeItems({1050, 2, 10, 20, 2, 5, 7, 3, 1, 8, 9, 1, 2, 11, 12, 4, 1, 13}, "105.0"));
  EXPECT_EQ(q.GetVol(0), 10u);
  EXPECT_EQ(q.GetVol(1), 20u);
  EXPECT_EQ(q.GetVol(2), 0u);
  ASSERT_EQ(q.GetCmdCount(), 5);
  const struct {
    int type, cnt;
    const char* first;
  } cmds[] = {{2, 0, ""}, {5, 1, "7"}, {3, 1, "8,9"}, {1, 2, "11"}, {4, 1, "13"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(q.GetCmdType(i), cmds[i].type) << i;
    EXPECT_EQ(q.GetCmdCnt(i), cmds[i].cnt) << i;
    EXPECT_EQ(q.GetCmdData(i, 0), cmds[i].first) << i;
  }
  EXPECT_EQ(q.GetCmdData(3, 1), "12");
  EXPECT_EQ(q.GetCmdType(5), 0);

  // A sixth command is not read; a type-1 count past the end reads -1.
  COrderQueueData six;
  ASSERT_TRUE(six.DecodeItems({1, 1, 5, 2, 2, 2, 2, 2, 2}, "1"));
  EXPECT_EQ(six.GetCmdCount(), 5);
  COrderQueueData past;
  ASSERT_TRUE(past.DecodeItems({1, 1, 5, 1, 3, 40}, "1"));
  ASSERT_EQ(past.GetCmdCount(), 1);
  EXPECT_EQ(past.GetCmdCnt(0), 3);
  EXPECT_EQ(past.GetCmdData(0, 0), "40");
  EXPECT_EQ(past.GetCmdData(0, 1), "-1");
  EXPECT_EQ(past.GetCmdData(0, 2), "-1");
  // A type-5 command with no room for its value holds "0"; a negative count drops the command.
  COrderQueueData tail;
  ASSERT_TRUE(tail.DecodeItems({1, 1, 5, 5}, "1"));
  ASSERT_EQ(tail.GetCmdCount(), 1);
  EXPECT_EQ(tail.GetCmdCnt(0), 0);
  EXPECT_EQ(tail.GetCmdData(0, 0), "0");
  COrderQueueData negative;
  // The type 2 command ahead of the negative count is kept, which leaves one.
  ASSERT_TRUE(negative.DecodeItems({1, 1, 5, 2, 1, -3}, "1"));
  EXPECT_EQ(negative.GetCmdCount(), 1);

  // Copies compare equal; a changed volume or a missing command does not.
  COrderQueueData copy;
  copy = q;
  EXPECT_TRUE(copy.IsEqual(q));
  copy.SetVol(1, 21);
  EXPECT_TRUE(copy.IsNotEqual(q));
  copy = q;
  COrderQueueData fewer(six);
  EXPECT_TRUE(fewer.IsEqual(six));
  // Both have the price text 1 and the single volume 5, so five commands against one make the
  // difference.
  EXPECT_TRUE(fewer.IsNotEqual(past));
}
