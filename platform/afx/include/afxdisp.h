#pragma once
// COleDateTime and COleDateTimeSpan.
#include <windows.h>
