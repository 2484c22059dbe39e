/*
 * Signs text through a late-bound COM component and looks up the user's certificate in the
 * personal store. SignContent and ProveCertificate pass through ReadyToSign first, so
 * CreateComponent must have succeeded earlier and on the same thread. ScanStore does the store
 * search for both FindUserCertificate, which has it record the certificate's texts, and
 * CheckCertificateValidity, which wants just the latest expiry. The certificate texts and the last
 * error live in the signer, so a later call can replace what an earlier one left.
 */
#include "CertSigner.h"

#include <objbase.h>
#include <wincrypt.h>
#include <windows.h>

#include <ctime>

#include "zdiag/Diag.h"

namespace {

// Only the diagnostics channel of the platform.
constexpr zdiag::Channel kDiag{"ca.plugin"};

const char kComponentClass[] = "{3D782763-B688-4F91-9E1E-7F7D04000103}";
const char kTestText[] = "HelloWorld";
constexpr long kSignFlags = 0;
constexpr long kDigitalSignature = 128;

// 2001-04-20 16:50:00, where every expiry comparison starts.
FILETIME ReferenceTime() {
  SYSTEMTIME st{};
  st.wYear = 2001;
  st.wMonth = 4;
  st.wDay = 20;
  st.wHour = 16;
  st.wMinute = 50;
  FILETIME ft{};
  SystemTimeToFileTime(&st, &ft);
  return ft;
}

// ScanStore and CheckCertificateValidity put both sides of a comparison through here. A raw UTC
// value on one side would shift the result by the zone offset, eight hours at UTC+8.
FILETIME LocalOf(const FILETIME& utc) {
  FILETIME local{};
  FileTimeToLocalFileTime(&utc, &local);
  return local;
}

CString LocalText(const FILETIME& utc) {
  SYSTEMTIME st{};
  const FILETIME local = LocalOf(utc);
  FileTimeToSystemTime(&local, &st);
  CString text;
  text.Format("%04d/%02d/%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return text;
}

// The plug-in's own folder (the install image), where zeph.ini lies beside it.
CString ModuleFolder() {
  char path[MAX_PATH] = {};
  HMODULE self = nullptr;
  static const char anchor = 0;
  // The address of anchor lies in this module, so the lookup finds the plug-in and not the program
  // that loaded it. The reference count is left unchanged, so no FreeLibrary is owed.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          &anchor, &self) ||
      !GetModuleFileNameA(self, path, sizeof path))
    return CString();
  CString folder = path;
  const int slash = folder.ReverseFind('\\');
  return slash >= 0 ? folder.Left(slash) : CString();
}

}  // namespace

// The simplified edition (the program in code page 936) reads the table of
// caWendCN.dll beside the plug-in, as the program reads its region library;
// a text missing there comes from the plug-in's own table.
CString LoadPluginText(UINT nId) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CString text;
  if (GetACP() == 936) {
    static const HMODULE simplified = LoadLibraryA(ModuleFolder() + "\\caWendCN.dll");
    if (simplified && text.LoadString(simplified, nId)) return text;
  }
  text.LoadString(nId);
  return text;
}

CCertSigner& TheSigner() {
  static CCertSigner signer;
  return signer;
}

CString CCertSigner::RegistrationMarker() {
  char value[256] = {};
  GetPrivateProfileStringA("CAPlugin", "RAMarker", "", value, sizeof value, ModuleFolder() + "\\zeph.ini");
  return value;
}

void CCertSigner::SetMessage(UINT nId, int nCode) { SetError(nCode, LoadPluginText(nId)); }

BOOL CCertSigner::GetLastError(int& nCode, CString& strText) const {
  if (m_nLastError == 0) return FALSE;
  nCode = m_nLastError;
  strText = m_strLastError;
  return TRUE;
}

void CCertSigner::ClearCertInfo() {
  m_strSerial.Empty();
  m_strNotBefore.Empty();
  m_strNotAfter.Empty();
  m_strFinger.Empty();
  m_strIssuer.Empty();
  m_strSubject.Empty();
}

BOOL CCertSigner::CreateComponent() {
  if (m_pDriver) return TRUE;
  CLSID clsid{};
  const CStringW classText(kComponentClass);
  IDispatch* dispatch = nullptr;
  if (SUCCEEDED(CLSIDFromString(classText.GetString(), &clsid)) &&
      SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                 reinterpret_cast<void**>(&dispatch))) &&
      dispatch) {
    // The driver takes over the reference from CoCreateInstance and releases it when destroyed, so
    // dispatch must not be released here.
    m_pDriver = std::make_unique<CCertkeepCapiDriver>(dispatch);
    m_dwThread = GetCurrentThreadId();
    return TRUE;
  }
  SetMessage(5010, -1);
  return FALSE;
}

