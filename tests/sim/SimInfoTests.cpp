// Information tables, data blocks, fixed pages, the quote link and the
// server messages of the simulated service.
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "SimTestSupport.h"
#include "sim/Info.h"
#include "sim/ServerMsg.h"
#include "sim/Status.h"

namespace {

using simtest::Tw;

// Each test gets a fresh market over the test universe, stopped at 10:00 on 2026-01-12 with one
// step already run. The dates the tests expect (20260112 as today, its previous trading day as the
// last full one) rest on that start, so moving the clock here changes them all. Tests reach
// symbols by id through Index and the groups and calendar through U().
class SimInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    market_ = std::make_shared<sim::Market>(simtest::InstallUniverse());
    market_->GetClock().SetStepped(Tw(20260112, 100000));
    market_->Step();
  }
  const sim::Universe& U() const { return market_->GetUniverse(); }
  int Index(const char* id) const { return U().IndexOf(id); }
  std::shared_ptr<sim::Market> market_;
};

// Block 37: a market index's members are the stocks measured against it, a
// sector index's those of its industry group; other symbols have none.
TEST_F(SimInfoTest, IndexMembersOfAMarketAndOfASector) {
  // An empty string stands for a refused block as well as for any answer but one item with one
  // text. The symbols without members may therefore answer either way, while an index with members
  // must give exactly that shape to match.
  auto members = [&](const char* id) {
    std::vector<sim::DBItem> items;
    std::string list;
    if (sim::DBBlock(*market_, Index(id), 37, "", items) && items.size() == 1 && items[0].texts.size() == 1)
      list = items[0].texts[0];
    return list;
  };
  const sim::SymbolGroup* g = U().FindGroup("G03170");
  ASSERT_NE(g, nullptr);
  std::string want;
  // Commas go between ids only, and the comparison is of whole strings, so the block must keep the
  // group's own member order.
  for (const std::string& m : g->members) want += (want.empty() ? "" : ",") + m;
  EXPECT_EQ(members("TSE17.TW"), want);
  const std::string market = members("TSE.TW");
  EXPECT_NE(market.find("2330.TW"), std::string::npos);
  EXPECT_EQ(market.find("OTC"), std::string::npos);
  for (const char* none : {"2330.TW", "TSE23.TW"}) EXPECT_EQ(members(none), "") << none;
}

TEST_F(SimInfoTest, TablesAgreeWithTheSymbols) {
  std::vector<sim::InfoRow> rows;
  ASSERT_TRUE(sim::InfoTable(U(), 8, rows));
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 4u);
    const sim::Symbol* s = U().FindSymbol(r[2]);
    ASSERT_NE(s, nullptr) << r[2];
    EXPECT_EQ(s->type, sim::SymbolType::Index);
    EXPECT_EQ(r[0], s->name);
  }
  ASSERT_TRUE(sim::InfoTable(U(), 17, rows));
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 6u);
    EXPECT_NE(U().FindSymbol(r[4]), nullptr) << "underlying " << r[4];
    EXPECT_FALSE(U().OptionChain(r[4]).empty());
  }
  ASSERT_TRUE(sim::InfoTable(U(), 25, rows));
  // The same vector has already held tables 8 and 17, so this count also needs InfoTable to
  // replace the rows and not add to them.
  EXPECT_EQ(rows.size(), U().Table("Industry")->size());
  ASSERT_TRUE(sim::InfoTable(U(), 26, rows));
  // One row per member. Group "1": an industry (category 12) on one
  // sub-exchange, the listed sub-groups from 1, the OTC ones from 101; "2"
  // the mainland stocks by exchange, "3" Hong Kong's, "4" listed heavyweights.
  std::map<std::string, size_t> perSub;
  std::map<std::string, size_t> perGroup;
  size_t industryRows = 0;
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 7u);
    const sim::Symbol* s = U().FindSymbol(r[5]);
    ASSERT_NE(s, nullptr) << r[5];
    EXPECT_EQ(s->name, r[6]);
    perGroup[r[1]]++;
    if (r[1] == "1") {
      // The limit itself is on the listed side: sub-group 100 expects 'T', 101 expects 'O'.
      EXPECT_EQ(s->subExchange, std::stoi(r[4]) > 100 ? 'O' : 'T') << r[5];
      perSub[r[4]]++;
      // Sector indexes are counted apart, since the recount below covers only members of category
      // 12 groups and would come out lower with them in.
      if (r[4] == "100") EXPECT_EQ(s->type, sim::SymbolType::Index) << "the sector indexes' sub-group";
      else industryRows++;
    } else {
      // The group's exchange is told by the sub-group number; whatever is not 201, 202 or 301 is
      // expected on TW, which is how group "4" is checked.
      const char* exch = r[4] == "201" ? "SH" : r[4] == "202" ? "SZ" : r[4] == "301" ? "HK" : "TW";
      EXPECT_EQ(s->exchange, exch) << r[5];
      EXPECT_EQ(s->type, sim::SymbolType::Stock) << r[5];
    }
  }
  // Looking up a group that had no rows inserts a zero, so a missing group fails here.
  for (const char* g : {"1", "2", "3", "4"}) EXPECT_GT(perGroup[g], 0u) << g;
  ASSERT_NE(U().FindSymbol("399106.SZ"), nullptr) << "the Shenzhen composite index of group 2";
  // The recount is per membership, not per distinct stock: an id in two industry groups counts
  // twice. Ids without a symbol and symbols on neither sub-exchange 'T' nor 'O' are passed over.
  size_t members = 0;
  for (const sim::SymbolGroup& c : U().Groups())
    if (c.category == 12)
      for (const std::string& id : c.members)
        if (const sim::Symbol* s = U().FindSymbol(id); s && (s->subExchange == 'T' || s->subExchange == 'O')) members++;
  EXPECT_EQ(industryRows, members);
  EXPECT_GT(perSub.size(), 1u);
  EXPECT_EQ(perSub["100"], 3u) << "TSE17, TSE24 and TSE28 are made of industry groups";
  EXPECT_FALSE(sim::InfoTable(U(), 99, rows));
  EXPECT_TRUE(rows.empty());
}

