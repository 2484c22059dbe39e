// The tables' vertical scroll step: each code against one range, with the
// page-less-one and track-position rules the price levels use.
#include <gtest/gtest.h>

#include "TickScrollStep.h"

namespace {

SCROLLINFO Info(int pos, int page, int max, int track) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  si.nMin = 0;
  si.nMax = max;
  si.nPage = static_cast<UINT>(page);
  si.nPos = pos;
  si.nTrackPos = track;
  return si;
}

TEST(TickScrollStepTest, EachCodeMovesAndClampsToTheLastPage) {
  // 30 rows, 10 a page: positions 0 .. 20.
  struct Case {
    UINT code;
    int pos, thumb, track;
    int plain, lessOne;
  } cases[] = {
      {SB_LINEUP, 5, 0, 0, 4, 4},           {SB_LINEUP, 0, 0, 0, 0, 0},
      {SB_LINEDOWN, 5, 0, 0, 6, 6},         {SB_LINEDOWN, 20, 0, 0, 20, 20},
      {SB_PAGEUP, 15, 0, 0, 5, 6},          {SB_PAGEUP, 3, 0, 0, 0, 0},
      {SB_PAGEDOWN, 5, 0, 0, 15, 14},       {SB_PAGEDOWN, 15, 0, 0, 20, 20},
      {SB_THUMBPOSITION, 5, 12, 17, 12, 17}, {SB_THUMBTRACK, 5, 12, 17, 17, 17},
      {SB_THUMBTRACK, 5, 0, 99, 20, 20},    {SB_ENDSCROLL, 7, 0, 0, 7, 7},
  };
  TickScrollRule plain, levels;
  levels.bPageLessOne = levels.bThumbFromTrack = TRUE;
  for (const Case& c : cases) {
    const SCROLLINFO si = Info(c.pos, 10, 29, c.track);
    EXPECT_EQ(NextScrollPos(si, c.code, static_cast<UINT>(c.thumb), plain), c.plain) << "code " << c.code << " from " << c.pos;
    EXPECT_EQ(NextScrollPos(si, c.code, static_cast<UINT>(c.thumb), levels), c.lessOne)
        << "code " << c.code << " from " << c.pos;
  }
}

TEST(TickScrollStepTest, SmallPagesAndEmptyRangesStayPut) {
  TickScrollRule levels;
  levels.bPageLessOne = TRUE;
  // A page of one row still moves one row, never zero.
  EXPECT_EQ(NextScrollPos(Info(3, 1, 9, 0), SB_PAGEDOWN, 0, levels), 4);
  // An empty bar keeps its position whatever arrives.
  EXPECT_EQ(NextScrollPos(Info(0, 0, 0, 0), SB_LINEDOWN, 0, TickScrollRule()), 0);
  EXPECT_EQ(NextScrollPos(Info(0, 0, 0, 5), SB_THUMBTRACK, 0, TickScrollRule()), 0);
}

TEST(TickScrollStepTest, KeysBecomeScrollCodes) {
  EXPECT_EQ(ScrollCodeForKey(VK_PRIOR), static_cast<UINT>(SB_PAGEUP));
  EXPECT_EQ(ScrollCodeForKey(VK_NEXT), static_cast<UINT>(SB_PAGEDOWN));
  EXPECT_EQ(ScrollCodeForKey(VK_UP), static_cast<UINT>(SB_LINEUP));
  EXPECT_EQ(ScrollCodeForKey(VK_DOWN), static_cast<UINT>(SB_LINEDOWN));
  EXPECT_EQ(ScrollCodeForKey(VK_HOME), 0xffffu);
}

}  // namespace
