// The match report bar: its settings in the registry and in an attribute set
// (the broker-id rules, rows, display types), and its window: which 1144
// records it takes, the subscriptions its settings make and drop, and the
// service notices that subscribe or drop them.
#include <gtest/gtest.h>

#include <KorrProxy.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "../workspace/PageModelFixture.h"
#include "DrawHelperHooks.h"
#include "FontMgr2.h"
#include "MatchReportBarWnd.h"
#include "MatchReportModeData.h"
#include "MsgSymbolLines.h"
#include "RegConfig.h"

namespace {

// Copies the array into a vector so that a whole list can be compared in one expectation and
// printed when it differs.
std::vector<CString> List(const CStringArray& a) {
  std::vector<CString> out;
  for (INT_PTR i = 0; i < a.GetSize(); i++) out.push_back(a[i]);
  return out;
}

// Refills the caller's array and returns it, so a setter that wants a pointer can be called in one
// expression as &Array(a, {...}). What the array held before is dropped, which lets a test reuse
// one array for several lists.
CStringArray& Array(CStringArray& out, const std::vector<CString>& items) {
  out.RemoveAll();
  for (const CString& s : items) out.Add(s);
  return out;
}

// The order-routing login as the bar reads it, and the subscriptions it asks for.
class RoutingStockMgr : public pagetest::CFakeStockMgr {
 public:
  // One call of UpdateMessageSubscriptions, with the lists copied out of the caller's arrays. The
  // tests read these by index, so the order of the calls is part of what they check.
  struct Change {
    std::vector<CString> add, remove;
    int key, flag;
  };
  CString broker = "P123";
  // Two ways for the login to be missing: without record every request fails, without login just
  // those that pass needLogin. The settings act differently in the two cases.
  bool record = true, login = true;
  std::set<CString> matchAccounts{"0012345", "0054321"};
  std::vector<Change> changes;
  HWND notified = NULL;

  // Key 0 gives the broker id, keys 1 and 2 the message ids the bar subscribes under for display
  // types 1 and 2. The item is emptied before the checks, so a failed request leaves no earlier
  // text in it, while the branch is filled in either way.
  BOOL GetOrloLoginInfo(CString& item, CString& branch, int key, BOOL needLogin) override {
    item.Empty();
    branch = "9A";
    if (!record || (needLogin && !login)) return FALSE;
    item = key == 0 ? broker : key == 1 ? CString("9A95") : key == 2 ? CString("F021000") : CString();
    return key >= 0 && key <= 2;
  }
  BOOL IsMatchReportAccount(LPCSTR a) const override { return matchAccounts.count(a) > 0; }
  BOOL UpdateMessageSubscriptions(const CStringArray& add, const CStringArray& remove, int key, int flag) override {
    changes.push_back({List(add), List(remove), key, flag});
    return TRUE;
  }
  int AddNotifyWnd(HWND h) override {
    notified = h;
    return 1;
  }
};

// Runs the settings against a fake stock manager and a registry key of its own. The manager is
// reached through a hook that asks for it at each call, so a test can change the broker or the
// login half way and the next call sees it.
class MatchReportBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook is global to the test program, so the previous one is kept here and put back in
    // TearDown.
    m_saved = GetModeDataHooks().fnStockMgr;
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_mgr; };
    // The process id in the name keeps test programs that run side by side out of each other's
    // keys.
    m_product.Format("peloWendMRB%d", static_cast<int>(getpid()));
    CRegConfigEx::SetKeyNames("Zeph", m_product, "MRB");
    ASSERT_TRUE(m_reg.InitKey(0, 0));
  }
  void TearDown() override {
    // The key is closed before its tree is deleted, and the tree goes before the key names are
    // reset.
    m_reg.Close();
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zeph\\" + m_product);
    CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
    GetModeDataHooks().fnStockMgr = m_saved;
  }
  std::function<IStockMgr*()> m_saved;
  RoutingStockMgr m_mgr;
  CString m_product;
  CRegConfigEx m_reg;
};

