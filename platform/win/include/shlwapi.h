#pragma once
// The shell's path helpers (PathFileExists, PathAppend, PathRemoveFileSpec, ...).
// They work on Windows path text in code page 950, a character at a time, so a
// trail byte 0x5C is never taken for a backslash. Buffers are MAX_PATH long.
#include "windef.h"

BOOL PathFileExistsA(LPCSTR pszPath);
BOOL PathIsDirectoryA(LPCSTR pszPath);  // FILE_ATTRIBUTE_DIRECTORY, or FALSE
BOOL PathAppendA(LPSTR pszPath, LPCSTR pszMore);
LPSTR PathCombineA(LPSTR pszDest, LPCSTR pszDir, LPCSTR pszFile);
BOOL PathRemoveFileSpecA(LPSTR pszPath);
void PathStripPathA(LPSTR pszPath);
BOOL PathStripToRootA(LPSTR pszPath);
LPSTR PathFindFileNameA(LPCSTR pszPath);
LPSTR PathFindExtensionA(LPCSTR pszPath);
void PathRemoveExtensionA(LPSTR pszPath);
BOOL PathRenameExtensionA(LPSTR pszPath, LPCSTR pszExt);
BOOL PathAddExtensionA(LPSTR pszPath, LPCSTR pszExt);
LPSTR PathAddBackslashA(LPSTR pszPath);
LPSTR PathRemoveBackslashA(LPSTR pszPath);
BOOL PathIsRelativeA(LPCSTR pszPath);
BOOL PathIsRootA(LPCSTR pszPath);
BOOL PathCanonicalizeA(LPSTR pszBuf, LPCSTR pszPath);
BOOL PathQuoteSpacesA(LPSTR lpsz);
BOOL PathUnquoteSpacesA(LPSTR lpsz);
BOOL PathMatchSpecA(LPCSTR pszFile, LPCSTR pszSpec);
BOOL PathCompactPathExA(LPSTR pszOut, LPCSTR pszSrc, UINT cchMax, DWORD dwFlags);
BOOL PathIsFileSpecA(LPCSTR pszPath);
LPSTR PathGetArgsA(LPCSTR pszPath);
void PathRemoveArgsA(LPSTR pszPath);
void PathRemoveBlanksA(LPSTR pszPath);

// Creates the folder and any missing parents; answers a Windows error code
// (ERROR_SUCCESS, ERROR_ALREADY_EXISTS, ERROR_BAD_PATHNAME for relative paths, ...).
int SHCreateDirectoryExA(HWND hwnd, LPCSTR pszPath, const SECURITY_ATTRIBUTES* psa);

#define PathFileExists PathFileExistsA
#define PathIsDirectory PathIsDirectoryA
#define PathAppend PathAppendA
#define PathCombine PathCombineA
#define PathRemoveFileSpec PathRemoveFileSpecA
#define PathStripPath PathStripPathA
#define PathStripToRoot PathStripToRootA
#define PathFindFileName PathFindFileNameA
#define PathFindExtension PathFindExtensionA
#define PathRemoveExtension PathRemoveExtensionA
#define PathRenameExtension PathRenameExtensionA
#define PathAddExtension PathAddExtensionA
#define PathAddBackslash PathAddBackslashA
#define PathRemoveBackslash PathRemoveBackslashA
#define PathIsRelative PathIsRelativeA
#define PathIsRoot PathIsRootA
#define PathCanonicalize PathCanonicalizeA
#define PathQuoteSpaces PathQuoteSpacesA
#define PathUnquoteSpaces PathUnquoteSpacesA
#define PathMatchSpec PathMatchSpecA
#define PathCompactPathEx PathCompactPathExA
#define PathIsFileSpec PathIsFileSpecA
#define PathGetArgs PathGetArgsA
#define PathRemoveArgs PathRemoveArgsA
#define PathRemoveBlanks PathRemoveBlanksA
#define SHCreateDirectoryEx SHCreateDirectoryExA
