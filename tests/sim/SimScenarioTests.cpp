// The scenario file: the generated universe, look-ups, and bad files.
#include "SimTestSupport.h"
#include "TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

using namespace simtest;

// The counts are lower bounds, so the scenario can grow without touching this test. The ids named
// further down are fixed points and must stay. The checks inside the loop are ASSERTs, so the
// first bad symbol ends the test instead of printing a failure for each of 1500 or more.
TEST(SimScenario, TheInstalledUniverseIsLargeAndComplete) {
  auto u = InstallUniverse();
  ASSERT_TRUE(u);
  EXPECT_GE(u->Symbols().size(), 1500u);
  std::map<sim::SymbolType, int> types;
  int otc = 0;
  for (const sim::Symbol& s : u->Symbols()) {
    // operator[] starts an unseen type at zero, so a type missing from the scenario reads as 0
    // below and fails its EXPECT_GT.
    ++types[s.type];
    otc += s.subExchange == 'O';
    ASSERT_TRUE(u->FindExchange(s.exchange)) << s.id;
    ASSERT_TRUE(u->FindTickRule(s.tickRule)->OnGrid(s.ToUnits(s.refPrice))) << s.id;
  }
  EXPECT_GT(types[sim::SymbolType::Stock], 1000);
  EXPECT_GT(types[sim::SymbolType::Option], 100);
  EXPECT_GT(types[sim::SymbolType::Warrant], 100);
  EXPECT_GT(types[sim::SymbolType::Future], 10);
  EXPECT_GT(otc, 300);
  for (const char* id : {"TSE.TW", "OTC.TW", "2330.TW", "0700.HK", "600519.SH", "000001.SZ"})
    EXPECT_TRUE(u->FindSymbol(id)) << id;
  // Narrow literals are CP950 in this build, so this holds only if the loaded name is in that
  // encoding too.
  EXPECT_EQ(u->FindSymbol("2330.TW")->name, "台積電");
  EXPECT_EQ(u->Exchanges().front().code, "TW") << "default order";
  EXPECT_TRUE(u->FindGroup("G03240"));
  ASSERT_TRUE(u->Table("Industry"));
  EXPECT_EQ(u->Table("Industry")->at("24"), "半導體業");
}

// The market's clock is never set here: trades and quotes are asked for by date and time, so the
// result does not hang on any stepping.
TEST(SimScenario, EmergingStocksOfExchange12TradeThroughTheirDay) {
  auto u = InstallUniverse();
  const sim::Exchange* em = u->FindExchange(12);
  ASSERT_TRUE(em);
  EXPECT_EQ(em->code, "EM");
  sim::Market m(u);
  int count = 0;
  for (const sim::Symbol& s : u->Symbols()) {
    // A symbol names its exchange by code, not by number, so the exchange found as 12 is matched
    // through its code.
    if (s.exchange != em->code) continue;
    SCOPED_TRACE(s.id);
    ++count;
    EXPECT_EQ(s.typeCode, sim::code::kEmerging);
    EXPECT_EQ(s.type, sim::SymbolType::Stock);
    EXPECT_EQ(s.lotSize, 1000);
    EXPECT_EQ(s.limit.basis, sim::LimitRule::Basis::None);
    EXPECT_TRUE(s.extra.count("T164")) << "a short name";
    const std::vector<sim::Trade> trades = m.GetDayTrades(s.index, 20260105);
    ASSERT_FALSE(trades.empty());
    for (const sim::Trade& t : trades) {
      // Tw takes the time as HHMMSS without a leading zero, so 90000 is 09:00:00. Both ends of the
      // day are allowed: a trade at exactly 15:00:00 passes.
      ASSERT_GE(t.timeMs, Tw(20260105, 90000));
      ASSERT_LE(t.timeMs, Tw(20260105, 150000));
      ASSERT_TRUE(m.RuleOf(s.index).OnGrid(s.ToUnits(t.price)));
    }
    EXPECT_TRUE(m.GetDayTrades(s.index, 20260105, true).empty()) << "no odd-lot session";
    const sim::Quote q = m.QuoteOn(s.index, 20260105, Tw(20260105, 120000));
    // A price of zero at the first level means that side of the book is empty, so both must be
    // non-zero.
    EXPECT_TRUE(q.bid[0].price && q.ask[0].price) << "a book while it trades";
  }
  // Without this count the test would pass when no symbol belongs to the exchange, since the loop
  // would check nothing.
  EXPECT_GE(count, 3);
}

