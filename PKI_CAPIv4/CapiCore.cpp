/*
 * Registers users' PFX files, finds certificates and makes PKCS #1 and PKCS #7 signatures with
 * them. Registration opens the file, has QualifyPfx check its certificates, stores a copy in the
 * user's folder and then writes the path and the sealed password to the registry under the user
 * ID. Signing goes through LookUpSigner, which takes the file from that entry or asks the user,
 * and remembers it in the m_signer fields for the next call. The certificate last chosen stays in
 * m_current for the getters, and Fail leaves the error codes for the caller to read.
 */
#include "CapiCore.h"

#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>
#include <wincrypt.h>
#include <rpc.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <vector>

#include "dialogs/CertDialogs.h"
#include "dialogs/PfxFileDialog.h"
#include "pki/ByteBuffer.h"
#include "pki/CertStore.h"
#include "pki/Digests.h"
#include "pki/Certificate.h"
#include "pki/ErrorText.h"
#include "CapiCoreDetail.h"
#include "zwin/AtomicFile.h"
#include "zwin/Folders.h"
#include "zwin/Path.h"

namespace certkeep {

namespace {

// Guards the four prompts below. The Current functions copy a prompt under the lock and hand it
// back, so the lock is not held while a dialog is open.
std::mutex g_promptLock;
PfxPrompt g_prompt;
ChangePrompt g_changePrompt;
ChoosePrompt g_choosePrompt;
FolderPrompt g_folderPrompt;

const char kEntryRoot[] = "Software\\Certkeep\\";

// Flags of the signing operations.
enum : int {
  kSignBase64 = 0x100,  // SignPkcs1: Base64; SignPkcs7: no certificate in the message
  kSignChain = 0x200,
  kSignDetached = 0x400,
  kSignAnsi = 0x800,
  kSignMd5 = 0x1000,
  kSignExtra = 0x2000,  // SignPkcs1: SHA-1 of the MD5 digest; SignPkcs7: signing time
};

}  // namespace

namespace detail {

bool FileExists(const CString& path) {
  const DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const CString& path) {
  const DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// For "C:\a\b" the last backslash is at 4, so "C:\a" is made first; there it is at 2 and the
// recursion stops at the drive. The answer comes from looking at the folder afterwards, so one
// that somebody else made meanwhile counts as success.
bool MakeFolders(const CString& path) {
  if (path.IsEmpty() || FolderExists(path)) return !path.IsEmpty();
  const int slash = path.ReverseFind('\\');
  if (slash > 2) MakeFolders(path.Left(slash));
  CreateDirectoryA(path, nullptr);
  return FolderExists(path);
}

// Mode 0700 gives new folders to their owner alone, since key files go into them.
bool MakeKeyFolders(const CString& path) {
  if (path.IsEmpty()) return false;
  zwin::MakeDirs(zwin::ToPosixPath(path.GetString()), 0700);
  return FolderExists(path);
}

// Mode 0600 has the same reason as the folder's 0700: the file holds a private key. A path that
// converts to nothing fails before any write.
bool WriteKeyFile(const CString& path, const std::string& bytes) {
  const std::string posix = zwin::ToPosixPath(path.GetString());
  return !posix.empty() && zwin::WriteFileBeside(posix, bytes, 0600, true) == 0;
}

bool WriteWholeFile(const CString& path, const std::string& bytes) {
  HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const bool ok = WriteFile(h, bytes.data(), DWORD(bytes.size()), &put, nullptr) && put == bytes.size();
  CloseHandle(h);
  return ok;
}

// Folder and file name of a full path: split at its last "\" when that lies
// at 3 or later, else the first three characters and the rest.
void SplitPath(const CString& path, CString& folder, CString& fileName) {
  // "C:\Wend\A.pfx" has its last backslash at 7 and gives "C:\Wend" and "A.pfx"; "C:\A.pfx" has it
  // at 2 and gives "C:\" and "A.pfx".
  const int slash = path.ReverseFind('\\');
  if (slash > 2) {
    folder = path.Left(slash);
    fileName = path.Mid(slash + 1);
  } else {
    folder = path.Left(3);
    fileName = path.Mid(3);
  }
}

// Returns the raw digest bytes; an empty string means failure, as no real digest is empty.
std::string Digest(const EVP_MD* md, const std::string& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_Digest(data.data(), data.size(), out, &n, md, nullptr) != 1) return std::string();
  return std::string(reinterpret_cast<char*>(out), n);
}

// Just the low three bits count: 1, 3 and 4 choose MD5, SHA-256 and SHA-512, and the other values,
// 0 and 2 among them, choose SHA-1.
const EVP_MD* DigestOfFlags(int flags) {
  switch (flags & 7) {
    case 1: return EVP_md5();
    case 3: return EVP_sha256();
    case 4: return EVP_sha512();
    default: return EVP_sha1();
  }
}

// The characters must be overwritten while the length is still known, before ReleaseBuffer(0)
// drops it. Another CString with the same text keeps its own, which LookUpSigner relies on when it
// wipes password after copying it to m_signerPassword.
void WipeText(CString& text) {
  if (!text.IsEmpty()) Wipe(text.GetBuffer(), size_t(text.GetLength()));
  text.ReleaseBuffer(0);
  text.Empty();
}

CString ComponentSettingsFile() {
  // The component's own file, whichever program loaded it.
  static const char anchor = 0;
  HMODULE self = nullptr;
  char module[MAX_PATH] = {};
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, &anchor,
                         &self))
    GetModuleFileNameA(self, module, sizeof module - 1);
  CString ini(module);
  // Keeps the trailing backslash: "C:\App\x.dll" gives "C:\App\zeph.ini".
  return ini.Left(ini.ReverseFind('\\') + 1) + "zeph.ini";
}

}  // namespace detail

using namespace detail;

// The counterpart of SplitPath. A folder of three characters, such as "C:\", already ends in a
// backslash and gets no second one.
CString JoinPath(const CString& folder, const CString& fileName) {
  return folder.GetLength() > 3 ? folder + "\\" + fileName : folder + fileName;
}

