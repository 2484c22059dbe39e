// The wizard's sheet over a page: every kind's settings from the defaults and
// the pane, Finish copying them into the pane's record, and the start page's
// choice, buttons and captions as the three callers open it.
#include "WizardFixture.h"

#include <memory>

#include "SignalModeData.h"
#include "WizardPage.h"

namespace {

using namespace wizardtest;

class WizardSheetTest : public WizardFixture {};

// Defaults of every kind (the font step on all but kind 8, the signal
// board's alert lists filled), the pane's own object for the chosen kind;
// Finish copies into the object a pane holds or gives it a new one.
TEST_F(WizardSheetTest, DefaultsPaneSettingsAndApplyForEveryKind) {
  ASSERT_TRUE(Open({panetest::Page({{{4}}})}));
  for (int k = 1; k <= 16; k++) {
    CModeData* d = GetDefaultPaneRecord().GetModeDataOfKind(k);
    ASSERT_NE(d, nullptr) << k;
    d->SetSyncTradeBar(7);
    d->SetTextFontFace("MarkerFace");
  }
  CModeData* own = Record()->GetModeDataOfKind(4);
  ASSERT_NE(own, nullptr);
  own->SetSyncTradeBar(3);

  CWizardPropertySheet sheet("", &m_main);
  sheet.m_nKindIndex = 3;
  sheet.SetTargetPane(FrameAt(0)->GetActivePane());
  for (int k = 1; k <= 16; k++) {
    CModeData* d = sheet.GetModeDataOfKind(k);
    EXPECT_EQ(d->GetRuntimeClass(), GetModeDataClassTable().GetAt(k)) << k;
    if (k != 10) {
      EXPECT_EQ(d->GetSyncTradeBar(), k == 4 ? 3 : 7) << "kind " << k;
    }
    EXPECT_EQ(d->GetTextFontFace() == "MarkerFace", k == 8) << "the font step, kind " << k;
  }
  auto* signal = dynamic_cast<CSignalModeData*>(sheet.GetModeDataOfKind(8));
  ASSERT_NE(signal, nullptr);
  EXPECT_GT(signal->GetAlertCount(), 0);
  EXPECT_EQ(signal->GetAlertSelectIDs().GetSize(), signal->GetAlertIDs().GetSize());
  // Kind 8: an empty chosen-list order is a copy of the switched-on lists;
  // a stored order stays.
  auto* defSignal = dynamic_cast<CSignalModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(8));
  ASSERT_NE(defSignal, nullptr);
  CStringArray on, order, none;
  on.Add("AL000002.TW");
  on.Add("AL000003.TW");
  order.Add("AL000003.TW");
  defSignal->SetAlertIDs(on);
  for (const bool stored : {false, true}) {
    defSignal->CopyAlertIDs(stored ? order : none);
    CWizardPropertySheet again("", &m_main);
    again.LoadDefaultSettings();
    auto* s8 = dynamic_cast<CSignalModeData*>(again.GetModeDataOfKind(8));
    ASSERT_NE(s8, nullptr);
    const CStringArray& want = stored ? order : on;
    ASSERT_EQ(s8->GetAlertSelectIDs().GetSize(), want.GetSize()) << stored;
    for (int i = 0; i < want.GetSize(); i++) EXPECT_EQ(s8->GetAlertSelectIDs()[i], want[i]) << stored;
    EXPECT_EQ(s8->GetAlertIDs().GetSize(), 2) << "kept";
  }
  EXPECT_EQ(sheet.GetModeDataOfKind(0), sheet.GetModeDataOfIndex(-1)) << "the plain object";
  EXPECT_EQ(sheet.GetModeDataOfKind(17), sheet.GetModeDataOfIndex(16));

  // Finish: the pane's own object of kind 4 stays and takes the copy; every
  // other kind is a new object the record owns.
  for (int k = 1; k <= 16; k++) sheet.GetModeDataOfKind(k)->SetSyncTradeBar(100 + k);
  Record()->SetMode(4);
  for (int k = 1; k <= 16; k++) {
    ASSERT_TRUE(sheet.ApplyToTarget(k)) << k;
    CModeData* held = Record()->GetModeDataOfKind(k);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, sheet.GetModeDataOfKind(k));
    EXPECT_EQ(held->GetSyncTradeBar(), 100 + k);
    EXPECT_EQ(held->GetRuntimeClass(), GetModeDataClassTable().GetAt(k));
  }
  EXPECT_EQ(Record()->GetModeDataOfKind(4), own);
  EXPECT_FALSE(sheet.ApplyToTarget(0));
  EXPECT_FALSE(sheet.ApplyToTarget(17));
  sheet.SetTargetPaneOnly(nullptr);
  EXPECT_FALSE(sheet.ApplyToTarget(4)) << "no pane";
}

