// The side lists of the quick-trade window: for futures and options its recent
// products (newest first, at most six, saved in the slot's record), the order
// and position sums, the average price and the open profit, and the refresh
// and warning buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Order.h"
#include "QTModeData.h"
#include "QTProductListWnd.h"
#include "QTStockListWnd.h"
#include "RegionLibrary.h"
#include "ScopedMarket.h"
#include "StockMgr2.h"
#include "StrUtil.h"
#include "zephStock.h"

namespace {

class ListHost : public IQuickTradeHost {
 public:
  CQTModeData mode;
  std::vector<std::string> products;
  CString accountLists, systemList;
  int resets = 0, focus = 0;
  BOOL CancelSide(int) override { return FALSE; }
  BOOL CancelAtPrice(double, int) override { return FALSE; }
  BOOL TradeAtPrices(int, int, const CArray<double, double>&) override { return FALSE; }
  BOOL TradeAtPrice(int, int, double) override { return FALSE; }
  int RequestRefresh(int) override { return 1; }
  CQTModeData* GetSetting() override { return &mode; }
  BOOL ApplySetting(CQTModeData*, BOOL) override { return TRUE; }
  BOOL SetProduct(CString s, int, BOOL) override {
    products.push_back((LPCSTR)s);
    return TRUE;
  }
  int ResetQueries() override { return ++resets, 1; }
  BOOL ToggleSideBar(int, CWnd*) override { return FALSE; }
  int OnDigit(int) override { return 1; }
  BOOL FocusLadderInKeyMode() override { return FALSE; }
  int FocusChild(int) override { return ++focus, 1; }
  BOOL OnHotKey(int) override { return FALSE; }
  BOOL GetAccountSymbolLists(CString& out) override {
    out = accountLists;
    return !out.IsEmpty();
  }
  BOOL GetListSymbols(CString list, CString& out) override {
    out = list == "LumoSYSLIST1" ? systemList : CString();
    return !out.IsEmpty();
  }
};

// One side list in a frame over the install's market, with the region's texts.
template <class List>
class SideListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_market);
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_frame.CreateEx(0, NULL, "quick", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 600, NULL, NULL));
    m_list.SetHost(&m_host);
    ASSERT_TRUE(m_list.Create(&m_frame, 2));
    m_list.MoveWindow(0, 0, 190, 560);
  }
  void TearDown() override {
    m_list.DestroyWindow();
    m_frame.DestroyWindow();
    AfxSetResourceHandle(m_oldResource);
  }
  // The market's symbols of a type (ids ending in the suffix when given).
  static std::vector<CString> Symbols(sim::SymbolType type, const std::string& suffix = "") {
    std::vector<CString> out;
    for (const sim::Symbol& s : zephtest::InstallUniverse()->Symbols())
      if (s.type == type && s.id.size() > suffix.size() && s.id.compare(s.id.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(s.id.c_str());
    return out;
  }

  zephtest::ScopedInstallMarket m_market;
  HINSTANCE m_oldResource = nullptr;
  CFrameWnd m_frame;
  ListHost m_host;
  List m_list;
};

class QTProductListTest : public SideListTest<CQTProductListWnd> {
 protected:
  void SetUp() override {
    SideListTest::SetUp();
    m_futures = Symbols(sim::SymbolType::Future);
    ASSERT_GE(m_futures.size(), 8u);
  }
  std::vector<std::string> Recent() const {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < m_list.GetRecent().GetSize(); ++i) out.push_back((LPCSTR)m_list.GetRecent()[i].strID);
    return out;
  }
  std::vector<std::string> Saved() const {
    std::vector<CString> ids;
    m_host.mode.GetFiveProdList(ids);
    return std::vector<std::string>(ids.begin(), ids.end());
  }
  CString Caption(int i) {
    CString s;
    m_list.GetDlgItemText(CQTProductListWnd::kIdFirstProduct + i, s);
    return s;
  }
  static CString Name(const CString& id) {
    CString s;
    CStockKey* key = StockMgr()->AddPoolStockKey(id);
    if (key) key->GetName(s);
    StockMgr()->DelPoolStockKey(id);
    return s;
  }
  static COrder* Order(char side, int vol, int matched, int cancelled, int state = ORDER_STATE_OK) {
    auto* o = new COrder;
    o->m_cBS = side, o->m_nVol = vol, o->m_nMatchVol = matched, o->m_nCancelVol = cancelled, o->m_nState = state;
    return o;
  }

  std::vector<CString> m_futures;
};

