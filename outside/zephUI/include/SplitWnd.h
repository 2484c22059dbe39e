#pragma once
// CZephSplitWnd: a window divided into up to 32 pane windows by an area
// (CArea). It creates the panes from an area with one creation parameter
// each, lets the user drag the bars between them, splits a pane into two or
// three and lets neighbours take a pane over. The area is kept in the
// window's client coordinates; on a resize it is scaled from the layout last
// saved, so repeated resizes do not drift. Derived windows hear of every
// change through the three hooks.
//
// Pane windows belong to themselves: the splitter destroys their windows and
// never deletes the objects, so every pane class deletes itself after its
// window is gone (PostNcDestroy), as the class library's views do; a pane
// whose creation fails is gone with its window.
#include <afxwin.h>

#include "Area.h"

class CZephSplitWnd : public CWnd {
  DECLARE_DYNCREATE(CZephSplitWnd)

 public:
  enum { kMaxPanes = CArea::kMaxPanes, kFirstPaneID = 0xE900 };
  // Tracking states (IsTracking): no bar, a vertical bar, a horizontal bar.
  enum { kTrackNone = 0, kTrackVert = 1, kTrackHorz = 2 };
  // The layout-changed kinds the splitter reports: after a bar drag, after a
  // split, after a merge.
  enum { kChangeTrack = 1, kChangeSplit = 2, kChangeMerge = 3 };
  // Split notification codes (OnSplitNotify's first value).
  enum { kNotifySplit = 0, kNotifyMerge = 1 };

  CZephSplitWnd() = default;
  ~CZephSplitWnd() override;

  // ---- creating the panes
  // Makes area the current area (scaled to the client when the window has a
  // size) and creates pane i of class pClass with creation parameter
  // params[i] (the window's lpCreateParams; params may be NULL). FALSE at the
  // first pane that cannot be made; the panes made so far stay. The layout is
  // saved at the end.
  BOOL CreatePanes(const CArea& area, void* const* params, CRuntimeClass* pClass);
  // Creates pane window i (0..31) of the next class (m_pNextClass) at rc
  // (client coordinates) with id nID and lpParam, visible, and stores it as
  // pane i with that rectangle. FALSE, logged, when the class is missing or
  // not a window class, or the window cannot be made.
  BOOL CreatePaneWindow(int i, const CRect& rc, UINT nID, LPVOID lpParam);
  // The smallest id from kFirstPaneID on that no pane window has.
  UINT GetNextPaneID() const;
  // Remembers the current area as the layout resizes scale from.
  void SaveLastArea();
  const CArea& GetLastArea() const { return m_lastArea; }

  // ---- the panes
  int GetPaneCount() const { return m_area.GetPaneCount(); }
  // Null outside 0..count-1.
  CWnd* GetPane(int i) const { return i >= 0 && i < GetPaneCount() ? m_pPanes[i] : nullptr; }
  // The pane's rectangle in client coordinates; empty outside 0..31.
  CRect GetPaneRect(int i) const { return m_area.GetPaneRect(i); }
  // Index of a pane window (compared by handle); -1 when it is none of ours.
  int GetPaneIndex(const CWnd* pWnd) const;
  // Slot access for derived windows that restore a layout (0..31).
  void SetPaneAt(int i, CWnd* pWnd, const CRect& rc);
  CArea& GetArea() { return m_area; }
  const CArea& GetArea() const { return m_area; }
  int GetBorder() const { return m_area.GetBorder(); }
  int GetBar() const { return m_area.GetBar(); }
  // kTrackNone, or the orientation of the bar being dragged.
  int IsTracking() const { return m_nTracking; }

  // ---- splitting and merging (types as CArea's: 0 two side by side,
  // 1 two stacked, 2 three side by side, 3 three stacked; merge 0 left,
  // 1 top, 2 right, 3 bottom)
  // Whether the pane could be split that way (the area allows it).
  BOOL CheckCanSplit(CWnd* pPane, int nType) const;
  // CheckCanSplit, and no bar is being dragged.
  BOOL CanSplit(CWnd* pPane, int nType) const;
  // Splits the pane: it keeps its index and the first part; the new panes
  // (of the pane's own class) get the parameters. The panes are re-sorted,
  // then OnSplitNotify and OnLayoutChanged(kChangeSplit). FALSE when refused
  // or a new pane cannot be made (the area is then as before).
  BOOL Split(CWnd* pPane, int nType, void* pParam);
  BOOL Split3(CWnd* pPane, int nType, void* pParam1, void* pParam2);
  BOOL CanMergedBy(CWnd* pPane, int nType) const;
  // The neighbours on that side take the pane's place; its window is
  // destroyed; then re-sort, OnSplitNotify, OnLayoutChanged(kChangeMerge).
  BOOL MergedBy(CWnd* pPane, int nType);

  // Moves pane window i to its rectangle (no z-order change, no activation).
  void SetPaneWindowPos(int i);
  // Sorts the panes into reading order (top, then left), windows with their
  // rectangles, and saves the layout.
  void ResortPanes();

 protected:
  // ---- the hooks, in this order
  // The layout changed (kinds above); the base does nothing.
  virtual void OnLayoutChanged(int nKind) {}
  // A split (kNotifySplit) or merge (kNotifyMerge) of pane index nIndex by
  // type nType; the base does nothing.
  virtual void OnSplitNotify(int nCode, int nIndex, int nType) {}
  // Shows or hides (drawn twice) the tracking bar at rc, client coordinates.
  virtual void OnInvertTracker(const CRect& rc);
  // Each paint, for each pane: its frame around rc (client coordinates); the
  // base draws none.
  virtual void OnDrawPaneBorder(CDC* pDC, CWnd* pPane, const RECT& rc) {}

  // The run-time class of the next pane window CreatePaneWindow makes.
  CRuntimeClass* m_pNextClass = nullptr;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg void OnDestroy();
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  // The tracker's rectangle for bar position nPos.
  CRect TrackerRect(int nPos) const;
  void StopTracking(BOOL bAccept, CPoint point);
  void DestroyPanes();
  BOOL SplitInto(CWnd* pPane, int nType, void* const* params);

  CArea m_area;
  CArea m_lastArea;
  CWnd* m_pPanes[kMaxPanes] = {};
  int m_nTracking = kTrackNone;
  CPoint m_ptTrackFrom;     // on the bar, where the drag began
  int m_nTrackPos = 0;      // the bar's position when the drag began
  int m_nTrackOffset = 0;   // the mouse's distance from the bar's position
  int m_nTrackMin = 0, m_nTrackMax = 0;
  CRect m_rcTracker;        // drawn while dragging
};
