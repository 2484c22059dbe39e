// The single-symbol pane's wizard pages over a pane of kind 1, opened as the
// change-kind command opens them: the step strip and its clicks, Back moved
// onto Next on the last page, the layouts' sub-chart lists, the rotation's
// range check keeping Finish on its page, and what Finish writes.
#include "WizardFixture.h"

#include <algorithm>

#include "TickModeData.h"
#include "WizardPage.h"
#include "WizardSettingPage.h"

namespace {

using namespace wizardtest;

class TickWizardPagesTest : public WizardFixture {
 protected:
  CTickModeData* Tick() { return dynamic_cast<CTickModeData*>(Record()->GetModeDataOfKind(1)); }
  static std::vector<int> Kinds(HWND page) {
    std::vector<int> v;
    const int n = int(SendDlgItemMessageA(page, 1242, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; i++) v.push_back(int(SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, i, 0)));
    return v;
  }
  static int SelectedKind(HWND page) {
    const int i = int(SendDlgItemMessageA(page, 1242, CB_GETCURSEL, 0, 0));
    return i < 0 ? -1 : int(SendDlgItemMessageA(page, 1242, CB_GETITEMDATA, i, 0));
  }
  static CVerticalTab* Strip(HWND page) { return static_cast<CVerticalTab*>(CWnd::FromHandlePermanent(GetDlgItem(page, 8464))); }
  static void ClickHeader(HWND page, int k) {
    CVerticalTab* strip = Strip(page);
    const CPoint pt = strip->GetHeaderRect(k).CenterPoint();
    strip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  }
};

TEST_F(TickWizardPagesTest, StepsLayoutsRangeCheckAndFinish) {
  ASSERT_TRUE(Open({panetest::Page({{{1}}})}));
  Tick()->SetLayout(1);  // not read: the change-kind command starts from the defaults
  CRect backAtNext;
  int firstOfThree = -1;

  const int kind = Run(1, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1121)) << "the symbol page first";
         CVerticalTab* strip = Strip(page);
         ASSERT_NE(strip, nullptr);
         ASSERT_EQ(strip->GetHeaderCount(), 7) << "the kind, its five pages, Finish";
         EXPECT_EQ(strip->GetHeaderTitle(0), Str(36002));
         EXPECT_EQ(strip->GetHeaderTitle(1), Str(47101));
         EXPECT_EQ(strip->GetHeaderText(2), Str(47201));
         EXPECT_EQ(strip->GetHeaderTitle(6), Str(47100));
         EXPECT_EQ(strip->GetActiveTab(), 1);
         EXPECT_TRUE(Enabled(h, ID_WIZNEXT));
         EXPECT_TRUE(Visible(h, ID_WIZNEXT));
         backAtNext = Rect(h, ID_WIZNEXT);
         ClickHeader(page, 1);  // its own header: nothing
         ClickHeader(page, 0);
       },
       [&](HWND h) {
         EXPECT_TRUE(GetDlgItem(ShownPage(h), CWizardPage::IDC_FIRST_KIND)) << "header 0: the start page";
         EXPECT_NE(SendDlgItemMessageA(ShownPage(h), 8439, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "kind 1 chosen";
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         ASSERT_TRUE(GetDlgItem(ShownPage(h), 1121)) << "Next: the kind's pages again";
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1107)) << "the layout page";
         EXPECT_TRUE(Visible(h, ID_WIZNEXT));
         EXPECT_EQ(Strip(page)->GetActiveTab(), 2);
         // The default layout 4 offers neither child kind 1 nor 2; layout 1
         // offers kind 1, and layout 2 drops it again for its default, kind 2.
         EXPECT_EQ(SelectedKind(page), 3);
         const auto four = Kinds(page);
         EXPECT_EQ(std::find(four.begin(), four.end(), 1), four.end());
         EXPECT_EQ(std::find(four.begin(), four.end(), 2), four.end());
         dlgtest::Click(page, 1103);
         EXPECT_EQ(SelectedKind(page), 3) << "a kind the layout allows stays";
         const auto one = Kinds(page);
         const int at = int(std::find(one.begin(), one.end(), 1) - one.begin());
         ASSERT_LT(at, int(one.size()));
         dlgtest::SelectRow(page, 1242, at, true);
         dlgtest::Click(page, 1104);
         const auto two = Kinds(page);
         EXPECT_EQ(std::find(two.begin(), two.end(), 1), two.end());
         EXPECT_EQ(SelectedKind(page), 2);
         dlgtest::Click(page, 1105);
         dlgtest::SelectRow(page, 1242, 0, true);
         firstOfThree = Kinds(page)[0];
         // A rotation of 2 seconds is refused: the wizard stays on this page.
         CheckDlgButton(page, 1183, BST_CHECKED);
         dlgtest::Click(page, 1183);
         SetDlgItemTextA(page, 1121, "2");
         dlgtest::Click(h, ID_WIZNEXT);
       },
       // The range's message first.
       [&](HWND h) {
         ASSERT_EQ(GetDlgItem(h, ID_WIZFINISH), nullptr) << "the message box";
         dlgtest::Ok(h);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1107)) << "still the layout page";
         SetDlgItemTextA(page, 1121, "12");
         ClickHeader(page, 5);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1203)) << "header 5: the child windows, the last page";
         EXPECT_FALSE(Visible(h, ID_WIZNEXT));
         EXPECT_EQ(Rect(h, ID_WIZBACK), backAtNext) << "Back where Next was";
         ClickHeader(page, 6);  // the last header presses Finish
       }});
  EXPECT_EQ(kind, 1);
  ASSERT_NE(Tick(), nullptr);
  EXPECT_EQ(Tick()->GetLayout(), 3);
  EXPECT_EQ(Tick()->GetRotate(), 1);
  EXPECT_EQ(Tick()->GetCycleTime(), 12);
  EXPECT_EQ(Tick()->GetSubchart(), firstOfThree) << "the entry the user picked";
}

