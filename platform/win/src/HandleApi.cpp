#include "handleapi.h"

#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/KernelObject.h"
#include "zwin/Wait.h"

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

namespace {
// GetCurrentProcess() and GetCurrentThread(): closing them is a harmless no-op.
bool IsPseudoHandle(HANDLE h) {
  return h == reinterpret_cast<HANDLE>(LONG_PTR(-1)) || h == reinterpret_cast<HANDLE>(LONG_PTR(-2));
}
}  // namespace

BOOL CloseHandle(HANDLE hObject) {
  if (IsPseudoHandle(hObject)) return TRUE;
  if (!zwin::FreeHandle(hObject)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// Only duplication within this process exists here: the copy shares the object.
BOOL DuplicateHandle(HANDLE, HANDLE hSourceHandle, HANDLE, LPHANDLE lpTargetHandle, DWORD, BOOL,
                     DWORD dwOptions) {
  // The pseudo handles duplicate into real handles of the current thread or process.
  auto object = zwin::LookupObject(hSourceHandle);
  if (!object || !lpTargetHandle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *lpTargetHandle = zwin::AllocHandle(object);
  if ((dwOptions & DUPLICATE_CLOSE_SOURCE) && !IsPseudoHandle(hSourceHandle)) zwin::FreeHandle(hSourceHandle);
  return TRUE;
}
