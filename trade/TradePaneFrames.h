#pragma once
// The trade panes' own docking frames, made by the trade-pane manager's pane
// factory: a tabbed container with the service's web-page button (6620) and
// its tabs at the left, a floating frame without a sizing border that lists
// the panes on a right click of its caption, a side panel at the bottom, and
// a docking context that docks a dragged frame only at the top or bottom.
#include <XTPDockingPaneContext.h>
#include <XTPDockingPaneManager.h>

#define IDB_TRADE_PANE_WEBPAGE 6620  // caption button: the service's web page

class CTradePaneTabbedContainer : public CXTPDockingPaneTabbedContainer {
  DECLARE_DYNAMIC(CTradePaneTabbedContainer)

 public:
  explicit CTradePaneTabbedContainer(CXTPDockingPaneLayout* pLayout);
  // 6620 docked only; the auto-hide pin never.
  BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) override;
  // 6620 opens the selected pane's service page; the close button closes
  // the pane docked and shows or hides the floating frame.
  void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CTradePaneMiniWnd : public CXTPDockingPaneMiniWnd {
 public:
  explicit CTradePaneMiniWnd(CXTPDockingPaneLayout* pLayout) : CXTPDockingPaneMiniWnd(pLayout) {}
  BOOL OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) override;
  // No sizing border whenever its panes change.
  void RecalcLayout() override;
};

class CTradePaneAutoHidePanel : public CXTPDockingPaneAutoHidePanel {
 public:
  explicit CTradePaneAutoHidePanel(CXTPDockingPaneLayout* pLayout) : CXTPDockingPaneAutoHidePanel(pLayout) {
    SetDirection(xtpPaneDockBottom);
  }
  // An open slide-out closes when the frame lays the panel out again.
  void OnLayoutParent(CWnd* pSite, CRect& rect, BOOL bMove) override;
};

class CTradePaneDockingContext : public CXTPDockingPaneContext {
 public:
  // A move is taken only while the moved frame still overlaps its monitor's work area.
  void OnMouseMove(CPoint ptScreen) override;

 protected:
  // Ctrl held: no target is searched, the frame drops where it is.
  void FindTarget(CPoint ptScreen) override;
  // Only the top and bottom, where the toolkit allows them.
  BOOL GetStickerDirection(XTPDockingContextStickerType hit, XTPDockingPaneDirection* pDirection) override;
};
