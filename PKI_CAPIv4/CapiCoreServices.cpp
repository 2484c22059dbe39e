// The engine's system and registry services: the module's version, the
// network adapters' addresses, a folder the user picks, a file copy, values
// of the current user's registry hive, and digests of files.
#include <windows.h>
#include <commdlg.h>
#include <iphlpapi.h>
#include <winreg.h>
#include <winver.h>

#include <vector>

#include "CapiCore.h"
#include "CapiCoreDetail.h"
#include "dialogs/CertDialogs.h"
#include "pki/CertStore.h"
#include "pki/ErrorText.h"

namespace certkeep {

using namespace detail;

namespace {

// A value path's key and value name, split at its last "\"; false without one.
bool SplitValuePath(const CString& valuePath, CString& key, CString& name) {
  const int slash = valuePath.ReverseFind('\\');
  if (valuePath.IsEmpty() || slash < 0) return false;
  key = valuePath.Left(slash);
  name = valuePath.Mid(slash + 1);
  return true;
}

CString WithSeparator(const CString& folder, const CString& file) {
  return folder.Right(1) == "\\" ? folder + file : folder + "\\" + file;
}

}  // namespace

CString CCapiCore::GetVersion() {
  m_errorCode = 0;
  char path[256] = {};
  GetModuleFileNameA(AfxGetInstanceHandle(), path, sizeof path - 1);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &handle);
  std::vector<char> record(size ? size : 1);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  if (!size || !GetFileVersionInfoA(path, 0, size, record.data()) ||
      !VerQueryValueA(record.data(), "\\", reinterpret_cast<void**>(&fixed), &len) || !fixed) {
    m_systemError = int(GetLastError());
    m_errorCode = 5004;
    return CString();
  }
  CString text;
  text.Format("%d.%d.%d.%d", int(HIWORD(fixed->dwFileVersionMS)), int(LOWORD(fixed->dwFileVersionMS)),
              int(HIWORD(fixed->dwFileVersionLS)), int(LOWORD(fixed->dwFileVersionLS)));
  return text;
}

CString CCapiCore::GetMacAddress() {
  m_errorCode = 0;
  std::vector<IP_ADAPTER_INFO> adapters(16);
  ULONG size = ULONG(adapters.size() * sizeof(IP_ADAPTER_INFO));
  if (GetAdaptersInfo(adapters.data(), &size) != ERROR_SUCCESS) {
    m_errorCode = 5001;
    return CString();
  }
  CString out;
  for (const IP_ADAPTER_INFO* a = adapters.data(); a; a = a->Next) {
    CString one;
    one.Format("%02X-%02X-%02X-%02X-%02X-%02X", a->Address[0], a->Address[1], a->Address[2], a->Address[3],
               a->Address[4], a->Address[5]);
    if (!out.IsEmpty()) out += "\n";
    out += one;
  }
  return out;
}

CString CCapiCore::SelectLocalFolder(const CString& initial, const CString& title) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return BrowseForFolder(nullptr, title.IsEmpty() ? ComponentText("請選擇檔案儲存路徑 :") : title, initial);
}

int CCapiCore::CopyLocalFile(const CString& srcFolder, const CString& srcFile, const CString& dstFolder,
                             const CString& dstFile) {
  m_errorCode = 0;
  if (srcFolder.IsEmpty() || srcFile.IsEmpty()) return m_errorCode = 5005;
  const CString source = WithSeparator(srcFolder, srcFile);
  if (!FolderExists(dstFolder) && (dstFolder.IsEmpty() || !CreateDirectoryA(dstFolder, nullptr)))
    return m_errorCode = 1001;
  if (dstFile.IsEmpty()) return m_errorCode = 5005;
  std::string bytes;
  if (!ReadWholeFile(source, bytes) || bytes.empty()) return m_errorCode = 5902;
  return m_errorCode = WriteWholeFile(WithSeparator(dstFolder, dstFile), bytes) ? 0 : 1003;
}

CString CCapiCore::RegReadHKCU(const CString& valuePath) {
  m_errorCode = 0;
  CString keyPath, name;
  if (!SplitValuePath(valuePath, keyPath, name)) {
    m_errorCode = 5005;
    return CString();
  }
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    m_errorCode = 5906;
    return CString();
  }
  DWORD type = 0, size = 0;
  CString out;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    if (type == REG_SZ && size <= 256) {
      char text[256] = {};
      size = sizeof text - 1;
      if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS)
        out = text;
    } else if (type == REG_DWORD) {
      DWORD value = 0;
      size = sizeof value;
      if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS)
        out.Format("%d", int(value));
    }
  }
  RegCloseKey(key);
  return out;
}

namespace {

int WriteValue(const CString& valuePath, DWORD type, const BYTE* data, DWORD size) {
  CString keyPath, name;
  if (!SplitValuePath(valuePath, keyPath, name)) return 5005;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return 5906;
  const bool ok = RegSetValueExA(key, name, 0, type, data, size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok ? 0 : 5906;
}

}  // namespace

int CCapiCore::RegWriteHKCUInt(const CString& valuePath, int value) {
  const DWORD v = DWORD(value);
  return m_errorCode = WriteValue(valuePath, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
}

int CCapiCore::RegWriteHKCUStr(const CString& valuePath, const CString& value) {
  return m_errorCode = WriteValue(valuePath, REG_SZ, reinterpret_cast<const BYTE*>(LPCSTR(value)),
                                  DWORD(value.GetLength() + 1));
}

CString CCapiCore::HashFile(const CString& rawPath, int flags) {
  m_errorCode = 0;
  CString path = rawPath;
  if (path.IsEmpty()) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CFileDialog dlg(TRUE, "*.*", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOVALIDATE,
                    "All Files (*.*)|*.*||", AfxGetMainWnd());
    const CString title = ComponentText("請選擇檔案");
    dlg.m_ofn.lpstrTitle = title;
    if (dlg.DoModal() != IDOK) {
      m_errorCode = 5070;
      return CString();
    }
    path = dlg.GetPathName();
  }
  if (!FileExists(path)) {
    m_errorCode = 5902;
    return CString();
  }
  std::string bytes;
  if (!ReadWholeFile(path, bytes) || bytes.empty()) {
    m_errorCode = 1002;
    return CString();
  }
  const std::string digest = Digest(DigestOfFlags(flags), bytes);
  if (digest.empty()) {
    m_errorCode = 5002;
    return CString();
  }
  return UpperHex(digest);
}

}  // namespace certkeep
