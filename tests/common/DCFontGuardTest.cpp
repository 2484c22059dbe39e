// The scoped font selection: a second font within the scope, and the
// original back at its end.
#include <gtest/gtest.h>

#include "DCFontGuard.h"
#include "OffscreenDC.h"

TEST(DCFontGuard, SelectFontKeepsTheOriginalForTheEnd) {
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(20, 20, TRUE);
  ASSERT_NE(pDC, nullptr);
  CFont a, b;
  ASSERT_TRUE(a.CreatePointFont(90, "Sans"));
  ASSERT_TRUE(b.CreatePointFont(120, "Sans"));
  const HGDIOBJ original = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
  {
    CDCFontGuard guard(pDC, &a);
    EXPECT_EQ(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), a.GetSafeHandle());
    guard.SelectFont(&b);
    EXPECT_EQ(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), b.GetSafeHandle());
    guard.SelectFont(nullptr);
    EXPECT_EQ(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), original) << "none: the original again";
    guard.SelectFont(&a);
  }
  EXPECT_EQ(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), original);
  CDCFontGuard none(nullptr, &a);
  none.SelectFont(&b);  // no DC: nothing happens
}
