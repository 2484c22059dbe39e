// The floating inspector's arithmetic: its column layouts against the
// screen, the size the frame takes while sized, and where the frame goes
// beside the chart.
#include <gtest/gtest.h>

#include <vector>

#include "InspectBar.h"

namespace {

// Every character 10 pixels wide; lines of 20 pixels.
int Width(const CString& s) { return 10 * s.GetLength(); }

std::vector<InspectLine> Lines(int n) {
  std::vector<InspectLine> v(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    v[i].strLabel = i == 4 ? "Longest" : "Lab";
    v[i].strValue = "12.5";
    v[i].strMark = i % 2 ? "U" : "";
  }
  return v;
}

TEST(InspectBar, LayoutsFillColumnsAndFitTheScreen) {
  const std::vector<InspectLine> lines = Lines(7);
  const auto all = CInspectBar::BuildLayouts(lines, Width, 20, CSize(4000, 4000));
  // Column counts 1..7 give rows 7, 4, 3, 2, 2, 2, 1: the repeated 2s once.
  std::vector<int> cols, rows;
  for (const auto& l : all) cols.push_back(l.cols), rows.push_back(l.rows);
  EXPECT_EQ(cols, (std::vector<int>{1, 2, 3, 4, 7}));
  EXPECT_EQ(rows, (std::vector<int>{7, 4, 3, 2, 1}));
  // One column: the widest label (line 4) and value-with-mark plus padding.
  const auto& one = all[0];
  EXPECT_EQ(one.widths[0], std::make_pair(70, 50 + 2));
  EXPECT_EQ(one.cx, 5 * 2 + 52 + 20 + 70);
  EXPECT_EQ(one.cy, 7 * 20 + 11 * 2);
  // Two columns: line 4 falls in the second (lines 4..6).
  EXPECT_EQ(all[1].widths[0].first, 30);
  EXPECT_EQ(all[1].widths[1].first, 70);

  // A short screen drops the tall layouts, a narrow one the wide ones.
  const auto shortScreen = CInspectBar::BuildLayouts(lines, Width, 20, CSize(4000, 50 + 3 * 20 + 7 * 2));
  ASSERT_FALSE(shortScreen.empty());
  EXPECT_EQ(shortScreen.front().rows, 3);
  const auto narrow = CInspectBar::BuildLayouts(lines, Width, 20, CSize(one.cx, 4000));
  ASSERT_EQ(narrow.size(), 1u);
  EXPECT_EQ(narrow[0].cols, 1);
  EXPECT_TRUE(CInspectBar::BuildLayouts(lines, Width, 20, CSize(10, 10)).empty());
  EXPECT_TRUE(CInspectBar::BuildLayouts({}, Width, 20, CSize(4000, 4000)).empty());
}

TEST(InspectBar, PlacesTheFrameBesideTheChartOnItsMonitor) {
  const CRect monitor(0, 0, 1280, 1024), main(0, 0, 1280, 1000);
  struct Case {
    const char* name;
    CSize frame;
    CRect chart;
    int anchor;
    CPoint at;
  } cases[] = {
      // Tall: left of the chart at its top, else right of it.
      {"left of the chart", CSize(100, 300), CRect(300, 100, 900, 700), 500, CPoint(300 - 116, 100)},
      {"right when the left is off the monitor", CSize(100, 300), CRect(50, 100, 900, 700), 500, CPoint(900, 100)},
      // Wide: above the chart at its left first.
      {"above a wide frame", CSize(400, 100), CRect(100, 300, 1000, 800), 500, CPoint(100, 200)},
      // No room outside: inside the chart's corner away from the anchor.
      {"inside, away from the anchor", CSize(300, 300), CRect(0, 0, 1280, 1024), 100,
       CPoint(1280 - 316, 0)},
      {"inside, the other corner", CSize(300, 300), CRect(0, 0, 1280, 1024), 1200, CPoint(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CInspectBar::PlaceNear(c.frame, c.chart, main, monitor, c.anchor), c.at);
  }
  // Never off the monitor: a second monitor's chart keeps the frame on it.
  const CRect right(1280, 0, 2560, 1024);
  const CPoint p = CInspectBar::PlaceNear(CSize(100, 300), CRect(1300, 100, 2500, 900), CRect(1280, 0, 2560, 1000),
                                          right, 1800);
  EXPECT_GE(p.x, right.left);
  EXPECT_LE(p.x + 116, right.right);
}

}  // namespace
