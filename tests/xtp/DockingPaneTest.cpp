// Docking panes on a frame (headless): the layout around the view, tracking
// limits, tabs of attached panes, hiding to the auto-hide panel and sliding
// out, closing with the site's say, caption buttons, floating, the factory
// of parts, splitter dragging, floating frames dragged to the docking
// stickers, and the Office 2003 theme's pixels.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zdisplay/HeadlessBackend.h>
#include <zwin/InputHooks.h>
#include <zwin/PaintHooks.h>

#include <afxext.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <XTPDockingPaneContext.h>
#include <XTPDockingPaneManager.h>

namespace {

struct Notice {
  WPARAM code;
  int action;  // -1 for codes without an action record
  int pane;
};

class CPaneFrame : public CFrameWnd {
 public:
  std::vector<Notice> notices;
  BOOL cancelClose = FALSE;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == XTPWM_DOCKINGPANE_NOTIFY) {
      if (wParam == XTP_DPN_ACTION) {
        auto* a = reinterpret_cast<XTP_DOCKINGPANE_ACTION*>(lParam);
        notices.push_back({wParam, int(a->action), a->pPane->GetID()});
        if (a->action == xtpPaneActionClosing && cancelClose) a->bCancel = TRUE;
      } else {
        notices.push_back({wParam, -1, reinterpret_cast<CXTPDockingPane*>(lParam)->GetID()});
      }
      return 1;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

// A manager that makes its own parts and counts them.
class CMyPane : public CXTPDockingPane {
 public:
  using CXTPDockingPane::CXTPDockingPane;
};
class CMyContainer : public CXTPDockingPaneTabbedContainer {
 public:
  using CXTPDockingPaneTabbedContainer::CXTPDockingPaneTabbedContainer;
  // The close button stays away; the menu button always shows.
  BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* b) override {
    if (b->GetID() == XTP_IDS_DOCKINGPANE_CLOSE) return FALSE;
    if (b->GetID() == XTP_IDS_DOCKINGPANE_MENU) return TRUE;
    return CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(b);
  }
};
class CFactoryMgr : public CXTPDockingPaneManager {
 public:
  int made[6] = {0, 0, 0, 0, 0, 0};
  BOOL wrongPane = FALSE;
  CXTPDockingPaneBase* OnCreatePane(XTPDockingPaneType type, CXTPDockingPaneLayout* pLayout) override {
    made[type]++;
    if (type == xtpPaneTypeDockingPane)
      return wrongPane ? static_cast<CXTPDockingPaneBase*>(new CXTPDockingPaneAutoHidePanel(pLayout))
                       : new CMyPane(pLayout);
    if (type == xtpPaneTypeTabbedContainer) return new CMyContainer(pLayout);
    return CXTPDockingPaneManager::OnCreatePane(type, pLayout);
  }
};

class DockingPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    ASSERT_NE(be, nullptr);
    zwin::EnsureInputSink();
    frame = new CPaneFrame;
    ASSERT_TRUE(frame->Create(NULL, "panes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 910, 610)));
    LPCSTR cls = AfxRegisterWndClass(0);
    ASSERT_TRUE(view.Create(cls, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(status.Create(frame));
    static const UINT ind[] = {0};
    status.SetIndicators(ind, 1);
    ASSERT_TRUE(mgr.InstallDockingPanes(frame));
    for (int i = 0; i < 4; i++) {
      ASSERT_TRUE(child[i].Create(cls, NULL, WS_CHILD, CRect(0, 0, 0, 0), frame, 100 + i));
    }
  }
  void TearDown() override {
    for (CWnd& c : child)
      if (c.m_hWnd) c.DestroyWindow();
    if (frame->m_hWnd) frame->DestroyWindow();
    delete frame;
  }
  CRect InFrame(CWnd* w) const {
    CRect rc;
    w->GetWindowRect(&rc);
    frame->ScreenToClient(&rc);
    return rc;
  }
  CXTPDockingPane* Pane(int id, int i, CRect rc, XTPDockingPaneDirection d, CXTPDockingPane* pNear = nullptr) {
    CXTPDockingPane* p = mgr.CreatePane(id, rc, d, pNear);
    EXPECT_NE(p, nullptr);
    if (p) {
      p->SetTitle(("Pane " + std::to_string(id)).c_str());
      p->Attach(&child[i]);
    }
    return p;
  }
  // A click at a client point of a window, through its messages.
  static void Click(CWnd* w, CPoint pt) {
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }

  CPaneFrame* frame = nullptr;
  CWnd view;
  CStatusBar status;
  CWnd child[4];
  CXTPDockingPaneManager mgr;
};

TEST_F(DockingPaneTest, DockedPanesTakeTheirSidesAndTheViewGetsTheRest) {
  const int split = mgr.GetPaintManager()->GetSplitterSize();
  CXTPDockingPane* left = Pane(1, 0, CRect(0, 0, 200, 400), xtpPaneDockLeft);
  CXTPDockingPane* bottom = Pane(2, 1, CRect(0, 0, 300, 150), xtpPaneDockBottom);
  // Across the left pane: stacked below it in the same column.
  CXTPDockingPane* below = Pane(3, 2, CRect(0, 0, 200, 100), xtpPaneDockBottom, left);
  CRect client;
  frame->GetClientRect(&client);
  CRect rcStatus = InFrame(&status);
  CRect a = InFrame(left->GetContainer()), b = InFrame(bottom->GetContainer()), c = InFrame(below->GetContainer());

  // The bottom pane came later: it lies outside the left column, under the status bar's room.
  EXPECT_EQ(b, CRect(0, rcStatus.top - 150 - split, client.right, rcStatus.top));
  EXPECT_EQ(a.left, 0);
  EXPECT_EQ(a.Width(), 200 + split);
  EXPECT_EQ(c.left, 0);
  EXPECT_EQ(c.top, a.bottom) << "stacked in the left column";
  EXPECT_EQ(c.bottom, b.top);
  EXPECT_EQ(InFrame(&view), CRect(a.right, 0, client.right, b.top));
  // The pane's window lies inside its container, under the caption.
  CRect rcChild = InFrame(&child[0]);
  EXPECT_TRUE(child[0].IsWindowVisible());
  EXPECT_EQ(::GetParent(child[0].m_hWnd), left->GetContainer()->m_hWnd);
  EXPECT_GE(rcChild.top, a.top + mgr.GetPaintManager()->GetCaptionHeight());
  EXPECT_LE(rcChild.right, a.right - split);

  // Tracking limits hold the width; the view always keeps some room.
  left->SetMaxTrackSize(CSize(120, 0));
  mgr.RecalcFrameLayout();
  EXPECT_EQ(InFrame(left->GetContainer()).Width(), 120 + split);
  left->SetMaxTrackSize(CSize(0, 0));
  left->SetMinTrackSize(CSize(5000, 0));
  mgr.RecalcFrameLayout();
  EXPECT_GE(InFrame(&view).Width(), 20);
}

// Docked along a neighbour's side (below a bottom pane) a pane shares the
// neighbour's thickness: the upper one keeps its limited height, the lower
// takes the rest; across (left of it) the two share the side's length.
// Panes without a caption give their windows the container's whole face.
TEST_F(DockingPaneTest, PanesAlongANeighboursSideShareItsThickness) {
  const int split = mgr.GetPaintManager()->GetSplitterSize();
  CXTPDockingPane* calc = Pane(2, 0, CRect(0, 0, 400, 300), xtpPaneDockBottom);
  CXTPDockingPane* summary = Pane(1, 1, CRect(0, 0, 400, 80), xtpPaneDockLeft, calc);
  CXTPDockingPane* chart = Pane(3, 2, CRect(0, 0, 400, 220), xtpPaneDockBottom, summary);
  for (CXTPDockingPane* p : {calc, summary, chart})
    p->SetOptions(xtpPaneNoCloseable | xtpPaneNoHideable | xtpPaneNoFloatable | xtpPaneNoCaption);
  summary->SetMinTrackSize(CSize(1, 80));
  summary->SetMaxTrackSize(CSize(900, 80));
  mgr.RecalcFrameLayout();
  CRect client;
  frame->GetClientRect(&client);
  const CRect rcStatus = InFrame(&status);
  const CRect c = InFrame(calc->GetContainer()), s = InFrame(summary->GetContainer()), k = InFrame(chart->GetContainer());
  EXPECT_EQ(c.bottom, rcStatus.top);
  EXPECT_EQ(s.left, 0);
  EXPECT_EQ(s.right, c.left) << "the summary's stack lies left of the analysis";
  EXPECT_EQ(c.right, client.right);
  EXPECT_EQ(s.Width(), client.Width() / 2);
  EXPECT_EQ(s.top, c.top);
  EXPECT_EQ(k.top, s.bottom) << "the chart lies under the summary";
  EXPECT_EQ(k.bottom, c.bottom);
  EXPECT_EQ(k.left, s.left);
  EXPECT_EQ(k.right, s.right);
  // The summary's window is exactly its limited height: no caption above it.
  const CRect win = InFrame(&child[1]);
  EXPECT_EQ(win.Height(), 80);
  EXPECT_EQ(win.top, s.top + split + 1);
  EXPECT_EQ(summary->GetContainer()->GetCaptionRect().Height(), 0);
  for (int i = 0; i < summary->GetContainer()->GetCaptionButtonCount(); i++)
    EXPECT_FALSE(summary->GetContainer()->GetCaptionButtonAt(i)->IsVisible());
  EXPECT_EQ(InFrame(&view).bottom, c.top);
  EXPECT_EQ(c.Height(), std::max(300, 80 + 2 + split + 220) + split);
}

TEST_F(DockingPaneTest, AttachedPanesShareTabsAndTheSelectedOneShows) {
  CXTPDockingPane* p1 = Pane(1, 0, CRect(0, 0, 250, 300), xtpPaneDockRight);
  CXTPDockingPane* p2 = Pane(2, 1, CRect(0, 0, 250, 300), xtpPaneDockRight);
  mgr.AttachPane(p2, p1);
  ASSERT_EQ(p1->GetContainer(), p2->GetContainer());
  CXTPDockingPaneTabbedContainer* c = p1->GetContainer();
  EXPECT_EQ(mgr.GetContainerCount(), 1) << "the empty container went";
  EXPECT_EQ(c->GetSelected(), p2);
  EXPECT_TRUE(child[1].IsWindowVisible());
  EXPECT_FALSE(child[0].IsWindowVisible());
  // A click on the first tab selects it and the site hears it.
  CRect tab = c->GetTabRect(0);
  ASSERT_FALSE(tab.IsRectEmpty());
  Click(c, tab.CenterPoint());
  EXPECT_EQ(c->GetSelected(), p1);
  EXPECT_TRUE(child[0].IsWindowVisible());
  EXPECT_FALSE(child[1].IsWindowVisible());
  EXPECT_EQ(c->GetToolTipText(c->GetTabRect(1).CenterPoint()), "Pane 2");
  ASSERT_FALSE(frame->notices.empty());
  EXPECT_EQ(frame->notices.back().action, int(xtpPaneActionActivated));
}

TEST_F(DockingPaneTest, TabsAtTheLeftStandOneBelowTheOtherBesideThePanes) {
  CXTPDockingPane* p1 = Pane(1, 0, CRect(0, 0, 250, 300), xtpPaneDockRight);
  CXTPDockingPane* p2 = Pane(2, 1, CRect(0, 0, 250, 300), xtpPaneDockRight);
  mgr.AttachPane(p2, p1);
  CXTPDockingPaneTabbedContainer* c = p1->GetContainer();
  ASSERT_EQ(c->GetTabPosition(), int(xtpTabPositionBottom));
  const CRect bottomPane = c->GetPaneRect();
  c->SetTabPosition(xtpTabPositionLeft);
  const CRect strip = c->GetTabStripRect(), pane = c->GetPaneRect();
  EXPECT_LT(strip.right, pane.left);
  EXPECT_EQ(strip.top, pane.top);
  EXPECT_GT(pane.bottom, bottomPane.bottom) << "the panes take the height the bottom tabs had";
  const CRect t0 = c->GetTabRect(0), t1 = c->GetTabRect(1);
  EXPECT_EQ(t0.left, strip.left);
  EXPECT_EQ(t1.left, strip.left);
  EXPECT_EQ(t1.top, t0.bottom);
  EXPECT_GT(t0.Height(), t0.Width()) << "the title runs down the tab";
  // The shown pane's window fills the rest; the lower tab selects its pane.
  CRect shown;
  child[1].GetWindowRect(&shown);
  c->ScreenToClient(&shown);
  EXPECT_EQ(shown, pane);
  Click(c, t0.CenterPoint());
  EXPECT_EQ(c->GetSelected(), p1);
  Click(c, t1.CenterPoint());
  EXPECT_EQ(c->GetSelected(), p2);
  // Size to fit: the two tabs share the strip's whole length.
  EXPECT_LT(t1.bottom, strip.bottom) << "auto size: as long as the titles";
  c->SetTabLayout(xtpTabLayoutSizeToFit);
  const CRect f0 = c->GetTabRect(0), f1 = c->GetTabRect(1);
  EXPECT_EQ(f0.top, strip.top);
  EXPECT_EQ(f1.top, f0.bottom);
  EXPECT_EQ(f1.bottom, strip.bottom);
  EXPECT_LE(std::abs(f0.Height() - f1.Height()), 1);
}

TEST_F(DockingPaneTest, HiddenPanesGoToTheSidePanelAndSlideOut) {
  CXTPDockingPane* p = Pane(1, 0, CRect(0, 0, 200, 300), xtpPaneDockLeft);
  mgr.HidePane(p);
  EXPECT_TRUE(p->IsHidden());
  EXPECT_FALSE(p->IsClosed());
  EXPECT_EQ(mgr.GetContainerCount(), 0);
  CXTPDockingPaneAutoHidePanel* panel = mgr.GetAutoHidePanel(xtpPaneDockLeft);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->m_hWnd, nullptr);
  EXPECT_EQ(InFrame(panel).Width(), panel->GetThickness());
  EXPECT_EQ(InFrame(&view).left, panel->GetThickness());
  EXPECT_FALSE(child[0].IsWindowVisible());
  // Its tab slides it out over the view; again closes it.
  Click(panel, panel->GetTabRect(0).CenterPoint());
  ASSERT_EQ(panel->GetActiveSlideOut(), p);
  CWnd* slide = panel->GetSlideOutWindow();
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(InFrame(slide).left, InFrame(panel).right);
  EXPECT_EQ(InFrame(slide).Width(), 200);
  EXPECT_TRUE(child[0].IsWindowVisible());
  Click(panel, panel->GetTabRect(0).CenterPoint());
  EXPECT_EQ(panel->GetActiveSlideOut(), nullptr);
  EXPECT_FALSE(child[0].IsWindowVisible());
  // Shown again: docked where it was with its width; the empty panel's window goes.
  mgr.ShowPane(p);
  EXPECT_FALSE(p->IsHidden());
  EXPECT_EQ(InFrame(p->GetContainer()).Width(), 200 + mgr.GetPaintManager()->GetSplitterSize());
  EXPECT_EQ(panel->m_hWnd, nullptr);
  EXPECT_TRUE(child[0].IsWindowVisible());
  ASSERT_FALSE(frame->notices.empty());
  EXPECT_EQ(frame->notices.back().code, WPARAM(XTP_DPN_SHOWWINDOW));
}

TEST_F(DockingPaneTest, CaptionButtonsCloseOnlyWithTheSitesConsent) {
  CXTPDockingPane* p = Pane(1, 0, CRect(0, 0, 200, 300), xtpPaneDockLeft);
  CXTPDockingPaneTabbedContainer* c = p->GetContainer();
  CXTPDockingPaneCaptionButton* close = c->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE);
  CXTPDockingPaneCaptionButton* pin = c->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE);
  ASSERT_TRUE(close && pin);
  EXPECT_TRUE(close->IsVisible());
  EXPECT_TRUE(pin->IsVisible());
  EXPECT_FALSE(c->FindCaptionButton(XTP_IDS_DOCKINGPANE_MENU)->IsVisible());
  EXPECT_EQ(c->GetToolTipText(close->GetRect().CenterPoint()), "Close");
  // The site refuses: the pane stays.
  frame->cancelClose = TRUE;
  Click(c, close->GetRect().CenterPoint());
  EXPECT_FALSE(p->IsClosed());
  ASSERT_EQ(frame->notices.size(), 1u);
  EXPECT_EQ(frame->notices[0].action, int(xtpPaneActionClosing));
  frame->cancelClose = FALSE;
  Click(c, close->GetRect().CenterPoint());
  EXPECT_TRUE(p->IsClosed());
  EXPECT_FALSE(child[0].IsWindowVisible());
  EXPECT_EQ(frame->notices.back().action, int(xtpPaneActionClosed));
  EXPECT_EQ(InFrame(&view).left, 0);
  // Options take buttons away.
  mgr.ShowPane(p);
  p->SetOptions(xtpPaneNoCloseable | xtpPaneNoHideable | xtpPaneHasMenuButton);
  c = p->GetContainer();
  c->RecalcLayout();
  EXPECT_FALSE(c->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE)->IsVisible());
  EXPECT_FALSE(c->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE)->IsVisible());
  CXTPDockingPaneCaptionButton* menu = c->FindCaptionButton(XTP_IDS_DOCKINGPANE_MENU);
  ASSERT_TRUE(menu->IsVisible());
  Click(c, menu->GetRect().CenterPoint());
  EXPECT_EQ(frame->notices.back().code, WPARAM(XTP_DPN_CONTEXTMENU));
  // The pin of a hideable pane hides it.
  p->SetOptions(0);
  c->RecalcLayout();
  Click(c, c->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE)->GetRect().CenterPoint());
  EXPECT_TRUE(p->IsHidden());
}

