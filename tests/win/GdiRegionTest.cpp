// Regions: construction with GDI's pixel rules, combination answers, queries,
// and the DC clip built from them.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "DibSurface.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Box(HRGN r) {
  RECT b{};
  GetRgnBox(r, &b);
  return b;
}

}  // namespace

TEST(GdiRegion, CombineAnswersTable) {
  struct Case {
    RECT a, b;
    int mode;
    int type;
    RECT box;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, RGN_AND, NULLREGION, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {5, 5, 15, 15}, RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {0, 10, 10, 20}, RGN_OR, SIMPLEREGION, {0, 0, 10, 20}},
      {{0, 0, 10, 10}, {0, 0, 10, 10}, RGN_XOR, NULLREGION, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {5, 0, 15, 10}, RGN_XOR, COMPLEXREGION, {0, 0, 15, 10}},
      {{0, 0, 10, 10}, {5, 0, 15, 10}, RGN_DIFF, SIMPLEREGION, {0, 0, 5, 10}},
      {{0, 0, 10, 10}, {2, 2, 8, 8}, RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
      {{3, 4, 5, 6}, {0, 0, 0, 0}, RGN_COPY, SIMPLEREGION, {3, 4, 5, 6}},
  };
  for (const Case& k : cases) {
    HRGN a = CreateRectRgnIndirect(&k.a);
    HRGN b = CreateRectRgnIndirect(&k.b);
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, k.mode), k.type) << k.mode;
    EXPECT_TRUE(SameRect(Box(d), k.box)) << k.mode;
    // The destination may be one of the sources.
    EXPECT_EQ(CombineRgn(a, a, b, k.mode), k.type);
    EXPECT_TRUE(EqualRgn(a, d));
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(d);
  }
  HRGN r = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(CombineRgn(r, r, r, 99), ERROR);
  EXPECT_EQ(CombineRgn(r, nullptr, r, RGN_OR), ERROR);
  DeleteObject(r);
}

TEST(GdiRegion, QueriesAndOffsets) {
  HRGN r = CreateRectRgn(10, 10, 0, 0);  // corners in any order
  EXPECT_TRUE(SameRect(Box(r), {0, 0, 10, 10}));
  EXPECT_TRUE(PtInRegion(r, 0, 0));
  EXPECT_FALSE(PtInRegion(r, 10, 5));  // right edge excluded
  RECT inside{8, 8, 12, 12}, outside{10, 0, 20, 10};
  EXPECT_TRUE(RectInRegion(r, &inside));
  EXPECT_FALSE(RectInRegion(r, &outside));
  EXPECT_EQ(OffsetRgn(r, 5, -5), SIMPLEREGION);
  EXPECT_TRUE(SameRect(Box(r), {5, -5, 15, 5}));
  EXPECT_TRUE(SetRectRgn(r, 0, 0, 0, 0));
  RECT b;
  EXPECT_EQ(GetRgnBox(r, &b), NULLREGION);
  DeleteObject(r);

  // Region data round trip.
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN c = CreateRectRgn(6, 0, 8, 4);
  CombineRgn(a, a, c, RGN_OR);
  DWORD size = GetRegionData(a, 0, nullptr);
  std::vector<char> buf(size);
  ASSERT_EQ(GetRegionData(a, size, reinterpret_cast<RGNDATA*>(buf.data())), size);
  EXPECT_EQ(reinterpret_cast<RGNDATA*>(buf.data())->rdh.nCount, 2u);
  HRGN back = ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(buf.data()));
  EXPECT_TRUE(EqualRgn(a, back));
  DeleteObject(back);
  DeleteObject(c);
  DeleteObject(a);
}

