// The drawn figures' shapes on a fixed fixture: a 400 x 300 surface whose
// area maps values 0..100 linearly onto rows 290..10.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FigureShapes.h"
#include "OffscreenDC.h"

namespace {

COLORREF Scheme(int n) { return RGB(n & 0xFF, (n >> 8) & 0xFF, 7); }

class FigureShapesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pDC_ = surface_.GetDC(400, 300, TRUE);
    ASSERT_NE(pDC_, nullptr);
    pDC_->FillSolidRect(0, 0, 400, 300, kBack);
    scene_.rcArea.SetRect(10, 10, 390, 290);
    scene_.rcTool.SetRect(10, 10, 390, 295);
    scene_.nBarWidth = 10;
    scene_.fnValueToY = [](double v, int* y) {
      *y = int(290 - v * 2.8);
      return TRUE;
    };
    scene_.fnSchemeColor = Scheme;
  }
  CToolDrawAttr Figure(int kind, double v0 = 0, double v1 = 0) {
    CToolDrawAttr f;
    f.m_nKind = kind;
    f.m_anchors[0].m_dValue = v0;
    f.m_anchors[1].m_dValue = v1;
    f.m_range.m_crLine = int(kLine);
    return f;
  }
  int RowInk(int y, int x0 = 0, int x1 = 400) {
    int n = 0;
    for (int x = x0; x < x1; x++) n += pDC_->GetPixel(x, y) != kBack;
    return n;
  }
  int ColInk(int x, int y0 = 0, int y1 = 300) {
    int n = 0;
    for (int y = y0; y < y1; y++) n += pDC_->GetPixel(x, y) != kBack;
    return n;
  }
  static constexpr COLORREF kBack = RGB(1, 2, 3);
  static constexpr COLORREF kLine = RGB(200, 0, 0);
  COffscreenDC surface_;
  CDC* pDC_ = nullptr;
  CFigureScene scene_;
};

TEST(FigureGeometry, MulDivRoundsHalfAwayFromZero) {
  struct Case { int a, b, c, want; } cases[] = {
      {5, 1, 2, 3}, {-5, 1, 2, -3}, {5, -1, 2, -3}, {7, 3, 7, 3}, {1, 1, 3, 0}, {2, 1, 3, 1}, {4, 5, 0, -1},
      {0x40000000, 4, 2, -1},  // the result does not fit 32 bits
      {0x40000000, 4, 8, 0x20000000},  // the product does not either, but the quotient does
  };
  for (const Case& t : cases) EXPECT_EQ(MulDiv(t.a, t.b, t.c), t.want) << t.a << "*" << t.b << "/" << t.c;
}

TEST(FigureGeometry, ExtendLineToRectCutsTheLineAtTheEdges) {
  struct Case { int X, Y, dx, dy, x1, y1, x2, y2; } cases[] = {
      {50, 40, 7, 0, 0, 40, 100, 40},     // horizontal: left to right
      {50, 40, 0, -3, 50, 0, 50, 80},     // vertical: top to bottom
      {50, 40, 1, 1, 10, 0, 90, 80},      // falling to the right, cut at top and bottom
      {50, 40, 1, -1, 10, 80, 90, 0},     // rising: the rule's other order
      {50, 40, 2, 1, 0, 15, 100, 65},     // flat: cut at the left and right edges
  };
  for (const Case& t : cases) {
    int x1 = 0, y1 = 0, x2 = t.X, y2 = t.Y;
    ExtendLineToRect(&x1, &y1, &x2, &y2, t.dx, t.dy, 0, 0, 100, 80);
    EXPECT_EQ(x1, t.x1) << t.dx << "," << t.dy;
    EXPECT_EQ(y1, t.y1) << t.dx << "," << t.dy;
    EXPECT_EQ(x2, t.x2) << t.dx << "," << t.dy;
    EXPECT_EQ(y2, t.y2) << t.dx << "," << t.dy;
  }
}

TEST(FigureGeometry, IsNearLineInEveryDirection) {
  struct Case { int dx, dy, px, py; BOOL near; } cases[] = {
      {10, 0, 80, 2, TRUE},  {10, 0, 80, 3, FALSE},  {0, 10, 2, -70, TRUE}, {0, 10, 3, 40, FALSE},
      {10, 10, 30, 30, TRUE}, {10, 10, 30, 35, FALSE}, {10, -10, 30, -30, TRUE}, {10, -10, 30, -25, FALSE},
      {3, 10, 30, 100, TRUE}, {3, 10, 40, 100, FALSE}, {0, 0, 1, 50, TRUE},    {0, 0, 5, 5, FALSE},
  };
  for (const Case& t : cases)
    EXPECT_EQ(IsNearLine(t.dx, t.dy, 0, 0, t.px, t.py), t.near) << t.dx << "," << t.dy << " at " << t.px << "," << t.py;
}

TEST(FigureGeometry, TimeZonesAndLevelTexts) {
  EXPECT_EQ(TimeZoneOffsets(8), (std::vector<int>{0, 1, 2, 4, 7, 12, 20, 33}));
  EXPECT_EQ(FibLevelText(0), "0");
  EXPECT_EQ(FibLevelText(236), "0.236");
  EXPECT_EQ(FibLevelText(1618), "1.618");
  EXPECT_EQ(FigureAnchorCount(2), 1);
  EXPECT_EQ(FigureAnchorCount(4), 3);
  EXPECT_EQ(FigureAnchorCount(19), 2);
}

TEST_F(FigureShapesTest, TrendLineCrossesItsAreaAndSameAnchorsGiveAHorizontalLine) {
  CToolDrawAttr f = Figure(1);
  POINT pts[3] = {{100, 200}, {150, 150}, {}};
  ASSERT_TRUE(DrawFigureShape(pDC_, f, pts, scene_, FALSE));
  EXPECT_EQ(pDC_->GetPixel(250, 50), kLine);  // beyond the second anchor
  EXPECT_EQ(pDC_->GetPixel(5, 295), kBack);   // outside the area
  EXPECT_TRUE(HitTestFigureShape(f, pts, scene_, {250, 51}));
  EXPECT_FALSE(HitTestFigureShape(f, pts, scene_, {250, 60}));
  EXPECT_FALSE(HitTestFigureShape(f, pts, scene_, {395, 5}));
  POINT same[3] = {{100, 120}, {100, 120}, {}};
  pDC_->FillSolidRect(0, 0, 400, 300, kBack);
  DrawFigureShape(pDC_, f, same, scene_, FALSE);
  EXPECT_GE(RowInk(120), 370);
}

TEST_F(FigureShapesTest, VerticalAndHorizontalLines) {
  POINT pts[3] = {{120, 100}, {}, {}};
  DrawFigureShape(pDC_, Figure(2), pts, scene_, FALSE);
  EXPECT_EQ(ColInk(120), 285);  // every area: rows 10..294
  CToolDrawAttr h = Figure(3);
  DrawFigureShape(pDC_, h, pts, scene_, FALSE);
  EXPECT_EQ(RowInk(100), 380);
  EXPECT_TRUE(HitTestFigureShape(Figure(2), pts, scene_, {122, 292}));
  EXPECT_FALSE(HitTestFigureShape(Figure(2), pts, scene_, {123, 200}));
  EXPECT_TRUE(HitTestFigureShape(h, pts, scene_, {300, 102}));
  EXPECT_FALSE(HitTestFigureShape(h, pts, scene_, {300, 103}));
}

