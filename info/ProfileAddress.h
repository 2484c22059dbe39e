#pragma once
// The company profile's address rules: the symbol and the symbol list a
// profile page document keeps in its address ("@symbolid=<symbol>[|<list>]
// [@funcid...]" or "b=<symbol>[|<list>]"), the profile scheme "http-F10" of
// the document against the "http" the browser opens, and the list the
// previous/next commands step through, shared by every profile view of the
// process. Plain text rules: first occurrences, case-sensitive.
#include <afx.h>

// The list last taken from a profile address (empty at start; outlives the views).
CString& ProfileListText();

class CProfileAddress {
 public:
  // Per view: what the shared list held before this view last changed it.
  CString m_strListText;

  // The text before the first ";SetSymbolToDoc" (all of it without one).
  static CString CutAtSetSymbolToDoc(const CString& strText);
  // TRUE once "@symbolid=" is found (nothing changed otherwise).
  static BOOL ParseSymbolIdForm(const CString& strQuery, CString& strSymbol, CString& strList);
  // TRUE when "b=" holds a symbol followed by "|" and a list.
  static BOOL ParseBForm(const CString& strQuery, CString& strSymbol, CString& strList);
  // "|" + list before "@funcid" (before its "&"), or at the end; only for an
  // address with "@symbolid=" and no "|" yet and a list that is not empty.
  static BOOL InsertListIntoAddress(CString& strAddress, const CString& strList);
  // "http" becomes "http-F10" (unless it holds "-F10"), and the shared list goes in.
  static void ToProfileScheme(CString& strAddress);
  // "http-F10" back to "http", the list taken out (TakeListFromAddress), "amp;" dropped.
  void ToWebAddress(CString& strAddress);
  // The list between "|" and "&" becomes the shared list and leaves the address.
  void TakeListFromAddress(CString& strAddress);
  // Everything from "|" on leaves the address; the list (after a ",") becomes the shared list.
  void StripListFromAddress(CString& strAddress);
  // The page symbol query the frame appends (";PG,<symbol>[|<list>]") leaves
  // the address: the web host never sees it; its list becomes the shared list
  // when the address names none of its own.
  void TakePageSymbolQuery(CString& strAddress);
};
