#pragma once
// The order in which the symbol boxes and the symbol look-up show the symbols
// a search found for a typed text.
#include <afx.h>
#include <afxcoll.h>

// Appends the source ids (code, point, market) to pDst, each unchanged,
// ordered by where strText (as given, case-sensitive) first occurs in the
// id's display text (code and market without the point, then the name of
// symbol table 2): ids without the text first (-1), then earlier matches
// first; equal positions by the display texts without regard to case (not a
// stable order). FALSE for an empty source (nothing appended); one id is
// appended without any look-up. The source is left as it is.
BOOL SortSymbolMatches(const CStringArray* pSrc, CStringArray* pDst, CString strText);
// The symbol boxes' name for it.
inline BOOL RankSymbolMatches(const CStringArray* pSrc, CStringArray* pDst, CString strText) {
  return SortSymbolMatches(pSrc, pDst, strText);
}