TEST_F(QTProductListTest, RecentProductsComeFirstKeepSixAndAreSavedOnlyWhenNew) {
  // Before the first load nothing enters the list.
  EXPECT_TRUE(m_list.SelectProduct(m_futures[7], 1, FALSE));
  EXPECT_TRUE(Recent().empty());

  const std::vector<CString> saved = {m_futures[0], m_futures[1], "NOSUCH.TF"};
  m_host.mode.SetFiveProdList(saved);
  m_list.ReloadProducts();
  const std::string f0 = (LPCSTR)m_futures[0], f1 = (LPCSTR)m_futures[1];
  EXPECT_EQ(Recent(), (std::vector<std::string>{f0, f1})) << "a saved id without a key is left out";
  EXPECT_EQ(Saved().size(), 3u) << "the record is not written back on loading";
  EXPECT_EQ(Caption(0), Name(m_futures[0]));
  EXPECT_FALSE(Caption(0).IsEmpty());

  // The current product again: nothing, even with force; an empty id without force: nothing.
  EXPECT_FALSE(m_list.SelectProduct(m_futures[7], 1, TRUE));
  EXPECT_FALSE(m_list.SelectProduct("", 1, FALSE));
  // One already listed: neither moved nor saved.
  EXPECT_TRUE(m_list.SelectProduct(m_futures[1], 1, FALSE));
  EXPECT_EQ(Recent(), (std::vector<std::string>{f0, f1}));
  EXPECT_EQ(Saved().size(), 3u);

  // New ones go first; the seventh drops the oldest.
  for (int i = 2; i < 7; ++i) ASSERT_TRUE(m_list.SelectProduct(m_futures[i], 1, FALSE));
  // The loaded ones keep their order behind the new: the second saved one is the oldest.
  std::vector<std::string> expect;
  for (int i = 6; i >= 2; --i) expect.push_back((LPCSTR)m_futures[i]);
  expect.push_back(f0);
  EXPECT_EQ(Recent(), expect);
  EXPECT_EQ(Saved(), expect);
  EXPECT_EQ(Caption(0), Name(m_futures[6]));

  // A button asks the host for its product; one without a product asks nothing.
  m_list.SendMessage(WM_COMMAND, CQTProductListWnd::kIdFirstProduct + 1);
  ASSERT_EQ(m_host.products.size(), 1u);
  EXPECT_EQ(m_host.products[0], expect[1]);
}

TEST_F(QTProductListTest, OrderSumsPerSideAndInLotsForStocks) {
  ASSERT_TRUE(m_list.SelectProduct(m_futures[0], 1, FALSE));
  EXPECT_EQ(m_list.GetSummaryRowCount(), 6);
  EXPECT_FALSE(m_list.SetOrders(nullptr));
  CPtrArray orders;
  orders.Add(Order('B', 5, 2, 1));
  orders.Add(Order('B', 3, 0, 0));
  orders.Add(Order('B', 4, 0, 1, ORDER_STATE_REFUSED));  // 3 failed
  orders.Add(Order('S', 2, 2, 0));
  orders.Add(Order('N', 9, 0, 0));  // no side: not counted
  ASSERT_TRUE(m_list.SetOrders(&orders));
  // Rows: ordered, cancelled, working, matched, failed.
  const char* buy[] = {"12", "2", "5", "2", "3"};
  const char* sell[] = {"2", "0", "0", "2", "0"};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(m_list.GetSummaryText(r, 1), buy[r]) << r;
    EXPECT_EQ(m_list.GetSummaryText(r, 2), sell[r]) << r;
  }
  EXPECT_EQ(m_list.GetSummaryText(5, 1), "--") << "the position row is SetPositions'";

  // A stock: five rows, the sums in lots, no positions.
  ASSERT_TRUE(m_list.SelectProduct("2330.TW", 0, FALSE));
  EXPECT_EQ(m_list.GetSummaryRowCount(), 5);
  CPtrArray shares;
  shares.Add(Order('B', 3000, 1000, 0));
  ASSERT_TRUE(m_list.SetOrders(&shares));
  EXPECT_EQ(m_list.GetSummaryText(0, 1), "3");
  EXPECT_EQ(m_list.GetSummaryText(2, 1), "2");
  CPtrArray none;
  EXPECT_FALSE(m_list.SetPositions(&none));
  for (CPtrArray* a : {&orders, &shares})
    for (INT_PTR i = 0; i < a->GetSize(); ++i) delete static_cast<COrder*>(a->GetAt(i));
}

