// The K chart's first wizard page over a pane, as the change-kind command
// opens it: the frequency list (period 1 shown as 2), the rotation's range
// check while rotation is on, and what Finish writes.
#include "WizardFixture.h"

#include "KChartModeData.h"

namespace {

using namespace wizardtest;

class KChartWizardPagesTest : public WizardFixture {};

TEST_F(KChartWizardPagesTest, FrequencySwitchesAndRotationReachThePane) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(10));
  ASSERT_NE(def, nullptr);
  def->SetFreq(1);
  int chosenFreq = 0;
  const int kind = Run(10, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1242)) << "the K chart's first page";
         const int n = dlgtest::Rows(page, 1242, true);
         ASSERT_EQ(n, 13) << "periods 2 to 13 and 17";
         EXPECT_EQ(SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, 0, 0), 2);
         EXPECT_EQ(dlgtest::Selected(page, 1242, true), 0) << "period 1 shows as 2";
         EXPECT_NE(dlgtest::Text(h, ID_WIZFINISH).find("(&K)"), std::string::npos) << "this page's caption rule";
         dlgtest::SelectRow(page, 1242, 3, true);
         chosenFreq = int(SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, 3, 0));
         dlgtest::Click(page, 1161);
         CheckDlgButton(page, 1182, BST_CHECKED);
         dlgtest::Click(page, 1182);
         SetDlgItemTextA(page, 1123, "2");
         dlgtest::Click(h, ID_WIZFINISH);
       },
       [&](HWND h) {
         ASSERT_EQ(GetDlgItem(h, ID_WIZFINISH), nullptr) << "the range's message";
         dlgtest::Ok(h);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1242));
         SetDlgItemTextA(page, 1123, "20");
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  EXPECT_EQ(kind, 10);
  auto* k = dynamic_cast<CKChartModeData*>(Record()->GetModeDataOfKind(10));
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->GetFreq(), chosenFreq);
  EXPECT_EQ(k->GetLockSymbol(), TRUE);
  EXPECT_EQ(k->GetSymbolRotate(), 1);
  EXPECT_EQ(k->GetSymbolCycleTime(), 20);
}

}  // namespace
