// The background-job progress dialog: what it shows, what it tells its
// owner, and that the owner's object serves job after job.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "BackProcJobDlg.h"
#include "BackProcProgressDlg.h"
#include "QuotePaneWnd.h"
#include <VeltProxy.h>
#include "RegionResources.h"
#include "zwin/PaintHooks.h"

namespace {

// An owner that keeps the wParam of every 1450 it hears.
class COwnerWnd : public CWnd {
 public:
  // Kept in arrival order, so a test can compare the whole vector and catch a missing, repeated or
  // wrong report alike.
  std::vector<WPARAM> reports;

 protected:
  afx_msg LRESULT OnReport(WPARAM wParam, LPARAM) {
    reports.push_back(wParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
  ON_MESSAGE(WM_BACKPROC_PROGRESS, OnReport)
END_MESSAGE_MAP()

class BackProcProgressDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no dialog is opened over a missing
    // owner.
    ASSERT_TRUE(m_owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
  }
  void TearDown() override { m_owner.DestroyWindow(); }
  std::string Label(CBackProcProgressDlg& dlg) {
    CString s;
    dlg.GetDlgItemText(CBackProcProgressDlg::IDC_BACKPROC_LABEL, s);
    return (LPCSTR)s;
  }
  int Bar(CBackProcProgressDlg& dlg) {
    return static_cast<int>(dlg.GetDlgItem(CBackProcProgressDlg::IDC_BACKPROC_PROGRESS)->SendMessage(PBM_GETPOS));
  }
  // Declared before the owner, so it is constructed first and outlives the owner window.
  zephtest::RegionResourceScope m_region;
  COwnerWnd m_owner;
};

TEST_F(BackProcProgressDlgTest, ShowsThePercentageAndReportsTheEndToItsOwner) {
  CBackProcProgressDlg dlg(&m_owner);
  dlg.SetProgress(1);  // no window yet: nothing
  ASSERT_TRUE(dlg.Show());
  EXPECT_TRUE(dlg.IsShown());
  const std::string label = Label(dlg);
  ASSERT_NE(label.find(':'), std::string::npos);
  // The word before the colon is read from the dialog itself, so the expected texts hold whatever
  // wording the resources give.
  const std::string word = label.substr(0, label.find(':'));

  dlg.SetProgress(2);  // no total: nothing
  EXPECT_EQ(Label(dlg), label);
  dlg.SetTotal(4);
  // 3 of 4 is 75 percent; label and bar must both show it.
  dlg.SetProgress(3);
  EXPECT_EQ(Label(dlg), word + ": 75%");
  EXPECT_EQ(Bar(dlg), 75);

  dlg.SetDlgItemText(CBackProcProgressDlg::IDC_BACKPROC_LABEL, "Sorting");
  dlg.SetProgress(1);
  EXPECT_EQ(Label(dlg), "Sorting: 25%") << "a label without a colon keeps its whole text";
  // The colon is at index 0, so cutting there would leave an empty word; the whole ":x" stays and
  // 2 of 4 adds ": 50%".
  dlg.SetDlgItemText(CBackProcProgressDlg::IDC_BACKPROC_LABEL, ":x");
  dlg.SetProgress(2);
  EXPECT_EQ(Label(dlg), ":x: 50%") << "a colon first is no label end";

  dlg.UpdateWindow();
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the directory may be left from an earlier run; a real failure
  // shows when the picture is written.
  mkdir(shots.c_str(), 0755);
  // Puts the dialog's own wording back, so the picture shows that and not the test's ":x".
  dlg.SetDlgItemText(CBackProcProgressDlg::IDC_BACKPROC_LABEL, label.c_str());
  dlg.SetProgress(3);
  dlg.UpdateWindow();
  EXPECT_TRUE(zwin::WriteWindowPng(dlg.m_hWnd, (shots + "/backproc-progress.png").c_str()));

  EXPECT_TRUE(m_owner.reports.empty());
  // 4 of 4 reaches the total: the report and the close both happen inside this call, so the checks
  // below need no message pump.
  dlg.SetProgress(4);
  EXPECT_EQ(m_owner.reports, (std::vector<WPARAM>{CBackProcProgressDlg::kFinished}));
  EXPECT_FALSE(dlg.IsShown()) << "closed at the total";
  EXPECT_EQ(dlg.m_hWnd, nullptr);

  // The next job shows the same object again, from 0.
  ASSERT_TRUE(dlg.Show());
  EXPECT_EQ(Bar(dlg), 0);
  dlg.CloseOK();
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(m_owner.reports.size(), 1u) << "closing as OK tells nothing";
}

TEST_F(BackProcProgressDlgTest, CancelTellsTheOwnerAndCloses) {
  // The total comes with the constructor here, so SetProgress counts without a SetTotal call.
  CBackProcProgressDlg dlg(200, &m_owner);
  ASSERT_TRUE(dlg.Show());
  dlg.SetProgress(50);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(m_owner.reports, (std::vector<WPARAM>{CBackProcProgressDlg::kCancelled}));
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  dlg.SetProgress(200);  // a late count after the close
  EXPECT_EQ(m_owner.reports.size(), 1u);
}

// The dialog that runs a job itself follows only its own job's records:
// another kind or job changes nothing, a count shows its percentage, the
// last record ends it with OK and later ones are not heard.
TEST_F(BackProcProgressDlgTest, TheJobDialogFollowsItsOwnJobsRecords) {
  CBackProcJobDlg dlg(&m_owner);
  ASSERT_TRUE(dlg.Create(CBackProcJobDlg::IDD, &m_owner));
  dlg.ShowWindow(SW_SHOW);
  // Records are matched against this number; the ones sent below for job 8 must leave the label
  // alone.
  dlg.SetJob(7);
  auto label = [&] {
    CString s;
    dlg.GetDlgItemText(CBackProcProgressDlg::IDC_BACKPROC_LABEL, s);
    return std::string(LPCSTR(s));
  };
  auto send = [&](WPARAM kind, int total, int done, int job, int finished) {
    // The record can live on the stack because SendMessage returns only after the dialog has
    // handled it.
    VeltBackProcRecord rec{total, done, job, finished};
    return dlg.SendMessage(WM_QUOTE_DATA_NOTIFY, kind, reinterpret_cast<LPARAM>(&rec));
  };
  dlg.SetDlgItemText(CBackProcProgressDlg::IDC_BACKPROC_LABEL, "Fetch: 0");
  EXPECT_EQ(send(3, 4, 3, 7, 0), 0) << "another kind";
  EXPECT_EQ(send(VELTS_BACKPROC, 4, 3, 8, 0), 1);
  EXPECT_EQ(dlg.SendMessage(WM_QUOTE_DATA_NOTIFY, VELTS_BACKPROC, 0), 1) << "no record";
  EXPECT_EQ(label(), "Fetch: 0") << "another job changes nothing";
  send(VELTS_BACKPROC, 4, 3, 7, 0);
  // Unlike the progress dialog's label, this one carries no percent sign.
  EXPECT_EQ(label(), "Fetch: 75");
  EXPECT_EQ(dlg.GetDlgItem(CBackProcProgressDlg::IDC_BACKPROC_PROGRESS)->SendMessage(PBM_GETPOS), 75);
  // The finished flag clears the job number to 0, so the later record for job 7 no longer matches.
  send(VELTS_BACKPROC, 4, 4, 7, 1);
  EXPECT_EQ(dlg.GetJob(), 0) << "ended";
  // Ending may either hide or destroy the window; both pass, which is why the cleanup at the end
  // tests the handle first.
  EXPECT_FALSE(dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd));
  dlg.SetDlgItemText(CBackProcProgressDlg::IDC_BACKPROC_LABEL, "Fetch: 0");
  send(VELTS_BACKPROC, 4, 1, 7, 0);
  EXPECT_EQ(label(), "Fetch: 0") << "a late record of the job";
  if (dlg.m_hWnd) dlg.DestroyWindow();
}

}  // namespace
