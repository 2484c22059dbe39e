// The signal call-back adapter's stores: how each block of an alert list is
// classified against the kept items, what the listeners hear, the trim and
// full history, sunrise, counted subscriptions and blocks of sizes no proxy
// sends. Alert codes "TS..." are no scenario list's, so nothing arrives
// unasked.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SignalBlocks.h"
#include "SignalCallBackDataAdapter.h"

namespace {

using signaltest::BlockSpec;
using signaltest::MakeBlock;
using signaltest::RunOfBlocks;

// Records what the adapter tells a listener, in order, so a test can check that a call came and
// also that none did. Keeping the shared pointers in lists holds the delivered vectors alive after
// the call returns.
struct Heard : ISignalDataListener {
  std::vector<std::pair<CString, size_t>> data;  // (alert id, items)
  std::vector<std::shared_ptr<const CSignalItemVec>> lists;
  std::vector<CString> sunrises;
  int resets = 0;
  void OnSignalData(const CString& id, std::shared_ptr<const CSignalItemVec> items) override {
    data.push_back({id, items->size()});
    lists.push_back(items);
  }
  void DoSunrise(const CString& id) override { sunrises.push_back(id); }
  void OnReset() override { resets++; }
};

// The adapter is one instance shared by all these tests, so stores and counts would leak from one
// into the next. Each test therefore uses alert codes of its own and gives back what it
// subscribed.
class AlertStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { A()->AddListener(&m_heard); }
  // The listener goes first: m_heard dies with the test, and the adapter must not keep its
  // address. Then each Subscribe call is undone once, so the adapter's counts return to what they
  // were.
  void TearDown() override {
    A()->RemoveListener(&m_heard);
    for (const CString& id : m_ids) A()->UnsubscribeAlertIDs({id});
  }
  static CSignalCallBackDataAdapter* A() { return CSignalCallBackDataAdapter::GetInstance(); }
  // With bPrimary the id is also passed as the subscription's primary id, which turns on full
  // history for it from the start.
  void Subscribe(const CString& id, BOOL bPrimary = FALSE) {
    A()->SubscribeAlertIDs({id}, bPrimary ? id : CString());
    m_ids.push_back(id);
  }
  // Only the address is handed over, so the block's extent comes from its own header. The stores
  // and m_heard are up to date when this returns, which is why the tests can check right after it.
  static void Feed(const std::vector<unsigned char>& b) { A()->DoSignalCallBack(b.data()); }
  // Counts the items kept for one id and kind; an id without such a store leaves v empty and gives
  // 0.
  static size_t Live(const CString& id, int kind = 24) {
    CSignalItemVec v;
    A()->GetAlertItems(id, kind, v);
    return v.size();
  }

  Heard m_heard;
  std::vector<CString> m_ids;
};

TEST_F(AlertStoreTest, BlocksAreClassifiedAgainstTheKeptItems) {
  Subscribe("TS000001.TW");
  BlockSpec s;
  s.code = "TS000001";
  struct Case {
    const char* what;
    uint32_t date, first;
    int count, start;
    size_t heard;  // items the listeners get (0: no call)
    size_t live;
  };
  // The cases build on one store and must run in this order. The block with first 7 and count 2
  // carries 7 and 8: 7 is already kept, so one item is heard and the store grows from 7 to 8. The
  // last case drops those 8 and keeps its own 3.
  const Case cases[] = {
      {"first block: append", 20260114, 1, 5, 36000, 5, 5},
      {"the same records again", 20260114, 3, 3, 36002, 0, 5},
      {"later records: append", 20260114, 6, 2, 36005, 2, 7},
      {"inside the kept range, one new: insert", 20260114, 7, 2, 35990, 1, 8},
      {"an older day: ignored", 20260113, 20, 3, 36100, 0, 8},
      {"a new day: the store starts again", 20260115, 1, 3, 37000, 3, 3},
  };
  for (const Case& c : cases) {
    s.date = c.date;
    s.firstSeq = c.first;
    const size_t before = m_heard.data.size();
    Feed(RunOfBlocks(s, c.count, c.start));
    // The last entry counts only if this block added one; otherwise it would be the previous
    // case's call read again.
    const size_t heard = m_heard.data.size() > before ? m_heard.data.back().second : 0;
    EXPECT_EQ(heard, c.heard) << c.what;
    EXPECT_EQ(Live("TS000001.TW"), c.live) << c.what;
  }
  CSignalItemVec v;
  ASSERT_TRUE(A()->GetAlertItems("TS000001.TW", 24, v));
  EXPECT_EQ(v[0]->m_nDate, 20260115);
  EXPECT_FALSE(A()->GetAlertItems("TS000001.TW", 26, v)) << "no store of kind 26";
}

