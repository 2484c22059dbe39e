/*
 * Takes a data login from the typed fields to a closed dialog. OnOK checks the server choice and
 * the entries and hands them to the manager with this window as receiver; the answer returns as
 * WM_SERVICE_NOTIFY and goes to OnLoginOk or OnLoginFailed. A success applies the reply, stores
 * the entries in the profile, runs the follow-up step and ends in Finish, while a failure may move
 * to a backup server and post OK again. The flags m_bFinished, m_bOkWhileLoggedIn and m_bReselect
 * carry the state from one message to the next.
 */
#include "LoginDlg.h"

#include <cstring>

#include "ConnSettingsDlg.h"
#include "KorrServerList.h"
#include "LoginState.h"
#include "MgrKorr.h"
#include "ResText.h"
#include "StockMgr.h"
#include "UserProfile.h"
#include "ZephLog.h"
#include "zephCommon.h"

namespace {

const UINT kIdsNotice = 43785;
const UINT kIdsEmptyEntry = 37069;
const UINT kIdsCancel = 37073;
const UINT kIdsLogIn = 37074;
const UINT kIdsLoggingIn = 37075;
const UINT kIdsActiveServer = 37076;
const UINT kIdsNotSent = 37077;
const UINT kIdsBadAddress = 37078;
const UINT kIdsConnecting = 37079;
const UINT kIdsSent = 37080;
const UINT kIdsLoggedIn = 37081;
const UINT kIdsFollowUpDone = 37085;
const UINT kIdsFollowUpFailed = 37087;
const UINT kIdsFollowUp = 37088;
const UINT kIdsTryBackup = 37090;
const UINT kIdsReplyFailed = 37026;
const UINT kIdsNoRealTime = 59347;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The profile's remember-password flag: 0 no, 1 yes, 2 fixed.
const int kRememberFixed = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CLoginDlg, CXTResizeDialog)
ON_MESSAGE(WM_SERVICE_NOTIFY, OnLoginNotify)
ON_MESSAGE(WM_DATA_INIT_NOTIFY, OnDataInitNotify)
ON_CBN_SELCHANGE(CLoginDlg::kIdServers, OnSelChangeServers)
ON_BN_CLICKED(CLoginDlg::kIdSettings, OnConnSettings)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLoginDlg::CLoginDlg(CWnd* pParent, LPCSTR lpszUser, LPCSTR lpszPassword, LPCSTR lpszCookie)
    : CXTResizeDialog(IDD, pParent, xtResizeNoSizeIcon),
      m_strUser(lpszUser ? lpszUser : ""),
      m_strPassword(lpszPassword ? lpszPassword : ""),
      m_strCookie(lpszCookie ? lpszCookie : "") {}

// OnDestroy wipes the password too; this covers a dialog whose window was never created.
CLoginDlg::~CLoginDlg() { WipeText(m_strPassword); }

CMgrKorr* CLoginDlg::Mgr() const { return GetMgrKorr(); }

BOOL CLoginDlg::IsDottedAddress(LPCSTR lpszText) {
  const char* p = lpszText ? lpszText : "";
  for (int part = 0; part < 4; ++part) {
    if (part > 0 && *p++ != '.') return FALSE;
    int value = 0, digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 4) value = value * 10 + (*p++ - '0'), ++digits;
    // The digit loop stops after four digits, so value cannot overflow. "1234" then fails on
    // digits > 3, "256" on the range and an empty part, as in "1..2", on digits == 0.
    if (digits == 0 || digits > 3 || value > 255) return FALSE;
  }
  // Anything behind the fourth number, such as a port or a blank, refuses the text.
  return *p == 0;
}

// The base class's OnInitDialog runs this to fill the fields from the constructor's texts; OnOK
// runs it the other way to read them back.
void CLoginDlg::DoDataExchange(CDataExchange* pDX) {
  CXTResizeDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdServers, m_cbServers);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, kIdSettings, m_btnSettings);
  DDX_Text(pDX, kIdUser, m_strUser);
  DDX_Text(pDX, kIdPassword, m_strPassword);
}

