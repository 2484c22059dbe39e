// Options and warrants priced from their underlying: no trade below the
// intrinsic value at the underlying's price of the moment, within the day's
// limits, and days that agree with their trades.
#include "SimTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>

#include "sim/Pricing.h"
#include "sim/TA.h"

using namespace simtest;

namespace {

// The intrinsic value of a derivative at an underlying price (units), up to the grid.
int64_t FloorOf(const sim::Market& m, const sim::Symbol& d, int64_t spot) {
  const double ratio = d.type == sim::SymbolType::Warrant ? d.ratio : 1.0;
  const double v = ratio * sim::IntrinsicValue(static_cast<double>(spot), static_cast<double>(d.strike), d.callPut == 'C');
  return v <= 0 ? 0 : m.RuleOf(d.index).RoundUp(static_cast<int64_t>(std::ceil(v - 1e-6)));
}

// Every trade of the day at or above the intrinsic value, on the grid and
// within the limits; the day's figures are its trades'; the next day starts
// from its close. Returns the number of trades checked.
int CheckDay(sim::Market& m, const sim::Symbol& d, int date, int next) {
  const sim::Universe& u = m.GetUniverse();
  const sim::Symbol& under = *u.FindSymbol(d.underlying);
  const std::vector<sim::Trade> trades = m.GetDayTrades(d.index, date);
  const std::vector<sim::Trade> spots = m.GetDayTrades(under.index, date);
  const sim::DayRecord day = m.GetDay(d.index, date);
  int64_t spot = under.ToUnits(m.GetDay(under.index, date).reference);
  size_t k = 0;
  int64_t volume = 0;
  int32_t high = 0, low = 0;
  for (const sim::Trade& t : trades) {
    while (k < spots.size() && spots[k].timeMs <= t.timeMs) spot = under.ToUnits(spots[k++].price);
    const int64_t p = d.ToUnits(t.price);
    EXPECT_GE(p, FloorOf(m, d, spot)) << d.id << " " << date << " at " << t.timeMs << " spot " << spot;
    EXPECT_TRUE(m.RuleOf(d.index).OnGrid(p)) << d.id << " " << t.price;
    if (day.limitUp) {
      EXPECT_LE(t.price, day.limitUp) << d.id;
      EXPECT_GE(t.price, day.limitDown) << d.id;
    }
    high = std::max(high, t.price);
    low = low ? std::min(low, t.price) : t.price;
    volume += t.volume;
  }
  EXPECT_EQ(static_cast<int>(trades.size()), day.trades) << d.id;
  if (!trades.empty()) {
    EXPECT_EQ(day.open, trades.front().price) << d.id;
    EXPECT_EQ(day.close, trades.back().price) << d.id;
    EXPECT_EQ(day.high, high) << d.id;
    EXPECT_EQ(day.low, low) << d.id;
    EXPECT_EQ(day.volume, volume) << d.id;
  }
  if (next) {
    EXPECT_EQ(m.GetDay(d.index, next).reference, day.close) << d.id;
  }
  return static_cast<int>(trades.size());
}

std::string Price2(int64_t units) {
  char b[32];
  std::snprintf(b, sizeof b, "%lld.%02lld", static_cast<long long>(units / 10000),
                static_cast<long long>(units % 10000 / 100));
  return b;
}

// The small scenario with deep in-the-money warrants on 1001.TW whose
// references sit far below their intrinsic value, and options on the index.
std::shared_ptr<const sim::Universe> Universe() {
  std::string text = kSmallScenario;
  const std::string more =
      R"(    <Symbol id="WC.TW" code="WC" name="WC" exch="TW" sub="T" type="Warrant" lot="1000" tick="TWSTK" limit="Underlying:10" ref="1" under="1001.TW" ratio="0.5" cp="C" strike="30" expiry="20260318" vol="0.3" liq="200"/>
    <Symbol id="WP.TW" code="WP" name="WP" exch="TW" sub="T" type="Warrant" lot="1000" tick="TWSTK" limit="Underlying:10" ref="2" under="1001.TW" ratio="0.5" cp="P" strike="70" expiry="20260318" vol="0.3" liq="200"/>
    <Symbol id="CI.TF" code="CI" name="CI" exch="TF" type="Option" dec="1" mult="50" tick="PTS" limit="Underlying:10" ref="2100" under="IDX.TW" expiry="20260318" cp="C" strike="18000" liq="300"/>
    <Symbol id="PI.TF" code="PI" name="PI" exch="TF" type="Option" dec="1" mult="50" tick="PTS" limit="Underlying:10" ref="1900" under="IDX.TW" expiry="20260318" cp="P" strike="22000" liq="300"/>
    <Symbol id="OI.TF" code="OI" name="OI" exch="TF" type="Option" dec="1" mult="50" tick="PTS" limit="Underlying:10" ref="30" under="IDX.TW" expiry="20260318" cp="C" strike="21000" liq="300"/>
)";
  text.insert(text.find("  </Symbols>"), more);
  sim::LoadProblems problems;
  auto u = sim::Universe::LoadScenarioText(text, "derivatives.xml", problems);
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  return u;
}

class SimDerivativeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    universe_ = Universe();
    // 1001.TW on 6 January as recorded: a rally to its limit-up, then a
    // fall to its limit-down.
    const int stock = universe_->IndexOf("1001.TW");
    sim::Market probe(universe_);
    const sim::DayRecord d = probe.GetDay(stock, 20260106);
    const sim::Symbol& s = universe_->Symbols()[static_cast<size_t>(stock)];
    up_ = s.ToUnits(d.limitUp);
    down_ = s.ToUnits(d.limitDown);
    const int64_t ref = s.ToUnits(d.reference);
    const sim::TickRule& rule = probe.RuleOf(stock);
    const std::pair<const char*, int64_t> tape[] = {
        {"090000", ref}, {"093000", rule.RoundNearest((ref + up_) / 2)}, {"100000", up_}, {"103000", up_},
        {"110000", ref}, {"120000", down_}, {"123000", down_},          {"133000", rule.RoundNearest((ref + down_) / 2)}};
    std::string replay;
    for (const auto& [at, p] : tape) replay += std::string("20260106 ") + at + " 1001.TW " + Price2(p) + " 10\n";
    market_ = std::make_shared<sim::Market>(universe_);
    sim::LoadProblems problems;
    ASSERT_TRUE(market_->LoadReplayText(replay, "1001.txt", problems));
  }
  const sim::Symbol& Sym(const char* id) const { return *universe_->FindSymbol(id); }
  std::shared_ptr<const sim::Universe> universe_;
  std::shared_ptr<sim::Market> market_;
  int64_t up_ = 0, down_ = 0;
};

}  // namespace

TEST_F(SimDerivativeTest, TradesStayAtOrAboveTheIntrinsicValueThroughTheUnderlyingsMoves) {
  const int days[] = {20260102, 20260105, 20260106, 20260108};
  for (const char* id : {"WC.TW", "WP.TW", "CI.TF", "PI.TF", "OI.TF"})
    for (size_t i = 0; i < std::size(days); ++i) {
      SCOPED_TRACE(std::string(id) + " " + std::to_string(days[i]));
      EXPECT_GT(CheckDay(*market_, Sym(id), days[i], i + 1 < std::size(days) ? days[i + 1] : 0), 0);
    }
  // A reference far below the intrinsic value: the limit-up leaves room for
  // it at the underlying's high; a warrant in line keeps the exchange's rule.
  const sim::DayRecord first = market_->GetDay(Sym("WC.TW").index, 20260102);
  const sim::DayRecord stock = market_->GetDay(Sym("1001.TW").index, 20260102);
  EXPECT_EQ(first.reference, 100);
  EXPECT_GE(Sym("WC.TW").ToUnits(first.limitUp), FloorOf(*market_, Sym("WC.TW"), Sym("1001.TW").ToUnits(stock.high)));
  const sim::DayRecord later = market_->GetDay(Sym("WC.TW").index, 20260108);
  const sim::DayRecord under = market_->GetDay(Sym("1001.TW").index, 20260108);
  // Reference + 10% of the underlying's reference times the ratio, rounded down to the grid.
  const int64_t rule = market_->RuleOf(Sym("WC.TW").index)
                           .RoundDown(Sym("WC.TW").ToUnits(later.reference) + Sym("1001.TW").ToUnits(under.reference) / 20);
  EXPECT_EQ(Sym("WC.TW").ToUnits(later.limitUp), rule);
}

TEST_F(SimDerivativeTest, PricesFollowTheUnderlyingLive) {
  // What a window sees: in the order the trades are announced, each trade of
  // a derivative is worth its intrinsic value at the underlying's last price.
  const sim::Symbol& stock = Sym("1001.TW");
  const sim::Symbol& call = Sym("WC.TW");
  std::map<int, int64_t> spot;  // underlying -> last price (units)
  for (const char* id : {"1001.TW", "IDX.TW"})
    spot[Sym(id).index] = Sym(id).ToUnits(market_->GetDay(Sym(id).index, 20260106).reference);
  int checked = 0;
  int32_t callAtTop = 0, callAtBottom = 0, putAtTop = 0, putAtBottom = 0;
  market_->Subscribe([&](const sim::MarketEvent& e) {
    if (e.kind != sim::MarketEvent::Kind::Trade || e.date != 20260106) return;
    const sim::Symbol& s = universe_->Symbols()[static_cast<size_t>(e.symbol)];
    if (spot.count(e.symbol)) {
      spot[e.symbol] = s.ToUnits(e.trade.price);
      return;
    }
    if (s.underlying.empty()) return;
    const int u = universe_->IndexOf(s.underlying);
    EXPECT_GE(s.ToUnits(e.trade.price), FloorOf(*market_, s, spot[u])) << s.id << " at " << e.timeMs;
    ++checked;
    if (u == stock.index && spot[u] == up_) (e.symbol == call.index ? callAtTop : putAtTop) = e.trade.price;
    if (u == stock.index && spot[u] == down_) (e.symbol == call.index ? callAtBottom : putAtBottom) = e.trade.price;
  });
  market_->GetClock().SetStepped(Tw(20260106, 83000));
  for (int64_t t = Tw(20260106, 83000); t <= Tw(20260106, 134500); t += 60000) {
    market_->GetClock().SetTime(t);
    market_->Step();
  }
  EXPECT_GT(checked, 300);
  ASSERT_TRUE(callAtTop && callAtBottom && putAtTop && putAtBottom);
  // The underlying's 20% swing moves a half-share warrant by about 5.
  EXPECT_GT(callAtTop - callAtBottom, 300);
  EXPECT_GT(putAtBottom - putAtTop, 300);
}

