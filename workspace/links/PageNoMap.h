#pragma once
// The page-number table (numbers 0-999 to page addresses: system numbers
// from the menus, the user's numbers kept in PageNo.xml, defaults from the
// configuration) and the page-file look-ups that the shell needs.
#include <afx.h>

#include <pugixml.hpp>

class CPageNoMap {
 public:
  static constexpr int kCount = 1000;
  static constexpr int kFirstUserNo = 500;

  // Stores the folder (no trailing separator) and loads its PageNo.xml.
  BOOL LoadFromFolder(LPCSTR lpszFolder);
  CString GetFolder() const { return m_strFolder; }
  // Empties the user numbers, then reads PageNo.xml: FALSE when it is missing
  // or damaged (a damaged file is set aside, never overwritten later).
  BOOL Load();
  // Writes the user numbers 500-999 as PageNo.xml, replacing the file whole.
  BOOL Save();
  // Rewrites the URL values of PageNo.xml in lpszFolder that lie under the
  // old folder to lie under the new one; the table itself is not changed.
  void ReplaceInFile(LPCSTR lpszOld, LPCSTR lpszNew, LPCSTR lpszFolder);

  // The page of a number, else its default; FALSE (both empty) without either.
  BOOL Lookup(int nNo, CString& strUrl, CString& strName) const;
  // 500-999 only: the page and the name derived from it (empty: cleared).
  void SetUserPage(int nNo, LPCSTR lpszUrl);
  // 0-499 only.
  void SetSystemPage(int nNo, LPCSTR lpszUrl, LPCSTR lpszName);
  void SetDefaultPage(int nNo, LPCSTR lpszUrl, LPCSTR lpszName);
  void ClearUserPages();
  void ClearSystemPages();
  // The defaults of 0-499 and of the reserved numbers.
  void ClearDefaultPages();
  BOOL IsUserPageSet(int nNo) const;
  // The smallest user number without a page; -1 when all are taken.
  int FirstFreeUserNo() const;
  static BOOL IsUserNo(int nNo) { return nNo >= 500 && nNo < 1000; }
  static BOOL IsSystemNo(int nNo) { return nNo >= 0 && nNo < 500; }
  // The user numbers the main frame maps to fixed commands.
  static BOOL IsReservedNo(int nNo);
  // The name of an address: the text after its last "\", cut at its first ".".
  static CString PageNameFromUrl(LPCSTR lpszUrl);
  // The path of the folder's PageNo.xml.
  static CString FilePath(LPCSTR lpszFolder);

 private:
  static BOOL InRange(int nNo) { return nNo >= 0 && nNo < kCount; }

  CString m_strUrl[kCount];
  CString m_strName[kCount];
  CString m_strDefaultUrl[kCount];
  CString m_strDefaultName[kCount];
  CString m_strFolder;
};

extern CPageNoMap g_PageNoMap;

// The address stored in a page file's Link element (its "Url" attribute, or its
// "Src" child's text); FALSE when there is none.
BOOL GetLinkSourceUrl(const pugi::xml_node& link, CString& strUrl);
