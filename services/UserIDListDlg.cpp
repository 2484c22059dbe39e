#include "UserIDListDlg.h"

#include "ResText.h"
#include "TradeLoginServices.h"
#include "UserIDStore.h"
#include "UserProfile.h"

namespace {

const UINT kIdsLoginFailed = 37047;
const UINT kIdsAborted = 37165;
const UINT kIdsLoggingIn = 37375;
const UINT kIdsClose = 47051;
const UINT kIdsStop = 59251;
const UINT kIdsLogoutFailed = 59345;
const UINT kIdsLoggedIn = 59383;
const UINT kIdsAlreadyIn = 59384;
const UINT kIdsAskDelete = 59385;
const UINT kIdsAskDeleteLoggedIn = 59386;
const UINT kIdsNoUser = 59387;
const UINT kIdsNoPassword = 59388;
const UINT kIdsLogoutTo = 59389;
const UINT kIdsAskLogout = 59391;
const UINT kButtonImages = 55;
const UINT kLoggedInStyle = 240;
const UINT_PTR kAutoStartTimer = 1;

const TradeLoginServices& S() { return GetTradeLoginServices(); }

BOOL LoginUID(LPCSTR lpszTSID, LPCSTR lpszUser, LPCSTR lpszPassword, BOOL bConnect, CWnd* pOwner) {
  return S().loginUID && S().loginUID(lpszTSID, lpszUser, lpszPassword, bConnect, pOwner);
}

CString LastError(UINT nFallback) {
  CString text = S().lastError ? S().lastError() : CString();
  return text.IsEmpty() ? LoadText(nFallback) : text;
}

int Warn(CWnd* pOwner, UINT nText) { return TradeLoginMessage(pOwner, LoadText(nText), MB_OK | MB_ICONWARNING); }

BOOL Ask(CWnd* pOwner, const CString& strText) { return TradeLoginMessage(pOwner, strText, MB_YESNO) == IDYES; }

CString EditText(CWnd* pDlg, int nID) {
  CString text;
  pDlg->GetDlgItemText(nID, text);
  return text;
}

}  // namespace

// ---- rows

BOOL CUserIDRowList::Add(LPCSTR lpszUID, LPCSTR lpszName, int bLoggedIn) {
  if (!lpszUID || !*lpszUID || !lpszName || !*lpszName) return FALSE;
  m_rows.push_back({lpszUID, lpszName, bLoggedIn});
  m_index[lpszUID] = GetCount() - 1;
  return TRUE;
}

CString CUserIDRowList::RowText(int nRow) const {
  if (nRow < 0 || nRow >= GetCount()) return CString();
  return m_rows[nRow].strName + LoadText(m_rows[nRow].bLoggedIn ? 48217 : 48218);
}

CString CUserIDRowList::RowKey(int nRow) const { return nRow >= 0 && nRow < GetCount() ? m_rows[nRow].strUID : ""; }

void CUserIDRowList::SetLoggedIn(int nRow, int bLoggedIn) {
  if (nRow >= 0 && nRow < GetCount()) m_rows[nRow].bLoggedIn = bLoggedIn;
}

int CUserIDRowList::IsLoggedIn(int nRow) const { return nRow >= 0 && nRow < GetCount() ? m_rows[nRow].bLoggedIn : 0; }

BOOL CUserIDRowList::Swap(int nRow1, int nRow2) {
  if (nRow1 < 0 || nRow2 < 0 || nRow1 >= GetCount() || nRow2 >= GetCount()) return FALSE;
  std::swap(m_rows[nRow1], m_rows[nRow2]);
  Reindex();
  return TRUE;
}

BOOL CUserIDRowList::Remove(int nRow) {
  if (nRow < 0 || nRow >= GetCount()) return FALSE;
  m_rows.erase(m_rows.begin() + nRow);
  Reindex();
  return TRUE;
}

int CUserIDRowList::Find(LPCSTR lpszUID) const {
  for (int i = 0; lpszUID && i < GetCount(); ++i)
    if (m_rows[i].strUID == lpszUID) return i;
  return -1;
}

