// The MDI frames. The client window is the library's own: it keeps the active
// child, the Window menu's list, and arranges the children.
#include "afxwin.h"

#include <cstdio>
#include <vector>
#include "AfxDiag.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {
constexpr UINT kMsgChildGone = WM_USER + 0x100;  // wParam: a child being destroyed
constexpr int kMaxListed = 9;                     // children listed in the Window menu

class CMDIClient : public CWnd {
 public:
  HWND m_hWndActive = NULL;
  HMENU m_hWindowMenu = NULL;
  int m_nCascade = 0;

  std::vector<HWND> Children() const {
    std::vector<HWND> list;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
      if (::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD) list.push_back(h);
    return list;
  }

  // bForce: the active child is going and m_hWndActive was cleared already.
  void Activate(HWND hNew, bool bForce = false) {
    HWND hOld = m_hWndActive;
    if (hOld == hNew && !bForce) return;
    m_hWndActive = hNew;
    if (hOld && ::IsWindow(hOld)) {
      ::SendMessageA(hOld, WM_NCACTIVATE, FALSE, 0);
      ::SendMessageA(hOld, WM_MDIACTIVATE, (WPARAM)hOld, (LPARAM)hNew);
    }
    if (hNew) {
      ::SetWindowPos(hNew, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      ::SendMessageA(hNew, WM_NCACTIVATE, TRUE, 0);
      ::SendMessageA(hNew, WM_MDIACTIVATE, (WPARAM)hOld, (LPARAM)hNew);
    } else {
      // No child left: the frame's own menu comes back.
      auto* pFrame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
      if (pFrame && pFrame->m_hMenuDefault && ::GetMenu(pFrame->m_hWnd) != pFrame->m_hMenuDefault) {
        ::SetMenu(pFrame->m_hWnd, pFrame->m_hMenuDefault);
        pFrame->m_hWindowMenu = pFrame->GetWindowMenuPopup(pFrame->m_hMenuDefault);
      }
    }
    UpdateWindowMenu();
    CWnd* pFrame = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pFrame && pFrame->IsFrameWnd()) static_cast<CFrameWnd*>(pFrame)->OnUpdateFrameTitle(TRUE);
  }

  // The next child after the active one in z-order (the one behind it).
  HWND NextOf(HWND hChild, BOOL bPrev) const {
    std::vector<HWND> list = Children();
    if (list.empty()) return NULL;
    size_t n = list.size(), i = 0;
    while (i < n && list[i] != hChild) i++;
    if (i == n) return list[0];
    return bPrev ? list[n - 1] : list[(i + 1) % n];
  }

  void UpdateWindowMenu() {
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    HMENU hMenu = pFrame ? pFrame->m_hWindowMenu : m_hWindowMenu;
    if (!hMenu || !::IsMenu(hMenu)) return;
    // Take off the list (and its separator), then write it again in creation order.
    for (int i = ::GetMenuItemCount(hMenu) - 1; i >= 0; i--) {
      UINT id = ::GetMenuItemID(hMenu, i);
      if (id >= AFX_IDM_FIRST_MDICHILD && id != (UINT)-1) ::RemoveMenu(hMenu, i, MF_BYPOSITION);
    }
    int last = ::GetMenuItemCount(hMenu) - 1;
    if (last >= 0 && (::GetMenuState(hMenu, last, MF_BYPOSITION) & MF_SEPARATOR)) ::RemoveMenu(hMenu, last, MF_BYPOSITION);
    std::vector<HWND> list = Children();
    if (list.empty()) return;
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    int n = 0;
    for (auto it = list.rbegin(); it != list.rend() && n < kMaxListed; ++it, ++n) {
      HWND h = *it;
      ::SetWindowLongPtrA(h, GWLP_ID, AFX_IDM_FIRST_MDICHILD + n);
      char title[256] = "";
      ::GetWindowTextA(h, title, sizeof(title));
      CString text;
      text.Format("&%d %s", n + 1, title);
      ::AppendMenuA(hMenu, MF_STRING | (h == m_hWndActive ? MF_CHECKED : 0), AFX_IDM_FIRST_MDICHILD + n, text);
    }
  }

