// The signal board's data side without its pane: tab lists (repeats, the
// re-sort window, the cap, a new day), the tabs a board's alert ids make,
// full history following the shown tab, sunrise, the marquee's cycle, tab
// titles and the special alerts' conditions. Alert codes "TU..." are no
// scenario list's.
#include <gtest/gtest.h>

#include "SignalBlocks.h"
#include "SignalBoardData.h"

namespace {

using signaltest::BlockSpec;
using signaltest::RunOfBlocks;

// Builds alert items and feed blocks by hand and checks what the tab lists and the data manager
// make of them. The tab list tests call CSignalTabList directly, with no worker or subscription.
// The fixture's tests send blocks into the one shared CSignalCallBackDataAdapter, and the manager
// takes them up on its worker. Apply and Feed wait for that worker; a test that switches tabs
// waits itself before it reads what the switch changed. The adapter outlives a test, so each test
// feeds codes of its own.
std::shared_ptr<CSignalItem> Item(int seconds, int seq, short kind = 24, int date = 20260114) {
  auto p = std::make_shared<CSignalItem>();
  p->m_nSeconds = seconds;
  p->m_nSerial = seq;
  p->m_nDataKind = kind;
  p->m_nDate = date;
  p->m_strListID = "TU000001.TW";
  return p;
}

// Times and sequence numbers rise together and the newest comes last: Items(3, 1, 100) gives 100,
// 101, 102 with numbers 1, 2, 3. The newest item of a batch is at start + n - 1.
CSignalItemVec Items(int n, int firstSeq, int start) {
  CSignalItemVec v;
  for (int i = 0; i < n; i++) v.push_back(Item(start + i, firstSeq + i));
  return v;
}

TEST(SignalTabListTest, RepeatsKindsTheResortWindowAndNewDays) {
  CSignalTabList tab("TU000001.TW");
  CSignalItemVec out;
  BOOL inOrder = FALSE;
  EXPECT_FALSE(tab.AppendItems(Items(1, 1, 100), out, inOrder)) << "no list yet";
  tab.CreateItems();
  ASSERT_TRUE(tab.AppendItems(Items(3, 1, 100), out, inOrder));  // 100..102
  EXPECT_EQ(out.size(), 3u);
  // The same sequence numbers again, a kind-25 item of the same number, and
  // kinds no tab takes.
  CSignalItemVec mixed = Items(2, 2, 101);
  mixed.push_back(Item(103, 2, 25));
  mixed.push_back(Item(104, 9, 26));
  mixed.push_back(Item(105, 10, 0));
  ASSERT_TRUE(tab.AppendItems(mixed, out, inOrder));
  // Numbers 2 and 3 of kind 24 are repeats, and kinds 26 and 0 are dropped. Number 2 of kind 25
  // stays, so numbers count as seen per kind: 3 + 1 = 4 items.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->m_nDataKind, 25);
  EXPECT_EQ(tab.GetCount(), 4);

  // The newest item is at 103: a batch 11 s older re-sorts the tab, one 10 s
  // older (after the re-sort) is only appended.
  ASSERT_TRUE(tab.AppendItems(Items(1, 20, 92), out, inOrder));
  EXPECT_FALSE(inOrder);
  EXPECT_EQ(tab.GetItemAt(0)->m_nSeconds, 103) << "row 0 the newest after the re-sort";
  EXPECT_EQ(tab.GetItemAt(4)->m_nSeconds, 92);
  ASSERT_TRUE(tab.AppendItems(Items(1, 21, 93), out, inOrder));
  EXPECT_TRUE(inOrder);
  // Rows count back from the last item stored, so an item appended out of time order takes row 0
  // although 103 is later.
  EXPECT_EQ(tab.GetItemAt(0)->m_nSeconds, 93) << "appended, not sorted";
  EXPECT_EQ(tab.GetItemAt(6), nullptr);

  // The day decides before the time: 200 is later than any item held, but the 13th is before the
  // tab's 14th.
  EXPECT_FALSE(tab.AppendItems({Item(200, 50, 24, 20260113)}, out, inOrder)) << "a stale day";
  ASSERT_TRUE(tab.AppendItems({Item(50, 1, 24, 20260115)}, out, inOrder));
  EXPECT_EQ(tab.GetCount(), 1) << "a new day empties the tab and its seen numbers";
  EXPECT_EQ(out.size(), 1u);
}

TEST(SignalTabListTest, TheCapRefusesOldBatchesAndReplaceMerges) {
  CSignalTabList tab("TU000001.TW");
  tab.CreateItems();
  CSignalItemVec out;
  BOOL inOrder;
  ASSERT_TRUE(tab.AppendItems(Items(10000, 1, 1000), out, inOrder));
  // Full: a batch whose newest is not later than the oldest kept one is refused.
  EXPECT_FALSE(tab.AppendItems(Items(1, 20000, 1000), out, inOrder));
  tab.SetFullHistory(TRUE);
  EXPECT_TRUE(tab.AppendItems(Items(1, 20000, 1000), out, inOrder)) << "the full-history tab takes it";
  ASSERT_TRUE(tab.AppendItems(Items(100, 30000, 50000), out, inOrder));
  EXPECT_EQ(tab.GetCount(), 10101) << "full history: never trimmed";
  // 10000 + 1 + 100 = 10101 items are held; with the flag cleared, Trim takes away the 101 beyond
  // the cap.
  tab.SetFullHistory(FALSE);
  tab.Trim();
  EXPECT_EQ(tab.GetCount(), 10000);

  // A reload merges the store's items with those kept; only unseen ones count.
  CSignalTabList one("TU000001.TW");
  one.CreateItems();
  ASSERT_TRUE(one.AppendItems(Items(2, 5, 500), out, inOrder));
  EXPECT_FALSE(one.ReplaceItems({}));
  // Numbers 5 and 6 fall at 500 and 501 here too, the times of the two kept items, so four are
  // new: 2 + 4 = 6.
  ASSERT_TRUE(one.ReplaceItems(Items(6, 1, 496)));  // 1..6: 5 and 6 seen already
  EXPECT_EQ(one.GetCount(), 6);
  EXPECT_EQ(one.GetItemAt(5)->m_nSerial, 1) << "sorted by time, the oldest last in rows";
  CSignalTabList all("ALL");
  all.CreateItems();
  ASSERT_TRUE(all.ReplaceItems(Items(3, 1, 1)));
  // Numbers 1 and 2 are among the three already held, so a merge would leave 3.
  ASSERT_TRUE(all.ReplaceItems(Items(2, 1, 1)));
  EXPECT_EQ(all.GetCount(), 2) << "the overview simply takes the collection";
}

struct Sink : ISignalUIEventSink {
  std::vector<CString> changed;
  int sunrises = 0, refreshes = 0, resets = 0;
  void DoSunrise() override { sunrises++; }
  void OnTabDataChanged(const CString& key) override { changed.push_back(key); }
  void RequestRefresh() override { refreshes++; }
  void OnReset() override { resets++; }
};

class SignalUIDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sink = std::make_shared<Sink>();
    m_mgr.Init(m_sink);
  }
  void TearDown() override { m_mgr.Shutdown(); }
  // The order of the ids is the order of the tabs: with several ids, tab 0 is the overview and tab
  // n the n-th id.
  void Apply(std::initializer_list<const char*> ids) {
    CStringArray a;
    for (const char* s : ids) a.Add(s);
    m_data.SetAlertIDs(a);
    m_mgr.SetModeData(&m_data);
    m_mgr.WaitForWorker();  // subscribed before the proxy sends
  }
  // The code goes without the ".TW" the alert ids carry. Repeated numbers are dropped, so a second
  // feed of one code starts after the first: 10101 blocks from 1, then 10102.
  void Feed(const char* code, uint32_t first, int n, int start = 36000) {
    BlockSpec s;
    s.code = code;
    s.firstSeq = first;
    CSignalCallBackDataAdapter::GetInstance()->DoSignalCallBack(RunOfBlocks(s, n, start).data());
    m_mgr.WaitForWorker();
  }
  // Counts the live kind-24 items in the adapter's store, not in a tab of the manager. An id
  // without a store counts as 0.
  static int TabCount(const char* id) {
    auto s = CSignalCallBackDataAdapter::GetInstance()->FindStore(id, 24);
    CSignalItemVec v;
    if (s) s->GetLiveItems(v);
    return static_cast<int>(v.size());
  }

  std::shared_ptr<Sink> m_sink;
  // Passed to the manager by address; declared before m_mgr, it is destroyed after it.
  CSignalModeData m_data;
  CSignalUIDataManager m_mgr;
};

