// Signal blocks of the alert lists, message-data notifications, message and
// timer events: all on the proxy's thread.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "MsgVeltSim.h"
#include "VeltTestSupport.h"
#include "sim/Signal.h"

namespace {

using velttest::MarketFixture;
using velttest::NotifyWindow;

// A copy of what one callback call delivered, so a test can inspect it after the call has
// returned. A block of a type other than kSignalData keeps recs empty, whatever its header's count
// says.
struct Block {
  SignalBlockHeader h;
  std::vector<SignalRecord> recs;
};
// Guards g_blocks and g_threads, which OnBlock fills on the calling thread and the tests read on
// theirs. The callback gets no context argument, so what it collects has to live at namespace
// scope.
std::mutex g_lock;
std::vector<Block> g_blocks;
std::set<std::thread::id> g_threads;

void CALLBACK OnBlock(int kind, const void* data) {
  if (kind != 1 || !data) return;
  Block b;
  std::memcpy(&b.h, data, sizeof b.h);
  b.recs.resize(b.h.type == kSignalData ? b.h.count : 0);
  // Records are stepped by the header's recordSize, not by the size of the local struct: record 2
  // starts two recordSize after the header. Copying with memcpy asks no alignment of the incoming
  // bytes.
  for (size_t i = 0; i < b.recs.size(); ++i)
    std::memcpy(&b.recs[i], static_cast<const char*>(data) + sizeof b.h + i * b.h.recordSize, sizeof(SignalRecord));
  // The copy is complete before the lock is taken, so the lock covers only the two inserts.
  std::lock_guard<std::mutex> g(g_lock);
  g_blocks.push_back(b);
  g_threads.insert(std::this_thread::get_id());
}

class SignalVeltTest : public MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    // The globals outlive each fixture object, so a test would otherwise count the blocks of the
    // one before it.
    std::lock_guard<std::mutex> g(g_lock);
    g_blocks.clear();
    g_threads.clear();
  }
  void TearDown() override {
    // The callback goes before the market does. The result is not checked because some tests here
    // never register OnBlock.
    VeltRemoveCallBackDataEvent(1, OnBlock);
    MarketFixture::TearDown();
  }
  // Advances the market, waits for the proxy to work off what that caused, then dispatches the
  // messages posted to the window. A failed flush returns from this helper only; the calling test
  // goes on.
  void RunAndFlush(int seconds, int step = 60) {
    Run(seconds, step);
    ASSERT_TRUE(VeltMsgFlush(5000));
    Pump();
  }
  // The expected content of a list, computed from the simulator's own alerts up to now. The id
  // needs its suffix, as in "AL000003.TW", and must exist, since the lookup's result is
  // dereferenced.
  std::vector<sim::Alert> Items(const char* id) const {
    return sim::AlertListItems(market_->GetUniverse(), *sim::FindAlertList(id), market_->GetAlerts());
  }
  // The records of a list's data blocks in the order they came.
  static std::vector<std::pair<uint32_t, SignalRecord>> Received(const char* code) {
    // Takes the code without its suffix, as block headers carry it. Each record is paired with its
    // sequence number: a block with firstSeq 4 and three records yields 4, 5 and 6. It locks
    // g_lock itself, so a caller must not hold it.
    std::vector<std::pair<uint32_t, SignalRecord>> out;
    std::lock_guard<std::mutex> g(g_lock);
    for (const Block& b : g_blocks)
      if (b.h.type == kSignalData && std::string(b.h.alertCode) == code)
        for (uint32_t i = 0; i < b.h.count; ++i) out.emplace_back(b.h.firstSeq + i, b.recs[i]);
    return out;
  }
};

