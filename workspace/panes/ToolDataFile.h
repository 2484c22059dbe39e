#pragma once
// CToolDataFile: the text form of a pane's drawn figures. A pane keeps all of
// them in one text, one section per key: "[key]" followed by its records
// separated by '|'. A record is seven fields joined by ':': kind, area key,
// frequency, flag, the three anchors (";" between anchors, "#" between an
// anchor's date, time, value and bar index), an int, and either the comment
// style ("?" between style bits, second style, colour, encoded text, size;
// kind 19) or the range ("#" between its four ints).
//
// The texts come from page files anyone may have written: numbers saturate
// at the int range, surplus items are ignored, missing ones keep their defaults.
#include <afx.h>

#include "ToolDrawAttr.h"

class CToolDataFile {
 public:
  // The program's one instance.
  static CToolDataFile& Get();

  // Appends one record per piece of the key's section (nothing when the key
  // is not in the text). A piece in the older comma form is read in that form
  // and *pOlder set, so the caller can write the section back in this one.
  void ParseTools(LPCSTR lpszKey, LPCSTR lpszText, CToolDrawAttrList& list, BOOL* pOlder = NULL) const;
  // The list's records joined by '|'; empty for an empty list.
  CString FormatTools(const CToolDrawAttrList& list) const;
  // The text with the key's section replaced (appended when missing); an empty
  // section body removes the key's section.
  CString ReplaceSection(LPCSTR lpszKey, LPCSTR lpszText, LPCSTR lpszSection) const;

  static CString FormatTool(const CToolDrawAttr& tool);
  // Fills a record the caller set to the defaults; missing fields keep them.
  static void ParseTool(LPCSTR lpszText, CToolDrawAttr& tool);
  // The older form: eleven fields joined by ',' with "%xx" escapes. FALSE,
  // and the record untouched, when the text is not one.
  static BOOL ParseOlderRecord(LPCSTR lpszText, CToolDrawAttr& tool);
};

// Joins items with one separator, or with two: the group separator before
// every fifth, ninth, ... item and the item separator before the others.
class CTextJoiner {
 public:
  explicit CTextJoiner(char chItem, char chGroup = 0) : m_chItem(chItem), m_chGroup(chGroup) {}
  CTextJoiner& Add(int n);
  CTextJoiner& Add(double d);
  CTextJoiner& Add(LPCSTR lpsz);
  const CString& GetText() const { return m_strText; }

 private:
  void Separate();
  CString m_strText;
  int m_nItems = 0;
  char m_chItem;
  char m_chGroup;
};
