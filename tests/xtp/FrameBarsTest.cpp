// Command bars on a toolkit frame (headless): docking at the four sides with
// the view and status bar laid out around them, rows, stretched and
// restricted bars, floating and docking back, the menu bar and keyboard,
// the messages the site hears, shortcuts, the expand pop-up, the saved bar
// state and a bar's own paint manager.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zdisplay/HeadlessBackend.h>
#include <zwin/InputHooks.h>
#include <zwin/PaintHooks.h>

#include <afxext.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include <XTPControlButton.h>
#include <XTPControlPopup.h>
#include <XTPDockBar.h>
#include <XTPFrameWnd.h>
#include <XTPPopupBar.h>
#include <XTPShortcutManager.h>
#include <XTPToolBar.h>

#include "../support/ThreadLoopPump.h"

namespace {

class CBarsApp : public CWinApp {
 public:
  CBarsApp() : CWinApp("XtpFrameBarsTest") {}
};


// The command bars whose expand pop-up content a test can read.
class CProbeBars : public CXTPCommandBars {
  DECLARE_DYNCREATE(CProbeBars)

 public:
  std::vector<int> expandIds;
  void GetHiddenControls(CXTPToolBar* pToolBar, CXTPCommandBar* pExpandBar) override {
    CXTPCommandBars::GetHiddenControls(pToolBar, pExpandBar);
    for (int i = 0; i < pExpandBar->GetControls()->GetCount(); i++)
      expandIds.push_back(pExpandBar->GetControls()->GetAt(i)->GetID());
  }
};
IMPLEMENT_DYNCREATE(CProbeBars, CXTPCommandBars)

class CBarsFrame : public CXTPFrameWnd {
 public:
  std::vector<UINT> commands;
  std::vector<UINT> created;        // ids of the create-control records
  std::vector<LPARAM> popups;       // bars of the pop-up notices
  std::vector<LPARAM> afterCreate;  // bars that made their controls
  int selections = 0;
  int idleUpdates = 0;
  BOOL enable5001 = TRUE;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_XTP_CREATECONTROL: {
        auto* cs = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
        created.push_back(cs->nID);
        if (cs->nID == 5005) {
          // A split button of the site's own.
          cs->pControl = CXTPControlPopup::CreateControlPopup(xtpControlSplitButtonPopup);
          cs->pControl->SetID(5005);
          return TRUE;
        }
        return FALSE;
      }
      case WM_XTP_INITCOMMANDSPOPUP:
        popups.push_back(lParam);
        return 0;
      case WM_XTP_AFTERCREATECONTROLS:
        afterCreate.push_back(lParam);
        return 0;
      case WM_XTP_CONTROLSELECTED:
        selections++;
        return 0;
      case WM_COMMAND:
        if (lParam == 0) commands.push_back(LOWORD(wParam));
        return CXTPFrameWnd::WindowProc(message, wParam, lParam);
      default:
        return CXTPFrameWnd::WindowProc(message, wParam, lParam);
    }
  }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
    if (nCode == int(CN_UPDATE_COMMAND_UI) && nID == 5001) {
      idleUpdates++;
      static_cast<CCmdUI*>(pExtra)->Enable(enable5001);
      return TRUE;
    }
    return CXTPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
  }
};

class FrameBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The profile the bar state goes to (only while these tests run).
    app = std::make_unique<CBarsApp>();
    app->SetRegistryKey("ZephXtpTest");
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    ASSERT_NE(be, nullptr);
    zwin::EnsureInputSink();
    frame = new CBarsFrame;
    ASSERT_TRUE(frame->Create(NULL, "bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 820, 520)));
    ::SetForegroundWindow(frame->m_hWnd);
    LPCSTR cls = AfxRegisterWndClass(0);
    ASSERT_TRUE(view.Create(cls, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(frame->InitCommandBars(RUNTIME_CLASS(CProbeBars)));
    bars = static_cast<CProbeBars*>(frame->GetCommandBars());
    ASSERT_TRUE(bars->EnableDocking());
    ASSERT_TRUE(status.Create(frame));
    static const UINT ind[] = {0};
    status.SetIndicators(ind, 1);
    frame->RecalcLayout();
  }
  void TearDown() override {
    if (frame && frame->m_hWnd) frame->DestroyWindow();
    delete frame;
    frame = nullptr;
    app.reset();
  }
  // A toolbar with n plain buttons from id.
  CXTPToolBar* Bar(LPCSTR name, XTPBarPosition pos, UINT firstId, int n) {
    CXTPToolBar* bar = bars->Add(name, pos);
    EXPECT_NE(bar, nullptr);
    if (!bar) return nullptr;
    for (int i = 0; i < n; i++) bar->GetControls()->Add(xtpControlButton, int(firstId) + i);
    bars->RecalcFrameLayout();
    return bar;
  }
  CRect InFrame(CWnd* w) const {
    CRect rc;
    w->GetWindowRect(&rc);
    frame->ScreenToClient(&rc);
    return rc;
  }
  static void Pump() { zephtest::PumpThreadLoop(); }

  std::unique_ptr<CBarsApp> app;
  CBarsFrame* frame = nullptr;
  CWnd view;
  CStatusBar status;
  CProbeBars* bars = nullptr;
};

TEST_F(FrameBarsTest, BarsDockAtTheFourSidesAndTheViewGetsWhatIsLeft) {
  CXTPToolBar* top = Bar("Top", xtpBarTop, 100, 3);
  CXTPToolBar* bottom = Bar("Bottom", xtpBarBottom, 200, 3);
  CXTPToolBar* left = Bar("Left", xtpBarLeft, 300, 4);
  CXTPToolBar* right = Bar("Right", xtpBarRight, 400, 2);
  CRect client;
  frame->GetClientRect(&client);
  CRect rcTop = InFrame(top), rcBottom = InFrame(bottom), rcLeft = InFrame(left), rcRight = InFrame(right);
  CRect rcView = InFrame(&view), rcStatus = InFrame(&status);

  EXPECT_EQ(rcTop.top, 0);
  EXPECT_EQ(rcTop.Width(), client.Width()) << "alone in its row: the whole row";
  EXPECT_EQ(rcLeft.top, rcTop.bottom);
  EXPECT_EQ(rcLeft.bottom, rcBottom.top);
  EXPECT_EQ(rcRight.right, client.right);
  EXPECT_GT(rcLeft.Height(), rcLeft.Width()) << "a column at the side";
  // The controls of a side bar stand one below the other.
  CXTPControls* lc = left->GetControls();
  EXPECT_EQ(lc->GetAt(1)->GetRect().top, lc->GetAt(0)->GetRect().bottom);
  EXPECT_EQ(lc->GetAt(1)->GetRect().left, lc->GetAt(0)->GetRect().left);
  // The view fills the rest exactly, the status bar stays along the bottom.
  EXPECT_EQ(rcView, CRect(rcLeft.right, rcTop.bottom, rcRight.left, rcBottom.top));
  EXPECT_EQ(rcStatus.bottom, client.bottom);
  EXPECT_LE(rcBottom.bottom, rcStatus.top);

  // Hiding the left bar gives its room to the view.
  left->SetVisible(FALSE);
  EXPECT_EQ(InFrame(&view).left, 0);
  left->SetVisible(TRUE);
  EXPECT_EQ(InFrame(&view).left, rcLeft.right);
}

TEST_F(FrameBarsTest, RowsShareStretchedBarsLieAloneAndRestrictedBarsStay) {
  CXTPToolBar* first = Bar("First", xtpBarTop, 100, 2);
  CXTPToolBar* second = Bar("Second", xtpBarTop, 200, 2);
  EXPECT_EQ(second->GetDockRow(), 1) << "a new bar takes a new row inside";
  // Docked at a point of the first row: both share it, the first at its own length.
  CRect rcFirst = InFrame(first);
  ASSERT_TRUE(bars->DockCommandBar(second, xtpBarTop, CRect(rcFirst.left + 5, rcFirst.top + 2, 0, 0)));
  EXPECT_EQ(second->GetDockRow(), first->GetDockRow());
  CRect a = InFrame(first), b = InFrame(second);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.right, b.left);
  EXPECT_LT(a.Width(), 100);
  EXPECT_EQ(InFrame(&view).top, a.bottom) << "one row only";

  // The menu bar: stretched, the outermost row, alone.
  CXTPMenuBar* menu = bars->SetMenu("Menu", 0);
  ASSERT_NE(menu, nullptr);
  CMenu m;
  ASSERT_TRUE(m.CreateMenu());
  m.AppendMenu(MF_STRING, 9001, "&File");
  m.AppendMenu(MF_STRING, 9002, "&View");
  ASSERT_TRUE(menu->LoadMenu(&m));
  EXPECT_EQ(menu->GetDockRow(), 0);
  EXPECT_EQ(InFrame(menu).top, 0);
  EXPECT_EQ(InFrame(first).top, InFrame(menu).bottom);
  CRect client;
  frame->GetClientRect(&client);
  EXPECT_EQ(InFrame(menu).Width(), client.Width());
  // A stretched bar docked into a shared row pushes the others to a row of their own.
  second->EnableDocking(xtpFlagStretched);
  ASSERT_TRUE(bars->DockCommandBar(second, xtpBarTop, CRect(InFrame(first).left + 5, InFrame(first).top + 2, 0, 0)));
  EXPECT_NE(second->GetDockRow(), first->GetDockRow());
  EXPECT_EQ(InFrame(second).Width(), client.Width());

  // Top only: no other side and no floating.
  first->EnableDocking(xtpFlagAlignTop);
  EXPECT_FALSE(bars->DockCommandBar(first, xtpBarLeft));
  EXPECT_FALSE(bars->FloatCommandBar(first, CPoint(300, 300)));
  EXPECT_EQ(first->GetPosition(), xtpBarTop);
  // Right only (a bar made floating first docks there).
  CXTPToolBar* entry = bars->Add("Entry", xtpBarFloating);
  ASSERT_NE(entry, nullptr);
  entry->EnableDocking(xtpFlagAlignRight);
  EXPECT_FALSE(bars->DockCommandBar(entry, xtpBarTop));
  EXPECT_TRUE(bars->DockCommandBar(entry, xtpBarRight));
  EXPECT_EQ(entry->GetFloatingFrame(), nullptr);
}

TEST_F(FrameBarsTest, FloatingBarsLiveInAToolFrameThatHidesThemOnClose) {
  CXTPToolBar* bar = Bar("Float", xtpBarTop, 100, 3);
  int viewTop = InFrame(&view).top;
  ASSERT_GT(viewTop, 0);
  ASSERT_TRUE(bars->FloatCommandBar(bar, CPoint(300, 200)));
  CWnd* pFloat = bar->GetFloatingFrame();
  ASSERT_NE(pFloat, nullptr);
  EXPECT_EQ(bar->GetPosition(), xtpBarFloating);
  EXPECT_EQ(::GetParent(bar->m_hWnd), pFloat->m_hWnd);
  EXPECT_EQ(::GetWindow(pFloat->m_hWnd, GW_OWNER), frame->m_hWnd);
  EXPECT_TRUE(pFloat->GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_EQ(InFrame(&view).top, 0) << "the top is free again";
  CRect rcBar;
  bar->GetClientRect(&rcBar);
  EXPECT_EQ(rcBar.Width(), bar->CalcDynamicLayout(-1, LM_HORZ).cx) << "its natural size";
  EXPECT_TRUE(bar->IsVisible());
  // The frame's close box hides the bar; showing it shows the frame.
  pFloat->SendMessage(WM_CLOSE);
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_FALSE(pFloat->IsWindowVisible());
  bar->SetVisible(TRUE);
  EXPECT_TRUE(pFloat->IsWindowVisible());
  // Docked again: back in the top dock bar, the floating frame gone.
  ASSERT_TRUE(bars->DockCommandBar(bar, xtpBarBottom));
  EXPECT_EQ(bar->GetFloatingFrame(), nullptr);
  EXPECT_EQ(::GetParent(bar->m_hWnd), bars->GetDockBar(xtpBarBottom)->m_hWnd);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(InFrame(&view).bottom, InFrame(bar).top);
}

TEST_F(FrameBarsTest, DraggingABarsBackgroundFloatsItOrDocksItAtAnEdge) {
  CXTPToolBar* bar = Bar("Drag", xtpBarTop, 100, 2);
  CRect rc;
  bar->GetClientRect(&rc);
  CPoint down(rc.right - 10, rc.Height() / 2);  // past the buttons
  // Released in the middle of the frame: floating there.
  CPoint drop(400, 250);
  frame->ClientToScreen(&drop);
  CPoint up = drop;
  bar->ScreenToClient(&up);
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
  bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  ASSERT_EQ(bar->GetPosition(), xtpBarFloating);
  CRect rcFloat;
  bar->GetFloatingFrame()->GetWindowRect(&rcFloat);
  EXPECT_EQ(rcFloat.TopLeft(), drop);
  // A short move is a click: nothing moves.
  bar->DropAt(drop);
  EXPECT_EQ(bar->GetPosition(), xtpBarFloating);
  // Dropped at the left edge: docked there; over the top dock bar: into its row.
  CPoint left(5, 200);
  frame->ClientToScreen(&left);
  bar->DropAt(left);
  EXPECT_EQ(bar->GetPosition(), xtpBarLeft);
  CXTPToolBar* other = Bar("Other", xtpBarTop, 200, 2);
  CRect rcOther = InFrame(other);
  CPoint onTop(rcOther.left + 30, rcOther.top + 3);
  frame->ClientToScreen(&onTop);
  bar->DropAt(onTop);
  EXPECT_EQ(bar->GetPosition(), xtpBarTop);
  EXPECT_EQ(bar->GetDockRow(), other->GetDockRow());
  // A bar that may only dock at the top stays when dropped elsewhere.
  bar->EnableDocking(xtpFlagAlignTop);
  bar->DropAt(left);
  EXPECT_EQ(bar->GetPosition(), xtpBarTop);
}

TEST_F(FrameBarsTest, TheSiteHearsControlsPopupsAndSelectionsAndUpdatesTheBars) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  ASSERT_NE(bar, nullptr);
  const UINT ids[] = {5001, 0, 5005};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  EXPECT_EQ(frame->created, (std::vector<UINT>{5001, 5005}));
  EXPECT_EQ(frame->afterCreate, std::vector<LPARAM>{reinterpret_cast<LPARAM>(bar)});
  auto* split = dynamic_cast<CXTPControlPopup*>(bar->GetControls()->GetAt(1));
  ASSERT_NE(split, nullptr) << "the site's own control";
  EXPECT_TRUE(split->GetBeginGroup());

  // A pop-up opening is told with its bar; the bar knows the control.
  CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(bars);
  pPopup->GetControls()->Add(xtpControlButton, 5101);
  split->SetCommandBar(pPopup);
  EXPECT_EQ(pPopup->GetControlPopup(), split);
  EXPECT_TRUE(split->OnSetPopup(TRUE));
  split->OnSetPopup(FALSE);
  EXPECT_EQ(frame->popups, std::vector<LPARAM>{reinterpret_cast<LPARAM>(pPopup)});

  // The bars see the frame's idle update first: control 5001 follows the handler.
  frame->enable5001 = FALSE;
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_GT(frame->idleUpdates, 0);
  EXPECT_FALSE(bar->GetControls()->GetAt(0)->GetEnabled());

  // Moving over a control tells the site.
  CRect rc = bar->GetControls()->GetAt(0)->GetRect();
  bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 3, rc.top + 3));
  EXPECT_EQ(frame->selections, 0) << "a disabled control is not selected";
  frame->enable5001 = TRUE;
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 3, rc.top + 3));
  EXPECT_EQ(frame->selections, 1);
}

