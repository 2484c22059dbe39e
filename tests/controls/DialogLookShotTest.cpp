// The program's dialog with every control kind, from its resource template, filled in and written to
// shots/dialog-controls.png in the build tree: the reference for how dialogs look.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <windows.h>
#include <zdisplay/Backend.h>
#include <zwin/PaintHooks.h>

#include <string>
#include <sys/stat.h>

namespace {

void Fill(HWND dlg) {
  SetDlgItemTextA(dlg, 1001, "2330");
  SetDlgItemTextA(dlg, 1002, "secret");
  SetDlgItemTextA(dlg, 1003, "台積電");
  CheckRadioButton(dlg, 1004, 1005, 1004);
  CheckDlgButton(dlg, 1006, BST_CHECKED);
  CheckDlgButton(dlg, 1007, BST_INDETERMINATE);
  for (const char* s : {"2330 台積電", "2317 鴻海", "2454 聯發科", "2412 中華電", "1301 台塑"})
    SendDlgItemMessageA(dlg, 1009, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendDlgItemMessageA(dlg, 1009, LB_SETCURSEL, 1, 0);
  for (const char* s : {"現股", "融資", "融券"}) {
    SendDlgItemMessageA(dlg, 1010, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessageA(dlg, 1011, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  }
  SendDlgItemMessageA(dlg, 1010, CB_SETCURSEL, 0, 0);
  SetDlgItemTextA(dlg, 1011, "限價");
  SetDlgItemTextA(dlg, 1012, "多行文字\r\n第二行\r\n第三行\r\n第四行");
  SendDlgItemMessageA(dlg, 1013, PBM_SETPOS, 40, 0);
  SendDlgItemMessageA(dlg, 1014, TBM_SETTICFREQ, 10, 0);
  SendDlgItemMessageA(dlg, 1014, TBM_SETPOS, TRUE, 70);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 20, 30, 0};
  SendDlgItemMessageA(dlg, 1015, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
  HWND tab = GetDlgItem(dlg, 1016);
  for (const char* s : {"報價", "委託", "成交"}) {
    TCITEMA ti{};
    ti.mask = TCIF_TEXT;
    ti.pszText = const_cast<char*>(s);
    SendMessageA(tab, TCM_INSERTITEM, WPARAM(TabCtrl_GetItemCount(tab)), reinterpret_cast<LPARAM>(&ti));
  }
  HWND hdr = GetDlgItem(dlg, 1017);
  const char* cols[] = {"代碼", "名稱", "價格"};
  for (int i = 0; i < 3; ++i) {
    HDITEMA it{};
    it.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    it.pszText = const_cast<char*>(cols[i]);
    it.cxy = 70;
    it.fmt = HDF_STRING | (i == 2 ? HDF_RIGHT : HDF_LEFT);
    SendMessageA(hdr, HDM_INSERTITEM, WPARAM(i), reinterpret_cast<LPARAM>(&it));
  }
}

INT_PTR CALLBACK LookProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    Fill(dlg);
    return TRUE;
  }
  return FALSE;
}

TEST(LookShot, DialogWithEveryControlKind) {
  ASSERT_TRUE(zdisplay::Select("headless"));
  HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2000), nullptr, LookProc, 0);
  ASSERT_TRUE(dlg);
  for (int id : {1001, 1004, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, IDOK})
    EXPECT_TRUE(GetDlgItem(dlg, id)) << id;
  // The drop-down combo of the template has its typing field.
  char text[32] = {};
  GetDlgItemTextA(dlg, 1011, text, sizeof text);
  EXPECT_STREQ(text, "限價");
  ShowWindow(dlg, SW_SHOW);
  UpdateWindow(dlg);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  std::string path = dir + "/dialog-controls.png";
  EXPECT_TRUE(zwin::WriteWindowPng(dlg, path.c_str()));
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  DestroyWindow(dlg);
}

}  // namespace
