// The quote board's resources in both region libraries: the entries of the
// pane and header menus where the board enables them by position, the
// button strips' picture counts and the header bar's texts.
#include <gtest/gtest.h>
#include <windows.h>

#include "RegionLibraries.h"

namespace {

TEST(QuoteBoardResources, MenusStripsAndTextsInBothRegions) {
  for (HMODULE lib : {restest::TraditionalLibrary(), restest::SimplifiedLibrary()}) {
    ASSERT_TRUE(lib);
    // The pane menu: 1 the group captions, 3 the partial-sort choice, 7 the export.
    HMENU pane = ::LoadMenuA(lib, MAKEINTRESOURCEA(8101));
    ASSERT_TRUE(pane);
    HMENU items = ::GetSubMenu(pane, 0);
    ASSERT_TRUE(items);
    EXPECT_EQ(::GetMenuItemID(items, 0), 7502u);
    EXPECT_EQ(::GetMenuItemID(items, 1), 8031u);
    HMENU partial = ::GetSubMenu(items, 3);
    ASSERT_TRUE(partial);
    EXPECT_EQ(::GetMenuItemID(partial, 0), 8033u);
    EXPECT_EQ(::GetMenuItemID(partial, 1), 8032u);
    HMENU tiles = ::GetSubMenu(items, 4);
    ASSERT_TRUE(tiles);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(::GetMenuItemID(tiles, i), UINT(8002 + i));
    HMENU exportTo = ::GetSubMenu(items, 7);
    ASSERT_TRUE(exportTo);
    EXPECT_EQ(::GetMenuItemID(exportTo, 0), 8034u);
    EXPECT_EQ(::GetMenuItemID(exportTo, 1), 8035u);
    ::DestroyMenu(pane);
    // The header menu: 0 deletes the column, sub-menu 1 takes the choices.
    HMENU header = ::LoadMenuA(lib, MAKEINTRESOURCEA(8151));
    ASSERT_TRUE(header);
    HMENU columns = ::GetSubMenu(header, 0);
    ASSERT_TRUE(columns);
    EXPECT_EQ(::GetMenuItemID(columns, 0), 8155u);
    EXPECT_TRUE(::GetSubMenu(columns, 1));
    ::DestroyMenu(header);

    // Strips of 16 x 16 pictures: four paging arrows, two partial-sort pictures.
    for (const auto& strip : {std::pair{90, 4}, std::pair{100, 2}}) {
      HBITMAP bmp = (HBITMAP)::LoadImageA(lib, MAKEINTRESOURCEA(strip.first), IMAGE_BITMAP, 0, 0, 0);
      ASSERT_TRUE(bmp) << strip.first;
      BITMAP bm{};
      ASSERT_TRUE(::GetObjectA(bmp, sizeof bm, &bm));
      EXPECT_EQ(bm.bmWidth, 16 * strip.second) << strip.first;
      EXPECT_EQ(bm.bmHeight, 16) << strip.first;
      ::DeleteObject(bmp);
    }
    for (UINT id : {40039u, 42058u, 46003u, 59288u, 59289u}) {
      char text[64] = {};
      EXPECT_GT(::LoadStringA(lib, id, text, sizeof text), 0) << id;
    }
  }
}

}  // namespace
