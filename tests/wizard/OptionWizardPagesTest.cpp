// The option chain's wizard pages over the scenario's option catalogue: the
// groups within the login's exchanges, the product path told to the sheet at
// once and the record's rows kept on a change of group; a symbol the
// catalogue lacks kept; the display page's rules and its cycle check; the
// column list with its end mark, and what Finish stores.
#include "../workspace/EntitleExchanges.h"
#include "KorrProxy.h"
#include "OptionModeData.h"
#include "OptionWizardPages.h"
#include "StockMgr.h"
#include "WizardFixture.h"
#include "zephStock.h"

namespace {

using namespace wizardtest;

// Prepares an option catalogue and a default record of kind 6, then lets each test choose the
// entitled exchanges before it opens the wizard. SetUp loads the catalogue data before looking up
// TSE.TW, whose record in index serves as the reference for group, sub-group and exchange. The
// tests change def, run the pages, and compare the pane's own record afterwards; one of them also
// reads the sheet's working copy while the wizard is still open. TearDown releases in turn the
// sheet messages, the catalogue data, the base fixture and, if it was started, the Korr library.
class OptionWizardPagesTest : public MarketWizardFixture {
 protected:
  void SetUp() override {
    MarketWizardFixture::SetUp();
    CStockKey::AddInfoData(17);
    m_sheet.Start();
    ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
    def = Of(GetDefaultPaneRecord().GetModeDataOfKind(6));
    ASSERT_NE(def, nullptr);
    ASSERT_TRUE(CStockMgr::FindCatalogItem("TSE.TW", index));
  }
  void TearDown() override {
    m_sheet.Stop();
    CStockKey::RemoveInfoData(17);
    MarketWizardFixture::TearDown();
    // Runs last and only when m_korr is set, so a test that never entitles an exchange does not
    // shut down a library it did not start.
    if (m_korr) KorrFini();
  }
  static COptionModeData* Of(CModeData* p) { return dynamic_cast<COptionModeData*>(p); }
  static void Tick(HWND page, int nID) { SendDlgItemMessageA(page, nID, BM_CLICK, 0, 0); }
  COptionModeData* Pane() { return Of(Record()->GetModeDataOfKind(6)); }
  // The first catalogue record of another group than the index's.
  CString OtherGroupSymbol() const {
    CPtrArray* rows = CStockKey::GetInfoArray(17);
    for (INT_PTR i = 0; rows && i < rows->GetSize(); i++) {
      auto* r = static_cast<CStringArray*>(rows->GetAt(i));
      // Field 4 is the symbol returned, so shorter rows are skipped. A row whose sixth field is
      // "1" is passed over too, while a row with just five fields is accepted.
      if (r->GetSize() >= 5 && r->GetAt(0) != index[0] && (r->GetSize() < 6 || r->GetAt(5) != "1")) return r->GetAt(4);
    }
    // An empty result means no other group was found; the caller asserts against it before using
    // the symbol.
    return "";
  }
  SheetMessages m_sheet;
  COptionModeData* def = nullptr;
  CStringArray index;  // TSE.TW's record
  bool m_korr = false;
};

TEST_F(OptionWizardPagesTest, ProductWithinTheEntitledExchangesToldAtOnce) {
  const CString stock = OtherGroupSymbol();
  ASSERT_FALSE(stock.IsEmpty());
  CStringArray other;
  ASSERT_TRUE(CStockMgr::FindCatalogItem(stock, other));
  // Entitles just the exchanges of the two records, which is why the group box is expected to hold
  // two rows.
  zephtest::EntitleExchanges(m_korr, {atoi(index[0]), atoi(other[0])});
  def->SetParam("TSE.TW", 0);
  Run(6, 0,
      {[&](HWND h) {
        auto* sheet = dynamic_cast<CWizardPropertySheet*>(CWnd::FromHandlePermanent(h));
        ASSERT_NE(sheet, nullptr);
        // The sheet's own copy is read here, because the pane's record is compared only after
        // Finish.
        COptionModeData* live = Of(sheet->GetModeDataOfKind(6));
        HWND page = ShownPage(h);
        ASSERT_TRUE(GetDlgItem(page, 1244)) << "the product page";
        ASSERT_EQ(dlgtest::Rows(page, 1243, true), 2);
        EXPECT_EQ(dlgtest::Text(page, 1244), LPCSTR(index[2])) << "TSE.TW's sub-group";
        EXPECT_EQ(live->GetSymbolGroupInfo(), index[1] + "," + index[2] + ",TSE.TW") << "told on showing";
        // With two rows, 1 - g is always the other one: 0 gives 1 and 1 gives 0. The row count
        // asserted above is what makes this valid.
        const int g = dlgtest::Selected(page, 1243, true);
        dlgtest::SelectRow(page, 1243, 1 - g, true);
        // The comma is part of the comparison, so a group whose name merely begins with the
        // expected one does not match.
        EXPECT_EQ(live->GetSymbolGroupInfo().Left(other[1].GetLength() + 1), other[1] + ",");
        dlgtest::SelectRow(page, 1243, g, true);
        EXPECT_EQ(live->GetSymbolGroupInfo(), index[1] + "," + index[2] + ",TSE.TW")
            << "the record's rows come back with its group";
        // Leaves the other group selected, so that Finish has a changed product to store after
        // passing the two remaining pages.
        dlgtest::SelectRow(page, 1243, 1 - g, true);
        dlgtest::Click(h, ID_WIZNEXT);
        dlgtest::Click(h, ID_WIZNEXT);
        dlgtest::Click(h, ID_WIZFINISH);
      }});
  COptionModeData* p = Pane();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetSymbolGroupInfo().Left(other[1].GetLength() + 1), other[1] + ",");
  EXPECT_NE(p->GetSymbolID(), "TSE.TW") << "the other group's first product";
}