// Times are seconds since midnight: 35000 is 9 * 3600 + 43 * 60 + 20, so 09:43:20. Number 12 has
// the highest sequence number but the earliest time, so it moves to the front and number 11, at
// 36010, ends up last.
TEST_F(AlertStoreTest, AnInsertSortsByTimeAndTheItemCarriesTheRecord) {
  Subscribe("TS000002.HK");
  BlockSpec s;
  s.code = "TS000002";
  s.market = 7;
  s.symbol = "0700.HK";
  s.firstSeq = 10;
  Feed(MakeBlock(s, {{36000, 100}, {36010, 110}}));
  s.firstSeq = 10;  // 10 seen, 11 seen, 12 new and earlier than both
  Feed(MakeBlock(s, {{36000, 100}, {36010, 110}, {35000, 90}}));
  CSignalItemVec v;
  ASSERT_TRUE(A()->GetAlertItems("TS000002.HK", 24, v));
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0]->m_nSerial, 12);
  EXPECT_EQ(v[0]->m_strTime, "09:43:20");
  const CSignalItem& it = *v[2];
  EXPECT_EQ(it.m_strListID, "TS000002.HK");
  EXPECT_EQ(it.m_strSymbolID, "0700.HK");
  EXPECT_EQ(it.m_nPrice, 110);
  EXPECT_EQ(it.m_nValue, 5);
  EXPECT_EQ(it.m_nTotalVolume, 1200);
  EXPECT_EQ(it.m_nReference, 60000);
  EXPECT_EQ(it.m_cSide, '2');
  EXPECT_EQ(it.m_nMarket, 7);
  EXPECT_EQ(it.m_nDataKind, 24);
  EXPECT_EQ(it.m_nDate, 20260114);
  // The expected market name is read from the string resources, so the check holds whatever text
  // the resource carries.
  CString hk;
  hk.LoadString(47338);
  EXPECT_EQ(it.m_strMarketText, hk);
}

// The store starts with 100..104. An earlier batch that leaves a gap is set aside, out of
// GetAlertItems and unheard, until a later batch closes the gap.
TEST_F(AlertStoreTest, ABatchBeforeTheKeptOnesWaitsAndTheOneReachingThemMerges) {
  Subscribe("TS000003.TW");
  BlockSpec s;
  s.code = "TS000003";
  s.firstSeq = 100;
  Feed(RunOfBlocks(s, 5, 40000));
  ASSERT_EQ(m_heard.data.size(), 1u);

  s.firstSeq = 10;  // 10..12, a gap before 100
  Feed(RunOfBlocks(s, 3, 36000));
  EXPECT_EQ(m_heard.data.size(), 1u) << "held back: nobody is told";
  auto store = A()->FindStore("TS000003.TW", 24);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetBackfillCount(), 3u);
  EXPECT_EQ(Live("TS000003.TW"), 5u);
  s.firstSeq = 5;  // not after the held-back ones' newest: ignored
  Feed(RunOfBlocks(s, 3, 35000));
  EXPECT_EQ(store->GetBackfillCount(), 3u);

  s.firstSeq = 13;  // 13..100 reaches the oldest kept number
  Feed(RunOfBlocks(s, 88, 37000));
  ASSERT_EQ(m_heard.data.size(), 2u);
  // 13..100 is 88 records, but 100 is already kept, so 87 are new. With the 3 held back that makes
  // 90, and 5 + 90 gives the 95 below.
  EXPECT_EQ(m_heard.data.back().second, 3u + 87u) << "the held-back items and the batch's in one call";
  EXPECT_EQ(Live("TS000003.TW"), 95u);
  EXPECT_EQ(store->GetBackfillCount(), 0u);
  EXPECT_EQ(store->GetMode(), CSignalAlertStore::Mode::Complete);
  // Once complete, an earlier sequence number inserts.
  s.firstSeq = 1;
  Feed(RunOfBlocks(s, 2, 30000));
  EXPECT_EQ(Live("TS000003.TW"), 97u);
}

