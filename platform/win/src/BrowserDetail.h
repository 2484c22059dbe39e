#pragma once
// The web browser server ("ieframe.dll" among the system's own servers).
#include "objbase.h"

namespace zwin::browser {

HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();

}  // namespace zwin::browser