TEST_F(DockingPaneTest, FloatingPanesLiveInMiniWindowsAndDockBack) {
  CXTPDockingPane* p = Pane(1, 0, CRect(0, 0, 200, 300), xtpPaneDockLeft);
  p->SetOptions(xtpPaneNoFloatable);
  EXPECT_FALSE(mgr.FloatPane(p, CRect(300, 200, 560, 460)));
  EXPECT_FALSE(p->IsFloating());
  p->SetOptions(0);
  ASSERT_TRUE(mgr.FloatPane(p, CRect(300, 200, 560, 460)));
  EXPECT_TRUE(p->IsFloating());
  CXTPDockingPaneMiniWnd* mini = p->GetContainer()->GetMiniWnd();
  ASSERT_NE(mini, nullptr);
  CRect rc;
  mini->GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(300, 200, 560, 460));
  EXPECT_EQ(::GetWindow(mini->m_hWnd, GW_OWNER), frame->m_hWnd);
  EXPECT_TRUE(mini->IsWindowVisible());
  EXPECT_TRUE(child[0].IsWindowVisible());
  EXPECT_TRUE(::IsChild(mini->m_hWnd, child[0].m_hWnd));
  EXPECT_EQ(InFrame(&view).left, 0) << "nothing docked";
  EXPECT_FALSE(p->GetContainer()->FindCaptionButton(XTP_IDS_DOCKINGPANE_AUTOHIDE)->IsVisible());
  // Hiding a floating pane does nothing; docking brings it back.
  mgr.HidePane(p);
  EXPECT_FALSE(p->IsHidden());
  mgr.DockPane(p, xtpPaneDockRight);
  EXPECT_FALSE(p->IsFloating());
  EXPECT_EQ(p->GetDirection(), xtpPaneDockRight);
  CRect client;
  frame->GetClientRect(&client);
  EXPECT_EQ(InFrame(p->GetContainer()).right, client.right);
  EXPECT_EQ(::GetParent(child[0].m_hWnd), p->GetContainer()->m_hWnd);
}

