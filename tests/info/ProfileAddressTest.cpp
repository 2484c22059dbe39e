// The company profile's address rules: reading the symbol and the list of the
// two query forms, putting the list back, the scheme swap and the list the
// profile views share.
#include <gtest/gtest.h>

#include "ProfileAddress.h"

namespace {

// Checks how addresses are taken apart and rebuilt around the symbol and the list that follows it
// after a bar. ProfileListText gives a reference to one text shared by all views, and several
// operations read or replace it. The fixture therefore sets it to a known value before each test
// and empties it afterwards. Within a test the order of calls matters, since one call may leave
// the list that the next one picks up.
struct ProfileAddressTest : ::testing::Test {
  void SetUp() override { ProfileListText() = "saved"; }
  void TearDown() override { ProfileListText().Empty(); }
};

TEST_F(ProfileAddressTest, SymbolIdFormReadsSymbolAndListAndTheListGoesBackBeforeTheFuncId) {
  struct Case {
    const char* query;
    BOOL found;
    const char* symbol;
    const char* list;
  } cases[] = {
      {"@symbolid=2330.TW|6,2&@funcid=5", TRUE, "2330.TW", "6,2"},
      {"@symbolid=2330.TW", TRUE, "2330.TW", "saved"},  // no list: the shared one
      {"x=1&@symbolid=2317.TW|1,3", TRUE, "2317.TW", "1,3"},
      {"b=2330.TW", FALSE, "", ""},
  };
  for (const Case& c : cases) {
    CString symbol, list;
    EXPECT_EQ(CProfileAddress::ParseSymbolIdForm(c.query, symbol, list), c.found) << c.query;
    EXPECT_EQ(symbol, c.symbol) << c.query;
    // The shared list stands in only when a symbol was found without one. When the form is absent,
    // the list stays empty.
    EXPECT_EQ(list, c.list) << c.query;
  }
  CString address = "http://f10.sim/p.aspx?@symbolid=2330.TW&@funcid=5";
  // The list goes directly behind the symbol, ahead of the ampersand that starts the next field.
  // With no such field, as in the plain address below, it goes at the end.
  EXPECT_TRUE(CProfileAddress::InsertListIntoAddress(address, "6,2"));
  EXPECT_EQ(address, "http://f10.sim/p.aspx?@symbolid=2330.TW|6,2&@funcid=5");
  EXPECT_FALSE(CProfileAddress::InsertListIntoAddress(address, "1,3")) << "one list only";
  CString plain = "http://f10.sim/p.aspx?@symbolid=2330.TW";
  EXPECT_TRUE(CProfileAddress::InsertListIntoAddress(plain, "1,3"));
  EXPECT_EQ(plain, "http://f10.sim/p.aspx?@symbolid=2330.TW|1,3");
}

TEST_F(ProfileAddressTest, BFormEndsTheSymbolOnlyAtTheBar) {
  CString symbol, list;
  EXPECT_TRUE(CProfileAddress::ParseBForm("a=1&b=2330.TW|6,2", symbol, list));
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_EQ(list, "6,2");
  // FALSE here means that no bar was found, yet the symbol has been filled in. A caller must not
  // take FALSE to mean that the output is untouched.
  EXPECT_FALSE(CProfileAddress::ParseBForm("b=2330.TW&c=1", symbol, list));
  EXPECT_EQ(symbol, "2330.TW&c=1") << "the whole rest";
  EXPECT_FALSE(CProfileAddress::ParseBForm("x=1", symbol, list));
}

TEST_F(ProfileAddressTest, SchemesSwapAndTheListMovesToTheSharedText) {
  ProfileListText() = "6,2";
  CString address = "https://f10.sim/p.aspx?@symbolid=2330.TW";
  // The s of https is kept in the new scheme, and the shared list is put into the address in the
  // same call.
  CProfileAddress::ToProfileScheme(address);
  EXPECT_EQ(address, "http-F10s://f10.sim/p.aspx?@symbolid=2330.TW|6,2");
  CString again = "http-F10://f10.sim/p.aspx?@symbolid=1101.TW";
  CProfileAddress::ToProfileScheme(again);
  EXPECT_EQ(again, "http-F10://f10.sim/p.aspx?@symbolid=1101.TW|6,2") << "only the list goes in";

  CProfileAddress view;
  CString web = "http-F10://f10.sim/p.aspx?@symbolid=2330.TW|1,3;SetSymbolToDoc&amp;k=1";
  // The list is cut out and becomes the shared one, the SetSymbolToDoc mark goes, and the escaped
  // ampersand turns into a plain one before k=1.
  view.ToWebAddress(web);
  EXPECT_EQ(web, "http://f10.sim/p.aspx?@symbolid=2330.TW&k=1");
  EXPECT_EQ(ProfileListText(), "1,3");
  EXPECT_EQ(view.m_strListText, "6,2") << "what the shared list held before";

  CString strip = "http://f10.sim/p.aspx?b=2330.TW|6,2&x=1";
  // Everything from the bar on is removed, x=1 included. The shared text receives the part between
  // the comma and the ampersand, here 2.
  view.StripListFromAddress(strip);
  EXPECT_EQ(strip, "http://f10.sim/p.aspx?b=2330.TW");
  EXPECT_EQ(ProfileListText(), "2");
  // Another view reads what this one left.
  CString symbol, list;
  EXPECT_TRUE(CProfileAddress::ParseSymbolIdForm("@symbolid=2317.TW", symbol, list));
  EXPECT_EQ(list, "2");
}

// The frame's page symbol query leaves a profile address; its list is the one
// to step through unless the address names its own.
TEST_F(ProfileAddressTest, ThePageSymbolQueryLeavesTheAddressAndGivesItsList) {
  const struct {
    const char* address;
    const char* left;
    const char* shared;
  } cases[] = {
      {"http://h/p.aspx?@symbolid=2303.TW&@funcid=1;PG,2303.TW|2,G03240", "http://h/p.aspx?@symbolid=2303.TW&@funcid=1",
       "2,G03240"},
      {"http://h/p.aspx?@symbolid=2303.TW&@funcid=1;PG,2303.TW", "http://h/p.aspx?@symbolid=2303.TW&@funcid=1", "saved"},
      {"http://h/p.aspx?@symbolid=2303.TW|L7&@funcid=1;PG,2303.TW|2,G03240",
       "http://h/p.aspx?@symbolid=2303.TW|L7&@funcid=1", "saved"},
      {"http://h/p.aspx?@symbolid=2303.TW", "http://h/p.aspx?@symbolid=2303.TW", "saved"},
  };
  for (const auto& c : cases) {
    // Set again for each case, because the first one replaces the shared text.
    ProfileListText() = "saved";
    CProfileAddress view;
    CString address = c.address;
    // The address is cut at the semicolon before PG. The list after the bar there becomes the
    // shared one, except where the address has its own, as with L7, which leaves the shared text
    // alone.
    view.TakePageSymbolQuery(address);
    EXPECT_EQ(address, c.left) << c.address;
    EXPECT_EQ(ProfileListText(), c.shared) << c.address;
  }
}

}  // namespace