// The generator writes the same file for the same arguments, and another
// one for another seed.
TEST(SimScenario, TheGeneratorIsDeterministic) {
  // The run without a seed is compared with the installed scenario byte for byte, so a change to
  // the generator's output fails here until the installed file is generated anew.
  zephtest::TempDir dir;
  // Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty
  // string, not as an error.
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string again = dir.file("again.xml"), other = dir.file("other.xml");
  // The single quotes keep a path with spaces as one shell argument.
  ASSERT_EQ(std::system((std::string(ZEPHSIMGEN_PATH) + " '" + again + "'").c_str()), 0);
  ASSERT_EQ(std::system((std::string(ZEPHSIMGEN_PATH) + " --seed 5 '" + other + "'").c_str()), 0);
  const std::string installed = read(zephtest::ScenarioPath());
  // Two unreadable files would both be empty and compare equal, so the installed one must have
  // content first.
  ASSERT_FALSE(installed.empty());
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole scenario files, as
  // EXPECT_EQ would.
  EXPECT_TRUE(read(again) == installed);
  EXPECT_FALSE(read(other) == installed);
}

// FindSymbol takes one whole id and gives null for an unknown one. Find searches and returns a
// list, which may be empty, so each list is checked before front() is used.
TEST(SimScenario, LookUpsByIdCodeAndName) {
  auto u = InstallUniverse();
  // These are pointers: both spellings must lead to the same Symbol object, not to two equal ones.
  EXPECT_EQ(u->FindSymbol("tse.tw"), u->FindSymbol("TSE.TW")) << "ids are case-insensitive";
  EXPECT_EQ(u->FindSymbol("nope.TW"), nullptr);
  std::vector<const sim::Symbol*> hits = u->Find("2330");
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->id, "2330.TW");
  hits = u->Find("台積", 100);
  ASSERT_FALSE(hits.empty());
  for (const sim::Symbol* s : hits) EXPECT_NE(s->name.find("台積"), std::string::npos) << s->id;
  // A character's trail byte must not match the lead byte of another: 功 is A5 5C.
  EXPECT_TRUE(u->Find("\x5C\xA5").empty());
  const std::vector<const sim::Symbol*> chain = u->OptionChain("TSE.TW");
  ASSERT_GT(chain.size(), 10u);
  // The order is by month, then strike, then call before put: the 20000 call, the 20000 put, then
  // the call of the next strike. The comparison is strict, so two entries with the same month,
  // strike and side fail as well.
  for (size_t i = 1; i < chain.size(); ++i) {
    const sim::Symbol& a = *chain[i - 1];
    const sim::Symbol& b = *chain[i];
    ASSERT_TRUE(a.contractMonth < b.contractMonth ||
                (a.contractMonth == b.contractMonth &&
                 (a.strike < b.strike || (a.strike == b.strike && a.callPut == 'C' && b.callPut == 'P'))))
        << a.id << " then " << b.id;
  }
}

TEST(SimScenario, BadFilesNameTheLineAndKeepTheRest) {
  struct Case { const char* what; std::string text; int line; const char* says; bool kept; } cases[] = {
      {"mismatched tags", "<Scenario>\n<Symbols>\n</Scenario>", 3, "not well-formed", true},
      {"not XML", "Scenario", 1, "not well-formed", false},
      {"wrong root", "<Other/>", 1, "no <Scenario>", false},
      {"bad tick rule", "<Scenario>\n<TickRules>\n<TickRule id=\"T\"><Band upTo=\"10\" tick=\"0.03\"/><Band tick=\"1\"/></TickRule>\n</TickRules></Scenario>", 3, "not a valid table", true},
      {"bad session", "<Scenario>\n<Exchanges><Exchange number=\"1\" code=\"TW\">\n<Session kind=\"Regular\" start=\"0961\" end=\"1330\"/></Exchange></Exchanges></Scenario>", 3, "bad <Session>", true},
  };
  for (const Case& c : cases) {
    // The list is fresh for each case, so the count below also shows that one mistake does not set
    // off further reports.
    sim::LoadProblems problems;
    auto u = sim::Universe::LoadScenarioText(c.text, "bad.xml", problems);
    EXPECT_EQ(static_cast<bool>(u), c.kept) << c.what;
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_EQ(problems[0].file, "bad.xml");
    EXPECT_EQ(problems[0].line, c.line) << c.what;
    EXPECT_NE(problems[0].text.find(c.says), std::string::npos) << c.what << ": " << problems[0].text;
  }
}

