/*
 * Keeps a window area tiled by panes with bars of m_nBar pixels between them, and moves bars,
 * splits, merges and scales without breaking the tiling. No bar is stored: one is found from the
 * pane edges that meet it, so each change only rewrites m_rcPane. Orientation 0 is a vertical bar
 * that moves in x, 1 a horizontal one that moves in y, and the axis helpers let the same code
 * serve both. Dragging goes through CollectBar, which picks the panes on either side, then
 * GetTrackRange, which limits the move. Merging stretches the neighbours first and then removes
 * the pane.
 */
#include "Area.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One axis of a rectangle: lo/hi along the bar's moving direction (x for
// orientation 0), and along the bar (y for orientation 0).
int Lo(const CRect& r, int o) { return o == 0 ? r.left : r.top; }
int Hi(const CRect& r, int o) { return o == 0 ? r.right : r.bottom; }
int AlongLo(const CRect& r, int o) { return o == 0 ? r.top : r.left; }
int AlongHi(const CRect& r, int o) { return o == 0 ? r.bottom : r.right; }
int Coord(CPoint pt, int o) { return o == 0 ? pt.x : pt.y; }
int AlongCoord(CPoint pt, int o) { return o == 0 ? pt.y : pt.x; }
void SetLo(CRect& r, int o, int v) { (o == 0 ? r.left : r.top) = v; }
void SetHi(CRect& r, int o, int v) { (o == 0 ? r.right : r.bottom) = v; }

}  // namespace

CArea::CArea() {
  for (CRect& r : m_rcPane) r.SetRectEmpty();
}

void CArea::SetPaneCount(int nCount) { m_nPaneCount = std::clamp(nCount, 0, int(kMaxPanes)); }

CRect CArea::GetPaneRect(int i) const { return i >= 0 && i < kMaxPanes ? m_rcPane[i] : CRect(0, 0, 0, 0); }

void CArea::SetPaneRect(int i, const CRect& rect) {
  if (i >= 0 && i < kMaxPanes) m_rcPane[i] = rect;
}

CRect CArea::GetContentRect() const {
  return CRect(m_nBorder, m_nBorder, m_size.cx - m_nBorder, m_size.cy - m_nBorder);
}

// The pane plus the bar to its right and below. Cells leave no gaps: with bar 4, panes 0..48 and
// 52..100 have cells 0..52 and 52..104, which fill the content widened by one bar.
CRect CArea::Cell(int i) const {
  CRect r = m_rcPane[i];
  r.right += m_nBar;
  r.bottom += m_nBar;
  return r;
}

BOOL CArea::IsValid() const {
  if (m_size.cx <= 0 || m_size.cy <= 0 || m_nPaneCount < 1 || m_nPaneCount > kMaxPanes || m_nBar < 0) return FALSE;
  CRect all = GetContentRect();
  all.right += m_nBar;
  all.bottom += m_nBar;
  if (all.Width() <= 0 || all.Height() <= 0) return FALSE;
  const int nMin = std::max(m_nMinSize, 1);
  // Cells that lie inside the widened content, do not overlap and add up to its area must tile it
  // exactly, so no search for gaps is needed.
  long long covered = 0;
  for (int i = 0; i < m_nPaneCount; i++) {
    const CRect& r = m_rcPane[i];
    if (r.Width() < nMin || r.Height() < nMin) return FALSE;
    const CRect c = Cell(i);
    if (c.left < all.left || c.top < all.top || c.right > all.right || c.bottom > all.bottom) return FALSE;
    for (int j = 0; j < i; j++) {
      CRect both;
      if (both.IntersectRect(c, Cell(j))) return FALSE;
    }
    covered += (long long)c.Width() * c.Height();
  }
  return covered == (long long)all.Width() * all.Height();
}

int CArea::HitTestPane(CPoint pt) const {
  for (int i = 0; i < m_nPaneCount; i++)
    if (m_rcPane[i].PtInRect(pt)) return i;
  return -1;
}