// Each case is read from both sources. In the first, the registry gives 1234567 once; an attribute
// set gives it twice, as it strips P123 from one entry, takes the bare seven digits of another and
// does not fold the two. Q4561234567 is dropped by both.
TEST_F(MatchReportBarTest, TheBrokerIDRulesOfTheRegistryAndOfAnAttributeSet) {
  const struct {
    const char *bid, *accounts;
    std::vector<CString> registry, attributes;
  } cases[] = {
      {"P123", "P1231234567,Q4561234567,1234567", {"1234567"}, {"1234567", "1234567"}},
      {"", "P1230012345,,P1230054321", {"0012345", "0054321"}, {"0012345", "0054321"}},
      {"Q456", "Q4561234567", {"1234567"}, {}},
  };
  // The last case tells the sources apart: under BID Q456 with P123 logged in, the registry strips
  // the prefix by the stored id and keeps the account, while the attribute set yields none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accounts);
    m_reg.Save("Setting", "BID", c.bid);
    m_reg.Save("Setting", "Accounts", c.accounts);
    CMatchReportBarData reg;
    ASSERT_TRUE(reg.LoadFromRegistry(&m_reg));
    EXPECT_EQ(List(reg.GetStoredAccounts()), c.registry);
    // The stored id wins over the login's; in the second case the BID is empty, so P123 comes from
    // the login and also serves as the prefix to strip.
    EXPECT_EQ(reg.GetBrokerID(), *c.bid ? c.bid : "P123") << "no BID: the login's";
    CMatchReportBarData attr;
    CString xml;
    xml.Format("<Mode BID=\"%s\" Accounts=\"%s\"/>", c.bid, c.accounts);
    ASSERT_TRUE(pagetest::LoadText(attr, xml));
    EXPECT_EQ(List(attr.GetStoredAccounts()), c.attributes);
  }
  EXPECT_FALSE(CMatchReportBarData().LoadFromRegistry(nullptr));
}

TEST_F(MatchReportBarTest, RowsDisplayTypesAndTheAccountsOfAnotherBroker) {
  // A count the registry load does not accept becomes 3 and is not moved to the nearest accepted
  // value: 11 gives 3 just as 2 does. An attribute set takes both numbers unchanged.
  for (int rows : {2, 11}) {
    m_reg.Save("Setting", "MatchRows", rows);
    CMatchReportBarData reg;
    reg.LoadFromRegistry(&m_reg);
    EXPECT_EQ(reg.m_nRows, 3) << rows;
    CMatchReportBarData attr;
    CString xml;
    xml.Format("<Mode MatchRows=\"%d\"/>", rows);
    ASSERT_TRUE(pagetest::LoadText(attr, xml));
    EXPECT_EQ(attr.m_nRows, rows) << "as read";
  }
  // Type 3 is not taken and the trailing comma adds no entry. The second load must replace the
  // types of the first; appending would give four.
  m_reg.Save("Setting", "DisType", "1,3,2,");
  CMatchReportBarData d;
  d.LoadFromRegistry(&m_reg);
  d.LoadFromRegistry(&m_reg);
  CUIntArray types;
  ASSERT_TRUE(d.GetDisTypes(&types));
  EXPECT_EQ(types.GetSize(), 2) << "1, 2, once after two loads";
  EXPECT_EQ(types[0], 1u);
  EXPECT_EQ(types[1], 2u);
  CMatchReportBarData none;
  // The array comes in with the two types read above, so the call must not add to them, and
  // emptying the object's own types afterwards must leave the caller's array alone.
  none.GetDisTypes(&types);
  CUIntArray held;
  none.SetDisTypes(&held);
  EXPECT_EQ(types.GetSize(), 2);
  EXPECT_FALSE(none.GetDisTypes(nullptr));

  // Chosen under another broker id: hidden, and saved under that id still.
  m_reg.Save("Setting", "BID", "Q456");
  m_reg.Save("Setting", "Accounts", "Q4561234567");
  CMatchReportBarData other;
  other.LoadFromRegistry(&m_reg);
  CStringArray shown;
  // The list was stored under Q456 while P123 is logged in, so the call fails and hands out
  // nothing, yet the object still holds the accounts for the save below.
  EXPECT_FALSE(other.GetAccounts(&shown));
  EXPECT_EQ(shown.GetSize(), 0);
  ASSERT_TRUE(other.SaveToRegistry(&m_reg));
  EXPECT_EQ(m_reg.Load("Setting", "Accounts", ""), "Q4561234567");
  EXPECT_EQ(m_reg.Load("Setting", "BID", ""), "Q456");
  // The same object, not loaded again, now gives its list: the broker id is compared at each call
  // and not once at load.
  m_mgr.broker = "Q456";
  EXPECT_TRUE(other.GetAccounts(&shown));
  EXPECT_EQ(List(shown), (std::vector<CString>{"1234567"}));
}

