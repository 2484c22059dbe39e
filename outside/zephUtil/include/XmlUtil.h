#pragma once
// Small helpers over pugixml for the program's XML files: typed attribute
// reads, escaping, the edition's declaration and safe writing of whole files.
//
// Texts are code page 950 in memory (CXmlDoc converts what it loads), so the
// helpers here pass bytes as they are.
#include <afx.h>

#include <pugixml.hpp>

class CXmlUtil {
 public:
  // The declaration line the program writes at the top of its XML files: Big5 in
  // the traditional edition, GB2312 in the simplified one.
  static LPCSTR GetDeclaration();
  // The region edition chosen at start-up; the traditional one until told.
  static void SetSimplifiedEdition(BOOL bSimplified);
  static BOOL IsSimplifiedEdition();

  // A decimal integer (optional sign, blanks around it) within [nMin, nMax].
  static BOOL ParseInt(LPCSTR lpszText, long long& nValue, long long nMin, long long nMax);
  static BOOL ParseInt(LPCSTR lpszText, int& nValue);

  // The attribute's value; FALSE when the node has no such attribute.
  static BOOL GetAttrText(pugi::xml_node node, LPCSTR lpszName, CString& strValue);
  // FALSE when the attribute is missing or not a decimal int.
  static BOOL GetAttrInt(pugi::xml_node node, LPCSTR lpszName, int& nValue);
  // The text content of the node (its first text or CDATA child).
  static CString GetNodeText(pugi::xml_node node);

  // The five characters XML reserves, as entities (for hand-built XML text).
  static CString Escape(LPCSTR lpszText);

  // Writes the bytes to a temporary file beside lpszPath and renames it over
  // lpszPath, so a reader never sees half a file; temporaries of lpszPath that
  // ended writers left are removed first. Windows or POSIX path.
  static BOOL WriteFileAtomic(LPCSTR lpszPath, const void* pData, DWORD nSize);
  // Moves a file that cannot be read as XML out of the way, to
  // "<name>.<yyyymmdd-hhmmss>.bad" (every one kept); the caller then starts
  // from defaults.
  static BOOL RenameAside(LPCSTR lpszPath);
};
