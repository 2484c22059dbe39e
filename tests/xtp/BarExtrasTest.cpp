// The bars' extras (headless): a custom control's window in its bar, gallery
// rows and a gallery in a menu, Office 2007 images stretched with sizing
// margins, and the theme's image module.
#include <gtest/gtest.h>

#include <XTPControlCustom.h>
#include <XTPControlGallery.h>
#include <XTPOffice2007Theme.h>
#include <XTPPopupBar.h>

#include "CommandBarsFixture.h"

namespace {

using barstest::CommandBarsFixture;

// Builds bars, pop-ups, galleries and theme images on the headless display and compares
// rectangles, command ids and pixels with exact values. The fixture's bars send their commands to
// a site, normally the fixture's frame, which records them once the thread loop is pumped. Both
// pop-up tests queue their key strokes before opening the menu and then read the chosen id from
// the return value. The two image tests share the bitmap that NineSlice paints.
class BarExtrasTest : public CommandBarsFixture {};

TEST_F(BarExtrasTest, ACustomControlCarriesItsWindowIntoTheBarAndHidesIt) {
  CWnd box;
  // Created as a child of the frame and without WS_VISIBLE, so the later checks on parent and
  // visibility can pass only if the bar took the window over and showed it.
  ASSERT_TRUE(box.Create(AfxRegisterWndClass(0), NULL, WS_CHILD, CRect(0, 0, 24, 24), &frame, 6300));
  CXTPToolBar* bar = bars.Add("Menu style", 7009);
  bar->GetControls()->Add(xtpControlButton, 1)->SetCaption("A");
  CXTPControlCustom* custom = CXTPControlCustom::CreateControlCustom(&box);
  bar->GetControls()->Add(custom, 6300);
  EXPECT_EQ(custom->GetType(), xtpControlCustom);
  bars.RecalcFrameLayout();
  EXPECT_EQ(::GetParent(box.m_hWnd), bar->m_hWnd);
  EXPECT_TRUE(box.IsWindowVisible());
  CRect rc;
  box.GetWindowRect(&rc);
  // GetWindowRect answers in screen coordinates while the control's rectangle is in the bar's
  // client coordinates, so convert before comparing.
  bar->ScreenToClient(&rc);
  EXPECT_EQ(rc, custom->GetRect());
  EXPECT_EQ(rc.Size(), CSize(24, 24));
  // Hidden control, hidden window.
  custom->SetVisible(FALSE);
  bar->Layout();
  EXPECT_FALSE(box.IsWindowVisible());
  bars.Remove(bar);
  box.DestroyWindow();
}

TEST_F(BarExtrasTest, GalleryItemsFlowInRowsAndAMenuListsThem) {
  CXTPControlGallery gallery;
  gallery.GetItems()->SetItemSize(CSize(40, 20));
  gallery.SetControlSize(CSize(111, 0));
  gallery.GetItems()->AddLabel("Size");
  // Ids run from 7002 to 7010, nine items, which with the label make the ten entries counted in
  // the menu below. The label holds index 0, so the item at index 1 is 7002.
  for (int i = 2; i <= 10; i++) gallery.GetItems()->AddItem(7000 + i, std::to_string(i).c_str());
  gallery.SetRect(CRect(10, 10, 121, 200));
  // The label takes a row; two 40-pixel items fit in 111 per row.
  EXPECT_EQ(gallery.GetItemRect(0), CRect(10, 10, 121, 28));
  // The label's row spans 10 to 28, so the first row of items begins at 28.
  EXPECT_EQ(gallery.GetItemRect(1), CRect(10, 28, 50, 48));
  EXPECT_EQ(gallery.GetItemRect(2), CRect(50, 28, 90, 48));
  // A third item in the row would end at 10 + 3 * 40 = 130, past the right edge at 121, so it
  // wraps to 28 + 20 = 48.
  EXPECT_EQ(gallery.GetItemRect(3), CRect(10, 48, 50, 68));
  gallery.ShowScrollBar(TRUE);
  EXPECT_EQ(gallery.GetSize(nullptr).cx, 111 + CXTPControlGallery::GetScrollWidth());

  // In a pop-up the items are entries: the choice reaches the site.
  CXTPPopupBar* popup = CXTPPopupBar::CreatePopupBar(&bars);
  auto* inMenu = new CXTPControlGallery;
  inMenu->Copy(&gallery);
  popup->GetControls()->Add(inMenu);
  ASSERT_EQ(inMenu->GetItems()->GetItemCount(), 10);
  // The keys must be queued first: Popup does not return until the menu closes, so nothing after
  // the call could press them. Down selects an entry and Return chooses it.
  keybd_event(VK_DOWN, 0, 0, 0);
  keybd_event(VK_DOWN, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_RETURN, 0, 0, 0);
  keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
  UINT chosen = popup->Popup(200, 200);
  Pump();
  EXPECT_EQ(chosen, 7002u) << "the greyed label is passed over";
  // A whole-vector comparison also proves that the command arrived once and that no other came
  // with it.
  EXPECT_EQ(frame.commands, std::vector<UINT>{7002});
  delete popup;
}

// A pop-up's entries take their states from the site's update handlers when
// it opens: a disabled entry is passed over, a checked one is ticked.
TEST_F(BarExtrasTest, APopupAsksTheSitesUpdateHandlersWhenItOpens) {
  struct CUpdatingFrame : barstest::CTestFrame {
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
      // CN_UPDATE_COMMAND_UI is an unsigned constant and nCode is an int, so the cast keeps the
      // comparison between equal types.
      if (nCode == int(CN_UPDATE_COMMAND_UI) && (nID == 7001 || nID == 7002)) {
        auto* pUI = static_cast<CCmdUI*>(pExtra);
        // For 7001 this gives disabled and unchecked, for 7002 enabled and checked.
        pUI->Enable(nID != 7001);
        pUI->SetCheck(nID == 7002);
        return TRUE;
      }
      return CTestFrame::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
  } site;
  ASSERT_TRUE(site.CreateEx(0, NULL, "site", WS_POPUP | WS_VISIBLE, 50, 50, 200, 200, NULL, NULL));
  // The site has to be in place before the pop-up opens, because that is when the states are asked
  // for.
  bars.SetSite(&site);
  CXTPPopupBar* popup = CXTPPopupBar::CreatePopupBar(&bars);
  for (int id : {7001, 7002}) popup->GetControls()->Add(xtpControlButton, id)->SetCaption("x");
  keybd_event(VK_DOWN, 0, 0, 0);
  keybd_event(VK_DOWN, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_RETURN, 0, 0, 0);
  keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
  UINT chosen = popup->Popup(100, 100, TPM_RETURNCMD);
  Pump();
  EXPECT_EQ(chosen, 7002u) << "the disabled entry is passed over";
  // Read after the menu has closed: the states stay on the controls.
  EXPECT_FALSE(popup->GetControls()->GetAt(0)->GetEnabled());
  EXPECT_TRUE(popup->GetControls()->GetAt(1)->GetChecked());
  delete popup;
  // The site is a local and the bars belong to the fixture, so the frame is put back before the
  // site goes; otherwise the bars would keep pointing at a dead object.
  bars.SetSite(&frame);
  site.DestroyWindow();
}

// A 9 x 9 bitmap: corners red, edges green, the middle blue.
HBITMAP NineSlice() {
  HDC screen = ::GetDC(NULL);
  HDC mem = ::CreateCompatibleDC(screen);
  // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible with
  // it would lose the colours.
  HBITMAP hbm = ::CreateCompatibleBitmap(screen, 9, 9);
  ::ReleaseDC(NULL, screen);
  HGDIOBJ old = ::SelectObject(mem, hbm);
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 9; x++) {
      // Pixels 0 to 2 and 6 to 8 count as edge, 3 to 5 as middle. So (1, 1) is red, (4, 1) green
      // and (4, 4) blue.
      bool edgeX = x < 3 || x >= 6, edgeY = y < 3 || y >= 6;
      ::SetPixel(mem, x, y, edgeX && edgeY ? RGB(255, 0, 0) : (edgeX || edgeY) ? RGB(0, 255, 0) : RGB(0, 0, 255));
    }
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  return hbm;
}

