// The typed command codes of each context and keyboard type.
#include <gtest/gtest.h>

#include <string>

#include "TradeUtilSources.h"
#include "TypedCodeTable.h"

namespace {

// Takes CTypedCodeTable through its cycle: Build fills it for a context and keyboard type, Lookup
// turns a typed code into an index, Translate turns one into a longer code, and Clear empties it.
// Lookup writes its output only for a code it finds, which the preset values of n check. The code
// *34 also depends on tradeutil::TheSources(), global state that the second test swaps and puts
// back.
TEST(TypedCodeTable, CodesOfEachContextAndKeyboardType) {
  struct Case {
    int context, keyboard;
    const char* code;
    bool found;
    int index;
  };
  // The match is exact, so a blank before or after *21 fails. In context 4, index 1 is *41 for
  // keyboard 0 but /41 for keyboard 2. An index need not follow the number: *70 gives 30 and *72
  // gives 31, while *71 gives 71.
  const Case cases[] = {
      {1, 0, "*21", true, 0},   {1, 1, "*33", true, 12},  {1, 0, "*35", false, -1}, {1, 0, "*36", true, 15},
      {1, 0, " *21", false, -1}, {1, 0, "*21 ", false, -1},
      {2, 0, "*1", true, 0},    {2, 1, "*4", true, 3},    {2, 0, "*5", false, -1},  {2, 0, "/1", false, -1},
      {3, 0, "*06", false, -1}, {3, 0, "*09", true, 6},   {3, 0, "*02", true, 2},   {3, 0, "*90", true, 28},
      {3, 1, "/02", false, -1}, {3, 1, "/28", true, 2},   {3, 1, "/27", true, 4},   {3, 1, "/26", true, 30},
      {3, 1, "*00", false, -1}, {3, 2, "*00", false, -1}, {3, 2, "/00", false, -1},
      {4, 0, "*41", true, 1},   {4, 0, "*70", true, 30},  {4, 0, "*72", true, 31},  {4, 0, "*76", true, 35},
      {4, 0, "*71", true, 71},  {4, 0, "*79", true, 79},  {4, 0, "*99", true, 99},  {4, 0, "*86", true, 43},
      {4, 0, "*98", true, 42},  {4, 0, "/41", false, -1}, {4, 2, "/41", true, 1},   {4, 2, "*41", false, -1},
      {4, 0, "*999", true, 999}, {4, 2, "/999", true, 999},
      {5, 1, "*71", true, 0},   {5, 0, "*79", true, 1},   {5, 0, "*72", false, -1},
      {6, 0, "98", true, 0},    {6, 0, "89", true, 1},    {7, 0, "*21", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.context << "/" << c.keyboard << " " << c.code);
    CTypedCodeTable table;
    table.Build(c.context, c.keyboard);
    int n = -1;
    EXPECT_EQ(table.Lookup(c.code, n) != FALSE, c.found);
    EXPECT_EQ(n, c.index);
  }
  CTypedCodeTable table;
  table.Build(3, 0);
  EXPECT_EQ(table.GetCount(), 29);
  table.Build(1, 0);
  // The count is no upper bound for the index: *36 gives 15 in this context.
  EXPECT_EQ(table.GetCount(), 15) << "a new build replaces the old codes";
  table.Clear();
  int n = 7;
  EXPECT_FALSE(table.Lookup("*21", n));
  EXPECT_EQ(n, 7);
}

TEST(TypedCodeTable, StarThirtyFourWaitsForKindFourteen) {
  auto& sources = tradeutil::TheSources();
  const auto saved = sources.orloServiceType;
  CTypedCodeTable table;
  table.Build(1, 0);
  // The table is built once, before the loop, so *34 must ask for the service type at each Lookup.
  for (int type : {0, 1}) {
    sources.orloServiceType = [type] { return type; };
    int n = -1;
    EXPECT_EQ(table.Lookup("*34", n), type == 1) << "order service type " << type;
    EXPECT_EQ(n, type == 1 ? 13 : -1);
  }
  sources.orloServiceType = saved;
}

TEST(TypedCodeTable, TranslationOfTheTwoPageCodes) {
  CTypedCodeTable table;
  table.Build(6, 0);
  CString out = "x";
  EXPECT_TRUE(table.Translate("89", out));
  EXPECT_EQ(out, "891");
  EXPECT_TRUE(table.Translate("98", out));
  EXPECT_EQ(out, "981");
  // Unlike Lookup, a failed Translate clears the output, so the earlier 981 is gone.
  EXPECT_FALSE(table.Translate("99", out));
  EXPECT_EQ(out, "");
}

}  // namespace
