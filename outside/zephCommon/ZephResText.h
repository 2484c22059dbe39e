#pragma once
// Texts loaded by number from the current resource library.
#include <string>

namespace zephcommon {

// The string nID of the resource library in use (AfxGetResourceHandle); false
// when it has none.
bool LoadResText(unsigned nID, std::string* text);

// Copies text into buf (nSize bytes with the terminating zero), cutting before a
// double-byte character that would not fit whole; returns the bytes copied.
int CopyText(const std::string& text, char* buf, int nSize);

}  // namespace zephcommon
