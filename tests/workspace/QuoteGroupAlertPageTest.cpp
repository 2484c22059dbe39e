// Page 2 of the quote board's sheet over the simulated lists: the groups it
// offers, the stored groups it shows (dropped when no longer offered, marks
// with and without a drop), the add, move and remove rules (43500 without a
// selection) and the message column switch; the alert half over the
// simulated alert definitions: the markets and alert groups offered, the
// available alerts by colour class, the stored ones with their markets'
// suffixes, the add, move and remove rules, the lot condition (enabled only
// with the Taiwan entitlement, its range checked only while ticked, an
// unticked one keeping its stored value) and the list boxes' colours.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AlertListBox.h"
#include "DialogDriver.h"
#include "EntitleExchanges.h"
#include "FakeStockMgr.h"
#include "FontMgr2.h"
#include "KorrProxy.h"
#include "QuoteSettingSheet.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "zephSymbolSim.h"

namespace pagetest {
namespace {

class GroupAlertPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Selects the headless display unless it is already current, so that the sheets open without a
    // screen.
    if (zdisplay::Backend* be = zdisplay::Current(); !be || std::string(be->Name()) != "headless")
      zdisplay::Select("headless");
    zwin::EnsureInputSink();
    GetFontMgr2()->Init();
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    // The lists work in the fixture's own temporary directory, so groups changed in one test do
    // not show up in another.
    ASSERT_TRUE(stock.lists.Init(dir.path().c_str()));
    // Both hook tables are copied before they are changed. The replacements capture this fixture,
    // so TearDown has to put the copies back before it goes away.
    saved = GetModeDataHooks();
    savedSheet = GetSettingsSheetHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    // Records the message id and answers IDOK, so a prompt neither blocks the test nor goes
    // unnoticed.
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      messages.push_back(nID);
      return IDOK;
    };
    // The first two groups of category 1 that have members.
    const CZephGroupHandle top;
    GroupInfo info{};
    // Stops after two groups. Groups without members are skipped because the page does not offer
    // them, and the code and name are pushed together so that both vectors keep the same
    // positions.
    for (int i = 0, n = stock.lists.GetGroupCount(1, top); i < n && groups.size() < 2; i++)
      if (stock.lists.GetGroupInfo(1, top, i, &info) && stock.lists.GetGroupSymbolCount(info.code) > 0) {
        groups.push_back(info.code);
        names.push_back(info.name);
      }
    // The tests index the first group and name directly, so a universe with too few filled groups
    // must stop here.
    ASSERT_EQ(groups.size(), 2u);
  }
  void TearDown() override {
    GetModeDataHooks() = saved;
    GetSettingsSheetHooks() = savedSheet;
    ZephSymbolSetUniverse(nullptr);
  }
  // A sheet over stored groups (kind, id) with the checked positions, on page 2.
  HWND Open(CQuoteSettingSheet& sheet, const std::vector<std::pair<int, CString>>& stored,
            const std::vector<UINT>& checked) {
    CQuoteModeData d;
    d.SetSymbolList(CListID(1, "U1"));
    CStringArray ids;
    CUIntArray kinds, sel;
    // The settings hold kinds and ids in parallel arrays: position i of one belongs to position i
    // of the other. The checked array holds positions in that stored list, not ids.
    for (const auto& g : stored) {
      kinds.Add(static_cast<UINT>(g.first));
      ids.Add(g.second);
    }
    for (UINT c : checked) sel.Add(c);
    d.SetGroupIDArray(ids);
    d.SetGroupTypeArray(kinds);
    d.SetSelectedGroupArray(sel);
    // The settings go in before Create, because the page fills its lists from the sheet's copy
    // when it is set up.
    sheet.SetModeData(d);
    EXPECT_TRUE(sheet.Create());
    // Page indexes start at 0, so 1 is the second page. A property page gets its window when it is
    // first activated, which is why the handle is read after this call.
    sheet.SetActivePage(1);
    return sheet.GetPage(1)->GetSafeHwnd();
  }
  static std::vector<std::string> Rows(HWND page, int id) {
    std::vector<std::string> v;
    for (int i = 0; i < dlgtest::Rows(page, id); i++) v.push_back(dlgtest::Row(page, id, i));
    return v;
  }
  static std::vector<int> Checks(HWND page) {
    // FromHandle gives back the page's own control object as long as the page has attached one to
    // this window. The cast relies on that object being a CCheckListBox.
    auto* lb = static_cast<CCheckListBox*>(CWnd::FromHandle(GetDlgItem(page, 1203)));
    std::vector<int> v;
    for (int i = 0; i < lb->GetCount(); i++) v.push_back(lb->GetCheck(i));
    return v;
  }
  static std::string Text(UINT n) {
    CString t;
    t.LoadString(n);
    return (LPCSTR)t;
  }

  // Members are built in this order and destroyed in reverse, so the environment variable is set
  // before the other members exist and is restored after they are gone.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  zephtest::TempDir dir;
  CFakeStockMgr stock;
  ModeDataHooks saved;
  SettingsSheetHooks savedSheet;
  std::vector<UINT> messages;
  std::vector<CString> groups;
  std::vector<std::string> names;
};

