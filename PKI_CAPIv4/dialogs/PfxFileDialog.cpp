/*
 * Runs a modal prompt for a PFX file and its password. The caller sets the caption, file and
 * password range before DoModal, because OnInitDialog reads them once to fill the controls. Each
 * edit of the password re-evaluates the OK button, and browsing rewrites the folder and file name
 * members that the caller reads afterwards. The password moves from the control to the member in
 * OnOK, and working copies are overwritten.
 */
#include "dialogs/PfxFileDialog.h"

#include "dialogs/CertDialogs.h"
#include "pki/CertStore.h"
#include "pki/ErrorText.h"

namespace certkeep {

namespace {

void WipeText(CString& text) {
  if (!text.IsEmpty()) Wipe(text.GetBuffer(), size_t(text.GetLength()));
  // The wiped buffer holds zero bytes, so the length is set to 0 explicitly.
  text.ReleaseBuffer(0);
  text.Empty();
}

}  // namespace

void SplitFullPath(const CString& path, CString& folder, CString& fileName) {
  // "C:\certs\my.pfx" has its last "\" at 8 and gives "C:\certs" and "my.pfx"; "C:\my.pfx" has it
  // at 2 and gives "C:\" and "my.pfx". The folder is written first, so path must not be the same
  // object as folder.
  const int slash = path.ReverseFind('\\');
  if (slash >= 3) {
    folder = path.Left(slash);
    fileName = path.Mid(slash + 1);
  } else {
    folder = path.Left(3);
    fileName = path.Mid(3);
  }
}

// 203 and 205 are kIdBrowse and kIdPassword; keep them in step with the header.
BEGIN_MESSAGE_MAP(CPfxFileDialog, CDialog)
  ON_BN_CLICKED(203, OnBrowse)
  ON_EN_CHANGE(205, OnPasswordChange)
END_MESSAGE_MAP()

CPfxFileDialog::CPfxFileDialog(CWnd* pParent) : CDialog(IDD, pParent) {}

CPfxFileDialog::~CPfxFileDialog() { WipeText(m_strPassword); }

void NormalizePasswordRange(int& nMin, int& nMax) {
  // The swap comes before the defaults, so (8, 0) becomes (0, 8) and then (4, 8).
  if (nMax < nMin) std::swap(nMin, nMax);
  if (nMin <= 0) nMin = 4;
  if (nMax <= 0) nMax = 20;
}

bool ChoosePfxFile(const CString& initial, CString& path) {
  CFileDialog dlg(TRUE, "*.pfx", initial, OFN_NOVALIDATE | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "PFX Files (*.pfx;*.p12)|*.pfx;*.p12|All Files (*.*)|*.*||", nullptr);
  const CString title = ComponentText("請選擇憑證檔案");
  // The structure keeps just a pointer, so title has to live until DoModal returns.
  dlg.m_ofn.lpstrTitle = title;
  if (dlg.DoModal() != IDOK) return false;
  path = dlg.GetPathName();
  return true;
}

void CPfxFileDialog::SetPasswordRange(int nMin, int nMax) {
  NormalizePasswordRange(nMin, nMax);
  m_nMin = nMin;
  m_nMax = nMax;
}

void CPfxFileDialog::ShowPath() {
  CString path;
  if (!m_strFolder.IsEmpty()) {
    path = m_strFolder;
    // A drive root such as "C:\" already ends in the separator.
    if (path.Right(1) != "\\") path += "\\";
    path += m_strFileName;
  }
  SetDlgItemText(kIdPath, path);
}

BOOL CPfxFileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ComponentDialogTexts(GetSafeHwnd());
  if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
  ShowPath();
  SetDlgItemText(kIdPassword, "");
  SendDlgItemMessage(kIdPassword, EM_LIMITTEXT, WPARAM(m_nMax), 0);
  // The emptied password is shorter than the minimum, so OK starts disabled.
  OnPasswordChange();
  return TRUE;
}

void CPfxFileDialog::OnPasswordChange() {
  CString text;
  GetDlgItemText(kIdPassword, text);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(text.GetLength() >= m_nMin);
  WipeText(text);
}

void CPfxFileDialog::OnBrowse() {
  if (m_bExport) {
    const CString folder = BrowseForFolder(GetSafeHwnd(), ComponentText("請選擇憑證檔案儲存路徑 :"), CString());
    if (folder.IsEmpty()) return;
    // The file name stays as it was; the export changes just its folder.
    m_strFolder = folder;
    ShowPath();
    return;
  }
  CString initial, path;
  GetDlgItemText(kIdPath, initial);
  if (!ChoosePfxFile(initial, path)) return;
  SplitFullPath(path, m_strFolder, m_strFileName);
  SetDlgItemText(kIdPath, path);
}

void CPfxFileDialog::OnOK() {
  GetDlgItemText(kIdPassword, m_strPassword);
  // Clearing the control comes after the read, or the password would be lost.
  SetDlgItemText(kIdPassword, "");
  CDialog::OnOK();
}

void CPfxFileDialog::OnCancel() {
  m_strFileName.Empty();
  WipeText(m_strPassword);
  SetDlgItemText(kIdPassword, "");
  CDialog::OnCancel();
}

}  // namespace certkeep
