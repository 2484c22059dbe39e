// Dragging a floating frame by its caption: the frame follows the pointer,
// the stickers over the site name the side a drop docks at.
#include "XTPDockingPaneContext.h"

#include <vector>

namespace {

constexpr int kStickerSize = 32;
constexpr int kStickerInset = 8;  // the side stickers stand this far inside the site's client area
// The position in this array is also the index into m_stickers, so both must keep the same order
// and count.
constexpr XTPDockingContextStickerType kStickers[] = {xtpPaneStickerLeft, xtpPaneStickerRight, xtpPaneStickerTop,
                                                      xtpPaneStickerBottom, xtpPaneStickerCenter};

// Gives -1 for a sticker that is not in the array, such as xtpPaneStickerNone.
int StickerIndex(XTPDockingContextStickerType s) {
  for (int i = 0; i < 5; i++)
    if (kStickers[i] == s) return i;
  return -1;
}

}  // namespace

// A sticker: a square with an arrow towards its side (a square for the
// centre), filled in the highlight colour while a drop would dock there.
class CXTPDockingPaneContext::CStickerWnd : public CWnd {
 public:
  explicit CStickerWnd(XTPDockingContextStickerType type) : m_type(type) {}
  ~CStickerWnd() override {
    // The window must go while this object is still a CStickerWnd, so that its messages reach the
    // override of this class.
    if (m_hWnd) DestroyWindow();
  }
  // Makes the sticker as a popup in screen coordinates and shows it without taking the activation
  // from the frame being dragged.
  BOOL Make(const CRect& rcScreen, CWnd* pOwner) {
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW));
    // The owner is the site's top-level window, as the site itself may be a child window and a
    // popup is owned by a top-level one.
    HWND hOwner = pOwner ? ::GetAncestor(pOwner->m_hWnd, GA_ROOT) : NULL;
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, cls, "", WS_POPUP, rcScreen.left, rcScreen.top,
                  rcScreen.Width(), rcScreen.Height(), hOwner, NULL))
      return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
  }
  void SetHighlight(BOOL bOn) {
    // Move sets the highlight at each step of the pointer; leaving when nothing changed avoids
    // repainting and flicker.
    if (m_bHighlight == bOn) return;
    m_bHighlight = bOn;
    if (m_hWnd) Invalidate();
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: {
        CPaintDC dc(this);
        Paint(&dc);
        return 0;
      }
      case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing first would only flicker.
        return 1;
      case WM_MOUSEACTIVATE:
        // A click on a sticker must not activate it, or the frame would lose the activation in the
        // middle of a drag.
        return MA_NOACTIVATE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // The object is owned by the context's m_stickers, so it does not delete itself when its window
  // goes.
  void PostNcDestroy() override {}

 private:
  void Paint(CDC* pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_bHighlight ? RGB(255, 213, 140) : RGB(246, 246, 246));
    pDC->Draw3dRect(&rc, RGB(128, 128, 128), RGB(128, 128, 128));
    const CPoint c = rc.CenterPoint();
    // The arrow scales with the window. At 32 by 32 the centre is (16, 16) and a is 8, so the left
    // arrow has its tip at (8, 16) and its base at x 20, from y 8 to y 24.
    const int a = rc.Width() / 4;
    CPoint pts[4];
    int n = 3;
    switch (m_type) {
      case xtpPaneStickerLeft: pts[0] = {c.x - a, c.y}, pts[1] = {c.x + a / 2, c.y - a}, pts[2] = {c.x + a / 2, c.y + a}; break;
      case xtpPaneStickerRight: pts[0] = {c.x + a, c.y}, pts[1] = {c.x - a / 2, c.y - a}, pts[2] = {c.x - a / 2, c.y + a}; break;
      case xtpPaneStickerTop: pts[0] = {c.x, c.y - a}, pts[1] = {c.x - a, c.y + a / 2}, pts[2] = {c.x + a, c.y + a / 2}; break;
      case xtpPaneStickerBottom: pts[0] = {c.x, c.y + a}, pts[1] = {c.x - a, c.y - a / 2}, pts[2] = {c.x + a, c.y - a / 2}; break;
      default:
        n = 4;
        pts[0] = {c.x - a, c.y - a}, pts[1] = {c.x + a, c.y - a}, pts[2] = {c.x + a, c.y + a}, pts[3] = {c.x - a, c.y + a};
        break;
    }
    CBrush brush(RGB(0, 84, 227));
    CPen pen(PS_SOLID, 1, RGB(0, 84, 227));
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts, n);
    // Pen and brush are locals, so the old objects must be back in the DC before the new ones are
    // destroyed.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
  }

  XTPDockingContextStickerType m_type;
  BOOL m_bHighlight = FALSE;
};

