// The sector pane's input and data side: the three-step sort by a header
// click, the keys, wheel and Type rotation, the commands and the settings
// applied, the notices that concern a key, and the settings sheet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SectorPaneFixture.h"
#include "SectorSort.h"

namespace {

// Traces one small list through the sorts. Values 5, 20, -1 at list indices 0, 1, 2 come out in
// direction 1 as 20, 5, -1, so index 1 leads and index 2 ends; direction 2 turns that round. The
// names are then given by current position, not by list index, and the TRUE argument makes Sort
// compare them instead of dValue.
TEST(SectorSort, ThreeStepsNamesValuesAndShares) {
  // The directions form a ring: 0 is the list's own order, 1 descending, 2 ascending, and 2 leads
  // back to 0.
  EXPECT_EQ(sectorsort::NextDirection(0), 1);
  EXPECT_EQ(sectorsort::NextDirection(1), 2);
  EXPECT_EQ(sectorsort::NextDirection(2), 0);
  auto items = sectorsort::ListOrder(3);
  items[0].dValue = 5;
  items[1].dValue = 20;
  items[2].dValue = -1;
  sectorsort::Sort(items, FALSE, 1);
  EXPECT_EQ(items[0].nIndex, 1);
  EXPECT_EQ(items[2].nIndex, 2);
  sectorsort::Sort(items, FALSE, 2);
  EXPECT_EQ(items[0].nIndex, 2);
  EXPECT_EQ(items[2].nIndex, 1);
  items[0].strName = "B";
  items[1].strName = "A";
  items[2].strName = "C";
  sectorsort::Sort(items, TRUE, 1);
  EXPECT_EQ(items[0].strName, "C");
  EXPECT_EQ(items[2].strName, "A");
  // Volumes: no value and below -10000 count as 0; a zero total divides nothing.
  EXPECT_EQ(sectorsort::ShareValue(static_cast<int>(0x80000000u)), 0);
  // -10001 is the first whole number below the limit and turns into 0, while a small negative such
  // as -5 passes through unchanged.
  EXPECT_EQ(sectorsort::ShareValue(-10001), 0);
  EXPECT_EQ(sectorsort::ShareValue(-5), -5);
  auto shares = sectorsort::ListOrder(2);
  shares[0].dValue = 1;
  shares[1].dValue = 3;
  // With a total of 0 the values stay as they are, so 3 is still 3 here. The next call divides by
  // 4, the sum of 1 and 3, and gives 25 and 75 per cent.
  sectorsort::ToShares(shares, 0);
  EXPECT_EQ(shares[1].dValue, 3);
  sectorsort::ToShares(shares, 4);
  EXPECT_DOUBLE_EQ(shares[0].dValue, 25);
  EXPECT_DOUBLE_EQ(shares[1].dValue, 75);
}

class SectorInputTest : public sectortest::SectorPaneFixture {
 protected:
  // A pane on the first listed industry, its members loaded.
  CSectorPaneWnd* OpenMembers() {
    // Returns null when the page, the pane or its settings are not there, which is why callers
    // assert the result before they use it. The group and sub-group have to be set before
    // InitPane, which loads the members they name. The sub-group key repeats the group: "1,1" is
    // the first sub-group of group "1".
    CSectorPaneWnd* pPane = OpenPane();
    if (!pPane) return nullptr;
    CSectorModeData* d = pPane->GetSectorModeData();
    d->SetGroupIdx("1");
    d->SetGroupSubIdx("1,1");
    pPane->InitPane();
    return pPane;
  }
  // Sends the pane what the grid would send: the code travels in wParam and the record in lParam.
  // The window handle is stored in 32 bits, which is enough because Windows handles carry no more
  // than that even in a 64-bit process. SendMessage returns after the handling, so the record can
  // live on the stack.
  static void Notify(CWnd* pPane, CWnd& grid, UINT code, int value) {
    GRIDNOTIFY n{};
    n.hWndGrid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(grid.m_hWnd));
    n.nValue2 = grid.GetDlgCtrlID();
    n.nValue3 = value;
    pPane->SendMessage(WM_NOTIFY, code, reinterpret_cast<LPARAM>(&n));
  }
  // Reads field 52 from top row to bottom row, so the result shows the order on display. A row
  // without a key counts as 0 and keeps its place, which leaves positions and rows in step.
  static std::vector<int> Volumes(CSectorPaneWnd* p) {
    std::vector<int> v;
    for (int r = 0; r < p->GetSymbolCount(); r++) {
      CStockKey* k = p->GetRowStockKey(r);
      v.push_back(k ? k->GetField(52) : 0);
    }
    return v;
  }
};

