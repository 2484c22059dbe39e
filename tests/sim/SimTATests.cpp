// Pricing and the indicator data kinds: known Black-Scholes values, the
// inverse of implied volatility, and TA records that agree with the bars and
// trades of the same days.
#include <cmath>
#include <map>
#include <numeric>

#include "SimTestSupport.h"
#include "sim/Pricing.h"
#include "sim/TA.h"

namespace {

using simtest::Tw;

// The inputs are shared: the call is priced first, then the flag is flipped for the put, so both
// see the same market. Parity ties them together: 10.4506 - 5.5735 = 4.8771, which is 100 less the
// strike discounted to 95.1229.
TEST(SimPricing, BlackScholesKnownValuesAndParity) {
  sim::OptionInputs in;
  in.spot = 100, in.strike = 100, in.years = 1, in.rate = 0.05, in.vol = 0.2;
  sim::OptionValues c, p;
  ASSERT_TRUE(sim::PriceOption(in, &c));
  in.call = false;
  ASSERT_TRUE(sim::PriceOption(in, &p));
  EXPECT_NEAR(c.price, 10.4506, 1e-4);
  EXPECT_NEAR(p.price, 5.5735, 1e-4);
  EXPECT_NEAR(c.delta, 0.63683, 1e-5);
  EXPECT_NEAR(p.delta, c.delta - 1, 1e-12);
  EXPECT_NEAR(c.gamma, 0.018762, 1e-6);
  EXPECT_NEAR(c.gamma, p.gamma, 1e-12);
  EXPECT_NEAR(c.vega, 0.37524, 1e-5);  // per point of volatility
  // The yearly decay is spread over 365 calendar days, about -0.01757 a day.
  EXPECT_NEAR(c.theta, -6.41403 / 365, 1e-5);
  // Rho is per point of the rate, as vega is per point of volatility: 53.232 for a whole unit
  // becomes 0.53232.
  EXPECT_NEAR(c.rho, 0.53232, 1e-5);
  EXPECT_NEAR(c.price - p.price, 100 - 100 * std::exp(-0.05), 1e-9);  // put-call parity
}

// Zero time is a valid input, while a spot or strike of zero, a negative time or a negative
// volatility is refused with false.
TEST(SimPricing, EdgesOfTheInputs) {
  sim::OptionValues v;
  sim::OptionInputs in;
  in.spot = 120, in.strike = 100, in.vol = 0.3, in.years = 0;  // at expiry: intrinsic, step delta
  ASSERT_TRUE(sim::PriceOption(in, &v));
  EXPECT_DOUBLE_EQ(v.price, 20);
  EXPECT_DOUBLE_EQ(v.delta, 1);
  in.call = false;
  ASSERT_TRUE(sim::PriceOption(in, &v));
  EXPECT_DOUBLE_EQ(v.price, 0);
  EXPECT_DOUBLE_EQ(v.delta, 0);
  // The braces fill spot, strike, years, rate, volatility and the call flag in that order. Each
  // entry breaks one input; adding or moving a field of OptionInputs would change what these cases
  // test.
  for (sim::OptionInputs bad : {sim::OptionInputs{0, 100, 1}, sim::OptionInputs{100, 0, 1},
                                sim::OptionInputs{100, 100, -1}, sim::OptionInputs{100, 100, 1, 0.01, -0.2}})
    EXPECT_FALSE(sim::PriceOption(bad, &v));
  EXPECT_FALSE(sim::PriceOption(in, nullptr));
  EXPECT_DOUBLE_EQ(sim::YearsToExpiry(20260318, 20260318), 1 / 365.0);  // the expiry day counts
  // After expiry the result is zero, not negative. PriceOption takes zero as "at expiry" but would
  // refuse a negative time.
  EXPECT_DOUBLE_EQ(sim::YearsToExpiry(20260319, 20260318), 0);
}

// A round trip: price at a known volatility, then recover it from the price alone. Prices that no
// volatility can explain give a negative result, which cannot be mistaken for a real volatility.
TEST(SimPricing, ImpliedVolatilityInvertsThePrice) {
  for (double vol : {0.05, 0.2, 0.6, 1.5})
    for (double strike : {80.0, 100.0, 125.0})
      for (bool call : {true, false}) {
        sim::OptionInputs in{100, strike, 0.25, 0.015, vol, call};
        sim::OptionValues v;
        ASSERT_TRUE(sim::PriceOption(in, &v));
        // At volatility 0.05 and strike 125, for example, the strike is about nine deviations away
        // over a quarter year, and the call is worth practically nothing at any volatility nearby.
        if (v.vega < 1e-3) continue;  // the price hardly moves with volatility: nothing to invert
        EXPECT_NEAR(sim::ImpliedVolatility(v.price, in), vol, 1e-4) << vol << " " << strike << " " << call;
      }
  sim::OptionInputs in{100, 80, 0.25, 0.015, 0, true};
  EXPECT_LT(sim::ImpliedVolatility(15, in), 0);   // below the intrinsic value
  EXPECT_LT(sim::ImpliedVolatility(150, in), 0);  // above the spot
  EXPECT_LT(sim::ImpliedVolatility(0, in), 0);
}

// No price or a single price makes no return, so the result is zero rather than a division by
// zero.
TEST(SimPricing, HistoricalVolatility) {
  EXPECT_DOUBLE_EQ(sim::HistoricalVolatility({}), 0);
  EXPECT_DOUBLE_EQ(sim::HistoricalVolatility({100}), 0);
  std::vector<double> steady{100};
  for (int i = 0; i < 30; ++i) steady.push_back(steady.back() * 1.01);
  EXPECT_NEAR(sim::HistoricalVolatility(steady), 0, 1e-9);  // a constant return does not vary
  // The 31 prices make 30 returns, of which the last 20 count: ten up and ten down, so their mean
  // is zero. The expected figure is about 0.01026 * 15.87 = 0.163 a year.
  std::vector<double> zigzag{100};
  for (int i = 0; i < 30; ++i) zigzag.push_back(zigzag.back() * std::exp(i % 2 ? -0.01 : 0.01));
  // 20 returns of +-1%: sample deviation 0.01 * sqrt(20/19), a year of 252 days.
  EXPECT_NEAR(sim::HistoricalVolatility(zigzag, 20), 0.01 * std::sqrt(20.0 / 19.0) * std::sqrt(252.0), 1e-9);
}

// The small scenario plus an option on the index and a call warrant.
std::shared_ptr<const sim::Universe> DerivativeUniverse() {
  std::string text = simtest::kSmallScenario;
  const std::string more =
      R"(    <Symbol id="C20000.TF" code="C20000" name="C" exch="TF" type="Option" dec="1" mult="50" tick="PTS" limit="Underlying:10" ref="400" liq="300" under="IDX.TW" month="202603" expiry="20260318" cp="C" strike="20000"/>
    <Symbol id="W1.TW" code="W1" name="W" exch="TW" sub="T" type="Warrant" dec="2" lot="1000" tick="TWSTK" limit="Underlying:10" ref="1.5" liq="100" under="1001.TW" ratio="0.2" cp="C" strike="50" month="202603" expiry="20260318"/>
)";
  text.insert(text.find("  </Symbols>"), more);
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenarioText(text, "derivatives.xml", problems);
  // ADD_FAILURE marks the test as failed without leaving the function; an ASSERT would not compile
  // here, since the function returns a value.
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  return u;
}

