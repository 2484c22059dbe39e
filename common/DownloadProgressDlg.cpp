#include "DownloadProgressDlg.h"

#include <shlwapi.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "CodeSignature.h"
#include "ZephLog.h"
#include "zwin/Dbcs.h"
#include "zwin/Path.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

const int kStrDownloadFailed = 36073;
const int kStrDownloadDone = 36074;
const DWORD kProgramWaitMs = 5000;

}  // namespace

BEGIN_MESSAGE_MAP(CDownloadProgressDlg, CDialog)
  ON_MESSAGE(WM_DOWNLOAD_PROGRESS, OnDownloadProgress)
END_MESSAGE_MAP()

CDownloadProgressDlg::CDownloadProgressDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_strCertificate(GetPublisherCertificatePath()) {}

CDownloadProgressDlg::~CDownloadProgressDlg() {
  m_download.Stop();
  m_download.CloseSession();
}

void CDownloadProgressDlg::SetRequest(LPCSTR lpszUrl, LPCSTR lpszFile) {
  m_strUrl = lpszUrl ? lpszUrl : "";
  m_strFile = lpszFile ? lpszFile : "";
}

void CDownloadProgressDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DOWNLOAD_PROGRESS, m_progress);
}

BOOL CDownloadProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_progress.SetRange(0, 100);
  if (!m_strUrl.IsEmpty() && !m_strFile.IsEmpty()) {
    m_download.SetRequest(m_strUrl, m_strFile, TRUE);
    m_download.m_bCancelled = FALSE;
    m_download.SetNotifyWindow(m_hWnd);
    if (m_download.OpenSession() && !m_download.IsRunning() && !m_download.Start()) {
      Log()(8).Write("CDownloadProgressDlg::OnInitDialog - the download of %s did not start", (LPCSTR)m_strUrl);
    }
  }
  return TRUE;
}

void CDownloadProgressDlg::ShowPercent(int nPercent) {
  m_progress.SetPos(nPercent);
  CWnd* pStatus = GetDlgItem(IDC_DOWNLOAD_STATUS);
  if (!pStatus) return;
  CString strText;
  pStatus->GetWindowText(strText);
  int nColon = strText.Find(':');
  CString strLabel = nColon >= 0 ? strText.Left(nColon) : strText;
  strText.Format("%s: %d%s", (LPCSTR)strLabel, nPercent, "%");
  pStatus->SetWindowText(strText);
}

LRESULT CDownloadProgressDlg::OnDownloadProgress(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case DOWNLOAD_TOTAL:
      m_nTotal = static_cast<int>(lParam);
      ShowPercent(0);
      break;
    case DOWNLOAD_PROGRESS: {
      // A server that gave no size shows no percentage.
      long long nPercent = m_nTotal > 0 ? static_cast<long long>(lParam) * 100 / m_nTotal : 0;
      if (nPercent > 100) nPercent = 100;
      ShowPercent(static_cast<int>(nPercent));
      break;
    }
    case DOWNLOAD_FAILED: {
      CString strText;
      strText.LoadString(kStrDownloadFailed);
      SetDlgItemText(IDC_DOWNLOAD_STATUS, strText);
      OnCancel();
      break;
    }
    case DOWNLOAD_DONE: {
      CString strText;
      strText.LoadString(kStrDownloadDone);
      SetDlgItemText(IDC_DOWNLOAD_STATUS, strText);
      if (CWnd* pCancel = GetDlgItem(IDCANCEL)) pCancel->EnableWindow(FALSE);
      OnOK();
      break;
    }
    default: break;
  }
  return 0;
}

