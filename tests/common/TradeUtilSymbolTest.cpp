// Symbol input and texts over the install image's scenario, the order-kind
// tables and the recent-symbol list.
#include <gtest/gtest.h>
#include <afx.h>
#include <afxstate.h>
#include <afxwin.h>

#include <memory>
#include <string>

#include "DealMgr.h"
#include "Order.h"
#include "RecentSymbols.h"
#include "TempDir.h"
#include "TradeUtil.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"
#include "RegionResources.h"
#include "InstallImage.h"

namespace {

// Runs the symbol helpers of CTradeUtil, its order-kind tables and CRecentSymbols against a
// simulated market. The TradeUtilSymbol fixture loads the install image's scenario, hands it to
// the symbol layer and the market, and registers a fake stock manager that owns the symbol list
// and tables; TearDown undoes this in reverse. The TradeUtilKinds tests need no scenario and set
// and clear only the static sources they use. The recent-symbol fixture extends the first with an
// application object and its own profile directory, because that list is stored through the
// application's profile.
class FakeStockMgr : public ITradeStockMgr {
 public:
  CZephSymbolListMgr* GetSymbolListMgr() override { return &list; }
  CSymbolTableMgr* GetSymbolTableMgr() override { return &tables; }
  CZephSymbolListMgr list;
  CSymbolTableMgr tables;
};

// CancelSearch reports through these globals because a timer procedure is a plain function and
// gets no pointer to the test.
std::string g_dialogText;
int g_ticks = 0;
// Runs from the message loop of the modal search dialog, while the ParseSymbolInput call that
// opened it is still waiting.
void CALLBACK CancelSearch(HWND, UINT, UINT_PTR, DWORD) {
  HWND dlg = FindWindowA(nullptr, "商品搜尋");
  if (!dlg) {
    // After 251 ticks without a dialog, about 5 seconds at 20 ms, a quit message ends the waiting
    // loop so the test fails instead of hanging.
    if (++g_ticks > 250) PostQuitMessage(0);
    return;
  }
  char text[64] = {0};
  if (HWND edit = FindWindowExA(dlg, nullptr, "Edit", nullptr)) GetWindowTextA(edit, text, sizeof(text));
  // The text is taken before EndDialog, while the edit control still exists; IDCANCEL then makes
  // the search end without a chosen symbol.
  g_dialogText = text;
  EndDialog(dlg, IDCANCEL);
}

class TradeUtilSymbol : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::LoadProblems problems;
    m_universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    // A fatal failure here leaves SetUp, so a null universe does not reach the hooks below, and
    // gtest skips the test body.
    ASSERT_TRUE(m_universe);
    ZephSymbolSetUniverse(m_universe);
    VeltAttachMarket(std::make_shared<sim::Market>(m_universe));
    ASSERT_TRUE(m_stock.list.Init());
    CTradeUtil::SetStockMgr(&m_stock);
  }
  void TearDown() override {
    // The hooks are static and m_stock is a member of the fixture, so a manager left registered
    // would be a dangling pointer in the next test. TearDown runs after a failed SetUp too, when
    // clearing an unset hook has to be harmless.
    CTradeUtil::SetStockMgr(nullptr);
    VeltAttachMarket(nullptr);
    ZephSymbolSetUniverse(nullptr);
  }
  std::shared_ptr<const sim::Universe> m_universe;
  FakeStockMgr m_stock;
};

TEST_F(TradeUtilSymbol, TypedTextsResolveToIdentifiers) {
  // The identifier may come with blanks round it, with or without its exchange, and followed by
  // the name; the exact name alone also works.
  struct {
    const char* typed;
    const char* id;
  } cases[] = {
      {"2330", "2330.TW"},         {"  2330  ", "2330.TW"},  {"2330.TW", "2330.TW"},
      {"2330.TW 台積電", "2330.TW"}, {"2330 台積電", "2330.TW"}, {"台積電", "2330.TW"},
  };
  for (auto& c : cases) {
    CString id;
    EXPECT_TRUE(CTradeUtil::ParseSymbolInput(nullptr, c.typed, id)) << c.typed;
    EXPECT_STREQ(id, c.id) << c.typed;
  }
  CString id, display;
  ASSERT_TRUE(CTradeUtil::ResolveSymbolText(nullptr, "2330", id, display));
  EXPECT_STREQ(display, "2330 台積電");  // TW is the default exchange: its part is left out
  EXPECT_FALSE(CTradeUtil::GetSymbolDisplayText("NOSUCH.TW", display));
  // The helper the order safety lists resolve with gives the same texts.
  CString byName;
  EXPECT_TRUE(GetSymbolInfoByName("2330.TW", byName));
  EXPECT_STREQ(byName, "2330 台積電");
  EXPECT_FALSE(GetSymbolInfoByName("NOSUCH.TW", byName));
  EXPECT_FALSE(GetSymbolInfoByName(nullptr, byName));

  // With no manager there is no list to search, so even 2330, which resolved above, now fails.
  CTradeUtil::SetStockMgr(nullptr);
  EXPECT_FALSE(CTradeUtil::ParseSymbolInput(nullptr, "2330", id));
  EXPECT_FALSE(CTradeUtil::HasSymbolTableEntry("2330.TW"));
}

