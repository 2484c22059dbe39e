/*
 * Implements the frame window: it creates the view, lays out the control bars around it, routes
 * commands and keeps the title up to date. Create or LoadFrame makes the window, whose WM_CREATE
 * runs OnCreateHelper and so builds the view from the CCreateContext. InitialUpdateFrame then
 * picks the active view, sends the first update and shows the frame. m_pViewActive is the shared
 * link: commands, focus, title and closing all go through it. OnClose decides whether the
 * document, the application's documents or just this window is closed.
 */
#include "afxwin.h"

#include <cstdio>
#include "AfxDiag.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ACTIVATE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_WM_INITMENUPOPUP()
  // ID_INDICATOR_CAPS, _NUM, _SCRL (afxext.h) and _KANA
  ON_UPDATE_COMMAND_UI(0xE701, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(0xE702, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(0xE703, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(0xE706, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    HCURSOR hCursor = ::LoadCursorA(NULL, IDC_ARROW);
    // Windows takes a system colour number plus one in place of a real brush handle, and such a
    // brush needs no freeing.
    HBRUSH hbr = (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1);
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, hCursor, hbr);
    if (!cs.lpszClass) return FALSE;
  }
  // The title bits of the class library are not window styles.
  cs.style &= ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
  return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  HMENU hMenu = NULL;
  if (lpszMenuName) {
    hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
    if (!hMenu) {
      DWORD error = GetLastError();
      zafx::diag::kFrame.Error("CFrameWnd::Create: menu resource not found (error %lu)", (unsigned long)error);
      // No window was made, so no message will bring this cleanup and it is called by hand. It
      // deletes the frame if m_bDocFrame is set, so no member may be used after it.
      PostNcDestroy();
      SetLastError(error);
      return FALSE;
    }
  }
  m_strTitle = lpszWindowName ? lpszWindowName : "";
  int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
  // rectDefault carries CW_USEDEFAULT only in left and top, so the size has to be set to it here
  // as well.
  if (rect.left == CW_USEDEFAULT) cx = cy = CW_USEDEFAULT;
  // The title bits stay with the frame (GetStyle answers them, as there).
  m_dwFrameBits = dwStyle & (FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx, cy,
                pParentWnd ? pParentWnd->m_hWnd : NULL, hMenu, pContext)) {
    if (hMenu) ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  // Makes PostNcDestroy delete the frame, so an object used with LoadFrame must come from new.
  m_bDocFrame = TRUE;
  CString strFullString;
  if (strFullString.LoadString(nIDResource)) {
    // Only the part of the resource string before the first line break is the title: "App\nDoc"
    // gives "App".
    int n = strFullString.Find('\n');
    m_strTitle = n < 0 ? strFullString : strFullString.Left(n);
  }
  // The menu of the same id is optional, as the icon and accelerators are.
  HINSTANCE hInst = AfxGetResourceHandle();
  // Looking for the resource first tells a missing menu, which is allowed, from one to load.
  HMENU hMenu = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), (LPCSTR)RT_MENU)
                    ? ::LoadMenuA(hInst, MAKEINTRESOURCEA(nIDResource))
                    : NULL;
  CString title = m_strTitle;
  // Kept before CreateEx, because PreCreateWindow strips these bits from the window style and the
  // title code reads them from here.
  m_dwFrameBits = dwDefaultStyle & (FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
  if (!CreateEx(0, NULL, title, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                pParentWnd ? pParentWnd->m_hWnd : NULL, hMenu, pContext)) {
    if (hMenu) ::DestroyMenu(hMenu);
    return FALSE;
  }
  // Remembered so that OnDestroy can put it back if another menu is showing by then.
  m_hMenuDefault = ::GetMenu(m_hWnd);
  // With a context the views are not updated here; InitialUpdateFrame sends them this message.
  if (pContext == NULL) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  return OnCreateHelper(lpcs, (CCreateContext*)lpcs->lpCreateParams);
}

