// The summary block: eight labelled values in three columns, reduced to "."
// or nothing in a narrow block, in the items' colours (pure blue without any).
#include <gtest/gtest.h>

#include "RegionResources.h"
#include "SummaryBlock.h"

namespace {

constexpr UINT kFirstLabel = 42002;  // eight texts of the region library

class SummaryBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_label.CreatePointFont(90, "Sans"));
    ASSERT_TRUE(m_value.CreatePointFont(90, "Sans"));
    CClientDC screen(nullptr);
    ASSERT_TRUE(m_dc.CreateCompatibleDC(&screen));
    ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&screen, kW, kH));
    m_pOld = m_dc.SelectObject(&m_bmp);
    CFont* pOld = m_dc.SelectObject(&m_value);
    m_nBracket = m_dc.GetTextExtent("(").cx;
    m_dc.SelectObject(pOld);
    m_block.SetLayout(3, 8, 0);
  }
  void TearDown() override { m_dc.SelectObject(m_pOld); }
  // Draws the block nWidth wide on white; counts the pixels that are not white,
  // and those of them where red (or blue) leads.
  struct Ink {
    int all = 0, red = 0, blue = 0;
  };
  Ink Draw(int nWidth, int nFlag = 0) {
    m_dc.FillSolidRect(0, 0, kW, kH, RGB(255, 255, 255));
    m_block.Draw(CRect(0, 0, nWidth, kH), &m_dc, &m_label, &m_value, kFirstLabel, nFlag);
    Ink ink;
    for (int y = 0; y < kH; y++)
      for (int x = 0; x < kW; x++) {
        const COLORREF c = m_dc.GetPixel(x, y);
        if (c == RGB(255, 255, 255)) continue;
        ink.all++;
        if (GetRValue(c) > GetBValue(c) + 40) ink.red++;
        if (GetBValue(c) > GetRValue(c) + 40 && GetBValue(c) > GetGValue(c) + 40) ink.blue++;
      }
    return ink;
  }
  static void Values(CStringArray& v) {
    for (const char* s : {"12.5", "3.20", "100", "8", "9.75", "-1.5", "42", "7"}) v.Add(s);
  }

  static constexpr int kW = 420, kH = 90;
  zephtest::RegionResourceScope m_region;
  CFont m_label, m_value;
  CDC m_dc;
  CBitmap m_bmp;
  CBitmap* m_pOld = nullptr;
  int m_nBracket = 0;
  CSummaryBlock m_block;
};

TEST_F(SummaryBlockTest, ANarrowBlockShowsNothingThenDotsThenTheLabels) {
  ASSERT_TRUE(m_block.SetValues(nullptr, nullptr));
  ASSERT_GT(m_nBracket, 0);
  EXPECT_EQ(Draw(m_nBracket).all, 0) << "at most one bracket wide";
  const Ink dots = Draw(m_nBracket * 2);
  EXPECT_GT(dots.all, 0) << "the first column's labels as dots";
  const Ink wide = Draw(kW);
  EXPECT_GT(wide.all, 4 * dots.all) << "whole labels";
  EXPECT_GT(wide.blue, wide.all / 2) << "no colours given: pure blue";
  EXPECT_EQ(wide.red, 0);
}

TEST_F(SummaryBlockTest, ValuesAreDrawnBesideTheLabelsTheSixthInRed) {
  ASSERT_TRUE(m_block.SetValues(nullptr, nullptr));
  const Ink labels = Draw(kW);
  CStringArray values;
  Values(values);
  ASSERT_TRUE(m_block.SetValues(&values, nullptr));
  EXPECT_TRUE(m_block.HasValues());
  const Ink both = Draw(kW, 0);
  EXPECT_GT(both.all, labels.all) << "the values too";
  EXPECT_GT(both.red, 0) << "item 5's value with the flag 0";
  EXPECT_EQ(Draw(kW, 1).red, 0) << "and in its own colour with the flag set";
  // Given colours replace the blue.
  CDWordArray colours;
  for (int i = 0; i < 8; i++) colours.Add(RGB(200, 0, 0));
  ASSERT_TRUE(m_block.SetValues(&values, &colours));
  const Ink red = Draw(kW, 1);
  EXPECT_EQ(red.blue, 0);
  EXPECT_GT(red.red, red.all / 2);
}

}  // namespace
