// The small toolbar controls on the headless display: pictures from plain and
// alpha bitmaps, the row limit of the filter combo and its registration, the
// tip over rows too wide to read, the drop-down width, the 9-point font and
// the menu-bar reload.
#include <gtest/gtest.h>

#include <memory>

#include <XTPToolBar.h>

#include "../xtp/CommandBarsFixture.h"
#include "FontMgr2.h"
#include "ToolbarControls.h"
#include "zephCommon.h"

namespace {

constexpr UINT kPlainBitmap = 9780, kAlphaBitmap = 9781, kMenu = 9782;

// Points MFC's resource lookup at the test executable, which holds the bitmaps and the menu used
// here, and gives each test an empty bar to put its control on.
class ToolbarControlsTest : public barstest::CommandBarsFixture {
 protected:
  void SetUp() override {
    // The handle is kept outside the fixture, so the old one is saved and TearDown sets it again
    // after the base class has finished.
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
    CommandBarsFixture::SetUp();
    bar = bars.Add("Program", 7010);
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    CommandBarsFixture::TearDown();
    AfxSetResourceHandle(m_oldRes);
  }
  HINSTANCE m_oldRes = NULL;
  CXTPToolBar* bar = nullptr;
};

TEST_F(ToolbarControlsTest, ImagePopupShowsPlainAndAlphaBitmaps) {
  auto* popup = new CImagePopupControl;
  // The bar takes the control over, so the test does not delete it. The clone further down belongs
  // to no bar and is held by a unique_ptr.
  bar->GetControls()->Add(popup, 25311);
  CClientDC dc(bar);
  CSize without = popup->GetSize(&dc);
  // Without a picture the control has the size the paint manager gives it; a failed SetImage
  // leaves it without one.
  EXPECT_EQ(without, bar->GetPaintManager()->GetControlSize(popup, &dc));
  EXPECT_EQ(popup->SetImage(16, 16, 65001), 0) << "no such bitmap";
  EXPECT_EQ(popup->GetImage(), nullptr);

  ASSERT_EQ(popup->SetImage(16, 16, kPlainBitmap), 1);
  // The 16-pixel picture gets 2 pixels on each side: 2 + 16 + 2 = 20.
  EXPECT_EQ(popup->GetSize(&dc), CSize(20, 20));
  bars.RecalcFrameLayout();
  bar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CRect rc = popup->GetRect();
  // The picture starts 2 pixels from the left and is centred in the height, so the points below
  // are offsets into it: (8, 8) is its middle and (1, 1) lies in its corner.
  const int top = rc.top + (rc.Height() - 16) / 2;
  EXPECT_EQ(Pixel(bar->m_hWnd, rc.left + 2 + 8, top + 8), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(bar->m_hWnd, rc.left + 2 + 1, top + 1), GetXtremeColor(XPCOLOR_TOOLBAR_FACE))
      << "the corner colour is transparent";

  ASSERT_EQ(popup->SetImage(16, 16, kAlphaBitmap), 1);
  bar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  // No new layout is needed before this, as both pictures are 16 by 16 and rc and top still hold.
  // Column 2 is opaque in the alpha bitmap, while column 12 lets the bar show through.
  EXPECT_EQ(Pixel(bar->m_hWnd, rc.left + 2 + 2, top + 8), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(bar->m_hWnd, rc.left + 2 + 12, top + 8), GetXtremeColor(XPCOLOR_TOOLBAR_FACE));
  std::unique_ptr<CXTPControl> copy(popup->Clone());
  auto* c2 = dynamic_cast<CImagePopupControl*>(copy.get());
  ASSERT_NE(c2, nullptr);
  EXPECT_NE(c2->GetImage(), nullptr);
  EXPECT_NE(c2->GetImage(), popup->GetImage()) << "the copy owns its own image";
}

TEST_F(ToolbarControlsTest, FilterComboRowLimitAndRegistration) {
  auto* combo = new CFilterComboBox;
  bar->GetControls()->Add(combo, 5020);
  combo->SetWidth(120);
  bars.RecalcFrameLayout();
  EXPECT_FALSE(combo->GetDropDownListStyle());
  EXPECT_TRUE(zephIsFilterPopupHwnd(combo->GetComboList()->m_hWnd));

  CXTPControlComboBoxList* before = combo->GetComboList();
  combo->SetMaxVisibleItems(12);
  combo->SetMaxVisibleItems(17);
  EXPECT_EQ(combo->GetComboList(), before) << "12 and 17 are ignored";
  combo->SetMaxVisibleItems(16);
  // Fetched again instead of using the earlier pointer, because the list may be another object
  // once a limit has been accepted; its window must be registered as well.
  auto* list = dynamic_cast<CFilterComboBoxList*>(combo->GetComboList());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetMaxRows(), 16);
  EXPECT_TRUE(zephIsFilterPopupHwnd(list->m_hWnd));

