// The board's view commands: each changes its one setting (and nothing when
// it would not change it), its update handler checks and enables as the
// setting says, and the layout follows (block count, header, column steps).
#include <functional>
#include <string>
#include <vector>

#include "QuoteBoardFixture.h"

namespace {

using quotetest::BoardFixture;
using quotetest::Ids;
using quotetest::CProbeCmdUI;
using quotetest::MakeList;

// Drives the board as a menu does: Command sends the id and returns when it has been handled, and
// Update asks the board's update handler for the check mark and the enabled state.
class CommandsTest : public BoardFixture {
 protected:
  void Command(UINT nID) { m_board.SendMessage(WM_COMMAND, nID, 0); }
  CProbeCmdUI Update(UINT nID) {
    // A new probe for each call, so no state is left over from an earlier update.
    CProbeCmdUI ui(nID);
    ui.DoUpdate(&m_board, FALSE);
    return ui;
  }
};

TEST_F(CommandsTest, EachViewSwitchTogglesItsSettingAndItsCheckFollows) {
  Board(1, 1, MakeList(Ids(5), {{0, "A"}, {3, "B"}}));
  CQuoteModeData& d = m_board.data;
  struct Case {
    UINT id;
    // A function instead of a value, so the setting is read anew after each command.
    std::function<int()> get;
  } cases[] = {
      {7502, [&] { return d.GetShowTitle(); }},
      {8031, [&] { return d.GetShowSubTitle(); }},
      {7503, [&] { return d.GetShowHeader(); }},
      {7505, [&] { return d.GetShowUpDownSymbol(); }},
      {7506, [&] { return d.GetShowSuttle(); }},
  };
  for (Case& c : cases) {
    // The starting value is read, not assumed, so the case holds for either default. The second
    // command brings the setting back, which proves a toggle and leaves the board as it was for
    // the next case.
    const bool before = c.get() != 0;
    EXPECT_EQ(Update(c.id).checked, before ? 1 : 0) << c.id;
    Command(c.id);
    EXPECT_EQ(c.get() != 0, !before) << c.id;
    EXPECT_EQ(Update(c.id).checked, before ? 0 : 1) << c.id;
    Command(c.id);
    EXPECT_EQ(c.get() != 0, before) << c.id;
  }
}

TEST_F(CommandsTest, HeaderAndSubTitleSwitchesReachTheTiles) {
  Board(1, 2, MakeList(Ids(5), {{0, "A"}, {3, "B"}}));
  // The header is forced on and passed to the tiles first, so that the first command is known to
  // hide it and the second to show it.
  m_board.data.SetShowHeader(1);
  m_board.ApplyGridSettings(0);
  Command(7503);
  for (CQuoteGridWnd* t : m_board.m_vecGrids) EXPECT_FALSE(t->IsHeaderShown());
  Command(7503);
  for (CQuoteGridWnd* t : m_board.m_vecGrids) EXPECT_TRUE(t->IsHeaderShown());

  // The board keeps its own copy of this setting. The test checks that the copy changes and still
  // agrees with the stored value, whatever the default is.
  const BYTE before = m_board.m_bShowSubTitle;
  Command(8031);
  EXPECT_NE(m_board.m_bShowSubTitle, before);
  EXPECT_EQ(m_board.data.GetShowSubTitle() != 0, m_board.m_bShowSubTitle != 0);
}

TEST_F(CommandsTest, ShowTitleIsGreyedOnAComputedList) {
  Board(1, 1, MakeList(Ids(3)));
  EXPECT_TRUE(Update(7502).enabled);
  // Only the list id in the settings changes, to kind 5 with its symbols spelled out in the id.
  // That alone must grey the command.
  m_board.data.SetSymbolList(CListID(5, "S0.TW,S1.TW"));
  EXPECT_FALSE(Update(7502).enabled);
}

TEST_F(CommandsTest, BlockColumnsRebuildTheTilesAndTheSameCountDoesNothing) {
  Board(2, 1, MakeList(Ids(40)));
  ASSERT_EQ(m_board.m_vecGrids.size(), 2u);
  // The tile's address is kept to tell whether the command left the existing tiles in place.
  const CQuoteGridWnd* first = m_board.m_vecGrids[0];
  Command(8002);  // already one column
  EXPECT_EQ(m_board.m_vecGrids[0], first) << "the same count keeps the tiles";

  Command(8004);
  EXPECT_EQ(m_board.data.GetColumnCount(), 3);
  // Two rows of blocks by three columns make six tiles.
  EXPECT_EQ(m_board.m_vecGrids.size(), 6u);
  EXPECT_EQ(m_board.data.GetGridAlign(), 1);
  for (CQuoteGridWnd* t : m_board.m_vecGrids) EXPECT_TRUE(t->IsWindowVisible());
  // The ids behave like radio buttons: 8002 means one column and 8004 three, and only the current
  // count is checked.
  for (UINT id = 8002; id <= 8006; id++) {
    CProbeCmdUI ui = Update(id);
    EXPECT_TRUE(ui.enabled);
    EXPECT_EQ(ui.checked, id == 8004 ? 1 : 0) << id;
  }
  // The flag greys the command and also blocks it when it is sent directly, so the column count
  // stays at 3.
  m_board.bNoSettings = TRUE;
  EXPECT_FALSE(Update(8003).enabled);
  Command(8003);
  m_board.bNoSettings = FALSE;
  EXPECT_EQ(m_board.data.GetColumnCount(), 3) << "no settings: nothing changes";
}

TEST_F(CommandsTest, PartialSortCommandsSetAndTheButtonToggles) {
  Board(1, 1, MakeList(Ids(5), {{0, "A"}, {3, "B"}}));
  m_board.data.SetPartialSort(TRUE);
  Command(8032);
  EXPECT_FALSE(m_board.data.GetPartialSort());
  EXPECT_EQ(m_board.m_bPartialSort, 0);
  EXPECT_EQ(Update(8032).checked, 1);
  EXPECT_EQ(Update(8033).checked, 0);
  // Sent a second time, the command leaves the sort off: 8032 clears and 8033 sets, and neither
  // one toggles.
  Command(8032);
  EXPECT_FALSE(m_board.data.GetPartialSort());
  Command(8033);
  EXPECT_TRUE(m_board.data.GetPartialSort());
  // The button's own id (105000) reaches the board as its low word.
  m_board.SendMessage(WM_COMMAND, MAKEWPARAM(LOWORD(CQuotePaneWnd::kIdPartialSort), BN_CLICKED), 0);
  // WM_COMMAND carries the id in 16 bits, so 105000 arrives as 105000 - 65536 = 39464. The setting
  // was on before, so the button switches it off.
  EXPECT_FALSE(m_board.data.GetPartialSort());
}

TEST_F(CommandsTest, FontCommandsChangeTheSizeOnlyWhenTheyCan) {
  Board(1, 1, MakeList(Ids(5)));
  const int size = m_board.data.GetFontSize();
  Command(6105);
  EXPECT_GT(m_board.data.GetFontSize(), size);
  Command(6107);
  EXPECT_EQ(m_board.data.GetFontSize(), size);
  // Forty steps are meant to reach the smallest size. The next step must then change neither the
  // font size nor the row height.
  for (int i = 0; i < 40; i++) Command(6106);
  const int smallest = m_board.data.GetFontSize();
  const int row = m_board.m_vecGrids[0]->GetRowHeight();
  Command(6106);
  EXPECT_EQ(m_board.data.GetFontSize(), smallest);
  EXPECT_EQ(m_board.m_vecGrids[0]->GetRowHeight(), row);
}

TEST_F(CommandsTest, CycleButtonTogglesCycling) {
  Board(1, 1, MakeList(Ids(5)));
  m_board.data.SetCycleMode(0);
  m_board.data.SetCycleTime(7);
  Command(CQuotePaneWnd::kIdCycle);
  EXPECT_EQ(m_board.data.GetCycleMode(), 1);
  Command(CQuotePaneWnd::kIdCycle);
  EXPECT_EQ(m_board.data.GetCycleMode(), 0);
}

TEST_F(CommandsTest, ArrowButtonsStepTheColumnsOnlyWhenTheyOverflow) {
  // Many wide columns on a narrow board: they overflow.
  Board(1, 1, MakeList(Ids(5)), "1,2,6,48,49,50,51,52,53,54,55,56,57,58");
  // A reference to the settings' own array, so the widths are changed in place here and again
  // further down.
  CUIntArray& w = m_board.data.GetColumnWidthArray();
  // Fourteen columns: 4 * 40 + 10 * 90 = 1060 in all, too wide for the board.
  for (INT_PTR i = 0; i < w.GetSize(); i++) w[i] = i < 4 ? 40 : 90;
  m_board.ApplyGridSettings(0);
  m_board.RelayoutForClient(FALSE);
  // The steps below mean nothing unless some columns are hidden, so this is a fatal check.
  ASSERT_TRUE(m_board.HasHiddenColumns(m_board.m_nClientCx));
  const int first = m_board.m_vecGrids[0]->GetFirstColumn();
  Command(CQuotePaneWnd::kIdColNext);
  EXPECT_EQ(m_board.data.GetGridAlign(), 2);
  EXPECT_GT(m_board.m_vecGrids[0]->GetFirstColumn(), first);
  // The scroll position is also stored in the settings and has to match the tile's.
  EXPECT_EQ(m_board.data.GetFirstCol(), m_board.m_vecGrids[0]->GetFirstColumn());
  Command(CQuotePaneWnd::kIdColPrev);
  EXPECT_EQ(m_board.data.GetGridAlign(), 1);
  // More steps than there are columns, so the left end is surely reached. Scrolling stops at the
  // first column after the frozen ones.
  for (int i = 0; i < 20; i++) Command(CQuotePaneWnd::kIdColPrev);
  EXPECT_EQ(m_board.m_vecGrids[0]->GetFirstColumn(), m_board.GetFrozenColumnCount()) << "left steps back to the start";

  // Everything fits: nothing moves, the alignment stays.
  for (INT_PTR i = 0; i < w.GetSize(); i++) w[i] = 10;
  m_board.ApplyGridSettings(0);
  m_board.RelayoutForClient(FALSE);
  // Set to 1 because a step to the right would turn it into 2; a command that wrongly acted would
  // show here.
  m_board.data.SetGridAlign(1);
  Command(CQuotePaneWnd::kIdColNext);
  EXPECT_EQ(m_board.data.GetGridAlign(), 1);
}

TEST_F(CommandsTest, RowCommandsMoveTheCursorAndNeedSymbols) {
  Board(1, 1, MakeList(Ids(5)));
  m_board.m_nCursorRow = 1;
  Command(6205);
  EXPECT_EQ(m_board.m_nCursorRow, 2);
  Command(6204);
  EXPECT_EQ(m_board.m_nCursorRow, 1);
  EXPECT_TRUE(Update(6204).enabled);
  // The board now has a list without symbols, so there is no row to move to and the command is
  // greyed.
  m_board.ReplaceList(MakeList(Ids(0)));
  EXPECT_FALSE(Update(6205).enabled);
}

}  // namespace
