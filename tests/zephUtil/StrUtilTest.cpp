#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "StrUtil.h"
#include "UIntArray2.h"

namespace {

std::vector<std::string> Fields(const char* text, char sep) {
  CString rest = text, field;
  std::vector<std::string> out;
  while (CStrUtil::GetNextField(rest, field, sep)) out.push_back(field.GetString());
  return out;
}

TEST(StrUtilTest, GetNextFieldCutsAtEachSeparator) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Fields("1,2,3", ','), (V{"1", "2", "3"}));
  EXPECT_EQ(Fields("a,,b,", ','), (V{"a", "", "b"}));  // a trailing separator ends the list
  EXPECT_EQ(Fields("", ','), V{});
  EXPECT_EQ(Fields("http://a$http://b", '$'), (V{"http://a", "http://b"}));
  // "功" is 0xA5 0x5C: its trail byte is no separator.
  EXPECT_EQ(Fields("功\\x", '\\'), (V{"功", "x"}));
  CString rest = "x", field = "old";
  EXPECT_TRUE(CStrUtil::GetNextField(rest, field, ','));
  EXPECT_FALSE(CStrUtil::GetNextField(rest, field, ','));
  EXPECT_STREQ(field, "");
}

TEST(StrUtilTest, SubstringsAroundTheFirstCharacter) {
  struct Case {
    const char* text;
    char ch;
    const char* after;
    const char* before;
  } cases[] = {
      {"L|2330.TW;title", '|', "2330.TW;title", "L"},
      {"2330.TW", '.', "TW", "2330"},
      {"2330", '.', "", "2330"},
      {"", ';', "", ""},
      {"功\\a\\b", '\\', "a\\b", "功"},  // the trail byte of 功 is not the separator
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(CStrUtil::GetSubstringAfter(c.text, c.ch), c.after) << c.text;
    EXPECT_STREQ(CStrUtil::GetSubstringBefore(c.text, c.ch), c.before) << c.text;
  }
}

TEST(StrUtilTest, GetAttrFindsNamedValues) {
  CString v;
  EXPECT_TRUE(CStrUtil::GetAttr("a=1&b=登入&c=", "b", v));
  EXPECT_STREQ(v, "登入");
  EXPECT_TRUE(CStrUtil::GetAttr("a=1&b=2&c=", "c", v));
  EXPECT_STREQ(v, "");
  EXPECT_TRUE(CStrUtil::GetAttr("a=x=y", "a", v));
  EXPECT_STREQ(v, "x=y");
  v = "kept";
  EXPECT_FALSE(CStrUtil::GetAttr("a=1&b=2", "A", v));
  EXPECT_FALSE(CStrUtil::GetAttr("ab=1", "a", v));
  EXPECT_STREQ(v, "kept");
  EXPECT_TRUE(CStrUtil::GetAttr("a:1;b:2", "b", v, ';', ':'));
  EXPECT_STREQ(v, "2");
}

TEST(StrUtilTest, TrimNumberString) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"12.500", "12.5"}, {"3.00", "3"}, {"100", "100"}, {"0.0", "0"},
               {"-1.250", "-1.25"}, {"1.05", "1.05"}, {"10.", "10"}, {"1.50%", "1.50%"}, {"", ""}};
  for (const Case& c : cases) {
    CString s = c.in;
    EXPECT_STREQ(CStrUtil::TrimNumberString(s), c.out) << c.in;
  }
}

TEST(StrUtilTest, LoadResourceStringOfAMissingIdIsEmpty) {
  EXPECT_STREQ(CStrUtil::LoadResourceString(65000), "");
}

TEST(UIntArray2Test, TextFormRoundTrips) {
  CUIntArray2 a;
  const char kSymbolColor[] = "6,16777215,0,0,-1,13660670,4294967295";
  EXPECT_TRUE(a.FromString(kSymbolColor));
  ASSERT_EQ(a.GetSize(), 6);
  EXPECT_EQ(a[0], 16777215u);
  EXPECT_EQ(a[3], 0xFFFFFFFFu);
  EXPECT_EQ(a[5], 0xFFFFFFFFu);
  EXPECT_STREQ(a.ToString(), "6,16777215,0,0,-1,13660670,-1");
  CUIntArray2 b;
  EXPECT_TRUE(b.FromString(a.ToString()));
  EXPECT_STREQ(b.ToString(), a.ToString());
  EXPECT_TRUE(b.FromString(""));
  EXPECT_EQ(b.GetSize(), 0);
  EXPECT_STREQ(b.ToString(), "0");
  EXPECT_TRUE(b.FromString("0"));
  EXPECT_TRUE(b.FromString(" 2, 1 ,5"));
  EXPECT_STREQ(b.ToString(), "2,1,5");
}

TEST(UIntArray2Test, FaultyTextsKeepWhatCameBefore) {
  struct Case {
    const char* text;
    const char* kept;
  } cases[] = {
      {"3,1,2", "2,1,2"},        // fewer values than the count
      {"2,1,2,3", "2,1,2"},      // more
      {"3,1,x,3", "1,1"},        // a field that is not a number
      {"3,1,,3", "1,1"},         // an empty field
      {"x,1", "0"},              // no count
      {"1,99999999999", "0"},    // out of range
  };
  for (const Case& c : cases) {
    CUIntArray2 a;
    EXPECT_FALSE(a.FromString(c.text)) << c.text;
    EXPECT_STREQ(a.ToString(), c.kept) << c.text;
  }
}

}  // namespace
