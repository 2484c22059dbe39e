// The version record through GetFileVersionInfo/VerQueryValue, so a record reads
// the same whether it came from a region library or the program itself.
#include "FileVersion.h"

#include <windows.h>

namespace {
const char kRegionLibrary[] = "zephVersion.dll";
}

BOOL CFileVersion::VersionInfo(LPCSTR lpszFile) {
  if (!lpszFile || !*lpszFile) {
    // The loaded region library when there is one, so the record matches the
    // texts in use; else the library of that name beside the program.
    if (HMODULE h = ::GetModuleHandleA(kRegionLibrary)) return VersionInfo(h);
    return Load(kRegionLibrary);
  }
  return Load(lpszFile);
}

BOOL CFileVersion::VersionInfo(HMODULE hModule) {
  char file[MAX_PATH] = {0};
  // Clearing the data here keeps the getters from answering with the previous file's record.
  if (!hModule || !::GetModuleFileNameA(hModule, file, MAX_PATH)) {
    m_data.clear();
    return FALSE;
  }
  return Load(file);
}

BOOL CFileVersion::Load(LPCSTR lpszFile) {
  // The old record goes first, so a failed load leaves the object empty.
  m_data.clear();
  m_lang = m_codePage = 0;
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(lpszFile, &handle);
  if (!size) return FALSE;
  std::vector<char> data(size);
  char* p = data.data();
  if (!::GetFileVersionInfoA(lpszFile, handle, size, p)) return FALSE;
  struct Translation {
    WORD lang;
    WORD codePage;
  }* tr = nullptr;
  UINT len = 0;
  // Only the first translation is used. Without one both numbers stay 0, which affects GetValue
  // but not GetFixedInfo.
  if (::VerQueryValueA(p, "\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&tr), &len) &&
      len >= sizeof(*tr)) {
    m_lang = tr->lang;
    m_codePage = tr->codePage;
  }
  // Stored only once it is complete; the getters take non-empty data as the sign of a loaded
  // record.
  m_data = std::move(data);
  return TRUE;
}

CString CFileVersion::GetValue(LPCSTR lpszName) const {
  if (m_data.empty() || !lpszName) return CString();
  CString sub;
  // Language 0x0409 with code page 0x04b0 looks under "040904b0".
  sub.Format("\\StringFileInfo\\%04x%04x\\%s", m_lang, m_codePage, lpszName);
  LPSTR text = nullptr;
  UINT len = 0;
  if (!::VerQueryValueA(m_data.data(), sub, reinterpret_cast<LPVOID*>(&text), &len) || !text) return CString();
  // The text lies inside m_data, so it is copied to outlive the next load.
  return CString(text);
}

BOOL CFileVersion::GetFixedInfo(VS_FIXEDFILEINFO* pInfo) const {
  if (m_data.empty() || !pInfo) return FALSE;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  if (!::VerQueryValueA(m_data.data(), "\\", reinterpret_cast<LPVOID*>(&fixed), &len) || !fixed ||
      len < sizeof(VS_FIXEDFILEINFO))
    return FALSE;
  *pInfo = *fixed;
  return TRUE;
}

// Prefers the named string and falls back to the fixed numbers. With MS 0x00020005 and LS
// 0x00010007 the long form is "2.5.1" and the short one "2.5"; the remaining 7 is what
// ZephBuildNumberString falls back to.
CString CFileVersion::ZephVerString(BOOL bLong) const {
  CString text = GetValue(bLong ? "ZephVersion" : "ZephVersionShort");
  if (!text.IsEmpty()) return text;
  VS_FIXEDFILEINFO fixed;
  if (!GetFixedInfo(&fixed)) return text;
  if (bLong)
    text.Format("%u.%u.%u", HIWORD(fixed.dwFileVersionMS), LOWORD(fixed.dwFileVersionMS),
                HIWORD(fixed.dwFileVersionLS));
  else
    text.Format("%u.%u", HIWORD(fixed.dwFileVersionMS), LOWORD(fixed.dwFileVersionMS));
  return text;
}

CString CFileVersion::ZephBuildNumberString() const {
  CString text = GetValue("ZephBuild");
  if (!text.IsEmpty()) return text;
  VS_FIXEDFILEINFO fixed;
  if (GetFixedInfo(&fixed)) text.Format("%u", LOWORD(fixed.dwFileVersionLS));
  return text;
}

CString CFileVersion::ZephLangString() const { return GetValue("ZephLang"); }

CString CFileVersion::ZephFullVerString() const {
  CString text = GetValue("ZephFullVersion");
  // With no record loaded the result stays empty instead of becoming a lone point.
  if (!text.IsEmpty() || m_data.empty()) return text;
  text.Format("%s.%s", ZephVerString(TRUE).GetString(), ZephBuildNumberString().GetString());
  const CString lang = ZephLangString();
  if (!lang.IsEmpty()) text += " " + lang;
  return text;
}
