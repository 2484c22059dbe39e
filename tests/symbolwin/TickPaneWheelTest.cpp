// The single-symbol pane's mouse wheel: only whole notches page the shown
// children, one page message per notch event whatever its size.
#include <gtest/gtest.h>

#include <vector>

#include "TickPaneFixture.h"
#include "TickTSWnd.h"

namespace {

// A child that records the scroll messages it gets.
class ScrollRecordingChild : public CTickChildWnd {
  DECLARE_DYNCREATE(ScrollRecordingChild)

 public:
  static std::vector<UINT>& Codes() {
    static std::vector<UINT> codes;
    return codes;
  }

 protected:
  afx_msg void OnVScroll(UINT nSBCode, UINT, CScrollBar*) { Codes().push_back(nSBCode); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ScrollRecordingChild, CTickChildWnd)
BEGIN_MESSAGE_MAP(ScrollRecordingChild, CTickChildWnd)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

class TickPaneWheelTest : public ticktest::TickPaneFixture {};

TEST_F(TickPaneWheelTest, WholeNotchesPageTheShownChildren) {
  CTickChildClassTable::Register(3, RUNTIME_CLASS(ScrollRecordingChild));
  Open("2330.TW", 4, 3);
  const struct {
    int delta;
    BOOL handled;
    std::vector<UINT> codes;
  } cases[] = {
      {60, FALSE, {}},                 // part of a notch
      {0, FALSE, {}},
      {-240, TRUE, {SB_PAGEDOWN}},     // two notches: one page down
      {120, TRUE, {SB_PAGEUP}},
      {-120, TRUE, {SB_PAGEDOWN}},
  };
  for (const auto& c : cases) {
    ScrollRecordingChild::Codes().clear();
    EXPECT_EQ(pane.PageChildrenByWheel(c.delta), c.handled) << c.delta;
    EXPECT_EQ(ScrollRecordingChild::Codes(), c.codes) << c.delta;
  }
  // A hidden child hears nothing.
  pane.data.SetLayout(1);
  pane.data.SetSubchart(2);
  pane.RefreshTabs();  // the tabs of layout 1, as a settings change builds them
  pane.ShowLayout(1);
  ScrollRecordingChild::Codes().clear();
  EXPECT_TRUE(pane.PageChildrenByWheel(-120));
  EXPECT_TRUE(ScrollRecordingChild::Codes().empty());
  CTickChildClassTable::Register(3, RUNTIME_CLASS(CTickTSWnd));
}

}  // namespace
