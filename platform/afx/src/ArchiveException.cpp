/*
 * Turns the cause code and file name of an archive exception into a readable sentence, and gives
 * archive code one function through which to throw it.
 */
#include "afxfile.h"

#include "ErrorText.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unexpected error occurred while reading %s.",
      "Tried to write to %s while reading.",
      "An attempt was made to access %s past its end.",
      "Tried to read from %s while writing.",
      "%s has a bad format.",
      "%s contained an unexpected object.",
      "%s contains an incorrect schema.",
      "The buffer of %s is full.",
  };
  if (pnHelpContext) *pnHelpContext = 0;
  // A cause outside 0 to bufferFull is treated as genericException, so the index stays inside
  // kTexts. The texts must stay in the order of the cause values.
  int cause = m_cause >= 0 && m_cause <= bufferFull ? m_cause : genericException;
  const char* name = m_strFileName.IsEmpty() ? "an unnamed file" : static_cast<LPCSTR>(m_strFileName);
  CString text;
  text.Format(kTexts[cause], name);
  return zafx::CopyErrorText(text, lpszError, nMaxError);
}

void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName) {
  // Thrown by pointer, as is usual in this class library, so a handler that ends the exception has
  // to call Delete().
  throw new CArchiveException(cause, lpszArchiveName);
}
