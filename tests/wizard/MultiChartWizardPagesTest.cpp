// The multi-chart grid's wizard pages: the list page's switches; the display
// page refusing a mark without a symbol, resolving a typed one on Return and
// keeping the cycle time while pages do not cycle.
#include "MultiChartModeData.h"
#include "MultiChartWizardPages.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

// Drives the two pages from a default record whose switches are set opposite to what the test
// expects afterwards, so a value that was never written back shows up as a failure. Control runs
// through one step: the list page, Next, a refused Finish, a corrected symbol and a second Finish.
// The refusal is seen through m_sheet, which TearDown stops before the base fixture is taken down.
class MultiChartWizardPagesTest : public MarketWizardFixture {
 protected:
  void SetUp() override {
    MarketWizardFixture::SetUp();
    m_sheet.Start();
  }
  void TearDown() override {
    m_sheet.Stop();
    MarketWizardFixture::TearDown();
  }
  static CMultiChartModeData* Of(CModeData* p) { return dynamic_cast<CMultiChartModeData*>(p); }
  SheetMessages m_sheet;
};

TEST_F(MultiChartWizardPagesTest, ListMarkAndGridReachThePane) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CMultiChartModeData* def = Of(GetDefaultPaneRecord().GetModeDataOfKind(12));
  ASSERT_NE(def, nullptr);
  def->SetLockSymbol(0);
  def->SetShowSymbolID(1);
  def->SetMark(0);
  def->SetMarkID("");
  def->SetCycleMode(0);
  // The 9 must survive to the end: 999 is typed over it later, but with cycling off the stored
  // time stays as it was.
  def->SetCycleTime(9);
  def->SetRow(3);
  def->SetCol(3);
  CString typed;
  // The expected text comes from the same lookup as the symbol, so the test does not depend on how
  // the name is spelled.
  ASSERT_TRUE(CTradeUtil::GetSymbolDisplayText("2317.TW", typed));
  Run(12, 0, {[&](HWND h) {
        HWND list = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(list, 1101) && !GetDlgItem(list, 1125)) << "the list page";
        EXPECT_FALSE(Enabled(list, 1121));
        // BM_CLICK toggles the box and notifies the page, so the lock goes from 0 to 1 and, with
        // the next line, the symbol ID switch from 1 to 0.
        SendDlgItemMessageA(list, 1181, BM_CLICK, 0, 0);
        SendDlgItemMessageA(list, 1183, BM_CLICK, 0, 0);
        dlgtest::Click(h, ID_WIZNEXT);

        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1125)) << "the display page, the kind's last";
        EXPECT_FALSE(Visible(h, ID_WIZNEXT));
        EXPECT_FALSE(Enabled(page, 1122)) << "pages do not cycle";
        EXPECT_EQ(dlgtest::Text(page, 1125), "");
        SendDlgItemMessageA(page, 1182, BM_CLICK, 0, 0);  // a mark without a symbol
        dlgtest::Click(h, ID_WIZFINISH);
        EXPECT_EQ(m_sheet.ids, std::vector<UINT>{43519});
        ASSERT_EQ(ShownPage(h), page);
        HWND box = GetDlgItem(page, 1125);
        SetFocus(box);
        dlgtest::Type(page, 1125, "2317");
        // The key goes straight to PreTranslateMessage because a message merely sent to the box
        // would bypass that step. A true result means the page consumed Return, so it goes no
        // further.
        MSG m{box, WM_KEYDOWN, VK_RETURN, 0};
        EXPECT_TRUE(CWnd::FromHandlePermanent(page)->PreTranslateMessage(&m));
        EXPECT_EQ(dlgtest::Text(page, 1125), std::string(typed));
        dlgtest::Type(page, 1123, "4");
        dlgtest::Type(page, 1122, "999");  // not checked while not cycling
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  CMultiChartModeData* b = Of(Record()->GetModeDataOfKind(12));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetSortColumn(), 1) << "the lock";
  EXPECT_EQ(b->GetShowSymbolID(), 0);
  EXPECT_EQ(b->GetMark(), 1);
  // The record holds the symbol itself, while the box shows its display text.
  EXPECT_EQ(b->GetMarkID(), "2317.TW");
  EXPECT_EQ(b->GetRow(), 4);
  EXPECT_EQ(b->GetCol(), 3);
  EXPECT_EQ(b->GetCycleTime(), 9);
}

}  // namespace