// Each test gets its own market, stopped at 11:00 on 2 March 2026. That day is "today" and only
// partly traded, while the earlier days since January are complete, so many checks treat 20260302
// apart.
class SimTATest : public ::testing::Test {
 protected:
  void SetUp() override {
    market_ = std::make_shared<sim::Market>(DerivativeUniverse());
    market_->GetClock().SetStepped(Tw(20260302, 110000));
    market_->Step();
  }
  int Index(const char* id) const { return market_->GetUniverse().IndexOf(id); }
  // The range covers the whole year, but the records end at the market's today.
  std::vector<sim::TARecord> Series(const char* id, int kind, sim::BarPeriod p = sim::BarPeriod::Daily) {
    return sim::TASeries(*market_, Index(id), kind, p, 20260101, 20261231);
  }
  std::shared_ptr<sim::Market> market_;
};

// Each row gives a symbol, a kind and the number of values a record of it has. Zero means that
// this type of symbol does not have the kind: 22 exists for the future and the option but not for
// the stock or the warrant.
TEST_F(SimTATest, KindsServedBySymbolType) {
  const sim::Universe& u = market_->GetUniverse();
  struct Case {
    const char* id;
    int kind, values;
  } cases[] = {{"1000.TW", 1, 4},   {"1000.TW", 3, 3},  {"1000.TW", 7, 3},  {"1000.TW", 11, 2}, {"1000.TW", 16, 1},
               {"1000.TW", 22, 0},  {"1000.TW", 30, 0}, {"1000.TW", 13, 2}, {"IDX.TW", 11, 0},  {"IDX.TW", 1, 0},
               {"FUT.TF", 22, 1},   {"FUT.TF", 23, 1},  {"FUT.TF", 1, 0},   {"C20000.TF", 22, 1}, {"C20000.TF", 37, 1},
               {"C20000.TF", 23, 0}, {"W1.TW", 24, 1},  {"W1.TW", 22, 0},   {"W1.TW", 36, 1},   {"W1.TW", 59, 0},
               {"1000.TW", 59, 1}, {"1000.TW", 8, 4},  {"C20000.TF", 40, 1}, {"W1.TW", 40, 0}, {"IDX.TW", 13, 2}, {"IDX.TW", 14, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(sim::TAValueCount(*u.FindSymbol(c.id), c.kind), c.values) << c.id << " kind " << c.kind;
    // The count and the series must agree, so a kind without values gives no records at all, not
    // records full of zeros.
    EXPECT_EQ(Series(c.id, c.kind).empty(), c.values == 0) << c.id << " kind " << c.kind;
  }
}

// Records and bars run in parallel, one record for each bar, and later tests index both kinds of
// list together on that ground.
TEST_F(SimTATest, RecordsFallOnTheBarsDatesAtEveryPeriod) {
  for (auto p : {sim::BarPeriod::Daily, sim::BarPeriod::Weekly, sim::BarPeriod::Monthly}) {
    std::vector<sim::Bar> bars = market_->GetBars(Index("1001.TW"), p, 20260101, 20261231, false);
    std::vector<sim::TARecord> recs = Series("1001.TW", 11, p);
    ASSERT_EQ(recs.size(), bars.size());
    for (size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(recs[i].date, bars[i].date);
    // 2 March 2026 is a Monday and the month's first weekday, so the unfinished week and month
    // hold just this one day and all three periods end on the same date.
    EXPECT_EQ(recs.back().date, 20260302);  // today, so far
  }
}

TEST_F(SimTATest, TradeFlowsAgreeWithTheDaysTrades) {
  const int s = Index("1001.TW");
  std::vector<sim::TARecord> inOut = Series("1001.TW", 11), counts = Series("1001.TW", 12), avg = Series("1001.TW", 16);
  ASSERT_EQ(inOut.size(), avg.size());
  for (size_t i = 0; i < inOut.size(); ++i) {
    const int d = inOut[i].date;
    // Today's trades come from the live list, which stops at the clock, and past days are asked
    // for by date.
    std::vector<sim::Trade> t = d == 20260302 ? market_->GetTrades(s) : market_->GetDayTrades(s, d);
    double b = 0, sl = 0, nb = 0, ns = 0, all = 0;
    for (const sim::Trade& x : t) {
      all += double(x.volume);
      // A trade with neither side, such as one at an opening match, counts in the total but in
      // neither flow, so b and sl may add up to less than all.
      if (x.side == 'B') b += double(x.volume), ++nb;
      if (x.side == 'S') sl += double(x.volume), ++ns;
    }
    EXPECT_EQ(inOut[i].v[0], b) << d;
    EXPECT_EQ(inOut[i].v[1], sl) << d;
    EXPECT_EQ(counts[i].v[0], nb) << d;
    EXPECT_EQ(counts[i].v[1], ns) << d;
    // Kind 16 starts with the average volume per trade, and a day without trades must give 0.
    EXPECT_DOUBLE_EQ(avg[i].v[0], t.empty() ? 0 : all / double(t.size())) << d;
    if (d < 20260302) {
      EXPECT_EQ(all, double(market_->GetDay(s, d).volume)) << d;
    }
  }
}

TEST_F(SimTATest, WeeksSumFlowsAndKeepLevels) {
  std::vector<sim::TARecord> days = Series("1001.TW", 5), weeks = Series("1001.TW", 5, sim::BarPeriod::Weekly);
  std::vector<sim::TARecord> avgDays = Series("1001.TW", 16), avgWeeks = Series("1001.TW", 16, sim::BarPeriod::Weekly);
  // The day index runs on across the weeks, so each day is counted in one week only. The check
  // after the loop makes sure that no day is left over.
  size_t j = 0;
  for (size_t w = 0; w < weeks.size(); ++w) {
    double buy = 0, repay = 0, vol = 0, trades = 0, balance = 0;
    for (; j < days.size() && days[j].date <= weeks[w].date; ++j) {
      // The purchases and repayments add up, but the balance is overwritten each day, so the last
      // day's level remains.
      buy += days[j].v[0], repay += days[j].v[1], balance = days[j].v[2];
      vol += avgDays[j].v[1], trades += avgDays[j].v[2];
    }
    EXPECT_EQ(weeks[w].v[0], buy);
    EXPECT_EQ(weeks[w].v[1], repay);
    EXPECT_EQ(weeks[w].v[2], balance);  // the level of the week's last day
    // A week's average comes from the summed volume and trades, not from the daily averages. 100
    // lots in 10 trades and 100 in 40 give 200 / 50 = 4, where the mean of 10 and 2.5 would be
    // 6.25.
    EXPECT_DOUBLE_EQ(avgWeeks[w].v[0], trades ? vol / trades : 0);
  }
  EXPECT_EQ(j, days.size());
}

// Kind 1 holds the nets of three investor groups and their sum; kinds 2, 3 and 4 hold one group
// each, with its net, its holding and the share held.
TEST_F(SimTATest, InvestorAndMarginFiguresStayWithinTheDay) {
  const int s = Index("1001.TW");
  std::vector<sim::TARecord> net = Series("1001.TW", 1), margin = Series("1001.TW", 5), shorts = Series("1001.TW", 6),
                             ratio = Series("1001.TW", 7);
  std::vector<std::vector<sim::TARecord>> each = {Series("1001.TW", 2), Series("1001.TW", 3), Series("1001.TW", 4)};
  ASSERT_GT(net.size(), 30u);
  for (size_t i = 0; i < net.size(); ++i) {
    // Today's volume so far is taken from the quote, past volumes from the day records.
    const double vol = net[i].date == 20260302 ? double(market_->GetQuote(s).volume)
                                               : double(market_->GetDay(s, net[i].date).volume);
    double traded = 0;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(net[i].v[k], each[k][i].v[0]);  // the day's net
      // Absolute amounts are added so that buying and selling do not cancel out: +30, -20 and +10
      // make 60 lots, which must fit into the day's volume.
      traded += std::fabs(each[k][i].v[0]);
      EXPECT_GE(each[k][i].v[1], 0);              // the lots held
      // A holding carries over by the day's net unless that would take it to zero or below. With
      // 100 held and a net of -130 the sum is not checked, only that the new holding is not
      // negative.
      if (i > 0 && each[k][i - 1].v[1] + each[k][i].v[0] > 0) {
        EXPECT_EQ(each[k][i].v[1], each[k][i - 1].v[1] + each[k][i].v[0]);
      }
      EXPECT_GE(each[k][i].v[2], 0);              // held per cent
      EXPECT_LE(each[k][i].v[2], 100);
    }
    EXPECT_EQ(net[i].v[3], net[i].v[0] + net[i].v[1] + net[i].v[2]);
    EXPECT_LE(traded, vol);
    if (i > 0) {  // balances carry over
      EXPECT_EQ(margin[i].v[2], margin[i - 1].v[2] + margin[i].v[0] - margin[i].v[1]);
      // No more can be repaid than was owed the day before, so a balance cannot turn negative.
      EXPECT_LE(margin[i].v[1], margin[i - 1].v[2]);
    }
    EXPECT_EQ(ratio[i].v[0], margin[i].v[2]);
    for (int k = 0; k < 3; ++k) {  // usage fractions, which id 9 shows as per cents
      EXPECT_GE(shorts[i].v[k], 0);
      EXPECT_LE(shorts[i].v[k], k < 2 ? 1 : 10);
    }
  }
  EXPECT_FALSE(sim::TASeries(*market_, s, 1, sim::BarPeriod::Minute, 20260101, 20261231).size());
}

TEST_F(SimTATest, DerivativeFiguresFollowTheUnderlyingsCloses) {
  const int fut = Index("FUT.TF"), idx = Index("IDX.TW"), opt = Index("C20000.TF");
  std::vector<sim::TARecord> basis = Series("FUT.TF", 23);
  ASSERT_GT(basis.size(), 30u);
  for (const sim::TARecord& r : basis) {
    // Today is left out: its close is not final yet.
    if (r.date == 20260302) continue;
    EXPECT_EQ(r.v[0], market_->GetDay(fut, r.date).close - market_->GetDay(idx, r.date).close) << r.date;
  }
  std::vector<sim::TARecord> iv = Series("C20000.TF", 24), tv = Series("C20000.TF", 28), delta = Series("C20000.TF", 30),
                             theory = Series("C20000.TF", 35), implied = Series("C20000.TF", 37),
                             vol = Series("C20000.TF", 29), oi = Series("C20000.TF", 22);
  ASSERT_EQ(iv.size(), implied.size());
  // IndexOf gives the symbol's position in Symbols(), so the same number serves both the market
  // and this list.
  const sim::Symbol& o = market_->GetUniverse().Symbols()[size_t(opt)];
  for (size_t i = 0; i < iv.size(); ++i) {
    const int d = iv[i].date;
    if (d == 20260302) continue;
    const double spot = market_->GetDay(idx, d).close, close = market_->GetDay(opt, d).close;
    EXPECT_DOUBLE_EQ(iv[i].v[0], std::max(0.0, spot - 20000) * 10) << d;  // one decimal: scaled by 10
    EXPECT_DOUBLE_EQ(tv[i].v[0], close - iv[i].v[0]) << d;
    EXPECT_GE(delta[i].v[0], 0);
    EXPECT_LE(delta[i].v[0], 1);
    EXPECT_GE(theory[i].v[0], iv[i].v[0] * 0.99);
    EXPECT_GE(vol[i].v[0], 0);
    EXPECT_GE(oi[i].v[0], 0);
    // The implied volatility is stored in per cent, hence the division by 100. A value that is not
    // positive means that none was found for that close, and there is nothing to price back.
    if (implied[i].v[0] > 0) {  // pricing at the implied volatility gives the close back
      sim::OptionInputs in{spot, 20000, sim::YearsToExpiry(d, o.expiry), sim::kRisklessRate, implied[i].v[0] / 100, true};
      sim::OptionValues v;
      ASSERT_TRUE(sim::PriceOption(in, &v));
      EXPECT_NEAR(v.price * 10, close, 0.01) << d;
    }
  }
}

// Prices go in and come out in hundredths: 6000 is 60.00 and the warrant's 250 is 2.50. The
// intrinsic value is (60 - 50) * 0.2 = 2.00, or 200, which leaves 50 as time value.
TEST_F(SimTATest, WarrantFiguresArePerWarrant) {
  const sim::Universe& u = market_->GetUniverse();
  sim::DerivativeFigures f, call;
  // 1001.TW at 60.00 against the strike 50 with a ratio of 0.2: 2.00 a warrant.
  ASSERT_TRUE(sim::DerivativeFiguresOf(*u.FindSymbol("W1.TW"), *u.FindSymbol("1001.TW"), 20260302, 250, 6000, 0.3, &f));
  EXPECT_DOUBLE_EQ(f.intrinsic, 200);
  EXPECT_DOUBLE_EQ(f.timeValue, 50);
  sim::OptionInputs in{60, 50, sim::YearsToExpiry(20260302, 20260318), sim::kRisklessRate, 0.3, true};
  sim::OptionValues v;
  ASSERT_TRUE(sim::PriceOption(in, &v));
  EXPECT_NEAR(f.theory, v.price * 0.2 * 100, 1e-9);
  // Delta is scaled by the ratio alone, since it is no price and has no decimals to shift.
  EXPECT_NEAR(f.greeks.delta, v.delta * 0.2, 1e-12);
  EXPECT_GT(f.impliedVol, 0);
  // A plain stock has no strike or expiry, so the call must refuse it.
  EXPECT_FALSE(sim::DerivativeFiguresOf(*u.FindSymbol("1001.TW"), *u.FindSymbol("1000.TW"), 20260302, 1, 1, 0.3, &f));
}

TEST_F(SimTATest, PastRecordsDoNotDependOnHowTheClockWasStepped) {
  auto other = std::make_shared<sim::Market>(DerivativeUniverse());
  other->GetClock().SetStepped(Tw(20260105, 90000));
  // Steps of seven hours reach the days at shifting times, 09:00, 16:00, 23:00, 06:00 and so on,
  // so sessions are crossed in uneven pieces, unlike the fixture's single step.
  for (int64_t t = Tw(20260105, 90000); t < Tw(20260302, 110000); t += 7 * 3600 * 1000) {
    other->GetClock().SetTime(t);
    other->Step();
  }
  // The last step ends at the fixture's own instant, so today's record can be compared along with
  // the past ones.
  other->GetClock().SetTime(Tw(20260302, 110000));
  other->Step();
  for (int kind : {1, 6, 11, 22, 37}) {
    const char* id = kind == 22 || kind == 37 ? "C20000.TF" : "1001.TW";
    std::vector<sim::TARecord> a = Series(id, kind);
    // The index comes from the fixture's universe. It fits the other market because both are
    // loaded from the same text.
    std::vector<sim::TARecord> b = sim::TASeries(*other, Index(id), kind, sim::BarPeriod::Daily, 20260101, 20261231);
    ASSERT_EQ(a.size(), b.size()) << kind;
    for (size_t i = 0; i < a.size(); ++i)
      for (int v = 0; v < 4; ++v) EXPECT_EQ(a[i].v[v], b[i].v[v]) << kind << " " << a[i].date;
  }
}

TEST_F(SimTATest, TodaysRecordGrowsWithTheDay) {
  const int s = Index("1001.TW");
  sim::TARecord before, after;
  ASSERT_TRUE(sim::TAToday(*market_, s, 11, &before));
  EXPECT_EQ(before.date, 20260302);
  // Moving the clock is not enough; Step brings the market up to the new time, here 12:00.
  market_->GetClock().Advance(3600 * 1000);
  market_->Step();
  ASSERT_TRUE(sim::TAToday(*market_, s, 11, &after));
  // The flows only ever add up during a day, but an hour may bring no trade with a side, so equal
  // is allowed.
  EXPECT_GE(after.v[0] + after.v[1], before.v[0] + before.v[1]);
  std::vector<sim::TARecord> series = Series("1001.TW", 11);
  // The series ends with today's record and must show the same figure as TAToday at the same
  // instant.
  EXPECT_EQ(series.back().v[0], after.v[0]);
  EXPECT_TRUE(sim::TAToday(*market_, s, 13, &after));  // the opening bid and ask
  EXPECT_FALSE(sim::TAToday(*market_, s, 27, &after));  // keyed: no record of its own
  EXPECT_FALSE(sim::TAToday(*market_, -1, 11, &after));
}

}  // namespace