// Drives the sort through the header notification and checks three places that have to agree after
// a click: the settings, the grid's marked column and the order of the rows.
TEST_F(SectorInputTest, HeaderClicksSortDescendingAscendingThenListOrder) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  ASSERT_GE(pPane->GetSymbolCount(), 3);
  CSectorModeData* d = pPane->GetSectorModeData();
  // Taken before the first click. List indices tell members with equal volumes apart, which a list
  // of volumes could not do when the original order is compared at the end.
  std::vector<int> listOrder;
  for (int r = 0; r < pPane->GetSymbolCount(); r++) listOrder.push_back(pPane->GetRowListIndex(r));
  CSectorGrid& grid = pPane->GetGrid();
  // A header click carries the position of the column on display, while settings and sort use the
  // logical number. Column 5 is therefore looked up by its logical number instead of assuming both
  // are the same.
  int volumeCol = -1;
  for (int c = 0; c < grid.GetColumnCount(); c++)
    if (grid.LogicalColumn(c) == 5) volumeCol = c;
  ASSERT_GE(volumeCol, 0);

  Notify(pPane, grid, GWN_HEADERCLICK, volumeCol);
  // Walking the vector backwards must give a rising order, which is the same as falling from the
  // top row down; equal volumes next to each other are allowed.
  std::vector<int> v = Volumes(pPane);
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend())) << "descending first";
  EXPECT_EQ(d->GetSortType(), 1);
  EXPECT_EQ(d->GetSortColumn(), 5);
  EXPECT_EQ(grid.GetSortColumn(), 5);

  Notify(pPane, grid, GWN_HEADERCLICK, volumeCol);
  v = Volumes(pPane);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << "then ascending";
  EXPECT_EQ(d->GetSortType(), 2);

  Notify(pPane, grid, GWN_HEADERCLICK, volumeCol);
  std::vector<int> now;
  for (int r = 0; r < pPane->GetSymbolCount(); r++) now.push_back(pPane->GetRowListIndex(r));
  EXPECT_EQ(now, listOrder) << "the third click restores the list order";
  EXPECT_EQ(d->GetSortType(), 0);
  EXPECT_EQ(d->GetSortColumn(), -1);
  EXPECT_EQ(grid.GetSortColumn(), -1);

  // Another column always starts descending, also after a sorted one.
  Notify(pPane, grid, GWN_HEADERCLICK, volumeCol);
  // The two clicks from list order leave the volume at step 2. One more click on the same column
  // would give 0, so the 1 after the click on column 0 shows that a new column starts the ring
  // afresh instead of continuing it.
  Notify(pPane, grid, GWN_HEADERCLICK, volumeCol);
  Notify(pPane, grid, GWN_HEADERCLICK, 0);
  EXPECT_EQ(pPane->GetSortDirection(), 1);
  EXPECT_EQ(d->GetSortColumn(), 0);

  // The share column: every member's share of the group's volume, in percent.
  pPane->ToggleSortColumn(6);
  // Computed column 0 holds the share. The tolerance is there because the shares are rounded
  // doubles whose sum need not be exactly 100.
  double total = 0;
  for (int r = 0; r < pPane->GetSymbolCount(); r++) total += grid.GetComputedValue(0, r);
  EXPECT_NEAR(total, 100.0, 0.01);

  // A page stored sorted comes back sorted.
  pPane->ToggleSortColumn(5);
  // The assertion makes sure that the stored sort is descending before InitPane starts the pane
  // again; the order checked afterwards can then come from the settings alone, with no further
  // click.
  ASSERT_EQ(d->GetSortType(), 1);
  pPane->InitPane();
  v = Volumes(pPane);
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
}

// Type counts from 1 and the tab selection from 0, so Type 3 goes with tab 2. Both ends of the
// range wrap, for the keys as well as for the timer.
TEST_F(SectorInputTest, KeysStepTheTypeAndTheTimerRotatesIt) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  // The setting and the tab strip are put on the same Type by hand, as setting the value in the
  // data does not go through the strip.
  d->SetType(1);
  pPane->GetTabs().SelectTypeTab(1);
  pPane->OnKeyDown(VK_BACK, 1, 0);
  EXPECT_EQ(d->GetType(), 3) << "Backspace on the first tab selects the third";
  EXPECT_EQ(pPane->GetTabs().GetCurSel(), 2);
  pPane->OnKeyDown(VK_SPACE, 1, 0);
  EXPECT_EQ(d->GetType(), 1) << "Space on the third selects the first";

  // The timer steps only while the rotation is on; one tab steps too.
  pPane->OnTimer(4);
  // Rotation has not been switched on at this point, so the tick of timer 4 leaves the Type at 1.
  EXPECT_EQ(d->GetType(), 1);
  d->SetChartRotate(1);
  // The strip is refilled for a national index, which leaves a single tab. The Type still has to
  // run 2, 3, 1 with the ticks, so the step cannot depend on the number of tabs.
  d->SetNationalIndex(1);
  pPane->GetTabs().FillTabs(TRUE);
  for (int want : {2, 3, 1}) {
    pPane->OnTimer(4);
    EXPECT_EQ(d->GetType(), want);
  }
  // The tab strip's rotate entry switches it off again.
  pPane->SendMessage(WM_COMMAND, MAKEWPARAM(CSectorPaneWnd::kTabID, 7),
                     reinterpret_cast<LPARAM>(pPane->GetTabs().m_hWnd));
  // The loop ended on Type 1. The tick after switching off must leave it there, which shows that
  // the pane reads the setting at the tick.
  EXPECT_EQ(d->GetChartRotate(), 0);
  pPane->OnTimer(4);
  EXPECT_EQ(d->GetType(), 1);

  // A wheel over a grid whose rows all fit scrolls nothing.
  CRect rc;
  pPane->GetClientRect(&rc);
  // The children are laid out first, since whether the grid can scroll depends on its height. The
  // wheel check runs just when the rows fit; -120 is one notch towards the user.
  pPane->LayoutChildren(rc.Width(), rc.Height());
  if (!pPane->GetGrid().CanScroll()) {
    pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    EXPECT_EQ(pPane->GetGrid().GetTopRow(), 0);
  }
}

