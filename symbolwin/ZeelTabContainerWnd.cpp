/*
 * Makes child windows from the classes it was given, picks the visible ones from the layout
 * setting and the chosen tab, and places them beside a tab strip. Creation makes the children at
 * zero size; a resize then makes the strip if it is still absent, shows or hides windows by
 * m_bHidden, and positions them. The flags are the shared state: SelectTab sets them, and showing,
 * layout and event passing read them. Settings, key and drawing surface come from the owner, so
 * layout does nothing until the owner can supply settings.
 */
#include "ZeelTabContainerWnd.h"

#include "TickOwnerWalk.h"

#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

IMPLEMENT_DYNCREATE(CZeelTabContainerWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CZeelTabContainerWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_ERASEBKGND()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_CONTROL(CZephTabCtrl::TCN_ZEPH_SELCHANGE, CZeelTabContainerWnd::kIdTabs, OnTabSelChange)
  ON_MESSAGE(CZeelTabContainerWnd::kMsgToolSelected, OnToolSelected)
  ON_COMMAND_RANGE(6105, 6107, OnFontSizeCommand)
END_MESSAGE_MAP()

void RegisterZeelTabContainerClass() { (void)RUNTIME_CLASS(CZeelTabContainerWnd); }

namespace {
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// The container owns the child objects, so a child must not delete itself when its window goes.
// The slot is nulled, which makes a second call harmless.
void DestroyChild(CTickChildWnd*& p) {
  if (!p) return;
  if (p->m_hWnd) p->DestroyWindow();
  delete p;
  p = nullptr;
}
}  // namespace

CZeelTabContainerWnd::CZeelTabContainerWnd() = default;

// If the container's window went first, Windows has already destroyed the children's windows, and
// only the objects remain to be deleted.
CZeelTabContainerWnd::~CZeelTabContainerWnd() {
  for (CTickChildWnd*& p : m_pChild) DestroyChild(p);
  if (m_tabStrip.m_hWnd) {
    m_tabStrip.DeleteAllItems();
    m_tabStrip.DestroyWindow();
  }
}

// Call this before the window is created, because OnCreate builds the children from these classes.
// A null array clears the slots, and a slot without a class gets no child.
void CZeelTabContainerWnd::SetChildClasses(CRuntimeClass* const pClasses[kChildren]) {
  for (int i = 0; i < kChildren; i++) m_pChildClass[i] = pClasses ? pClasses[i] : nullptr;
}

void CZeelTabContainerWnd::SetTabTitleIds(const int nIds[kChildren]) {
  for (int i = 0; i < kChildren; i++) m_nTabTitleId[i] = nIds ? nIds[i] : -1;
}

// Changes only the flags and the index; the caller applies them with ShowChildren and
// LayoutChildren. In layout 2 child 0 stays visible and tabs count from child 1, so index 1 shows
// children 0 and 2 and hides 1 and 3. In layout 1 the same index shows child 1 alone.
BOOL CZeelTabContainerWnd::SelectTab(int nIndex) {
  CTickModeData* pData = GetModeData();
  if (!pData || nIndex < 0 || nIndex >= kChildren) return FALSE;
  if (pData->GetCurrentLayout() == 2) {
    m_bHidden[0] = FALSE;
    for (int i = 1; i < kChildren; i++) m_bHidden[i] = i != nIndex + 1;
  } else {
    for (int i = 0; i < kChildren; i++) m_bHidden[i] = i != nIndex;
  }
  m_nCurTab = nIndex;
  return TRUE;
}

void CZeelTabContainerWnd::RepaintChildren() {
  ForShown([](CTickChildWnd* p) {
    if (p->IsWindowVisible()) {
      p->Invalidate(FALSE);
      // Paints at once instead of waiting for the next WM_PAINT from the queue.
      p->UpdateWindow();
    }
  });
  if (m_tabStrip.m_hWnd && m_tabStrip.IsWindowVisible()) {
    m_tabStrip.Invalidate(FALSE);
    m_tabStrip.UpdateWindow();
  }
}

// ---- owners

CWnd* CZeelTabContainerWnd::GetOwnerPane() { return m_hWnd ? GetParent() : m_pOwnerWnd; }

// Climbs the parent chain from the owner. An owner without a window handle has no parent to ask,
// so the climb ends there.
BOOL CZeelTabContainerWnd::IsInTickPane() {
  for (CWnd* p = GetOwnerPane(); p; p = p->GetSafeHwnd() ? p->GetParent() : nullptr)
    if (dynamic_cast<CTickPaneWnd*>(p)) return TRUE;
  return FALSE;
}

BOOL CZeelTabContainerWnd::GetOwnerPaneRecord() {
  ITickChildOwner* pOwner = FindTickChildOwner(GetOwnerPane());
  return pOwner && pOwner->IsTickPaneOwner() ? pOwner->IsOwnerAlive() : TRUE;
}

CStockKey* CZeelTabContainerWnd::GetStockKey() { return OwnerStockKeyOf(GetOwnerPane()); }

CDC* CZeelTabContainerWnd::GetMemDC(int cx, int cy, BOOL bRecreate) { return OwnerMemDCOf(GetOwnerPane(), cx, cy, bRecreate); }

CTickModeData* CZeelTabContainerWnd::GetModeData() { return OwnerModeDataOf(GetOwnerPane()); }

// ---- the children

BOOL CZeelTabContainerWnd::CreateChildren() {
  // New children collect here and reach m_pChild only when all of them succeed, so a failed
  // attempt leaves the slots as they were.
  CTickChildWnd* made[kChildren] = {};
  BOOL bOk = TRUE;
  for (int i = 0; i < kChildren && bOk; i++) {
    CRuntimeClass* pClass = GetChildClass(i);
    if (!pClass) continue;
    CObject* pObject = pClass->CreateObject();
    auto* pChild = dynamic_cast<CTickChildWnd*>(pObject);
    if (!pChild) {
      // This object never entered made, so the cleanup loop would miss it. The pointer may also be
      // null, which delete accepts.
      delete pObject;
      bOk = FALSE;
      break;
    }
    // Stored before Create, so that the cleanup loop also frees a child whose window could not be
    // made.
    made[i] = pChild;
    // The pane is set before Create, so the child already has it while its window is being
    // created.
    if (auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane())) pChild->SetOwnerPane(pPane);
    bOk = pChild->Create(NULL, "", kChildStyle, CRect(0, 0, 0, 0), this, static_cast<UINT>(i + 1));
  }
  if (bOk) std::swap(made, m_pChild);
  for (CTickChildWnd*& p : made) DestroyChild(p);  // a failed attempt's, or the slots replaced
  return bOk;
}