  void Cascade() {
    CRect rc;
    GetClientRect(&rc);
    int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    std::vector<HWND> list = Children();
    int i = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it, ++i) {
      if (::IsIconic(*it) || !::IsWindowVisible(*it)) continue;
      ::ShowWindow(*it, SW_RESTORE);
      int off = step * i;
      ::SetWindowPos(*it, NULL, off, off, rc.Width() * 3 / 4, rc.Height() * 3 / 4, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  void Tile(int nType) {
    CRect rc;
    GetClientRect(&rc);
    std::vector<HWND> list;
    for (HWND h : Children())
      if (!::IsIconic(h) && ::IsWindowVisible(h)) list.push_back(h);
    int n = (int)list.size();
    if (n == 0) return;
    // Columns side by side (vertical tiling) or rows (horizontal), oldest first.
    int i = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it, ++i) {
      ::ShowWindow(*it, SW_RESTORE);
      if (nType & MDITILE_HORIZONTAL) {
        int h = rc.Height() / n;
        ::SetWindowPos(*it, NULL, 0, i * h, rc.Width(), i == n - 1 ? rc.Height() - i * h : h,
                       SWP_NOZORDER | SWP_NOACTIVATE);
      } else {
        int w = rc.Width() / n;
        ::SetWindowPos(*it, NULL, i * w, 0, i == n - 1 ? rc.Width() - i * w : w, rc.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_MDIGETACTIVE:
        if (lParam) *(BOOL*)lParam = m_hWndActive && ::IsZoomed(m_hWndActive);
        return (LRESULT)m_hWndActive;
      case WM_MDIACTIVATE:
        if (wParam && ::GetParent((HWND)wParam) == m_hWnd) Activate((HWND)wParam);
        return 0;
      case WM_MDINEXT: {
        HWND hNext = NextOf(wParam ? (HWND)wParam : m_hWndActive, (BOOL)lParam);
        if (hNext) {
          if (!lParam && m_hWndActive) {
            // The active one goes to the back, as Ctrl+F6 does.
            ::SetWindowPos(m_hWndActive, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
          }
          Activate(hNext);
        }
        return 0;
      }
      case WM_MDIDESTROY: {
        HWND h = (HWND)wParam;
        if (!h || ::GetParent(h) != m_hWnd) return 0;
        ::DestroyWindow(h);  // kMsgChildGone comes back from its WM_DESTROY
        return 0;
      }
      case kMsgChildGone: {
        HWND h = (HWND)wParam;
        // Still in the tree until WM_NCDESTROY: off the list from now on.
        ::SetWindowLongA(h, GWL_EXSTYLE, ::GetWindowLongA(h, GWL_EXSTYLE) & ~WS_EX_MDICHILD);
        if (h == m_hWndActive) {
          m_hWndActive = NULL;
          HWND hNext = NULL;
          for (HWND c : Children())
            if (::IsWindowVisible(c)) {
              hNext = c;
              break;
            }
          Activate(hNext, true);
        } else {
          UpdateWindowMenu();
        }
        return 0;
      }
      case WM_MDICASCADE:
        Cascade();
        return TRUE;
      case WM_MDITILE:
        Tile((int)wParam);
        return TRUE;
      case WM_MDIICONARRANGE:
        return 0;
      case WM_MDIMAXIMIZE:
        ::ShowWindow((HWND)wParam, SW_MAXIMIZE);
        return 0;
      case WM_SIZE: {
        // A maximised child keeps filling the client, its frame outside it.
        LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        for (HWND h : Children()) {
          if (!::IsZoomed(h)) continue;
          RECT rc = {0, 0, LOWORD(lParam), HIWORD(lParam)};
          ::AdjustWindowRectEx(&rc, ::GetWindowLongA(h, GWL_STYLE), FALSE, ::GetWindowLongA(h, GWL_EXSTYLE));
          ::SetWindowPos(h, NULL, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return r;
      }
      case WM_MDIRESTORE:
        ::ShowWindow((HWND)wParam, SW_RESTORE);
        return 0;
      case WM_MDIREFRESHMENU:
        UpdateWindowMenu();
        return 0;
      case WM_SETFOCUS:
        // The keyboard goes on to the active child (its view), unless it is minimised.
        if (m_hWndActive && ::IsWindow(m_hWndActive) && !::IsIconic(m_hWndActive)) {
          ::SetFocus(m_hWndActive);
          return 0;
        }
        break;
      default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

  void PostNcDestroy() override { delete this; }
};

CMDIClient* ClientOf(HWND hWndClient) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWndClient);
  return dynamic_cast<CMDIClient*>(pWnd);
}
}  // namespace

// ---- CMDIFrameWnd ----

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_WM_DESTROY()
  ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
  ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  m_hMenuDefault = ::GetMenu(m_hWnd);
  return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
  if (!hMenuBar) return NULL;
  // The pop-up holding the window commands; else the one before the last, as
  // Windows programs lay their bars out (..., Window, Help).
  int n = ::GetMenuItemCount(hMenuBar);
  for (int i = n - 1; i >= 0; i--) {
    HMENU hPopup = ::GetSubMenu(hMenuBar, i);
    if (!hPopup) continue;
    for (int j = 0; j < ::GetMenuItemCount(hPopup); j++) {
      UINT id = ::GetMenuItemID(hPopup, j);
      if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT) return hPopup;
    }
  }
  return n >= 2 ? ::GetSubMenu(hMenuBar, n - 2) : NULL;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  return CreateClient(lpcs, GetWindowMenuPopup(::GetMenu(m_hWnd)));
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, HMENU hWindowMenu) {
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW),
                                   (HBRUSH)(UINT_PTR)(COLOR_APPWORKSPACE + 1));
  if (!cls) return FALSE;
  CMDIClient* pClient = new CMDIClient;
  pClient->m_hWindowMenu = hWindowMenu;
  m_hWindowMenu = hWindowMenu;
  if (!pClient->CreateEx(WS_EX_CLIENTEDGE, cls, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                         CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
    return FALSE;  // the client deleted itself
  m_hWndMDIClient = pClient->m_hWnd;
  return TRUE;
}

void CMDIFrameWnd::OnDestroy() {
  CFrameWnd::OnDestroy();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  if (!m_hWndMDIClient) {
    if (pbMaximized) *pbMaximized = FALSE;
    return nullptr;
  }
  HWND h = (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)pbMaximized);
  CWnd* pWnd = CWnd::FromHandlePermanent(h);
  return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(pWnd) : nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)(pWndActivate ? pWndActivate->m_hWnd : NULL), 0);
}
void CMDIFrameWnd::MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) { ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)pWnd->m_hWnd, 0); }
void CMDIFrameWnd::MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) { ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pWnd->m_hWnd, 0); }
void CMDIFrameWnd::MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0); }

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* pChild = MDIGetActive();
  return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS && m_hWndMDIClient && ::IsWindowVisible(m_hWndMDIClient)) {
    ::SetFocus(m_hWndMDIClient);
    return 0;
  }
  return CFrameWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active child (its view, its document) goes first.
  CMDIChildWnd* pChild = MDIGetActive();
  if (pChild && pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  if (lParam == 0 && nID >= AFX_IDM_FIRST_MDICHILD) {
    // A child picked from the Window menu.
    HWND hChild = ::GetDlgItem(m_hWndMDIClient, (int)nID);
    if (hChild) {
      ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)hChild, 0);
      return TRUE;
    }
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
  switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    default: return FALSE;
  }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnWindowNew() {
  // One more frame on the active document.
  CMDIChildWnd* pActive = MDIGetActive();
  CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
  CDocTemplate* pTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
  if (!pTemplate) return;
  CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive);
  if (pFrame) pTemplate->InitialUpdateFrame(pFrame, pDoc);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(m_dwFrameBits & FWS_ADDTOTITLE)) return;
  BOOL bMaximized = FALSE;
  CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
  CDocument* pDoc = pChild ? pChild->GetActiveDocument() : nullptr;
  // A maximised child shows its title in the frame's own way ("[...]").
  if (bAddToTitle && pDoc && !bMaximized) {
    CString title = pDoc->GetTitle();
    if (pChild->m_nWindow > 0) {
      CString n;
      n.Format(":%d", pChild->m_nWindow);
      title += n;
    }
    int nWindow = m_nWindow;
    m_nWindow = 0;
    UpdateFrameTitleForDocument(title);
    m_nWindow = nWindow;
  } else {
    UpdateFrameTitleForDocument(NULL);
  }
}

