// The adapter address dialog on the headless display: filled by its timer, one address a line.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <string>

#include <zwin/PaintHooks.h>
#include <AdapterAddressDlg.h>

#include "DialogDriver.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

TEST(AdapterAddressDlgTest, FillsTheAddressesOneALine) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  const CString expected = CAdapterAddressDlg::BuildText();
  ASSERT_FALSE(expected.IsEmpty());
  EXPECT_EQ(expected.Right(2), "\r\n");
  std::string shown;
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  dlgtest::Driver d({[&](HWND h) {
    char text[4096] = "";
    GetDlgItemTextA(h, CAdapterAddressDlg::IDC_ADDRESSES, text, sizeof text);
    if (dlgtest::Driver::Waiting(text[0] != 0)) return;  // the 100 ms timer fills it
    shown = text;
    EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/adapter-addresses.png").c_str()));
    dlgtest::Ok(h);
  }});
  CAdapterAddressDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shown, std::string(LPCSTR(expected)));
}

}  // namespace
