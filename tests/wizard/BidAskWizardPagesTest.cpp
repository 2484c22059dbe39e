// The bid/ask chart's wizard pages over the scenario's market groups: the
// index told to the sheet at once and deciding the display page's market
// box; the display page's switches, data set code, refusals and a stored
// frequency kept; the chart list showing the pane's own; the font page's
// title switch.
#include "BidAskModeData.h"
#include "BidAskWizardPages.h"
#include "WizardFixture.h"

namespace {

using namespace wizardtest;

// Seeds the default record for kind 7, walks the wizard's pages forward, back and forward again in
// a single Run callback, and then checks what reached the pane's record. The seeded values mostly
// differ from the expected ones, so a page that fails to write shows up. Message ids gathered by
// m_sheet tell why Finish was refused, and the sheet's own mode data is read midway to catch
// changes made before Finish.
class BidAskWizardPagesTest : public MarketWizardFixture {
 protected:
  void SetUp() override {
    MarketWizardFixture::SetUp();
    m_sheet.Start();
  }
  void TearDown() override {
    m_sheet.Stop();
    MarketWizardFixture::TearDown();
  }
  static CBidAskModeData* Of(CModeData* p) { return dynamic_cast<CBidAskModeData*>(p); }
  static void Press(HWND page, int nID) { SendDlgItemMessageA(page, nID, BM_CLICK, 0, 0); }
  // The position in the market list doubles as the row in the index page's combo box, so the test
  // can select a market by its symbol; -1 means the symbol is absent.
  static int RowOf(const std::vector<BidAskMarket>& markets, const char* id) {
    for (size_t i = 0; i < markets.size(); i++)
      if (markets[i].strSymbols == id) return int(i);
    return -1;
  }
  SheetMessages m_sheet;
};

TEST_F(BidAskWizardPagesTest, IndexDisplayChartsAndFontsReachThePane) {
  const std::vector<BidAskMarket> markets = GetBidAskMarkets();
  const int tse = RowOf(markets, "TSE.TW"), otc = RowOf(markets, "OTC.TW");
  ASSERT_GE(tse, 0);
  ASSERT_GE(otc, 0);
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  CBidAskModeData* def = Of(GetDefaultPaneRecord().GetModeDataOfKind(7));
  ASSERT_NE(def, nullptr);
  def->SetID("OTC.TW");
  // No frequency button stands for 999, so it tests both what is shown for such a value and that
  // it survives Finish.
  def->SetFreq(999);
  def->SetShowChart(1);
  def->SetShowTable(1);
  def->SetRotate(0);
  def->SetDataType(0);
  def->SetShowTitle(1);
  // Just columns 0 and 1 start shown, so two presses on the display page are enough to leave none.
  for (int i = 0; i < 12; i++) def->SetShowCol(i, i < 2);
  CUIntArray ids, active;
  // Charts 2 and 5 are listed but 5 alone is active, which gives the chart page one unticked and
  // one ticked row.
  ids.Add(2);
  ids.Add(5);
  active.Add(5);
  def->SetChartIDs(ids);
  def->SetSelectChartIDs(active);
  Run(7, 0,
      {[&](HWND h) {
        auto* sheet = dynamic_cast<CWizardPropertySheet*>(CWnd::FromHandlePermanent(h));
        ASSERT_NE(sheet, nullptr);
        // This is the sheet's working data, not the default record seeded above, so it shows a
        // page's writes while the wizard is still open.
        CBidAskModeData* live = Of(sheet->GetModeDataOfKind(7));
        HWND index = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(index, 1242)) << "the index page";
        EXPECT_EQ(dlgtest::Rows(index, 1242, true), int(markets.size()));
        EXPECT_EQ(dlgtest::Selected(index, 1242, true), otc);
        dlgtest::SelectRow(index, 1242, tse, true);
        EXPECT_EQ(live->GetID(), "TSE.TW") << "told at once";
        dlgtest::Click(h, ID_WIZNEXT);

        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1286)) << "the display page";
        EXPECT_TRUE(Visible(page, 1285)) << "TSE.TW's own box";
        EXPECT_FALSE(Visible(page, 1286));
        EXPECT_EQ(IsDlgButtonChecked(page, 1162), BST_CHECKED) << "an unknown frequency shows as five minutes";
        EXPECT_FALSE(Enabled(page, 1198)) << "the whole market";
        // BM_CLICK toggles a check box and notifies the page, unlike CheckDlgButton. The data type
        // was seeded as 0 and has to end as 100100.
        Press(page, 1169);
        Press(page, 1198);
        Press(page, 1201);
        Press(page, 1182);  // the chart off
        // With the chart off, the controls that depend on it are greyed; turning it on again must
        // bring them back, except those that rotation also governs.
        for (int id : {1243, 1181, 1184, 1242, 1121}) EXPECT_FALSE(Enabled(page, id)) << id;
        Press(page, 1182);
        EXPECT_TRUE(Enabled(page, 1243));
        EXPECT_FALSE(Enabled(page, 1121)) << "not rotating";
        Press(page, 1185);
        Press(page, 1186);  // no column left: refused at Finish
        // Going back is allowed with no column shown, and so is Next further down; the check waits
        // for Finish.
        dlgtest::Click(h, ID_WIZBACK);
        ASSERT_EQ(ShownPage(h), index);
        dlgtest::SelectRow(index, 1242, otc, true);
        dlgtest::Click(h, ID_WIZNEXT);
        // The same window is shown again, so its market box has to follow the new index each time
        // the page appears, not just when it is created.
        ASSERT_EQ(ShownPage(h), page);
        EXPECT_FALSE(Visible(page, 1285));
        EXPECT_TRUE(Visible(page, 1286)) << "OTC.TW's own box";
        dlgtest::Click(h, ID_WIZNEXT);

        HWND charts = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(charts, 1203)) << "the chart list page";
        auto* p = dynamic_cast<CBidAskWizardChartPage*>(CWnd::FromHandlePermanent(charts));
        ASSERT_NE(p, nullptr);
        CCheckListBox& chosen = p->GetChooser().GetChosen();
        ASSERT_EQ(chosen.GetCount(), 2) << "the pane's own list";
        EXPECT_EQ(chosen.GetCheck(0), 0);
        EXPECT_EQ(chosen.GetCheck(1), 1);
        EXPECT_EQ(dlgtest::Rows(charts, 1202), 8);
        dlgtest::Click(charts, 1101);  // the first offered, below the last chosen
        // Unticks chart 5, while the chart just added below it arrives ticked.
        chosen.SetCheck(1, 0);
        dlgtest::Click(h, ID_WIZNEXT);