TEST(GdiRegion, EllipsePolygonAndRoundRectPixels) {
  HRGN e = CreateEllipticRgn(0, 0, 10, 6);
  EXPECT_TRUE(SameRect(Box(e), {0, 0, 10, 6}));
  EXPECT_FALSE(PtInRegion(e, 0, 0));
  EXPECT_TRUE(PtInRegion(e, 0, 3));
  EXPECT_TRUE(PtInRegion(e, 9, 2));
  EXPECT_TRUE(PtInRegion(e, 5, 0));
  EXPECT_EQ(GetRgnBox(e, nullptr), ERROR);
  DeleteObject(e);

  // Pixels whose centres (the integer points) are inside or on a left or top edge:
  // a square keeps its size, a triangle loses the pixels on its right diagonal.
  const POINT sq[4] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
  HRGN s = CreatePolygonRgn(sq, 4, ALTERNATE);
  EXPECT_TRUE(SameRect(Box(s), {1, 1, 5, 5}));
  DeleteObject(s);
  const POINT tri[3] = {{0, 0}, {4, 0}, {0, 4}};
  HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
  EXPECT_TRUE(SameRect(Box(t), {0, 0, 4, 4}));
  EXPECT_TRUE(PtInRegion(t, 3, 0));
  EXPECT_TRUE(PtInRegion(t, 1, 1));
  EXPECT_FALSE(PtInRegion(t, 3, 1));
  EXPECT_FALSE(PtInRegion(t, 2, 2));
  DeleteObject(t);

  // Two overlapping squares drawn in the same direction: WINDING fills the overlap.
  const POINT two[8] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {3, 3}, {9, 3}, {9, 9}, {3, 9}};
  const INT counts[2] = {4, 4};
  HRGN alt = CreatePolyPolygonRgn(two, counts, 2, ALTERNATE);
  HRGN wind = CreatePolyPolygonRgn(two, counts, 2, WINDING);
  EXPECT_FALSE(PtInRegion(alt, 4, 4));
  EXPECT_TRUE(PtInRegion(wind, 4, 4));
  DeleteObject(alt);
  DeleteObject(wind);
  EXPECT_EQ(CreatePolygonRgn(tri, 1, ALTERNATE), nullptr);

  HRGN rr = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
  EXPECT_FALSE(PtInRegion(rr, 0, 0));
  EXPECT_TRUE(PtInRegion(rr, 0, 10));
  EXPECT_TRUE(PtInRegion(rr, 10, 0));
  DeleteObject(rr);
}