TEST_F(GroupAlertPageTest, OffersTheListKindsAndTheGroupsWithMembers) {
  CQuoteSettingSheet sheet(nullptr);
  HWND page = Open(sheet, {}, {});
  ASSERT_TRUE(page);
  const std::vector<std::string> offered = Rows(page, 1202);
  ASSERT_GE(offered.size(), 3u);
  EXPECT_EQ(offered[0], Text(46001));
  const bool systemLists = stock.lists.GetZephSymbolListCount(6) > 0;
  // Compares two truths, so it covers both cases: the second row is the text 46004 when category 6
  // has lists and something else when it has none.
  EXPECT_EQ(offered[1] == Text(46004), systemLists);
  EXPECT_NE(std::find(offered.begin(), offered.end(), names[0]), offered.end());
  EXPECT_TRUE(Rows(page, 1203).empty());
  sheet.DestroyWindow();
}

TEST_F(GroupAlertPageTest, StoredGroupsAreShownDroppedAndMarked) {
  // In the first case the stored positions 0 and 1 are checked and position 1 is the dropped
  // group. The text 46001 then moves up to row 1 but stays unticked, so the marks are 1, 0 and
  // just position 0 is saved.
  struct Case {
    const char* what;
    std::vector<std::pair<int, CString>> stored;
    std::vector<UINT> checked;
    std::vector<std::string> chosen;
    std::vector<int> marks;
    std::vector<UINT> savedChecked;
  } cases[] = {
      // Position 2's raw index would tick the second entry too: after a drop only stored positions count.
      {"one dropped", {{2, groups[0]}, {2, "GONE"}, {1, ""}}, {0, 1}, {names[0], Text(46001)}, {1, 0}, {0}},
      {"none dropped", {{2, groups[0]}, {1, ""}}, {1}, {names[0], Text(46001)}, {0, 1}, {1}},
  };
  for (Case& c : cases) {
    CQuoteSettingSheet sheet(nullptr);
    HWND page = Open(sheet, c.stored, c.checked);
    EXPECT_EQ(Rows(page, 1203), c.chosen) << c.what;
    EXPECT_EQ(Checks(page), c.marks) << c.what;
    for (const std::string& s : c.chosen) {
      const std::vector<std::string> offered = Rows(page, 1202);
      EXPECT_EQ(std::find(offered.begin(), offered.end(), s), offered.end()) << c.what << ": chosen not offered";
    }
    // Saves the page directly instead of closing the sheet with OK, so the copy can be inspected
    // while the sheet is still open.
    static_cast<CModePropertyPage*>(sheet.GetPage(1))->SaveToModeData();
    CQuoteModeData& d = sheet.GetData();
    // Both cases end with two groups: three stored less the dropped one, or two stored with no
    // drop.
    ASSERT_EQ(d.GetGroupIDArray().GetSize(), 2) << c.what << ": the dropped group goes at the save";
    EXPECT_EQ(std::string((LPCSTR)d.GetGroupIDArray()[0]), std::string((LPCSTR)groups[0]));
    EXPECT_EQ(d.GetGroupTypeArray()[1], 1u);
    std::vector<UINT> saved;
    for (INT_PTR i = 0; i < d.GetSelectedGroupArray().GetSize(); i++) saved.push_back(d.GetSelectedGroupArray()[i]);
    EXPECT_EQ(saved, c.savedChecked) << c.what;
    sheet.DestroyWindow();
  }
}

