// The docking-pane manager: panes, their places (docked containers, mini
// windows, auto-hide panels) and the layout on the site frame.
#include "XTPDockingPaneManager.h"

#include "XTPDockingPaneContext.h"

#include <algorithm>

#include "XtpDiag.h"

IMPLEMENT_DYNAMIC(CXTPDockingPane, CCmdTarget)

namespace {

constexpr UINT kSiteWndId = 0xE840;  // the layout's window, inside the frame's bar range
constexpr int kMinViewRoom = 20;     // docked panes leave the view at least this much

// On these sides a container's thickness is its width and containers stack downward; on the others
// it is the height and they run from left to right.
BOOL IsVertSide(XTPDockingPaneDirection d) { return d == xtpPaneDockLeft || d == xtpPaneDockRight; }

}  // namespace

// The manager's share of the frame's layout: a hidden child of the frame that
// answers WM_SIZEPARENT after the bars (it is made after them).
class CXTPDockingPaneSite : public CWnd {
 public:
  explicit CXTPDockingPaneSite(CXTPDockingPaneManager* pManager) : m_pManager(pManager) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The frame sends this message to its children during its layout, and lParam points to the
    // rectangle still free. The manager shrinks that rectangle in place, so what remains is for
    // the view.
    if (message == WM_SIZEPARENT) {
      m_pManager->OnSizeParent(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  CXTPDockingPaneManager* m_pManager;
};

// ---- parts

CXTPDockingPaneManager* CXTPDockingPaneBase::GetDockingPaneManager() const {
  // A part made without a layout, such as the client pane, has no manager by this way.
  return m_pLayout ? m_pLayout->GetManager() : nullptr;
}

CXTPDockingPane::CXTPDockingPane(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBase(xtpPaneTypeDockingPane, pLayout), m_pManager(pLayout ? pLayout->GetManager() : nullptr) {}

// For a pane outside a layout: m_pManager is set, while GetDockingPaneManager goes through the
// layout and gives null.
CXTPDockingPane::CXTPDockingPane(CXTPDockingPaneManager* pManager, int nID)
    : CXTPDockingPaneBase(xtpPaneTypeDockingPane, nullptr), m_pManager(pManager), m_nID(nID) {}

void CXTPDockingPane::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  if (m_pContainer && m_pContainer->m_hWnd) m_pContainer->Invalidate();
}

void CXTPDockingPane::Attach(CWnd* pWnd) {
  m_pChild = pWnd;
  // With a site, SyncWindows gives the window its container as parent and its place. Before the
  // site is installed there are no containers' windows, so it is only shown or hidden.
  if (m_pManager && m_pManager->GetSite()) m_pManager->SyncWindows();
  else SyncChild();
}

void CXTPDockingPane::SyncChild() const {
  if (m_pChild && m_pChild->GetSafeHwnd()) m_pChild->ShowWindow(IsShown() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CXTPDockingPane::IsFloating() const { return m_pContainer && m_pContainer->IsFloating(); }

BOOL CXTPDockingPane::IsSelected() const { return m_pContainer && m_pContainer->GetSelected() == this; }

void CXTPDockingPane::SetFocus() {
  if (m_pChild && m_pChild->GetSafeHwnd()) m_pChild->SetFocus();
}

CXTPDockingPaneLayout::~CXTPDockingPaneLayout() {
  // Windows first (the containers may live in mini windows), panes last.
  for (auto& p : m_panels)
    if (p && p->m_hWnd) p->DestroyWindow();
  // Containers are destroyed ahead of the mini windows that may be their parents, while the
  // container objects still exist to receive their last messages.
  for (auto& c : m_arrContainers)
    if (c->m_hWnd) c->DestroyWindow();
  for (auto& m : m_arrMiniWnds)
    if (m->m_hWnd) m->DestroyWindow();
}

// ---- manager

CXTPDockingPaneManager::CXTPDockingPaneManager()
    : m_pLayout(new CXTPDockingPaneLayout(this)),
      m_pClient(new CXTPDockingPaneBase(xtpPaneTypeClient, nullptr)),
      m_pPaintManager(new CXTPDockingPanePaintManager) {
  // The metrics have to be read before the first layout, which asks for the splitter size and the
  // caption height.
  m_pPaintManager->RefreshMetrics();
}

CXTPDockingPaneManager::~CXTPDockingPaneManager() {
  // The panes' windows belong to their owners: they leave the containers
  // first. The site object may be gone already (only its window is asked).
  if (m_hSite && ::IsWindow(m_hSite)) {
    // Destroying a window destroys its children too, so pane windows are hidden and moved to the
    // site first. Direct children of the site are left alone, as no container holds them.
    for (auto& p : m_pLayout->m_arrPanes) {
      CWnd* w = p->GetChild();
      HWND h = w ? w->GetSafeHwnd() : NULL;
      if (h && ::GetParent(h) != m_hSite && ::IsChild(m_hSite, h)) {
        ::ShowWindow(h, SW_HIDE);
        ::SetParent(h, m_hSite);
      }
    }
  }
  // The context keeps a pointer to a mini window owned by the layout, so the drag ends before the
  // layout goes.
  if (m_pDockingContext) m_pDockingContext->End();
  m_pLayout.reset();
  if (m_pSiteWnd) {
    // The site window calls back into the manager, so it has to be gone before the manager's
    // members are.
    if (m_pSiteWnd->m_hWnd) m_pSiteWnd->DestroyWindow();
    delete m_pSiteWnd;
  }
}

BOOL CXTPDockingPaneManager::InstallDockingPanes(CWnd* pSite, BOOL) {
  if (!pSite || !pSite->GetSafeHwnd()) {
    zxtp::diag::kDocking.Error("InstallDockingPanes: the site has no window");
    return FALSE;
  }
  // A second call with the same site changes nothing, so no second layout window is made.
  if (m_pSite == pSite) return TRUE;
  m_pSite = pSite;
  m_hSite = pSite->m_hWnd;
  m_pSiteWnd = new CXTPDockingPaneSite(this);
  LPCSTR cls = AfxRegisterWndClass(0);
  if (!m_pSiteWnd->CreateEx(0, cls, "", WS_CHILD, CRect(0, 0, 0, 0), pSite, kSiteWndId)) {
    zxtp::diag::kDocking.Error("InstallDockingPanes: the layout's window could not be made");
    delete m_pSiteWnd;
    m_pSiteWnd = nullptr;
    // Clearing the site after a failure lets a later call try again instead of taking the early
    // success above.
    m_pSite = nullptr;
    return FALSE;
  }
  // Panes may have been created before there was a site; their containers get their windows now.
  SyncWindows();
  RecalcFrameLayout();
  return TRUE;
}

// The factory for the manager's parts. The results pass through MadeAs, which checks the class, so
// a null or wrong object is replaced.
CXTPDockingPaneBase* CXTPDockingPaneManager::OnCreatePane(XTPDockingPaneType type, CXTPDockingPaneLayout* pLayout) {
  switch (type) {
    case xtpPaneTypeDockingPane: return new CXTPDockingPane(pLayout);
    case xtpPaneTypeTabbedContainer: return new CXTPDockingPaneTabbedContainer(pLayout);
    case xtpPaneTypeMiniWnd: return new CXTPDockingPaneMiniWnd(pLayout);
    case xtpPaneTypeAutoHidePanel: return new CXTPDockingPaneAutoHidePanel(pLayout);
    default: return nullptr;
  }
}

// Returns p as a T when it is one. Otherwise p is deleted and the toolkit's own T is made, so
// callers get an object of the right class; a null p is replaced without a log entry.
template <class T>
static T* MadeAs(CXTPDockingPaneBase* p, XTPDockingPaneType type, CXTPDockingPaneLayout* pLayout) {
  if (auto* t = dynamic_cast<T*>(p)) return t;
  if (p) zxtp::diag::kDocking.Error("OnCreatePane: type %d made the wrong class; the toolkit's is used", int(type));
  delete p;
  return new T(pLayout);
}

CXTPDockingPaneTabbedContainer* CXTPDockingPaneManager::NewContainer() {
  auto* c = MadeAs<CXTPDockingPaneTabbedContainer>(OnCreatePane(xtpPaneTypeTabbedContainer, m_pLayout.get()),
                                                   xtpPaneTypeTabbedContainer, m_pLayout.get());
  // The layout's list owns the container. It has no window yet; SyncWindows makes that, and
  // DropEmpty removes the container if it stays without panes.
  m_pLayout->m_arrContainers.emplace_back(c);
  return c;
}

CXTPDockingPaneAutoHidePanel* CXTPDockingPaneManager::PanelOf(XTPDockingPaneDirection direction) {
  // The direction is used as the array index, so it must be one of the four sides.
  auto& slot = m_pLayout->m_panels[direction];
  if (!slot) {
    slot.reset(MadeAs<CXTPDockingPaneAutoHidePanel>(OnCreatePane(xtpPaneTypeAutoHidePanel, m_pLayout.get()),
                                                     xtpPaneTypeAutoHidePanel, m_pLayout.get()));
    slot->SetDirection(direction);
  }
  return slot.get();
}

// Null until a pane has been hidden to that side, as PanelOf makes a panel on first use.
CXTPDockingPaneAutoHidePanel* CXTPDockingPaneManager::GetAutoHidePanel(XTPDockingPaneDirection direction) const {
  return m_pLayout->m_panels[direction].get();
}

int CXTPDockingPaneManager::GetContainerCount() const { return (int)m_pLayout->m_arrContainers.size(); }

CXTPDockingPaneTabbedContainer* CXTPDockingPaneManager::GetContainerAt(int i) const {
  return i >= 0 && i < GetContainerCount() ? m_pLayout->m_arrContainers[(size_t)i].get() : nullptr;
}

// Sets three numbers that OnSizeParent sorts by: the slot (a band along one side, lowest
// outermost), the stack within the slot and the tier within the stack. A floating neighbour does
// not count, and the container then goes to the frame's edge.
void CXTPDockingPaneManager::DockContainer(CXTPDockingPaneTabbedContainer* pContainer,
                                           XTPDockingPaneDirection direction,
                                           CXTPDockingPaneTabbedContainer* pNeighbour) {
  pContainer->m_direction = direction;
  if (pNeighbour && !pNeighbour->IsFloating()) {
    // The new container takes the neighbour's side; it lies after the
    // neighbour when docked right or below it, before it otherwise.
    const BOOL bAfter = direction == xtpPaneDockRight || direction == xtpPaneDockBottom;
    // The requested direction only says where to lie relative to the neighbour; the side of the
    // frame is the neighbour's, as a slot has one side.
    pContainer->m_direction = pNeighbour->m_direction;
    pContainer->m_nSlot = pNeighbour->m_nSlot;
    if (IsVertSide(direction) == IsVertSide(pNeighbour->m_direction)) {
      // Along the side: the neighbour's stack, sharing its thickness.
      pContainer->m_nStack = pNeighbour->m_nStack;
      // Tiers at or behind the new place move back by one to open a gap. Docked right of tier 0 in
      // a left slot, the new container gets tier 1 and a former tier 1 becomes 2; docked left of
      // it, it gets 0 and the neighbour becomes 1.
      const int n = pNeighbour->m_nTier;
      for (auto& c : m_pLayout->m_arrContainers)
        if (c.get() != pContainer && c->m_nSlot == pNeighbour->m_nSlot && c->m_nStack == pNeighbour->m_nStack &&
            c->m_nTier >= (bAfter ? n + 1 : n))
          c->m_nTier++;
      pContainer->m_nTier = bAfter ? n + 1 : n;
    } else {
      // Across: a stack of its own beside the neighbour's.
      const int n = pNeighbour->m_nStack;
      for (auto& c : m_pLayout->m_arrContainers)
        if (c.get() != pContainer && c->m_nSlot == pNeighbour->m_nSlot && c->m_nStack >= (bAfter ? n + 1 : n))
          c->m_nStack++;
      pContainer->m_nStack = bAfter ? n + 1 : n;
      pContainer->m_nTier = 0;
    }
    return;
  }
  // At the frame's edge: outside every container docked so far.
  int minSlot = 0;
  for (auto& c : m_pLayout->m_arrContainers)
    if (c.get() != pContainer) minSlot = std::min(minSlot, c->m_nSlot);
  // The list already holds the new container, so a size of 1 means it is the first. Successive
  // edge docks get slots 0, -1, -2, and the latest lies outermost.
  pContainer->m_nSlot = m_pLayout->m_arrContainers.size() > 1 ? minSlot - 1 : 0;
  pContainer->m_nStack = 0;
  pContainer->m_nTier = 0;
}

// Appends the pane and selects it. The pane must already be out of its former place, otherwise two
// containers would list it.
void CXTPDockingPaneManager::PlaceInContainer(CXTPDockingPane* pPane, CXTPDockingPaneTabbedContainer* pContainer) {
  pContainer->m_arrPanes.push_back(pPane);
  pPane->m_pContainer = pContainer;
  pPane->m_direction = pContainer->m_direction;
  pContainer->m_pSelected = pPane;
}

CXTPDockingPane* CXTPDockingPaneManager::CreatePane(int nID, CRect rc, XTPDockingPaneDirection direction,
                                                    CXTPDockingPane* pNeighbour) {
  // Ids are unique: a second pane with a known id is refused with null.
  if (FindPane(nID)) return nullptr;
  auto* pPane = MadeAs<CXTPDockingPane>(OnCreatePane(xtpPaneTypeDockingPane, m_pLayout.get()),
                                        xtpPaneTypeDockingPane, m_pLayout.get());
  pPane->m_pManager = this;
  pPane->m_nID = nID;
  pPane->m_direction = direction;
  // A width or height of zero or less is raised to 1. The size is kept in both directions, as
  // docking at another side later uses the other one.
  pPane->m_szDocking = CSize(std::max(1, rc.Width()), std::max(1, rc.Height()));
  m_pLayout->m_arrPanes.emplace_back(pPane);
  CXTPDockingPaneTabbedContainer* pContainer = NewContainer();
  pContainer->m_nDockedSize = IsVertSide(direction) ? pPane->m_szDocking.cx : pPane->m_szDocking.cy;
  // A neighbour without a container, being closed or hidden, counts as none, and the pane docks at
  // the frame's edge.
  DockContainer(pContainer, direction, pNeighbour ? pNeighbour->m_pContainer : nullptr);
  PlaceInContainer(pPane, pContainer);
  SyncWindows();
  RecalcFrameLayout();
  return pPane;
}

CXTPDockingPane* CXTPDockingPaneManager::FindPane(int nID) const {
  for (auto& pane : m_pLayout->m_arrPanes)
    if (pane->m_nID == nID) return pane.get();
  return nullptr;
}

int CXTPDockingPaneManager::GetPaneCount() const { return (int)m_pLayout->m_arrPanes.size(); }

CXTPDockingPane* CXTPDockingPaneManager::GetPaneAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetPaneCount() ? m_pLayout->m_arrPanes[(size_t)nIndex].get() : nullptr;
}

// Takes the pane out of its container and the auto-hide panels but leaves empty containers
// standing. Callers run DropEmpty afterwards or put a pane in; the closed and hidden flags are
// theirs to set.
void CXTPDockingPaneManager::RemoveFromPlaces(CXTPDockingPane* pPane) {
  if (CXTPDockingPaneTabbedContainer* c = pPane->m_pContainer) {
    if (!c->IsFloating()) {
      // Re-docked later with the size it had.
      if (IsVertSide(c->m_direction)) pPane->m_szDocking.cx = c->m_nDockedSize;
      else pPane->m_szDocking.cy = c->m_nDockedSize;
    }
    auto& v = c->m_arrPanes;
    v.erase(std::remove(v.begin(), v.end(), pPane), v.end());
    // The first remaining tab takes over the selection, so m_pSelected never names a pane that has
    // left.
    if (c->m_pSelected == pPane) c->m_pSelected = v.empty() ? nullptr : v.front();
    pPane->m_pContainer = nullptr;
  }
  for (auto& p : m_pLayout->m_panels) {
    if (!p) continue;
    // The sliding window must let go of the pane before the panel's list forgets it.
    if (p->m_pSlid == pPane) p->CloseActiveWindow();
    auto& v = p->m_arrPanes;
    v.erase(std::remove(v.begin(), v.end(), pPane), v.end());
  }
}

// Moves pane windows that lie at any depth inside hGoing to the site, hidden. DestroyWindow would
// otherwise destroy them too, although the panes' owners still use them.
void CXTPDockingPaneManager::RescueChildren(HWND hGoing) {
  if (!hGoing || !m_hSite || !::IsWindow(m_hSite)) return;
  for (auto& p : m_pLayout->m_arrPanes) {
    HWND h = p->GetChild() ? p->GetChild()->GetSafeHwnd() : NULL;
    if (h && ::IsChild(hGoing, h)) {
      ::ShowWindow(h, SW_HIDE);
      ::SetParent(h, m_hSite);
    }
  }
}

void CXTPDockingPaneManager::DropEmpty() {
  auto& cs = m_pLayout->m_arrContainers;
  // The index moves on only when nothing was erased, because erasing brings the next container to
  // position i.
  for (size_t i = 0; i < cs.size();) {
    if (cs[i]->m_arrPanes.empty()) {
      // Read before the erase, which deletes the container that holds this pointer.
      CXTPDockingPaneMiniWnd* mini = cs[i]->m_pMiniWnd;
      RescueChildren(cs[i]->m_hWnd);
      if (cs[i]->m_hWnd) cs[i]->DestroyWindow();
      cs.erase(cs.begin() + (long)i);
      if (mini) {
        // A drag of this frame has to end first, or the context would keep a pointer to a deleted
        // mini window.
        if (m_pDockingContext && m_pDockingContext->m_pMiniWnd == mini) m_pDockingContext->End();
        auto& ms = m_pLayout->m_arrMiniWnds;
        for (size_t k = 0; k < ms.size(); k++)
          if (ms[k].get() == mini) {
            if (mini->m_hWnd) mini->DestroyWindow();
            ms.erase(ms.begin() + (long)k);
            break;
          }
      }
    } else {
      i++;
    }
  }
}

void CXTPDockingPaneManager::ShowPane(CXTPDockingPane* pPane) {
  if (!pPane) return;
  // Taken before the flags change, so the owner hears of the pane only when it was not shown
  // before.
  BOOL bWasShown = pPane->IsShown();
  // A hidden pane lives in a panel and a closed one may have no container; both need a new one. A
  // pane that still has its container is just selected there.
  if (pPane->m_bHidden || (pPane->m_bClosed && !pPane->m_pContainer)) {
    // Back where it docked, as a container of its own.
    RemoveFromPlaces(pPane);
    CXTPDockingPaneTabbedContainer* c = NewContainer();
    // The size saved by RemoveFromPlaces comes back here as the new container's thickness.
    c->m_nDockedSize = IsVertSide(pPane->m_direction) ? pPane->m_szDocking.cx : pPane->m_szDocking.cy;
    DockContainer(c, pPane->m_direction, nullptr);
    PlaceInContainer(pPane, c);
  }
  pPane->m_bClosed = FALSE;
  pPane->m_bHidden = FALSE;
  if (pPane->m_pContainer) {
    pPane->m_pContainer->m_pSelected = pPane;
    if (CXTPDockingPaneMiniWnd* m = pPane->m_pContainer->m_pMiniWnd; m && m->m_hWnd)
      m->ShowWindow(SW_SHOWNOACTIVATE);
  }
  SyncWindows();
  RecalcFrameLayout();
  if (!bWasShown) NotifyOwner(XTP_DPN_SHOWWINDOW, reinterpret_cast<LPARAM>(pPane));
}

void CXTPDockingPaneManager::HidePane(CXTPDockingPane* pPane) {
  // A pane already hidden is left alone, so it cannot be entered in a panel twice.
  if (!pPane || pPane->m_bClosed || pPane->m_bHidden) return;
  if (pPane->IsFloating()) return;  // a floating pane has no side to hide to
  // The container's side is read before RemoveFromPlaces clears the pane's container.
  XTPDockingPaneDirection d = pPane->m_pContainer ? pPane->m_pContainer->m_direction : pPane->m_direction;
  RemoveFromPlaces(pPane);
  pPane->m_direction = d;
  pPane->m_bHidden = TRUE;
  PanelOf(d)->m_arrPanes.push_back(pPane);
  // Runs after the pane has left, so a container that held just this pane goes and its room
  // returns to the view.
  DropEmpty();
  SyncWindows();
  RecalcFrameLayout();
}

void CXTPDockingPaneManager::ClosePane(CXTPDockingPane* pPane) {
  if (!pPane || pPane->m_bClosed) return;
  if (NotifyAction(xtpPaneActionClosing, pPane)) return;  // the site said no
  // A floating pane keeps the side it last docked at, so ShowPane can bring it back there.
  XTPDockingPaneDirection d = pPane->m_pContainer && !pPane->IsFloating() ? pPane->m_pContainer->m_direction
                                                                         : pPane->m_direction;
  RemoveFromPlaces(pPane);
  pPane->m_direction = d;
  // Closing keeps the pane object: FindPane still finds it, and ShowPane opens it again.
  // DestroyPane is what removes it.
  pPane->m_bClosed = TRUE;
  pPane->m_bHidden = FALSE;
  DropEmpty();
  SyncWindows();
  RecalcFrameLayout();
  // Sent after the layout is done, so the site sees the final state; a cancel is not looked at
  // here.
  NotifyAction(xtpPaneActionClosed, pPane);
}

void CXTPDockingPaneManager::DockPane(CXTPDockingPane* pPane, XTPDockingPaneDirection direction,
                                      CXTPDockingPaneBase* pNeighbour) {
  if (!pPane) return;
  // Asked before anything is changed, so a refusal leaves the pane where it was.
  if (NotifyAction(xtpPaneActionDocking, pPane)) return;
  // The manager's client pane stands for the view: docking next to it means innermost instead of
  // at the frame's edge.
  const BOOL bClient = pNeighbour && pNeighbour == m_pClient.get();
  auto* pNearPane = bClient ? nullptr : dynamic_cast<CXTPDockingPane*>(pNeighbour);
  // A pane given as its own neighbour is ignored, because its container may be deleted below.
  CXTPDockingPaneTabbedContainer* pNear = pNearPane && pNearPane != pPane ? pNearPane->m_pContainer : nullptr;
  // The old place is emptied before the new container is made, as DropEmpty would delete a new
  // container that has no pane yet.
  RemoveFromPlaces(pPane);
  DropEmpty();
  CXTPDockingPaneTabbedContainer* c = NewContainer();
  c->m_nDockedSize = IsVertSide(direction) ? pPane->m_szDocking.cx : pPane->m_szDocking.cy;
  DockContainer(c, direction, pNear && !pNear->m_arrPanes.empty() ? pNear : nullptr);
  if (bClient) {
    // Beside the view: inside every docked container.
    int maxSlot = 0;
    BOOL any = FALSE;
    for (auto& other : m_pLayout->m_arrContainers)
      if (other.get() != c && !other->IsFloating() && !other->m_arrPanes.empty()) {
        maxSlot = any ? std::max(maxSlot, other->m_nSlot) : other->m_nSlot;
        any = TRUE;
      }
    // Overrides the outermost slot set by DockContainer. With slots -1 and 0 in use the pane gets
    // 1 and is laid out last, next to the view.
    c->m_nSlot = any ? maxSlot + 1 : 0;
    c->m_nStack = 0;
    c->m_nTier = 0;
  }
  PlaceInContainer(pPane, c);
  pPane->m_bClosed = FALSE;
  pPane->m_bHidden = FALSE;
  SyncWindows();
  RecalcFrameLayout();
  NotifyAction(xtpPaneActionDocked, pPane);
}

void CXTPDockingPaneManager::AttachPane(CXTPDockingPane* pPane, CXTPDockingPane* pNeighbour) {
  if (!pPane || !pNeighbour || pPane == pNeighbour || !pNeighbour->m_pContainer) return;
  // A pane already in this container is taken out and added again as its last tab; the neighbour
  // keeps the container from becoming empty.
  CXTPDockingPaneTabbedContainer* c = pNeighbour->m_pContainer;
  RemoveFromPlaces(pPane);
  PlaceInContainer(pPane, c);
  pPane->m_bClosed = FALSE;
  pPane->m_bHidden = FALSE;
  // Comes after the pane has its new place, and removes its former container or mini window if
  // that is now empty.
  DropEmpty();
  SyncWindows();
  RecalcFrameLayout();
}

BOOL CXTPDockingPaneManager::FloatPane(CXTPDockingPane* pPane, CRect rcScreen) {
  if (!pPane) return FALSE;
  if (!pPane->IsFloatable()) {
    zxtp::diag::kDocking.Error("FloatPane: pane %d may not float", pPane->GetID());
    return FALSE;
  }
  if (!m_pSite) {
    zxtp::diag::kDocking.Error("FloatPane: the manager has no site");
    return FALSE;
  }
  // The checks above come first, so the site is asked only about a float that is allowed and
  // possible.
  if (NotifyAction(xtpPaneActionFloating, pPane)) return FALSE;
  RemoveFromPlaces(pPane);
  DropEmpty();
  auto* mini = MadeAs<CXTPDockingPaneMiniWnd>(OnCreatePane(xtpPaneTypeMiniWnd, m_pLayout.get()), xtpPaneTypeMiniWnd,
                                              m_pLayout.get());
  m_pLayout->m_arrMiniWnds.emplace_back(mini);
  CXTPDockingPaneTabbedContainer* c = NewContainer();
  c->m_pMiniWnd = mini;
  // The side is remembered while the pane floats, for closing and reopening it later.
  c->m_direction = pPane->m_direction;
  mini->m_pContainer = c;
  PlaceInContainer(pPane, c);
  pPane->m_bClosed = FALSE;
  pPane->m_bHidden = FALSE;
  // Container and frame are linked before the window is made. If that fails, DockPane takes the
  // pane out again, its DropEmpty removes the frame without a window, and the pane returns to its
  // remembered side.
  if (!mini->Create(m_pSite, rcScreen)) {
    zxtp::diag::kDocking.Error("FloatPane: the floating window of pane %d could not be made", pPane->GetID());
    DockPane(pPane, pPane->m_direction);
    return FALSE;
  }
  // The mini window exists now, so the container can get its own window inside it; SyncWindows
  // skips containers whose frame has none.
  SyncWindows();
  mini->RecalcLayout();
  mini->ShowWindow(SW_SHOWNOACTIVATE);
  RecalcFrameLayout();
  NotifyAction(xtpPaneActionFloated, pPane);
  return TRUE;
}

void CXTPDockingPaneManager::DestroyPane(CXTPDockingPane* pPane) {
  if (!pPane) return;
  // The pane must leave containers and panels before its entry in the layout's list goes, as those
  // keep plain pointers to it. The caller's pointer must not be used afterwards.
  RemoveFromPlaces(pPane);
  DropEmpty();
  auto& v = m_pLayout->m_arrPanes;
  for (size_t i = 0; i < v.size(); i++)
    if (v[i].get() == pPane) {
      v.erase(v.begin() + (long)i);
      break;
    }
  SyncWindows();
  RecalcFrameLayout();
}

BOOL CXTPDockingPaneManager::IsPaneClosed(int nID) const {
  CXTPDockingPane* p = FindPane(nID);
  // An unknown id counts as closed, while IsPaneHidden says FALSE for it.
  return !p || p->IsClosed();
}

BOOL CXTPDockingPaneManager::IsPaneHidden(int nID) const {
  CXTPDockingPane* p = FindPane(nID);
  return p && p->IsHidden();
}

LRESULT CXTPDockingPaneManager::NotifyOwner(WPARAM nCode, LPARAM lParam) const {
  // Without a site window nobody is asked, and the answer is 0.
  if (!m_pSite || !m_pSite->GetSafeHwnd()) return 0;
  return m_pSite->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, nCode, lParam);
}

BOOL CXTPDockingPaneManager::NotifyAction(XTPDockingPaneAction action, CXTPDockingPane* pPane) const {
  // The struct lives on the stack. That works because SendMessage returns after the site has
  // handled it, but the site must not keep the pointer. With no site bCancel stays FALSE and the
  // action goes on.
  XTP_DOCKINGPANE_ACTION a{action, pPane, FALSE};
  NotifyOwner(XTP_DPN_ACTION, reinterpret_cast<LPARAM>(&a));
  return a.bCancel;
}

void CXTPDockingPaneManager::SetTheme(XTPDockingPanePaintTheme theme) {
  CXTPDockingPanePaintManager* pm =
      theme == xtpPaneThemeOffice2003 ? new CXTPDockingPaneOffice2003Theme : new CXTPDockingPanePaintManager;
  // Replaces the former paint manager, so pointers to the old one are no longer valid. The theme
  // and metrics are set before the redraw, which lays the panes out with them.
  m_pPaintManager.reset(pm);
  pm->SetCurrentTheme(theme);
  pm->RefreshMetrics();
  RedrawPanes();
}

void CXTPDockingPaneManager::SetCustomTheme(CXTPDockingPanePaintManager* pTheme) {
  // Setting the current theme again must do nothing, since the reset would delete the very object
  // being set. The manager owns the theme from here on.
  if (!pTheme || pTheme == m_pPaintManager.get()) return;
  m_pPaintManager.reset(pTheme);
  RedrawPanes();
}

void CXTPDockingPaneManager::RedrawPanes() {
  for (auto& c : m_pLayout->m_arrContainers)
    if (c->m_hWnd) {
      // A theme can change the caption and border sizes, so the containers are laid out again and
      // not just repainted.
      c->RecalcLayout();
      c->Invalidate();
    }
  for (auto& p : m_pLayout->m_panels)
    if (p && p->m_hWnd) p->Invalidate();
  RecalcFrameLayout();
}

// Windows follow the places: docked containers are children of the site,
// the selected pane's window a child of its container; other windows hidden.
void CXTPDockingPaneManager::SyncWindows() {
  if (!m_pSite || !m_pSite->GetSafeHwnd()) {
    // Before the site is installed there is no parent to place the windows in; they are only shown
    // or hidden by their pane's state.
    for (auto& p : m_pLayout->m_arrPanes) p->SyncChild();
    return;
  }
  for (auto& c : m_pLayout->m_arrContainers) {
    CWnd* pParent = c->m_pMiniWnd ? static_cast<CWnd*>(c->m_pMiniWnd) : m_pSite;
    // FloatPane registers the container before its frame has a window; it is handled in the call
    // that follows.
    if (c->m_pMiniWnd && !c->m_pMiniWnd->m_hWnd) continue;
    if (!c->EnsureWindow(pParent)) continue;
    c->RecalcLayout();
  }
  for (auto& p : m_pLayout->m_arrPanes) {
    CWnd* w = p->GetChild();
    if (!w || !w->GetSafeHwnd()) continue;
    CXTPDockingPaneAutoHidePanel* slidIn = nullptr;
    for (auto& panel : m_pLayout->m_panels)
      if (panel && panel->m_pSlid == p.get()) slidIn = panel.get();
    // Moving or hiding the window here would take it out of the sliding window while the user
    // looks at it.
    if (slidIn) continue;  // the sliding window shows it
    // One pane window per container is visible, that of the selected tab. The container's window
    // must exist, as it becomes the parent.
    if (p->IsShown() && p->IsSelected() && p->m_pContainer->m_hWnd) {
      if (::GetParent(w->m_hWnd) != p->m_pContainer->m_hWnd) {
        w->SetParent(p->m_pContainer);
        // Remembered so that OnSizeParent can redraw the window once its container has its final
        // size.
        m_arrMoved.push_back(w->m_hWnd);
      }
      CRect rc = p->m_pContainer->GetPaneRect();
      w->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      w->ShowWindow(SW_SHOWNOACTIVATE);
    } else {
      w->ShowWindow(SW_HIDE);
    }
  }
}

void CXTPDockingPaneManager::RecalcFrameLayout(BOOL bDelay) {
  // A request made during a layout is dropped, since the layout itself may cause it and would
  // start over without end.
  if (!m_pSite || !m_pSite->GetSafeHwnd() || m_bInLayout) return;
  // A frame does the whole layout itself, bars included, and reaches OnSizeParent through the
  // layout's hidden window. bDelay has an effect only here.
  if (m_pSite->IsFrameWnd()) {
    auto* pFrame = static_cast<CFrameWnd*>(m_pSite);
    if (bDelay) pFrame->DelayRecalcLayout();
    else pFrame->RecalcLayout();
    return;
  }
  // Another kind of site sends no WM_SIZEPARENT, so the same structure is filled by hand with its
  // full client area.
  AFX_SIZEPARENTPARAMS layout{};
  ::GetClientRect(m_pSite->m_hWnd, &layout.rect);
  layout.hDWP = ::BeginDeferWindowPos(4);
  OnSizeParent(&layout);
  ::EndDeferWindowPos(layout.hDWP);
}

void CXTPDockingPaneManager::OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout) {
  if (!pLayout || m_bInLayout) return;
  m_bInLayout = TRUE;
  // A null hDWP means the frame only measures: the free rectangle is worked out but no window is
  // moved.
  const BOOL bMove = pLayout->hDWP != NULL;
  CRect rect(pLayout->rect);
  // The side panels lie at the frame's edges, inside the bars.
  const XTPDockingPaneDirection sides[4] = {xtpPaneDockTop, xtpPaneDockBottom, xtpPaneDockLeft, xtpPaneDockRight};
  for (XTPDockingPaneDirection d : sides)
    if (auto& p = m_pLayout->m_panels[d]) p->OnLayoutParent(m_pSite, rect, bMove);
  // Docked containers by slot, outermost first; one slot may stack several.
  std::vector<CXTPDockingPaneTabbedContainer*> docked;
  for (auto& c : m_pLayout->m_arrContainers)
    if (!c->IsFloating() && !c->m_arrPanes.empty()) docked.push_back(c.get());
  // Lower slots take their room first and so lie outermost; containers of one slot, and of one
  // stack, end up side by side, which the grouping loops below rely on. For example (-1, 0, 0)
  // comes before (0, 0, 1), and that before (0, 1, 0).
  std::stable_sort(docked.begin(), docked.end(), [](auto* a, auto* b) {
    if (a->m_nSlot != b->m_nSlot) return a->m_nSlot < b->m_nSlot;
    return a->m_nStack != b->m_nStack ? a->m_nStack < b->m_nStack : a->m_nTier < b->m_nTier;
  });
  const int split = m_pPaintManager->GetSplitterSize();
  for (size_t i = 0; i < docked.size();) {
    size_t j = i;
    while (j < docked.size() && docked[j]->m_nSlot == docked[i]->m_nSlot) j++;
    // The containers of a slot share its side, so the first one's direction holds for the group.
    XTPDockingPaneDirection d = docked[i]->m_direction;
    BOOL bVert = IsVertSide(d);
    // A container's wanted thickness within its selected pane's limits.
    auto wanted = [&](CXTPDockingPaneTabbedContainer* c) {
      int t = c->m_nDockedSize;
      if (CXTPDockingPane* p = c->m_pSelected) {
        int mn = bVert ? p->m_szMin.cx : p->m_szMin.cy, mx = bVert ? p->m_szMax.cx : p->m_szMax.cy;
        // A height limit is the pane window's: the slot also holds the caption and border.
        const int chrome = bVert ? 0 : 2 + (p->HasCaption() ? m_pPaintManager->GetCaptionHeight() : 0);
        // The minimum is applied last and wins if the two contradict; a limit of 0 means none. On
        // a left side, 300 wanted with a maximum of 250 gives 250.
        if (mx > 0) t = std::min(t, mx + chrome);
        if (mn > 0) t = std::max(t, mn + chrome);
      }
      return t;
    };
    // The stacks of the slot (containers of one stack share its thickness in tiers).
    std::vector<std::pair<size_t, size_t>> stacks;
    // Each pair is a half-open range of indexes into docked that share one stack number.
    for (size_t k = i; k < j;) {
      size_t e = k;
      while (e < j && docked[e]->m_nStack == docked[k]->m_nStack) e++;
      stacks.emplace_back(k, e);
      k = e;
    }
    // The slot's thickness: the largest stack's, within the room left.
    int room = (bVert ? rect.Width() : rect.Height()) - kMinViewRoom - split;
    int thick = 0;
    for (auto [b0, e0] : stacks) {
      int t = 0;
      // Tiers add up with a splitter between them: 100 and 150 with a splitter of 4 need 254.
      for (size_t k = b0; k < e0; k++) t += wanted(docked[k]) + (k > b0 ? split : 0);
      thick = std::max(thick, t);
    }
    // The view keeps its room: in a width of 300 with a splitter of 4, room is 276, so 400 wanted
    // becomes 276 and the slot takes 280. When room is negative the thickness is 0.
    thick = std::max(0, std::min(thick, room));
    const int length = bVert ? rect.Height() : rect.Width();
    const int n = int(stacks.size());
    // The number of stacks is no valid index and so means that none is maximized; if several are,
    // the last one counts.
    size_t maxStack = stacks.size();
    for (size_t s = 0; s < stacks.size(); s++)
      for (size_t k = stacks[s].first; k < stacks[s].second; k++)
        if (docked[k]->m_bMaximized) maxStack = s;
    // The slot's extent across the side.
    CRect slot;
    // The splitter's width is part of the slot, so containers get their pane area and the splitter
    // in one rectangle.
    switch (d) {
      case xtpPaneDockLeft: slot = CRect(rect.left, rect.top, rect.left + thick + split, rect.bottom); break;
      case xtpPaneDockRight: slot = CRect(rect.right - thick - split, rect.top, rect.right, rect.bottom); break;
      case xtpPaneDockTop: slot = CRect(rect.left, rect.top, rect.right, rect.top + thick + split); break;
      default: slot = CRect(rect.left, rect.bottom - thick - split, rect.right, rect.bottom); break;
    }
    int pos = bVert ? rect.top : rect.left;
    for (size_t s = 0; s < stacks.size(); s++) {
      // A maximized stack gets the whole length and the others 0. Otherwise the length is split
      // evenly and the last stack takes the rest: 301 among three gives 100, 100 and 101.
      int len = maxStack < stacks.size() ? (s == maxStack ? length : 0)
                                         : (s + 1 == stacks.size() ? (bVert ? rect.bottom : rect.right) - pos : length / n);
      // Tiers from the slot's top (left) edge: each its wanted thickness with its
      // splitter, the last what is left.
      int across = bVert ? slot.left : slot.top;
      const int acrossEnd = bVert ? slot.right : slot.bottom;
      for (size_t k = stacks[s].first; k < stacks[s].second; k++) {
        CXTPDockingPaneTabbedContainer* c = docked[k];
        // The last tier fills up to the slot's edge, so no gap stays when stacks want different
        // thicknesses. With wanted 100 and 150 and a splitter of 4, the tiers get 104 and 154 of
        // 258.
        const int t = k + 1 == stacks[s].second ? acrossEnd - across
                                                 : std::min(wanted(c) + split, std::max(0, acrossEnd - across));
        CRect rc = bVert ? CRect(across, pos, across + t, pos + len) : CRect(pos, across, pos + len, across + t);
        across += t;
        if (bMove && c->m_hWnd) {
          c->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
          // Containers squeezed to nothing, such as those beside a maximized one, are hidden;
          // SW_SHOWNA brings them back without activating.
          c->ShowWindow(len > 0 && t > 0 ? SW_SHOWNA : SW_HIDE);
          c->RecalcLayout();
        }
      }
      pos += len;
    }
    // The slot is cut off the free rectangle, so the next slot lies inside it.
    switch (d) {
      case xtpPaneDockLeft: rect.left += thick + split; break;
      case xtpPaneDockRight: rect.right -= thick + split; break;
      case xtpPaneDockTop: rect.top += thick + split; break;
      default: rect.bottom -= thick + split; break;
    }
    i = j;
  }
  // What the panes took is added to the total for the frame's size calculation; this must be done
  // before pLayout's rectangle is overwritten.
  pLayout->sizeTotal.cx += (pLayout->rect.right - pLayout->rect.left) - rect.Width();
  pLayout->sizeTotal.cy += (pLayout->rect.bottom - pLayout->rect.top) - rect.Height();
  pLayout->rect = rect;
  // A sliding window stays beside its panel.
  if (bMove)
    for (auto& p : m_pLayout->m_panels)
      if (p && p->m_pSlid) p->SlideOut(p->m_pSlid);
  // A pane window that changed containers painted (if at all) while its new
  // container had no size yet: it and its controls are drawn in their place.
  if (bMove) {
    std::vector<HWND> moved;
    // The list is emptied before the redraws, so each move leads to one redraw, and windows moved
    // meanwhile are kept for the next layout.
    moved.swap(m_arrMoved);
    for (HWND h : moved)
      if (::IsWindow(h) && ::IsWindowVisible(h))
        ::RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  // Must be reached on each pass through the layout, or later ones would be refused.
  m_bInLayout = FALSE;
}

void CXTPDockingPaneManager::SetDockingContext(CXTPDockingPaneContext* pContext) {
  // A drag in the old context ends first, so its stickers are gone before the context is deleted.
  if (m_pDockingContext) m_pDockingContext->End();
  m_pDockingContext.reset(pContext);
  // The manager owns the context and gives it the pointer it needs; Drag refuses to start without
  // one. Null removes the context, and GetDockingContext then makes a default one.
  if (pContext) pContext->m_pManager = this;
}

CXTPDockingPaneContext* CXTPDockingPaneManager::GetDockingContext() {
  if (!m_pDockingContext) SetDockingContext(new CXTPDockingPaneContext);
  return m_pDockingContext.get();
}