TEST(GdiRegion, ClipBoxAnswersAndRegionPainting) {
  DibSurface dib(10, 10);
  HDC dc = dib.dc;
  uint32_t* bits = dib.bits;
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, {0, 0, 10, 10}));
  EXPECT_EQ(ExcludeClipRect(dc, 2, 2, 4, 4), COMPLEXREGION);
  EXPECT_EQ(IntersectClipRect(dc, 20, 20, 30, 30), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  EXPECT_FALSE(RectVisible(dc, &box));
  EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);

  HRGN r = CreateRectRgn(1, 1, 5, 5);
  FrameRgn(dc, r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 1, 1);
  int white = 0;
  for (int i = 0; i < 100; ++i) white += (bits[i] & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_EQ(white, 12);  // the 4x4 square's border
  EXPECT_EQ(bits[2 * 10 + 2] & 0xFFFFFF, 0u);
  InvertRgn(dc, r);
  EXPECT_EQ(bits[2 * 10 + 2] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(bits[1 * 10 + 1] & 0xFFFFFF, 0u);
  DeleteObject(r);
}

// A path records what the line calls would draw; its region is the polygon
// region of the same points, and the DC's pixels stay as they were.
TEST(GdiRegion, PathsOfStraightSegmentsBecomeRegions) {
  DibSurface dib(20, 20);
  HDC dc = dib.dc;
  uint32_t* bits = dib.bits;
  SelectObject(dc, GetStockObject(WHITE_PEN));

  // No path yet, or one still open: no region.
  EXPECT_EQ(PathToRegion(dc), nullptr);
  EXPECT_FALSE(EndPath(dc));
  ASSERT_TRUE(BeginPath(dc));
  EXPECT_EQ(PathToRegion(dc), nullptr);

  // A band drawn as lines, a second move first (it only moves the start),
  // then a polygon as a figure of its own.
  const POINT band[4] = {{2, 2}, {12, 2}, {12, 5}, {2, 5}};
  MoveToEx(dc, 0, 0, nullptr);
  MoveToEx(dc, band[0].x, band[0].y, nullptr);
  for (int i = 1; i < 4; i++) LineTo(dc, band[i].x, band[i].y);
  EXPECT_TRUE(CloseFigure(dc));
  const POINT tri[3] = {{4, 10}, {14, 10}, {4, 18}};
  Polygon(dc, tri, 3);
  ASSERT_TRUE(EndPath(dc));
  for (int i = 0; i < 400; ++i) ASSERT_EQ(bits[i] & 0xFFFFFF, 0u) << "drawn at " << i;

  HRGN got = PathToRegion(dc);
  ASSERT_NE(got, nullptr);
  const POINT both[7] = {band[0], band[1], band[2], band[3], tri[0], tri[1], tri[2]};
  const INT counts[2] = {4, 3};
  HRGN want = CreatePolyPolygonRgn(both, counts, 2, ALTERNATE);
  EXPECT_TRUE(EqualRgn(got, want));
  EXPECT_TRUE(PtInRegion(got, 2, 2));
  EXPECT_FALSE(PtInRegion(got, 0, 0));  // the first move drew nothing
  // The path is used up; lines draw again once it is gone.
  EXPECT_EQ(PathToRegion(dc), nullptr);
  MoveToEx(dc, 0, 19, nullptr);
  LineTo(dc, 19, 19);
  EXPECT_EQ(bits[19 * 20 + 5] & 0xFFFFFF, 0xFFFFFFu);
  DeleteObject(got);
  DeleteObject(want);

  // An aborted path leaves nothing; a path with a move only is an empty region.
  BeginPath(dc);
  LineTo(dc, 5, 5);
  EXPECT_TRUE(AbortPath(dc));
  EXPECT_EQ(PathToRegion(dc), nullptr);
  BeginPath(dc);
  MoveToEx(dc, 3, 3, nullptr);
  EndPath(dc);
  HRGN none = PathToRegion(dc);
  RECT box;
  EXPECT_EQ(GetRgnBox(none, &box), NULLREGION);
  DeleteObject(none);
}

// Arcs in a path: a chord is the part of the ellipse cut off by the line from
// start to end (counter-clockwise), a pie the sector; nothing is drawn.
TEST(GdiRegion, ArcsInAPathBecomeChordAndPieRegions) {
  DibSurface dib(40, 40);
  HDC dc = dib.dc;
  SelectObject(dc, GetStockObject(WHITE_PEN));
  // Upper half of the circle of radius 10 about (20, 20): from the right to the left end.
  ASSERT_TRUE(BeginPath(dc));
  Chord(dc, 10, 10, 30, 30, 30, 20, 10, 20);
  ASSERT_TRUE(EndPath(dc));
  for (int i = 0; i < 1600; ++i) ASSERT_EQ(dib.bits[i] & 0xFFFFFF, 0u) << "drawn at " << i;
  HRGN upper = PathToRegion(dc);
  ASSERT_NE(upper, nullptr);
  struct Case {
    int x, y;
    bool in;
  } cases[] = {{20, 12, true}, {13, 18, true}, {27, 18, true}, {20, 23, false}, {20, 8, false}, {3, 18, false}};
  for (const Case& c : cases) EXPECT_EQ(PtInRegion(upper, c.x, c.y) != 0, c.in) << c.x << "," << c.y;
  RECT box;
  GetRgnBox(upper, &box);
  EXPECT_NEAR(box.top, 10, 1);
  EXPECT_NEAR(box.bottom, 20, 1);
  DeleteObject(upper);

  // The quarter pie from the top round to the left: its corner is the centre.
  BeginPath(dc);
  Pie(dc, 10, 10, 30, 30, 20, 10, 10, 20);
  EndPath(dc);
  HRGN pie = PathToRegion(dc);
  EXPECT_TRUE(PtInRegion(pie, 15, 15));
  EXPECT_FALSE(PtInRegion(pie, 25, 15));
  EXPECT_FALSE(PtInRegion(pie, 15, 25));
  DeleteObject(pie);

  // Equal start and end: the whole ellipse.
  BeginPath(dc);
  Chord(dc, 10, 10, 30, 30, 30, 20, 30, 20);
  EndPath(dc);
  HRGN whole = PathToRegion(dc);
  EXPECT_TRUE(PtInRegion(whole, 20, 12));
  EXPECT_TRUE(PtInRegion(whole, 20, 27));
  DeleteObject(whole);
}