TEST_F(GroupAlertPageTest, AddMoveAndRemoveKeepBothListsApart) {
  CQuoteSettingSheet sheet(nullptr);
  HWND page = Open(sheet, {{2, groups[0]}}, {0});
  const int before = dlgtest::Rows(page, 1202);
  // Add the selected available group after the chosen one.
  const int at = dlgtest::Rows(page, 1202) - 1;
  const std::string added = dlgtest::Row(page, 1202, at);
  dlgtest::SelectRow(page, 1202, at);
  dlgtest::Click(page, 1103);
  EXPECT_EQ(Rows(page, 1203), (std::vector<std::string>{names[0], added}));
  // The added group arrives ticked, next to the one that was stored as checked.
  EXPECT_EQ(Checks(page), (std::vector<int>{1, 1}));
  EXPECT_EQ(dlgtest::Rows(page, 1202), before - 1);
  // The bottom entry cannot go down; up swaps it with its mark.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1102)));
  dlgtest::Click(page, 1101);
  EXPECT_EQ(Rows(page, 1203), (std::vector<std::string>{added, names[0]}));
  // The entry is already at the top after the first move, so a second Up must leave the order
  // alone.
  dlgtest::Click(page, 1101);
  EXPECT_EQ(Rows(page, 1203), (std::vector<std::string>{added, names[0]})) << "the top stays";
  // Remove the selected (top) one: it is offered again.
  dlgtest::Click(page, 1104);
  EXPECT_EQ(Rows(page, 1203), (std::vector<std::string>{names[0]}));
  EXPECT_EQ(dlgtest::Rows(page, 1202), before);
  // Clicked without selecting a row first: after a removal the remaining entry is selected, and so
  // it can be removed at once.
  dlgtest::Click(page, 1104);
  EXPECT_TRUE(Rows(page, 1203).empty());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1104)));
  // Without a selection: 43500, nothing changes.
  SendDlgItemMessageA(page, 1202, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  dlgtest::Click(page, 1103);
  // Compares the complete record, so it also shows that none of the earlier adds, moves and
  // removals produced a message.
  EXPECT_EQ(messages, (std::vector<UINT>{43500}));
  EXPECT_TRUE(Rows(page, 1203).empty());
  sheet.DestroyWindow();
}

TEST_F(GroupAlertPageTest, TheMessageColumnSwitchGoesToTheCopyAtOnce) {
  CQuoteSettingSheet sheet(nullptr);
  HWND page = Open(sheet, {}, {});
  EXPECT_EQ(IsDlgButtonChecked(page, 1184), BST_UNCHECKED);
  // CheckDlgButton changes the box without notifying the page, so the click after it is what runs
  // the handler.
  CheckDlgButton(page, 1184, BST_CHECKED);
  dlgtest::Click(page, 1184);
  // Read without SaveToModeData, because the handler writes this switch to the sheet's copy
  // itself.
  EXPECT_EQ(sheet.GetData().GetShowMessageField(), 1);
  sheet.DestroyWindow();
}