TEST_F(MatchReportBarTest, SavingWithoutTheRoutingLoginLeavesTheStoredAccounts) {
  CMatchReportBarData d;
  CStringArray a;
  d.SetAccounts(&Array(a, {"0012345"}));
  d.m_nRows = 4;
  // With the login present the broker id is put before the account: P123 and 0012345 are stored as
  // P1230012345.
  ASSERT_TRUE(d.SaveToRegistry(&m_reg));
  EXPECT_EQ(m_reg.Load("Setting", "BID", ""), "P123");
  EXPECT_EQ(m_reg.Load("Setting", "Accounts", ""), "P1230012345");
  m_mgr.login = false;
  CMatchReportBarData changed;
  changed.SetAccounts(&Array(a, {"0054321"}));
  // The save still succeeds without the login and writes the other settings, but skips the
  // accounts: 0054321 must not replace the stored list.
  ASSERT_TRUE(changed.SaveToRegistry(&m_reg));
  EXPECT_EQ(m_reg.Load("Setting", "Accounts", ""), "P1230012345");
  m_mgr.login = true;
  CMatchReportBarData back;
  back.LoadFromRegistry(&m_reg);
  EXPECT_EQ(List(back.GetStoredAccounts()), (std::vector<CString>{"0012345"}));
  // The first save wrote 4 rows; the second object still had its default of 3 and overwrote them,
  // which shows that the save without the login was not skipped as a whole.
  EXPECT_EQ(back.m_nRows, 3) << "the last save's rows";
  // An attribute set without the login: no prefix and an empty BID.
  m_mgr.record = false;
  // Unlike the registry, which keeps its old list, an attribute set has nothing to fall back on,
  // so the accounts are written bare.
  const CString xml = pagetest::SaveText(d);
  EXPECT_NE(xml.Find("Accounts=\"0012345\""), -1) << (LPCSTR)xml;
  EXPECT_NE(xml.Find("BID=\"\""), -1) << (LPCSTR)xml;
}