TEST_F(BarExtrasTest, ImagesStretchTheirMiddleAndKeepTheMargins) {
  CXTPOffice2007Image image;
  image.SetBitmap(NineSlice());
  EXPECT_EQ(image.GetExtent(), CSize(9, 9));
  // The second of three images stacked in the bitmap: 9 / 3 = 3 rows high, so rows 3 to 6.
  EXPECT_EQ(image.GetSource(1, 3), CRect(0, 3, 9, 6));
  CClientDC screen(&frame);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 60, 40);
  CBitmap* old = dc.SelectObject(&bmp);
  // With margins of 3 the corners are copied as they are and the 3 x 3 middle grows to 54 x 34.
  image.DrawImage(&dc, CRect(0, 0, 60, 40), image.GetSource(), CRect(3, 3, 3, 3));
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(58, 38), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 0, 0)) << "the corner keeps its 3 pixels";
  // The first pixel past the corner. Stretched without margins the red corner would be 20 pixels
  // wide and 13 high, and this one would be red.
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(30, 1), RGB(0, 255, 0));
  EXPECT_EQ(dc.GetPixel(30, 20), RGB(0, 0, 255));
  // The bitmap is destroyed before the DC, as it was declared later, and GDI does not delete a
  // bitmap that is still selected.
  dc.SelectObject(old);
}

TEST_F(BarExtrasTest, TheImageModuleNeedsItsIniAndMissingImagesAreNull) {
  // This program carries no theme ini: refused, the images as they were.
  CXTPOffice2007Images* images = CXTPOffice2007Theme::GetImages();
  EXPECT_FALSE(CXTPOffice2007Theme::SetImageHandle(AfxGetResourceHandle(), "OFFICE2007AQUA.INI"));
  EXPECT_FALSE(CXTPOffice2007Theme::SetImageHandle(NULL, "OFFICE2007AQUA.INI"));
  auto* given = new CXTPOffice2007Image;
  given->SetBitmap(NineSlice());
  images->SetImage("contexttabblue", given);
  EXPECT_EQ(images->LoadImage("CONTEXTTABBLUE"), given) << "names ignore case";
  EXPECT_EQ(images->LoadImage("NOSUCHPART"), nullptr);
  // GetImages is static, so the set outlives this test; emptying it keeps the added image away
  // from later ones.
  images->RemoveAll();
  CXTPRibbonTheme ribbon;
  EXPECT_EQ(ribbon.BaseTheme(), xtpThemeRibbon);
}

}  // namespace