TEST_F(DockingPaneTest, ThePartsComeFromTheFactoryAndAWrongClassIsReplaced) {
  CFactoryMgr f;
  ASSERT_TRUE(f.InstallDockingPanes(frame));
  CXTPDockingPane* p = f.CreatePane(7, CRect(0, 0, 100, 100), xtpPaneDockTop);
  ASSERT_NE(dynamic_cast<CMyPane*>(p), nullptr);
  ASSERT_NE(dynamic_cast<CMyContainer*>(p->GetContainer()), nullptr);
  EXPECT_FALSE(p->GetContainer()->FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE)->IsVisible());
  EXPECT_TRUE(p->GetContainer()->FindCaptionButton(XTP_IDS_DOCKINGPANE_MENU)->IsVisible());
  f.HidePane(p);
  EXPECT_EQ(f.made[xtpPaneTypeAutoHidePanel], 1);
  f.ShowPane(p);
  ASSERT_TRUE(f.FloatPane(p, CRect(100, 100, 300, 300)));
  EXPECT_EQ(f.made[xtpPaneTypeMiniWnd], 1);
  EXPECT_EQ(f.made[xtpPaneTypeTabbedContainer], 3);
  f.wrongPane = TRUE;
  CXTPDockingPane* q = f.CreatePane(8, CRect(0, 0, 100, 100), xtpPaneDockTop);
  ASSERT_NE(q, nullptr) << "the toolkit's pane instead";
  EXPECT_EQ(dynamic_cast<CMyPane*>(q), nullptr);
  EXPECT_EQ(f.CreatePane(8, CRect(0, 0, 1, 1), xtpPaneDockTop), nullptr) << "the id is taken";
}

