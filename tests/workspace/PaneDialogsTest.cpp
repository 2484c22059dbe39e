// The dialogs a pane frame and its page run: the tab order dialog (reorder
// and rename, the caller's arrays changed only on OK), the pane's own
// settings and the paste choice.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "DialogDriver.h"
#include "NameOrderDlg.h"
#include "PaneUserSettingDlg.h"
#include "PastePaneDlg.h"
#include "RegionLibrary.h"
#include "zwin/PaintHooks.h"

namespace {

class PaneDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
    for (const char* s : {"A", "B", "C"}) m_names.Add(s);
    for (UINT i = 0; i < 3; i++) m_order.Add(i);
  }
  void TearDown() override {
    m_owner.DestroyWindow();
    AfxSetResourceHandle(m_oldRes);
  }
  static void Rename(HWND dlg, const char* text) {
    dlgtest::Type(dlg, CNameOrderDlg::IDC_NAME, text);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(CNameOrderDlg::IDC_NAME, EN_CHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dlg, CNameOrderDlg::IDC_NAME)));
  }
  HINSTANCE m_oldRes = NULL;
  CWnd m_owner;
  CStringArray m_names;
  CUIntArray m_order;
};

TEST_F(PaneDialogsTest, TabOrderMovesAndRenamesOnlyOnOk) {
  CTabOrderDlg cancelled(m_names, m_order, &m_owner);
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Click(h, CNameOrderDlg::IDC_DOWN); }, dlgtest::Cancel});
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(m_names[0], "A");
  EXPECT_EQ(m_order[0], 0u);

  CTabOrderDlg dlg(m_names, m_order, &m_owner);
  dlg.SetActiveIndex(0);
  std::string shown;
  dlgtest::Driver d({[&](HWND h) {
                       EXPECT_EQ(dlgtest::Selected(h, CNameOrderDlg::IDC_LIST), 0) << "the active tab selected";
                       dlgtest::SelectRow(h, CNameOrderDlg::IDC_LIST, 2);
                       dlgtest::Click(h, CNameOrderDlg::IDC_UP);  // C before B
                       dlgtest::Click(h, CNameOrderDlg::IDC_UP);  // C first
                       dlgtest::Click(h, CNameOrderDlg::IDC_UP);  // at the top: stays
                       Rename(h, "Cee");
                       Rename(h, "   ");  // an empty name keeps the one before
                       shown = dlgtest::Row(h, CNameOrderDlg::IDC_LIST, 0);
                       std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
                       mkdir(shots.c_str(), 0755);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/tab-order.png").c_str()));
                     },
                     dlgtest::Ok});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shown, "Cee");
  ASSERT_EQ(m_names.GetSize(), 3);
  EXPECT_EQ(m_names[0], "Cee");
  EXPECT_EQ(m_names[1], "A");
  EXPECT_EQ(m_names[2], "B");
  EXPECT_EQ(m_order[0], 2u);
  EXPECT_EQ(m_order[1], 0u);
  EXPECT_EQ(m_order[2], 1u);
  EXPECT_EQ(dlg.GetActiveIndex(), 1) << "the active tab moved down by one";
}

// The kind decides which switches apply: 1184 only for kind 1, 1185 only for
// kind 10, 1186 for both; a disabled 1186 keeps and hands back its state.
TEST_F(PaneDialogsTest, PaneOwnSettingsEnableTheSwitchesOfTheKind) {
  using D = CPaneUserSettingDlg;
  struct Case {
    int kind;
    bool subMode, dualSymbol, tradeBar;
  } cases[] = {{1, true, false, true}, {10, false, true, true}, {4, false, false, false}};
  for (const Case& c : cases) {
    D dlg(&m_owner, c.kind);
    dlg.SetUserSymbol(1);
    dlg.SetUserSubMode(1);
    dlg.SetUserDualSymbol(1);
    dlg.SetSyncTradeBar(1);
    bool sub = false, dual = false, bar = false;
    int barChecked = -1;
    dlgtest::Driver d({[&](HWND h) {
                         sub = IsWindowEnabled(GetDlgItem(h, D::IDC_SUBMODE));
                         dual = IsWindowEnabled(GetDlgItem(h, D::IDC_DUALSYMBOL));
                         bar = IsWindowEnabled(GetDlgItem(h, D::IDC_TRADEBAR));
                         barChecked = IsDlgButtonChecked(h, D::IDC_TRADEBAR);
                         EXPECT_EQ(IsDlgButtonChecked(h, D::IDC_SYMBOL), BST_CHECKED);
                         CheckDlgButton(h, D::IDC_FONT, BST_CHECKED);
                       },
                       dlgtest::Ok});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(sub, c.subMode) << c.kind;
    EXPECT_EQ(dual, c.dualSymbol) << c.kind;
    EXPECT_EQ(bar, c.tradeBar) << c.kind;
    EXPECT_EQ(barChecked, BST_CHECKED) << c.kind;
    EXPECT_EQ(dlg.GetUserFont(), 1) << c.kind;
    EXPECT_EQ(dlg.GetUserSymbol(), 1) << c.kind;
    EXPECT_EQ(dlg.GetSyncTradeBar(), 1) << c.kind;
    // A switch of another kind reads back as 0.
    EXPECT_EQ(dlg.GetUserSubMode(), c.subMode ? 1 : 0) << c.kind;
    EXPECT_EQ(dlg.GetUserDualSymbol(), c.dualSymbol ? 1 : 0) << c.kind;
  }
}

TEST_F(PaneDialogsTest, PasteChoiceStartsAtAppendAndFollowsTheClickedButton) {
  using D = CPastePaneDlg;
  {
    // Confirmed without a click: 0 (append as tabs), its button checked.
    D dlg(&m_owner);
    int checked = -1;
    dlgtest::Driver d({[&](HWND h) { checked = IsDlgButtonChecked(h, D::IDC_FIRST); }, dlgtest::Ok});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(checked, BST_CHECKED);
    EXPECT_EQ(dlg.GetChoice(), 0);
  }
  for (int choice = 0; choice < 4; choice++) {
    D dlg(&m_owner);
    dlgtest::Driver d({[&](HWND h) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(D::IDC_FIRST + choice, BN_CLICKED), 0); },
                       dlgtest::Ok});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetChoice(), choice);
  }
}

}  // namespace