TEST_F(SignalUIDataTest, OneAlertIdShowsItsOwnListWithFullHistory) {
  Apply({"TU000001.TW"});
  CSignalCallBackDataAdapter* a = CSignalCallBackDataAdapter::GetInstance();
  EXPECT_EQ(a->GetSubscribeCount("TU000001.TW"), 1);
  EXPECT_EQ(m_mgr.GetFullHistoryAlertID(), "TU000001.TW");
  Feed("TU000001", 1, 10101, 0);
  EXPECT_EQ(m_mgr.GetItemCount(), 10101) << "tab 0 is the one list, kept whole";
  EXPECT_EQ(TabCount("TU000001.TW"), 10101) << "and so is its store";
  m_mgr.SetCurrentTab(1);
  EXPECT_EQ(m_mgr.GetCurrentTab(), 0) << "one list has only tab 0";
  CString all;
  all.LoadString(47331);
  EXPECT_EQ(m_mgr.GetTabTitle(0), all);
  EXPECT_EQ(m_mgr.GetTabTitle(2), "");
  EXPECT_GT(m_sink->refreshes, 0);
  EXPECT_TRUE(m_mgr.IsRefreshPending());
}

TEST_F(SignalUIDataTest, ThreeIdsTheShownTabHoldsFullHistoryAndSunriseEmptiesItsTab) {
  Apply({"TU000011.TW", "TU000012.TW", "TU000013.TW"});
  CSignalCallBackDataAdapter* a = CSignalCallBackDataAdapter::GetInstance();
  Feed("TU000011", 1, 3);
  Feed("TU000012", 1, 10101, 0);
  EXPECT_EQ(m_mgr.GetItemCount(), 10000) << "tab 0: the overview, capped as every tab but the shown list's";
  EXPECT_EQ(m_mgr.GetFullHistoryAlertID(), "");

  m_mgr.SetRefreshPending(FALSE);
  m_mgr.SetCurrentTab(2);
  m_mgr.WaitForWorker();
  EXPECT_EQ(a->GetFullHistoryCount("TU000012.TW"), 1);
  Feed("TU000012", 10102, 200, 20000);
  // While hidden, the tab was capped at 10000; once shown it only grows: 10000 + 200.
  EXPECT_EQ(m_mgr.GetItemCount(), 10200) << "the shown list keeps everything";
  EXPECT_TRUE(m_mgr.IsRefreshPending());
  // The flag stays set until it is cleared, so it is cleared before the feed whose effect is
  // checked.
  m_mgr.SetRefreshPending(FALSE);
  Feed("TU000013", 1, 2);
  EXPECT_FALSE(m_mgr.IsRefreshPending()) << "another tab's news waits for its tab";

  m_mgr.SetCurrentTab(0);
  m_mgr.WaitForWorker();
  EXPECT_EQ(a->GetFullHistoryCount("TU000012.TW"), 0);
  EXPECT_EQ(TabCount("TU000012.TW"), 10000) << "the store trimmed";
  m_mgr.SetCurrentTab(2);
  m_mgr.WaitForWorker();
  EXPECT_EQ(m_mgr.GetItemCount(), 10000) << "and the tab, on the worker";

  // A sunrise empties its tab and the overview, not the other tabs.
  BlockSpec sun;
  sun.code = "TU000011";
  sun.type = kSignalSunrise;
  sun.date = 20260115;
  // The block carries no items and goes to the adapter without Feed, so the test waits for the
  // worker itself.
  CSignalCallBackDataAdapter::GetInstance()->DoSignalCallBack(signaltest::MakeBlock(sun, {}).data());
  m_mgr.WaitForWorker();
  EXPECT_EQ(m_sink->sunrises, 1);
  EXPECT_EQ(m_mgr.GetAllCount(), 0);
  EXPECT_EQ(m_mgr.GetItemCount(), 10000) << "tab 2 keeps its items";
  m_mgr.SetCurrentTab(1);
  EXPECT_EQ(m_mgr.GetItemCount(), 0);
  m_mgr.SetCurrentTab(4);
  EXPECT_EQ(m_mgr.GetCurrentTab(), 1) << "beyond the ids: nothing";
}