TEST_F(FrameBarsTest, ShortcutsAndAltReachTheBarsBeforeTheFrame) {
  ACCEL table[] = {{FVIRTKEY | FCONTROL, 'N', 7001}, {FVIRTKEY, VK_F5, 7002}};
  HACCEL hAccel = ::CreateAcceleratorTableA(table, 2);
  CXTPShortcutManager* sm = bars->GetShortcutManager();
  ASSERT_TRUE(sm->SetAccelerators(hAccel));
  ::DestroyAcceleratorTable(hAccel);
  CString text;
  EXPECT_TRUE(sm->FindDefaultAccelerator(7001, text));
  EXPECT_EQ(text, "Ctrl+N");
  EXPECT_TRUE(sm->FindDefaultAccelerator(7002, text));
  EXPECT_EQ(text, "F5");
  EXPECT_FALSE(sm->FindDefaultAccelerator(7003, text));

  MSG msg{view.m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  Pump();
  EXPECT_EQ(frame->commands, std::vector<UINT>{7002});
  sm->DisableShortcuts(TRUE);
  EXPECT_FALSE(frame->PreTranslateMessage(&msg));
  sm->DisableShortcuts(FALSE);

  // Alt alone puts the menu bar in keyboard tracking; Esc leaves it.
  CXTPMenuBar* menu = bars->SetMenu("Menu", 0);
  menu->GetControls()->Add(xtpControlButton, 9001)->SetCaption("&File");
  menu->GetControls()->Add(xtpControlButton, 9002)->SetCaption("&View");
  bars->RecalcFrameLayout();
  bars->GetCommandBarsOptions()->ShowKeyboardCues(2);
  EXPECT_FALSE(bars->IsKeyboardCuesVisible());
  MSG alt{frame->m_hWnd, WM_SYSKEYDOWN, VK_MENU, 0, 0, {0, 0}};
  frame->PreTranslateMessage(&alt);
  EXPECT_TRUE(bars->IsKeyboardCuesVisible()) << "cues while Alt is down";
  alt.message = WM_SYSKEYUP;
  EXPECT_TRUE(frame->PreTranslateMessage(&alt));
  EXPECT_TRUE(menu->IsTrackingMode());
  EXPECT_EQ(menu->GetSelected(), 0);
  MSG right{frame->m_hWnd, WM_KEYDOWN, VK_RIGHT, 0, 0, {0, 0}};
  EXPECT_TRUE(frame->PreTranslateMessage(&right));
  EXPECT_EQ(menu->GetSelected(), 1);
  MSG esc{frame->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(frame->PreTranslateMessage(&esc));
  EXPECT_FALSE(menu->IsTrackingMode());

  // Alt with a caption's mnemonic takes that control, from a child window
  // too; a letter no caption marks passes on to the window.
  frame->commands.clear();
  MSG altV{view.m_hWnd, WM_SYSKEYDOWN, 'V', 1 << 29, 0, {0, 0}};
  EXPECT_TRUE(frame->PreTranslateMessage(&altV));
  Pump();
  EXPECT_EQ(frame->commands, std::vector<UINT>{9002});
  MSG altQ{view.m_hWnd, WM_SYSKEYDOWN, 'Q', 1 << 29, 0, {0, 0}};
  EXPECT_FALSE(frame->PreTranslateMessage(&altQ));
  // While the menu bar tracks, the letter alone does it.
  alt.message = WM_SYSKEYDOWN;
  frame->PreTranslateMessage(&alt);
  alt.message = WM_SYSKEYUP;
  frame->PreTranslateMessage(&alt);
  ASSERT_TRUE(menu->IsTrackingMode());
  MSG f{frame->m_hWnd, WM_KEYDOWN, 'F', 0, 0, {0, 0}};
  EXPECT_TRUE(frame->PreTranslateMessage(&f));
  Pump();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{9002, 9001}));
  EXPECT_FALSE(menu->IsTrackingMode());
}

