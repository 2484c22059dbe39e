// The engine's PFX operations beyond registration: the register mode, the
// import into and export from the personal store, a file's new password,
// and the prompts and certificate choice they use.
#include <windows.h>
#include <wincrypt.h>

#include <vector>

#include "CapiCore.h"
#include "CapiCoreDetail.h"
#include "pki/CertStore.h"
#include "pki/Certificate.h"
#include "pki/ErrorText.h"

namespace certkeep {

using namespace detail;

namespace {

bool HasPrivateKey(PCCERT_CONTEXT c) {
  HCRYPTPROV prov = 0;
  BOOL callerFree = FALSE;
  if (!CryptAcquireCertificatePrivateKey(c, 0, nullptr, &prov, nullptr, &callerFree)) return false;
  if (callerFree) CryptReleaseContext(prov, 0);
  return true;
}

bool LacksUsage(const CCertificate& cert, int keyUsage) {
  return keyUsage >= 1 && (int(cert.GetKeyUsage()) & keyUsage) != keyUsage;
}

constexpr DWORD kExportOptions = EXPORT_PRIVATE_KEYS | REPORT_NO_PRIVATE_KEY | REPORT_NOT_ABLE_TO_EXPORT_PRIVATE_KEY;

}  // namespace

int CCapiCore::PromptExportFile(CString& folder, const CString& fileName, CString& password) {
  PfxPrompt prompt = CurrentPrompt();
  if (folder.IsEmpty()) folder = GetDefaultCertPath();
  CString shown = fileName;
  const CString caption = ComponentText("請輸入匯出的憑證檔案資訊");
  PfxPromptRequest rq{caption, folder, shown, password, m_minPassword, m_maxPassword, true};
  return prompt(rq);
}

int CCapiCore::PromptChangePassword(CString& folder, CString& fileName, CString& oldPassword,
                                    CString& newPassword) {
  ChangePrompt prompt = CurrentChangePrompt();
  if (folder.IsEmpty()) folder = GetDefaultCertPath();
  if (fileName.IsEmpty()) fileName = "*.pfx";
  CString confirmation;
  ChangePromptRequest rq{folder, fileName, oldPassword, newPassword, confirmation, m_minPassword, m_maxPassword};
  int rc = prompt(rq);
  if (!rc && newPassword != confirmation) {
    WipeText(newPassword);
    rc = 5209;
  }
  WipeText(confirmation);
  return rc;
}

PCCERT_CONTEXT CCapiCore::ChooseCandidate(const CCertList& list, int flags) {
  if (list.empty()) {
    Fail(5010, false);
    return nullptr;
  }
  const int how = flags & 3;
  if (how == 2 || (how != 1 && list.size() == 1)) return list[0];
  m_errorCode = 0;
  std::vector<PCCERT_CONTEXT> candidates;
  for (size_t i = 0; i < list.size(); i++) candidates.push_back(list[i]);
  int chosen = 0;
  const int rc = CurrentChoosePrompt()(candidates, chosen);
  if (rc) {
    Fail(rc == 5070 ? 5070 : 5010, false);
    return nullptr;
  }
  if (chosen < 0 || size_t(chosen) >= list.size()) {
    Fail(5010, false);
    return nullptr;
  }
  return list[size_t(chosen)];
}

CString CCapiCore::EnumProviders(int index, int) {
  const CString name = m_keyRequest.GetProviderName(index);
  Forward(0);
  return name;
}

CString CCapiCore::CreatePKCS10(const CString& commonName) {
  const CString request = m_keyRequest.CreateRequest(commonName);
  Forward(0);
  return request;
}

int CCapiCore::AcceptPKCS7(const CString& reply) {
  CCertInstaller installer;
  m_errorCode = installer.AcceptPkcs7(reply);
  m_systemError = installer.GetSystemError();
  return m_errorCode;
}

int CCapiCore::UpdateRegisterMode(const CString& rawId, CString password, int registerMode) {
  ClearErrors();
  m_registerMode = -1;
  m_regFolder.Empty();
  m_regFileName.Empty();
  const CString id = NormalizeUserId(rawId);
  if (id.IsEmpty()) {
    WipeText(password);
    return Fail(5005, false);
  }
  CString path;
  std::string sealed;
  if (ReadUserEntry(id, path, sealed, m_registerMode)) {
    WipeText(password);
    return Fail(5018, false);
  }
  SplitPath(path, m_regFolder, m_regFileName);
  if (!FileExists(path)) {
    WipeText(password);
    return Fail(5902, false);
  }
  CCertStore store;
  const int rc = store.ImportPfx(path, password, 0);
  if (rc) {
    WipeText(password);
    m_regFileName.Empty();
    m_registerMode = -1;
    m_systemError = int(store.LastError());
    return Fail(rc, false);
  }
  const bool sealedNew = SealPassword(password, sealed);
  WipeText(password);
  if (!sealedNew) return Fail(5208, true);
  return WriteUserEntry(path, sealed, id, registerMode);
}

int CCapiCore::ImportPfxToIE(CString folder, CString fileName, CString password, int flags, int keyUsage) {
  ClearErrors();
  CCertStore file;
  CString path;
  int rc = OpenPfxFile(folder, fileName, password, flags, file, path);
  WipeText(password);
  if (rc) return rc;
  CCertStore my;
  if ((rc = my.OpenMyStore())) {
    m_systemError = int(my.LastError());
    return Fail(rc, false);
  }
  m_current.clear();
  m_errorCode = 5010;
  bool added = false;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(file.Handle(), c));) {
    CCertificate cert(c);
    if (!HasPrivateKey(c)) {
      if (!added) m_errorCode = 5204;
      continue;
    }
    if (LacksUsage(cert, keyUsage)) {
      m_errorCode = 5017;
      continue;
    }
    if (CertAddCertificateContextToStore(my.Handle(), c, CERT_STORE_ADD_REPLACE_EXISTING,
                                         nullptr)) {
      added = true;
      m_errorCode = 0;
      m_current = cert.Der();
    } else if (!added) {
      Fail(5010, true);
    }
  }
  return m_errorCode;
}

