// The service's Big5 text in the program's code page at the same width.
#include <gtest/gtest.h>
#include <zwin/Utf8.h>

#include <string>

#include "DbcsText.h"

namespace {
std::string Big5(const char8_t* s) { return zwin::FromUtf8(reinterpret_cast<const char*>(s), 950); }
std::string Gbk(const char8_t* s) { return zwin::FromUtf8(reinterpret_cast<const char*>(s), 936); }
}  // namespace

TEST(ServiceTextSameWidth, EveryCharacterKeepsItsWidthInTheSimplifiedEdition) {
  const struct {
    std::string in, gbk;
  } cases[] = {
      {Big5(u8"2330 台積電  1265.00"), Gbk(u8"2330 台積電  1265.00")},  // traditional characters, read in GBK
      {Big5(u8"成交 €"), Gbk(u8"成交 ？")},  // a one-byte character there: full width kept
      {Big5(u8"漲跌") + "\xA4", Gbk(u8"漲跌") + "?"},  // a record cut after a lead byte
      {std::string("ab\0cd", 5), std::string("ab\0cd", 5)},  // a record's padding
  };
  for (const auto& c : cases) {
    zwin::SetAnsiCodePage(936);
    const CString got = ServiceTextSameWidth(c.in.data(), static_cast<int>(c.in.size()));
    zwin::SetAnsiCodePage(950);
    EXPECT_EQ(std::string(got, got.GetLength()), c.gbk) << zwin::ToUtf8(c.gbk, 936);
    EXPECT_EQ(got.GetLength(), static_cast<int>(c.in.size()));
    const CString same = ServiceTextSameWidth(c.in.data(), static_cast<int>(c.in.size()));
    EXPECT_EQ(std::string(same, same.GetLength()), c.in) << "the traditional edition: as it came";
  }
}