// These bytes are what gets hashed or signed, so both sides must agree on the flag. With ansi the
// text goes in as it is; otherwise it becomes UTF-16 with the low byte first, "A" giving 41 00.
std::string ContentBytes(const CString& text, bool ansi) {
  if (ansi) return std::string(text, size_t(text.GetLength()));
  const int n = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
  std::wstring wide(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), wide.data(), n);
  std::string out;
  auto unit = [&](unsigned u) {
    out += char(u & 0xFF);
    out += char((u >> 8) & 0xFF);
  };
  for (wchar_t w : wide) {
    const unsigned c = unsigned(w);
    // Where wchar_t is wider than 16 bits a character can lie above 0xFFFF and needs a surrogate
    // pair. U+1F600 leaves 0xF600, which gives D83D and DE00, stored as 3D D8 00 DE.
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

std::string Base64Encode(const std::string& bytes) {
  CByteBuffer text;
  text.ToBase64(bytes.data(), int(bytes.size()));
  return text.Text();
}

CString UpperHex(const std::string& bytes) {
  CByteBuffer text;
  text.ToHex(bytes.data(), int(bytes.size()));
  return text.Text();
}

// An empty prompt brings the component's own dialog back, through the fallback in CurrentPrompt;
// the three setters below work the same way.
void CCapiCore::SetPfxPrompt(PfxPrompt prompt) {
  std::lock_guard<std::mutex> g(g_promptLock);
  g_prompt = std::move(prompt);
}
void CCapiCore::SetChangePrompt(ChangePrompt prompt) {
  std::lock_guard<std::mutex> g(g_promptLock);
  g_changePrompt = std::move(prompt);
}
void CCapiCore::SetChoosePrompt(ChoosePrompt prompt) {
  std::lock_guard<std::mutex> g(g_promptLock);
  g_choosePrompt = std::move(prompt);
}
void CCapiCore::SetFolderPrompt(FolderPrompt prompt) {
  std::lock_guard<std::mutex> g(g_promptLock);
  g_folderPrompt = std::move(prompt);
}

CCapiCore::CCapiCore() = default;

// The password of the remembered signer stays in memory between calls, so it is wiped with the
// object.
CCapiCore::~CCapiCore() {
  WipeText(m_signerPassword);
}

// Returns the code, so a caller can store and return it in one statement. The system error is
// taken as it stands at this moment; a call made between the failure and this one can replace it.
int CCapiCore::Fail(int code, bool withSystemError) {
  m_errorCode = code;
  if (withSystemError) m_systemError = int(GetLastError());
  return code;
}

CString CCapiCore::GetErrorMsg() const { return FormatErrorMessage(m_errorCode); }

CString CCapiCore::GetCapiErrorMsg() const {
  if (!m_systemError) return ComponentText("成功(0)");
  char message[512] = {};
  // Without IGNORE_INSERTS a message with %1 in it would look for arguments, and none are passed.
  // Error 5 ends the text with "(0x00000005)".
  if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, DWORD(m_systemError), 0,
                      message, sizeof message, nullptr))
    message[0] = 0;
  CString text;
  text.Format("%s(0x%08X)", message, unsigned(m_systemError));
  return text;
}

int CCapiCore::PresetPasswdLengthRange(int min, int max) {
  m_minPassword = min;
  m_maxPassword = max;
  return 0;
}

CString CCapiCore::GetDefaultCertPath() const {
  char profile[256] = {};
  GetEnvironmentVariableA("USERPROFILE", profile, sizeof profile);
  return CString(profile) + "\\Wend";
}

CString CCapiCore::GetWindowsSystemName() const { return ComponentText("非 Windows 作業系統"); }

// "a123456789" becomes "A123456789"; an id with any character that is not a letter or digit comes
// back unchanged. Registry entries are looked up and the signer is remembered in this form.
CString CCapiCore::NormalizeUserId(const CString& id) {
  for (int i = 0; i < id.GetLength(); i++)
    if (!std::isalnum(static_cast<unsigned char>(id[i]))) return id;
  CString up = id;
  up.MakeUpper();
  return up;
}

// Empty when the name has anything but ASCII letters and digits, which QualifyPfx takes as a
// reason to refuse the certificate. The test for 0x80 keeps out letters that the locale would add.
CString CCapiCore::CertUserId(PCCERT_CONTEXT cert) {
  const CString id = UserIdOfCommonName(CCertificate(cert).GetSubjectCn());
  // A common name such as "..\\..\\x" or "a/b" must not reach a path.
  for (int i = 0; i < id.GetLength(); i++)
    if (!std::isalnum(static_cast<unsigned char>(id[i])) || static_cast<unsigned char>(id[i]) >= 0x80) return CString();
  return id;
}

// "TWA123456789-00" and "A123456789-00" both give "A123456789", and "12345678-01" gives
// "12345678". Names that start otherwise come back whole, so CertUserId has to check the result.
CString CCapiCore::UserIdOfCommonName(const CString& cn) {
  if (cn.IsEmpty()) return cn;
  const unsigned char first = static_cast<unsigned char>(cn[0]);
  if (first < 0x80 && std::isalpha(first)) return cn.Left(2) == "TW" ? cn.Mid(2, 10) : cn.Left(10);
  if (first < 0x80 && std::isdigit(first)) return cn.Left(8);
  return cn;
}

// ---- registration entries

