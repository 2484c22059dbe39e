// The single-symbol pane's watch list bound to the list manager by name
// wherever the list is set or changes; the settings' Update forms; the pane's
// size, information-table and colour-scheme notices.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include <KorrProxy.h>
#include <StockList.h>
#include <SymbolTableMgr.h>
#include <ZephSymbolListMgr.h>
#include <zephSymbolSim.h>

#include "../support/LogCapture.h"
#include "../workspace/FakeStockMgr.h"
#include "PaneMessages.h"
#include "TickPaneFixture.h"
#include "TickTabStrip.h"

namespace {

using ticktest::TickPaneFixture;

TEST(TickModeDataUpdate, UpdateFormsStoreAndTellOnlyAChange) {
  using Update = BOOL (CTickModeData::*)(int);
  using Get = int (CTickModeData::*)() const;
  struct Case {
    const char* name;
    Update update;
    Get get;
  } cases[] = {
      {"ShowTitle", &CTickModeData::UpdateShowTitle, &CTickModeData::GetShowTitle},
      {"ShowGroupInfo", &CTickModeData::UpdateShowGroupInfo, &CTickModeData::GetShowGroupInfo},
      {"ShowTab", &CTickModeData::UpdateShowTab, &CTickModeData::GetShowTab},
      {"Percent", &CTickModeData::UpdatePercent, &CTickModeData::GetPercent},
      {"Ind", &CTickModeData::UpdateInd, &CTickModeData::GetInd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTickModeData data;
    // Starting from the value a new record holds keeps the test free of the defaults, and adding 7
    // is sure to be a change.
    const int before = (data.*c.get)();
    EXPECT_FALSE((data.*c.update)(before));
    EXPECT_TRUE((data.*c.update)(before + 7));
    EXPECT_EQ((data.*c.get)(), before + 7);
    EXPECT_FALSE((data.*c.update)(before + 7));
  }
  // LockSymbol is tried as a flag, and ShowInd cannot stand in the table above because its getter
  // does not return what was stored.
  CTickModeData data;
  EXPECT_TRUE(data.UpdateLockSymbol(1));
  EXPECT_FALSE(data.UpdateLockSymbol(1));
  EXPECT_TRUE(data.GetLockSymbol());
  // ShowInd is stored but always reads FALSE (the indicator window is not offered).
  EXPECT_TRUE(data.UpdateShowInd(0));  // a new record holds 1
  // The change is judged against the stored 0 and not against the getter, which reads FALSE before
  // and after.
  EXPECT_TRUE(data.UpdateShowInd(1));
  EXPECT_FALSE(data.UpdateShowInd(1));
  EXPECT_FALSE(data.GetShowInd());
}

// Runs the pane against a list manager with two named lists: L1 "First" with two symbols and L2
// "Second" with one. The different lengths tell the lists apart.
class TickPaneListBindTest : public TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    // The pointer shares ownership with the market but points at its universe, so the market stays
    // alive as long as the universe is set.
    ZephSymbolSetUniverse(std::shared_ptr<const sim::Universe>(market_, &market_->GetUniverse()));
    ASSERT_TRUE(stock.lists.Init(stockDir.path().c_str()));
    CStringArray first, second;
    first.Add("2330.TW");
    first.Add("2317.TW");
    second.Add("2454.TW");
    ASSERT_TRUE(stock.lists.AddSymbolList("L1", "First", first));
    ASSERT_TRUE(stock.lists.AddSymbolList("L2", "Second", second));
    // The list objects read the manager's lists.
    stock.makeList = [this](CListID* pID) {
      auto* p = new CStockList;
      CStringArray ids;
      pID->GetSymbolList(stock.lists, ids);
      for (INT_PTR i = 0; i < ids.GetSize(); i++) p->Add(ids[i]);
      // The list reports the id it was asked for. A different id would be taken over into the
      // settings, as the list notice test below relies on.
      p->SetListID(*pID);
      return p;
    };
    // Set after the base SetUp, which saves the earlier hooks and installs its own symbol service
    // only when none is there.
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
  }
  void TearDown() override {
    // The stock manager belongs to this derived fixture and dies before the base's pane, so the
    // pane closes and the hook is cleared while it still exists.
    if (pane.m_hWnd) pane.DestroyWindow();
    GetModeDataHooks().fnStockMgr = nullptr;
    ZephSymbolSetUniverse(nullptr);
    TickPaneFixture::TearDown();
  }
  pagetest::CFakeStockMgr stock;
};