BOOL CArea::HitTestBar(CPoint pt, int& nOrientation, int& nPos) const {
  if (HitTestPane(pt) >= 0) return FALSE;
  const CRect content = GetContentRect();
  if (!content.PtInRect(pt)) return FALSE;
  // A vertical bar first: it also takes the crossings.
  for (int o = 0; o < 2; o++)
    for (int i = 0; i < m_nPaneCount; i++) {
      const CRect& r = m_rcPane[i];
      const int hi = Hi(r, o);
      // A pane ending at the content's edge has no bar after it.
      if (hi >= Hi(content, o)) continue;
      const int c = Coord(pt, o), a = AlongCoord(pt, o);
      // The extra m_nBar along the bar takes in the crossing at the pane's end.
      if (c >= hi && c < hi + m_nBar && a >= AlongLo(r, o) && a < AlongHi(r, o) + m_nBar) {
        nOrientation = o;
        nPos = hi;
        return TRUE;
      }
    }
  return FALSE;
}

// Finds the bar of orientation o under pt and marks the panes ending at it (pBefore) and starting
// after it (pAfter). Both arrays need kMaxPanes entries. A nonzero nFlag takes all panes aligned
// with the bar, zero only the unbroken run through pt.
BOOL CArea::CollectBar(CPoint pt, int nFlag, int o, int& nPos, bool* pBefore, bool* pAfter) const {
  std::fill(pBefore, pBefore + kMaxPanes, false);
  std::fill(pAfter, pAfter + kMaxPanes, false);
  const int c = Coord(pt, o);
  const int nContentHi = Hi(GetContentRect(), o);
  int pos = 0;
  bool found = false;
  for (int i = 0; i < m_nPaneCount && !found; i++) {
    const int hi = Hi(m_rcPane[i], o);
    // A bar of width 0 still counts as one pixel wide here, so it can be found.
    if (hi < nContentHi && c >= hi && c < hi + std::max(m_nBar, 1)) {
      pos = hi;
      found = true;
    }
  }
  if (!found) return FALSE;
  bool cand[kMaxPanes] = {}, after[kMaxPanes] = {};
  for (int i = 0; i < m_nPaneCount; i++) {
    if (Hi(m_rcPane[i], o) == pos) cand[i] = true;
    if (Lo(m_rcPane[i], o) == pos + m_nBar) cand[i] = after[i] = true;
  }
  if (nFlag) {
    for (int i = 0; i < m_nPaneCount; i++)
      if (cand[i]) (after[i] ? pAfter : pBefore)[i] = true;
  } else {
    // The run through the point: extents along the bar chained from it.
    const int a = AlongCoord(pt, o);
    int lo = a, hi = a + 1;
    bool any = false, grew = true;
    bool taken[kMaxPanes] = {};
    // Repeats until nothing is added, because panes are in no set order and one may touch the run
    // only after a later one has joined. The first must contain the point. Extents include the
    // trailing bar, so 0..48 and 52..100 with bar 4 touch at 52 and the run passes through a
    // crossing.
    while (grew) {
      grew = false;
      for (int i = 0; i < m_nPaneCount; i++) {
        if (!cand[i] || taken[i]) continue;
        const int l = AlongLo(m_rcPane[i], o), h = AlongHi(m_rcPane[i], o) + m_nBar;
        if (h < lo || l > hi || (!any && !(a >= l && a < h))) continue;
        taken[i] = grew = any = true;
        lo = std::min(lo, l);
        hi = std::max(hi, h);
      }
    }
    for (int i = 0; i < m_nPaneCount; i++)
      if (taken[i]) (after[i] ? pAfter : pBefore)[i] = true;
  }
  nPos = pos;
  for (int i = 0; i < m_nPaneCount; i++)
    if (pBefore[i] || pAfter[i]) return TRUE;
  return FALSE;
}

