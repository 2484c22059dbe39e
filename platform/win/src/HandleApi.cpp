#include "handleapi.h"

#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/KernelObject.h"

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

BOOL CloseHandle(HANDLE hObject) {
  if (!zwin::FreeHandle(hObject)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// Only duplication within this process exists here: the copy shares the object.
BOOL DuplicateHandle(HANDLE, HANDLE hSourceHandle, HANDLE, LPHANDLE lpTargetHandle, DWORD, BOOL,
                     DWORD dwOptions) {
  auto object = zwin::LookupHandle(hSourceHandle);
  if (!object || !lpTargetHandle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *lpTargetHandle = zwin::AllocHandle(object);
  if (dwOptions & DUPLICATE_CLOSE_SOURCE) zwin::FreeHandle(hSourceHandle);
  return TRUE;
}