BOOL CDownloadProgressDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Every notification of the progress bar is answered with 0.
  if (LOWORD(wParam) == IDC_DOWNLOAD_PROGRESS) {
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CDownloadProgressDlg::OnOK() {
  if (!m_strFile.IsEmpty() && !m_download.IsRunning()) {
    StartVerifiedProgram(m_strFile, m_strCertificate, kProgramWaitMs);
  }
  EndDialog(IDOK);
}

void CDownloadProgressDlg::OnCancel() {
  if (m_download.IsRunning()) {
    m_download.Stop();
    m_download.CloseSession();
  }
  EndDialog(IDCANCEL);
}

BOOL CDownloadProgressDlg::StartVerifiedProgram(LPCSTR lpszFile, LPCSTR lpszCertificate, DWORD dwWaitMs) {
  if (!lpszFile || !*lpszFile) return FALSE;
  if (IsWindowsProgram(lpszFile)) {
    Log()(8).Write("CDownloadProgressDlg::StartVerifiedProgram - %s is a Windows program; not started", lpszFile);
    return FALSE;
  }
  if (!IsNativeProgram(lpszFile)) {
    // A data file: fetched is all it needs.
    Log()(64).Write("CDownloadProgressDlg::StartVerifiedProgram - %s is not a program; not started", lpszFile);
    return FALSE;
  }
  CString strWhy;
  CString strSignature(lpszFile);
  strSignature += ".p7s";
  if (!VerifyDetachedSignature(lpszFile, strSignature, lpszCertificate, &strWhy)) {
    Log()(8).Write("CDownloadProgressDlg::StartVerifiedProgram - %s not started: %s", lpszFile, (LPCSTR)strWhy);
    return FALSE;
  }
  // The download is written without execute permission; only a verified one gets it.
  std::string path = zwin::ToPosixPath(lpszFile);
  if (chmod(path.c_str(), 0700) != 0) {
    Log()(8).Write("CDownloadProgressDlg::StartVerifiedProgram - %s cannot be made executable", lpszFile);
    return FALSE;
  }
  CString strCmd;
  strCmd.Format("\"%s\"", lpszFile);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessA(lpszFile, strCmd.GetBuffer(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
    strCmd.ReleaseBuffer();
    Log()(8).Write("CDownloadProgressDlg::StartVerifiedProgram - %s did not start (error %u)", lpszFile,
                   ::GetLastError());
    return FALSE;
  }
  strCmd.ReleaseBuffer();
  // The program goes on by itself; the dialog only gives it a moment before it closes.
  ::WaitForSingleObject(pi.hProcess, dwWaitMs);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return TRUE;
}

CString GetDownloadFilePath(LPCSTR lpszUrl, LPCSTR lpszFolder) {
  CString strUrl(lpszUrl ? lpszUrl : "");
  int nCut = strUrl.FindOneOf("?#");
  if (nCut >= 0) strUrl = strUrl.Left(nCut);
  int nSlash = strUrl.ReverseFind('/');
  CString strLast = nSlash >= 0 ? strUrl.Mid(nSlash + 1) : strUrl;

  // A plain name: double-byte characters kept whole, separators, device and control
  // characters dropped, no leading or trailing dots and blanks.
  std::string name;
  LPCSTR p = strLast;
  for (size_t i = 0; p[i];) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (zwin::IsLeadByte(c) && p[i + 1]) {
      name += p[i];
      name += p[i + 1];
      i += 2;
      continue;
    }
    if (c >= 0x20 && c != 0x7F && !strchr("\\/:*?\"<>|", c)) name += static_cast<char>(c);
    i++;
  }
  size_t b = name.find_first_not_of(". ");
  size_t e = name.find_last_not_of(". ");
  name = b == std::string::npos ? std::string() : name.substr(b, e - b + 1);
  if (name.empty()) name = "download";

  CString strFolder;
  if (lpszFolder) {
    strFolder = lpszFolder;
  } else {
    char szTemp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szTemp);
    strFolder = szTemp;
  }
  char szPath[MAX_PATH] = {};
  if (!::PathCombineA(szPath, strFolder, name.c_str())) return CString();
  return CString(szPath);
}
