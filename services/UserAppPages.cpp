/*
 * Fills two pages from the shared application list: one shows the programs with their version
 * history, the other lists the offered setups and runs one download at a time. Both walk the list
 * through ForEachApp and keep pointers to its records in their rows, so the records must outlive
 * the rows. A download goes from OnDownload to the download thread, whose messages come back to
 * OnDownloadNotify; this updates the record and, at the end, offers the installation. The services
 * have to be set before a page is opened, because the rows are filled in OnInitDialog.
 */
#include "UserAppPages.h"

#include <ctime>

#include "AppInfo.h"
#include "DealMgr.h"
#include "KorrProxy.h"
#include "NetDiag.h"
#include "ResText.h"
#include "StringUtil.h"
#include "ZephLog.h"

namespace {

UserPageServices g_services;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The pages' texts.
enum : UINT {
  kIdsVersion = 47500,
  kIdsInstallDate = 47501,
  kIdsApplication = 47502,
  kIdsAddress = 47503,
  kIdsInstall = 47504,
  kIdsDownload = 37039,
  kIdsNoTarget = 47506,
  kIdsDownloadFailed = 47507,
  kIdsDownloadDone = 47508,
  kIdsNoNewVersion = 47509,
  kIdsNewVersion = 37033,
  kIdsBrowserTitle = 37093,
};

// The download's start (the thread reports it when it knows the time).
const WPARAM kDownloadStarted = 1;

// Reads a text field of fixed size that may lack its closing zero: an 8-byte field holding 8
// characters gives all 8, and one with a zero after 3 gives those 3.
CString Field(const char* p, size_t n) { return CString(p, int(strnlen(p, n))); }

// "yyyymmddhhmmss" as "%Y/%m/%d %H:%M:%S"; empty when it is not a time.
CString TimeText(const char* lpszStamp) {
  // A stamp that parses but yields -1, the C library's mark for an impossible time, counts as no
  // time as well.
  CTime t;
  if (!ParseTimeStamp(CString(lpszStamp), &t) || t.GetTime() == -1) return CString();
  return t.Format("%Y/%m/%d %H:%M:%S");
}

// Calls f for the programs marked available. Gaps in the command range are skipped, and without a
// list f is not called at all, so the pages simply stay empty.
template <class F>
void ForEachApp(F&& f) {
  CAppInfoMap* apps = g_services.appList ? g_services.appList() : NULL;
  if (!apps) return;
  // In command order, so the pages list the programs as the menus do.
  for (int id = CAppInfo::kFirstCommand; id < CAppInfo::kFirstCommand + CAppInfo::kCommands; ++id) {
    CAppInfo* app = NULL;
    if (apps->Lookup(id, app) && app && app->m_nAvailable) f(*app);
  }
}

}  // namespace

void SetUserPageServices(UserPageServices services) { g_services = std::move(services); }
const UserPageServices& GetUserPageServices() { return g_services; }

BEGIN_MESSAGE_MAP(CAppMenuListBox, CXTMenuListBox)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

// ---- the applications page

IMPLEMENT_DYNCREATE(CUserUpDlg, CUserForm)

BEGIN_MESSAGE_MAP(CUserUpDlg, CUserForm)
  ON_BN_CLICKED(CUserUpDlg::kIdVersionMsg, OnVersionMessage)
  ON_NOTIFY(PGN_CALCSIZE, CUserUpDlg::kIdPager, OnPagerCalcSize)
  ON_NOTIFY(PGN_SCROLL, CUserUpDlg::kIdPager, OnPagerScroll)
  ON_MESSAGE(XTWM_OUTBAR_NOTIFY, OnAppsNotify)
END_MESSAGE_MAP()

CUserUpDlg::CUserUpDlg(CWnd* pParent) : CUserForm(IDD, pParent) {}

