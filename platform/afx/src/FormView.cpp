// CFormView: a view made from a dialog template, and the child-dialog creation
// it shares with CDialogBar.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "afxext.h"
#include "AfxDiag.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// The window being made on this thread: attached at its first DLGPROC message.
thread_local CWnd* t_pChildInit = nullptr;

INT_PTR CALLBACK ChildDlgProc(HWND hWnd, UINT, WPARAM, LPARAM) {
  if (t_pChildInit && !CWnd::FromHandlePermanent(hWnd)) {
    CWnd* pWnd = t_pChildInit;
    t_pChildInit = nullptr;
    pWnd->SubclassWindow(hWnd);
  }
  // The view or bar gives the focus to its controls itself, when it gets it.
  return FALSE;
}

constexpr DWORD kTopLevelStyles = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX |
                                  WS_MAXIMIZEBOX | WS_VISIBLE | WS_DISABLED | DS_MODALFRAME | DS_CENTER |
                                  DS_CENTERMOUSE | DS_SYSMODAL | DS_ABSALIGN;

}  // namespace

BOOL AFXAPI AfxCreateChildDialog(CWnd* pWnd, LPCSTR lpszTemplateName, CWnd* pParentWnd, DWORD dwAddStyle, UINT nID,
                                 CSize* pSize) {
  if (!pWnd || pWnd->m_hWnd || !pParentWnd || !pParentWnd->m_hWnd || !lpszTemplateName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
  DWORD cb = hRes ? ::SizeofResource(hInst, hRes) : 0;
  HGLOBAL hGlobal = hRes ? ::LoadResource(hInst, hRes) : NULL;
  const BYTE* pData = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
  if (!pData || cb < sizeof(DLGTEMPLATE)) {
    if (IS_INTRESOURCE(lpszTemplateName))
      zafx::diag::kDialog.Error("AfxCreateChildDialog: no dialog template %u", (unsigned)(UINT_PTR)lpszTemplateName);
    else
      zafx::diag::kDialog.Error("AfxCreateChildDialog: no dialog template \"%s\"", lpszTemplateName);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return FALSE;
  }
  // A copy of the template made a child: the resource itself is read-only.
  std::vector<BYTE> copy(pData, pData + cb);
  bool bEx = cb >= 16 && copy[0] == 1 && copy[1] == 0 && copy[2] == 0xFF && copy[3] == 0xFF;
  size_t offStyle = bEx ? 12 : 0;
  if (copy.size() < offStyle + 4) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return FALSE;
  }
  DWORD dwStyle;
  memcpy(&dwStyle, &copy[offStyle], 4);
  dwStyle = (dwStyle & ~kTopLevelStyles) | WS_CHILD | DS_CONTROL | dwAddStyle;
  memcpy(&copy[offStyle], &dwStyle, 4);

  CWnd* pPrev = t_pChildInit;
  t_pChildInit = pWnd;
  HWND hWnd = ::CreateDialogIndirectParamA(hInst, reinterpret_cast<LPCDLGTEMPLATE>(copy.data()), pParentWnd->m_hWnd,
                                           ChildDlgProc, 0);
  bool bAttached = t_pChildInit != pWnd;
  t_pChildInit = pPrev;
  if (!hWnd) {
    if (bAttached && pWnd->m_hWnd) pWnd->Detach();
    zafx::diag::kDialog.Error("AfxCreateChildDialog: the dialog window could not be made");
    return FALSE;
  }
  if (!bAttached && !pWnd->SubclassWindow(hWnd)) {
    ::DestroyWindow(hWnd);
    return FALSE;
  }
  ::SetWindowLongPtrA(hWnd, GWLP_ID, (LONG_PTR)nID);
  if (pSize) {
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    *pSize = CSize(rc.right - rc.left, rc.bottom - rc.top);
  }
  return TRUE;
}

CFormView::CFormView(LPCSTR lpszTemplateName) {
  if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
    m_pszNameCopy = strdup(lpszTemplateName);
    m_lpszTemplateName = m_pszNameCopy;
  } else {
    m_lpszTemplateName = lpszTemplateName;
  }
}

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)) {}

CFormView::~CFormView() { free(m_pszNameCopy); }

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext) {
  // The template gives the window; of the caller's styles only these apply.
  DWORD dwAdd = dwStyle & (WS_BORDER | WS_VSCROLL | WS_HSCROLL);
  CSize size;
  if (!AfxCreateChildDialog(this, m_lpszTemplateName, pParentWnd, dwAdd, nID, &size)) {
    // Views belong to themselves; one that never got a window goes now.
    if (!m_hWnd) PostNcDestroy();
    return FALSE;
  }
  // The dialog manager made the window before it was attached: the view's
  // own creation (WM_CREATE, its child controls) runs now, as it does for
  // any other window. -1 ends the view.
  CREATESTRUCTA cs{};
  cs.hwndParent = pParentWnd->m_hWnd;
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
  cs.style = static_cast<LONG>(GetStyle());
  cs.cx = size.cx;
  cs.cy = size.cy;
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();  // deletes the view
    return FALSE;
  }
  auto* pCtx = static_cast<CCreateContext*>(pContext);
  if (pCtx && pCtx->m_pCurrentDoc && !m_pDocument) pCtx->m_pCurrentDoc->AddView(this);
  SetScrollSizes(MM_TEXT, size);
  SetWindowPos(NULL, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (dwStyle & WS_VISIBLE) ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs) {
  // lpCreateParams is the dialog manager's, not a CCreateContext: Create adds the view.
  return CWnd::OnCreate(lpcs);
}

void CFormView::OnInitialUpdate() {
  if (!UpdateData(FALSE)) zafx::diag::kDialog.Error("CFormView: moving the data into the controls failed");
  CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd) return FALSE;
  if (CScrollView::PreTranslateMessage(pMsg)) return TRUE;
  if ((pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) &&
      (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSELAST))
    return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}

void CFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  if (!bActivate) {
    HWND hFocus = ::GetFocus();
    if (hFocus && ::IsChild(m_hWnd, hFocus)) m_hWndFocus = hFocus;
  }
  CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CFormView::OnSetFocus(CWnd* pOldWnd) {
  CScrollView::OnSetFocus(pOldWnd);
  // The focus goes on to a control: the one that had it last, else the first tab stop.
  HWND hTo = (m_hWndFocus && ::IsChild(m_hWnd, m_hWndFocus) && ::IsWindowEnabled(m_hWndFocus))
                 ? m_hWndFocus
                 : ::GetNextDlgTabItem(m_hWnd, NULL, FALSE);
  if (hTo) ::SetFocus(hTo);
}
