// The growing text buffer: whole-step growth, the text after a release, and
// appends after a release onto a string that already holds text.
#include <gtest/gtest.h>

#include <string>

#include "GrowingTextBuffer.h"

namespace {

TEST(GrowingTextBuffer, GrowsInWholeStepsAndKeepsEverything) {
  CString text;
  CGrowingTextBuffer buf(&text, 16);
  EXPECT_TRUE(buf.Append(""));
  EXPECT_EQ(buf.GetCapacity(), 16) << "an empty append opens one step";
  EXPECT_TRUE(buf.Append("0123456789"));
  EXPECT_EQ(buf.GetCapacity(), 16);
  EXPECT_TRUE(buf.Append("abcdef"));  // 16 + 1 no longer fits
  EXPECT_EQ(buf.GetCapacity(), 32);
  EXPECT_EQ(buf.GetText(), "0123456789abcdef");
  buf.Release();
  EXPECT_EQ(text, "0123456789abcdef");
  EXPECT_EQ(text.GetLength(), 16);
  EXPECT_EQ(buf.GetCapacity(), 0);
  buf.Release();  // nothing open: nothing happens
  EXPECT_EQ(text, "0123456789abcdef");
}

TEST(GrowingTextBuffer, AppendAfterReleaseMakesRoomForTheWholeText) {
  CString text;
  CGrowingTextBuffer buf(&text, 8);
  std::string want;
  for (int i = 0; i < 50; ++i) {
    const std::string piece = "<tr>" + std::to_string(i) + "</tr>";
    ASSERT_TRUE(buf.Append(piece.c_str()));
    want += piece;
    if (i % 7 == 0) buf.Release();  // the next append opens the buffer again over all of it
  }
  EXPECT_EQ(buf.GetText(), want.c_str());
  ASSERT_TRUE(buf.Append("x"));  // just released: opens over the whole text
  want += "x";
  EXPECT_GE(buf.GetCapacity(), static_cast<int>(want.size()) + 1);
  buf.Release();
  EXPECT_EQ(text, want.c_str());
}

}  // namespace