TEST_F(QTProductListTest, PositionsShowVolumesAverageAndTheOpenProfitAtTheLastPrice) {
  const CString id = m_futures[0];
  ASSERT_TRUE(m_list.SelectProduct(id, 1, FALSE));
  CStockKey* key = StockMgr()->GetPoolStockKey(id);
  ASSERT_NE(key, nullptr);
  const int32_t last[] = {48, 20000 * key->GetDecimalBase()};
  zstock::ApplyFields(id, last, 1);
  key->UpdateQuote();
  CString text;
  const double now = StockMgr()->GetPriceNow(key, text);
  ASSERT_DOUBLE_EQ(now, 20000);
  auto position = [&](char side, int vol, double price) {
    COrder* o = Order(side, vol, 0, 0);
    o->m_strSymbolID = id, o->m_dPrice = price, o->m_nFlag = 0x10;
    return o;
  };
  std::vector<std::unique_ptr<COrder>> own;
  CPtrArray positions;
  auto add = [&](COrder* o) { own.emplace_back(o), positions.Add(o); };
  add(position('B', 2, now - 10));
  add(position('B', 1, now - 40));
  ASSERT_TRUE(m_list.SetPositions(&positions));
  EXPECT_EQ(m_list.GetSummaryText(5, 1), "3");
  EXPECT_EQ(m_list.GetSummaryText(5, 2), "0");
  text.Format("%.3f", now - 20);
  EXPECT_EQ(m_list.GetAverageText(), text);
  // Long 2 x 10 + 1 x 40 points, one point a unit without a multiplier table.
  EXPECT_EQ(m_list.GetProfitText(), "60.000");

  // Both sides held: no average; a side within one unit of zero counts as zero.
  add(position('S', 1, now + 0.5));
  ASSERT_TRUE(m_list.SetPositions(&positions));
  EXPECT_EQ(m_list.GetAverageText(), CStrUtil::LoadResourceString(59692));
  EXPECT_EQ(m_list.GetProfitText(), "60.000");

  CPtrArray none;
  ASSERT_TRUE(m_list.SetPositions(&none));
  EXPECT_EQ(m_list.GetProfitText(), "--");
  EXPECT_FALSE(m_list.SetPositions(nullptr));
}

TEST_F(QTProductListTest, TheWarningTakesTheRefreshButtonsPlaceUntilARefresh) {
  EXPECT_FALSE(m_list.IsWarningShown());
  m_list.ShowWarning();
  EXPECT_TRUE(m_list.IsWarningShown());
  EXPECT_FALSE(m_list.GetDlgItem(CQTProductListWnd::kIdRefresh)->IsWindowVisible());
  m_list.SendMessage(WM_COMMAND, CQTProductListWnd::kIdWarning);
  EXPECT_EQ(m_host.resets, 1);
  EXPECT_FALSE(m_list.IsWarningShown());
  EXPECT_TRUE(m_list.GetDlgItem(CQTProductListWnd::kIdRefresh)->IsWindowVisible());
}

TEST(QTStockListIdsTest, OnlyIdsOfTheTaiwanMarketAreTaken) {
  std::vector<CString> ids;
  CQTStockListWnd::TakeStockIDs("2330.TW,2317.tw,0700.HK,TXF202601.TF, 1101.Tw ,.TW,ABC,", ids);
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.end()), (std::vector<std::string>{"2330.TW", "2317.tw", "1101.Tw"}));
  CQTStockListWnd::TakeStockIDs("0700.HK,9988.HK", ids);
  EXPECT_TRUE(ids.empty());
}

class QTStockListTest : public SideListTest<CQTStockListWnd> {
 protected:
  void SetUp() override {
    SideListTest::SetUp();
    m_stocks = Symbols(sim::SymbolType::Stock, ".TW");
    ASSERT_GT(m_stocks.size(), 102u);
  }
  std::vector<std::string> Saved() const {
    std::vector<CString> ids;
    m_host.mode.GetProdList(ids);
    return std::vector<std::string>(ids.begin(), ids.end());
  }
  void Notify(int event, int cell) {
    m_list.SendMessage(WM_GRIDBUTTON_NOTIFY, MAKEWPARAM(event, cell), 0);
  }