TEST_F(SignalVeltTest, LiveBlocksCarryEachAlertOnceInSequence) {
  NotifyWindow w([](int, const unsigned char*) {});
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_TRUE(VeltAddCallBackDataEvent(1, OnBlock));
  ASSERT_TRUE(VeltAddCallBackData(1, "AL000003.TW,AL000004.TW,AL000005.TW"));
  // 16200 seconds are four and a half hours, so the run begins at 09:00.
  RunAndFlush(4 * 3600 + 1800, 120);  // to 13:30
  size_t total = 0;
  for (const char* id : {"AL000003", "AL000004", "AL000005"}) {
    const std::vector<sim::Alert> items = Items((std::string(id) + ".TW").c_str());
    const auto got = Received(id);
    ASSERT_EQ(got.size(), items.size()) << id;
    total += got.size();
    for (size_t i = 0; i < got.size(); ++i) {
      // Numbering starts at 1 and runs on across blocks, so a lost or repeated alert shows up here
      // or in the size check.
      EXPECT_EQ(got[i].first, i + 1);
      const SignalRecord& r = got[i].second;
      const sim::Symbol& s = market_->GetUniverse().Symbols()[size_t(items[i].symbol)];
      EXPECT_EQ(std::string(r.symbol), s.id);
      EXPECT_EQ(int32_t(r.price), items[i].price);
      EXPECT_EQ(int32_t(r.totalVolume), int32_t(items[i].volume));
      EXPECT_EQ(int32_t(r.reference), market_->GetQuote(items[i].symbol).reference);
      EXPECT_TRUE(r.side == '0' || r.side == '1' || r.side == '2');
      // The time counts seconds from midnight: 09:00 is 32400, and comparing with 32399 lets an
      // alert at exactly that second pass.
      EXPECT_GT(int32_t(r.time), 9 * 3600 - 1);
    }
  }
  EXPECT_GT(total, 0u) << "a day without alerts tests nothing";
  // Locked only now, because Received takes the same non-recursive mutex in the loop above.
  std::lock_guard<std::mutex> g(g_lock);
  for (const Block& b : g_blocks) {
    EXPECT_EQ(int(b.h.market), 1);
    EXPECT_EQ(uint32_t(b.h.tradeDate), 20260105u);
    EXPECT_EQ(uint16_t(b.h.dataKind), kSignalDataKind);
    EXPECT_EQ(uint32_t(b.h.contentKind), kSignalContentAlerts);
    EXPECT_EQ(size_t(b.h.recordSize), sizeof(SignalRecord));
  }
  EXPECT_EQ(g_threads.count(std::this_thread::get_id()), 0u);
}

// Here the alerts exist before the subscription, so what arrives is the list's past and not live
// traffic.
TEST_F(SignalVeltTest, AddAndUpdateSendTheDaySoFarAndRemoveStops) {
  NotifyWindow w([](int, const unsigned char*) {});
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_TRUE(VeltAddCallBackDataEvent(1, OnBlock));
  RunAndFlush(4 * 3600 + 1800, 300);
  const char* id = "AL000003.TW";
  // Picks the longest of the three lists, and id moves along with n: with sizes 2, 5 and 3 it ends
  // at AL000004.TW and 5.
  size_t n = Items(id).size();
  for (const char* other : {"AL000004.TW", "AL000005.TW"})
    if (Items(other).size() > n) n = Items(id = other).size();
  ASSERT_GT(n, 0u);
  const std::string code = std::string(id).substr(0, 8);
  ASSERT_TRUE(VeltAddCallBackData(1, id));
  ASSERT_TRUE(VeltMsgFlush(5000));
  EXPECT_EQ(Received(code.c_str()).size(), n);
  ASSERT_TRUE(VeltUpdateData(id, 1, ""));
  ASSERT_TRUE(VeltMsgFlush(5000));
  const auto again = Received(code.c_str());
  // The blocks were not cleared in between, so both deliveries are counted and index n is the
  // first record of the second one.
  ASSERT_EQ(again.size(), 2 * n);
  EXPECT_EQ(again[n].first, 1u);  // from the first again

  ASSERT_TRUE(VeltRemoveCallBackData(1, id));
  { std::lock_guard<std::mutex> g(g_lock); g_blocks.clear(); }
  // The update is still accepted after the removal, but neither it nor another hour of market time
  // may bring a block.
  ASSERT_TRUE(VeltUpdateData(id, 1, ""));
  RunAndFlush(3600, 300);
  EXPECT_TRUE(Received(code.c_str()).empty());

  EXPECT_FALSE(VeltAddCallBackData(1, "2330.TW,NOSUCH"));
  EXPECT_FALSE(VeltAddCallBackData(2, id));
  EXPECT_FALSE(VeltAddCallBackDataEvent(1, nullptr));
}

