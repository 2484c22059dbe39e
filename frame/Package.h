#pragma once
// The values of a package file: each one stream of the storage file, named
// by its section followed directly by its key; per-entry keys are the key
// name, "_" and the entry number.
#include <afx.h>

#include <vector>

class ISSFile;

CString PackageEntryKey(LPCSTR lpszKey, int nEntry);
// A 4-byte little-endian integer; read only when the stream is exactly 4 bytes long.
BOOL WritePackageInt(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, int nValue);
int ReadPackageInt(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, int nDefault);
// The entry count of the package at lpszPath ("FileHead", "FileCount", 0
// when absent), no more than the file can hold: every entry has a stream,
// and every stream takes a directory entry of the file.
int ReadPackageCount(ISSFile* pFile, LPCSTR lpszPath);
// Text without terminator; an absent or empty stream gives the default.
BOOL WritePackageText(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszText);
CString ReadPackageText(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault);
BOOL WritePackageBytes(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, const void* pData, int nLength);
// FALSE (no data) when the stream is absent.
BOOL ReadPackageBytes(ISSFile* pFile, LPCSTR lpszSection, LPCSTR lpszKey, std::vector<BYTE>& data);

// A path that does not exist yet: "(1)" put before the first "." of the file
// name (or after it), then "(2)", ...; the last candidate after 100.
CString MakeUniquePath(CString strPath);
// A name read from a package stays inside the folder it is put in: not
// empty, no drive, no leading separator, no part made only of dots ("..").
BOOL IsPlainRelativePath(const CString& strName);
