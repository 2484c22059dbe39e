// CDialog: creation from templates (attached through AfxDlgProc), the class
// library's modal loop, DLGINIT, and CWnd's dialog-item helpers.
#include <cstdio>
#include <cstring>
#include <set>
#include <strings.h>

#include "afxwin.h"
#include "AfxDiag.h"
#include "DialogAttach.h"

// Runs dialogs made from templates. Creation leaves the object in a thread-local slot until
// AfxDlgProc attaches it to the new window; WM_INITDIALOG then fills lists from DLGINIT data
// before OnInitDialog loads the fields. DoModal disables the owner, runs CWnd::RunModalLoop until
// EndDialog clears WF_CONTINUEMODAL, and then enables the owner, gives it the activation and
// destroys the window, in that order. UpdateData runs the data exchange in either direction and
// turns its exceptions into a BOOL.
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace {

// The dialog whose window is being made on this thread: attached at its first
// DLGPROC message (before WM_INITDIALOG).
thread_local CDialog* t_pDlgInit = nullptr;

// Modal dialogs that had the activation as they ended. Their hide moves it on
// while the owner is still disabled (to a pop-up, or nowhere), so the owner
// would get it only when the desktop's focus came round, after whatever the
// caller shows next; DoModal gives it back to the owner it enabled again.
thread_local std::set<HWND> t_endedActive;

// The win16 list and combo messages DLGINIT resources carry.
constexpr WORD kLbAddString16 = 0x0401, kCbAddString16 = 0x0403;

// The name may be a string or an integer id. phInst is optional and is set only when the template
// was found.
LPCDLGTEMPLATE FindTemplate(LPCSTR lpszName, HINSTANCE* phInst) {
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hInst, lpszName, RT_DIALOG);
  if (!hRes) return nullptr;
  HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
  if (phInst) *phInst = hInst;
  return hGlobal ? static_cast<LPCDLGTEMPLATE>(::LockResource(hGlobal)) : nullptr;
}

void LogTemplateName(const char* what, LPCSTR lpszName) {
  if (IS_INTRESOURCE(lpszName))
    zafx::diag::kDialog.Error("CDialog: %s: no dialog template %u", what, (unsigned)(UINT_PTR)lpszName);
  else
    zafx::diag::kDialog.Error("CDialog: %s: no dialog template \"%s\"", what, lpszName);
}

}  // namespace

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM, LPARAM) {
  bool bEnded;
  CWnd* pWnd = zafx::AttachWaiting(hWnd, nMsg, t_pDlgInit, &bEnded);
  // Messages other than WM_INITDIALOG need only the attaching above; FALSE leaves them to the
  // dialog manager.
  if (bEnded || nMsg != WM_INITDIALOG) return FALSE;
  CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, pWnd);
  if (!pDlg) return TRUE;
  // The order matters: the lists must have their items before OnInitDialog runs the exchange, or a
  // DDX function would look for a string in an empty list.
  pDlg->PreInitDialog();
  BOOL bInit = TRUE;
  // Init data given in memory takes precedence over a DLGINIT resource of the template's name.
  if (pDlg->m_lpDialogInit) bInit = pDlg->ExecuteDlgInit(pDlg->m_lpDialogInit);
  else if (pDlg->m_lpszTemplateName) bInit = pDlg->ExecuteDlgInit(pDlg->m_lpszTemplateName);
  if (!bInit) {
    // A DLGINIT entry that cannot be applied fails the dialog, as in the class library.
    pDlg->EndDialog(-1);
    return FALSE;
  }
  // TRUE lets the dialog manager set the first focus; an override that has set it itself returns
  // FALSE.
  return pDlg->OnInitDialog();
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  SetTemplateName(lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {
  m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate);
}

CDialog::~CDialog() {
  // Only the wrapper registered for the window destroys it.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  free(m_pszNameCopy);
}

void CDialog::SetTemplateName(LPCSTR lpszTemplateName) {
  free(m_pszNameCopy);
  m_pszNameCopy = nullptr;
  // A string name is copied, so the caller's buffer need not outlive the call. An integer id is no
  // pointer to text and is stored as it is, leaving m_pszNameCopy null.
  if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
    m_pszNameCopy = strdup(lpszTemplateName);
    m_lpszTemplateName = m_pszNameCopy;
  } else {
    m_lpszTemplateName = lpszTemplateName;
  }
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  SetTemplateName(lpszTemplateName);
  // The template id doubles as the help topic unless one was set before.
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
  LPCDLGTEMPLATE lpTemplate = FindTemplate(m_lpszTemplateName, nullptr);
  if (!lpTemplate) {
    LogTemplateName("Create", lpszTemplateName);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return FALSE;
  }
  return CreateDlgIndirect(lpTemplate, pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  m_lpDialogInit = lpDialogInit;
  return CreateDlgIndirect(lpDialogTemplate, pParentWnd);
}

