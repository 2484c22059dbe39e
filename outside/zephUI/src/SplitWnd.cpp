/*
 * Divides a window into panes that can be split, merged and resized by dragging the bars between
 * them. m_area holds the geometry and m_pPanes the windows, and both use the same pane index, so
 * each change to one has to be followed in the other. Splits, merges and drags change the area
 * first, then move or create windows, then call ResortPanes and notify. m_lastArea is the layout
 * after the last such change, and OnSize scales from it. Pane windows delete themselves when
 * destroyed, so their pointers are dropped at that moment.
 */
#include "SplitWnd.h"

#include <algorithm>

#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CZephSplitWnd, CWnd)

BEGIN_MESSAGE_MAP(CZephSplitWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_CANCELMODE()
  ON_WM_DESTROY()
  ON_WM_SETCURSOR()
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CZephSplitWnd::OnPaint() {
  CPaintDC dc(this);
  for (int i = 0; i < GetPaneCount(); i++)
    if (CWnd* pPane = GetPane(i)) OnDrawPaneBorder(&dc, pPane, GetPaneRect(i));
}

CZephSplitWnd::~CZephSplitWnd() {
  // Destroyed here so that OnDestroy of this class still runs and takes the panes down.
  if (m_hWnd) DestroyWindow();
}

// ---- creating the panes

BOOL CZephSplitWnd::CreatePanes(const CArea& area, void* const* params, CRuntimeClass* pClass) {
  // The old panes go first: DestroyPanes sets the pane count in m_area to 0, which would wipe the
  // new layout if it came after the assignment.
  DestroyPanes();
  m_area = area;
  CRect rcClient(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&rcClient);
  // An area from a page is in the page's reference size; a window without a
  // size yet keeps it so, and the first resize scales it.
  if (rcClient.Width() > 0 && rcClient.Height() > 0 && m_area.GetSize() != rcClient.Size())
    m_area.ScaleTo(rcClient.Size());
  const int n = m_area.GetPaneCount();
  for (int i = 0; i < n; i++) {
    // CreatePaneWindow takes the class from this member. params may be null; otherwise it needs
    // one entry per pane.
    m_pNextClass = pClass;
    if (!CreatePaneWindow(i, m_area.GetPaneRect(i), GetNextPaneID(), params ? params[i] : nullptr)) {
      // Only the panes made so far count.
      m_area.SetPaneCount(i);
      SaveLastArea();
      return FALSE;
    }
  }
  SaveLastArea();
  return TRUE;
}

// Makes one pane from the runtime class in m_pNextClass and enters it in both the window array and
// the area. An object that is no window is deleted here, while one whose CreateEx failed must not
// be touched again.
BOOL CZephSplitWnd::CreatePaneWindow(int i, const CRect& rc, UINT nID, LPVOID lpParam) {
  CZephLog log;
  if (i < 0 || i >= kMaxPanes || !m_hWnd) {
    log(8).Write("CZephSplitWnd::CreatePaneWindow - bad pane %d", i);
    return FALSE;
  }
  CObject* pObject = m_pNextClass ? m_pNextClass->CreateObject() : nullptr;
  auto* pWnd = dynamic_cast<CWnd*>(pObject);
  if (!pWnd) {
    log(8).Write("CZephSplitWnd::CreatePaneWindow - %s is no window class",
                 m_pNextClass ? m_pNextClass->m_lpszClassName : "(none)");
    delete pObject;
    return FALSE;
  }
  // A pane whose creation fails is gone with its window (it deletes itself).
  if (!pWnd->CreateEx(0, NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rc, this, nID, lpParam)) {
    log(8).Write("CZephSplitWnd::CreatePaneWindow - pane %d of %s cannot be made", i, m_pNextClass->m_lpszClassName);
    m_pPanes[i] = nullptr;
    return FALSE;
  }
  m_pPanes[i] = pWnd;
  m_area.SetPaneRect(i, rc);
  // The count only ever grows here: pane 2 with a count of 2 makes it 3, while a lower index
  // leaves it alone.
  if (m_area.GetPaneCount() <= i) m_area.SetPaneCount(i + 1);
  return TRUE;
}

UINT CZephSplitWnd::GetNextPaneID() const {
  // Finds the lowest ID no live pane uses, so the ID of a destroyed pane is given out again. The
  // search ends because at most kMaxPanes IDs can be taken.
  for (UINT nID = kFirstPaneID;; nID++) {
    bool used = false;
    for (CWnd* p : m_pPanes)
      if (p && p->m_hWnd && static_cast<UINT>(p->GetDlgCtrlID()) == nID) used = true;
    if (!used) return nID;
  }
}

void CZephSplitWnd::SaveLastArea() { m_lastArea = m_area; }

int CZephSplitWnd::GetPaneIndex(const CWnd* pWnd) const {
  if (!pWnd || !pWnd->m_hWnd) return -1;
  // Handles are compared instead of pointers, so another CWnd object for the same window is found
  // as well.
  for (int i = 0; i < GetPaneCount(); i++)
    if (m_pPanes[i] && m_pPanes[i]->m_hWnd == pWnd->m_hWnd) return i;
  return -1;
}

void CZephSplitWnd::SetPaneAt(int i, CWnd* pWnd, const CRect& rc) {
  if (i < 0 || i >= kMaxPanes) return;
  m_pPanes[i] = pWnd;
  m_area.SetPaneRect(i, rc);
}

void CZephSplitWnd::SetPaneWindowPos(int i) {
  CWnd* pWnd = GetPane(i);
  if (!pWnd || !pWnd->m_hWnd) return;
  const CRect rc = m_area.GetPaneRect(i);
  pWnd->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Renumbers the panes in reading order, by top edge and then by left edge, and saves the layout.
// Panes at (left 100, top 0), (0, 0) and (0, 50) come out in the order 1, 0, 2. Any pane index
// taken before this call may be wrong after it.
void CZephSplitWnd::ResortPanes() {
  const int n = GetPaneCount();
  int order[kMaxPanes];
  for (int i = 0; i < n; i++) order[i] = i;
  std::stable_sort(order, order + n, [this](int a, int b) {
    const CRect ra = m_area.GetPaneRect(a), rb = m_area.GetPaneRect(b);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  // Windows and rectangles are gathered first, because writing straight back would overwrite
  // entries still to be read.
  CWnd* panes[kMaxPanes];
  CRect rects[kMaxPanes];
  for (int i = 0; i < n; i++) {
    panes[i] = m_pPanes[order[i]];
    rects[i] = m_area.GetPaneRect(order[i]);
  }
  for (int i = 0; i < n; i++) SetPaneAt(i, panes[i], rects[i]);
  SaveLastArea();
}

void CZephSplitWnd::DestroyPanes() {
  for (CWnd*& p : m_pPanes) {
    // The pane deletes itself with its window.
    if (p && p->m_hWnd) p->DestroyWindow();
    p = nullptr;
  }
  m_area.SetPaneCount(0);
}

void CZephSplitWnd::OnDestroy() {
  // The drag ends while the window still exists, since that inverts the bar back and releases the
  // capture.
  if (m_nTracking) StopTracking(FALSE, m_ptTrackFrom);
  DestroyPanes();
  CWnd::OnDestroy();
}

void CZephSplitWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Minimising reports a size of 0 by 0; the layout is left as it was instead of being scaled down
  // to nothing.
  if (cx <= 0 || cy <= 0 || GetPaneCount() == 0) return;
  const CSize size(cx, cy);
  if (m_area.GetSize() == size) return;
  // From the layout last saved, so that shrinking and growing back restores it.
  CArea area = m_lastArea;
  // The saved layout takes the present pane count, so that it matches the windows in m_pPanes.
  area.SetPaneCount(GetPaneCount());
  area.ScaleTo(size);
  m_area = area;
  for (int i = 0; i < GetPaneCount(); i++) SetPaneWindowPos(i);
}

// ---- splitting and merging

BOOL CZephSplitWnd::CheckCanSplit(CWnd* pPane, int nType) const {
  const int i = GetPaneIndex(pPane);
  return i >= 0 && m_area.CanSplit(i, nType);
}

BOOL CZephSplitWnd::CanSplit(CWnd* pPane, int nType) const {
  // No split may start during a drag, as the drag holds positions taken from the current layout.
  return m_nTracking == kTrackNone && CheckCanSplit(pPane, nType);
}

BOOL CZephSplitWnd::Split(CWnd* pPane, int nType, void* pParam) {
  // The parts include the pane being split, so two parts mean one new window and one parameter,
  // and three parts mean two of each.
  if (CArea::GetSplitParts(nType) != 2) return FALSE;
  void* params[1] = {pParam};
  return SplitInto(pPane, nType, params);
}

BOOL CZephSplitWnd::Split3(CWnd* pPane, int nType, void* pParam1, void* pParam2) {
  if (CArea::GetSplitParts(nType) != 3) return FALSE;
  void* params[2] = {pParam1, pParam2};
  return SplitInto(pPane, nType, params);
}

// Splits the area first and then makes a window for each new part. A three-part split with nFirst
// = 4 creates panes 4 and 5. If a window fails, those already made are destroyed and the saved
// area comes back; the split pane has not been moved by then.
BOOL CZephSplitWnd::SplitInto(CWnd* pPane, int nType, void* const* params) {
  if (!CanSplit(pPane, nType)) return FALSE;
  const int i = GetPaneIndex(pPane);
  const CArea before = m_area;
  const int nFirst = m_area.Split(i, nType);
  if (nFirst < 0) return FALSE;
  const int nNew = CArea::GetSplitParts(nType) - 1;
  for (int k = 0; k < nNew; k++) {
    m_pNextClass = pPane->GetRuntimeClass();
    if (!CreatePaneWindow(nFirst + k, m_area.GetPaneRect(nFirst + k), GetNextPaneID(), params[k])) {
      for (int j = 0; j < k; j++) {
        CWnd* p = m_pPanes[nFirst + j];
        // The slot is cleared before the window goes, so the array never holds a pointer to a
        // deleted pane.
        m_pPanes[nFirst + j] = nullptr;
        if (p && p->m_hWnd) p->DestroyWindow();
      }
      m_pPanes[nFirst + k] = nullptr;
      m_area = before;
      return FALSE;
    }
  }
  SetPaneWindowPos(i);
  ResortPanes();
  // ResortPanes may have moved the pane, so its index is looked up again instead of using i.
  OnSplitNotify(kNotifySplit, GetPaneIndex(pPane), nType);
  OnLayoutChanged(kChangeSplit);
  return TRUE;
}

BOOL CZephSplitWnd::CanMergedBy(CWnd* pPane, int nType) const {
  const int i = GetPaneIndex(pPane);
  return i >= 0 && m_nTracking == kTrackNone && m_area.CanMergedBy(i, nType);
}

BOOL CZephSplitWnd::MergedBy(CWnd* pPane, int nType) {
  if (!CanMergedBy(pPane, nType)) return FALSE;
  const int i = GetPaneIndex(pPane);
  int grown[kMaxPanes];
  const int nGrown = m_area.MergedBy(i, nType, grown);
  if (nGrown < 0) return FALSE;
  // The area dropped pane i; the windows follow it.
  for (int k = i; k + 1 < kMaxPanes; k++) m_pPanes[k] = m_pPanes[k + 1];
  m_pPanes[kMaxPanes - 1] = nullptr;
  for (int k = 0; k < nGrown; k++) SetPaneWindowPos(grown[k]);
  pPane->DestroyWindow();  // the pane deletes itself
  ResortPanes();
  // i is the index the pane had before the merge; the pane itself no longer exists at this point.
  OnSplitNotify(kNotifyMerge, i, nType);
  OnLayoutChanged(kChangeMerge);
  return TRUE;
}

// ---- dragging a bar

CRect CZephSplitWnd::TrackerRect(int nPos) const {
  CRect rc;
  GetClientRect(&rc);
  // At least one pixel wide, so that the tracker stays visible with a bar of zero width.
  const int bar = std::max(GetBar(), 1);
  if (m_nTracking == kTrackVert) return CRect(nPos, rc.top, nPos + bar, rc.bottom);
  return CRect(rc.left, nPos, rc.right, nPos + bar);
}

void CZephSplitWnd::OnInvertTracker(const CRect& rc) {
  CDC* pDC = GetDC();
  if (!pDC) return;
  // Inverting the same rectangle twice restores the screen, so every drawn tracker must be
  // inverted once more with exactly the rectangle kept in m_rcTracker.
  pDC->InvertRect(&rc);
  ReleaseDC(pDC);
}

BOOL CZephSplitWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // Over a pane pWnd is that pane, so the sizing cursor is set only over this window's own
  // surface.
  if (pWnd == this && nHitTest == HTCLIENT) {
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    int nOrient = 0, nPos = 0;
    if (m_nTracking || m_area.HitTestBar(pt, nOrient, nPos)) {
      // During a drag the direction comes from the drag itself, as the mouse may have left the
      // bar.
      const bool vert = m_nTracking ? m_nTracking == kTrackVert : nOrient == 0;
      ::SetCursor(::LoadCursorA(NULL, vert ? IDC_SIZEWE : IDC_SIZENS));
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CZephSplitWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  int nOrient = 0, nPos = 0;
  if (m_nTracking || !m_area.HitTestBar(point, nOrient, nPos)) {
    CWnd::OnLButtonDown(nFlags, point);
    return;
  }
  int nMin = 0, nMax = 0;
  if (!m_area.GetTrackRange(point, 0, nOrient, nMin, nMax)) return;
  // Has to be set before TrackerRect is called, which takes the direction from it.
  m_nTracking = nOrient == 0 ? kTrackVert : kTrackHorz;
  m_ptTrackFrom = point;
  m_nTrackPos = nPos;
  // Keeps the grip point under the mouse: a bar at 200 pressed at 203 gives 3, so a mouse at 250
  // puts the bar at 247.
  m_nTrackOffset = (nOrient == 0 ? point.x : point.y) - nPos;
  m_nTrackMin = nMin;
  m_nTrackMax = nMax;
  SetCapture();
  m_rcTracker = TrackerRect(nPos);
  OnInvertTracker(m_rcTracker);
}

void CZephSplitWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_nTracking) {
    CWnd::OnMouseMove(nFlags, point);
    return;
  }
  const int v = m_nTracking == kTrackVert ? point.x : point.y;
  const int nPos = std::clamp(v - m_nTrackOffset, m_nTrackMin, m_nTrackMax);
  const CRect rc = TrackerRect(nPos);
  if (rc == m_rcTracker) return;
  OnInvertTracker(m_rcTracker);
  m_rcTracker = rc;
  OnInvertTracker(m_rcTracker);
}

void CZephSplitWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_nTracking) {
    CWnd::OnLButtonUp(nFlags, point);
    return;
  }
  StopTracking(TRUE, point);
}