int CCapiCore::ExportPfx(const CString& subject, CString folder, CString password, int flags, int keyUsage) {
  ClearErrors();
  m_expFolder.Empty();
  m_expFileName.Empty();
  CCertStore my;
  int rc = my.OpenMyStore();
  if (rc) {
    m_systemError = int(my.LastError());
    WipeText(password);
    return Fail(rc, false);
  }
  CCertList list;
  rc = my.FindCertificates(list, subject, flags, keyUsage);
  m_systemError = int(my.LastError());
  if (list.empty()) {
    WipeText(password);
    return Fail(rc ? rc : 5010, false);
  }
  PCCERT_CONTEXT chosen = ChooseCandidate(list, flags);
  if (!chosen) {
    WipeText(password);
    return m_errorCode;
  }
  const CString userId = CertUserId(chosen);
  if (userId.IsEmpty()) {
    WipeText(password);
    return Fail(5014, false);
  }
  const CString fileName = userId + ".pfx";
  // The key must leave the store before the user is asked for a file.
  std::string bytes;
  auto exportOne = [&](const CString& pass, bool sizeOnly) -> int {
    CCertStore mem;
    if (int r = mem.OpenMemoryStore()) {
      m_systemError = int(mem.LastError());
      return r;
    }
    if (!CertAddCertificateContextToStore(mem.Handle(), chosen, CERT_STORE_ADD_ALWAYS, nullptr)) {
      m_systemError = int(GetLastError());
      return 5205;
    }
    std::wstring wide = WidePassword(pass);
    CRYPT_DATA_BLOB blob{};
    int r = 0;
    if (!PFXExportCertStoreEx(mem.Handle(), &blob, wide.c_str(), nullptr, kExportOptions)) {
      m_systemError = int(GetLastError());
      r = 5205;
    } else if (!sizeOnly) {
      bytes.assign(blob.cbData, '\0');
      blob.pbData = reinterpret_cast<BYTE*>(bytes.data());
      if (!PFXExportCertStoreEx(mem.Handle(), &blob, wide.c_str(), nullptr, kExportOptions)) {
        m_systemError = int(GetLastError());
        r = m_systemError == int(ERROR_CANCELLED) ? 5070 : 5205;
      }
    }
    Wipe(wide.data(), wide.size() * sizeof(wchar_t));
    return r;
  };
  if ((rc = exportOne(password, true))) {
    WipeText(password);
    return Fail(rc, false);
  }
  // An empty password would leave the key open to anyone who finds the file.
  if (folder.IsEmpty() || password.IsEmpty()) {
    if ((rc = PromptExportFile(folder, fileName, password))) {
      WipeText(password);
      return Fail(rc, false);
    }
  }
  rc = exportOne(password, false);
  WipeText(password);
  if (rc) {
    Wipe(bytes.data(), bytes.size());
    return Fail(rc, false);
  }
  if (!FolderExists(folder) && !CreateDirectoryA(folder, nullptr)) {
    Wipe(bytes.data(), bytes.size());
    return Fail(1001, true);
  }
  if (!FolderExists(folder)) {
    Wipe(bytes.data(), bytes.size());
    return Fail(1001, false);
  }
  const bool written = WriteWholeFile(JoinPath(folder, fileName), bytes);
  Wipe(bytes.data(), bytes.size());
  if (!written) return Fail(5402, true);
  if (flags & 0x1000) CertDeleteCertificateFromStore(CertDuplicateCertificateContext(chosen));
  m_expFolder = folder;
  m_expFileName = fileName;
  return m_errorCode = 0;
}

