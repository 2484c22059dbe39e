#include <windows.h>

#include "zephCommon.h"

BOOL IsTraditionChinese() { return GetACP() == 950; }