// The pane's settings keep their accounts by the same broker id ("BID").
TEST_F(MatchReportBarTest, ThePanesAccountsAreKeptUnderTheBrokerID) {
  CMatchReportModeData d;
  d.SetAccountList({"0012345", "0054321"});
  const CString saved = pagetest::SaveText(d);
  EXPECT_NE(saved.Find("BID=\"P123\""), -1) << (LPCSTR)saved;
  EXPECT_NE(saved.Find("Accounts=\"P1230012345,P1230054321\""), -1) << (LPCSTR)saved;
  // The owner is written as BID alone; UserID is still read, as the second case below shows.
  EXPECT_EQ(saved.Find("UserID"), -1) << (LPCSTR)saved;
  CMatchReportModeData back;
  ASSERT_TRUE(pagetest::LoadText(back, saved));
  EXPECT_EQ(back.GetAccountList("P123"), (std::vector<CString>{"0012345", "0054321"}));
  EXPECT_EQ(back.GetOwner(), "P123");

  // The owner is taken from BID, else from UserID, else from the login. Entries are then treated
  // as in the bar's attribute set: own prefix stripped, another broker's dropped, a bare
  // seven-digit account kept.
  const struct {
    const char* attrs;
    const char* owner;
    std::vector<CString> accounts;
  } cases[] = {
      {"BID=\"P123\" Accounts=\"P1231234567,Q4561234567,1234567\"", "P123", {"1234567", "1234567"}},
      {"UserID=\"R001\" Accounts=\"0012345\"", "R001", {"0012345"}},  // written before
      {"Accounts=\"P1230012345\"", "P123", {"0012345"}},                 // none: the login's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs);
    CMatchReportModeData m;
    ASSERT_TRUE(pagetest::LoadText(m, CString("<Mode ") + c.attrs + "/>"));
    EXPECT_EQ(m.GetOwner(), c.owner);
    // An empty broker id asks for the list whoever owns it, so the accounts of R001 come back
    // although P123 is logged in.
    EXPECT_EQ(m.GetAccountList(""), c.accounts);
  }
  // Another broker's list is saved under its own id, not this login's.
  CMatchReportModeData other;
  other.SetOwner("Q456");
  other.SetAccountList({"1234567"});
  EXPECT_NE(pagetest::SaveText(other).Find("Accounts=\"Q4561234567\""), -1);
  // Without the login the accounts are written as they are.
  m_mgr.login = false;
  EXPECT_NE(pagetest::SaveText(d).Find("Accounts=\"0012345,0054321\""), -1);
}

// MatchReport.xml's list goes through the stock manager it is given, whose
// broker id is then the one written and read; the pane's settings hand out
// their list under the login's broker id only and keep the types they give.
TEST_F(MatchReportBarTest, TheAccountListOfAGivenStockManagerAndTheLoginsOwn) {
  // A second manager beside the one behind the hook, which still answers P123. Z999 in the results
  // therefore shows that the argument was used.
  RoutingStockMgr other;
  other.broker = "Z999";
  CXmlDoc doc;
  doc.LoadStringA("<Page/>");
  pagetest::SetPtr root(CXmlAttrSet::Create(doc, TRUE));
  CStringArray a;
  {
    CAttrSetHelper h(root.get());
    // The prefix is put before the seven-digit account alone; 12345678 has eight digits and is
    // written as it is, which is why the load below cannot take it back.
    ASSERT_TRUE(CMatchReportModeData::SaveMatchAccounts(&other, Array(a, {"0012345", "12345678"}), h));
  }
  CString xml;
  root->GetXml(xml);
  EXPECT_NE(xml.Find("BID=\"Z999\""), -1) << (LPCSTR)xml;
  EXPECT_NE(xml.Find("Accounts=\"Z9990012345,12345678\""), -1) << (LPCSTR)xml;
  CString bid;
  CStringArray back;
  {
    CAttrSetHelper h(root.get());
    ASSERT_TRUE(CMatchReportModeData::LoadMatchAccounts(&other, bid, back, h));
  }
  EXPECT_EQ(bid, "Z999");
  EXPECT_EQ(List(back), (std::vector<CString>{"0012345"})) << "another length without the broker id is dropped";
  {
    CAttrSetHelper h(root.get());
    // Without a manager the call still succeeds. The array comes in with the account of the load
    // before, so one entry also shows that it is refilled and not added to.
    ASSERT_TRUE(CMatchReportModeData::LoadMatchAccounts(nullptr, bid, back, h));
  }
  EXPECT_EQ(List(back), (std::vector<CString>{"0012345"}));

  CMatchReportModeData d;
  d.SetAccountList({"0012345"});
  d.SetOwner("Z999");
  CStringArray out;
  // A leftover entry, to show that a refused call empties the caller's array too.
  out.Add("left over");
  EXPECT_FALSE(d.GetAccounts(&out)) << "chosen under another broker id than the login's P123";
  EXPECT_EQ(out.GetSize(), 0);
  d.SetOwner("P123");
  EXPECT_TRUE(d.GetAccounts(&out));
  EXPECT_EQ(List(out), (std::vector<CString>{"0012345"}));
  m_mgr.record = false;
  d.SetOwner("Z999");
  // With no broker id to compare with, the owner is not checked and the list of Z999 is handed
  // out.
  EXPECT_TRUE(d.GetAccounts(&out)) << "no order-routing login at all";
  EXPECT_FALSE(d.SetAccounts(nullptr));
  EXPECT_EQ(d.GetAccountList("").size(), 1u);

  CUIntArray types;
  // No types were set, so both are given, and asking stores them in the object: the save below
  // writes DisType although nothing called a setter.
  ASSERT_TRUE(d.GetDisTypes(&types));
  EXPECT_EQ(types.GetSize(), 2);
  EXPECT_NE(pagetest::SaveText(d).Find("DisType=\"1,2\""), -1) << "the given types are the object's from then on";
}

