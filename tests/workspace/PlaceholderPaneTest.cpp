// The placeholder pane (kind 0): its title size, the blinking frame and the
// kind choice it asks of its frame.
#include <gtest/gtest.h>

#include <vector>

#include "FontMgr2.h"
#include "PageFixture.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PageSet.h"
#include "RegionResources.h"

namespace {

TEST(PlaceholderTitleTest, TheLargestSizeThatFitsTwoThirds) {
  // The manager is shared, so it is initialised and given a face only where that is still needed.
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
  CFontMgr2* pMgr = GetFontMgr2();
  const CString face = pMgr->GetTextFace();
  if (face.IsEmpty()) pMgr->SetTextFace("Arial");
  CFontRef* pMin = nullptr;
  CFontRef* pMid = nullptr;
  CFontRef* pMax = nullptr;
  ASSERT_TRUE(pMgr->GetFontRef(pMgr->GetMinFontSize(), &pMin));
  ASSERT_TRUE(pMgr->GetFontRef(CFontMgr2::kSizes[8], &pMid));
  ASSERT_TRUE(pMgr->GetFontRef(pMgr->GetMaxFontSize(), &pMax));
  const CString title = "Title";
  const int wMid = pMid->CalcTextSize(nullptr, title).cx, wMax = pMax->CalcTextSize(nullptr, title).cx;
  // The title may take two thirds of the width, so a text of width w needs about w * 3 / 2. The
  // extra 2 makes up for integer division: for w = 41, 61 * 2 / 3 is 40 and too small, while 63 *
  // 2 / 3 is 42 and fits.
  const struct {
    int width, size;
  } cases[] = {{1, pMgr->GetMinFontSize()},  // nothing fits: the smallest
               {wMid * 3 / 2 + 2, CFontMgr2::kSizes[8]},
               {wMax * 3 / 2 + 2, pMgr->GetMaxFontSize()},
               {100000, pMgr->GetMaxFontSize()}};
  for (const auto& c : cases)
    EXPECT_EQ(CUnassignedPaneWnd::ChooseTitleSize(title, c.width, nullptr), c.size) << c.width;
}

class PlaceholderPaneTest : public panetest::PageFixture {
 protected:
  // The pane asks for a kind only once the application counts as started, so the hook answers TRUE
  // for these tests.
  void SetUp() override {
    PageFixture::SetUp();
    m_saved = GetPaneHooks().fnAppInit;
    GetPaneHooks().fnAppInit = [] { return TRUE; };
  }
  // The page closes while the test's hook is still in place; the saved one returns afterwards for
  // other tests.
  void TearDown() override {
    Close();
    GetPaneHooks().fnAppInit = m_saved;
    PageFixture::TearDown();
  }
  std::function<BOOL()> m_saved;
};

TEST_F(PlaceholderPaneTest, ItBlinksAndAsksForAKindUnlessThePageIsLocked) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    ASSERT_TRUE(Open({panetest::Page({{{0}}})}, [locked](CPageSet& set) { set.m_nLock = locked ? 1 : 0; }));
    CPaneFrame* pFrame = FrameAt(0);
    auto* pPane = dynamic_cast<CUnassignedPaneWnd*>(pFrame->GetActivePaneWnd());
    ASSERT_NE(pPane, nullptr);
    const int before = pPane->GetBlinkState();
    // Sending the timer message directly flips the state at once, with no waiting for a real
    // timer.
    pPane->SendMessage(WM_TIMER, 1, 0);
    EXPECT_NE(pPane->GetBlinkState(), before);
    // The comparison turns the BOOL into a bool, so any non-zero answer matches an unlocked page.
    EXPECT_EQ(pPane->AskForKind() != FALSE, !locked);
    Close();
  }
  // Without the application started nothing is asked.
  GetPaneHooks().fnAppInit = [] { return FALSE; };
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* pPane = dynamic_cast<CUnassignedPaneWnd*>(FrameAt(0)->GetActivePaneWnd());
  ASSERT_NE(pPane, nullptr);
  EXPECT_FALSE(pPane->AskForKind());
}

// The plain placeholder draws its title and frame and asks for a kind when
// clicked; the unused variant paints only its background and ignores the click.
TEST_F(PlaceholderPaneTest, TheUnusedVariantPaintsOnlyItsBackgroundAndIgnoresClicks) {
  const struct {
    CRuntimeClass* cls;
    bool draws, asks;
  } cases[] = {{RUNTIME_CLASS(CUnassignedPaneWnd), true, true},
               {RUNTIME_CLASS(CUnassignedPaneWnd_UnUsed), false, false}};
  // The class table outlives the test, so entry 0 is kept for restoring. Registration has to
  // precede Open(), which creates the pane from that entry.
  CRuntimeClass* pSaved = CPaneWndClassTable::GetAt(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls->m_lpszClassName);
    CPaneWndClassTable::Register(0, c.cls);
    ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
    CPaneFrame* pFrame = FrameAt(0);
    CPaneWnd* pPane = pFrame->GetActivePaneWnd();
    ASSERT_NE(pPane, nullptr);
    ASSERT_TRUE(pPane->IsKindOf(c.cls));
    pPane->SendMessage(WM_TIMER, 1, 0);  // the other blink state, the one that draws a frame

    CRect rc;
    pPane->GetClientRect(&rc);
    ASSERT_GT(rc.Width(), 40);
    CClientDC dc(pPane);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    CBitmap bmp;
    // Made from the window's DC: a new memory DC holds a monochrome bitmap of one pixel, and a
    // bitmap compatible with it would lose the colours.
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()));
    CBitmap* pOld = mem.SelectObject(&bmp);
    static_cast<CUnassignedPaneWnd*>(pPane)->DrawPlaceholder(&mem, 1);
    // The corner serves as the background colour. Every second pixel in both directions is enough,
    // as one differing pixel already proves drawing.
    const COLORREF back = mem.GetPixel(0, 0);
    int nOther = 0;
    for (int y = 0; y < rc.Height(); y += 2)
      for (int x = 0; x < rc.Width(); x += 2)
        if (mem.GetPixel(x, y) != back) nOther++;
    // A bitmap can't be deleted while selected, so the old one goes back before bmp is destroyed.
    mem.SelectObject(pOld);
    EXPECT_EQ(nOther > 0, c.draws);

    MSG msg;
    // Empties the queue of earlier commands, so that whatever is found after the click comes from
    // the click.
    while (::PeekMessage(&msg, pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.Width() / 2, rc.Height() / 2));
    bool asked = false;
    // The request is posted, not sent, so it waits in the frame's queue. Removing it here also
    // keeps the wizard from starting.
    while (::PeekMessage(&msg, pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (LOWORD(msg.wParam) == ID_PANE_NEW_WIZARD) asked = true;
    EXPECT_EQ(asked, c.asks);
    Close();
  }
  CPaneWndClassTable::Register(0, pSaved);
}

}  // namespace
