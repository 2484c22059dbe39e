#pragma once
// A small modal dialog that downloads one file with a progress bar and, once it
// has arrived, starts it when it is a program of this platform whose detached
// signature verifies against the publisher certificate.
#include <afxcmn.h>
#include <afxwin.h>

#include "HttpDownloadThread.h"

class CDownloadProgressDlg : public CDialog {
 public:
  enum { IDD = 361 };
  enum { IDC_DOWNLOAD_STATUS = 1141, IDC_DOWNLOAD_PROGRESS = 1262 };

  explicit CDownloadProgressDlg(CWnd* pParent = NULL);
  ~CDownloadProgressDlg() override;

  // The address and the local file (a Windows path; see GetDownloadFilePath).
  void SetRequest(LPCSTR lpszUrl, LPCSTR lpszFile);
  // The certificate the program's signature must verify against (default: the
  // install image's publisher certificate).
  void SetPublisherCertificate(LPCSTR lpszFile) { m_strCertificate = lpszFile; }

  // Starts lpszFile when it is a program of this platform (never a Windows program)
  // and "<file>.p7s" verifies against lpszCertificate; waits up to dwWaitMs for it to
  // end. FALSE (logged) when it was not started.
  static BOOL StartVerifiedProgram(LPCSTR lpszFile, LPCSTR lpszCertificate, DWORD dwWaitMs);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  afx_msg LRESULT OnDownloadProgress(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowPercent(int nPercent);

  CProgressCtrl m_progress;
  CHttpDownloadThread m_download;
  CString m_strUrl;
  CString m_strFile;
  CString m_strCertificate;
  int m_nTotal = 0;
};

// The local file for a download: the last element of the address (without its query),
// reduced to a plain name (no separators, no "..", no device characters) inside
// lpszFolder (the temporary folder when NULL).
CString GetDownloadFilePath(LPCSTR lpszUrl, LPCSTR lpszFolder = NULL);