// Four of the five added symbols are refused. GHOST.TW stays although its benchmark is unknown,
// which is why there are five problems but one more symbol than before.
TEST(SimScenario, BadSymbolsAreSkippedOneByOne) {
  std::string text = kSmallScenario;
  const std::string bad =
      "    <Symbol id=\"OFF.TW\" code=\"OFF\" exch=\"TW\" type=\"Stock\" tick=\"TWSTK\" limit=\"Own:10\" ref=\"10.01\"/>\n"
      "    <Symbol id=\"NOEX.TW\" code=\"NOEX\" exch=\"XX\" type=\"Stock\" tick=\"TWSTK\" ref=\"10\"/>\n"
      "    <Symbol id=\"1000.TW\" code=\"1000\" exch=\"TW\" type=\"Stock\" tick=\"TWSTK\" ref=\"10\"/>\n"
      "    <Symbol id=\"NOREF.TW\" code=\"NOREF\" exch=\"TW\" type=\"Stock\" tick=\"TWSTK\" ref=\"abc\"/>\n"
      "    <Symbol id=\"GHOST.TW\" code=\"GHOST\" exch=\"TW\" type=\"Stock\" tick=\"TWSTK\" ref=\"10\" bench=\"NONE.TW\"/>\n";
  const size_t at = text.find("  </Symbols>");
  const int firstLine = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(at), '\n')) + 1;
  text.insert(at, bad);
  sim::LoadProblems problems;
  auto u = sim::Universe::LoadScenarioText(text, "mixed.xml", problems);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->Symbols().size(), 6u) << "the good symbols stay, a dangling relation is only reported";
  ASSERT_EQ(problems.size(), 5u);
  // The texts are in the order of the inserted lines. The dangling relation is the last of them,
  // so it is also last if relations are resolved only after all symbols are read.
  const char* says[] = {"off the tick grid", "unknown exchange", "duplicate symbol", "not a price", "unknown related"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(problems[static_cast<size_t>(i)].line, firstLine + i);
    EXPECT_NE(problems[static_cast<size_t>(i)].text.find(says[i]), std::string::npos) << problems[static_cast<size_t>(i)].text;
  }
}

// Ids and hosts are compared without regard to case: "n" repeats "N", and "RT1" repeats "rt1".
// Port 99999 is above 65535, the highest there is. That leaves N and C in file order, and the
// first one is the default.
TEST(SimScenario, ServerGroupsKeepTheGoodOnesDefaultFirst) {
  std::string text = kSmallScenario;
  const std::string groups =
      "  <ServerGroups>\n"
      "    <ServerGroup id=\"N\" name=\"North\" html=\"h1\" db=\"d1\" rt=\"rt1\" pull=\"p1\" port=\"80\"/>\n"
      "    <ServerGroup id=\"S\" name=\"South\" rt=\"rt2\" port=\"99999\"/>\n"
      "    <ServerGroup id=\"n\" name=\"Again\" rt=\"rt3\" port=\"80\"/>\n"
      "    <ServerGroup id=\"E\" name=\"East\" rt=\"RT1\" port=\"80\"/>\n"
      "    <ServerGroup id=\"W\" name=\"West\" port=\"80\"/>\n"
      "    <ServerGroup id=\"C\" name=\"Centre\" rt=\"rt4\" port=\"443\"/>\n"
      "  </ServerGroups>\n";
  text.insert(text.find("</Scenario>"), groups);
  sim::LoadProblems problems;
  auto u = sim::Universe::LoadScenarioText(text, "groups.xml", problems);
  ASSERT_TRUE(u);
  ASSERT_EQ(u->ServerGroups().size(), 2u);  // bad port, same id, same host, no host
  EXPECT_EQ(problems.size(), 4u);
  EXPECT_EQ(u->ServerGroups().front().id, "N");
  EXPECT_EQ(u->FindServerGroup("c")->port, 443);
  EXPECT_EQ(u->ServerGroupOfHost("RT1")->id, "N");
  // A refused group leaves nothing behind: rt2 was the host of S, which fell out for its port.
  EXPECT_EQ(u->ServerGroupOfHost("rt2"), nullptr);
}

