#include "Package.h"

#include <windows.h>

#include <algorithm>

#include "zephSSFile.h"

namespace {

CString StreamName(LPCSTR lpszSection, LPCSTR lpszKey) {
  return CString(lpszSection ? lpszSection : "") + (lpszKey ? lpszKey : "");
}

BOOL Exists(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

CString PackageEntryKey(LPCSTR lpszKey, int nEntry) {
  CString key;
  key.Format("%s_%d", lpszKey ? lpszKey : "", nEntry);
  return key;
}

BOOL WritePackageBytes(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, const void* pData, int nLength) {
  if (!pFile) return FALSE;
  const CString name = StreamName(lpszSection, lpszKey);
  return pFile->CreateStream(name) && pFile->WriteStream(name, pData, nLength);
}

BOOL ReadPackageBytes(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, std::vector<BYTE>& data) {
  data.clear();
  const CString name = StreamName(lpszSection, lpszKey);
  const int size = pFile ? pFile->GetStreamSize(name) : -1;
  if (size < 0) return FALSE;
  data.resize(size_t(size));
  return size == 0 || pFile->ReadStream(name, data.data(), size) == size;
}

BOOL WritePackageInt(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, int nValue) {
  const unsigned v = unsigned(nValue);
  const BYTE bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
  return WritePackageBytes(pFile, lpszSection, lpszKey, bytes, 4);
}

int ReadPackageInt(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, int nDefault) {
  std::vector<BYTE> b;
  if (!ReadPackageBytes(pFile, lpszSection, lpszKey, b) || b.size() != 4) return nDefault;
  return int(unsigned(b[0]) | unsigned(b[1]) << 8 | unsigned(b[2]) << 16 | unsigned(b[3]) << 24);
}

int ReadPackageCount(ISSFile* pFile, LPCSTR lpszPath) {
  // The size of one directory entry of a compound file.
  const ULONGLONG kStreamEntryBytes = 128;
  const int count = ReadPackageInt(pFile, "FileHead", "FileCount", 0);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (count <= 0 || !lpszPath || !::GetFileAttributesExA(lpszPath, GetFileExInfoStandard, &data)) return 0;
  const ULONGLONG size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return int(std::min<ULONGLONG>(ULONGLONG(count), size / kStreamEntryBytes));
}

BOOL WritePackageText(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszText) {
  const CString text = lpszText ? lpszText : "";
  return WritePackageBytes(pFile, lpszSection, lpszKey, (LPCSTR)text, text.GetLength());
}

CString ReadPackageText(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault) {
  std::vector<BYTE> b;
  if (!ReadPackageBytes(pFile, lpszSection, lpszKey, b) || b.empty()) return lpszDefault ? lpszDefault : "";
  // A stored terminator ends the text.
  size_t n = 0;
  while (n < b.size() && b[n]) ++n;
  return CString(reinterpret_cast<const char*>(b.data()), int(n));
}

CString MakeUniquePath(CString strPath) {
  int n = 1;
  while (Exists(strPath) && n <= 100) {
    const int sep = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    const CString folder = strPath.Left(sep + 1);
    CString name = strPath.Mid(sep + 1);
    CString mark;
    mark.Format("(%d)", n);
    if (name.Find(mark) < 0) {
      const int dot = name.Find('.');
      if (dot < 0)
        name += mark;
      else
        name.Insert(dot, mark);
    } else {
      CString next;
      next.Format("(%d)", ++n);
      name.Replace(mark, next);
    }
    strPath = folder + name;
  }
  return strPath;
}

BOOL IsPlainRelativePath(const CString& strName) {
  if (strName.IsEmpty() || strName.Find(':') >= 0) return FALSE;
  // Every backslash counts as a separator, a trail byte's too: that can only
  // refuse more names, never let one out.
  const int length = strName.GetLength();
  for (int start = 0; start <= length;) {
    int end = start;
    while (end < length && strName[end] != '\\' && strName[end] != '/') ++end;
    const CString part = strName.Mid(start, end - start);
    if (part.IsEmpty()) return FALSE;  // a leading, doubled or trailing separator
    if (part.GetLength() >= 2 && part.SpanIncluding(".") == part) return FALSE;
    start = end + 1;
  }
  return TRUE;
}
