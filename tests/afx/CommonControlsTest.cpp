// The common-control wrappers against the platform's controls: the argument
// packing of each message is what these catch.
#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "afxcmn.h"

namespace {

// The environment guard is declared before the parent window, so it is constructed first and
// destroyed last, and the setting covers the window's whole life.
class CommonControlsTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  void SetUp() override {
    InitCommonControls();
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  }
  void TearDown() override {
    // Each test destroys the parent itself, which clears m_hWnd. The check then skips a second
    // destroy and only acts when a test stopped early on a failed ASSERT.
    if (parent.m_hWnd) parent.DestroyWindow();
  }
  CWnd parent;
};

TEST_F(CommonControlsTest, RangesAndPositionsRoundTrip) {
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 1));
  // The plain range message packs both bounds into one LPARAM as 16-bit halves. The negative bound
  // proves the sign survives: -5 travels as 0xFFFB and would read back as 65531 if it were not
  // sign-extended.
  spin.SetRange(-5, 10);
  int lo = 0, hi = 0;
  spin.GetRange(lo, hi);
  EXPECT_EQ(lo, -5);
  EXPECT_EQ(hi, 10);
  // The 32-bit messages pass each bound separately instead of packing them, so this pair takes
  // another path through the wrapper.
  spin.SetRange32(500, 999);
  spin.GetRange32(lo, hi);
  EXPECT_EQ(lo, 500);
  EXPECT_EQ(hi, 999);
  spin.SetPos32(700);
  EXPECT_EQ(spin.GetPos32(), 700);

  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 40), &parent, 2));
  progress.SetRange32(10, 90);
  progress.GetRange(lo, hi);
  EXPECT_EQ(lo, 10);
  EXPECT_EQ(hi, 90);
  // The position goes 20, then 25 by the offset, then 32 by one step of 7. That stays under the
  // upper limit of 90, so the step does not wrap.
  progress.SetPos(20);
  progress.OffsetPos(5);
  progress.SetStep(7);
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 32);

  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 50, 150, 80), &parent, 3));
  slider.SetRange(3, 180, TRUE);
  EXPECT_EQ(slider.GetRangeMin(), 3);
  EXPECT_EQ(slider.GetRangeMax(), 180);
  slider.SetPos(500);  // clamped by the control
  EXPECT_EQ(slider.GetPos(), 180);
  slider.SetPageSize(20);
  EXPECT_EQ(slider.GetPageSize(), 20);
  parent.DestroyWindow();  // the controls go with it, before their objects
}

TEST_F(CommonControlsTest, TabsHeadersTooltipsAndImageLists) {
  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 4));
  EXPECT_EQ(tab.InsertItem(0, "甲"), 0);
  EXPECT_EQ(tab.InsertItem(1, "乙"), 1);
  EXPECT_EQ(tab.GetItemCount(), 2);
  tab.SetCurSel(1);
  EXPECT_EQ(tab.GetCurSel(), 1);
  EXPECT_TRUE(tab.DeleteItem(0));
  EXPECT_EQ(tab.GetItemCount(), 1);

  CHeaderCtrl header;
  ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 110, 200, 130), &parent, 5));
  HDITEMA hdi{};
  hdi.mask = HDI_TEXT | HDI_WIDTH;
  hdi.cxy = 60;
  hdi.pszText = (LPSTR) "代號";
  EXPECT_EQ(header.InsertItem(0, &hdi), 0);
  // The structure is reused with only the width changed. The second item therefore has to start at
  // 60, where the first one ends.
  hdi.cxy = 40;
  EXPECT_EQ(header.InsertItem(1, &hdi), 1);
  CRect rc;
  ASSERT_TRUE(header.GetItemRect(1, &rc));
  EXPECT_EQ(rc.left, 60);
  int order[2] = {};
  // No count is passed, so the array needs room for one entry per header item, here two. The check
  // reads order[1] because the array starts zeroed, and order[0] would be 0 even if nothing had
  // been written.
  ASSERT_TRUE(header.GetOrderArray(order));
  EXPECT_EQ(order[1], 1);

  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&parent));
  // A tool that is a whole window is identified by that window alone, while a rectangle is
  // identified by its owner window plus an id. Later text and delete calls must give the same
  // pair, such as the parent with 7.
  EXPECT_TRUE(tip.AddTool(&tab, "分頁"));
  EXPECT_TRUE(tip.AddTool(&parent, "區域", CRect(0, 0, 10, 10), 7));
  EXPECT_FALSE(tip.AddTool(&parent, "x", CRect(0, 0, 10, 10), 0));  // a rectangle needs an id
  EXPECT_EQ(tip.GetToolCount(), 2);
  CString text;
  tip.GetText(text, &tab);
  EXPECT_STREQ(text, "分頁");
  tip.UpdateTipText("新", &parent, 7);
  tip.GetText(text, &parent, 7);
  EXPECT_STREQ(text, "新");
  tip.DelTool(&tab);
  EXPECT_EQ(tip.GetToolCount(), 1);
  tip.DestroyWindow();

  CImageList images;
  // The first 2 is initial capacity, not a count, so the list starts empty and the first Add
  // returns index 0.
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
  EXPECT_EQ(CImageList::FromHandlePermanent(images), &images);
  HICON hIcon = ::LoadIconA(NULL, IDI_APPLICATION);
  EXPECT_EQ(images.Add(hIcon), 0);
  EXPECT_EQ(images.Add(hIcon), 1);
  EXPECT_EQ(images.GetImageCount(), 2);
  // The tab's list comes back as the same object; a foreign list as a temporary one.
  tab.SetImageList(&images);
  EXPECT_EQ(tab.GetImageList(), &images);
  HIMAGELIST hOther = ImageList_Create(8, 8, ILC_COLOR32, 1, 1);
  CImageList* pTemp = CImageList::FromHandle(hOther);
  ASSERT_NE(pTemp, nullptr);
  EXPECT_NE(pTemp, &images);
  // This deletes the wrapper pTemp points to, so pTemp must not be used afterwards. A temporary
  // wrapper does not own its handle, which is why hOther is destroyed separately.
  CImageList::DeleteTempMap();
  EXPECT_EQ(ImageList_GetImageCount(hOther), 0);  // still alive
  ImageList_Destroy(hOther);
  EXPECT_TRUE(images.Remove(0));
  EXPECT_EQ(images.GetImageCount(), 1);
  parent.DestroyWindow();
}

}  // namespace
