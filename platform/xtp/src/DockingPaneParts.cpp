// The windows of docking panes: tabbed containers with captions, buttons,
// tabs and splitters; mini windows; auto-hide panels and their sliding window;
// and the panes' paint managers.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "XTPColorManager.h"
#include "XTPDockingPaneManager.h"
#include "XTPDockingPaneContext.h"
#include "XTPDrawHelpers.h"
#include "XtpDiag.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneTabbedContainer, CWnd)
IMPLEMENT_DYNAMIC(CXTPDockingPaneMiniWnd, CWnd)
IMPLEMENT_DYNAMIC(CXTPDockingPaneAutoHidePanel, CWnd)

namespace {

constexpr int kTabHeight = 20;
// A docked caption held down (no caption button has this id) and how far the
// pointer moves before the pane is dragged out.
constexpr int kCaptionPressed = -1;
constexpr int kDragDistance = 4;
constexpr int kPanelThickness = 24;
constexpr int kButtonGap = 2;
const int kButtonOrder[] = {XTP_IDS_DOCKINGPANE_CLOSE, XTP_IDS_DOCKINGPANE_AUTOHIDE, XTP_IDS_DOCKINGPANE_RESTORE,
                            XTP_IDS_DOCKINGPANE_MAXIMIZE, XTP_IDS_DOCKINGPANE_MENU};

COLORREF Blend(COLORREF a, COLORREF b, int nPercent) {
  auto mix = [&](int x, int y) { return (x * (100 - nPercent) + y * nPercent) / 100; };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void Line(CDC* pDC, int x0, int y0, int x1, int y1) {
  pDC->MoveTo(x0, y0);
  pDC->LineTo(x1, y1);
}

CString ButtonText(int nID) {
  switch (nID) {
    case XTP_IDS_DOCKINGPANE_AUTOHIDE: return "Auto Hide";
    case XTP_IDS_DOCKINGPANE_CLOSE: return "Close";
    case XTP_IDS_DOCKINGPANE_MAXIMIZE: return "Maximize";
    case XTP_IDS_DOCKINGPANE_RESTORE: return "Restore";
    case XTP_IDS_DOCKINGPANE_MENU: return "Menu";
    default: return "";
  }
}

// The window a hidden pane slides out in: a caption and the pane's window.
class CSlideWnd : public CWnd {
 public:
  CSlideWnd(CXTPDockingPaneManager* pManager, CXTPDockingPane* pPane) : m_pManager(pManager), m_pPane(pPane) {}
  CRect PaneRect() const {
    CRect rc;
    GetClientRect(&rc);
    rc.top += m_pManager->GetPaintManager()->GetCaptionHeight();
    rc.DeflateRect(1, 1);
    return rc;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      CXTPDockingPanePaintManager* pm = m_pManager->GetPaintManager();
      dc.FillSolidRect(&rc, pm->m_clrFace);
      CBrush border(pm->m_clrBorder);
      dc.FrameRect(&rc, &border);
      CRect cap(rc.left, rc.top, rc.right, rc.top + pm->GetCaptionHeight());
      dc.FillSolidRect(&cap, pm->m_clrCaptionActive);
      CFont* pOld = dc.SelectObject(pm->GetCaptionFont());
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(pm->m_clrCaptionTextActive);
      cap.DeflateRect(4, 0);
      dc.DrawText(m_pPane->GetTitle(), &cap, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
      dc.SelectObject(pOld);
      return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {}

 private:
  CXTPDockingPaneManager* m_pManager;
  CXTPDockingPane* m_pPane;
};

}  // namespace

CXTPDockingPane* CXTPDockingPaneCaptionButton::GetPane() const { return m_pOwner ? m_pOwner->GetSelected() : nullptr; }

// ---- tabbed container

CXTPDockingPaneTabbedContainer::CXTPDockingPaneTabbedContainer(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBase(xtpPaneTypeTabbedContainer, pLayout) {
  for (int id : kButtonOrder) m_arrButtons.push_back(std::make_unique<CXTPDockingPaneCaptionButton>(id, this));
}

CXTPDockingPaneTabbedContainer::~CXTPDockingPaneTabbedContainer() {
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPDockingPaneTabbedContainer::EnsureWindow(CWnd* pParent) {
  if (m_hWnd) {
    if (::GetParent(m_hWnd) != pParent->m_hWnd) SetParent(pParent);
    return TRUE;
  }
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW));
  if (!CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent,
                0)) {
    zxtp::diag::kDocking.Error("CXTPDockingPaneTabbedContainer: the window could not be made");
    return FALSE;
  }
  EnableToolTips(TRUE);
  return TRUE;
}

void CXTPDockingPaneTabbedContainer::SelectPane(CXTPDockingPane* pPane) {
  if (!pPane || pPane->m_pContainer != this || m_pSelected == pPane) return;
  m_pSelected = pPane;
  if (CXTPDockingPaneManager* m = GetDockingPaneManager()) {
    m->SyncWindows();
    m->RecalcFrameLayout();
    m->NotifyAction(xtpPaneActionActivated, pPane);
  }
  if (m_hWnd) Invalidate();
}

CXTPDockingPaneCaptionButton* CXTPDockingPaneTabbedContainer::FindCaptionButton(int nID) const {
  for (auto& b : m_arrButtons)
    if (b->m_nID == nID) return b.get();
  return nullptr;
}

CRect CXTPDockingPaneTabbedContainer::GetSplitterRect() const {
  CRect rc(0, 0, 0, 0);
  if (!m_hWnd || IsFloating()) return rc;
  GetClientRect(&rc);
  CXTPDockingPaneManager* m = GetDockingPaneManager();
  const int s = m ? m->GetPaintManager()->GetSplitterSize() : 4;
  switch (m_direction) {
    case xtpPaneDockLeft: rc.left = rc.right - s; break;
    case xtpPaneDockRight: rc.right = rc.left + s; break;
    case xtpPaneDockTop: rc.top = rc.bottom - s; break;
    default: rc.bottom = rc.top + s; break;
  }
  return rc;
}

// The container's client area without its splitter bar.
static CRect ClientBesideSplitter(const CWnd& wnd, const CRect& split, XTPDockingPaneDirection direction) {
  CRect rc;
  wnd.GetClientRect(&rc);
  if (split.IsRectEmpty()) return rc;
  switch (direction) {
    case xtpPaneDockLeft: rc.right = split.left; break;
    case xtpPaneDockRight: rc.left = split.right; break;
    case xtpPaneDockTop: rc.bottom = split.top; break;
    default: rc.top = split.bottom; break;
  }
  return rc;
}

CRect CXTPDockingPaneTabbedContainer::GetCaptionRect() const {
  CRect rc(0, 0, 0, 0);
  if (!m_hWnd) return rc;
  rc = ClientBesideSplitter(*this, GetSplitterRect(), m_direction);
  CXTPDockingPaneManager* m = GetDockingPaneManager();
  rc.bottom = rc.top + (m_pSelected && !m_pSelected->HasCaption() ? 0 : m ? m->GetPaintManager()->GetCaptionHeight() : 18);
  return rc;
}

CRect CXTPDockingPaneTabbedContainer::GetPaneRect() const {
  CRect rc(0, 0, 0, 0);
  if (!m_hWnd) return rc;
  rc = ClientBesideSplitter(*this, GetSplitterRect(), m_direction);
  rc.top = GetCaptionRect().bottom;
  if (GetPaneCount() > 1) {
    switch (m_nTabPosition) {
      case xtpTabPositionTop: rc.top += kTabHeight; break;
      case xtpTabPositionLeft: rc.left += kTabHeight; break;
      case xtpTabPositionRight: rc.right -= kTabHeight; break;
      default: rc.bottom -= kTabHeight; break;
    }
  }
  rc.DeflateRect(1, 1);
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

CRect CXTPDockingPaneTabbedContainer::GetTabStripRect() const {
  if (!m_hWnd || GetPaneCount() < 2) return CRect(0, 0, 0, 0);
  const CRect pane = GetPaneRect();
  switch (m_nTabPosition) {
    case xtpTabPositionTop: return CRect(pane.left, pane.top - kTabHeight, pane.right, pane.top - 1);
    case xtpTabPositionLeft: return CRect(pane.left - kTabHeight, pane.top, pane.left - 1, pane.bottom);
    case xtpTabPositionRight: return CRect(pane.right + 1, pane.top, pane.right + kTabHeight, pane.bottom);
    default: return CRect(pane.left, pane.bottom + 1, pane.right, pane.bottom + kTabHeight);
  }
}

void CXTPDockingPaneTabbedContainer::RecalcLayout() {
  if (!m_hWnd) return;
  CRect cap = GetCaptionRect();
  const int size = std::max(4, cap.Height() - 4);
  int right = cap.right - kButtonGap;
  for (auto& b : m_arrButtons) {
    b->m_bVisible = m_pSelected && !cap.IsRectEmpty() && IsCaptionButtonVisible(b.get());
    if (!b->m_bVisible) {
      b->m_rcButton.SetRectEmpty();
      continue;
    }
    b->m_rcButton = CRect(right - size, cap.top + 2, right, cap.top + 2 + size);
    right -= size + kButtonGap;
  }
  m_arrTabs.clear();
  if (GetPaneCount() > 1) {
    const CRect strip = GetTabStripRect();
    const BOOL side = m_nTabPosition == xtpTabPositionLeft || m_nTabPosition == xtpTabPositionRight;
    int y = strip.top;
    int x = strip.left;
    CClientDC dc(this);
    CXTPDockingPaneManager* m = GetDockingPaneManager();
    HFONT hFont = m && m->GetPaintManager()->GetTabPaintManager() ? m->GetPaintManager()->GetTabPaintManager()->GetFont()
                                                                  : NULL;
    HGDIOBJ old = hFont ? ::SelectObject(dc.m_hDC, hFont) : NULL;
    const int count = GetPaneCount();
    const int length = side ? strip.Height() : strip.Width();
    for (int i = 0; i < count; i++) {
      // Size to fit: even shares, the last one to the strip's end.
      int extent = dc.GetTextExtent(m_arrPanes[(size_t)i]->GetTitle()).cx + 12;
      if (m_nTabLayout == xtpTabLayoutSizeToFit)
        extent = i == count - 1 ? length - (length / count) * i : length / count;
      if (side) {
        m_arrTabs.emplace_back(x, y, x + kTabHeight - 2, y + extent);
        y += extent;
      } else {
        m_arrTabs.emplace_back(x, y, x + extent, y + kTabHeight - 2);
        x += extent;
      }
    }
    if (old) ::SelectObject(dc.m_hDC, old);
  }
  if (m_pSelected && m_pSelected->GetChild() && m_pSelected->GetChild()->GetSafeHwnd() &&
      ::GetParent(m_pSelected->GetChild()->m_hWnd) == m_hWnd) {
    CRect rc = GetPaneRect();
    m_pSelected->GetChild()->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                                          SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Invalidate();
}

int CXTPDockingPaneTabbedContainer::TabFromPoint(CPoint pt) const {
  for (size_t i = 0; i < m_arrTabs.size(); i++)
    if (m_arrTabs[i].PtInRect(pt)) return int(i);
  return -1;
}

BOOL CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) {
  CXTPDockingPane* p = m_pSelected;
  if (!p) return FALSE;
  switch (pButton->GetID()) {
    case XTP_IDS_DOCKINGPANE_AUTOHIDE: return p->IsHideable() && !IsFloating();
    case XTP_IDS_DOCKINGPANE_CLOSE: return p->IsCloseable();
    case XTP_IDS_DOCKINGPANE_MAXIMIZE: return FALSE;
    case XTP_IDS_DOCKINGPANE_RESTORE: return m_bMaximized;
    case XTP_IDS_DOCKINGPANE_MENU: return (p->GetOptions() & xtpPaneHasMenuButton) != 0;
    default: return TRUE;
  }
}

void CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  CXTPDockingPaneManager* m = GetDockingPaneManager();
  CXTPDockingPane* p = m_pSelected;
  if (!m || !p || !pButton) return;
  switch (pButton->GetID()) {
    case XTP_IDS_DOCKINGPANE_CLOSE:
      if (m_pMiniWnd && m_pMiniWnd->OnCaptionButtonClick(pButton)) return;
      m->ClosePane(p);
      return;
    case XTP_IDS_DOCKINGPANE_AUTOHIDE:
      m->HidePane(p);
      return;
    case XTP_IDS_DOCKINGPANE_MAXIMIZE:
    case XTP_IDS_DOCKINGPANE_RESTORE:
      m_bMaximized = pButton->GetID() == XTP_IDS_DOCKINGPANE_MAXIMIZE;
      m->RecalcFrameLayout();
      RecalcLayout();
      return;
    case XTP_IDS_DOCKINGPANE_MENU:
      m->NotifyOwner(XTP_DPN_CONTEXTMENU, reinterpret_cast<LPARAM>(p));
      return;
    default:
      if (m_pMiniWnd) m_pMiniWnd->OnCaptionButtonClick(pButton);
      return;
  }
}

CString CXTPDockingPaneTabbedContainer::GetToolTipText(CPoint pt) {
  for (auto& b : m_arrButtons)
    if (b->m_bVisible && b->m_rcButton.PtInRect(pt)) return ButtonText(b->m_nID);
  int tab = TabFromPoint(pt);
  return tab >= 0 ? GetPaneAt(tab)->GetTitle() : CString();
}

INT_PTR CXTPDockingPaneTabbedContainer::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  CString text = const_cast<CXTPDockingPaneTabbedContainer*>(this)->GetToolTipText(point);
  if (text.IsEmpty()) return -1;
  INT_PTR nHit = 1;
  CRect rc(point, CSize(1, 1));
  for (auto& b : m_arrButtons)
    if (b->m_bVisible && b->m_rcButton.PtInRect(point)) {
      nHit = b->m_nID;
      rc = b->m_rcButton;
    }
  if (int tab = TabFromPoint(point); tab >= 0) {
    nHit = 1000 + tab;
    rc = m_arrTabs[size_t(tab)];
  }
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = UINT_PTR(nHit);
    pTI->rect = rc;
    pTI->lpszText = strdup(text);
  }
  return nHit;
}