  // An empty list still opens one row high, a short one fits its rows, and 20 items stop at the
  // limit of 16.
  struct Case {
    int items, rows;
  } cases[] = {{0, 1}, {3, 3}, {20, 16}};
  for (const Case& k : cases) {
    combo->ResetContent();
    for (int i = 0; i < k.items; i++) combo->AddString("row");
    combo->PopupList();
    ASSERT_TRUE(IsComboListOpen(combo));
    CRect rc;
    list->GetWindowRect(&rc);
    // The window is 4 pixels higher than its rows.
    EXPECT_EQ(rc.Height(), list->GetItemHeight() * k.rows + 4) << k.items << " items";
    list->SetTrackingMode(FALSE);
    EXPECT_FALSE(IsComboListOpen(combo));
  }
  EXPECT_FALSE(IsComboListOpen(nullptr));
}

TEST_F(ToolbarControlsTest, TipShowsOnlyOverRowsTooWideAndGoesWhenThePointerLeaves) {
  auto* combo = new CZephControlTipComboBox;
  bar->GetControls()->Add(combo, 5021);
  // At 80 pixels the first row fits and the second does not, which gives one row without a tip and
  // one with it.
  combo->SetWidth(80);
  combo->SetDropDownWidth(80);
  combo->AddString("短");
  combo->AddString("A row far too long for an eighty-pixel list");
  bars.RecalcFrameLayout();
  auto* list = dynamic_cast<CZephControlTipComboBoxList*>(combo->GetComboList());
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->GetTipWnd(), nullptr);
  EXPECT_FALSE(::GetWindowLongA(list->GetTipWnd(), GWL_STYLE) & WS_BORDER);
  // Reads the tip's own style bit; IsWindowVisible would also depend on its parents.
  auto tipShown = [&] { return (::GetWindowLongA(list->GetTipWnd(), GWL_STYLE) & WS_VISIBLE) != 0; };
  const int ih = list->GetItemHeight();
  // Twice: the tip over the bar goes and the bar repaints under it each time.
  for (int round = 0; round < 2; ++round) {
    combo->PopupList();
    ASSERT_TRUE(IsComboListOpen(combo));
    CRect rc;
    list->GetWindowRect(&rc);
    // Sets the real pointer and sends the message for the same spot, because the tip follows the
    // mouse message while its timer looks at where the pointer is.
    auto move = [&](int y) {
      ::SetCursorPos(rc.left + 10, rc.top + y);
      list->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
    };
    // Row 1 spans ih to 2 * ih, so this is its middle; ih / 2 is the middle of row 0, and 5 * ih
    // lies below the two rows.
    move(ih + ih / 2);
    EXPECT_TRUE(tipShown());
    EXPECT_STREQ(list->GetTipText(), "A row far too long for an eighty-pixel list");
    move(ih / 2);
    EXPECT_FALSE(tipShown()) << "a row that fits has no tip";
    move(5 * ih);
    EXPECT_FALSE(tipShown()) << "below the rows";
    move(ih + ih / 2);
    ASSERT_TRUE(tipShown());
    // The tip's own timer finds the pointer outside the list; the wait ends when it has run.
    ::SetCursorPos(rc.right + 200, rc.bottom + 200);
    // Pumping lets the timer message through. The wait is bounded at 400 rounds of 5 ms, about two
    // seconds, so a tip that stays fails the test instead of hanging it.
    for (int i = 0; i < 400 && tipShown(); ++i) {
      Pump();
      ::Sleep(5);
    }
    EXPECT_FALSE(tipShown()) << "round " << round;
    list->SetTrackingMode(FALSE);
    bar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

TEST_F(ToolbarControlsTest, DropDownWidthFollowsTheLongestRowAndTheCaption) {
  CClientDC dc(bar);
  // The expected widths hold only when measured in the font that the measured function finds in
  // the same dc.
  CFont* old = dc.SelectObject(bar->GetPaintManager()->GetRegularFont());
  const int wide = dc.GetTextExtent(CString("2330.TW 台積電")).cx;
  const int caption = dc.GetTextExtent(CString("Sym")).cx;
  // The drop width is the longest row plus 4, or plus 2 and the thumb width with a scroll bar,
  // which also widens the control. The caption counts only in the caption style, a larger minWidth
  // replaces the row's width, and a control of 400 keeps the list at 400.
  struct Case {
    int width;
    BOOL scroll;
    int minWidth;
    XTPButtonStyle style;
    int dropWidth, controlWidth;
  } cases[] = {
      {40, FALSE, 0, xtpButtonAutomatic, wide + 2 + 2, 40},
      {40, TRUE, 0, xtpButtonAutomatic, wide + 2 + ::GetSystemMetrics(SM_CXHTHUMB), wide + 2 + ::GetSystemMetrics(SM_CXHTHUMB)},
      {40, FALSE, 0, xtpButtonCaption, wide + caption + 2 + 2, 40},
      {40, FALSE, wide + 50, xtpButtonAutomatic, wide + 52 + 2, 40},
      {400, FALSE, 0, xtpButtonAutomatic, 400, 400},
  };
  for (const Case& k : cases) {
    CXTPControlComboBox combo;
    // The ampersand marks the mnemonic and takes no width, so the caption above is measured as
    // "Sym".
    combo.SetCaption("&Sym");
    combo.SetStyle(k.style);
    combo.SetWidth(k.width);
    combo.AddString("1101.TW");
    combo.AddString("2330.TW 台積電");
    combo.SetDropDownWidth(10);
    AdjustDropDownWidth(&combo, &dc, k.scroll, k.minWidth);
    EXPECT_EQ(combo.GetDropDownWidth(), k.dropWidth) << k.width << " " << k.scroll << " " << k.minWidth;
    EXPECT_EQ(combo.GetWidth(), k.controlWidth);
  }
  // The bar's font must not stay selected when the dc goes.
  dc.SelectObject(old);
}

TEST_F(ToolbarControlsTest, NinePointFontAndMenuBarReload) {
  EXPECT_EQ(CreateUiFont9(nullptr), 0);
  CFont font;
  // The font already holds a 12-point face, so the call has to replace an existing font and not
  // just fill an empty one.
  font.CreatePointFont(120, "Arial");
  ASSERT_EQ(CreateUiFont9(&font), 1);
  LOGFONTA lf{};
  ASSERT_TRUE(font.GetLogFont(&lf));
  HDC screen = ::GetDC(NULL);
  // Adding 36, half of 72, rounds to the nearest pixel: at 96 dpi (864 + 36) / 72 gives 12. The
  // minus sign asks for character height rather than cell height.
  EXPECT_EQ(lf.lfHeight, -((9 * ::GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72));
  EXPECT_EQ(lf.lfHeight, -12) << "9 points at 96 dpi";
  ::ReleaseDC(NULL, screen);
  EXPECT_STREQ(lf.lfFaceName, GetFontMgr2()->GetSystemFontFace());

  auto* menuBar = static_cast<CXTPMenuBar*>(bars.Add("Menu", 59392, RUNTIME_CLASS(CXTPMenuBar)));
  ASSERT_NE(menuBar, nullptr);
  // This button shows what a reload does to the old contents: it survives the failed one, and
  // after the good one a count of 2 and not 3 proves it was replaced.
  menuBar->GetControls()->Add(xtpControlButton, 1);
  menuBar->SetMenuID(65002);
  EXPECT_FALSE(ReloadMenuBar(menuBar)) << "no such menu";
  EXPECT_EQ(menuBar->GetControls()->GetCount(), 1) << "the bar is left as it was";
  menuBar->SetMenuID(kMenu);
  ASSERT_TRUE(ReloadMenuBar(menuBar));
  ASSERT_EQ(menuBar->GetControls()->GetCount(), 2);
  EXPECT_STREQ(menuBar->GetControls()->GetAt(0)->GetCaption(), "&File");
  auto* file = dynamic_cast<CXTPControlPopup*>(menuBar->GetControls()->GetAt(0));
  ASSERT_NE(file, nullptr);
  ASSERT_NE(file->GetCommandBar(), nullptr);
  EXPECT_EQ(file->GetCommandBar()->GetControls()->GetCount(), 2);
  EXPECT_EQ(menuBar->GetControls()->GetAt(1)->GetID(), 9785);
}

}  // namespace
