// A double-clicked quote field's order command in the trade pane.
#include <gtest/gtest.h>

#include "MainFrame.h"

namespace {

TEST(TradeFieldTest, EachFieldHasItsOrderCommand) {
  struct Case {
    int field;
    // 0 means the field has no order command: 849 expects it although 848 and 850 both give 6727,
    // so a lookup by range fails here.
    UINT command;
  } cases[] = {{6, 6729},   {9, 6729},   {17, 6729},  {21, 6729},  {48, 6729},  {49, 6729},  {27, 6730},
               {31, 6730},  {50, 6730},  {226, 6727}, {228, 6727}, {827, 6727}, {831, 6727}, {848, 6727},
               {850, 6727}, {854, 6727}, {866, 6727}, {227, 6728}, {837, 6728}, {841, 6728}, {22, 0},
               {32, 0},     {51, 0},     {5, 0},      {10, 0},     {0, 0},      {849, 0}};
  // The lookup is static and needs no frame; a mismatch prints its field and the loop goes on.
  for (const Case& c : cases) EXPECT_EQ(CMainFrame::GetTradeFieldCommand(c.field), c.command) << c.field;
}

}  // namespace
