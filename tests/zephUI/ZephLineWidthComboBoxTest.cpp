// The line-width combo box: its five entries and, drawn, a line as many
// pixels thick as the entry's number.
#include <gtest/gtest.h>
#include <windows.h>

#include "TempDir.h"
#include "ZephLineWidthComboBox.h"

namespace {

// Column 70 stands for the whole line, so the drawn line has to reach that far across the
// 100-pixel strip.
TEST(ZephLineWidthComboBox, EntriesDrawLinesOfTheirWidth) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, NULL, NULL));
  CZephLineWidthComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(10, 10, 110, 120), &parent, 1242));
  EXPECT_EQ(combo.FillWidths(), 5);
  EXPECT_EQ(combo.FillWidths(), 5) << "filled once";
  CString text;
  combo.GetLBText(4, text);
  EXPECT_EQ(text, "5");

  CClientDC screen(&parent);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CBitmap bmp;
  // The bitmap is made compatible with the screen DC, not with mem: a new memory DC holds a 1x1
  // monochrome bitmap, and a copy of that format could not show the text colour reliably.
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 100, 20));
  CBitmap* old = mem.SelectObject(&bmp);
  const COLORREF fore = ::GetSysColor(COLOR_WINDOWTEXT);
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = 1242;
    dis.itemID = i;
    dis.hwndItem = combo.m_hWnd;
    dis.hDC = mem.GetSafeHdc();
    dis.rcItem = CRect(0, 0, 100, 20);
    combo.DrawItem(&dis);
    int rows = 0;
    // Each pixel in the window text colour adds one, so entry 0 must give 1 row and entry 4 must
    // give 5.
    for (int y = 0; y < 20; y++) rows += mem.GetPixel(70, y) == fore;
    EXPECT_EQ(rows, i + 1);
  }
  mem.SelectObject(old);
  // A number above the range comes back as 5, the thickest line, and an empty text as 1, the
  // thinnest.
  EXPECT_EQ(CZephLineWidthComboBox::WidthOfText("9"), 5);
  EXPECT_EQ(CZephLineWidthComboBox::WidthOfText(""), 1);
  parent.DestroyWindow();
}

}  // namespace