TEST(SimDerivatives, EveryOptionAndWarrantOfTheInstalledUniverse) {
  auto u = InstallUniverse();
  sim::Market m(u);
  int derivatives = 0, trades = 0;
  for (const sim::Symbol& s : u->Symbols()) {
    if (s.type != sim::SymbolType::Option && s.type != sim::SymbolType::Warrant) continue;
    ++derivatives;
    // The scenario starts them coherent: a reference at or above the
    // intrinsic value at the underlying's reference.
    const sim::Symbol& under = *u->FindSymbol(s.underlying);
    EXPECT_GE(s.ToUnits(s.refPrice), FloorOf(m, s, under.ToUnits(under.refPrice))) << s.id;
    SCOPED_TRACE(s.id);
    trades += CheckDay(m, s, 20260302, 20260303);
  }
  EXPECT_GT(derivatives, 800);
  EXPECT_GT(trades, 50000);
  // The same day read again (paths evicted meanwhile) gives the same trades.
  const int call = u->IndexOf("TXO202603C22000.TF");
  const std::vector<sim::Trade> again = m.GetDayTrades(call, 20260302);
  sim::Market fresh(u);
  const std::vector<sim::Trade> first = fresh.GetDayTrades(call, 20260302);
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i].price, first[i].price);
}

// Futures close near their underlying on every day of the chain, so the
// board's near month never sits far from the index it follows.
TEST(SimDerivatives, FuturesCloseNearTheirUnderlyingThroughTheChain) {
  auto u = InstallUniverse();
  sim::Market m(u);
  const sim::Calendar& cal = u->GetCalendar();
  const std::pair<const char*, int> futures[] = {{"TXF202701.TF", 200}, {"MXF202702.TF", 200}, {"2330F202603.TF", 30}};
  for (const auto& [id, least] : futures) {
    const sim::Symbol* f = u->FindSymbol(id);
    ASSERT_TRUE(f) << id;
    SCOPED_TRACE(id);
    const sim::Symbol& under = *u->FindSymbol(f->underlying);
    int days = 0;
    // From the second week on: the first days pull a far reference in.
    for (int d = cal.TradingDayOnOrAfter(u->BaseDate() + 20); d && d <= f->expiry && d <= 20261231;
         d = cal.NextTradingDay(d)) {
      const sim::DayRecord fd = m.GetDay(f->index, d), ud = m.GetDay(under.index, d);
      if (!fd.trades || !ud.trades) continue;
      const double gap = static_cast<double>(f->ToUnits(fd.close)) / static_cast<double>(under.ToUnits(ud.close)) - 1;
      ASSERT_LT(std::fabs(gap), 0.03) << d << " future " << fd.close << " underlying " << ud.close;
      ++days;
    }
    EXPECT_GT(days, least);
  }
}

// The index options' continuous id is quoted at the index: the same trades,
// days, history and so the same volatility.
TEST(SimDerivatives, TheContinuousOptionsIdIsQuotedAtTheIndex) {
  auto u = InstallUniverse();
  sim::Market m(u);
  const sim::Symbol* txo = u->FindSymbol("TXO00.TF");
  const sim::Symbol* index = u->FindSymbol("TSE.TW");
  ASSERT_TRUE(txo && index);
  const int date = 20260105;
  const std::vector<sim::Trade> a = m.GetDayTrades(txo->index, date), b = m.GetDayTrades(index->index, date);
  ASSERT_FALSE(b.empty());
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].price, b[i].price);
    EXPECT_EQ(a[i].timeMs, b[i].timeMs);
  }
  EXPECT_EQ(m.GetDay(txo->index, date).close, m.GetDay(index->index, date).close);
  const sim::Quote qa = m.QuoteAt(txo->index, Tw(date, 100000)), qb = m.QuoteAt(index->index, Tw(date, 100000));
  EXPECT_EQ(qa.last, qb.last);
  const double vol = sim::VolatilityOf(m, index->index, date);
  EXPECT_GT(vol, 0);
  EXPECT_DOUBLE_EQ(sim::VolatilityOf(m, txo->index, date), vol);
}
