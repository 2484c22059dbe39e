// The simulated service's own server messages: the plan file and the stamp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/ServerMsgPlan.h"
#include "sim/Universe.h"

namespace {

// UTF-8 as the file is (the build's narrow literals are CP950).
const char8_t kPlan8[] =
    u8"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ServerMessages>\n"
    "  <Message after=\"90\" type=\"3\" source=\"Desk\" title=\"即時\" text=\"第二則\"/>\n"
    "  <Message after=\"30\" type=\"3\" title=\"公告\" text=\"第一則 &lt;b&gt;\" url=\"http://x/\"/>\n"
    "  <Message after=\"90\" type=\"4\" group=\"B\"/>\n"
    "  <Message type=\"3\" text=\"no time\"/>\n"
    "  <Message after=\"10\" type=\"7\"/>\n"
    "  <Message after=\"-1\" type=\"1\"/>\n"
    "  <Message after=\"5\" type=\"3\" text=\"\xF0\x9F\x98\x80\"/>\n"
    "</ServerMessages>\n";

const std::string kPlan(reinterpret_cast<const char*>(kPlan8));

}  // namespace

TEST(SimServerMsgPlanTest, MessagesComeInTimeOrderAndBadOnesAreLeftOutWithTheirLine) {
  std::vector<sim::PlannedServerMsg> plan;
  sim::LoadProblems problems;
  ASSERT_TRUE(sim::ParseServerMsgPlan(kPlan, "plan.xml", plan, problems));
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].afterSeconds, 30);
  EXPECT_EQ(plan[0].msg.text, "第一則 <b>");  // CP950 literals in this build
  EXPECT_EQ(plan[0].msg.url, "http://x/");
  EXPECT_EQ(plan[0].msg.sourceId, "");
  // Equal times keep the file's order.
  EXPECT_EQ(plan[1].msg.sourceId, "Desk");
  EXPECT_EQ(plan[2].msg.type, sim::ServerMsg::ChangeGroup);
  EXPECT_EQ(plan[2].msg.serverGroup, "B");
  ASSERT_EQ(problems.size(), 4u);
  const int lines[] = {6, 7, 8, 9};  // no time, unknown type, negative time, no CP950 form
  for (size_t i = 0; i < problems.size(); i++) EXPECT_EQ(problems[i].line, lines[i]) << problems[i].text;

  problems.clear();
  EXPECT_FALSE(sim::ParseServerMsgPlan("<Other/>", "x.xml", plan, problems));
  EXPECT_FALSE(sim::ParseServerMsgPlan("<ServerMessages>", "x.xml", plan, problems));
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_FALSE(sim::LoadServerMsgPlan("/nonexistent/ServerMessages.xml", plan, problems));
}

TEST(SimServerMsgPlanTest, TheStampAddressesTheApplicationAndNumbersTheDay) {
  sim::ServerMsg m;
  m.type = sim::ServerMsg::Instant;
  sim::StampServerMsg(m, "PELO", "20260105-093000", 2);
  EXPECT_EQ(m.appId, "PELO");
  EXPECT_EQ(m.idType, sim::ServerMsg::App);
  EXPECT_EQ(m.id, "PELO");
  EXPECT_EQ(m.frameTime, "20260105-093000");
  EXPECT_EQ(m.date, "20260105-093000");
  EXPECT_EQ(m.seqNo, 2026010502LL);
  std::string xml;
  ASSERT_TRUE(m.ToXml(true, xml));
  EXPECT_NE(xml.find("<SeqNo>2026010502</SeqNo>"), std::string::npos) << xml;
}

// The install image's plan reads whole.
TEST(SimServerMsgPlanTest, TheInstalledPlanReads) {
  std::vector<sim::PlannedServerMsg> plan;
  sim::LoadProblems problems;
  ASSERT_TRUE(sim::LoadServerMsgPlan(std::string(ZEPH_TEST_INSTALL_DIR) + "/Sim/ServerMessages.xml", plan, problems));
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].msg.type, sim::ServerMsg::Instant);
  EXPECT_EQ(plan[2].msg.type, sim::ServerMsg::ChangeGroup);
}

// List changes come apart from the messages, in time order; one without its
// group or symbol is left out. Applied to a universe, only a known symbol
// joins, each category's group of the id gains it, and a second time nothing.
TEST(SimServerMsgPlanTest, ListChangesComeApartAndJoinEveryGroupOfTheirId) {
  const std::string text =
      "<ServerMessages>\n"
      "  <ListChange after=\"180\" group=\"G1\" symbol=\"B.TW\"/>\n"
      "  <Message after=\"30\" type=\"4\" group=\"B\"/>\n"
      "  <ListChange after=\"20\" group=\"G1\" symbol=\"C.TW\"/>\n"
      "  <ListChange after=\"5\" group=\"G1\"/>\n"
      "</ServerMessages>\n";
  std::vector<sim::PlannedServerMsg> plan;
  std::vector<sim::PlannedListChange> lists;
  sim::LoadProblems problems;
  ASSERT_TRUE(sim::ParseServerMsgPlan(text, "plan.xml", plan, problems, &lists));
  EXPECT_EQ(plan.size(), 1u);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].afterSeconds, 20);
  EXPECT_EQ(lists[0].change.symbol, "C.TW");
  EXPECT_EQ(lists[1].change.symbol, "B.TW");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 5);

  sim::Universe u;
  for (const char* id : {"A.TW", "B.TW"}) {
    sim::Symbol s;
    s.id = id;
    ASSERT_TRUE(u.AddSymbol(s));
  }
  u.AddGroup({1, "G1", "", "G0", {"A.TW"}});
  u.AddGroup({12, "G1", "", "", {"A.TW"}});
  std::vector<sim::ListChange> changes;
  for (const sim::PlannedListChange& c : lists) changes.push_back(c.change);
  EXPECT_TRUE(sim::ApplyListChanges(u, changes));  // B.TW joins; C.TW is no symbol
  for (const sim::SymbolGroup& g : u.Groups()) EXPECT_EQ(g.members, (std::vector<std::string>{"A.TW", "B.TW"}));
  EXPECT_FALSE(sim::ApplyListChanges(u, changes));
}