TEST_F(FigureShapesTest, RetracementDrawsItsLevelsUntilTheAreaEdge) {
  // 10 -> 60: levels up to 1.618 fit; 2.618 leaves the area and ends the drawing.
  CToolDrawAttr f = Figure(5, 10, 60);
  POINT pts[3] = {{100, 262}, {200, 122}, {}};
  std::vector<CFigureSegment> segs;
  BuildFigureSegments(f, pts, scene_, &segs);
  std::vector<int> ys, levels;
  for (const CFigureSegment& s : segs) ys.push_back(s.a.y), levels.push_back(s.nLevel);
  EXPECT_EQ(levels, (std::vector<int>{0, 236, 382, 500, 618, 1000, 1618}));
  EXPECT_EQ(ys, (std::vector<int>{262, 228, 208, 192, 175, 122, 35}));
  ASSERT_TRUE(DrawFigureShape(pDC_, f, pts, scene_, FALSE));
  EXPECT_EQ(RowInk(228, 10, 390), 380);
  const int dotted = RowInk(192, 10, 390);
  EXPECT_GT(dotted, 100);  // the 500 level is dotted
  EXPECT_LT(dotted, 300);
  EXPECT_TRUE(HitTestFigureShape(f, pts, scene_, {300, 230}));
  EXPECT_FALSE(HitTestFigureShape(f, pts, scene_, {300, 240}));
  // Equal values: no figure.
  BuildFigureSegments(Figure(5, 10, 10), pts, scene_, &segs);
  EXPECT_TRUE(segs.empty());
}

TEST_F(FigureShapesTest, ParallelLinesCoverTheAreaAtTheThirdPointsSpacing) {
  POINT pts[3] = {{50, 100}, {150, 100}, {80, 130}};
  std::vector<CFigureSegment> segs;
  BuildFigureSegments(Figure(4), pts, scene_, &segs);
  std::vector<int> ys;
  for (const CFigureSegment& s : segs) ys.push_back(s.a.y);
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<int>{10, 40, 70, 100, 130, 160, 190, 220, 250, 280}));
  // A spacing of 2 pixels is refused: the base line alone.
  pts[2] = {80, 102};
  BuildFigureSegments(Figure(4), pts, scene_, &segs);
  EXPECT_EQ(segs.size(), 1u);
}

TEST_F(FigureShapesTest, GannFanLinesLeaveTheOriginOnTheBoxSide) {
  POINT pts[3] = {{100, 200}, {180, 120}, {}};
  std::vector<CFigureSegment> segs;
  BuildFigureSegments(Figure(6), pts, scene_, &segs);
  ASSERT_EQ(segs.size(), 9u);
  for (const CFigureSegment& s : segs) {
    // Up and to the right only: the quadrant above and right of the origin.
    EXPECT_GE(std::min(s.a.x, s.b.x), 100);
    EXPECT_LE(std::max(s.a.y, s.b.y), 200);
  }
  EXPECT_TRUE(HitTestFigureShape(Figure(6), pts, scene_, {140, 160}));   // the 1x1 diagonal
  EXPECT_TRUE(HitTestFigureShape(Figure(6), pts, scene_, {110, 120}));   // 1x8: an eighth of the width
  EXPECT_FALSE(HitTestFigureShape(Figure(6), pts, scene_, {60, 240}));   // behind the origin
}

TEST_F(FigureShapesTest, FibonacciArcsFansAndRateLines) {
  POINT pts[3] = {{100, 100}, {200, 200}, {}};
  // Arcs around the right anchor, the upper halves (left anchor higher).
  const int r = int(0.5 * 141.42);
  EXPECT_TRUE(HitTestFigureShape(Figure(7), pts, scene_, {200, 200 - r}));
  EXPECT_FALSE(HitTestFigureShape(Figure(7), pts, scene_, {200, 200 + r}));
  ASSERT_TRUE(DrawFigureShape(pDC_, Figure(7), pts, scene_, FALSE));
  EXPECT_GT(RowInk(200 - r, 195, 206), 0);
  // The fan: three lines from the left anchor ending on the bottom edge.
  std::vector<CFigureSegment> segs;
  BuildFigureSegments(Figure(8), pts, scene_, &segs);
  ASSERT_EQ(segs.size(), 3u);
  for (const CFigureSegment& s : segs) EXPECT_EQ(s.a.x, 100);
  // The 0.5 line passes 50 pixels above the right anchor.
  EXPECT_TRUE(HitTestFigureShape(Figure(8), pts, scene_, {200, 150}));
  // The rate block's 0 line runs through the right anchor; a level pair gives one line to the edge.
  EXPECT_TRUE(HitTestFigureShape(Figure(10), pts, scene_, {200, 200}));
  POINT level[3] = {{100, 150}, {200, 150}, {}};
  BuildFigureSegments(Figure(10), level, scene_, &segs);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].b.x, 390);
}

