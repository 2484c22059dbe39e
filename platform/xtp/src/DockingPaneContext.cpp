// Dragging a floating frame by its caption: the frame follows the pointer,
// the stickers over the site name the side a drop docks at.
#include "XTPDockingPaneContext.h"

#include <vector>

namespace {

constexpr int kStickerSize = 32;
constexpr int kStickerInset = 8;  // the side stickers stand this far inside the site's client area

}  // namespace

BOOL CXTPDockingPaneContext::Drag(CXTPDockingPaneMiniWnd* pMiniWnd, CPoint ptScreen) {
  if (!m_pManager || m_pMiniWnd || !pMiniWnd || !pMiniWnd->GetSafeHwnd()) return FALSE;
  m_pMiniWnd = pMiniWnd;
  m_ptStart = ptScreen;
  pMiniWnd->GetWindowRect(&m_rcStart);
  m_rcDrag = m_rcStart;
  m_bTarget = FALSE;
  return TRUE;
}

CRect CXTPDockingPaneContext::MovedRect(CPoint ptScreen) const {
  CRect rc = m_rcStart;
  rc.OffsetRect(ptScreen - m_ptStart);
  return rc;
}

void CXTPDockingPaneContext::Move(CPoint ptScreen) {
  if (!m_pMiniWnd) return;
  m_rcDrag = MovedRect(ptScreen);
  m_pMiniWnd->SetWindowPos(nullptr, m_rcDrag.left, m_rcDrag.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  FindTarget(ptScreen);
}

void CXTPDockingPaneContext::FindTarget(CPoint ptScreen) {
  XTPDockingPaneDirection d = xtpPaneDockLeft;
  m_bTarget = GetStickerDirection(HitTestStickers(ptScreen), &d);
  m_target = d;
}

int CXTPDockingPaneContext::DirectionOfSticker(XTPDockingContextStickerType hit) {
  switch (hit) {
    case xtpPaneStickerLeft: return xtpPaneDockLeft;
    case xtpPaneStickerRight: return xtpPaneDockRight;
    case xtpPaneStickerTop: return xtpPaneDockTop;
    case xtpPaneStickerBottom: return xtpPaneDockBottom;
    default: return -1;
  }
}

BOOL CXTPDockingPaneContext::GetStickerDirection(XTPDockingContextStickerType hit,
                                                 XTPDockingPaneDirection* pDirection) {
  const int d = DirectionOfSticker(hit);
  if (d < 0 || !IsAllowDockingTo(static_cast<XTPDockingPaneDirection>(d))) return FALSE;
  if (pDirection) *pDirection = static_cast<XTPDockingPaneDirection>(d);
  return TRUE;
}

BOOL CXTPDockingPaneContext::IsAllowDockingTo(XTPDockingPaneDirection) const {
  CXTPDockingPaneTabbedContainer* c = m_pMiniWnd ? m_pMiniWnd->GetContainer() : nullptr;
  if (!c || c->GetPaneCount() == 0) return FALSE;
  for (int i = 0; i < c->GetPaneCount(); i++)
    if (c->GetPaneAt(i)->GetOptions() & xtpPaneNoDockable) return FALSE;
  return TRUE;
}

CRect CXTPDockingPaneContext::GetStickerRect(XTPDockingContextStickerType sticker) const {
  CWnd* site = m_pManager ? m_pManager->GetSite() : nullptr;
  if (!site || !site->GetSafeHwnd()) return CRect(0, 0, 0, 0);
  CRect rc;
  site->GetClientRect(&rc);
  site->ClientToScreen(&rc);
  const CPoint c = rc.CenterPoint();
  const int h = kStickerSize / 2;
  switch (sticker) {
    case xtpPaneStickerLeft:
      return CRect(rc.left + kStickerInset, c.y - h, rc.left + kStickerInset + kStickerSize, c.y + h);
    case xtpPaneStickerRight:
      return CRect(rc.right - kStickerInset - kStickerSize, c.y - h, rc.right - kStickerInset, c.y + h);
    case xtpPaneStickerTop:
      return CRect(c.x - h, rc.top + kStickerInset, c.x + h, rc.top + kStickerInset + kStickerSize);
    case xtpPaneStickerBottom:
      return CRect(c.x - h, rc.bottom - kStickerInset - kStickerSize, c.x + h, rc.bottom - kStickerInset);
    case xtpPaneStickerCenter:
      return CRect(c.x - h, c.y - h, c.x + h, c.y + h);
    default:
      return CRect(0, 0, 0, 0);
  }
}

XTPDockingContextStickerType CXTPDockingPaneContext::HitTestStickers(CPoint ptScreen) const {
  for (XTPDockingContextStickerType s : {xtpPaneStickerLeft, xtpPaneStickerRight, xtpPaneStickerTop,
                                         xtpPaneStickerBottom, xtpPaneStickerCenter})
    if (GetStickerRect(s).PtInRect(ptScreen)) return s;
  return xtpPaneStickerNone;
}

BOOL CXTPDockingPaneContext::GetTarget(XTPDockingPaneDirection* pDirection) const {
  if (!m_pMiniWnd || !m_bTarget) return FALSE;
  if (pDirection) *pDirection = m_target;
  return TRUE;
}

void CXTPDockingPaneContext::Drop() {
  if (!m_pMiniWnd) return;
  CXTPDockingPaneTabbedContainer* c = m_pMiniWnd->GetContainer();
  const BOOL dock = m_bTarget;
  const XTPDockingPaneDirection d = m_target;
  End();
  if (!dock || !c || c->GetPaneCount() == 0) return;
  // The selected pane docks first, the frame's other panes join its tabs
  // (the frame goes with its last pane).
  std::vector<CXTPDockingPane*> panes;
  for (int i = 0; i < c->GetPaneCount(); i++) panes.push_back(c->GetPaneAt(i));
  CXTPDockingPane* selected = c->GetSelected() ? c->GetSelected() : panes.front();
  m_pManager->DockPane(selected, d);
  if (!selected->GetContainer() || selected->IsFloating()) return;  // the site refused
  for (CXTPDockingPane* p : panes)
    if (p != selected) m_pManager->AttachPane(p, selected);
  if (CXTPDockingPaneTabbedContainer* docked = selected->GetContainer()) docked->SelectPane(selected);
}

void CXTPDockingPaneContext::Cancel() {
  if (!m_pMiniWnd) return;
  if (m_pMiniWnd->GetSafeHwnd())
    m_pMiniWnd->SetWindowPos(nullptr, m_rcStart.left, m_rcStart.top, 0, 0,
                             SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  End();
}

void CXTPDockingPaneContext::End() {
  m_pMiniWnd = nullptr;
  m_bTarget = FALSE;
}