int CCapiCore::ReadUserEntry(const CString& id, CString& path, std::string& sealed, int& mode) {
  // The outputs are reset first, so a value missing from the entry reads as empty, or as -1 for
  // the mode. A missing entry is the one case that returns an error.
  path.Empty();
  sealed.clear();
  mode = -1;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, CString(kEntryRoot) + id, 0, KEY_READ, &key) != ERROR_SUCCESS) return 5018;
  char text[256] = {};
  // One byte less than the buffer, so that text stays terminated even if the stored string is not.
  DWORD size = sizeof text - 1, type = 0;
  if (RegQueryValueExA(key, "PfxFileName", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS &&
      type == REG_SZ)
    path = text;
  size = 0;
  if (RegQueryValueExA(key, "PfxPassword", nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size) {
    sealed.resize(size);
    if (RegQueryValueExA(key, "PfxPassword", nullptr, &type, reinterpret_cast<BYTE*>(sealed.data()), &size) !=
        ERROR_SUCCESS)
      sealed.clear();
  }
  DWORD value = 0;
  size = sizeof value;
  if (RegQueryValueExA(key, "RegisterMode", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
      type == REG_DWORD)
    mode = int(value);
  RegCloseKey(key);
  return 0;
}

// An empty path or password removes its value, so an old one cannot stay beside the new entry; a
// mode of 0 or less is removed too and reads back as -1.
int CCapiCore::WriteUserEntry(const CString& path, const std::string& sealed, const CString& id, int mode) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, CString(kEntryRoot) + id, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return Fail(5906, true);
  bool ok = true;
  if (path.IsEmpty()) RegDeleteValueA(key, "PfxFileName");
  else
    ok &= RegSetValueExA(key, "PfxFileName", 0, REG_SZ, reinterpret_cast<const BYTE*>(LPCSTR(path)),
                         DWORD(path.GetLength() + 1)) == ERROR_SUCCESS;
  if (sealed.empty()) RegDeleteValueA(key, "PfxPassword");
  else
    ok &= RegSetValueExA(key, "PfxPassword", 0, REG_BINARY, reinterpret_cast<const BYTE*>(sealed.data()),
                         DWORD(sealed.size())) == ERROR_SUCCESS;
  if (mode > 0) {
    const DWORD value = DWORD(mode);
    ok &= RegSetValueExA(key, "RegisterMode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
          ERROR_SUCCESS;
  } else {
    RegDeleteValueA(key, "RegisterMode");
  }
  RegCloseKey(key);
  if (!ok) return Fail(5906, true);
  return m_errorCode;
}

// Replaces an entry in the older form by one from SealPassword. The callers come here after
// ImportPfx has accepted the password, so a wrongly decoded one is not written back. The error
// codes are put back at the end, because this is a side job whose failure must not show in the
// caller's result.
void CCapiCore::ResealLegacy(const CString& id, const CString& path, const CString& password, int mode) {
  if (!m_legacyPassword) return;
  m_legacyPassword = false;
  std::string sealed;
  const int code = m_errorCode, system = m_systemError;
  if (SealPassword(password, sealed)) WriteUserEntry(path, sealed, id, mode);
  m_errorCode = code;
  m_systemError = system;
}

int CCapiCore::MakeUuidText(CString& text) {
  text.Empty();
  UUID uuid;
  RPC_CSTR raw = nullptr;
  if (UuidCreate(&uuid) != RPC_S_OK || UuidToStringA(&uuid, &raw) != RPC_S_OK || !raw) return Fail(5002, false);
  text = reinterpret_cast<const char*>(raw);
  RpcStringFreeA(&raw);
  text.MakeUpper();
  return 0;
}

// Writes and deletes a value under a fresh UUID name, so that no existing value is touched.
// RegisterPfx runs it before asking for a file, which spares the user the prompt when the
// registration could not be stored.
int CCapiCore::ProbeRegistryAccess() {
  CString name;
  if (MakeUuidText(name)) return m_errorCode;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Certkeep", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return Fail(5906, true);
  const DWORD zero = 0;
  const bool ok = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), sizeof zero) ==
                      ERROR_SUCCESS &&
                  RegDeleteValueA(key, name) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok ? 0 : Fail(5906, true);
}

// CryptProtectData ties the result to the current Windows user, so another account cannot open it.
// UI_FORBIDDEN makes the call fail instead of showing a window.
bool CCapiCore::SealPassword(const CString& password, std::string& sealed) {
  sealed.clear();
  DATA_BLOB in{DWORD(password.GetLength()), reinterpret_cast<BYTE*>(const_cast<char*>(LPCSTR(password)))}, out{};
  if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return false;
  sealed.assign(reinterpret_cast<char*>(out.pbData), out.cbData);
  LocalFree(out.pbData);
  return true;
}

// The older form: triple DES under the SHA-1 digest of the user ID and
// bytes 16 to 19 of that digest again.
bool ReadLegacyPassword(const CString& id, const std::string& sealed, CString& password) {
  CSha1Digest digest;
  digest.Compute(LPCSTR(id), id.GetLength());
  unsigned char key[24];
  // 20 + 4 = 24 bytes, the length of a triple DES key. The digest is of the exact id, so lower
  // case would give another key.
  std::memcpy(key, digest.Data(), 20);
  std::memcpy(key + 20, digest.Data() + 16, 4);
  CDesCipher des;
  des.SetAlgorithm(CALG_3DES);
  des.SetKey(key, sizeof key);
  Wipe(key, sizeof key);
  if (!des.Decrypt(sealed.data(), int(sealed.size())) || !des.Length()) return false;
  password = CString(des.Text(), des.Length());
  des.Zero();
  return true;
}