BOOL CUserUpDlg::OnInitDialog() {
  CUserForm::OnInitDialog();
  if (CWnd* button = GetDlgItem(kIdVersionMsg)) {
    m_btnVersionMsg.SubclassDlgItem(kIdVersionMsg, this);
    button->ShowWindow(SW_SHOW);
    button->EnableWindow(TRUE);
  }
  SetResize(kIdHistory, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  SetResize(kIdVersionMsg, SZ_BOTTOM_RIGHT, SZ_BOTTOM_RIGHT);
  if (CWnd* placeholder = GetDlgItem(kIdApps)) {
    CRect rc;
    placeholder->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The rectangle has to be read before the placeholder goes. Its id is then given to the menu
    // list inside the pager.
    placeholder->DestroyWindow();
    m_pager.Create(WS_CHILD | WS_VISIBLE | PGS_VERT, rc, this, kIdPager);
    m_apps.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, rc.Width(), rc.Height()), &m_pager, kIdApps);
    // The pager is the list's parent; naming this page as the owner brings the list's
    // XTWM_OUTBAR_NOTIFY to the message map above.
    m_apps.SetOwner(this);
    m_apps.SetFont(GetFont());
    m_apps.SetTheme(2);
    SetResize(kIdPager, SZ_TOP_LEFT, SZ_BOTTOM_LEFT);
  }
  const CString version = LoadText(kIdsVersion), installed = LoadText(kIdsInstallDate);
  CString history;
  ForEachApp([&](CAppInfo& app) {
    CString entry;
    entry.Format("%s\n%s: %s\n%s: %s", LPCSTR(app.m_strName), LPCSTR(version), LPCSTR(app.m_strVersion),
                 LPCSTR(installed), LPCSTR(app.m_strInstallDate));
    // Programs here carry no icons: the entry shows its text only.
    const int index = m_apps.AddMenuItem(HICON(NULL), entry);
    // The entry keeps a pointer to the list's own record, not a copy.
    if (index >= 0) m_apps.SetItemDataPtr(index, &app);
    CString line;
    line.Format("%s: \r\n", LPCSTR(app.m_strName));
    history += line;
    // The earlier versions come first and the present one last, followed by a blank line. A
    // program with two history entries therefore takes five lines: its name, two old versions, the
    // current version and the blank. The edit control needs \r\n, while the menu entry above
    // breaks at a plain \n.
    for (const CAppHistoryEntry& h : app.m_history) {
      line.Format("%s: %s ( %s )\r\n", LPCSTR(version), LPCSTR(h.strSecond), LPCSTR(h.strFirst));
      history += line;
    }
    line.Format("%s: %s ( %s )\r\n\r\n", LPCSTR(version), LPCSTR(app.m_strVersion), LPCSTR(app.m_strInstallDate));
    history += line;
  });
  SetDlgItemText(kIdHistory, history);
  // Comes after the entries are added, because RecalcSize asks OnPagerCalcSize for a height that
  // is summed up from them.
  if (m_pager.m_hWnd) {
    m_pager.SetChild(m_apps.m_hWnd);
    m_pager.SetButtonSize(15);
    m_pager.RecalcSize();
  }
  return TRUE;
}

// Puts the caret behind the last character with nothing selected, which scrolls the history to its
// end.
void CUserUpDlg::OnPageShown() {
  if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(kIdHistory))) {
    const int end = edit->GetWindowTextLength();
    edit->SetSel(end, end);
  }
}

void CUserUpDlg::OnPagerCalcSize(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* calc = reinterpret_cast<NMPGCALCSIZE*>(pNMHDR);
  // Reserves three icon heights an entry, or the entries' real heights if they need more. With
  // icons of 32 pixels two entries get 192; if they measure 110 each, 220 is taken. A question for
  // the width is left unanswered.
  if (calc->dwFlag & PGF_CALCHEIGHT) {
    calc->iHeight = m_apps.GetCount() * 3 * ::GetSystemMetrics(SM_CYICON);
    int need = 0;
    for (int i = 0; i < m_apps.GetCount(); ++i) need += m_apps.GetItemHeight(i);
    if (calc->iHeight < need) calc->iHeight = need;
  }
  *pResult = 0;
}

void CUserUpDlg::OnPagerScroll(NMHDR*, LRESULT* pResult) { *pResult = 0; }

void CUserUpDlg::OnVersionMessage() {
  CString url, html;
  int height = 0, width = 0;
  CDealMgr deal;
  // What counts is the address: an answer that carries just an HTML text is treated as no message.
  if (!deal.GetHtmlTextMessage(CDealMgr::GetActServiceTSID(), 10006, "VersionMsg", url, html, height, width) ||
      url.IsEmpty()) {
    Log()(16).Write("CUserUpDlg::OnVersionMessage - the trading service has no version message");
    return;
  }
  OpenUrlInBrowser(url, "", LoadText(kIdsBrowserTitle), "");
}

