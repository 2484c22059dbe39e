/*
 * Runs three modal MFC dialogs and a shell folder browser, all of which hand their results back
 * through public members or a returned string. The caller fills the members first. OnInitDialog
 * copies them into the controls, and OnOK copies the user's answer back. The certificate list
 * answers with an index into the caller's vector, which must outlive the dialog. The password
 * dialog also overwrites its text copies on cancel and destruction.
 */
#include "dialogs/CertDialogs.h"

#include <shellapi.h>
#include <shlobj.h>
#include <zwin/Folders.h>
#include <zwin/Path.h>

#include "dialogs/PfxFileDialog.h"
#include "pki/CertStore.h"
#include "pki/Certificate.h"
#include "pki/ErrorText.h"

namespace certkeep {

namespace {

// The length is passed to ReleaseBuffer explicitly, so it needs no terminator in the overwritten
// buffer.
void WipeText(CString& text) {
  if (!text.IsEmpty()) Wipe(text.GetBuffer(), size_t(text.GetLength()));
  text.ReleaseBuffer(0);
  text.Empty();
}

// The data argument is the lParam set in BrowseForFolder: a pointer to the caller's string, valid
// because the browser is modal. TRUE tells the shell that the selection is a path, not an item
// list.
int CALLBACK BrowseStart(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED) {
    const auto* initial = reinterpret_cast<const CString*>(data);
    if (initial && !initial->IsEmpty()) SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, LPARAM(LPCSTR(*initial)));
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  return 0;
}

// Zero padding keeps the width fixed: 5 March 2024 gives 2024/03/05.
CString DateOf(const FILETIME& utc) {
  const SYSTEMTIME t = LocalTimeOf(utc);
  CString text;
  text.Format("%04d/%02d/%02d", t.wYear, t.wMonth, t.wDay);
  return text;
}

}  // namespace

CString BrowseForFolder(HWND owner, LPCSTR title, const CString& initial) {
  char name[MAX_PATH] = {};
  BROWSEINFOA bi{};
  bi.hwndOwner = owner;
  bi.pszDisplayName = name;
  bi.lpszTitle = title;
  bi.lpfn = BrowseStart;
  bi.lParam = LPARAM(&initial);
  PIDLIST_ABSOLUTE items = SHBrowseForFolderA(&bi);
  if (!items) return CString();
  char path[MAX_PATH] = {};
  const BOOL hasPath = SHGetPathFromIDListA(items, path);
  // The shell allocated the item list and the caller must free it, whether or not it yielded a
  // path.
  CoTaskMemFree(items);
  return hasPath ? CString(path) : CString();
}

// ---- 201: the certificate list

BEGIN_MESSAGE_MAP(CExportPfxDialog, CDialog)
  ON_BN_CLICKED(202, OnView)
END_MESSAGE_MAP()

BOOL CExportPfxDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ComponentDialogTexts(GetSafeHwnd());
  m_list.SubclassDlgItem(kIdList, this);
  const CString titles[] = {ComponentText("憑證持有人"), ComponentText("起始日"), ComponentText("截止日"),
                            ComponentText("憑證發行者")};
  const int widths[] = {150, 110, 110, 180};
  for (int c = 0; c < 4; c++) m_list.InsertColumn(c, titles[c], LVCFMT_LEFT, widths[c]);
  // Without a list the loop ends at once and the dialog shows no rows.
  for (size_t i = 0; m_pList && i < m_pList->size(); i++) {
    CCertificate cert((*m_pList)[i]);
    CString holder = cert.GetSubjectCn(), issuer = cert.GetIssuerCn();
    // A certificate may carry no common name; the full distinguished name then fills the column.
    if (holder.IsEmpty()) holder = cert.GetSubjectDn();
    if (issuer.IsEmpty()) issuer = cert.GetIssuerDn();
    const int row = m_list.InsertItem(int(i), holder);
    if (row < 0) continue;
    m_list.SetItemText(row, 1, DateOf(cert.Context()->pCertInfo->NotBefore));
    m_list.SetItemText(row, 2, DateOf(cert.Context()->pCertInfo->NotAfter));
    m_list.SetItemText(row, 3, issuer);
  }
  m_nChosen = 0;
  m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  return TRUE;
}

// GetNextItem gives -1 when no row is selected, and that becomes 0. The result can therefore be 0
// for an empty list, so callers must check it against the size, as OnView does.
int CExportPfxDialog::Selected() const {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  return row < 0 ? 0 : row;
}

void CExportPfxDialog::OnOK() {
  m_nChosen = Selected();
  CDialog::OnOK();
}