// Trimming has two limits: nothing is cut up to 10,100 items, and one more cuts the store to
// 10,000. The gap between them spares a trim on each new item once the cap is reached.
TEST_F(AlertStoreTest, TheCapAppliesPastTheTriggerUnlessFullHistoryIsOn) {
  BlockSpec s;
  s.code = "TS000004";
  Subscribe("TS000004.TW");
  Feed(RunOfBlocks(s, 10100, 0));
  EXPECT_EQ(Live("TS000004.TW"), 10100u) << "10,100 is the trigger, not the cap";
  s.firstSeq = 10101;
  Feed(RunOfBlocks(s, 1, 20000));
  EXPECT_EQ(Live("TS000004.TW"), 10000u);
  CSignalItemVec v;
  A()->GetAlertItems("TS000004.TW", 24, v);
  // Of the numbers 1..10101 the newest 10,000 stay, so the oldest one left is 102.
  EXPECT_EQ(v.front()->m_nSerial, 10102 - 10000);

  A()->SetFullHistory("TS000004.TW", TRUE);
  A()->SetFullHistory("TS000004.TW", TRUE);  // a second board
  s.firstSeq = 10102;
  // 10,000 + 200 is past the trigger, so only the full-history requests keep this store from being
  // cut.
  Feed(RunOfBlocks(s, 200, 20001));
  EXPECT_EQ(Live("TS000004.TW"), 10200u);
  A()->SetFullHistory("TS000004.TW", FALSE);
  EXPECT_EQ(Live("TS000004.TW"), 10200u) << "the other board still wants it all";
  A()->SetFullHistory("TS000004.TW", FALSE);
  EXPECT_EQ(Live("TS000004.TW"), 10000u) << "trimmed when the last request ends";
  EXPECT_EQ(A()->GetFullHistoryCount("TS000004.TW"), 0);

  // The primary id of a subscription keeps everything from the start.
  BlockSpec p;
  p.code = "TS000005";
  Subscribe("TS000005.TW", TRUE);
  // The same 10,101 items that caused the trim above, here left whole.
  Feed(RunOfBlocks(p, 10101, 0));
  EXPECT_EQ(Live("TS000005.TW"), 10101u);
}

TEST_F(AlertStoreTest, SunriseMarketsAndBlocksThatAreDropped) {
  Subscribe("TS000006.TW");
  BlockSpec s;
  s.code = "TS000006";
  Feed(RunOfBlocks(s, 3));
  ASSERT_EQ(Live("TS000006.TW"), 3u);

  // A sunrise block carries no records; its date alone decides whether the store is emptied and
  // the listeners are told.
  BlockSpec sun = s;
  sun.type = kSignalSunrise;
  sun.date = 0;
  Feed(MakeBlock(sun, {}));
  EXPECT_TRUE(m_heard.sunrises.empty()) << "a sunrise without a date does nothing";
  EXPECT_EQ(Live("TS000006.TW"), 3u);
  sun.date = 20260115;
  Feed(MakeBlock(sun, {}));
  ASSERT_EQ(m_heard.sunrises.size(), 1u);
  EXPECT_EQ(m_heard.sunrises[0], "TS000006.TW");
  EXPECT_EQ(Live("TS000006.TW"), 0u);

  // Market code 3 is Taiwan's; 8 and 9 the mainland's.
  Subscribe("TS000007.TW");
  Subscribe("TS000007.SZ");
  // Both blocks have the same code and sequence number; only the market code sends them to
  // different ids and stores.
  BlockSpec m = s;
  m.code = "TS000007";
  m.market = 3;
  Feed(RunOfBlocks(m, 1));
  m.market = 9;
  Feed(RunOfBlocks(m, 1));
  ASSERT_GE(m_heard.data.size(), 3u);
  EXPECT_EQ(m_heard.data[m_heard.data.size() - 2].first, "TS000007.TW");
  EXPECT_EQ(m_heard.data.back().first, "TS000007.SZ");

  const size_t before = m_heard.data.size();
  struct Drop {
    const char* what;
    BlockSpec spec;
    long count;
  };
  BlockSpec small = s, big = s, huge = s, kind = s, content = s, other = s;
  small.recordSize = 57;
  big.recordSize = 4097;
  // 4096 is itself an accepted record size, so it is the total that is refused: 4096 * 4097 =
  // 16,781,312 bytes, over the 16,777,216 of 16 MB.
  huge.recordSize = 4096;
  kind.dataKind = 26;
  content.content = 25;
  other.code = "TS000099";  // no board subscribed it
  // A sequence number not used before for these ids, so a silent listener cannot be put down to
  // records already kept.
  for (BlockSpec* p : {&small, &big, &huge, &kind, &content, &other}) p->firstSeq = 50;
  const Drop drops[] = {
      {"record size 57", small, -1},         {"record size 4097", big, -1},
      {"more than 16 MB", huge, 4097},       {"data kind 26", kind, -1},
      {"content other than alerts", content, -1}, {"an id nobody subscribed", other, -1},
  };
  for (const Drop& d : drops) {
    // The header may claim more records than these bytes hold: never read.
    Feed(MakeBlock(d.spec, {{36000, 1}}, d.count));
    EXPECT_EQ(m_heard.data.size(), before) << d.what;
  }
  EXPECT_EQ(Live("TS000099.TW"), 0u);
  // A 58-byte record is read.
  BlockSpec least = s;
  // 58 is the smallest size accepted, one above the refused 57. This block also shows that the
  // subscription was still live while the others were dropped.
  least.recordSize = 58;
  least.firstSeq = 60;
  Feed(MakeBlock(least, {{36000, 1}, {36001, 2}}));
  EXPECT_EQ(Live("TS000006.TW"), 2u);
}