  std::vector<CString> m_stocks;
};

TEST_F(QTStockListTest, TheAccountsListsFillTheGridAndNewStocksComeFirstUpToAHundred) {
  // Nothing saved: the account's lists, stocks only, saved as the list.
  m_host.accountLists = m_stocks[0] + "," + m_stocks[1] + ",TXF202601.TF,0700.HK";
  m_list.ReloadProducts();
  const std::string s0 = (LPCSTR)m_stocks[0], s1 = (LPCSTR)m_stocks[1];
  EXPECT_EQ(Saved(), (std::vector<std::string>{s0, s1}));
  CString name;
  ASSERT_TRUE(CStaticKey::GetFieldString(m_stocks[0], 2, name));
  EXPECT_EQ(m_list.GetGrid().GetGridText(0), name);
  EXPECT_TRUE(m_list.GetGrid().GetGridText(2).IsEmpty());

  // A stock: five summary rows and no positions.
  ASSERT_TRUE(m_list.SelectProduct(m_stocks[1], 0, FALSE));
  EXPECT_EQ(m_list.GetSummaryRowCount(), 5);
  CPtrArray none;
  EXPECT_FALSE(m_list.SetPositions(&none));
  EXPECT_EQ(Saved().size(), 2u) << "a listed stock is neither moved nor saved";

  // 101 distinct stocks: the oldest leaves.
  for (size_t i = 2; i < 101; ++i) ASSERT_TRUE(m_list.SelectProduct(m_stocks[i], 0, FALSE));
  ASSERT_EQ(m_list.GetRecent().GetSize(), 100);
  EXPECT_EQ(m_list.GetRecent()[0].strID, m_stocks[100]);
  EXPECT_EQ(m_list.GetRecent()[99].strID, m_stocks[0]) << "the second loaded one was the oldest";
  EXPECT_EQ(Saved().size(), 100u);

  // The system list replaces it.
  m_host.systemList = m_stocks[101] + "," + m_stocks[102];
  m_list.SendMessage(WM_COMMAND, CQTStockListWnd::kIdSystemList);
  EXPECT_EQ(Saved(), (std::vector<std::string>{(LPCSTR)m_stocks[101], (LPCSTR)m_stocks[102]}));
}

TEST_F(QTStockListTest, AGridClickOrDoubleClickOnAStockSwitchesTheWindow) {
  m_host.mode.SetProdList({m_stocks[0], m_stocks[1]});
  m_list.ReloadProducts();
  Notify(0, 1);
  Notify(2, 0);
  Notify(1, 0);  // another event
  Notify(0, 5);  // an empty cell
  EXPECT_EQ(m_host.products, (std::vector<std::string>{(LPCSTR)m_stocks[1], (LPCSTR)m_stocks[0]}));
  // In key mode every handled event focuses the ladder, the empty cell too.
  m_host.mode.SetKeyEnable(1);
  Notify(0, 5);
  EXPECT_EQ(m_host.focus, 1);
}

// The window sends 1102 when it opens without a last product.
TEST_F(QTStockListTest, TheAccountListsCommandReplacesTheSavedListUnlessTheLookUpFails) {
  m_host.mode.SetProdList({m_stocks[0], m_stocks[1]});
  m_list.ReloadProducts();
  const std::vector<std::string> saved{(LPCSTR)m_stocks[0], (LPCSTR)m_stocks[1]};
  m_list.SendMessage(WM_COMMAND, CQTStockListWnd::kIdAccountList);  // no account lists: the look-up fails
  EXPECT_EQ(Saved(), saved);
  EXPECT_EQ(m_list.GetRecent().GetSize(), 2);
  EXPECT_EQ(::GetFocus(), m_list.GetGrid().GetSafeHwnd());

  m_host.accountLists = m_stocks[2];
  m_list.SendMessage(WM_COMMAND, CQTStockListWnd::kIdAccountList);
  EXPECT_EQ(Saved(), (std::vector<std::string>{(LPCSTR)m_stocks[2]}));
  ASSERT_EQ(m_list.GetRecent().GetSize(), 1);
}

}  // namespace