// Tries CryptUnprotectData first and the older form when that fails. m_legacyPassword records
// which one worked, for ResealLegacy to act on once the password has opened the file.
bool CCapiCore::UnsealPassword(const CString& id, const std::string& sealed, CString& password) {
  password.Empty();
  m_legacyPassword = false;
  DATA_BLOB in{DWORD(sealed.size()), reinterpret_cast<BYTE*>(const_cast<char*>(sealed.data()))}, out{};
  if (sealed.empty()) return false;
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    // The first failure is kept over the attempt with the older form, so the caller's Fail reports
    // why CryptUnprotectData refused.
    const DWORD err = GetLastError();
    m_legacyPassword = ReadLegacyPassword(id, sealed, password);
    SetLastError(err);
    return m_legacyPassword;
  }
  password = CString(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
  // The clear password is overwritten before its memory goes back to the heap.
  Wipe(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return true;
}

// ---- prompts

namespace {

// The component's dialogs belong to the window the user is in (the host's
// login dialog, say), else the host's main window: under the component's
// module state there is no main window, and an unowned dialog can end up
// beneath the host's modal one.
CWnd* PromptOwner() {
  HWND active = ::GetActiveWindow();
  if (active && ::IsWindowVisible(active)) return CWnd::FromHandle(active);
  return AfxGetMainWnd();
}

// The file prompt of the component's own dialog.
int DialogPrompt(PfxPromptRequest& rq) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CPfxFileDialog dlg(PromptOwner());
  dlg.SetCaption(rq.caption);
  dlg.SetFile(rq.folder, rq.fileName);
  dlg.SetPasswordRange(rq.minLength, rq.maxLength);
  dlg.SetExportMode(rq.exportMode);
  const INT_PTR answer = dlg.DoModal();
  if (answer == -1) return 5002;
  if (answer != IDOK) {
    // In export mode the file name is not the dialog's to change, on cancel or on OK.
    if (!rq.exportMode) rq.fileName.Empty();
    WipeText(rq.password);
    return 5070;
  }
  rq.folder = dlg.m_strFolder;
  if (!rq.exportMode) rq.fileName = dlg.m_strFileName;
  rq.password = dlg.m_strPassword;
  return 0;
}

int DialogChange(ChangePromptRequest& rq) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CChangePfxPasswdDialog dlg(PromptOwner());
  dlg.SetFile(rq.folder, rq.fileName);
  dlg.SetPasswordRange(rq.minLength, rq.maxLength);
  const INT_PTR answer = dlg.DoModal();
  if (answer == -1) return 5002;
  if (answer != IDOK) return 5070;
  rq.folder = dlg.m_strFolder;
  rq.fileName = dlg.m_strFileName;
  rq.oldPassword = dlg.m_strOld;
  rq.newPassword = dlg.m_strNew;
  rq.confirmation = dlg.m_strConfirm;
  return 0;
}

int DialogChoose(const std::vector<PCCERT_CONTEXT>& list, int& chosen) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CExportPfxDialog dlg(PromptOwner());
  dlg.SetCandidates(&list);
  const INT_PTR answer = dlg.DoModal();
  if (answer == -1) return 5002;
  if (answer != IDOK) return 5070;
  chosen = dlg.m_nChosen;
  return 0;
}

int DialogFolder(CString& folder) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CSelectPathFailedDialog dlg(PromptOwner());
  dlg.m_strFolder = folder;
  const INT_PTR answer = dlg.DoModal();
  if (answer == -1) return 5002;
  if (answer != IDOK) return 5070;
  folder = dlg.m_strFolder;
  return 0;
}

}  // namespace

namespace detail {

PfxPrompt CurrentPrompt() {
  std::lock_guard<std::mutex> g(g_promptLock);
  return g_prompt ? g_prompt : PfxPrompt(DialogPrompt);
}
ChangePrompt CurrentChangePrompt() {
  std::lock_guard<std::mutex> g(g_promptLock);
  return g_changePrompt ? g_changePrompt : ChangePrompt(DialogChange);
}
ChoosePrompt CurrentChoosePrompt() {
  std::lock_guard<std::mutex> g(g_promptLock);
  return g_choosePrompt ? g_choosePrompt : ChoosePrompt(DialogChoose);
}
FolderPrompt CurrentFolderPrompt() {
  std::lock_guard<std::mutex> g(g_promptLock);
  return g_folderPrompt ? g_folderPrompt : FolderPrompt(DialogFolder);
}

}  // namespace detail

// A user id is offered the install image's demo certificate of that id, when
// the image names one, unless the default folder holds that very file: a
// copy another installation registered there was issued by that one's own
// CA, which this image's broker does not trust.
static void ProposeDemoCertificate(CString& folder, CString& fileName) {
  // "A123456789.pfx" looks up DemoCert_A123456789 in the settings file; its value is a path
  // relative to that file's folder. folder and fileName change just when that file exists and
  // differs from the one they name.
  if (fileName.Right(4).CompareNoCase(".pfx") != 0) return;
  const CString settings = ComponentSettingsFile();
  char value[MAX_PATH] = {};
  GetPrivateProfileStringA("CertkeepATL", "DemoCert_" + fileName.Left(fileName.GetLength() - 4), "", value,
                           sizeof value, settings);
  if (!*value) return;
  const CString path = settings.Left(settings.ReverseFind('\\') + 1) + value;
  if (!FileExists(path)) return;
  const CString own = JoinPath(folder, fileName);
  std::string mine, demo;
  if (FileExists(own) && ReadWholeFile(own, mine) && ReadWholeFile(path, demo) && mine == demo) return;
  SplitPath(path, folder, fileName);
}

int CCapiCore::PromptSignFile(CString& folder, CString& fileName, CString& password) {
  PfxPrompt prompt = CurrentPrompt();
  if (folder.IsEmpty()) folder = GetDefaultCertPath();
  // The registered file too: another build's registration names its own copy.
  ProposeDemoCertificate(folder, fileName);
  // Set after the demo lookup, because "*.pfx" ends in .pfx too and would be looked up as an id.
  if (fileName.IsEmpty()) fileName = "*.pfx";
  const CString caption = ComponentText("請輸入簽章的憑證檔案資訊");
  PfxPromptRequest rq{caption, folder, fileName, password, m_minPassword, m_maxPassword};
  return prompt(rq);
}

int CCapiCore::PromptRegisterFile(CString& folder, CString& fileName, CString& password) {
  PfxPrompt prompt = CurrentPrompt();
  if (folder.IsEmpty()) folder = GetDefaultCertPath();
  if (fileName.IsEmpty()) fileName = "*.pfx";
  const CString caption = ComponentText("請輸入註冊的憑證檔案資訊");
  PfxPromptRequest rq{caption, folder, fileName, password, m_minPassword, m_maxPassword};
  return prompt(rq);
}

// ---- PFX registration

int CCapiCore::OpenPfxFile(CString& folder, CString& fileName, CString& password, int flags, CCertStore& store,
                           CString& path) {
  // One missing part brings up the prompt for all three. On success the password stays in clear
  // for QualifyPfx, which wipes it; the failures below wipe it here.
  if (folder.IsEmpty() || fileName.IsEmpty() || password.IsEmpty()) {
    const int rc = PromptRegisterFile(folder, fileName, password);
    if (rc) {
      WipeText(password);
      return Fail(rc, false);
    }
  }
  path = JoinPath(folder, fileName);
  if (!FileExists(path)) {
    WipeText(password);
    return Fail(5902, false);
  }
  const int rc = store.ImportPfx(path, password, flags);
  if (rc) {
    WipeText(password);
    m_systemError = int(store.LastError());
    return Fail(rc, false);
  }
  return 0;
}

