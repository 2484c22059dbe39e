#pragma once
// Modules: LoadLibrary, GetProcAddress, FreeLibrary, GetModuleHandle, GetModuleFileName.
#include "windef.h"

HMODULE GetModuleHandleA(LPCSTR lpModuleName);
#define GetModuleHandle GetModuleHandleA