CXTPDockingPaneContext::CXTPDockingPaneContext() = default;

CXTPDockingPaneContext::~CXTPDockingPaneContext() = default;

BOOL CXTPDockingPaneContext::Drag(CXTPDockingPaneMiniWnd* pMiniWnd, CPoint ptScreen) {
  // Refuses to start without a manager, without a frame window or while another drag runs; the
  // running drag is then left as it is.
  if (!m_pManager || m_pMiniWnd || !pMiniWnd || !pMiniWnd->GetSafeHwnd()) return FALSE;
  m_pMiniWnd = pMiniWnd;
  m_ptStart = ptScreen;
  // The start rectangle is the base for each later position and the place Cancel returns to.
  pMiniWnd->GetWindowRect(&m_rcStart);
  m_rcDrag = m_rcStart;
  m_bTarget = FALSE;
  // Comes after m_pMiniWnd is set, because the check for allowed sides reads the panes of that
  // frame.
  ShowStickers();
  return TRUE;
}

void CXTPDockingPaneContext::ShowStickers() {
  CWnd* site = m_pManager->GetSite();
  for (int i = 0; i < 5; i++) {
    XTPDockingPaneDirection d = xtpPaneDockLeft;
    const CRect rc = GetStickerRect(kStickers[i]);
    // A sticker with no place or no allowed side gets no window, so its slot in m_stickers stays
    // null and the other methods test for that.
    if (rc.IsRectEmpty() || !GetStickerDirection(kStickers[i], &d)) continue;
    auto w = std::make_unique<CStickerWnd>(kStickers[i]);
    // If the window cannot be made the drag goes on without it; hit testing works from the
    // computed rectangles, not from the windows.
    if (w->Make(rc, site)) m_stickers[i] = std::move(w);
  }
}

CWnd* CXTPDockingPaneContext::GetStickerWnd(XTPDockingContextStickerType sticker) const {
  const int i = StickerIndex(sticker);
  return i >= 0 ? m_stickers[i].get() : nullptr;
}

void CXTPDockingPaneContext::Highlight(XTPDockingContextStickerType sticker) {
  m_highlight = sticker;
  for (int i = 0; i < 5; i++)
    if (m_stickers[i]) m_stickers[i]->SetHighlight(kStickers[i] == sticker);
}

// The offset is taken from the drag's start, not from the last step, so errors cannot add up: a
// start at (100, 100) and a pointer now at (130, 90) move the frame by 30 and -10.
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
  // Only a sticker that would accept the drop lights up; a hit without an allowed side clears the
  // highlight.
  Highlight(m_bTarget ? HitTestStickers(ptScreen) : xtpPaneStickerNone);
}

void CXTPDockingPaneContext::FindTarget(CPoint ptScreen) {
  XTPDockingPaneDirection d = xtpPaneDockLeft;
  // Outside the stickers the hit is xtpPaneStickerNone, which has no direction, so m_bTarget
  // becomes FALSE and m_target must not be used.
  m_bTarget = GetStickerDirection(HitTestStickers(ptScreen), &d);
  m_target = d;
}

int CXTPDockingPaneContext::DirectionOfSticker(XTPDockingContextStickerType hit) {
  switch (hit) {
    case xtpPaneStickerLeft: return xtpPaneDockLeft;
    case xtpPaneStickerRight: return xtpPaneDockRight;
    case xtpPaneStickerTop: return xtpPaneDockTop;
    case xtpPaneStickerBottom: return xtpPaneDockBottom;
    // The centre sticker and no sticker stand for no side of the site, so callers see -1 as no
    // target.
    default: return -1;
  }
}

