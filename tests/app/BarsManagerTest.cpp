// The program's command bars class and themes (headless): the bars' context
// menu by tab and mode, the expand pop-up's copies, the GroupView themes'
// stripes, context tabs and text colours, the frame theme's framed pop-up,
// the docking theme's metrics and its 6620 button, and the gallery items.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <XTPControlPopup.h>
#include <XTPDockingPaneManager.h>
#include <XTPImageManager.h>
#include <XTPPopupBar.h>

#include <sys/stat.h>
#include <zwin/PaintHooks.h>

#include <memory>
#include <string>
#include <vector>

#include "BarsManager.h"
#include "MainStatusBar.h"
#include "RegionResources.h"
#include "TradeColors.h"
#include "TradeUtil.h"
#include "TradeUtilSources.h"

namespace {

// A mode the test can change. The bars class keeps a static pointer to this object, which lives on
// a test's stack, so TearDown clears that pointer.
class CModeFlag : public IFrameModeFlag {
 public:
  int mode = 0;
  int GetModeFlag() override { return mode; }
};

// A frame that records the pop-ups its bars open.
class CSiteFrame : public CFrameWnd {
 public:
  // One entry per opened pop-up, holding the ids of its controls in order.
  std::vector<std::vector<int>> popupIds;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_XTP_INITCOMMANDSPOPUP) {
      // The message carries the pop-up bar itself in lParam. The ids are copied out at once, so
      // nothing here depends on the bar after the message.
      auto* bar = reinterpret_cast<CXTPCommandBar*>(lParam);
      std::vector<int> ids;
      for (int i = 0; i < bar->GetControls()->GetCount(); i++) ids.push_back(bar->GetControls()->GetAt(i)->GetID());
      popupIds.push_back(ids);
      return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

// A memory DC of w x h with a 32-bit bitmap.
struct MemDC {
  // Drawing target for the themes. The constructor fills it with RGB(1, 2, 3), so a pixel that
  // still has this colour was not painted.
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
  MemDC(int w, int h) {
    HDC screen = ::GetDC(NULL);
    dc.Attach(::CreateCompatibleDC(screen));
    // Made from the screen DC: a bitmap compatible with a fresh memory DC would be monochrome.
    bmp.Attach(::CreateCompatibleBitmap(screen, w, h));
    ::ReleaseDC(NULL, screen);
    old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, w, h, RGB(1, 2, 3));
  }
  // The bitmap must not be selected any more when the members are destroyed, since GDI does not
  // delete a bitmap that is selected into a DC.
  ~MemDC() { dc.SelectObject(old); }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
};

// A bitmap of n stacked parts, each of one colour.
HBITMAP Parts(int w, int partH, const std::vector<COLORREF>& colors) {
  HDC screen = ::GetDC(NULL);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP hbm = ::CreateCompatibleBitmap(screen, w, partH * int(colors.size()));
  ::ReleaseDC(NULL, screen);
  HGDIOBJ old = ::SelectObject(mem, hbm);
  for (size_t i = 0; i < colors.size(); i++) {
    // Part i covers the rows from i * partH up to, but not including, (i + 1) * partH. With parts
    // 20 high, part 3 is rows 60 to 79.
    RECT rc{0, int(i) * partH, w, int(i + 1) * partH};
    HBRUSH br = ::CreateSolidBrush(colors[i]);
    ::FillRect(mem, &rc, br);
    ::DeleteObject(br);
  }
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  // The caller gets the handle; nothing here deletes it.
  return hbm;
}

// Sets up a visible frame on the headless display with a CZephBarsMgr docked to it. TearDown
// clears the static mode flag and the service type source first, then destroys the bars and the
// status bar before the frame they sit on.
class BarsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    ASSERT_NE(be, nullptr);
    zwin::EnsureInputSink();
    frame = new CSiteFrame;
    ASSERT_TRUE(frame->Create(NULL, "bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 820, 420)));
    ::SetForegroundWindow(frame->m_hWnd);
    // Creating through the runtime class is what makes the cast valid: the object made is a
    // CZephBarsMgr.
    bars.reset(static_cast<CZephBarsMgr*>(CXTPCommandBars::CreateCommandBars(RUNTIME_CLASS(CZephBarsMgr))));
    ASSERT_NE(bars, nullptr);
    bars->SetSite(frame);
    ASSERT_TRUE(bars->EnableDocking());
  }
  void TearDown() override {
    CZephBarsMgr::SetFrameModeFlag(nullptr);
    tradeutil::TheSources().orloServiceType = nullptr;
    bars.reset();
    status.reset();
    if (frame->m_hWnd) frame->DestroyWindow();
    delete frame;
  }
  // Queues a press and release of Escape. Tests call it before opening a context menu, so the key
  // is already waiting when the menu starts to take input and closes it again.
  static void Esc() {
    keybd_event(VK_ESCAPE, 0, 0, 0);
    keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  }

  zephtest::RegionResourceScope region;
  CSiteFrame* frame = nullptr;
  std::unique_ptr<CZephBarsMgr> bars;
  std::unique_ptr<CMainStatusBar> status;
};

TEST_F(BarsManagerTest, TheContextMenuFollowsTheModeTheTabAndThePaneKind) {
  // 10 is the answer while no mode flag is set; mode 1 gives 21.
  EXPECT_EQ(bars->ContextMenuResource(), 10u);
  CModeFlag mode;
  mode.mode = 1;
  CZephBarsMgr::SetFrameModeFlag(&mode);
  EXPECT_EQ(bars->ContextMenuResource(), 21u);
  mode.mode = 0;

  // Menu 10 with items 6262 and 6263 while pane kind 14 is allowed (service type 1)...
  tradeutil::TheSources().orloServiceType = [] { return 1; };
  Esc();
  bars->ContextMenu(nullptr, CPoint(100, 100));
  ASSERT_EQ(frame->popupIds.size(), 1u);
  // A copy, because the next menu adds to popupIds and may move its elements.
  const std::vector<int> all = frame->popupIds[0];
  EXPECT_NE(std::find(all.begin(), all.end(), 6262), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), 6211), all.end());
  // ... and without them where it is not (service type 0).
  tradeutil::TheSources().orloServiceType = [] { return 0; };
  Esc();
  bars->ContextMenu(nullptr, CPoint(100, 100));
  ASSERT_EQ(frame->popupIds.size(), 2u);
  const std::vector<int> cut = frame->popupIds[1];
  EXPECT_EQ(std::find(cut.begin(), cut.end(), 6262), cut.end());
  EXPECT_EQ(std::find(cut.begin(), cut.end(), 6263), cut.end());
  // Together with the two checks above: 6262 and 6263 are gone and no other item is.
  EXPECT_EQ(cut.size(), all.size() - 2);

  // On the trade view tab nothing shows and the answer is 3.
  status = std::make_unique<CMainStatusBar>();
  ASSERT_TRUE(status->Create(frame, 1, 0x50008200, 59393));
  CStatusTabCtrl* tabs = status->GetTabCtrl();
  int tradeTab = tabs->FindTab(status->FindTradeViewTabKey());
  ASSERT_GE(tradeTab, 0);
  tabs->SetCurSel(tradeTab);
  ASSERT_EQ(status->GetTabMode(status->GetCurTabKey()), 3);
  // No Escape is queued this time because no pop-up should open; the count of recorded menus stays
  // at 2.
  EXPECT_EQ(bars->ContextMenu(nullptr, CPoint(100, 100)), 3);
  EXPECT_EQ(frame->popupIds.size(), 2u);
}

