// The quote board's window-free texts and orders: column-set edits, the
// export field list, the shared sort-state text, stored orders, sort keys.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "QuoteBoardText.h"

namespace {

using namespace quoteboard;

// Both edits work on the text in place and report whether they changed it; in every refused case
// the expected text equals the input. A column past the end falls back to the last one, while a
// negative column is refused. Items joined by "|" count as one column: deleting column 1 of
// "1,48|49,50" takes both 48 and 49.
TEST(QuoteBoardTextTest, ColumnEditsOfTheHeaderMenu) {
  struct Case {
    const char* value;
    // Passed in apart from the text, so the two can disagree: four columns claimed for "1,2" with
    // column 3 clicked finds nothing to delete.
    int count;
    int column;
    bool insert;
    // Read for insertions only; the deleting rows carry 0.
    UINT field;
    BOOL changed;
    const char* want;
  } cases[] = {
      {"1,2,3,4", 4, 2, false, 0, TRUE, "1,2,4"},
      {"1,2,3,4", 4, 3, false, 0, TRUE, "1,2,3"},
      {"1,2,3,4", 4, 0, false, 0, FALSE, "1,2,3,4"},  // column 0 stays
      {"1,2,3,4", 4, 9, false, 0, TRUE, "1,2,3"},     // past the set: the last one goes
      {"1,2,3,4", 4, -1, false, 0, FALSE, "1,2,3,4"},  // no column clicked
      {",2,3", 3, 1, false, 0, FALSE, ",2,3"},          // the comma at the start stays
      {"1,2", 4, 3, false, 0, FALSE, "1,2"},            // fewer fields than the count
      {"1", 1, 0, false, 0, FALSE, "1"},
      {"1,48|49,50", 3, 1, false, 0, TRUE, "1,50"},  // a column goes with its pages
      {"1,2,3", 3, 1, true, 5, TRUE, "1,2,5,3"},
      {"1,2,3", 3, 2, true, 5, TRUE, "1,2,3,5"},
      {"1,2,3", 3, 7, true, 5, TRUE, "1,2,3,5"},
      {"1,2,3", 3, 0, true, 5, TRUE, "1,5,2,3"},
      {"1", 1, 0, true, 5, TRUE, "1,5"},
      {"1,48|49", 2, 0, true, 5, TRUE, "1,5,48|49"},
      {"1,2,3", 3, -1, true, 5, FALSE, "1,2,3"},  // no column clicked
      {"", 0, 0, true, 5, FALSE, ""},
  };
  for (const Case& c : cases) {
    CString v(c.value);
    BOOL changed = c.insert ? InsertColumnAfter(v, c.field, c.count, c.column) : RemoveColumnAt(v, c.count, c.column);
    EXPECT_EQ(changed, c.changed) << c.value << (c.insert ? " insert after " : " delete ") << c.column;
    EXPECT_STREQ(v, c.want) << c.value << (c.insert ? " insert after " : " delete ") << c.column;
  }
}

// The number goes but its comma stays, so the items after it keep their positions. In
// "253,1,253,126,126" the first 253 and the first 126 are blanked, giving ",1,253,,126" with five
// items before and after.
TEST(QuoteBoardTextTest, ExportFieldsLeaveAnEmptyItemFor253And126) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"1,253,4", "1,,4"},
      {"1253,3126,126,253", "1253,3126,,"},  // digits inside other fields stay
      {"253,126", ","},
      {"1,,4", "1,,4"},
      {"253,1,253,126,126", ",1,253,,126"},  // the first of each only
      {"", ""},
  };
  for (const Case& c : cases) {
    CString s(c.in);
    StripExportFields(s);
    EXPECT_STREQ(s, c.want) << c.in;
  }
}

