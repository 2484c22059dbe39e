#pragma once
// Beep: the desktop's bell (the frequency and length are not reproduced).
#include "windef.h"

// FALSE with ERROR_INVALID_PARAMETER for a frequency outside 37..32767 Hz.
BOOL Beep(DWORD dwFreq, DWORD dwDuration);

// a * b / c with a 64-bit product, rounded half away from zero; -1 for c = 0
// or a result outside 32 bits.
int MulDiv(int a, int b, int c);
