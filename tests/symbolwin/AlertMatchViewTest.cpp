// The time-and-sales pane's match view: its lists, the ring of rows with the
// gap after the newest, the record buffer's growth with the lists' rows, the
// queue a second thread fills while the window's thread drains, the end of
// the view during events, and the pause.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "../common/QuoteRowFixture.h"
#include "../workspace/FakeStockMgr.h"
#include "DrawHelperHooks.h"
#include "ModeData.h"
#include "ScenarioUniverse.h"
#include "VeltProxy.h"
#include "ZEVAlertMatchView.h"
#include "ZEVModeData.h"

namespace {

using namespace quoterowtest;

TEST(AlertMatchView, ColumnCodesShowTheirRecordFields) {
  struct Case {
    int code, nameField, field;
  } cases[] = {{0, 0, 1},  {1, 0, 2},    {1, 1, 164}, {1, 4, 157}, {2, 0, 47}, {5, 0, 79},
               {6, 0, 51}, {11, 0, 112}, {12, 0, kQuoteNoValue},   {-1, 0, kQuoteNoValue}};
  for (const Case& c : cases)
    EXPECT_EQ(ZEVAlertMatchView::FieldOfCode(c.code, c.nameField), c.field) << c.code << "/" << c.nameField;
}

// The title names the watch list by its type: user and special lists, the
// groups of categories 1 and 3, the screening result, else the default list.
TEST(AlertMatchView, TheTitleNamesTheWatchListByItsType) {
  zephtest::RegionResourceScope region;
  ZephSymbolSetUniverse(zephtest::InstallUniverse());
  pagetest::CFakeStockMgr stock;
  ASSERT_TRUE(stock.lists.Init());
  const ModeDataHooks saved = GetModeDataHooks();
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  CString defaultList, screened, trades;
  defaultList.LoadString(ZEVAlertMatchView::kIdsDefaultList);
  screened.LoadString(ZEVAlertMatchView::kIdsScreenResult);
  trades.LoadString(ZEVAlertMatchView::kIdsTitleTrades);
  ASSERT_FALSE(screened.IsEmpty());
  struct Case {
    int type;
    const char* id;
    CString name;
  };
  // Before the user has a list, the default is the screening result's text.
  for (const Case& c : {Case{0, "", screened}, Case{5, "2330.TW", screened}, Case{4, "", screened}})
    EXPECT_EQ(ZEVAlertMatchView::ListNameOf(CListID(c.type, c.id)), c.name) << c.type;
  CStringArray ids;
  ids.Add("2330.TW");
  ASSERT_TRUE(stock.lists.AddSymbolList("U1", "我的清單", ids));
  for (const Case& c : {Case{1, "U1", "我的清單"}, Case{1, "NOSUCH", ""}, Case{2, "G03240", "半導體業"},
                        Case{3, "G03240", ""} /* a category-1 group is no type-3 list */,
                        Case{6, "LumoSYSLIST1", "權值股"}, Case{0, "", defaultList + "(我的清單)"},
                        Case{103, "x", defaultList + "(我的清單)"}})
    EXPECT_EQ(ZEVAlertMatchView::ListNameOf(CListID(c.type, c.id)), c.name) << c.type << " " << c.id;
  ZEVModeData settings;
  settings.SetSymbolList(CListID(2, "G03240"));
  ZEVAlertMatchView view;
  view.Setup(nullptr, &settings);
  EXPECT_EQ(view.GetTitleText(), "半導體業  " + trades);
  GetModeDataHooks() = saved;
  ZephSymbolSetUniverse(nullptr);
}

class AlertMatchViewTest : public QuoteRowFixture {
 protected:
  void SetUp() override {
    QuoteRowFixture::SetUp();
    m_saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    m_settings.SetFontSize(12);
    m_settings.SetTextFontFace("Arial");
    m_settings.SetDigitFontFace("Arial");
    m_settings.SetShowSymbolIDField(1);
    m_settings.SetShowSymbolnNameField(0);
    m_settings.SetShowHeader(0);
    CStringArray fields;
    for (const char* f : {"2", "3", "6"}) fields.Add(f);  // time, price, volume
    m_settings.SetAlertCheckField(fields);
    ASSERT_TRUE(m_parent.CreateEx(0, NULL, "pane", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 800, NULL, NULL));
  }
  void TearDown() override {
    if (m_view) m_view->DestroyView();
    m_view.reset();
    m_parent.DestroyWindow();
    GetDrawHelperHooks() = m_saved;
    QuoteRowFixture::TearDown();
  }
  // The view over the stock list, nLists lists of the given height.
  ZEVAlertMatchView* Make(int nLists, int cy) {
    m_view = std::make_unique<ZEVAlertMatchView>();
    m_view->SetStockList(&m_stocks);
    const CRect client(0, 0, 1000, cy), title(0, 0, 1000, 0);
    EXPECT_TRUE(m_view->Create(&m_parent, &client, &title, nLists));
    m_view->Setup(nullptr, &m_settings);
    m_view->RefreshRows(2);
    return m_view.get();
  }
  // The height that gives each list nRows rows.
  int HeightFor(int nRows) {
    ZEVAlertMatchView* probe = Make(1, 400);
    const int rowH = probe->GetList(0)->GetRowHeight();
    m_view->DestroyView();
    m_view.reset();
    return nRows * rowH + rowH / 2;
  }
  // The quote service's record of one alert tick.
  using Record = std::array<unsigned char, kVeltAlertTSSize>;
  static Record Tick(const char* code, int time, int price = 5000, int volume = 1, short exch = 1) {
    Record r{};
    std::memcpy(r.data(), &exch, 2);
    std::memset(r.data() + 2, ' ', 25);
    std::memcpy(r.data() + 2, code, std::strlen(code));
    std::memcpy(r.data() + 27, &time, 4);
    std::memcpy(r.data() + 31, &price, 4);
    std::memcpy(r.data() + 35, &volume, 4);
    r[39] = '1';
    return r;
  }
  const CQuoteRow* Newest() {
    const int slot = m_view->GetNewestSlot();
    return slot >= 0 ? m_view->GetBuffer().GetRow(m_view->GetRing()[size_t(slot)]) : nullptr;
  }

