// The K chart's first wizard page over a pane, as the change-kind command
// opens it: the frequency list (period 1 shown as 2), the rotation's range
// check while rotation is on, and what Finish writes.
#include "WizardFixture.h"

#include "KChartModeData.h"
#include "MarketModeData.h"
#include "VerticalTab.h"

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

namespace {

using namespace wizardtest;

class FontAndLinePagesTest : public WizardFixture {
 protected:
  static CVerticalTab* Strip(HWND page) {
    return static_cast<CVerticalTab*>(CWnd::FromHandlePermanent(GetDlgItem(page, 8464)));
  }
};

// The index line: a stored line kind of 11 shows the first entry with the
// radios locked on the second type and no overlap, and Finish writes 11 back
// that way; the font page is the kind's last, its strip naming the steps.
TEST_F(FontAndLinePagesTest, IndexLineKeepsAFixedLineKind) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<CAdvModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(3));
  ASSERT_NE(def, nullptr);
  def->SetAdvID(11);
  def->SetType(1);
  def->SetOverlap(1);
  Run(3, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1183)) << "the line page";
         EXPECT_EQ(dlgtest::Selected(page, 1242, true), 0);
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1161)));
         EXPECT_EQ(IsDlgButtonChecked(page, 1162), BST_CHECKED);
         EXPECT_EQ(IsDlgButtonChecked(page, 1183), BST_UNCHECKED);
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1244)) << "the font page";
         EXPECT_FALSE(Visible(h, ID_WIZNEXT)) << "the kind's last page";
         CVerticalTab* strip = Strip(page);
         ASSERT_EQ(strip->GetHeaderCount(), 4);
         EXPECT_EQ(strip->GetHeaderTitle(0), Str(36004));
         EXPECT_EQ(strip->GetHeaderTitle(2), Str(47109));
         EXPECT_EQ(strip->GetActiveTab(), 2);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  auto* adv = dynamic_cast<CAdvModeData*>(Record()->GetModeDataOfKind(3));
  ASSERT_NE(adv, nullptr);
  EXPECT_EQ(adv->GetAdvID(), 11);
  EXPECT_EQ(adv->GetType(), 2);
  EXPECT_EQ(adv->GetOverlap(), 0);
}

// The K chart holds its first and last pages: the strip names steps 1 and 5
// of the kind, and the font page is the last.
TEST_F(FontAndLinePagesTest, KChartStripNamesTheStepsItHolds) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  Run(10, 0,
      {[&](HWND h) {
         CVerticalTab* strip = Strip(ShownPage(h));
         ASSERT_EQ(strip->GetHeaderCount(), 4);
         EXPECT_EQ(strip->GetHeaderTitle(1), Str(47130));
         EXPECT_EQ(strip->GetHeaderTitle(2), Str(47134));
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         EXPECT_FALSE(Visible(h, ID_WIZNEXT));
         EXPECT_EQ(Strip(ShownPage(h))->GetActiveTab(), 2);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  EXPECT_NE(Record()->GetModeDataOfKind(10), nullptr);
}

}  // namespace