// ---- the version page

IMPLEMENT_DYNCREATE(CUserVerDlg, CUserForm)

BEGIN_MESSAGE_MAP(CUserVerDlg, CUserForm)
  ON_BN_CLICKED(CUserVerDlg::kIdDownload, OnDownload)
  ON_BN_CLICKED(CUserVerDlg::kIdCheck, OnCheckNow)
  ON_BN_CLICKED(CUserVerDlg::kIdStop, OnStop)
  ON_NOTIFY(LVN_ITEMCHANGED, CUserVerDlg::kIdList, OnListChanged)
  ON_MESSAGE(WM_DOWNLOAD_PROGRESS, OnDownloadNotify)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUserVerDlg::CUserVerDlg(CWnd* pParent) : CUserForm(IDD, pParent) {}

// Stops the thread while the members it works with still exist. OnDestroy has usually stopped it
// before, so a second Stop must remain harmless.
CUserVerDlg::~CUserVerDlg() { m_download.Stop(); }

BOOL CUserVerDlg::OnInitDialog() {
  CUserForm::OnInitDialog();
  m_progress.SubclassDlgItem(kIdProgress, this);
  for (auto [button, id] : {std::pair{&m_btnDownload, int(kIdDownload)}, std::pair{&m_btnCheck, int(kIdCheck)},
                            std::pair{&m_btnStop, int(kIdStop)}}) {
    button->SubclassDlgItem(id, this);
    button->SetXButtonStyle(0x1010);
  }
  m_list.SubclassDlgItem(kIdList, this);
  m_list.InsertColumn(0, LoadText(kIdsApplication), LVCFMT_LEFT, 100);
  m_list.InsertColumn(1, LoadText(kIdsVersion), LVCFMT_LEFT, 90);
  m_list.InsertColumn(2, LoadText(kIdsAddress), LVCFMT_LEFT, 224);
  m_list.SetExtendedStyle(0x521);
  m_list.SubclassHeader(FALSE);
  SetResize(kIdList, SZ_TOP_LEFT, SZ_TOP_RIGHT);
  SetResize(kIdBox, SZ_TOP_LEFT, SZ_TOP_RIGHT);
  SetResize(kIdCheck, SZ_TOP_RIGHT, SZ_TOP_RIGHT);
  SetResize(kIdAddress, SZ_TOP_LEFT, SZ_TOP_RIGHT);
  SetResize(kIdProgress, SZ_TOP_LEFT, SZ_TOP_RIGHT);
  SetResize(kIdDownload, SZ_TOP_RIGHT, SZ_TOP_RIGHT);
  SetResize(kIdStop, SZ_TOP_RIGHT, SZ_TOP_RIGHT);
  // Comes last, since it fills the columns made above and, through ShowSelection, the subclassed
  // progress bar.
  RefreshList();
  return TRUE;
}

// NULL when no row is selected; otherwise the record whose address RefreshList stored in the row.
CAppInfo* CUserVerDlg::Selected() const {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  return row >= 0 ? reinterpret_cast<CAppInfo*>(m_list.GetItemData(row)) : NULL;
}

// Covers the ids 6647 to 6657, including some without a name here. Stop is 6658 and lies just
// outside, so callers set it on their own.
void CUserVerDlg::EnableDetails(BOOL bEnable) {
  for (int id = 6647; id <= kIdDownload; ++id)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(bEnable);
}

// Covers 6644 to 6646: the box, the check button and the list. With the list disabled the user
// cannot move the selection during a download.
void CUserVerDlg::EnableChecks(BOOL bEnable) {
  for (int id = kIdBox; id <= kIdList; ++id)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(bEnable);
}

