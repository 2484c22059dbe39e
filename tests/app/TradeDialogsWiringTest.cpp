// The program's wiring of the trade service dialogs: the data manager's
// password change opens the password dialog for the data service, and the
// trade manager's certificate notice is one window per kind whose text a
// later notice replaces.
#include <gtest/gtest.h>
#include <windows.h>

#include "DialogDriver.h"
#include "HtmlNoticeDlg.h"
#include "MgrKorr.h"
#include "MgrQuill.h"
#include "RegionResources.h"
#include "ServiceWiring.h"
#include "zwin/HtmlView.h"
#include "ServiceWiringScope.h"

namespace {

CWinApp& TestApp() {
  static CWinApp app("app_tests");
  return app;
}

TEST(TradeDialogsWiringTest, TheManagersHooksOpenTheDialogs) {
  TestApp();
  zephtest::RegionResourceScope region;
  zephtest::ServiceWiringScope wiring;
  const MgrQuillDialogs& d = CMgrQuill::GetDialogs();
  EXPECT_TRUE(d.accountList && d.signCheck && d.createCANotice && d.showCANotice && d.changePassword);
  ASSERT_TRUE(CMgrKorr::GetServices().runChangePassword);

  // The data service's change: the password dialog with its three boxes, cancelled.
  bool boxes = false, noticeShown = true;
  CString fresh = "untouched";
  dlgtest::Driver driver({[&](HWND h) {
    boxes = GetDlgItem(h, 6511) && GetDlgItem(h, 6512) && GetDlgItem(h, 6513);
    noticeShown = IsWindowVisible(GetDlgItem(h, 6964)) != FALSE;
    dlgtest::Cancel(h);
  }});
  EXPECT_EQ(CMgrKorr::GetServices().runChangePassword(NULL, "u1", "pw", fresh), IDCANCEL);
  EXPECT_TRUE(boxes);
  EXPECT_FALSE(noticeShown);  // the data service's change carries no notice
  EXPECT_EQ(fresh, "untouched");

  // A certificate notice: shown with the body of its text; a later one replaces it in the same window.
  CWnd* notice = d.createCANotice(NULL, 1);
  ASSERT_TRUE(notice);
  ASSERT_TRUE(d.showCANotice(notice, "<HTML><BODY>first</BODY></HTML>"));
  const HWND wnd = notice->GetSafeHwnd();
  EXPECT_TRUE(IsWindowVisible(wnd));
  auto* dlg = dynamic_cast<CHtmlNoticeDlg*>(notice);
  ASSERT_TRUE(dlg);
  EXPECT_EQ(zwin::HtmlViewText(dlg->GetView().GetViewWnd()), "<BODY>first</BODY>");
  ShowWindow(wnd, SW_MINIMIZE);
  ASSERT_TRUE(d.showCANotice(notice, "second, no body tag"));
  EXPECT_EQ(notice->GetSafeHwnd(), wnd);
  EXPECT_FALSE(IsIconic(wnd));
  EXPECT_EQ(zwin::HtmlViewText(dlg->GetView().GetViewWnd()), "second, no body tag");
  notice->DestroyWindow();
  delete notice;
}

}  // namespace