// The order matters: the layout can place the view only after OnCreateClient has made it.
// Returning -1 makes Windows abandon the window.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  if (!OnCreateClient(lpcs, pContext)) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) {
    if (!CreateView(pContext, AFX_IDW_PANE_FIRST)) return FALSE;
  }
  // A frame without a context or view class is valid and simply has no view.
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  // The class comes from the context at run time, so the object is checked before the cast. One
  // that is not a CWnd is deleted below.
  CWnd* pView = pObject && pObject->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(pObject) : nullptr;
  if (!pView) {
    zafx::diag::kFrame.Error("CFrameWnd::CreateView: %s cannot be created", pContext->m_pNewViewClass->m_lpszClassName);
    delete pObject;
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The view deletes itself when its creation fails (PostNcDestroy).
  if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
  // The view draws its own sunken edge, so the frame gives up its edge to avoid a double border.
  if (pView->GetExStyle() & WS_EX_CLIENTEDGE) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  return pView;
}

CView* CFrameWnd::GetActiveView() const {
  // m_pViewActive can hold a window that is not a CView; callers then get null, although commands
  // are still routed to it.
  if (m_pViewActive && m_pViewActive->IsKindOf(RUNTIME_CLASS(CView))) return static_cast<CView*>(m_pViewActive);
  return nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* pViewOld = GetActiveView();
  // The second test matters when the active window is not a CView: pViewOld is then null, and a
  // call with null must still go on to clear the member.
  if (pViewNew == pViewOld && m_pViewActive == pViewNew) return;
  m_pViewActive = nullptr;  // no routing to a view half switched
  if (pViewOld && bNotify) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  m_pViewActive = pViewNew;
  if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* pView = GetActiveView();
  return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* pView = GetActiveView();
  if (!pView) {
    CWnd* pWnd = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
      pView = static_cast<CView*>(pWnd);
      // No notice is sent yet, because the view has not had its first update. It is told further
      // down, after WM_INITIALUPDATE.
      SetActiveView(pView, FALSE);
    }
  }
  if (bMakeVisible) {
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (pView) pView->OnActivateView(TRUE, pView, pView);
    int nCmdShow = -1;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == nullptr) pApp->m_pMainWnd = this;
    // Only the main window follows the show command the application was started with. Any other
    // frame passes -1 and lets ActivateFrame decide.
    if (pApp && pApp->m_pMainWnd == this) nCmdShow = pApp->m_nCmdShow;
    ActivateFrame(nCmdShow);
    if (pView) pView->OnActivateView(TRUE, pView, pView);
  }
  if (pDoc) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // -1 means choose by state: a hidden frame is shown normally and a minimized one restored. One
  // that is already visible keeps -1 and is left as it is.
  if (nCmdShow == -1) {
    if (!IsWindowVisible())
      nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic())
      nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1) {
    ShowWindow(nCmdShow);
    BringWindowToTop();
  }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // Without this style bit the title is never touched here, so a caption set by other code stays.
  if (!(m_dwFrameBits & FWS_ADDTOTITLE)) return;
  CDocument* pDoc = GetActiveDocument();
  if (bAddToTitle && pDoc)
    UpdateFrameTitleForDocument(pDoc->GetTitle());
  else
    UpdateFrameTitleForDocument(NULL);
}

// With title "App", document "a.txt" and m_nWindow 2, the result is "a.txt:2 - App" with
// FWS_PREFIXTITLE and "App - a.txt:2" without. An empty or null name leaves the title alone.
void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName) {
  CString text;
  if (lpszDocName && *lpszDocName) {
    CString doc = lpszDocName;
    if (m_nWindow > 0) {
      char buf[16];
      snprintf(buf, sizeof(buf), ":%d", m_nWindow);
      doc += buf;
    }
    if (m_dwFrameBits & FWS_PREFIXTITLE)
      text = m_strTitle.IsEmpty() ? doc : doc + " - " + m_strTitle;
    else
      text = m_strTitle.IsEmpty() ? doc : m_strTitle + " - " + doc;
  } else {
    text = m_strTitle;
  }
  CString old;
  GetWindowText(old);
  // The idle update comes here repeatedly, so the caption is set only when it differs, which
  // avoids needless repainting.
  if (old != text) SetWindowText(text);
}