TEST_F(TradeUtilSymbol, AnUnresolvedTextOpensTheSearchWithTheTrimmedText) {
  zephtest::RegionResourceScope region;
  ASSERT_NE(region.Region(), nullptr);
  g_dialogText.clear();
  g_ticks = 0;
  // The timer must exist before the call below, since that call does not return until CancelSearch
  // has closed the dialog.
  UINT_PTR timer = SetTimer(nullptr, 0, 20, CancelSearch);
  // A preset value shows that a cancelled search leaves the output as it was.
  CString id = "unchanged";
  EXPECT_FALSE(CTradeUtil::ParseSymbolInput(nullptr, "  台積  ", id));  // names contain it, none equals it
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_dialogText, "台積");
  EXPECT_STREQ(id, "unchanged");
}

TEST_F(TradeUtilSymbol, NamedTextsFromTheSymbolTables) {
  EXPECT_TRUE(CTradeUtil::HasSymbolTableEntry("2330.TW"));
  EXPECT_FALSE(CTradeUtil::HasSymbolTableEntry(""));
  EXPECT_STREQ(CTradeUtil::FormatSymbolWithName("NOSUCH.TW", "", FALSE, FALSE), "NOSUCH.TW");
  EXPECT_STREQ(CTradeUtil::FormatSymbolWithName("2330", "", FALSE, TRUE), "2330");  // no exchange part
  // A full identifier the tables know gives the name alone, while an unknown one or one without an
  // exchange came back as passed in.
  EXPECT_STREQ(CTradeUtil::FormatSymbolWithName("2330.TW", "", FALSE, TRUE), "台積電");
}

TEST(TradeUtilKinds, TablesOfKindsAndTypes) {
  // Each row feeds both converters. Type 6 depends on sub: 1 gives kind 6 and trade 10, 2 gives
  // kind 1 and trade 5. Type 3 shows the fallbacks, 99 and 999.
  struct {
    int type, sub, kind, trade;
  } conv[] = {{1, 0, 0, 0}, {6, 1, 6, 10}, {6, 2, 1, 5}, {9, 0, 2, 6}, {12, 0, 5, 9}, {16, 0, 4, 100}, {3, 0, 99, 999}};
  for (auto& c : conv) {
    EXPECT_EQ(CTradeUtil::ConvertTradeKind(c.type, c.sub), c.kind) << c.type << "/" << c.sub;
    EXPECT_EQ(CTradeUtil::ConvertTradeKind2(c.type, c.sub), c.trade) << c.type << "/" << c.sub;
  }
  // The index is the kind: 1, 2, 3 and 6 share group 2, 0 and 5 share group 1, and 7 lies outside
  // the table and gives -1.
  const int groups[] = {1, 2, 2, 2, 3, 1, 2, -1};
  for (int k = 0; k < 8; k++) EXPECT_EQ(CTradeUtil::GetOrderKindGroup(k), groups[k]) << k;
  // The values are bit masks: 14 is 2 + 4 + 8, so types 1, 2 and 7 meet three different single
  // bits, and 0 meets none.
  const int masks[] = {1, 14, 14, 0, 1, 128, 1, 14, 0, 16, 16, 32, 64, 0};
  for (int k = 0; k < 14; k++) EXPECT_EQ(CTradeUtil::GetTypeMask(k), masks[k]) << k;

  EXPECT_TRUE(CTradeUtil::IsKindAllowedInMode(14));  // no application object
  EXPECT_TRUE(CTradeUtil::IsKindAllowedInApp(0));
  int type = 0;
  // The lambda holds a reference to type, so changing the local changes the next answer: kind 14
  // is refused at 0 and 4 and allowed at 2.
  CTradeUtil::SetOrloServiceTypeSource([&] { return type; });
  EXPECT_FALSE(CTradeUtil::IsKindAllowedInMode(14));
  type = 4;
  EXPECT_FALSE(CTradeUtil::IsKindAllowedInMode(14));
  type = 2;
  EXPECT_TRUE(CTradeUtil::IsKindAllowedInMode(14));
  EXPECT_TRUE(CTradeUtil::IsKindAllowedInMode(13));
  EXPECT_TRUE(CTradeUtil::IsKindAllowedInApp(3));  // still no application object
  // The source refers to a local of this test and must be gone before the test returns.
  CTradeUtil::SetOrloServiceTypeSource(nullptr);
}