// The list id the page gives carries no name: every place that sets or
// changes the watch list binds it to the manager's list of that id.
TEST_F(TickPaneListBindTest, TheWatchListIsBoundByNameWhereverItIsSetOrChanges) {
  // Made with an id and no name, so the name "Second" can only come from the manager's list.
  const CListID second(1, "L2");
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* id;
    const char* name;  // "" not bound
  } cases[] = {
      {"start-up",
       [this] {
         pane.DestroyWindow();
         Open("2330.TW", 1, 3);
       },
       "L1", "First"},
      {"1538 another list", [&] { pane.SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&second), 0); }, "L2",
       "Second"},
      {"1544 a symbol", [this] { pane.SendMessage(WM_PANE_FORCE_SYMBOL, reinterpret_cast<WPARAM>("2317.TW"), 0); },
       "L1", "First"},
      {"1544 no symbol", [this] { pane.SendMessage(WM_PANE_FORCE_SYMBOL, reinterpret_cast<WPARAM>(""), 0); }, "L1",
       ""},
      {"settings with another list",
       [&] {
         // The new list goes into a copy, so that ApplySettings finds a difference from the
         // settings in use.
         CTickModeData copy(pane.data);
         copy.SetSymbolList(second);
         pane.ApplySettings(copy);
       },
       "L2", "Second"},
      {"settings with the same list",
       [this] {
         CTickModeData copy(pane.data);
         pane.ApplySettings(copy);
       },
       "L1", ""},
  };
  Open("2330.TW", 1, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The plain setter stores the id without binding it. Each case therefore starts with a
    // nameless L1, and a name found afterwards was put there by the act itself. An empty symbol,
    // or settings with the same list, leaves it nameless.
    pane.data.SetSymbolList(CListID(1, "L1"));
    c.act();
    EXPECT_EQ(pane.data.GetListID().GetID(), CString(c.id));
    EXPECT_EQ(pane.data.GetListID().GetName(), CString(c.name));
  }
  // The list the settings gave is the one the pane steps through, and names its source.
  ASSERT_NE(pane.GetSymbolListObject(), nullptr);
  // The last case changed only the stored id back to L1 and opened no list. The pane still steps
  // through L2 from the case before, which has one symbol where L1 has two.
  EXPECT_EQ(pane.GetSymbolListObject()->GetCount(), 1);
  ASSERT_NE(pane.GetSymbolSource(), nullptr);
  EXPECT_EQ(pane.GetSymbolSource()->GetID(), CString("L2"));
}