TEST_F(SignalVeltTest, ANewTradingDateIsASunriseBlock) {
  NotifyWindow w([](int, const unsigned char*) {});
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_TRUE(VeltAddCallBackDataEvent(1, OnBlock));
  ASSERT_TRUE(VeltAddCallBackData(1, "AL000001.TW"));
  // Jumps to 08:00 on the next date; the single step afterwards lets the market act on the new
  // time.
  market_->GetClock().SetTime(velttest::Tw(20260106, 80000));
  market_->Step();
  ASSERT_TRUE(VeltMsgFlush(5000));
  std::lock_guard<std::mutex> g(g_lock);
  bool sunrise = false;
  for (const Block& b : g_blocks)
    if (b.h.type == kSignalSunrise) {
      sunrise = true;
      EXPECT_STREQ(b.h.alertCode, "AL000001");
      EXPECT_EQ(uint32_t(b.h.tradeDate), 20260106u);
    }
  EXPECT_TRUE(sunrise);
}

TEST_F(SignalVeltTest, MessageDataNotifyHopsOntoTheWindowThread) {
  // Filled without a lock, because the window's handler runs inside Pump on this thread.
  std::vector<std::pair<int, std::string>> got;
  NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (kind != VELTS_MSGDATA) return;
    int16_t k;
    // The record is a two-byte kind followed directly by zero-terminated text. A null code arrives
    // as empty text.
    std::memcpy(&k, rec, 2);
    got.emplace_back(k, reinterpret_cast<const char*>(rec + 2));
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_TRUE(VeltAddMsgDataNotify(7, nullptr));
  ASSERT_TRUE(VeltAddMsgDataNotify(8, "AL000003.TW"));
  EXPECT_FALSE(VeltAddMsgDataNotify(5, nullptr));
  ASSERT_TRUE(VeltMsgFlush(5000));
  Pump();
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{7, ""}, {8, "AL000003.TW"}}));
}

std::mutex g_evLock;
std::vector<std::string> g_events;
std::vector<std::pair<int, int>> g_ticks;

// Kind 1 is laid out as three characters, a four-byte length at offset 3, and the text from offset
// 7. That length is not aligned, hence the memcpy.
int CALLBACK OnMsg(int kind, const void* data, int length) {
  std::lock_guard<std::mutex> g(g_evLock);
  const char* p = static_cast<const char*>(data);
  if (kind == 1 && length > 8) {
    int32_t n;
    std::memcpy(&n, p + 3, 4);
    g_events.push_back(std::string(p, 3) + std::string(p + 7, size_t(n)));
  } else if (kind == 2 && length > 38) {
    // The leading "02" is added here and not read from the data; the test finds alert events by
    // it.
    g_events.push_back("02" + std::string(p + 2, 36));
  }
  return 1;
}

int CALLBACK OtherMsg(int, const void*, int) { return 0; }

void CALLBACK OnTimer(int date, int time) {
  std::lock_guard<std::mutex> g(g_evLock);
  g_ticks.emplace_back(date, time);
}

TEST_F(SignalVeltTest, MessageAndTimerEventsFollowTheMarket) {
  NotifyWindow w([](int, const unsigned char*) {});
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  ASSERT_TRUE(VeltAddMsgEvent(OnMsg));
  EXPECT_FALSE(VeltAddMsgEvent(OtherMsg));  // one per process
  ASSERT_TRUE(VeltAddTimerEvent(OnTimer));
  RunAndFlush(4 * 3600 + 1800, 300);  // through the close at 13:30
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // a tick of the push thread
  ASSERT_TRUE(VeltMsgFlush(5000));
  // Both callbacks are removed before the collected events are read, so nothing is added during
  // the checks.
  ASSERT_TRUE(VeltRemoveMsgEvent(OnMsg));
  ASSERT_TRUE(VeltRemoveTimerEvent(OnTimer));
  EXPECT_FALSE(VeltRemoveTimerEvent(OnTimer));
  std::lock_guard<std::mutex> g(g_evLock);
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "003<HobbMarketMsg Type=\"1\"/>"), g_events.end());
  bool alert = false;
  for (const std::string& e : g_events) alert = alert || e.compare(0, 2, "02") == 0;
  // Compared with the market instead of with true, so a day without alerts passes as long as no
  // alert event came.
  EXPECT_EQ(alert, !market_->GetAlerts().empty());
  ASSERT_FALSE(g_ticks.empty());
  EXPECT_EQ(g_ticks.back(), std::make_pair(VeltGetServerDate(), VeltGetServerTime()));
  // SetUp does not clear these two, so the test empties them itself.
  g_events.clear();
  g_ticks.clear();
}

}  // namespace