TEST_F(SimInfoTest, TradingDaysOfAMonthRangeFollowTheCalendar) {
  std::vector<sim::DBItem> items;
  ASSERT_TRUE(sim::DBBlock(*market_, Index("2330.TW"), 47, "202601", items));
  ASSERT_EQ(items.size(), 1u);
  // Up to today only, holidays and weekends left out.
  std::string want;
  // The clock stands at January 12, so the month asked for is cut off there, with that day itself
  // included though it is still trading. The loop begins at January 2, so a block that listed
  // January 1 would not match.
  for (int d = 20260102; d <= 20260112; d = sim::AddDays(d, 1))
    if (U().GetCalendar().IsTradingDay(d)) want += (want.empty() ? "" : ",") + std::to_string(d);
  EXPECT_EQ(items[0].texts.at(0), want);
  // In turn: no month at all, a year alone, month 13, a range running backwards, letters, and
  // three months where two are the limit.
  for (const char* bad : {"", "2026", "202613", "202602,202601", "a,b", "202601,202602,202603"})
    EXPECT_FALSE(sim::DBBlock(*market_, Index("2330.TW"), 47, bad, items)) << bad;
}

TEST_F(SimInfoTest, CdpLevelsComeFromTheLastDayOnTheGrid) {
  const int sym = Index("2330.TW");
  std::vector<sim::DBItem> items;
  ASSERT_TRUE(sim::DBBlock(*market_, sym, 2, "", items));
  ASSERT_EQ(items.size(), 4u);
  const int prev = U().GetCalendar().PrevTradingDay(20260112);
  std::vector<double> levels;
  for (const auto& it : items) {
    EXPECT_EQ(it.date, prev);
    levels.push_back(std::stod(it.texts.at(1)));
  }
  EXPECT_EQ(items[0].texts[0], "AH");
  // Neighbouring levels may be equal, as two of them can land on the same grid price; only the
  // falling order is fixed.
  EXPECT_GE(levels[0], levels[1]);
  EXPECT_GE(levels[1], levels[2]);
  EXPECT_GE(levels[2], levels[3]);
  const sim::Symbol& s = U().Symbols()[static_cast<size_t>(sym)];
  for (double v : levels) {
    // The half rounds to the nearest unit. A decimal price read into a double can sit just under
    // its true value, and a plain cast would turn 104.9999 units into 104 and miss the grid; with
    // the half added it gives 105. This works for positive prices only.
    int64_t units = static_cast<int64_t>(v * sim::kUnitsPerPrice + 0.5);
    EXPECT_TRUE(market_->RuleOf(sym).OnGrid(units)) << v << " " << s.id;
  }
  // Daily history agrees with the market's days.
  ASSERT_TRUE(sim::DBBlock(*market_, sym, 16, "", items));
  sim::DayRecord r = market_->GetDay(sym, items.back().date);
  // The history stops at the last finished day: today, though trading, has no item yet.
  EXPECT_EQ(items.back().date, prev);
  EXPECT_EQ(items.back().texts.at(4), std::to_string(r.volume));
}

