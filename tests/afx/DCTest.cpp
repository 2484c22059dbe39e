/*
 * Checks the geometry classes by plain arithmetic and the GDI wrappers by drawing into memory and
 * reading pixels back. The DCTest fixture selects a white 40 by 30 bitmap into a memory DC, and
 * its tests draw on that or query the DC's state. The remaining tests stand alone: one paints a
 * real window on the headless display, one frees a pen wrapper on another thread, and one loads a
 * bitmap that does not exist. Objects selected into a DC are swapped out again before they are
 * destroyed, an order that new tests need to keep.
 */
#include <gtest/gtest.h>

#include <thread>

#include "../support/TempDir.h"
#include "afxwin.h"

namespace {

TEST(CRect, MembersAndOperators) {
  CRect r(10, 20, 110, 70);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 50);
  EXPECT_EQ(r.Size(), CSize(100, 50));
  EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
  r.TopLeft() = CPoint(0, 0);  // a reference into the rectangle
  EXPECT_EQ(r, CRect(0, 0, 110, 70));

  // Right and bottom edges are outside, as on Windows.
  EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
  EXPECT_FALSE(r.PtInRect(CPoint(110, 10)));
  EXPECT_FALSE(r.PtInRect(CPoint(10, 70)));

  // Zero width is enough to be empty, but a null rectangle needs all four coordinates to be zero.
  CRect empty(5, 5, 5, 9);
  EXPECT_TRUE(empty.IsRectEmpty());
  EXPECT_FALSE(empty.IsRectNull());
  EXPECT_TRUE(CRect().IsRectNull());

  CRect a(0, 0, 10, 10), b(5, 5, 20, 20);
  EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
  EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
  EXPECT_EQ(a & CRect(10, 0, 20, 10), CRect());  // touching is not overlapping
  EXPECT_EQ(a | empty, a);                        // an empty rectangle adds nothing
  EXPECT_EQ(a + CPoint(1, 2), CRect(1, 2, 11, 12));
  EXPECT_EQ(a - CSize(1, 1), CRect(-1, -1, 9, 9));
  CRect c = a;
  // Two arguments move both opposite sides by the same amount, while four give left, top, right
  // and bottom separately. From (-2,-3,12,13), deflating by 1, 2, 3, 4 gives (-1,-1,9,9). MoveToXY
  // then keeps the 10 by 10 size.
  c.InflateRect(2, 3);
  EXPECT_EQ(c, CRect(-2, -3, 12, 13));
  c.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(c, CRect(-1, -1, 9, 9));
  c.MoveToXY(100, 200);
  EXPECT_EQ(c, CRect(100, 200, 110, 210));
  CRect flipped(10, 10, 0, 0);
  flipped.NormalizeRect();
  EXPECT_EQ(flipped, a);
  EXPECT_NE(flipped, b);

  // The result must still be one rectangle, so the cut only takes effect where it spans the
  // source's full width or full height. The cut starting at x = 6 covers the full height from 0 to
  // 10, so the right side moves in to 6.
  struct {
    CRect src, cut, expected;
  } subtract[] = {
      {{0, 0, 10, 10}, {0, 0, 10, 4}, {0, 4, 10, 10}},    // a whole top band
      {{0, 0, 10, 10}, {6, -5, 20, 20}, {0, 0, 6, 10}},   // the right side
      {{0, 0, 10, 10}, {2, 2, 4, 4}, {0, 0, 10, 10}},     // a hole: unchanged
      {{0, 0, 10, 10}, {-1, -1, 11, 11}, {0, 0, 0, 0}},   // all of it
  };
  for (auto& s : subtract) {
    CRect out;
    out.SubtractRect(&s.src, &s.cut);
    EXPECT_EQ(out, s.expected) << s.cut.left << "," << s.cut.top;
  }
}

TEST(CPoint, FromMessageParameterIsSigned) {
  // The coordinates are packed as 16-bit words, so -4 is stored as 0xFFFC and has to be
  // sign-extended, or it would become 65532. Mouse messages carry negative values like these when
  // the pointer is left of or above the client area.
  CPoint pt((LPARAM)MAKELPARAM(-4, -300));
  EXPECT_EQ(pt, CPoint(-4, -300));
  EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
}

class DCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    ASSERT_TRUE(bitmap.CreateBitmap(40, 30, 1, 32, NULL));
    // A new memory DC holds a 1 by 1 monochrome bitmap, so nothing useful can be drawn before this
    // selection. The previous bitmap is kept for TearDown to put back.
    pOldBitmap = dc.SelectObject(&bitmap);
    ASSERT_NE(pOldBitmap, nullptr);
    dc.FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so the bitmap goes before the DC and must be
    // deselected first. pOldBitmap may be a temporary wrapper, so the temporary map is emptied
    // only after its last use.
    dc.SelectObject(pOldBitmap);
    CGdiObject::DeleteTempMap();
  }
  CDC dc;
  CBitmap bitmap;
  CBitmap* pOldBitmap = nullptr;
};

TEST_F(DCTest, SelectObjectReturnsThePreviousWrapper) {
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* pStock = dc.SelectObject(&red);
  ASSERT_NE(pStock, nullptr);
  EXPECT_TRUE(pStock->IsKindOf(RUNTIME_CLASS(CPen)));  // a temporary of the right class
  EXPECT_EQ(pStock->m_hObject, GetStockObject(BLACK_PEN));
  EXPECT_EQ(dc.SelectObject(&blue), &red);  // the permanent wrapper
  EXPECT_EQ(dc.GetCurrentPen(), &blue);
  // Puts the stock pen back so that neither local pen is still selected in the DC when it is
  // destroyed.
  EXPECT_EQ(dc.SelectObject(pStock), &blue);

  CGdiObject* pOld = dc.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(pOld, nullptr);
  EXPECT_TRUE(pOld->IsKindOf(RUNTIME_CLASS(CBrush)));
  EXPECT_TRUE(dc.GetCurrentBitmap() == &bitmap);
}

TEST_F(DCTest, DrawingWrappersPaintTheBitmap) {
  dc.FillSolidRect(CRect(2, 2, 6, 6), RGB(0, 128, 0));
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 128, 0));
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 128, 0));
  EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 255, 255));

  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CBrush brush(RGB(0, 0, 255));
  CPen* pOldPen = dc.SelectObject(&pen);
  CBrush* pOldBrush = dc.SelectObject(&brush);
  // Right and bottom are exclusive, so the outline runs from 10 to 19 and pixel (20, 20) stays
  // white.
  dc.Rectangle(10, 10, 20, 20);
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 0, 0));  // outline
  EXPECT_EQ(dc.GetPixel(19, 19), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(15, 15), RGB(0, 0, 255));  // fill
  EXPECT_EQ(dc.GetPixel(20, 20), RGB(255, 255, 255));
  dc.MoveTo(0, 25);
  dc.LineTo(10, 25);
  EXPECT_EQ(dc.GetPixel(9, 25), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(10, 25), RGB(255, 255, 255));  // the end point is not drawn
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 25));
  dc.SelectObject(pOldPen);
  dc.SelectObject(pOldBrush);

  // The second colour covers the right column and the bottom row including the corners they share
  // with the first, so (39, 0) has the second colour. The left edge is therefore probed at y = 8,
  // not at 9.
  dc.Draw3dRect(CRect(30, 0, 40, 10), RGB(1, 2, 3), RGB(4, 5, 6));
  EXPECT_EQ(dc.GetPixel(30, 0), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetPixel(30, 8), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetPixel(39, 9), RGB(4, 5, 6));
  EXPECT_EQ(dc.GetPixel(39, 0), RGB(4, 5, 6));
  EXPECT_EQ(dc.GetPixel(35, 5), RGB(255, 255, 255));

  CDC copy;
  ASSERT_TRUE(copy.CreateCompatibleDC(&dc));
  CBitmap other;
  ASSERT_TRUE(other.CreateBitmap(40, 30, 1, 32, NULL));
  CBitmap* pOld = copy.SelectObject(&other);
  EXPECT_TRUE(copy.BitBlt(0, 0, 40, 30, &dc, 0, 0, SRCCOPY));
  EXPECT_EQ(copy.GetPixel(15, 15), RGB(0, 0, 255));
  // The bitmap is destroyed before the DC because it was declared later, so it has to be
  // deselected here.
  copy.SelectObject(pOld);
}