TEST_F(AlertStoreTest, TwoBoardsShareOneRegistrationAndTheStoresLastUntilTheSecondLeaves) {
  const CString id = "TS000008.TW";
  // Called directly and not through Subscribe, because the test does the releasing itself and
  // TearDown must not release these ids again.
  A()->SubscribeAlertIDs({id, "TS000009.TW"}, CString());
  A()->SubscribeAlertIDs({id}, CString());
  EXPECT_EQ(A()->GetSubscribeCount(id), 2);
  BlockSpec s;
  s.code = "TS000008";
  Feed(RunOfBlocks(s, 4));
  A()->UnsubscribeAlertIDs({id});
  EXPECT_EQ(Live(id), 4u) << "one board still holds it";
  A()->UnsubscribeAlertIDs({id, "TS000009.TW"});
  EXPECT_EQ(A()->GetSubscribeCount(id), 0);
  EXPECT_EQ(A()->FindStore(id, 24), nullptr);
  // The count must stay at 0; if it went negative, the next board's subscription would not bring
  // it to 1.
  A()->UnsubscribeAlertIDs({id});  // never counted now: skipped
  EXPECT_EQ(A()->GetSubscribeCount(id), 0);

  // A reset tells every listener and empties the stores.
  Subscribe("TS000010.TW");
  s.code = "TS000010";
  Feed(RunOfBlocks(s, 2));
  A()->Resubscribe();
  EXPECT_EQ(m_heard.resets, 1);
  EXPECT_EQ(Live("TS000010.TW"), 0u);
}

// The proxy's thread delivers while a board's worker subscribes and leaves:
// the sanitizers watch; the result is checked after both threads joined.
TEST_F(AlertStoreTest, TheProxyThreadAgainstSubscriptions) {
  // This subscription holds the count at 1 or more throughout. Without it, the board's release
  // could take the count to 0 and drop the store, and the total at the end would depend on timing.
  // TS000012.TW has no such holder, so its registration comes and goes in each round.
  Subscribe("TS000011.TW");
  std::thread proxy([] {
    BlockSpec s;
    s.code = "TS000011";
    for (int i = 0; i < 200; i++) {
      // Batches follow on without gap or overlap: 1..5, 6..10, up to 996..1000, each also later in
      // time.
      s.firstSeq = static_cast<uint32_t>(1 + i * 5);
      Feed(RunOfBlocks(s, 5, 36000 + i * 5));
    }
  });
  std::thread board([] {
    for (int i = 0; i < 200; i++) {
      A()->SubscribeAlertIDs({"TS000011.TW", "TS000012.TW"}, CString());
      // Even rounds ask for full history and odd rounds end it, so requests and releases pair up
      // over the 200 rounds.
      A()->SetFullHistory("TS000011.TW", i % 2 == 0);
      A()->UnsubscribeAlertIDs({"TS000011.TW", "TS000012.TW"});
    }
  });
  proxy.join();
  board.join();
  A()->SetFullHistory("TS000011.TW", FALSE);
  EXPECT_EQ(A()->GetSubscribeCount("TS000011.TW"), 1);
  // 200 batches of 5 give 1000 items, far below the cap, so switching full history on and off
  // cannot trim any of them.
  EXPECT_EQ(Live("TS000011.TW"), 1000u);
}

}  // namespace