// A valid text is parsed field by field and formatted back to the same string, then limits and
// malformed texts are tried. First row and column may be -1 and the symbol may be empty, but the
// order needs at least one entry.
TEST(QuoteBoardTextTest, SortStateTextIsReadWithinBounds) {
  SortStateText st;
  ASSERT_TRUE(ParseSortStateText("sort:2330.TW,20,48,1;Idxs:2,0,1", st));
  EXPECT_STREQ(st.strSymbol, "2330.TW");
  EXPECT_EQ(st.nScreenStart, 20);
  EXPECT_EQ(st.nSortColumn, 48);
  EXPECT_EQ(st.nSortState, 1);
  EXPECT_EQ(st.order, (std::vector<UINT>{2, 0, 1}));
  EXPECT_STREQ(FormatSortStateText(st), "sort:2330.TW,20,48,1;Idxs:2,0,1");

  SortStateText empty;
  ASSERT_TRUE(ParseSortStateText("sort:,-1,-1,0;Idxs:0,", empty)) << "no active symbol; a closing comma";
  EXPECT_STREQ(empty.strSymbol, "");
  EXPECT_EQ(empty.order, (std::vector<UINT>{0}));

  const char* refused[] = {
      "2330.TW,20,48,1;Idxs:0",          // no head
      "sort:2330.TW,20,48,1",            // no order
      "sort:2330.TW,20,48,1;Idxs:",      // an empty order
      "sort:2330.TW,20,48,3;Idxs:0",     // state out of range
      "sort:2330.TW,20,1001,1;Idxs:0",   // column out of range
      "sort:2330.TW,-2,48,1;Idxs:0",     // first row out of range
      "sort:2330.TW,20,48,1;Idxs:0,-1",  // a negative entry
      "sort:2330.TW,20,48,1;Idxs:0,x",
      "sort:2330.TW,20,48,1;Idxs:0,,1",
      "sort:2330.TW,20,48,1;Idxs:99999999999",
      "sort:2330.TW,20x,48,1;Idxs:0",
      "sort:2330.TW,20,48;Idxs:0",       // a field short
      "sort:2330.TW,1,20,48,1;Idxs:0",   // a field too many
      "sort:2330.TW,20,48,1;Rows:0",
  };
  for (const char* t : refused) {
    SortStateText out;
    // A value no refused text contains, so finding it again shows that a failed parse did not
    // write the column before giving up.
    out.nSortColumn = 77;
    EXPECT_FALSE(ParseSortStateText(t, out)) << t;
    EXPECT_EQ(out.nSortColumn, 77) << t;
  }
  EXPECT_FALSE(ParseSortStateText(nullptr, st));

  std::string huge = "sort:a,0,1,1;Idxs:";
  // The <= adds one entry more than the limit. Each entry is valid and the closing comma is
  // accepted, as shown above, so only the count can cause the refusal.
  for (size_t i = 0; i <= kMaxOrderEntries; ++i) huge += "0,";
  EXPECT_FALSE(ParseSortStateText(huge.c_str(), st)) << "more entries than any board has rows";
}

// Clears first, because the same two arrays are reused for every case.
void Fill(CUIntArray& a, const std::vector<UINT>& v) {
  a.RemoveAll();
  for (UINT x : v) a.Add(x);
}

// An order is accepted only if it has one entry per row, repeats none, stays in range and names
// the symbol actually found at each position. Saved orders can outlive the list they were made
// for, which the symbol check catches even when the length still fits.
TEST(QuoteBoardTextTest, StoredOrderMustBeAPermutationOfTheRows) {
  // Rows as built: a caption, two symbols, a caption, one symbol.
  const std::vector<int> rows{100000, 0, 1, 200000, 2};
  struct Case {
    // Parallel arrays: inList[i] is a position among the built rows, idx[i] the value expected
    // there. In the valid case entry 1 points to position 2, where the rows hold 1, and idx[1] is
    // 1. The "repeated" case passes that match for every entry and fails only because position 1
    // comes twice.
    std::vector<UINT> inList, idx;
    BOOL ok;
    const char* what;
  };
  Case cases[] = {
      {{0, 2, 1, 3, 4}, {100000, 1, 0, 200000, 2}, TRUE, "valid"},
      {{0, 1, 2, 3}, {100000, 0, 1, 200000}, FALSE, "short"},
      {{0, 1, 2, 3, 4, 5}, {100000, 0, 1, 200000, 2, 3}, FALSE, "long"},
      {{0, 1, 2, 3, 5}, {100000, 0, 1, 200000, 2}, FALSE, "out of range"},
      {{0, 1, 1, 3, 4}, {100000, 0, 0, 200000, 2}, FALSE, "repeated"},
      {{0, 2, 1, 3, 4}, {100000, 0, 1, 200000, 2}, FALSE, "symbol of another row"},
      {{}, {}, FALSE, "empty"},
  };
  CUIntArray inList, idx;
  for (const Case& c : cases) {
    Fill(inList, c.inList);
    Fill(idx, c.idx);
    EXPECT_EQ(IsRowOrderPermutation(rows, inList, idx), c.ok) << c.what;
  }
  Fill(inList, {});
  Fill(idx, {});
  // The lengths agree at zero here, yet an order of nothing is refused too.
  EXPECT_FALSE(IsRowOrderPermutation({}, inList, idx));
}