TEST_F(SectorInputTest, CommandsAndAppliedSettings) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  // Pairs a command with the getter of the setting it flips. The getter is a member function
  // pointer, so one loop can serve the four commands.
  struct Toggle {
    UINT id;
    int (CSectorModeData::*get)() const;
  } toggles[] = {{7502, &CSectorModeData::GetShowTitle},
                 {7503, &CSectorModeData::GetShowHeader},
                 {7505, &CSectorModeData::GetShowUpDownSymbol},
                 {7506, &CSectorModeData::GetShowSuttle}};
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.id);
    // The commands are sent twice: the first must invert the value, the second must bring it back.
    // The settings are thus as they were for the checks that follow.
    const int before = (d->*t.get)();
    pPane->SendMessage(WM_COMMAND, t.id);
    EXPECT_EQ((d->*t.get)(), !before);
    pPane->SendMessage(WM_COMMAND, t.id);
    EXPECT_EQ((d->*t.get)(), before);
  }
  // The header setting must also have reached the grid, beyond the settings object.
  EXPECT_EQ(pPane->GetGrid().IsHeaderShown(), d->GetShowHeader() != 0);

  // Hidden fields leave their columns out; the header click names logical columns.
  CSectorModeData edited;
  // Edits are made in a copy, as a settings sheet would do, and handed over with ApplyModeData.
  // Starting from the current settings keeps the difference down to the fields changed here.
  edited = *d;
  for (int i = 0; i < CSectorModeData::kFields; i++) edited.SetShowField(i, i == 4);  // volume only
  pPane->ApplyModeData(&edited);
  // Two columns remain: the name, which no field switches off here, and the volume. Field 4
  // belongs to logical column 5, so that number now stands at display position 1.
  ASSERT_EQ(pPane->GetGrid().GetColumnCount(), 2);
  EXPECT_EQ(pPane->GetGrid().LogicalColumn(1), 5);

  // The grid pages by itself: a page on, and the first again after the last.
  edited = *d;
  edited.SetCycleMode(1);
  pPane->ApplyModeData(&edited);
  CSectorGrid& grid = pPane->GetGrid();
  EXPECT_TRUE(grid.IsCycling());
  // A height of the header and three rows keeps a page shorter than the member list; with all rows
  // in view there would be no second page to turn to.
  grid.MoveWindow(0, 0, 300, grid.GetHeaderHeight() + 3 * grid.GetRowHeight());
  const int page = grid.GetRowsPerPage();
  ASSERT_GT(page, 0);
  ASSERT_GT(grid.GetRowCount(), page);
  grid.SetTopRow(0);
  grid.NextCyclePage();
  EXPECT_EQ(grid.GetTopRow(), page);
  // The loop is bounded by the row count so that a grid which fails to wrap ends in a failed check
  // and not in an endless loop. As a page has at least one row, that many steps are enough to pass
  // the end.
  for (int i = 0; i < grid.GetRowCount() && grid.GetTopRow() != 0; i++) grid.NextCyclePage();
  EXPECT_EQ(grid.GetTopRow(), 0);

  // Another sub-group: its members, unsorted.
  pPane->ToggleSortColumn(5);
  // Copied before the new settings are applied, because the pane's member list is replaced by
  // them. The sort just above gives the reset something to undo.
  const CString firstBefore = pPane->GetMemberIDs()[0];
  edited = *d;
  edited.SetGroupSubIdx("1,2");
  pPane->ApplyModeData(&edited);
  EXPECT_EQ(d->GetGroupSubIdx(), "1,2");
  ASSERT_GT(pPane->GetMemberIDs().GetSize(), 0);
  EXPECT_NE(pPane->GetMemberIDs()[0], firstBefore);
  EXPECT_EQ(pPane->GetSortDirection(), 0);
  EXPECT_EQ(d->GetSortType(), 0);
  // Row 0 showing list index 0 ties the reset direction to the rows themselves: they are back in
  // list order, and not merely flagged as unsorted.
  EXPECT_EQ(pPane->GetRowListIndex(0), 0);
  EXPECT_FALSE(pPane->IsMenuOpen()) << "the rotation runs again after the settings";
}

// Builds raw notice records and asks whether they concern the key of row 0. The second half checks
// how a reset is treated while the pane is hidden.
TEST_F(SectorInputTest, NoticesConcernTheirKeyByKind) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CStockKey* k = pPane->GetRowStockKey(0);
  ASSERT_TRUE(k);
  // One notice and the expected answer. A null id stands for the key's own id, so the false
  // answers of kinds 5, 6 and 7 show that a matching id alone is not enough for them.
  struct Case {
    int kind;
    const char* id;
    int count;                  // at byte 20
    std::vector<int16_t> series;  // from byte 24 (kind 6: byte 20)
    bool want;
  } cases[] = {
      {3, nullptr, 0, {}, true},       {3, "9999.TW", 0, {}, false},  // another symbol
      {4, nullptr, 0, {}, true},       {4, nullptr, 2, {5, 1}, true},
      {5, nullptr, 2, {5, 7}, false},  {5, nullptr, -3, {1}, false},  // a negative count reads nothing
      {6, nullptr, 0, {1}, true},      {6, nullptr, 0, {2}, false},
      {7, nullptr, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The record starts zeroed and at most 19 characters of the id are copied, so byte 19 stays 0
    // and ends the text in front of the data at byte 20.
    char record[472] = {};
    std::strncpy(record, c.id ? c.id : k->GetIDText(), 19);
    // Kind 6 has a single 16-bit number at byte 20 and no count.
    if (c.kind == 6) {
      std::memcpy(record + 20, c.series.data(), 2);
    } else {
      // The count is written as given, even when it disagrees with the numbers behind it. For kind
      // 4 with count 2, bytes 20 to 23 hold 2, bytes 24 and 25 hold 5, bytes 26 and 27 hold 1; the
      // match comes from the second entry, so the search must not stop at the first.
      std::memcpy(record + 20, &c.count, 4);
      for (size_t i = 0; i < c.series.size(); i++) std::memcpy(record + 24 + 2 * i, &c.series[i], 2);
    }
    // The comparison with FALSE turns the BOOL into a bool, so that a nonzero value other than 1
    // still equals true.
    EXPECT_EQ(CSectorPaneWnd::IsNotifyForKey(c.kind, record, k) != FALSE, c.want);
  }
  EXPECT_FALSE(CSectorPaneWnd::IsNotifyForKey(3, "x", nullptr));

  // A reset while hidden waits for the pane to be shown again.
  pPane->ToggleSortColumn(5);
  pPane->ShowWindow(SW_HIDE);
  // The pane has to remember this notice, since the work is put off until ShowPane.
  pPane->OnVeltDataNotify(1, 0);
  EXPECT_EQ(pPane->GetSortDirection(), 1) << "nothing reloaded while hidden";
  pPane->ShowWindow(SW_SHOW);
  pPane->ShowPane(TRUE);
  EXPECT_EQ(pPane->GetSortDirection(), 1) << "the stored sort is back after the new start";
  EXPECT_GT(pPane->GetSymbolCount(), 0);
}

}  // namespace

#include "DialogDriver.h"
#include "FontMgr2.h"
#include "RegionResources.h"
#include "SectorSettingSheet.h"
#include "SettingsSheet.h"

