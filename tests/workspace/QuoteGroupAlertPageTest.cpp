// Page 2 of the quote board's sheet over the simulated lists: the groups it
// offers, the stored groups it shows (dropped when no longer offered, marks
// with and without a drop), the add, move and remove rules (43500 without a
// selection) and the message column switch.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FakeStockMgr.h"
#include "FontMgr2.h"
#include "QuoteSettingSheet.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "TempDir.h"
#include "zephSymbolSim.h"

namespace pagetest {
namespace {

class GroupAlertPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (zdisplay::Backend* be = zdisplay::Current(); !be || std::string(be->Name()) != "headless")
      zdisplay::Select("headless");
    zwin::EnsureInputSink();
    GetFontMgr2()->Init();
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    ASSERT_TRUE(stock.lists.Init(dir.path().c_str()));
    saved = GetModeDataHooks();
    savedSheet = GetSettingsSheetHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      messages.push_back(nID);
      return IDOK;
    };
    // The first two groups of category 1 that have members.
    const CZephGroupHandle top;
    GroupInfo info{};
    for (int i = 0, n = stock.lists.GetGroupCount(1, top); i < n && groups.size() < 2; i++)
      if (stock.lists.GetGroupInfo(1, top, i, &info) && stock.lists.GetGroupSymbolCount(info.code) > 0) {
        groups.push_back(info.code);
        names.push_back(info.name);
      }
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
    for (const auto& g : stored) {
      kinds.Add(static_cast<UINT>(g.first));
      ids.Add(g.second);
    }
    for (UINT c : checked) sel.Add(c);
    d.SetGroupIDArray(ids);
    d.SetGroupTypeArray(kinds);
    d.SetSelectedGroupArray(sel);
    sheet.SetModeData(d);
    EXPECT_TRUE(sheet.Create());
    sheet.SetActivePage(1);
    return sheet.GetPage(1)->GetSafeHwnd();
  }
  static std::vector<std::string> Rows(HWND page, int id) {
    std::vector<std::string> v;
    for (int i = 0; i < dlgtest::Rows(page, id); i++) v.push_back(dlgtest::Row(page, id, i));
    return v;
  }
  static std::vector<int> Checks(HWND page) {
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
  EXPECT_EQ(offered[1] == Text(46004), systemLists);
  EXPECT_NE(std::find(offered.begin(), offered.end(), names[0]), offered.end());
  EXPECT_TRUE(Rows(page, 1203).empty());
  sheet.DestroyWindow();
}

TEST_F(GroupAlertPageTest, StoredGroupsAreShownDroppedAndMarked) {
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
    static_cast<CModePropertyPage*>(sheet.GetPage(1))->SaveToModeData();
    CQuoteModeData& d = sheet.GetData();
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
  EXPECT_EQ(Checks(page), (std::vector<int>{1, 1}));
  EXPECT_EQ(dlgtest::Rows(page, 1202), before - 1);
  // The bottom entry cannot go down; up swaps it with its mark.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1102)));
  dlgtest::Click(page, 1101);
  EXPECT_EQ(Rows(page, 1203), (std::vector<std::string>{added, names[0]}));
  dlgtest::Click(page, 1101);
  EXPECT_EQ(Rows(page, 1203), (std::vector<std::string>{added, names[0]})) << "the top stays";
  // Remove the selected (top) one: it is offered again.
  dlgtest::Click(page, 1104);
  EXPECT_EQ(Rows(page, 1203), (std::vector<std::string>{names[0]}));
  EXPECT_EQ(dlgtest::Rows(page, 1202), before);
  dlgtest::Click(page, 1104);
  EXPECT_TRUE(Rows(page, 1203).empty());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1104)));
  // Without a selection: 43500, nothing changes.
  SendDlgItemMessageA(page, 1202, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  dlgtest::Click(page, 1103);
  EXPECT_EQ(messages, (std::vector<UINT>{43500}));
  EXPECT_TRUE(Rows(page, 1203).empty());
  sheet.DestroyWindow();
}

TEST_F(GroupAlertPageTest, TheMessageColumnSwitchGoesToTheCopyAtOnce) {
  CQuoteSettingSheet sheet(nullptr);
  HWND page = Open(sheet, {}, {});
  EXPECT_EQ(IsDlgButtonChecked(page, 1184), BST_UNCHECKED);
  CheckDlgButton(page, 1184, BST_CHECKED);
  dlgtest::Click(page, 1184);
  EXPECT_EQ(sheet.GetData().GetShowMessageField(), 1);
  sheet.DestroyWindow();
}

}  // namespace
}  // namespace pagetest
