// The quote board's controls of the UI library on the headless display: the
// two-state button cut from a strip with its drawing state, and the colour
// combo box (its colours, item height, alignment and selection by text).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include <sys/stat.h>

#include <string>

#include "RegionResources.h"
#include "TempDir.h"
#include "ZephCustomizeComboBox.h"
#include "ZephTwoStateBtn.h"
#include "zwin/PaintHooks.h"

namespace {

// Each test gets a fresh popup of its own as parent for the controls it creates. Members are
// constructed in declaration order, so the display setting and the region resources are there
// before SetUp makes the window, and they are destroyed after it.
class QuoteBoardControls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
  }
  void TearDown() override { m_parent.DestroyWindow(); }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CWnd m_parent;
};

struct Seen {
  int red = 0;      // the partial-sort picture's group line
  int blue = 0;     // bars of either picture
  // It has no initial value, so a Seen is complete only once Look has stored the pixel.
  COLORREF corner;  // the face, outside the picture
};

// Paints the control at once and reads the pixels back, so the result shows the state set just
// before the call. The scan covers the 20 x 20 client area of the first button, and each colour
// test adds 0 or 1 to its count.
Seen Look(CWnd& w) {
  w.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  CClientDC dc(&w);
  Seen s;
  s.corner = dc.GetPixel(1, 1);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      s.red += GetRValue(c) > 150 && GetGValue(c) < 60 && GetBValue(c) < 60;
      s.blue += GetBValue(c) > 120 && GetRValue(c) < 60;
    }
  return s;
}

TEST_F(QuoteBoardControls, TheTwoStateButtonFromAStripShowsItsStateOnAToggleFace) {
  CZephTwoStateBtn button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(10, 10, 30, 30), &m_parent, 105000));
  // Both refusals come before the valid call, so the success that follows also shows that a
  // refused strip does not keep a later one from loading.
  EXPECT_FALSE(button.SetStripBitmap(100, 16, 16, 3)) << "the strip holds two pictures only";
  EXPECT_FALSE(button.SetStripBitmap(1, 16, 16, 0)) << "no such bitmap";
  ASSERT_TRUE(button.SetStripBitmap(100, 16, 16, 0));
  button.SetDrawState(2, 1);
  const Seen off = Look(button);
  EXPECT_GT(off.red, 8) << "picture 0: sorted within groups";
  button.SetState(1);
  const Seen on = Look(button);
  EXPECT_EQ(on.red, 0) << "picture 1: the whole list";
  EXPECT_GT(on.blue, 20);
  EXPECT_NE(on.corner, off.corner) << "the checked state is drawn on a sunken face";
  // One picture for both states, flat face: the state changes nothing.
  button.SetDrawState(1, 0);
  // The state is still 1 from above. Red bars and the unpressed corner coming back therefore show
  // that both the second picture and the sunken face are ignored.
  const Seen single = Look(button);
  EXPECT_GT(single.red, 8);
  EXPECT_EQ(single.corner, off.corner);

  // Six pictures of 57 are three styles of two: style 1 uses pictures 2 and 3.
  CZephTwoStateBtn cycle;
  ASSERT_TRUE(cycle.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER | BS_CHECKBOX, CRect(40, 10, 56, 26), &m_parent, 8057));
  ASSERT_TRUE(cycle.SetStripBitmap(57, 16, 16, 6, 1));
  cycle.SetDrawState(2, 1);
  // Gives the first row from the top where the middle column is blue, or -1 if there is none. Two
  // blank pictures would both give -1 and fail the strict comparison below.
  auto barRow = [&] {
    cycle.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(&cycle);
    for (int y = 0; y < 16; ++y)
      if (GetBValue(dc.GetPixel(8, y)) > 120 && GetRValue(dc.GetPixel(8, y)) < 60) return y;
    return -1;
  };
  const int style1Off = barRow();
  cycle.SetState(1);
  const int style1On = barRow();
  EXPECT_GT(style1On, style1Off) << "the strip's bar moves down picture by picture";
  ASSERT_TRUE(cycle.SetStripBitmap(57, 16, 16, 6, 0));
  // Back to the unchecked state, so that the first pictures of the two styles are compared with
  // each other.
  cycle.SetState(0);
  const int style0Off = barRow();
  EXPECT_LT(style0Off, style1Off) << "style 0 starts at picture 0";
  // A style beyond the six pictures falls back to the first pair.
  ASSERT_TRUE(cycle.SetStripBitmap(57, 16, 16, 6, 5));
  // Style 5 would start at picture 10 (5 x 2), past the last index 5. The bar is found in the row
  // of style 0 instead, with the state still 0.
  EXPECT_EQ(barRow(), style0Off);
  button.SetDrawState(2, 1);
  m_parent.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the directory may exist from an earlier run. If it cannot be
  // made, writing the picture fails the test.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_parent.m_hWnd, (shots + "/quote-board-buttons.png").c_str()));
}