// Called on each resize, but does its work once: an existing strip ends it at the first check.
void CZeelTabContainerWnd::CreateTabStrip() {
  CTickModeData* pData = GetModeData();
  if (!pData || !m_bShowTabs || m_tabStrip.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // A client area under 19 pixels high gets no strip yet; a later, larger resize tries again.
  if (rc.Height() < kTabHeight + 1) return;
  if (!m_tabStrip.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kIdTabs)) return;
  // The strip has no size yet and stays hidden until LayoutChildren places it.
  m_tabStrip.ShowWindow(SW_HIDE);
  m_tabStrip.ShowMenuButton(FALSE);
  ApplyTabLook();
  m_tabStrip.DeleteAllItems();
  const int nLayout = pData->GetCurrentLayout();
  for (int i = 0; i < kChildren; i++) {
    // Layout 1 offers a tab for each titled child. Layout 2 leaves out the fixed child 0, which is
    // why SelectTab adds 1 to the index there.
    if (!(nLayout == 1 || (nLayout == 2 && i != 0)) || m_nTabTitleId[i] < 0) continue;
    CString text;
    text.LoadString(static_cast<UINT>(m_nTabTitleId[i]));
    m_tabStrip.InsertItem(-1, text);
  }
  m_tabStrip.RecalcLayout();
  m_tabStrip.SetCurSel(m_nCurTab, FALSE);
  m_tabStrip.SetTabFont(GetRoleFont(0, FALSE), FALSE);
}

// Brings the windows in line with m_bHidden. An existing child is told before it appears, while
// one without a window must first get it from EnsureCreated. A hidden child is told after its
// window has gone from view.
void CZeelTabContainerWnd::ShowChildren() {
  for (int i = 0; i < kChildren; i++) {
    CTickChildWnd* p = m_pChild[i];
    if (!p) continue;
    if (!m_bHidden[i] && p->m_hWnd) {
      p->OnShowChild(TRUE);
      p->ShowWindow(SW_SHOW);
    } else if (!m_bHidden[i]) {
      p->EnsureCreated(this, i);
      p->ShowWindow(SW_SHOW);
      p->OnShowChild(TRUE);
    } else if (p->m_hWnd) {
      p->ShowWindow(SW_HIDE);
      p->OnShowChild(FALSE);
    }
  }
}