// Puts a real bar window on the fake manager and drives it with the window messages a running
// program would send. By the end of SetUp the bar has subscribed, so mgr.changes already holds
// those calls and a test that counts its own must clear them first.
class MatchReportBarWndTest : public MatchReportBarTest {
 protected:
  void SetUp() override {
    MatchReportBarTest::SetUp();
    ASSERT_TRUE(m_parent.CreateEx(0, NULL, "barParent", WS_POPUP, 0, 0, 800, 120, NULL, NULL));
    CStringArray a;
    m_frame.SetAccounts(&Array(a, {"0012345", "0054321"}));
    m_frame.SetBrokerID("P123");
    ASSERT_TRUE(m_bar.Create(0, CRect(0, 0, 800, 100), &m_parent));
    ASSERT_NE(m_bar.GetList(), nullptr);
    // Creating the window is enough to register it for notices; no settings are needed yet.
    EXPECT_EQ(m_mgr.notified, m_bar.m_hWnd);
    m_bar.SetFrameSettings(&m_frame);
    // Settings are refused until InitColumns has run, so the same call is made again after it and
    // that one subscribes.
    EXPECT_FALSE(m_bar.ApplySettings(&m_frame)) << "not ready";
    m_bar.InitColumns();
    m_bar.ApplySettings(&m_frame);
  }
  void TearDown() override {
    // The windows go before the base class restores the hook, so that whatever they ask of the
    // stock manager while closing still reaches the fake.
    m_bar.DestroyWindow();
    m_parent.DestroyWindow();
    MatchReportBarTest::TearDown();
  }
  // Builds one fixed-width execution record of 77 characters. Widths must hold, as fields are
  // found by position: the account is padded to 7, the time to 6 and the sequence to 8, so 90001
  // and 1 become 090001 and 00000001.
  static std::string Line(const char* account, int hhmmss, int seq) {
    char buf[96];
    snprintf(buf, sizeof buf, "1001%-7s%-5s00B%-6s%08d%08d%14s20260105%06d%08d", account, "A0001", "9999", 1000,
             1000, "", hhmmss, seq);
    return buf;
  }
  LRESULT Notify(int kind, LPCSTR id, LPCSTR key, const std::vector<std::string>& rows) {
    CMsgSymbolLines s;
    s.strMsgID = id;
    s.strMsgKey = key;
    for (const std::string& r : rows) s.rows.push_back(r.c_str());
    s.nChangedCount = static_cast<int>(rows.size());
    // SendMessage returns after the bar has handled the message, so the lines may live on this
    // stack frame.
    return m_bar.SendMessage(WM_USER + 120, kind, reinterpret_cast<LPARAM>(&s));
  }
  int Count() { return m_bar.GetList()->GetItems().GetCount(); }
  CWnd m_parent;
  CMatchReportBarData m_frame;
  CMatchReportBarWnd m_bar;
};

