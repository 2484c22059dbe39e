// The library's button grid on the headless display: a click or double click
// on a cell tells the parent which, and the wheel moves a row at a time.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "GridButtonCtrl.h"

namespace {

class GridParent : public CWnd {
 public:
  std::vector<WPARAM> notices;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GRIDBUTTON_NOTIFY) {
      notices.push_back(wParam);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class Grid : public CGridButtonCtrl {
 public:
  int RowHeight() { return GetRowHeight(); }
};

class GridButtonCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "list", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, NULL, 0));
    ASSERT_TRUE(m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 100), &m_parent, 1202));
    m_grid.SetHeiRatio(1.5f);
    m_grid.Init(1, 20);
    for (int i = 0; i < 3; ++i) m_grid.SetGridInfo(i, i == 0 ? "a" : i == 1 ? "b" : "c", nullptr, 0);
  }
  void TearDown() override { m_parent.DestroyWindow(); }
  void Click(UINT message, int row) {
    const int y = row * m_grid.RowHeight() + m_grid.RowHeight() / 2;
    m_grid.SendMessage(message, MK_LBUTTON, MAKELPARAM(20, y));
  }

  GridParent m_parent;
  Grid m_grid;
};

TEST_F(GridButtonCtrlTest, ClicksTellTheParentTheEventAndTheCell) {
  Click(WM_LBUTTONDOWN, 1);
  Click(WM_LBUTTONDBLCLK, 2);
  ASSERT_EQ(m_parent.notices.size(), 2u);
  EXPECT_EQ(m_parent.notices[0], MAKEWPARAM(0, 1));
  EXPECT_EQ(m_parent.notices[1], MAKEWPARAM(2, 2));
  EXPECT_EQ(m_grid.GetSelected(), 1);
  EXPECT_EQ(m_grid.GetGridText(1), "b");
  EXPECT_FALSE(m_grid.SetGridInfo(20, "x", nullptr, 0)) << "beyond the cells";

  // The wheel scrolls a row; a click then names the cell under it.
  m_grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
  EXPECT_EQ(m_grid.GetTopRow(), 1);
  Click(WM_LBUTTONDOWN, 0);
  EXPECT_EQ(m_parent.notices.back(), MAKEWPARAM(0, 1));

  // No cells: nothing to tell.
  m_grid.Term();
  m_parent.notices.clear();
  Click(WM_LBUTTONDOWN, 0);
  EXPECT_TRUE(m_parent.notices.empty());
  EXPECT_FALSE(m_grid.IsValidGrid(0));
}

}  // namespace
