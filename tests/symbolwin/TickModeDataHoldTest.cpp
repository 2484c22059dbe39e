// A child's mode data held for the length of a paint or a data update: the
// pane's as the hold began, through nested holds, and found afresh after.
#include "TickChildWnd.h"
#include "TickPaneFixture.h"

TEST(TickModeDataHold, TheHeldDataIsThePanesAtTheStartAndOnlyWhileHeld) {
  ticktest::StandAlonePane first, second;
  CTickPlaceholderWnd child;  // no window: its owner pane is the one set
  child.SetOwnerPane(&first);
  {
    const CTickChildWnd::CModeDataHold hold(child);
    EXPECT_EQ(child.GetModeData(), &first.data);
    child.SetOwnerPane(&second);
    {
      const CTickChildWnd::CModeDataHold inner(child);
      EXPECT_EQ(child.GetModeData(), &first.data);
    }
    EXPECT_EQ(child.GetModeData(), &first.data) << "the inner hold's end keeps the outer one";
  }
  EXPECT_EQ(child.GetModeData(), &second.data);
  child.SetOwnerPane(nullptr);
  EXPECT_EQ(child.GetModeData(), nullptr);
}
