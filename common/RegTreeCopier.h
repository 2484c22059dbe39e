#pragma once
// Copies a registry tree to another place (the application's "Settings" key
// from the machine to the user, for instance), keys as keys and values as
// they are, unless the destination already holds something. A sub-key of the
// skip name is left out at every level.
#include <afx.h>

class CRegTreeCopier {
 public:
  CRegTreeCopier() = default;
  virtual ~CRegTreeCopier() = default;

  void Set(HKEY hSrcRoot, LPCSTR lpszSrcPath, HKEY hDstRoot, LPCSTR lpszDstPath, LPCSTR lpszSkip);
  // FALSE when a root or a path is missing, or a value could not be written
  // (the source is then kept even when bDeleteSource asks to delete it). An
  // in-use destination is left alone and answers TRUE.
  virtual BOOL Run(BOOL bDeleteSource);
  // Write one value into the destination key (a path below the destination root).
  virtual BOOL WriteString(LPCSTR lpszKey, LPCSTR lpszName, LPCSTR lpszValue);
  virtual BOOL WriteDword(LPCSTR lpszKey, LPCSTR lpszName, DWORD dwValue);

 private:
  BOOL DestinationInUse();
  BOOL CopyKey(const CString& strSrc, const CString& strDst);
  BOOL WriteRaw(LPCSTR lpszKey, LPCSTR lpszName, DWORD dwType, const BYTE* pData, DWORD cbData);

  HKEY m_hSrcRoot = NULL;
  CString m_strSrcPath;
  HKEY m_hDstRoot = NULL;
  CString m_strDstPath;
  CString m_strSkip;
};