int CCapiCore::ChangePfxPasswd(CString folder, CString fileName, CString oldPassword, CString newPassword,
                               int flags) {
  ClearErrors();
  ForgetSigner();
  auto wipeAll = [&] {
    WipeText(oldPassword);
    WipeText(newPassword);
  };
  if (folder.IsEmpty() || fileName.IsEmpty() || oldPassword.IsEmpty() || newPassword.IsEmpty()) {
    const int rc = PromptChangePassword(folder, fileName, oldPassword, newPassword);
    if (rc) {
      wipeAll();
      return Fail(rc, false);
    }
  }
  const CString path = JoinPath(folder, fileName);
  if (!FileExists(path)) {
    wipeAll();
    return Fail(5902, false);
  }
  CCertStore file, mem;
  int rc = file.ImportPfx(path, oldPassword, flags);
  if (!rc) rc = mem.OpenMemoryStore();
  if (rc) {
    m_systemError = int(file.LastError() ? file.LastError() : mem.LastError());
    wipeAll();
    return Fail(rc, false);
  }
  int added = 0;
  CString userId;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(file.Handle(), c));) {
    if (!HasPrivateKey(c)) {
      Fail(5204, true);
      continue;
    }
    userId = CertUserId(c);
    if (CertAddCertificateContextToStore(mem.Handle(), c, CERT_STORE_ADD_ALWAYS, nullptr)) {
      m_errorCode = 0;
      added++;
    } else {
      Fail(5206, true);
    }
  }
  if (!added) {
    wipeAll();
    return Fail(m_errorCode ? m_errorCode : 5204, false);
  }
  ClearErrors();
  std::wstring wide = WidePassword(newPassword);
  CRYPT_DATA_BLOB blob{};
  std::string bytes;
  bool ok = PFXExportCertStoreEx(mem.Handle(), &blob, wide.c_str(), nullptr, kExportOptions);
  if (ok) {
    bytes.assign(blob.cbData, '\0');
    blob.pbData = reinterpret_cast<BYTE*>(bytes.data());
    ok = PFXExportCertStoreEx(mem.Handle(), &blob, wide.c_str(), nullptr, kExportOptions);
  }
  Wipe(wide.data(), wide.size() * sizeof(wchar_t));
  if (!ok) {
    const DWORD err = GetLastError();
    wipeAll();
    Fail(err == ERROR_CANCELLED ? 5070 : 5205, true);
    return m_errorCode;
  }
  const bool written = WriteKeyFile(path, bytes);
  Wipe(bytes.data(), bytes.size());
  if (!written) {
    wipeAll();
    return Fail(5402, true);
  }
  CString registered;
  std::string sealed;
  int mode = -1;
  if (!userId.IsEmpty() && ReadUserEntry(userId, registered, sealed, mode) == 0 && mode > 0 && registered.CompareNoCase(path) == 0) {
    const int result = RegisterPfx(folder, fileName, newPassword, mode, 0, 0);
    wipeAll();
    return result;
  }
  wipeAll();
  return m_errorCode;
}

}  // namespace certkeep
