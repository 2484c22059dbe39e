#pragma once
// Cutting double-byte (CP950) texts without splitting a character.
#include <afx.h>

// At most nMax bytes of the text, never the first half of a character.
CString LeftWholeChars(const CString& str, int nMax);