TEST(QuoteBoardTextTest, NumericKeysFollowTheFieldRules) {
  // Builds the lookup for a case's other fields. The returned lambda owns a copy of the map, and a
  // field not in it reads as kNoSortKey.
  auto fields = [](std::map<int, double> m) {
    return [m](int n) {
      auto it = m.find(n);
      return it == m.end() ? kNoSortKey : it->second;
    };
  };
  // Text and value are separate inputs and often differ on purpose, so the result shows which was
  // used: "12.5" with 1250 gives 12.5 for field 48. Prices in two parts combine as low part plus
  // 100 times high part, so 40 and 3 make 340, and 9 and 4 make 409; if one part is missing there
  // is no key.
  struct Case {
    int field;
    int type;
    int exchange;
    const char* text;
    double value;
    std::map<int, double> others;
    double want;
    const char* what;
  } cases[] = {
      {48, 1, 1, "12.5", 1250, {}, 12.5, "any other field: the text's number"},
      {48, 1, 1, "--", 1250, {}, kNoSortKey, "-- is no value"},
      {48, 1, 1, "", 1250, {}, kNoSortKey, "an empty text is no value"},
      {3, 1, 1, "x", 7, {}, 7, "v itself"},
      {14, 1, 1, "1.5", 1.5, {}, 150, "D x v"},
      {14, 1, 1, "1.5", kNoSortKey, {}, kNoSortKey, "D x no value"},
      {13, 12, 1, "1", 2, {{1004, 50}, {13, 2}}, (50 + 100 * 2) / 100.0, "type 12 over P"},
      {22, 12, 1, "1", 1, {{675, 3}, {690, 40}}, 40 + 100 * 3, "type-12 bid pair"},
      {33, 12, 1, "1", 1, {{686, 2}, {696, 5}}, 5 + 100 * 2, "type-12 ask pair"},
      {22, 16, 12, "1", 1, {{22, 4}, {1002, 9}}, 9 + 100 * 4, "fractional price"},
      {22, 16, 12, "1", 1, {{22, 4}}, kNoSortKey, "a missing part is no value"},
      {72, 12, 1, "3.25", 3, {}, 3.25, "type 12 takes the text's number"},
      {72, 1, 1, "3.25", 3, {}, 300, "otherwise D x v"},
      {158, 2, 1, "x", 4, {}, 40000, "index market value x 10000"},
      {158, 15, 1, "x", 4, {{128, 3}}, 12, "type 15 x field 128"},
  };
  for (const Case& c : cases) {
    SortKeyInput in;
    in.nSymbolType = c.type;
    in.nExchange = c.exchange;
    in.dDivisor = 100;
    in.dReference = 100;
    in.strText = c.text;
    in.dValue = c.value;
    in.field = fields(c.others);
    EXPECT_DOUBLE_EQ(NumericSortKey(c.field, in), c.want) << c.field << ": " << c.what;
  }
  EXPECT_TRUE(IsTextSortField(1));
  EXPECT_TRUE(IsTextSortField(kMessageField));
  EXPECT_FALSE(IsTextSortField(48));
}

// A caption row carries a large symbol number, such as 100000, and no key; the sort has to leave
// it where it is.
struct Row {
  int symbol;
  double key;
  std::string text;
};

std::vector<int> Symbols(const std::vector<Row>& rows) {
  std::vector<int> out;
  for (const Row& r : rows) out.push_back(r.symbol);
  return out;
}

TEST(QuoteBoardTextTest, RangesSortApartWithNoValueRowsAtTheEnds) {
  // The row comes by reference because c_str() points into its own string; with a by-value
  // parameter the pointer would dangle on return.
  auto keys = [](const Row& r) {
    RowKeys k;
    k.nSymbolIndex = r.symbol;
    k.dKey = r.key;
    k.lpszText = r.text.c_str();
    return k;
  };
  // caption | 0 1 2 3 | caption | 4 | caption | 5 6
  const std::vector<Row> built{{100000, kNoSortKey, ""}, {0, 5, "b"},         {1, kNoSortKey, "--"},
                               {2, 9, "A"},              {3, 5, "c"},         {200000, kNoSortKey, ""},
                               {4, 1, "z"},              {300000, kNoSortKey, ""}, {5, 2, "--"},
                               {6, kNoSortKey, "a"}};
  // Positions of the captions among the built rows. The ranges between them exclude their end: {1,
  // 5} covers rows 1 to 4, row 6 stands alone and gives no range, and {8, 10} covers rows 8 and 9.
  const std::vector<int> subTitles{0, 5, 7};
  const auto ranges = CollectSortRanges(subTitles, static_cast<int>(built.size()));
  EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 5}, {8, 10}})) << "a group of one row is left alone";

  // State 1 sorts downwards and 2 upwards, with no value ranking below every number. In the first
  // group the keys are 5, none, 9, 5 for symbols 0 to 3: downwards that gives 2, 0, 3, 1 and
  // upwards 1, 0, 3, 2, with 0 before 3 both times because ties are stable.
  struct Case {
    int state;
    bool text;
    std::vector<int> want;
  } cases[] = {
      {1, false, {100000, 2, 0, 3, 1, 200000, 4, 300000, 5, 6}},  // equal keys keep their order
      {2, false, {100000, 1, 0, 3, 2, 200000, 4, 300000, 6, 5}},
      {2, true, {100000, 1, 2, 0, 3, 200000, 4, 300000, 5, 6}},   // "--" < "A" < "b" < "c", case ignored
      {1, true, {100000, 3, 0, 2, 1, 200000, 4, 300000, 6, 5}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, since sorting is in place and the tie order depends on the built
    // order.
    std::vector<Row> rows = built;
    SortRowRanges(rows, ranges, c.state, c.text, keys);
    EXPECT_EQ(Symbols(rows), c.want) << "state " << c.state << (c.text ? " text" : " number");
  }

  // Without captions the whole list is one range, unless it has a single row; captions with no
  // rows between them give none.
  EXPECT_EQ(CollectSortRanges({}, 3), (std::vector<std::pair<int, int>>{{0, 3}}));
  EXPECT_TRUE(CollectSortRanges({}, 1).empty());
  EXPECT_TRUE(CollectSortRanges({0, 1}, 2).empty());
}

}  // namespace