// Prepares a later DoModal and creates nothing yet. Only the pointers are kept, so the template
// and init data must stay valid until DoModal has made the window. The name is cleared because
// DoModal prefers a named template to this one.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_lpDialogInit = lpDialogInit;
  m_pParentWnd = pParentWnd;
  SetTemplateName(NULL);
  return lpDialogTemplate != nullptr;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  // One object holds one window at a time; a second create is refused while the first window
  // exists.
  if (m_hWnd || !lpDialogTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!pParentWnd) pParentWnd = m_pParentWnd;
  return zafx::CreateAttached(this, t_pDlgInit, lpDialogTemplate, pParentWnd ? pParentWnd->m_hWnd : NULL, AfxDlgProc);
}

INT_PTR CDialog::DoModal() {
  LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
  // The owner is not touched until a template is in hand, so these early returns have nothing to
  // undo.
  if (m_lpszTemplateName) {
    lpTemplate = FindTemplate(m_lpszTemplateName, nullptr);
    if (!lpTemplate) {
      LogTemplateName("DoModal", m_lpszTemplateName);
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return -1;
    }
  }
  if (!lpTemplate) {
    zafx::diag::kDialog.Error("CDialog: DoModal without a template");
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }

  BOOL bEnableParent = FALSE;
  const HWND hWndParent = zafx::DisableModalOwner(m_pParentWnd, bEnableParent);

  // Stays the result if creation fails.
  m_nModalResult = -1;
  // Set before creation so that an EndDialog call inside OnInitDialog can clear it; the test after
  // creation then skips the loop and the dialog ends without being run.
  m_nFlags |= WF_CONTINUEMODAL;
  HWND hWndDlg = NULL;
  try {
    if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent))) {
      // Kept apart because m_hWnd may be cleared before the activation is sorted out below.
      hWndDlg = m_hWnd;
      if (m_nFlags & WF_CONTINUEMODAL) {
        DWORD dwFlags = MLF_SHOWONIDLE;
        // The template style DS_NOIDLEMSG keeps WM_ENTERIDLE from being sent to the owner.
        if (GetStyle() & DS_NOIDLEMSG) dwFlags |= MLF_NOIDLEMSG;
        RunModalLoop(dwFlags);
      }
      if (m_hWnd) {
        // Noted before the window is hidden, since hiding it moves the activation.
        if (::GetActiveWindow() == m_hWnd) t_endedActive.insert(m_hWnd);
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
      }
    }
  } catch (CException* e) {
    zafx::diag::kDialog.Error("CDialog: an exception left the modal loop");
    // The exception stops here, so the owner is still enabled again and the caller sees -1.
    e->Delete();
    m_nModalResult = -1;
  }
  m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
  // Erasing also takes the handle out of the set, so a later window with the same handle value is
  // not mistaken for this one.
  const bool endedActive = hWndDlg && t_endedActive.erase(hWndDlg) > 0;
  // The owner back first, so activation can return to it.
  if (bEnableParent) ::EnableWindow(hWndParent, TRUE);
  // The owner is activated if the dialog is still active, or if it was active as it ended and the
  // activation has since gone somewhere other than the owner. A dialog that ended in the
  // background leaves the activation where it is, unless no window is active and its own is gone.
  if (hWndParent && (::GetActiveWindow() == m_hWnd || (endedActive && bEnableParent && ::GetActiveWindow() != hWndParent)))
    ::SetActiveWindow(hWndParent);
  // Destroyed last, when the owner can already take the activation.
  if (m_hWnd) DestroyWindow();
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  // In the modal case the result is stored and the loop told to stop; DoModal destroys the window
  // afterwards. The activation is noted before ::EndDialog hides the window.
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) {
    EndModalLoop(nResult);
    if (m_hWnd && ::GetActiveWindow() == m_hWnd) t_endedActive.insert(m_hWnd);
  }
  if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  // A failed DDX here is reported by UpdateData; the dialog still opens.
  UpdateData(FALSE);
  return TRUE;  // the dialog manager puts the focus on the first tab stop
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // the failing field has the focus
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  // The final 1 says that the first argument is a window handle, not a direction to move in.
  if (pWndCtrl && pWndCtrl->m_hWnd) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, 1);
}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam) {
  // No help engine here: say which topic would have been shown.
  UINT nID = lParam ? (UINT)lParam : m_nIDHelp;
  zafx::diag::kDialog.Unsupported("CDialog: help for topic %u is not available", nID);
  return FALSE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd) return FALSE;
  // The base class goes first; a message it handles does not reach the dialog keys below.
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // Esc in a multi-line edit still cancels the dialog.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
      (::GetWindowLongA(pMsg->hwnd, GWL_STYLE) & ES_MULTILINE)) {
    char cls[16] = "";
    ::GetClassNameA(pMsg->hwnd, cls, sizeof(cls));
    // The style bit tested above means something else in other window classes, so the class name
    // must confirm that this is an edit.
    if (strcasecmp(cls, "Edit") == 0) {
      HWND hCancel = ::GetDlgItem(m_hWnd, IDCANCEL);
      // A disabled Cancel button blocks Esc here, while a dialog without such a button can still
      // be cancelled.
      if (!hCancel || ::IsWindowEnabled(hCancel)) {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
      }
    }
  }
  // Only keyboard and mouse input goes to the dialog manager.
  if ((pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) &&
      (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSELAST))
    return FALSE;
  // Input for windows outside this dialog is left for its own target.
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Menu and toolbar commands (not control notifications) go on to the owner and the application.
  if ((nCode != (int)CN_COMMAND && nCode != (int)CN_UPDATE_COMMAND_UI) || nID < 0x8000 || nID > 0xDFFF) return FALSE;
  CWnd* pOwner = GetParent();
  if (pOwner && pOwner != this && pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinThread* pThread = AfxGetThread();
  if (pThread && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  // The application is asked only if it is not the current thread's object, which has just
  // declined.
  return pApp && (CWinThread*)pApp != pThread && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDialog::ExecuteDlgInit(LPCSTR lpszResourceName) {
  if (!lpszResourceName) return TRUE;
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hInst, lpszResourceName, MAKEINTRESOURCEA(240));
  if (!hRes) return TRUE;  // most dialogs have none
  HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
  void* pData = hGlobal ? ::LockResource(hGlobal) : nullptr;
  return pData ? ExecuteDlgInit(pData) : FALSE;
}

BOOL CDialog::ExecuteDlgInit(void* lpResource) {
  // Entries: WORD control id, WORD message, DWORD length, the data; a zero id ends.
  const BYTE* p = static_cast<const BYTE*>(lpResource);
  BOOL bSuccess = TRUE;
  for (;;) {
    WORD nIDC, nMsg;
    DWORD dwLen;
    // Entries follow each other without padding, so a field may lie at an odd address; it is
    // copied out byte by byte and not read through a cast pointer.
    memcpy(&nIDC, p, 2);
    if (nIDC == 0) break;
    memcpy(&nMsg, p + 2, 2);
    memcpy(&dwLen, p + 4, 4);
    const char* pszText = reinterpret_cast<const char*>(p + 8);
    // Moves on before the entry is judged, so the continue below cannot repeat it. With dwLen = 6
    // the next entry starts 14 bytes further on.
    p += 8 + dwLen;
    UINT nRealMsg = nMsg == kLbAddString16 ? LB_ADDSTRING : nMsg == kCbAddString16 ? CB_ADDSTRING : 0;
    if (!nRealMsg) {
      zafx::diag::kDialog.Unsupported("CDialog: DLGINIT message 0x%x for control %u is not supported", nMsg, nIDC);
      // The remaining entries are still applied, but the FALSE result makes AfxDlgProc end the
      // dialog.
      bSuccess = FALSE;
      continue;
    }
    // The text ends at its terminator or after dwLen bytes, whichever comes first.
    CString text(pszText, (int)strnlen(pszText, dwLen));
    LRESULT r = ::SendDlgItemMessageA(m_hWnd, nIDC, nRealMsg, 0, (LPARAM)(LPCSTR)text);
    // The combo box error codes have the same values as these, so one test serves both kinds.
    if (r == LB_ERR || r == LB_ERRSPACE) {
      zafx::diag::kDialog.Error("CDialog: DLGINIT could not fill control %u", nIDC);
      bSuccess = FALSE;
    }
  }
  return bSuccess;
}

// ---- CWnd's dialog side ----

namespace {
thread_local HWND t_hWndLockoutNotify = NULL;
}  // namespace

// True while an exchange runs on this window in the current thread.
BOOL AFXAPI AfxNotifyLockedOut(HWND hWnd) { return hWnd && t_hWndLockoutNotify == hWnd; }

// Returns TRUE only if the whole exchange ran. When saving fails, the variables of the fields
// before the failing one already have their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  // Control notifications caused by the exchange itself are not dispatched.
  HWND hWndOldLockout = t_hWndLockoutNotify;
  t_hWndLockoutNotify = m_hWnd;
  BOOL bOK = FALSE;
  try {
    DoDataExchange(&dx);
    bOK = TRUE;
  } catch (CUserException* e) {
    e->Delete();  // the user was told already
  } catch (CException* e) {
    char szText[256] = "";
    e->GetErrorMessage(szText, sizeof(szText));
    zafx::diag::kDdx.Error("CWnd::UpdateData: the exchange failed: %s", szText);
    e->Delete();
  }
  t_hWndLockoutNotify = hWndOldLockout;
  return bOK;
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  ASSERT_HWND();
  // Emptied first, so a missing control gives an empty string and a length of 0.
  rString.Empty();
  HWND hWnd = ::GetDlgItem(m_hWnd, nID);
  if (hWnd) CWnd::FromHandle(hWnd)->GetWindowText(rString);
  return rString.GetLength();
}