// ---- CMDIChildWnd ----

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_MOUSEACTIVATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMsg)
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CHILD | WS_CLIPSIBLINGS;
  cs.style &= ~WS_POPUP;
  return CFrameWnd::PreCreateWindow(cs);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() {
  CWnd* pWnd = CWnd::FromHandlePermanent(::GetParent(::GetParent(m_hWnd)));
  return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pWnd) : nullptr;
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (!pParentWnd) {
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) pParentWnd = static_cast<CMDIFrameWnd*>(pMain);
  }
  if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
    zafx::diag::kFrame.Error("CMDIChildWnd::Create: no MDI frame to live in");
    PostNcDestroy();
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  m_strTitle = lpszWindowName ? lpszWindowName : "";
  m_dwFrameBits = dwStyle & (FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
  HWND hClient = pParentWnd->m_hWndMDIClient;
  CRect rc(rect);
  if (rect.left == CW_USEDEFAULT) {
    // The next cascade place, as the client gives new children.
    CMDIClient* pClient = ClientOf(hClient);
    CRect rcClient;
    ::GetClientRect(hClient, &rcClient);
    int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    int n = pClient ? pClient->m_nCascade++ % 8 : 0;
    rc = CRect(CPoint(n * step, n * step), CSize(rcClient.Width() * 3 / 4, rcClient.Height() * 3 / 4));
  }
  // Visible only once it is the active child.
  BOOL bVisible = (dwStyle & WS_VISIBLE) != 0;
  if (!CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, (dwStyle & ~WS_VISIBLE) | WS_CHILD, rc.left, rc.top,
                rc.Width(), rc.Height(), hClient, NULL, pContext))
    return FALSE;
  if (bVisible) {
    ShowWindow(SW_SHOW);
    ::SendMessageA(hClient, WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
  }
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  m_bDocFrame = TRUE;
  CString strFullString, title;
  if (strFullString.LoadString(nIDResource)) {
    int n = strFullString.Find('\n');
    title = n < 0 ? strFullString : strFullString.Left(n);
  }
  if (pContext && pContext->m_pNewDocTemplate &&
      pContext->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate)))
    m_hMenuShared = static_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate)->m_hMenuShared;
  CMDIFrameWnd* pFrame = pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                             ? static_cast<CMDIFrameWnd*>(pParentWnd)
                             : nullptr;
  // Not visible yet: InitialUpdateFrame shows and activates it.
  if (!Create(NULL, title, dwDefaultStyle & ~WS_VISIBLE, rectDefault, pFrame, pContext)) return FALSE;
  return TRUE;
}