void CCertSigner::DropComponent() {
  m_pDriver.reset();
  m_dwThread = 0;
}

BOOL CCertSigner::OnComponentThread() {
  // No component counts as the right thread: store searches work without one, and ReadyToSign has
  // tested for it before this call.
  if (!m_pDriver || m_dwThread == GetCurrentThreadId()) return TRUE;
  // An apartment object: its calls stay on the thread that made it.
  SetMessage(5023, -4);
  kDiag.Error("a call from thread %lu refused: the certificate component lives on thread %lu",
              static_cast<unsigned long>(GetCurrentThreadId()), static_cast<unsigned long>(m_dwThread));
  return FALSE;
}

BOOL CCertSigner::SignText(LPCSTR lpszSignerId, LPCSTR lpszSignerKey, LPCSTR lpszData, CString* pOut) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return SignContent(lpszSignerId, lpszSignerKey, lpszData, pOut);
}

BOOL CCertSigner::ReadyToSign(LPCSTR lpszSignerId, LPCSTR lpszSignerKey) {
  if (!m_pDriver) {
    SetMessage(5010, -4);
    return FALSE;
  }
  if (!OnComponentThread()) return FALSE;
  if (!lpszSignerId || !*lpszSignerId) {
    SetMessage(5011, -4);
    return FALSE;
  }
  if (!lpszSignerKey || !*lpszSignerKey) {
    SetMessage(5013, -4);
    return FALSE;
  }
  return TRUE;
}

// Takes over the exception: m_sc must be read before Delete, and the caller must not touch e
// afterwards. An HRESULT of 0x8001010E ends the text with "(0x8001010E)".
void CCertSigner::SetDispatchFailure(COleException* e) {
  CString text;
  text.Format("%s(0x%08X)", LoadPluginText(5010).GetString(), static_cast<unsigned>(e->m_sc));
  e->Delete();
  SetError(-4, text);
}

// Clears the error first, so after a success GetLastError has nothing to report. pOut is written
// on success alone; with a null pOut the signature is made and dropped.
BOOL CCertSigner::SignContent(LPCSTR lpszSignerId, LPCSTR lpszSignerKey, LPCSTR lpszData, CString* pOut) {
  ClearError();
  if (!ReadyToSign(lpszSignerId, lpszSignerKey)) return FALSE;
  if (!lpszData || !*lpszData) {
    SetMessage(5012, -4);
    return FALSE;
  }
  try {
    const CString signature = m_pDriver->SignPkcs7(lpszSignerKey, lpszData, kSignFlags, kDigitalSignature);
    if (!signature.IsEmpty()) {
      if (pOut) *pOut = signature;
      return TRUE;
    }
    const long code = m_pDriver->GetErrorCode();
    const CString message = m_pDriver->GetErrorMsg();
    CString text;
    text.Format("%s(%ld)", message.GetString(), code);
    SetError(-4, text);
  } catch (COleException* e) {
    SetDispatchFailure(e);
  }
  return FALSE;
}