// Tells whether a drop on the sticker would dock. On FALSE pDirection is left untouched, so
// callers set it beforehand.
BOOL CXTPDockingPaneContext::GetStickerDirection(XTPDockingContextStickerType hit,
                                                 XTPDockingPaneDirection* pDirection) {
  const int d = DirectionOfSticker(hit);
  if (d < 0 || !IsAllowDockingTo(static_cast<XTPDockingPaneDirection>(d))) return FALSE;
  if (pDirection) *pDirection = static_cast<XTPDockingPaneDirection>(d);
  return TRUE;
}

// The side itself is not looked at: one pane marked xtpPaneNoDockable keeps the whole frame from
// docking, because a drop takes its panes together. Without a drag or without panes the answer is
// FALSE.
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
  // The result is in screen coordinates, as are the pointer positions it is tested against. For a
  // client area of 800 by 600 at the screen's origin, the left sticker covers x 8 to 40 and y 284
  // to 316.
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

// The first match in the order of kStickers wins, which matters when a small site makes the
// rectangles overlap: a side is then found before the centre.
XTPDockingContextStickerType CXTPDockingPaneContext::HitTestStickers(CPoint ptScreen) const {
  for (XTPDockingContextStickerType s : kStickers)
    if (GetStickerRect(s).PtInRect(ptScreen)) return s;
  return xtpPaneStickerNone;
}

BOOL CXTPDockingPaneContext::GetTarget(XTPDockingPaneDirection* pDirection) const {
  if (!m_pMiniWnd || !m_bTarget) return FALSE;
  if (pDirection) *pDirection = m_target;
  return TRUE;
}

// Ends the drag and docks the frame's panes at the side found by the last Move; without a target
// the frame just stays where it is.
void CXTPDockingPaneContext::Drop() {
  if (!m_pMiniWnd) return;
  CXTPDockingPaneTabbedContainer* c = m_pMiniWnd->GetContainer();
  // The target is copied before End clears it. End also comes before the docking, which can
  // destroy the mini window that m_pMiniWnd points to.
  const BOOL dock = m_bTarget;
  const XTPDockingPaneDirection d = m_target;
  End();
  if (!dock || !c || c->GetPaneCount() == 0) return;
  // The selected pane docks first, the frame's other panes join its tabs
  // (the frame goes with its last pane).
  std::vector<CXTPDockingPane*> panes;
  // A copy of the list is needed: docking and attaching take panes out of this container, and it
  // is deleted with its last pane.
  for (int i = 0; i < c->GetPaneCount(); i++) panes.push_back(c->GetPaneAt(i));
  CXTPDockingPane* selected = c->GetSelected() ? c->GetSelected() : panes.front();
  m_pManager->DockPane(selected, d);
  // DockPane returns nothing, so a refusal shows in the pane still floating or having no
  // container; the other panes then stay where they are.
  if (!selected->GetContainer() || selected->IsFloating()) return;  // the site refused
  for (CXTPDockingPane* p : panes)
    if (p != selected) m_pManager->AttachPane(p, selected);
  // Attaching a pane selects it, so the one that was selected in the frame has to be chosen again
  // at the end.
  if (CXTPDockingPaneTabbedContainer* docked = selected->GetContainer()) docked->SelectPane(selected);
}

void CXTPDockingPaneContext::Cancel() {
  if (!m_pMiniWnd) return;
  // The window can be gone by now; the drag state must still be cleared by End.
  if (m_pMiniWnd->GetSafeHwnd())
    m_pMiniWnd->SetWindowPos(nullptr, m_rcStart.left, m_rcStart.top, 0, 0,
                             SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  End();
}

// Clears the drag and destroys the sticker windows without moving the frame. It may be called with
// no drag running; the manager does so before it drops the frame or the context.
void CXTPDockingPaneContext::End() {
  m_pMiniWnd = nullptr;
  m_bTarget = FALSE;
  m_highlight = xtpPaneStickerNone;
  for (auto& w : m_stickers) w.reset();
}
