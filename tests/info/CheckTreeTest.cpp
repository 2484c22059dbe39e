// The check-box tree: a toggle sets the children, the parent follows them,
// and the owner hears whether any top-level item is checked.
#include <gtest/gtest.h>

#include <vector>

#include "../support/HandlerWindow.h"
#include "CheckTreeCtrl.h"

namespace {

struct CheckTreeTest : ::testing::Test {
  // The LPARAM of each change message, in order. Declared before owner, whose handler writes to
  // it, so it is destroyed after owner.
  std::vector<LPARAM> told;
  zephtest::HandlerWindow owner{[this](UINT msg, WPARAM, LPARAM lp) {
    // Other messages are reported as not handled, so told holds nothing but change notices.
    if (msg != WM_CHECKTREE_CHANGED) return false;
    told.push_back(lp);
    return true;
  }};
  CCheckTreeCtrl tree;
  HTREEITEM a = nullptr, a1 = nullptr, a2 = nullptr, b = nullptr, b1 = nullptr;
  void SetUp() override {
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), CWnd::FromHandle(owner.hwnd()), 77));
    tree.InitImageList();
    a = tree.InsertItem("A");
    a1 = tree.InsertItem("A1", a);
    a2 = tree.InsertItem("A2", a);
    b = tree.InsertItem("B");
    b1 = tree.InsertItem("B1", b);
    // Gives every item a known state before the test's first toggle. It adds nothing to told, as
    // the tests' expected lists begin with their own toggles.
    tree.SetAllItemStates(CCheckTreeCtrl::kUnchecked);
  }
  void TearDown() override { tree.DestroyWindow(); }
  int S(HTREEITEM h) const { return tree.GetItemCheckState(h); }
};

TEST_F(CheckTreeTest, ChildrenAndParentsFollowAToggle) {
  enum { U = CCheckTreeCtrl::kUnchecked, C = CCheckTreeCtrl::kChecked, P = CCheckTreeCtrl::kPartial };
  // Item a becomes partly checked, and the owner is told 1: a partly checked top-level item counts
  // as checked.
  tree.ToggleItem(a1);
  EXPECT_EQ(S(a), P) << "one child of two: partly checked";
  tree.ToggleItem(a2);
  EXPECT_EQ(S(a), C) << "the last child checked: the parent checked";
  tree.ToggleItem(a2);
  EXPECT_EQ(S(a), P);
  // A partly checked item goes to unchecked, not to checked. No top-level item is left checked,
  // hence the 0 in fourth place.
  tree.ToggleItem(a);  // partly checked: cleared with its children
  EXPECT_EQ(S(a), U);
  EXPECT_EQ(S(a1), U);
  tree.ToggleItem(b);
  EXPECT_EQ(S(b1), C);
  EXPECT_EQ(S(a), U) << "the other branch stays";
  // b1 is the only child, so clearing it takes b straight to unchecked with no partial state
  // between.
  tree.ToggleItem(b1);
  EXPECT_EQ(S(b), U);
  EXPECT_EQ(told, (std::vector<LPARAM>{1, 1, 1, 0, 1, 0})) << "any top-level item checked, after each toggle";
}

TEST_F(CheckTreeTest, AClickOnALabelOrABoxTogglesAndBesideTheItemDoesNot) {
  CRect label;
  // TRUE asks for the rectangle of the text alone; FALSE, used further down, gives the full row,
  // whose right end lies beyond the label.
  ASSERT_TRUE(tree.GetItemRect(b, &label, TRUE));
  EXPECT_TRUE(tree.ToggleAt(label.CenterPoint()));
  EXPECT_EQ(S(b), CCheckTreeCtrl::kChecked);
  EXPECT_EQ(S(b1), CCheckTreeCtrl::kChecked);
  EXPECT_TRUE(tree.ToggleAt(CPoint(label.left - 8, label.CenterPoint().y))) << "the box left of the label";
  EXPECT_EQ(S(b), CCheckTreeCtrl::kUnchecked);
  CRect row;
  ASSERT_TRUE(tree.GetItemRect(b, &row, FALSE));
  EXPECT_FALSE(tree.ToggleAt(CPoint(row.right - 2, row.CenterPoint().y))) << "right of the label";
  EXPECT_EQ(S(b), CCheckTreeCtrl::kUnchecked);
  // Two entries for three calls: the click that missed sent no notice.
  EXPECT_EQ(told, (std::vector<LPARAM>{1, 0}));
}

}  // namespace