// The alert half: the simulated market answers the exchanges, and a test
// sets the login's exchange entitlements.
class AlertPageTest : public GroupAlertPageTest {
 protected:
  void SetUp() override {
    GroupAlertPageTest::SetUp();
    // The market is attached once the base fixture is ready and detached in TearDown before the
    // base fixture clears the universe.
    VeltAttachMarket(std::make_shared<sim::Market>(zephtest::InstallUniverse()));
  }
  void TearDown() override {
    // KorrFini runs here when a test has left its entitlements in force; a test that ends them
    // itself clears the flag.
    if (korr) KorrFini();
    VeltAttachMarket(nullptr);
    GroupAlertPageTest::TearDown();
  }
  // The login's exchange entitlements (exchange numbers).
  void Entitle(const std::vector<int>& exchanges) { zephtest::EntitleExchanges(korr, exchanges); }
  // Hides the base class's Open. Here the checked alerts are given as ids and not as positions,
  // and lot conditions can be passed along.
  HWND Open(CQuoteSettingSheet& sheet, const std::vector<CString>& chosen, const std::vector<CString>& checked,
            const std::vector<CSignalCondition>& conditions = {}) {
    CQuoteModeData d;
    d.SetSymbolList(CListID(1, "U1"));
    CStringArray a, c;
    for (const CString& s : chosen) a.Add(s);
    for (const CString& s : checked) c.Add(s);
    d.SetSelectAlertIDArray(a);
    d.SetCheckedAlertIDArray(c);
    d.SetAlertConditions(conditions);
    sheet.SetModeData(d);
    EXPECT_TRUE(sheet.Create());
    sheet.SetActivePage(1);
    return sheet.GetPage(1)->GetSafeHwnd();
  }
  static std::vector<std::string> ComboRows(HWND page, int id) {
    std::vector<std::string> v;
    for (int i = 0; i < dlgtest::Rows(page, id, true); i++) {
      // CB_GETLBTEXT takes no buffer size, so an entry has to fit in 255 bytes and its terminator.
      char buf[256] = {};
      SendDlgItemMessageA(page, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
      v.push_back(buf);
    }
    return v;
  }
  // CB_SETCURSEL does not notify the parent, so the CBN_SELENDOK is sent by hand to make the page
  // refill its lists.
  static void Choose(HWND page, int id, int row) {
    SendDlgItemMessageA(page, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
  }
  static CCheckListBox* Chosen(HWND page) {
    return static_cast<CCheckListBox*>(CWnd::FromHandle(GetDlgItem(page, 1205)));
  }
  // Hides the base version, which reads the chosen groups in 1203; this one reads the chosen
  // alerts in 1205.
  static std::vector<int> Checks(HWND page) {
    std::vector<int> v;
    for (int i = 0; i < Chosen(page)->GetCount(); i++) v.push_back(Chosen(page)->GetCheck(i));
    return v;
  }
  static std::vector<std::string> Ids(const CStringArray& a) {
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back((LPCSTR)a[i]);
    return v;
  }

  bool korr = false;
};

TEST_F(AlertPageTest, MarketsAndGroupsListTheirAlertsByColourClass) {
  CQuoteSettingSheet sheet(nullptr);
  HWND page = Open(sheet, {}, {});
  ASSERT_TRUE(page);
  EXPECT_EQ(ComboRows(page, 1242), (std::vector<std::string>{"台股警示", "港股警示", "陸股警示"}));
  EXPECT_EQ(ComboRows(page, 1243), (std::vector<std::string>{"價格警示", "量能警示"}));
  // The cases run in order on one sheet. The second leaves the group box at 1, and the third picks
  // market 1 without touching that box yet expects the price alerts, so choosing a market must
  // return to the first group.
  struct Case {
    int market, group;
    std::vector<std::string> offered;  // rising first, then falling, then the others
  } cases[] = {
      {0, 0, {"漲停警示", "急漲警示", "跌停警示", "急跌警示"}},
      {0, 1, {"大單買進", "大單賣出", "爆量警示"}},
      {1, 0, {"急漲警示", "急跌警示"}},
      {2, 1, {"大單買進", "大單賣出", "爆量警示"}},
  };
  for (const Case& c : cases) {
    Choose(page, 1242, c.market);
    if (c.group) Choose(page, 1243, c.group);
    EXPECT_EQ(Rows(page, 1204), c.offered) << c.market << "/" << c.group;
  }
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1108))) << "nothing chosen: nothing to remove";
  sheet.DestroyWindow();
}

