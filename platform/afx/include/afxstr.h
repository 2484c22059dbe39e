#pragma once
// CString (code page 950 bytes) and CStringW.
#include <windows.h>
