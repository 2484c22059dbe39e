/*
 * Passwords are turned into stored text and back with a key kept in a file, and the tests check
 * the round trip, the key file's permissions and size, and what is refused. Each test runs with
 * ZEPH_CONFIG_DIR pointing into its own temporary folder, so the key made by one test is not seen
 * by the next.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "StoredSecret.h"
#include "StringUtil.h"
#include "TempDir.h"

namespace {

class StoredSecretTest : public ::testing::Test {
 protected:
  mode_t Mode(const std::string& path) {
    struct stat st;
    // A path that cannot be examined gives 0, so a missing key file fails the mode checks.
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
  }
  // Must stay ahead of config, whose initializer calls dir.file().
  zephtest::TempDir dir;
  zephtest::ScopedEnv config{"ZEPH_CONFIG_DIR", dir.file("config")};
};

TEST_F(StoredSecretTest, PasswordsRoundTripUnderAnOwnerOnlyKey) {
  CString stored, back;
  ASSERT_TRUE(ProtectStoredString("交易密碼 Pw;#?|'&<", stored));
  EXPECT_TRUE(IsProtectedStoredString(stored));
  EXPECT_EQ(stored.FindOneOf("'&<;#?|\" "), -1) << stored.GetString();
  ASSERT_TRUE(UnprotectStoredString(stored, back));
  EXPECT_STREQ(back, "交易密碼 Pw;#?|'&<");
  EXPECT_EQ(Mode(dir.file("config/keys")), 0700u);
  EXPECT_EQ(Mode(dir.file("config/keys/stored.key")), 0600u);
  EXPECT_EQ(std::filesystem::file_size(dir.file("config/keys/stored.key")), 32u);
  CString again;
  ASSERT_TRUE(ProtectStoredString("交易密碼 Pw;#?|'&<", again));
  EXPECT_NE(again, stored);  // a fresh nonce each time
  ASSERT_TRUE(ProtectStoredString("", again));
  ASSERT_TRUE(UnprotectStoredString(again, back));
  EXPECT_STREQ(back, "");
}

TEST_F(StoredSecretTest, OlderValuesStillRead) {
  CString text;
  // Text from EncodeStoredString carries no key, yet is still accepted when read.
  ASSERT_TRUE(UnprotectStoredString(EncodeStoredString("old password"), text));
  EXPECT_STREQ(text, "old password");
  EXPECT_FALSE(IsProtectedStoredString(EncodeStoredString("old password")));
}

TEST_F(StoredSecretTest, TamperedTextsAndOtherKeysAreRefused) {
  CString stored, text = "kept";
  ASSERT_TRUE(ProtectStoredString("secret", stored));
  CString bad = stored;
  // The replacement always differs from the character it replaces: 'A' becomes 'B', anything else
  // 'A'.
  bad.SetAt(5, bad[5] == 'A' ? 'B' : 'A');
  EXPECT_FALSE(UnprotectStoredString(bad, text));
  EXPECT_FALSE(UnprotectStoredString("~1~", text));
  EXPECT_FALSE(UnprotectStoredString("~1~abc", text));
  EXPECT_STREQ(text, "kept");
  // Another user's key (here: a new key) does not open it.
  std::filesystem::remove(dir.file("config/keys/stored.key"));
  EXPECT_FALSE(UnprotectStoredString(stored, text));
}

TEST_F(StoredSecretTest, AKeyOthersCanReadIsNotUsed) {
  CString stored;
  ASSERT_TRUE(ProtectStoredString("secret", stored));
  // With 0644 the group and others may read the key, and then both directions refuse it.
  chmod(dir.file("config/keys/stored.key").c_str(), 0644);
  CString text;
  EXPECT_FALSE(UnprotectStoredString(stored, text));
  EXPECT_FALSE(ProtectStoredString("secret", stored));
}

}  // namespace
