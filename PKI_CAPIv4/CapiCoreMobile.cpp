// The mobile export: the certificate and its private key in one record,
// enciphered with triple DES under the SHA-1 digest of the password and the
// device's fixed four bytes, as Base64. The format is the device's; the key
// derivation is weak (one unsalted digest), so an empty password is refused.
#include <windows.h>
#include <wincrypt.h>

#include <openssl/evp.h>

#include <mutex>
#include <string>
#include <vector>

#include "CapiCore.h"
#include "CapiCoreDetail.h"
#include "pki/CertStore.h"
#include "pki/Certificate.h"
#include "pki/Digests.h"

namespace certkeep {

using namespace detail;

namespace {

std::mutex g_formatLock;
bool g_formatSet = false;
CString g_tag, g_suffix;

// The tag (4 bytes) and the key suffix (4 bytes); false when not configured.
bool MobileFormat(std::string& tag, std::string& suffix) {
  CString t, s;
  {
    std::lock_guard<std::mutex> g(g_formatLock);
    t = g_tag;
    s = g_suffix;
    if (!g_formatSet) {
      const CString ini = detail::ComponentSettingsFile();
      char value[64] = {};
      GetPrivateProfileStringA("CertkeepATL", "MobileTag", "", value, sizeof value, ini);
      t = value;
      GetPrivateProfileStringA("CertkeepATL", "MobileKeySuffix", "", value, sizeof value, ini);
      s = value;
    }
  }
  if (t.GetLength() != 4 || s.GetLength() != 8) return false;
  tag.assign(t, 4);
  suffix.clear();
  for (int i = 0; i < 8; i += 2) {
    char* end = nullptr;
    const std::string byte(LPCSTR(s) + i, 2);
    const long v = std::strtol(byte.c_str(), &end, 16);
    if (!end || *end) return false;
    suffix += char(v);
  }
  return true;
}

void PutInt(std::string& out, uint32_t v) {
  for (int i = 3; i >= 0; i--) out += char(v >> (8 * i));
}

// A number of the key blob, least significant byte first, written most significant first.
void PutReversed(std::string& out, const std::string& blob, size_t& at, size_t size) {
  std::string part = blob.substr(at, size);
  at += size;
  out.append(part.rbegin(), part.rend());
  Wipe(part.data(), part.size());
}

}  // namespace

void CCapiCore::SetMobileFormat(const CString& tag, const CString& suffixHex) {
  std::lock_guard<std::mutex> g(g_formatLock);
  g_formatSet = !tag.IsEmpty() || !suffixHex.IsEmpty();
  g_tag = tag;
  g_suffix = suffixHex;
}

CString CCapiCore::BuildMobileBlob(const CCertificate& cert, const CString& password, const std::string& keyBlob) {
  m_systemError = 0;
  m_errorCode = 5063;
  std::string tag, suffix;
  if (!cert.IsValid() || keyBlob.size() < 20 || !MobileFormat(tag, suffix)) return CString();
  const uint32_t bits = uint32_t(uint8_t(keyBlob[12])) | uint32_t(uint8_t(keyBlob[13])) << 8 |
                        uint32_t(uint8_t(keyBlob[14])) << 16 | uint32_t(uint8_t(keyBlob[15])) << 24;
  const uint32_t exponent = uint32_t(uint8_t(keyBlob[16])) | uint32_t(uint8_t(keyBlob[17])) << 8 |
                            uint32_t(uint8_t(keyBlob[18])) << 16 | uint32_t(uint8_t(keyBlob[19])) << 24;
  const size_t whole = bits / 8, half = bits / 16;
  if (keyBlob.size() < 20 + 2 * whole + 5 * half) return CString();
  std::string plain = tag;
  PutInt(plain, bits);
  PutInt(plain, exponent);
  size_t at = 20;
  PutReversed(plain, keyBlob, at, whole);  // modulus
  for (int i = 0; i < 5; i++) PutReversed(plain, keyBlob, at, half);
  PutReversed(plain, keyBlob, at, whole);  // private exponent
  const CString cn = cert.GetSubjectCn();
  PutInt(plain, uint32_t(cn.GetLength()));
  plain.append(cn, size_t(cn.GetLength()));
  const CRYPT_INTEGER_BLOB& serial = cert.Context()->pCertInfo->SerialNumber;
  PutInt(plain, serial.cbData);
  for (DWORD i = serial.cbData; i > 0; i--) plain += char(serial.pbData[i - 1]);
  const std::string der = cert.Der();
  plain += Digest(EVP_sha1(), der);
  plain.append(cert.GetNotBeforeCompact(), 14);
  plain.append(cert.GetNotAfterCompact(), 14);
  PutInt(plain, uint32_t(der.size()));
  plain += der;

  m_errorCode = 5035;
  std::string key = Digest(EVP_sha1(), std::string(password, size_t(password.GetLength())));
  if (key.size() != 20) {
    Wipe(plain.data(), plain.size());
    return CString();
  }
  key += suffix;
  m_errorCode = 5063;
  CDesCipher des;
  des.SetAlgorithm(CALG_3DES);
  des.SetKey(key.data(), int(key.size()));
  const bool ok = des.Encrypt(plain.data(), int(plain.size()));
  Wipe(plain.data(), plain.size());
  Wipe(key.data(), key.size());
  if (!ok) return CString();
  const std::string cipher = des.Bytes();
  const std::string b64 = Base64Encode(cipher);
  if (b64.empty()) return CString();
  m_errorCode = 0;
  return b64.c_str();
}

// The certificate's key as a private key blob, then the record; "" with the code set.
CString CCapiCore::MobileOf(PCCERT_CONTEXT c, const CString& password) {
  HCRYPTPROV prov = 0;
  DWORD spec = 0;
  BOOL callerFree = FALSE;
  if (!CryptAcquireCertificatePrivateKey(c, 0, nullptr, &prov, &spec, &callerFree)) {
    Fail(5204, true);
    return CString();
  }
  HCRYPTKEY key = 0;
  std::string blob;
  CString result;
  DWORD size = 0;
  if (!CryptGetUserKey(prov, spec, &key)) {
    Fail(5204, true);
  } else if (!CryptExportKey(key, 0, PRIVATEKEYBLOB, 0, nullptr, &size)) {
    Fail(5205, true);
  } else {
    blob.assign(size, '\0');
    if (!CryptExportKey(key, 0, PRIVATEKEYBLOB, 0, reinterpret_cast<BYTE*>(blob.data()), &size)) {
      Fail(5205, true);
    } else {
      CCertificate cert(c);
      result = BuildMobileBlob(cert, password, blob);
    }
  }
  Wipe(blob.data(), blob.size());
  if (key) CryptDestroyKey(key);
  if (callerFree) CryptReleaseContext(prov, 0);
  return result;
}

CString CCapiCore::ExportMobileFromIE(const CString& subject, CString password, int flags, int keyUsage) {
  ClearErrors();
  // The record's key comes from the password alone: an empty one would leave the key open.
  if (password.IsEmpty()) {
    Fail(5005, false);
    return CString();
  }
  CCertStore my;
  int rc = my.OpenMyStore();
  if (rc) {
    m_systemError = int(my.LastError());
    Fail(rc, false);
    WipeText(password);
    return CString();
  }
  CCertList list;
  rc = my.FindCertificates(list, subject, flags, keyUsage);
  m_systemError = int(my.LastError());
  CString result;
  if (list.empty()) {
    Fail(rc ? rc : 5010, false);
  } else if (PCCERT_CONTEXT chosen = ChooseCandidate(list, flags)) {
    result = MobileOf(chosen, password);
  }
  WipeText(password);
  return result;
}

CString CCapiCore::ExportMobileFromPfx(CString folder, CString fileName, CString password, int flags, int keyUsage) {
  ClearErrors();
  CCertStore file;
  CString path;
  if (OpenPfxFile(folder, fileName, password, flags, file, path)) return CString();
  if (password.IsEmpty()) {  // a file without a password: its record would be open too
    Fail(5005, false);
    return CString();
  }
  m_errorCode = 5010;
  CString result;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(file.Handle(), c));) {
    HCRYPTPROV prov = 0;
    BOOL callerFree = FALSE;
    if (!CryptAcquireCertificatePrivateKey(c, 0, nullptr, &prov, nullptr, &callerFree)) continue;
    if (callerFree) CryptReleaseContext(prov, 0);
    if (keyUsage >= 1 && (int(CCertificate(c).GetKeyUsage()) & keyUsage) != keyUsage) {
      m_errorCode = 5017;
      continue;
    }
    result = MobileOf(c, password);
    if (!result.IsEmpty()) {
      CertFreeCertificateContext(c);
      break;
    }
  }
  WipeText(password);
  return result;
}

}  // namespace certkeep
