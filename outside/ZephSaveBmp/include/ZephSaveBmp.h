#pragma once
// The maker's bitmap writer.
#include <windows.h>

// Writes hBitmap (selected into no DC) to lpszPath as an uncompressed 24-bit
// BMP, replacing the file whole. FALSE with the last error set when the
// bitmap cannot be read or the file cannot be written; nothing is left then.
BOOL SaveDIB(HBITMAP hBitmap, LPCSTR lpszPath);