// A symbol may state symType and subType itself; otherwise they follow from its kind. W.TW states
// neither and gets 1 and 2, while SPR.TF states 6 and 1 and keeps them.
TEST(SimScenario, SymbolTypeCodesAreTheMakersWithDefaultsByKind) {
  std::string text = kSmallScenario;
  const std::string more =
      "    <Symbol id=\"W.TW\" code=\"W\" exch=\"TW\" type=\"Warrant\" tick=\"TWSTK\" limit=\"Own:10\" ref=\"1\"/>\n"
      "    <Symbol id=\"SPR.TF\" code=\"SPR\" exch=\"TF\" type=\"Future\" symType=\"6\" subType=\"1\" tick=\"PTS\" "
      "dec=\"0\" limit=\"None\" ref=\"20\"/>\n"
      "    <Symbol id=\"BIG.TW\" code=\"BIG\" exch=\"TW\" type=\"Stock\" symType=\"100\" tick=\"TWSTK\" ref=\"10\"/>\n"
      "    <Symbol id=\"NEG.TW\" code=\"NEG\" exch=\"TW\" type=\"Stock\" subType=\"-1\" tick=\"TWSTK\" ref=\"10\"/>\n"
      "    <Symbol id=\"TXT.TW\" code=\"TXT\" exch=\"TW\" type=\"Stock\" symType=\"one\" tick=\"TWSTK\" ref=\"10\"/>\n";
  text.insert(text.find("  </Symbols>"), more);
  sim::LoadProblems problems;
  auto u = sim::Universe::LoadScenarioText(text, "codes.xml", problems);
  ASSERT_TRUE(u);
  struct Case {
    const char* id;
    int type, sub;
  } cases[] = {{"IDX.TW", 2, 0}, {"1000.TW", 1, 0}, {"FUT.TF", 6, 2}, {"W.TW", 1, 2}, {"SPR.TF", 6, 1}};
  for (const Case& c : cases) {
    const sim::Symbol* s = u->FindSymbol(c.id);
    ASSERT_TRUE(s) << c.id;
    EXPECT_EQ(s->typeCode, c.type) << c.id;
    EXPECT_EQ(s->subType, c.sub) << c.id;
  }
  // A bad code refuses the whole symbol; it does not fall back to the default.
  for (const char* id : {"BIG.TW", "NEG.TW", "TXT.TW"}) EXPECT_FALSE(u->FindSymbol(id)) << id;
  ASSERT_EQ(problems.size(), 3u);
  // Problems come in line order, so the first is BIG.TW with its 100 and the third is TXT.TW with
  // "one".
  EXPECT_NE(problems[0].text.find("out of range"), std::string::npos) << problems[0].text;
  EXPECT_NE(problems[2].text.find("not a number"), std::string::npos) << problems[2].text;

  // The generated universe writes the codes: one of each kind.
  auto all = InstallUniverse();
  const struct {
    const char* id;
    int type, sub;
  } generated[] = {{"2330.TW", 1, 0}, {"30000.TW", 1, 2}, {"TSE.TW", 2, 0}, {"TXF202601.TF", 6, 2},
                   {"TXO202601C22000.TF", 9, 0}, {"HSI.HK", 16, 1}, {"0700.HK", 16, 2}, {"000001.SH", 16, 1},
                   {"000001.SZ", 16, 2}};
  for (const auto& c : generated) {
    const sim::Symbol* s = all->FindSymbol(c.id);
    ASSERT_TRUE(s) << c.id;
    EXPECT_EQ(s->typeCode, c.type) << c.id;
    EXPECT_EQ(s->subType, c.sub) << c.id;
  }
  EXPECT_EQ(all->FindSymbol("TSE.TW")->decimals, 4) << "index prices are x10,000";
}

