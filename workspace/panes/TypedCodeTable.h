#pragma once
// The command codes a user may type into a window ("*21", "/41", "*1",
// "98"): each owner builds the table of its context and turns the index a
// code stands for into a command of its own. Contexts: 1 the page view, 2
// the main frame, 3 the K-chart pane, 4 the single-symbol pane, 5 the
// bid/ask pane, 6 the translation of "98" and "89". Codes compare byte for byte.
#include <afx.h>

#include <map>

class CTypedCodeTable {
 public:
  CTypedCodeTable() = default;
  virtual ~CTypedCodeTable() { Clear(); }
  // The codes of a context; the keyboard type (0 star codes, 1 slash codes)
  // chooses the set of contexts 3 (nothing for other types) and 4 (the slash
  // set for any type but 0).
  void Build(int nContext, int nKeyboardType);
  int GetContext() const { return m_nContext; }
  int GetVariant() const { return m_nVariant; }
  // TRUE and the code's index for a stored code; "*34" is refused while the
  // mode does not allow pane kind 14. The index stays otherwise.
  BOOL Lookup(LPCSTR lpszText, int& nIndex) const;
  // A stored code's page text ("981" for index 0, "891" for 1); FALSE and an
  // empty text for a code not stored.
  BOOL Translate(LPCSTR lpszText, CString& strOut) const;
  void Clear() { m_codes.clear(); }
  // A code of the owner's own.
  void SetCode(LPCSTR lpszText, int nIndex) { m_codes[CString(lpszText ? lpszText : "")] = nIndex; }
  int GetCount() const { return int(m_codes.size()); }

 private:
  std::map<CString, int> m_codes;
  int m_nContext = -1;
  int m_nVariant = 0;
};