TEST_F(FrameBarsTest, TheExpandPopupHoldsCopiesOfTheWrappedControls) {
  CXTPToolBar* bar = Bar("Wide", xtpBarLeft, 600, 30);
  bar->ShowExpandButton(TRUE);
  bar->GetControls()->GetAt(25)->SetBeginGroup(TRUE);
  bars->RecalcFrameLayout();
  ASSERT_TRUE(bar->IsExpandButtonVisible()) << "30 buttons do not fit the side";
  std::vector<int> hidden;
  for (int i = 0; i < 30; i++)
    if (bar->GetControls()->GetAt(i)->GetHideFlags() & xtpHideWrap) hidden.push_back(600 + i);
  ASSERT_FALSE(hidden.empty());
  CRect rcExpand = bar->GetExpandButtonRect();
  CRect rcLast;
  for (int i = 0; i < 30; i++)
    if (bar->GetControls()->GetAt(i)->IsVisible()) rcLast = bar->GetControls()->GetAt(i)->GetRect();
  EXPECT_LE(rcLast.bottom, rcExpand.top) << "the button does not cover a control";
  // The pop-up opens with Esc waiting, so it closes at once.
  keybd_event(VK_ESCAPE, 0, 0, 0);
  keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  bar->OnExpandButton();
  EXPECT_EQ(bars->expandIds, hidden);
  ASSERT_FALSE(frame->popups.empty());
}

