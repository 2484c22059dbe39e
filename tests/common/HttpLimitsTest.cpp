// The HTTP layer's connection limit per host and its keep-alive time.
#include <gtest/gtest.h>

#include <atomic>

#include "HttpDownloadThread.h"

namespace {

class HttpLimitsTest : public testing::Test {
 protected:
  void TearDown() override { SetHttpLimits(0, 0); }
};

}  // namespace

TEST_F(HttpLimitsTest, EachHostHasItsPlacesUpToTheLimit) {
  SetHttpLimits(2, 120000);
  EXPECT_EQ(GetHttpConnectionsPerServer(), 2);
  EXPECT_EQ(GetHttpKeepAliveMs(), 120000);
  CHttpHostGate& gate = CHttpHostGate::Instance();
  EXPECT_TRUE(gate.TryAcquire("a.example"));
  EXPECT_TRUE(gate.TryAcquire("A.EXAMPLE"));  // host names ignore case
  EXPECT_FALSE(gate.TryAcquire("a.example"));
  EXPECT_TRUE(gate.TryAcquire("b.example"));  // another host is not held back
  gate.Release("a.example");
  EXPECT_TRUE(gate.TryAcquire("a.example"));

  // A waiting transfer that is asked to stop gives up instead of waiting on.
  std::atomic<bool> stop{true};
  EXPECT_FALSE(gate.Acquire("a.example", &stop));
  // Raising the limit frees a place at once.
  SetHttpLimits(3, 0);
  EXPECT_TRUE(gate.Acquire("a.example", &stop));
  for (int i = 0; i < 3; i++) gate.Release("a.example");
  gate.Release("b.example");

  // No limit: any number; negative settings count as none.
  SetHttpLimits(-1, -5);
  EXPECT_EQ(GetHttpConnectionsPerServer(), 0);
  EXPECT_EQ(GetHttpKeepAliveMs(), 0);
  for (int i = 0; i < 20; i++) EXPECT_TRUE(gate.TryAcquire("c.example"));
  for (int i = 0; i < 20; i++) gate.Release("c.example");
}
