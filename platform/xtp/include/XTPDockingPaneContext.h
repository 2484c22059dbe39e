#pragma once
// Dragging a floating pane frame by its caption. The frame follows the
// pointer; the stickers over the site (one at the middle of each side of its
// client area, one at its centre) are searched for a docking target under
// the pointer, and a drop on one docks the frame's panes at that side. The
// manager owns one context (SetDockingContext); a program's subclass filters
// the moves and the targets. While a frame is dragged the stickers that can
// dock it are drawn over the site, the one a drop would take highlighted.
#include <afxwin.h>

#include <memory>

#include "XTPDockingPaneManager.h"

// What a point hits among the stickers.
enum XTPDockingContextStickerType {
  xtpPaneStickerNone = 0,
  xtpPaneStickerLeft = 1,
  xtpPaneStickerRight = 2,
  xtpPaneStickerTop = 4,
  xtpPaneStickerBottom = 8,
  xtpPaneStickerCenter = 16,
};

class CXTPDockingPaneContext {
 public:
  CXTPDockingPaneContext();
  CXTPDockingPaneContext(const CXTPDockingPaneContext&) = delete;
  CXTPDockingPaneContext& operator=(const CXTPDockingPaneContext&) = delete;
  virtual ~CXTPDockingPaneContext();

  CXTPDockingPaneManager* GetDockingPaneManager() const { return m_pManager; }
  // Starts dragging the floating frame; the pointer is at ptScreen. FALSE
  // without a frame or while another drag runs.
  BOOL Drag(CXTPDockingPaneMiniWnd* pMiniWnd, CPoint ptScreen);
  BOOL IsDragging() const { return m_pMiniWnd != nullptr; }
  CXTPDockingPaneMiniWnd* GetDraggedFrame() const { return m_pMiniWnd; }
  // Where the frame is dragged to (screen).
  CRect GetDragRect() const { return m_rcDrag; }
  // The pointer moved to ptScreen while dragging: the toolkit takes every move.
  virtual void OnMouseMove(CPoint ptScreen) { Move(ptScreen); }
  // The side a drop docks at now; FALSE when there is no target.
  BOOL GetTarget(XTPDockingPaneDirection* pDirection) const;
  // Ends the drag: the frame's panes dock at the target, else the frame stays where it was dragged.
  void Drop();
  // Ends the drag with the frame back where it started.
  void Cancel();

  // A sticker's place (screen; empty without a site), and the sticker under a point.
  CRect GetStickerRect(XTPDockingContextStickerType sticker) const;
  XTPDockingContextStickerType HitTestStickers(CPoint ptScreen) const;
  // A sticker's hit as a side: 1 left, 2 right, 4 top, 8 bottom give 0 to 3; the centre and none -1.
  static int DirectionOfSticker(XTPDockingContextStickerType hit);
  // The window drawing a sticker while a frame is dragged; NULL for a
  // sticker that can dock nothing, and when no drag runs.
  CWnd* GetStickerWnd(XTPDockingContextStickerType sticker) const;
  // The sticker a drop would dock at now (none without a target).
  XTPDockingContextStickerType GetHighlightedSticker() const { return m_highlight; }

 protected:
  // The rectangle the frame would take with the pointer at ptScreen.
  CRect MovedRect(CPoint ptScreen) const;
  // Moves the frame with the pointer and searches the target there.
  void Move(CPoint ptScreen);
  // Sets the target from the sticker under the point.
  virtual void FindTarget(CPoint ptScreen);
  void ClearTarget() { m_bTarget = FALSE; }
  // The side a sticker's hit docks at (FALSE: none). The toolkit's: each
  // side as its sticker, when the dragged panes may dock there; the centre
  // gives none (there is no docking into a container's tabs here).
  virtual BOOL GetStickerDirection(XTPDockingContextStickerType hit, XTPDockingPaneDirection* pDirection);
  // Whether every dragged pane may dock (none has the no-docking option).
  BOOL IsAllowDockingTo(XTPDockingPaneDirection direction) const;

 private:
  friend class CXTPDockingPaneManager;
  class CStickerWnd;
  void End();
  void ShowStickers();
  void Highlight(XTPDockingContextStickerType sticker);
  std::unique_ptr<CStickerWnd> m_stickers[5];  // left, right, top, bottom, centre
  XTPDockingContextStickerType m_highlight = xtpPaneStickerNone;
  CXTPDockingPaneManager* m_pManager = nullptr;
  CXTPDockingPaneMiniWnd* m_pMiniWnd = nullptr;
  CPoint m_ptStart{0, 0};
  CRect m_rcStart{0, 0, 0, 0};
  CRect m_rcDrag{0, 0, 0, 0};
  BOOL m_bTarget = FALSE;
  XTPDockingPaneDirection m_target = xtpPaneDockLeft;
};
