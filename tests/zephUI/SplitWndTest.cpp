// The zephUI splitter on the headless display: panes made from an area with
// their creation parameters, bars dragged with the mouse, splits and merges
// with the hooks they call, and resizes that come back to the saved layout.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "SplitWnd.h"

namespace {

// A pane that keeps its creation parameter and deletes itself, as the
// splitter expects of its panes.
class CTestPane : public CWnd {
  // CreatePanes is handed only the runtime class, so the pane must be creatable from it without
  // the test calling a constructor.
  DECLARE_DYNCREATE(CTestPane)

 public:
  // Counts the pane objects, not their windows, so a pane whose window is gone but whose object
  // was never deleted still shows up in TearDown.
  static int s_nAlive;
  CTestPane() { s_nAlive++; }
  ~CTestPane() override { s_nAlive--; }
  void* param = nullptr;

 protected:
  // The last call a window object gets, also after a refused creation. Panes must therefore live
  // on the heap, and nobody else may delete them or use them after their window is destroyed.
  void PostNcDestroy() override { delete this; }
  // The pointer -1 is a marker that is compared but never dereferenced: returning -1 from
  // WM_CREATE makes the window creation fail, which lets a test refuse a chosen pane.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    param = cs->lpCreateParams;
    return param == reinterpret_cast<void*>(-1) ? -1 : CWnd::OnCreate(cs);
  }
  DECLARE_MESSAGE_MAP()
};
int CTestPane::s_nAlive = 0;
IMPLEMENT_DYNCREATE(CTestPane, CWnd)
BEGIN_MESSAGE_MAP(CTestPane, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class CRecordingSplit : public CZephSplitWnd {
 public:
  std::vector<int> changes;
  std::vector<std::vector<int>> notices;

 protected:
  // Both hooks only append to their lists, so a test can check how often they ran, in which order
  // and with which values.
  void OnLayoutChanged(int nKind) override { changes.push_back(nKind); }
  void OnSplitNotify(int nCode, int nIndex, int nType) override { notices.push_back({nCode, nIndex, nType}); }
};

// Two panes side by side over a 400 x 300 page (bar 2, border 1).
CArea TwoColumns() {
  // Across the 400 pixels: border 0 to 1, left pane 1 to 200, bar 200 to 202, right pane 202 to
  // 399, border to 400. Right edges are exclusive, so x = 201 is on the bar.
  CArea a;
  a.SetSize(CSize(400, 300));
  a.SetPaneCount(2);
  a.SetPaneRect(0, CRect(1, 1, 200, 299));
  a.SetPaneRect(1, CRect(202, 1, 399, 299));
  return a;
}

// GetWindowRect answers in screen coordinates. Converting them to the parent's client area makes
// them comparable with the rectangles of a CArea.
CRect WindowRect(CWnd* p) {
  CRect rc;
  p->GetWindowRect(&rc);
  p->GetParent()->ScreenToClient(&rc);
  return rc;
}

class SplitWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTestPane::s_nAlive = 0;
    ASSERT_TRUE(split.CreateEx(0, AfxRegisterWndClass(0), "split", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
  }
  void TearDown() override {
    // Destroyed here and not left to the member's destructor, because the panes must be gone
    // before they are counted.
    split.DestroyWindow();
    EXPECT_EQ(CTestPane::s_nAlive, 0) << "every pane went with its window";
  }
  // Takes one creation parameter per pane, in pane order. The tests pass addresses of a, b and c
  // merely as distinct values to recognise the panes by.
  void Create(const CArea& area, std::vector<void*> params) {
    ASSERT_TRUE(split.CreatePanes(area, params.data(), RUNTIME_CLASS(CTestPane)));
  }
  CTestPane* Pane(int i) { return dynamic_cast<CTestPane*>(split.GetPane(i)); }
  // SendMessage returns only after the message is handled, so the whole drag is finished on
  // return. The points are client coordinates of the splitter.
  void Drag(CPoint from, CPoint to) {
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  }
  CRecordingSplit split;
  int a = 1, b = 2, c = 3;
};

TEST_F(SplitWndTest, PanesAreMadeAtTheAreaRectanglesWithTheirParameters) {
  Create(TwoColumns(), {&a, &b});
  ASSERT_EQ(split.GetPaneCount(), 2);
  EXPECT_EQ(Pane(0)->param, &a);
  EXPECT_EQ(Pane(1)->param, &b);
  EXPECT_EQ(WindowRect(Pane(0)), CRect(1, 1, 200, 299));
  EXPECT_EQ(WindowRect(Pane(1)), CRect(202, 1, 399, 299));
  EXPECT_EQ(Pane(0)->GetDlgCtrlID(), CZephSplitWnd::kFirstPaneID);
  EXPECT_EQ(Pane(1)->GetDlgCtrlID(), CZephSplitWnd::kFirstPaneID + 1);
  EXPECT_EQ(split.GetPaneIndex(Pane(1)), 1);
  EXPECT_TRUE(split.changes.empty()) << "creating is no layout change";

  // A second area replaces the panes.
  CArea one;
  one.SetSize(CSize(400, 300));
  one.SetPaneCount(1);
  one.SetPaneRect(0, CRect(1, 1, 399, 299));
  Create(one, {&c});
  EXPECT_EQ(split.GetPaneCount(), 1);
  // One object alive, not three: the two panes of the first area were destroyed along with their
  // windows.
  EXPECT_EQ(CTestPane::s_nAlive, 1);
}

TEST_F(SplitWndTest, APaneThatCannotBeMadeStopsTheCreation) {
  std::vector<void*> params{&a, reinterpret_cast<void*>(-1)};
  EXPECT_FALSE(split.CreatePanes(TwoColumns(), params.data(), RUNTIME_CLASS(CTestPane)));
  EXPECT_EQ(split.GetPaneCount(), 1) << "only the panes made count";
  EXPECT_EQ(CTestPane::s_nAlive, 1) << "the refused one deleted itself";
  // A class that makes no window is refused as well.
  EXPECT_FALSE(split.CreatePanes(TwoColumns(), nullptr, RUNTIME_CLASS(CObject)));
  // The pane left from the first attempt is gone too, so a creation that fails still removes the
  // panes that were there before it.
  EXPECT_EQ(split.GetPaneCount(), 0);
}

TEST_F(SplitWndTest, DraggingTheBarMovesBothPanesAndReportsIt) {
  Create(TwoColumns(), {&a, &b});
  EXPECT_EQ(split.IsTracking(), CZephSplitWnd::kTrackNone);
  // The messages are sent one by one here, so that the tracking state and the panes can be checked
  // in the middle of the drag.
  split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(201, 150));
  EXPECT_EQ(split.IsTracking(), CZephSplitWnd::kTrackVert);
  split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(121, 150));
  EXPECT_EQ(WindowRect(Pane(0)), CRect(1, 1, 200, 299)) << "the panes move when the bar is let go";
  split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(121, 150));
  EXPECT_EQ(split.IsTracking(), CZephSplitWnd::kTrackNone);
  // The bar went from 201 to 121, 80 to the left, so the edges beside it go from 200 to 120 and
  // from 202 to 122.
  EXPECT_EQ(WindowRect(Pane(0)), CRect(1, 1, 120, 299));
  EXPECT_EQ(WindowRect(Pane(1)), CRect(122, 1, 399, 299));
  EXPECT_EQ(split.GetPaneRect(1), CRect(122, 1, 399, 299));
  EXPECT_EQ(split.changes, std::vector<int>{CZephSplitWnd::kChangeTrack});

  // A click inside a pane drags nothing; a drag that ends where it began changes nothing.
  Drag(CPoint(50, 50), CPoint(90, 50));
  // The bar now covers 120 to 122, so this press does take hold of it, unlike the one before.
  Drag(CPoint(121, 20), CPoint(121, 20));
  EXPECT_EQ(split.changes.size(), 1u);
  // Escape-like cancel: the drag is dropped.
  split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(121, 150));
  split.SendMessage(WM_CANCELMODE);
  EXPECT_EQ(split.IsTracking(), CZephSplitWnd::kTrackNone);
  EXPECT_EQ(WindowRect(Pane(0)), CRect(1, 1, 120, 299));
}