TEST_F(BarsManagerTest, TheExpandPopupClonesWrappedControlsWithoutGroupsOrHideFlags) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  ASSERT_NE(bar, nullptr);
  // Forty buttons do not fit in one row of the 800 pixel wide frame, so some wrap. Every fifth
  // starts a group, which gives the clones a flag to drop.
  for (int i = 0; i < 40; i++) bar->GetControls()->Add(xtpControlButton, 800 + i)->SetBeginGroup(i % 5 == 0);
  bar->ShowTextBelowIcons(TRUE);
  // The layout decides which buttons wrap and sets their hide flags, so it has to run before
  // GetHiddenControls.
  bars->RecalcFrameLayout();
  CXTPPopupBar* expand = CXTPPopupBar::CreatePopupBar(bars.get());
  bars->GetHiddenControls(bar, expand);
  // The expected ids are collected from the bar's own flags, not from a fixed list, so the test
  // does not depend on where the row breaks.
  std::vector<int> hidden;
  for (int i = 0; i < 40; i++)
    if (bar->GetControls()->GetAt(i)->GetHideFlags() & xtpHideWrap) hidden.push_back(800 + i);
  // Without a wrapped button the comparison below would pass on two empty lists.
  ASSERT_FALSE(hidden.empty());
  ASSERT_EQ(expand->GetControls()->GetCount(), int(hidden.size()));
  EXPECT_TRUE(expand->IsTextBelowIcons());
  for (int i = 0; i < expand->GetControls()->GetCount(); i++) {
    CXTPControl* c = expand->GetControls()->GetAt(i);
    EXPECT_EQ(c->GetID(), hidden[size_t(i)]);
    EXPECT_FALSE(c->GetBeginGroup());
    EXPECT_EQ(c->GetHideFlags(), 0u);
  }
  // This pop-up was never shown or given to a control, so the test deletes it.
  delete expand;
}

