#pragma once
// One certificate: its names, serial, thumbprint, dates and key usage as the
// component shows them. Owns its context (a duplicate of the one given).
#include <afx.h>
#include <wincrypt.h>

#include <string>

namespace certkeep {

class CCertificate {
 public:
  explicit CCertificate(PCCERT_CONTEXT ctx);
  // From DER bytes; IsValid() is false when they are not a certificate.
  explicit CCertificate(const std::string& der);
  ~CCertificate();
  CCertificate(const CCertificate&) = delete;
  CCertificate& operator=(const CCertificate&) = delete;

  bool IsValid() const { return m_ctx != nullptr; }
  PCCERT_CONTEXT Context() const { return m_ctx; }
  std::string Der() const;

  CString GetSubjectDn() const;   // "C=TW, O=..., CN=..." as encoded
  CString GetIssuerDn() const;
  CString GetSubjectCn() const;
  CString GetIssuerCn() const;
  CString GetSubjectEmail() const;  // the subject's e-mail address, "" without one
  CString GetSerialNumber() const;  // upper-case hex, most significant byte first
  CString GetThumbprint() const;    // SHA-1, 40 upper-case hex digits
  CString GetNotBeforeCompact() const;  // local time, yyyymmddhhmmss
  CString GetNotAfterCompact() const;
  unsigned GetKeyUsage() const;  // first byte of the extension's bits; 0 without one
  bool CanSign() const;          // digitalSignature
  bool CanEncrypt() const;       // keyEncipherment or dataEncipherment
  bool IsSelfIssued() const;     // issuer and subject name texts equal
  bool IsCaCertificate() const;  // self-issued, or may sign certificates or CRLs
  // The subject's public key as the context holds it; null when not valid.
  const CERT_PUBLIC_KEY_INFO* GetPublicKeyInfo() const;

 private:
  PCCERT_CONTEXT m_ctx = nullptr;
};

// Local time of a FILETIME in UTC, through the platform's time zone.
SYSTEMTIME LocalTimeOf(const FILETIME& utc);

}  // namespace certkeep
