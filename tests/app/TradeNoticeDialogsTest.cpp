// The trading side's two small dialogs on the headless display, from the
// program's region library: the fill-notice settings (what opening shows,
// the boxes that follow each other, OK refused without a report chosen, the
// values written back) and the close choice (an unknown choice opens on 0).
#include <gtest/gtest.h>
#include <windows.h>

#include <CloseChoiceDlg.h>
#include <MgrKorr.h>
#include <TradeView.h>
#include <TradeViewMenus.h>
#include <UserProfile.h>

#include "DialogDriver.h"
#include "TradeFrameFixture.h"

namespace {

BOOL Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
void Set(HWND dlg, int id, BOOL on) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Click(HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }

class TradeNoticeDialogsTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "TRADENOTICE"; }
};

TEST_F(TradeNoticeDialogsTest, TheNoticeSettingsShowTheProfileAndWriteBackWhatWasChosen) {
  struct Case {
    const char* name;
    int nAuto, nWarn;
    BOOL popup, orders, fills;
  } cases[] = {
      {"the defaults", 10, 3, TRUE, TRUE, TRUE},
      {"pop-up without reports: all three", 2, 0, TRUE, TRUE, TRUE},
      {"reports without the pop-up: all three", 0, 1, TRUE, TRUE, TRUE},
      {"fills only", 2, 2, TRUE, FALSE, TRUE},
      {"nothing", 0, 0, FALSE, FALSE, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActReportOptions in;
    in.nAuto = c.nAuto;
    in.nWarn = c.nWarn;
    CActReportSettingDlg dlg(in);
    BOOL popup = -1, orders = -1, fills = -1;
    dlgtest::Driver d({[&](HWND h) {
      popup = Checked(h, 1182);
      orders = Checked(h, 1183);
      fills = Checked(h, 1184);
      dlgtest::Cancel(h);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(popup, c.popup);
    EXPECT_EQ(orders, c.orders);
    EXPECT_EQ(fills, c.fills);
  }

  // The pop-up off takes both reports with it; a report on brings it back.
  ActReportOptions in;
  in.nAuto = 10;
  in.nWarn = 3;
  in.nStyle = 1;
  CActReportSettingDlg dlg(in);
  BOOL afterOff[2] = {TRUE, TRUE}, afterOn = FALSE;
  dlgtest::Driver d({[&](HWND h) {
                       Set(h, 1182, FALSE);
                       Click(h, 1182);
                       afterOff[0] = Checked(h, 1183);
                       afterOff[1] = Checked(h, 1184);
                       Set(h, 1184, TRUE);
                       Click(h, 1184);
                       afterOn = Checked(h, 1182);
                       Set(h, 1181, FALSE);
                       Set(h, 6686, FALSE);
                       CheckRadioButton(h, 1161, 1162, 1162);
                       dlgtest::Ok(h);
                     }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(afterOff[0]);
  EXPECT_FALSE(afterOff[1]);
  EXPECT_TRUE(afterOn);
  const ActReportOptions& out = dlg.GetOptions();
  EXPECT_EQ(out.nAuto, 2) << "the pop-up bit alone, the blink bit off";
  EXPECT_EQ(out.nWarn, 2) << "fills only";
  EXPECT_EQ(out.nSound, 0);
  EXPECT_EQ(out.nStyle, 2);
}

TEST_F(TradeNoticeDialogsTest, OkWithThePopupAndNoReportStaysOpenAndWritesNothing) {
  ActReportOptions in;
  CActReportSettingDlg dlg(in);
  BOOL stillOpen = FALSE;
  dlgtest::Driver d({[&](HWND h) {
                       Set(h, 1182, TRUE);
                       Set(h, 1183, FALSE);
                       Set(h, 1184, FALSE);
                       dlgtest::Ok(h);
                       stillOpen = IsWindow(h) && IsWindowVisible(h);
                     },
                     [](HWND h) { dlgtest::Cancel(h); }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(dlg.GetOptions().nAuto, in.nAuto);
  EXPECT_EQ(dlg.GetOptions().nWarn, in.nWarn);
}

TEST_F(TradeNoticeDialogsTest, TheCloseChoiceOpensOnItsChoiceAndAnUnknownOneOnTheFirst) {
  for (int choice : {0, 1, 5}) {
    SCOPED_TRACE(choice);
    CCloseChoiceDlg dlg(nullptr, choice);
    BOOL first = FALSE, second = FALSE;
    dlgtest::Driver d({[&](HWND h) {
      first = Checked(h, 1161);
      second = Checked(h, 1162);
      dlgtest::Ok(h);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(first, choice != 1);
    EXPECT_EQ(second, choice == 1);
    EXPECT_EQ(dlg.GetChoice(), choice == 1 ? 1 : 0);
  }
}

TEST_F(TradeNoticeDialogsTest, TheSettingsMenusCommandStoresTheChoiceInTheProfileAndTheRegistry) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  g_UserProfile.SetActReportAuto(10);
  g_UserProfile.SetActReportWarn(3);
  g_UserProfile.SetActReportStyle(1);
  dlgtest::Driver d({[](HWND h) {
    Set(h, 1183, FALSE);
    Click(h, 1183);
    CheckRadioButton(h, 1161, 1162, 1162);
    dlgtest::Ok(h);
  }});
  f->SendMessage(WM_COMMAND, kCmdActReportSettings);
  EXPECT_EQ(g_UserProfile.GetActReportWarn(), 2) << "fills only";
  EXPECT_EQ(g_UserProfile.GetActReportStyle(), 2);
  HKEY key = NULL;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, CMgrKorr::RegSectionKey("Settings"), 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD v = 0, size = sizeof v, type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "ActReportWarn", NULL, &type, reinterpret_cast<BYTE*>(&v), &size), ERROR_SUCCESS);
  EXPECT_EQ(v, 2u);
  size = sizeof v;
  EXPECT_EQ(RegQueryValueExA(key, "ActReportStyle", NULL, &type, reinterpret_cast<BYTE*>(&v), &size), ERROR_SUCCESS);
  EXPECT_EQ(v, 2u);
  RegCloseKey(key);
}

}  // namespace
