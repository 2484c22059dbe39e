#pragma once
// The version record of a module (VERSIONINFO): the fixed numbers and the texts
// of its first translation. The region libraries carry the maker's own texts
// (ZephVersion, ZephVersionShort, ZephBuild, ZephLang, ZephFullVersion) beside
// the usual ones (CompanyName, ProductName, AppID, ...).
#include <afx.h>
#include <winver.h>

#include <vector>

class CFileVersion {
 public:
  // Reads the record of lpszFile (a Windows path or a module name such as
  // "zephVersion.dll"); NULL or empty reads the region library "zephVersion.dll".
  // FALSE, and nothing kept, when the file has no record.
  BOOL VersionInfo(LPCSTR lpszFile = NULL);
  // The same from a loaded module.
  BOOL VersionInfo(HMODULE hModule);
  BOOL IsLoaded() const { return !m_data.empty(); }

  // A text of the first translation's StringFileInfo block ("" when missing).
  CString GetValue(LPCSTR lpszName) const;
  CString GetCompanyName() const { return GetValue("CompanyName"); }
  CString GetProductName() const { return GetValue("ProductName"); }
  CString GetFileVersionText() const { return GetValue("FileVersion"); }
  // The fixed part; FALSE when no record is loaded.
  BOOL GetFixedInfo(VS_FIXEDFILEINFO* pInfo) const;
  WORD GetLanguage() const { return m_lang; }
  WORD GetCodePage() const { return m_codePage; }

  // "3.2.1" (bLong) or "3.2": the record's ZephVersion / ZephVersionShort, else
  // made from the fixed file version.
  CString ZephVerString(BOOL bLong) const;
  // "108": ZephBuild, else the fourth number of the fixed file version.
  CString ZephBuildNumberString() const;
  // "CHT": ZephLang.
  CString ZephLangString() const;
  // "3.2.1.108 CHT": ZephFullVersion, else the long version, build and language.
  CString ZephFullVerString() const;

 private:
  BOOL Load(LPCSTR lpszFile);

  std::vector<char> m_data;  // the raw record (VerQueryValue walks it)
  WORD m_lang = 0;
  WORD m_codePage = 0;
};