TEST_F(MatchReportBarWndTest, TakesTheLinesOfItsOwnSubscriptionsAndDropsAResetOne) {
  // The first settings drop the list's none, then subscribe under both types.
  ASSERT_EQ(m_mgr.changes.size(), 4u);
  // Four calls were made: entries 0 and 1 are the drops for keys 1 and 2, entries 2 and 3 the
  // subscriptions, hence key - 1 and key + 1.
  for (int key : {1, 2}) {
    EXPECT_TRUE(m_mgr.changes[key - 1].remove.empty());
    EXPECT_EQ(m_mgr.changes[key + 1].key, key);
    EXPECT_EQ(m_mgr.changes[key + 1].add, (std::vector<CString>{"0012345", "0054321"}));
  }
  EXPECT_EQ(List(m_bar.GetMessageIDs()), (std::vector<CString>{"9A95", "F021000"}));
  EXPECT_EQ(Notify(3, "9A95", "0012345", {Line("0012345", 90001, 1)}), 1);
  EXPECT_EQ(Notify(2, "F021000", "0054321", {Line("0054321", 90002, 2)}), 1);
  // The result says that the notice was understood, not that a row was added; the count of 2 below
  // is what shows that these two lines were left out.
  EXPECT_EQ(Notify(2, "9B00", "0012345", {Line("0012345", 90003, 3)}), 1) << "another item: logged, ignored";
  EXPECT_EQ(Notify(2, "9A95", "0099999", {Line("0099999", 90004, 4)}), 1) << "not followed";
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Notify(7, "9A95", "0012345", {}), 0);
  // Kind 4 resets one pair of message id and account, here the row of 0012345, while kind 7 is not
  // handled and returns 0.
  EXPECT_EQ(Notify(4, "9A95", "0012345", {}), 1);
  ASSERT_EQ(Count(), 1) << "only that pair's";
  EXPECT_EQ(m_bar.GetList()->GetItems().ItemAt(0).GetAccountText(), "0054321");
  m_bar.SendMessage(WM_USER + 100, 1, 0);
  EXPECT_EQ(Count(), 0) << "a market-data reset empties the list";
}

TEST_F(MatchReportBarWndTest, SettingsChangesSubscribeAgainOnlyWhenAccountsOrTypesChange) {
  m_mgr.changes.clear();
  CMatchReportBarData reordered = m_frame;
  CStringArray a;
  reordered.SetAccounts(&Array(a, {"0054321", "0012345"}));
  // The same accounts in another order are the same set: no subscription is touched and the height
  // stays, so the result is FALSE.
  EXPECT_FALSE(m_bar.ApplySettings(&reordered));
  EXPECT_TRUE(m_mgr.changes.empty());
  reordered.m_nRows = 5;
  EXPECT_TRUE(m_bar.ApplySettings(&reordered)) << "rows change the height";

  Notify(2, "9A95", "0012345", {Line("0012345", 90001, 1)});
  ASSERT_EQ(Count(), 1);
  CMatchReportBarData one = reordered;
  CUIntArray types;
  types.Add(1);
  one.SetDisTypes(&types);
  // Fewer types drop the subscriptions of both and subscribe again for the one left, and the list
  // is emptied since its rows came from the old ones. Exactly three calls also shows that the
  // change of rows above made none.
  m_bar.ApplySettings(&one);
  EXPECT_EQ(Count(), 0);
  ASSERT_EQ(m_mgr.changes.size(), 3u);
  EXPECT_EQ(m_mgr.changes[0].key, 1);
  EXPECT_EQ(m_mgr.changes[1].key, 2);
  EXPECT_EQ(m_mgr.changes[0].remove.size(), 2u);
  EXPECT_EQ(m_mgr.changes[2].key, 1);
  EXPECT_EQ(m_mgr.changes[2].add.size(), 2u);
  EXPECT_EQ(List(m_bar.GetMessageIDs()), (std::vector<CString>{"9A95"}));
}