namespace {

// Feeds table rows straight into Build. The second text is the group key, the third its flag, the
// fourth the sub-group's name and the fifth its number; group and number are joined to a key, so
// "1" and "2" give "1,2".
TEST(SectorSheetGroups, RowsMakeGroupsAndSubGroups) {
  // CPtrArray keeps bare pointers and does not delete what they point to, so this vector owns the
  // rows. They are allocated singly, so their addresses stay valid when the vector grows.
  std::vector<std::unique_ptr<CStringArray>> own;
  CPtrArray rows;
  for (std::vector<const char*> r : std::vector<std::vector<const char*>>{
           {"類股", "1", "1", "水泥", "1", "1101.TW"},
           {"類股", "1", "1", "水泥", "1", "1102.TW"},  // the same sub-group again: one entry
           {"short", "1", "1", "x"},                     // fewer than five texts
           {"類股", "1", "1", "食品", "2"},
           {"指數", "9", "0", "ignored", "7"},
           {"指數", "9", "0", "other", "8"},  // a national index has no sub-groups of its own
       }) {
    own.push_back(std::make_unique<CStringArray>());
    for (const char* c : r) own.back()->Add(c);
    rows.Add(own.back().get());
  }
  CSectorGeneralPage::Groups g;
  g.Build(&rows);
  EXPECT_EQ(g.keys, (std::vector<CString>{"1", "9"}));
  EXPECT_EQ(g.subKeys["1"], (std::vector<CString>{"1,1", "1,2"}));
  // Group 9 has the flag "0". Its rows with numbers 7 and 8 fall together in the one key "9," with
  // an empty name, while group 1 keeps a key for either number.
  EXPECT_EQ(g.subKeys["9"], (std::vector<CString>{"9,"}));
  EXPECT_EQ(g.subNames["1,2"], "食品");
  EXPECT_EQ(g.subNames["9,"], "");
  EXPECT_EQ(g.flags["9"], "0");
}

// Runs the settings sheet unattended: message boxes are recorded and answered at once, and the
// user's actions are played as steps while the sheet's modal loop runs.
class SectorSheetTest : public SectorInputTest {
 protected:
  void SetUp() override {
    SectorInputTest::SetUp();
    if (!GetFontMgr2()->IsInitialized()) GetFontMgr2()->Init();
    // The hooks are global, so they are saved before the replacement. The new one captures this
    // fixture and must be gone before the fixture is, which TearDown sees to.
    m_savedSheetHooks = GetSettingsSheetHooks();
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      m_messages.push_back(nID);
      return IDOK;
    };
  }
  void TearDown() override {
    GetSettingsSheetHooks() = m_savedSheetHooks;
    SectorInputTest::TearDown();
  }
  // Shows the sheet and returns what DoModal returned. The driver must exist before DoModal, which
  // blocks until the sheet closes, and one of the steps has to close it. A step does nothing as
  // long as the general page has no window. The sheet is captured by reference and outlives the
  // call; the steps are copied into their wrappers.
  INT_PTR Run(CSectorSettingSheet& sheet, std::vector<std::function<void(HWND)>> steps) {
    std::vector<dlgtest::Step> wrapped;
    for (auto& s : steps)
      wrapped.push_back([&sheet, s](HWND) {
        if (dlgtest::Driver::Waiting(sheet.GetGeneralPage().GetSafeHwnd() != NULL)) return;
        s(sheet.GetGeneralPage().m_hWnd);
      });
    dlgtest::Driver driver(std::move(wrapped));
    const INT_PTR r = sheet.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    return r;
  }
  // A control id that is not on the page reads as disabled too, because IsWindowEnabled answers
  // FALSE for a null handle.
  static bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }
  // BM_CLICK acts like a user's click: the button changes its state and notifies the page, so the
  // page's own handlers run before this returns.
  static void Click(HWND page, int id) { ::SendDlgItemMessageA(page, id, BM_CLICK, 0, 0); }

  // As a member it is built before SetUp and destroyed after TearDown, so it spans the whole life
  // of the sheet.
  zephtest::RegionResourceScope m_region;
  SettingsSheetHooks m_savedSheetHooks;
  std::vector<UINT> m_messages;
};

TEST_F(SectorSheetTest, NationalIndexGroupRestrictsTheSettings) {
  // A national-index group after the industries, taken out again at the end.
  CPtrArray* pTable = CStockKey::GetInfoArray(26);
  ASSERT_TRUE(pTable);
  // The table takes a bare pointer and the row stays owned here. Locals are destroyed in reverse
  // order: first the sheet, then the guard that takes the row out of the table, and last the row,
  // so the table does not keep a pointer to freed memory.
  auto row = std::make_unique<CStringArray>();
  for (const char* c : {"國家指數", "9", "0", "", "", "TSE.TW", "加權"}) row->Add(c);
  pTable->Add(row.get());
  // Takes out the last entry, whatever it is, so nothing else may be appended to the table while
  // this guard lives. It also works when an assertion leaves the test early.
  struct Restore {
    CPtrArray* t;
    ~Restore() { t->RemoveAt(t->GetSize() - 1); }
  } restore{pTable};

  CSectorSettingSheet sheet(nullptr);
  CSectorModeData& d = sheet.GetData();
  d.SetGroupIdx("1");
  d.SetGroupSubIdx("1,999");  // not among the group's sub-groups
  // The settings start with values that the national index must take back: a second Type,
  // rotation, index information and scatter all switched on.
  d.SetLayout(7);
  d.SetType(2);
  d.SetChartRotate(1);
  d.SetShowIdxInfo(1);
  d.SetShowScatter(1);
  CString subAtLoad;
  // The starting values are the opposite of what is expected, so the checks fail if the step did
  // not run.
  bool radio1166 = false, t2 = true, rotate = true, sub = true, field = true, idx = true;
  // The order matters: the sub-group and the layout button are read as loaded, then the group is
  // chosen, then the enabled states are read. OK comes last because it closes the page the other
  // calls need.
  Run(sheet, {[&](HWND page) {
                subAtLoad = d.GetGroupSubIdx();
                radio1166 = ::IsDlgButtonChecked(page, 1166) == BST_CHECKED;
                CComboBox* pGroup = static_cast<CComboBox*>(CWnd::FromHandle(::GetDlgItem(page, 1244)));
                // The row was appended to the end of the table, so its group is the last entry of
                // the list.
                const int last = pGroup->GetCount() - 1;
                dlgtest::SelectRow(page, 1244, last, true);
                t2 = Enabled(page, 1162);
                rotate = Enabled(page, 1186);
                sub = Enabled(page, 1242);
                field = Enabled(page, 1194);
                idx = Enabled(page, 1190) || Enabled(page, 1198);
                dlgtest::Ok(::GetParent(page));
              }});
  EXPECT_EQ(subAtLoad, "1,1") << "an unknown sub-group becomes the group's first";
  EXPECT_TRUE(radio1166) << "a Layout other than 2 shows the first layout";
  EXPECT_FALSE(t2 || rotate || sub || field || idx);
  EXPECT_EQ(d.GetGroupIdx(), "9");
  EXPECT_EQ(d.GetGroupSubIdx(), "9,");
  EXPECT_EQ(d.GetNationalIndex(), 1);
  // Controls that were greyed out also have their settings put back: Type from 2 to 1, Layout from
  // 7 to 1 and the switches to 0. Fields from 4 on are cleared, while field 0 stays on.
  EXPECT_EQ(d.GetType(), 1);
  EXPECT_EQ(d.GetLayout(), 1);
  EXPECT_EQ(d.GetChartRotate(), 0);
  EXPECT_EQ(d.GetShowIdxInfo(), 0);
  EXPECT_EQ(d.GetShowScatter(), 0);
  for (int i = 4; i < CSectorModeData::kFields; i++) EXPECT_EQ(d.GetShowField(i), 0) << i;
  EXPECT_EQ(d.GetShowField(0), 1);
  EXPECT_TRUE(m_messages.empty());
}

