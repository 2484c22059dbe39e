// The quote board's settings sheet on the headless display: its general page
// over the simulated lists and column sets, the switches that go to the copy
// at once and those that wait for OK, the refusals that keep the page, the
// default settings, and the board's settings command.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <string>
#include <vector>

#include "../app/KorrCallListener.h"
#include "DialogDriver.h"
#include "FakeStockMgr.h"
#include "FontMgr2.h"
#include "PaneRecord.h"
#include "QuoteSettingSheet.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "SymbolTableMgr.h"
#include "TempDir.h"
#include "zephSymbolSim.h"
#include "zwin/PaintHooks.h"

namespace pagetest {
namespace {

using dlgtest::Driver;
using dlgtest::Step;

// Gives each test a fresh list directory, one user list "U1" named "Mine", two added column sets
// and a fake stock manager behind the global hook. The sheet under test edits its own copy of the
// settings, so tests compare the controls with what sheet.GetData() holds.
class QuoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The display is selected only when another one, or none, is current, so a headless display
    // already running is kept.
    if (zdisplay::Backend* be = zdisplay::Current(); !be || std::string(be->Name()) != "headless")
      zdisplay::Select("headless");
    zwin::EnsureInputSink();
    GetFontMgr2()->Init();
    ASSERT_TRUE(zephtest::InstallUniverse());
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    ASSERT_TRUE(stock.lists.Init(dir.path().c_str()));
    CStringArray ids;
    ids.Add("2330.TW");
    ASSERT_TRUE(stock.lists.AddSymbolList("U1", "Mine", ids));
    ASSERT_TRUE(titles.Init(dir.path().c_str()));
    // T1 and T2 are added in this order, which makes T2 the last entry of the column set list.
    // Tests that expect the last row selected depend on it.
    ASSERT_TRUE(titles.AddNewTitle("T1", "First", 5, "2,48,52"));
    ASSERT_TRUE(titles.AddNewTitle("T2", "Second", 5, "48,49"));
    stock.titles = &titles;
    stock.tables = &tables;
    saved = GetModeDataHooks();
    // The hook refers to this fixture's stock member, so the saved hooks have to be restored
    // before the fixture goes away.
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
  }
  void TearDown() override { GetModeDataHooks() = saved; }

  // The board's usual settings: a user list, the second column set.
  CQuoteModeData Board() {
    CQuoteModeData d;
    d.SetSymbolList(CListID(1, "U1"));
    d.SetTitleListID("T2");
    d.SetFontSize(16);
    return d;
  }
  // Page 0 is the general page. Its window does not exist until the sheet is created, so tests ask
  // for it after Create or from inside a driver step.
  static HWND Page(CQuoteSettingSheet& sheet) { return sheet.GetPage(0)->GetSafeHwnd(); }
  static bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
  static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
  // A click as the user makes it: the box changes, then the page hears of it.
  static void Toggle(HWND page, int id) {
    // CheckDlgButton changes the box without notifying the parent, so the click has to follow for
    // the page to act on the new state.
    CheckDlgButton(page, id, Checked(page, id) ? BST_UNCHECKED : BST_CHECKED);
    dlgtest::Click(page, id);
  }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  // Declared before the list and column set managers that are initialised on it, so it is
  // destroyed after them and they never outlive their directory.
  zephtest::TempDir dir;
  CFakeStockMgr stock;
  CZephTitleMgr titles;
  CSymbolTableMgr tables;
  ModeDataHooks saved;
};