// The arcs are hit and drawn by their bands: a pixel to each side of the
// drawn half, the segment's band; a wide pen stays inside them.
TEST_F(FigureShapesTest, FibonacciArcsKeepToTheirBands) {
  POINT above[3] = {{100, 100}, {200, 200}, {}}, level[3] = {{300, 200}, {200, 200}, {}},
        below[3] = {{100, 300}, {200, 200}, {}};
  const int r = int(0.5 * 141.42), rl = int(0.5 * 100);
  struct Case {
    POINT* pts;
    POINT pt;
    bool hit;
  } cases[] = {
      {above, {200, 200 - r}, true},      {above, {200, 200 - r - 1}, true}, {above, {200, 200 - r + 2}, false},
      {above, {200, 200 - r - 3}, false}, {above, {200, 200 + r}, false},
      {above, {150, 150}, true},  // the segment
      // Around the right anchor, the left half, whichever anchor came first.
      {level, {300 - rl, 200}, true},     {level, {300 - rl - 1, 200}, true}, {level, {300 + rl, 200}, false},
      {below, {200, 200 + r}, true},     {below, {200, 200 - r}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestFigureShape(Figure(7), c.pts, scene_, c.pt) != 0, c.hit) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(HitTestFigureShape(Figure(7), c.pts, scene_, c.pt, pDC_) != 0, c.hit) << "in the DC " << c.pt.x;
  }
  CToolDrawAttr wide = Figure(7);
  wide.m_range.m_nPenWidth = 7;
  ASSERT_TRUE(DrawFigureShape(pDC_, wide, above, scene_, FALSE));
  EXPECT_EQ(pDC_->GetPixel(200, 200 - r), kLine);
  EXPECT_EQ(pDC_->GetPixel(200, 200 - r - 3), kBack);
  EXPECT_EQ(pDC_->GetPixel(200, 200 - r + 3), kBack);
  // Anchors in one column: nothing drawn, nothing hit.
  POINT column[3] = {{100, 100}, {100, 200}, {}};
  pDC_->FillSolidRect(0, 0, 400, 300, kBack);
  EXPECT_FALSE(DrawFigureShape(pDC_, Figure(7), column, scene_, FALSE));
  EXPECT_EQ(ColInk(100), 0);
  EXPECT_FALSE(HitTestFigureShape(Figure(7), column, scene_, {100, 150}));
}

// The band around a segment: the segment's pixels and one to each side across
// its main direction, one beyond each end; the same built as a path or not.
TEST_F(FigureShapesTest, LineBandsHoldTheSegmentAndOnePixelEachSide) {
  struct Case { POINT a, b; } cases[] = {
      {{20, 50}, {120, 50}},   // horizontal
      {{120, 80}, {20, 60}},   // flat, drawn right to left
      {{60, 20}, {60, 120}},   // vertical
      {{70, 130}, {90, 30}},   // steep, drawn upwards
      {{30, 30}, {80, 80}},    // diagonal
  };
  for (const Case& t : cases) {
    CRgn path, poly;
    ASSERT_TRUE(MakeLineRegion(pDC_, t.a.x, t.a.y, t.b.x, t.b.y, &path));
    ASSERT_TRUE(MakeLineRegion(nullptr, t.a.x, t.a.y, t.b.x, t.b.y, &poly));
    EXPECT_TRUE(path.EqualRgn(&poly)) << t.a.x << "," << t.a.y;
    // A region that exists already is left alone.
    EXPECT_FALSE(MakeLineRegion(nullptr, 0, 0, 5, 5, &path));
    const bool flat = std::abs(t.b.x - t.a.x) >= std::abs(t.b.y - t.a.y);
    for (int i = 0; i <= 10; i++) {
      const int x = t.a.x + (t.b.x - t.a.x) * i / 10, y = t.a.y + (t.b.y - t.a.y) * i / 10;
      const int ox = flat ? 0 : 1, oy = flat ? 1 : 0;
      EXPECT_TRUE(path.PtInRegion(x, y));
      EXPECT_TRUE(path.PtInRegion(x + ox, y + oy));
      // A pixel exactly on a sloped side is left out as on any polygon's right edge.
      if (t.a.x == t.b.x || t.a.y == t.b.y) {
        EXPECT_TRUE(path.PtInRegion(x - ox, y - oy));
      }
      EXPECT_FALSE(path.PtInRegion(x + 3 * ox, y + 3 * oy)) << x << "," << y;
      EXPECT_FALSE(path.PtInRegion(x - 3 * ox, y - 3 * oy)) << x << "," << y;
    }
    // One pixel beyond each end along the main direction, nothing further.
    const int sx = flat ? (t.b.x > t.a.x ? 1 : -1) : 0, sy = flat ? 0 : (t.b.y > t.a.y ? 1 : -1);
    EXPECT_TRUE(path.PtInRegion(t.b.x + sx, t.b.y + sy));
    EXPECT_FALSE(path.PtInRegion(t.b.x + 4 * sx, t.b.y + 4 * sy));
    EXPECT_FALSE(path.PtInRegion(t.a.x - 4 * sx, t.a.y - 4 * sy));
  }
}

