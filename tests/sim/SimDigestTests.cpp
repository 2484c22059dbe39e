// What a fixed scenario loads to and what the market makes of it, pinned by
// digests recorded from the plain forms of the loader and the generator: a
// faster form must give every field, day, trade and quote exactly as before.
// A deliberate change to the generated values records new digests.
#include <cstring>

#include "SimTestSupport.h"

using namespace simtest;

namespace {

// Every kind the generator shapes: an index, stocks across the tick bands
// (one never trading), a future on the index, an option and a warrant, and
// attributes in unusual orders, extra ones the model keeps aside, and the
// optional ones left out.
constexpr const char* kScenario = R"(<?xml version="1.0" encoding="Big5"?>
<Scenario seed="11" baseDate="20260102">
  <Holidays><Day date="20251225"/><Day date="20260101"/><Day date="20260216"/><Day date="20260217"/><TradingDay date="20260207"/></Holidays>
  <TickRules>
    <TickRule id="TWSTK"><Band upTo="10" tick="0.01"/><Band upTo="50" tick="0.05"/><Band upTo="100" tick="0.1"/><Band upTo="500" tick="0.5"/><Band upTo="1000" tick="1"/><Band tick="5"/></TickRule>
    <TickRule id="TWWRT"><Band upTo="5" tick="0.01"/><Band upTo="10" tick="0.05"/><Band upTo="50" tick="0.1"/><Band upTo="100" tick="0.5"/><Band upTo="500" tick="1"/><Band tick="5"/></TickRule>
    <TickRule id="TXO"><Band upTo="10" tick="0.1"/><Band upTo="50" tick="0.5"/><Band upTo="500" tick="1"/><Band upTo="1000" tick="5"/><Band tick="10"/></TickRule>
    <TickRule id="PTS"><Band tick="1"/></TickRule>
  </TickRules>
  <Exchanges>
    <Exchange number="1" code="TW" name="TW" order="1">
      <Session kind="PreOpen" start="0830" end="0900"/>
      <Session kind="Regular" start="0900" end="1330"/>
      <Session kind="OddLot" start="1340" end="1430"/>
    </Exchange>
    <Exchange number="2" code="TF" name="TF" order="2">
      <Session kind="Night" start="1500" end="0500"/>
      <Session kind="Regular" start="0845" end="1345"/>
    </Exchange>
  </Exchanges>
  <Symbols>
    <Symbol id="IDX.TW" code="IDX" name="IDX" exch="TW" type="Index" tick="PTS" dec="0" limit="None" ref="20000" liq="300"/>
    <Symbol liq="400" ref="9.87" limit="Own:10" tick="TWSTK" lot="1000" type="Stock" sub="T" exch="TW" name="S1" code="1000" id="1000.TW" industry="24" bench="IDX.TW" related="1001.TW,1002.TW" note="kept"/>
    <Symbol id="1001.TW" code="1001" name="S2" exch="TW" sub="O" type="Stock" symType="1" subType="0" lot="1000" tick="TWSTK" limit="Own:10" ref="47.3" liq="250" cur="USD"/>
    <Symbol id="1002.TW" code="1002" name="S3" exch="TW" type="Stock" lot="1000" tick="TWSTK" limit="Own:10" ref="505" liq="3" x1="a" x2="b"/>
    <Symbol id="1003.TW" code="1003" name="S4" exch="TW" type="Stock" lot="1000" tick="TWSTK" limit="Own:10" ref="1200" liq="0"/>
    <Symbol id="FUT.TF" code="FUT" name="FUT" exch="TF" type="Future" tick="PTS" dec="0" mult="200" limit="Own:10" ref="20000" liq="800" under="IDX.TW" month="202602" expiry="20260218"/>
    <Symbol id="OPT.TF" code="OPT" name="OPT" exch="TF" type="Option" dec="1" mult="50" tick="TXO" limit="Underlying:10" ref="410.0" liq="150" under="IDX.TW" month="202602" expiry="20260218" cp="C" strike="20000" vol="0.21"/>
    <Symbol vol="0.475" expiry="20260415" month="202604" strike="10.00" cp="P" ratio="0.2" under="1000.TW" id="2000.TW" code="2000" name="W1" exch="TW" sub="T" type="Warrant" dec="2" lot="1000" tick="TWWRT" limit="Underlying:10" ref="1.25" liq="20"/>
  </Symbols>
  <Groups><Group category="12" id="G1" name="G" members="1000.TW,1001.TW"/></Groups>
</Scenario>
)";

// Running 64-bit hash of everything fed to it. Order counts as much as value, so the helpers and
// loops below must keep feeding fields in the same sequence or the pinned numbers no longer hold.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    // The cast to unsigned char keeps bytes above 127 from being sign-extended, and the unsigned
    // product wraps modulo 2^64 by definition.
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  }
  // Hashes the value's bytes in memory, so its type matters as well: a 1 held in four bytes and a
  // 1 held in eight give different digests. Widening a field of a record therefore changes the
  // digest even when no value does. Pass single fields rather than whole structs, whose padding
  // bytes have no fixed content.
  template <class T>
  void Num(T v) {
    Bytes(&v, sizeof v);
  }
  void Text(const std::string& s) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    Num(s.size());
    Bytes(s.data(), s.size());
  }
};