BOOL CLoginDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  for (CXTButton* b : {&m_btnOK, &m_btnCancel, &m_btnSettings})
    b->SetXButtonStyle(xtButtonFlatLook | xtButtonShowFocus);
  SetResize(kIdSettings, SZ_BOTTOM_LEFT);
  SetResize(IDOK, SZ_BOTTOM_RIGHT);
  SetResize(IDCANCEL, SZ_BOTTOM_RIGHT);
  for (int id : {int(kIdUser), int(kIdPassword), int(kIdServers), int(kIdAddress), int(kIdStatus)})
    SetResize(id, SZ_TOP_LEFT, SZ_TOP_RIGHT);
  SetResize(kIdNotice, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  SetDlgItemText(kIdNotice, LoadText(kIdsNotice));
  if (CWnd* reserved = GetDlgItem(kIdReserved)) {
    reserved->ShowWindow(SW_HIDE);
    reserved->EnableWindow(FALSE);
  }
  // The combo's field shows the active server's text when no item is chosen; nobody types into it.
  if (HWND edit = ::GetWindow(m_cbServers.m_hWnd, GW_CHILD)) ::SendMessageA(edit, EM_SETREADONLY, TRUE, 0);

  FillServers();
  m_cbServers.EnableWindow(m_cbServers.IsWindowVisible() && GetKorrServerList().IsHostChoiceEnabled());

  const int remember = g_UserProfile.GetRememberPassword();
  CheckDlgButton(kIdRemember, remember ? BST_CHECKED : BST_UNCHECKED);
  if (remember == kRememberFixed) {
    GetDlgItem(kIdRemember)->EnableWindow(FALSE);
    // With the fixed flag a password already on file cannot be edited. An empty one still can, or
    // no login would be possible.
    if (!m_strPassword.IsEmpty()) GetDlgItem(kIdPassword)->EnableWindow(FALSE);
  }
  m_btnCancel.SetWindowText(LoadText(kIdsCancel));
  Status("");
  HWND focus = ::GetDlgItem(m_hWnd, m_strUser.IsEmpty() ? kIdUser : kIdPassword);
  ::SetFocus(focus);
  if (m_strUser.IsEmpty()) ::SendMessageA(focus, EM_SETSEL, 0, -1);
  SetBusy(TRUE);

  CMgrKorr* mgr = Mgr();
  // An earlier error is shown and holds back the automatic login, whose own status lines would
  // overwrite it. That login is posted as a press of OK, so it runs after this method has
  // returned.
  const int pending = mgr ? mgr->TakePendingLoginError() : 0;
  if (pending != 0)
    Status(LoadText(CMgrKorr::ErrorCodeToStringId(pending, nullptr)));
  else if (remember && !m_strPassword.IsEmpty())
    PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnOK.m_hWnd));
  return FALSE;  // the focus is set
}

// Lists the primaries and only counts the backups, which OnLoginFailed offers later. m_nPrimary
// stays 0 when there is no primary, and that decides between the combo box and the address field
// here and in CheckServerChoice.
void CLoginDlg::FillServers() {
  CMgrKorr* mgr = Mgr();
  const KORR_INFO* records = mgr ? mgr->GetServerRecords() : nullptr;
  const int count = mgr && records ? mgr->GetServerCount() : 0;
  m_nPrimary = m_nBackupsLeft = 0;
  int selected = -1;
  for (int i = 0; i < count; ++i) {
    if (records[i].nBackup != 0) {
      ++m_nBackupsLeft;
      continue;
    }
    const int item = m_cbServers.AddString(records[i].szName[0] ? records[i].szName : records[i].szIP);
    // The item keeps the record's index, because positions in the combo differ from it once a
    // backup is skipped: primary, backup, primary can give two items with the data 0 and 2.
    m_cbServers.SetItemData(item, DWORD_PTR(i));
    if (i == mgr->GetActiveServerIndex()) selected = item;
    ++m_nPrimary;
  }
  CWnd* address = GetDlgItem(kIdAddress);
  if (m_nPrimary == 0) {
    if (mgr && !mgr->GetFallbackServer().IsEmpty()) address->SetWindowText(mgr->GetFallbackServer());
    m_cbServers.ShowWindow(SW_HIDE);
    m_cbServers.EnableWindow(FALSE);
    return;
  }
  address->ShowWindow(SW_HIDE);
  address->EnableWindow(FALSE);
  // The active index may belong to a backup or to no record at all; the first item is selected
  // then.
  m_cbServers.SetCurSel(selected >= 0 ? selected : 0);
}

