#pragma once
// The system's own in-process servers: a class entry whose InprocServer32
// names one of these modules is served without loading a library.
#include <string>

#include "objbase.h"

namespace zwin {

struct SystemServer {
  const char* module;  // "ieframe.dll"
  HRESULT (*getClassObject)(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
  HRESULT (*registerServer)();
  HRESULT (*unregisterServer)();
};

// The server for a module name (its file name compared without case), or null.
const SystemServer* FindSystemServer(const char* module);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
std::string GuidText(REFGUID guid);

}  // namespace zwin
