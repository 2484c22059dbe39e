// The colour cell list: colours as cell texts, swatches drawn, the colour
// popup opened from a cell's inside only and its choice written back.
#include <gtest/gtest.h>

#include <vector>

#include "FlagListCtrl.h"
#include "MyXTColorPopup.h"
#include "TempDir.h"

namespace {

// Parent window for the list. It keeps the wParam of each WM_COMMAND in order of arrival, and
// returning TRUE marks the command as handled.
class CHost : public CWnd {
 public:
  std::vector<WPARAM> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(wParam);
    return TRUE;
  }
};

class FlagListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, NULL, NULL));
    // Asks for LVS_ICON, so the LVS_REPORT style checked later can only come from the list itself.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 400, 200), &host, 77));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Colour", LVCFMT_LEFT, 80);
    ASSERT_TRUE(list.SetColorColumn(1));
    EXPECT_FALSE(list.SetColorColumn(2)) << "no such column";
    list.InsertItem(0, "green");
    list.SetItemText(0, 1, "00FF00");
    list.InsertItem(1, "lower");
    list.SetItemText(1, 1, "ff0000");
    list.InsertItem(2, "short");
    list.SetItemText(2, 1, "FF00");
  }
  void TearDown() override {
    list.DestroyWindow();
    host.DestroyWindow();
  }
  // UpdateWindow runs a pending paint first, so the pixel read shows the latest cell text and not
  // an earlier drawing.
  COLORREF PixelAt(CPoint pt) {
    list.UpdateWindow();
    HDC dc = ::GetDC(list.m_hWnd);
    const COLORREF c = ::GetPixel(dc, pt.x, pt.y);
    ::ReleaseDC(list.m_hWnd, dc);
    return c;
  }
  CPoint SwatchPoint(int nRow) {
    const CRect rc = list.GetCellRect(nRow, 1);
    return CPoint(rc.left + 6, rc.top + rc.Height() / 2);
  }

  // Members are built from top to bottom and destroyed in reverse, so this one must stay above the
  // two windows to cover their whole lifetime.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CHost host;
  CFlagListCtrl list;
};

}  // namespace

TEST_F(FlagListCtrlTest, CellTextsAreColoursDrawnAsSwatches) {
  EXPECT_TRUE(list.GetStyle() & LVS_REPORT) << "always a report";
  EXPECT_TRUE(list.GetStyle() & LVS_OWNERDRAWFIXED);
  // Starts at 1, which is none of the colours expected below, so a call that returned TRUE without
  // writing would show.
  COLORREF clr = 1;
  ASSERT_TRUE(list.GetCellColor(0, 1, clr));
  EXPECT_EQ(clr, RGB(0, 255, 0));
  ASSERT_TRUE(list.GetCellColor(1, 1, clr));
  EXPECT_EQ(clr, RGB(0, 0, 0)) << "lower-case digits count as 0";
  EXPECT_FALSE(list.GetCellColor(2, 1, clr)) << "fewer than six characters";
  EXPECT_FALSE(list.GetCellColor(0, 0, clr)) << "not a colour column";
  EXPECT_EQ(list.ColorToText(RGB(1, 0xAB, 255)), "01ABFF");
  // Row 2 held "FF00", which gave no colour. The new text has two upper-case hex digits per
  // channel, red first: 10, 20, 30 become 0A, 14, 1E.
  list.SetCellColor(2, 1, RGB(10, 20, 30));
  EXPECT_EQ(list.GetItemText(2, 1), "0A141E");
  list.SetCellColor(2, 0, RGB(10, 20, 30));
  EXPECT_EQ(list.GetItemText(2, 0), "short") << "a text column keeps its text";

  EXPECT_EQ(PixelAt(SwatchPoint(0)), RGB(0, 255, 0));
  EXPECT_EQ(PixelAt(SwatchPoint(1)), RGB(0, 0, 0));
}

TEST_F(FlagListCtrlTest, TheInsideOfACellOpensThePopupAndItsChoiceIsWrittenBack) {
  const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
  // A count of 0 is refused, which leaves the list without a table for the first click below.
  EXPECT_FALSE(list.SetColorTable(0, colors, 0));
  int row = 0, col = 0;
  const CRect cell = list.GetCellRect(0, 1);
  // Without a table nothing opens.
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
  EXPECT_FALSE(list.GetPendingCell(row, col));
  ASSERT_TRUE(list.SetColorTable(2, colors, RGB(0, 0, 255)));
  // The border pixel does not open it.
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left, cell.top + 5));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left, cell.top + 5));
  EXPECT_FALSE(list.GetPendingCell(row, col));
  // Five pixels in from the left and top is inside the cell. The cell then stays pending until the
  // popup closes.
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
  ASSERT_TRUE(list.GetPendingCell(row, col));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 1);

  // The popup has the focus; its first colour is chosen.
  auto* popup = dynamic_cast<CMyXTColorPopup*>(CWnd::FromHandlePermanent(::GetFocus()));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetColorCount(), 2);
  const CPoint first = popup->CellRect(0).CenterPoint();
  // Releasing the button is enough to choose. Red differs from the cell's earlier 00FF00, so the
  // text proves the write-back.
  popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.x, first.y));
  EXPECT_EQ(list.GetItemText(0, 1), "FF0000");
  EXPECT_FALSE(list.GetPendingCell(row, col));
  // Opened again and closed with Escape: no choice.
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
  popup = dynamic_cast<CMyXTColorPopup*>(CWnd::FromHandlePermanent(::GetFocus()));
  ASSERT_NE(popup, nullptr);
  popup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(list.GetPendingCell(row, col));
  EXPECT_EQ(list.GetItemText(0, 1), "FF0000");
  // Two openings, one ended by a choice and one by Escape, leave exactly these two commands. The
  // low word is the list's control id 77, the high word the notification code.
  const std::vector<WPARAM> expected = {MAKEWPARAM(77, WM_ZEPH_COLOR_SELENDOK), MAKEWPARAM(77, WM_ZEPH_COLOR_CLOSEUP)};
  EXPECT_EQ(host.commands, expected);
  EXPECT_EQ(PixelAt(SwatchPoint(0)), RGB(255, 0, 0));
}
