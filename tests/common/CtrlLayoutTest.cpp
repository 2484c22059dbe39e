// Rows of dialog controls: hidden rows, room to spare, too little room (the
// gap shrinks, then the widths down to their minimum, else nothing moves),
// rows that fill the rectangle exactly, and the states applied.
#include <gtest/gtest.h>

#include <vector>

#include "CtrlLayout.h"
#include "TempDir.h"

namespace {

// An item of a width and height at the origin, min and max as given.
CCtrlLayoutItem Item(int nID, int cx, int cy, int nAlign, int nMin, int nMax, BOOL bVisible = TRUE) {
  // Builds the item from numbers alone, so the rows can be laid out without a window or controls.
  CCtrlLayoutItem it;
  it.nID = nID;
  it.bVisible = bVisible ? 1 : 0;
  it.bEnabled = 1;
  it.rc = CRect(0, 0, cx, cy);
  it.nAlign = nAlign;
  it.nMinWidth = nMin;
  it.nMaxWidth = nMax;
  return it;
}

TEST(CtrlLayout, RowsPlaceTheirItemsByTheRoomThereIs) {
  // Two items have three gaps. At width 106, 6 pixels are left for them, so the gap is 2 and the
  // items start at 2 and 54. At 80 the gap is 0 and 20 pixels are missing, so the first item goes
  // from 50 to 30. At 60 it would have to give 40 but has only 10 above its minimum. The height is
  // the tallest item plus a margin of 1 above and below.
  struct Case {
    const char* what;
    int width;
    std::vector<CCtrlLayoutItem> items;
    int height;
    std::vector<CRect> placed;  // of the visible items, in order
  } cases[] = {
      {"all hidden: two margins, nothing moves", 300, {Item(1, 50, 20, 0, 50, 50, FALSE)}, 2, {}},
      {"room to spare: gap 5, fixed widths", 300, {Item(1, 50, 20, 0, 50, 50), Item(2, 40, 20, 2, 40, 40)}, 22,
       {CRect(5, 1, 55, 21), CRect(255, 1, 295, 21)}},
      {"too little: the gap shrinks", 106, {Item(1, 50, 20, 0, 50, 50), Item(2, 50, 20, 0, 50, 50)}, 22,
       {CRect(2, 1, 52, 21), CRect(54, 1, 104, 21)}},
      {"less: the first gives down to its minimum", 80, {Item(1, 50, 20, 0, 20, 50), Item(2, 50, 20, 0, 50, 50)}, 22,
       {CRect(0, 1, 30, 21), CRect(30, 1, 80, 21)}},
      {"not even the minimum: nothing moves", 60, {Item(1, 50, 20, 0, 40, 50), Item(2, 50, 20, 0, 50, 50)}, 22,
       {CRect(0, 0, 50, 20), CRect(0, 0, 50, 20)}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCtrlLayoutRow row;
    row.items = c.items;
    CRect rc(0, 0, c.width, 100);
    EXPECT_EQ(row.Layout(&rc, nullptr), c.height);
    std::vector<CRect> placed;
    // Hidden items are left out, since the table lists only the visible ones.
    for (const CCtrlLayoutItem& it : row.items)
      if (it.bVisible) placed.push_back(it.rc);
    EXPECT_EQ(placed, c.placed);
  }
}

TEST(CtrlLayout, TheRowsStackAndAnExactFitLeavesNothing) {
  CCtrlLayout layout;
  for (int i = 0; i < 2; i++) {
    CCtrlLayoutRow row;
    row.items.push_back(Item(1 + i, 50, 18, 0, 50, 50));
    layout.rows.push_back(row);
  }
  // Each row takes 18 + 2 = 20 pixels, so two rows use up 40. Layout returns the height left over:
  // 0 here, and 10 for a rectangle of 50.
  CRect exact(0, 0, 200, 40);
  EXPECT_EQ(layout.Layout(&exact, nullptr), 0);
  EXPECT_EQ(layout.rows[1].items[0].rc.top, 21) << "the second row below the first";
  CRect more(0, 0, 200, 50);
  EXPECT_EQ(layout.Layout(&more, nullptr), 10);
}

TEST(CtrlLayout, StatesNeedEveryControl) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), "d", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, NULL, NULL));
  CButton a;
  ASSERT_TRUE(a.Create("a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &dialog, 7));
  CCtrlLayout layout;
  CCtrlLayoutRow row;
  // Takes its size from the control on the dialog. The two FALSE values ask for it to be hidden
  // and disabled, which happens only in ApplyStates.
  CCtrlLayoutItem it(&dialog, 7, FALSE, FALSE, 0);
  EXPECT_EQ(it.Width(), 40);
  row.items.push_back(it);
  layout.rows.push_back(row);
  EXPECT_FALSE(layout.ApplyStates(nullptr));
  ASSERT_TRUE(layout.ApplyStates(&dialog));
  EXPECT_FALSE(a.IsWindowVisible());
  EXPECT_FALSE(a.IsWindowEnabled());
  // The item can be built although the dialog has no such control; ApplyStates is what reports it.
  layout.rows[0].items.push_back(CCtrlLayoutItem(&dialog, 8, TRUE, TRUE, 0));
  EXPECT_FALSE(layout.ApplyStates(&dialog)) << "no control 8";
  a.DestroyWindow();
  dialog.DestroyWindow();
}

}  // namespace