TEST_F(BarsManagerTest, TheGradientThemeStripesEveryThirdRowAndColoursTheButtonText) {
  // Set before the theme is made and attached; colour 4 must come back as its m_clrTop.
  SetTradeColor(4, RGB(200, 220, 240));
  SetTradeColor(6, RGB(100, 120, 140));
  CXTPToolBar* bar = bars->Add("GroupView", xtpBarTop);
  auto* theme = new CZephGradientTheme;
  bar->SetPaintManager(theme);
  EXPECT_EQ(theme->m_clrTop, RGB(200, 220, 240));
  // A COLORREF holds blue, green and red from high to low, so 0xA56F4A is red 74, green 111, blue
  // 165, and 0xBB957A is 122, 149, 187. These are the numbers passed to mix below.
  EXPECT_EQ(theme->m_clrStripeTop, COLORREF(0xA56F4A));
  EXPECT_EQ(theme->m_clrStripeBottom, COLORREF(0xBB957A));
  EXPECT_EQ(theme->GetCommandBarBorders(bar), CRect(0, 5, 0, 5));
  bar->SetWindowPos(NULL, 0, 0, 300, 31, SWP_NOZORDER | SWP_NOMOVE);
  CRect rc;
  bar->GetClientRect(&rc);
  // The stripe weights are counted over the bar's height, so the expected colours hold only for 31
  // rows.
  ASSERT_EQ(rc.Height(), 31);
  MemDC mem(300, 31);
  theme->FillCommandBarEntry(&mem.dc, bar);
  // Row 1 is a stripe: the top stripe colour weighted 1 - 1/31.
  const double w = 1.0 - 1.0 / 31.0;
  // Rounds to the nearest whole number. For red in row 1, 74 * 30/31 + 122 * 1/31 is 75.55, which
  // gives 76; green comes to 112 and blue to 166.
  auto mix = [&](int a, int b) { return int(a * w + b * (1.0 - w) + 0.5); };
  EXPECT_EQ(mem.At(10, 1), RGB(mix(74, 122), mix(111, 149), mix(165, 187)));
  // Row 4 is the next stripe after row 1, three rows further down.
  EXPECT_EQ(mem.At(10, 4), mem.At(200, 4)) << "a stripe runs across";
  // Rows between stripes keep the gradient: row 0 is the top colour.
  EXPECT_EQ(mem.At(10, 0), RGB(200, 220, 240));
  EXPECT_NE(mem.At(10, 2), mem.At(10, 1));
  // Menus and other bar types are not filled.
  CXTPPopupBar* popup = CXTPPopupBar::CreatePopupBar(bars.get());
  EXPECT_EQ(theme->GetCommandBarBorders(popup), CRect(1, 1, 1, 1));
  delete popup;

  struct Case {
    BOOL enabled, selected;
    int pressed;
    BOOL checked, popped;
    XTPBarPosition pos;
    UINT color;
  };
  // The first row sets all the other flags and still gets 40, so disabled wins. A pressed value of
  // 1 gives 47 only together with selected, while 2 gives it alone. Checked gives 45, or 47 when
  // also selected. With no flag set the bar's position decides: 44 on a pop-up, 46 on a docked
  // bar.
  const Case cases[] = {
      {FALSE, TRUE, 1, TRUE, TRUE, xtpBarTop, 40}, {TRUE, TRUE, 0, FALSE, TRUE, xtpBarTop, 46},
      {TRUE, FALSE, 0, TRUE, FALSE, xtpBarTop, 45}, {TRUE, FALSE, 2, FALSE, FALSE, xtpBarTop, 47},
      {TRUE, TRUE, 1, FALSE, FALSE, xtpBarTop, 47}, {TRUE, TRUE, 0, TRUE, FALSE, xtpBarTop, 47},
      {TRUE, TRUE, 0, FALSE, FALSE, xtpBarTop, 45}, {TRUE, FALSE, 1, FALSE, FALSE, xtpBarTop, 45},
      {TRUE, FALSE, 0, FALSE, FALSE, xtpBarPopup, 44}, {TRUE, FALSE, 0, FALSE, FALSE, xtpBarTop, 46},
  };
  for (const Case& c : cases) {
    theme->DrawButtonFace(&mem.dc, CRect(2, 2, 24, 24), c.enabled, c.selected, c.pressed, c.checked, c.popped, c.pos);
    // The face is drawn too, but only the text colour left in the DC is compared.
    EXPECT_EQ(mem.dc.GetTextColor(), GetXtremeColor(c.color)) << "colour " << c.color;
  }
  // The trade colours are global and TearDown does not restore them.
  ResetTradeColors();
}