TEST_F(QuoteBoardControls, TheColourComboDrawsItsItemsInTheOwnersColours) {
  CZephCustomizeComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 10, 160, 150), &m_parent,
                           1243));
  // Neither style is passed to Create, so they are read back from the window. An owner-drawn combo
  // box without CBS_HASSTRINGS keeps only item data and could not be searched by text.
  const DWORD style = ::GetWindowLongA(combo.m_hWnd, GWL_STYLE);
  EXPECT_TRUE(style & CBS_OWNERDRAWFIXED);
  EXPECT_TRUE(style & CBS_HASSTRINGS);
  const COLORREF text = RGB(255, 255, 0), back = RGB(0, 0, 96);
  combo.SetColors(text, back, RGB(0, 0, 0), RGB(255, 255, 255));
  combo.SetItemsHeight(20);
  EXPECT_EQ(combo.GetItemHeight(-1), 20) << "the box";
  EXPECT_EQ(combo.GetItemHeight(0), 20) << "the items";
  // Without CBS_SORT the items keep the order of insertion, so the second text has index 1.
  for (const char* s : {"半導體業", "電子零組件", "航運業"}) combo.AddString(s);
  combo.SetItemData(1, 77);

  EXPECT_EQ(combo.SetCurSelString("電子零組件"), 1);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 77u);
  // The text is a mere beginning of item 1, which a prefix search would find. The miss also clears
  // the selection made above instead of leaving it at 1.
  EXPECT_EQ(combo.SetCurSelString("電子"), CB_ERR) << "only an exact text";
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo.SetCurSelString(nullptr), CB_ERR);
  combo.SetCurSelString("半導體業");

  // The box: the scheme's background, the text in its colour at the alignment.
  auto inkColumns = [&](int& left, int& right, int& backs) {
    combo.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(&combo);
    CRect rc;
    combo.GetClientRect(rc);
    // Starting values the first ink pixel must replace: left shrinks from the right edge and right
    // grows from -1. A right still at -1 means that no text was drawn.
    left = rc.right, right = -1, backs = 0;
    // The margin of 3 keeps the frame out of the count, and the 20 columns left out on the right
    // keep the drop-down arrow out.
    for (int y = 3; y < rc.bottom - 3; ++y)
      for (int x = 3; x < rc.right - 20; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        if (c == back) backs++;
        if (GetRValue(c) > 160 && GetGValue(c) > 160 && GetBValue(c) < 100) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
  };
  int l0, r0, b0;
  inkColumns(l0, r0, b0);
  EXPECT_GT(b0, 100) << "the box is filled in the owner's background";
  ASSERT_GE(r0, 0) << "the item's text in the owner's colour";
  EXPECT_LT(l0, 12) << "left aligned";
  combo.SetAlignment(2);
  EXPECT_EQ(combo.GetAlignment(), 2);
  int l2, r2, b2;
  inkColumns(l2, r2, b2);
  EXPECT_GT(l2, l0 + 30) << "right aligned text moves right";
  // An alignment it does not know resets to 0 and does not keep the 2 set before.
  combo.SetAlignment(7);
  EXPECT_EQ(combo.GetAlignment(), 0);
  m_parent.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_parent.m_hWnd, (shots + "/quote-board-combo.png").c_str()));
}

}  // namespace
