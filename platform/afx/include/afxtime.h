#pragma once
// CTime and CTimeSpan.
#include <windows.h>
