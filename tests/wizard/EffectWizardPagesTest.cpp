// The comparison chart's wizard pages over the scenario market: the watch
// list's first symbol shown without a stored one, a typed symbol resolved on
// Return and told to the sheet at once, the rotation time kept while not
// rotating; the display page's line width and switches.
#include "EffectModeData.h"
#include "EffectWizardPages.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

class EffectWizardPagesTest : public MarketWizardFixture {
 protected:
  static CEffectModeData* Of(CModeData* p) { return dynamic_cast<CEffectModeData*>(p); }
};

TEST_F(EffectWizardPagesTest, SymbolResolvedAtOnceAndDisplayReachThePane) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CEffectModeData* def = Of(GetDefaultPaneRecord().GetModeDataOfKind(16));
  ASSERT_NE(def, nullptr);
  def->ClearActiveSymbol();
  stock.firstSymbol = "2330.TW";
  def->m_nRotate = 0;
  def->m_nCycleTime = 7;
  def->m_nLockSymbol = 0;
  def->m_nDrawGrid = 1;
  def->m_nHidePrice = 0;
  CString first, typed;
  ASSERT_TRUE(CTradeUtil::GetSymbolDisplayText("2330.TW", first));
  ASSERT_TRUE(CTradeUtil::GetSymbolDisplayText("2317.TW", typed));
  Run(16, 0, {[&](HWND h) {
        auto* sheet = dynamic_cast<CWizardPropertySheet*>(CWnd::FromHandlePermanent(h));
        ASSERT_NE(sheet, nullptr);
        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1183)) << "the symbol page";
        EXPECT_EQ(dlgtest::Text(page, 1121), std::string(first)) << "the watch list's first";
        EXPECT_EQ(first.Left(5), "2330 ") << "a default exchange's symbol without its suffix";
        EXPECT_FALSE(Enabled(page, 1123)) << "not rotating";
        HWND box = GetDlgItem(page, 1121);
        SetFocus(box);
        dlgtest::Type(page, 1121, "2317");
        MSG m{box, WM_KEYDOWN, VK_RETURN, 0};
        auto* p = CWnd::FromHandlePermanent(page);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->PreTranslateMessage(&m)) << "Return is the box's";
        EXPECT_EQ(dlgtest::Text(page, 1121), std::string(typed));
        EXPECT_EQ(GetFocus(), box);
        CString live;
        EXPECT_TRUE(Of(sheet->GetModeDataOfKind(16))->GetActiveSymbol(live));
        EXPECT_EQ(live, "2317.TW") << "told at once";
        dlgtest::Type(page, 1123, "999");  // not checked while not rotating
        CheckDlgButton(page, 1161, BST_CHECKED);
        CheckDlgButton(page, 1162, BST_UNCHECKED);
        dlgtest::Click(page, 1161);
        dlgtest::Click(h, ID_WIZNEXT);

        HWND display = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(display, 25003)) << "the display page, the kind's last";
        EXPECT_FALSE(Visible(h, ID_WIZNEXT));
        dlgtest::SelectRow(display, 1245, 2, true);
        CheckDlgButton(display, 1181, BST_UNCHECKED);
        dlgtest::Click(display, 1181);
        CheckDlgButton(display, 25003, BST_CHECKED);
        dlgtest::Click(display, 25003);
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  CEffectModeData* b = Of(Record()->GetModeDataOfKind(16));
  ASSERT_NE(b, nullptr);
  CString symbol;
  EXPECT_TRUE(b->GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2317.TW");
  EXPECT_EQ(b->m_nLockSymbol, 1);
  EXPECT_EQ(b->m_nCycleTime, 7) << "not written while not rotating";
  EXPECT_EQ(b->m_nLineWidth, 3);
  EXPECT_EQ(b->m_nDrawGrid, 0);
  EXPECT_EQ(b->m_nHidePrice, 1);
}

}  // namespace
