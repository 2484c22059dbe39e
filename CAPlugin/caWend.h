#pragma once
// The exports of caWend: GetCAPlugin creates the reference-counted
// certificate plug-in object; CAPluginSetProgramFolder (tests) names the
// folder its stores lie below instead of the plug-in's own.
#include <windows.h>

#include "ICAPlugin.h"

extern "C" ICAPlugin* GetCAPlugin();
extern "C" void CAPluginSetProgramFolder(const char* lpszFolder);
