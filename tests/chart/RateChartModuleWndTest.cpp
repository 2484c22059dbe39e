// The rate-chart module window with its period strip: the strip sits on top
// at the height it needs, a period switches to the symbol kept for it, and
// the colour scheme change reaches the strip.
#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "RateChartModuleWnd.h"
#include "zwin/Path.h"
#include "RegionLibrary.h"

namespace {

using zephtest::RegionLibrary;

// Runs a real CRateChartModuleWnd under the headless display and drives it by messages and button
// clicks, then reads back geometry, symbols, text and colours. SetUp loads the colour set and
// installs a hook that hands out the fixture's own scheme, and only then creates the 500 by 300
// window. Both tests share that scheme object, so loading another style into it changes what the
// hook's callers see.
class RateChartModuleWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, RegionLibrary()));
    scheme.LoadStyle(0);
    saved = GetDrawHelperHooks();
    // The lambda captures this, so the saved hooks must go back before the fixture dies.
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "rate chart", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 500, 300, NULL,
                             NULL));
  }
  void TearDown() override {
    // The window goes first, while the hook can still answer with the scheme.
    wnd.DestroyWindow();
    GetDrawHelperHooks() = saved;
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  DrawHelperHooks saved;
  CColorScheme scheme;
  CRateChartModuleWnd wnd;
};

TEST_F(RateChartModuleWndTest, PeriodsSwitchToTheirSymbolsAndTheStripFollowsTheScheme) {
  CbtnWnd& strip = wnd.GetBtnWnd();
  ASSERT_NE(strip.GetSafeHwnd(), nullptr);
  CRect rcStrip, rcNeed;
  strip.GetWindowRect(&rcStrip);
  wnd.ScreenToClient(&rcStrip);
  strip.RecalcLayout(&rcNeed, 0, 0, 500, 300, FALSE);
  EXPECT_EQ(rcStrip, CRect(0, 0, 500, rcNeed.Height()));

  // Period 1 is left without a symbol for the later click, and index 9 must store nothing.
  wnd.SetPeriodSymbol(0, "2330.TW");
  wnd.SetPeriodSymbol(2, "2317.TW");
  wnd.SetPeriodSymbol(9, "junk");
  EXPECT_TRUE(wnd.GetPeriodSymbol(9).IsEmpty());
  strip.GetDlgItem(IDC_BTNWND_PERIOD_FIRST + 2)->SendMessage(BM_CLICK);
  EXPECT_EQ(wnd.GetCurrentSymbol(), "2317.TW");
  strip.GetDlgItem(IDC_BTNWND_PERIOD_FIRST + 1)->SendMessage(BM_CLICK);
  EXPECT_EQ(wnd.GetCurrentSymbol(), "2317.TW") << "a period without a symbol changes nothing";
  // The selection still moves to 1, although the symbol stays that of period 2.
  EXPECT_EQ(strip.GetSelectedIndex(), 1);

  scheme.LoadStyle(1);
  wnd.SendMessage(WM_COLORSCHEME_CHANGED);
  strip.UpdateWindow();
  HDC dc = ::GetDC(strip.m_hWnd);
  EXPECT_EQ(GetPixel(dc, 1, 1), scheme.GetColor(20));
  HWND title = ::GetDlgItem(strip.m_hWnd, IDC_BTNWND_TITLE);
  HBRUSH b = HBRUSH(strip.SendMessage(WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(title)));
  // Reading the brush back gives its colour, which painted pixels alone would not prove.
  LOGBRUSH lb{};
  ASSERT_TRUE(GetObjectA(b, sizeof lb, &lb));
  EXPECT_EQ(lb.lbColor, scheme.GetColor(20)) << "the brush was made again";
  ::ReleaseDC(strip.m_hWnd, dc);
}

TEST_F(RateChartModuleWndTest, ControlStripSitsBelowAndChoosesThePeriod) {
  CCtrlWnd& ctrl = wnd.GetCtrlWnd();
  ASSERT_NE(ctrl.GetSafeHwnd(), nullptr);
  CRect rcBtn, rcCtrl;
  wnd.GetBtnWnd().GetWindowRect(&rcBtn);
  ctrl.GetWindowRect(&rcCtrl);
  EXPECT_EQ(rcCtrl.top, rcBtn.bottom);
  EXPECT_EQ(rcCtrl.Height(), ctrl.GetUsedRect().Height());
  EXPECT_EQ(ctrl.GetBackColor(), scheme.GetColor(20));
  EXPECT_EQ(ctrl.GetTextColor(), scheme.GetColor(21));

  // The date text travels as a pointer in lParam, and the label shows it after the
  // IDS_CTRLWND_DATE prefix.
  wnd.SendMessage(WM_USER + 500, 0, reinterpret_cast<LPARAM>("2024/01/31"));
  char text[64] = {};
  ::GetWindowTextA(::GetDlgItem(ctrl.m_hWnd, IDC_CTRLWND_DATE), text, sizeof text);
  CString expected;
  expected.LoadString(IDS_CTRLWND_DATE);
  EXPECT_EQ(CString(text), expected + "2024/01/31");

  // The symbol is set before the click, because a period without one leaves the current symbol
  // alone.
  wnd.SetPeriodSymbol(4, "2454.TW");
  ::SendMessageA(::GetDlgItem(ctrl.m_hWnd, IDC_CTRLWND_FIRST + 4), BM_CLICK, 0, 0);
  EXPECT_EQ(wnd.GetCurrentSymbol(), "2454.TW");
}

}  // namespace
