// The sector board's group page over the scenario's industry table and one
// national-index group (flag "0") added to it: a stored group is matched
// ignoring case, a stored key the group lacks gives way to its first; a
// national group disables the sub-groups and tells the sheet at once, and
// Finish stores the choice where the board reads it, without fields 4 to 7;
// the last page's title switch.
#include "SectorModeData.h"
#include "SettingsSheet.h"
#include "WizardFixture.h"
#include "zephStock.h"

namespace {

using namespace wizardtest;

// Runs the sector board's wizard (kind 9) against info table 26, which CStockKey holds outside the
// fixture. A table row is five strings: group name, group key, flag, sub-group name, sub-group
// key; rows sharing a group key form one group. Tests put the starting choice into the default
// pane record, step through the pages, and compare the pane's record afterwards. Refusals are
// collected in m_sheet.ids, so a step can go on after one without a message box to close.
class SectorWizardPagesTest : public MarketWizardFixture {
 protected:
  void SetUp() override {
    MarketWizardFixture::SetUp();
    CStockKey::AddInfoData(26);
    m_pRows = CStockKey::GetInfoArray(26);
    // A failure here skips the test body, yet TearDown still runs; that is why it checks m_pRows
    // and m_nAdded before touching the row.
    ASSERT_NE(m_pRows, nullptr);
    auto* national = new CStringArray;
    for (const char* s : {"加權指數", "9", "0", "", ""}) national->Add(s);
    // The array stores a bare pointer and frees nothing, so the index is kept for TearDown. Being
    // appended last, the national group is also the last row of the group list.
    m_nAdded = m_pRows->Add(national);
    m_sheet.Start();
  }
  void TearDown() override {
    if (m_pRows && m_nAdded >= 0) {
      // The cast is needed for the CStringArray destructor to run, since GetAt returns void*. The
      // row goes before the table itself is released.
      delete static_cast<CStringArray*>(m_pRows->GetAt(m_nAdded));
      m_pRows->RemoveAt(m_nAdded);
    }
    CStockKey::RemoveInfoData(26);
    m_sheet.Stop();
    MarketWizardFixture::TearDown();
  }
  static CSectorModeData* Of(CModeData* p) { return dynamic_cast<CSectorModeData*>(p); }
  static void Tick(HWND page, int nID, bool bOn) {
    CheckDlgButton(page, nID, bOn ? BST_CHECKED : BST_UNCHECKED);
    dlgtest::Click(page, nID);
  }
  CPtrArray* m_pRows = nullptr;
  INT_PTR m_nAdded = -1;
  SheetMessages m_sheet;
};

TEST_F(SectorWizardPagesTest, GroupsSubGroupsAndTheNationalIndex) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CSectorModeData* def = Of(GetDefaultPaneRecord().GetModeDataOfKind(9));
  ASSERT_NE(def, nullptr);
  def->SetGroupIdx("4");
  // The form is group key, comma, sub-group key. Group 4 exists but has no sub-group 999, so the
  // page should select the first one.
  def->SetGroupSubIdx("4,999");
  def->SetGroupID("G10010020");  // an older form of the choice
  def->SetNationalIndex(0);
  def->SetShowTitle(1);
  Run(9, 0,
      {[&](HWND h) {
        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1243)) << "the group page";
        // The permanent map returns the sheet's own C++ object; a temporary CWnd wrapper would
        // fail the dynamic_cast.
        auto* sheet = dynamic_cast<CWizardPropertySheet*>(CWnd::FromHandlePermanent(h));
        ASSERT_NE(sheet, nullptr);
        // These are the settings the open sheet works on, so a change seen here has happened
        // before Next or Finish.
        CSectorModeData* live = Of(sheet->GetModeDataOfKind(9));
        ASSERT_NE(live, nullptr);
        const int groups = dlgtest::Rows(page, 1243, true);
        ASSERT_EQ(groups, 5) << "four scenario groups and the national one";
        EXPECT_EQ(dlgtest::Selected(page, 1243, true), 3) << "the stored group";
        EXPECT_EQ(dlgtest::Rows(page, 1242, true), 1);
        EXPECT_EQ(dlgtest::Selected(page, 1242, true), 0) << "an unknown key: the first";
        EXPECT_EQ(dlgtest::Text(page, 1242), "權值股");
        EXPECT_TRUE(Enabled(page, 1242));
        dlgtest::SelectRow(page, 1243, groups - 1, true);
        EXPECT_EQ(live->GetNationalIndex(), 1) << "told at once";
        EXPECT_FALSE(Enabled(page, 1242));
        EXPECT_EQ(dlgtest::Rows(page, 1242, true), 1);
        EXPECT_EQ(dlgtest::Text(page, 1242), "");
        dlgtest::SelectRow(page, 1243, 0, true);
        EXPECT_EQ(live->GetNationalIndex(), 0);
        EXPECT_TRUE(Enabled(page, 1242));
        EXPECT_GT(dlgtest::Rows(page, 1242, true), 1) << "the industries";
        // Chosen again after the switch to an ordinary group and back, so that Finish has the
        // national group to store.
        dlgtest::SelectRow(page, 1243, groups - 1, true);
        dlgtest::Click(h, ID_WIZNEXT);
        dlgtest::Click(h, ID_WIZNEXT);
        HWND fonts = ShownPage(h);
        ASSERT_NE(fonts, page);
        ASSERT_TRUE(GetDlgItem(fonts, 1184)) << "the font page, the kind's last";
        EXPECT_FALSE(Visible(h, ID_WIZNEXT));
        EXPECT_EQ(IsDlgButtonChecked(fonts, 1184), BST_CHECKED);
        CheckDlgButton(fonts, 1184, BST_UNCHECKED);
        dlgtest::Click(fonts, 1184);
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  CSectorModeData* b = Of(Record()->GetModeDataOfKind(9));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetGroupIdx(), "9");
  // The national row has no sub-group key, so the group key and comma stand alone.
  EXPECT_EQ(b->GetGroupSubIdx(), "9,");
  EXPECT_EQ(b->GetGroupID(), "") << "the older form would override the choice";
  EXPECT_EQ(b->GetNationalIndex(), 1);
  EXPECT_EQ(b->GetShowTitle(), 0) << "the font page's title switch";
  // Fields 0 to 3 stay shown; from 4 on they are stored as 0 for a national group.
  for (int i = 0; i < CSectorModeData::kFields; i++) EXPECT_EQ(b->GetShowField(i), i < 4 ? 1 : 0) << i;
}