TEST_F(SimInfoTest, PagesAreFixedLengthRecordsThatFollowTheQuote) {
  const int sym = Index("2330.TW");
  auto desc = sim::FixPageDescriptors(U(), sym);
  ASSERT_EQ(desc.size(), 2u);
  // Searching backwards from position 0 can match only at the very start, so this is a "begins
  // with" test.
  EXPECT_EQ(desc[0].rfind("Type\"1 V1\"1 ", 0), 0u) << "a fixed-page view shows the first: the page of the template";
  sim::FixPageAttr a;
  std::string data;
  // Both passes write into the same attributes and buffer, so after the loop they hold page 1.
  // That is the page kept as "before" and asked for again once the clock has moved.
  for (int page = 0; page < 2; ++page) {
    ASSERT_TRUE(sim::FixPage(*market_, sym, page, a, &data));
    EXPECT_EQ(data.size(), static_cast<size_t>(a.count * a.length));
  }
  std::string before = data;
  // One hour in milliseconds, from 10:00 to 11:00. The step after it lets the market follow the
  // clock, as in SetUp.
  market_->GetClock().Advance(3600 * 1000);
  market_->Step();
  ASSERT_TRUE(sim::FixPage(*market_, sym, 1, a, &data));
  EXPECT_NE(data, before);
  // Pages count from 0, so with two descriptors page 2 is the first one past the end.
  EXPECT_FALSE(sim::FixPage(*market_, sym, 2, a, &data));
  EXPECT_TRUE(sim::FixPageDescriptors(U(), Index("TSE.TW")).empty());
}

TEST(SimLinkTest, NoticesFollowTheLinkState) {
  // Draining empties the queue, so each expectation below lists only the notices raised since the
  // one before it.
  auto codes = [](sim::Link& l) {
    std::vector<int> out;
    for (const auto& n : l.Drain()) out.push_back(n.status);
    return out;
  };
  sim::Link l;
  l.Drop();  // nothing to drop yet
  EXPECT_TRUE(codes(l).empty());
  l.Connect("sim");
  EXPECT_EQ(codes(l), (std::vector<int>{101, 100}));
  l.Connect("sim");
  EXPECT_TRUE(codes(l).empty());
  l.Drop();
  l.Reconnect();
  // Nothing is drained between the two calls, so this fixes the order across both: 102 first, then
  // the 101 and 100 of a first connection, then 105, which a first connection does not send.
  EXPECT_EQ(codes(l), (std::vector<int>{102, 101, 100, 105}));
  l.SwapGroup("");
  auto n = l.Drain();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].status, 104);
  EXPECT_EQ(n[0].text, "0");
  l.Fault(42);
  // The number handed to Fault is not the status: the notice carries 299, the same status as a
  // failed connection below.
  EXPECT_EQ(codes(l), (std::vector<int>{299}));
  l.Disconnect();
  EXPECT_EQ(codes(l), (std::vector<int>{103}));
  EXPECT_EQ(l.GetState(), sim::Link::State::Down);
  sim::Link bad;
  bad.Connect("");
  EXPECT_EQ(codes(bad), (std::vector<int>{299}));
  EXPECT_EQ(bad.GetState(), sim::Link::State::Down);
}

