/*
 * Supplies the message text of exceptions, logs it, and throws the common ones. Simple exceptions
 * pass their text through CopyErrorText, and ReportError writes the result to the diagnostic log.
 * The throw functions throw pointers to static objects, so handlers catch by pointer and end with
 * Delete, which frees only what may be freed.
 */
#include "afxfile.h"

#include <cstdio>
#include <cstring>

#include "ErrorText.h"
#include "zwin/Dbcs.h"
#include "AfxDiag.h"

BOOL zafx::CopyErrorText(LPCSTR text, LPSTR lpszError, UINT nMax) {
  if (!lpszError || nMax == 0) return FALSE;
  UINT n = 0;
  for (const char* p = text; *p;) {
    UINT len = UINT(zwin::CharLen(p));
    // One byte is kept for the terminator. With nMax 4, "abcd" becomes "abc", and "ab" followed by
    // a two-byte character becomes "ab".
    if (n + len > nMax - 1) break;
    memcpy(lpszError + n, p, len);
    n += len;
    p += len;
  }
  lpszError[n] = '\0';
  return TRUE;
}

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)

void CException::Delete() {
  if (m_bAutoDelete && !m_bHeldByCatch) delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError > 0) *lpszError = '\0';
  return FALSE;
}

// Uses the exception's own text, then the string nMessageID, then a fixed sentence; an ID of 0
// means no string.
int CException::ReportError(UINT, UINT nMessageID) {
  char text[512];
  if (!GetErrorMessage(text, sizeof(text)) || !text[0]) {
    CString loaded;
    if (nMessageID == 0 || !loaded.LoadString(nMessageID))
      snprintf(text, sizeof(text), "No error message is available.");
    else
      zafx::CopyErrorText(loaded, text, sizeof(text));
  }
  zafx::diag::kException.Error("%s", text);
  return 1;  // IDOK
}

BOOL CSimpleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return zafx::CopyErrorText(GetText(), lpszError, nMaxError);
}

// Out of memory there may be no memory for a new exception: these are static
// and never freed by Delete.
void AfxThrowMemoryException() {
  static CMemoryException s_exception(FALSE);
  throw &s_exception;
}

void AfxThrowNotSupportedException() {
  static CNotSupportedException s_exception(FALSE);
  // The same object is thrown each time, so a handler must not delete it directly.
  throw &s_exception;
}

void AfxThrowInvalidArgException() {
  static CInvalidArgException s_exception(FALSE);
  throw &s_exception;
}

void AfxThrowResourceException() {
  static CResourceException s_exception(FALSE);
  throw &s_exception;
}