void CUserIDRowList::RemoveAll() {
  m_rows.clear();
  m_index.clear();
}

void CUserIDRowList::Reindex() {
  m_index.clear();
  for (int i = 0; i < GetCount(); ++i) m_index[m_rows[i].strUID] = i;
}

// ---- the user-id login

BEGIN_MESSAGE_MAP(CUserIDLoginDlg, CDialog)
ON_WM_TIMER()
ON_EN_SETFOCUS(CUserIDLoginDlg::kIdUser, OnEditFocus)
ON_EN_SETFOCUS(CUserIDLoginDlg::kIdPassword, OnEditFocus)
END_MESSAGE_MAP()

CUserIDLoginDlg::CUserIDLoginDlg(CWnd* pParent, CUserIDStore* pStore, LPCSTR lpszUID, LPCSTR lpszPassword,
                                 BOOL bAutoStart)
    : CDialog(IDD, pParent),
      m_strUID(lpszUID ? lpszUID : ""),
      m_strPassword(lpszPassword ? lpszPassword : ""),
      m_bAutoStart(bAutoStart ? 1 : 0),
      m_pStore(pStore) {}

CUserIDLoginDlg::~CUserIDLoginDlg() { WipeText(m_strPassword); }

BOOL CUserIDLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kIdUser, m_strUID);
  SetDlgItemText(kIdPassword, m_strPassword);
  if (m_bAutoStart)
    m_nTimer = SetTimer(kAutoStartTimer, 100, NULL);
  else
    GetDlgItem(kIdUser)->EnableWindow(FALSE);
  if (!m_strUID.IsEmpty() && !m_strPassword.IsEmpty()) {
    GetDlgItem(kIdUser)->EnableWindow(FALSE);
    return TRUE;
  }
  GetDlgItem(m_strUID.IsEmpty() ? kIdUser : kIdPassword)->SetFocus();
  return FALSE;
}

void CUserIDLoginDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kAutoStartTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kAutoStartTimer);
  m_nTimer = 0;
  OnOK();
}

void CUserIDLoginDlg::OnEditFocus() { SetDefID(IDOK); }

void CUserIDLoginDlg::Status(UINT nText) { SetDlgItemText(kIdStatus, nText ? (LPCSTR)LoadText(nText) : ""); }