        HWND fonts = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(fonts, 1246)) << "the font page, the kind's last";
        EXPECT_FALSE(Visible(h, ID_WIZNEXT));
        EXPECT_EQ(IsDlgButtonChecked(fonts, 1184), BST_CHECKED);
        CheckDlgButton(fonts, 1184, BST_UNCHECKED);
        dlgtest::Click(fonts, 1184);
        dlgtest::Click(h, ID_WIZFINISH);
        // Finish is clicked on the font page, yet the refusal comes from the display page's
        // columns, and the sheet turns back to that page.
        EXPECT_EQ(m_sheet.ids, std::vector<UINT>{43524});
        ASSERT_EQ(ShownPage(h), page) << "a shown table needs a column";
        Press(page, 1183);  // without the table none is needed
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  CBidAskModeData* b = Of(Record()->GetModeDataOfKind(7));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetID(), "OTC.TW");
  EXPECT_EQ(b->GetFreq(), 999) << "kept unless a button is clicked";
  EXPECT_EQ(b->GetShowTable(), 0);
  EXPECT_EQ(b->GetDataType(), 100100);
  EXPECT_EQ(b->GetBidAskSet(0), 1);
  EXPECT_EQ(b->GetBidAskSet(3), 1);
  EXPECT_EQ(b->GetShowCol(0), 0);
  EXPECT_EQ(b->GetShowTitle(), 0);
  const CUIntArray& savedIds = b->GetChartIDs();
  ASSERT_EQ(savedIds.GetSize(), 3);
  EXPECT_EQ(savedIds[0], 2u);
  EXPECT_EQ(savedIds[1], 5u);
  // The added chart has id 0 and goes to the end: the list 2, 5 becomes 2, 5, 0.
  EXPECT_EQ(savedIds[2], 0u);
  const CUIntArray& savedActive = b->GetSelectChartIDs();
  ASSERT_EQ(savedActive.GetSize(), 1) << "an unticked chart stays listed, not active";
  EXPECT_EQ(savedActive[0], 0u);
}

}  // namespace
