#include "PageSplit.h"

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"

IMPLEMENT_DYNCREATE(CPageSplitWnd, CZephSplitWnd)

BEGIN_MESSAGE_MAP(CPageSplitWnd, CZephSplitWnd)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CPageSplitWnd::~CPageSplitWnd() {
  // The panes go with the window (the base); the snapshots with the list.
  if (m_hWnd) DestroyWindow();
}

CPageViewWnd* CPageSplitWnd::GetPageView() const {
  return m_hWnd ? dynamic_cast<CPageViewWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

BOOL CPageSplitWnd::IsPageEditable() const {
  CPageViewWnd* pView = GetPageView();
  CPageSet* pSet = pView ? pView->GetPageSet() : nullptr;
  return pSet && !pSet->m_nLock;
}

// ---- zoom

void CPageSplitWnd::ZoomPane(CWnd* pFrame, BOOL bZoom) {
  if (bZoom) {
    if (!pFrame || !pFrame->m_hWnd) return;
    m_pZoomed = pFrame;
    pFrame->GetWindowRect(&m_rcSaved);
    ScreenToClient(&m_rcSaved);
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(GetBorder(), GetBorder());
    pFrame->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < GetPaneCount(); i++) {
      CWnd* p = GetPane(i);
      if (p && p->m_hWnd && p->m_hWnd != pFrame->m_hWnd) p->ShowWindow(SW_HIDE);
    }
    return;
  }
  if (!m_pZoomed) return;
  if (m_pZoomed->m_hWnd)
    m_pZoomed->SetWindowPos(nullptr, m_rcSaved.left, m_rcSaved.top, m_rcSaved.Width(), m_rcSaved.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
  for (int i = 0; i < GetPaneCount(); i++) {
    CWnd* p = GetPane(i);
    if (p && p->m_hWnd && p != m_pZoomed) p->ShowWindow(SW_SHOW);
  }
  m_pZoomed = nullptr;
  m_rcSaved.SetRectEmpty();
}

// ---- undo

void CPageSplitWnd::PushSnapshot() {
  auto snap = std::make_unique<Snapshot>();
  for (int i = 0; i < kMaxPanes; i++) {
    snap->panes[i] = i < GetPaneCount() ? GetPane(i) : nullptr;
    snap->rects[i] = GetPaneRect(i);
  }
  if (m_nUndoPos >= kMaxUndo) {
    m_undo.erase(m_undo.begin());
    m_nUndoPos--;
  }
  // A drag after undos drops the layouts that were undone.
  if (static_cast<int>(m_undo.size()) > m_nUndoPos) m_undo.resize(m_nUndoPos);
  m_nUndoPos++;
  m_undo.push_back(std::move(snap));
}

void CPageSplitWnd::Undo() {
  if (m_nUndoPos <= 0) return;
  const Snapshot& snap = *m_undo[m_nUndoPos - 1];
  for (int i = 0; i < GetPaneCount(); i++) {
    const CRect rc(snap.rects[i]);
    SetPaneAt(i, snap.panes[i], rc);
    if (CWnd* p = snap.panes[i]; p && p->m_hWnd)
      p->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_nUndoPos--;
  ResortPanes();
  OnLayoutChanged(kChangeTrack);
}

void CPageSplitWnd::ClearUndo() {
  m_undo.clear();
  m_nUndoPos = 0;
}

// ---- moving an edge for a content pane

void CPageSplitWnd::MoveSplitEdge(const RECT& rcFrom, const RECT& rcTo, int nOrient, int nFlag) {
  int before[kMaxPanes], after[kMaxPanes];
  int nBefore = 0, nAfter = 0;
  const CPoint ptFrom(rcFrom.right, 1), ptTo(rcTo.right, 1);
  if (!GetArea().AdjustTrackingPanes(ptFrom, ptTo, nFlag, nOrient == 0 ? 1 : 0, before, nBefore, after, nAfter))
    return;
  for (int k = 0; k < nBefore; k++) SetPaneWindowPos(before[k]);
  for (int k = 0; k < nAfter; k++) SetPaneWindowPos(after[k]);
  ResortPanes();
  OnLayoutChanged(kChangeTrack);
}

// ---- what the page view hears

void CPageSplitWnd::OnLayoutChanged(int nKind) {
  if (CPageViewWnd* pView = GetPageView()) pView->OnLayoutChanged(nKind);
}

void CPageSplitWnd::OnSplitNotify(int nCode, int nIndex, int nType) {
  if (CPageViewWnd* pView = GetPageView()) pView->OnSplitNotify(nCode, nIndex, nType);
}

void CPageSplitWnd::NotifyTracking(int nState) {
  CPageViewWnd* pView = GetPageView();
  if (!pView) return;
  for (int i = 0; i < pView->GetPaneFrameCount(); i++) {
    CPaneFrame* pFrame = pView->GetPaneFrame(i);
    if (CPaneWnd* pPane = pFrame ? pFrame->GetActivePane() : nullptr) pPane->FlushPendingUpdate(nState);
  }
}

// ---- messages

BOOL CPageSplitWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CPageSplitWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const BOOL bFull2 = GetDrawHelperHooks().fnMainFrameMode(this) == 1;
  CColorScheme* pScheme = GetDrawHelperHooks().fnColorScheme(this);
  dc.FillSolidRect(&rc, pScheme ? pScheme->GetColor(bFull2 ? 2 : 0) : ::GetSysColor(COLOR_BTNFACE));
}

void CPageSplitWnd::OnSize(UINT nType, int cx, int cy) {
  if (!m_pZoomed) {
    CZephSplitWnd::OnSize(nType, cx, cy);
    return;
  }
  CWnd::OnSize(nType, cx, cy);
  if (m_pZoomed->m_hWnd) {
    CRect rc(0, 0, cx, cy);
    rc.DeflateRect(GetBorder(), GetBorder());
    m_pZoomed->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  OnLayoutChanged(0);
}

void CPageSplitWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pZoomed || !IsPageEditable()) return;
  CZephSplitWnd::OnMouseMove(nFlags, point);
}

void CPageSplitWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_pZoomed || !IsPageEditable()) return;
  const int nWas = IsTracking();
  CZephSplitWnd::OnLButtonDown(nFlags, point);
  if (!nWas && IsTracking()) {
    // The layout from before the drag is what Undo puts back.
    PushSnapshot();
    NotifyTracking(IsTracking());
  }
}

void CPageSplitWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!IsPageEditable()) return;
  if (IsTracking()) NotifyTracking(0);
  CZephSplitWnd::OnLButtonUp(nFlags, point);
}