// Works on its own copy of the rectangle and cuts the strip's band out of it. For a client height
// of 100 the area is 1 to 99: a strip above takes 1 to 19 and leaves 19 to 99, a strip below takes
// 81 to 99 and leaves 1 to 81.
void CZeelTabContainerWnd::LayoutChildren(CRect rc) {
  CTickModeData* pData = GetModeData();
  if (!pData) return;
  rc.DeflateRect(1, 1);
  CRect rcTab = rc;
  if (m_bShowTabs) {
    m_nTabAlign = pData->GetTabAlignType();
    // The strip was made before the side was read: its tags follow the side.
    if (m_tabStrip.m_hWnd && m_tabStrip.GetColorSchemeNo() != m_nTabAlign) ApplyTabLook();
    if (m_nTabAlign == 2) {
      rcTab.top = rc.bottom - kTabHeight;
      rc.bottom -= kTabHeight;
    } else {
      rcTab.bottom = rc.top + kTabHeight;
      rc.top += kTabHeight;
    }
    // A strip below can start above the window: at a client height of 10 its top comes to -9, is
    // raised to 0, and 9 pixels remain, too few for the 18 it needs.
    rcTab.top = std::max(0, static_cast<int>(rcTab.top));
    if (rcTab.Height() < kTabHeight) {
      if (IsWindowVisible()) {
        m_tabStrip.DeleteAllItems();
        if (m_tabStrip.m_hWnd) m_tabStrip.DestroyWindow();
        for (CTickChildWnd*& p : m_pChild) DestroyChild(p);
      } else {
        if (m_tabStrip.m_hWnd) m_tabStrip.ShowWindow(SW_HIDE);
        for (CTickChildWnd* p : m_pChild)
          if (p && p->m_hWnd) p->ShowWindow(SW_HIDE);
      }
      return;
    }
  }
  if (pData->GetCurrentLayout() == 1) {
    ForShown([&](CTickChildWnd* p) {
      p->ShowWindow(SW_SHOW);
      p->MoveWindow(rc);
      p->UpdateWindow();
    });
  } else if (pData->GetCurrentLayout() == 2) {
    // The split needs a device context because the lower child measures its fonts to tell its
    // height.
    CClientDC dc(this);
    LayoutSplit(&dc, rc);
  }
  if (m_bShowTabs && m_tabStrip.m_hWnd) {
    m_tabStrip.ShowWindow(SW_SHOW);
    m_tabStrip.MoveWindow(rcTab);
    m_tabStrip.UpdateWindow();
  }
}

// The lower child gets the height it asks for and the upper one the rest, less the gap. In an area
// from 19 to 199 a wish of 65 puts the lower child at 134 to 199 and ends the upper one at 124.
// Without a visible lower child the upper one fills the area.
void CZeelTabContainerWnd::LayoutSplit(CDC* pDC, const CRect& rc) {
  CTickChildWnd* pUpper = m_pChild[0];
  if (!pUpper || !pUpper->m_hWnd) return;
  CTickChildWnd* pLower = nullptr;
  for (int i = 1; i < kChildren; i++)
    if (m_pChild[i] && !m_bHidden[i] && m_pChild[i]->m_hWnd) pLower = m_pChild[i];
  CRect rcUpper = rc;
  if (pLower) {
    // GetPreferredWidth is used as a height here; the clamp keeps a large wish inside the area.
    const int h = std::clamp(pLower->GetPreferredWidth(pDC), 0, static_cast<int>(rc.Height()));
    CRect rcLower(rc.left, rc.bottom - h, rc.right, rc.bottom);
    pLower->ShowWindow(SW_SHOW);
    pLower->MoveWindow(rcLower);
    pLower->UpdateWindow();
    // Keeps the upper rectangle from turning negative when the lower child takes nearly all the
    // height.
    rcUpper.bottom = std::max(rc.top, rcLower.top - kSplitGap);
  }
  pUpper->ShowWindow(SW_SHOW);
  pUpper->MoveWindow(rcUpper);
  pUpper->UpdateWindow();
}

// ---- messages

int CZeelTabContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Returning -1 makes Windows abandon the creation, so a container whose children failed does not
  // come up.
  return CreateChildren() ? 0 : -1;
}

// The order matters: the strip and the children's windows must exist before LayoutChildren can
// place them.
void CZeelTabContainerWnd::OnSize(UINT, int, int) {
  CRect rc;
  GetClientRect(&rc);
  CreateTabStrip();
  ShowChildren();
  LayoutChildren(rc);
}

void CZeelTabContainerWnd::OnMouseMove(UINT, CPoint) { ::SetCursor(::LoadCursor(NULL, IDC_ARROW)); }