// A list change the watch list cannot read again in place opens it anew; the
// new id the settings keep is bound by name too.
TEST_F(TickPaneListBindTest, AListNoticeKeepsTheReopenedListBoundByName) {
  int made = 0;
  stock.makeList = [&made](CListID* pID) {
    auto* p = new CStockList;
    p->Add("2454.TW");
    // The first call, at opening, makes the counter 1 and answers with the requested L1. The next
    // call answers with L2, as if the list had come back under another id.
    p->SetListID(++made == 1 ? *pID : CListID(1, "L2"));
    return p;
  };
  pane.data.SetSymbolList(CListID(1, "L1"));
  Open("2330.TW", 1, 3);
  KORR_NOTIFY rec = {};
  rec.nCode = 4;
  // The notice is sent and not posted, so the record on the stack is still valid while the pane
  // reads it. The list made here has no manager and never counts as up to date, which forces the
  // reopening.
  pane.SendMessage(WM_USER + 110, KORR_NOTIFY_CALL, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(pane.data.GetListID().GetID(), CString("L2"));
  EXPECT_EQ(pane.data.GetListID().GetName(), CString("Second"));
}

class TickPaneNoticeTest : public TickPaneFixture {};

TEST_F(TickPaneNoticeTest, ChildrenReadTheShownCodeAndTheConfiguredSubstitute) {
  CString code;
  Open("", 1, 3);
  EXPECT_FALSE(pane.GetReadIDOrID(code)) << "no key";
  EXPECT_EQ(pane.GetSymbolSource(), nullptr) << "no list";
  pane.DestroyWindow();
  Open("2330.TW", 1, 3);
  CString shown;
  ASSERT_TRUE(pane.GetStockKey()->GetReadID(shown));
  EXPECT_TRUE(pane.GetReadIDOrID(code));
  // The shown code has priority; the plain symbol id stands in when the key has none.
  EXPECT_EQ(code, shown.IsEmpty() ? CString("2330.TW") : shown);
  EXPECT_FALSE(pane.HasSeveralFrames()) << "no page";
  // The kinds are compared as whole numbers, with blanks allowed around them: "270" and "127"
  // contain the text 27 but do not match.
  struct Case {
    const char* kinds;
    BOOL has27;
  } cases[] = {{"1,2,27", TRUE}, {"27", TRUE}, {"1, 27 ,3", TRUE}, {"1,2,270", FALSE}, {"127", FALSE}, {"", FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    // The hook holds its own copy of the text, because it stays installed after this round of the
    // loop has ended.
    const CString kinds = c.kinds;
    GetTickChildHooks().fnSymbolTickModes = [kinds](CWnd*, int, int, CString& strKinds) {
      strKinds = kinds;
      return !kinds.IsEmpty();
    };
    EXPECT_EQ(pane.IsKind27Configured(1, 0), c.has27);
  }
  EXPECT_TRUE(CTickPaneWnd::IsToolPaneWnd(pane.GetChild(3)->GetChildWnd()));
  EXPECT_FALSE(CTickPaneWnd::IsToolPaneWnd(&pane));
  EXPECT_FALSE(CTickPaneWnd::IsToolPaneWnd(nullptr));
}

TEST_F(TickPaneNoticeTest, ASizeLaysTheChildrenOutOnlyWhenBothSidesArePositive) {
  Open("2330.TW", 1, 3);
  const CRect placed = ChildRect(3);
  ASSERT_FALSE(placed.IsRectEmpty());
  // A place the layout would not choose, so the child's position tells whether it was laid out
  // again.
  const CRect moved(1, 1, 5, 5);
  struct Case {
    int cx, cy;
    bool laidOut;
  } cases[] = {{0, 600}, {900, 0}, {0, 0}, {900, 600, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << "x" << c.cy);
    // Every round starts from the wrong place; otherwise a child already laid out could not show
    // that nothing happened.
    pane.GetChild(3)->GetChildWnd()->MoveWindow(&moved, FALSE);
    // The message is sent by hand, so the pane's real window keeps its 900 by 600. A zero in
    // either side leaves the child where it was moved.
    pane.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.cx, c.cy));
    EXPECT_EQ(ChildRect(3), c.laidOut ? placed : moved);
  }
}

// The symbols' group parameters live in information table 22: its change
// builds the groups again (asking the symbol's exchange entry first).
TEST_F(TickPaneNoticeTest, InformationTableTwentyTwoBuildsTheGroupsAgain) {
  // Counts the questions to table 112, which building the groups asks first, and answers none of
  // them. The count thus shows whether a build took place.
  struct CountingStockMgr : pagetest::CFakeStockMgr {
    int lookups = 0;
    BOOL LookUpSymbolString(int nTable, LPCSTR, LPCSTR, CString&) override {
      if (nTable == 112) lookups++;
      return FALSE;
    }
  } mgr;
  GetModeDataHooks().fnStockMgr = [&mgr]() -> IStockMgr* { return &mgr; };
  pane.data.UpdateShowGroupInfo(1);
  Open("2330.TW", 1, 3);
  struct Case {
    int table;
    int showGroups;
    int asks;
  } cases[] = {{22, 1, 1}, {21, 1, 0}, {0, 1, 0}, {22, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "table " << c.table << " groups " << c.showGroups);
    pane.data.UpdateShowGroupInfo(c.showGroups);
    // The pane reads the table number as a 16-bit value at the start of the record; the rest stays
    // zero.
    unsigned char rec[128] = {};
    const int16_t table = static_cast<int16_t>(c.table);
    std::memcpy(rec, &table, 2);
    // Cleared just before the notice, so that lookups made by Open or by the changed setting are
    // not counted.
    mgr.lookups = 0;
    pane.DispatchNotify(11, rec);
    EXPECT_EQ(mgr.lookups, c.asks);
  }
  // The manager is a local object, so the pane and the hook have to let go of it before the test
  // returns.
  pane.DestroyWindow();
  GetModeDataHooks().fnStockMgr = nullptr;
}