TEST_F(AlertPageTest, StoredAlertsShowWithTheirMarketsAndAreNotOfferedTwice) {
  CQuoteSettingSheet sheet(nullptr);
  // The ids end in the market, so the same alert name can be chosen for Hong Kong and for Shanghai
  // as two separate entries. Marks are matched by id: just the Hong Kong one is checked.
  HWND page = Open(sheet, {"AL000001.TW", "AL000057.HK", "AL000064.SH", "AL999999.TW"}, {"AL000057.HK"});
  EXPECT_EQ(Rows(page, 1205), (std::vector<std::string>{"漲停警示" + Text(47340), "大單買進" + Text(47341),
                                                         "大單買進" + Text(47342)}))
      << "an alert no longer defined is dropped";
  EXPECT_EQ(Checks(page), (std::vector<int>{0, 1, 0}));
  // The page opens on the first market and group, where one alert is already chosen, so three of
  // the four remain.
  EXPECT_EQ(Rows(page, 1204), (std::vector<std::string>{"急漲警示", "跌停警示", "急跌警示"}));
  // Another market keeps the chosen list and leaves out its chosen alerts.
  Choose(page, 1242, 1);
  Choose(page, 1243, 1);
  EXPECT_EQ(Rows(page, 1204), (std::vector<std::string>{"大單賣出", "爆量警示"}));
  EXPECT_EQ(Rows(page, 1205).size(), 3u);
  static_cast<CModePropertyPage*>(sheet.GetPage(1))->SaveToModeData();
  // The list shown and the list saved agree: the undefined fourth id is gone and the other three
  // keep their order.
  EXPECT_EQ(Ids(sheet.GetData().GetSelectAlertIDArray()),
            (std::vector<std::string>{"AL000001.TW", "AL000057.HK", "AL000064.SH"}));
  EXPECT_EQ(Ids(sheet.GetData().GetCheckedAlertIDArray()), (std::vector<std::string>{"AL000057.HK"}));
  sheet.DestroyWindow();
}

TEST_F(AlertPageTest, AddMoveAndRemoveAlerts) {
  CQuoteSettingSheet sheet(nullptr);
  HWND page = Open(sheet, {}, {});
  Choose(page, 1242, 1);  // 港股警示, 價格警示: 急漲, 急跌
  // Row 1 is the last of two. When it has been added, the selection falls back to row 0, so the
  // next click can add the remaining alert without selecting it.
  dlgtest::SelectRow(page, 1204, 1);
  dlgtest::Click(page, 1107);
  EXPECT_EQ(Rows(page, 1205), (std::vector<std::string>{"急跌警示" + Text(47341)}));
  EXPECT_EQ(Checks(page), (std::vector<int>{1})) << "an added alert is on";
  EXPECT_EQ(Rows(page, 1204), (std::vector<std::string>{"急漲警示"}));
  EXPECT_EQ(dlgtest::Selected(page, 1204), 0) << "the previous one after the last";
  // The last one: the available list empties and Add goes grey.
  dlgtest::Click(page, 1107);
  EXPECT_TRUE(Rows(page, 1204).empty());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1107)));
  EXPECT_EQ(Rows(page, 1205), (std::vector<std::string>{"急跌警示" + Text(47341), "急漲警示" + Text(47341)}));
  // Up swaps with the mark; the top stays.
  Chosen(page)->SetCheck(1, 0);
  dlgtest::Click(page, 1105);
  EXPECT_EQ(Rows(page, 1205), (std::vector<std::string>{"急漲警示" + Text(47341), "急跌警示" + Text(47341)}));
  EXPECT_EQ(Checks(page), (std::vector<int>{0, 1}));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1105)));
  dlgtest::Click(page, 1105);
  EXPECT_EQ(Rows(page, 1205).front(), "急漲警示" + Text(47341));
  // Remove offers it again, in its class's place.
  dlgtest::Click(page, 1108);
  EXPECT_EQ(Rows(page, 1205), (std::vector<std::string>{"急跌警示" + Text(47341)}));
  EXPECT_EQ(Rows(page, 1204), (std::vector<std::string>{"急漲警示"}));
  // Without a selection an alert operation does nothing and says nothing.
  SendDlgItemMessageA(page, 1204, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  dlgtest::Click(page, 1107);
  EXPECT_EQ(Rows(page, 1205).size(), 1u);
  // Differs from the group half, where the same click without a selection reports 43500.
  EXPECT_TRUE(messages.empty());
  sheet.DestroyWindow();
}

