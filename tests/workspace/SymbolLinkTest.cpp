// Symbol links of page rules: which frames a symbol, its related symbol or a
// list change reaches for each link name, that only the current page's rule
// applies, which items a rule keeps, and how "Com" definitions are indexed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListID.h"
#include "PageLayout.h"
#include "SymbolLink.h"

namespace {

// Records what the table asks of the page view's frames.
class CFakeFrames : public ISymbolLinkFrames {
 public:
  int page = 0;
  int frames = 4;
  std::vector<std::string> calls;
  int GetCurrentPage() override { return page; }
  int GetFrameCount() override { return frames; }
  void SendSymbol(int nFrame, const CString& strSymbol) override {
    calls.push_back("sym " + std::to_string(nFrame) + " " + static_cast<LPCSTR>(strSymbol));
  }
  void RouteList(int nFrame, const CString& strList, UINT nNoteID) override {
    calls.push_back("list " + std::to_string(nFrame) + " [" + static_cast<LPCSTR>(strList) + "] " +
                    std::to_string(nNoteID));
  }
  // Every symbol but one has a related symbol.
  CString GetRelatedSymbol(const CString& strSymbol) override {
    return strSymbol == "LONE" ? CString() : "R(" + strSymbol + ")";
  }
};

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& c : v) s += (s.empty() ? "" : "; ") + c;
  return s;
}

TEST(SymbolLinkTest, EachLinkNameSendsToItsTargets) {
  struct Case {
    const char* rule;
    const char* text;
    int listType;  // -1: no list id
    BOOL handled;
    const char* calls;
  } cases[] = {
      // A warrant to target 2, its related symbol to target 3; a list change to target 1.
      {"Warrant:-0,-1,-2", "2330.TW", -1, TRUE, "sym 1 2330.TW; sym 2 R(2330.TW)"},
      {"Warrant:-0,-1,-2", "SymbolListChange:2330.TW,2317.TW", 5, TRUE, "list 0 [2330.TW,2317.TW] 35091"},
      {"Warrant:-0,-1,-2", "SymbolListChange:", -1, TRUE, "list 0 [] 35091"},
      {"Warrant:-0,-1,-2", "SymbolListChange:G03240", 2, TRUE, ""},  // only comma lists are routed
      {"Warrant:-0,-1,-2", "sortcolumn", -1, TRUE, ""},
      {"Warrant_HK:,,2,3,1", "0700.HK", -1, TRUE, "sym 3 0700.HK; sym 1 R(0700.HK)"},  // empty targets dropped
      {"Preferred:0,1,2", "SymbolListChange:", -1, TRUE, "list 0 [] 35094"},
      {"Preferred:0,1,2", "2881.TW", -1, TRUE, "sym 1 2881.TW; sym 2 R(2881.TW)"},
      {"Warrant:0,1,2", "LONE", -1, TRUE, "sym 1 LONE"},  // no related symbol: nothing for target 3
      // Missing targets name no frame: a link with fewer targets still handles the symbol.
      {"Warrant:0", "2330.TW", -1, TRUE, ""},
      {"Warrant:0,9,3", "2330.TW", -1, TRUE, "sym 3 R(2330.TW)"},  // frame 9 is not on the page
      {"SplitPage:0,2", "2330.TW", -1, TRUE, "sym 0 2330.TW; sym 2 2330.TW"},
      {"SplitPage:3", "SymbolListChange:x", -1, TRUE, "sym 3 SymbolListChange:x"},
      {"SplitPage:", "2330.TW", -1, TRUE, ""},
      {"CB:Base-3,1,x-2", "65331.TW", -1, TRUE, "sym 3 R(65331.TW); sym 1 65331.TW; sym 2 65331.TW"},
      {"CB:Base,abc,-", "65331.TW", -1, TRUE, ""},  // no number in any target
      // "Com" alone never handles a symbol: the ordinary passing runs.
      {"Com:34-0,1,2,0", "2330.TW", -1, FALSE, ""},
      {"Com:34-0,1;SplitPage:1,2", "2330.TW", -1, TRUE, "sym 1 2330.TW; sym 2 2330.TW"},
      // Items without a name or with another name are left out.
      {":0,1;SplitPage;warrant:0,1,2;Other:1", "2330.TW", -1, FALSE, ""},
  };
  for (const Case& c : cases) {
    CSymbolLinkTable table;
    table.AddRuleText(c.rule, 0);
    CFakeFrames frames;
    CListID list;
    if (c.listType >= 0) list.SetData(c.listType, "x");
    EXPECT_EQ(table.ApplyLinks(c.listType >= 0 ? &list : nullptr, frames, c.text), c.handled)
        << c.rule << " / " << c.text;
    EXPECT_EQ(Join(frames.calls), c.calls) << c.rule << " / " << c.text;
  }
}

