#include "afxobject.h"
#include "afxstr.h"
#include "zwin/Utf8.h"

#include "AfxDiag.h"

#include <cstdarg>
#include <cstdlib>

void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...) {
  if (!zafx::diag::kTrace.TraceOn() || lpszFormat == nullptr) return;
  va_list args;
  va_start(args, lpszFormat);
  CString text;
  text.FormatV(lpszFormat, args);
  va_end(args);
  // The program's own text, unprefixed; the console speaks UTF-8.
  zdiag::WriteText(zwin::ToUtf8(std::string_view(text.GetString(), text.GetLength())));
}

BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine) {
  // A broken precondition: going on would hide the fault (a NULL window means
  // "every window" to several calls), so the debug build stops here.
  zafx::diag::kAssert.Error("assertion failed: %s(%d)", lpszFileName ? lpszFileName : "?", nLine);
  std::abort();
}

void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine) {
  if (pOb == nullptr) AfxAssertFailedLine(lpszFileName, nLine);
  pOb->AssertValid();
}