void CZephSplitWnd::OnCancelMode() {
  if (m_nTracking) StopTracking(FALSE, m_ptTrackFrom);
  CWnd::OnCancelMode();
}

void CZephSplitWnd::StopTracking(BOOL bAccept, CPoint point) {
  // The direction is kept in a local because the member is cleared below, before the layout
  // changes; CanSplit and CanMergedBy refuse while it is set.
  const int nTracking = m_nTracking;
  OnInvertTracker(m_rcTracker);
  m_rcTracker.SetRectEmpty();
  m_nTracking = kTrackNone;
  if (GetCapture() == this) ::ReleaseCapture();
  if (!bAccept) return;
  const BOOL bVert = nTracking == kTrackVert;
  const int v = bVert ? point.x : point.y;
  const int nPos = std::clamp(v - m_nTrackOffset, m_nTrackMin, m_nTrackMax);
  if (nPos == m_nTrackPos) return;
  // The two points differ only along the drag, and the other coordinate stays where the button was
  // pressed. A bar at 200 pressed at (203, 80) and dropped at 247 gives (200, 80) and (247, 80).
  CPoint ptTo = m_ptTrackFrom;
  CPoint ptFrom = m_ptTrackFrom;
  if (bVert) {
    ptFrom.x = m_nTrackPos;
    ptTo.x = nPos;
  } else {
    ptFrom.y = m_nTrackPos;
    ptTo.y = nPos;
  }
  int before[kMaxPanes], after[kMaxPanes];
  int nBefore = 0, nAfter = 0;
  if (!m_area.AdjustTrackingPanes(ptFrom, ptTo, 0, bVert ? 0 : 1, before, nBefore, after, nAfter)) return;
  // The windows are moved before ResortPanes, which could give these indexes to other panes. It
  // also saves the layout, so the next resize keeps the dragged position.
  for (int k = 0; k < nBefore; k++) SetPaneWindowPos(before[k]);
  for (int k = 0; k < nAfter; k++) SetPaneWindowPos(after[k]);
  ResortPanes();
  OnLayoutChanged(kChangeTrack);
}
