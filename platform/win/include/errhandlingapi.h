#pragma once
// The calling thread's last error code.
#include "windef.h"

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);
