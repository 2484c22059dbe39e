// The page views' print preview: its toolbar, the ten-step zoom by clicks and
// by the list, and the paging state's scroll bar.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "PrintPreview.h"
#include "RegionFixture.h"
#include "zdisplay/Backend.h"
#include "zdisplay/HeadlessDesktop.h"
#include "zwin/PaintHooks.h"

namespace {

// A view of 25 pages, each a frame and a cross.
class CPagesView : public CView {
  // The frame builds the view from its runtime class, so the view needs this macro pair and a
  // constructor without arguments.
  DECLARE_DYNCREATE(CPagesView)

 public:
  void OnDraw(CDC*) override {}
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    // The page count is set before DoPreparePrinting runs; the same 25 comes back later as the
    // upper end of the preview's scroll range.
    pInfo->SetMaxPage(25);
    return DoPreparePrinting(pInfo);
  }
  // CView::OnPrint would call the empty OnDraw and leave the pages blank, so the drawing is done
  // here, inside the rectangle the preview supplies.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    CRect rc = pInfo->m_rectDraw;
    rc.DeflateRect(300, 300);
    pDC->Rectangle(&rc);
    pDC->MoveTo(rc.TopLeft());
    pDC->LineTo(rc.BottomRight());
  }
};
IMPLEMENT_DYNCREATE(CPagesView, CView)

class PrintPreviewTest : public HeadlessRegionTest {
 protected:
  void SetUp() override {
    HeadlessRegionTest::SetUp();
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CPagesView);
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "preview", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700), NULL, NULL, 0, &ctx));
    m_pFrame->ShowWindow(SW_SHOW);
    // Create made the view through the context and gave it this child id. The cast is unchecked,
    // so the context must name a class derived from CView.
    m_pView = static_cast<CView*>(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(m_pView, nullptr);
    m_pFrame->SetActiveView(m_pView);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when the frame object may exist
    // without a window.
    if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
    delete m_pFrame;  // a frame made by Create belongs to its maker
    HeadlessRegionTest::TearDown();
  }
  // DoPrintPreview reports just success or failure, so the preview view is fetched as the frame's
  // active view. Null means that the start failed or that a view of another class is active.
  CZephPreviewView* Start() {
    if (!m_pView->DoPrintPreview(CZephPreviewView::IDD_TOOLBAR, m_pView, RUNTIME_CLASS(CZephPreviewView)))
      return nullptr;
    return dynamic_cast<CZephPreviewView*>(m_pFrame->GetActiveView());
  }
  static void Paint(CWnd* pWnd) { pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE); }
  // Paints before the click so that it aims at the centre of the page as now laid out, and again
  // afterwards so that callers can read the new page width.
  static void Click(CZephPreviewView* p, UINT nMsg) {
    Paint(p);
    CPoint pt = p->GetPageRect(0).CenterPoint();
    p->SendMessage(nMsg, 0, MAKELPARAM(pt.x, pt.y));
    Paint(p);
  }
  CWinApp app{"PrintPreviewTest"};
  CFrameWnd* m_pFrame = nullptr;
  CView* m_pView = nullptr;
};

TEST_F(PrintPreviewTest, TheToolbarCarriesTheZoomListAndIconButtons) {
  CZephPreviewView* p = Start();
  ASSERT_NE(p, nullptr);
  CDialogBar* pBar = p->GetToolBar();
  ASSERT_NE(pBar, nullptr);
  EXPECT_EQ(p->GetZoomList().GetCount(), 10);
  EXPECT_EQ(p->GetZoomList().GetCurSel(), 1);  // the paging state
  for (UINT id : {58116u, 0xE300u, 8435u, 8437u}) EXPECT_NE(pBar->GetDlgItem((int)id), nullptr) << id;
  EXPECT_TRUE(p->GetTwoStateButton().GetChecked());
  EXPECT_TRUE(p->GetTwoStateButton().HasPicture());
  // Sends the notification itself rather than mouse input, so what is tested is the command
  // handler's effect on the button's state.
  pBar->SendMessage(WM_COMMAND, MAKEWPARAM(8437, BN_CLICKED), (LPARAM)pBar->GetDlgItem(8437)->m_hWnd);
  EXPECT_TRUE(p->GetTwoStateButton().GetChecked()) << "it stays checked";
  Paint(m_pFrame);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because mkdir fails when the directory is already there; the check is on
  // writing the picture.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_pFrame->GetSafeHwnd(), (shots + "/print-preview.png").c_str()));

  // Close from the toolbar: the view is back and the bar is gone.
  pBar->SendMessage(WM_COMMAND, MAKEWPARAM(0xE300, BN_CLICKED), (LPARAM)pBar->GetDlgItem(0xE300)->m_hWnd);
  EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
  EXPECT_TRUE(m_pView->IsWindowVisible());
  EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
}

