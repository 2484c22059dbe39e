/*
 * Turns a certificate context into the texts and yes/no answers shown for it. The object holds its
 * own reference from construction to destruction, and the getters read from that context without
 * changing it or keeping results. Without a context they return an empty string, zero, false or
 * null, so callers may query an invalid certificate. Names and dates pass through two local
 * helpers, and the role tests build on the key usage byte and the name texts.
 */
#include "pki/Certificate.h"

#include "pki/ByteBuffer.h"

#include <windows.h>

#include <cstdio>

namespace certkeep {

namespace {

CString NameText(const CERT_NAME_BLOB& blob) {
  char buf[512] = {};
  // The call takes a non-const pointer, so it gets a copy of the blob header; the encoded name
  // bytes stay shared with the context.
  CERT_NAME_BLOB copy = blob;
  CertNameToStrA(X509_ASN_ENCODING, &copy, CERT_X500_NAME_STR | CERT_NAME_STR_NO_QUOTING_FLAG, buf, sizeof buf);
  return CString(buf);
}

CString Compact(const FILETIME& ft) {
  const SYSTEMTIME st = LocalTimeOf(ft);
  CString text;
  // Fixed width with leading zeros, so text order is also date order: 7 March 2031, 09:05:02 gives
  // 20310307090502.
  text.Format("%04d%02d%02d%02d%02d%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return text;
}

}  // namespace

SYSTEMTIME LocalTimeOf(const FILETIME& utc) {
  FILETIME local{};
  SYSTEMTIME st{};
  FileTimeToLocalFileTime(&utc, &local);
  FileTimeToSystemTime(&local, &st);
  return st;
}

// Duplicating adds a reference, so the caller still frees its own context.
CCertificate::CCertificate(PCCERT_CONTEXT ctx) : m_ctx(ctx ? CertDuplicateCertificateContext(ctx) : nullptr) {}

CCertificate::CCertificate(const std::string& der)
    : m_ctx(der.empty() ? nullptr
                        : CertCreateCertificateContext(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING,
                                                       reinterpret_cast<const BYTE*>(der.data()), DWORD(der.size()))) {}

CCertificate::~CCertificate() {
  if (m_ctx) CertFreeCertificateContext(m_ctx);
}

std::string CCertificate::Der() const {
  return m_ctx ? std::string(reinterpret_cast<const char*>(m_ctx->pbCertEncoded), m_ctx->cbCertEncoded) : std::string();
}

CString CCertificate::GetSubjectDn() const { return m_ctx ? NameText(m_ctx->pCertInfo->Subject) : CString(); }
CString CCertificate::GetIssuerDn() const { return m_ctx ? NameText(m_ctx->pCertInfo->Issuer) : CString(); }

CString CCertificate::GetSubjectCn() const {
  char buf[100] = {};
  if (m_ctx) CertGetNameStringA(m_ctx, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>(szOID_COMMON_NAME), buf, sizeof buf);
  return CString(buf);
}

CString CCertificate::GetIssuerCn() const {
  char buf[100] = {};
  if (m_ctx)
    CertGetNameStringA(m_ctx, CERT_NAME_ATTR_TYPE, CERT_NAME_ISSUER_FLAG, const_cast<char*>(szOID_COMMON_NAME), buf,
                       sizeof buf);
  return CString(buf);
}

CString CCertificate::GetSubjectEmail() const {
  char buf[100] = {};
  if (m_ctx) CertGetNameStringA(m_ctx, CERT_NAME_EMAIL_TYPE, 0, nullptr, buf, sizeof buf);
  return CString(buf);
}

CString CCertificate::GetSerialNumber() const {
  CString text;
  if (!m_ctx) return text;
  // CryptoAPI keeps the integer with its least significant byte first, so it is reversed before
  // printing: stored bytes 01 02 0A become 0A0201.
  const CRYPT_INTEGER_BLOB& s = m_ctx->pCertInfo->SerialNumber;
  CByteBuffer serial, hex;
  if (serial.AssignReversed(s.pbData, int(s.cbData)) && hex.ToHex(serial.Data(), serial.Length())) text = hex.Text();
  return text;
}

CString CCertificate::GetThumbprint() const {
  CString text;
  BYTE hash[20];
  DWORD size = sizeof hash;
  if (!m_ctx || !CertGetCertificateContextProperty(m_ctx, CERT_SHA1_HASH_PROP_ID, hash, &size)) return text;
  CByteBuffer hex;
  if (hex.ToHex(hash, int(size))) text = hex.Text();
  return text;
}

CString CCertificate::GetNotBeforeCompact() const { return m_ctx ? Compact(m_ctx->pCertInfo->NotBefore) : CString(); }
CString CCertificate::GetNotAfterCompact() const { return m_ctx ? Compact(m_ctx->pCertInfo->NotAfter) : CString(); }

// A failed lookup and a missing extension both give 0, so a certificate without key usage can
// neither sign nor encrypt by the tests below. With usage 0xA0 (0x80 and 0x20) both CanSign and
// CanEncrypt hold.
unsigned CCertificate::GetKeyUsage() const {
  BYTE usage[2] = {};
  if (!m_ctx || !CertGetIntendedKeyUsage(X509_ASN_ENCODING, m_ctx->pCertInfo, usage, sizeof usage)) return 0;
  return usage[0];
}

bool CCertificate::CanSign() const { return (GetKeyUsage() & 0x80) != 0; }
bool CCertificate::CanEncrypt() const { return (GetKeyUsage() & (0x20 | 0x10)) != 0; }

// The context test matters: without it two empty names would compare equal and an invalid object
// would count as self-issued.
bool CCertificate::IsSelfIssued() const { return m_ctx && GetIssuerDn() == GetSubjectDn(); }

bool CCertificate::IsCaCertificate() const {
  if (IsSelfIssued()) return true;
  return (GetKeyUsage() & (0x02 | 0x04)) != 0;
}

// Points into the context, so it must not be used after this object is gone.
const CERT_PUBLIC_KEY_INFO* CCertificate::GetPublicKeyInfo() const {
  return m_ctx ? &m_ctx->pCertInfo->SubjectPublicKeyInfo : nullptr;
}

}  // namespace certkeep