void CFrameWnd::RecalcLayout(BOOL bNotify) {
  // Moving the bars can lead back here through OnSize; the flag stops that recursion.
  if (m_bInRecalcLayout || !m_hWnd) return;
  m_bInRecalcLayout = TRUE;
  m_nIdleFlags &= ~(idleLayout | idleNotify);
  // Control bars take their sides first; the pane gets what is left.
  RepositionBars(0, 0xffff, AFX_IDW_PANE_FIRST, reposDefault, NULL, NULL, TRUE);
  m_bInRecalcLayout = FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The view first (it passes on to its document), then the frame, then the application.
  CWnd* pView = m_pViewActive;
  // This is null while SetActiveView is switching, so commands arriving then go straight to the
  // frame.
  if (pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

BOOL CFrameWnd::DestroyWindow() { return CWnd::DestroyWindow(); }

// Several steps can end with this frame deleted, so each return after a closing call avoids
// touching members.
void CFrameWnd::OnClose() {
  CDocument* pDoc = GetActiveDocument();
  if (pDoc && !pDoc->CanCloseFrame(this)) return;
  HWND hWnd = m_hWnd;  // this object may be gone after the documents close
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == this) {
    // Closing the main window closes every document.
    if (!pApp->SaveAllModified()) return;
    pApp->CloseAllDocuments(FALSE);
    // Tests the saved handle rather than m_hWnd, since reading a member of a deleted frame would
    // be invalid.
    if (!::IsWindow(hWnd)) return;  // a document's last frame was this one
    // Read again because the document found at the top may have been closed by the call above.
    pDoc = GetActiveDocument();
  }
  if (pDoc) {
    // The last frame of its document closes the document (and with it the frame).
    int nOtherFrames = 0;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos) {
      CView* pView = pDoc->GetNextView(pos);
      // Views in this frame, such as the panes of a split window, do not count; a view in another
      // frame keeps the document open.
      if (pView->GetParentFrame() != this) ++nOtherFrames;
    }
    pDoc->PreCloseFrame(this);
    if (nOtherFrames == 0 && pDoc->m_bAutoDelete) {
      pDoc->OnCloseDocument();
      // Closing the document takes this frame with it, so DestroyWindow must not follow.
      return;
    }
  }
  // The main window ends the application; DestroyWindow posts the quit.
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // Views go before the frame: they must not route to a frame half destroyed.
  m_pViewActive = nullptr;
  // A shared menu (an MDI template's) is not ours to destroy with the window.
  if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
  CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
  // Frames made by LoadFrame or a document template belong to themselves.
  if (m_bDocFrame) delete this;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized window has no client area to divide, so the layout waits until it is restored.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  // The frame does not keep the focus: typing should reach the view. The window check guards
  // against a view whose window is already gone.
  if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd))
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  CView* pView = GetActiveView();
  if (pView) pView->OnActivateFrame(nState, this);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
  // The view covers the client area: nothing to erase under it.
  if (m_pViewActive || ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) return TRUE;
  return CWnd::OnEraseBkgnd(pDC);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  if (m_nIdleFlags & idleTitle) OnUpdateFrameTitle(TRUE);
  // The notify bit is read for the argument before RecalcLayout clears both layout bits.
  if (m_nIdleFlags & idleLayout) RecalcLayout(m_nIdleFlags & idleNotify);
  m_nIdleFlags = 0;
  return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  int nVK;
  switch (pCmdUI->m_nID) {
    case 0xE701: nVK = VK_CAPITAL; break;
    case 0xE702: nVK = VK_NUMLOCK; break;
    case 0xE703: nVK = VK_SCROLL; break;
    default: nVK = VK_KANA; break;
  }
  // The low bit of GetKeyState is the on/off state of a toggle key; whether it is held down is in
  // the high bit.
  pCmdUI->Enable(::GetKeyState(nVK) & 1);
}
