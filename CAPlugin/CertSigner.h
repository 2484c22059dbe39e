#pragma once
// The one signer of the plug-in: the connection to CertkeepATL (created by
// class id on the calling thread, then used on that thread only), the
// signatures through it, the search of the user's certificate in the
// personal store, and the last error GetLastError reports.
#include <afx.h>

#include <memory>

#include "CertkeepCapiDriver.h"

// A text of the plug-in's string table in the program's edition.
CString LoadPluginText(UINT nId);

class CCertSigner {
 public:
  CCertSigner() = default;
  ~CCertSigner() { DropComponent(); }
  CCertSigner(const CCertSigner&) = delete;
  CCertSigner& operator=(const CCertSigner&) = delete;

  BOOL CreateComponent();
  void DropComponent();
  // False (with -4 and a text, logged) when the component lives on another thread.
  BOOL OnComponentThread();

  BOOL SignText(LPCSTR lpszSignerId, LPCSTR lpszSignerKey, LPCSTR lpszData, CString* pOut);
  BOOL FindUserCertificate(LPCSTR lpszSignerId, LPCSTR lpszSubject);
  BOOL ProveCertificate(LPCSTR lpszSignerId, LPCSTR lpszSignerKey);
  int CheckCertificateValidity(LPCSTR lpszSignerId, LPCSTR lpszSubject, int nDays);

  BOOL GetLastError(int& nCode, CString& strText) const;
  void SetError(int nCode, const CString& strText) {
    m_nLastError = nCode;
    m_strLastError = strText;
  }
  void ClearError() { SetError(0, CString()); }
  void ClearCertInfo();

  const CString& GetSerial() const { return m_strSerial; }
  const CString& GetNotBefore() const { return m_strNotBefore; }
  const CString& GetNotAfter() const { return m_strNotAfter; }
  const CString& GetSubject() const { return m_strSubject; }
  const CString& GetIssuer() const { return m_strIssuer; }

  // The registration authority's marker in the subjects of the broker's
  // certificates: [CAPlugin] RAMarker of zeph.ini beside the plug-in.
  static CString RegistrationMarker();

 private:
  BOOL SignContent(LPCSTR lpszSignerId, LPCSTR lpszSignerKey, LPCSTR lpszData, CString* pOut);
  // The component there, on its thread, a signer id and key: else the error set.
  BOOL ReadyToSign(LPCSTR lpszSignerId, LPCSTR lpszSignerKey);
  // A call the component's dispatch refused: -4 with 5010's text and the HRESULT.
  void SetDispatchFailure(COleException* e);
  // Scans the personal store; status 1, 0, -2 or -99; records the latest
  // valid marker certificate when record is set.
  int ScanStore(LPCSTR lpszSubject, bool record, FILETIME* pLatest);
  void SetMessage(UINT nId, int nCode);

  CString m_strLastError;
  int m_nLastError = 0;
  CString m_strSerial, m_strNotBefore, m_strNotAfter, m_strFinger, m_strIssuer, m_strSubject;
  std::unique_ptr<CCertkeepCapiDriver> m_pDriver;
  DWORD m_dwThread = 0;  // the thread the component was created on
};

// The library's one signer.
CCertSigner& TheSigner();