void CUserIDLoginDlg::Refused(int nField, UINT nText) {
  GetDlgItem(nField)->SetFocus();
  Warn(this, nText);
  GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CUserIDLoginDlg::OnOK() {
  if (!m_pStore) return;
  Status(0);
  m_strUID = EditText(this, kIdUser);
  WipeText(m_strPassword);
  m_strPassword = EditText(this, kIdPassword);
  Status(kIdsLoggingIn);
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  SetDlgItemText(IDCANCEL, LoadText(kIdsStop));
  if (m_strUID.IsEmpty()) return Refused(kIdUser, kIdsNoUser);
  if (m_strPassword.IsEmpty()) return Refused(kIdPassword, kIdsNoPassword);
  m_strUID.MakeUpper();
  if (m_strUID == m_pStore->GetMainUID()) return Refused(kIdUser, kIdsAlreadyIn);
  if (m_pStore->IsEntryLoggedIn(m_strUID)) {
    Refused(kIdUser, kIdsAlreadyIn);
    m_bResult = 1;
    EndDialog(0);
    return;
  }
  const BOOL ok = LoginUID(m_pStore->GetTSID(), m_strUID, m_strPassword, TRUE, this);
  WipeText(m_strPassword);
  if (!::IsWindow(m_hWnd)) return;
  GetDlgItem(IDOK)->EnableWindow(TRUE);
  if (!ok) {
    const CString text = LastError(kIdsLoginFailed);
    SetDlgItemText(kIdStatus, text);
    TradeLoginMessage(this, text, 0);
    SetDefID(IDOK);
    SendDlgItemMessage(kIdPassword, EM_SETSEL, 0, -1);
    SendDlgItemMessage(kIdPassword, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    GetDlgItem(kIdPassword)->SetFocus();
    m_bResult = 0;
    if (m_bAutoStart) EndDialog(0);
    return;
  }
  Status(kIdsLoggedIn);
  m_bLoggedIn = m_bResult = 1;
  TradeLoginMessage(this, LoadText(kIdsLoggedIn), kLoggedInStyle);
  SetDlgItemText(IDCANCEL, LoadText(kIdsClose));
  GetDlgItem(IDCANCEL)->SetFocus();
  if (m_pStore->FindEntry(m_strUID)) EndDialog(0);
}

void CUserIDLoginDlg::OnCancel() {
  if (GetDlgItem(IDOK)->IsWindowEnabled()) {
    if (m_bResult) {
      EndDialog(IDOK);
      return;
    }
    m_strUID.Empty();
    EndDialog(IDCANCEL);
    return;
  }
  // A login is running: stopped, the dialog stays.
  if (S().abortPending) S().abortPending();
  Status(kIdsAborted);
  GetDlgItem(IDOK)->EnableWindow(TRUE);
  SetDlgItemText(IDCANCEL, LoadText(kIdsClose));
}

// ---- the list

BEGIN_MESSAGE_MAP(CUserIDListDlg, CDialog)
ON_BN_CLICKED(CUserIDListDlg::kIdAdd, OnAdd)
ON_BN_CLICKED(CUserIDListDlg::kIdClose, OnClose)
ON_BN_CLICKED(CUserIDListDlg::kIdUp, OnMoveUp)
ON_BN_CLICKED(CUserIDListDlg::kIdDown, OnMoveDown)
ON_BN_CLICKED(CUserIDListDlg::kIdDelete, OnDelete)
ON_BN_CLICKED(CUserIDListDlg::kIdLogin, OnLogin)
ON_BN_CLICKED(CUserIDListDlg::kIdLogout, OnLogout)
ON_BN_CLICKED(CUserIDListDlg::kIdNone, OnNothing)
ON_LBN_SELCHANGE(CUserIDListDlg::kIdList, OnSelChangeList)
END_MESSAGE_MAP()

CUserIDListDlg::CUserIDListDlg(CWnd* pParent, CUserIDStore* pStore) : CDialog(IDD, pParent), m_pStore(pStore) {}

void CUserIDListDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdUser, m_edUser);
  DDX_Control(pDX, kIdPassword, m_edPassword);
  DDX_Control(pDX, kIdAdd, m_btnAdd);
  DDX_Control(pDX, kIdClose, m_btnClose);
  DDX_Control(pDX, kIdUp, m_btnUp);
  DDX_Control(pDX, kIdDown, m_btnDown);
  DDX_Control(pDX, kIdDelete, m_btnDelete);
  DDX_Control(pDX, kIdLogin, m_btnLogin);
  DDX_Control(pDX, kIdLogout, m_btnLogout);
  DDX_Control(pDX, kIdSelectedName, m_stSelected);
  DDX_Control(pDX, kIdListTitle, m_stTitle);
  DDX_Control(pDX, kIdList, m_list);
}

CString CUserIDListDlg::TSID() const { return m_pStore ? m_pStore->GetTSID() : CString(); }

BOOL CUserIDListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_btnUp.SetBitmap(kButtonImages, 16, 16, 3);
  m_btnDown.SetBitmap(kButtonImages, 16, 16, 4);
  m_btnDelete.SetBitmap(kButtonImages, 16, 16, 7);
  m_btnUp.SetStyle(2);
  m_btnLogout.SetStyle(2);
  if (m_pStore) RefreshSelectedName();
  Refill();
  return TRUE;
}

void CUserIDListDlg::RefreshSelectedName() {
  if (!m_pStore) return;
  const CString uid = m_pStore->GetSelectedUID();
  const CUserIDEntry* entry = m_pStore->FindEntry(uid);
  const CString name = entry ? entry->GetDispUID() : CString();
  m_stSelected.SetWindowText(name.IsEmpty() ? uid : name);
}

