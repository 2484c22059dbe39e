// The trading library's stock manager: the notices it hands on to its
// windows, the 1379 fan-out, the counted pool keys, and the prices, limits
// and chains it reads from the quote proxy's market.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "KorrProxy.h"
#include "OrderUtil.h"
#include "QuillProxy2.h"
#include "StockMgr2.h"

namespace {

using velttest::MarketFixture;

// A registered window: what it was sent, and an action run inside a message.
struct Listener {
  // lp is kept as the bare value. The record it points to is valid only during the send, so tests
  // compare the address and do not read through it.
  struct Got {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  };
  std::vector<Got> got;
  // Runs inside the window procedure, after the message is recorded, so a test can change the
  // registration while the manager is still sending.
  std::function<void(UINT)> during;
  HWND hwnd = nullptr;

  Listener() {
    WNDCLASSA wc{};
    // Later listeners find the class already registered. That call's failure is harmless, as the
    // window is created by class name.
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "StockMgr2TestListener";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // Messages sent during creation arrive before this and find no listener, so they take the
    // default path. The window keeps this address, so a Listener must not be copied or moved.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Listener() {
    // A test may have destroyed the window already, or the handle may never have been made.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  int Count(UINT msg) const {
    int n = 0;
    for (const Got& g : got) n += g.msg == msg;
    return n;
  }
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Listener*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    // Only the four notices under test are recorded; window housekeeping would upset the counts.
    if (self && (msg == WM_DATA_NOTIFY || msg == WM_SERVICE_NOTIFY || msg == WM_TRADE_NOTIFY ||
                 msg == WM_TRADE_REQUERY)) {
      self->got.push_back({msg, wp, lp});
      if (self->during) self->during(msg);
      return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
};

// Starts the stock manager on a market stopped at 10:00 on 2026-01-05. The clock is set and
// stepped before Init, so the manager finds that moment's quotes from the start.
class StockMgr2Test : public MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    market_->GetClock().SetStepped(velttest::Tw(20260105, 100000));
    market_->Step();
    ASSERT_TRUE(StockMgr()->Create());
    ASSERT_TRUE(StockMgr()->Init());
  }
  // The manager goes first, then the proxy, and the base's market last, since each reads from the
  // next.
  void TearDown() override {
    StockMgr()->Fini();
    zephStockFini();
    MarketFixture::TearDown();
  }
  HWND Mgr() const { return StockMgr()->GetSafeHwnd(); }
};

// Five windows are registered and one of them twice. One is then destroyed without leaving, and b
// leaves from inside the first notice. The sends must survive both and still reach a and c once
// for each forwarded step.
TEST_F(StockMgr2Test, NoticesReachEveryLiveRegisteredWindowOnce) {
  Listener a, b, c, gone;
  ASSERT_TRUE(StockMgr()->AddNotifyWnd(a.hwnd));
  ASSERT_TRUE(StockMgr()->AddNotifyWnd(a.hwnd));  // twice: one entry
  ASSERT_TRUE(StockMgr()->AddNotifyWnd(b.hwnd));
  ASSERT_TRUE(StockMgr()->AddNotifyWnd(c.hwnd));
  ASSERT_TRUE(StockMgr()->AddNotifyWnd(gone.hwnd));
  EXPECT_FALSE(StockMgr()->AddNotifyWnd(static_cast<HWND>(NULL)));
  EXPECT_EQ(StockMgr()->GetNotifyWndCount(), 4);
  // The manager is not told; it has to notice the dead handle when it next sends.
  DestroyWindow(gone.hwnd);
  // b leaves while it handles the first notice: it hears nothing after it.
  b.during = [&](UINT) { StockMgr()->RemoveNotifyWnd(b.hwnd); };

  unsigned char quote[kVeltNotifySize] = {};
  QUILL_NOTIFY_RECORD trade{};
  std::strcpy(trade.serviceId, "SIMS");
  unsigned char service[512] = {};
  struct Step {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    bool forwarded;
  } steps[] = {
      {WM_DATA_NOTIFY, VELTS_SERVERTIME, reinterpret_cast<LPARAM>(quote), true},
      {WM_SERVICE_NOTIFY, 8, reinterpret_cast<LPARAM>(service), true},
      {WM_SERVICE_NOTIFY, 9, reinterpret_cast<LPARAM>(service), false},  // only the trading services' status
      {WM_TRADE_NOTIFY, QUILL_NOTIFY_ORDER, reinterpret_cast<LPARAM>(&trade), true},
  };
  // SendMessage returns only after the handlers have run, so the records on this stack are still
  // alive when the windows get them.
  for (const Step& s : steps) SendMessageA(Mgr(), s.msg, s.wp, s.lp);

  ASSERT_EQ(a.got.size(), 3u);
  ASSERT_EQ(c.got.size(), 3u);
  for (const Listener* l : {&a, &c}) {
    // Counts only forwarded steps, as a withheld one leaves no entry in got.
    size_t i = 0;
    for (const Step& s : steps) {
      if (!s.forwarded) continue;
      EXPECT_EQ(l->got[i].msg, s.msg);
      EXPECT_EQ(l->got[i].wp, s.wp);
      EXPECT_EQ(l->got[i].lp, s.lp) << "the sender's record itself, valid during the send";
      ++i;
    }
  }
  // Only the first notice: b removed itself while handling it, and the later sends must honour
  // that.
  EXPECT_EQ(b.got.size(), 1u);
  EXPECT_EQ(StockMgr()->GetNotifyWndCount(), 2) << "the destroyed window was dropped, b left";
  EXPECT_FALSE(StockMgr()->RemoveNotifyWnd(b.hwnd));
}

// wp names the window that asked, and the manager leaves that one out so it does not answer its
// own request. Both parameters reach the others unchanged.
TEST_F(StockMgr2Test, PostedRequeryGoesToTheOtherWindows) {
  Listener sender, x, y;
  for (HWND h : {sender.hwnd, x.hwnd, y.hwnd}) ASSERT_TRUE(StockMgr()->AddNotifyWnd(h));
  ASSERT_TRUE(PostMessageA(Mgr(), WM_TRADE_REQUERY, reinterpret_cast<WPARAM>(sender.hwnd), 4));
  EXPECT_EQ(x.Count(WM_TRADE_REQUERY), 0) << "nothing before the post is taken";
  // A posted message waits in the queue until this runs it.
  MarketFixture::Pump();
  EXPECT_EQ(sender.Count(WM_TRADE_REQUERY), 0);
  for (const Listener* l : {&x, &y}) {
    ASSERT_EQ(l->Count(WM_TRADE_REQUERY), 1);
    EXPECT_EQ(l->got[0].wp, reinterpret_cast<WPARAM>(sender.hwnd));
    EXPECT_EQ(l->got[0].lp, 4);
  }
}

// The count for 2330.TW goes 1, 2, 1, 0, and the key stays the same pointer until the last
// reference is dropped. A key must not be used after that.
TEST_F(StockMgr2Test, PoolKeysAreCountedPerSymbol) {
  CStockKey* k1 = StockMgr()->AddPoolStockKey("2330.TW");
  ASSERT_NE(k1, nullptr);
  EXPECT_EQ(StockMgr()->AddPoolStockKey("2330.tw"), k1) << "one key per symbol, any case";
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount("2330.TW"), 2);
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2330.TW"), k1);
  EXPECT_EQ(StockMgr()->AddPoolStockKey("NOSUCH.TW"), nullptr);
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount("NOSUCH.TW"), 0);

  ASSERT_TRUE(StockMgr()->DelPoolStockKey("2330.TW"));
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount("2330.TW"), 1);
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2330.TW"), k1) << "kept while referenced";
  ASSERT_TRUE(StockMgr()->DelPoolStockKey("2330.TW"));
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2330.TW"), nullptr);
  EXPECT_FALSE(StockMgr()->DelPoolStockKey("2330.TW")) << "no reference left to drop";

  ASSERT_NE(StockMgr()->AddPoolStockKey("2317.TW"), nullptr);
  ASSERT_NE(StockMgr()->AddPoolStockKey("2317.TW"), nullptr);
  // Drops the key whatever its count: two references were open here.
  StockMgr()->ReclaimPoolStockKey();
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount("2317.TW"), 0);
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2317.TW"), nullptr);

  CStockKey* own = StockMgr()->GetNewStockKey("2330.TW");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(StockMgr()->GetStockKeyRefCount("2330.TW"), 0) << "a key of its own is no pool reference";
  // A key from GetNewStockKey belongs to the caller, unlike pool keys, which are given back
  // through DelPoolStockKey.
  delete own;
}

