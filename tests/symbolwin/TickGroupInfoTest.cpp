// The group records of the single-symbol pane's group strip, from the data
// service's 72-byte records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TickGroupInfo.h"

namespace {

struct Rec {
  const char* code;
  const char* name;
  int flag;  // 1 a category, 0 a group of the category before it
};

// The code sits from byte 2, the name from byte 19 and the flag in bytes 68 to 71. The buffer
// starts zeroed and the copies stop at 16 and 48 characters, so bytes 18 and 67 stay 0 and
// terminate even the longest text.
std::vector<unsigned char> Records(std::initializer_list<Rec> recs) {
  std::vector<unsigned char> out(recs.size() * CTickGroupInfo::kRecordSize, 0);
  size_t i = 0;
  for (const Rec& r : recs) {
    unsigned char* p = out.data() + i++ * CTickGroupInfo::kRecordSize;
    strncpy(reinterpret_cast<char*>(p + 2), r.code, 16);
    strncpy(reinterpret_cast<char*>(p + 19), r.name, 48);
    memcpy(p + 68, &r.flag, sizeof r.flag);
  }
  return out;
}

// "code[group,group]" per record.
std::string Shape(const CTickGroupInfo& info) {
  // Records are joined without a separator and a category without groups gives "code[]", so one
  // comparison covers contents and order together.
  std::string s;
  for (const CTickGroupRecord& r : info.Records()) {
    s += std::string(r.strCode) + "[";
    for (size_t j = 0; j < r.groups.size(); j++) s += (j ? "," : "") + std::string(r.groups[j].first);
    s += "]";
  }
  return s;
}

// Reset comes before Build because the exchange decides which categories are kept and in what
// order. The raw records die on return, so the result has to be readable without them.
CTickGroupInfo Build(int exch, std::initializer_list<Rec> recs) {
  CTickGroupInfo info;
  info.Reset(exch);
  const std::vector<unsigned char> data = Records(recs);
  info.Build(data.data(), static_cast<int>(recs.size()));
  return info;
}

// In the exchange 1 case the service sends G04010 before G04510, yet G04510 comes out first. Its
// group G14510064 leaves it and becomes the record "G04510:G14510064", placed between the two.
TEST(TickGroupInfo, TheExchangesListPicksOrdersAndSplitsCategories) {
  struct Case {
    const char* what;
    int exch;
    std::initializer_list<Rec> recs;
    const char* shape;
  } cases[] = {
      {"exchange 7 keeps only its listed category", 7,
       {{"G09999", "x", 1}, {"G1", "a", 0}, {"G04010", "ind", 1}, {"G2", "b", 0}},
       "G04010[G2]"},
      {"the list's order, then a listed group split out after its category", 1,
       {{"G04010", "ind", 1}, {"G3", "c", 0}, {"G04510", "cat", 1}, {"G14510064", "s", 0}, {"G14510001", "t", 0}},
       "G04510[G14510001]G04510:G14510064[G14510064]G04010[G3]"},
      {"another exchange shows every category in the service's order", 5,
       {{"G2", "b", 1}, {"X", "x", 0}, {"G1", "a", 1}, {"Y", "y", 0}},
       "G2[X]G1[Y]"},
      {"a group first or of a category left out is dropped", 5,
       {{"Z", "z", 0}, {"G1", "a", 1}, {"Y", "y", 0}},
       "G1[Y]"},
      {"preferred codes come first, the rest by code ignoring case", 5,
       {{"G04510", "cat", 1}, {"g14510002", "x", 0}, {"G14510001", "y", 0}, {"G14510063", "p", 0}},
       "G04510[G14510063,G14510001,g14510002]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shape(Build(c.exch, c.recs)), c.shape) << c.what;
}

TEST(TickGroupInfo, MenuNumbersRunOverEveryGroupOfEveryRecord) {
  // 3 categories of 2, 1 and 3 groups: 1-2, 3 and 4-6.
  CTickGroupInfo info = Build(5, {{"A", "a", 1}, {"A1", "", 0}, {"A2", "", 0}, {"B", "b", 1}, {"B1", "", 0},
                                  {"C", "c", 1}, {"C1", "", 0}, {"C2", "", 0}, {"C3", "", 0}});
  struct Case {
    int cmd, record, group;
  } cases[] = {{1, 0, 0}, {2, 0, 1}, {3, 1, 0}, {4, 2, 0}, {6, 2, 2}};
  for (const Case& c : cases) {
    // Both start at -1, which is no valid index, so an output left unset cannot pass as 0.
    int r = -1, g = -1;
    ASSERT_TRUE(info.FindCommand(c.cmd, &r, &g)) << c.cmd;
    EXPECT_EQ(r, c.record) << c.cmd;
    EXPECT_EQ(g, c.group) << c.cmd;
  }
  int r, g;
  // Six groups take the numbers 1 to 6, so 7 and 0 are the nearest ones outside.
  EXPECT_FALSE(info.FindCommand(7, &r, &g));
  EXPECT_FALSE(info.FindCommand(0, &r, &g));
  EXPECT_EQ(CTickGroupInfo::CategoryOf("G04510:G14510064"), "G04510");
}

TEST(TickGroupInfo, TextsFillingTheirFieldsStayWithinTheRecord) {
  std::vector<unsigned char> data = Records({{"G1", "a", 1}, {"X", "x", 0}});
  // The 49 bytes fill 19 to 67, right up to the flag at 68. The flag stays 0, so the record still
  // counts as a group of G1.
  memset(data.data() + CTickGroupInfo::kRecordSize + 19, 'N', 49);  // no terminator in the name field
  CTickGroupInfo info;
  info.Reset(5);
  info.Build(data.data(), 2);
  ASSERT_EQ(info.Records().size(), 1u);
  EXPECT_EQ(info.Records()[0].groups[0].second.GetLength(), 49);
}

}  // namespace
