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
  if (GetFontMgr2()->GetFontFaceMap().IsEmpty()) GetFontMgr2()->Init();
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
  void SetUp() override {
    PageFixture::SetUp();
    m_saved = GetPaneHooks().fnAppInit;
    GetPaneHooks().fnAppInit = [] { return TRUE; };
  }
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
    pPane->SendMessage(WM_TIMER, 1, 0);
    EXPECT_NE(pPane->GetBlinkState(), before);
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

}  // namespace
