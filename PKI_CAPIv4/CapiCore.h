#pragma once
// The certificate and signing engine: the error state callers read back,
// the per-user registration of a PFX file, the choice of the user's
// certificate, digests and signatures (PKCS#1, PKCS#7). Each COM object owns
// one; no locks (an apartment object).
#include <afx.h>

#include <wincrypt.h>

#include <functional>
#include <string>
#include <vector>

#include "pki/KeyRequest.h"

namespace certkeep {

class CCertificate;
class CCertList;
class CCertStore;

// The file prompt: folder, file name and password in and out; 0, 5070
// (cancelled) or 5002 (no dialog). Unset: the component's dialog 202.
struct PfxPromptRequest {
  const char* caption;
  CString& folder;
  CString& fileName;
  CString& password;
  int minLength, maxLength;
  bool exportMode = false;  // 瀏覽 picks a folder; the file name is shown, not read back
};
using PfxPrompt = std::function<int(PfxPromptRequest&)>;

// The change-password prompt (dialog 203): all five texts in and out.
struct ChangePromptRequest {
  CString& folder;
  CString& fileName;
  CString& oldPassword;
  CString& newPassword;
  CString& confirmation;
  int minLength, maxLength;
};
using ChangePrompt = std::function<int(ChangePromptRequest&)>;
// The certificate list (dialog 201): the chosen index, or 5070 / 5002.
using ChoosePrompt = std::function<int(const std::vector<PCCERT_CONTEXT>& list, int& chosen)>;
// The folder prompt (dialog 204) when the default folder cannot be used.
using FolderPrompt = std::function<int(CString& folder)>;

class CCapiCore {
 public:
  CCapiCore();
  ~CCapiCore();
  CCapiCore(const CCapiCore&) = delete;
  CCapiCore& operator=(const CCapiCore&) = delete;

  // The prompt every engine of the process uses (a test's; nullptr: the dialog).
  static void SetPfxPrompt(PfxPrompt prompt);
  static void SetChangePrompt(ChangePrompt prompt);
  static void SetChoosePrompt(ChoosePrompt prompt);
  static void SetFolderPrompt(FolderPrompt prompt);

  int GetErrorCode() const { return m_errorCode; }
  int GetCapiErrorCode() const { return m_systemError; }
  CString GetErrorMsg() const;
  CString GetCapiErrorMsg() const;
  int PresetPasswdLengthRange(int min, int max);
  CString GetDefaultCertPath() const;
  CString GetVersion();
  CString GetWindowsSystemName() const;
  CString GetMacAddress();
  CString SelectLocalFolder(const CString& initial, const CString& title);
  int CopyLocalFile(const CString& srcFolder, const CString& srcFile, const CString& dstFolder,
                    const CString& dstFile);
  CString RegReadHKCU(const CString& valuePath);
  int RegWriteHKCUInt(const CString& valuePath, int value);
  int RegWriteHKCUStr(const CString& valuePath, const CString& value);

  int RegisterPfx(CString folder, CString fileName, CString password, int registerMode, int flags, int keyUsage);
  int QueryUserInfo(const CString& id);
  int GetRegisterUserMode() const { return m_registerMode; }
  CString GetRegisterPfxFilePath() const { return m_regFolder; }
  CString GetRegisterPfxFileName() const { return m_regFileName; }
  int UpdateRegisterMode(const CString& id, CString password, int registerMode);
  int ImportPfxToIE(CString folder, CString fileName, CString password, int flags, int keyUsage);
  int ExportPfx(const CString& subject, CString folder, CString password, int flags, int keyUsage);
  CString GetExportedPfxFilePath() const { return m_expFolder; }
  CString GetExportedPfxFileName() const { return m_expFileName; }
  int ChangePfxPasswd(CString folder, CString fileName, CString oldPassword, CString newPassword, int flags);

  int SelectCertFromIE(const CString& subject, int flags, int keyUsage);
  // Enrolment (the key-pair generator's settings, request and the reply).
  CString EnumProviders(int index, int flags);
  int SetKeyBits(int bits) { return Forward(m_keyRequest.SetKeyBits(bits)); }
  int SetProviderName(const CString& name) { return Forward(m_keyRequest.SetProviderName(name)); }
  int SetProviderType(int type) { return Forward(m_keyRequest.SetProviderType(type)); }
  int SetKeySpec(int spec) { return Forward(m_keyRequest.SetKeySpec(spec)); }
  int SetGenKeyFlags(int flags) { return Forward(m_keyRequest.SetGenKeyFlags(flags)); }
  CString CreatePKCS10(const CString& commonName);
  int AcceptPKCS7(const CString& reply);

  // The certificate and key for a mobile device, enciphered for its password.
  CString ExportMobileFromIE(const CString& subject, CString password, int flags, int keyUsage);
  CString ExportMobileFromPfx(CString folder, CString fileName, CString password, int flags, int keyUsage);
  // The record's tag and the key's last four bytes, as the device expects
  // them ([CertkeepATL] MobileTag and MobileKeySuffix, 8 hex digits, of the
  // component's zeph.ini); a test's when set.
  static void SetMobileFormat(const CString& tag, const CString& suffixHex);

