// The news bar's settings: rows kept in 3..10, what counts as a different
// filter, and the registry's section "Setting".
#include <gtest/gtest.h>
#include <windows.h>

#include <RegConfig.h>

#include "NewsBarModeData.h"

namespace {

// Checks the settings object by itself, through a copy made via its base class, and through a real
// registry key under the current user. IsDifferent looks at the filter lists and switches but not
// at the rows, so the tests compare rows separately. The registry test deletes its key before and
// after, so an earlier run cannot supply values.
TEST(NewsBarSettingsTest, RowsAndDifferences) {
  // A count outside 3 to 10 becomes 3, not the nearest bound: 11 gives 3 rather than 10.
  struct {
    int rows, want;
  } cases[] = {{11, 3}, {2, 3}, {10, 10}, {3, 3}, {7, 7}};
  for (const auto& c : cases) {
    CNewsBarModeData d;
    d.SetRows(c.rows);
    d.ResetDefaults();
    EXPECT_EQ(d.GetRows(), c.want) << c.rows;
  }
  CNewsBarModeData a, b;
  b.SetRows(8);
  EXPECT_EQ(a.IsDifferent(&b), 0) << "rows are not compared";
  EXPECT_EQ(a.IsDifferent(nullptr), 1);
  CStringArray codes;
  codes.Add("TWN");
  b.SetProviderList(codes);
  EXPECT_EQ(a.IsDifferent(&b), 1);
  // Both provider lists are now equal, so the category switch set next is the one remaining
  // difference.
  a.SetProviderList(codes);
  b.m_bFilterCategory = TRUE;
  EXPECT_EQ(a.IsDifferent(&b), 1);
}

// The frame and the filter dialog copy settings through the base: the
// bar's own lists, switches and rows must come along.
TEST(NewsBarSettingsTest, CopyFromThroughTheBaseTakesTheBarsOwnSettings) {
  CNewsBarModeData from, to;
  CStringArray codes;
  codes.Add("TWN");
  codes.Add("FIN");
  from.SetProviderList(codes);
  from.SetCategoryList(codes);
  from.m_bFilterProvider = TRUE;
  from.m_bFilterCategory = TRUE;
  from.SetRows(7);
  // The cast makes the compiler look the call up in the base, as it does for callers that hold
  // just a CModeData.
  static_cast<CModeData&>(to).CopyFrom(from);
  EXPECT_EQ(to.IsDifferent(&from), 0);
  EXPECT_EQ(to.GetRows(), 7);
  ASSERT_EQ(to.arCat.GetSize(), 2);
  EXPECT_EQ(to.arCat[1], "FIN");
}

TEST(NewsBarSettingsTest, TheRegistrySectionRoundTrips) {
  const char kKey[] = "Software\\ZephTest\\NewsBar";
  ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
  CRegConfig reg;
  ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, kKey));
  EXPECT_FALSE(CNewsBarModeData().SaveToRegistry(nullptr));
  CNewsBarModeData out;
  out.m_bFilterProvider = TRUE;
  CStringArray codes;
  codes.Add("TWN");
  codes.Add("ECO");
  out.SetProviderList(codes);
  out.SetRows(6);
  ASSERT_TRUE(out.SaveToRegistry(&reg));
  EXPECT_EQ(reg.Load("Setting", "arProvider", ""), CString("TWN,ECO"));
  // Written by hand with a doubled comma, which must load as two entries rather than three.
  reg.Save("Setting", "arCat", "SEMI,,FIN");
  CNewsBarModeData in;
  ASSERT_TRUE(in.LoadFromRegistry(&reg));
  // Loading into a filled object must replace its lists; appending would leave four providers
  // instead of two.
  ASSERT_TRUE(in.LoadFromRegistry(&reg)) << "a second load";
  EXPECT_TRUE(in.m_bFilterProvider);
  EXPECT_EQ(in.GetRows(), 6);
  ASSERT_EQ(in.arProvider.GetSize(), 2);
  EXPECT_EQ(in.arProvider[1], "ECO");
  ASSERT_EQ(in.arCat.GetSize(), 2) << "no empty entry between two commas";
  EXPECT_EQ(in.arCat[1], "FIN");
  // The range rule holds for stored values too, so 11 loads as 3 and does not leave the earlier 6
  // in place.
  reg.Save("Setting", "Rows", 11);
  ASSERT_TRUE(in.LoadFromRegistry(&reg));
  EXPECT_EQ(in.GetRows(), 3);
  ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
}

}  // namespace