TEST_F(DockingPaneTest, DraggingTheSplitterResizesTheContainer) {
  CXTPDockingPane* p = Pane(1, 0, CRect(0, 0, 200, 300), xtpPaneDockLeft);
  CXTPDockingPaneTabbedContainer* c = p->GetContainer();
  CRect rc;
  c->GetClientRect(&rc);
  CPoint at(rc.right - 2, rc.Height() / 2);
  c->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  c->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 60, at.y));
  c->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x + 60, at.y));
  EXPECT_EQ(c->GetDockedSize(), 260);
  EXPECT_EQ(InFrame(c).Width(), 260 + mgr.GetPaintManager()->GetSplitterSize());
  EXPECT_EQ(InFrame(&view).left, InFrame(c).right);
}

// A floating frame dragged by its caption follows the pointer. Dropped on a
// side's sticker its panes dock there (the selected one first, the other in
// its tabs); elsewhere it stays where it was dragged; a lost capture puts it
// back. The centre, and a pane that may not dock, give no target.
TEST_F(DockingPaneTest, AFloatingFrameDraggedByItsCaptionFollowsThePointerAndDocksOnASticker) {
  CXTPDockingPane* p = Pane(1, 0, CRect(0, 0, 200, 300), xtpPaneDockRight);
  CXTPDockingPane* q = Pane(2, 1, CRect(0, 0, 200, 300), xtpPaneDockRight);
  CXTPDockingPaneContext* ctx = mgr.GetDockingContext();
  ASSERT_NE(ctx, nullptr);
  CXTPDockingPaneTabbedContainer* c = nullptr;
  auto floatBoth = [&] {
    ASSERT_TRUE(mgr.FloatPane(p, CRect(300, 200, 560, 460)));
    mgr.AttachPane(q, p);
    p->GetContainer()->SelectPane(p);
    c = p->GetContainer();
    ASSERT_TRUE(c->IsFloating());
    ASSERT_EQ(c->GetPaneCount(), 2);
  };
  const CPoint grip(20, 5);  // on the caption, clear of its buttons
  auto press = [&] {
    c->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    ASSERT_TRUE(ctx->IsDragging());
  };
  // The pointer to a point of the screen, as the container (moving with the frame) hears it.
  auto moveTo = [&](CPoint screen) {
    CPoint pt = screen;
    c->ScreenToClient(&pt);
    c->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  };
  auto release = [&] { c->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grip.x, grip.y)); };
  auto frameRect = [&] {
    CRect rc;
    c->GetMiniWnd()->GetWindowRect(&rc);
    return rc;
  };

  floatBoth();
  CPoint start = grip;
  c->ClientToScreen(&start);
  const CRect from = frameRect();
  press();
  moveTo(start + CPoint(100, 50));
  EXPECT_EQ(frameRect(), from + CPoint(100, 50)) << "the frame follows";
  EXPECT_EQ(ctx->GetDragRect(), from + CPoint(100, 50));
  XTPDockingPaneDirection d = xtpPaneDockTop;
  EXPECT_FALSE(ctx->GetTarget(&d)) << "no sticker under the pointer";
  release();
  EXPECT_FALSE(ctx->IsDragging());
  EXPECT_TRUE(p->IsFloating());
  EXPECT_EQ(frameRect(), from + CPoint(100, 50)) << "dropped where it was dragged";

  // Onto the left sticker, then the drop.
  press();
  moveTo(ctx->GetStickerRect(xtpPaneStickerLeft).CenterPoint());
  ASSERT_TRUE(ctx->GetTarget(&d));
  EXPECT_EQ(d, xtpPaneDockLeft);
  release();
  EXPECT_FALSE(p->IsFloating());
  EXPECT_EQ(p->GetDirection(), xtpPaneDockLeft);
  EXPECT_EQ(q->GetContainer(), p->GetContainer()) << "the other pane in its tabs";
  EXPECT_EQ(p->GetContainer()->GetSelected(), p);
  EXPECT_EQ(InFrame(p->GetContainer()).left, 0);

  // The centre gives no target; a lost capture puts the frame back.
  floatBoth();
  const CRect before = frameRect();
  press();
  moveTo(ctx->GetStickerRect(xtpPaneStickerCenter).CenterPoint());
  EXPECT_EQ(ctx->HitTestStickers(ctx->GetStickerRect(xtpPaneStickerCenter).CenterPoint()), xtpPaneStickerCenter);
  EXPECT_FALSE(ctx->GetTarget(&d));
  frame->SetCapture();
  ::ReleaseCapture();
  EXPECT_FALSE(ctx->IsDragging());
  EXPECT_EQ(frameRect(), before);
  EXPECT_TRUE(p->IsFloating());

  // A pane that may not dock: its side's sticker offers nothing, the drop leaves it floating.
  q->SetOptions(xtpPaneNoDockable);
  press();
  moveTo(ctx->GetStickerRect(xtpPaneStickerTop).CenterPoint());
  EXPECT_FALSE(ctx->GetTarget(&d));
  release();
  EXPECT_TRUE(p->IsFloating());
  EXPECT_TRUE(q->IsFloating());
}