TEST_F(SplitWndTest, ADragStopsShortOfTheMinimumSize) {
  CArea area = TwoColumns();
  area.SetMinSize(30);
  Create(area, {&a, &b});
  Drag(CPoint(201, 100), CPoint(5, 100));
  EXPECT_EQ(WindowRect(Pane(0)).Width(), 30);
  // The left pane begins at 1 and is 30 wide, so it ends at 31 and the bar covers 31 to 33.
  // Pressing at 32 takes hold of it again.
  Drag(CPoint(32, 100), CPoint(395, 100));
  EXPECT_EQ(WindowRect(Pane(1)).Width(), 30);
}

TEST_F(SplitWndTest, SplitAddsPanesOfTheSameClassAndMergeTakesThemBack) {
  Create(TwoColumns(), {&a, &b});
  // Kept as a pointer, since indexes shift with splits and merges while the pane itself stays the
  // same window throughout.
  CWnd* left = Pane(0);
  ASSERT_TRUE(split.CheckCanSplit(left, 1));
  ASSERT_TRUE(split.Split(left, 1, &c));  // two stacked
  ASSERT_EQ(split.GetPaneCount(), 3);
  // Reading order: the upper left, the right, then the lower left.
  EXPECT_EQ(split.GetPane(0), left);
  EXPECT_EQ(Pane(1)->param, &b);
  EXPECT_EQ(Pane(2)->param, &c);
  EXPECT_EQ(WindowRect(Pane(0)).bottom + split.GetBar(), WindowRect(Pane(2)).top);
  EXPECT_EQ(split.changes, std::vector<int>{CZephSplitWnd::kChangeSplit});
  ASSERT_EQ(split.notices.size(), 1u);
  // The notice names the pane that was split by its index, 0, and then the split type, 1.
  EXPECT_EQ(split.notices[0], (std::vector<int>{CZephSplitWnd::kNotifySplit, 0, 1}));

  // The lower left is taken over by the pane above it.
  CWnd* lower = split.GetPane(2);
  EXPECT_FALSE(split.CanMergedBy(lower, 0)) << "its left is the border";
  ASSERT_TRUE(split.CanMergedBy(lower, 1));
  ASSERT_TRUE(split.MergedBy(lower, 1));
  EXPECT_EQ(split.GetPaneCount(), 2);
  // The pane taken over is destroyed, not just hidden, and the pane above grows back to the full
  // height.
  EXPECT_EQ(CTestPane::s_nAlive, 2);
  EXPECT_EQ(WindowRect(left), CRect(1, 1, 200, 299));
  EXPECT_EQ(split.changes.back(), CZephSplitWnd::kChangeMerge);

  // Three side by side; refused types and panes.
  ASSERT_TRUE(split.Split3(split.GetPane(1), 2, &a, &c));
  // A three-way split keeps the given pane and adds two, which takes the count from 2 to 4.
  EXPECT_EQ(split.GetPaneCount(), 4);
  EXPECT_FALSE(split.Split(split.GetPane(0), 2, &a)) << "type 2 is a three-way split";
  EXPECT_FALSE(split.Split(nullptr, 0, &a));
  CWnd other;
  EXPECT_FALSE(split.CanMergedBy(&other, 0));
}

