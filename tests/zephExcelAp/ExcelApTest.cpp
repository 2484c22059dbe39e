// The spreadsheet export server without a spreadsheet link.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "zephExcelAp.h"

namespace {

TEST(ZephExcelApTest, EveryCallIsKeptAndFailsAndTheMissingLinkIsLoggedOnce) {
  zephtest::LogCapture log;
  ZephExcelApClearCalls();
  HWND hWnd = reinterpret_cast<HWND>(0x1234);
  ::SetLastError(0);
  EXPECT_FALSE(ddeQuoteSeltitle(hWnd, "Board", "2330.TW,2317.TW,", "1,2,4", 1));
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_FALSE(ddeQuoteSeltitle(nullptr, nullptr, nullptr, nullptr, 0));
  ASSERT_EQ(ZephExcelApCalls().size(), 2u);
  const ZephExcelApCall& c = ZephExcelApCalls()[0];
  EXPECT_EQ(c.hWnd, hWnd);
  EXPECT_EQ(c.title, "Board");
  EXPECT_EQ(c.symbols, "2330.TW,2317.TW,");
  EXPECT_EQ(c.fields, "1,2,4");
  EXPECT_EQ(c.flag, 1);
  EXPECT_EQ(ZephExcelApCalls()[1].symbols, "");
  EXPECT_EQ(log.Count("no spreadsheet link"), 1);
}

}  // namespace
