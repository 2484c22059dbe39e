// The trade book dialog (template 11080): resizable, its whole client area
// the trade book, which takes the login states handed to the dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include "RegionResources.h"
#include "TempDir.h"
#include "TradeBookDlg.h"
#include "TradeBookWnd.h"

namespace {

TEST(TradeBookDlgTest, TheBookFillsTheDialogAndFollowsTheLoginState) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0));
  CTradeBookDlg dlg(&owner);
  ASSERT_TRUE(dlg.Create(CTradeBookDlg::IDD, &owner));
  EXPECT_NE(dlg.GetStyle() & WS_THICKFRAME, 0u) << "resizable";
  CTradeBookWnd* book = dlg.GetTradeBook();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetDlgCtrlID(), CTradeBookDlg::kIdBook);
  auto bookCoversClient = [&] {
    CRect client, rc;
    dlg.GetClientRect(&client);
    book->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    return rc == client;
  };
  EXPECT_TRUE(bookCoversClient());
  dlg.SetWindowPos(nullptr, 0, 0, 700, 420, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_TRUE(bookCoversClient()) << "after a resize";
  // Minimised, the book keeps its size.
  CRect before;
  book->GetWindowRect(&before);
  dlg.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
  CRect after;
  book->GetWindowRect(&after);
  EXPECT_EQ(before.Size(), after.Size());

  dlg.SetServiceState(0, 1);
  EXPECT_EQ(dlg.GetServiceState(), 1);
  EXPECT_EQ(book->GetLoginState(), 2);
  dlg.SetServiceState(0, 0);
  EXPECT_EQ(book->GetLoginState(), 0);
  dlg.DestroyWindow();
  EXPECT_EQ(dlg.GetTradeBook(), nullptr) << "the book goes with the window";
  dlg.SetServiceState(0, 1);  // no book: only kept
  EXPECT_EQ(dlg.GetServiceState(), 1);
  owner.DestroyWindow();
}

}  // namespace
