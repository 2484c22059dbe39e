#pragma once
// Enrolment: the key settings, the installed RSA providers, and a new key
// pair in a new container of the chosen provider with its PKCS#10 request
// (Base64, one line). New keys are 2048 bits: shorter ones are refused.
#include <afx.h>
#include <wincrypt.h>

#include <string>

#include <vector>

namespace certkeep {

class CKeyRequest {
 public:
  CKeyRequest();

  int GetErrorCode() const { return m_errorCode; }
  int GetSystemError() const { return m_systemError; }

  CString GetProviderName(int index);
  int SetKeyBits(int bits);
  int SetKeySpec(int spec);
  int SetGenKeyFlags(int flags);
  int SetProviderType(int type);
  int SetProviderName(const CString& name);
  CString CreateRequest(const CString& subject);

  int GetKeyBits() const { return m_keyBits; }
  int GetKeySpec() const { return m_keySpec; }
  int GetGenKeyFlags() const { return m_genKeyFlags; }
  int GetProviderType() const { return m_providerType; }

 private:
  void Clear() { m_errorCode = m_systemError = 0; }
  int Fail(int code);
  CString EncodeRequest(ULONG_PTR prov, const CString& subject);

  int m_errorCode = 0, m_systemError = 0;
  int m_keyBits = 2048;
  CString m_providerName;
  int m_providerType = 1, m_keySpec = 1, m_genKeyFlags = 1;
  std::vector<CString> m_providers;
};

// Installs the authority's reply: the CA certificates of the user
// certificate's chain into "CA" and "ROOT", the user certificate, linked to
// the key its request was made with, into "MY".
class CCertInstaller {
 public:
  int AcceptPkcs7(const CString& reply);
  int GetErrorCode() const { return m_errorCode; }
  int GetSystemError() const { return m_systemError; }
  // The CA certificates the reply carried that are not of the user
  // certificate's chain, left out (a reply must not plant trust anchors).
  int GetSkipped() const { return m_skipped; }

 private:
  bool InstallUserCertificate(PCCERT_CONTEXT cert);
  int Fail(int code, bool withSystemError);
  int m_errorCode = 0, m_systemError = 0, m_skipped = 0;
};

// Base64 with armour lines and line breaks allowed; false when it is not.
bool DecodeBase64(const CString& text, std::string& out);

}  // namespace certkeep