TEST_F(BarsManagerTest, ContextTabsDrawTheirImagePartsAndSeparators) {
  EXPECT_EQ(ContextTabColorName(1), "BLUE");
  EXPECT_EQ(ContextTabColorName(7), "ORANGE");
  EXPECT_EQ(ContextTabColorName(8), "");
  const COLORREF part3 = RGB(250, 0, 0), part4 = RGB(0, 250, 0), sep = RGB(0, 0, 250);
  auto* tab = new CXTPOffice2007Image;
  // Parts are counted from 0. The first three share a filler colour, so drawing one of them by
  // mistake would not match part 3 or part 4.
  tab->SetBitmap(Parts(20, 20, {RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9), part3, part4}));
  // The name is "CONTEXTTAB" followed by the name of colour 1, BLUE. The image has to be in the
  // shared set before the theme draws.
  CXTPOffice2007Theme::GetImages()->SetImage("CONTEXTTABBLUE", tab);
  auto* separator = new CXTPOffice2007Image;
  separator->SetBitmap(Parts(1, 20, {sep}));
  CXTPOffice2007Theme::GetImages()->SetImage("CONTEXTTABSEPARATOR", separator);

  CXTPToolBar* bar = bars->Add("GroupView", xtpBarTop);
  auto* theme = new CZephContextTabTheme;
  bar->SetPaintManager(theme);
  EXPECT_EQ(theme->GetCommandBarBorders(bar), CRect(3, 3, 3, 0));
  // The gripper takes no room; the null DC shows that this call only measures.
  EXPECT_EQ(theme->DrawCommandBarGripper(nullptr, bar, FALSE), CSize(0, 0));
  CXTPControl* first = bar->GetControls()->Add(xtpControlButton, 501);
  CXTPControl* second = bar->GetControls()->Add(xtpControlButton, 502);
  first->SetBeginGroup(TRUE);
  second->SetBeginGroup(TRUE);
  // The controls get their rectangles here, and both the drawing and the sampled pixels depend on
  // them.
  bars->RecalcFrameLayout();
  CRect rc = first->GetRect();
  ASSERT_FALSE(rc.IsRectEmpty());
  EXPECT_EQ(rc.Width(), bar->GetIconSize().cx + 2) << "the icon size plus 2";

  MemDC mem(400, 60);
  theme->DrawControlEntry(&mem.dc, first);
  EXPECT_EQ(mem.At(rc.CenterPoint().x, rc.CenterPoint().y), RGB(1, 2, 3)) << "neither hot nor checked: nothing";
  // Selecting index 0 makes the first button the hot one.
  bar->SetSelected(0);
  theme->DrawControlEntry(&mem.dc, first);
  EXPECT_EQ(mem.At(rc.CenterPoint().x, rc.CenterPoint().y), part3) << "hot: part 3";
  EXPECT_EQ(mem.At(rc.left, rc.CenterPoint().y), sep) << "a group starts: separator at the left";
  // The second button begins a group and so brings its own separator; one at the first button's
  // right edge would double it.
  EXPECT_NE(mem.At(rc.right - 2, rc.CenterPoint().y), sep) << "the next control starts a group too";
  // Clears the hot state, so the second button is drawn for being checked alone.
  bar->SetSelected(-1);
  second->SetChecked(TRUE);
  theme->DrawControlEntry(&mem.dc, second);
  CRect rc2 = second->GetRect();
  EXPECT_EQ(mem.At(rc2.CenterPoint().x, rc2.CenterPoint().y), part4) << "checked: part 4";
  EXPECT_EQ(mem.At(rc2.right - 2, rc2.CenterPoint().y), sep) << "last of its group: separator at the right";
  // The image set is shared by the whole process, so the test images are taken out again.
  CXTPOffice2007Theme::GetImages()->RemoveAll();
}

