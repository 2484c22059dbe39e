// COleSafeArray: a two-dimensional array of texts over the platform's safe arrays.
#include <afxdisp.h>
#include <gtest/gtest.h>
#include <oleauto.h>

#include <string>

namespace {

// Goes by the byte length, since the test's strings hold single-byte text; null gives an empty
// string.
std::string Text(BSTR b) { return b ? std::string(reinterpret_cast<const char*>(b), SysStringByteLen(b)) : std::string(); }

TEST(OleSafeArrayTest, TextsByRowAndColumn) {
  COleSafeArray a;
  long idx[2] = {0, 0};
  EXPECT_FALSE(a.PutElement(idx, nullptr)) << "nothing made yet";
  EXPECT_EQ(a.GetDim(), 0u);
  // Counts, not upper bounds: 3 and 2 give indexes 0 to 2 and 0 to 1. The bound calls number the
  // dimensions from 1.
  DWORD counts[2] = {3, 2};
  ASSERT_TRUE(a.Create(VT_BSTR, 2, counts));
  EXPECT_EQ(a.vt, VT_ARRAY | VT_BSTR);
  EXPECT_EQ(a.GetDim(), 2u);
  long lo = -1, hi = -1;
  EXPECT_TRUE(a.GetLBound(1, &lo));
  EXPECT_TRUE(a.GetUBound(1, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 2);
  EXPECT_TRUE(a.GetUBound(2, &hi));
  EXPECT_EQ(hi, 1);
  EXPECT_FALSE(a.GetUBound(3, &hi));
  BSTR s = SysAllocStringByteLen("=1335.00", 8);
  idx[0] = 2;
  idx[1] = 1;
  EXPECT_TRUE(a.PutElement(idx, s));
  // The array keeps its own copy, so the caller still frees the string it passed in.
  SysFreeString(s);
  long outside[2] = {3, 0};
  EXPECT_FALSE(a.PutElement(outside, nullptr));
  // Cut to 32 bits this index would become 0 and wrongly hit the first row.
  long huge[2] = {0x100000000L, 0};
  EXPECT_FALSE(a.PutElement(huge, nullptr)) << "an index wider than the platform's is outside";
  BSTR got = nullptr;
  ASSERT_TRUE(a.GetElement(idx, &got));
  EXPECT_EQ(Text(got), "=1335.00");
  SysFreeString(got);
  long empty[2] = {0, 1};
  ASSERT_TRUE(a.GetElement(empty, &got));
  // An element that was never set reads as a null string, and the read still succeeds.
  EXPECT_EQ(got, nullptr);
  // Made again: the old strings go with the old array.
  DWORD one[2] = {1, 1};
  ASSERT_TRUE(a.Create(VT_BSTR, 2, one));
  // Index {2, 1} was valid in the old array but lies outside the new one by one.
  EXPECT_FALSE(a.GetElement(idx, &got));
  a.Destroy();
  EXPECT_EQ(a.vt, VT_EMPTY);
  EXPECT_EQ(a.GetDim(), 0u);
}

}  // namespace
