// The page view on the headless display: a page set shown as split windows
// of pane frames (one frame per area, built when a page is first shown),
// page switching by the tab bar and by rotation, the page model written back
// after layout changes, bar drags with their undo, zoom, and the lock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "PageDoc.h"
#include "PageSet.h"
#include "PageFixture.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "RegionLibrary.h"
#include "TabBar.h"
#include "ToolMgr.h"
#include "zwin/PaintHooks.h"

namespace {


// A page of n columns side by side over 600 x 400 (bar 2, border 1), each
// frame one kind-0 tab.
CPageLayout* Columns(int n, LPCSTR lpszName = "") {
  auto* pLayout = new CPageLayout;
  pLayout->m_size = CSize(600, 400);
  const int w = 600 / n;
  for (int i = 0; i < n; i++) {
    auto* pRecord = new CPaneRecord;
    const int left = i == 0 ? 1 : i * w + 1;
    const int right = i == n - 1 ? 599 : (i + 1) * w - 1;
    pRecord->SetRect(CRect(left, 1, right, 399));
    pLayout->SetRecordAt(-1, pRecord);
    pLayout->m_nPaneNo = i + 1;
  }
  pLayout->SetName(lpszName);
  return pLayout;
}

class PageViewTest : public panetest::PageFixture {
 protected:
  // Opens the pages in a page view of the given client size.
  bool Open(std::vector<CPageLayout*> pages, int nActive = 0, int nShowTab = 0, int cx = 600, int cy = 400) {
    m_viewSize = CSize(cx, cy);
    return PageFixture::Open(std::move(pages), [&](CPageSet& set) {
      set.m_nActive = nActive;
      set.m_nShowTab = nShowTab;
      ConfigureSet(set);
    });
  }
  virtual void ConfigureSet(CPageSet&) {}
  CPageLayout* Page(int i) { return Set()->GetPage(i); }
  CPageSplitWnd* Split() { return m_pPage->GetSplitWnd(); }
  CRect InSplit(CWnd* p) {
    CRect rc;
    p->GetWindowRect(&rc);
    Split()->ScreenToClient(&rc);
    return rc;
  }
  void Drag(CPoint from, CPoint to) {
    Split()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    Split()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    Split()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  }
  // The right edge of frame 0 (the first bar lies just after it).
  int Edge0() { return InSplit(m_pPage->GetPaneFrame(0)).right; }
};

TEST_F(PageViewTest, TheCurrentPageGetsOneFramePerAreaAndTheOthersWaitTillShown) {
  ASSERT_TRUE(Open({Columns(2, "A"), Columns(3, "B"), Columns(1, "C")}, 1));
  EXPECT_EQ(m_pPage->GetPageCount(), 3);
  EXPECT_EQ(m_pPage->GetCurrentPage(), 1);
  ASSERT_EQ(m_pPage->GetPaneFrameCount(), 3);
  EXPECT_FALSE(m_pPage->GetPageSplit(0)->IsBuilt());
  EXPECT_TRUE(m_pPage->GetPageSplit(1)->IsBuilt());
  EXPECT_FALSE(m_pPage->GetPageSplit(2)->IsBuilt());
  EXPECT_EQ(m_pPage->GetPageSplit(0)->GetPaneCount(), 0);
  // Each frame record links its frame; frame i is area i.
  for (int i = 0; i < 3; i++) {
    CPaneFrame* pFrame = m_pPage->GetPaneFrame(i);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(Page(1)->GetFrameAt(i)->m_pFrameWnd, pFrame);
    EXPECT_EQ(m_pPage->GetPaneFrameIndex(pFrame), i);
    EXPECT_EQ(pFrame->GetActiveRecord(), Page(1)->GetActiveRecordOf(i));
  }
  EXPECT_EQ(InSplit(m_pPage->GetPaneFrame(0)), CRect(1, 1, 199, 399));
  EXPECT_EQ(m_pPage->GetActiveFrame(), m_pPage->GetPaneFrame(0));
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 0) << "opening is no change";
  EXPECT_EQ(m_pPage->GetPaneFrameIndex(nullptr), -1);
}

