#pragma once
// Beep: the desktop's bell (the frequency and length are not reproduced).
#include "windef.h"

// FALSE with ERROR_INVALID_PARAMETER for a frequency outside 37..32767 Hz.
BOOL Beep(DWORD dwFreq, DWORD dwDuration);
