#pragma once
// CArea: the geometry of a divided page: its reference size and up to 32 pane
// rectangles separated by split bars, inside a border. A value type (copied
// freely); the split window keeps one as its current area.
//
// Geometry of a valid area ("the rectangles and bars tile the page"): the
// content rectangle is the page (0, 0, cx, cy) shrunk by the border on every
// side. Each pane rectangle grown by the bar width to the right and to the
// bottom is the pane's cell; the cells of all panes tile the content rectangle
// grown by the bar to the right and to the bottom, exactly (no gap, no
// overlap). So two side-by-side panes are one bar apart, and a pane at the
// right or bottom edge ends at cx - border (cy - border). A one-pane page of
// 1000 x 1000 with border 1 has the pane (1, 1, 999, 999). Every pane is at
// least the minimum size wide and high.
//
// Orientation: 0 is a vertical bar (it moves along x and divides panes side by
// side), 1 a horizontal bar (it moves along y). A bar is named by its position:
// the right (bottom) edge of the panes before it; the panes after it start one
// bar width later.
#include <afxwin.h>

class CArea {
 public:
  enum { kMaxPanes = 32 };

  CArea();
  virtual ~CArea() = default;
  CArea(const CArea&) = default;
  CArea& operator=(const CArea&) = default;

  // ---- the values
  CSize GetSize() const { return m_size; }
  void SetSize(const CSize& size) { m_size = size; }
  int GetPaneCount() const { return m_nPaneCount; }
  // Clamped to 0..32.
  void SetPaneCount(int nCount);
  // An empty rectangle outside 0..31.
  CRect GetPaneRect(int i) const;
  // Nothing outside 0..31.
  void SetPaneRect(int i, const CRect& rect);
  int GetBar() const { return m_nBar; }
  void SetBar(int nBar) { m_nBar = nBar; }
  int GetBorder() const { return m_nBorder; }
  void SetBorder(int nBorder) { m_nBorder = nBorder; }
  int GetMinSize() const { return m_nMinSize; }
  void SetMinSize(int nMinSize) { m_nMinSize = nMinSize; }
  // The page shrunk by the border.
  CRect GetContentRect() const;

  // Nonzero when the size is positive, the count 1..32, every pane at least the
  // minimum size, and the panes and bars tile the page (above).
  BOOL IsValid() const;

  // The pane whose rectangle holds the point; -1 when none (a bar, the border).
  int HitTestPane(CPoint pt) const;
  // The bar under the point: its orientation and position; FALSE when the
  // point is on no bar (inside a pane, on the border, outside).
  BOOL HitTestBar(CPoint pt, int& nOrientation, int& nPos) const;

  // Moving a bar. The bar is the one at ptFrom (x for orientation 0, y for
  // 1): with nFlag nonzero every pane edge on that line across the whole page,
  // with 0 only the run of bar through the point (panes touching it, chained).
  // The line moves to ptTo, clamped so that no pane gets below the minimum
  // size. pBefore lists the panes whose right (bottom) edge moved, pAfter those
  // whose left (top) edge moved (each up to 32 entries, counts in the two ints).
  // FALSE (nothing changed, both counts 0) when no bar lies at ptFrom.
  BOOL AdjustTrackingPanes(CPoint ptFrom, CPoint ptTo, int nFlag, int nOrientation, int* pBefore, int& nBefore,
                           int* pAfter, int& nAfter);
  // How far the bar that AdjustTrackingPanes would move may go: the least and
  // the greatest position (both inclusive). FALSE when no bar lies there.
  BOOL GetTrackRange(CPoint ptFrom, int nFlag, int nOrientation, int& nMin, int& nMax) const;

  // ---- splitting and merging
  // Split types: 0 two side by side, 1 two stacked, 2 three side by side,
  // 3 three stacked. The parts are as equal as the pixels allow; the first
  // part keeps index i, the new ones are appended (count, count + 1).
  static int GetSplitParts(int nType) { return nType == 2 || nType == 3 ? 3 : 2; }
  // FALSE for a bad pane or type, when the count would pass 32, or when a part
  // would be below the minimum size.
  BOOL CanSplit(int i, int nType) const;
  // The index of the first new pane, -1 when CanSplit refuses.
  int Split(int i, int nType);

  // Merge types: pane i is taken over by its neighbours on one side: 0 left,
  // 1 top, 2 right, 3 bottom. They must lie flush against that side and
  // exactly span it (none reaching past its ends).
  BOOL CanMergedBy(int i, int nType) const;
  // Grows the neighbours over pane i and removes it (later panes move down one
  // index). The neighbours' indexes after the removal go to pGrown (up to 32,
  // may be NULL); their number, or -1 when CanMergedBy refuses.
  int MergedBy(int i, int nType, int* pGrown = NULL);
  // Removes pane i; later panes move down one index. FALSE for a bad index.
  BOOL RemovePane(int i);

  // Scales every line of the area to a new page size, keeping the bar and the
  // border widths; a valid area stays valid while the new size leaves every
  // pane at least one pixel. Nothing for a non-positive size.
  void ScaleTo(const CSize& sizeNew);

 protected:
  CSize m_size{0, 0};
  int m_nPaneCount = 0;
  CRect m_rcPane[kMaxPanes];
  int m_nBar = 2;
  int m_nBorder = 1;
  int m_nMinSize = 1;

 private:
  // The cell of pane i: its rectangle grown by the bar to the right and bottom.
  CRect Cell(int i) const;
  // The panes on the line (see AdjustTrackingPanes); FALSE when none.
  BOOL CollectBar(CPoint pt, int nFlag, int nOrientation, int& nPos, bool* pBefore, bool* pAfter) const;
};
