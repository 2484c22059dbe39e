// The connection object's dirty account kinds: a fill report marks its kind
// from the message worker while the service's refresh takes them.
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "TradeSvcSorrel2.h"

namespace {

TEST(TradeSvcSorrel2Test, FillsMarkTheirAccountKindsOnceEachAndOthersAreIgnored) {
  CTradeSvcSorrel2 svc("SIMS", "sims");
  for (int kind : {0, 4, -1}) svc.MarkAccountDirty(kind);
  EXPECT_EQ(svc.TakeDirtyKinds(), 0u) << "no such account kind";
  svc.MarkAccountDirty(2);
  svc.MarkAccountDirty(2);
  EXPECT_TRUE(svc.IsAccountKindDirty(2));
  EXPECT_FALSE(svc.IsAccountKindDirty(1));
  EXPECT_EQ(svc.TakeDirtyKinds(), 1u << 2);
  EXPECT_EQ(svc.TakeDirtyKinds(), 0u) << "taken once";
  EXPECT_FALSE(svc.IsAccountKindDirty(2));
}

TEST(TradeSvcSorrel2Test, KindsMarkedFromSeveralThreadsAreAllKept) {
  CTradeSvcSorrel2 svc("SIMS", "sims");
  std::latch start(3);
  std::vector<std::thread> workers;
  for (int kind = 1; kind <= 3; kind++)
    workers.emplace_back([&, kind] {
      start.arrive_and_wait();
      for (int i = 0; i < 1000; i++) svc.MarkAccountDirty(kind);
    });
  for (auto& t : workers) t.join();
  EXPECT_EQ(svc.TakeDirtyKinds(), (1u << 1) | (1u << 2) | (1u << 3));
}

}  // namespace