// The settings differ from the defaults where possible, so a control left at its initial state
// shows up. The column set is the exception: Board names T2, which has to appear as the last row.
TEST_F(QuoteSettingsTest, PageShowsTheCopy) {
  CQuoteSettingSheet sheet(nullptr);
  CQuoteModeData board = Board();
  board.SetCycleMode(1);
  board.SetCycleTime(20);
  board.SetRow(2);
  board.SetColumnCount(4);
  board.SetShowHeader(0);
  board.m_nShowCursor = 1;
  // The settings go in before Create, so that the page finds them when it fills its controls.
  sheet.SetModeData(board);
  ASSERT_TRUE(sheet.Create());
  HWND page = Page(sheet);
  ASSERT_TRUE(page);
  CString caption;
  sheet.GetWindowText(caption);
  EXPECT_EQ(std::string(caption), std::string(zephtest::LoadText(36005)) + "設定");
  EXPECT_EQ(dlgtest::Text(page, 1121), "Mine");
  EXPECT_TRUE(Enabled(page, 1104));
  EXPECT_FALSE(Enabled(page, 1121));
  EXPECT_EQ(dlgtest::Rows(page, 1242, true), titles.GetCount());
  EXPECT_EQ(dlgtest::Selected(page, 1242, true), titles.GetCount() - 1);
  EXPECT_TRUE(Enabled(page, 1103));
  EXPECT_EQ(dlgtest::Text(page, 1122), "20");
  // The cycle time can be edited here because the cycle mode is on; a later test switches the mode
  // and sees this field follow.
  EXPECT_TRUE(Enabled(page, 1122));
  EXPECT_EQ(dlgtest::Text(page, 1124), "2");
  EXPECT_EQ(dlgtest::Text(page, 1125), "4");
  EXPECT_FALSE(Checked(page, 1183));
  EXPECT_TRUE(Checked(page, 1187));
  EXPECT_TRUE(Checked(page, 1162));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1146)));
  // Position 0 would mean that the field text starts with a line break.
  EXPECT_NE(dlgtest::Text(page, 1123).find("\r\n"), 0u);
  sheet.DestroyWindow();
}

// Shows two dependent switches. The subtitle box is usable with one subtitle and list type 0 or 1;
// the two sort buttons also need the subtitle to be shown. Row {1, 1, 0} separates them: the box
// is enabled, the sort buttons are not.
TEST_F(QuoteSettingsTest, SubTitleSwitchFollowsTheListAndItsSubTitles) {
  const struct {
    int subTitles, listType, showSubTitle;
    bool subTitle, sorts;
  } cases[] = {
      {1, 1, 1, true, true}, {1, 0, 1, true, true}, {0, 1, 1, false, false},
      {2, 2, 1, false, false}, {1, 6, 1, false, false}, {1, 1, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.subTitles << "/" << c.listType << "/" << c.showSubTitle);
    CQuoteModeData d = Board();
    d.SetSubTitleCnt(c.subTitles);
    // Only the user list, type 1, gets an id here; the groups button 1104 is expected to be
    // enabled for that type alone.
    d.SetSymbolList(CListID(c.listType, c.listType == 1 ? "U1" : ""));
    d.SetShowSubTitle(c.showSubTitle);
    CQuoteSettingSheet sheet(nullptr);
    sheet.SetModeData(d);
    ASSERT_TRUE(sheet.Create());
    HWND page = Page(sheet);
    EXPECT_EQ(Enabled(page, 1189), c.subTitle);
    EXPECT_EQ(Enabled(page, 1161), c.sorts);
    EXPECT_EQ(Enabled(page, 1162), c.sorts);
    EXPECT_EQ(Enabled(page, 1104), c.listType == 1);
    if (c.subTitle) {
      // The toggle reverses the starting value, so both the copy and the sort buttons must now
      // show the opposite. From {1, 1, 0} the switch goes to 1 and the sort buttons become
      // enabled.
      Toggle(page, 1189);
      EXPECT_EQ(sheet.GetData().GetShowSubTitle(), !c.showSubTitle) << "at once";
      EXPECT_EQ(Enabled(page, 1161), !c.showSubTitle);
    }
    sheet.DestroyWindow();
  }
}

