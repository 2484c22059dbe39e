#pragma once
// The MBCS string functions of the C runtime (_mbscmp, _mbsicmp, ...).
#include "windef.h"