// Rebuilds the rows from scratch, so the old selection is lost and the first row is taken.
// Programs without an offered address get no row.
void CUserVerDlg::RefreshList() {
  m_list.DeleteAllItems();
  ForEachApp([this](CAppInfo& app) {
    const CString address = Field(app.m_header.szPath, sizeof(app.m_header.szPath));
    if (address.IsEmpty()) return;
    const int row = m_list.InsertItem(m_list.GetItemCount(), app.m_strName);
    CString offered;
    offered.Format("%s ( %s )", LPCSTR(Field(app.m_header.szVersion, sizeof(app.m_header.szVersion))),
                   LPCSTR(Field(app.m_header.szLang, sizeof(app.m_header.szLang))));
    m_list.SetItemText(row, 1, offered);
    m_list.SetItemText(row, 2, address);
    m_list.SetItemData(row, DWORD_PTR(&app));
  });
  if (m_list.GetItemCount() == 0) {
    EnableDetails(FALSE);
    if (CWnd* stop = GetDlgItem(kIdStop)) stop->EnableWindow(FALSE);
    for (int id : {kIdAddress, kIdApp, kIdTime, kIdPercent, kIdReceived, kIdTotal}) SetDlgItemText(id, "");
    return;
  }
  if (!Selected()) {
    m_list.SetFocus();
    // The new state also sends LVN_ITEMCHANGED, so ShowSelection may run from OnListChanged and
    // again below. It just rewrites the fields, so running twice changes nothing.
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  ShowSelection();
}

// Expects the bar's range to be set to the total already, as the position is the plain byte count.
// 512 of 2048 bytes show as "25.00%".
void CUserVerDlg::ShowProgress(DWORD dwReceived, DWORD dwTotal) {
  CString text;
  text.Format("%u", unsigned(dwReceived));
  SetDlgItemText(kIdReceived, text);
  // A total of 0 counts as 1, so nothing is divided by zero.
  text.Format("%.2f%%", double(dwReceived) * 100.0 / double(dwTotal ? dwTotal : 1));
  SetDlgItemText(kIdPercent, text);
  m_progress.SetPos(int(dwReceived));
}

void CUserVerDlg::ShowSelection() {
  CAppInfo* app = Selected();
  if (!app) {
    EnableDetails(FALSE);
    return;
  }
  // Switches the download button on as well; the last line of this method takes that back while a
  // download runs.
  EnableDetails(TRUE);
  if (CWnd* stop = GetDlgItem(kIdStop)) stop->EnableWindow(IsDownloading());
  const DOWNLOAD_HEADER& h = app->m_header;
  CString text;
  text.Format("%s %s %s", LPCSTR(app->m_strName), LPCSTR(Field(h.szVersion, sizeof(h.szVersion))),
              LPCSTR(Field(h.szLang, sizeof(h.szLang))));
  SetDlgItemText(kIdApp, text);
  SetDlgItemText(kIdAddress, Field(h.szPath, sizeof(h.szPath)));
  SetDlgItemText(kIdTime, TimeText(Field(h.szTime, sizeof(h.szTime))));
  text.Format("%u", unsigned(h.dwTotal));
  SetDlgItemText(kIdTotal, text);
  m_progress.SetRange32(0, int(h.dwTotal));
  ShowProgress(h.dwPresent, h.dwTotal);
  // The button has two roles, and its text follows the same dwState that OnDownload tests when it
  // is pressed.
  SetDlgItemText(kIdDownload, LoadText(h.dwState == DOWNLOAD_STATE_COMPLETE ? kIdsInstall : kIdsDownload));
  if (IsDownloading()) GetDlgItem(kIdDownload)->EnableWindow(FALSE);
}

void CUserVerDlg::OnListChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  // The XOR leaves the bits that changed, so a row that merely gains the focus is ignored. Moving
  // the selection sends one notice for the row left and one for the row entered; in between the
  // details may go grey for a moment.
  if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) ShowSelection();
  *pResult = 0;
}

int CUserVerDlg::Message(UINT nTextID, UINT nStyle) {
  const CString text = LoadText(nTextID);
  if (g_services.showAppMessage) return g_services.showAppMessage(text, nStyle);
  return AfxMessageBox(text, nStyle);
}

