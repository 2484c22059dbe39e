/*
 * Keeps one child view over the client area and passes the pane's symbol, visibility, fonts,
 * reloads, size, printing and keys down to it. The view is made on the first OnShowChild(TRUE) and
 * kept through later hiding until OnDestroy or the destructor drops it, so handlers check the
 * pointer, and most of them the view's m_hWnd too, before using it. m_pStockAttr is only a
 * borrowed cache, and TakeSymbol or OnSymbolChange refreshes it before each use here. Clicks and
 * focus travel the other way, up to the tick pane.
 */
#include "TickHKWnd.h"

#include <zephStock.h>

#include "ColorScheme.h"
#include "HKModuleViewWnd.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneMessages.h"
#include "TickPaneWnd.h"

IMPLEMENT_DYNCREATE(CTickHKWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickHKWnd, CTickChildWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(WM_PANE_TOOL_SELECTED, OnToolActivate)
END_MESSAGE_MAP()

CTickHKWnd::CTickHKWnd() = default;

CTickHKWnd::~CTickHKWnd() { DropModuleView(); }

// Called from OnDestroy, the destructor and CreateModuleView. Clearing the pointer at the end lets
// these calls follow one another, because a later one finds null and deletes nothing.
void CTickHKWnd::DropModuleView() {
  // A view with a window deletes itself when the window goes.
  if (m_pModuleView && m_pModuleView->m_hWnd)
    m_pModuleView->DestroyWindow();
  else
    delete m_pModuleView;
  m_pModuleView = nullptr;
}

void CTickHKWnd::OnDestroy() {
  // The view goes first, while its parent window still exists.
  DropModuleView();
  CWnd::OnDestroy();
}

BOOL CTickHKWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps painting and erasing of this window out of the area the view covers.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

// Refreshes the cached key and, if the pane is visible, may move the keyboard to it. A hidden pane
// never takes the focus here.
void CTickHKWnd::TakeSymbol() {
  m_pStockAttr = GetStockKey();
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  if (m_pStockAttr && pPane && pPane->GetSafeHwnd() && pPane->IsWindowVisible()) {
    // Only the page's active frame takes the keyboard.
    CWnd* pFrame = pPane->GetParent();
    auto* pView = dynamic_cast<CPageViewWnd*>(pFrame ? pFrame->GetParent() : nullptr);
    // A pane that is not inside a page view has no active frame to compare with, so it gets the
    // focus at once.
    if (!pView || static_cast<CWnd*>(pView->GetActiveFrame()) == pFrame) pPane->SetFocus();
  }
}

BOOL CTickHKWnd::CreateModuleView() {
  DropModuleView();
  auto* pView = new CHKModuleViewWnd;
  CRect client;
  GetClientRect(&client);
  // The pane's symbol is the page's before it binds its key.
  CString id;
  if (CStockKey* pKey = GetStockKey()) pKey->GetID(id);
  // With no key or an empty ID the page's own settings stay as they are.
  if (!id.IsEmpty()) pView->GetPage().GetSettings().SetActiveSymbol(id, 1, 1);
  if (!pView->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, this, kViewID)) {
    delete pView;
    return FALSE;
  }
  // Stored only after Create succeeds. A failure leaves the pointer null, so the next
  // OnShowChild(TRUE) tries again.
  m_pModuleView = pView;
  TakeSymbol();
  m_pModuleView->SetStockAttr(m_pStockAttr);
  m_pModuleView->OnInitialUpdate();
  m_bViewCreated = TRUE;
  return TRUE;
}

void CTickHKWnd::OnShowChild(BOOL bShown) {
  if (bShown && !m_pModuleView) {
    CreateModuleView();
    if (m_hWnd) Invalidate();
  } else {
    m_pStockAttr = nullptr;
  }
  // Hiding keeps the view and only turns its data notifications off; showing turns them on again.
  if (m_pModuleView && m_pModuleView->m_hWnd) m_pModuleView->EnableDataNotify(bShown);
}

void CTickHKWnd::OnSymbolChange() {
  m_pStockAttr = GetStockKey();
  if (!m_pStockAttr || !m_pModuleView || !m_pModuleView->m_hWnd) return;
  m_pModuleView->SetStockAttr(m_pStockAttr);
  CString id;
  static_cast<CStockKey*>(m_pStockAttr)->GetID(id);
  // The message carries a pointer into the local string, so it has to be sent, not posted: the
  // buffer is gone once this method returns.
  m_pModuleView->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(id)), 0);
}

void CTickHKWnd::OnFontChange() {
  if (m_pModuleView && m_pModuleView->m_hWnd) m_pModuleView->ApplyFontSettings();
}

void CTickHKWnd::OnColorChange() {
  TakeSymbol();
  if (m_hWnd) Invalidate();
}

void CTickHKWnd::OnReload() {
  if (m_pModuleView && m_pModuleView->m_hWnd && m_pModuleView->GetPage().m_hWnd) m_pModuleView->GetPage().ReloadData();
}

void CTickHKWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !GetModeData() || !GetColorScheme()) return;
  if (m_pModuleView && m_pModuleView->m_hWnd) m_pModuleView->DrawTo(pDC, nScale);
}

void CTickHKWnd::OnActivateTools(BOOL bActive) {
  if (bActive && m_pModuleView && m_pModuleView->GetPage().m_hWnd)
    m_pModuleView->GetPage().SendMessage(WM_PANE_TOOL_SELECTED, 13, bActive);
}

LRESULT CTickHKWnd::OnToolActivate(WPARAM, LPARAM lParam) {
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  if (pPane && pPane->GetToolHostWnd() && lParam == 1) pPane->SetActiveToolChild(this);
  if (m_pActiveToolChild && m_pActiveToolChild->GetSafeHwnd()) m_pActiveToolChild->SendMessage(WM_PANE_TOOL_SELECTED, 13, 1);
  return 0;
}

void CTickHKWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  if (pPane && pPane->GetSafeHwnd()) {
    // The pane expects its own client coordinates. If this window starts at (100, 40) in the pane,
    // a click at (5, 7) is posted as (105, 47).
    MapWindowPoints(pPane, &point, 1);
    pPane->PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
  }
  CTickChildWnd::OnLButtonDown(nFlags, point);
}

void CTickHKWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  // Only the key code is passed on; the repeat count and flags reach the view as 0.
  if (m_pModuleView && m_pModuleView->m_hWnd) m_pModuleView->SendMessage(WM_KEYDOWN, nChar, 0);
}

void CTickHKWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised or empty size is ignored, so the view keeps its last real size.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (m_pModuleView && m_pModuleView->m_hWnd) m_pModuleView->MoveWindow(0, 0, cx, cy);
}

void CTickHKWnd::OnSetFocus(CWnd*) {
  if (CTickPaneWnd* pPane = GetTickPane(nullptr); pPane && pPane->GetSafeHwnd()) pPane->SetFocus();
}

void CTickHKWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  // The page's chart tools are the pane's while the page's tool host is the pane's.
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  CWnd* pHost = pPane ? pPane->GetToolHostWnd() : nullptr;
  CHKPageWnd* pPage = m_pModuleView ? &m_pModuleView->GetPage() : nullptr;
  // The hosts are compared so that the pane is told about tools only when it and the page share
  // the same host window.
  if (pHost && pPage && pPage->m_hWnd && pHost == pPage->GetToolHostWnd()) pPane->OnChildShowTools(pHost, bShow);
  CWnd::OnShowWindow(bShow, nStatus);
}
