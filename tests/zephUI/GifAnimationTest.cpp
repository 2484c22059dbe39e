// The wizard's preview animations: every kind's picture in both region
// libraries plays at least two frames; a damaged stream leaves the control
// empty with one log line; the step-header strip reports clicked headers.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "GifAnimation.h"
#include "LogCapture.h"
#include "RegionLibrary.h"
#include "VerticalTab.h"

namespace {

// Reads preview pictures as raw bytes from the region libraries and feeds them to a CGifAnimation,
// then separately clicks through a CVerticalTab whose parent records what it hears. Resource gives
// an empty string when nothing is found, so a missing picture is told apart from one that does not
// decode. Its result is a copy, which lets the damage test cut and alter it. Frames are advanced
// by direct StepFrame calls, so no test waits for a timer.
std::string Resource(HMODULE hModule, UINT nID) {
  HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCEA(nID), RT_RCDATA);
  HGLOBAL hData = hRes ? ::LoadResource(hModule, hRes) : NULL;
  const char* p = hData ? static_cast<const char*>(::LockResource(hData)) : nullptr;
  return p ? std::string(p, ::SizeofResource(hModule, hRes)) : std::string();
}

class GifAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, NULL, NULL));
    ASSERT_TRUE(m_gif.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &m_parent, 9510));
  }
  // Destroying the parent takes the animation's child window with it.
  void TearDown() override { m_parent.DestroyWindow(); }
  CWnd m_parent;
  CGifAnimation m_gif;
};

TEST_F(GifAnimationTest, EveryKindsPreviewPlaysInBothRegions) {
  for (bool simplified : {false, true})
    for (int i = 0; i < 16; i++) {
      // The pictures are three ids apart: index 0 is 9512, index 1 is 9515 and index 15 is 9557.
      const std::string gif = Resource(zephtest::RegionLibrary(simplified), 9512 + 3 * i);
      ASSERT_FALSE(gif.empty()) << "kind index " << i;
      ASSERT_TRUE(m_gif.LoadAnimatedGif(gif.data(), DWORD(gif.size()))) << "kind index " << i;
      EXPECT_GE(m_gif.GetFrameCount(), 2) << "kind index " << i;
      EXPECT_GT(m_gif.GetFrameSize().cx, 0);
    }
  // The timer's step moves on and wraps.
  const int n = m_gif.GetFrameCount();
  // As many steps as frames lead back to the start: three frames go 0, 1, 2, 0. This runs on the
  // picture loaded last.
  for (int k = 0; k < n; k++) m_gif.StepFrame();
  EXPECT_EQ(m_gif.GetCurrentFrame(), 0);
}

TEST_F(GifAnimationTest, ADamagedStreamLeavesItEmptyAndLogsOnce) {
  const std::string gif = Resource(zephtest::RegionLibrary(), 9512);
  // A good load comes first, so that the control has frames to lose when the cut stream is
  // refused.
  ASSERT_TRUE(m_gif.LoadAnimatedGif(gif.data(), DWORD(gif.size())));
  zephtest::LogCapture log;
  // Cut in the middle of the first picture: the earlier frames go as well.
  const std::string cut = gif.substr(0, gif.size() / 3);
  EXPECT_FALSE(m_gif.LoadAnimatedGif(cut.data(), DWORD(cut.size())));
  EXPECT_EQ(m_gif.GetFrameCount(), 0);
  // Only the six signature bytes are changed, so the refusal is due to the header and not to the
  // picture data.
  std::string garbage = gif;
  garbage.replace(0, 6, "NOTGIF");
  EXPECT_FALSE(m_gif.LoadAnimatedGif(garbage.data(), DWORD(garbage.size())));
  EXPECT_EQ(m_gif.GetFrameCount(), 0);
  EXPECT_EQ(log.Count("CGifAnimation::LoadAnimatedGif"), 2) << "one line per stream refused";
}

// The parent hears of header k as WM_LBUTTONDOWN (0, x = k).
class StripParent : public CWnd {
 public:
  int last = -1;
  // Starts at a value no click delivers, so a 0 read later proves that the parent was called.
  UINT flags = 99;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LBUTTONDOWN) {
      flags = UINT(wParam);
      last = LOWORD(lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(VerticalTabTest, AClickOnAHeaderTellsTheParentItsIndex) {
  StripParent parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 400, NULL, NULL));
  CVerticalTab strip;
  ASSERT_TRUE(strip.Create(WS_VISIBLE, CRect(0, 0, 120, 300), &parent, 8464));
  strip.AddHeader("kind", "");
  strip.AddHeader("one", "first");
  strip.AddHeader("two", "second");
  strip.AddHeader("done", "");
  strip.SetFixedTab(1);
  strip.SetActiveTab(1);
  ASSERT_EQ(strip.GetHeaderCount(), 4);
  for (int k = 0; k < 4; k++) {
    // The point comes from the strip's own rectangle, so the header heights are free to change.
    // MK_LBUTTON is sent but 0 must arrive, which shows that the parent gets a message of the
    // strip's making.
    const CPoint pt = strip.GetHeaderRect(k).CenterPoint();
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(parent.last, k);
    EXPECT_EQ(parent.flags, 0u);
  }
  // Reset from the last click's 3, so that silence can be told from a repeated notice.
  parent.last = -1;
  strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 290));
  EXPECT_EQ(parent.last, -1) << "below the last header";
  strip.RemoveAll();
  EXPECT_EQ(strip.GetHeaderCount(), 0);
  parent.DestroyWindow();
}

}  // namespace
