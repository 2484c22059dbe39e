// The column-set list on the headless display: a user's set deleted and
// written, the system sets kept (Delete disabled), closing unchanged.
#include <gtest/gtest.h>
#include <afx.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include <zwin/PaintHooks.h>

#include "DialogDriver.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "zephTitle.h"

using namespace dlgtest;

namespace {

enum { kList = 1011, kDelete = 1014 };

class TitleList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_region.Region(), nullptr);
    ASSERT_TRUE(m_mgr.Init(m_dir.path().c_str()));
    ASSERT_TRUE(m_mgr.AddNewTitle("U1", "我的", 5, "1|2,48"));
    CZephTitleArray all;
    m_mgr.GetTitleList(all);
    // Saved with U1 in it, so that its absence from the later reread shows a write by the delete
    // and not a set that was never stored.
    ASSERT_TRUE(m_mgr.SaveTitleList(all));
    // The index is both the set's place in the manager and its row in the dialog's list; a
    // leftover -1 means U1 is missing and stops the test.
    for (int i = 0; i < m_mgr.GetCount(); ++i)
      if (m_mgr.GetTitle(i)->GetID() == "U1") m_user = i;
    ASSERT_GE(m_user, 0);
    ASSERT_TRUE(m_mgr.GetTitle(0)->IsSystemTitle());
  }
  // Declared first, so the region's resources are up before the manager is built and still there
  // when it and its folder go.
  zephtest::RegionResourceScope m_region;
  zephtest::TempDir m_dir;
  CZephTitleMgr m_mgr;
  int m_user = -1;
};

TEST_F(TitleList, AUsersSetIsDeletedAndTheSystemSetsStay) {
  const int count = m_mgr.GetCount();
  int rows = 0;
  // Starts TRUE, so a script that never ran fails the check below instead of passing it.
  BOOL systemDeletable = TRUE;
  Driver d({[&](HWND dlg) {
    rows = Rows(dlg, kList);
    SelectRow(dlg, kList, 0);
    systemDeletable = ::IsWindowEnabled(::GetDlgItem(dlg, kDelete));
    Click(dlg, kDelete);  // disabled: nothing goes
    SelectRow(dlg, kList, m_user);
    const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
    mkdir(shots.c_str(), 0755);
    ::RedrawWindow(dlg, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(zwin::WriteWindowPng(dlg, (shots + "/title-list.png").c_str()));
    Click(dlg, kDelete);
    Ok(dlg);
  }});
  EXPECT_TRUE(m_mgr.DoTitleListUI());
  EXPECT_EQ(rows, count);
  EXPECT_FALSE(systemDeletable);
  EXPECT_EQ(m_mgr.GetCount(), count - 1);
  EXPECT_EQ(m_mgr.GetTitle("U1"), nullptr);
  // A second manager reads the folder afresh, where m_mgr could answer from what it already holds.
  CZephTitleMgr reread;
  ASSERT_TRUE(reread.Init(m_dir.path().c_str()));
  EXPECT_EQ(reread.GetTitle("U1"), nullptr) << "written at once";
  EXPECT_NE(reread.GetTitle(0), nullptr);
}

TEST_F(TitleList, ClosingWithoutAChangeAnswersFalse) {
  Driver d({[](HWND dlg) { Ok(dlg); }});
  EXPECT_FALSE(m_mgr.DoTitleListUI());
  EXPECT_NE(m_mgr.GetTitle("U1"), nullptr);
}

}  // namespace