struct FakeTradeMgr : ITradeConnState {
  int state = 0;
  int GetConnState() override { return state; }
};

TEST(TradeUtilKinds, OrderPriceFlag) {
  FakeTradeMgr mgr;
  COrder order;
  int flag = -1;
  EXPECT_FALSE(CTradeUtil::GetOrderPriceFlag(nullptr, &mgr, &flag));
  EXPECT_FALSE(CTradeUtil::GetOrderPriceFlag(&order, nullptr, &flag));
  // Flag 1 needs kind 0, price 0 and state 2 or 3 together. The other rows break one condition at
  // a time and get flag 0, though the call itself still succeeds.
  struct {
    int kind;
    double price;
    int state, flag;
  } cases[] = {{0, 0, 2, 1}, {0, 0, 3, 1}, {0, 0, 1, 0}, {3, 0, 2, 0}, {6, 0, 2, 0}, {0, 50.5, 2, 0},
               {0, -2147483648.0, 2, 0}};
  for (auto& c : cases) {
    order.m_nDealKind = c.kind;
    order.m_dPrice = c.price;
    mgr.state = c.state;
    EXPECT_TRUE(CTradeUtil::GetOrderPriceFlag(&order, &mgr, &flag));
    EXPECT_EQ(flag, c.flag) << c.kind << " " << c.price << " " << c.state;
    // The call writes to the order: the marker -2147483648 becomes 0. The flag stays 0 although
    // price 0 in state 2 gives 1 above, so it does not come from the replaced price.
    if (c.price < 0) {
      EXPECT_EQ(order.m_dPrice, 0);
    }
  }
}

TEST(TradeUtilKinds, QuickOrderMatching) {
  CDealMgr::SetActServiceTSID("TS1");
  // Answers 6 for one combination only, so a 6 proves that the service id, exchange and key all
  // arrived as expected.
  CTradeUtil::SetExchangeInfoSource([](LPCSTR ts, int exch, int key) {
    return std::string(ts) == "TS1" && exch == 2 && key == 12 ? 6 : 0;
  });
  // The service id is not an argument and comes from SetActServiceTSID; the key 12 has to be read
  // from the leading digits of the text.
  EXPECT_EQ(CTradeUtil::GetExchangeInfoFlag(2, "12XX", 2), 6);
  EXPECT_EQ(CTradeUtil::GetExchangeInfoFlag(2, NULL, 2), 0);

  COrder o;
  o.m_strTSID = "TS1";
  o.m_strSymbolID = "TXF.TF";
  o.m_nMarket = 2;
  o.m_strExchange = "12";
  // A null order counts as a match, while a different service, an empty symbol or a market of -1
  // does not.
  EXPECT_EQ(CTradeUtil::MatchQuickOrder(2, nullptr, 0, "TS1", "TXF.TF", 2), 1);
  EXPECT_EQ(CTradeUtil::MatchQuickOrder(2, &o, 0, "TS2", "TXF.TF", 2), 0);
  EXPECT_EQ(CTradeUtil::MatchQuickOrder(2, &o, 0, "TS1", "", 2), 0);
  EXPECT_EQ(CTradeUtil::MatchQuickOrder(2, &o, 0, "TS1", "TXF.TF", -1), 0);
  // The index is the mode. The order's market 2 and exchange 12 give 6 from the source, and 6 & 2
  // is not zero, so modes 1 to 5 match; with mask 1 below, 6 & 1 is 0 and mode 1 fails.
  const int byMode[] = {0, 1, 1, 1, 2, 3, 0};
  for (int mode = 0; mode < 7; mode++)
    EXPECT_EQ(CTradeUtil::MatchQuickOrder(mode, &o, 2, "TS1", "TXF.TF", 2), byMode[mode]) << mode;
  EXPECT_EQ(CTradeUtil::MatchQuickOrder(1, &o, 1, "TS1", "TXF.TF", 2), 0);  // the mask shares no bit
  EXPECT_EQ(CTradeUtil::MatchQuickOrder(4, &o, 0, "TS1", "MXF.TF", 2), 0);
  // Mode 0 matches here although neither the symbol x nor market 9 fits the order: type 300 is
  // enough, and at type 100 m_nFlag decides.
  o.m_nTradeType = 300;
  EXPECT_EQ(CTradeUtil::MatchQuickOrder(0, &o, 0, "TS1", "x", 9), 1);
  o.m_nTradeType = 100;
  EXPECT_EQ(CTradeUtil::MatchQuickOrder(0, &o, 0, "TS1", "x", 9), 0);
  o.m_nFlag = 1;
  EXPECT_EQ(CTradeUtil::MatchQuickOrder(0, &o, 0, "TS1", "x", 9), 1);
  CTradeUtil::SetExchangeInfoSource(nullptr);
  CDealMgr::SetActServiceTSID(NULL);
}

