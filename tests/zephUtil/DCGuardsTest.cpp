/*
 * Verifies that scope guards over a device context set a drawing state when they are created and
 * put the earlier value back when they end. Known values are set on a memory DC first, and plain
 * GDI calls read them inside and after the guarded scope.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "DCGuards.h"

namespace {

TEST(DCGuardsTest, EachGuardRestoresItsStateWhenItEnds) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  SetROP2(dc, R2_COPYPEN);
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  {
    CROP2 rop(dc, R2_XORPEN);
    CBkMode bk(dc, TRANSPARENT);
    CColorText text(dc, RGB(255, 0, 0));
    CColorBk back(dc, RGB(0, 0, 255));
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 255));
    {
      CROP2 inner(dc, R2_NOT);  // nested guards unwind in order
      EXPECT_EQ(GetROP2(dc), R2_NOT);
    }
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
  }
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
  CDC wrapped;
  wrapped.Attach(dc);
  {
    CROP2 rop(&wrapped, R2_NOT);
    EXPECT_EQ(GetROP2(dc), R2_NOT);
  }
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  // The CDC destructor deletes a handle it still holds, so without the detach the DC would be
  // deleted twice.
  wrapped.Detach();
  DeleteDC(dc);
  CROP2 none(static_cast<HDC>(nullptr), R2_NOT);  // a missing DC is left alone
}

}  // namespace