  CString Hash(const CString& text, int flags);
  CString HashFile(const CString& path, int flags);
  CString SignPkcs1(const CString& id, const CString& content, int flags, int keyUsage);
  CString SignPkcs7(const CString& id, const CString& content, int flags, int keyUsage);

  // An operation this build does not carry: 5004 ("不支援的功能").
  int Unsupported() {
    m_systemError = 0;
    return m_errorCode = 5004;
  }

  CString GetRtnCert() const;
  CString GetCertSubject();
  CString GetCertIssuer();
  CString GetCertSerial();
  CString GetCertFinger();
  CString GetCertNotBefore();
  CString GetCertNotAfter();
  CString GetCertSubjectCN();

  // The user-ID rules.
  static CString NormalizeUserId(const CString& id);
  static CString UserIdOfCommonName(const CString& cn);
  // The user ID of a certificate when it is one (letters and digits only), so
  // that it may name a file or a registration entry; "" otherwise.
  static CString CertUserId(PCCERT_CONTEXT cert);

  // The registration entry of a user ID (HKCU\Software\Certkeep\<id>).
  int ReadUserEntry(const CString& id, CString& path, std::string& sealed, int& mode);
  int WriteUserEntry(const CString& path, const std::string& sealed, const CString& id, int mode);

 private:
  void ClearErrors() { m_errorCode = m_systemError = 0; }
  int Forward(int result) {
    m_errorCode = m_keyRequest.GetErrorCode();
    m_systemError = m_keyRequest.GetSystemError();
    return result;
  }
  int Fail(int code, bool withSystemError);
  int ProbeRegistryAccess();
  int MakeUuidText(CString& text);
  int PromptExportFile(CString& folder, const CString& fileName, CString& password);
  int PromptChangePassword(CString& folder, CString& fileName, CString& oldPassword, CString& newPassword);
  // The certificate of the candidate list by the search flags (nullptr: the code is set).
  PCCERT_CONTEXT ChooseCandidate(const CCertList& list, int flags);
  // Writes a PFX file's bytes into the registered folder (asking for another
  // folder when it cannot be used) and the entry; the registration's result.
  CString BuildMobileBlob(const CCertificate& cert, const CString& password, const std::string& keyBlob);
  CString MobileOf(PCCERT_CONTEXT cert, const CString& password);
  // Makes the registered folder (its own, 0700; the default one kept so).
  void MakeRegisterFolder();
  int StoreRegisteredCopy(const std::string& bytes, const std::string& sealed, const CString& userId, int mode);
  bool SealPassword(const CString& password, std::string& sealed);
  // The sealed form, else the older triple-DES form (then m_legacyPassword).
  bool UnsealPassword(const CString& id, const std::string& sealed, CString& password);
  // A password read in the older form is stored sealed once it opened its file.
  void ResealLegacy(const CString& id, const CString& path, const CString& password, int mode);
  int PromptSignFile(CString& folder, CString& fileName, CString& password);
  // The registration prompt when a text is missing, then the file's
  // certificates imported into store; 0 or the code (the password wiped then).
  int OpenPfxFile(CString& folder, CString& fileName, CString& password, int flags, CCertStore& store,
                  CString& path);
  int PromptRegisterFile(CString& folder, CString& fileName, CString& password);
  // The PFX's certificates that may be registered: a private key, the key
  // usage asked for (0: any), a true user ID and a chain to the user's trusted
  // CAs. The last one's user ID, the password sealed for its copy and the
  // copy's folder and name; 0 or the code (the password wiped either way).
  int QualifyPfx(CCertStore& store, CString& password, int keyUsage, CString& userId, std::string& sealed);
  int RegisterSigner(const CString& folder, const CString& fileName, const CString& password, int mode);
  // Finds the signer's certificate and key (imports them into store); 0 or a code.
  int LookUpSigner(const CString& id, const CString& content, int keyUsage, class CCertStore& store,
                   class CCertList& found);
  // extra: a store the signer's chain may be found in (its PFX file's).
  CString BuildSignedMessage(const CCertificate& cert, const std::string& data, int flags, HCERTSTORE extra = nullptr);
  void ForgetSigner();
  template <typename Fn>
  CString WithCurrent(Fn fn);

  int m_errorCode = 0;
  int m_systemError = 0;
  CKeyRequest m_keyRequest;
  std::string m_current;  // DER of the current certificate
  CString m_regFolder, m_regFileName;
  CString m_expFolder, m_expFileName;
  int m_registerMode = -1;
  CString m_signerId;
  int m_signerMode = -1;
  CString m_signerFolder, m_signerFileName, m_signerPassword;
  int m_minPassword = 0, m_maxPassword = 0;
  bool m_legacyPassword = false;
};

// Full path of a folder and file name: "\" between unless the folder is a
// drive root ("C:\").
CString JoinPath(const CString& folder, const CString& fileName);
// The text's bytes to sign: UTF-16LE code units, or the ANSI bytes.
std::string ContentBytes(const CString& text, bool ansi);
std::string Base64Encode(const std::string& bytes);
CString UpperHex(const std::string& bytes);

}  // namespace certkeep