// Installs a setup that is already complete, else starts its download. The button is disabled
// first, so a second click cannot come in while a box is open, and each early return enables it
// again. Once a download runs it stays off until OnStop or the final notice.
void CUserVerDlg::OnDownload() {
  CWnd* button = GetDlgItem(kIdDownload);
  button->EnableWindow(FALSE);
  CAppInfo* app = Selected();
  if (!app) {
    button->EnableWindow(TRUE);
    return;
  }
  if (app->m_header.dwState == DOWNLOAD_STATE_COMPLETE) {
    Install(app, TRUE);
    // Install can show boxes and run the installer, and the button's window may be gone when it
    // returns.
    if (::IsWindow(button->GetSafeHwnd())) button->EnableWindow(TRUE);
    return;
  }
  CString target;
  if (!GetSetupTargetPath(app->m_header, target)) {
    CString text;
    text.Format("%s\n%s", LPCSTR(LoadText(kIdsNoTarget)), LPCSTR(target));
    if (g_services.showAppMessage)
      g_services.showAppMessage(text, MB_OK | MB_ICONWARNING);
    else
      AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    button->EnableWindow(TRUE);
    return;
  }
  // From here on the list and the version checks are off, so neither the user nor a new offer
  // changes the record being downloaded. OnStop and the final notices switch them on again; a new
  // way out of a download has to do the same.
  EnableChecks(FALSE);
  ::KorrSetVersionCheck(FALSE);
  GetDlgItem(kIdStop)->EnableWindow(TRUE);
  // A setup of an earlier run that was never installed is not kept.
  DeleteMatchingFiles(CAppInfoMap::DownloadFolder(), "*.exe");
  // Setting this makes IsDownloading true. The target and the address are kept beside it because
  // Install compares the target with the record's path to recognise this download, and then
  // restores the address.
  m_pDownloading = app;
  m_strTarget = target;
  m_strOfferAddress = Field(app->m_header.szPath, sizeof(app->m_header.szPath));
  m_dwTotal = 0;
  const CTime now = CTime::GetCurrentTime();
  const CString stamp = now.Format("%Y%m%d%H%M%S");
  // Fourteen digits, the form that TimeText reads back when the row is shown again.
  strncpy(app->m_header.szTime, stamp, sizeof(app->m_header.szTime) - 1);
  SetDlgItemText(kIdTime, now.Format("%Y/%m/%d %H:%M:%S"));
  m_download.SetRequest(Field(app->m_header.szPath, sizeof(app->m_header.szPath)), target, TRUE);
  m_download.SetNotifyWindow(m_hWnd);
  // The request and the window to notify must be set before the start. A failed start takes the
  // path of a failed download, so the buttons, the checks and m_pDownloading are reset in one
  // place.
  if (!m_download.OpenSession() || !m_download.Start()) {
    Log()(8).Write("CUserVerDlg::OnDownload() - the download cannot be started");
    OnDownloadNotify(DOWNLOAD_FAILED, 0);
  }
}

// Ends the thread before closing the session it uses, then makes IsDownloading false. It touches
// no controls, so OnDestroy can call it too.
void CUserVerDlg::StopDownload() {
  m_download.Stop();
  m_download.CloseSession();
  m_pDownloading = NULL;
}

// Takes back what OnDownload switched, without a message. The record keeps the byte count reached
// so far.
void CUserVerDlg::OnStop() {
  StopDownload();
  EnableChecks(TRUE);
  ::KorrSetVersionCheck(TRUE);
  GetDlgItem(kIdStop)->EnableWindow(FALSE);
  GetDlgItem(kIdDownload)->EnableWindow(TRUE);
}

void CUserVerDlg::OnCheckNow() {
  if (!g_services.versionCheck || !g_services.versionCheck())
    Log()(16).Write("CUserVerDlg::OnCheckNow - the version check cannot be asked for");
}

// An answer during a download is dropped, because rebuilding the rows would reset the selection
// and the details shown. While the message box is open its message loop can deliver a further
// answer; this refreshes the list, but m_bMessageOpen keeps a second box from opening.
void CUserVerDlg::OnVersionCheckResult(BOOL bFound) {
  if (IsDownloading()) return;
  RefreshList();
  if (!IsWindowVisible() || m_bMessageOpen) return;
  m_bMessageOpen = TRUE;
  Message(bFound ? kIdsNewVersion : kIdsNoNewVersion, MB_OK | MB_ICONINFORMATION);
  m_bMessageOpen = FALSE;
}

