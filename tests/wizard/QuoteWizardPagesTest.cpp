// The quote board's wizard pages over a pane, as the change-kind command
// opens them: an unknown column set shows the default one, rows go through
// their spin, the cycle time is checked only while pages cycle and kept
// when cycling is off.
#include <ZephTitleMgr.h>

#include "PaneModeData.h"
#include "TempDir.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

// Drives the quote board's wizard (kind 4) through its controls and checks what reaches the pane.
// A test opens one pane, writes starting values into the default pane record, from which a change
// of kind takes its settings, and hands Run a list of steps that share the test's locals by
// reference. Once Run returns, Quote() reads the pane's own record, not the default one.
class QuoteWizardPagesTest : public MarketWizardFixture {
 protected:
  void SetUp() override {
    MarketWizardFixture::SetUp();
    ASSERT_TRUE(titles.Init(dir.path().c_str()));
    ASSERT_TRUE(titles.AddNewTitle("U1", "自選欄位", 5, "2,48,52"));
    stock.titles = &titles;
  }
  // CheckDlgButton changes the mark without notifying the page, so the click must follow for the
  // page to react.
  static void Switch(HWND page, int nID, bool bOn) {
    CheckDlgButton(page, nID, bOn ? BST_CHECKED : BST_UNCHECKED);
    dlgtest::Click(page, nID);
  }
  CQuoteModeData* Quote() { return dynamic_cast<CQuoteModeData*>(Record()->GetModeDataOfKind(4)); }
  // Declared before titles, so the directory is created first and outlives the manager initialised
  // with its path.
  zephtest::TempDir dir;
  CZephTitleMgr titles;
};

TEST_F(QuoteWizardPagesTest, ListColumnsAndDisplayReachTheBoard) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<CQuoteModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(4));
  ASSERT_NE(def, nullptr);
  // No column set has this ID, so the column page has to fall back; the default set's ID is what
  // Finish must then store.
  def->SetTitleListID("GONE");
  def->SetCycleMode(0);
  def->SetCycleTime(7);
  std::unique_ptr<CZephTitle> first(titles.GetDefault());
  ASSERT_NE(first, nullptr);
  const CString defaultID = first->GetID();
  Run(4, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1182)) << "the list page";
         EXPECT_NE(dlgtest::Text(h, ID_WIZFINISH).find("(&K)"), std::string::npos) << "the first page's caption rule";
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1121)));
         Switch(page, 1181, true);
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1124)) << "the column page";
         EXPECT_EQ(dlgtest::Selected(page, 1242, true), titles.GetDefaultIndex()) << "the default set";
         EXPECT_FALSE(dlgtest::Text(page, 1123).empty()) << "its field names";
         EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 1103)));
         dlgtest::Type(page, 1124, "3");
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1245)) << "the display page";
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1122)));
         Switch(page, 1185, true);
         dlgtest::Type(page, 1122, "200");
         dlgtest::Click(h, ID_WIZFINISH);
       },
       [&](HWND h) {
         // Finish with 200 while cycling is on raises a message box, and that box, not the sheet,
         // is this step's h. The missing Finish button tells the two apart.
         ASSERT_EQ(GetDlgItem(h, ID_WIZFINISH), nullptr) << "the range's message";
         dlgtest::Ok(h);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1245)) << "the page kept";
         // The box still holds 200. With cycling off Finish accepts it but does not store it, so
         // the 7 set before Run survives.
         Switch(page, 1185, false);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  CQuoteModeData* q = Quote();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->GetTitleListID(), defaultID);
  EXPECT_EQ(q->GetRow(), 3);
  EXPECT_TRUE(q->GetLockSymbol());
  EXPECT_FALSE(q->GetCycleMode());
  EXPECT_EQ(q->GetCycleTime(), 7) << "kept while pages do not cycle";
}

// The group page, the kind's last: a stored group no longer offered is
// dropped; an added one is chosen and ticked; Finish writes the lists.
TEST_F(QuoteWizardPagesTest, GroupPageDropsAGroupNoLongerOffered) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<CQuoteModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(4));
  ASSERT_NE(def, nullptr);
  CStringArray ids;
  ids.Add("GONE");
  CUIntArray types, selected;
  // Ids and types run in parallel, one entry per group; selected holds positions in them, so 0
  // ticks "GONE".
  types.Add(2);
  selected.Add(0);
  def->SetGroupIDArray(ids);
  def->SetGroupTypeArray(types);
  def->SetSelectedGroupArray(selected);
  auto next = [](HWND h) { dlgtest::Click(h, ID_WIZNEXT); };
  Run(4, 0,
      {next, next, next,
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1205)) << "the group page";
         EXPECT_FALSE(Visible(h, ID_WIZNEXT)) << "the kind's last page";
         EXPECT_EQ(dlgtest::Rows(page, 1203), 0) << "the stored group is not offered";
         ASSERT_GT(dlgtest::Rows(page, 1202), 0);
         EXPECT_EQ(dlgtest::Row(page, 1202, 0), std::string(Str(46001)));
         dlgtest::SelectRow(page, 1202, 0);
         dlgtest::Click(page, 1103);
         EXPECT_EQ(dlgtest::Rows(page, 1203), 1);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  CQuoteModeData* q = Quote();
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->GetGroupIDArray().GetSize(), 1);
  EXPECT_EQ(q->GetGroupIDArray()[0], "");
  // The type shows the lists were replaced, not appended to: the stored entry had type 2, the
  // added one has 1.
  EXPECT_EQ(q->GetGroupTypeArray()[0], 1u);
  ASSERT_EQ(q->GetSelectedGroupArray().GetSize(), 1);
  EXPECT_EQ(q->GetSelectedGroupArray()[0], 0u);
}

}  // namespace
