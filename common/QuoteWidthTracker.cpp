/*
 * Keeps one text per field, compared by string length and not by drawn width; on a tie the first
 * stays.
 */
#include "QuoteWidthTracker.h"

void CQuoteWidthTracker::Record(int nField, const CString& strText) {
  // Creates an empty entry for a new field, so GetWidest succeeds even after only an empty text.
  CString& w = m_widest[nField];
  if (strText.GetLength() > w.GetLength()) {
    w = strText;
    m_nChanged = 1;
  }
}

BOOL CQuoteWidthTracker::GetWidest(int nField, CString& strText) const {
  auto it = m_widest.find(nField);
  if (it == m_widest.end()) return FALSE;
  strText = it->second;
  return TRUE;
}
