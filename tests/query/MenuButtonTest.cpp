// The report panes' select button: the chosen item runs its operation; a
// dismissed menu or an id without one runs nothing.
#include <gtest/gtest.h>

#include "MenuButton.h"

namespace {

UINT g_choice = 0;
UINT Choose(CMenu*, UINT, int, int, CWnd*) { return g_choice; }

TEST(MenuButtonTest, TheChosenItemRunsItsOperation) {
  CMenuButton button;
  ASSERT_TRUE(button.m_menu.CreatePopupMenu());
  button.m_menu.AppendMenu(MF_STRING, 58230, "buys");
  button.m_menu.AppendMenu(MF_STRING, 58231, "sells");
  int buys = 0;
  button.Bind(58230, [&] { ++buys; });
  CMenuButton::SetTrackerForTest(Choose);
  const struct {
    UINT choice;
    int runs;
  } cases[] = {{58230, 1}, {0, 1}, {58231, 1}, {58230, 2}};
  for (const auto& c : cases) {
    g_choice = c.choice;
    EXPECT_EQ(button.TrackMenu(TPM_RETURNCMD, 0, 0, nullptr), c.choice);
    EXPECT_EQ(buys, c.runs) << c.choice;
  }
  EXPECT_FALSE(button.Dispatch(58231)) << "no operation bound";
  CMenuButton::SetTrackerForTest(nullptr);
  CMenuButton empty;
  EXPECT_EQ(empty.TrackMenu(TPM_RETURNCMD, 0, 0, nullptr), 0u) << "no menu";
}

}  // namespace