TEST_F(PageViewTest, SelectingAPageTabSwitchesAndBuildsItOnce) {
  ASSERT_TRUE(Open({Columns(2, "A"), Columns(3, "B")}, 0, 1));
  CTabBarWnd* pTabs = m_pPage->GetTabBar();
  // The current page's tab: nothing.
  pTabs->SetCurSel(0, FALSE);
  m_pPage->SendMessage(WM_TABBAR_PAGE_SELECTED, 0, 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 0);

  pTabs->SetCurSel(1, FALSE);
  m_pPage->SendMessage(WM_TABBAR_PAGE_SELECTED, 1, 0);
  EXPECT_EQ(m_pPage->GetCurrentPage(), 1);
  EXPECT_EQ(Set()->m_nActive, 1);
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 3);
  EXPECT_TRUE(m_pPage->GetPageSplit(1)->IsWindowVisible());
  EXPECT_FALSE(m_pPage->GetPageSplit(0)->IsWindowVisible());
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  CWnd* pFirst = m_pPage->GetPaneFrame(0);

  // Back and forth again: the built page is re-shown, not rebuilt.
  pTabs->SetCurSel(0, FALSE);
  m_pPage->SendMessage(WM_TABBAR_PAGE_SELECTED, 0, 0);
  EXPECT_EQ(m_pPage->GetPaneFrameCount(), 2);
  pTabs->SetCurSel(1, FALSE);
  m_pPage->SendMessage(WM_TABBAR_PAGE_SELECTED, 1, 0);
  EXPECT_EQ(m_pPage->GetPaneFrame(0), pFirst);
  EXPECT_EQ(m_pPage->GetActiveFrame(), m_pPage->GetPaneFrame(Page(1)->m_nActive));
}

class RotatingPageViewTest : public PageViewTest {
 protected:
  void ConfigureSet(CPageSet& set) override {
    set.m_nRotate = 1;
    set.m_nRotateTimer = 3;
  }
};

