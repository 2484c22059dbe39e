#pragma once
// Cutting double-byte (CP950) texts without splitting a character, and a
// service's Big5 text in the program's code page at the same byte width.
#include <afx.h>

// At most nMax bytes of the text, never the first half of a character.
CString LeftWholeChars(const CString& str, int nMax);

// The market-data service's Big5 text (fixed-length records, character
// screens) in the program's code page, every character as wide as it came:
// offsets and record lengths stay true. A double-byte character the code page
// lacks becomes the full-width "？", a lone lead byte "?". As it is at 950.
CString ServiceTextSameWidth(const char* pText, int nLength);
