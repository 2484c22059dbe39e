// The fit of a screen picture on a printer page: scale, placement, the
// footer's time.
#include <gtest/gtest.h>

#include "PrintFit.h"

TEST(PrintFit, ScaleIsTheNarrowerFitLessItsMarginAndAtLeastOne) {
  struct Case {
    int horz, vert, w, h, scale;
  } cases[] = {
      {4800, 6600, 1200, 800, 3},  // 6600 / 800 = 8 > 4800 / 1200 = 4: across, (4800 - 300) / 1200
      {6600, 4800, 800, 1200, 3},  // turned: down, (4800 - 400) / 1200
      {4800, 4800, 1000, 1000, 4}, // equal fits: across, (4800 - 300) / 1000
      {200, 300, 1200, 800, 1},    // a tiny printer still prints at 1
      {4800, 6600, 0, 800, 1},     // nothing to fit
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintFitScale(c.horz, c.vert, c.w, c.h), c.scale) << c.horz << "x" << c.vert << " " << c.w << "x" << c.h;
}

TEST(PrintFit, PortraitAndLandscapeCentreAcrossBelowTheTopMargin) {
  EXPECT_EQ(PrintFitOffset(4800, 1200, 3, 1), CPoint(600, 200));
  EXPECT_EQ(PrintFitOffset(6600, 800, 3, 2), CPoint(2100, 200));
  EXPECT_EQ(PrintFitOffset(4800, 1200, 3, 0), CPoint(0, 0));
}

TEST(PrintFit, TheFooterTimeIsTwentyFourHour) {
  SYSTEMTIME st{};
  st.wYear = 2026;
  st.wMonth = 12;
  st.wDay = 5;
  st.wHour = 15;
  st.wMinute = 4;
  st.wSecond = 9;
  EXPECT_EQ(std::string(FormatPrintTime(st)), "2026/12/5 15:04:09");
}