// A docked caption dragged past the drag distance floats its pane under the
// pointer and drags the frame on. While it is dragged the stickers that can
// dock it are drawn at their places, the one under the pointer highlighted;
// they go with the drop. A pane that may not float stays docked.
TEST_F(DockingPaneTest, ADockedCaptionDraggedOutFloatsThePaneAndShowsTheStickers) {
  CXTPDockingPane* p = Pane(1, 0, CRect(0, 0, 200, 300), xtpPaneDockRight);
  CXTPDockingPaneContext* ctx = mgr.GetDockingContext();
  CXTPDockingPaneTabbedContainer* docked = p->GetContainer();
  CRect was;
  docked->GetWindowRect(&was);
  CPoint down(20, 5);
  docked->ClientToScreen(&down);
  auto moveTo = [&](CWnd* w, CPoint screen) {
    CPoint pt = screen;
    w->ScreenToClient(&pt);
    w->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  };
  auto press = [&] { docked->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5)); };

  p->SetOptions(xtpPaneNoFloatable);
  press();
  moveTo(docked, down + CPoint(-80, 40));
  EXPECT_FALSE(p->IsFloating()) << "may not float";
  docked->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
  p->SetOptions(0);

  press();
  moveTo(docked, down + CPoint(-3, 2));
  EXPECT_FALSE(p->IsFloating()) << "within the drag distance";
  EXPECT_FALSE(ctx->IsDragging());
  moveTo(docked, down + CPoint(-80, 40));
  ASSERT_TRUE(p->IsFloating());
  ASSERT_TRUE(ctx->IsDragging());
  CXTPDockingPaneTabbedContainer* c = p->GetContainer();
  EXPECT_EQ(::GetCapture(), c->m_hWnd) << "the floating frame's caption drags on";
  CRect rc;
  c->GetMiniWnd()->GetWindowRect(&rc);
  EXPECT_EQ(rc, was + CPoint(-80, 40));

  for (XTPDockingContextStickerType s : {xtpPaneStickerLeft, xtpPaneStickerRight, xtpPaneStickerTop,
                                         xtpPaneStickerBottom}) {
    CWnd* w = ctx->GetStickerWnd(s);
    ASSERT_NE(w, nullptr) << s;
    EXPECT_TRUE(w->IsWindowVisible()) << s;
    CRect at;
    w->GetWindowRect(&at);
    EXPECT_EQ(at, ctx->GetStickerRect(s)) << s;
  }
  EXPECT_EQ(ctx->GetStickerWnd(xtpPaneStickerCenter), nullptr) << "the centre docks nothing";
  auto colour = [&](XTPDockingContextStickerType s) {
    CWnd* w = ctx->GetStickerWnd(s);
    w->UpdateWindow();
    HDC dc = ::GetDC(w->m_hWnd);
    const COLORREF px = ::GetPixel(dc, 2, 2);
    ::ReleaseDC(w->m_hWnd, dc);
    return px;
  };
  const COLORREF plain = colour(xtpPaneStickerBottom);
  moveTo(c, ctx->GetStickerRect(xtpPaneStickerBottom).CenterPoint());
  EXPECT_EQ(ctx->GetHighlightedSticker(), xtpPaneStickerBottom);
  EXPECT_NE(colour(xtpPaneStickerBottom), plain) << "highlighted";
  EXPECT_EQ(colour(xtpPaneStickerTop), plain);
  c->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
  EXPECT_FALSE(p->IsFloating());
  EXPECT_EQ(p->GetDirection(), xtpPaneDockBottom);
  EXPECT_EQ(ctx->GetStickerWnd(xtpPaneStickerBottom), nullptr) << "the stickers go with the drop";
  EXPECT_EQ(ctx->GetHighlightedSticker(), xtpPaneStickerNone);
}

