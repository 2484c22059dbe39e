// The login dialog's simulated-trading choice, apart from the active
// service's simulated flag.
#include <gtest/gtest.h>

#include <DealMgr.h>

TEST(DealMgrSimType, TheChoiceIsAskedByItsKind) {
  struct Case {
    int set;
    BOOL one, two;  // IsTradeSimType(1), (2)
  } cases[] = {{1, TRUE, FALSE}, {2, FALSE, TRUE}, {0, FALSE, FALSE}, {3, FALSE, FALSE}, {-1, FALSE, FALSE}};
  // The flag is set FALSE so that type 0 has a known answer, which no choice made in the loop may
  // change.
  CDealMgr::SetActServiceTSID("SIMS", FALSE);
  for (const Case& c : cases) {
    CDealMgr::SetTradeSimType(c.set);
    EXPECT_EQ(CDealMgr::IsTradeSimType(1), c.one) << c.set;
    EXPECT_EQ(CDealMgr::IsTradeSimType(2), c.two) << c.set;
    EXPECT_FALSE(CDealMgr::IsTradeSimType(0)) << "the active service's flag is its own";
    EXPECT_FALSE(CDealMgr::IsTradeSimType(-1));
  }
  // The active service is static and outlives this test, so it is cleared for the next one.
  CDealMgr::SetActServiceTSID("");
}
