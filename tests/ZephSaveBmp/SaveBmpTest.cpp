// The BMP writer: headers, row padding and order, colours, and failures that
// leave nothing behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "ZephSaveBmp.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
unsigned long Le32(const std::string& b, size_t at) {
  return (unsigned long)(unsigned char)b[at] | (unsigned long)(unsigned char)b[at + 1] << 8 |
         (unsigned long)(unsigned char)b[at + 2] << 16 | (unsigned long)(unsigned char)b[at + 3] << 24;
}

// A 3 x 2 colour bitmap: red top-left, blue bottom-right, white elsewhere.
HBITMAP MakeBitmap() {
  HDC screen = GetDC(NULL);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 3, 2);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT all{0, 0, 3, 2};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(mem, &all, white);
  DeleteObject(white);
  SetPixel(mem, 0, 0, RGB(255, 0, 0));
  SetPixel(mem, 2, 1, RGB(0, 0, 255));
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(NULL, screen);
  return bmp;
}

}  // namespace

TEST(SaveDIB, WritesABottomUp24BitFileWithPaddedRows) {
  zephtest::TempDir dir;
  HBITMAP bmp = MakeBitmap();
  std::string path = dir.file("page.bmp");
  ASSERT_TRUE(SaveDIB(bmp, path.c_str()));
  DeleteObject(bmp);

  std::string b = ReadAll(path);
  // 54 bytes of headers, rows of 3 pixels padded from 9 to 12 bytes.
  ASSERT_EQ(b.size(), 54u + 2 * 12);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(Le32(b, 2), b.size());
  EXPECT_EQ(Le32(b, 10), 54u);
  EXPECT_EQ(Le32(b, 18), 3u);
  EXPECT_EQ(Le32(b, 22), 2u);  // positive: bottom-up
  EXPECT_EQ((unsigned char)b[28], 24);
  // The first row in the file is the bottom one: blue at its right end (BGR).
  const size_t bottom = 54, top = 54 + 12;
  EXPECT_EQ((unsigned char)b[bottom + 6], 255);
  EXPECT_EQ((unsigned char)b[bottom + 8], 0);
  EXPECT_EQ((unsigned char)b[top + 0], 0);    // red top-left: B
  EXPECT_EQ((unsigned char)b[top + 2], 255);  // R
  EXPECT_EQ((unsigned char)b[top + 3], 255);  // white beside it
}

TEST(SaveDIB, FailsWithoutABitmapOrAWritableFolder) {
  zephtest::TempDir dir;
  EXPECT_FALSE(SaveDIB(NULL, dir.file("none.bmp").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);

  HBITMAP bmp = MakeBitmap();
  std::string missing = dir.file("no/such/folder/x.bmp");
  EXPECT_FALSE(SaveDIB(bmp, missing.c_str()));
  EXPECT_FALSE(std::ifstream(missing).good());
  DeleteObject(bmp);
}
