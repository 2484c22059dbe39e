#pragma once
// In-process COM servers by module: what regsvr32 does. A module is a library
// ("X.dll" -> X.so, its DllRegisterServer export) or one of the system's own
// servers that the platform carries, as Windows carries its system libraries
// ("ieframe.dll": the web browser {0002DF01-0000-0000-C000-000000000046}).
// Registering writes the class entries under HKEY_CLASSES_ROOT\CLSID.
#include "../objbase.h"

namespace zwin {

HRESULT RegisterServer(LPCSTR module);
HRESULT UnregisterServer(LPCSTR module);

}  // namespace zwin