// The limits are for the bar's low edge. With content 0..100, bar 4, minimum size 10 and panes
// 0..48 and 52..100, they are 10 and 86; at 86 the second pane starts at 90 and keeps 10 pixels.
BOOL CArea::GetTrackRange(CPoint ptFrom, int nFlag, int o, int& nMin, int& nMax) const {
  bool before[kMaxPanes], after[kMaxPanes];
  int pos = 0;
  if (!CollectBar(ptFrom, nFlag, o, pos, before, after)) return FALSE;
  const int nMinSize = std::max(m_nMinSize, 1);
  nMin = Lo(GetContentRect(), o) + nMinSize;
  nMax = Hi(GetContentRect(), o) - nMinSize - m_nBar;
  for (int i = 0; i < m_nPaneCount; i++) {
    if (before[i]) nMin = std::max(nMin, Lo(m_rcPane[i], o) + nMinSize);
    if (after[i]) nMax = std::min(nMax, Hi(m_rcPane[i], o) - nMinSize - m_nBar);
  }
  // No room to move: the bar stays where it is.
  if (nMax < nMin) nMin = nMax = pos;
  return TRUE;
}

// ptFrom must lie on the bar where it stands now, since the panes are looked up afresh on each
// call. The index arrays may be null; the counts are set all the same, and are 0 on FALSE.
BOOL CArea::AdjustTrackingPanes(CPoint ptFrom, CPoint ptTo, int nFlag, int o, int* pBefore, int& nBefore,
                                int* pAfter, int& nAfter) {
  nBefore = nAfter = 0;
  bool before[kMaxPanes], after[kMaxPanes];
  int pos = 0, nMin = 0, nMax = 0;
  if (!CollectBar(ptFrom, nFlag, o, pos, before, after) || !GetTrackRange(ptFrom, nFlag, o, nMin, nMax)) return FALSE;
  const int nNew = std::clamp(Coord(ptTo, o), nMin, nMax);
  for (int i = 0; i < m_nPaneCount; i++) {
    if (before[i]) {
      SetHi(m_rcPane[i], o, nNew);
      if (pBefore) pBefore[nBefore] = i;
      nBefore++;
    } else if (after[i]) {
      SetLo(m_rcPane[i], o, nNew + m_nBar);
      if (pAfter) pAfter[nAfter] = i;
      nAfter++;
    }
  }
  return TRUE;
}

BOOL CArea::CanSplit(int i, int nType) const {
  if (i < 0 || i >= m_nPaneCount || nType < 0 || nType > 3) return FALSE;
  const int n = GetSplitParts(nType);
  if (m_nPaneCount + n - 1 > kMaxPanes) return FALSE;
  const int o = nType == 0 || nType == 2 ? 0 : 1;
  const int avail = Hi(m_rcPane[i], o) - Lo(m_rcPane[i], o) - m_nBar * (n - 1);
  // The rounded-down share is the smallest part Split will make, so testing it covers the others.
  return avail / n >= std::max(m_nMinSize, 1);
}

// Part one keeps index i and the others are appended; the result is the index of the first one
// appended.
int CArea::Split(int i, int nType) {
  if (!CanSplit(i, nType)) return -1;
  const int n = GetSplitParts(nType);
  const int o = nType == 0 || nType == 2 ? 0 : 1;
  const CRect r = m_rcPane[i];
  const int avail = Hi(r, o) - Lo(r, o) - m_nBar * (n - 1);
  const int nFirst = m_nPaneCount;
  int start = Lo(r, o);
  for (int k = 0; k < n; k++) {
    // The first parts take the remainder pixels: a length of 100 in three with bar 4 leaves 92,
    // giving 31, 31 and 30 at 0, 35 and 70.
    const int len = avail / n + (k < avail % n ? 1 : 0);
    CRect part = r;
    SetLo(part, o, start);
    SetHi(part, o, start + len);
    start += len + m_nBar;
    if (k == 0)
      m_rcPane[i] = part;
    else
      m_rcPane[m_nPaneCount++] = part;
  }
  return nFirst;
}