  DrawHelperHooks m_saved;
  ZEVModeData m_settings;
  CWnd m_parent;
  std::unique_ptr<ZEVAlertMatchView> m_view;
};

TEST_F(AlertMatchViewTest, ColumnCountsGiveOneToFiveLists) {
  for (auto [columns, lists] : {std::pair{0, 1}, {3, 3}, {7, 5}}) {
    ZEVAlertMatchView* v = Make(columns, 300);
    ASSERT_EQ(v->GetListCount(), lists) << columns;
    for (int k = 0; k < lists; k++)
      EXPECT_EQ(v->GetDlgItem(int(ZEVAlertMatchView::kFirstListID) + k), v->GetList(k)) << columns;
    v->DestroyView();
    m_view.reset();
  }
}

TEST_F(AlertMatchViewTest, MoreThanThreeRowsLeaveAGapAfterTheNewest) {
  for (int rows : {3, 4}) {
    ZEVAlertMatchView* v = Make(1, HeightFor(rows));
    ASSERT_EQ(v->GetRowsPerList(), rows);
    for (int i = 0; i < 10; i++) v->OnAlertTSEvent(Tick("1101", 90000 + i).data());
    ASSERT_EQ(v->TakeWaiting(), 10);
    const std::vector<int>& ring = v->GetRing();
    ASSERT_FALSE(ring.empty());
    const int newest = v->GetNewestSlot();
    ASSERT_GE(newest, 0);
    ASSERT_NE(Newest(), nullptr);
    EXPECT_EQ(Newest()->nSeconds, 9 * 3600 + 9) << rows;
    const size_t after = size_t((newest + 1) % int(ring.size()));
    EXPECT_EQ(v->GetCursor(), int(after)) << rows;
    if (rows > 3)
      EXPECT_EQ(ring[after], -1) << "the gap row";
    else
      EXPECT_EQ(std::count(ring.begin(), ring.end(), -1), 0) << "three rows: every slot holds a row";
    // The list marks the newest row.
    v->DestroyView();
    m_view.reset();
  }
}

TEST_F(AlertMatchViewTest, ManyVisibleRowsGrowTheBuffer) {
  ZEVAlertMatchView* v = Make(3, 800);
  int visible = 0;
  for (int k = 0; k < v->GetListCount(); k++) visible += v->GetList(k)->GetRowsPerPage(0);
  ASSERT_GT(visible, 100);
  ASSERT_LT(visible, 200);
  EXPECT_EQ(v->GetBuffer().GetCapacity(), 200);
  EXPECT_EQ(int(v->GetRing().size()), visible);
}

TEST_F(AlertMatchViewTest, ASecondThreadsTicksWaitForTheWindowsThread) {
  ZEVAlertMatchView* v = Make(2, 300);
  std::thread feeder([v] {
    for (int i = 0; i < 450; i++) v->OnAlertTSEvent(Tick("1101", 90000 + i % 60, 5000 + i).data());
    v->OnAlertTSEvent(Tick("NOSUCH", 90000).data());
  });
  feeder.join();
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetWaitingCount(), ZEVAlertMatchView::kMaxRows) << "the unlisted symbol is left out, the oldest go";
  EXPECT_EQ(v->TakeWaiting(), ZEVAlertMatchView::kMaxRows);
  EXPECT_EQ(v->GetWaitingCount(), 0);
  EXPECT_EQ(v->GetRowCount(), std::min(ZEVAlertMatchView::kMaxRows, v->GetBuffer().GetCapacity()));
  ASSERT_NE(Newest(), nullptr);
  EXPECT_EQ(Newest()->strID, "1101.TW");
  EXPECT_EQ(Newest()->nLast, 5000 + 449);
}

