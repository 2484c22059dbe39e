// The last error of each thread: a code, or the text of an exception.
#include <afx.h>

#include <string>

#include "ZephResText.h"
#include "ZephLog.h"
#include "zephCommon.h"

namespace {

struct LastError {
  bool set = false;
  int code = 0;
  bool hasText = false;  // recorded from an exception
  std::string text;
};
thread_local LastError t_error;

CZephLog g_log;

std::string ErrorText() {
  if (!t_error.set) return {};
  if (t_error.hasText) return t_error.text;
  std::string text;
  if (t_error.code > 0 && zephcommon::LoadResText(static_cast<unsigned>(t_error.code), &text)) return text;
  return "Error " + std::to_string(t_error.code);
}

}  // namespace

void _zephSetErrCode(int nCode, LPCSTR lpszFile, int nLine) {
  t_error = LastError{};
  t_error.set = true;
  t_error.code = nCode;
  if (lpszFile && *lpszFile)
    g_log(8).Write("_zephSetErrCode - error %d at %s(%d)", nCode, lpszFile, nLine);
  else
    g_log(8).Write("_zephSetErrCode - error %d", nCode);
}

void _zephSetErrException(CException* e) {
  if (!e) return;
  char buf[1024] = "";
  t_error = LastError{};
  t_error.set = true;
  t_error.hasText = true;
  t_error.text = e->GetErrorMessage(buf, sizeof buf, NULL) && buf[0] ? buf : "Unknown error";
  g_log(8).Write("_zephSetErrException - %s", t_error.text.c_str());
}

void zephResetErrCode() { t_error = LastError{}; }

int zephGetErrString(LPSTR lpszBuf, int nSize) { return zephcommon::CopyText(ErrorText(), lpszBuf, nSize); }

int zephShowErrMessage(HWND hOwner, UINT nFlags) {
  if (!t_error.set) return 0;
  return zephShowMessageStr(hOwner, ErrorText().c_str(), nFlags);
}