// Without an entitled exchange nothing is offered and Finish keeps the
// symbol; a symbol the catalogue lacks is kept the same way.
TEST_F(OptionWizardPagesTest, NoEntitledGroupOrAnUnknownSymbolKeepsTheSymbol) {
  // The rounds use different symbols, so the second cannot pass on what the first one stored.
  for (const bool entitled : {false, true}) {
    SCOPED_TRACE(entitled);
    zephtest::EntitleExchanges(m_korr, entitled ? std::vector<int>{1, 2} : std::vector<int>{});
    def->SetParam(entitled ? "NOSUCH.TW" : "TSE.TW", 0);
    def->SetSymbolGroupInfo("");
    Run(6, 0,
        {[&](HWND h) {
          HWND page = ShownPage(h);
          EXPECT_EQ(dlgtest::Rows(page, 1243, true), entitled ? 2 : 0);
          EXPECT_EQ(dlgtest::Rows(page, 1242, true) > 0, entitled);
          // Finish is pressed on the first page, without visiting the others.
          dlgtest::Click(h, ID_WIZFINISH);
        }});
    COptionModeData* p = Pane();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSymbolID(), entitled ? "NOSUCH.TW" : "TSE.TW");
  }
}

TEST_F(OptionWizardPagesTest, DisplayRulesCycleCheckAndColumns) {
  zephtest::EntitleExchanges(m_korr, {1, 2});
  def->SetParam("TSE.TW", 0);
  def->SetCycleMode(0);
  def->SetCycleSec(7);
  // Starts at 1, so the 3 expected at the end has to come from the page.
  def->m_nShowType = 1;
  CUIntArray ids;
  for (UINT f : {49u, 50u}) ids.Add(f);
  def->SetTitleIDArray(ids);
  Run(6, 0,
      {[&](HWND h) {
         dlgtest::Click(h, ID_WIZNEXT);
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1170)) << "the display page";
         EXPECT_FALSE(Enabled(page, 1121)) << "not cycling";
         EXPECT_TRUE(Enabled(page, 1182));
         Tick(page, 1164);
         EXPECT_FALSE(Enabled(page, 1182)) << "arbitrage needs calls and puts";
         Tick(page, 1170);
         for (int id : {1161, 1162, 1166, 1167, 1168, 1169, 1181, 1182}) EXPECT_FALSE(Enabled(page, id)) << id;
         Tick(page, 1165);
         EXPECT_TRUE(Enabled(page, 1161));
         Tick(page, 1162);
         Tick(page, 1185);
         EXPECT_TRUE(Enabled(page, 1121));
         // 200 is refused and 30 accepted. The refusal opens a message box, and the click on Next
         // does not return until the second step below has closed it.
         dlgtest::Type(page, 1121, "200");
         dlgtest::Click(h, ID_WIZNEXT);  // the range's message box: the next step
         ASSERT_EQ(ShownPage(h), page) << "200 seconds is out of range";
         dlgtest::Type(page, 1121, "30");
         dlgtest::Click(h, ID_WIZNEXT);

         HWND cols = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(cols, 1203)) << "the column page";
         EXPECT_FALSE(Visible(h, ID_WIZNEXT));
         ASSERT_EQ(dlgtest::Rows(cols, 1203), 3) << "two fields and the end mark";
         auto* p = dynamic_cast<COptionWizardColumnPage*>(CWnd::FromHandlePermanent(cols));
         ASSERT_NE(p, nullptr);
         CListBox& chosen = p->GetEditor().GetChosen();
         // The end mark carries -1 as its item data, which tells it apart from a row that stands
         // for a field.
         EXPECT_EQ(chosen.GetItemData(2), static_cast<DWORD_PTR>(-1));
         const int offered = dlgtest::Rows(cols, 1202);
         // Row 0 is removed twice because the rows below move up: once 49 is gone, 50 is at row 0.
         // The end mark is then the one row left.
         for (int i : {0, 0}) {
           dlgtest::SelectRow(cols, 1203, i);
           dlgtest::Click(cols, 1102);
         }
         EXPECT_EQ(dlgtest::Rows(cols, 1203), 1);
         EXPECT_EQ(dlgtest::Rows(cols, 1202), offered + 2) << "the removed fields are offered again";
         // Only the end mark remains, so this click is refused with 43500 and the Finish after it
         // with 43524; both ids are checked in that order.
         dlgtest::Click(cols, 1102);
         dlgtest::Click(h, ID_WIZFINISH);
         EXPECT_EQ(m_sheet.ids, (std::vector<UINT>{43500, 43524})) << "no row to remove, no column";
         ASSERT_EQ(ShownPage(h), cols);
         // The fields are added in reverse, giving 50, 49 and the end mark, so that the later move
         // has an order to correct.
         dlgtest::SelectRow(cols, 1202, 1);
         dlgtest::Click(cols, 1101);  // field 50 before the end mark
         dlgtest::SelectRow(cols, 1202, 0);
         dlgtest::Click(cols, 1101);  // field 49 after it, before the end mark
         dlgtest::Click(cols, 1103);  // a move onto the end mark does nothing
         // Row 1 holds 49. Moving it above 50 gives 49, 50, the order expected in the record.
         dlgtest::SelectRow(cols, 1203, 1);
         dlgtest::Click(cols, 1103);
         dlgtest::Click(h, ID_WIZFINISH);
       },
       [](HWND box) {
         // Only the sheet has a Next button, so its absence proves that this step received the
         // message box.
         EXPECT_EQ(GetDlgItem(box, ID_WIZNEXT), nullptr) << "the message box, not the sheet";
         dlgtest::Ok(box);
       }});
  COptionModeData* b = Pane();
  ASSERT_NE(b, nullptr);
  // Show type 3 and type 2 are the result of the last radios ticked, 1165 and 1162; the earlier
  // ticks of 1164 and 1170 leave no trace.
  EXPECT_EQ(b->m_nShowType, 3);
  EXPECT_EQ(b->GetType(), 2);
  EXPECT_EQ(b->GetCycleMode(), 1);
  EXPECT_EQ(b->GetCycleSec(), 30);
  std::vector<UINT> got;
  for (INT_PTR i = 0; i < b->GetTitleIDArray()->GetSize(); i++) got.push_back(b->GetTitleIDArray()->GetAt(i));
  // Two entries and no third: the end mark stays in the list box and is not stored as a column.
  EXPECT_EQ(got, (std::vector<UINT>{49, 50}));
}

}  // namespace