// One futures symbol's trades are traced at level 256: each series-1 slot of
// a kind-5 record, a kind-6 list change of series 1; nothing for another symbol.
TEST_F(TickPaneNoticeTest, TheTracedFuturesSymbolsTradesAreLogged) {
  Open("2330.TW", 1, 3);
  // Capturing starts after Open, which keeps the opening's own messages out of the counts.
  zephtest::LogCapture log;
  // The record is filled with zeros and at most 19 characters are copied, so the id always ends in
  // a zero.
  auto record = [](const char* id) {
    std::vector<unsigned char> rec(472, 0);
    std::strncpy(reinterpret_cast<char*>(rec.data()), id, 19);
    return rec;
  };
  // The size of the value decides how many bytes are written, so callers must pass exactly the
  // field's type, hence the int16_t and int32_t casts.
  auto put = [](std::vector<unsigned char>& rec, size_t at, auto v) { std::memcpy(rec.data() + at, &v, sizeof v); };
  for (const char* id : {"FITX11.TF", "FITX12.TF"}) {
    auto trade = record(id);
    put(trade, 20, int32_t{3});
    const int16_t series[] = {1, 50, 1};
    for (size_t i = 0; i < 3; i++) {
      // Series numbers take 2 bytes each from offset 24 and indexes 4 bytes each from 76. Slot 2
      // thus has series 1 at 28 and index 102 at 84.
      put(trade, 24 + 2 * i, series[i]);
      put(trade, 76 + 4 * i, static_cast<int32_t>(100 + i));
    }
    // Only the first slot gets a price and a time, which is why the check for index 102 stops at
    // the count.
    put(trade, 180, int32_t{17650});
    put(trade, 216, int32_t{93001});
    pane.DispatchNotify(5, trade.data());
    for (int16_t n : {int16_t{1}, int16_t{50}}) {
      auto list = record(id);
      put(list, 20, n);
      put(list, 24, int32_t{40});
      // The count repeats the series number, so "nCount = 50" in the log could only come from the
      // series that must not be traced.
      put(list, 28, int32_t{n});
      pane.DispatchNotify(6, list.data());
    }
  }
  EXPECT_EQ(log.Count("Pane1 SymbolTick FITX11.TF nCurrentIndex = 100, nCount = 3, lTime = 93001, lPrice = 17650"), 1);
  EXPECT_EQ(log.Count("Pane1 SymbolTick FITX11.TF nCurrentIndex = 102, nCount = 3"), 1);
  EXPECT_EQ(log.Count("nCurrentIndex = 101"), 0) << "series 50 is not traced";
  EXPECT_EQ(log.Count("Pane1 SymbolTickListChange FITX11.TF nStartIdx = 40, nCount = 1"), 1);
  EXPECT_EQ(log.Count("nCount = 50"), 0);
  EXPECT_EQ(log.Count("FITX12.TF"), 0);
}

TEST_F(TickPaneNoticeTest, TheTabStripsTagsFollowTheTabsSideAndTheSchemesStyle) {
  Open("2330.TW", 1, 3);
  CTickTabStripCtrl* strip = pane.GetTabStrip();
  ASSERT_NE(strip, nullptr);
  struct Case {
    int align, style;
  } cases[] = {{1, 0}, {2, 1}, {1, 5}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << c.align << " style " << c.style);
    pane.data.SetTabAlignType(c.align);
    scheme.SetStyle(c.style);
    // The setters only store the values; the strip takes up the tab side and the style when this
    // message arrives.
    pane.SendMessage(WM_COLORSCHEME_CHANGED, 0, 0);
    EXPECT_EQ(strip->GetColorSchemeNo(), c.align);
    EXPECT_EQ(strip->GetStyleNo(), c.style);
  }
  // Edited settings that move the tabs below take the other tags.
  pane.data.SetTabAlignType(1);
  pane.SendMessage(WM_COLORSCHEME_CHANGED, 0, 0);
  CTickModeData copy(pane.data);
  copy.SetTabAlignType(2);
  pane.ApplySettings(copy);
  EXPECT_EQ(strip->GetColorSchemeNo(), 2);
}

}  // namespace
