#pragma once
// The single export of caWend: creates the reference-counted certificate plug-in object.
#include <windows.h>

struct ICAPlugin;

extern "C" ICAPlugin* GetCAPlugin();