TEST(SimServerMsgTest, BothFormsCarryTheFieldsEscaped) {
  sim::ServerMsg m;
  m.type = sim::ServerMsg::Instant;
  m.lang = "TW";
  m.appId = "PeloTW";
  m.idType = sim::ServerMsg::User;
  m.id = "demo";
  m.text = "盤後<公告> & \"說明\"";
  m.date = "20260112-101500";
  m.seqNo = 7;
  m.title = "系統公告";
  std::string xml;
  ASSERT_TRUE(m.ToXml(true, xml));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  pugi::xml_node root = doc.child("RTMsg2");
  ASSERT_TRUE(root);
  EXPECT_EQ(root.attribute("Type").as_int(), 3);
  EXPECT_EQ(root.child("ID").attribute("Type").as_int(), 2);
  EXPECT_EQ(std::string(root.child_value("SeqNo")), "7");
  // The parsed text must come back with its bracket, ampersand and quotes whole, which holds only
  // if they were escaped. The expected bytes are written out because the text goes in as CP950 and
  // comes out as UTF-8.
  EXPECT_STREQ(root.child_value("Text"), "\xe7\x9b\xa4\xe5\xbe\x8c<\xe5\x85\xac\xe5\x91\x8a> & \"\xe8\xaa\xaa\xe6\x98\x8e\"");

  // The same message is reused, so its sequence number is still 7. The missing SeqNo checked below
  // is thus left out by the form, not absent because it was never set.
  m.type = sim::ServerMsg::ChangeGroup;
  m.serverGroup = "B";
  m.frameTime = "20260112-101600";
  ASSERT_TRUE(m.ToXml(false, xml));
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"big5\"?><Msg", 0), 0u) << xml;
  // pugixml has no Big5 decoder. Read as Latin-1, each byte becomes one character and the parse
  // goes through; ASCII values such as the group "B" compare unchanged, but Chinese text would
  // not.
  ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_latin1));
  EXPECT_STREQ(doc.child("Msg").child_value("ServerGroup"), "B");
  EXPECT_FALSE(doc.child("Msg").child("SeqNo"));
  // A text that is not CP950 cannot go out in the UTF-8 form.
  m.type = sim::ServerMsg::ForceLogout;
  m.text = "\xff\xff";
  EXPECT_FALSE(m.ToXml(true, xml));
}

// The parameter text of a page notification: changed records of a record
// page; changed character runs of a screen, whole double-byte characters
// and within a line.
TEST(SimFixPageChangesTest, PairsNameWhatChanged) {
  sim::FixPageAttr records;
  records.count = 3;
  records.length = 4;
  sim::FixPageAttr screen;
  screen.count = sim::kTeleRows * sim::kTeleColumns;
  screen.length = 1;
  const std::string blank(size_t(screen.count), ' ');
  // Lays a text over a blank screen without changing its size, since a page of another size counts
  // as reshaped and would give no pairs.
  auto at = [&](size_t offset, const std::string& text) {
    std::string s = blank;
    s.replace(offset, text.size(), text);
    return s;
  };
  // The text is a row of "start,length;" pairs. Records are counted by index, and neighbours are
  // not joined: changes in the second and third give "1,1;2,1;". Screens are counted by character:
  // "10.5" to "10.7" at 85 differs at 88, giving "88,1;". A run over a line's end is split, so
  // four characters from 78 give "78,2;80,2;". Changed with an empty text means the whole page.
  struct Case {
    const char* what;
    // Held by reference, so the two attribute sets must outlive the cases.
    const sim::FixPageAttr& attr;
    std::string before, after;
    bool changed;
    std::string text;
  } cases[] = {
      {"same", records, "aaaabbbbcccc", "aaaabbbbcccc", false, ""},
      {"records", records, "aaaabbbbcccc", "aaaaBbbbcccC", true, "1,1;2,1;"},
      {"reshaped", records, "aaaabbbb", "aaaabbbbcccc", true, ""},
      {"one run", screen, at(85, "10.5"), at(85, "10.7"), true, "88,1;"},
      {"two runs", screen, at(0, "ab  cd"), at(0, "xb  cx"), true, "0,1;5,1;"},
      // "扣" and "扛" differ in the trail byte only: the run takes the whole character.
      {"double-byte", screen, at(10, "扣"), at(10, "扛"), true, "10,2;"},
      {"line end", screen, at(78, "abcd"), at(78, "ABCD"), true, "78,2;80,2;"},
  };
  for (const Case& c : cases) {
    // The preset shows that an empty result was really written and not just left as it was.
    std::string text = "unset";
    EXPECT_EQ(sim::FixPageChanges(c.attr, c.before, c.after, text), c.changed) << c.what;
    if (c.changed) {
      EXPECT_EQ(text, c.text) << c.what;
    }
  }
  // Too many pairs for the record: the whole page.
  std::string many = blank;
  // No two changed cells touch, so none can share a run and half the screen's cells would each
  // need a pair.
  for (size_t i = 0; i < many.size(); i += 2) many[i] = 'x';
  std::string text;
  EXPECT_TRUE(sim::FixPageChanges(screen, blank, many, text));
  EXPECT_EQ(text, "");
}

}  // namespace

