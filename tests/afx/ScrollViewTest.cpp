/*
 * Checks a scrolling view's ranges, commands and mapping modes inside a real frame. The fixture
 * registers a single-document template whose document and frame add nothing, opens a new document
 * through it to get the view, and sizes the frame for a known client area. The view sets its
 * scroll sizes in OnInitialUpdate, so they are in place before a test begins; the tests then
 * replace them through SetScrollSizes. TearDown closes the document before the app object goes.
 */
#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "afxwin.h"

namespace {

class CBigView : public CScrollView {
  DECLARE_DYNCREATE(CBigView)

 public:
  void OnDraw(CDC*) override {}
  void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(150, 70), CSize(10, 7)); }
};
IMPLEMENT_DYNCREATE(CBigView, CScrollView)

class CBigDoc : public CDocument {
  DECLARE_DYNCREATE(CBigDoc)
};
IMPLEMENT_DYNCREATE(CBigDoc, CDocument)

class CBigFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CBigFrame)
};
IMPLEMENT_DYNCREATE(CBigFrame, CFrameWnd)

class ScrollViewTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWinApp app{"ScrollViewTest"};
  CBigView* pView = nullptr;

  void SetUp() override {
    auto* pTemplate = new CSingleDocTemplate(2000, RUNTIME_CLASS(CBigDoc), RUNTIME_CLASS(CBigFrame),
                                             RUNTIME_CLASS(CBigView));
    app.AddDocTemplate(pTemplate);
    CDocument* pDoc = pTemplate->OpenDocumentFile(NULL);
    ASSERT_NE(pDoc, nullptr);
    POSITION pos = pDoc->GetFirstViewPosition();
    pView = static_cast<CBigView*>(pDoc->GetNextView(pos));
    // A 200 x 100 client area, whatever the frame's borders.
    CFrameWnd* pFrame = pView->GetParentFrame();
    CRect rcFrame, rcView;
    pFrame->GetWindowRect(&rcFrame);
    pView->GetClientRect(&rcView);
    // Frame size less view size is the room the frame itself takes, so adding 200 and 100 gives
    // the view that client size.
    pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width() - rcView.Width() + 200, rcFrame.Height() - rcView.Height() + 100,
                         SWP_NOMOVE | SWP_NOZORDER);
  }
  void TearDown() override {
    app.CloseAllDocuments(FALSE);
    app.m_pMainWnd = nullptr;
  }
  int Pos(int bar) { return ::GetScrollPos(pView->m_hWnd, bar); }
};

TEST_F(ScrollViewTest, ScrollBarsFollowTheContentAndCommandsMoveWithinIt) {
  CRect rc;
  pView->GetClientRect(&rc);
  EXPECT_TRUE(pView->GetStyle() & WS_VSCROLL);
  EXPECT_TRUE(pView->GetStyle() & WS_HSCROLL);
  SCROLLINFO si{sizeof(si), SIF_ALL};
  ASSERT_TRUE(::GetScrollInfo(pView->m_hWnd, SB_VERT, &si));
  // Positions count from 0, so 800 pixels of content end at 799.
  EXPECT_EQ(si.nMax, 799);
  EXPECT_EQ((int)si.nPage, rc.Height());

  struct Case {
    UINT nMsg, nCode;
    int expected;  // device position after the command
  } cases[] = {
      {WM_VSCROLL, SB_LINEDOWN, 7},  {WM_VSCROLL, SB_PAGEDOWN, 77}, {WM_VSCROLL, SB_LINEUP, 70},
      {WM_VSCROLL, SB_BOTTOM, 800 - rc.Height()}, {WM_VSCROLL, SB_PAGEDOWN, 800 - rc.Height()},
      {WM_VSCROLL, SB_TOP, 0},       {WM_VSCROLL, SB_LINEUP, 0},
  };
  // The cases run in order on one view, each from where the last one stopped: 0 + 7 = 7, 7 + 70 =
  // 77, 77 - 7 = 70. The commands past either end must clamp to it.
  for (const Case& c : cases) {
    pView->SendMessage(c.nMsg, MAKEWPARAM(c.nCode, 0), 0);
    EXPECT_EQ(pView->GetDeviceScrollPosition().y, c.expected) << "code " << c.nCode;
    EXPECT_EQ(Pos(SB_VERT), c.expected);
  }
  pView->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  EXPECT_EQ(pView->GetScrollPosition(), CPoint(150, 0));

  // OnPrepareDC moves the origin: logical (150, 0) is the window's left edge.
  CClientDC dc(pView);
  pView->OnPrepareDC(&dc);
  CPoint pt(150, 20);
  dc.LPtoDP(&pt);
  EXPECT_EQ(pt, CPoint(0, 20));

  // Content that fits: the bars go and the position returns to the origin.
  pView->SetScrollSizes(MM_TEXT, CSize(100, 50));
  EXPECT_FALSE(pView->GetStyle() & WS_HSCROLL);
  EXPECT_FALSE(pView->GetStyle() & WS_VSCROLL);
  EXPECT_EQ(pView->GetDeviceScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, MetricSizesAreConvertedAndPositionsAreLogical) {
  // 10 cm by 10 cm at the screen's 96 dpi is 378 pixels.
  pView->SetScrollSizes(MM_LOMETRIC, CSize(1000, 1000));
  int mode;
  SIZE total, page, line;
  pView->GetDeviceScrollSizes(mode, total, page, line);
  EXPECT_EQ(mode, MM_LOMETRIC);
  // 1000 units of 0.1 mm are 100 mm: 100 / 25.4 * 96 is about 378 pixels. No page size was given,
  // so a page is a tenth of the total.
  EXPECT_NEAR(total.cx, 378, 1);
  EXPECT_EQ(page.cy, total.cy / 10);
  pView->ScrollToPosition(CPoint(0, -500));  // y grows upwards: 5 cm down
  EXPECT_NEAR(pView->GetDeviceScrollPosition().y, 189, 1);
  // One pixel is about 2.6 logical units, so the way through pixels and back may lose up to 3.
  EXPECT_NEAR(pView->GetScrollPosition().y, -500, 3);
}

}  // namespace
