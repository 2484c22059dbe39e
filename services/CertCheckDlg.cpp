/*
 * Checks the certificates of a trade service's object while a progress bar is animated.
 * OnInitDialog sets up the bar and starts a timer, whose first tick calls RunCheck; that either
 * closes the dialog or turns it into a list of failures that waits for the user. The object, the
 * signature check and the abort of a request come as functions from TradeDialogServices, and each
 * is tested for being set before it is called.
 */
#include "CertCheckDlg.h"

#include <vector>

#include "ProgressCtrlEx.h"
#include "ResText.h"
#include "TradeDialogServices.h"

namespace {
const UINT kAppIconGroup = 2;
}

HICON LoadTradeDialogIcon() {
  HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
  if (!icon) icon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kAppIconGroup));
  return icon;
}

BEGIN_MESSAGE_MAP(CCertCheckDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CCertCheckDlg::CCertCheckDlg(CWnd* pParent) : CDialog(IDD, pParent), m_hIcon(LoadTradeDialogIcon()) {}

// Defined here because the header only forward-declares CProgressCtrlEx, and the unique_ptr needs
// the complete type to delete it.
CCertCheckDlg::~CCertCheckDlg() = default;

void CCertCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdResult, m_lblResult);
}

BOOL CCertCheckDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_hIcon) {
    SendMessage(WM_SETICON, 1 /* big */, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, 0 /* small */, reinterpret_cast<LPARAM>(m_hIcon));
  }
  m_pProgress = std::make_unique<CProgressCtrlEx>(16, 0);
  if (!m_pProgress->SubclassDlgItem(kIdProgress, this)) {
    m_pProgress.reset();
    // IDYES tells this setup failure apart from IDOK, the result of a check without failures. No
    // timer was started, so RunCheck does not run.
    EndDialog(IDYES);
    return TRUE;
  }
  m_pProgress->SendMessage(PCE_SETBLOCKCOLOR, RGB(196, 196, 196));
  m_pProgress->SendMessage(PCE_SETBKCOLOR, RGB(128, 128, 128));
  m_pProgress->SendMessage(PCE_RELAYOUT);  // a subclassed control had no size message to lay out by
  m_pProgress->SetAnimMode(CProgressCtrlEx::KIND_ANIMATION);
  m_pProgress->SetStepMode(CProgressCtrlEx::STEP_BLOCKS);
  m_pProgress->SetBarState(CProgressCtrlEx::STATE_FORWARD);
  m_pProgress->StartAnimation();
  SetTimer(kCheckTimer, 1, NULL);  // the check runs once the dialog shows
  return TRUE;
}

void CCertCheckDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kCheckTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  // A timer repeats until it is killed, so this comes first: messages handled during the check
  // cannot start a second one.
  KillTimer(kCheckTimer);
  RunCheck();
}

void CCertCheckDlg::RunCheck() {
  const TradeDialogServices& s = GetTradeDialogServices();
  ITSObject* pObj = s.findTSObject ? s.findTSObject(m_strService) : nullptr;
  CString result;
  m_nFailures = 0;
  std::vector<CString> checked;
  for (int kind = 1; pObj && kind <= 3; ++kind) {
    QUILLP_CERT_INFO info{};
    if (!pObj->GetCertInfo(kind, &info)) continue;
    if (info.nKind == 0 || info.nRequired == 0 || !info.signer[0] || !info.signerKey[0]) continue;
    // Signer and key together identify a certificate, whatever the case of the letters. If kinds 1
    // and 2 carry the same pair, signCheck runs for kind 1 only and a failure is counted once.
    const CString key = CString(info.signer) + info.signerKey;
    BOOL seen = FALSE;
    for (const CString& k : checked) seen = seen || k.CompareNoCase(key) == 0;
    if (seen) continue;
    const CString message = s.signCheck ? s.signCheck(pObj, info) : CString();
    if (!message.IsEmpty()) {
      result += message + "\r\n";
      ++m_nFailures;
    }
    checked.push_back(key);
  }
  if (pObj) pObj->Release();
  if (m_nFailures == 0) {
    EndDialog(IDOK);
    return;
  }
  if (m_pProgress) m_pProgress->StopAnimation();
  if (m_nFailures > 1) {
    CRect rcLabel, rcWindow;
    m_lblResult.GetWindowRect(&rcLabel);
    ScreenToClient(&rcLabel);
    GetWindowRect(&rcWindow);
    // The label already has room for one line. With 3 failures and a label 20 high, grow is 40:
    // the dialog's top rises 20, its height gains 40 and the label becomes 60 high.
    const int grow = (m_nFailures - 1) * rcLabel.Height();
    // The dialog grows about its centre; what lies below the label moves down with it.
    SetWindowPos(NULL, rcWindow.left, rcWindow.top - grow / 2, rcWindow.Width(), rcWindow.Height() + grow,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    for (CWnd* w = GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
      CRect rc;
      w->GetWindowRect(&rc);
      ScreenToClient(&rc);
      if (rc.top >= rcLabel.bottom) w->SetWindowPos(NULL, rc.left, rc.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    m_lblResult.SetWindowPos(NULL, 0, 0, rcLabel.Width(), rcLabel.Height() * m_nFailures, SWP_NOMOVE | SWP_NOZORDER);
  }
  m_lblResult.SetTextAndRedraw(result);
  SetDlgItemText(IDCANCEL, LoadText(37073));
}

BOOL CCertCheckDlg::DestroyWindow() {
  const TradeDialogServices& s = GetTradeDialogServices();
  if (s.isRequestRunning && s.abortRequest && s.isRequestRunning()) s.abortRequest();
  if (m_pProgress) {
    m_pProgress->StopAnimation();
    // The subclassing is undone while both the window and the C++ object exist; after the reset
    // its messages would reach a deleted object.
    if (m_pProgress->GetSafeHwnd()) m_pProgress->UnsubclassWindow();
    m_pProgress.reset();
  }
  return CDialog::DestroyWindow();
}