TEST_F(AlertPageTest, TheLotConditionFollowsTheEntitlementAndItsTick) {
  struct Case {
    const char* what;
    std::vector<int> exchanges;
    std::vector<CSignalCondition> stored;
    BOOL enabled;
    int checked;
    std::string shown;
  };
  // The arguments are the condition's two key numbers and its on state; the lot value is set
  // separately.
  CSignalCondition on(1, 0, 1), off(1, 0, 0);
  on.SetValues({300});
  off.SetValues({200});
  // Exchange 1 is the Taiwan entitlement. Without it the stored tick and the 300 are still shown
  // but cannot be changed. With it and nothing stored, the box is unticked and the edit field
  // shows 100.
  const Case cases[] = {
      {"entitled, stored on", {7, 1}, {on}, TRUE, BST_CHECKED, "300"},
      {"entitled, none stored", {1}, {}, TRUE, BST_UNCHECKED, "100"},
      {"without Taiwan", {7}, {on}, FALSE, BST_CHECKED, "300"},
  };
  for (const Case& c : cases) {
    // The entitlements are set before the sheet is made, so the page finds them when it decides
    // what to enable.
    Entitle(c.exchanges);
    CQuoteSettingSheet sheet(nullptr);
    HWND page = Open(sheet, {}, {}, c.stored);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, 1181)), c.enabled) << c.what;
    EXPECT_EQ(IsDlgButtonChecked(page, 1181), static_cast<UINT>(c.checked)) << c.what;
    EXPECT_EQ(dlgtest::Text(page, 1121), c.shown) << c.what;
    // The edit field needs both conditions: a stored tick without the entitlement leaves it
    // disabled.
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, 1121)), c.enabled && c.checked == BST_CHECKED) << c.what;
    sheet.DestroyWindow();
    // Ends this case's entitlements so that the next one starts afresh. Clearing the flag keeps
    // TearDown from calling KorrFini a second time.
    KorrFini();
    korr = false;
  }
}