// TRUE means idle, the reverse of the method's name. OK stays enabled in both states because OnOK
// also handles a press while a login is up. The manager's connection state follows: 0 idle, 1
// under way.
void CLoginDlg::SetBusy(BOOL bIdle) {
  m_btnOK.EnableWindow(TRUE);
  m_btnOK.SetWindowText(LoadText(bIdle ? kIdsLogIn : kIdsLoggingIn));
  m_btnCancel.EnableWindow(bIdle);
  m_btnSettings.EnableWindow(bIdle);
  if (CMgrKorr* mgr = Mgr()) mgr->SetConnState(bIdle ? 0 : 1);
}

void CLoginDlg::Status(LPCSTR lpszText) { SetDlgItemText(kIdStatus, lpszText ? lpszText : ""); }

// The record the combo's choice stands for becomes active; with no item
// chosen, the next backup not yet tried.
void CLoginDlg::ChooseServer() {
  CMgrKorr* mgr = Mgr();
  if (!mgr) return;
  const int item = m_cbServers.GetCurSel();
  if (item != CB_ERR) {
    mgr->SetActiveServerIndex(int(m_cbServers.GetItemData(item)));
    return;
  }
  const KORR_INFO* records = mgr->GetServerRecords();
  // OnLoginFailed has already lowered the count, so backups are taken from the last record to the
  // first. With two of them, the first offer leaves 1 and wants the second, the next leaves 0 and
  // wants the first. With none taken yet, no record matches and the active server stays.
  const int want = m_nBackupsLeft + 1;
  for (int i = 0, seen = 0; records && i < mgr->GetServerCount(); ++i)
    if (records[i].nBackup != 0 && ++seen == want) {
      mgr->SetActiveServerIndex(i);
      return;
    }
}

void CLoginDlg::OnSelChangeServers() { ChooseServer(); }

BOOL CLoginDlg::CheckServerChoice() {
  CMgrKorr* mgr = Mgr();
  if (!mgr) return FALSE;
  if (m_nPrimary > 0) {
    // The selection is empty after a move to a backup. The field then shows the active server as
    // text, and only a choice made from the list is written as LastHostIdx.
    if (m_cbServers.GetCurSel() == CB_ERR) {
      CString address, path, text;
      mgr->GetActiveServerText(address, path);
      text.Format("%s(%s-%s)", (LPCSTR)LoadText(kIdsActiveServer), (LPCSTR)address, (LPCSTR)path);
      m_cbServers.SetWindowText(text);
    } else {
      CMgrKorr::WriteRegDword("Setting", "LastHostIdx", DWORD(mgr->GetActiveServerIndex()));
    }
    return TRUE;
  }
  CString address;
  GetDlgItemText(kIdAddress, address);
  address.Trim();
  if (IsDottedAddress(address)) {
    mgr->SetFallbackServer(address);
    // No record stands behind a typed address, hence the index -1.
    mgr->SetActiveServerIndex(-1);
    return TRUE;
  }
  HWND edit = ::GetDlgItem(m_hWnd, kIdAddress);
  if (address.IsEmpty()) {
    Status(LoadText(kIdsNotSent));
  } else {
    Status(LoadText(kIdsBadAddress));
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
  }
  return FALSE;
}

void CLoginDlg::OnOK() {
  if (m_bFinished) return;
  UpdateData(TRUE);
  CMgrKorr* mgr = Mgr();
  if (!mgr) return;
  if (KorrIsLogin()) {
    // A press during the follow-up step only drops the flag and resets the caption; nothing here
    // stops the step itself.
    if (m_bFollowUpPending) {
      m_bFollowUpPending = FALSE;
      m_btnOK.SetWindowText(LoadText(kIdsLoggingIn));
      return;
    }
    // A login that came through but was not confirmed: the user called it off.
    mgr->SetAppInitState(3);
    // From here on OnLoginNotify drops answers, until the next request clears the flag.
    m_bOkWhileLoggedIn = TRUE;
    mgr->DoConnect(FALSE, 1);
    SetBusy(TRUE);
    return;
  }
  // Has to run before CheckServerChoice, which shows the active server and so needs the backup to
  // be active already.
  if (m_bReselect) {
    m_bReselect = FALSE;
    ChooseServer();
  }
  if (!CheckServerChoice()) return;
  m_strUser.Trim();
  m_strPassword.Trim();
  if (m_strUser.IsEmpty() || m_strPassword.IsEmpty()) {
    Status(LoadText(kIdsEmptyEntry));
    GetDlgItem(m_strUser.IsEmpty() ? kIdUser : kIdPassword)->SetFocus();
    return;
  }
  SetBusy(FALSE);
  CString address, path, text;
  mgr->GetActiveServerText(address, path);
  text.Format(LoadText(kIdsConnecting), (LPCSTR)address);
  Status(text);
  m_bOkWhileLoggedIn = FALSE;  // a new request: its answer counts again
  // TRUE only says that the request went out; the result arrives in OnLoginNotify.
  if (mgr->HandleConn(m_strUser, m_strPassword, this, "")) {
    Status(LoadText(kIdsSent));
    return;
  }
  SetBusy(TRUE);
  Status(LoadText(kIdsNotSent));
}