// The parts are passed by value because the prompt may replace them and the password gets wiped.
// The registry entry is written last, once the copy exists, so an entry does not point to a file
// that was not stored.
int CCapiCore::RegisterPfx(CString folder, CString fileName, CString password, int registerMode, int flags,
                           int keyUsage) {
  ClearErrors();
  m_regFolder.Empty();
  m_regFileName.Empty();
  if (ProbeRegistryAccess()) return m_errorCode;
  CCertStore store;
  CString path;
  int rc = OpenPfxFile(folder, fileName, password, flags, store, path);
  if (rc) return rc;
  CString userId;
  std::string sealed;
  if ((rc = QualifyPfx(store, password, keyUsage, userId, sealed))) return rc;
  std::string bytes;
  ReadWholeFile(path, bytes);
  rc = StoreRegisteredCopy(bytes, sealed, userId, registerMode);
  Wipe(bytes.data(), bytes.size());
  return rc;
}

// Looks for certificates with a private key, the asked key usage, a usable user ID and a trusted
// chain. If several qualify, the last one gives userId; if none does, the code of the last refusal
// is returned, or 5204 when no certificate had a key. The password is wiped in the end either way.
int CCapiCore::QualifyPfx(CCertStore& store, CString& password, int keyUsage, CString& userId,
                          std::string& sealed) {
  int rc = 5204;
  bool qualified = false;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(store.Handle(), c));) {
    HCRYPTPROV prov = 0;
    DWORD spec = 0;
    BOOL callerFree = FALSE;
    if (!CryptAcquireCertificatePrivateKey(c, 0, nullptr, &prov, &spec, &callerFree)) continue;
    if (callerFree) CryptReleaseContext(prov, 0);
    CCertificate cert(c);
    // Every asked bit must be there: asking for 0xC0, a certificate with 0x80 gives 0x80 and is
    // refused. A keyUsage of 0 skips the test.
    if (keyUsage >= 1 && (int(cert.GetKeyUsage()) & keyUsage) != keyUsage) {
      rc = 5017;
      continue;
    }
    // The copy is named by the user ID: only a true one, of a certificate the
    // user's trusted CAs issued (a self-made one could replace another's copy).
    const CString id = CertUserId(c);
    if (id.IsEmpty()) {
      rc = 5014;
      continue;
    }
    if (!ChainsToTrustedCa(c, store.Handle())) {
      rc = 5202;
      continue;
    }
    userId = id;
    if (!SealPassword(password, sealed)) {
      WipeText(password);
      return Fail(5208, true);
    }
    m_regFolder = GetDefaultCertPath();
    m_regFileName = userId + ".pfx";
    qualified = true;
  }
  WipeText(password);
  if (!qualified) return Fail(rc, false);
  m_errorCode = 0;
  return 0;
}

void CCapiCore::MakeRegisterFolder() {
  MakeKeyFolders(m_regFolder);
  // The default folder holds the user's key files: nobody else's to read,
  // also when an earlier build made it open to all.
  if (m_regFolder.CompareNoCase(GetDefaultCertPath()) != 0) return;
  const std::string posix = zwin::ToPosixPath(m_regFolder.GetString());
  struct stat st {};
  // lstat keeps a link from being followed. A folder of mode 0755 has bits in 077 and is set to
  // 0700; one that belongs to another user is left as it is.
  if (lstat(posix.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077))
    chmod(posix.c_str(), st.st_mode & 0700);
}

// Asks for another folder until the copy is written or the prompt returns an error, for example on
// cancel.
int CCapiCore::StoreRegisteredCopy(const std::string& bytes, const std::string& sealed, const CString& userId,
                                   int mode) {
  MakeRegisterFolder();
  for (;;) {
    while (m_regFolder.IsEmpty() || !FolderExists(m_regFolder)) {
      CString folder = m_regFolder;
      const int rc = CurrentFolderPrompt()(folder);
      if (rc) return Fail(rc, false);
      m_regFolder = folder;
      MakeKeyFolders(m_regFolder);
    }
    const CString target = JoinPath(m_regFolder, m_regFileName);
    if (WriteKeyFile(target, bytes) && FileExists(target)) return WriteUserEntry(target, sealed, userId, mode);
    m_regFolder.Empty();
  }
}

int CCapiCore::QueryUserInfo(const CString& rawId) {
  ClearErrors();
  m_registerMode = -1;
  m_regFolder.Empty();
  m_regFileName.Empty();
  const CString id = NormalizeUserId(rawId);
  if (id.IsEmpty()) return Fail(5005, false);
  CString path;
  std::string sealed;
  if (ReadUserEntry(id, path, sealed, m_registerMode)) return Fail(5018, false);
  // Set before the file is tested, so the caller can learn the registered place even when the file
  // is gone.
  SplitPath(path, m_regFolder, m_regFileName);
  if (!FileExists(path)) return Fail(5902, false);
  CString password;
  if (!UnsealPassword(id, sealed, password)) return Fail(5208, true);
  CCertStore store;
  const int rc = store.ImportPfx(path, password, 0);
  if (!rc) ResealLegacy(id, path, password, m_registerMode);
  WipeText(password);
  if (rc) {
    m_regFileName.Empty();
    m_registerMode = -1;
    m_systemError = int(store.LastError());
    return Fail(rc, false);
  }
  m_current.clear();
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(store.Handle(), c));) {
    HCRYPTPROV prov = 0;
    BOOL callerFree = FALSE;
    if (!CryptAcquireCertificatePrivateKey(c, 0, nullptr, &prov, nullptr, &callerFree)) continue;
    if (callerFree) CryptReleaseContext(prov, 0);
    CCertificate cert(c);
    // 0x80 is the digital signature bit. If several certificates fit, the last stays; if none
    // does, m_current is empty and the result is still 0.
    if ((cert.GetKeyUsage() & 0x80) && cert.GetSubjectCn().Find(id) >= 0) m_current = cert.Der();
  }
  return 0;
}