void CExportPfxDialog::OnView() {
  m_nChosen = Selected();
  if (!m_pList || m_nChosen >= int(m_pList->size())) return;
  // A new file in the user's private folder each time: nothing there
  // beforehand is opened or written through.
  const std::string folder = zwin::ToWinPath(zwin::RuntimeDir());
  char path[MAX_PATH] = {};
  // With a unique number of 0 the system picks a free name and creates the file, which is why the
  // later open can demand an existing one.
  if (!GetTempFileNameA(folder.c_str(), "cer", 0, path)) return;
  CString file(path);
  // Swaps the four characters of .tmp for .cer, so cer1A2B.tmp becomes cer1A2B.cer. ShellExecute
  // picks the viewer by this extension.
  file = file.Left(file.GetLength() - 4) + ".cer";
  MoveFileA(path, file);
  PCCERT_CONTEXT c = (*m_pList)[size_t(m_nChosen)];
  HANDLE h = CreateFileA(file, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD put = 0;
  WriteFile(h, c->pbCertEncoded, c->cbCertEncoded, &put, nullptr);
  // The handle was opened without sharing, so it must be closed before the viewer can read the
  // file.
  CloseHandle(h);
  m_strViewFile = file;
  ShellExecuteA(GetSafeHwnd(), "open", file, nullptr, "", SW_SHOWNORMAL);
}

// ---- 203: the change of a PFX file's password

BEGIN_MESSAGE_MAP(CChangePfxPasswdDialog, CDialog)
  ON_BN_CLICKED(203, OnBrowse)
  ON_EN_CHANGE(206, OnPasswordChange)
  ON_EN_CHANGE(207, OnPasswordChange)
  ON_EN_CHANGE(208, OnPasswordChange)
END_MESSAGE_MAP()

CChangePfxPasswdDialog::~CChangePfxPasswdDialog() {
  WipeText(m_strOld);
  WipeText(m_strNew);
  WipeText(m_strConfirm);
}

void CChangePfxPasswdDialog::SetPasswordRange(int nMin, int nMax) {
  NormalizePasswordRange(nMin, nMax);
  m_nMin = nMin;
  m_nMax = nMax;
}

BOOL CChangePfxPasswdDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ComponentDialogTexts(GetSafeHwnd());
  CString path;
  // Folder C:\keys and file a.pfx show as C:\keys\a.pfx; a folder ending in a backslash gets no
  // second one. An empty folder leaves the box blank.
  if (!m_strFolder.IsEmpty()) {
    path = m_strFolder;
    if (path.Right(1) != "\\") path += "\\";
    path += m_strFileName;
  }
  SetDlgItemText(kIdPath, path);
  for (int id : {kIdOld, kIdNew, kIdConfirm}) SendDlgItemMessage(id, EM_LIMITTEXT, WPARAM(m_nMax), 0);
  return TRUE;
}

// OK is enabled only when all three boxes reach the minimum: with 4, lengths 4, 6 and 3 keep it
// disabled. Each copy read for the count is wiped at once.
void CChangePfxPasswdDialog::OnPasswordChange() {
  bool enough = true;
  for (int id : {kIdOld, kIdNew, kIdConfirm}) {
    CString text;
    GetDlgItemText(id, text);
    enough = enough && text.GetLength() >= m_nMin;
    WipeText(text);
  }
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(enough);
}

void CChangePfxPasswdDialog::OnBrowse() {
  CString initial, path;
  GetDlgItemText(kIdPath, initial);
  if (!ChoosePfxFile(initial, path)) return;
  // Folder and name are stored here because OnOK reads only the password boxes.
  SplitFullPath(path, m_strFolder, m_strFileName);
  SetDlgItemText(kIdPath, path);
}

void CChangePfxPasswdDialog::OnOK() {
  GetDlgItemText(kIdOld, m_strOld);
  GetDlgItemText(kIdNew, m_strNew);
  GetDlgItemText(kIdConfirm, m_strConfirm);
  // Clears the edit controls as well, since they hold their own copy of the passwords.
  for (int id : {kIdOld, kIdNew, kIdConfirm}) SetDlgItemText(id, "");
  CDialog::OnOK();
}

// Empties the file members too, so a cancelled dialog leaves the caller no file to act on.
void CChangePfxPasswdDialog::OnCancel() {
  m_strFolder.Empty();
  m_strFileName.Empty();
  WipeText(m_strOld);
  WipeText(m_strNew);
  WipeText(m_strConfirm);
  for (int id : {kIdOld, kIdNew, kIdConfirm}) SetDlgItemText(id, "");
  CDialog::OnCancel();
}

// ---- 204: another folder for the certificate

BEGIN_MESSAGE_MAP(CSelectPathFailedDialog, CDialog)
  ON_BN_CLICKED(203, OnChoose)
  ON_EN_CHANGE(202, OnPathChange)
END_MESSAGE_MAP()

BOOL CSelectPathFailedDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ComponentDialogTexts(GetSafeHwnd());
  SetDlgItemText(kIdPath, m_strFolder);
  // Sets the OK button to match the starting folder: disabled when it is empty.
  OnPathChange();
  return TRUE;
}

void CSelectPathFailedDialog::OnPathChange() {
  CString text;
  GetDlgItemText(kIdPath, text);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!text.IsEmpty());
}

void CSelectPathFailedDialog::OnChoose() {
  CString shown;
  GetDlgItemText(kIdPath, shown);
  SetDlgItemText(kIdPath, BrowseForFolder(nullptr, ComponentText("請選擇憑證檔存放路徑 :"), shown));
  OnPathChange();
}

void CSelectPathFailedDialog::OnOK() {
  GetDlgItemText(kIdPath, m_strFolder);
  CDialog::OnOK();
}

void CSelectPathFailedDialog::OnCancel() {
  SetDlgItemText(kIdPath, "");
  CDialog::OnCancel();
}

}  // namespace certkeep
