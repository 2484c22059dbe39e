// The default account dialog over a user-id store: a row per account of each
// listed user id, the kinds' defaults ticked, the main user id without a
// remove action, two defaults of a kind or none refused in kind order, a
// removed user id leaving the list only at OK, which saves it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AccountDialogFixture.h"
#include "TempDir.h"
#include "settings/DefAccountDlg.h"

namespace {

QUILLP_ACCINFO Account(int nKind, const char* id, const char* uid, const char* display) {
  QUILLP_ACCINFO a{};
  a.nKind = nKind;
  std::strncpy(a.id, id, sizeof a.id - 1);
  std::strncpy(a.keyText, id, sizeof a.keyText - 1);
  std::strncpy(a.userId, uid, sizeof a.userId - 1);
  std::strncpy(a.displayUserId, display, sizeof a.displayUserId - 1);
  return a;
}

class DefAccountDlgTest : public AccountDialogFixture {
 protected:
  void SetUp() override {
    AccountDialogFixture::SetUp();
    m_pStore->AddUID("MAIN");
    m_pStore->AddUID("OTHER");
    m_pStore->AddAccount("MAIN", Account(1, "0012345", "MAIN", "9A95-主帳號"));
    m_pStore->AddAccount("MAIN", Account(2, "7654321", "MAIN", "9A95-主帳號"));
    m_pStore->AddAccount("OTHER", Account(1, "0054321", "OTHER", "9A96-另一位"));
    ASSERT_FALSE(m_list.Load(m_dir.path().c_str()));
    m_list.FindOrAddUID("MAIN");
    m_list.FindOrAddUID("OTHER");
    m_list.FindOrAddUID("NOSTORE");
    ASSERT_TRUE(m_dlg.Create(CDefAccountDlg::IDD, nullptr));
  }
  void TearDown() override {
    if (m_dlg.m_hWnd) m_dlg.DestroyWindow();
    AccountDialogFixture::TearDown();
  }
  CMultiData* Row(int n) { return dynamic_cast<CMultiData*>(m_dlg.GetGrid().GetRecords()->GetAt(n)); }
  void Tick(int n, BOOL b) { Row(n)->GetItem(2)->SetChecked(b); }
  bool PressOk() {
    ::SendMessageA(m_dlg.m_hWnd, WM_COMMAND, IDOK, 0);
    return !m_dlg.m_hWnd || !::IsWindowVisible(m_dlg.m_hWnd) || messages.empty();
  }

  zephtest::TempDir m_dir;
  CDefAccountDlg m_dlg{nullptr, &m_list};
};

TEST_F(DefAccountDlgTest, RowsDefaultsAndTheKindsRules) {
  ASSERT_EQ(m_dlg.GetGrid().GetRecords()->GetCount(), 3) << "the user id without a store entry has no rows";
  EXPECT_EQ(Row(0)->strUID, "MAIN");
  EXPECT_EQ(Row(0)->strDisplay, "主帳號");
  EXPECT_EQ(Row(0)->nDeletable, 0) << "the main user id stays";
  EXPECT_EQ(Row(1)->strUID, "") << "a user id's further rows leave it out";
  EXPECT_EQ(Row(2)->nDeletable, 1);
  // No defaults stored: the main user id's first account of each kind.
  EXPECT_EQ(Row(0)->nDefault, 1);
  EXPECT_EQ(Row(1)->nDefault, 1);
  EXPECT_EQ(Row(2)->nDefault, 0);

  Tick(2, TRUE);
  PressOk();
  EXPECT_EQ(messages, std::vector<UINT>{47810}) << "two stock defaults";
  Tick(2, FALSE);
  Tick(0, FALSE);
  Tick(1, FALSE);
  messages.clear();
  PressOk();
  EXPECT_EQ(messages, std::vector<UINT>{47812}) << "stock is asked for before futures";
  EXPECT_EQ(m_list.GetDefAccount("S"), "");
}

TEST_F(DefAccountDlgTest, ARemovedUserIdLeavesTheListOnlyAtOk) {
  EXPECT_EQ(PressRowAction(m_dlg.GetGrid(), 0, 5), 0) << "the main user id has no remove action";
  CString remove;
  remove.LoadString(47807);
  EXPECT_FALSE(remove.IsEmpty());
  EXPECT_EQ(RowActionText(m_dlg.GetGrid(), 2, 5), remove);
  EXPECT_EQ(PressRowAction(m_dlg.GetGrid(), 2, 5), 6902);
  EXPECT_EQ(m_dlg.GetGrid().GetRecords()->GetCount(), 2);
  EXPECT_EQ(m_list.GetCount(), 3) << "not before OK";
  ::SendMessageA(m_dlg.m_hWnd, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(m_list.GetDefAccount("S"), "0012345");
  EXPECT_EQ(m_list.GetDefAccount("F"), "7654321");
  CAccountMgr saved;
  ASSERT_TRUE(saved.Load(m_dir.path().c_str()));
  EXPECT_EQ(saved.GetCount(), 2);
  EXPECT_EQ(saved.GetDefAccount("F"), "7654321");
}

}  // namespace
