#pragma once
// The export of caWend: GetCAPlugin stores one reference to a new plug-in
// object through out (1), or creates nothing (0).
#include "ICAPlugin.h"

extern "C" int GetCAPlugin(ICAPlugin** out);