void CUserIDListDlg::Refill() {
  m_list.ResetContent();
  m_rows.RemoveAll();
  if (m_pStore) {
    const CString own = m_pStore->GetMainUID();
    for (int i = 0; i < m_pStore->GetEntryCount(); ++i) {
      const CUserIDEntry* entry = m_pStore->GetEntryAt(i);
      if (!entry || entry->GetUID() == own) continue;
      const CString name = entry->GetDispUID();
      if (m_rows.Add(entry->GetUID(), name.IsEmpty() ? entry->GetUID() : name, entry->IsLoggedIn()))
        m_list.AddString(m_rows.RowText(m_rows.GetCount() - 1));
    }
  }
  if (m_rows.GetCount() > 0) m_list.SetCurSel(0);
  UpdateButtons();
}

void CUserIDListDlg::UpdateButtons() {
  const int rows = m_rows.GetCount();
  const int sel = m_list.GetCurSel();
  BOOL list = rows > 0, up = FALSE, down = FALSE, del = FALSE, login = FALSE, logout = FALSE;
  if (rows == 1) {
    const BOOL in = m_rows.IsLoggedIn(0);
    login = !in;
    logout = in;
    del = TRUE;
  } else if (rows > 1 && sel != LB_ERR) {
    const BOOL in = m_rows.IsLoggedIn(sel);
    login = !in;
    logout = in;
    del = TRUE;
    up = sel != 0;
    down = sel != rows - 1;
  }
  m_list.EnableWindow(list);
  m_btnUp.EnableWindow(up);
  m_btnDown.EnableWindow(down);
  m_btnDelete.EnableWindow(del);
  m_btnLogin.EnableWindow(login);
  m_btnLogout.EnableWindow(logout);
}

void CUserIDListDlg::OnSelChangeList() { UpdateButtons(); }

void CUserIDListDlg::OnOK() { OnAdd(); }

void CUserIDListDlg::OnClose() { EndDialog(0); }

void CUserIDListDlg::ReplaceLine(int nRow) {
  if (nRow < 0 || nRow >= m_rows.GetCount()) return;
  m_list.DeleteString(nRow);
  m_list.InsertString(nRow, m_rows.RowText(nRow));
}

void CUserIDListDlg::SelectRow(int nRow) {
  m_list.SetCurSel(nRow);
  m_list.SetFocus();
}

void CUserIDListDlg::RemoveRow(int nRow) {
  m_rows.Remove(nRow);
  m_list.DeleteString(nRow);
}

void CUserIDListDlg::SwitchTo(LPCSTR lpszUID, BOOL bOnlyWhenOther) {
  if (!m_pStore || !S().switchTradeUser) return;
  if (bOnlyWhenOther && m_pStore->GetSelectedUID() == lpszUID) return;
  S().switchTradeUser(TSID(), lpszUID, this);
}

void CUserIDListDlg::OnAdd() {
  if (!m_pStore) return;
  CString uid = EditText(this, kIdUser), password = EditText(this, kIdPassword);
  uid.Trim();
  password.Trim();
  if (uid.IsEmpty()) {
    m_edUser.SetFocus();
    Warn(this, kIdsNoUser);
    return;
  }
  if (password.IsEmpty()) {
    m_edPassword.SetFocus();
    Warn(this, kIdsNoPassword);
    return;
  }
  uid.MakeUpper();
  if (m_pStore->IsEntryLoggedIn(uid)) {
    WipeText(password);
    Warn(this, kIdsAlreadyIn);
    return;
  }
  CUserIDLoginDlg dlg(this, m_pStore, uid, password, TRUE);
  WipeText(password);
  const INT_PTR end = dlg.DoModal();
  if (end == IDCANCEL || !dlg.GetResult()) {
    m_edUser.SetFocus();
    return;
  }
  m_edUser.SetWindowText("");
  m_edPassword.SetWindowText("");
  SwitchTo(dlg.GetUID(), TRUE);
  Refill();
  if (m_rows.GetCount() > 0) SelectRow(m_rows.GetCount() - 1);
  UpdateButtons();
  RefreshSelectedName();
}

