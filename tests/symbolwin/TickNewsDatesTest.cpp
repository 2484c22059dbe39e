// The news list's 31 days shared between the providers' headlines and the
// market data's history, and the day arithmetic under them.
#include <gtest/gtest.h>

#include "TickNewsDates.h"

namespace {

TEST(TickNewsDates, TheDayBeforeCrossesMonthsYearsAndLeapDays) {
  struct Case {
    const char* date;
    const char* before;
  } cases[] = {{"20270102", "20270101"}, {"20270101", "20261231"}, {"20270301", "20270228"},
               {"20240301", "20240229"}, {"21000301", "21000228"}, {"0", "0"},
               {"", ""},                 {"20271301", "20271301"}};
  for (const Case& c : cases) EXPECT_EQ(TickNewsPreviousDay(c.date), c.before) << c.date;
  EXPECT_EQ(TickNewsDaysBetween("20261202", "20270102"), 31);
  EXPECT_EQ(TickNewsDaysBetween("x", "20270102"), -1);
}

TEST(TickNewsDates, TheProvidersAndTheHistoryShareTheLast31Days) {
  struct Case {
    const char* end;    // D
    const char* start;  // S
    BOOL ok;
    const char* headStart;
    const char* histStart;  // H
    int histDays;           // N
  } cases[] = {
      // No date: nothing to fetch.
      {"0", "20270102", FALSE, "0", "0", 31},
      // Provider news of the last day only: the history takes the 30 days before it.
      {"20270115", "20270115", TRUE, "20270115", "20270114", 30},
      // Ten days of provider news: twenty of history before them.
      {"20270115", "20270105", TRUE, "20270105", "20270104", 20},
      // A start missing, no date or after the end counts as the end.
      {"20270115", "", TRUE, "20270115", "20270114", 30},
      {"20270115", "abc", TRUE, "20270115", "20270114", 30},
      {"20270115", "20270120", TRUE, "20270115", "20270114", 30},
      // Exactly 31 days, and more: the providers alone, no history.
      {"20270115", "20261215", TRUE, "20261215", "", 0},
      {"20270115", "20260101", TRUE, "20261216", "", 0},
  };
  for (const Case& c : cases) {
    CTickNewsRange r;
    EXPECT_EQ(ComputeTickNewsRange(r, c.end, c.start), c.ok) << c.end << " " << c.start;
    EXPECT_EQ(r.strEnd, c.end);
    EXPECT_EQ(r.strHeadEnd, c.end);
    EXPECT_EQ(r.strHeadStart, c.headStart) << c.end << " " << c.start;
    EXPECT_EQ(r.strHistStart, c.histStart) << c.end << " " << c.start;
    EXPECT_EQ(r.nHistDays, c.histDays) << c.end << " " << c.start;
  }
}

}  // namespace
