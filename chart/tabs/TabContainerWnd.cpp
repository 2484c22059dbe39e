/*
 * Hosts up to kTabs child windows in one area above a tab strip, one shown at a time. The page
 * supplies a runtime class and a caption ID per slot; child objects are built from those classes,
 * and a child's window is made when its tab is first shown. Sizing and tab clicks run the same
 * sequence: create what is missing, show or hide by the m_bTabHidden flags, then place the
 * windows. When a visible container gets too low for the strip, strip and child windows are torn
 * down, and a later size with room builds them again. Symbol, font and data notices are handed on
 * to the children.
 */
#include "TabContainerWnd.h"

#include <algorithm>
#include <cstring>

#include "ColorScheme.h"
#include "TickPaneWnd.h"

IMPLEMENT_DYNCREATE(CTabContainerWnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTabContainerWnd, CTickNoToolChildWnd)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_CONTROL(CZephTabCtrl::TCN_ZEPH_SELCHANGE, CTabContainerWnd::kIdTabs, OnTabChanged)
  ON_MESSAGE(CTabContainerWnd::kMsgToolSelected, OnToolSelected)
END_MESSAGE_MAP()

void RegisterTabContainerClass() { (void)RUNTIME_CLASS(CTabContainerWnd); }

CTabContainerWnd::CTabContainerWnd() {
  // The page sets both right after making the container; until then no tab.
  std::fill(std::begin(m_pTabClass), std::end(m_pTabClass), nullptr);
  // A negative ID means no caption: CreateTabStrip adds no item for that slot.
  std::fill(std::begin(m_nTabTitleID), std::end(m_nTabTitleID), -1);
}

// The container owns its children. Each window is destroyed while its object is still complete, so
// the derived class's own destroy handlers run; children that never got a window are only deleted.
CTabContainerWnd::~CTabContainerWnd() {
  for (CTickChildWnd*& p : m_pTabChild) {
    if (p && p->m_hWnd) p->DestroyWindow();
    delete p;
    p = nullptr;
  }
}

// A null array clears every slot. A slot that already holds a child keeps it, since CreateChildren
// fills empty slots only.
void CTabContainerWnd::SetTabClasses(CRuntimeClass* const pClasses[kTabs]) {
  for (int i = 0; i < kTabs; i++) m_pTabClass[i] = pClasses ? pClasses[i] : nullptr;
}

void CTabContainerWnd::SetTabTitles(const int nTitleIDs[kTabs]) {
  for (int i = 0; i < kTabs; i++) m_nTabTitleID[i] = nTitleIDs ? nTitleIDs[i] : -1;
}

// Picks the starting tab. Once the strip exists the call is ignored, so it cannot override the
// user's choice.
void CTabContainerWnd::PresetTab(int nIndex) {
  if (m_wndTabs.m_hWnd) return;
  SelectTab(nIndex);
}

// Changes only the flags and the current index; ShowChildren and LayoutChildren must follow for
// the windows to match. An index out of range returns 0 and leaves the selection as it was.
int CTabContainerWnd::SelectTab(int nIndex) {
  if (nIndex < 0 || nIndex >= kTabs) return 0;
  for (int i = 0; i < kTabs; i++) m_bTabHidden[i] = i != nIndex;
  m_nCurTab = nIndex;
  return 1;
}

// Walks up the base classes, so a class derived from either chart counts too; a null child gives
// FALSE.
BOOL CTabContainerWnd::IsChartModule(CTickChildWnd* pChild) {
  // The Hong Kong module's two charts, known here by name only: they live
  // with the module page, above this folder.
  for (CRuntimeClass* c = pChild ? pChild->GetRuntimeClass() : nullptr; c; c = c->m_pBaseClass)
    if (std::strcmp(c->m_lpszClassName, "CTickChartHKModuleWnd") == 0 ||
        std::strcmp(c->m_lpszClassName, "CTickKHKModuleWnd") == 0)
      return TRUE;
  return FALSE;
}

CTickChildWnd* CTabContainerWnd::GetToolChild() {
  for (int i = 0; i < kTabs; i++) {
    CTickChildWnd* p = m_pTabChild[i];
    if (p && !m_bTabHidden[i] && ::IsWindow(p->m_hWnd) && IsChartModule(p)) return p;
  }
  return nullptr;
}