void CUserIDListDlg::OnMoveUp() {
  const int w = m_list.GetCurSel();
  if (m_pStore && w != LB_ERR && w > 0 && m_pStore->SwapEntries(m_rows.RowKey(w), m_rows.RowKey(w - 1))) {
    m_rows.Swap(w, w - 1);
    ReplaceLine(w);
    ReplaceLine(w - 1);
    SelectRow(w - 1);
  }
  UpdateButtons();
}

void CUserIDListDlg::OnMoveDown() {
  const int w = m_list.GetCurSel();
  if (m_pStore && w != LB_ERR && w + 1 < m_rows.GetCount() &&
      m_pStore->SwapEntries(m_rows.RowKey(w), m_rows.RowKey(w + 1))) {
    m_rows.Swap(w, w + 1);
    ReplaceLine(w);
    ReplaceLine(w + 1);
    SelectRow(w + 1);
  }
  UpdateButtons();
}

BOOL CUserIDListDlg::LogOut(const CString& strUID) {
  if (LoginUID(TSID(), strUID, "", FALSE, this)) return TRUE;
  TradeLoginMessage(this, LastError(kIdsLogoutFailed), 0);
  return FALSE;
}

void CUserIDListDlg::OnDelete() {
  const int sel = m_list.GetCurSel();
  if (!m_pStore || m_rows.GetCount() == 0 || sel == LB_ERR) return;
  const CString uid = m_rows.RowKey(sel);
  const BOOL wasSelected = m_pStore->GetSelectedUID().CompareNoCase(uid) == 0;
  if (m_pStore->IsEntryLoggedIn(uid)) {
    if (!Ask(this, LoadText(kIdsAskDeleteLoggedIn)) || !LogOut(uid)) return;
    if (const CUserIDEntry* entry = m_pStore->FindEntry(uid)) {
      m_rows.SetLoggedIn(sel, entry->IsLoggedIn());
      ReplaceLine(sel);
    }
    m_pStore->RemoveEntryRecords(uid, TRUE);
    RemoveRow(sel);
    if (wasSelected) SwitchTo(m_pStore->GetMainUID(), FALSE);
  } else {
    if (!Ask(this, LoadText(kIdsAskDelete))) return;
    m_pStore->RemoveEntryRecords(uid, TRUE);
    RemoveRow(sel);
  }
  if (m_rows.GetCount() > 0) SelectRow(sel > 0 ? sel - 1 : 0);
  RefreshSelectedName();
  UpdateButtons();
}

void CUserIDListDlg::OnLogin() {
  const int sel = m_list.GetCurSel();
  if (!m_pStore || sel == LB_ERR) return;
  const CString uid = m_rows.RowKey(sel);
  CUserIDLoginDlg dlg(this, m_pStore, uid, "", FALSE);
  if (dlg.DoModal() == IDCANCEL) return;
  SwitchTo(uid, TRUE);
  const CUserIDEntry* entry = m_pStore->FindEntry(uid);
  m_rows.SetLoggedIn(sel, entry ? entry->IsLoggedIn() : 0);
  ReplaceLine(sel);
  SelectRow(sel);
  UpdateButtons();
  RefreshSelectedName();
}

void CUserIDListDlg::OnLogout() {
  const int sel = m_list.GetCurSel();
  if (!m_pStore || sel == LB_ERR) return;
  const CString own = m_pStore->GetMainUID();
  if (!Ask(this, LoadText(kIdsLogoutTo) + own + "\n" + LoadText(kIdsAskLogout))) return;
  const CString uid = m_rows.RowKey(sel);
  if (!LogOut(uid)) return;
  m_rows.SetLoggedIn(sel, 0);
  ReplaceLine(sel);
  SelectRow(sel);
  UpdateButtons();
  if (m_pStore->GetSelectedUID().CompareNoCase(uid) == 0) SwitchTo(own, FALSE);
  RefreshSelectedName();
}
