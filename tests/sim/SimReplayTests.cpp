// A recorded file drives exact trades; bad lines are reported and skipped.
#include "SimTestSupport.h"

using namespace simtest;

TEST(SimReplay, RecordedTradesReplaceTheGeneratedDay) {
  auto u = SmallUniverse();
  sim::Market m(u);
  sim::LoadProblems problems;
  const std::string file =
      "# a short morning\n"
      "20260102 090000 1001.TW 47.30 10 -\n"
      "20260102 090001.250 1001.TW 47.35 2 B\n"
      "20260102 091500 1001.TW 52.00 5 B   # limit up\n"
      "20260102 133000 1001.TW 47.00 7 S\n"
      "20260102 135000 1001.TW 47.05 300 odd\n";
  ASSERT_TRUE(m.LoadReplayText(file, "rec.txt", problems));
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  const int sym = u->IndexOf("1001.TW");
  // An event's alert lives only through the step: its fields are copied.
  struct Seen : sim::MarketEvent {
    sim::Alert alertCopy;
  };
  std::vector<Seen> seen;
  m.Subscribe([&](const sim::MarketEvent& e) {
    if (e.kind != sim::MarketEvent::Kind::Trade && e.kind != sim::MarketEvent::Kind::Alert) return;
    Seen s;
    static_cast<sim::MarketEvent&>(s) = e;
    if (e.alert) s.alertCopy = *e.alert;
    s.alert = nullptr;
    seen.push_back(s);
  }, {sym});
  m.GetClock().SetStepped(Tw(20260102, 80000));
  for (int64_t t = Tw(20260102, 80000); t <= Tw(20260102, 150000); t += 60000) {
    m.GetClock().SetTime(t);
    m.Step();
  }
  // 13:30 is past the first half hour: its trade is a new low of the day.
  ASSERT_EQ(seen.size(), 7u);
  const int32_t prices[] = {4730, 4735, 5200, 5200, 4700, 4700, 4705};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].kind == sim::MarketEvent::Kind::Trade ? seen[i].trade.price : seen[i].alertCopy.price, prices[i]);
  EXPECT_EQ(seen[2].trade.side, 'B');
  EXPECT_EQ(seen[3].alertCopy.code, sim::Alert::Code::LimitUp);
  EXPECT_EQ(seen[1].trade.timeMs, Tw(20260102, 90001) + 250);
  EXPECT_EQ(seen[5].alertCopy.code, sim::Alert::Code::NewLow);
  EXPECT_TRUE(seen[6].trade.oddLot);
  const sim::DayRecord d = m.GetDay(sym, 20260102);
  EXPECT_EQ(d.open, 4730);
  EXPECT_EQ(d.high, 5200);
  EXPECT_EQ(d.close, 4700);
  EXPECT_EQ(d.volume, 24);
  EXPECT_EQ(m.GetDay(sym, 20260105).reference, 4700) << "the next day follows the recorded close";
  // Recording the day gives the same lines back, so a recording can be replayed.
  EXPECT_EQ(m.RecordDay(sym, 20260102),
            "20260102 090000.000 1001.TW 47.30 10 -\n20260102 090001.250 1001.TW 47.35 2 B\n"
            "20260102 091500.000 1001.TW 52.00 5 B\n20260102 133000.000 1001.TW 47.00 7 S\n"
            "20260102 135000.000 1001.TW 47.05 300 odd\n");
}

// The after-hours odd lots match at their close: a replayed odd-lot trade at
// that instant comes in the odd-lot phase, and the day is over only after it.
TEST(SimReplay, AnOddLotTradeAtTheSessionsCloseIsStillOddLotTrading) {
  auto u = SmallUniverse();
  sim::Market m(u);
  sim::LoadProblems problems;
  ASSERT_TRUE(m.LoadReplayText("20260102 100000 1001.TW 47.30 10 -\n20260102 143000 1001.TW 47.35 300 odd\n",
                               "close.txt", problems));
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  const int sym = u->IndexOf("1001.TW");
  m.GetClock().SetStepped(Tw(20260102, 142900));
  m.Step();
  const struct {
    int time;
    sim::DayPhase phase;
    int oddCount;
  } steps[] = {{142959, sim::DayPhase::OddLot, 0}, {143000, sim::DayPhase::OddLot, 1}, {143001, sim::DayPhase::DayOver, 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.time);
    m.GetClock().SetTime(Tw(20260102, s.time));
    m.Step();
    const sim::Quote q = m.GetQuote(sym);
    EXPECT_EQ(q.Field(714), static_cast<int>(s.phase));
    EXPECT_EQ(q.oddCount, s.oddCount);
  }
}

TEST(SimReplay, AGeneratedDayRecordsAndReplaysToTheSameQuotes) {
  auto u = SmallUniverse();
  sim::Market gen(u), rep(u);
  const int sym = u->IndexOf("1000.TW");
  sim::LoadProblems problems;
  ASSERT_TRUE(rep.LoadReplayText(gen.RecordDay(sym, 20260106), "day.txt", problems));
  for (sim::Market* m : {&gen, &rep}) {
    m->GetClock().SetStepped(Tw(20260106, 120000));
    m->Step();
  }
  const sim::Quote a = gen.GetQuote(sym), b = rep.GetQuote(sym);
  EXPECT_EQ(a.last, b.last);
  EXPECT_EQ(a.volume, b.volume);
  EXPECT_EQ(a.high, b.high);
  EXPECT_EQ(a.tradeCount, b.tradeCount);
}

TEST(SimReplay, BadLinesAreReportedByLine) {
  sim::Market m(SmallUniverse());
  sim::LoadProblems problems;
  const std::string file =
      "20260105 090000 1001.TW 47.30 10\n"   // fine
      "20260105 090000 1001.TW 47.32 10\n"   // off the grid
      "20260105 080000 1001.TW 47.30 10\n"   // before the open
      "20260105 090000 9999.TW 47.30 10\n"   // unknown
      "20260105 0900 1001.TW 47.30 10\n"     // bad time
      "20260105 100000 1001.TW 47.30 0\n"    // no volume
      "20260105 100000 1001.TW 47.30 1 X\n"  // bad side
      "20260105 095900 1001.TW 47.30 1\n"    // fine
      "20260105 095800 1001.TW 47.30 1\n"    // out of order
      "20260105 094000 1001.TW\n";           // short
  EXPECT_FALSE(m.LoadReplayText(file, "bad.txt", problems));
  ASSERT_EQ(problems.size(), 8u);
  const int lines[] = {2, 3, 4, 5, 6, 7, 9, 10};
  for (size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(problems[i].file, "bad.txt");
    EXPECT_EQ(problems[i].line, lines[i]) << problems[i].text;
  }
  EXPECT_EQ(m.GetDay(m.GetUniverse().IndexOf("1001.TW"), 20260105).volume, 11) << "the good lines were kept";
  problems.clear();
  EXPECT_FALSE(m.LoadReplayText("20260102 100000 1001.TW 60.00 1\n", "limit.txt", problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].text.find("limits"), std::string::npos);
}