TEST_F(BarsManagerTest, TheFrameThemeFramesMarkedPopupsAndDrawsWithTheGenericLook) {
  auto* theme = new CZephFrameTheme;
  // Replaces the paint manager for the whole process, so the test ends by setting it back to null.
  CXTPPaintManager::SetCustomTheme(theme);
  EXPECT_EQ(XTPPaintManager()->BaseTheme(), xtpThemeRibbon);
  EXPECT_TRUE(theme->m_bFlatToolBar);
  EXPECT_FALSE(theme->m_bShowShadow);
  CXTPToolBar* bar = bars->Add("Sizes", xtpBarTop);
  bar->SetWindowPos(NULL, 0, 0, 120, 60, SWP_NOZORDER | SWP_NOMOVE);
  CXTPControlPopup* owner = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
  owner->SetFlags(xtpFlagPopupBarFrame);
  // The toolbar is made to look like a pop-up opened by owner. The theme finds the frame mark on
  // that owner control, not on the bar.
  bar->SetPosition(xtpBarPopup);
  bar->SetControlPopup(owner);
  MemDC mem(120, 60);
  theme->FillCommandBarEntry(&mem.dc, bar);
  // The left edge shows the frame's colour 43 and the middle the fill, colour 30.
  EXPECT_EQ(mem.At(0, 30), GetXtremeColor(43));
  EXPECT_EQ(mem.At(60, 30), GetXtremeColor(30));
  // Unmarked: the ribbon's own fill.
  owner->SetFlags(0);
  theme->FillCommandBarEntry(&mem.dc, bar);
  EXPECT_NE(mem.At(0, 30), GetXtremeColor(43));
  // The bar has to let go of the control before it is deleted, or it would keep a pointer to freed
  // memory.
  bar->SetControlPopup(nullptr);
  delete owner;
  // Toolbar controls are measured like the generic paint manager's.
  CXTPControl* c = bar->GetControls()->Add(xtpControlButton, 901);
  CXTPPaintManager generic;
  // With a null DC both calls only measure, so this compares the sizes the two paint managers give
  // the same button.
  EXPECT_EQ(theme->DrawControlToolBarParent(nullptr, c, FALSE), generic.DrawControlToolBarParent(nullptr, c, FALSE));
  CXTPPaintManager::SetCustomTheme(nullptr);
}

