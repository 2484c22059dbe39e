#include "LoginOtherAccountDlg.h"

#include "ResText.h"
#include "TradeLoginServices.h"
#include "UserProfile.h"

namespace {

const UINT kIdsStop = 6906;
const UINT kIdsNoPassword = 59388;
const UINT kIdsNoAccount = 59394;
const UINT kAppIconGroup = 2;

BOOL g_bRemember = FALSE;

const TradeLoginServices& S() { return GetTradeLoginServices(); }

}  // namespace

BEGIN_MESSAGE_MAP(CLoginOtherAccountDlg, CDialog)
ON_MESSAGE(WM_QUERYDRAGICON, OnQueryDragIcon)
END_MESSAGE_MAP()

BOOL CLoginOtherAccountDlg::IsRemembering() { return g_bRemember; }
void CLoginOtherAccountDlg::SetRemembering(BOOL bRemember) { g_bRemember = bRemember; }

CLoginOtherAccountDlg::CLoginOtherAccountDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_hIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAppIconGroup))) {}

BOOL CLoginOtherAccountDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_hIcon) {
    SendMessage(WM_SETICON, 1, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, 0, reinterpret_cast<LPARAM>(m_hIcon));
  }
  SetDlgItemText(kIdAccount, m_strAccount);
  GetDlgItem(kIdAccount)->EnableWindow(FALSE);
  if (GetDlgItem(kIdRemember) && g_bRemember) {
    CString kept = g_UserProfile.TradeFutOptPass();
    SetDlgItemText(kIdPassword, kept);
    WipeText(kept);
    CheckDlgButton(kIdRemember, BST_CHECKED);
  }
  GetDlgItem(kIdPassword)->SetFocus();
  return FALSE;
}

void CLoginOtherAccountDlg::OnOK() {
  if (m_bBusy) return;
  CString okText, cancelText;
  GetDlgItemText(IDOK, okText);
  GetDlgItemText(IDCANCEL, cancelText);
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  SetDlgItemText(IDCANCEL, LoadText(kIdsStop));
  if (GetDlgItem(kIdRemember)) g_bRemember = IsDlgButtonChecked(kIdRemember) == BST_CHECKED;
  if (TryLogin()) {
    EndDialog(IDOK);
    return;
  }
  if (!::IsWindow(m_hWnd) || m_bCancelled) return;
  GetDlgItem(IDOK)->EnableWindow(TRUE);
  SetDlgItemText(IDOK, okText);
  SetDlgItemText(IDCANCEL, cancelText);
}

BOOL CLoginOtherAccountDlg::TryLogin() {
  m_bBusy = TRUE;
  CString account, password;
  GetDlgItemText(kIdAccount, account);
  GetDlgItemText(kIdPassword, password);
  // Only the account is trimmed: blanks can be part of a password, which goes
  // as typed (blanks only still count as none).
  account.Trim();
  CString blank = password;
  blank.Trim();
  const BOOL noPassword = blank.IsEmpty();
  WipeText(blank);
  BOOL ok = FALSE;
  if (account.IsEmpty()) {
    TradeLoginMessage(this, LoadText(kIdsNoAccount), 0);
    GetDlgItem(kIdAccount)->SetFocus();
  } else if (noPassword) {
    TradeLoginMessage(this, LoadText(kIdsNoPassword), 0);
    GetDlgItem(kIdPassword)->SetFocus();
  } else if (!m_strTSID.IsEmpty()) {
    const int index = S().findService ? S().findService(m_strTSID) : -1;
    // The login takes the account and its password from the profile (futures account, kind 4).
    g_UserProfile.TradeFOID = account;
    g_UserProfile.TradeFutOptPass(password);
    m_bPending = TRUE;
    ok = index >= 0 && S().handleOtherAccount && S().handleOtherAccount(index, this);
    m_bPending = FALSE;
    if (!ok && !m_bCancelled && ::IsWindow(m_hWnd)) {
      const CString text = S().lastError ? S().lastError() : CString();
      TradeLoginMessage(this, text, 0);
    }
  }
  WipeText(password);
  m_bBusy = FALSE;
  return ok;
}

void CLoginOtherAccountDlg::OnCancel() {
  if (m_bPending) {
    if (S().abortPending) S().abortPending();
    m_bPending = FALSE;
  }
  m_bCancelled = TRUE;
  EndDialog(IDCANCEL);
}

LRESULT CLoginOtherAccountDlg::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }
