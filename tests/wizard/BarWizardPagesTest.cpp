// The index bar's wizard pages: the constructed defaults show one checked
// item, Finish refuses a bar with nothing checked (43503), an added item is
// chosen and checked, and the display page is the kind's last.
#include "MarketModeData.h"
#include "SettingsSheet.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

// Drives the wizard for kind 2 through Run, whose callbacks each act on the wizard window, then
// reads the pane's record to see what Finish stored. The fixture's m_sheet gathers message ids, so
// a refusal can be checked by its number. It starts after the base set-up and stops before the
// base tear-down.
class BarWizardPagesTest : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    m_sheet.Start();
  }
  void TearDown() override {
    m_sheet.Stop();
    WizardFixture::TearDown();
  }
  SheetMessages m_sheet;
};

TEST_F(BarWizardPagesTest, ItemsNeedACheckedOneAndReachThePane) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  GetDefaultPaneRecord().ResetAllKinds();
  Run(2, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1203)) << "the item page";
         EXPECT_NE(dlgtest::Text(h, ID_WIZFINISH).find("(&K)"), std::string::npos) << "the first page's caption rule";
         ASSERT_EQ(dlgtest::Rows(page, 1203), 1);
         EXPECT_EQ(dlgtest::Row(page, 1203, 0), std::string(Str(43003)));
         // The row's item data is the bar's id; the same 3 is expected first in the stored array.
         EXPECT_EQ(SendDlgItemMessageA(page, 1203, LB_GETITEMDATA, 0, 0), 3);
         CCheckListBox* chosen = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(page, 1203)));
         ASSERT_NE(chosen, nullptr);
         EXPECT_EQ(chosen->GetCheck(0), 1);
         chosen->SetCheck(0, 0);
         dlgtest::Click(h, ID_WIZFINISH);
         // Comparing the whole vector also proves that no second message came.
         EXPECT_EQ(m_sheet.ids, std::vector<UINT>{43503});
         ASSERT_EQ(ShownPage(h), page) << "the page kept";
         // Picks the first offered row and adds it to the chosen list, which grows from 1 row to
         // 2.
         dlgtest::SelectRow(page, 1202, 0);
         dlgtest::Click(page, 1101);
         ASSERT_EQ(dlgtest::Rows(page, 1203), 2);
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1244)) << "the display page";
         EXPECT_FALSE(Visible(h, ID_WIZNEXT)) << "the kind's last page";
         EXPECT_EQ(IsDlgButtonChecked(page, 1182), BST_CHECKED);
         // CheckDlgButton changes the box without notifying the page, so the click after it is
         // what lets the page react.
         CheckDlgButton(page, 1182, BST_UNCHECKED);
         dlgtest::Click(page, 1182);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  auto* bar = dynamic_cast<CBarModeData*>(Record()->GetModeDataOfKind(2));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetBarIDArray().GetSize(), 2);
  EXPECT_EQ(bar->GetBarIDArray()[0], 3u);
  ASSERT_EQ(bar->GetSelectArray().GetSize(), 1);
  // Item 3 was unticked above: it stays among the bar's ids but is left out of the selection.
  EXPECT_EQ(bar->GetSelectArray()[0], bar->GetBarIDArray()[1]) << "the added item, checked";
  EXPECT_EQ(bar->GetShowTitle(), 0);
}

}  // namespace
