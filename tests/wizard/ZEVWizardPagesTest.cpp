// The time-and-sales list's first wizard page: the controls of the
// object's UI type, the display type's options, the UI type written at
// once, the rest at Finish.
#include "SettingsSheet.h"
#include "WizardFixture.h"
#include "ZEVModeData.h"

namespace {

using namespace wizardtest;

// Runs the wizard for kind 5 and checks which choices show on the page at once and which values
// the pane holds after Finish. Each test prepares the default record's object before Run, since
// the empty pane has none of its own and the sheet starts from the defaults. The steps then work
// on the live controls, and the result is read from the pane's record, not from the default. The
// symbol lists come from the base fixture's stock manager.
class ZEVWizardPagesTest : public MarketWizardFixture {
 protected:
  // CheckDlgButton neither clears the other radio nor notifies the page, so the pair is set by
  // hand and then clicked. nOther must be the radio checked until now.
  static void Choose(HWND page, int nID, int nOther) {
    CheckDlgButton(page, nOther, BST_UNCHECKED);
    CheckDlgButton(page, nID, BST_CHECKED);
    dlgtest::Click(page, nID);
  }
  // A control that does not exist also counts as not shown, so a false result alone does not prove
  // that it is there.
  static bool Shown(HWND page, int nID) { return IsWindowVisible(GetDlgItem(page, nID)) != FALSE; }
};

TEST_F(ZEVWizardPagesTest, DisplayTypeAndUITypeReachThePane) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<ZEVModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(5));
  ASSERT_NE(def, nullptr);
  def->SetUIType(0);
  def->SetType(1);
  def->SetColumn(7);
  Run(5, 0,
      {[&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1247)) << "the list page";
         ASSERT_EQ(dlgtest::Rows(page, 1247, true), 1) << "only the alert list is offered";
         // The UI type is the row's item data, not its index: row 0 stands for type 1, which the
         // pane must hold at the end.
         EXPECT_EQ(SendDlgItemMessageA(page, 1247, CB_GETITEMDATA, 0, 0), 1);
         EXPECT_TRUE(Shown(page, 1121));
         EXPECT_FALSE(Shown(page, 1163)) << "the alert list's sort";
         // The stored 7 matches no row, so nothing is selected; as the combo is left alone, Finish
         // must keep 7.
         EXPECT_EQ(dlgtest::Selected(page, 1245, true), -1) << "7 columns: none shown";
         EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 1181)));
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1243)));
         Choose(page, 1161, 1162);
         EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 1243))) << "the marquee's speed";
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 1245)));
         // The row index is not the stored value: row 2 must arrive in the pane as speed 6.
         dlgtest::SelectRow(page, 1243, 2, true);
         // The object still has UI type 0, so picking even the only row is a change and swaps the
         // controls. The sort radios can be used only after it.
         dlgtest::SelectRow(page, 1247, 0, true);
         EXPECT_FALSE(Shown(page, 1121));
         EXPECT_TRUE(Shown(page, 1163)) << "the alert list's controls";
         Choose(page, 1164, 1163);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  auto* z = dynamic_cast<ZEVModeData*>(Record()->GetModeDataOfKind(5));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->GetType(), 2);
  EXPECT_EQ(z->GetMarqueeData().GetSpeed(), 6);
  EXPECT_EQ(z->GetColumn(), 7) << "kept";
  EXPECT_EQ(z->GetUIType(), 1);
  EXPECT_EQ(z->GetSortField(), 1);
}