TEST_F(StockMgr2Test, PricesLotsAndLimitsAreTheMarkets) {
  CStockKey* k = StockMgr()->AddPoolStockKey("2330.TW");
  ASSERT_NE(k, nullptr);
  const sim::Quote q = market_->GetQuote(Index("2330.TW"));
  CString text;
  const double now = StockMgr()->GetPriceNow(k, text);
  // The market keeps this stock's prices in whole hundredths, so two decimals and a decimal base
  // of 100 go together.
  EXPECT_DOUBLE_EQ(now, q.last / 100.0);
  // Compared exactly: the text must read back as the very number returned.
  EXPECT_EQ(StockMgr()->Str2Dbl(text), now) << (LPCSTR)text;
  EXPECT_EQ(StockMgr()->GetProdLotSize(k), 1000);
  EXPECT_EQ(StockMgr()->GetDecimalBase(k, 0), 100);
  double up = 0, down = 0;
  ASSERT_TRUE(StockMgr()->GetProdUpDowmLimit(k, up, down));
  EXPECT_DOUBLE_EQ(up, q.limitUp / 100.0);
  EXPECT_DOUBLE_EQ(down, q.limitDown / 100.0);
  EXPECT_LT(down, now);
  EXPECT_GT(up, now);
  // 100-500 moves by 0.5.
  struct Case {
    double price;
    int dir;
    double expect;
  } cases[] = {{300.2, 0, 300.0}, {300.3, 0, 300.5}, {300.2, 1, 300.5}, {300.3, -1, 300.0}, {300.5, 1, 300.5}};
  // Direction 0 takes the nearer step, 1 the next one up, -1 the next one down. 300.2 gives 300.0
  // or 300.5 by direction, while 300.5 is already on a step and stays there even when going up.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(StockMgr()->FindNearestPrice(k, c.price, c.dir), c.expect) << c.price;
  EXPECT_EQ(StockMgr()->GetPriceNow(nullptr, text), 0);
  // text still held the earlier price, so the call without a key must clear it.
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(StockMgr()->Str2Dbl("1,234.5"), 1234.5);
}

TEST_F(StockMgr2Test, FitPricesAndFieldNumbersComeFromTheBook) {
  CStockKey* k = StockMgr()->AddPoolStockKey("2330.TW");
  ASSERT_NE(k, nullptr);
  const sim::Quote q = market_->GetQuote(Index("2330.TW"));
  ASSERT_GT(q.bid[0].price, 0);
  // Both sides must be quoted at different prices, or the checks below could not tell bid from
  // ask.
  ASSERT_GT(q.ask[0].price, q.bid[0].price);
  EXPECT_DOUBLE_EQ(COrderUtil::GetFitPrice(k, 'B'), q.ask[0].price / 100.0) << "a buy takes the best ask";
  EXPECT_DOUBLE_EQ(COrderUtil::GetFitPrice(k, 'S'), q.bid[0].price / 100.0) << "a sell the best bid";
  int d = -1;
  // The price comes as a whole number and d receives its decimals: the value is the result divided
  // by 10 to the power d.
  EXPECT_EQ(COrderUtil::GetFitPriceLong(k, 'B', d), q.ask[0].price);
  EXPECT_EQ(d, 2);
  // Opposite to GetFitPriceLong: there 'B' is a buyer, who pays the ask, and here it is the bid
  // side. Swapping the two calls would turn the price to the other side.
  EXPECT_EQ(COrderUtil::GetFitPriceLong2(k, 'B', d), q.bid[0].price) << "the letter names the book's side";
  EXPECT_EQ(COrderUtil::GetFitPriceLong2(k, 'S', d), q.ask[0].price);
  EXPECT_EQ(COrderUtil::GetFitPrice(nullptr, 'B'), 0);
  EXPECT_EQ(COrderUtil::GetFitPriceLong(nullptr, 'S', d), 0);
  // d held 2 from the calls above, so the failed call has to reset it.
  EXPECT_EQ(d, 0);

  EXPECT_DOUBLE_EQ(StockMgr()->StkFieldDouble(k, 48), q.last / 100.0);
  EXPECT_DOUBLE_EQ(StockMgr()->StkFieldDouble(k, 101), static_cast<double>(q.bid[0].volume));
  // The raw field counts hundredths of a percent: 2550 would read as 25.5.
  const int vol = k->GetField(219);
  ASSERT_NE(vol, kStockNoValue) << "the stock's pricing volatility";
  EXPECT_NEAR(StockMgr()->StkFieldDouble(k, 219), vol / 100.0, 1e-9) << "in percent, as its text shows";
  EXPECT_EQ(StockMgr()->StkFieldDouble(k, 114), 0) << "a stock has no intrinsic value";
  EXPECT_EQ(StockMgr()->StkFieldDouble(nullptr, 48), 0);
}