TEST_F(FrameBarsTest, BarStateOptionsAndShortcutsRoundTripThroughTheProfile) {
  CXTPToolBar* a = Bar("A", xtpBarTop, 100, 2);
  a->SetBarID(801);
  CXTPToolBar* b = Bar("B", xtpBarTop, 200, 2);
  b->SetBarID(802);
  CXTPToolBar* c = Bar("C", xtpBarTop, 300, 2);
  c->SetBarID(803);
  ASSERT_TRUE(bars->DockCommandBar(b, xtpBarLeft));
  CXTPToolBar* d = Bar("D", xtpBarTop, 400, 2);
  d->SetBarID(804);
  CRect rcA = InFrame(a);
  ASSERT_TRUE(bars->DockCommandBar(d, xtpBarTop, CRect(rcA.left + 5, rcA.top + 2, 0, 0)));
  ASSERT_EQ(d->GetDockRow(), a->GetDockRow());
  ASSERT_TRUE(bars->FloatCommandBar(c, CPoint(400, 300)));
  a->SetVisible(FALSE);
  bars->GetCommandBarsOptions()->ShowKeyboardCues(2);
  ACCEL table[] = {{FVIRTKEY | FSHIFT, VK_F2, 7010}};
  bars->GetShortcutManager()->SetEntries({table[0]});
  EXPECT_TRUE(bars->GetCommandBarsOptions()->bDirtyState);
  bars->SaveBarState("1\\BarState");
  bars->SaveOptions("1\\BarState");
  bars->GetShortcutManager()->SaveShortcuts("1\\BarState");
  EXPECT_FALSE(bars->GetCommandBarsOptions()->bDirtyState);

  // Everything back to the top, then the saved state again.
  for (CXTPToolBar* p : {a, b, c, d}) {
    bars->DockCommandBar(p, xtpBarTop);
    p->SetVisible(TRUE);
  }
  ASSERT_NE(d->GetDockRow(), a->GetDockRow());
  bars->GetCommandBarsOptions()->ShowKeyboardCues(0);
  bars->GetShortcutManager()->SetEntries({});
  bars->LoadBarState("1\\BarState");
  bars->LoadOptions("1\\BarState");
  EXPECT_TRUE(bars->GetShortcutManager()->LoadShortcuts("1\\BarState"));
  EXPECT_FALSE(a->IsVisible());
  EXPECT_EQ(d->GetDockRow(), a->GetDockRow()) << "the row they shared";
  EXPECT_EQ(b->GetPosition(), xtpBarLeft);
  EXPECT_EQ(c->GetPosition(), xtpBarFloating);
  ASSERT_NE(c->GetFloatingFrame(), nullptr);
  CRect rcFloat;
  c->GetFloatingFrame()->GetWindowRect(&rcFloat);
  EXPECT_EQ(rcFloat.TopLeft(), CPoint(400, 300));
  EXPECT_EQ(bars->GetCommandBarsOptions()->nKeyboardCues, 2);
  ASSERT_EQ(bars->GetShortcutManager()->GetCount(), 1);
  EXPECT_EQ(bars->GetShortcutManager()->GetAt(0)->cmd, 7010);

  // Unreadable shortcuts leave the table as it is.
  app->WriteProfileString("2\\BarState-Shortcuts", "Accelerators", "1,2;x");
  EXPECT_FALSE(bars->GetShortcutManager()->LoadShortcuts("2\\BarState"));
  EXPECT_EQ(bars->GetShortcutManager()->GetCount(), 1);
}

