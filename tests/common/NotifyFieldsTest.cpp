// The message service's field-separated texts: header and body split at
// byte 5, fields at byte 7, number and value at byte 6.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotifyFields.h"

namespace {

// Copies the parts into a standard vector, so that count, order and empty parts are checked by one
// comparison.
std::vector<std::string> Parts(const char* text, char sep) {
  CStringArray parts;
  SplitFields(text, parts, sep);
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < parts.GetSize(); i++) out.emplace_back(parts[i]);
  return out;
}

TEST(NotifyFields, SplitKeepsTheLastEmptyPartAndAnEmptyTextHasNone) {
  // The literals are split after each \x07 because a hex escape takes in every hex digit that
  // follows: written together, the b would become part of the number.
  EXPECT_EQ(Parts("a\x07" "b\x07", '\x07'), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(Parts("a", '\x07'), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(Parts("", '\x07').empty());
  EXPECT_TRUE(Parts(nullptr, '\x07').empty());
}

TEST(NotifyFields, FieldsOfTheHeaderAndTheBody) {
  struct Case {
    const char* what;
    const char* text;
    bool header, body;
    NotifyFieldMap headerFields, bodyFields;
  };
  // In the second case "bad" has no byte 6 and "5, 6, 7" has two, so both are skipped, while the
  // non-numeric "x" is stored as number 0. An empty header refuses the body too, but a bad or
  // empty body leaves the header readable.
  const Case cases[] = {
      {"both parts", "1\x06" "2\x07" "3\x06ORDR\x05" "7\x06" "100\x07" "8\x06X", true, true,
       {{1, "2"}, {3, "ORDR"}}, {{7, "100"}, {8, "X"}}},
      {"a repeated number keeps its first value", "4\x06" "A1\x07" "4\x06" "B2\x07" "bad\x07" "x\x06" "1\x07" "5\x06" "6\x06" "7\x05" "1\x06" "z",
       true, true, {{4, "A1"}, {0, "1"}}, {{1, "z"}}},
      {"a number with an empty value", "12\x06\x05" "12\x06", true, true, {{12, ""}}, {{12, ""}}},
      {"a header starting with the separator", "\x05" "3\x06X", false, false, {}, {}},
      {"no separator: no notice", "3\x06X", false, false, {}, {}},
      {"two body separators", "3\x06X\x05" "4\x06Y\x05" "5\x06Z", true, false, {{3, "X"}}, {}},
      {"an empty body", "3\x06X\x05", true, false, {{3, "X"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<NotifyFieldMap> h = ParseHeaderFields(c.text), b = ParseBodyFields(c.text);
    // Asserted rather than expected: the maps are compared only when present, so a wrong presence
    // has to stop the test here.
    ASSERT_EQ(h.has_value(), c.header);
    ASSERT_EQ(b.has_value(), c.body);
    if (h) {
      EXPECT_EQ(*h, c.headerFields);
    }
    if (b) {
      EXPECT_EQ(*b, c.bodyFields);
    }
  }
  // The three refused calls, for an empty field, a null map and a second byte 6, must add nothing;
  // the final comparison finds number 9 alone.
  NotifyFieldMap map;
  EXPECT_FALSE(AddField(&map, ""));
  EXPECT_FALSE(AddField(nullptr, "1\x06" "2"));
  EXPECT_FALSE(AddField(&map, "1\x06" "2\x06" "3"));
  EXPECT_TRUE(AddField(&map, "9\x06v"));
  EXPECT_EQ(map, (NotifyFieldMap{{9, "v"}}));
}

}  // namespace
