// Common-control initialisation. The classes are registered by the system class table the
// first time any class is looked up, so these only check their arguments.
#include "commctrl.h"
#include "errhandlingapi.h"
#include "winerror.h"

void WINAPI InitCommonControls(void) {}

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
