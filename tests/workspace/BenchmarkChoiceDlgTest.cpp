// The benchmark dialog (template 352): the lists offered, the checks kept
// across a switch of lists, the refusal with nothing checked, and copies that
// leave the caller's lists alone.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>

#include <string>
#include <utility>
#include <vector>

#include "BenchmarkChoiceDlg.h"
#include "DialogDriver.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

// The pairs' order becomes the row order, which the tests rely on when they index rows by number.
CCheckItemList Make(int nKind, std::vector<std::pair<const char*, bool>> items) {
  CCheckItemList list(nKind);
  for (const auto& [text, checked] : items) {
    CCheckItem item;
    item.strText = text;
    item.bChecked = checked ? 1 : 0;
    list.GetItems().push_back(item);
  }
  return list;
}

// A null list gives an empty vector, because p is tested before GetCount, so a missing result
// shows up as a failed comparison and not as a crash.
std::vector<bool> Checks(const CCheckItemList* p) {
  std::vector<bool> v;
  for (int i = 0; p && i < p->GetCount(); i++) v.push_back(p->IsItemChecked(i) != FALSE);
  return v;
}

// FromHandlePermanent finds only an object already attached to the handle, so this is the dialog's
// own list box, or null if the control is of another class.
CCheckListBox* Items(HWND dlg) {
  return dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, CBenchmarkChoiceDlg::IDC_ITEMS)));
}

bool Enabled(HWND dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg, id)) != FALSE; }

class BenchmarkChoiceDlgTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so ZEPH_DISPLAY is already set. A headless backend
  // that is already current is kept.
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") zdisplay::Select("headless");
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  // The two lists differ in length, 2 rows and 3, so the row count alone tells which one the
  // dialog is showing.
  CCheckItemList bench = Make(0, {{"TSE.TW", true}, {"OTC.TW", false}});
  CCheckItemList related = Make(1, {{"2303.TW", true}, {"2317.TW", true}, {"2454.TW", false}});
};

TEST_F(BenchmarkChoiceDlgTest, ChecksSurviveASwitchOfListsAndComeBackOnOk) {
  CBenchmarkChoiceDlg dlg(TRUE, 0, &bench, &related);
  // The step runs while DoModal is waiting, so the driver has to exist before that call.
  dlgtest::Driver d({[](HWND h) {
    EXPECT_EQ(dlgtest::Rows(h, CBenchmarkChoiceDlg::IDC_LISTS, true), 2);
    EXPECT_EQ(dlgtest::Selected(h, CBenchmarkChoiceDlg::IDC_LISTS, true), 0);
    EXPECT_TRUE(Enabled(h, CBenchmarkChoiceDlg::IDC_LISTS));
    CCheckListBox* items = Items(h);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->GetCount(), 2);
    items->SetCheck(1, 1);  // OTC.TW on
    // The same control is refilled, so the items pointer stays good while its count goes from 2 to
    // 3.
    dlgtest::SelectRow(h, CBenchmarkChoiceDlg::IDC_LISTS, 1, true);
    ASSERT_EQ(items->GetCount(), 3);
    items->SetCheck(0, 0);  // 2303.TW off
    // Each list is left and shown again, since its checks prove kept only after the other list has
    // filled the box.
    dlgtest::SelectRow(h, CBenchmarkChoiceDlg::IDC_LISTS, 0, true);
    EXPECT_EQ(items->GetCheck(1), 1) << "the first list's check was kept";
    dlgtest::SelectRow(h, CBenchmarkChoiceDlg::IDC_LISTS, 1, true);
    EXPECT_EQ(items->GetCheck(0), 0) << "and so was the second's";
    dlgtest::Ok(h);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.GetShowFlag());
  EXPECT_EQ(dlg.GetSelectedList(), 1);
  // The edits traced: {1,0} with row 1 set gives {1,1}, and {1,1,0} with row 0 cleared gives
  // {0,1,0}.
  EXPECT_EQ(Checks(dlg.GetResultList(0)), (std::vector<bool>{true, true}));
  EXPECT_EQ(Checks(dlg.GetResultList(1)), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(dlg.GetResultList(2), nullptr);
  EXPECT_EQ(Checks(&bench), (std::vector<bool>{true, false})) << "the caller's lists are untouched";
}

TEST_F(BenchmarkChoiceDlgTest, OneListNoChecksAndTheSwitchOff) {
  // Only one list with symbols: one entry, the combo disabled even while on.
  CCheckItemList none(1);
  HWND shown = nullptr;
  {
    CBenchmarkChoiceDlg dlg(TRUE, 1, &bench, &none);
    dlgtest::Driver d({[&](HWND h) {
                         shown = h;
                         EXPECT_EQ(dlgtest::Rows(h, CBenchmarkChoiceDlg::IDC_LISTS, true), 1);
                         EXPECT_FALSE(Enabled(h, CBenchmarkChoiceDlg::IDC_LISTS));
                         EXPECT_TRUE(Enabled(h, CBenchmarkChoiceDlg::IDC_ITEMS));
                         // Row 0 is the only checked row of bench, so clearing it leaves nothing
                         // checked.
                         Items(h)->SetCheck(0, 0);
                         dlgtest::Ok(h);  // nothing checked: refused (message 43516)
                       },
                       [&](HWND h) {
                         EXPECT_EQ(h, shown) << "the dialog stayed open";
                         dlgtest::Cancel(h);
                       }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Both steps must have run, or the expectations inside an unrun one would pass unnoticed.
    EXPECT_EQ(d.Ran(), 2u);
    EXPECT_EQ(dlg.GetSelectedList(), 1) << "nothing taken before OK went through";
    EXPECT_EQ(Checks(dlg.GetResultList(0)), (std::vector<bool>{true, false})) << "Cancel keeps the given lists";
  }

  // Switched off: combo and items disabled, the checks taken as they stand.
  CBenchmarkChoiceDlg dlg(TRUE, 0, &bench, &related);
  dlgtest::Driver d({[](HWND h) {
    ::SendDlgItemMessageA(h, CBenchmarkChoiceDlg::IDC_SHOW, BM_SETCHECK, BST_UNCHECKED, 0);
    // BM_SETCHECK changes the button without notifying its parent, so the click is what makes the
    // dialog react.
    dlgtest::Click(h, CBenchmarkChoiceDlg::IDC_SHOW);
    EXPECT_FALSE(Enabled(h, CBenchmarkChoiceDlg::IDC_LISTS));
    EXPECT_FALSE(Enabled(h, CBenchmarkChoiceDlg::IDC_ITEMS));
    // A direct call still reaches a disabled control. With nothing checked, OK now goes through,
    // unlike the refusal above.
    Items(h)->SetCheck(0, 0);
    dlgtest::Ok(h);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(dlg.GetShowFlag());
  EXPECT_EQ(Checks(dlg.GetResultList(0)), (std::vector<bool>{false, false}));
}

}  // namespace
