#include "pki/CertStore.h"

#include <windows.h>

#include <openssl/crypto.h>

#include <cstring>

#include "pki/Certificate.h"

namespace certkeep {

void Wipe(void* p, size_t n) {
  if (p && n) OPENSSL_cleanse(p, n);
}

void CCertList::Clear() {
  for (PCCERT_CONTEXT c : m_items) CertFreeCertificateContext(c);
  m_items.clear();
}

bool ReadWholeFile(const CString& path, std::string& out) {
  out.clear();
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(h, nullptr);
  bool ok = size != INVALID_FILE_SIZE;
  if (ok && size) {
    out.resize(size);
    DWORD got = 0;
    ok = ReadFile(h, out.data(), size, &got, nullptr) && got == size;
  }
  CloseHandle(h);
  if (!ok) out.clear();
  return ok;
}

std::wstring WidePassword(const CString& password) {
  const int n = MultiByteToWideChar(CP_THREAD_ACP, 0, password, password.GetLength(), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_THREAD_ACP, 0, password, password.GetLength(), w.data(), n);
  return w;
}

void CCertStore::Close() {
  if (m_store) CertCloseStore(m_store, 0);
  m_store = nullptr;
  m_lastError = 0;
}

int CCertStore::OpenMyStore() {
  Close();
  m_store = CertOpenSystemStoreA(0, "MY");
  if (m_store) return 0;
  m_lastError = GetLastError();
  return 5201;
}

int CCertStore::OpenMemoryStore() {
  Close();
  m_store = CertOpenStore(CERT_STORE_PROV_MEMORY, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0, 0, nullptr);
  if (m_store) return 0;
  m_lastError = GetLastError();
  return 5226;
}

int CCertStore::ImportPfx(const CString& path, const CString& password, int flags) {
  Close();
  if (path.IsEmpty()) return 5005;
  std::wstring wide = WidePassword(password);
  std::string bytes;
  int rc = 0;
  if (!ReadWholeFile(path, bytes)) {
    m_lastError = GetLastError();
    rc = 5401;
  }
  CRYPT_DATA_BLOB blob{DWORD(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())};
  LPCWSTR pass = wide.c_str();
  if (!rc && !PFXIsPFXBlob(&blob)) {
    m_lastError = GetLastError();
    rc = 5207;
  }
  if (!rc && !PFXVerifyPassword(&blob, pass, 0)) {
    if (wide.empty() && PFXVerifyPassword(&blob, nullptr, 0)) {
      pass = nullptr;
    } else {
      m_lastError = GetLastError();
      rc = 5208;
    }
  }
  if (!rc) {
    m_store = PFXImportCertStore(&blob, pass, CRYPT_EXPORTABLE | DWORD(flags & CRYPT_USER_PROTECTED));
    if (!m_store) {
      m_lastError = GetLastError();
      rc = 5208;
    }
  }
  Wipe(wide.data(), wide.size() * sizeof(wchar_t));
  Wipe(bytes.data(), bytes.size());
  return rc;
}

std::vector<CString> SplitDistinguishedName(const CString& text) {
  std::vector<CString> parts;
  if (text.IsEmpty()) return parts;
  CString work = text;
  work.Replace("\\n", ",");
  work.Replace("\r", "");
  work.Replace("\n", ",");
  CString current;
  bool have = false;
  auto finish = [&]() {
    if (!have) return;
    CString p = current;
    p.Trim();
    while (p.Find(" =") >= 0) p.Replace(" =", "=");
    while (p.Find("= ") >= 0) p.Replace("= ", "=");
    if (!p.IsEmpty()) parts.push_back(p);
    current.Empty();
    have = false;
  };
  int start = 0;
  while (start <= work.GetLength()) {
    int comma = work.Find(',', start);
    if (comma < 0) comma = work.GetLength();
    const CString piece = work.Mid(start, comma - start);
    start = comma + 1;
    if (piece.IsEmpty()) continue;
    if (piece.Find('=') >= 0) {
      finish();
      current = piece;
      have = true;
    } else {
      current += ",";
      current += piece;
      have = true;
    }
  }
  finish();
  return parts;
}

namespace {

const char* const kKeys[] = {"C=", "O=", "OU=", "CN=", "SN="};

const char* KeyOf(const CString& part) {
  for (const char* k : kKeys)
    if (std::strncmp(part, k, std::strlen(k)) == 0) return k;
  return nullptr;
}

// value found in part at a position after its first character
bool ContainsAfterFirst(const CString& part, const CString& value) {
  const int at = part.Find(value, 1);
  return at >= 1;
}

}  // namespace

bool MatchDnExact(const std::vector<CString>& filter, const std::vector<CString>& cert) {
  if (filter.empty() || cert.empty()) return false;
  bool result = false;
  for (const CString& p : cert) {
    const char* key = KeyOf(p);
    if (!key) continue;
    bool found = false;
    if (std::strcmp(key, "SN=") == 0) {
      CString v = p.Mid(3);
      v.MakeUpper();
      for (const CString& f : filter)
        if (f.Find("SN=") >= 0 && ContainsAfterFirst(f, v)) found = true;
    } else {
      for (const CString& f : filter)
        if (f.Find(key) >= 0 && f == p) found = true;
    }
    if (!found) return false;
    result = true;
  }
  return result;
}

bool MatchDnContains(const std::vector<CString>& filter, const std::vector<CString>& cert) {
  if (filter.empty() || cert.empty()) return false;
  bool result = false;
  for (const CString& f : filter) {
    const char* key = KeyOf(f);
    if (!key) continue;
    CString v = f.Mid(int(std::strlen(key)));
    if (std::strcmp(key, "SN=") == 0) v.MakeUpper();
    bool found = false;
    for (const CString& p : cert)
      if (p.Find(key) >= 0 && ContainsAfterFirst(p, v)) found = true;
    if (!found) return false;
    result = true;
  }
  return result;
}

int CCertStore::FindCertificates(CCertList& out, const CString& filter, int flags, int keyUsage) {
  if (!m_store) return 5010;
  const std::vector<CString> filterParts = SplitDistinguishedName(filter);
  int code = 0;
  bool haveBest = false;
  FILETIME best{};
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(m_store, c));) {
    CCertificate cert(c);
    if (!filter.IsEmpty()) {
      std::vector<CString> parts = SplitDistinguishedName(cert.GetSubjectDn());
      if (filter.Find("SN=") >= 0) parts.push_back("SN=" + cert.GetSerialNumber());
      const bool match = (flags & kFindContains) ? MatchDnContains(filterParts, parts) : MatchDnExact(filterParts, parts);
      if (!match) continue;
    }
    if (keyUsage >= 1 && (int(cert.GetKeyUsage()) & keyUsage) != keyUsage) {
      code = 5017;
      continue;
    }
    DWORD size = 0;
    if (!CertGetCertificateContextProperty(c, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size)) {
      m_lastError = GetLastError();
      code = 5206;
      continue;
    }
    std::vector<BYTE> buf(size);
    auto* info = reinterpret_cast<CRYPT_KEY_PROV_INFO*>(buf.data());
    if (!CertGetCertificateContextProperty(c, CERT_KEY_PROV_INFO_PROP_ID, buf.data(), &size)) {
      m_lastError = GetLastError();
      code = 5206;
      continue;
    }
    CStringW provider(info->pwszProvName ? info->pwszProvName : L"");
    if (CString(provider).Find("Microsoft") != 0) {
      code = 5205;
      continue;
    }
    if (flags & kFindValidNow) {
      const LONG v = CertVerifyTimeValidity(nullptr, c->pCertInfo);
      if (v > 0) {
        code = 5011;
        continue;
      }
      if (v < 0) {
        code = 5012;
        continue;
      }
    }
    const FILETIME t = (flags & kFindEarliestFrom) || !(flags & (kFindLatestTo | kFindEarliestTo))
                           ? c->pCertInfo->NotBefore
                           : c->pCertInfo->NotAfter;
    const bool earlier = (flags & kFindEarliestFrom) || (!(flags & kFindLatestTo) && (flags & kFindEarliestTo));
    const LONG cmp = haveBest ? CompareFileTime(&t, &best) : 0;
    const bool better = !haveBest || (earlier ? cmp < 0 : cmp > 0);
    if (better) {
      best = t;
      haveBest = true;
    }
    if ((flags & 3) == kFindKeepBest) {
      if (better) {
        out.Clear();
        out.Add(c);
        code = 0;
      }
    } else {
      out.Add(c);
      code = 0;
    }
  }
  if (!out.empty()) {
    m_lastError = 0;
    return 0;
  }
  return code ? code : 5010;
}

}  // namespace certkeep