TEST_F(DCTest, TextExtentAndMappingWrappers) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
  LOGFONTA lf{};
  ASSERT_GT(font.GetLogFont(&lf), 0);
  EXPECT_LT(lf.lfHeight, 0);  // a character height, from tenths of a point
  CFont* pOld = dc.SelectObject(&font);
  CSize one = dc.GetTextExtent(CString("W"));
  CSize three = dc.GetTextExtent(CString("WWW"));
  EXPECT_GT(one.cx, 0);
  // A loose bound, since rounding and spacing may keep three letters from being exactly three
  // times as wide as one.
  EXPECT_GT(three.cx, one.cx * 2);
  EXPECT_EQ(one.cy, three.cy);
  dc.SelectObject(pOld);

  dc.SetViewportOrg(10, 5);
  CPoint pt(0, 0);
  dc.LPtoDP(&pt);
  EXPECT_EQ(pt, CPoint(10, 5));
  // Setting the origin returns the previous one. Going back to (0, 0) also matters for the next
  // step, because clip rectangles are given in logical coordinates.
  EXPECT_EQ(dc.SetViewportOrg(0, 0), CPoint(10, 5));
  dc.IntersectClipRect(0, 0, 8, 8);
  CRect clip;
  dc.GetClipBox(&clip);
  EXPECT_EQ(clip, CRect(0, 0, 8, 8));
  EXPECT_FALSE(dc.IsPrinting());
}

class CPaintingWnd : public CWnd {
 public:
  int nPaints = 0;

 protected:
  afx_msg void OnPaint() {
    // Constructing the paint DC validates the update region; without it the window would keep
    // receiving WM_PAINT.
    CPaintDC dc(this);
    ++nPaints;
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(10, 20, 30));
  }
  // TRUE reports the background as already erased, so OnPaint alone determines the pixels.
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(CPaintDC, PaintsTheWindowThatClientDCThenReads) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CPaintingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, NULL, "paint", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, NULL, NULL));
  wnd.Invalidate();
  // Delivers WM_PAINT directly, without a message loop. The count is checked as at least one
  // because showing the window may already have painted it.
  wnd.UpdateWindow();
  EXPECT_GE(wnd.nPaints, 1);
  {
    // The inner block releases the client DC before the window is destroyed. The popup has no
    // border, so its client area is the full 30 by 20 and (29, 19) is its last pixel.
    CClientDC dc(&wnd);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(29, 19), RGB(10, 20, 30));
  }
  wnd.DestroyWindow();
}

TEST(CGdiObject, PermanentWrappersAreFoundAndFreedFromAnyThread) {
  CPen* pPen = new CPen(PS_SOLID, 1, RGB(1, 1, 1));
  HGDIOBJ hPen = pPen->m_hObject;
  CGdiObject* pSeen = nullptr;
  // The lookup runs on a thread that did not create the wrapper and must still find the same
  // object, not a temporary one. The join makes pSeen ready to read; after it, pPen is only
  // compared as an address, never dereferenced.
  std::thread([&] {
    pSeen = CGdiObject::FromHandle(hPen);
    delete pPen;  // a global or shared object freed elsewhere
  }).join();
  EXPECT_EQ(pSeen, pPen);
  // No stale entry remains for the freed wrapper.
  CGdiObject* pAfter = CGdiObject::FromHandle(hPen);
  EXPECT_NE(pAfter, pSeen);
  CGdiObject::DeleteTempMap();
}

TEST(CBitmap, LoadBitmapOfAMissingResourceFails) {
  CBitmap bmp;
  // From the resource module, which has no bitmap 100.
  EXPECT_FALSE(bmp.LoadBitmap(100));
  // Read straight after the load, before another call can replace it. Both codes are accepted
  // because the module may lack just this bitmap or have no bitmap resources at all.
  DWORD err = GetLastError();
  EXPECT_TRUE(err == ERROR_RESOURCE_NAME_NOT_FOUND || err == ERROR_RESOURCE_TYPE_NOT_FOUND) << err;
  EXPECT_EQ(bmp.m_hObject, (HGDIOBJ)NULL);
}

}  // namespace
