#pragma once
// CToolDataFile: the text form of a pane's drawing tools. A pane keeps all
// of them in one text, one section per key: "[key]" followed by its tool
// records separated by '|'. A record is its fields joined by ',' (kind, name,
// number, shared, the two range indices, font size, text style, alignment,
// text colour, text); in the name and the text '%', ',', '|', '[' and ']'
// are written as "%xx" so that no record breaks the section.
#include <afx.h>

#include "ToolDrawAttr.h"

class CToolDataFile {
 public:
  // The program's one instance.
  static CToolDataFile& Get();

  // Appends one record per piece of the key's section (nothing when the key
  // is not in the text); a piece that is no record is skipped.
  void ParseTools(LPCSTR lpszKey, LPCSTR lpszText, CToolDrawAttrList& list) const;
  // The list's records joined by '|'.
  CString FormatTools(LPCSTR lpszKey, const CToolDrawAttrList& list) const;
  // The text with the key's section replaced (appended when missing); an empty
  // section text removes the key's section.
  CString ReplaceSection(LPCSTR lpszKey, LPCSTR lpszText, LPCSTR lpszSection) const;

  static CString FormatRecord(const CToolDrawAttr& tool);
  static BOOL ParseRecord(LPCSTR lpszText, CToolDrawAttr& tool);
};
