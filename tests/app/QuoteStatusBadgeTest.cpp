// The quote-status badges: the table of codes, texts and colour numbers.
#include <gtest/gtest.h>

#include <string>

#include "ColorScheme.h"
#include "QuoteStatusBadge.h"
#include "RegionLibrary.h"

namespace {

using zephtest::RegionLibrary;

// Checks the three look-ups that turn a market state and a side into a badge's strings and
// colours. The tables hold string ids and colour numbers, resolved at run time through the region
// library and the fixture's scheme. Outputs are seeded with known values first, so a refused call
// can be seen to leave them alone.
CString Text(UINT id) {
  CString s;
  s.LoadString(RegionLibrary(), id);
  return s;
}

class QuoteStatusBadgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    // The resource handle is shared by the whole program, so the old one is kept and put back in
    // TearDown.
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, RegionLibrary()));
    ASSERT_TRUE(scheme.LoadStyle(0));
  }
  void TearDown() override { AfxSetResourceHandle(m_oldRes); }

  CColorScheme scheme;
  HINSTANCE m_oldRes = NULL;
};

}  // namespace

TEST_F(QuoteStatusBadgeTest, MarketStateFirstThenSide) {
  // The side counts in state '1': side '1' gives colours 554 and 559, side '2' gives 555 and 560,
  // both with caption 64790. State 0 with side '2' must answer like state '1' with side '2'.
  const struct {
    int state, side;
    UINT caption;
    int first, second;
    UINT text;
  } rows[] = {
      {'2', '1', 64791, 551, 556, 40114}, {'2', 0, 64791, 551, 556, 40114},  // the side does not matter
      {'3', '2', 64793, 553, 558, 40115}, {'7', 'x', 64792, 552, 557, 40118},
      {'1', '1', 64790, 554, 559, 64795}, {'1', '2', 64790, 555, 560, 64796},
      {0, '2', 64790, 555, 560, 64796},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.state << "/" << r.side);
    CString caption, text;
    COLORREF first = 1, second = 1, single = 1;
    ASSERT_TRUE(GetActColorPair(r.state, r.side, caption, first, second, &scheme));
    EXPECT_STREQ(caption, Text(r.caption));
    EXPECT_FALSE(caption.IsEmpty());
    EXPECT_EQ(first, scheme.GetColor(r.first));
    EXPECT_EQ(second, scheme.GetColor(r.second));
    ASSERT_TRUE(GetActCaptionColor(r.state, r.side, text, single, &scheme));
    EXPECT_STREQ(text, Text(r.text));
    EXPECT_EQ(single, scheme.GetColor(548));
    CString tip;
    ASSERT_TRUE(GetActCaption(r.state, r.side, tip));
    EXPECT_STREQ(tip, Text(r.text));
  }
}

TEST_F(QuoteStatusBadgeTest, NoBadgeAndNoSchemeWriteNothingButTheCaptionColour) {
  const CString kUntouched = "untouched";
  CString caption = kUntouched, text = kUntouched;
  COLORREF first = 7, second = 7, single = 7;
  EXPECT_FALSE(GetActColorPair('4', '3', caption, first, second, &scheme));
  EXPECT_STREQ(caption, kUntouched);
  EXPECT_EQ(first, 7u);
  EXPECT_EQ(second, 7u);
  EXPECT_FALSE(GetActCaptionColor('4', '3', text, single, &scheme));
  EXPECT_EQ(single, scheme.GetColor(548)) << "written before the look-up";
  EXPECT_STREQ(text, kUntouched);
  EXPECT_FALSE(GetActCaption('4', '3', text));
  EXPECT_STREQ(text, kUntouched);

  single = 7;
  for (int state : {'2', '3', '7', '1'}) {
    EXPECT_FALSE(GetActColorPair(state, '1', caption, first, second, nullptr));
    EXPECT_FALSE(GetActCaptionColor(state, '1', text, single, nullptr));
  }
  EXPECT_STREQ(caption, kUntouched);
  EXPECT_STREQ(text, kUntouched);
  // Three untouched sevens make 21. The caption colour was set back to 7 above because the refused
  // call with a scheme had written it.
  EXPECT_EQ(first + second + single, 21u);
}

TEST_F(QuoteStatusBadgeTest, MissingStringGivesAnEmptyTextAndStillTrue) {
  // Strings come from the current resource handle, colours from the scheme already loaded, so just
  // the text is lost here.
  AfxSetResourceHandle(AfxGetInstanceHandle());  // the test program has no such strings
  CString caption = "x";
  COLORREF first = 0, second = 0;
  EXPECT_TRUE(GetActColorPair('2', 0, caption, first, second, &scheme));
  EXPECT_TRUE(caption.IsEmpty());
}