// The figures hit by their region: the line segment's band, the Gann box's
// outline beside its lines, a level Fibonacci fan along its level.
TEST_F(FigureShapesTest, RegionHitsOfLinesGannBoxesAndLevelFans) {
  POINT seg[3] = {{100, 100}, {200, 150}, {}};
  EXPECT_TRUE(HitTestFigureShape(Figure(12), seg, scene_, {150, 126}, pDC_));
  EXPECT_FALSE(HitTestFigureShape(Figure(12), seg, scene_, {150, 130}, pDC_));
  EXPECT_FALSE(HitTestFigureShape(Figure(12), seg, scene_, {220, 160}, pDC_));  // past its end

  POINT gann[3] = {{100, 200}, {180, 120}, {}};
  // The box's far edges (top and right), away from every fan line.
  EXPECT_TRUE(HitTestFigureShape(Figure(6), gann, scene_, {150, 120}, pDC_));
  EXPECT_TRUE(HitTestFigureShape(Figure(6), gann, scene_, {179, 150}, pDC_));
  EXPECT_FALSE(HitTestFigureShape(Figure(6), gann, scene_, {170, 140}, pDC_));  // inside, off the lines
  CRgn dc, noDC;
  ASSERT_TRUE(BuildFigureRegion(Figure(6), gann, scene_, pDC_, &dc));
  ASSERT_TRUE(BuildFigureRegion(Figure(6), gann, scene_, nullptr, &noDC));
  EXPECT_TRUE(dc.EqualRgn(&noDC));

  // Anchors on one level: only the dotted segment is drawn, the level to the
  // area's right edge is hit.
  POINT level[3] = {{100, 150}, {200, 150}, {}};
  EXPECT_TRUE(HitTestFigureShape(Figure(8), level, scene_, {380, 151}, pDC_));
  EXPECT_FALSE(HitTestFigureShape(Figure(8), level, scene_, {90, 150}, pDC_));
  // Anchors in one column: nothing drawn, nothing hit.
  POINT column[3] = {{100, 100}, {100, 200}, {}};
  EXPECT_FALSE(DrawFigureShape(pDC_, Figure(8), column, scene_, FALSE));
  EXPECT_EQ(ColInk(100), 0);
  EXPECT_FALSE(HitTestFigureShape(Figure(8), column, scene_, {100, 150}, pDC_));
}

TEST_F(FigureShapesTest, TimeZonesStopAtTheNewestBar) {
  POINT pts[3] = {{20, 100}, {}, {}};
  scene_.nLastBarX = 250;
  std::vector<CFigureSegment> segs;
  BuildFigureSegments(Figure(9), pts, scene_, &segs);
  std::vector<int> xs;
  for (const CFigureSegment& s : segs) xs.push_back(s.a.x);
  EXPECT_EQ(xs, (std::vector<int>{20, 30, 40, 60, 90, 140, 220}));
  scene_.nBarWidth = 0;
  BuildFigureSegments(Figure(9), pts, scene_, &segs);
  EXPECT_TRUE(segs.empty());
}