// TRUE when the install hook accepted the file. Otherwise the record is turned back from a
// finished setup into an offer.
BOOL CUserVerDlg::Install(CAppInfo* pApp, BOOL bAsk) {
  if (!pApp) return FALSE;
  const CString file = Field(pApp->m_header.szPath, sizeof(pApp->m_header.szPath));
  if (g_services.upgradeInstall && g_services.upgradeInstall(file, bAsk, this)) return TRUE;
  // The setup is gone or refused: it is dropped, and the row offers the
  // download again (the offer itself is kept).
  Log()(8).Write("CUserVerDlg::Install - %s cannot be installed", LPCSTR(file));
  DOWNLOAD_HEADER& h = pApp->m_header;
  // Copied before CancelSetup, since h refers to the very header that call works on.
  const DOWNLOAD_HEADER offer = h;
  // The web address is known just for the setup this page downloaded last. For another file it
  // stays empty, and the path is left as CancelSetup leaves it.
  const CString address = m_strTarget.CompareNoCase(file) == 0 ? m_strOfferAddress : CString();
  pApp->CancelSetup();
  memcpy(h.szKey, offer.szKey, sizeof(h.szKey));
  memcpy(h.szVersion, offer.szVersion, sizeof(h.szVersion));
  memcpy(h.szLang, offer.szLang, sizeof(h.szLang));
  if (!address.IsEmpty()) strncpy(h.szPath, address, sizeof(h.szPath) - 1);
  RefreshList();
  return FALSE;
}

LRESULT CUserVerDlg::OnDownloadNotify(WPARAM wParam, LPARAM lParam) {
  // Read before the switch, because StopDownload clears m_pDownloading while the final cases still
  // need the record. It is NULL for a notice that arrives after a stop; then the controls change
  // but no record does.
  CAppInfo* app = m_pDownloading;
  switch (wParam) {
    case kDownloadStarted: {  // lParam the start time
      const CTime start(static_cast<time_t>(lParam));
      SetDlgItemText(kIdTime, start.Format("%Y/%m/%d %H:%M:%S"));
      break;
    }
    case DOWNLOAD_TOTAL: {
      // Kept in the member for the percentage and in the record for ShowSelection. It has to
      // arrive before the progress notices, which are measured against it.
      m_dwTotal = DWORD(lParam);
      if (app) app->m_header.dwTotal = m_dwTotal;
      CString text;
      text.Format("%u", unsigned(m_dwTotal));
      SetDlgItemText(kIdTotal, text);
      m_progress.SetRange32(0, int(m_dwTotal));
      m_progress.SetPos(0);
      break;
    }
    case DOWNLOAD_PROGRESS: {
      if (app) app->m_header.dwPresent = DWORD(lParam);
      ShowProgress(DWORD(lParam), m_dwTotal);
      CString size;
      size.Format("%u", unsigned(lParam));
      Log()(64).Write("CUserVerDlg::OnDownloadNotify() - Size = %s", LPCSTR(size));
      break;
    }
    case DOWNLOAD_FAILED:
    case DOWNLOAD_DONE: {
      // The download is closed before any box opens, so IsDownloading is already false while the
      // user reads the message.
      StopDownload();
      EnableChecks(TRUE);
      ::KorrSetVersionCheck(TRUE);
      EnableDetails(TRUE);
      GetDlgItem(kIdStop)->EnableWindow(FALSE);
      if (wParam == DOWNLOAD_FAILED) {
        Log()(8).Write("CUserVerDlg::OnDownloadNotify() - %s", LPCSTR(LoadText(kIdsDownloadFailed)));
        Message(kIdsDownloadFailed, MB_OK | MB_ICONWARNING);
        break;
      }
      if (app) {
        // Field makes copies, so the record may be rewritten during the call without spoiling its
        // own arguments.
        app->SetCompletedSetup(Field(app->m_header.szVersion, sizeof(app->m_header.szVersion)),
                               Field(app->m_header.szLang, sizeof(app->m_header.szLang)), m_strTarget);
        app->m_header.dwState = DOWNLOAD_STATE_COMPLETE;
      }
      SetDlgItemText(kIdAddress, m_strTarget);
      SetDlgItemText(kIdDownload, LoadText(kIdsInstall));
      Log()(64).Write("%s", LPCSTR(LoadText(kIdsDownloadDone)));
      // No is the default button. After Yes the installer is told not to ask a second time.
      if (app && Message(kIdsDownloadDone, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) Install(app, FALSE);
      break;
    }
  }
  return 0;
}

void CUserVerDlg::OnDestroy() {
  // Runs while the window still exists, as the thread sends its notices to it.
  StopDownload();
  CUserForm::OnDestroy();
}