namespace {

// The neighbours of pane i on a side: flush against it and exactly spanning it.
bool Neighbours(const CRect* pRects, int nCount, int nBar, int i, int nType, std::vector<int>& out) {
  out.clear();
  if (i < 0 || i >= nCount || nType < 0 || nType > 3) return false;
  const int o = nType == 0 || nType == 2 ? 0 : 1;  // sides 0/2 share a vertical bar
  const CRect& r = pRects[i];
  long long span = 0;
  for (int j = 0; j < nCount; j++) {
    if (j == i) continue;
    const CRect& q = pRects[j];
    // Types 0 and 1 look at the low side (left, top), 2 and 3 at the high side (right, bottom).
    const bool flush = nType < 2 ? Hi(q, o) + nBar == Lo(r, o) : Lo(q, o) == Hi(r, o) + nBar;
    if (!flush) continue;
    const int l = AlongLo(q, o), h = AlongHi(q, o);
    if (h <= AlongLo(r, o) || l >= AlongHi(r, o)) continue;  // beside, not touching
    if (l < AlongLo(r, o) || h > AlongHi(r, o)) return false;  // reaches past an end
    out.push_back(j);
    span += (h + nBar) - l;
  }
  // Each neighbour counts with one bar, as does the pane: 0..48 and 52..100 with bar 4 give 52 +
  // 52, equal to 100 + 4. A smaller sum means part of the side is not covered.
  return !out.empty() && span == (long long)(AlongHi(r, o) + nBar) - AlongLo(r, o);
}

}  // namespace

BOOL CArea::CanMergedBy(int i, int nType) const {
  std::vector<int> n;
  return Neighbours(m_rcPane, m_nPaneCount, m_nBar, i, nType, n);
}

// Pane i is the one that disappears; its neighbours on that side grow over it and the bar between.
// Returns how many grew, or -1 with nothing changed.
int CArea::MergedBy(int i, int nType, int* pGrown) {
  std::vector<int> n;
  if (!Neighbours(m_rcPane, m_nPaneCount, m_nBar, i, nType, n)) return -1;
  const int o = nType == 0 || nType == 2 ? 0 : 1;
  const CRect r = m_rcPane[i];
  for (int j : n) {
    if (nType < 2)
      SetHi(m_rcPane[j], o, Hi(r, o));
    else
      SetLo(m_rcPane[j], o, Lo(r, o));
  }
  RemovePane(i);
  int k = 0;
  for (int j : n) {
    // RemovePane has moved later panes down by one, so the indices reported are the new ones.
    if (pGrown) pGrown[k] = j > i ? j - 1 : j;
    k++;
  }
  return k;
}

// Closes the list up in order but leaves the pane's area uncovered, which is why MergedBy
// stretches the neighbours beforehand.
BOOL CArea::RemovePane(int i) {
  if (i < 0 || i >= m_nPaneCount) return FALSE;
  for (int k = i; k < m_nPaneCount - 1; k++) m_rcPane[k] = m_rcPane[k + 1];
  m_rcPane[--m_nPaneCount].SetRectEmpty();
  return TRUE;
}

void CArea::ScaleTo(const CSize& sizeNew) {
  if (sizeNew.cx <= 0 || sizeNew.cy <= 0) return;
  const double w = m_size.cx - 2 * m_nBorder + m_nBar, h = m_size.cy - 2 * m_nBorder + m_nBar;
  const double w2 = sizeNew.cx - 2 * m_nBorder + m_nBar, h2 = sizeNew.cy - 2 * m_nBorder + m_nBar;
  if (w <= 0 || h <= 0 || w2 <= 0 || h2 <= 0) {
    m_size = sizeNew;
    return;
  }
  auto fx = [&](int x) { return m_nBorder + int(std::lround((x - m_nBorder) * w2 / w)); };
  auto fy = [&](int y) { return m_nBorder + int(std::lround((y - m_nBorder) * h2 / h)); };
  for (int i = 0; i < m_nPaneCount; i++) {
    CRect& r = m_rcPane[i];
    // Scales cell edges, not pane edges, so bars keep their width. From width 100 to 204 with bar
    // 4 and no border the factor is 208/104: right edge 48 becomes 104 - 4 = 100 and the next
    // pane's left edge 52 becomes 104. Both round from the same coordinate, so they cannot drift
    // apart.
    r = CRect(fx(r.left), fy(r.top), fx(r.right + m_nBar) - m_nBar, fy(r.bottom + m_nBar) - m_nBar);
  }
  m_size = sizeNew;
}