TEST_F(SignalUIDataTest, TheMarqueeCyclesTheFiftyNewestAndRestartsOnNews) {
  Apply({"TU000021.TW", "TU000022.TW"});
  struct Case {
    int items, restartAt;
  };
  const Case cases[] = {{20, 20}, {70, 50}};
  uint32_t seq = 1;
  for (const Case& c : cases) {
    // Each pass tops the overview up: 20 - 0 = 20 items from number 1, then 70 - 20 = 50 from
    // number 21.
    Feed("TU000021", seq, c.items - m_mgr.GetAllCount(), 36000 + static_cast<int>(seq));
    seq = static_cast<uint32_t>(c.items) + 1;
    ASSERT_EQ(m_mgr.GetAllCount(), c.items);
    const auto newest = m_mgr.GetItemAt(0);
    for (int row = 0; row < c.restartAt; row++) EXPECT_EQ(m_mgr.GetNextMarqueeItem(), m_mgr.GetItemAt(row)) << row;
    // This extra call leaves the cycle one row in, so the next pass depends on the restart its
    // feed brings.
    EXPECT_EQ(m_mgr.GetNextMarqueeItem(), newest) << c.items << ": back to the newest";
  }
  // Rows 0 and 1 have now been given, so without the restart the next call would return row 2.
  m_mgr.GetNextMarqueeItem();
  Feed("TU000022", 1, 1, 40000);
  EXPECT_EQ(m_mgr.GetNextMarqueeItem(), m_mgr.GetItemAt(0)) << "in-order news restarts the cycle";
}

