#pragma once
// CPageSplitWnd: the split window of one page of a page view. The zephUI
// splitter does the dividing; this adds one frame zoomed over the whole page,
// undo of bar drags (ten steps), no dragging while the page is locked, and
// the layout changes reported to the page view (its parent).
#include <afxwin.h>

#include <memory>
#include <vector>

#include "SplitWnd.h"

class CPageViewWnd;

class CPageSplitWnd : public CZephSplitWnd {
  DECLARE_DYNCREATE(CPageSplitWnd)

 public:
  enum { kMaxUndo = 10 };

  CPageSplitWnd() = default;
  ~CPageSplitWnd() override;

  // The layout of the panes before a drag: what Undo puts back.
  struct Snapshot {
    CWnd* panes[kMaxPanes] = {};
    RECT rects[kMaxPanes] = {};
    int nValid = 1;
  };

  // Zooms the frame over the page inside the border (the others hidden), or
  // puts the zoomed frame back where it was and shows the others.
  void ZoomPane(CWnd* pFrame, BOOL bZoom);
  BOOL IsZoomed() const { return m_pZoomed != nullptr; }
  CWnd* GetZoomedPane() const { return m_pZoomed; }
  // Nonzero while a bar is dragged.
  int IsTracking() const { return CZephSplitWnd::IsTracking(); }

  BOOL CanUndo() const { return m_nUndoPos > 0; }
  // Puts back the layout from before the last drag still undoable.
  void Undo();
  void ClearUndo();
  int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
  int GetUndoPos() const { return m_nUndoPos; }

  // Moves the bar at the right edge of rcFrom to the right edge of rcTo
  // (split-window client coordinates). nOrient 1 is a vertical bar, as the
  // content panes that fold themselves pass it; nFlag 1 moves the whole line.
  // Virtual for the content panes' tests.
  virtual void MoveSplitEdge(const RECT& rcFrom, const RECT& rcTo, int nOrient, int nFlag);

  // Every frame's active pane hears whether a bar is being dragged.
  void NotifyTracking(int nState);

  // Set by the page view once the frames of this page exist.
  int IsBuilt() const { return m_nBuilt; }
  void SetBuilt(int nBuilt) { m_nBuilt = nBuilt; }

  void OnLayoutChanged(int nKind) override;
  void OnSplitNotify(int nCode, int nIndex, int nType) override;

 protected:
  CPageViewWnd* GetPageView() const;
  // Dragging is off while the page view has no page set or the page is locked.
  BOOL IsPageEditable() const;
  void PushSnapshot();

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_pZoomed = nullptr;
  CRect m_rcSaved{0, 0, 0, 0};
  std::vector<std::unique_ptr<Snapshot>> m_undo;
  int m_nUndoPos = 0;
  int m_nBuilt = 0;
};
