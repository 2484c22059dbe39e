/*
 * Hosts a company profile view inside a pane's child window and carries events both ways between
 * them. Downward, the host turns pane notices (symbol, font, colour, reload, size, scroll) into
 * direct calls or messages on the view, most of them after testing that the view has a window.
 * Upward, the view finds the host through its parent window and passes it three typed characters,
 * and it activates the pane when the page reports activation. The view is a member of the host, so
 * the host creates and destroys its window but never deletes the object.
 */
#include "F10QuickWatchWnd.h"

#include "AppConfigMaps.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "PageView.h"
#include "TickModeData.h"
#include "TickPaneHtmlSink.h"
#include "TickPaneWnd.h"
#include "ZephAppBase.h"
#include "zephStock.h"

namespace {
constexpr UINT kMsgColorScheme = WM_USER + 516;  // 1540
constexpr UINT kMsgReloadData = WM_USER + 517;   // 1541
}  // namespace

// ---- the view

IMPLEMENT_DYNCREATE(CTickF10ProfileView, CF10ProfileView)

BEGIN_MESSAGE_MAP(CTickF10ProfileView, CF10ProfileView)
  ON_WM_CREATE()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_HTML_ACTIVATE, OnHtmlActivate)
END_MESSAGE_MAP()

CTickChildWnd* CTickF10ProfileView::GetHost() const {
  // FromHandlePermanent returns a CWnd already mapped to that handle and makes no temporary one,
  // so a parent of another class or without a mapped object gives null here.
  return m_hWnd ? dynamic_cast<CTickChildWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

int CTickF10ProfileView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CF10ProfileView::OnCreate(lpCreateStruct) == -1) return -1;
  // Without a stock manager the view is made (it has no notices to take).
  if (RegisterNotifyWnd() == 0) return -1;
  TakePageSymbol();
  return 0;
}

BOOL CTickF10ProfileView::ForwardKeyChar(UINT nChar) {
  // Character code 8 is backspace. FALSE leaves the character to normal dispatch, while TRUE
  // consumes it.
  if (nChar != 8 && nChar != ' ' && nChar != '&') return FALSE;
  CTickChildWnd* pHost = GetHost();
  if (!pHost) return FALSE;
  pHost->ForwardToPane(static_cast<int>(nChar));
  return TRUE;
}

BOOL CTickF10ProfileView::PreTranslateMessage(MSG* pMsg) {
  // Inside a pane the pane's own keys are the only ones taken here: the
  // page document's key rules are the pane's page view's.
  if (!pMsg || pMsg->message != WM_CHAR || !m_hWnd) return FALSE;
  // The page's own windows sit below this one, so a character sent to a descendant at any depth
  // counts as the view's.
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  return ForwardKeyChar(static_cast<UINT>(pMsg->wParam));
}

void CTickF10ProfileView::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->SendMessage(WM_VSCROLL, nSBCode, 0);
}

LRESULT CTickF10ProfileView::OnHtmlActivate(WPARAM, LPARAM) {
  CTickChildWnd* pHost = GetHost();
  if (CTickPaneWnd* pPane = pHost ? pHost->GetTickPane(nullptr) : nullptr) pPane->ActivateFrame();
  return 1;
}

// ---- the host

IMPLEMENT_DYNCREATE(CF10QuickWatchWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CF10QuickWatchWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CF10QuickWatchWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The view starts with an empty rectangle and gets its real size in OnSize. Returning -1 makes
  // the creation of the host fail too.
  if (!m_view.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kViewID)) return -1;
  return 0;
}

void CF10QuickWatchWnd::OnDestroy() {
  // The view's window goes first, while the host's handle still exists and the base class has not
  // begun its own teardown.
  if (m_view.GetSafeHwnd()) m_view.DestroyWindow();
  CTickChildWnd::OnDestroy();
}

void CF10QuickWatchWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before the view has a window, and a minimized or empty size must not shrink
  // the view to nothing.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_view.GetSafeHwnd()) return;
  m_view.MoveWindow(0, 0, cx, cy, TRUE);
}

void CF10QuickWatchWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  if (m_view.GetSafeHwnd()) m_view.SendMessage(WM_VSCROLL, nSBCode, 0);
}

void CF10QuickWatchWnd::OnSymbolChange() {
  if (!m_view.GetSafeHwnd()) return;
  if (CColorScheme* pScheme = GetColorScheme()) {
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, pScheme->GetColor(20));
  }
  m_view.ReloadIfSymbolChanged();
}

void CF10QuickWatchWnd::OnFontChange() {
  if (!m_view.GetSafeHwnd()) return;
  m_view.ApplyPaneFonts();
  m_view.Invalidate(TRUE);
}

void CF10QuickWatchWnd::OnColorChange() {
  // Posted rather than sent, so the view handles it from the message queue after this call has
  // returned.
  if (m_view.GetSafeHwnd()) m_view.PostMessage(kMsgColorScheme, 0, 0);
}

void CF10QuickWatchWnd::OnShowChild(BOOL bShown) {
  if (bShown) {
    // Without mode data there is no symbol to follow yet, so showing the child loads nothing.
    if (GetModeData()) OnSymbolChange();
  } else {
    m_view.SetNoFocus(TRUE);
  }
}

void CF10QuickWatchWnd::OnReload() {
  if (m_view.GetSafeHwnd()) m_view.PostMessage(kMsgReloadData, 0, 0);
}

void CF10QuickWatchWnd::DrawTo(CDC* pDC, int nScale) {
  if (m_view.GetSafeHwnd()) m_view.PrintTo(pDC, nScale);
}