// ---- choice and the certificate getters

int CCapiCore::SelectCertFromIE(const CString& subject, int flags, int keyUsage) {
  // With (flags & 3) == 2 the first of several matches is taken. With other flags three matches
  // give 5010, and a single match is taken.
  ClearErrors();
  m_current.clear();
  CCertStore store;
  int rc = store.OpenMyStore();
  if (rc) {
    m_systemError = int(store.LastError());
    return Fail(rc, false);
  }
  CCertList list;
  rc = store.FindCertificates(list, subject, flags, keyUsage);
  m_systemError = int(store.LastError());
  if (list.empty()) return Fail(rc ? rc : 5010, false);
  // Without the certificate list dialog only a single or first match is taken.
  if ((flags & 3) == 2 || list.size() == 1) {
    m_current = CCertificate(list[0]).Der();
    return m_errorCode = 0;
  }
  return Fail(5010, false);
}

CString CCapiCore::GetRtnCert() const { return Base64Encode(m_current).c_str(); }

// Sets m_errorCode to 0, so the getters below erase an earlier failure; read the code before
// calling them. No certificate, or one that cannot be parsed, gives an empty text.
template <typename Fn>
CString CCapiCore::WithCurrent(Fn fn) {
  m_errorCode = 0;
  if (m_current.empty()) return CString();
  CCertificate cert(m_current);
  return cert.IsValid() ? fn(cert) : CString();
}

CString CCapiCore::GetCertSubject() { return WithCurrent([](const CCertificate& c) { return c.GetSubjectDn(); }); }
CString CCapiCore::GetCertIssuer() { return WithCurrent([](const CCertificate& c) { return c.GetIssuerDn(); }); }
CString CCapiCore::GetCertSerial() { return WithCurrent([](const CCertificate& c) { return c.GetSerialNumber(); }); }
CString CCapiCore::GetCertFinger() { return WithCurrent([](const CCertificate& c) { return c.GetThumbprint(); }); }
CString CCapiCore::GetCertNotBefore() {
  return WithCurrent([](const CCertificate& c) { return c.GetNotBeforeCompact(); });
}
CString CCapiCore::GetCertNotAfter() {
  return WithCurrent([](const CCertificate& c) { return c.GetNotAfterCompact(); });
}
CString CCapiCore::GetCertSubjectCN() { return WithCurrent([](const CCertificate& c) { return c.GetSubjectCn(); }); }

// ---- digests

CString CCapiCore::Hash(const CString& text, int flags) {
  m_errorCode = 0;
  if (text.IsEmpty()) {
    m_errorCode = 5005;
    return CString();
  }
  // flags 0x13 means SHA-256 (0x13 & 7 = 3) over the text's own bytes (0x10). The signing
  // functions use 0x800 for that second choice.
  const std::string digest = Digest(DigestOfFlags(flags), ContentBytes(text, flags & 0x10));
  if (digest.empty()) {
    m_errorCode = 5002;
    return CString();
  }
  return UpperHex(digest);
}

// ---- signing

void CCapiCore::ForgetSigner() { m_signerId.Empty(); }

// Opens the signer's file in store and puts the certificate to sign with first in list. The mode
// decides when the user is asked: with 3 not at all, failures being returned instead; with 2 at
// the first signing and then not while the signer is remembered; with 1 at each signing. An id
// without a mode gets 2 when asked.
int CCapiCore::LookUpSigner(const CString& rawId, const CString& content, int keyUsage, CCertStore& store,
                            CCertList& list) {
  ClearErrors();
  m_current.clear();
  const CString id = NormalizeUserId(rawId);
  if (id.IsEmpty() || content.IsEmpty()) return Fail(5005, false);
  bool ask = true;
  int modeFound = -1;
  // ForgetSigner leaves m_signerId empty, and id is not empty here, so a forgotten signer goes
  // through the registry again.
  if (id != m_signerId) {
    m_signerMode = -1;
    m_signerFolder.Empty();
    m_signerFileName.Empty();
    WipeText(m_signerPassword);
    CString path;
    std::string sealed;
    if (ReadUserEntry(id, path, sealed, modeFound) == 0) {
      CString password;
      if (!FileExists(path)) {
        if (modeFound == 3) {
          ForgetSigner();
          return Fail(5902, false);
        }
      } else if (!UnsealPassword(id, sealed, password)) {
        if (modeFound == 3) {
          ForgetSigner();
          return Fail(5208, true);
        }
      } else {
        CCertStore probe;
        const int rc = probe.ImportPfx(path, password, 0);
        if (rc) {
          WipeText(password);
          if (modeFound == 3) {
            ForgetSigner();
            m_systemError = int(probe.LastError());
            return Fail(rc, false);
          }
        } else {
          ResealLegacy(id, path, password, modeFound);
          SplitPath(path, m_signerFolder, m_signerFileName);
          m_signerPassword = password;
          WipeText(password);
          m_signerMode = modeFound;
          m_signerId = id;
          ask = modeFound != 3;
        }
      }
    }
  } else {
    ask = m_signerMode < 2;
  }
  auto askForFile = [&]() {
    m_signerFileName = id + ".pfx";
    if (m_signerMode < 1) m_signerMode = 2;
    return PromptSignFile(m_signerFolder, m_signerFileName, m_signerPassword);
  };
  if (ask) {
    if (const int rc = askForFile()) {
      ForgetSigner();
      return Fail(rc, false);
    }
  }
  int rc = store.ImportPfx(JoinPath(m_signerFolder, m_signerFileName), m_signerPassword, 0);
  // !ask with a mode below 3 leaves mode 2, a remembered signer. There is one more try; a second
  // failure ends the call.
  if (rc && !ask && m_signerMode < 3) {
    // The file taken earlier this run no longer opens with its password (it
    // was replaced since): the user is asked again, as at the first signing.
    ask = true;
    WipeText(m_signerPassword);
    rc = askForFile();
    if (rc) {
      ForgetSigner();
      return Fail(rc, false);
    }
    rc = store.ImportPfx(JoinPath(m_signerFolder, m_signerFileName), m_signerPassword, 0);
  }
  if (rc) {
    ForgetSigner();
    m_systemError = int(store.LastError());
    return Fail(rc, false);
  }
  rc = store.FindCertificates(list, "CN=" + id, kFindContains | kFindKeepBest, keyUsage);
  m_systemError = int(store.LastError());
  if (list.empty()) {
    ForgetSigner();
    // Finding nothing is reported as 5014 whether the search gave 0 or 5010; other codes go
    // through unchanged.
    return Fail(rc == 0 || rc == 5010 ? 5014 : rc, false);
  }
  if (ask) {
    // What the user entered is registered for the next run. A failure goes into m_errorCode but
    // does not stop the signing.
    const int reg = RegisterSigner(m_signerFolder, m_signerFileName, m_signerPassword, m_signerMode);
    m_errorCode = reg;
  }
  return 0;
}

