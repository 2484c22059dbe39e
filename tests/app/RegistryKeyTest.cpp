// The registry key wrapper on the registry stand-in.
#include <gtest/gtest.h>
#include <windows.h>

#include "RegistryKey.h"
#include "TempDir.h"

namespace {

// Drives CRegistryKey through real opens, writes, enumerations and deletes, with the user and
// machine stores pointed at a temporary folder for each test. Exists probes a path through a fresh
// read-only key, so a check doesn't rely on the handle under test, and Make creates a path
// together with its missing parents.
class RegistryKeyTest : public ::testing::Test {
 protected:
  static bool Exists(LPCSTR path) { return CRegistryKey(HKEY_CURRENT_USER, path, KEY_READ).IsOpen(); }
  static void Make(LPCSTR path) { ASSERT_TRUE(CRegistryKey(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, TRUE).IsOpen()); }

  // Declared before the two environment guards because their initializers call dir.file; being
  // destroyed in reverse order, they also go before the folder does.
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};
};

}  // namespace

TEST_F(RegistryKeyTest, MissingKeyStaysClosedAndEveryCallAnswersZero) {
  CRegistryKey key(HKEY_CURRENT_USER, "Software\\Zeph\\Missing", KEY_READ);
  EXPECT_FALSE(key.IsOpen());
  EXPECT_EQ(key.m_hKey, nullptr);
  EXPECT_EQ(key.m_lLastError, ERROR_FILE_NOT_FOUND);
  BYTE data[8];
  DWORD size = sizeof data;
  EXPECT_FALSE(key.QueryValue("x", data, &size));
  EXPECT_FALSE(key.SetValue("x", data, 1, REG_BINARY));
  // A closed key gives -1 here, not 0, so failure can be told from an open key without values; the
  // subkey count below makes no such distinction.
  EXPECT_EQ(key.GetValueCount(), (DWORD)-1);
  EXPECT_EQ(key.GetSubKeyCount(), 0u);
  EXPECT_FALSE(key.DeleteTree(TRUE));
  EXPECT_EQ(key.Close(), 0);
  EXPECT_FALSE(Exists("Software\\Zeph\\Missing"));
}

TEST_F(RegistryKeyTest, CreateFlagReportsNewThenExisting) {
  DWORD disposition = 0;
  {
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\Zeph\\New", KEY_ALL_ACCESS, TRUE, REG_OPTION_NON_VOLATILE, NULL,
                     &disposition);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(disposition, (DWORD)REG_CREATED_NEW_KEY);
    const DWORD v = 7;
    EXPECT_TRUE(key.SetValue("Count", reinterpret_cast<const BYTE*>(&v), sizeof v, REG_DWORD));
    EXPECT_EQ(key.m_lLastError, ERROR_SUCCESS);
    EXPECT_EQ(key.GetValueCount(), 1u);
    char name[32];
    DWORD cch = sizeof name, type = 0, got = 0, cb = sizeof got;
    EXPECT_TRUE(key.EnumValue(0, name, &cch, &type, reinterpret_cast<LPBYTE>(&got), &cb));
    EXPECT_STREQ(name, "Count");
    EXPECT_EQ(got, 7u);
    // The call uses cch as both capacity in and name length out, so it is set back to 32 before
    // reuse. Index 1 is past the only value.
    cch = sizeof name;
    EXPECT_FALSE(key.EnumValue(1, name, &cch, &type, nullptr, nullptr));
    EXPECT_EQ(key.m_lLastError, ERROR_NO_MORE_ITEMS);
  }
  // Cleared so the next check can't pass on a leftover result.
  disposition = 0;
  CRegistryKey again(HKEY_CURRENT_USER, "Software\\Zeph\\New", KEY_ALL_ACCESS, TRUE, REG_OPTION_NON_VOLATILE, NULL,
                     &disposition);
  EXPECT_EQ(disposition, (DWORD)REG_OPENED_EXISTING_KEY);
  // Re-opening elsewhere closes the first key.
  EXPECT_FALSE(again.Open(HKEY_CURRENT_USER, "Software\\Zeph\\Nope", KEY_READ));
  EXPECT_EQ(again.m_hKey, nullptr);
}

TEST_F(RegistryKeyTest, DeleteTreeRemovesTwoLevelsOrRefusesWithoutRecursion) {
  Make("Software\\Zeph\\Tree\\A\\A1");
  Make("Software\\Zeph\\Tree\\A\\A2");
  Make("Software\\Zeph\\Tree\\B");
  {
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\Zeph\\Tree");
    ASSERT_TRUE(key.IsOpen());
    // Direct children only: A and B count, A1 and A2 don't.
    EXPECT_EQ(key.GetSubKeyCount(), 2u);
    // The refusal still returns TRUE; only m_lLastError tells that nothing was deleted, and the
    // key stays open.
    EXPECT_TRUE(key.DeleteTree(FALSE));
    EXPECT_NE(key.m_lLastError, ERROR_SUCCESS);
    EXPECT_TRUE(key.IsOpen());
    EXPECT_TRUE(Exists("Software\\Zeph\\Tree\\A\\A2"));

    EXPECT_TRUE(key.DeleteTree(TRUE));
    EXPECT_EQ(key.m_lLastError, ERROR_SUCCESS);
    // A completed delete also closes the key object.
    EXPECT_FALSE(key.IsOpen());
  }
  EXPECT_FALSE(Exists("Software\\Zeph\\Tree"));
  EXPECT_TRUE(Exists("Software\\Zeph"));
}
