/*
 * Checks how the handle table answers for unknown, pseudo and duplicated handles, and how text
 * converts between CP950 and UTF-8 in both directions, including bytes and characters that have no
 * counterpart.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "zwin/KernelObject.h"
#include "zwin/Utf8.h"

TEST(HandleTable, CloseUnknownHandleFails) {
  SetLastError(0);
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(0x7777)));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
}

TEST(Utf8, RoundTripKeepsBig5TrailBackslash) {
  const std::string big5 = "許功蓋";  // compiled to CP950: each trail byte is 0x5C
  ASSERT_EQ(big5.size(), 6u);
  EXPECT_EQ((unsigned char)big5[1], 0x5C);
  std::string utf8 = zwin::ToUtf8(big5);
  EXPECT_EQ(utf8, "\xE8\xA8\xB1\xE5\x8A\x9F\xE8\x93\x8B");
  bool lossless = false;
  // The flag starts false here and true in the next test, so each expected value has to come from
  // the call.
  EXPECT_EQ(zwin::FromUtf8(utf8, 950, &lossless), big5);
  EXPECT_TRUE(lossless);
}

TEST(Utf8, BadBytesAreReplacedNotDropped) {
  std::string bad = "a\xA4";  // a lone lead byte at the end
  EXPECT_EQ(zwin::ToUtf8(bad), "a\xEF\xBF\xBD");
  bool lossless = true;
  EXPECT_EQ(zwin::FromUtf8("\xF0\x9F\x98\x80x", 950, &lossless), "?x");  // emoji has no Big5 form
  EXPECT_FALSE(lossless);
}

TEST(HandleTable, PseudoHandlesCloseAndDuplicateIntoRealOnes) {
  // Closing a pseudo handle succeeds but ends nothing: both are used again right below.
  EXPECT_TRUE(CloseHandle(GetCurrentThread()));
  EXPECT_TRUE(CloseHandle(GetCurrentProcess()));
  HANDLE real = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &real, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  ASSERT_NE(real, GetCurrentThread());
  // A live thread's handle is not signalled.
  EXPECT_EQ(WaitForSingleObject(real, 0), (DWORD)WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(real));
  // The second close fails because the first already removed the entry.
  EXPECT_FALSE(CloseHandle(real));
}