// Plays three attempts at OK. The first has neither view chosen, the second has the table back but
// no field, and the third has one field and goes through.
TEST_F(SectorSheetTest, RefusalsKeepTheSheetOpen) {
  CSectorSettingSheet sheet(nullptr);
  sheet.GetData().SetGroupIdx("1");
  bool stayed = false;
  const INT_PTR r = Run(sheet, {[&](HWND page) {
                                  Click(page, 1182);  // neither table nor chart
                                  Click(page, 1183);
                                  dlgtest::Ok(::GetParent(page));
                                },
                                [&](HWND page) {
                                  // That this page still exists in the second step is the proof
                                  // that the first OK was refused.
                                  stayed = ::IsWindow(page) != FALSE;
                                  Click(page, 1182);
                                  for (int id : {1187, 1191, 1192, 1193, 1194, 1195, 1196, 1197}) Click(page, id);
                                  dlgtest::Ok(::GetParent(page));
                                },
                                [&](HWND page) {
                                  Click(page, 1192);
                                  dlgtest::Ok(::GetParent(page));
                                }});
  EXPECT_TRUE(stayed);
  EXPECT_EQ(r, IDOK);
  // The two refusals must come in this order and the third OK must add no message. Box 1183 was
  // not clicked again, so the chart stays off in the stored settings.
  EXPECT_EQ(m_messages, (std::vector<UINT>{43504, 43522}));
  EXPECT_EQ(sheet.GetData().GetShowChart(), 0);
  EXPECT_EQ(sheet.GetData().GetShowField(2), 1);
  EXPECT_EQ(sheet.GetData().GetShowField(0), 0);
}

TEST_F(SectorSheetTest, PaneCommandOkAppliesCancelChangesNothing) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  const CString first = pPane->GetMemberIDs()[0];
  // Cancel goes first because it must leave the settings as they were; the OK round then starts
  // from the same state, and the member noted above serves both rounds.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    // Here the pane creates the sheet itself, so the step is handed just the dialog's handle. It
    // finds the page by looking for the child that holds control 1242.
    dlgtest::Driver driver({[&](HWND dlg) {
      HWND page = NULL;
      for (HWND c = ::GetWindow(dlg, GW_CHILD); c && !page; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::GetDlgItem(c, 1242)) page = c;
      ASSERT_NE(page, (HWND)NULL);
      dlgtest::SelectRow(page, 1242, 1, true);  // the second industry
      Click(page, 1184);                        // the title off
      if (ok) dlgtest::Ok(dlg);
      else dlgtest::Cancel(dlg);
    }});
    // This returns when the sheet has been closed, so the driver has to be ready beforehand and
    // the results can be checked right after it.
    pPane->SendMessage(WM_COMMAND, 6115);
    EXPECT_EQ(driver.Ran(), 1u);
    EXPECT_EQ(d->GetGroupSubIdx(), ok ? "1,2" : "1,1");
    EXPECT_EQ(d->GetShowTitle(), ok ? 0 : 1);
    EXPECT_EQ(pPane->GetMemberIDs()[0] != first, ok);
    // Checked after Cancel as well as after OK, since both ways out must clear the flag.
    EXPECT_FALSE(pPane->IsMenuOpen());
  }
}

}  // namespace

namespace {

// A changed row's cells are marked for about a second: only rows on the
// page and shown columns; the mark's frame is painted and the timer's pass
// clears it once its second is over.
TEST_F(SectorInputTest, ChangedCellsAreMarkedForASecond) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CSectorGrid& grid = pPane->GetGrid();
  // The window is kept short so that a row index equal to the page size exists in the list but
  // lies below the visible rows.
  grid.MoveWindow(0, 0, 900, grid.GetMinHeight() + 4 * grid.GetRowHeight());
  const int page = grid.GetRowsPerPage();
  ASSERT_LT(page, grid.GetRowCount());
  pPane->GetSectorModeData()->SetShowField(4, 0);  // logical column 5, the volume, hidden
  grid.Setup(9);
  // The cases build on one another, as marks are not cleared between them. The last one asks for a
  // column that does not exist and finds row 0's column 2 still marked by the first case. Column
  // -1 stands for the whole row.
  struct Case {
    int row, column;
    std::vector<int> marked, clear;
  } cases[] = {
      {0, -1, {2, 3, 4, 6, 7, 8}, {}},           // every cell of the row
      {1, 6, {6}, {2, 8}},                        // one cell
      {2, 5, {}, {5}},                            // a hidden column
      {page, -1, {}, {2, 3}},                     // below the page
      {0, 10, {2}, {}},                           // no such column: row 0 as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    grid.MarkUpdated(c.row, c.column);
    for (int m : c.marked) EXPECT_TRUE(grid.IsMarked(c.row, m)) << m;
    for (int m : c.clear) EXPECT_FALSE(grid.IsMarked(c.row, m)) << m;
  }
  // The frame of colour 60 around row 1's column 6.
  int col6 = -1;
  // With the volume hidden, the display position of logical column 6 differs from its number, so
  // it is searched for.
  for (int c = 0; c < grid.GetColumnCount(); c++)
    if (grid.LogicalColumn(c) == 6) col6 = c;
  ASSERT_GE(col6, 0);
  RECT cell{};
  ASSERT_TRUE(grid.GetCellRect(1, col6, &cell));
  // Paints the grid into a bitmap and returns the pixel on the cell's right edge at half height. A
  // RECT's right side lies just outside it, hence the -1. The old bitmap is selected back before
  // the new one is destroyed, since GDI does not delete a bitmap that is still selected.
  auto rightEdge = [&]() {
    CClientDC dc(&grid);
    CDC mem;
    CBitmap bmp;
    CRect client;
    grid.GetClientRect(&client);
    mem.CreateCompatibleDC(&dc);
    bmp.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* pOld = mem.SelectObject(&bmp);
    grid.DrawToDC(&mem, 1);
    const COLORREF c = mem.GetPixel(cell.right - 1, (cell.top + cell.bottom) / 2);
    mem.SelectObject(pOld);
    return c;
  };
  const COLORREF framed = rightEdge();
  const time_t now = time(nullptr);
  // The time is an argument, so the test need not wait: one second before now lies ahead of the
  // mark's end, and two seconds after now lies past it even if the clock ticked in between.
  grid.ExpireMarks(now - 1);
  EXPECT_TRUE(grid.IsMarked(1, 6)) << "its second is not over";
  grid.ExpireMarks(now + 2);
  EXPECT_FALSE(grid.IsMarked(1, 6));
  EXPECT_FALSE(grid.IsMarked(0, 2));
  EXPECT_NE(rightEdge(), framed) << "the frame is gone with the mark";
}

