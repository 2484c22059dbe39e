// The figure colour dialog: both pickers take the popup style and the
// toolkit's theme 1, the fill picker only for filled figures, and the chosen
// colours reach the pen on OK alone.
#include <gtest/gtest.h>

#include <XTThemeManager.h>

#include "../support/TempDir.h"
#include "DialogDriver.h"
#include "RegionLibrary.h"
#include "ToolPenDlgs.h"

namespace {

// Runs the dialog twice in one loop: first with the fill off and ended by Cancel, then with it on
// and ended by OK. The readings are taken in the driver's first step, while the dialog's windows
// exist, and checked after DoModal has returned.
TEST(ToolColorDlgTest, PickersStyleThemeFillAndOkOnly) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  const HINSTANCE oldRes = AfxGetResourceHandle();
  AfxSetResourceHandle(zephtest::RegionLibrary());
  XTThemeManager()->SetTheme(0);
  for (const BOOL fill : {FALSE, TRUE}) {
    CToolRange pen;
    pen.m_crLine = int(RGB(1, 2, 3));
    pen.m_crFill = int(RGB(4, 5, 6));
    CToolColorDlg dlg(nullptr);
    dlg.SetPen(&pen);
    dlg.m_bFillEnabled = fill;
    DWORD styles[2] = {};
    BOOL fillEnabled = -1;
    // Stays -1 if the driver's step does not run, and the check for 1 then fails.
    int theme = -1;
    {
      dlgtest::Driver d({[&](HWND h) {
                           styles[0] = dlg.m_cpLine.GetCPStyle();
                           styles[1] = dlg.m_cpFill.GetCPStyle();
                           fillEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_TOOL_FILL_COLOR));
                           theme = XTThemeManager()->GetTheme();
                           // The line colour is changed on both passes, so after Cancel the pen
                           // must still give RGB(1, 2, 3), and after OK RGB(9, 9, 9).
                           dlg.m_cpLine.SetColor(RGB(9, 9, 9));
                         },
                         fill ? dlgtest::Ok : dlgtest::Cancel});
      EXPECT_EQ(dlg.DoModal(), fill ? IDOK : IDCANCEL);
    }
    EXPECT_EQ(styles[0] & 64, 64u);
    EXPECT_EQ(styles[1] & 64, 64u);
    EXPECT_EQ(theme, 1);
    EXPECT_EQ(fillEnabled != FALSE, fill != FALSE);
    CToolRange out = pen;
    dlg.GetPen(&out);
    EXPECT_EQ(COLORREF(out.m_crLine), fill ? RGB(9, 9, 9) : RGB(1, 2, 3)) << "only OK takes the choice";
  }
  AfxSetResourceHandle(oldRes);
}

}  // namespace
