/*
 * Turns a bitmap handle into a complete BMP image in memory, then hands it to the file writer in
 * one piece. The pixels are read first, straight into their place behind the space left for the
 * headers, so a failed read returns before the disk is touched. The headers are then filled in
 * byte by byte at fixed offsets.
 */
#include "ZephSaveBmp.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "zwin/AtomicFile.h"
#include "zwin/Path.h"

namespace {
// Stores the low byte first whatever the host's byte order; the caller must have sized the string
// already.
void Put16(std::string& out, size_t at, unsigned v) {
  out[at] = char(v & 0xFF);
  out[at + 1] = char((v >> 8) & 0xFF);
}
void Put32(std::string& out, size_t at, unsigned long v) {
  for (int i = 0; i < 4; i++) out[at + i] = char((v >> (8 * i)) & 0xFF);
}
}  // namespace

BOOL SaveDIB(HBITMAP hBitmap, LPCSTR lpszPath) {
  if (!hBitmap || !lpszPath || !*lpszPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BITMAP bm{};
  if (!GetObjectA(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const unsigned long width = (unsigned long)bm.bmWidth, height = (unsigned long)bm.bmHeight;
  // BMP rows are padded to a multiple of 4 bytes, the layout GetDIBits also writes: a width of 5
  // needs 15 bytes and gets (15 + 3) & ~3 = 16.
  const unsigned long stride = (width * 3 + 3) & ~3UL;
  const unsigned long bitsSize = stride * height;
  const size_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  std::string file(headers + bitsSize, '\0');

  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = bm.bmWidth;
  bi.bmiHeader.biHeight = bm.bmHeight;  // bottom-up, as BMP files keep them
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC hdc = GetDC(NULL);
  int lines = GetDIBits(hdc, hBitmap, 0, UINT(height), &file[headers], &bi, DIB_RGB_COLORS);
  ReleaseDC(NULL, hdc);
  // A partial read counts as failure.
  if (lines != bm.bmHeight) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // BITMAPFILEHEADER, then BITMAPINFOHEADER, little-endian as on disk.
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, (unsigned long)file.size());
  // Offset of the pixel data from the start of the file.
  Put32(file, 10, (unsigned long)headers);
  Put32(file, 14, sizeof(BITMAPINFOHEADER));
  Put32(file, 18, width);
  Put32(file, 22, height);
  Put16(file, 26, 1);
  Put16(file, 28, 24);
  Put32(file, 30, BI_RGB);
  Put32(file, 34, bitsSize);
  Put32(file, 38, 3780);  // 96 dpi in pixels per metre
  Put32(file, 42, 3780);

  // A leading slash marks a path that is already POSIX; others are converted from the Windows
  // form.
  std::string path = lpszPath[0] == '/' ? std::string(lpszPath) : zwin::ToPosixPath(lpszPath);
  int err = zwin::WriteFileBeside(path, file, 0644);
  if (err) {
    // The writer returns an errno value, mapped here to the Windows code callers read with
    // GetLastError.
    SetLastError(err == EACCES || err == EPERM ? ERROR_ACCESS_DENIED
                 : err == ENOENT               ? ERROR_PATH_NOT_FOUND
                                               : ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}
