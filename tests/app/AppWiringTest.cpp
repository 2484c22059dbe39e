// The hooks the program wires to the page store and the page addresses.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "AppHooks.h"
#include "AppWiring.h"
#include "PageStore.h"
#include "TempDir.h"

namespace {

std::string WinPath(std::string posix) {
  for (char& c : posix)
    if (c == '/') c = '\\';
  return "Z:" + posix;
}

class AppWiringTest : public testing::Test {
 protected:
  void SetUp() override {
    WireAppHooks();
    GetPageStore()->SetLocation(WinPath(m_dir.path()).c_str(), "TW");
  }
  void TearDown() override {
    GetPageStore()->SetLocation("", "");
    ResetAppHooks();
  }

  BOOL Store(LPCSTR lpszName, const char* text) {
    CMemFile file;
    file.Write(text, static_cast<UINT>(strlen(text)));
    CString error;
    return GetPageStore()->InsertFile(lpszName, &file, &error);
  }

  zephtest::TempDir m_dir;
};

}  // namespace

TEST_F(AppWiringTest, PageStoreCopiesAreFoundMissingOrDeletedAtStart) {
  AppHooks& h = GetAppHooks();
  CString content = "untouched";
  // No store made this run: read the file, and the store is not made for the question.
  EXPECT_EQ(h.pageStoreLoad("a.xml", &content), -1);
  EXPECT_FALSE(GetPageStore()->DatabaseExists());
  EXPECT_TRUE(h.deleteTempPageStore());

  ASSERT_TRUE(Store("a.xml", "<Page/>"));
  ASSERT_TRUE(Store("empty.xml", ""));
  EXPECT_EQ(h.pageStoreLoad("a.xml", &content), 1);
  EXPECT_EQ(content, CString("<Page/>"));
  EXPECT_EQ(h.pageStoreLoad("empty.xml", &content), 1);
  EXPECT_TRUE(content.IsEmpty());
  EXPECT_EQ(h.pageStoreLoad("other.xml", &content), -1);

  EXPECT_TRUE(h.deleteTempPageStore());
  EXPECT_FALSE(GetPageStore()->DatabaseExists());
  EXPECT_FALSE(std::filesystem::exists(m_dir.file("ZephTempFileSQLiteTW.db")));
}

TEST_F(AppWiringTest, AddressSchemesAndBuiltAddresses) {
  AppHooks& h = GetAppHooks();
  const struct {
    const char* url;
    int kind;
  } cases[] = {{"page://a\\b.xml", 1},  {"HTTP://host/x", 2},   {"module://Home", 3},
               {"ohttps://host/", 5},   {"ftp://host/", -1},    {"no scheme", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(h.urlSchemeKind(c.url), c.kind) << c.url;
  EXPECT_EQ(h.buildUrl("User\\Page\\a.xml", 1), CString("page://User\\Page\\a.xml"));
  EXPECT_TRUE(h.buildUrl("x", 0).IsEmpty());
  EXPECT_EQ(h.buildHelpUrl("index.htm"), CString("ohttp/help://index.htm"));
}
