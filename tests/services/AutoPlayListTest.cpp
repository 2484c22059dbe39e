// The page-rotation lists read from a user data folder: lists by frame,
// their pages in order, a missing file and one that does not read.
#include <gtest/gtest.h>

#include <fstream>

#include "AutoPlayList.h"
#include "TempDir.h"

namespace {

TEST(AutoPlayLists, ListsByFrameWithTheirPagesInOrder) {
  zephtest::TempDir dir;
  CAutoPlayLists lists;
  EXPECT_TRUE(lists.LoadFromFolder(dir.path().c_str())) << "no file: no lists";
  EXPECT_EQ(lists.GetCount(), 0);
  std::ofstream(dir.file("AutoPlayList.xml")) << R"(<?xml version="1.0" encoding="Big5"?>
<AutoPlayList>
  <List Frame="2"><Page Url="page://Quotes"/><Page Url=""/><Page Url="page://Charts"/></List>
  <List Frame="1"><Page Url="page://News"/></List>
</AutoPlayList>
)";
  ASSERT_TRUE(lists.LoadFromFolder(dir.path().c_str()));
  ASSERT_EQ(lists.GetCount(), 2);
  EXPECT_EQ(lists.FindByFrame(1), 1);
  EXPECT_EQ(lists.FindByFrame(3), -1);
  const CAutoPlayList* list = nullptr;
  ASSERT_TRUE(lists.GetAt(lists.FindByFrame(2), &list));
  ASSERT_EQ(list->GetPageCount(), 2) << "a page without an address is left out";
  CString page;
  EXPECT_TRUE(list->GetPage(1, page));
  EXPECT_EQ(page, "page://Charts");
  EXPECT_FALSE(list->GetPage(2, page));
  EXPECT_TRUE(page.IsEmpty());
  EXPECT_FALSE(lists.GetAt(2, &list));
  EXPECT_EQ(list, nullptr);

  std::ofstream(dir.file("AutoPlayList.xml")) << "<AutoPlayList><List";
  EXPECT_FALSE(lists.LoadFromFolder(dir.path().c_str()));
  EXPECT_EQ(lists.GetCount(), 0) << "the lists of before are gone";
}

}  // namespace