TEST_F(SignalUIDataTest, SpecialAlertsTakeTheirConditionsParameters) {
  Apply({"TU000031.TW", "AL000135.TW"});
  std::vector<CSignalCondition>& cs = m_data.GetConditions();
  cs.clear();
  CSignalCondition ratio(1, 1, 1);
  ratio.SetValues({150});
  // SetLast ties a condition to the position of an alert id: 1 is AL000135.TW, the second id. The
  // vector holds them the other way round, so a lookup by vector index would pick the wrong
  // condition.
  ratio.SetLast(1);
  cs.push_back(ratio);
  CSignalCondition amount(1, 0, 1);
  amount.SetValues({500, 20, 3, 4, 5, 6, 7, 8, 9, 77});
  amount.SetLast(0);
  cs.push_back(amount);
  // The conditions changed after Apply, so the data is set again before anything is filtered.
  m_mgr.SetModeData(&m_data);
  m_mgr.WaitForWorker();

  auto item = [](int tick, int ref) {
    auto p = std::make_shared<CSignalItem>();
    p->m_strListID = "AL000135.TW";
    p->m_nMarket = 1;
    p->m_nValue = tick;
    p->m_nRefVolume = ref;
    return p;
  };
  CSignalItemVec kept;
  // 151 / 100 = 1.51 passes the limit of 150 percent, 150 / 100 equals it and does not, and the
  // null item is skipped.
  m_mgr.FilterItems({item(151, 100), item(150, 100), nullptr}, kept);
  ASSERT_EQ(kept.size(), 1u) << "a ratio above 1.5 only";
  EXPECT_EQ(kept[0]->m_nValue, 151);
  double t = 0;
  // The lookup matches the condition's first two constructor values, so it passes over the ratio
  // (1, 1) and returns the first value of the amount (1, 0).
  EXPECT_TRUE(GetSignalConditionThreshold(cs, 1, 0, t));
  EXPECT_EQ(t, 500);
  EXPECT_FALSE(GetSignalConditionThreshold(cs, 7, 0, t)) << "no condition of that market";

  // Placeholders: %10 is never read as %1 and 0.
  CSignalItem msg;
  msg.m_strListID = "AL000135.TW";
  msg.m_nMarket = 1;
  CString text = "%1 %2";
  // The ratio condition has one value, so %2 has nothing to take and stays in the text.
  m_mgr.FormatItemMessage(msg, text);
  EXPECT_EQ(text, "150 %2") << "the condition of the alert's own position";
  // The tenth value is 77; replacing %1 first would turn %10 into 5000.
  CString title = "%1/%2/%10";
  ASSERT_TRUE(m_data.FillConditionValues(0, title));
  EXPECT_EQ(title, "500/20/77");
}

}  // namespace
