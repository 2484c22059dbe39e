#pragma once
// String, time-stamp, version, file and address helpers that many subsystems
// share. Texts are code-page (950) byte strings. None keeps state apart from
// the program folder, worked out once.
#include <afx.h>
#include <afxtime.h>
#include <windows.h>

// The keyless reversible encoding of values kept in files and the registry.
// The encoded form holds only the 64 alphabet characters (A-Z a-z 0-9 + /)
// and "=", none of which the account list (an XML attribute between
// apostrophes) or the drawing-tool records (; # ? |) give a meaning. New
// password writes go through ProtectStoredString (StoredSecret.h) instead.
CString EncodeStoredString(LPCSTR lpszText);
CString DecodeStoredString(LPCSTR lpszText);

// TRUE, and *pTime set, when the text is exactly 14 digits "yyyymmddhhmmss";
// fields carry over as mktime carries them (month 13 is January of the next
// year); an unrepresentable time is the invalid time (-1). Otherwise FALSE and
// *pTime untouched.
BOOL ParseTimeStamp(const CString& strText, CTime* pTime);

// Whether the first version text is newer than the second. Each dotted
// component compares by its number (1.10 is newer than 1.9, 10.0 than 9.0);
// a missing component counts as 0, and text after a component's digits
// ("108 CHT") compares as text. *pEqual (when given) tells whether they are equal.
BOOL CompareVersion(CString strFirst, CString strSecond, BOOL* pEqual = NULL);

// The same local calendar day; FALSE when either is the invalid time (-1).
BOOL IsSameDay(CTime first, CTime second);

// Both texts "yyyymmdd?hhmmss" (15 characters or more; the separator and what
// follows the fifteenth character are not looked at). TRUE, with *pLater set to
// whether the first is later, when both have that length; else FALSE and *pLater
// untouched. Dates and times compare as texts.
BOOL CompareTimeStamps(const char* lpszFirst, const char* lpszSecond, BOOL* pLater);

BOOL IsDirectory(LPCSTR lpszPath);
BOOL IsFile(LPCSTR lpszPath);
// The path is the folder or lies below it: the folder (its trailing "\\"
// aside) is the path's start and ends there or at a "\\"; case-insensitive,
// double-byte characters kept whole.
BOOL IsPathUnder(LPCSTR lpszPath, LPCSTR lpszFolder);
// The last three characters (the whole name when shorter) are "exe" in any case.
BOOL IsExeFileName(LPCSTR lpszName);
// The program file exists and no other process holds it open or runs it. A
// path without a drive letter is taken from the program folder.
BOOL CanOpenForExecute(LPCSTR lpszPath);
// Removes the files of the folder that the pattern matches, in the order of the
// search; the first that cannot be removed ends the run. Folders that match
// are left alone.
void DeleteMatchingFiles(CString strFolder, CString strPattern);

// The computer's IPv4 addresses, each "%d.%d.%d.%d " (with its blank), without
// 0.0.0.0 and 127.0.0.1, in address order. A piece is appended only when it is
// shorter than the room left (nRoom, less what was appended); a later, shorter
// one may still fit. FALSE (buffer untouched) for a NULL buffer or when the
// addresses cannot be had.
BOOL GetLocalIPAddresses(char* lpszBuffer, int nRoom);
// The text GetLocalIPAddresses builds from addresses in network byte order.
void FormatIPAddressList(const DWORD* pAddresses, int nCount, char* lpszBuffer, int nRoom);

// The folder of the program file (or of hModule at the first call), without a
// trailing backslash; worked out once for the process.
CString GetModuleFolder(HMODULE hModule = NULL);
