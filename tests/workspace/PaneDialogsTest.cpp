// The dialogs a pane frame and its page run: the tab order dialog (reorder
// and rename, the caller's arrays changed only on OK), the pane flags dialog
// and the paste options.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "DialogDriver.h"
#include "NameOrderDlg.h"
#include "PaneFlagsDlg.h"
#include "PasteOptionsDlg.h"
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

TEST_F(PaneDialogsTest, PaneFlagsShowTheValueOnlyForKinds1And10) {
  struct Case {
    int kind;
    bool value;
  } cases[] = {{1, true}, {10, true}, {4, false}};
  for (const Case& c : cases) {
    CPaneFlagsDlg dlg(&m_owner, c.kind);
    dlg.m_bSwitch[1] = TRUE;
    dlg.m_nValue = 5;
    bool shown = false;
    dlgtest::Driver d({[&](HWND h) {
                         shown = IsWindowVisible(GetDlgItem(h, CPaneFlagsDlg::IDC_VALUE));
                         EXPECT_EQ(IsDlgButtonChecked(h, CPaneFlagsDlg::IDC_SWITCH_FIRST + 1), BST_CHECKED);
                         CheckDlgButton(h, CPaneFlagsDlg::IDC_SWITCH_FIRST, BST_CHECKED);
                         dlgtest::Type(h, CPaneFlagsDlg::IDC_VALUE, "9");
                       },
                       dlgtest::Ok});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, c.value) << c.kind;
    EXPECT_TRUE(dlg.m_bSwitch[0]) << c.kind;
    EXPECT_TRUE(dlg.m_bSwitch[1]) << c.kind;
    EXPECT_EQ(dlg.m_nValue, c.value ? 9 : 5) << c.kind;
  }
}

TEST_F(PaneDialogsTest, PasteOptionsTellTheModeApartFromCancel) {
  CPasteOptionsDlg dlg(&m_owner);
  dlg.SetPasteMode(1);
  int shown = -1;
  {
    dlgtest::Driver d({[&](HWND h) {
                         for (int i = 0; i < CPasteOptionsDlg::kModes; i++)
                           if (IsDlgButtonChecked(h, CPasteOptionsDlg::IDC_MODE_FIRST + i) == BST_CHECKED) shown = i;
                         CheckRadioButton(h, CPasteOptionsDlg::IDC_MODE_FIRST, CPasteOptionsDlg::IDC_MODE_FIRST + 3,
                                          CPasteOptionsDlg::IDC_MODE_FIRST + 2);
                       },
                       dlgtest::Cancel});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(dlg.GetPasteMode(), 1) << "Cancel keeps the mode";
  dlgtest::Driver d({[&](HWND h) {
                       CheckRadioButton(h, CPasteOptionsDlg::IDC_MODE_FIRST, CPasteOptionsDlg::IDC_MODE_FIRST + 3,
                                        CPasteOptionsDlg::IDC_MODE_FIRST + 2);
                     },
                     dlgtest::Ok});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPasteMode(), 2) << "mode 2, told apart from IDCANCEL";
}

}  // namespace
