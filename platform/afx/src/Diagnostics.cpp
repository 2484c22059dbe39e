#include "afxobject.h"
#include "afxstr.h"
#include "zwin/Utf8.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
bool TraceEnabled() {
  static const bool enabled = std::getenv("ZEPH_TRACE") != nullptr;
  return enabled;
}
}  // namespace

void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...) {
  if (!TraceEnabled() || lpszFormat == nullptr) return;
  va_list args;
  va_start(args, lpszFormat);
  CString text;
  text.FormatV(lpszFormat, args);
  va_end(args);
  // The console speaks UTF-8.
  std::fputs(zwin::ToUtf8(std::string_view(text.GetString(), text.GetLength())).c_str(), stderr);
}

BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine) {
  std::fprintf(stderr, "assertion failed: %s(%d)\n", lpszFileName ? lpszFileName : "?", nLine);
  return FALSE;
}

void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine) {
  if (pOb == nullptr) {
    AfxAssertFailedLine(lpszFileName, nLine);
    return;
  }
  pOb->AssertValid();
}