// Page 9999 is the tele pages' index, with or without the tele pages' suffix.
TEST(SimTeleIndexTest, TheIndexPagesIds) {
  // The id is matched as text, not as a number: a leading zero makes it another page, and a dot
  // needs the suffix after it, in capitals or small letters.
  const struct {
    const char* id;
    bool index;
  } cases[] = {{"9999", true}, {"9999.HK", true}, {"9999.hk", true}, {"9999.TW", false},
               {"09999", false}, {"999", false},   {"9999.", false},  {"", false}};
  for (const auto& c : cases) EXPECT_EQ(sim::IsTeleIndexPage(c.id), c.index) << c.id;
}

// The index is a tele screen listing the groups of the Hong Kong symbols with
// their page numbers (an index's letters are none), a group of sub-groups
// by its sub-groups; other markets' groups are not on it, and it stays as
// the market trades.
TEST_F(SimInfoTest, TheTeleIndexListsTheHongKongGroupsAndTheirPages) {
  sim::FixPageAttr attr;
  std::string screen;
  sim::TeleIndexPage(U(), attr, &screen);
  EXPECT_EQ(attr.count, sim::kTeleRows * sim::kTeleColumns);
  EXPECT_EQ(attr.length, 1);
  EXPECT_EQ(attr.mode, 1) << "shown as a character screen";
  ASSERT_EQ(screen.size(), size_t(attr.count));
  EXPECT_EQ(screen.find(" 9999 "), 0u);
  std::vector<std::string> lines;
  for (int r = 0; r < sim::kTeleRows; ++r) lines.push_back(screen.substr(size_t(r) * sim::kTeleColumns, sim::kTeleColumns));
  // The line of a group's name, and whether the page is on it or on the lines wrapped under it.
  const auto lineOf = [&](const std::string& name) {
    // The spaces around the name keep it from matching inside a longer one: "AB" is not found in "
    // ABC ". The first line that fits wins, and -1 means the name is not listed.
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find("  " + name + " ") != std::string::npos) return int(i);
    return -1;
  };
  const auto pageUnder = [&](int line, const std::string& code) {
    // The group's own line is taken whatever it begins with; after it the search goes on only
    // while lines start with six spaces, so it stops at the next group. The spaces around the code
    // keep 700 from matching in 2700.
    for (size_t i = size_t(line); i < lines.size() && (i == size_t(line) || lines[i].rfind("      ", 0) == 0); ++i)
      if (lines[i].find(" " + code + " ") != std::string::npos) return true;
    return false;
  };
  int hongKong = 0, others = 0;
  for (const sim::SymbolGroup& g : U().Groups()) {
    // The first member's exchange speaks for the whole group; a group that is empty or whose first
    // id has no symbol is skipped.
    const sim::Symbol* first = g.members.empty() ? nullptr : U().FindSymbol(g.members[0]);
    if (!first) continue;
    if (first->exchange != "HK") {
      if (lineOf(g.name) >= 0) ++others;
      continue;
    }
    bool hasSubs = false;
    for (const sim::SymbolGroup& c : U().Groups()) hasSubs |= c.parent == g.id;
    const int line = lineOf(g.name);
    // A parent needs only its name on the screen; its sub-groups come up in this same loop and
    // have their pages checked there.
    if (hasSubs) {
      EXPECT_GE(line, 0) << g.name;
      continue;
    }
    std::vector<std::string> numbers;
    for (const std::string& id : g.members) {
      const std::string& code = U().FindSymbol(id)->code;
      // Only a code made of digits alone is a page number, so 0700 counts and a code with letters
      // does not.
      if (code.find_first_not_of("0123456789") == std::string::npos) numbers.push_back(code);
    }
    EXPECT_EQ(line >= 0, !numbers.empty()) << g.name << ": a group without page numbers is left out";
    for (const std::string& code : numbers) EXPECT_TRUE(line >= 0 && pageUnder(line, code)) << g.name << " " << code;
    hongKong += static_cast<int>(numbers.size());
  }
  // Guards against a universe without Hong Kong pages, where the loop would pass having checked
  // nothing.
  EXPECT_GT(hongKong, 0);
  EXPECT_EQ(others, 0);
  market_->GetClock().Advance(3600 * 1000LL);
  market_->Step();
  std::string later;
  sim::TeleIndexPage(U(), attr, &later);
  EXPECT_EQ(later, screen);
}
