#pragma once
// Generic-text mappings for the program's multibyte build (TCHAR is char).
#include "windef.h"