TEST_F(MatchReportBarWndTest, ServiceNoticesSubscribeAndDrop) {
  const auto notice = [this](const char* text) {
    KORR_NOTIFY n{};
    n.nCode = 18;
    strncpy(n.szText, text, sizeof n.szText);
    return m_bar.SendMessage(WM_USER + 110, 3, reinterpret_cast<LPARAM>(&n));
  };
  m_mgr.changes.clear();
  // This text drops the subscriptions, one call for each type with both accounts, and clears the
  // message ids, which is why the record sent next is ignored.
  EXPECT_EQ(notice("0 down"), 1);
  EXPECT_EQ(m_bar.GetMessageIDs().GetSize(), 0);
  ASSERT_EQ(m_mgr.changes.size(), 2u);
  EXPECT_EQ(m_mgr.changes[0].remove.size(), 2u);
  Notify(2, "9A95", "0012345", {Line("0012345", 90001, 1)});
  EXPECT_EQ(Count(), 0) << "nothing passes once dropped";
  EXPECT_EQ(notice(""), 0);
  EXPECT_EQ(notice("up"), 0);
}

}  // namespace

// A double-click on an execution's query link asks for the account's page
// of its report kind; the second leg of a spread has no link.
TEST_F(MatchReportBarWndTest, TheQueryLinkAsksForTheAccountsPage) {
  // Row height and the link's place come from the fonts, so these must exist before OnFontChanged
  // lays the list out.
  if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
  // Rows are laid out in a main frame's normal mode.
  const auto savedMode = GetDrawHelperHooks().fnMainFrameMode;
  GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
  m_bar.GetList()->OnFontChanged();
  std::vector<std::pair<CString, int>> asked;
  // The opener takes the request in place of a real page, so a click can be checked by what it
  // asks for.
  SetMatchQueryOpener([&asked](CWnd*, const MatchQueryRequest& r) -> LRESULT {
    asked.emplace_back(r.strAccount, r.nKind);
    return 1;
  });
  // A spread record is 94 characters, built on blanks so that gaps stay padded. The pieces abut:
  // 60 characters from 12 end at 72, the 14 of date and time at 86, the 8 of the sequence at 94.
  std::string spread(94, ' ');
  const auto put = [&spread](size_t off, const std::string& v) { spread.replace(off, v.size(), v); };
  put(0, "11F88");
  put(5, "0054321");
  put(12, "F0001B L0TXFA6     B0000180000TXFB6     S0000179000000000001");
  put(72, "20260105090100");
  put(86, "00000009");
  Notify(2, "F021000", "0054321", {spread});
  Notify(2, "9A95", "0012345", {Line("0012345", 90200, 1)});
  CMatchBarListWnd* list = m_bar.GetList();
  // Three rows from two records, because the spread is split into one row for each leg.
  ASSERT_EQ(Count(), 3);
  // The later execution is in row 0, so the legs are in rows 1 and 2 in either order; whichever is
  // second, 3 - second is the other.
  const int second = list->GetItems().ItemAt(1).IsSecondLeg() ? 1 : 2;
  ASSERT_TRUE(list->GetItems().ItemAt(second).IsSecondLeg());
  const int header = list->GetHeaderHeight(), row = list->GetRowHeight();
  // Room for a fourth, empty row, so that the last click lands below the data but still inside the
  // list.
  list->MoveWindow(0, 0, 800, header + 4 * row);
  GRIDCOLUMNINFO link;
  ASSERT_TRUE(list->GetColumnInfo(0, &link));
  const auto click = [&](int r) {
    list->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(link.rcHeader.left + 1, header + r * row + row / 2));
  };
  for (int r = 0; r < 4; r++) click(r);
  // The opener and the mode hook are global and the opener refers to a local, so both are put back
  // before the asserts below can leave the test.
  SetMatchQueryOpener(nullptr);
  GetDrawHelperHooks().fnMainFrameMode = savedMode;
  const int first = 3 - second;  // the spread's first leg
  ASSERT_EQ(asked.size(), 2u) << "the second leg and the empty row ask nothing";
  EXPECT_EQ(asked[0], std::make_pair(CString("0012345"), list->GetItems().ItemAt(0).GetTradeType()));
  EXPECT_EQ(asked[1], std::make_pair(CString("0054321"), 5));
  EXPECT_EQ(list->GetItems().ItemAt(first).GetTradeType(), 5);
}
