// The dialogs a pane frame and its page run: the name order dialog (reorder
// and rename, the caller's arrays changed only on OK), the pane's own
// settings and the paste choice.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "NameOrderDlg.h"
#include "PaneUserSettingDlg.h"
#include "PastePaneDlg.h"
#include "PaneRecord.h"
#include "RegionLibrary.h"
#include "TabBar.h"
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
  // The rename dialog opened by 1103 (the shown window holding its name box):
  // answered with the text and OK, or cancelled. FALSE while it is not shown.
  static bool AnswerRename(const char* text) {
    HWND rename = NULL;
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
          if (!IsWindowVisible(h) || !GetDlgItem(h, CTabRenameDlg::IDC_NAME)) return TRUE;
          *reinterpret_cast<HWND*>(p) = h;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&rename));
    if (!rename) return false;
    if (text) {
      dlgtest::Type(rename, CTabRenameDlg::IDC_NAME, text);
      dlgtest::Ok(rename);
    } else {
      dlgtest::Cancel(rename);
    }
    return true;
  }
  HINSTANCE m_oldRes = NULL;
  CWnd m_owner;
  CStringArray m_names;
  CUIntArray m_order;
};

// Up and down move the name with its number; the ends and the button states
// follow the selection; only OK hands the new order back.
TEST_F(PaneDialogsTest, NameOrderMovesNamesWithTheirNumbersOnlyOnOk) {
  using D = CNameOrderDlg;
  {
    D cancelled(m_names, m_order, &m_owner);
    dlgtest::Driver d({[](HWND h) {
                         dlgtest::SelectRow(h, D::IDC_LIST, 0);
                         dlgtest::Click(h, D::IDC_DOWN);
                       },
                       dlgtest::Cancel});
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(m_names[0], "A");
    EXPECT_EQ(m_order[0], 0u);
  }
  struct Seen {
    int sel;
    bool up, down;
  };
  std::vector<Seen> seen;
  auto look = [&](HWND h) {
    seen.push_back({dlgtest::Selected(h, D::IDC_LIST), IsWindowEnabled(GetDlgItem(h, D::IDC_UP)) != 0,
                    IsWindowEnabled(GetDlgItem(h, D::IDC_DOWN)) != 0});
  };
  D dlg(m_names, m_order, &m_owner);
  dlg.SetCurrentIndex(2);
  dlgtest::Driver d({[&](HWND h) {
                       look(h);  // nothing selected at the start: both enabled
                       dlgtest::Click(h, D::IDC_UP);
                       look(h);  // up with no selection changes nothing
                       dlgtest::Click(h, D::IDC_DOWN);
                       look(h);  // down with no selection picks the first row
                       dlgtest::Click(h, D::IDC_UP);
                       look(h);  // the first row does not move up
                       dlgtest::SelectRow(h, D::IDC_LIST, 2);
                       dlgtest::Click(h, D::IDC_DOWN);
                       look(h);  // nor the last one down
                       dlgtest::SelectRow(h, D::IDC_LIST, 1);
                       dlgtest::Click(h, D::IDC_UP);
                       look(h);  // B first, selected, up disabled
                       EXPECT_EQ(dlgtest::Row(h, D::IDC_LIST, 0), "B");
                       EXPECT_EQ(dlgtest::Row(h, D::IDC_LIST, 1), "A");
                       dlgtest::Click(h, D::IDC_DOWN);
                       dlgtest::Click(h, D::IDC_DOWN);
                       look(h);  // B last
                       std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
                       mkdir(shots.c_str(), 0755);
                       RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/name-order.png").c_str()));
                     },
                     dlgtest::Ok});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const std::vector<Seen> want = {{-1, true, true}, {-1, true, true}, {0, false, true}, {0, false, true},
                                  {2, true, false}, {0, false, true}, {2, true, false}};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    EXPECT_EQ(seen[i].sel, want[i].sel) << "step " << i;
    EXPECT_EQ(seen[i].up, want[i].up) << "step " << i;
    EXPECT_EQ(seen[i].down, want[i].down) << "step " << i;
  }
  ASSERT_EQ(m_names.GetSize(), 3);
  EXPECT_EQ(std::string(m_names[0] + m_names[1] + m_names[2]), "ACB");
  EXPECT_EQ(m_order[0], 0u);
  EXPECT_EQ(m_order[1], 2u);
  EXPECT_EQ(m_order[2], 1u);
  EXPECT_EQ(dlg.GetCurrentIndex(), 2) << "kept for the caller";
}

// Rename goes through the name dialog: no selection renames the first row, a
// name in use or an empty one is refused with 59325, another letter case is
// a new name, a cancelled rename changes nothing.
TEST_F(PaneDialogsTest, NameOrderRenamesThroughTheNameDialog) {
  using D = CNameOrderDlg;
  std::vector<UINT> messages;
  auto& hooks = GetPageModelHooks();
  auto oldShow = hooks.fnShowMessageId;
  hooks.fnShowMessageId = [&](UINT nID, UINT) {
    messages.push_back(nID);
    return IDOK;
  };
  struct Case {
    int row;  // -1: none selected
    const char* text;  // null: the name dialog is cancelled
    const char* want;  // the names after OK
    bool refused;
  } cases[] = {{-1, "Z", "ZBC", false}, {1, "C", "ABC", true},   {1, "", "ABC", true},
               {0, "a", "aBC", false},  {2, nullptr, "ABC", false}, {2, "C", "ABC", false}};
  for (const Case& c : cases) {
    CStringArray names;
    CUIntArray ids;
    names.Copy(m_names);
    ids.Copy(m_order);
    messages.clear();
    D dlg(names, ids, &m_owner);
    int selAfter = -2;
    static const char* s_answer;
    static bool s_answered;
    s_answer = c.text;
    s_answered = false;
    dlgtest::Driver d({[&](HWND h) {
                         if (c.row >= 0) dlgtest::SelectRow(h, D::IDC_LIST, c.row);
                         // The name dialog runs in the picker's own loop and is
                         // answered from there, not from inside this step.
                         SetTimer(h, 77, 10, [](HWND w, UINT, UINT_PTR id, DWORD) {
                           if (AnswerRename(s_answer)) {
                             KillTimer(w, id);
                             s_answered = true;
                           }
                         });
                         PostMessageA(h, WM_COMMAND, MAKEWPARAM(D::IDC_RENAME, BN_CLICKED),
                                      reinterpret_cast<LPARAM>(GetDlgItem(h, D::IDC_RENAME)));
                       },
                       [&](HWND h) {
                         if (dlgtest::Driver::Waiting(s_answered && GetDlgItem(h, D::IDC_LIST) && IsWindowEnabled(h)))
                           return;
                         selAfter = dlgtest::Selected(h, D::IDC_LIST);
                         dlgtest::Ok(h);
                       }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(std::string(names[0] + names[1] + names[2]), c.want) << c.row << " " << (c.text ? c.text : "-");
    EXPECT_EQ(messages.size(), c.refused ? 1u : 0u) << (c.text ? c.text : "-");
    if (c.refused && !messages.empty()) {
      EXPECT_EQ(messages[0], UINT(D::IDS_NAME_USED));
    }
    EXPECT_EQ(selAfter, std::max(c.row, 0)) << (c.text ? c.text : "-");
    EXPECT_EQ(ids[0] + ids[1] * 10 + ids[2] * 100, 210u) << "renaming keeps the order";
  }
  hooks.fnShowMessageId = oldShow;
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