TEST_F(FigureShapesTest, RegressionChannelIsTheLeastSquaresLineWithItsExtremes) {
  // Closes on y = 200 - x / 2; highs 10 above, lows 20 below, one low 30 below.
  scene_.fnBarPoints = [](int x1, int x2, std::vector<CPoint>* c, std::vector<CPoint>* h, std::vector<CPoint>* l) {
    for (int x = 100; x <= 200; x += 10) {
      if (x < x1 || x > x2) continue;
      c->push_back(CPoint(x, 200 - x / 2));
      h->push_back(CPoint(x, 190 - x / 2));
      l->push_back(CPoint(x, (x == 150 ? 230 : 220) - x / 2));
    }
  };
  POINT pts[3] = {{100, 150}, {200, 100}, {}};
  std::vector<CFigureSegment> segs;
  BuildFigureSegments(Figure(11), pts, scene_, &segs);
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(segs[0].a.x, 10);
  EXPECT_EQ(segs[0].a.y, 195);  // 200 - 10 / 2
  EXPECT_EQ(segs[0].b.y, 5);    // 200 - 390 / 2
  EXPECT_EQ(segs[1].a.y, 185);
  EXPECT_EQ(segs[2].a.y, 225);
}

TEST_F(FigureShapesTest, ArrowsRectanglesEllipsesAndComments) {
  POINT at[3] = {{100, 100}, {}, {}};
  scene_.nBarWidth = 8;
  ASSERT_TRUE(DrawFigureShape(pDC_, Figure(15), at, scene_, FALSE));
  EXPECT_EQ(pDC_->GetPixel(100, 86), Scheme(278));  // below the tip at y - 16
  EXPECT_EQ(pDC_->GetPixel(100, 82), kBack);
  EXPECT_TRUE(HitTestFigureShape(Figure(15), at, scene_, {103, 105}));   // the shaft, 4 wide each side
  EXPECT_FALSE(HitTestFigureShape(Figure(15), at, scene_, {106, 105}));
  EXPECT_TRUE(HitTestFigureShape(Figure(16), at, scene_, {100, 114}));   // the down arrow's head

  CToolDrawAttr rect = Figure(17);
  rect.m_range.m_crFill = int(RGB(0, 90, 0));
  POINT box[3] = {{200, 50}, {260, 90}, {}};
  ASSERT_TRUE(DrawFigureShape(pDC_, rect, box, scene_, FALSE));
  EXPECT_EQ(pDC_->GetPixel(230, 70), RGB(0, 90, 0));
  EXPECT_EQ(pDC_->GetPixel(200, 70), kLine);
  EXPECT_TRUE(HitTestFigureShape(rect, box, scene_, {230, 70}));
  POINT flat[3] = {{200, 50}, {260, 50}, {}};
  EXPECT_FALSE(DrawFigureShape(pDC_, rect, flat, scene_, FALSE));

  POINT oval[3] = {{200, 150}, {300, 250}, {}};
  EXPECT_TRUE(HitTestFigureShape(Figure(18), oval, scene_, {250, 200}));
  EXPECT_FALSE(HitTestFigureShape(Figure(18), oval, scene_, {203, 153}));  // the box's corner

  // A comment wider than its box is cut onto the next rows, all inside the box.
  CToolDrawAttr note = Figure(19);
  note.m_text.m_strText = "WWWWWWWWWWWWWWWWWWWW";
  note.m_text.m_crText = RGB(0, 0, 250);
  POINT nb[3] = {{20, 150}, {120, 280}, {}};
  pDC_->FillSolidRect(0, 0, 400, 300, kBack);
  ASSERT_TRUE(DrawFigureShape(pDC_, note, nb, scene_, FALSE));
  int top = 300, bottom = 0, outside = 0;
  for (int y = 0; y < 300; y++)
    for (int x = 0; x < 400; x++) {
      if (pDC_->GetPixel(x, y) != RGB(0, 0, 250)) continue;
      if (x < 20 || x > 120 || y < 150 || y > 280) outside++;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(bottom - top, 30);  // more than one row of 12-point text
}

}  // namespace
