// The spreadsheet export server without a spreadsheet link.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "zephExcelAp.h"

#include <oleauto.h>

#include <cstring>

namespace {

TEST(ZephExcelApTest, EveryCallIsKeptAndFailsAndTheMissingLinkIsLoggedOnce) {
  zephtest::LogCapture log;
  // The kept calls outlast a single test, so they are cleared before being counted.
  ZephExcelApClearCalls();
  // Not a real window: the value is only stored and compared.
  HWND hWnd = reinterpret_cast<HWND>(0x1234);
  ::SetLastError(0);
  EXPECT_FALSE(ddeQuoteSeltitle(hWnd, "Board", "2330.TW,2317.TW,", "1,2,4", 1));
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  // Null texts are accepted and kept as empty strings, as the check of symbols further down shows.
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

TEST(ZephExcelApTest, BarsAreKeptWithTheirCellsAndFail) {
  ZephExcelApClearCalls();
  // Each bound is a count and a lowest index: two rows and two columns, both from 0.
  SAFEARRAYBOUND b[2] = {{2, 0}, {2, 0}};
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_BSTR;
  v.parray = SafeArrayCreate(VT_BSTR, 2, b);
  ASSERT_NE(v.parray, nullptr);
  const char* texts[2][2] = {{"Date", "Close"}, {"2026/12/30", "=1335.00"}};
  for (LONG r = 0; r < 2; r++)
    for (LONG c = 0; c < 2; c++) {
      LONG idx[2] = {r, c};
      // Copies the bytes as they are, so the BSTR carries narrow text and not UTF-16.
      BSTR s = SysAllocStringByteLen(texts[r][c], UINT(strlen(texts[r][c])));
      ASSERT_EQ(SafeArrayPutElement(v.parray, idx, s), S_OK);
      // SafeArrayPutElement stored its own copy, so this one has to be freed here.
      SysFreeString(s);
    }
  ::SetLastError(0);
  EXPECT_FALSE(DDETA("PELODDE", "2330.TW", &v, 2, 2));
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_FALSE(DDETA(nullptr, nullptr, nullptr, 0, 0));
  ASSERT_EQ(ZephExcelApBarsCalls().size(), 2u);
  const ZephExcelApBarsCall& c = ZephExcelApBarsCalls()[0];
  EXPECT_EQ(c.title, "PELODDE");
  EXPECT_EQ(c.id, "2330.TW");
  EXPECT_EQ(c.rows, 2);
  ASSERT_EQ(c.cells.size(), 2u);
  EXPECT_EQ(c.cells[1][0], "2026/12/30");
  EXPECT_EQ(c.cells[1][1], "=1335.00");
  EXPECT_TRUE(ZephExcelApBarsCalls()[1].cells.empty());
  // Frees the array together with the strings in it.
  VariantClear(&v);
}

}  // namespace