// A theme that fills bars with one colour and draws no control backgrounds.
class CFlatFill : public CXTPPaintManager {
 public:
  explicit CFlatFill(COLORREF clr) : m_clr(clr) {}
  void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override {
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_clr);
  }
  CRect GetCommandBarBorders(CXTPCommandBar*) override { return CRect(7, 3, 3, 0); }
  COLORREF m_clr;
};

TEST_F(FrameBarsTest, CustomThemeAndABarsOwnPaintManagerDrawTheBars) {
  CXTPToolBar* plain = Bar("Plain", xtpBarTop, 100, 2);
  CXTPToolBar* own = Bar("Own", xtpBarTop, 200, 2);
  CXTPPaintManager::SetCustomTheme(new CFlatFill(RGB(10, 200, 30)));
  EXPECT_EQ(XTPPaintManager()->GetCurrentTheme(), xtpThemeCustom);
  own->SetPaintManager(new CFlatFill(RGB(200, 20, 140)));
  bars->RecalcFrameLayout();
  EXPECT_EQ(own->GetControls()->GetAt(0)->GetRect().left, 7) << "the bar's borders place its controls";
  frame->UpdateWindow();
  for (CWnd* w : {static_cast<CWnd*>(plain), static_cast<CWnd*>(own)}) w->UpdateWindow();
  auto pixel = [](CWnd* w, int x, int y) {
    HDC dc = ::GetDC(w->m_hWnd);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(w->m_hWnd, dc);
    return c;
  };
  CRect rc;
  plain->GetClientRect(&rc);
  EXPECT_EQ(pixel(plain, rc.right - 3, 1), RGB(10, 200, 30));
  EXPECT_EQ(pixel(own, rc.right - 3, 1), RGB(200, 20, 140));
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(frame->m_hWnd, (dir + "/frame-bars.png").c_str()));
  CXTPPaintManager::SetCustomTheme(nullptr);
  EXPECT_NE(XTPPaintManager()->GetCurrentTheme(), xtpThemeCustom);
}

}  // namespace