// The start page on an empty pane: nothing chosen, Next and Finish disabled
// (the second posted state wins); a kind enables Finish, and Finish applies
// it. The captions get their mnemonics once however often the page shows.
TEST_F(WizardSheetTest, StartPageOnAnEmptyPaneWaitsForAKind) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  std::string finishText;
  const int kind = Run(0, 0,
                       {[&](HWND h) {
                          HWND page = ShownPage(h);
                          ASSERT_NE(page, nullptr);
                          EXPECT_EQ(dlgtest::Text(page, CWizardPage::IDC_TEXT), std::string(Str(47054)));
                          char title[64] = {};
                          GetWindowTextA(h, title, sizeof title);
                          EXPECT_STREQ(title, "新增視窗") << "the start page's caption titles the wizard";
                          EXPECT_FALSE(Enabled(h, ID_WIZNEXT));
                          EXPECT_FALSE(Enabled(h, ID_WIZFINISH));
                          EXPECT_FALSE(Visible(h, ID_WIZBACK));
                          for (int i = 0; i < 16; i++)
                            EXPECT_EQ(SendDlgItemMessageA(page, 8439 + i, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
                          dlgtest::Click(page, 8439 + 8);  // the signal board
                        },
                        [&](HWND h) {
                          HWND page = ShownPage(h);
                          EXPECT_TRUE(Enabled(h, ID_WIZFINISH));
                          EXPECT_NE(SendDlgItemMessageA(page, 8447, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
                          EXPECT_EQ(dlgtest::Text(page, CWizardPage::IDC_TEXT), std::string(Str(47055 + 8)));
                          EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, CWizardPage::IDC_PREVIEW)));
                          EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, CWizardPage::IDC_PLACEHOLDER)));
                          // Shown again: the captions keep one mnemonic each.
                          SendMessageA(page, WM_NULL, 0, 0);
                          CWizardSettingPage::ApplyCaptionRule(CWnd::FromHandle(h));
                          finishText = dlgtest::Text(h, ID_WIZFINISH);
                          EXPECT_EQ(dlgtest::Text(h, IDCANCEL).find("(&C)"), dlgtest::Text(h, IDCANCEL).rfind("(&C)"));
                          dlgtest::Click(h, ID_WIZFINISH);
                        }});
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(finishText.find("(&K)"), finishText.rfind("(&K)"));
  EXPECT_NE(finishText.find("(&K)"), std::string::npos);
  EXPECT_NE(Record()->GetModeDataOfKind(9), nullptr);
}

// Cancel changes nothing: no callback, the record as it was.
TEST_F(WizardSheetTest, CancelLeavesThePaneAlone) {
  ASSERT_TRUE(Open({panetest::Page({{{4}}})}));
  const int held = Record()->GetModeDataCount();
  const CString before = SavedSettingsText(*Record()->GetModeDataOfKind(4));
  EXPECT_EQ(Run(0, 4, {[](HWND h) { dlgtest::Cancel(h); }}), 0);
  EXPECT_EQ(Record()->GetModeDataCount(), held);
  EXPECT_EQ(SavedSettingsText(*Record()->GetModeDataOfKind(4)), before);
}

// Where the match report may not be shown, its button goes and the two under
// it move up by its height; arriving with it chosen chooses nothing when the
// mode does not allow it.
TEST_F(WizardSheetTest, AHiddenKindsButtonClosesItsGap) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  m_nAppMode = 0;
  Run(0, 0, {[&](HWND h) {
                HWND page = ShownPage(h);
                EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 8452)));
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 8452)));
                const CRect gone = Rect(page, 8452), above = Rect(page, 8451);
                EXPECT_EQ(Rect(page, 8453).top, above.bottom) << "kind 15 moved up to where kind 14 was";
                EXPECT_NEAR(Rect(page, 8454).top - Rect(page, 8453).top, gone.Height(), 1) << "one step below it";
                dlgtest::Cancel(h);
              }});
}

}  // namespace