TEST_F(SplitWndTest, AFailedSplitLeavesTheLayoutAsItWas) {
  Create(TwoColumns(), {&a, &b});
  // The new pane refuses its creation. The old rectangle, the count and the empty change list show
  // that nothing of the split remains and that no change is reported for it.
  EXPECT_FALSE(split.Split(Pane(0), 0, reinterpret_cast<void*>(-1)));
  EXPECT_EQ(split.GetPaneCount(), 2);
  EXPECT_EQ(split.GetPaneRect(0), CRect(1, 1, 200, 299));
  EXPECT_EQ(CTestPane::s_nAlive, 2);
  EXPECT_TRUE(split.changes.empty());
}

TEST_F(SplitWndTest, ResizingScalesFromTheSavedLayoutAndComesBack) {
  Create(TwoColumns(), {&a, &b});
  split.MoveWindow(0, 0, 200, 150);
  EXPECT_EQ(WindowRect(Pane(1)).right, 199);
  // The bar keeps its width while the panes shrink to half, so the gap is compared with GetBar and
  // not with a scaled value.
  EXPECT_EQ(WindowRect(Pane(0)).right + split.GetBar(), WindowRect(Pane(1)).left);
  EXPECT_TRUE(split.GetArea().IsValid());
  split.MoveWindow(0, 0, 400, 300);
  // Exact equality matters here: scaling the already rounded half-size rectangles up again could
  // be off by a pixel.
  EXPECT_EQ(WindowRect(Pane(0)), CRect(1, 1, 200, 299));
  EXPECT_EQ(WindowRect(Pane(1)), CRect(202, 1, 399, 299));
}

TEST_F(SplitWndTest, AnAreaInAReferenceSizeIsScaledToTheWindow) {
  // A page saved at 800 x 600 shown in 400 x 300.
  CArea area;
  area.SetSize(CSize(800, 600));
  area.SetPaneCount(2);
  area.SetPaneRect(0, CRect(1, 1, 400, 599));
  area.SetPaneRect(1, CRect(402, 1, 799, 599));
  Create(area, {&a, &b});
  EXPECT_EQ(split.GetArea().GetSize(), CSize(400, 300));
  // The right edge 799 of 800 becomes 399 of 400, so the border stays one pixel wide and is not
  // halved.
  EXPECT_EQ(WindowRect(Pane(1)).right, 399);
  EXPECT_EQ(WindowRect(Pane(0)).bottom, 299);
}

}  // namespace
