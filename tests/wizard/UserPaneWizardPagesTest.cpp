// The single pages of the user pane and the quick report: the address saved
// as typed and the scroll switch; the quick report's radios placed by the
// account's trade kinds, the layout taken from the checked radio, and the
// trade-bar link stored only with layout 8.
#include "QuickReportModeData.h"
#include "QuickReportSettingSheet.h"
#include "RegionResources.h"
#include "UserPaneModeData.h"
#include "UserPaneWizardPages.h"
#include "WizardFixture.h"
#include "zwin/Utf8.h"

namespace {

using namespace wizardtest;

// Plays a user's steps on the running wizard and checks what the user pane (kind 13) and the quick
// report (kind 15) leave in the pane's record. Where stored values matter, a test first writes
// known ones into the default record, because the sheet starts from the defaults when the pane
// holds no object of that kind. Run returns the kind Finish applied, and Record() then gives the
// pane's own copy. Page opening comes before Run, and loops that store close the page after each
// round.
class UserPaneWizardPagesTest : public WizardFixture {};

TEST_F(UserPaneWizardPagesTest, TheAddressIsSavedAsTypedWithTheScrollSwitch) {
  // The empty string shows that a cleared address is stored as empty and does not fall back to the
  // default's.
  for (const char* typed : {"file:///home/demo/board.html", ""}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
    auto* def = dynamic_cast<CUserPaneModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(13));
    ASSERT_NE(def, nullptr);
    // Both presets differ from the values entered later, so a Finish that copied nothing would
    // leave this address and 1 in the pane and fail.
    def->SetLinkAddr("http://sim.local/start.html");
    def->SetShowScroll(1);
    EXPECT_EQ(Run(13, 0, {[&](HWND h) {
                HWND page = ShownPage(h);
                ASSERT_TRUE(GetDlgItem(page, 1121)) << "the user pane's page";
                EXPECT_EQ(dlgtest::Text(page, 1121), "http://sim.local/start.html");
                EXPECT_EQ(IsDlgButtonChecked(page, 1181), BST_CHECKED);
                EXPECT_FALSE(Visible(h, ID_WIZNEXT)) << "first and last page";
                EXPECT_TRUE(Enabled(h, ID_WIZFINISH));
                EXPECT_NE(dlgtest::Text(h, ID_WIZFINISH).find("(&K)"), std::string::npos) << "the caption rule";
                dlgtest::Type(page, 1121, typed);
                // CheckDlgButton sets the mark without notifying the page, so the click follows to
                // let it react.
                CheckDlgButton(page, 1181, BST_UNCHECKED);
                dlgtest::Click(page, 1181);
                dlgtest::Click(h, ID_WIZFINISH);
              }}),
              13);
    auto* b = dynamic_cast<CUserPaneModeData*>(Record()->GetModeDataOfKind(13));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetLinkAddr(), typed);
    EXPECT_EQ(b->GetShowScroll(), 0);
    Close();
  }
}

// Back from another kind's pages to the start page, then the user pane:
// the sheet holds the start page and 287 only, and Finish gives kind 13.
TEST_F(UserPaneWizardPagesTest, BackFromAnotherKindLeavesOnlyTheUserPanesPage) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  int pages = 0;
  EXPECT_EQ(Run(1, 0,
                {[&](HWND h) { dlgtest::Click(h, ID_WIZBACK); },
                 [&](HWND h) {
                   // Button ids start at 8439 for kind 1, so kind k has 8438 + k: 8451 is kind 13.
                   dlgtest::Click(ShownPage(h), 8439 + 12);
                   dlgtest::Click(h, ID_WIZNEXT);
                 },
                 [&](HWND h) {
                   ASSERT_TRUE(GetDlgItem(ShownPage(h), 1121)) << "the user pane's page";
                   // The permanent map gives the sheet object itself; FromHandle could return a
                   // temporary CWnd, on which the cast would fail.
                   auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(h));
                   ASSERT_NE(sheet, nullptr);
                   pages = sheet->GetPageCount();
                   dlgtest::Click(h, ID_WIZFINISH);
                 }}),
            13);
  EXPECT_EQ(pages, 2);
}

// TestMask takes no argument, so the case's mask reaches the page through this global, which must
// be set before Run.
int g_mask = 0;
int TestMask() { return g_mask; }

class QuickReportWizardPageTest : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    CQuickReportLayoutPage::SetSupportMaskSource(TestMask);
  }
  void TearDown() override {
    // The source is static and would outlast the test, so it is cleared for those that follow.
    CQuickReportLayoutPage::SetSupportMaskSource(nullptr);
    WizardFixture::TearDown();
  }
};

// Clears 1161 to 1180 and checks id, then clicks so that the page acts on it. The trade-bar box
// 1181 lies outside the range and keeps its mark.
void ChooseRadio(HWND page, int id) {
  CheckRadioButton(page, 1161, 1180, id);
  dlgtest::Click(page, id);
}