void CXTPDockingPaneTabbedContainer::Paint(CDC* pDC) {
  CXTPDockingPaneManager* m = GetDockingPaneManager();
  if (!m) return;
  CXTPDockingPanePaintManager* pm = m->GetPaintManager();
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, pm->m_clrFace);
  CRect split = GetSplitterRect();
  if (!split.IsRectEmpty()) pm->DrawSplitter(pDC, split, m_direction == xtpPaneDockTop || m_direction == xtpPaneDockBottom);
  if (!GetCaptionRect().IsRectEmpty()) pm->DrawCaption(pDC, this, GetCaptionRect());
  if (GetPaneCount() > 1) pm->DrawPaneTabs(pDC, this, GetTabStripRect());
}

LRESULT CXTPDockingPaneTabbedContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      Paint(&dc);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      RecalcLayout();
      break;
    case WM_LBUTTONDOWN: {
      for (auto& b : m_arrButtons)
        if (b->m_bVisible && b->m_rcButton.PtInRect(pt)) {
          m_nPressedButton = b->m_nID;
          b->m_dwState |= 2;
          SetCapture();
          Invalidate();
          return 0;
        }
      if (int tab = TabFromPoint(pt); tab >= 0) {
        SelectPane(GetPaneAt(tab));
        return 0;
      }
      if (m_pMiniWnd && GetCaptionRect().PtInRect(pt)) {
        CPoint screen = pt;
        ClientToScreen(&screen);
        CXTPDockingPaneManager* m = GetDockingPaneManager();
        if (m && m->GetDockingContext()->Drag(m_pMiniWnd, screen)) {
          m_bDragging = TRUE;
          SetCapture();
        }
        return 0;
      }
      if (m_pSelected && m_pSelected->IsFloatable() && GetCaptionRect().PtInRect(pt)) {
        // A docked caption pressed: a move past the drag distance floats it.
        if (m_pSelected->GetChild()) m_pSelected->SetFocus();
        m_nPressedButton = kCaptionPressed;
        m_ptTrack = pt;
        ClientToScreen(&m_ptTrack);
        SetCapture();
        return 0;
      }
      if (GetSplitterRect().PtInRect(pt)) {
        m_bTracking = TRUE;
        m_ptTrack = pt;
        ClientToScreen(&m_ptTrack);
        m_nTrackStart = m_nDockedSize;
        SetCapture();
        return 0;
      }
      if (m_pSelected && m_pSelected->GetChild()) m_pSelected->SetFocus();
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      // The caption floats a docked pane where it lies and docks a floating
      // one at its side again; this container may go with it.
      CXTPDockingPaneManager* m = GetDockingPaneManager();
      CXTPDockingPane* p = m_pSelected;
      if (!m || !p || !GetCaptionRect().PtInRect(pt)) return 0;
      for (auto& b : m_arrButtons)
        if (b->m_bVisible && b->m_rcButton.PtInRect(pt)) return 0;
      if (m_pMiniWnd) {
        m->DockPane(p, p->GetDirection());
      } else if (p->IsFloatable()) {
        CRect rc;
        GetWindowRect(&rc);
        m->FloatPane(p, rc);
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (m_nPressedButton == kCaptionPressed) {
        CPoint screen = pt;
        ClientToScreen(&screen);
        if (std::abs(screen.x - m_ptTrack.x) < kDragDistance && std::abs(screen.y - m_ptTrack.y) < kDragDistance)
          return 0;
        // The pane floats where the pointer took it and its frame is dragged
        // on; this container may go with the pane, so nothing of it after.
        CXTPDockingPaneManager* m = GetDockingPaneManager();
        CXTPDockingPane* p = m_pSelected;
        CRect rc;
        GetWindowRect(&rc);
        rc.OffsetRect(screen - m_ptTrack);
        m_nPressedButton = 0;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        if (!m || !p || !m->FloatPane(p, rc)) return 0;
        CXTPDockingPaneTabbedContainer* floating = p->GetContainer();
        if (floating && floating->m_pMiniWnd && m->GetDockingContext()->Drag(floating->m_pMiniWnd, screen)) {
          floating->m_bDragging = TRUE;
          floating->SetCapture();
        }
        return 0;
      }
      if (m_bDragging) {
        CPoint screen = pt;
        ClientToScreen(&screen);
        if (CXTPDockingPaneManager* m = GetDockingPaneManager()) m->GetDockingContext()->OnMouseMove(screen);
        return 0;
      }
      if (m_bTracking) {
        CPoint screen = pt;
        ClientToScreen(&screen);
        int delta = 0;
        switch (m_direction) {
          case xtpPaneDockLeft: delta = screen.x - m_ptTrack.x; break;
          case xtpPaneDockRight: delta = m_ptTrack.x - screen.x; break;
          case xtpPaneDockTop: delta = screen.y - m_ptTrack.y; break;
          default: delta = m_ptTrack.y - screen.y; break;
        }
        m_nDockedSize = std::max(0, m_nTrackStart + delta);
        if (CXTPDockingPaneManager* m = GetDockingPaneManager()) m->RecalcFrameLayout();
        return 0;
      }
      BOOL bChanged = FALSE;
      for (auto& b : m_arrButtons) {
        DWORD st = b->m_bVisible && b->m_rcButton.PtInRect(pt) ? (b->m_dwState | 1) : (b->m_dwState & ~DWORD(1));
        if (st != b->m_dwState) {
          b->m_dwState = st;
          bChanged = TRUE;
        }
      }
      if (bChanged) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
        Invalidate();
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      for (auto& b : m_arrButtons) b->m_dwState &= ~DWORD(1);
      Invalidate();
      return 0;
    case WM_LBUTTONUP: {
      if (m_bDragging) {
        // The drop may dock the panes elsewhere and take this container with the frame: nothing after it.
        m_bDragging = FALSE;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        if (CXTPDockingPaneManager* m = GetDockingPaneManager()) m->GetDockingContext()->Drop();
        return 0;
      }
      if (m_bTracking) {
        m_bTracking = FALSE;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        return 0;
      }
      if (m_nPressedButton == kCaptionPressed) {
        m_nPressedButton = 0;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        return 0;
      }
      if (!m_nPressedButton) return 0;
      CXTPDockingPaneCaptionButton* b = FindCaptionButton(m_nPressedButton);
      m_nPressedButton = 0;
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      if (!b) return 0;
      b->m_dwState &= ~DWORD(2);
      Invalidate();
      if (b->m_bVisible && b->m_rcButton.PtInRect(pt)) OnCaptionButtonClick(b);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (m_bDragging) {
        m_bDragging = FALSE;
        if (CXTPDockingPaneManager* m = GetDockingPaneManager()) m->GetDockingContext()->Cancel();
      }
      m_bTracking = FALSE;
      if (m_nPressedButton)
        if (CXTPDockingPaneCaptionButton* b = FindCaptionButton(m_nPressedButton)) b->m_dwState &= ~DWORD(2);
      m_nPressedButton = 0;
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        CPoint cur;
        ::GetCursorPos(&cur);
        ScreenToClient(&cur);
        if (GetSplitterRect().PtInRect(cur)) {
          BOOL bVert = m_direction == xtpPaneDockLeft || m_direction == xtpPaneDockRight;
          ::SetCursor(::LoadCursorA(NULL, bVert ? IDC_SIZEWE : IDC_SIZENS));
          return TRUE;
        }
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- mini window

CXTPDockingPaneMiniWnd::CXTPDockingPaneMiniWnd(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBase(xtpPaneTypeMiniWnd, pLayout) {}

CXTPDockingPaneMiniWnd::~CXTPDockingPaneMiniWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPDockingPaneMiniWnd::Create(CWnd* pOwner, CRect rcScreen) {
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW));
  HWND hOwner = pOwner ? ::GetAncestor(pOwner->m_hWnd, GA_ROOT) : NULL;
  CString title = m_pContainer && m_pContainer->GetSelected() ? m_pContainer->GetSelected()->GetTitle() : CString();
  return CreateEx(WS_EX_TOOLWINDOW, cls, title, WS_POPUP | WS_THICKFRAME | WS_CLIPCHILDREN, rcScreen.left,
                  rcScreen.top, rcScreen.Width(), rcScreen.Height(), hOwner, NULL);
}

void CXTPDockingPaneMiniWnd::RecalcLayout() {
  if (!m_hWnd || !m_pContainer || !m_pContainer->m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  m_pContainer->SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  m_pContainer->RecalcLayout();
}

BOOL CXTPDockingPaneMiniWnd::OnCaptionButtonClick(CXTPDockingPaneCaptionButton*) { return FALSE; }

LRESULT CXTPDockingPaneMiniWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      RecalcLayout();
      break;
    case WM_CLOSE:
      if (m_pContainer && m_pContainer->GetSelected() && GetDockingPaneManager())
        GetDockingPaneManager()->ClosePane(m_pContainer->GetSelected());
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- auto-hide panel

CXTPDockingPaneAutoHidePanel::CXTPDockingPaneAutoHidePanel(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBase(xtpPaneTypeAutoHidePanel, pLayout) {}

CXTPDockingPaneAutoHidePanel::~CXTPDockingPaneAutoHidePanel() {
  CloseActiveWindow();
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPDockingPaneAutoHidePanel::HasPane(const CXTPDockingPane* pPane) const {
  return std::find(m_arrPanes.begin(), m_arrPanes.end(), pPane) != m_arrPanes.end();
}

int CXTPDockingPaneAutoHidePanel::GetThickness() const { return m_arrPanes.empty() ? 0 : kPanelThickness; }

CRect CXTPDockingPaneAutoHidePanel::GetTabRect(int i) const {
  return i >= 0 && i < (int)m_arrTabs.size() ? m_arrTabs[(size_t)i] : CRect(0, 0, 0, 0);
}

void CXTPDockingPaneAutoHidePanel::OnLayoutParent(CWnd* pSite, CRect& rect, BOOL bMove) {
  if (m_arrPanes.empty()) {
    CloseActiveWindow();
    if (m_hWnd) DestroyWindow();
    return;
  }
  if (!m_hWnd) {
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW));
    if (!CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pSite, 0)) {
      zxtp::diag::kDocking.Error("CXTPDockingPaneAutoHidePanel: the window could not be made");
      return;
    }
  }
  const int t = GetThickness();
  CRect rc = rect;
  switch (m_direction) {
    case xtpPaneDockLeft: rc.right = rc.left + t; rect.left += t; break;
    case xtpPaneDockRight: rc.left = rc.right - t; rect.right -= t; break;
    case xtpPaneDockTop: rc.bottom = rc.top + t; rect.top += t; break;
    default: rc.top = rc.bottom - t; rect.bottom -= t; break;
  }
  if (bMove) SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  // Tabs along the strip, one per hidden pane.
  m_arrTabs.clear();
  CClientDC dc(this);
  CXTPDockingPaneManager* m = GetDockingPaneManager();
  CXTPTabPaintManager* tabs = m ? m->GetPaintManager()->GetTabPaintManager() : nullptr;
  HGDIOBJ old = tabs && tabs->GetFont() ? ::SelectObject(dc.m_hDC, tabs->GetFont()) : NULL;
  const BOOL bVert = m_direction == xtpPaneDockLeft || m_direction == xtpPaneDockRight;
  int pos = 2;
  for (CXTPDockingPane* p : m_arrPanes) {
    int len = dc.GetTextExtent(p->GetTitle()).cx + 16;
    m_arrTabs.push_back(bVert ? CRect(2, pos, rc.Width() - 2, pos + len) : CRect(pos, 2, pos + len, rc.Height() - 2));
    pos += len + 2;
  }
  if (old) ::SelectObject(dc.m_hDC, old);
  Invalidate();
}

void CXTPDockingPaneAutoHidePanel::SlideOut(CXTPDockingPane* pPane) {
  CXTPDockingPaneManager* m = GetDockingPaneManager();
  if (!pPane || !HasPane(pPane) || !m || !m->GetSite() || !m_hWnd) return;
  if (m_pSlid && m_pSlid != pPane) CloseActiveWindow();
  CWnd* pSite = m->GetSite();
  CRect panel;
  GetWindowRect(&panel);
  pSite->ScreenToClient(&panel);
  const BOOL bVert = m_direction == xtpPaneDockLeft || m_direction == xtpPaneDockRight;
  const CSize want = pPane->GetDockingSize();
  CRect rc;
  switch (m_direction) {
    case xtpPaneDockLeft: rc = CRect(panel.right, panel.top, panel.right + want.cx, panel.bottom); break;
    case xtpPaneDockRight: rc = CRect(panel.left - want.cx, panel.top, panel.left, panel.bottom); break;
    case xtpPaneDockTop: rc = CRect(panel.left, panel.bottom, panel.right, panel.bottom + want.cy); break;
    default: rc = CRect(panel.left, panel.top - want.cy, panel.right, panel.top); break;
  }
  (void)bVert;
  if (!m_pSlideWnd) {
    auto* w = new CSlideWnd(m, pPane);
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, IDC_ARROW));
    if (!w->CreateEx(0, cls, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rc, pSite, 0)) {
      delete w;
      zxtp::diag::kDocking.Error("CXTPDockingPaneAutoHidePanel: the sliding window could not be made");
      return;
    }
    m_pSlideWnd = w;
    m_pSlid = pPane;
    m->NotifyAction(xtpPaneActionExpanded, pPane);
  }
  m_pSlideWnd->SetWindowPos(&CWnd::wndTop, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (CWnd* child = pPane->GetChild(); child && child->GetSafeHwnd()) {
    if (::GetParent(child->m_hWnd) != m_pSlideWnd->m_hWnd) child->SetParent(m_pSlideWnd);
    CRect pr = static_cast<CSlideWnd*>(m_pSlideWnd)->PaneRect();
    child->SetWindowPos(NULL, pr.left, pr.top, pr.Width(), pr.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    child->ShowWindow(SW_SHOWNOACTIVATE);
  }
}

void CXTPDockingPaneAutoHidePanel::CloseActiveWindow() {
  if (!m_pSlideWnd) return;
  CXTPDockingPane* p = m_pSlid;
  CXTPDockingPaneManager* m = GetDockingPaneManager();
  if (p && p->GetChild() && p->GetChild()->GetSafeHwnd() && m && m->GetSite()) {
    p->GetChild()->ShowWindow(SW_HIDE);
    p->GetChild()->SetParent(m->GetSite());
  }
  if (m_pSlideWnd->m_hWnd) m_pSlideWnd->DestroyWindow();
  delete m_pSlideWnd;
  m_pSlideWnd = nullptr;
  m_pSlid = nullptr;
}

void CXTPDockingPaneAutoHidePanel::Paint(CDC* pDC) {
  if (CXTPDockingPaneManager* m = GetDockingPaneManager()) m->GetPaintManager()->DrawAutoHidePanel(pDC, this);
}

LRESULT CXTPDockingPaneAutoHidePanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      Paint(&dc);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      for (size_t i = 0; i < m_arrTabs.size(); i++)
        if (m_arrTabs[i].PtInRect(pt)) {
          CXTPDockingPane* p = m_arrPanes[i];
          if (m_pSlid == p) CloseActiveWindow();
          else SlideOut(p);
          return 0;
        }
      return 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- paint managers

CXTPDockingPanePaintManager::CXTPDockingPanePaintManager() : m_pTabPaintManager(new CXTPTabPaintManager) {
  m_clrCaption = m_clrCaptionActive = m_clrCaptionText = m_clrCaptionTextActive = 0;
  m_clrFace = m_clrBorder = m_clrHot = m_clrPressed = 0;
}

CXTPDockingPanePaintManager::~CXTPDockingPanePaintManager() = default;

void CXTPDockingPanePaintManager::SetTabPaintManager(CXTPTabPaintManager* pManager) {
  if (!pManager || pManager == m_pTabPaintManager.get()) return;
  m_pTabPaintManager.reset(pManager);
}

void CXTPDockingPanePaintManager::SetCaptionFontVertical(HFONT hFont) {
  if (!hFont) return;
  m_fntCaptionVertical.DeleteObject();
  m_fntCaptionVertical.Attach(hFont);
}

void CXTPDockingPanePaintManager::RefreshMetrics() {
  LOGFONTA lf{};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  m_fntCaption.DeleteObject();
  m_fntCaption.CreateFontIndirect(&lf);
  LOGFONTA vert = lf;
  std::strncpy(vert.lfFaceName, XTP_VERTICAL_FONT_FACE, sizeof(vert.lfFaceName) - 1);
  vert.lfEscapement = 2700;
  vert.lfOrientation = 900;
  m_fntCaptionVertical.DeleteObject();
  m_fntCaptionVertical.CreateFontIndirect(&vert);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  m_clrFace = face;
  m_clrBorder = ::GetSysColor(COLOR_BTNSHADOW);
  m_clrCaption = Blend(face, ::GetSysColor(COLOR_BTNSHADOW), 30);
  m_clrCaptionActive = ::GetSysColor(COLOR_ACTIVECAPTION);
  m_clrCaptionText = ::GetSysColor(COLOR_BTNTEXT);
  m_clrCaptionTextActive = ::GetSysColor(COLOR_CAPTIONTEXT);
  m_clrHot = GetXtremeColor(XPCOLOR_HIGHLIGHT);
  m_clrPressed = GetXtremeColor(XPCOLOR_HIGHLIGHT_PUSHED);
  if (m_pTabPaintManager) m_pTabPaintManager->RefreshMetrics();
}

void CXTPDockingPanePaintManager::FillCaption(CDC* pDC, CRect rc, BOOL bActive) {
  pDC->FillSolidRect(&rc, bActive ? m_clrCaptionActive : m_clrCaption);
}

void CXTPDockingPanePaintManager::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pContainer, CRect rc) {
  CXTPDockingPane* p = pContainer->GetSelected();
  HWND hFocus = ::GetFocus();
  BOOL bActive = hFocus && pContainer->m_hWnd && (hFocus == pContainer->m_hWnd || ::IsChild(pContainer->m_hWnd, hFocus));
  FillCaption(pDC, rc, bActive);
  COLORREF clrText = bActive ? m_clrCaptionTextActive : m_clrCaptionText;
  int right = rc.right;
  for (int i = 0; i < pContainer->GetCaptionButtonCount(); i++) {
    CXTPDockingPaneCaptionButton* b = pContainer->GetCaptionButtonAt(i);
    if (!b->IsVisible()) continue;
    DrawCaptionButton(pDC, b, clrText);
    right = std::min(right, int(b->GetRect().left));
  }
  if (!p || !pContainer->IsTitleVisible() || !(m_dwCaptionOptions & xtpPaneCaptionShowTitle)) return;
  CRect rcText(rc.left + 4, rc.top, right - 2, rc.bottom);
  CFont* pOld = pDC->SelectObject(&m_fntCaption);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(clrText);
  pDC->DrawText(p->GetTitle(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SelectObject(pOld);
}

void CXTPDockingPanePaintManager::DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                                                    COLORREF clrButton) {
  CRect rc = pButton->GetRect();
  if (pButton->IsPressed() || pButton->IsHot()) {
    pDC->FillSolidRect(&rc, pButton->IsPressed() ? m_clrPressed : m_clrHot);
    CBrush br(GetXtremeColor(XPCOLOR_HIGHLIGHT_BORDER));
    pDC->FrameRect(&rc, &br);
  }
  CPen pen(PS_SOLID, 1, clrButton);
  CPen* pOld = pDC->SelectObject(&pen);
  CPoint c = rc.CenterPoint();
  switch (pButton->GetID()) {
    case XTP_IDS_DOCKINGPANE_CLOSE:
      Line(pDC, c.x - 3, c.y - 3, c.x + 4, c.y + 4);
      Line(pDC, c.x + 3, c.y - 3, c.x - 4, c.y + 4);
      break;
    case XTP_IDS_DOCKINGPANE_AUTOHIDE:  // a pin
      pDC->FrameRect(CRect(c.x - 2, c.y - 4, c.x + 3, c.y + 2), CBrush::FromHandle((HBRUSH)::GetStockObject(BLACK_BRUSH)));
      Line(pDC, c.x - 4, c.y + 2, c.x + 5, c.y + 2);
      Line(pDC, c.x, c.y + 2, c.x, c.y + 5);
      break;
    case XTP_IDS_DOCKINGPANE_MAXIMIZE:
      Line(pDC, c.x - 4, c.y - 3, c.x + 4, c.y - 3);
      Line(pDC, c.x - 4, c.y - 4, c.x + 4, c.y - 4);
      Line(pDC, c.x - 4, c.y - 4, c.x - 4, c.y + 4);
      Line(pDC, c.x - 4, c.y + 4, c.x + 4, c.y + 4);
      Line(pDC, c.x + 4, c.y - 4, c.x + 4, c.y + 5);
      break;
    case XTP_IDS_DOCKINGPANE_RESTORE:
      Line(pDC, c.x - 4, c.y - 1, c.x + 2, c.y - 1);
      Line(pDC, c.x - 4, c.y - 1, c.x - 4, c.y + 4);
      Line(pDC, c.x - 4, c.y + 4, c.x + 2, c.y + 4);
      Line(pDC, c.x + 2, c.y - 1, c.x + 2, c.y + 5);
      Line(pDC, c.x - 2, c.y - 4, c.x + 4, c.y - 4);
      Line(pDC, c.x + 4, c.y - 4, c.x + 4, c.y + 2);
      break;
    case XTP_IDS_DOCKINGPANE_MENU:
      CXTPDrawHelpers::Triangle(pDC, CPoint(c.x - 3, c.y - 1), CPoint(c.x + 3, c.y - 1), CPoint(c.x, c.y + 2),
                                clrButton);
      break;
    default: {
      // A program's own button.
      CGdiObject* pBrush = pDC->SelectStockObject(NULL_BRUSH);
      pDC->Ellipse(c.x - 4, c.y - 4, c.x + 5, c.y + 5);
      pDC->SelectObject(pBrush);
      Line(pDC, c.x - 4, c.y, c.x + 5, c.y);
      break;
    }
  }
  pDC->SelectObject(pOld);
}

void CXTPDockingPanePaintManager::DrawSplitter(CDC* pDC, CRect rc, BOOL) { pDC->FillSolidRect(&rc, m_clrFace); }

void CXTPDockingPanePaintManager::DrawPaneTabs(CDC* pDC, CXTPDockingPaneTabbedContainer* pContainer, CRect rcTabs) {
  pDC->FillSolidRect(&rcTabs, Blend(m_clrFace, ::GetSysColor(COLOR_BTNSHADOW), 15));
  const int position = pContainer->GetTabPosition();
  const BOOL side = position == xtpTabPositionLeft || position == xtpTabPositionRight;
  HFONT hFont = side ? m_pTabPaintManager->GetVerticalFont() : m_pTabPaintManager->GetFont();
  HGDIOBJ old = hFont ? ::SelectObject(pDC->m_hDC, hFont) : NULL;
  pDC->SetBkMode(TRANSPARENT);
  for (int i = 0; i < pContainer->GetPaneCount(); i++) {
    CXTPDockingPane* p = pContainer->GetPaneAt(i);
    CRect rc = pContainer->GetTabRect(i);
    if (rc.IsRectEmpty()) continue;
    BOOL bSel = p == pContainer->GetSelected();
    if (bSel) {
      pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
      CBrush br(m_clrBorder);
      pDC->FrameRect(&rc, &br);
    }
    pDC->SetTextColor(m_clrCaptionText);
    if (side)
      pDC->TextOut(rc.right - 4, rc.top + 6, p->GetTitle());  // the vertical font turns it down the tab
    else
      pDC->DrawText(p->GetTitle(), &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (old) ::SelectObject(pDC->m_hDC, old);
}

void CXTPDockingPanePaintManager::DrawAutoHidePanel(CDC* pDC, CXTPDockingPaneAutoHidePanel* pPanel) {
  CRect rc;
  pPanel->GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_clrFace);
  const BOOL bVert = pPanel->GetDirection() == xtpPaneDockLeft || pPanel->GetDirection() == xtpPaneDockRight;
  HFONT hFont = bVert ? m_pTabPaintManager->GetVerticalFont() : m_pTabPaintManager->GetFont();
  HGDIOBJ old = hFont ? ::SelectObject(pDC->m_hDC, hFont) : NULL;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrCaptionText);
  CBrush br(m_clrBorder);
  for (int i = 0; i < pPanel->GetPaneCount(); i++) {
    CRect tab = pPanel->GetTabRect(i);
    pDC->FillSolidRect(&tab, pPanel->GetActiveSlideOut() == pPanel->GetPaneAt(i) ? m_clrHot : ::GetSysColor(COLOR_WINDOW));
    pDC->FrameRect(&tab, &br);
    if (bVert) {
      // Text running down the strip (the vertical font turns it).
      pDC->TextOut(tab.right - 5, tab.top + 8, pPanel->GetPaneAt(i)->GetTitle());
    } else {
      pDC->DrawText(pPanel->GetPaneAt(i)->GetTitle(), &tab, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
  }
  if (old) ::SelectObject(pDC->m_hDC, old);
}

CXTPDockingPaneOffice2003Theme::CXTPDockingPaneOffice2003Theme() {
  m_theme = xtpPaneThemeOffice2003;
  m_dwCaptionOptions |= xtpPaneCaptionGradient;
  m_clrGradientLight = m_clrGradientDark = 0;
}

void CXTPDockingPaneOffice2003Theme::RefreshMetrics() {
  CXTPDockingPanePaintManager::RefreshMetrics();
  // The Office 2003 blues.
  m_clrGradientLight = RGB(221, 236, 254);
  m_clrGradientDark = RGB(129, 169, 226);
  m_clrFace = RGB(216, 231, 252);
  m_clrBorder = RGB(0, 45, 150);
  m_clrCaption = m_clrGradientDark;
  m_clrCaptionActive = RGB(255, 213, 140);
  m_clrCaptionText = RGB(0, 0, 0);
  m_clrCaptionTextActive = RGB(0, 0, 0);
  m_clrHot = RGB(255, 238, 194);
  m_clrPressed = RGB(254, 128, 62);
}

void CXTPDockingPaneOffice2003Theme::FillCaption(CDC* pDC, CRect rc, BOOL bActive) {
  if (!(m_dwCaptionOptions & xtpPaneCaptionGradient)) {
    CXTPDockingPanePaintManager::FillCaption(pDC, rc, bActive);
    return;
  }
  COLORREF light = bActive ? RGB(255, 242, 200) : m_clrGradientLight;
  COLORREF dark = bActive ? m_clrCaptionActive : m_clrGradientDark;
  CXTPDrawHelpers::GradientFill(pDC, &rc, light, dark, FALSE);
}