// Sets no cursor and skips the default handling; OnMouseMove sets the arrow instead.
BOOL CZeelTabContainerWnd::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }

// TRUE tells Windows the background is done, which avoids flicker, as OnDraw fills the whole clip
// area itself.
BOOL CZeelTabContainerWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CZeelTabContainerWnd::OnTabSelChange() {
  m_nCurTab = m_tabStrip.GetCurSel();
  SelectTab(m_nCurTab);
  ShowChildren();
  CRect rc;
  GetClientRect(&rc);
  LayoutChildren(rc);
  // Hidden children are passed over by symbol events, so the one just shown is brought to the
  // current symbol last.
  OnSymbolChange();
}

// The message map admits 6105 to 6107, so the last branch is 6107, the reset.
void CZeelTabContainerWnd::OnFontSizeCommand(UINT nID) {
  CTickModeData* pData = GetModeData();
  if (!pData) return;
  const BOOL bChanged = nID == 6105 ? pData->IncreaseFontSize()
                        : nID == 6106 ? pData->DecreaseFontSize()
                                      : pData->ResetFontSize();
  if (!bChanged) return;
  // A compact strip lays itself out again for the new font (its quote line's height).
  if (CWnd* pOwner = GetOwnerPane(); pOwner && pOwner->GetSafeHwnd() && !IsInTickPane())
    pOwner->SendMessage(WM_SIZE, 0, 0);
  // SendMessage returns after the owner has handled the resize, so the children take the new font
  // in the new layout.
  OnFontChange();
}

// ---- the pane's calls

void CZeelTabContainerWnd::OnSymbolChange() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // Laid out again first, since the lower child's height can depend on the symbol, as it does in
  // CMiniLumoQuoteWnd.
  LayoutChildren(rc);
  ForShown([](CTickChildWnd* p) { p->OnSymbolChange(); });
  if (m_tabStrip.m_hWnd) m_tabStrip.Invalidate(FALSE);
  Invalidate(FALSE);
}

void CZeelTabContainerWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  ForShown([&](CTickChildWnd* p) { p->OnVeltDataNotify(nKind, pRecord, bMatched); });
}

void CZeelTabContainerWnd::OnFontChange() {
  ForShown([](CTickChildWnd* p) { p->OnFontChange(); });
  if (m_tabStrip.m_hWnd && m_tabStrip.IsWindowVisible()) {
    m_tabStrip.SetTabFont(GetRoleFont(0, FALSE), FALSE);
    m_tabStrip.Invalidate(FALSE);
  }
}

// Unlike the other events, this one also reaches hidden children that have a window, so they do
// not come back in old colours.
void CZeelTabContainerWnd::OnColorChange() {
  for (CTickChildWnd* p : m_pChild)
    if (p && p->m_hWnd) p->OnColorChange();
  if (m_tabStrip.m_hWnd) {
    ApplyTabLook();  // the strip paints on the scheme's colour 20
    m_tabStrip.Invalidate(FALSE);
  }
  if (m_hWnd) Invalidate(FALSE);
}

void CZeelTabContainerWnd::ApplyTabLook() {
  // The tags' family follows the tabs' side (1 above, 2 below), their colours the scheme's style.
  CColorScheme* pScheme = GetColorScheme();
  m_tabStrip.SetColorScheme(m_nTabAlign, pScheme ? pScheme->GetStyle() : 0);
}

// Coming into view is handled as a symbol change, which renews both the layout and the children's
// data.
void CZeelTabContainerWnd::OnShowChild(BOOL bShown) {
  if (bShown) OnSymbolChange();
}

void CZeelTabContainerWnd::OnReload() {
  ForShown([](CTickChildWnd* p) { p->OnReload(); });
}

// Paints the background alone; the children draw in their own windows.
void CZeelTabContainerWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetColorScheme()) return;
  CRect client;
  GetClientRect(&client);
  CRect clip;
  pDC->GetClipBox(&clip);
  CDC* pMem = GetMemDC(client.Width(), client.Height(), FALSE);
  // Without an off-screen surface the drawing goes straight to pDC and the copy at the end is
  // skipped.
  CDC* pTo = pMem ? pMem : pDC;
  CTickModeData* pData = GetModeData();
  if (pData && pData->GetCurrentLayout() != 1)
    GradientFillRect(pTo, clip, SchemeColor(435), SchemeColor(436), GRADIENT_FILL_RECT_H);
  else
    pTo->FillSolidRect(clip, SchemeColor(20));
  // When the owning pane is no longer alive, what was drawn off screen is not copied to the
  // window.
  if (GetOwnerPaneRecord() && pMem)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}