std::shared_ptr<const sim::Universe> Load() {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenarioText(kScenario, "digest.xml", problems);
  // A load problem fails the test but does not stop it; the callers assert that the universe is
  // there before using it.
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  return u;
}

void AddDay(Digest& d, const sim::DayRecord& r) {
  // The comma operator runs left to right, so the fields are hashed in the order written.
  d.Num(r.date), d.Num(r.reference), d.Num(r.limitUp), d.Num(r.limitDown), d.Num(r.open), d.Num(r.high);
  d.Num(r.low), d.Num(r.close), d.Num(r.volume), d.Num(r.trades), d.Num(r.dividend), d.Num(r.adjust);
}

void AddTrades(Digest& d, const std::vector<sim::Trade>& trades) {
  // The count marks where each list ends, so a trade moving from one day's list to the next shows,
  // and a day without trades still adds its zero.
  d.Num(trades.size());
  for (const sim::Trade& t : trades) d.Num(t.timeMs), d.Num(t.price), d.Num(t.volume), d.Num(t.side), d.Num(t.oddLot);
}

void AddQuote(Digest& d, const sim::Quote& q) {
  d.Num(q.reference), d.Num(q.limitUp), d.Num(q.limitDown), d.Num(q.last), d.Num(q.trial), d.Num(q.timeMs);
  // Bids go in before asks, so a level that changes sides changes the digest.
  for (const sim::BookLevel& l : q.bid) d.Num(l.price), d.Num(l.volume);
  for (const sim::BookLevel& l : q.ask) d.Num(l.price), d.Num(l.volume);
}

}  // namespace

TEST(SimDigest, TheScenarioLoadsToTheSameUniverse) {
  auto u = Load();
  ASSERT_TRUE(u);
  Digest d;
  for (const sim::Symbol& s : u->Symbols()) {
    d.Num(s.index), d.Text(s.id), d.Text(s.code), d.Text(s.name), d.Text(s.exchange), d.Num(s.subExchange);
    // Enums are cast to int so that their hashed width does not depend on the enum's own
    // underlying type.
    d.Num(static_cast<int>(s.type)), d.Num(s.typeCode), d.Num(s.subType), d.Num(s.decimals), d.Num(s.lotSize);
    d.Num(s.multiplier), d.Text(s.currency), d.Text(s.tickRule), d.Num(static_cast<int>(s.limit.basis));
    d.Num(s.limit.percent), d.Num(s.refPrice), d.Num(s.liquidity), d.Text(s.industry), d.Text(s.underlying);
    d.Text(s.benchmark), d.Num(s.related.size());
    for (const std::string& r : s.related) d.Text(r);
    d.Num(s.contractMonth), d.Num(s.expiry), d.Num(s.callPut), d.Num(s.strike), d.Num(s.ratio), d.Num(s.vol);
    // Attributes the model does not know are hashed by name and value, in the order the container
    // gives them.
    for (const auto& [k, v] : s.extra) d.Text(k), d.Text(v);
  }
  // Checked apart from the digest, so a lost or added symbol is reported as a plain count.
  EXPECT_EQ(u->Symbols().size(), 8u);
  EXPECT_EQ(d.h, 14558752759358077640ull);
}

TEST(SimDigest, TheMarketMakesTheSameDaysTradesAndQuotes) {
  auto u = Load();
  ASSERT_TRUE(u);
  sim::Market m(u);
  const sim::Calendar& cal = u->GetCalendar();
  // Three digests, so a failure tells whether days, trades or quotes moved.
  Digest days, trades, quotes;
  for (const sim::Symbol& s : u->Symbols()) {
    // The days before the base date and the chain after it, to the end of 2026.
    for (int date = cal.TradingDayOnOrAfter(20250601); date <= 20261231; date = cal.NextTradingDay(date))
      AddDay(days, m.GetDay(s.index, date));
    // Chosen for their edges: a day before the base date, the base date itself, the Saturday
    // make-up day 20260207, the expiry of the future and the option on 20260218, the warrant's
    // expiry on 20260415, and a day after all of these have expired.
    for (int date : {20251230, 20260102, 20260105, 20260207, 20260218, 20260415, 20261230}) {
      AddTrades(trades, m.GetDayTrades(s.index, date));
      AddTrades(trades, m.GetDayTrades(s.index, date, true));
      // 08:45 is inside TW's pre-open and is the start of TF's day session; 09:00:00 and 09:00:01
      // sit on either side of TW's first second; 13:30 is TW's regular end; 14:00 is in its
      // odd-lot session, after TF's day session has ended.
      for (int hhmmss : {84500, 90000, 90001, 101500, 133000, 140000})
        AddQuote(quotes, m.QuoteOn(s.index, date, Tw(date, hhmmss)));
    }
  }
  EXPECT_EQ(days.h, 9054967261460200734ull);
  EXPECT_EQ(trades.h, 2096906192140748521ull);
  EXPECT_EQ(quotes.h, 6567782841795461687ull);
}