TEST_F(StockMgr2Test, ChainsListTheMarketsContracts) {
  const CFutOptTarget* txo = StockMgr()->arrOption.LookupFromTargetID("TXO");
  ASSERT_NE(txo, nullptr);
  ASSERT_FALSE(txo->m_months.empty());
  const CStrikeMonth& m = txo->m_months.front();
  // The address itself is compared: the lookup must return the stored month, not a copy.
  EXPECT_EQ(txo->GetStrikeMonth(m.m_nYear, m.m_nMonth), &m);
  // Four contracts are two strikes with a call and a put each, the least the checks below need.
  ASSERT_GE(m.m_list.GetCount(), 4);
  // Ascending strikes, call then put of one strike.
  for (int i = 0; i + 1 < m.m_list.GetCount(); ++i) {
    const CSymbolInfoFutOpt* a = m.m_list.GetOptSymbolInfo(i);
    const CSymbolInfoFutOpt* b = m.m_list.GetOptSymbolInfo(i + 1);
    EXPECT_LE(a->dStrike, b->dStrike);
    if (a->dStrike == b->dStrike) {
      EXPECT_TRUE(a->bCall && !b->bCall);
    }
    EXPECT_EQ(a->nKind, 9);
  }
  const CSymbolInfoFutOpt* first = m.m_list.GetOptSymbolInfo(0);
  EXPECT_EQ(txo->GetFutOptSymbolInfo(first->strID), first);
  const sim::Symbol* s = market_->GetUniverse().FindSymbol((LPCSTR)first->strID);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(first->dStrike, double(s->strike) / sim::kUnitsPerPrice);
  EXPECT_EQ(StockMgr()->GetOptionDPS("TXO", m.m_nYear, m.m_nMonth), s->multiplier);
  // A month the chain lacks gives 0, so callers must not divide by the result unchecked.
  EXPECT_EQ(StockMgr()->GetOptionDPS("TXO", 1999, 1), 0);
  // Calendar days from the fixture's date to the expiry, weekends included.
  EXPECT_EQ(StockMgr()->RemainDay(first->strID),
            static_cast<int>(sim::DaysFromDate(s->expiry) - sim::DaysFromDate(20260105)));
  CStringArray rel;
  ASSERT_GE(StockMgr()->GetRelationIDs(first->strID, rel), 1);
  EXPECT_EQ(rel[0], s->underlying.c_str());

  // Strikes of the month, the nearest to a price first.
  const double mid = m.m_list.GetOptSymbolInfo(m.m_list.GetCount() / 2)->dStrike;
  CArray<double, double> strikes;
  // One point above a strike rather than on or halfway between two, so a single strike is nearest
  // and the first result is certain.
  ASSERT_GE(m.GetStrikesNearest(strikes, mid + 1), 2);
  EXPECT_EQ(strikes[0], mid);
  for (int i = 0; i + 1 < strikes.GetSize(); ++i)
    EXPECT_LE(std::fabs(strikes[i] - mid - 1), std::fabs(strikes[i + 1] - mid - 1));

  const CFutOptTarget* txf = StockMgr()->arrFutures.LookupFromTargetID("TXF");
  ASSERT_NE(txf, nullptr);
  EXPECT_EQ(txf->GetFutOptSymbolInfo("TXF202601.TF")->nKind, 6);
  EXPECT_EQ(StockMgr()->arrFutures.LookupFromTargetID("NOPE"), nullptr);

  // The continuous ids name the chains the strategy templates read.
  EXPECT_EQ(StockMgr()->arrOption.LookupFromTargetID("TXO00.TF"), txo);
  const CFutOptTarget* mxf = StockMgr()->arrFutures.LookupFromTargetID("FIMTX00.TF");
  ASSERT_NE(mxf, nullptr);
  EXPECT_EQ(mxf->m_strTargetID, "MXF");
  ASSERT_GE(mxf->GetFuturesCount(), 2);
  EXPECT_EQ(mxf->GetFutures(0)->strID, "MXF202601.TF");
  EXPECT_EQ(mxf->GetFutures(1)->strID, "MXF202602.TF");
  // An index equal to the count is already outside and gives null.
  EXPECT_EQ(mxf->GetFutures(mxf->GetFuturesCount()), nullptr);
  // A month's list by its date, and its contracts by strike or strike text.
  const COptSymbolList* list = txo->GetStrikeListOnMonth(m.m_nYear, m.m_nMonth);
  ASSERT_EQ(list, &m.m_list);
  EXPECT_EQ(txo->GetStrikeListOnMonth(1999, 1), nullptr);
  EXPECT_EQ(first->strStrike, CString(std::to_string(static_cast<int>(first->dStrike)).c_str()));
  // The last argument chooses the call (TRUE) or the put (FALSE) of a strike. The put is at index
  // 1 because the list pairs call then put.
  EXPECT_EQ(list->GetOptSymbolInfo(first->strStrike, first->nYear, first->nMonth, TRUE), first);
  EXPECT_EQ(list->GetOptSymbolInfo(first->dStrike, FALSE), list->GetOptSymbolInfo(1));
  // Relies on the lowest strike having a neighbour 100 points higher.
  EXPECT_EQ(list->GetOptSymbolInfo(first->dStrike + 100, first->nYear, first->nMonth, TRUE)->dStrike,
            first->dStrike + 100);
  EXPECT_EQ(list->GetOptSymbolInfo(first->strStrike, first->nYear, first->nMonth + 1, TRUE), nullptr);
  // A strike between the listed ones finds nothing; this lookup does not go to the nearest.
  EXPECT_EQ(list->GetOptSymbolInfo(first->dStrike + 1, TRUE), nullptr);
}

}  // namespace