int CCapiCore::RegisterSigner(const CString& folder, const CString& fileName, const CString& password, int mode) {
  ClearErrors();
  m_regFolder.Empty();
  m_regFileName.Empty();
  if (ProbeRegistryAccess()) return m_errorCode;
  // Local copies, because OpenPfxFile and QualifyPfx wipe the password they are given and
  // m_signerPassword must survive for the next signing.
  CString f = folder, n = fileName, p = password, path;
  CCertStore store;
  if (OpenPfxFile(f, n, p, 0, store, path)) return m_errorCode;
  CString userId;
  std::string sealed;
  if (int rc = QualifyPfx(store, p, 0, userId, sealed)) return rc;
  std::string bytes;
  ReadWholeFile(path, bytes);
  MakeRegisterFolder();
  // If the default folder cannot be made, the entry points to the file where it is; unlike
  // StoreRegisteredCopy, this does not ask for another folder.
  CString target = path;
  if (FolderExists(m_regFolder)) {
    target = JoinPath(m_regFolder, m_regFileName);
    if (target.CompareNoCase(path) != 0 && !WriteKeyFile(target, bytes)) target = JoinPath(f, m_regFileName);
  }
  Wipe(bytes.data(), bytes.size());
  return WriteUserEntry(target, sealed, userId, mode);
}

// Gives the message in Base64, or an empty text with the error set. extra is the store of the
// opened file, from which the chain can take intermediate certificates.
CString CCapiCore::BuildSignedMessage(const CCertificate& cert, const std::string& data, int flags, HCERTSTORE extra) {
  BYTE timeDer[64];
  DWORD timeSize = sizeof timeDer;
  CRYPT_ATTR_BLOB timeValue{};
  CRYPT_ATTRIBUTE timeAttr{const_cast<char*>(szOID_RSA_signingTime), 1, &timeValue};
  if (flags & kSignExtra) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    if (!CryptEncodeObject(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, szOID_RSA_signingTime, &now, timeDer, &timeSize)) {
      Fail(5061, true);
      return CString();
    }
    // These are pointers into local buffers, which have to live until the message is finished.
    timeValue = {timeSize, timeDer};
  }
  HCRYPTPROV prov = 0;
  DWORD spec = 0;
  BOOL callerFree = FALSE;
  if (!CryptAcquireCertificatePrivateKey(cert.Context(), 0, nullptr, &prov, &spec, &callerFree)) {
    Fail(5061, true);
    return CString();
  }
  CMSG_SIGNER_ENCODE_INFO signer{};
  signer.cbSize = sizeof signer;
  signer.pCertInfo = cert.Context()->pCertInfo;
  signer.hCryptProv = prov;
  signer.dwKeySpec = spec;
  signer.HashAlgorithm.pszObjId = const_cast<char*>(szOID_OIWSEC_sha1);
  if (flags & kSignExtra) {
    signer.cAuthAttr = 1;
    signer.rgAuthAttr = &timeAttr;
  }
  std::vector<CRYPT_DATA_BLOB> certs{{cert.Context()->cbCertEncoded, cert.Context()->pbCertEncoded}};
  PCCERT_CHAIN_CONTEXT chain = nullptr;
  if (flags & kSignChain) {
    // The first simple chain at the current time, leaf first, at most 20; a
    // root that is not trusted is taken when nothing worse is wrong.
    CERT_CHAIN_PARA para{};
    para.cbSize = sizeof para;
    if (!CertGetCertificateChain(nullptr, cert.Context(), nullptr, extra, &para, 0, nullptr, &chain)) {
      Fail(5202, true);
      if (callerFree) CryptReleaseContext(prov, 0);
      return CString();
    }
    const DWORD status = chain->TrustStatus.dwErrorStatus;
    const DWORD worse = CERT_TRUST_IS_REVOKED | CERT_TRUST_IS_NOT_SIGNATURE_VALID | CERT_TRUST_IS_NOT_VALID_FOR_USAGE;
    // An untrusted root together with an expired certificate passes; add a partial chain, and the
    // bit outside the listed three refuses it.
    const bool accepted = status == 0 || status == CERT_TRUST_IS_NOT_TIME_VALID ||
                          status == CERT_TRUST_IS_NOT_TIME_NESTED ||
                          ((status & CERT_TRUST_IS_UNTRUSTED_ROOT) && !(status & worse) &&
                           !(status & ~DWORD(CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_NOT_TIME_VALID |
                                             CERT_TRUST_IS_NOT_TIME_NESTED)));
    if (!accepted || !chain->cChain) {
      CertFreeCertificateChain(chain);
      // Set after the chain is freed, as Fail reads the last error and no call here has failed.
      SetLastError(DWORD(CRYPT_E_NOT_FOUND));
      Fail(5202, true);
      if (callerFree) CryptReleaseContext(prov, 0);
      return CString();
    }
    certs.clear();
    const CERT_SIMPLE_CHAIN* first = chain->rgpChain[0];
    for (DWORD i = 0; i < first->cElement && i < 20; i++) {
      PCCERT_CONTEXT c = first->rgpElement[i]->pCertContext;
      // The entries point into the chain, so it is freed after the message at the end.
      if (c) certs.push_back({c->cbCertEncoded, c->pbCertEncoded});
    }
  }
  CMSG_SIGNED_ENCODE_INFO info{};
  info.cbSize = sizeof info;
  info.cSigners = 1;
  info.rgSigners = &signer;
  // kSignBase64 alone leaves the certificates out; together with kSignChain the chain is still
  // included.
  if ((flags & kSignChain) || !(flags & kSignBase64)) {
    info.cCertEncoded = DWORD(certs.size());
    info.rgCertEncoded = certs.data();
  }
  CString result;
  HCRYPTMSG msg = CryptMsgOpenToEncode(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING,
                                       ((flags & kSignDetached) ? CMSG_DETACHED_FLAG : 0) |
                                           ((flags & kSignExtra) ? CMSG_AUTHENTICATED_ATTRIBUTES_FLAG : 0),
                                       CMSG_SIGNED, &info, nullptr, nullptr);
  if (!msg) {
    Fail(5061, true);
  } else if (!CryptMsgUpdate(msg, reinterpret_cast<const BYTE*>(data.data()), DWORD(data.size()), TRUE)) {
    // 5070 is also the dialogs' code for cancel. A wrong PIN and a blocked card have their own
    // codes; the rest is 5061.
    const DWORD err = GetLastError();
    Fail(err == ERROR_CANCELLED || err == DWORD(SCARD_W_CANCELLED_BY_USER) ? 5070
         : err == DWORD(SCARD_W_WRONG_CHV)                                 ? 3206
         : err == DWORD(SCARD_W_CHV_BLOCKED)                               ? 3204
                                                                           : 5061,
         true);
  } else {
    DWORD size = 0;
    if (!CryptMsgGetParam(msg, CMSG_CONTENT_PARAM, 0, nullptr, &size)) {
      Fail(5061, true);
    } else {
      std::string encoded(size + 256, '\0');
      if (!CryptMsgGetParam(msg, CMSG_CONTENT_PARAM, 0, encoded.data(), &size)) {
        Fail(5061, true);
      } else {
        encoded.resize(size);
        const std::string b64 = Base64Encode(encoded);
        if (b64.empty()) Fail(5002, false);
        else result = b64.c_str();
      }
    }
  }
  if (msg) CryptMsgClose(msg);
  if (chain) CertFreeCertificateChain(chain);
  if (callerFree) CryptReleaseContext(prov, 0);
  return result;
}