// TRUE when the client height less the one-pixel border is at least kStripHeight. LayoutChildren
// applies the same test, so the two must change together.
BOOL CTabContainerWnd::HasTabSpace() {
  if (!m_hWnd) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  return rc.bottom - std::max(0, static_cast<int>(rc.bottom) - kStripHeight) >= kStripHeight;
}

// ---- the strip and the children

BOOL CTabContainerWnd::CreateTabStrip() {
  if (!HasTabSpace() || m_wndTabs.m_hWnd) return FALSE;
  if (!m_wndTabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kIdTabs)) return FALSE;
  // Stays hidden and without size until LayoutChildren places it.
  m_wndTabs.ShowWindow(SW_HIDE);
  m_wndTabs.ShowMenuButton(FALSE);  // no rotation here
  m_wndTabs.DeleteAllItems();
  for (int i = 0; i < kTabs; i++) {
    if (m_nTabTitleID[i] < 0) continue;
    CString caption;
    caption.LoadString(static_cast<UINT>(m_nTabTitleID[i]));
    m_wndTabs.InsertItem(std::min(i, m_wndTabs.GetItemCount()), caption);
  }
  m_wndTabs.RecalcLayout();
  m_wndTabs.SetCurSel(m_nCurTab, FALSE);
  if (GetModeData()) m_wndTabs.SetTabFont(GetRoleFont(0, FALSE), FALSE);
  return TRUE;
}

// Makes objects only, no windows. On failure the children already made stay in their slots, and
// the next call carries on with the empty ones.
BOOL CTabContainerWnd::CreateChildren() {
  for (int i = 0; i < kTabs; i++) {
    if (m_pTabChild[i] || !m_pTabClass[i]) continue;
    CObject* pObject = m_pTabClass[i]->CreateObject();
    auto* pChild = dynamic_cast<CTickChildWnd*>(pObject);
    if (!pChild) {
      delete pObject;
      return FALSE;
    }
    CWnd* pPane = GetOwnerPane();
    if (!pPane) {
      delete pChild;
      return FALSE;
    }
    // The pane is set before EnsureCreated makes the window, so the child already knows it during
    // creation.
    pChild->SetOwnerPane(pPane);
    m_pTabChild[i] = pChild;
  }
  return TRUE;
}

void CTabContainerWnd::ShowChildren() {
  if (!HasTabSpace()) return;
  CreateChildren();
  for (int i = 0; i < kTabs; i++) {
    CTickChildWnd* p = m_pTabChild[i];
    if (!p) continue;
    if (!m_bTabHidden[i]) {
      // A child whose window cannot be made is skipped here and tried again at the next size or
      // tab change.
      if (!p->m_hWnd && !p->EnsureCreated(this, i)) continue;
      p->ShowWindow(SW_SHOW);
      p->OnShowChild(TRUE);
    } else if (p->m_hWnd) {
      p->ShowWindow(SW_HIDE);
    }
  }
}

void CTabContainerWnd::LayoutChildren(const CRect& rcClient) {
  CRect rc = rcClient;
  // Leaves one pixel on each side for the frame OnDraw paints. With a strip height of 20, say, a
  // 300 x 200 client gives a strip from y 179 to 199 and a child from y 1 to 179.
  rc.DeflateRect(1, 1);
  const int top = std::max(0, static_cast<int>(rc.bottom) - kStripHeight);
  if (rc.bottom - top >= kStripHeight) {
    for (int i = 0; i < kTabs; i++) {
      CTickChildWnd* p = m_pTabChild[i];
      if (!p || m_bTabHidden[i] || !p->m_hWnd) continue;
      p->ShowWindow(SW_SHOW);
      p->MoveWindow(rc.left, rc.top, rc.Width(), std::max(0, top - static_cast<int>(rc.top)));
      p->UpdateWindow();
    }
    if (m_wndTabs.m_hWnd) {
      m_wndTabs.ShowWindow(SW_SHOW);
      m_wndTabs.MoveWindow(rc.left, top, rc.Width(), rc.bottom - top);
      m_wndTabs.UpdateWindow();
    }
    return;
  }
  // Too low for the strip: a visible container drops its windows, while one that is not visible
  // only hides them, so its children keep their state.
  if (IsWindowVisible()) {
    DestroyChildren();
    return;
  }
  if (m_wndTabs.m_hWnd) m_wndTabs.ShowWindow(SW_HIDE);
  for (CTickChildWnd* p : m_pTabChild)
    if (p && p->m_hWnd) p->ShowWindow(SW_HIDE);
}