// The cut falls at a byte count, so it may land inside a tag or a character. The loader must
// report it and still return all it had read.
TEST(SimScenario, ACutFileKeepsWhatCameBeforeTheCut) {
  std::string text;
  {
    std::ifstream in(ScenarioPath(), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(text.size(), 1000u);
  text.resize(text.size() * 3 / 5);
  sim::LoadProblems problems;
  auto u = sim::Universe::LoadScenarioText(text, "cut.xml", problems);
  ASSERT_TRUE(u);
  ASSERT_FALSE(problems.empty());
  // The parser fails where the text ends, so the line is the number of line breaks left, plus one.
  EXPECT_EQ(problems[0].line, static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1);
  EXPECT_GT(u->Symbols().size(), 500u);
  EXPECT_LT(u->Symbols().size(), InstallUniverse()->Symbols().size());
  EXPECT_TRUE(u->FindSymbol("2330.TW"));
  // What was read works: a market runs on it.
  sim::Market m(std::move(u));
  // The universe has been moved into the market, so u is empty now and look-ups go through
  // m.GetUniverse(). At 10:00 the session is under way, so trades must already exist.
  m.GetClock().SetStepped(Tw(20260105, 100000));
  m.Step();
  EXPECT_GT(m.GetQuote(m.GetUniverse().IndexOf("2330.TW")).tradeCount, 0);
}

TEST(SimScenario, AMissingFileIsReported) {
  sim::LoadProblems problems;
  EXPECT_FALSE(sim::Universe::LoadScenario("/nonexistent/Scenario.xml", problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "/nonexistent/Scenario.xml");
  EXPECT_NE(problems[0].text.find("cannot read"), std::string::npos);
}

TEST(SimScenario, OneReadOfAnUnchangedFileIsSharedWhileHeld) {
  zephtest::TempDir dir;
  const std::string path = dir.file("Scenario.xml");
  // The stream is a temporary: it is closed at the end of the statement, so the file is complete
  // before the next load.
  auto write = [&](const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
  std::string text = kSmallScenario;
  // A symbol the loader refuses: every caller is told.
  text.insert(text.find("  </Symbols>"), "    <Symbol id=\"NOEX.TW\" code=\"NOEX\" exch=\"XX\" type=\"Stock\" ref=\"10\"/>\n");
  write(text);
  // Each caller passes its own list, so a load served from the shared copy must still hand over
  // the problems of the first read.
  sim::LoadProblems first, second;
  std::shared_ptr<const sim::Universe> a = sim::Universe::LoadShared(path, first);
  std::shared_ptr<const sim::Universe> b = sim::Universe::LoadShared(path, second);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b) << "read once";
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].line, first[0].line);

  // Rewritten (another size): read again; held by no one: read again too.
  text.replace(text.find("seed=\"7\""), 8, "seed=\"77\"");
  // The new seed makes the file one byte longer, so the change shows in its size even if its time
  // stamp has not moved.
  write(text);
  sim::LoadProblems again;
  std::shared_ptr<const sim::Universe> c = sim::Universe::LoadShared(path, again);
  ASSERT_TRUE(c);
  EXPECT_NE(c, a);
  EXPECT_EQ(c->Seed(), 77u);
  EXPECT_EQ(a->Seed(), 7u) << "a holder keeps the file as it was";
  // All three holders must let go, as a single one left would keep its universe alive.
  a.reset(), b.reset(), c.reset();
  std::shared_ptr<const sim::Universe> d = sim::Universe::LoadShared(path, again);
  ASSERT_TRUE(d);
  // Only the content is checked: the earlier object is gone, so its address could be used again
  // and would prove nothing.
  EXPECT_EQ(d->Seed(), 77u);

  sim::LoadProblems none;
  EXPECT_FALSE(sim::Universe::LoadShared(dir.file("missing.xml"), none));
  EXPECT_EQ(none.size(), 1u);
}