LRESULT CLoginDlg::OnLoginNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != KORR_NOTIFY_LOGIN || m_bOkWhileLoggedIn || m_bFinished) return 0;
  const int code = int(lParam);
  m_nLastCode = code;
  // The stock manager's window gets a zeroed record with the code in its first bytes. It is sent,
  // not posted, because the record lives on this stack frame.
  KORR_NOTIFY record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record, &code, sizeof code);
  if (g_pStockMgr && ::IsWindow(g_pStockMgr->GetSafeHwnd()))
    ::SendMessageA(g_pStockMgr->GetSafeHwnd(), WM_SERVICE_NOTIFY, KORR_NOTIFY_LOGIN,
                   reinterpret_cast<LPARAM>(&record));
  // An aborted login is passed on above like the other codes but changes nothing in the dialog.
  if (code == KORR_LOGIN_ABORTED) return 0;
  if (code == KORR_LOGIN_OK)
    OnLoginOk();
  else if (code == KORR_LOGIN_UPDATE)
    EndDialog(IDCANCEL);
  else
    OnLoginFailed(code);
  return 0;
}

void CLoginDlg::OnLoginOk() {
  CMgrKorr* mgr = Mgr();
  // Anything but 0 means the reply was not taken over, and without a manager it counts as that as
  // well. The login is then undone and the dialog becomes idle again.
  const int applied = mgr ? mgr->ApplyLoginReply(FALSE) : 1;
  if (applied != 0) {
    Status(LoadText(applied == 2 ? kIdsNoRealTime : kIdsReplyFailed));
    SetBusy(TRUE);
    KorrAbort();
    if (mgr) mgr->DoConnect(FALSE, 1);
    return;
  }
  // Silent log-ins later (a re-login) use what was typed here.
  g_UserProfile.GetSetUserID(m_strUser);
  g_UserProfile.GetSetPassword(m_strPassword);
  g_UserProfile.GetSetCookie(m_strCookie);
  Status(LoadText(kIdsLoggedIn));
  const MgrKorrServices& s = CMgrKorr::GetServices();
  if (g_UserProfile.m_bFollowUpDone || !s.runFollowUp) {
    if (!g_UserProfile.m_bFollowUpDone) {
      Log()(16).Write("CLoginDlg - no follow-up step in this build");
      // Nothing is left to do before the session's data: the application is
      // initialised, as a follow-up step that ended well would have said.
      if (mgr) mgr->SetAppInitState(2);
    }
    StartQuoteLinkAndFinish();
    return;
  }
  // Set before the call, since OnDataInitNotify can run inside it, clear the flag and finish the
  // dialog.
  m_bFollowUpPending = TRUE;
  s.runFollowUp(this);
  // The follow-up step told us its end (WM_DATA_INIT_NOTIFY), or it ended without a word.
  if (!m_bFinished) StartQuoteLinkAndFinish();
}