// Back from the last page puts Back where it was and Next back.
TEST_F(TickWizardPagesTest, LeavingTheLastPageRestoresBackAndNext) {
  ASSERT_TRUE(Open({panetest::Page({{{1}}})}));
  CRect back;
  Run(1, 0, {[&](HWND h) {
               back = Rect(h, ID_WIZBACK);
               ClickHeader(ShownPage(h), 5);
             },
             [&](HWND h) { dlgtest::Click(h, ID_WIZBACK); },
             [&](HWND h) {
               EXPECT_EQ(Strip(ShownPage(h))->GetActiveTab(), 4) << "the volume page";
               EXPECT_TRUE(Visible(h, ID_WIZNEXT));
               EXPECT_EQ(Rect(h, ID_WIZBACK), back);
               dlgtest::Cancel(h);
             }});
}

// The chart, volume and child pages: the percent box chooses its scale, the
// market-order and alert marks stay off, volume off saves 1 whatever the
// radios show, and the rotation keeps its order and check marks.
TEST_F(TickWizardPagesTest, ChartVolumeAndChildPagesSave) {
  ASSERT_TRUE(Open({panetest::Page({{{1}}})}));
  CTickModeData* def = dynamic_cast<CTickModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(1));
  ASSERT_NE(def, nullptr);
  def->SetShowMOPrice(1);
  def->SetVolume(3);
  CUIntArray none;
  def->SetRotatePaneIDs(none);
  def->SetSelectRotatePaneIDs(none);
  std::vector<int> chosen;
  Run(1, 0,
      {[&](HWND h) { ClickHeader(ShownPage(h), 3); },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1175)) << "the chart page";
         EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1185)));
         SendMessageA(page, WM_COMMAND, MAKEWPARAM(1121, EN_SETFOCUS), LPARAM(GetDlgItem(page, 1121)));
         EXPECT_EQ(IsDlgButtonChecked(page, 1167), BST_CHECKED);
         SetDlgItemTextA(page, 1121, "40");
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         EXPECT_EQ(IsDlgButtonChecked(page, 1181), BST_CHECKED) << "volume 3 shows the volume";
         EXPECT_EQ(IsDlgButtonChecked(page, 1182), BST_CHECKED);
         dlgtest::Click(page, 1181);  // off
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1182)));
         dlgtest::Click(h, ID_WIZNEXT);
       },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1203)) << "the child page";
         EXPECT_EQ(dlgtest::Rows(page, 1203), 0);
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1102)));
         const int offered = dlgtest::Rows(page, 1202);
         EXPECT_EQ(offered, 43) << "every child kind but the two system ones";
         for (int i = 0; i < 3; i++) dlgtest::Click(page, 1101);
         EXPECT_EQ(dlgtest::Rows(page, 1202), offered - 3);
         // Uncheck the last, move it up: its mark goes with it.
         SendDlgItemMessageA(page, 1203, LB_SETCURSEL, 2, 0);
         CCheckListBox* list = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(page, 1203)));
         list->SetCheck(2, 0);
         dlgtest::Click(page, 1103);
         EXPECT_EQ(list->GetCheck(1), 0);
         for (int i = 0; i < 3; i++) chosen.push_back(int(list->GetItemData(i)));
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  CTickModeData* t = Tick();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetYScale(), 4);
  EXPECT_EQ(t->GetPercent(), 40);
  EXPECT_EQ(t->GetShowMOPrice(), 0);
  EXPECT_EQ(t->GetVolume(), 1);
  EXPECT_EQ(t->GetVolumeScale(), 2) << "from the cleared radios";
  ASSERT_EQ(t->GetRotatePaneIDs().GetSize(), 3);
  for (int i = 0; i < 3; i++) EXPECT_EQ(int(t->GetRotatePaneIDs()[i]), chosen[size_t(i)]);
  ASSERT_EQ(t->GetSelectRotatePaneIDs().GetSize(), 2);
  EXPECT_EQ(int(t->GetSelectRotatePaneIDs()[0]), chosen[0]);
  EXPECT_EQ(int(t->GetSelectRotatePaneIDs()[1]), chosen[2]);
}

}  // namespace