TEST_F(PrintPreviewTest, ClicksZoomFrom25UpTo500PercentAndStopAtBothEnds) {
  CZephPreviewView* p = Start();
  ASSERT_NE(p, nullptr);
  Click(p, WM_RBUTTONDOWN);
  EXPECT_EQ(p->GetZoomState(), 9);
  // Widths are whole pixels, so an error of one pixel here grows to 20 at 500 %, which is the
  // tolerance of the later comparison.
  int w25 = p->GetPageRect(0).Width();
  Click(p, WM_RBUTTONDOWN);
  EXPECT_EQ(p->GetZoomState(), 9) << "25 % is the smallest";
  EXPECT_EQ(p->GetZoomList().GetCurSel(), 0);

  // The preview now stands at state 9, the smallest. The first left click wraps to state 0, the
  // paging state, and the tenth stays at 8.
  const UINT up[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8};
  std::vector<int> widths;
  for (UINT want : up) {
    Click(p, WM_LBUTTONDOWN);
    EXPECT_EQ((UINT)p->GetZoomState(), want);
    EXPECT_EQ(p->GetZoomList().GetCurSel(), CZephPreviewView::ListIndexOfState(want));
    widths.push_back(p->GetPageRect(0).Width());
  }
  // 500 % is twenty times 25 %; each step larger than the one before.
  EXPECT_NEAR(widths.back(), 20 * w25, 20);
  // The last of the ten widths is left out, because the tenth click no longer zooms and repeats
  // the ninth width.
  for (size_t i = 1; i + 1 < widths.size(); i++) EXPECT_GT(widths[i], widths[i - 1]);
  EXPECT_EQ(widths[8], widths[9]);
}

TEST_F(PrintPreviewTest, TheListChoosesTheStateAndThePagingBarPagesThroughTheDocument) {
  CZephPreviewView* p = Start();
  ASSERT_NE(p, nullptr);
  CComboBox& list = p->GetZoomList();
  // CB_SETCURSEL sends no notification to the parent, so the lambda sends the CBN_SELENDOK that a
  // user's choice would cause.
  auto choose = [&](int nIndex) {
    list.SetCurSel(nIndex);
    p->GetToolBar()->SendMessage(WM_COMMAND, MAKEWPARAM(CZephPreviewView::IDC_ZOOM, CBN_SELENDOK), (LPARAM)list.m_hWnd);
  };
  choose(3);
  EXPECT_EQ(p->GetZoomState(), 2);  // 100 %
  choose(1);
  EXPECT_EQ(p->GetZoomState(), 0);

  int nMin = 0, nMax = 0;
  ::GetScrollRange(p->m_hWnd, SB_VERT, &nMin, &nMax);
  EXPECT_EQ(nMin, 1);
  EXPECT_EQ(nMax, 25);
  // From page 1 a page step moves three pages: 4, then 7. A line up gives 6, a page up 3, and the
  // next page up would reach 0 but stops at 1. A line down at 25 stays there, and SB_THUMBTRACK
  // leaves the page alone.
  struct Step {
    UINT nCode;
    UINT nPage;
  } steps[] = {{SB_PAGEDOWN, 4}, {SB_PAGEDOWN, 7}, {SB_LINEUP, 6}, {SB_PAGEUP, 3}, {SB_PAGEUP, 1},
               {SB_BOTTOM, 25},  {SB_LINEDOWN, 25}, {SB_THUMBTRACK, 25}, {SB_TOP, 1}};
  for (const Step& s : steps) {
    p->SendMessage(WM_VSCROLL, MAKEWPARAM(s.nCode, 0), 0);
    EXPECT_EQ(p->GetCurrentPage(), s.nPage) << "scroll code " << s.nCode;
  }
  // Releasing the thumb does move the page: the target, 12, travels in the high word of wParam.
  p->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), 0);
  EXPECT_EQ(p->GetCurrentPage(), 12u);
  EXPECT_EQ(::GetScrollPos(p->m_hWnd, SB_VERT), 12);
}

}  // namespace