// The site rebuilds the menu bar while one of its menus is open (the trade
// menus follow the active service): the open menu ends, nothing runs, and the
// pop-up and its control, deleted meanwhile, are not touched again.
TEST_F(FrameBarsTest, AMenuBarRebuiltWhileItsMenuIsOpenEndsThatMenu) {
  auto makeMenu = [](CMenu& menu, LPCSTR title, UINT id) {
    ASSERT_TRUE(menu.CreateMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, id, "Entry");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), title);
  };
  CMenu first, second;
  makeMenu(first, "&Account", 1401);
  makeMenu(second, "&Order", 1402);
  CXTPMenuBar* menuBar = bars->SetMenu("Menu", 0);
  ASSERT_TRUE(menuBar->LoadMenu(&first));
  bars->RecalcFrameLayout();
  struct Rebuilder : CWnd {
    CXTPMenuBar* bar = nullptr;
    CMenu* menu = nullptr;
    bool sawOpen = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_APP) {
        sawOpen = CXTPPopupBar::GetOpenPopup() != nullptr;
        bar->LoadMenu(menu);
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } rebuilder;
  rebuilder.bar = menuBar;
  rebuilder.menu = &second;
  ASSERT_TRUE(rebuilder.CreateEx(0, AfxRegisterWndClass(0), "rebuilder", WS_POPUP, 0, 0, 1, 1, NULL, NULL));
  rebuilder.PostMessage(WM_APP);  // handled inside the menu's loop
  keybd_event(VK_RETURN, 0, 0, 0);  // would choose the entry if the menu stayed open
  keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
  MSG altA{frame->m_hWnd, WM_SYSKEYDOWN, 'A', 1 << 29, 0, {0, 0}};
  EXPECT_TRUE(frame->PreTranslateMessage(&altA));
  Pump();
  EXPECT_TRUE(rebuilder.sawOpen);
  EXPECT_EQ(CXTPPopupBar::GetOpenPopup(), nullptr);
  EXPECT_TRUE(frame->commands.empty());
  ASSERT_EQ(menuBar->GetControls()->GetCount(), 1);
  EXPECT_EQ(menuBar->GetControls()->GetAt(0)->GetCaption(), CString("&Order"));
  rebuilder.DestroyWindow();
}

