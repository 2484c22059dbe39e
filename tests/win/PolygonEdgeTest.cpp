// Polygons drawn with a one-pixel pen: fill and outline meet without gaps.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>
#include "DibSurface.h"

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kPen = RGB(200, 0, 0);
constexpr COLORREF kFill = RGB(0, 0, 200);

struct Canvas : DibSurface {
  Canvas(int cx, int cy) : DibSurface(cx, cy) { Clear(); }
  void Clear() {
    RECT all{0, 0, w, h};
    HBRUSH br = CreateSolidBrush(kBack);
    FillRect(dc, &all, br);
    DeleteObject(br);
  }
  char At(int x, int y) const {
    COLORREF c = GetPixel(dc, x, y);
    return c == kBack ? '.' : c == kPen ? 'P' : c == kFill ? 'F' : '?';
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
      std::string s;
      for (int x = 0; x < w; ++x) s += At(x, y);
      rows.push_back(s);
    }
    return rows;
  }
};

void DrawPolygon(Canvas& c, const std::vector<POINT>& pts, int mode, COLORREF pen, COLORREF brush) {
  HPEN p = CreatePen(PS_SOLID, 1, pen);
  HBRUSH b = CreateSolidBrush(brush);
  HGDIOBJ op = SelectObject(c.dc, p);
  HGDIOBJ ob = SelectObject(c.dc, b);
  SetPolyFillMode(c.dc, mode);
  Polygon(c.dc, pts.data(), static_cast<int>(pts.size()));
  SelectObject(c.dc, op);
  SelectObject(c.dc, ob);
  DeleteObject(p);
  DeleteObject(b);
}

// The change mark's arrow (as the quote pages draw it): a head and a narrower shaft,
// symmetric about its centre column (two centre columns when the width is even).
std::vector<POINT> Arrow(int x, int y, int nWidth, int nLength, bool up) {
  int d = (nWidth * 6 + 3) / 7;
  int e = d / 3;
  if (d % 3 == 1) d = 3 * e;
  if (d < 3) {
    d = nWidth;
    e = 1;
  }
  int nHead = (d + 1) / 2;
  int c = x + (nWidth - 1) / 2;
  int hl = c - (d - 1) / 2;
  int apex = up ? y : y + nLength, base = up ? y + nHead : y + nLength - nHead, tail = up ? y + nLength : y;
  int sl = hl + (d - e) / 2, sr = hl + d - (d - e) / 2 - 1;
  std::vector<POINT> pts{{c, apex},  {hl, base}, {sl, base},         {sl, tail},
                         {sr, tail}, {sr, base}, {hl + d - 1, base}, {c + 1, apex}};
  if (d % 2) pts.pop_back();
  return pts;
}

std::string Mirrored(std::string s) { return {s.rbegin(), s.rend()}; }

TEST(PolygonEdgeTest, ArrowIsMirrorSymmetricAndSolid) {
  for (int width = 3; width <= 14; ++width)
    for (int length : {8, 11, 16})
      for (bool up : {true, false}) {
        std::vector<POINT> pts = Arrow(3, 2, width, length, up);
        int l = pts[0].x, r = pts[0].x;
        for (POINT p : pts) l = std::min<int>(l, p.x), r = std::max<int>(r, p.x);
        // A canvas whose own mirror axis is the arrow's.
        Canvas cv(l + r + 1, length + 4);
        SCOPED_TRACE(testing::Message() << "width " << width << " length " << length << (up ? " up" : " down"));
        DrawPolygon(cv, pts, WINDING, kPen, kFill);
        for (const std::string& row : cv.Rows()) {
          EXPECT_EQ(row, Mirrored(row));
          // Fill and outline meet: each row is one run, with no fill outside the outline.
          size_t first = row.find_first_not_of('.'), last = row.find_last_not_of('.');
          if (first == std::string::npos) continue;
          EXPECT_EQ(row.substr(first, last + 1 - first).find('.'), std::string::npos) << row;
          EXPECT_EQ(row[first], 'P') << row;
          EXPECT_EQ(row[last], 'P') << row;
        }
      }
}

TEST(PolygonEdgeTest, FillTakesPixelCentresInsideWithTheTopLeftRule) {
  // Without a pen: a pixel is filled when its centre (the integer point) is inside, or on a
  // left or top edge.
  Canvas cv(10, 10);
  HGDIOBJ oldPen = SelectObject(cv.dc, GetStockObject(NULL_PEN));
  HBRUSH b = CreateSolidBrush(kFill);
  HGDIOBJ oldBrush = SelectObject(cv.dc, b);
  const POINT tri[] = {{1, 1}, {7, 1}, {1, 7}};
  ASSERT_TRUE(Polygon(cv.dc, tri, 3));
  SelectObject(cv.dc, oldBrush);
  SelectObject(cv.dc, oldPen);
  DeleteObject(b);
  const std::vector<std::string> expect = {"..........", ".FFFFFF...", ".FFFFF....", ".FFFF.....", ".FFF......",
                                           ".FF.......", ".F........", "..........", "..........", ".........."};
  EXPECT_EQ(cv.Rows(), expect);
  // The region of the same polygon holds the same pixels.
  HRGN rgn = CreatePolygonRgn(tri, 3, WINDING);
  ASSERT_NE(rgn, nullptr);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(PtInRegion(rgn, x, y) != 0, cv.At(x, y) == 'F') << x << "," << y;
  DeleteObject(rgn);
}

TEST(PolygonEdgeTest, LineLightsTheSamePixelsEitherWay) {
  // Slopes whose exact path runs half-way between pixels; only the end pixel differs.
  const POINT ends[][2] = {{{1, 1}, {9, 5}}, {{1, 5}, {9, 1}}, {{2, 1}, {4, 9}}, {{4, 1}, {2, 9}}, {{1, 1}, {7, 7}}};
  for (const auto& e : ends) {
    SCOPED_TRACE(testing::Message() << e[0].x << "," << e[0].y << " - " << e[1].x << "," << e[1].y);
    std::vector<std::string> drawn[2];
    for (int way = 0; way < 2; ++way) {
      Canvas cv(11, 11);
      HPEN p = CreatePen(PS_SOLID, 1, kPen);
      HGDIOBJ op = SelectObject(cv.dc, p);
      POINT from = e[way], to = e[1 - way];
      MoveToEx(cv.dc, from.x, from.y, nullptr);
      LineTo(cv.dc, to.x, to.y);
      SetPixel(cv.dc, to.x, to.y, kPen);  // the pixel LineTo leaves out
      SelectObject(cv.dc, op);
      DeleteObject(p);
      drawn[way] = cv.Rows();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
  }
}

}  // namespace
