/*
 * Fits the toolkit's docking frames to the trade panes. CTradePaneMgr makes the container,
 * floating frame and side panel in its pane factory and installs the docking context in its
 * constructor. On a caption event a frame looks up its manager and hands over the request, such as
 * opening the web page or tracking the pane menu. What is not handled here goes on to the
 * toolkit's base class, apart from input that is deliberately swallowed.
 */
#include "TradePaneFrames.h"

#include "TradePaneMgr.h"
#include "TradePane.h"

namespace {

// Null for a part without a manager or with one of another class, so callers test the result.
CTradePaneMgr* TradeManagerOf(const CXTPDockingPaneBase* pPart) {
  return pPart ? dynamic_cast<CTradePaneMgr*>(pPart->GetDockingPaneManager()) : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CTradePaneTabbedContainer, CXTPDockingPaneTabbedContainer)

CTradePaneTabbedContainer::CTradePaneTabbedContainer(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneTabbedContainer(pLayout) {
  AddCaptionButton(IDB_TRADE_PANE_WEBPAGE);
  // The services' panes sharing the container are picked from tabs down its left side.
  SetTabPosition(xtpTabPositionLeft);
  SetTabLayout(xtpTabLayoutSizeToFit);
}

BOOL CTradePaneTabbedContainer::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) {
  if (!pButton) return FALSE;
  switch (pButton->GetID()) {
    case IDB_TRADE_PANE_WEBPAGE: return GetSelected() && !IsFloating();
    case XTP_IDS_DOCKINGPANE_AUTOHIDE: return FALSE;
    default: return CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(pButton);
  }
}

void CTradePaneTabbedContainer::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  CTradePaneMgr* mgr = TradeManagerOf(this);
  if (pButton && mgr && pButton->GetID() == IDB_TRADE_PANE_WEBPAGE) {
    // The click ends here even when no pane is selected.
    if (CXTPDockingPane* p = GetSelected()) mgr->OpenServiceWebPage(p->GetID());
    return;
  }
  CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(pButton);
}

LRESULT CTradePaneTabbedContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RBUTTONUP && IsFloating()) {
    // The casts through short keep the sign: 0xFFF6 becomes -10, not 65526. The caption test uses
    // this client point, while the menu needs screen coordinates.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CTradePaneMgr* mgr = TradeManagerOf(this);
    if (mgr && GetCaptionRect().PtInRect(pt)) {
      CPoint screen = pt;
      ClientToScreen(&screen);
      mgr->TrackFloatingPaneMenu(screen.x, screen.y, this);
      return 0;
    }
  }
  return CXTPDockingPaneTabbedContainer::WindowProc(message, wParam, lParam);
}

BOOL CTradePaneMiniWnd::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  CTradePaneMgr* mgr = TradeManagerOf(this);
  CXTPDockingPane* pane = GetContainer() ? GetContainer()->GetSelected() : nullptr;
  if (!pButton || !mgr || !pane) return FALSE;
  switch (pButton->GetID()) {
    // The comma makes the click count as handled even if no page was opened.
    case IDB_TRADE_PANE_WEBPAGE: return mgr->OpenServiceWebPage(pane->GetID()), TRUE;
    // With both flags FALSE the call toggles, so a visible frame is hidden and its panes stay open
    // inside it.
    case XTP_IDS_DOCKINGPANE_CLOSE: return mgr->ShowFloatingFrame(pane, FALSE, FALSE);
    default: return FALSE;
  }
}

void CTradePaneMiniWnd::RecalcLayout() {
  // Removed before the base class lays out, so it measures the frame without the border. The style
  // test avoids a needless frame change on later calls.
  if (m_hWnd && (GetStyle() & WS_THICKFRAME)) ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
  CXTPDockingPaneMiniWnd::RecalcLayout();
}

void CTradePaneAutoHidePanel::OnLayoutParent(CWnd* pSite, CRect& rect, BOOL bMove) {
  if (GetPaneCount() > 0 && GetActiveSlideOut()) CloseActiveWindow();
  CXTPDockingPaneAutoHidePanel::OnLayoutParent(pSite, rect, bMove);
  if (bMove && m_hWnd) Invalidate();
}

void CTradePaneDockingContext::OnMouseMove(CPoint ptScreen) {
  // The rectangle is tested before the move is made. When it would leave the nearest monitor's
  // work area entirely, the step is dropped and the frame stays at its last accepted place.
  const CRect moved = MovedRect(ptScreen);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!::GetMonitorInfoA(::MonitorFromRect(&moved, MONITOR_DEFAULTTONEAREST), &mi)) return;
  CRect overlap;
  if (!overlap.IntersectRect(&moved, &mi.rcWork)) return;
  Move(ptScreen);
}

void CTradePaneDockingContext::FindTarget(CPoint ptScreen) {
  // A negative key state means the key is down. Clearing also drops a target found before Ctrl was
  // pressed.
  if (::GetKeyState(VK_CONTROL) < 0) {
    ClearTarget();
    return;
  }
  CXTPDockingPaneContext::FindTarget(ptScreen);
}

BOOL CTradePaneDockingContext::GetStickerDirection(XTPDockingContextStickerType hit,
                                                   XTPDockingPaneDirection* pDirection) {
  const int d = DirectionOfSticker(hit);
  if (d != xtpPaneDockTop && d != xtpPaneDockBottom) return FALSE;
  return CXTPDockingPaneContext::GetStickerDirection(hit, pDirection);  // where the toolkit allows it
}