TEST(SymbolLinkTest, OnlyTheCurrentPagesRuleApplies) {
  CSymbolLinkTable table;
  EXPECT_FALSE(table.AddRuleText("", 0));
  EXPECT_TRUE(table.AddRuleText("SplitPage:0,1", 0));
  EXPECT_TRUE(table.AddRuleText("Com:34-0,1", 1));
  EXPECT_TRUE(table.AddRuleText("CB:2,Base-3", 2));
  struct Case {
    int page;
    BOOL handled;
    const char* calls;
  } cases[] = {
      {0, TRUE, "sym 0 1301.TW; sym 1 1301.TW"},
      {1, FALSE, ""},  // its only link is "Com"
      {2, TRUE, "sym 2 1301.TW; sym 3 R(1301.TW)"},
      {3, FALSE, ""},  // no rule
  };
  for (const Case& c : cases) {
    CFakeFrames frames;
    frames.page = c.page;
    EXPECT_EQ(table.ApplyLinks(nullptr, frames, "1301.TW"), c.handled) << c.page;
    EXPECT_EQ(Join(frames.calls), c.calls) << c.page;
  }
  CSymbolLinkTable empty;
  CFakeFrames frames;
  EXPECT_FALSE(empty.ApplyLinks(nullptr, frames, "1301.TW"));
  // A page's rule comes from its layout.
  EXPECT_FALSE(empty.AddPageRule(nullptr, 0));
  CPageLayout layout;
  layout.SetPageRule("SplitPage:2");
  EXPECT_TRUE(empty.AddPageRule(&layout, 0));
  EXPECT_TRUE(empty.ApplyLinks(nullptr, frames, "1301.TW"));
  EXPECT_EQ(Join(frames.calls), "sym 2 1301.TW");
}

TEST(SymbolLinkTest, ComDefinitionsIndexFullGroupsOnly) {
  CSymbolLinkTable table;
  table.AddRuleText("Com:34-0,1,2,0;Com:3-0,1,2;Com:2-5,6,7,8,9,1;Com:0-1,2;Com:35-1,2;Com:-1-1,2;Com:34-1;Com:34", 0);
  table.AddRuleText("Com:17-1,1,a,b,1,1,c,d", 1);  // a later group with the same key replaces the earlier
  ASSERT_EQ(table.GetLinkCount(), 9);
  EXPECT_EQ(table.GetLink(0)->GetKind(), 34);
  EXPECT_EQ(table.GetLink(8)->GetName(), "Com");
  EXPECT_EQ(table.GetLink(8)->GetPage(), 1);
  struct Case {
    int kind, page, frame, pane;
    const char* values;  // "" when none is found
  } cases[] = {
      {34, 0, 0, 1, "0,1"},   {34, 0, 2, 0, "2,0"}, {34, 0, 1, 0, ""},
      {34, 1, 0, 1, ""},      // another page
      {3, 0, 0, 1, ""},       // three values for groups of two: not indexed
      {2, 0, 5, 6, "5,6,7"},  {2, 0, 8, 9, "8,9,1"},
      {0, 0, 1, 2, ""},       {35, 0, 1, 2, ""},     {-1, 0, 1, 2, ""},
      {17, 1, 1, 1, "1,1,c,d"},
  };
  for (const Case& c : cases) {
    std::vector<CString> values;
    const BOOL found = table.FindComValues("Com", c.kind, c.page, c.frame, c.pane, values);
    std::string got;
    for (const CString& v : values) got += (got.empty() ? "" : ",") + std::string(static_cast<LPCSTR>(v));
    EXPECT_EQ(found, *c.values != 0) << c.kind << " " << c.frame << "|" << c.pane;
    EXPECT_EQ(got, c.values) << c.kind << " " << c.frame << "|" << c.pane;
  }
  std::vector<CString> values;
  EXPECT_FALSE(table.FindComValues("Warrant", 34, 0, 0, 1, values));
}

TEST(SymbolLinkTest, TargetsNameFramesByTheirNumber) {
  struct Case {
    const char* target;
    int frame;
  } cases[] = {{"Base-3", 3}, {"-3", 3}, {"3", 3}, {"a-12-4", 12}, {"Base", -1}, {"Base-", -1},
               {"", -1},      {"x", -1}, {"--2", -1}, {"-99", -1}, {"31", 31}};
  for (const Case& c : cases) EXPECT_EQ(CSymbolLinkTable::TargetFrame(c.target), c.frame) << c.target;
}

}  // namespace