void CTabContainerWnd::DestroyChildren() {
  if (m_wndTabs.m_hWnd) {
    m_wndTabs.DeleteAllItems();
    m_wndTabs.DestroyWindow();
  }
  for (CTickChildWnd*& p : m_pTabChild) {
    // A child without a window stays in its slot for later use; the destructor deletes it if it is
    // never shown.
    if (!p || !p->m_hWnd) continue;
    p->DestroyWindow();
    delete p;
    p = nullptr;
  }
}

// ---- messages

void CTabContainerWnd::OnSize(UINT, int, int) {
  // The order matters: the strip and the children's windows must exist before LayoutChildren can
  // move them.
  CRect rc;
  GetClientRect(&rc);
  CreateTabStrip();
  ShowChildren();
  LayoutChildren(rc);
}

void CTabContainerWnd::OnDestroy() {
  // Windows sends WM_DESTROY to a parent before its children, so the child windows still exist
  // here and can be destroyed in order.
  DestroyChildren();
  CTickNoToolChildWnd::OnDestroy();
}

void CTabContainerWnd::OnTabChanged() {
  CTickNoToolChildWnd::OnLButtonDown(MK_LBUTTON, CPoint(0, 0));
  const int s = m_wndTabs.GetCurSel();
  if (s < 0 || s >= kTabs) return;
  SelectTab(s);
  ShowChildren();
  CRect rc;
  GetClientRect(&rc);
  LayoutChildren(rc);
  // Brings the newly shown child to the current symbol, which may have changed while it was
  // hidden.
  OnSymbolChange();
}

LRESULT CTabContainerWnd::OnToolSelected(WPARAM, LPARAM) {
  // The page's tool target is asked of GetToolChild; nothing else to hand on here.
  return 0;
}

// ---- the pane's calls

void CTabContainerWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  ForShown([&](CTickChildWnd* p) { p->OnVeltDataNotify(nKind, pRecord, bMatched); });
}

void CTabContainerWnd::OnReload() {
  ForShown([](CTickChildWnd* p) { p->OnReload(); });
}

void CTabContainerWnd::OnSymbolChange() {
  ForShown([](CTickChildWnd* p) { p->OnSymbolChange(); });
  if (m_hWnd) Invalidate(TRUE);
}

void CTabContainerWnd::OnShowChild(BOOL bShown) {
  if (bShown) OnSymbolChange();
}

void CTabContainerWnd::OnFontChange() {
  if (GetModeData() && m_wndTabs.m_hWnd) m_wndTabs.SetTabFont(GetRoleFont(0, FALSE), TRUE);
  ForShown([](CTickChildWnd* p) { p->OnFontChange(); });
}

void CTabContainerWnd::OnColorChange() {
  // Goes through every child that has a window, hidden tabs included, so a tab shown later already
  // has the new colours.
  for (CTickChildWnd* p : m_pTabChild)
    if (p && p->m_hWnd) p->OnColorChange();
  if (m_wndTabs.m_hWnd) m_wndTabs.Invalidate(FALSE);  // the strip paints in the scheme's colours
  if (m_hWnd) Invalidate(TRUE);
}

void CTabContainerWnd::BroadcastModuleMessage() {
  // Sent, not posted, and deep: it reaches the children's own child windows and returns after they
  // have handled it.
  if (m_hWnd) SendMessageToDescendants(kMsgModule, 0, 0, TRUE, FALSE);
}

void CTabContainerWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetColorScheme()) return;
  CRect client;
  GetClientRect(&client);
  CRect clip;
  pDC->GetClipBox(&clip);
  // Without an off-screen surface everything is painted straight onto pDC and the final copy is
  // skipped.
  CDC* pMem = GetMemDC(client.Width(), client.Height(), FALSE);
  CDC* pTo = pMem ? pMem : pDC;
  pTo->FillSolidRect(clip, SchemeColor(20));
  if (GetOwnerPaneRecord()) DrawModuleFrame(this, pTo, CRect(client.left, client.top, client.right - 1, client.bottom - 1));
  if (pMem) pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}