TEST_F(QuickReportWizardPageTest, RadiosFollowTheAccountAndOnlyLayout8StoresTheLink) {
  struct Case {
    const char* name;
    // In the rows below, bit 1 goes with radio 1164 and bit 2 with 1165: 3 shows both, 17 = 16 + 1
    // shows 1164 only.
    int mask, stored, storedSync;
    bool holdingShown, futuresShown;
    int checked;
    int choose;  // the radio clicked, 0 for none
    bool tickSync;
    // Where a radio is clicked, the layout here is its id less 1161: 1169 gives 8, 1166 gives 5.
    // Without a click the stored layout stays, even 2, for which 1161 is checked.
    int layout, sync;  // stored after Finish
  } cases[] = {
      {"securities and futures: the compact report with its link", 3, 0, 0, true, true, 1161, 1169, true, 8, 1},
      {"futures only: 1165 moves up", 2, 4, 0, false, true, 1165, 0, false, 4, 0},
      {"no combo offers 2: 1161 checked, the layout kept", 1, 2, 0, true, false, 1161, 0, false, 2, 0},
      {"the second radio takes its combo's first entry", 17, 8, 1, true, false, 1169, 1162, false, 1, 1},
      {"another layout leaves the link", 1, 8, 1, true, false, 1169, 1166, false, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_mask = c.mask;
    ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
    auto* def = dynamic_cast<CQuickReportModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(15));
    ASSERT_NE(def, nullptr);
    def->SetLayout(c.stored);
    def->SetSyncTradeBar(c.storedSync);
    EXPECT_EQ(Run(15, 0, {[&](HWND h) {
                HWND page = ShownPage(h);
                ASSERT_TRUE(GetDlgItem(page, 1244)) << "the quick report's page";
                EXPECT_FALSE(Visible(h, ID_WIZNEXT)) << "first and last page";
                EXPECT_EQ(dlgtest::Text(h, ID_WIZFINISH).find("(&K)"), std::string::npos) << "no caption rule";
                EXPECT_EQ(Visible(page, 1164), c.holdingShown);
                EXPECT_EQ(Visible(page, 1165), c.futuresShown);
                EXPECT_FALSE(Visible(page, 1242)) << "system pages are not edited";
                if (c.futuresShown) {
                  // Both rectangles are in page coordinates. With 1164 hidden, a combo ending at
                  // 100 and 20 high wants the top of 1165 between 100 and 160.
                  const CRect combo = Rect(page, 1243), futures = Rect(page, 1165);
                  EXPECT_GT(futures.top, combo.bottom);
                  if (c.holdingShown) EXPECT_GT(futures.top, Rect(page, 1164).bottom);
                  else EXPECT_LT(futures.top, combo.bottom + 3 * combo.Height()) << "where 1164 would stand";
                }
                EXPECT_EQ(IsDlgButtonChecked(page, c.checked), BST_CHECKED);
                EXPECT_EQ(Enabled(page, 1181), c.stored == 8);
                EXPECT_EQ(IsDlgButtonChecked(page, 1181), c.storedSync ? BST_CHECKED : BST_UNCHECKED);
                if (c.choose) ChooseRadio(page, c.choose);
                // The box must follow the click at once, before Finish; without a click, layout
                // equals stored and the state is unchanged.
                EXPECT_EQ(Enabled(page, 1181), c.layout == 8);
                if (c.tickSync) {
                  CheckDlgButton(page, 1181, BST_CHECKED);
                  dlgtest::Click(page, 1181);
                }
                dlgtest::Click(h, ID_WIZFINISH);
              }}),
              15);
    auto* b = dynamic_cast<CQuickReportModeData*>(Record()->GetModeDataOfKind(15));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetLayout(), c.layout);
    EXPECT_EQ(b->GetSyncTradeBar(), c.sync);
    Close();
  }
}

TEST_F(QuickReportWizardPageTest, BothPagesSpeakTheSimplifiedRegion) {
  zephtest::RegionResourceScope simplified(true);
  ASSERT_TRUE(simplified.Region());
  // Set before the pages are built, as their captions are compared byte for byte with the strings
  // below.
  zwin::SetAnsiCodePage(936);  // as the program runs the CN region
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  const struct {
    // Control ids repeat between pages (1181 is on both), so a text is found by kind and id
    // together.
    int kind, id;
    const char* text;
  } cases[] = {{13, 1181, "\xCF\xD4\xCA\xBE\xB9\xF6\xB6\xAF\xCC\xF5"},  // GB2312 texts of the CN library
               {15, 1161, "\xCE\xAF\xCD\xD0\xBB\xD8\xB1\xA8"},
               {15, 1181, "\xC1\xAA\xB6\xAF\xCF\xC2\xB5\xA5\xC0\xB8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Run(c.kind, 0, {[&](HWND h) {
          EXPECT_EQ(dlgtest::Text(ShownPage(h), c.id), c.text);
          dlgtest::Cancel(h);
        }},
        false);
  }
  // Code page 950, Traditional Chinese, is put back for the tests that follow.
  zwin::SetAnsiCodePage(950);
}

}  // namespace