TEST_F(BarsManagerTest, TheDockingThemeSetsItsMetricsAndDrawsButton6620) {
  auto* theme = new CZephDockingTheme;
  CXTPDockingPaneManager mgr;
  mgr.SetCustomTheme(theme);
  EXPECT_EQ(theme->GetCaptionHeight(), 18);
  EXPECT_EQ(theme->GetCaptionButtonStyle(), 3);
  EXPECT_EQ(theme->GetGradientMode(), 2);
  EXPECT_TRUE(theme->GetCaptionOptions() & xtpPaneCaptionFixedHeight);
  CXTPTabPaintManager* tabs = theme->GetTabPaintManager();
  // The tab painter has to be the program's own class; the plain library one would fail this cast.
  ASSERT_NE(dynamic_cast<CZephDockingTabTheme*>(tabs), nullptr);
  EXPECT_EQ(tabs->GetAppearance(), 6);
  EXPECT_EQ(tabs->GetColor(), 32);
  EXPECT_EQ(tabs->GetLayout(), 1);
  EXPECT_EQ(tabs->GetClientMargin(), 2);
  LOGFONTA lf{};
  // The same size and rotation must hold for the normal and the bold tab font and for the caption
  // font.
  for (HFONT h : {tabs->GetVerticalFont(), tabs->GetBoldVerticalFont(),
                  HFONT(theme->GetCaptionFontVertical()->GetSafeHandle())}) {
    ASSERT_TRUE(::GetObjectA(h, sizeof(lf), &lf));
    // A negative height asks for a character height of 12, without the internal leading. The two
    // angles below are in tenths of a degree: 270 for the line and 90 for the characters.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfEscapement, 2700);
    EXPECT_EQ(lf.lfOrientation, 900);
  }
  ASSERT_TRUE(::GetObjectA(tabs->GetBoldVerticalFont(), sizeof(lf), &lf));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);

  // Button 6620: a rounded highlight when hot, the chevrons in the button colour.
  CXTPDockingPaneCaptionButton b6620(6620, nullptr);
  b6620.SetRect(CRect(10, 10, 26, 26));
  // State 1 is the hot one, which brings the highlight behind the chevrons.
  b6620.SetState(1);
  MemDC mem(40, 40);
  theme->DrawCaptionButton(&mem.dc, &b6620, RGB(0, 0, 0));
  // Sampled halfway down the left edge, because the corners are rounded and need not have the
  // border's colour.
  EXPECT_EQ(mem.At(10, 18), GetXtremeColor(43)) << "the rounded highlight's border";
  EXPECT_EQ(mem.At(18, 12), theme->m_clrHot);
  // The rectangle from 10 to 26 has its centre at (18, 18), so the two pixels checked below are
  // (15, 16) and (15, 17).
  CPoint c = b6620.GetRect().CenterPoint();
  EXPECT_EQ(mem.At(c.x - 3, c.y - 2), RGB(0, 0, 0));
  EXPECT_EQ(mem.At(c.x - 3, c.y - 1), RGB(0, 0, 0)) << "two lines one pixel apart";
}