// A stored group in another case is the same group.
TEST_F(SectorWizardPagesTest, StoredGroupAndKeyMatchIgnoringCase) {
  CStringArray* row = new CStringArray;
  for (const char* s : {"外匯", "FX", "1", "美元", "Usd"}) row->Add(s);
  CStringArray* row2 = new CStringArray;
  for (const char* s : {"外匯", "FX", "1", "日圓", "Jpy"}) row2->Add(s);
  // Both rows carry the key FX, so they make one group with two sub-groups.
  const INT_PTR a = m_pRows->Add(row), b2 = m_pRows->Add(row2);
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CSectorModeData* def = Of(GetDefaultPaneRecord().GetModeDataOfKind(9));
  ASSERT_NE(def, nullptr);
  def->SetGroupIdx("fx");
  def->SetGroupSubIdx("FX,JPY");
  Run(9, 0, {[&](HWND h) {
        HWND page = ShownPage(h);
        EXPECT_EQ(dlgtest::Text(page, 1243), "外匯");
        EXPECT_EQ(dlgtest::Text(page, 1242), "日圓");
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  // The table's spelling is stored, not the one the setting came with: JPY went in and Jpy comes
  // out.
  EXPECT_EQ(Of(Record()->GetModeDataOfKind(9))->GetGroupSubIdx(), "FX,Jpy");
  // The higher index goes first, because RemoveAt shifts later rows down and would leave b2
  // pointing at the wrong place. The national row lies below both, so m_nAdded stays valid for
  // TearDown.
  for (INT_PTR i : {b2, a}) {
    delete static_cast<CStringArray*>(m_pRows->GetAt(i));
    m_pRows->RemoveAt(i);
  }
}

// The display page: a stored cycle time shows; no field and neither half
// refuse; a national group chosen after a visit limits the page when it
// shows again, and Finish stores no rotation, panels or fields 4 to 7.
TEST_F(SectorWizardPagesTest, DisplayPageLimitsOfANationalGroupAndItsRefusals) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CSectorModeData* def = Of(GetDefaultPaneRecord().GetModeDataOfKind(9));
  ASSERT_NE(def, nullptr);
  def->SetGroupIdx("4");
  def->SetNationalIndex(0);
  def->SetShowTable(1);
  def->SetShowChart(1);
  // Starts at 2 so that the type 1 forced by a national group later shows as a change.
  def->SetType(2);
  def->SetChartRotate(1);
  def->SetShowIdxInfo(1);
  def->SetShowScatter(1);
  def->SetCycleMode(1);
  def->SetCycleSec(10);
  for (int i = 0; i < CSectorModeData::kFields; i++) def->SetShowField(i, 1);
  Run(9, 0,
      {[&](HWND h) {
        HWND group = ShownPage(h);
        dlgtest::Click(h, ID_WIZNEXT);
        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1197)) << "the display page";
        EXPECT_EQ(dlgtest::Text(page, 1121), "10");
        for (int id : {1193, 1184, 1197, 1186, 1122, 1162}) EXPECT_TRUE(Enabled(page, id)) << id;
        // The field boxes are consecutive: field i is control 1189 + i, so 1193 to 1196 are fields
        // 4 to 7.
        for (int id = 1189; id <= 1196; id++) Tick(page, id, false);
        dlgtest::Click(h, ID_WIZFINISH);
        EXPECT_EQ(m_sheet.ids, std::vector<UINT>{43522});
        ASSERT_EQ(ShownPage(h), page);
        Tick(page, 1189, true);
        Tick(page, 1182, false);
        Tick(page, 1183, false);
        // Next is held back by the page's checks just as Finish was. A field is ticked again by
        // now, so the refusal comes from the missing halves; ids accumulates, hence both numbers
        // below.
        dlgtest::Click(h, ID_WIZNEXT);
        EXPECT_EQ(m_sheet.ids, (std::vector<UINT>{43522, 43504}));
        ASSERT_EQ(ShownPage(h), page) << "neither half";
        Tick(page, 1182, true);
        Tick(page, 1183, true);
        dlgtest::Click(h, ID_WIZBACK);
        ASSERT_EQ(ShownPage(h), group);
        dlgtest::SelectRow(group, 1243, dlgtest::Rows(group, 1243, true) - 1, true);
        dlgtest::Click(h, ID_WIZNEXT);
        // The same window returns instead of a new one, so the limits have to be applied when the
        // page is shown, not just when it is created.
        ASSERT_EQ(ShownPage(h), page);
        for (int id : {1193, 1196, 1184, 1197, 1186, 1122, 1162, 1163}) EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_EQ(IsDlgButtonChecked(page, 1161), BST_CHECKED) << "type 1 forced";
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  CSectorModeData* b = Of(Record()->GetModeDataOfKind(9));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetNationalIndex(), 1);
  EXPECT_EQ(b->GetType(), 1);
  EXPECT_EQ(b->GetChartRotate(), 0);
  EXPECT_EQ(b->GetShowIdxInfo(), 0);
  EXPECT_EQ(b->GetShowScatter(), 0);
  EXPECT_EQ(b->GetCycleSec(), 10);
  // Field 0 is the one box ticked again after the loop cleared them all.
  for (int i = 0; i < CSectorModeData::kFields; i++) EXPECT_EQ(b->GetShowField(i), i == 0 ? 1 : 0) << i;
}

}  // namespace