// Fixes which name the page shows for each list type and id. Types 0 and 5 have no list name of
// their own and show the default list's name, even when an id such as "2330.TW" is given.
TEST_F(QuoteSettingsTest, ListNamesByType) {
  const struct {
    int type;
    const char* id;
    const char* shown;
  } cases[] = {
      {1, "U1", "Mine"}, {1, "", "Mine"}, {1, "NOPE", "Mine"},  // unknown or empty: the default list
      {2, "G03240", "半導體業"}, {3, "G03240", "半導體業"}, {2, "NOPE", ""},  // an unknown group leaves the text
      {6, "LumoSYSLIST1", "權值股"}, {0, "", "Mine"}, {5, "2330.TW", "Mine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "," << c.id);
    CQuoteModeData d = Board();
    d.SetSymbolList(CListID(c.type, c.id));
    CQuoteSettingSheet sheet(nullptr);
    sheet.SetModeData(d);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(dlgtest::Text(Page(sheet), 1121), c.shown);
    sheet.DestroyWindow();
  }
}

TEST_F(QuoteSettingsTest, ColumnSetsAndTheirFields) {
  // A set with many columns, so that the joined field names are too long for one line and the
  // wrapping can be checked. It is added last and so becomes the last row.
  ASSERT_TRUE(titles.AddNewTitle("T3", "Long", 5, "1,2,6,7,8,9,10,11,12,47,48,49,50,51,52,78,79,101,102,114,141,142,143,144,151,155,156"));
  CQuoteModeData d = Board();
  d.SetTitleListID("GONE");
  CQuoteSettingSheet sheet(nullptr);
  sheet.SetModeData(d);
  ASSERT_TRUE(sheet.Create());
  HWND page = Page(sheet);
  CString def;
  ASSERT_TRUE(stock.GetDefaultTitleID(def));
  EXPECT_EQ(dlgtest::Selected(page, 1242, true), 0) << "an unknown set shows the default's entry";
  EXPECT_EQ(std::string(titles.GetTitle(0)->GetID()), std::string(def));
  EXPECT_EQ(sheet.GetData().GetTitleListID(), "GONE") << "the copy keeps its id until the user chooses";
  const int last = titles.GetCount() - 1;
  // Choosing a row is what writes the id to the copy. Until then "GONE" stays there, although the
  // list shows the default set.
  dlgtest::SelectRow(page, 1242, last, true);
  EXPECT_EQ(sheet.GetData().GetTitleListID(), "T3");
  EXPECT_TRUE(Enabled(page, 1103));
  const std::string fields = dlgtest::Text(page, 1123);
  ASSERT_FALSE(fields.empty());
  EXPECT_NE(fields[0], ' ');
  EXPECT_NE(fields.find("\r\n"), std::string::npos) << "a long set wraps";
  EXPECT_EQ(fields.find("\r\n "), std::string::npos) << "a line never starts with a blank";
  EXPECT_EQ(fields.find(" \r\n"), std::string::npos);
  sheet.DestroyWindow();
}

// Separates the controls that write to the copy when clicked from those read at OK. Code that
// looks at the copy while the sheet is open sees only the first kind.
TEST_F(QuoteSettingsTest, SwitchesGoToTheCopyAtOnceTheRestAtOK) {
  CQuoteSettingSheet sheet(nullptr);
  sheet.SetModeData(Board());
  std::vector<std::string> problems;
  // The steps run inside DoModal, so failed checks are collected by name and reported once the
  // sheet has closed.
  auto expect = [&](bool ok, const char* what) {
    if (!ok) problems.push_back(what);
  };
  Driver driver({[&](HWND dlg) {
    HWND page = Page(sheet);
    CQuoteModeData& copy = sheet.GetData();
    Toggle(page, 1185);
    expect(copy.GetCycleMode() == 1 && Enabled(page, 1122), "cycle mode at once, and its spin box");
    Toggle(page, 1182);
    expect(copy.GetShowTitle() == 0, "title at once");
    Toggle(page, 1181);
    Toggle(page, 1188);
    Toggle(page, 1190);
    expect(copy.GetLockSymbol() && copy.IsLockGroup() && copy.GetBkCue(), "locks and cues at once");
    // Setting a check by code does not clear the other button of the pair, so both are set by hand
    // before the click tells the page. 1162 stands for partial sort and 1161 for full sort.
    CheckDlgButton(page, 1162, BST_UNCHECKED);
    CheckDlgButton(page, 1161, BST_CHECKED);
    dlgtest::Click(page, 1161);
    expect(!copy.GetPartialSort(), "full sort at once");
    dlgtest::SelectRow(page, 1245, 0, true);
    expect(copy.GetFontSize() == 10, "size at once");
    Toggle(page, 1183);
    Toggle(page, 1187);
    dlgtest::Type(page, 1122, "30");
    dlgtest::Type(page, 1124, "3");
    dlgtest::Type(page, 1125, "5");
    // These are still the starting values, although the controls already show header off, cursor
    // on, row 3 and cycle time 30. The same fields are checked again after OK, when they must have
    // changed.
    expect(copy.GetShowHeader() == 1 && copy.m_nShowCursor == 0 && copy.GetRow() == 1 && copy.GetCycleTime() == 3,
           "the others wait for OK");
    dlgtest::Ok(dlg);
  }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  const CQuoteModeData& copy = sheet.GetData();
  EXPECT_EQ(copy.GetShowHeader(), 0);
  EXPECT_EQ(copy.m_nShowCursor, 1);
  EXPECT_EQ(copy.GetRow(), 3);
  EXPECT_EQ(copy.GetColumnCount(), 5);
  EXPECT_EQ(copy.GetCycleTime(), 30);
  // Board sets no text font, yet after OK the copy has one.
  EXPECT_FALSE(copy.GetTextFontFace().IsEmpty());
}

// OK with a value out of range: the range message, the sheet stays with the
// focus on the field; the cycle time counts only while pages cycle.
TEST_F(QuoteSettingsTest, OutOfRangeValuesKeepThePage) {
  // The first two rows use the same text "500": it is refused with cycling on and let through with
  // cycling off. For rows 9 is refused and 5 accepted, and for columns 0 is refused.
  const struct {
    int cycleMode, id;
    const char* text;
    bool refused;
  } cases[] = {
      {1, 1122, "500", true}, {0, 1122, "500", false}, {1, 1122, "2", true},
      {0, 1124, "9", true},   {0, 1125, "0", true},    {0, 1124, "5", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cycleMode << "/" << c.id << "=" << c.text);
    CQuoteModeData d = Board();
    d.SetCycleMode(c.cycleMode);
    CQuoteSettingSheet sheet(nullptr);
    sheet.SetModeData(d);
    HWND box = NULL;
    bool focusKept = false, stillOpen = false;
    std::vector<Step> steps = {[&](HWND dlg) {
      dlgtest::Type(Page(sheet), c.id, c.text);
      dlgtest::Ok(dlg);
    }};
    // A refused value needs two more steps, because DoModal does not return by itself: one closes
    // the message box, the other inspects the sheet and cancels it. That is why the expected
    // result is then IDCANCEL.
    if (c.refused) {
      steps.push_back([&](HWND dlg) {
        // Until another window than the sheet is in front, the step returns without doing its
        // work. Without this it could press OK on the sheet instead of on the message.
        if (Driver::Waiting(dlg != sheet.m_hWnd)) return;
        box = dlg;
        dlgtest::Ok(dlg);
      });
      steps.push_back([&](HWND dlg) {
        if (Driver::Waiting(dlg == sheet.m_hWnd)) return;
        stillOpen = IsWindow(sheet.m_hWnd) && sheet.GetActiveIndex() == 0;
        // The focus is read before the Cancel below, which closes the sheet and takes the field
        // with it.
        focusKept = GetFocus() == GetDlgItem(Page(sheet), c.id);
        dlgtest::Cancel(dlg);
      });
    }
    Driver driver(steps);
    const INT_PTR r = sheet.DoModal();
    EXPECT_EQ(r, c.refused ? IDCANCEL : IDOK);
    EXPECT_FALSE(driver.TimedOut());
    if (c.refused) {
      EXPECT_NE(box, (HWND)NULL) << "the range message";
      EXPECT_TRUE(stillOpen);
      EXPECT_TRUE(focusKept);
    } else {
      // Holds for both accepted rows: the "500" typed while cycling is off never reaches the copy,
      // and a changed row count does not touch the cycle time.
      EXPECT_EQ(sheet.GetData().GetCycleTime(), 3);
    }
  }
}

// Save as default (twice: written, then the write fails) and restore default.
// The headless display asks no question: the answer counts as Yes.
TEST_F(QuoteSettingsTest, DefaultsWithoutWidthsAndFromTheFirstColumn) {
  CPaneRecord& defaults = GetDefaultPaneRecord();
  // Kind 4 is what CQuoteModeData reports as its pane kind, so the entry must be of that class for
  // the cast to succeed.
  auto* pDefault = dynamic_cast<CQuoteModeData*>(defaults.AddModeDataOfKind(4));
  ASSERT_NE(pDefault, nullptr);
  // The default record is shared beyond this test, so its entry is copied here and assigned back
  // at the end.
  const CQuoteModeData before(*pDefault);
  SettingsSheetHooks savedHooks = GetSettingsSheetHooks();
  int writes = 0;
  BOOL writeWorks = TRUE;
  // The comma expression counts the call and then returns writeWorks. Both are captured by
  // reference, so a step can make the next write fail, and the hooks must be restored before these
  // locals end.
  GetSettingsSheetHooks().fnSaveDefaults = [&] { return ++writes, writeWorks; };

  CQuoteModeData board = Board();
  board.ResetColumnWidths(2);
  board.SetColumnWidth(0, 50, FALSE);
  board.SetFirstCol(3);
  board.SetCycleTime(7);
  // The board starts with Init 0 so that the Init 1 expected in the default can only come from
  // saving it.
  board.SetInit(0);
  CQuoteSettingSheet sheet(nullptr);
  sheet.SetModeData(board);
  std::vector<std::string> problems;
  auto expect = [&](bool ok, const char* what) {
    if (!ok) problems.push_back(what);
  };
  Driver driver({
      [&](HWND dlg) { dlgtest::Click(dlg, 5051); },
      [&](HWND dlg) {
        if (Driver::Waiting(writes == 1)) return;
        expect(pDefault->GetColumnWidthCount() == 0 && pDefault->GetFirstCol() == 0 && pDefault->IsInit() == 1 &&
                   pDefault->GetCycleTime() == 7 && pDefault->GetTitleListID() == "T2",
               "the default: the copy without widths, first column 0, Init 1");
        expect(sheet.GetData().GetColumnWidthCount() == 2 && sheet.GetData().GetFirstCol() == 3,
               "the copy keeps its widths and first column");
        // The copy now differs from the stored default. If the failed write still changed the
        // default, the next step would find 9 there instead of 7. The write result has to be
        // switched before the click, since the click triggers the write.
        sheet.GetData().SetCycleTime(9);
        writeWorks = FALSE;
        dlgtest::Click(dlg, 5051);
      },
      [&](HWND dlg) {
        if (Driver::Waiting(writes == 2)) return;
        expect(pDefault->GetCycleTime() == 7, "a failed write leaves the default as it was");
        // Gives the default three widths, so that a count of 0 after the restore shows the widths
        // being cleared and not merely copied from a default that had none.
        pDefault->ResetColumnWidths(3);
        dlgtest::Click(dlg, 5052);
      },
      [&](HWND dlg) {
        // The copy goes from 9 back to 7, which tells the step that the restore has happened.
        if (Driver::Waiting(sheet.GetData().GetCycleTime() == 7)) return;
        expect(sheet.GetData().GetColumnWidthCount() == 0, "restoring clears the widths");
        expect(dlgtest::Text(Page(sheet), 1122) == "7", "the shown page reloads");
        dlgtest::Cancel(dlg);
      },
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(driver.TimedOut());
  for (const std::string& p : problems) ADD_FAILURE() << p;
  EXPECT_EQ(writes, 2);
  *pDefault = before;
  GetSettingsSheetHooks() = savedHooks;
}

// The group-list dialog of the board's user list; confirmed, the data
// service hears command 4.
TEST_F(QuoteSettingsTest, ConfirmedGroupListIsAnnounced) {
  KorrCallListener korr;
  // The listener has to be running before the dialog is confirmed, or the command would have
  // nobody to receive it.
  ASSERT_TRUE(korr.Start());
  CQuoteSettingSheet sheet(nullptr);
  sheet.SetModeData(Board());
  bool sawDialog = false;
  Driver driver({
      [&](HWND) { dlgtest::Click(Page(sheet), 1104); },
      [&](HWND dlg) {
        if (Driver::Waiting(dlg != sheet.m_hWnd)) return;
        sawDialog = dlg != sheet.m_hWnd;
        dlgtest::Ok(dlg);
      },
      [&](HWND dlg) {
        if (Driver::Waiting(dlg == sheet.m_hWnd)) return;
        dlgtest::Cancel(dlg);
      },
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(sawDialog);
  korr.Pump(2000, true);
  // Comparing the whole list also rules out a second announcement or any other command.
  EXPECT_EQ(korr.Codes(), std::vector<int>{4});
}

// The list-selection dialog: a group leaves the groups button off, the user
// list turns it on again; a cancelled choice changes nothing.
TEST_F(QuoteSettingsTest, ChoosingAListSetsTheCopyAndTheGroupsButton) {
  CQuoteSettingSheet sheet(nullptr);
  sheet.SetModeData(Board());
  std::vector<std::string> seen;
  // Builds the three steps of one choice: open the dialog, pick or cancel, then record the sheet's
  // state once it is in front again.
  auto choose = [&](int row) {  // -1: the last row; -2: cancel
    return std::vector<Step>{
        [&](HWND) { dlgtest::Click(Page(sheet), 1101); },
        [&, row](HWND dlg) {
          if (Driver::Waiting(dlg != sheet.m_hWnd)) return;
          if (row == -2) return dlgtest::Cancel(dlg);
          dlgtest::SelectRow(dlg, 1002, row == -1 ? dlgtest::Rows(dlg, 1002) - 1 : row);
          dlgtest::Ok(dlg);
        },
        [&](HWND dlg) {
          if (Driver::Waiting(dlg == sheet.m_hWnd)) return;
          HWND page = Page(sheet);
          // Puts list, button state and shown name into one string, for example "1,U1 on Mine", so
          // a single comparison covers all three.
          seen.push_back(std::string(sheet.GetData().GetListID().ToString()) + (Enabled(page, 1104) ? " on" : " off") +
                         " " + dlgtest::Text(page, 1121));
        }};
  };
  std::vector<Step> steps;
  // The order matters: the last row picks a group, the cancel must leave that group in place, and
  // row 0 returns to the user list, which shows the button going off and on again.
  for (int row : {-1, -2, 0}) {
    auto s = choose(row);
    steps.insert(steps.end(), s.begin(), s.end());
  }
  steps.push_back([](HWND dlg) { dlgtest::Cancel(dlg); });
  Driver driver(steps);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(driver.TimedOut());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].substr(0, 2), "2,");
  EXPECT_NE(seen[0].find(" off "), std::string::npos) << seen[0];
  EXPECT_EQ(seen[1], seen[0]) << "cancelled: nothing changes";
  EXPECT_EQ(seen[2], "1,U1 on Mine");
}

// Writes an image of the general page for viewing; the only thing checked is that the sheet closes
// with Cancel.
TEST_F(QuoteSettingsTest, Picture) {
  CQuoteSettingSheet sheet(nullptr);
  sheet.SetModeData(Board());
  Driver driver({[&](HWND dlg) {
    zwin::WriteWindowPng(dlg, "/tmp/s130/quote-general.png");
    dlgtest::Cancel(dlg);
  }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace pagetest
