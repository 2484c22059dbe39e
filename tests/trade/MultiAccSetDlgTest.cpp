// The multi-account dialog: the main user id cannot be ticked for deletion,
// deleting with nothing ticked says so, a ticked further user id leaves the
// list, and the key settings of a row are stored back into its record.
#include <gtest/gtest.h>

#include <vector>

#include "AccountDialogFixture.h"
#include "settings/MultiAccSetDlg.h"

namespace {

class TestMultiAccSetDlg : public CMultiAccSetDlg {
 public:
  using CMultiAccSetDlg::CMultiAccSetDlg;
  INT_PTR RunKeyDlg(CUIDKeyDlg& dlg) override {
    shownID = dlg.m_strID;
    shownMethod = dlg.m_nMethod;
    dlg.m_strKeyPath = "k.pfx";
    dlg.m_strPassword = "pw";
    dlg.m_nMethod = 2;
    return IDOK;
  }
  CString shownID;
  int shownMethod = -1;
};

class MultiAccSetDlgTest : public AccountDialogFixture {
 protected:
  void SetUp() override {
    AccountDialogFixture::SetUp();
    m_list.FindOrAddUID("main");
    m_list.FindOrAddUID("OTHER");
    ASSERT_TRUE(m_dlg.Create(CMultiAccSetDlg::IDD, nullptr));
  }
  void TearDown() override {
    if (m_dlg.m_hWnd) m_dlg.DestroyWindow();
    AccountDialogFixture::TearDown();
  }
  CMultiAccSetRec* Row(int n) { return dynamic_cast<CMultiAccSetRec*>(m_dlg.GetGrid().GetRecords()->GetAt(n)); }

  TestMultiAccSetDlg m_dlg{nullptr, &m_list};
};

TEST_F(MultiAccSetDlgTest, OnlyFurtherUserIdsAreDeletedAndKeySettingsAreStoredBack) {
  ASSERT_EQ(m_dlg.GetGrid().GetRecords()->GetCount(), 2);
  EXPECT_FALSE(Row(0)->m_bDeletable) << "the main user id, in another case";
  EXPECT_FALSE(Row(0)->GetItem(0)->IsEditable());
  EXPECT_TRUE(Row(1)->m_bDeletable);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_dlg.m_hWnd, 1102)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_dlg.m_hWnd, 1101))) << "no further login to add with";

  CString key;
  key.LoadString(47713);
  EXPECT_FALSE(key.IsEmpty());
  EXPECT_EQ(RowActionText(m_dlg.GetGrid(), 1, 3), key);
  EXPECT_EQ(PressRowAction(m_dlg.GetGrid(), 1, 3), 6902) << "the row's key action";
  EXPECT_EQ(m_dlg.shownID, "OTHER");
  EXPECT_EQ(m_dlg.shownMethod, 1);
  EXPECT_EQ(m_list.GetAt(1)->GetKeyInfo().KeyPath, "k.pfx");
  EXPECT_EQ(m_list.GetAt(1)->GetKeyInfo().CaPW, "pw");
  EXPECT_EQ(m_list.GetAt(1)->GetKeyInfo().CaMethod, 2);

  ::SendMessageA(m_dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED), 0);
  EXPECT_EQ(messages, std::vector<UINT>{47714});
  EXPECT_EQ(m_list.GetCount(), 2);
  Row(1)->GetItem(0)->SetChecked(TRUE);
  ::SendMessageA(m_dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED), 0);
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_EQ(m_list.GetAt(0)->GetID(), "main");
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_dlg.m_hWnd, 1102))) << "only the main user id is left";
}

}  // namespace