TEST_F(AlertPageTest, TheLotRangeIsCheckedOnlyWhileTicked) {
  Entitle({1});
  CSignalCondition off(1, 0, 0);
  off.SetValues({200});
  // The stored condition is off with the value 200. Ticked, 99 and 1000000 are refused and 450
  // replaces the 200. Unticked, 99 passes without a check, but the save ignores it and keeps 200.
  struct Case {
    const char* typed;
    bool tick;
    bool accepted;
    std::vector<int> saved;  // the stored item's values
  } cases[] = {
      {"99", true, false, {}},
      {"1000000", true, false, {}},
      {"450", true, true, {450}},
      {"99", false, true, {200}},  // unticked: the earlier value stays
  };
  for (const Case& c : cases) {
    CQuoteSettingSheet sheet(nullptr);
    HWND page = Open(sheet, {}, {}, {off});
    auto* p = static_cast<CModePropertyPage*>(sheet.GetPage(1));
    // Setting the box sends no notification; the click then lets the page react to the tick before
    // the value is typed.
    CheckDlgButton(page, 1181, c.tick ? BST_CHECKED : BST_UNCHECKED);
    dlgtest::Click(page, 1181);
    dlgtest::Type(page, 1121, c.typed);
    bool prompted = false;
    if (c.accepted) {
      EXPECT_TRUE(p->UpdateData(TRUE)) << c.typed << (c.tick ? " ticked" : "");
    } else {
      // The range message is modal and opens inside UpdateData, so the driver that answers it has
      // to be in place before that call.
      dlgtest::Driver d({[&](HWND h) {
        prompted = true;
        dlgtest::Ok(h);
      }});
      EXPECT_FALSE(p->UpdateData(TRUE)) << c.typed;
      EXPECT_TRUE(prompted) << c.typed << ": the range's message";
    }
    if (c.accepted) {
      p->SaveToModeData();
      const std::vector<CSignalCondition>& list = sheet.GetData().GetAlertConditions();
      // The save updates the stored condition where it is, with the same two key numbers, and does
      // not add a second one.
      ASSERT_EQ(list.size(), 1u);
      EXPECT_EQ(list[0].GetFirst(), 1);
      EXPECT_EQ(list[0].GetSecond(), 0);
      EXPECT_EQ(list[0].IsOn(), c.tick ? 1 : 0);
      EXPECT_EQ(list[0].GetValues(), c.saved) << c.typed;
    }
    sheet.DestroyWindow();
  }
}

TEST_F(AlertPageTest, TheListsDrawAlertsInTheirClassColours) {
  BaseAttr rising{}, falling{}, other{};
  rising.symbolClass = 0;
  falling.symbolClass = 1;
  other.symbolClass = 2;
  // In the classes 0 is rising, 1 falling and 2 the rest. For the last class the second argument
  // selects between the window text colour and grey.
  EXPECT_EQ(AlertClassColor(&rising, TRUE), RGB(255, 0, 0));
  EXPECT_EQ(AlertClassColor(&falling, FALSE), RGB(23, 123, 47));
  EXPECT_EQ(AlertClassColor(&other, TRUE), ::GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(AlertClassColor(&other, FALSE), RGB(128, 128, 128));
  // Painted: the first available entry (a rising alert) shows red pixels,
  // the chosen list's falling one green.
  CQuoteSettingSheet sheet(nullptr);
  HWND page = Open(sheet, {"AL000002.TW"}, {});
  for (const auto& [id, color] : {std::pair<int, COLORREF>{1204, RGB(255, 0, 0)}, {1205, RGB(23, 123, 47)}}) {
    HWND list = GetDlgItem(page, id);
    // A selected row would be drawn in highlight colours, so the selection is removed before the
    // pixels are counted.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    RECT rc{};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
    if (id == 1204) {
      EXPECT_GE(rc.bottom - rc.top, 20) << "the available entries are two lines high";
    }
    HDC wdc = GetDC(list);
    HDC dc = CreateCompatibleDC(wdc);
    // Made from the window's DC, because a fresh memory DC holds a monochrome bitmap and would
    // give a colourless one. Item rectangles count from the client area's corner, so right and
    // bottom are large enough as its size.
    HBITMAP bmp = CreateCompatibleBitmap(wdc, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(dc, bmp);
    SendMessageA(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    int hits = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) {
        // Anti-aliased glyphs: a pixel of the colour's hue, away from grey.
        const COLORREF px = GetPixel(dc, x, y);
        const int r = GetRValue(px), g = GetGValue(px), b = GetBValue(px);
        // Pure green here is 23, 123, 47, just 76 above its blue part, so its margin is 40 instead
        // of the 60 used for red. A half blend with white, about 139, 189, 151, is not counted.
        hits += GetRValue(color) > GetGValue(color) ? r > g + 60 && r > b + 60 : g > r + 40 && g > b + 40;
      }
    EXPECT_GT(hits, 10) << id;
    // The bitmap must be out of the DC before it is deleted, since GDI does not delete one that is
    // still selected.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(list, wdc);
  }
  sheet.DestroyWindow();
}

}  // namespace
}  // namespace pagetest