// A double click on the caption floats a docked pane where it lay, and
// docks a floating one at its side again; one that may not float stays.
TEST_F(DockingPaneTest, ADoubleClickOnTheCaptionFloatsAndDocksThePane) {
  CXTPDockingPane* p = Pane(1, 0, CRect(0, 0, 200, 300), xtpPaneDockBottom);
  auto dblclick = [&](CPoint pt) {
    p->GetContainer()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  };
  CRect docked;
  p->GetContainer()->GetWindowRect(&docked);
  p->SetOptions(xtpPaneNoFloatable);
  dblclick(CPoint(20, 5));
  EXPECT_FALSE(p->IsFloating());
  p->SetOptions(0);
  dblclick(CPoint(20, 40));
  EXPECT_FALSE(p->IsFloating()) << "below the caption";
  dblclick(CPoint(20, 5));
  ASSERT_TRUE(p->IsFloating());
  CRect rc;
  p->GetContainer()->GetMiniWnd()->GetWindowRect(&rc);
  EXPECT_EQ(rc, docked);
  dblclick(CPoint(20, 5));
  EXPECT_FALSE(p->IsFloating());
  EXPECT_EQ(p->GetDirection(), xtpPaneDockBottom);
  EXPECT_EQ(InFrame(p->GetContainer()).bottom, InFrame(&status).top);
}