BOOL CMDIChildWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND hClient = ::GetParent(m_hWnd);
  if (ClientOf(hClient)) {
    ::SendMessageA(hClient, WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
    return TRUE;
  }
  return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::OnDestroy() {
  HWND hClient = ::GetParent(m_hWnd);
  CFrameWnd::OnDestroy();
  if (ClientOf(hClient)) ::SendMessageA(hClient, kMsgChildGone, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }
void CMDIChildWnd::MDIActivate() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIMaximize() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIRestore() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0); }

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
  ShowWindow(nCmdShow);
  MDIActivate();
}

LRESULT CMDIChildWnd::OnMDIActivateMsg(WPARAM wParam, LPARAM lParam) {
  BOOL bActivate = (HWND)lParam == m_hWnd;
  OnMDIActivate(bActivate, CWnd::FromHandle((HWND)lParam), CWnd::FromHandle((HWND)wParam));
  return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*) {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  CView* pView = GetActiveView();
  if (bActivate && pFrame) {
    // The template's menu takes the frame's bar while its child is active.
    HMENU hMenu = m_hMenuShared ? m_hMenuShared : pFrame->m_hMenuDefault;
    if (hMenu && ::GetMenu(pFrame->m_hWnd) != hMenu) {
      ::SetMenu(pFrame->m_hWnd, hMenu);
      pFrame->m_hWindowMenu = pFrame->GetWindowMenuPopup(hMenu);
      ::DrawMenuBar(pFrame->m_hWnd);
    }
  }
  if (pView) pView->OnActivateView(bActivate, bActivate ? pView : nullptr, bActivate ? nullptr : pView);
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  if (nResult != MA_NOACTIVATE && nResult != MA_NOACTIVATEANDEAT) MDIActivate();
  return nResult;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* pDoc = GetActiveDocument();
  if (bAddToTitle && pDoc) {
    CString title = pDoc->GetTitle();
    if (m_nWindow > 0) {
      CString n;
      n.Format(":%d", m_nWindow);
      title += n;
    }
    CString old;
    GetWindowText(old);
    if (old != title) {
      SetWindowText(title);
      HWND hClient = ::GetParent(m_hWnd);
      if (ClientOf(hClient)) ::SendMessageA(hClient, WM_MDIREFRESHMENU, 0, 0);
    }
  }
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (pFrame) pFrame->OnUpdateFrameTitle(bAddToTitle);
}