TEST_F(RotatingPageViewTest, TheTimerAdvancesThePagesAndWraps) {
  ASSERT_TRUE(Open({Columns(1), Columns(2), Columns(3)}, 1));
  std::vector<int> seen;
  for (int i = 0; i < 3; i++) {
    m_pPage->SendMessage(WM_TIMER, ID_TIMER_PAGE_ROTATE, 0);
    seen.push_back(m_pPage->GetCurrentPage());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(m_pPage->GetTabBar()->GetCurSel(), 1);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  // Never while print preview shows.
  m_bPreviewing = TRUE;
  m_pPage->SendMessage(WM_TIMER, ID_TIMER_PAGE_ROTATE, 0);
  EXPECT_EQ(m_pPage->GetCurrentPage(), 1);
}

TEST_F(RotatingPageViewTest, OnePageDoesNotRotate) {
  ASSERT_TRUE(Open({Columns(2)}));
  m_pPage->SendMessage(WM_TIMER, ID_TIMER_PAGE_ROTATE, 0);
  EXPECT_EQ(m_pPage->GetCurrentPage(), 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 0);
}

TEST_F(PageViewTest, TheTabStripMovesThePageRight) {
  const struct {
    int nShowTab, nFrameMode, nLeft;
  } cases[] = {{0, 0, 0}, {1, 0, 28}, {1, 1, 0}};
  for (const auto& c : cases) {
    m_nFrameMode = c.nFrameMode;
    ASSERT_TRUE(Open({Columns(2)}, 0, c.nShowTab));
    m_pPage->MoveWindow(0, 0, 600, 400);  // laid out again with the mode
    EXPECT_EQ(m_pPage->GetPageRect().left, c.nLeft) << c.nShowTab << "/" << c.nFrameMode;
    CRect rc;
    Split()->GetWindowRect(&rc);
    m_pPage->ScreenToClient(&rc);
    EXPECT_EQ(rc.left, c.nLeft);
    Close();
  }
}

TEST_F(PageViewTest, ADraggedBarIsWrittenBackIntoThePage) {
  ASSERT_TRUE(Open({Columns(2)}, 0, 1, 628, 400));
  const int x = Edge0();
  Drag(CPoint(x + 1, 100), CPoint(x - 99, 100));
  CPageLayout* pLayout = Page(0);
  // Frame rectangles in page coordinates (the tab strip's 28 pixels taken off).
  EXPECT_EQ(pLayout->GetActiveRecordOf(0)->GetRect(), CRect(1, 1, x - 100, 399));
  EXPECT_EQ(pLayout->GetActiveRecordOf(1)->GetRect().left, x - 98);
  EXPECT_EQ(pLayout->m_size, CSize(600, 400));
  EXPECT_EQ(pLayout->m_nActive, 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

TEST_F(PageViewTest, ASplitAppendsTheRecordAndActivatesTheNewFrame) {
  ASSERT_TRUE(Open({Columns(2)}));
  CPageLayout* pLayout = Page(0);
  // As the split command does: the lost-frame rectangle, a new record, the split.
  CPaneFrame* pFrame = m_pPage->GetPaneFrame(1);
  m_pPage->SetActiveFrame(1, FALSE);
  auto* pRecord = new CPaneRecord;
  pLayout->InsertFrame(-1, pRecord);
  CRect rcLost;
  pFrame->GetWindowRect(&rcLost);
  m_pPage->SetLostFrameRect(rcLost);
  ASSERT_TRUE(Split()->Split(pFrame, 1, pLayout->GetFrameTabs(2)));
  ASSERT_EQ(m_pPage->GetPaneFrameCount(), 3);
  // Reading order: frame 0, the upper right (the old frame), the lower right (new).
  EXPECT_EQ(m_pPage->GetPaneFrame(1), pFrame);
  EXPECT_EQ(pLayout->GetActiveRecordOf(2), pRecord);
  EXPECT_EQ(m_pPage->GetActiveFrame(), m_pPage->GetPaneFrame(2)) << "the new frame inside the old one";
  EXPECT_EQ(pLayout->m_nActive, 2);
  for (int i = 0; i < 3; i++) EXPECT_EQ(pLayout->GetFrameAt(i)->m_pFrameWnd, m_pPage->GetPaneFrame(i));
}

TEST_F(PageViewTest, AMergedFrameLosesItsRecordAndItsNeighbourTakesOver) {
  ASSERT_TRUE(Open({Columns(3)}));
  CPageLayout* pLayout = Page(0);
  CPaneRecord* pLeft = pLayout->GetActiveRecordOf(0);
  CPaneRecord* pRight = pLayout->GetActiveRecordOf(2);
  m_pPage->SetActiveFrame(1, FALSE);
  Drag(CPoint(Edge0() + 1, 50), CPoint(Edge0() - 20, 50));
  ASSERT_EQ(Split()->GetUndoCount(), 1);
  ASSERT_TRUE(Split()->MergedBy(m_pPage->GetPaneFrame(1), 0));  // the left neighbour takes it over
  ASSERT_EQ(m_pPage->GetPaneFrameCount(), 2);
  EXPECT_EQ(pLayout->m_nPaneNo, 2);
  EXPECT_EQ(pLayout->GetActiveRecordOf(0), pLeft);
  EXPECT_EQ(pLayout->GetActiveRecordOf(1), pRight);
  EXPECT_EQ(pLayout->GetActiveRecordOf(0)->GetRect().right + 2, pLayout->GetActiveRecordOf(1)->GetRect().left);
  // The frame where the merged one was is active; the drag history is gone with the frame.
  EXPECT_EQ(m_pPage->GetActiveFrame(), m_pPage->GetPaneFrame(0));
  EXPECT_EQ(pLayout->m_nActive, 0);
  EXPECT_EQ(Split()->GetUndoCount(), 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

TEST_F(PageViewTest, ElevenDragsKeepTenUndosAndUndoRestoresEach) {
  ASSERT_TRUE(Open({Columns(2)}));
  std::vector<int> edges{Edge0()};
  for (int i = 0; i < 11; i++) {
    Drag(CPoint(edges.back() + 1, 50), CPoint(edges.back() - 9, 50));
    edges.push_back(Edge0());
  }
  EXPECT_EQ(Split()->GetUndoCount(), 10);
  for (int i = 0; i < 10; i++) {
    ASSERT_TRUE(Split()->CanUndo());
    Split()->Undo();
    EXPECT_EQ(Edge0(), edges[10 - i]) << "undo " << i + 1;
    EXPECT_EQ(Page(0)->GetActiveRecordOf(0)->GetRect().right, edges[10 - i]);
  }
  EXPECT_FALSE(Split()->CanUndo());
  Split()->Undo();
  EXPECT_EQ(Edge0(), edges[1]) << "the eleventh undo does nothing";
}

TEST_F(PageViewTest, ADragAfterAnUndoDropsTheUndoneLayout) {
  ASSERT_TRUE(Open({Columns(2)}));
  const int e0 = Edge0();
  Drag(CPoint(e0 + 1, 50), CPoint(e0 - 19, 50));  // A
  const int e1 = Edge0();
  Drag(CPoint(e1 + 1, 50), CPoint(e1 - 19, 50));  // B
  Split()->Undo();
  EXPECT_EQ(Edge0(), e1);
  Drag(CPoint(e1 + 1, 50), CPoint(e1 + 41, 50));  // C
  EXPECT_EQ(Split()->GetUndoCount(), 2);
  Split()->Undo();
  EXPECT_EQ(Edge0(), e1);
  Split()->Undo();
  EXPECT_EQ(Edge0(), e0);
}

TEST_F(PageViewTest, AZoomedFrameFillsThePageAndTheMouseLeavesTheBarsAlone) {
  ASSERT_TRUE(Open({Columns(2)}));
  CPaneFrame* pFrame = m_pPage->GetPaneFrame(1);
  const CRect before = InSplit(pFrame);
  Split()->ZoomPane(pFrame, TRUE);
  EXPECT_TRUE(m_pPage->IsZoomed());
  EXPECT_EQ(InSplit(pFrame), CRect(1, 1, 599, 399));
  EXPECT_FALSE(m_pPage->GetPaneFrame(0)->IsWindowVisible());
  // A resize keeps it over the page; drags do nothing; the model keeps the old rectangles.
  m_pPage->MoveWindow(0, 0, 500, 300);
  EXPECT_EQ(InSplit(pFrame), CRect(1, 1, 499, 299));
  Drag(CPoint(before.left - 1, 50), CPoint(100, 50));
  EXPECT_EQ(Split()->GetUndoCount(), 0);
  EXPECT_EQ(Page(0)->GetActiveRecordOf(1)->GetRect(), before);
  // Back where it was, the other frame shown again.
  m_pPage->MoveWindow(0, 0, 600, 400);
  Split()->ZoomPane(pFrame, FALSE);
  EXPECT_FALSE(m_pPage->IsZoomed());
  EXPECT_EQ(InSplit(pFrame), before);
  EXPECT_TRUE(m_pPage->GetPaneFrame(0)->IsWindowVisible());
}

TEST_F(PageViewTest, ALockedPageTakesNoDragAndNoSnapshot) {
  ASSERT_TRUE(Open({Columns(2)}));
  Set()->m_nLock = 1;
  const int e = Edge0();
  Drag(CPoint(e + 1, 50), CPoint(e - 50, 50));
  EXPECT_EQ(Edge0(), e);
  EXPECT_EQ(Split()->GetUndoCount(), 0);
  EXPECT_EQ(Split()->IsTracking(), 0);
}

TEST_F(PageViewTest, TabCyclesTheFramesBothWays) {
  ASSERT_TRUE(Open({Columns(3)}));
  MSG msg{m_pPage->m_hWnd, WM_KEYDOWN, VK_TAB, 0};
  std::vector<int> seen;
  for (int i = 0; i < 3; i++) {
    EXPECT_TRUE(m_pPage->PreTranslateMessage(&msg));
    seen.push_back(m_pPage->GetPaneFrameIndex(m_pPage->GetActiveFrame()));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  m_pPage->CycleActiveFrame(FALSE);
  EXPECT_EQ(m_pPage->GetPaneFrameIndex(m_pPage->GetActiveFrame()), 2) << "backwards from the first: the last";
  // While zoomed, Tab is not the page view's.
  Split()->ZoomPane(m_pPage->GetActiveFrame(), TRUE);
  EXPECT_FALSE(m_pPage->PreTranslateMessage(&msg));
}

TEST_F(PageViewTest, AMissingLayoutFailsTheView) {
  CPageSet set;
  set.InsertPage(-1, Columns(1));
  m_pDoc = new CzephDoc;
    m_pDoc->m_bAutoDelete = FALSE;  // the test deletes it
  ASSERT_TRUE(m_pDoc->InitFromPageSet(set));
  m_pDoc->GetPageSet()->m_nPageNo = 2;  // says two pages, holds one
  m_pView = new CzephView;
  ASSERT_TRUE(m_pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_main, AFX_IDW_PANE_FIRST));
  m_pDoc->AddView(m_pView);
  auto* pPage = static_cast<CPageViewWnd*>(RUNTIME_CLASS(CPageViewWnd)->CreateObject());
  EXPECT_FALSE(pPage->Create(NULL, "", WS_CHILD, CRect(0, 0, 100, 100), m_pView, 1)) << "it deleted itself";
  EXPECT_EQ(::GetWindow(m_pView->m_hWnd, GW_CHILD), HWND(NULL));
}

TEST_F(PageViewTest, ThePageIsPainted) {
  ASSERT_TRUE(Open({Columns(3, "Quotes"), Columns(2, "Charts")}, 0, 1, 628, 400));
  m_pPage->UpdateWindow();
  Split()->UpdateWindow();
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_main.m_hWnd, (dir + "/page-view.png").c_str()));
  // The gap between the tab strip and the page is colour 12.
  HDC dc = ::GetDC(m_pPage->m_hWnd);
  EXPECT_EQ(::GetPixel(dc, 26, 200), m_scheme.GetColor(12));
  ::ReleaseDC(m_pPage->m_hWnd, dc);
}

}  // namespace
