// The alert hub's two faces: raw-record listeners and parsed-tick sinks share
// one subscription to the quote service, held while either kind is there.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "TSEventHub.h"
#include "VeltProxy.h"

namespace {

struct RawListener : IAlertTSListener {
  void OnAlertTSEvent(const void* pEvent) override { seen.push_back(pEvent); }
  std::vector<const void*> seen;
};

struct Sink : ITickSink {
  void OnTick(const TSTickRecord& tick) override { ticks.push_back(tick); }
  std::vector<TSTickRecord> ticks;
};

void Foreign(const void*, int) {}

// The quote service takes one callback a process: another's is refused
// while the hub holds its subscription.
bool HubSubscribed() {
  if (!VeltAddAlertTSEvent(Foreign)) return true;
  VeltRemoveAlertTSEvent(Foreign);
  return false;
}

TEST(TSEventHub, OneSubscriptionWhileAListenerOrASinkIsThere) {
  CTSEventHub hub;
  RawListener a, b;
  Sink sink;
  ASSERT_FALSE(HubSubscribed());
  EXPECT_FALSE(hub.AddListener(nullptr));
  EXPECT_FALSE(HubSubscribed());
  EXPECT_TRUE(hub.AddListener(&a));
  EXPECT_TRUE(HubSubscribed());
  EXPECT_TRUE(hub.AddListener(&a)) << "a listener present changes nothing";
  EXPECT_TRUE(hub.AddListener(&b));
  EXPECT_TRUE(hub.RegisterTickSink(&sink));
  hub.RemoveListener(&a);
  hub.RemoveListener(&a);  // not there: keeps the others' subscription
  hub.RemoveListener(nullptr);
  EXPECT_TRUE(HubSubscribed());
  hub.RemoveListener(&b);
  EXPECT_TRUE(HubSubscribed()) << "the sink still listens";
  hub.UnregisterTickSink(&sink);
  EXPECT_FALSE(HubSubscribed());
  hub.RemoveListener(&b);  // an idle hub gives back nothing it does not hold
  EXPECT_FALSE(HubSubscribed());
}

TEST(TSEventHub, ListenersTakeTheRecordAsItCameAndSinksItsTick) {
  CTSEventHub hub;
  RawListener listener;
  Sink sink;
  hub.AddListener(&listener);
  hub.RegisterTickSink(&sink);
  std::array<unsigned char, kVeltAlertTSSize> rec{};
  const short exch = 7;
  std::memcpy(rec.data(), &exch, 2);
  std::memset(rec.data() + 2, ' ', 25);
  std::memcpy(rec.data() + 2, "0700", 4);
  const int alert[3] = {93015, 30120, 4};
  std::memcpy(rec.data() + CTSEventHub::kAlertDataOffset, alert, sizeof alert);
  rec[39] = 'B';
  hub.Dispatch(rec.data(), kVeltAlertTSSize - 1);  // too short: nobody hears of it
  hub.Dispatch(rec.data(), kVeltAlertTSSize);
  ASSERT_EQ(listener.seen.size(), 1u);
  EXPECT_EQ(listener.seen[0], rec.data());
  ASSERT_EQ(sink.ticks.size(), 1u);
  const TSTickRecord& t = sink.ticks[0];
  EXPECT_EQ(t.nExchange, 7);
  EXPECT_EQ(t.strCode, "0700");
  EXPECT_EQ(t.nTime, 93015);
  EXPECT_EQ(t.nPrice, 30120);
  EXPECT_EQ(t.nVolume, 4);
  EXPECT_EQ(t.cSide, 'B');
  hub.RemoveListener(&listener);
  hub.UnregisterTickSink(&sink);
}

}  // namespace
