// The pane area: the tiling rule, splitting, merging, bar moves and scaling
// of the zephUI area, and the layout file, conversion and preview of CPaneArea.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "PageModelFixture.h"
#include "PaneArea.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"

namespace {

using pagetest::ReadRoot;
using pagetest::SetPtr;

CPaneArea Area(int cx, int cy, std::vector<CRect> rects) {
  CPaneArea a;
  a.SetSize(CSize(cx, cy));
  a.SetPaneCount(int(rects.size()));
  for (size_t i = 0; i < rects.size(); i++) a.SetPaneRect(int(i), rects[i]);
  return a;
}

// 1000 x 600: a left column over the whole height, two panes stacked on the right.
CPaneArea ThreePanes() {
  return Area(1000, 600, {CRect(1, 1, 499, 599), CRect(501, 1, 999, 299), CRect(501, 301, 999, 599)});
}

}  // namespace

TEST(Area, ValidWhenPanesAndBarsTileThePage) {
  struct Case {
    const char* name;
    CPaneArea area;
    bool valid;
  } cases[] = {
      {"one pane inside the border", Area(1000, 1000, {CRect(1, 1, 999, 999)}), true},
      {"three panes", ThreePanes(), true},
      {"a gap wider than the bar", Area(1000, 600, {CRect(1, 1, 498, 599), CRect(501, 1, 999, 599)}), false},
      {"overlapping", Area(1000, 600, {CRect(1, 1, 502, 599), CRect(501, 1, 999, 599)}), false},
      {"past the border", Area(1000, 600, {CRect(1, 1, 1000, 599)}), false},
      {"not reaching the edge", Area(1000, 600, {CRect(1, 1, 990, 599)}), false},
      {"no pane", Area(1000, 600, {}), false},
      {"no size", Area(0, 600, {CRect(1, 1, 999, 599)}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.area.IsValid() != FALSE, c.valid) << c.name;
  CPaneArea narrow = Area(1000, 600, {CRect(1, 1, 4, 599), CRect(6, 1, 999, 599)});
  EXPECT_TRUE(narrow.IsValid());
  narrow.SetMinSize(5);
  EXPECT_FALSE(narrow.IsValid());
}

TEST(Area, SplitAndMergeKeepTheTiling) {
  struct Case {
    int type;
    int count;
    CRect first, added;
  } cases[] = {
      {0, 2, CRect(1, 1, 249, 599), CRect(251, 1, 499, 599)},
      {1, 2, CRect(1, 1, 499, 299), CRect(1, 301, 499, 599)},
      {2, 3, CRect(1, 1, 166, 599), CRect(168, 1, 333, 599)},
      {3, 3, CRect(1, 1, 499, 199), CRect(1, 201, 499, 399)},
  };
  for (const Case& c : cases) {
    CPaneArea a = ThreePanes();
    ASSERT_TRUE(a.CanSplit(0, c.type)) << c.type;
    EXPECT_EQ(a.Split(0, c.type), 3) << c.type;
    EXPECT_EQ(a.GetPaneCount(), 3 + c.count - 1) << c.type;
    EXPECT_EQ(a.GetPaneRect(0), c.first) << c.type;
    EXPECT_EQ(a.GetPaneRect(3), c.added) << c.type;
    EXPECT_TRUE(a.IsValid()) << c.type;
  }
  CPaneArea tiny = Area(10, 10, {CRect(1, 1, 9, 9)});
  EXPECT_TRUE(tiny.CanSplit(0, 2));  // three parts of one pixel
  tiny.SetMinSize(2);
  EXPECT_FALSE(tiny.CanSplit(0, 2));
  EXPECT_FALSE(tiny.CanSplit(1, 0));
  EXPECT_FALSE(tiny.CanSplit(0, 4));

  // The left column is taken over by the two panes on its right, and the
  // bottom right pane by the one above it; nothing merges across a partial side.
  CPaneArea a = ThreePanes();
  EXPECT_FALSE(a.CanMergedBy(0, 0));
  EXPECT_FALSE(a.CanMergedBy(1, 0));  // the left column reaches past its side
  EXPECT_TRUE(a.CanMergedBy(0, 2));
  EXPECT_TRUE(a.CanMergedBy(2, 1));
  int grown[32];
  EXPECT_EQ(a.MergedBy(0, 2, grown), 2);
  EXPECT_EQ(a.GetPaneCount(), 2);
  EXPECT_EQ(grown[0], 0);
  EXPECT_EQ(a.GetPaneRect(0), CRect(1, 1, 999, 299));
  EXPECT_EQ(a.GetPaneRect(1), CRect(1, 301, 999, 599));
  EXPECT_TRUE(a.IsValid());
  EXPECT_EQ(a.MergedBy(1, 1, nullptr), 1);
  EXPECT_EQ(a.GetPaneRect(0), CRect(1, 1, 999, 599));
  EXPECT_EQ(a.MergedBy(0, 1, nullptr), -1);
}

TEST(Area, MovingABar) {
  int before[32], after[32], nb = 0, na = 0;
  // The run through the point: only the two right panes' bar.
  CPaneArea a = ThreePanes();
  EXPECT_TRUE(a.AdjustTrackingPanes(CPoint(700, 299), CPoint(700, 100), 0, 1, before, nb, after, na));
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(na, 1);
  EXPECT_EQ(a.GetPaneRect(1).bottom, 100);
  EXPECT_EQ(a.GetPaneRect(2).top, 102);
  EXPECT_TRUE(a.IsValid());
  // The vertical line across the page, clamped to the minimum size.
  a.SetMinSize(10);
  EXPECT_TRUE(a.AdjustTrackingPanes(CPoint(499, 1), CPoint(2000, 1), 1, 0, before, nb, after, na));
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(na, 2);
  EXPECT_EQ(a.GetPaneRect(0).right, 987);
  EXPECT_EQ(a.GetPaneRect(1).left, 989);
  EXPECT_TRUE(a.IsValid());
  int lo = 0, hi = 0;
  EXPECT_TRUE(a.GetTrackRange(CPoint(987, 50), 1, 0, lo, hi));
  EXPECT_EQ(lo, 11);
  EXPECT_EQ(hi, 987);
  // No bar there.
  EXPECT_FALSE(a.AdjustTrackingPanes(CPoint(300, 1), CPoint(10, 1), 1, 0, before, nb, after, na));
  EXPECT_EQ(nb + na, 0);

  int o = -1, pos = -1;
  CPaneArea b = ThreePanes();
  EXPECT_TRUE(b.HitTestBar(CPoint(500, 50), o, pos));
  EXPECT_EQ(o, 0);
  EXPECT_EQ(pos, 499);
  EXPECT_TRUE(b.HitTestBar(CPoint(700, 300), o, pos));
  EXPECT_EQ(o, 1);
  EXPECT_EQ(pos, 299);
  EXPECT_FALSE(b.HitTestBar(CPoint(100, 100), o, pos));
  EXPECT_FALSE(b.HitTestBar(CPoint(999, 100), o, pos));  // the border
  EXPECT_EQ(b.HitTestPane(CPoint(700, 400)), 2);
}

TEST(Area, ScalingKeepsBarsAndBorder) {
  CPaneArea a = ThreePanes();
  a.ScaleTo(CSize(1600, 900));
  EXPECT_TRUE(a.IsValid());
  EXPECT_EQ(a.GetPaneRect(0).left, 1);
  EXPECT_EQ(a.GetPaneRect(1).left - a.GetPaneRect(0).right, 2);
  EXPECT_EQ(a.GetPaneRect(2).bottom, 899);
  a.ScaleTo(CSize(100, 60));
  EXPECT_TRUE(a.IsValid());
}

TEST(PaneArea, LayoutFiles) {
  struct Case {
    const char* xml;
    bool loads;
  } cases[] = {
      {"<Layout Version=\"100\"><Param Size=\"1000,600\" PaneNo=\"1\"/><Pane Index=\"0\" Rect=\"1,1,999,599\"/></Layout>",
       true},
      {"<Layout Version=\"101\"><Param Size=\"1000,600\" PaneNo=\"1\"/><Pane Index=\"0\" Rect=\"1,1,999,599\"/></Layout>",
       false},
      {"<Layout Version=\"100\"><Param Size=\"1000,600\" PaneNo=\"0\"/></Layout>", false},
      {"<Layout Version=\"100\"><Param Size=\"1000,600\" PaneNo=\"33\"/></Layout>", false},
      {"<Layout Version=\"100\"><Param Size=\"1000,600\" PaneNo=\"1\"/><Pane Index=\"0\" Rect=\"5,5,5,9\"/></Layout>",
       false},
      {"<Layout Version=\"100\"><Param Size=\"0,600\" PaneNo=\"1\"/><Pane Index=\"0\" Rect=\"1,1,999,599\"/></Layout>",
       false},
      {"<Layout Version=\"100\"><Param Size=\"1000,600\" PaneNo=\"2\"/><Pane Index=\"0\" Rect=\"1,1,999,599\"/></Layout>",
       false},
      {"<Layout Version=\"100\"><Param PaneNo=\"1\"/></Layout>", false},
  };
  for (const Case& c : cases) {
    ReadRoot r(c.xml);
    ASSERT_TRUE(r.ok);
    CPaneArea area;
    EXPECT_EQ(area.Load(r.set.get()) != FALSE, c.loads) << c.xml;
  }
  // What is saved reads back.
  CPaneArea three = ThreePanes();
  CXmlDoc doc;
  doc.LoadStringA("<Layout/>");
  SetPtr root(CXmlAttrSet::Create(doc, TRUE));
  ASSERT_TRUE(three.Save(root.get()));
  CString xml;
  root->GetXml(xml);
  ReadRoot r(xml);
  CPaneArea back;
  ASSERT_TRUE(back.Load(r.set.get()));
  EXPECT_EQ(back.GetPaneCount(), 3);
  EXPECT_EQ(back.GetPaneRect(2), CRect(501, 301, 999, 599));
  EXPECT_TRUE(back.IsValid());
}

TEST(PaneArea, FromAndToPageLayouts) {
  CPaneArea single;
  EXPECT_EQ(single.GetBar(), 2);
  EXPECT_EQ(single.GetBorder(), 1);
  EXPECT_TRUE(single.IsEmpty());
  single.SetSinglePane(1000, 1000);
  EXPECT_EQ(single.GetPaneCount(), 1);
  EXPECT_EQ(single.GetPaneRect(0), CRect(1, 1, 999, 999));

  CPageLayout layout;
  layout.BuildFromArea(ThreePanes());
  EXPECT_EQ(layout.m_nPaneNo, 3);
  EXPECT_EQ(layout.m_size, CSize(1000, 600));
  EXPECT_EQ(layout.GetActiveRecordOf(2)->GetRect(), CRect(501, 301, 999, 599));
  EXPECT_EQ(layout.GetActiveRecordOf(2)->GetMode(), 0);
  CPaneArea from;
  from.FromPageLayout(layout);
  EXPECT_EQ(from.GetPaneCount(), 3);
  EXPECT_TRUE(from.IsValid());

  // A layout without frames: the count 0, the rectangles as they were.
  CPageLayout empty;
  empty.m_size = CSize(10, 10);
  from.FromPageLayout(empty);
  EXPECT_EQ(from.GetPaneCount(), 0);
  EXPECT_EQ(from.GetPaneRect(2), CRect(501, 301, 999, 599));
}

TEST(PaneArea, PreviewOutlines) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(1000, 600, 1, 32, NULL));
  CBitmap* pOld = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 1000, 600, RGB(0, 0, 0));
  // Drawn at scale 1 into (0, 0, 999, 599): the largest right edge is 999.
  CPaneArea a = ThreePanes();
  ASSERT_TRUE(a.DrawPreview(&dc, CRect(0, 0, 999, 599)));
  const COLORREF line = ::GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(dc.GetPixel(501, 100) & 0xFFFFFF, line);  // the left column reaches over the bar to 501
  EXPECT_EQ(dc.GetPixel(500, 100) & 0xFFFFFF, RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(998, 100) & 0xFFFFFF, line);   // the right edge stops one border short
  EXPECT_EQ(dc.GetPixel(999, 100) & 0xFFFFFF, 0u);     // outside the rectangle: untouched
  EXPECT_EQ(dc.GetPixel(250, 300) & 0xFFFFFF, RGB(255, 255, 255));  // inside a pane: white
  dc.SelectObject(pOld);

  // As the file dialogs show it: a small preview in a window, kept as a picture.
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "preview", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, NULL, NULL));
  CPaneArea split = ThreePanes();
  split.Split(0, 1);
  {
    CClientDC client(&wnd);
    client.FillSolidRect(0, 0, 200, 120, RGB(212, 208, 200));
    split.DrawPreview(&client, CRect(10, 10, 190, 110));
  }
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(wnd.m_hWnd, (shots + "/pane-area-preview.png").c_str()));
  wnd.DestroyWindow();
}
