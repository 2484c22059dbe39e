// The signal board's alert-list page over the scenario's alert lists: the
// default is chosen and switched on; none switched on refuses (43509); an
// added list is switched on, and two give the board three tabs of columns
// (one for all).
#include "SettingsSheet.h"
#include "SignalModeData.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

class SignalWizardPagesTest : public MarketWizardFixture {};

TEST_F(SignalWizardPagesTest, SwitchedOnListsGiveTheTabs) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  std::vector<UINT> messages;
  const SettingsSheetHooks saved = GetSettingsSheetHooks();
  GetSettingsSheetHooks().fnShowMessageId = [&](CWnd*, UINT nID, UINT) {
    messages.push_back(nID);
    return IDOK;
  };
  int chosen = 0;
  Run(8, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1204)) << "the alert-list page";
         EXPECT_NE(dlgtest::Text(h, ID_WIZFINISH).find("(&K)"), std::string::npos);
         auto* list = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(page, 1202)));
         ASSERT_NE(list, nullptr);
         chosen = list->GetCount();
         ASSERT_EQ(chosen, 1) << "the default alert list";
         EXPECT_EQ(list->GetCheck(0), 1);
         list->SetCheck(0, 0);
         dlgtest::Click(h, ID_WIZFINISH);
         EXPECT_EQ(messages, std::vector<UINT>{43509});
         ASSERT_EQ(ShownPage(h), page) << "the page kept";
         ASSERT_GT(dlgtest::Rows(page, 1204), 0);
         dlgtest::SelectRow(page, 1204, 0);
         dlgtest::Click(page, 1103);
         chosen = list->GetCount();
         ASSERT_EQ(chosen, 2);
         EXPECT_EQ(list->GetCheck(1), 1) << "added switched on";
         list->SetCheck(0, 1);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  GetSettingsSheetHooks() = saved;
  auto* s = dynamic_cast<CSignalModeData*>(Record()->GetModeDataOfKind(8));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetAlertSelectIDs().GetSize(), chosen);
  EXPECT_EQ(s->GetAlertIDs().GetSize(), 2);
  EXPECT_EQ(s->GetColumnWidths().size(), 3u) << "a tab each and one for all";
  EXPECT_EQ(s->GetStartColumns().GetSize(), 3);
}

}  // namespace
