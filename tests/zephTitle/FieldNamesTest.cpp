// Field names of the column-set manager: the region library's, else the built-in ones.
#include <gtest/gtest.h>
#include <afx.h>
#include <afxstate.h>

#include <string>

#include "zephTitle.h"
#include "RegionLibrary.h"

namespace {

// The resource handle outlives a test, so SetUp notes it and TearDown puts it back after a test
// has pointed it at another library.
class FieldNames : public ::testing::Test {
 protected:
  void SetUp() override { m_old = AfxGetResourceHandle(); }
  void TearDown() override { AfxSetResourceHandle(m_old); }
  std::string Name(int field) {
    char buf[260];
    m_mgr.GetFieldName(field, buf, sizeof buf);
    return buf;
  }
  HINSTANCE m_old = nullptr;
  HMODULE m_region = nullptr;
  CZephTitleMgr m_mgr;
};

TEST_F(FieldNames, EveryFieldIsNamedByTheRegionLibrary) {
  m_region = zephtest::RegionLibrary();
  ASSERT_NE(m_region, nullptr);
  // From here on the manager finds its strings in the region library. Without this call it would
  // not read the same strings as the direct LoadStringA below.
  AfxSetResourceHandle(m_region);
  for (int i = 0; i < m_mgr.GetFieldCount(); ++i) {
    const int field = m_mgr.GetFieldID(i);
    char res[260] = {};
    // The string's number is 53000 plus the field, so field 48 is string 53048.
    ASSERT_GT(LoadStringA(m_region, static_cast<UINT>(53000 + field), res, sizeof res), 0) << field;
    EXPECT_EQ(Name(field), res) << field;
  }
}

TEST_F(FieldNames, OptionFieldsAreKnownInTheirGroup) {
  CUIntArray option;
  ASSERT_TRUE(m_mgr.GetFieldGroupContent("OPTION", option));
  for (int field : {137, 138, 139, 140, 141, 142, 143, 144, 265, 266, 267, 268, 269, 270, 271, 272, 273}) {
    EXPECT_FALSE(Name(field).empty()) << field;
    bool listed = false;
    for (INT_PTR i = 0; i < option.GetSize(); ++i) listed = listed || static_cast<int>(option[i]) == field;
    EXPECT_TRUE(listed) << field;
  }
  EXPECT_EQ(Name(145), "") << "a field without a name is left out by the callers";
  // Four bytes hold three of text and the terminator. A second double-byte character would need a
  // fourth, so one whole character is kept and not one and a half.
  char small[4];
  EXPECT_EQ(m_mgr.GetFieldName(141, small, sizeof small), 2) << "cut on a character boundary";
  EXPECT_STREQ(small, "隱");
}

}  // namespace