// A member's quote change recomputes its row alone, or every row's share
// when its volume moved the total: the values match a whole recomputation.
TEST_F(SectorInputTest, ARowsRefreshAgreesWithAWholeOne) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CSectorGrid& grid = pPane->GetGrid();
  const int n = grid.GetRowCount();
  ASSERT_GE(n, 3);
  CStockKey* k = pPane->GetRowStockKey(1);
  ASSERT_TRUE(k);
  // Lists three computed values a row, row after row, so row r starts at 3 * r and entry 0 is the
  // share of row 0.
  auto values = [&] {
    std::vector<double> v;
    for (int r = 0; r < n; r++)
      for (int c = 0; c < 3; c++) v.push_back(grid.GetComputedValue(c, r));
    return v;
  };
  // Both numbers are read once, before the changes, so the second and third case write the same
  // tripled volume. The volume must be positive, as three times 0 would change nothing.
  const int volume = k->GetField(52), price = k->GetField(48);
  ASSERT_GT(volume, 0);
  // The third case repeats the second: with the volume already there, the total does not move and
  // row 0 keeps its share. When it does move, say from volumes 10, 20, 70 to 10, 60, 70, row 0
  // falls from 10 to about 7.14 per cent although its own volume is unchanged.
  struct Case {
    int field, value;
    bool othersMove;  // the other rows' shares change
  } cases[] = {{48, price + 1, false}, {52, volume * 3, true}, {52, volume * 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const std::vector<double> before = values();
    // One field number with its value. The data is written first, then the key is updated, and the
    // row is refreshed last, so that it is computed from the new quote.
    const int32_t pair[2] = {c.field, c.value};
    zstock::ApplyFields(k->GetIDText(), pair, 1);
    k->UpdateQuote();
    grid.RefreshRow(1);
    const std::vector<double> row = values();
    grid.RefreshAll(FALSE);
    // The doubles are compared exactly, so the refresh of one row has to reach the same results as
    // the whole one, to the last bit.
    EXPECT_EQ(row, values());
    EXPECT_EQ(row[0] != before[0], c.othersMove) << "row 0's share";
  }
}

// Goes from a grid that is too short to one with room to spare, and checks the bar, the button and
// the first visible row along the way.
TEST_F(SectorInputTest, TheScrollBarAndCycleButtonShowOnlyWhileRowsDoNotFit) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  CSectorGrid& grid = pPane->GetGrid();
  ASSERT_GT(grid.GetRowCount(), 8);
  grid.MoveWindow(0, 0, 600, grid.GetMinHeight() + 4 * grid.GetRowHeight());
  ASSERT_LT(grid.GetRowsPerPage(), grid.GetRowCount());
  EXPECT_TRUE(grid.GetScrollBar().IsWindowVisible());
  EXPECT_TRUE(grid.GetCycleButton().IsWindowVisible());
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(grid.GetScrollBar().GetScrollInfo(&si));
  // The range ends at the last row's index and the page is the number of visible rows. Windows
  // then lets the thumb go up to nMax - nPage + 1: for 20 rows and 4 a page that is 19 - 4 + 1 =
  // 16, the same limit the top row has.
  EXPECT_EQ(si.nMax, grid.GetRowCount() - 1);
  EXPECT_EQ(static_cast<int>(si.nPage), grid.GetRowsPerPage());

  // The thumb moves the rows, never past the last page.
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
  EXPECT_EQ(grid.GetTopRow(), 3);
  EXPECT_EQ(grid.GetScrollBar().GetScrollPos(), 3);
  // Asks for the last row on top. With 20 rows and 4 a page, 19 must be cut to 16 so that the page
  // stays full.
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, grid.GetRowCount() - 1), 0);
  EXPECT_EQ(grid.GetTopRow(), grid.GetRowCount() - grid.GetRowsPerPage());

  // The button and Scroll Lock toggle cycling and keep it in the settings.
  d->SetCycleMode(0);
  // Settings and grid both start with cycling off, so that the click below is seen to switch both
  // on.
  grid.SetCycle(FALSE, 5);
  grid.SendMessage(WM_COMMAND, MAKEWPARAM(CSectorGrid::kCycleButtonID, BN_CLICKED),
                   reinterpret_cast<LPARAM>(grid.GetCycleButton().m_hWnd));
  EXPECT_TRUE(grid.IsCycling());
  EXPECT_EQ(d->GetCycleMode(), 1);
  EXPECT_EQ(grid.GetCycleButton().GetCheck(), 1);
  // The key goes to the pane and not to the grid, yet it must flip the same state and store it in
  // the same setting.
  pPane->OnKeyDown(VK_SCROLL, 1, 0);
  EXPECT_FALSE(grid.IsCycling());
  EXPECT_EQ(d->GetCycleMode(), 0);

  // Every row in view: no bar, no button, the first row on top.
  grid.MoveWindow(0, 0, 600, grid.GetFullHeight() + 20);
  EXPECT_FALSE(grid.GetScrollBar().IsWindowVisible());
  EXPECT_FALSE(grid.GetCycleButton().IsWindowVisible());
  // The top row stood at the last page before the window grew. It has to be pulled back to 0, as
  // there is no bar left to reach the rows above.
  EXPECT_EQ(grid.GetTopRow(), 0);
}