// The field page: a stored field 0 belongs to neither list and is dropped,
// never stored back as field 11; Finish without a symbol column refuses
// (43521) and stays.
TEST_F(ZEVWizardPagesTest, FieldPageDropsFieldZeroAndNeedsASymbolColumn) {
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<ZEVModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(5));
  ASSERT_NE(def, nullptr);
  def->SetUIType(0);
  CStringArray sel, checked;
  for (const char* f : {"2", "0", "5"}) sel.Add(f);
  checked.Add("5");
  def->SetSelectField(sel);
  def->SetCheckField(checked);
  // With both symbol columns off, the first Finish has a reason to refuse.
  def->SetShowSymbolIDField(0);
  def->SetShowSymbolnNameField(0);
  std::vector<UINT> messages;
  const SettingsSheetHooks saved = GetSettingsSheetHooks();
  // Records the message id and answers OK in place of a message box. It refers to the local
  // vector, so the saved hooks must return before the test ends.
  GetSettingsSheetHooks().fnShowMessageId = [&](CWnd*, UINT nID, UINT) {
    messages.push_back(nID);
    return IDOK;
  };
  Run(5, 0,
      {[](HWND h) { dlgtest::Click(h, ID_WIZNEXT); },
       [&](HWND h) {
         HWND page = ShownPage(h);
         ASSERT_TRUE(GetDlgItem(page, 1203)) << "the field page";
         EXPECT_FALSE(Visible(h, ID_WIZNEXT)) << "the kind's last page";
         ASSERT_EQ(dlgtest::Rows(page, 1203), 2) << "fields 2 and 5";
         // With 0 dropped the rows close up, and field 5 moves from the third place to row 1.
         EXPECT_EQ(SendDlgItemMessageA(page, 1203, LB_GETITEMDATA, 1, 0), 5);
         dlgtest::Click(h, ID_WIZFINISH);
         EXPECT_EQ(messages, std::vector<UINT>{43521});
         ASSERT_EQ(ShownPage(h), page) << "the page kept";
         // No click follows here: the mark alone must be enough for the second Finish to pass and
         // store 1.
         CheckDlgButton(page, 1181, BST_CHECKED);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  // Restored ahead of the assertions below, since a failing ASSERT leaves the test at once.
  GetSettingsSheetHooks() = saved;
  auto* z = dynamic_cast<ZEVModeData*>(Record()->GetModeDataOfKind(5));
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(z->GetSelectField().GetSize(), 2);
  EXPECT_EQ(z->GetSelectField()[0], "2");
  EXPECT_EQ(z->GetSelectField()[1], "5");
  ASSERT_EQ(z->GetCheckField().GetSize(), 1);
  EXPECT_EQ(z->GetCheckField()[0], "5");
  EXPECT_EQ(z->GetShowSymbolIDField(), 1);
}

// The list button: the chosen list is set on the object at once, named
// and carrying its symbols, and its name shows; Finish keeps it.
TEST_F(ZEVWizardPagesTest, AChosenListIsNamedAndReachesThePane) {
  CStringArray mine;
  mine.Add("2330.TW");
  mine.Add("2317.TW");
  ASSERT_TRUE(stock.lists.AddSymbolList("U1", "Mine", mine));
  ASSERT_TRUE(Open({panetest::Page({{{0}}})}));
  auto* def = dynamic_cast<ZEVModeData*>(GetDefaultPaneRecord().GetModeDataOfKind(5));
  ASSERT_NE(def, nullptr);
  def->SetUIType(0);
  // A different list to start from, so that the kind (6 to 1), the id and the name must all come
  // from the choice.
  def->SetSymbolList(CListID(6, "NOSUCHLIST"));
  std::string shown;
  Run(5, 0,
      {[](HWND h) { dlgtest::Click(ShownPage(h), 1101); },
       [](HWND dlg) {
         dlgtest::SelectRow(dlg, 1002, 0);  // the user's list
         dlgtest::Ok(dlg);
       },
       [&](HWND h) {
         // Read before Finish to show that the page already carries the new name.
         shown = dlgtest::Text(ShownPage(h), 1121);
         dlgtest::Click(h, ID_WIZFINISH);
       }});
  auto* z = dynamic_cast<ZEVModeData*>(Record()->GetModeDataOfKind(5));
  ASSERT_NE(z, nullptr);
  const CListID& list = z->GetListID();
  EXPECT_EQ(list.ToString(), "1,U1");
  EXPECT_EQ(list.GetName(), "Mine");
  EXPECT_EQ(shown, "Mine");
  CStringArray carried;
  list.GetCarriedList(carried);
  ASSERT_EQ(carried.GetSize(), 2) << "the list's symbols";
  EXPECT_EQ(carried[1], "2317.TW");
}

}  // namespace