// Tries every id in the range, so the buttons need consecutive ids. The first one checked is
// returned, or 0 for none.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++)
    if (IsDlgButtonChecked(nID)) return nID;
  return 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  ASSERT_HWND();
  return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : NULL, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  ASSERT_HWND();
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : NULL, bPrevious));
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  if (!lpszCaption) lpszCaption = AfxGetAppName();
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

// ---- the modal loop ----

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
  // Stored even when the loop is already ending, so the last call decides the result.
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    // Clearing the flag is not enough: the loop may be blocked waiting for a message and would not
    // look at it until one came.
    PostMessage(WM_NULL);  // wakes the loop
  }
}

namespace {
// Showing does not activate here: a top-level window is activated as it appears.
void ShowAndActivate(HWND hWnd) {
  ::ShowWindow(hWnd, SW_SHOWNORMAL);
  // A child window cannot be the active window, so only top-level ones are activated.
  if (!(::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) ::SetActiveWindow(hWnd);
  ::UpdateWindow(hWnd);
}
}  // namespace

// Alternates between idle work while the queue is empty and pumping messages while it is not. The
// object must outlive the loop, since its flags and result are used after the window is gone.
int CWnd::RunModalLoop(DWORD dwFlags) {
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  // The dialog stays hidden until the queue first runs empty, so it appears with its setup done. A
  // window already visible needs no showing.
  BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND hWndParent = ::GetParent(m_hWnd);
  m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
  CWinThread* pThread = AfxGetThread();
  MSG msgLocal{};
  // With a thread object, the tests after PumpMessage read the message from the thread's own
  // m_msgCur.
  MSG* pMsg = pThread ? &pThread->m_msgCur : &msgLocal;
  // m_hWnd may be cleared when the window is destroyed, so the checks use this copy.
  HWND hWndSelf = m_hWnd;

  for (;;) {
    while (bIdle && !::PeekMessageA(pMsg, NULL, 0, 0, PM_NOREMOVE)) {
      if (bShowIdle) {
        ShowAndActivate(m_hWnd);
        bShowIdle = FALSE;
      }
      // The owner hears of idleness once per idle period, while the count is still 0.
      if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && lIdleCount == 0)
        ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
      // Any message sent may have ended the dialog or destroyed its window, so both are tested
      // again after each one.
      if (!::IsWindow(hWndSelf) || !ContinueModal()) goto ExitModal;
      // A nonzero answer asks for more idle time. If the handler answers 1, 1 and 0, it is called
      // with counts 0, 1 and 2; then idling stops and the pump below waits for a message.
      if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++)) bIdle = FALSE;
      if (!::IsWindow(hWndSelf) || !ContinueModal()) goto ExitModal;
    }
    do {
      if (!ContinueModal()) goto ExitModal;
      BOOL bGot;
      if (pThread) {
        bGot = pThread->PumpMessage();
      } else {
        bGot = ::GetMessageA(pMsg, NULL, 0, 0) > 0;
        if (bGot && !CWnd::WalkPreTranslateTree(NULL, pMsg)) {
          ::TranslateMessage(pMsg);
          ::DispatchMessageA(pMsg);
        }
      }
      if (!bGot) {
        ::PostQuitMessage((int)pMsg->wParam);  // for the loop outside
        // WM_QUIT ends this loop with -1 and not with the stored result. It was posted again above
        // because taking it from the queue here would hide it from the outer loop.
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
        return -1;
      }
      // Shows the dialog on these messages even if the queue has not yet run empty.
      if (bShowIdle && (pMsg->message == 0x0118 || pMsg->message == WM_SYSKEYDOWN)) {
        ShowAndActivate(m_hWnd);
        bShowIdle = FALSE;
      }
      if (!::IsWindow(hWndSelf) || !ContinueModal()) goto ExitModal;
      BOOL bIdleMsg = pThread ? pThread->IsIdleMessage(pMsg)
                              : (pMsg->message != WM_PAINT && pMsg->message != 0x0118 && pMsg->message != WM_MOUSEMOVE);
      // Messages that do not count, such as painting and mouse moves, leave idling off; otherwise
      // each one would start another round of idle work.
      if (bIdleMsg) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessageA(pMsg, NULL, 0, 0, PM_NOREMOVE));
  }
ExitModal:
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}