TEST_F(BarsManagerTest, GalleryItemsDrawThemselvesOrLeaveItToTheGallery) {
  // Counts the calls to the gallery's default drawing and passes them on, so the item is still
  // drawn as usual.
  struct CRecordingGallery : CXTPControlGallery {
    int defaults = 0;
    void DrawItemDefault(CDC* pDC, CXTPControlGalleryItem* pItem, CRect rc, BOOL bSelected) override {
      defaults++;
      CXTPControlGallery::DrawItemDefault(pDC, pItem, rc, bSelected);
    }
  };
  CRecordingGallery gallery;
  auto* item = static_cast<CZephGalleryItem*>(gallery.GetItems()->AddItem(new CZephGalleryItem(7005, "5")));
  EXPECT_EQ(item->GetToolTip(), "5");
  EXPECT_EQ(item->GetID(), 7005);
  MemDC mem(60, 30);
  // Without owner drawing the item hands the work to the gallery, which raises the count to 1.
  // With it, the count must stay there.
  gallery.SetItemsOwnerDraw(FALSE);
  item->Draw(&mem.dc, &gallery, CRect(0, 0, 60, 30), TRUE, FALSE, FALSE, FALSE);
  EXPECT_EQ(gallery.defaults, 1);
  // Selected, no image: the box shrunk by 2, drawn in the selected look.
  gallery.SetItemsOwnerDraw(TRUE);
  // Wipes out what the first drawing left, so the pixels below come from the second one.
  mem.dc.FillSolidRect(0, 0, 60, 30, RGB(1, 2, 3));
  item->Draw(&mem.dc, &gallery, CRect(0, 0, 60, 30), TRUE, TRUE, FALSE, FALSE);
  EXPECT_EQ(gallery.defaults, 1);
  // The 60 x 30 box shrunk by 2 starts at (2, 2): (1, 1) lies outside and stays untouched, (2, 15)
  // is on the left border and (4, 4) is in the fill.
  EXPECT_EQ(mem.At(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(mem.At(2, 15), GetXtremeColor(XPCOLOR_HIGHLIGHT_BORDER));
  EXPECT_EQ(mem.At(4, 4), GetXtremeColor(XPCOLOR_HIGHLIGHT));
}

TEST_F(BarsManagerTest, ThemedBarsOnAFrameMakeAShot) {
  // This theme applies to the bars without a paint manager of their own, here the menu and
  // "Standard"; "GroupView" gets the gradient theme further down.
  CXTPPaintManager::SetCustomTheme(new CZephFrameTheme);
  SetTradeColor(4, RGB(214, 227, 244));
  SetTradeColor(6, RGB(160, 186, 222));
  CXTPMenuBar* menu = bars->SetMenu("PELO Menu", 0);
  for (const char* s : {"檔案(&F)", "報價(&Q)", "說明(&H)"}) menu->GetControls()->Add(xtpControlPopup, 0)->SetCaption(s);
  CXTPToolBar* plain = bars->Add("Standard", xtpBarTop);
  for (const char* s : {"報價", "技術", "新聞"}) {
    CXTPControl* c = plain->GetControls()->Add(xtpControlButton, 6300);
    c->SetCaption(s);
    c->SetStyle(xtpButtonCaption);
  }
  CXTPToolBar* group = bars->Add("GroupView", xtpBarTop);
  group->SetPaintManager(new CZephGradientTheme);
  for (const char* s : {"現股", "融資", "期貨"}) {
    CXTPControl* c = group->GetControls()->Add(xtpControlButton, 501);
    c->SetCaption(s);
    c->SetStyle(xtpButtonCaption);
  }
  group->GetControls()->GetAt(1)->SetChecked(TRUE);
  bars->RecalcFrameLayout();
  // UpdateWindow paints at once instead of waiting for the message loop. The bars are windows of
  // their own and are updated one by one, so the picture and the pixels read below show finished
  // bars.
  frame->UpdateWindow();
  for (CWnd* w : {static_cast<CWnd*>(menu), static_cast<CWnd*>(plain), static_cast<CWnd*>(group)}) w->UpdateWindow();
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is not checked because the folder may be there from an earlier run; if it cannot be
  // made, writing the picture fails the test.
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(frame->m_hWnd, (dir + "/themed-bars.png").c_str()));
  // The GroupView bar is striped, the others filled by the ribbon theme.
  HDC dc = ::GetDC(group->m_hWnd);
  CRect rc;
  group->GetClientRect(&rc);
  // Sampled near the right edge, away from the three captions at the left. Row 1 is a stripe and
  // row 2 shows the plain gradient.
  COLORREF stripe = ::GetPixel(dc, rc.right - 3, 1), between = ::GetPixel(dc, rc.right - 3, 2);
  ::ReleaseDC(group->m_hWnd, dc);
  EXPECT_NE(stripe, between);
  CXTPPaintManager::SetCustomTheme(nullptr);
  ResetTradeColors();
}

}  // namespace