TEST_F(DockingPaneTest, Office2003ThemeDrawsAGradientCaptionAndVerticalTabFonts) {
  mgr.SetTheme(xtpPaneThemeOffice2003);
  ASSERT_EQ(mgr.GetPaintManager()->GetCurrentTheme(), xtpPaneThemeOffice2003);
  CXTPDockingPane* p = Pane(1, 0, CRect(0, 0, 220, 300), xtpPaneDockLeft);
  Pane(2, 1, CRect(0, 0, 220, 300), xtpPaneDockRight);
  mgr.HidePane(2);
  frame->UpdateWindow();
  CWnd* c = p->GetContainer();
  c->UpdateWindow();
  auto* theme = static_cast<CXTPDockingPaneOffice2003Theme*>(mgr.GetPaintManager());
  HDC dc = ::GetDC(c->m_hWnd);
  CRect cap = p->GetContainer()->GetCaptionRect();
  COLORREF top = ::GetPixel(dc, cap.left + 2, cap.top), bottom = ::GetPixel(dc, cap.left + 2, cap.bottom - 1);
  ::ReleaseDC(c->m_hWnd, dc);
  EXPECT_EQ(top, theme->m_clrGradientLight);
  EXPECT_EQ(bottom, theme->m_clrGradientDark);
  // The side panel's tabs use the vertical font: text turned to run down.
  LOGFONTA lf{};
  ASSERT_TRUE(::GetObjectA(mgr.GetPaintManager()->GetTabPaintManager()->GetVerticalFont(), sizeof(lf), &lf));
  EXPECT_EQ(lf.lfEscapement, 2700);
  ASSERT_TRUE(::GetObjectA(mgr.GetPaintManager()->GetCaptionFontVertical()->GetSafeHandle(), sizeof(lf), &lf));
  EXPECT_EQ(lf.lfOrientation, 900);
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(frame->m_hWnd, (dir + "/docking-panes.png").c_str()));
}

}  // namespace
