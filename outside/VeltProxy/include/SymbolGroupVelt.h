#pragma once
// The groups a symbol belongs to (the single-symbol pane's group strip).
#include <windows.h>

// 72-byte records: code at 2, name at 19 (zero-terminated), at 68 an int,
// non-zero for a category and 0 for a group of the category before it.
// *out is new[]'d (the caller deletes it). The two parameters (information
// table 22's) narrow nothing in the simulated market. FALSE when the symbol
// belongs to no group.
BOOL VeltFindSymbolGroup(const char* id, const char* param1, const char* param2, unsigned char** out, int* count);