// The record names its symbol by exchange number and code: a code the list
// holds under another exchange is not the list's symbol.
TEST_F(AlertMatchViewTest, TheRecordsExchangeAndCodeNameTheSymbol) {
  ZEVAlertMatchView* v = Make(1, 300);
  struct Case {
    const char* code;
    short exch;
    const char* symbol;  // nullptr: dropped
  } cases[] = {{"0700", 7, "0700.HK"}, {"0700", 1, nullptr}, {"1101", 7, nullptr}, {"1101", 1, "1101.TW"},
               {"1101", 99, "1101.TW"} /* an exchange the tables lack is Taiwan's */};
  for (const Case& c : cases) {
    v->OnAlertTSEvent(Tick(c.code, 93000, 5000, 1, c.exch).data());
    EXPECT_EQ(v->TakeWaiting(), c.symbol ? 1 : 0) << c.code << "/" << c.exch;
    if (c.symbol && Newest()) {
      EXPECT_EQ(Newest()->strID, c.symbol);
    }
  }
}

TEST_F(AlertMatchViewTest, TheViewEndsWhileTheHubIsCallingIt) {
  ZEVAlertMatchView* v = Make(1, 300);
  const Record rec = Tick("1101", 93000, 5000, 2);
  std::atomic<bool> stop{false};
  std::thread feeder([&] {
    while (!stop) GetTSEventHub().Dispatch(rec.data(), int(rec.size()));
  });
  // Once the hub has reached the view, the view ends under it.
  while (v->GetWaitingCount() == 0) std::this_thread::yield();
  v->DestroyView();
  stop = true;
  feeder.join();
  EXPECT_EQ(v->GetWaitingCount(), 0);
  EXPECT_EQ(v->GetListCount(), 0);
  m_view.reset();
}

// Rows wait for the proxy's message-data notice of kind 6, which the pane
// hands on as its notice 48; other kinds of that notice leave them waiting.
TEST_F(AlertMatchViewTest, OnlyTheQueuedAlertsNoticeDrains) {
  ZEVAlertMatchView* v = Make(1, 300);
  std::thread feeder([v] { v->OnAlertTSEvent(Tick("1101", 90001).data()); });
  feeder.join();
  unsigned char notice[kVeltNotifySize] = {};
  for (const int kind : {7, 8}) {
    notice[0] = static_cast<unsigned char>(kind);
    EXPECT_EQ(v->OnDataNotify(VELTS_MSGDATA, notice), 0);
    EXPECT_EQ(v->GetWaitingCount(), 1) << kind;
  }
  notice[0] = ZEVAlertMatchView::kQueuedAlertsNotice;
  EXPECT_EQ(v->OnDataNotify(VELTS_MSGDATA, notice), 0);
  EXPECT_EQ(v->GetWaitingCount(), 0);
  EXPECT_EQ(v->GetRowCount(), 1);
}

TEST_F(AlertMatchViewTest, PausedTicksWaitUntilTheViewResumes) {
  ZEVAlertMatchView* v = Make(1, 300);
  EXPECT_EQ(v->SetPaused(1), 0);
  v->OnAlertTSEvent(Tick("1101", 90001).data());
  EXPECT_EQ(v->TakeWaiting(), 0);
  EXPECT_EQ(v->GetWaitingCount(), 1);
  EXPECT_EQ(v->SetPaused(0), 1);
  EXPECT_EQ(v->GetWaitingCount(), 0);
  EXPECT_EQ(v->GetRowCount(), 1);
}

}  // namespace