// An open menu of the menu bar moves to its neighbours as a menu bar's do:
// Right and Left where the menu has no use for them, and the pointer over
// another menu of the bar.
TEST_F(FrameBarsTest, AnOpenMenuOfTheMenuBarMovesToItsNeighbours) {
  CMenu menu;
  ASSERT_TRUE(menu.CreateMenu());
  const struct {
    LPCSTR title;
    UINT id;
  } menus[] = {{"&Account", 1401}, {"&Order", 1402}, {"&Query", 1403}};
  for (const auto& m : menus) {
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, m.id, "Entry");
    if (m.id == 1402) {  // a sub-menu, which Right opens and Left closes
      CMenu deeper;
      ASSERT_TRUE(deeper.CreatePopupMenu());
      deeper.AppendMenu(MF_STRING, 1412, "Inner");
      sub.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(deeper.Detach()), "More");
    }
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), m.title);
  }
  CXTPMenuBar* menuBar = bars->SetMenu("Menu", 0);
  ASSERT_TRUE(menuBar->LoadMenu(&menu));
  bars->RecalcFrameLayout();
  auto press = [](std::initializer_list<BYTE> keys) {
    for (BYTE k : keys) {
      keybd_event(k, 0, 0, 0);
      keybd_event(k, 0, KEYEVENTF_KEYUP, 0);
    }
  };
  const struct {
    char mnemonic;
    std::initializer_list<BYTE> keys;
    UINT chosen;
  } cases[] = {
      {'A', {VK_RIGHT, VK_DOWN, VK_RETURN}, 1402},                         // on to the next menu
      {'A', {VK_LEFT, VK_DOWN, VK_RETURN}, 1403},                          // round to the last one
      {'O', {VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 1402},  // the sub-menu's own
      {'Q', {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, 1402},               // two steps, round
  };
  for (const auto& c : cases) {
    frame->commands.clear();
    press(c.keys);
    MSG open{frame->m_hWnd, WM_SYSKEYDOWN, WPARAM(c.mnemonic), 1 << 29, 0, {0, 0}};
    EXPECT_TRUE(frame->PreTranslateMessage(&open));
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{c.chosen}) << c.mnemonic;
    EXPECT_EQ(CXTPPopupBar::GetOpenPopup(), nullptr);
  }

  // The pointer moved onto the third menu while the first is open opens that one.
  frame->commands.clear();
  CRect rc = menuBar->GetControls()->GetAt(2)->GetRect();
  CPoint over = rc.CenterPoint();
  menuBar->ClientToScreen(&over);
  SetCursorPos(over.x, over.y);
  mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
  press({VK_DOWN, VK_RETURN});
  MSG altA{frame->m_hWnd, WM_SYSKEYDOWN, 'A', 1 << 29, 0, {0, 0}};
  EXPECT_TRUE(frame->PreTranslateMessage(&altA));
  Pump();
  EXPECT_EQ(frame->commands, std::vector<UINT>{1403});
  EXPECT_EQ(menuBar->GetPopuped(), -1);
}