// A member's name under the mouse is a link: underlined while hovered, a
// double click opens the member; the hover ends once the cursor left the name.
TEST_F(SectorInputTest, ANameUnderTheMouseIsALinkUntilTheCursorLeavesIt) {
  // Works with two kinds of input: mouse messages sent straight to the grid start a hover, while
  // the timer looks at the real cursor position.
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CSectorGrid& grid = pPane->GetGrid();
  grid.MoveWindow(0, 0, 900, grid.GetMinHeight() + 4 * grid.GetRowHeight());
  RECT cell{};
  ASSERT_TRUE(grid.GetCellRect(0, 0, &cell));
  const int y = (cell.top + cell.bottom) / 2;
  // Draws the grid anew and samples the cell's last pixel row just where the name begins. The
  // bitmap is one row taller than the cell's bottom so that this row lies inside it.
  auto underline = [&]() {
    sectortest::MemoryBitmap bitmap(grid, 900, cell.bottom + 1);
    grid.DrawToDC(&bitmap.dc, 1);
    return bitmap.dc.GetPixel(cell.left + 4, cell.bottom - 1);
  };
  const COLORREF plain = underline();
  const PaneHooks saved = GetPaneHooks();
  std::vector<std::string> opened;
  // The hook captures a local vector, so the saved hooks are put back at the end of the test.
  GetPaneHooks().fnSetTypedCommand = [&opened](CWnd*, const CString& text) { opened.emplace_back(text); };
  // The link is the text and not the cell: it starts a few pixels in, so left + 1 misses it and
  // left + 4 hits it. A hover of -1 means no row.
  struct Case {
    const char* what;
    int x;
    int hover;
  } cases[] = {
      {"on the name", cell.left + 4, 0},
      {"on the cell's empty rest", cell.right - 2, -1},
      {"left of the name", cell.left + 1, -1},
  };
  for (const Case& c : cases) {
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, y));
    EXPECT_EQ(grid.GetHoverRow(), c.hover) << c.what;
  }
  // Hovered: underlined in the name's colour; a double click opens the member.
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 4, y));
  EXPECT_NE(underline(), plain);
  grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.left + 4, y));
  char id[64] = "";
  ASSERT_TRUE(pPane->GetRowSymbolID(0, id));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find(id), std::string::npos) << opened[0];
  // The timer ends the hover only once the cursor is off the name's cell.
  CPoint inside(cell.left + 4, y), outside(cell.left + 4, cell.bottom + 2 * grid.GetRowHeight());
  // SetCursorPos takes screen coordinates, while the cell rectangle is in the grid's client
  // coordinates.
  grid.ClientToScreen(&inside);
  grid.ClientToScreen(&outside);
  ::SetCursorPos(inside.x, inside.y);
  grid.SendMessage(WM_TIMER, 3, 0);
  EXPECT_EQ(grid.GetHoverRow(), 0);
  ::SetCursorPos(outside.x, outside.y);
  grid.SendMessage(WM_TIMER, 3, 0);
  EXPECT_EQ(grid.GetHoverRow(), -1);
  EXPECT_EQ(underline(), plain);
  // Without a hovered name a double click opens nothing.
  grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.right - 2, y));
  EXPECT_EQ(opened.size(), 1u);
  GetPaneHooks() = saved;
}

// The scale cases fit one rule: a set of lines needs twice the text height for a line. At a text
// of 12, 11 lines need 264, so 300 has room and 263 drops to 5; 3 lines need 72, so 70 shows none.
// A text height of 0 gives no lines.
TEST(SectorBarChart, ScaleLinesAndLabelsThatStaggerThenShortenThenGo) {
  const struct {
    int height, text, lines;
  } scales[] = {{300, 12, 11}, {263, 12, 5}, {120, 12, 5}, {72, 12, 3}, {70, 12, 0}, {100, 0, 0}};
  for (const auto& c : scales) EXPECT_EQ(CSectorBarChartWnd::ScaleLines(c.height, c.text), c.lines) << c.height;
  // Twelve names of four characters (48 pixels at 6 a byte) over areas that get narrower.
  const std::vector<int> widths(12, 48), lengths(12, 4);
  // Staggering gives a name the room of two slots. A slot of 30 yields 60 pixels, enough for 48; a
  // slot of 20 yields 40, so two characters of 12 pixels are kept; a slot of 10 yields 20, enough
  // for one; a slot of 5 yields 10, less than a single character.
  const struct {
    int area;
    BOOL ok, staggered;
    int chars;
  } cases[] = {
      {12 * 60, TRUE, FALSE, 3},  // side by side
      {12 * 30, TRUE, TRUE, 3},   // every second one a row lower
      {12 * 20, TRUE, TRUE, 2},   // cut to two characters
      {12 * 10, TRUE, TRUE, 1},   // to one
      {12 * 5, FALSE, TRUE, 0},   // no names at all
  };
  for (const auto& c : cases) {
    // Both outputs start at -1, a value no case expects, so one that FitLabels leaves unwritten is
    // noticed, also when it returns FALSE.
    BOOL staggered = -1;
    int chars = -1;
    EXPECT_EQ(CSectorBarChartWnd::FitLabels(widths, lengths, c.area, 6, &staggered, &chars), c.ok) << c.area;
    EXPECT_EQ(staggered, c.staggered) << c.area;
    EXPECT_EQ(chars, c.chars) << c.area;
  }
  BOOL staggered = FALSE;
  int chars = 0;
  EXPECT_FALSE(CSectorBarChartWnd::FitLabels({}, {}, 500, 6, &staggered, &chars)) << "no names";
}

