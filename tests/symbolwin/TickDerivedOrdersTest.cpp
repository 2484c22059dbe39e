// The derived orders row (kind 28): four columns on a future, none on other
// symbols, price colours against the reference and the limits, shortened
// texts, and notifications for other symbols ignored.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NumFormat.h"
#include "TickDerivedOrdersWnd.h"
#include "TickPaneFixture.h"

namespace {

// The cases pin the order of the checks. A missing value or reference gives plain 27 on 20 before
// any limit is compared, so 1100 with reference 0 stays plain though it equals the upper limit. A
// limit then wins over the reference: 1100 against 1000 gives 347 on 31, not the 28 of a mere
// rise.
TEST(TickDerivedOrdersRulesTest, PriceColoursFollowTheReferenceAndTheLimits) {
  struct Case {
    int value, ref, up, down, text, back;
    const char* what;
  } cases[] = {
      {1100, 1000, 1100, 900, 347, 31, "at the upper limit"},
      {900, 1000, 1100, 900, 348, 33, "at the lower limit"},
      {1050, 1000, 1100, 900, 28, 20, "above the reference"},
      {950, 1000, 1100, 900, 29, 20, "below the reference"},
      {1000, 1000, 1100, 900, 27, 20, "at the reference"},
      {1100, 0, 1100, 900, 27, 20, "no reference: plain, even at the limit"},
      {0, 1000, 1100, 900, 27, 20, "no value"},
      {kNoValue, 1000, kNoValue, 900, 27, 20, "no value equal to a missing limit"},
  };
  for (const Case& c : cases) {
    // Neither start value is an expected colour, so an output left unset fails the case.
    int text = -1, back = -1;
    CTickDerivedOrdersWnd::GetPriceColors(c.value, c.ref, c.up, c.down, text, back);
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(back, c.back) << c.what;
  }
}

TEST(TickDerivedOrdersRulesTest, ATextTooWideForItsCellBecomesDots) {
  // width, text width, sample width -> shortened?
  EXPECT_EQ(CTickDerivedOrdersWnd::Shorten(50, 40, 30, "12345"), "12345") << "fits";
  EXPECT_EQ(CTickDerivedOrdersWnd::Shorten(20, 40, 30, "12345"), "...") << "narrower than the sample";
  // 35 is less than the text's 40 but not less than the sample's 30, so the text comes back whole;
  // at 20, under both, it became dots.
  EXPECT_EQ(CTickDerivedOrdersWnd::Shorten(35, 40, 30, "12345"), "12345") << "wide enough to ellipsise";
  EXPECT_EQ(CTickDerivedOrdersWnd::Shorten(10, 12, 30, "12"), "...") << "narrower than the text itself";
}

class TickDerivedOrdersTest : public ticktest::TickPaneFixture {
 protected:
  // At most 19 characters are copied into the zeroed record, so byte 19 always ends the symbol,
  // and everything from byte 20 on stays zero.
  std::vector<unsigned char> Rec(const char* symbol) {
    std::vector<unsigned char> r(472, 0);
    std::strncpy(reinterpret_cast<char*>(r.data()), symbol, 19);
    return r;
  }
  // Passing FALSE asks for the update region without erasing the background, and nothing is
  // validated, so the check can be repeated without changing its own result.
  static bool Pending(CWnd* w) {
    CRect rc;
    return ::GetUpdateRect(w->m_hWnd, &rc, FALSE) && !rc.IsRectEmpty();
  }
};

TEST_F(TickDerivedOrdersTest, AFutureShowsFourColumnsOtherSymbolsNone) {
  OpenLive("TXF202601.TF", 1, CTickDerivedOrdersWnd::kKind, 600, 300);
  auto* w = Child<CTickDerivedOrdersWnd>(CTickDerivedOrdersWnd::kKind);
  ASSERT_TRUE(w && w->m_hWnd);
  w->OnShowChild(TRUE);
  ASSERT_EQ(w->GetColumnCount(), 4);
  EXPECT_NE(scheme.GetColor(92), scheme.GetColor(20)) << "the titles show on the background";
  const int fields[4] = {194, 193, 195, 196};
  CClientDC dc(w);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(w->GetColumnField(i), fields[i]);
    EXPECT_FALSE(w->GetColumnTitle(fields[i]).IsEmpty());
    EXPECT_GT(w->GetColumnWidth(i), 0) << "measured from its title";
    if (i > 0) {
      EXPECT_GE(w->GetColumnRect(&dc, i, FALSE).left - w->GetColumnRect(&dc, i - 1, FALSE).right, 10);
    }
  }
  // The simulated market has no derived orders: every value shows "--".
  CString text;
  int nText = 0, nBack = 0;
  w->GetValueCell(193, text, nText, nBack);
  EXPECT_EQ(text, "--");
  EXPECT_EQ(nText, 27);
  EXPECT_FALSE(w->GetScrollBar().IsWindowVisible()) << "the row never scrolls";

  // A record of another symbol changes nothing; one of its own repaints.
  w->UpdateWindow();
  // UpdateWindow has just painted synchronously. Were an area still invalid here, the two checks
  // that follow could not tell which record caused it.
  ASSERT_FALSE(Pending(w));
  w->OnVeltDataNotify(3, Rec("2330.TW").data(), TRUE);
  EXPECT_FALSE(Pending(w));
  w->OnVeltDataNotify(3, Rec("txf202601.tf").data(), TRUE);
  EXPECT_TRUE(Pending(w)) << "the symbol matches, case aside";

  // The same window goes from four columns to none, so columns left over from the future would
  // show up here.
  ASSERT_TRUE(pane.SetSymbol("2330.TW", FALSE, FALSE));
  Pump();
  w->OnShowChild(TRUE);
  EXPECT_EQ(w->GetColumnCount(), 0) << "a stock has no derived orders";
  // Printing a window without columns gives the background.
  CBitmap bmp;
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  // Made from the window's DC, because a new memory DC holds a monochrome bitmap and one
  // compatible with it would lose the colours.
  bmp.CreateCompatibleBitmap(&dc, 600, 300);
  CBitmap* old = mem.SelectObject(&bmp);
  // A colour unlike the background, so the pixel read below shows that DrawTo really painted.
  mem.FillSolidRect(0, 0, 600, 300, RGB(1, 2, 3));
  w->DrawTo(&mem, 1);
  EXPECT_EQ(mem.GetPixel(20, 5), scheme.GetColor(20));
  mem.SelectObject(old);
}

}  // namespace
