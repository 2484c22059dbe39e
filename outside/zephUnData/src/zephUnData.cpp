/*
 * Builds a folder path from the top down, one CreateDirectoryA call per missing level.
 */
#include "zephUnData.h"

BOOL gfnBuildFolders(LPCSTR lpszFolder) {
  CString path(lpszFolder ? lpszFolder : "");
  path.TrimRight('\\');
  if (path.IsEmpty()) return FALSE;
  for (int i = 0; i <= path.GetLength(); i++) {
    // A backslash or the end of the text closes a part: Z:\a\b gives Z:, Z:\a and Z:\a\b.
    if (i < path.GetLength() && path[i] != '\\') continue;
    CString part = path.Left(i);
    if (part.GetLength() <= 2) continue;  // "Z:" or ""
    const DWORD attr = ::GetFileAttributesA(part);
    if (attr != INVALID_FILE_ATTRIBUTES) {
      if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
      continue;
    }
    if (!::CreateDirectoryA(part, nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return FALSE;
  }
  return TRUE;
}