// The chart's names link like the grid's: hovered underlined until the
// cursor leaves; a click on a bar selects its member.
TEST_F(SectorInputTest, TheBarChartsNamesAreLinksAndABarSelectsItsMember) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CSectorBarChartWnd& chart = pPane->GetChart();
  chart.MoveWindow(0, 0, 1600, 360);
  sectortest::MemoryBitmap bitmap(chart, 1600, 360);
  CDC& mem = bitmap.dc;
  chart.DrawToDC(&mem, 1);
  const CRect plot = chart.GetPlotRect();
  ASSERT_GT(plot.Height(), 100);
  int first = -1;
  // Names that are not drawn have an empty rectangle; the search ends at the first row that has
  // one with an area.
  for (int r = 0; r < pPane->GetSymbolCount() && first < 0; r++)
    if (!chart.GetLabelRect(r).IsRectEmpty()) first = r;
  ASSERT_GE(first, 0) << "some names are drawn";
  const CRect label = chart.GetLabelRect(first);
  EXPECT_GE(label.top, plot.bottom) << "under the plot";
  const CPoint on = label.CenterPoint();
  chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(on.x, on.y));
  EXPECT_EQ(chart.GetHoverRow(), first);
  chart.DrawToDC(&mem, 1);
  // Read from the bitmap after drawing again, as a hover changes nothing in a picture painted
  // earlier.
  const COLORREF line = mem.GetPixel(on.x, label.bottom - 2);
  // Straight above the name, near the chart's top edge: still over the chart but off the label, so
  // leaving the name is enough to end the hover.
  CPoint away(on.x, 2);
  chart.ClientToScreen(&away);
  ::SetCursorPos(away.x, away.y);
  chart.SendMessage(WM_TIMER, 3, 0);
  EXPECT_EQ(chart.GetHoverRow(), -1);
  chart.DrawToDC(&mem, 1);
  EXPECT_NE(mem.GetPixel(on.x, label.bottom - 2), line) << "the underline goes with the hover";
  // A click on the last member's bar slot selects it.
  const int last = pPane->GetSymbolCount() - 1;
  // The centre of the member's slot is used, so the click does not depend on where the name below
  // is drawn.
  const CPoint bar = chart.GetItemRect(last).CenterPoint();
  chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
  char id[64] = "";
  ASSERT_TRUE(pPane->GetRowSymbolID(last, id));
  EXPECT_EQ(pPane->GetSectorModeData()->GetActiveSymbolID(0), CString(id));
}

TEST_F(SectorInputTest, TheBarChartsTitleRunsDownItsLeftAndEachBarHasATip) {
  CSectorPaneWnd* pPane = OpenMembers();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  CSectorBarChartWnd& chart = pPane->GetChart();
  const std::vector<CString> change = CSectorBarChartWnd::TitleCells(1);
  // The three characters take two bytes apiece in this multibyte text, so the first cell has
  // length 2. Type 4 lies outside the three Types and gives no cells.
  ASSERT_EQ(change.size(), 4u) << "three characters and the per cent";
  EXPECT_EQ(change.back(), "%");
  EXPECT_EQ(change[0].GetLength(), 2);
  EXPECT_EQ(CSectorBarChartWnd::TitleCells(2).size(), 3u) << "a volume has no per cent";
  EXPECT_TRUE(CSectorBarChartWnd::TitleCells(4).empty());

  chart.MoveWindow(0, 0, 1600, 360);
  sectortest::MemoryBitmap bitmap(chart, 1600, 360);
  CDC& mem = bitmap.dc;
  d->SetType(1);
  chart.DrawToDC(&mem, 1);
  const CRect plot = chart.GetPlotRect();
  ASSERT_GT(plot.Height(), 100);
  // The title's ink lies left of the scale texts, in colour 21.
  const COLORREF ink = SectorColor(&chart, 21);
  // Adds 1 for a pixel that has exactly the title's colour. A lower limit is tested and not a
  // fixed number, since the shapes, and with them the count, depend on the font.
  int inked = 0;
  for (int x = 5; x < 14; x++)
    for (int y = plot.top; y < plot.bottom; y++) inked += mem.GetPixel(x, y) == ink;
  EXPECT_GT(inked, 20);

  // Tips name the member under the bar and its value by Type.
  const CPoint bar = chart.GetItemRect(0).CenterPoint();
  // The hit test answers with the row, which later serves as the tip's id, or -1 where there is no
  // bar. It has to cope with a null info pointer, as passed here.
  EXPECT_EQ(chart.OnToolHitTest(bar, nullptr), 0);
  EXPECT_EQ(chart.OnToolHitTest(CPoint(2, 2), nullptr), -1) << "outside the bars";
  CString name;
  pPane->GetRowDisplayName(0, name);
  double v = 0;
  // The expected text is made from the same measure for Type 1, with two decimals and a per cent
  // sign: 1.5 becomes "1.50%".
  ASSERT_TRUE(SectorMeasure(pPane->GetRowStockKey(0), 1, &v));
  CString value;
  value.Format("%.2f%%", v);
  const CString tip = chart.GetTipText(0);
  EXPECT_GE(tip.Find(name), 0) << tip;
  EXPECT_GE(tip.Find(value), 0) << tip;
  // Imitates the tooltip's request for text, with the row in idFrom. The pointer is read after the
  // message has returned, so the chart must keep the text beyond its handler.
  NMTTDISPINFOA info{};
  info.hdr.hwndFrom = chart.m_hWnd;
  info.hdr.idFrom = 0;
  info.hdr.code = TTN_NEEDTEXTA;
  chart.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(info.lpszText, static_cast<LPCSTR>(tip));
  d->SetType(2);
  chart.DrawToDC(&mem, 1);
  ASSERT_TRUE(SectorMeasure(pPane->GetRowStockKey(0), 2, &v));
  value.Format("%.0f", v);
  EXPECT_GE(chart.GetTipText(0).Find(value), 0) << "the volume, whole";
  // A row past the end gives an empty text.
  EXPECT_EQ(chart.GetTipText(10000), "");
}

}  // namespace