CString CCapiCore::SignPkcs7(const CString& id, const CString& content, int flags, int keyUsage) {
  // MD5 signatures would let a signed text be swapped for a colliding one.
  if (flags & kSignMd5) {
    ClearErrors();
    Fail(5005, false);
    return CString();
  }
  CCertStore store;
  CCertList found;
  if (LookUpSigner(id, content, keyUsage, store, found)) return CString();
  // A signature can come back with a nonzero m_errorCode: the registration in LookUpSigner failed,
  // the signing did not. Success shows in the returned text.
  const int registerCode = m_errorCode;
  CCertificate cert(found[0]);
  m_current = cert.Der();
  const CString result = BuildSignedMessage(cert, ContentBytes(content, flags & kSignAnsi), flags, store.Handle());
  if (result.IsEmpty()) {
    // The next signing then starts again from the registry entry instead of the remembered file.
    ForgetSigner();
    return result;
  }
  if (!m_errorCode) m_errorCode = registerCode;
  const CString normal = NormalizeUserId(id);
  if (normal != m_signerId) m_signerId = normal;
  return result;
}

// Signs the SHA-1 digest and returns the bare signature, in Base64 with kSignBase64 and in
// upper-case hex without it.
CString CCapiCore::SignPkcs1(const CString& id, const CString& content, int flags, int keyUsage) {
  // MD5 and SHA-1 of MD5 digests are refused (collisions).
  if (flags & (kSignMd5 | kSignExtra)) {
    ClearErrors();
    Fail(5005, false);
    return CString();
  }
  CCertStore store;
  CCertList found;
  if (LookUpSigner(id, content, keyUsage, store, found)) return CString();
  CCertificate cert(found[0]);
  HCRYPTPROV prov = 0;
  DWORD spec = 0;
  BOOL callerFree = FALSE;
  if (!CryptAcquireCertificatePrivateKey(cert.Context(), 0, nullptr, &prov, &spec, &callerFree)) {
    Fail(5061, true);
    return CString();
  }
  DWORD infoSize = 0;
  std::vector<BYTE> info;
  if (!CertGetCertificateContextProperty(cert.Context(), CERT_KEY_PROV_INFO_PROP_ID, nullptr, &infoSize) ||
      (info.resize(infoSize),
       !CertGetCertificateContextProperty(cert.Context(), CERT_KEY_PROV_INFO_PROP_ID, info.data(), &infoSize))) {
    Fail(5061, true);
    if (callerFree) CryptReleaseContext(prov, 0);
    return CString();
  }
  spec = reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(info.data())->dwKeySpec;
  const std::string digest = Digest(EVP_sha1(), ContentBytes(content, flags & kSignAnsi));
  HCRYPTHASH hash = 0;
  std::string signature;
  DWORD size = 0;
  // The digest is computed here and set as the hash value, so the provider signs it without seeing
  // the text. The last call, with no buffer, just asks for the size.
  bool ok = CryptCreateHash(prov, CALG_SHA1, 0, 0, &hash) &&
            CryptSetHashParam(hash, HP_HASHVAL, reinterpret_cast<const BYTE*>(digest.data()), 0) &&
            CryptSignHashA(hash, spec, nullptr, 0, nullptr, &size);
  if (ok) {
    signature.resize(size);
    ok = CryptSignHashA(hash, spec, nullptr, 0, reinterpret_cast<BYTE*>(signature.data()), &size);
    signature.resize(size);
  }
  if (!ok) Fail(5061, true);
  if (hash) CryptDestroyHash(hash);
  if (callerFree) CryptReleaseContext(prov, 0);
  if (!ok) return CString();
  m_current = cert.Der();
  std::reverse(signature.begin(), signature.end());  // the provider's order is least significant first
  const CString normal = NormalizeUserId(id);
  if (normal != m_signerId) m_signerId = normal;
  return (flags & kSignBase64) ? CString(Base64Encode(signature).c_str()) : UpperHex(signature);
}

}  // namespace certkeep