// Gives 1 when at least one matching certificate is valid now, -2 when none is valid but at least
// one has expired, 0 for no match or just ones not yet valid, and -99 when the store cannot be
// opened, in which case pLatest is not written.
int CCertSigner::ScanStore(LPCSTR lpszSubject, bool record, FILETIME* pLatest) {
  FILETIME latest = LocalOf(ReferenceTime());
  int status = 0;
  HCERTSTORE store = CertOpenSystemStoreA(0, "MY");
  if (!store) return -99;
  const CString marker = RegistrationMarker();
  // Each find frees the context passed in as c, so the body must not free it, and leaving the loop
  // early would leave the current one unreleased.
  for (PCCERT_CONTEXT c = nullptr;
       (c = CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A,
                                       lpszSubject ? lpszSubject : "", c));) {
    const LONG validity = CertVerifyTimeValidity(nullptr, c->pCertInfo);
    char subject[512] = {};
    CertNameToStrA(X509_ASN_ENCODING, &c->pCertInfo->Subject, CERT_X500_NAME_STR | CERT_NAME_STR_CRLF_FLAG, subject,
                   511);
    // An empty marker would be found at position 0 of any subject, hence the separate test.
    if (marker.IsEmpty() || CString(subject).Find(marker) < 0) continue;
    if (validity == 0) {
      status = 1;
      const FILETIME to = LocalOf(c->pCertInfo->NotAfter);
      if (CompareFileTime(&to, &latest) > 0) {
        latest = to;
        if (record) {
          m_strSerial.Empty();
          const CRYPT_INTEGER_BLOB& s = c->pCertInfo->SerialNumber;
          // The blob holds the serial with its least significant byte first, so the loop runs
          // backwards: bytes 34 12 give "1234".
          for (DWORD i = s.cbData; i-- > 0;) {
            CString hex;
            hex.Format("%02x", s.pbData[i]);
            m_strSerial += hex;
          }
          m_strNotBefore = LocalText(c->pCertInfo->NotBefore);
          m_strNotAfter = LocalText(c->pCertInfo->NotAfter);
          // This scan works out no fingerprint, and one left by ProveCertificate must not stand
          // beside another certificate's texts.
          m_strFinger.Empty();
          char issuer[128] = {};
          if (CertGetNameStringA(c, CERT_NAME_SIMPLE_DISPLAY_TYPE, CERT_NAME_ISSUER_FLAG, nullptr, issuer, 127) > 1)
            m_strIssuer = issuer;
          char x500[512] = {};
          if (CertNameToStrA(X509_ASN_ENCODING, &c->pCertInfo->Subject, CERT_X500_NAME_STR, x500, sizeof x500) > 1)
            m_strSubject = x500;
        }
      }
    } else if (validity > 0 && status != 1) {
      // Expired, and no valid one seen so far. A certificate that is not valid yet has validity
      // below 0 and changes nothing.
      status = -2;
    }
  }
  CertCloseStore(store, 0);
  if (pLatest) *pLatest = latest;
  return status;
}

BOOL CCertSigner::FindUserCertificate(LPCSTR lpszSignerId, LPCSTR lpszSubject) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!lpszSignerId || !*lpszSignerId) {
    SetMessage(5022, -4);
    return FALSE;
  }
  // The result is not needed, since the search uses the store alone. ClearError comes after it, so
  // a failed creation does not show as this search's error.
  CreateComponent();
  ClearCertInfo();
  ClearError();
  return ScanStore(lpszSubject, true, nullptr) == 1;
}

BOOL CCertSigner::ProveCertificate(LPCSTR lpszSignerId, LPCSTR lpszSignerKey) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!ReadyToSign(lpszSignerId, lpszSignerKey)) return FALSE;
  try {
    if (m_pDriver->SignPkcs7(lpszSignerKey, kTestText, kSignFlags, kDigitalSignature).IsEmpty()) return FALSE;
    m_strSerial = m_pDriver->GetCertSerial();
    m_strNotBefore = m_pDriver->GetCertNotBefore();
    m_strNotAfter = m_pDriver->GetCertNotAfter();
    m_strFinger = m_pDriver->GetCertFinger();
    m_strIssuer = m_pDriver->GetCertIssuer();
    m_strSubject = m_pDriver->GetCertSubject();
    return TRUE;
  } catch (COleException* e) {
    SetDispatchFailure(e);
    return FALSE;
  }
}

// Returns ScanStore's status unless it is 1, and then 1 or -1 for the expiry against nDays. A
// missing signer id gives 0, like a store without a match, but also sets an error.
int CCertSigner::CheckCertificateValidity(LPCSTR lpszSignerId, LPCSTR lpszSubject, int nDays) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!lpszSignerId || !*lpszSignerId) {
    SetMessage(5022, -4);
    return 0;
  }
  FILETIME latest{};
  const int status = ScanStore(lpszSubject, false, &latest);
  if (status != 1) return status;
  FILETIME nowUtc{};
  GetSystemTimeAsFileTime(&nowUtc);
  const FILETIME now = LocalOf(nowUtc);
  // Whether the expiry less the days is before now, counted in whole days
  // left (or past) so that no product of days overflows.
  const auto ticks = [](const FILETIME& f) { return (ULONGLONG(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  const ULONGLONG day = 24ULL * 3600 * 10000000ULL, expiry = ticks(latest), at = ticks(now);
  // With 10.5 days left the division gives 10: nDays 10 returns 1 and nDays 11 returns -1. The
  // test for expiry < at comes first because the unsigned subtraction would wrap.
  if (nDays >= 0) return expiry < at || (expiry - at) / day < ULONGLONG(nDays) ? -1 : 1;
  // Negative days move the moment past the expiry.
  return expiry >= at || ULONGLONG(-static_cast<long long>(nDays)) > (at - expiry - 1) / day ? 1 : -1;
}
