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

namespace {

// A device context that counts the font selections made through it.
class CCountingDC : public CDC {
 public:
  CFont* SelectObject(CFont* pFont) override {
    m_nFontSelections++;
    return CDC::SelectObject(pFont);
  }
  using CDC::SelectObject;
  int m_nFontSelections = 0;
};

}  // namespace

TEST(DCFontGuard, NullFontsAndAReleasedOutputHandle) {
  COffscreenDC surface;
  CDC* pSurface = surface.GetDC(20, 20, TRUE);
  ASSERT_NE(pSurface, nullptr);
  const HDC hdc = pSurface->GetSafeHdc();
  CFont a, b;
  ASSERT_TRUE(a.CreatePointFont(90, "Sans"));
  ASSERT_TRUE(b.CreatePointFont(120, "Sans"));
  const HGDIOBJ original = ::GetCurrentObject(hdc, OBJ_FONT);

  CCountingDC dc;
  ASSERT_TRUE(dc.Attach(hdc));
  {
    // No font at first: nothing selected; a later one is restored to what the DC held then.
    CDCFontGuard guard(&dc, nullptr);
    EXPECT_EQ(dc.m_nFontSelections, 0);
    EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), original);
    guard.SelectFont(&a);
    EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), a.GetSafeHandle());
  }
  EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), original);
  {
    // A null font after a real one puts the original back at once, and the end selects nothing more.
    CDCFontGuard guard(&dc, &a);
    guard.SelectFont(nullptr);
    EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), original);
    dc.m_nFontSelections = 0;
  }
  EXPECT_EQ(dc.m_nFontSelections, 0);
  {
    // The output handle released before the end: the destructor does not select.
    CDCFontGuard guard(&dc, &b);
    dc.Detach();
    dc.m_nFontSelections = 0;
  }
  EXPECT_EQ(dc.m_nFontSelections, 0);
  EXPECT_EQ(::GetCurrentObject(hdc, OBJ_FONT), b.GetSafeHandle()) << "left as it was";
  ::SelectObject(hdc, original);
}
