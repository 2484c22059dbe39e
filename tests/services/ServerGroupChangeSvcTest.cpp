// The server groups of the login: the other groups, the next group a change
// goes to, the service hosts that follow a change, and the listeners told
// only after a successful one.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ConnStatusDlg.h"
#include "ServerGroupChangeSvc.h"

namespace {

// The hooks installed here read items, switches, switchOk and the host texts when they are called,
// so a test changes the login by assigning to these fields and need not install the hooks again.
class ServerGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CommStatusHooks h;
    h.loginInfo = [this](int n) { return CString(items[n].c_str()); };
    h.changeServerGroup = [this](int bToDefault, LPCSTR group) {
      // The request is noted before the result is given, so a refused switch is recorded too.
      switches.push_back(std::to_string(bToDefault) + " " + group);
      return switchOk;
    };
    h.veltSInfo = [this](KORR_VELTSINFO& info) {
      info = KORR_VELTSINFO{};
      std::strcpy(info.szText[20], hosts14.c_str());
      std::strcpy(info.szText[13], hosts9.c_str());
      return TRUE;
    };
    SetCommStatusHooks(h);
    // Item 29 is the current group, 46 the group ids and 47 their names. Ids and names pair by
    // position, and "b" finds "B" in second place.
    items = {{29, "b"}, {30, "Taichung"}, {46, "a;B;c"}, {47, "Taipei;Taichung;Kaohsiung"}};
  }
  void TearDown() override {
    // The hooks hold this fixture's address, so they are replaced before it goes.
    SetCommStatusHooks(CommStatusHooks());
    // The instance outlives the test, so it gets a new implementation instead of keeping the used
    // one.
    CServerGroupChangeSvc::Instance().SetImpl(std::make_shared<CServerGroupChangeSvcImpl>());
  }
  static std::vector<CString> List(const CStringArray& a) {
    std::vector<CString> v;
    for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(a[i]);
    return v;
  }

  std::map<int, std::string> items;
  std::vector<std::string> switches;
  BOOL switchOk = TRUE;
  std::string hosts14 = "h14a;h14b;h14c", hosts9 = "s9a;s9b";  // the strategy store's list is short
  CServerGroupChangeSvcImpl svc;
};

TEST_F(ServerGroupTest, TheNextGroupWrapsAndIgnoresCase) {
  struct Case {
    const char* current;
    int toDefault;
    const char* given;
    const char* target;
  };
  // With no group given, the one after the current is taken: "b" leads to "C", and "C" wraps to
  // "A". A set toDefault takes the first group even though "c" is given. Targets are sent in upper
  // case, whatever the list's spelling.
  const Case cases[] = {
      {"b", 0, "", "C"}, {"C", 0, "", "A"},   {"x", 0, "", "A"},   // not listed: the first
      {"b", 1, "c", "A"}, {"b", 0, "c", "C"}, {"b", 0, "B", "B"},  // the current one still switches
  };
  for (const Case& c : cases) {
    switches.clear();
    items[29] = c.current;
    EXPECT_TRUE(svc.ChangeServerGroup(c.toDefault, c.given));
    EXPECT_EQ(switches, (std::vector<std::string>{std::to_string(c.toDefault) + " " + c.target}))
        << c.current << " " << c.given;
  }
  // An empty group list leaves no target, so the answer is empty text.
  items[46] = "";
  EXPECT_EQ(svc.TargetGroup(0, ""), CString(""));
}

TEST_F(ServerGroupTest, TheOtherGroupsNeverHoldTheCurrentOne) {
  CStringArray ids, names;
  items[29] = "B";
  svc.GetOtherGroupIDs(ids);
  EXPECT_EQ(List(ids), (std::vector<CString>{"A", "C"}));
  items[29] = "b";
  // The same array is passed again and still ends with two entries, so the call replaces its
  // content and does not append.
  svc.GetOtherGroupIDs(ids);
  EXPECT_EQ(List(ids), (std::vector<CString>{"A", "C"}));
  svc.GetOtherGroupNames(names);
  EXPECT_EQ(List(names), (std::vector<CString>{"Taipei", "Kaohsiung"}));
  EXPECT_EQ(svc.GetDefaultGroupID(), CString("A"));
  EXPECT_EQ(svc.GetDefaultGroupName(), CString("Taipei"));
}

TEST_F(ServerGroupTest, ServiceHostsFollowOnlyASuccessfulChange) {
  ASSERT_TRUE(svc.Reload());
  // The current group "b" is second of three, so the second host of the list serves.
  EXPECT_EQ(svc.GetServiceHost(14), CString("h14b"));
  EXPECT_EQ(svc.GetServiceHost(9), CString(""));  // its list does not match the groups
  EXPECT_EQ(svc.GetServiceHost(3), CString(""));
  switchOk = FALSE;
  EXPECT_FALSE(svc.ChangeServerGroup(0, "C"));
  EXPECT_EQ(svc.GetServiceHost(14), CString("h14b"));
  switchOk = TRUE;
  EXPECT_TRUE(svc.ChangeServerGroup(0, "c"));
  EXPECT_EQ(svc.GetServiceHost(14), CString("h14c"));
  svc.Reset();
  EXPECT_EQ(svc.GetServiceHost(14), CString(""));
}

TEST_F(ServerGroupTest, ListenersHearOnlyOfSuccessfulChanges) {
  CServerGroupChangeSvc& s = CServerGroupChangeSvc::Instance();
  std::vector<std::string> heard;
  const int first = s.AddListener([&] { heard.push_back("first"); });
  const int second = s.AddListener([&] { heard.push_back("second"); });
  // A null listener is refused with 0.
  EXPECT_EQ(s.AddListener(nullptr), 0);
  switchOk = FALSE;
  EXPECT_FALSE(s.ChangeServerGroup(0, "A"));
  EXPECT_TRUE(heard.empty());
  switchOk = TRUE;
  EXPECT_TRUE(s.ChangeServerGroup(0, "A"));
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  // Both listeners write to the local vector, so they are removed before it goes out of scope.
  s.RemoveListener(first);
  s.RemoveListener(second);
  // Without a quote connection manager nothing switches.
  SetCommStatusHooks(CommStatusHooks());
  EXPECT_FALSE(s.ChangeServerGroup(0, "A"));
}

}  // namespace