// ---- recent symbols, in the profile of an application object

class TestApp : public CWinApp {
 public:
  // Constructing a CWinApp makes it the object AfxGetApp returns, which gives the tests of this
  // fixture a profile.
  TestApp() : CWinApp("ZephRecentTest") {}
};

class RecentSymbolsTest : public TradeUtilSymbol {
 protected:
  void SetUp() override {
    TradeUtilSymbol::SetUp();
    // With a registry key set, MFC keeps profile strings in the registry and not in an INI file,
    // here under the directory named by m_user.
    m_app.SetRegistryKey("ZephTest");
  }
  // The order of these members matters: m_user is built from m_dir's path, and m_app is destroyed
  // first, while the directory and the variable still exist.
  zephtest::TempDir m_dir;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  TestApp m_app;
};

TEST_F(RecentSymbolsTest, KeepsOrderAcrossCreateAndTheProfile) {
  CRecentSymbols r;
  r.Add("2330.TW");
  r.Add("2317.TW");
  r.Add("2330.tw");  // an equal one moves up
  ASSERT_EQ(r.GetCount(), 2);
  // Equality ignores case and the newer spelling replaces the stored one, so the count stays at 2.
  EXPECT_STREQ(r.GetAt(0), "2330.tw");
  r.Add("2317.TW");
  // Create must keep what was added before it, in the same order.
  r.Create();
  ASSERT_EQ(r.GetCount(), 2);
  EXPECT_STREQ(r.GetAt(0), "2317.TW");
  EXPECT_STREQ(r.GetAt(1), "2330.tw");
  r.Add(std::string(300, 'x').c_str());
  // The 300 characters are cut to 259.
  EXPECT_EQ(r.GetAt(0).GetLength(), 259);
  r.Save();

  // The stored list: bad and unknown entries are dropped on reading.
  EXPECT_STREQ(m_app.GetProfileString("PeloSymbolEntry", "PeloSymbol #2", ""), "2317.TW");
  // Stored names count from 1. Entry 1 held the long text and is overwritten with a symbol without
  // a code, and entry 4 is not in the scenario. Entries 2, 3 and 5 remain, so a bad entry does not
  // end the reading and the rest close up to indexes 0 to 2.
  m_app.WriteProfileString("PeloSymbolEntry", "PeloSymbol #1", ".TW");
  m_app.WriteProfileString("PeloSymbolEntry", "PeloSymbol #4", "9999.TW");
  m_app.WriteProfileString("PeloSymbolEntry", "PeloSymbol #5", "2454.TW");
  CRecentSymbols back;
  back.Reload();
  ASSERT_EQ(back.GetCount(), 3);
  EXPECT_STREQ(back.GetAt(0), "2317.TW");
  EXPECT_STREQ(back.GetAt(1), "2330.tw");
  EXPECT_STREQ(back.GetAt(2), "2454.TW");
  // A later connection reads it again: what was opened since stays first.
  back.Add("2454.TW");
  back.Reload();
  // Reload merges: 2454.TW is both in the list and stored, and is kept once, at the front.
  ASSERT_EQ(back.GetCount(), 3);
  EXPECT_STREQ(back.GetAt(0), "2454.TW");
  EXPECT_STREQ(back.GetAt(1), "2317.TW");
  back.Clear();
  EXPECT_EQ(back.GetCount(), 0);
  // A list never made this run, cleared: exit writes the stored entries away.
  {
    CRecentSymbols unread;
    // This list never read the profile, so Clear has to be remembered for Save to blank the stored
    // entries rather than leave them.
    unread.Clear();
    unread.Save();
  }
  EXPECT_STREQ(m_app.GetProfileString("PeloSymbolEntry", "PeloSymbol #2", ""), "");

  for (int i = 0; i < 60; i++) {
    CString s;
    s.Format("%d.TW", 1000 + i);
    back.Add(s);
  }
  // The list holds 50, newest first: of 1000.TW to 1059.TW the ten oldest, 1000 to 1009, fall off.
  EXPECT_EQ(back.GetCount(), 50);
  EXPECT_STREQ(back.GetAt(0), "1059.TW");

  // The height reads -1 until one has been stored.
  EXPECT_EQ(CRecentSymbols::GetSymbolWindowHeight(), -1);
  CRecentSymbols::SetSymbolWindowHeight(240);
  EXPECT_EQ(CRecentSymbols::GetSymbolWindowHeight(), 240);
}

}  // namespace