void CLoginDlg::OnLoginFailed(int nCode) {
  CMgrKorr* mgr = Mgr();
  SetBusy(TRUE);
  if (mgr) mgr->DoConnect(FALSE, 1);
  int other = 0;
  const UINT id = CMgrKorr::ErrorCodeToStringId(nCode, &other);
  const MgrKorrServices& s = CMgrKorr::GetServices();
  Status(nCode == 10 && s.loginErrorText ? s.loginErrorText() : LoadText(id));
  // Codes without a text of their own are the service's trouble, and an
  // unreachable server is what the backups are for: both try on.
  const BOOL retry = other != 0 || nCode == KORR_LOGIN_NOSERVER;
  // The order of the tests matters: a try is used up only for a code worth retrying and with
  // primaries listed. m_nTries starts at 1, so the first such failure brings it to 0 and goes on
  // to the question.
  if (!retry || m_nPrimary == 0 || --m_nTries > 0 || m_nBackupsLeft <= 0) return;
  const UINT style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
  const CString question = LoadText(kIdsTryBackup);
  const int answer = s.ask ? s.ask(question, style) : zephShowMessageStr(m_hWnd, question, style);
  if (answer != IDYES) return;
  --m_nBackupsLeft;
  m_bReselect = TRUE;
  DWORD choose = 0;
  // An empty selection makes ChooseServer take the backup. Where EnableSelectHost is set the item
  // stays selected, and ChooseServer follows the item instead.
  if (!CMgrKorr::ReadRegDword("Korr", "EnableSelectHost", choose) || choose == 0) m_cbServers.SetCurSel(-1);
  m_nTries = 1;
  // Posted, so that the handling of the failed login returns before the next one starts.
  PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnOK.m_hWnd));
}

// 1 is success, 2 is ignored and any other value is a failure. The login is finished after a
// failure too; the difference is the application state, 2 or 3, and the done flag in the profile.
LRESULT CLoginDlg::OnDataInitNotify(WPARAM wParam, LPARAM) {
  if (m_bFinished) return 0;
  CMgrKorr* mgr = Mgr();
  if (wParam == 2) return 0;
  if (wParam == 1) {
    g_UserProfile.m_bFollowUpDone = TRUE;
    Status(LoadText(kIdsFollowUp) + LoadText(kIdsFollowUpDone));
    if (mgr) mgr->SetAppInitState(2);
  } else {
    Status(LoadText(kIdsFollowUp) + LoadText(kIdsFollowUpFailed));
    if (mgr) mgr->SetAppInitState(3);
  }
  m_bFollowUpPending = FALSE;
  m_btnOK.SetWindowText(LoadText(kIdsLoggingIn));
  StartQuoteLinkAndFinish();
  return 0;
}

void CLoginDlg::StartQuoteLinkAndFinish() {
  m_bFollowUpPending = FALSE;
  g_UserProfile.Save();
  if (CMgrBase* velt = GetMgrVelt()) velt->DoConnect(TRUE, 3);
  Finish();
}

void CLoginDlg::Finish() {
  if (m_bFinished) return;
  // Set before the calls below, which can bring messages back to this dialog; the handlers test it
  // and return.
  m_bFinished = TRUE;
  m_btnOK.EnableWindow(FALSE);
  // EndDialog takes effect only after the handler returns, so the window still exists and
  // GetParent works below.
  EndDialog(IDOK);
  CMgrKorr* mgr = Mgr();
  if (mgr) {
    mgr->SetConnState(2);
    mgr->VersionCheck();
  }
  const MgrKorrServices& s = CMgrKorr::GetServices();
  const MgrWindowSource& windows = CMgrBase::GetWindowSource();
  CWnd* front = GetParent();
  if (!front && windows.firstMainFrame) front = windows.firstMainFrame();
  if (front && s.bringToFront) s.bringToFront(front);
  CWnd* frame = windows.frameMgr ? windows.frameMgr() : nullptr;
  if (frame && ::IsWindow(frame->GetSafeHwnd())) {
    frame->SendMessage(WM_FRAME_ACTION, 3, 0);
    frame->SendMessage(WM_FRAME_ACTION, 4, 0);
  }
}

void CLoginDlg::OnConnSettings() { RunConnSettingsDlg(this); }

void CLoginDlg::OnDestroy() {
  // The child controls still exist during WM_DESTROY, so the box and the password field can be
  // read here.
  const BOOL remember = IsDlgButtonChecked(kIdRemember) == BST_CHECKED;
  CMgrKorr::WriteRegDword("Settings", "AutoPro", remember ? 1 : 0);
  // A fixed flag must not be stored from its box: checked would turn the 2 into 1 and lift the
  // restriction.
  if (g_UserProfile.GetRememberPassword() != kRememberFixed) g_UserProfile.SetRememberPassword(remember ? 1 : 0);
  g_UserProfile.SaveLogin();
  // The typed password leaves the field: same length first, so its bytes are overwritten where they lay.
  if (CWnd* field = GetDlgItem(kIdPassword)) {
    const int n = field->GetWindowTextLength();
    if (n > 0) field->SetWindowText(CString('*', n));
    field->SetWindowText("");
  }
  WipeText(m_strPassword);
  CXTResizeDialog::OnDestroy();
}
