/*
 * Checks how Select picks a back end from ZEPH_DISPLAY, the requested name and the available
 * display, and that a failed choice leaves Current unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TempDir.h"
#include "zdisplay/Backend.h"

using namespace zdisplay;

TEST(Select, EnvironmentWinsThenNameThenDisplay) {
  zephtest::ScopedEnv noX("DISPLAY", "");
  zephtest::ScopedEnv noWayland("WAYLAND_DISPLAY", "");
  {
    // The variable outranks the argument, so asking for gtk still gives headless.
    zephtest::ScopedEnv env("ZEPH_DISPLAY", "headless");
    Backend* b = Select("gtk");
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->Name(), "headless");
    EXPECT_EQ(Current(), b);
  }
  zephtest::ScopedEnv env("ZEPH_DISPLAY", "");
  Backend* b = Select(nullptr);  // no display: headless
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->Name(), "headless");
  // A name that cannot be honoured fails and keeps the current one.
  EXPECT_EQ(Select("gtk"), nullptr);
  EXPECT_EQ(Select("quartz"), nullptr);
  EXPECT_EQ(Current(), b);
  {
    // Forcing gtk fails without a display, and the headless argument is no fallback.
    zephtest::ScopedEnv forced("ZEPH_DISPLAY", "gtk");
    EXPECT_EQ(Select("headless"), nullptr);
  }
}
